/*
 * Carries a persistent object through its life: it is made with its attributes, counted, changed,
 * stored, refreshed and at last taken apart. Create and Retrieve both allocate an instance and
 * build its attributes; Free leads through Destroy to ReleaseMemory, which deletes it. Store and
 * Dispose run in a frame that pairs a transaction with a saved copy of the object's state, so that
 * a failure puts both back, and they reach the broker through the object store. Hooks and events
 * may free the object they are called for, so the methods calling them hold a LifeGuard that
 * delays destruction. While changes are disabled, no change is recorded or passed to the owner.
 */
#include "persistence/object/VaultObject.h"

#include "persistence/object/VaultConnector.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/stream/VaultClasses.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObjectConsts.h"
#include "persistence/object/VaultObjectNotifiers.h"
#include "persistence/object/VaultObjectStore.h"
#include "persistence/metadata/VaultNameIndex.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/stream/VaultUtils.h"
#include "platform/Exceptions.h"

using namespace VaultObjectConsts;

// Whoever knows the class only by its information (the object stream reading a record) makes a
// persistent object with its connector and gives one back by its count.
COURTLOG_DEFINE_CLASSINFO_FUNCTIONS(TVaultObject, TVaultAbstractObject, {},
                                    ([](const ClassInfo& cls, TObject* arg) -> TObject* {
                                        return TVaultObject::CreateInstance(cls, arg);
                                    }),
                                    ([](TObject* object) { static_cast<TVaultObject*>(object)->Free(); }))

void VaultNotifyObject(TVaultObject* object, TVaultObjectNotification notification) {
    if (TVaultObjectNotifiers* notifiers = VaultObjectNotifiers::Global())
        notifiers->Notify(object, notification);
}

// --- creation ----------------------------------------------------------------------------------------

TVaultObject::TVaultObject() = default;

TVaultObject::~TVaultObject() {
    if (m_weakBlock) m_weakBlock->object = nullptr;
}

// The block is made on first request and shared from then on. A holder keeps the block alive, not
// the object, and sees the pointer in it turn null once the object is taken apart.
std::shared_ptr<const TVaultWeakBlock> TVaultObject::WeakBlock() {
    if (!m_weakBlock) m_weakBlock = std::make_shared<TVaultWeakBlock>(TVaultWeakBlock{this});
    return m_weakBlock;
}

// Gives back a bare instance without connector or attributes. The caller must either run
// ConstructAttributes on it or hand it to ReleaseMemory; the class is checked first, so an
// unsuitable class is never instantiated.
TVaultObject* TVaultObject::Allocate(const ClassInfo& cls) {
    if (!cls.InheritsFrom(&StaticClassInfo()))
        throw EVaultError(Fmt(SNotPersistentClass, {cls.Name(), StaticClassInfo().Name()}));
    std::unique_ptr<TObject> raw(cls.Create());
    auto* object = dynamic_cast<TVaultObject*>(raw.get());
    if (!object) throw EVaultError(Fmt(SNotPersistentClass, {cls.Name(), StaticClassInfo().Name()}));
    static_cast<void>(raw.release()); // the caller owns it now
    return object;
}

TVaultObject* TVaultObject::Create(const ClassInfo& cls, TVaultConnector* connector) {
    TVaultObject* object = Allocate(cls);
    try {
        object->Construct(connector);
    } catch (...) {
        // Not Free: the object was never completed, so Finalize and the other end-of-life hooks
        // must not run for it.
        object->ReleaseMemory();
        throw;
    }
    return object;
}

// The caller receives one count on the result. Null means that the object is missing and
// createIfMissing is false, or that CheckOperation answered to skip; an abort or a denial raises
// instead.
TVaultObject* TVaultObject::Retrieve(const ClassInfo& cls, const QString& objectId, bool createIfMissing,
                                     bool refresh, TVaultConnector* connector, TObject* objectData) {
    VaultCheckConnector(connector);
    TVaultObject* object = Allocate(cls);
    // A loaded object is handed out again: the fresh instance goes without running any hook. Looking up
    // does not make a store, so a connector whose objects are never cached keeps none.
    if (TVaultObjectStore* store = connector->FindObjectStore(cls)) {
        if (TVaultObject* cached = store->Find(objectId)) {
            object->ReleaseMemory();
            // The count is taken before the refresh and held by the pointer, so a refresh that
            // raises gives it back and the object cannot vanish halfway. This path asks no
            // CheckOperation and sends no onRetrieved.
            cached->AddRef();
            TVaultPtr<TVaultObject> holder(cached);
            if (refresh) cached->Refresh();
            return holder.release();
        }
    }
    try {
        object->ConstructAttributes(connector);
    } catch (...) {
        object->ReleaseMemory();
        throw;
    }
    TVaultPtr<TVaultObject> holder(object);
    // The load comes before the verdict, so an override of CheckOperation can judge the object by
    // its loaded content. On each refusal the holder gives the instance back.
    const bool found = object->RetrieveFromStore(objectId, objectData);
    const TVaultOperationVerdict verdict = object->CheckOperation(TVaultOperationType::otRetrieve);
    if (verdict == TVaultOperationVerdict::ovAbort) throw EAbort(QStringLiteral("Operation aborted"));
    if (verdict == TVaultOperationVerdict::ovDeny)
        throw EVaultError(Fmt(SDeniedRetrieve, {cls.Name(), objectId}));
    if (verdict != TVaultOperationVerdict::ovAllow) return nullptr;
    if (found) {
        object->AfterRetrieve();
        VaultNotifyObject(object, TVaultObjectNotification::onRetrieved);
        return holder.release();
    }
    if (!createIfMissing) return nullptr;
    // The Id is set before AfterCreate so that the hook already sees it. Nothing is stored here:
    // the object is a new one that happens to carry the requested Id.
    object->SetId(objectId);
    object->AfterCreate();
    VaultNotifyObject(object, TVaultObjectNotification::onCreated);
    return holder.release();
}

