#include "app/FMappaTiro.h"

#include "app/FPlayer.h"
#include "app/FRiepilogoSquadra.h"
#include "app/QXConfig.h"
#include "app/QXUtils.h"
#include "controls/FontPictoList.h"
#include "controls/NVXActions.h"
#include "controls/NVXButtons.h"
#include "controls/NVXComCtrls.h"
#include "controls/NVXDialogService.h"
#include "controls/NVXGuard.h"
#include "controls/NVXIconResources.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const int kButtonWidth = 140;
// the icon, its gap to the caption and the button's own margins
const int kButtonChrome = 24 + 8 + 2 * 14;
const int kButtonHeight = 39;
const int kButtonMargin = 10;
// the grey around the court pictures, so that the picture's edge does not show
const QColor kMapBackground(132, 132, 132);

// Shows the court picture proportionally, centred in its parent, where TCoordsInfo expects it.
class TMappaImage : public QWidget {
public:
    TMappaImage(QWidget* parent, const QImage* picture) : QWidget(parent), m_picture(picture) {
        setObjectName(QStringLiteral("MappaImage"));
        // the panel around it takes the pointer, over the picture and over the symbols alike
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (m_picture->isNull()) return;
        TCoordsInfo info(size(), m_picture->size());
        info.SetClickPoint(QPoint(0, 0));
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

TfmMappaTiro::TfmMappaTiro(QWidget* parent)
    : TfmBase(parent, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_percSizeTiro(QXConfig::GetConfig().MappaTiro_PercDimTiro()),
      m_ritardoConferma(QXConfig::GetConfig().MappaTiro_RitardoConferma()), m_buttonWidth(kButtonWidth) {
    setObjectName(QStringLiteral("fmMappaTiro"));
    setWindowTitle(QStringLiteral("Shooting Map"));
    setMinimumSize(800, 600);
    resize(794, 662);
    m_confirmTimer = new QTimer(this);
    m_confirmTimer->setObjectName(QStringLiteral("ConfirmTimer"));
    m_confirmTimer->setSingleShot(true);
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
    connect(m_annullaAction, &QAction::triggered, this, NVXGuard::Slot([this] { done(mrCancel); }));
    connect(m_chiudiAction, &QAction::triggered, this, NVXGuard::Slot([this] { done(mrCancel); }));
    connect(m_aiutoAction, &QAction::triggered, this, NVXGuard::Slot([this] { showHelp(); }));
}

TNVXBitBtn* TfmMappaTiro::makeButton(const char* name, TAction* action) {
    auto* button = new TNVXBitBtn(m_bottomPanel);
    button->setObjectName(QLatin1String(name));
    button->SetAction(action);
    button->setFixedSize(m_buttonWidth, kButtonHeight);
    return button;
}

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
    m_mappaPanel->setMouseTracking(true);
    m_mappaPanel->installEventFilter(this);
    border->addWidget(m_mappaPanel);
    m_mappaImage = new TMappaImage(m_mappaPanel, &m_picture);
    layout->addWidget(m_mappaBorderPanel, 1);

    m_bottomPanel = new QWidget(this);
    m_bottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    m_bottomPanel->setFixedHeight(48);
    QFont font = m_bottomPanel->font();
    font.setPointSizeF(font.pointSizeF() + 2);
    font.setBold(true);
    m_bottomPanel->setFont(font);
    // every button as wide as the widest caption needs, at least the design width
    const QFontMetrics metrics(font);
    for (const TAction* action : {m_changeColorAction, m_stampaAction, m_confermaAction, m_annullaAction,
                                  m_chiudiAction, m_aiutoAction})
        m_buttonWidth = qMax(m_buttonWidth, metrics.horizontalAdvance(action->text()) + kButtonChrome);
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
    delete m_subjectFrame;
    m_subjectFrame = nullptr;
    m_playerPanel->hide();
}

void TfmMappaTiro::showSubjectFrame() {
    if (!m_subjectFrame) return;
    if (auto* frame = qobject_cast<TfmPlayer*>(m_subjectFrame)) frame->UpdateGUI();
    m_playerPanel->setFixedHeight(m_subjectFrame->height() + 20);
    m_playerPanel->show();
    m_subjectFrame->show();
    layout()->activate();
    QXUtils::CenterControlsInPanel(m_playerPanel, 0);
    setMinimumWidth(qMax(minimumWidth(), m_subjectFrame->width() + width() - m_playerPanel->width()));
}

void TfmMappaTiro::SetPercSizeTiro(int value) {
    if (value == m_percSizeTiro) return;
    m_percSizeTiro = value;
    if (m_tiroImage) m_tiroImage->SetPercent(value);
    RedrawShots();
}

void TfmMappaTiro::checkSubject(bool team) const {
    if (team ? !m_team : !m_player)
        throw Exception(team ? QXConsts::MsgUnassignedSquadra() : QXConsts::MsgUnassignedGiocatore());
}

void TfmMappaTiro::loadPicture(const QString& fileName) {
    m_picture = FMappaTiro::LoadCourtPicture(fileName);
    m_coordsInfo = std::make_unique<TCoordsInfo>(m_mappaPanel->size(), m_picture.size());
    m_mappaImage->update();
}

void TfmMappaTiro::spreadButtons() {
    QXUtils::CenterVisibleControlsInPanel(m_bottomPanel, kButtonMargin);
}

bool TfmMappaTiro::RilevaTiro(TQXShoot* shot) {
    checkSubject(false);
    m_chiudiButton->SetAction(m_annullaAction);
    m_readOnly = false;
    m_tiro = shot;
    loadPicture(FMappaTiro::CourtPictureName(mapTypeOf(m_player->GetPartita()), shot->PointsNumber()));
    m_confermaAction->setVisible(m_ritardoConferma == 0);
    // a place must be chosen before there is anything to confirm
    m_confermaAction->setEnabled(false);
    m_aiutoAction->setVisible(true);
    m_stampaAction->setVisible(false);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    m_tabs->hide();
    RedrawShots();
    spreadButtons();
    m_shownModal = true;
    return exec() == mrOk;
}

void TfmMappaTiro::prepareViewing() {
    m_chiudiButton->SetAction(m_chiudiAction);
    m_readOnly = true;
    loadPicture(FMappaTiro::CourtPictureName(mapTypeOf(m_player ? m_player->GetPartita()
                                                       : m_team ? m_team->GetPartita()
                                                                : nullptr),
                                             0));
    m_confermaAction->setVisible(false);
    m_aiutoAction->setVisible(true);
    m_stampaAction->setVisible(true);
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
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
            if (!quarter || !event || event->TempoDiGioco() != quarter) continue;
        }
        auto* symbol = new TTiroImage(m_mappaPanel, m_picture.size(), m_percSizeTiro);
        symbol->SetReadOnly(true);
        symbol->SetTiro(shot);
        symbol->show();
    }
}

