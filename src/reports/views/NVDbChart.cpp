#include "reports/views/NVDbChart.h"

#include "app/shell/QXChartMessages.h"
#include "platform/DateTime.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QHelpEvent>
#include <QLineSeries>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolTip>
#include <QXYSeries>

#include <algorithm>
#include <cmath>

// The link through which the chart hears of its dataset: it re-reads the series of that dataset when
// the rows may have changed (open, close, filter, refresh, post), never on a mere move of the cursor.
class TNVDbChart::TChartLink : public TDataLink {
public:
    TChartLink(TNVDbChart& chart, TDataSet* dataSet) : m_chart(chart) {
        m_source.SetDataSet(dataSet);
        SetDataSource(&m_source);
    }
    ~TChartLink() override { SetDataSource(nullptr); }
    TChartLink(const TChartLink&) = delete;
    TChartLink& operator=(const TChartLink&) = delete;

    const TDataSet* LinkedDataSet() const { return m_source.DataSet(); }

protected:
    // Opening is followed by its own dataset change: only a close re-reads here.
    void ActiveChanged() override {
        if (!Active()) m_chart.RefreshDataSet(LinkedDataSet());
    }
    void DataSetChanged() override { m_chart.RefreshDataSet(LinkedDataSet()); }
    void DataSetScrolled(int distance) override { Q_UNUSED(distance); }
    void RecordChanged(TField* field) override { Q_UNUSED(field); }

private:
    TNVDbChart& m_chart;
    TDataSource m_source;
};

namespace {

// The chart gives its title its width less its layout's margins, its own margins and the title's text
// margins (half a pixel each side); two pixels more are kept free for rounding, so that the chart never
// cuts short what the view fitted.
constexpr int kTitleSpare = 2;
// Where a title breaks onto its second line: before the part after its last separator.
const QString kTitleSeparator = QStringLiteral(" - ");

bool isDateTimeField(const TField& field) {
    switch (field.DataType()) {
    case ftDate:
    case ftDateTime:
    case ftTimeStamp:
    case ftTimeStampOffset:
        return true;
    default:
        return false;
    }
}

// A coordinate of a point: dates as msecs since epoch, times as msecs since midnight.
qreal coordinate(const TField& field) {
    if (field.IsNull()) return 0;
    if (field.DataType() == ftTime)
        return qreal(DateTime::ToQTime(field.AsDateTime()).msecsSinceStartOfDay());
    if (isDateTimeField(field)) return qreal(DateTime::ToQDateTime(field.AsDateTime()).toMSecsSinceEpoch());
    return field.AsFloat();
}

// Whether the points lie in one place, where a line has no length to draw.
bool inOnePlace(const QList<QPointF>& points) {
    return !points.isEmpty() &&
           std::all_of(points.begin(), points.end(), [&](const QPointF& p) { return p == points.first(); });
}

void fillBarSeries(QAbstractBarSeries& series, const QList<qreal>& values, const QStringList& labels,
                   bool withLabels) {
    QBarSet* set = series.barSets().value(0);
    if (!set) {
        set = new QBarSet(series.name());
        series.append(set);
    }
    if (set->count() > 0) set->remove(0, set->count());
    set->append(values);
    if (!withLabels) return;
    const QStringList categories = NVDbChart::DistinctLabels(labels);
    for (QAbstractAxis* axis : series.attachedAxes())
        if (auto* categoryAxis = qobject_cast<QBarCategoryAxis*>(axis))
            categoryAxis->setCategories(categories);
}

} // namespace

TNVDbChart::TNVDbChart(QWidget* parent) : QChartView(parent) {
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setDragMode(QGraphicsView::NoDrag);
    setInteractive(true);
    // Qt Charts gives a line a bounding box without its markers: repainted a part at a time, a marker
    // (a lone point's) keeps a stripe of what lay there before. A chart is small enough to repaint whole.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
}

void TNVDbChart::SetTitle(const QString& title) {
    m_title = title;
    m_fitsTitle = true;
    fitTitle();
}

