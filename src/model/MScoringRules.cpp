/*
 * Gives the game model its rules as free functions: names and captions of status values, the
 * tables a new game is filled from, texts and ids of games, quarters and players, limits, and
 * clock arithmetic. Nothing is kept between calls except constant tables built on first use, so
 * the functions can be called in any order. Input that may be refused is tested by the IsValid,
 * FromName and Normalize functions, while sums made in qint64 are narrowed by the Bounded ones,
 * which clamp instead of refusing. Quarter texts and ids share QuarterOrdinal for their numbers.
 */
#include "model/MScoringRules.h"

#include "model/QXConsts.h"
#include "model/QXSchema.h"
#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace MScoring {

namespace {

// A name's position is the numeric value of its enumerator (spIntervallo is 2, so names[2]), and
// the lookups cast both ways. Reorder or extend this list and TStatusPartita together.
const std::array<QString, 5>& statusPartitaNames() {
    static const std::array<QString, 5> names = {QStringLiteral("spDaSvolgere"), QStringLiteral("spInCorso"),
                                                 QStringLiteral("spIntervallo"),
                                                 QStringLiteral("spTerminata"), QStringLiteral("spSospesa")};
    return names;
}

// Kept in the order of TStatusPlayer for the same reason: the index is cast to the enumerator and
// back.
const std::array<QString, 5>& statusPlayerNames() {
    static const std::array<QString, 5> names = {QStringLiteral("sgInBench"), QStringLiteral("sgInCampo"),
                                                 QStringLiteral("sgFuoriFouls"), QStringLiteral("sgEspulso"),
                                                 QStringLiteral("sgInfortunato")};
    return names;
}

template <size_t N> int indexOfName(const std::array<QString, N>& names, const QString& name) {
    for (size_t i = 0; i < N; ++i)
        if (SameText(names[i], name)) return int(i);
    return -1;
}

} // namespace

QString StatusPartitaToStr(TStatusPartita value) {
    switch (value) {
    case spDaSvolgere:
        return QXConsts::MsgStrDaSvolgere();
    case spInCorso:
        return QXConsts::MsgStrInCorso();
    case spIntervallo:
        return QXConsts::MsgStrIntervallo();
    case spTerminata:
        return QXConsts::MsgStrTerminata();
    case spSospesa:
        return QXConsts::MsgStrSospesa();
    }
    // Reached when value holds a number outside the enumerators. The switch has no default label,
    // so a compiler can still warn about an enumerator that was added without a caption.
    return QString();
}

QString StatusPlayerToStr(TStatusPlayer value) {
    switch (value) {
    case sgInBench:
        return QXConsts::MsgStrPanchina();
    case sgInCampo:
        return QXConsts::MsgStrCampo();
    case sgFuoriFouls:
        return QXConsts::MsgStrFuori();
    case sgEspulso:
        return QXConsts::MsgStrEspulso();
    case sgInfortunato:
        return QXConsts::MsgStrInfortunato();
    }
    return QString();
}

QString ContextToStr(TContext value) {
    switch (value) {
    case cxGame:
        return QXConsts::MsgStrPartita();
    case cxOwnTeam:
        return QXConsts::MsgPropriaSquadra();
    case cxOwnPlayers:
        return QXConsts::MsgStrGiocatori();
    case cxOpponent:
        return QXConsts::MsgStrAvversario();
    case cxOppPlayers:
        return QXConsts::MsgStrGiocatoriavv();
    case cxScoring:
        return QXConsts::MsgStrScoring();
    }
    return QString();
}

QString StatusPartitaName(TStatusPartita value) {
    const int i = int(value);
    // An integer cast to the enum may lie outside the table; a value of 5, for instance, gives an
    // empty name instead of reading past the end.
    return i >= 0 && i < int(statusPartitaNames().size()) ? statusPartitaNames()[size_t(i)] : QString();
}

