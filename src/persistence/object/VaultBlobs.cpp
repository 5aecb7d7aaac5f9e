#include "persistence/object/VaultBlobs.h"

#include "core/NVGraphicUtils.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/stream/VaultConsts.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <limits>

COURTLOG_DEFINE_CLASSINFO(TVaultBlob, TVaultSimple, ([] { return new TVaultBlob; }))
COURTLOG_DEFINE_CLASSINFO(TVaultMemo, TVaultBlob, ([] { return new TVaultMemo; }))
COURTLOG_DEFINE_CLASSINFO(TVaultGraphic, TVaultBlob, ([] { return new TVaultGraphic; }))

using namespace VaultBlobs;

namespace {

std::array<QByteArray, 10>& graphicClasses() {
    static std::array<QByteArray, 10> table;
    return table;
}

} // namespace

// ---- bytes

void TVaultBlob::Clear() {
    m_data.clear();
    Changed();
}

void TVaultBlob::SetBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        Clear();
        return;
    }
    // Refused bytes leave the attribute as it was.
    Validate(ValueStream::DecodeCp1252(bytes));
    m_data = bytes;
    Changed();
}

QString TVaultBlob::Value() const {
    if (m_data.isEmpty()) return QString();
    return UnicodeMode() ? ValueStream::DecodeUtf16LE(m_data) : ValueStream::DecodeCp1252(m_data);
}

void TVaultBlob::SetValue(const QString& value) {
    SetBytes(ValueStream::EncodeCp1252(value));
}

QByteArray TVaultBlob::TextBytes(const QString& text) const {
    return ValueStream::EncodeCp1252(text);
}

QByteArray TVaultMemo::TextBytes(const QString& text) const {
    return UnicodeMode() ? ValueStream::EncodeUtf16LE(text) : ValueStream::EncodeCp1252(text);
}

void TVaultMemo::SetValue(const QString& value) {
    if (value == Value()) return;
    SetBytes(TextBytes(value));
}

bool TVaultBlob::UnicodeMode() const {
    TVaultConnector* connector = GetAbstractOwner() ? GetAbstractOwner()->Connector() : nullptr;
    if (!connector) connector = VaultDefaultConnector();
    return connector && connector->UseUnicode();
}

qint64 TVaultBlob::ReadBuffer(char* buffer, qint64 position, qint64 count) {
    return InternalRead(buffer, position, count);
}

qint64 TVaultBlob::WriteBuffer(const char* buffer, qint64 position, qint64 count) {
    const qint64 written = InternalWrite(buffer, position, count);
    // A write that leaves the bytes as they were does not take back an earlier change.
    if (written > 0) Changed();
    return written;
}

qint64 TVaultBlob::InternalRead(char* buffer, qint64 position, qint64 count) {
    if (!buffer || position < 0 || count <= 0 || position >= m_data.size()) return 0;
    const qint64 read = std::min(count, m_data.size() - position);
    std::memcpy(buffer, m_data.constData() + position, size_t(read));
    return read;
}

qint64 TVaultBlob::InternalWrite(const char* buffer, qint64 position, qint64 count) {
    // The bytes travel as one stream value with a 32-bit length: a write that would end beyond what
    // that carries is refused before any memory is taken for it.
    constexpr qint64 MaxSize = std::numeric_limits<qint32>::max();
    if (buffer && count > 0 && position >= 0 && (count > MaxSize || position > MaxSize - count))
        ValueStream::RaiseWriteError();
    const QByteArray bytes = buffer && count > 0 ? QByteArray(buffer, count) : QByteArray();
    Validate(ValueStream::DecodeCp1252(bytes));
    if (bytes.isEmpty() || position < 0) return 0;
    const qint64 end = position + bytes.size();
    if (end <= m_data.size() &&
        std::memcmp(m_data.constData() + position, bytes.constData(), bytes.size()) == 0)
        return 0;
    // Writing beyond the end leaves zero bytes in the gap.
    if (m_data.size() < position) m_data.append(QByteArray(position - m_data.size(), '\0'));
    m_data.replace(position, std::min<qint64>(bytes.size(), m_data.size() - position), bytes);
    return bytes.size();
}

void TVaultBlob::LoadDataFromStream(QIODevice* stream) {
    if (!stream) return;
    // A device that cannot be read holds no content to take: the bytes stay as they are.
    if (!stream->isReadable()) ValueStream::RaiseReadError();
    if (!stream->isSequential()) stream->seek(0);
    m_data = stream->readAll();
    Changed();
}