void TNVDbChart::fitTitle() {
    QChart* shown = chart();
    const QFontMetrics metrics(shown->titleFont());
    const QMargins margins = shown->margins();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    if (shown->layout()) shown->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const int room = qMax(0, int(std::floor(shown->size().width() - left - right)) - margins.left() -
                                 margins.right() - kTitleSpare);
    QStringList lines{m_title};
    const qsizetype last = m_title.lastIndexOf(kTitleSeparator);
    if (metrics.horizontalAdvance(m_title) > room && last > 0)
        lines = {m_title.left(last), m_title.mid(last + kTitleSeparator.size())};
    m_titleCut = false;
    QStringList fitted;
    for (const QString& line : std::as_const(lines)) {
        const QString text = metrics.elidedText(line, Qt::ElideRight, room);
        m_titleCut = m_titleCut || text != line;
        // the chart reads its title as rich text: a club's "&" stays a character
        fitted << text.toHtmlEscaped();
    }
    shown->setTitle(fitted.join(QStringLiteral("<br>")));
}

void TNVDbChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    if (m_fitsTitle) fitTitle();
}

bool TNVDbChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip && m_titleCut) {
        // the title's place: the band above the plot, where the title (and a legend at the top) stand
        const auto* help = static_cast<QHelpEvent*>(event);
        const QPointF at = chart()->mapFromScene(mapToScene(help->pos()));
        if (at.y() < chart()->plotArea().top()) {
            QToolTip::showText(help->globalPos(), m_title, viewport());
            return true;
        }
    }
    return QChartView::viewportEvent(event);
}

TNVDbChart::~TNVDbChart() {
    // the links go before the series they would refresh
    m_links.clear();
}

TNVDbChart::TBinding* TNVDbChart::FindBinding(QAbstractSeries* series) {
    const auto found = std::find_if(m_bindings.begin(), m_bindings.end(),
                                    [series](const TBinding& binding) { return binding.Series == series; });
    return found == m_bindings.end() ? nullptr : &*found;
}

const TNVDbChart::TBinding* TNVDbChart::FindBinding(QAbstractSeries* series) const {
    return const_cast<TNVDbChart*>(this)->FindBinding(series);
}

void TNVDbChart::BindSeries(QAbstractSeries* series, const TSeriesSource& source) {
    Q_ASSERT(series);
    if (!series->chart()) chart()->addSeries(series);
    TBinding* binding = FindBinding(series);
    if (!binding) {
        m_bindings.push_back({series, source, source.DataSet, {}});
        binding = &m_bindings.back();
    } else {
        binding->Source = source;
        binding->DataSet = source.DataSet;
    }
    LinkDataSet(source.DataSet);
    ReadBinding(*binding);
    emit DataRefreshed();
}

void TNVDbChart::LinkDataSet(TDataSet* dataSet) {
    if (!dataSet) return;
    const bool linked = std::any_of(m_links.begin(), m_links.end(),
                                    [dataSet](const auto& link) { return link->LinkedDataSet() == dataSet; });
    if (!linked) m_links.push_back(std::make_unique<TChartLink>(*this, dataSet));
}

void TNVDbChart::RefreshData() {
    for (TBinding& binding : m_bindings)
        ReadBinding(binding);
    emit DataRefreshed();
}

void TNVDbChart::RefreshDataSet(const TDataSet* dataSet) {
    bool any = false;
    for (TBinding& binding : m_bindings)
        if (binding.DataSet == dataSet) {
            ReadBinding(binding);
            any = true;
        }
    if (any) emit DataRefreshed();
}

void TNVDbChart::ReadBinding(TBinding& binding) {
    QAbstractSeries* series = binding.Series;
    if (!series) return;
    TDataSet* dataSet = binding.DataSet;
    QList<QPointF> points;
    QStringList labels;
    if (dataSet && dataSet->Active()) {
        const TSeriesSource& source = binding.Source;
        TField* xField = source.XField.isEmpty() ? nullptr : dataSet->FieldByName(source.XField);
        TField* yField = dataSet->FieldByName(source.YField);
        TField* labelField = source.LabelField.isEmpty() ? nullptr : dataSet->FieldByName(source.LabelField);
        TRecordBuffer buffer;
        for (int recNo = 1; dataSet->FetchRecord(recNo, buffer); ++recNo) {
            const TDataSet::TFieldsOnBuffer onBuffer(*dataSet, buffer);
            const qreal x = xField ? coordinate(*xField) : qreal(recNo - 1);
            const qreal y = coordinate(*yField);
            const QString label = labelField ? labelField->DisplayText() : QString();
            if (source.Steps && !points.isEmpty() && points.last().y() != y) {
                points.append(QPointF(x, points.last().y()));
                labels.append(label);
            }
            points.append(QPointF(x, y));
            labels.append(label);
        }
    }
    binding.Labels = labels;
    if (auto* xy = qobject_cast<QXYSeries*>(series)) {
        xy->replace(points);
        if (auto* line = qobject_cast<QLineSeries*>(xy)) MarkLonePoint(*line, binding);
    } else if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
        QList<qreal> values;
        values.reserve(points.size());
        for (const QPointF& point : std::as_const(points))
            values.append(point.y());
        fillBarSeries(*bars, values, labels, !binding.Source.LabelField.isEmpty());
    }
}

