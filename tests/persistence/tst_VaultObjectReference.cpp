/*
 * Tests how a TVaultObjectReference names, loads, counts and lets go of the object it refers to,
 * used on its own or through a reference attribute. Tests that never need a successful load use
 * the shared connector and TTstItem. Those that load use TRefDoc, set up once in initTestCase, and
 * a TMemoryConnector of their own into which storeDocument has put a record. Most checks compare
 * reference counts, back references, signature and the broken flag after each step, so the order
 * of calls inside a test matters.
 */
#include "MemoryConnector.h"
#include "VaultTestModel.h"

#include "persistence/object/VaultObjectReference.h"

#include <QTest>

namespace {

// A stored class with a reference to its own class, so that references can be loaded through their name.
class TRefDoc : public TVaultObject {
    COURTLOG_CLASSINFO(TRefDoc)
protected:
    TRefDoc() = default;
};

// Loading data a broker might hand over; counts how many are alive.
class TRefData : public TObject {
public:
    // The function-local static is one count for the whole run, so a test that checks it relies on
    // earlier tests having freed their data.
    static int& alive() {
        static int count = 0;
        return count;
    }
    TRefData() { ++alive(); }
    ~TRefData() override { --alive(); }
};

// The ways a reference attribute can come to hold nothing loaded.
enum class Unload {
    GivenDestroyed,
    GivenLastCount,
    GivenUnloaded,
    NamedDestroyed,
    LoadedDestroyed,
    LoadedLastCount
};

} // namespace

COURTLOG_DEFINE_CLASSINFO(TRefDoc, TVaultObject, ([] { return new TRefDoc; }))
Q_DECLARE_METATYPE(Unload)

class TestVaultObjectReference : public TstModelTest {
    Q_OBJECT

    // An attribute to own references with.
    TVaultComplex* ownerAttribute(TVaultObject* root) { return attr<TVaultComplex>(root, "Link"); }

    // Puts a document with that Id into the store's records.
    static void storeDocument(TMemoryConnector& store, const QString& id) {
        // This object's handle goes out of scope at the end of the function, so later loads depend
        // on the record that Store left behind, not on this instance.
        auto stored = make<TRefDoc>(&store);
        stored->SetId(id);
        stored->Store();
    }

private slots:

    void signatureAndEquality() {
        TVaultObjectReference reference;
        QCOMPARE(reference.Signature(), QString());
        QVERIFY(reference.Equals(static_cast<const TVaultObject*>(nullptr)));
        // Naming an object loads nothing, yet from here on the reference no longer equals null: a
        // name alone counts as a reference.
        reference.ReferenceObject(TTstItem::StaticClassInfo(), QStringLiteral("7"));
        QCOMPARE(reference.Signature(), QStringLiteral("TTstItem.7"));
        QVERIFY(!reference.Equals(static_cast<const TVaultObject*>(nullptr)));
        // The class name is compared without regard to case, but the Id is compared as text, so
        // "07" is not "7".
        QVERIFY(reference.Equals(QStringLiteral("ttstitem"), QStringLiteral("7")));
        QVERIFY(!reference.Equals(QStringLiteral("TTstItem"), QStringLiteral("07")));
        // A transient object never matches a name.
        auto item = make<TTstItem>(&connector);
        // Class and Id now both agree with the name, so it is only the item's transient state that
        // keeps the two from being equal.
        item->SetId(QStringLiteral("7"));
        QVERIFY(!reference.Equals(item.get()));
        reference.Reset();
        QVERIFY(!reference.HasReference());
    }

