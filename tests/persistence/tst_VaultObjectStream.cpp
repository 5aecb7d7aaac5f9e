/*
 * Checks that object graphs turn into binary records and come back from them byte for byte, and
 * that records with unknown, damaged or too deeply nested content are skipped over or refused.
 * Small builders make the objects, recordOf turns an object into bytes, and objectFrom and
 * readInto turn bytes into a new or an existing object. Most results are compared as records,
 * which covers a whole graph in one step. The expected bytes are put together by hand, so a change
 * of the format shows at once. The same graph also travels through XML and document files.
 */
#include "RecordBytes.h"
#include "VaultTestModel.h"

#include "persistence/library/NVVaultObject.h"
#include "persistence/formats/NVVaultObjectFiles.h"
#include "persistence/object/VaultObjectReference.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/formats/VaultStreamFormats.h"
#include "platform/FormatSettings.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using Builder = std::function<TVaultObject*(TVaultConnector*)>;

// The object made from the record; the caller owns it.
TVaultObject* objectFrom(const QByteArray& record, TVaultConnector* connector) {
    QBuffer buffer;
    buffer.setData(record);
    buffer.open(QIODevice::ReadOnly);
    // Without a target the reader makes an object of the class the record names and hands it to
    // the caller.
    TObject* read = VaultObjectStream::ReadObjectFromStream(&buffer, nullptr, connector);
    if (!buffer.atEnd()) qWarning("record not read to its end");
    // Null when the root of the record is not a TVaultObject, so callers check the result before
    // using it.
    return dynamic_cast<TVaultObject*>(read);
}

void readInto(TObject* object, const QByteArray& record) {
    QBuffer buffer;
    buffer.setData(record);
    buffer.open(QIODevice::ReadOnly);
    VaultObjectStream::ReadObjectFromStream(&buffer, object);
}

// The class is found by its name and must have the attributes Name and Qty. The caller owns the
// result until it is given to a part or a list.
TVaultObject* item(TVaultConnector* c, const char* cls, const char* id, const char* name, int qty) {
    TVaultObject* o = TVaultObject::Create(QString::fromLatin1(cls), c);
    o->SetId(QString::fromLatin1(id));
    o->AttributeByName(QStringLiteral("Name"))->SetAsString(QString::fromUtf8(name));
    o->AttributeByName(QStringLiteral("Qty"))->SetAsInteger(qty);
    return o;
}

TVaultObject* withQty(TVaultConnector* c, int qty) {
    return item(c, "TTstItem", "", "", qty);
}

TVaultObject* withNote(TVaultConnector* c, const QString& note) {
    TVaultObject* o = TVaultObject::Create<TTstOther>(c);
    o->AttributeByName(QStringLiteral("Note"))->SetAsString(note);
    return o;
}

// A root with every value kind, a part, a list of parts (one of a descendant class, one holding a
// list of its own), a reference and a list of references.
TVaultObject* teamGraph(TVaultConnector* c) {
    TVaultObject* root = TVaultObject::Create<TTstRoot>(c);
    root->SetId(QStringLiteral("TEAM1"));
    // The markup characters, the quotes and the accented letter have to survive escaping in the
    // XML form and encoding in the binary one.
    root->AttributeByName(QStringLiteral("Title"))->SetAsString(QStringLiteral("Bears <&> \"Città\""));
    // Differs from the default of 7, which a record would leave out, and lies below -32768, so it
    // needs four bytes.
    root->AttributeByName(QStringLiteral("Count"))->SetAsInteger(-40000);
    // The fraction .125 is an eighth, which a binary number holds exactly, so the value can be
    // compared for equality after a round trip. The day fractions .5 and .25 below are exact too.
    attr<TVaultFloat>(root, "Price")->SetValue(1234567.125);
    attr<TVaultCurrency>(root, "Amount")->SetValue(Currency::FromRaw(-12345678));
    attr<TVaultBoolean>(root, "Flag")->SetValue(false);
    attr<TVaultDateTime>(root, "When")->SetValue(45000.5);
    attr<TVaultDate>(root, "Day")->SetValue(44000);
    attr<TVaultTime>(root, "Clock")->SetValue(0.25);
    attr<TVaultPart>(root, "Detail")->SetValue(item(c, "TTstItem", "D", "detail", 1));
    auto* items = attr<TVaultParts>(root, "Items");
    items->Add(item(c, "TTstItem", "P1", "Rossi", 4));
    items->Add(item(c, "TTstLeaf", "P2", "Bianchi", 300));
    TVaultObject* third = item(c, "TTstItem", "P3", "", 0);
    attr<TVaultParts>(third, "Sub")->Add(item(c, "TTstLeaf", "S1", "nested", 7));
    items->Add(third);
    attr<TVaultReference>(root, "Link")->ReferenceObject(QStringLiteral("TTstItem"), QStringLiteral("P2"));
    auto* links = attr<TVaultReferences>(root, "Links");
    links->Add(items->Items(0));
    links->Add(items->Items(2));
    return root;
}

