/*
 * Implements a team of a game, its time-out, foul and team-rebound records, and the set of scoring
 * weights, all storing their values in attributes keyed by QXSchema. A team finds its game through
 * its owner, and most of the rules that involve a quarter do nothing, or less, without one. The
 * setters of points, fouls and team rebounds also pass the change to the current quarter, while
 * ComputePoints and ComputeTotals derive figures from the roster. ComputeTotals reads the players'
 * scores as they stand, so ComputeScores has to run before it when weights or counters have
 * changed.
 */
#include "model/MScoring.h"

#include "core/NVStrUtils.h"
#include "model/MScoringParts.h"
#include "persistence/object/VaultContainer.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <cmath>

COURTLOG_DEFINE_CLASSINFO(TQXTeam, TNVVaultObject, [] { return new TQXTeam; })
COURTLOG_DEFINE_CLASSINFO(TQXTimeOut, TNVVaultObject, [] { return new TQXTimeOut; })
COURTLOG_DEFINE_CLASSINFO(TQXFoul, TNVVaultObject, [] { return new TQXFoul; })
COURTLOG_DEFINE_CLASSINFO(TQXTeamReb, TNVVaultObject, [] { return new TQXTeamReb; })
COURTLOG_DEFINE_CLASSINFO(TQXScoring, TNVVaultObject, [] { return new TQXScoring; })

namespace {

// Gives the clone the Id of its source, so that whatever names the object by Id also fits the
// copy. With a source present the clone must not be null, as it is dereferenced; with no source it
// is returned untouched.
TVaultObject* cloneKeepingId(TVaultObject* clone, const TVaultObject* source) {
    if (source) clone->SetId(source->Id());
    return clone;
}

// "mm:ss" of a clock or a played time.
QString minSec(TDateTime value) {
    return NVStrUtils::FormatMinSec(QVariant(value), u':');
}

} // namespace

// --- team records ----------------------------------------------------------------------------------------

int TQXTeamRecord::Quarter_Num() const {
    return IntAttr(QXSchema::TeamRecord::Quarter_Num);
}

void TQXTeamRecord::SetQuarter_Num(int value) {
    SetIntAttr(QXSchema::TeamRecord::Quarter_Num, value);
}

TDateTime TQXTeamRecord::Timer() const {
    return DateTimeAttr(QXSchema::TeamRecord::Timer);
}

void TQXTeamRecord::SetTimer(TDateTime value) {
    SetDateTimeAttr(QXSchema::TeamRecord::Timer, value);
}

QString TQXTeamRecord::TimerStr() const {
    return minSec(Timer());
}

TQXTeam* TQXTeamRecord::Team() const {
    // Null when the owner is missing or is not a team, so callers have to test the result, as
    // GetDescription does.
    return dynamic_cast<TQXTeam*>(Owner());
}

// Fixes a new record to the quarter and the clock reading at which it was made; quarter must not
// be null. The order matters: TimerStr reads the timer back, so the timer is set before the
// description, and the Id is taken from the finished description.
void TQXTeamRecord::Stamp(const TQXQuarter* quarter) {
    SetQuarter_Num(quarter->Number());
    SetTimer(quarter->Timer());
    SetDescription(Format(QStringLiteral("%s - %s"), {quarter->Description(), TimerStr()}));
    SetId(Description());
    // A record is never changed once made, so its update time is the moment it was recorded: what
    // places it among the events recorded at the same reading of the game clock.
    SetUpdateTimeStamp(DateTime::Now());
}

// Brings the stored text up to date when it is read: the quarter with the record's number is
// looked up and the text rebuilt from its present description, so a change of that description
// shows here too. Without a team, a game or a matching quarter the text stored earlier is
// returned.
QString TQXTeamRecord::GetDescription() const {
    const TQXTeam* team = Team();
    const TQXGame* game = team ? team->GetPartita() : nullptr;
    // The game is tested in the loop condition, so a record outside a game skips the search
    // altogether.
    for (int i = 0; game && i < game->QuartersCount(); ++i) {
        const TQXQuarter* quarter = game->Quarters(i);
        if (quarter->Number() != Quarter_Num()) continue;
        const QString current = Format(QStringLiteral("%s - %s"), {quarter->Description(), TimerStr()});
        // Calls the base class getter by name, since the overriding one would start this search
        // again. The text is written only when it differs, which spares the object a change on a
        // plain read.
        if (TQXVaultObject::GetDescription() != current) Derived(this)->SetDescription(current);
        break;
    }
    return TQXVaultObject::GetDescription();
}

