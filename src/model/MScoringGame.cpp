/*
 * Holds a game's settings, its parts and its quarters, with the values kept in schema attributes
 * and the objects in owned lists. The last quarter in the list is the current one, and a quarter's
 * points are running totals, so a new quarter starts from the score of the one before. Quarters,
 * events and types refer to each other by Id, which is why the order in which a quarter is
 * flagged, numbered and filled matters. Settings that shape the quarters rebuild them until the
 * game has started. Changes to a quarter's fouls and team rebounds reach the scoreboard through
 * its game.
 */
#include "model/MScoring.h"

#include "core/NVStrUtils.h"
#include "model/MScoringParts.h"
#include "persistence/object/VaultContainer.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

COURTLOG_DEFINE_CLASSINFO(TQXGame, TNVVaultObject, [] { return new TQXGame; })
COURTLOG_DEFINE_CLASSINFO(TQXQuarter, TNVVaultObject, [] { return new TQXQuarter; })

namespace {

// Adds a new object to a list; when the list refuses it, the object is released and the error passes on.
template <class T> T* addNew(TVaultParts* parts, TVaultConnector* connector) {
    TVaultPtr<T> object(TVaultObject::Create<T>(connector));
    parts->Add(object.get());
    return object.release();
}

// A linear search in list order: with a repeated Id the first item wins, and an Id nobody has
// gives null.
template <class T> T* findById(TVaultParts* parts, const QString& id) {
    for (int i = 0; i < parts->Count(); ++i) {
        auto* item = MScoringParts::ItemAt<T>(parts, i);
        if (item->Id() == id) return item;
    }
    return nullptr;
}

} // namespace

// --- TQXGame: creation ---------------------------------------------------------------------------------

void TQXGame::AfterCreate() {
    TNVVaultObject::AfterCreate();
    // The parts come before the settings, because the setters and the type lists below work on a
    // game that already has its teams, rules and Id sequence.
    SetTeam(TVaultObject::Create<TQXTeam>(Connector()));
    SetOpponents(TVaultObject::Create<TQXTeam>(Connector()));
    SetScoring_Rules(TVaultObject::Create<TQXScoring>(Connector()));
    PartAttr(QXSchema::Game::IdSequence)->SetValue(TVaultObject::Create<TQXIdSequence>(Connector()));
    SetDate_Time(DateTime::Now());
    SetStatusEnum(spDaSvolgere);
    SetUseShootingMap(true);
    SetShootingMapType(QStringLiteral("STD"));
    SetUseShootingMap_Opponents(false);
    SetNum_Players(5);
    SetNum_Players_Available(10);
    // This setter and the next rebuild the quarters while the game has not started. The quarter
    // made here predates the 10 minutes, and the next line throws it away for one of the right
    // length.
    SetRegular_quarter_count(4);
    SetRegular_Quarter_Duration(10);
    SetExtratime_Duration(5);
    SetBonus_Fouls(10);
    SetFouls_for_expulsion(5);
    CreateEventTypes();
    CreateThrowTypes();
}

// Clears first, so the method can run again on a reset or an opened document without doubling the
// types. Events survive this because they hold the type's Id as text and look the object up when
// they need it; the Ids in the definitions must therefore stay the same.
void TQXGame::CreateEventTypes() {
    ClearEventTypes();
    for (const MScoring::TEventTypeDef& def : MScoring::EventTypeDefs())
        NewEventType(def.id, def.description(), def.category);
}

void TQXGame::CreateThrowTypes() {
    ClearThrowTypes();
    NewThrowType(MScoring::ShootTypeGenerico, MScoring::ShootTypeGenericoDescription());
}

// The type is filled in before it joins the list, so the list does not see one without an Id. If
// adding throws, the smart pointer frees it; otherwise the list owns it and the returned pointer
// is just for use.
TQXEventType* TQXGame::NewEventType(const QString& id, const QString& description, int category) {
    TVaultPtr<TQXEventType> type(TVaultObject::Create<TQXEventType>(Connector()));
    type->SetId(id);
    type->SetDescription(description);
    type->SetCategory(category);
    AddEventType(type.get());
    return type.release();
}

