#pragma once

#include "controls/base/NVXModalResult.h"

#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QScreen;
class QWidget;
class TNVXButton;
class TNVXPanel;

// The pieces the library's small dialogs are built of.
namespace NVXDialogParts {

// A panel without bevels: it only groups and places its children.
TNVXPanel* Panel(const QString& name, QWidget* parent);
// A button of the dialog's row, wide enough for the usual captions; a modal result other than mrNone
// ends the dialog with it.
TNVXButton* Button(const QString& name, const QString& caption, TModalResult result, QWidget* parent);
// Lays the widgets out side by side over the whole panel, from its left edge.
QHBoxLayout* Row(QWidget* panel, std::initializer_list<QWidget*> widgets);
// The screen a dialog opens on: that of the window it opens over (none: the active window), else the
// primary screen.
QScreen* OpeningScreen(const QWidget* over);

} // namespace NVXDialogParts