TVaultObject* TQXTimeOut::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    return cloneKeepingId(TNVVaultObject::CloneFrom(source, connector), source);
}

TVaultObject* TQXFoul::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    return cloneKeepingId(TNVVaultObject::CloneFrom(source, connector), source);
}

TVaultObject* TQXTeamReb::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    return cloneKeepingId(TNVVaultObject::CloneFrom(source, connector), source);
}

// --- scoring rules ---------------------------------------------------------------------------------------

void TQXScoring::AfterCreate() {
    TNVVaultObject::AfterCreate();
    // The defaults pass through SetWeight and its range check, so one beyond MaxWeight would be
    // dropped without notice.
    for (const MScoring::TScoringWeight& w : MScoring::DefaultScoringWeights())
        SetWeight(w.code, w.weight);
}

int TQXScoring::Weight(const QString& code) const {
    // A code that is no statistic weighs 0 and never reaches the attribute lookup; the event type
    // "STATUS_PARTITA" is one such case.
    return MScoring::IsStatisticCode(code) ? CounterAttr(code) : 0;
}

void TQXScoring::SetWeight(const QString& code, int value) {
    // A value out of range, such as 120, leaves the earlier weight in place without telling the
    // caller. The code itself is not tested here, so it has to be one of StatisticCodes.
    if (!MScoring::IsValidWeight(value)) return;
    SetCounterAttr(code, value);
}

QString TQXScoring::NomeFile() const {
    return StrAttr(QXSchema::Scoring::NomeFile);
}

void TQXScoring::SetNomeFile(const QString& value) {
    SetStrAttr(QXSchema::Scoring::NomeFile, value);
}

// --- TQXTeam: identity -----------------------------------------------------------------------------------

void TQXTeam::AfterCreate() {
    TNVVaultObject::AfterCreate();
    SetJersey_Color(0);
    SetNumber_Color(0);
}

TVaultObject* TQXTeam::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    return cloneKeepingId(TNVVaultObject::CloneFrom(source, connector), source);
}

// Changes the Id and then carries the new one into those events of the game that name this team by
// the old one.
void TQXTeam::SetId(const QString& value) {
    const QString oldId = Id();
    TNVVaultObject::SetId(value);
    const QString newId = Id();
    TQXGame* game = GetPartita();
    // There is nothing to carry over when the team has no game, is being named for the first time,
    // or ends up with the same Id.
    if (!game || oldId.isEmpty() || oldId == newId) return;
    // The events name their team by Id: they follow the new one. When the other side still carries the
    // old Id, only the events of players of this roster can be told apart as ours.
    TQXTeam* other = IsOwnTeam() ? game->Opponents() : game->Team();
    // Both sides may bear the same Id for a while, for example when each still has the same
    // provisional name; the Id alone then does not tell whose event it is.
    const bool shared = other != this && other->Id() == oldId;
    for (int i = 0; i < game->EventsCount(); ++i) {
        TQXEvent* event = game->Events(i);
        if (event->IdTeamPlayer() != oldId) continue;
        // With a shared Id an event follows only if its player is on this roster and not on the
        // other. A player Id such as "7" found on both sides, or on neither, leaves the event with
        // the old Id.
        if (shared && (!FindPlayer(event->IdPlayer()) || other->FindPlayer(event->IdPlayer()))) continue;
        event->SetIdTeamPlayer(newId);
    }
}

void TQXTeam::GetAttributeValues(const QString& attributeName, QStringList& values) const {
    TNVVaultObject::GetAttributeValues(attributeName, values);
    // Values and captions are matched by position, so the order M, F, X has to agree with the one
    // in GetAttributeValueCaptions.
    if (SameText(attributeName, QXSchema::Team::Sex.Name()))
        values << QStringLiteral("M") << QStringLiteral("F") << QStringLiteral("X");
}

