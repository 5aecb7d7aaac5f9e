/*
 * Saves recovery copies in the background. Tick takes a snapshot, hands it to an asynchronous
 * worker and keeps the future in m_pending; collect later takes the result out and turns it into
 * signals. m_pending is the only slot, so no new write starts until the previous result has been
 * collected.
 */
#include "app/main/QXAutoSave.h"

#include <QSaveFile>

#include <algorithm>
#include <chrono>
#include <utility>

TQXAutoSave::TQXAutoSave(int intervalSeconds, TSnapshot snapshot, QObject* parent, TWriter writer)
    : QObject(parent), m_intervalSeconds(std::max(1, intervalSeconds)), m_snapshot(std::move(snapshot)),
      m_writer(writer ? std::move(writer) : TWriter(&TQXAutoSave::WriteFile)) {
    m_timer.setInterval(std::chrono::seconds(m_intervalSeconds));
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

TQXAutoSave::~TQXAutoSave() {
    // The worker reaches m_writer through this object, so the object must outlast it.
    if (m_pending.valid()) m_pending.wait();
}

void TQXAutoSave::Start() {
    if (!m_stopped && m_suspended == 0) m_timer.start();
}

void TQXAutoSave::Suspend() {
    ++m_suspended;
    m_timer.stop();
}

void TQXAutoSave::Resume() {
    if (m_suspended > 0 && --m_suspended == 0) Start();
}

void TQXAutoSave::Stop() {
    m_stopped = true;
    m_timer.stop();
    WaitForWrite();
}

bool TQXAutoSave::Writing() const {
    return m_pending.valid() && m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

bool TQXAutoSave::Tick() {
    // Frees the slot if the last write has finished; a future still valid afterwards belongs to a
    // running write.
    collect();
    if (m_pending.valid() || !m_snapshot) return false;
    std::optional<TQXAutoSaveJob> job = m_snapshot();
    if (!job) return false;
    m_pendingFile = job->FileName;
    m_pending = std::async(std::launch::async, [this, job = std::move(*job)] {
        QString reason = m_writer(job.FileName, job.Bytes);
        // Reported on the GUI thread as soon as it gets there; a TQXAutoSave gone by then drops the call.
        QMetaObject::invokeMethod(
            this, [this] { collect(); }, Qt::QueuedConnection);
        return reason;
    });
    return true;
}

void TQXAutoSave::WaitForWrite() {
    if (m_pending.valid()) m_pending.wait();
    collect();
}

void TQXAutoSave::collect() {
    // A call that comes too early leaves the result in place for the next tick or WaitForWrite.
    if (!m_pending.valid() || m_pending.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    const QString reason = m_pending.get();
    const QString fileName = std::exchange(m_pendingFile, QString());
    if (reason.isEmpty()) {
        emit Written(fileName);
        if (!std::exchange(m_failingFile, QString()).isEmpty()) emit FailuresEnded(fileName);
    } else {
        emit WriteFailed(fileName, reason);
        // Failures of A, A, B emit WriteFailed three times but FailuresStarted only twice, for the
        // first A and for B.
        if (m_failingFile != fileName) {
            m_failingFile = fileName;
            emit FailuresStarted(fileName, reason);
        }
    }
}

QString TQXAutoSave::WriteFile(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        QString reason = file.errorString();
        // Without this, a later commit could replace the good copy with a partial one.
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return file.errorString();
    return {};
}
