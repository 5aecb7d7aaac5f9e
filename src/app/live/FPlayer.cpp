#include "app/live/FPlayer.h"

#include "app/shell/CourtlogLib.h"
#include "app/live/FMappaTiro.h"
#include "app/live/FStatGrid.h"
#include "app/live/QXEventiMappa.h"
#include "app/shell/QXUtils.h"
#include "controls/icons/FontPictoList.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXIconResources.h"
#include "controls/base/NVXModalResult.h"
#include "controls/style/NVXTypes.h"
#include "core/NVErrorReporter.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "model/QXEventi.h"
#include "platform/SysUtils.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The mini shot map's panel at the right edge, and the room the panel gives up without it.
constexpr QSize kMapPanelSize(144, 120);
constexpr int kMapMargin = 10;
constexpr int kSmallestIcon = 8;
// The photo's stretch among the grid's columns.
constexpr int kPhotoStretch = 4;

// Help contexts of the two confirmations.
constexpr int kHelpExpulsion = 1320;
constexpr int kHelpInjury = 1330;

const char* const kIconNames[] = {"arrow-right-circle", "alpha-e-box", "hospital-box",
                                  "arrow-down-bold-circle", "basketball-hoop"};
enum TIcon { icEsce, icEspulso, icInfortunio, icEsceDown, icMappaTiro };

struct TInfoCell {
    const char* Name;
    TColorAttribute Role;
    const char* Hint;
    int Row, Column;
};

// Beside the photo: the jersey number and the position over the score and the played time.
const TInfoCell kInfoCells[] = {{"Number", caNeutral, "Player number", 1, 1},
                                {"Position", caPosition, "Position", 1, 2},
                                {"Score", caScore, "", 3, 1},
                                {"TimeStr", caTime, "Minutes", 3, 2}};
const TInfoCell kNameBar[] = {{"PlayerName", caNeutral, "Name", 0, 0},
                              {"PlayerSurname", caNeutral, "Surname", 0, 0},
                              {"PlayerNickname", caNeutral, "Nickname", 0, 0}};

// The scoring rules as the evaluation's hint names them: their code and description, either alone when
// the other is empty.
QString RulesName(const TQXScoring* rules) {
    QStringList parts;
    for (const QString& part : {rules->Id(), rules->Description()})
        if (!part.trimmed().isEmpty()) parts << part;
    return parts.join(QStringLiteral(" - "));
}

// The on-court panels among the content's children that are shown, in child order.
QList<TfmPlayer*> visiblePanels(const QWidget* content, const TfmPlayer* except = nullptr) {
    QList<TfmPlayer*> panels;
    for (QObject* child : content->children()) {
        auto* panel = qobject_cast<TfmPlayer*>(child);
        if (panel && panel != except && panel->isVisibleTo(content)) panels << panel;
    }
    return panels;
}

// Stacks the visible panels of the box's content top down in the order of their tops (the panel being
// placed goes before a panel at the same top) and sizes the content to them; answers the vertical
// range, the sum of their heights less one each.
int stackPanels(QScrollArea* scrollBox, const TfmPlayer* placed) {
    QWidget* content = scrollBox->widget();
    if (!content) return 0;
    QList<TfmPlayer*> panels = visiblePanels(content);
    std::stable_sort(panels.begin(), panels.end(), [placed](const TfmPlayer* a, const TfmPlayer* b) {
        return a->y() < b->y() || (a->y() == b->y() && a == placed);
    });
    int width = 0;
    int range = 0;
    for (TfmPlayer* panel : std::as_const(panels)) {
        panel->move(panel->x(), range);
        width = qMax(width, panel->width());
        range += panel->height() - 1;
    }
    // one pixel more than the range, so the last panel's border shows whole
    const QSize size(width, panels.isEmpty() ? 0 : range + 1);
    content->setMinimumSize(size);
    content->resize(size);
    return range;
}

} // namespace

