#!/usr/bin/env python3
"""Writes the spreadsheet templates of each country (data/Templates/<country>/Spreadsheet/).

Each workbook has four sheets: the game with its score by quarter, the box score of each side and the
scoring rules. Their cells hold the tags of our template engine (data/Templates/README). Run it again
after changing it:  python3 tools/xlsxtemplates/make_templates.py
"""

import os
import zipfile
from xml.sax.saxutils import escape

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The texts of the workbooks by language.
TEXTS = {
    "en": {
        "game": "Game", "team": "Team", "opponents": "Opponents", "rules": "Rules",
        "competition": "Competition", "season": "Season", "turn": "Round", "place": "Place",
        "date": "Date", "coach": "Coach", "manager": "Team manager", "points": "Points",
        "by_quarter": "Score by quarter", "quarter": "Quarter", "minutes": "Minutes",
        "partial": "Points in the quarter", "score": "Score", "fouls": "Team fouls",
        "box": "Box score", "no": "No.", "surname": "Surname", "name": "Name", "min": "Min",
        "pts": "Pts", "ftm": "FTM", "fta": "FTA", "ft": "FT%", "fgm": "2PM", "fga": "2PA", "fg": "2P%",
        "tpm": "3PM", "tpa": "3PA", "tp": "3P%", "off": "Off", "def": "Def", "reb": "Reb",
        "ast": "Ast", "stl": "Stl", "to": "TO", "blk": "Blk", "ba": "BA", "pf": "PF", "tf": "TF", "fd": "FD",
        "val": "Val",
        "totals": "Totals", "team_rebounds": "Team rebounds", "rules_title": "Scoring rules", "quarters": "Quarters",
        "quarter_minutes": "Quarter length (min)", "extra_minutes": "Overtime length (min)",
        "players_available": "Players on the roster", "players": "Players on court",
        "bonus": "Team fouls for the bonus", "expulsion": "Fouls for disqualification",
        "weights": "Weights of the valuation",
        "w": [("OK_T1", "Free throw made"), ("KO_T1", "Free throw missed"),
              ("OK_T2", "Two-pointer made"), ("KO_T2", "Two-pointer missed"),
              ("OK_T3", "Three-pointer made"), ("KO_T3", "Three-pointer missed"),
              ("OK_OFF", "Offensive rebound"), ("OK_DEF", "Defensive rebound"),
              ("OK_AST", "Assist"), ("OK_ST", "Steal"), ("KO_TO", "Turnover"),
              ("OK_BS", "Block"), ("KO_BA", "Shot blocked"), ("OK_FA", "Foul drawn"),
              ("KO_PF", "Personal foul"), ("KO_TF", "Technical foul")],
    },
    "it": {
        "game": "Partita", "team": "Squadra", "opponents": "Avversari", "rules": "Regole",
        "competition": "Campionato", "season": "Stagione", "turn": "Giornata", "place": "Luogo",
        "date": "Data", "coach": "Allenatore", "manager": "Dirigente", "points": "Punti",
        "by_quarter": "Punteggio per quarto", "quarter": "Quarto", "minutes": "Minuti",
        "partial": "Parziale", "score": "Punteggio", "fouls": "Falli di squadra",
        "box": "Tabellino", "no": "N°", "surname": "Cognome", "name": "Nome", "min": "Min",
        "pts": "Pt", "ftm": "T1 r", "fta": "T1 t", "ft": "T1 %", "fgm": "T2 r", "fga": "T2 t",
        "fg": "T2 %", "tpm": "T3 r", "tpa": "T3 t", "tp": "T3 %", "off": "RO", "def": "RD",
        "reb": "RT", "ast": "A", "stl": "PR", "to": "PP", "blk": "SD", "ba": "SS", "pf": "FC", "tf": "FT",
        "fd": "FS", "val": "Val",
        "totals": "Totali", "team_rebounds": "Rimbalzi di squadra", "rules_title": "Regole di valutazione", "quarters": "Quarti",
        "quarter_minutes": "Durata del quarto (min)", "extra_minutes": "Durata del supplementare (min)",
        "players_available": "Giocatori a referto", "players": "Giocatori in campo",
        "bonus": "Falli di squadra per il bonus", "expulsion": "Falli per l'uscita",
        "weights": "Pesi della valutazione",
        "w": [("OK_T1", "Tiro libero realizzato"), ("KO_T1", "Tiro libero sbagliato"),
              ("OK_T2", "Tiro da due realizzato"), ("KO_T2", "Tiro da due sbagliato"),
              ("OK_T3", "Tiro da tre realizzato"), ("KO_T3", "Tiro da tre sbagliato"),
              ("OK_OFF", "Rimbalzo offensivo"), ("OK_DEF", "Rimbalzo difensivo"),
              ("OK_AST", "Assist"), ("OK_ST", "Palla recuperata"), ("KO_TO", "Palla persa"),
              ("OK_BS", "Stoppata data"), ("KO_BA", "Stoppata subìta"), ("OK_FA", "Fallo subìto"),
              ("KO_PF", "Fallo personale"), ("KO_TF", "Fallo tecnico")],
    },
}

