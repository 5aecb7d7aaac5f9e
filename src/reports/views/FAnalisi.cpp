/*
 * Shows a modal dialog that analyses one team of a game in horizontal bar charts. One page
 * compares the players by score, made shots or minutes; the other splits a single player's shots
 * into made and missed by kind. Both read the exPlayers dataset, which also carries two calculated
 * fields. The team chart is bound to the dataset and rescales when its data are refreshed, while
 * the player chart is filled by hand from the current record each time the grid scrolls. The game
 * and team must be set before the form is shown, since FormShow binds and scales the charts from
 * them.
 */
#include "reports/views/FAnalisi.h"

#include "app/live/FPlayer.h"
#include "app/shell/QXChartMessages.h"
#include "app/config/QXConfig.h"
#include "app/main/QXExports.h"
#include "app/shell/QXUtils.h"
#include "core/NVDB.h"
#include "controls/icons/FontPictoList.h"
#include "controls/base/NVXActions.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/edits/NVXComCtrls.h"
#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/style/NVXTypes.h"
#include "databinding/fields/NVFields.h"
#include "databinding/fields/NVLayout.h"
#include "databinding/exposers/NVVaultPresentation.h"
#include "databinding/grid/NVXDBGrid.h"
#include "databinding/forms/QXFormDataSets.h"
#include "model/MScoring.h"
#include "reports/views/NVDbChart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLegend>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

const int kAnalysisButtonWidth = 120;
const int kAnalysisButtonHeight = 39;
const int kAnalysisBottomHeight = 48;
const int kRadioWidth = 175;
const int kPlayersPanelWidth = 317;
const int kPlayersGridHeight = 283;

// A time field holds a fraction of a day: 0.025 times 1440 is 36 minutes.
const double kMinutesPerDay = 24 * 60;

// The values are the item indexes of the team page's radio group and also the positions in
// m_teamSeries and in the field list of bindTeamChart. The orders must change together.
enum TTeamItem { tiScore, tiMadeShots, tiMinutes };
// In the order of the items of the player page's radio group.
enum TPlayerItem { piAllShots, piMadeShots, piMissedShots };

// The font made larger by points (a font the user set in pixels grows in pixels).
QFont enlarged(QFont font, int points) {
    // Qt gives a point size of -1 for a font set in pixels. There a point counts as 4/3 of a
    // pixel, in whole numbers: 2 points add 2 pixels.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + points);
    else
        font.setPixelSize(font.pixelSize() + points * 4 / 3);
    return font;
}

QColor userColor(TColorAttribute attribute) {
    return NVXTypes::StyledSystemColor(QXConfig::GetRegistry().Color(attribute));
}

// A whole-number scale from lo to hi (an empty one stretched to one unit) with about ten ticks on round
// steps (1, 2, 5 times a power of ten), its ends on the steps: a count never shows a fraction. With
// room, the scale goes half a step beyond the longest bar, for the value written past its end.
void setWholeRange(QValueAxis& axis, qreal lo, qreal hi, bool room = false) {
    // Zero is made part of the scale whatever the values, so that bars start from a visible base
    // line.
    lo = std::floor(qMin(lo, qreal(0)));
    hi = std::ceil(qMax(hi, qreal(0)));
    // With no values both ends are 0 and the scale becomes 0 to 1, which also keeps the step and
    // the tick count from being worked out on an empty span.
    if (hi - lo < 1) hi = lo + 1;
    const qreal rough = (hi - lo) / 10;
    qreal step = 1;
    // A rough step of 1 or less keeps the step at 1, so ticks stay on whole numbers. Otherwise the
    // first of 1, 2, 5 or 10 times the power that is not below the rough step is taken: for 0 to
    // 39 the rough step is 3.9, the power 1 and the step 5.
    if (rough > 1) {
        const qreal power = std::pow(10.0, std::floor(std::log10(rough)));
        step = power;
        for (const qreal factor : {2.0, 5.0, 10.0})
            if (step < rough) step = power * factor;
    }
    // Only an end that has bars gets the extra half step. For 0 to 39 with step 5, room gives
    // 41.5, rounded up to 45; without room the scale ends at 40. An end at zero stays at zero.
    const qreal first = std::floor((room && lo < 0 ? lo - step / 2 : lo) / step) * step;
    const qreal last = std::ceil((room && hi > 0 ? hi + step / 2 : hi) / step) * step;
    axis.setRange(first, last);
    axis.setTickType(QValueAxis::TicksFixed);
    // The tick count includes both ends, hence the one added: 0 to 45 by 5 has 10 ticks. Rounding
    // keeps a quotient just under a whole number from losing a tick.
    axis.setTickCount(int(std::lround((last - first) / step)) + 1);
    axis.setMinorTickCount(0);
    axis.setLabelFormat(QStringLiteral("%d"));
}

