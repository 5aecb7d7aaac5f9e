"""The spreadsheet template GameReport.ots: the game a landscape page wide, its values in named cells
and the two box scores in the named ranges the report grows by one row per player; and its sample
fill."""

import os
import re
import zipfile

import uno

import sample
from suite import set_props, store
from texts import WEIGHTS, box_columns, placeholder

INK = 0x1F2933
MUTED = 0x5F6B7A
RULE = 0x9AA5B1
HEAD_FILL = 0xE1E5EA
BAND_FILL = 0xF3F4F6
FONT = "Liberation Sans"

# The report looks its cells up by names with points ("Team.1Q"). The suite reads and resolves such
# names from a document but refuses to create them, so they are made with this stand-in and the
# stored document gets its points back (restore_points).
DOT = "__"

# Column widths in 1/100 mm, in the box score's column order (26 columns, A to Z). The valuation's (Z)
# holds a player's largest within the scoring rules ("-15838416") and a side's sum of a dozen of them, in
# the totals' bold: a number wider than its column would show as "###". The surname's and the given names'
# hold the longest the set-up takes on two lines, and a one-word name as long as it takes
# ("Andrianampoinimerinandrianjaka") on one in type that prints at 6 points or more on Letter as on A4, to
# which the report sets a name down rather than break it inside the word; the counts' hold two digits and
# their titles.
WIDTHS = [800, 4300, 4300, 1200, 1100] + [900, 900, 1100] * 3 + [800] * 11 + [1900]
LAST_COL = len(WIDTHS) - 1

# Where things are (rows from 1, as the sheet shows them).
INFO_ROW = 1
SCORE_ROW = 4
PERIOD_ROW = 7
RUNNING_ROW = 10
BOX_ROWS = {"Team": 14, "Opponents": 21}
# Each side's points, as the score shows them (the named cells Team.Points and Opponents.Points).
POINTS = {"Team": f"I{SCORE_ROW}", "Opponents": f"L{SCORE_ROW}"}
# Each side's name there (the named cells Team.Description_Top and Opponents.Description_Top).
NAMES = {"Team": f"A{SCORE_ROW}", "Opponents": f"N{SCORE_ROW}"}
WEIGHTS_ROW = 28
LEGEND_ROW = 30


# The suite reads a time or a date in what the report writes into a cell: such a cell shows it the
# way the country writes it; any other text cell keeps its text.
TEXT_FORMATS = {"Partita.Timer": "[H]:MM:SS"}


