/*
 * Checks with Qt Test how blob, memo and graphic attributes keep their content as bytes, and how
 * those bytes turn into text, stream entries, XML and pictures. Free helpers build metadata,
 * attributes, records and sample pictures. The test class supplies media objects tied to an 8-bit
 * or a Unicode connector, and that choice decides how bytes and text convert. Most tests build
 * their own object or attribute, put bytes or text in, and compare the bytes, the change flag and
 * the value that come out. The shared model and the Unicode connector must be set up before the
 * first object is made, which initTestCase does.
 */
#include "RecordBytes.h"
#include "VaultTestModel.h"

#include "persistence/object/VaultBlobs.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/formats/VaultStreamFormats.h"
#include "platform/FormatSettings.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

#include <limits>
#include <memory>

using namespace VaultBlobs;

namespace {

// fromHex skips characters that are not hex digits, so the expected entries can be spaced into
// tag, length and content: "0a 01000000 01" gives six bytes.
QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The caller owns the result. Each test keeps it in a local declared before the attribute made
// from it, so the attribute is destroyed first.
std::unique_ptr<TVaultAttributeMetadata> metadata(TVaultAttributeType type,
                                                  const QString& defaultValue = {}) {
    auto md = std::make_unique<TVaultAttributeMetadata>();
    md->SetName(QStringLiteral("Data"));
    md->SetAttributeType(type);
    md->SetDefaultValue(defaultValue);
    return md;
}

// An attribute without owner, made as the metadata makes it.
std::unique_ptr<TVaultBlob> blobOf(TVaultAttributeMetadata* md) {
    // CreateAttribute gives a general attribute. The cast yields null when it is not a byte kind,
    // which metadataMakesTheByteKinds checks before it uses the result.
    return std::unique_ptr<TVaultBlob>(dynamic_cast<TVaultBlob*>(md->CreateAttribute(nullptr).release()));
}

// Gives the entry of one attribute alone, without the object record around it, so a test can
// compare it byte for byte.
QByteArray entryOf(TVaultAttribute* attribute) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(&buffer);
    attribute->WriteObject(writer);
    return buffer.data();
}

// The counterpart of entryOf. Errors raised by ReadObject pass through to the caller, and
// anotherValueIsRefused relies on that.
void readEntry(TVaultAttribute* attribute, const QByteArray& entry) {
    QBuffer buffer;
    buffer.setData(entry);
    buffer.open(QIODevice::ReadOnly);
    TReader reader(&buffer);
    attribute->ReadObject(reader);
}

// A record rendered as the XML document, and a document turned back into a record.
QByteArray toXML(const QByteArray& record) {
    // The format layer asks for the binary record through a callback. Handing it finished bytes
    // lets the XML step be tested without an object.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    VaultStreamFormats::WriteObjectInFormat(&document, TVaultStreamFormat::sfXML,
                                            [&record](QIODevice* device) { device->write(record); });
    return document.data();
}

QByteArray toRecord(const QByteArray& xml) {
    QBuffer document;
    document.setData(xml);
    document.open(QIODevice::ReadOnly);
    // The callback runs inside ReadObjectInFormat and receives a device holding the rebuilt binary
    // record. It is captured by reference so the bytes outlive the call.
    QByteArray record;
    VaultStreamFormats::ReadObjectInFormat(&document, TVaultStreamFormat::sfXML,
                                           [&record](QIODevice* device) { record = device->readAll(); });
    return record;
}

// Runs while data rows are being built, so a failed save only warns. With no bytes the row then
// fails later, because an empty graphic clears the picture and the size does not match.
QByteArray imageBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) qWarning("image not saved as %s", format);
    return bytes;
}

// A 3 x 2 picture of distinct colours, so a picture read from the wrong offset cannot pass for it.
QImage testImage() {
    QImage image(3, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0),    qRgb(0, 0, 255),
                            qRgb(9, 9, 9),   qRgb(200, 100, 50), qRgb(255, 255, 255)};
    // Fills row by row: i = 4 gives x = 4 % 3 = 1 and y = 4 / 3 = 1, so the middle pixel of the
    // lower row gets qRgb(200, 100, 50).
    for (int i = 0; i < 6; ++i)
        image.setPixel(i % 3, i / 3, colours[i]);
    return image;
}

