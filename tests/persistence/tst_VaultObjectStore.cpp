// The identity cache and the object stores: key order, unique keys, positional access, the walk, the
// registration of a store with its connector, the four broker paths with their cache bookkeeping and their
// messages, and objects that go while cached (run under AddressSanitizer, a dangling entry fails).

#include "MemoryConnector.h"
#include "ObjectAccess.h"

#include "persistence/library/VaultStartup.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultObjectStore.h"

#include <QTest>

namespace {

class TStoreItem : public TVaultObject {
    COURTLOG_CLASSINFO(TStoreItem)
public:
    QString Name() const { return FindAttribute(QStringLiteral("Name"))->AsString(); }
    void SetName(const QString& value) { FindAttribute(QStringLiteral("Name"))->SetAsString(value); }

protected:
    TStoreItem() = default;
};

// A descendant: its objects have a store of their own.
class TStoreSubItem : public TStoreItem {
    COURTLOG_CLASSINFO(TStoreSubItem)
protected:
    TStoreSubItem() = default;
};

// Lives only inside documents, like every class of the game model.
class TEmbeddedItem : public TVaultObject {
    COURTLOG_CLASSINFO(TEmbeddedItem)
protected:
    TEmbeddedItem() = default;
};

// A connector without database, like the application's own.
class TNoBrokerConnector : public TVaultConnector {
    COURTLOG_CLASSINFO(TNoBrokerConnector)
public:
    const ClassInfo* ConnectionDefClass() const override { return nullptr; }

protected:
    // A null broker is what withoutBrokerOnlyStoredClassesFail relies on: the store calls then
    // raise for a class marked as stored and do nothing for an embedded one.
    TVaultBroker* CreateBroker() override { return nullptr; }
    void InternalConnect() override {}
    void InternalDisconnect() override {}
    TVaultScheme* InternalCreateScheme(TVaultModel*) override { return nullptr; }
};

} // namespace

COURTLOG_DEFINE_CLASSINFO(TStoreItem, TVaultObject, ([] { return new TStoreItem; }))
COURTLOG_DEFINE_CLASSINFO(TStoreSubItem, TStoreItem, ([] { return new TStoreSubItem; }))
COURTLOG_DEFINE_CLASSINFO(TEmbeddedItem, TVaultObject, ([] { return new TEmbeddedItem; }))
COURTLOG_DEFINE_CLASSINFO(TNoBrokerConnector, TVaultConnector, ([] { return new TNoBrokerConnector; }))

class TestVaultObjectStore : public QObject {
    Q_OBJECT
    std::unique_ptr<TMemoryConnector> m_connector;

    // Gives the broker of the current connector, whose records, log and failure settings the tests
    // read or change. The connector is replaced for each test run, so ask anew rather than keep
    // the pointer.
    TMemoryBroker* broker() { return m_connector->Store(); }

    // The object has its Id but is neither persistent nor cached until AddToCache or Store is
    // called on it. Without a connector argument it belongs to the connector of the running test.
    TVaultPtr<TStoreItem> newItem(const QString& id, TVaultConnector* connector = nullptr) {
        auto item = make<TStoreItem>(connector ? connector : m_connector.get());
        item->SetId(id);
        return item;
    }
    // An object that is persistent under that Id without having been anywhere near a broker.
    TVaultPtr<TStoreItem> persistentItem(const QString& id) {
        auto item = newItem(id);
        // The key is written straight into the state, so the object can be put into a local cache
        // by hand while the connector's store has no entry for it.
        item->State().PersistentId = id;
        return item;
    }
    TVaultObjectStore* store() { return m_connector->EnsureObjectStore(TStoreItem::StaticClassInfo()); }

