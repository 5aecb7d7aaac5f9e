#include "reports/views/FCronologiaPartita.h"

#include "app/shell/QXChartMessages.h"
#include "app/live/FStatGrid.h"
#include "app/config/QXConfig.h"
#include "controls/base/WaitCursor.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/style/NVXTypes.h"
#include "core/NVGraphicUtils.h"
#include "databinding/grid/NVXDBGrid.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "model/MScoring.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "reports/views/NVDbChart.h"

#include <QApplication>
#include <QBoxLayout>
#include <QChart>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QValueAxis>

#include <algorithm>
#include <numeric>
#include <cmath>

namespace {

constexpr int kLeftWidth = 210;
// The list and the detail take their full width where the window has room; on a small screen they give
// up some of it, so that the game flow keeps a chart whose time axis can read inside every quarter.
constexpr int kCentreWidth = 640;
constexpr int kCentreNarrowest = 470;
constexpr int kChartNarrowest = 300;
// The list's columns at its full width: the player and the event type take the room, the team label
// and the clock are short. A narrower list narrows the player and the event type in proportion; the
// short ones keep their titles whole.
constexpr int kGridWidths[] = {70, 176, 270, 96};
constexpr bool kGridNarrows[] = {false, true, true, false};
constexpr int kPictureSide = 120;
// on a small screen the pictures give way to the event's detail, down to a thumbnail
constexpr int kPictureSmallest = 48;
// the player's column never narrower than a short name
constexpr int kPlayerMinWidth = 100;
// the lines across the points axis, before they are rounded to nice numbers
constexpr int kPointsTicks = 5;

const char* const kGridFields = "IdTeamPlayer;PlayerAsString;TipoEventoAsString;TimerAsString";
const char* const kDetailFields =
    "TempoAsString;TimerAsString;IdTeamPlayer;PlayerAsString;TipoEventoAsString";

QColor UserColor(TColorAttribute attribute) {
    return NVXTypes::StyledSystemColor(QXConfig::GetRegistry().Color(attribute));
}

// The user's colour of an event category: 1 positive, 2 negative, anything else generic.
TColor CategoryColor(int category) {
    return QXConfig::GetRegistry().Color(category == 1 ? caOK : category == 2 ? caKO : caNeutral);
}

// A side's line in its jersey colour; a jersey too light to be seen on the chart's white takes the
// number colour instead, or grey when that is light too.
QColor LineColor(const TQXTeam* team) {
    const QPalette palette;
    QColor colour = NVGraphicUtils::ColorToQColor(TColor(team->Jersey_Color()), palette);
    if (colour.lightness() <= 220) return colour;
    colour = NVGraphicUtils::ColorToQColor(TColor(team->Number_Color()), palette);
    return colour.lightness() <= 220 ? colour : QColor(Qt::darkGray);
}

TNVXTitle* Title(QWidget* parent, const QString& name, const QString& caption) {
    auto* title = new TNVXTitle(parent);
    title->setObjectName(name);
    title->SetCaption(caption);
    title->setMinimumHeight(title->fontMetrics().height() + 10);
    return title;
}

bool Alike(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <
           150;
}

// The opponents' line in a colour told apart from the own line's: their jersey's when it differs
// enough, else their number colour's, else red or blue.
QColor OpponentsLineColor(const TQXTeam* opponents, const QColor& own) {
    const QColor jersey = LineColor(opponents);
    if (!Alike(jersey, own)) return jersey;
    const QColor number = NVGraphicUtils::ColorToQColor(TColor(opponents->Number_Color()), QPalette());
    if (number.lightness() <= 220 && !Alike(number, own)) return number;
    const QColor red(214, 39, 40);
    return Alike(red, own) ? QColor(31, 119, 180) : red;
}

QWidget* LegendRow(QWidget* parent, const QString& name, const QString& caption, QList<QWidget*>& shapes) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* shape = new QFrame(row);
    shape->setObjectName(name);
    shape->setFixedSize(28, 16);
    shape->setFrameShape(QFrame::Box);
    shape->setAutoFillBackground(true);
    shapes << shape;
    auto* label = new QLabel(caption, row);
    label->setObjectName(name + QStringLiteral("Label"));
    // a translation longer than the column goes on a second line rather than be cut
    label->setWordWrap(true);
    layout->addWidget(shape);
    layout->addWidget(label, 1);
    return row;
}

} // namespace