// A streamable that is made and given back through its class functions, which keep count.
class TTstTicket : public TVaultStreamable {
    COURTLOG_CLASSINFO(TTstTicket)
public:
    TObject* madeWith = nullptr;
};

// Shared by all tickets and not reset by itself: a test has to set it to 0 before it counts.
int releasedTickets = 0;

TObject* ticketWith(const ClassInfo& cls, TObject* arg) {
    auto* ticket = static_cast<TTstTicket*>(cls.Create());
    ticket->madeWith = arg;
    return ticket;
}

// Counts only tickets given back through the class; a plain delete, as done by a unique_ptr, does
// not come here.
void releaseTicket(TObject* object) {
    ++releasedTickets;
    delete object;
}

} // namespace

COURTLOG_DEFINE_CLASSINFO_FUNCTIONS(TTstTicket, TVaultStreamable, ([] { return new TTstTicket; }), ticketWith,
                                    releaseTicket)

Q_DECLARE_METATYPE(Builder)

class TestVaultObjectStream : public TstModelTest {
    Q_OBJECT

private slots:
    // --- exact bytes, both ways ----------------------------------------------------------------

    void goldenRecords_data() {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<QByteArray>("bytes");
        // A zero byte inside a text literal would end it, so it is a QByteArray of length 1. At
        // the end of a record the first one closes the attributes and the second the object.
        const QByteArray end(1, '\0');
        // Qty is 0, its default, and so is not written; the empty Id is, as an empty text.
        QTest::newRow("all at default, no Id") << Builder([](TVaultConnector* c) { return withQty(c, 0); })
                                               << str("TTstItem") + str("") + end + end;
        // Tag 06 is followed by a one-byte length and the text, tag 02 by a one-byte number. The
        // literal is split before Ball because the B and the a would otherwise be read as further
        // digits of the hex escape.
        QTest::newRow("Id and two attributes")
            << Builder([](TVaultConnector* c) { return item(c, "TTstItem", "A1", "Ball", 5); })
            << str("TTstItem") + str("A1") + str("Name") +
                   "\x06\x04"
                   "Ball" +
                   str("Qty") + "\x02\x05" + end + end;
        // 127 is the largest number that fits one signed byte.
        QTest::newRow("integer 127") << Builder([](TVaultConnector* c) { return withQty(c, 127); })
                                     << str("TTstItem") + str("") + str("Qty") + "\x02\x7f" + end + end;
        // 128 no longer fits, so tag 03 brings two bytes, the low one first: 0x0080 becomes 80 00.
        // The length is given to QByteArray because the literal holds a zero.
        QTest::newRow("integer 128") << Builder([](TVaultConnector* c) {
            return withQty(c, 128);
        }) << str("TTstItem") + str("") + str("Qty") + QByteArray("\x03\x80\x00", 3) + end + end;
        // -129 is one below what a signed byte can hold; in two bytes it is 0xFF7F, written 7f ff.
        QTest::newRow("integer -129") << Builder([](TVaultConnector* c) { return withQty(c, -129); })
                                      << str("TTstItem") + str("") + str("Qty") + "\x03\x7f\xff" + end + end;
        // 40000 is 0x9C40, beyond the signed two-byte limit of 32767, so tag 04 brings four bytes:
        // 40 9c 00 00.
        QTest::newRow("integer 40000")
            << Builder([](TVaultConnector* c) { return withQty(c, 40000); })
            << str("TTstItem") + str("") + str("Qty") + QByteArray("\x04\x40\x9c\x00\x00", 5) + end + end;
        // 300 is more than a one-byte length can say. Tag 0c has a length of four bytes, and
        // 0x012C becomes 2c 01 00 00.
        QTest::newRow("300 ASCII characters")
            << Builder([](TVaultConnector* c) { return withNote(c, QString(300, u'x')); })
            << str("TTstOther") + str("") + str("Note") + QByteArray("\x0c\x2c\x01\x00\x00", 5) +
                   QByteArray(300, 'x') + end + end;
        // The length counts bytes and not characters: five letters, of which the last takes two
        // bytes in UTF-8, make 6.
        QTest::newRow("an accented letter")
            << Builder([](TVaultConnector* c) { return withNote(c, QStringLiteral("caff\u00e8")); })
            << str("TTstOther") + str("") + str("Note") + QByteArray("\x14\x06\x00\x00\x00", 5) +
                   "caff\xc3\xa8" + end + end;
        // Here the length counts 16-bit units: two characters in four bytes, where UTF-8 would
        // take six. U+7BEE is written low byte first as ee 7b.
        QTest::newRow("Chinese characters")
            << Builder([](TVaultConnector* c) { return withNote(c, QStringLiteral("\u7bee\u7403")); })
            << str("TTstOther") + str("") + str("Note") +
                   QByteArray("\x12\x02\x00\x00\x00\xee\x7b\x03\x74", 9) + end + end;
        // Five end bytes follow: two for the inner object, one for the list, two for the outer
        // object. The record holds no count of the parts, so that one byte is all that ends the
        // list.
        QTest::newRow("a list of parts") << Builder([](TVaultConnector* c) {
            TVaultObject* o = withQty(c, 0);
            attr<TVaultParts>(o, "Sub")->Add(item(c, "TTstLeaf", "L", "", 0));
            return o;
        })
                                         << str("TTstItem") + str("") + str("Sub") + "\x0e" +
                                                str("TTstLeaf") + str("L") + end + end + end + end + end;
        // A part and a reference start alike, with 07 00, class and Id. The reference then stops
        // with its two end bytes, while the part carries its attributes before them.
        QTest::newRow("a part and a reference")
            << Builder([](TVaultConnector* c) {
                   TVaultObject* o = TVaultObject::Create<TTstRoot>(c);
                   o->AttributeByName(QStringLiteral("Title"))->SetAsString(QString());
                   attr<TVaultPart>(o, "Detail")->SetValue(withQty(c, 2));
                   attr<TVaultReference>(o, "Link")->ReferenceObject(QStringLiteral("TTstLeaf"),
                                                                     QStringLiteral("K9"));
                   return o;
               })
            << str("TTstRoot") + str("") + str("Detail") + QByteArray("\x07\x00", 2) + str("TTstItem") +
                   str("") + str("Qty") + "\x02\x02" + end + end + str("Link") + QByteArray("\x07\x00", 2) +
                   str("TTstLeaf") + str("K9") + end + end + end + end;
    }

