#pragma once

#include "app/shell/FBase.h"

#include <QPoint>
#include <QRect>
#include <QSize>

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

// Where a window meant for the place goes so that it shows whole in the screen's room (its top-left).
QPoint KeepOnScreen(const QRect& place, const QRect& screen);
// Where a window of the size goes beside the anchor (the bench line it came from): under it, or over
// it when the screen's room ends first, aligned with its left edge, and moved as far as needed to stay
// inside the room.
QPoint PlaceBeside(const QRect& anchor, const QSize& size, const QRect& screen);

// Shows the player's on-court panel in the dialog, modal, captioned with the player's status, at least
// at the panel's design size and beside the player's bench line (on the screen). A status
// change that hides the panel (the player back on the bench) closes the dialog. Afterwards, also when
// an error leaves the dialog, the panel is hidden again in its former parent and place. Nothing
// happens for a player without an on-court panel.
void ShowPlayerInactive(TQXPlayer* player);

} // namespace FPlayerInactive
