/*
 * Reads and writes values in a tagged binary form: a tag byte names the form, its payload follows
 * with numbers in little-endian order, and vaNull closes lists and collections. TWriter picks the
 * form and sends the bytes through Write; TReader checks or peeks at the tag before taking the
 * payload, and skips a refused value before raising the error. Both open a CallScope per call, and
 * the outermost one calls Begin. On a plain QBuffer that moves the work to the byte array itself,
 * tracked by m_cursor, until Release gives the position back to the device.
 */
#include "platform/ValueStream.h"

#include "platform/Exceptions.h"
#include "platform/SysConsts.h"

#include <QBuffer>
#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace {

// UTF-8 text as written. QString::fromUtf8 drops a leading byte-order mark, which here is a character of
// the text (a text that starts with U+FEFF would lose it on every round trip).
QString DecodeUtf8(const QByteArray& bytes) {
    if (!bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes);
    // ConvertInitialBom makes the decoder hand the mark through as U+FEFF instead of swallowing
    // it.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// A short text's bytes, refused before anything is written when they do not fit its length byte.
QByteArray ShortTextBytes(const QString& value) {
    QByteArray utf8 = value.toUtf8();
    // The limit counts bytes, not characters: 128 letters of two bytes each are already too long.
    if (utf8.size() > 255)
        throw EWriteError(
            QStringLiteral("Text too long for a short text (%1 bytes, at most 255)").arg(utf8.size()));
    return utf8;
}

// Lengths are stored as signed 32-bit numbers, and ReadLength refuses negative ones, so a larger
// length must not wrap.
qint32 Length32(qint64 length) {
    if (length > std::numeric_limits<qint32>::max()) ValueStream::RaiseWriteError();
    return qint32(length);
}

constexpr quint64 DoubleFractionMask = (quint64(1) << 52) - 1;
// A double leaves its leading one unstored, while the extended format keeps it as bit 63 of the
// mantissa.
constexpr quint64 ExtendedIntegerBit = quint64(1) << 63;
constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;

} // namespace

