/*
 * Runs a frame's once-only creation and F1 handling on a plain QWidget, whose default key handler
 * lets unhandled keys travel to the parent.
 */
#include "app/shell/FFrameBase.h"

#include <QKeyEvent>

TfrBase::TfrBase(QWidget* parent) : QWidget(parent), TBaseFormState(this) {}

void TfrBase::FinishCreate() {
    if (!StartFinishing()) return;
    FormCreate();
    TranslateAs(objectName());
}

void TfrBase::keyPressEvent(QKeyEvent* event) {
    if (HelpKeyPressed(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
