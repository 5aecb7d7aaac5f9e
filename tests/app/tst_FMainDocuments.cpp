#include "app/main/FMainModern.h"
#include "app/setup/FInput.h"
#include "app/live/FPlayer.h"

#include "PanelFixture.h"
#include "app/main/QXAutoSave.h"
#include "app/config/QXConfig.h"
#include "app/main/QXExports.h"
#include "app/main/CourtlogStartup.h"
#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"
#include "common/ShippedUnits.h"
#include "common/TestFiles.h"
#include "controls/base/NVXActions.h"
#include "controls/base/NVXModalResult.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "databinding/actions/NVXMenus.h"
#include "model/QXConsts.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>
#include <QToolBar>

#include <limits>

namespace {

QString sampleGame() {
    return QDir::cleanPath(
        QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame"));
}

QString descriptionIn(const QString& fileName) {
    return TQXGame::OpenDocument(fileName)->Description();
}

// The ini's value for this window's life: the config is the program's one, so it is put back after.
class TIniValue {
public:
    TIniValue(const QString& ident, const QString& value)
        : m_ident(ident),
          m_old(QXConfig::GetConfig().ReadString(QStringLiteral("General"), ident, QString())) {
        QXConfig::GetConfig().WriteString(QStringLiteral("General"), ident, value);
    }
    ~TIniValue() { QXConfig::GetConfig().WriteString(QStringLiteral("General"), m_ident, m_old); }
    TIniValue(const TIniValue&) = delete;
    TIniValue& operator=(const TIniValue&) = delete;

private:
    QString m_ident;
    QString m_old;
};

// The main window as the program leaves it: the open game closed before the window goes (the quit rules
// do that; a test's window is simply destroyed).
class TWindow : public TfmMain {
public:
    ~TWindow() override {
        if (!PartitaCorrente()) return;
        PartitaCorrente()->Unchanged();
        CloseGame();
    }
};

// The set-up dialog left without saving: the record being edited is dropped, then Cancel.
void leaveSetupDialog(QDialog& shown) {
    auto* dialog = qobject_cast<TfmInput*>(&shown);
    QVERIFY(dialog);
    dialog->CancelPage();
    dialog->Abandon();
}

void setField(TDataSet* dataSet, const char* name, const QVariant& value) {
    dataSet->FieldByName(QString::fromLatin1(name))->SetAsVariant(value);
}

// Every player's and side's score is what the counters give under the game's weights, and every
// on-court panel shows its player's.
void checkScores(TQXGame* game) {
    for (const TQXTeam* team : {game->Team(), game->Opponents()}) {
        for (int i = 0; i < team->PlayersCount(); ++i) {
            TQXPlayer* player = team->Players(i);
            const int expected = EngineFixture::ExpectedScore(player);
            QCOMPARE(player->Score(), expected);
            if (const auto* panel = dynamic_cast<TfmPlayer*>(player->FrameInCampo()))
                QCOMPARE(panel->findChild<QLabel*>(QStringLiteral("Score"))->text(),
                         QString::number(expected));
        }
        QCOMPARE(team->Score(), EngineFixture::ExpectedScore(team));
    }
}

// The sample game's description as its document holds it.
QString sampleDescription() {
    return descriptionIn(sampleGame());
}

} // namespace

class TestFMainDocuments : public PanelFixture::PanelTest {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;

    // A copy of the sample game in the test's folder.
    QString copyOfSample(const QString& name = QStringLiteral("Final.qxgame")) {
        QString fileName = m_dir->filePath(name);
        QFile::remove(fileName);
        if (!QFile::copy(sampleGame(), fileName)) qFatal("no sample game");
        return fileName;
    }

