/*
 * Serves a persistent object to the data binding through two separate routes. In content mode the
 * object methods work on the subject's container, which is looked up by name on each use; outside
 * it they fall back to the base class or answer -1. The view methods never touch the container:
 * they keep their own list of weak references, in view order. The constructor takes a count on the
 * subject and the destructor gives it back.
 */
#include "databinding/exposers/VaultAccessors.h"

#include "persistence/object/VaultContainer.h"
#include "persistence/stream/VaultMessages.h"
#include "platform/SysUtils.h"

#include <algorithm>

COURTLOG_DEFINE_CLASSINFO(TVaultObjectAccessor, TVaultAccessor, {})

TVaultObjectAccessor::TVaultObjectAccessor(TVaultObject* subject) : TVaultAccessor(subject) {
    if (subject) subject->AddRef();
}

TVaultObjectAccessor::~TVaultObjectAccessor() {
    if (HasSubject()) Subject()->Free();
}

const ClassInfo& TVaultObjectAccessor::SubjectClass() {
    return TVaultObject::StaticClassInfo();
}

TVaultObject* TVaultObjectAccessor::Subject() const {
    // The constructor accepts nothing but a TVaultObject, so the unchecked cast holds.
    return static_cast<TVaultObject*>(TVaultAccessor::Subject());
}

TVaultContainer* TVaultObjectAccessor::Container() const {
    return Subject()->ContainerByName(ContainerName());
}

TVaultConnector* TVaultObjectAccessor::GetConnector() const {
    return Subject()->Connector();
}

void TVaultObjectAccessor::ClearView() {
    m_references.clear();
    TVaultAccessor::ClearView();
}

TVaultWeakPtr<TVaultObject> TVaultObjectAccessor::ViewReference(TObject* object) {
    auto* persistent = dynamic_cast<TVaultObject*>(object);
    // The class is tested before the vector is touched, so a refused object leaves the view as it
    // was.
    if (!persistent)
        throw EVaultError(
            Format(VaultMessages::MsgSInvalidClass(), {object->ClassName(), ObjectClass()->Name()}));
    return {persistent};
}

int TVaultObjectAccessor::InternalAddToView(TObject* object) {
    m_references.push_back(ViewReference(object));
    // The position of the new entry: the third one added makes the size 3 and gives 2.
    return int(m_references.size()) - 1;
}

void TVaultObjectAccessor::InternalInsertInView(int index, TObject* object) {
    m_references.insert(m_references.begin() + index, ViewReference(object));
}

int TVaultObjectAccessor::InternalRemoveFromView(TObject* object) {
    const int index = InternalViewIndexOf(object);
    // Entries behind the erased one move down by one, so view indexes held by a caller must be
    // read again.
    if (index >= 0) m_references.erase(m_references.begin() + index);
    return index;
}

TObject* TVaultObjectAccessor::InternalGetViewObjects(int index) {
    // at() raises for an index out of range, and a negative one becomes a huge size_t and raises
    // too. The result is null when the object has been destroyed.
    return m_references.at(size_t(index)).get();
}

int TVaultObjectAccessor::InternalViewIndexOf(TObject* object) {
    // An entry whose object went reads as none and so never equals a live object.
    if (!object) return -1;
    const auto found = std::find_if(m_references.begin(), m_references.end(),
                                    [object](const auto& reference) { return reference.get() == object; });
    return found == m_references.end() ? -1 : int(found - m_references.begin());
}

void TVaultObjectAccessor::KeepForParts(TVaultObject* object) {
    if (dynamic_cast<TVaultParts*>(Container())) object->AddRef();
}

int TVaultObjectAccessor::InternalAddObject(TObject* object) {
    auto* persistent = dynamic_cast<TVaultObject*>(object);
    // The -1 tells the exposer that nothing was added, so it registers no insertion.
    if (!InContent() || !persistent) return -1;
    const int index = Container()->Add(persistent);
    // Counted only after Add() has returned, so a failing Add() leaves the object's count alone.
    KeepForParts(persistent);
    return index;
}

void TVaultObjectAccessor::InternalApplyChanges() {
    Subject()->Store(TVaultConflictAction::caFail);
}

void TVaultObjectAccessor::InternalClear() {
    if (InContent()) Container()->Clear();
}

bool TVaultObjectAccessor::InternalGetIsChanged() {
    return Subject()->IsChanged();
}

QString TVaultObjectAccessor::InternalGetObjectClassName() const {
    return InContent() ? Container()->RequiredClassName() : TVaultAccessor::InternalGetObjectClassName();
}

int TVaultObjectAccessor::InternalGetObjectCount() {
    return InContent() ? Container()->Count() : TVaultAccessor::InternalGetObjectCount();
}

TObject* TVaultObjectAccessor::InternalGetObjects(int index) {
    return InContent() ? Container()->Items(index) : TVaultAccessor::InternalGetObjects(index);
}

int TVaultObjectAccessor::InternalIndexOfInstance(TObject* instance) {
    auto* persistent = dynamic_cast<TVaultObject*>(instance);
    return InContent() && persistent ? Container()->IndexOfInstance(persistent) : -1;
}

int TVaultObjectAccessor::InternalIndexOfObject(TObject* object) {
    auto* persistent = dynamic_cast<TVaultObject*>(object);
    return InContent() && persistent ? Container()->IndexOf(persistent) : -1;
}

int TVaultObjectAccessor::InternalInsertObject(int index, TObject* object) {
    auto* persistent = dynamic_cast<TVaultObject*>(object);
    if (!InContent() || !persistent) return -1;
    // Insert() comes before the extra count for the same reason as in InternalAddObject().
    Container()->Insert(index, persistent);
    KeepForParts(persistent);
    return index;
}

int TVaultObjectAccessor::InternalRemoveObject(TObject* object) {
    auto* persistent = dynamic_cast<TVaultObject*>(object);
    return InContent() && persistent ? Container()->Remove(persistent) : -1;
}
