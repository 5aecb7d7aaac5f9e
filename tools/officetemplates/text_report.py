"""The text templates: DefaultTemplate.ott (the page and styles generated templates start from) and
GameReport.ott (the game report a coach prints), and the sample fill of the report."""

import uno
from com.sun.star.text.ControlCharacter import PARAGRAPH_BREAK

import sample
from suite import set_props, store
from texts import EXAMPLE_DATE, WEIGHTS, box_columns, placeholder

INK = 0x1F2933
MUTED = 0x5F6B7A
RULE = 0x9AA5B1
HEAD_FILL = 0xE1E5EA
BAND_FILL = 0xF3F4F6
FONT = "Liberation Sans"
MARGIN = 1500  # 1/100 mm
USER_MASTER = "com.sun.star.text.FieldMaster.User"
# The fields of a date: the report hands them the date itself, which their format shows in the
# template's language.
DATE_FIELDS = {"Date_Time"}

CENTER, RIGHT, LEFT = (uno.Enum("com.sun.star.style.ParagraphAdjust", a) for a in ("CENTER", "RIGHT", "LEFT"))


def line(width=18, color=RULE):
    border = uno.createUnoStruct("com.sun.star.table.BorderLine2")
    border.Color = color
    border.OuterLineWidth = width
    border.LineWidth = width
    return border


NO_LINE = line(0, 0)


def cell_name(col, row):
    """Writer's name of a cell of a simple table; col and row from 0."""
    return "ABCDEFGHIJKLMNOPQRSTUVWXYZ"[col] + str(row + 1)


# ---- page and styles ----------------------------------------------------------------------------------


def _paragraph_style(doc, name, parent=None, **values):
    family = doc.StyleFamilies.getByName("ParagraphStyles")
    if family.hasByName(name):
        style = family.getByName(name)
    else:
        style = doc.createInstance("com.sun.star.style.ParagraphStyle")
        family.insertByName(name, style)
    if parent:
        style.ParentStyle = parent
    set_props(style, **values)
    return style


def _tab_stop(position, alignment):
    stop = uno.createUnoStruct("com.sun.star.style.TabStop")
    stop.Position = position
    stop.Alignment = uno.Enum("com.sun.star.style.TabAlign", alignment)
    stop.FillChar = " "
    stop.DecimalChar = "."
    return stop


def _fixed_spacing(height):
    spacing = uno.createUnoStruct("com.sun.star.style.LineSpacing")
    spacing.Mode = 3  # fixed
    spacing.Height = height
    return spacing