COUNTRIES = {
    # folder: (language, file name, date format, paper: 9 A4, 1 Letter)
    "EUR": ("en", "BoxScore.xlsx", "dd/mm/yyyy hh:mm", 9),
    "ITA": ("it", "Tabellino.xlsx", "dd/mm/yyyy hh:mm", 9),
    "USA": ("en", "BoxScore.xlsx", "m/d/yyyy h:mm AM/PM", 1),
}

# Cell styles (indexes into cellXfs below). A name, however long, wraps onto more lines in its cell and the
# export grows the row to it: it is never cut, nor shrunk past reading.
(PLAIN, BOLD, TITLE, HEAD, BODY, CENTER, PERCENT, DATE, TOTAL, TOTAL_PERCENT, SECTION, NAME, HEAD_WRAP,
 BODY_WRAP, LABEL, WRAP) = range(16)


def styles(date_format):
    return f"""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="2"><numFmt numFmtId="164" formatCode="{escape(date_format)}"/><numFmt numFmtId="165" formatCode="0.0%"/></numFmts>
<fonts count="4">
<font><sz val="10"/><name val="Arial"/><family val="2"/></font>
<font><b/><sz val="10"/><name val="Arial"/><family val="2"/></font>
<font><b/><sz val="14"/><name val="Arial"/><family val="2"/></font>
<font><b/><sz val="10"/><color rgb="FFFFFFFF"/><name val="Arial"/><family val="2"/></font>
</fonts>
<fills count="4">
<fill><patternFill patternType="none"/></fill>
<fill><patternFill patternType="gray125"/></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FF1F4E79"/><bgColor indexed="64"/></patternFill></fill>
<fill><patternFill patternType="solid"><fgColor rgb="FFDDEBF7"/><bgColor indexed="64"/></patternFill></fill>
</fills>
<borders count="2">
<border><left/><right/><top/><bottom/><diagonal/></border>
<border><left style="thin"><color rgb="FF9BB7D4"/></left><right style="thin"><color rgb="FF9BB7D4"/></right><top style="thin"><color rgb="FF9BB7D4"/></top><bottom style="thin"><color rgb="FF9BB7D4"/></bottom><diagonal/></border>
</borders>
<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>
<cellXfs count="16">
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>
<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment vertical="top"/></xf>
<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1" applyAlignment="1"><alignment vertical="top" wrapText="1"/></xf>
<xf numFmtId="0" fontId="3" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1"/>
<xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="165" fontId="0" fillId="0" borderId="1" xfId="0" applyNumberFormat="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center"/></xf>
<xf numFmtId="164" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" applyAlignment="1"><alignment horizontal="left" vertical="top"/></xf>
<xf numFmtId="0" fontId="1" fillId="3" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center"/></xf>
<xf numFmtId="165" fontId="1" fillId="3" borderId="1" xfId="0" applyNumberFormat="1" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center"/></xf>
<xf numFmtId="0" fontId="1" fillId="3" borderId="0" xfId="0" applyFont="1" applyFill="1"/>
<xf numFmtId="0" fontId="1" fillId="0" borderId="1" xfId="0" applyFont="1" applyBorder="1" applyAlignment="1"><alignment vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="3" fillId="2" borderId="1" xfId="0" applyFont="1" applyFill="1" applyBorder="1" applyAlignment="1"><alignment horizontal="center" vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="1" xfId="0" applyBorder="1" applyAlignment="1"><alignment vertical="center" wrapText="1"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment horizontal="right"/></xf>
<xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0" applyAlignment="1"><alignment vertical="top" wrapText="1"/></xf>
</cellXfs>
<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>
</styleSheet>
"""


