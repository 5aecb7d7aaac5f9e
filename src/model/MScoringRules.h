#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

#include <vector>

// The game status: not played yet, in progress, break between quarters, ended, suspended.
enum TStatusPartita { spDaSvolgere, spInCorso, spIntervallo, spTerminata, spSospesa };
// The player status: on the bench, on court, out by fouls, sent off, injured.
enum TStatusPlayer { sgInBench, sgInCampo, sgFuoriFouls, sgEspulso, sgInfortunato };
// The pages of the game set-up; a validation error names the page that shows it.
enum TContext { cxGame, cxOwnTeam, cxOwnPlayers, cxOpponent, cxOppPlayers, cxScoring };

// The rules of the game model that need no live object: captions of the model's values, the
// tables every new game is filled from, and the texts and identifiers the classes derive from
// their attributes. The persistent classes call these, so a rule is written once.
namespace MScoring {

// Captions in the current language.
QString StatusPartitaToStr(TStatusPartita value);
QString StatusPlayerToStr(TStatusPlayer value);
QString ContextToStr(TContext value);

// The identifiers of the values ("spInCorso", "sgInBench"): events store statuses by these names.
QString StatusPartitaName(TStatusPartita value);
QString StatusPlayerName(TStatusPlayer value);
// The value of such an identifier (compared without case); false when the text names none.
bool StatusPartitaFromName(const QString& name, TStatusPartita& value);
bool StatusPlayerFromName(const QString& name, TStatusPlayer& value);

// Categories of the event types.
enum TEventCategory { ecStatus = 0, ecPositive = 1, ecNegative = 2 };

// One event type of a new game: its identifier, category and the message of its description.
struct TEventTypeDef {
    QString id;
    int category;
    QString (*description)();
};
// The nineteen event types of a new game, in the order they are created.
const std::vector<TEventTypeDef>& EventTypeDefs();

// The event types that are no statistic.
inline const QString EventStatusGiocatore = QStringLiteral("STATUS_GIOCATORE");
inline const QString EventStatusPartita = QStringLiteral("STATUS_PARTITA");
inline const QString EventTimerPartita = QStringLiteral("TIMER_PARTITA");

// The only shot type of a new game and its description.
inline const QString ShootTypeGenerico = QStringLiteral("GENERICO");
QString ShootTypeGenericoDescription();

// The sixteen statistic codes: the counters of players and teams, the weights of the scoring
// rules and the identifiers of the statistic event types.
const QStringList& StatisticCodes();
constexpr int StatisticCount = 16;
bool IsStatisticCode(const QString& code);

// The default weight of every statistic of a new set of scoring rules, in the order they are set.
struct TScoringWeight {
    QString code;
    int weight;
};
const std::vector<TScoringWeight>& DefaultScoringWeights();

// Description and identifier of a game: the three parts joined by "-" (both hyphens always present);
// the identifier has every blank of the parts replaced by "_".
QString GameDescription(const QString& season, const QString& competition, const QString& turn);
QString GameId(const QString& season, const QString& competition, const QString& turn);

// A quarter's number within its kind: regular quarters count from 1, periods of extra time count
// after the regular quarters.
int QuarterOrdinal(int number, bool extratime, int regularCount);
// "1° Quarter", "1° Extra-time" in the current language.
QString QuarterDescription(int number, bool extratime, int regularCount);
// "Q1", "OT1" in the current language: a quarter's name where its description has no room. Shortest,
// where not even that has: a regular quarter's number alone ("1"), an extra time's mark and number ("E1").
QString QuarterShortName(int number, bool extratime, int regularCount, bool shortest = false);
// "1T" ... for regular quarters, "1S" ... for extra time.
QString QuarterId(int number, bool extratime, int regularCount);

// Quarter clocks are whole seconds; a quarter lasts from 0 to 59 whole minutes because its clock is a
// time of day of zero hours.
constexpr int MaxQuarterMinutes = 59;
bool IsValidQuarterDuration(int minutes);
// Raises EConvertError with a message naming the duration when it is not a valid quarter duration.
void CheckQuarterDuration(int minutes);
// The message of that refusal.
QString InvalidQuarterDurationMessage(int minutes);

// The most a game counts of any one thing: a player's statistic, a side's points, its team fouls or its
// team rebounds. No game comes near it, so a document holding more was not written by one and is
// refused; a setter ignores a value beyond it, and a figure summed from counts stops there, so that
// whatever the program writes it reads again and no sum of counts can overflow.
constexpr int MaxCount = 9999;
bool IsValidCount(qint64 value);
// A figure summed from counts, held to what a game can count (either sign: the team fouls of a quarter
// run below zero when a foul of an earlier quarter is taken back).
int BoundedCount(qint64 value);
// A figure computed in a wide type from others that may take any integer (a played time summed over a
// roster of any size, a difference of two stored figures), held to what an integer holds.
int BoundedInt(qint64 value);

// A weight of the scoring rules lies within -MaxWeight to MaxWeight. No evaluation weighs an event by more
// than a few points, and within it the largest evaluation a player can reach (MaxScore, either sign:
// every counter at the most a game counts, under the largest weight) is a figure of eight digits that the
// panels, the grids and the reports show whole. The set-up refuses a weight beyond it, a document holding
// one is refused, and the setter ignores one.
constexpr int MaxWeight = 99;
constexpr int MaxScore = StatisticCount * MaxCount * MaxWeight;
bool IsValidWeight(qint64 value);
// A score summed wide, held to MaxScore either way: a side counts no more than a player of anything, so
// its score, summed over a roster of any size, stops where a player's does.
int BoundedScore(qint64 value);

// Seconds and date-time values of clocks, converted exactly (no accumulated fractions).
TDateTime SecondsToTime(int seconds);
// Clocks and played times are held as whole milliseconds of a time of day.
qint64 TimeToMSecs(TDateTime value);
TDateTime MSecsToTime(qint64 msecs);
// Hours, minutes and seconds of the time of day of value (milliseconds are dropped).
int TimeToSeconds(TDateTime value);
// A played time as its whole minutes and seconds, "mm:ss" with as many minute digits as it takes
// ("63:05"): a time past an hour counts on in minutes, never wraps round as a clock does.
QString PlayedTimeText(TDateTime value);
// The time of such a text: minutes below a day's, ":" and two-digit seconds below 60 (blanks around
// the digits are ignored). Raises EConvertError "'%s' is not a valid time" for anything else.
TDateTime PlayedTimeFromText(const QString& text);
// The identifier that follows value in a sequence; after the largest integer the sequence goes on at 1.
int NextSequenceValue(int value);

// A player's description: name, blank, surname and, with a nickname, " (nickname)", trimmed.
QString PlayerDescription(const QString& name, const QString& surname, const QString& nickname);
// The upper-cased sex of a player or a team: "M", "F", "X" (mixed, or not told) or empty; false when the
// text is none of them.
bool NormalizeSex(const QString& text, QString& result);
// The file name of a player's placeholder picture: the sex ("X" when empty) and "-NoImage.svg".
QString NoImageFileName(const QString& sex);
// One more than the largest numeric code (codes that are no integer count as 0); at least "1".
QString NextPlayerId(const QStringList& codes);

} // namespace MScoring
