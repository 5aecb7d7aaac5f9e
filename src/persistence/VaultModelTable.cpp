/*
 * Builds the table of persistent classes, each with its name, its parent's name and its own
 * attributes, and hands out that single list. Small factories turn a name and a few options into
 * one attribute, while integers and concat join runs of them into the longer lists. Classes refer
 * to each other by name alone, as parent or as the class of a part, so the compiler cannot catch a
 * misspelled one. A part may name a class that is added further down, as TQXGame does with
 * TQXTeam.
 */
#include "persistence/metadata/VaultModelTable.h"

namespace VaultModelTable {

namespace {

// Defaults are text whatever the attribute's type, so a number is passed quoted, as "-1" for
// TOT_T1 of TQXPlayer.
Attribute Int(const char* name, const char* defaultValue = "") {
    return {.name = name, .type = atInteger, .defaultValue = defaultValue};
}
// The size comes before the default, so an attribute with a default must state its size too:
// Str("ShootingMapType", 3, "STD"). Without a size it stays 0, as for PropName.
Attribute Str(const char* name, int size = 0, const char* defaultValue = "") {
    return {.name = name, .type = atString, .size = size, .defaultValue = defaultValue};
}
// A default is the word "True" or "False" as text, not a C++ bool, which would not convert to the
// parameter.
Attribute Bool(const char* name, const char* defaultValue = "") {
    return {.name = name, .type = atBoolean, .defaultValue = defaultValue};
}
Attribute Float(const char* name) {
    return {.name = name, .type = atFloat};
}
Attribute DateTime(const char* name, const char* editMask = "") {
    return {.name = name, .type = atDateTime, .editMask = editMask};
}
Attribute Time(const char* name, const char* editMask = "") {
    return {.name = name, .type = atTime, .editMask = editMask};
}
// Describes a single object of the named class; Parts below describes a list of them. The two
// differ only in the type constant, and objectClassName has to match the name of an entry in
// makeClasses exactly.
Attribute Part(const char* name, const char* objectClassName) {
    return {.name = name, .type = atPart, .objectClassName = objectClassName};
}
Attribute Parts(const char* name, const char* objectClassName) {
    return {.name = name, .type = atParts, .objectClassName = objectClassName};
}

// Integer attributes, in the order given.
std::vector<Attribute> integers(std::initializer_list<const char*> names) {
    std::vector<Attribute> result;
    // No default can be given here, so an integer that needs one is written with Int in a list of
    // its own.
    for (const char* name : names)
        result.push_back(Int(name));
    return result;
}

// The fold over the comma operator runs left to right, so the groups keep their order: List{a},
// integers({b, c}) and List{d} give a, b, c, d. The elements are copied, which lets temporary
// lists be passed directly.
template <class... Groups> std::vector<Attribute> concat(Groups&&... groups) {
    std::vector<Attribute> result;
    (result.insert(result.end(), groups.begin(), groups.end()), ...);
    return result;
}

using List = std::vector<Attribute>;

std::vector<Class> makeClasses() {
    // Parent of the classes that derive straight from the root; those below TQXObject name that
    // class instead.
    const char* base = "TNVVaultObject";
    std::vector<Class> classes;
    // The root's attributes are spelled out field by field because the factories take no storage
    // name, index flag or required flag.
    classes.push_back({"TNVVaultObject",
                       "",
                       {{.name = "Description",
                         .type = atString,
                         .size = 200,
                         .storageName = "DX",
                         .isIndexed = true,
                         .isRequired = true},
                        {.name = "UpdateTimeStamp",
                         .type = atDateTime,
                         .storageName = "UPDTIMESTAMP",
                         .isRequired = true}}});
    // Adds no attributes of its own and serves as the common parent of the event and shoot classes
    // below.
    classes.push_back({"TQXObject", base, {}});
    classes.push_back({"TQXIdSequence", base, {Int("NextId")}});
    classes.push_back({"TQXProperty", base, {Str("PropName"), Str("PropType"), Str("PropValue")}});
    classes.push_back({"TQXEventType", "TQXObject", {Int("Category")}});
    classes.push_back({"TQXShootType", "TQXObject", {}});
    // The Id attributes are plain strings of size 32, so the table ties them to no class. Only
    // EventProperty names the class of its objects.
    classes.push_back(
        {"TQXEvent",
         "TQXObject",
         {Str("IdTipo", 32), Int("EventTime"), DateTime("EventDateTime"), Str("IdPlayer", 32),
          Parts("EventProperty", "TQXProperty"), Str("IdGameTime", 32), Str("IdTeamPlayer", 32)}});
    classes.push_back({"TQXShoot",
                       "TQXObject",
                       {Str("IdTipo", 32), Int("CoordX"), Int("CoordY"), Bool("Made"), Str("IdEvent", 32),
                        Int("PointsNumber")}});
    classes.push_back({"TQXShootingMap", base, {Parts("Tiri", "TQXShoot")}});
    // Team and Opponents are both parts of class TQXTeam, so a change to that entry applies to
    // both sides of a game. The two shooting map switches start out opposite: "True" for
    // UseShootingMap, "False" for UseShootingMap_Opponents.
    classes.push_back({"TQXGame",
                       base,
                       {Part("Opponents", "TQXTeam"),
                        Int("Bonus_Fouls"),
                        Str("Competition", 40),
                        Str("SCMCode", 32),
                        Str("DateTimeStr", 16),
                        DateTime("Date_Time", "!99/99/9999 99:99;1; "),
                        Int("Regular_Quarter_Duration"),
                        Int("Extratime_Duration"),
                        Int("Fouls_for_expulsion"),
                        Str("Turn", 40),
                        Str("Place", 50),
                        Int("Regular_quarter_count"),
                        Int("Num_Players"),
                        Int("Num_Players_Available"),
                        Part("Scoring_Rules", "TQXScoring"),
                        Part("Team", "TQXTeam"),
                        Str("Season", 30),
                        Int("Status"),
                        Parts("Quarters", "TQXQuarter"),
                        Bool("Timer_active"),
                        Parts("ThrowType", "TQXShootType"),
                        Parts("EventType", "TQXEventType"),
                        Part("IdSequence", "TQXIdSequence"),
                        Parts("Events", "TQXEvent"),
                        Bool("UseShootingMap", "True"),
                        Bool("UseShootingMap_Opponents", "False"),
                        Str("IdFileName", 100),
                        Str("ShootingMapType", 3, "STD"),
                        Bool("AutoStopTimeOnFouls", "False"),
                        Bool("DoubleTeam", "False")}});
    // The sixteen KO_ and OK_ names are repeated as separate literals in TQXTeam and TQXScoring,
    // so adding or renaming one here does not carry over to those entries. PlayerName and Number
    // stand between the two runs, which is why integers is called twice.
    classes.push_back(
        {"TQXPlayer", base,
         concat(
             List{Part("ShootingMap", "TQXShootingMap"), Int("Height"), Str("PlayerSurname", 30),
                  Str("Picture", 50), Str("PictureNoImage", 50)},
             integers({"KO_PF", "KO_TF", "KO_TO", "KO_BA", "KO_T1", "KO_T2", "KO_T3"}),
             List{Str("PlayerName", 30), Int("Number")},
             integers({"OK_AST", "OK_FA", "OK_ST", "OK_DEF", "OK_OFF", "OK_BS", "OK_T1", "OK_T2", "OK_T3"}),
             List{Str("PER_T1", 5), Str("PER_T2", 5), Str("PER_T3", 5), Int("Total_Points"),
                  Int("Total_Rebounds"), Str("Position", 20), Int("Score"), Str("PlayerNickname", 20),
                  Int("Status"), Str("TimeStr", 5), Time("Played_Time", "!99:99;1; "), Int("TOT_T1", "-1"),
                  Int("TOT_T2", "-1"), Int("TOT_T3", "-1"), Bool("SF"), Float("Weight"),
                  DateTime("BirthDate"), Str("Sex", 1)})});
    // Shares many names with TQXPlayer but not all their options: TOT_T1 to TOT_T3 have no "-1"
    // default here, and Played_Time has no edit mask.
    classes.push_back(
        {"TQXTeam", base,
         concat(List{Parts("Players", "TQXPlayer"), Str("Team_manager", 50), Str("Coach", 50),
                     Str("CAvg_T1", 5), Str("CAvg_T2", 5), Str("CAvg_T3", 5), Int("Jersey_Color"),
                     Int("Number_Color")},
                integers({"KO_PF", "KO_TF", "KO_TO", "KO_BA", "KO_T1", "KO_T2", "KO_T3", "OK_AST", "OK_FA",
                          "OK_ST", "OK_DEF", "OK_OFF", "OK_BS", "OK_T1", "OK_T2", "OK_T3"}),
                List{Str("Logo", 50), Str("LogoFullPath", 200), Int("Points"), Int("Total_Rebounds"),
                     Int("Score"), Str("Background", 50), Str("Lable", 3), Str("TimeStr", 5),
                     Time("Played_Time"), Parts("TimeOuts", "TQXTimeOut"), Parts("Fouls", "TQXFoul"),
                     Parts("TeamRebs", "TQXTeamReb"), Int("Tot_Fouls"), Int("Tot_TeamRebs"),
                     Str("IdFileName", 100), Str("Sex", 1), Int("TOT_T1"), Int("TOT_T2"), Int("TOT_T3")})});
    // These three classes have the same shape. An attribute for just one of them means taking its
    // name out of this loop and giving it an entry of its own.
    for (const char* name : {"TQXTimeOut", "TQXFoul", "TQXTeamReb"})
        classes.push_back({name, base, {Int("Quarter_Num"), DateTime("Timer")}});
    // TextTeamPoints and TextOpponents_Points are strings that leave the size at 0, unlike most
    // strings of the neighbouring classes.
    classes.push_back({"TQXQuarter", base,
                       concat(integers({"Durata_minuti", "Opponents_Fouls", "Team_Fouls",
                                        "Opponents_TeamRebs", "Team_TeamRebs", "Number", "Opponents_Points",
                                        "TeamPoints", "Opponents_Partial_Points", "Team_Partial_Points"}),
                              List{Str("TextTeamPoints"), Str("TextOpponents_Points"), Bool("Extratime"),
                                   DateTime("Timer")})});
    // Holds one integer under each of the sixteen names used for players and teams, so the three
    // lists match name for name.
    classes.push_back(
        {"TQXScoring", base,
         concat(integers({"KO_PF", "KO_TF", "KO_TO", "KO_BA", "KO_T1", "KO_T2", "KO_T3", "OK_AST", "OK_FA",
                          "OK_ST", "OK_DEF", "OK_OFF", "OK_BS", "OK_T1", "OK_T2", "OK_T3"}),
                List{Str("NomeFile", 255)})});
    return classes;
}

} // namespace

// The list is built on the first call, and C++ guarantees that this happens once even when several
// threads arrive together. Callers may keep the reference, since the list is constant and lives
// until the program ends.
const std::vector<Class>& Classes() {
    static const std::vector<Class> classes = makeClasses();
    return classes;
}

} // namespace VaultModelTable
