/*
 * Loads, saves and compares data packets, leaving the encoding itself to the readers and writers
 * of DataPacketForms. Loading gathers all bytes first, and Parse picks the XML or binary reader
 * from how they begin. Saving goes the other way: Bytes builds the complete output in memory,
 * which is then written in one call. Comparison walks the rows recursively, since a nested dataset
 * field holds rows of its own. RaiseInvalid and NullRow give a common error text and a common
 * empty row.
 */
#include "platform/db/DataPacket.h"

#include "platform/Exceptions.h"
#include "platform/FileBytes.h"
#include "platform/ValueStream.h"
#include "platform/db/DataPacketForms.h"

#include <QIODevice>

namespace {

// The sizes must match first, so an Original that is empty on one side only makes the rows differ.
bool SameValues(const TFieldDefs& defs, const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!DataValue::SameValue(defs.Items(int(i)).DataType, a[i], b[i])) return false;
    return true;
}

// Declared ahead because SameNested and SameRows call each other, going one level deeper with each
// nested dataset.
bool SameRows(const TFieldDefs& defs, const std::vector<TPacketRow>& a, const std::vector<TPacketRow>& b);

// Nested rows compare by content: a missing list and an empty one are the same.
bool SameNested(const TFieldDefs& defs, const TPacketRow& a, const TPacketRow& b) {
    // Stands in for a missing list, so x and y can be references and no rows are copied.
    static const std::vector<TPacketRow> none;
    for (int f = 0; f < defs.Count(); ++f) {
        if (defs.Items(f).DataType != ftDataSet) continue;
        const auto& x = size_t(f) < a.Nested.size() ? a.Nested[size_t(f)] : none;
        const auto& y = size_t(f) < b.Nested.size() ? b.Nested[size_t(f)] : none;
        const TFieldDefs* child = defs.Items(f).ChildDefsIfAny();
        if (!SameRows(child ? *child : TFieldDefs(), x, y)) return false;
    }
    return true;
}

// Rows are compared by position: the same rows in another order are not equal, nor are equal
// values with a different Status.
bool SameRows(const TFieldDefs& defs, const std::vector<TPacketRow>& a, const std::vector<TPacketRow>& b) {
    if (a.size() != b.size()) return false;
    for (size_t r = 0; r < a.size(); ++r) {
        if (a[r].Status != b[r].Status || !SameValues(defs, a[r].Values, b[r].Values) ||
            !SameValues(defs, a[r].Original, b[r].Original) || !SameNested(defs, a[r], b[r]))
            return false;
    }
    return true;
}

TDataPacket Parse(const QByteArray& bytes, const QString& source) {
    const std::optional<DataPacket::TFormat> format = DataPacket::DetectFormat(bytes);
    if (!format)
        DataPacketForms::RaiseInvalid(source, QStringLiteral("byte 0"), QStringLiteral("Unknown format"));
    return *format == DataPacket::TFormat::Xml ? DataPacketForms::ReadXml(bytes, source)
                                               : DataPacketForms::ReadBinary(bytes, source);
}

QByteArray Bytes(const TDataPacket& packet, DataPacket::TFormat format,
                 const DataPacket::TXmlLayout& layout) {
    return format == DataPacket::TFormat::Xml ? DataPacketForms::WriteXml(packet, layout)
                                              : DataPacketForms::WriteBinary(packet);
}

} // namespace

// The definitions are compared first, and only when they are equal are the rows read, so this
// packet's definitions describe the rows of both.
bool TDataPacket::operator==(const TDataPacket& other) const {
    return FieldDefs == other.FieldDefs && IndexFieldNames == other.IndexFieldNames &&
           Params == other.Params && SameRows(FieldDefs, Rows, other.Rows);
}

namespace DataPacketForms {

void RaiseInvalid(const QString& source, const QString& place, const QString& fault) {
    const QString what = source.isEmpty() ? QStringLiteral("Invalid data packet")
                                          : QStringLiteral("Invalid data packet \"%1\"").arg(source);
    // One arg call fills in all three texts, so a "%2" within a file name is not taken for a place
    // marker. An unknown file a.xml gives: Invalid data packet "a.xml" at byte 0: Unknown format.
    throw EDatabaseError(QStringLiteral("%1 at %2: %3").arg(what, place, fault));
}

bool HasNested(const TFieldDefs& defs) {
    for (int i = 0; i < defs.Count(); ++i)
        if (defs.Items(i).DataType == ftDataSet) return true;
    return false;
}

// For the fields Id and Lines, Lines being a dataset, Values becomes Null and unassigned, and
// Nested gets two empty lists. Without a dataset field Nested stays empty.
TPacketRow NullRow(const TFieldDefs& defs) {
    TPacketRow row;
    row.Values.resize(size_t(defs.Count()));
    for (int i = 0; i < defs.Count(); ++i)
        if (defs.Items(i).DataType != ftDataSet) row.Values[size_t(i)] = DB::NullValue();
    if (HasNested(defs)) row.Nested.resize(size_t(defs.Count()));
    return row;
}

} // namespace DataPacketForms

namespace DataPacket {

// The binary mark must stand at the very start, while XML may follow a byte-order mark and then
// blanks. A first "<" is enough for Xml; whether the text is well formed is left to the reader.
// Empty or blank input gives nothing.
std::optional<TFormat> DetectFormat(const QByteArray& firstBytes) {
    if (firstBytes.startsWith(BinaryMagic)) return TFormat::Binary;
    QByteArrayView text(firstBytes);
    if (text.startsWith("\xEF\xBB\xBF")) text = text.sliced(3);
    while (!text.isEmpty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\r' || text[0] == '\n'))
        text = text.sliced(1);
    if (text.startsWith('<')) return TFormat::Xml;
    return std::nullopt;
}

QByteArray ToXml(const TDataPacket& packet, const TXmlLayout& layout) {
    return DataPacketForms::WriteXml(packet, layout);
}

QByteArray ToBinary(const TDataPacket& packet) {
    return DataPacketForms::WriteBinary(packet);
}

void Load(TDataPacket& target, const QByteArray& bytes) {
    // The assignment happens only after Parse has returned, so a fault that throws leaves target
    // unchanged.
    target = Parse(bytes, QString());
}

void LoadFromStream(TDataPacket& target, QIODevice* stream) {
    target = Parse(stream->readAll(), QString());
}

void LoadFromFile(TDataPacket& target, const QString& fileName) {
    target = Parse(FileBytes::Read(fileName), fileName);
}

void SaveToStream(const TDataPacket& packet, QIODevice* stream, TFormat format, const TXmlLayout& layout) {
    // Encoded before the stream is touched, so a packet that cannot be encoded writes nothing.
    const QByteArray bytes = Bytes(packet, format, layout);
    // A short count and the -1 of a failed write both differ from the size and raise the error.
    if (stream->write(bytes) != bytes.size()) ValueStream::RaiseWriteError();
}

void SaveToFile(const TDataPacket& packet, const QString& fileName, TFormat format,
                const TXmlLayout& layout) {
    // Built whole before the file is touched: a packet that cannot be written leaves the file as it was.
    FileBytes::Write(fileName, Bytes(packet, format, layout));
}

} // namespace DataPacket
