/*
 * Checks that attributes holding objects keep ownership, reference counts and change marks in
 * step, for single parts, lists of parts, single references and lists of references. A part
 * attribute takes over the creation count of an object and becomes its owner, while a reference
 * attribute adds a count of its own and leaves the object unowned. Most slots build a TTstRoot on
 * the shared connector, reach its attributes through attr and compare counts, the text from
 * errorOf and two logs: hooks on the root, and hookLog() for finalized objects. Setup leaves
 * traces too, so marks and logs are reset before the step under test.
 */
#include "VaultTestModel.h"

#include "persistence/object/VaultObjectReference.h"

#include <QTest>

class TestVaultComplex : public TstModelTest {
    Q_OBJECT

private slots:
    // The log is shared by the tests. QtTest calls init before each test function and data row, so
    // entries left by objects of an earlier test do not reach the next comparison.
    void init() { hookLog().clear(); }

    // --- parts ------------------------------------------------------------------------------------

    void readingAnEmptyPartMakesItsObject() {
        auto root = make<TTstRoot>(&connector);
        auto* detail = attr<TVaultPart>(root.get(), "Detail");
        // HasValue() asks without creating anything, so it has to come before Value(), which
        // builds the object on first use. That read is not a change: the root stays unmarked, and
        // a second read returns the same object.
        QVERIFY(!detail->HasValue());
        QVERIFY(detail->IsDefault());
        TVaultObject* item = detail->Value();
        QCOMPARE(item->ClassName(), QStringLiteral("TTstItem"));
        QCOMPARE(item->Owner(), root.get());
        QCOMPARE(item->OwnerAttribute(), detail);
        QCOMPARE(item->RefCount(), 1);
        QVERIFY(!root->IsChanged());
        QCOMPARE(detail->Value(), item);
        QVERIFY(detail->IsDefault()); // a fresh default object of the required class
        QCOMPARE(detail->AsObject(), item);
    }

    void settingAPart() {
        auto root = make<TTstRoot>(&connector);
        auto* detail = attr<TVaultPart>(root.get(), "Detail");
        // Create returns the object with one count, and SetValue takes that count over. This is
        // why the test does not release first itself.
        TVaultObject* first = TVaultObject::Create<TTstItem>(&connector);
        first->SetId(QStringLiteral("1"));
        detail->SetValue(first);
        QVERIFY(root->IsChanged());
        root->Unchanged();
        detail->SetValue(first); // the object it holds: nothing
        QVERIFY(!root->IsChanged());
        QVERIFY(hookLog().isEmpty());
        detail->SetValue(nullptr);
        // The part held the only count, so setting null finalizes the object within the call.
        QCOMPARE(hookLog(), QStringList{"Finalize TTstItem 1"});
        QVERIFY(detail->IsChanged());
        QVERIFY(root->IsChanged());
        QVERIFY(!detail->HasValue());
    }

    void aReplacedPartIsDetachedBeforeItIsFreed() {
        auto root = make<TTstRoot>(&connector);
        auto* detail = attr<TVaultPart>(root.get(), "Detail");
        // The smart pointer adopts the raw pointer without counting it, so AddRef supplies the
        // count it will give back. That makes 2 with the count of the part, and replacing the
        // object leaves 1.
        TVaultPtr<TVaultObject> kept(detail->Value());
        kept->AddRef(); // someone else holds the object too
        detail->SetValue(TVaultObject::Create<TTstItem>(&connector));
        QCOMPARE(kept->RefCount(), 1);
        QVERIFY(!kept->IsOwned());
        QCOMPARE(kept->OwnerAttribute(), nullptr);
        // One owner change came when the part took the object in, the second when the part let it
        // go.
        QCOMPARE(static_cast<TTstItem*>(kept.get())->ownerChanges, 2);
        // A change of the released object no longer reaches its former owner.
        root->Unchanged();
        kept->AttributeByName("Name")->SetAsString(QStringLiteral("x"));
        QVERIFY(!root->IsChanged());
    }

