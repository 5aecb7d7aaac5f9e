#pragma once

#include "persistence/object/VaultObject.h"
#include "persistence/stream/VaultClasses.h"

#include <QHash>
#include <QString>

#include <functional>
#include <map>
#include <unordered_map>

class TVaultConnector;
class TVaultObjectStore;

// The identity cache of one class on one connector: the objects that are persistent in memory, keyed by
// the persistent Id in ordinal UTF-16 order ("B" before "a" before "b"). It holds no reference on its
// objects. It remembers the key each object was added under, so that taking an object out never touches
// another object's entry, even after the object's persistent Id has changed or when a second object with
// the same Id was refused.
class TVaultCache {
public:
    TVaultCache() = default;
    TVaultCache(const TVaultCache&) = delete;
    TVaultCache& operator=(const TVaultCache&) = delete;

    int Count() const { return int(m_items.size()); }
    // Puts the object in under its persistent Id; an Id already present keeps its object and the call
    // answers false. An object already cached under another key moves to the new one.
    bool Add(TVaultObject* object);
    TVaultObject* Find(const QString& objectId) const;
    // Takes the object's own entry out; nothing when the object is not cached.
    void Remove(TVaultObject* object);
    bool Contains(const TVaultObject* object) const { return m_keys.count(object) != 0; }
    void Clear();
    void ForEach(const std::function<void(TVaultObject*)>& proc) const;
    // Walks in key order, so it costs linear time: meant for occasional use.
    TVaultObject* Items(int index) const;

private:
    struct Ordinal {
        bool operator()(const QString& a, const QString& b) const {
            return QString::compare(a, b, Qt::CaseSensitive) < 0;
        }
    };
    friend class TVaultCacheEnumerator;
    // The tree gives the order; finding goes through the hash, whose cost does not grow with the number of
    // objects the way a walk down a tree of scattered nodes does once they no longer fit the processor's
    // caches.
    std::map<QString, TVaultObject*, Ordinal> m_items;
    QHash<QString, TVaultObject*> m_index;
    std::unordered_map<const TVaultObject*, QString> m_keys;
};

// Walks a cache in key order. It remembers the key it stands on, not a position in the tree, so the
// walk goes on correctly when the current object leaves the cache in between.
class TVaultCacheEnumerator {
public:
    explicit TVaultCacheEnumerator(const TVaultCache* cache) : m_cache(cache) {}
    // The next object, or null once the walk is over.
    TVaultObject* Next();
    bool HasNext() const;
    void Reset() { m_position = Position::BeforeFirst; }

private:
    enum class Position { BeforeFirst, On, Finished };
    const TVaultCache* m_cache;
    Position m_position = Position::BeforeFirst;
    QString m_key;
};

// The objects of one persistent class on one connector, and the one place where their store, retrieve,
// refresh and dispose reach the connector's broker. A store is a registered client of its connector
// exactly while its cache is not empty.
class TVaultObjectStore : public TVaultCollectionItem {
    COURTLOG_CLASSINFO(TVaultObjectStore)
public:
    TVaultObjectStore() = default;
    ~TVaultObjectStore() override;

    const ClassInfo* ObjectClass() const { return m_objectClass; }
    void SetObjectClass(const ClassInfo* value) { m_objectClass = value; }
    TVaultConnector* Connector() const { return m_connector; }
    void SetConnector(TVaultConnector* value) { m_connector = value; }
    const TVaultCache& Cache() const { return m_cache; }
    int Count() const { return m_cache.Count(); }
    TVaultObject* Items(int index) const { return m_cache.Items(index); }

    TVaultObject* Find(const QString& objectId) const { return m_cache.Find(objectId); }
    void StoreObject(TVaultObject* object, TVaultConflictAction conflictAction);
    bool RetrieveObject(const QString& objectId, TVaultObject* object, TObject* objectData);
    void RefreshObject(TVaultObject* object);
    void DisposeObject(TVaultObject* object, TVaultConflictAction conflictAction);
    void ObjectDestroyed(TVaultObject* object);
    // Every cached object loses its connector; the objects stay in the cache.
    void AbandonObjects();
    void AddToCache(TVaultObject* object);
    void RemoveFromCache(TVaultObject* object);

private:
    const ClassInfo* m_objectClass = nullptr;
    TVaultConnector* m_connector = nullptr;
    TVaultCache m_cache;
};

class TVaultObjectStores : public TVaultCollection {
    COURTLOG_CLASSINFO(TVaultObjectStores)
public:
    TVaultObjectStores() : TVaultCollection(TVaultObjectStore::StaticClassInfo()) {}
    TVaultObjectStore* Items(int index) const {
        return static_cast<TVaultObjectStore*>(TVaultCollection::Items(index));
    }
    void SetItems(int index, TVaultObjectStore* value) { Items(index)->Assign(value); }
    TVaultObjectStore* AddObjectStore() { return static_cast<TVaultObjectStore*>(Add()); }
    // The store serving exactly that class (not a descendant), or null.
    TVaultObjectStore* FindObjectStore(const ClassInfo& cls) const;
};
