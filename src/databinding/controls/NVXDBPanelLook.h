#pragma once

class QWidget;

namespace NVXDBPanelLook {

// The picture and blob panels take the window colour of the active style while they have the focus
// and their parent's colour again when they lose it, so the focused one stands out among the edits.
void SetFocused(QWidget& panel, bool focused);

} // namespace NVXDBPanelLook