bool TVaultObject::RetrieveFromStore(const QString& objectId, TObject* objectData) {
    // An embedded class is never looked for, and gets no store for asking.
    if (!Metadata()->IsStored()) return false;
    return ObjectStore()->RetrieveObject(objectId, this, objectData);
}

void TVaultObject::RefreshAll(const ClassInfo& cls, TVaultConnector* connector,
                              const TVaultProgressEvent& progress) {
    TVaultObjectStore* store = VaultCheckConnector(connector)->EnsureObjectStore(cls);
    // The share is taken of the objects there were at the start, so that it ends at 100 even when a
    // refresh finds an object gone and takes it out of the cache.
    const int total = store->Count();
    TVaultCacheEnumerator enumerator(&store->Cache());
    int done = 0;
    while (TVaultObject* object = enumerator.Next()) {
        object->Refresh();
        if (!progress) continue;
        ++done;
        bool continueWalk = true;
        // With 3 objects at the start the calls report 33, 66 and 100. The callback stops the walk
        // by setting its last argument to false; without a callback the walk goes through to the
        // end.
        progress(store, done * 100 / total, continueWalk);
        if (!continueWalk) break;
    }
}

TVaultObject* TVaultObject::Create(const QString& className, TVaultConnector* connector) {
    return Create(*VaultMetadata::VaultGetClass(className), connector);
}

TVaultObject* TVaultObject::CreateInstance(const ClassInfo& cls, TObject* arg) {
    // This check is what makes the static_cast below valid. A null argument is accepted and
    // travels on as a null connector.
    if (arg && !dynamic_cast<TVaultConnector*>(arg))
        throw EVaultError(
            Fmt(SInvalidCreateArgument, {cls.Name(), TVaultConnector::StaticClassInfo().Name()}));
    return Create(cls, static_cast<TVaultConnector*>(arg));
}

void TVaultObject::Construct(TVaultConnector* connector) {
    ConstructAttributes(connector);
    AfterCreate();
    VaultNotifyObject(this, TVaultObjectNotification::onCreated);
}

// The order matters: the connector is linked and the count stands at 1 before any attribute is
// made, and Initialize runs last, when the attributes exist. Changes are off around Initialize, so
// values set there do not mark the object as changed.
void TVaultObject::ConstructAttributes(TVaultConnector* connector) {
    SetConnector(VaultCheckConnector(connector));
    m_refCount = 1;
    BeforeCreateAttributes();
    CreateAttributes();
    AfterCreateAttributes();
    ChangesGuard changesOff(this);
    try {
        Initialize();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Errors that PassesUnchanged accepts keep their own type; others are wrapped with the
        // class name and carry the original as inner error.
        if (PassesUnchanged(error)) throw;
        throw EVaultError(Fmt(SInitializationFailed, {ClassName(), MessageOf(error)}), error);
    }
}

// Attributes are made in the order of the member map. AttributeIndexFrom relies on that order when
// it takes over the map's name index, where a position must mean the same attribute.
void TVaultObject::CreateAttributes() {
    TVaultClassMetadata* metadata = Metadata();
    const TVaultAttributeMap* map = metadata->MemberMap();
    m_attributes.reserve(map->Count());
    for (int i = 0; i < map->Count(); ++i) {
        m_attributes.push_back(NewAttribute(map->Items(i)));
    }
}

std::unique_ptr<TVaultAttribute> TVaultObject::NewAttribute(TVaultAttributeMetadata* item) {
    return item->CreateAttribute(this);
}

// --- lifetime ----------------------------------------------------------------------------------------

int TVaultObject::AddRef() {
    ++m_refCount;
    AfterAddRef();
    return m_refCount;
}

// Only counts: destruction is left to Free. BeforeRelease still sees the count that includes the
// one being given back, and a count of 0 stays 0 without calling the hook.
int TVaultObject::Release() {
    if (m_refCount > 0) {
        BeforeRelease();
        --m_refCount;
    }
    return m_refCount;
}

// Gives back one count and destroys the object at 0. A call from within Destroy returns at once,
// so hooks cannot start a second destruction. Under a LifeGuard a count going from 1 to 0 only
// sets m_destroyPending, and the last guard to end does the rest.
void TVaultObject::Free() {
    if (m_destroying) return;
    Release();
    if (m_refCount != 0) return;
    if (m_guardCount > 0) {
        m_destroyPending = true;
        return;
    }
    Destroy();
}

TVaultObject::LifeGuard::LifeGuard(TVaultObject* object) : m_object(object) {
    if (m_object) ++m_object->m_guardCount;
}

// May raise, because Destroy reports a failed finalization. With nested guards only the one that
// brings the count to 0 destroys, so after the end of a guard the object may be gone and must not
// be touched.
TVaultObject::LifeGuard::~LifeGuard() noexcept(false) {
    if (!m_object) return;
    if (--m_object->m_guardCount > 0 || !m_object->m_destroyPending) return;
    if (std::uncaught_exceptions() == 0) {
        m_object->Destroy();
        return;
    }
    // Already unwinding: a second exception cannot travel, so a failing finalization is dropped.
    try {
        m_object->Destroy();
    } catch (...) {
    }
}