    void resettingAndDestroyingAPartDetachesItsObject() {
        // Declared outside the block so that it outlives root, whose destruction at the closing
        // brace is the second case tested here.
        TVaultPtr<TVaultObject> kept;
        {
            auto root = make<TTstRoot>(&connector);
            auto* detail = attr<TVaultPart>(root.get(), "Detail");
            detail->Value()->AttributeByName("Qty")->SetAsInteger(2);
            kept.reset(detail->Value());
            kept->AddRef();
            detail->Reset();
            QVERIFY(!kept->IsOwned());
            QVERIFY(!detail->HasValue());
            detail->SetValue(TVaultObject::Create<TTstItem>(&connector));
            TVaultObject* second = detail->Value();
            second->AddRef();
            // Releases the first object and adopts the second with the count added just above. The
            // second then has two counts, one of the part and one of kept, and the end of root
            // takes away only the first.
            kept.reset(second);
        }
        // The owner is gone; the object it owned survives without an owner.
        QVERIFY(!kept->IsOwned());
        // A change is passed on to the owner, so this write would reach into a destroyed attribute
        // if the object still pointed at it.
        kept->AttributeByName("Name")->SetAsString(QStringLiteral("safe"));
    }

    void partRefusals_data() {
        // The number picks the setup branch in partRefusals, and the text is what errorOf returns:
        // the exception class, a blank and the message.
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("error");
        QTest::newRow("wrong class") << 0
                                     << "EVaultValidationError Invalid object class TTstOther in attribute "
                                        "TVaultPart('Detail'). Required class TTstItem";
        QTest::newRow("other connector")
            << 1
            << "EVaultValidationError Invalid connector for object TTstItem('X') in "
               "attribute TVaultPart('Detail')";
        QTest::newRow("owned by another part")
            << 3
            << "EVaultValidationError Object TTstItem('X') already owned by attribute TVaultPart('Detail')";
        QTest::newRow("owned by a list")
            << 4
            << "EVaultValidationError Object TTstItem('X') already owned by attribute TVaultParts('Items')";
    }
    void partRefusals() {
        QFETCH(int, situation);
        QFETCH(QString, error);
        // Declared ahead of the smart pointers because locals are destroyed in reverse order: a
        // candidate created on this connector is released while the connector still exists.
        TTstConnector elsewhere;
        auto root = make<TTstRoot>(&connector);
        root->SetId(QStringLiteral("R"));
        auto other = make<TTstRoot>(&connector);
        auto* detail = attr<TVaultPart>(root.get(), "Detail");
        // Creates the present object up front, so that a refused SetValue can be shown to leave it
        // in place. Unchanged() then removes the mark left by the setup.
        TVaultObject* held = detail->Value();
        root->Unchanged();
        TVaultPtr<TVaultObject> candidate;
        if (situation == 0) candidate.reset(TVaultObject::Create<TTstOther>(&connector));
        if (situation == 1) candidate.reset(TVaultObject::Create<TTstItem>(&elsewhere));
        if (situation == 3) {
            candidate.reset(attr<TVaultPart>(other.get(), "Detail")->Value());
            // The other part goes on holding its own count, so candidate needs one to give back at
            // the end.
            candidate->AddRef();
        }
        if (situation == 4) {
            candidate.reset(TVaultObject::Create<TTstItem>(&connector));
            // AddObject takes over the creation count, so the second count for candidate is added
            // before the call.
            candidate->AddRef();
            other->AddObject(candidate.get());
        }
        if (candidate) candidate->SetId(QStringLiteral("X"));
        // Refusal has to come before any effect: afterwards the part still holds the former object
        // and the root carries no change mark.
        QCOMPARE(errorOf([&] { detail->SetValue(candidate.get()); }), error);
        QCOMPARE(detail->Value(), held);
        QVERIFY(!root->IsChanged());
    }

    // --- parts lists ------------------------------------------------------------------------------

