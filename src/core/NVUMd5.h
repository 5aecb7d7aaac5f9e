#pragma once

#include <QCryptographicHash>
#include <QIODevice>
#include <QString>

#include <array>

// The 16 bytes of an MD5 digest, in the standard output order.
using TMd5Digest = std::array<quint8, 16>;

// A write-only device that computes the MD5 digest of everything written to it, so a file or
// any streamed data can be digested by copying it in.
class TNVMd5Stream : public QIODevice {
    Q_OBJECT
public:
    // Opened for writing, in the reset state.
    explicit TNVMd5Stream(QObject* parent = nullptr);

    virtual void AddByte(quint8 value);
    // Finishes the digest, answers it and resets, so a second call without new data answers
    // the digest of no data.
    virtual TMd5Digest Digest();
    // The digest as 32 upper-case hexadecimal digits (finishing and resetting like Digest()).
    virtual QString DigestString();
    virtual void Reset();

    bool isSequential() const override { return true; }
    // Nothing moves: the position is the number of bytes written since the last reset.
    qint64 pos() const override { return m_written; }
    bool seek(qint64) override { return false; }

protected:
    // Nothing can be read back.
    qint64 readData(char*, qint64) override { return 0; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    QCryptographicHash m_hash{QCryptographicHash::Md5};
    qint64 m_written = 0;
};

namespace NVUMd5 {

// The MD5 digest of a file as 32 upper-case hexadecimal digits; empty for an empty name or a
// missing file (or a folder). A file that cannot be read raises Exception "<reason> (<file name>)".
// This system has no share modes: a file another program is writing is read as it stands.
QString FileMD5(const QString& fileName);

} // namespace NVUMd5
