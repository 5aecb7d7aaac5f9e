#pragma once

#include "app/shell/FBase.h"
#include "app/live/FMappaTiroCoords.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QPrinter;
class QSvgRenderer;
class QTimer;
class TAction;
class TFontPictoList;
class TNVXBitBtn;
class TNVXTabControl;
class TQXPlayer;
class TQXShoot;
class TQXTeam;

// The symbol of one shot on a court picture: a square SVG picture centred on the shot's court
// position, sized in percent of the shown picture. It is a child of the widget that shows the court
// (the shot map's MappaPanel, a player panel's mini map), whose whole area holds the picture centred
// and proportional. Clicks on it go on to that widget, so a shot can be placed over another.
class TTiroImage : public QWidget {
    Q_OBJECT
public:
    // Created hidden; the court picture has pictureSize, the symbol's side is percent of the shown
    // picture's smaller side (times the scout's symbol size).
    TTiroImage(QWidget* container, const QSize& pictureSize, int percent);
    ~TTiroImage() override;

    // The shot shown (not owned). Setting one loads its symbol, places it and sets the hint; null
    // clears the picture and the hint.
    TQXShoot* Tiro() const { return m_tiro; }
    void SetTiro(TQXShoot* shot);
    // The look of the shots already recorded, as opposed to the one being placed.
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    int Percent() const { return m_percent; }
    void SetPercent(int value) { m_percent = value; }
    // The symbol file shown; empty when it does not exist (the symbol then shows nothing).
    QString SymbolFile() const { return m_symbolFile; }

    // Places the symbol on the shot's court position for the container's present size.
    void RecomputeCoords();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TQXShoot* m_tiro = nullptr;
    bool m_readOnly = false;
    int m_percent;
    QSize m_pictureSize;
    QString m_symbolFile;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

// The shot map: places one new two- or three-point shot on the court, or shows a player's or a
// team's shots read-only, quarter by quarter. Made for one use and freed by its creator.
class TfmMappaTiro : public TfmBase {
    Q_OBJECT
public:
    explicit TfmMappaTiro(QWidget* parent = nullptr);
    ~TfmMappaTiro() override;

    // The subject: a player or a team (setting one forgets the other).
    TQXPlayer* Player() const { return m_player; }
    void SetPlayer(TQXPlayer* player);
    TQXTeam* Team() const { return m_team; }
    void SetTeam(TQXTeam* team);
    // The symbols' size in percent of the shown court.
    int PercSizeTiro() const { return m_percSizeTiro; }
    void SetPercSizeTiro(int value);

    // Shows the dialog, modal, for placing the new shot (not owned) of Player on the court picture for
    // its points; true when the scout confirmed a place, which is then in the shot's coordinates.
    // Raises "UNASSIGNED_GIOCATORE" without a player.
    bool RilevaTiro(TQXShoot* shot);
    // Show the subject's shots read-only, modal, one tab per quarter; raise "UNASSIGNED_GIOCATORE" or
    // "UNASSIGNED_SQUADRA" without one.
    void MostraMappaPlayer();
    void MostraMappaSquadra();

    // Prints the dialog, landscape and fitted to the page, after the page set-up through the dialog
    // service; false (nothing printed) when the scout cancelled it.
    bool StampaMappa(QPrinter& printer);

    // Draws the subject's shots again for the panel's size and the selected tab.
    void RedrawShots();
    // The court picture shown.
    const QImage& MappaPicture() const { return m_picture; }

    // The milliseconds between a placed shot and the dialog's closing; 0: the scout confirms with OK.
    int RitardoConferma() const { return m_ritardoConferma; }