// QImage equality also depends on the pixel format, and a decoder may choose a different one from
// the source picture. Converting both sides leaves only size and colours to compare.
bool samePixels(const QImage& a, const QImage& b) {
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// Puts eight bytes before the picture: four fixed ones, then the picture's size. For "BM01" that
// is 01000001 04000000, and the picture starts at offset 8.
QByteArray behindHeader(const QByteArray& picture) {
    QByteArray header = hex("01000001");
    const quint32 size = quint32(picture.size());
    // Shifting writes the lowest byte first whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i)
        header.append(char((size >> (8 * i)) & 0xff));
    return header + picture;
}

// The smallest GIF: one transparent pixel (Qt reads GIF but cannot write it).
const QByteArray onePixelGif =
    QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");

} // namespace

// Qt Test runs the private slots in the order they are declared. The invariant format settings are
// held for the life of the object, so number texts such as "43.5" do not depend on the locale of
// the machine.
class TestVaultBlobs : public QObject {
    Q_OBJECT
    ScopedFormatSettings m_settings{FormatSettings::Invariant()};
    // The two connectors differ only in the Unicode flag, which initTestCase sets on the second.
    // As members they outlive the objects that the tests make on them.
    TTstConnector m_plain;
    TTstConnector m_unicode;

    // Each call makes a fresh object, so changes in one test or row do not reach the next.
    TVaultPtr<TTstMedia> media(bool unicode) { return make<TTstMedia>(unicode ? &m_unicode : &m_plain); }

private slots:
    // Qt Test calls this once before the first test function. The tests that make media objects
    // rely on the model set up here.
    void initTestCase() {
        setupTestModel();
        m_unicode.SetUseUnicode(true);
    }

