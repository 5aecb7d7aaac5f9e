/*
 * Lays out one row of team figures beside a logo, using cells that FStatGrid fills by property
 * name. The constructor only builds the grid and sets fonts and colours; texts and logo stay empty
 * until Assign recomputes the totals and copies them into the cells. Later changes in the team
 * show only after another Assign.
 */
#include "app/live/FRiepilogoSquadra.h"

#include "app/shell/CourtlogLib.h"
#include "app/live/FStatGrid.h"
#include "model/MScoring.h"

#include <QGridLayout>

#include <cmath>

namespace {

// Design size: the border shape plus two pixels in each direction.
constexpr int kDesignWidth = 670;
constexpr int kSummaryDesignHeight = 126;

} // namespace

TfmRiepilogoSquadra::TfmRiepilogoSquadra(TQXTeam* team, QWidget* parent) : TfrBase(parent), m_team(team) {
    setObjectName(QStringLiteral("fmRiepilogoSquadra"));
    resize(kDesignWidth, kSummaryDesignHeight);
    QGridLayout* grid = FStatGrid::NewPanelGrid(this);
    m_logo = FStatGrid::AddPicture(this, grid, QStringLiteral("imLogo"));
    m_logo->setToolTip(QStringLiteral("Team logo picture"));

    // A cell's name is also the property ShowProperties reads from the team, so it must match a
    // published one.
    m_lable = FStatGrid::AddCell(this, grid, QStringLiteral("Lable"), caNeutral, QString(), 1, 1, 2, 2);
    m_score = FStatGrid::AddCell(this, grid, QStringLiteral("Score"), caScore,
                                 QStringLiteral("Team total score"), 3, 1, 2, 1);
    FStatGrid::SetEvaluationCell(m_score);
    FStatGrid::AddCell(this, grid, QStringLiteral("TimeStr"), caTime, QString(), 3, 2, 2, 1);
    FStatGrid::TStatNames names;
    names.Percentages[0] = QStringLiteral("CAvg_T1");
    names.Percentages[1] = QStringLiteral("CAvg_T2");
    names.Percentages[2] = QStringLiteral("CAvg_T3");
    names.Points = QStringLiteral("Points");
    // Without hints, the cells AddStatBlocks creates get empty tooltips.
    names.Hints = false;
    const int columns = FStatGrid::AddStatBlocks(this, grid, 1, 3, names);
    // The blocks start at column 3 and take 4 + 3 * 2 columns, so 13 comes back and the
    // description spans the 12 columns right of the logo.
    m_description = FStatGrid::AddCell(this, grid, QStringLiteral("Description"), caNeutral, QString(), 0, 1,
                                       1, columns - 1);

    // the logo is square: its column is as wide as the frame is high
    grid->setColumnMinimumWidth(0, kSummaryDesignHeight - 2 * FStatGrid::BorderWidth);
    UpdateGUI();
    FinishCreate();
}

void TfmRiepilogoSquadra::Assign(TQXTeam* team) {
    if (!team) return;
    m_team = team;
    // Must precede ShowProperties, which copies the values as text.
    team->ComputeTotals();
    FStatGrid::ShowProperties(this, team);
    if (team->Logo() != m_lastImageName) {
        FStatGrid::LoadPictureOrDefault(FStatGrid::GameDocumentFile(team->Logo()), m_logo,
                                        MScoring::ImagesPath() + QStringLiteral("NoImage140X140.jpg"));
        // Remembered whatever the load gave: a file replaced under the same name is not read
        // again.
        m_lastImageName = team->Logo();
    }
    ShowJerseyColors();
}

void TfmRiepilogoSquadra::UpdateGUI() {
    QFont frameFont = font();
    frameFont.setBold(true);
    setFont(frameFont);
    // Measured from the bold font just set: 15 pixels give 24 for the label and 18 for the score.
    const int h = QFontInfo(frameFont).pixelSize();
    FStatGrid::SetPixelHeight(m_lable, int(std::nearbyint(1.6 * h)));
    FStatGrid::SetPixelHeight(m_score, int(std::nearbyint(1.2 * h)));
    // Reaches every stat cell, including label and description, so their own colours have to
    // follow.
    FStatGrid::ApplyColorRoles(this);
    CourtlogLib::SetColors(m_description, CourtlogLib::GetBtnHighlightColor(),
                           palette().color(QPalette::WindowText));
    ShowJerseyColors();
}

void TfmRiepilogoSquadra::ShowJerseyColors() {
    if (m_team) CourtlogLib::SetJerseyColors(m_lable, m_team);
}

void TfmRiepilogoSquadra::paintEvent(QPaintEvent* event) {
    TfrBase::paintEvent(event);
    // The grid's margins equal the border's width, so no cell covers it.
    FStatGrid::PaintBorder(this);
}
