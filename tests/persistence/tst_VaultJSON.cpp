/*
 * Turns object graphs and a class model into JSON and back, and pins down the text, the values and
 * the error messages. jsonOf and readJSON go through VaultStreamFormats over a memory buffer,
 * while readError hands a string to VaultJSON and returns the message of the vault error it
 * raises. Round trips are mostly judged by comparing recordOf bytes of the two objects.
 * initTestCase has to run first: it sets up the test models and makes the shared connector the
 * default, which reading without a target object relies on.
 */
#include "NVVaultTestModel.h"
#include "RecordBytes.h"
#include "VaultTestModel.h"

#include "persistence/object/VaultBlobs.h"
#include "persistence/formats/VaultJSON.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/object/VaultObjectReference.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/formats/VaultStreamFormats.h"
#include "platform/FormatSettings.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

QByteArray jsonOf(TObject* object) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    VaultStreamFormats::WriteObjectInFormat(&buffer, TVaultStreamFormat::sfJSON, object);
    // QByteArray shares its data by reference count, so the result stays valid after the local
    // buffer is gone.
    return buffer.data();
}

// Text that does not parse gives an empty object, so a broken document shows up as missing members
// in the checks that follow.
QJsonObject parsed(const QByteArray& json) {
    return QJsonDocument::fromJson(json).object();
}

// With a null object the reader makes a new one, which the caller then has to release; otherwise
// the given object is filled and returned.
TObject* readJSON(const QByteArray& json, TObject* object) {
    QBuffer buffer;
    // The data must be set before opening, because QBuffer refuses setData on an open buffer.
    buffer.setData(json);
    buffer.open(QIODevice::ReadOnly);
    return VaultStreamFormats::ReadObjectInFormat(&buffer, TVaultStreamFormat::sfJSON, object);
}

// The message of the error reading the text into the object (a new one when null) raises.
QString readError(const QString& text, TObject* object = nullptr) {
    // Only an object made by the read is freed here; one passed in still belongs to the caller.
    const bool makesOne = !object;
    // Only EVaultError is turned into a message. Anything else, such as a silent abort, goes on to
    // the caller.
    try {
        TObject* read = VaultJSON::ReadObjectFromJSONText(text, object);
        if (makesOne) dynamic_cast<TVaultObject*>(read)->Free();
        return QStringLiteral("read without error");
    } catch (const EVaultError& e) {
        return e.Message();
    }
}

// The class must have the attributes Name and Qty. The result is a raw pointer, so the caller has
// to put it into an attribute or a TVaultPtr.
TVaultObject* item(TVaultConnector* c, const char* cls, const char* id, const QString& name, int qty) {
    TVaultObject* o = TVaultObject::Create(QString::fromLatin1(cls), c);
    o->SetId(QString::fromLatin1(id));
    o->AttributeByName(QStringLiteral("Name"))->SetAsString(name);
    o->AttributeByName(QStringLiteral("Qty"))->SetAsInteger(qty);
    return o;
}

// A root with every value kind, a part, a list of parts (one of a descendant class, one with a list of
// its own), a loaded reference and a list of references.
TVaultObject* graph(TVaultConnector* c) {
    TVaultObject* root = TVaultObject::Create<TTstRoot>(c);
    root->SetId(QStringLiteral("ROOT1"));
    // An accented letter, two ideographs and quote marks exercise both the encoding and the JSON
    // escapes.
    root->AttributeByName(QStringLiteral("Title"))
        ->SetAsString(QStringLiteral("Citt\u00e0 \u7bee\u7403 \"q\""));
    // Below -32768, so a 16-bit integer on the way would lose it.
    attr<TVaultInteger>(root, "Count")->SetValue(-40000);
    // The sum is not exactly 0.3: it needs 17 significant digits, 0.30000000000000004, to read
    // back as the same double.
    attr<TVaultFloat>(root, "Price")->SetValue(0.1 + 0.2);
    // Beyond what a double holds to the last ten-thousandth.
    attr<TVaultCurrency>(root, "Amount")->SetValue(Currency::FromRaw(-922337203685477577));
    attr<TVaultBoolean>(root, "Flag")->SetValue(false);
    // A fraction of a millisecond, which no date text holds.
    attr<TVaultDateTime>(root, "When")->SetValue(45000.123456789);
    attr<TVaultDate>(root, "Day")->SetValue(DateTime::EncodeDate(2020, 6, 18));
    attr<TVaultTime>(root, "Clock")->SetValue(DateTime::EncodeTime(14, 7, 9, 123));
    attr<TVaultPart>(root, "Detail")->SetValue(item(c, "TTstItem", "D", QStringLiteral("d\u00e9tail"), 1));
    auto* items = attr<TVaultParts>(root, "Items");
    items->Add(item(c, "TTstItem", "P1", QStringLiteral("Rossi"), 4));
    items->Add(item(c, "TTstLeaf", "P2", QStringLiteral("Bianchi"), 300));
    // The third part has an empty name and a zero quantity, and carries a list of its own, which
    // takes the nesting to a second level.
    TVaultObject* third = item(c, "TTstItem", "P3", QString(), 0);
    attr<TVaultParts>(third, "Sub")->Add(item(c, "TTstLeaf", "S1", QStringLiteral("nested"), 7));
    items->Add(third);
    // The local pointer lets go when the function returns. From then on the references in Link and
    // Links are what keep this object alive.
    TVaultPtr<TVaultObject> referenced(item(c, "TTstItem", "R1", QStringLiteral("referenced"), 9));
    attr<TVaultReference>(root, "Link")->SetValue(referenced.get());
    auto* links = attr<TVaultReferences>(root, "Links");
    // The first link points to P1, which is also a part in Items, so the same object appears once
    // as owned and once as referenced.
    links->Add(items->Items(0));
    links->Add(referenced.get());
    // Returned as a raw pointer; the callers wrap it in a TVaultPtr at once.
    return root;
}

} // namespace