def col_name(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(65 + rest) + name
    return name


class Sheet:
    def __init__(self, name, widths):
        self.name = name
        self.widths = widths
        self.rows = {}
        self.merges = []

    def put(self, row, col, value, style=PLAIN):
        """A text (tags included), a number, or a formula given as ("=", text)."""
        self.rows.setdefault(row, {})[col] = (value, style)

    def line(self, row, values, style=PLAIN, first_col=0):
        for i, value in enumerate(values):
            self.put(row, first_col + i, value, style)

    def span(self, row, first_col, last_col, value, style=PLAIN):
        """A value over merged cells, the ones it covers styled alike (their borders print)."""
        for c in range(first_col, last_col + 1):
            self.put(row, c, value if c == first_col else "", style)
        self.merges.append(f"{col_name(first_col)}{row}:{col_name(last_col)}{row}")

    def xml(self, paper):
        cols = "".join(
            f'<col min="{i + 1}" max="{i + 1}" width="{w}" customWidth="1"/>' for i, w in enumerate(self.widths))
        rows = []
        last_row = max(self.rows)
        last_col = max(max(cells) for cells in self.rows.values())
        for r in sorted(self.rows):
            cells = []
            for c in sorted(self.rows[r]):
                value, style = self.rows[r][c]
                ref = f"{col_name(c)}{r}"
                if isinstance(value, tuple):
                    cells.append(f'<c r="{ref}" s="{style}"><f>{escape(value[1])}</f></c>')
                elif isinstance(value, (int, float)):
                    cells.append(f'<c r="{ref}" s="{style}"><v>{value}</v></c>')
                elif value == "":
                    cells.append(f'<c r="{ref}" s="{style}"/>')
                else:
                    cells.append(
                        f'<c r="{ref}" s="{style}" t="inlineStr"><is><t xml:space="preserve">{escape(value)}</t></is></c>')
            # no row has a height of its own: the export grows each to the names it shows
            rows.append(f'<row r="{r}">{"".join(cells)}</row>')
        merges = ""
        if self.merges:
            merges = f'<mergeCells count="{len(self.merges)}">' + "".join(
                f'<mergeCell ref="{m}"/>' for m in self.merges) + "</mergeCells>"
        return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                # printed a page wide
                '<sheetPr><pageSetUpPr fitToPage="1"/></sheetPr>'
                f'<dimension ref="A1:{col_name(last_col)}{last_row}"/>'
                '<sheetViews><sheetView workbookViewId="0"/></sheetViews>'
                '<sheetFormatPr defaultRowHeight="13"/>'
                f'<cols>{cols}</cols><sheetData>{"".join(rows)}</sheetData>{merges}'
                # narrow sides: the wider the page's room, the larger a sheet fitted to it prints
                '<pageMargins left="0.3" right="0.3" top="0.6" bottom="0.6" header="0.3" footer="0.3"/>'
                f'<pageSetup orientation="landscape" paperSize="{paper}" fitToWidth="1" fitToHeight="0"/>'
                '</worksheet>')