// The values of the first bar set of each series shown in the chart.
void shownRange(const QChart& chart, const QList<QAbstractBarSeries*>& series, qreal& lo, qreal& hi) {
    // Starting from zero means the range includes zero, and that a chart with no series or no
    // values gives 0 to 0.
    lo = hi = 0;
    for (const QAbstractBarSeries* one : series) {
        // Series that selectTeamSeries took out still hold values; counting them would stretch the
        // scale to bars nobody sees. The cast is there because the list holds non-const pointers.
        if (!chart.series().contains(const_cast<QAbstractBarSeries*>(one))) continue;
        const QBarSet* set = one->barSets().value(0);
        for (int i = 0; set && i < set->count(); ++i) {
            lo = qMin(lo, set->at(i));
            hi = qMax(hi, set->at(i));
        }
    }
}

// Replaces the values instead of adding to them. An empty list leaves the set without bars.
void setValues(QBarSet& set, const QList<qreal>& values) {
    if (set.count() > 0) set.remove(0, set.count());
    set.append(values);
}

} // namespace

namespace FAnalisi {

// Reaches the axes and bar series that are in the chart at the time of the call. A series taken
// out earlier would keep its former label font and colour, so the charts are styled while all
// their series are still in place.
void StyleChart(TNVDbChart& chart, const QFont& font) {
    QChart* c = chart.chart();
    const QColor text = NVXTypes::StyledSystemColor(clWindowText);
    c->setBackgroundBrush(NVXTypes::StyledSystemColor(clWindow));
    c->setPlotAreaBackgroundVisible(false);
    c->setMargins(QMargins(5, 5, 5, 5));
    c->setAnimationOptions(QChart::NoAnimation);
    QFont title = enlarged(font, 2);
    title.setBold(true);
    c->setTitleFont(title);
    c->setTitleBrush(text);
    QFont axisTitle = font;
    axisTitle.setBold(true);
    for (QAbstractAxis* axis : c->axes()) {
        axis->setTitleFont(axisTitle);
        axis->setTitleBrush(text);
        axis->setLabelsFont(font);
        axis->setLabelsBrush(text);
        // The grid is the text colour at an opacity of 40 out of 255, so it stays faint on a light
        // or a dark background alike.
        QColor grid = text;
        grid.setAlpha(40);
        axis->setGridLineColor(grid);
        axis->setLinePenColor(grid);
    }
    c->legend()->setFont(font);
    c->legend()->setLabelColor(text);
    for (QAbstractSeries* series : c->series())
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series))
            for (QBarSet* set : bars->barSets()) {
                set->setLabelFont(font);
                set->setLabelColor(text);
            }
}

// Blocks until the dialog is closed. The form lives on the stack and keeps the game and team as
// plain pointers, so both must exist until this returns.
void ShowAnalysis(const TQXGameViewRequest& request) {
    TfmAnalisi form(request.Parent);
    form.SetPartita(request.Game);
    form.SetTeam(request.Team);
    form.setWindowState(form.windowState() | Qt::WindowMaximized);
    form.exec();
}

} // namespace FAnalisi