    void addingToAPartsList() {
        auto root = make<TTstRoot>(&connector);
        auto* items = attr<TVaultParts>(root.get(), "Items");
        QVERIFY(items->IsDefault());
        root->hooks.clear();
        QStringList events;
        root->OnBeforeContentChange = [&](TVaultObject*, TVaultContainer*, TVaultContentChangeType t, int i,
                                          TVaultObject* o) {
            events << QStringLiteral("before %1 %2 %3").arg(int(t)).arg(i).arg(o->Id());
        };
        root->OnAfterContentChange = [&](TVaultObject*, TVaultContainer* c, TVaultContentChangeType t, int i,
                                         TVaultObject* o) {
            QVERIFY(c->IsChanged()); // the container's change comes before the after-notification
            events << QStringLiteral("after %1 %2 %3").arg(int(t)).arg(i).arg(o->Id());
        };
        TVaultObject* a = TVaultObject::Create<TTstItem>(&connector);
        a->SetId(QStringLiteral("a"));
        TVaultObject* b = TVaultObject::Create<TTstItem>(&connector);
        b->SetId(QStringLiteral("b"));
        QCOMPARE(items->Add(a), 0);
        QCOMPARE(items->Add(b), 1);
        // The first number is int(t), 0 for an add, and the second is the index. Before an Add the
        // index is given as -1, afterwards it is the real position, so b yields "before 0 -1 b"
        // and then "after 0 1 b".
        QCOMPARE(events, (QStringList{"before 0 -1 a", "after 0 0 a", "before 0 -1 b", "after 0 1 b"}));
        // The hooks of the root see the same changes in the same order as the two callbacks, with
        // the name of the attribute added.
        QCOMPARE(root->hooks, (QStringList{"Before Items 0 -1", "After Items 0 0", "Before Items 0 -1",
                                           "After Items 0 1"}));
        QVERIFY(items->IsChanged());
        QVERIFY(root->IsChanged());
        QCOMPARE(a->Owner(), root.get());
        QCOMPARE(a->OwnerAttribute(), items);
        QCOMPARE(a->RefCount(), 1); // the list took the creation reference
        QCOMPARE(items->IndexOf(b), 1);
        QCOMPARE(items->Items(1), b);
        QVERIFY(!items->IsDefault());
    }

    void insertingAndIndexes() {
        auto root = make<TTstRoot>(&connector);
        auto* items = attr<TVaultParts>(root.get(), "Items");
        TVaultObject* last = TVaultObject::Create<TTstItem>(&connector);
        items->Insert(0, last);
        TVaultObject* first = TVaultObject::Create<TTstItem>(&connector);
        // Moves the earlier object from index 0 to 1, so two items are present when the next
        // insert uses index 2.
        items->Insert(0, first);
        TVaultObject* appended = TVaultObject::Create<TTstItem>(&connector);
        items->Insert(2, appended); // Count: appends
        QCOMPARE(items->Items(0), first);
        QCOMPARE(items->Items(2), appended);
        // A refused Insert does not take over the creation count. The smart pointer holds it, or
        // the object would leak.
        TVaultPtr<TVaultObject> refused(TVaultObject::Create<TTstItem>(&connector));
        // With three items, Insert accepts 0 to 3 and refuses 4, while Items, Delete and Exchange
        // accept 0 to 2 and refuse 3.
        QCOMPARE(errorOf([&] { items->Insert(4, refused.get()); }),
                 QStringLiteral("EVaultRangeError Index out of bounds (4)"));
        QCOMPARE(errorOf([&] { items->Items(-1); }),
                 QStringLiteral("EVaultRangeError Index out of bounds (-1)"));
        QCOMPARE(errorOf([&] { items->Delete(3); }),
                 QStringLiteral("EVaultRangeError Index out of bounds (3)"));
        QCOMPARE(errorOf([&] { items->Exchange(0, 3); }),
                 QStringLiteral("EVaultRangeError Index out of bounds (3)"));
        QCOMPARE(items->Count(), 3);
    }

