/*
 * Tests the byte format in which a page request travels to the viewer: a tag, the folder and the
 * file name each behind its length, then the context. Records are encoded and decoded again, cut
 * at every length, and built by hand with faults the decoder must refuse. The decoder has three
 * answers, Complete, Incomplete and Malformed, and only Complete may change the record and the
 * count of bytes used.
 */
#include "app/help/HelplensRecord.h"

#include <QTest>

using HelplensRecord::DecodeRecord;
using HelplensRecord::EncodeRecord;
using HelplensRecord::TDecodeStatus;
using HelplensRecord::THelplensRecord;

// Lets QTest::addColumn and QFETCH carry whole records; it has to stand outside any namespace.
Q_DECLARE_METATYPE(THelplensRecord)

namespace {

// Builds the bytes by shifting, lowest first, so the result does not depend on the machine's byte
// order: 0x0CA0 becomes A0 0C 00 00.
QByteArray uint32Bytes(quint32 value) {
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// The length counts UTF-8 bytes, not characters: "/é/" has three characters but the length 4.
QByteArray field(const QByteArray& utf8) {
    return uint32Bytes(quint32(utf8.size())) + utf8;
}

// Puts a record together without EncodeRecord, so that the fields can hold bytes no valid text
// would give.
QByteArray rawRecord(const QByteArray& folder, const QByteArray& file, quint32 context = 0) {
    return uint32Bytes(HelplensRecord::RecordTag) + field(folder) + field(file) + uint32Bytes(context);
}

} // namespace

class TestHelplensRecord : public QObject {
    Q_OBJECT

private slots:
    // Every record arrives whole: long paths, any character, any context.
    void roundTrip_data() {
        QTest::addColumn<THelplensRecord>("record");
        QTest::newRow("page by context") << THelplensRecord{QStringLiteral("/opt/courtlog/MarkDownHelp/ENG/"),
                                                            QStringLiteral("Help.md"), 100};
        QTest::newRow("page by keyword, empty folder")
            << THelplensRecord{QString(), QStringLiteral("desktop.md"), 0};
        QTest::newRow("negative and extreme contexts") << THelplensRecord{
            QStringLiteral("/h/"), QStringLiteral("x.md"), std::numeric_limits<qint32>::min()};
        QTest::newRow("largest context") << THelplensRecord{QStringLiteral("/h/"), QStringLiteral("x.md"),
                                                            std::numeric_limits<qint32>::max()};
        // far beyond the 255 characters of a fixed-size record
        QTest::newRow("folder of 600 characters") << THelplensRecord{
            QStringLiteral("/home/") + QString(600, u'a') + u'/', QStringLiteral("Help.md"), 9400};
        QTest::newRow("accented, Greek and emoji names")
            << THelplensRecord{QStringLiteral("/home/sc\u00f2ut/Pall\u00e1canestro/\u03b1\u03b2/"),
                               QStringLiteral("partita-\U0001F3C0.md"), 1030};
        // The record passes paths on unchanged; it does not turn backslashes into slashes.
        QTest::newRow("backslashes and spaces kept")
            << THelplensRecord{QStringLiteral("/a b/c\\d/"), QStringLiteral("e f.md"), 1};
    }
    void roundTrip() {
        QFETCH(THelplensRecord, record);
        const QByteArray bytes = EncodeRecord(record);
        THelplensRecord read;
        // Starts at -1, a value no successful read can leave behind.
        qsizetype used = -1;
        QCOMPARE(DecodeRecord(bytes, read, used), TDecodeStatus::Complete);
        QCOMPARE(read, record);
        QCOMPARE(used, bytes.size());
    }

