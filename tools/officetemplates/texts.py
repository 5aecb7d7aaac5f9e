"""What the office templates say, by language, and what each country's page is."""

# The countries: their language, paper (width, height in 1/100 mm) and how their reports write the
# game's date: in their language, to the minute, as the HTML pages do. The format's language is the
# "[$-...]" in front (the suite reads the rest with its English letters).
A4 = (21000, 29700)
LETTER = (21590, 27940)

COUNTRIES = {
    "EUR": {"language": "en", "paper": A4, "locale": ("en", "GB"), "date_format": '[$-809]D MMMM YYYY, HH:MM'},
    "ITA": {"language": "it", "paper": A4, "locale": ("it", "IT"),
            "date_format": '[$-410]D MMMM YYYY", ore "HH:MM'},
    "USA": {"language": "en", "paper": LETTER, "locale": ("en", "US"),
            "date_format": '[$-409]MMMM D, YYYY, H:MM AM/PM'},
}

# The date a template's date shows before the report fills it, and the made-up game's: 14 March 2026,
# 20:30, as the suite counts days (from 30 December 1899).
EXAMPLE_DATE = 46095 + 20.5 / 24

TEXTS = {
    "en": {
        "app_title": "Report",
        "team": "Team", "opponents": "Opponents", "period": "Period",
        "page": ("Page ", " of "),
        "report": "Game report",
        "sheet_report": "Box score",
        "sheet_name": "Boxscore",
        "competition": "Competition", "season": "Season", "turn": "Round", "place": "Place", "date": "Date",
        "status": "Status",
        "by_period": "Score by period",
        "by_period_note": "Score at the end of each period",
        "running": "Running score",
        "periods": ["Q1", "Q2", "Q3", "Q4", "OT1", "OT2", "OT3", "OT4"],
        "final": "Final",
        "box_score": "box score",
        "coach": "Coach", "manager": "Team manager",
        "team_totals": "Team totals",
        "team_rebounds": "Team rebounds",
        "no": "No.", "player": "Player", "surname": "Surname", "name": "Name",
        "min": "MIN", "pts": "PTS",
        "ft": "Free throws", "p2": "2-pointers", "p3": "3-pointers", "reb": "Rebounds",
        "made": "M", "att": "A", "pct": "%",
        "or": "OR", "dr": "DR", "tot": "TOT",
        "ast": "AST", "stl": "STL", "to": "TO", "blk": "BLK", "ba": "BA", "pf": "PF", "tf": "TF", "fd": "FD",
        "eff": "EFF",
        "legend": "M made, A attempted, % shooting percentage; OR/DR offensive/defensive rebounds; "
                  "AST assists, STL steals, TO turnovers, BLK blocks, BA shots blocked by an opponent, "
                  "PF personal fouls, TF technical fouls, FD fouls drawn, EFF valuation.",
        "weight_legend": " Valuation weights: FT/2P/3P miss a missed shot.",
        "rules": "Game rules",
        "quarters": "Quarters",
        "quarter_minutes": "Quarter length (min)",
        "extra_minutes": "Extra time length (min)",
        "bonus": "Team fouls for the bonus",
        "expulsion": "Fouls to foul out",
        "available": "Players on the roster",
        "on_court": "Players on court",
        "weights": "Valuation weights (EFF)",
        "rules_rows": ["Quarters × minutes", "Extra time (minutes)", "Team fouls for the bonus",
                       "Fouls to foul out", "Players: on the roster / on court"],
        "weight_labels": {
            "OK_T1": "FT made", "OK_T2": "2P made", "OK_T3": "3P made",
            "KO_T1": "FT missed", "KO_T2": "2P missed", "KO_T3": "3P missed",
            "RO": "Off. rebound", "RD": "Def. rebound", "PR": "Steal", "A": "Assist",
            "OK_BS": "Block", "KO_BA": "Shot blocked", "F": "Foul", "FT": "Tech. foul", "OK_FA": "Foul drawn",
            "PP": "Turnover"},
        # the same in the spreadsheet's narrow columns, in the box score's words
        "weight_short": {
            "OK_T1": "FTM", "OK_T2": "2PM", "OK_T3": "3PM", "KO_T1": "FT miss", "KO_T2": "2P miss",
            "KO_T3": "3P miss", "RO": "OR", "RD": "DR", "PR": "STL", "A": "AST", "OK_BS": "BLK", "KO_BA": "BA",
            "F": "PF", "FT": "TF", "OK_FA": "FD", "PP": "TO"},
        # the rules footnote of the text report, around the fields
        "rules_text": ["{Regular_quarter_count}", " quarters of ", "{Regular_Quarter_Duration}",
                       " min, extra time ", "{Extratime_Duration}", " min; bonus after ", "{Bonus_Fouls}",
                       " team fouls; ", "{Fouls_for_expulsion}", " fouls to foul out; ",
                       "{Num_Players_Available}", " players on the roster, ", "{Num_Players}",
                       " on court."],
        "sample": {"status": "Finished", "tempo": "4th quarter", "competition": "Regional League",
                   "turn": "Round 12", "place": "Riverside Sports Hall"},
    },
    "it": {
        "app_title": "Referto",
        "team": "Squadra", "opponents": "Avversari", "period": "Periodo",
        "page": ("Pagina ", " di "),
        "report": "Referto della partita",
        "sheet_report": "Tabellino",
        "sheet_name": "Tabellino",
        "competition": "Campionato", "season": "Stagione", "turn": "Giornata", "place": "Luogo",
        "date": "Data", "status": "Stato",
        "by_period": "Punteggio per periodo",
        "by_period_note": "Punteggio alla fine di ogni periodo",
        "running": "Punteggio progressivo",
        "periods": ["1Q", "2Q", "3Q", "4Q", "1TS", "2TS", "3TS", "4TS"],
        "final": "Finale",
        "box_score": "tabellino",
        "coach": "Allenatore", "manager": "Dirigente",
        "team_totals": "Totali squadra",
        "team_rebounds": "Rimbalzi di squadra",
        "no": "N°", "player": "Giocatore", "surname": "Cognome", "name": "Nome",
        "min": "MIN", "pts": "PT",
        "ft": "Tiri liberi", "p2": "Tiri da 2", "p3": "Tiri da 3", "reb": "Rimbalzi",
        "made": "R", "att": "T", "pct": "%",
        "or": "RO", "dr": "RD", "tot": "RT",
        "ast": "AS", "stl": "PR", "to": "PP", "blk": "ST", "ba": "SS", "pf": "FC", "tf": "FT", "fd": "FS",
        "eff": "VAL",
        "legend": "R realizzati, T tentati, % percentuale; RO/RD rimbalzi offensivi/difensivi; "
                  "AS assist, PR palle recuperate, PP palle perse, ST stoppate, SS stoppate subite, "
                  "FC falli commessi, FT falli tecnici, FS falli subiti, VAL valutazione.",
        "weight_legend": " Pesi della valutazione: TL/T2/T3 sb. un tiro sbagliato.",
        "rules": "Regole della partita",
        "quarters": "Quarti",
        "quarter_minutes": "Durata del quarto (min)",
        "extra_minutes": "Durata del supplementare (min)",
        "bonus": "Falli di squadra per il bonus",
        "expulsion": "Falli per l'uscita",
        "available": "Giocatori a referto",
        "on_court": "Giocatori in campo",
        "weights": "Pesi della valutazione (VAL)",
        "rules_rows": ["Quarti × minuti", "Supplementari (minuti)", "Falli di squadra per il bonus",
                       "Falli per l'uscita", "Giocatori: a referto / in campo"],
        "weight_labels": {
            "OK_T1": "TL realizzato", "OK_T2": "T2 realizzato", "OK_T3": "T3 realizzato",
            "KO_T1": "TL sbagliato", "KO_T2": "T2 sbagliato", "KO_T3": "T3 sbagliato",
            "RO": "Rimbalzo off.", "RD": "Rimbalzo dif.", "PR": "Palla recuperata", "A": "Assist",
            "OK_BS": "Stoppata", "KO_BA": "Stoppata subìta", "F": "Fallo", "FT": "Fallo tecnico",
            "OK_FA": "Fallo subìto", "PP": "Palla persa"},
        "weight_short": {
            "OK_T1": "TL R", "OK_T2": "T2 R", "OK_T3": "T3 R", "KO_T1": "TL sb.", "KO_T2": "T2 sb.",
            "KO_T3": "T3 sb.", "RO": "RO", "RD": "RD", "PR": "PR", "A": "AS", "OK_BS": "ST", "KO_BA": "SS",
            "F": "FC", "FT": "FT", "OK_FA": "FS", "PP": "PP"},
        "rules_text": ["{Regular_quarter_count}", " quarti da ", "{Regular_Quarter_Duration}",
                       " min, supplementari da ", "{Extratime_Duration}", " min; bonus dopo ", "{Bonus_Fouls}",
                       " falli di squadra; uscita con ", "{Fouls_for_expulsion}", " falli; ",
                       "{Num_Players_Available}", " giocatori a referto, ", "{Num_Players}", " in campo."],
        "sample": {"status": "Terminata", "tempo": "4° quarto", "competition": "Campionato regionale",
                   "turn": "Giornata 12", "place": "Palazzetto di Riva"},
    },
}