void TQXTeam::GetAttributeValueCaptions(const QString& attributeName, QStringList& captions) const {
    TNVVaultObject::GetAttributeValueCaptions(attributeName, captions);
    if (SameText(attributeName, QXSchema::Team::Sex.Name()))
        captions << QXConsts::MsgSessoMaschile() << QXConsts::MsgSessoFemminile()
                 << QXConsts::MsgSessoMista();
}

QString TQXTeam::Lable() const {
    return StrAttr(QXSchema::Team::Lable);
}

void TQXTeam::SetLable(const QString& value) {
    SetStrAttr(QXSchema::Team::Lable, Trim(value));
    // The label also serves as the Id, so changing it renames the team in the events through
    // SetId.
    SetId(value);
}

QString TQXTeam::Coach() const {
    return StrAttr(QXSchema::Team::Coach);
}

void TQXTeam::SetCoach(const QString& value) {
    SetStrAttr(QXSchema::Team::Coach, value);
}

QString TQXTeam::Team_manager() const {
    return StrAttr(QXSchema::Team::Team_manager);
}

void TQXTeam::SetTeam_manager(const QString& value) {
    SetStrAttr(QXSchema::Team::Team_manager, value);
}

int TQXTeam::Jersey_Color() const {
    return IntAttr(QXSchema::Team::Jersey_Color);
}

void TQXTeam::SetJersey_Color(int value) {
    SetIntAttr(QXSchema::Team::Jersey_Color, value);
}

int TQXTeam::Number_Color() const {
    return IntAttr(QXSchema::Team::Number_Color);
}

void TQXTeam::SetNumber_Color(int value) {
    SetIntAttr(QXSchema::Team::Number_Color, value);
}

QString TQXTeam::Logo() const {
    return StrAttr(QXSchema::Team::Logo);
}

void TQXTeam::SetLogo(const QString& value) {
    SetStrAttr(QXSchema::Team::Logo, value);
}

QString TQXTeam::LogoFullPath() const {
    // The two texts are joined as they are, with no separator put between them.
    return MScoring::WorkingPath() + Logo();
}

void TQXTeam::SetLogoFullPath(const QString& value) {
    SetStrAttr(QXSchema::Team::LogoFullPath, value);
}

QString TQXTeam::Background() const {
    return StrAttr(QXSchema::Team::Background);
}

void TQXTeam::SetBackground(const QString& value) {
    SetStrAttr(QXSchema::Team::Background, value);
}

QString TQXTeam::Sex() const {
    return StrAttr(QXSchema::Team::Sex);
}

void TQXTeam::SetSex(const QString& value) {
    QString sex;
    // A text that NormalizeSex refuses leaves the stored value unchanged.
    if (MScoring::NormalizeSex(value, sex)) SetStrAttr(QXSchema::Team::Sex, sex);
}

// Worked out from the Id at each call and also written to its attribute, so the stored copy
// follows a renamed team once this getter has been called.
QString TQXTeam::IdFileName() const {
    QString text = NVStrUtils::ReplaceInvalidFileNameChars(Id(), u'_', false);
    Derived(this)->SetStrAttr(QXSchema::Team::IdFileName, text);
    return text;
}

// --- TQXTeam: totals -------------------------------------------------------------------------------------

int TQXTeam::Counter(const QString& code) const {
    return CounterAttr(code);
}

// This and the getters down to Played_Time return what ComputeTotals last stored; a change to a
// player shows up in them after it has run again.
int TQXTeam::TOT_T1() const {
    return IntAttr(QXSchema::Team::TOT_T1);
}

int TQXTeam::TOT_T2() const {
    return IntAttr(QXSchema::Team::TOT_T2);
}

int TQXTeam::TOT_T3() const {
    return IntAttr(QXSchema::Team::TOT_T3);
}

QString TQXTeam::CAvg_T1() const {
    return StrAttr(QXSchema::Team::CAvg_T1);
}

QString TQXTeam::CAvg_T2() const {
    return StrAttr(QXSchema::Team::CAvg_T2);
}

QString TQXTeam::CAvg_T3() const {
    return StrAttr(QXSchema::Team::CAvg_T3);
}

int TQXTeam::Total_Rebounds() const {
    return IntAttr(QXSchema::Team::Total_Rebounds);
}

int TQXTeam::Score() const {
    return IntAttr(QXSchema::Team::Score);
}

TDateTime TQXTeam::Played_Time() const {
    return DateTimeAttr(QXSchema::Team::Played_Time);
}

