#pragma once

#include "app/shell/FFrameBase.h"
#include "model/MScoringViews.h"

#include <QLabel>

class QScrollArea;
class QSpacerItem;
class TFoulsToken;
class QToolButton;
class TAction;
class TNVXElidedLabel;
class TFontPictoList;
class TQXPlayer;

// The one-line frame of a player who is not on the court: jersey number, fouls, name and points, and
// one button whose meaning follows the player's status: "Play!" for a player on the bench, the
// player's situation for one out by fouls, sent off or injured. The model shows it exactly while the
// player is not on court and refreshes it through Assign.
class TfmRiserva : public TfrBase, public IQXBenchView {
    Q_OBJECT
public:
    // The frame goes into the parent and the button offers "Play!".
    TfmRiserva(QWidget* parent, TQXPlayer* player);
    ~TfmRiserva() override;

    TQXPlayer* Player() const { return m_player; }

    void Assign(TQXPlayer* player) override;
    // A frame shown inside a column of bench frames takes its line there by jersey number; the
    // column closes up around a frame hidden; the column's scroll range follows.
    void SetVisible(bool visible) override;
    void UpdateGUI();
    void UpdateColors();
    void Activate();
    void Deactivate();

    TAction* acEntra = nullptr;
    TAction* acInCampo = nullptr;
    TAction* acFuoriFouls = nullptr;
    TAction* acEspulso = nullptr;
    TAction* acInfortunio = nullptr;

signals:
    // The mouse came over the frame: the main form makes it the active bench frame.
    void Entered();

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    // The button takes the action of the player's status.
    void bindButton();
    TAction* statusAction() const;

    TQXPlayer* m_player = nullptr;
    TFontPictoList* m_icons = nullptr;
    QToolButton* btcmd = nullptr;
    QLabel* stMaglia = nullptr;
    TFoulsToken* stFouls = nullptr;
    TNVXElidedLabel* stPlayer = nullptr;
    QLabel* stPts = nullptr;
    // the room between the jersey number and the fouls
    QSpacerItem* m_apart = nullptr;
};

// The player's fouls on the bench line, beside the jersey number: a round token rather than a box, set
// apart from the number, so that "10" and "0" never read "100" however alike the team's colours and
// the scout's foul colour are; where they are alike, it is ringed in its text colour too.
class TFoulsToken : public QLabel {
    Q_OBJECT
public:
    explicit TFoulsToken(QWidget* parent);

    // The colour of the jersey the token stands beside.
    void SetNeighbour(const QColor& jersey);
    // Whether the token is ringed: its colour looks like its neighbour's.
    bool Ringed() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_neighbour;
};

namespace FRiserva {

// The visible bench frames of the scroll box's content stand one under the other from the top, in
// jersey-number order; the content is as high as they are together, which sets the scroll range.
void UpdateBenchScrollRange(QScrollArea* scrollBox);

} // namespace FRiserva