TfmCronologiaPartita::TfmCronologiaPartita(QWidget* parent) : TfmBase(parent, Qt::Window) {
    setObjectName(QStringLiteral("fmCronologiaPartita"));
    setWindowTitle(QStringLiteral("Events history"));
    SetHelpKeyword(QStringLiteral("events-history"));
    m_events = new TClientDataSet(this);
    m_events->setObjectName(QStringLiteral("cdsEvents"));
    FCronologiaPartita::CreateEventDataSet(*m_events);
    m_source = new TDataSource(this);
    m_source->setObjectName(QStringLiteral("dsEvents"));
    m_source->SetAutoEdit(false);
    m_source->SetDataSet(m_events);
    buildControls();
    m_source->OnDataChange = [this](TDataSource*, TField* field) {
        if (!field) showSelectedEvent();
    };
    FinishCreate();
}

TfmCronologiaPartita::~TfmCronologiaPartita() {
    // the controls let go of the dataset before it goes, and tell this form nothing more
    m_chart->disconnect(this);
    m_chart->viewport()->removeEventFilter(this);
    m_grid->viewport()->removeEventFilter(this);
    m_source->OnDataChange = nullptr;
    m_source->SetDataSet(nullptr);
}

void TfmCronologiaPartita::buildControls() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    auto* body = new QHBoxLayout;
    m_body = body;
    root->addLayout(body, 1);

    // left: the quarters, the filter and the legend
    auto* left = new QVBoxLayout;
    body->addLayout(left);
    TNVXTitle* timeTitle = Title(this, QStringLiteral("tiTime"), QStringLiteral("Time"));
    m_quarters = new QListWidget(this);
    m_quarters->setObjectName(QStringLiteral("lbQuarters"));
    m_filter = new TNVXRadioGroup(this);
    m_filter->setObjectName(QStringLiteral("rgFiltro"));
    m_filter->setTitle(QStringLiteral("View events"));
    m_filter->SetItems({QStringLiteral("Only important events"), QStringLiteral("Only positive events"),
                        QStringLiteral("Only negative events"), QStringLiteral("All events")});
    m_filter->SetItemIndex(FCronologiaPartita::feImportant);
    auto* legend = new QGroupBox(QStringLiteral("LEGEND"), this);
    legend->setObjectName(QStringLiteral("gbLegend"));
    auto* legendLayout = new QVBoxLayout(legend);
    legendLayout->addWidget(
        LegendRow(legend, QStringLiteral("shPositive"), QStringLiteral("Positive events"), m_legendShapes));
    legendLayout->addWidget(
        LegendRow(legend, QStringLiteral("shNegative"), QStringLiteral("Negative events"), m_legendShapes));
    legendLayout->addWidget(
        LegendRow(legend, QStringLiteral("shGeneric"), QStringLiteral("Generic events"), m_legendShapes));
    // The column is as wide as its longest choice or legend in the scout's language asks, and never
    // narrower than that or than kLeftWidth: a crowded window takes the room from the chart. The
    // quarters' list takes the column's width, whatever its own wish.
    for (QWidget* w : std::initializer_list<QWidget*>{timeTitle, m_quarters, m_filter, legend})
        left->addWidget(w);
    for (QWidget* w : std::initializer_list<QWidget*>{timeTitle, m_quarters})
        w->setMinimumWidth(kLeftWidth);
    m_quarters->setSizePolicy(QSizePolicy::Ignored, m_quarters->sizePolicy().verticalPolicy());
    left->setStretchFactor(m_quarters, 1);

    // centre: the events and the selected one's detail
    auto* centre = new QVBoxLayout;
    body->addLayout(centre, 1);
    TNVXTitle* eventsTitle = Title(this, QStringLiteral("tiEvents"), QStringLiteral("EVENTS"));
    m_grid = new TNVXDbGrid(this);
    m_grid->setObjectName(QStringLiteral("dgEvents"));
    m_grid->setToolTip(QStringLiteral("List of the selected quarter's events"));
    m_grid->SetReadOnly(true);
    m_grid->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect |
                       dgAlwaysShowSelection);
    m_grid->SetDataSource(m_source);
    m_grid->CreateStandardLayoutForFields(QLatin1String(kGridFields), u';');
    for (int i = 0; i < m_grid->ColumnCount() && i < int(std::size(kGridWidths)); ++i)
        m_grid->Columns(i)->Width = kGridWidths[i];
    m_grid->UpdateColumns();
    m_grid->viewport()->installEventFilter(this);
    m_grid->OnDrawColumnCell = [](TNVXDbGrid* grid, QPainter& canvas, const QRect& rect, int dataCol,
                                  TColumn* column, TGridDrawState state) {
        // the selected row keeps the grid's own look
        if (state & (gdSelected | gdFocused)) return;
        const TField* category = grid->DataSet()->FindField(QStringLiteral("Category"));
        const TColor back = CategoryColor(category ? category->AsInteger() : 0);
        QFont bold = canvas.font();
        bold.setBold(true);
        canvas.setFont(bold);
        canvas.setBrush(NVXTypes::StyledSystemColor(back));
        canvas.setPen(NVXTypes::StyledSystemColor(NVGraphicUtils::ContrastColor(back, true)));
        grid->DefaultDrawColumnCell(canvas, rect, dataCol, column, state);
    };
    TNVXTitle* detailTitle = Title(this, QStringLiteral("tiDetail"), QStringLiteral("EVENTS DETAIL"));
    auto* detail = new QHBoxLayout;
    m_logo = new TPanelPicture(this);
    m_logo->setObjectName(QStringLiteral("imLogo"));
    m_logo->setToolTip(QStringLiteral("Team logo image"));
    m_detail = new TNVXDBMultiEdit(this);
    m_detail->setObjectName(QStringLiteral("meEvent"));
    m_detail->SetReadOnly(true);
    m_detail->SetMaxEditControlWidth(20);
    // the panel scrolls rather than pushing the pictures aside
    m_detail->setMinimumWidth(200);
    m_detail->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_detail->SetDataSource(m_source);
    m_detail->CreateStandardLayoutForFields(QLatin1String(kDetailFields), lpLeftMiddle, taRightJustify, 10,
                                            u';');
    m_picture = new TPanelPicture(this);
    m_picture->setObjectName(QStringLiteral("imPicture"));
    m_picture->setToolTip(QStringLiteral("Player who made the action"));
    // Each picture lies in a holder of its size that the layout keeps, so that showing and hiding
    // a picture moves nothing else.
    const auto holder = [](TPanelPicture* picture) {
        auto* place = new QWidget(picture->parentWidget());
        place->setObjectName(picture->objectName() + QStringLiteral("Place"));
        place->setFixedSize(kPictureSide, kPictureSide);
        picture->setParent(place);
        picture->setGeometry(0, 0, kPictureSide, kPictureSide);
        picture->hide();
        return place;
    };
    m_picturePlaces = {holder(m_logo), holder(m_picture)};
    detail->addWidget(m_picturePlaces[0], 0, Qt::AlignTop);
    detail->addWidget(m_detail, 1);
    detail->addWidget(m_picturePlaces[1], 0, Qt::AlignTop);
    auto* detailBox = new QWidget(this);
    detailBox->setObjectName(QStringLiteral("pnDetail"));
    detailBox->setLayout(detail);
    detailBox->setFixedHeight(kPictureSide + 70);
    detailBox->installEventFilter(this);
    for (QWidget* w : std::initializer_list<QWidget*>{eventsTitle, m_grid, detailTitle, detailBox}) {
        w->setMinimumWidth(kCentreNarrowest);
        w->setMaximumWidth(kCentreWidth);
        centre->addWidget(w);
        m_centre << w;
    }
    centre->setStretchFactor(m_grid, 1);

    // right: the game flow
    m_chart = new TNVDbChart(this);
    m_chart->setObjectName(QStringLiteral("dcPoints"));
    m_chart->setMinimumWidth(kChartNarrowest);
    body->addWidget(m_chart, 1);
    QChart* chart = m_chart->chart();
    // the plot takes what the chart has: a narrow chart's axis needs every pixel for the readings
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->setTitle(QXChartMessages::MsgGameFlowTitle());
    chart->legend()->setAlignment(Qt::AlignTop);
    // The game time runs along the bottom in two rows: the clock as the scoreboard reads it, and under
    // it the quarters, each a section as long as its duration.
    auto* timeAxis = new QCategoryAxis(chart);
    timeAxis->setObjectName(QStringLiteral("axTime"));
    timeAxis->setTitleText(QXChartMessages::MsgGameFlowTime());
    timeAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // The readings are laid apart by the game's clock, not given an even share of the axis each: a
    // share would cut the readings of a short extra time, which lie closer than the others.
    timeAxis->setTruncateLabels(false);
    auto* quartersAxis = new QCategoryAxis(chart);
    quartersAxis->setObjectName(QStringLiteral("axQuarters"));
    quartersAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionCenter);
    // Each quarter is named as its own section has room for (showGameTime): the even share Qt Charts
    // would cut every name to is narrower than a regular quarter's section.
    quartersAxis->setTruncateLabels(false);
    auto* pointsAxis = new QValueAxis(chart);
    pointsAxis->setObjectName(QStringLiteral("axPoints"));
    pointsAxis->setTitleText(QXChartMessages::MsgGameFlowPoints());
    pointsAxis->setLabelFormat(QStringLiteral("%d"));
    // A line across the plot every minute or two, where a run of baskets can be read against the game
    // clock: the clock's labels cannot come that close together, the lines can. They are the ends of
    // sections without names, from the game's start to its end only: the axis runs a little beyond the
    // game, where no minute of it lies.
    auto* minutesAxis = new QCategoryAxis(chart);
    minutesAxis->setObjectName(QStringLiteral("axMinutes"));
    minutesAxis->setLabelsVisible(false);
    minutesAxis->setLineVisible(false);
    chart->addAxis(minutesAxis, Qt::AlignBottom);
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(quartersAxis, Qt::AlignBottom);
    chart->addAxis(pointsAxis, Qt::AlignLeft);
    m_timeAxis = timeAxis;
    m_quartersAxis = quartersAxis;
    m_minutesAxis = minutesAxis;
    m_pointsAxis = pointsAxis;
    m_teamSeries = new QLineSeries(chart);
    m_teamSeries->setObjectName(QStringLiteral("seTeam"));
    m_opponentsSeries = new QLineSeries(chart);
    m_opponentsSeries->setObjectName(QStringLiteral("seOpponents"));
    const auto bind = [this, timeAxis, pointsAxis](QLineSeries* series, const char* yField) {
        // a running score holds until the next basket
        m_chart->BindSeries(series, {m_events, QStringLiteral("GameSeconds"), QLatin1String(yField),
                                     QStringLiteral("TempoAsString"), true});
        series->attachAxis(timeAxis);
        series->attachAxis(pointsAxis);
    };
    bind(m_teamSeries, "TeamTotalPoints");
    bind(m_opponentsSeries, "OpponentsTotalPoints");
    connect(m_chart, &TNVDbChart::DataRefreshed, this, [this] { fitAxes(); });
    // the room for the clock's readings is known once the chart is laid out, and changes with its size
    connect(chart, &QChart::plotAreaChanged, this, NVXGuard::Slot([this] {
                if (m_firstAction) showGameTime();
            }));
    // The label lies over the window, not the chart: beside a narrow chart it reaches over the list to
    // tell the clubs' names whole. The pointer passes through it, so the chart keeps it while it moves.
    m_points = new QLabel(this);
    m_points->setObjectName(QStringLiteral("FPoints"));
    m_points->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_points->setFrameShape(QFrame::Box);
    m_points->setAutoFillBackground(true);
    m_points->setMargin(4);
    m_points->hide();
    m_chart->setMouseTracking(true);
    m_chart->viewport()->setMouseTracking(true);
    m_chart->viewport()->installEventFilter(this);

    // the buttons
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    const auto button = [this, buttons](const char* name, const QString& caption, const QString& hint) {
        auto* b = new TNVXBitBtn(this);
        b->setObjectName(QLatin1String(name));
        b->setText(caption);
        b->setToolTip(hint);
        b->setMinimumSize(110, 32);
        buttons->addWidget(b);
        return b;
    };
    buttons->addStretch(1);
    TNVXBitBtn* print = button("btPrint", QStringLiteral("Print"), QStringLiteral("Print data"));
    print->setEnabled(false);
    TNVXBitBtn* help = button("btHelp", QStringLiteral("Help"), QStringLiteral("Help about events history"));
    TNVXBitBtn* close = button("btClose", QStringLiteral("Close (Esc)"), QString());
    connect(help, &QAbstractButton::clicked, this,
            NVXGuard::Slot([this] { FBase::ShowHelp(HelpKeyword(), 0); }));
    connect(close, &QAbstractButton::clicked, this, NVXGuard::Slot([this] { reject(); }));

    connect(m_quarters, &QListWidget::currentRowChanged, this, NVXGuard::Slot([this] { ApplyFilter(); }));
    connect(m_filter, &TNVXRadioGroup::itemIndexChanged, this, NVXGuard::Slot([this] { ApplyFilter(); }));
}