TfmPlayer::TfmPlayer(QWidget* parent, TQXPlayer* player, bool showMap)
    : TfrBase(parent), m_player(player), m_showMap(showMap) {
    setObjectName(QStringLiteral("fmPlayer"));
    SetHelpKeyword(QStringLiteral("player-on-court"));
    hide();
    resize(FPlayer::DesignSize);
    CourtlogLib::SetParentFontOfLabels(this);

    QGridLayout* grid = FStatGrid::NewPanelGrid(this);
    m_photo = FStatGrid::AddPicture(this, grid, QStringLiteral("ImPlayer"));
    for (const TInfoCell& info : kInfoCells) {
        TStatCell* cell = FStatGrid::AddCell(this, grid, QString::fromLatin1(info.Name), info.Role,
                                             QString::fromLatin1(info.Hint), info.Row, info.Column, 2, 1);
        if (info.Role == caScore) {
            m_score = cell;
            FStatGrid::SetEvaluationCell(cell);
        }
        // a long position ("Power Forward") stays readable in its narrow cell: cut short, whole when hovered
        if (info.Role == caPosition) cell->SetSmallestPixels(FStatGrid::ReadablePixels);
        if (info.Role == caNeutral) m_number = cell;
        if (info.Role == caTime) m_time = cell;
    }
    FStatGrid::TStatNames names;
    names.Percentages[0] = QStringLiteral("PER_T1");
    names.Percentages[1] = QStringLiteral("PER_T2");
    names.Percentages[2] = QStringLiteral("PER_T3");
    names.Points = QStringLiteral("Total_Points");
    const int buttonsColumn = FStatGrid::AddStatBlocks(this, grid, 1, 3, names);

    // the name bar over everything but the photo: first name, surname and nickname side by side
    m_nameBarLayout = new QHBoxLayout;
    m_nameBarLayout->setSpacing(1);
    for (const TInfoCell& info : kNameBar) {
        auto* cell = new TStatCell(QString::fromLatin1(info.Name), caNeutral, this);
        cell->setToolTip(QString::fromLatin1(info.Hint));
        // a name too long for the bar is cut short, and told whole with what it is when hovered
        cell->SetSmallestPixels(FStatGrid::ReadablePixels);
        m_nameBarLayout->addWidget(cell, 1);
        m_nameBar << cell;
    }
    // the names read as one line: "Gregor" and "Ähren" stand on one baseline, in one size
    TFitLabel::ShareLine({m_nameBar.begin(), m_nameBar.end()});
    grid->addLayout(m_nameBarLayout, 0, 1, 1, buttonsColumn);

    BuildActions();
    for (int i = 0; i < m_buttons.size(); ++i)
        grid->addWidget(m_buttons[i], 1 + i, buttonsColumn);

    m_mapPanel = new QWidget(this);
    m_mapPanel->setObjectName(QStringLiteral("MappaPanel"));
    m_mapPanel->setFixedWidth(kMapPanelSize.width());
    auto* mapLayout = new QVBoxLayout(m_mapPanel);
    mapLayout->setContentsMargins(0, 0, 0, 0);
    m_mapImage = new TPanelPicture(m_mapPanel);
    m_mapImage->setObjectName(QStringLiteral("MappaImage"));
    m_mapImage->setCursor(Qt::PointingHandCursor);
    m_mapImage->installEventFilter(this);
    mapLayout->addWidget(m_mapImage);
    m_mapPanel->hide();
    grid->addWidget(m_mapPanel, 0, buttonsColumn + 1, 5, 1);

    // the photo's column is about as wide as the panel is high (kept so on resizing, unless the
    // statistics need its room); the statistics share the rest
    m_grid = grid;
    // the columns ask for the room their texts need; a panel narrower than all of them together still
    // takes the width its court column gives it
    grid->setSizeConstraint(QLayout::SetNoConstraint);
    grid->setColumnMinimumWidth(0, FPlayer::DesignSize.height() * 4 / 5);
    grid->setColumnStretch(0, kPhotoStretch);

    for (const QString& name : ClickableCells()) {
        auto* cell = findChild<QLabel*>(name);
        cell->installEventFilter(this);
        m_clickable << cell;
    }
    installEventFilter(this);

    if (!m_showMap) {
        resize(width() - kMapPanelSize.width() - kMapMargin, height());
        m_mapImage->hide();
    } else if (m_player && m_player->Team() && m_player->Team()->UsesShootingMap()) {
        m_mapImage->LoadFromFile(MScoring::ImagesPath() + m_player->GetPartita()->ShootingMapType() +
                                 QStringLiteral("/Shooting_map.gif"));
        m_mapWanted = true;
        m_mapPanel->show();
    }
    if (const TQXGame* game = m_player ? m_player->GetPartita() : nullptr) {
        const TQXScoring* rules = game->Scoring_Rules();
        if (rules) m_score->setToolTip(RulesName(rules));
    }
    ShowNameBarColors();
    UpdateIcons();
    UpdateInputControls();
    FinishCreate();
}