    // Qt Test calls the slot with the _data suffix first, then runs the test once per row. The
    // enum travels as int, so it needs no metatype registration, and QFETCH must name the same
    // type as the column.
    void metadataMakesTheByteKinds_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("className");
        QTest::newRow("blob") << int(atBlob) << "TVaultBlob";
        QTest::newRow("memo") << int(atMemo) << "TVaultMemo";
        QTest::newRow("graphic") << int(atGraphic) << "TVaultGraphic";
    }
    void metadataMakesTheByteKinds() {
        QFETCH(int, type);
        QFETCH(QString, className);
        auto md = metadata(TVaultAttributeType(type));
        auto blob = blobOf(md.get());
        QVERIFY(blob);
        QCOMPARE(blob->ClassName(), className);
        QCOMPARE(int(blob->AttributeType()), type);
        QCOMPARE(md->Category(), acSimple);
    }

    // The text a kind keeps as bytes, in 8-bit mode (code page 1252) and in Unicode mode.
    void textsAsBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("readBack");
        // In code page 1252 é is e9 and € is 80, so each character takes one byte.
        QTest::newRow("blob, code page 1252") << "Data" << false << "é€x" << hex("e98078") << "é€x";
        // A character the code page lacks is stored as a question mark, 3f. The loss is permanent,
        // so the text read back differs from the text set.
        QTest::newRow("blob, outside the code page") << "Data" << false << "a中" << hex("613f") << "a?";
        QTest::newRow("memo, 8-bit") << "Notes" << false << "abc" << hex("616263") << "abc";
        QTest::newRow("memo, Unicode: three letters are six bytes")
            << "Notes" << true << "abc" << hex("610062006300") << "abc";
        // UTF-16 with the low byte first: U+4E2D becomes 2d 4e and U+20AC becomes ac 20.
        QTest::newRow("memo, Unicode, beyond the code page")
            << "Notes" << true << "中€" << hex("2d4eac20") << "中€";
        // The blob writes 8-bit bytes in either mode but reads UTF-16 in Unicode mode.
        QTest::newRow("blob, Unicode") << "Data" << true << "abc" << hex("616263") << "扡";
        QTest::newRow("graphic takes text as the blob") << "Picture" << false << "é" << hex("e9") << "é";
        QTest::newRow("memo, empty") << "Notes" << false << "" << QByteArray() << "";
    }
    void textsAsBytes() {
        QFETCH(QString, name);
        QFETCH(bool, unicode);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, readBack);
        auto object = media(unicode);
        auto blob = dynamic_cast<TVaultBlob*>(object->AttributeByName(name));
        QCOMPARE(blob->UnicodeMode(), unicode);
        blob->SetAsString(text);
        QCOMPARE(blob->Bytes(), bytes);
        QCOMPARE(blob->Size(), bytes.size());
        // For the blob in Unicode mode this is not the text that was set. The bytes 61 62 63 are
        // read as the single unit 6261, which is 扡, and the odd last byte 63 yields no character.
        QCOMPARE(blob->AsString(), readBack);
        QCOMPARE(blob->AsVariant(), QVariant(readBack));
        // Null follows from the bytes alone, so setting an empty text makes the attribute null.
        QCOMPARE(blob->IsNull(), bytes.isEmpty());
    }

    void unicodeModeFollowsTheConnector() {
        auto md = metadata(atMemo);
        auto loose = blobOf(md.get());
        QVERIFY(!loose->UnicodeMode());
        {
            TTstConnector fallback;
            fallback.SetUseUnicode(true);
            fallback.SetIsDefault(true);
            QVERIFY(loose->UnicodeMode()); // no owner: the default connector decides
            QVERIFY(
                !attr<TVaultMemo>(media(false).get(), "Notes")->UnicodeMode()); // the owner's decides first
            // The default must be withdrawn before the connector goes out of scope, and the check
            // after the block shows that the mode then falls back to 8-bit.
            fallback.SetIsDefault(false);
        }
        QVERIFY(!loose->UnicodeMode());
    }

    // Unchanged() before a step clears the flag, so the following check sees the effect of that
    // step alone.
    void sizeClearAndChanges() {
        auto object = media(false);
        auto blob = attr<TVaultBlob>(object.get(), "Data");
        QVERIFY(!blob->IsChanged());
        blob->SetBytes(hex("00ff10"));
        QVERIFY(blob->IsChanged());
        QCOMPARE(blob->Size(), 3);
        blob->Unchanged();
        blob->SetBytes(hex("00ff10")); // replacing always counts as a change
        QVERIFY(blob->IsChanged());
        blob->Unchanged();
        blob->SetBytes(QByteArray());
        QCOMPARE(blob->Size(), 0);
        QVERIFY(blob->IsChanged());
        blob->Unchanged();
        // The blob is already empty here, and clearing it still counts as a change, just as
        // replacing the bytes with equal ones does.
        blob->Clear();
        QVERIFY(blob->IsChanged());

        // The memo writes only a changed text; a variant is written only when its text differs.
        auto memo = attr<TVaultMemo>(object.get(), "Notes");
        memo->SetValue(QStringLiteral("x"));
        memo->Unchanged();
        memo->SetValue(QStringLiteral("x"));
        QVERIFY(!memo->IsChanged());
        blob->SetValue(QStringLiteral("42"));
        blob->Unchanged();
        // The number turns into the text "42", which equals the text held, so nothing is written.
        // 43.5 gives a different text and is stored as its four characters.
        blob->SetAsVariant(42);
        QVERIFY(!blob->IsChanged());
        blob->SetAsVariant(43.5);
        QCOMPARE(blob->Bytes(), QByteArray("43.5"));
        QVERIFY(blob->IsChanged());
    }

    // WriteBuffer takes data, position and count, and returns the number of bytes written. That is
    // 0 when the bytes are already there, so 0 does not signal an error.
    void buffersReadAndWriteInPlace() {
        auto object = media(false);
        auto blob = attr<TVaultBlob>(object.get(), "Data");
        blob->SetBytes("abcdef");
        blob->Unchanged();
        // The bytes it already holds at that position: nothing is written and nothing changed.
        QCOMPARE(blob->WriteBuffer("cd", 2, 2), 0);
        QVERIFY(!blob->IsChanged());
        QCOMPARE(blob->WriteBuffer("xy", 2, 2), 2);
        QVERIFY(blob->IsChanged());
        QCOMPARE(blob->Bytes(), QByteArray("abxyef"));
        // A write that changes nothing does not take back the change before it.
        QCOMPARE(blob->WriteBuffer("xy", 2, 2), 0);
        QVERIFY(blob->IsChanged());
        // Two of the three bytes already match, but the write also extends the content from 6 to 7
        // bytes, so it is carried out in full and returns 3.
        QCOMPARE(blob->WriteBuffer("ef!", 4, 3), 3); // partly beyond the end
        QCOMPARE(blob->Bytes(), QByteArray("abxyef!"));
        // Position 9 lies two bytes past the end of the 7-byte content. Bytes 7 and 8 are filled
        // with zeros and the size becomes 10.
        QCOMPARE(blob->WriteBuffer("z", 9, 1), 1); // a gap stays zero
        // The explicit length is needed because a QByteArray made from a plain literal ends at the
        // first zero byte.
        QCOMPARE(blob->Bytes(), QByteArray("abxyef!\0\0z", 10));
        // A count of zero or a negative position writes nothing and returns 0, with no exception.
        QCOMPARE(blob->WriteBuffer("q", 0, 0), 0);
        QCOMPARE(blob->WriteBuffer("q", -1, 1), 0);
        // A blob holds no more than its stream value carries (a 32-bit length): a write ending beyond
        // that is refused before anything is made, and the bytes stay as they were.
        blob->Unchanged();
        // The first position ends exactly one byte past the largest 32-bit length. 1 << 50 would
        // become 0 if cut to 32 bits and pass for a write at the start. The last one plus the
        // count just fits in 64 bits, so the sum itself does not overflow.
        for (const qint64 position : {qint64(std::numeric_limits<qint32>::max()), qint64(1) << 50,
                                      std::numeric_limits<qint64>::max() - 1})
            QVERIFY_THROWS_EXCEPTION(EWriteError, blob->WriteBuffer("q", position, 1));
        QCOMPARE(blob->Bytes(), QByteArray("abxyef!\0\0z", 10));
        QVERIFY(!blob->IsChanged());

        char buffer[16] = {};
        // Reading takes position, then count, and is cut at the end: 16 bytes asked from position
        // 5 of 10 give 5.
        QCOMPARE(blob->ReadBuffer(buffer, 5, 16), 5);
        QCOMPARE(QByteArray(buffer, 5), QByteArray("f!\0\0z", 5));
        QCOMPARE(blob->ReadBuffer(buffer, 1, 2), 2);
        QCOMPARE(QByteArray(buffer, 2), QByteArray("bx"));
        // Position 10 equals the size, so nothing is left to read. That and a negative position
        // both return 0.
        QCOMPARE(blob->ReadBuffer(buffer, 10, 4), 0);
        QCOMPARE(blob->ReadBuffer(buffer, -1, 4), 0);
    }

    // Written bytes are checked as 8-bit text; refused bytes leave the attribute as it was.
    void refusedBytesKeepTheValue() {
        // The check applies alike to text, whole byte arrays and partial writes, and it comes
        // before the value is replaced. That is why "abc" survives all three refusals.
        auto md = metadata(atBlob);
        md->SetValidCharsString(QStringLiteral("a..z"));
        auto blob = blobOf(md.get());
        blob->SetValue(QStringLiteral("abc"));
        QVERIFY_THROWS_EXCEPTION(EVaultValidationError, blob->SetValue(QStringLiteral("ab1")));
        QVERIFY_THROWS_EXCEPTION(EVaultValidationError, blob->SetBytes("x y"));
        QVERIFY_THROWS_EXCEPTION(EVaultValidationError, blob->WriteBuffer("1", 0, 1));
        QCOMPARE(blob->Bytes(), QByteArray("abc"));
        QCOMPARE(blob->WriteBuffer("z", 1, 1), 1);
        QCOMPARE(blob->Value(), QStringLiteral("azc"));
    }

    // A new attribute starts with the default of its metadata and counts as unchanged. Reset
    // brings that default back later, but as a change.
    void defaultsResetAndNull() {
        auto md = metadata(atMemo, QStringLiteral("hello"));
        auto memo = blobOf(md.get());
        QCOMPARE(memo->Value(), QStringLiteral("hello"));
        QVERIFY(memo->IsDefault());
        QVERIFY(!memo->IsChanged());
        memo->SetValue(QStringLiteral("bye"));
        QVERIFY(!memo->IsDefault());
        memo->Unchanged();
        memo->Reset();
        QCOMPARE(memo->Value(), QStringLiteral("hello"));
        QVERIFY(memo->IsChanged());

        // Null whenever empty, even without UseNull.
        auto plainMd = metadata(atBlob);
        QVERIFY(!plainMd->UseNull());
        auto blob = blobOf(plainMd.get());
        QVERIFY(blob->IsNull());
        QVERIFY(blob->IsDefault());
        blob->SetBytes("x");
        QVERIFY(!blob->IsNull());
        QVERIFY(!blob->IsDefault());

        // Built directly rather than by metadata, so there is no default for Reset to return to.
        TVaultBlob loose;
        loose.SetBytes("x");
        loose.Unchanged();
        loose.Reset(); // without metadata: cleared
        QCOMPARE(loose.Size(), 0);
        QVERIFY(loose.IsChanged());

        // In Unicode mode one byte reads as no text, yet it is content and is streamed.
        auto object = media(true);
        auto data = attr<TVaultBlob>(object.get(), "Data");
        data->SetBytes(hex("01"));
        QCOMPARE(data->Value(), QString());
        // IsDefault has to look at the bytes here. Judged by its text, which is empty, this
        // content would pass for an untouched value.
        QVERIFY(!data->IsDefault());
        QVERIFY(recordOf(object.get()).contains(str("Data") + hex("0a 01000000 01")));
    }

    // Loading replaces the whole content, while saving writes into the target where it stands. A
    // null stream is ignored in both directions.
    void streamsAndCopies() {
        auto object = media(false);
        auto blob = attr<TVaultBlob>(object.get(), "Data");
        QByteArray content("0123456789");
        QBuffer source(&content);
        source.open(QIODevice::ReadOnly);
        source.seek(4);
        blob->LoadDataFromStream(&source); // the whole content, whatever the position
        QCOMPARE(blob->Bytes(), content);
        QVERIFY(blob->IsChanged());
        blob->LoadDataFromStream(nullptr);
        QCOMPARE(blob->Bytes(), content);
        // A stream that cannot be read is an error, not an empty content.
        QBuffer closed;
        QVERIFY_THROWS_EXCEPTION(EReadError, blob->LoadDataFromStream(&closed));
        QCOMPARE(blob->Bytes(), content);

        QByteArray saved("AB");
        QBuffer target(&saved);
        target.open(QIODevice::ReadWrite);
        // Saving from position 1 keeps the A, overwrites the B and extends the target, so 2 bytes
        // become 11.
        target.seek(1);
        blob->SaveDataToStream(&target); // written at the stream's position
        QCOMPARE(saved, QByteArray("A0123456789"));
        blob->SaveDataToStream(nullptr);

        // Any byte kind copies the bytes of any other.
        auto memo = attr<TVaultMemo>(object.get(), "Notes");
        auto picture = attr<TVaultGraphic>(object.get(), "Picture");
        // The bytes go from blob to memo to graphic, so the last comparison covers both copies.
        memo->Assign(blob);
        picture->Assign(memo);
        QCOMPARE(picture->Bytes(), content);
        QVERIFY(picture->IsChanged());
    }

    // An entry is the attribute's name, a tag byte, a length and the content. The byte kinds use
    // tag 0a with a four-byte length, low byte first, and an empty blob still writes its length of
    // zero.
    void streamEntries_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("blob") << "Data" << false << hex("0aff00") << str("Data") + hex("0a 03000000 0aff00");
        QTest::newRow("empty blob") << "Data" << false << QByteArray() << str("Data") + hex("0a 00000000");
        QTest::newRow("graphic") << "Picture" << false << hex("424d")
                                 << str("Picture") + hex("0a 02000000 424d");
        // A plain memo text uses tag 06 with a length of a single byte.
        QTest::newRow("memo, 8-bit") << "Notes" << false << QByteArray("abc")
                                     << str("Notes") + hex("06 03 616263");
        // The byte e9 is outside plain ASCII, so the memo writes it as the UTF-16 unit e9 00 under
        // tag 12. Reading turns it back into the single byte e9.
        QTest::newRow("memo, code page 1252")
            << "Notes" << false << hex("e9") << str("Notes") + hex("12 01000000 e900");
        // The length after tag 12 counts UTF-16 units, not bytes: 2d 4e is two bytes but a length
        // of 1.
        QTest::newRow("memo, Unicode")
            << "Notes" << true << hex("2d4e") << str("Notes") + hex("12 01000000 2d4e");
    }
    void streamEntries() {
        QFETCH(QString, name);
        QFETCH(bool, unicode);
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, entry);
        auto object = media(unicode);
        auto blob = dynamic_cast<TVaultBlob*>(object->AttributeByName(name));
        blob->SetBytes(bytes);
        // Hex with spaces makes a mismatch readable in the test output.
        QCOMPARE(entryOf(blob).toHex(' '), entry.toHex(' '));
        auto other = media(unicode);
        auto copy = dynamic_cast<TVaultBlob*>(other->AttributeByName(name));
        // Reads the expected entry into a fresh object rather than what was just written, so
        // writing and reading are each held to the same fixed bytes.
        readEntry(copy, entry);
        QCOMPARE(copy->Bytes(), bytes);
    }

    // The entry has the form a memo accepts, with tag 06. The blob refuses it and keeps its old
    // bytes. The try block is there because the message is compared as well as the type.
    void anotherValueIsRefused() {
        auto object = media(false);
        auto blob = attr<TVaultBlob>(object.get(), "Data");
        blob->SetBytes("kept");
        try {
            readEntry(blob, str("Data") + hex("06 03 616263"));
            QFAIL("no error");
        } catch (const EReadError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Invalid property value"));
        }
        QCOMPARE(blob->Bytes(), QByteArray("kept"));
    }

    // Object, binary record, XML, binary record, object: nothing is lost on the way.
    void objectRoundTripsThroughXML() {
        auto object = media(false);
        object->SetId(QStringLiteral("M1"));
        attr<TVaultBlob>(object.get(), "Data")->SetBytes(hex("000aff7f80"));
        // Line break, markup characters, quotes and letters outside ASCII are the parts of a text
        // that an XML step could alter.
        attr<TVaultMemo>(object.get(), "Notes")->SetValue(QStringLiteral("line 1\r\n<b>&'x'</b> è€"));
        attr<TVaultGraphic>(object.get(), "Picture")->AssignPicture(testImage());
        const QByteArray record = recordOf(object.get());
        const QByteArray xml = toXML(record);
        QVERIFY(xml.contains("<Data>000AFF7F80</Data>"));
        // The line break stays as it is, markup is escaped, and the last two letters appear in
        // UTF-8: c3 a8 for è and e2 82 ac for €.
        QVERIFY(xml.contains(
            "<Notes>line 1\r\n&lt;b&gt;&amp;&apos;x&apos;&lt;/b&gt; \xc3\xa8\xe2\x82\xac</Notes>"));
        // Comparing the whole record also covers the id and the picture, which the two checks
        // above do not look at.
        QCOMPARE(toRecord(xml).toHex(' '), record.toHex(' '));

        QBuffer buffer;
        buffer.setData(toRecord(xml));
        buffer.open(QIODevice::ReadOnly);
        // The object is read on the same 8-bit connector it was made with, so the memo's text
        // converts back to the same bytes.
        TVaultPtr<TVaultObject> read(
            dynamic_cast<TVaultObject*>(VaultObjectStream::ReadObjectFromStream(&buffer, nullptr, &m_plain)));
        QVERIFY(read);
        QCOMPARE(read->Id(), QStringLiteral("M1"));
        // Memo and graphic are also TVaultBlob, so one loop can compare the bytes of all three.
        for (const char* name : {"Data", "Notes", "Picture"})
            QCOMPARE(attr<TVaultBlob>(read.get(), name)->Bytes(),
                     attr<TVaultBlob>(object.get(), name)->Bytes());
        QImage picture;
        attr<TVaultGraphic>(read.get(), "Picture")->AssignToPicture(picture);
        QVERIFY(samePixels(picture, testImage()));
    }

    void graphicFormats_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("position");
        // Padding brings the short signatures to at least ten bytes. With fewer the format is
        // unknown, as the row with nine bytes shows although it begins with BM.
        const QByteArray tail = hex("0000000000000000");
        QTest::newRow("bitmap") << QByteArray("BM") + tail << int(gfBitmap) << 0;
        QTest::newRow("TIFF, Intel") << hex("49492a00") + tail << int(gfTIFF) << 0;
        QTest::newRow("TIFF, Motorola") << hex("4d4d002a") + tail << int(gfTIFF) << 0;
        QTest::newRow("JPEG, JFIF") << hex("ffd8ffe00010") + "JFIF" << int(gfJPEG) << 0;
        QTest::newRow("JPEG, Exif") << hex("ffd8ffe10010") + "Exif" << int(gfJPEG) << 0;
        QTest::newRow("PNG") << hex("89504e470d0a1a0a0000") << int(gfPNG) << 0;
        QTest::newRow("DCX") << hex("b168de3a") + tail << int(gfDCX) << 0;
        QTest::newRow("PCX") << hex("0a05") + tail << int(gfPCX) << 0;
        QTest::newRow("metafile, placeable") << hex("d7cdc69a") + tail << int(gfMetafile) << 0;
        // Shares its first three bytes with the header made by behindHeader and differs in the
        // fourth, so detection has to look at all four.
        QTest::newRow("metafile, enhanced") << hex("01000000") + tail << int(gfMetafile) << 0;
        QTest::newRow("GIF") << QByteArray("GIF89a") + tail << int(gfGIF) << 0;
        QTest::newRow("icon") << hex("00000100") + tail << int(gfIcon) << 0;
        QTest::newRow("bitmap behind a header") << behindHeader("BM01") << int(gfBitmap) << 8;
        // Ten bytes in all, so not too short, but the header announces 5 bytes and only 2 follow.
        // The header is therefore not accepted and the position stays 0.
        QTest::newRow("header of another size") << hex("01000001 05000000 424d") << int(gfUnknown) << 0;
        QTest::newRow("nine bytes") << QByteArray("BM3456789") << int(gfUnknown) << 0;
        QTest::newRow("text") << QByteArray("hello, world") << int(gfUnknown) << 0;
    }
    void graphicFormats() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, format);
        QFETCH(int, position);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        // Starting in the middle shows that detection looks from the beginning of the stream, not
        // from the current position.
        stream.seek(3);
        QCOMPARE(VaultGraphicFormatOfStream(&stream), format);
        // Detection leaves the stream where the picture begins, so a reader can continue from
        // there: 8 behind a header, otherwise 0.
        QCOMPARE(stream.pos(), qint64(position));
        QCOMPARE(VaultGraphicFormatOfStream(nullptr), int(gfUnknown));
    }

    // An empty error means that the picture must load. Otherwise the column holds the start of the
    // expected message and the size is not used.
    void picturesFromBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QSize>("size");
        const QImage image = testImage();
        QTest::newRow("PNG") << imageBytes(image, "PNG") << "" << image.size();
        QTest::newRow("bitmap") << imageBytes(image, "BMP") << "" << image.size();
        QTest::newRow("bitmap behind a header, read from offset 8")
            << behindHeader(imageBytes(image, "BMP")) << "" << image.size();
        QTest::newRow("JPEG") << imageBytes(image, "JPEG") << "" << image.size();
        QTest::newRow("icon") << imageBytes(image, "ICO") << "" << image.size();
        QTest::newRow("GIF") << onePixelGif << "" << QSize(1, 1);
        // The messages tell two cases apart: a format that is not recognised, as here, and one
        // that is recognised but cannot be read, as in the TIFF, PCX and metafile rows.
        QTest::newRow("nine bytes") << QByteArray("123456789") << "Unsupported graphic stream format"
                                    << QSize();
        QTest::newRow("TIFF") << hex("49492a00080000000000") << "Unsupported graphic class" << QSize();
        QTest::newRow("PCX") << hex("0a050108000000000000") << "Unsupported graphic class" << QSize();
        QTest::newRow("metafile has no reader")
            << hex("d7cdc69a000000000000") << "Unsupported graphic class" << QSize();
        // Long enough and starting with BM, so it is taken for a bitmap and fails only in
        // decoding. The text after the colon is left open, which is why the test compares the
        // beginning only.
        QTest::newRow("damaged bitmap")
            << QByteArray("BM-not-a-bitmap") << "Invalid graphic stream: " << QSize();
    }
    void picturesFromBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QFETCH(QSize, size);
        auto object = media(false);
        auto picture = attr<TVaultGraphic>(object.get(), "Picture");
        picture->SetBytes(bytes);
        // No row expects 5 x 5, so this size shows whether a failed load left the target alone.
        QImage dest(5, 5, QImage::Format_RGB32);
        try {
            picture->AssignToPicture(dest);
            QVERIFY2(error.isEmpty(), "no error");
        } catch (const EVaultError& e) {
            QVERIFY2(!error.isEmpty(), qPrintable(e.Message()));
            QVERIFY2(e.Message().startsWith(error), qPrintable(e.Message()));
            QCOMPARE(dest.size(), QSize(5, 5)); // untouched
            return;
        }
        QCOMPARE(dest.size(), size);
        // JPEG is lossy, so only its size is compared. The size condition leaves out the GIF,
        // whose single pixel has nothing to do with the test picture.
        if (QString::fromLatin1(QTest::currentDataTag()) != QStringLiteral("JPEG") &&
            size == testImage().size())
            QVERIFY(samePixels(dest, testImage()));
    }

    // Without a format name the picture is stored as PNG, and a name passed as the second argument
    // selects another.
    void picturesIntoBytes() {
        auto object = media(false);
        auto picture = attr<TVaultGraphic>(object.get(), "Picture");
        picture->AssignPicture(testImage());
        QVERIFY(picture->IsChanged());
        QBuffer stream;
        stream.setData(picture->Bytes());
        stream.open(QIODevice::ReadOnly);
        QCOMPARE(VaultGraphicFormatOfStream(&stream), int(gfPNG));
        picture->AssignPicture(testImage(), "BMP");
        QVERIFY(picture->Bytes().startsWith("BM"));

        // No picture clears the bytes, and no bytes clear the picture.
        picture->Unchanged();
        picture->AssignPicture(QImage());
        QCOMPARE(picture->Size(), 0);
        QVERIFY(picture->IsChanged());
        // Starts with a real picture, so a null image afterwards proves that the call cleared it.
        QImage dest = testImage();
        picture->AssignToPicture(dest);
        QVERIFY(dest.isNull());
    }
};

// Runs with a QCoreApplication only, which is enough for QImage and needs no display. The moc
// output is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_GUILESS_MAIN(TestVaultBlobs)
#include "tst_VaultBlobs.moc"
