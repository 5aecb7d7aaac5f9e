/*
 * Tests the scripted fake of the dialog service: answers queued beforehand are handed out in
 * order, and each request is logged for reading back. A TScriptedDialogs makes itself the current
 * service while it lives, so both StyledMessageDlg and direct calls on
 * TNVXDialogService::Current() reach it. One helper turns a kind word into a call and the answer
 * into text, which lets the same kinds serve the tests of a full script, an empty one and a
 * mismatched one. A failure handler collects the messages, so a test can expect a failure without
 * failing itself.
 */
#include "common/ScriptedDialogs.h"

#include "controls/base/NVXModalResult.h"
#include "controls/dialogs/StyledTaskDialog.h"

#include <QPrinter>
#include <QStringList>
#include <QTest>

namespace {

TFileDialogRequest FileRequest(const QString& title) {
    TFileDialogRequest request;
    request.Title = title;
    request.InitialDir = QStringLiteral("/games");
    request.NameFilters = {QStringLiteral("Games (*.xml)"), QStringLiteral("All files (*)")};
    request.FilterIndex = 1;
    return request;
}

// Makes one call of the given kind through the current service and answers what came back, in words.
QString CallAndDescribeAnswer(const QString& kind) {
    TNVXDialogService& service = TNVXDialogService::Current();
    // The box goes through the free function StyledMessageDlg and not the service reference, so
    // this kind also shows that the function asks the current service. The modal result is given
    // as a number: mrNo reads "7", mrCancel "2".
    if (kind == QLatin1String("message"))
        return QString::number(
            StyledMessageDlg(QStringLiteral("Delete the game?"), mtWarning, {mbYes, mbNo}, 0, mbYes));
    // Accepted prints as 1 or 0 and the files follow after a space. A refused dialog has no files,
    // so its answer is "0 " and the expected texts must keep that space.
    if (kind == QLatin1String("open")) {
        const TFileDialogResult r = service.OpenFile(FileRequest(QStringLiteral("Open game")));
        return QStringLiteral("%1 %2").arg(r.Accepted).arg(r.Files.join(u','));
    }
    if (kind == QLatin1String("save")) {
        const TFileDialogResult r = service.SaveFile(FileRequest(QStringLiteral("Save game")));
        return QStringLiteral("%1 %2").arg(r.Accepted).arg(r.Files.join(u','));
    }
    if (kind == QLatin1String("folder"))
        return service
            .SelectFolder(nullptr, QStringLiteral("Choose the backup folder"), QStringLiteral("/home"))
            .value_or(QStringLiteral("none"));
    // The colour is described even when the dialog was refused, which shows that the result then
    // carries the initial colour: "0 #ff0000" for the red given here.
    if (kind == QLatin1String("colour")) {
        TColorDialogRequest request;
        request.Initial = Qt::red;
        const TColorDialogResult r = service.SelectColor(request);
        return QStringLiteral("%1 %2").arg(r.Accepted).arg(r.Color.name());
    }
    if (kind == QLatin1String("font")) {
        const auto font = service.SelectFont(nullptr, QFont(QStringLiteral("DejaVu Sans"), 9));
        return font ? font->family() : QStringLiteral("none");
    }
    // Generic because the input calls return optionals of more than one type. The condition looks
    // at the optional and not at its content, so an entered 0 would read "0", and "none" means
    // that no value came back.
    const auto described = [](const auto& value) {
        return value ? QVariant(*value).toString() : QStringLiteral("none");
    };
    if (kind == QLatin1String("string"))
        return described(service.InputStringValue({.Caption = QStringLiteral("Input value"),
                                                   .Prompt = QStringLiteral("Reference"),
                                                   .UpperCase = true}));
    if (kind == QLatin1String("integer"))
        return described(service.InputIntegerValue({.Caption = QStringLiteral("Extra time"), .Value = 5}));
    if (kind == QLatin1String("float"))
        return described(service.InputFloatValue(
            {.Caption = QStringLiteral("Input value"), .Prompt = QStringLiteral("Amount"), .Decimals = 4}));
    if (kind == QLatin1String("date"))
        return described(service.InputDateValue({.Caption = QStringLiteral("Game day")}));
    if (kind == QLatin1String("option"))
        return QString::number(service.SelectOption({.Options = QStringLiteral("Single team\r\nDouble team"),
                                                     .Title = QStringLiteral("Choose game type"),
                                                     .HelpContext = 7}));
    QPrinter printer;
    if (kind == QLatin1String("print")) return QString::number(service.PrintSetup(nullptr, printer));
    if (kind == QLatin1String("page")) return QString::number(service.PageSetup(nullptr, printer));
    // OpenUrl's outcome is not looked at, so the answer is "opened" with or without a matching
    // expectation; the log and the failure messages tell the two apart. A kind that matches none
    // of the words above also ends here, so a misspelt one would open the address.
    service.OpenUrl(QStringLiteral("https://example.org/help"));
    return QStringLiteral("opened");
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in _data is not a
// test: it fills the rows for the slot of the same name without the ending, so the two must be
// renamed together.
class tst_ScriptedDialogs : public QObject {
    Q_OBJECT
private slots:
    void everyTestProgramStartsWithTheFakeInstalled();
    void answersTheScriptInOrderAndLogsEveryRequest();
    void aCallTheScriptDoesNotExpectFailsAndAnswersNo_data();
    void aCallTheScriptDoesNotExpectFailsAndAnswersNo();
    void aCallOfAnotherKindOrTextKeepsTheExpectation_data();
    void aCallOfAnotherKindOrTextKeepsTheExpectation();
    void anUnusedScriptFailsAndTheServiceComesBack();
};

void tst_ScriptedDialogs::everyTestProgramStartsWithTheFakeInstalled() {
    TScriptedDialogs* programWide = TScriptedDialogs::ProgramWide();
    QVERIFY(programWide);
    QCOMPARE(&TNVXDialogService::Current(), programWide);

    // A box nobody scripted is answered at once and fails the test (recorded here instead).
    QStringList failures;
    // The handler holds a reference to a local list, in an object that outlives this function. It
    // is taken off right after the call and before the checks, because a failing QCOMPARE returns
    // at once and would leave the reference behind.
    programWide->SetFailureHandler([&](const QString& message) { failures << message; });
    const int answer =
        StyledMessageDlg(QStringLiteral("Stray question"), mtConfirmation, {mbYes, mbNo}, 0, mbYes);
    programWide->SetFailureHandler({});
    // Cancel comes back although the box offered Yes and No with Yes as the default, so neither a
    // shown button nor the default is taken.
    QCOMPARE(answer, int(mrCancel));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures.first().contains(QLatin1String("\"Stray question\"")), qPrintable(failures.first()));
}

void tst_ScriptedDialogs::answersTheScriptInOrderAndLogsEveryRequest() {
    TScriptedDialogs dialogs;
    QFont chosenFont(QStringLiteral("DejaVu Serif"), 12);
    TColorDialogResult chosenColour;
    chosenColour.Accepted = true;
    chosenColour.Color = Qt::blue;
    // These expectations must stand in the order of kinds below, since each call is held against
    // the next one in the queue. A text argument is a fragment to be found in the request, as
    // "Delete" in "Delete the game?"; without one the kind alone decides. An empty
    // TFileDialogResult and std::nullopt script a refusal, which is an expected answer and no
    // failure.
    dialogs.ExpectMessage(mrNo, QStringLiteral("Delete"))
        .ExpectOpenFile(TScriptedDialogs::Chosen({QStringLiteral("/games/final.xml")}),
                        QStringLiteral("Open"))
        .ExpectSaveFile(TFileDialogResult{})
        .ExpectFolder(QStringLiteral("/backup"))
        .ExpectColor(chosenColour)
        .ExpectFont(chosenFont)
        .ExpectPrintSetup(true)
        .ExpectPageSetup(false)
        .ExpectOpenUrl(QStringLiteral("example.org"))
        .ExpectInputString(QStringLiteral("AB12"), QStringLiteral("Reference"))
        .ExpectInputInteger(std::nullopt)
        .ExpectInputFloat(2.5)
        .ExpectInputDate(DateTime::EncodeDate(2026, 12, 13), QStringLiteral("Game"))
        .ExpectSelectOption(1, QStringLiteral("game type"));

    // The positions matter twice: they follow the expectations above, and they are the indexes
    // used on the log further down, as 1 for "open" and 13 for "option".
    const QStringList kinds = {"message", "open", "save",   "folder",  "colour", "font", "print",
                               "page",    "url",  "string", "integer", "float",  "date", "option"};
    QStringList answers;
    for (const QString& kind : kinds)
        answers << CallAndDescribeAnswer(kind);
    // 7 is mrNo. 46369 is the scripted date as a day number, counted from 30 December 1899 to 13
    // December 2026. The font and colour are the chosen ones, not the initial ones of the request.
    QCOMPARE(answers, (QStringList{"7", "1 /games/final.xml", "0 ", "/backup", "1 #0000ff", "DejaVu Serif",
                                   "1", "0", "opened", "AB12", "none", "2.5", "46369", "1"}));
    QVERIFY(dialogs.VerifyDone());

    const QList<TDialogCall>& log = dialogs.Log();
    QCOMPARE(log.size(), kinds.size());
    QStringList described;
    for (const TDialogCall& call : log)
        described << call.Describe();
    // Describe gives the kind's words and, in quotes, the title or text. An input with a caption
    // and a prompt joins them as "Input value: Reference"; with a caption alone it is just "Extra
    // time". The colour, font and printer dialogs carry no text, so no quotes follow. Failure
    // messages name a call in the same words.
    QCOMPARE(described,
             (QStringList{"message box \"Delete the game?\"", "open-file dialog \"Open game\"",
                          "save-file dialog \"Save game\"", "folder dialog \"Choose the backup folder\"",
                          "colour dialog", "font dialog", "print set-up dialog", "page set-up dialog",
                          "opening of an address \"https://example.org/help\"",
                          "text input \"Input value: Reference\"", "whole number input \"Extra time\"",
                          "number input \"Input value: Amount\"", "date input \"Game day\"",
                          "option selection \"Choose game type\""}));

    // What a test reads back of the requests: the box's terms, the file dialog's filters, the initial values.
    const QList<TMessageRequest> messages = dialogs.Messages();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().DlgType, mtWarning);
    QCOMPARE(messages.first().Buttons, (TMsgDlgButtons{mbYes, mbNo}));
    QCOMPARE(messages.first().DefaultButton, mbYes);
    QCOMPARE(log.at(1).File.NameFilters, (QStringList{"Games (*.xml)", "All files (*)"}));
    QCOMPARE(log.at(1).File.FilterIndex, 1);
    // The folder dialog's starting folder is read from the File part of the entry, as a file
    // dialog's would be.
    QCOMPARE(log.at(3).File.InitialDir, QStringLiteral("/home"));
    QCOMPARE(log.at(4).Color.Initial, QColor(Qt::red));
    // The log keeps the font the dialog was opened with, while the answer above was DejaVu Serif.
    // QFont::family gives the requested name, so the check does not depend on the installed fonts.
    QCOMPARE(log.at(5).Font.family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(log.at(9).InputString.UpperCase);
    QCOMPARE(log.at(10).InputInteger.Value, 5);
    QCOMPARE(log.at(11).InputFloat.Decimals, 4);
    QCOMPARE(log.at(13).SelectOption.Options, QStringLiteral("Single team\r\nDouble team"));
    QCOMPARE(log.at(13).SelectOption.HelpContext, 7);
}

void tst_ScriptedDialogs::aCallTheScriptDoesNotExpectFailsAndAnswersNo_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("named");
    QTest::newRow("message: Cancel") << "message"
                                     << "2"
                                     << "message box \"Delete the game?\"";
    QTest::newRow("open: not accepted") << "open"
                                        << "0 "
                                        << "open-file dialog \"Open game\"";
    QTest::newRow("save: not accepted") << "save"
                                        << "0 "
                                        << "save-file dialog \"Save game\"";
    QTest::newRow("folder: none") << "folder"
                                  << "none"
                                  << "folder dialog \"Choose the backup folder\"";
    QTest::newRow("colour: the initial one") << "colour"
                                             << "0 #ff0000"
                                             << "colour dialog";
    QTest::newRow("font: none") << "font"
                                << "none"
                                << "font dialog";
    QTest::newRow("print: refused") << "print"
                                    << "0"
                                    << "print set-up dialog";
    QTest::newRow("page: refused") << "page"
                                   << "0"
                                   << "page set-up dialog";
    QTest::newRow("address") << "url"
                             << "opened"
                             << "opening of an address \"https://example.org/help\"";
    QTest::newRow("text: none") << "string"
                                << "none"
                                << "text input \"Input value: Reference\"";
    QTest::newRow("whole number: none") << "integer"
                                        << "none"
                                        << "whole number input \"Extra time\"";
    QTest::newRow("number: none") << "float"
                                  << "none"
                                  << "number input \"Input value: Amount\"";
    QTest::newRow("date: none") << "date"
                                << "none"
                                << "date input \"Game day\"";
    QTest::newRow("option: -1") << "option"
                                << "-1"
                                << "option selection \"Choose game type\"";
}

