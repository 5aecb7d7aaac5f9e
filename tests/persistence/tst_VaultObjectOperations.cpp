// Store, dispose and refresh of persistent objects through a broker that keeps records in memory: what
// reaches the broker, the hooks, the persistent state, the transaction frame and the error handler.

#include "MemoryConnector.h"
#include "ObjectAccess.h"

#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultObjectStore.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/library/VaultStartup.h"

#include <QTest>

#include <utility>

namespace {

// A stored class with a name and a part of its own class; it logs its hooks and answers the verdict and the
// error action it is given.
class TOpsItem : public TVaultObject {
    COURTLOG_CLASSINFO(TOpsItem)
public:
    // The hooks of this one instance in the order they ran. Tests clear the list after their
    // setup, so that it holds only what the operation under test caused.
    QStringList hooks;
    // The answer to every operation except a retrieval. It belongs to the instance, so a test can
    // store an item under ovAllow first and refuse the next operation on the same item.
    TVaultOperationVerdict verdict = TVaultOperationVerdict::ovAllow;
    // The next AfterStore or AfterDispose raises, once the broker has done its part.
    bool failAfter = false;

    // FindAttribute's result is used without a check, so the class has to be described in the
    // model, as initTestCase does, before a name is read or set.
    QString Name() const { return FindAttribute(QStringLiteral("Name"))->AsString(); }
    void SetName(const QString& value) { FindAttribute(QStringLiteral("Name"))->SetAsString(value); }
    // The unchecked cast holds because the model declares Child as a part whose object class is
    // TOpsItem.
    TOpsItem* Child() { return static_cast<TOpsItem*>(attr<TVaultPart>(this, "Child")->Value()); }

    // Kept apart from the verdict: it answers the CanStore question alone and can differ between
    // an owner and its part.
    bool canStore = true;
    // What a retrieval is answered: the instance asked is made by the retrieval itself.
    static inline TVaultOperationVerdict retrieveVerdict = TVaultOperationVerdict::ovAllow;
    // The creation and retrieval hooks run by any instance, and the dispose hooks that ran to their end.
    static inline int creationHooks = 0;
    // Static because the object may be gone by the time a test reads the count, as when a handler
    // frees it during its own dispose.
    static inline int disposeEnds = 0;

    // A retrieval asks an instance it has only just made, which no test could prepare, so that
    // answer comes from the static member. Every other operation gets the instance's own verdict.
    TVaultOperationVerdict CheckOperation(TVaultOperationType type) override {
        return type == TVaultOperationType::otRetrieve ? retrieveVerdict : verdict;
    }
    bool CanStore() const override { return canStore; }

protected:
    TOpsItem() = default;
    void BeforeStore() override { hooks << QStringLiteral("BeforeStore"); }
    // The hook is logged before the throw, so a failed store still shows that it got this far. The
    // exchange clears the flag first, which makes exactly one store fail and lets the next one
    // through.
    void AfterStore() override {
        hooks << QStringLiteral("AfterStore");
        if (std::exchange(failAfter, false)) throw EConvertError(QStringLiteral("after store broke"));
    }
    // Creation and retrieval raise the same counter, so a count of 1 after a retrieval means that
    // one of the two hooks ran and not both.
    void AfterCreate() override { ++creationHooks; }
    void AfterRetrieve() override { ++creationHooks; }
    void BeforeDispose() override { hooks << QStringLiteral("BeforeDispose"); }
    // The count goes up before the possible throw, so a dispose made to fail here is counted as
    // well. As in AfterStore, the flag is cleared by the throw it causes.
    void AfterDispose() override {
        hooks << QStringLiteral("AfterDispose");
        ++disposeEnds;
        if (std::exchange(failAfter, false)) throw EConvertError(QStringLiteral("after dispose broke"));
    }
    void BeforeRefresh() override { hooks << QStringLiteral("BeforeRefresh"); }
    void AfterRefresh() override { hooks << QStringLiteral("AfterRefresh"); }
};

} // namespace

// The factory makes the object through the protected default constructor; tests get their
// instances through make or Retrieve instead of calling new themselves.
COURTLOG_DEFINE_CLASSINFO(TOpsItem, TVaultObject, ([] { return new TOpsItem; }))

class TestVaultObjectOperations : public QObject {
    Q_OBJECT
    std::unique_ptr<TMemoryConnector> m_connector;

    // The broker is reached through the connector on each call, so it must not be used once a test
    // has reset m_connector.
    TMemoryBroker* broker() { return m_connector->Store(); }