    void partsListRefusals_data() {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("error");
        QTest::newRow("nothing") << 0 << "EVaultError Unassigned object in attribute TVaultParts('Sub')";
        QTest::newRow("wrong class") << 1
                                     << "EVaultValidationError Invalid object class TTstOther in attribute "
                                        "TVaultParts('Sub'). Required class TTstItem";
        QTest::newRow("its own owner") << 2 << "EVaultError Ownership Recursion for object TTstItem('I')";
        // The chain runs from item through its Sub list to child and on to the Sub list of child.
        // Adding item there would close the circle, so the check has to follow the owners upward
        // beyond the nearest one.
        QTest::newRow("indirect cycle") << 3 << "EVaultError Ownership Recursion for object TTstItem('I')";
        QTest::newRow("already in the list")
            << 4
            << "EVaultValidationError Object TTstItem('S') already owned by attribute TVaultParts('Sub')";
        QTest::newRow("owned by a part")
            << 5
            << "EVaultValidationError Object TTstItem('D') already owned by attribute TVaultPart('Detail')";
        QTest::newRow("reference on an embedded list")
            << 6
            << "EVaultError Unsupported operation (AddReference) for attribute TVaultParts('Sub'). Reason: "
               "StorageKind = skEmbedded.";
    }
    // Builds one tree for all rows: root owns item through Items and the detail object through
    // Detail, and item owns child through Sub. The switch then makes a single refused call on that
    // tree.
    void partsListRefusals() {
        QFETCH(int, situation);
        QFETCH(QString, error);
        auto root = make<TTstRoot>(&connector);
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        item->SetId(QStringLiteral("I"));
        root->AddObject(item);
        auto* sub = attr<TVaultParts>(item, "Sub");
        TVaultObject* child = TVaultObject::Create<TTstItem>(&connector);
        child->SetId(QStringLiteral("S"));
        sub->Add(child);
        TVaultObject* detail = attr<TVaultPart>(root.get(), "Detail")->Value();
        detail->SetId(QStringLiteral("D"));
        // Building the tree has marked the root and written to its hooks. Both are reset so that a
        // trace left by the refused call would show up in the checks at the end.
        root->Unchanged();
        root->hooks.clear();
        TVaultPtr<TVaultObject> stranger(TVaultObject::Create<TTstOther>(&connector));
        QString result;
        switch (situation) {
        case 0:
            result = errorOf([&] { sub->Add(nullptr); });
            break;
        case 1:
            result = errorOf([&] { sub->Add(stranger.get()); });
            break;
        case 2:
            // The item already has an owner, the Items list of root, yet the expected error is the
            // recursion one. The test for a cycle therefore comes before the test for an existing
            // owner.
            result = errorOf([&] { sub->Add(item); });
            break;
        case 3:
            result = errorOf([&] { attr<TVaultParts>(child, "Sub")->Add(item); });
            break;
        case 4:
            result = errorOf([&] { sub->Insert(0, child); });
            break;
        case 5:
            result = errorOf([&] { sub->Add(detail); });
            break;
        case 6:
            result = errorOf([&] { sub->AddReference(QStringLiteral("TTstItem"), QStringLiteral("1")); });
            break;
        }
        QCOMPARE(result, error);
        // These checks hold for every row: a refused call leaves the list, the change marks, the
        // hooks and the owner as they were. A count of 1 on child shows that none was taken and
        // kept on the way.
        QCOMPARE(sub->Count(), 1);
        QVERIFY(!root->IsChanged());
        QVERIFY(root->hooks.isEmpty());
        QCOMPARE(item->Owner(), root.get());
        QCOMPARE(child->RefCount(), 1);
    }

    void replacingAnItemInPlaceIsRefused() {
        auto root = make<TTstRoot>(&connector);
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        root->AddObject(item);
        // A part ignores being given the object it already holds, but a list raises an error even
        // when the item is set into its own slot. Only the presence of an error is checked, not
        // its text.
        QVERIFY(!errorOf([&] { root->SetObjects(0, item); }).isEmpty());
        QCOMPARE(root->Objects(0), item);
        TVaultObject* next = TVaultObject::Create<TTstItem>(&connector);
        next->SetId(QStringLiteral("N"));
        item->SetId(QStringLiteral("O"));
        root->hooks.clear();
        root->SetObjects(0, next);
        // A replacement is reported as a single change, type 3 at index 0, and not as a removal
        // followed by an add. The old item loses the count of the list and is finalized.
        QCOMPARE(root->hooks, (QStringList{"Before Items 3 0", "After Items 3 0"}));
        QCOMPARE(hookLog(), QStringList{"Finalize TTstItem O"});
        QCOMPARE(next->Owner(), root.get());
    }

