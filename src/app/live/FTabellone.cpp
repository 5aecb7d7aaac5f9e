/*
 * Shows one quarter of a game as a scoreboard and turns clicks on it into changes of the game
 * model. Clicks and actions change the model, then refreshAll goes through Assign to ShowQuarter
 * or AzzeraTabellone, which write the labels and lists anew from the model. The quarter on show,
 * m_tempoVisualizzato, can be an earlier one than the game's current quarter, and updateActions
 * weighs the two to decide which buttons work. The actions must exist before the layout that puts
 * them on buttons, and UpdateGUI must set the LED fonts before it measures the digit windows.
 */
#include "app/live/FTabellone.h"

#include "app/shell/CourtlogLib.h"
#include "app/shell/QXUtils.h"
#include "controls/icons/FontPictoList.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXActions.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXElidedLabel.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXIconResources.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVGraphicUtils.h"
#include "core/NVStrUtils.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "model/QXEventi.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>

#include <cmath>

namespace {

// Help contexts of the board's questions.
constexpr int HelpNoTimerRefine = 1210;
constexpr int HelpEndOfGame = 1360;
constexpr int HelpExtraTime = 1365;
constexpr int HelpMatchStatus = 1370;

const QColor LedBackground = Qt::black;
const QColor ClockDigits = Qt::yellow;
const QColor PointsDigits = QColor(243, 102, 56);

// What a line of a side's list holds besides its text.
enum TRecordKind { rkTimeOut, rkFoul, rkTeamReb };
// The roles start at Qt::UserRole because the numbers below it belong to Qt's own item data.
constexpr int KindRole = Qt::UserRole;
// The record's index among those of its own kind, not the row in the list. With two time outs and
// one foul, the foul stands in row 2 but holds index 0.
constexpr int RecordRole = Qt::UserRole + 1;
// How many characters of the line are the event's name; the quarter and the clock follow it.
constexpr int CaptionRole = Qt::UserRole + 2;

// A line too long for its list is cut in the event's name, so that the quarter and the clock after it
// stay in sight; pointing at a cut line tells it whole.
class TEventLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The line as the list has room for it.
    static QString ShownLine(const QStyleOptionViewItem& option, const QModelIndex& index) {
        // The text is read from the model, not from option.text, because initStyleOption below
        // replaces option.text with the cut line. Reading the option would cut a line that is
        // already cut, and helpEvent could no longer tell a whole line from a shortened one.
        QString line = index.data(Qt::DisplayRole).toString();
        // An option can come without a widget; the application's style then measures in place of
        // the view's.
        const QWidget* view = option.widget;
        const QStyle* style = view ? view->style() : QApplication::style();
        // Qt's styles draw an item's text inset by the focus margin plus one pixel at either side,
        // so that much is taken off here. With a margin of 2, the text has 2 * (2 + 1) = 6 pixels
        // less than its rectangle. Without this the style would find the line still too wide and
        // cut its end, where the clock stands.
        const int room = style->subElementRect(QStyle::SE_ItemViewItemText, &option, view).width() -
                         2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        // a list too narrow even for the quarter and the clock cuts them too
        return NVXElidedLabel::ElidedPart(option.fontMetrics, line, 0, index.data(CaptionRole).toInt(), room);
    }

    // A line is never wider than the list shows: the list does not scroll sideways, it cuts the line.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The base class measures through the virtual initStyleOption, so it already works on the
        // shortened text. The width is then held to the viewport's, while the height stays as the
        // style wants it; without a view in the option the hint is passed on as it is.
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            hint.setWidth(qMin(hint.width(), view->viewport()->width()));
        return hint;
    }

    // Only a tool tip request over a real line is handled here, and only when that line is drawn
    // cut; everything else goes to the base class.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QStyleOptionViewItem shown = option;
        // The qualified call skips the override below on purpose: shown keeps the whole text,
        // while its font and rectangle are filled in for ShownLine to measure with.
        QStyledItemDelegate::initStyleOption(&shown, index);
        const QString line = shown.text;
        if (ShownLine(shown, index) == line)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        // The whole line comes first and the list's own hint under it. Passing the item's
        // rectangle makes Qt hide the tip once the pointer leaves that line, so it never stays up
        // over a neighbour.
        QToolTip::showText(event->globalPos(), line + u'\n' + view->toolTip(), view->viewport(), option.rect);
        return true;
    }

protected:
    // Painting and measuring both come through here, so the line is cut the same way in both. The
    // base call has to run first, since ShownLine measures with the font, rectangle and item
    // features it puts into the option.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = ShownLine(*option, index);
    }
};

void setLedFont(QWidget* widget, int pixelSize) {
    // RegisterLedFont throws when the face cannot be loaded, in which case the widget keeps its
    // former font and height.
    QFont font(FTabellone::RegisterLedFont());
    font.setBold(false);
    // QFont takes only pixel sizes above zero, so a very small board still gets size 1.
    font.setPixelSize(qMax(1, pixelSize));
    widget->setFont(font);
    // The segment face draws up to its full ascent: a cell never clips the top of its digits.
    widget->setMinimumHeight(QFontMetrics(font).height() + 4);
}

// Team records are matched to a quarter by its number, while the game's events are matched by the
// quarter's id in quarterHasHistory.
bool isRecordOf(const TQXTeamRecord* record, const TQXQuarter* quarter) {
    return record->Quarter_Num() == quarter->Number();
}

