#pragma once

#include "persistence/stream/VaultClasses.h"
#include "platform/ClassRegistry.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class TVaultAttribute;
class TVaultComplex;
class TVaultContainer;
class TVaultConnector;
class TVaultClassMetadata;
class TVaultAttributeMetadata;
class TVaultNameIndex;
class TVaultAttributeMap;
class TVaultObjectStore;

enum class TVaultOperationType { otNone, otCreate, otStore, otRetrieve, otRefresh, otDispose };
enum class TVaultErrorAction { eaRetry, eaIgnore, eaError, eaRevert, eaCancel };
enum class TVaultConflictAction { caIgnore, caFail };
enum class TVaultContentChangeType { ctAdd, ctAddRef, ctRemove, ctReplace, ctClear };
enum class TVaultObjectNotification { onChanged, onCreated, onDisposed, onRefreshed, onRetrieved, onStored };
enum class TVaultOperationVerdict { ovAllow, ovSkip, ovAbort, ovDeny };

class TVaultObject;

// The control block that weak references to one object share: it points at the object while the
// object lives and is cleared when the object is destroyed.
struct TVaultWeakBlock {
    TVaultObject* object = nullptr;
};

// What a persistence operation leaves behind: whether the object changed since, the Id under which it
// was last stored (empty while never stored) and the broker's update counter.
struct TVaultObjectState {
    bool IsChanged = false;
    QString PersistentId;
    int UpdateCount = 0;
    void Assign(const TVaultObjectState& source) { *this = source; }
};

using TVaultNotifyEvent = std::function<void(TVaultObject* sender)>;
using TVaultAttributeChangeEvent = std::function<void(TVaultObject* sender, TVaultAttribute* attribute)>;
using TVaultIdChangeEvent = std::function<void(TVaultObject* sender, const QString& idValue)>;
using TVaultStoreActionEvent = std::function<void(TVaultObject* sender, bool before)>;
using TVaultContentChangeEvent =
    std::function<void(TVaultObject* sender, TVaultContainer* container, TVaultContentChangeType changeType,
                       int index, TVaultObject* object)>;
using TVaultErrorEvent = std::function<void(TObject* sender, TVaultOperationType operationType,
                                            std::exception_ptr error, TVaultErrorAction& action)>;
using TVaultProgressEvent = std::function<void(TObject* sender, int count, bool& continueWalk)>;
using TVaultAttributeProc =
    std::function<void(TVaultAttribute* attribute, TVaultContainer* parentContainer, int itemIndex)>;