TQXShootType* TQXGame::NewThrowType(const QString& id, const QString& description) {
    TVaultPtr<TQXShootType> type(TVaultObject::Create<TQXShootType>(Connector()));
    type->SetId(id);
    type->SetDescription(description);
    AddThrowType(type.get());
    return type.release();
}

// --- TQXGame: settings ---------------------------------------------------------------------------------

QString TQXGame::Season() const {
    return StrAttr(QXSchema::Game::Season);
}

void TQXGame::SetSeason(const QString& value) {
    SetStrAttr(QXSchema::Game::Season, value);
    UpdateDescription();
}

QString TQXGame::Competition() const {
    return StrAttr(QXSchema::Game::Competition);
}

void TQXGame::SetCompetition(const QString& value) {
    SetStrAttr(QXSchema::Game::Competition, value);
    UpdateDescription();
}

QString TQXGame::Turn() const {
    return StrAttr(QXSchema::Game::Turn);
}

void TQXGame::SetTurn(const QString& value) {
    SetStrAttr(QXSchema::Game::Turn, value);
    UpdateDescription();
}

// Season, competition and turn together name the game, so their setters all end here. The Id
// changes along with the description, and so does the file name that IdFileName derives from it.
void TQXGame::UpdateDescription() {
    SetDescription(MScoring::GameDescription(Season(), Competition(), Turn()));
    SetId(MScoring::GameId(Season(), Competition(), Turn()));
}

QString TQXGame::Place() const {
    return StrAttr(QXSchema::Game::Place);
}

void TQXGame::SetPlace(const QString& value) {
    SetStrAttr(QXSchema::Game::Place, value);
}

QString TQXGame::SCMCode() const {
    return StrAttr(QXSchema::Game::SCMCode);
}

void TQXGame::SetSCMCode(const QString& value) {
    SetStrAttr(QXSchema::Game::SCMCode, value);
}

TDateTime TQXGame::Date_Time() const {
    return DateTimeAttr(QXSchema::Game::Date_Time);
}

void TQXGame::SetDate_Time(TDateTime value) {
    SetDateTimeAttr(QXSchema::Game::Date_Time, value);
    DateTimeStr();
}

// Formats the date afresh on each call and also stores the text in its attribute, going through
// Derived() because the method is const. SetDate_Time and AfterLoad call it for that stored text
// and ignore the result.
QString TQXGame::DateTimeStr() const {
    QString text = NVStrUtils::ShortDateTimeToText(Date_Time());
    Derived(this)->SetStrAttr(QXSchema::Game::DateTimeStr, text);
    return text;
}

int TQXGame::Regular_quarter_count() const {
    return IntAttr(QXSchema::Game::Regular_quarter_count);
}

// The count is stored even in a started game, but the quarters are then left alone, since
// rebuilding would throw away what was played. Quarters made later compare their position with the
// new count.
void TQXGame::SetRegular_quarter_count(int value) {
    SetIntAttr(QXSchema::Game::Regular_quarter_count, value);
    if (!IsStarted()) RebuildQuarters();
}

int TQXGame::Regular_Quarter_Duration() const {
    return IntAttr(QXSchema::Game::Regular_Quarter_Duration);
}

// The range check comes first, so it applies to a started game as well. After the start a valid
// value is dropped without notice and the old duration stays.
void TQXGame::SetRegular_Quarter_Duration(int value) {
    MScoring::CheckQuarterDuration(value);
    if (IsStarted()) return;
    SetIntAttr(QXSchema::Game::Regular_Quarter_Duration, value);
    RebuildQuarters();
}

int TQXGame::Extratime_Duration() const {
    return IntAttr(QXSchema::Game::Extratime_Duration);
}

