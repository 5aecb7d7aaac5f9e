#pragma once

// The program's tooltips and the mouse. A tooltip opens beside the pointer, over whatever lies there:
// moved on to a button the tip of its neighbour covers, the pointer is over the tip, and a press taken
// by the tip window only puts the tip away. The scout's click must reach the control under the tip.
namespace NVXToolTips {

// From now on every tooltip window lets the mouse through to the window under it, as if it were not
// there; its text still shows and goes as before. Once is enough; the application keeps it until it
// ends.
void LetPressesThrough();

} // namespace NVXToolTips
