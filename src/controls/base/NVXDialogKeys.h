#pragma once

#include <QObject>

class QWidget;

// What a button is to the Enter and Esc keys of its window. A widget that implements it takes part
// as soon as its window has a dialog-keys filter (TNVXDialogKeys::Attach).
class INVXDialogButton {
public:
    // Enter clicks the default button while the focus is on a widget other than one of these buttons.
    virtual bool IsDefault() const = 0;
    // Esc clicks the cancel button.
    virtual bool IsCancel() const = 0;
    // The click that Enter or Esc gives the button: what a mouse click would do.
    virtual void DialogKeyClick() = 0;

protected:
    ~INVXDialogButton() = default;
};

// The Enter and Esc keys of one top-level window: the window's key events that its focused widget
// did not take (a line edit passes Enter on, a multi-line editor keeps it) reach this filter before
// the window's own handling (a QDialog's Esc). Without Shift, Ctrl or Alt:
// - Enter, of the main block or the keypad, clicks the focused dialog button, or else the first
//   visible, enabled default button;
// - Esc clicks the first visible, enabled cancel button.
// A window whose default (or cancel) buttons are all disabled swallows the key, as the disabled
// button would; a window with none visible lets the key go on. Buttons are looked up at each key, so
// Default and Cancel may change at any time.
class TNVXDialogKeys : public QObject {
    Q_OBJECT
public:
    // The filter of the widget's top-level window, made and installed the first time; it lives as
    // long as the window. A dialog button calls it when it is shown.
    static TNVXDialogKeys* Attach(QWidget* widget);

    // The button that Enter clicks now in window (the "active" button); null when none would.
    static QWidget* ActiveButton(const QWidget* window);
    // The button that Esc clicks now in window; null when none would.
    static QWidget* CancelButton(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TNVXDialogKeys(QWidget* window);

    QWidget* m_window;
};
