/*
 * Keeps a player's data as stored attributes, with setters that refresh whatever depends on them.
 * A statistic enters through SetCounter, which carries the change on to the current quarter's
 * fouls, the team's points and the player's weighted score. Team and game are found by walking up
 * the owners, so a player outside a team has neither, and the steps that need them are skipped.
 * Several const getters also store the value they compute, which keeps the derived attributes in
 * step with what was last read. Status changes stop the game clock and switch the player between
 * the court view and the bench view.
 */
#include "model/MScoring.h"

#include "core/NVStrUtils.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultContainer.h"
#include "platform/SysUtils.h"

#include <QScopeGuard>

#include <cmath>

COURTLOG_DEFINE_CLASSINFO(TQXPlayer, TNVVaultObject, [] { return new TQXPlayer; })

namespace {

enum class CounterKind { Shot, Foul, FoulReceived, Other };

// Shots are told by the end of the code, so made and missed ones of a kind fall together: any code
// ending in _T2 is a Shot. Codes that match nothing become Other, which still changes the score
// but moves no fouls or team points.
CounterKind kindOf(const QString& code) {
    if (code.endsWith(u"_T1") || code.endsWith(u"_T2") || code.endsWith(u"_T3")) return CounterKind::Shot;
    if (code == QXSchema::Player::KO_PF.name || code == QXSchema::Player::KO_TF.name)
        return CounterKind::Foul;
    if (code == QXSchema::Player::OK_FA.name) return CounterKind::FoulReceived;
    return CounterKind::Other;
}

// The stored attempts and percentage of each kind of shot (1 to 3).
constexpr QXSchema::Key<atInteger> kAttempts[] = {QXSchema::Player::TOT_T1, QXSchema::Player::TOT_T2,
                                                  QXSchema::Player::TOT_T3};
constexpr QXSchema::Key<atString> kPercentages[] = {QXSchema::Player::PER_T1, QXSchema::Player::PER_T2,
                                                    QXSchema::Player::PER_T3};

} // namespace

void TQXPlayer::AfterCreate() {
    TNVVaultObject::AfterCreate();
    SetStatusEnum(sgInBench);
    for (const auto& attempts : kAttempts)
        SetIntAttr(attempts, 0);
    // Called for its side effect: it stores the picture to show, so a new player already has one.
    PictureNoImage();
}

TVaultObject* TQXPlayer::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    TVaultObject* clone = TNVVaultObject::CloneFrom(source, connector);
    // The id is set on the copy as a separate step after the base has cloned; with a null source
    // the copy keeps the id the base gave it.
    if (source) clone->SetId(source->Id());
    return clone;
}

// Renames the player and then rewrites the game's events that carry the old id. Both ids are read
// back through Id(), before and after the base call, so the events get the id as stored, not the
// raw argument.
void TQXPlayer::SetId(const QString& value) {
    const QString oldId = Id();
    TNVVaultObject::SetId(value);
    const QString newId = Id();
    const TQXTeam* team = Team();
    TQXGame* game = GetPartita();
    // A first id, given while the old one is empty, must not claim events that name no player. A
    // game is found only through a team, so past this test team is not null.
    if (!game || oldId.isEmpty() || oldId == newId) return;
    // Past events name the player by code within the team: they follow the new code.
    for (int i = 0; i < game->EventsCount(); ++i) {
        TQXEvent* event = game->Events(i);
        if (event->IdPlayer() == oldId && event->IdTeamPlayer() == team->Id()) event->SetIdPlayer(newId);
    }
}

// --- identity --------------------------------------------------------------------------------------------

int TQXPlayer::Number() const {
    return IntAttr(QXSchema::Player::Number);
}

void TQXPlayer::SetNumber(int value) {
    SetIntAttr(QXSchema::Player::Number, value);
    UpdateDescription();
}

QString TQXPlayer::PlayerName() const {
    return StrAttr(QXSchema::Player::PlayerName);
}

void TQXPlayer::SetPlayerName(const QString& value) {
    SetStrAttr(QXSchema::Player::PlayerName, Trim(value));
    UpdateDescription();
}

