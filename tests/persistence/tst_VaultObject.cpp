/*
 * Takes objects of a few test classes through creation, reference counting, change notification,
 * copying and destruction, checking results as well as the order of the hooks. A root records its
 * hooks in its own list, while finalization goes to a shared log that outlives the objects.
 * Objects from make are freed by their smart pointer; raw ones must be freed by the test or handed
 * to an owner, which then destroys them. Failures are provoked by setting a switch before the call
 * that should fail.
 */
#include "VaultTestModel.h"

#include "persistence/object/VaultObjectReference.h"
#include "platform/FormatSettings.h"

#include <QRegularExpression>
#include <QTest>

class TestVaultObject : public TstModelTest {
    Q_OBJECT

private slots:
    // Objects held by smart pointers are finalized when a test ends, after its last check, so
    // their entries would otherwise show up in the next test's log.
    void init() { hookLog().clear(); }

    void creationRunsTheStepsInOrder() {
        auto root = make<TTstRoot>(&connector);
        QCOMPARE(root->hooks, (QStringList{"BeforeCreateAttributes", "AfterCreateAttributes", "Initialize:1",
                                           "AfterCreate"}));
        QCOMPARE(root->RefCount(), 1);
        QCOMPARE(root->Connector(), &connector);
        QVERIFY(!root->IsChanged()); // the change made by Initialize does not count
        QCOMPARE(root->ChangeCount(), 0);
        QCOMPARE(root->AttributeByName("Title")->AsString(), QStringLiteral("init"));
        // The index order is part of the check: attributes must come in exactly this sequence,
        // containers and references included.
        QStringList names;
        for (int i = 0; i < root->AttributeCount(); ++i)
            names << root->Attributes(i)->Name();
        QCOMPARE(names, (QStringList{"Title", "Count", "Price", "Amount", "Flag", "When", "Day", "Clock",
                                     "Detail", "Items", "Link", "Links"}));
        for (int i = 0; i < root->AttributeCount(); ++i)
            QCOMPARE(root->Attributes(i)->Owner(), root.get());
        QCOMPARE(root->AttributeByName("Count")->AsInteger(), 7);
    }

    // Lookup ignores case but names come back as registered. FindAttribute answers null for an
    // unknown name, where AttributeByName raises an error.
    void classesAndAttributesAreFoundWithoutRegardToCase() {
        TVaultPtr<TVaultObject> root(TVaultObject::Create(QStringLiteral("ttstROOT"), &connector));
        QCOMPARE(root->ClassName(), QStringLiteral("TTstRoot"));
        QCOMPARE(root->FindAttribute("tItLe")->Name(), QStringLiteral("Title"));
        QCOMPARE(root->FindAttribute("Nope"), nullptr);
    }