QString TQXTeam::TimeStr() const {
    // The players' times summed run past an hour: the text counts whole minutes, not the clock's.
    QString text = MScoring::PlayedTimeText(Played_Time());
    Derived(this)->SetStrAttr(QXSchema::Team::TimeStr, text);
    return text;
}

int TQXTeam::Points() const {
    return IntAttr(QXSchema::Team::Points);
}

void TQXTeam::SetPoints(int value) {
    if (!MScoring::IsValidCount(value)) return;
    TQXGame* game = GetPartita();
    TQXQuarter* quarter = game ? game->GetCurrentQuarter() : nullptr;
    // Without a current quarter nothing is stored, not even the team's own total, so the team and
    // the quarter cannot drift apart here.
    if (!quarter) return;
    SetIntAttr(QXSchema::Team::Points, value);
    // The quarter receives the running total itself, not the difference: a team going from 43 to
    // 45 hands over 45. Fouls and team rebounds are passed as differences instead.
    if (IsOwnTeam())
        quarter->SetTeamPoints(value);
    else
        quarter->SetOpponents_Points(value);
    game->RefreshTabellone();
}

int TQXTeam::Tot_Fouls() const {
    return IntAttr(QXSchema::Team::Tot_Fouls);
}

void TQXTeam::SetTot_Fouls(int value) {
    if (!MScoring::IsValidCount(value)) return;
    TQXGame* game = GetPartita();
    // The difference has to be taken before the new total is stored: going from 4 to 6 moves the
    // quarter by 2, whereas afterwards it would be 0. Without a quarter the total is still set,
    // unlike the points.
    if (TQXQuarter* quarter = game ? game->GetCurrentQuarter() : nullptr)
        quarter->MoveFouls(IsOwnTeam(), value - Tot_Fouls());
    SetIntAttr(QXSchema::Team::Tot_Fouls, value);
}

int TQXTeam::Tot_TeamRebs() const {
    return IntAttr(QXSchema::Team::Tot_TeamRebs);
}

void TQXTeam::SetTot_TeamRebs(int value) {
    if (!MScoring::IsValidCount(value)) return;
    TQXGame* game = GetPartita();
    // Works as for the fouls, with the difference taken first: correcting 5 to 4 moves the quarter
    // by -1.
    if (TQXQuarter* quarter = game ? game->GetCurrentQuarter() : nullptr)
        quarter->MoveTeamRebs(IsOwnTeam(), value - Tot_TeamRebs());
    SetIntAttr(QXSchema::Team::Tot_TeamRebs, value);
}

void TQXTeam::ComputePoints() {
    qint64 points = 0;
    for (int i = 0; i < PlayersCount(); ++i)
        points += Players(i)->Total_Points();
    // Storing through SetPoints also updates the current quarter and the scoreboard, and means
    // that the call changes nothing while no quarter is current.
    SetPoints(MScoring::BoundedCount(points));
}

void TQXTeam::ComputeScores() {
    for (int i = 0; i < PlayersCount(); ++i)
        Players(i)->ComputeScore();
}

