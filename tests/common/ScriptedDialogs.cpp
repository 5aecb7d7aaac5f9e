/*
 * Answers the dialogs that code under test asks for from a queue of expectations, without showing
 * a window. The Expect methods append to the queue; the service overrides turn their arguments
 * into a call record and hand it to Take, directly or through Answer, which logs it and compares
 * it with the head of the queue. A match removes the head and supplies the answer; a mismatch goes
 * to Fail and yields a refusal. Expectations must be queued before the dialogs are asked for, in
 * the same order. Construction makes the object the current service, and destruction puts the
 * former one back.
 */
#include "common/ScriptedDialogs.h"

#include "controls/base/NVXModalResult.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTest>

namespace {

QString KindName(TDialogKind kind) {
    switch (kind) {
    case TDialogKind::Message:
        return QStringLiteral("message box");
    case TDialogKind::OpenFile:
        return QStringLiteral("open-file dialog");
    case TDialogKind::SaveFile:
        return QStringLiteral("save-file dialog");
    case TDialogKind::Folder:
        return QStringLiteral("folder dialog");
    case TDialogKind::Color:
        return QStringLiteral("colour dialog");
    case TDialogKind::Font:
        return QStringLiteral("font dialog");
    case TDialogKind::PrintSetup:
        return QStringLiteral("print set-up dialog");
    case TDialogKind::PageSetup:
        return QStringLiteral("page set-up dialog");
    case TDialogKind::OpenUrl:
        return QStringLiteral("opening of an address");
    case TDialogKind::InputString:
        return QStringLiteral("text input");
    case TDialogKind::InputInteger:
        return QStringLiteral("whole number input");
    case TDialogKind::InputFloat:
        return QStringLiteral("number input");
    case TDialogKind::InputDate:
        return QStringLiteral("date input");
    case TDialogKind::SelectOption:
        return QStringLiteral("option selection");
    }
    // Reached only by a value outside the enumerators. The switch has no default label, so a
    // compiler can warn when a new kind is left out.
    return QString();
}

// A message with the text Save? becomes: message box "Save?". Without a text the kind stands
// alone, with no empty quotes.
QString Describe(TDialogKind kind, const QString& text) {
    return text.isEmpty() ? KindName(kind) : QStringLiteral("%1 \"%2\"").arg(KindName(kind), text);
}

// An input dialog's call, named by its caption, then its prompt.
template <class TRequest> TDialogCall InputCall(TDialogKind kind, const TRequest& request) {
    TDialogCall call;
    call.Kind = kind;
    // Caption "Rename" and prompt "New name" give "Rename: New name", so a fragment may match
    // either part or span both. Both go into one arg call: chained calls would replace a "%2" that
    // the caption itself contains.
    call.Text = request.Prompt.isEmpty() ? request.Caption
                                         : QStringLiteral("%1: %2").arg(request.Caption, request.Prompt);
    return call;
}

// Returns the pointer by reference so that InstallProgramWide can set it. Being local to the
// function, it is initialised whenever it is first asked for, whatever the order of static
// initialisation. It is null until the installation.
TScriptedDialogs*& ProgramWideInstance() {
    static TScriptedDialogs* instance = nullptr;
    return instance;
}

} // namespace

QString TDialogCall::Describe() const {
    // The leading :: is needed: inside the member function the plain name would find the member,
    // which takes no arguments.
    return ::Describe(Kind, Text);
}

// The shared pointer shares ownership with an empty one, so it points at this object but never
// deletes it. Objects that overlap must be destroyed in reverse order of creation, as nested
// scopes do, or the wrong service ends up current.
TScriptedDialogs::TScriptedDialogs() {
    // Installed without ownership: the object lives on its creator's stack.
    m_previous = SetCurrent(std::shared_ptr<TNVXDialogService>(std::shared_ptr<void>(), this));
}

// VerifyDone may call the failure handler from here, so whatever a handler refers to must outlive
// this object. A custom handler that does not mark the test as failed still gets the report of
// unused expectations, even after earlier mismatches.
TScriptedDialogs::~TScriptedDialogs() {
    // A test that failed already says why; the unused rest of its script would only repeat it.
    if (!QTest::currentTestFailed()) VerifyDone();
    SetCurrent(std::move(m_previous));
}

