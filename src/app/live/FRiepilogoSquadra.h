#pragma once

#include "app/shell/FFrameBase.h"

#include <QString>

class TPanelPicture;
class TQXTeam;
class TStatCell;

// The read-only summary of a whole team: logo, label, description, total played time, evaluation score
// and every team total with the shooting percentages. The shot map shows it above a team's map.
class TfmRiepilogoSquadra : public TfrBase {
    Q_OBJECT
public:
    // The frame inside the parent control, showing the team (not owned, it outlives the frame).
    TfmRiepilogoSquadra(TQXTeam* team, QWidget* parent);

    TQXTeam* Team() const { return m_team; }
    // The logo last loaded ("xxx" before the first refresh, so that one always loads).
    const QString& LastImageName() const { return m_lastImageName; }
    TPanelPicture* Logo() const { return m_logo; }

    // Recomputes the team's totals from its players and shows them; the team becomes the frame's.
    void Assign(TQXTeam* team);
    // Fonts and colours.
    void UpdateGUI();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowJerseyColors();

    TQXTeam* m_team = nullptr;
    QString m_lastImageName = QStringLiteral("xxx");
    TPanelPicture* m_logo = nullptr;
    TStatCell* m_description = nullptr;
    TStatCell* m_lable = nullptr;
    TStatCell* m_score = nullptr;
};
