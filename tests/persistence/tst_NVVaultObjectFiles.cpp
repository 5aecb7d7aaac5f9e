/*
 * Checks that vault documents reach the disk and come back whole, in XML and in binary, and that a
 * save which fails leaves the earlier document in place. A save or rendering is given a function
 * that writes a record to a device, a load one that reads it; two small helpers build these, so
 * the tests compare plain byte arrays. TeamRecord() is the binary form and GoldenTeam() the XML
 * expected for it. The tests share one temporary folder but use different names in it, so none
 * depends on another having run.
 */
#include "XMLConversionFixture.h"

#include "common/FileSizeLimit.h"
#include "common/TestFiles.h"
#include "persistence/formats/NVVaultObjectFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace XMLFixture;

namespace {

// The record is captured by value, so the returned function stays usable after a temporary such as
// the result of bigRecord() is gone. The TWriter is destroyed at the end of its statement, before
// control goes back to the caller.
VaultStreamFormats::RecordWriter writing(const QByteArray& record) {
    return [record](QIODevice* device) { TWriter(device).Write(record); };
}

// The returned function keeps a reference, so the caller's array must outlive the load. The array
// is replaced, not appended to, and can serve for a second load.
VaultStreamFormats::RecordReader reading(QByteArray& record) {
    return [&record](QIODevice* device) { record = device->readAll(); };
}

const NVVaultObject::DocumentOwner owner{QStringLiteral("TTestTeam"), QStringLiteral("T01"),
                                         QStringLiteral("Lions & Tigers")};

// A team whose rendering is far larger than the limits the failure tests set.
QByteArray bigRecord() {
    // 200000 characters put the rendering far above the 4096 bytes allowed in the full disk test,
    // and make leftovers visible when a small rendering follows.
    return Binary([](TWriter& w) {
        ObjectRecord(w, QStringLiteral("TTestTeam"), QStringLiteral("T01"), [](TWriter& a) {
            a.WriteStr(QStringLiteral("Notes"));
            a.WriteString(QString(200000, u'x'));
        });
    });
}

} // namespace

class TestNVVaultObjectFiles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterTestModel(); }
    void savesTheDocumentBytes_data();
    void savesTheDocumentBytes();
    void loadsWhatWasSaved();
    void renderingsKeepTheirOwnBytes();
    void keepsBinaryAndXMLApart();
    void failedSaveKeepsTheOldDocument();
    void fullDiskKeepsTheOldDocument();
    void namesFilesThatCannotBeMadeOrOpened();

private:
    QTemporaryDir m_dir;
};

void TestNVVaultObjectFiles::savesTheDocumentBytes_data() {
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("UTF-8") << true << GoldenTeam();
    QByteArray ascii = GoldenTeam();
    // In 7-bit output the two bytes of the accented letter become two question marks, one for each
    // byte, so the document keeps its length.
    ascii.replace("\xC3\xA8", "??");
    QTest::newRow("7-bit") << false << ascii;
}

// Saving over an older, longer document replaces all of it.
void TestNVVaultObjectFiles::savesTheDocumentBytes() {
    QFETCH(bool, utf8);
    QFETCH(QByteArray, expected);
    const QString path = m_dir.filePath(QStringLiteral("team.xml"));
    WriteFile(path, QByteArray(20000, 'z'));
    NVVaultObject::SaveToXMLFile(path, utf8, writing(TeamRecord()), owner);
    const QByteArray saved = ReadFile(path);
    QCOMPARE(saved, expected);
    QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TTestTeam>\r\n"));
    QCOMPARE(saved.count("<?xml"), 1);
}

// Renderings share their room from one to the next: a rendering still held keeps its bytes while later
// ones are made, a small one after a large one carries nothing of it, and a record whose writer renders
// another document in the middle of its own gets both right.
void TestNVVaultObjectFiles::renderingsKeepTheirOwnBytes() {
    const QByteArray team = NVVaultObject::RenderXML(true, writing(TeamRecord()));
    const QByteArray big = NVVaultObject::RenderXML(true, writing(bigRecord()));
    QCOMPARE(team, GoldenTeam());
    QVERIFY(big.size() > 200000);
    QCOMPARE(NVVaultObject::RenderXML(true, writing(TeamRecord())), GoldenTeam());

    QByteArray inner;
    const QByteArray outer = NVVaultObject::RenderXML(true, [&inner](QIODevice* device) {
        inner = NVVaultObject::RenderXML(true, writing(bigRecord()));
        TWriter(device).Write(TeamRecord());
    });
    QCOMPARE(outer, GoldenTeam());
    QCOMPARE(inner, big);
}

void TestNVVaultObjectFiles::loadsWhatWasSaved() {
    const QString path = m_dir.filePath(QStringLiteral("loaded.xml"));
    // UTF-8 is needed for the round trip, since 7-bit output puts question marks in place of
    // accented letters and the record read back would differ.
    NVVaultObject::SaveToXMLFile(path, true, writing(TeamRecord()), owner);
    QByteArray record;
    NVVaultObject::LoadFromXMLFile(path, reading(record));
    QCOMPARE(record, TeamRecord());
}

