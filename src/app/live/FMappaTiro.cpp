/*
 * Shows a court picture with shots drawn on it as symbols, either to let the user place one shot
 * or to view the shots of a player or a team, by quarter if wanted. SetPlayer or SetTeam comes
 * first and clears the other subject; then RilevaTiro places a shot, the MostraMappa methods view,
 * and RenderMap draws the map off screen for saving. Pointer and resize events of the panels
 * arrive through eventFilter, and RedrawShots rebuilds the symbols after each change of size, tab
 * or colours. Both ways of confirming and both ways of cancelling end in done().
 */
#include "app/live/FMappaTiro.h"

#include "app/live/FPlayer.h"
#include "app/live/FRiepilogoSquadra.h"
#include "app/config/QXConfig.h"
#include "app/shell/QXUtils.h"
#include "controls/icons/FontPictoList.h"
#include "controls/base/NVXActions.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/edits/NVXComCtrls.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXIconResources.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The preferred width of a button; fitButtons goes below it in narrow columns and above it for
// long captions.
const int kButtonWidth = 140;
// the icon with its margin, and some room on either side of the caption
const int kButtonChrome = 24 + 8 + 2 * 10;
const int kButtonHeight = 39;
const int kButtonMargin = 10;
// between two neighbouring buttons, so that they never touch
const int kButtonGap = 6;
// the smallest step a caption's font is made smaller by to fit
const double kFontStep = 0.5;
// the grey around the court pictures, so that the picture's edge does not show
const QColor kMapBackground(132, 132, 132);
// why a click placed nothing, apart from the other texts
const QColor kRefusalColor(160, 0, 0);

// Shows the court picture proportionally, centred in its parent, where TCoordsInfo expects it.
class TMappaImage : public QWidget {
public:
    // Keeps a pointer to the dialog's picture, not a copy, so after a new picture is loaded an
    // update() is enough to show it.
    TMappaImage(QWidget* parent, const QImage* picture) : QWidget(parent), m_picture(picture) {
        setObjectName(QStringLiteral("MappaImage"));
        // the panel around it takes the pointer, over the picture and over the symbols alike
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_picture->isNull()) return;
        // The offsets come from the same class that converts clicks into coordinates, so the drawn
        // picture and the computed places stay aligned.
        TCoordsInfo info(size(), m_picture->size());
        info.SetClickPoint(QPoint(0, 0));
        // The smaller ratio keeps the whole picture inside: 600 x 400 in a widget of 900 x 500
        // gives min(1.5, 1.25) = 1.25, drawn as 750 x 500.
        const double scale =
            qMin(double(width()) / m_picture->width(), double(height()) / m_picture->height());
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(info.MappaRectOffsetX(), info.MappaRectOffsetY(), m_picture->width() * scale,
                                 m_picture->height() * scale),
                          *m_picture);
    }

private:
    const QImage* m_picture;
};

QString mapTypeOf(const TQXGame* game) {
    return game ? game->ShootingMapType() : QStringLiteral("STD");
}

} // namespace

