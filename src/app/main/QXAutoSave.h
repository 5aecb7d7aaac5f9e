#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <future>
#include <optional>

// One recovery copy to write: the document's bytes, rendered on the GUI thread, and the file they go to.
struct TQXAutoSaveJob {
    QString FileName;
    QByteArray Bytes;
};

// The auto-save of the open game. Every few seconds a timer of the GUI thread asks for a snapshot: the
// game rendered to memory there, where the model lives. The bytes then go to disk on a worker thread
// through QSaveFile, so the GUI never waits for the disk and the file on disk is always a whole
// document: the previous copy until the new one is complete, then the new one. A tick that comes while
// the previous write is still running is skipped, so two writes never overlap.
class TQXAutoSave : public QObject {
    Q_OBJECT
public:
    // Asked on the GUI thread at each tick; nothing: there is nothing to write this time.
    using TSnapshot = std::function<std::optional<TQXAutoSaveJob>()>;

    // Runs on the worker thread: writes the bytes, answers the reason of a failure or nothing.
    using TWriter = std::function<QString(const QString& fileName, const QByteArray& bytes)>;

    // An interval below one second is taken as one: with none the ticks would follow each other
    // without a pause and keep the GUI thread rendering. The writer is WriteFile unless given.
    TQXAutoSave(int intervalSeconds, TSnapshot snapshot, QObject* parent = nullptr, TWriter writer = {});
    // Waits for a write in flight, so that the copy it writes is whole.
    ~TQXAutoSave() override;
    TQXAutoSave(const TQXAutoSave&) = delete;
    TQXAutoSave& operator=(const TQXAutoSave&) = delete;

    int IntervalSeconds() const { return m_intervalSeconds; }
    void Start();
    // No ticks until Resume; a write in flight goes on. Suspending twice needs resuming twice.
    void Suspend();
    void Resume();
    bool Suspended() const { return m_suspended > 0; }
    // Ends the ticks for good (Start and Resume do nothing afterwards) and waits until the last copy
    // is on disk.
    void Stop();
    bool Stopped() const { return m_stopped; }
    bool Active() const { return m_timer.isActive(); }

    // One tick: takes a snapshot and starts writing it, unless a write is still running or there is
    // nothing to write. Answers whether a write was started.
    bool Tick();
    bool Writing() const;
    // Waits for the write in flight, if any, and reports its outcome (Written or WriteFailed).
    void WaitForWrite();

    // The worker's part, also usable alone: replaces the file with the bytes in one step. Empty on
    // success, else the reason.
    static QString WriteFile(const QString& fileName, const QByteArray& bytes);

    // The file whose copies fail since the last one written, empty while writing works.
    QString FailingFile() const { return m_failingFile; }
    // Forgets a run of failures without a copy written (the game they protected is closed): the next
    // failure is news again.
    void ForgetFailures() { m_failingFile.clear(); }

signals:
    void Written(const QString& fileName);
    void WriteFailed(const QString& fileName, const QString& reason);
    // A copy failed after copies were written (or of another file than the failing one): a run of
    // failures starts. The failures that follow in the run, every few seconds, are not told again.
    void FailuresStarted(const QString& fileName, const QString& reason);
    // A copy was written after a run of failures.
    void FailuresEnded(const QString& fileName);

private:
    // Takes the outcome of a finished write and reports it; nothing while it runs.
    void collect();

    int m_intervalSeconds;
    TSnapshot m_snapshot;
    TWriter m_writer;
    QTimer m_timer;
    int m_suspended = 0;
    bool m_stopped = false;
    QString m_pendingFile;
    QString m_failingFile;
    std::future<QString> m_pending;
};
