#pragma once

#include "controls/style/ButtonEditStyle.h"

#include <QRect>
#include <QKeyEvent>
#include <QWidget>

#include <functional>

class QLineEdit;

// The pop-up window of the date and time pickers: it opens at an edit, below it, or above it when
// there is no room below, and ends accepted or cancelled. Escape, a click elsewhere or losing the
// keyboard cancels; what accepting means is the picker's. It deletes itself once closed.
class TfmCalPopBase : public QWidget {
    Q_OBJECT
public:
    enum TFormResult { frNone = 0, frAccepted = 1, frCancelled = 2 };

    explicit TfmCalPopBase(QWidget* parent = nullptr);

    // Builds the pop-up for a button-edit style in the edit's font, starting from the edit's text.
    virtual void InitForm(TButtonEditStyle style, const QString& editText, const QFont& editFont) = 0;
    // The chosen value as the edit shows it.
    virtual QString ResultText() const = 0;

    // Builds the pop-up for an edit and shows it there: it may change the value while the edit is
    // enabled, and accepting writes ResultText into the edit, selects it and gives the edit the
    // focus. A work area given replaces the screen's.
    void OpenAt(QLineEdit* edit, TButtonEditStyle style, const QRect& workArea = {});

    // The area the pop-up must stay in; by default the available area of the edit's screen.
    void SetWorkArea(const QRect& area) { m_workArea = area; }
    QRect WorkArea() const { return m_workArea; }

    // Shows the pop-up at the edit, whose rectangle is given in screen coordinates.
    void PopupAt(const QRect& editRect);
    // Shows it at an edit widget, at least as wide as it.
    void PopupAt(QWidget* edit);

    TFormResult FormResult() const { return m_result; }

    // Ends the pop-up accepted (when the picker's can-change test passes) or cancelled.
    virtual void Accept();
    void Cancel();

    // Whether the value may be written now; accepting with a False answer cancels.
    void SetCanChange(std::function<bool()> test) { m_canChange = std::move(test); }

signals:
    void accepted();
    void cancelled();

protected:
    // Closes with the result; a picker checks and takes its value before calling it.
    void finish(TFormResult result);
    void keyPressEvent(QKeyEvent* event) override;
    // Enter accepts and Escape cancels, whichever of the pop-up's widgets it is watching has the key.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool canChange() const { return !m_canChange || m_canChange(); }

private:
    QRect m_workArea;
    TFormResult m_result = frNone;
    std::function<bool()> m_canChange;
};

namespace FNVCalPopBase {

// Where a pop-up of that size opens at an edit (both in screen coordinates): at the edit's left,
// below it, or above it when the edit's bottom plus the pop-up's height passes the work area's
// bottom; never above the work area's top.
QPoint PopupPosition(const QRect& editRect, const QSize& popupSize, const QRect& workArea);

// Whether an edit can open a picker: enabled, visible and able to take the focus.
bool CanPopupAt(const QLineEdit* edit);

// Whether a key carries Shift, Ctrl or Alt (Enter and Escape with them do nothing here).
bool HasShiftCtrlAlt(const QKeyEvent& event);

} // namespace FNVCalPopBase
