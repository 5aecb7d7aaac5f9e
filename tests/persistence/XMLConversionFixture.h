/*
 * Builds binary object records by hand and runs them through VaultConverters in both directions,
 * so that a test can compare bytes and XML text. RegisterTestModel fills the process-wide class
 * registry and the global metadata with the class and attribute names that the records use, so a
 * test calls it before converting. The record builders nest: Binary supplies one TWriter, and
 * ObjectRecord, Record and the lambdas passed to them all write to it, which makes the order of
 * calls the order of bytes. TeamRecord is the ready-made sample for that path, and GoldenTeam
 * reads the text its conversion is compared with.
 */
#pragma once

// Shared by the tests of the XML rendering, the stream formats and the document files: a small
// model of persistent classes, a collection with its items, and builders of object records.

#include "persistence/stream/VaultClasses.h"
#include "persistence/formats/VaultConverters.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/object/VaultObject.h"
#include "platform/ClassRegistry.h"
#include "platform/DateTime.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QFile>
#include <QStringEncoder>

#include <functional>

namespace XMLFixture {

// TTestTeam and TTestPlayer (persistent), TTestItems with TTestItem (a collection and its items).
inline void RegisterTestModel() {
    // The registry and the global model outlive a single test, so a second call must return here
    // instead of adding the same classes again. The flag is a plain static without a lock, which
    // suits calls from one thread.
    static bool done = false;
    if (done) return;
    done = true;
    // The conversion needs no live object: the test classes are registered without a factory.
    const ClassInfo& base = TVaultObject::StaticClassInfo();
    ClassRegistry::Register(QStringLiteral("TTestTeam"), &base);
    ClassRegistry::Register(QStringLiteral("TTestPlayer"), &base);
    ClassRegistry::Register(QStringLiteral("TTestItems"), &TVaultCollection::StaticClassInfo());
    // The reference is kept because the properties are added to the registered entry itself; a
    // copy would leave the registry without them.
    ClassInfo& item =
        ClassRegistry::Register(QStringLiteral("TTestItem"), &TVaultCollectionItem::StaticClassInfo());
    // Each property gets a getter that returns an invalid QVariant, since the conversion looks at
    // names and kinds here and has no item object to read. There is one property for each kind the
    // item tests need, from String to Object.
    const auto property = [&item](const QString& name, PropertyKind kind) {
        PropertyInfo p;
        p.name = name;
        p.kind = kind;
        p.get = [](const TObject*) { return QVariant(); };
        item.AddProperty(p);
    };
    property(QStringLiteral("Name"), PropertyKind::String);
    property(QStringLiteral("Size"), PropertyKind::Integer);
    property(QStringLiteral("Weight"), PropertyKind::Float);
    property(QStringLiteral("Amount"), PropertyKind::Currency);
    property(QStringLiteral("Stamp"), PropertyKind::DateTime);
    property(QStringLiteral("Kind"), PropertyKind::Enumeration);
    property(QStringLiteral("Visible"), PropertyKind::Boolean);
    property(QStringLiteral("Owner"), PropertyKind::Object);

    TVaultClassMetadatas* classes = VaultMetadata::GlobalModel()->ClassMetadatas();
    // The empty second field means no parent class, so this list is complete. TeamRecord writes
    // one entry for each of these fourteen attributes in the same order; an attribute added here
    // needs an entry there, and in the golden file, to be covered.
    VaultModelTable::AddClass(classes, {"TTestTeam",
                                        "",
                                        {{.name = "Description", .type = atString},
                                         {.name = "Players", .type = atParts},
                                         {.name = "Jersey_Color", .type = atInteger},
                                         {.name = "Rating", .type = atFloat},
                                         {.name = "Budget", .type = atCurrency},
                                         {.name = "Active", .type = atBoolean},
                                         {.name = "Founded", .type = atDateTime},
                                         {.name = "Logo", .type = atBlob},
                                         {.name = "Bench", .type = atParts},
                                         {.name = "Coach", .type = atPart},
                                         {.name = "Rival", .type = atReference},
                                         {.name = "Fans", .type = atReferences},
                                         {.name = "Notes", .type = atMemo},
                                         {.name = "Kind", .type = atEnum}}});
    VaultModelTable::AddClass(
        classes,
        {"TTestPlayer", "", {{.name = "Name", .type = atString}, {.name = "Number", .type = atInteger}}});
}

using Build = std::function<void(TWriter&)>;

inline QByteArray Binary(const Build& build) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TWriter writer(&buffer);
    build(writer);
    // The bytes are copied while the writer still exists, so the result holds what it has passed
    // on to the buffer by then.
    return buffer.data();
}

// One object record: class name, content, vaNull.
inline void Record(TWriter& w, const QString& className, const Build& content) {
    // The class name goes out as a bare string through WriteStr, without a value type in front, as
    // do Ids and attribute names. Attribute values use the typed calls such as WriteString and
    // WriteInteger. Mixing the two up shifts everything after it.
    w.WriteStr(className);
    content(w);
    w.WriteValue(vaNull);
}

// A persistent object's record: its Id, its attribute entries, the two closing vaNull.
inline void ObjectRecord(TWriter& w, const QString& className, const QString& id, const Build& attributes) {
    // Capturing by reference is fine because Record calls the lambda before it returns. The vaNull
    // written inside closes the attribute list, and the one Record adds closes the object.
    Record(w, className, [&](TWriter& c) {
        c.WriteStr(id);
        attributes(c);
        c.WriteValue(vaNull);
    });
}