// Actions are built before the panels because the buttons take them as they are made. The stored
// bounds are applied before the maximized state, so that leaving that state has a normal size to
// return to.
TfmMappaTiro::TfmMappaTiro(QWidget* parent)
    : TfmBase(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_percSizeTiro(QXConfig::GetConfig().MappaTiro_PercDimTiro()),
      m_ritardoConferma(QXConfig::GetConfig().MappaTiro_RitardoConferma()) {
    setObjectName(QStringLiteral("fmMappaTiro"));
    setWindowTitle(QStringLiteral("Shooting Map"));
    setMinimumSize(800, 600);
    resize(794, 662);
    m_confirmTimer = new QTimer(this);
    m_confirmTimer->setObjectName(QStringLiteral("ConfirmTimer"));
    m_confirmTimer->setSingleShot(true);
    // Runs out after a placed shot when a confirmation delay is configured, and accepts the dialog
    // as the OK button would.
    connect(m_confirmTimer, &QTimer::timeout, this, NVXGuard::Slot([this] { done(mrOk); }));
    buildActions();
    buildPanels();

    const TQXRegistry& registry = QXConfig::GetRegistry();
    setGeometry(registry.MappaTiro_Left(), registry.MappaTiro_Top(), registry.MappaTiro_Width(),
                registry.MappaTiro_Height());
    if (registry.MappaTiro_FullScreen()) setWindowState(windowState() | Qt::WindowMaximized);
    FinishCreate();
}

TfmMappaTiro::~TfmMappaTiro() {
    // a dialog made only to render a picture keeps the scout's window where it was
    if (m_shownModal) storeWindowBounds();
}

TAction* TfmMappaTiro::makeAction(const char* name, const QString& caption, const QString& hint,
                                  const QString& icon) {
    return NVXActions::MakeAction(this, name, caption, hint, m_icons, icon);
}

void TfmMappaTiro::buildActions() {
    // Made before any action, since makeAction hands this list to each of them.
    m_icons = FontPictoList::MakeIconFontList(
        this, {"palette", "printer", "check-circle", "pen-off", "close-octagon", "help-circle"}, 24);
    m_icons->setObjectName(QStringLiteral("FontPictoList"));
    QXUtils::ApplyIconColors(*m_icons);

    m_changeColorAction =
        makeAction("ChangeColorAction", QStringLiteral("Different colors"),
                   QStringLiteral("Use a different color in every quarter"), QStringLiteral("palette"));
    m_stampaAction = makeAction("StampaMappaAction", QStringLiteral("Print"), QStringLiteral("Print the map"),
                                QStringLiteral("printer"));
    m_confermaAction =
        makeAction("ConfermaTiroAction", QStringLiteral("OK (Enter)"),
                   QStringLiteral("Confirm the shoot and leave the map"), QStringLiteral("check-circle"));
    m_annullaAction =
        makeAction("AnnullaTiroAction", QStringLiteral("Cancel (Esc)"),
                   QStringLiteral("Cancel the operatione and leave the map"), QStringLiteral("pen-off"));
    m_chiudiAction = makeAction("ChiudiMappaAction", QStringLiteral("Close (Esc)"),
                                QStringLiteral("CLose (Esc)"), QStringLiteral("close-octagon"));
    m_aiutoAction = makeAction("AiutoAction", QStringLiteral("Help"), QStringLiteral("How to use the map"),
                               QStringLiteral("help-circle"));

    connect(m_changeColorAction, &QAction::triggered, this, NVXGuard::Slot([this] { toggleColours(); }));
    connect(m_stampaAction, &QAction::triggered, this, NVXGuard::Slot([this] {
                QPrinter printer(QPrinter::HighResolution);
                StampaMappa(printer);
            }));
    connect(m_confermaAction, &QAction::triggered, this, NVXGuard::Slot([this] { done(mrOk); }));
    // Cancel and Close do the same thing. They are separate actions so that one button can show
    // the wording for placing or for viewing.
    connect(m_annullaAction, &QAction::triggered, this, NVXGuard::Slot([this] { done(mrCancel); }));
    connect(m_chiudiAction, &QAction::triggered, this, NVXGuard::Slot([this] { done(mrCancel); }));
    connect(m_aiutoAction, &QAction::triggered, this, NVXGuard::Slot([this] { showHelp(); }));
}

TNVXBitBtn* TfmMappaTiro::makeButton(const char* name, TAction* action) {
    auto* button = new TNVXBitBtn(m_bottomPanel);
    button->setObjectName(QLatin1String(name));
    button->SetAction(action);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    return button;
}

// Stacks the subject's panel, the quarter tabs, the map, the status line and the buttons from top
// to bottom. Only the map has a stretch factor, so it takes the height the others leave. The
// subject's panel, tabs and status line start hidden and are shown by the mode that needs them.
void TfmMappaTiro::buildPanels() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_playerPanel = new QWidget(this);
    m_playerPanel->setObjectName(QStringLiteral("PlayerPanel"));
    m_playerPanel->setFixedHeight(155);
    m_playerPanel->hide();
    m_playerPanel->installEventFilter(this);
    layout->addWidget(m_playerPanel);

    m_tabs = new TNVXTabControl(this);
    m_tabs->setObjectName(QStringLiteral("tcMappa"));
    m_tabs->setExpanding(false);
    m_tabs->hide();
    // Also fires when tabs are added or removed in code, which is why prepareViewing blocks the
    // signals while it fills them.
    connect(m_tabs, &QTabBar::currentChanged, this, NVXGuard::Slot([this] { RedrawShots(); }));
    layout->addWidget(m_tabs);

    m_mappaBorderPanel = new QWidget(this);
    m_mappaBorderPanel->setObjectName(QStringLiteral("MappaBorderPanel"));
    auto* border = new QVBoxLayout(m_mappaBorderPanel);
    border->setContentsMargins(4, 4, 4, 4);
    m_mappaPanel = new QWidget(m_mappaBorderPanel);
    m_mappaPanel->setObjectName(QStringLiteral("MappaPanel"));
    m_mappaPanel->setAutoFillBackground(true);
    QPalette palette = m_mappaPanel->palette();
    palette.setColor(QPalette::Window, kMapBackground);
    m_mappaPanel->setPalette(palette);
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // show beforehand whether a place is allowed.
    m_mappaPanel->setMouseTracking(true);
    m_mappaPanel->installEventFilter(this);
    border->addWidget(m_mappaPanel);
    m_mappaImage = new TMappaImage(m_mappaPanel, &m_picture);
    layout->addWidget(m_mappaBorderPanel, 1);

    // one line under the map, there while placing, so that the map does not jump when it fills
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("MappaStatusLabel"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setFixedHeight(m_statusLabel->fontMetrics().height() + 8);
    QPalette statusPalette = m_statusLabel->palette();
    statusPalette.setColor(QPalette::WindowText, kRefusalColor);
    m_statusLabel->setPalette(statusPalette);
    m_statusLabel->hide();
    layout->addWidget(m_statusLabel);

    m_bottomPanel = new QWidget(this);
    m_bottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    m_bottomPanel->setFixedHeight(48);
    // the program's font is often given in pixels, where a font has no point size to add to
    m_captionFont = m_bottomPanel->font();
    // Two points above the panel's font. This is the largest size fitButtons uses; it starts from
    // here at each fit, so captions grow again when the dialog is widened.
    m_captionFont.setPointSizeF(QFontInfo(m_captionFont).pointSizeF() + 2);
    m_captionFont.setBold(true);
    m_bottomPanel->setFont(m_captionFont);
    m_bottomPanel->installEventFilter(this);
    m_changeColorButton = makeButton("ChangeColorButton", m_changeColorAction);
    m_stampaButton = makeButton("StampaMappaButton", m_stampaAction);
    m_okButton = makeButton("OKButton", m_confermaAction);
    m_okButton->SetDefault(true);
    m_chiudiButton = makeButton("ChiudiButton", m_chiudiAction);
    m_chiudiButton->SetCancel(true);
    m_aiutoButton = makeButton("AiutoButton", m_aiutoAction);
    layout->addWidget(m_bottomPanel);
}

// The dialog has one subject at a time. The pointers are not owned, so the player has to live as
// long as the dialog uses it. The frame made here stays hidden until showSubjectFrame runs.
void TfmMappaTiro::SetPlayer(TQXPlayer* player) {
    m_player = player;
    m_team = nullptr;
    replaceSubjectFrame();
    if (player) {
        auto* frame = new TfmPlayer(m_playerPanel, player, false);
        frame->AssignPlayer(player, rmUpdatePhoto | rmUpdateMap);
        frame->SetReadOnly(true);
        frame->SetShowButtons(false);
        m_subjectFrame = frame;
    }
    SetHelpKeyword(QStringLiteral("shooting-maps-player"));
}

// The counterpart of SetPlayer: with the player cleared, code that asks for m_player first falls
// through to the team. A null team leaves the dialog without a subject, which checkSubject then
// reports.
void TfmMappaTiro::SetTeam(TQXTeam* team) {
    m_team = team;
    m_player = nullptr;
    replaceSubjectFrame();
    if (team) {
        auto* frame = new TfmRiepilogoSquadra(team, m_playerPanel);
        frame->Assign(team);
        m_subjectFrame = frame;
    }
    SetHelpKeyword(QStringLiteral("shooting-maps-team"));
}

void TfmMappaTiro::replaceSubjectFrame() {
    // Deleted at once, which also takes it out of the panel, so two subjects' frames are never in
    // it together.
    delete m_subjectFrame;
    m_subjectFrame = nullptr;
    m_playerPanel->hide();
}

void TfmMappaTiro::showSubjectFrame() {
    if (!m_subjectFrame) return;
    if (auto* frame = qobject_cast<TfmPlayer*>(m_subjectFrame)) frame->UpdateGUI();
    // The 20 extra pixels leave room above and below the frame.
    m_playerPanel->setFixedHeight(m_subjectFrame->height() + 20);
    m_playerPanel->show();
    m_subjectFrame->show();
    // Brings the panel's size up to date before the frame is centred in it and its width is used
    // below.
    layout()->activate();
    QXUtils::CenterControlsInPanel(m_playerPanel, 0);
    // The dialog's width minus the panel's is what surrounds the panel. Added to the frame's
    // width, it gives the narrowest dialog that shows the frame whole; a larger minimum already
    // set is kept.
    setMinimumWidth(qMax(minimumWidth(), m_subjectFrame->width() + width() - m_playerPanel->width()));
}

void TfmMappaTiro::SetPercSizeTiro(int value) {
    if (value == m_percSizeTiro) return;
    m_percSizeTiro = value;
    // RedrawShots rebuilds the other symbols with the new size but keeps this one, so it has to be
    // told separately.
    if (m_tiroImage) m_tiroImage->SetPercent(value);
    RedrawShots();
}

// Raises when the subject a method works on is missing, so that the code after it can use the
// pointer without a test.
void TfmMappaTiro::checkSubject(bool team) const {
    if (team ? !m_team : !m_player)
        throw Exception(team ? QXConsts::MsgUnassignedSquadra() : QXConsts::MsgUnassignedGiocatore());
}

void TfmMappaTiro::loadPicture(const QString& fileName) {
    m_picture = FMappaTiro::LoadCourtPicture(fileName);
    // Made after the picture is loaded, because it needs the picture's size. Until the first load
    // it is null, which trackPointer and placeShot take as having no map.
    m_coordsInfo = std::make_unique<TCoordsInfo>(m_mappaPanel->size(), m_picture.size());
    m_mappaImage->update();
}

// Sizes come first, as centring depends on the final widths. Called again whenever the bottom
// panel is resized or the visible buttons change.
void TfmMappaTiro::spreadButtons() {
    fitButtons();
    QXUtils::CenterVisibleControlsInPanel(m_bottomPanel, kButtonMargin);
}

// Gives all shown buttons one common width and one font in which the longest caption fits. It may
// also raise the dialog's minimum width, but never lowers it.
void TfmMappaTiro::fitButtons() {
    QList<TNVXBitBtn*> shown;
    for (TNVXBitBtn* button :
         {m_changeColorButton, m_stampaButton, m_okButton, m_chiudiButton, m_aiutoButton})
        if (!button->isHidden()) shown << button;
    if (shown.isEmpty()) return;
    // The width a button needs for the widest caption in a given font, icon and margins included:
    // a caption of 120 needs 120 + 52 = 172.
    const auto needed = [&shown](const QFont& font) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const TNVXBitBtn* button : shown)
            widest = qMax(widest, metrics.horizontalAdvance(button->text()));
        return widest + kButtonChrome;
    };
    // captions too long for their columns even in the dialog's own font (a translation's) widen the
    // dialog, which is never narrower than its buttons side by side (the panel spans its width); the
    // panel's resize fits them again
    const double smallest = QFontInfo(font()).pointSizeF();
    QFont smallestFont = m_captionFont;
    smallestFont.setPointSizeF(qMin(smallest, m_captionFont.pointSizeF()));
    // Four buttons that need 172 each make 4 * (172 + 6) + 2 * 10 = 732.
    const int required = int(shown.size()) * (needed(smallestFont) + kButtonGap) + 2 * kButtonMargin;
    if (required > minimumWidth()) {
        setMinimumWidth(required);
        // The panel has not received its new width yet. Its resize event comes back here through
        // eventFilter, and by then the minimum equals the requirement, so this branch is not
        // entered again.
        if (m_bottomPanel->width() < required) return;
    }
    // every button has a column of the panel; a caption that does not fit in it with the larger font
    // takes a smaller one, down to the dialog's own, rather than be cut or run into its neighbour
    const int column = (m_bottomPanel->width() - 2 * kButtonMargin) / int(shown.size()) - kButtonGap;
    QFont captionFont = m_captionFont;
    // The size is tested before it is reduced, so it does not fall below the dialog's own. From 12
    // points with a limit of 10, the tries are 12, 11.5, 11, 10.5 and 10.
    while (needed(captionFont) > column && captionFont.pointSizeF() - kFontStep >= smallest)
        captionFont.setPointSizeF(captionFont.pointSizeF() - kFontStep);
    if (m_bottomPanel->font() != captionFont) m_bottomPanel->setFont(captionFont);
    // Never narrower than the caption needs; otherwise the preferred width, or the column if that
    // is narrower. In a column of 189, a need of 110 gives 140 and a need of 152 gives 152.
    const int width = qMax(needed(captionFont), qMin(kButtonWidth, column));
    for (TNVXBitBtn* button : shown)
        button->setFixedSize(width, kButtonHeight);
}

