// The set-up dialog's team and rules documents: saved and opened only in the game's folder, the refusal
// naming the file and the folder, a team document replacing its side, documents holding what no game
// counts refused naming the file, rules documents keeping their file name, and team mode saving the
// team back into its document.
#include "InputFixture.h"

#include "app/main/CourtlogStartup.h"
#include "common/OffscreenScreen.h"
#include "common/ShippedUnits.h"
#include "common/TestFiles.h"
#include "core/NVMultiLanguage.h"
#include "model/QXConsts.h"
#include "model/QXFakeConnector.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

using namespace InputFixture;
using namespace ModelFixture;

// Each test drives the real dialog through its actions: a scripted file dialog supplies the chosen
// path, a TErrorRecorder collects what the scout would be told, and the outcome is then read from
// the model, the dialog's data sets and the files on disk. Refusals are checked as strictly as
// successes, by comparing state before and after.
class TestFInputDocuments : public InputFixture::InputTest {
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around every data row, so files written by one row cannot be
    // found by the next.
    void init() { makeFolder(); }
    // Closing belongs here rather than at the end of the tests, because a failed QVERIFY or
    // QCOMPARE returns from the test function at once and cleanup still runs.
    void cleanup() { closeDialog(); }

    // A team document saved from a team page holds the roster without this game's figures, and only
    // in the game's folder when the game has one. The folder is compared as the file system resolves
    // it, exactly: another case is another folder.
    void teamDocumentsStayInTheGamesFolder_data() {
        // An empty gameFolder stands for a game that has no folder yet. Both paths are relative to
        // the temporary root, and saved tells whether the target must exist afterwards.
        QTest::addColumn<QString>("gameFolder");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("saved");
        QTest::newRow("same folder") << "Games"
                                     << "Games/Lions.qxteam" << true;
        QTest::newRow("other folder") << "Games"
                                      << "Other/Lions.qxteam" << false;
        // This row needs a file system that tells Games from games; the test makes both folders,
        // so the refusal cannot come from a missing one.
        QTest::newRow("other case") << "Games"
                                    << "games/Lions.qxteam" << false;
        // The path differs from the game's folder as text but resolves to it, so a plain
        // comparison of strings would wrongly refuse it.
        QTest::newRow("through a link") << "Games"
                                        << "Link/Lions.qxteam" << true;
        // The reverse trap of a comparison by prefix: the path begins in Other, yet after
        // resolving the dots it lies in Games.
        QTest::newRow("dotted path") << "Games"
                                     << "Other/../Games/Lions.qxteam" << true;
        QTest::newRow("game never saved") << ""
                                          << "Other/Lions.qxteam" << true;
    }
    // One body serves both outcomes: the checks on the file dialog's request hold for every row,
    // then a refused row ends at its message and an accepted one goes on to read the saved
    // document back.
    void teamDocumentsStayInTheGamesFolder() {
        QFETCH(QString, gameFolder);
        QFETCH(QString, target);
        QFETCH(bool, saved);
        QDir root(m_dir->path());
        for (const char* name : {"Games", "games", "Other"})
            QVERIFY(root.mkpath(QString::fromLatin1(name)));
        // QFile::link takes the existing target first and the name of the new link second.
        QVERIFY(QFile::link(root.filePath("Games"), root.filePath("Link")));
        game = completeGame();
        // One recorded OK_AST makes the two copies tell apart: the game must still count 1 at the
        // end, while the saved document must read 0.
        EngineFixture::Record(game->Team()->Players(0), QStringLiteral("OK_AST"));
        open(game, kAllPages, gameFolder.isEmpty() ? QString() : root.filePath(gameFolder));
        QVERIFY(dialog->SelectContext(cxOwnPlayers));
        const QString fileName = root.filePath(target);
        TScriptedDialogs dialogs;
        // The answer is queued before the action is triggered, because the whole save, file dialog
        // included, runs inside trigger(). VerifyDone then shows that the question was really
        // asked.
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({fileName}));
        TErrorRecorder errors;
        dialog->acSave->trigger();
        QVERIFY(dialogs.VerifyDone());
        const TFileDialogRequest& asked = dialogs.Log().first().File;
        QCOMPARE(asked.FileName, QStringLiteral("Lions"));
        QCOMPARE(asked.DefaultExt, QStringLiteral("qxteam"));
        QCOMPARE(asked.NameFilters.size(), 1);
        QVERIFY(asked.NameFilters.first().startsWith(QStringLiteral("Courtlog Teams (*.qxteam)")));
        // The file dialog starts in the game's folder, written with a closing slash; without a
        // game folder it gets no starting place at all.
        QCOMPARE(asked.InitialDir, gameFolder.isEmpty() ? QString() : root.filePath(gameFolder) + u'/');
        // Checked ahead of the branch so that it covers both outcomes: a refusal must not leave
        // even an empty file behind.
        QCOMPARE(QFile::exists(fileName), saved);
        if (!saved) {
            // The message quotes the path as it was chosen, not as resolved. Passing both values
            // to one arg call fills the markers in a single pass, so a percent sign in a path is
            // not taken for a marker.
            QCOMPARE(errors.Messages(),
                     QStringList{QStringLiteral("The file \"%1\" cannot be saved: the documents of this game "
                                                "must lie in its folder \"%2\".")
                                     .arg(fileName, root.filePath(gameFolder))});
            return;
        }
        QVERIFY(errors.Messages().isEmpty());
        // Reading into a fresh team proves that the values come from the file and not from the
        // game still in memory.
        const TVaultPtr<TQXTeam> team = Make<TQXTeam>();
        team->LoadFromDocumentFile(fileName);
        QCOMPARE(team->Description(), QStringLiteral("Lions"));
        QCOMPARE(team->PlayersCount(), 5);
        QCOMPARE(team->Players(0)->Counter(QStringLiteral("OK_AST")), 0);
        // the game's own figures are untouched
        QCOMPARE(game->Team()->Players(0)->Counter(QStringLiteral("OK_AST")), 1);
    }

    // A document outside the game's folder is refused in the scout's language, naming the file and the
    // folder it must lie in, and saying whether it was to be opened or saved; nothing is read or written.
    void aDocumentOutsideTheGamesFolderIsRefusedNamingFileAndFolder_data() {
        // The told column keeps its %1 and %2 markers, since the temporary folder's path is known
        // only when the row runs.
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<QString>("told");
        const struct {
            const char* code;
            const char* open;
            const char* save;
        } languages[] = {
            {"ENG",
             "The file \"%1\" cannot be opened: the documents of this game must lie in its folder \"%2\".",
             "The file \"%1\" cannot be saved: the documents of this game must lie in its folder \"%2\"."},
            {"ITA",
             "Impossibile aprire il file \"%1\": i documenti di questa partita devono stare nella sua "
             "cartella "
             "\"%2\".",
             "Impossibile salvare il file \"%1\": i documenti di questa partita devono stare nella sua "
             "cartella "
             "\"%2\"."},
            {"DEU",
             "Die Datei \"%1\" kann nicht geöffnet werden: Die Dokumente dieses Spiels müssen in seinem "
             "Ordner "
             "\"%2\" liegen.",
             "Die Datei \"%1\" kann nicht gespeichert werden: Die Dokumente dieses Spiels müssen in seinem "
             "Ordner \"%2\" liegen."},
            {"ESP",
             "No se puede abrir el archivo \"%1\": los documentos de este partido deben estar en su carpeta "
             "\"%2\".",
             "No se puede guardar el archivo \"%1\": los documentos de este partido deben estar en su "
             "carpeta "
             "\"%2\"."},
            {"FRA",
             "Impossible d'ouvrir le fichier \"%1\" : les documents de ce match doivent se trouver dans son "
             "dossier \"%2\".",
             "Impossible d'enregistrer le fichier \"%1\" : les documents de ce match doivent se trouver dans "
             "son dossier \"%2\"."},
            {"PTG",
             "Não é possível abrir o ficheiro \"%1\": os documentos deste jogo têm de estar na sua pasta "
             "\"%2\".",
             "Não é possível guardar o ficheiro \"%1\": os documentos deste jogo têm de estar na sua pasta "
             "\"%2\"."},
        };
        // Six languages with two actions each give twelve rows. The messages go through fromUtf8
        // because they hold accented letters, which fromLatin1 would garble.
        for (const auto& language : languages) {
            QTest::addRow("%s open", language.code)
                << QString::fromLatin1(language.code) << true << QString::fromUtf8(language.open);
            QTest::addRow("%s save", language.code)
                << QString::fromLatin1(language.code) << false << QString::fromUtf8(language.save);
        }
    }
    void aDocumentOutsideTheGamesFolderIsRefusedNamingFileAndFolder() {
        QFETCH(QString, code);
        QFETCH(bool, opening);
        QFETCH(QString, told);
        QDir root(m_dir->path());
        for (const char* name : {"Games", "Other"})
            QVERIFY(root.mkpath(QString::fromLatin1(name)));
        const QString elsewhere = root.filePath(QStringLiteral("Other/Sharks.qxteam"));
        game = completeGame();
        // Only the opening rows need a document on disk. For the saving rows its absence is what
        // the last check relies on.
        if (opening) {
            const TVaultPtr<TQXTeam> document(
                static_cast<TQXTeam*>(game->Opponents()->Clone(QXFakeConnector::FakeConnector())));
            // The new name goes to the clone, so the game's opponents stay Tigers; had the
            // document been opened after all, the description would read Sharks.
            document->SetDescription(QStringLiteral("Sharks"));
            document->SaveToFile(elsewhere);
        }
        // The language is set for the whole program, and before the dialog is built, so that the
        // dialog and its messages use it.
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        // Puts English back however the function is left, a failed check included; the other tests
        // compare English texts and would otherwise fail after this one.
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        open(game, kAllPages, root.filePath(QStringLiteral("Games")));
        QVERIFY(dialog->SelectContext(cxOpponent));
        TScriptedDialogs dialogs;
        if (opening)
            dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({elsewhere}));
        else
            dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({elsewhere}));
        TErrorRecorder errors;
        (opening ? dialog->acLoad : dialog->acSave)->trigger();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(errors.Messages(), QStringList{told.arg(elsewhere, root.filePath(QStringLiteral("Games")))});
        QCOMPARE(game->Opponents()->Description(), QStringLiteral("Tigers"));
        // One comparison, two meanings: when opening, the refused document is still there; when
        // saving, nothing was created.
        QCOMPARE(QFile::exists(elsewhere), opening);
    }

    // A team document opened on a team or players page replaces that side, and only that side; one
    // that cannot be read leaves the side as it was and reports its own error.
    void openingATeamDocumentReplacesTheSide() {
        game = completeGame();
        // The documents below are made in the same folder, so the rule on the game's folder lets
        // them through and any failure comes from their content.
        open(game, kAllPages, folder());
        QVERIFY(dialog->SelectContext(cxOpponent));
        const QString fileName = m_dir->filePath("Tigers.qxteam");
        saveDocumentAs(fileName);
        const QString damaged = m_dir->filePath("Damaged.qxteam");
        QByteArray bytes = ReadFile(fileName);
        // XML knows no entity named bogus, so the text stops being well formed inside the roster,
        // when part of the document has already been read. A side filled in while reading would be
        // left half changed.
        bytes.insert(bytes.indexOf("<Players>"), "<Players>&bogus;");
        WriteFile(damaged, bytes);

        // The side now differs from the document in name and size, Changed with 4 players against
        // Tigers with 5, so being left alone and being replaced give different results.
        game->Opponents()->SetDescription(QStringLiteral("Changed"));
        game->Opponents()->RemovePlayer(game->Opponents()->Players(4));
        QVERIFY(dialog->SelectContext(cxOppPlayers));
        const QStringList failure = openDocument(damaged);
        QCOMPARE(failure.size(), 1);
        // A position in the text marks the reader's own error, as opposed to a refusal because of
        // the folder.
        QVERIFY2(failure.first().contains(QStringLiteral("(line ")), qPrintable(failure.first()));
        QCOMPARE(game->Opponents()->Description(), QStringLiteral("Changed"));
        QCOMPARE(game->Opponents()->PlayersCount(), 4);
        QCOMPARE(data().exPlayers->RecordCount(), 4);

        QVERIFY(openDocument(fileName).isEmpty());
        QCOMPARE(game->Opponents()->Description(), QStringLiteral("Tigers"));
        QCOMPARE(game->Opponents()->PlayersCount(), 5);
        // The page's data set must follow the model: the count goes from 4 back to 5 without the
        // page being selected again.
        QCOMPARE(data().exPlayers->RecordCount(), 5);
        QCOMPARE(data().exOpponents->FieldByName(QStringLiteral("Description"))->AsString(),
                 QStringLiteral("Tigers"));
        QCOMPARE(game->Team()->Description(), QStringLiteral("Lions"));
        QCOMPARE(game->Team()->PlayersCount(), 5);
    }

    // A team document holding a counter no game can is refused, naming the file and the field, and the
    // side stays as it was.
    void aTeamDocumentHoldingWhatNoGameCountsIsRefusedNamingTheFile() {
        game = completeGame();
        open(game, kAllPages, folder());
        QVERIFY(dialog->SelectContext(cxOppPlayers));
        const QString beyond = m_dir->filePath("Beyond.qxteam");
        {
            const TVaultPtr<TQXTeam> document(
                static_cast<TQXTeam*>(game->Opponents()->Clone(QXFakeConnector::FakeConnector())));
            // 1 << 30 is 1073741824, which still fits an int, so the value is stored and written
            // intact and it is the range check on opening that must catch it.
            document->Players(2)->AttributeByName(QStringLiteral("KO_PF"))->SetAsInteger(1 << 30);
            document->SetDescription(QStringLiteral("Beyond"));
            document->SaveToFile(beyond);
        }
        const QStringList failure = openDocument(beyond);
        // The expected text is nested: the inner message gives the field, the player, the value
        // and the range from 0 to MaxCount, and the outer one puts the file's name before it.
        // Players counts from 0, so index 2 is Opp Player 3.
        const QString field = Format(QXConsts::MsgValoreFuoriLimiti(),
                                     {"KO_PF", "Opp Player 3", 1 << 30, 0, MScoring::MaxCount});
        QCOMPARE(failure, QStringList{Format(QXConsts::MsgDocumentoNonValido(), {beyond, field})});
        QCOMPARE(game->Opponents()->Description(), QStringLiteral("Tigers"));
        QCOMPARE(game->Opponents()->Players(2)->Counter(QStringLiteral("KO_PF")), 0);
        QCOMPARE(data().exPlayers->RecordCount(), 5);
    }

    // The rules are saved under the name chosen, which they keep as their file name; opened again they
    // come back, and a damaged rules document changes nothing.
    void rulesDocumentsKeepTheirFileName() {
        game = completeGame();
        open(game, kAllPages, folder());
        QVERIFY(dialog->SelectContext(cxScoring));
        TQXScoring* rules = game->Scoring_Rules();
        rules->SetWeight(QStringLiteral("OK_T2"), 7);
        const QString fileName = m_dir->filePath("Mine.qxscore");
        saveDocumentAs(fileName);
        // Only the bare file name is kept, without its folder.
        QCOMPARE(rules->NomeFile(), QStringLiteral("Mine.qxscore"));
        QCOMPARE(data().exScoring->FieldByName(QStringLiteral("NomeFile"))->AsString(),
                 QStringLiteral("Mine.qxscore"));

        const QString damaged = m_dir->filePath("Damaged.qxscore");
        // Turning every closing tag into an opening one leaves the elements unclosed, so the
        // document cannot be read to its end.
        WriteFile(damaged, ReadFile(fileName).replace("</", "<"));
        // Memory now holds weight 1 and no file name, the document weight 7 and Mine.qxscore.
        // Whichever pair is found later tells which side won, for the failed opening and for the
        // good one.
        rules->SetWeight(QStringLiteral("OK_T2"), 1);
        rules->SetNomeFile(QString());
        QCOMPARE(openDocument(damaged).size(), 1);
        QCOMPARE(rules->Weight(QStringLiteral("OK_T2")), 1);
        QCOMPARE(rules->NomeFile(), QString());

        QVERIFY(openDocument(fileName).isEmpty());
        QCOMPARE(rules->Weight(QStringLiteral("OK_T2")), 7);
        QCOMPARE(rules->NomeFile(), QStringLiteral("Mine.qxscore"));
        QCOMPARE(data().exScoring->FieldByName(QStringLiteral("OK_T2"))->AsInteger(), 7);
    }

    // A rules document holding a weight beyond what the rules allow is refused in either form, naming
    // the file, the weight, the rules, its value and the range; the game's rules, the page and the
    // players' scores stay as they were.
    void aRulesDocumentHoldingAWeightBeyondIsRefusedNamingTheFile_data() {
        QTest::addColumn<bool>("binary");
        QTest::addColumn<int>("value");
        // The three rows cover both ends of a symmetric range whose limits are themselves allowed,
        // and the largest int, where careless arithmetic would overflow.
        QTest::newRow("largest integer") << false << std::numeric_limits<int>::max();
        QTest::newRow("one past the most, object stream") << true << MScoring::MaxWeight + 1;
        QTest::newRow("one below the least") << false << -MScoring::MaxWeight - 1;
    }
    void aRulesDocumentHoldingAWeightBeyondIsRefusedNamingTheFile() {
        QFETCH(bool, binary);
        QFETCH(int, value);
        game = completeGame();
        EngineFixture::LineUp(game.get(), game->Team(), 5);
        game->ClockTick(0);
        // One OK_T2 at the rules' weight of 2 gives this player a score of 2; a refused weight
        // that slipped through would show in the score.
        EngineFixture::Record(game->Team()->Players(0), QStringLiteral("OK_T2"));
        open(game, kAllPages, folder());
        QVERIFY(dialog->SelectContext(cxScoring));
        TQXScoring* rules = game->Scoring_Rules();
        const QString beyond = m_dir->filePath(binary ? "Beyond.bin" : "Beyond.qxscore");
        {
            const TVaultPtr<TQXScoring> document(
                static_cast<TQXScoring*>(rules->Clone(QXFakeConnector::FakeConnector())));
            // The refusal must name the rules by the description inside the document, so the clone
            // gets one that the game's own rules do not have.
            document->SetDescription(QStringLiteral("Generous"));
            document->AttributeByName(QStringLiteral("OK_T2"))->SetAsInteger(value);
            if (binary)
                document->SaveToBinaryFile(beyond);
            else
                document->SaveToFile(beyond);
        }
        // The whole rules as XML, taken just before the attempt, so that a change to any saved
        // field is noticed and not only one to OK_T2.
        const QByteArray before = rules->SaveToXMLData();
        const QStringList failure = openDocument(beyond);
        const QString field = Format(QXConsts::MsgValoreFuoriLimiti(),
                                     {"OK_T2", "Generous", value, -MScoring::MaxWeight, MScoring::MaxWeight});
        QCOMPARE(failure, QStringList{Format(QXConsts::MsgDocumentoNonValido(), {beyond, field})});
        QCOMPARE(rules->SaveToXMLData(), before);
        QCOMPARE(rules->Weight(QStringLiteral("OK_T2")), 2);
        QCOMPARE(data().exScoring->FieldByName(QStringLiteral("OK_T2"))->AsInteger(), 2);
        QCOMPARE(game->Team()->Players(0)->Score(), 2);
        QCOMPARE(dialog->CurrentContext(), cxScoring);
    }

    // A team document edited alone: its two pages, checked like the game's teams, and saved back into
    // its document without figures on Save.
    void teamModeSavesTheTeamBackIntoItsDocument() {
        const TVaultPtr<TQXGame> source = completeGame();
        // This figure must not reach the document, neither in the save just below nor in the one
        // the dialog makes on Save.
        EngineFixture::Record(source->Team()->Players(0), QStringLiteral("OK_ST"));
        const QString fileName = m_dir->filePath("Lions.qxteam");
        source->Team()->SaveToFile(fileName);
        // The bytes are kept to prove later that a refused confirmation wrote nothing.
        const QByteArray before = ReadFile(fileName);

        game = Make<TQXGame>();
        game->Team()->LoadFromDocumentFile(fileName);
        // a team document without its label (the form refuses to post one)
        game->Team()->SetLable(QString());
        dialog = std::make_unique<TfmInput>(TfmInput::TActiveContext{cxOwnPlayers, cxOwnTeam});
        dialog->SetTeamFile(fileName);
        dialog->SetPartitaPath(folder());
        dialog->SetPartita(game.get());
        dialog->show();
        QVERIFY(dialog->ModifyTeam());
        // The dialog starts on the team page although the players' page is listed first above.
        // Pages outside the two given have no side button and cannot be selected.
        QCOMPARE(dialog->CurrentContext(), cxOwnTeam);
        QVERIFY(!dialog->SideButton(cxGame));
        QVERIFY(!dialog->SelectContext(cxOpponent));

        // Leaving the team page first makes the next check meaningful: the failed confirmation has
        // to bring the scout back to the page with the error.
        QVERIFY(dialog->SelectContext(cxOwnPlayers));
        TErrorRecorder errors;
        dialog->acConferma->trigger();
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY2(errors.Messages().first().startsWith(QStringLiteral("Error in own team data:\r\n")),
                 qPrintable(errors.Messages().first()));
        QCOMPARE(dialog->CurrentContext(), cxOwnTeam);
        QCOMPARE(ReadFile(fileName), before);

        // The data set must be in edit state before its fields can be set. Posting then hands the
        // values to the team, ahead of the confirmation that writes it to the file.
        data().exSquadra->Edit();
        set(data().exSquadra, "Lable", QStringLiteral("LNS"));
        set(data().exSquadra, "Coach", QStringLiteral("Coach Carter"));
        dialog->acDataSetPost->trigger();
        dialog->acConferma->trigger();
        QCOMPARE(dialog->result(), int(mrOk));
        const TVaultPtr<TQXTeam> saved = Make<TQXTeam>();
        saved->LoadFromDocumentFile(fileName);
        QCOMPARE(saved->Lable(), QStringLiteral("LNS"));
        QCOMPARE(saved->Coach(), QStringLiteral("Coach Carter"));
        QCOMPARE(saved->PlayersCount(), 5);
        // Read from the file into a new team, so it covers the complete round trip: the edits are
        // kept, the five players too, and no figures came along.
        QCOMPARE(saved->Players(0)->Counter(QStringLiteral("OK_ST")), 0);
    }
};

// The size is the laptop's divided by its scaling: 1366 / 1.25 = 1092.8 and 768 / 1.25 = 614.4,
// rounded to 1093 x 614. The screen is set up before the QApplication, which connects to the
// platform's display as it is built.
int main(int argc, char* argv[]) {
    // a 1366 x 768 laptop at 125 %: lower than the dialog's tallest page
    const TOffscreenScreen screen(1093, 614);
    QApplication app(argc, argv);
    // Fixes the font resolution at 96 dpi, so text takes the same number of pixels whatever the
    // machine reports.
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    // Declared after the application, so it is destroyed first, while Qt's widgets can still be
    // used.
    TestFInputDocuments test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FInputDocuments.moc"