    // Gives a new item that is not stored yet but already counts as changed, because its
    // attributes were set. The returned pointer holds the only reference. An empty id leaves the
    // item without one.
    TVaultPtr<TOpsItem> newItem(const QString& id, const QString& name) {
        auto item = make<TOpsItem>(m_connector.get());
        item->SetId(id);
        item->SetName(name);
        return item;
    }

    // The name the database holds for that Id, read through a second connector on the same records, since
    // this connector hands out its cached objects instead of reading again.
    QString storedName(const QString& id) {
        // The reader is declared before the object it loads, so the object is released while its
        // connector still exists.
        TMemoryConnector reader;
        // The records are copied as they are now. The read is logged by the reader's own broker,
        // so calling this helper adds nothing to the log a test compares.
        reader.Store()->records = broker()->records;
        TVaultPtr<TVaultObject> found(
            TVaultObject::Retrieve(TOpsItem::StaticClassInfo(), id, false, false, &reader));
        // The marker tells a missing record from one that is stored with an empty name.
        return found ? static_cast<TOpsItem*>(found.get())->Name() : QStringLiteral("(none)");
    }

private slots:
    // Runs once before all tests. The framework is started, the class registered and then
    // described in the global model; peStored is what makes its objects go to the broker as
    // records of their own.
    void initTestCase() {
        VaultStartup::VaultStartup();
        VaultMetadata::VaultRegisterClasses({&TOpsItem::StaticClassInfo()});
        VaultModelTable::AddClass(VaultMetadata::GlobalModel()->ClassMetadatas(),
                                  {"TOpsItem",
                                   "",
                                   {{.name = "Name", .type = atString, .size = 20},
                                    {.name = "Child", .type = atPart, .objectClassName = "TOpsItem"}}})
            ->SetPersistence(peStored);
    }
    // Runs before every test and every data row, so each starts with no records, an empty log and
    // transaction counters at zero. The retrieval verdict is static and would otherwise carry a
    // refusal over into the next row.
    void init() {
        m_connector = std::make_unique<TMemoryConnector>();
        TOpsItem::retrieveVerdict = TVaultOperationVerdict::ovAllow;
    }
    // The test function's own pointers have been released by now, so the connector goes after the
    // objects that used it. If the test dropped the connector itself, the reset does nothing.
    void cleanup() { m_connector.reset(); }

    void storeReachesTheBrokerOnlyForANewOrChangedObject() {
        auto item = newItem("A", "first");
        QStringList actions;
        // The same event fires twice per store, and its flag tells the call before the broker's
        // part from the one after it.
        item->OnStoreAction = [&](TVaultObject*, bool before) { actions << (before ? "before" : "after"); };
        item->Store();
        QCOMPARE(item->hooks, QStringList({"BeforeStore", "AfterStore"}));
        QCOMPARE(actions, QStringList({"before", "after"}));
        QCOMPARE(broker()->log, QStringList{"store A"});
        QVERIFY(item->IsPersistent());
        QCOMPARE(item->PersistentId(), QStringLiteral("A"));
        QVERIFY(!item->IsChanged());
        QCOMPARE(item->ChangeCount(), 0);
        // One store opens and commits one transaction of its own when none is running.
        QCOMPARE(m_connector->starts, 1);
        QCOMPARE(m_connector->commits, 1);

        // Nothing has changed since the last store, so the broker is not asked again and the log
        // stays at one entry.
        item->Store();
        QCOMPARE(broker()->log.size(), 1);
        item->SetName("second");
        item->Store();
        // A first store and an update look the same in the log, so the record itself is read to
        // show that the new name arrived.
        QCOMPARE(broker()->log, QStringList({"store A", "store A"}));
        QCOMPARE(storedName("A"), QStringLiteral("second"));
    }

    void anObjectWithoutIdGetsOneWhenStored() {
        auto item = newItem(QString(), "first");
        item->Store();
        // The id is made during the store, and the persistent id has to match it, or the record
        // could not be found again under the object's own id.
        QVERIFY(!item->Id().isEmpty());
        QCOMPARE(item->PersistentId(), item->Id());
        QCOMPARE(storedName(item->Id()), QStringLiteral("first"));
    }

