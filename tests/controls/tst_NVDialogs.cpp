/*
 * Tests the message box and error helpers of NVDialogs against scripted answers. A test first
 * queues its answers on TScriptedDialogs with ExpectMessage, then calls the helpers, and finally
 * compares their results and the TMessageRequest recorded for each box. That shows which type,
 * buttons, default, position and help context reach the box. The helpers that raise are called
 * through FailureOf, which gives the class and message of the exception.
 */
#include "controls/dialogs/NVDialogs.h"

#include "common/Failure.h"
#include "common/ScriptedDialogs.h"
#include "controls/base/NVXModalResult.h"

#include <QTest>

// Lets QTest::addColumn and QFETCH carry button sets, since Qt Test keeps its columns as meta
// types.
Q_DECLARE_METATYPE(TMsgDlgButtons)

class tst_NVDialogs : public QObject {
    Q_OBJECT
private slots:
    // Qt Test finds the rows of a test by its name plus _data, so the two slots of a pair have to
    // be renamed together.
    void theFirstButtonOfThePriorityListIsTheDefault_data();
    void theFirstButtonOfThePriorityListIsTheDefault();
    void aConfirmationLooksLikeAWarningUnlessTheDefaultIsGiven_data();
    void aConfirmationLooksLikeAWarningUnlessTheDefaultIsGiven();
    void theCallersDefaultIsKeptWhenTheBoxShowsIt_data();
    void theCallersDefaultIsKeptWhenTheBoxShowsIt();
    void theCallersDefaultPositionAndHelpReachTheBox();
    void theFormattedMessageIsShown();
    void onlyYesConfirms_data();
    void onlyYesConfirms();
    void raisedErrorsCarryTheirHelpContext_data();
    void raisedErrorsCarryTheirHelpContext();
};

void tst_NVDialogs::theFirstButtonOfThePriorityListIsTheDefault_data() {
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<TMsgDlgButtons>("shown");
    // The button is kept as an int, so TMsgDlgBtn needs no meta type declaration of its own.
    QTest::addColumn<int>("defaultButton");
    QTest::newRow("Yes, No: Yes") << TMsgDlgButtons{mbYes, mbNo} << TMsgDlgButtons{mbYes, mbNo} << int(mbYes);
    QTest::newRow("OK, Cancel: OK") << TMsgDlgButtons{mbOK, mbCancel} << TMsgDlgButtons{mbOK, mbCancel}
                                    << int(mbOK);
    QTest::newRow("No, Cancel: No") << TMsgDlgButtons{mbNo, mbCancel} << TMsgDlgButtons{mbNo, mbCancel}
                                    << int(mbNo);
    // The order in the braces does not decide: OK is written first here, yet Yes becomes the
    // default.
    QTest::newRow("Yes before OK") << TMsgDlgButtons{mbOK, mbYes} << TMsgDlgButtons{mbOK, mbYes}
                                   << int(mbYes);
    QTest::newRow("OK before No") << TMsgDlgButtons{mbNo, mbOK} << TMsgDlgButtons{mbNo, mbOK} << int(mbOK);
    QTest::newRow("Abort, Retry, Ignore: Abort")
        << TMsgDlgButtons{mbIgnore, mbRetry, mbAbort} << TMsgDlgButtons{mbIgnore, mbRetry, mbAbort}
        << int(mbAbort);
    // The priority of this pair is the reverse of the plain one: No to all wins over Yes to all,
    // while Yes wins over No.
    QTest::newRow("No to all before Yes to all")
        << TMsgDlgButtons{mbYesToAll, mbNoToAll} << TMsgDlgButtons{mbYesToAll, mbNoToAll} << int(mbNoToAll);
    QTest::newRow("Help, Close: Help")
        << TMsgDlgButtons{mbClose, mbHelp} << TMsgDlgButtons{mbClose, mbHelp} << int(mbHelp);
    QTest::newRow("Close alone") << TMsgDlgButtons{mbClose} << TMsgDlgButtons{mbClose} << int(mbClose);
    // A box without buttons could not be answered, so an empty set is shown with OK, which is then
    // the default as well.
    QTest::newRow("none: one OK button") << TMsgDlgButtons{} << TMsgDlgButtons{mbOK} << int(mbOK);
}