    void goldenRecords() {
        QFETCH(Builder, build);
        QFETCH(QByteArray, bytes);
        TVaultPtr<TVaultObject> written(build(&connector));
        QCOMPARE(recordOf(written.get()).toHex(' '), bytes.toHex(' '));
        // Reading is checked by writing the object again: the bytes match only if Id, attributes
        // and parts have come back. The hex form makes a difference readable.
        TVaultPtr<TVaultObject> read(objectFrom(bytes, &connector));
        QVERIFY(read);
        QCOMPARE(read->ClassName(), written->ClassName());
        QCOMPARE(recordOf(read.get()).toHex(' '), bytes.toHex(' '));
    }

    // --- reading what the class does not know ------------------------------------------------------

    void unknownAttributesAreSkipped_data() {
        QTest::addColumn<QByteArray>("entry");
        const QByteArray end(1, '\0');
        const QByteArray ident("\x07\x00", 2);
        // The tag tells the reader how much to skip without knowing the attribute: here four
        // bytes, after the float tag ten, after the date tag eight and after the Boolean tag none.
        QTest::newRow("integer") << str("Gone") + QByteArray("\x04\x01\x02\x03\x04", 5);
        QTest::newRow("float") << str("Gone") + "\x05" + QByteArray(10, '\x01');
        QTest::newRow("text") << str("Gone") + QByteArray("\x12\x01\x00\x00\x00\x41\x00", 7);
        QTest::newRow("date") << str("Gone") + "\x11" + QByteArray(8, '\x02');
        QTest::newRow("Boolean") << str("Gone") + "\x09";
        // The data are zeros, the same byte that closes lists, so skipping has to go by the length
        // of 3 and not look for an end.
        QTest::newRow("binary") << str("Gone") + QByteArray("\x0a\x03\x00\x00\x00\x00\x00\x00", 8);
        // The classes are unknown as well, so the part cannot be made and thrown away; its content
        // has to be skipped entry by entry, the inner object included.
        QTest::newRow("part") << str("Gone") + ident + str("TUnknownClass") + str("X") + str("Inner") +
                                     ident + str("TOther") + str("Y") + str("V") + "\x02\x01" + end + end +
                                     end + end;
        QTest::newRow("reference") << str("Gone") + ident + str("TUnknownClass") + str("X") + end + end;
        QTest::newRow("list of parts")
            << str("Gone") + "\x0e" + str("TA") + str("1") + str("Q") + "\x02\x01" + end + end + str("TB") +
                   str("2") + str("L") + "\x0e" + str("TC") + str("3") + end + end + end + end + end + end;
        QTest::newRow("list of references") << str("Gone") + "\x0e" + str("TA") + str("1") + end + end +
                                                   str("TB") + str("2") + end + end + end;
    }

