#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <vector>

class QBuffer;
class QIODevice;

// The component-streaming value encoding: every value is a one-byte tag followed by its
// payload, all multi-byte numbers little-endian. Documents, the model resource and the
// object stream are built from these values, so the bytes must match the stored files
// exactly. The numeric values of the tags are part of the format and never change.
enum TValueType : quint8 {
    vaNull = 0,        // no payload; closes a list, a collection or a record
    vaList = 1,        // values up to a closing vaNull
    vaInt8 = 2,        // 1 byte, signed
    vaInt16 = 3,       // 2 bytes, signed
    vaInt32 = 4,       // 4 bytes, signed
    vaExtended = 5,    // 10 bytes, 80-bit extended-precision float
    vaString = 6,      // 1-byte length, 8-bit text
    vaIdent = 7,       // 1-byte length, UTF-8
    vaFalse = 8,       // no payload
    vaTrue = 9,        // no payload
    vaBinary = 10,     // 4-byte length, bytes
    vaSet = 11,        // short texts up to an empty one
    vaLString = 12,    // 4-byte length, 8-bit text
    vaNil = 13,        // no payload
    vaCollection = 14, // items up to a closing vaNull
    vaSingle = 15,     // 4 bytes, IEEE single
    vaCurrency = 16,   // 8 bytes, the amount times 10000
    vaDate = 17,       // 8 bytes, IEEE double of days since 1899-12-30
    vaWString = 18,    // 4-byte count of UTF-16 code units, UTF-16LE
    vaInt64 = 19,      // 8 bytes, signed
    vaUTF8String = 20, // 4-byte length, UTF-8
    vaDouble = 21,     // 8 bytes, IEEE double
};

namespace ValueStream {

// The highest tag the encoding knows; a byte above it is not a value.
constexpr quint8 LastValueType = vaDouble;

// The tag's name ("vaList"); a byte that is no tag gives its decimal number.
QString ValueTypeName(TValueType type);

// 80-bit extended floats: little-endian, 64-bit mantissa with an explicit integer bit,
// then 15 bits of exponent (bias 16383) and the sign. Converted by bit manipulation so the
// bytes never depend on the compiler's long double.
using Extended = std::array<quint8, 10>;

// Exact: every double, its sign, subnormals, infinities and NaN payloads, is representable.
Extended DoubleToExtended(double value);

// Rounds the 64-bit mantissa to 53 bits, halves to even. A value that rounds past the
// largest double becomes infinity of its sign; one of at most half the smallest subnormal
// becomes zero of its sign; values in between round to the subnormals (gradual underflow).
// NaN keeps its sign and the top 52 bits of its payload (a payload left empty becomes the
// quiet NaN). Fields the FPU itself would refuse are read by their value: an exponent of
// all ones with a zero fraction is infinity whatever its integer bit, and an unnormal
// (non-zero exponent, integer bit clear) is the number its mantissa and exponent give.
double ExtendedToDouble(const Extended& bytes);

// 8-bit text in the Western code page (1252), the one the 8-bit forms were written in.
QString DecodeCp1252(const QByteArray& bytes);
// A character the code page does not hold becomes "?" (one for each character, a surrogate
// pair included).
QByteArray EncodeCp1252(const QString& text);
// Text as UTF-16 code units in little-endian order, the wide form; an odd last byte is ignored.
QString DecodeUtf16LE(const QByteArray& bytes);
QByteArray EncodeUtf16LE(const QString& text);

// The platform's stream failures: EReadError "Stream read error", EWriteError "Stream write error",
// in the program's wording (SysConsts).
[[noreturn]] void RaiseReadError();
[[noreturn]] void RaiseWriteError();
// A value of another kind than the one asked for: EReadError "Invalid property value", worded alike.
[[noreturn]] void RaisePropertyValueError();

// Brackets one call of a reader or writer: a buffer device is read or written in place from the
// outermost call's start; with shared access it stands where the call ended once it returns or
// fails.
template <typename Stream> class CallScope;

// Who else moves the device while a reader or writer works on it. Shared: anyone, between any
// two calls. Exclusive: only whoever asks Stream(), Position() or SetPosition() first; a buffer
// then stands where the reader or writer is only once one of those is asked or the reader or
// writer is dropped, and is read or written in place without moving it per value.
enum class DeviceAccess : quint8 { Shared, Exclusive };

} // namespace ValueStream