    // A part's data travels with its owner.
    void aPartRunsOnlyItsHooksAndStaysChanged() {
        // The owner is never stored here, so nothing else could make the part persistent or clear
        // its changes.
        auto item = newItem("A", "owner");
        TOpsItem* part = item->Child();
        part->SetName("part");
        broker()->log.clear();
        part->Store();
        QCOMPARE(part->hooks, QStringList({"BeforeStore", "AfterStore"}));
        QCOMPARE(broker()->log, QStringList());
        QVERIFY(part->IsChanged());
        QVERIFY(!part->IsPersistent());
    }

    // Each row starts from a record named "first" and an object named "changed" whose next store
    // fails once. The list of conflict actions has one entry per attempt that reached the broker,
    // so its length shows whether the handler's choice led to a second try.
    void theErrorHandlerChoosesWhatFollowsAFailedStore_data() {
        QTest::addColumn<TVaultErrorAction>("action");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QList<TVaultConflictAction>>("conflictActions");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("changed");
        using C = TVaultConflictAction;
        QTest::newRow("error") << TVaultErrorAction::eaError
                               << "Error storing object TOpsItem('A'): \"disk full\"" << QList<C>{C::caIgnore}
                               << "changed"
                               << "first" << true;
        // The second attempt repeats the caller's caIgnore. Only one failure is set up, so it
        // succeeds, the record becomes "changed" and the caller sees no error.
        QTest::newRow("retry") << TVaultErrorAction::eaRetry << QString()
                               << QList<C>{C::caIgnore, C::caIgnore} << "changed"
                               << "changed" << false;
        // Ignoring also stores a second time, but with caFail in place of the caller's caIgnore.
        QTest::newRow("ignore") << TVaultErrorAction::eaIgnore << QString()
                                << QList<C>{C::caIgnore, C::caFail} << "changed"
                                << "changed" << false;
        // Cancelling gives up quietly: no error reaches the caller, the record stays "first" and
        // the object keeps its unsaved change.
        QTest::newRow("cancel") << TVaultErrorAction::eaCancel << QString() << QList<C>{C::caIgnore}
                                << "changed"
                                << "first" << true;
        // Reverting drops the change instead of storing it: the object takes the name "first"
        // again and is no longer changed, with one store attempt in all.
        QTest::newRow("revert") << TVaultErrorAction::eaRevert << QString() << QList<C>{C::caIgnore}
                                << "first"
                                << "first" << false;
    }
    void theErrorHandlerChoosesWhatFollowsAFailedStore() {
        QFETCH(TVaultErrorAction, action);
        QFETCH(QString, error);
        auto item = newItem("A", "first");
        item->Store();
        item->SetName("changed");
        // The setup store has left its own conflict action here, which would count as an extra
        // attempt.
        broker()->storeActions.clear();
        broker()->failingStores = 1;
        // Starts at a value no failure reports, so the comparison below also fails if the handler
        // was never called.
        TVaultOperationType failedOperation = TVaultOperationType::otNone;
        item->OnError = [&](TObject*, TVaultOperationType operationType, std::exception_ptr,
                            TVaultErrorAction& chosen) {
            failedOperation = operationType;
            chosen = action;
        };
        QString raised;
        try {
            item->Store(TVaultConflictAction::caIgnore);
        } catch (const EVaultError& e) {
            raised = e.Message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(failedOperation, TVaultOperationType::otStore);
        QTEST(broker()->storeActions, "conflictActions");
        QTEST(item->Name(), "name");
        QTEST(storedName("A"), "stored");
        QTEST(item->IsChanged(), "changed");
        QVERIFY(item->IsPersistent());
        // Whatever the handler chose, the failed attempt's transaction is rolled back once. A
        // second attempt runs in a transaction of its own, and none is left open.
        QCOMPARE(m_connector->rollbacks, 1);
        QVERIFY(!m_connector->InTransaction());
    }

    // The broker stored the object, then the store failed and its transaction was rolled back: the object
    // is as before, so the next store stores it again instead of taking it for stored and unchanged.
    void aFailedStoreLeavesTheObjectAsItWas_data() {
        QTest::addColumn<bool>("persistent");
        QTest::newRow("new") << false;
        QTest::newRow("persistent and changed") << true;
    }
    void aFailedStoreLeavesTheObjectAsItWas() {
        QFETCH(bool, persistent);
        auto item = newItem("A", "first");
        if (persistent) {
            item->Store();
            item->SetName("changed");
        }
        // Taken before the failure, because the object must come back with the same number of
        // changes and not merely be marked as changed.
        const int changeCount = item->ChangeCount();
        QVERIFY(changeCount > 0);
        item->failAfter = true;
        // AfterStore raises when the broker has already taken the record. The error reaches the
        // caller as EConvertError, unlike a broker failure, which arrives as an EVaultError naming
        // the object.
        QVERIFY_THROWS_EXCEPTION(EConvertError, item->Store());
        QCOMPARE(m_connector->rollbacks, 1);
        QCOMPARE(item->IsPersistent(), persistent);
        QVERIFY(item->IsChanged());
        QCOMPARE(item->ChangeCount(), changeCount);
        broker()->log.clear();
        // failAfter has cleared itself, so this store runs through. Its log entry proves that the
        // object was not taken for stored after the rollback.
        item->Store();
        QCOMPARE(broker()->log, QStringList{"store A"});
        QVERIFY(item->IsPersistent() && !item->IsChanged());
    }

    // The handler let go of the connector and asked for another try: an abandoned object is not stored, and
    // the failure is reported.
    void anObjectAbandonedByTheErrorHandlerIsNotStoredAgain() {
        auto item = newItem("A", "first");
        broker()->failingStores = 1;
        int calls = 0;
        item->OnError = [&](TObject*, TVaultOperationType, std::exception_ptr, TVaultErrorAction& action) {
            ++calls;
            // This destroys the connector, and its broker with it, in the middle of the store.
            // From here on the test may look only at the item, not at broker().
            m_connector.reset();
            action = TVaultErrorAction::eaRetry;
        };
        QString raised;
        try {
            item->Store();
        } catch (const EVaultError& e) {
            raised = e.Message();
        }
        QCOMPARE(raised, QStringLiteral("Error storing object TOpsItem('A'): \"disk full\""));
        // The answer was to retry, yet the handler is asked once: with the connector gone there is
        // no second attempt that could fail, and the first error is the one reported.
        QCOMPARE(calls, 1);
        QVERIFY(item->IsAbandoned());
        QVERIFY(!item->IsPersistent());
    }

    // An error from outside the framework is reported with the object it concerned.
    void aFailedReadNamesTheObject_data() {
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("error");
        QTest::newRow("retrieve") << false << "Error retrieving object TOpsItem('A'): \"disk full\"";
        QTest::newRow("refresh") << true << "Error refreshing object TOpsItem('A'): \"disk full\"";
    }
    void aFailedReadNamesTheObject() {
        QFETCH(bool, refresh);
        auto item = newItem("A", "first");
        item->Store();
        // Set after the store, so that just the next read fails.
        broker()->failingRetrieves = 1;
        QString raised;
        try {
            if (refresh) {
                item->Refresh();
            } else {
                // Gone from memory, so the retrieval reaches the database.
                item.reset();
                // The temporary pointer takes over the reference, should the retrieval return an
                // object instead of raising.
                TVaultPtr<TVaultObject>(TVaultObject::Retrieve(TOpsItem::StaticClassInfo(), "A", false, false,
                                                               m_connector.get()));
            }
        } catch (const EVaultError& e) {
            raised = e.Message();
            // The broker's own error is kept inside the reported one, so a caller can still get at
            // the cause.
            QVERIFY(e.InnerException());
        }
        QTEST(raised, "error");
    }

    // Stored inside a transaction of someone else's: only that transaction's end tells whether the store
    // holds.
    void aNewObjectStoredInsideATransactionFollowsItsEnd_data() {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("rolled back") << false;
    }
    void aNewObjectStoredInsideATransactionFollowsItsEnd() {
        QFETCH(bool, commit);
        auto item = newItem("A", "first");
        m_connector->StartTransaction();
        item->Store();
        // Inside the open transaction the object already counts as stored and unchanged, although
        // a rollback can still undo that.
        QVERIFY(item->IsPersistent() && !item->IsChanged());
        if (commit)
            m_connector->CommitTransaction();
        else
            m_connector->RollbackTransaction();
        // After a commit the object stays persistent and unchanged. After a rollback it is new and
        // changed again, as it was before the store.
        QCOMPARE(item->IsPersistent(), commit);
        QCOMPARE(item->IsChanged(), !commit);
        // Either end has to use up the state saved for the transaction; a level left over would
        // upset the next one.
        QCOMPARE(item->SaveStateLevel(), 0);
        broker()->log.clear();
        item->Store();
        // After the commit there is nothing left to store. After the rollback the same call has to
        // write the record anew.
        QCOMPARE(broker()->log, commit ? QStringList() : QStringList{"store A"});
    }

    // The broker disposed of the object, then the dispose failed: the object is still persistent, and the
    // next dispose takes it out.
    void aFailedDisposeLeavesTheObjectPersistent() {
        auto item = newItem("A", "first");
        item->Store();
        item->failAfter = true;
        QVERIFY_THROWS_EXCEPTION(EConvertError, item->Dispose());
        QCOMPARE(m_connector->rollbacks, 1);
        QCOMPARE(item->PersistentId(), QStringLiteral("A"));
        broker()->log.clear();
        // Only a persistent object is sent to the broker for disposal, so the logged "dispose A"
        // confirms that the failed attempt left it persistent.
        item->Dispose();
        QCOMPARE(broker()->log, QStringList{"dispose A"});
        QVERIFY(!item->IsPersistent());
    }

    // The operation numbers are 0 for store, 1 for dispose and 2 for refresh. Denying raises an
    // error that names the object, aborting raises a general one, and skipping returns without an
    // error.
    void theVerdictDecidesWhetherAnOperationRuns_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<TVaultOperationVerdict>("verdict");
        QTest::addColumn<QString>("error");
        QTest::newRow("store denied")
            << 0 << TVaultOperationVerdict::ovDeny << "Denied store of object TOpsItem('A')";
        QTest::newRow("dispose denied")
            << 1 << TVaultOperationVerdict::ovDeny << "Denied dispose of object TOpsItem('A')";
        QTest::newRow("refresh denied")
            << 2 << TVaultOperationVerdict::ovDeny << "Denied refresh of object TOpsItem('A')";
        QTest::newRow("store aborted") << 0 << TVaultOperationVerdict::ovAbort << "Operation aborted";
        QTest::newRow("dispose skipped") << 1 << TVaultOperationVerdict::ovSkip << QString();
        QTest::newRow("refresh skipped") << 2 << TVaultOperationVerdict::ovSkip << QString();
    }
    void theVerdictDecidesWhetherAnOperationRuns() {
        QFETCH(int, operation);
        QFETCH(TVaultOperationVerdict, verdict);
        QFETCH(QString, error);
        auto item = newItem("A", "first");
        item->Store();
        // Gives every operation something to do: a store would have a change to write, and a
        // refresh would set the name back to "first". Without it, an unchanged item would prove
        // nothing.
        item->SetName("changed");
        item->hooks.clear();
        broker()->log.clear();
        item->verdict = verdict;
        QString raised;
        try {
            if (operation == 0) item->Store();
            if (operation == 1) item->Dispose();
            if (operation == 2) item->Refresh();
        } catch (const Exception& e) {
            raised = e.Message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(item->hooks, QStringList());
        QCOMPARE(broker()->log, QStringList());
        QVERIFY(item->IsPersistent());
        QCOMPARE(item->Name(), QStringLiteral("changed"));
    }

    void disposeTakesAPersistentObjectOutAndNeverFreesIt() {
        auto item = newItem("A", "first");
        // The item was never stored, so there is nothing to take out and not even the hooks run.
        item->Dispose();
        QCOMPARE(item->hooks, QStringList());
        item->Store();
        item->hooks.clear();
        item->Dispose();
        QCOMPARE(item->hooks, QStringList({"BeforeDispose", "AfterDispose"}));
        QCOMPARE(broker()->log.last(), QStringLiteral("dispose A"));
        QVERIFY(!item->IsPersistent());
        // The test's own reference is the only one left, and the object can still be read after
        // its record is gone.
        QCOMPARE(item->RefCount(), 1);
        QCOMPARE(storedName("A"), QStringLiteral("(none)"));
        QCOMPARE(item->Name(), QStringLiteral("first"));
    }

    void refreshReadsTheStoredRecordAgain() {
        auto item = newItem("A", "first");
        // A new object has no record to read, so the call leaves the broker alone and the name
        // stays "first".
        item->Refresh();
        QCOMPARE(broker()->log, QStringList());
        item->Store();
        item->SetName("changed");
        item->hooks.clear();
        item->Refresh();
        QCOMPARE(item->hooks, QStringList({"BeforeRefresh", "AfterRefresh"}));
        QCOMPARE(item->Name(), QStringLiteral("first"));
        QVERIFY(!item->IsChanged());
        QVERIFY(item->IsPersistent());

        // Gone from the database: the object is reset and no longer persistent.
        broker()->records.clear();
        // Finding no record is not an error here: the refresh clears the attributes, which is why
        // the name comes back empty.
        item->Refresh();
        QCOMPARE(item->Name(), QString());
        QVERIFY(!item->IsPersistent());
    }

    // A part refreshes its owner.
    void aPartRefreshesItsOwner() {
        auto item = newItem("A", "first");
        item->Store();
        item->Child()->Refresh();
        QCOMPARE(broker()->log.last(), QStringLiteral("retrieve A"));
    }

    void aRetrievedObjectIsPersistentUnderItsId() {
        // The temporary pointer lets go of the item at the end of this statement, so the retrieval
        // below has to read the record.
        newItem("A", "first")->Store();
        TVaultPtr<TVaultObject> found(
            TVaultObject::Retrieve(TOpsItem::StaticClassInfo(), "A", false, false, m_connector.get()));
        QVERIFY(found && found->IsPersistent());
        QCOMPARE(found->PersistentId(), QStringLiteral("A"));
        QVERIFY(!found->IsChanged());
    }
    // --- retrieval through the cache -------------------------------------------------------------------

    void retrieveHandsOutTheLoadedObjectFirst_data() {
        // The outcome text drives the test as well as describing the result: "same" expects the
        // cached instance, and the ending "refreshed" makes the call ask for a refresh.
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("createIfMissing");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("reads");
        QTest::newRow("cached") << "A" << false << "same" << QStringList();
        QTest::newRow("cached, refreshed") << "A" << false << "same, refreshed" << QStringList{"retrieve A"};
        QTest::newRow("stored, not cached") << "S" << false << "persistent" << QStringList{"retrieve S"};
        QTest::newRow("missing") << "X" << false << "none" << QStringList{"retrieve X"};
        QTest::newRow("missing, created") << "X" << true << "new" << QStringList{"retrieve X"};
    }
    void retrieveHandsOutTheLoadedObjectFirst() {
        QFETCH(QString, id);
        QFETCH(bool, createIfMissing);
        QFETCH(QString, outcome);
        auto cached = newItem("A", "cached");
        cached->Store();
        {
            // The inner scope releases this item after storing it, so "S" has a record but no
            // loaded object, while "A" stays loaded through the outer pointer.
            auto other = newItem("S", "stored");
            other->Store();
        }
        const bool refresh = outcome.endsWith(QStringLiteral("refreshed"));
        broker()->log.clear();
        // Creating the two setup items has already raised this static counter.
        TOpsItem::creationHooks = 0;
        TVaultPtr<TVaultObject> found(TVaultObject::Retrieve(TOpsItem::StaticClassInfo(), id, createIfMissing,
                                                             refresh, m_connector.get()));
        QTEST(broker()->log, "reads");
        if (outcome.startsWith(QStringLiteral("same"))) {
            QCOMPARE(found.get(), cached.get());
            // One reference is held by the test and one was handed out by the retrieval, which the
            // receiving pointer has to give back.
            QCOMPARE(cached->RefCount(), 2);
            QCOMPARE(TOpsItem::creationHooks, 0);
        } else if (outcome == QStringLiteral("none")) {
            QVERIFY(!found);
        } else {
            QVERIFY(found);
            QCOMPARE(found->Id(), id);
            QCOMPARE(found->IsPersistent(), outcome == QStringLiteral("persistent"));
            // An object made for a missing record is not entered in the cache, as it has no
            // persistent id yet; one that was read is found under its id.
            QCOMPARE(m_connector->FindObjectStore(TOpsItem::StaticClassInfo())->Find(id),
                     found->IsPersistent() ? found.get() : nullptr);
            QCOMPARE(TOpsItem::creationHooks, 1);
        }
    }

    void theVerdictDecidesWhatARetrievalGives_data() {
        QTest::addColumn<TVaultOperationVerdict>("verdict");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("given");
        QTest::newRow("allow") << TVaultOperationVerdict::ovAllow << QString() << true;
        QTest::newRow("skip") << TVaultOperationVerdict::ovSkip << QString() << false;
        QTest::newRow("abort") << TVaultOperationVerdict::ovAbort << "EAbort Operation aborted" << false;
        QTest::newRow("deny") << TVaultOperationVerdict::ovDeny
                              << "EVaultError Denied retrieve of object TOpsItem('S')" << false;
    }
    void theVerdictDecidesWhatARetrievalGives() {
        QFETCH(TVaultOperationVerdict, verdict);
        QFETCH(bool, given);
        newItem("S", "stored")->Store();
        TOpsItem::retrieveVerdict = verdict;
        TVaultPtr<TVaultObject> found;
        QTEST(errorOf([&] {
                  // createIfMissing is on, yet a skipped retrieval gives nothing: a refused record
                  // is not replaced by a new object.
                  found.reset(TVaultObject::Retrieve(TOpsItem::StaticClassInfo(), "S", true, false,
                                                     m_connector.get()));
              }),
              "error");
        QCOMPARE(bool(found), given);
        // What was read and refused leaves no entry behind.
        if (!given) QCOMPARE(m_connector->FindObjectStore(TOpsItem::StaticClassInfo())->Find("S"), nullptr);
        auto item = newItem("B", "b");
        item->verdict = verdict;
        // Asking whether an operation is allowed gives plain false for skip, abort and deny alike,
        // while running the operation would raise for the last two.
        QCOMPARE(item->IsOperationAllowed(TVaultOperationType::otStore), given);
    }

    void anOwnedObjectMayBeDisposedWhenItsOwnerMay() {
        auto item = newItem("A", "owner");
        QVERIFY(item->Child()->CanDispose());
        // Only the owner is changed. The part still answers true for its own CanStore, so its
        // refused disposal must come from the owner.
        item->canStore = false;
        QVERIFY(!item->CanDispose());
        QVERIFY(!item->Child()->CanDispose());
        QVERIFY(item->Child()->CanStore());
    }

    void addToCacheMakesTheIdPersistent() {
        auto item = newItem("A", "first");
        item->AddToCache();
        // No store has taken place; entering the cache is enough to set the persistent id, and the
        // retrieval then finds the object without reading.
        QCOMPARE(item->PersistentId(), QStringLiteral("A"));
        TVaultPtr<TVaultObject> found(
            TVaultObject::Retrieve(TOpsItem::StaticClassInfo(), "A", false, false, m_connector.get()));
        QCOMPARE(found.get(), item.get());
        QVERIFY(broker()->log.isEmpty());
    }

    void refreshAllReportsItsProgressUpToAHundred() {
        // Keeps the objects referenced, because RefreshAll works on what is loaded and an item
        // nobody holds would be gone from the cache.
        std::vector<TVaultPtr<TOpsItem>> items;
        for (const char* id : {"D", "B", "A", "C"}) {
            items.push_back(newItem(id, "name"));
            items.back()->Store();
        }
        broker()->log.clear();
        QList<int> shares;
        TObject* sender = nullptr;
        TVaultObject::RefreshAll(TOpsItem::StaticClassInfo(), m_connector.get(),
                                 [&](TObject* from, int share, bool&) {
                                     sender = from;
                                     shares << share;
                                 });
        // With four objects each step adds a quarter. The ids were stored as D, B, A, C, but the
        // reads below come in the order of the ids.
        QCOMPARE(shares, (QList<int>{25, 50, 75, 100}));
        QCOMPARE(sender, m_connector->FindObjectStore(TOpsItem::StaticClassInfo()));
        QCOMPARE(broker()->log, (QStringList{"retrieve A", "retrieve B", "retrieve C", "retrieve D"}));

        broker()->log.clear();
        // The handler is asked after each object. At 25 it lets the walk go on and at 50 it stops
        // it, so A and B are read while C and D are not.
        TVaultObject::RefreshAll(TOpsItem::StaticClassInfo(), m_connector.get(),
                                 [&](TObject*, int share, bool& goOn) { goOn = share < 50; });
        QCOMPARE(broker()->log, (QStringList{"retrieve A", "retrieve B"}));

        // An object the database lost leaves the cache on the way; the walk and its share go on.
        broker()->records.remove("B");
        shares.clear();
        TVaultObject::RefreshAll(TOpsItem::StaticClassInfo(), m_connector.get(),
                                 [&](TObject*, int share, bool&) { shares << share; });
        // The shares still count four objects, as at the start of the walk, although one is
        // dropped on the way and three remain.
        QCOMPARE(shares, (QList<int>{25, 50, 75, 100}));
        QCOMPARE(m_connector->FindObjectStore(TOpsItem::StaticClassInfo())->Count(), 3);

        QCOMPARE(errorOf([] { TVaultObject::RefreshAll(TOpsItem::StaticClassInfo(), nullptr); }),
                 QStringLiteral("EVaultError Unassigned connector"));
    }

    // --- the frame's limits ---------------------------------------------------------------------------

    void aHandlerThatAlwaysRetriesGivesUpAfter32Runs_data() {
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<TVaultErrorAction>("action");
        QTest::newRow("store, retry") << false << TVaultErrorAction::eaRetry;
        QTest::newRow("store, ignore") << false << TVaultErrorAction::eaIgnore;
        QTest::newRow("refresh, retry") << true << TVaultErrorAction::eaRetry;
        QTest::newRow("refresh, revert") << true << TVaultErrorAction::eaRevert;
    }
    void aHandlerThatAlwaysRetriesGivesUpAfter32Runs() {
        QFETCH(bool, refresh);
        QFETCH(TVaultErrorAction, action);
        auto item = newItem("A", "first");
        item->Store();
        item->SetName("changed");
        broker()->log.clear();
        // Far more failures than the limit allows, so no attempt can succeed and only the limit
        // can end the loop.
        broker()->failingStores = broker()->failingRetrieves = 1000;
        int asked = 0;
        item->OnError = [&](TObject*, TVaultOperationType, std::exception_ptr, TVaultErrorAction& answer) {
            ++asked;
            answer = action;
        };
        const QString error = errorOf([&] { refresh ? item->Refresh() : item->Store(); });
        QCOMPARE(error,
                 refresh ? QStringLiteral("EVaultError Error refreshing object TOpsItem('A'): \"disk full\"")
                         : QStringLiteral("EVaultError Error storing object TOpsItem('A'): \"disk full\""));
        // The handler is asked after each failed run, the last included, but its 32nd answer no
        // longer leads to another run.
        QCOMPARE(asked, 32);
        // The broker logs a read even when it fails, but a failed store leaves no entry, so only
        // the refresh rows show their runs here.
        QCOMPARE(broker()->log.size(), refresh ? 32 : 0);
        // Every run saves state and opens a transaction; after 32 failures both levels must be
        // back at zero.
        QCOMPARE(item->SaveStateLevel(), 0);
        QCOMPARE(m_connector->TransactionLevel(), 0);
    }

    void aDisposeKeepsItsObjectAliveToTheEnd() {
        auto item = newItem("A", "first");
        item->Store();
        // The smart pointer gives up its reference without releasing it, so the handler's Free
        // drops the only one the test had.
        TOpsItem* object = item.release();
        object->OnBeforeDispose = [](TVaultObject* sender) { sender->Free(); };
        TOpsItem::disposeEnds = 0;
        // The pointer must not be used after this call, so the checks below read the static
        // counter, the broker and the cache instead.
        object->Dispose();
        QCOMPARE(TOpsItem::disposeEnds, 1);
        QCOMPARE(broker()->log.last(), QStringLiteral("dispose A"));
        QCOMPARE(m_connector->FindObjectStore(TOpsItem::StaticClassInfo())->Count(), 0);
    }

    void aFailedStoreGivesTheCacheItsFormerKeyBack() {
        auto item = newItem("A", "first");
        item->Store();
        // Changing the id does not touch the persistent id. The object stays under "A" until a
        // store moves it to "B".
        item->SetId("B");
        item->failAfter = true;
        QVERIFY_THROWS_EXCEPTION(EConvertError, item->Store());
        QCOMPARE(item->PersistentId(), QStringLiteral("A"));
        TVaultObjectStore* store = m_connector->FindObjectStore(TOpsItem::StaticClassInfo());
        // The store failed after the broker's part, so the cache must have the object under "A"
        // again, with no second entry left under "B".
        QCOMPARE(store->Find("A"), item.get());
        QCOMPARE(store->Find("B"), nullptr);
        QCOMPARE(store->Count(), 1);
    }

    void saveStateJoinsTheTransactionOnceAtTheFirstLevel() {
        auto item = newItem("A", "first");
        item->Store();
        m_connector->StartTransaction();
        item->SaveState();
        // One level comes from joining the running transaction and one from the call itself. The
        // next call adds only its own, which gives 3.
        QCOMPARE(item->SaveStateLevel(), 2);
        item->SaveState();
        QCOMPARE(item->SaveStateLevel(), 3);
        QCOMPARE(m_connector->TransactedObjectCount(), 1);
        // The two calls match the two SaveState calls above. The level that belongs to the
        // transaction stays until the commit, which also drops the object from its list.
        item->ApplyState();
        item->ApplyState();
        m_connector->CommitTransaction();
        QCOMPARE(item->SaveStateLevel(), 0);
        QCOMPARE(m_connector->TransactedObjectCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectOperations)
#include "tst_VaultObjectOperations.moc"