// Runs the dialog modally to place one shot and returns true when it was confirmed. The
// coordinates go into the shot with the click itself, not with the confirmation. Needs a player,
// and the shot must stay alive until exec() returns.
bool TfmMappaTiro::RilevaTiro(TQXShoot* shot) {
    checkSubject(false);
    m_chiudiButton->SetAction(m_annullaAction);
    m_readOnly = false;
    m_tiro = shot;
    // The picture depends on the shot's points as well as on the game's map type, and its colours
    // later decide which places are allowed.
    loadPicture(FMappaTiro::CourtPictureName(mapTypeOf(m_player->GetPartita()), shot->PointsNumber()));
    // With a delay, the timer confirms the shot, so the OK button has no part to play.
    m_confermaAction->setVisible(m_ritardoConferma == 0);
    // a place must be chosen before there is anything to confirm
    m_confermaAction->setEnabled(false);
    m_aiutoAction->setVisible(true);
    m_stampaAction->setVisible(false);
    m_statusLabel->clear();
    m_statusLabel->show();
    // Tabs can remain from an earlier viewing. With none left, RedrawShots passes -1, which shows
    // the shots of the whole game.
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_tabs->hide();
    RedrawShots();
    spreadButtons();
    m_shownModal = true;
    return exec() == mrOk;
}

