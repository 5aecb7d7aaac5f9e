// A master with a list of details that point back to it through a reference: the queues that wait for the
// master's store, the release of details that would keep their master alive, the upkeep of the masters'
// lists when a detail moves, and cloning with details. The objects live on a connector whose broker keeps
// object records in memory by Id.

#include "MemoryConnector.h"
#include "NVVaultTestModel.h"
#include "ObjectAccess.h"

#include "persistence/library/NVVaultAttributes.h"
#include "persistence/library/NVVaultObject.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"

#include <QMap>
#include <QTest>

#include <functional>

namespace {

// Objects of the test classes alive right now.
int& liveObjects() {
    static int count = 0;
    return count;
}

// What the test classes share: they count themselves alive, and their references and lists of references
// are of the library kinds.
template <class Base> class TDtlObject : public Base {
protected:
    TDtlObject() { ++liveObjects(); }
    ~TDtlObject() override { --liveObjects(); }
    std::unique_ptr<TVaultAttribute> NewAttribute(TVaultAttributeMetadata* item) override {
        if (auto attribute = newLibraryAttribute(this, item)) return attribute;
        return Base::NewAttribute(item);
    }
};

bool isNamed(const QString& name, const char* expected) {
    return name.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

// A master: a title, its lines (the detail list; a line points back through "Master") and tags (lines it
// only refers to). The model declares the attributes on this class; the class the tests make adds none,
// as cloning copies what the parent class declares.
class TDtlMasterBase : public TDtlObject<TNVVaultObject> {
    COURTLOG_CLASSINFO(TDtlMasterBase)
public:
    bool declaresDetails = true;
    std::function<void(TDtlMasterBase*)> onFinalize;

    TNVVaultReferences* Lines() const { return dynamic_cast<TNVVaultReferences*>(FindAttribute("Lines")); }
    TNVVaultReferences* Tags() const { return dynamic_cast<TNVVaultReferences*>(FindAttribute("Tags")); }
    QString Title() const { return FindAttribute("Title")->AsString(); }
    void SetTitle(const QString& value) { FindAttribute("Title")->SetAsString(value); }

    int GetDetailContainerCount() const override { return declaresDetails ? 1 : 0; }
    void GetDetailContainer(int, TVaultContainer*& container, QString& masterAttribName) const override {
        container = Lines();
        masterAttribName = QStringLiteral("Master");
    }
    TVaultAttribute* FindOwnAttribute(const QString& name) const override {
        if (isNamed(name, "Lines") || isNamed(name, "Tags")) return FindAttribute(name);
        return TNVVaultObject::FindOwnAttribute(name);
    }
    void CanCloneAttribute(TVaultAttribute* attribute, bool& canClone) const override {
        TNVVaultObject::CanCloneAttribute(attribute, canClone);
        if (attribute == Lines()) canClone = true;
    }

protected:
    TDtlMasterBase() = default;
    void Finalize() override {
        if (onFinalize) onFinalize(this);
        TNVVaultObject::Finalize();
    }
};

class TDtlMaster : public TDtlMasterBase {
    COURTLOG_CLASSINFO(TDtlMaster)
protected:
    TDtlMaster() = default;
};

// A line: a text, a quantity and its master.
class TDtlLineBase : public TDtlObject<TNVVaultObject> {
    COURTLOG_CLASSINFO(TDtlLineBase)
public:
    // Its finalization raises.
    bool failFinalize = false;

    TNVVaultReference* MasterRef() const { return dynamic_cast<TNVVaultReference*>(FindAttribute("Master")); }
    QString Text() const { return FindAttribute("Text")->AsString(); }
    int Qty() const { return FindAttribute("Qty")->AsInteger(); }

    int GetMasterReferenceCount() const override { return 1; }
    void GetReferenceToMaster(int, TNVVaultReference*& reference,
                              QString& masterContainerName) const override {
        reference = MasterRef();
        masterContainerName = QStringLiteral("Lines");
    }

protected:
    TDtlLineBase() = default;
    void Finalize() override {
        TNVVaultObject::Finalize();
        if (failFinalize) throw EConvertError(QStringLiteral("line broke"));
    }
};

class TDtlLine : public TDtlLineBase {
    COURTLOG_CLASSINFO(TDtlLine)
protected:
    TDtlLine() = default;
};

void setupDetailModel() {
    GameModelRows::Load();
    VaultMetadata::VaultRegisterClasses({&TDtlMasterBase::StaticClassInfo(), &TDtlMaster::StaticClassInfo(),
                                         &TDtlLineBase::StaticClassInfo(), &TDtlLine::StaticClassInfo()});
    using VaultModelTable::AddClass;
    TVaultClassMetadatas* model = VaultMetadata::GlobalModel()->ClassMetadatas();
    const QList<TVaultClassMetadata*> classes = {
        AddClass(model, {"TDtlMasterBase",
                         "TNVVaultObject",
                         {{.name = "Title", .type = atString, .size = 40},
                          {.name = "Lines", .type = atReferences, .objectClassName = "TDtlLine"},
                          {.name = "Tags", .type = atReferences, .objectClassName = "TDtlLine"}}}),
        AddClass(model, {"TDtlMaster", "TDtlMasterBase", {}}),
        AddClass(model, {"TDtlLineBase",
                         "TNVVaultObject",
                         {{.name = "Text", .type = atString, .size = 40},
                          {.name = "Qty", .type = atInteger},
                          {.name = "Master", .type = atReference, .objectClassName = "TDtlMaster"}}}),
        AddClass(model, {"TDtlLine", "TDtlLineBase", {}})};
    for (TVaultClassMetadata* cls : classes)
        cls->SetPersistence(peStored);
}

} // namespace

COURTLOG_DEFINE_CLASSINFO(TDtlMasterBase, TNVVaultObject, ([] { return new TDtlMasterBase; }))
COURTLOG_DEFINE_CLASSINFO(TDtlMaster, TDtlMasterBase, ([] { return new TDtlMaster; }))
COURTLOG_DEFINE_CLASSINFO(TDtlLineBase, TNVVaultObject, ([] { return new TDtlLineBase; }))
COURTLOG_DEFINE_CLASSINFO(TDtlLine, TDtlLineBase, ([] { return new TDtlLine; }))

class TestNVVaultObjectDetails : public QObject {
    Q_OBJECT
    std::unique_ptr<TMemoryConnector> m_connector;
    int m_alive = 0;