void TfmMappaTiro::RedrawShots() {
    for (TTiroImage* symbol : m_mappaPanel->findChildren<TTiroImage*>(Qt::FindDirectChildrenOnly))
        if (symbol != m_tiroImage) delete symbol;
    if (m_picture.isNull()) return;
    const int tab = m_tabs->count() > 0 ? m_tabs->currentIndex() : -1;
    if (m_player) showShotsOf(m_player, tab);
    if (m_team)
        for (int i = 0; i < m_team->PlayersCount(); ++i)
            showShotsOf(m_team->Players(i), tab);
    if (m_tiroImage) {
        m_tiroImage->RecomputeCoords();
        m_tiroImage->raise();
    }
}

void TfmMappaTiro::trackPointer(const QPoint& panelPoint) {
    if (!m_coordsInfo) return;
    *m_coordsInfo = TCoordsInfo(m_mappaPanel->size(), m_picture.size());
    m_coordsInfo->SetClickPoint(panelPoint);
    const bool valid = m_coordsInfo->IsClickPointOnPicture() &&
                       FMappaTiro::IsValidShotColor(m_picture.pixel(m_coordsInfo->PicturePixel()));
    m_mappaPanel->setCursor(valid ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!valid) m_coordsInfo->ResetClickPoint();
}