// Finalization can fail, but the memory is released all the same: the error is kept aside and
// raised at the very end. The flag is set first so that a Free called by the hooks does nothing.
void TVaultObject::Destroy() {
    m_destroying = true;
    m_destroyPending = false;
    std::exception_ptr failure;
    try {
        Finalize();
        if (!IsPersistent()) FinalizeTransient();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (PassesUnchanged(error))
            failure = error;
        else
            failure = std::make_exception_ptr(
                EVaultError(Fmt(SFinalizationFailed, {ClassName(), Id(), MessageOf(error)}), error));
    }
    // Done before the memory goes, so that the connector does not reach a deleted object when the
    // transaction ends.
    if (Connector() && Connector()->InTransaction()) Connector()->RemoveTransactedObject(this);
    ReleaseMemory();
    // Only the local variable is used here, as the object itself no longer exists.
    if (failure) std::rethrow_exception(failure);
}

void TVaultObject::ReleaseMemory() {
    // Weak references let go first: from here on the object is being taken apart.
    if (m_weakBlock) m_weakBlock->object = nullptr;
    // An object given back once too often goes while an attribute still holds it: the attribute lets go
    // of the pointer so it neither reaches freed memory nor frees it a second time.
    if (m_ownerAttribute) m_ownerAttribute->ForgetObject(this);
    if (m_refBy) {
        // Walks a copy, because a holder that calls RemoveRefBy while letting go would change the
        // list under the loop.
        const QList<TVaultComplex*> holders = *m_refBy;
        for (TVaultComplex* holder : holders)
            holder->ForgetObject(this);
    }
    if (m_cachedIn) m_cachedIn->ObjectDestroyed(this);
    if (Connector()) Connector()->UnlinkObject(this);
    // The base method is called directly since the connector has just been unlinked; from here on
    // Connector() answers null to whatever the attributes still ask.
    TVaultAbstractObject::SetConnector(nullptr);
    // Attributes go first: parts and containers free what they hold, which may still talk to this
    // object while it is being taken apart.
    DisableChanges();
    // Taken off one by one from the end, so that an attribute being destroyed finds the vector in
    // order with the earlier attributes still in it.
    while (!m_attributes.empty())
        m_attributes.pop_back();
    m_refBy.reset();
    m_state.reset();
    m_savedState.reset();
    delete this;
}

TVaultObject* TVaultObject::Clone(TVaultConnector* connector) const {
    return CloneFrom(this, connector ? connector : Connector());
}

// The new object has the class of this object, not of the source, and the caller owns its one
// count. A null source gives a fresh object. The Id is copied only from a source that is not a
// part of another object.
TVaultObject* TVaultObject::CloneFrom(const TVaultObject* source, TVaultConnector* connector) const {
    TVaultPtr<TVaultObject> result(Create(ClassType(), connector));
    if (source) {
        result->Assign(source);
        if (!source->IsOwned()) result->SetId(source->Id());
    }
    return result.release();
}

// --- identity ----------------------------------------------------------------------------------------

void TVaultObject::SetConnector(TVaultConnector* connector) {
    if (connector == Connector()) return;
    // The old connector is unlinked while it is still the current one, and the new one is linked
    // only after it has been set, so both see a matching Connector().
    if (Connector()) Connector()->UnlinkObject(this);
    TVaultAbstractObject::SetConnector(connector);
    if (connector) connector->LinkObject(this);
}

void TVaultObject::SetId(const QString& value) {
    if (value == m_id) return;
    m_id = value;
    // The handler may free the object, and Changed still needs it. OnIdChanged is called even
    // while changes are disabled; only the marking in Changed is held back then.
    LifeGuard guard(this);
    if (OnIdChanged) OnIdChanged(this, m_id);
    Changed();
}

QString TVaultObject::GenerateId() {
    if (IsAbandoned()) return VaultUtils::VaultGenerateId();
    return Connector()->GenerateId(this);
}

// Fills in an empty Id but does not replace an invalid one, which raises. The generated Id goes
// straight into the field, so neither OnIdChanged nor Changed runs, and it has to pass the same
// check.
void TVaultObject::CheckId() {
    if (VaultMetadata::VaultIsValidObjectId(m_id)) return;
    if (m_id.isEmpty()) m_id = GenerateId();
    if (!VaultMetadata::VaultIsValidObjectId(m_id)) throw EVaultError(Fmt(SInvalidId, {m_id, ClassName()}));
}

bool TVaultObject::EqualsSignature(const QString& objectClassName, const QString& objectId) const {
    return ClassName() == objectClassName && Id() == objectId;
}

// Compares the Id the object is stored under, not the current one. After SetId turns A into B
// without a store, EqualsSignature matches B while this still matches A.
bool TVaultObject::EqualsPersistentSignature(const QString& objectClassName, const QString& objectId) const {
    return IsPersistent() && ClassName() == objectClassName && PersistentId() == objectId;
}

QString TVaultObject::GetNamePath() const {
    return ClassName() + u'.' + Id();
}

bool TVaultObject::IsDefault() const {
    if (!Id().isEmpty()) return false;
    for (const auto& attribute : m_attributes)
        if (!attribute->IsDefault()) return false;
    return true;
}