// May change during the game: the value is read when NewQuarter makes an extra period, and periods
// already made keep their own duration.
void TQXGame::SetExtratime_Duration(int value) {
    MScoring::CheckQuarterDuration(value);
    SetIntAttr(QXSchema::Game::Extratime_Duration, value);
}

int TQXGame::Num_Players() const {
    return IntAttr(QXSchema::Game::Num_Players);
}

void TQXGame::SetNum_Players(int value) {
    SetIntAttr(QXSchema::Game::Num_Players, value);
}

int TQXGame::Num_Players_Available() const {
    return IntAttr(QXSchema::Game::Num_Players_Available);
}

void TQXGame::SetNum_Players_Available(int value) {
    SetIntAttr(QXSchema::Game::Num_Players_Available, value);
}

int TQXGame::Fouls_for_expulsion() const {
    return IntAttr(QXSchema::Game::Fouls_for_expulsion);
}

void TQXGame::SetFouls_for_expulsion(int value) {
    SetIntAttr(QXSchema::Game::Fouls_for_expulsion, value);
}

int TQXGame::Bonus_Fouls() const {
    return IntAttr(QXSchema::Game::Bonus_Fouls);
}

void TQXGame::SetBonus_Fouls(int value) {
    SetIntAttr(QXSchema::Game::Bonus_Fouls, value);
}

int TQXGame::Status() const {
    return IntAttr(QXSchema::Game::Status);
}

void TQXGame::SetStatus(int value) {
    SetIntAttr(QXSchema::Game::Status, value);
}

bool TQXGame::Timer_active() const {
    return BoolAttr(QXSchema::Game::Timer_active);
}

bool TQXGame::UseShootingMap() const {
    return BoolAttr(QXSchema::Game::UseShootingMap);
}

// This setter and SetUseShootingMap_Opponents keep one rule between them: the opponents' map can
// be on only while the own map is. Turning the own map off turns both off, and turning the
// opponents' map on turns both on.
void TQXGame::SetUseShootingMap(bool value) {
    SetBoolAttr(QXSchema::Game::UseShootingMap, value);
    if (!value) SetBoolAttr(QXSchema::Game::UseShootingMap_Opponents, false);
}

bool TQXGame::UseShootingMap_Opponents() const {
    return BoolAttr(QXSchema::Game::UseShootingMap_Opponents);
}

void TQXGame::SetUseShootingMap_Opponents(bool value) {
    SetBoolAttr(QXSchema::Game::UseShootingMap_Opponents, value);
    if (value) SetBoolAttr(QXSchema::Game::UseShootingMap, true);
}

// An empty type means the standard one. The getter writes "STD" back when it meets an empty value,
// so the attribute is filled in from the first read on.
QString TQXGame::ShootingMapType() const {
    QString value = StrAttr(QXSchema::Game::ShootingMapType);
    if (!value.isEmpty()) return value;
    const_cast<TQXGame*>(this)->SetShootingMapType(QStringLiteral("STD"));
    return QStringLiteral("STD");
}

void TQXGame::SetShootingMapType(const QString& value) {
    SetStrAttr(QXSchema::Game::ShootingMapType, value);
}

bool TQXGame::AutoStopTimeOnFouls() const {
    return BoolAttr(QXSchema::Game::AutoStopTimeOnFouls);
}

void TQXGame::SetAutoStopTimeOnFouls(bool value) {
    SetBoolAttr(QXSchema::Game::AutoStopTimeOnFouls, value);
}

bool TQXGame::DoubleTeam() const {
    return BoolAttr(QXSchema::Game::DoubleTeam);
}

void TQXGame::SetDoubleTeam(bool value) {
    SetBoolAttr(QXSchema::Game::DoubleTeam, value);
}

// Follows the Id, with "_" in place of characters a file name cannot hold. The stored copy is only
// as fresh as the last call, so use the returned text after changing season, competition or turn.
QString TQXGame::IdFileName() const {
    QString text = NVStrUtils::ReplaceInvalidFileNameChars(Id(), u'_', false);
    Derived(this)->SetStrAttr(QXSchema::Game::IdFileName, text);
    return text;
}