    void deletingRemovingAndClearing() {
        auto root = make<TTstRoot>(&connector);
        auto* items = attr<TVaultParts>(root.get(), "Items");
        // Raw pointers beside the list, without counts of their own. Once a is deleted, objects[0]
        // must not be used; the later entries stay valid while the list holds them.
        QList<TVaultObject*> objects;
        for (const char* id : {"a", "b", "c", "d"}) {
            objects << TVaultObject::Create<TTstItem>(&connector);
            objects.last()->SetId(QString::fromLatin1(id));
            items->Add(objects.last());
        }
        TVaultPtr<TVaultObject> outsider(TVaultObject::Create<TTstItem>(&connector));
        root->hooks.clear();
        QCOMPARE(items->Remove(outsider.get()), -1);
        QVERIFY(root->hooks.isEmpty());

        // The item is alive while the listeners hear of its removal, freed afterwards.
        root->OnAfterContentChange = [&](TVaultObject*, TVaultContainer*, TVaultContentChangeType, int,
                                         TVaultObject* o) {
            // The test for null lets a notification without an object pass; the clear below is
            // reported once for the whole list, with index -1.
            if (o) QCOMPARE(o->RefCount(), 1); // still alive: only the extra count holds it
        };
        items->Delete(0);
        QCOMPARE(hookLog(), QStringList{"Finalize TTstItem a"});
        // The list is now b, c, d, so c is found at index 1 although it stands at position 2 in
        // objects.
        QCOMPARE(items->Remove(objects[2]), 1);
        QCOMPARE(hookLog().last(), QStringLiteral("Finalize TTstItem c"));

        TVaultPtr<TVaultObject> survivor(objects[3]);
        // Gives d a second count, so clearing the list takes it from 2 to 1, while b, held by the
        // list alone, is finalized.
        survivor->AddRef();
        root->hooks.clear();
        root->ClearObjects();
        // AfterAddRef and BeforeRelease enclose the two notifications: the root holds a count on
        // itself during the change, so a listener may free it without ending it too early.
        QCOMPARE(root->hooks,
                 (QStringList{"AfterAddRef", "Before Items 4 -1", "After Items 4 -1", "BeforeRelease"}));
        QCOMPARE(items->Count(), 0);
        QCOMPARE(hookLog().last(), QStringLiteral("Finalize TTstItem b"));
        QVERIFY(!survivor->IsOwned());
        QCOMPARE(survivor->RefCount(), 1);
    }

    void anOwnerFreedByAListenerOutlivesTheChange() {
        // A raw pointer on purpose: the listener gives back the creation count, and a smart
        // pointer would give it back a second time.
        TVaultObject* root = TVaultObject::Create<TTstRoot>(&connector);
        root->OnAfterContentChange = [](TVaultObject* sender, TVaultContainer*, TVaultContentChangeType, int,
                                        TVaultObject*) { sender->Free(); };
        // The listener frees the root while AddObject is still running. The extra count taken for
        // the change keeps it alive until the call is finished; then the root is finalized first,
        // followed by the item it owned. Neither has an Id, so the log entries end in a blank.
        root->AddObject(TVaultObject::Create<TTstItem>(&connector));
        QCOMPARE(hookLog(),
                 (QStringList{"Finalize TTstRoot ", "FinalizeTransient TTstRoot ", "Finalize TTstItem "}));
    }

