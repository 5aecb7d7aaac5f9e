#pragma once

#include "controls/dialogs/NVXDialogService.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The dialog a call asked the service for.
enum class TDialogKind {
    Message,
    OpenFile,
    SaveFile,
    Folder,
    Color,
    Font,
    PrintSetup,
    PageSetup,
    OpenUrl,
    InputString,
    InputInteger,
    InputFloat,
    InputDate,
    SelectOption
};

// One call the code under test made to the dialog service.
struct TDialogCall {
    TDialogKind Kind = TDialogKind::Message;
    // The message's text, the file or folder dialog's title, the address opened, the input dialog's
    // caption followed by ": " and its prompt when it has one, the option dialog's title; empty for the
    // others.
    QString Text;
    TMessageRequest Message;
    // Open and save: the whole request. Folder: its title and initial folder.
    TFileDialogRequest File;
    // Colour: the initial and custom colours (the hook that receives the real dialog is not kept).
    TColorDialogRequest Color;
    QFont Font;
    // The value input and option selection requests, whole.
    TInputStringRequest InputString;
    TInputIntegerRequest InputInteger;
    TInputFloatRequest InputFloat;
    TInputDateRequest InputDate;
    TSelectOptionRequest SelectOption;

    // How a failure names the call: its kind and, when it has one, its text.
    QString Describe() const;
};

// The dialog service of the tests: it answers from a script of expected calls, in order, and logs
// every request. A call the script does not expect next (none left, another kind, a text without the
// expected fragment) fails the running test with the request's text and answers "no" at once:
// mrCancel, a dialog not accepted, no folder, font or value, false, option -1. It never shows a window, so a
// stray dialog fails a test instead of hanging it.
//
// A TScriptedDialogs is the current service while it lives and puts the previous one back when it
// goes; it then fails the test when part of its script was not used. Every test program built on the
// controls starts with one installed that expects nothing.
class TScriptedDialogs : public TNVXDialogService {
public:
    using TFailureHandler = std::function<void(const QString&)>;

    TScriptedDialogs();
    ~TScriptedDialogs() override;
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    // The script. A fragment, when given, must occur in the call's text (see TDialogCall::Text).
    TScriptedDialogs& ExpectMessage(int modalResult, const QString& fragment = {});
    TScriptedDialogs& ExpectOpenFile(const TFileDialogResult& result, const QString& fragment = {});
    TScriptedDialogs& ExpectSaveFile(const TFileDialogResult& result, const QString& fragment = {});
    TScriptedDialogs& ExpectFolder(const std::optional<QString>& folder, const QString& fragment = {});
    TScriptedDialogs& ExpectColor(const TColorDialogResult& result);
    TScriptedDialogs& ExpectFont(const std::optional<QFont>& font);
    TScriptedDialogs& ExpectPrintSetup(bool confirmed);
    TScriptedDialogs& ExpectPageSetup(bool confirmed);
    // opened false: no program takes the address, and the service says so to the caller.
    TScriptedDialogs& ExpectOpenUrl(const QString& fragment = {}, bool opened = true);
    // The value the user confirms in the input dialog; nothing: the user cancels.
    TScriptedDialogs& ExpectInputString(const std::optional<QString>& value, const QString& fragment = {});
    TScriptedDialogs& ExpectInputInteger(std::optional<int> value, const QString& fragment = {});
    TScriptedDialogs& ExpectInputFloat(std::optional<double> value, const QString& fragment = {});
    TScriptedDialogs& ExpectInputDate(std::optional<TDateTime> value, const QString& fragment = {});
    // The index the user selects; -1: the user leaves with Exit.
    TScriptedDialogs& ExpectSelectOption(int index, const QString& fragment = {});

    // A file dialog the user confirmed on these files.
    static TFileDialogResult Chosen(const QStringList& files, int filterIndex = 0);

    // Every call so far, expected or not, in order; and only the message requests among them.
    const QList<TDialogCall>& Log() const { return m_log; }
    QList<TMessageRequest> Messages() const;

    // Fails the test when expected calls are left; answers whether the script was used up.
    bool VerifyDone();
    // What a failure does; by default QTest::qFail. A test of the fake itself records instead.
    void SetFailureHandler(TFailureHandler handler) { m_onFailure = std::move(handler); }

    // The one installed when the test program started (nothing when it was not).
    static TScriptedDialogs* ProgramWide();
    static void InstallProgramWide();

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

private:
    struct TExpectation {
        TDialogKind Kind = TDialogKind::Message;
        QString Fragment;
        int ModalResult = 0;
        TFileDialogResult File;
        std::optional<QString> Folder;
        TColorDialogResult Color;
        std::optional<QFont> Font;
        // print and page set-up confirmed; an address opened
        bool Confirmed = false;
        std::optional<QString> String;
        std::optional<int> Integer;
        std::optional<double> Float;
        std::optional<TDateTime> Date;
        int Index = -1;
    };

    TScriptedDialogs& Expect(TExpectation expectation);
    // Expects a call of that kind that answers value through the expectation's member.
    template <class T>
    TScriptedDialogs& ExpectAnswer(TDialogKind kind, const QString& fragment, T TExpectation::*member,
                                   T value) {
        TExpectation e;
        e.Kind = kind;
        e.Fragment = fragment;
        e.*member = std::move(value);
        return Expect(std::move(e));
    }
    // Takes the call; answers the expectation's member, or refused when the call was not expected.
    template <class T> T Answer(TDialogCall call, T TExpectation::*member, T refused) {
        const auto expected = Take(std::move(call));
        return expected ? (*expected).*member : std::move(refused);
    }
    // Logs the call; answers the expectation it meets, or fails and answers nothing.
    std::optional<TExpectation> Take(TDialogCall call);
    void Fail(const QString& message) const;

    QList<TExpectation> m_script;
    QList<TDialogCall> m_log;
    TFailureHandler m_onFailure;
    std::shared_ptr<TNVXDialogService> m_previous;
};