const QStringList& TfmPlayer::ClickableCells() {
    static const QStringList cells = {"OK_T1",  "OK_T2",  "OK_T3",  "KO_T1", "KO_T2", "KO_T3",
                                      "OK_OFF", "OK_DEF", "OK_ST",  "KO_PF", "KO_TF", "KO_TO",
                                      "KO_BA",  "OK_BS",  "OK_AST", "OK_FA"};
    return cells;
}

void TfmPlayer::BuildActions() {
    NVXIconResources::EnsureLoaded();
    m_icons = new TFontPictoList(this);
    m_icons->StopDrawing(true);
    m_icons->SetFontName(NVXIconResources::IconFontFamily());
    for (const char* name : kIconNames)
        m_icons->AddIcon(int(NVXIconResources::CodePoint(QString::fromLatin1(name))),
                         QString::fromLatin1(name), QString());
    m_icons->SetSize(24);
    m_icons->StopDrawing(false);
    m_icons->RecreateBitmaps();

    const auto makeAction = [this](const char* name, const char* hint, TIcon icon, const char* button) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(QString::fromLatin1(hint));
        action->setText(QString::fromLatin1(hint));
        action->setIcon(QIcon(m_icons->Images().at(icon)));
        auto* tool = new QToolButton(this);
        tool->setObjectName(QString::fromLatin1(button));
        tool->setDefaultAction(action);
        tool->setAutoRaise(true);
        tool->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        tool->setMinimumSize(1, 1);
        m_buttons << tool;
        return action;
    };
    m_acEsce = makeAction("acEsce", "Substitution", icEsce, "bbEsce");
    m_acMappaTiro = makeAction("acMappaTiro", "View shooting map", icMappaTiro, "bbMostraMappaDiTiro");
    m_acEspulso = makeAction("acEspulso", "Immediate expulsion", icEspulso, "bbEspulso");
    m_acInfortunio = makeAction("acInfortunio", "Injury", icInfortunio, "bbInfortunio");
    m_buttons[0]->setFocusPolicy(Qt::StrongFocus);

    connect(m_acEsce, &QAction::triggered, this, [this] { RunReported([this] { ExecuteEsce(); }); });
    connect(m_acEspulso, &QAction::triggered, this,
            [this] { ConfirmStatus(QXConsts::MsgConfermaEspulsione(), kHelpExpulsion, sgEspulso); });
    connect(m_acInfortunio, &QAction::triggered, this,
            [this] { ConfirmStatus(QXConsts::MsgConfermaInfortunio(), kHelpInjury, sgInfortunato); });
    connect(m_acMappaTiro, &QAction::triggered, this, [this] { ShowMap(); });
}

void TfmPlayer::AssignPlayer(TQXPlayer* player, TRefreshModes modes) {
    if (!player) return;
    // brought back from the inactive-player dialog: the dialog has done its work
    if (QWidget* host = parentWidget(); host && host->inherits("TfmPlayerInactive")) host->close();
    FStatGrid::ShowProperties(this, player);
    ShareNameBar();
    // the model's text is a clock, which turns over at an hour; the cell counts minutes, as the team's
    m_time->setText(MScoring::PlayedTimeText(player->Played_Time()));
    if (modes.testFlag(rmUpdatePhoto) &&
        (player->Picture() != m_lastImageName || player->Picture().isEmpty())) {
        FStatGrid::LoadPictureOrDefault(FStatGrid::GameDocumentFile(player->Picture()), m_photo,
                                        player->GetNoImageFullPath());
        m_lastImageName = player->Picture();
    }
    SetReadOnly(!player->CanRecordEvents());
    if (modes.testFlag(rmUpdateMap) && player->Team() && player->Team()->UsesShootingMap() &&
        !m_mapPanel->isHidden())
        DrawMiniMap(player);
}

void TfmPlayer::ShareNameBar() {
    if (!m_grid) return;
    // each name's share of the bar as its text is wide, so the three are drawn alike in size; an empty
    // one keeps a short cell
    const QFontMetrics metrics(font());
    const int least = metrics.horizontalAdvance(QStringLiteral("MMM"));
    for (int i = 0; i < m_nameBar.size(); ++i) {
        const int share = qMax(least, metrics.horizontalAdvance(m_nameBar.at(i)->text()));
        if (m_nameBarLayout->stretch(i) != share) m_nameBarLayout->setStretch(i, share);
    }
}