    // The number picks the faulty call made in the test, since each situation goes through a
    // different way of creating an object.
    void creationErrors_data() {
        QTest::addColumn<int>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown class") << 0 << "Class TNoSuchClass not registered";
        QTest::newRow("no connector") << 1 << "Unassigned connector";
        QTest::newRow("not persistent") << 2 << "Invalid class TTstConnector. Expected TVaultObject";
        QTest::newRow("bad argument")
            << 3
            << "Invalid argument for object of class TTstRoot. Expected argument of class "
               "TVaultConnector";
    }
    void creationErrors() {
        QFETCH(int, situation);
        QFETCH(QString, message);
        try {
            TVaultObject* object = nullptr;
            if (situation == 0) object = TVaultObject::Create(QStringLiteral("TNoSuchClass"), &connector);
            if (situation == 1) object = TVaultObject::Create<TTstRoot>(nullptr);
            if (situation == 2) object = TVaultObject::Create(TTstConnector::StaticClassInfo(), &connector);
            if (situation == 3) {
                TTstConnector::StaticClassInfo();
                // A valid persistent object, but not a connector: CreateInstance takes a general
                // argument, so its class can be checked only at run time.
                auto other = make<TTstItem>(&connector);
                object = TVaultObject::CreateInstance(TTstRoot::StaticClassInfo(), other.get());
            }
            // Reached when no error came. The object is freed first so that the failed test does
            // not leak as well.
            if (object) object->Free();
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), message);
        }
    }

    // Both ways of creating an object fall back to the default connector when given null. Without
    // a default the same call ends in "Unassigned connector", as creationErrors shows.
    void aNullConnectorMeansTheDefaultConnector() {
        // Declared before the objects, so it is destroyed after them and they never lose their
        // connector here.
        TTstConnector fallback;
        fallback.SetIsDefault(true);
        auto root = make<TTstRoot>(nullptr);
        QCOMPARE(root->Connector(), &fallback);
        TVaultPtr<TVaultObject> viaArgument(
            TVaultObject::CreateInstance(TTstRoot::StaticClassInfo(), nullptr));
        QCOMPARE(viaArgument->Connector(), &fallback);
        // The default is visible outside this test, so it is taken back for tests that count on
        // there being none.
        fallback.SetIsDefault(false);
    }

    // An ordinary exception is wrapped in an EVaultError that names the class and keeps the
    // original as inner exception. An error that is already an EVaultError passes with its own
    // message and no inner one.
    void initializeFailures_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasInner");
        QTest::newRow("plain error is wrapped")
            << int(TstFailure::Plain)
            << "Initialization failed for object of class TTstRoot: \"Initialize broke\"" << true;
        QTest::newRow("framework error passes")
            << int(TstFailure::Vault) << "vault Initialize broke" << false;
    }
    void initializeFailures() {
        QFETCH(int, failure);
        QFETCH(QString, message);
        QFETCH(bool, hasInner);
        failInitialize() = TstFailure(failure);
        try {
            // The result is dropped because the call must not return one.
            TVaultObject::Create<TTstRoot>(&connector);
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), message);
            QCOMPARE(e.InnerException() != nullptr, hasInner);
            if (hasInner) QCOMPARE(e.InnerException()->Message(), QStringLiteral("Initialize broke"));
        }
    }

    // An abort is neither a plain error to wrap nor an EVaultError, so callers can still catch it
    // as EAbort.
    void initializeAbortPassesUnchanged() {
        failInitialize() = TstFailure::Abort;
        QVERIFY_THROWS_EXCEPTION(EAbort, TVaultObject::Create<TTstItem>(&connector));
    }

    // Creation gives a count of 1 and AddRef makes it 2. The first Free lowers it to 1 and
    // finalizes nothing; the second reaches zero and destroys the object, so the pointer is dead
    // from there on.
    void freeingTheLastReferenceDestroys() {
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        item->SetId(QStringLiteral("A"));
        QCOMPARE(item->AddRef(), 2);
        item->Free();
        QCOMPARE(item->RefCount(), 1);
        QVERIFY(hookLog().isEmpty());
        item->Free();
        QCOMPARE(hookLog(), QStringList{"Finalize TTstItem A"});
    }

    // Release lowers the count like Free but leaves the object alive at zero, so it can be picked
    // up again with AddRef. BeforeRelease runs just for the step from 1 to 0, not for the second
    // call, which changes nothing.
    void releaseNeverDestroys() {
        auto root = make<TTstRoot>(&connector);
        root->hooks.clear();
        QCOMPARE(root->Release(), 0);
        QCOMPARE(root->Release(), 0); // never below zero, and no hook then
        QCOMPARE(root->hooks, QStringList{"BeforeRelease"});
        QVERIFY(hookLog().isEmpty());
        QCOMPARE(root->AddRef(), 1);
        QCOMPARE(root->hooks, (QStringList{"BeforeRelease", "AfterAddRef"}));
        root.reset();
        // The entries end in a blank because the Id that follows the class name is empty. A root
        // logs a second, transient step after the first.
        QCOMPARE(hookLog(), (QStringList{"Finalize TTstRoot ", "FinalizeTransient TTstRoot "}));
    }

    void weakPointersFollowTheObjectsLife() {
        TVaultWeakPtr<TVaultObject> none;
        // A pointer that was never set is empty but not expired; expired means that it once had a
        // target which is gone.
        QVERIFY(!none && !none.expired());
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        TVaultWeakPtr<TVaultObject> weak(item);
        TVaultWeakPtr<TVaultObject> copy = weak;
        QCOMPARE(weak.get(), item);
        QVERIFY(weak == item && copy == weak && !weak.expired());
        QCOMPARE(item->RefCount(), 1); // a weak pointer holds no reference
        {
            // A destruction deferred while code still runs on the object leaves it reachable.
            TVaultObject::LifeGuard guard(item);
            // This drops the last reference, but the guard postpones the destruction to the end of
            // the block, and until then weak pointers still see the object.
            item->Free();
            QCOMPARE(weak.get(), item);
        }
        QCOMPARE(weak.get(), nullptr);
        QCOMPARE(copy.get(), nullptr);
        QVERIFY(weak.expired() && !weak);
        // A later object, wherever it is allocated, is never mistaken for the one that went.
        TVaultPtr<TVaultObject> later(TVaultObject::Create<TTstItem>(&connector));
        QCOMPARE(weak.get(), nullptr);
        // An expired pointer can be used again by giving it a new target.
        weak.reset(later.get());
        QCOMPARE(weak.get(), later.get());
    }

    // AddObject hands the item to the root, so freeing the root destroys it too. The test must not
    // free the item itself.
    void weakPointersToPartsExpireWithTheirOwner() {
        TVaultObject* root = TVaultObject::Create<TTstRoot>(&connector);
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        root->AddObject(item);
        TVaultWeakPtr<TVaultObject> weakItem(item);
        root->Free();
        QVERIFY(weakItem.expired());
    }

    // The count is already zero when Free is called, and Free still destroys the object. One log
    // entry shows that it was finalized once.
    void freeAfterReleaseToZeroDestroys() {
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        item->Release();
        item->Free();
        QCOMPARE(hookLog().size(), 1);
    }

    // The same rule as for initialization, except that the wrapping message identifies the object
    // by class and Id, as in TTstItem('X1').
    void finalizeFailures_data() {
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("plain error is wrapped")
            << int(TstFailure::Plain) << "Finalization failed for object TTstItem('X1'): \"Finalize broke\"";
        QTest::newRow("framework error passes") << int(TstFailure::Vault) << "vault Finalize broke";
    }
    void finalizeFailures() {
        QFETCH(int, failure);
        QFETCH(QString, message);
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        // The Id has to be set before the object is freed, because the wrapped message quotes it.
        item->SetId(QStringLiteral("X1"));
        failFinalize() = TstFailure(failure);
        // The memory is released all the same (the sanitizer would report a leak).
        try {
            // The error leaves Free itself, yet the object is gone afterwards, so the handler must
            // not touch or free it again.
            item->Free();
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), message);
        }
    }

    // The call column selects the operation: 0 looks up an attribute, 1 looks up a container and 2
    // uses the default container implicitly. An empty name asks for the default container, and its
    // absence has a different message for the lookup and for the use.
    void attributeAndContainerLookupErrors_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("call");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("attribute") << "TTstRoot" << 0 << "Nope"
                                   << "Attribute 'Nope' not found for class TTstRoot ";
        QTest::newRow("container") << "TTstRoot" << 1 << "Nope"
                                   << "Container: 'Nope' not found for class TTstRoot";
        QTest::newRow("no default container") << "TTstOther" << 1 << ""
                                              << "Default container not found for class TTstOther";
        QTest::newRow("default container operation") << "TTstOther" << 2 << ""
                                                     << "Default container not specified for class TTstOther";
    }
    void attributeAndContainerLookupErrors() {
        QFETCH(QString, className);
        QFETCH(int, call);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TVaultPtr<TVaultObject> object(TVaultObject::Create(className, &connector));
        try {
            if (call == 0) object->AttributeByName(name);
            if (call == 1) object->ContainerByName(name);
            if (call == 2) object->ObjectCount();
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), message);
        }
    }

    void containerLookup() {
        auto root = make<TTstRoot>(&connector);
        QVERIFY(root->HasDefaultContainer());
        // An empty name stands for the default container, which is Items for this class.
        QCOMPARE(root->ContainerByName(QString())->Name(), QStringLiteral("Items"));
        QCOMPARE(root->ContainerByName("links")->Name(), QStringLiteral("Links"));
        // Title exists but is no container, so even the Find variant raises an error here instead
        // of returning null.
        QVERIFY_THROWS_EXCEPTION(EInvalidCast, root->FindContainer("Title"));
        QVERIFY(!make<TTstOther>(&connector)->HasDefaultContainer());
        auto item = make<TTstItem>(&connector);
        // The smart pointer gives up the item, so the root alone is left to destroy it. The result
        // is the item's index in the default container.
        QCOMPARE(root->AddObject(item.release()), 0);
        QCOMPARE(root->ObjectCount(), 1);
        QCOMPARE(root->ObjectClass(), &TTstItem::StaticClassInfo());
    }

    // Setting a value equal to the current one is no change, so two assignments give one count and
    // one call of each listener.
    void changesReachTheObjectAndItsListeners() {
        auto root = make<TTstRoot>(&connector);
        int onChange = 0;
        QList<TVaultAttribute*> changedAttributes;
        root->OnChange = [&](TVaultObject* sender) {
            QCOMPARE(sender, root.get());
            ++onChange;
        };
        root->OnAttributeChanged = [&](TVaultObject*, TVaultAttribute* a) { changedAttributes << a; };
        TVaultAttribute* title = root->AttributeByName("Title");
        title->SetAsString(QStringLiteral("x"));
        title->SetAsString(QStringLiteral("x")); // same value: no change
        QVERIFY(root->IsChanged());
        QCOMPARE(root->ChangeCount(), 1);
        QCOMPARE(onChange, 1);
        QCOMPARE(changedAttributes, QList<TVaultAttribute*>{title});
        // Clearing the object's state reaches down to its attributes, which keep flags of their
        // own.
        root->Unchanged();
        QVERIFY(!root->IsChanged());
        QVERIFY(!title->IsChanged());
    }

    // Disabling is counted: two calls less one enable leave changes off. Values, items and the Id
    // are still taken over in that state, but no flag, count or change listener reacts; only
    // OnIdChanged does.
    void disabledChangesLeaveEverythingButTheIdEvent() {
        auto root = make<TTstRoot>(&connector);
        int onChange = 0, onAttribute = 0, onContent = 0;
        QStringList ids;
        root->OnChange = [&](TVaultObject*) { ++onChange; };
        root->OnAttributeChanged = [&](TVaultObject*, TVaultAttribute*) { ++onAttribute; };
        root->OnAfterContentChange = [&](TVaultObject*, TVaultContainer*, TVaultContentChangeType, int,
                                         TVaultObject*) { ++onContent; };
        root->OnIdChanged = [&](TVaultObject*, const QString& id) { ids << id; };
        root->DisableChanges();
        root->DisableChanges();
        root->EnableChanges();
        QVERIFY(root->ChangesDisabled());
        root->AttributeByName("Title")->SetAsString(QStringLiteral("x"));
        root->Changed();
        root->AddObject(TVaultObject::Create<TTstItem>(&connector));
        root->SetId(QStringLiteral("K"));
        // Setting the same Id again raises no second event, so the list holds K once.
        root->SetId(QStringLiteral("K"));
        QCOMPARE(root->AttributeByName("Title")->AsString(), QStringLiteral("x"));
        QVERIFY(!root->IsChanged());
        QCOMPARE(root->ChangeCount(), 0);
        // None of the counters can be negative, so a sum of zero means that each listener stayed
        // silent.
        QCOMPARE(onChange + onAttribute + onContent, 0);
        QCOMPARE(ids, QStringList{"K"});
        root->EnableChanges();
        // Were the count to drop below zero here, a later DisableChanges would merely bring it
        // back to zero and disable nothing.
        root->EnableChanges(); // not below zero
        root->SetId(QStringLiteral("L"));
        QCOMPARE(ids, (QStringList{"K", "L"}));
        // The single call comes from setting the Id to L, since an Id change counts as a change
        // once changes are enabled.
        QCOMPARE(onChange, 1);
    }

    // An event has one listener at a time: assigning a second drops the first. Assigning null or
    // an empty handler clears it, and Changed then runs without calling anything.
    void aListenerIsReplacedOrClearedByAssignment() {
        auto root = make<TTstRoot>(&connector);
        QStringList heard;
        QVERIFY(!root->OnChange);
        root->OnChange = [&](TVaultObject*) { heard << "first"; };
        root->OnChange = [&](TVaultObject*) { heard << "second"; };
        root->Changed();
        QCOMPARE(heard, QStringList{"second"});
        // An empty handler, whichever way it comes, leaves no listener to call.
        root->OnChange = nullptr;
        root->Changed();
        root->OnChange = TVaultNotifyEvent();
        QVERIFY(!root->OnChange);
        root->Changed();
        QCOMPARE(heard, QStringList{"second"});
    }

    // Builds three levels, with the item in the root's default container and sub in the item's own
    // container. One attribute change at the bottom marks all three objects as changed.
    void aChangeClimbsToTheTopLevelObject() {
        auto root = make<TTstRoot>(&connector);
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        root->AddObject(item);
        TVaultObject* sub = TVaultObject::Create<TTstItem>(&connector);
        item->ContainerByName("Sub")->Add(sub);
        root->SetId(QStringLiteral("R"));
        item->SetId(QStringLiteral("I"));
        sub->SetId(QStringLiteral("S"));
        // Clearing the top object clears its parts as well, so the flags tested below can come
        // only from the change made here.
        root->Unchanged();
        QVERIFY(!item->IsChanged());
        QStringList order;
        // The cast gives the list elements one common type, without which the list could not be
        // deduced.
        for (TVaultObject* o : {static_cast<TVaultObject*>(root.get()), item, sub})
            o->OnChange = [&order](TVaultObject* s) { order << s->Id(); };
        // Adding the parts and setting their Ids has already been reported to the owners, so the
        // test compares against the count so far and expects exactly one more.
        const int rootOwned = root->ownedChanges;
        const int itemOwned = static_cast<TTstItem*>(item)->ownedChanges;
        sub->AttributeByName("Name")->SetAsString(QStringLiteral("s"));
        QVERIFY(sub->IsChanged() && item->IsChanged() && root->IsChanged());
        // The owner's change (and its listeners) come first, then the part's own listeners.
        QCOMPARE(order, (QStringList{"R", "I", "S"}));
        QCOMPARE(root->ownedChanges, rootOwned + 1);
        QCOMPARE(static_cast<TTstItem*>(item)->ownedChanges, itemOwned + 1);
    }

    // CheckId fills in an Id only when there is none; one that is present stays as it is, outer
    // blanks included.
    void checkId_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("abandoned");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("empty, abandoned") << "" << true;
        QTest::newRow("kept") << " x " << false;
    }
    void checkId() {
        QFETCH(QString, id);
        QFETCH(bool, abandoned);
        auto item = make<TTstItem>(&connector);
        item->SetId(id);
        // Removing the connector abandons the object. A new Id must not depend on a connector, so
        // this row expects the same result as the one with it.
        if (abandoned) item->SetConnector(nullptr);
        QVERIFY(item->IsAbandoned() == abandoned);
        int idEvents = 0;
        // The listener and Unchanged come after the setup, so an event or a changed flag seen
        // later can be due only to CheckId.
        item->OnIdChanged = [&](TVaultObject*, const QString&) { ++idEvents; };
        item->Unchanged();
        item->CheckId();
        // A generated Id has 32 hexadecimal digits in upper case, without separators. It is given
        // silently, with no event and no changed flag.
        if (id.isEmpty())
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(item->Id()).hasMatch());
        else
            QCOMPARE(item->Id(), id);
        QCOMPARE(idEvents, 0);
        QVERIFY(!item->IsChanged());
    }

    // Two blanks are not an empty Id, so none is generated, but they do not identify the object
    // either. The message quotes the value to make the blanks visible.
    void checkIdRefusesABlankId() {
        auto root = make<TTstRoot>(&connector);
        root->SetId(QStringLiteral("  "));
        try {
            root->CheckId();
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Invalid Id ('  ') for object of class TTstRoot"));
        }
    }

    void identity() {
        auto item = make<TTstItem>(&connector);
        item->SetId(QStringLiteral("7"));
        QVERIFY(item->EqualsSignature("TTstItem", "7"));
        // Class names in signatures are compared exactly, unlike the lookup by name when an object
        // is created.
        QVERIFY(!item->EqualsSignature("ttstitem", "7"));
        QVERIFY(!item->EqualsPersistentSignature("TTstItem", "7")); // never stored
        QCOMPARE(item->GetNamePath(), QStringLiteral("TTstItem.7"));
        QCOMPARE(item->Caption(), QStringLiteral("7"));
        QCOMPARE(item->ClassId(), QStringLiteral("TTstItem"));
        QVERIFY(item->IsIdChanged());
        QVERIFY(!item->IsPersistent());
    }

    // An object is in its default state while its attributes have their default values and its Id
    // is empty. Resetting the attributes restores that state, and an Id alone ends it.
    void isDefault() {
        auto item = make<TTstItem>(&connector);
        QVERIFY(item->IsDefault());
        item->AttributeByName("Qty")->SetAsInteger(1);
        QVERIFY(!item->IsDefault());
        item->ResetAttributes();
        QVERIFY(item->IsDefault());
        item->SetId(QStringLiteral("1"));
        QVERIFY(!item->IsDefault());
    }

    // Assigning from a class that does not fit is no error: both hooks run, and the attributes and
    // the Id stay as they were.
    void assignFromAnUnrelatedClassCopiesNothing() {
        auto root = make<TTstRoot>(&connector);
        auto other = make<TTstOther>(&connector);
        other->SetId(QStringLiteral("O"));
        root->hooks.clear();
        root->Assign(other.get());
        QCOMPARE(root->hooks, (QStringList{"BeforeAssign", "AfterAssign"}));
        QCOMPARE(root->AttributeByName("Title")->AsString(), QStringLiteral("init"));
        QCOMPARE(root->Id(), QString());
    }

    void assignCopiesAttributesAndClonesParts() {
        auto source = make<TTstRoot>(&connector);
        source->SetId(QStringLiteral("S"));
        source->AttributeByName("Title")->SetAsString(QStringLiteral("t"));
        // Reading Value gives the embedded object, which is created on demand, so it can be filled
        // at once.
        attr<TVaultPart>(source.get(), "Detail")
            ->Value()
            ->AttributeByName("Name")
            ->SetAsString(QStringLiteral("d"));
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        item->AttributeByName("Qty")->SetAsInteger(3);
        source->AddObject(item);
        auto target = make<TTstRoot>(&connector);
        target->Assign(source.get());
        QCOMPARE(target->Id(), QString()); // the Id is not copied
        QCOMPARE(target->AttributeByName("Title")->AsString(), QStringLiteral("t"));
        TVaultObject* detail = attr<TVaultPart>(target.get(), "Detail")->Value();
        // Parts are cloned, not shared: the target gets an object of its own with equal contents,
        // and owns it. Sharing one would leave two owners destroying the same part. The items
        // below follow the same rule.
        QVERIFY(detail != attr<TVaultPart>(source.get(), "Detail")->Value());
        QCOMPARE(detail->AttributeByName("Name")->AsString(), QStringLiteral("d"));
        QCOMPARE(detail->Owner(), target.get());
        QCOMPARE(target->ObjectCount(), 1);
        QVERIFY(target->Objects(0) != item);
        QCOMPARE(target->Objects(0)->AttributeByName("Qty")->AsInteger(), 3);
        QCOMPARE(target->Objects(0)->Owner(), target.get());
    }

    void cloneCarriesTheIdOfTopLevelObjectsOnly() {
        // Declared first so that it outlives the copy attached to it.
        TTstConnector elsewhere;
        auto root = make<TTstRoot>(&connector);
        root->SetId(QStringLiteral("R"));
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        item->SetId(QStringLiteral("I"));
        root->AddObject(item);
        // A top-level object's clone keeps its Id, and its connector when none is given. The clone
        // of an owned item has no owner and no Id, so it can be placed elsewhere without clashing
        // with the original.
        TVaultPtr<TVaultObject> rootCopy(root->Clone());
        TVaultPtr<TVaultObject> itemCopy(item->Clone(&elsewhere));
        QCOMPARE(rootCopy->Id(), QStringLiteral("R"));
        QCOMPARE(rootCopy->Connector(), &connector);
        QCOMPARE(itemCopy->Id(), QString());
        QCOMPARE(itemCopy->Connector(), &elsewhere);
        QVERIFY(!itemCopy->IsOwned());
        QCOMPARE(rootCopy->ClassName(), QStringLiteral("TTstRoot"));
    }

    void forEachAttributeWalksOwnAttributesAndItems() {
        auto root = make<TTstRoot>(&connector);
        for (int i = 0; i < 3; ++i)
            root->AddObject(TVaultObject::Create<TTstItem>(&connector));
        QStringList seen;
        // The callback gets the attribute, the container it was reached through and a position.
        // For the object's own plain attributes the container is null and the position 0.
        root->ForEachAttribute([&](TVaultAttribute* a, TVaultContainer* c, int index) {
            seen << QStringLiteral("%1/%2/%3/%4")
                        .arg(a->Owner()->ClassName(), a->Name(), c ? c->Name() : QString())
                        .arg(index);
        });
        QVERIFY(seen.contains("TTstRoot/Items/Items/0"));
        // Position 0 belongs to the container itself and its items count from 1, so the third item
        // is reported with 3.
        QVERIFY(seen.contains("TTstItem/Qty/Items/3"));
        QVERIFY(seen.contains("TTstRoot/Title//0"));
        // The part's object exists (Detail is read on the walk only when it already holds one).
        QVERIFY(!seen.contains("TTstItem/Name//0"));
        // Reading Value creates the embedded object, so the next walk includes its attributes.
        attr<TVaultPart>(root.get(), "Detail")->Value();
        seen.clear();
        root->ForEachAttribute([&](TVaultAttribute* a, TVaultContainer*, int) { seen << a->Name(); });
        // One Name from each of the three items and one from the object in Detail.
        QCOMPARE(seen.count("Name"), 4);
        // An empty callback is accepted, and nothing is called.
        root->ForEachAttribute({});
    }

    // Raw pointers are used because the listener drops the root's sole reference in mid-call. The
    // root is finalized first, and the item, whose notification is still running, only after it.
    // Both pointers are dead once the assignment returns.
    void anObjectFreedByItsOwnListenerOutlivesTheNotification() {
        TVaultObject* root = TVaultObject::Create<TTstRoot>(&connector);
        TVaultObject* item = TVaultObject::Create<TTstItem>(&connector);
        root->AddObject(item);
        // The listener lets go of the top-level object while the part's change is still climbing.
        item->OnChange = [root](TVaultObject*) { root->Free(); };
        item->AttributeByName("Name")->SetAsString(QStringLiteral("x"));
        QCOMPARE(hookLog(),
                 (QStringList{"Finalize TTstRoot ", "FinalizeTransient TTstRoot ", "Finalize TTstItem "}));
    }

    // The first flag says whether a missing object is to be made. Without it the result is null,
    // and the log shows that a trial object was created and destroyed on the way.
    void retrievingWithoutAStore() {
        // Nothing is kept in a store for embedded classes: not found, or a new object with that Id.
        QCOMPARE(TVaultObject::Retrieve(TTstRoot::StaticClassInfo(), "R1", false, false, &connector),
                 nullptr);
        QCOMPARE(hookLog(), (QStringList{"Finalize TTstRoot ", "FinalizeTransient TTstRoot "}));
        TVaultPtr<TVaultObject> made(
            TVaultObject::Retrieve(TTstRoot::StaticClassInfo(), "R1", true, false, &connector));
        QCOMPARE(made->Id(), QStringLiteral("R1"));
        QCOMPARE(made->RefCount(), 1);
        // An object made this way goes through the full creation, ending with AfterCreate.
        QVERIFY(static_cast<TTstRoot*>(made.get())->hooks.endsWith("AfterCreate"));
        // A stored class needs the connector's broker, which this connector does not have.
        TVaultClassMetadata* metadata = TTstOther::MetadataOf(TTstOther::StaticClassInfo());
        // The metadata belongs to the class, not to this test, so the setting is put back at the
        // end; otherwise later uses of TTstOther would ask for a broker.
        metadata->SetPersistence(peStored);
        try {
            // Asking for a new object does not help here: a stored class has to be looked up
            // first, and that takes the broker.
            TVaultObject::Retrieve(TTstOther::StaticClassInfo(), "O1", true, false, &connector);
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Unassigned broker"));
        }
        metadata->SetPersistence(peEmbedded);
    }

    // The connector dies at the end of the inner block while the item lives on. The item must
    // notice and drop its link, after which attributes can still be set and an Id can still be
    // generated.
    void aConnectorThatGoesAwayLeavesItsObjectsAbandoned() {
        auto item = make<TTstItem>(&connector);
        {
            auto temporary = std::make_unique<TTstConnector>();
            item->SetConnector(temporary.get());
        }
        QVERIFY(item->IsAbandoned());
        item->AttributeByName("Name")->SetAsString(QStringLiteral("still usable"));
        item->CheckId();
        QCOMPARE(item->Id().size(), 32);
    }
};

// This main creates no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestVaultObject)
#include "tst_VaultObject.moc"