    void anOwningReferenceMovesBetweenObjects() {
        auto root = make<TTstRoot>(&connector);
        TVaultComplex* owner = ownerAttribute(root.get());
        auto first = make<TTstItem>(&connector);
        auto second = make<TTstItem>(&connector);
        {
            // The handle from make holds one count and the owning reference adds the second; the
            // owner attribute is entered as the one referring to the object.
            TVaultObjectReference reference(first.get(), owner, true);
            QCOMPARE(first->RefCount(), 2);
            QCOMPARE(first->RefBy(0), owner);
            // Replacing the instance gives back the count and the back reference on the first
            // object and takes both on the second.
            reference.SetInstance(second.get());
            QCOMPARE(first->RefCount(), 1);
            QCOMPARE(first->RefByCount(), 0);
            QCOMPARE(second->RefCount(), 2);
            QCOMPARE(second->RefBy(0), owner);
            // The instance stays reachable without ownership because the handle in second still
            // holds a count; when no other count is left, the reference has to drop its pointer
            // instead.
            reference.SetOwnsInstance(false);
            QCOMPARE(second->RefCount(), 1);
            QCOMPARE(reference.Instance(), second.get());
            reference.SetOwnsInstance(true);
            QCOMPARE(second->RefCount(), 2);
        }
        // The reference was destroyed at the end of the block and gave back its count and back
        // reference by itself.
        QCOMPARE(second->RefCount(), 1);
        QCOMPARE(second->RefByCount(), 0);
    }

    // The stored class lives on a connector whose broker keeps records.
    void initTestCase() {
        // Qt Test runs initTestCase once before the test functions, wherever it is declared. The
        // attribute "Other" refers to TRefDoc itself, so one class is enough both to hold a
        // reference and to be loaded through it.
        VaultMetadata::VaultRegisterClasses({&TRefDoc::StaticClassInfo()});
        VaultModelTable::AddClass(VaultMetadata::GlobalModel()->ClassMetadatas(),
                                  {"TRefDoc",
                                   "",
                                   {{.name = "Name", .type = atString},
                                    {.name = "Other", .type = atReference, .objectClassName = "TRefDoc"}}})
            ->SetPersistence(peStored);
    }

    void givingUpTheLastCountUnloadsTheObject() {
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        item->SetId(QStringLiteral("L"));
        // Create leaves one count and the owning reference makes it two. Free brings it to one,
        // and giving up ownership brings it to zero, so item must not be used after that call.
        TVaultObjectReference reference(item, nullptr, true);
        item->Free(); // the reference holds the only count now
        reference.SetOwnsInstance(false);
        QCOMPARE(reference.Instance(), nullptr);
        QVERIFY(!reference.HasReference());
    }

    // Unloading leaves the stored name as it is: an object that was only given leaves nothing named behind,
    // an object loaded through its name leaves the name; unloading for a holder that must go on naming it
    // keeps the name in any case.
    void whatAnUnloadedReferenceNames_data() {
        QTest::addColumn<Unload>("way");
        // An empty signature means that the reference names nothing afterwards; the test derives
        // all its expected flags from this column.
        QTest::addColumn<QString>("signature");
        QTest::newRow("given, destroyed") << Unload::GivenDestroyed << QString();
        QTest::newRow("given, last count given back") << Unload::GivenLastCount << QString();
        QTest::newRow("given, unloaded keeping the name")
            << Unload::GivenUnloaded << QStringLiteral("TRefDoc.7");
        QTest::newRow("named, destroyed") << Unload::NamedDestroyed << QStringLiteral("TRefDoc.7");
        QTest::newRow("loaded by name, destroyed") << Unload::LoadedDestroyed << QStringLiteral("TRefDoc.7");
        QTest::newRow("loaded by name unowned, last count")
            << Unload::LoadedLastCount << QStringLiteral("TRefDoc.7");
    }