// Both fields are set before OwnerChanged runs, so the hook finds the new owner in the object and
// receives the old one as arguments. No count is changed here.
void TVaultObject::AttachToOwner(TVaultObject* owner, TVaultComplex* ownerAttribute) {
    if (owner == m_owner && ownerAttribute == m_ownerAttribute) return;
    TVaultObject* oldOwner = m_owner;
    TVaultComplex* oldAttribute = m_ownerAttribute;
    m_owner = owner;
    m_ownerAttribute = ownerAttribute;
    OwnerChanged(oldOwner, oldAttribute);
}

// One entry is kept per call, so an attribute that refers to the object twice is listed twice;
// RemoveRefBy takes out one entry at a time to match.
void TVaultObject::AddRefBy(TVaultComplex* attribute) {
    if (!m_refBy) m_refBy = std::make_unique<QList<TVaultComplex*>>();
    m_refBy->append(attribute);
}

void TVaultObject::RemoveRefBy(TVaultComplex* attribute) {
    if (m_refBy) m_refBy->removeOne(attribute);
}

// --- attributes --------------------------------------------------------------------------------------

TVaultClassMetadata* TVaultObject::MetadataOf(const ClassInfo& cls) {
    TVaultClassMetadatas* metadatas = VaultMetadata::GlobalModel()->ClassMetadatas();
    if (TVaultClassMetadata* found = metadatas->Find(cls.Name())) return found;
    // The class is entered in the global model on first demand. When naming it fails the entry is
    // taken out again, so that no half-made metadata stays behind.
    TVaultClassMetadata* added = metadatas->Add();
    try {
        added->SetName(cls.Name());
    } catch (...) {
        metadatas->Remove(added);
        throw;
    }
    return added;
}

// The map's index can be shared only when each attribute stands at the same position as its
// metadata in the map. An object with 5 attributes over a map of 4, or with the same ones in
// another order, gets an index of its own.
std::shared_ptr<const TVaultNameIndex> TVaultObject::AttributeIndexFrom(const TVaultAttributeMap* map) const {
    bool mapOrder = map->Count() == AttributeCount();
    for (int i = 0; mapOrder && i < map->Count(); ++i)
        mapOrder = Attributes(i)->Metadata() == map->Items(i);
    return mapOrder ? map->NameIndex()
                    : TVaultNameIndex::Of(AttributeCount(), [this](int i) { return Attributes(i)->Name(); });
}

TVaultAttribute* TVaultObject::FindAttribute(const QString& attributeName) const {
    const int index = TVaultNameIndex::Fresh(m_attributeIndex, AttributeCount(), [this] {
                          return AttributeIndexFrom(Metadata()->MemberMap());
                      })->IndexOf(attributeName);
    return index < 0 ? nullptr : m_attributes[size_t(index)].get();
}

TVaultAttribute* TVaultObject::AttributeByName(const QString& attributeName) const {
    TVaultAttribute* attribute = FindAttribute(attributeName);
    if (!attribute) throw EVaultError(Fmt(SAttributeNotFound, {attributeName, ClassName()}));
    return attribute;
}

namespace {
// Null stays null, so FindContainer answers null for an unknown name, while the name of an
// attribute that is no container raises EInvalidCast.
TVaultContainer* asContainer(TVaultAttribute* attribute) {
    if (!attribute) return nullptr;
    auto* container = dynamic_cast<TVaultContainer*>(attribute);
    if (!container) throw EInvalidCast(QStringLiteral("Invalid class typecast"));
    return container;
}
} // namespace

TVaultContainer* TVaultObject::FindContainer(const QString& containerName) const {
    if (containerName.isEmpty()) return DefaultContainer();
    return asContainer(FindAttribute(containerName));
}

TVaultContainer* TVaultObject::ContainerByName(const QString& containerName) const {
    TVaultContainer* container = FindContainer(containerName);
    if (container) return container;
    if (containerName.isEmpty()) throw EVaultError(Fmt(SDefaultContainerNotFound, {ClassName()}));
    throw EVaultError(Fmt(SContainerNotFound, {containerName, ClassName()}));
}

void TVaultObject::ResetAttributes() {
    for (const auto& attribute : m_attributes)
        attribute->Reset();
}

// Reports attributes depth first. A container comes first itself, with number 0, then the
// attributes of its items with the item's number counted from 1; attributes outside a container
// are reported with a null container and 0.
void TVaultObject::ForEachAttribute(const TVaultAttributeProc& proc) {
    if (!proc) return;
    LifeGuard guard(this);
    TVaultAttributeMetadatas* own = Metadata()->AttributeMetadatas();
    for (int i = 0; i < own->Count(); ++i) {
        TVaultAttribute* attribute = FindAttribute(own->Items(i)->Name());
        if (!attribute) continue;
        if (auto* container = dynamic_cast<TVaultContainer*>(attribute)) {
            proc(container, container, 0);
            const int count = container->Count();
            for (int j = 0; j < count; ++j) {
                TVaultObject* item = container->Items(j);
                if (!item) continue;
                // The container and number from the inner walk are dropped on purpose of the outer
                // numbering: whatever lies below the third item, nested containers included, is
                // reported with this container and 3.
                item->ForEachAttribute([&](TVaultAttribute* reported, TVaultContainer*, int) {
                    proc(reported, container, j + 1);
                });
            }
            continue;
        }
        proc(attribute, nullptr, 0);
        // A part or reference is followed after it has been reported itself, and an empty one ends
        // there. Its object's attributes go to the same callback as if they belonged to this walk.
        if (auto* element = dynamic_cast<TVaultElement*>(attribute))
            if (element->HasValue()) element->Value()->ForEachAttribute(proc);
    }
}