void TfmCronologiaPartita::SetPartita(TQXGame* game) {
    m_partita = game;
    const QSignalBlocker blocker(m_quarters);
    m_quarters->clear();
    if (!game) return;
    for (int i = 0; i < game->QuartersCount(); ++i) {
        const TQXQuarter* quarter = game->Quarters(i);
        auto* item = new QListWidgetItem(quarter->Description(), m_quarters);
        item->setData(Qt::UserRole, quarter->Id());
    }
    if (m_quarters->count() > 0) m_quarters->setCurrentRow(0);
}

void TfmCronologiaPartita::SetPartitaPath(const QString& path) {
    m_partitaPath = path;
    if (!m_partitaPath.isEmpty() && !m_partitaPath.endsWith(u'/')) m_partitaPath += u'/';
}

void TfmCronologiaPartita::FormShow() {
    applyLook();
    fitGridColumns();
    fitPictures();
    if (!m_firstAction) {
        m_firstAction = true;
        buildOnce();
    }
}

void TfmCronologiaPartita::applyLook() {
    const TColorAttribute roles[] = {caOK, caKO, caNeutral};
    for (int i = 0; i < m_legendShapes.size(); ++i) {
        QPalette palette = m_legendShapes[i]->palette();
        palette.setColor(QPalette::Window, UserColor(roles[i]));
        m_legendShapes[i]->setPalette(palette);
    }
    QFont gridFont = m_grid->font();
    gridFont.setBold(true);
    m_grid->setFont(gridFont);

    // the chart in the user's font, dark on the chart's white so that a coach reads it
    const QFont userFont = QXConfig::GetRegistry().Font();
    QFont font = m_chart->chart()->titleFont();
    font.setFamily(userFont.family());
    if (userFont.pointSize() > 0) font.setPointSize(userFont.pointSize() + 2);
    font.setBold(true);
    m_chart->chart()->setTitleFont(font);
    QFont labels = font;
    labels.setBold(false);
    labels.setPointSize(qMax(8, font.pointSize() - 3));
    QFont titles = labels;
    titles.setBold(true);
    for (QAbstractAxis* axis : m_chart->chart()->axes()) {
        axis->setTitleFont(titles);
        axis->setLabelsFont(labels);
    }
    m_chart->chart()->legend()->setFont(labels);
    m_points->setFont(labels);
}