// Writes values to a device. The device is open for writing and is not owned. A plain QBuffer
// (no subclass, not in text or append mode) is written in its bytes, its position moved once
// per call; any other device is written through at once (it does its own buffering). With
// shared access the device's position is the writer's position between calls. A device that
// takes fewer bytes than offered raises EWriteError "Stream write error".
class TWriter {
public:
    explicit TWriter(QIODevice* stream, ValueStream::DeviceAccess access = ValueStream::DeviceAccess::Shared);
    virtual ~TWriter();
    TWriter(const TWriter&) = delete;
    TWriter& operator=(const TWriter&) = delete;

    // The device, standing where this reader or writer does.
    QIODevice* Stream() const;
    qint64 Position() const;
    void SetPosition(qint64 position);

    // Raw bytes, without a tag (for filers that write their own format over a device).
    void Write(const void* data, qint64 count);
    void Write(const QByteArray& data) { Write(data.constData(), data.size()); }

    // One tag byte.
    void WriteValue(TValueType type);

    // The smallest of vaInt8, vaInt16, vaInt32 and vaInt64 that holds the value.
    void WriteInteger(qint64 value);
    void WriteBoolean(bool value);      // vaTrue or vaFalse
    void WriteFloat(double value);      // vaExtended
    void WriteSingle(float value);      // vaSingle
    void WriteDouble(double value);     // vaDouble
    void WriteCurrency(Currency value); // vaCurrency
    void WriteDate(TDateTime value);    // vaDate

    // A text takes the form that stores it in the fewest bytes while readers of the 8-bit
    // forms stay safe: with U its UTF-8 bytes and n its UTF-16 length, when U is shorter
    // than 2n: vaUTF8String when U holds a byte from 0x80 on, else vaLString when U is over
    // 255 bytes, else vaString; otherwise (the empty text included) vaWString. A text with
    // an unpaired surrogate has no UTF-8 form and always goes as vaWString, so it reads
    // back unchanged.
    void WriteString(const QString& value);

    // "False", "True", "Null" and "nil" (any case) become vaFalse, vaTrue, vaNull and vaNil;
    // any other identifier, the empty one included, vaIdent and its short text.
    void WriteIdent(const QString& ident);

    // A short text: one length byte, then that many bytes of UTF-8, no tag. A text over
    // 255 bytes has no such form and raises EWriteError rather than being cut or dropped;
    // WriteIdent and WriteSet refuse it before writing anything.
    void WriteStr(const QString& value);

    void WriteBinary(const QByteArray& data); // vaBinary, 4-byte length, the bytes

    // vaSet, each element name as a short text, then the empty short text.
    void WriteSet(const QStringList& elements);

    void WriteListBegin();       // vaList
    void WriteListEnd();         // vaNull
    void WriteCollectionBegin(); // vaCollection
    void WriteCollectionEnd();   // vaNull

private:
    template <typename> friend class ValueStream::CallScope;
    using Scope = ValueStream::CallScope<TWriter>;

    template <typename T> void WriteLittleEndian(T value);
    void WriteShortText(const QByteArray& utf8);
    void Begin();
    void End();
    // Moves the device to the cursor and trims the room reserved beyond the written bytes.
    void Release();

    QIODevice* m_stream;
    QBuffer* m_memory; // the device when it is a plain buffer, else null
    ValueStream::DeviceAccess m_access;
    bool m_inPlace = false;        // m_bytes is written at m_cursor, the device's position is behind
    int m_depth = 0;               // calls open, the outermost one begins and ends in-place writing
    QByteArray* m_bytes = nullptr; // the buffer's bytes, with room reserved beyond m_size
    qint64 m_size = 0;
    qint64 m_cursor = 0;
};

// Reads values from a device open for reading (not owned). A plain QBuffer (no subclass, not
// in text mode, no transaction) is read in its bytes, its position moved once per call; any
// other device is read straight through. With shared access the device's position is just
// after what was consumed between calls, and others may move or read it between calls; a
// reader may be dropped anywhere and the device continues there.
//
// Errors are EReadError: "Stream read error" when the data ends inside a value (nothing is
// read beyond the end, and a length prefix larger than the data never allocates more than
// the data holds), "Invalid property value" when a value has a tag the read does not
// accept or a byte that is no tag. A refused value is skipped whole before the error is
// raised, so the device stands after it.
class TReader {
public:
    explicit TReader(QIODevice* stream, ValueStream::DeviceAccess access = ValueStream::DeviceAccess::Shared);
    virtual ~TReader();
    TReader(const TReader&) = delete;
    TReader& operator=(const TReader&) = delete;

