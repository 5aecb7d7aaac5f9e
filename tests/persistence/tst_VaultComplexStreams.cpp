// External storage of object-valued attributes: an element's object, a container's objects and a
// references list's names written to a stream in the connector's blob format and read back.

#include "VaultTestModel.h"

#include "persistence/object/VaultObjectReference.h"

#include <QBuffer>
#include <QTest>

namespace {

using Format = TVaultStreamFormat;

// The two formats objects have in a stream, with the names of the test rows.
const std::pair<Format, const char*> formats[] = {{Format::sfBinary, "binary"}, {Format::sfXML, "XML"}};

// Expects a class that has a Name attribute, since the result of AttributeByName is used without a
// check.
QString nameOf(TVaultObject* item) {
    return item->AttributeByName(QStringLiteral("Name"))->AsString();
}

// A new item of that class with a name and, when asked, two nested items of its own.
TVaultObject* newItem(TVaultConnector* connector, const QString& name, bool nested = false,
                      const ClassInfo& cls = TTstItem::StaticClassInfo()) {
    // The object comes back with a count that the caller has to hand on or drop: through give, an
    // adding parts list or a TVaultPtr.
    TVaultObject* item = TVaultObject::Create(cls, connector);
    item->AttributeByName(QStringLiteral("Name"))->SetAsString(name);
    // Qty follows from the length of the name, so "leaf" gets 4. Items with different names can
    // thus differ in a number as well as in a text.
    item->AttributeByName(QStringLiteral("Qty"))->SetAsInteger(int(name.size()));
    // The inner calls leave nested at false, which ends the recursion after one level. They also
    // leave cls at its default, so the items under Sub are TTstItem even when the outer object is
    // a TTstLeaf.
    if (nested)
        for (const char* sub : {"a", "b"})
            attr<TVaultParts>(item, "Sub")->Add(newItem(connector, QString::fromLatin1(sub)));
    return item;
}

// The names of a container's items, in order, with the nested names in brackets.
QStringList namesOf(TVaultContainer* list) {
    QStringList names;
    for (int i = 0; i < list->Count(); ++i) {
        TVaultObject* item = list->Items(i);
        QString name = nameOf(item);
        // An item with an empty Sub adds no brackets, so an item x holding a and b gives "x[a,b]"
        // and one without nested items gives plain "x". One string comparison therefore covers
        // both the names and the nesting.
        if (auto* sub = attr<TVaultParts>(item, "Sub"); sub && sub->Count() > 0)
            name += u'[' + namesOf(sub).join(u',') + u']';
        names << name;
    }
    return names;
}

// Goes through RefItems and not Items, because a list may hold references whose object has been
// unloaded or never read, and those still have a signature to compare.
QStringList signaturesOf(TVaultReferences* list) {
    QStringList signatures;
    for (int i = 0; i < list->Count(); ++i)
        signatures << list->RefItems(i)->Signature();
    return signatures;
}

// Gives the attribute a new object; the count an attribute does not take over is given back.
void give(TVaultComplex* attribute, TVaultObject* object) {
    // The holder drops its count when the function ends, unless release takes it away first. If
    // AttachObject fails, QVERIFY returns from this helper before the release, so the object is
    // still let go. That return leaves only the helper: the calling test goes on.
    TVaultPtr<TVaultObject> holder(object);
    QVERIFY(attribute->AttachObject(object));
    if (attribute->AdoptsCount()) holder.release();
}

// Whether the attribute alone holds the object: as its owner (parts) or as its one referrer (references).
bool heldOnlyBy(TVaultObject* object, TVaultComplex* attribute) {
    // Both kinds of attribute must end with exactly one count. A count the stream reader forgot to
    // give back would show here as 2.
    if (object->RefCount() != 1) return false;
    if (attribute->AdoptsCount()) return object->OwnerAttribute() == attribute;
    return object->RefByCount() == 1 && object->RefBy(0) == attribute;
}

// The result is empty when save writes nothing, which the tests use to recognise an attribute
// without objects. It is returned by value, as the buffer ends with the function.
QByteArray bytesOf(const std::function<void(QIODevice*)>& save) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    save(&buffer);
    return buffer.data();
}

// Runs load over the bytes and answers what it raised ("" when nothing).
QString loadError(QByteArray bytes, const std::function<void(QIODevice*)>& load) {
    // The buffer works on the array it is given and does not copy it. Taking bytes by value keeps
    // that array alive for the whole load, even when the caller passes a temporary.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return errorOf([&] { load(&buffer); });
}

} // namespace

