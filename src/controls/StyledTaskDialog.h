#pragma once

#include "controls/MessageDialogTypes.h"

#include <QString>

// The styled message box every question and error of the program goes through: it hands the
// request to the current dialog service and answers the modal result of the button pressed.
int StyledMessageDlg(const QString& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx,
                     TMsgDlgBtn DefaultButton, int X = -1, int Y = -1);

// The road of a message box as a styled task dialog (what the standard dialog service shows).
// AutoClickDelay <= 0: no auto-click.
int StyledTaskMessageDlg(const QString& Title, const QString& Msg, TMsgDlgType DlgType,
                         TMsgDlgButtons Buttons, int HelpCtx, TMsgDlgBtn DefaultButton, int X, int Y,
                         int AutoClickDelay, bool UseCommandLinks, const QString& HelpFileName);