// --- TQXGame: parts --------------------------------------------------------------------------------------

TQXTeam* TQXGame::Team() const {
    return static_cast<TQXTeam*>(PartAttr(QXSchema::Game::Team)->Value());
}

void TQXGame::SetTeam(TQXTeam* team) {
    PartAttr(QXSchema::Game::Team)->SetValue(team);
}

TQXTeam* TQXGame::Opponents() const {
    return static_cast<TQXTeam*>(PartAttr(QXSchema::Game::Opponents)->Value());
}

void TQXGame::SetOpponents(TQXTeam* team) {
    PartAttr(QXSchema::Game::Opponents)->SetValue(team);
}

TQXScoring* TQXGame::Scoring_Rules() const {
    return static_cast<TQXScoring*>(PartAttr(QXSchema::Game::Scoring_Rules)->Value());
}

void TQXGame::SetScoring_Rules(TQXScoring* rules) {
    PartAttr(QXSchema::Game::Scoring_Rules)->SetValue(rules);
}

TQXIdSequence* TQXGame::IdSequence() const {
    return static_cast<TQXIdSequence*>(PartAttr(QXSchema::Game::IdSequence)->Value());
}

int TQXGame::QuartersCount() const {
    return PartsAttr(QXSchema::Game::Quarters)->Count();
}

// The index counts from 0 while a quarter's Number counts from 1: Quarters(0) is number 1.
TQXQuarter* TQXGame::Quarters(int index) const {
    return MScoringParts::ItemAt<TQXQuarter>(PartsAttr(QXSchema::Game::Quarters), index);
}

void TQXGame::SetQuarters(int index, TQXQuarter* quarter) {
    PartsAttr(QXSchema::Game::Quarters)->SetItems(index, quarter);
}

int TQXGame::EventsCount() const {
    return PartsAttr(QXSchema::Game::Events)->Count();
}

TQXEvent* TQXGame::Events(int index) const {
    return MScoringParts::ItemAt<TQXEvent>(PartsAttr(QXSchema::Game::Events), index);
}

void TQXGame::SetEvents(int index, TQXEvent* event) {
    PartsAttr(QXSchema::Game::Events)->SetItems(index, event);
}

int TQXGame::EventTypeCount() const {
    return PartsAttr(QXSchema::Game::EventType)->Count();
}

TQXEventType* TQXGame::EventType(int index) const {
    return MScoringParts::ItemAt<TQXEventType>(PartsAttr(QXSchema::Game::EventType), index);
}

void TQXGame::SetEventType(int index, TQXEventType* type) {
    PartsAttr(QXSchema::Game::EventType)->SetItems(index, type);
}

int TQXGame::ThrowTypeCount() const {
    return PartsAttr(QXSchema::Game::ThrowType)->Count();
}

TQXShootType* TQXGame::ThrowType(int index) const {
    return MScoringParts::ItemAt<TQXShootType>(PartsAttr(QXSchema::Game::ThrowType), index);
}

void TQXGame::SetThrowType(int index, TQXShootType* type) {
    PartsAttr(QXSchema::Game::ThrowType)->SetItems(index, type);
}

int TQXGame::AddQuarter(TQXQuarter* quarter) {
    return PartsAttr(QXSchema::Game::Quarters)->Add(quarter);
}

void TQXGame::DeleteQuarter(int index) {
    PartsAttr(QXSchema::Game::Quarters)->Delete(index);
}

void TQXGame::ClearQuarters() {
    PartsAttr(QXSchema::Game::Quarters)->Clear();
}

int TQXGame::IndexOfQuarter(TQXQuarter* quarter) const {
    return PartsAttr(QXSchema::Game::Quarters)->IndexOf(quarter);
}