// --- default container -------------------------------------------------------------------------------

TVaultContainer* TVaultObject::DefaultContainer() const {
    // The nearest class that names a container wins, searching upwards and stopping below
    // TVaultObject. The answer is kept, even when it is null, so a name set in the metadata later
    // is not noticed. A lookup that raises leaves nothing kept and is tried again.
    if (m_defaultContainerKnown) return m_defaultContainer;
    for (const ClassInfo* cls = &ClassType(); cls && cls != &StaticClassInfo(); cls = cls->Parent()) {
        const QString name = MetadataOf(*cls)->DefaultContainerName();
        if (name.isEmpty()) continue;
        m_defaultContainer = asContainer(AttributeByName(name));
        break;
    }
    m_defaultContainerKnown = true;
    return m_defaultContainer;
}

// The list methods below go through here, so on a class without a default container they raise an
// error naming the class instead of using a null pointer.
TVaultContainer* TVaultObject::CheckedDefaultContainer() const {
    TVaultContainer* container = DefaultContainer();
    if (!container) throw EVaultError(Fmt(SDefaultContainerNotSpecified, {ClassName()}));
    return container;
}

int TVaultObject::AddObject(TVaultObject* object) {
    return CheckedDefaultContainer()->Add(object);
}

void TVaultObject::InsertObject(int index, TVaultObject* object) {
    CheckedDefaultContainer()->Insert(index, object);
}

int TVaultObject::RemoveObject(TVaultObject* object) {
    return CheckedDefaultContainer()->Remove(object);
}

void TVaultObject::DeleteObject(int index) {
    CheckedDefaultContainer()->Delete(index);
}

void TVaultObject::ClearObjects() {
    CheckedDefaultContainer()->Clear();
}

int TVaultObject::IndexOfObject(TVaultObject* object) const {
    return CheckedDefaultContainer()->IndexOf(object);
}

TVaultObject* TVaultObject::Objects(int index) const {
    return CheckedDefaultContainer()->Items(index);
}

void TVaultObject::SetObjects(int index, TVaultObject* object) {
    CheckedDefaultContainer()->SetItems(index, object);
}

int TVaultObject::ObjectCount() const {
    return CheckedDefaultContainer()->Count();
}

int TVaultObject::ObjectChangeCount() const {
    return CheckedDefaultContainer()->ChangeCount();
}

const ClassInfo* TVaultObject::GetObjectClass() const {
    return &CheckedDefaultContainer()->RequiredClass();
}

// --- changes -----------------------------------------------------------------------------------------

TVaultObjectState& TVaultObject::State() {
    // Made on first use; code that only reads must therefore allow for m_state being null, as
    // Unchanged does.
    if (!m_state) m_state = std::make_unique<TVaultObjectState>();
    return *m_state;
}

// The news travels up before it is announced here: for a part, the owner's own Changed completes
// first, then its OwnedObjectChanged, then the part's OnChange. An owner with changes disabled is
// passed over, but the part is still marked and announced.
void TVaultObject::Changed() {
    if (ChangesDisabled()) return;
    LifeGuard guard(this);
    State().IsChanged = true;
    ++m_changeCount;
    if (TVaultObject* owner = m_owner; owner && !owner->ChangesDisabled()) {
        // The owner needs a guard of its own, because a handler run by its Changed could free it
        // before OwnedObjectChanged is called.
        LifeGuard ownerGuard(owner);
        owner->Changed();
        owner->OwnedObjectChanged(this);
    }
    if (OnChange) OnChange(this);
    VaultNotifyObject(this, TVaultObjectNotification::onChanged);
}

// Clears the marks downwards only: neither the owner nor any handler is told. m_changeCount is
// left as it is; StoreOperation sets it to 0 separately.
void TVaultObject::Unchanged() {
    if (m_state) m_state->IsChanged = false;
    for (const auto& attribute : m_attributes)
        attribute->Unchanged();
}

void TVaultObject::SetIsChanged(bool value) {
    if (value == IsChanged()) return;
    if (value)
        Changed();
    else
        Unchanged();
}

void TVaultObject::AttributeChanged(TVaultAttribute* attribute) {
    if (ChangesDisabled()) return;
    LifeGuard guard(this);
    DoAttributeChanged(attribute);
    if (OnAttributeChanged) OnAttributeChanged(this, attribute);
    auto* container = dynamic_cast<TVaultContainer*>(attribute);
    // A change in a virtual container is announced to the hook and the event, but it does not make
    // the object count as changed.
    if (container && container->IsVirtual()) return;
    Changed();
}

void TVaultObject::NotifyBeforeContentChange(TVaultContainer* container, TVaultContentChangeType changeType,
                                             int index, TVaultObject* object) {
    if (ChangesDisabled()) return;
    LifeGuard guard(this);
    BeforeContentChange(container, changeType, index, object);
    if (OnBeforeContentChange) OnBeforeContentChange(this, container, changeType, index, object);
}

void TVaultObject::NotifyAfterContentChange(TVaultContainer* container, TVaultContentChangeType changeType,
                                            int index, TVaultObject* object) {
    if (ChangesDisabled()) return;
    LifeGuard guard(this);
    AfterContentChange(container, changeType, index, object);
    if (OnAfterContentChange) OnAfterContentChange(this, container, changeType, index, object);
}