// One handler of a persistent object's event, a std::function type. Most objects never get one, so
// the slot holds the handler behind a pointer instead of carrying a whole std::function in every
// object of a game.
template <class Function> class TVaultEventSlot {
public:
    TVaultEventSlot() = default;
    TVaultEventSlot(const TVaultEventSlot& other) { *this = other; }
    TVaultEventSlot& operator=(const TVaultEventSlot& other) {
        if (this != &other)
            m_handler = other.m_handler ? std::make_unique<Function>(*other.m_handler) : nullptr;
        return *this;
    }
    // Anything the function type takes; an empty one (nullptr included) clears the slot.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TVaultEventSlot>) TVaultEventSlot& operator=(F&& handler) {
        Function function(std::forward<F>(handler));
        m_handler = function ? std::make_unique<Function>(std::move(function)) : nullptr;
        return *this;
    }
    explicit operator bool() const { return m_handler != nullptr; }
    template <class... Args> decltype(auto) operator()(Args&&... args) const {
        return (*m_handler)(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<Function> m_handler;
};

// The base of every persistent object. An object lives on a connector, carries a string Id, owns one
// attribute per entry of its class's member map, may be owned by another object as a part, and is
// counted by reference: creating gives one reference, AddRef adds one, Free gives one back and the
// last one destroys the object. A TVaultObject is never deleted directly.
//
// Objects are made in two steps: the class's factory allocates the instance, then Construct runs the
// creation steps with their virtual hooks (which a C++ constructor could not dispatch).
class TVaultObject : public TVaultAbstractObject {
    COURTLOG_CLASSINFO(TVaultObject)
    friend class TVaultConnector;
    friend class TVaultObjectStore;

public:
    // A new object of that class (a registered TVaultObject descendant) on the connector; a null connector
    // means the default connector. Unknown or non-persistent classes raise.
    static TVaultObject* Create(const ClassInfo& cls, TVaultConnector* connector);
    static TVaultObject* Create(const QString& className, TVaultConnector* connector);
    template <class T> static T* Create(TVaultConnector* connector) {
        return static_cast<T*>(Create(T::StaticClassInfo(), connector));
    }
    // The object of that class with that Id: a loaded one, or a new one with that Id when createIfMissing,
    // else null. Objects are looked up in the class's store on the connector; objectData is the broker's
    // loading data handed over with a reference, passed on to the broker as it is.
    static TVaultObject* Retrieve(const ClassInfo& cls, const QString& objectId, bool createIfMissing,
                                  bool refresh, TVaultConnector* connector, TObject* objectData = nullptr);
    // Refreshes every cached object of the class on the connector (null: the default connector), in
    // cache order. Progress hears the store and the share done so far, in percent, after each object and
    // may stop the walk.
    static void RefreshAll(const ClassInfo& cls, TVaultConnector* connector,
                           const TVaultProgressEvent& progress = nullptr);
    // The class's generic constructor: accepts only null or a connector (as a TObject).
    static TVaultObject* CreateInstance(const ClassInfo& cls, TObject* arg);

    // --- lifetime -------------------------------------------------------------------------------
    int AddRef();
    // Gives one reference back without ever destroying the object.
    int Release();
    // Gives one reference back; the last one destroys the object (deferred while a notification or an
    // operation is still running on it).
    void Free();
    int RefCount() const { return m_refCount; }
    // A copy of this object on the connector (null: this object's connector).
    TVaultObject* Clone(TVaultConnector* connector = nullptr) const;
    // The class's copy constructor: a new object of this object's class on the connector with the
    // source's attributes; a top-level source also gives its Id. Model classes override it.
    virtual TVaultObject* CloneFrom(const TVaultObject* source, TVaultConnector* connector) const;

    // --- identity -------------------------------------------------------------------------------
    // Stores the connector; the object moves to that connector's list of live objects.
    void SetConnector(TVaultConnector* connector) override;
    QString Id() const { return GetId(); }
    // A new value is stored, OnIdChanged fires (also while changes are disabled), then Changed.
    virtual void SetId(const QString& value);
    QString Caption() const { return GetCaption(); }
    QString ClassId() const { return ClassName(); }
    bool InUpdate() const { return m_inUpdate; }
    void SetInUpdate(bool value) { m_inUpdate = value; }
    bool IsAbandoned() const { return Connector() == nullptr; }
    bool IsPersistent() const { return m_state && !m_state->PersistentId.isEmpty(); }
    bool IsIdChanged() const { return Id() != PersistentId(); }
    bool IsOwned() const { return m_owner != nullptr; }
    bool IsDefault() const;
    QString PersistentId() const { return m_state ? m_state->PersistentId : QString(); }
    int UpdateCount() const { return m_state ? m_state->UpdateCount : 0; }
    void SetUpdateCount(int value) { State().UpdateCount = value; }
    void CheckId();
    bool EqualsSignature(const QString& objectClassName, const QString& objectId) const;
    bool EqualsPersistentSignature(const QString& objectClassName, const QString& objectId) const;
    QString GetNamePath() const;
    TVaultObject* Owner() const { return m_owner; }
    TVaultComplex* OwnerAttribute() const { return m_ownerAttribute; }
    // Part and parts attributes call these when the object enters or leaves them.
    void AttachToOwner(TVaultObject* owner, TVaultComplex* ownerAttribute);
    void DetachFromOwner() { AttachToOwner(nullptr, nullptr); }

    // Object references that own this object register their attribute here.
    int RefByCount() const { return m_refBy ? int(m_refBy->size()) : 0; }
    TVaultComplex* RefBy(int index) const { return m_refBy->at(index); }
    void AddRefBy(TVaultComplex* attribute);
    void RemoveRefBy(TVaultComplex* attribute);
    // The block weak references to this object share (made on first use); see TVaultWeakPtr.
    std::shared_ptr<const TVaultWeakBlock> WeakBlock();

    // --- attributes -----------------------------------------------------------------------------
    // The class metadata of this object's class (added, empty, to the model when it has none).
    TVaultClassMetadata* Metadata() const { return MetadataOf(ClassType()); }
    static TVaultClassMetadata* MetadataOf(const ClassInfo& cls);
    TVaultAttribute* FindAttribute(const QString& attributeName) const override;
    TVaultAttribute* AttributeByName(const QString& attributeName) const override;
    TVaultObject* AsVaultObject() override { return this; }
    TVaultContainer* FindContainer(const QString& containerName) const;
    TVaultContainer* ContainerByName(const QString& containerName) const;
    int AttributeCount() const { return int(m_attributes.size()); }
    TVaultAttribute* Attributes(int index) const { return m_attributes.at(index).get(); }
    void ResetAttributes();
    virtual void ForEachAttribute(const TVaultAttributeProc& proc);

    // --- default container ----------------------------------------------------------------------
    bool HasDefaultContainer() const { return DefaultContainer() != nullptr; }
    int AddObject(TVaultObject* object);
    void InsertObject(int index, TVaultObject* object);
    int RemoveObject(TVaultObject* object);
    void DeleteObject(int index);
    void ClearObjects();
    int IndexOfObject(TVaultObject* object) const;
    TVaultObject* Objects(int index) const;
    void SetObjects(int index, TVaultObject* object);
    int ObjectCount() const;
    int ObjectChangeCount() const;
    const ClassInfo* ObjectClass() const { return GetObjectClass(); }

    // --- changes --------------------------------------------------------------------------------
    virtual void Changed();
    void Unchanged();
    bool IsChanged() const { return m_state && m_state->IsChanged; }
    void SetIsChanged(bool value);
    void DisableChanges() { ++m_changesDisabledCount; }
    void EnableChanges() {
        if (m_changesDisabledCount > 0) --m_changesDisabledCount;
    }
    bool ChangesDisabled() const override { return m_changesDisabledCount > 0; }
    int ChangeCount() const { return m_changeCount; }
    // Called by an attribute of this object whose value changed.
    void AttributeChanged(TVaultAttribute* attribute) override;
    // Called by a container of this object around every change of its content.
    void NotifyBeforeContentChange(TVaultContainer* container, TVaultContentChangeType changeType, int index,
                                   TVaultObject* object);
    void NotifyAfterContentChange(TVaultContainer* container, TVaultContentChangeType changeType, int index,
                                  TVaultObject* object);

    // --- copying --------------------------------------------------------------------------------
    void Assign(const TObject* source) override;

    // --- object stream --------------------------------------------------------------------------
    // The Id, then every attribute that is mandatory or not at its default, in member-map order.
    void WriteObject(TWriter& writer) override;
    // Reads into a clean object: the attributes are reset first, so one the record leaves out ends
    // at its default instead of keeping an earlier value. Attributes the class does not have are
    // skipped. Changes are not recorded while reading.
    void ReadObject(TReader& reader) override;

    // --- events ---------------------------------------------------------------------------------
    TVaultEventSlot<TVaultContentChangeEvent> OnAfterContentChange;
    TVaultEventSlot<TVaultAttributeChangeEvent> OnAttributeChanged;
    TVaultEventSlot<TVaultIdChangeEvent> OnIdChanged;
    TVaultEventSlot<TVaultStoreActionEvent> OnStoreAction;
    TVaultEventSlot<TVaultContentChangeEvent> OnBeforeContentChange;
    TVaultEventSlot<TVaultNotifyEvent> OnChange;
    TVaultEventSlot<TVaultErrorEvent> OnError;
    TVaultEventSlot<TVaultNotifyEvent> OnBeforeDispose;

    // --- state levels and transactions (the persistence operations build on these) ---------------
    TVaultObjectState& State();
    int SaveStateLevel() const { return m_saveStateLevel; }
    virtual void SaveState();
    virtual void ApplyState();
    virtual void RestoreState();
    virtual TVaultOperationVerdict CheckOperation(TVaultOperationType operationType);
    virtual void HandleError(TVaultOperationType operationType, const std::exception_ptr& error,
                             TVaultErrorAction& action);
    virtual void GetDetailsStatementValues(QString& fromClause, QString& sequenceNoFieldName,
                                           QString& orderByClause);
    static QString ReformatID(const QString& id) { return id; }

    // --- persistence operations ---------------------------------------------------------------------
    // Stores a new or changed object through its connector's broker. A part runs only its hooks: its data
    // travels with its owner. An abandoned object is never stored.
    void Store(TVaultConflictAction conflictAction = TVaultConflictAction::caFail);
    // Takes a persistent object out of the database (a part leaves its owner); the object is never freed.
    void Dispose(TVaultConflictAction conflictAction = TVaultConflictAction::caFail);
    // Reloads a persistent object from the database; a part refreshes its owner.
    void Refresh();
    // The Id becomes the persistent Id and the object enters the cache of its class's store.
    void AddToCache();
    // The store of this object's class on its connector (made when missing); null when abandoned.
    TVaultObjectStore* ObjectStore() const;
    virtual bool CanStore() const { return true; }
    // An owned object asks its owner.
    bool CanDispose() const;
    bool IsOperationAllowed(TVaultOperationType operationType) {
        return CheckOperation(operationType) == TVaultOperationVerdict::ovAllow;
    }
    static QString GetSerializedIdPropertyName() { return QStringLiteral("Id"); }
    static QString GetSerializedIdAltPropertyName() { return QStringLiteral("Id"); }

    // Keeps an object alive while code is still running on it: a Free that reaches zero inside the
    // scope destroys the object only when the outermost scope ends.
    class LifeGuard {
    public:
        explicit LifeGuard(TVaultObject* object);
        ~LifeGuard() noexcept(false);
        LifeGuard(const LifeGuard&) = delete;
        LifeGuard& operator=(const LifeGuard&) = delete;

    private:
        TVaultObject* m_object;
    };

    // Disables the object's changes for the length of a scope, enabling them again however it is left.
    class ChangesGuard {
    public:
        explicit ChangesGuard(TVaultObject* object) : m_object(object) { m_object->DisableChanges(); }
        ~ChangesGuard() { m_object->EnableChanges(); }
        ChangesGuard(const ChangesGuard&) = delete;
        ChangesGuard& operator=(const ChangesGuard&) = delete;

    private:
        TVaultObject* m_object;
    };

protected:
    TVaultObject();
    ~TVaultObject() override;

    virtual QString GetId() const { return m_id; }
    virtual QString GetCaption() const { return Id(); }
    virtual const ClassInfo* GetObjectClass() const;
    virtual QString GenerateId();

    // Hooks, empty here.
    virtual void AfterAddRef() {}
    virtual void AfterAssign() {}
    virtual void AfterContentChange(TVaultContainer*, TVaultContentChangeType, int, TVaultObject*) {}
    virtual void AfterCreate() {}
    virtual void AfterCreateAttributes() {}
    virtual void AfterDispose() {}
    virtual void AfterRefresh() {}
    virtual void AfterRetrieve() {}
    virtual void AfterStore() {}
    virtual void DoAttributeChanged(TVaultAttribute*) {}
    virtual void BeforeAssign() {}
    virtual void BeforeContentChange(TVaultContainer*, TVaultContentChangeType, int, TVaultObject*) {}
    virtual void BeforeCreateAttributes() {}
    virtual void BeforeDispose() {}
    virtual void BeforeRelease() {}
    virtual void BeforeRefresh() {}
    virtual void BeforeStore() {}
    virtual void FinalizeTransient() {}
    virtual void Finalize() {}
    virtual void Initialize() {}
    virtual void OwnedObjectChanged(TVaultObject*) {}
    virtual void OwnerChanged(TVaultObject*, TVaultComplex*) {}

    // Makes the attribute of one member-map entry; a class may make some of its attributes of other kinds.
    virtual std::unique_ptr<TVaultAttribute> NewAttribute(TVaultAttributeMetadata* item);

    // The creation steps on a freshly allocated instance.
    void Construct(TVaultConnector* connector);
    // Those steps up to a complete object, before AfterCreate.
    void ConstructAttributes(TVaultConnector* connector);

private:
    void CreateAttributes();
    // The positions of the attributes by name: the member map's index while the attributes are the
    // map's items, else one of their own. Made again when names changed.
    std::shared_ptr<const TVaultNameIndex> AttributeIndexFrom(const TVaultAttributeMap* map) const;
    static TVaultObject* Allocate(const ClassInfo& cls);
    bool RetrieveFromStore(const QString& objectId, TObject* objectData);
    TVaultContainer* DefaultContainer() const;
    TVaultContainer* CheckedDefaultContainer() const;
    void Destroy();
    void ReleaseMemory();

    // Store and dispose run inside a transaction and a saved state; a failure puts the state back and
    // lets OnError or HandleError choose what happens next.
    void RunInFrame(TVaultOperationType operationType, TVaultConflictAction conflictAction,
                    void (TVaultObject::*operation)(TVaultConflictAction));
    // A new object that became persistent inside a transaction the frame did not start follows that
    // transaction's end: the commit keeps its state, the rollback puts back the state it had before.
    void JoinTransaction(const TVaultObjectState& before);
    // What the error handler chooses for a failed operation.
    TVaultErrorAction ErrorActionFor(TVaultOperationType operationType, const std::exception_ptr& error);
    // Whether the operation may run: false when it is to be skipped; raises when aborted or denied.
    bool OperationAllowed(TVaultOperationType operationType, const char* deniedText);
    void StoreOperation(TVaultConflictAction conflictAction);
    void DisposeOperation(TVaultConflictAction conflictAction);
    void RefreshOperation();
    // The owner's side of disposing one of its parts.
    void DisposeOwnedObject(TVaultObject* object, TVaultConflictAction conflictAction);
    // The broker paths of a stored class; embedded classes never reach the broker.
    void StoreInBroker(TVaultConflictAction conflictAction);
    void DisposeInBroker(TVaultConflictAction conflictAction);
    void RefreshInBroker();
    // The persistent Id; a non-empty one also becomes the Id.
    void SetPersistentId(const QString& value);

    // The connector's list of the objects on it, so that a connector that goes away leaves its
    // objects abandoned instead of pointing at freed memory.
    TVaultObject* m_prevOnConnector = nullptr;
    TVaultObject* m_nextOnConnector = nullptr;
    // The store whose cache holds this object, so that the entry goes when the object does.
    TVaultObjectStore* m_cachedIn = nullptr;

    mutable TVaultContainer* m_defaultContainer = nullptr;
    QString m_id;
    TVaultObject* m_owner = nullptr;
    TVaultComplex* m_ownerAttribute = nullptr;
    std::unique_ptr<QList<TVaultComplex*>> m_refBy;
    std::unique_ptr<TVaultObjectState> m_savedState;
    std::unique_ptr<TVaultObjectState> m_state;
    // In member-map order; this object owns them.
    std::vector<std::unique_ptr<TVaultAttribute>> m_attributes;
    mutable std::shared_ptr<const TVaultNameIndex> m_attributeIndex;
    std::shared_ptr<TVaultWeakBlock> m_weakBlock;
    // The counters and flags together, so that a game's many objects carry no padding between them.
    int m_changeCount = 0;
    int m_changesDisabledCount = 0;
    int m_refCount = 0;
    int m_saveStateLevel = 0;
    int m_guardCount = 0;
    mutable bool m_defaultContainerKnown = false;
    bool m_inUpdate = false;
    bool m_destroyPending = false;
    bool m_destroying = false;
};

// Holds one reference on a persistent object and gives it back when it goes out of scope.
template <class T> class TVaultPtr {
public:
    TVaultPtr() = default;
    explicit TVaultPtr(T* object) : m_object(object) {}
    ~TVaultPtr() { reset(); }
    TVaultPtr(const TVaultPtr&) = delete;
    TVaultPtr& operator=(const TVaultPtr&) = delete;
    TVaultPtr(TVaultPtr&& other) noexcept : m_object(other.release()) {}
    TVaultPtr& operator=(TVaultPtr&& other) noexcept {
        if (this != &other) {
            reset();
            m_object = other.release();
        }
        return *this;
    }
    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    // Hands the reference over to the caller.
    T* release() {
        T* o = m_object;
        m_object = nullptr;
        return o;
    }
    void reset(T* object = nullptr) {
        T* old = m_object;
        m_object = object;
        if (old) old->Free();
    }

private:
    T* m_object = nullptr;
};

// Names a persistent object without holding a reference on it: the object while it lives, null once
// it has been destroyed. Holders that outlive the objects they point at (bookmarks, views, the record
// being inserted) keep these instead of addresses, which a later object may come to occupy.
template <class T> class TVaultWeakPtr {
public:
    TVaultWeakPtr() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): taking an object is what a weak pointer is for
    TVaultWeakPtr(T* object) { reset(object); }
    T* get() const { return m_block ? static_cast<T*>(m_block->object) : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Whether it was given an object that has since been destroyed.
    bool expired() const { return m_block && !m_block->object; }
    void reset(T* object = nullptr) { m_block = object ? object->WeakBlock() : nullptr; }
    friend bool operator==(const TVaultWeakPtr& a, const TVaultWeakPtr& b) { return a.get() == b.get(); }
    friend bool operator==(const TVaultWeakPtr& a, const TVaultObject* b) { return a.get() == b; }

private:
    std::shared_ptr<const TVaultWeakBlock> m_block;
};

// The global notifier list hears of every object's life. It has no listeners until object notifiers
// are registered with it.
void VaultNotifyObject(TVaultObject* object, TVaultObjectNotification notification);
