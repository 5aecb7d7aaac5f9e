#pragma once

#include "platform/db/DB.h"
#include "platform/db/FieldClasses.h"

#include <QByteArray>
#include <QIODevice>
#include <QPointer>

// A stream over the value of a blob field of the current record. It reads a copy of the bytes; in a
// write mode the field takes the bytes back when the stream is closed (or destroyed) after a write,
// through the field's usual checks and events. bmWrite starts empty.
class TBlobStream : public QIODevice {
    Q_OBJECT
public:
    TBlobStream(TBlobField* field, TBlobStreamMode mode);
    ~TBlobStream() override;

    // Hands a changed content to the field; a failure (a refused value) propagates from here, while
    // the destructor can only drop it with a warning.
    void close() override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_data.size(); }
    bool IsChanged() const { return m_changed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QPointer<TBlobField> m_field;
    QByteArray m_data;
    bool m_changed = false;
};