QString StatusPlayerName(TStatusPlayer value) {
    const int i = int(value);
    return i >= 0 && i < int(statusPlayerNames().size()) ? statusPlayerNames()[size_t(i)] : QString();
}

bool StatusPartitaFromName(const QString& name, TStatusPartita& value) {
    const int i = indexOfName(statusPartitaNames(), name);
    // On an unknown name the output parameter is left as the caller set it.
    if (i < 0) return false;
    value = TStatusPartita(i);
    return true;
}

bool StatusPlayerFromName(const QString& name, TStatusPlayer& value) {
    const int i = indexOfName(statusPlayerNames(), name);
    if (i < 0) return false;
    value = TStatusPlayer(i);
    return true;
}

const std::vector<TEventTypeDef>& EventTypeDefs() {
    using namespace QXConsts;
    // Each entry holds the address of its message function, not the text, so the description is
    // looked up when it is needed; a text stored here would stay in the language of the first
    // call.
    static const std::vector<TEventTypeDef> defs = {
        {QStringLiteral("OK_T1"), ecPositive, &MsgOkT1Desc},
        {QStringLiteral("KO_T1"), ecNegative, &MsgKoT1Desc},
        {QStringLiteral("OK_T2"), ecPositive, &MsgOkT2Desc},
        {QStringLiteral("KO_T2"), ecNegative, &MsgKoT2Desc},
        {QStringLiteral("OK_T3"), ecPositive, &MsgOkT3Desc},
        {QStringLiteral("KO_T3"), ecNegative, &MsgKoT3Desc},
        {QStringLiteral("OK_OFF"), ecPositive, &MsgOkOffDesc},
        {QStringLiteral("OK_DEF"), ecPositive, &MsgOkDefDesc},
        {QStringLiteral("OK_ST"), ecPositive, &MsgOkStDesc},
        {QStringLiteral("OK_BS"), ecPositive, &MsgOkBsDesc},
        {QStringLiteral("KO_PF"), ecNegative, &MsgKoPfDesc},
        {QStringLiteral("KO_TF"), ecNegative, &MsgKoTfDesc},
        {QStringLiteral("KO_TO"), ecNegative, &MsgKoToDesc},
        {QStringLiteral("KO_BA"), ecNegative, &MsgKoBaDesc},
        {QStringLiteral("OK_FA"), ecPositive, &MsgOkFaDesc},
        {QStringLiteral("OK_AST"), ecPositive, &MsgOkAstDesc},
        {EventStatusGiocatore, ecStatus, &MsgStatusGiocatoreDesc},
        {EventStatusPartita, ecStatus, &MsgStatusPartitaDesc},
        {EventTimerPartita, ecStatus, &MsgTimerPartitaDesc},
    };
    return defs;
}

QString ShootTypeGenericoDescription() {
    return QXConsts::MsgTiro();
}

const QStringList& StatisticCodes() {
    using namespace QXSchema::Player;
    static const QStringList codes = [] {
        QStringList result;
        for (const auto& key : {OK_T1, OK_T2, OK_T3, KO_T1, KO_T2, KO_T3, OK_OFF, OK_DEF, OK_ST, OK_BS,
                                OK_AST, OK_FA, KO_PF, KO_TF, KO_TO, KO_BA})
            result.append(key.name.toString());
        // StatisticCount enters MaxScore, so a code added to the list has to raise the constant
        // too. Q_ASSERT tests this in debug builds only.
        Q_ASSERT(result.size() == StatisticCount);
        return result;
    }();
    return codes;
}

bool IsStatisticCode(const QString& code) {
    // The comparison respects case, unlike that of the status names: "ok_t1" is not a code.
    return StatisticCodes().contains(code);
}

