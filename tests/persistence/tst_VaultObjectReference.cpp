#include "VaultTestModel.h"

#include "persistence/VaultObjectReference.h"

#include <QTest>

class TestVaultObjectReference : public TstModelTest {
    Q_OBJECT

    // An attribute to own references with.
    TVaultComplex* ownerAttribute(TVaultObject* root) { return attr<TVaultComplex>(root, "Link"); }

private slots:

    void signatureAndEquality() {
        TVaultObjectReference reference;
        QCOMPARE(reference.Signature(), QString());
        QVERIFY(reference.Equals(static_cast<const TVaultObject*>(nullptr)));
        reference.ReferenceObject(TTstItem::StaticClassInfo(), QStringLiteral("7"));
        QCOMPARE(reference.Signature(), QStringLiteral("TTstItem.7"));
        QVERIFY(!reference.Equals(static_cast<const TVaultObject*>(nullptr)));
        QVERIFY(reference.Equals(QStringLiteral("ttstitem"), QStringLiteral("7")));
        QVERIFY(!reference.Equals(QStringLiteral("TTstItem"), QStringLiteral("07")));
        // A transient object never matches a name.
        auto item = make<TTstItem>(&connector);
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
            TVaultObjectReference reference(first.get(), owner, true);
            QCOMPARE(first->RefCount(), 2);
            QCOMPARE(first->RefBy(0), owner);
            reference.SetInstance(second.get());
            QCOMPARE(first->RefCount(), 1);
            QCOMPARE(first->RefByCount(), 0);
            QCOMPARE(second->RefCount(), 2);
            QCOMPARE(second->RefBy(0), owner);
            reference.SetOwnsInstance(false);
            QCOMPARE(second->RefCount(), 1);
            QCOMPARE(reference.Instance(), second.get());
            reference.SetOwnsInstance(true);
            QCOMPARE(second->RefCount(), 2);
        }
        QCOMPARE(second->RefCount(), 1);
        QCOMPARE(second->RefByCount(), 0);
    }

    void givingUpTheLastCountKeepsOnlyTheName() {
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        item->SetId(QStringLiteral("L"));
        TVaultObjectReference reference(item, nullptr, true);
        item->Free(); // the reference holds the only count now
        reference.SetOwnsInstance(false);
        QCOMPARE(reference.Instance(), nullptr);
        QCOMPARE(reference.Signature(), QStringLiteral("TTstItem.L"));
    }

    void assignNamesTheSameObject() {
        auto item = make<TTstItem>(&connector);
        TVaultObjectReference source;
        source.ReferenceObject(QStringLiteral("TTstItem"), QStringLiteral("9"));
        TVaultObjectReference target;
        target.Assign(&source);
        QCOMPARE(target.Signature(), QStringLiteral("TTstItem.9"));
        QVERIFY(!target.HasInstance());
        auto copy = TVaultObjectReference::Clone(&source, nullptr, true);
        source.SetInstance(item.get());
        copy->Assign(&source);
        QCOMPARE(copy->Instance(), item.get());
        QCOMPARE(item->RefCount(), 2); // the clone owns, the source does not
    }

    void dereferencing() {
        TVaultObjectReference reference;
        reference.ReferenceObject(QStringLiteral("TTstItem"), QStringLiteral("1"));
        try {
            reference.Dereference(nullptr, true);
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Unassigned connector"));
        }
        QCOMPARE(reference.Dereference(&connector, true), nullptr);
        QVERIFY(reference.IsBroken());
        QCOMPARE(reference.Dereference(&connector, true), nullptr);
        reference.DestroyInstance();
        QVERIFY(!reference.IsBroken());
        QVERIFY(reference.HasReference());
        // A reference that names nothing breaks on its first dereference too.
        TVaultObjectReference empty;
        QCOMPARE(empty.Dereference(&connector, true), nullptr);
        QVERIFY(empty.IsBroken());
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectReference)
#include "tst_VaultObjectReference.moc"