// Sets the dialog up for viewing. The caller has to run checkSubject first, because the team is
// used without a test when there is no player.
void TfmMappaTiro::prepareViewing() {
    m_chiudiButton->SetAction(m_chiudiAction);
    m_readOnly = true;
    // The last argument is 0, where RilevaTiro passes the points of its shot.
    loadPicture(FMappaTiro::CourtPictureName(mapTypeOf(m_player ? m_player->GetPartita()
                                                       : m_team ? m_team->GetPartita()
                                                                : nullptr),
                                             0));
    m_confermaAction->setVisible(false);
    m_aiutoAction->setVisible(true);
    m_stampaAction->setVisible(true);
    m_statusLabel->hide();
    // Otherwise each tab removed or added could trigger a redraw of its own; a single RedrawShots
    // follows below.
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    // The tab for all quarters takes index 0, so quarter i is at tab i + 1. showShotsOf relies on
    // this shift.
    m_tabs->addTab(QXConsts::MsgStrAlltempi());
    const TQXGame* game = m_player ? m_player->GetPartita() : m_team->GetPartita();
    for (int i = 0; game && i < game->QuartersCount(); ++i)
        m_tabs->addTab(game->Quarters(i)->Description());
    m_tabs->setCurrentIndex(0);
    m_tabs->show();
    RedrawShots();
    spreadButtons();
}