// Adds up the roster in one pass, stores the sums, then derives the shooting percentages from
// them. Points are not among these figures; ComputePoints handles them. In the loops counters[c]
// belongs to codes[c], so both lists must keep the same length and order.
void TQXTeam::ComputeTotals() {
    const QStringList& codes = MScoring::StatisticCodes();
    // Summed wide, whatever the size of the roster; the totals stop at what a game counts.
    QList<qint64> counters(codes.size(), 0);
    qint64 rebounds = 0, score = 0, seconds = 0, tot1 = 0, tot2 = 0, tot3 = 0;
    for (int i = 0; i < PlayersCount(); ++i) {
        const TQXPlayer* player = Players(i);
        tot1 += player->TOT_T1();
        tot2 += player->TOT_T2();
        tot3 += player->TOT_T3();
        for (int c = 0; c < codes.size(); ++c)
            counters[c] += player->Counter(codes[c]);
        rebounds += player->Total_Rebounds();
        score += player->Score();
        seconds += player->PlayedSeconds();
    }
    // A side not recorded player by player (the opponents of a one-team game) has no players' fouls to
    // add up: its fouls are those recorded for it, period by period, on the scoreboard.
    if (PlayersCount() == 0)
        if (const TQXGame* game = GetPartita()) {
            // A single quarter can run below zero after a foul is taken back, so the quarters are
            // summed first and the floor applied to the result: 3 and -1 give 2, while a sum of -1
            // is stored as 0.
            qint64 fouls = 0;
            for (int q = 0; q < game->QuartersCount(); ++q) {
                const TQXQuarter* quarter = game->Quarters(q);
                fouls += IsOwnTeam() ? quarter->Team_Fouls() : quarter->Opponents_Fouls();
            }
            // KO_PF has to remain in StatisticCodes, as indexOf would otherwise return -1, which
            // is no valid position.
            counters[codes.indexOf(QStringLiteral("KO_PF"))] = qMax<qint64>(0, fouls);
        }
    // The team has no counter setters: totals are written straight into its attributes.
    for (int c = 0; c < codes.size(); ++c)
        SetCounterAttr(codes[c], MScoring::BoundedCount(counters[c]));
    // Rebounds credited to the team as a whole come on top of the players' own: 30 and 4 give 34.
    SetIntAttr(QXSchema::Team::Total_Rebounds, MScoring::BoundedCount(rebounds + Tot_TeamRebs()));
    // A score is a weighted sum and may rightly exceed MaxCount, so it has the wider limit of its
    // own.
    SetIntAttr(QXSchema::Team::Score, MScoring::BoundedScore(score));
    // SecondsToTime takes an int, hence the clamp first. Five players with 2400 seconds each give
    // 12000 seconds, which TimeStr shows as "200:00".
    SetDateTimeAttr(QXSchema::Team::Played_Time, MScoring::SecondsToTime(MScoring::BoundedInt(seconds)));
    SetIntAttr(QXSchema::Team::TOT_T1, MScoring::BoundedCount(tot1));
    SetIntAttr(QXSchema::Team::TOT_T2, MScoring::BoundedCount(tot2));
    SetIntAttr(QXSchema::Team::TOT_T3, MScoring::BoundedCount(tot3));
    constexpr QXSchema::Key<atString> averages[] = {QXSchema::Team::CAvg_T1, QXSchema::Team::CAvg_T2,
                                                    QXSchema::Team::CAvg_T3};
    // Made and missed shots are read back from the team's attributes, so this loop has to come
    // after the totals have been stored. Kinds count from 1 and the arrays from 0.
    for (int kind = 1; kind <= 3; ++kind) {
        const int made = IntAttr(QXSchema::MadeShots[kind - 1]);
        const int missed = IntAttr(QXSchema::MissedShots[kind - 1]);
        SetStrAttr(averages[kind - 1], MScoring::FormatPercentage(MScoring::ShotPercentage(made, missed)));
    }
}

// Finds the highest number of attempts, made and missed together, by one player at one kind of
// shot: 6 of OK_T2 and 5 of KO_T2 count as 11. Kinds are not added to each other, and an empty
// roster gives 0.
int TQXTeam::MaxShotAttempts() const {
    int result = 0;
    for (int i = 0; i < PlayersCount(); ++i) {
        const TQXPlayer* player = Players(i);
        for (int kind = 1; kind <= 3; ++kind) {
            const int attempts = player->Counter(QStringLiteral("OK_T%1").arg(kind)) +
                                 player->Counter(QStringLiteral("KO_T%1").arg(kind));
            result = qMax(result, attempts);
        }
    }
    return result;
}

// --- TQXTeam: roster -------------------------------------------------------------------------------------

int TQXTeam::PlayersCount() const {
    return PartsAttr(QXSchema::Team::Players)->Count();
}

TQXPlayer* TQXTeam::Players(int index) const {
    return MScoringParts::ItemAt<TQXPlayer>(PartsAttr(QXSchema::Team::Players), index);
}

void TQXTeam::SetPlayers(int index, TQXPlayer* player) {
    PartsAttr(QXSchema::Team::Players)->SetItems(index, player);
}

int TQXTeam::AddPlayer(TQXPlayer* player) {
    return PartsAttr(QXSchema::Team::Players)->Add(player);
}

void TQXTeam::RemovePlayer(TQXPlayer* player) {
    PartsAttr(QXSchema::Team::Players)->Remove(player);
}