    // The map alone, as SaveMapPicture renders it: the dialog is laid out at the given client size
    // without its player and button panels, and the court with every shot of the subject is drawn.
    QImage RenderMap(const QSize& clientSize);

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void buildActions();
    void buildPanels();
    TNVXBitBtn* makeButton(const char* name, TAction* action);
    TAction* makeAction(const char* name, const QString& caption, const QString& hint, const QString& icon);
    void checkSubject(bool team) const;
    void prepareViewing();
    void loadPicture(const QString& fileName);
    void spreadButtons();
    // The buttons' width and caption font for the visible buttons and the panel's present width.
    void fitButtons();
    // Follows the pointer over the map: the click point is set where a shot may be placed; otherwise
    // it is reset and the answer says why not.
    QString trackPointer(const QPoint& panelPoint);
    void placeShot(const QPoint& panelPoint);
    void showShotsOf(TQXPlayer* player, int quarterTab);
    void toggleColours();
    void showHelp();
    void storeWindowBounds();
    // The subject's frame above the map: the player's panel, read-only and without buttons, or the
    // team summary.
    void replaceSubjectFrame();
    void showSubjectFrame();

    TQXPlayer* m_player = nullptr;
    TQXTeam* m_team = nullptr;
    bool m_readOnly = true;
    // Set once the dialog was shown to the scout: only then are its bounds the scout's to keep.
    bool m_shownModal = false;
    TQXShoot* m_tiro = nullptr;
    QPointer<TTiroImage> m_tiroImage;
    int m_percSizeTiro;
    int m_ritardoConferma;
    QImage m_picture;
    std::unique_ptr<TCoordsInfo> m_coordsInfo;

    TFontPictoList* m_icons = nullptr;
    QWidget* m_playerPanel = nullptr;
    QWidget* m_subjectFrame = nullptr;
    TNVXTabControl* m_tabs = nullptr;
    QWidget* m_mappaBorderPanel = nullptr;
    QWidget* m_mappaPanel = nullptr;
    QWidget* m_mappaImage = nullptr;
    QWidget* m_bottomPanel = nullptr;
    // While placing: why the last click placed nothing; empty after a click that placed the shot.
    QLabel* m_statusLabel = nullptr;
    TNVXBitBtn* m_changeColorButton = nullptr;
    TNVXBitBtn* m_stampaButton = nullptr;
    TNVXBitBtn* m_okButton = nullptr;
    TNVXBitBtn* m_chiudiButton = nullptr;
    TNVXBitBtn* m_aiutoButton = nullptr;
    TAction* m_changeColorAction = nullptr;
    TAction* m_stampaAction = nullptr;
    TAction* m_confermaAction = nullptr;
    TAction* m_annullaAction = nullptr;
    TAction* m_chiudiAction = nullptr;
    TAction* m_aiutoAction = nullptr;
    QTimer* m_confirmTimer = nullptr;
    // The bottom panel's font as designed (larger and bold): the buttons take it while their captions
    // fit, a smaller one otherwise.
    QFont m_captionFont;
};

namespace FMappaTiro {

// The pictures of the shot map, relative to the images folder: the court of a map type ("STD" or
// "PRO") for viewing (points 0) or for placing a shot of 2 or 3 points; a shot's symbol, from its
// quarter's folder ("1T".."4T", "S" for extra time and for a shot outside any quarter) when the
// symbols are coloured per quarter and the shot has an event.
QString CourtPictureName(const QString& mapType, int points);
QString QuarterFolder(const TQXShoot* shot);
QString SymbolName(const TQXShoot* shot, bool readOnly, bool perQuarterColours);
// Whether a shot may be placed on a pixel of that colour of a court picture.
bool IsValidShotColor(QRgb color);
// Why a shot of those points cannot be placed on a pixel of that colour, for the scout; empty where
// it can.
QString RefusedPlaceReason(QRgb color, int points);
// The court picture read from the images folder; raises EFOpenError when it cannot be read.
QImage LoadCourtPicture(const QString& name);

// Renders the subject's map, with all its shots, into the JPEG file named by the folder followed by
// the file name. Raises EFCreateError when the file cannot be written.
void SavePlayerMapPicture(TQXPlayer* player, const QString& folder, const QString& fileName);
void SaveTeamMapPicture(TQXTeam* team, const QString& folder, const QString& fileName);

// A player panel's mini map: the container's symbols are replaced by a read-only one for each of
// the player's shots, sized by the ini's "PlayerShootPictureSize".
void DrawPlayerShots(TQXPlayer* player, QWidget* container, const QSize& pictureSize);

} // namespace FMappaTiro