void TfmMappaTiro::MostraMappaPlayer() {
    checkSubject(false);
    prepareViewing();
    m_shownModal = true;
    exec();
}

void TfmMappaTiro::MostraMappaSquadra() {
    checkSubject(true);
    prepareViewing();
    m_shownModal = true;
    exec();
}

// Adds a symbol for each of the player's shots that belongs to the tab: -1 (no tabs) and 0 take
// them all, 1 takes Quarters(0), and so on. It only adds, so RedrawShots clears the old symbols
// first.
void TfmMappaTiro::showShotsOf(TQXPlayer* player, int quarterTab) {
    const TQXGame* game = player->GetPartita();
    const TQXQuarter* quarter = quarterTab >= 1 && game && quarterTab <= game->QuartersCount()
                                    ? game->Quarters(quarterTab - 1)
                                    : nullptr;
    const TQXShootingMap* map = player->ShootingMap();
    for (int i = 0; i < map->TiriCount(); ++i) {
        TQXShoot* shot = map->Tiri(i);
        if (quarterTab >= 1) {
            const TQXEvent* event = shot->Evento();
            // A shot without an event belongs to no quarter, so it appears only among all shots. A
            // tab beyond the game's quarters leaves quarter null and shows nothing.
            if (!quarter || !event || event->TempoDiGioco() != quarter) continue;
        }
        // Owned by the panel; the next RedrawShots deletes it.
        auto* symbol = new TTiroImage(m_mappaPanel, m_picture.size(), m_percSizeTiro);
        symbol->SetReadOnly(true);
        symbol->SetTiro(shot);
        symbol->show();
    }
}