int TQXGame::AddEventType(TQXEventType* type) {
    return PartsAttr(QXSchema::Game::EventType)->Add(type);
}

void TQXGame::ClearEventTypes() {
    PartsAttr(QXSchema::Game::EventType)->Clear();
}

int TQXGame::AddThrowType(TQXShootType* type) {
    return PartsAttr(QXSchema::Game::ThrowType)->Add(type);
}

void TQXGame::ClearThrowTypes() {
    PartsAttr(QXSchema::Game::ThrowType)->Clear();
}

void TQXGame::ClearEvents() {
    PartsAttr(QXSchema::Game::Events)->Clear();
}

// Gives the event the next number of the game's sequence, unless it already brings an Id. Shots
// point to their event by this Id, so it has to be set before the event is used and must stay
// unique within the game.
int TQXGame::AddEvent(TQXEvent* event) {
    if (event->Id().isEmpty()) event->SetId(IdSequence()->NextIdStr());
    return PartsAttr(QXSchema::Game::Events)->Add(event);
}

TQXEvent* TQXGame::FindEvent(const QString& id) const {
    return findById<TQXEvent>(PartsAttr(QXSchema::Game::Events), id);
}

TQXQuarter* TQXGame::FindQuarter(const QString& id) const {
    return findById<TQXQuarter>(PartsAttr(QXSchema::Game::Quarters), id);
}

TQXEventType* TQXGame::FindEventType(const QString& id) const {
    return findById<TQXEventType>(PartsAttr(QXSchema::Game::EventType), id);
}

TQXShootType* TQXGame::FindThrowType(const QString& id) const {
    return findById<TQXShootType>(PartsAttr(QXSchema::Game::ThrowType), id);
}

// The strict form of FindEventType: an unknown Id raises an exception here instead of giving null.
TQXEventType* TQXGame::EventTypeById(const QString& id) const {
    TQXEventType* type = FindEventType(id);
    if (!type) throw Exception(Format(QStringLiteral("Internal Error: Event type %s not found."), {id}));
    return type;
}

// No index of the current quarter is stored: it is the last one in the list. Adding a quarter
// therefore makes it current at once, and null means the list is empty.
TQXQuarter* TQXGame::GetCurrentQuarter() const {
    const int count = QuartersCount();
    return count > 0 ? Quarters(count - 1) : nullptr;
}

// The number counts from 1. A quarter not yet reached gives an invalid QVariant, which a view can
// tell from a score of 0. The points are the running total: with 20 after the first quarter and 45
// after the second, number 2 gives 45, not 25.
QVariant TQXGame::GetQuarterPoints(bool ownTeam, int number) const {
    if (number < 1 || number > QuartersCount()) return QVariant();
    const TQXQuarter* quarter = Quarters(number - 1);
    return ownTeam ? quarter->TeamPoints() : quarter->Opponents_Points();
}

// Appends the next quarter and makes it current. The setters below depend on each other, so their
// order has to be kept.
TQXQuarter* TQXGame::NewQuarter() {
    const int index = QuartersCount();
    // With 4 regular quarters, indexes 0 to 3 are regular and index 4, the fifth, is the first
    // extra period.
    const bool extratime = index >= Regular_quarter_count();
    const int minutes = extratime ? Extratime_Duration() : Regular_Quarter_Duration();
    // Checked before anything is added, so a refused duration leaves the list as it was.
    MScoring::CheckQuarterDuration(minutes);
    // Added before it is filled, because the setters look for the game through the owner: the
    // number needs the regular count, and the partial points need the quarter's place in the list.
    TQXQuarter* quarter = addNew<TQXQuarter>(PartsAttr(QXSchema::Game::Quarters), Connector());
    quarter->SetExtratime(extratime);
    quarter->SetDurata_minuti(minutes);
    // Comes after SetExtratime, since the number builds the Id and description from that flag too.
    quarter->SetNumber(index + 1);
    quarter->SetOpponents_Fouls(0);
    quarter->SetTeam_Fouls(0);
    quarter->SetOpponents_TeamRebs(0);
    quarter->SetTeam_TeamRebs(0);
    // Comes after the duration, since SetTimer cuts the clock to the quarter's full length.
    quarter->SetTimer(MScoring::SecondsToTime(quarter->DurataInSecondi()));
    const TQXQuarter* previous = index > 0 ? Quarters(index - 1) : nullptr;
    // The score carries on: after a quarter that ended 45 to 40 this one starts at 45 to 40, and
    // its partial points start at 0.
    quarter->SetTeamPoints(previous ? previous->TeamPoints() : 0);
    quarter->SetOpponents_Points(previous ? previous->Opponents_Points() : 0);
    return quarter;
}

