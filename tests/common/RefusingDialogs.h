#pragma once

#include "controls/dialogs/NVXDialogService.h"

#include <QString>

// A dialog service that refuses every dialog at once and counts what it was asked: a test, a harness or
// a benchmark waits for nobody, and a dialog asked where none should be is seen. `MessageAnswer` is the
// button a message answers with; `OpenUrl` may be overridden to record the addresses asked for.
class TRefusingDialogs : public TNVXDialogService {
public:
    // Every dialog asked so far, and of them the messages.
    int Asked = 0;
    int Messages = 0;
    int MessageAnswer = 0;

    int MessageDlg(const TMessageRequest&) override {
        ++Messages;
        return ++Asked, MessageAnswer;
    }
    TFileDialogResult OpenFile(const TFileDialogRequest&) override { return ++Asked, TFileDialogResult{}; }
    TFileDialogResult SaveFile(const TFileDialogRequest&) override { return ++Asked, TFileDialogResult{}; }
    std::optional<QString> SelectFolder(QWidget*, const QString&, const QString&) override {
        return ++Asked, std::nullopt;
    }
    TColorDialogResult SelectColor(const TColorDialogRequest&) override {
        return ++Asked, TColorDialogResult{};
    }
    std::optional<QFont> SelectFont(QWidget*, const QFont&) override { return ++Asked, std::nullopt; }
    bool PrintSetup(QWidget*, QPrinter&) override { return ++Asked, false; }
    bool PageSetup(QWidget*, QPrinter&) override { return ++Asked, false; }
    void OpenUrl(const QString&, std::function<void()> = {}) override { ++Asked; }
    std::optional<QString> InputStringValue(const TInputStringRequest&) override {
        return ++Asked, std::nullopt;
    }
    std::optional<int> InputIntegerValue(const TInputIntegerRequest&) override {
        return ++Asked, std::nullopt;
    }
    std::optional<double> InputFloatValue(const TInputFloatRequest&) override {
        return ++Asked, std::nullopt;
    }
    std::optional<TDateTime> InputDateValue(const TInputDateRequest&) override {
        return ++Asked, std::nullopt;
    }
    int SelectOption(const TSelectOptionRequest&) override { return ++Asked, -1; }
};