void TfmCronologiaPartita::buildOnce() {
    const TWaitCursor wait;
    FCronologiaPartita::FillEvents(*m_events, m_partita);
    if (m_partita) {
        QPen pen;
        pen.setWidth(3);
        const QColor own = LineColor(m_partita->Team());
        pen.setColor(own);
        m_teamSeries->setPen(pen);
        m_teamSeries->setName(m_partita->Team()->Description());
        pen.setColor(OpponentsLineColor(m_partita->Opponents(), own));
        m_opponentsSeries->setPen(pen);
        m_opponentsSeries->setName(m_partita->Opponents()->Description());
        m_opponentsSeries->setVisible(m_partita->DoubleTeam());
    }
    showGameTime();
    // the chart has followed the filling by itself; the filter narrows it once more
    ApplyFilter();
}

void TfmCronologiaPartita::ApplyFilter() {
    if (!m_firstAction) return;
    const TWaitCursor wait;
    m_grid->setUpdatesEnabled(false);
    const auto thaw = qScopeGuard([this] { m_grid->setUpdatesEnabled(true); });
    // The filter and the move to the first row each tell the controls on their own: told once, at the
    // end, the grid, the detail and the chart each read the rows once per choice.
    m_events->DisableControls();
    const auto enable = qScopeGuard([this] { m_events->EnableControls(); });
    const QListWidgetItem* item = m_quarters->currentItem();
    const int filter = m_filter->ItemIndex();
    m_events->SetFilter(FCronologiaPartita::FilterText(
        item ? item->data(Qt::UserRole).toString() : QString(),
        FCronologiaPartita::TFiltroEventi(filter < 0 ? FCronologiaPartita::feImportant : filter)));
    m_events->SetFiltered(true);
    m_events->First();
}

