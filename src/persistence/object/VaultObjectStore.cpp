#include "persistence/object/VaultObjectStore.h"

#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/object/VaultObjectConsts.h"

#include <iterator>

using namespace VaultObjectConsts;

COURTLOG_DEFINE_CLASSINFO(TVaultObjectStore, TVaultCollectionItem, ([] { return new TVaultObjectStore; }))
COURTLOG_DEFINE_CLASSINFO(TVaultObjectStores, TVaultCollection, ([] { return new TVaultObjectStores; }))

// --- cache -------------------------------------------------------------------------------------------

bool TVaultCache::Add(TVaultObject* object) {
    if (!object) return false;
    const QString key = object->PersistentId();
    const auto [it, added] = m_items.try_emplace(key, object);
    if (!added) return it->second == object;
    m_index.insert(key, object);
    const auto known = m_keys.find(object);
    if (known != m_keys.end()) {
        m_items.erase(known->second);
        m_index.remove(known->second);
        known->second = key;
    } else {
        m_keys.emplace(object, key);
    }
    return true;
}

TVaultObject* TVaultCache::Find(const QString& objectId) const {
    return m_index.value(objectId);
}

void TVaultCache::Remove(TVaultObject* object) {
    const auto known = m_keys.find(object);
    if (known == m_keys.end()) return;
    const auto it = m_items.find(known->second);
    if (it != m_items.end() && it->second == object) {
        m_items.erase(it);
        m_index.remove(known->second);
    }
    m_keys.erase(known);
}

void TVaultCache::Clear() {
    m_items.clear();
    m_index.clear();
    m_keys.clear();
}

void TVaultCache::ForEach(const std::function<void(TVaultObject*)>& proc) const {
    if (!proc) return;
    TVaultCacheEnumerator enumerator(this);
    while (TVaultObject* object = enumerator.Next())
        proc(object);
}

TVaultObject* TVaultCache::Items(int index) const {
    if (index < 0 || index >= Count()) throw EVaultError(Fmt(SIndexOutOfBounds, {index}));
    return std::next(m_items.begin(), index)->second;
}

TVaultObject* TVaultCacheEnumerator::Next() {
    if (m_position == Position::Finished) return nullptr;
    const auto& items = m_cache->m_items;
    const auto it = m_position == Position::BeforeFirst ? items.begin() : items.upper_bound(m_key);
    if (it == items.end()) {
        m_position = Position::Finished;
        return nullptr;
    }
    m_position = Position::On;
    m_key = it->first;
    return it->second;
}

bool TVaultCacheEnumerator::HasNext() const {
    switch (m_position) {
    case Position::Finished:
        return false;
    case Position::BeforeFirst:
        return m_cache->Count() > 0;
    case Position::On:
        break;
    }
    return m_cache->m_items.upper_bound(m_key) != m_cache->m_items.end();
}

// --- object store ------------------------------------------------------------------------------------

namespace {
// A step that asks the broker of the object's connector about it ("Unassigned broker" without one), with
// the object's changes disabled. An embedded class lives only inside its owner or a document: nothing is
// asked for it. Errors of the framework and the silent abort pass; anything else a broker raises is
// reported with the object it concerned, named by class and by the Id the broker was asked about.
template <class Step>
void brokerStep(TVaultConnector* connector, TVaultObject* object, const QString& id, const char* failureText,
                Step step) {
    TVaultBroker* broker = connector ? connector->Broker() : nullptr;
    if (!broker) throw EVaultError(Fmt(SUnassignedBroker, {}));
    TVaultObject::ChangesGuard changesOff(object);
    try {
        step(broker);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (PassesUnchanged(error)) throw;
        throw EVaultError(Fmt(failureText, {object->ClassName(), id, MessageOf(error)}), error);
    }
}

bool isStored(const TVaultObject* object) {
    return object && object->Metadata()->IsStored();
}
} // namespace

TVaultObjectStore::~TVaultObjectStore() {
    m_cache.ForEach([](TVaultObject* object) { object->m_cachedIn = nullptr; });
    if (m_connector && m_cache.Count() > 0) m_connector->UnregisterClient(this);
}

