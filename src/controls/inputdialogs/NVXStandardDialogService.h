#pragma once

#include "controls/dialogs/NVXDialogService.h"

// The dialog service of the running program: messages as styled task dialogs, Qt's own file and
// folder dialogs, the platform's colour, font and print dialogs, the desktop's opener for addresses and
// files, and the library's value input and option selection dialogs.
class TNVXStandardDialogService : public TNVXDialogService {
public:
    int MessageDlg(const TMessageRequest& request) override;
    TFileDialogResult OpenFile(const TFileDialogRequest& request) override;
    TFileDialogResult SaveFile(const TFileDialogRequest& request) override;
    std::optional<QString> SelectFolder(QWidget* parent, const QString& title,
                                        const QString& initialDir) override;
    TColorDialogResult SelectColor(const TColorDialogRequest& request) override;
    std::optional<QFont> SelectFont(QWidget* parent, const QFont& initial) override;
    bool PrintSetup(QWidget* parent, QPrinter& printer) override;
    bool PageSetup(QWidget* parent, QPrinter& printer) override;
    void OpenUrl(const QString& urlOrFile, std::function<void()> notOpened = {}) override;
    std::optional<QString> InputStringValue(const TInputStringRequest& request) override;
    std::optional<int> InputIntegerValue(const TInputIntegerRequest& request) override;
    std::optional<double> InputFloatValue(const TInputFloatRequest& request) override;
    std::optional<TDateTime> InputDateValue(const TInputDateRequest& request) override;
    int SelectOption(const TSelectOptionRequest& request) override;
};