void TfmCronologiaPartita::showSelectedEvent() {
    TQXTeam* side = nullptr;
    TQXPlayer* player = nullptr;
    if (m_partita && m_events->Active() && !m_events->IsEmpty()) {
        const QString teamId = m_events->FieldByName(QStringLiteral("IdTeamPlayer"))->AsString();
        const QString playerId = m_events->FieldByName(QStringLiteral("IdPlayer"))->AsString();
        if (!teamId.isEmpty()) {
            if (teamId == m_partita->Team()->Id())
                side = m_partita->Team();
            else if (teamId == m_partita->Opponents()->Id())
                side = m_partita->Opponents();
        }
        if (side && !playerId.isEmpty()) player = side->FindPlayer(playerId);
    }
    if (player) {
        FStatGrid::LoadPictureOrDefault(m_partitaPath + player->Picture(), m_picture,
                                        player->GetNoImageFullPath());
        m_picture->show();
    } else {
        m_picture->SetPicture(QImage());
        m_picture->hide();
    }
    if (side) {
        FStatGrid::LoadPictureOrDefault(m_partitaPath + side->Logo(), m_logo,
                                        MScoring::ImagesPath() + QStringLiteral("NoImage140X140.jpg"));
        m_logo->show();
    } else {
        m_logo->SetPicture(QImage());
        m_logo->hide();
    }
}