// Creates the datasets first, then adds the calculated fields and events, and then builds the
// controls that use them. No dataset is opened here: SetPartita and SetTeam do that once the form
// is complete.
TfmAnalisi::TfmAnalisi(QWidget* parent)
    : TfmBase(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_sets(
          std::make_unique<QXFormDataSets::TAnalysisDataSets>(QXFormDataSets::CreateAnalysisDataSets(this))) {
    setObjectName(QStringLiteral("fmAnalisi"));
    setWindowTitle(QStringLiteral("Match analysis with graphs"));
    setMinimumSize(1000, 600);
    resize(1000, 600);
    SetHelpKeyword(QStringLiteral("events-history"));

    // "Made shots" counts the shots that went in, of every kind, and the minutes played are a number to
    // draw a bar of: no attribute of the player holds either
    m_madeShots = m_sets->exPlayers->AddField<TNVIntegerField>(QStringLiteral("Made_Shots"), fkCalculated);
    m_madeShots->SetDisplayLabel(QStringLiteral("Made shots"));
    m_playedMinutes =
        m_sets->exPlayers->AddField<TNVFloatField>(QStringLiteral("Played_Minutes"), fkCalculated);
    m_playedMinutes->SetDisplayLabel(QStringLiteral("Minutes played"));
    // Runs for the record being calculated, from which fieldValue reads too. With 4, 5 and 2 shots
    // made of the three kinds, Made_Shots is 11: a count of shots, not of points.
    m_sets->exPlayers->OnCalcFields = [this](TDataSet* players) {
        m_madeShots->SetAsInteger(fieldValue("OK_T1") + fieldValue("OK_T2") + fieldValue("OK_T3"));
        const TField* played = players->FieldByName(QStringLiteral("Played_Time"));
        // A player without a time gets 0 minutes and so still has a place in the chart.
        m_playedMinutes->SetAsFloat(played->IsNull() ? 0.0 : played->AsDateTime() * kMinutesPerDay);
    };
    // Moving to another row of the grid redraws the player chart. The event is set before that
    // chart exists, so the dataset must not be opened or scrolled until the pages are built.
    m_sets->exPlayers->AfterScroll = [this](TDataSet*) { NVXGuard::Run([this] { RefreshPlayerChart(); }); };
    // the shots are named as the player's panel heads their columns, in the scout's language
    m_shotKinds = FPlayer::ShotCaptions();

    // The actions come before the bottom panel, whose buttons take them.
    buildActions();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pcMain = new TNVXPageControl(this);
    m_pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(m_pcMain, 1);
    buildTeamPage();
    buildPlayerPage();
    buildBottomPanel(this);
    FinishCreate();
}

// The members are destroyed after this body and the child widgets later still, in the base class.
// An event arriving in between would call into a form already partly gone.
TfmAnalisi::~TfmAnalisi() {
    // the datasets' events and the chart's re-reading (the datasets close as they go) reach into the
    // form: they go quiet before the form's parts do
    disconnect(m_dbChart, nullptr, this, nullptr);
    m_sets->exPlayers->AfterScroll = nullptr;
    m_sets->exPlayers->OnCalcFields = nullptr;
}

void TfmAnalisi::buildActions() {
    m_icons = FontPictoList::MakeIconFontList(
        this, {"printer", "help-circle", "close-octagon", "pen-off", "check-circle"}, 24);
    m_icons->setObjectName(QStringLiteral("FontPictoList"));
    m_stampaAction =
        NVXActions::MakeAction(this, "StampaMappaAction", QStringLiteral("Print"),
                               QStringLiteral("Print of graph"), m_icons, QStringLiteral("printer"));
    m_aiutoAction = NVXActions::MakeAction(this, "AiutoAction", QStringLiteral("Help"),
                                           QStringLiteral("Help about match analysis"), m_icons,
                                           QStringLiteral("help-circle"));
    m_chiudiAction =
        NVXActions::MakeAction(this, "ChiudiMappaAction", QStringLiteral("Close (Esc)"),
                               QStringLiteral("Close (Esc)"), m_icons, QStringLiteral("close-octagon"));
    // The chart is looked up when the action is triggered, so the page in front at that moment is
    // the one printed.
    connect(m_stampaAction, &QAction::triggered, this,
            NVXGuard::Slot([this] { ActiveChart()->ShowPrintPreview(); }));
    connect(m_aiutoAction, &QAction::triggered, this,
            NVXGuard::Slot([this] { FBase::ShowHelp(HelpKeyword(), HelpContext()); }));
    connect(m_chiudiAction, &QAction::triggered, this, NVXGuard::Slot([this] { done(mrCancel); }));
}

// Builds the radio group and a chart with three series over the same two axes, each series holding
// one bar set. All three start out in the chart; selectTeamSeries later leaves only the chosen
// one.
void TfmAnalisi::buildTeamPage() {
    m_tsSquadra = new QWidget(m_pcMain);
    m_tsSquadra->setObjectName(QStringLiteral("tsSquadra"));
    auto* layout = new QHBoxLayout(m_tsSquadra);
    m_rgTipo = new TNVXRadioGroup(m_tsSquadra);
    m_rgTipo->setObjectName(QStringLiteral("rgTipo"));
    m_rgTipo->setTitle(QStringLiteral("Change graphs"));
    m_rgTipo->SetItems(
        {QStringLiteral("Score"), QStringLiteral("Made shots"), QStringLiteral("Minutes played")});
    // Set before the signal is connected: the handler works on the chart and series, which are
    // made further down.
    m_rgTipo->SetItemIndex(tiScore);
    // as wide as its longest choice in the scout's language asks
    m_rgTipo->setMinimumWidth(kRadioWidth);
    m_rgTipo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    connect(m_rgTipo, &TNVXRadioGroup::itemIndexChanged, this,
            NVXGuard::Slot([this] { selectTeamSeries(); }));
    // three choices read best together at the top, not spread down the page
    layout->addWidget(m_rgTipo, 0, Qt::AlignTop);

    m_dbChart = new TNVDbChart(m_tsSquadra);
    m_dbChart->setObjectName(QStringLiteral("DBChart"));
    layout->addWidget(m_dbChart, 1);
    QChart* chart = m_dbChart->chart();
    chart->legend()->hide();
    m_teamPlayersAxis = new QBarCategoryAxis(chart);
    m_teamPlayersAxis->setObjectName(QStringLiteral("TeamPlayersAxis"));
    m_teamPlayersAxis->setTitleText(QXChartMessages::MsgTeamPlayers());
    m_teamValueAxis = new QValueAxis(chart);
    m_teamValueAxis->setObjectName(QStringLiteral("TeamValueAxis"));
    chart->addAxis(m_teamPlayersAxis, Qt::AlignLeft);
    chart->addAxis(m_teamValueAxis, Qt::AlignBottom);
    // What differs between the three series. The title is a function, so its text is fetched when
    // the page is built.
    struct TSeriesDesign {
        const char* Name;
        QString (*Title)();
        TColorAttribute Color;
        bool Marks;
    };
    // The order must follow the radio group's items, because the chosen index picks the series.
    for (const TSeriesDesign& design :
         {TSeriesDesign{"SerieScore", QXChartMessages::MsgTeamScore, caScore, true},
          TSeriesDesign{"SeriePoints", QXChartMessages::MsgMadeShots, caOK, true},
          TSeriesDesign{"SerieTempoGiocato", QXChartMessages::MsgTeamMinutesPlayed, caTime, false}}) {
        auto* series = new QHorizontalBarSeries(chart);
        series->setObjectName(QLatin1String(design.Name));
        series->setName(design.Title());
        auto* set = new QBarSet(series->name(), series);
        set->setColor(userColor(design.Color));
        // A factor of 150 makes the border one and a half times darker than the fill.
        set->setBorderColor(userColor(design.Color).darker(150));
        series->append(set);
        series->setBarWidth(0.7);
        series->setLabelsVisible(design.Marks);
        // The numbers stand past the ends of the bars, which is why updateTeamAxis asks
        // setWholeRange for room.
        series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
        series->setLabelsFormat(QStringLiteral("@value"));
        // every digit of a whole number: the chart's own six would write an evaluation of eight digits
        // as "-1.58384e+07"
        series->setLabelsPrecision(std::numeric_limits<int>::digits10 + 1);
        // A series can be attached only to axes of the chart it is in, so both axes and the series
        // are added to the chart first.
        chart->addSeries(series);
        series->attachAxis(m_teamPlayersAxis);
        series->attachAxis(m_teamValueAxis);
        m_teamSeries << series;
    }
    // New data may hold a longer bar or a negative one, so the value axis is fitted again after
    // each refresh.
    connect(m_dbChart, &TNVDbChart::DataRefreshed, this, NVXGuard::Slot([this] { updateTeamAxis(); }));
    // the page's title is its tab's, translated with the form (FormShow)
    m_tsSquadra->setWindowTitle(QStringLiteral("Team score analysis"));
    m_pcMain->addTab(m_tsSquadra, m_tsSquadra->windowTitle());
}

// Puts a fixed-width panel with the player grid and the choice of shots on the left, and the chart
// on the right. The grid is the selector: its current row is the dataset's current record, which
// RefreshPlayerChart draws.
void TfmAnalisi::buildPlayerPage() {
    m_tsPlayers = new QWidget(m_pcMain);
    m_tsPlayers->setObjectName(QStringLiteral("tsPlayers"));
    auto* layout = new QHBoxLayout(m_tsPlayers);
    auto* left = new QWidget(m_tsPlayers);
    left->setObjectName(QStringLiteral("paPlayers"));
    left->setFixedWidth(kPlayersPanelWidth);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);

    auto* header = new QLabel(QStringLiteral("Player choice"), left);
    header->setObjectName(QStringLiteral("paElencoPlayers"));
    header->setFixedHeight(21);
    header->setAlignment(Qt::AlignCenter);
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, NVXTypes::StyledSystemColor(clActiveCaption));
    palette.setColor(QPalette::WindowText, NVXTypes::StyledSystemColor(clHighlightText));
    header->setPalette(palette);
    leftLayout->addWidget(header);

    m_dgPlayers = new TNVXDbGrid(left);
    m_dgPlayers->setObjectName(QStringLiteral("dgPlayers"));
    m_dgPlayers->setToolTip(QStringLiteral("Choose player"));
    m_dgPlayers->setFixedHeight(kPlayersGridHeight);
    m_dgPlayers->SetOptions(dgTitles | dgIndicator | dgRowSelect | dgColLines | dgRowLines |
                            dgAlwaysShowSelection);
    m_dgPlayers->SetReadOnly(true);
    TNVCustomLayout columns;
    columns.SetLines({QStringLiteral("Number|3|0|0|1|\"N°\"|TopLeft|3|Center"),
                      QStringLiteral("Description|30|0|0|1|\"Description\"|TopLeft|30|LeftJustify")});
    // The two widths add up to 273 of the panel's 317 pixels, leaving 44 for the row indicator,
    // the grid lines and a scroll bar.
    m_dgPlayers->AfterCreateColumnByLayout = [](TColumn* column) {
        const bool number = column->FieldName == QLatin1String("Number");
        column->Width = number ? 40 : 233;
        if (number) column->Alignment = taCenter;
    };
    m_dgPlayers->SetCustomLayout(columns);
    // the grid titles a column with its field's own title
    m_sets->exPlayers->FieldByName(QStringLiteral("Number"))
        ->setProperty("ColumnTitle", QStringLiteral("N°"));
    // Connected last, when the column layout, the width hook and the title property are already in
    // place.
    m_dgPlayers->SetDataSource(m_sets->dsPlayers);
    leftLayout->addWidget(m_dgPlayers);

    m_rgTipoPlayer = new TNVXRadioGroup(left);
    m_rgTipoPlayer->setObjectName(QStringLiteral("rgTipoPlayer"));
    m_rgTipoPlayer->setTitle(QStringLiteral("Change graphs"));
    m_rgTipoPlayer->SetItems(
        {QStringLiteral("All shots"), QStringLiteral("Made Shots"), QStringLiteral("Missed shots")});
    // As on the team page, chosen before the signal is connected: RefreshPlayerChart needs the bar
    // sets created below.
    m_rgTipoPlayer->SetItemIndex(piAllShots);
    connect(m_rgTipoPlayer, &TNVXRadioGroup::itemIndexChanged, this,
            NVXGuard::Slot([this] { RefreshPlayerChart(); }));
    leftLayout->addWidget(m_rgTipoPlayer);
    leftLayout->addStretch(1);
    layout->addWidget(left);

    m_dbChartPlayers = new TNVDbChart(m_tsPlayers);
    m_dbChartPlayers->setObjectName(QStringLiteral("DbChartPlayers"));
    layout->addWidget(m_dbChartPlayers, 1);
    QChart* chart = m_dbChartPlayers->chart();
    chart->legend()->setAlignment(Qt::AlignTop);
    m_playerKindAxis = new QBarCategoryAxis(chart);
    m_playerKindAxis->setObjectName(QStringLiteral("PlayerKindAxis"));
    m_playerKindAxis->setTitleText(QXChartMessages::MsgPlayerShotKind());
    m_playerValueAxis = new QValueAxis(chart);
    m_playerValueAxis->setObjectName(QStringLiteral("PlayerValueAxis"));
    m_playerValueAxis->setTitleText(QXChartMessages::MsgPlayerShotCount());
    chart->addAxis(m_playerKindAxis, Qt::AlignLeft);
    chart->addAxis(m_playerValueAxis, Qt::AlignBottom);
    // A first scale, from 0 to 20 in steps of 2, until FormShow sets the one that suits the team.
    setWholeRange(*m_playerValueAxis, 0, 20);

    // Made and missed shots share one bar for each kind, so with both shown its full length is the
    // number of attempts.
    m_playerSeries = new QHorizontalStackedBarSeries(chart);
    m_playerSeries->setObjectName(QStringLiteral("PlayerShots"));
    m_playerSeries->setBarWidth(0.6);
    m_playerSeries->setLabelsVisible(true);
    m_playerSeries->setLabelsPosition(QAbstractBarSeries::LabelsCenter);
    // made and missed shots are the user's colours of a success and of a failure
    m_madeSet = new QBarSet(QXChartMessages::MsgMadeShots(), this);
    m_madeSet->setObjectName(QStringLiteral("Series2"));
    m_madeSet->setColor(userColor(caOK));
    m_missedSet = new QBarSet(QXChartMessages::MsgMissedShots(), this);
    m_missedSet->setObjectName(QStringLiteral("Series1"));
    m_missedSet->setColor(userColor(caKO));
    // The series now owns the set. RefreshPlayerChart takes both sets out and puts back those
    // chosen, in this same order.
    m_playerSeries->append(m_madeSet);
    m_playerSeries->append(m_missedSet);
    chart->addSeries(m_playerSeries);
    m_playerSeries->attachAxis(m_playerKindAxis);
    m_playerSeries->attachAxis(m_playerValueAxis);
    m_tsPlayers->setWindowTitle(QStringLiteral("Score player analysis"));
    m_pcMain->addTab(m_tsPlayers, m_tsPlayers->windowTitle());
}

