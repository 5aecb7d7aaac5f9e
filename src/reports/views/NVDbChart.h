#pragma once

#include <QChartView>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAbstractBarSeries;
class QAbstractSeries;
class QBarCategoryAxis;
class QLineSeries;
class QPainter;
class QPrinter;
class QPrintPreviewDialog;
class TDataSet;
class TDataSource;
class TField;

// A chart whose series show the rows of datasets: every bound series holds one point per row its
// dataset lets through, in row order, and follows the dataset by itself (an open, a close, a filter
// change or a refresh re-reads the series once). No 3D, zoom or panning: the chart is read, not
// explored. Its print preview renders the chart on the page, with the preview's texts in the current
// language.
//
// The names the chart shows for its data are laid out in the room it gives them, and again whenever the
// chart is resized, a name, a font or what is shown changes, or the data is re-read: each name in its
// legend (a series' name, a bar set's label), in a row at the legend's top or bottom, and the categories
// a bound bar series names on a vertical category axis (a player per bar). A name reads whole on one line
// where it fits, else over two or three lines broken between its words, else cut short with "…"; the
// pointer on a name cut short tells it whole.
class TNVDbChart : public QChartView {
    Q_OBJECT

public:
    explicit TNVDbChart(QWidget* parent = nullptr);
    ~TNVDbChart() override;

    // A series of the chart fed by a dataset: one point per row the dataset lets through (its filter
    // applies), in row order; X from XField (a date-time field gives msecs since epoch for a
    // QDateTimeAxis, a time field the msecs since midnight, that is the time on 1970-01-01 UTC; an
    // empty XField numbers the rows 0,1,2... for bar categories), Y from YField (read as X is), the
    // point's label from LabelField (may be empty). A line of Steps holds each row's Y until the next
    // row's X and jumps there (a running total changes at its events, not between them): a row whose Y
    // differs from the one before is preceded by a point at its X with the earlier Y, under its label.
    struct TSeriesSource {
        TDataSet* DataSet = nullptr;
        QString XField, YField, LabelField;
        bool Steps = false;
    };
    // Adds the series to chart() and reads it at once. A line, spline or scatter series gets the points;
    // a bar series gets one bar set (its first, made when it has none) with the Y values, and the bar
    // category axes attached to it take the labels as their categories. A line whose points all lie in
    // one place (a single row, or rows that do not move it) draws no stroke: it shows its point as a
    // marker instead, for as long as it has no other.
    void BindSeries(QAbstractSeries* series, const TSeriesSource& source);
    // Re-reads every bound series from its dataset now.
    void RefreshData();
    // The label read for that point of a bound series; empty out of range.
    QString PointLabel(QAbstractSeries* series, int index) const;
    // The number of points read for a bound series.
    int PointCount(QAbstractSeries* series) const;

    // The chart's title, whole on one line where the chart is wide enough, else on two, broken before
    // its last part (after its last " - "): the subject above, what is shown of it below. A line that
    // still does not fit ends in "…", and the whole title is then the tooltip of the title's place. The
    // title is fitted again whenever the chart is resized.
    void SetTitle(const QString& title);
    // The whole title, however it is shown.
    QString Title() const { return m_title; }
    // Whether the title shown is cut short.
    bool TitleCut() const { return m_titleCut; }

    // The print preview of the chart, modal, its texts from the message catalogue.
    void ShowPrintPreview();
    // Draws the chart fitted into the page of the printer, keeping its proportions.
    void PrintTo(QPrinter& printer);
    // Called with the preview dialog just before it is shown (a test closes it there).
    static std::function<void(QPrintPreviewDialog&)>& BeforePreview();

signals:
    // The bound series were re-read (axis ranges and titles that depend on the data follow here).
    void DataRefreshed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void fitTitle();
    // The width the chart's parts are laid out in: the chart's less its layout's margins and its own.
    qreal contentWidth() const;
    void fitLegend();
    // The categories of the series' category axes are those names, each fitted to the axis.
    void nameCategories(QAbstractBarSeries& series, const QStringList& names);
    void fitCategories();
    void fitCategoryAxis(QBarCategoryAxis& axis, const QStringList& names);
    // The whole name the pointer at that place of the viewport is on, where the chart shows it cut short;
    // empty elsewhere.
    QString cutNameAt(const QPoint& viewportPos) const;

    class TChartLink;
    struct TBinding {
        QPointer<QAbstractSeries> Series;
        TSeriesSource Source;
        // The dataset may go before the chart: a series of a deleted dataset reads empty.
        QPointer<TDataSet> DataSet;
        QStringList Labels;
        // the line's marker was switched on for a lone point, and goes again with it
        bool LoneMarker = false;
    };

    TBinding* FindBinding(QAbstractSeries* series);
    const TBinding* FindBinding(QAbstractSeries* series) const;
    void LinkDataSet(TDataSet* dataSet);
    void RefreshDataSet(const TDataSet* dataSet);
    void ReadBinding(TBinding& binding);
    static void MarkLonePoint(QLineSeries& line, TBinding& binding);

    // The title given to SetTitle (a chart titled through chart() keeps its title as set).
    QString m_title;
    bool m_fitsTitle = false;
    bool m_titleCut = false;
    // The whole names bound series give the categories of their axes.
    struct TCategoryNames {
        QPointer<QBarCategoryAxis> Axis;
        QStringList Names;
    };
    std::vector<TCategoryNames> m_categoryNames;
    // The names shown cut short, in the legend and on the axes: the whole name by the text its place reads.
    QHash<QString, QString> m_cutInLegend;
    QHash<QString, QString> m_cutOnAxes;

    std::vector<TBinding> m_bindings;
    // One data source and link per bound dataset.
    std::vector<std::unique_ptr<TChartLink>> m_links;
};

namespace NVDbChart {

// The labels made fit for a category axis, which keeps each text once: a repeated label is told apart
// by invisible spaces, so that it still names a category of its own.
QStringList DistinctLabels(const QStringList& labels);

} // namespace NVDbChart