    void anObjectGivenBackTooOftenLeavesWhatHeldIt() {
        auto root = make<TTstRoot>(&connector);
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        root->AddObject(item);
        TVaultObject* detail = attr<TVaultPart>(root.get(), "Detail")->Value();
        auto linked = make<TTstItem>(&connector);
        linked->SetId(QStringLiteral("L"));
        // Link and Links each add a count to the one held by linked, which makes 3. The two
        // Release calls below use up the counts of the attributes and reset() the last one, so the
        // object ends while both attributes still refer to it.
        attr<TVaultReference>(root.get(), "Link")->SetValue(linked.get());
        attr<TVaultReferences>(root.get(), "Links")->Add(linked.get());
        // The count drops from 1 to 0 although the list still contains the item. The list has to
        // drop the entry as the object ends, or destroying the root would release it again.
        item->Free(); // the list's own reference, given back by someone else
        detail->Free();
        linked->Release();
        linked->Release();
        linked.reset();
        QCOMPARE(root->ObjectCount(), 0);
        QVERIFY(!attr<TVaultPart>(root.get(), "Detail")->HasValue());
        QVERIFY(!attr<TVaultReference>(root.get(), "Link")->HasValue());
        // A reference loses the instance but keeps the Id, so it still names "L". The list
        // likewise keeps its entry, with a null Instance, whereas the parts list drops the item
        // altogether.
        QCOMPARE(attr<TVaultReference>(root.get(), "Link")->ObjectId(), QStringLiteral("L"));
        QCOMPARE(attr<TVaultReferences>(root.get(), "Links")->RefItems(0)->Instance(), nullptr);
        // Destroying the root now frees nothing twice (the sanitizer watches).
    }

    void exchangeMoveAndSort() {
        auto root = make<TTstRoot>(&connector);
        auto* items = attr<TVaultParts>(root.get(), "Items");
        auto ids = [&] {
            QString s;
            for (int i = 0; i < items->Count(); ++i)
                s += items->Items(i)->Id();
            return s;
        };
        auto byId = [](TVaultObject*, TVaultObject* a, TVaultObject* b) { return a->Id().compare(b->Id()); };
        items->Sort(byId); // empty: nothing
        for (const char* id : {"d", "a", "c", "b", "e"}) {
            TVaultObject* o = TVaultObject::Create<TTstItem>(&connector);
            o->SetId(QString::fromLatin1(id));
            items->Add(o);
        }
        // Turns the order d, a, c, b, e into abcde; the next steps build on this result.
        items->Sort(byId);
        QCOMPARE(ids(), QStringLiteral("abcde"));
        // Swaps the two ends and leaves the middle alone: abcde becomes ebcda.
        items->Exchange(0, 4);
        QCOMPARE(ids(), QStringLiteral("ebcda"));
        // The target index counts after the item has been taken out: without e the list is bcda,
        // and e at index 2 gives bceda.
        items->Move(0, 2);
        QCOMPARE(ids(), QStringLiteral("bceda"));
        root->hooks.clear();
        root->Unchanged();
        // Exchanging an item with itself leaves the order as it is but still marks the root
        // changed.
        items->Exchange(1, 1);
        QVERIFY(root->IsChanged());
        QVERIFY(root->hooks.isEmpty()); // no content notification for a reorder

        auto single = make<TTstRoot>(&connector);
        single->AddObject(TVaultObject::Create<TTstItem>(&connector));
        single->Unchanged();
        // With one item there is nothing to exchange, so sorting leaves no mark.
        attr<TVaultParts>(single.get(), "Items")->Sort(byId);
        QVERIFY(!single->IsChanged());
        // Two equal items are still exchanged, which marks the list changed.
        single->AddObject(TVaultObject::Create<TTstItem>(&connector));
        single->Unchanged();
        attr<TVaultParts>(single.get(), "Items")->Sort([](TVaultObject*, TVaultObject*, TVaultObject*) {
            return 0;
        });
        QVERIFY(single->IsChanged());
    }