void TfmPlayer::changeEvent(QEvent* event) {
    TfrBase::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ShareNameBar();
        GiveWayToStatistics();
    }
}

void TfmPlayer::DrawMiniMap(TQXPlayer* player) {
    FMappaTiro::DrawPlayerShots(player, m_mapImage, m_mapImage->Picture().size());
    m_mapImage->setToolTip(m_acMappaTiro->toolTip());
}

void TfmPlayer::SetVisible(bool visible) {
    QScrollArea* box = FStatGrid::ScrollBoxOf(this);
    if (visible && box && m_player) {
        // by jersey number: after the last panel, in the content's order, whose player's number is not
        // greater than this one's; the stacking then closes up around it
        int top = -1;
        QList<TfmPlayer*> others = visiblePanels(box->widget(), this);
        // the walk goes down the column as it stands, whatever order the panels were made in
        std::stable_sort(others.begin(), others.end(),
                         [](const TfmPlayer* a, const TfmPlayer* b) { return a->y() < b->y(); });
        for (TfmPlayer* other : std::as_const(others)) {
            if (other->Player() && other->Player()->Number() > m_player->Number()) break;
            top = other->y() + other->height() - 1;
        }
        move(x(), top);
    }
    setVisible(visible);
    if (box) stackPanels(box, visible ? this : nullptr);
}

void TfmPlayer::CreaEventoIncProp(const QString& idTipoEvento, int incremento) {
    TQXQuarter* quarter = m_player->GetPartita()->GetCurrentQuarter();
    // made and missed field goals of a team on the shot map carry their place on the court
    if (QXEventiMappa::IsMappedShot(m_player, idTipoEvento))
        QXEventiMappa::CreaEventoPlayerMappaTiro(m_player, idTipoEvento, incremento, quarter);
    else
        QXEventi::CreaEventoPlayerIncProp(m_player, idTipoEvento, incremento, quarter);
    m_player->RefreshFrameInCampo(rmUpdateMap);
}

void TfmPlayer::UpdateGUI() {
    const TQXGame* game = m_player ? m_player->GetPartita() : nullptr;
    const bool doubleTeam = game && game->DoubleTeam();
    QXUtils::ApplyIconColors(*m_icons);
    UpdateIcons();

    const int h = QXUtils::ScaleFrameFont(this, !m_showButtons || doubleTeam, 1.1);
    QFont frameFont = font();
    frameFont.setBold(true);
    setFont(frameFont);
    FStatGrid::SetPixelHeight(m_number, int(1.6 * h));
    FStatGrid::SetPixelHeight(m_score, int(1.2 * h));
    UpdateColors();
    UpdateInputControls();
    // the jersey number's own size changes what its column needs
    GiveWayToStatistics();
}

void TfmPlayer::UpdateIcons() {
    const TQXGame* game = m_player ? m_player->GetPartita() : nullptr;
    const bool doubleTeam = game && game->DoubleTeam();
    // the glyphs fill the buttons, which follow the panel's height
    const int size = qMax(kSmallestIcon, m_buttons[0]->height() - 4);
    if (size != m_icons->Size()) m_icons->SetSize(size);
    const TIcon icons[] = {doubleTeam ? icEsceDown : icEsce, icMappaTiro, icEspulso, icInfortunio};
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->defaultAction()->setIcon(QIcon(m_icons->Images().at(icons[i])));
        m_buttons[i]->setIconSize(m_icons->ImageSize());
    }
}

void TfmPlayer::resizeEvent(QResizeEvent* event) {
    GiveWayToStatistics();
    TfrBase::resizeEvent(event);
    // the layout has placed the buttons by now
    UpdateIcons();
}