void TfmCronologiaPartita::showGameTime() {
    const QRectF plot = m_chart->chart()->plotArea();
    // The room a reading takes along the axis: lying, its width (every reading has the same digits'
    // width); upright, the height of its digits.
    const QFontMetricsF metrics(m_timeAxis->labelsFont());
    const QString reading = QStringLiteral("00:00");
    const QSizeF label(metrics.horizontalAdvance(reading), metrics.tightBoundingRect(reading).height());
    // Qt Charts draws a label in a box a pixel wider than its text on every side and as high as its
    // line: the axis keeps at its ends the room the box takes beyond the digits.
    const qreal box = std::max(1.0, (std::ceil(metrics.height()) + 2 - label.height()) / 2);
    const qreal width = std::max(plot.width() - 2 * box, 1.0);
    std::vector<int> durations;
    FCronologiaPartita::TClockAxis clock;
    QStringList names;
    int end = 0;
    if (m_partita) {
        durations = FCronologiaPartita::QuarterDurations(m_partita);
        end = std::accumulate(durations.cbegin(), durations.cend(), 0);
        clock = FCronologiaPartita::ClockAxis(durations, width, label);
        // each quarter named as its section has room for
        std::vector<qreal> rooms;
        rooms.reserve(durations.size());
        for (const int duration : durations)
            rooms.push_back(end > 0 ? duration * width / (end + 2 * clock.Margin) : 0);
        const QFontMetricsF nameMetrics(m_quartersAxis->labelsFont());
        names = FCronologiaPartita::QuarterAxisNames(
            FCronologiaPartita::QuarterNameForms(m_partita), rooms,
            [&nameMetrics](const QString& name) { return nameMetrics.horizontalAdvance(name); });
    }
    // a game without quarters still gets an axis a point could be read on
    if (end == 0) end = 600;
    const qreal perSecond = width / (end + 2 * clock.Margin);
    const qreal margin = clock.Margin + box / perSecond;
    // the lines of the minutes, two apart where one apart would run together
    const int step = perSecond * 60 >= 8 ? 60 : 120;
    QList<qreal> minutes;
    for (int at = 0; at <= end; at += step)
        minutes << at;
    QList<qreal> lines;
    for (const QString& text : m_minutesAxis->categoriesLabels())
        lines << m_minutesAxis->endValue(text);
    if (lines != minutes) {
        for (const QString& text : m_minutesAxis->categoriesLabels())
            m_minutesAxis->remove(text);
        m_minutesAxis->setStartValue(0);
        // unnamed lines, each label of its own: one, two, three… invisible characters
        for (qsizetype i = 0; i < minutes.size(); ++i)
            m_minutesAxis->append(QString(i + 1, QChar(0x200B)), minutes[i]);
    }
    for (QAbstractAxis* axis :
         std::initializer_list<QAbstractAxis*>{m_timeAxis, m_quartersAxis, m_minutesAxis})
        axis->setRange(-margin, end + margin);
    QList<int> seconds;
    for (const FCronologiaPartita::TAxisMark& mark : clock.Marks)
        seconds << mark.Seconds;
    // An unnamed quarter still has a label, an invisible one: Qt Charts misplaces the labels of a
    // category axis that follow an empty one. Two unnamed quarters' labels are kept apart.
    for (QString& name : names)
        if (name.isEmpty()) name = QChar(0x200B);
    names = NVDbChart::DistinctLabels(names);
    if (seconds == m_clockSeconds && clock.Upright == m_clockUpright &&
        names == m_quartersAxis->categoriesLabels() && !m_timeAxis->categoriesLabels().isEmpty())
        return;
    m_clockSeconds = seconds;
    m_clockUpright = clock.Upright;

    for (QCategoryAxis* axis : {m_timeAxis, m_quartersAxis})
        for (const QString& text : axis->categoriesLabels())
            axis->remove(text);
    m_timeAxis->setLabelsAngle(clock.Upright ? -90 : 0);
    // a reading on the value has no category before the first mark: the axis starts before it
    m_timeAxis->setStartValue(-margin - 1);
    QStringList labels;
    for (const FCronologiaPartita::TAxisMark& mark : clock.Marks)
        labels << mark.Label;
    // the same reading comes back in every quarter
    labels = NVDbChart::DistinctLabels(labels);
    for (size_t i = 0; i < clock.Marks.size(); ++i)
        m_timeAxis->append(labels[qsizetype(i)], clock.Marks[i].Seconds);
    m_quartersAxis->setStartValue(0);
    int quarterEnd = 0;
    for (size_t i = 0; i < durations.size() && i < size_t(names.size()); ++i) {
        quarterEnd += durations[i];
        m_quartersAxis->append(names[qsizetype(i)], quarterEnd);
    }
}