    TMemoryBroker* broker() { return m_connector->Store(); }

    TVaultPtr<TDtlMaster> newMaster(const char* id, const char* title = "") {
        auto master = make<TDtlMaster>(m_connector.get());
        master->SetId(QString::fromLatin1(id));
        master->SetTitle(QString::fromLatin1(title));
        return master;
    }

    // A line of the master, listed in its lines and pointing back to it.
    TVaultPtr<TDtlLine> newLine(TDtlMaster* master, const char* id, const char* text = "", int qty = 0) {
        auto line = make<TDtlLine>(m_connector.get());
        line->SetId(QString::fromLatin1(id));
        line->FindAttribute("Text")->SetAsString(QString::fromLatin1(text));
        line->FindAttribute("Qty")->SetAsInteger(qty);
        if (master) {
            line->MasterRef()->SetValue(master);
            master->Lines()->Add(line.get());
        }
        return line;
    }

    // The master as the database holds it, in a fresh object.
    TVaultPtr<TDtlMaster> stored(const QString& id) {
        return TVaultPtr<TDtlMaster>(static_cast<TDtlMaster*>(
            TVaultObject::Retrieve(TDtlMaster::StaticClassInfo(), id, false, false, m_connector.get())));
    }

    // The Ids a list names, without loading anything.
    static QStringList ids(TVaultReferences* list) {
        QStringList result;
        for (int i = 0; i < list->Count(); ++i)
            result << list->RefItems(i)->ObjectId();
        return result;
    }

private slots:
    void initTestCase() { setupDetailModel(); }
    void init() {
        m_connector = std::make_unique<TMemoryConnector>();
        m_alive = liveObjects();
    }
    // Every object a test made is gone with the test's references.
    void cleanup() {
        m_connector.reset();
        QCOMPARE(liveObjects(), m_alive);
    }