void tst_ScriptedDialogs::aCallTheScriptDoesNotExpectFailsAndAnswersNo() {
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(QString, named);
    TScriptedDialogs dialogs;
    QStringList failures;
    dialogs.SetFailureHandler([&](const QString& message) { failures << message; });

    QCOMPARE(CallAndDescribeAnswer(kind), answer);
    QCOMPARE(failures,
             QStringList{QStringLiteral("Unexpected %1; the dialog script expects nothing more").arg(named)});
    QCOMPARE(dialogs.Log().size(), 1);
}

void tst_ScriptedDialogs::aCallOfAnotherKindOrTextKeepsTheExpectation_data() {
    // expectFile picks what is queued: a file dialog, or a message box with the given fragment.
    // The same message box is then called in both rows, so it mismatches once by kind and once by
    // text.
    QTest::addColumn<bool>("expectFile");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("failure");
    QTest::newRow("another kind")
        << true << QString()
        << "Unexpected message box \"Delete the game?\"; the dialog script expects next: "
           "open-file dialog";
    QTest::newRow("another text")
        << false << "Overwrite"
        << "Unexpected message box \"Delete the game?\"; the dialog script expects next: "
           "message box with \"Overwrite\"";
}

void tst_ScriptedDialogs::aCallOfAnotherKindOrTextKeepsTheExpectation() {
    QFETCH(bool, expectFile);
    QFETCH(QString, fragment);
    QFETCH(QString, failure);
    TScriptedDialogs dialogs;
    QStringList failures;
    dialogs.SetFailureHandler([&](const QString& message) { failures << message; });
    if (expectFile)
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({QStringLiteral("/games/a.xml")}));
    else
        dialogs.ExpectMessage(mrYes, fragment);

    // The Yes the script holds is not given to the wrong box: it answers Cancel.
    QCOMPARE(CallAndDescribeAnswer(QStringLiteral("message")), QStringLiteral("2"));
    QCOMPARE(failures, QStringList{failure});

    // The expectation is still the next one: the right call takes it.
    failures.clear();
    if (expectFile)
        QCOMPARE(CallAndDescribeAnswer(QStringLiteral("open")), QStringLiteral("1 /games/a.xml"));
    else
        QCOMPARE(StyledMessageDlg(QStringLiteral("Overwrite the file?"), mtWarning, {mbYes, mbNo}, 0, mbYes),
                 int(mrYes));
    QVERIFY(dialogs.VerifyDone());
    QCOMPARE(failures, QStringList{});
}