// Compares Ids exactly, case included, and returns the first match, or null when there is none.
TQXPlayer* TQXTeam::FindPlayer(const QString& id) const {
    for (int i = 0; i < PlayersCount(); ++i)
        if (Players(i)->Id() == id) return Players(i);
    return nullptr;
}

// Continues from the highest numeric Id, so gaps are not filled: "4" and "10" lead to "11".
QString TQXTeam::NextPlayerId() const {
    QStringList codes;
    for (int i = 0; i < PlayersCount(); ++i)
        codes << Players(i)->Id();
    return MScoring::NextPlayerId(codes);
}

int TQXTeam::ComparePlayersByNumber(TQXPlayer* player1, TQXPlayer* player2) {
    const int n1 = player1->Number();
    const int n2 = player2->Number();
    // Compares instead of subtracting, since the difference of two extreme numbers could overflow
    // and turn the order round.
    return n1 > n2 ? 1 : n1 < n2 ? -1 : 0;
}

void TQXTeam::SortPlayersByNumber() {
    PartsAttr(QXSchema::Team::Players)->Sort([](TVaultObject*, TVaultObject* item1, TVaultObject* item2) {
        // The casts are unchecked and rely on this list holding nothing but players.
        return ComparePlayersByNumber(static_cast<TQXPlayer*>(item1), static_cast<TQXPlayer*>(item2));
    });
}

TQXGame* TQXTeam::GetPartita() const {
    return dynamic_cast<TQXGame*>(Owner());
}

bool TQXTeam::IsOwnTeam() const {
    const TQXGame* game = GetPartita();
    // Compares the objects, not their Ids, which both sides may share. A team without a game is
    // not the own team, so callers that branch on this treat it as the other side.
    return game && game->Team() == this;
}

// Each side has its own setting. Both sides are tested explicitly, so a team that is neither of
// them gets false instead of the opponents' setting.
bool TQXTeam::UsesShootingMap() const {
    const TQXGame* game = GetPartita();
    if (!game) return false;
    if (game->Team() == this) return game->UseShootingMap();
    if (game->Opponents() == this) return game->UseShootingMap_Opponents();
    return false;
}

void TQXTeam::SetStartingFive() {
    // Overwrites the flag of every player with whether he is on court now, so it has to be called
    // while the starting line-up is the one on court. The number of players is not checked.
    for (int i = 0; i < PlayersCount(); ++i)
        Players(i)->SetSF(Players(i)->IsInCampo());
}

// Clears the players, the records and the three totals that have setters. Emptying the record
// lists does not change those totals, so they are set to 0 separately; the figures stored by
// ComputeTotals stay until it runs again.
void TQXTeam::ResetStatistics() {
    for (int i = 0; i < PlayersCount(); ++i)
        Players(i)->Reset();
    ClearTimeOuts();
    ClearFouls();
    ClearTeamRebs();
    SetPoints(0);
    // Without a game (or before its first quarter) the points setter refuses to act; a reset still
    // leaves no points behind.
    if (Points() != 0) SetIntAttr(QXSchema::Team::Points, 0);
    // Goes through the setter, so the current quarter is moved by the whole total: with 7 fouls it
    // receives -7. The team rebounds below behave alike.
    SetTot_Fouls(0);
    SetTot_TeamRebs(0);
}

// --- TQXTeam: records ------------------------------------------------------------------------------------

int TQXTeam::TimeOutCount() const {
    return PartsAttr(QXSchema::Team::TimeOuts)->Count();
}

TQXTimeOut* TQXTeam::GeTQXTimeOuts(int index) const {
    return MScoringParts::ItemAt<TQXTimeOut>(PartsAttr(QXSchema::Team::TimeOuts), index);
}

void TQXTeam::SeTQXTimeOuts(int index, TQXTimeOut* record) {
    PartsAttr(QXSchema::Team::TimeOuts)->SetItems(index, record);
}

int TQXTeam::FoulsCount() const {
    return PartsAttr(QXSchema::Team::Fouls)->Count();
}

TQXFoul* TQXTeam::GeTQXFouls(int index) const {
    return MScoringParts::ItemAt<TQXFoul>(PartsAttr(QXSchema::Team::Fouls), index);
}

void TQXTeam::SeTQXFouls(int index, TQXFoul* record) {
    PartsAttr(QXSchema::Team::Fouls)->SetItems(index, record);
}

