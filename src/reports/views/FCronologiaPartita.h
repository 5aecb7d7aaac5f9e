#pragma once

#include "app/shell/FBase.h"

#include <QHash>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QBoxLayout;
class QCategoryAxis;
class QLabel;
class QLineSeries;
class QListWidget;
class QValueAxis;
class TClientDataSet;
class TDataSource;
class TNVDbChart;
class TNVXDBMultiEdit;
class TNVXDbGrid;
class TNVXRadioGroup;
class TPanelPicture;
class TQXEvent;
class TQXEventType;
class TQXGame;
class TQXTeam;

// The chronology of the open game: every recorded event quarter by quarter, coloured by kind, the
// photo and the logo of the selected event's player and side, and the game-flow chart (the running
// score of each side over the game time). It only looks at the game: nothing in it is changed.
//
// The events are copied once into an in-memory dataset (cdsEvents) the first time the form is shown;
// the grid and the chart both show that dataset, so a quarter or filter chosen narrows both.
class TfmCronologiaPartita : public TfmBase {
    Q_OBJECT
public:
    explicit TfmCronologiaPartita(QWidget* parent = nullptr);
    ~TfmCronologiaPartita() override;

    TQXGame* Partita() const { return m_partita; }
    // Keeps the game (not owned) and lists its quarters, the first selected.
    void SetPartita(TQXGame* game);
    // The folder of the game document, where its pictures are; a missing trailing "/" is added.
    QString PartitaPath() const { return m_partitaPath; }
    void SetPartitaPath(const QString& path);

    TClientDataSet* cdsEvents() const { return m_events; }
    TNVDbChart* dcPoints() const { return m_chart; }
    QLineSeries* TeamSeries() const { return m_teamSeries; }
    QLineSeries* OpponentsSeries() const { return m_opponentsSeries; }
    // Narrows the dataset to the selected quarter and the chosen kind of events, then selects the
    // first row.
    void ApplyFilter();
    // What the floating label over the chart says for a point of the chart view's viewport; empty
    // where the label is hidden.
    QString PointsLabelAt(const QPoint& viewportPos) const;
    QLabel* PointsLabel() const { return m_points; }

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildOnce();
    void applyLook();
    void showSelectedEvent();
    // The time axis of the game: its quarters as sections, the clock's readings as many as fit the
    // chart's width, every quarter with a reading inside it, and a line every minute or two.
    void showGameTime();
    // The list and the detail at their full width where the window has room, narrower down to a bound
    // where the chart would be left too little.
    void fitCentre();
    // The logo and the player's picture as large as the detail beside them leaves room for.
    void fitPictures();
    // The events' columns within the list's width: the player and the event narrowed in proportion where
    // the list is narrower than at its full width.
    void fitGridColumns();
    // The points axis spans the points the filter lets through.
    void fitAxes();
    void moveLabel(const QPoint& viewportPos);

    TQXGame* m_partita = nullptr;
    QString m_partitaPath;
    bool m_firstAction = false;

    TClientDataSet* m_events = nullptr;
    TDataSource* m_source = nullptr;
    QBoxLayout* m_body = nullptr;
    // the list and the detail, in the middle
    QList<QWidget*> m_centre;
    QListWidget* m_quarters = nullptr;
    TNVXRadioGroup* m_filter = nullptr;
    TNVXDbGrid* m_grid = nullptr;
    TNVXDBMultiEdit* m_detail = nullptr;
    TPanelPicture* m_logo = nullptr;
    TPanelPicture* m_picture = nullptr;
    // the places the logo and the player's picture keep beside the detail
    std::array<QWidget*, 2> m_picturePlaces{};
    QList<QWidget*> m_legendShapes;
    TNVDbChart* m_chart = nullptr;
    QCategoryAxis* m_timeAxis = nullptr;
    QCategoryAxis* m_quartersAxis = nullptr;
    QCategoryAxis* m_minutesAxis = nullptr;
    // the clock's readings the time axis shows: the seconds of each, and whether they stand upright
    QList<int> m_clockSeconds;
    bool m_clockUpright = false;
    QValueAxis* m_pointsAxis = nullptr;
    QLineSeries* m_teamSeries = nullptr;
    QLineSeries* m_opponentsSeries = nullptr;
    QLabel* m_points = nullptr;
};

