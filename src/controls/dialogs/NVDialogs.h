#pragma once

#include "controls/base/MessageDialogTypes.h"
#include "platform/SysUtils.h"

#include <QString>

#include <initializer_list>

// The one way every form asks a question or shows a message, and raises an error with a help context.
// The boxes are styled message dialogs, so they follow the visual style and go through the dialog
// service. X and Y -1 centre a box. The answer is the modal result of the button pressed; only mrYes
// and mrOk are positive: No, Cancel, Esc and the close box all mean no.
namespace NVDialogs {

// The button a box focuses when the caller names none: the first of Yes, OK, No, Cancel, Abort, Retry,
// Ignore, All, No to all, Yes to all, Help, Close that the set holds; OK for an empty set.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons buttons);

// helpFileName is accepted for the callers' sake; the box's help goes to the application's file.
int MessageDlgPos(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx, int x, int y,
                  const QString& helpFileName);
// An empty button set shows a single OK button; a default button the set does not hold gives way to the
// set's own default.
int MessageDlgPosDefault(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                         TMsgDlgBtn defaultButton, int helpCtx, int x, int y, const QString& helpFileName);
// Centred; a confirmation is shown with the warning look.
int MessageDlg(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx);
// Centred, with the caller's default button; the dialog type is shown as given.
int MessageDlgDefault(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                      TMsgDlgBtn defaultButton, int helpCtx);
// MessageDlg of the text the platform's Format makes of the format and arguments.
int MessageDlgFmt(const QString& format, std::initializer_list<FormatArg> args, TMsgDlgType dlgType,
                  TMsgDlgButtons buttons, int helpCtx);
// Yes, No and Cancel, Yes focused: true only for Yes.
bool MessageConfirm(const QString& msg, int helpCtx);

// Raise the base exception, or the datasets' one, with the message and help context (0: none).
[[noreturn]] void RaiseError(const QString& msg, int helpCtx);
[[noreturn]] void RaiseDatabaseError(const QString& msg, int helpCtx);
[[noreturn]] void RaiseErrorFmt(const QString& format, std::initializer_list<FormatArg> args, int helpCtx);

// A program-wide choice the main form makes once at start-up; true until it is set.
void SetMsgDlgOption(bool value);
bool MsgDlgOption();

} // namespace NVDialogs