void TfmCronologiaPartita::fitAxes() {
    qreal maxY = 0;
    for (const QLineSeries* series : {m_teamSeries, m_opponentsSeries}) {
        if (!series->isVisible()) continue;
        for (const QPointF& p : series->points())
            maxY = std::max(maxY, p.y());
    }
    m_pointsAxis->setRange(0, std::max(10.0, std::ceil(maxY / 10.0) * 10.0));
    // Rounding to nice numbers changes the count of ticks it starts from: started from the same count
    // every time, the same rows give the same scale whatever was shown before.
    m_pointsAxis->setTickCount(kPointsTicks);
    m_pointsAxis->applyNiceNumbers();
}

QString TfmCronologiaPartita::PointsLabelAt(const QPoint& viewportPos) const {
    QChart* chart = m_chart->chart();
    const QPointF scene = m_chart->mapToScene(viewportPos);
    const QPointF inChart = chart->mapFromScene(scene);
    if (!chart->plotArea().contains(inChart)) return {};
    std::vector<FCronologiaPartita::TFlowLine> lines;
    for (QLineSeries* series : {m_teamSeries, m_opponentsSeries}) {
        if (!series->isVisible()) continue;
        FCronologiaPartita::TFlowLine line;
        line.Title = series->name();
        const QList<QPointF> points = series->points();
        line.Points.assign(points.begin(), points.end());
        for (int i = 0; i < points.size(); ++i)
            line.Labels << m_chart->PointLabel(series, i);
        lines.push_back(std::move(line));
    }
    if (lines.empty()) return {};
    const qreal x = chart->mapToValue(inChart, m_teamSeries).x();
    return FCronologiaPartita::FlowLabelText(lines, x);
}

void TfmCronologiaPartita::moveLabel(const QPoint& viewportPos) {
    const QString text = PointsLabelAt(viewportPos);
    if (text.isEmpty()) {
        m_points->hide();
        return;
    }
    m_points->setText(text);
    m_points->adjustSize();
    // beside the pointer as the chart's edges allow, and within the window whatever the chart's width
    const QWidget* viewport = m_chart->viewport();
    const QPoint place =
        FCronologiaPartita::FlowLabelPosition(viewport->mapTo(this, viewportPos), m_points->size(),
                                              QRect(viewport->mapTo(this, QPoint(0, 0)), viewport->size()));
    m_points->move(std::clamp(place.x(), 0, std::max(0, width() - m_points->width())),
                   std::clamp(place.y(), 0, std::max(0, height() - m_points->height())));
    m_points->show();
    m_points->raise();
}