// Leaves a single quarter, whatever the regular count is; the others are added one at a time as
// the game goes on. The test for a started game is repeated here so that no caller can wipe
// quarters already played.
void TQXGame::RebuildQuarters() {
    if (IsStarted()) return;
    ClearQuarters();
    NewQuarter();
}

void TQXGame::ComputeAllScores() {
    for (TQXTeam* team : {Team(), Opponents()}) {
        // Opponents may be followed as a side without listed players. Their figures then have no
        // players to be worked out from and are left as they stand. Leaving the loop is enough
        // because the opponents come last.
        if (team == Opponents() && team->PlayersCount() == 0) break;
        team->ComputeScores();
        team->ComputePoints();
        team->ComputeTotals();
    }
}

// Unlike ComputeAllScores it leaves out ComputePoints, and it covers the opponents even without
// players. AfterLoad uses it to refresh the figures of a loaded game.
void TQXGame::ComputeScoresAndTotals() {
    for (TQXTeam* team : {Team(), Opponents()}) {
        team->ComputeScores();
        team->ComputeTotals();
    }
}

void TQXGame::RefreshTabellone() {
    if (IQXScoreboardView* view = FrameTabellone()) view->Assign(this);
}

// --- TQXQuarter ------------------------------------------------------------------------------------------

TVaultObject* TQXQuarter::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    // The clone is given the source's Id because events name their quarter by it: with another Id,
    // the events of a copied game would not find their quarter.
    TVaultObject* clone = TNVVaultObject::CloneFrom(source, connector);
    if (source) clone->SetId(source->Id());
    return clone;
}

TQXGame* TQXQuarter::Partita() const {
    return dynamic_cast<TQXGame*>(Owner());
}

int TQXQuarter::Number() const {
    return IntAttr(QXSchema::Quarter::Number);
}

// Renames the quarter as well, from the number and the extra time flag. SetExtratime does not
// rename, so set the flag first; when it changes later, set the same number again, as
// StartExtraTime does.
void TQXQuarter::SetNumber(int value) {
    SetIntAttr(QXSchema::Quarter::Number, value);
    UpdateDescription();
}

// The wording depends on the game's regular count, which can change after the quarter was named,
// so it is worked out again on each read. The Id is left alone here, so events that refer to it
// still find the quarter.
QString TQXQuarter::GetDescription() const {
    const TQXGame* game = Partita();
    const QString current =
        MScoring::QuarterDescription(Number(), Extratime(), game ? game->Regular_quarter_count() : 0);
    // The base class's method is named outright: a plain GetDescription() would call this one
    // again without end. The text is written only when it differs.
    if (TQXVaultObject::GetDescription() != current) Derived(this)->SetDescription(current);
    return TQXVaultObject::GetDescription();
}

// Sets the Id too. Events copy that Id when they are added, so a quarter that already has events
// loses its link to them if its Id changes. A quarter outside a game is named with a regular count
// of 0.
void TQXQuarter::UpdateDescription() {
    const TQXGame* game = Partita();
    const int regular = game ? game->Regular_quarter_count() : 0;
    SetDescription(MScoring::QuarterDescription(Number(), Extratime(), regular));
    SetId(MScoring::QuarterId(Number(), Extratime(), regular));
}