// Whether the quarter holds anything the scout recorded: an event recorded in it, a team record
// stamped with it, or figures of its own (the opponents' points and fouls of a one-team game are typed
// on the board without an event). Such a quarter is part of the game's history and is never taken away
// by browsing, even before its clock has run.
bool quarterHasHistory(const TQXGame* game, const TQXQuarter* quarter) {
    // The quarter's own figures are tested first, as they need no loop over events or records. Any
    // value other than zero counts, so a negative figure keeps the quarter too.
    for (const int figure :
         {quarter->Team_Partial_Points(), quarter->Opponents_Partial_Points(), quarter->Team_Fouls(),
          quarter->Opponents_Fouls(), quarter->Team_TeamRebs(), quarter->Opponents_TeamRebs()})
        if (figure != 0) return true;
    for (int i = 0; i < game->EventsCount(); ++i)
        if (game->Events(i)->IdGameTime() == quarter->Id()) return true;
    // Both sides are searched, for each of the three kinds of record. A new kind of team record
    // has to be added here as well, or tempoPrec could delete a quarter that holds nothing but
    // that kind.
    for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
        for (int i = 0; i < team->TimeOutCount(); ++i)
            if (isRecordOf(team->GeTQXTimeOuts(i), quarter)) return true;
        for (int i = 0; i < team->FoulsCount(); ++i)
            if (isRecordOf(team->GeTQXFouls(i), quarter)) return true;
        for (int i = 0; i < team->TeamRebsCount(); ++i)
            if (isRecordOf(team->GeTQXTeamRebs(i), quarter)) return true;
    }
    return false;
}

} // namespace

// --- the cell --------------------------------------------------------------------------------------------

TScoreboardCell::TScoreboardCell(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
}

// A click is counted at the release, and only if the press armed it. Each press sets both flags
// anew, so pressing a second button drops the first one's click. The right button arms only when
// it is the one button down and no modifier key is held.
void TScoreboardCell::mousePressEvent(QMouseEvent* event) {
    m_leftArmed = event->button() == Qt::LeftButton;
    m_rightArmed = event->button() == Qt::RightButton && event->buttons() == Qt::RightButton &&
                   event->modifiers() == Qt::NoModifier;
    QLabel::mousePressEvent(event);
}

void TScoreboardCell::mouseReleaseEvent(QMouseEvent* event) {
    // Qt keeps sending the mouse to the widget that was pressed, so a release can arrive from
    // outside it. Sliding off the cell before letting go therefore cancels the click.
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_leftArmed) {
        // The flag is cleared before the signal goes out, because a connected slot may open a
        // dialog and handle other events before it returns.
        m_leftArmed = false;
        if (inside) emit clicked();
    } else if (event->button() == Qt::RightButton && m_rightArmed) {
        m_rightArmed = false;
        // At a release, buttons() no longer counts the button that was let go, so NoButton means
        // that nothing else is still held.
        if (inside && event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier)
            emit rightClicked();
    }
    QLabel::mouseReleaseEvent(event);
}

