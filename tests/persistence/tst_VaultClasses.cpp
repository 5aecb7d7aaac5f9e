/*
 * Exercises the named collections, the error family, the class check and the abstract bases, with
 * no state carried from one slot to the next, so the slots may run in any order. Collections live
 * on the stack and are mostly filled through fill, which makes the index of an item equal to its
 * place in the name list. Errors are checked either by type with QVERIFY_THROWS_EXCEPTION or by
 * exact text, in a try block where QFAIL reports a call that returned normally.
 */
#include "persistence/stream/VaultClasses.h"

#include <QTest>

namespace {
// Names an item on creation, so a collection can be filled in one line.
TVaultCollection* fill(TVaultCollection* collection, const QStringList& names) {
    for (const QString& name : names)
        collection->Add()->SetName(name);
    return collection;
}
} // namespace

class TestVaultClasses : public QObject {
    Q_OBJECT
private slots:
    void indexOfNameIgnoresCase() {
        TVaultCollection c;
        fill(&c, {"Id", "Description", "Number"});
        QCOMPARE(c.IndexOf(QStringLiteral("description")), 1);
        QCOMPARE(c.IndexOf(QStringLiteral("NUMBER")), 2);
        // The whole name has to match apart from case, so the prefix "Descr" of "Description" is
        // not found.
        QCOMPARE(c.IndexOf(QStringLiteral("Descr")), -1);
        QCOMPARE(c.Find(QStringLiteral("iD")), c.Items(0));
        QVERIFY(c.Find(QStringLiteral("missing")) == nullptr);
        // The cast selects the overload that takes an item; a null item counts as not found
        // instead of raising an error.
        QCOMPARE(c.IndexOf(static_cast<const TVaultCollectionItem*>(nullptr)), -1);
        QCOMPARE(c.Items(2)->Index(), 2);
    }

    void getItemNamesLeavesOutEmptyNames() {
        TVaultCollection c;
        fill(&c, {"B", "", "a", ""});
        // Starts with an entry to show that GetItemNames replaces the list rather than adding to
        // it. Collection order is kept as well: "B" stays ahead of "a".
        QStringList names{"stale"};
        c.GetItemNames(names);
        QCOMPARE(names, QStringList({"B", "a"}));
    }