namespace FCronologiaPartita {

// The kinds of events the radio group "View events" lets through, in its order.
enum TFiltroEventi { feImportant, fePositive, feNegative, feAll };

// The dataset's filter for a quarter (by Id) and a kind of events.
QString FilterText(const QString& quarterId, TFiltroEventi filter);

// Adds the fields of the event rows to a closed client dataset without fields, and creates it.
void CreateEventDataSet(TClientDataSet& dataSet);
// One row per event of the game, in the game's order, and one per time-out and team rebound of either
// side, placed among them by the game clock and, at the same reading of it, in the order of recording;
// each with the running score of both sides. Time-outs are generic rows, team rebounds positive ones
// (their IdTipo is the record's class name).
void FillEvents(TClientDataSet& dataSet, TQXGame* game);

// The points a scoring event gives its side: the increment the event engine recorded times the value
// of the shot (free throws, two- and three-point shots made, and their corrections); 0 for any other
// event. A shot counts here whether or not its side places shots on the map.
int EventPoints(const TQXEvent* event);
// What the list says of an event and the category it shows it in: its type, a correction (a counter
// taken back, "Field goal (corr. -1)") in the opposite category, and for a change of status the
// status it led to ("Sent off", beside the player; "Game in progress").
QString EventTypeText(const TQXEvent* event, const TQXEventType* type, int& category);
// Seconds from the game's start at which each quarter (by Id) starts on the game-flow time axis: the
// sum of the durations of the quarters before it, so that extra time follows however many regular
// quarters the game has.
QHash<QString, int> QuarterStarts(const TQXGame* game);

// A mark of the game-flow time axis: where it lies, in seconds from the game's start, and its text.
struct TAxisMark {
    int Seconds = 0;
    QString Label;
};
// The length in seconds of each quarter of the game, in order, extra time included.
std::vector<int> QuarterDurations(const TQXGame* game);
// Each quarter's names for the time axis, the longest first: its description ("1° Quarter"), its short
// name ("Q1", "OT1") and its shortest ("1", "E1").
std::vector<QStringList> QuarterNameForms(const TQXGame* game);
// The names the quarters' sections show, a section rooms[i] pixels wide, a name width(name) pixels
// long: every quarter at the longest of its forms at which every quarter's name fits its section with
// room to spare between two, the same form for all so that they read alike; else at the shortest, a
// quarter too narrow even for that left unnamed. A quarter of no length has no section and no name.
QStringList QuarterAxisNames(const std::vector<QStringList>& forms, const std::vector<qreal>& rooms,
                             const std::function<qreal(const QString&)>& width);
// The clock's readings as the time axis shows them, counting down: each quarter's full clock where it
// starts, readings of the clock inside it, and "00:00" where the game ends.
struct TClockAxis {
    // the labels stand upright, read from the bottom up
    bool Upright = false;
    // the seconds the axis runs before the game's start and after its end: half a label, so that the
    // labels there, centred on the start and the end, lie within the axis
    qreal Margin = 0;
    std::vector<TAxisMark> Marks;
};
// The clock's readings of quarters of those durations (seconds) along an axis width pixels long, for
// labels of that size: the width of "00:00" lying, and the height of its digits, which is what an upright
// label takes along the axis. Every quarter reads inside it, at the shortest step whose labels lie apart
// (10, 15 or 30 seconds, a minute, two, five, ten, 15 or 20), or else at its half; so no two readings
// side by side are the same. The labels lie where every quarter fits so, else stand upright; the game
// takes the axis less its margins. A quarter of no length has no mark.
TClockAxis ClockAxis(const std::vector<int>& durations, qreal width, const QSizeF& label);

// One line of the game-flow chart as the floating label reads it.
struct TFlowLine {
    QString Title;
    std::vector<QPointF> Points;
    // The X label of each point.
    QStringList Labels;
};
// The label at an X value. Each line contributes its last point (in the line's order) whose X lies
// before x: the label starts with the X label of the latest such point, then has per contributing
// line "title: points". Empty when no line has a point before x.
QString FlowLabelText(const std::vector<TFlowLine>& lines, qreal x);
// Where a label of that size goes for the cursor: 10 pixels right of and below it, or 15 pixels left
// of or above it when it would pass the right or bottom edge of the area less 10 pixels.
QPoint FlowLabelPosition(const QPoint& cursor, const QSize& labelSize, const QRect& area);

// Shows the chronology of the game modally (the main window's "Events history").
void ShowCronologia(QWidget* parent, TQXGame* game, const QString& partitaPath);

} // namespace FCronologiaPartita
