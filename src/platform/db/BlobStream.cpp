#include "platform/db/BlobStream.h"

#include "platform/Exceptions.h"

#include <cstring>

TBlobStream::TBlobStream(TBlobField* field, TBlobStreamMode mode) : m_field(field) {
    if (mode == bmWrite) {
        // a stream opened for writing starts empty, so the field changes even when nothing is written
        m_changed = true;
    } else {
        m_data = field->BlobBytes();
    }
    open(mode == bmRead ? QIODevice::ReadOnly : QIODevice::ReadWrite);
}

TBlobStream::~TBlobStream() {
    try {
        close();
    } catch (const Exception& e) {
        qWarning("blob stream of field %s: %s", qPrintable(m_field ? m_field->FieldName() : QString()),
                 e.what());
    }
}

void TBlobStream::close() {
    if (!isOpen()) return;
    const bool changed = m_changed;
    m_changed = false;
    QIODevice::close();
    if (changed && m_field) m_field->SetAsVariant(m_field->FromBlobBytes(m_data));
}

qint64 TBlobStream::readData(char* data, qint64 maxSize) {
    const qint64 at = pos();
    const qint64 count = qMin(maxSize, qint64(m_data.size()) - at);
    if (count <= 0) return 0;
    std::memcpy(data, m_data.constData() + at, size_t(count));
    return count;
}

qint64 TBlobStream::writeData(const char* data, qint64 size) {
    const qint64 at = pos();
    // a write beyond the end (after a seek) leaves zeros in the gap, never stale memory
    if (at > m_data.size()) m_data.append(QByteArray(at - m_data.size(), '\0'));
    m_data.replace(at, qMin(size, qint64(m_data.size()) - at), data, size);
    m_changed = true;
    return size;
}
