#pragma once

#include <QDialog>

class QWidget;

// The answer a modal window gives its caller: which button ended it. The values are those a
// dialog's exec() returns; mrOk is QDialog::Accepted and mrNone QDialog::Rejected.
using TModalResult = int;

enum : TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrClose = 8,
    mrHelp = 9,
    mrTryAgain = 10,
    mrContinue = 11,
    mrAll = 12,
    mrNoToAll = 13,
    mrYesToAll = 14,
};

namespace NVXModalResult {

// What a button's click does with its modal result: a result other than mrNone ends the nearest
// dialog around the button, within its window, with done(result). Answers whether a dialog was ended.
bool EndModal(QWidget* button, TModalResult result);

} // namespace NVXModalResult

// A dialog that answers mrCancel when it is closed without a button: by the close box, by Esc
// when it has no cancel button, or by reject(). Its title bar shows its whole caption: a dialog sized
// to its content is widened for a caption longer than the content.
class TNVXDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void reject() override;

protected:
    bool event(QEvent* event) override;
};