void tst_NVDialogs::theFirstButtonOfThePriorityListIsTheDefault() {
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(TMsgDlgButtons, shown);
    QFETCH(int, defaultButton);
    TScriptedDialogs dialogs;
    // One answer for each of the two calls below. Neither call names a default, so both have to
    // find it from the priority list.
    dialogs.ExpectMessage(mrOk).ExpectMessage(mrOk);

    NVDialogs::MessageDlg(QStringLiteral("Proceed?"), mtInformation, buttons, 0);
    NVDialogs::MessageDlgPos(QStringLiteral("Proceed?"), mtInformation, buttons, 0, 10, 20, QString());

    QCOMPARE(dialogs.Messages().size(), 2);
    for (const TMessageRequest& request : dialogs.Messages()) {
        QCOMPARE(request.Buttons, shown);
        QCOMPARE(int(request.DefaultButton), defaultButton);
    }
}

void tst_NVDialogs::aConfirmationLooksLikeAWarningUnlessTheDefaultIsGiven_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("shownByMessageDlg");
    // The one type that MessageDlg changes; the other rows make sure the remaining types pass
    // through as they are.
    QTest::newRow("confirmation") << int(mtConfirmation) << int(mtWarning);
    QTest::newRow("warning") << int(mtWarning) << int(mtWarning);
    QTest::newRow("error") << int(mtError) << int(mtError);
    QTest::newRow("information") << int(mtInformation) << int(mtInformation);
    QTest::newRow("custom") << int(mtCustom) << int(mtCustom);
}

void tst_NVDialogs::aConfirmationLooksLikeAWarningUnlessTheDefaultIsGiven() {
    QFETCH(int, type);
    QFETCH(int, shownByMessageDlg);
    TScriptedDialogs dialogs;
    dialogs.ExpectMessage(mrYes).ExpectMessage(mrYes).ExpectMessage(mrYes);
    const auto dlgType = TMsgDlgType(type);

    NVDialogs::MessageDlg(QStringLiteral("Go on?"), dlgType, {mbYes, mbNo}, 0);
    NVDialogs::MessageDlgDefault(QStringLiteral("Go on?"), dlgType, {mbYes, mbNo}, mbNo, 0);
    NVDialogs::MessageDlgPos(QStringLiteral("Go on?"), dlgType, {mbYes, mbNo}, 0, -1, -1, QString());

    const QList<TMessageRequest> shown = dialogs.Messages();
    // The requests are in the order of the calls: MessageDlg, MessageDlgDefault, MessageDlgPos.
    QCOMPARE(int(shown.at(0).DlgType), shownByMessageDlg);
    QCOMPARE(int(shown.at(1).DlgType), type);
    // MessageDlgPos names no default either, yet it keeps the confirmation type.
    QCOMPARE(int(shown.at(2).DlgType), type);
}

void tst_NVDialogs::theCallersDefaultIsKeptWhenTheBoxShowsIt_data() {
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<int>("named");
    QTest::addColumn<int>("defaultButton");
    QTest::newRow("No of Yes, No, Cancel") << TMsgDlgButtons{mbYes, mbNo, mbCancel} << int(mbNo) << int(mbNo);
    QTest::newRow("Close of OK, Close") << TMsgDlgButtons{mbOK, mbClose} << int(mbClose) << int(mbClose);
    // A default the box does not show would leave Enter with nothing to press.
    QTest::newRow("Cancel of Yes, No: Yes") << TMsgDlgButtons{mbYes, mbNo} << int(mbCancel) << int(mbYes);
    // The empty set becomes OK before the default is settled. Cancel is not shown in that box, so
    // the default falls back to OK.
    QTest::newRow("Cancel of none: the one OK") << TMsgDlgButtons{} << int(mbCancel) << int(mbOK);
}