    // ---- release of details held in memory

    // Without declared detail lists the details' references keep their master alive like any others.
    void anObjectWithoutDetailListsIsReleasedByTheFrameworkAlone() {
        auto master = newMaster("M1");
        master->declaresDetails = false;
        auto first = newLine(master.get(), "L1");
        auto second = newLine(master.get(), "L2");
        QCOMPARE(master->GetCountDetails(master->Lines(), "Master"), 2);
        TDtlMaster* kept = master.release();
        kept->Free();
        QCOMPARE(kept->RefCount(), 2);
        QVERIFY(first->MasterRef()->HasValue() && second->MasterRef()->HasValue());
        // Letting go of the master through its lines is what frees it then.
        first->MasterRef()->Reset();
        second->MasterRef()->Reset();
        QCOMPARE(liveObjects(), m_alive + 2);
    }

    void aMasterHeldOnlyByItsDetailsGoesWithTheLastOutsideReference() {
        auto master = newMaster("M1");
        auto first = newLine(master.get(), "L1");
        auto second = newLine(master.get(), "L2");
        QCOMPARE(master->GetCountDetails(master->Lines(), "Master"), 2);
        QStringList seenAtFinalize;
        master->onFinalize = [&](TDtlMasterBase* m) {
            for (int i = 0; i < m->Lines()->Count(); ++i) {
                auto line = static_cast<TDtlLine*>(m->Lines()->RefItems(i)->Instance());
                seenAtFinalize << QStringLiteral("%1:%2:%3")
                                      .arg(line->Id())
                                      .arg(line->MasterRef()->HasValue())
                                      .arg(line->MasterRef()->ObjectId());
            }
        };
        // A second outside reference: giving one back leaves the details alone.
        master->AddRef();
        master->Free();
        QCOMPARE(master->RefCount(), 3);
        QVERIFY(first->MasterRef()->HasValue());
        QVERIFY(!master->ReleasingDetails());

        first.reset();
        second.reset();
        master.reset();
        // Both lines let go first, keeping the master's name; then the master went and its lines with it.
        QCOMPARE(seenAtFinalize, QStringList({"L1:0:M1", "L2:0:M1"}));
        QCOMPARE(liveObjects(), m_alive);
    }

    // Lines taken out of the list wait in the disposal queue and still point back: they must not keep the
    // master (and with it themselves) alive.
    void queuedDetailsDoNotKeepTheirMasterAlive() {
        auto master = newMaster("M1");
        newLine(master.get(), "L1");
        newLine(master.get(), "L2");
        master->Lines()->Clear();
        QCOMPARE(master->DetailsToDispose()->size(), 2);
        QCOMPARE(master->RefCount(), 3);
        master.reset();
        QCOMPARE(liveObjects(), m_alive);
    }

    // ---- queues

    void clearingADetailListDisposesTheFormerDetailsOnlyAfterTheMastersStore_data() {
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("recordsAfter");
        QTest::newRow("store") << false << QStringList({"store M1", "dispose L2", "dispose L1"})
                               << QStringList({"M1"});
        QTest::newRow("refresh") << true << QStringList({"retrieve M1"}) << QStringList({"L1", "L2", "M1"});
    }
    void clearingADetailListDisposesTheFormerDetailsOnlyAfterTheMastersStore() {
        QFETCH(bool, refresh);
        auto master = newMaster("M1");
        auto first = newLine(master.get(), "L1");
        auto second = newLine(master.get(), "L2");
        first->Store();
        second->Store();
        master->Store();
        QVERIFY(first->IsPersistent() && master->IsPersistent());

        master->Lines()->Clear();
        // The last line first, each held by the queue.
        QCOMPARE(*master->DetailsToDispose(), (QList<TNVVaultObject*>{second.get(), first.get()}));
        QCOMPARE(first->RefCount(), 2);
        QVERIFY(broker()->records.contains("L1"));
        broker()->log.clear();

        if (refresh)
            master->Refresh();
        else
            master->Store();
        QTEST(broker()->log, "log");
        QTEST(broker()->records.keys(), "recordsAfter");
        QVERIFY(master->DetailsToDispose()->isEmpty());
        QCOMPARE(first->RefCount(), 1);
        QCOMPARE(first->IsPersistent(), refresh);
        QCOMPARE(master->Lines()->Count(), refresh ? 2 : 0);
    }