void TestNVVaultObjectFiles::keepsBinaryAndXMLApart() {
    const QString path = m_dir.filePath(QStringLiteral("team.bin"));
    NVVaultObject::SaveToBinaryFile(path, writing(TeamRecord()), owner);
    // A binary document is the record itself, byte for byte, with nothing added around it.
    QCOMPARE(ReadFile(path), TeamRecord());
    QByteArray record;
    // The XML loader must refuse the binary file; the load after it shows that the refusal leaves
    // the file readable.
    QVERIFY_THROWS_EXCEPTION(Exception, NVVaultObject::LoadFromXMLFile(path, reading(record)));
    NVVaultObject::LoadFromBinaryFile(path, reading(record));
    QCOMPARE(record, TeamRecord());
}

// A record that fails while being written never reaches the document.
void TestNVVaultObjectFiles::failedSaveKeepsTheOldDocument() {
    QDir dir(m_dir.filePath(QStringLiteral("failing")));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QString path = dir.filePath(QStringLiteral("team.xml"));
    WriteFile(path, GoldenTeam());
    const auto halfThenFail = [](QIODevice* device) {
        // Output has begun when the exception comes, so a save writing straight into the document
        // would have destroyed it by then.
        TWriter(device).Write(QByteArray(5000, 'x'));
        throw EVaultStreamError(QStringLiteral("broken record"));
    };
    QVERIFY_THROWS_EXCEPTION(EVaultStreamError,
                             NVVaultObject::SaveToXMLFile(path, true, halfThenFail, owner));
    QVERIFY_THROWS_EXCEPTION(EVaultStreamError, NVVaultObject::SaveToBinaryFile(path, halfThenFail, owner));
    QCOMPARE(ReadFile(path), GoldenTeam());
    // Only the document may be left, so a working file made during the save has to be gone after
    // the failure.
    QCOMPARE(dir.entryList(QDir::Files), QStringList{QStringLiteral("team.xml")});
}

// The save runs in a child whose files may not grow beyond a few kilobytes: the disk is full for it.
void TestNVVaultObjectFiles::fullDiskKeepsTheOldDocument() {
    QDir dir(m_dir.filePath(QStringLiteral("full")));
    QVERIFY(dir.mkpath(QStringLiteral(".")));
    const QString xmlPath = dir.filePath(QStringLiteral("team.xml"));
    const QString binPath = dir.filePath(QStringLiteral("team.bin"));
    WriteFile(xmlPath, GoldenTeam());
    WriteFile(binPath, TeamRecord());
    const QByteArray record = bigRecord();
    const QString expected = QStringLiteral("Error storing object TTestTeam('T01'): \"Lions & Tigers\"");

    QVERIFY(RunWithFileSizeLimit(4096, [&] {
        // Counted in the child, which hands back only the lambda's result; a different exception,
        // or none, leaves the count below two.
        int failures = 0;
        const auto expectStoreError = [&](const std::function<void()>& save) {
            try {
                save();
            } catch (const EWriteError& e) {
                // The write error must name the document's owner and carry the original error
                // inside it.
                if (e.Message() == expected && e.InnerException()) ++failures;
            } catch (...) {
            }
        };
        expectStoreError([&] { NVVaultObject::SaveToXMLFile(xmlPath, true, writing(record), owner); });
        expectStoreError([&] { NVVaultObject::SaveToBinaryFile(binPath, writing(record), owner); });
        return failures == 2;
    }));
    QCOMPARE(ReadFile(xmlPath), GoldenTeam());
    QCOMPARE(ReadFile(binPath), TeamRecord());
    QCOMPARE(dir.entryList(QDir::Files).size(), 2);
}

void TestNVVaultObjectFiles::namesFilesThatCannotBeMadeOrOpened() {
    const QString missingFolder = m_dir.filePath(QStringLiteral("nowhere/team.xml"));
    try {
        NVVaultObject::SaveToXMLFile(missingFolder, true, writing(TeamRecord()), owner);
        QFAIL("saved into a missing folder");
    } catch (const EFCreateError& e) {
        // Only the start of the message is fixed; the rest is free and is printed when the check
        // fails.
        QVERIFY2(e.Message().startsWith(QStringLiteral("Cannot create file \"%1\". ").arg(missingFolder)),
                 qPrintable(e.Message()));
    }
    QByteArray record;
    try {
        NVVaultObject::LoadFromXMLFile(missingFolder, reading(record));
        QFAIL("opened a missing file");
    } catch (const EFOpenError& e) {
        QVERIFY2(e.Message().startsWith(QStringLiteral("Cannot open file \"%1\". ").arg(missingFolder)),
                 qPrintable(e.Message()));
    }
    QVERIFY_THROWS_EXCEPTION(EFOpenError, NVVaultObject::LoadFromBinaryFile(missingFolder, reading(record)));
}

QTEST_GUILESS_MAIN(TestNVVaultObjectFiles)
#include "tst_NVVaultObjectFiles.moc"