void TfmPlayer::GiveWayToStatistics() {
    if (!m_grid) return;
    FPlayer::TPanelRoom room;
    room.Size = size();
    room.MapWanted = m_mapWanted;
    room.ButtonsWidth = m_showButtons ? m_buttons[0]->sizeHint().width() : 0;
    room.MapWidth = kMapPanelSize.width();
    room.Spacing = m_grid->spacing();
    room.Border = FStatGrid::BorderWidth;
    // every column but the photo's, the buttons' and the map's holds figures
    const int lastFigures = m_grid->columnCount() - 3;
    // the rows (the name bar's among them) share the height to a pixel: a text is fitted to the
    // tallest of them
    const int rows = qMax(1, m_grid->rowCount());
    const int rowHeight =
        qMax(1, (room.Size.height() - 2 * room.Border - (rows - 1) * room.Spacing + rows - 1) / rows);
    room.Columns = FStatGrid::ColumnNeeds(m_grid, 1, lastFigures, rowHeight);
    const FPlayer::TPanelParts parts = FPlayer::PanelParts(room);
    if (parts.Map != m_mapPanel->isVisibleTo(this)) {
        m_mapPanel->setVisible(parts.Map);
        // a map hidden while the player's shots changed shows them all again
        if (parts.Map && m_player) DrawMiniMap(m_player);
    }
    // the photo's column about as wide as the panel is high: wider, it would take the figures' room
    m_photo->setVisible(parts.Photo);
    m_grid->setColumnMinimumWidth(0, parts.Photo ? height() * 4 / 5 : 0);
    m_grid->setColumnStretch(0, parts.Photo ? kPhotoStretch : 0);
    for (int c = 0; c < parts.ColumnWidths.size(); ++c)
        m_grid->setColumnMinimumWidth(1 + c, parts.ColumnWidths.at(c));
    // the buttons keep the width their glyphs need: the figures' columns were sized around it
    m_grid->setColumnMinimumWidth(lastFigures + 1, room.ButtonsWidth);
}

void TfmPlayer::UpdateColors() {
    FStatGrid::ApplyColorRoles(this);
    ShowJerseyColors();
    ShowNameBarColors();
}

void TfmPlayer::UpdateInputControls() {
    const Qt::CursorShape shape = m_readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor;
    for (QLabel* cell : std::as_const(m_clickable))
        if (cell->cursor().shape() != shape) cell->setCursor(shape);
    for (QToolButton* button : std::as_const(m_buttons)) {
        button->defaultAction()->setVisible(m_showButtons);
        button->setVisible(m_showButtons);
    }
    const TQXGame* game = m_player ? m_player->GetPartita() : nullptr;
    const bool canChangeStatus =
        !m_readOnly && game && game->IsStarted() && m_player->StatusEnum() != sgFuoriFouls;
    m_acEspulso->setEnabled(canChangeStatus);
    m_acInfortunio->setEnabled(canChangeStatus);
    m_acMappaTiro->setEnabled(m_player && m_player->Team() && m_player->Team()->UsesShootingMap());
}

void TfmPlayer::Activate() {
    emit MenuCloseRequested();
    m_active = true;
    ShowNameBarColors();
    QToolButton* substitution = m_buttons[0];
    if (substitution->isVisible() && substitution->isEnabled()) substitution->setFocus();
}

void TfmPlayer::Deactivate() {
    m_active = false;
    ShowNameBarColors();
}

void TfmPlayer::SetReadOnly(bool value) {
    m_readOnly = value;
    if (value) m_stClicked = nullptr;
    UpdateInputControls();
}

void TfmPlayer::SetShowButtons(bool value) {
    m_showButtons = value;
    UpdateInputControls();
}

void TfmPlayer::ShowNameBarColors() {
    const QColor background =
        m_active ? CourtlogLib::GetHighlightColor() : CourtlogLib::GetBtnHighlightColor();
    const QColor text = NVXTypes::StyledSystemColor(m_active ? clHighlightText : clWindowText);
    for (TStatCell* cell : std::as_const(m_nameBar))
        CourtlogLib::SetColors(cell, background, text);
}

void TfmPlayer::ShowJerseyColors() {
    const TQXTeam* team = m_player ? m_player->Team() : nullptr;
    if (team) CourtlogLib::SetJerseyColors(m_number, team);
}

