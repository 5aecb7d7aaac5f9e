#pragma once

#include "platform/db/DB.h"
#include "platform/db/DataValue.h"
#include "platform/db/FieldDefs.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class QIODevice;

// One row of a data packet. Values holds one value per field definition, in order, as DataValue
// describes (a nested dataset field's slot stays unassigned). A modified row keeps in Original the
// values it had before the change (same layout; may be empty when they are not known). Nested holds the
// rows of the nested dataset fields by field number; it is empty when the packet has none, else as
// long as Values (the slots of other fields stay empty).
struct TPacketRow {
    std::vector<QVariant> Values;
    TUpdateStatus Status = usUnmodified;
    std::vector<QVariant> Original;
    std::vector<std::vector<TPacketRow>> Nested;
};

// The content of a client dataset as its files hold it: field definitions (nested datasets describe
// their columns in ChildDefs), rows with their change-log state, the index in use and named text
// parameters.
class TDataPacket {
public:
    TFieldDefs FieldDefs;
    std::vector<TPacketRow> Rows;
    // The fields the rows are ordered by, separated by ";" (empty: none).
    QString IndexFieldNames;
    // Named texts the owner keeps with the data, in order; names are XML names.
    QList<QPair<QString, QString>> Params;

    // Same definitions, index, parameters and rows (values compared as their field type holds them).
    bool operator==(const TDataPacket& other) const;
    bool operator!=(const TDataPacket& other) const { return !(*this == other); }
};

// The two file forms of a data packet: the platform client dataset's XML data packet (UTF-8) and our
// own binary form on the value-stream encoding, which starts with BinaryMagic. Loading tells them apart
// by their first bytes.
//
// A packet that cannot be read raises EDatabaseError "Invalid data packet ..." naming the fault and its
// place (line and column of the XML, byte offset of the binary form) and leaves the target packet as it
// was. A value that no file form can hold (a date out of range, a field name that is no XML name)
// raises EDatabaseError when written.
namespace DataPacket {

enum class TFormat : quint8 { Xml, Binary };

// The first bytes of the binary form: a byte no text starts with, a name, CR LF (altered by any
// line-end conversion) and an end-of-file character.
inline const QByteArray BinaryMagic = QByteArrayLiteral("\x89"
                                                        "CLDP\r\n\x1a");

// How an XML packet is laid out. By default it is one line. With OneTagPerLine every tag stands on a
// line of its own ended by CR LF (no "><" remains in the text), the last line included. A non-empty
// Comment is written as "<!--" Comment "-->" on the line after the XML declaration (a comment holding
// "--" or ending with "-" cannot be written and raises EDatabaseError).
struct TXmlLayout {
    bool OneTagPerLine = false;
    QString Comment;
};

// The form the bytes are in, by their first bytes (an XML packet may start with a byte-order mark and
// blanks); nothing when they are neither.
std::optional<TFormat> DetectFormat(const QByteArray& firstBytes);

QByteArray ToXml(const TDataPacket& packet, const TXmlLayout& layout = {});
QByteArray ToBinary(const TDataPacket& packet);

// Replaces target with the packet the bytes hold, in either form.
void Load(TDataPacket& target, const QByteArray& bytes);
// Reads the device to its end.
void LoadFromStream(TDataPacket& target, QIODevice* stream);
// EFOpenError "Cannot open file "%s". %s" when the file cannot be read; a damaged file's error names
// the file.
void LoadFromFile(TDataPacket& target, const QString& fileName);

void SaveToStream(const TDataPacket& packet, QIODevice* stream, TFormat format,
                  const TXmlLayout& layout = {});
// Writes through a temporary file that replaces the file only once complete, so a failed save never
// leaves a half-written file: EFCreateError "Cannot create file "%s". %s" or EWriteError.
void SaveToFile(const TDataPacket& packet, const QString& fileName, TFormat format,
                const TXmlLayout& layout = {});

} // namespace DataPacket
