// The event rows of the chronology: the dataset's fields, its filling from the game, its filters, and
// what the game-flow chart's floating label says.

#include "reports/views/FCronologiaPartita.h"

#include "app/live/QXEventiMappa.h"
#include "core/NVStrUtils.h"
#include "databinding/fields/NVFields.h"
#include "model/MScoring.h"
#include "model/MScoringRules.h"
#include "model/QXConsts.h"
#include "model/QXEventi.h"
#include "platform/DateTime.h"
#include "platform/SysUtils.h"
#include "platform/db/ClientDataSet.h"

#include <QDateTime>
#include <QScopeGuard>

#include <algorithm>
#include <iterator>

namespace {

// The event types' categories the filters and colours know.
constexpr int kPositive = 1;
constexpr int kNegative = 2;

struct TEventField {
    const char* Name;
    enum { Str, Int, Date } Kind;
    int Size;
    const char* Label;
    bool Visible;
};

// The fields in their order. Only the grid's four columns and the detail's fields are meant to be
// seen; the rest carry what the chart and the detail read.
const TEventField kFields[] = {
    {"Id", TEventField::Str, 32, "", false},
    {"UpdateTimeStamp", TEventField::Date, 0, "", false},
    {"Description", TEventField::Str, 100, "", false},
    {"EventDateTime", TEventField::Date, 0, "event time", false},
    {"EventTime", TEventField::Int, 0, "Minutes", false},
    {"IdTeamPlayer", TEventField::Str, 32, "Team Id", true},
    {"IdPlayer", TEventField::Str, 32, "Player Id", false},
    {"IdGameTime", TEventField::Str, 32, "Quarter Id", false},
    {"IdTipo", TEventField::Str, 32, "Type Id", false},
    {"TempoAsString", TEventField::Str, 32, "Time", true},
    {"TimerAsString", TEventField::Str, 255, "Timer", true},
    {"TipoEventoAsString", TEventField::Str, 255, "Event type", true},
    {"PlayerAsString", TEventField::Str, 255, "Player", true},
    {"TeamAsString", TEventField::Str, 255, "Team", true},
    {"PropId", TEventField::Str, 32, "", false},
    {"PropDescription", TEventField::Str, 100, "", false},
    {"PropType", TEventField::Str, 255, "Type", false},
    {"PropName", TEventField::Str, 255, "Name", false},
    {"PropValue", TEventField::Str, 255, "Value", false},
    {"TeamPoints", TEventField::Int, 0, "", false},
    {"TeamTotalPoints", TEventField::Int, 0, "", false},
    {"OpponentsPoints", TEventField::Int, 0, "", false},
    {"OpponentsTotalPoints", TEventField::Int, 0, "", false},
    {"Category", TEventField::Int, 0, "", false},
    {"DateTimeCalc", TEventField::Date, 0, "", false},
    {"GameSeconds", TEventField::Int, 0, "", false},
};

enum TFieldIndex {
    fiId,
    fiUpdateTimeStamp,
    fiDescription,
    fiEventDateTime,
    fiEventTime,
    fiIdTeamPlayer,
    fiIdPlayer,
    fiIdGameTime,
    fiIdTipo,
    fiTempoAsString,
    fiTimerAsString,
    fiTipoEventoAsString,
    fiPlayerAsString,
    fiTeamAsString,
    fiPropId,
    fiPropDescription,
    fiPropType,
    fiPropName,
    fiPropValue,
    fiTeamPoints,
    fiTeamTotalPoints,
    fiOpponentsPoints,
    fiOpponentsTotalPoints,
    fiCategory,
    fiDateTimeCalc,
    fiGameSeconds,
    fiCount
};
static_assert(std::size(kFields) == fiCount);

// Counted on the stored value, not through the local time: a conversion through the time zone costs
// more than the rest of a row, and a game's time runs on regardless of a change of daylight saving.
TDateTime AddSeconds(TDateTime start, int seconds) {
    DateTime::TimeStamp stamp = DateTime::DateTimeToTimeStamp(start);
    const qint64 msecs = qint64(stamp.date) * DateTime::MSecsPerDay + stamp.time + qint64(seconds) * 1000;
    stamp.date = qint32(msecs / DateTime::MSecsPerDay);
    stamp.time = qint32(msecs % DateTime::MSecsPerDay);
    return DateTime::TimeStampToDateTime(stamp);
}

QString ClockText(int seconds) {
    return NVStrUtils::FormatMinSec(QVariant(MScoring::SecondsToTime(seconds)), u':');
}

// The steps of the clock's readings a scout counts in, shortest first: seconds for quarters of a minute
// or two, minutes for the regular ones (two and a half, the half of an extra time), the longest marking
// little more than the quarters.
constexpr int kClockSteps[] = {10, 15, 30, 60, 120, 150, 300, 600, 900, 1200};
// The room left between two labels of the time axis: lying, between their boxes; upright, between
// their digits, which the line's room above and below them keeps apart a little more.
constexpr qreal kLyingGap = 6;
constexpr qreal kUprightGap = 3;

// The clock's readings inside a quarter of that duration at whole multiples of step, counting down. The
// full clock is the quarter's start, and a reading less than half a step after it would crowd its label.
std::vector<int> ReadingsInside(int duration, int step) {
    std::vector<int> clocks;
    for (int clock = (duration - 1) / step * step; clock > 0; clock -= step)
        if (2 * (duration - clock) >= step) clocks.push_back(clock);
    return clocks;
}

// Whether the labels of a quarter's readings (counting down), of its start and of the next quarter's
// start lie apart, each label that many pixels long along the axis: Qt Charts centre a label on its
// value and do not keep two from overlapping.
bool ReadingsApart(int duration, const std::vector<int>& clocks, qreal perSecond, qreal extent) {
    int previous = duration;
    for (const int clock : clocks) {
        if (qreal(previous - clock) * perSecond < extent) return false;
        previous = clock;
    }
    return qreal(previous) * perSecond >= extent;
}

// The readings inside a quarter that an axis of perSecond pixels a second shows apart: at the shortest
// step with at least one, or at the quarter's half (03:30 of a quarter of seven minutes); none when not
// even that fits. The last of them is never the next quarter's full clock (next), which follows it: a
// quarter of ten minutes before an extra time of five does not end on "05:00".
std::vector<int> QuarterReadings(int duration, int next, qreal perSecond, qreal extent) {
    const auto fits = [&](const std::vector<int>& clocks) {
        return !clocks.empty() && clocks.back() != next && ReadingsApart(duration, clocks, perSecond, extent);
    };
    for (const int step : kClockSteps)
        if (std::vector<int> clocks = ReadingsInside(duration, step); fits(clocks)) return clocks;
    if (std::vector<int> half = {duration / 2}; duration % 2 == 0 && fits(half)) return half;
    return {};
}

// The fewest readings a quarter can show inside it, the next quarter's full clock not the last of them:
// its half, or those of the longest step that gives one.
std::vector<int> FewestReadings(int duration, int next) {
    if (duration % 2 == 0 && duration / 2 > 0 && duration / 2 != next) return {duration / 2};
    for (auto step = std::rbegin(kClockSteps); step != std::rend(kClockSteps); ++step)
        if (std::vector<int> clocks = ReadingsInside(duration, *step);
            !clocks.empty() && clocks.back() != next)
            return clocks;
    return {};
}

// What a row of the list holds: an event of the game, or a time-out or a team rebound, which the game
// keeps with its side rather than among its events.
struct TRow {
    QString Id;
    TDateTime UpdateTimeStamp = 0;
    QString Description;
    QVariant EventDateTime;
    int EventTime = 0;
    QString IdTeamPlayer;
    QString IdPlayer;
    QString IdGameTime;
    QString IdTipo;
    QString TempoAsString;
    QString TimerAsString;
    QString TipoEventoAsString;
    QString PlayerAsString;
    QString TeamAsString;
    const TQXProperty* Property = nullptr;
    int Points = 0;
    int Category = 0;
    // from the game's start, as the time axis counts
    int GameSeconds = 0;
    // the wall-clock moment of recording; 0 where it is not known
    TDateTime Recorded = 0;
};

TRow eventRow(TQXGame* game, const TQXEvent* event, const QHash<QString, int>& starts) {
    TRow row;
    row.Id = event->Id();
    row.UpdateTimeStamp = event->UpdateTimeStamp();
    row.Description = event->Description();
    row.EventDateTime = event->EventDateTime();
    row.EventTime = event->EventTime();
    row.IdTeamPlayer = event->IdTeamPlayer();
    row.IdPlayer = event->IdPlayer();
    row.IdGameTime = event->IdGameTime();
    row.IdTipo = event->IdTipo();
    row.TempoAsString = event->TempoAsString();
    row.TimerAsString = event->TimerAsString();
    row.TipoEventoAsString =
        FCronologiaPartita::EventTypeText(event, game->FindEventType(event->IdTipo()), row.Category);
    if (!row.IdTeamPlayer.isEmpty()) {
        row.PlayerAsString = event->PlayerAsString();
        row.TeamAsString = event->TeamAsString();
    }
    if (event->EventPropertyCount() > 0) row.Property = event->EventProperty(0);
    row.Points = FCronologiaPartita::EventPoints(event);
    row.GameSeconds = starts.value(row.IdGameTime) + row.EventTime;
    row.Recorded = event->EventDateTime();
    return row;
}

// The time-outs and team rebounds of both sides as rows, in the order of the game clock and, within a
// second of it, in the order they were recorded. A time-out is neither good nor bad; a team rebound
// counts for its side as a player's rebound does, so that the side's rebounds add up to its total among
// the positive events. A record of a quarter the game does not have belongs nowhere in the list.
std::vector<TRow> teamRecordRows(const TQXGame* game, const QHash<QString, int>& starts) {
    std::vector<TRow> rows;
    const auto add = [&](const TQXTeam* team, const TQXTeamRecord* record, const QString& text,
                         int category) {
        const TQXQuarter* quarter = nullptr;
        for (int i = 0; i < game->QuartersCount() && !quarter; ++i)
            if (game->Quarters(i)->Number() == record->Quarter_Num()) quarter = game->Quarters(i);
        if (!quarter) return;
        TRow row;
        row.Id = record->Id();
        row.UpdateTimeStamp = record->UpdateTimeStamp();
        row.Description = record->Description();
        row.EventTime = quarter->DurataInSecondi() - MScoring::TimeToSeconds(record->Timer());
        row.IdTeamPlayer = team->Id();
        row.IdGameTime = quarter->Id();
        row.IdTipo = record->ClassName();
        // as an event's time reads: the quarter and the time gone in it
        row.TempoAsString = quarter->Description() + u' ' +
                            FormatDateTime(QStringLiteral("nn:ss"), MScoring::SecondsToTime(row.EventTime));
        row.TimerAsString = record->TimerStr();
        row.TipoEventoAsString = text;
        row.TeamAsString = team->Description();
        row.Category = category;
        row.GameSeconds = starts.value(row.IdGameTime) + row.EventTime;
        row.Recorded = record->UpdateTimeStamp();
        rows.push_back(row);
    };
    for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
        for (int i = 0; i < team->TimeOutCount(); ++i)
            add(team, team->GeTQXTimeOuts(i), QXConsts::MsgStrTimeout(), 0);
        for (int i = 0; i < team->TeamRebsCount(); ++i)
            add(team, team->GeTQXTeamRebs(i), QXConsts::MsgStrRimbSquadra(), kPositive);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) {
        return a.GameSeconds != b.GameSeconds ? a.GameSeconds < b.GameSeconds : a.Recorded < b.Recorded;
    });
    return rows;
}