# The valuation weights in the order the templates show them, every statistic the valuation weighs,
# by the names of the report's named cells and user fields ("Scoring." and the name).
WEIGHTS = ["OK_T1", "OK_T2", "OK_T3", "KO_T1", "KO_T2", "KO_T3", "RO", "RD", "PR", "A", "OK_BS", "KO_BA", "F",
           "FT", "OK_FA", "PP"]


def box_columns(t, split_name):
    """The box score's columns: (player attribute, column label, group label or None, kind). Every
    statistic the valuation weighs can be read off them (a missed shot as the attempts less the made).
    kind: "int", "text", "time", "pct", "bold" (an integer shown stronger)."""
    if split_name:
        names = [("PlayerSurname", t["surname"], None, "text"), ("PlayerName", t["name"], None, "text")]
    else:
        names = [("Description", t["player"], None, "text")]
    shots = []
    for kind, group in ((1, t["ft"]), (2, t["p2"]), (3, t["p3"])):
        shots += [(f"OK_T{kind}", t["made"], group, "int"), (f"TOT_T{kind}", t["att"], group, "int"),
                  (f"PER_T{kind}", t["pct"], group, "pct")]
    return ([("Number", t["no"], None, "int")] + names +
            [("Played_Time", t["min"], None, "time"), ("Total_Points", t["pts"], None, "bold")] + shots +
            [("OK_OFF", t["or"], t["reb"], "int"), ("OK_DEF", t["dr"], t["reb"], "int"),
             ("Total_Rebounds", t["tot"], t["reb"], "int"),
             ("OK_AST", t["ast"], None, "int"), ("OK_ST", t["stl"], None, "int"), ("KO_TO", t["to"], None, "int"),
             ("OK_BS", t["blk"], None, "int"), ("KO_BA", t["ba"], None, "int"), ("KO_PF", t["pf"], None, "int"),
             ("KO_TF", t["tf"], None, "int"), ("OK_FA", t["fd"], None, "int"), ("Score", t["eff"], None, "bold")])


def placeholder(name, t):
    """What a field or named cell shows before the report fills it: a word in the template's language
    for a text, 0 for a count, nothing for the score of a period that may not be played."""
    side, _, key = name.rpartition(".")
    if key[:1].isdigit():
        return ""
    words = {"Competition": "competition", "Season": "season", "Turn": "turn", "Place": "place",
             "Date_Time": "date", "Status": "status", "Coach": "coach", "Team_manager": "manager",
             "Tempo": "period"}
    if key in ("Description", "Description_Top"):
        return t["team"] if side == "Team" else t["opponents"]
    if key == "Timer":
        return "0:00:00"
    if key in words:
        return t[words[key]]
    return "0"
