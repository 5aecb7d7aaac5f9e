#pragma once

#include "persistence/formats/VaultStreamFormats.h"

#include <QString>

// The document files of the library's persistent objects: one root object and everything it owns,
// as the UTF-8 XML rendering of its object stream (the normal form) or as the object stream itself.
// The object takes part only through its record writer and reader, and by the texts that name it
// in an error.
namespace NVVaultObject {

// How a failed save names the object: "Error storing object %s('%s'): "%s"".
struct DocumentOwner {
    QString className;
    QString id;
    QString description;
};

// Renders the record as XML and replaces the file with it in one step: the bytes go to a
// temporary file that takes the document's name only when every byte is stored, so a failed
// save (a full disk, a missing folder) leaves the previous document as it was. With utf8 false
// every byte above 127 of the rendering is stored as '?'. A file that cannot be made raises
// EFCreateError "Cannot create file "%s". %s"; any other failure to store raises EWriteError
// "Error storing object %s('%s'): "%s"" with the operating system's reason as inner exception.
void SaveToXMLFile(const QString& fileName, bool utf8, const VaultStreamFormats::RecordWriter& writeRecord,
                   const DocumentOwner& owner);
// The bytes SaveToXMLFile stores, kept in memory: a caller that writes them elsewhere (another thread,
// a later moment) writes exactly the document.
QByteArray RenderXML(bool utf8, const VaultStreamFormats::RecordWriter& writeRecord);
// Whether a document's first bytes are those of its XML rendering (a "<" after an optional UTF-8
// byte-order mark and blanks) rather than of the object stream, whose first byte is a value tag.
bool IsXMLDocument(const QByteArray& head);
// The same decision over a file's first bytes. A file that cannot be opened raises EFOpenError.
bool IsXMLDocumentFile(const QString& fileName);
// Reads the whole file as UTF-8 XML into the record reader. A file that cannot be opened raises
// EFOpenError "Cannot open file "%s". %s".
void LoadFromXMLFile(const QString& fileName, const VaultStreamFormats::RecordReader& readRecord);
// The object stream itself, stored the same safe way.
void SaveToBinaryFile(const QString& fileName, const VaultStreamFormats::RecordWriter& writeRecord,
                      const DocumentOwner& owner);
void LoadFromBinaryFile(const QString& fileName, const VaultStreamFormats::RecordReader& readRecord);

} // namespace NVVaultObject
