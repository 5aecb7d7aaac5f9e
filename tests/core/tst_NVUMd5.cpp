/*
 * Checks the MD5 stream and the file digest built on the same algorithm. Known digests are
 * compared first, feeding the same bytes to a fresh stream in three ways, so a fault in buffering
 * shows up apart from one in the arithmetic. The later tests lean on that: the large file is
 * compared with the stream's own digest, not with a fixed text. Taking a digest or calling Reset()
 * ends one message and begins the next on the same object.
 */
#include "core/NVUMd5.h"

#include "platform/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestNVUMd5 : public QObject {
    Q_OBJECT
private slots:
    // The test suite of RFC 1321 and inputs around the 56- and 64-byte block boundaries,
    // written in one piece, in uneven chunks and byte by byte.
    void knownDigests_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << QByteArray() << "D41D8CD98F00B204E9800998ECF8427E";
        QTest::newRow("a") << QByteArray("a") << "0CC175B9C0F1B6A831C399E269772661";
        QTest::newRow("abc") << QByteArray("abc") << "900150983CD24FB0D6963F7D28E17F72";
        QTest::newRow("message digest") << QByteArray("message digest") << "F96B697D7CB7938D525A2F31AAF161D0";
        QTest::newRow("alphabet") << QByteArray("abcdefghijklmnopqrstuvwxyz")
                                  << "C3FCD3D76192E4007DFB496CCA67E13B";
        QTest::newRow("alphanumerics")
            << QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
            << "D174AB98D277D9F5A5611C2C9F419D9F";
        QTest::newRow("80 digits") << QByteArray("1234567890").repeated(8)
                                   << "57EDF4A22BE3C955AC49DA2E2107B67A";
        // MD5 padding adds one marker byte and an 8-byte length. 55 + 1 + 8 = 64 still fits in one
        // block, while 56 bytes need a second one.
        QTest::newRow("55 bytes") << QByteArray(55, 'a') << "EF1772B6DFF9A122358552954AD0DF65";
        QTest::newRow("56 bytes") << QByteArray(56, 'a') << "3B0C8AC703F828B04C6C197006D17218";
        QTest::newRow("63 bytes") << QByteArray(63, 'a') << "B06521F39153D618550606BE297466D5";
        QTest::newRow("64 bytes") << QByteArray(64, 'a') << "014842D480B571495A4A0363793F7367";
        QTest::newRow("65 bytes") << QByteArray(65, 'a') << "C743A45E0D2E6A95CB859ADAE0248435";
    }
    void knownDigests() {
        QFETCH(QByteArray, data);
        QFETCH(QString, digest);

        TNVMd5Stream whole;
        QCOMPARE(whole.write(data), qint64(data.size()));
        QCOMPARE(whole.DigestString(), digest);

        TNVMd5Stream chunked;
        // Seven does not divide 64, so a write can straddle a block: with 65 bytes the last chunk
        // starts at 63 and holds two bytes, one on each side of the boundary. Empty data skips the
        // loop and tests an untouched stream.
        for (qsizetype i = 0; i < data.size(); i += 7)
            chunked.write(data.mid(i, 7));
        QCOMPARE(chunked.DigestString(), digest);

        TNVMd5Stream bytes;
        for (char c : data)
            bytes.AddByte(quint8(c));
        // The raw bytes must stand in the same order as the hex text.
        const TMd5Digest raw = bytes.Digest();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(raw.data()), 16).toHex().toUpper(),
                 digest.toLatin1());
    }

    // Reading the digest starts over: the next one is that of whatever comes after.
    void digestResetsTheStream() {
        TNVMd5Stream md5;
        md5.write("abc");
        QCOMPARE(md5.pos(), qint64(3));
        QCOMPARE(md5.DigestString(), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
        QCOMPARE(md5.pos(), qint64(0));
        QCOMPARE(md5.DigestString(), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
        md5.write("a");
        // Without the reset the pending "a" would count, and the digest would be that of "aabc".
        md5.Reset();
        md5.write("abc");
        QCOMPARE(md5.DigestString(), QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
    }

    void isWriteOnlyAndDoesNotMove() {
        TNVMd5Stream md5;
        md5.write("hello");
        char buffer[4] = {};
        // Both 0 and -1 are accepted, as long as no byte is delivered.
        QVERIFY(md5.read(buffer, 4) <= 0);
        QVERIFY(!md5.seek(0));
        QCOMPARE(md5.pos(), qint64(5));
        QCOMPARE(md5.write(QByteArray()), qint64(0));
        QCOMPARE(md5.pos(), qint64(5));
    }

    void fileDigest() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString big = dir.filePath(QStringLiteral("big.bin"));
        QFile file(big);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Larger than one read chunk, so the chunks must join up.
        const QByteArray data = QByteArray("0123456789abcdef").repeated(70000);
        file.write(data);
        // Closing flushes the buffered data; FileMD5 opens the file by name and would otherwise
        // see a shorter one.
        file.close();

        TNVMd5Stream md5;
        md5.write(data);
        QCOMPARE(NVUMd5::FileMD5(big), md5.DigestString());

        const QString empty = dir.filePath(QStringLiteral("empty.txt"));
        QFile emptyFile(empty);
        QVERIFY(emptyFile.open(QIODevice::WriteOnly));
        emptyFile.close();
        QCOMPARE(NVUMd5::FileMD5(empty), QStringLiteral("D41D8CD98F00B204E9800998ECF8427E"));
    }

    // These cases give an empty string and no exception, unlike an existing empty file, which has
    // the digest of zero bytes.
    void fileDigestOfNoFileIsEmpty() {
        QTemporaryDir dir;
        QCOMPARE(NVUMd5::FileMD5(QString()), QString());
        QCOMPARE(NVUMd5::FileMD5(dir.filePath(QStringLiteral("missing.txt"))), QString());
        QCOMPARE(NVUMd5::FileMD5(dir.path()), QString()); // a folder is no file
    }

    // A file that exists but cannot be read (the process memory cannot be read from its start).
    void unreadableFileRaisesWithItsName() {
        const QString name = QStringLiteral("/proc/self/mem");
        if (!QFile::exists(name)) QSKIP("no process memory file on this system");
        try {
            NVUMd5::FileMD5(name);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QVERIFY2(e.Message().endsWith(QStringLiteral(" (/proc/self/mem)")), qPrintable(e.Message()));
            // The name has 14 characters, and the space and two brackets make 17, so a longer
            // message must also give a reason.
            QVERIFY(e.Message().size() > name.size() + 3);
        }
    }
};

QTEST_GUILESS_MAIN(TestNVUMd5)
#include "tst_NVUMd5.moc"