void TNVDbChart::MarkLonePoint(QLineSeries& line, TBinding& binding) {
    // A marker the line's owner switched on stays; one switched on here goes when the line has a length.
    const bool lone = inOnePlace(line.points());
    if (lone && !line.pointsVisible()) {
        line.setPointsVisible(true);
        binding.LoneMarker = true;
    } else if (!lone && binding.LoneMarker) {
        line.setPointsVisible(false);
        binding.LoneMarker = false;
    }
}

QString TNVDbChart::PointLabel(QAbstractSeries* series, int index) const {
    const TBinding* binding = FindBinding(series);
    return binding ? binding->Labels.value(index) : QString();
}

int TNVDbChart::PointCount(QAbstractSeries* series) const {
    const TBinding* binding = FindBinding(series);
    return binding ? int(binding->Labels.size()) : 0;
}

std::function<void(QPrintPreviewDialog&)>& TNVDbChart::BeforePreview() {
    static std::function<void(QPrintPreviewDialog&)> hook;
    return hook;
}

void TNVDbChart::PrintTo(QPrinter& printer) {
    QPainter painter(&printer);
    const QRectF page =
        printer.pageLayout()
            .paintRectPixels(printer.resolution())
            .translated(-printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    QSizeF size = QSizeF(viewport()->size());
    size.scale(page.size(), Qt::KeepAspectRatio);
    render(&painter, QRectF(page.topLeft(), size), viewport()->rect());
}

void TNVDbChart::ShowPrintPreview() {
    QPrintPreviewDialog dialog(this);
    dialog.setWindowTitle(QXChartMessages::MsgPreviewCaption());
    // The preview names its commands in English: each takes the text of the current language.
    const QHash<QString, QString (*)()> texts = {
        {QStringLiteral("Print"), QXChartMessages::MsgPreviewPrint},
        {QStringLiteral("Page setup"), QXChartMessages::MsgPreviewPageSetup},
        {QStringLiteral("Portrait"), QXChartMessages::MsgPreviewPortrait},
        {QStringLiteral("Landscape"), QXChartMessages::MsgPreviewLandscape},
        {QStringLiteral("Fit width"), QXChartMessages::MsgPreviewFitWidth},
        {QStringLiteral("Fit page"), QXChartMessages::MsgPreviewFitPage},
        {QStringLiteral("Zoom in"), QXChartMessages::MsgPreviewZoomIn},
        {QStringLiteral("Zoom out"), QXChartMessages::MsgPreviewZoomOut},
        {QStringLiteral("First page"), QXChartMessages::MsgPreviewFirstPage},
        {QStringLiteral("Previous page"), QXChartMessages::MsgPreviewPreviousPage},
        {QStringLiteral("Next page"), QXChartMessages::MsgPreviewNextPage},
        {QStringLiteral("Last page"), QXChartMessages::MsgPreviewLastPage},
        {QStringLiteral("Show single page"), QXChartMessages::MsgPreviewSinglePage},
        {QStringLiteral("Show facing pages"), QXChartMessages::MsgPreviewFacingPages},
        {QStringLiteral("Show overview of all pages"), QXChartMessages::MsgPreviewOverview},
    };
    for (QAction* action : dialog.findChildren<QAction*>()) {
        const auto text = texts.constFind(action->text());
        if (text == texts.constEnd()) continue;
        action->setText((*text)());
        action->setToolTip(action->text());
    }
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* printer) { PrintTo(*printer); });
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    if (BeforePreview()) BeforePreview()(dialog);
    dialog.exec();
}

namespace NVDbChart {

QStringList DistinctLabels(const QStringList& labels) {
    QStringList categories;
    categories.reserve(labels.size());
    for (QString label : labels) {
        while (categories.contains(label))
            label += QChar(0x200B);
        categories << label;
    }
    return categories;
}

} // namespace NVDbChart
