#pragma once

#include "app/shell/FFrameBase.h"
#include "model/MScoringViews.h"

#include <QLabel>
#include <QString>

class QToolButton;
class TAction;
class TFontPictoList;
class TNVXListBox;
class TQXGame;
class TQXQuarter;
class TQXTeam;

// A scoreboard cell that tells the scout's clicks apart: a left click (on release, over the cell), a
// double click (the second press of a pair; its release adds nothing more), and a right click (right
// button pressed alone with no key held, released alone with no key held, over the same cell).
class TScoreboardCell : public QLabel {
    Q_OBJECT
public:
    explicit TScoreboardCell(const QString& name, QWidget* parent = nullptr);

signals:
    void clicked();
    void doubleClicked();
    void rightClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_leftArmed = false;
    bool m_rightArmed = false;
};

// The scoreboard of the live game: the clock of the shown quarter, each side's points and fouls in
// it, the lists of time-outs, team technical fouls and team rebounds, and the controls that run the
// clock, correct it, move between quarters, end the game or start extra time, suspend or reactivate
// it and record the team events. The game refreshes it through Assign after every change.
//
// The clock actions act only while the shown quarter is the game's current one, so that looking back
// at an earlier quarter never moves anything.
class TfmTabellone : public TfrBase, public IQXScoreboardView {
    Q_OBJECT
public:
    // Made invisible; in a game that records only the own team the opponents' points and fouls take
    // the scout's clicks.
    TfmTabellone(QWidget* parent, TQXGame* game);
    ~TfmTabellone() override;

    TQXGame* Partita() const { return m_partita; }
    // The quarter on show; not always the current one.
    TQXQuarter* TempoVisualizzato() const { return m_tempoVisualizzato; }

    // The game's current quarter, or a reset board for a game without quarters.
    void Assign(TQXGame* game) override;
    void SetVisible(bool visible) override { setVisible(visible); }
    void AzzeraTabellone();
    void ShowQuarter(TQXQuarter* quarter);
    // Fonts, colours and icons by the parent's font and the style.
    void UpdateGUI();
    void Activate();
    void Deactivate();

    TAction* acStartTimer = nullptr;
    TAction* acStopTimer = nullptr;
    TAction* acTempoPrec = nullptr;
    TAction* acTempoSucc = nullptr;
    TAction* acAddTimeOutSquadra = nullptr;
    TAction* acAddTimeOutOpponents = nullptr;
    TAction* acAddFalloTecnicoSquadra = nullptr;
    TAction* acAddFalloTecnicoOpponents = nullptr;
    TAction* acAddTeamReb = nullptr;
    TAction* accAddOppRebound = nullptr;
    TAction* acDelTimeOutSquadra = nullptr;
    TAction* acDelTimeOutOpponents = nullptr;

signals:
    // The mouse came over the board: the main form makes it the active element.
    void Entered();
    // A click on a side's label while that side uses the shot map and the clock is stopped: the
    // side's map is to be shown, read-only.
    void TeamMapRequested(TQXTeam* team);

protected:
    void enterEvent(QEnterEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildActions();
    void buildLayout();
    void updateActions();
    void showSide(TScoreboardCell* label, TQXTeam* team, const QString& emptyHint);
    void showFouls(TScoreboardCell* cell, int fouls, bool known);
    void fillList(TNVXListBox* list, TQXTeam* team);
    bool showsCurrentQuarter() const;
    bool clockRunning() const;
    // Each correction of the clock checks the line-up first.
    void correctClock(int seconds);
    void tempoPrec();
    void tempoSucc();
    void askExtraTime();
    void changeMatchStatus();
    void deleteSelected(TNVXListBox* list, TQXTeam* team);
    void addOpponentsPoints(int delta);
    void addOpponentsFouls(int delta);
    void teamLabelClicked(TQXTeam* team);
    void refreshAll();

    TQXGame* m_partita = nullptr;
    TQXQuarter* m_tempoVisualizzato = nullptr;
    TFontPictoList* m_bigIcons = nullptr;
    TFontPictoList* m_smallIcons = nullptr;

    TScoreboardCell* stTabellone = nullptr;
    TScoreboardCell* stTimer = nullptr;
    TScoreboardCell* stSquadraLable = nullptr;
    TScoreboardCell* stOpponentsLable = nullptr;
    TScoreboardCell* stSquadraPoints = nullptr;
    TScoreboardCell* stOpponentsPoints = nullptr;
    TScoreboardCell* stFoulsSquadra = nullptr;
    TScoreboardCell* stFoulsOpponents = nullptr;
    TNVXListBox* lbTOSquadra = nullptr;
    TNVXListBox* lbTOOpponents = nullptr;
    QList<QToolButton*> m_buttons;
};

namespace FTabellone {

// The segment face of the board's digits, from the font file of the fonts-dseg package.
QString LedFontFile();
// Registers the font file with the application's fonts once and answers its family. A file that is
// missing or unreadable raises the "FONT_NOT_FOUND" message naming the file.
QString RegisterLedFont(const QString& fileName = LedFontFile());
// The foul digits' colour: yellow while the count is below the bonus less one, red from there on.
QColor FoulsColor(int fouls, int bonusFouls);

} // namespace FTabellone