// The action supplies what the button shows and does; the name is for finding the widget.
TNVXBitBtn* TfmAnalisi::makeButton(QWidget* parent, const char* name, TAction* action) {
    auto* button = new TNVXBitBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->SetAction(action);
    // as wide as its caption asks, which the translation sets after the button is made
    button->setMinimumWidth(kAnalysisButtonWidth);
    button->setFixedHeight(kAnalysisButtonHeight);
    // A fixed policy holds the button at its size hint, and the minimum set above widens it when
    // the caption asks for less than 120 pixels.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

// The panel's 48 pixels hold a button of 39 and the margins of 4 above and below. The stretch
// pushes the buttons to the right.
void TfmAnalisi::buildBottomPanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("BottomPanel"));
    panel->setFixedHeight(kAnalysisBottomHeight);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addStretch(1);
    layout->addWidget(makeButton(panel, "StampaButton", m_stampaAction));
    layout->addWidget(makeButton(panel, "AiutoButton", m_aiutoAction));
    TNVXBitBtn* close = makeButton(panel, "ChiudiButton", m_chiudiAction);
    close->SetCancel(true);
    layout->addWidget(close);
    // The parent must already have a vertical box layout, as the cast is not checked. The
    // constructor adds the pages first, so the panel ends up beneath them.
    static_cast<QVBoxLayout*>(parent->layout())->addWidget(panel);
}