    void whatAnUnloadedReferenceNames() {
        QFETCH(Unload, way);
        QFETCH(QString, signature);
        TMemoryConnector store;
        storeDocument(store, QStringLiteral("7"));
        auto root = make<TRefDoc>(&store);
        auto* other = attr<TVaultReference>(root.get(), "Other");
        // This is the attribute's own reference, so calls through either pointer act on the same
        // state.
        TVaultObjectReference* reference = other->ObjectReference();
        auto given = make<TRefDoc>(&store);
        // The given object has the same Id as the stored record, so a kept name reads "TRefDoc.7"
        // whether it came from the object or from a call to ReferenceObject.
        given->SetId(QStringLiteral("7"));
        switch (way) {
        case Unload::GivenDestroyed:
            other->SetValue(given.get());
            // Despite its name, the call only gives back the reference's count here: the object
            // lives on with the one held by given.
            other->DestroyObject();
            QCOMPARE(given->RefCount(), 1);
            QCOMPARE(given->RefByCount(), 0);
            break;
        case Unload::GivenLastCount:
            other->SetValue(given.get());
            given.reset(); // the reference holds the only count now
            reference->SetOwnsInstance(false);
            break;
        case Unload::GivenUnloaded:
            other->SetValue(given.get());
            // Unlike DestroyObject, this keeps the class and Id of an object that was only given.
            other->UnloadObject();
            QCOMPARE(given->RefCount(), 1);
            break;
        case Unload::NamedDestroyed:
            other->ReferenceObject(QStringLiteral("TRefDoc"), QStringLiteral("7"));
            other->DestroyObject();
            break;
        case Unload::LoadedDestroyed:
            other->ReferenceObject(QStringLiteral("TRefDoc"), QStringLiteral("7"));
            // Value loads the object through its name; the single count on it belongs to the
            // reference.
            QVERIFY(other->Value());
            QCOMPARE(other->Value()->RefCount(), 1);
            other->DestroyObject();
            break;
        case Unload::LoadedLastCount:
            other->ReferenceObject(QStringLiteral("TRefDoc"), QStringLiteral("7"));
            // With false the reference takes no count, so the loaded object goes as soon as the
            // retrieval gives back its own. Null therefore doesn't mean that the record is
            // missing, and the reference isn't broken.
            QCOMPARE(reference->Dereference(&store, false), nullptr);
            QVERIFY(!reference->IsBroken());
            break;
        }
        const bool namesNothing = signature.isEmpty();
        QVERIFY(!other->HasValue());
        QCOMPARE(reference->Signature(), signature);
        QCOMPARE(other->HasReference(), !namesNothing);
        QCOMPARE(reference->HasReference(), !namesNothing);
        QCOMPARE(reference->Equals(static_cast<const TVaultObject*>(nullptr)), namesNothing);
        QCOMPARE(other->IsDefault(), namesNothing);
        // Clears the change mark left by the steps above, so that IsChanged below shows the effect
        // of Reset alone.
        root->Unchanged();
        other->Reset();
        QCOMPARE(other->IsChanged(), !namesNothing); // resetting a default reference changes nothing
        QVERIFY(!other->HasReference());
        // A reference that still names its object loads it again.
        if (!namesNothing) {
            // Reset has removed the name, so it has to be set again before Value can load the
            // record.
            other->ReferenceObject(QStringLiteral("TRefDoc"), QStringLiteral("7"));
            QCOMPARE(other->Value()->Id(), QStringLiteral("7"));
        }
    }

    void theObjectDataGoesToTheBrokerAndIsFreedOnce() {
        TMemoryConnector store;
        storeDocument(store, QStringLiteral("7"));
        auto data = std::make_shared<TRefData>();
        // Kept only to compare addresses: the shared pointer is moved into the reference below,
        // which then decides how long the data lives.
        TObject* raw = data.get();
        {
            TVaultObjectReference reference;
            reference.ReferenceObject(TRefDoc::StaticClassInfo(), QStringLiteral("7"), std::move(data));
            QCOMPARE(reference.ObjectData(), raw);
            TVaultObject* loaded = reference.Dereference(&store, true);
            QVERIFY(loaded);
            QCOMPARE(store.Store()->lastObjectData, raw);
            QCOMPARE(loaded->RefCount(), 1); // the retrieval's own count went back

            // An assigned reference shares the data; the last one to let go frees it.
            auto copy = TVaultObjectReference::Clone(&reference, nullptr, true);
            QCOMPARE(copy->ObjectData(), raw);
            QCOMPARE(copy->Instance(), loaded);
            reference.Reset();
            QCOMPARE(reference.ObjectData(), nullptr);
            QCOMPARE(TRefData::alive(), 1);
            // Another object than the one named takes the data with the name.
            auto given = make<TRefDoc>(&store);
            // This document was given no Id, so it can't be the one named "TRefDoc.7"; the copy
            // held the last share of the data, and the count drops to zero.
            copy->SetInstance(given.get());
            QCOMPARE(copy->ObjectData(), nullptr);
            QCOMPARE(TRefData::alive(), 0);
        }
        QCOMPARE(TRefData::alive(), 0);
    }

