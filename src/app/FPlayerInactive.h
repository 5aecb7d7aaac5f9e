#pragma once

#include "app/FBase.h"

class TQXPlayer;

// The modal dialog that shows the on-court panel of a player who is out by fouls, sent off or
// injured: read-only statistics and the substitution button that brings the player back to the bench.
// It has no controls of its own: the player's panel is lent to it for as long as it is open.
class TfmPlayerInactive : public TfmBase {
    Q_OBJECT
public:
    explicit TfmPlayerInactive(QWidget* parent = nullptr);
};

namespace FPlayerInactive {

// Shows the player's on-court panel in the dialog, modal, captioned with the player's status. A status
// change that hides the panel (the player back on the bench) closes the dialog. Afterwards, also when
// an error leaves the dialog, the panel is hidden again in its former parent and place. Nothing
// happens for a player without an on-court panel.
void ShowPlayerInactive(TQXPlayer* player);

} // namespace FPlayerInactive