const std::vector<TScoringWeight>& DefaultScoringWeights() {
    static const std::vector<TScoringWeight> weights = {
        {QStringLiteral("OK_T1"), 1},  {QStringLiteral("OK_T2"), 2},  {QStringLiteral("OK_T3"), 3},
        {QStringLiteral("OK_ST"), 1},  {QStringLiteral("OK_DEF"), 1}, {QStringLiteral("OK_OFF"), 1},
        {QStringLiteral("OK_BS"), 1},  {QStringLiteral("OK_FA"), 1},  {QStringLiteral("OK_AST"), 1},
        {QStringLiteral("KO_TO"), -1}, {QStringLiteral("KO_T1"), -1}, {QStringLiteral("KO_T2"), -1},
        {QStringLiteral("KO_T3"), -1}, {QStringLiteral("KO_BA"), -1}, {QStringLiteral("KO_PF"), -1},
        {QStringLiteral("KO_TF"), -1}};
    return weights;
}

QString GameDescription(const QString& season, const QString& competition, const QString& turn) {
    return season + u'-' + competition + u'-' + turn;
}

QString GameId(const QString& season, const QString& competition, const QString& turn) {
    // The text is taken by value, so the replacement works on a copy. "Serie A" becomes "Serie_A"
    // before the parts are joined, and the joining hyphens stay as they are.
    auto part = [](QString text) { return text.replace(u' ', u'_'); };
    return GameDescription(part(season), part(competition), part(turn));
}

int QuarterOrdinal(int number, bool extratime, int regularCount) {
    // Extra periods continue the numbering of the regular ones: with four regular quarters, number
    // 5 is the first extra time. The subtraction is done in 64 bits because two extreme integers
    // could overflow an int.
    return extratime ? BoundedInt(qint64(number) - regularCount) : number;
}

QString QuarterDescription(int number, bool extratime, int regularCount) {
    // the number as an ordinal in the language's own way: "1° Tempo", "1. Viertel"; the first has a
    // text of its own, as French writes "1re" but "2e"
    const int ordinal = QuarterOrdinal(number, extratime, regularCount);
    return Format(ordinal == 1 ? QXConsts::MsgQuarterNumberFirst() : QXConsts::MsgQuarterNumber(),
                  {ordinal, extratime ? QXConsts::MsgTsuppl() : QXConsts::MsgTempo()});
}

QString QuarterShortName(int number, bool extratime, int regularCount, bool shortest) {
    const int ordinal = QuarterOrdinal(number, extratime, regularCount);
    if (shortest && !extratime) return QString::number(ordinal);
    return Format(!extratime ? QXConsts::MsgQuarterShort()
                  : shortest ? QXConsts::MsgTsupplShortest()
                             : QXConsts::MsgTsupplShort(),
                  {ordinal});
}

QString QuarterId(int number, bool extratime, int regularCount) {
    // Both kinds count from 1, so the letter is what keeps their ids apart: with four regular
    // quarters, number 1 gives "1T" and extra-time number 5 gives "1S".
    return QString::number(QuarterOrdinal(number, extratime, regularCount)) + (extratime ? u'S' : u'T');
}

bool IsValidQuarterDuration(int minutes) {
    return minutes >= 0 && minutes <= MaxQuarterMinutes;
}

QString InvalidQuarterDurationMessage(int minutes) {
    return Format(QXConsts::MsgErrDurataTempo(), {minutes, MaxQuarterMinutes});
}

void CheckQuarterDuration(int minutes) {
    if (!IsValidQuarterDuration(minutes)) throw EConvertError(InvalidQuarterDurationMessage(minutes));
}

bool IsValidCount(qint64 value) {
    return value >= 0 && value <= MaxCount;
}

int BoundedCount(qint64 value) {
    // The clamp comes before the cast, so narrowing cannot change the value: 10450 becomes 9999,
    // while -3 stays -3.
    return int(std::clamp<qint64>(value, -MaxCount, MaxCount));
}