    void retrievingFromTheObjectData_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("withData");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("found") << "7" << true << QString() << true;
        // A missing record is not an error: the call returns normally and marks the reference
        // broken, whereas missing data throws and leaves it unbroken.
        QTest::newRow("not found: broken") << "8" << true << QString() << false;
        QTest::newRow("no data") << "7" << false << QStringLiteral("Unassigned object data") << false;
    }

    void retrievingFromTheObjectData() {
        QFETCH(QString, id);
        QFETCH(bool, withData);
        QFETCH(QString, error);
        QFETCH(bool, loaded);
        TMemoryConnector store;
        storeDocument(store, QStringLiteral("7"));
        auto root = make<TRefDoc>(&store);
        TVaultComplex* owner = attr<TVaultComplex>(root.get(), "Other");
        // Created as not owning, yet a successful retrieval is expected to turn ownership on and
        // enter owner as the back reference.
        TVaultObjectReference reference(nullptr, owner, false);
        reference.ReferenceObject(QStringLiteral("TRefDoc"), id,
                                  withData ? std::make_shared<TRefData>() : std::shared_ptr<TRefData>());
        try {
            reference.RetrieveObjectFromObjectData(&store);
            // Reached only if nothing was thrown, so a row that expects an error fails here when
            // the call succeeds.
            QVERIFY(error.isEmpty());
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), error);
        }
        QCOMPARE(reference.HasInstance(), loaded);
        QCOMPARE(reference.IsBroken(), error.isEmpty() && !loaded);
        if (loaded) {
            QVERIFY(reference.OwnsInstance());
            QCOMPARE(reference.Instance()->RefCount(), 1);
            QCOMPARE(reference.Instance()->RefBy(0), owner);
            QCOMPARE(store.Store()->lastObjectData, reference.ObjectData());
        }
        // The name outlasts all three outcomes, including the failed ones.
        QCOMPARE(reference.Signature(), QStringLiteral("TRefDoc.") + id);
    }

    void assignNamesTheSameObject() {
        auto item = make<TTstItem>(&connector);
        TVaultObjectReference source;
        source.ReferenceObject(QStringLiteral("TTstItem"), QStringLiteral("9"));
        TVaultObjectReference target;
        // The source has only a name at this point, so the target gets the name without anything
        // being loaded.
        target.Assign(&source);
        QCOMPARE(target.Signature(), QStringLiteral("TTstItem.9"));
        QVERIFY(!target.HasInstance());
        auto copy = TVaultObjectReference::Clone(&source, nullptr, true);
        // The source now holds an instance instead of a name alone, and assigning again passes
        // that instance on. The copy keeps its own ownership setting: one count from make and one
        // from the copy give two.
        source.SetInstance(item.get());
        copy->Assign(&source);
        QCOMPARE(copy->Instance(), item.get());
        QCOMPARE(item->RefCount(), 2); // the clone owns, the source does not
    }

    void dereferencing() {
        TVaultObjectReference reference;
        reference.ReferenceObject(QStringLiteral("TTstItem"), QStringLiteral("1"));
        try {
            // A missing connector throws, while an object that can't be found gives null and a
            // broken reference.
            reference.Dereference(nullptr, true);
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Unassigned connector"));
        }
        QCOMPARE(reference.Dereference(&connector, true), nullptr);
        QVERIFY(reference.IsBroken());
        QCOMPARE(reference.Dereference(&connector, true), nullptr);
        // Clears the broken mark but keeps the name, so the reference can be dereferenced afresh.
        reference.DestroyInstance();
        QVERIFY(!reference.IsBroken());
        QVERIFY(reference.HasReference());
        // A reference that names nothing breaks on its first dereference too.
        TVaultObjectReference empty;
        QCOMPARE(empty.Dereference(&connector, true), nullptr);
        QVERIFY(empty.IsBroken());
    }
};

// Runs the tests without a GUI application. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVaultObjectReference)
#include "tst_VaultObjectReference.moc"