// A double click reaches the cell as press, release, double click, release, and yields clicked
// once and doubleClicked once. The base handler is left out because QWidget's version calls
// mousePressEvent, which would arm the left button again and make the last release a further
// click.
void TScoreboardCell::mouseDoubleClickEvent(QMouseEvent* event) {
    // The press of the pair's second click was already taken as a press: its release adds nothing.
    m_leftArmed = false;
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

// --- the board -------------------------------------------------------------------------------------------

TfmTabellone::TfmTabellone(QWidget* parent, TQXGame* game) : TfrBase(parent), m_partita(game) {
    setObjectName(QStringLiteral("fmTabellone"));
    setVisible(false);
    // Without this a child widget does not paint its own background, and the palette's Window
    // colour set below would not show.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, NVGraphicUtils::ColorToQColor(clMoneyGreen, palette));
    setPalette(palette);

    m_bigIcons = new TFontPictoList(this);
    m_smallIcons = new TFontPictoList(this);
    // The order matters: buildActions puts icons into the two lists made above, buildLayout puts
    // the actions on buttons, and the connections and AzzeraTabellone after it use the cells that
    // buildLayout makes.
    buildActions();
    buildLayout();

    if (!m_partita->DoubleTeam()) {
        // Only the own team is recorded player by player: the scout keeps the opponents' figures here.
        for (TScoreboardCell* cell : {stOpponentsPoints, stFoulsOpponents})
            cell->setCursor(Qt::PointingHandCursor);
        // One step goes with clicked and one with doubleClicked, so two quick clicks on the points
        // add 2, just as two slow ones do. The right button takes one off.
        connect(stOpponentsPoints, &TScoreboardCell::clicked, this,
                NVXGuard::Slot([this] { addOpponentsPoints(1); }));
        connect(stOpponentsPoints, &TScoreboardCell::doubleClicked, this,
                NVXGuard::Slot([this] { addOpponentsPoints(1); }));
        connect(stOpponentsPoints, &TScoreboardCell::rightClicked, this,
                NVXGuard::Slot([this] { addOpponentsPoints(-1); }));
        connect(stFoulsOpponents, &TScoreboardCell::clicked, this,
                NVXGuard::Slot([this] { addOpponentsFouls(1); }));
        connect(stFoulsOpponents, &TScoreboardCell::rightClicked, this,
                NVXGuard::Slot([this] { addOpponentsFouls(-1); }));
    }
    // The board starts blank, with no quarter on show; figures appear once Assign or ShowQuarter
    // is called.
    AzzeraTabellone();
    FinishCreate();
}

TfmTabellone::~TfmTabellone() = default;

void TfmTabellone::buildActions() {
    // The icon font is loaded before its family name is asked for, and each action's icon is then
    // drawn from that family.
    NVXIconResources::EnsureLoaded();
    const QString family = NVXIconResources::IconFontFamily();
    const auto make = [&](const char* name, const QString& hint, const QString& icon, TFontPictoList* icons,
                          auto handler) {
        auto* action = new TAction(this);
        action->setObjectName(QLatin1String(name));
        action->SetHint(hint);
        // Several actions share an icon within one list, such as "hand-left" for both time outs,
        // so the glyph is added only the first time its name comes up.
        if (icons->GetIndexByName(icon) < 0)
            icons->AddIcon(int(NVXIconResources::CodePoint(icon)), icon, family);
        action->SetImages(icons);
        action->SetImageName(icon);
        connect(action, &QAction::triggered, this, NVXGuard::Slot(handler));
        return action;
    };
    acStartTimer = make("acStartTimer", QStringLiteral("Start Timer (press space bar)"),
                        QStringLiteral("timer"), m_bigIcons, [this] {
                            m_partita->ClockTick(0);
                            m_partita->SetTimer_active(true);
                            refreshAll();
                        });
    acStopTimer = make("acStopTimer", QStringLiteral("Stop Timer (press space bar)"),
                       QStringLiteral("stop-circle"), m_bigIcons, [this] {
                           m_partita->SetTimer_active(false);
                           refreshAll();
                       });
    acTempoPrec = make("acTempoPrec", QStringLiteral("Previous quarter"),
                       QStringLiteral("arrow-left-drop-circle"), m_bigIcons, [this] { tempoPrec(); });
    acTempoSucc = make("acTempoSucc", QXConsts::MsgTempoSucc(), QStringLiteral("arrow-right-drop-circle"),
                       m_bigIcons, [this] { tempoSucc(); });

    // The team events stop the clock before they are stamped with it.
    const auto teamEvent = [this](TQXTeam* (TQXGame::*side)() const, auto record) {
        // The returned handler outlives this call, so it copies the two member pointers. The side
        // is asked of the game when the action fires, not when it is made. The record's type is
        // left open because each of the three calls may return a type of its own.
        return [this, side, record] {
            m_partita->SetTimer_active(false);
            ((m_partita->*side)()->*record)();
            refreshAll();
        };
    };
    acAddTimeOutSquadra =
        make("acAddTimeOutSquadra", QStringLiteral("Add Own time out"), QStringLiteral("hand-left"),
             m_smallIcons, teamEvent(&TQXGame::Team, &TQXTeam::NewTimeOut));
    acAddTimeOutOpponents =
        make("acAddTimeOutOpponents", QStringLiteral("Add Opponent time out"), QStringLiteral("hand-left"),
             m_smallIcons, teamEvent(&TQXGame::Opponents, &TQXTeam::NewTimeOut));
    acAddFalloTecnicoSquadra =
        make("acAddFalloTecnicoSquadra", QStringLiteral("Add own technical fouls"),
             QStringLiteral("alert-circle"), m_smallIcons, teamEvent(&TQXGame::Team, &TQXTeam::NewFoul));
    acAddFalloTecnicoOpponents =
        make("acAddFalloTecnicoOpponents", QStringLiteral("Add opponent technical fouls"),
             QStringLiteral("alert-circle"), m_smallIcons, teamEvent(&TQXGame::Opponents, &TQXTeam::NewFoul));
    acAddTeamReb = make("acAddTeamReb", QStringLiteral("Add Team rebound"), QStringLiteral("basketball-hoop"),
                        m_smallIcons, teamEvent(&TQXGame::Team, &TQXTeam::NewTeamReb));
    accAddOppRebound =
        make("accAddOppRebound", QStringLiteral("Add Opponent rebound"), QStringLiteral("basketball-hoop"),
             m_smallIcons, teamEvent(&TQXGame::Opponents, &TQXTeam::NewTeamReb));
    // The lists do not exist yet at this point. The handler captures only the board and reads
    // lbTOSquadra when the action fires, after buildLayout has made it; passing the list's pointer
    // in by value here would keep an unset one.
    acDelTimeOutSquadra =
        make("acDelTimeOutSquadra", QStringLiteral("Delete the selected event"), QStringLiteral("close"),
             m_smallIcons, [this] { deleteSelected(lbTOSquadra, m_partita->Team()); });
    acDelTimeOutOpponents =
        make("acDelTimeOutOpponents", QStringLiteral("Delete the selected event"), QStringLiteral("close"),
             m_smallIcons, [this] { deleteSelected(lbTOOpponents, m_partita->Opponents()); });
}

void TfmTabellone::buildLayout() {
    const auto cell = [this](const char* name, const QString& hint) {
        auto* result = new TScoreboardCell(QLatin1String(name), this);
        result->setToolTip(hint);
        return result;
    };
    const auto button = [this](const char* name, TAction* action) {
        auto* result = new QToolButton(this);
        result->setObjectName(QLatin1String(name));
        result->setDefaultAction(action);
        result->setAutoRaise(true);
        // UpdateGUI goes through this list to give the buttons their icon size, so a button made
        // without this helper would not grow with the board.
        m_buttons << result;
        return result;
    };
    const auto toolbar = [this, &button](const char* name, std::initializer_list<TAction*> actions) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QLatin1String(name));
        auto* layout = new QHBoxLayout(bar);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addStretch();
        // Numbers the bar's buttons from 1 to form their object names: "toSquadra" gets toSquadra1
        // to toSquadra4, in the order of its actions.
        int i = 0;
        for (TAction* action : actions)
            layout->addWidget(button(qPrintable(QLatin1String(name) + QString::number(++i)), action));
        layout->addStretch();
        return bar;
    };

    stTabellone = cell("stTabellone", QStringLiteral("Change Match Status"));
    stTabellone->setCursor(Qt::PointingHandCursor);
    connect(stTabellone, &TScoreboardCell::clicked, this, NVXGuard::Slot([this] { changeMatchStatus(); }));
    stTimer = cell("stTimer", QStringLiteral("Timer"));
    stTimer->setCursor(Qt::PointingHandCursor);
    connect(stTimer, &TScoreboardCell::clicked, this, NVXGuard::Slot([this] { correctClock(-1); }));
    // The second press of a quick pair comes as a double click rather than a click, so both
    // signals are connected and each press moves the clock one step.
    connect(stTimer, &TScoreboardCell::doubleClicked, this, NVXGuard::Slot([this] { correctClock(-1); }));
    connect(stTimer, &TScoreboardCell::rightClicked, this, NVXGuard::Slot([this] { correctClock(1); }));
    stSquadraLable = cell("stSquadraLable", QString());
    stOpponentsLable = cell("stOpponentsLable", QString());
    connect(stSquadraLable, &TScoreboardCell::clicked, this,
            NVXGuard::Slot([this] { teamLabelClicked(m_partita->Team()); }));
    connect(stOpponentsLable, &TScoreboardCell::clicked, this,
            NVXGuard::Slot([this] { teamLabelClicked(m_partita->Opponents()); }));
    stSquadraPoints = cell("stSquadraPoints", QStringLiteral("Own Team Pts"));
    stOpponentsPoints = cell("stOpponentsPoints", QStringLiteral("Opponent Pts"));
    stFoulsSquadra = cell("stFoulsSquadra", QStringLiteral("Total Team fouls"));
    stFoulsOpponents = cell("stFoulsOpponents", QStringLiteral("Total Opponent fouls"));
    // These are the lasting colours of the clock and the points. The two foul cells are coloured
    // again by showFouls whenever they are filled.
    for (TScoreboardCell* led :
         {stTimer, stSquadraPoints, stOpponentsPoints, stFoulsSquadra, stFoulsOpponents})
        CourtlogLib::SetColors(led, LedBackground, led == stTimer ? ClockDigits : PointsDigits);
    lbTOSquadra = new TNVXListBox(this);
    lbTOSquadra->setObjectName(QStringLiteral("lbTOSquadra"));
    lbTOSquadra->setToolTip(QStringLiteral("Own events"));
    lbTOOpponents = new TNVXListBox(this);
    lbTOOpponents->setObjectName(QStringLiteral("lbTOOpponents"));
    lbTOOpponents->setToolTip(QStringLiteral("Opponent events"));
    for (TNVXListBox* list : {lbTOSquadra, lbTOOpponents}) {
        // A view does not take ownership of its delegate, so the list is made its parent and
        // deletes it.
        list->setItemDelegate(new TEventLineDelegate(list));
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // the lines are laid out anew to the list's width, as the board grows and shrinks
        list->setResizeMode(QListView::Adjust);
        // The delete buttons work only with a line selected, so they are set again whenever the
        // selection moves.
        connect(list, &QListWidget::currentRowChanged, this, NVXGuard::Slot([this] { updateActions(); }));
    }

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(3);
    grid->addWidget(stTabellone, 0, 0, 1, 2);
    auto* clockRow = new QHBoxLayout;
    clockRow->addWidget(button("tbPrev", acTempoPrec));
    clockRow->addWidget(button("tbStart", acStartTimer));
    // The stretch gives the clock all the spare width, leaving the four buttons around it at their
    // own size.
    clockRow->addWidget(stTimer, 1);
    clockRow->addWidget(button("tbStop", acStopTimer));
    clockRow->addWidget(button("tbNext", acTempoSucc));
    grid->addLayout(clockRow, 1, 0, 1, 2);
    grid->addWidget(stSquadraLable, 2, 0);
    grid->addWidget(stOpponentsLable, 2, 1);
    // The digits sit in windows of their own width, centred under their side, as on a real board.
    const auto window = [](TScoreboardCell* led) {
        // The row has no parent here; grid->addLayout takes it over, and the board owns it from
        // then on.
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(led);
        row->addStretch();
        return row;
    };
    grid->addLayout(window(stSquadraPoints), 3, 0);
    grid->addLayout(window(stOpponentsPoints), 3, 1);
    grid->addWidget(toolbar("toSquadra", {acAddTimeOutSquadra, acAddFalloTecnicoSquadra, acAddTeamReb,
                                          acDelTimeOutSquadra}),
                    4, 0);
    grid->addWidget(toolbar("toOpponents", {acAddTimeOutOpponents, acAddFalloTecnicoOpponents,
                                            accAddOppRebound, acDelTimeOutOpponents}),
                    4, 1);
    grid->addLayout(window(stFoulsSquadra), 5, 0);
    grid->addLayout(window(stFoulsOpponents), 5, 1);
    grid->addWidget(lbTOSquadra, 6, 0);
    grid->addWidget(lbTOOpponents, 6, 1);
    // Equal stretch shares the spare width evenly between the sides, so a longer team name does
    // not draw room away from the other column.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
}