// Uses the icon list and both charts, so it must not run before they are built. The form's own
// font turns bold, while the charts take the user's font as configured.
void TfmAnalisi::FormCreate() {
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    QXUtils::ApplyIconColors(*m_icons);
    const QFont& userFont = QXConfig::GetRegistry().Font();
    FAnalisi::StyleChart(*m_dbChart, userFont);
    FAnalisi::StyleChart(*m_dbChartPlayers, userFont);
}

void TfmAnalisi::SetPartita(TQXGame* value) {
    m_partita = value;
    m_sets->exPartita->SetSubject(value);
    m_sets->exPartita->Open();
}

// The players get no subject of their own here: exPlayers is opened after exSquadra has been given
// its team and opened.
void TfmAnalisi::SetTeam(TQXTeam* value) {
    m_team = value;
    m_sets->exSquadra->SetSubject(value);
    m_sets->exSquadra->Open();
    m_sets->exPlayers->Open();
}

// Reads the current player's record, with a null field counted as 0. The name must be a field of
// exPlayers.
int TfmAnalisi::fieldValue(const char* name) const {
    const TField* field = m_sets->exPlayers->FieldByName(QLatin1String(name));
    return field->IsNull() ? 0 : field->AsInteger();
}

// Copes with a missing game or team: that half stays empty and the dash remains.
QString TfmAnalisi::subjectCaption() const {
    return (m_partita ? m_partita->Description() : QString()) + QStringLiteral(" - ") +
           (m_team ? m_team->Description() : QString());
}