# The game sheet's columns: the captions, the quarters and the sides' names (A), then the minutes (B),
# then four for each side (its points of the quarter, its score, its fouls and its team rebounds), whose
# name heads them.
GAME_WIDTHS = [40, 12] + [13] * 8
LAST_GAME_COL = len(GAME_WIDTHS) - 1
# The first column of each side's four.
SIDE_COLS = {"Team": 2, "Opponents": 6}
QUARTERS_ROW = 16
# The quarter's figures of each side, in its columns' order.
QUARTER_FIELDS = {"Team": ["Team_Partial_Points", "TeamPoints", "Team_Fouls", "Team_TeamRebs"],
                  "Opponents": ["Opponents_Partial_Points", "Opponents_Points", "Opponents_Fouls",
                                "Opponents_TeamRebs"]}


def game_sheet(t):
    s = Sheet(t["game"], GAME_WIDTHS)
    s.span(1, 0, LAST_GAME_COL, "<#Partita.Team.Description> - <#Partita.Opponents.Description>", TITLE)
    for i, (label, field) in enumerate([("competition", "Competition"), ("season", "Season"), ("turn", "Turn"),
                                        ("place", "Place")]):
        s.put(3 + i, 0, t[label], BOLD)
        s.span(3 + i, 1, LAST_GAME_COL, f"<#Partita.{field}>", WRAP)
    s.put(7, 0, t["date"], BOLD)
    # a date and time take more than a column, in any country's notation
    s.span(7, 1, LAST_GAME_COL, "<#Partita.Date_Time>", DATE)
    s.put(9, 0, "", HEAD)
    s.put(9, 1, t["points"], HEAD)
    s.span(9, 2, 5, t["coach"], HEAD)
    s.span(9, 6, LAST_GAME_COL, t["manager"], HEAD)
    for r, side in ((10, "Team"), (11, "Opponents")):
        s.put(r, 0, f"<#{side}.Description>", NAME)
        s.put(r, 1, f"<#{side}.Points>", CENTER)
        s.span(r, 2, 5, f"<#{side}.Coach>", BODY_WRAP)
        s.span(r, 6, LAST_GAME_COL, f"<#{side}.Team_manager>", BODY_WRAP)
    s.put(13, 0, t["by_quarter"], SECTION)
    s.put(14, 0, t["quarter"], HEAD)
    s.put(14, 1, t["minutes"], HEAD)
    s.put(15, 0, "", HEAD)
    s.put(15, 1, "", HEAD)
    s.merges += ["A14:A15", "B14:B15"]
    band = ["<#band Quarters><#Quarters.Description>", "<#Quarters.Durata_minuti>"]
    for side, first in SIDE_COLS.items():
        s.span(14, first, first + 3, f"<#{side}.Description>", HEAD_WRAP)
        s.line(15, [t["partial"], t["score"], t["fouls"], t["team_rebounds"]], HEAD_WRAP, first)
        band += [f"<#Quarters.{field}>" for field in QUARTER_FIELDS[side]]
    band[-1] += "<#endband>"
    r = QUARTERS_ROW
    s.line(r, band, CENTER)
    total = r + 1
    s.put(total, 0, t["totals"], TOTAL)
    # the sums start on the heading: with no quarter left they still name a row, and add nothing
    for c in range(1, LAST_GAME_COL + 1):
        s.put(total, c, ("=", f"SUM({col_name(c)}{r - 1}:{col_name(c)}{r})"), TOTAL)
    # a side's score is the score's, not a sum
    for side, first in SIDE_COLS.items():
        s.put(total, first + 1, f"<#{side}.Points>", TOTAL)
    return s


def team_rebounds_col(side):
    """The column of the side's team rebounds in the game sheet's quarters."""
    return col_name(SIDE_COLS[side] + 3)