void TfmMappaTiro::placeShot(const QPoint& panelPoint) {
    // while a placed shot waits to be confirmed, it stays where it is
    if (m_confirmTimer->isActive()) return;
    trackPointer(panelPoint);
    if (!m_coordsInfo || !m_coordsInfo->IsClickPointSet()) return;
    m_tiro->SetCoords(m_coordsInfo->ClickCoords());
    if (!m_tiroImage) {
        m_tiroImage = new TTiroImage(m_mappaPanel, m_picture.size(), m_percSizeTiro);
        m_tiroImage->setObjectName(QStringLiteral("CurrentTiroImage"));
    }
    m_tiroImage->SetTiro(m_tiro);
    m_tiroImage->show();
    m_tiroImage->raise();
    if (m_ritardoConferma != 0) {
        m_confirmTimer->start(m_ritardoConferma);
        return;
    }
    m_confermaAction->setEnabled(true);
    m_okButton->setFocus(Qt::OtherFocusReason);
}

bool TfmMappaTiro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_bottomPanel && event->type() == QEvent::Resize) {
        NVXGuard::Run([this] { spreadButtons(); });
    } else if (watched == m_playerPanel && event->type() == QEvent::Resize) {
        QXUtils::CenterControlsInPanel(m_playerPanel, 0);
    } else if (watched == m_mappaPanel) {
        switch (event->type()) {
        case QEvent::Resize:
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
    showSubjectFrame();
    QApplication::restoreOverrideCursor();
    spreadButtons();
    RedrawShots();
}

void TfmMappaTiro::done(int result) {
    m_confirmTimer->stop();
    if (m_shownModal) QXConfig::GetRegistry().SetMappaTiro_FullScreen(isMaximized());
    TfmBase::done(result);
}

void TfmMappaTiro::storeWindowBounds() {
    TQXRegistry& registry = QXConfig::GetRegistry();
    const QRect bounds = isMaximized() ? normalGeometry() : geometry();
    registry.SetMappaTiro_Left(bounds.left());
    registry.SetMappaTiro_Top(bounds.top());
    registry.SetMappaTiro_Width(bounds.width());
    registry.SetMappaTiro_Height(bounds.height());
}

void TfmMappaTiro::toggleColours() {
    TQXRegistry& registry = QXConfig::GetRegistry();
    registry.SetMappaTiro_ColoriDiversi(!registry.MappaTiro_ColoriDiversi());
    if (m_tiroImage && m_tiro) m_tiroImage->SetTiro(m_tiro);
    RedrawShots();
    TQXGame* game = m_player ? m_player->GetPartita() : m_team ? m_team->GetPartita() : nullptr;
    if (game) game->RefreshAllPlayerFrames();
}

void TfmMappaTiro::showHelp() {
    FBase::ShowHelp(HelpKeyword(), HelpContext());
}

bool TfmMappaTiro::StampaMappa(QPrinter& printer) {
    printer.setPageOrientation(QPageLayout::Landscape);
    if (!TNVXDialogService::Current().PageSetup(this, printer)) return false;
    const bool bottomVisible = !m_bottomPanel->isHidden();
    m_bottomPanel->hide();
    layout()->activate();
    const QPixmap form = grab();
    if (bottomVisible) m_bottomPanel->show();
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    QSize fitted = form.size();
    fitted.scale(page.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(page.topLeft(), fitted), form);
    return true;
}

QImage TfmMappaTiro::RenderMap(const QSize& clientSize) {
    setMinimumSize(0, 0);
    m_playerPanel->hide();
    m_bottomPanel->hide();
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
    setWindowState(Qt::WindowNoState);
    resize(clientSize);
    show();
    layout()->activate();
    RedrawShots();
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
    form.SetPercSizeTiro(QXConfig::GetConfig().MappaTiro_PercDimTiroWEB());
    if (player)
        form.SetPlayer(player);
    else
        form.SetTeam(team);
    const QImage picture = form.RenderMap(QSize(1058, 866));
    if (!picture.save(fileName, "JPG"))
        throw EFCreateError(QStringLiteral("Cannot create file \"%1\".").arg(fileName));
}

} // namespace

void SavePlayerMapPicture(TQXPlayer* player, const QString& folder, const QString& fileName) {
    saveMapPicture(player, nullptr, folder + fileName);
}

void SaveTeamMapPicture(TQXTeam* team, const QString& folder, const QString& fileName) {
    saveMapPicture(nullptr, team, folder + fileName);
}

} // namespace FMappaTiro
