/*
 * Checks how a binary record becomes a stored stream and comes back, for each stream format.
 * Writing goes through a callback that puts the record's bytes on a device, and reading through
 * one that receives the device holding the record, so the tests compare plain byte arrays. The
 * sample record and its expected XML come from the fixture, and the model classes must be
 * registered before the first conversion. Besides the round trips, the tests fix what happens with
 * a null device, a format without a meaning and a format that can't be served this way.
 */
#include "XMLConversionFixture.h"

#include "persistence/formats/VaultStreamFormats.h"

#include <QTest>

using namespace XMLFixture;

namespace {

// The record is captured by value, so the callback stays valid after the argument is gone.
VaultStreamFormats::RecordWriter writing(const QByteArray& record) {
    return [record](QIODevice* device) { TWriter(device).Write(record); };
}

// Takes what the reading path hands over as the record.
VaultStreamFormats::RecordReader reading(QByteArray& record, int& calls) {
    // Both variables are captured by reference and must outlive the callback. The counter tells a
    // callback that never ran from one that received an empty record.
    return [&record, &calls](QIODevice* device) {
        ++calls;
        record = device->readAll();
    };
}

// The result is empty when the format writes nothing, which is what the unknown format relies on.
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
    void readsPastALeadingByteOrderMark();
    void unknownFormatDoesNothing();
    void jsonIsNotMadeFromARecord();
};

void TestVaultStreamFormats::writesEachFormat() {
    QCOMPARE(write(TVaultStreamFormat::sfXML, TeamRecord()), GoldenTeam());
    // The binary format is the record itself, with nothing added around it.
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
    // Emptied so that the second comparison can't succeed on what the XML read left behind.
    record.clear();
    QVERIFY(VaultStreamFormats::ReadObjectInFormat(&binary, TVaultStreamFormat::sfBinary,
                                                   reading(record, calls)));
    QCOMPARE(record, TeamRecord());
    QCOMPARE(calls, 2);
}

// A text of several megabytes whose two-byte characters straddle every piece the copy takes.
void TestVaultStreamFormats::readsLargeDocuments() {
    // è takes two bytes in UTF-8: 1536 * 1024 characters make exactly 3 MiB, and "end" plus the
    // markup lift the document above the size checked below.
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

// Editors write a byte-order mark before the declaration: the document reads as it does without one.
// Only the leading mark goes; one inside a text is a character of it and comes back.
void TestVaultStreamFormats::readsPastALeadingByteOrderMark() {
    const QByteArray record = Binary([](TWriter& w) {
        ObjectRecord(w, QStringLiteral("TTestTeam"), QStringLiteral("T01"), [](TWriter& a) {
            a.WriteStr(QStringLiteral("Description"));
            // The mark opens the value, where a reader that strips it from each text, and not just
            // from the document, would lose it.
            a.WriteString(QStringLiteral("\uFEFFLions"));
        });
    });
    QBuffer xml;
    xml.setData("\xEF\xBB\xBF" + write(TVaultStreamFormat::sfXML, record));
    xml.open(QIODevice::ReadOnly);
    QByteArray read;
    int calls = 0;
    QVERIFY(VaultStreamFormats::ReadObjectInFormat(&xml, TVaultStreamFormat::sfXML, reading(read, calls)));
    QCOMPARE(read, record);
}

void TestVaultStreamFormats::unknownFormatDoesNothing() {
    // A value that stands for none of the formats used here. Both directions treat it as nothing
    // to do, in contrast to JSON, which raises an error.
    const auto unknown = static_cast<TVaultStreamFormat>(3);
    QCOMPARE(write(unknown, TeamRecord()), QByteArray());
    QBuffer in;
    in.setData(TeamRecord());
    in.open(QIODevice::ReadOnly);
    QByteArray record;
    int calls = 0;
    QVERIFY(!VaultStreamFormats::ReadObjectInFormat(&in, unknown, reading(record, calls)));
    QCOMPARE(calls, 0);
    // The device hasn't been touched, so a caller could still read it in another way.
    QCOMPARE(in.pos(), 0);
    // A known format is used here, so the null device is the only reason for doing nothing.
    VaultStreamFormats::WriteObjectInFormat(nullptr, TVaultStreamFormat::sfXML, writing(TeamRecord()));
    QVERIFY(
        !VaultStreamFormats::ReadObjectInFormat(nullptr, TVaultStreamFormat::sfXML, reading(record, calls)));
    QCOMPARE(calls, 0);
}

// JSON is made from the object itself (tst_VaultJSON); a record callback has nothing to make it from.
void TestVaultStreamFormats::jsonIsNotMadeFromARecord() {
    // An exception rather than an empty result, so a caller can't mistake the unsupported route
    // for an object without content.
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
