/*
 * Building blocks for small dialogs, each made on the heap and handed to a Qt parent that deletes
 * it, and the choice of the screen such a dialog opens on.
 */
#include "controls/inputdialogs/NVXDialogParts.h"

#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXExtCtrls.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScreen>

namespace {

constexpr int DialogButtonWidth = 88;
constexpr int DialogButtonHeight = 28;

} // namespace

namespace NVXDialogParts {

TNVXPanel* Panel(const QString& name, QWidget* parent) {
    auto* panel = new TNVXPanel(parent);
    panel->setObjectName(name);
    panel->SetBevelOuter(bvNone);
    return panel;
}

TNVXButton* Button(const QString& name, const QString& caption, TModalResult result, QWidget* parent) {
    auto* button = new TNVXButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->SetModalResult(result);
    button->setMinimumSize(DialogButtonWidth, DialogButtonHeight);
    return button;
}

QHBoxLayout* Row(QWidget* panel, std::initializer_list<QWidget*> widgets) {
    // Created on the panel, the layout becomes the panel's own, so a panel takes one row;
    // addWidget makes the widgets children of the panel.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

QScreen* OpeningScreen(const QWidget* over) {
    // activeWindow() is null while no window of the program is active; the primary screen then
    // answers.
    if (!over) over = QApplication::activeWindow();
    QScreen* screen = over ? over->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace NVXDialogParts
