#include "XMLConversionFixture.h"

#include "persistence/formats/VaultStreamFormats.h"

#include <QTest>

using namespace XMLFixture;

namespace {

VaultStreamFormats::RecordWriter writing(const QByteArray& record) {
    return [record](QIODevice* device) { TWriter(device).Write(record); };
}

// Takes what the reading path hands over as the record.
VaultStreamFormats::RecordReader reading(QByteArray& record, int& calls) {
    return [&record, &calls](QIODevice* device) {
        ++calls;
        record = device->readAll();
    };
}

QByteArray write(TVaultStreamFormat format, const QByteArray& record) {
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    VaultStreamFormats::WriteObjectInFormat(&out, format, writing(record));
    return out.data();
}

} // namespace

class TestVaultStreamFormats : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterTestModel(); }
    void writesEachFormat();
    void readsEachFormat();
    void readsLargeDocuments();
    void refusesAByteOrderMark();
    void unknownFormatDoesNothing();
    void jsonIsNotMadeFromARecord();
};

void TestVaultStreamFormats::writesEachFormat() {
    QCOMPARE(write(TVaultStreamFormat::sfXML, TeamRecord()), GoldenTeam());
    QCOMPARE(write(TVaultStreamFormat::sfBinary, TeamRecord()), TeamRecord());
}

void TestVaultStreamFormats::readsEachFormat() {
    QByteArray record;
    int calls = 0;
    QBuffer xml;
    xml.setData(GoldenTeam());
    xml.open(QIODevice::ReadOnly);
    QVERIFY(VaultStreamFormats::ReadObjectInFormat(&xml, TVaultStreamFormat::sfXML, reading(record, calls)));
    QCOMPARE(record, TeamRecord());

    QBuffer binary;
    binary.setData(TeamRecord());
    binary.open(QIODevice::ReadOnly);
    record.clear();
    QVERIFY(VaultStreamFormats::ReadObjectInFormat(&binary, TVaultStreamFormat::sfBinary,
                                                   reading(record, calls)));
    QCOMPARE(record, TeamRecord());
    QCOMPARE(calls, 2);
}

// A text of several megabytes whose two-byte characters straddle every piece the copy takes.
void TestVaultStreamFormats::readsLargeDocuments() {
    const QString notes = QString(1536 * 1024, QChar(0x00E8)) + QStringLiteral("end");
    const QByteArray record = Binary([&](TWriter& w) {
        ObjectRecord(w, QStringLiteral("TTestTeam"), QStringLiteral("BIG"), [&](TWriter& a) {
            a.WriteStr(QStringLiteral("Notes"));
            a.WriteString(notes);
        });
    });
    QBuffer xml;
    xml.setData(write(TVaultStreamFormat::sfXML, record));
    QVERIFY(xml.size() > 3 * 1024 * 1024);
    xml.open(QIODevice::ReadOnly);
    QByteArray read;
    int calls = 0;
    VaultStreamFormats::ReadObjectInFormat(&xml, TVaultStreamFormat::sfXML, reading(read, calls));
    QCOMPARE(read, record);
}

void TestVaultStreamFormats::refusesAByteOrderMark() {
    QBuffer xml;
    xml.setData("\xEF\xBB\xBF" + GoldenTeam());
    xml.open(QIODevice::ReadOnly);
    QByteArray record;
    int calls = 0;
    try {
        VaultStreamFormats::ReadObjectInFormat(&xml, TVaultStreamFormat::sfXML, reading(record, calls));
        QFAIL("a document with a byte-order mark was read");
    } catch (const EVaultError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Invalid token 'xtData' (line 1, column 1)"));
    }
    QCOMPARE(calls, 0);
}

void TestVaultStreamFormats::unknownFormatDoesNothing() {
    const auto unknown = static_cast<TVaultStreamFormat>(3);
    QCOMPARE(write(unknown, TeamRecord()), QByteArray());
    QBuffer in;
    in.setData(TeamRecord());
    in.open(QIODevice::ReadOnly);
    QByteArray record;
    int calls = 0;
    QVERIFY(!VaultStreamFormats::ReadObjectInFormat(&in, unknown, reading(record, calls)));
    QCOMPARE(calls, 0);
    QCOMPARE(in.pos(), 0);
    VaultStreamFormats::WriteObjectInFormat(nullptr, TVaultStreamFormat::sfXML, writing(TeamRecord()));
    QVERIFY(
        !VaultStreamFormats::ReadObjectInFormat(nullptr, TVaultStreamFormat::sfXML, reading(record, calls)));
    QCOMPARE(calls, 0);
}

// JSON is made from the object itself (tst_VaultJSON); a record callback has nothing to make it from.
void TestVaultStreamFormats::jsonIsNotMadeFromARecord() {
    QVERIFY_THROWS_EXCEPTION(EVaultStreamError, write(TVaultStreamFormat::sfJSON, TeamRecord()));
    QBuffer in;
    in.open(QIODevice::ReadOnly);
    QByteArray record;
    int calls = 0;
    QVERIFY_THROWS_EXCEPTION(EVaultStreamError, VaultStreamFormats::ReadObjectInFormat(
                                                    &in, TVaultStreamFormat::sfJSON, reading(record, calls)));
}

QTEST_GUILESS_MAIN(TestVaultStreamFormats)
#include "tst_VaultStreamFormats.moc"
