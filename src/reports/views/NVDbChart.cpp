#include "reports/views/NVDbChart.h"

#include "app/shell/QXChartMessages.h"
#include "platform/DateTime.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "reports/views/NVChartNames.h"

#include <QAbstractBarSeries>
#include <QAction>
#include <QBarCategoryAxis>
#include <QBarLegendMarker>
#include <QBarSet>
#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QLegend>
#include <QLegendMarker>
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

// The most lines a name of the legend or of an axis takes: a club's or a player's name reads on two or
// three, more would crowd the plot.
constexpr int kNameLines = 3;
// What Qt Charts lays out around a text, which the room of a name leaves free: a pixel of margin around
// every text; 4 pixels between an axis label and its line (and above and below the label), 2 on either
// side of an axis title; the vertical axes of one side get at most 40% of the chart's width, and the
// labels of n categories at most the axis' height over n + 2 each. Two pixels more are kept free for
// rounding, as for the title.
constexpr qreal kTextMargins = 1;
constexpr qreal kAxisLabelPadding = 4;
constexpr qreal kAxisTitlePadding = 2;
constexpr qreal kVerticalAxesPortion = 0.4;
constexpr qreal kNameSpare = 2;
// A legend's entry takes besides its text its colour mark (at most a line high), 3 pixels of margin on
// either side of the entry, 4 between the mark and the text, a pixel for rounding and 3 more between two
// entries.
constexpr qreal kLegendEntrySpacing = 3 + 3 + 4 + 1 + 3;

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

void fillBarSeries(QAbstractBarSeries& series, const QList<qreal>& values) {
    QBarSet* set = series.barSets().value(0);
    if (!set) {
        set = new QBarSet(series.name());
        series.append(set);
    }
    if (set->count() > 0) set->remove(0, set->count());
    set->append(values);
}

// The name a legend's entry stands for: its bar set's label or its series' name.
QString entryName(QLegendMarker& marker) {
    if (auto* bar = qobject_cast<QBarLegendMarker*>(&marker)) return bar->barset()->label();
    return marker.series() ? marker.series()->name() : marker.label();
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
    // a category's height, which decides the lines of its name, is known once the chart is laid out
    connect(chart(), &QChart::plotAreaChanged, this, &TNVDbChart::fitCategories);
    connect(chart()->legend(), &QLegend::fontChanged, this, &TNVDbChart::fitLegend);
}

void TNVDbChart::SetTitle(const QString& title) {
    m_title = title;
    m_fitsTitle = true;
    fitTitle();
}

qreal TNVDbChart::contentWidth() const {
    const QChart* shown = chart();
    const QMargins margins = shown->margins();
    qreal left = 0, top = 0, right = 0, bottom = 0;
    if (shown->layout()) shown->layout()->getContentsMargins(&left, &top, &right, &bottom);
    return std::floor(shown->size().width() - left - right) - margins.left() - margins.right();
}

