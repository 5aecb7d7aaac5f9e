#include "app/live/FRiserva.h"

#include "app/shell/CourtlogLib.h"
#include "app/live/FPlayerInactive.h"
#include "app/live/FStatGrid.h"
#include "app/shell/QXUtils.h"
#include "controls/icons/FontPictoList.h"
#include "controls/base/NVXActions.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXIconResources.h"
#include "controls/edits/NVXElidedLabel.h"
#include "core/NVGraphicUtils.h"
#include "model/MScoring.h"
#include "model/QXEventi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>

namespace {

QLabel* makeCell(QWidget* parent, const char* name, const QString& hint) {
    auto* cell = new QLabel(parent);
    cell->setObjectName(QLatin1String(name));
    cell->setToolTip(hint);
    cell->setAlignment(Qt::AlignCenter);
    cell->setAutoFillBackground(true);
    return cell;
}

// The design height of a bench line; a larger font makes it higher.
constexpr int kBenchDesignHeight = 36;

// The width of the ring of a fouls token that looks like its jersey.
constexpr int kRingWidth = 2;

} // namespace

TFoulsToken::TFoulsToken(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("stFouls"));
    setAlignment(Qt::AlignCenter);
}

void TFoulsToken::SetNeighbour(const QColor& jersey) {
    if (jersey == m_neighbour) return;
    m_neighbour = jersey;
    update();
}

bool TFoulsToken::Ringed() const {
    return m_neighbour.isValid() && CourtlogLib::LookAlike(palette().color(backgroundRole()), m_neighbour);
}

void TFoulsToken::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(foregroundRole());
    const bool ringed = Ringed();
    painter.setPen(ringed ? QPen(text, kRingWidth) : QPen(Qt::NoPen));
    painter.setBrush(palette().color(backgroundRole()));
    // the pen straddles the outline: inset by half its width so the whole ring shows
    const qreal inset = ringed ? kRingWidth / 2.0 : 0.0;
    const QRectF token = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = qMin(token.width(), token.height()) / 2;
    painter.drawRoundedRect(token, radius, radius);
    painter.setPen(text);
    painter.drawText(contentsRect(), int(alignment()), this->text());
}