TNVDbChart* TfmAnalisi::ActiveChart() const {
    return m_pcMain->currentWidget() == m_tsSquadra ? m_dbChart : m_dbChartPlayers;
}

// Pairs each series with the field at the same index, labelled by the player's description. The
// order of the fields must match the order in which buildTeamPage adds the series.
void TfmAnalisi::bindTeamChart() {
    const QString fields[] = {QStringLiteral("Score"), m_madeShots->FieldName(),
                              m_playedMinutes->FieldName()};
    for (int i = 0; i < m_teamSeries.size(); ++i)
        m_dbChart->BindSeries(m_teamSeries[i],
                              {m_sets->exPlayers, QString(), fields[i], QStringLiteral("Description")});
}

// Titles the window and tabs, then binds the team chart before selectTeamSeries, which measures
// the bound values or has them read again.
void TfmAnalisi::FormShow() {
    setWindowTitle(subjectCaption());
    for (int i = 0; i < m_pcMain->count(); ++i)
        m_pcMain->setTabText(i, m_pcMain->widget(i)->windowTitle());
    bindTeamChart();
    m_pcMain->setCurrentWidget(m_tsSquadra);
    selectTeamSeries();
    RefreshPlayerChart();
    // a side without players still gets a scale a bar could be read on
    const int most = m_team ? m_team->MaxShotAttempts() : 0;
    // The scale comes from the team's maximum and stays put as the grid moves from player to
    // player, so that their bars can be compared. A maximum of 23 gives 0 to 25 in steps of 5. No
    // extra room is needed, as the numbers stand inside the bars.
    setWholeRange(*m_playerValueAxis, 0, most);
    QXUtils::ApplyIconColors(*m_icons);
}

