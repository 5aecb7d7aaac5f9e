#include "app/main/FMainModern.h"
#include "app/setup/FInput.h"
#include "app/live/FPlayer.h"

#include "MainDocumentsFixture.h"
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

} // namespace

using namespace MainDocumentsFixture;

class TestFMainDocuments : public MainDocumentsFixture::TDocumentsTest {
    Q_OBJECT

private slots:
    void init() { NewFolder(); }

    void quitAsksAboutAChangedGame_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("yes") << int(mrYes) << true << "Changed";
        QTest::newRow("no") << int(mrNo) << true << SampleDescription();
        QTest::newRow("cancel") << int(mrCancel) << false << SampleDescription();
    }
    void quitAsksAboutAChangedGame() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(QString, saved);
        const QString fileName = CopyOfSample();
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
        QCOMPARE(DescriptionIn(fileName), saved);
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
        form.ApriPartita(CopyOfSample());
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
            openName = CopyOfSample();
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
        const TModalCloser closer(LeaveSetupDialog);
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
            QCOMPARE(DescriptionIn(openName), SampleDescription());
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
        const QString fileName = CopyOfSample();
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
        QVERIFY(QFile::copy(QFileInfo(SampleGame()).dir().filePath("Riverside Herons.qxteam"), fileName));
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
        const QString fileName = CopyOfSample();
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
        const QString fileName = CopyOfSample();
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
            const TModalCloser closer(LeaveSetupDialog);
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
        const TModalCloser closer(LeaveSetupDialog);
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
        const QString fileName = CopyOfSample();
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
        const QString fileName = CopyOfSample();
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
        const QString fileName = CopyOfSample();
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
        QCOMPARE(DescriptionIn(newName), QStringLiteral("Changed"));
        QVERIFY(form.AutoSave()->Active());
        // Nothing changed since: no copy of the new name.
        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QVERIFY(!QFile::exists(newName + ".autosave"));
        form.PartitaCorrente()->SetDescription(QStringLiteral("Again"));
        form.AutoSaveTick();
        form.AutoSave()->WaitForWrite();
        QCOMPARE(DescriptionIn(newName + ".autosave"), QStringLiteral("Again"));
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
        const QString fileName = CopyOfSample();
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
        const QString opened = CopyOfSample();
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
            const TModalCloser closer(LeaveSetupDialog);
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
        const QString plain = CopyOfSample();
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
        const QString fileName = CopyOfSample();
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
        QCOMPARE(DescriptionIn(recovery), QStringLiteral("Changed"));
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
        const QString fileName = CopyOfSample();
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
        QCOMPARE(DescriptionIn(recovery), QStringLiteral("Changed"));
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
        const QString fileName = CopyOfSample(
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
        form.LoadGameFile(CopyOfSample());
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
        form.LoadGameFile(SampleGame());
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
        form.ApriPartita(CopyOfSample());
        form.PartitaCorrente()->SetDescription(QStringLiteral("Changed"));
        form.AutoSaveTick();
        const QString newName = m_dir->filePath("Off.qxgame");
        form.SaveGameAs(newName);
        QCOMPARE(DescriptionIn(newName), QStringLiteral("Changed"));
        QVERIFY(!form.PartitaCorrente()->IsChanged());
    }
};

QTEST_MAIN(TestFMainDocuments)
#include "tst_FMainDocuments.moc"
