#include "app/main/QXAutoSave.h"

#include "common/TestFiles.h"
#include "core/NVMultiLanguage.h"
#include "model/MScoring.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <future>
#include <thread>

namespace {

// A writer the test holds back: it writes only once released, so a write can be caught in flight.
struct THeldWriter {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> calls = 0;
    std::atomic<bool> finished = false;

    TQXAutoSave::TWriter Writer() {
        return [this](const QString& fileName, const QByteArray& bytes) {
            ++calls;
            released.wait();
            QString reason = TQXAutoSave::WriteFile(fileName, bytes);
            finished = true;
            return reason;
        };
    }
};

} // namespace

class TestQXAutoSave : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void aTickWritesWhatTheSnapshotGives() {
        const QString fileName = m_dir.filePath("tick.qxgame.autosave");
        std::optional<TQXAutoSaveJob> next = TQXAutoSaveJob{fileName, "first"};
        TQXAutoSave autoSave(3, [&] { return std::exchange(next, std::nullopt); });
        QSignalSpy written(&autoSave, &TQXAutoSave::Written);
        QVERIFY(autoSave.Tick());
        autoSave.WaitForWrite();
        QCOMPARE(ReadFile(fileName), QByteArray("first"));
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.at(0).at(0).toString(), fileName);
        // Nothing to write: the copy on disk stays.
        QVERIFY(!autoSave.Tick());
        autoSave.WaitForWrite();
        QCOMPARE(written.size(), 1);
        QCOMPARE(ReadFile(fileName), QByteArray("first"));
    }

    // Two writes of one file must never run at once; the late tick is dropped without even rendering.
    void aTickDuringAWriteIsSkipped() {
        const QString fileName = m_dir.filePath("held.qxgame.autosave");
        THeldWriter held;
        int snapshots = 0;
        TQXAutoSave autoSave(
            3,
            [&] {
                ++snapshots;
                return std::optional<TQXAutoSaveJob>(TQXAutoSaveJob{fileName, QByteArray::number(snapshots)});
            },
            nullptr, held.Writer());
        QVERIFY(autoSave.Tick());
        QVERIFY(autoSave.Writing());
        QVERIFY(!autoSave.Tick());
        QCOMPARE(snapshots, 1);
        held.release.set_value();
        autoSave.WaitForWrite();
        QVERIFY(!autoSave.Writing());
        QCOMPARE(held.calls.load(), 1);
        QVERIFY(autoSave.Tick());
        autoSave.WaitForWrite();
        QCOMPARE(ReadFile(fileName), QByteArray("2"));
    }

    // Quitting stops the auto-save: the copy in flight must be whole on disk when Stop returns, and
    // nothing starts it again.
    void stopWaitsForTheWriteAndEndsForGood() {
        const QString fileName = m_dir.filePath("stop.qxgame.autosave");
        THeldWriter held;
        TQXAutoSave autoSave(
            1,
            [&] {
                return std::optional<TQXAutoSaveJob>(TQXAutoSaveJob{fileName, "whole"});
            },
            nullptr, held.Writer());
        autoSave.Start();
        QVERIFY(autoSave.Active());
        QVERIFY(autoSave.Tick());
        std::thread releaser([&] { held.release.set_value(); });
        autoSave.Stop();
        releaser.join();
        QVERIFY(held.finished);
        QCOMPARE(ReadFile(fileName), QByteArray("whole"));
        autoSave.Start();
        autoSave.Resume();
        QVERIFY(!autoSave.Active());
    }

    void suspendingHoldsTheTicksUntilTheLastResume() {
        TQXAutoSave autoSave(1, [] { return std::optional<TQXAutoSaveJob>(); });
        autoSave.Start();
        autoSave.Suspend();
        autoSave.Suspend();
        QVERIFY(!autoSave.Active());
        autoSave.Resume();
        QVERIFY(!autoSave.Active());
        autoSave.Resume();
        QVERIFY(autoSave.Active());
    }

    void aFailedWriteIsReportedAndLeavesNoFile() {
        const QString fileName = m_dir.filePath("missing/folder/x.autosave");
        TQXAutoSave autoSave(1, [&] { return std::optional<TQXAutoSaveJob>(TQXAutoSaveJob{fileName, "x"}); });
        QSignalSpy failed(&autoSave, &TQXAutoSave::WriteFailed);
        QVERIFY(autoSave.Tick());
        autoSave.WaitForWrite();
        QCOMPARE(failed.size(), 1);
        QVERIFY(!failed.at(0).at(1).toString().isEmpty());
        QVERIFY(!QFile::exists(fileName));
    }

    // A folder that cannot take the copy fails at every tick: the run of failures is told once, its
    // end once, and a failure after that starts a new run. A copy of another file failing is news, and
    // so is the next failure once the run was forgotten.
    void aRunOfFailuresIsToldOnceAndItsEndOnce() {
        QString file = QStringLiteral("a.qxgame.autosave");
        QStringList outcomes{"full", "full", "", "", "read-only", "read-only", "read-only"};
        TQXAutoSave autoSave(
            1,
            [&] {
                return std::optional<TQXAutoSaveJob>(TQXAutoSaveJob{file, "x"});
            },
            nullptr, [&](const QString&, const QByteArray&) { return outcomes.takeFirst(); });
        QSignalSpy started(&autoSave, &TQXAutoSave::FailuresStarted);
        QSignalSpy ended(&autoSave, &TQXAutoSave::FailuresEnded);
        const auto tick = [&autoSave] {
            QVERIFY(autoSave.Tick());
            autoSave.WaitForWrite();
        };
        tick();
        tick();
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.at(0), (QVariantList{file, "full"}));
        QCOMPARE(autoSave.FailingFile(), file);
        tick();
        tick();
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.at(0).at(0).toString(), file);
        QVERIFY(autoSave.FailingFile().isEmpty());
        tick();
        QCOMPARE(started.size(), 2);
        file = QStringLiteral("b.qxgame.autosave");
        tick();
        QCOMPARE(started.size(), 3);
        QCOMPARE(started.at(2), (QVariantList{file, "read-only"}));
        autoSave.ForgetFailures();
        tick();
        QCOMPARE(started.size(), 4);
        QCOMPARE(ended.size(), 1);
    }

    // A program killed at any instant of an auto-save leaves a recovery copy that opens whole: the one
    // before the write, or the new one.
    void aKillMidSaveLeavesAWholeCopy() {
        MScoring::RegisterClasses();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        const ScopedFormatSettings settings(FormatSettings::Invariant());
        const QString fileName = m_dir.filePath("killed.qxgame.autosave");
        for (int round = 0; round < 4; ++round) {
            QProcess child;
            child.start(QStringLiteral(COURTLOG_AUTOSAVE_CHILD), {fileName});
            QVERIFY(child.waitForStarted());
            // Lines "N" tell a copy is on disk, "S N" that the write of copy N begins.
            QByteArray output;
            auto lastLine = [&] { return output.trimmed().split('\n').last(); };
            auto waitFor = [&](auto done) {
                while (!done()) {
                    if (!child.waitForReadyRead(120000)) return false;
                    output += child.readAllStandardOutput();
                }
                return true;
            };
            QVERIFY(waitFor([&] { return !lastLine().startsWith('S') && lastLine().toInt() >= 2 + round; }));
            QVERIFY(waitFor([&] { return lastLine().startsWith('S'); }));
            // The kill falls within the file write, or just after it.
            QThread::usleep(QRandomGenerator::global()->bounded(3000));
            child.kill();
            QVERIFY(child.waitForFinished());
            output += child.readAllStandardOutput();
            int last = 0;
            for (const QByteArray& line : output.trimmed().split('\n'))
                if (!line.startsWith('S')) last = line.toInt();

            TVaultPtr<TQXGame> game;
            try {
                game = TQXGame::OpenDocument(fileName);
            } catch (const Exception& e) {
                QFAIL(qPrintable("a broken recovery copy: " + e.Message()));
            }
            const int onDisk = game->Description().mid(6).toInt();
            QVERIFY2(game->Description().startsWith("Write ") && (onDisk == last || onDisk == last + 1),
                     qPrintable(game->Description() + " after " + QString::number(last)));
            QVERIFY(game->EventsCount() > 1000);
        }
    }
};

QTEST_GUILESS_MAIN(TestQXAutoSave)
#include "tst_QXAutoSave.moc"