    void queuedDetailsAreStoredAfterTheMasterInQueueOrder() {
        auto master = newMaster("M1");
        auto first = newLine(nullptr, "L1");
        auto second = newLine(nullptr, "L2");
        master->AddDetailToStore(second.get());
        master->AddDetailToStore(first.get());
        QCOMPARE(second->RefCount(), 2);
        master->Store();
        QCOMPARE(broker()->log, QStringList({"store M1", "store L2", "store L1"}));
        QVERIFY(master->DetailsToStore()->isEmpty());
        QCOMPARE(second->RefCount(), 1);
    }

    // A failing detail leaves the queue as it was, so the next store of the master tries again.
    void aFailedQueuedStoreKeepsTheQueue() {
        auto master = newMaster("M1");
        auto line = newLine(nullptr, "L1");
        master->AddDetailToStore(line.get());
        broker()->refusedClass = QStringLiteral("TDtlLine");
        QVERIFY_THROWS_EXCEPTION(EVaultError, master->Store());
        QCOMPARE(*master->DetailsToStore(), QList<TNVVaultObject*>{line.get()});
        broker()->refusedClass.clear();
        master->SetTitle(QStringLiteral("again"));
        master->Store();
        QVERIFY(master->DetailsToStore()->isEmpty());
        QVERIFY(broker()->records.contains("L1"));
    }

    // One queued object that fails as it goes does not keep the others alive.
    void emptyingAQueueReleasesEveryObjectEvenWhenOneFails() {
        auto master = newMaster("M1");
        master->Store();
        for (const char* id : {"L1", "L2", "L3"}) {
            auto line = newLine(nullptr, id);
            line->failFinalize = QByteArray(id) == "L2";
            master->AddDetailToStore(line.get());
        }
        QCOMPARE(liveObjects(), m_alive + 4);
        QVERIFY_THROWS_EXCEPTION(EVaultError, master->Refresh());
        QVERIFY(master->DetailsToStore()->isEmpty());
        QCOMPARE(liveObjects(), m_alive + 1);
    }

    // The store of the first line went back with the master's transaction when the second one failed: the
    // next store of the master stores both.
    void detailsStoredBeforeAFailedOneAreStoredAgain() {
        auto master = newMaster("M1");
        auto first = newLine(nullptr, "L1");
        auto second = newLine(nullptr, "L2");
        master->AddDetailToStore(first.get());
        master->AddDetailToStore(second.get());
        broker()->refusedId = QStringLiteral("L2");
        QVERIFY_THROWS_EXCEPTION(EVaultError, master->Store());
        QVERIFY(!first->IsPersistent() && first->IsChanged());
        broker()->refusedId.clear();
        broker()->log.clear();
        master->Store();
        QCOMPARE(broker()->log, QStringList({"store M1", "store L1", "store L2"}));
        QVERIFY(first->IsPersistent() && second->IsPersistent());
    }

    void rememberDetailsToDisposeQueuesEveryItemInOrder() {
        auto master = newMaster("M1");
        auto first = newLine(master.get(), "L1");
        auto second = newLine(master.get(), "L2");
        master->RememberDetailsToDispose(master->Lines());
        QCOMPARE(*master->DetailsToDispose(), (QList<TNVVaultObject*>{first.get(), second.get()}));
        QCOMPARE(master->Lines()->Count(), 2);
    }

    // Assigning a detail list copies nothing and must not queue the other master's lines for disposal either.
    void assigningADetailListLeavesTheOtherMastersDetailsAlone() {
        auto source = newMaster("M1");
        auto line = newLine(source.get(), "L1");
        line->Store();
        auto target = newMaster("M2");
        target->Lines()->Assign(source->Lines());
        QCOMPARE(target->Lines()->Count(), 0);
        QVERIFY(target->DetailsToDispose()->isEmpty());
        target->Store();
        QVERIFY(line->IsPersistent());
        QCOMPARE(ids(source->Lines()), QStringList{"L1"});
    }