    void changeTrackingOfALists() {
        auto root = make<TTstRoot>(&connector);
        auto* items = attr<TVaultParts>(root.get(), "Items");
        for (int i = 0; i < 3; ++i)
            items->Add(TVaultObject::Create<TTstItem>(&connector));
        root->Unchanged();
        QVERIFY(!items->IsChanged());
        QCOMPARE(items->ChangeCount(), 0);
        // The change climbs from the item to the list and on to the root. One touched item out of
        // three gives a count of 1 at both levels.
        items->Items(1)->AttributeByName("Qty")->SetAsInteger(5);
        QVERIFY(items->IsChanged());
        QCOMPARE(items->ChangeCount(), 1);
        QCOMPARE(root->ObjectChangeCount(), 1);
        // Works downward as well: resetting the list also resets the mark of the item inside it.
        items->Unchanged();
        QVERIFY(!items->Items(1)->IsChanged());
    }

    // --- references -------------------------------------------------------------------------------

    void aReferenceHoldsItsObject() {
        auto root = make<TTstRoot>(&connector);
        auto* link = attr<TVaultReference>(root.get(), "Link");
        QVERIFY(link->IsDefault());
        QCOMPARE(link->Value(), nullptr); // names nothing, no default: nothing
        auto first = make<TTstItem>(&connector);
        // Adds a count beside the one held by first, and enters link in the list of attributes
        // that refer to the object.
        link->SetValue(first.get());
        QCOMPARE(first->RefCount(), 2);
        QCOMPARE(first->RefByCount(), 1);
        QCOMPARE(first->RefBy(0), link);
        QCOMPARE(first->Id().size(), 32); // an Id is given to the referenced object
        QVERIFY(!first->IsOwned());
        QVERIFY(root->IsChanged());
        QCOMPARE(link->ObjectClassName(), QStringLiteral("TTstItem"));
        QCOMPARE(link->ObjectId(), first->Id());

        auto second = make<TTstItem>(&connector);
        second->SetId(QStringLiteral("2"));
        // Undoes both for the former object, whose count returns to 1 and whose RefBy list becomes
        // empty, and does the same two steps for the new one.
        link->SetValue(second.get());
        QCOMPARE(first->RefCount(), 1);
        QCOMPARE(first->RefByCount(), 0);
        QCOMPARE(second->RefCount(), 2);
        QCOMPARE(second->RefBy(0), link);

        link->Reset();
        QCOMPARE(second->RefCount(), 1);
        QVERIFY(!link->HasReference());
        // Set again after the reset so that destroying the root has a reference to give back,
        // taking the count from 2 to 1.
        link->SetValue(second.get());
        root.reset(); // destroying the owner gives the reference back
        QCOMPARE(second->RefCount(), 1);
        QCOMPARE(second->RefByCount(), 0);
    }

    void aNamedReferenceWithoutStoreIsBroken() {
        auto root = make<TTstRoot>(&connector);
        auto* link = attr<TVaultReference>(root.get(), "Link");
        // The class name is matched without regard to case: "ttstitem" is accepted, and the
        // signature shows the registered spelling, TTstItem.7.
        link->ReferenceObject(QStringLiteral("ttstitem"), QStringLiteral("7"));
        QVERIFY(link->HasReference());
        QVERIFY(!link->IsDefault());
        QCOMPARE(link->Value(), nullptr); // embedded classes are never in a store
        // Broken here means that the reference names an object but Value() finds none. The name
        // itself is kept, so HasReference() stays true.
        QVERIFY(link->IsBroken());
        QCOMPARE(link->ObjectReference()->Signature(), QStringLiteral("TTstItem.7"));
        // TTstOther is a registered class and fails against the required one, whereas TNoSuch
        // below already fails at the registration.
        QCOMPARE(errorOf([&] { link->ReferenceObject(QStringLiteral("TTstOther"), QStringLiteral("1")); }),
                 QStringLiteral("EVaultValidationError Invalid object class TTstOther in attribute "
                                "TVaultReference('Link'). Required class TTstItem"));
        QCOMPARE(errorOf([&] { link->ReferenceObject(QStringLiteral("TNoSuch"), QStringLiteral("1")); }),
                 QStringLiteral("EVaultError Class TNoSuch not registered"));
        // An empty class name with an empty Id clears the reference instead of failing as an
        // unregistered class.
        link->ReferenceObject(QString(), QString());
        QVERIFY(!link->HasReference());
    }