def col(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(65 + rest) + name
    return name


def line(width=18, color=RULE):
    border = uno.createUnoStruct("com.sun.star.table.BorderLine2")
    border.Color = color
    border.OuterLineWidth = width
    border.LineWidth = width
    return border


def _justify(name):
    return uno.Enum("com.sun.star.table.CellHoriJustify", name)


class Sheet:
    def __init__(self, doc, t, date_format):
        sheet_name = t["sheet_name"]
        self.t = t
        self.date_format = date_format
        self.doc = doc
        self.sheet = doc.Sheets.getByIndex(0)
        self.sheet.Name = sheet_name
        self.quoted = "$'%s'" % sheet_name.replace("'", "''")
        self.locale = uno.createUnoStruct("com.sun.star.lang.Locale")

    def number_format(self, code):
        formats = self.doc.NumberFormats
        key = formats.queryKey(code, self.locale, False)
        return key if key != -1 else formats.addNew(code, self.locale)

    def style(self, name, parent="Default", **values):
        family = self.doc.StyleFamilies.getByName("CellStyles")
        if family.hasByName(name):
            style = family.getByName(name)
        else:
            style = self.doc.createInstance("com.sun.star.style.CellStyle")
            family.insertByName(name, style)
            style.ParentStyle = parent
        set_props(style, **values)

    def range(self, ref):
        return self.sheet.getCellRangeByName(ref)

    def put(self, ref, value=None, style=None, merge=True, **values):
        """A cell or a merged range (its first cell takes the value): a text, a number, or a formula
        ("=...")."""
        target = self.range(ref)
        if ":" in ref and merge:
            target.merge(True)
        first = target.getCellByPosition(0, 0)
        # the style first: a formula entered in a cell without a number format is given its result's
        # format as the cell's own, which would hide the style's
        if style:
            target.CellStyle = style
        if isinstance(value, (int, float)):
            first.Value = value
        elif value is not None and value.startswith("="):
            first.Formula = value
        elif value is not None:
            first.String = value  # a label stays a label ("3PM" is no time of day)
        if values:
            set_props(target, **values)
        return first

    def name(self, name, ref):
        """A named cell or range of the first sheet."""
        target = self.range(ref).RangeAddress
        absolute = ":".join("$" + "$".join(_split(part)) for part in ref.split(":"))
        address = uno.createUnoStruct("com.sun.star.table.CellAddress")
        address.Sheet, address.Column, address.Row = target.Sheet, target.StartColumn, target.StartRow
        self.doc.NamedRanges.addNewByName(name.replace(".", DOT), f"{self.quoted}.{absolute}", address, 0)
        if ":" not in ref:
            shown = placeholder(name, self.t)
            cell = self.range(ref)
            if shown.isdigit():
                cell.Value = int(shown)
            elif shown:
                code = self.date_format if name == "Partita.Date_Time" else TEXT_FORMATS.get(name, "@")
                cell.NumberFormat = self.number_format(code)
                if name in TEXT_FORMATS:
                    cell.Value = 0  # a text that reads as a time would turn the cell into a text cell
                else:
                    cell.String = shown

    def comment(self, ref, text):
        target = self.range(ref).RangeAddress
        address = uno.createUnoStruct("com.sun.star.table.CellAddress")
        address.Sheet, address.Column, address.Row = target.Sheet, target.StartColumn, target.StartRow
        self.sheet.Annotations.insertNew(address, text)


def _split(cell):
    letters = "".join(ch for ch in cell if ch.isalpha())
    return letters, cell[len(letters):]


def _styles(s):
    grid = {"TopBorder": line(), "BottomBorder": line(), "LeftBorder": line(), "RightBorder": line()}
    center, right, left = _justify("CENTER"), _justify("RIGHT"), _justify("LEFT")
    s.style("Default", None, CharFontName=FONT, CharHeight=9, CharColor=INK, VertJustify=2)
    s.style("Caption", CharHeight=7.5, CharColor=MUTED)
    # Every name and detail, however long, wraps onto more lines in its cell and its row grows to it:
    # never cut, never shrunk past reading.
    s.style("Info", CharHeight=10, CharWeight=150, HoriJustify=left, IsTextWrapped=True, VertJustify=1)
    s.style("Team Name", CharHeight=14, CharWeight=150, IsTextWrapped=True)
    s.style("Score", CharHeight=20, CharWeight=150, HoriJustify=center)
    s.style("Status", CharHeight=8, CharColor=MUTED, HoriJustify=center)
    s.style("Section", CharHeight=12, CharWeight=150, IsTextWrapped=True)
    s.style("Column Head", CharHeight=8, CharWeight=150, CellBackColor=HEAD_FILL, IsCellBackgroundTransparent=False,
            HoriJustify=center, IsTextWrapped=True, **grid)
    s.style("Row Head", CharWeight=150, HoriJustify=left, IsTextWrapped=True, **grid)
    s.style("Cell Text", HoriJustify=left, NumberFormat=s.number_format("@"), ParaIndent=80, IsTextWrapped=True,
            **grid)
    s.style("Person", HoriJustify=left, IsTextWrapped=True)
    s.style("Cell Number", HoriJustify=right, ParaRightMargin=80, **grid)
    s.style("Cell Center", HoriJustify=center, **grid)
    s.style("Cell Strong", "Cell Number", CharWeight=150)
    s.style("Cell Time", "Cell Number", NumberFormat=s.number_format("[M]:SS"))
    s.style("Cell Percent", "Cell Number", NumberFormat=s.number_format("0.0"))
    s.style("Running", "Cell Center", CharHeight=8, CharColor=MUTED, IsTextWrapped=True)
    s.style("Total", "Cell Number", CharWeight=150, CellBackColor=BAND_FILL, IsCellBackgroundTransparent=False)
    # a side that played no time (the opponents of a one-team game, not recorded player by player) shows
    # the dash, as a player who did not play and as the other reports show it: not "0:00" beside points
    s.style("Total Time", "Total", NumberFormat=s.number_format('[M]:SS;-[M]:SS;"–"'))
    s.style("Total Percent", "Total", NumberFormat=s.number_format("0.0"))
    s.style("Label", CharHeight=8, CharColor=MUTED, HoriJustify=right)
    s.style("Footnote", CharHeight=7.5, CharColor=MUTED, IsTextWrapped=True, VertJustify=1)


def _page(s, country, t):
    width, height = country["paper"]
    page = s.doc.StyleFamilies.getByName("PageStyles").getByName(s.sheet.PageStyle)
    # A page wide, as many pages long as the names make the rows: a page's height shared among more rows
    # would set the type smaller than a person reads.
    set_props(page, IsLandscape=True, Width=height, Height=width, LeftMargin=1000, RightMargin=1000,
              TopMargin=900, BottomMargin=900, CenterHorizontally=True, ScaleToPagesX=1, ScaleToPagesY=0,
              HeaderIsOn=True, FooterIsOn=True, PrintGrid=False, PrintAnnotations=False, PrintHeaders=False)
    header = page.RightPageHeaderContent
    for part, value in ((header.LeftText, "Courtlog"), (header.CenterText, ""), (header.RightText, t["sheet_report"])):
        part.setString(value)
        _small(part)
    page.RightPageHeaderContent = header
    footer = page.RightPageFooterContent
    footer.LeftText.setString("")
    footer.RightText.setString("")
    text = footer.CenterText
    text.setString("")
    cursor = text.createTextCursor()
    text.insertString(cursor, t["page"][0], False)
    text.insertTextContent(cursor, s.doc.createInstance("com.sun.star.text.TextField.PageNumber"), False)
    text.insertString(cursor, t["page"][1], False)
    text.insertTextContent(cursor, s.doc.createInstance("com.sun.star.text.TextField.PageCount"), False)
    _small(text)
    page.RightPageFooterContent = footer


def _small(text):
    cursor = text.createTextCursor()
    cursor.gotoStart(False)
    cursor.gotoEnd(True)
    set_props(cursor, CharFontName=FONT, CharHeight=8, CharColor=MUTED)


def _title(s, t):
    r, v = INFO_ROW, INFO_ROW + 1
    # The place has the most room, a hall's whole name ("Palazzetto dello Sport di Sesto San Giovanni"); the
    # date, in any country's words, holds in less than a quarter of the width.
    for first, last, label, name in ((0, 1, t["competition"], "Partita.Competition"), (2, 3, t["season"], "Partita.Season"),
                                     (4, 8, t["turn"], "Partita.Turn"), (9, 19, t["place"], "Partita.Place"),
                                     (20, LAST_COL, t["date"], "Partita.Date_Time")):
        s.put(f"{col(first)}{r}:{col(last)}{r}", label, "Caption")
        s.put(f"{col(first)}{v}:{col(last)}{v}", name, "Info")
        s.name(name, f"{col(first)}{v}")
    r = SCORE_ROW
    # the score in the page's middle, each side's name on its side of it
    s.put(f"A{r}:H{r}", "Team.Description_Top", "Team Name", HoriJustify=_justify("RIGHT"))
    s.name("Team.Description_Top", NAMES["Team"])
    s.put(f"{POINTS['Team']}:J{r}", 0, "Score")
    s.name("Team.Points", POINTS["Team"])
    s.put(f"K{r}", "–", "Score", CharColor=MUTED)
    s.put(f"{POINTS['Opponents']}:M{r}", 0, "Score")
    s.name("Opponents.Points", POINTS["Opponents"])
    s.put(f"N{r}:{col(LAST_COL)}{r}", "Opponents.Description_Top", "Team Name", HoriJustify=_justify("LEFT"))
    s.name("Opponents.Description_Top", NAMES["Opponents"])
    r += 1
    s.put(f"D{r}:H{r}", "Partita.Status", "Status", HoriJustify=_justify("RIGHT"))
    s.name("Partita.Status", f"D{r}")
    s.put(f"I{r}:M{r}", "Partita.Tempo", "Status")
    s.name("Partita.Tempo", f"I{r}")
    s.put(f"N{r}:Q{r}", "Partita.Timer", "Status", HoriJustify=_justify("LEFT"))
    s.name("Partita.Timer", f"N{r}")


def _periods(s, t):
    # The sides' names have four columns, a club's whole name at the row's size; the periods and the
    # final score follow, left of the rules.
    r = PERIOD_ROW
    s.put(f"A{r}:D{r}", t["by_period"], "Column Head", HoriJustify=_justify("LEFT"))
    for i, label in enumerate(t["periods"]):
        s.put(f"{col(4 + i)}{r}", label, "Column Head")
    s.put(f"M{r}:N{r}", t["final"], "Column Head")
    running = RUNNING_ROW
    s.put(f"A{running}:D{running}", t["running"], "Caption")
    for side, row in (("Team", r + 1), ("Opponents", r + 2)):
        run = running + (1 if side == "Team" else 2)
        top = NAMES[side]
        s.put(f"A{row}:D{row}", f"={top}", "Row Head")
        s.put(f"A{run}:D{run}", f"={top}", "Running", HoriJustify=_justify("LEFT"))
        names = [f"{side}.{i}Q" for i in range(1, 5)] + [f"{side}.{i}ts" for i in range(1, 5)]
        for i, name in enumerate(names):
            here = f"{col(4 + i)}{run}"
            s.put(here, None, "Running")
            s.name(name, here)
            # the points of each period are the report's, not the running score less the cell beside:
            # the extra time of a two-quarter game follows the second quarter, two empty cells away
            points = f"{col(4 + i)}{row}"
            s.put(points, None, "Cell Center")
            s.name(name + "_Partial", points)
        s.put(f"M{row}:N{row}", f"={POINTS[side]}", "Total", HoriJustify=_justify("CENTER"))
        s.put(f"M{run}:N{run}", None, "Running")


def _rules(s, t):
    r = PERIOD_ROW
    s.put(f"O{r}:{col(LAST_COL)}{r}", t["rules"], "Column Head", HoriJustify=_justify("LEFT"))
    rows = [("Partita.Regular_quarter_count", "Partita.Regular_Quarter_Duration"),
            (None, "Partita.Durata_tempo_supplementare"), (None, "Partita.Bonus_fouls"),
            (None, "Partita.Fouls_for_expulsion"), ("Partita.Num_Players_Available", "Partita.Num_Players")]
    for i, (label, (first, second)) in enumerate(zip(t["rules_rows"], rows)):
        row = r + 1 + i
        s.put(f"O{row}:{col(LAST_COL - 2)}{row}", label, "Cell Text")
        s.put(f"{col(LAST_COL - 1)}{row}", 0 if first else None, "Cell Center")
        s.put(f"{col(LAST_COL)}{row}", 0, "Cell Center")
        if first:
            s.name(first, f"{col(LAST_COL - 1)}{row}")
        s.name(second, f"{col(LAST_COL)}{row}")


def _box_score(s, t, side):
    h = BOX_ROWS[side]
    s.put(f"A{h}:I{h}", f"{side}.Description", "Section")
    s.name(f"{side}.Description", f"A{h}")
    s.put(f"J{h}:K{h}", t["coach"], "Label")
    s.put(f"L{h}:P{h}", f"{side}.Coach", "Person")
    s.name(f"{side}.Coach", f"L{h}")
    if side == "Team":
        s.put(f"Q{h}:S{h}", t["manager"], "Label")
        s.put(f"T{h}:{col(LAST_COL)}{h}", f"{side}.Team_manager", "Person")
        s.name(f"{side}.Team_manager", f"T{h}")
    columns = box_columns(t, split_name=True)
    group_row, title, model, total, team_line = h + 1, h + 2, h + 3, h + 4, h + 5
    c = 0
    while c <= LAST_COL:
        group = columns[c][2]
        if group is None:
            s.put(f"{col(c)}{group_row}", None, "Column Head", BottomBorder=line(0, 0))
            c += 1
            continue
        last = c
        while last + 1 <= LAST_COL and columns[last + 1][2] == group:
            last += 1
        s.put(f"{col(c)}{group_row}:{col(last)}{group_row}", group, "Column Head")
        c = last + 1
    styles = {"text": "Cell Text", "int": "Cell Number", "bold": "Cell Strong", "time": "Cell Time",
              "pct": "Cell Percent"}
    totals = {"text": None, "int": "Total", "bold": "Total", "time": "Total Time", "pct": "Total Percent"}
    for c, (attribute, label, group, kind) in enumerate(columns):
        here = col(c)
        s.put(f"{here}{title}", label, "Column Head",
              TopBorder=line(0, 0) if group is None else line())
        # the report fills this column with the player attribute the title's comment names
        s.comment(f"{here}{title}", attribute)
        s.put(f"{here}{model}", None, "Cell Center" if attribute == "Number" else styles[kind])
        if kind == "pct":
            made, tried = col(c - 2), col(c - 1)
            s.put(f"{here}{total}", f'=IF({tried}{total}>0;{made}{total}/{tried}{total}*100;"")', totals[kind])
        elif attribute == "Total_Points":
            # the side's points as the score has them: a side not recorded player by player (the
            # opponents of a one-team game) scores through the scoreboard, with no player's row to add
            s.put(f"{here}{total}", f"={POINTS[side]}", totals[kind])
        elif attribute == "KO_PF":
            # the side's own figure, which the report fills in: its players' fouls, or the fouls the
            # scout recorded for a side without players (the opponents of a one-team game)
            s.put(f"{here}{total}", 0, totals[kind])
            s.name(f"{side}.KO_PF", f"{here}{total}")
        elif c > 2:
            # from the first player's row down to the row above: still right when the report
            # inserts a row for each further player
            players = f"SUM(OFFSET({here}{model};0;0;ROW()-ROW({here}{model});1))"
            # the totals are the side's own figures: its team rebounds (the line below) among the
            # rebounds
            team = f"+{here}{team_line}" if attribute == "Total_Rebounds" else ""
            s.put(f"{here}{total}", f"={players}{team}", totals[kind])
    s.put(f"A{total}:C{total}", t["team_totals"], "Total", HoriJustify=_justify("LEFT"))
    s.name(f"{side}DetailRows", f"A{title}:{col(LAST_COL)}{total}")
    rebounds = [c[0] for c in columns].index("Total_Rebounds")
    s.put(f"A{team_line}:{col(rebounds - 1)}{team_line}", t["team_rebounds"], "Label")
    s.put(f"{col(rebounds)}{team_line}", None, "Cell Number")
    s.name(f"{side}.Tot_TeamRebs", f"{col(rebounds)}{team_line}")
    # the whole box score, which the report keeps on one printed page: the page the suite would start
    # inside it starts at its heading instead
    s.name(f"{side}BoxScore", f"A{h}:{col(LAST_COL)}{team_line}")


def _weights(s, t):
    r = WEIGHTS_ROW
    s.put(f"A{r}:C{r + 1}", t["weights"], "Column Head", HoriJustify=_justify("LEFT"))
    for i, key in enumerate(WEIGHTS):
        here = col(3 + i)
        s.put(f"{here}{r}", t["weight_short"][key], "Column Head", CharHeight=7.5)
        s.put(f"{here}{r + 1}", 0, "Cell Center")
        s.name(f"Scoring.{key}", f"{here}{r + 1}")
    s.put(f"A{LEGEND_ROW}:{col(LAST_COL)}{LEGEND_ROW}", t["legend"] + t["weight_legend"], "Footnote")


def restore_points(path):
    """The names of the stored document with their points (see DOT); the archive otherwise unchanged,
    its uncompressed "mimetype" entry first."""
    temporary = path + ".tmp"
    with zipfile.ZipFile(path) as source, zipfile.ZipFile(temporary, "w") as target:
        for item in source.infolist():
            data = source.read(item.filename)
            if item.filename == "content.xml":
                text = data.decode("utf-8")
                text = re.sub(r'(<table:named-range table:name=")([^"]*)"',
                              lambda m: m.group(1) + m.group(2).replace(DOT, ".") + '"', text)
                data = text.encode("utf-8")
            target.writestr(item, data)
    os.replace(temporary, path)


def make_game_report(suite, country, t, path):
    doc = suite.new_document("scalc")
    try:
        s = Sheet(doc, t, country["date_format"])
        _styles(s)
        for i, width in enumerate(WIDTHS):
            s.sheet.Columns.getByIndex(i).Width = width
        _page(s, country, t)
        _title(s, t)
        _periods(s, t)
        _rules(s, t)
        for side in BOX_ROWS:
            _box_score(s, t, side)
        _weights(s, t)
        rows = s.sheet.Rows
        # the gaps between the blocks; every other row grows to what the report writes into it
        for r, height in ((INFO_ROW + 2, 250), (SCORE_ROW + 2, 300), (RUNNING_ROW - 1 + 4, 350),
                          (BOX_ROWS["Opponents"] - 1, 350), (WEIGHTS_ROW - 1, 350)):
            rows.getByIndex(r - 1).Height = height
        # the opponents' box score starts a page of its own: a box score is never parted from its titles
        # by the page's end, unless its players need more than the page
        rows.getByIndex(BOX_ROWS["Opponents"] - 1).IsStartOfNewPage = True
        area = s.range(f"A1:{col(LAST_COL)}{LEGEND_ROW}").RangeAddress
        s.sheet.setPrintAreas((area,))
        try:
            doc.CurrentController.ShowGrid = False
        except Exception:  # no view: the grid setting is only cosmetic
            pass
        store(doc, path, "calc8_template")
    finally:
        doc.close(True)
    restore_points(path)


def fill_sample(suite, template, country, t, out_path):
    """Fills the template as the game report does: the named cells, then each range from its second
    row, one row per player, each column by the attribute its title's comment names."""
    values, players = sample.game(country, t)
    doc = suite.load(template)
    try:
        sheet = doc.Sheets.getByIndex(0)
        for name in doc.NamedRanges.ElementNames:
            if name in values:
                value = values[name]
                sheet.getCellRangeByName(name).getCellByPosition(0, 0).Formula = "" if value is None else str(value)
        for range_name, side in (("TeamDetailRows", "Team"), ("OpponentsDetailRows", "Opponents")):
            count = len(players[side])
            if count > 1:
                sheet.getCellRangeByName(range_name).Rows.insertByIndex(2, count - 1)
            rng = sheet.getCellRangeByName(range_name)
            columns = rng.Columns.Count
            titles = [rng.getCellByPosition(c, 0).Annotation.String for c in range(columns)]
            for r in range(1, rng.Rows.Count - 1):
                for c in range(columns):
                    rng.getCellByPosition(c, r).Formula = sample.player_cell(players[side][r - 1], titles[c])
        doc.calculateAll()
        store(doc, out_path, "calc8")
    finally:
        doc.close(True)