// --- copying -----------------------------------------------------------------------------------------

void TVaultObject::Assign(const TObject* object) {
    LifeGuard guard(this);
    BeforeAssign();
    TVaultAbstractObject::Assign(object);
    const auto* source = dynamic_cast<const TVaultObject*>(object);
    // The source must be of this class or a descendant. With B derived from A, assigning a B to an
    // A copies the attributes both have by name and passes over the extra ones; assigning an A to
    // a B copies no attributes in this loop.
    if (source && source->ClassType().InheritsFrom(&ClassType())) {
        const TVaultAttributeMap* map = source->Metadata()->MemberMap();
        for (int i = 0; i < map->Count(); ++i) {
            const QString name = map->Items(i)->Name();
            TVaultAttribute* target = FindAttribute(name);
            TVaultAttribute* from = source->FindAttribute(name);
            if (target && from) target->Assign(from);
        }
    }
    AfterAssign();
}

// --- object stream -----------------------------------------------------------------------------------

void TVaultObject::WriteObject(TWriter& writer) {
    // The record is the Id, the attribute entries and a list end. Attributes at their default are
    // left out unless mandatory, which works because ReadObject resets the attributes before it
    // reads.
    writer.WriteStr(Id());
    for (const auto& attribute : m_attributes)
        if (attribute->IsMandatory() || !attribute->IsDefault()) attribute->WriteObject(writer);
    writer.WriteListEnd();
}

void TVaultObject::ReadObject(TReader& reader) {
    LifeGuard guard(this);
    // Loading is not a change: without this guard the reset, the Id and each value read would mark
    // the object and its owner as changed.
    ChangesGuard changesOff(this);
    ResetAttributes();
    SetId(reader.ReadStr());
    while (!reader.EndOfList()) {
        // The name has to be read to find the attribute, so the start of the entry is kept for
        // going back to it.
        const qint64 entry = reader.Position();
        if (TVaultAttribute* attribute = FindAttribute(reader.ReadStr())) {
            // The attribute reads its whole entry, its name included.
            reader.SetPosition(entry);
            attribute->ReadObject(reader);
        } else {
            // The name is already consumed at this point, so only the value is left to skip. This
            // lets a record with an attribute unknown to the class still be read.
            TVaultReader::SkipAttributeValue(reader);
        }
    }
    reader.ReadListEnd();
}

// --- state levels ------------------------------------------------------------------------------------

namespace {
// A failure while the state is copied leaves the object in no state the frame could put back: it is
// reported as fatal, with the object it concerned and without the inner error.
template <class Step> void stateStep(const TVaultObject* object, Step step) {
    try {
        step();
    } catch (...) {
        throw EVaultError(
            Fmt(SFatalError, {object->ClassName(), object->Id(), MessageOf(std::current_exception())}));
    }
}
} // namespace

// The levels count nested saves, and only the step from 0 copies the state. Outside a transaction
// the level goes from 0 to 1; inside one it goes from 0 to 2, one level for the caller and one for
// the transaction. A new object is left out, which is why RunInFrame keeps a copy itself.
void TVaultObject::SaveState() {
    if (!IsPersistent()) return;
    stateStep(this, [this] {
        if (m_saveStateLevel == 0) {
            if (!m_savedState) m_savedState = std::make_unique<TVaultObjectState>();
            m_savedState->Assign(State());
            // Joined once, at the first level only: the connector gives back the extra level when the
            // transaction ends.
            if (Connector() && Connector()->InTransaction()) {
                Connector()->AddTransactedObject(this);
                ++m_saveStateLevel;
            }
        }
        ++m_saveStateLevel;
    });
}

void TVaultObject::ApplyState() {
    if (m_saveStateLevel == 0) return;
    stateStep(this, [this] {
        // Only the last level takes the current state over as the saved one. Inner levels just
        // count down, so the outermost save can still be restored.
        if (m_saveStateLevel == 1) {
            if (!m_savedState) m_savedState = std::make_unique<TVaultObjectState>();
            m_savedState->Assign(State());
        }
        --m_saveStateLevel;
    });
}

void TVaultObject::RestoreState() {
    if (m_saveStateLevel == 0) return;
    stateStep(this, [this] {
        // An abandoned object keeps its state. The cache follows the restored persistent Id.
        if (m_saveStateLevel == 1 && Connector() && m_savedState) {
            TVaultObjectStore* store = m_cachedIn;
            // Taken out while the object still has the persistent Id it was cached under, and put
            // back under the restored one. An object that is no longer persistent after the
            // restore stays out of the cache.
            if (store) store->RemoveFromCache(this);
            State().Assign(*m_savedState);
            if (store && IsPersistent()) store->AddToCache(this);
        }
        --m_saveStateLevel;
    });
}

TVaultOperationVerdict TVaultObject::CheckOperation(TVaultOperationType) {
    return TVaultOperationVerdict::ovAllow;
}

// Leaves the action as ErrorActionFor set it, which is eaError, so without an override or an
// OnError handler the failure reaches the caller.
void TVaultObject::HandleError(TVaultOperationType, const std::exception_ptr&, TVaultErrorAction&) {}

void TVaultObject::GetDetailsStatementValues(QString&, QString& sequenceNoFieldName, QString& orderByClause) {
    sequenceNoFieldName = QStringLiteral("UpdateCount");
    orderByClause = QStringLiteral("UpdateCount");
}