    void storeReferencesStoresEveryItemInOrder() {
        auto master = newMaster("M1");
        newLine(master.get(), "L1");
        newLine(master.get(), "L2");
        master->Lines()->StoreReferences(TVaultConflictAction::caFail);
        QCOMPARE(broker()->log, QStringList({"store L1", "store L2"}));
    }

    // ---- master references

    void updateMasterReferencesMovesTheDetailBetweenMasters() {
        auto from = newMaster("A");
        auto to = newMaster("B");
        auto line = newLine(from.get(), "L1");
        line->Store();
        from->Store();
        to->Store();
        line->RememberMasterReferences();
        QCOMPARE(line->MasterRef()->OldReferencedObject(), from.get());

        line->MasterRef()->SetValue(to.get());
        line->Store();
        line->UpdateMasterReferences(false);
        // The former master, still loaded, is changed, stored and refreshed; storing it again later does not
        // list the detail again.
        QCOMPARE(ids(from->Lines()), QStringList());
        QCOMPARE(ids(stored("A")->Lines()), QStringList());
        from->SetTitle(QStringLiteral("renamed"));
        from->Store();
        QCOMPARE(ids(stored("A")->Lines()), QStringList());
        QCOMPARE(ids(to->Lines()), QStringList{"L1"});
        QCOMPARE(ids(stored("B")->Lines()), QStringList{"L1"});

        // Unchanged since it was remembered: nothing moves.
        line->RememberMasterReferences();
        broker()->log.clear();
        line->UpdateMasterReferences(false);
        QCOMPARE(broker()->log, QStringList());

        line->UpdateMasterReferences(true);
        QCOMPARE(ids(to->Lines()), QStringList());
        QCOMPARE(ids(stored("B")->Lines()), QStringList());

        line->ForgetMasterReferences();
        QCOMPARE(line->MasterRef()->OldReferencedObject(), nullptr);
        QCOMPARE(from->RefCount(), 1);
    }

    // A detail whose master was cleared leaves the former master's list too.
    void clearingTheMasterReferenceTakesTheDetailOutOfTheFormerList() {
        auto from = newMaster("A");
        auto line = newLine(from.get(), "L1");
        line->Store();
        from->Store();
        line->RememberMasterReferences();
        line->MasterRef()->Reset();
        line->UpdateMasterReferences(false);
        QCOMPARE(ids(stored("A")->Lines()), QStringList());
        line->ForgetMasterReferences();
    }

    // ---- cloning

    void cloneWithDetailsCopiesTheMasterAndClonesItsDetails() {
        auto master = newMaster("M1", "Original");
        master->SetDescription(QStringLiteral("first master"));
        auto first = newLine(master.get(), "L1", "bolts", 4);
        auto second = newLine(master.get(), "L2", "nuts", 9);
        master->Tags()->Add(first.get());
        first->Store();
        second->Store();
        master->Store();

        TVaultPtr<TNVVaultObject> made(master->CloneWithDetails(nullptr, QString()));
        QVERIFY(made);
        auto copy = dynamic_cast<TDtlMaster*>(made.get());
        QVERIFY(copy && copy != master.get());
        QVERIFY(copy->Id() != master->Id());
        QCOMPARE(copy->Title(), QStringLiteral("Original"));
        QCOMPARE(copy->Description(), QStringLiteral("first master"));
        QVERIFY(copy->IsPersistent() && !copy->IsChanged());
        // Tags are a plain list of references: the base does not clone those.
        QCOMPARE(copy->Tags()->Count(), 0);

        QCOMPARE(copy->Lines()->Count(), 2);
        QStringList lines;
        for (int i = 0; i < 2; ++i) {
            auto line = static_cast<TDtlLine*>(copy->Lines()->Items(i));
            QVERIFY(line != first.get() && line != second.get());
            QVERIFY(line->IsPersistent());
            QCOMPARE(line->MasterRef()->Value(), copy);
            lines << QStringLiteral("%1 %2").arg(line->Text()).arg(line->Qty());
        }
        QCOMPARE(lines, QStringList({"bolts 4", "nuts 9"}));
        QCOMPARE(ids(master->Lines()), QStringList({"L1", "L2"}));
        QCOMPARE(first->MasterRef()->Value(), master.get());
        QCOMPARE(broker()->records.size(), 6);
        // The copy is held by its lines and the caller only; it goes with the caller's reference.
        QCOMPARE(copy->RefCount(), 3);
    }