// Whether a team record goes before an event in the list: it fell in an earlier second of the game, or
// in the same second and was recorded first (a team rebound and a time-out, then a substitution while
// the clock stands). A record without its moment of recording (kept by an older version) follows the
// events of its second, as a time-out called once a foul has stopped the clock does.
bool comesBefore(const TRow& record, const TRow& event) {
    if (record.GameSeconds != event.GameSeconds) return record.GameSeconds < event.GameSeconds;
    return record.Recorded != 0 && event.Recorded != 0 && record.Recorded < event.Recorded;
}

} // namespace

namespace FCronologiaPartita {

QString FilterText(const QString& quarterId, TFiltroEventi filter) {
    QString text =
        QStringLiteral("IdGameTime = '%1'").arg(QString(quarterId).replace(u'\'', QStringLiteral("''")));
    switch (filter) {
    case feImportant:
        return text +
               QStringLiteral(" and ((Category = %1) or (Category = %2))").arg(kPositive).arg(kNegative);
    case fePositive:
        return text + QStringLiteral(" and Category = %1").arg(kPositive);
    case feNegative:
        return text + QStringLiteral(" and Category = %1").arg(kNegative);
    case feAll:
        break;
    }
    return text;
}

void CreateEventDataSet(TClientDataSet& dataSet) {
    for (const TEventField& def : kFields) {
        const QString name = QLatin1String(def.Name);
        TField* field = nullptr;
        switch (def.Kind) {
        case TEventField::Str:
            field = dataSet.AddField<TNVStringField>(name);
            field->SetSize(def.Size);
            break;
        case TEventField::Int:
            field = dataSet.AddField<TNVIntegerField>(name);
            field->SetDisplayFormat(QStringLiteral("#,##0"));
            break;
        case TEventField::Date:
            field = dataSet.AddField<TNVDateTimeField>(name);
            field->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
            break;
        }
        if (*def.Label) field->SetDisplayLabel(QLatin1String(def.Label));
        field->SetVisible(def.Visible);
    }
    dataSet.SetLogChanges(false);
    dataSet.CreateDataSet();
}

int EventPoints(const TQXEvent* event) {
    static const QStringList scoring{QStringLiteral("OK_T1"), QStringLiteral("OK_T2"),
                                     QStringLiteral("OK_T3")};
    const QString type = event->IdTipo();
    if (!scoring.contains(type)) return 0;
    const QString increment = event->PropertyValue(QXEventProps::Incremento);
    return (increment.isEmpty() ? 1 : increment.toInt()) * QXEventiMappa::PointsOf(type);
}

QString EventTypeText(const TQXEvent* event, const TQXEventType* type, int& category) {
    category = type ? type->Category() : 0;
    // a recording taken back counts the other way: a made shot's correction is a negative event
    const QString increment = event->PropertyValue(QXEventProps::Incremento);
    if (!increment.isEmpty() && increment.toInt() < 0 && (category == kPositive || category == kNegative))
        category = kPositive + kNegative - category;
    return event->KindText();
}

QHash<QString, int> QuarterStarts(const TQXGame* game) {
    QHash<QString, int> starts;
    int seconds = 0;
    for (int i = 0; i < game->QuartersCount(); ++i) {
        const TQXQuarter* quarter = game->Quarters(i);
        starts.insert(quarter->Id(), seconds);
        seconds += quarter->DurataInSecondi();
    }
    return starts;
}

std::vector<int> QuarterDurations(const TQXGame* game) {
    std::vector<int> durations(size_t(std::max(game->QuartersCount(), 0)));
    for (size_t i = 0; i < durations.size(); ++i)
        durations[i] = game->Quarters(int(i))->DurataInSecondi();
    return durations;
}

std::vector<QStringList> QuarterNameForms(const TQXGame* game) {
    std::vector<QStringList> forms;
    const int regular = game->Regular_quarter_count();
    for (int i = 0; i < game->QuartersCount(); ++i) {
        const TQXQuarter* quarter = game->Quarters(i);
        const bool extra = quarter->Extratime();
        forms.push_back({quarter->Description(),
                         MScoring::QuarterShortName(quarter->Number(), extra, regular),
                         MScoring::QuarterShortName(quarter->Number(), extra, regular, true)});
    }
    return forms;
}

QStringList QuarterAxisNames(const std::vector<QStringList>& forms, const std::vector<qreal>& rooms,
                             const std::function<qreal(const QString&)>& width) {
    const size_t count = std::min(forms.size(), rooms.size());
    const auto fits = [&](size_t quarter, qsizetype form) {
        return form < forms[quarter].size() && width(forms[quarter][form]) + kLyingGap <= rooms[quarter];
    };
    qsizetype levels = 0;
    for (size_t i = 0; i < count; ++i)
        levels = std::max(levels, forms[i].size());
    qsizetype chosen = 0;
    for (; chosen + 1 < levels; ++chosen) {
        bool all = true;
        for (size_t i = 0; i < count && all; ++i)
            all = rooms[i] <= 0 || fits(i, chosen);
        if (all) break;
    }
    QStringList names;
    for (size_t i = 0; i < count; ++i) {
        const qsizetype form = std::min(chosen, forms[i].size() - 1);
        names << (rooms[i] > 0 && form >= 0 && fits(i, form) ? forms[i][form] : QString());
    }
    return names;
}

TClockAxis ClockAxis(const std::vector<int>& durations, qreal width, const QSizeF& label) {
    int end = 0;
    for (const int duration : durations)
        end += std::max(duration, 0);
    // The game's start and end are read at the axis' ends, their labels centred there: the axis runs
    // half a label beyond the game on either side, so that no label stands past the plot.
    const auto half = [&label](bool upright) { return (upright ? label.height() : label.width()) / 2; };
    const auto perSecond = [&](bool upright) {
        return end > 0 ? std::max(width - 2 * half(upright), qreal(1)) / end : 0;
    };
    const auto axis = [&](bool upright, std::vector<TAxisMark> shown) {
        const qreal rate = perSecond(upright);
        return TClockAxis{upright, rate > 0 ? half(upright) / rate : 0, std::move(shown)};
    };
    // a quarter of no length has no room on the axis: its start is the next one's
    std::vector<int> lengths;
    std::copy_if(durations.begin(), durations.end(), std::back_inserter(lengths),
                 [](int duration) { return duration > 0; });
    // The marks of the quarters, each with the readings choose(duration, next quarter's duration) gives
    // it; none when a quarter gets none.
    const auto marks = [&](const auto& choose) {
        std::vector<TAxisMark> all;
        int start = 0;
        for (size_t i = 0; i < lengths.size(); ++i) {
            const int duration = lengths[i];
            const std::vector<int> clocks = choose(duration, i + 1 < lengths.size() ? lengths[i + 1] : 0);
            if (clocks.empty()) return std::vector<TAxisMark>();
            all.push_back({start, ClockText(duration)});
            for (const int clock : clocks)
                all.push_back({start + duration - clock, ClockText(clock)});
            start += duration;
        }
        if (start > 0) all.push_back({start, ClockText(0)});
        return all;
    };
    // Lying labels read best; upright ones take less room along the axis.
    for (const bool upright : {false, true}) {
        const qreal extent = upright ? label.height() + kUprightGap : label.width() + kLyingGap;
        const qreal rate = perSecond(upright);
        std::vector<TAxisMark> shown =
            marks([&](int duration, int next) { return QuarterReadings(duration, next, rate, extent); });
        if (!shown.empty() || end == 0) return axis(upright, std::move(shown));
    }
    // an axis narrower than any the window lays out: the fewest readings, upright
    return axis(true, marks(FewestReadings));
}

void FillEvents(TClientDataSet& dataSet, TQXGame* game) {
    dataSet.DisableControls();
    const auto enable = qScopeGuard([&dataSet] { dataSet.EnableControls(); });
    dataSet.EmptyDataSet();
    if (!game) return;

    std::vector<TField*> fields;
    for (const TEventField& def : kFields)
        fields.push_back(dataSet.FieldByName(QLatin1String(def.Name)));
    const QString ownId = game->Team()->Id();
    const QString opponentsId = game->Opponents()->Id();
    const QHash<QString, int> starts = QuarterStarts(game);
    const TDateTime gameStart = game->Date_Time();
    int teamTotal = 0;
    int opponentsTotal = 0;
    const auto append = [&](const TRow& row) {
        const auto set = [&fields](TFieldIndex index, const QVariant& value) {
            fields[index]->SetAsVariant(value);
        };
        const int teamPoints = !row.IdTeamPlayer.isEmpty() && row.IdTeamPlayer == ownId ? row.Points : 0;
        const int opponentsPoints =
            !row.IdTeamPlayer.isEmpty() && row.IdTeamPlayer != ownId && row.IdTeamPlayer == opponentsId
                ? row.Points
                : 0;
        teamTotal += teamPoints;
        opponentsTotal += opponentsPoints;

        dataSet.Append();
        set(fiId, row.Id);
        set(fiUpdateTimeStamp, row.UpdateTimeStamp);
        set(fiDescription, row.Description);
        set(fiEventDateTime, row.EventDateTime);
        set(fiEventTime, row.EventTime);
        set(fiIdTeamPlayer, row.IdTeamPlayer);
        set(fiIdPlayer, row.IdPlayer);
        set(fiIdGameTime, row.IdGameTime);
        set(fiIdTipo, row.IdTipo);
        set(fiTempoAsString, row.TempoAsString);
        set(fiTimerAsString, row.TimerAsString);
        set(fiTipoEventoAsString, row.TipoEventoAsString);
        set(fiPlayerAsString, row.PlayerAsString);
        set(fiTeamAsString, row.TeamAsString);
        if (const TQXProperty* property = row.Property) {
            set(fiPropId, property->Id());
            set(fiPropDescription, property->Description());
            set(fiPropType, property->PropType());
            set(fiPropName, property->PropName());
            set(fiPropValue, property->PropValue());
        }
        set(fiTeamPoints, teamPoints);
        set(fiTeamTotalPoints, teamTotal);
        set(fiOpponentsPoints, opponentsPoints);
        set(fiOpponentsTotalPoints, opponentsTotal);
        set(fiCategory, row.Category);
        set(fiDateTimeCalc, AddSeconds(gameStart, row.GameSeconds));
        set(fiGameSeconds, row.GameSeconds);
        dataSet.Post();
    };

    // The events keep the game's order, the order they were recorded in; the team records take their
    // places among them.
    const std::vector<TRow> records = teamRecordRows(game, starts);
    auto record = records.begin();
    for (int i = 0; i < game->EventsCount(); ++i) {
        const TRow row = eventRow(game, game->Events(i), starts);
        for (; record != records.end() && comesBefore(*record, row); ++record)
            append(*record);
        append(row);
    }
    for (; record != records.end(); ++record)
        append(*record);
    dataSet.First();
}

QString FlowLabelText(const std::vector<TFlowLine>& lines, qreal x) {
    QString heading;
    qreal headingX = 0;
    bool found = false;
    QStringList rows;
    for (const TFlowLine& line : lines) {
        // the last point in the line's order that lies before the cursor (a corrected clock may put
        // a later event a second earlier, so the points need not be in X order)
        size_t index = line.Points.size();
        while (index > 0 && !(line.Points[index - 1].x() < x))
            --index;
        if (index == 0) continue;
        --index;
        const QPointF& point = line.Points[index];
        if (!found || point.x() > headingX) {
            heading = index < size_t(line.Labels.size()) ? line.Labels[qsizetype(index)] : QString();
            headingX = point.x();
            found = true;
        }
        rows << Format(QStringLiteral("%s: %3.0f"), {line.Title, point.y()});
    }
    if (rows.isEmpty()) return {};
    return (QStringList{heading} + rows).join(u'\n');
}

QPoint FlowLabelPosition(const QPoint& cursor, const QSize& labelSize, const QRect& area) {
    int x = cursor.x() + 10;
    int y = cursor.y() + 10;
    if (x + labelSize.width() > area.right() - 10) x = cursor.x() - 15 - labelSize.width();
    if (y + labelSize.height() > area.bottom() - 10) y = cursor.y() - 15 - labelSize.height();
    return {x, y};
}

} // namespace FCronologiaPartita
