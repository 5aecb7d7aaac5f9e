"""A made-up game for looking at the templates filled: the values the report writes into them, built
once from a fixed seed so that every run shows the same game."""

import random

from texts import EXAMPLE_DATE

WEIGHTS = {"OK_T1": 1, "OK_T2": 2, "OK_T3": 3, "KO_T1": -1, "KO_T2": -1, "KO_T3": -1, "RO": 1, "RD": 1,
           "PR": 1, "A": 1, "OK_BS": 1, "KO_BA": -1, "F": 0, "FT": 0, "OK_FA": 1, "PP": -1}

ROSTERS = {
    "Team": ("Riverside Herons", "Michael Reid", "Laura Conti", [
        (4, "Daniel", "Brooks"), (5, "Marco", "Ferri"), (7, "Tom", "Walsh"), (8, "Luca", "Bianchi"),
        (9, "Samuel", "Okafor"), (10, "Andrea", "Russo"), (11, "Peter", "Lindqvist"), (12, "Jonas", "Keller"),
        (13, "Ethan", "Moore"), (14, "Pietro", "Galli"), (15, "Nico", "Hartmann")]),
    "Opponents": ("Harbour Foxes", "Franco Marchetti", "", [
        (3, "James", "Carter"), (6, "Oliver", "Grant"), (8, "Ivan", "Petrov"), (10, "Kevin", "Duarte"),
        (11, "Matteo", "Serra"), (14, "Ryan", "Foster"), (17, "Alex", "Novak"), (21, "Chris", "Palmer"),
        (23, "Hugo", "Lambert"), (31, "Leo", "Santos")]),
}


def _players(rng, roster):
    # playing time: 200 minutes shared out, starters longer; whole seconds
    weights = [rng.uniform(0.55, 1.0) if i < 5 else rng.uniform(0.1, 0.5) for i in range(len(roster))]
    total = sum(weights)
    seconds = [int(200 * 60 * w / total) for w in weights]
    seconds[0] += 200 * 60 - sum(seconds)
    players = []
    for (number, name, surname), played in zip(roster, seconds):
        share = played / (40 * 60)
        p = {"Number": number, "PlayerName": name, "PlayerSurname": surname, "Description": f"{name} {surname}",
             "Played_Time": played}
        for kind, attempts in ((1, 6), (2, 12), (3, 7)):
            tried = int(rng.uniform(0.2, 1.1) * attempts * share + 0.5)
            made = sum(rng.random() < (0.72, 0.5, 0.35)[kind - 1] for _ in range(tried))
            p[f"OK_T{kind}"], p[f"TOT_T{kind}"], p[f"KO_T{kind}"] = made, tried, tried - made
        for key, average in (("OK_OFF", 3), ("OK_DEF", 7), ("OK_AST", 5), ("OK_ST", 2), ("KO_TO", 3),
                             ("OK_BS", 1), ("KO_BA", 1), ("KO_PF", 4), ("KO_TF", 0.3), ("OK_FA", 4)):
            p[key] = min(int(rng.uniform(0, 1.6) * average * share + 0.4), 5 if key == "KO_PF" else 99)
        p["Total_Points"] = p["OK_T1"] + 2 * p["OK_T2"] + 3 * p["OK_T3"]
        p["Total_Rebounds"] = p["OK_OFF"] + p["OK_DEF"]
        p["Score"] = (p["Total_Points"] - p["KO_T1"] - p["KO_T2"] - p["KO_T3"] + p["Total_Rebounds"] + p["OK_AST"]
                      + p["OK_ST"] + p["OK_BS"] - p["KO_BA"] + p["OK_FA"] - p["KO_TO"])
        players.append(p)
    return players


def _running(rng, points):
    shares = [rng.uniform(0.8, 1.2) for _ in range(4)]
    running, done = [], 0
    for i, share in enumerate(shares):
        done = points if i == 3 else done + round(points * share / sum(shares))
        running.append(done)
    return running


def game(country, texts):
    """The game: the named cells' (and user fields') values and each side's players."""
    rng = random.Random(12)
    t = texts["sample"]
    values = {"Partita.Season": "2025/26", "Partita.Competition": t["competition"], "Partita.Turn": t["turn"],
              "Partita.Place": t["place"], "Partita.Date_Time": EXAMPLE_DATE,
              "Partita.Regular_quarter_count": 4, "Partita.Regular_Quarter_Duration": 10,
              "Partita.Durata_tempo_supplementare": 5, "Partita.Bonus_fouls": 4,
              "Partita.Num_Players_Available": 12, "Partita.Num_Players": 5, "Partita.Fouls_for_expulsion": 5,
              "Partita.Status": t["status"], "Partita.Tempo": t["tempo"], "Partita.Timer": "0:00:00"}
    # the same values under the game's attribute names
    for cell, attribute in (("Season", "Season"), ("Competition", "Competition"), ("Turn", "Turn"),
                            ("Place", "Place"), ("Date_Time", "Date_Time"),
                            ("Regular_quarter_count", "Regular_quarter_count"),
                            ("Regular_Quarter_Duration", "Regular_Quarter_Duration"),
                            ("Durata_tempo_supplementare", "Extratime_Duration"), ("Bonus_fouls", "Bonus_Fouls"),
                            ("Num_Players_Available", "Num_Players_Available"), ("Num_Players", "Num_Players"),
                            ("Fouls_for_expulsion", "Fouls_for_expulsion")):
        values[attribute] = values["Partita." + cell]
    players = {}
    for side, (description, coach, manager, roster) in ROSTERS.items():
        players[side] = _players(rng, roster)
        points = sum(p["Total_Points"] for p in players[side])
        values.update({f"{side}.Description": description, f"{side}.Description_Top": description,
                       f"{side}.Points": points, f"{side}.Coach": coach, f"{side}.Team_manager": manager})
        before = 0
        for i, score in enumerate(_running(rng, points)):
            values[f"{side}.{i + 1}Q"] = score
            values[f"{side}.{i + 1}Q_Partial"] = score - before
            before = score
        for i in range(4):
            values[f"{side}.{i + 1}ts"] = None  # no extra time played
            values[f"{side}.{i + 1}ts_Partial"] = None
    for key, weight in WEIGHTS.items():
        values[f"Scoring.{key}"] = weight
    return values, players


def percentage(made, tried, decimal):
    if tried == 0:
        return ""
    return f"{made * 100 / tried:.1f}".replace(".", decimal)


def player_text(player, attribute, decimal):
    """An attribute's value as the text report writes it."""
    if attribute == "Played_Time":
        return f"{player[attribute] // 60}:{player[attribute] % 60:02d}"
    if attribute.startswith("PER_T"):
        kind = attribute[-1]
        return percentage(player[f"OK_T{kind}"], player[f"TOT_T{kind}"], decimal)
    return str(player[attribute])


def player_cell(player, attribute):
    """An attribute's value as the spreadsheet report writes it into a cell's formula: the played time
    as a time value (days), numbers with a point."""
    if attribute == "Played_Time":
        return repr(player[attribute] / 86400)
    return player_text(player, attribute, ".")