QString TQXPlayer::PlayerSurname() const {
    return StrAttr(QXSchema::Player::PlayerSurname);
}

void TQXPlayer::SetPlayerSurname(const QString& value) {
    SetStrAttr(QXSchema::Player::PlayerSurname, value);
    UpdateDescription();
}

QString TQXPlayer::PlayerNickname() const {
    return StrAttr(QXSchema::Player::PlayerNickname);
}

void TQXPlayer::SetPlayerNickname(const QString& value) {
    SetStrAttr(QXSchema::Player::PlayerNickname, value);
    UpdateDescription();
}

// Rebuilds the description from name, surname and nickname, so the setter of each must call it
// after storing its value.
void TQXPlayer::UpdateDescription() {
    SetDescription(MScoring::PlayerDescription(PlayerName(), PlayerSurname(), PlayerNickname()));
}

QString TQXPlayer::Position() const {
    return StrAttr(QXSchema::Player::Position);
}

void TQXPlayer::SetPosition(const QString& value) {
    SetStrAttr(QXSchema::Player::Position, value);
}

int TQXPlayer::Height() const {
    return IntAttr(QXSchema::Player::Height);
}

void TQXPlayer::SetHeight(int value) {
    SetIntAttr(QXSchema::Player::Height, value);
}

double TQXPlayer::Weight() const {
    return FloatAttr(QXSchema::Player::Weight);
}

void TQXPlayer::SetWeight(double value) {
    SetFloatAttr(QXSchema::Player::Weight, value);
}

TDateTime TQXPlayer::BirthDate() const {
    return DateTimeAttr(QXSchema::Player::BirthDate);
}

void TQXPlayer::SetBirthDate(TDateTime value) {
    SetDateTimeAttr(QXSchema::Player::BirthDate, value);
}

QString TQXPlayer::Sex() const {
    return StrAttr(QXSchema::Player::Sex);
}

void TQXPlayer::SetSex(const QString& value) {
    QString sex;
    // A value that NormalizeSex turns down leaves the stored one as it was.
    if (MScoring::NormalizeSex(value, sex)) SetStrAttr(QXSchema::Player::Sex, sex);
}

QString TQXPlayer::Picture() const {
    return StrAttr(QXSchema::Player::Picture);
}

void TQXPlayer::SetPicture(const QString& value) {
    SetStrAttr(QXSchema::Player::Picture, value);
    // Must follow the store above, because it reads Picture() to renew the derived attribute.
    PictureNoImage();
}

// Answers the picture, or the no-image file when there is none, and stores the answer as an
// attribute. The write goes through Derived(this) because the method is const; the other computed
// getters do the same.
QString TQXPlayer::PictureNoImage() const {
    const QString picture = Picture();
    QString text = picture.isEmpty() ? GetNoImageFileName() : picture;
    Derived(this)->SetStrAttr(QXSchema::Player::PictureNoImage, text);
    return text;
}

bool TQXPlayer::SF() const {
    return BoolAttr(QXSchema::Player::SF);
}

void TQXPlayer::SetSF(bool value) {
    SetBoolAttr(QXSchema::Player::SF, value);
}

// --- statistics ------------------------------------------------------------------------------------------

int TQXPlayer::Counter(const QString& code) const {
    return CounterAttr(code);
}

// Sets a counter to an absolute value, not by a step, and updates all that hangs on it. An invalid
// count is dropped before anything changes. Fouls go through the clock stop whether the count
// rises or falls.
void TQXPlayer::SetCounter(const QString& code, int value) {
    if (!MScoring::IsValidCount(value)) return;
    const CounterKind kind = kindOf(code);
    // A foul stops the clock (when the game asks for it) before the foul itself is counted.
    if (kind == CounterKind::Foul || kind == CounterKind::FoulReceived)
        if (TQXGame* game = GetPartita()) game->AutoStopTimer();
    // Taken before the counter is stored, since afterwards it would be 0. Fouls going from 2 to 3
    // give 1, and a correction back to 2 gives -1, which takes the foul out of the quarter again.
    const int difference = value - Counter(code);
    if (kind == CounterKind::Foul) {
        const TQXTeam* team = Team();
        MoveQuarterFouls(team && team->IsOwnTeam(), difference);
    }
    SetCounterAttr(code, value);
    switch (kind) {
    case CounterKind::Shot:
        // The team adds up its points only now that the new count is stored.
        UpdateTeamPoints();
        break;
    case CounterKind::FoulReceived:
        // With DoubleTeam off, a foul received is booked as a foul of the opponents' side in the
        // quarter. With it on nothing moves here, as a foul counted for an opposing player already
        // moves that side above.
        if (const TQXGame* game = GetPartita(); game && !game->DoubleTeam())
            MoveQuarterFouls(false, difference);
        break;
    case CounterKind::Foul:
    case CounterKind::Other:
        break;
    }
    ComputeScore();
    if (kind == CounterKind::Foul) CheckFoulsExpulsion();
}