void TfmAnalisi::selectTeamSeries() {
    // Bar series of one chart stand side by side in each category: the series not chosen leave the chart
    // (still read from the players), so that the one chosen has its bars level with the players' names.
    QChart* chart = m_dbChart->chart();
    const int selected = m_rgTipo->ItemIndex();
    // Stays false when the chosen series was already in place with both axes. In that case nothing
    // is read again and fitting the scale is enough.
    bool attached = false;
    for (int i = 0; i < m_teamSeries.size(); ++i) {
        QAbstractBarSeries* series = m_teamSeries[i];
        const bool shown = chart->series().contains(series);
        if (i != selected) {
            if (!shown) continue;
            chart->removeSeries(series);
            // out of the chart the series is still the chart's to free
            series->setParent(chart);
            continue;
        }
        if (!shown) chart->addSeries(series);
        // Taking a series out of the chart also detaches it from the axes, so one that comes back
        // must be attached again to both.
        for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*>{m_teamPlayersAxis, m_teamValueAxis})
            if (!series->attachedAxes().contains(axis)) {
                series->attachAxis(axis);
                attached = true;
            }
        m_dbChart->SetTitle(subjectCaption() + QStringLiteral(" - ") + m_rgTipo->Items().value(i));
    }
    // a category axis a series is attached to anew numbers the bars: the players' names come back
    if (attached)
        m_dbChart->RefreshData();
    else
        updateTeamAxis();
}