void TVaultObjectStore::AddToCache(TVaultObject* object) {
    if (!object) return;
    // An object belongs to one cache: one kept elsewhere leaves it first, so that no cache can ever
    // hold an entry for an object it will not hear the end of.
    if (object->m_cachedIn && object->m_cachedIn != this) object->m_cachedIn->RemoveFromCache(object);
    // An object moving to another key here must not register the store a second time.
    const int before = m_cache.Count();
    if (!m_cache.Add(object)) return;
    object->m_cachedIn = this;
    if (m_connector && before == 0 && m_cache.Count() == 1) m_connector->RegisterClient(this);
}

void TVaultObjectStore::RemoveFromCache(TVaultObject* object) {
    if (!object || !m_cache.Contains(object)) return;
    m_cache.Remove(object);
    object->m_cachedIn = nullptr;
    if (m_connector && m_cache.Count() == 0) m_connector->UnregisterClient(this);
}

void TVaultObjectStore::StoreObject(TVaultObject* object, TVaultConflictAction conflictAction) {
    if (!isStored(object)) return;
    brokerStep(m_connector, object, object->Id(), SErrorStoringObject, [&](TVaultBroker* broker) {
        struct UpdateScope {
            TVaultObject* object;
            ~UpdateScope() { object->SetInUpdate(false); }
        } scope{object};
        object->SetInUpdate(true);
        if (!broker->StoreObject(object, conflictAction)) return;
        bool reAdd = true;
        if (object->IsPersistent()) {
            reAdd = object->Id() != object->PersistentId();
            if (reAdd) RemoveFromCache(object);
        }
        object->SetPersistentId(object->Id());
        if (reAdd) AddToCache(object);
    });
}

bool TVaultObjectStore::RetrieveObject(const QString& objectId, TVaultObject* object, TObject* objectData) {
    if (!isStored(object)) return false;
    const QString id = object->ReformatID(objectId);
    bool found = false;
    brokerStep(m_connector, object, id, SErrorRetrievingObject, [&](TVaultBroker* broker) {
        found = broker->RetrieveObject(object, id, TVaultConflictAction::caFail, objectData);
        if (found) {
            object->SetPersistentId(id);
        } else {
            object->State().PersistentId.clear();
            object->State().UpdateCount = 0;
        }
    });
    // An object that is not found any more is not persistent: it keeps no entry under its former Id.
    if (found)
        AddToCache(object);
    else
        RemoveFromCache(object);
    return found;
}

void TVaultObjectStore::RefreshObject(TVaultObject* object) {
    if (!isStored(object)) return;
    brokerStep(m_connector, object, object->Id(), SErrorRefreshingObject, [&](TVaultBroker* broker) {
        const QString persistentId = object->PersistentId();
        if (broker->RetrieveObject(object, persistentId, TVaultConflictAction::caFail, nullptr)) {
            object->SetPersistentId(persistentId);
            return;
        }
        RemoveFromCache(object);
        object->ResetAttributes();
        object->State().PersistentId.clear();
        object->State().UpdateCount = 0;
    });
}

void TVaultObjectStore::DisposeObject(TVaultObject* object, TVaultConflictAction conflictAction) {
    if (!isStored(object)) return;
    brokerStep(m_connector, object, object->Id(), SErrorDisposingObject, [&](TVaultBroker* broker) {
        broker->DisposeObject(object, conflictAction);
        RemoveFromCache(object);
        object->State().PersistentId.clear();
        object->State().UpdateCount = 0;
    });
}

void TVaultObjectStore::ObjectDestroyed(TVaultObject* object) {
    // Also an object cached under an empty Id, which is not persistent: its entry must not outlive it.
    RemoveFromCache(object);
}

void TVaultObjectStore::AbandonObjects() {
    m_cache.ForEach([](TVaultObject* object) { object->SetConnector(nullptr); });
}

TVaultObjectStore* TVaultObjectStores::FindObjectStore(const ClassInfo& cls) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ObjectClass() == &cls) return Items(i);
    return nullptr;
}
