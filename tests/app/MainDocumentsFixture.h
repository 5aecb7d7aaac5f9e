#pragma once

// What the tests of the main window's documents share: the sample game and copies of it in a folder of
// the test's own, a main window that closes its game as the program does, and the set-up dialog left
// without saving.

#include "PanelFixture.h"
#include "app/main/FMainModern.h"
#include "app/setup/FInput.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace MainDocumentsFixture {

inline QString SampleGame() {
    return QDir::cleanPath(
        QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame"));
}

inline QString DescriptionIn(const QString& fileName) {
    return TQXGame::OpenDocument(fileName)->Description();
}

// The sample game's description as its document holds it.
inline QString SampleDescription() {
    return DescriptionIn(SampleGame());
}

// A small game ready for play, of one team or two: `own` players ("1".."n") on the own roster and
// `opponents` on the other (EngineFixture::MakeGame).
inline TVaultPtr<TQXGame> SmallGame(int own, int opponents, bool doubleTeam) {
    TVaultPtr<TQXGame> game = EngineFixture::MakeGame(own, opponents);
    game->SetDoubleTeam(doubleTeam);
    game->SetSeason(QStringLiteral("2026/27"));
    game->SetCompetition(QStringLiteral("League"));
    game->SetTurn(QStringLiteral("1"));
    game->SetPlace(QStringLiteral("Home"));
    return game;
}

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
inline void LeaveSetupDialog(QDialog& shown) {
    auto* dialog = qobject_cast<TfmInput*>(&shown);
    QVERIFY(dialog);
    dialog->CancelPage();
    dialog->Abandon();
}

// A test of documents: each test function starts with a folder of its own (NewFolder, from init).
class TDocumentsTest : public PanelFixture::PanelTest {
protected:
    std::unique_ptr<QTemporaryDir> m_dir;

    void NewFolder() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // A copy of the sample game in the test's folder.
    QString CopyOfSample(const QString& name = QStringLiteral("Final.qxgame")) {
        QString fileName = m_dir->filePath(name);
        QFile::remove(fileName);
        if (!QFile::copy(SampleGame(), fileName)) qFatal("no sample game");
        return fileName;
    }

    // A recovery copy beside the document that differs from it by its description.
    QString RecoveryCopyOf(const QString& fileName) {
        const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(fileName);
        game->SetDescription(QStringLiteral("Recovered"));
        game->SaveToFile(fileName + ".autosave");
        return fileName + ".autosave";
    }
};

} // namespace MainDocumentsFixture
