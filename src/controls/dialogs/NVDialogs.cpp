/*
 * Funnels message boxes with different argument lists into MessageDlgPosDefault, which settles the
 * button set and the focused button before StyledMessageDlg shows the box and returns its modal
 * result. The raising functions show nothing: they throw, and the message and help context travel
 * in the exception. A single flag, shared by its setter and getter, is kept beside them and has no
 * effect on the boxes here.
 */
#include "controls/dialogs/NVDialogs.h"

#include "controls/base/NVXModalResult.h"
#include "controls/dialogs/StyledTaskDialog.h"
#include "platform/Exceptions.h"

#include <array>

namespace NVDialogs {

namespace {

// Yes comes before OK, and both before No: a box offering a positive answer focuses it.
constexpr std::array<TMsgDlgBtn, MsgDlgBtnCount> DefaultButtonPriority = {
    mbYes, mbOK, mbNo, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose};

// The static inside the function is set to true on the first call, so it can be read even while
// other globals are still being initialised.
bool& Option() {
    static bool option = true;
    return option;
}

} // namespace

// Walks the priority list, not the set, so the order of the caller's buttons is irrelevant:
// {mbCancel, mbNo} gives mbNo.
TMsgDlgBtn DefaultButtonOf(TMsgDlgButtons buttons) {
    for (TMsgDlgBtn button : DefaultButtonPriority)
        if (buttons.Contains(button)) return button;
    return mbOK;
}

int MessageDlgPos(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx, int x, int y,
                  const QString& helpFileName) {
    return MessageDlgPosDefault(msg, dlgType, buttons, DefaultButtonOf(buttons), helpCtx, x, y, helpFileName);
}

int MessageDlgPosDefault(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                         TMsgDlgBtn defaultButton, int helpCtx, int x, int y,
                         const QString& /*helpFileName*/) {
    // Must come before the default is checked, so that the check sees the OK button the box will
    // really show.
    if (buttons.IsEmpty()) buttons = {mbOK};
    // A default the box does not show would leave Enter with nothing to press.
    if (!buttons.Contains(defaultButton)) defaultButton = DefaultButtonOf(buttons);
    return StyledMessageDlg(msg, dlgType, buttons, helpCtx, defaultButton, x, y);
}

int MessageDlg(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons, int helpCtx) {
    // MessageConfirm passes through here too, so its question also gets the warning look.
    if (dlgType == mtConfirmation) dlgType = mtWarning;
    return MessageDlgPos(msg, dlgType, buttons, helpCtx, -1, -1, QString());
}

int MessageDlgDefault(const QString& msg, TMsgDlgType dlgType, TMsgDlgButtons buttons,
                      TMsgDlgBtn defaultButton, int helpCtx) {
    return MessageDlgPosDefault(msg, dlgType, buttons, defaultButton, helpCtx, -1, -1, QString());
}

int MessageDlgFmt(const QString& format, std::initializer_list<FormatArg> args, TMsgDlgType dlgType,
                  TMsgDlgButtons buttons, int helpCtx) {
    return MessageDlg(Format(format, args), dlgType, buttons, helpCtx);
}

bool MessageConfirm(const QString& msg, int helpCtx) {
    return MessageDlg(msg, mtConfirmation, {mbYes, mbNo, mbCancel}, helpCtx) == mrYes;
}

void RaiseError(const QString& msg, int helpCtx) {
    throw Exception(msg, helpCtx);
}

void RaiseDatabaseError(const QString& msg, int helpCtx) {
    throw EDatabaseError(msg, helpCtx);
}

void RaiseErrorFmt(const QString& format, std::initializer_list<FormatArg> args, int helpCtx) {
    RaiseError(Format(format, args), helpCtx);
}

void SetMsgDlgOption(bool value) {
    Option() = value;
}

bool MsgDlgOption() {
    return Option();
}

} // namespace NVDialogs