void tst_ScriptedDialogs::anUnusedScriptFailsAndTheServiceComesBack() {
    TNVXDialogService* before = &TNVXDialogService::Current();
    // Declared outside the inner scope because the destructor of dialogs still reports through the
    // handler after the last statement of that scope.
    QStringList failures;
    {
        TScriptedDialogs dialogs;
        QCOMPARE(&TNVXDialogService::Current(), &dialogs);
        dialogs.SetFailureHandler([&](const QString& message) { failures << message; });
        dialogs.ExpectMessage(mrYes, QStringLiteral("Save")).ExpectPrintSetup(true);
        QCOMPARE(StyledMessageDlg(QStringLiteral("Save the game?"), mtWarning, {mbYes, mbNo}, 0, mbYes),
                 int(mrYes));
        // VerifyDone reports what is left over through the handler and answers false, but it does
        // not empty the queue: the destructor finds the same expectation again.
        QVERIFY(!dialogs.VerifyDone());
        QCOMPARE(failures, QStringList{"The dialog script still expects: print set-up dialog"});
        // Without this the list would hold two messages after the scope, and the destructor's own
        // could not be checked alone.
        failures.clear();
    }
    // Leaving the scope checks once more, then puts the previous service back.
    QCOMPARE(failures, QStringList{"The dialog script still expects: print set-up dialog"});
    QCOMPARE(&TNVXDialogService::Current(), before);
}

// Builds the application object that fonts and printers need and runs the slots. The .moc file is
// included because a class with Q_OBJECT is declared in this source and not in a header.
QTEST_MAIN(tst_ScriptedDialogs)
#include "tst_ScriptedDialogs.moc"