void TVaultBlob::SaveDataToStream(QIODevice* stream) const {
    if (!stream || m_data.isEmpty()) return;
    if (stream->write(m_data) != m_data.size()) ValueStream::RaiseWriteError();
}

// ---- value, defaults, copies

void TVaultBlob::Initialize() {
    // Like the other kinds, the default is set without counting as a change.
    m_data = TextBytes(DefaultText());
}

void TVaultBlob::Reset() {
    if (!m_metadata) {
        Clear();
        return;
    }
    Initialize();
    Changed();
}

bool TVaultBlob::GetIsDefault() const {
    // Compared by bytes when there is no default text: in Unicode mode a single byte reads as no text,
    // yet it is content that must be streamed.
    const QString defaultText = DefaultText();
    return defaultText.isEmpty() ? m_data.isEmpty() : Value() == defaultText;
}

void TVaultBlob::SetAsVariantValue(const QVariant& value) {
    const QString text = ConvertingVariant(value, [&] { return VarToStr(value); });
    if (text != Value()) SetValue(text);
}

void TVaultBlob::Assign(const TObject* source) {
    TVaultSimple::Assign(source);
    if (auto other = dynamic_cast<const TVaultBlob*>(source)) {
        m_data = other->m_data;
        Changed();
    }
}

// ---- object stream

void TVaultBlob::ReadObject(TReader& reader) {
    reader.ReadStr();
    m_data = reader.ReadBinary();
    Changed();
}

void TVaultBlob::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteBinary(m_data);
}

void TVaultMemo::ReadObject(TReader& reader) {
    reader.ReadStr();
    SetValue(reader.ReadString());
}

void TVaultMemo::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteString(Value());
}

// ---- pictures

void TVaultBlob::AssignPicture(const QImage& source, const char* format) {
    QByteArray bytes;
    if (!source.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!source.save(&buffer, format))
            throw EVaultError(VaultConsts::SInvalidGraphicStream().arg(QString::fromLatin1(format)));
    }
    m_data = bytes;
    Changed();
}

void TVaultBlob::AssignToPicture(QImage& dest) const {
    if (m_data.isEmpty()) {
        dest = QImage();
        return;
    }
    QBuffer stream;
    stream.setData(m_data);
    stream.open(QIODevice::ReadOnly);
    const int format = VaultGraphicFormatOfStream(&stream);
    if (format == gfUnknown) throw EVaultError(VaultConsts::SUnsupportedGraphicStreamFormat());
    const QByteArray& readerFormat = VaultGraphicClasses()[format];
    if (readerFormat.isEmpty()) throw EVaultError(VaultConsts::SUnsupportedGraphicClass());
    // The picture starts where the recognition left the stream (behind a header it is not at 0).
    QBuffer picture;
    picture.setData(m_data.mid(stream.pos()));
    picture.open(QIODevice::ReadOnly);
    QImageReader reader(&picture, readerFormat);
    const QImage image = reader.read();
    if (image.isNull()) throw EVaultError(VaultConsts::SInvalidGraphicStream().arg(reader.errorString()));
    dest = image;
}

namespace VaultBlobs {

int VaultGraphicFormatOfStream(QIODevice* stream) {
    // The formats are numbered as the library's own recognition numbers them.
    static_assert(int(gfBitmap) == int(gffBmp) && int(gfTIFF) == int(gffTiff) &&
                  int(gfJPEG) == int(gffJpeg) && int(gfMetafile) == int(gffEmf) &&
                  int(gfIcon) == int(gffIco));
    return int(NVGraphicUtils::DetectGraphicFileFormat(stream));
}

const std::array<QByteArray, 10>& VaultGraphicClasses() {
    return graphicClasses();
}

void VaultRegisterGraphicClasses() {
    std::array<QByteArray, 10>& table = graphicClasses();
    table[gfBitmap] = "bmp";
    table[gfJPEG] = "jpeg";
    table[gfPNG] = "png";
    table[gfGIF] = "gif";
    table[gfIcon] = "ico";
    // TIFF, DCX and PCX have no reader, and neither has the metafile: Qt cannot read Windows
    // metafiles, so they are refused as a format without a class.
}

void VaultRegisterBlobClasses() {
    (void)TVaultBlob::StaticClassInfo();
    (void)TVaultMemo::StaticClassInfo();
    (void)TVaultGraphic::StaticClassInfo();
}

} // namespace VaultBlobs
