#pragma once

#include "app/live/FStatGrid.h"
#include "app/shell/FFrameBase.h"
#include "model/MScoringRules.h"
#include "model/MScoringViews.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class TFontPictoList;
class TPanelPicture;
class TQXPlayer;
class TStatCell;

// The panel of one player on the court: the player's figures, and the scout's input for the player.
// A left click on a counter cell adds one, a right click (pressed and released on the same cell, no
// modifier key held) takes one back; every change is recorded through the event engine, the panel never
// writes a counter itself. The model refreshes the panel after each change (AssignPlayer) and shows it
// exactly while the player is on the court.
class TfmPlayer : public TfrBase, public IQXPlayerView {
    Q_OBJECT
public:
    // The panel of the player inside the parent control, hidden until the model shows it. Without
    // showMap the mini shot map never appears and the panel is narrower.
    TfmPlayer(QWidget* parent, TQXPlayer* player, bool showMap);

    TQXPlayer* Player() const { return m_player; }

    // Shows the player's current figures; rmUpdatePhoto reloads the photo, rmUpdateMap the mini map.
    void AssignPlayer(TQXPlayer* player, TRefreshModes modes) override;
    void Assign(TQXPlayer* player) { AssignPlayer(player, {}); }
    // The model's switch: the panel shows or hides itself, in its place among the panels of a court
    // column by jersey number.
    void SetVisible(bool visible) override;

    // Records an increment (+1 or -1) of the counter named by the event type id, then refreshes.
    void CreaEventoIncProp(const QString& idTipoEvento, int incremento);

    void UpdateGUI();
    void UpdateColors();
    void UpdateInputControls();
    // The main form's active panel: highlighted, its substitution button focused.
    void Activate();
    void Deactivate();
    bool IsActive() const { return m_active; }

    // No counter input: the cells show the arrow cursor and ignore clicks.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    bool ShowButtons() const { return m_showButtons; }
    void SetShowButtons(bool value);
    const QString& LastImageName() const { return m_lastImageName; }
    // The cell the right button went down on, while that press may still be a click.
    QLabel* STClicked() const { return m_stClicked; }

    TPanelPicture* ImPlayer() const { return m_photo; }
    QWidget* MappaPanel() const { return m_mapPanel; }
    TPanelPicture* MappaImage() const { return m_mapImage; }
    QAction* acEsce() const { return m_acEsce; }
    QAction* acMappaTiro() const { return m_acMappaTiro; }
    QAction* acEspulso() const { return m_acEspulso; }
    QAction* acInfortunio() const { return m_acInfortunio; }

    // The sixteen counter cells, which take clicks.
    static const QStringList& ClickableCells();

signals:
    // The mouse came over the panel: a court column's owner makes it the active panel.
    void Hovered(TfmPlayer* panel);
    // Activate asks whoever holds an open menu to close it first.
    void MenuCloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildActions();
    void UpdateIcons();
    void ShowNameBarColors();
    void ShowJerseyColors();
    void ExecuteEsce();
    void ConfirmStatus(const QString& message, int helpContext, TStatusPlayer status);
    void ShowMap();
    // The photo and the mini map give the statistics their room in a narrow panel (PanelParts).
    void GiveWayToStatistics();
    // The name bar shared among first name, surname and nickname by what their texts need.
    void ShareNameBar();
    // The player's shots on the mini map, which opens his shot map.
    void DrawMiniMap(TQXPlayer* player);
    // The clickable cell under a point of the panel, or null.
    QLabel* CellAt(const QPoint& framePoint) const;
    bool HandleCellMouse(QLabel* cell, QEvent* event);
    // Runs a step of the scout's; an error it raises is reported, not passed on.
    void RunReported(const std::function<void()>& step);

    TQXPlayer* m_player = nullptr;
    bool m_showMap = false;
    // The mini map belongs on the panel (it may show one and the team uses the shot map); whether it
    // shows depends on the room too.
    bool m_mapWanted = false;
    bool m_readOnly = true;
    bool m_showButtons = true;
    bool m_active = false;
    QString m_lastImageName = QStringLiteral("xxx");
    QLabel* m_stClicked = nullptr;
    QLabel* m_leftPressed = nullptr;

    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_nameBarLayout = nullptr;
    TPanelPicture* m_photo = nullptr;
    QWidget* m_mapPanel = nullptr;
    TPanelPicture* m_mapImage = nullptr;
    QList<TStatCell*> m_nameBar;
    TStatCell* m_number = nullptr;
    TStatCell* m_score = nullptr;
    TStatCell* m_time = nullptr;
    QList<QLabel*> m_clickable;
    TFontPictoList* m_icons = nullptr;
    QAction* m_acEsce = nullptr;
    QAction* m_acMappaTiro = nullptr;
    QAction* m_acEspulso = nullptr;
    QAction* m_acInfortunio = nullptr;
    QList<QToolButton*> m_buttons;
};

namespace FPlayer {

// The design size of the panel.
constexpr QSize DesignSize(816, 128);

// The words the panel heads its shot columns with (free throws, two-point and three-point shots) in the
// scout's language: a view that names the same shots names them alike.
QStringList ShotCaptions();

// Where the main form puts a panel in a court column: the height is the form's client height less
// the title panel and the column's caption strip (and, in a two-team game, less the bottom panel and
// the splitter), divided by five and rounded (halves to even); the width is the caption strip's.
struct TCourtColumn {
    int ClientHeight = 0;
    int TitleHeight = 0;
    int CaptionStripHeight = 0;
    int CaptionStripWidth = 0;
    bool DoubleTeam = false;
    int BottomPanelHeight = 0;
    int SplitterHeight = 0;
};
QSize CourtFrameSize(const TCourtColumn& column);

// What a panel shows beside its statistics, by its size: the statistics come first. Every figure and
// caption takes the room to be drawn whole at the size its row allows; the mini map gives way first
// (the shot map button still opens the player's map), then the photo (a photo narrowed to what would be
// left is too small to tell a player by). Where even then the room is short, the figures' columns
// narrow alike, never below what draws them at the readable size while the room holds that.
struct TPanelRoom {
    QSize Size;
    bool MapWanted = false;
    // The column of the action buttons (0 without them), and the mini map's.
    int ButtonsWidth = 0;
    int MapWidth = 0;
    // The grid's columns of figures, in order, with what each needs; the pixels between two cells and
    // the border around them.
    QList<FStatGrid::TColumnNeed> Columns;
    int Spacing = 0;
    int Border = 0;
};
struct TPanelParts {
    bool Map = false;
    bool Photo = true;
    // The least width of each column of figures.
    QList<int> ColumnWidths;
};
TPanelParts PanelParts(const TPanelRoom& room);

// The panels of a court column's scroll box: the visible on-court panels are stacked top down in
// their order (each overlapping the one above by one pixel, so neighbouring borders meet); the box's
// content becomes as wide as they are and as high as the sum of their heights less one each. Answers
// that height, the vertical range.
int UpdatePlayerScrollRange(QScrollArea* scrollBox);

} // namespace FPlayer