// A call for another game is ignored, as the board stays with the game it was made for. It shows
// the current quarter whatever was on show before, so a refresh also ends the browsing of earlier
// quarters.
void TfmTabellone::Assign(TQXGame* game) {
    if (game != m_partita) return;
    if (m_partita->QuartersCount() > 0)
        ShowQuarter(m_partita->GetCurrentQuarter());
    else
        AzzeraTabellone();
}

void TfmTabellone::AzzeraTabellone() {
    // Cleared first, because updateActions at the end reads it: with no quarter on show, the clock
    // and browsing actions are all switched off.
    m_tempoVisualizzato = nullptr;
    stTabellone->clear();
    stTimer->setText(QStringLiteral("00:00"));
    for (TScoreboardCell* side : {stSquadraLable, stOpponentsLable}) {
        side->clear();
        CourtlogLib::SetColors(side, Qt::blue, Qt::white);
        side->setCursor(Qt::ArrowCursor);
    }
    // showSide may have put a team's description here, so the general hints are set back.
    stSquadraLable->setToolTip(QXConsts::MsgPropriaSquadra());
    stOpponentsLable->setToolTip(QXConsts::MsgSquadraAvversaria());
    for (TScoreboardCell* figure : {stSquadraPoints, stOpponentsPoints, stFoulsSquadra, stFoulsOpponents})
        figure->setText(QStringLiteral("0"));
    // No quarter means no count to judge, so the zeros are drawn in plain red instead of by
    // FoulsColor, which would normally make a zero yellow.
    showFouls(stFoulsSquadra, 0, false);
    showFouls(stFoulsOpponents, 0, false);
    lbTOSquadra->clear();
    lbTOOpponents->clear();
    updateActions();
}