// --- persistence operations --------------------------------------------------------------------------

void TVaultObject::Store(TVaultConflictAction conflictAction) {
    // A new object is stored even when nothing in it was changed; a persistent one without changes
    // is left alone.
    if (IsAbandoned() || (IsPersistent() && !IsChanged())) return;
    RunInFrame(TVaultOperationType::otStore, conflictAction, &TVaultObject::StoreOperation);
}

void TVaultObject::Dispose(TVaultConflictAction conflictAction) {
    if (IsAbandoned() || !IsPersistent()) return;
    RunInFrame(TVaultOperationType::otDispose, conflictAction, &TVaultObject::DisposeOperation);
}

void TVaultObject::Refresh() {
    // A part has no record of its own to read, so the outermost owner is refreshed in its place.
    if (TVaultObject* owner = m_owner) {
        owner->Refresh();
        return;
    }
    LifeGuard guard(this);
    // Works like RunInFrame but opens no transaction. Retry and revert both mean another run here,
    // ignore and cancel end quietly with the state put back, and an EAbort goes out without the
    // handler being asked.
    for (int runs = 1;; ++runs) {
        try {
            SaveState();
            RefreshOperation();
            ApplyState();
            return;
        } catch (const EAbort&) {
            RestoreState();
            throw;
        } catch (...) {
            RestoreState();
            switch (ErrorActionFor(TVaultOperationType::otRefresh, std::current_exception())) {
            case TVaultErrorAction::eaRetry:
            case TVaultErrorAction::eaRevert:
                // A handler that always answers "again" must not hang the program.
                if (runs >= MaxOperationRuns) throw;
                continue;
            case TVaultErrorAction::eaIgnore:
            case TVaultErrorAction::eaCancel:
                return;
            default:
                throw;
            }
        }
    }
}

// Each pass opens a transaction if none is running, saves the state, runs the operation, commits
// and applies the state. A failure is put back before the error handler is asked, so a further
// pass starts from where the first one did.
void TVaultObject::RunInFrame(TVaultOperationType operationType, TVaultConflictAction conflictAction,
                              void (TVaultObject::*operation)(TVaultConflictAction)) {
    LifeGuard guard(this);
    for (int runs = 1;; ++runs) {
        // Read anew on each pass, because the error handler may have given the object another
        // connector.
        TVaultConnector* connector = Connector();
        // The saved state covers persistent objects only; a new object may leave a failed store
        // persistent and unchanged, and the change count says what was changed since the last store
        // that went through: both are put back from here.
        const bool wasPersistent = IsPersistent();
        const TVaultObjectState before = m_state ? *m_state : TVaultObjectState();
        const int changeCount = m_changeCount;
        // A transaction that was already running belongs to the caller, so this frame neither
        // commits it nor rolls it back.
        const bool ownTransaction = !connector->InTransaction();
        const auto putBack = [&] {
            // With a transaction opened here a persistent object stands at level 2: this call
            // lowers it to 1, and the rollback further down gives back the other level.
            RestoreState();
            // SaveState did nothing for an object that was new, so its state comes from the copy
            // taken at the start of the pass.
            if (!wasPersistent && !IsAbandoned()) State().Assign(before);
            m_changeCount = changeCount;
            if (ownTransaction) connector->RollbackTransaction();
        };
        if (ownTransaction) connector->StartTransaction();
        try {
            SaveState();
            (this->*operation)(conflictAction);
            // The commit comes before ApplyState, so that a failing commit still finds the saved
            // state to put back.
            if (ownTransaction) connector->CommitTransaction();
            ApplyState();
            if (!ownTransaction && !wasPersistent) JoinTransaction(before);
            return;
        } catch (const EAbort&) {
            putBack();
            throw;
        } catch (...) {
            putBack();
            const TVaultErrorAction action = ErrorActionFor(operationType, std::current_exception());
            switch (action) {
            case TVaultErrorAction::eaRetry:
            case TVaultErrorAction::eaIgnore:
                // The handler may have let go of the connector: an abandoned object is not stored again,
                // so the failure stands.
                if (IsAbandoned()) throw;
                // A handler that always answers "again" must not hang the program.
                if (runs >= MaxOperationRuns) throw;
                // Ignoring does not skip the operation: it is run once more with caFail in place
                // of the caller's conflict action.
                if (action == TVaultErrorAction::eaIgnore) conflictAction = TVaultConflictAction::caFail;
                continue;
            case TVaultErrorAction::eaRevert:
                // The transaction is already rolled back here. The operation is given up and the
                // object read again, with Refresh handling its own errors.
                Refresh();
                return;
            case TVaultErrorAction::eaCancel:
                return;
            default:
                throw;
            }
        }
    }
}

void TVaultObject::JoinTransaction(const TVaultObjectState& before) {
    TVaultConnector* connector = Connector();
    // A level other than 0 means that the object has a saved state already, so it is not entered a
    // second time. The level of 1 set below matches the one level the connector gives back at the
    // end of the transaction.
    if (!IsPersistent() || m_saveStateLevel != 0 || !connector || !connector->InTransaction()) return;
    // Saving the state covers only objects that were persistent already; a new object stored inside someone
    // else's transaction is to be new again if that transaction rolls back, so that its next store stores it.
    if (!m_savedState) m_savedState = std::make_unique<TVaultObjectState>();
    m_savedState->Assign(before);
    connector->AddTransactedObject(this);
    m_saveStateLevel = 1;
}

