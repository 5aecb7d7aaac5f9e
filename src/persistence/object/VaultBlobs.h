#pragma once

#include "persistence/object/VaultAttributes.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <array>

class QIODevice;
class QImage;

// An attribute that holds bytes in memory: any binary content. Its text is the bytes read as 8-bit text
// in code page 1252, or as UTF-16 when the connector asks for Unicode; written bytes are validated as
// that 8-bit text. In the object stream the bytes are one vaBinary value.
class TVaultBlob : public TVaultSimple {
    COURTLOG_CLASSINFO(TVaultBlob)
public:
    TVaultAttributeType AttributeType() const override { return atBlob; }

    qint64 Size() const { return m_data.size(); }
    // Empties the bytes; always marks the attribute changed.
    void Clear();
    // A copy of all bytes.
    QByteArray Bytes() const { return m_data; }
    // The bytes replaced by these (validated first; no bytes is Clear); marks the attribute changed.
    void SetBytes(const QByteArray& bytes);

    // Empty without bytes; else the bytes as text (UTF-16 in Unicode mode, 8-bit otherwise).
    QString Value() const;
    // The text's 8-bit bytes (in either mode) replace the bytes, as SetBytes does. Virtual: the memo
    // compares first and writes UTF-16 in Unicode mode.
    virtual void SetValue(const QString& value);

    // Up to count bytes from position into buffer; the number read.
    qint64 ReadBuffer(char* buffer, qint64 position, qint64 count);
    // The internal write; the attribute becomes changed when any byte was written. The number written.
    // EWriteError "Stream write error" for a write that would end beyond 2^31 - 1 bytes (what the
    // object stream carries).
    qint64 WriteBuffer(const char* buffer, qint64 position, qint64 count);
    // The whole content of the stream, from its beginning, replaces the bytes; nothing for a null stream.
    // EReadError "Stream read error" for a stream not open for reading.
    void LoadDataFromStream(QIODevice* stream);
    // All bytes written at the stream's position; EWriteError "Stream write error" when it takes fewer.
    void SaveDataToStream(QIODevice* stream) const;

    // A picture that holds an image replaces the bytes with the image saved in the given format (PNG
    // unless told: it keeps every pixel and is recognised again); a null picture clears them.
    void AssignPicture(const QImage& source, const char* format = "PNG");
    // The picture the bytes hold; a null picture without bytes. EVaultError "Unsupported graphic stream
    // format" for bytes of no known format, "Unsupported graphic class" for a format without a reader.
    void AssignToPicture(QImage& dest) const;

    void Initialize() override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The entry in the object stream: the name as a short text, then the bytes as one vaBinary value.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

    // Whether texts are kept as UTF-16: the owner's connector decides, else the default connector.
    bool UnicodeMode() const;

protected:
    virtual qint64 InternalRead(char* buffer, qint64 position, qint64 count);
    virtual qint64 InternalWrite(const char* buffer, qint64 position, qint64 count);
    // The bytes a text is kept as.
    virtual QByteArray TextBytes(const QString& text) const;

    QString GetAsString() const override { return Value(); }
    QVariant GetAsVariant() const override { return QVariant(Value()); }
    bool GetIsDefault() const override;
    bool GetIsNull() const override { return m_data.isEmpty(); }
    void SetAsStringValue(const QString& value) override { SetValue(value); }
    void SetAsVariantValue(const QVariant& value) override;

private:
    QByteArray m_data;
};

// Long text. Unlike the blob it keeps its text as UTF-16 in Unicode mode, writes only a changed text, and
// is a text value in the object stream.
class TVaultMemo : public TVaultBlob {
    COURTLOG_CLASSINFO(TVaultMemo)
public:
    TVaultAttributeType AttributeType() const override { return atMemo; }
    void SetValue(const QString& value) override;
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    QByteArray TextBytes(const QString& text) const override;
};

// A picture file.
class TVaultGraphic : public TVaultBlob {
    COURTLOG_CLASSINFO(TVaultGraphic)
public:
    TVaultAttributeType AttributeType() const override { return atGraphic; }
};

namespace VaultBlobs {

// The picture formats VaultGraphicFormatOfStream answers.
enum TVaultGraphicFormat {
    gfUnknown = 0,
    gfBitmap = 1,
    gfTIFF = 2,
    gfJPEG = 3,
    gfPNG = 4,
    gfDCX = 5,
    gfPCX = 6,
    gfMetafile = 7,
    gfGIF = 8,
    gfIcon = 9
};

// The format of the picture in the stream, told by its first bytes; 0 for a null stream, fewer than ten
// bytes or none known. The stream is left at 0, or at 8 for a bitmap behind an 8-byte header.
int VaultGraphicFormatOfStream(QIODevice* stream);

// The image reader of each format (its Qt format name), empty where there is none.
const std::array<QByteArray, 10>& VaultGraphicClasses();
// Fills the table at start-up.
void VaultRegisterGraphicClasses();
// Registers the three kinds with the class registry.
void VaultRegisterBlobClasses();

} // namespace VaultBlobs
