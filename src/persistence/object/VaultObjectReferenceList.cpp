/*
 * Keeps references in order, in one of two modes fixed at construction. An owning list holds its
 * objects through counted references; a non-owning one stores class names and Ids and loads
 * through Items. New entries come from newReference, and erasing an entry destroys its reference,
 * which gives back the count it holds.
 */
#include "persistence/object/VaultObjectReferenceList.h"

#include "persistence/object/VaultObject.h"
#include "platform/Exceptions.h"

TVaultObjectReferenceList::TVaultObjectReferenceList(bool refOwnsInstance, TVaultConnector* connector,
                                                     TVaultComplex* refOwner)
    : m_connector(connector), m_refOwner(refOwner), m_refOwnsInstance(refOwnsInstance) {}

TVaultObjectReferenceList::~TVaultObjectReferenceList() = default;

void TVaultObjectReferenceList::checkIndex(int index, int count) const {
    if (index < 0 || index >= count) RaiseListIndexError(index);
}

std::unique_ptr<TVaultObjectReference> TVaultObjectReferenceList::newReference(TVaultObject* item) const {
    auto reference = std::make_unique<TVaultObjectReference>(nullptr, m_refOwner, m_refOwnsInstance);
    if (item) {
        // A non-owning list stores the name as it is now instead of a pointer that could outlive
        // its object; a later change of the item's Id is not followed.
        if (m_refOwnsInstance)
            reference->SetInstance(item);
        else
            reference->ReferenceObject(item->ClassName(), item->Id());
    }
    return reference;
}

void TVaultObjectReferenceList::SetCapacity(int value) {
    // Smaller values are ignored, which also keeps a negative one from becoming a huge size_t.
    if (value > Capacity()) m_list.reserve(size_t(value));
}

TVaultObject* TVaultObjectReferenceList::Items(int index) {
    checkIndex(index, Count());
    return m_list[size_t(index)]->Dereference(m_connector, m_refOwnsInstance);
}

void TVaultObjectReferenceList::SetItems(int index, TVaultObject* value) {
    checkIndex(index, Count());
    // The new reference takes its count before the old one is destroyed, so putting the same owned
    // object back goes from 1 to 2 to 1 and does not free it.
    m_list[size_t(index)] = newReference(value);
}

TVaultObjectReference* TVaultObjectReferenceList::Add() {
    m_list.push_back(newReference(nullptr));
    return m_list.back().get();
}

int TVaultObjectReferenceList::Add(TVaultObject* item) {
    m_list.push_back(newReference(item));
    return Count() - 1;
}

void TVaultObjectReferenceList::Insert(int index, TVaultObject* item) {
    // One past the end is allowed: with 3 entries, index 3 appends.
    checkIndex(index, Count() + 1);
    m_list.insert(m_list.begin() + index, newReference(item));
}

void TVaultObjectReferenceList::Delete(int index) {
    checkIndex(index, Count());
    m_list.erase(m_list.begin() + index);
}

void TVaultObjectReferenceList::Exchange(int index1, int index2) {
    checkIndex(index1, Count());
    checkIndex(index2, Count());
    std::swap(m_list[size_t(index1)], m_list[size_t(index2)]);
}

void TVaultObjectReferenceList::Move(int curIndex, int newIndex) {
    checkIndex(curIndex, Count());
    checkIndex(newIndex, Count());
    if (curIndex == newIndex) return;
    auto reference = std::move(m_list[size_t(curIndex)]);
    m_list.erase(m_list.begin() + curIndex);
    // newIndex is the final position: moving 0 to 2 in A B C D leaves B C D, then B C A D.
    m_list.insert(m_list.begin() + newIndex, std::move(reference));
}

int TVaultObjectReferenceList::Remove(TVaultObject* item) {
    const int index = IndexOf(item, false);
    if (index >= 0) m_list.erase(m_list.begin() + index);
    return index;
}

int TVaultObjectReferenceList::IndexOf(const TVaultObject* item, bool needInstance) const {
    // A null item matches an empty reference. With needInstance, a match by name alone is passed
    // over and the search goes on.
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i]->Equals(item) && (!needInstance || m_list[i]->HasInstance())) return int(i);
    return -1;
}

int TVaultObjectReferenceList::IndexOfReference(const TVaultObjectReference* reference) const {
    for (size_t i = 0; i < m_list.size(); ++i)
        if (m_list[i].get() == reference) return int(i);
    return -1;
}
