#include "app/FRiserva.h"

#include "app/FPlayerInactive.h"
#include "app/FTabellone.h"
#include "app/QXUtils.h"
#include "controls/FontPictoList.h"
#include "controls/NVXActions.h"
#include "controls/NVXCtrls.h"
#include "controls/NVXGuard.h"
#include "controls/NVXIconResources.h"
#include "core/NVGraphicUtils.h"
#include "model/MScoring.h"
#include "model/QXEventi.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

namespace {

QLabel* makeCell(QWidget* parent, const char* name, const QString& hint) {
    auto* cell = new QLabel(parent);
    cell->setObjectName(QLatin1String(name));
    cell->setToolTip(hint);
    cell->setAlignment(Qt::AlignCenter);
    cell->setAutoFillBackground(true);
    return cell;
}

QScrollArea* scrollBoxOf(const QWidget* frame) {
    for (QWidget* w = frame->parentWidget(); w; w = w->parentWidget())
        if (auto* box = qobject_cast<QScrollArea*>(w)) return box;
    return nullptr;
}

} // namespace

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
    stFouls = makeCell(this, "stFouls", QStringLiteral("Personal fouls"));
    stPlayer = new TNVXLabel(this);
    stPlayer->setObjectName(QStringLiteral("stPlayer"));
    stPlayer->setAutoFillBackground(true);
    stPts = makeCell(this, "stPts", QStringLiteral("Pts"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(btcmd);
    row->addWidget(stMaglia, 2);
    row->addWidget(stFouls, 2);
    row->addWidget(stPlayer, 10);
    row->addWidget(stPts, 2);
    resize(308, 36);

    bindButton();
    FinishCreate();
    if (parent && parent->layout()) parent->layout()->addWidget(this);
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
    if (visible && !isVisibleTo(parentWidget())) takePlaceByNumber();
    setVisible(visible);
    if (QScrollArea* box = scrollBoxOf(this)) FRiserva::UpdateBenchScrollRange(box);
}

void TfmRiserva::takePlaceByNumber() {
    // The visible bench frames of a column stand in jersey-number order: this one goes after the last
    // visible one whose number is not greater than its own.
    auto* box = parentWidget() ? qobject_cast<QBoxLayout*>(parentWidget()->layout()) : nullptr;
    if (!box) return;
    box->removeWidget(this);
    int index = 0;
    for (int i = 0; i < box->count(); ++i) {
        const auto* other = qobject_cast<TfmRiserva*>(box->itemAt(i)->widget());
        if (other && !other->isHidden() && other->Player()->Number() <= m_player->Number()) index = i + 1;
    }
    box->insertWidget(index, this);
}

void TfmRiserva::UpdateGUI() {
    QXUtils::ApplyIconColors(*m_icons);
    const bool doubleTeam = m_player->GetPartita() && m_player->GetPartita()->DoubleTeam();
    QXUtils::ScaleFrameFont(this, doubleTeam, doubleTeam ? 1.3 : 1.0);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    const int side = QFontMetrics(bold).height() + 8;
    btcmd->setFixedSize(side, side);
    m_icons->SetSize(side - 4);
    btcmd->setIconSize(m_icons->ImageSize());
    if (const TQXTeam* team = m_player->Team()) FTabellone::SetJerseyColors(stMaglia, team);
    FTabellone::SetActiveColors(stPlayer, false);
    bindButton();
    UpdateColors();
}

void TfmRiserva::UpdateColors() {
    QXUtils::SetColorAttributeOnText(stFouls, caFoul);
    QXUtils::SetColorAttributeOnText(stPts, caTotal);
}

void TfmRiserva::Activate() {
    FTabellone::SetActiveColors(stPlayer, true);
    if (btcmd->focusPolicy() != Qt::NoFocus && btcmd->isVisible()) btcmd->setFocus();
}

void TfmRiserva::Deactivate() {
    FTabellone::SetActiveColors(stPlayer, false);
}

void TfmRiserva::enterEvent(QEnterEvent* event) {
    TfrBase::enterEvent(event);
    emit Entered();
}

namespace FRiserva {

void UpdateBenchScrollRange(QScrollArea* scrollBox) {
    QWidget* content = scrollBox->widget();
    if (!content) return;
    int height = 0;
    for (const TfmRiserva* frame : content->findChildren<TfmRiserva*>(Qt::FindDirectChildrenOnly))
        if (!frame->isHidden()) height += frame->height();
    content->setMinimumHeight(height);
}

} // namespace FRiserva