// Makes all symbols anew for the present size, tab and colours, except that of the shot being
// placed, which is only moved.
void TfmMappaTiro::RedrawShots() {
    for (TTiroImage* symbol : m_mappaPanel->findChildren<TTiroImage*>(Qt::FindDirectChildrenOnly))
        if (symbol != m_tiroImage) delete symbol;
    // Resize events can arrive before a picture is loaded, and the symbols need its size.
    if (m_picture.isNull()) return;
    const int tab = m_tabs->count() > 0 ? m_tabs->currentIndex() : -1;
    if (m_player) showShotsOf(m_player, tab);
    if (m_team)
        for (int i = 0; i < m_team->PlayersCount(); ++i)
            showShotsOf(m_team->Players(i), tab);
    if (m_tiroImage) {
        m_tiroImage->RecomputeCoords();
        // The symbols just created lie above older ones, so the current shot is brought back to
        // the front.
        m_tiroImage->raise();
    }
}

// Returns why the place under the pointer is refused, or an empty text when it is allowed, and
// sets the cursor to match. An empty text also comes back when no map is loaded, so placeShot
// tests for that itself.
QString TfmMappaTiro::trackPointer(const QPoint& panelPoint) {
    if (!m_coordsInfo) return {};
    *m_coordsInfo = TCoordsInfo(m_mappaPanel->size(), m_picture.size());
    // The conversion depends on the panel's size, which may have changed since the picture was
    // loaded, so the info is renewed for each point.
    m_coordsInfo->SetClickPoint(panelPoint);
    // the margins beside the picture show the panel's grey: off the court as well
    const QRgb color = m_coordsInfo->IsClickPointOnPicture() ? m_picture.pixel(m_coordsInfo->PicturePixel())
                                                             : kMapBackground.rgb();
    QString refusal = FMappaTiro::RefusedPlaceReason(color, m_tiro ? m_tiro->PointsNumber() : 0);
    m_mappaPanel->setCursor(refusal.isEmpty() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A refused point must not remain as the place that ClickCoords() would report.
    if (!refusal.isEmpty()) m_coordsInfo->ResetClickPoint();
    return refusal;
}

// Moves the current shot to the clicked place if the court's colour there allows it, then either
// starts the confirmation delay or enables OK. Until the shot is confirmed with OK, a further
// click can place it again.
void TfmMappaTiro::placeShot(const QPoint& panelPoint) {
    // while a placed shot waits to be confirmed, it stays where it is
    if (m_confirmTimer->isActive()) return;
    const QString refusal = trackPointer(panelPoint);
    if (!m_coordsInfo) return;
    // a click that places nothing says why, where the scout looks, and leaves the last place as it was
    m_statusLabel->setText(refusal);
    if (!refusal.isEmpty()) return;
    m_tiro->SetCoords(m_coordsInfo->ClickCoords());
    // Made at the first accepted click and then reused, so there is a single symbol for the shot
    // being placed.
    if (!m_tiroImage) {
        m_tiroImage = new TTiroImage(m_mappaPanel, m_picture.size(), m_percSizeTiro);
        m_tiroImage->setObjectName(QStringLiteral("CurrentTiroImage"));
    }
    m_tiroImage->SetTiro(m_tiro);
    m_tiroImage->show();
    m_tiroImage->raise();
    if (m_ritardoConferma != 0) {
        // With a delay of 500, the dialog accepts half a second after the click unless done() runs
        // earlier.
        m_confirmTimer->start(m_ritardoConferma);
        return;
    }
    m_confermaAction->setEnabled(true);
    // Enter then confirms the shot without a further click.
    m_okButton->setFocus(Qt::OtherFocusReason);
}

// Watches three panels so that they need no classes of their own. Apart from the left click that
// places a shot, events are passed on to the base class.
bool TfmMappaTiro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_bottomPanel && event->type() == QEvent::Resize) {
        NVXGuard::Run([this] { spreadButtons(); });
    } else if (watched == m_playerPanel && event->type() == QEvent::Resize) {
        QXUtils::CenterControlsInPanel(m_playerPanel, 0);
    } else if (watched == m_mappaPanel) {
        switch (event->type()) {
        case QEvent::Resize:
            // The image lies in no layout, so it has to follow the panel by hand.
            m_mappaImage->setGeometry(m_mappaPanel->rect());
            NVXGuard::Run([this] { RedrawShots(); });
            break;
        case QEvent::MouseMove:
            if (!m_readOnly) trackPointer(static_cast<QMouseEvent*>(event)->position().toPoint());
            break;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_readOnly && mouse->button() == Qt::LeftButton) {
                NVXGuard::Run([this, at = mouse->position().toPoint()] { placeShot(at); });
                // The click is used up here, even when the place was refused.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return TfmBase::eventFilter(watched, event);
}

void TfmMappaTiro::FormShow() {
    TfmBase::FormShow();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The frame is measured and centred now that the dialog is being shown. The buttons and
    // symbols are laid out after it, because it can change the dialog's minimum width and the
    // height left for the map.
    showSubjectFrame();
    QApplication::restoreOverrideCursor();
    spreadButtons();
    RedrawShots();
}

void TfmMappaTiro::done(int result) {
    // Stopped first; otherwise a dialog cancelled during the delay could still receive the timeout
    // and call done(mrOk).
    m_confirmTimer->stop();
    // The maximized state is stored at each closing, the bounds only in the destructor. Both are
    // skipped for a dialog that was never run modally.
    if (m_shownModal) QXConfig::GetRegistry().SetMappaTiro_FullScreen(isMaximized());
    TfmBase::done(result);
}

void TfmMappaTiro::storeWindowBounds() {
    TQXRegistry& registry = QXConfig::GetRegistry();
    // While maximized, geometry() would give the screen-filling size; normalGeometry() gives the
    // one to return to.
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    registry.SetMappaTiro_Left(bounds.left());
    registry.SetMappaTiro_Top(bounds.top());
    registry.SetMappaTiro_Width(bounds.width());
    registry.SetMappaTiro_Height(bounds.height());
}

void TfmMappaTiro::toggleColours() {
    TQXRegistry& registry = QXConfig::GetRegistry();
    // The choice is kept in the registry and not in the dialog, so it also holds for maps opened
    // later.
    registry.SetMappaTiro_ColoriDiversi(!registry.MappaTiro_ColoriDiversi());
    // RedrawShots does not rebuild the current symbol, so its shot is assigned again.
    if (m_tiroImage && m_tiro) m_tiroImage->SetTiro(m_tiro);
    RedrawShots();
    TQXGame* game = m_player ? m_player->GetPartita() : m_team ? m_team->GetPartita() : nullptr;
    // Player frames outside this dialog are refreshed too, since the setting is shared.
    if (game) game->RefreshAllPlayerFrames();
}

void TfmMappaTiro::showHelp() {
    FBase::ShowHelp(HelpKeyword(), HelpContext());
}

// Prints the dialog as it looks now, without its buttons. Returns false, with nothing printed,
// when PageSetup returns false.
bool TfmMappaTiro::StampaMappa(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!TNVXDialogService::Current().PageSetup(this, printer)) return false;
    const bool bottomVisible = !m_bottomPanel->isHidden();
    m_bottomPanel->hide();
    // Lets the map take the freed height before the picture is grabbed.
    layout()->activate();
    const QPixmap form = grab();
    if (bottomVisible) m_bottomPanel->show();
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize fitted = form.size();
    // A form of 1000 x 700 on a page of 7000 x 4800 is limited by the height and becomes 6857 x
    // 4800, placed at the top left.
    fitted.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), fitted), form);
    return true;
}

