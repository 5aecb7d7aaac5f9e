#pragma once

#include "app/shell/FBase.h"

#include <QString>
#include <QWidget>

class QKeyEvent;

// The base of every program frame (the player panels, the bench, the scoreboard, the team
// summary): a widget placed inside a form that translates itself once it is built, from translation
// files of its own, and carries the help page F1 opens while the focus is inside it (with neither
// keyword nor context, F1 goes on to the form around the frame).
//
// A frame class builds its widgets in its constructor, giving each its objectName, and calls
// FinishCreate() as the constructor's last statement. The form around it does not translate the
// frame's widgets again.
class TfrBase : public QWidget, public TBaseFormState {
    Q_OBJECT
public:
    explicit TfrBase(QWidget* parent = nullptr);

protected:
    // Ends the creation, once: FormCreate, then the frame is registered with its translator under
    // its objectName as it is and, unless NoTranslateForm, translated. A frame without an objectName
    // is not translated.
    void FinishCreate();
    // Run by FinishCreate before the translation; empty here.
    virtual void FormCreate() {}

    void keyPressEvent(QKeyEvent* event) override;
};