void TQXPlayer::MoveQuarterFouls(bool ownSide, int difference) const {
    const TQXGame* game = GetPartita();
    TQXQuarter* quarter = game ? game->GetCurrentQuarter() : nullptr;
    // With no game or no current quarter the change is not booked in any quarter, though the
    // player's own counter still takes it.
    if (!quarter || difference == 0) return;
    quarter->MoveFouls(ownSide, difference);
}

void TQXPlayer::UpdateTeamPoints() {
    if (TQXTeam* team = Team()) team->ComputePoints();
}

int TQXPlayer::Score() const {
    return IntAttr(QXSchema::Player::Score);
}

void TQXPlayer::SetScore(int value) {
    SetIntAttr(QXSchema::Player::Score, value);
}

// Sums count times weight over the statistic codes. Counts of 5 and 3 with weights 2 and -1 give
// 10 - 3 = 7.
void TQXPlayer::ComputeScore() {
    const TQXGame* game = GetPartita();
    const auto* rulesPart =
        game ? static_cast<TVaultPart*>(game->AttributeByName(QXSchema::Game::Scoring_Rules.Name()))
             : nullptr;
    // Without a game or its rules the score becomes 0 instead of keeping an old value.
    if (!rulesPart || !rulesPart->HasValue()) {
        SetScore(0);
        return;
    }
    const TQXScoring* rules = game->Scoring_Rules();
    // Within what a game counts and what the rules weigh, a score is at most MScoring::MaxScore either
    // way; it is summed wide all the same, so that no weight put in past the setter can overflow it.
    qint64 score = 0;
    for (const QString& code : MScoring::StatisticCodes())
        score += qint64(Counter(code)) * rules->Weight(code);
    SetScore(MScoring::BoundedScore(score));
}

// Weighs made shots by their worth: 4 of one point, 5 of two and 2 of three give 4 + 10 + 6 = 20.
// These weights are fixed and have nothing to do with the scoring rules used by ComputeScore.
int TQXPlayer::Total_Points() const {
    const int points = IntAttr(QXSchema::Player::OK_T1) + 2 * IntAttr(QXSchema::Player::OK_T2) +
                       3 * IntAttr(QXSchema::Player::OK_T3);
    Derived(this)->SetIntAttr(QXSchema::Player::Total_Points, points);
    return points;
}

int TQXPlayer::Total_Rebounds() const {
    const int rebounds = IntAttr(QXSchema::Player::OK_DEF) + IntAttr(QXSchema::Player::OK_OFF);
    Derived(this)->SetIntAttr(QXSchema::Player::Total_Rebounds, rebounds);
    return rebounds;
}

// Made plus missed shots of one kind. The kind must be 1, 2 or 3, because kind - 1 indexes the
// tables; the percentage methods share this rule.
int TQXPlayer::Attempts(int kind) const {
    const int attempts = IntAttr(QXSchema::MadeShots[kind - 1]) + IntAttr(QXSchema::MissedShots[kind - 1]);
    Derived(this)->SetIntAttr(kAttempts[kind - 1], attempts);
    return attempts;
}

double TQXPlayer::Percentage(int kind) const {
    return MScoring::ShotPercentage(IntAttr(QXSchema::MadeShots[kind - 1]),
                                    IntAttr(QXSchema::MissedShots[kind - 1]));
}