TfmRiserva::TfmRiserva(QWidget* parent, TQXPlayer* player) : TfrBase(parent), m_player(player) {
    setObjectName(QStringLiteral("fmRiserva"));
    SetHelpKeyword(QStringLiteral("player-on-bench"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, NVGraphicUtils::ColorToQColor(clMoneyGreen, palette));
    setPalette(palette);

    m_icons = new TFontPictoList(this);
    NVXIconResources::EnsureLoaded();
    const QString family = NVXIconResources::IconFontFamily();
    for (const char* icon : {"arrow-left-circle", "arrow-up-circle", "chair-rolling", "basketball",
                             "alpha-e-box", "hospital-box"})
        m_icons->AddIcon(int(NVXIconResources::CodePoint(QLatin1String(icon))), QLatin1String(icon), family);
    const auto make = [this](const char* name, const QString& hint, const char* icon) {
        auto* action = new TAction(this);
        action->setObjectName(QLatin1String(name));
        action->SetHint(hint);
        action->SetImages(m_icons);
        action->SetImageName(QLatin1String(icon));
        return action;
    };
    const bool doubleTeam = player->GetPartita() && player->GetPartita()->DoubleTeam();
    acEntra = make("acEntra", QStringLiteral("Play!"), doubleTeam ? "arrow-up-circle" : "arrow-left-circle");
    acInCampo = make("acInCampo", QStringLiteral("View player on court"), "chair-rolling");
    acInCampo->setEnabled(false);
    acFuoriFouls = make("acFuoriFouls", QStringLiteral("View sent-off player"), "basketball");
    acEspulso = make("acEspulso", QStringLiteral("View sent-off player"), "alpha-e-box");
    acInfortunio = make("acInfortunio", QStringLiteral("View injuried player"), "hospital-box");
    connect(acEntra, &QAction::triggered, this, NVXGuard::Slot([this] {
                // No limit of players on court here: the clock refuses to start until the line-up fits.
                if (TQXGame* game = m_player->GetPartita())
                    QXEventi::CreaEventoPlayerCambiaStatus(m_player, sgInCampo, game->GetCurrentQuarter());
            }));
    for (TAction* action : {acFuoriFouls, acEspulso, acInfortunio})
        connect(action, &QAction::triggered, this,
                NVXGuard::Slot([this] { FPlayerInactive::ShowPlayerInactive(m_player); }));

    btcmd = new QToolButton(this);
    btcmd->setObjectName(QStringLiteral("btcmd"));
    btcmd->setAutoRaise(true);
    stMaglia = makeCell(this, "stMaglia", QStringLiteral("Number"));
    stFouls = new TFoulsToken(this);
    stFouls->setToolTip(QStringLiteral("Personal fouls"));
    // the name takes the room the figures leave, never more: a long one is cut short with "…", whole in
    // its tooltip, so it never squeezes the number, the fouls or the points
    stPlayer = new TNVXElidedLabel(this);
    stPlayer->setObjectName(QStringLiteral("stPlayer"));
    stPlayer->setAutoFillBackground(true);
    stPlayer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stPts = makeCell(this, "stPts", QStringLiteral("Pts"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(btcmd);
    row->addWidget(stMaglia, 2);
    // the bench's own colour between the number and the fouls: two figures, never one
    m_apart = new QSpacerItem(0, 0);
    row->addSpacerItem(m_apart);
    row->addWidget(stFouls, 2);
    row->addWidget(stPlayer, 10);
    row->addWidget(stPts, 2);
    resize(308, kBenchDesignHeight);

    bindButton();
    FinishCreate();
}

TfmRiserva::~TfmRiserva() = default;

void TfmRiserva::Assign(TQXPlayer* player) {
    if (player != m_player) return;
    stPlayer->setText(QLatin1Char(' ') + player->Description());
    stPlayer->setToolTip(player->Description());
    stMaglia->setText(QString::number(player->Number()));
    stFouls->setText(QString::number(player->GetTotalFouls()));
    stPts->setText(QString::number(player->Total_Points()));
    bindButton();
}

TAction* TfmRiserva::statusAction() const {
    switch (m_player->StatusEnum()) {
    case sgInBench:
        return acEntra;
    case sgInCampo:
        return acInCampo;
    case sgFuoriFouls:
        return acFuoriFouls;
    case sgEspulso:
        return acEspulso;
    case sgInfortunato:
        return acInfortunio;
    }
    return acEntra;
}

void TfmRiserva::bindButton() {
    acEntra->setEnabled(m_player->IsAvailable());
    TAction* action = statusAction();
    if (btcmd->defaultAction() == action) return;
    for (QAction* old : btcmd->actions())
        btcmd->removeAction(old);
    btcmd->setDefaultAction(action);
}

void TfmRiserva::SetVisible(bool visible) {
    setVisible(visible);
    // the column closes up around a frame that left and opens a line for one that came
    if (QScrollArea* box = FStatGrid::ScrollBoxOf(this)) FRiserva::UpdateBenchScrollRange(box);
}

void TfmRiserva::UpdateGUI() {
    QXUtils::ApplyIconColors(*m_icons);
    const bool doubleTeam = m_player->GetPartita() && m_player->GetPartita()->DoubleTeam();
    QXUtils::ScaleFrameFont(this, doubleTeam, doubleTeam ? 1.3 : 1.0);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    const QFontMetrics metrics(bold);
    m_apart->changeSize(metrics.horizontalAdvance(QLatin1Char('0')) / 2, 0, QSizePolicy::Fixed,
                        QSizePolicy::Minimum);
    layout()->invalidate();
    const int side = metrics.height() + 8;
    btcmd->setFixedSize(side, side);
    m_icons->SetSize(side - 4);
    btcmd->setIconSize(m_icons->ImageSize());
    // the line grows with its font, so that the button and the texts show whole
    const int height = qMax(kBenchDesignHeight, layout()->minimumSize().height());
    if (height != this->height()) {
        resize(width(), height);
        if (QScrollArea* box = FStatGrid::ScrollBoxOf(this)) FRiserva::UpdateBenchScrollRange(box);
    }
    if (const TQXTeam* team = m_player->Team()) CourtlogLib::SetJerseyColors(stMaglia, team);
    CourtlogLib::SetActiveColors(stPlayer, false);
    bindButton();
    UpdateColors();
}

void TfmRiserva::UpdateColors() {
    QXUtils::SetColorAttributeOnText(stFouls, caFoul);
    // the token paints its own round shape; the bench shows around it
    stFouls->setAutoFillBackground(false);
    stFouls->SetNeighbour(stMaglia->palette().color(stMaglia->backgroundRole()));
    QXUtils::SetColorAttributeOnText(stPts, caTotal);
}

void TfmRiserva::Activate() {
    CourtlogLib::SetActiveColors(stPlayer, true);
    if (btcmd->focusPolicy() != Qt::NoFocus && btcmd->isVisible()) btcmd->setFocus();
}

void TfmRiserva::Deactivate() {
    CourtlogLib::SetActiveColors(stPlayer, false);
}

void TfmRiserva::enterEvent(QEnterEvent* event) {
    TfrBase::enterEvent(event);
    emit Entered();
}

namespace FRiserva {

void UpdateBenchScrollRange(QScrollArea* scrollBox) {
    QWidget* content = scrollBox->widget();
    if (!content) return;
    QList<TfmRiserva*> frames;
    for (TfmRiserva* frame : content->findChildren<TfmRiserva*>(Qt::FindDirectChildrenOnly))
        if (!frame->isHidden()) frames << frame;
    // in jersey-number order; players with the same number keep the order they stood in
    std::stable_sort(frames.begin(), frames.end(), [](const TfmRiserva* a, const TfmRiserva* b) {
        const int numberA = a->Player()->Number();
        const int numberB = b->Player()->Number();
        return numberA < numberB || (numberA == numberB && a->y() < b->y());
    });
    int height = 0;
    for (TfmRiserva* frame : std::as_const(frames)) {
        frame->move(0, height);
        height += frame->height();
    }
    content->setMinimumHeight(height);
    // a smaller minimum alone leaves the content as high as it was: the box takes its size anew
    content->resize(content->width(), height);
}

} // namespace FRiserva