// Makes the format known to the meta-type system, which the addColumn and QFETCH calls for the
// format column go through. The macro has to stand at global scope, hence outside the namespace
// above.
Q_DECLARE_METATYPE(TVaultStreamFormat)

class TestVaultComplexStreams : public TstModelTest {
    Q_OBJECT

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed one. The
    // format is set on the connector shared by the tests, so a row that stops early would
    // otherwise pass its format on to the next.
    void cleanup() { connector.SetBlobStreamFormat(Format::sfBinary); }

    void anElementsObjectTravelsWhole_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("withObject");
        for (const auto& [format, name] : formats) {
            QTest::addRow("%s part", name) << format << "Detail" << true;
            QTest::addRow("%s reference", name) << format << "Link" << true;
            QTest::addRow("%s reference without object", name) << format << "Link" << false;
        }
    }

    void anElementsObjectTravelsWhole() {
        QFETCH(Format, format);
        QFETCH(QString, attribute);
        QFETCH(bool, withObject);
        connector.SetBlobStreamFormat(format);
        auto source = make<TTstRoot>(&connector);
        // Detail and Link are of different classes, and the test works with both through the
        // element base they share.
        auto* from = dynamic_cast<TVaultElement*>(source->AttributeByName(attribute));
        // The class differs from the TTstItem used elsewhere, so the class must come out of the
        // stream and can't be a default of the attribute. The nested items show that the whole
        // object is written, not just its own values.
        if (withObject) give(from, newItem(&connector, "leaf", true, TTstLeaf::StaticClassInfo()));
        const QByteArray bytes = bytesOf([&](QIODevice* s) { from->SaveObjectToStream(s); });
        QCOMPARE(bytes.isEmpty(), !withObject);

        auto target = make<TTstRoot>(&connector);
        auto* to = dynamic_cast<TVaultElement*>(target->AttributeByName(attribute));
        // The target starts with another object, so that the load has something to replace or, in
        // the row without object, something to remove.
        give(to, newItem(&connector, "held"));
        // Filling the target has marked it as changed. The mark is reset after that and before the
        // load, so that IsChanged below can only come from the load.
        target->Unchanged();
        QCOMPARE(loadError(bytes, [&](QIODevice* s) { to->LoadObjectFromStream(s); }), QString());
        QVERIFY(target->IsChanged());
        QCOMPARE(to->HasValue(), withObject);
        // Only the Link rows come without an object, so Link can be named directly here.
        // HasReference is asked besides HasValue because a reference could lose its object and
        // still keep a name.
        if (!withObject) {
            QVERIFY(!attr<TVaultReference>(target.get(), "Link")->HasReference());
            return;
        }
        TVaultObject* read = to->Value();
        QCOMPARE(read->ClassName(), QStringLiteral("TTstLeaf"));
        QCOMPARE(read->Connector(), &connector);
        QCOMPARE(nameOf(read), QStringLiteral("leaf"));
        QCOMPARE(namesOf(attr<TVaultParts>(read, "Sub")), QStringList({"a", "b"}));
        QVERIFY(heldOnlyBy(read, to));
    }

    void aContainersObjectsTravelInOrder_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("count");
        for (const auto& [format, name] : formats)
            for (const char* list : {"Items", "Links"})
                for (int count : {0, 1, 3})
                    QTest::addRow("%s %s %d", name, list, count)
                        << format << QString::fromLatin1(list) << count;
    }

    void aContainersObjectsTravelInOrder() {
        QFETCH(Format, format);
        QFETCH(QString, attribute);
        QFETCH(int, count);
        connector.SetBlobStreamFormat(format);
        auto source = make<TTstRoot>(&connector);
        auto* from = dynamic_cast<TVaultContainer*>(source->AttributeByName(attribute));
        QStringList expected;
        // The names contain characters that XML must escape. Only the item at index 1 gets nested
        // items, so the rows with three objects have a nested one between two plain ones, and the
        // rows with one object have none.
        for (int i = 0; i < count; ++i)
            give(from, newItem(&connector, QStringLiteral("item <%1> & 'co'").arg(i), i == 1));
        expected = namesOf(from);
        const QByteArray bytes = bytesOf([&](QIODevice* s) { from->SaveObjectsToStream(s); });
        QCOMPARE(bytes.isEmpty(), count == 0);

        auto target = make<TTstRoot>(&connector);
        auto* to = dynamic_cast<TVaultContainer*>(target->AttributeByName(attribute));
        give(to, newItem(&connector, "held"));
        target->Unchanged();
        // Adding the held item has already left its own entries in hooks. Clearing them here
        // leaves only what the load causes.
        target->hooks.clear();
        QCOMPARE(loadError(bytes, [&](QIODevice* s) { to->LoadObjectsFromStream(s); }), QString());
        QCOMPARE(namesOf(to), expected);
        QVERIFY(target->IsChanged());
        // The list is cleared once, then each object read is added.
        const int clear = int(TVaultContentChangeType::ctClear);
        const int add = int(TVaultContentChangeType::ctAdd);
        // The index is -1 where no position is known yet: for the clear and before an add. After
        // an add it is the item's place, so a count of 3 gives two entries for the clear and six
        // for the adds, ending in 0, 1 and 2. A count of 0 still expects the clear, so an empty
        // stream empties the list.
        QStringList changes{QStringLiteral("Before %1 %2 -1").arg(attribute).arg(clear),
                            QStringLiteral("After %1 %2 -1").arg(attribute).arg(clear)};
        for (int i = 0; i < count; ++i)
            changes << QStringLiteral("Before %1 %2 -1").arg(attribute).arg(add)
                    << QStringLiteral("After %1 %2 %3").arg(attribute).arg(add).arg(i);
        QStringList seen;
        for (const QString& hook : target->hooks)
            if (hook.startsWith("Before " + attribute) || hook.startsWith("After " + attribute)) seen << hook;
        QCOMPARE(seen, changes);
        for (int i = 0; i < to->Count(); ++i)
            QVERIFY(heldOnlyBy(to->Items(i), to));
    }

    // JSON gives objects no stream form of their own: they are written as XML and nothing is read.
    void theJSONFormatWritesXMLAndReadsNothing() {
        auto root = make<TTstRoot>(&connector);
        auto* items = attr<TVaultParts>(root.get(), "Items");
        items->Add(newItem(&connector, "one"));
        auto* detail = attr<TVaultPart>(root.get(), "Detail");
        auto* links = attr<TVaultReferences>(root.get(), "Links");
        // A references list does not take over the count, unlike the parts list above, so the
        // pointer keeps it and drops it when the test ends.
        TVaultPtr<TVaultObject> linked(newItem(&connector, "linked"));
        links->Add(linked.get());
        connector.SetBlobStreamFormat(Format::sfXML);
        const QByteArray itemsXML = bytesOf([&](QIODevice* s) { items->SaveObjectsToStream(s); });
        const QByteArray detailXML = bytesOf([&](QIODevice* s) { detail->SaveObjectToStream(s); });
        const QByteArray linksXML = bytesOf([&](QIODevice* s) { links->SaveReferencesToStream(s); });
        connector.SetBlobStreamFormat(Format::sfJSON);
        QCOMPARE(bytesOf([&](QIODevice* s) { items->SaveObjectsToStream(s); }), itemsXML);
        QCOMPARE(bytesOf([&](QIODevice* s) { detail->SaveObjectToStream(s); }), detailXML);
        QCOMPARE(bytesOf([&](QIODevice* s) { links->SaveReferencesToStream(s); }), linksXML);

        root->Unchanged();
        // In the other formats an empty stream would clear the list. With JSON the held item has
        // to stay.
        QCOMPARE(loadError(QByteArray(), [&](QIODevice* s) { items->LoadObjectsFromStream(s); }), QString());
        // The XML of a list is given to an element on purpose. That it raises nothing shows that
        // the bytes are not even looked at.
        QCOMPARE(loadError(itemsXML, [&](QIODevice* s) { detail->LoadObjectFromStream(s); }), QString());
        QCOMPARE(loadError(QByteArray(), [&](QIODevice* s) { links->LoadReferencesFromStream(s); }),
                 QString());
        QCOMPARE(namesOf(items), QStringList{"one"});
        QCOMPARE(links->Items(0), linked.get());
        QVERIFY(!root->IsChanged());
    }

    void referencesTravelAsNamesOnly_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("xml");
        for (const auto& [format, name] : formats)
            for (int count : {0, 1, 3})
                QTest::addRow("%s %d", name, count) << format << count << QByteArray();
        // Fixes the exact text and not just the round trip: the class is the tag, the id is the
        // escaped content, and line breaks follow the opening and the closing list tag but not the
        // entries. The second entry is a TTstLeaf, as the test gives that class to index 1.
        QTest::newRow("XML text") << Format::sfXML << 2
                                  << QByteArray(
                                         "<TVaultReferences>\r\n<TTstItem>id 0 &lt;&amp;&gt;</TTstItem>"
                                         "<TTstLeaf>id 1 &lt;&amp;&gt;</TTstLeaf></TVaultReferences>\r\n");
    }

    void referencesTravelAsNamesOnly() {
        QFETCH(Format, format);
        QFETCH(int, count);
        QFETCH(QByteArray, xml);
        connector.SetBlobStreamFormat(format);
        auto source = make<TTstRoot>(&connector);
        auto* from = attr<TVaultReferences>(source.get(), "Links");
        for (int i = 0; i < count; ++i) {
            // The pointer drops its count at the end of each turn, which leaves the list as the
            // one holder of the item.
            TVaultPtr<TVaultObject> item(newItem(
                &connector, "x", false, i == 1 ? TTstLeaf::StaticClassInfo() : TTstItem::StaticClassInfo()));
            item->SetId(QStringLiteral("id %1 <&>").arg(i));
            from->Add(item.get());
        }
        // The first reference's object is unloaded: its name is all there is to write.
        if (count > 0) QVERIFY(from->DestroyObject(0));
        // Taken after the first object is destroyed, so the entry that is only a name is part of
        // what must arrive.
        const QStringList expected = signaturesOf(from);
        const QByteArray bytes = bytesOf([&](QIODevice* s) { from->SaveReferencesToStream(s); });
        QCOMPARE(bytes.isEmpty(), count == 0);
        if (!xml.isEmpty()) QCOMPARE(bytes, xml);

        auto target = make<TTstRoot>(&connector);
        auto* to = attr<TVaultReferences>(target.get(), "Links");
        TVaultPtr<TVaultObject> held(newItem(&connector, "held"));
        to->Add(held.get());
        target->Unchanged();
        QCOMPARE(loadError(bytes, [&](QIODevice* s) { to->LoadReferencesFromStream(s); }), QString());
        QCOMPARE(signaturesOf(to), expected);
        QVERIFY(target->IsChanged());
        // Shows that the load has let go of the old reference: a list still holding the object
        // would make this 2.
        QCOMPARE(held->RefCount(), 1);
        for (int i = 0; i < to->Count(); ++i)
            QVERIFY(!to->RefItems(i)->HasInstance());
    }

    void anXMLTextOfAnotherListIsLeftUnread() {
        connector.SetBlobStreamFormat(Format::sfXML);
        auto root = make<TTstRoot>(&connector);
        auto* links = attr<TVaultReferences>(root.get(), "Links");
        TVaultPtr<TVaultObject> held(newItem(&connector, "held"));
        links->Add(held.get());
        root->Unchanged();
        // The entry inside is well formed and only the outer tag differs from TVaultReferences.
        // Such a text raises nothing and leaves the list alone, whereas an empty stream clears it.
        QCOMPARE(loadError("<TOtherList>\r\n<TTstItem>1</TTstItem></TOtherList>\r\n",
                           [&](QIODevice* s) { links->LoadReferencesFromStream(s); }),
                 QString());
        QCOMPARE(links->Count(), 1);
        QCOMPARE(links->Items(0), held.get());
        QVERIFY(!root->IsChanged());
    }

    // A stream that cannot be read raises the stream's error before anything changes.
    void aDamagedStreamLeavesTheAttributeAsItWas_data() {
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<int>("cut");
        QTest::addColumn<QByteArray>("replace");
        // What the error begins with: the converter adds where in the XML text it was found.
        QTest::addColumn<QString>("error");
        for (const auto& [format, name] : formats)
            for (const char* list : {"Detail", "Items", "Links", "Links names"})
                QTest::addRow("%s %s truncated", name, list)
                    << format << QString::fromLatin1(list) << 12 << QByteArray()
                    << "EReadError Stream read error";
        // The length is passed because the bytes contain zeros, at which a QByteArray made from a
        // plain C string would stop. It has to be adapted whenever the literal changes: here 1 +
        // 21 for the first name, 2 zeros, 1 + 8 for the second name, and 3 more make 36.
        QTest::newRow("binary Items: a record of another kind")
            << Format::sfBinary << "Items" << 0
            << QByteArray("\x15TVaultObjectReference\0\0\x08TTstItem\x01X\0", 36)
            << "EVaultStreamError Unexpected class TVaultObjectReference. Expected class TTstItem";
        QTest::newRow("binary Detail: an object of another class")
            << Format::sfBinary << "Detail" << 0 << QByteArray("\x09TTstOther\x01X\0\0", 14)
            << "EVaultValidationError Invalid object class TTstOther in attribute TVaultPart('Detail'). "
               "Required "
               "class TTstItem";
        QTest::newRow("binary Links names: an object record")
            << Format::sfBinary << "Links names" << 0 << QByteArray("\x08TTstItem\x01X\0\0", 13)
            << "EVaultStreamError Unexpected class TTstItem. Expected class TVaultObjectReference";
        QTest::newRow("XML Links names: a wrong end tag")
            << Format::sfXML << "Links names" << 0
            << QByteArray("<TVaultReferences>\r\n<TTstItem>1</TTstLeaf></TVaultReferences>\r\n")
            << "EVaultError Invalid token 'xtEndTag'";
    }

    void aDamagedStreamLeavesTheAttributeAsItWas() {
        QFETCH(Format, format);
        QFETCH(QString, attribute);
        QFETCH(int, cut);
        QFETCH(QByteArray, replace);
        QFETCH(QString, error);
        connector.SetBlobStreamFormat(format);
        // "Links names" is the Links attribute saved through its names. The suffix selects the
        // calls and the part before the space is the real attribute name; "Detail" and "Items"
        // pass through as they are.
        const bool names = attribute.endsWith(QStringLiteral(" names"));
        const QString attributeName = attribute.section(u' ', 0, 0);
        // Two items: a good first one must not be taken while the second one fails.
        auto source = make<TTstRoot>(&connector);
        auto* list = attr<TVaultContainer>(source.get(), "Links");
        auto* parts = attr<TVaultContainer>(source.get(), "Items");
        for (const char* name : {"first", "second"}) {
            TVaultPtr<TVaultObject> item(newItem(&connector, QString::fromLatin1(name)));
            // Both lists share the same two items. This add must come before the release below,
            // after which the pointer no longer has the item to give.
            list->Add(item.get());
            parts->Add(item.release());
        }
        attr<TVaultPart>(source.get(), "Detail")->SetValue(newItem(&connector, "detail", true));
        TVaultAttribute* from = source->AttributeByName(attributeName);
        std::function<void(QIODevice*)> save, load;
        TVaultPtr<TTstRoot> target = make<TTstRoot>(&connector);
        // The target gets the same content as the source, so the attribute under test has
        // something to lose when the load fails.
        target->Assign(source.get());
        TVaultAttribute* to = target->AttributeByName(attributeName);
        // The names case must be asked before the plain container case, because "Links" and "Links
        // names" lead to the same attribute. The type is tested on the source only: both roots are
        // TTstRoot, so the attribute of that name has the same type in the target.
        if (auto* element = dynamic_cast<TVaultElement*>(from)) {
            save = [element](QIODevice* s) { element->SaveObjectToStream(s); };
            load = [to](QIODevice* s) { static_cast<TVaultElement*>(to)->LoadObjectFromStream(s); };
        } else if (names) {
            save = [from](QIODevice* s) { static_cast<TVaultReferences*>(from)->SaveReferencesToStream(s); };
            load = [to](QIODevice* s) { static_cast<TVaultReferences*>(to)->LoadReferencesFromStream(s); };
        } else {
            save = [from](QIODevice* s) { static_cast<TVaultContainer*>(from)->SaveObjectsToStream(s); };
            load = [to](QIODevice* s) { static_cast<TVaultContainer*>(to)->LoadObjectsFromStream(s); };
        }
        // An element's stream and an XML text are replaced; a binary list gets a bad item after the good
        // ones.
        QByteArray bytes = bytesOf(save);
        // The truncated rows have an empty replace and must keep the saved bytes, since an empty
        // stream would be read as no objects and raise nothing. In the binary Items row the bad
        // record follows those of first and second, so the reader meets two good items before it
        // fails.
        if (!replace.isEmpty() && (dynamic_cast<TVaultElement*>(from) || format == Format::sfXML))
            bytes = replace;
        else
            bytes += replace;
        if (cut > 0) bytes.chop(cut);

        // Called on the spot, so the names are recorded before the load. Both returns build a
        // QStringList, as a lambda without a declared return type needs one common type.
        const auto before = [&] {
            if (auto* element = dynamic_cast<TVaultElement*>(to))
                return QStringList{nameOf(element->Value())};
            return namesOf(static_cast<TVaultContainer*>(to));
        }();
        target->Unchanged();
        const QString raised = loadError(bytes, load);
        QVERIFY2(raised.startsWith(error), qPrintable(raised));
        // The names alone would not tell enough: the target is a copy of the source, so items
        // taken from the stream could have the same names as those already there. The change mark
        // would give such a load away.
        QVERIFY(!target->IsChanged());
        if (auto* element = dynamic_cast<TVaultElement*>(to))
            QCOMPARE(QStringList{nameOf(element->Value())}, before);
        else
            QCOMPARE(namesOf(static_cast<TVaultContainer*>(to)), before);
    }
};

// The tests need no GUI, so this main does without a GUI application. The moc output is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestVaultComplexStreams)
#include "tst_VaultComplexStreams.moc"