    void removeOnlyTakesItsOwnItems() {
        TVaultCollection mine, other;
        fill(&mine, {"x", "y"});
        fill(&other, {"z"});
        // z has index 0 in its own collection, so a removal that went by index alone would take x
        // out of mine. The result -1 says that nothing was removed.
        QCOMPARE(mine.Remove(other.Items(0)), -1);
        QCOMPARE(mine.Count(), 2);
        QCOMPARE(other.Count(), 1);
        // On success the result is the index the item had, here 1; with one item left, asking for
        // that index again raises EListError below.
        QCOMPARE(mine.Remove(mine.Items(1)), 1);
        QCOMPARE(mine.Count(), 1);
        QCOMPARE(mine.Items(0)->Name(), QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(EListError, mine.Items(1));
    }

    void itemsMoveBetweenCollections() {
        TVaultCollection a, b;
        fill(&a, {"one", "two"});
        TVaultCollectionItem* two = a.Items(1);
        // Moves the item itself, not a copy: a drops from two items to one, and b holds the same
        // pointer at index 0.
        two->SetCollection(&b);
        QCOMPARE(a.Count(), 1);
        QCOMPARE(b.Count(), 1);
        QCOMPARE(two->Collection(), &b);
        QCOMPARE(b.Items(0), two);
    }

    void assignCopiesItemsAndRefusesStrangers() {
        TVaultCollection source, target;
        fill(&source, {"p", "q"});
        // This item must be gone after Assign, which replaces the content of the target and makes
        // new items in it.
        fill(&target, {"old"});
        target.Assign(&source);
        QStringList names;
        target.GetItemNames(names);
        QCOMPARE(names, QStringList({"p", "q"}));
        QVERIFY(target.Items(0) != source.Items(0));

        TVaultCollectionItem* item = target.Items(0);
        try {
            item->Assign(&source);
            QFAIL("no exception");
        } catch (const EConvertError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Cannot assign a TVaultCollection to a TVaultCollectionItem"));
        }
    }

    void originalExceptionIsKeptOnlyWhenItIsTheHandledOne() {
        std::unique_ptr<EVaultError> kept;
        std::unique_ptr<EVaultError> foreign;
        // Made without being thrown here, so it is not the exception being handled when foreign is
        // built, and foreign must not keep it as its original.
        std::exception_ptr elsewhere = std::make_exception_ptr(EConvertError(QStringLiteral("other")));
        try {
            throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
        } catch (const EConvertError&) {
            // Has to be built inside the handler, because std::current_exception() is null outside
            // one. The checks run after the handler has ended, so the wrapped exception must live
            // on within kept.
            kept = std::make_unique<EVaultError>(QStringLiteral("wrapped"), std::current_exception());
            foreign = std::make_unique<EVaultError>(QStringLiteral("not mine"), elsewhere);
        }
        QVERIFY(kept->OriginalException());
        QCOMPARE(kept->InnerException()->Message(), QStringLiteral("'x' is not a valid integer value"));
        QVERIFY(!foreign->OriginalException());
        const EVaultError none(QStringLiteral("plain"));
        QVERIFY(!none.OriginalException());
        QCOMPARE(QString::fromLatin1(EVaultConversionError(QStringLiteral("c")).ClassName()),
                 QStringLiteral("EVaultConversionError"));
    }

    void familyDerivesFromTheFrameworkError() {
        const EVaultAccessError access(QStringLiteral("a"));
        const Exception& asBase = access;
        // Raise goes through a base reference and still throws the real type, EVaultAccessError. A
        // plain throw of asBase would copy only the Exception part.
        QVERIFY_THROWS_EXCEPTION(EVaultError, asBase.Raise());
        QVERIFY_THROWS_EXCEPTION(EVaultAccessError, asBase.Raise());
        QVERIFY_THROWS_EXCEPTION(EVaultError, throw EVaultStreamError(QStringLiteral("s")));
        QVERIFY_THROWS_EXCEPTION(EVaultError, throw EVaultValidationError(QStringLiteral("v")));
        QVERIFY_THROWS_EXCEPTION(EVaultError, throw EVaultRangeError(QStringLiteral("r")));
    }

    void checkClass() {
        // The first argument is the class at hand, the second the required one. A null on either
        // side passes, and so does a descendant where its base is required.
        VaultCheckClass(&TVaultCollection::StaticClassInfo(), nullptr);
        VaultCheckClass(nullptr, &TVaultCollection::StaticClassInfo());
        VaultCheckClass(&TVaultOwnedCollection::StaticClassInfo(), &TVaultCollection::StaticClassInfo());
        try {
            VaultCheckClass(&TVaultCollection::StaticClassInfo(), &TVaultOwnedCollection::StaticClassInfo());
            QFAIL("no exception");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Invalid class TVaultCollection. Expected TVaultOwnedCollection"));
        }
    }

    void abstractBasesRefuseWhatTheyCannotDo() {
        TVaultStreamable streamable;
        TVaultCollection collection;
        QVERIFY_THROWS_EXCEPTION(EConvertError, streamable.Assign(&collection));
        TVaultStreamable other;
        streamable.Assign(&other); // a streamable accepts another one and copies nothing itself

        TVaultAbstractObject object;
        try {
            // The comparison below is exact, and the expected text ends in a blank after the class
            // name, so that blank has to stay.
            object.AttributeByName(QStringLiteral("Nope"));
            QFAIL("no exception");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Attribute 'Nope' not found for class TVaultAbstractObject "));
        }
    }
};

QTEST_GUILESS_MAIN(TestVaultClasses)
#include "tst_VaultClasses.moc"