void tst_NVDialogs::theCallersDefaultIsKeptWhenTheBoxShowsIt() {
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(int, named);
    QFETCH(int, defaultButton);
    TScriptedDialogs dialogs;
    dialogs.ExpectMessage(mrOk).ExpectMessage(mrOk);

    // Both variants that take a default have to apply the same rule, with or without a position.
    NVDialogs::MessageDlgDefault(QStringLiteral("Proceed?"), mtWarning, buttons, TMsgDlgBtn(named), 0);
    NVDialogs::MessageDlgPosDefault(QStringLiteral("Proceed?"), mtWarning, buttons, TMsgDlgBtn(named), 0, 5,
                                    5, QString());

    QCOMPARE(dialogs.Messages().size(), 2);
    for (const TMessageRequest& request : dialogs.Messages())
        QCOMPARE(int(request.DefaultButton), defaultButton);
}

void tst_NVDialogs::theCallersDefaultPositionAndHelpReachTheBox() {
    TScriptedDialogs dialogs;
    // The answers are handed out in call order, so the four calls below return No, OK, Retry and
    // Cancel. Moving a call means moving its answer and the index of its request further down.
    dialogs.ExpectMessage(mrNo).ExpectMessage(mrOk).ExpectMessage(mrRetry).ExpectMessage(mrCancel);

    QCOMPARE(NVDialogs::MessageDlgDefault(QStringLiteral("Keep the old roster?"), mtConfirmation,
                                          {mbYes, mbNo, mbCancel}, mbNo, 1210),
             int(mrNo));
    QCOMPARE(NVDialogs::MessageDlgPosDefault(QStringLiteral("Saved."), mtInformation, {}, mbCancel, 0, 300,
                                             200, QStringLiteral("other.chm")),
             int(mrOk));
    QCOMPARE(NVDialogs::MessageDlgPos(QStringLiteral("Retry the copy?"), mtError, {mbRetry, mbCancel}, 7, 40,
                                      50, QString()),
             int(mrRetry));
    QCOMPARE(NVDialogs::MessageDlg(QStringLiteral("Stop the clock?"), mtWarning, {mbOK, mbCancel}, 33),
             int(mrCancel));

    const QList<TMessageRequest> shown = dialogs.Messages();
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(0).Msg, QStringLiteral("Keep the old roster?"));
    QCOMPARE(shown.at(0).DefaultButton, mbNo);
    QCOMPARE(shown.at(0).HelpCtx, 1210);
    // A helper that takes no position passes -1, -1 on to the box.
    QCOMPARE(QPoint(shown.at(0).X, shown.at(0).Y), QPoint(-1, -1));
    // The call gave an empty set and named Cancel, but the box shows a single OK.
    QCOMPARE(shown.at(1).Buttons, TMsgDlgButtons{mbOK});
    QCOMPARE(QPoint(shown.at(1).X, shown.at(1).Y), QPoint(300, 200));
    // Cancel comes before Retry in the priority list.
    QCOMPARE(shown.at(2).DefaultButton, mbCancel);
    QCOMPARE(shown.at(2).HelpCtx, 7);
    QCOMPARE(QPoint(shown.at(2).X, shown.at(2).Y), QPoint(40, 50));
    QCOMPARE(shown.at(3).HelpCtx, 33);
    QCOMPARE(QPoint(shown.at(3).X, shown.at(3).Y), QPoint(-1, -1));
}