int BoundedInt(qint64 value) {
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsValidWeight(qint64 value) {
    return value >= -MaxWeight && value <= MaxWeight;
}

int BoundedScore(qint64 value) {
    // With sixteen statistics, a count of 9999 and a weight of 99 the limit is 15838416, which
    // still fits an int.
    return int(std::clamp<qint64>(value, -MaxScore, MaxScore));
}

TDateTime SecondsToTime(int seconds) {
    // A TDateTime counts in days, so the division is made in doubles; an integer division would
    // turn a time below one day into 0.
    return double(seconds) / double(DateTime::SecsPerDay);
}

qint64 TimeToMSecs(TDateTime value) {
    // Rounded, not truncated: a day fraction seldom has an exact binary form and may land just
    // below the whole millisecond it stands for.
    return std::llround(value * double(DateTime::MSecsPerDay));
}

TDateTime MSecsToTime(qint64 msecs) {
    return double(msecs) / double(DateTime::MSecsPerDay);
}

int TimeToSeconds(TDateTime value) {
    int hour = 0, min = 0, sec = 0, msec = 0;
    DateTime::DecodeTime(value, hour, min, sec, msec);
    // Whole days are not counted here, so a sum that may pass 24 hours belongs in PlayedTimeText,
    // which works from the full value.
    return hour * 3600 + min * 60 + sec;
}

QString PlayedTimeText(TDateTime value) {
    // Rounds to the nearest second, then splits by 60: 3785 seconds give 63 and 5, shown as
    // "63:05". The width of 2 is a minimum, so 200 minutes keep their three digits.
    const qint64 seconds = std::llround(value * double(DateTime::SecsPerDay));
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

TDateTime PlayedTimeFromText(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    bool minutesOk = false;
    bool secondsOk = false;
    // When the text does not split into exactly two parts, both flags stay false and the check
    // below throws.
    const int minutes = parts.size() == 2 ? parts[0].trimmed().toInt(&minutesOk) : 0;
    const QString secondsText = parts.size() == 2 ? parts[1].trimmed() : QString();
    // The length is tested after trimming, so "5: 07" is read but "5:7" is refused. The largest
    // text accepted is "1439:59".
    const int seconds = secondsText.size() == 2 ? secondsText.toInt(&secondsOk) : 0;
    // a played time stays within a day, as the times of day it is kept in
    if (!minutesOk || !secondsOk || minutes < 0 || minutes >= 24 * 60 || seconds < 0 || seconds > 59)
        throw EConvertError(Format(SysConsts::SInvalidTime(), {text}));
    return SecondsToTime(minutes * 60 + seconds);
}

int NextSequenceValue(int value) {
    // Adding 1 to the largest int would be undefined behaviour, so that case is handled first.
    return value == std::numeric_limits<int>::max() ? 1 : value + 1;
}

QString PlayerDescription(const QString& name, const QString& surname, const QString& nickname) {
    // The blank is added even when one of the names is empty; the final Trim removes it at either
    // end.
    QString text = name + u' ' + surname;
    if (!nickname.isEmpty()) text += QStringLiteral(" (") + nickname + u')';
    return Trim(text);
}

bool NormalizeSex(const QString& text, QString& result) {
    const QString value = UpperCase(text);
    if (value.isEmpty() || value == u"M" || value == u"F" || value == u"X") {
        // A lower-case "m" is handed back as "M". On a refusal result is not written, so the
        // caller's value survives.
        result = value;
        return true;
    }
    return false;
}

QString NoImageFileName(const QString& sex) {
    return (sex.isEmpty() ? QStringLiteral("X") : sex) + QStringLiteral("-NoImage.svg");
}

QString NextPlayerId(const QStringList& codes) {
    int largest = 0;
    for (const QString& code : codes) {
        int n = 0;
        // Zero and negative codes never raise the maximum. "7", "A3" and "12" give "13", and an
        // empty list gives "1".
        if (TryStrToInt(code, n) && n > largest) largest = n;
    }
    return QString::number(largest + 1);
}

} // namespace MScoring