// Fits the scale to the bars of the chosen series. A negative value extends it to the left of
// zero: -12 to 0 becomes -14 to 0, in steps of 2.
void TfmAnalisi::updateTeamAxis() {
    qreal lo = 0;
    qreal hi = 0;
    shownRange(*m_dbChart->chart(), m_teamSeries, lo, hi);
    setWholeRange(*m_teamValueAxis, lo, hi, true);
}

// Redraws the chart for the grid's current player and the chosen kind of shots. It runs on each
// scroll of the dataset, on a change of the radio group and when the form is shown, and rebuilds
// the series from scratch each time.
void TfmAnalisi::RefreshPlayerChart() {
    m_dbChartPlayers->update();
    const int selected = m_rgTipoPlayer->ItemIndex();
    const bool made = selected == piAllShots || selected == piMadeShots;
    const bool missed = selected == piAllShots || selected == piMissedShots;
    // a set shown is in the series, in the order made, missed; one taken out stays the form's
    for (QBarSet* set : {m_madeSet, m_missedSet})
        if (m_playerSeries->take(set)) set->setParent(this);
    // Both sets were taken out above, so appending here neither doubles one nor changes the order,
    // whatever was shown before.
    if (made) m_playerSeries->append(m_madeSet);
    if (missed) m_playerSeries->append(m_missedSet);

    TNVVaultExposer* players = m_sets->exPlayers;
    // A closed or empty dataset has no record to read. The chart is then left without categories
    // and bars instead of keeping the previous player's.
    const bool hasPlayer = players->Active() && !players->IsEmpty();
    QStringList kinds;
    QList<qreal> madeValues, missedValues;
    if (hasPlayer) {
        // The captions must be in the order of the kinds in the loop below, since names and values
        // are matched by position.
        kinds = m_shotKinds;
        for (const char* kind : {"T1", "T2", "T3"}) {
            // Joins the prefix and the kind into a field name, such as OK_T2 for the made shots
            // and KO_T2 for the missed ones.
            madeValues << fieldValue((QByteArray("OK_") + kind).constData());
            missedValues << fieldValue((QByteArray("KO_") + kind).constData());
        }
    }
    // Both sets are filled, including one that is out of the series, so neither is left with
    // another player's numbers.
    setValues(*m_madeSet, madeValues);
    setValues(*m_missedSet, missedValues);
    m_playerKindAxis->setCategories(kinds);
    const QString player =
        hasPlayer ? players->FieldByName(QStringLiteral("Description"))->AsString() : QString();
    // Without a player the title ends after the last dash.
    m_dbChartPlayers->SetTitle(subjectCaption() + QStringLiteral(" - ") + player);
}