void tst_NVDialogs::theFormattedMessageIsShown() {
    TScriptedDialogs dialogs;
    dialogs.ExpectMessage(mrYes, QStringLiteral("\"final.xml\""));

    // The arguments fill the placeholders in order: the file name goes to %s and 12 to %d.
    QCOMPARE(NVDialogs::MessageDlgFmt(QStringLiteral("Overwrite \"%s\" (%d players)?"),
                                      {QStringLiteral("final.xml"), 12}, mtConfirmation, {mbYes, mbNo}, 5),
             int(mrYes));

    // value(0) gives an empty request when no box was shown, so the comparisons fail with a
    // message where at(0) would stop the program.
    const TMessageRequest shown = dialogs.Messages().value(0);
    QCOMPARE(shown.Msg, QStringLiteral("Overwrite \"final.xml\" (12 players)?"));
    // As with MessageDlg, a confirmation without a named default is shown as a warning, with Yes
    // as the default.
    QCOMPARE(shown.DlgType, mtWarning);
    QCOMPARE(shown.DefaultButton, mbYes);
    QCOMPARE(shown.HelpCtx, 5);
}

void tst_NVDialogs::onlyYesConfirms_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Yes") << int(mrYes) << true;
    QTest::newRow("No") << int(mrNo) << false;
    QTest::newRow("Cancel, Esc or the close box") << int(mrCancel) << false;
    // A box closed without a result counts as a refusal, so nothing but mrYes lets the caller go
    // on.
    QTest::newRow("nothing pressed") << int(mrNone) << false;
}

void tst_NVDialogs::onlyYesConfirms() {
    QFETCH(int, answer);
    QFETCH(bool, confirmed);
    TScriptedDialogs dialogs;
    dialogs.ExpectMessage(answer);

    QCOMPARE(NVDialogs::MessageConfirm(QStringLiteral("Delete the game?"), 1210), confirmed);

    const TMessageRequest shown = dialogs.Messages().value(0);
    QCOMPARE(shown.Msg, QStringLiteral("Delete the game?"));
    QCOMPARE(shown.DlgType, mtWarning);
    // Three buttons are shown but the result is a bool, so a caller cannot tell No from Cancel.
    QCOMPARE(shown.Buttons, (TMsgDlgButtons{mbYes, mbNo, mbCancel}));
    QCOMPARE(shown.DefaultButton, mbYes);
    QCOMPARE(shown.HelpCtx, 1210);
}

void tst_NVDialogs::raisedErrorsCarryTheirHelpContext_data() {
    QTest::addColumn<QString>("helper");
    QTest::addColumn<int>("helpCtx");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("message");
    QTest::newRow("error, no context") << "error" << 0 << "Exception"
                                       << "No game is open";
    QTest::newRow("error, context 1210") << "error" << 1210 << "Exception"
                                         << "No game is open";
    QTest::newRow("database, no context") << "database" << 0 << "EDatabaseError"
                                          << "No game is open";
    QTest::newRow("database, context 1210") << "database" << 1210 << "EDatabaseError"
                                            << "No game is open";
    QTest::newRow("formatted, context 1210") << "format" << 1210 << "Exception"
                                             << "Game 7 of 12 is not open";
}

void tst_NVDialogs::raisedErrorsCarryTheirHelpContext() {
    QFETCH(QString, helper);
    QFETCH(int, helpCtx);
    QFETCH(QString, className);
    QFETCH(QString, message);
    // Each helper throws, so a branch that is taken does not reach the lines after it. The last
    // call has no condition and serves the "format" rows.
    const auto raise = [&] {
        if (helper == QLatin1String("error"))
            NVDialogs::RaiseError(QStringLiteral("No game is open"), helpCtx);
        if (helper == QLatin1String("database"))
            NVDialogs::RaiseDatabaseError(QStringLiteral("No game is open"), helpCtx);
        NVDialogs::RaiseErrorFmt(QStringLiteral("Game %d of %d is not open"), {7, 12}, helpCtx);
    };

    // For the formatted row, 7 and 12 fill the two %d and give "Game 7 of 12 is not open".
    QCOMPARE(FailureOf(raise), qMakePair(className, message));
    // FailureOf gives no help context, so the error is raised a second time and caught here to
    // read it.
    try {
        raise();
    } catch (const Exception& e) {
        QCOMPARE(e.HelpContext(), helpCtx);
    }
}

QTEST_MAIN(tst_NVDialogs)
#include "tst_NVDialogs.moc"
