// The game set-up dialog as its tests open it: a dialog over a game of this test's own, the roster the
// players page shows, the team and rules documents saved and opened through the scripted file dialogs,
// and a folder of the test's own for them.
#pragma once

#include "app/setup/FInput.h"
#include "app/setup/FInputPages.h"

#include "PanelFixture.h"
#include "common/ErrorRecorder.h"
#include "common/ScriptedDialogs.h"
#include "controls/base/NVXActions.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace InputFixture {

inline const TfmInput::TActiveContext kAllPages{cxGame,     cxOwnTeam,    cxOwnPlayers,
                                                cxOpponent, cxOppPlayers, cxScoring};

inline void set(TDataSet* dataSet, const char* name, const QVariant& value) {
    dataSet->FieldByName(QString::fromLatin1(name))->SetAsVariant(value);
}

class InputTest : public PanelFixture::PanelTest {
protected:
    std::unique_ptr<QTemporaryDir> m_dir;
    TVaultPtr<TQXGame> game;
    std::unique_ptr<TfmInput> dialog;

    void open(const TVaultPtr<TQXGame>& edited, const TfmInput::TActiveContext& pages = kAllPages,
              const QString& folder = QString()) {
        dialog = std::make_unique<TfmInput>(pages);
        if (!folder.isEmpty()) dialog->SetPartitaPath(folder);
        dialog->SetPartita(edited.get());
        dialog->show();
    }
    const QXFormDataSets::TInputDataSets& data() const { return dialog->Data(); }
    // A complete two-team game of five players a side.
    static TVaultPtr<TQXGame> completeGame() {
        TVaultPtr<TQXGame> made = EngineFixture::MakeGame(5, 5);
        made->SetDoubleTeam(true);
        made->SetNum_Players_Available(5);
        made->SetSeason(QStringLiteral("2026/27"));
        made->SetCompetition(QStringLiteral("League"));
        made->SetTurn(QStringLiteral("1"));
        made->SetPlace(QStringLiteral("Home"));
        return made;
    }
    // Appends a player to the roster the players page shows and confirms it.
    void enterPlayer(int number) {
        TDataSet* players = data().exPlayers;
        players->Append();
        set(players, "Id", QString::number(number));
        set(players, "Number", number);
        set(players, "PlayerName", QStringLiteral("Name %1").arg(number));
        set(players, "PlayerSurname", QStringLiteral("Surname %1").arg(number));
        dialog->acDataSetPost->trigger();
    }
    // Saves the page's document under the name through the scripted save dialog.
    void saveDocumentAs(const QString& fileName) {
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({fileName}));
        dialog->acSave->trigger();
        QVERIFY(dialogs.VerifyDone());
    }
    // Opens the document through the scripted open dialog; answers the errors reported.
    QStringList openDocument(const QString& fileName) {
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({fileName}));
        TErrorRecorder errors;
        dialog->acLoad->trigger();
        dialogs.VerifyDone();
        return errors.Messages();
    }
    QString folder() const { return m_dir->path() + u'/'; }
    // The scout clicks into the box, selects what it holds and types over it.
    static void typeOver(QLineEdit* control, const QString& text) {
        QVERIFY(control);
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::keyClick(control, Qt::Key_Home);
        QTest::keyClick(control, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(control, text);
    }

    // A folder of the test's own, made before each test; the dialog and the game go after it.
    void makeFolder() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void closeDialog() {
        dialog.reset();
        game.reset();
    }
};

} // namespace InputFixture