bool TQXQuarter::Extratime() const {
    return BoolAttr(QXSchema::Quarter::Extratime);
}

void TQXQuarter::SetExtratime(bool value) {
    SetBoolAttr(QXSchema::Quarter::Extratime, value);
}

int TQXQuarter::Durata_minuti() const {
    return IntAttr(QXSchema::Quarter::Durata_minuti);
}

// Leaves the clock as it is. Callers set the timer to the full duration themselves afterwards.
void TQXQuarter::SetDurata_minuti(int value) {
    MScoring::CheckQuarterDuration(value);
    SetIntAttr(QXSchema::Quarter::Durata_minuti, value);
}

TDateTime TQXQuarter::Timer() const {
    return DateTimeAttr(QXSchema::Quarter::Timer);
}

void TQXQuarter::SetTimer(TDateTime value) {
    // Clocks are kept to the millisecond so that no fraction of a day creeps in tick after tick.
    const qint64 full = qint64(DurataInSecondi()) * 1000;
    qint64 msecs = MScoring::TimeToMSecs(value);
    // Only the upper end is cut. A value below zero is let through on purpose, because ClockTick
    // reads it as the end of the quarter: a tick of -1 at 0 stores -1000 ms, and ClockTick then
    // puts the clock back to 0 and stops it.
    if (msecs > full) msecs = full;
    SetDateTimeAttr(QXSchema::Quarter::Timer, MScoring::MSecsToTime(msecs));
}

int TQXQuarter::TempoMancanteInSecondi() const {
    return MScoring::TimeToSeconds(Timer());
}

// Compares whole milliseconds with the full duration, so it is true again when a correction brings
// the clock back to the top.
bool TQXQuarter::IsNotStarted() const {
    return MScoring::TimeToMSecs(Timer()) == qint64(DurataInSecondi()) * 1000;
}

int TQXQuarter::TeamPoints() const {
    return IntAttr(QXSchema::Quarter::TeamPoints);
}

// A count out of range is ignored and the old one stays. The value is the running score of the
// game up to this quarter, so the partial points have to be worked out again after it.
void TQXQuarter::SetTeamPoints(int value) {
    if (!MScoring::IsValidCount(value)) return;
    SetIntAttr(QXSchema::Quarter::TeamPoints, value);
    ComputePartialPoints();
}

int TQXQuarter::Opponents_Points() const {
    return IntAttr(QXSchema::Quarter::Opponents_Points);
}

void TQXQuarter::SetOpponents_Points(int value) {
    if (!MScoring::IsValidCount(value)) return;
    SetIntAttr(QXSchema::Quarter::Opponents_Points, value);
    ComputePartialPoints();
}

int TQXQuarter::Team_Partial_Points() const {
    return IntAttr(QXSchema::Quarter::Team_Partial_Points);
}

int TQXQuarter::Opponents_Partial_Points() const {
    return IntAttr(QXSchema::Quarter::Opponents_Partial_Points);
}

QString TQXQuarter::TextTeamPoints() const {
    return StrAttr(QXSchema::Quarter::TextTeamPoints);
}

QString TQXQuarter::TextOpponents_Points() const {
    return StrAttr(QXSchema::Quarter::TextOpponents_Points);
}