    // Lists the persistent Ids in walk order, since these are the keys; the plain Id may already
    // hold a new value that has not been stored.
    static QStringList idsOf(const TVaultCache& cache) {
        QStringList ids;
        TVaultCacheEnumerator enumerator(&cache);
        while (TVaultObject* object = enumerator.Next())
            ids << object->PersistentId();
        return ids;
    }

private slots:
    void initTestCase() {
        VaultStartup::VaultStartup();
        VaultMetadata::VaultRegisterClasses({&TStoreItem::StaticClassInfo(),
                                             &TStoreSubItem::StaticClassInfo(),
                                             &TEmbeddedItem::StaticClassInfo()});
        auto* classes = VaultMetadata::GlobalModel()->ClassMetadatas();
        VaultModelTable::AddClass(classes,
                                  {"TStoreItem", "", {{.name = "Name", .type = atString, .size = 20}}})
            ->SetPersistence(peStored);
        VaultModelTable::AddClass(classes, {"TStoreSubItem", "TStoreItem", {}})->SetPersistence(peStored);
        // Without peStored the class counts as embedded, and its store calls neither raise nor
        // cache anything when there is no broker.
        VaultModelTable::AddClass(classes, {"TEmbeddedItem", "", {}});
    }
    // Qt Test runs init and cleanup around each data row, so no cache entry or log line carries
    // over. The objects are locals of the test function and therefore go before cleanup frees
    // their connector.
    void init() { m_connector = std::make_unique<TMemoryConnector>(); }
    void cleanup() { m_connector.reset(); }

    // --- the cache ----------------------------------------------------------------------------------

    void theCacheKeepsOrdinalOrderAndUniqueKeys() {
        // The order is by character code and not by alphabet: B is 0x42, a is 0x61 and b is 0x62,
        // so B comes first although it is added after the other two.
        auto a = persistentItem("a"), upperB = persistentItem("B"), b = persistentItem("b");
        auto secondA = persistentItem("a");
        TVaultCache cache;
        QVERIFY(cache.Add(a.get()));
        QVERIFY(cache.Add(b.get()));
        QVERIFY(cache.Add(upperB.get()));
        // Add answers false for a key already taken and leaves the first object in place, so a
        // caller must not take the second one for cached.
        QVERIFY(!cache.Add(secondA.get()));
        QCOMPARE(cache.Count(), 3);
        QCOMPARE(idsOf(cache), (QStringList{"B", "a", "b"}));
        QCOMPARE(cache.Items(0), upperB.get());
        QCOMPARE(cache.Items(2), b.get());
        QCOMPARE(cache.Find("a"), a.get());
        QCOMPARE(cache.Find("A"), nullptr);
        // The refused object has no entry to take out: the first one's stays.
        cache.Remove(secondA.get());
        QCOMPARE(cache.Find("a"), a.get());
        QStringList walked;
        cache.ForEach([&](TVaultObject* object) { walked << object->Id(); });
        QCOMPARE(walked, (QStringList{"B", "a", "b"}));
        cache.ForEach(nullptr);
        cache.Clear();
        QCOMPARE(cache.Count(), 0);
        QCOMPARE(cache.Find("a"), nullptr);
    }