int TQXTeam::TeamRebsCount() const {
    return PartsAttr(QXSchema::Team::TeamRebs)->Count();
}

TQXTeamReb* TQXTeam::GeTQXTeamRebs(int index) const {
    return MScoringParts::ItemAt<TQXTeamReb>(PartsAttr(QXSchema::Team::TeamRebs), index);
}

void TQXTeam::SeTQXTeamRebs(int index, TQXTeamReb* record) {
    PartsAttr(QXSchema::Team::TeamRebs)->SetItems(index, record);
}

int TQXTeam::AddTimeOut(TQXTimeOut* record) {
    return PartsAttr(QXSchema::Team::TimeOuts)->Add(record);
}

int TQXTeam::AddFoul(TQXFoul* record) {
    return PartsAttr(QXSchema::Team::Fouls)->Add(record);
}

// Adds an existing record without raising Tot_TeamRebs, whereas NewTeamReb does both.
int TQXTeam::AddTeamReb(TQXTeamReb* record) {
    return PartsAttr(QXSchema::Team::TeamRebs)->Add(record);
}

void TQXTeam::ClearTimeOuts() {
    PartsAttr(QXSchema::Team::TimeOuts)->Clear();
}

void TQXTeam::ClearFouls() {
    PartsAttr(QXSchema::Team::Fouls)->Clear();
}

void TQXTeam::ClearTeamRebs() {
    PartsAttr(QXSchema::Team::TeamRebs)->Clear();
}

void TQXTeam::RemoveTimeOut(TQXTimeOut* record) {
    PartsAttr(QXSchema::Team::TimeOuts)->Remove(record);
}

// Takes out the record alone. Tot_Fouls is not lowered here, nor does NewFoul raise it, so that
// total has to be kept by the caller.
void TQXTeam::RemoveFoul(TQXFoul* record) {
    PartsAttr(QXSchema::Team::Fouls)->Remove(record);
}

void TQXTeam::RemoveTeamReb(TQXTeamReb* record) {
    // Remove returns -1 for a record that is not in the list, so removing one twice lowers the
    // count once. At a count of 0 the setter refuses the resulting -1.
    if (PartsAttr(QXSchema::Team::TeamRebs)->Remove(record) != -1) SetTot_TeamRebs(Tot_TeamRebs() - 1);
}

// Common path of the three New methods: creates a record, adds it to the given list and stamps it
// with the current quarter. Returns null, with nothing created, when there is no game or no
// current quarter.
template <class R> R* TQXTeam::NewRecord(QXSchema::Key<atParts> parts) {
    TQXGame* game = GetPartita();
    const TQXQuarter* quarter = game ? game->GetCurrentQuarter() : nullptr;
    // A record is stamped with its quarter: without one there is nothing to record.
    if (!quarter) return nullptr;
    // The smart pointer keeps the record until the list has taken it, so it is not lost if Add
    // throws; release then gives up that hold.
    TVaultPtr<R> record(TVaultObject::Create<R>(Connector()));
    PartsAttr(parts)->Add(record.get());
    R* result = record.release();
    result->Stamp(quarter);
    // Comes after the stamping, so the scoreboard is refreshed with a record that already has its
    // quarter and time.
    RefreshTabellone();
    return result;
}

TQXTimeOut* TQXTeam::NewTimeOut() {
    return NewRecord<TQXTimeOut>(QXSchema::Team::TimeOuts);
}

TQXFoul* TQXTeam::NewFoul() {
    return NewRecord<TQXFoul>(QXSchema::Team::Fouls);
}

TQXTeamReb* TQXTeam::NewTeamReb() {
    // a record the count could not follow would be one more than the game counts
    if (Tot_TeamRebs() >= MScoring::MaxCount) return nullptr;
    TQXTeamReb* record = NewRecord<TQXTeamReb>(QXSchema::Team::TeamRebs);
    if (!record) return nullptr;
    // Reached only once a record exists, which keeps the count in step with the list. The setter
    // also moves the current quarter's team rebounds by 1.
    SetTot_TeamRebs(Tot_TeamRebs() + 1);
    return record;
}

void TQXTeam::RefreshTabellone() const {
    if (TQXGame* game = GetPartita()) game->RefreshTabellone();
}