void TfmTabellone::ShowQuarter(TQXQuarter* quarter) {
    if (!quarter) {
        AzzeraTabellone();
        return;
    }
    // The board only points at the quarter and does not own it. It has to be set before
    // updateActions runs below, and must be moved to another quarter before this one is deleted,
    // as tempoPrec does.
    m_tempoVisualizzato = quarter;
    stTabellone->setText(quarter->Description() + QStringLiteral(" - ") +
                         MScoring::StatusPartitaToStr(m_partita->StatusEnum()));
    stTimer->setText(NVStrUtils::FormatMinSec(QVariant(quarter->Timer()), u':'));
    showSide(stSquadraLable, m_partita->Team(), QXConsts::MsgPropriaSquadra());
    showSide(stOpponentsLable, m_partita->Opponents(), QXConsts::MsgSquadraAvversaria());
    stSquadraPoints->setText(QString::number(quarter->TeamPoints()));
    stOpponentsPoints->setText(QString::number(quarter->Opponents_Points()));
    // Every quarter, extra time too, shows its foul digits in the colour of its own count, so the
    // look never depends on the quarter shown before.
    showFouls(stFoulsSquadra, quarter->Team_Fouls(), true);
    showFouls(stFoulsOpponents, quarter->Opponents_Fouls(), true);
    // The lists hold the team's records of the whole game, not just those of the quarter on show,
    // and so stay the same while the scout browses.
    fillList(lbTOSquadra, m_partita->Team());
    fillList(lbTOOpponents, m_partita->Opponents());
    updateActions();
}