    void positionsOutsideTheCacheAreRefused_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("error");
        // Two objects give the positions 0 and 1. The index equal to the count is therefore
        // already outside, and the last row expects an empty text because nothing is raised.
        QTest::newRow("below") << -1 << "EVaultError Index out of bounds (-1)";
        QTest::newRow("at count") << 2 << "EVaultError Index out of bounds (2)";
        QTest::newRow("last") << 1 << QString();
    }
    void positionsOutsideTheCacheAreRefused() {
        QFETCH(int, index);
        auto a = persistentItem("a"), b = persistentItem("b");
        TVaultCache cache;
        cache.Add(a.get());
        cache.Add(b.get());
        QTEST(errorOf([&] { cache.Items(index); }), "error");
    }

    void theWalkGoesOnWhenTheCurrentObjectLeaves() {
        TVaultCache empty;
        TVaultCacheEnumerator none(&empty);
        QVERIFY(!none.HasNext());
        QCOMPARE(none.Next(), nullptr);

        std::vector<TVaultPtr<TStoreItem>> items;
        TVaultCache cache;
        for (const char* id : {"d", "b", "a", "c"}) {
            items.push_back(persistentItem(id));
            cache.Add(items.back().get());
        }
        TVaultCacheEnumerator enumerator(&cache);
        QVERIFY(enumerator.HasNext());
        QStringList walked;
        while (TVaultObject* object = enumerator.Next()) {
            walked << object->Id();
            // Taking out a at position 0 moves b down to 0; a walk that simply stepped on to
            // position 1 would return c and miss b.
            cache.Remove(object);
        }
        QCOMPARE(walked, (QStringList{"a", "b", "c", "d"}));
        QVERIFY(!enumerator.HasNext());
        QCOMPARE(enumerator.Next(), nullptr);
        cache.Add(items[0].get());
        enumerator.Reset();
        QCOMPARE(enumerator.Next(), items[0].get());
        QVERIFY(!enumerator.HasNext());
    }

    // --- stores and their connector -------------------------------------------------------------------

    void aStoreIsAClientOfItsConnectorWhileItHoldsObjects() {
        TVaultObjectStore* items = store();
        QCOMPARE(m_connector->EnsureObjectStore(TStoreItem::StaticClassInfo()), items);
        QCOMPARE(items->Connector(), m_connector.get());
        QCOMPARE(items->ObjectClass(), &TStoreItem::StaticClassInfo());
        // The store of a descendant is its own: classes are matched exactly.
        QCOMPARE(m_connector->FindObjectStore(TStoreSubItem::StaticClassInfo()), nullptr);
        // Making the store does not register it; the first entry does, and further entries leave
        // the single registration as it is.
        QCOMPARE(m_connector->ClientCount(), 0);

        auto a = newItem("a"), b = newItem("b");
        a->AddToCache();
        QCOMPARE(m_connector->ClientCount(), 1);
        QCOMPARE(m_connector->Clients(0), items);
        b->AddToCache();
        QCOMPARE(m_connector->ClientCount(), 1);
        QCOMPARE(items->Count(), 2);
        QVERIFY(a->IsPersistent());
        items->RemoveFromCache(a.get());
        QCOMPARE(m_connector->ClientCount(), 1);
        // The last count on b goes here, so the object is freed and takes its own entry out. With
        // the cache empty the store also leaves the connector's client list.
        b.reset();
        QCOMPARE(items->Count(), 0);
        QCOMPARE(m_connector->ClientCount(), 0);
    }

    // The connector's objects are those its stores cache, store after store in the order they were made.
    void theConnectorReachesTheObjectsOfEveryStore() {
        // The store of the descendant is made first, so its object comes at 0. Within the other
        // store the keys decide: a stands at 1 and b at 2, although b was cached first.
        auto sub = make<TStoreSubItem>(m_connector.get());
        sub->SetId(QStringLiteral("s"));
        sub->AddToCache();
        auto b = newItem("b"), a = newItem("a");
        b->AddToCache();
        a->AddToCache();
        QCOMPARE(m_connector->ObjectCount(), 3);
        QCOMPARE(m_connector->Objects(0), sub.get());
        QCOMPARE(m_connector->Objects(1), a.get());
        QCOMPARE(m_connector->Objects(2), b.get());
        // Positions run through the stores together; with three objects 0 to 2 are valid, and the
        // message names the index asked for.
        for (const int index : {-1, 3}) {
            try {
                m_connector->Objects(index);
                QFAIL("no error");
            } catch (const EVaultError& e) {
                QCOMPARE(e.Message(), QStringLiteral("Index out of bounds (%1)").arg(index));
            }
        }
        a.reset();
        QCOMPARE(m_connector->ObjectCount(), 2);
        QCOMPARE(m_connector->Objects(1), b.get());
    }

    void aConnectorThatGoesAbandonsItsCachedObjects() {
        auto a = newItem("a");
        a->AddToCache();
        store()->AbandonObjects();
        QVERIFY(a->IsAbandoned());
        QCOMPARE(store()->Count(), 1);
        // The connector is set again because the call above has already abandoned the object; what
        // follows is about the connector's own end.
        a->SetConnector(m_connector.get());
        m_connector.reset();
        QVERIFY(a->IsAbandoned());
        // The object outlives its store and connector; freeing it must not reach either.
        a.reset();
    }

    // --- objects that go while cached -------------------------------------------------------------------

    void noEntryOutlivesItsObject_data() {
        QTest::addColumn<int>("scenario");
        QTest::newRow("second object with the same Id") << 0;
        QTest::newRow("object re-keyed by a retrieve") << 1;
        QTest::newRow("object cached under an empty Id") << 2;
    }
    void noEntryOutlivesItsObject() {
        QFETCH(int, scenario);
        // Each scenario starts with first cached under A and must end with an empty store and no
        // client once first is freed.
        auto first = newItem("A");
        first->Store();
        QCOMPARE(store()->Find("A"), first.get());
        if (scenario == 0) {
            // second finds the key A taken and gets no entry. When it is freed it must not take
            // out the entry under A, which belongs to first.
            auto second = newItem("A");
            second->AddToCache();
            second.reset();
            QCOMPARE(store()->Find("A"), first.get());
            QCOMPARE(store()->Count(), 1);
        } else if (scenario == 1) {
            // The temporary is freed at the end of the statement, which leaves only its record in
            // the broker. Retrieving B into first then has to move the entry from A to B; an entry
            // left under A would point to freed memory once first goes.
            newItem("B")->Store();
            QVERIFY(store()->RetrieveObject("B", first.get(), nullptr));
            QCOMPARE(store()->Find("B"), first.get());
            QCOMPARE(store()->Find("A"), nullptr);
        } else {
            // An empty Id is accepted as a key. Storing under C must drop the entry with the empty
            // key, or it would outlive blank.
            auto blank = newItem(QString());
            blank->AddToCache();
            QCOMPARE(store()->Find(QString()), blank.get());
            blank->SetId("C");
            blank->Store();
            QCOMPARE(store()->Find("C"), blank.get());
            QCOMPARE(store()->Find(QString()), nullptr);
            blank.reset();
            QCOMPARE(store()->Find("C"), nullptr);
        }
        first.reset();
        QCOMPARE(store()->Count(), 0);
        QCOMPARE(m_connector->ClientCount(), 0);
    }

    // --- the broker paths -------------------------------------------------------------------------------

    void theBrokerPathsKeepTheCache() {
        auto item = newItem("A");
        item->SetName("first");
        item->Store();
        QCOMPARE(store()->Find("A"), item.get());
        QCOMPARE(item->PersistentId(), QStringLiteral("A"));
        QVERIFY(!item->InUpdate());
        // A new Id is a new key.
        item->SetId("B");
        item->Store();
        QCOMPARE(store()->Find("A"), nullptr);
        QCOMPARE(store()->Find("B"), item.get());
        // Refreshing an object the database lost takes it out and resets it.
        broker()->records.remove("B");
        // The record is gone from the broker, so the refresh finds nothing: the name is emptied,
        // but the Id B remains, which is why the next store enters the object under B again.
        item->Refresh();
        QCOMPARE(store()->Count(), 0);
        QVERIFY(!item->IsPersistent());
        QCOMPARE(item->Name(), QString());
        item->SetName("again");
        item->Store();
        QCOMPARE(store()->Find("B"), item.get());
        item->Dispose();
        QCOMPARE(store()->Count(), 0);
        QVERIFY(!item->IsPersistent());
        QCOMPARE(item->UpdateCount(), 0);
        QVERIFY(!store()->RetrieveObject("B", item.get(), nullptr));
        // A refresh appears as a retrieve, and the two lookups that found nothing are logged as
        // well.
        QCOMPARE(broker()->log,
                 (QStringList{"store A", "store B", "retrieve B", "store B", "dispose B", "retrieve B"}));
    }

    void aFailedBrokerCallIsReportedWithItsObject_data() {
        QTest::addColumn<int>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("store") << 0 << "Error storing object TStoreItem('A'): \"disk full\"";
        QTest::newRow("retrieve") << 1 << "Error retrieving object TStoreItem('A'): \"disk full\"";
        QTest::newRow("refresh") << 2 << "Error refreshing object TStoreItem('A'): \"disk full\"";
        QTest::newRow("dispose") << 3 << "Error disposing object TStoreItem('A'): \"disk full\"";
    }
    void aFailedBrokerCallIsReportedWithItsObject() {
        QFETCH(int, path);
        auto item = newItem("A");
        // The three other paths need an object that is already stored. This has to come before the
        // failures are set, or the store would fail here.
        if (path != 0) store()->StoreObject(item.get(), TVaultConflictAction::caFail);
        broker()->failingStores = broker()->failingRetrieves = broker()->failingDisposes = 1;
        QString raised;
        try {
            if (path == 0) store()->StoreObject(item.get(), TVaultConflictAction::caFail);
            if (path == 1) store()->RetrieveObject("A", item.get(), nullptr);
            if (path == 2) store()->RefreshObject(item.get());
            if (path == 3) store()->DisposeObject(item.get(), TVaultConflictAction::caFail);
        } catch (const EVaultError& e) {
            raised = e.Message();
            // The original error has to travel along as the inner one; its text is quoted at the
            // end of the message.
            QVERIFY(e.InnerException());
        }
        QTEST(raised, "error");
        // The failure must not leave an update open or changes disabled. In the store case the
        // object was not cached before, so nothing is found under A; in the others its entry is
        // still there.
        QVERIFY(!item->InUpdate());
        QVERIFY(!item->ChangesDisabled());
        // Nothing the broker did not finish moves the cache.
        QCOMPARE(store()->Find("A"), path == 0 ? nullptr : item.get());
    }

    void frameworkErrorsPassUnchanged() {
        auto item = newItem("A");
        // The broker itself raises an EVaultError for this Id. Such an error goes through as it
        // is, without the text naming the operation and the object that the rows above expect
        // round "disk full".
        broker()->refusedId = "A";
        QCOMPARE(errorOf([&] { store()->StoreObject(item.get(), TVaultConflictAction::caFail); }),
                 QStringLiteral("EVaultError store refused"));
        QVERIFY(!item->InUpdate());
    }

    void withoutBrokerOnlyStoredClassesFail() {
        TNoBrokerConnector connector;
        TVaultObjectStore* stored = connector.EnsureObjectStore(TStoreItem::StaticClassInfo());
        auto item = newItem("A", &connector);
        const QString unassigned = QStringLiteral("EVaultError Unassigned broker");
        QCOMPARE(errorOf([&] { stored->StoreObject(item.get(), TVaultConflictAction::caFail); }), unassigned);
        QCOMPARE(errorOf([&] { stored->RetrieveObject("A", item.get(), nullptr); }), unassigned);
        QCOMPARE(errorOf([&] { stored->RefreshObject(item.get()); }), unassigned);
        QCOMPARE(errorOf([&] { stored->DisposeObject(item.get(), TVaultConflictAction::caFail); }),
                 unassigned);

        TVaultObjectStore* embedded = connector.EnsureObjectStore(TEmbeddedItem::StaticClassInfo());
        auto part = make<TEmbeddedItem>(&connector);
        part->SetId("P");
        // The calls share one errorOf, so an error from any of them shows as a text that is not
        // empty. The QVERIFY inside returns from the lambda alone, but its failure is still
        // recorded.
        QCOMPARE(errorOf([&] {
                     embedded->StoreObject(part.get(), TVaultConflictAction::caFail);
                     QVERIFY(!embedded->RetrieveObject("P", part.get(), nullptr));
                     embedded->RefreshObject(part.get());
                     embedded->DisposeObject(part.get(), TVaultConflictAction::caFail);
                     part->Store();
                     part->Dispose();
                     part->Refresh();
                 }),
                 QString());
        // A store that does nothing must not cache either; an entry here would claim that the part
        // is persistent.
        QCOMPARE(embedded->Count(), 0);
        QVERIFY(!part->IsPersistent());
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectStore)
#include "tst_VaultObjectStore.moc"