void TfmCronologiaPartita::resizeEvent(QResizeEvent* event) {
    TfmBase::resizeEvent(event);
    NVXGuard::Run([this] { fitCentre(); });
}

void TfmCronologiaPartita::fitCentre() {
    // Bounds only, no fixed widths: the window must stay free to shrink. The left column keeps the width
    // its texts need; the centre and the chart share the rest up to their bounds, which fill it.
    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right() - 2 * std::max(m_body->spacing(), 0) -
                     m_body->itemAt(0)->sizeHint().width();
    const int centre = std::clamp(room - kChartNarrowest, kCentreNarrowest, kCentreWidth);
    for (QWidget* w : std::as_const(m_centre))
        w->setMaximumWidth(centre);
    m_chart->setMaximumWidth(std::max(room - centre, kChartNarrowest));
}

void TfmCronologiaPartita::fitPictures() {
    // The event's detail is read whole beside the pictures; where the centre is too narrow for both, the
    // pictures become smaller.
    QWidget* detailBox = m_picturePlaces[0]->parentWidget();
    const QLayout* box = detailBox->layout();
    if (!box) return;
    const QMargins margins = box->contentsMargins();
    const int detailNeed = m_detail->EditAreaWidth() + 2 * m_detail->frameWidth();
    const int side = std::clamp((detailBox->width() - detailNeed - margins.left() - margins.right() -
                                 2 * std::max(box->spacing(), 0)) /
                                    2,
                                kPictureSmallest, kPictureSide);
    for (QWidget* place : m_picturePlaces) {
        place->setFixedSize(side, side);
        for (auto* picture : place->findChildren<TPanelPicture*>(Qt::FindDirectChildrenOnly))
            picture->setGeometry(0, 0, side, side);
    }
}

void TfmCronologiaPartita::fitGridColumns() {
    // The team and the clock keep their width, or more where a title in the scout's language and the
    // grid's bold font asks for it; the player and the event share what is left in proportion, a long
    // name ending in "…" with the whole of it in its tooltip. The list keeps room for its scroll bar,
    // which comes with the rows.
    const QHeaderView* indicator = m_grid->verticalHeader();
    const int room = m_grid->width() - 2 * m_grid->frameWidth() -
                     (indicator->isHidden() ? 0 : indicator->sizeHint().width()) -
                     m_grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_grid);
    const int count = std::min(m_grid->ColumnCount(), int(std::size(kGridWidths)));
    int fixed = 0;
    int narrowing = 0;
    for (int i = 0; i < count; ++i)
        if (kGridNarrows[i])
            narrowing += kGridWidths[i];
        else
            fixed += std::max(kGridWidths[i], m_grid->Columns(i)->Width);
    const qreal scale = std::clamp(qreal(room - fixed) / narrowing, 0.0, 1.0);
    for (int i = 0; i < count; ++i)
        m_grid->Columns(i)->Width = kGridNarrows[i] ? std::max(kPlayerMinWidth, int(kGridWidths[i] * scale))
                                                    : std::max(kGridWidths[i], m_grid->Columns(i)->Width);
    m_grid->UpdateColumns();
}

bool TfmCronologiaPartita::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize)
        NVXGuard::Run([this] { fitGridColumns(); });
    if (watched == m_picturePlaces[0]->parentWidget() && event->type() == QEvent::Resize)
        NVXGuard::Run([this] { fitPictures(); });
    if (watched == m_chart->viewport()) {
        if (event->type() == QEvent::MouseMove)
            NVXGuard::Run([&] { moveLabel(static_cast<QMouseEvent*>(event)->position().toPoint()); });
        else if (event->type() == QEvent::Leave)
            m_points->hide();
    }
    return TfmBase::eventFilter(watched, event);
}

namespace FCronologiaPartita {

void ShowCronologia(QWidget* parent, TQXGame* game, const QString& partitaPath) {
    TfmCronologiaPartita form(parent);
    form.SetPartitaPath(partitaPath);
    form.SetPartita(game);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}

} // namespace FCronologiaPartita