    void cloneAttributesPointsTheMasterReferenceAtTheGivenMaster() {
        auto master = newMaster("M1");
        auto other = newMaster("M2");
        auto line = newLine(master.get(), "L1", "bolts", 4);
        TVaultPtr<TNVVaultObject> copy(line->CloneAttributes(other.get(), QStringLiteral("master")));
        QVERIFY(copy);
        auto clone = static_cast<TDtlLine*>(copy.get());
        QCOMPARE(clone->MasterRef()->Value(), other.get());
        QCOMPARE(clone->Qty(), 4);
        TVaultPtr<TNVVaultObject> plain(line->CloneAttributes(nullptr, QStringLiteral("Master")));
        QCOMPARE(static_cast<TDtlLine*>(plain.get())->MasterRef()->Value(), master.get());
        QVERIFY(!plain->IsPersistent());
    }

    void cloneWithDetailsThatCannotBeStoredLeavesNoPartialCopy_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("recordsAfter");
        QTest::newRow("master") << "TDtlMaster" << 3;
        // The copy of the master was stored before its first line failed.
        QTest::newRow("detail") << "TDtlLine" << 4;
    }
    void cloneWithDetailsThatCannotBeStoredLeavesNoPartialCopy() {
        QFETCH(QString, refused);
        auto master = newMaster("M1", "Original");
        auto first = newLine(master.get(), "L1");
        auto second = newLine(master.get(), "L2");
        first->Store();
        second->Store();
        master->Store();
        const int alive = liveObjects();
        broker()->refusedClass = refused;

        QCOMPARE(master->CloneWithDetails(nullptr, QString()), nullptr);
        QCOMPARE(liveObjects(), alive);
        QCOMPARE(master->RefCount(), 3);
        QCOMPARE(first->RefCount(), 2);
        QTEST(int(broker()->records.size()), "recordsAfter");
    }

    void cloneDetailsNeedsADetailListOfTheCopy() {
        auto master = newMaster("M1");
        auto line = newLine(master.get(), "L1");
        master->Tags()->Add(line.get());
        auto copy = newMaster("M2");
        QVERIFY_THROWS_EXCEPTION(EVaultError, master->CloneDetails(master->Tags(), copy->Tags(), copy.get()));
        try {
            master->CloneDetails(master->Tags(), copy->Tags(), copy.get());
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Errore durante la clonazione: Impossibile determinare il "
                                                 "MasterAttribName per il contenitore Tags"));
        }
        QCOMPARE(copy->Tags()->Count(), 0);
        // Inside CloneReferences the error only makes the result null (and releases the copy).
        copy->AddRef();
        master->declaresDetails = true;
        copy->declaresDetails = false;
        QCOMPARE(master->CloneReferences(copy.get()), nullptr);
        QCOMPARE(copy->RefCount(), 1);
    }

    void theBaseClonesSimpleValuesAndReferencesOnly_data() {
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<bool>("canClone");
        QTest::newRow("text") << "Text" << true;
        QTest::newRow("integer") << "Qty" << true;
        QTest::newRow("reference") << "Master" << true;
        QTest::newRow("references") << "Tags" << false;
    }
    void theBaseClonesSimpleValuesAndReferencesOnly() {
        QFETCH(QString, attribute);
        auto line = newLine(nullptr, "L1");
        auto master = newMaster("M1");
        TVaultObject* holder = attribute == "Tags" ? static_cast<TVaultObject*>(master.get()) : line.get();
        bool canClone = true;
        line->CanCloneAttribute(holder->FindAttribute(attribute), canClone);
        QTEST(canClone, "canClone");
    }
};

QTEST_GUILESS_MAIN(TestNVVaultObjectDetails)
#include "tst_NVVaultObjectDetails.moc"
