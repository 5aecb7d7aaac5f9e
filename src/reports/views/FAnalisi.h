#pragma once

#include "app/shell/FBase.h"

#include <QFont>
#include <QList>
#include <QStringList>

#include <memory>

class QAbstractBarSeries;
class QBarCategoryAxis;
class QBarSet;
class QHorizontalStackedBarSeries;
class QValueAxis;
class TAction;
class TField;
class TFontPictoList;
class TNVDbChart;
class TNVXBitBtn;
class TNVXDbGrid;
class TNVXPageControl;
class TNVXRadioGroup;
class TQXGame;
class TQXTeam;
struct TQXGameViewRequest;

namespace QXFormDataSets {
struct TAnalysisDataSets;
}

// The analysis of one side of the open game in charts: on the first page a bar per player of the
// figure chosen (score, made shots, minutes played), on the second the made and missed free throws,
// two- and three-point shots of the player chosen in the list. Either chart prints through its preview.
// The form reads the game and never changes it. The caller sets Partita, then Team, then shows it.
class TfmAnalisi : public TfmBase {
    Q_OBJECT
public:
    explicit TfmAnalisi(QWidget* parent = nullptr);
    ~TfmAnalisi() override;

    // The game analysed (not owned): the subject of exPartita, which it opens.
    TQXGame* Partita() const { return m_partita; }
    void SetPartita(TQXGame* value);
    // The side analysed, the game's Team or Opponents (not owned): the subject of exSquadra, which it
    // opens, and with it the players' exPlayers.
    TQXTeam* Team() const { return m_team; }
    void SetTeam(TQXTeam* value);

    // The chart of the page shown.
    TNVDbChart* ActiveChart() const;
    // The player chart shows the current player of exPlayers: made and missed parts as rgTipoPlayer asks.
    void RefreshPlayerChart();

protected:
    void FormCreate() override;
    void FormShow() override;

private:
    void buildActions();
    void buildTeamPage();
    void buildPlayerPage();
    void buildBottomPanel(QWidget* parent);
    TNVXBitBtn* makeButton(QWidget* parent, const char* name, TAction* action);
    void bindTeamChart();
    // Shows the series of the chosen rgTipo item and titles the team chart after it.
    void selectTeamSeries();
    void updateTeamAxis();
    // "<game> - <side>", the start of the caption and of both chart titles.
    QString subjectCaption() const;
    int fieldValue(const char* name) const;

    TQXGame* m_partita = nullptr;
    TQXTeam* m_team = nullptr;
    std::unique_ptr<QXFormDataSets::TAnalysisDataSets> m_sets;
    // The made shots of a player, calculated from its three kinds of shot.
    TField* m_madeShots = nullptr;
    // The played time in minutes.
    TField* m_playedMinutes = nullptr;
    // The player chart's names of free throws, two- and three-point shots.
    QStringList m_shotKinds;

    TFontPictoList* m_icons = nullptr;
    TNVXPageControl* m_pcMain = nullptr;
    QWidget* m_tsSquadra = nullptr;
    QWidget* m_tsPlayers = nullptr;
    TNVXRadioGroup* m_rgTipo = nullptr;
    TNVXRadioGroup* m_rgTipoPlayer = nullptr;
    TNVXDbGrid* m_dgPlayers = nullptr;
    TNVDbChart* m_dbChart = nullptr;
    TNVDbChart* m_dbChartPlayers = nullptr;
    QList<QAbstractBarSeries*> m_teamSeries;
    QBarCategoryAxis* m_teamPlayersAxis = nullptr;
    QValueAxis* m_teamValueAxis = nullptr;
    QHorizontalStackedBarSeries* m_playerSeries = nullptr;
    QBarSet* m_madeSet = nullptr;
    QBarSet* m_missedSet = nullptr;
    QBarCategoryAxis* m_playerKindAxis = nullptr;
    QValueAxis* m_playerValueAxis = nullptr;
    TAction* m_stampaAction = nullptr;
    TAction* m_aiutoAction = nullptr;
    TAction* m_chiudiAction = nullptr;
};

namespace FAnalisi {

// Gives a chart the user's font (bold titles) and the colours of the active visual style, so that it
// reads like the rest of the program; its series' value labels take the style's text colour.
void StyleChart(TNVDbChart& chart, const QFont& font);
// The view the main window opens for the analysis of a side: the form, maximized and modal.
void ShowAnalysis(const TQXGameViewRequest& request);

} // namespace FAnalisi
