/*
 * Holds the tables of fields that forms and exports show, and turns a table into live fields on a
 * dataset. Some lists are written out in full; the others are a TChanges over one of those, which
 * applied() works out on a copy. Fields() builds a list when it is first asked for and keeps it
 * until the program ends; CreateFields() then walks it in order, and createField() carries the
 * settings of one entry over to one new field. A change naming a field its list lacks therefore
 * throws when that list is first built, not at start-up.
 */
#include "databinding/forms/QXFormFields.h"

#include "model/MScoringRules.h"
#include "platform/Exceptions.h"
#include "platform/db/DataSet.h"

#include <algorithm>
#include <map>

namespace QXFormFields {

namespace {

using K = TKind;

// --- shared settings -------------------------------------------------------------------------------

constexpr const char* kThousands = "#,##0";
// No grouping, unlike kThousands: 12345 shows as 12345, not 12,345.
constexpr const char* kWhole = "###0";
constexpr const char* kTwoDigits = "#0";
constexpr const char* kDecimals = "#,##0.00";
constexpr const char* kDate = "dd/mm/yyyy";
// The three parts between semicolons are the mask, whether the literal characters are kept in the
// text (1: they are), and the character that stands for a blank, here a space.
constexpr const char* kDateMask = "!99/99/9999;1; ";

// A counter of a player's statistics, hidden in the set-up dialog's grid of details.
constexpr TSettings kCounter{.kind = K::Integer, .flags = Hidden | InWhere, .format = kThousands, .width = 3};
// A value the model derives: shown, never typed.
constexpr TSettings kDerivedInt{
    .kind = K::Integer, .flags = ReadOnly | NotEditable | InWhere, .format = kThousands};
// Differs from kDerivedInt only in leaving out NotEditable, so createField() marks the field
// read-only yet still editable for NVFields.
constexpr TSettings kReadOnlyInt{.kind = K::Integer, .flags = ReadOnly | InWhere, .format = kThousands};
constexpr TSettings kShownInt{.kind = K::Integer, .flags = InWhere, .format = kThousands};
constexpr TSettings kInt{.kind = K::Integer, .format = kThousands};
// A weight of the scoring rules, within what the rules allow.
constexpr TSettings kWeight{
    .kind = K::Integer, .format = kThousands, .min = -MScoring::MaxWeight, .max = MScoring::MaxWeight};
// The seven rule numbers of the game share this, so a change here reaches the set-up, analysis and
// export lists together.
constexpr TSettings kRuleInt{.kind = K::Integer, .flags = Required, .format = kTwoDigits, .width = 2};
constexpr TSettings kExportInt{.kind = K::Integer, .format = kWhole};
constexpr TSettings kPercentage{.kind = K::Float, .format = kDecimals};
constexpr TSettings kShownBoolean{.kind = K::Boolean, .flags = RightAligned};
// A played time is a duration: every form shows it as the model's own text does, minutes and
// seconds that count on past an hour, and takes it typed so. (A date format would show 30/12/1899,
// and a clock's "mm:ss" would read the minutes as a month.) The mask is the model attribute's.
constexpr TSettings kPlayedTime{.kind = K::DateTime, .flags = InWhere | Duration, .mask = "!99:99;1; "};
constexpr TSettings kFileName{.kind = K::String, .size = 50, .flags = ReadOnly | NotEditable | InWhere};

// --- the reference lists ----------------------------------------------------------------------------

const std::vector<TFormField>& inputPlayers() {
    // Built once, on the first call. The order of the entries is the order in which the fields are
    // created, and a null label leaves the field the label it has by itself. Names must match the
    // changes below letter for letter, as fieldNamed() compares them with case.
    static const std::vector<TFormField> list{
        // an Id field holds a whole Id, as long as the ones the objects generate
        {"Id", "Id player", {.kind = K::String, .size = 32, .flags = Required, .width = 32}},
        {"Description", nullptr, {.kind = K::String, .size = 100, .flags = Required | Hidden}},
        {"Number", "N°", {.kind = K::Integer, .flags = Required, .format = kThousands, .width = 3}},
        {"PlayerSurname", "Surname", {.kind = K::String, .size = 30, .flags = Required}},
        {"PlayerName", "Name", {.kind = K::String, .size = 30, .flags = Required}},
        {"PlayerNickname", "Nickname", {.kind = K::String}},
        {"Height", nullptr, {.kind = K::Integer, .format = kThousands, .width = 5}},
        {"Position", nullptr, {.kind = K::String, .width = 20}},
        {"OK_T2", "FGM", kCounter},
        {"OK_T3", "3PM", kCounter},
        {"OK_T1", "FTM", kCounter},
        {"KO_T2", "E2", kCounter},
        {"KO_T3", "E3", kCounter},
        {"KO_T1", "E1", kCounter},
        {"OK_OFF", "OFF", kCounter},
        {"OK_DEF", "DEF", kCounter},
        {"OK_AST", "AST", kCounter},
        {"OK_ST", "ST", kCounter},
        {"KO_TO", "TO", kCounter},
        {"KO_PF", "PF", kCounter},
        {"KO_TF", "TF", kCounter},
        {"Total_Points", "Points", kDerivedInt},
        {"Score", nullptr, kDerivedInt},
        {"Played_Time", "Minutes", kPlayedTime},
        {"StatusStr",
         "Status",
         {.kind = K::String, .size = 255, .flags = ReadOnly | NotEditable | InWhere, .width = 20}},
        {"Picture",
         "Picture filename",
         {.kind = K::String, .size = 50, .flags = ReadOnly | NotEditable | InWhere, .width = 50}},
        {"Status", nullptr, {.kind = K::Integer, .flags = Hidden, .format = kThousands}},
        {"PER_T1", "Free throws average", {.kind = K::String}},
        {"PER_T2", "Field goal average", {.kind = K::String}},
        {"PER_T3", "Three points average", {.kind = K::String}},
        {"Played_Time_str",
         "Minutes",
         {.kind = K::String, .size = 10, .flags = Calculated | ReadOnly | NotEditable}},
        {"KO_BA", "BA", kInt},
        {"OK_FA", "FA", kInt},
        {"OK_BS", "BS", kInt},
        {"Total_Rebounds", "Tot.Reb.", kInt},
        {"PERC_T1", "FT%", kPercentage},
        {"PERC_T2", "FG%", kPercentage},
        {"PERC_T3", "3P%", kPercentage},
        {"BirthDate", "Birth Date", {.kind = K::DateTime, .format = kDate, .mask = kDateMask, .width = 10}},
        {"Weight", nullptr, {.kind = K::Float, .format = "##0.00", .width = 6}},
        {"Sex", nullptr, {.kind = K::String, .size = 1, .ext = xftComboBox}},
    };
    return list;
}

// The reference for the analysis and export game lists too: renaming or removing an entry here
// makes their build throw if their changes still name it.
const std::vector<TFormField>& inputGame() {
    static const std::vector<TFormField> list{
        {"Season", nullptr, {.kind = K::String, .size = 30, .flags = Required}},
        {"Competition", nullptr, {.kind = K::String, .size = 40, .flags = Required}},
        {"Turn", "Turn/Day", {.kind = K::String, .size = 40, .flags = Required}},
        {"Place", "Location", {.kind = K::String, .size = 50, .flags = Required}},
        {"Date_Time",
         "Date-Time",
         {.kind = K::DateTime,
          .flags = Required,
          .format = "dd/mm/yyyy hh:nn",
          .mask = "!99/99/0000 00:00;1; ",
          .width = 18}},
        {"Description", nullptr, {.kind = K::String, .size = 100}},
        {"Id", nullptr, {.kind = K::String, .size = 255, .flags = InWhere, .width = 32}},
        {"Regular_quarter_count", "N° of regular quarters", kRuleInt},
        {"Regular_Quarter_Duration", "Duration of regular quarter", kRuleInt},
        {"Extratime_Duration", "Extra time duration", kRuleInt},
        {"Num_Players_Available", "N° of substitutes", kRuleInt},
        {"Num_Players", "N° of players on court", kRuleInt},
        {"Bonus_Fouls", "Fouls bonus", kRuleInt},
        {"Fouls_for_expulsion", "Fouls for auto sent-off", kRuleInt},
        {"UseShootingMap", "Manage own shooting map", kShownBoolean},
        {"UseShootingMap_Opponents", "Manage opponent shooting map", kShownBoolean},
        {"AutoStopTimeOnFouls", "Auto stop timer on fouls", kShownBoolean},
    };
    return list;
}

// The reference for four further uses: the opponents in the set-up dialog, the team in the
// analysis, and both sides in the export. An entry added here appears in each of them unless it is
// listed under "without".
const std::vector<TFormField>& inputTeam() {
    static const std::vector<TFormField> list{
        {"Description", "Team Name", {.kind = K::String, .size = 100, .flags = Required}},
        {"Lable", "Team Label", {.kind = K::String, .size = 3, .flags = Required}},
        {"Team_manager", "Team manager", {.kind = K::String, .size = 50}},
        {"Coach", nullptr, {.kind = K::String, .size = 50}},
        {"Points", "Pts", kDerivedInt},
        {"Tot_Fouls", "Team fouls", kDerivedInt},
        {"Jersey_Color", "Jersey Color", kInt},
        {"Number_Color", "Number color", kInt},
        {"Logo", "Team logo", kFileName},
        {"Background", "Wallpaper", kFileName},
        {"Sex", nullptr, {.kind = K::String, .size = 1, .ext = xftComboBox}},
    };
    return list;
}

// Used by the set-up dialog alone; no other list is derived from it, so changes here stay local.
// The column titles are short because the columns are only one or two characters wide, while the
// label keeps the longer wording.
const std::vector<TFormField>& inputQuarters() {
    static const std::vector<TFormField> list{
        {"Description", nullptr, {.kind = K::String, .size = 100, .width = 15}},
        {"Number", "Quarter N°", {.kind = K::Integer, .format = kThousands, .width = 2, .columnTitle = "N."}},
        {"Durata_minuti",
         "Duration",
         {.kind = K::Integer, .format = kTwoDigits, .width = 2, .columnTitle = "Dur."}},
        {"Timer", nullptr, {.kind = K::DateTime, .format = "nn:ss", .mask = "!MM:SS;1; ", .width = 5}},
        {"Extratime", nullptr, {.kind = K::Boolean, .width = 1, .columnTitle = "S"}},
        {"TeamPoints", "Own pts.", kInt},
        {"Opponents_Points", "Opp.pts.", kInt},
        {"Opponents_Fouls", "Opp.fouls", kInt},
        {"Team_Fouls", "Own Fouls", kInt},
        {"TextOpponents_Points", "Opp.pts.", {.kind = K::String, .size = 255}},
        {"TextTeamPoints", "Own pts.", {.kind = K::String, .size = 255}},
    };
    return list;
}

// Written out in full instead of as changes to inputQuarters(), so a field added there does not
// turn up here and must be entered separately.
const std::vector<TFormField>& exportQuarters() {
    static const std::vector<TFormField> list{
        {"Durata_minuti", nullptr, kExportInt},
        {"Opponents_Fouls", nullptr, kExportInt},
        {"Team_Fouls", nullptr, kExportInt},
        {"Opponents_TeamRebs", nullptr, kExportInt},
        {"Team_TeamRebs", nullptr, kExportInt},
        {"Number", nullptr, kExportInt},
        {"Opponents_Points", nullptr, kExportInt},
        {"TeamPoints", nullptr, kExportInt},
        {"Team_Partial_Points", nullptr, kExportInt},
        {"TextOpponents_Points", nullptr, {.kind = K::String, .size = 255}},
        {"TextTeamPoints", nullptr, {.kind = K::String, .size = 255}},
        {"Extratime", nullptr, {.kind = K::Boolean}},
        {"Timer", nullptr, {.kind = K::DateTime, .format = ""}},
        {"Opponents_Partial_Points", nullptr, kExportInt},
        {"Id", nullptr, {.kind = K::String, .size = 32}},
        {"UpdateTimeStamp", nullptr, {.kind = K::DateTime, .format = ""}},
        {"Description", nullptr, {.kind = K::String, .size = 200}},
    };
    return list;
}

// The weights carry their limits through kWeight, so the export, which is derived from this list,
// gets the same limits.
const std::vector<TFormField>& inputScoring() {
    static const std::vector<TFormField> list{
        {"Id", "Rules types", {.kind = K::String, .size = 255}},
        {"Description", nullptr, {.kind = K::String, .size = 100, .flags = InWhere}},
        {"OK_T2", "2 pts field goal made", kWeight},
        {"OK_T3", "3 pts field goal made", kWeight},
        {"OK_T1", "Free throw made", kWeight},
        {"KO_T2", "Missed 2 pts throw", kWeight},
        {"KO_T3", "Missed 3 pts throw", kWeight},
        {"KO_T1", "Missed free throw", kWeight},
        {"OK_OFF", "Offensive Rebound", kWeight},
        {"OK_DEF", "Defensive Rebound", kWeight},
        {"OK_ST", "Steal", kWeight},
        {"OK_BS", "Block", kWeight},
        {"OK_AST", "Assist", kWeight},
        {"KO_PF", "Foul", kWeight},
        {"KO_TF", "Technical faul", kWeight},
        {"KO_TO", "Turnover", kWeight},
        {"KO_BA", "Block against", kWeight},
        {"OK_FA", "Foul against", kWeight},
        {"NomeFile", "File name", {.kind = K::String, .size = 255}},
    };
    return list;
}

// --- what the other forms do differently --------------------------------------------------------

// A label of the form's own; null: none.
struct TRelabel {
    // Must equal the name in the reference list exactly, including case; otherwise fieldNamed()
    // throws.
    const char* name;
    // Null replaces the reference's label as well: createField() then sets no label at all, rather
    // than falling back to the one in the reference list.
    const char* label;
};

// Settings of the form's own (the label stays).
struct TResettle {
    const char* name;
    // Replaces the settings as a whole and does not merge them. Whatever is left out here, such as
    // a size, a flag or a width, falls back to the default of TSettings and not to the reference's
    // value.
    TSettings settings;
};

// The differences between one list and its reference. The empty defaults let a list name just the
// parts it needs. The parts take effect in the order without, labels, settings, with.
struct TChanges {
    // Resolved through Fields(), so it could itself be a derived list, but the chain must never
    // lead back to the list being built: that one is not stored yet, and the calls would not end.
    TList reference;
    std::vector<const char*> without = {};
    // Appended at the end after the other changes, so labels and settings cannot refer to these
    // entries; each must arrive complete.
    std::vector<TFormField> with = {};
    std::vector<TRelabel> labels = {};
    std::vector<TResettle> settings = {};
};

const TSettings kExportPlayerText{.kind = K::String, .size = 255, .flags = ReadOnly | InWhere, .width = 20};
const TSettings kExportPicture{.kind = K::String, .size = 50, .flags = ReadOnly | InWhere, .width = 50};
// In place of the set-up dialog's combo box. NVLayout::IsLargeField() counts xftMultiValue as a
// large field, which affects the default size.
const TSettings kMultiValueSex{.kind = K::String, .size = 1, .ext = xftMultiValue};

// The 41 fields of the set-up list plus three totals, 44 in all. The shot and foul counters that
// use kCounter keep its Hidden flag, since nothing here resettles them. Settings that drop
// NotEditable, as for Total_Points, leave the field read-only but editable for NVFields.
TChanges exportPlayers() {
    return {.reference = TList::InputPlayers,
            .with = {{"TOT_T1", nullptr, kExportInt},
                     {"TOT_T2", nullptr, kExportInt},
                     {"TOT_T3", nullptr, kExportInt}},
            .settings = {{"Total_Points", kReadOnlyInt},
                         {"Score", kReadOnlyInt},
                         {"StatusStr", kExportPlayerText},
                         {"Picture", kExportPicture},
                         {"Played_Time_str", {.kind = K::String, .size = 10, .flags = Calculated | ReadOnly}},
                         {"Sex", kMultiValueSex}}};
}

// Takes four of the 41 fields away and leaves 37. A field may appear under both labels and
// settings, as Picture does, because the two replace separate parts of the entry. The counters are
// only relabelled, so they stay hidden.
TChanges analysisPlayers() {
    const TSettings shortText{.kind = K::String, .size = 5};
    // The names taken out here must not come back under labels or settings: they are gone by the
    // time those are applied, and the look-up would throw.
    return {.reference = TList::InputPlayers,
            .without = {"StatusStr", "BirthDate", "Weight", "Sex"},
            .labels = {{"Id", "Player Id"},
                       {"Number", nullptr},
                       {"Height", "Hight"},
                       {"OK_T2", "T2"},
                       {"OK_T3", "T3"},
                       {"OK_T1", "T1"},
                       {"OK_OFF", "RO"},
                       {"OK_DEF", "RD"},
                       {"OK_AST", "A"},
                       {"OK_ST", "PR"},
                       {"KO_TO", "PP"},
                       {"KO_PF", "FC"},
                       {"KO_TF", "FT"},
                       {"Played_Time", "Played Time"},
                       {"Picture", "Picture file name"},
                       {"KO_BA", "SS"},
                       {"OK_FA", "FS"},
                       {"OK_BS", "SD"},
                       {"Total_Rebounds", "RT"},
                       {"PERC_T1", nullptr},
                       {"PERC_T2", nullptr},
                       {"PERC_T3", nullptr}},
            .settings = {{"Id", {.kind = K::String, .size = 32, .flags = Required, .width = 32}},
                         {"Number",
                          {.kind = K::Integer,
                           .flags = Required,
                           .format = kThousands,
                           .width = 3,
                           .editCaption = "N° jersey"}},
                         {"Total_Points", kShownInt},
                         {"Score", kShownInt},
                         {"Played_Time", kPlayedTime},
                         {"Picture", {.kind = K::String, .size = 50, .flags = InWhere, .width = 50}},
                         {"PER_T1", shortText},
                         {"PER_T2", shortText},
                         {"PER_T3", shortText},
                         {"Played_Time_str", {.kind = K::String, .size = 10, .flags = Calculated}}}};
}

// Narrows Id from 255 to 32 characters, and lets the shooting map switches lose their right
// alignment, because plain Boolean settings replace kShownBoolean whole.
TChanges analysisGame() {
    return {.reference = TList::InputGame,
            .without = {"AutoStopTimeOnFouls"},
            .settings = {{"Id", {.kind = K::String, .size = 32, .flags = InWhere, .width = 32}},
                         {"UseShootingMap", {.kind = K::Boolean}},
                         {"UseShootingMap_Opponents", {.kind = K::Boolean}}}};
}

// The two added names are paths through the game to its sides. As dotted names they also satisfy
// NVLayout::IsDescriptionField(), which the game's own Description does not.
TChanges exportGame() {
    return {.reference = TList::InputGame,
            .with = {{"Opponents.Description", nullptr, {.kind = K::String, .size = 200}},
                     {"Team.Description", nullptr, {.kind = K::String, .size = 200}}},
            .settings = {{"UseShootingMap", kShownBoolean}}};
}

// Only the two picture names differ from the own team: without InWhere, createField() leaves their
// provider flags alone.
TChanges inputOpponents() {
    const TSettings picture{.kind = K::String, .size = 50, .flags = ReadOnly | NotEditable};
    return {.reference = TList::InputTeam, .settings = {{"Logo", picture}, {"Background", picture}}};
}

// The points and fouls trade kDerivedInt for kShownInt, and the pictures keep just InWhere, so
// here none of these four is read-only.
TChanges analysisTeam() {
    return {.reference = TList::InputTeam,
            .without = {"Sex"},
            .labels = {{"Lable", "Label"}, {"Background", "Background image"}},
            .settings = {{"Points", kShownInt},
                         {"Tot_Fouls", kShownInt},
                         {"Logo", {.kind = K::String, .size = 50, .flags = InWhere}},
                         {"Background", {.kind = K::String, .size = 50, .flags = InWhere}}}};
}

// One function serves both sides, which differ only in the flags of Logo and Background. The casts
// bring both arms of the choice to the same unsigned type.
TChanges exportTeam(bool opponents) {
    // the opponents' pictures leave the provider flags as they are
    const TSettings picture{.kind = K::String,
                            .size = 50,
                            .flags = opponents ? unsigned(ReadOnly) : unsigned(ReadOnly | InWhere)};
    return {.reference = TList::InputTeam,
            .settings = {{"Points", kReadOnlyInt},
                         {"Tot_Fouls", kReadOnlyInt},
                         {"Logo", picture},
                         {"Background", picture},
                         {"Sex", kMultiValueSex}}};
}

// Drops the real file name field and gives its label to Description; the weights stay as they are
// in the reference.
TChanges exportScoring() {
    return {
        .reference = TList::InputScoring, .without = {"NomeFile"}, .labels = {{"Description", "File name"}}};
}

// Answers a reference into the vector, good only until an element is erased or inserted. The
// callers therefore use it within the same statement and look each name up afresh.
TFormField& fieldNamed(std::vector<TFormField>& fields, const char* name) {
    const auto it = std::find_if(fields.begin(), fields.end(),
                                 [name](const TFormField& f) { return qstrcmp(f.name, name) == 0; });
    // a change that names no field of its list is a slip in the tables, never left unnoticed
    if (it == fields.end()) throw Exception(QStringLiteral("No declared field %1").arg(QLatin1String(name)));
    return *it;
}

std::vector<TFormField> applied(const TChanges& changes) {
    // Must be a copy: Fields() answers the stored list, which the reference form goes on using
    // unchanged.
    std::vector<TFormField> fields = Fields(changes.reference);
    // The distance from data() turns the found address into an index for erase(). Each removal
    // shifts the later entries, so every name is searched again: in the analysis players StatusStr
    // goes from index 24, after which BirthDate is found at 37 instead of 38.
    for (const char* name : changes.without)
        fields.erase(fields.begin() + (&fieldNamed(fields, name) - fields.data()));
    for (const TRelabel& relabel : changes.labels)
        fieldNamed(fields, relabel.name).label = relabel.label;
    // Overwrites the settings only, so a label changed by the loop before survives.
    for (const TResettle& resettle : changes.settings)
        fieldNamed(fields, resettle.name).settings = resettle.settings;
    // Comes last so that additions pass untouched. Nothing here compares them with the names
    // already present, so a new entry must not repeat one.
    fields.insert(fields.end(), changes.with.begin(), changes.with.end());
    return fields;
}

// Pairs each list with its table or its changes. A new TList value needs a case here, or it gets
// an empty list and its dataset no declared fields.
std::vector<TFormField> build(TList list) {
    switch (list) {
    case TList::InputGame:
        return inputGame();
    case TList::InputTeam:
        return inputTeam();
    case TList::InputOpponents:
        return applied(inputOpponents());
    case TList::InputPlayers:
        return inputPlayers();
    case TList::InputQuarters:
        return inputQuarters();
    case TList::InputScoring:
        return inputScoring();
    case TList::AnalysisGame:
        return applied(analysisGame());
    case TList::AnalysisTeam:
        return applied(analysisTeam());
    case TList::AnalysisPlayers:
        return applied(analysisPlayers());
    case TList::ExportGame:
        return applied(exportGame());
    case TList::ExportTeam:
        return applied(exportTeam(false));
    case TList::ExportOpponents:
        return applied(exportTeam(true));
    case TList::ExportPlayers:
        return applied(exportPlayers());
    case TList::ExportQuarters:
        return exportQuarters();
    case TList::ExportScoring:
        return applied(exportScoring());
    }
    return {};
}

// --- making the fields -----------------------------------------------------------------------------

QString text(const char* value) {
    // The tables hold text beyond ASCII, such as "N°". Read as Latin-1, the two UTF-8 bytes of the
    // degree sign would show as two characters.
    return QString::fromUtf8(value);
}

// Ignores which kind of text is wanted, so display and editing get the same one, and
// takePlayedTime() is given back the form shown here.
void showPlayedTime(TField* field, QString& result, bool /*displayText*/) {
    // no time is none played: the model's text for it
    result = MScoring::PlayedTimeText(field->IsNull() ? 0.0 : field->AsDateTime());
}

// The counterpart of showPlayedTime(). An untouched mask arrives as "  :  ", has no digit and
// clears the field, and so does empty text. "00:00" has digits and is stored as a time, so null
// and zero stay distinct in the data.
void takePlayedTime(TField* field, const QString& typed) {
    // an emptied mask edit hands over its blanks and separator: no time
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) {
        field->Clear();
        return;
    }
    field->SetAsDateTime(MScoring::PlayedTimeFromText(typed));
}

// Chooses the field class from the kind. Every TKind needs a case, because createField() uses the
// answer straight away.
TField* addField(TDataSet& dataSet, const QString& name, TKind kind, TFieldKind fieldKind) {
    switch (kind) {
    case TKind::String:
        return dataSet.AddField<TNVStringField>(name, fieldKind);
    case TKind::Integer:
        return dataSet.AddField<TNVIntegerField>(name, fieldKind);
    case TKind::Float:
        return dataSet.AddField<TNVFloatField>(name, fieldKind);
    case TKind::DateTime:
        return dataSet.AddField<TNVDateTimeField>(name, fieldKind);
    case TKind::Boolean:
        return dataSet.AddField<TNVBooleanField>(name, fieldKind);
    }
    return nullptr;
}

void createField(TDataSet& dataSet, const TFormField& declared) {
    const TSettings& s = declared.settings;
    // Calculated decides the field's kind at creation; it is the one flag that is passed to
    // addField() instead of being set afterwards.
    TField* field =
        addField(dataSet, text(declared.name), s.kind, (s.flags & Calculated) ? fkCalculated : fkData);
    // Zero or null in the settings means "not stated": size, label, format, mask and width are
    // then left as the field class made them.
    if (s.size > 0) field->SetSize(s.size);
    if (declared.label) field->SetDisplayLabel(text(declared.label));
    // These four are set either way, so an absent flag actively switches the property off, or on
    // in the case of visible and editable.
    field->SetRequired(s.flags & Required);
    field->SetVisible(!(s.flags & Hidden));
    field->SetReadOnly(s.flags & ReadOnly);
    NVFields::SetFieldEditable(field, !(s.flags & NotEditable));
    if (s.flags & RightAligned) field->SetAlignment(Qt::AlignRight);
    // Replaces the whole set with pfInWhere alone instead of adding to it. Without the flag the
    // field keeps the provider flags it was created with.
    if (s.flags & InWhere) field->SetProviderFlags(pfInWhere);
    if (s.format) field->SetDisplayFormat(text(s.format));
    if (s.mask) field->SetEditMask(text(s.mask));
    if (s.width > 0) field->SetDisplayWidth(s.width);
    // Only the string fields take an extended kind, so an ext declared for another kind has no
    // effect. A string field gets its ext even when the table states none, namely the default of
    // TSettings.
    if (auto* string = qobject_cast<TNVStringField*>(field)) string->SetExtFieldType(s.ext);
    // Handed over under a property name, which must match the reader's spelling: Qt accepts an
    // undeclared name without an error and just stores it.
    if (s.editCaption) field->setProperty("EditCaption", text(s.editCaption));
    if (s.columnTitle) field->setProperty("ColumnTitle", text(s.columnTitle));
    // Both limits at 0 stand for no limits, so a range of exactly 0 to 0 cannot be declared. If
    // either one differs from 0 both are set: a minimum of 0 with a maximum of 5 does limit the
    // field on both sides.
    if (auto* integer = qobject_cast<TIntegerField*>(field); integer && (s.min != 0 || s.max != 0)) {
        integer->SetMinValue(s.min);
        integer->SetMaxValue(s.max);
    }
    // Meant for DateTime fields, since the handlers read and write the value as a time. Both are
    // needed: with only one, the text shown and the text accepted would follow different rules.
    if (s.flags & Duration) {
        field->OnGetText = showPlayedTime;
        field->OnSetText = takePlayedTime;
    }
}

} // namespace

// The reference answered stays valid until the program ends, because a map does not move its
// elements when others are added. The map is filled without a lock, so calls must not overlap
// between threads.
const std::vector<TFormField>& Fields(TList list) {
    static std::map<TList, std::vector<TFormField>> lists;
    auto it = lists.find(list);
    // Building a derived list comes back into this function for its reference: asking for
    // AnalysisGame first stores InputGame and then itself. If the build throws, the list is not
    // stored, and the next call tries again.
    if (it == lists.end()) it = lists.emplace(list, build(list)).first;
    return it->second;
}

void CreateFields(TDataSet& dataSet, TList list) {
    // The stored list is shared, while each dataset gets field objects of its own; the export
    // fills the players of both sides from one list this way.
    CreateFields(dataSet, Fields(list));
}

// Adds to whatever fields the dataset already has and removes none, so it should run once per
// dataset. If one entry throws, the fields made before it remain.
void CreateFields(TDataSet& dataSet, const std::vector<TFormField>& fields) {
    for (const TFormField& field : fields)
        createField(dataSet, field);
}

} // namespace QXFormFields