QString TQXPlayer::PercentageText(int kind) const {
    QString text = MScoring::FormatPercentage(Percentage(kind));
    Derived(this)->SetStrAttr(kPercentages[kind - 1], text);
    return text;
}

TDateTime TQXPlayer::Played_Time() const {
    return DateTimeAttr(QXSchema::Player::Played_Time);
}

void TQXPlayer::SetPlayed_Time(TDateTime value) {
    // Played time is counted in whole milliseconds so that adding second after second stays exact.
    const qint64 msecs = qMax<qint64>(0, MScoring::TimeToMSecs(value));
    SetDateTimeAttr(QXSchema::Player::Played_Time, MScoring::MSecsToTime(msecs));
}

// The text is made afresh from Played_Time at each call and stored over the attribute, so a text
// put in by SetTimeStr lasts there only until the next read.
QString TQXPlayer::TimeStr() const {
    QString text = NVStrUtils::FormatMinSec(QVariant(Played_Time()), u':');
    Derived(this)->SetStrAttr(QXSchema::Player::TimeStr, text);
    return text;
}

void TQXPlayer::SetTimeStr(const QString& value) {
    SetStrAttr(QXSchema::Player::TimeStr, value);
}

// --- status and views ------------------------------------------------------------------------------------

int TQXPlayer::Status() const {
    return IntAttr(QXSchema::Player::Status);
}

void TQXPlayer::SetStatus(int value) {
    // Setting the same status again must not stop a running clock.
    if (value == Status()) return;
    SetIntAttr(QXSchema::Player::Status, value);
    TQXGame* game = GetPartita();
    if (game) game->SetTimer_active(false);
    UpdateFramesVisibility();
    // whether the clock may start depends on the line-ups, so the scoreboard's commands follow
    if (game) game->RefreshTabellone();
}

bool TQXPlayer::CanRecordEvents() const {
    const TQXGame* game = GetPartita();
    if (!game) return false;
    const TStatusPartita status = game->StatusEnum();
    return (status == spInCorso || status == spIntervallo) && IsAvailable();
}

TQXShootingMap* TQXPlayer::ShootingMap() const {
    return static_cast<TQXShootingMap*>(PartAttr(QXSchema::Player::ShootingMap)->Value());
}

TQXTeam* TQXPlayer::Team() const {
    // Gives null when the owner is missing or is not a team, which is what the null checks in the
    // other methods rely on.
    return dynamic_cast<TQXTeam*>(Owner());
}

TQXGame* TQXPlayer::GetPartita() const {
    const TQXTeam* team = Team();
    return team ? team->GetPartita() : nullptr;
}

void TQXPlayer::Reset() {
    SetDisableUpdate(true);
    // Whatever a setter or a view raises, the views are not left switched off.
    const auto enableUpdate = qScopeGuard([this] { SetDisableUpdate(false); });
    // Zeroing goes through SetCounter, so team points and quarter fouls are adjusted too, not just
    // the player's own numbers.
    for (const auto& counter : QXSchema::Counters)
        SetCounter(counter.Name(), 0);
    SetScore(0);
    SetStatusEnum(sgInBench);
    SetPlayed_Time(0);
    ShootingMap()->Reset();
}

void TQXPlayer::RefreshFrameInCampo(TRefreshModes modes) {
    if (DisableUpdate()) return;
    if (IQXPlayerView* view = FrameInCampo()) view->AssignPlayer(this, modes);
}

void TQXPlayer::RefreshFrameInBench() {
    if (DisableUpdate()) return;
    if (IQXBenchView* view = FrameInBench()) view->Assign(this);
}

void TQXPlayer::RefreshFrames(TRefreshModes modes) {
    RefreshFrameInCampo(modes);
    RefreshFrameInBench();
}

void TQXPlayer::UpdateFramesVisibility() {
    IQXPlayerView* onCourt = FrameInCampo();
    IQXBenchView* bench = FrameInBench();
    // The two views are switched as a pair: if either is missing, neither is touched, so the
    // player is not shown in both places or in none.
    if (!onCourt || !bench) return;
    onCourt->SetVisible(IsInCampo());
    bench->SetVisible(!IsInCampo());
    RefreshFrames(rmUpdatePhoto | rmUpdateMap);
}
