#include "controls/StyledTaskDialog.h"

#include "controls/NVXDialogService.h"

int StyledMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                     TMsgDlgBtn DefaultButton, int X, int Y) {
    TMessageRequest request;
    request.Msg = Msg;
    request.DlgType = DlgType;
    request.Buttons = Buttons;
    request.HelpCtx = HelpCtx;
    request.DefaultButton = DefaultButton;
    request.X = X;
    request.Y = Y;
    return TNVXDialogService::Current().MessageDlg(request);
}

int StyledTaskMessageDlg(const QString&, const QString&, TMsgDlgType, TMsgDlgButtons, int, TMsgDlgBtn, int,
                         int, int, bool, const QString&) {
    // The task dialog comes in a following change; until then no box is shown.
    return 0;
}
