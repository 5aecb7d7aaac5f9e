/*
 * Places a pop-up window at an edit and closes it with one result. OpenAt sets the can-change test
 * and the write-back to the edit, has the derived picker build itself through InitForm, then calls
 * PopupAt to size, place and show it. Accept and Cancel both go through finish, which records the
 * result and closes; closeEvent then turns the recorded result into the accepted or cancelled
 * signal.
 */
#include "controls/edits/FNVCalPopBase.h"

#include "controls/base/NVXGuard.h"
#include "controls/style/StyleServices.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace FNVCalPopBase {

// With an edit at y 100, 20 high, and a work area from 0 to 299, below is 120. A pop-up 180 high
// ends exactly at 300 and stays below; one 200 high would go to 100 - 200 = -100 and is held at 0,
// where it covers the edit.
QPoint PopupPosition(const QRect& editRect, const QSize& popupSize, const QRect& workArea) {
    const int below = editRect.bottom() + 1;
    int y = below;
    if (below + popupSize.height() > workArea.bottom() + 1) y = editRect.top() - popupSize.height();
    return {editRect.left(), qMax(y, workArea.top())};
}

bool CanPopupAt(const QLineEdit* edit) {
    return edit != nullptr && edit->isEnabled() && edit->isVisible() && edit->focusPolicy() != Qt::NoFocus;
}

// The keypad modifier is not tested, so Enter on the number pad counts as a plain Enter.
bool HasShiftCtrlAlt(const QKeyEvent& event) {
    return (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0;
}

} // namespace FNVCalPopBase

TfmCalPopBase::TfmCalPopBase(QWidget* parent) : QWidget(parent, Qt::Popup) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    setWindowTitle(QStringLiteral(" "));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, TStyleServices::Instance().StyleColor(
                                           clWindow, TStyleServices::Instance().ActiveStyleName()));
    setPalette(colours);
}

void TfmCalPopBase::PopupAt(const QRect& editRect) {
    if (m_workArea.isNull()) {
        const QScreen* screen = QGuiApplication::screenAt(editRect.center());
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) m_workArea = screen->availableGeometry();
    }
    // The size must be final before PopupPosition uses its height to choose between below and
    // above.
    adjustSize();
    // the client rectangle: a pop-up has no frame, and a frame position would be taken for one
    setGeometry(QRect(FNVCalPopBase::PopupPosition(editRect, size(), m_workArea), size()));
    show();
}

void TfmCalPopBase::PopupAt(QWidget* edit) {
    setMinimumWidth(edit->width());
    PopupAt(QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()));
}

void TfmCalPopBase::OpenAt(QLineEdit* edit, TButtonEditStyle style, const QRect& workArea) {
    // The guarded pointer turns null when the edit is destroyed, so the test then answers false
    // and Accept ends as a cancel.
    SetCanChange([edit = QPointer<QLineEdit>(edit)] { return edit != nullptr && edit->isEnabled(); });
    // The edit is the connection's context object: Qt drops the connection with it, so the raw
    // pointer is not used after its end.
    connect(this, &TfmCalPopBase::accepted, edit, NVXGuard::Slot([this, edit] {
                edit->setText(ResultText());
                edit->selectAll();
                edit->setFocus();
            }));
    // The contents must exist before PopupAt measures them, and a given work area must be set
    // before PopupAt fills an empty one from the screen.
    InitForm(style, edit->text(), edit->font());
    if (!workArea.isNull()) SetWorkArea(workArea);
    PopupAt(edit);
}

void TfmCalPopBase::Accept() {
    finish(canChange() ? frAccepted : frCancelled);
}

void TfmCalPopBase::Cancel() {
    finish(frCancelled);
}

void TfmCalPopBase::finish(TFormResult result) {
    // The first result stands. It is stored before close(), because closeEvent takes frNone for a
    // cancel.
    if (m_result != frNone) return;
    m_result = result;
    close();
}

void TfmCalPopBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !FNVCalPopBase::HasShiftCtrlAlt(*event)) {
        event->accept();
        Cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true keeps the key from the watched widget.
bool TfmCalPopBase::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!FNVCalPopBase::HasShiftCtrlAlt(key)) {
            if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
                Accept();
                return true;
            }
            if (key.key() == Qt::Key_Escape) {
                Cancel();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TfmCalPopBase::closeEvent(QCloseEvent* event) {
    // a click elsewhere closes a pop-up without asking: that is a cancel
    if (m_result == frNone) m_result = frCancelled;
    QWidget::closeEvent(event);
    NVXGuard::Run([this] {
        if (m_result == frAccepted)
            emit accepted();
        else
            emit cancelled();
    });
}

void TfmCalPopBase::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(
        TStyleServices::Instance().StyleColor(clWindowFrame, TStyleServices::Instance().ActiveStyleName()));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so a window 200
    // wide needs 199 here to draw columns 0 to 199.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