class TestVaultJSON : public QObject {
    Q_OBJECT

private:
    // A member rather than a local, so it outlives the objects that the single cases create on it.
    TTstConnector connector;

private slots:
    void initTestCase() {
        setupTestModel();
        setupNVTestModel();
        // Objects made from a text's class name live on the default connector.
        connector.SetIsDefault(true);
    }

    // Under a user's decimal comma, so that numbers show they do not follow the user's settings.
    void graphRoundTrip() {
        FormatSettings settings = FormatSettings::Invariant();
        // If the writer followed these settings, Price would come out as 0,30000000000000004,
        // which is not a JSON number.
        settings.DecimalSeparator = u',';
        settings.ThousandSeparator = u'.';
        ScopedFormatSettings scoped(settings);

        TVaultPtr<TVaultObject> original(graph(&connector));
        const QByteArray json = jsonOf(original.get());

        // Pretty printed.
        QVERIFY2(json.contains("\n    \"Price\": 0.30000000000000004,\n"), json.constData());
        // The raw value counts ten-thousandths, so -922337203685477577 reads as
        // -92233720368547.7577. It is written as a text because a JSON number read as a double
        // would lose the last digits.
        QVERIFY2(json.contains("\"Amount\": \"-92233720368547.7577\""), json.constData());
        // A date without a time still gets the full form, with midnight as its time.
        QVERIFY2(json.contains("\"Day\": \"2020-06-18T00:00:00.000\""), json.constData());
        // A time alone has day number zero, and day zero is 1899-12-30.
        QVERIFY2(json.contains("\"Clock\": \"1899-12-30T14:07:09.123\""), json.constData());
        // The fraction 0.123456789 of a day is about 10666666.57 milliseconds. A text with three
        // decimals would cut that, so the value is written as a number of days.
        QCOMPARE(parsed(json).value(QStringLiteral("When")).toDouble(), 45000.123456789);

        // Read back into a new object made from the class name, and into an existing one.
        TObject* made = readJSON(json, nullptr);
        TVaultPtr<TVaultObject> fromText(dynamic_cast<TVaultObject*>(made));
        QVERIFY(fromText);
        QCOMPARE(fromText->ClassName(), QStringLiteral("TTstRoot"));
        // readJSON was given no connector, so this one can only have come from the default.
        QCOMPARE(fromText->Connector(), &connector);
        auto existing = make<TTstRoot>(&connector);
        QCOMPARE(readJSON(json, existing.get()), existing.get());
        // The same checks run on the new object and on the filled one. The cast gives both list
        // entries the same type, which the braces need.
        for (TVaultObject* read : {fromText.get(), static_cast<TVaultObject*>(existing.get())}) {
            // Spaced hex makes the differing byte easy to find in the failure output.
            QCOMPARE(recordOf(read).toHex(' '), recordOf(original.get()).toHex(' '));
            // A graph of its own: owned parts, and the referenced objects with their values.
            auto* items = attr<TVaultParts>(read, "Items");
            QCOMPARE(items->Items(1)->ClassName(), QStringLiteral("TTstLeaf"));
            // The owner must be the object just read, not the original: parts are rebuilt inside
            // the new graph.
            QCOMPARE(items->Items(1)->Owner(), read);
            QCOMPARE(attr<TVaultParts>(items->Items(2), "Sub")->Items(0)->Owner(), items->Items(2));
            TVaultObject* linked = attr<TVaultReference>(read, "Link")->ObjectReference()->Instance();
            QVERIFY(linked);
            QCOMPARE(linked->AttributeByName(QStringLiteral("Name"))->AsString(),
                     QStringLiteral("referenced"));
            QCOMPARE(linked->AttributeByName(QStringLiteral("Qty"))->AsInteger(), 9);
            // The first entry of Links was P1, so its name Rossi must come back through the
            // reference as well as through Items.
            TVaultObject* listed = attr<TVaultReferences>(read, "Links")->RefItems(0)->Instance();
            QVERIFY(listed);
            QCOMPARE(listed->AttributeByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Rossi"));
            // Filling an object from a text must not leave it marked as changed, although its
            // attributes were set.
            QVERIFY(!read->IsChanged());
        }
    }

    // Blob and graphic bytes travel as Base64 (every byte value, an empty blob left out), a memo as its
    // text; a member that is no Base64 text is refused and changes nothing.
    void blobsAsBase64() {
        auto media = make<TTstMedia>(&connector);
        // Holds each byte value from 0 to 255 once, so zero bytes and bytes above 127 are covered
        // too.
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        attr<TVaultBlob>(media.get(), "Picture")->SetBytes(all);
        attr<TVaultMemo>(media.get(), "Notes")->SetValue(QStringLiteral("line 1\r\nl\u00ednea 2"));
        const QByteArray json = jsonOf(media.get());
        QCOMPARE(parsed(json).value(QStringLiteral("Picture")).toString(),
                 QString::fromLatin1(all.toBase64()));
        QVERIFY2(!parsed(json).contains(QStringLiteral("Data")), json.constData());

        auto copy = make<TTstMedia>(&connector);
        // The text has no Data member, so reading must empty this blob; if absent members were
        // skipped, the stale bytes would remain.
        attr<TVaultBlob>(copy.get(), "Data")->SetBytes("stale");
        readJSON(json, copy.get());
        QCOMPARE(recordOf(copy.get()).toHex(' '), recordOf(media.get()).toHex(' '));
        QCOMPARE(attr<TVaultBlob>(copy.get(), "Data")->Size(), 0);

        QCOMPARE(
            readError(QStringLiteral(R"({"ClassName": "TTstMedia", "Data": "not base64!"})"), copy.get()),
            QStringLiteral("Error converting JSON to Object: \"Data: a Base64 text expected\""));
        // A JSON number gets the same message as a malformed text, since neither can be decoded as
        // Base64.
        QCOMPARE(readError(QStringLiteral(R"({"ClassName": "TTstMedia", "Data": 12})"), copy.get()),
                 QStringLiteral("Error converting JSON to Object: \"Data: a Base64 text expected\""));
        // The refused texts do not mention Picture, and an absent member would normally empty it.
        // That the bytes are still there shows that nothing was applied.
        QCOMPARE(attr<TVaultBlob>(copy.get(), "Picture")->Bytes(), all);
    }

    // A date is a text only where the text holds it exactly, else the number of days; either way a date of
    // the calendar reads back to the same value, and anything beyond it is refused on reading.
    void datesAtTheEdgesOfTheText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text"); // empty: written as a number
        QTest::addColumn<bool>("readsBack");
        QTest::newRow("first day") << DateTime::EncodeDate(1, 1, 1) << "0001-01-01T00:00:00.000" << true;
        // One day earlier falls before year 1, which the text form does not cover. It is written
        // as a number, and reading refuses it.
        QTest::newRow("before the first day") << DateTime::EncodeDate(1, 1, 1) - 1 << "" << false;
        // The day number is negative before 1899-12-30, and the time of day must still come out as
        // 06:00.
        QTest::newRow("a time before 1899")
            << DateTime::EncodeDateTime(1800, 1, 1, 6, 0, 0, 0) << "1800-01-01T06:00:00.000" << true;
        QTest::newRow("last millisecond")
            << DateTime::EncodeDateTime(9999, 12, 31, 23, 59, 59, 999) << "9999-12-31T23:59:59.999" << true;
        // Its milliseconds round into a year no text has.
        QTest::newRow("within the last millisecond")
            << DateTime::EncodeDate(9999, 12, 31) + 86399999.75 / 86400000.0 << "" << false;
        // This one is written as the text NAN, so the text column is filled although the value is
        // no date; reading refuses it.
        QTest::newRow("not a number") << std::nan("") << "NAN" << false;
        // A quarter of a millisecond does not fit the text, so a number is written. The day lies
        // within the calendar, so it reads back exactly.
        QTest::newRow("a fraction of a millisecond")
            << DateTime::EncodeDate(2024, 1, 1) + 0.25 / 86400000.0 << "" << true;
    }
    void datesAtTheEdgesOfTheText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(bool, readsBack);
        auto root = make<TTstRoot>(&connector);
        attr<TVaultDateTime>(root.get(), "When")->SetValue(value);
        const QByteArray json = jsonOf(root.get());
        const QJsonValue written = parsed(json).value(QStringLiteral("When"));
        // For the rows without a text the member must be the exact double, not a rounded one.
        if (text.isEmpty())
            QCOMPARE(written.toDouble(), value);
        else
            QCOMPARE(written.toString(), text);
        auto read = make<TTstRoot>(&connector);
        // Writing succeeds even for these values; it is the reading that rejects them, naming the
        // member.
        if (!readsBack) {
            QCOMPARE(readError(QString::fromUtf8(json), read.get()),
                     QStringLiteral("Error converting JSON to Object: \"When: a date and time expected\""));
            return;
        }
        readJSON(json, read.get());
        QCOMPARE(recordOf(read.get()), recordOf(root.get()));
    }

    // A reference to nothing and an empty list leave their members out; a reference whose object is not
    // loaded gives its class and Id; reading replaces whatever the object held.
    void emptyAndUnloadedShapes() {
        auto root = make<TTstRoot>(&connector);
        // Sets only class and Id, so there is no loaded object whose values could be written.
        attr<TVaultReference>(root.get(), "Link")
            ->ReferenceObject(QStringLiteral("TTstLeaf"), QStringLiteral("L9"));
        const QJsonObject json = parsed(jsonOf(root.get()));
        QCOMPARE(json.value(QStringLiteral("ClassName")).toString(), QStringLiteral("TTstRoot"));
        QCOMPARE(json.value(QStringLiteral("Id")).toString(), QString());
        for (const char* absent : {"Detail", "Items", "Links"})
            QVERIFY2(!json.contains(QLatin1String(absent)), absent);
        // The whole member is compared, so any attribute written besides class and Id would fail
        // here.
        QCOMPARE(json.value(QStringLiteral("Link")).toObject(),
                 QJsonObject({{QStringLiteral("ClassName"), QStringLiteral("TTstLeaf")},
                              {QStringLiteral("Id"), QStringLiteral("L9")}}));

        // The target starts with parts, links and a detail, so members missing from the text have
        // something to clear.
        TVaultPtr<TVaultObject> full(graph(&connector));
        readJSON(QJsonDocument(json).toJson(), full.get());
        QCOMPARE(attr<TVaultParts>(full.get(), "Items")->Count(), 0);
        QCOMPARE(attr<TVaultReferences>(full.get(), "Links")->Count(), 0);
        QVERIFY(!attr<TVaultPart>(full.get(), "Detail")->HasValue());
        // After reading, the formerly full graph must be byte for byte the same as the nearly
        // empty root.
        QCOMPARE(recordOf(full.get()), recordOf(root.get()));
        auto* link = attr<TVaultReference>(full.get(), "Link");
        // Although the text gave only class and Id, the reference still yields an instance of the
        // named class.
        QCOMPARE(link->ObjectReference()->Instance()->ClassName(), QStringLiteral("TTstLeaf"));
        QCOMPARE(link->ObjectId(), QStringLiteral("L9"));
        // The old Id ROOT1 is replaced as well, by the empty one of the source.
        QCOMPARE(full->Id(), QString());
    }

    // References that lead back to an object being written name it by class and Id instead of writing
    // it again; reading such a text makes no cycle.
    void referenceCycle() {
        auto first = make<TNVTstTeam>(&connector);
        auto second = make<TNVTstTeam>(&connector);
        first->SetId(QStringLiteral("A"));
        second->SetId(QStringLiteral("B"));
        // The graph is A with rivals B and A, and B with rival A. It holds a loop over two objects
        // and a direct self-reference.
        auto* firstRivals = attr<TVaultReferences>(first.get(), "Rivals");
        firstRivals->Add(second.get());
        firstRivals->Add(first.get());
        attr<TVaultReferences>(second.get(), "Rivals")->Add(first.get());
        const QJsonObject json = parsed(jsonOf(first.get()));
        firstRivals->Clear(); // the test's own cycle would keep both alive

        // The short form expected wherever A is met again while it is still being written.
        const QJsonObject signatureOfA({{QStringLiteral("ClassName"), QStringLiteral("TNVTstTeam")},
                                        {QStringLiteral("Id"), QStringLiteral("A")}});
        const QJsonArray rivals = json.value(QStringLiteral("Rivals")).toArray();
        QCOMPARE(rivals.size(), 2);
        // Writing A leads into B, whose only rival is A again. As A is not finished, B lists just
        // its class and Id.
        QCOMPARE(rivals.at(0).toObject().value(QStringLiteral("Rivals")).toArray(),
                 QJsonArray({signatureOfA}));
        // The self-reference of A is met while A is being written too, so it is shortened in the
        // same way.
        QCOMPARE(rivals.at(1).toObject(), signatureOfA);

        auto read = make<TNVTstTeam>(&connector);
        readJSON(QJsonDocument(json).toJson(), read.get());
        auto* readRivals = attr<TVaultReferences>(read.get(), "Rivals");
        QCOMPARE(readRivals->Count(), 2);
        TVaultObject* readSecond = readRivals->Items(0);
        QCOMPARE(readSecond->Id(), QStringLiteral("B"));
        TVaultObject* backToFirst = attr<TVaultReferences>(readSecond, "Rivals")->Items(0);
        QCOMPARE(backToFirst->Id(), QStringLiteral("A"));
        // The inner A is a separate object that merely has the same Id, so the objects read do not
        // hold each other in a loop.
        QVERIFY(backToFirst != read.get());
    }

    void errors_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The expected message takes its wording and offset from Qt's own parser, so the row does
        // not depend on how a Qt version phrases the error.
        QJsonParseError syntax;
        QJsonDocument::fromJson("{\"ClassName\": ", &syntax);
        QTest::newRow("no JSON") << QStringLiteral("{\"ClassName\": ")
                                 << QStringLiteral("Error converting JSON to Object: \"%1 (offset %2)\"")
                                        .arg(syntax.errorString())
                                        .arg(syntax.offset);
        QTest::newRow("an array")
            << QStringLiteral("[1, 2]")
            << QStringLiteral("Error converting JSON to Object: \"The text is not a JSON object\"");
        // A missing, unknown or non-text class name and two classes that cannot be made this way
        // share one message, which quotes the whole text. Each text also serves as its row name.
        for (const char* text :
             {R"({"Id": "A"})", R"({"ClassName": "TNoSuch"})", R"({"ClassName": 7})",
              R"({"ClassName": "TVaultClassMetadata"})", R"({"ClassName": "TVaultObject"})"})
            QTest::newRow(text)
                << QString::fromLatin1(text)
                << QStringLiteral("Cannot read object from JSON string \"%1\",").arg(QLatin1String(text));
        // Errors are collected instead of stopping at the first one, and joined by line breaks.
        // Their order is not that of the text: Title comes first in the message but third among
        // the wrong members. The member Unknown is ignored.
        QTest::newRow("member types")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Count": "7", "Flag": 1, "Title": 5, "Items": {},
                                  "Detail": [], "Price": true, "Link": "R1", "Unknown": 5})")
            << QStringLiteral(
                   "Error converting JSON to Object: \"Title: a text expected\nCount: a whole number "
                   "expected\nPrice: a number expected\nFlag: true or false expected\nDetail: a JSON "
                   "object expected\nItems: a JSON array expected\nLink: a JSON object expected\"");
        // Each value has the right JSON type or a plausible form but cannot be taken: a fraction
        // for an integer, a comma in an amount, month 13 and a day-first date.
        QTest::newRow("values out of range")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Count": 1.5, "Amount": "12,5.3",
                                  "When": "2024-13-01T00:00:00.000", "Day": "18/06/2020"})")
            << QStringLiteral(
                   "Error converting JSON to Object: \"Count: a whole number expected\nAmount: an amount "
                   "expected\nWhen: a date and time expected\nDay: a date and time expected\"");
        // An amount is a 64-bit count of ten-thousandths: a JSON number beyond that is refused, not wrapped.
        QTest::newRow("amount beyond the currency range")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Amount": 1e300})")
            << QStringLiteral("Error converting JSON to Object: \"Amount: an amount expected\"");
        // The largest 64-bit count, 9223372036854775807, stands for 922337203685477.5807, so .6 is
        // just past it.
        QTest::newRow("amount just beyond the largest")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Amount": 922337203685477.6})")
            << QStringLiteral("Error converting JSON to Object: \"Amount: an amount expected\"");
        // The counterpart of the row before: 9223372036854770000 ten-thousandths still fit into 64
        // bits.
        QTest::newRow("largest whole amount as a number")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Amount": 922337203685477})")
            << QStringLiteral("read without error");
        QTest::newRow("null members count as absent")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Id": null, "Title": null, "Items": null,
                                  "Link": {"ClassName": null, "Id": null, "Name": "n"}, "Links": [{"Id": null}]})")
            << QStringLiteral("read without error");
        // The largest signed 32-bit integer is 2147483647, so this number is whole but too big for
        // Count.
        QTest::newRow("integer beyond 32 bits")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Count": 3000000000})")
            << QStringLiteral("Error converting JSON to Object: \"Count: a whole number expected\"");
        // Each message starts with the path to the faulty member, with indexes from zero. Items[2]
        // names no class and is not faulted for that; the check goes on into its Sub list.
        // Items[1] names a class that does not fit the list.
        QTest::newRow("nested classes")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Items": [{"ClassName": "TNoSuch"}, {"ClassName":
                                  "TTstOther"}, {"Sub": [5, {"Qty": "x"}]}], "Links": [{"ClassName": "TTstItem",
                                  "Id": 5}]})")
            << QStringLiteral(
                   "Error converting JSON to Object: \"Items[0].ClassName: Class not found. "
                   "(ClassName=TNoSuch ) \nItems[1].ClassName: Unexpected class TTstOther. Expected "
                   "class TTstItem\nItems[2].Sub[0]: a JSON object expected\nItems[2].Sub[1].Qty: a "
                   "whole number expected\nLinks[0].Id: a text expected\"");
        QTest::newRow("Id not a text")
            << QStringLiteral(R"({"ClassName": "TTstRoot", "Id": 1})")
            << QStringLiteral("Error converting JSON to Object: \"Id: a text expected\"");
    }

    void errors() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The text is read without a target, so the class name in it decides what is made, and
        // readError frees any object that results.
        QCOMPARE(readError(text), message);
    }

    // A text refused by the check leaves the object it was read into as it was.
    void refusedTextChangesNothing() {
        TVaultPtr<TVaultObject> object(graph(&connector));
        const QByteArray before = recordOf(object.get());
        // Building the graph set attributes, so the changed flag is cleared here; otherwise the
        // last check could not tell whether the refused reads had touched the object.
        object->Unchanged();
        // Id, Title and Items are valid and come before the bad Links entry. None of them may be
        // applied, so the whole text has to be checked before the first change.
        QCOMPARE(readError(QStringLiteral(R"({"ClassName": "TTstRoot", "Id": "NEW", "Title": "new",
                                             "Items": [{"Name": "x"}], "Links": [7]})"),
                           object.get()),
                 QStringLiteral("Error converting JSON to Object: \"Links[0]: a JSON object expected\""));
        // With a target object the expected class is that of the target, and the mismatch is
        // reported under ClassName.
        QCOMPARE(readError(QStringLiteral(R"({"ClassName": "TTstOther"})"), object.get()),
                 QStringLiteral("Error converting JSON to Object: \"ClassName: Unexpected class TTstOther. "
                                "Expected class TTstRoot\""));
        QCOMPARE(recordOf(object.get()), before);
        QVERIFY(!object->IsChanged());
    }

    // A change the check cannot foresee (here an object that fails to initialize) stops the reading and
    // names the place; the silent abort passes as it is.
    void failureWhileFilling() {
        auto root = make<TTstRoot>(&connector);
        const QString text = QStringLiteral(R"({"ClassName": "TTstRoot", "Items": [{}, {}]})");
        // Set only after the root has been made, so the failure hits the first item that the
        // reading creates, not the root.
        failInitialize() = TstFailure::Plain;
        try {
            readJSON(text.toUtf8(), root.get());
            QFAIL("a failed object was read");
        } catch (const EVaultError& e) {
            // The messages nest: the text of the original failure sits inside the initialization
            // error, which sits inside the JSON error with the path Items[0].
            QCOMPARE(e.Message(),
                     QStringLiteral("Error converting JSON to Object: \"Items[0]: Initialization failed "
                                    "for object of class TTstItem: \"Initialize broke\"\""));
            // The wrapped error is kept as well, so a caller can get at the cause and not just its
            // text.
            QVERIFY(e.InnerPtr());
        }
        // Here the same failure point raises an abort, which must arrive as EAbort itself and not
        // be wrapped in a JSON error.
        failInitialize() = TstFailure::Abort;
        QVERIFY_THROWS_EXCEPTION(EAbort, readJSON(text.toUtf8(), root.get()));
        // Neither failed reading may leave a half-made item in the list.
        QCOMPARE(attr<TVaultParts>(root.get(), "Items")->Count(), 0);
    }

    // Objects nested beyond what any real graph holds are refused, not followed down the stack.
    void deepNesting() {
        // Built from the inside out: each pass wraps the text so far in one more Sub list. That
        // gives 300 levels below Detail, well past the limit of 256.
        QString parts = QStringLiteral("{}");
        for (int i = 0; i < 300; ++i)
            parts = QStringLiteral(R"({"Sub": [%1]})").arg(parts);
        const QString text = QStringLiteral(R"({"ClassName": "TTstRoot", "Detail": %1})").arg(parts);
        const QString message = readError(text);
        // Only the end is compared, because the message starts with a very long path through the
        // nested Sub lists.
        QVERIFY2(
            message.endsWith(QStringLiteral(": Objects nested deeper than 256 levels at class TTstItem\"")),
            qPrintable(message));
        // Plain arrays nested 5000 deep must also end in an ordinary error. Only the opening of
        // the message is compared.
        QVERIFY(readError(QString(5000, u'[') + QString(5000, u']'))
                    .startsWith(QStringLiteral("Error converting JSON to Object: \"")));

        auto root = make<TTstRoot>(&connector);
        TVaultObject* holder = root.get();
        // Now the same depth as live objects, built from the outside in. The first item goes into
        // Detail and each later one into the Sub list of the item before it.
        for (int i = 0; i < 300; ++i) {
            TVaultObject* sub = TVaultObject::Create<TTstItem>(&connector);
            if (holder == root.get())
                attr<TVaultPart>(holder, "Detail")->SetValue(sub);
            else
                attr<TVaultParts>(holder, "Sub")->Add(sub);
            holder = sub;
        }
        // Writing has a depth limit too, but reports it as a stream error rather than with the
        // reader's message.
        QVERIFY_THROWS_EXCEPTION(EVaultStreamError, jsonOf(root.get()));
    }

    void classOperations() {
        QString idName;
        QString altIdName;
        const ClassInfo* cls = nullptr;
        // The three results come back through the reference arguments; the return value only says
        // whether the class was found.
        QVERIFY(TVaultCustomSerializer::RetrieveVaultObjectClass(QStringLiteral("TTstLeaf"), idName, cls,
                                                                 altIdName));
        // Compares addresses: the lookup must return the class's own ClassInfo, not a copy of it.
        QCOMPARE(cls, &TTstLeaf::StaticClassInfo());
        QCOMPARE(idName, QStringLiteral("Id"));
        QCOMPARE(altIdName, QStringLiteral("Id"));
        // An unknown name, a metadata class, the base class itself and an empty name are all
        // turned down with false, not with an error.
        for (const char* name : {"TNoSuch", "TVaultClassMetadata", "TVaultObject", ""})
            QVERIFY2(!TVaultCustomSerializer::RetrieveVaultObjectClass(QString::fromLatin1(name), idName, cls,
                                                                       altIdName),
                     name);

        // Nothing is stored under K7, so this takes the creating path and gives the new object the
        // requested Id.
        TVaultPtr<TVaultObject> made(TVaultCustomSerializer::RetrieveOrCreateVaultObject(
            QStringLiteral("TTstLeaf"), QStringLiteral("K7"), &connector));
        QCOMPARE(made->ClassName(), QStringLiteral("TTstLeaf"));
        QCOMPARE(made->Id(), QStringLiteral("K7"));
        QCOMPARE(made->Connector(), &connector);
        // An empty Id is accepted as well and gives a new object without one. The reset lets go of
        // the previous object.
        made.reset(TVaultCustomSerializer::RetrieveOrCreateVaultObject(QStringLiteral("TTstItem"), QString(),
                                                                       &connector));
        QCOMPARE(made->Id(), QString());

        // The test classes are embedded: the store never holds them.
        try {
            TVaultCustomSerializer::RetrieveVaultObject(QStringLiteral("TTstItem"), QStringLiteral("X1"),
                                                        &connector);
            QFAIL("an embedded object was retrieved");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Object not found. (ClassName=TTstItem - Id=X1) "));
        }
        // Both functions have the same signature, so one loop over their addresses checks that an
        // unknown class fails alike in both, even in the one that may create objects.
        for (auto operation : {&TVaultCustomSerializer::RetrieveVaultObject,
                               &TVaultCustomSerializer::RetrieveOrCreateVaultObject}) {
            try {
                operation(QStringLiteral("TNoSuch"), QStringLiteral("X1"), &connector);
                QFAIL("an unknown class was made");
            } catch (const EVaultError& e) {
                QCOMPARE(e.Message(), QStringLiteral("Class not found. (ClassName=TNoSuch ) "));
            }
        }
    }

    // A reference goes through the owner's published property of its name when there is a writable one.
    void referenceThroughPublishedProperty() {
        int calls = 0;
        // Registering the same name and parent again gives a ClassInfo that can be changed, which
        // is needed to add the property below.
        ClassInfo& team = ClassRegistry::Register(TNVTstTeam::StaticClassInfo().Name(),
                                                  TNVTstTeam::StaticClassInfo().Parent());
        PropertyInfo captain;
        captain.name = QStringLiteral("Captain");
        captain.kind = PropertyKind::Object;
        captain.get = [](const TObject* o) {
            return QVariant::fromValue<TObject*>(
                static_cast<const TVaultObject*>(o)->AttributeByName(QStringLiteral("Captain"))->AsObject());
        };
        // Counts the call and then sets the attribute itself, so the reference ends up as it would
        // without the property.
        captain.set = [&calls](TObject* o, const QVariant& v) {
            ++calls;
            static_cast<TVaultObject*>(o)
                ->AttributeByName(QStringLiteral("Captain"))
                ->SetAsObject(dynamic_cast<TVaultObject*>(v.value<TObject*>()));
        };
        team.AddProperty(captain);

        auto source = make<TNVTstTeam>(&connector);
        source->SetId(QStringLiteral("T1"));
        auto person = make<TNVTstPerson>(&connector);
        person->SetId(QStringLiteral("C1"));
        person->AttributeByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Meneghin"));
        source->AttributeByName(QStringLiteral("Captain"))->SetAsObject(person.get());
        const QByteArray json = jsonOf(source.get());
        // Reset so that only calls made while reading are counted, not those that preparing or
        // writing the source might cause.
        calls = 0;

        auto target = make<TNVTstTeam>(&connector);
        readJSON(json, target.get());
        // Exactly one call: the reader used the property and did not set the attribute a second
        // time on its own.
        QCOMPARE(calls, 1);
        TVaultObject* read = target->AttributeByName(QStringLiteral("Captain"))->AsObject();
        // The captain must be a new object built from the text, not the one the source refers to.
        QVERIFY(read && read != person.get());
        QCOMPARE(read->AttributeByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Meneghin"));
        QCOMPARE(read->RefCount(), 1); // held by the reference only
        QCOMPARE(recordOf(target.get()), recordOf(source.get()));
    }

    // The model's metadata: items with their properties, attribute metadata only where a class has some.
    void modelRoundTrip() {
        TVaultModel model;
        TVaultClassMetadata* game = VaultModelTable::AddClass(
            model.ClassMetadatas(), {"TXGame",
                                     "",
                                     {{.name = "Quarters", .type = atParts, .objectClassName = "TXQuarter"},
                                      {.name = "Title", .type = atString, .size = 200, .isRequired = true}}});
        game->SetDefaultContainerName(QStringLiteral("Quarters"));
        game->SetPersistence(peStored);
        // This class has no attributes, which gives the check below a class whose
        // AttributeMetadatas member must be left out.
        VaultModelTable::AddClass(model.ClassMetadatas(), {"TXQuarter", "", {}});

        const QByteArray json = jsonOf(&model);
        const QJsonArray classes = parsed(json).value(QStringLiteral("ClassMetadatas")).toArray();
        QCOMPARE(classes.size(), 2);
        // Enumerated values are written by name, not by number.
        QCOMPARE(classes.at(0).toObject().value(QStringLiteral("Persistence")).toString(),
                 QStringLiteral("peStored"));
        QCOMPARE(classes.at(0).toObject().value(QStringLiteral("AttributeMetadatas")).toArray().size(), 2);
        QVERIFY(!classes.at(1).toObject().contains(QStringLiteral("AttributeMetadatas")));

        TVaultModel read;
        // A class that is not in the text; it has to be gone after the read, otherwise the
        // comparison of the class lists fails.
        read.ClassMetadatas()->Add()->SetName(QStringLiteral("TStale"));
        readJSON(json, &read);
        QCOMPARE(recordOf(read.ClassMetadatas()), recordOf(model.ClassMetadatas()));

        // The expected list of names is taken from VaultMetadata, so a new attribute type does not
        // break this check. The path names both the class and the attribute by index.
        QCOMPARE(readError(QStringLiteral(R"({"ClassMetadatas": [{"Name": "TX", "AttributeMetadatas":
                                             [{"AttributeType": "atNothing"}]}]})"),
                           &read),
                 QStringLiteral("Error converting JSON to Object: \"ClassMetadatas[0].AttributeMetadatas[0]."
                                "AttributeType: one of ") +
                     VaultMetadata::AttributeTypeNames().join(QStringLiteral(", ")) +
                     QStringLiteral(" expected\""));
        // The refused text would have replaced both classes with one named TX; the model still
        // holds what was read before.
        QCOMPARE(recordOf(read.ClassMetadatas()), recordOf(model.ClassMetadatas()));
    }

    // A format value outside the three reads and writes nothing.
    void unknownFormat() {
        TVaultPtr<TVaultObject> object(graph(&connector));
        const QByteArray before = recordOf(object.get());
        // The cast makes a value just past the known formats, which the enum itself does not
        // offer.
        const auto unknown = static_cast<TVaultStreamFormat>(3);
        QBuffer buffer;
        buffer.setData(jsonOf(object.get()));
        buffer.open(QIODevice::ReadWrite);
        // The buffer holds valid JSON, so the null result can only come from the format. The
        // position check below shows that not one byte was consumed.
        QCOMPARE(VaultStreamFormats::ReadObjectInFormat(&buffer, unknown, object.get()), nullptr);
        QCOMPARE(buffer.pos(), 0);
        QCOMPARE(recordOf(object.get()), before);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        VaultStreamFormats::WriteObjectInFormat(&out, unknown, object.get());
        // An unknown format does not raise an error on writing either; the output just stays
        // empty.
        QCOMPARE(out.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestVaultJSON)
#include "tst_VaultJSON.moc"