def setup_page_and_styles(doc, country, t, title):
    """The page (paper, margins, header with the application and the title, footer with the page
    number) and the paragraph styles every text template of ours uses."""
    width, height = country["paper"]
    text_width = width - 2 * MARGIN
    language, region = country["locale"]
    locale = uno.createUnoStruct("com.sun.star.lang.Locale")
    locale.Language, locale.Country = language, region

    doc.DocumentProperties.Title = title
    doc.DocumentProperties.Language = locale

    _paragraph_style(doc, "Standard", CharFontName=FONT, CharHeight=9.5, CharColor=INK, CharLocale=locale,
                     ParaTopMargin=0, ParaBottomMargin=0)
    _paragraph_style(doc, "Heading", CharFontName=FONT, CharColor=INK)
    _paragraph_style(doc, "Text body", ParaBottomMargin=150, ParaTopMargin=0)
    _paragraph_style(doc, "Heading 1", CharHeight=16, CharWeight=150, ParaTopMargin=0, ParaBottomMargin=80)
    # a heading stays on the page of what it heads
    _paragraph_style(doc, "Heading 2", CharHeight=11, CharWeight=150, ParaTopMargin=420, ParaBottomMargin=120,
                     ParaKeepTogether=True,
                     ParaTabStops=(_tab_stop(text_width, "RIGHT"),))
    _paragraph_style(doc, "Heading 3", CharHeight=9.5, CharWeight=150, ParaTopMargin=250, ParaBottomMargin=80)
    _paragraph_style(doc, "Table Contents", CharHeight=8, ParaTopMargin=0, ParaBottomMargin=0)
    _paragraph_style(doc, "Table Heading", CharHeight=8, CharWeight=150, CharPosture=uno.Enum(
        "com.sun.star.awt.FontSlant", "NONE"), ParaAdjust=CENTER)
    _paragraph_style(doc, "Header", CharHeight=8, CharColor=MUTED, ParaTabStops=(_tab_stop(text_width, "RIGHT"),),
                     ParaBottomMargin=0, BottomBorder=line(), BottomBorderDistance=80)
    _paragraph_style(doc, "Footer", CharHeight=8, CharColor=MUTED, ParaAdjust=CENTER)
    _paragraph_style(doc, "Footnote Text", "Standard", CharHeight=7.5, CharColor=MUTED, ParaTopMargin=60)

    page = doc.StyleFamilies.getByName("PageStyles").getByName("Standard")
    set_props(page, Width=width, Height=height, LeftMargin=MARGIN, RightMargin=MARGIN, TopMargin=1100,
              BottomMargin=1000, HeaderIsOn=True, FooterIsOn=True, HeaderBodyDistance=500,
              FooterBodyDistance=400, HeaderIsDynamicHeight=True, FooterIsDynamicHeight=True)

    header = page.HeaderText
    header.setString("")
    cursor = header.createTextCursor()
    cursor.ParaStyleName = "Header"
    header.insertString(cursor, "Courtlog\t", False)
    header.insertTextContent(cursor, doc.createInstance("com.sun.star.text.TextField.DocInfo.Title"), False)

    footer = page.FooterText
    footer.setString("")
    cursor = footer.createTextCursor()
    cursor.ParaStyleName = "Footer"
    footer.insertString(cursor, t["page"][0], False)
    number = doc.createInstance("com.sun.star.text.TextField.PageNumber")
    number.NumberingType = 4  # arabic
    number.SubType = uno.Enum("com.sun.star.text.PageNumberType", "CURRENT")
    footer.insertTextContent(cursor, number, False)
    footer.insertString(cursor, t["page"][1], False)
    count = doc.createInstance("com.sun.star.text.TextField.PageCount")
    count.NumberingType = 4
    footer.insertTextContent(cursor, count, False)
    return text_width


def make_default_template(suite, country, t, path):
    doc = suite.new_document("swriter")
    try:
        setup_page_and_styles(doc, country, t, t["app_title"])
        doc.Text.setString("")
        doc.Text.createTextCursor().ParaStyleName = "Standard"
        store(doc, path, "writer8_template")
    finally:
        doc.close(True)


# ---- the game report ----------------------------------------------------------------------------------