void TNVDbChart::fitTitle() {
    QChart* shown = chart();
    const QFontMetrics metrics(shown->titleFont());
    const int room = qMax(0, int(contentWidth()) - kTitleSpare);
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

void TNVDbChart::fitLegend() {
    QLegend* legend = chart()->legend();
    m_cutInLegend.clear();
    QList<QLegendMarker*> markers;
    QStringList names;
    for (QLegendMarker* marker : legend->markers()) {
        // A name given later, a series shown or hidden and a bar set added are fitted too. The legend hears
        // of them on its own and may do so after the chart: the chart fits once the event loop has turned.
        const auto later = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
        if (auto* bar = qobject_cast<QBarLegendMarker*>(marker)) {
            connect(bar->barset(), &QBarSet::labelChanged, this, &TNVDbChart::fitLegend, later);
            connect(bar->series(), &QAbstractBarSeries::barsetsAdded, this, &TNVDbChart::fitLegend, later);
        } else if (marker->series()) {
            connect(marker->series(), &QAbstractSeries::nameChanged, this, &TNVDbChart::fitLegend, later);
        }
        if (marker->series())
            connect(marker->series(), &QAbstractSeries::visibleChanged, this, &TNVDbChart::fitLegend, later);
        if (!marker->isVisible()) continue;
        markers << marker;
        names << entryName(*marker);
    }
    const bool inARow = legend->alignment() == Qt::AlignTop || legend->alignment() == Qt::AlignBottom;
    if (markers.isEmpty() || !legend->isVisible() || !legend->isAttachedToChart() || !inARow ||
        chart()->size().isEmpty())
        return;
    const QFontMetricsF metrics(markers.first()->font());
    qreal left = 0, top = 0, right = 0, bottom = 0;
    if (legend->layout()) legend->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const std::vector<NVChartNames::TFittedName> fitted =
        NVChartNames::FitRow(names, contentWidth() - left - right - kNameSpare,
                             metrics.height() + kLegendEntrySpacing, kNameLines, metrics);
    bool changed = false;
    for (qsizetype i = 0; i < markers.size(); ++i) {
        const NVChartNames::TFittedName& name = fitted[size_t(i)];
        const QString label = NVChartNames::RichText(name.Lines);
        if (name.Cut) m_cutInLegend.insert(NVChartNames::PlainText(label), names[i]);
        if (markers[i]->label() == label) continue;
        markers[i]->setLabel(label);
        changed = true;
    }
    // A marker given a label of its own lays it out anew only when the legend is laid out again, and the
    // legend grows for a label of more lines only when it is measured again: both follow the legend's
    // layout, which tells the chart's.
    if (changed && legend->layout()) legend->layout()->invalidate();
}

void TNVDbChart::nameCategories(QAbstractBarSeries& series, const QStringList& names) {
    for (QAbstractAxis* attached : series.attachedAxes()) {
        auto* axis = qobject_cast<QBarCategoryAxis*>(attached);
        if (!axis) continue;
        const auto known = std::find_if(m_categoryNames.begin(), m_categoryNames.end(),
                                        [axis](const TCategoryNames& names) { return names.Axis == axis; });
        if (known != m_categoryNames.end()) {
            known->Names = names;
            continue;
        }
        m_categoryNames.push_back({axis, names});
        // the room of the names changes with the axis' fonts and title
        connect(axis, &QAbstractAxis::labelsFontChanged, this, &TNVDbChart::fitCategories);
        connect(axis, &QAbstractAxis::titleFontChanged, this, &TNVDbChart::fitCategories);
        connect(axis, &QAbstractAxis::titleTextChanged, this, &TNVDbChart::fitCategories);
        connect(axis, &QAbstractAxis::titleVisibleChanged, this, &TNVDbChart::fitCategories);
    }
    fitCategories();
}

void TNVDbChart::fitCategories() {
    m_cutOnAxes.clear();
    std::erase_if(m_categoryNames, [](const TCategoryNames& names) { return names.Axis.isNull(); });
    for (const TCategoryNames& names : m_categoryNames)
        fitCategoryAxis(*names.Axis, names.Names);
}

void TNVDbChart::fitCategoryAxis(QBarCategoryAxis& axis, const QStringList& names) {
    // a chart not laid out yet has no room to fit them to: they wait for it whole
    if (axis.orientation() != Qt::Vertical || names.isEmpty() || chart()->size().isEmpty()) {
        const QStringList categories = NVDbChart::DistinctLabels(names);
        if (axis.categories() != categories) axis.setCategories(categories);
        return;
    }
    // the width the axis gets, its title's and the spacing Qt Charts keeps taken away
    qsizetype vertical = 0;
    for (const QAbstractAxis* other : chart()->axes(Qt::Vertical))
        if (other->isVisible()) ++vertical;
    const qreal axisWidth =
        std::floor(kVerticalAxesPortion * contentWidth() / qreal(std::max<qsizetype>(vertical, 1)));
    qreal room = axisWidth - 2 * kAxisLabelPadding - kTextMargins - kNameSpare;
    if (!axis.titleText().isEmpty() && axis.isTitleVisible())
        room -= QFontMetricsF(axis.titleFont()).height() + kTextMargins + 2 * kAxisTitlePadding;
    // as many lines as a category's height holds
    const QFontMetricsF metrics(axis.labelsFont());
    const QRectF plot = chart()->plotArea();
    const auto count = qreal(names.size());
    const qreal height =
        std::min(plot.height() / count, plot.bottom() / (count + 2)) - 2 * kAxisLabelPadding - kTextMargins;
    int lines = 1;
    while (lines < kNameLines && lines * metrics.lineSpacing() + metrics.height() <= height)
        ++lines;
    QStringList shown;
    QList<bool> cut;
    for (const QString& name : names) {
        const NVChartNames::TFittedName fitted = NVChartNames::FitName(name, room, lines, metrics);
        // the lines of a name flush against the axis they stand beside
        shown << NVChartNames::RichText(fitted.Lines,
                                        axis.alignment() == Qt::AlignLeft ? Qt::AlignRight : Qt::AlignLeft);
        cut << fitted.Cut;
    }
    const QStringList categories = NVDbChart::DistinctLabels(shown);
    for (qsizetype i = 0; i < names.size(); ++i)
        if (cut[i]) m_cutOnAxes.insert(NVChartNames::PlainText(categories[i]), names[i]);
    if (axis.categories() != categories) axis.setCategories(categories);
}

QString TNVDbChart::cutNameAt(const QPoint& viewportPos) const {
    const QLegend* legend = chart()->legend();
    for (QGraphicsItem* item : items(viewportPos)) {
        // an axis' label is a text of its own; a legend's entry its colour mark and its text
        QList<QGraphicsItem*> texts{item};
        const bool inLegend = legend->isAncestorOf(item);
        if (inLegend) texts += item->childItems();
        const QHash<QString, QString>& cut = inLegend ? m_cutInLegend : m_cutOnAxes;
        for (const QGraphicsItem* one : std::as_const(texts)) {
            const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(one);
            if (!text || !text->isVisible()) continue;
            const auto found = cut.constFind(text->toPlainText());
            if (found != cut.constEnd()) return *found;
        }
    }
    return {};
}

void TNVDbChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    if (m_fitsTitle) fitTitle();
    fitLegend();
    fitCategories();
}

bool TNVDbChart::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QString told = cutNameAt(help->pos());
        // the title's place: the band above the plot, where the title (and a legend at the top) stand
        if (told.isEmpty() && m_titleCut &&
            chart()->mapFromScene(mapToScene(help->pos())).y() < chart()->plotArea().top())
            told = m_title;
        if (!told.isEmpty()) {
            QToolTip::showText(help->globalPos(), told, viewport());
            return true;
        }
    }
    return QChartView::viewportEvent(event);
}

TNVDbChart::~TNVDbChart() {
    // the links go before the series they would refresh; the chart, which the view frees after its own
    // parts, goes quiet towards the names it would fit
    m_links.clear();
    disconnect(chart(), nullptr, this, nullptr);
    disconnect(chart()->legend(), nullptr, this, nullptr);
    for (const TCategoryNames& names : m_categoryNames)
        if (names.Axis) disconnect(names.Axis, nullptr, this, nullptr);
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
        fillBarSeries(*bars, values);
        if (!binding.Source.LabelField.isEmpty()) nameCategories(*bars, labels);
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