namespace ValueStream {

namespace {

// The 8-bit forms come from systems whose code page was the Western one (1252): it agrees
// with Latin-1 except in 0x80..0x9F, where it holds typographic characters (the five
// positions the code page leaves free stand for the control characters of the same number).
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeCp1252Char(char32_t c) {
    // These codes equal their byte values. Only 0x80..0x9F needs the table, searched backwards
    // from character to byte: U+20AC is entry 0 and gives 0x80.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
    for (int i = 0; i < 32; ++i)
        if (Cp1252High[i] == c) return char(0x80 + i);
    return '?';
}

} // namespace

QString DecodeCp1252(const QByteArray& bytes) {
    QString result(bytes.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (const char c : bytes) {
        const quint8 b = quint8(c);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return result;
}

QByteArray EncodeCp1252(const QString& text) {
    QByteArray result;
    result.reserve(text.size());
    // Going through UCS-4 makes a surrogate pair one character, so it becomes a single '?' and not
    // two.
    for (const char32_t c : text.toUcs4())
        result.append(EncodeCp1252Char(c));
    return result;
}

QString DecodeUtf16LE(const QByteArray& bytes) {
    // An odd last byte is ignored, since it holds only half a unit.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.constData(), text.size(), text.data());
    return text;
}

// Works unit by unit without checking surrogates, so text that is not valid UTF-16 survives the
// round trip through DecodeUtf16LE.
QByteArray EncodeUtf16LE(const QString& text) {
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

void RaiseReadError() {
    throw EReadError(SysConsts::SStreamReadError());
}

void RaiseWriteError() {
    throw EWriteError(SysConsts::SStreamWriteError());
}

// Also an EReadError, so a handler for read errors catches wrong values as well as data cut short.
void RaisePropertyValueError() {
    throw EReadError(SysConsts::SInvalidPropertyValue());
}

// Marks one public call on a reader or writer. Calls nest (WriteInteger calls WriteValue, which
// calls Write), and the depth count lets only the outermost one run Begin and End. The destructor
// does the closing, so an exception thrown midway still leaves the device in step.
template <typename Stream> class CallScope {
public:
    explicit CallScope(Stream& stream) : m_stream(stream) {
        if (m_stream.m_depth++ == 0) m_stream.Begin();
    }
    ~CallScope() {
        if (--m_stream.m_depth == 0) m_stream.End();
    }
    // A copy would lower the depth a second time and end the outer call too early.
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    Stream& m_stream;
};

namespace {

// A buffer whose bytes are those read and written through its device: converted text and
// transactions only exist on the device's side.
bool InPlaceUsable(const QBuffer* buffer, QIODevice::OpenModeFlag direction) {
    // Direct access must not get round the open mode: a buffer not open in this direction is left
    // to the device, which reports the failure.
    if (!buffer || !(buffer->openMode() & direction)) return false;
    return !(buffer->openMode() & (QIODevice::Text | QIODevice::Append)) && !buffer->isTransactionStarted();
}

// The device as a buffer when it is a plain one: a subclass may read and write otherwise than its
// bytes say.
QBuffer* PlainBuffer(QIODevice* device) {
    if (device->metaObject() != &QBuffer::staticMetaObject) return nullptr;
    return static_cast<QBuffer*>(device);
}

} // namespace

QString ValueTypeName(TValueType type) {
    static const char* const names[] = {
        "vaNull",    "vaList",  "vaInt8",       "vaInt16",  "vaInt32",    "vaExtended",
        "vaString",  "vaIdent", "vaFalse",      "vaTrue",   "vaBinary",   "vaSet",
        "vaLString", "vaNil",   "vaCollection", "vaSingle", "vaCurrency", "vaDate",
        "vaWString", "vaInt64", "vaUTF8String", "vaDouble",
    };
    // The names are indexed by tag number, so a tag added at the end without its name stops the
    // build here.
    static_assert(std::size(names) == LastValueType + 1);
    if (quint8(type) > LastValueType) return QString::number(quint8(type));
    return QString::fromLatin1(names[quint8(type)]);
}

// Widens a double to 10 bytes: the 64-bit mantissa first, then 16 bits of sign and exponent.
// Nothing is rounded, since 64 mantissa bits hold the 53 of a double. For example, 1.0 has
// exponent 1023 and fraction 0, which gives exponent 16383 and a mantissa with only bit 63 set.
Extended DoubleToExtended(double value) {
    const quint64 bits = std::bit_cast<quint64>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = int((bits >> 52) & 0x7FF);
    const quint64 fraction = bits & DoubleFractionMask;

    quint64 mantissa = 0;
    int extExponent = 0;
    if (exponent == 0x7FF) {
        // Infinity, or NaN with its payload moved to the top of the fraction (the quiet bit
        // lands on the extended quiet bit).
        extExponent = 0x7FFF;
        mantissa = ExtendedIntegerBit | (fraction << 11);
    } else if (exponent != 0) {
        extExponent = exponent - DoubleBias + ExtendedBias;
        // The shift by 11 lines up the top of the 52-bit fraction with bit 62, right below the
        // integer bit.
        mantissa = ExtendedIntegerBit | (fraction << 11);
    } else if (fraction != 0) {
        // A double subnormal is a normal extended: shift its leading one to the integer bit.
        const int shift = std::countl_zero(fraction);
        mantissa = fraction << shift;
        // The exponent drops by one for each place the leading one lies below bit 52. The smallest
        // subnormal has fraction 1 and shift 63, so it gets 15361 - 52 = 15309, which is 2^-1074
        // under the extended bias.
        extExponent = 1 - DoubleBias + ExtendedBias - (shift - 11);
    }

    Extended out{};
    qToLittleEndian<quint64>(mantissa, out.data());
    // The sign is set apart from the rest, so negative zero keeps it.
    qToLittleEndian<quint16>(quint16((negative ? 0x8000 : 0) | extExponent), out.data() + 8);
    return out;
}

// Narrows 10 bytes to the nearest double. Special values are settled first; then the mantissa is
// normalised, cut to the bits a double can keep at that size, rounded, and packed again. Values
// from DoubleToExtended, NaN aside, come back bit for bit, as their dropped bits are all zero.
double ExtendedToDouble(const Extended& bytes) {
    const quint64 mantissa = qFromLittleEndian<quint64>(bytes.data());
    const quint16 signExponent = qFromLittleEndian<quint16>(bytes.data() + 8);
    const quint64 sign = quint64(signExponent >> 15) << 63;
    const int exponent = signExponent & 0x7FFF;

    if (exponent == 0x7FFF) {
        const quint64 payload = mantissa & ~ExtendedIntegerBit;
        if (payload == 0) return std::bit_cast<double>(sign | (quint64(0x7FF) << 52));
        quint64 fraction = (payload >> 11) & DoubleFractionMask;
        // A payload held only in the low bits is lost by the shift, and a zero fraction would read
        // as infinity, so the quiet bit is set to keep it a NaN.
        if (fraction == 0) fraction = quint64(1) << 51;
        return std::bit_cast<double>(sign | (quint64(0x7FF) << 52) | fraction);
    }
    if (mantissa == 0) return std::bit_cast<double>(sign);

    // value = mantissa * 2^(e - bias - 63), where an extended denormal counts as exponent 1.
    // Normalise so the leading one is bit 63; then the value's binary exponent is `unbiased`.
    const int leading = std::countl_zero(mantissa);
    const quint64 m = mantissa << leading;
    const int unbiased = std::max(exponent, 1) - ExtendedBias - leading;

    // Above the largest double exponent the result is infinity with the same sign.
    if (unbiased > DoubleBias) return std::bit_cast<double>(sign | (quint64(0x7FF) << 52));

    // Drop `shift` low bits, rounding half to even. A normal double keeps 53 bits; below the
    // normal range the kept bits shrink until nothing is left.
    int shift = 11;
    // Each step below the smallest normal exponent, -1022, costs one more bit: at -1023 the shift
    // is 12.
    if (unbiased < 1 - DoubleBias) shift += (1 - DoubleBias) - unbiased;
    // Past 64 the value is less than half the smallest subnormal and rounds to zero, sign kept. At
    // exactly 64 it may still round up to that subnormal.
    if (shift > 64) return std::bit_cast<double>(sign);

    // Shifting a 64-bit value by 64 is undefined in C++, so that case is spelled out: nothing is
    // kept and the whole mantissa is dropped.
    const quint64 kept = shift == 64 ? 0 : m >> shift;
    const quint64 dropped = shift == 64 ? m : m & ((quint64(1) << shift) - 1);
    const quint64 half = quint64(1) << (shift - 1);
    quint64 rounded = kept;
    // Exactly half goes to the even neighbour: kept bits ending in 1 go up, those ending in 0
    // stay.
    if (dropped > half || (dropped == half && (kept & 1) != 0)) ++rounded;

    if (shift > 11) {
        // Subnormal: the biased exponent is 0, and a carry into bit 52 makes the result the
        // smallest normal, which the same bit pattern already expresses.
        return std::bit_cast<double>(sign | rounded);
    }
    int biased = unbiased + DoubleBias;
    if (rounded >> 53) { // the carry went past the 53 kept bits
        // Happens when all 53 kept bits were ones: they round up to 2^53, which is halved while
        // the exponent rises by one.
        rounded >>= 1;
        ++biased;
    }
    // Checked again after rounding, because the carry can push the largest exponent into infinity.
    if (biased >= 0x7FF) return std::bit_cast<double>(sign | (quint64(0x7FF) << 52));
    // The mask removes the leading one, which a normal double implies.
    return std::bit_cast<double>(sign | (quint64(biased) << 52) | (rounded & DoubleFractionMask));
}

} // namespace ValueStream

// ---------------------------------------------------------------------------------------------
// TWriter

TWriter::TWriter(QIODevice* stream, ValueStream::DeviceAccess access)
    : m_stream(stream), m_memory(ValueStream::PlainBuffer(stream)), m_access(access) {
    Q_ASSERT(stream);
}

// The device must outlive the writer, since this may still trim and seek it.
TWriter::~TWriter() {
    Release();
}

void TWriter::Begin() {
    // Already in place means an earlier call kept the buffer, and m_cursor is then ahead of the
    // device's own position, so it must not be read again. When the buffer cannot be used, Write
    // goes through the device.
    if (m_inPlace || !ValueStream::InPlaceUsable(m_memory, QIODevice::WriteOnly)) return;
    m_inPlace = true;
    m_bytes = &m_memory->buffer();
    // m_size is the end of the real data. The array itself may grow past it while it is held in
    // place.
    m_size = m_bytes->size();
    m_cursor = m_stream->pos();
}

void TWriter::End() {
    // Shared access brings the device up to date after each outermost call. Otherwise the buffer
    // stays held until Stream, Position, SetPosition or the destructor releases it.
    if (m_access == ValueStream::DeviceAccess::Shared) Release();
}

void TWriter::Release() {
    if (!m_inPlace) return;
    m_inPlace = false;
    // Trimmed before the seek, so the reserved bytes behind the data never show as content and the
    // position is set against the true size.
    if (m_bytes->size() != m_size) m_bytes->resize(m_size);
    if (m_cursor != m_stream->pos()) m_stream->seek(m_cursor);
}

QIODevice* TWriter::Stream() const {
    // The device's position may lag behind m_cursor, so it is brought up to date before anyone
    // else sees the device.
    const_cast<TWriter*>(this)->Release();
    return m_stream;
}

qint64 TWriter::Position() const {
    return Stream()->pos();
}

void TWriter::SetPosition(qint64 position) {
    if (!Stream()->seek(position)) ValueStream::RaiseWriteError();
}

void TWriter::Write(const void* data, qint64 count) {
    const Scope scope(*this);
    if (count <= 0) return;
    if (m_inPlace) {
        const qint64 end = m_cursor + count;
        // Room is reserved ahead, all the array holds and then in doubling steps, and trimmed off
        // when the device is released; trimming keeps the room for the next call.
        if (end > m_bytes->size()) {
            const qint64 room = m_bytes->capacity();
            // With 4096 bytes held and 4100 needed the array grows to 8192, so many small writes
            // cause few reallocations.
            m_bytes->resize(end <= room ? room : std::max<qint64>({end, 2 * room, 4096}));
        }
        std::memcpy(m_bytes->data() + m_cursor, data, size_t(count));
        m_cursor = end;
        // Overwriting earlier bytes after SetPosition must not shorten the data: with 100 bytes
        // held, a write ending at 10 leaves m_size at 100.
        m_size = std::max(m_size, end);
        return;
    }
    if (m_stream->write(static_cast<const char*>(data), count) != count) ValueStream::RaiseWriteError();
}

template <typename T> void TWriter::WriteLittleEndian(T value) {
    uchar buffer[sizeof(T)];
    qToLittleEndian<T>(value, buffer);
    Write(buffer, sizeof(T));
}

void TWriter::WriteValue(TValueType type) {
    const Scope scope(*this);
    const quint8 tag = type;
    Write(&tag, 1);
}

// Uses the smallest form that holds the value: 100 takes one byte after the tag, 300 takes two.
// vaInt64 is therefore written only for values outside 32 bits, which ReadInteger rejects and
// ReadInt64 accepts.
void TWriter::WriteInteger(qint64 value) {
    const Scope scope(*this);
    if (value >= -128 && value <= 127) {
        WriteValue(vaInt8);
        WriteLittleEndian<qint8>(qint8(value));
    } else if (value >= -32768 && value <= 32767) {
        WriteValue(vaInt16);
        WriteLittleEndian<qint16>(qint16(value));
    } else if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()) {
        WriteValue(vaInt32);
        WriteLittleEndian<qint32>(qint32(value));
    } else {
        WriteValue(vaInt64);
        WriteLittleEndian<qint64>(value);
    }
}

void TWriter::WriteBoolean(bool value) {
    WriteValue(value ? vaTrue : vaFalse);
}

// Stored in the extended form, which ReadFloat takes but ReadDouble does not; WriteDouble's form
// is read by both.
void TWriter::WriteFloat(double value) {
    const Scope scope(*this);
    WriteValue(vaExtended);
    const ValueStream::Extended bytes = ValueStream::DoubleToExtended(value);
    Write(bytes.data(), qint64(bytes.size()));
}

void TWriter::WriteSingle(float value) {
    const Scope scope(*this);
    WriteValue(vaSingle);
    WriteLittleEndian<quint32>(std::bit_cast<quint32>(value));
}

void TWriter::WriteDouble(double value) {
    const Scope scope(*this);
    WriteValue(vaDouble);
    WriteLittleEndian<quint64>(std::bit_cast<quint64>(value));
}

void TWriter::WriteCurrency(Currency value) {
    const Scope scope(*this);
    WriteValue(vaCurrency);
    // The raw scaled integer is stored, so no amount is rounded on the way.
    WriteLittleEndian<qint64>(value.Raw());
}

void TWriter::WriteDate(TDateTime value) {
    const Scope scope(*this);
    WriteValue(vaDate);
    WriteLittleEndian<quint64>(std::bit_cast<quint64>(value));
}

// Chooses the form by size. UTF-8 is used only when shorter than UTF-16: plain ASCII goes as
// vaString up to 255 bytes and as vaLString beyond, other text as vaUTF8String. A single two-byte
// letter gains nothing (2 bytes against 2) and goes as vaWString, and so does an empty text, as 0
// is not less than 0.
void TWriter::WriteString(const QString& value) {
    const Scope scope(*this);
    const qint64 units = value.size();
    // Unpaired surrogates have no UTF-8 form, so such text keeps its units in vaWString.
    if (value.isValidUtf16()) {
        const QByteArray utf8 = value.toUtf8();
        if (utf8.size() < 2 * units) {
            // Only pure ASCII has as many UTF-8 bytes as UTF-16 units.
            if (utf8.size() != units) {
                WriteValue(vaUTF8String);
                WriteLittleEndian<qint32>(Length32(utf8.size()));
            } else if (utf8.size() > 255) {
                WriteValue(vaLString);
                WriteLittleEndian<qint32>(Length32(utf8.size()));
            } else {
                WriteValue(vaString);
                WriteLittleEndian<quint8>(quint8(utf8.size()));
            }
            Write(utf8);
            return;
        }
    }
    WriteValue(vaWString);
    WriteLittleEndian<qint32>(Length32(units));
    Write(ValueStream::EncodeUtf16LE(value));
}

// The four special names become a bare tag whatever their case, so "TRUE" is read back by
// ReadIdent as "True".
void TWriter::WriteIdent(const QString& ident) {
    const Scope scope(*this);
    static const struct {
        const char* name;
        TValueType type;
    } specials[] = {{"False", vaFalse}, {"True", vaTrue}, {"Null", vaNull}, {"nil", vaNil}};
    for (const auto& special : specials) {
        if (ident.compare(QLatin1String(special.name), Qt::CaseInsensitive) == 0) {
            WriteValue(special.type);
            return;
        }
    }
    // Converted before the tag is written, so a name that is too long leaves no half-written value
    // behind.
    const QByteArray utf8 = ShortTextBytes(ident);
    WriteValue(vaIdent);
    WriteShortText(utf8);
}

void TWriter::WriteStr(const QString& value) {
    const Scope scope(*this);
    // Names are short ASCII: written from the stack, length byte first, in one piece.
    if (value.size() <= 255) {
        // One length byte and up to 255 characters.
        char bytes[256];
        qsizetype length = 0;
        for (const QChar c : value) {
            // Stops at the first non-ASCII character. The length then falls short of the size and
            // the UTF-8 route below takes over.
            if (c.unicode() >= 0x80) break;
            bytes[++length] = char(c.unicode());
        }
        if (length == value.size()) {
            bytes[0] = char(length);
            Write(bytes, length + 1);
            return;
        }
    }
    WriteShortText(ShortTextBytes(value));
}

// Writes no tag and does not check the size: more than 255 bytes would wrap in the length byte, so
// callers pass ShortTextBytes results or an empty array.
void TWriter::WriteShortText(const QByteArray& utf8) {
    WriteLittleEndian<quint8>(quint8(utf8.size()));
    Write(utf8);
}

void TWriter::WriteBinary(const QByteArray& data) {
    const Scope scope(*this);
    WriteValue(vaBinary);
    WriteLittleEndian<qint32>(Length32(data.size()));
    Write(data);
}

void TWriter::WriteSet(const QStringList& elements) {
    const Scope scope(*this);
    // All names are converted before the tag goes out, so one that is too long fails with nothing
    // written.
    QList<QByteArray> names;
    for (const QString& element : elements)
        names << ShortTextBytes(element);
    WriteValue(vaSet);
    for (const QByteArray& name : names)
        WriteShortText(name);
    // An empty short text ends the set; ReadSet and SkipPayload stop at its zero length.
    WriteShortText(QByteArray());
}

void TWriter::WriteListBegin() {
    WriteValue(vaList);
}
void TWriter::WriteListEnd() {
    WriteValue(vaNull);
}
void TWriter::WriteCollectionBegin() {
    WriteValue(vaCollection);
}
void TWriter::WriteCollectionEnd() {
    WriteValue(vaNull);
}

// ---------------------------------------------------------------------------------------------
// TReader

TReader::TReader(QIODevice* stream, ValueStream::DeviceAccess access)
    : m_stream(stream), m_memory(ValueStream::PlainBuffer(stream)), m_access(access) {
    Q_ASSERT(stream);
}

TReader::~TReader() {
    Release();
}

void TReader::Begin() {
    if (m_inPlace || !ValueStream::InPlaceUsable(m_memory, QIODevice::ReadOnly)) return;
    m_inPlace = true;
    const QByteArray& bytes = m_memory->data();
    m_data = bytes.constData();
    m_size = bytes.size();
    // A position beyond the data is cut to its end, so what is available never comes out negative.
    m_cursor = std::min(m_stream->pos(), m_size);
}

void TReader::End() {
    if (m_access == ValueStream::DeviceAccess::Shared) Release();
}

void TReader::Release() {
    if (!m_inPlace) return;
    m_inPlace = false;
    // Only the position goes back, since reading changes nothing in the buffer.
    if (m_cursor != m_stream->pos()) m_stream->seek(m_cursor);
}

QIODevice* TReader::Stream() const {
    const_cast<TReader*>(this)->Release();
    return m_stream;
}

qint64 TReader::Position() const {
    return Stream()->pos();
}

void TReader::SetPosition(qint64 position) {
    if (!Stream()->seek(position)) ValueStream::RaiseReadError();
}

void TReader::Read(void* data, qint64 count) {
    const Scope scope(*this);
    char* out = static_cast<char*>(data);
    if (m_inPlace) {
        // Like the device: what there is is consumed before the data is found short.
        const qint64 got = std::min(std::max<qint64>(count, 0), Available());
        if (got > 0) std::memcpy(out, m_data + m_cursor, size_t(got));
        m_cursor += got;
        if (got < count) ValueStream::RaiseReadError();
        return;
    }
    // A device may deliver less than asked for, so reading goes on until the count is met or
    // nothing more comes.
    while (count > 0) {
        const qint64 got = m_stream->read(out, count);
        if (got <= 0) ValueStream::RaiseReadError();
        out += got;
        count -= got;
    }
}

template <typename T> T TReader::ReadLittleEndian() {
    uchar buffer[sizeof(T)];
    Read(buffer, sizeof(T));
    return qFromLittleEndian<T>(buffer);
}

// Opens no CallScope of its own; the callers already hold one, and m_inPlace is settled by then.
quint8 TReader::ReadByte() {
    if (m_inPlace) {
        if (Available() < 1) ValueStream::RaiseReadError();
        return quint8(m_data[m_cursor++]);
    }
    char c;
    if (!m_stream->getChar(&c)) ValueStream::RaiseReadError();
    return quint8(c);
}

qint64 TReader::ReadLength() {
    const qint32 length = ReadLittleEndian<qint32>();
    // A negative length can only be damage and would upset the size checks that follow.
    if (length < 0) ValueStream::RaiseReadError();
    return length;
}

QByteArray TReader::ReadBytes(qint64 count) {
    if (m_inPlace) {
        const QByteArray bytes = TakeBytes(count);
        // TakeBytes returns a view into the buffer here. The result is handed on to outlive it, so
        // the bytes are copied.
        return QByteArray(bytes.constData(), bytes.size());
    }
    if (!m_stream->isSequential()) {
        // Check first, so a damaged length never allocates more than the data holds.
        if (m_stream->size() - m_stream->pos() < count) ValueStream::RaiseReadError();
        QByteArray result(count, Qt::Uninitialized);
        Read(result.data(), count);
        return result;
    }
    QByteArray result;
    while (result.size() < count) {
        // A sequential device cannot tell how much is left, so the result grows by at most 64 KB
        // at a time and a damaged length fails when the data ends, not by one huge allocation.
        const qint64 chunk = std::min<qint64>(count - result.size(), qint64(1) << 16);
        const QByteArray part = m_stream->read(chunk);
        if (part.isEmpty()) ValueStream::RaiseReadError();
        result += part;
    }
    return result;
}

// In place, the result is a view without a copy, valid only while the buffer stays unchanged, so
// callers decode it at once. Otherwise it owns its bytes.
QByteArray TReader::TakeBytes(qint64 count) {
    if (!m_inPlace) return ReadBytes(count);
    // Checked first, like any device that knows its size: nothing is consumed of a value cut short.
    if (Available() < count) ValueStream::RaiseReadError();
    const char* data = m_data + m_cursor;
    m_cursor += count;
    return QByteArray::fromRawData(data, count);
}

void TReader::SkipBytes(qint64 count) {
    if (m_inPlace) {
        if (Available() < count) ValueStream::RaiseReadError();
        m_cursor += count;
        return;
    }
    if (!m_stream->isSequential()) {
        // Checked first because seeking past the end can succeed on a device, which would hide
        // data cut short.
        if (m_stream->size() - m_stream->pos() < count) ValueStream::RaiseReadError();
        SetPosition(m_stream->pos() + count);
        return;
    }
    while (count > 0) {
        const qint64 skipped = m_stream->skip(count);
        if (skipped <= 0) ValueStream::RaiseReadError();
        count -= skipped;
    }
}

TValueType TReader::ReadValue() {
    const Scope scope(*this);
    return TValueType(ReadByte());
}

// Looks at the tag without consuming it, so a typed reader can leave an unexpected one for
// ReadInt64 to judge.
TValueType TReader::NextValue() {
    const Scope scope(*this);
    if (m_inPlace) {
        if (Available() < 1) ValueStream::RaiseReadError();
        return TValueType(quint8(m_data[m_cursor]));
    }
    char c;
    if (m_stream->peek(&c, 1) != 1) ValueStream::RaiseReadError();
    return TValueType(quint8(c));
}

bool TReader::EndOfList() {
    // The closing tag stays in the stream; ReadListEnd or ReadCollectionEnd must still consume it.
    return NextValue() == vaNull;
}

void TReader::CheckValue(TValueType expected) {
    const Scope scope(*this);
    const TValueType type = ReadValue();
    if (type != expected) Reject(type);
}

// Never returns. The payload of the refused value is skipped first, so a caller that handles the
// error can go on with the next value. Methods that end in this call need no return value after
// it.
void TReader::Reject(TValueType type) {
    try {
        SkipValueAfterTag(type);
    } catch (const EReadError&) {
        // The refused tag is the error worth reporting, even when its value is cut short.
    }
    ValueStream::RaisePropertyValueError();
}

qint32 TReader::ReadInteger() {
    const Scope scope(*this);
    const TValueType type = ReadValue();
    switch (type) {
    case vaInt8:
        // Read as signed types, so -1 stored in one byte comes back as -1.
        return ReadLittleEndian<qint8>();
    case vaInt16:
        return ReadLittleEndian<qint16>();
    case vaInt32:
        return ReadLittleEndian<qint32>();
    default:
        Reject(type);
    }
}

qint64 TReader::ReadInt64() {
    const Scope scope(*this);
    // The tag was only peeked at, so ReadInteger can still read the shorter forms or reject the
    // rest.
    if (NextValue() != vaInt64) return ReadInteger();
    ReadValue();
    return ReadLittleEndian<qint64>();
}

bool TReader::ReadBoolean() {
    const Scope scope(*this);
    const TValueType type = ReadValue();
    if (type == vaTrue) return true;
    if (type == vaFalse) return false;
    Reject(type);
}

double TReader::ReadFloat() {
    const Scope scope(*this);
    switch (NextValue()) {
    case vaExtended: {
        ReadValue();
        ValueStream::Extended bytes;
        Read(bytes.data(), qint64(bytes.size()));
        return ValueStream::ExtendedToDouble(bytes);
    }
    case vaDouble:
        ReadValue();
        return std::bit_cast<double>(ReadLittleEndian<quint64>());
    default:
        // Whole numbers are accepted where a float is expected; any other tag is rejected further
        // down, in ReadInteger.
        return double(ReadInt64());
    }
}

float TReader::ReadSingle() {
    const Scope scope(*this);
    if (NextValue() != vaSingle) return float(ReadInt64());
    ReadValue();
    return std::bit_cast<float>(ReadLittleEndian<quint32>());
}

double TReader::ReadDouble() {
    const Scope scope(*this);
    if (NextValue() != vaDouble) return double(ReadInt64());
    ReadValue();
    return std::bit_cast<double>(ReadLittleEndian<quint64>());
}

Currency TReader::ReadCurrency() {
    const Scope scope(*this);
    if (NextValue() == vaCurrency) {
        ReadValue();
        return Currency::FromRaw(ReadLittleEndian<qint64>());
    }
    const qint64 units = ReadInt64();
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10000;
    // Amounts hold four decimals, so whole units beyond 922337203685477 would overflow when
    // multiplied by 10000.
    if (units > limit || units < -limit) ValueStream::RaisePropertyValueError();
    return Currency::FromInt(units);
}

TDateTime TReader::ReadDate() {
    const Scope scope(*this);
    TDateTime value = 0;
    if (NextValue() != vaDate) {
        // A whole number is accepted as a date without a time of day and passes the same range
        // check.
        value = TDateTime(ReadInt64());
    } else {
        ReadValue();
        value = std::bit_cast<double>(ReadLittleEndian<quint64>());
    }
    // a stored value is a date of the calendar, or the document is damaged
    if (!DateTime::IsInDateRange(value)) ValueStream::RaisePropertyValueError();
    return value;
}

QString TReader::ReadString() {
    const Scope scope(*this);
    const TValueType type = ReadValue();
    switch (type) {
    case vaString:
        return ValueStream::DecodeCp1252(TakeBytes(ReadByte()));
    case vaLString:
        // TWriter uses this form only for ASCII, where the code page and UTF-8 agree; 8-bit text
        // from elsewhere decodes as code page 1252.
        return ValueStream::DecodeCp1252(TakeBytes(ReadLength()));
    case vaUTF8String:
        return DecodeUtf8(TakeBytes(ReadLength()));
    case vaWString:
        // The length counts UTF-16 units, hence twice as many bytes. It is 64-bit here, so
        // doubling cannot overflow.
        return ValueStream::DecodeUtf16LE(TakeBytes(ReadLength() * 2));
    default:
        Reject(type);
    }
}

QString TReader::ReadIdent() {
    const Scope scope(*this);
    const TValueType type = ReadValue();
    switch (type) {
    case vaIdent:
        return ReadStr();
    case vaNull:
        return QStringLiteral("Null");
    case vaFalse:
        return QStringLiteral("False");
    case vaTrue:
        return QStringLiteral("True");
    case vaNil:
        return QStringLiteral("nil");
    default:
        Reject(type);
    }
}

// Reads a text without a tag: one length byte, then UTF-8.
QString TReader::ReadStr() {
    const Scope scope(*this);
    const QByteArray bytes = TakeBytes(ReadByte());
    // Short texts are mostly class and property names, the same few over and over: each is
    // decoded once and shared after that.
    if (const auto known = m_shortTexts.constFind(bytes); known != m_shortTexts.constEnd()) return *known;
    QString text = DecodeUtf8(bytes);
    // The limit keeps data full of distinct names from growing the table without end; later texts
    // are simply decoded each time.
    if (m_shortTexts.size() < MaxSharedShortTexts)
        m_shortTexts.insert(QByteArray(bytes.constData(), bytes.size()), text);
    return text;
}

QByteArray TReader::ReadBinary() {
    const Scope scope(*this);
    CheckValue(vaBinary);
    // ReadBytes and not TakeBytes, because the caller keeps the result after the buffer is
    // released.
    return ReadBytes(ReadLength());
}

QStringList TReader::ReadSet() {
    const Scope scope(*this);
    CheckValue(vaSet);
    QStringList elements;
    for (QString name = ReadStr(); !name.isEmpty(); name = ReadStr())
        elements << name;
    return elements;
}

void TReader::ReadListBegin() {
    CheckValue(vaList);
}
void TReader::ReadListEnd() {
    CheckValue(vaNull);
}
void TReader::ReadCollectionBegin() {
    CheckValue(vaCollection);
}
void TReader::ReadCollectionEnd() {
    CheckValue(vaNull);
}

void TReader::SkipValue() {
    const Scope scope(*this);
    SkipValueAfterTag(ReadValue());
}

// Skips what follows a tag already read. A simple value leaves the stack empty and the loop never
// runs; a container puts a frame on it, and each turn then handles one entry of the innermost one
// until its end tag takes the frame off.
void TReader::SkipValueAfterTag(TValueType type) {
    // Lists and collections nest without bound in damaged data, so the open ones are kept
    // on a heap stack instead of the call stack.
    std::vector<Frame> open;
    SkipPayload(type, open);
    while (!open.empty()) {
        const TValueType next = ReadValue();
        // One test closes all three kinds of frame: vaNull is 0, which is also the length of the
        // empty name that ends a property list.
        if (next == vaNull) {
            open.pop_back();
            continue;
        }
        switch (open.back()) {
        case Frame::List:
            SkipPayload(next, open);
            break;
        case Frame::Collection: {
            // An item: an optional integer (its index), then its properties as a list.
            TValueType itemTag = next;
            if (itemTag == vaInt8 || itemTag == vaInt16 || itemTag == vaInt32) {
                SkipPayload(itemTag, open);
                itemTag = ReadValue();
            }
            // An item must open a list after its optional index; anything else means the position
            // in the data is lost.
            if (itemTag != vaList) ValueStream::RaisePropertyValueError();
            open.push_back(Frame::Properties);
            break;
        }
        case Frame::Properties:
            // A property: the tag byte read is the length of its name (a short text).
            SkipBytes(quint8(next));
            // After the name comes an ordinary tagged value. If it is a list or collection, its
            // frame is finished before the next property is read.
            SkipPayload(ReadValue(), open);
            break;
        }
    }
}

// Skips one payload without recursion: containers only add a frame for the loop in
// SkipValueAfterTag. The sizes must match what TWriter writes for each tag.
void TReader::SkipPayload(TValueType type, std::vector<Frame>& open) {
    switch (type) {
    case vaNull:
    case vaFalse:
    case vaTrue:
    case vaNil:
        return;
    case vaList:
        open.push_back(Frame::List);
        return;
    case vaCollection:
        open.push_back(Frame::Collection);
        return;
    case vaInt8:
        return SkipBytes(1);
    case vaInt16:
        return SkipBytes(2);
    case vaInt32:
    case vaSingle:
        return SkipBytes(4);
    case vaInt64:
    case vaDouble:
    case vaCurrency:
    case vaDate:
        return SkipBytes(8);
    case vaExtended:
        // Eight bytes of mantissa and two of sign and exponent.
        return SkipBytes(10);
    case vaString:
    case vaIdent:
        return SkipBytes(ReadByte());
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        return SkipBytes(ReadLength());
    case vaWString:
        return SkipBytes(ReadLength() * 2);
    case vaSet:
        for (quint8 length = ReadByte(); length != 0; length = ReadByte())
            SkipBytes(length);
        return;
    }
    // The length of an unknown tag's payload cannot be told, so skipping cannot go on.
    ValueStream::RaisePropertyValueError();
}
