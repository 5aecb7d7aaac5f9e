#pragma once

#include "persistence/stream/VaultStreamFormat.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class TObject;

namespace VaultStreamFormats {

// Writes the object record of the object to render into the device (the binary object stream).
using RecordWriter = std::function<void(QIODevice*)>;
// Reads one object record from the device into the object being loaded.
using RecordReader = std::function<void(QIODevice*)>;

// Writes the record in the format: as it is (sfBinary) or as an XML document in UTF-8 (sfXML).
// sfJSON, which is made from the object and not from its record, raises EVaultStreamError "Stream
// format sfJSON not supported"; any other value, or a null device, writes nothing.
void WriteObjectInFormat(QIODevice* stream, TVaultStreamFormat format, const RecordWriter& writeRecord);
// Reads from the device's position to its end: a record (sfBinary) or an XML document in UTF-8
// (sfXML) turned back into a record and handed to readRecord. sfJSON raises EVaultStreamError as
// above; any other value, or a null device, reads nothing and answers false.
bool ReadObjectInFormat(QIODevice* stream, TVaultStreamFormat format, const RecordReader& readRecord);

// The UTF-8 text from a device's position to its end (without a leading byte-order mark), with a device
// over it in the UTF-16LE the XML processor reads; on a little-endian machine that is the text's own
// memory, read in place.
class XMLTextInput {
public:
    explicit XMLTextInput(QIODevice* stream);
    QIODevice* Device() { return &m_device; }
    // Whether anything but blanks is left from the device's position (two bytes a character).
    bool More() const;

private:
    const QString m_text;
    QByteArray m_bytes;
    QBuffer m_device;
};

// The object's own record in the format, or the object as JSON text in UTF-8 (sfJSON).
void WriteObjectInFormat(QIODevice* stream, TVaultStreamFormat format, TObject* object);
// One record in the format read into the object, or into a new object made from the record when
// object is null (the caller then owns it); sfJSON reads the device's UTF-8 text to its end as
// JSON (VaultJSON::ReadObjectFromJSONText). The object read; null for a format value outside the
// three, which reads nothing and leaves the object as it was.
TObject* ReadObjectInFormat(QIODevice* stream, TVaultStreamFormat format, TObject* object);

} // namespace VaultStreamFormats
