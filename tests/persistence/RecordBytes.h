#pragma once

// The bytes of object records as the tests build and compare them.

#include "persistence/stream/VaultObjectStream.h"

#include <QBuffer>
#include <QByteArray>

// A short text: its length byte, then its bytes.
inline QByteArray str(const char* text) {
    const QByteArray bytes(text);
    return char(bytes.size()) + bytes;
}

// The object record: equal records mean equal values of every attribute, exactly.
inline QByteArray recordOf(TObject* object) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VaultObjectStream::WriteObjectToStream(&buffer, object);
    return buffer.data();
}