void TfmPlayer::RunReported(const std::function<void()>& step) {
    // an error of the engine is the scout's to read; the panel goes on
    try {
        step();
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
}

void TfmPlayer::ExecuteEsce() {
    TQXQuarter* quarter = m_player->GetPartita()->GetCurrentQuarter();
    // one personal foul is taken back first; below the limit the model itself sends the player to
    // the bench, otherwise the status change below does
    if (m_player->StatusEnum() == sgFuoriFouls) CreaEventoIncProp(QStringLiteral("KO_PF"), -1);
    QXEventi::CreaEventoPlayerCambiaStatus(m_player, sgInBench, quarter);
}

void TfmPlayer::ConfirmStatus(const QString& message, int helpContext, TStatusPlayer status) {
    const QString text = Format(message, {m_player->Description()});
    if (NVDialogs::MessageDlg(text, mtWarning, {mbYes, mbNo, mbHelp}, helpContext) != mrYes) return;
    RunReported([this, status] {
        QXEventi::CreaEventoPlayerCambiaStatus(m_player, status, m_player->GetPartita()->GetCurrentQuarter());
    });
}

void TfmPlayer::ShowMap() {
    RunReported([this] {
        TfmMappaTiro form(window());
        form.SetPlayer(m_player);
        form.MostraMappaPlayer();
    });
}

QLabel* TfmPlayer::CellAt(const QPoint& framePoint) const {
    for (QLabel* cell : m_clickable)
        if (cell->isVisible() && cell->geometry().contains(framePoint)) return cell;
    return nullptr;
}

bool TfmPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::Enter) emit Hovered(this);
    if (watched == m_mapImage && event->type() == QEvent::MouseButtonRelease) {
        m_acMappaTiro->trigger();
        return true;
    }
    if (watched == m_mapImage && event->type() == QEvent::Resize)
        for (TTiroImage* symbol : m_mapImage->findChildren<TTiroImage*>(Qt::FindDirectChildrenOnly))
            symbol->RecomputeCoords();
    auto* cell = qobject_cast<QLabel*>(watched);
    if (cell && m_clickable.contains(cell)) return HandleCellMouse(cell, event);
    return TfrBase::eventFilter(watched, event);
}

bool TfmPlayer::HandleCellMouse(QLabel* cell, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
        event->type() != QEvent::MouseButtonDblClick)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QLabel* target = CellAt(cell->mapTo(this, mouse->position().toPoint()));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // a double click is a second press: each press and release is a click of its own
        if (mouse->button() == Qt::LeftButton) m_leftPressed = cell;
        if (mouse->button() == Qt::RightButton)
            m_stClicked =
                mouse->buttons() == Qt::RightButton && mouse->modifiers() == Qt::NoModifier ? cell : nullptr;
        return true;
    default:
        break;
    }
    if (mouse->button() == Qt::LeftButton) {
        // a click whatever modifier keys are held, when pressed and released on the cell
        const bool click = m_leftPressed == cell && target == cell;
        m_leftPressed = nullptr;
        if (click && !m_readOnly) RunReported([this, cell] { CreaEventoIncProp(cell->objectName(), 1); });
    } else if (mouse->button() == Qt::RightButton) {
        const bool click = mouse->buttons() == Qt::NoButton && mouse->modifiers() == Qt::NoModifier &&
                           m_stClicked == cell && target == cell;
        m_stClicked = nullptr;
        if (click && !m_readOnly) RunReported([this, cell] { CreaEventoIncProp(cell->objectName(), -1); });
    }
    return true;
}

void TfmPlayer::paintEvent(QPaintEvent* event) {
    TfrBase::paintEvent(event);
    FStatGrid::PaintBorder(this);
}

namespace FPlayer {

QSize CourtFrameSize(const TCourtColumn& column) {
    int room = column.ClientHeight - column.TitleHeight - column.CaptionStripHeight;
    if (column.DoubleTeam) room -= column.BottomPanelHeight + column.SplitterHeight;
    return QSize(column.CaptionStripWidth, int(std::nearbyint(room / 5.0)));
}

TPanelParts PanelParts(const TPanelRoom& room) {
    const int w = room.Size.width();
    const int h = room.Size.height();
    int full = 0;
    for (const FStatGrid::TColumnNeed& need : room.Columns)
        full += need.Full;
    // the borders, the buttons' column and the spacing between the figures' columns
    const int fixed = 2 * room.Border + (room.ButtonsWidth > 0 ? room.ButtonsWidth + room.Spacing : 0) +
                      qMax(0, int(room.Columns.size()) - 1) * room.Spacing;
    const int photo = h * 4 / 5 + room.Spacing;
    const int map = room.MapWidth + room.Spacing;
    TPanelParts parts;
    parts.Map = room.MapWanted && w - fixed - photo - map >= full;
    parts.Photo = parts.Map || w - fixed - photo >= full;
    const int figures = w - fixed - (parts.Photo ? photo : 0) - (parts.Map ? map : 0);
    parts.ColumnWidths = FStatGrid::ColumnWidths(room.Columns, figures);
    return parts;
}

int UpdatePlayerScrollRange(QScrollArea* scrollBox) {
    return stackPanels(scrollBox, nullptr);
}

QStringList ShotCaptions() {
    // the panel's own translation file, which every panel ("fmPlayer_2" too) is translated from
    return FStatGrid::ShotColumnCaptions(QStringLiteral("fmPlayer"));
}

} // namespace FPlayer
