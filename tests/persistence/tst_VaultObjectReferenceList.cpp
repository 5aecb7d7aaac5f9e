// Reference lists: owning lists hold their objects, naming lists find objects by class and persistent Id
// and load them on reading; the list operations keep the references and free what they drop.

#include "MemoryConnector.h"
#include "VaultTestModel.h"

#include "persistence/object/VaultObjectReferenceList.h"

#include <QTest>

namespace {
class TListDoc : public TVaultObject {
    COURTLOG_CLASSINFO(TListDoc)
protected:
    TListDoc() = default;
};
} // namespace

COURTLOG_DEFINE_CLASSINFO(TListDoc, TVaultObject, ([] { return new TListDoc; }))

class TestVaultObjectReferenceList : public TstModelTest {
    Q_OBJECT

    TMemoryConnector store;

    // A stored document with that Id, persistent in the store.
    TVaultPtr<TListDoc> storedDocument(const QString& id) {
        auto doc = make<TListDoc>(&store);
        doc->SetId(id);
        doc->Store();
        return doc;
    }
    // The Ids the list's references name, in order ("-" for an empty one).
    static QString ids(const TVaultObjectReferenceList& list) {
        QStringList result;
        for (int i = 0; i < list.Count(); ++i) {
            const QString id = list.RefItems(i)->ObjectId();
            result << (id.isEmpty() ? QStringLiteral("-") : id);
        }
        return result.join(u',');
    }

private slots:
    void initTestCase() {
        VaultMetadata::VaultRegisterClasses({&TListDoc::StaticClassInfo()});
        VaultModelTable::AddClass(VaultMetadata::GlobalModel()->ClassMetadatas(),
                                  {"TListDoc", "", {{.name = "Name", .type = atString}}})
            ->SetPersistence(peStored);
    }

    void aNamingListFindsObjectsByClassAndPersistentId() {
        auto doc = storedDocument(QStringLiteral("7"));
        TVaultObjectReferenceList list(false, &store, nullptr);
        QCOMPARE(list.Add(doc.get()), 0);
        QVERIFY(!list.RefItems(0)->HasInstance());
        QCOMPARE(doc->RefCount(), 1);

        // Another instance with the same class and persistent Id is the same object to the list.
        auto twin = storedDocument(QStringLiteral("7"));
        QCOMPARE(list.IndexOf(twin.get()), 0);
        QCOMPARE(list.IndexOfInstance(twin.get()), -1);
        // A transient object never matches, whatever its Id.
        auto transient = make<TListDoc>(&store);
        transient->SetId(QStringLiteral("7"));
        QCOMPARE(list.IndexOf(transient.get()), -1);
        QCOMPARE(list.Remove(transient.get()), -1);

        // Reading loads the object through the list's connector, held as the list holds its objects.
        TVaultObjectReferenceList owning(true, &store, nullptr);
        owning.Add()->ReferenceObject(QStringLiteral("TListDoc"), QStringLiteral("7"));
        TVaultObject* loaded = owning.Items(0);
        QVERIFY(loaded);
        QCOMPARE(loaded->Id(), QStringLiteral("7"));
        QCOMPARE(owning.IndexOfInstance(loaded), 0);

        QCOMPARE(list.Remove(twin.get()), 0);
        QCOMPARE(list.Count(), 0);
    }

    void anOwningListHoldsItsObjects() {
        auto doc = make<TTstItem>(&connector);
        TVaultObjectReferenceList list(true, &connector, nullptr);
        list.Add(doc.get());
        QCOMPARE(doc->RefCount(), 2);
        QCOMPARE(list.IndexOfInstance(doc.get()), 0);
        QCOMPARE(list.Items(0), doc.get());
        list.SetItems(0, nullptr); // the old reference goes, with the count it held
        QCOMPARE(doc->RefCount(), 1);
        QCOMPARE(list.IndexOf(nullptr), 0);
        list.Insert(0, doc.get());
        QCOMPARE(list.Remove(doc.get()), 0);
        QCOMPARE(doc->RefCount(), 1);
        list.Add(doc.get());
        list.Clear();
        QCOMPARE(doc->RefCount(), 1);
        // Still held when the list goes: the list gives the count back.
        {
            TVaultObjectReferenceList scoped(true, &connector, nullptr);
            scoped.Add(doc.get());
            QCOMPARE(doc->RefCount(), 2);
        }
        QCOMPARE(doc->RefCount(), 1);
    }

    void reorderingKeepsTheReferences_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("ids");
        QTest::newRow("exchange") << "exchange" << 0 << 2 << "C,B,A,-";
        QTest::newRow("move forward") << "move" << 0 << 2 << "B,C,A,-";
        QTest::newRow("move back") << "move" << 3 << 0 << "-,A,B,C";
        QTest::newRow("move in place") << "move" << 1 << 1 << "A,B,C,-";
        QTest::newRow("delete") << "delete" << 1 << 0 << "A,C,-";
        QTest::newRow("insert at the end") << "insert" << 4 << 0 << "A,B,C,-,D";
        QTest::newRow("exchange out of range")
            << "exchange" << 0 << 4 << "EListError List index out of bounds (4)";
        QTest::newRow("move out of range") << "move" << -1 << 0 << "EListError List index out of bounds (-1)";
        QTest::newRow("delete out of range")
            << "delete" << 4 << 0 << "EListError List index out of bounds (4)";
        QTest::newRow("insert out of range")
            << "insert" << 5 << 0 << "EListError List index out of bounds (5)";
    }
    void reorderingKeepsTheReferences() {
        QFETCH(QString, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, ids);
        std::vector<TVaultPtr<TTstItem>> items;
        TVaultObjectReferenceList list(true, &connector, nullptr);
        for (const char* id : {"A", "B", "C", "D"}) {
            items.push_back(make<TTstItem>(&connector));
            items.back()->SetId(QLatin1String(id));
        }
        for (int i = 0; i < 3; ++i)
            list.Add(items[size_t(i)].get());
        TVaultObjectReference* empty = list.Add();
        const QString error = errorOf([&] {
            if (operation == u"exchange")
                list.Exchange(a, b);
            else if (operation == u"move")
                list.Move(a, b);
            else if (operation == u"delete")
                list.Delete(a);
            else
                list.Insert(a, items[3].get());
        });
        QCOMPARE(error.isEmpty() ? this->ids(list) : error, ids);
        if (operation != u"delete" || !error.isEmpty()) QVERIFY(list.IndexOfReference(empty) >= 0);
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectReferenceList)
#include "tst_VaultObjectReferenceList.moc"