// Draws the map panel with its border into an image without putting a window on screen. It strips
// the dialog for good (frame removed, panels hidden, minimum size dropped), so it suits a dialog
// made just for this, as in saveMapPicture.
QImage TfmMappaTiro::RenderMap(const QSize& clientSize) {
    setMinimumSize(0, 0);
    m_playerPanel->hide();
    m_bottomPanel->hide();
    m_statusLabel->hide();
    m_readOnly = true;
    loadPicture(FMappaTiro::CourtPictureName(mapTypeOf(m_player ? m_player->GetPartita()
                                                       : m_team ? m_team->GetPartita()
                                                                : nullptr),
                                             0));
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_tabs->hide();
    // laid out as on screen, but never shown there, and the map alone
    replaceSubjectFrame();
    setAttribute(Qt::WA_DontShowOnScreen);
    // The constructor may have restored the maximized state, which would override the size asked
    // for.
    setWindowState(Qt::WindowNoState);
    resize(clientSize);
    // Showing the dialog makes Qt lay it out and deliver the resize events that size the map
    // image; the attribute set above keeps it off the screen.
    show();
    layout()->activate();
    RedrawShots();
    // The image has the border panel's size, which the layout derives from clientSize.
    QImage image(m_mappaBorderPanel->size(), QImage::Format_RGB32);
    image.fill(kMapBackground);
    m_mappaBorderPanel->render(&image);
    hide();
    return image;
}