    // The device, standing where this reader or writer does.
    QIODevice* Stream() const;
    qint64 Position() const;
    void SetPosition(qint64 position);

    // Exactly count raw bytes, or "Stream read error".
    void Read(void* data, qint64 count);

    // The next tag, consumed / left in place. A byte above LastValueType is returned as is;
    // the typed reads refuse it.
    TValueType ReadValue();
    TValueType NextValue();
    // The next tag is vaNull (left in place).
    bool EndOfList();
    // Consumes the tag when it is the expected one; otherwise "Invalid property value".
    void CheckValue(TValueType expected);

    qint32 ReadInteger(); // vaInt8, vaInt16, vaInt32
    qint64 ReadInt64();   // vaInt64 and the three smaller integers
    bool ReadBoolean();   // vaFalse, vaTrue
    // vaExtended, vaDouble, or any integer converted to a float.
    double ReadFloat();
    float ReadSingle();  // vaSingle or any integer
    double ReadDouble(); // vaDouble or any integer
    // vaCurrency, or any integer counted in whole units (one too large for an amount is
    // refused as an invalid value).
    Currency ReadCurrency();
    // vaDate, or any integer counted in days; a value outside the range of dates is refused as an
    // invalid value.
    TDateTime ReadDate();
    // vaString and vaLString (8-bit text in the Western code page, 1252), vaWString and
    // vaUTF8String.
    QString ReadString();
    // vaIdent, or vaNull, vaFalse, vaTrue, vaNil read as "Null", "False", "True", "nil".
    QString ReadIdent();
    // A short text (no tag).
    QString ReadStr();
    QByteArray ReadBinary();    // vaBinary
    QStringList ReadSet();      // vaSet: the element names
    void ReadListBegin();       // vaList
    void ReadListEnd();         // vaNull
    void ReadCollectionBegin(); // vaCollection
    void ReadCollectionEnd();   // vaNull

    // Skips one value of any tag: a list up to its vaNull, a collection as items of an
    // optional integer index, vaList, properties (short-text name and value) and vaNull,
    // then the closing vaNull. Nesting depth is bounded only by the data, never by the
    // call stack.
    void SkipValue();

private:
    enum class Frame : quint8 { List, Collection, Properties };

    template <typename T> T ReadLittleEndian();
    qint64 ReadLength();
    QByteArray ReadBytes(qint64 count);
    quint8 ReadByte();
    void SkipBytes(qint64 count);
    void SkipValueAfterTag(TValueType type);
    // Skips the payload of a value whose tag has been read; a list or a collection is left
    // open on the frame stack for SkipValueAfterTag to close.
    void SkipPayload(TValueType type, std::vector<Frame>& open);
    // Skips the refused value whose tag has been read, then "Invalid property value".
    [[noreturn]] void Reject(TValueType type);
    // The next count bytes for decoding at once: in place when reading a buffer, so they are
    // valid only until the device changes.
    QByteArray TakeBytes(qint64 count);
    qint64 Available() const { return m_size - m_cursor; }
    void Begin();
    void End();
    // Moves the device to the cursor.
    void Release();

    template <typename> friend class ValueStream::CallScope;
    using Scope = ValueStream::CallScope<TReader>;

    QIODevice* m_stream;
    QBuffer* m_memory; // the device when it is a plain buffer, else null
    ValueStream::DeviceAccess m_access;
    bool m_inPlace = false; // m_data is read at m_cursor, the device's position is behind
    int m_depth = 0;        // calls open, the outermost one begins and ends in-place reading
    const char* m_data = nullptr;
    qint64 m_size = 0;
    qint64 m_cursor = 0;
    // Short texts already decoded, so a name read again is shared instead of decoded anew.
    static constexpr qsizetype MaxSharedShortTexts = 1024;
    QHash<QByteArray, QString> m_shortTexts;
};