def box_sheet(t, side, detail, title):
    # The valuation's column holds a player's largest within the scoring rules ("-15838416") and the
    # side's sum of them, as long as a whole number gets, so that no figure there turns into "###".
    # A surname or given name may be one word of 30 letters ("Gypsophilequiquemjacquardpégny"): the
    # export sets such a word smaller rather than break it, down to what prints at 6 points on the sheet
    # fitted to a page wide, and their columns are as wide as that takes on Letter as on A4. A surname as
    # long as the set-up takes, of letters of common widths, keeps to one line in the sheet's own type, so
    # that its words never end a line right beside the given names.
    s = Sheet(title, [5, 29, 26, 7, 6, 5, 5, 7, 5, 5, 7, 5, 5, 7, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 12])
    last = len(s.widths) - 1
    s.span(1, 0, last, f"<#{side}.Description>", TITLE)
    s.span(2, 0, last, f"{t['box']} - <#Partita.Competition> <#Partita.Season>, <#Partita.Turn>", WRAP)
    s.span(3, 0, last, f"{t['coach']}: <#{side}.Coach>", WRAP)
    heads = [t["no"], t["surname"], t["name"], t["min"], t["pts"], t["ftm"], t["fta"], t["ft"], t["fgm"],
             t["fga"], t["fg"], t["tpm"], t["tpa"], t["tp"], t["off"], t["def"], t["reb"], t["ast"], t["stl"],
             t["to"], t["blk"], t["ba"], t["pf"], t["tf"], t["fd"], t["val"]]
    s.line(5, heads, HEAD)
    r = 6
    # every statistic the valuation weighs, so that a player's valuation can be checked by hand
    fields = ["Number", "PlayerSurname", "PlayerName", "Played_Time_str", "Total_Points", "OK_T1", "TOT_T1",
              None, "OK_T2", "TOT_T2", None, "OK_T3", "TOT_T3", None, "OK_OFF", "OK_DEF", "Total_Rebounds",
              "OK_AST", "OK_ST", "KO_TO", "OK_BS", "KO_BA", "KO_PF", "KO_TF", "OK_FA", "Score"]
    for c, field in enumerate(fields):
        if field is None:
            made, tried = col_name(c - 2), col_name(c - 1)
            s.put(r, c, ("=", f'IF({tried}{r}>0,{made}{r}/{tried}{r},"")'), PERCENT)
            continue
        text = f"<#{detail}.{field}>"
        if c == 0:
            text = f"<#band {detail}>" + text
        if c == len(fields) - 1:
            text += "<#endband>"
        s.put(r, c, text, BODY_WRAP if c in (1, 2) else CENTER)
    # The totals are the side's own figures: the players' sums, the rebounds the team took as a team
    # (the line below, from the score by quarter) among the rebounds, and the side's points as the score
    # has them: a side not recorded player by player (the opponents of a one-team game) scores through
    # the scoreboard alone, with no player's row to add up.
    total, team_line = r + 1, r + 2
    s.put(total, 0, t["totals"], TOTAL)
    s.merges.append(f"A{total}:D{total}")
    for c in range(1, 4):
        s.put(total, c, "", TOTAL)
    for c, field in enumerate(fields):
        if c < 4:
            continue
        if field is None:
            made, tried = col_name(c - 2), col_name(c - 1)
            s.put(total, c, ("=", f'IF({tried}{total}>0,{made}{total}/{tried}{total},"")'), TOTAL_PERCENT)
        elif field == "Total_Points":
            s.put(total, c, f"<#{side}.Points>", TOTAL)
        elif field == "Total_Rebounds":
            rebounds = col_name(c)
            s.put(total, c, ("=", f"SUM({rebounds}{r - 1}:{rebounds}{r})+{rebounds}{team_line}"), TOTAL)
        elif field == "KO_PF":
            # a side without players' rows (the opponents of a one-team game) has the fouls the scout
            # recorded for it, quarter by quarter on the game sheet
            fouls, quarters = col_name(c), col_name(SIDE_COLS[side] + 2)
            players = f"{fouls}{r - 1}:{fouls}{r}"
            recorded = f"{t['game']}!{quarters}{QUARTERS_ROW}:{quarters}{QUARTERS_ROW}"
            s.put(total, c, ("=", f"IF(COUNT({players})=0,SUM({recorded}),SUM({players}))"), TOTAL)
        else:
            # from the heading, so that a side without players still sums a row
            s.put(total, c, ("=", f"SUM({col_name(c)}{r - 1}:{col_name(c)}{r})"), TOTAL)
    rebounds = fields.index("Total_Rebounds")
    s.put(team_line, 0, t["team_rebounds"], LABEL)
    s.merges.append(f"A{team_line}:{col_name(rebounds - 1)}{team_line}")
    # the quarters' band on the game sheet, summed over all its rows
    quarters = team_rebounds_col(side)
    s.put(team_line, rebounds,
          ("=", f"SUM({t['game']}!{quarters}{QUARTERS_ROW}:{quarters}{QUARTERS_ROW})"), CENTER)
    return s