TVaultErrorAction TVaultObject::ErrorActionFor(TVaultOperationType operationType,
                                               const std::exception_ptr& error) {
    TVaultErrorAction action = TVaultErrorAction::eaError;
    // An OnError handler takes the place of HandleError rather than adding to it. If neither
    // touches the action it stays eaError and the error is raised again.
    if (OnError)
        OnError(this, operationType, error, action);
    else
        HandleError(operationType, error, action);
    return action;
}

// False means skip: the operation ends without an error and without its hooks, and the frame
// around it still commits as after a success. An abort raises EAbort, which is passed on without
// asking the error handler.
bool TVaultObject::OperationAllowed(TVaultOperationType operationType, const char* deniedText) {
    switch (CheckOperation(operationType)) {
    case TVaultOperationVerdict::ovAllow:
        return true;
    case TVaultOperationVerdict::ovSkip:
        return false;
    case TVaultOperationVerdict::ovAbort:
        throw EAbort(QStringLiteral("Operation aborted"));
    case TVaultOperationVerdict::ovDeny:
        break;
    }
    throw EVaultError(Fmt(deniedText, {ClassName(), Id()}));
}

void TVaultObject::StoreOperation(TVaultConflictAction conflictAction) {
    if (!OperationAllowed(TVaultOperationType::otStore, SDeniedStore)) return;
    if (OnStoreAction) OnStoreAction(this, true);
    BeforeStore();
    // A part's data travels with its owner, so a part stays changed.
    if (!IsOwned()) {
        // The Id must be settled before the broker sees the object. The change marks are cleared
        // only after the broker has returned, so an object whose store raises does not pass for
        // unchanged.
        CheckId();
        StoreInBroker(conflictAction);
        Unchanged();
        m_changeCount = 0;
    }
    if (OnStoreAction) OnStoreAction(this, false);
    AfterStore();
    VaultNotifyObject(this, TVaultObjectNotification::onStored);
}

void TVaultObject::DisposeOperation(TVaultConflictAction conflictAction) {
    if (!OperationAllowed(TVaultOperationType::otDispose, SDeniedDispose)) return;
    BeforeDispose();
    if (OnBeforeDispose) OnBeforeDispose(this);
    // A part is disposed of by taking it out of its owner. That may give up its last count, but
    // the LifeGuard in RunInFrame keeps the object usable for the steps that follow.
    if (TVaultObject* owner = m_owner)
        owner->DisposeOwnedObject(this, conflictAction);
    else
        DisposeInBroker(conflictAction);
    AfterDispose();
    VaultNotifyObject(this, TVaultObjectNotification::onDisposed);
}

void TVaultObject::RefreshOperation() {
    // A new or abandoned object has nothing to be read again, so the refresh ends quietly without
    // hooks.
    if (!IsPersistent() || IsAbandoned()) return;
    if (!OperationAllowed(TVaultOperationType::otRefresh, SDeniedRefresh)) return;
    BeforeRefresh();
    RefreshInBroker();
    // The values now come from the store, so the marks of local changes no longer apply.
    Unchanged();
    AfterRefresh();
    VaultNotifyObject(this, TVaultObjectNotification::onRefreshed);
}

void TVaultObject::DisposeOwnedObject(TVaultObject* object, TVaultConflictAction conflictAction) {
    if (!object || object->m_owner != this || !object->m_ownerAttribute) return;
    // The owner is stored only when the part was really taken out and the owner is itself
    // persistent; for a new owner the change in memory is all there is. This store runs inside the
    // transaction of the part's Dispose and so joins it.
    if (object->m_ownerAttribute->DetachObject(object) && IsPersistent()) Store(conflictAction);
}

void TVaultObject::StoreInBroker(TVaultConflictAction conflictAction) {
    // Objects of an embedded class have no store and pass without effect. ObjectStore answers null
    // without a connector, so abandoned objects have to be turned away earlier, as Store, Dispose
    // and RefreshOperation do.
    if (Metadata()->IsStored()) ObjectStore()->StoreObject(this, conflictAction);
}

void TVaultObject::DisposeInBroker(TVaultConflictAction conflictAction) {
    if (Metadata()->IsStored()) ObjectStore()->DisposeObject(this, conflictAction);
}

void TVaultObject::RefreshInBroker() {
    if (Metadata()->IsStored()) ObjectStore()->RefreshObject(this);
}

TVaultObjectStore* TVaultObject::ObjectStore() const {
    return Connector() ? Connector()->EnsureObjectStore(ClassType()) : nullptr;
}

void TVaultObject::AddToCache() {
    // The persistent Id comes first because the cache goes by it.
    SetPersistentId(Id());
    if (TVaultObjectStore* store = ObjectStore()) store->AddToCache(this);
}

bool TVaultObject::CanDispose() const {
    // Disposing of a part means storing its owner, so the question goes up to the outermost owner,
    // whose right to be stored decides.
    return m_owner ? m_owner->CanDispose() : CanStore();
}

// An empty value clears only the persistent Id and leaves the object's Id as it is. Any other
// value becomes the Id too, with changes off: OnIdChanged is called if the Id differs, but the
// object is not marked as changed.
void TVaultObject::SetPersistentId(const QString& value) {
    State().PersistentId = value;
    if (value.isEmpty()) return;
    ChangesGuard changesOff(this);
    SetId(value);
}