// Partial points are this quarter's total less that of the quarter before: 45 after 20 gives 25,
// shown as "45 (25)". In the first quarter, or outside a game, there is nothing to take off and
// the partial equals the total. A change to the previous quarter shows up here when this runs
// again for this quarter.
void TQXQuarter::ComputePartialPoints() {
    const TQXGame* game = Partita();
    const int index = game ? game->IndexOfQuarter(this) : -1;
    const TQXQuarter* previous = index > 0 ? game->Quarters(index - 1) : nullptr;
    // Subtracted in 64 bits and then brought back into the range of an int, so extreme totals
    // cannot overflow.
    const int opponentsPartial =
        MScoring::BoundedInt(qint64(Opponents_Points()) - (previous ? previous->Opponents_Points() : 0));
    const int teamPartial =
        MScoring::BoundedInt(qint64(TeamPoints()) - (previous ? previous->TeamPoints() : 0));
    SetIntAttr(QXSchema::Quarter::Opponents_Partial_Points, opponentsPartial);
    SetIntAttr(QXSchema::Quarter::Team_Partial_Points, teamPartial);
    SetStrAttr(QXSchema::Quarter::TextOpponents_Points,
               Format(QStringLiteral("%d (%d)"), {Opponents_Points(), opponentsPartial}));
    SetStrAttr(QXSchema::Quarter::TextTeamPoints,
               Format(QStringLiteral("%d (%d)"), {TeamPoints(), teamPartial}));
}

int TQXQuarter::Team_Fouls() const {
    return IntAttr(QXSchema::Quarter::Team_Fouls);
}

// A foul or team rebound of the own side taken back in a later quarter than its own leaves that quarter
// at -1, so that the quarters still add up to the game's. The opponents' figures, which the scout also
// lowers by hand on the scoreboard, stop at 0. Neither goes beyond what a game counts.
void TQXQuarter::SetTeam_Fouls(int value) {
    if (MScoring::BoundedCount(value) != value) return;
    SetIntAttr(QXSchema::Quarter::Team_Fouls, value);
    RefreshTabellone();
}

int TQXQuarter::Opponents_Fouls() const {
    return IntAttr(QXSchema::Quarter::Opponents_Fouls);
}

void TQXQuarter::SetOpponents_Fouls(int value) {
    if (!MScoring::IsValidCount(value)) return;
    SetIntAttr(QXSchema::Quarter::Opponents_Fouls, value);
    RefreshTabellone();
}

int TQXQuarter::Team_TeamRebs() const {
    return IntAttr(QXSchema::Quarter::Team_TeamRebs);
}

void TQXQuarter::SetTeam_TeamRebs(int value) {
    if (MScoring::BoundedCount(value) != value) return;
    SetIntAttr(QXSchema::Quarter::Team_TeamRebs, value);
    RefreshTabellone();
}

int TQXQuarter::Opponents_TeamRebs() const {
    return IntAttr(QXSchema::Quarter::Opponents_TeamRebs);
}

void TQXQuarter::SetOpponents_TeamRebs(int value) {
    if (!MScoring::IsValidCount(value)) return;
    SetIntAttr(QXSchema::Quarter::Opponents_TeamRebs, value);
    RefreshTabellone();
}

// The sum is made in 64 bits and bounded before it reaches the setter. At 0 fouls a difference of
// -1 leaves the own side at -1, while the opponents' setter turns -1 away and they stay at 0.
void TQXQuarter::MoveFouls(bool ownSide, int difference) {
    if (ownSide)
        SetTeam_Fouls(MScoring::BoundedCount(qint64(Team_Fouls()) + difference));
    else
        SetOpponents_Fouls(MScoring::BoundedCount(qint64(Opponents_Fouls()) + difference));
}

// Follows the same rule as MoveFouls: the own side may go below 0, the opponents may not.
void TQXQuarter::MoveTeamRebs(bool ownSide, int difference) {
    if (ownSide)
        SetTeam_TeamRebs(MScoring::BoundedCount(qint64(Team_TeamRebs()) + difference));
    else
        SetOpponents_TeamRebs(MScoring::BoundedCount(qint64(Opponents_TeamRebs()) + difference));
}

void TQXQuarter::RefreshTabellone() const {
    if (TQXGame* game = Partita()) game->RefreshTabellone();
}

// The event is stamped with the quarter's Id and handed to the game, which owns it; the quarter
// keeps no list of its own. The quarter must already be in a game, and its number must be set,
// since the Id comes from it.
int TQXQuarter::AddEvent(TQXEvent* event) {
    event->SetIdGameTime(Id());
    return Partita()->AddEvent(event);
}