    void aReferenceListHoldsOneCountPerItem() {
        auto root = make<TTstRoot>(&connector);
        auto* links = attr<TVaultReferences>(root.get(), "Links");
        auto a = make<TTstItem>(&connector);
        auto b = make<TTstItem>(&connector);
        links->Add(a.get());
        links->Add(b.get());
        // The same object may stand in a reference list twice, unlike in a parts list. Each entry
        // counts: one for the pointer a and two for the entries make 3.
        links->Add(a.get());
        QCOMPARE(a->RefCount(), 3);
        QCOMPARE(a->RefByCount(), 2);
        QVERIFY(!a->IsOwned());
        QCOMPARE(links->IndexOf(b.get()), 1);
        QCOMPARE(links->Items(2), a.get());
        QCOMPARE(links->RefItems(0)->ObjectId(), a->Id());
        // Leaves b and a in the list, so index 0 now means b.
        links->Delete(0);
        QCOMPARE(a->RefCount(), 2);
        // Replacing b gives back its count, from 2 to 1, and adds one for the new entry of a, from
        // 2 to 3. Clear() then drops both entries, leaving a with the 1 of its smart pointer.
        links->SetItems(0, a.get());
        QCOMPARE(b->RefCount(), 1);
        QCOMPARE(a->RefCount(), 3);
        links->Clear();
        QCOMPARE(a->RefCount(), 1);
        QCOMPARE(a->RefByCount(), 0);
        QCOMPARE(errorOf([&] { links->AddReference(QStringLiteral("TTstItem"), QStringLiteral("1")); }),
                 QStringLiteral("EVaultError Unsupported operation (AddReference) for attribute "
                                "TVaultReferences('Links'). Reason: StorageKind = skEmbedded."));
    }

    void assigningListsAndReferences() {
        TTstConnector elsewhere;
        auto source = make<TTstRoot>(&connector);
        auto linked = make<TTstItem>(&connector);
        attr<TVaultReference>(source.get(), "Link")->SetValue(linked.get());
        attr<TVaultReferences>(source.get(), "Links")->Add(linked.get());
        source->AddObject(TVaultObject::Create<TTstItem>(&connector));

        auto same = make<TTstRoot>(&connector);
        // Both roots share a connector, so the references point at the same object. The count is
        // 5: the pointer linked, Link and Links in source, and Link and Links in same.
        same->Assign(source.get());
        QCOMPARE(attr<TVaultReference>(same.get(), "Link")->Value(), linked.get());
        QCOMPARE(attr<TVaultReferences>(same.get(), "Links")->Items(0), linked.get());
        QCOMPARE(linked->RefCount(), 5);

        auto copy = make<TTstRoot>(&elsewhere);
        // On another connector the references cannot share the object, and Assign makes copies
        // that belong to the target connector. Link and Links copy it separately, hence two
        // different objects, and the count of linked stays at 5.
        copy->Assign(source.get());
        TVaultObject* copied = attr<TVaultReference>(copy.get(), "Link")->Value();
        QVERIFY(copied && copied != linked.get());
        QCOMPARE(copied->Connector(), &elsewhere);
        // Only the reference holds the copy; a count of 2 would mean that the creation count was
        // left over and the object would leak.
        QCOMPARE(copied->RefCount(), 1);
        TVaultObject* listed = attr<TVaultReferences>(copy.get(), "Links")->Items(0);
        QVERIFY(listed && listed != linked.get() && listed != copied);
        QCOMPARE(listed->Connector(), &elsewhere);
        QCOMPARE(listed->RefCount(), 1);
        // Owned items follow the same rule: the copied part belongs to the connector of the new
        // root, not to that of the source.
        QCOMPARE(copy->Objects(0)->Connector(), &elsewhere);
        QCOMPARE(linked->RefCount(), 5);
    }
};

QTEST_GUILESS_MAIN(TestVaultComplex)
#include "tst_VaultComplex.moc"