class Body:
    """Writes the report's main text from the top down."""

    def __init__(self, doc, t, date_format):
        self.doc = doc
        self.t = t
        self.date_format = date_format
        self.text = doc.Text
        self.cursor = self.text.createTextCursor()
        self.cursor.gotoEnd(False)

    def user_field(self, name):
        masters = self.doc.TextFieldMasters
        full = f"{USER_MASTER}.{name}"
        if masters.hasByName(full):
            master = masters.getByName(full)
        else:
            master = self.doc.createInstance(USER_MASTER)
            master.Name = name
            if name in DATE_FIELDS:
                master.IsExpression = True
                master.Value = EXAMPLE_DATE
            else:
                master.Content = placeholder(name, self.t)
        field = self.doc.createInstance("com.sun.star.text.TextField.User")
        field.attachTextFieldMaster(master)
        if name in DATE_FIELDS:
            formats = self.doc.NumberFormats
            locale = uno.createUnoStruct("com.sun.star.lang.Locale")
            key = formats.queryKey(self.date_format, locale, False)
            field.NumberFormat = key if key != -1 else formats.addNew(self.date_format, locale)
        return field

    def write(self, text, cursor, parts, **char):
        """Texts and fields ({Name}) at a cursor; char: character properties for them."""
        for part in parts:
            if char:
                set_props(cursor, **char)
            if part.startswith("{") and part.endswith("}"):
                text.insertTextContent(cursor, self.user_field(part[1:-1]), False)
            else:
                text.insertString(cursor, part, False)
        if char:
            for name in char:
                cursor.setPropertyToDefault(name)

    def para(self, style, parts=(), **char):
        self.cursor.ParaStyleName = style
        self.write(self.text, self.cursor, parts, **char)
        self.text.insertControlCharacter(self.cursor, PARAGRAPH_BREAK, False)

    def end(self):
        """Ends the text with its last paragraph: an empty one after it takes a line of its own, and a page
        of its own when the last page is full."""
        cursor = self.text.createTextCursor()
        cursor.gotoEnd(False)
        cursor.goLeft(1, True)
        cursor.setString("")

    def table(self, name, rows, widths, keep_with_next=False):
        """A table that stays whole on one page, each row too (the rows the report adds for further
        players are made like the row they follow); keep_with_next: on the page of what follows it."""
        table = self.doc.createInstance("com.sun.star.text.TextTable")
        table.initialize(rows, len(widths))
        table.setName(name)
        self.text.insertTextContent(self.cursor, table, False)
        total = table.TableColumnRelativeSum
        separators = table.TableColumnSeparators
        position = 0
        for i, separator in enumerate(separators):
            position += widths[i]
            separator.Position = int(round(total * position / sum(widths)))
        table.TableColumnSeparators = separators
        set_props(table, TopMargin=0, BottomMargin=0, RepeatHeadline=False, Split=False,
                  KeepTogether=keep_with_next)
        for r in range(rows):
            table.Rows.getByIndex(r).IsSplitAllowed = False
        return table

    def cell(self, table, col, row, parts=(), style="Table Contents", fill=None, borders=None, adjust=None,
             padding=40, **char):
        cell = table.getCellByName(cell_name(col, row))
        cell.setString("")
        cursor = cell.createTextCursor()
        cursor.ParaStyleName = style
        if adjust is not None:
            cursor.ParaAdjust = adjust
        self.write(cell, cursor, parts, **char)
        set_props(cell, BackColor=-1 if fill is None else fill, BackTransparent=fill is None,
                  VertOrient=2, LeftBorderDistance=padding, RightBorderDistance=padding,
                  TopBorderDistance=padding // 2, BottomBorderDistance=padding // 2)
        top, bottom, left, right = borders or (NO_LINE,) * 4
        set_props(cell, TopBorder=top, BottomBorder=bottom, LeftBorder=left, RightBorder=right)
        return cell


def _merge(table, first, last):
    cursor = table.createCursorByCellName(first)
    cursor.gotoCellByName(last, True)
    cursor.mergeRange()


def _scoreboard(body, t):
    table = body.table("Scoreboard", 2, [40, 10, 3, 10, 40])
    big = {"CharHeight": 15, "CharWeight": 150}
    body.cell(table, 0, 0, ["{Team.Description_Top}"], adjust=RIGHT, **big)
    body.cell(table, 1, 0, ["{Team.Points}"], adjust=CENTER, CharHeight=22, CharWeight=150)
    body.cell(table, 2, 0, ["–"], adjust=CENTER, CharHeight=22, CharColor=MUTED)
    body.cell(table, 3, 0, ["{Opponents.Points}"], adjust=CENTER, CharHeight=22, CharWeight=150)
    body.cell(table, 4, 0, ["{Opponents.Description_Top}"], adjust=LEFT, **big)
    muted = {"CharHeight": 8, "CharColor": MUTED}
    body.cell(table, 0, 1, [t["coach"] + " ", "{Team.Coach}"], adjust=RIGHT, **muted)
    body.cell(table, 1, 1, ["{Partita.Status}"], adjust=CENTER, **muted)
    body.cell(table, 2, 1)
    body.cell(table, 3, 1)
    body.cell(table, 4, 1, [t["coach"] + " ", "{Opponents.Coach}"], adjust=LEFT, **muted)
    _merge(table, "B2", "D2")


def _periods(body, t):
    widths = [44] + [11] * 8 + [14]
    table = body.table("ScoreByPeriod", 3, widths)
    grid = (line(), line(), line(), line())
    body.cell(table, 0, 0, [""], "Table Heading", HEAD_FILL, grid)
    for i, label in enumerate(t["periods"]):
        body.cell(table, 1 + i, 0, [label], "Table Heading", HEAD_FILL, grid)
    body.cell(table, 9, 0, [t["final"]], "Table Heading", HEAD_FILL, grid)
    for row, side in ((1, "Team"), (2, "Opponents")):
        body.cell(table, 0, row, ["{%s.Description}" % side], borders=grid, CharWeight=150)
        for i in range(4):
            body.cell(table, 1 + i, row, ["{%s.%dQ}" % (side, i + 1)], borders=grid, adjust=CENTER)
        for i in range(4):
            body.cell(table, 5 + i, row, ["{%s.%dts}" % (side, i + 1)], borders=grid, adjust=CENTER)
        body.cell(table, 9, row, ["{%s.Points}" % side], fill=BAND_FILL, borders=grid, adjust=CENTER,
                  CharWeight=150)
    body.para("Footnote Text", [t["by_period_note"] + "."])


# The team's attribute of a box score column where it is not named as the player's.
TEAM_ATTRIBUTES = {"Total_Points": "Points", "PER_T1": "CAvg_T1", "PER_T2": "CAvg_T2", "PER_T3": "CAvg_T3"}


def _box_score(body, t, side, table_name):
    # the coach only: a team manager is seldom recorded, and a label without a name reads as a fault
    coach = ["\t", t["coach"] + " ", "{%s.Coach}" % side]
    body.cursor.ParaStyleName = "Heading 2"
    body.write(body.text, body.cursor, ["{%s.Description}" % side])
    body.write(body.text, body.cursor, coach, CharHeight=8, CharWeight=100, CharColor=MUTED)
    body.text.insertControlCharacter(body.cursor, PARAGRAPH_BREAK, False)

    columns = box_columns(t, split_name=False)
    # A percentage's column holds "100.0" and the minutes' column a side's "200:00" on one line, in bold
    # among the totals, on A4 as on Letter; the counts' columns hold two digits and their titles, a title
    # of three capitals ("BLK") a little more, and give up the rest. The player's column has the room
    # that leaves (the widths are millimetres on A4): a one-word name as long as the set-up takes
    # ("Gypsophilequiquemjacquardpégny") on one line in type of 6 points or more, to which the report sets
    # a name down rather than break it inside the word.
    widths = {"Number": 5.5, "Description": 35.8, "Played_Time": 10.2, "Total_Points": 7, "Score": 7}
    width_of = [widths.get(c[0], 8.4 if c[3] == "pct" else 6.4 if len(c[1]) > 2 else 4.9) for c in columns]
    grid = (line(), line(), line(), line())

    # The column labels a person reads: a table of their own above the box score, whose first row
    # holds the attribute names the report fills the columns by.
    # the box score's tables and its heading on one page: its rows never apart from their titles
    head = body.table(table_name.replace("DetailRows", "Heading"), 2, width_of, keep_with_next=True)
    for c, (attribute, label, group, kind) in enumerate(columns):
        if group is None:
            body.cell(head, c, 0, [label], "Table Heading", HEAD_FILL, grid, CharHeight=7)
            body.cell(head, c, 1, [""], "Table Heading", HEAD_FILL, grid, CharHeight=7)
        else:
            first = c == 0 or columns[c - 1][2] != group
            body.cell(head, c, 0, [group if first else ""], "Table Heading", HEAD_FILL, grid, CharHeight=7)
            body.cell(head, c, 1, [label], "Table Heading", HEAD_FILL, grid, CharHeight=7)
    # merged from the right, so that the names of the cells still to merge stay as they were
    c = len(columns) - 1
    while c >= 0:
        group = columns[c][2]
        if group is None:
            _merge(head, cell_name(c, 0), cell_name(c, 1))
            c -= 1
            continue
        first = c
        while first > 0 and columns[first - 1][2] == group:
            first -= 1
        _merge(head, cell_name(first, 0), cell_name(c, 0))
        c = first - 1
    body.para("Table Joint")

    rows = body.table(table_name, 2, width_of, keep_with_next=True)
    for c, (attribute, label, group, kind) in enumerate(columns):
        body.cell(rows, c, 0, [attribute], "Field Names", padding=0)
        style = {"text": "Table Contents", "bold": "Table Number Strong"}.get(kind, "Table Number")
        body.cell(rows, c, 1, [""], "Table Center" if attribute == "Number" else style, borders=grid)
    body.para("Table Joint")

    # The side's totals under its players, as every other report shows them: the side's own figures
    # (user fields named after the team's attributes), the team rebounds among the rebounds.
    totals = body.table(table_name.replace("DetailRows", "Totals"), 1, width_of)
    for c, (attribute, label, group, kind) in enumerate(columns):
        if c < 2:
            body.cell(totals, c, 0, [t["team_totals"] if c == 0 else ""], "Table Contents", BAND_FILL, grid,
                      CharWeight=150)
            continue
        field = "{%s.%s}" % (side, TEAM_ATTRIBUTES.get(attribute, attribute))
        body.cell(totals, c, 0, [field], "Table Number Strong", BAND_FILL, grid)
    _merge(totals, cell_name(0, 0), cell_name(1, 0))
    body.para("Footnote Text", [t["team_rebounds"] + ": ", "{%s.Tot_TeamRebs}" % side])


def make_game_report(suite, country, t, path):
    doc = suite.new_document("swriter")
    try:
        setup_page_and_styles(doc, country, t, t["report"])
        _paragraph_style(doc, "Report Subtitle", "Standard", CharColor=MUTED, ParaBottomMargin=300)
        # between the tables of a box score, which stay on one page
        _paragraph_style(doc, "Table Joint", "Standard", CharHeight=2, ParaLineSpacing=_fixed_spacing(2),
                         ParaKeepTogether=True)
        # The attribute names of the box score's first row: they steer the report and are not printed.
        _paragraph_style(doc, "Field Names", "Table Contents", CharHeight=6, CharColor=MUTED, CharHidden=True)
        # The box score's cells take their look from their paragraph style, which the rows the report
        # adds for further players keep.
        _paragraph_style(doc, "Table Number", "Table Contents", ParaAdjust=RIGHT)
        _paragraph_style(doc, "Table Number Strong", "Table Number", CharWeight=150)
        _paragraph_style(doc, "Table Center", "Table Contents", ParaAdjust=CENTER)
        body = Body(doc, t, country["date_format"])
        body.para("Heading 1", ["{Competition}"])
        body.para("Report Subtitle", ["{Season}", " · ", "{Turn}", " · ", "{Place}", " · ", "{Date_Time}"])
        _scoreboard(body, t)
        body.para("Heading 2", [t["by_period"]])
        _periods(body, t)
        _box_score(body, t, "Team", "TeamDetailRows")
        _box_score(body, t, "Opponents", "OpponentsDetailRows")
        body.para("Footnote Text", [t["legend"]])
        body.para("Footnote Text", [t["rules"] + ": "] + t["rules_text"])
        parts = [t["weights"] + ": "]
        for i, key in enumerate(WEIGHTS):
            parts += [("" if i == 0 else " · ") + t["weight_labels"][key] + " ", "{Scoring.%s}" % key]
        body.para("Footnote Text", parts + ["."])
        body.end()
        store(doc, path, "writer8_template")
    finally:
        doc.close(True)


# ---- the sample fill ------------------------------------------------------------------------------


def fill_sample(suite, template, country, t, out_path):
    """Fills the template as the game report does (user fields by name, the box score tables row by
    row from the second row, each column by the attribute named in its first row)."""
    values, players = sample.game(country, t)
    decimal = "," if country["language"] == "it" else "."
    doc = suite.load(template)
    try:
        masters = doc.TextFieldMasters
        for name in masters.ElementNames:
            if name.lower().startswith(USER_MASTER.lower() + "."):
                key = name[len(USER_MASTER) + 1:]
                if key in values:
                    value = values[key]
                    master = masters.getByName(name)
                    if master.IsExpression and isinstance(value, float):
                        master.Value = value  # a date, shown by the field's format
                    else:
                        master.Content = "" if value is None else str(value)
        for table_name, side in (("TeamDetailRows", "Team"), ("OpponentsDetailRows", "Opponents")):
            table = doc.TextTables.getByName(table_name)
            count = len(players[side])
            if count > 1:
                table.Rows.insertByIndex(2, count - 1)
            col = 0
            while table.getCellByName(cell_name(col, 0)) is not None:
                attribute = table.getCellByName(cell_name(col, 0)).getString()
                for r, player in enumerate(players[side]):
                    cell = table.getCellByName(cell_name(col, r + 1))
                    cell.setString("")
                    cell.insertString(cell.createTextCursor(), sample.player_text(player, attribute, decimal), False)
                col += 1
                if col >= 26:
                    break
        doc.TextFields.refresh()
        store(doc, out_path, "writer8")
    finally:
        doc.close(True)