    // A reader over a socket sees a record grow: every proper beginning asks for more, the record
    // followed by more bytes is read alone, and an incomplete read touches nothing.
    void partialRecordsWaitForMore() {
        const THelplensRecord record{QStringLiteral("/help/\u00e8/"), QStringLiteral("Help.md"), 1120};
        const QByteArray bytes = EncodeRecord(record);
        // This record has 32 bytes, so lengths 0 to 31 are tried. Length 15 ends between the two
        // bytes of "è": an unfinished field must ask for more and not count as invalid UTF-8.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            THelplensRecord read{QStringLiteral("untouched"), QStringLiteral("u.md"), 7};
            qsizetype used = -1;
            QCOMPARE(DecodeRecord(bytes.left(length), read, used), TDecodeStatus::Incomplete);
            QCOMPARE(read, (THelplensRecord{QStringLiteral("untouched"), QStringLiteral("u.md"), 7}));
            QCOMPARE(used, qsizetype(-1));
        }
        const QByteArray two = bytes + EncodeRecord({QStringLiteral("/b/"), QStringLiteral("b.md"), 2});
        THelplensRecord read;
        qsizetype used = 0;
        QCOMPARE(DecodeRecord(two, read, used), TDecodeStatus::Complete);
        QCOMPARE(read, record);
        QCOMPARE(used, bytes.size());
        // The slice is taken with the old value of used before the call overwrites it, so reading
        // goes on exactly where the first record ended.
        QCOMPARE(DecodeRecord(QByteArrayView(two).sliced(used), read, used), TDecodeStatus::Complete);
        QCOMPARE(read.FileName, QStringLiteral("b.md"));
    }

    // Bytes that are no record are refused as soon as that shows, never waited on.
    void malformed_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("wrong tag") << QByteArray(uint32Bytes(3233) + rawRecord("/", "a.md").mid(4));
        // Two bytes are fewer than a tag, yet the first already differs from it, so waiting for
        // more would be pointless.
        QTest::newRow("wrong first byte of a short input") << QByteArray("GE");
        QTest::newRow("text instead of a record") << QByteArray("GET / HTTP/1.1\r\n\r\n");
        // The input stops right after the length, so the length alone must lead to refusal instead
        // of a wait for the folder's bytes.
        QTest::newRow("folder length beyond the limit") << QByteArray(
            uint32Bytes(HelplensRecord::RecordTag) + uint32Bytes(HelplensRecord::MaxFieldBytes + 1));
        // Read as a signed 32-bit number this length would be -1, so it must be compared unsigned
        // or in a wider type.
        QTest::newRow("file length of 4 GiB")
            << QByteArray(uint32Bytes(HelplensRecord::RecordTag) + field("/") + uint32Bytes(0xFFFFFFFFu));
        QTest::newRow("invalid UTF-8 in the folder") << rawRecord("/h\xff/", "a.md");
        // The byte C3 opens a two-byte character, but the field's length says it ends there, so no
        // later byte can complete it.
        QTest::newRow("truncated UTF-8 sequence in the file") << rawRecord("/h/", "a\xc3");
        // The size 5 is given because a plain string would end at the NUL.
        QTest::newRow("NUL in the folder") << rawRecord(QByteArray("/h\0x/", 5), "a.md");
        QTest::newRow("NUL in the file") << rawRecord("/h/", QByteArray("a\0.md", 5));
        // Only the file name must not be empty; an empty folder is accepted in roundTrip.
        QTest::newRow("empty file name") << rawRecord("/h/", "");
        QTest::newRow("file name with a folder") << rawRecord("/h/", "../../etc/passwd");
    }
    void malformed() {
        QFETCH(QByteArray, bytes);
        THelplensRecord read;
        qsizetype used = -1;
        QCOMPARE(DecodeRecord(bytes, read, used), TDecodeStatus::Malformed);
        // A refused input leaves both outputs as they were, like an incomplete one.
        QCOMPARE(read, THelplensRecord{});
        QCOMPARE(used, qsizetype(-1));
    }

    // The layout is what other programs rely on: little-endian lengths and a signed context.
    void layoutIsLittleEndianLengthPrefixed() {
        // The accented folder shows that the length is 4 bytes for 3 characters, and -2 shows the
        // sign: it is stored as FE FF FF FF. The whole record takes 24 bytes.
        const QByteArray bytes = EncodeRecord({QStringLiteral("/\u00e9/"), QStringLiteral("a.md"), -2});
        QCOMPARE(bytes, QByteArray::fromHex("a00c0000"
                                            "04000000"
                                            "2fc3a92f"
                                            "04000000"
                                            "612e6d64"
                                            "feffffff"));
    }
};

QTEST_GUILESS_MAIN(TestHelplensRecord)
#include "tst_HelplensRecord.moc"