// All Expect methods end here, so the order in which they are called is the order in which the
// dialogs must come. Returning the object lets the calls be chained.
TScriptedDialogs& TScriptedDialogs::Expect(TExpectation expectation) {
    m_script << std::move(expectation);
    return *this;
}

TScriptedDialogs& TScriptedDialogs::ExpectMessage(int modalResult, const QString& fragment) {
    TExpectation e;
    e.Kind = TDialogKind::Message;
    e.Fragment = fragment;
    e.ModalResult = modalResult;
    return Expect(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectOpenFile(const TFileDialogResult& result, const QString& fragment) {
    TExpectation e;
    e.Kind = TDialogKind::OpenFile;
    e.Fragment = fragment;
    e.File = result;
    return Expect(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectSaveFile(const TFileDialogResult& result, const QString& fragment) {
    TExpectation e;
    e.Kind = TDialogKind::SaveFile;
    e.Fragment = fragment;
    e.File = result;
    return Expect(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectFolder(const std::optional<QString>& folder,
                                                 const QString& fragment) {
    TExpectation e;
    e.Kind = TDialogKind::Folder;
    e.Fragment = fragment;
    e.Folder = folder;
    return Expect(std::move(e));
}

// Takes no fragment, because a colour call is logged without a text and a non-empty fragment could
// never match it. The same holds for the font, print set-up and page set-up dialogs.
TScriptedDialogs& TScriptedDialogs::ExpectColor(const TColorDialogResult& result) {
    TExpectation e;
    e.Kind = TDialogKind::Color;
    e.Color = result;
    return Expect(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectFont(const std::optional<QFont>& font) {
    TExpectation e;
    e.Kind = TDialogKind::Font;
    e.Font = font;
    return Expect(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectPrintSetup(bool confirmed) {
    TExpectation e;
    e.Kind = TDialogKind::PrintSetup;
    e.Confirmed = confirmed;
    return Expect(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectPageSetup(bool confirmed) {
    TExpectation e;
    e.Kind = TDialogKind::PageSetup;
    e.Confirmed = confirmed;
    return Expect(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectOpenUrl(const QString& fragment, bool opened) {
    TExpectation e;
    e.Kind = TDialogKind::OpenUrl;
    e.Fragment = fragment;
    e.Confirmed = opened;
    return Expect(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectInputString(const std::optional<QString>& value,
                                                      const QString& fragment) {
    return ExpectAnswer(TDialogKind::InputString, fragment, &TExpectation::String, value);
}

TScriptedDialogs& TScriptedDialogs::ExpectInputInteger(std::optional<int> value, const QString& fragment) {
    return ExpectAnswer(TDialogKind::InputInteger, fragment, &TExpectation::Integer, value);
}

TScriptedDialogs& TScriptedDialogs::ExpectInputFloat(std::optional<double> value, const QString& fragment) {
    return ExpectAnswer(TDialogKind::InputFloat, fragment, &TExpectation::Float, value);
}

TScriptedDialogs& TScriptedDialogs::ExpectInputDate(std::optional<TDateTime> value, const QString& fragment) {
    return ExpectAnswer(TDialogKind::InputDate, fragment, &TExpectation::Date, value);
}

// The index is handed back as given; it is not checked against the options in the request.
TScriptedDialogs& TScriptedDialogs::ExpectSelectOption(int index, const QString& fragment) {
    return ExpectAnswer(TDialogKind::SelectOption, fragment, &TExpectation::Index, index);
}

// Only fills in a result: the files are not looked up on disk, and the filter index is not
// compared with the filters of a request.
TFileDialogResult TScriptedDialogs::Chosen(const QStringList& files, int filterIndex) {
    TFileDialogResult result;
    result.Accepted = true;
    result.Files = files;
    result.FilterIndex = filterIndex;
    return result;
}

QList<TMessageRequest> TScriptedDialogs::Messages() const {
    QList<TMessageRequest> messages;
    for (const TDialogCall& call : m_log)
        if (call.Kind == TDialogKind::Message) messages << call.Message;
    return messages;
}

// Leaves the script as it is, so a second call reports the same expectations again. With a message
// expected on "Save" and then a font, the report lists: message box with "Save", font dialog.
bool TScriptedDialogs::VerifyDone() {
    if (m_script.isEmpty()) return true;
    QStringList left;
    for (const TExpectation& e : std::as_const(m_script))
        left << (e.Fragment.isEmpty() ? KindName(e.Kind)
                                      : QStringLiteral("%1 with \"%2\"").arg(KindName(e.Kind), e.Fragment));
    Fail(QStringLiteral("The dialog script still expects: %1").arg(left.join(QStringLiteral(", "))));
    return false;
}

// Callers carry on after the report, which is why Take still returns nothing and each override
// still has a refusal to give.
void TScriptedDialogs::Fail(const QString& message) const {
    if (m_onFailure)
        m_onFailure(message);
    else
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

std::optional<TScriptedDialogs::TExpectation> TScriptedDialogs::Take(TDialogCall call) {
    // The description, kind and text are copied first, because the call is moved into the log
    // before they are used. Logging comes before the checks so that unexpected calls are recorded
    // too.
    const QString described = call.Describe();
    const TDialogKind kind = call.Kind;
    const QString text = call.Text;
    m_log << std::move(call);
    if (m_script.isEmpty()) {
        Fail(QStringLiteral("Unexpected %1; the dialog script expects nothing more").arg(described));
        return std::nullopt;
    }
    const TExpectation& next = m_script.first();
    // Only the head is considered; a later expectation that would fit is not searched for. An
    // empty fragment is contained in every text, so it checks the kind alone. On a mismatch the
    // head stays queued: with a message expected, a stray font dialog fails, and a message after
    // it can still be answered.
    if (next.Kind != kind || !text.contains(next.Fragment)) {
        Fail(QStringLiteral("Unexpected %1; the dialog script expects next: %2")
                 .arg(described,
                      next.Fragment.isEmpty()
                          ? KindName(next.Kind)
                          : QStringLiteral("%1 with \"%2\"").arg(KindName(next.Kind), next.Fragment)));
        return std::nullopt;
    }
    // This removes the element that next refers to, so next must not be used afterwards.
    return m_script.takeFirst();
}

int TScriptedDialogs::MessageDlg(const TMessageRequest& request) {
    TDialogCall call;
    call.Kind = TDialogKind::Message;
    call.Text = request.Msg;
    call.Message = request;
    const auto expected = Take(std::move(call));
    return expected ? expected->ModalResult : int(mrCancel);
}

TFileDialogResult TScriptedDialogs::OpenFile(const TFileDialogRequest& request) {
    TDialogCall call;
    call.Kind = TDialogKind::OpenFile;
    call.Text = request.Title;
    call.File = request;
    const auto expected = Take(std::move(call));
    return expected ? expected->File : TFileDialogResult{};
}

TFileDialogResult TScriptedDialogs::SaveFile(const TFileDialogRequest& request) {
    TDialogCall call;
    call.Kind = TDialogKind::SaveFile;
    call.Text = request.Title;
    call.File = request;
    const auto expected = Take(std::move(call));
    return expected ? expected->File : TFileDialogResult{};
}

// The arguments come separately rather than as a request, so they are stored in the file request
// of the call record. An empty result means either a scripted cancel or an unexpected call; only
// the latter is reported as a failure.
std::optional<QString> TScriptedDialogs::SelectFolder(QWidget* parent, const QString& title,
                                                      const QString& initialDir) {
    TDialogCall call;
    call.Kind = TDialogKind::Folder;
    call.Text = title;
    call.File.Parent = parent;
    call.File.Title = title;
    call.File.InitialDir = initialDir;
    const auto expected = Take(std::move(call));
    return expected ? expected->Folder : std::nullopt;
}

TColorDialogResult TScriptedDialogs::SelectColor(const TColorDialogRequest& request) {
    TDialogCall call;
    call.Kind = TDialogKind::Color;
    call.Color.Parent = request.Parent;
    call.Color.Initial = request.Initial;
    call.Color.CustomColors = request.CustomColors;
    const auto expected = Take(std::move(call));
    if (expected) return expected->Color;
    // A refusal gives back the colours that came in, so a caller that reads them without checking
    // for acceptance sees its own values unchanged.
    TColorDialogResult cancelled;
    cancelled.Color = request.Initial;
    cancelled.CustomColors = request.CustomColors;
    return cancelled;
}

std::optional<QFont> TScriptedDialogs::SelectFont(QWidget*, const QFont& initial) {
    TDialogCall call;
    call.Kind = TDialogKind::Font;
    call.Font = initial;
    const auto expected = Take(std::move(call));
    return expected ? expected->Font : std::nullopt;
}

// The printer is left untouched even when the script confirms the dialog, so a test that needs
// other printer settings must make them itself. PageSetup works the same way.
bool TScriptedDialogs::PrintSetup(QWidget*, QPrinter&) {
    TDialogCall call;
    call.Kind = TDialogKind::PrintSetup;
    const auto expected = Take(std::move(call));
    return expected && expected->Confirmed;
}

bool TScriptedDialogs::PageSetup(QWidget*, QPrinter&) {
    TDialogCall call;
    call.Kind = TDialogKind::PageSetup;
    const auto expected = Take(std::move(call));
    return expected && expected->Confirmed;
}

void TScriptedDialogs::OpenUrl(const QString& urlOrFile, std::function<void()> notOpened) {
    TDialogCall call;
    call.Kind = TDialogKind::OpenUrl;
    call.Text = urlOrFile;
    // an address the script did not expect has failed the test already: nothing more is told
    const auto expected = Take(std::move(call));
    // The callback may be empty, and calling an empty std::function throws, hence the last test.
    // It runs before OpenUrl returns.
    if (expected && !expected->Confirmed && notOpened) notOpened();
}

std::optional<QString> TScriptedDialogs::InputStringValue(const TInputStringRequest& request) {
    TDialogCall call = InputCall(TDialogKind::InputString, request);
    call.InputString = request;
    // The refusal is spelled out as a typed empty optional because Answer deduces its type from
    // both the member and this argument; a plain std::nullopt would not compile.
    return Answer(std::move(call), &TExpectation::String, std::optional<QString>());
}

std::optional<int> TScriptedDialogs::InputIntegerValue(const TInputIntegerRequest& request) {
    TDialogCall call = InputCall(TDialogKind::InputInteger, request);
    call.InputInteger = request;
    return Answer(std::move(call), &TExpectation::Integer, std::optional<int>());
}

std::optional<double> TScriptedDialogs::InputFloatValue(const TInputFloatRequest& request) {
    TDialogCall call = InputCall(TDialogKind::InputFloat, request);
    call.InputFloat = request;
    return Answer(std::move(call), &TExpectation::Float, std::optional<double>());
}

std::optional<TDateTime> TScriptedDialogs::InputDateValue(const TInputDateRequest& request) {
    TDialogCall call = InputCall(TDialogKind::InputDate, request);
    call.InputDate = request;
    return Answer(std::move(call), &TExpectation::Date, std::optional<TDateTime>());
}

int TScriptedDialogs::SelectOption(const TSelectOptionRequest& request) {
    TDialogCall call;
    call.Kind = TDialogKind::SelectOption;
    call.Text = request.Title;
    call.SelectOption = request;
    // The refusal -1 equals the index scripted for leaving with Exit, so the caller takes the same
    // path in both cases.
    return Answer(std::move(call), &TExpectation::Index, -1);
}

TScriptedDialogs* TScriptedDialogs::ProgramWide() {
    return ProgramWideInstance();
}

void TScriptedDialogs::InstallProgramWide() {
    // Makes repeated calls harmless: the first instance stays installed, and a service made
    // current since then is not displaced.
    if (ProgramWideInstance()) return;
    // Lives until the program ends; it expects nothing, so every dialog a test did not script fails it.
    static TScriptedDialogs programWide;
    ProgramWideInstance() = &programWide;
}

namespace {

// Runs as the test program's application object is made, before the first test.
void InstallScriptedDialogs() {
    TScriptedDialogs::InstallProgramWide();
}
// Registers the function during static initialisation; Qt then calls it while constructing the
// application object, so no test has to install the service itself.
Q_COREAPP_STARTUP_FUNCTION(InstallScriptedDialogs)

} // namespace