namespace FMappaTiro {

namespace {

void saveMapPicture(TQXPlayer* player, TQXTeam* team, const QString& fileName) {
    if (!player && !team)
        throw Exception(QXConsts::MsgUnassignedGiocatore() + u' ' + QXConsts::MsgUnassignedSquadra());
    TfmMappaTiro form;
    // Replaces the symbol size the constructor took for the dialog with the one configured for
    // saved pictures.
    form.SetPercSizeTiro(QXConfig::GetConfig().MappaTiro_PercDimTiroWEB());
    if (player)
        form.SetPlayer(player);
    else
        form.SetTeam(team);
    const QImage picture = form.RenderMap(QSize(1058, 866));
    // The format is always JPEG, whatever extension the name has.
    if (!picture.save(fileName, "JPG"))
        throw EFCreateError(Format(SysConsts::SCannotCreateFile(), {fileName, QString()}).trimmed());
}

} // namespace

void SavePlayerMapPicture(TQXPlayer* player, const QString& folder, const QString& fileName) {
    // Folder and name are joined as they are, so the folder has to end with its separator: "/out/"
    // and "7.jpg" give "/out/7.jpg".
    saveMapPicture(player, nullptr, folder + fileName);
}

void SaveTeamMapPicture(TQXTeam* team, const QString& folder, const QString& fileName) {
    saveMapPicture(nullptr, team, folder + fileName);
}

} // namespace FMappaTiro