def rules_sheet(t):
    s = Sheet(t["rules"], [34, 14])
    s.span(1, 0, 1, t["rules_title"] + ": <#Scoring.Description>", TITLE)
    rows = [("quarters", "Partita.Regular_quarter_count"), ("quarter_minutes", "Partita.Regular_Quarter_Duration"),
            ("extra_minutes", "Partita.Extratime_Duration"), ("players_available", "Partita.Num_Players_Available"),
            ("players", "Partita.Num_Players"), ("bonus", "Partita.Bonus_Fouls"),
            ("expulsion", "Partita.Fouls_for_expulsion")]
    for i, (label, tag) in enumerate(rows):
        s.put(3 + i, 0, t[label], BODY)
        s.put(3 + i, 1, f"<#{tag}>", CENTER)
    first = 4 + len(rows)
    s.put(first, 0, t["weights"], SECTION)
    s.put(first, 1, "", SECTION)
    for i, (field, label) in enumerate(t["w"]):
        s.put(first + 1 + i, 0, label, BODY)
        s.put(first + 1 + i, 1, f"<#Scoring.{field}>", CENTER)
    return s


def workbook(sheets, date_format, paper):
    names = "".join(
        f'<sheet name="{escape(s.name)}" sheetId="{i + 1}" r:id="rId{i + 1}"/>' for i, s in enumerate(sheets))
    rels = "".join(
        f'<Relationship Id="rId{i + 1}" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
        f'worksheet" Target="worksheets/sheet{i + 1}.xml"/>' for i in range(len(sheets)))
    rels += ('<Relationship Id="rIdStyles" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
             'relationships/styles" Target="styles.xml"/>')
    overrides = "".join(
        f'<Override PartName="/xl/worksheets/sheet{i + 1}.xml" ContentType="application/'
        'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' for i in range(len(sheets)))
    parts = {
        "[Content_Types].xml":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/'
            'vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/styles.xml" ContentType="application/'
            'vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
            f'{overrides}</Types>',
        "_rels/.rels":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/'
            'officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
            f'<bookViews><workbookView activeTab="0"/></bookViews><sheets>{names}</sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            f'<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">{rels}'
            '</Relationships>',
        "xl/styles.xml": styles(date_format),
    }
    for i, s in enumerate(sheets):
        parts[f"xl/worksheets/sheet{i + 1}.xml"] = s.xml(paper)
    return parts


def main():
    for country, (language, file_name, date_format, paper) in COUNTRIES.items():
        t = TEXTS[language]
        sheets = [game_sheet(t), box_sheet(t, "Team", "TeamDetail", t["team"]),
                  box_sheet(t, "Opponents", "OpponentsDetail", t["opponents"]), rules_sheet(t)]
        folder = os.path.join(ROOT, "data", "Templates", country, "Spreadsheet")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, file_name)
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
            for name, text in workbook(sheets, date_format, paper).items():
                # a fixed date keeps the file the same from run to run
                info = zipfile.ZipInfo(name, date_time=(2026, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, text.encode("utf-8"))
        print(path)


if __name__ == "__main__":
    main()
