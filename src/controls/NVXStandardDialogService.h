#pragma once

#include "controls/NVXDialogService.h"

// The dialog service of the running program: messages as styled task dialogs, the platform's
// file, folder, colour, font and print dialogs, the desktop's opener for addresses and files.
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
    void OpenUrl(const QString& urlOrFile) override;
};
