#pragma once

#include "app/help/HelplensRecord.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QThread>

// A running viewer as the application meets it: a local server that reads one record and answers it
// (or not). It runs in its own thread because the application waits for the answer.
class FakeViewer : public QThread {
public:
    FakeViewer(const QString& serverName, bool accepts) : m_serverName(serverName), m_accepts(accepts) {
        start();
        m_listening.acquire();
    }
    ~FakeViewer() override { wait(); }

    bool listening() const { return m_isListening; }
    HelplensRecord::THelplensRecord received() {
        wait();
        return m_record;
    }
    int recordsReceived() {
        wait();
        return m_count;
    }

protected:
    void run() override {
        QLocalServer server;
        QLocalServer::removeServer(m_serverName);
        m_isListening = server.listen(m_serverName);
        m_listening.release();
        // the limits only end a test that would otherwise hang
        if (!m_isListening || !server.waitForNewConnection(20000)) return;
        QLocalSocket* socket = server.nextPendingConnection();
        QByteArray bytes;
        qsizetype used = 0;
        auto status = HelplensRecord::TDecodeStatus::Incomplete;
        while (status == HelplensRecord::TDecodeStatus::Incomplete && socket->waitForReadyRead(20000)) {
            bytes += socket->readAll();
            status = HelplensRecord::DecodeRecord(bytes, m_record, used);
        }
        if (status != HelplensRecord::TDecodeStatus::Complete) return;
        ++m_count;
        if (m_accepts) {
            socket->write(&HelplensRecord::RecordAccepted, 1);
            socket->waitForBytesWritten(20000);
        }
        socket->disconnectFromServer();
        if (socket->state() != QLocalSocket::UnconnectedState) socket->waitForDisconnected(20000);
    }

private:
    QString m_serverName;
    bool m_accepts;
    QSemaphore m_listening;
    bool m_isListening = false;
    HelplensRecord::THelplensRecord m_record;
    int m_count = 0;
};
