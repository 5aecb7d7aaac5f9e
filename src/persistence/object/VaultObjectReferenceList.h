#pragma once

#include "persistence/object/VaultObjectReference.h"

#include <memory>
#include <vector>

class TVaultComplex;
class TVaultConnector;
class TVaultObject;

// An ordered list of object references. References that own their instances keep the objects alive;
// the others only name them by class and Id and load them when they are read.
class TVaultObjectReferenceList {
public:
    TVaultObjectReferenceList(bool refOwnsInstance, TVaultConnector* connector, TVaultComplex* refOwner);
    ~TVaultObjectReferenceList();
    TVaultObjectReferenceList(const TVaultObjectReferenceList&) = delete;
    TVaultObjectReferenceList& operator=(const TVaultObjectReferenceList&) = delete;

    int Count() const { return int(m_list.size()); }
    int Capacity() const { return int(m_list.capacity()); }
    void SetCapacity(int value);
    TVaultConnector* Connector() const { return m_connector; }
    bool RefOwnsInstance() const { return m_refOwnsInstance; }
    TVaultComplex* RefOwner() const { return m_refOwner; }

    // The object at index, loaded on the list's connector when only named.
    TVaultObject* Items(int index);
    // Replaces the reference at index by a new one for value.
    void SetItems(int index, TVaultObject* value);
    TVaultObjectReference* RefItems(int index) const { return m_list.at(size_t(index)).get(); }

    // A new empty reference at the end.
    TVaultObjectReference* Add();
    int Add(TVaultObject* item);
    void Insert(int index, TVaultObject* item);
    void Clear() { m_list.clear(); }
    void Delete(int index);
    void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    // Deletes the first reference equal to item; the index it had, or -1.
    int Remove(TVaultObject* item);
    // The first reference equal to item (holding an instance when needInstance); -1 when none is.
    int IndexOf(const TVaultObject* item, bool needInstance = false) const;
    int IndexOfInstance(const TVaultObject* item) const { return IndexOf(item, true); }
    int IndexOfReference(const TVaultObjectReference* reference) const;

private:
    std::unique_ptr<TVaultObjectReference> newReference(TVaultObject* item) const;
    void checkIndex(int index, int count) const;

    TVaultConnector* m_connector;
    std::vector<std::unique_ptr<TVaultObjectReference>> m_list;
    TVaultComplex* m_refOwner;
    bool m_refOwnsInstance;
};
