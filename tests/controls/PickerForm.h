#pragma once

#include "controls/edits/FNVCalPopBase.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

// A shown form with one edit at (20, 30), 120 x 24, for the pickers to open at.
struct TPickerForm {
    explicit TPickerForm(const QString& text = {}) {
        window.resize(400, 300);
        edit = new QLineEdit(text, &window);
        edit->setGeometry(20, 30, 120, 24);
        window.show();
    }
    QWidget window;
    QLineEdit* edit;
};

// Cancels a picker by Escape on keyTarget, or by closing it as a click elsewhere does, and checks
// that it reports the cancel, leaves the edit's text alone and goes away.
inline void checkCancel(const TPickerForm& form, TfmCalPopBase* popup, QWidget* keyTarget, bool byEscape) {
    const QString text = form.edit->text();
    QPointer<TfmCalPopBase> alive(popup);
    QSignalSpy cancelled(popup, &TfmCalPopBase::cancelled);
    QSignalSpy accepted(popup, &TfmCalPopBase::accepted);
    if (byEscape)
        QTest::keyClick(keyTarget, Qt::Key_Escape);
    else
        popup->close();
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(form.edit->text(), text);
    QTRY_VERIFY(alive.isNull());
}