// A reference is an object record without attributes: class name, Id, vaNull, vaNull. The target's
// own data is not repeated, so T02 in the team's record is known by class and Id alone.
inline void ReferenceRecord(TWriter& w, const QString& className, const QString& id) {
    ObjectRecord(w, className, id, [](TWriter&) {});
}

// The team of the golden rendering: every kind of attribute once.
inline QByteArray TeamRecord() {
    return Binary([](TWriter& w) {
        ObjectRecord(w, QStringLiteral("TTestTeam"), QStringLiteral("T01"), [](TWriter& a) {
            a.WriteStr(QStringLiteral("Description"));
            a.WriteString(QStringLiteral("Lions & Tigers"));
            a.WriteStr(QStringLiteral("Players"));
            // A list attribute wraps its object records in a collection begin and end. Bench below
            // has the two calls back to back, which covers a list with no members.
            a.WriteCollectionBegin();
            ObjectRecord(a, QStringLiteral("TTestPlayer"), QStringLiteral("P1"), [](TWriter& p) {
                p.WriteStr(QStringLiteral("Name"));
                p.WriteString(QStringLiteral("Mario Rossi"));
                p.WriteStr(QStringLiteral("Number"));
                p.WriteInteger(7);
            });
            a.WriteCollectionEnd();
            a.WriteStr(QStringLiteral("Jersey_Color"));
            // The value lies below -32768, so it does not fit 16 bits, unlike the 7 and the 2
            // written elsewhere in this record.
            a.WriteInteger(-40000);
            a.WriteStr(QStringLiteral("Rating"));
            a.WriteFloat(2.5);
            a.WriteStr(QStringLiteral("Budget"));
            a.WriteCurrency(Currency::FromRaw(12345000));
            a.WriteStr(QStringLiteral("Active"));
            a.WriteBoolean(true);
            a.WriteStr(QStringLiteral("Founded"));
            a.WriteDate(DateTime::EncodeDateTime(2024, 1, 31, 12, 34, 56, 789));
            a.WriteStr(QStringLiteral("Logo"));
            // The explicit length keeps the last byte: without it the constructor would stop at
            // the zero and the blob would have two bytes instead of three.
            a.WriteBinary(QByteArray("\x0A\xFF\x00", 3));
            a.WriteStr(QStringLiteral("Bench"));
            a.WriteCollectionBegin();
            a.WriteCollectionEnd();
            a.WriteStr(QStringLiteral("Coach"));
            // A single part or reference has an identifier before its record where a list has the
            // collection begin, and there is no closing call after it. Rival follows the same
            // pattern.
            a.WriteIdent(QString());
            ObjectRecord(a, QStringLiteral("TTestPlayer"), QString(), [](TWriter& p) {
                p.WriteStr(QStringLiteral("Name"));
                p.WriteString(QStringLiteral("Coach"));
            });
            a.WriteStr(QStringLiteral("Rival"));
            a.WriteIdent(QString());
            ReferenceRecord(a, QStringLiteral("TTestTeam"), QStringLiteral("T02"));
            a.WriteStr(QStringLiteral("Fans"));
            a.WriteCollectionBegin();
            ReferenceRecord(a, QStringLiteral("TTestTeam"), QStringLiteral("T03"));
            ReferenceRecord(a, QStringLiteral("TTestTeam"), QStringLiteral("T04"));
            a.WriteCollectionEnd();
            a.WriteStr(QStringLiteral("Notes"));
            // The memo mixes a line break, markup characters, both kinds of quotes and a letter
            // outside ASCII, so escaping and encoding are both exercised.
            a.WriteString(QStringLiteral("line1\r\nline2 <b>'x'</b> \"\u00E8\""));
            a.WriteStr(QStringLiteral("Kind"));
            a.WriteInteger(2);
        });
    });
}

// The golden rendering of TeamRecord, kept under the test data.
inline QByteArray GoldenTeam() {
    QFile file(QStringLiteral(COURTLOG_TEST_DATA "/team.xml"));
    // qFatal ends the program, so a missing file cannot pass for an empty rendering.
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture team.xml");
    return file.readAll();
}

inline QByteArray ToXML(const QByteArray& record) {
    QBuffer input;
    // QBuffer takes new data only while it is closed, so setData has to come before open.
    input.setData(record);
    input.open(QIODevice::ReadOnly);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    VaultConverters::ConvertBinaryToXML(&input, &output);
    return output.data();
}

// The XML text (UTF-8) as the reading path hands it to the converter: UTF-16LE.
inline QByteArray ToBinary(const QByteArray& xml) {
    // Without the WriteBom flag the encoder puts no byte order mark in front, so the converter
    // receives the bare UTF-16LE text.
    QByteArray text = QStringEncoder(QStringEncoder::Utf16LE)(QString::fromUtf8(xml));
    // The buffer reads from text in place instead of owning a copy; text is declared first and
    // therefore outlives it.
    QBuffer input(&text);
    input.open(QIODevice::ReadOnly);
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    VaultConverters::ConvertXMLToBinary(&input, &output);
    return output.data();
}

} // namespace XMLFixture