    // A recovery copy beside the document that differs from it by its description.
    QString recoveryCopyOf(const QString& fileName) {
        const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(fileName);
        game->SetDescription(QStringLiteral("Recovered"));
        game->SaveToFile(fileName + ".autosave");
        return fileName + ".autosave";
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void quitAsksAboutAChangedGame_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("yes") << int(mrYes) << true << "Changed";
        QTest::newRow("no") << int(mrNo) << true << sampleDescription();
        QTest::newRow("cancel") << int(mrCancel) << false << sampleDescription();
    }
    void quitAsksAboutAChangedGame() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, saved);
        const QString fileName = copyOfSample();
        TWindow form;
        form.show();
        form.ApriPartita(fileName);
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QVERIFY(QFile::exists(form.RecoveryFileName()));

        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, QXConsts::MsgConfermaSalvataggio());
        QCOMPARE(form.close(), closed);
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(descriptionIn(fileName), saved);
        QCOMPARE(QFile::exists(fileName + ".autosave"), !closed);
        if (!closed) {
            // The game stays open and protected: auto-save runs again.
            QVERIFY(form.PartitaCorrente());
            QVERIFY(form.AutoSave() && form.AutoSave()->Active());
        }
    }

    void anUnchangedGameQuitsWithoutAQuestion() {
        TWindow form;
        form.resize(1440, 900);
        form.show();
        form.ApriPartita(copyOfSample());
        PanelFixture::Render(&form, QStringLiteral("main-sample-game"));
        QVERIFY(form.close());
        QVERIFY(!form.PartitaCorrente());
    }

    // The scout can stop a new game at each step. The open game stays until the new one has its
    // document: cancelling the type or the file name, or a folder that refuses the document, leaves it
    // on screen as it was, unsaved changes and all. A new game whose set-up dialog is left closes, and
    // the document made before the dialog stays on disk, a two-team game with white numbers.
    void newGameStopsWhereTheScoutSaysSo_data() {
        QTest::addColumn<bool>("overAGame");
        QTest::addColumn<int>("type");
        // the name chosen in the file dialog; none: the dialog cancelled
        QTest::addColumn<QString>("file");
        QTest::newRow("type cancelled") << false << -1 << "";
        QTest::newRow("file cancelled") << false << 1 << "";
        QTest::newRow("set-up cancelled") << false << 1 << "New.qxgame";
        QTest::newRow("type cancelled over a game") << true << -1 << "";
        QTest::newRow("file cancelled over a game") << true << 0 << "";
        QTest::newRow("document refused over a game") << true << 0 << "Missing folder/New.qxgame";
    }
    void newGameStopsWhereTheScoutSaysSo() {
        QFETCH(bool, overAGame);
        QFETCH(int, type);
        QFETCH(QString, file);
        const QString fileName = file.isEmpty() ? QString() : m_dir->filePath(file);
        const bool refused = file.contains(u'/');
        const bool made = !fileName.isEmpty() && !refused;
        TWindow form;
        QString openName;
        TQXGame* open = nullptr;
        if (overAGame) {
            openName = copyOfSample();
            form.ApriPartita(openName);
            open = form.PartitaCorrente();
            open->SetDescription(QStringLiteral("Changed"));
        }
        TScriptedDialogs dialogs;
        if (overAGame) dialogs.ExpectMessage(mrNo, QXConsts::MsgConfermaSalvataggio());
        dialogs.ExpectSelectOption(type, QXConsts::MsgTitoloOpzioniPartita());
        if (type >= 0)
            dialogs.ExpectSaveFile(fileName.isEmpty() ? TFileDialogResult{}
                                                      : TScriptedDialogs::Chosen({fileName}),
                                   QXConsts::MsgNuovaPartita());
        const TModalCloser closer(leaveSetupDialog);
        if (refused)
            QVERIFY_THROWS_EXCEPTION(Exception, form.NewGame());
        else
            form.NewGame();
        QCOMPARE(closer.Acted(), made);
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(form.PartitaCorrente(), made ? nullptr : open);
        QCOMPARE(form.NomeFile(), made ? QString() : openName);
        if (open && !made) {
            QCOMPARE(open->Description(), QStringLiteral("Changed"));
            QVERIFY(open->IsChanged());
            QCOMPARE(form.SquadraLeft(), open->Team());
            QVERIFY(open->Team()->Players(0)->FrameInCampo() || open->Team()->Players(0)->FrameInBench());
            QCOMPARE(descriptionIn(openName), sampleDescription());
        }
        QCOMPARE(QFile::exists(fileName), made);
        if (made) {
            const TVaultPtr<TQXGame> saved = TQXGame::OpenDocument(fileName);
            QVERIFY(saved->DoubleTeam());
            QCOMPARE(saved->Team()->Number_Color(), 0xFFFFFF);
        }
    }

    // A game prepared from nothing: the set-up dialog opens on the new game with its document's
    // folder, and once saved the workspace shows both teams and the document holds them.
    void aNewGameIsPreparedInTheSetupDialog() {
        const QString fileName = m_dir->filePath("New.qxgame");
        TWindow form;
        form.show();
        TScriptedDialogs dialogs;
        dialogs.ExpectSelectOption(1, QXConsts::MsgTitoloOpzioniPartita());
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({fileName}), QXConsts::MsgNuovaPartita());
        const TModalCloser closer([&form, this](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QCOMPARE(form.fmInput, dialog);
            QCOMPARE(dialog->PartitaPath(), m_dir->path() + u'/');
            QCOMPARE(dialog->ActiveContext().size(), 6);
            QVERIFY(dialog->Partita() != form.PartitaCorrente());
            // a new game: its data are being typed
            QVERIFY(dialog->IsEditing());
            QVERIFY(form.SetupDialogEditing());
            dialog->CancelPage();
            TQXGame* game = dialog->Partita();
            for (auto [setter, value] : {std::pair{&TQXGame::SetSeason, "2026/27"},
                                         {&TQXGame::SetCompetition, "Cup"},
                                         {&TQXGame::SetTurn, "Final"},
                                         {&TQXGame::SetPlace, "Arena"}})
                (game->*setter)(QString::fromLatin1(value));
            game->SetNum_Players_Available(5);
            const TVaultPtr<TQXGame> teams = EngineFixture::MakeGame(5, 5);
            game->Team()->Assign(teams->Team());
            game->Opponents()->Assign(teams->Opponents());
            dialog->acConferma->trigger();
        });
        form.NewGame();
        QVERIFY(closer.Acted());
        QVERIFY(dialogs.VerifyDone());
        QVERIFY(!form.fmInput);
        QVERIFY(!form.SetupDialogEditing);
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(form.NomeFile(), fileName);
        QCOMPARE(form.SquadraLeft(), game->Team());
        QCOMPARE(form.SquadraRight(), game->Opponents());
        QCOMPARE(game->Team()->PlayersCount(), 5);
        QVERIFY(dynamic_cast<TfmRiserva*>(game->Opponents()->Players(4)->FrameInBench()));
        const TVaultPtr<TQXGame> saved = TQXGame::OpenDocument(fileName);
        QCOMPARE(saved->Season(), QStringLiteral("2026/27"));
        QCOMPARE(saved->Opponents()->Description(), QStringLiteral("Tigers"));
        PanelFixture::Render(&form, QStringLiteral("main-new-game"));
    }

    // The set-up dialog edits a copy: the game takes the edits only when the dialog is saved.
    void editingTheGameTakesTheCopyOnlyOnSave_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("cancel") << false;
    }
    void editingTheGameTakesTheCopyOnlyOnSave() {
        QFETCH(bool, save);
        const QString fileName = copyOfSample();
        TWindow form;
        form.show();
        form.ApriPartita(fileName);
        form.UpdateActions();
        TQXGame* game = form.PartitaCorrente();
        const QString coach = game->Team()->Coach();
        TScriptedDialogs dialogs;
        if (!save) dialogs.ExpectMessage(mrYes, QStringLiteral("Cancel changes?"));
        const TModalCloser closer([save](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QVERIFY(dialog->SelectContext(cxOwnTeam));
            TDataSet* team = dialog->Data().exSquadra;
            team->Edit();
            setField(team, "Coach", QStringLiteral("New Coach"));
            dialog->acDataSetPost->trigger();
            if (save)
                dialog->acConferma->trigger();
            else
                dialog->acAbbandona->trigger();
        });
        form.acEditPartita->trigger();
        QVERIFY(closer.Acted());
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(form.PartitaCorrente(), game);
        QCOMPARE(game->Team()->Coach(), save ? QStringLiteral("New Coach") : coach);
        QCOMPARE(game->IsChanged(), save);
        // the workspace was built again over the game's sides
        QCOMPARE(form.SquadraLeft(), game->Team());
        QVERIFY(dynamic_cast<TfmRiserva*>(game->Team()->Players(0)->FrameInBench()) ||
                dynamic_cast<TfmPlayer*>(game->Team()->Players(0)->FrameInCampo()));
    }

    // A team document opened from the main window is edited alone and saved back into its document;
    // no game is left open.
    void aTeamDocumentIsEditedInTheSetupDialog() {
        const QString fileName = m_dir->filePath("Herons.qxteam");
        QVERIFY(QFile::copy(QFileInfo(sampleGame()).dir().filePath("Riverside Herons.qxteam"), fileName));
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        TWindow form;
        const TModalCloser closer([&form, &fileName](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QCOMPARE(dialog->TeamFile(), fileName);
            QCOMPARE(dialog->CurrentContext(), cxOwnTeam);
            QCOMPARE(dialog->ActiveContext(), (TfmInput::TActiveContext{cxOwnTeam, cxOwnPlayers}));
            // nothing to recover a team document into
            QVERIFY(!form.AutoSave()->Tick());
            TDataSet* team = dialog->Data().exSquadra;
            team->Edit();
            setField(team, "Coach", QStringLiteral("New Coach"));
            dialog->acDataSetPost->trigger();
            dialog->acConferma->trigger();
        });
        form.ApriSquadra(fileName);
        QVERIFY(closer.Acted());
        QVERIFY(!form.PartitaCorrente());
        QVERIFY(!form.fmInput);
        TVaultPtr<TQXTeam> saved(TVaultObject::Create<TQXTeam>(QXFakeConnector::FakeConnector()));
        saved->LoadFromDocumentFile(fileName);
        QCOMPARE(saved->Coach(), QStringLiteral("New Coach"));
    }

    // While the set-up dialog is open over an unchanged game, its copy is what a crash would lose: a
    // tick writes it (not while a record is being edited), and the copy goes when the dialog ends.
    void autoSaveKeepsTheSetupDialogsCopy() {
        const QString fileName = copyOfSample();
        TWindow form;
        form.ApriPartita(fileName);
        const QString recovery = form.RecoveryFileName();
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrYes, QStringLiteral("Cancel changes?"));
        const TModalCloser closer([&form, &recovery](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QVERIFY(dialog->SelectContext(cxOwnTeam));
            TDataSet* team = dialog->Data().exSquadra;
            team->Edit();
            setField(team, "Coach", QStringLiteral("Half typed"));
            form.AutoSaveTick();
            form.AutoSave()->WaitForWrite();
            QVERIFY(!QFile::exists(recovery));
            dialog->acDataSetPost->trigger();
            form.AutoSaveTick();
            form.AutoSave()->WaitForWrite();
            QVERIFY(QFile::exists(recovery));
            QCOMPARE(TQXGame::OpenDocument(recovery)->Team()->Coach(), QStringLiteral("Half typed"));
            dialog->acAbbandona->trigger();
        });
        form.acEditPartita->trigger();
        QVERIFY(closer.Acted());
        QVERIFY(dialogs.VerifyDone());
        QVERIFY(!QFile::exists(recovery));
        QVERIFY(!form.PartitaCorrente()->IsChanged());
    }

    void newGameAsksToSaveTheOpenOneFirst() {
        const QString fileName = copyOfSample();
        TWindow form;
        form.ApriPartita(fileName);
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrCancel, QXConsts::MsgConfermaSalvataggio());
        form.NewGame();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(form.PartitaCorrente()->Description(), QStringLiteral("Changed"));
        QCOMPARE(form.NomeFile(), fileName);
    }

    // Yes loads the copy, which stays on disk until the recovered game is saved; No loads the document
    // and leaves the copy for another time.
    void openingOffersTheRecoveryCopy_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(mrYes);
        QTest::newRow("no") << int(mrNo);
    }
    void openingOffersTheRecoveryCopy() {
        QFETCH(int, answer);
        const bool accepted = answer == mrYes;
        const QString fileName = copyOfSample();
        const QString recovery = recoveryCopyOf(fileName);
        // The scout is asked about this document's copy, and told how recent it is.
        const QDateTime copied(QDate(2026, 3, 9), QTime(18, 30, 5));
        {
            QFile copy(recovery);
            QVERIFY(copy.open(QIODevice::ReadWrite));
            QVERIFY(copy.setFileTime(copied, QFileDevice::FileModificationTime));
        }
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, QXConsts::MsgRecuperoPartitaSalvataAuto());
        form.ApriPartita(fileName);
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Messages().first().HelpCtx, 2010);
        const QString question = dialogs.Messages().first().Msg;
        QVERIFY2(question.startsWith(Format(QXConsts::MsgCopiaRecupero(),
                                            {fileName, DateTimeToStr(DateTime::FromQDateTime(copied))})),
                 qPrintable(question));
        QCOMPARE(form.NomeFile(), fileName);
        TQXGame* game = form.PartitaCorrente();
        QCOMPARE(game->Description(), accepted ? QStringLiteral("Recovered") : sampleDescription());
        QCOMPARE(game->IsChanged(), accepted);
        QVERIFY(!game->Timer_active());
        QVERIFY(QFile::exists(recovery));
        if (accepted) {
            form.SavePartita(game, form.NomeFile());
            QVERIFY(!QFile::exists(recovery));
            QCOMPARE(descriptionIn(fileName), QStringLiteral("Recovered"));
            QVERIFY(!game->IsChanged());
        }
    }

    // The question tells the copy's date with the month in the scout's language, whatever language the
    // system's regional settings write it in (here those of no country, which name the month).
    void theRecoveryQuestionNamesTheMonthInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("month");
        QTest::newRow("ENG") << "ENG"
                             << "Mar";
        QTest::newRow("ITA") << "ITA"
                             << "mar";
        QTest::newRow("DEU") << "DEU" << QString::fromUtf8("März");
        QTest::newRow("FRA") << "FRA"
                             << "mars";
    }
    void theRecoveryQuestionNamesTheMonthInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, month);
        const ScopedFormatSettings noCountry(FormatSettings::FromLocale(QLocale::c()));
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        const QString fileName = copyOfSample();
        const QString recovery = recoveryCopyOf(fileName);
        {
            QFile copy(recovery);
            QVERIFY(copy.open(QIODevice::ReadWrite));
            QVERIFY(copy.setFileTime(QDateTime(QDate(2026, 3, 9), QTime(18, 30, 5)),
                                     QFileDevice::FileModificationTime));
        }
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrNo, QXConsts::MsgRecuperoPartitaSalvataAuto());
        form.ApriPartita(fileName);
        QVERIFY(dialogs.VerifyDone());
        const QString question = dialogs.Messages().first().Msg;
        QVERIFY2(question.contains(QStringLiteral("9 %1 2026").arg(month)), qPrintable(question));
    }

    // A damaged document is told in the scout's language down to where it broke.
    void aDamagedDocumentIsToldInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("detail");
        QTest::newRow("ENG") << "ENG"
                             << "^Stream read error \\(line \\d+, column \\d+\\)$";
        QTest::newRow("ITA") << "ITA"
                             << "^Errore nella lettura dei dati \\(riga \\d+, colonna \\d+\\)$";
        QTest::newRow("DEU") << "DEU"
                             << "^Fehler beim Lesen der Daten \\(Zeile \\d+, Spalte \\d+\\)$";
    }
    void aDamagedDocumentIsToldInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, detail);
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        const auto english =
            qScopeGuard([] { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); });
        const QByteArray sample = ReadFile(sampleGame());
        const QString damaged = m_dir->filePath(QStringLiteral("Cut.qxgame"));
        WriteFile(damaged, sample.left(sample.size() / 2));
        TWindow form;
        try {
            form.ApriPartita(damaged);
            QFAIL("a damaged document opened");
        } catch (const Exception& e) {
            const QStringList lines = e.Message().split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), 2);
            QVERIFY2(lines.last().contains(QRegularExpression(detail)), qPrintable(lines.last()));
        }
    }

    // The system's common reasons for a file it refuses are told in the scout's language: when the game
    // is saved, and in the notice of a recovery copy that cannot be written.
    void theSystemsReasonIsToldInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ENG") << "ENG"
                             << "No such file or directory";
        QTest::newRow("ITA") << "ITA"
                             << "File o cartella inesistente";
        QTest::newRow("DEU") << "DEU"
                             << "Datei oder Ordner nicht gefunden";
    }
    void theSystemsReasonIsToldInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, reason);
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        const auto english =
            qScopeGuard([] { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); });
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("gone")));
        const QString fileName = m_dir->filePath(QStringLiteral("gone/Final.qxgame"));
        QVERIFY(QFile::copy(sampleGame(), fileName));
        TWindow form;
        form.ApriPartita(fileName);
        QVERIFY(QDir(m_dir->filePath(QStringLiteral("gone"))).removeRecursively());

        const QString nowhere = m_dir->filePath(QStringLiteral("gone/Copy.qxgame"));
        try {
            form.SavePartita(form.PartitaCorrente(), nowhere);
            QFAIL("a game was saved into a folder that is gone");
        } catch (const EFCreateError& e) {
            QCOMPARE(e.Message(), Format(SysConsts::SCannotCreateFile(), {nowhere, reason}));
        }

        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        QVERIFY(form.AutoSave()->Tick());
        form.AutoSave()->WaitForWrite();
        QVERIFY(form.lblAutoSave->text().endsWith(u'(' + reason + u')'));
        QVERIFY(form.lblAutoSave->toolTip().contains(u'(' + reason + u')'));
    }

    // A file that is not a game (or team) of this program, or a damaged one, is named to the scout
    // with what is wrong; an XML one says where. The open game stays as it was.
    void aDamagedOrForeignDocumentIsNamedAndLeavesTheOpenGameAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("placed");
        QByteArray sample = ReadFile(sampleGame());
        QByteArray entity = sample;
        entity.insert(entity.indexOf("<Quarters>"), "<Quarters>&bogus;");
        const QByteArray team = ReadFile(QFileInfo(sampleGame()).dir().filePath("Riverside Herons.qxteam"));
        QTest::newRow("empty") << "Empty.qxgame" << QByteArray() << false;
        QTest::newRow("blank lines") << "Blank.qxgame" << QByteArray("\r\n\r\n") << false;
        QTest::newRow("notes") << "Notes.qxgame" << QByteArray("Herons against Foxes, Sunday 18:30\n")
                               << false;
        QTest::newRow("picture") << "Picture.qxgame" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                 << false;
        QTest::newRow("web page") << "Page.qxgame"
                                  << QByteArray(
                                         "<?xml version=\"1.0\"?>\n<html>\n  <body>Herons</body>\n</html>\n")
                                  << true;
        QTest::newRow("cut short") << "Cut.qxgame" << sample.left(sample.size() / 2) << true;
        QTest::newRow("bad entity") << "Damaged.qxgame" << entity << true;
        QTest::newRow("team cut short") << "Cut.qxteam" << team.left(team.size() / 2) << true;
    }
    void aDamagedOrForeignDocumentIsNamedAndLeavesTheOpenGameAlone() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, placed);
        const QString good = copyOfSample();
        const QString damaged = m_dir->filePath(name);
        WriteFile(damaged, bytes);
        TWindow form;
        form.ApriPartita(good);
        TQXGame* open = form.PartitaCorrente();
        const bool team = name.endsWith(QStringLiteral(".qxteam"));
        try {
            if (team)
                form.EditTeamFile(damaged);
            else
                form.ApriPartita(damaged);
            QFAIL("a damaged document opened");
        } catch (const Exception& e) {
            const QString said = Format(QXConsts::MsgDocumentoNonValido(), {damaged, QString()});
            QVERIFY2(e.Message().startsWith(said), qPrintable(e.Message()));
            // the reader's own reason follows
            QVERIFY2(e.Message().size() > said.size(), qPrintable(e.Message()));
            QCOMPARE(e.Message().contains(QRegularExpression(QStringLiteral("\\(line \\d+, column \\d+\\)"))),
                     placed);
        }
        QVERIFY(!form.fmInput);
        QCOMPARE(form.PartitaCorrente(), open);
        QCOMPARE(form.NomeFile(), good);
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles().first(), good);
    }

    // A game or team document holding a figure no game can (a counter, a weight of its rules) is refused
    // in either form, naming the file and the field, its owner, value and range; the game open stays as
    // it was, down to its figures.
    void aDocumentHoldingWhatNoGameCountsIsNamedAndLeavesTheOpenGameAlone_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<bool>("weight");
        QTest::newRow("game") << "Beyond.qxgame" << false << false;
        QTest::newRow("game, object stream") << "Beyond.qxgame" << true << false;
        QTest::newRow("team") << "Beyond.qxteam" << false << false;
        QTest::newRow("team, object stream") << "Beyond.qxteam" << true << false;
        QTest::newRow("game, a weight") << "Beyond.qxgame" << false << true;
        QTest::newRow("game, a weight, object stream") << "Beyond.qxgame" << true << true;
    }
    void aDocumentHoldingWhatNoGameCountsIsNamedAndLeavesTheOpenGameAlone() {
        QFETCH(QString, name);
        QFETCH(bool, binary);
        QFETCH(bool, weight);
        const bool team = name.endsWith(QStringLiteral(".qxteam"));
        const QString beyond = m_dir->filePath(name);
        QString field;
        {
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(sampleGame());
            if (weight) {
                TQXScoring* rules = game->Scoring_Rules();
                rules->AttributeByName(QStringLiteral("OK_T2"))
                    ->SetAsInteger(std::numeric_limits<int>::max());
                field = Format(QXConsts::MsgValoreFuoriLimiti(),
                               {"OK_T2", rules->Description(), std::numeric_limits<int>::max(),
                                -MScoring::MaxWeight, MScoring::MaxWeight});
            } else {
                TQXPlayer* scorer = game->Team()->Players(0);
                scorer->AttributeByName(QStringLiteral("OK_T3"))->SetAsInteger(1 << 30);
                field = Format(QXConsts::MsgValoreFuoriLimiti(),
                               {"OK_T3", scorer->Description(), 1 << 30, 0, MScoring::MaxCount});
            }
            TNVVaultObject* document = team ? static_cast<TNVVaultObject*>(game->Team()) : game.get();
            if (binary)
                document->SaveToBinaryFile(beyond);
            else
                document->SaveToFile(beyond);
        }
        const QString good = copyOfSample();
        TWindow form;
        form.ApriPartita(good);
        TQXGame* open = form.PartitaCorrente();
        const QByteArray before = open->SaveToXMLData();
        try {
            if (team)
                form.EditTeamFile(beyond);
            else
                form.ApriPartita(beyond);
            QFAIL("a document holding what no game counts opened");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), Format(QXConsts::MsgDocumentoNonValido(), {beyond, field}));
        }
        QVERIFY(!form.fmInput);
        QCOMPARE(form.PartitaCorrente(), open);
        QCOMPARE(form.NomeFile(), good);
        QCOMPARE(open->SaveToXMLData(), before);
    }

    // An opened game whose check finds only warnings (a roster of another size than the game's, two
    // players sharing a number) goes to the court as it was saved; one with an error goes to the set-up
    // dialog at once, on the page the check names, after the scout was told why in the check's own
    // words. However it was opened: also when the edit command is still disabled, as in a window
    // without a game, and from its recovery copy.
    void anOpenedGameGoesToTheSetupOnlyForAnError_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("error");
        const struct {
            const char* Fault;
            bool Error;
        } faults[] = {{"fewer players", false},
                      {"more players", false},
                      {"shared number", false},
                      {"empty season", true},
                      {"sides alike", true}};
        for (const auto& fault : faults)
            for (const char* way : {"first open", "command line", "after close", "recovered"})
                QTest::addRow("%s, %s", fault.Fault, way) << fault.Fault << way << fault.Error;
    }
    void anOpenedGameGoesToTheSetupOnlyForAnError() {
        QFETCH(QString, fault);
        QFETCH(QString, way);
        QFETCH(bool, error);
        const bool recovered = way == QStringLiteral("recovered");
        const QString fileName = copyOfSample(QStringLiteral("Faulty.qxgame"));
        // the fault is in the document, or only in its recovery copy
        const QString faulty = recovered ? fileName + QStringLiteral(".autosave") : fileName;
        QString mended;
        {
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(fileName);
            TQXTeam* team = game->Team();
            QVERIFY(team->PlayersCount() > 2);
            if (fault == QStringLiteral("fewer players")) {
                game->SetNum_Players_Available(team->PlayersCount() + 1);
            } else if (fault == QStringLiteral("more players")) {
                game->SetNum_Players(qMin(game->Num_Players(), team->PlayersCount() - 1));
                game->SetNum_Players_Available(team->PlayersCount() - 1);
            } else if (fault == QStringLiteral("shared number")) {
                team->Players(1)->SetNumber(team->Players(0)->Number());
            } else if (fault == QStringLiteral("empty season")) {
                game->SetSeason(QString());
            } else {
                game->Opponents()->SetDescription(team->Description());
            }
            // a warning alone is what the check finds when it is asked about warnings too
            QString asked;
            TContext page = cxGame;
            game->CheckBeforePlay(asked, page, false);
            QVERIFY2(!asked.isEmpty(), qPrintable(fault));
            game->SaveToFile(faulty);
            mended = game->Opponents()->Description();
        }
        QString reason;
        TContext expectedPage = cxGame;
        TQXGame::OpenDocument(faulty)->CheckBeforePlay(reason, expectedPage, true);
        QCOMPARE(reason.isEmpty(), !error);

        TWindow form;
        TScriptedDialogs dialogs;
        if (recovered) dialogs.ExpectMessage(mrYes, QXConsts::MsgRecuperoPartitaSalvataAuto());
        if (error) dialogs.ExpectMessage(mrOk, reason);
        if (way == QStringLiteral("command line")) form.CommandLine = QStringList{fileName};
        TContext shownPage = cxScoring;
        const TModalCloser closer([&form, &shownPage](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QCOMPARE(form.fmInput, dialog);
            shownPage = dialog->CurrentContext();
            QVERIFY(dialog->pcPages->currentWidget()->isVisible());
            leaveSetupDialog(shown);
        });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // the first idle pass: the commands of a window without a game, the command line's document
        QTRY_VERIFY(!form.FFirstTime);
        if (way == QStringLiteral("after close")) {
            form.ApriPartita(copyOfSample());
            form.UpdateActions();
            form.acChiudi->trigger();
            QVERIFY(!form.PartitaCorrente());
        }
        if (way != QStringLiteral("command line")) {
            QVERIFY(!form.acEditPartita->isEnabled());
            form.ApriPartita(fileName);
        }
        QVERIFY(dialogs.VerifyDone());
        if (error) QCOMPARE(dialogs.Messages().last().Msg, reason);
        QCOMPARE(closer.Acted(), error);
        if (error) QCOMPARE(shownPage, expectedPage);
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(form.NomeFile(), fileName);
        // a game opened from its document is as it was saved; a recovered one still unsaved
        QCOMPARE(game->IsChanged(), recovered);
        QCOMPARE(game->Opponents()->Description(), mended);
        // the court: the workspace was built over the game
        QCOMPARE(form.SquadraLeft(), game->Team());
        QCOMPARE(form.SquadraRight(), game->Opponents());
        QVERIFY(form.SquadraLeft()->PlayersCount() > 0);
    }

    // Saving the set-up dialog opened for an error takes the mended game to the court.
    void aGameMendedInTheSetupGoesToTheCourt() {
        const QString incomplete = m_dir->filePath("Incomplete.qxgame");
        QString team;
        {
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(sampleGame());
            team = game->Team()->Description();
            // two sides of one name cannot be told apart
            game->Opponents()->SetDescription(team);
            game->SaveToFile(incomplete);
        }
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrOk, QXConsts::MsgNomiIncompatibili());
        const TModalCloser closer([&team](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QCOMPARE(dialog->CurrentContext(), cxOpponent);
            QCOMPARE(dialog->Partita()->Opponents()->Description(), team);
            dialog->CancelPage();
            dialog->Partita()->Opponents()->SetDescription(QStringLiteral("Visitors"));
            dialog->acConferma->trigger();
        });
        form.ApriPartita(incomplete);
        QVERIFY(dialogs.VerifyDone());
        QVERIFY(closer.Acted());
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(game->Opponents()->Description(), QStringLiteral("Visitors"));
        QVERIFY(game->IsChanged());
        QCOMPARE(form.SquadraLeft(), game->Team());
        QCOMPARE(form.SquadraRight(), game->Opponents());
    }

    // A document whose events name a player its roster does not hold opens with every event kept, and
    // the scout reads which events they are, in the language: the side, the time as the chronology shows
    // it and the kind. Every way a scout opens a game tells it; beside an error of the game one message
    // tells both, and the set-up dialog opens after it.
    void eventsOfAPlayerMissingFromTheRosterAreTold_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QStringList>("told");
        const QStringList english{
            "These events are of players who are not on their team's roster: they stay in the game, "
            "without a player.",
            QString::fromUtf8("Riverside Herons, 2° Quarter 03:07: 3 points throw"),
            QString::fromUtf8("Riverside Herons, 2° Quarter 03:07: 3 points throw (corr. -1)"),
            QString::fromUtf8("Riverside Herons, 2° Quarter 03:40: Substitutes")};
        const QStringList italian{
            "Questi eventi sono di giocatori che non sono nella rosa della loro squadra: restano nella "
            "partita, senza giocatore.",
            QString::fromUtf8("Riverside Herons, 2° Tempo 03:07: Canestro da 3"),
            QString::fromUtf8("Riverside Herons, 2° Tempo 03:07: Canestro da 3 (corr. -1)"),
            QString::fromUtf8("Riverside Herons, 2° Tempo 03:40: In panchina")};
        const QStringList german{
            QString::fromUtf8("Diese Ereignisse gehören zu Spielern, die nicht im Kader ihrer Mannschaft "
                              "stehen: Sie bleiben im Spiel, ohne Spieler."),
            QString::fromUtf8("Riverside Herons, 2. Viertel 03:07: 3-Punkte-Wurf getroffen"),
            QString::fromUtf8("Riverside Herons, 2. Viertel 03:07: 3-Punkte-Wurf getroffen (Korr. -1)"),
            QString::fromUtf8("Riverside Herons, 2. Viertel 03:40: Auf der Bank")};
        for (const char* way : {"open command", "recent list", "command line"})
            QTest::addRow("ENG, %s", way) << "ENG" << way << false << english;
        QTest::newRow("ENG, open command, sides alike") << "ENG"
                                                        << "open command" << true << english;
        QTest::newRow("ITA, recent list") << "ITA"
                                          << "recent list" << false << italian;
        QTest::newRow("ITA, command line, sides alike") << "ITA"
                                                        << "command line" << true << italian;
        QTest::newRow("DEU, open command") << "DEU"
                                           << "open command" << false << german;
    }
    void eventsOfAPlayerMissingFromTheRosterAreTold() {
        QFETCH(QString, code);
        QFETCH(QString, way);
        QFETCH(bool, error);
        QFETCH(QStringList, told);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        const QString fileName = copyOfSample(QStringLiteral("Missing player.qxgame"));
        int events = 0;
        {
            // a three made by a player the own roster does not hold, the same taken back, and his
            // substitution, in the second quarter
            const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(fileName);
            const struct {
                const char* Type;
                int Time;
                const char* Property;
                const char* Value;
            } recorded[] = {{"OK_T3", 187, "Incremento", "1"},
                            {"OK_T3", 187, "Incremento", "-1"},
                            {"STATUS_GIOCATORE", 220, "NuovoStatus", "sgInBench"}};
            for (const auto& record : recorded) {
                TVaultPtr<TQXEvent> event(TVaultObject::Create<TQXEvent>(QXFakeConnector::FakeConnector()));
                event->SetIdTipo(QLatin1String(record.Type));
                event->SetEventTime(record.Time);
                event->SetIdPlayer(QStringLiteral("X99"));
                event->SetIdTeamPlayer(game->Team()->Id());
                event->AddStrProperty(QLatin1String(record.Property), QLatin1String(record.Value));
                game->Quarters(1)->AddEvent(event.get());
                event.release();
            }
            if (error) game->Opponents()->SetDescription(game->Team()->Description());
            game->SaveToFile(fileName);
            events = game->EventsCount();
        }
        TWindow form;
        TScriptedDialogs dialogs;
        if (way == QStringLiteral("open command"))
            dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({fileName}));
        dialogs.ExpectMessage(mrOk, told.join(QStringLiteral("\r\n")));
        const TModalCloser closer(leaveSetupDialog);
        if (way == QStringLiteral("command line")) form.CommandLine = QStringList{fileName};
        if (way == QStringLiteral("recent list")) {
            QXConfig::GetRegistry().AddHistoryFile(fileName, 10);
            form.RefreshRecentGames();
        }
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // the first idle pass: the commands of a window without a game, the command line's document
        QTRY_VERIFY(!form.FFirstTime);
        if (way == QStringLiteral("open command")) form.acApriPartita->trigger();
        if (way == QStringLiteral("recent list")) form.pmRecent->actions().first()->trigger();
        QVERIFY(dialogs.VerifyDone());
        const QString message = dialogs.Messages().last().Msg;
        QCOMPARE(message.contains(QXConsts::MsgNomiIncompatibili()), error);
        QCOMPARE(closer.Acted(), error);
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(form.NomeFile(), fileName);
        QCOMPARE(game->EventsCount(), events);
        QCOMPARE(game->Events(events - 1)->IdPlayer(), QStringLiteral("X99"));
        QVERIFY(!game->IsChanged());
        QCOMPARE(form.SquadraLeft(), game->Team());
    }

    // The command line's way of naming documents: the extension in any case.
    void theOpenDialogTakesTheExtensionInAnyCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("team");
        QTest::newRow("game") << "FINAL.QXGAME" << false;
        QTest::newRow("mixed") << "Final.QxGame" << false;
        QTest::newRow("team") << "HERONS.QXTEAM" << true;
    }
    void theOpenDialogTakesTheExtensionInAnyCase() {
        QFETCH(QString, name);
        QFETCH(bool, team);
        const QString fileName = m_dir->filePath(name);
        if (team)
            QVERIFY(QFile::copy(QFileInfo(sampleGame()).dir().filePath("Riverside Herons.qxteam"), fileName));
        else
            copyOfSample(name);
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({fileName}));
        const TModalCloser closer(leaveSetupDialog);
        form.AskOpenDocument();
        QCOMPARE(closer.Acted(), team);
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(form.NomeFile(), team ? QString() : fileName);
        bool offered = false;
        for (const QString& filter : dialogs.Log().first().File.NameFilters) {
            const QString patterns = filter.section(u'(', -1).chopped(1);
            for (const QString& pattern : patterns.split(u' '))
                offered =
                    offered || QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                                   .match(name)
                                   .hasMatch();
        }
        QVERIFY2(offered, qPrintable(dialogs.Log().first().File.NameFilters.join(" ;; ")));
    }

    void openingRecordsTheRecentGamesButTheCommandLineDoesNot() {
        TWindow form;
        QStringList names;
        for (int i = 0; i < 11; ++i)
            names.prepend(copyOfSample(QStringLiteral("Game %1.qxgame").arg(i)));
        for (int i = 10; i >= 0; --i)
            form.ApriPartita(names[i]);
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles(), names.mid(0, 10));
        QCOMPARE(form.pmRecent->actions().size(), 10);
        QCOMPARE(form.pmRecent->actions().first()->toolTip(), names.first());

        form.ApriPartita(names[5]);
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles().first(), names[5]);
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles().count(names[5]), 1);

        const QString commandLine = copyOfSample(QStringLiteral("Command line.qxgame"));
        form.OpenGameFile(commandLine);
        QCOMPARE(form.NomeFile(), commandLine);
        QVERIFY(!QXConfig::GetRegistry().HistoryFiles().contains(commandLine));
    }

    // Play recorded as the scout records it — keys on the active panel, clicks on its cells, the clock
    // run by the space bar — then saved, closed and opened again: every figure comes back.
    void aRecordedGameComesBackWithItsTotals() {
        TVaultPtr<TQXGame> game = EngineFixture::MakeGame(7, 7);
        game->SetDoubleTeam(true);
        game->SetUseShootingMap(false);
        EngineFixture::LineUp(game.get(), game->Team(), 5);
        EngineFixture::LineUp(game.get(), game->Opponents(), 5);
        game->ClockTick(0);
        game->SetTimer_active(false);
        const QString fileName = m_dir->filePath("Played.qxgame");
        game->SaveToFile(fileName);
        game.reset();

        TWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        {
            // the fixture's game lacks the data a scout would type (season, places): the scout is told,
            // and the set-up dialog offers them and is left
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrOk, QStringLiteral("\"Season\""));
            const TModalCloser closer(leaveSetupDialog);
            form.ApriPartita(fileName);
            QVERIFY(closer.Acted());
            QVERIFY(dialogs.VerifyDone());
        }
        QVERIFY(form.PartitaCorrente());
        const auto press = [&form](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QKeyEvent event(QEvent::KeyPress, key, modifiers);
            QApplication::sendEvent(form.focusWidget() ? form.focusWidget() : &form, &event);
        };
        press(Qt::Key_Space);
        QVERIFY(form.PartitaCorrente()->Timer_active());
        for (TQXTeam* team : {form.PartitaCorrente()->Team(), form.PartitaCorrente()->Opponents()})
            for (int i = 0; i < 5; ++i) {
                auto* panel = dynamic_cast<TfmPlayer*>(team->Players(i)->FrameInCampo());
                QVERIFY(panel);
                form.SetActivePlayer(panel);
                for (int key : {Qt::Key_2, Qt::Key_3, Qt::Key_1, Qt::Key_W, Qt::Key_O, Qt::Key_D, Qt::Key_A})
                    press(key);
                press(Qt::Key_2, Qt::ShiftModifier);
                for (const char* cell : {"OK_ST", "KO_TO", "OK_T2"})
                    QTest::mouseClick(panel->findChild<QLabel*>(QLatin1String(cell)), Qt::LeftButton);
                form.PartitaCorrente()->ClockTick(-20);
            }
        press(Qt::Key_Space);
        QVERIFY(!form.PartitaCorrente()->Timer_active());

        const auto figures = [](TQXGame* played) {
            QStringList lines;
            for (TQXTeam* team : {played->Team(), played->Opponents()}) {
                team->ComputeTotals();
                lines << QStringLiteral("%1 %2 %3")
                             .arg(team->Description())
                             .arg(team->Points())
                             .arg(team->TimeStr());
                for (int i = 0; i < team->PlayersCount(); ++i) {
                    TQXPlayer* player = team->Players(i);
                    QString line = player->Description();
                    for (const char* code :
                         {"OK_T1", "OK_T2", "OK_T3", "KO_T2", "OK_OFF", "OK_DEF", "OK_AST", "OK_ST", "KO_TO"})
                        line += u' ' + QString::number(player->Counter(QLatin1String(code)));
                    lines << line;
                }
            }
            lines << QString::number(played->EventsCount());
            return lines;
        };
        const QStringList recorded = figures(form.PartitaCorrente());
        // each of the five scored 2 + 3 + 1 by keys, the 2 taken back by Shift+2 and clicked again
        QCOMPARE(form.PartitaCorrente()->Team()->Points(), 30);
        QCOMPARE(form.PartitaCorrente()->Opponents()->Points(), 30);

        form.acSalva->trigger();
        QVERIFY(!form.PartitaCorrente()->IsChanged());
        form.acChiudi->trigger();
        QVERIFY(!form.PartitaCorrente());
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrOk, QStringLiteral("\"Season\""));
        const TModalCloser closer(leaveSetupDialog);
        form.ApriPartita(fileName);
        QVERIFY(closer.Acted());
        QVERIFY(dialogs.VerifyDone());
        QVERIFY(form.PartitaCorrente());
        QCOMPARE(figures(form.PartitaCorrente()), recorded);
    }

    // A score follows the weights: a weight typed on the rules page, or a rules document loaded there,
    // gives every player and side of the dialog's copy its new score at once, as the roster shows it;
    // the game takes them with the dialog's Save, and its panels show them.
    void scoresFollowTheRules_data() {
        QTest::addColumn<bool>("loaded");
        QTest::newRow("weight typed") << false;
        QTest::newRow("rules document loaded") << true;
    }
    void scoresFollowTheRules() {
        QFETCH(bool, loaded);
        const QString fileName = copyOfSample();
        const QString rulesFile = m_dir->filePath("Assists.qxscore");
        {
            const TVaultPtr<TQXScoring> rules(
                TVaultObject::Create<TQXScoring>(QXFakeConnector::FakeConnector()));
            rules->SetWeight(QStringLiteral("OK_AST"), 6);
            rules->SaveToFile(rulesFile);
        }
        TWindow form;
        form.show();
        form.ApriPartita(fileName);
        form.UpdateActions();
        TQXGame* game = form.PartitaCorrente();
        QCOMPARE(game->Scoring_Rules()->Weight(QStringLiteral("OK_AST")), 1);
        const TModalCloser closer([loaded, &rulesFile](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            QTest::mouseClick(dialog->SideButton(cxScoring), Qt::LeftButton);
            QCOMPARE(dialog->CurrentContext(), cxScoring);
            if (loaded) {
                TScriptedDialogs dialogs;
                dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({rulesFile}));
                dialog->acLoad->trigger();
                QVERIFY(dialogs.VerifyDone());
            } else {
                auto* rules = dialog->findChild<TNVXDBMultiEdit*>(QStringLiteral("meScoring"));
                QVERIFY(rules);
                QWidget* weight = rules->GetEditControlByFieldName(QStringLiteral("OK_AST"));
                QVERIFY(weight);
                QTest::mouseClick(weight, Qt::LeftButton);
                QTest::keyClick(weight, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(weight, QStringLiteral("6"));
                QTest::mouseClick(dialog->btnPost, Qt::LeftButton);
            }
            TQXGame* copy = dialog->Partita();
            QCOMPARE(copy->Scoring_Rules()->Weight(QStringLiteral("OK_AST")), 6);
            checkScores(copy);
            // the roster's score column
            QTest::mouseClick(dialog->SideButton(cxOwnPlayers), Qt::LeftButton);
            TDataSet* roster = dialog->Data().exPlayers;
            int rows = 0;
            for (roster->First(); !roster->Eof(); roster->Next(), ++rows) {
                const auto* player = static_cast<const TQXPlayer*>(dialog->Data().exPlayers->CurrentObject());
                QCOMPARE(roster->FieldByName(QStringLiteral("Score"))->AsInteger(),
                         EngineFixture::ExpectedScore(player));
            }
            QCOMPARE(rows, copy->Team()->PlayersCount());
            QTest::mouseClick(dialog->btnConferma, Qt::LeftButton);
        });
        form.acEditPartita->trigger();
        QVERIFY(closer.Acted());
        QCOMPARE(form.PartitaCorrente(), game);
        QCOMPARE(game->Scoring_Rules()->Weight(QStringLiteral("OK_AST")), 6);
        QVERIFY(dynamic_cast<TfmPlayer*>(game->Team()->Players(0)->FrameInCampo()) ||
                dynamic_cast<TfmRiserva*>(game->Team()->Players(0)->FrameInBench()));
        checkScores(game);
    }

    // A document written elsewhere, or kept from before its weights changed, holds scores that its
    // counters do not give: opened, the game and its panels show the counters' scores, and looking at
    // it is no change that asks to be saved.
    void aDocumentWithStaleScoresOpensWithTheCountersScores() {
        const QString fileName = copyOfSample();
        {
            const TVaultPtr<TQXGame> written = TQXGame::OpenDocument(fileName);
            EngineFixture::MakeScoresStale(written.get());
            written->SaveToFile(fileName);
        }
        TWindow form;
        form.show();
        form.ApriPartita(fileName);
        TQXGame* game = form.PartitaCorrente();
        QVERIFY(game);
        QCOMPARE(game->Scoring_Rules()->Weight(QStringLiteral("OK_AST")), 4);
        checkScores(game);
        QVERIFY(!game->IsChanged());
    }

    void saveAsMovesTheRecoveryCopyToTheNewName() {
        const QString fileName = copyOfSample();
        TWindow form;
        form.ApriPartita(fileName);
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QVERIFY(QFile::exists(fileName + ".autosave"));

        const QString newName = m_dir->filePath("Renamed.qxgame");
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({newName}));
        form.AskSaveGameAs();
        QVERIFY(dialogs.VerifyDone());
        QVERIFY(!QFile::exists(fileName + ".autosave"));
        QCOMPARE(form.NomeFile(), newName);
        QCOMPARE(descriptionIn(newName), QStringLiteral("Changed"));
        QVERIFY(form.AutoSave()->Active());
        // Nothing changed since: no copy of the new name.
        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QVERIFY(!QFile::exists(newName + ".autosave"));
        form.PartitaCorrente()->SetDescription(QStringLiteral("Again"));
        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QCOMPARE(descriptionIn(newName + ".autosave"), QStringLiteral("Again"));
        QCOMPARE(QXConfig::GetRegistry().HistoryFiles().first(), fileName);
        QVERIFY(!QXConfig::GetRegistry().HistoryFiles().contains(newName));
    }

    // Save as names a game without a code after its new document; a code the game has, typed by the
    // scout or made from its season, competition and turn, is what the exports show and stays.
    void saveAsKeepsTheGamesCode_data() {
        QTest::addColumn<bool>("withCode");
        QTest::newRow("the document's code") << true;
        QTest::newRow("no code") << false;
    }
    void saveAsKeepsTheGamesCode() {
        QFETCH(bool, withCode);
        const QString fileName = copyOfSample();
        const QString code =
            withCode ? TQXGame::OpenDocument(fileName)->Id() : QStringLiteral("RENAMED.QXGAME");
        QVERIFY(!code.isEmpty());
        TWindow form;
        form.ApriPartita(fileName);
        if (!withCode) form.PartitaCorrente()->SetId(QString());
        form.UpdateActions();
        const QString newName = m_dir->filePath("Renamed.qxgame");
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({newName}));
        form.acSalvaCome->trigger();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(form.NomeFile(), newName);
        QCOMPARE(form.PartitaCorrente()->Id(), code);
        QCOMPARE(TQXGame::OpenDocument(newName)->Id(), code);
    }

    // The open and new-game dialogs start in the folder of the last game opened or made; save as starts
    // in the open game's own folder, so that a game opened from one folder is not saved into another,
    // and moves neither the working folder nor the recent games.
    void theDialogsStartWhereTheGamesAre() {
        QTemporaryDir remembered;
        const auto restore = qScopeGuard([] { QXConfig::GetRegistry().SetDefaultWorkingPath(QString()); });
        QXConfig::GetRegistry().SetDefaultWorkingPath(remembered.path());
        const QString opened = copyOfSample();
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Copies")));
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("New")));
        const QString copy = m_dir->filePath("Copies/Copy.qxgame");
        const QString made = m_dir->filePath("New/Made.qxgame");
        TWindow form;
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({opened}));
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({copy}));
        dialogs.ExpectSaveFile(TFileDialogResult{});
        dialogs.ExpectOpenFile(TFileDialogResult{});
        dialogs.ExpectSelectOption(0, QXConsts::MsgTitoloOpzioniPartita());
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({made}), QXConsts::MsgNuovaPartita());
        dialogs.ExpectOpenFile(TFileDialogResult{});
        form.UpdateActions();
        for (TAction* command : {form.acApriPartita, form.acSalvaCome, form.acSalvaCome, form.acApriPartita})
            command->trigger();
        {
            const TModalCloser closer(leaveSetupDialog);
            form.acNuovaPartita->trigger();
            QVERIFY(closer.Acted());
        }
        form.acApriPartita->trigger();
        QVERIFY(dialogs.VerifyDone());

        QStringList folders;
        for (const TDialogCall& call : dialogs.Log())
            if (call.Kind != TDialogKind::SelectOption) folders << call.File.InitialDir;
        const QString games = m_dir->path();
        QCOMPARE(folders, (QStringList{remembered.path(), games, m_dir->filePath("Copies"), games, games,
                                       m_dir->filePath("New")}));
        QCOMPARE(dialogs.Log().at(1).File.FileName, QStringLiteral("Final.qxgame"));
        QCOMPARE(dialogs.Log().at(2).File.FileName, QStringLiteral("Copy.qxgame"));
        const QStringList recent = QXConfig::GetRegistry().HistoryFiles();
        QCOMPARE(recent.first(), opened);
        QVERIFY(!recent.contains(copy));
        QVERIFY(!recent.contains(made));
    }

    // At the very first start the program's folder in the documents does not exist yet: the first pass
    // makes it when it unpacks the samples. The open dialog starts there all the same; without it, in
    // the documents; a remembered folder that is gone is passed over too.
    void theOpenDialogFindsTheProgramsFolderAtTheFirstStart() {
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const auto restore = qScopeGuard([&oldHome] {
            qputenv("HOME", oldHome);
            QXConfig::GetRegistry().SetDefaultWorkingPath(QString());
        });
        qputenv("HOME", home.path().toLocal8Bit());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(documents.startsWith(home.path()));
        QVERIFY(QDir().mkpath(documents));
        QXConfig::GetRegistry().SetDefaultWorkingPath(QString());
        TWindow form;
        form.UpdateActions();
        const auto openDialogStartsIn = [&form](const QString& folder) {
            TScriptedDialogs dialogs;
            dialogs.ExpectOpenFile(TFileDialogResult{});
            form.acApriPartita->trigger();
            QVERIFY(dialogs.VerifyDone());
            QCOMPARE(dialogs.Log().first().File.InitialDir, folder);
        };
        openDialogStartsIn(documents);
        // as the first pass leaves it
        QVERIFY(QDir().mkpath(documents + QStringLiteral("/Courtlog/Samples")));
        openDialogStartsIn(documents + QStringLiteral("/Courtlog/"));
        QXConfig::GetRegistry().SetDefaultWorkingPath(home.filePath(QStringLiteral("gone")));
        openDialogStartsIn(documents);
    }

    // Editors and other programs put a byte-order mark before the declaration: the game opens as it
    // does without one.
    void aByteOrderMarkChangesNothingInTheGame() {
        const QString plain = copyOfSample();
        const QString marked = m_dir->filePath("Marked.qxgame");
        WriteFile(marked, "\xEF\xBB\xBF" + ReadFile(plain));
        const auto opened = [](const QString& fileName) {
            TWindow form;
            form.ApriPartita(fileName);
            return form.PartitaCorrente() ? form.PartitaCorrente()->SaveToXMLData() : QByteArray();
        };
        const QByteArray fromPlain = opened(plain);
        QVERIFY(!fromPlain.isEmpty());
        QCOMPARE(opened(marked), fromPlain);
    }

    void autoSaveWritesOnlyAChangedGameWithADocument() {
        const TIniValue seconds(QStringLiteral("AutoSaveSeconds"), QStringLiteral("7"));
        const QString fileName = copyOfSample();
        TWindow form;
        QVERIFY(form.AutoSave());
        QCOMPARE(form.AutoSave()->IntervalSeconds(), 7);
        QVERIFY(form.AutoSave()->Active());
        form.ApriPartita(fileName);
        const QString recovery = form.RecoveryFileName();

        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QVERIFY(!QFile::exists(recovery));

        // While the set-up dialog edits a record, the game is half changed: the tick passes.
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        bool editing = true;
        form.SetupDialogEditing = [&] { return editing; };
        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QVERIFY(!QFile::exists(recovery));

        editing = false;
        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QCOMPARE(descriptionIn(recovery), QStringLiteral("Changed"));
        QVERIFY(form.PartitaCorrente()->IsChanged());

        // A game without a document (as while a team document is edited) leaves no copy anywhere.
        form.PartitaCorrente()->Unchanged();
        form.CloseGame();
        QVERIFY(!QFile::exists(recovery));
        form.LoadGameFile(fileName);
        form.PartitaCorrente()->SetDescription(QStringLiteral("Nowhere"));
        QVERIFY(form.NomeFile().isEmpty());
        const QStringList before = QDir::current().entryList(QDir::Files);
        QVERIFY(!form.AutoSave()->Tick());
        QCOMPARE(QDir::current().entryList(QDir::Files), before);
    }

    // A copy that cannot be written (here a folder stands in its place, as a read-only or full folder
    // would refuse it) is told once in the top bar, without a box and without taking the keyboard;
    // when writing works again the scout is told so, and the notice goes.
    void aFailingAutoSaveIsToldOnceInTheTopBar() {
        const QString fileName = copyOfSample();
        TWindow form;
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ApriPartita(fileName);
        const QString recovery = form.RecoveryFileName();
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(!form.lblAutoSave->isVisible());
        QVERIFY(QDir().mkdir(recovery));
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        const auto tick = [&form] {
            QVERIFY(form.AutoSave()->Tick());
            form.AutoSave()->WaitForWrite();
        };
        tick();
        QVERIFY(form.lblAutoSave->isVisible());
        QCOMPARE(form.lblAutoSave->parentWidget(), form.panlTop);
        const QString failed = form.lblAutoSave->text();
        const QString told = Format(QXConsts::MsgSalvataggioAutoFallito(), {"Final.qxgame.autosave", "%"});
        QVERIFY2(failed.startsWith(told.section(u'%', 0, 0)), qPrintable(failed));
        QVERIFY(form.lblAutoSave->toolTip().startsWith(failed));
        QVERIFY(form.lblAutoSave->toolTip().endsWith(QDir::toNativeSeparators(recovery)));
        // the next failures of the run change nothing
        form.lblAutoSave->setText(QStringLiteral("seen"));
        tick();
        tick();
        QCOMPARE(form.lblAutoSave->text(), QStringLiteral("seen"));
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&form));
        QVERIFY(!QApplication::activeModalWidget());

        QVERIFY(QDir().rmdir(recovery));
        tick();
        QCOMPARE(descriptionIn(recovery), QStringLiteral("Changed"));
        QCOMPARE(form.lblAutoSave->text(),
                 Format(QXConsts::MsgSalvataggioAutoRipreso(), {"Final.qxgame.autosave"}));
        QVERIFY(form.lblAutoSave->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!form.lblAutoSave->isVisible(), 15000);
        QCOMPARE(QApplication::focusWidget(), focused);
    }

    // At the narrowest screen the notice and a long document title share the top bar: each gives way
    // and neither runs into the other or pushes the bar's buttons away. A document saved elsewhere
    // ends the notice (the game is safe there); a copy that fails again is told again.
    void theAutoSaveNoticeSharesTheBarAndEndsWithTheDocumentSaved() {
        QDir(m_dir->path())
            .mkpath(QStringLiteral("a folder with a rather long name/and a longer one inside"));
        const QString fileName = copyOfSample(
            QStringLiteral("a folder with a rather long name/and a longer one inside/Regional Final.qxgame"));
        TWindow form;
        form.resize(1366, 740);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ApriPartita(fileName);
        const QString recovery = form.RecoveryFileName();
        QVERIFY(QDir().mkdir(recovery));
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        QVERIFY(form.AutoSave()->Tick());
        form.AutoSave()->WaitForWrite();
        QApplication::processEvents();
        QVERIFY(form.lblAutoSave->isVisible());

        const auto inBar = [&form](const QWidget* widget) {
            return QRect(widget->mapTo(form.panlTop, QPoint(0, 0)), widget->size());
        };
        QVERIFY(inBar(form.MenuToolbar).right() < inBar(form.lblTitle).left());
        QVERIFY(inBar(form.lblTitle).right() < inBar(form.lblAutoSave).left());
        QVERIFY(inBar(form.lblAutoSave).right() < inBar(form.ConfigToolBar).left());
        QVERIFY(form.ConfigToolBar->width() >= form.ConfigToolBar->sizeHint().width());
        QVERIFY(form.panlTop->rect().contains(inBar(form.ConfigToolBar)));
        for (QLabel* label : {form.lblTitle, form.lblAutoSave})
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text().left(12)),
                     qPrintable(label->objectName()));

        const QString elsewhere = m_dir->filePath(QStringLiteral("Final elsewhere.qxgame"));
        form.SaveGameAs(elsewhere);
        QVERIFY(QFile::exists(elsewhere));
        QVERIFY(!form.lblAutoSave->isVisible());
        QVERIFY(QDir().rmdir(recovery));

        // the new copy's folder refuses it too: told again
        QVERIFY(QDir().mkdir(form.RecoveryFileName()));
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed again"));
        QVERIFY(form.AutoSave()->Tick());
        form.AutoSave()->WaitForWrite();
        QVERIFY(form.lblAutoSave->isVisible());
        QVERIFY(QDir().rmdir(form.RecoveryFileName()));
    }

    // The files of an export go beside the game document: a game never saved is saved first, through
    // the save-as dialog, and nothing is exported when the scout cancels it.
    void anExportOfAGameNeverSavedAsksToSaveFirst_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }
    void anExportOfAGameNeverSavedAsksToSaveFirst() {
        QFETCH(bool, save);
        QStringList exported;
        QXExports::RegisterExport(TQXExportKind::HTML, [&exported](const TQXExportRequest& request) {
            exported << request.NomeFile;
        });
        const auto unregister = qScopeGuard([] { QXExports::RegisterExport(TQXExportKind::HTML, {}); });
        TWindow form;
        form.LoadGameFile(copyOfSample());
        QVERIFY(form.NomeFile().isEmpty());
        form.UpdateActions();
        const QString newName = m_dir->filePath("Exported.qxgame");
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(save ? TScriptedDialogs::Chosen({newName}) : TFileDialogResult{});
        if (save) dialogs.ExpectSelectOption(0, QXConsts::MsgTitoloOpzioniHtml());
        form.acPublish->trigger();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(exported, save ? QStringList{newName} : QStringList{});
        QCOMPARE(form.NomeFile(), save ? newName : QString());
        QCOMPARE(QFile::exists(newName), save);
    }

    // A photo chosen while the game had no document is known by its full name; the first save brings it
    // into the document's folder, where the panels and the reopened game find it by name.
    void theFirstSaveBringsThePicturesIntoTheFolder() {
        QTemporaryDir elsewhere;
        QImage red(16, 16, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString photo = elsewhere.filePath(QStringLiteral("ada.png"));
        QVERIFY(red.save(photo));
        TWindow form;
        form.LoadGameFile(sampleGame());
        QVERIFY(form.NomeFile().isEmpty());
        TQXPlayer* player = form.PartitaCorrente()->Opponents()->Players(0);
        player->SetPicture(photo);

        const QString fileName = m_dir->filePath("First.qxgame");
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({fileName}));
        form.AskSaveGameAs();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(player->Picture(), QStringLiteral("ada.png"));
        QCOMPARE(QImage(m_dir->filePath("ada.png")).pixelColor(4, 4), QColor(Qt::red));
        QVERIFY(QFile::exists(photo));
        const TVaultPtr<TQXGame> saved = TQXGame::OpenDocument(fileName);
        QCOMPARE(saved->Opponents()->Players(0)->Picture(), QStringLiteral("ada.png"));
    }

    void withAutoSaveOffThereIsNoneAndSaveAsWorks() {
        const TIniValue off(QStringLiteral("AutoSave"), QStringLiteral("0"));
        TWindow form;
        QVERIFY(!form.AutoSave());
        form.ApriPartita(copyOfSample());
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        form.AutoSaveTick();
        const QString newName = m_dir->filePath("Off.qxgame");
        form.SaveGameAs(newName);
        QCOMPARE(descriptionIn(newName), QStringLiteral("Changed"));
        QVERIFY(!form.PartitaCorrente()->IsChanged());
    }
};

QTEST_MAIN(TestFMainDocuments)
#include "tst_FMainDocuments.moc"