void TfmTabellone::showSide(TScoreboardCell* label, TQXTeam* team, const QString& emptyHint) {
    label->setText(team->Lable());
    CourtlogLib::SetJerseyColors(label, team);
    label->setToolTip(team->Description().isEmpty() ? emptyHint : team->Description());
    // The hand shows only where teamLabelClicked would answer for this team; that method also
    // wants a quarter on show and a stopped clock.
    label->setCursor(team->UsesShootingMap() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TfmTabellone::showFouls(TScoreboardCell* cell, int fouls, bool known) {
    cell->setText(QString::number(fouls));
    CourtlogLib::SetColors(cell, LedBackground,
                           known ? FTabellone::FoulsColor(fouls, m_partita->Bonus_Fouls()) : Qt::red);
}

void TfmTabellone::fillList(TNVXListBox* list, TQXTeam* team) {
    // The name and what follows it come separately so that the length of the name can be stored:
    // for a name of 7 characters CaptionRole holds 7, and the delegate shortens within those
    // first. Giving the item its list as parent also appends it, so the lines keep the order of
    // the calls.
    const auto add = [list](const QString& caption, const QString& when, TRecordKind kind, int index) {
        auto* item = new QListWidgetItem(caption + when, list);
        item->setData(KindRole, int(kind));
        item->setData(RecordRole, index);
        item->setData(CaptionRole, int(caption.size()));
    };
    const auto when = [](const TQXTeamRecord* record) {
        return QStringLiteral(" (%1): %2").arg(record->Quarter_Num()).arg(record->TimerStr());
    };
    // Rebuilding from nothing keeps each RecordRole in step with the team's records, which
    // deleteSelected depends on.
    list->clear();
    for (int i = 0; i < team->TimeOutCount(); ++i)
        add(QXConsts::MsgStrTimeout(), when(team->GeTQXTimeOuts(i)), rkTimeOut, i);
    for (int i = 0; i < team->FoulsCount(); ++i)
        add(QXConsts::MsgStrFalloTecnico(), when(team->GeTQXFouls(i)), rkFoul, i);
    for (int i = 0; i < team->TeamRebsCount(); ++i)
        add(QXConsts::MsgStrRimbSquadra(), QStringLiteral(": ") + team->GeTQXTeamRebs(i)->TimerStr(),
            rkTeamReb, i);
}

// The first test is needed because a game without quarters may answer null as its current quarter,
// and a blank board would then compare equal to it.
bool TfmTabellone::showsCurrentQuarter() const {
    return m_tempoVisualizzato && m_tempoVisualizzato == m_partita->GetCurrentQuarter();
}

bool TfmTabellone::clockRunning() const {
    return m_partita->Timer_active();
}

void TfmTabellone::updateActions() {
    const bool current = showsCurrentQuarter();
    // The clock can be started and stopped only while the current quarter is on show, so it never
    // runs behind an earlier one.
    acStartTimer->setEnabled(current && m_partita->CanStartTimer());
    acStopTimer->setEnabled(current && clockRunning());
    // Index 0 has no quarter before it. The test for null stands first so that nothing is asked
    // about a missing quarter, here and in the next action.
    acTempoPrec->setEnabled(m_tempoVisualizzato && m_partita->IndexOfQuarter(m_tempoVisualizzato) > 0 &&
                            !clockRunning());
    // A quarter can be left forwards only when its clock has run down to zero. This holds for
    // earlier quarters too, as the test reads the quarter on show.
    acTempoSucc->setEnabled(m_tempoVisualizzato && MScoring::TimeToMSecs(m_tempoVisualizzato->Timer()) <= 0 &&
                            !clockRunning());
    // Has to follow the setEnabled above, since it reads the result: the hint speaks of ending the
    // game only when the button works and the game is decided.
    acTempoSucc->SetHint(acTempoSucc->isEnabled() && m_partita->IsDecided() ? QXConsts::MsgFinePartita()
                                                                            : QXConsts::MsgTempoSucc());
    // This asks about the current quarter, not the one on show, so team events can be added while
    // an earlier quarter is being looked at; the refresh that follows then brings the current one
    // back.
    const bool recording = m_partita->GetCurrentQuarter() && m_partita->StatusEnum() == spInCorso;
    for (TAction* action : {acAddTimeOutSquadra, acAddTimeOutOpponents, acAddFalloTecnicoSquadra,
                            acAddFalloTecnicoOpponents, acAddTeamReb, accAddOppRebound})
        action->setEnabled(recording);
    const bool quarter = m_partita->GetCurrentQuarter() != nullptr;
    acDelTimeOutSquadra->setEnabled(quarter && lbTOSquadra->currentItem());
    acDelTimeOutOpponents->setEnabled(quarter && lbTOOpponents->currentItem());
}

void TfmTabellone::refreshAll() {
    Assign(m_partita);
}

void TfmTabellone::correctClock(int seconds) {
    if (!showsCurrentQuarter()) return;
    // The clock is corrected only when the game says its players are fielded; otherwise the scout
    // is told and nothing changes.
    if (!m_partita->PlayersSchierati()) {
        NVDialogs::MessageDlg(QXConsts::MsgNoTimerRefine(), mtInformation, {mbOK, mbHelp}, HelpNoTimerRefine);
        return;
    }
    m_partita->ClockTick(seconds);
    refreshAll();
}

void TfmTabellone::tempoPrec() {
    // An enabled action guarantees an index above 0, which makes index - 1 below a valid quarter.
    if (!acTempoPrec->isEnabled()) return;
    const int index = m_partita->IndexOfQuarter(m_tempoVisualizzato);
    TQXQuarter* last = m_partita->GetCurrentQuarter();
    // The earlier quarter is shown before anything is deleted, so that m_tempoVisualizzato no
    // longer points at the quarter that may go. With three quarters and the last on show, index 1
    // is shown first and index 2 is deleted after.
    ShowQuarter(m_partita->Quarters(index - 1));
    // A last quarter that was opened but never played goes again as soon as the scout steps back; one
    // that holds anything stays, so that stepping back never loses what was recorded.
    if (last->IsNotStarted() && !quarterHasHistory(m_partita, last)) {
        m_partita->DeleteQuarter(m_partita->QuartersCount() - 1);
        // ShowQuarter set the buttons while the deleted quarter still counted. The quarter on show
        // may have become the current one, which changes whether the clock can be started.
        updateActions();
    }
}

void TfmTabellone::tempoSucc() {
    if (!acTempoSucc->isEnabled()) return;
    // While an earlier quarter is on show the button only browses: it moves one quarter on and
    // leaves the game as it is. A next quarter exists because the one on show is not the current,
    // last one.
    if (!showsCurrentQuarter()) {
        ShowQuarter(m_partita->Quarters(m_partita->IndexOfQuarter(m_tempoVisualizzato) + 1));
        return;
    }
    // On the current quarter there are three cases. A finished game can only go on with extra
    // time; a decided one asks whether to end it, and a no leads to the extra time question; in
    // any other the quarter simply ends.
    if (m_partita->IsTerminata()) {
        askExtraTime();
    } else if (m_partita->IsDecided()) {
        if (NVDialogs::MessageDlg(QXConsts::MsgConfermaTerminePartita(), mtWarning, {mbYes, mbNo},
                                  HelpEndOfGame) == mrYes)
            m_partita->EndQuarter();
        else
            askExtraTime();
    } else {
        m_partita->EndQuarter();
    }
    // Runs whatever the answers were, and shows whichever quarter is now current.
    refreshAll();
}

void TfmTabellone::askExtraTime() {
    if (NVDialogs::MessageDlg(QXConsts::MsgConfermaTempoExtra(), mtWarning, {mbYes, mbNo}, HelpExtraTime) !=
        mrYes)
        return;
    // The game's usual extra time is offered as the starting value. A cancelled dialog gives no
    // value, and then no extra time begins.
    const std::optional<int> minutes =
        TNVXDialogService::Current().InputIntegerValue({.Caption = QXConsts::MsgStrTempoExtra(),
                                                        .Prompt = QXConsts::MsgStrDurataTempo(),
                                                        .Value = m_partita->Extratime_Duration()});
    if (minutes) m_partita->StartExtraTime(*minutes);
}

void TfmTabellone::changeMatchStatus() {
    TQXQuarter* quarter = m_partita->GetCurrentQuarter();
    if (!quarter) return;
    // The clock stops before the question is asked, so no playing time runs off while it is open,
    // and it stays stopped when the answer is no.
    m_partita->SetTimer_active(false);
    const TStatusPartita status = m_partita->StatusEnum();
    // These three statuses lead to a suspension; every other one, a suspended game among them,
    // leads to reactivation, which sets spInCorso.
    const bool suspend = status == spDaSvolgere || status == spInCorso || status == spIntervallo;
    const QString question =
        suspend ? QXConsts::MsgConfermaSospensionePartita() : QXConsts::MsgConfermaRiattivazionePartita();
    if (NVDialogs::MessageDlg(question, mtWarning, {mbYes, mbNo}, HelpMatchStatus) == mrYes) {
        QXEventi::CreaEventoPartitaCambiaStatus(suspend ? spSospesa : spInCorso, quarter);
        m_partita->RefreshTabellone();
        m_partita->RefreshAllPlayerFrames();
    }
    // Needed after a no as well, because stopping the clock has changed which buttons apply.
    refreshAll();
}

void TfmTabellone::deleteSelected(TNVXListBox* list, TQXTeam* team) {
    const QListWidgetItem* item = list->currentItem();
    if (!item) return;
    // The lines are rebuilt with every refresh: a line's index into its kind's records is current.
    const auto kind = TRecordKind(item->data(KindRole).toInt());
    // Kind and index are copied out before the question is asked, and the list item is not used
    // after it.
    const int index = item->data(RecordRole).toInt();
    // The three calls give different record types, and a conditional expression needs a common
    // one, hence the casts to the base. The last branch takes whatever is neither a time out nor a
    // foul, which fillList makes rkTeamReb.
    TQXTeamRecord* record = kind == rkTimeOut ? static_cast<TQXTeamRecord*>(team->GeTQXTimeOuts(index))
                            : kind == rkFoul  ? static_cast<TQXTeamRecord*>(team->GeTQXFouls(index))
                                              : static_cast<TQXTeamRecord*>(team->GeTQXTeamRebs(index));
    const QString question = kind == rkTimeOut ? QXConsts::MsgConfermaCancellazioneTimeout()
                             : kind == rkFoul  ? QXConsts::MsgConfermaCancellazioneFalloTecnico()
                                               : QXConsts::MsgConfermaCancellazioneRimbSquadra();
    if (NVDialogs::MessageDlg(Format(question, {record->Description()}), mtWarning, {mbYes, mbNo}, 0) !=
        mrYes)
        return;
    // The record is fetched again by its kind, because record above has only the base type.
    if (kind == rkTimeOut)
        team->RemoveTimeOut(team->GeTQXTimeOuts(index));
    else if (kind == rkFoul)
        team->RemoveFoul(team->GeTQXFouls(index));
    else
        team->RemoveTeamReb(team->GeTQXTeamRebs(index));
    // Removing a record moves the later ones of its kind down: without the first of three time
    // outs, index 1 becomes 0. The lists have to be rebuilt before the next deletion reads an
    // index.
    refreshAll();
}

void TfmTabellone::addOpponentsPoints(int delta) {
    if (!showsCurrentQuarter()) return;
    TQXTeam* opponents = m_partita->Opponents();
    // The change goes to the team's points, not to the quarter's as with the fouls below. As with
    // those, nothing happens while an earlier quarter is on show.
    opponents->SetPoints(opponents->Points() + delta);
    refreshAll();
}

void TfmTabellone::addOpponentsFouls(int delta) {
    // The fouls belong to the quarter being played: while an earlier quarter is on show a click would
    // change figures the scout cannot see.
    if (!showsCurrentQuarter()) return;
    TQXQuarter* quarter = m_partita->GetCurrentQuarter();
    quarter->SetOpponents_Fouls(quarter->Opponents_Fouls() + delta);
    refreshAll();
}

void TfmTabellone::teamLabelClicked(TQXTeam* team) {
    // The same condition as the hand cursor in showSide, with a quarter on show and the clock
    // stopped besides, so that the map is not asked for during play.
    if (m_tempoVisualizzato && team->UsesShootingMap() && !clockRunning()) emit TeamMapRequested(team);
}

void TfmTabellone::UpdateGUI() {
    // Every size below is derived from this height. For h = 21 the points, fouls and team names
    // get 37 pixels (37.8 cut down) and the clock 50 (50.4 cut down).
    const int h = QXUtils::ScaleFrameFont(this, m_partita->DoubleTeam(), 1.0);
    for (QWidget* led : std::initializer_list<QWidget*>{stSquadraPoints, stOpponentsPoints, stFoulsSquadra,
                                                        stFoulsOpponents, stSquadraLable, stOpponentsLable})
        setLedFont(led, int(std::trunc(1.8 * h)));
    setLedFont(stTimer, int(std::trunc(2.4 * h)));
    // Room for three digits of points and two of fouls, and a few lines of team events.
    const auto fitDigits = [](QWidget* led, const QString& widest) {
        // The width fits the widest figure plus one font size of air. This must come after
        // setLedFont: pixelSize() is -1 for a font that was not sized in pixels.
        led->setFixedWidth(QFontMetrics(led->font()).horizontalAdvance(widest) + led->font().pixelSize());
    };
    fitDigits(stSquadraPoints, QStringLiteral("888"));
    fitDigits(stOpponentsPoints, QStringLiteral("888"));
    fitDigits(stFoulsSquadra, QStringLiteral("88"));
    fitDigits(stFoulsOpponents, QStringLiteral("88"));
    for (TNVXListBox* list : {lbTOSquadra, lbTOOpponents})
        list->setFixedHeight(4 * list->fontMetrics().height() + 2 * list->frameWidth() + 4);
    QFont title = font();
    title.setPixelSize(qMax(1, h));
    title.setBold(true);
    stTabellone->setFont(title);
    CourtlogLib::SetActiveColors(stTabellone, true);
    QXUtils::ApplyIconColors(*m_bigIcons);
    QXUtils::ApplyIconColors(*m_smallIcons);
    // The buttons grow with the board: a single-team board is half as large again.
    const double scale = m_partita->DoubleTeam() ? 1.0 : 1.5;
    // For a single-team board the icons become 48 and 30 pixels instead of 32 and 20. The lists
    // are resized before the loop below, which hands their new sizes to the buttons.
    m_bigIcons->SetSize(int(std::lround(32 * scale)));
    m_smallIcons->SetSize(int(std::lround(20 * scale)));
    for (QToolButton* button : std::as_const(m_buttons)) {
        const TAction* action = qobject_cast<TAction*>(button->defaultAction());
        // The list an action draws from decides its button's size: clock and quarter buttons take
        // the big one, team event buttons the small one.
        button->setIconSize(action && action->Images() == m_bigIcons ? m_bigIcons->ImageSize()
                                                                     : m_smallIcons->ImageSize());
    }
    // Comes last, so that the quarter is written into cells that already have their new fonts and
    // widths.
    Assign(m_partita);
}

void TfmTabellone::Activate() {
    CourtlogLib::SetActiveColors(stTabellone, true);
    // Focus is taken only if the board's policy allows it and it is visible.
    if (focusPolicy() != Qt::NoFocus && isVisible()) setFocus();
}

void TfmTabellone::Deactivate() {
    CourtlogLib::SetActiveColors(stTabellone, false);
}

void TfmTabellone::enterEvent(QEnterEvent* event) {
    TfrBase::enterEvent(event);
    emit Entered();
}

void TfmTabellone::paintEvent(QPaintEvent* event) {
    TfrBase::paintEvent(event);
    // The board's border.
    QPainter painter(this);
    painter.setPen(QPen(Qt::gray, 2));
    painter.setBrush(Qt::NoBrush);
    // A pen two pixels wide covers one pixel at either side of its line, so the rectangle is drawn
    // one pixel in. On a board 100 wide the lines run at 1 and 99 and cover 0 to 100; drawn on the
    // edge itself, half of the border would be clipped.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

// --- the segment face ------------------------------------------------------------------------------------

namespace FTabellone {

QString LedFontFile() {
    return QStringLiteral("/usr/share/fonts/truetype/dseg/DSEG14Classic-Regular.ttf");
}

QString RegisterLedFont(const QString& fileName) {
    // Families already loaded, by file name. setLedFont asks for the face at every resize of the
    // board's fonts, and this keeps Qt from loading the file again each time.
    static QHash<QString, QString> registered;
    const auto known = registered.constFind(fileName);
    if (known != registered.constEnd()) return *known;
    const int id = QFontDatabase::addApplicationFont(fileName);
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    // A file that cannot be read gives id -1 and so no families. The failure is not stored, so a
    // later call tries the file again.
    if (families.isEmpty()) throw EFontNotFoundException(Format(QXConsts::MsgFontNotFound(), {fileName}));
    registered.insert(fileName, families.first());
    return families.first();
}

QColor FoulsColor(int fouls, int bonusFouls) {
    // Red starts one foul before the bonus count: with a bonus at 5, fouls 0 to 3 are yellow and 4
    // or more are red.
    return fouls < bonusFouls - 1 ? QColor(Qt::yellow) : QColor(Qt::red);
}

} // namespace FTabellone