    void unknownAttributesAreSkipped() {
        QFETCH(QByteArray, entry);
        const QByteArray end(1, '\0');
        // The unknown entry lies between two known ones. Qty comes out as 9 only if the skipping
        // stops exactly behind the entry.
        const QByteArray record = str("TTstItem") + str("I") + str("Name") + "\x06\x01z" + entry +
                                  str("Qty") + "\x02\x09" + end + end;
        TVaultPtr<TVaultObject> read(objectFrom(record, &connector));
        QCOMPARE(read->Id(), QStringLiteral("I"));
        QCOMPARE(read->AttributeByName(QStringLiteral("Name"))->AsString(), QStringLiteral("z"));
        QCOMPARE(read->AttributeByName(QStringLiteral("Qty"))->AsInteger(), 9);
    }

    // --- errors ----------------------------------------------------------------------------------

    void refusedRecords_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("error");
        const QByteArray end(1, '\0');
        QTest::newRow("unknown class")
            << str("TNoSuchClass") + str("") + end + end << "EClassNotFound Class TNoSuchClass not found";
        QTest::newRow("class of another branch")
            << str("TTstOther") + str("") + end + end
            << "EVaultStreamError Unexpected class TTstOther. Expected class TTstItem";
        // The attributes are closed, but 02 stands where the second end byte belongs.
        QTest::newRow("no closing tag") << str("TTstItem") + str("") + end + "\x02\x01"
                                        << "EReadError Invalid property value";
        QTest::newRow("wrong value tag") << str("TTstItem") + str("") + str("Qty") + "\x06\x01x" + end + end
                                         << "EReadError Invalid property value";
        QTest::newRow("data ends inside") << str("TTstItem") + str("") + str("Name") + "\x06\x09short"
                                          << "EReadError Stream read error";
        // The data stop after the name Qty, when the target is half filled and A and B have been
        // made; those are the objects that must be freed.
        QTest::newRow("ends inside a nested list")
            << str("TTstItem") + str("") + str("Sub") + "\x0e" + str("TTstItem") + str("A") + end + end +
                   str("TTstLeaf") + str("B") + str("Qty")
            << "EReadError Stream read error";
        QTest::newRow("a collection where a part belongs")
            << str("TTstItem") + str("") + str("Sub") + "\x0e" + str("TVaultCollection") + end + end + end
            << "EVaultStreamError Unexpected class TVaultCollection. Expected class TTstItem";
    }

    // Every object made before the failure is freed (the sanitizer would report a leak otherwise).
    void refusedRecords() {
        QFETCH(QByteArray, record);
        QFETCH(QString, error);
        auto target = make<TTstItem>(&connector);
        QString raised;
        try {
            readInto(target.get(), record);
        } catch (const Exception& e) {
            raised = QLatin1String(e.ClassName()) + u' ' + e.Message();
        }
        QCOMPARE(raised, error);
    }

    // A record of items each holding the next in its list, levels deep; known or not, the nesting is
    // refused beyond any real graph before the stack runs out.
    void nestingBeyondAnyRealGraph_data() {
        QTest::addColumn<QByteArray>("attribute");
        QTest::addColumn<int>("levels");
        QTest::addColumn<QString>("error");
        const QString tooDeep = QStringLiteral("Objects nested deeper than 256 levels at class TTstItem");
        // The innermost item counts as a level, so 256 levels are 255 lists in one another, and
        // 257 is the first depth refused.
        QTest::newRow("deepest allowed") << QByteArray("Sub") << 256 << QString();
        QTest::newRow("one more") << QByteArray("Sub") << 257 << tooDeep;
        QTest::newRow("skipped, deepest allowed") << QByteArray("Gone") << 256 << QString();
        // The limit has to hold on the skipping path as well, since nesting costs stack there too,
        // even though no object is made.
        QTest::newRow("skipped, far too deep") << QByteArray("Gone") << 100000 << tooDeep;
    }

    void nestingBeyondAnyRealGraph() {
        QFETCH(QByteArray, attribute);
        QFETCH(int, levels);
        QFETCH(QString, error);
        const QByteArray end(1, '\0');
        // One level up to the start of its list. The attribute's name is written with its length
        // in one byte, which is enough for these short names.
        const QByteArray open = str("TTstItem") + str("") + char(attribute.size()) + attribute + "\x0e";
        const QByteArray innermost = str("TTstItem") + str("") + end + end;
        QByteArray record;
        // The 3 stands for the end bytes each opened level needs: one for its list and two for its
        // object. Reserving spares the repeated growing of a long record.
        record.reserve((levels - 1) * (open.size() + 3) + innermost.size());
        for (int i = 1; i < levels; ++i)
            record += open;
        record += innermost;
        for (int i = 1; i < levels; ++i)
            record += end + end + end;
        QString raised;
        try {
            TVaultPtr<TVaultObject> read(objectFrom(record, &connector));
            QVERIFY(read);
        } catch (const EVaultStreamError& e) {
            raised = e.Message();
        }
        QCOMPARE(raised, error);
    }

    // The stream makes a record's object, and gives back one it could not finish, through the
    // class functions of its class: it knows no persistent class of its own.
    void recordsAreMadeAndGivenBackThroughClassFunctions() {
        (void)TTstTicket::StaticClassInfo(); // registered on first use
        const QByteArray end(1, '\0');
        QBuffer buffer;
        // A ticket's record has neither an Id nor attributes: the class name and one end byte are
        // all of it.
        buffer.setData(str("TTstTicket") + end);
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<TObject> read(VaultObjectStream::ReadObjectFromStream(&buffer, nullptr, &connector));
        QCOMPARE(read->ClassName(), QStringLiteral("TTstTicket"));
        QCOMPARE(static_cast<TTstTicket*>(read.get())->madeWith, &connector);

        releasedTickets = 0;
        QBuffer cut;
        // The end byte is missing, so the read fails after the ticket was made; it must come back
        // through releaseTicket exactly once.
        cut.setData(str("TTstTicket"));
        cut.open(QIODevice::ReadOnly);
        QVERIFY_THROWS_EXCEPTION(EReadError,
                                 VaultObjectStream::ReadObjectFromStream(&cut, nullptr, &connector));
        QCOMPARE(releasedTickets, 1);
    }

    void aDescendantsRecordFillsAnAncestor() {
        const QByteArray end(1, '\0');
        auto target = make<TTstItem>(&connector);
        // TTstLeaf descends from TTstItem, so the class check lets it through, whereas
        // refusedRecords expects TTstOther to be refused for the same kind of target.
        readInto(target.get(), str("TTstLeaf") + str("L1") + str("Qty") + "\x02\x03" + end + end);
        QCOMPARE(target->Id(), QStringLiteral("L1"));
        QCOMPARE(target->AttributeByName(QStringLiteral("Qty"))->AsInteger(), 3);
    }

    void unstreamableObjectsAreRefused() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QString raised;
        try {
            VaultObjectStream::WriteObjectToStream(&buffer, &connector);
        } catch (const EVaultStreamError& e) {
            raised = e.Message();
        }
        QCOMPARE(raised, QStringLiteral("Class TTstConnector not streamable: "));
        // The refusal has to come before the first byte, or the stream would be left with part of
        // a record.
        QCOMPARE(buffer.size(), 0);
    }

    // --- loading into an object that holds data ----------------------------------------------------

    void loadingLeavesAbsentAttributesAtTheirDefaults() {
        TVaultPtr<TVaultObject> target(teamGraph(&connector));
        auto source = make<TTstRoot>(&connector);
        source->SetId(QStringLiteral("OTHER"));
        source->AttributeByName(QStringLiteral("Title"))->SetAsString(QStringLiteral("only this"));
        readInto(target.get(), recordOf(source.get()));
        QCOMPARE(target->Id(), QStringLiteral("OTHER"));
        QCOMPARE(target->AttributeByName(QStringLiteral("Title"))->AsString(), QStringLiteral("only this"));
        for (const char* name :
             {"Count", "Price", "Amount", "Flag", "When", "Day", "Clock", "Detail", "Items", "Link", "Links"})
            QVERIFY2(target->AttributeByName(QString::fromLatin1(name))->IsDefault(), name);
        // The default is 7 and not 0, so resetting means going back to the attribute's own default
        // and not to an empty value.
        QCOMPARE(target->AttributeByName(QStringLiteral("Count"))->AsInteger(), 7);
        QCOMPARE(recordOf(target.get()), recordOf(source.get()));
    }

    // --- whole graphs through every form ---------------------------------------------------------

    void graphRoundTrip_data() {
        QTest::addColumn<QChar>("decimalSeparator");
        QTest::addColumn<QChar>("thousandSeparator");
        QTest::newRow("decimal point") << QChar(u'.') << QChar(u',');
        QTest::newRow("decimal comma") << QChar(u',') << QChar(u'.');
    }

    void graphRoundTrip() {
        QFETCH(QChar, decimalSeparator);
        QFETCH(QChar, thousandSeparator);
        FormatSettings settings = FormatSettings::Invariant();
        settings.DecimalSeparator = decimalSeparator;
        settings.ThousandSeparator = thousandSeparator;
        ScopedFormatSettings scoped(settings);

        TVaultPtr<TVaultObject> original(teamGraph(&connector));
        // The measure for the other forms: whatever way the graph takes, its binary record must
        // come out the same.
        const QByteArray binary = recordOf(original.get());

        // Binary, through the format entry points.
        QBuffer binaryStream;
        binaryStream.open(QIODevice::ReadWrite);
        VaultStreamFormats::WriteObjectInFormat(&binaryStream, TVaultStreamFormat::sfBinary, original.get());
        QCOMPARE(binaryStream.data(), binary);
        // Writing leaves the position at the end; without the seek the reader would find no data.
        // The XML buffer needs the same.
        binaryStream.seek(0);
        auto fromBinary = make<TTstRoot>(&connector);
        VaultStreamFormats::ReadObjectInFormat(&binaryStream, TVaultStreamFormat::sfBinary, fromBinary.get());
        QCOMPARE(recordOf(fromBinary.get()), binary);

        // XML: numbers are written the same whatever the separators.
        QBuffer xml;
        xml.open(QIODevice::ReadWrite);
        VaultStreamFormats::WriteObjectInFormat(&xml, TVaultStreamFormat::sfXML, original.get());
        const QString text = QString::fromUtf8(xml.data());
        QVERIFY2(text.contains(QStringLiteral("<Price>1234567.125</Price>")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Citt\u00e0")), qPrintable(text));
        xml.seek(0);
        auto fromXML = make<TTstRoot>(&connector);
        VaultStreamFormats::ReadObjectInFormat(&xml, TVaultStreamFormat::sfXML, fromXML.get());
        QCOMPARE(recordOf(fromXML.get()).toHex(' '), binary.toHex(' '));

        // A document file and back.
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("team.xml"));
        NVVaultObject::SaveToXMLFile(
            fileName, true, [&](QIODevice* s) { VaultObjectStream::WriteObjectToStream(s, original.get()); },
            {original->ClassName(), original->Id(), QString()});
        auto fromFile = make<TTstRoot>(&connector);
        NVVaultObject::LoadFromXMLFile(
            fileName, [&](QIODevice* s) { VaultObjectStream::ReadObjectFromStream(s, fromFile.get()); });
        QCOMPARE(recordOf(fromFile.get()), binary);

        // What was read is a graph of its own: owners, the default container, the references' names.
        auto* items = attr<TVaultParts>(fromFile.get(), "Items");
        QCOMPARE(items->Count(), 3);
        QCOMPARE(items->Items(1)->ClassName(), QStringLiteral("TTstLeaf"));
        QCOMPARE(items->Items(1)->Owner(), fromFile.get());
        QCOMPARE(attr<TVaultParts>(items->Items(2), "Sub")->Items(0)->Owner(), items->Items(2));
        QCOMPARE(attr<TVaultReference>(fromFile.get(), "Link")->ObjectId(), QStringLiteral("P2"));
        // Index 1 is the second link, which teamGraph made from the third part, so it names P3.
        QCOMPARE(attr<TVaultReferences>(fromFile.get(), "Links")->RefItems(1)->Signature(),
                 QStringLiteral("TTstItem.P3"));
        QCOMPARE(attr<TVaultFloat>(fromFile.get(), "Price")->Value(), 1234567.125);
    }

    // Start-up gives the library's document files the object stream.
    void libraryDocumentFiles() {
        QTemporaryDir dir;
        const QString fileName = dir.filePath(QStringLiteral("object.xml"));
        auto saved = make<TNVVaultObject>(&connector);
        saved->SetId(QStringLiteral("abc"));
        saved->SetDescription(QStringLiteral("Squadra"));
        saved->SaveToXMLFile(fileName, true);
        auto loaded = make<TNVVaultObject>(&connector);
        loaded->SetDescription(QStringLiteral("before"));
        loaded->LoadFromXMLFile(fileName);
        // The Id was given in small letters; since both records must match below, saved writes it
        // in capitals too.
        QCOMPARE(loaded->Id(), QStringLiteral("ABC"));
        QCOMPARE(loaded->Description(), QStringLiteral("Squadra"));
        QCOMPARE(recordOf(loaded.get()), recordOf(saved.get()));
    }

    void readingMakesTheRootFromItsRecord() {
        TVaultPtr<TVaultObject> original(teamGraph(&connector));
        QBuffer xml;
        xml.open(QIODevice::ReadWrite);
        VaultStreamFormats::WriteObjectInFormat(&xml, TVaultStreamFormat::sfXML, original.get());
        xml.seek(0);
        TObject* read = nullptr;
        VaultStreamFormats::ReadObjectInFormat(
            &xml, TVaultStreamFormat::sfXML, VaultStreamFormats::RecordReader([&](QIODevice* s) {
                read = VaultObjectStream::ReadObjectFromStream(s, nullptr, &connector);
            }));
        TVaultPtr<TVaultObject> root(dynamic_cast<TVaultObject*>(read));
        QVERIFY(root);
        QCOMPARE(root->ClassName(), QStringLiteral("TTstRoot"));
        QCOMPARE(root->Connector(), &connector);
        QCOMPARE(recordOf(root.get()), recordOf(original.get()));
    }

    void readingRecordsNoChange() {
        TVaultPtr<TVaultObject> original(teamGraph(&connector));
        auto target = make<TTstRoot>(&connector);
        target->Unchanged();
        int changes = 0;
        target->OnChange = [&changes](TVaultObject*) { ++changes; };
        // Many attributes are set here, yet the handler must stay silent, and changes must be
        // enabled again afterwards.
        readInto(target.get(), recordOf(original.get()));
        QCOMPARE(changes, 0);
        QVERIFY(!target->ChangesDisabled());
        // An ordinary change shows that the handler is still attached, so the 0 above was not due
        // to a lost one.
        target->AttributeByName(QStringLiteral("Title"))->SetAsString(QStringLiteral("after"));
        QCOMPARE(changes, 1);
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectStream)
#include "tst_VaultObjectStream.moc"
