/*
 * Implements the ordered object lists that hang on an owning persistent object: one whose items
 * belong to it and one that merely points at objects living elsewhere. A public change such as Add
 * or Delete runs in the base class as a template: validate, tell the owner, call the matching
 * Internal method of the concrete list, mark the container changed, tell the owner again. Parts
 * keep either plain object pointers or reference entries, as UsesObjects decides, while references
 * keep entries only. An entry may be unloaded; Items loads it on demand, whereas GetInstances
 * reports just what is in memory. The two lists differ in counting: adding to parts hands the
 * caller's count to the list, adding to references leaves it with the caller.
 */
#include "persistence/object/VaultContainer.h"

#include "persistence/object/VaultConnector.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObjectConsts.h"
#include "persistence/object/VaultObjectReference.h"
#include "persistence/stream/VaultMessages.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/stream/VaultXMLProducer.h"

using namespace VaultObjectConsts;

COURTLOG_DEFINE_CLASSINFO(TVaultContainer, TVaultComplex, {})
COURTLOG_DEFINE_CLASSINFO(TVaultParts, TVaultContainer, ([] { return new TVaultParts; }))
COURTLOG_DEFINE_CLASSINFO(TVaultReferences, TVaultContainer, ([] { return new TVaultReferences; }))

// ---- object stream

void TVaultParts::ReadObject(TReader& reader) {
    // Reading replaces the content. The name stored in front of the collection is read only to
    // move past it.
    Clear();
    reader.ReadStr();
    reader.ReadValue(); // the collection tag
    while (!reader.EndOfList()) {
        TVaultObject* object = ReadRecordObject(reader);
        // Add takes over the count of the object just read. When Add rejects the object, in
        // ValidateObject for example, that count is still held here and has to be given back.
        try {
            Add(object);
        } catch (...) {
            object->Free();
            throw;
        }
    }
    reader.ReadListEnd();
}

void TVaultParts::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteCollectionBegin();
    // Items loads parts that are not in memory yet and yields null for one that cannot be loaded.
    // Such a part is left out, so the stream can hold fewer records than Count().
    for (int i = 0; i < Count(); ++i)
        if (TVaultObject* object = Items(i)) TVaultWriter::WriteObject(writer, object);
    writer.WriteCollectionEnd();
}

void TVaultReferences::ReadObject(TReader& reader) {
    Clear();
    reader.ReadStr();
    reader.ReadValue(); // the collection tag
    while (!reader.EndOfList()) {
        // Entries go straight into the vector, not through Add: nothing is loaded or validated,
        // and the owner hears of the Clear above but not of the single entries.
        auto reference = std::make_unique<TVaultObjectReference>(nullptr, this, true);
        reference->ReadAsObject(reader);
        m_references.push_back(std::move(reference));
    }
    reader.ReadListEnd();
}

void TVaultReferences::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteCollectionBegin();
    for (const auto& reference : m_references)
        reference->WriteAsObject(writer);
    writer.WriteCollectionEnd();
}

// ---- external storage

void TVaultReferences::ReplaceReferences(const QList<std::pair<QString, QString>>& names) {
    // The new entries are complete before the old ones go, so an exception from ReferenceObject
    // leaves the present content untouched.
    std::vector<std::unique_ptr<TVaultObjectReference>> references;
    for (const auto& [objectClassName, objectId] : names) {
        auto reference = std::make_unique<TVaultObjectReference>(nullptr, this, true);
        reference->ReferenceObject(objectClassName, objectId);
        references.push_back(std::move(reference));
    }
    Clear();
    m_references = std::move(references);
    // Clear has reported the removal already; the new entries are announced by this one change
    // mark, without a notification for each.
    Changed();
}

void TVaultReferences::SaveReferencesToStream(QIODevice* stream) {
    if (!stream) return;
    // The binary form is one record after another with no count or frame around them, so an empty
    // list writes nothing, just as in the XML form below.
    if (Connector()->BlobStreamFormat() == TVaultStreamFormat::sfBinary) {
        for (const auto& reference : m_references)
            VaultObjectStream::WriteObjectToStream(stream, reference.get());
        return;
    }
    if (m_references.empty()) return;
    using namespace VaultXMLProducer;
    QString text = VaultStartTag(ClassName()) + QStringLiteral("\r\n");
    // An entry of class TItem with Id 42 becomes the start tag TItem, the text 42 and the end tag
    // TItem. The Id is escaped because it is free text and might contain markup characters.
    for (const auto& reference : m_references) {
        const QString objectClassName = reference->ObjectClassName();
        text += VaultStartTag(objectClassName) + VaultXMLEscape(reference->ObjectId()) +
                VaultEndTag(objectClassName);
    }
    text += VaultEndTag(ClassName()) + QStringLiteral("\r\n");
    const QByteArray bytes = text.toUtf8();
    // The length is compared in UTF-8 bytes, not in characters of the text, because write returns
    // bytes. A short write and the error result -1 both raise.
    if (stream->write(bytes) != bytes.size()) ValueStream::RaiseWriteError();
}

// The returned class infos are dropped; the calls themselves are the purpose.
void VaultRegisterObjectClasses() {
    TVaultObject::StaticClassInfo();
    TVaultObjectReference::StaticClassInfo();
    TVaultPart::StaticClassInfo();
    TVaultReference::StaticClassInfo();
    TVaultParts::StaticClassInfo();
    TVaultReferences::StaticClassInfo();
}

// --- container ---------------------------------------------------------------------------------------

void TVaultContainer::CheckIndex(int index) const {
    // With three items 0 to 2 pass, while -1 and 3 raise; an empty list rejects every index. The
    // Internal methods rely on this check and make none of their own.
    if (index < 0 || index >= Count()) throw EVaultRangeError(Fmt(SIndexOutOfBounds, {index}));
}

// An index of -1 means that the operation has no position yet (append) or none at all (clear). The
// object is null where no instance is at hand. A container without an owner notifies nobody.
void TVaultContainer::BeforeChange(TVaultContentChangeType changeType, int index, TVaultObject* object) {
    if (Owner()) Owner()->NotifyBeforeContentChange(this, changeType, index, object);
}

void TVaultContainer::AfterChange(TVaultContentChangeType changeType, int index, TVaultObject* object) {
    // The mark is set first, so a listener that asks already finds the container changed.
    Changed();
    if (Owner()) Owner()->NotifyAfterContentChange(this, changeType, index, object);
}

TVaultObject* TVaultContainer::Items(int index) {
    CheckIndex(index);
    return InternalGetItems(index);
}

// Counting goes through Items and may therefore load items from the database; those that come back
// null are not counted.
int TVaultContainer::ChangeCount() {
    int result = 0;
    for (int i = 0; i < Count(); ++i)
        if (TVaultObject* item = Items(i); item && item->IsChanged()) ++result;
    return result;
}

// Rejects null first, so overrides that call this one can use the object without testing it.
void TVaultContainer::ValidateObject(TVaultObject* object) {
    if (!object) throw EVaultError(Fmt(SUnassignedObject, {ClassName(), Name()}));
    TVaultComplex::ValidateObject(object);
}

int TVaultContainer::Add(TVaultObject* object) {
    // Validation precedes the first notification, so listeners are not told of an object the list
    // then refuses.
    ValidateObject(object);
    TVaultObject::LifeGuard ownerGuard(Owner());
    BeforeChange(TVaultContentChangeType::ctAdd, -1, object);
    const int index = InternalAdd(object);
    // Only now is the position known: the first notification carried -1, this one the real index.
    AfterChange(TVaultContentChangeType::ctAdd, index, object);
    return index;
}

int TVaultContainer::AddReference(const QString& objectClassName, const QString& objectId) {
    // Without metadata there is no storage kind to ask, and this test is skipped.
    if (Metadata() && StorageKind() == skEmbedded)
        throw EVaultError(Fmt(SUnsupportedOperation, {QStringLiteral("AddReference"), ClassName(), Name(),
                                                      QStringLiteral("StorageKind = skEmbedded")}));
    if (!VaultMetadata::VaultGetClass(objectClassName)->InheritsFrom(&RequiredClass()))
        throw EVaultValidationError(Format(VaultMessages::MsgSInvalidObjectClass(),
                                           {objectClassName, ClassName(), Name(), RequiredClass().Name()}));
    TVaultObject::LifeGuard ownerGuard(Owner());
    BeforeChange(TVaultContentChangeType::ctAddRef, -1, nullptr);
    // The concrete lists answer -1 when the storage kind does not take references or the reference
    // cannot be set up, so a caller has to test the result instead of waiting for an exception.
    const int index = InternalAddReference(objectClassName, objectId);
    AfterChange(TVaultContentChangeType::ctAddRef, index, nullptr);
    return index;
}

void TVaultContainer::Insert(int index, TVaultObject* object) {
    // Count() itself is allowed and means append: with three items 0 to 3 are accepted.
    if (index != Count()) CheckIndex(index);
    ValidateObject(object);
    TVaultObject::LifeGuard ownerGuard(Owner());
    BeforeChange(TVaultContentChangeType::ctAdd, index, object);
    // A listener may have changed the list during BeforeChange, so the index is tested again
    // before it is used.
    if (index != Count()) CheckIndex(index);
    InternalInsert(index, object);
    AfterChange(TVaultContentChangeType::ctAdd, index, object);
}

void TVaultContainer::SetItems(int index, TVaultObject* object) {
    CheckIndex(index);
    ValidateObject(object);
    TVaultObject::LifeGuard ownerGuard(Owner());
    // The old item stays alive until the listeners have heard of its replacement.
    TVaultObject* old = GetInstances(index);
    // GetInstances does not load, so replacing an entry that is not in memory costs no database
    // access and has no old object to hold.
    if (old) old->AddRef();
    // The holder adopts the count just taken and gives it back on leaving, also when a listener
    // throws.
    TVaultPtr<TVaultObject> oldHolder(old);
    BeforeChange(TVaultContentChangeType::ctReplace, index, object);
    CheckIndex(index);
    InternalSetItems(index, object);
    AfterChange(TVaultContentChangeType::ctReplace, index, object);
}

void TVaultContainer::Delete(int index) {
    CheckIndex(index);
    TVaultObject::LifeGuard ownerGuard(Owner());
    // The item stays alive until the listeners have heard of its removal.
    TVaultObject* item = GetInstances(index);
    if (item) item->AddRef();
    TVaultPtr<TVaultObject> itemHolder(item);
    // For an entry that is not loaded the listeners receive null as the item, here and after the
    // removal.
    BeforeChange(TVaultContentChangeType::ctRemove, index, item);
    CheckIndex(index);
    InternalDelete(index);
    AfterChange(TVaultContentChangeType::ctRemove, index, item);
}

// Returns the index the object had, or -1 when it is not in the list; in that case nothing is
// changed or notified.
int TVaultContainer::Remove(TVaultObject* object) {
    const int index = IndexOf(object);
    if (index >= 0) Delete(index);
    return index;
}

void TVaultContainer::Clear() {
    // The owner is held for the duration: a listener may let go of it.
    TVaultObject* owner = Owner();
    if (owner) owner->AddRef();
    TVaultPtr<TVaultObject> ownerHolder(owner);
    // An empty list takes the same path: it is marked changed and the owner is notified.
    BeforeChange(TVaultContentChangeType::ctClear, -1, nullptr);
    InternalClear();
    AfterChange(TVaultContentChangeType::ctClear, -1, nullptr);
}

// The membership stays the same, so the container is marked changed but no content notification
// goes out.
void TVaultContainer::Exchange(int index1, int index2) {
    CheckIndex(index1);
    CheckIndex(index2);
    InternalExchange(index1, index2);
    Changed();
}

// newIndex counts in the list after the item has been taken out: moving 0 to 2 in A, B, C gives B,
// C, A.
void TVaultContainer::Move(int curIndex, int newIndex) {
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    InternalMove(curIndex, newIndex);
    Changed();
}

void TVaultContainer::Sort(const TVaultCompareObjects& compare) {
    // The guard is needed because QuickSort compares before it tests its bounds and would ask an
    // empty list for item 0.
    if (Count() > 1) QuickSort(compare, 0, Count() - 1);
}

// Sorts in place through Exchange; equal items may change their order. For C, A, B the pivot is A
// at index 1. The first pass exchanges 0 and 1, giving A, C, B, and the pivot index follows to 0.
// The outer loop goes on with C, B, exchanges them, and A, B, C results.
void TVaultContainer::QuickSort(const TVaultCompareObjects& compare, int left, int right) {
    TVaultObject* holder = Owner();
    int i = left;
    do {
        i = left;
        int j = right;
        int p = (left + right) / 2;
        do {
            // The pivot stops the scans of the first pass, so compare must return 0 for an item
            // against itself; otherwise an index can run out of range and Items raises. Compare
            // may also be handed null for a part that cannot be loaded.
            while (compare(holder, Items(i), Items(p)) < 0)
                ++i;
            while (compare(holder, Items(j), Items(p)) > 0)
                --j;
            if (i <= j) {
                // This also runs with i equal to j, so even a list already in order ends up marked
                // as changed.
                Exchange(i, j);
                // The pivot is remembered by index, not by pointer. When the exchange moves it, p
                // has to follow, or the remaining comparisons would use another item.
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (left < j) QuickSort(compare, left, j);
        // Only the left part recurses; the right part is handled by the next turn of the outer
        // loop.
        left = i;
    } while (i < right);
}

// --- parts -------------------------------------------------------------------------------------------

TVaultParts::~TVaultParts() {
    // Both lists are emptied before anything is released, so a call back into this container, such
    // as ForgetObject, finds no half-released entries. No notifications are sent here.
    QList<TVaultObject*> objects;
    objects.swap(m_objects);
    for (TVaultObject* object : objects)
        ReleaseObject(object);
    auto references = std::move(m_references);
    for (auto& reference : references)
        ReleaseReference(std::move(reference));
}

void TVaultParts::ReleaseObject(TVaultObject* object) {
    // Only an object still attached to this very list is detached; one attached elsewhere keeps
    // its owner. Detaching comes before Free, which may end the object's life.
    if (object->OwnerAttribute() == this) object->DetachFromOwner();
    object->Free();
}

void TVaultParts::ReleaseReference(std::unique_ptr<TVaultObjectReference> reference) {
    // An entry that was never loaded has no instance and nothing to detach.
    if (TVaultObject* object = reference->Instance(); object && object->OwnerAttribute() == this)
        object->DetachFromOwner();
    reference.reset();
}

// Drops the pointer without detaching or freeing. With plain objects the entry disappears and
// later indexes move down; with references the entry stays and only its instance is forgotten.
void TVaultParts::ForgetObject(TVaultObject* object) {
    m_objects.removeAll(object);
    for (auto& reference : m_references)
        if (reference->Instance() == object) reference->ForgetInstance();
}

void TVaultParts::ValidateObject(TVaultObject* object) {
    TVaultContainer::ValidateObject(object);
    // Parts held as plain objects have no reference entry to load them by, so an object that is
    // persistent in its own right is refused.
    if (UsesObjects() && object->IsPersistent())
        throw EVaultValidationError(Fmt(SPersistentNotAllowed, {object->ClassName(), object->Id()}));
    if (object == Owner()) throw EVaultError(Fmt(SOwnershipRecursion, {object->ClassName(), object->Id()}));
    CheckOwnership(object, false);
}

// A change in a part counts as a change of the list. Asking may load parts, which is why the
// constness is cast away.
bool TVaultParts::GetIsChanged() const {
    if (TVaultContainer::GetIsChanged()) return true;
    auto* self = const_cast<TVaultParts*>(this);
    for (int i = 0; i < Count(); ++i)
        if (TVaultObject* item = self->Items(i); item && item->IsChanged()) return true;
    return false;
}

void TVaultParts::SetIsChangedValue(bool value) {
    TVaultContainer::SetIsChangedValue(value);
    // Setting the flag leaves the parts alone, but clearing it must reach them, or GetIsChanged
    // would still answer true because of a changed part.
    if (value) return;
    for (int i = 0; i < Count(); ++i)
        if (TVaultObject* item = Items(i)) item->Unchanged();
}

void TVaultParts::Assign(const TObject* object) {
    TVaultStreamable::Assign(object);
    auto* source = const_cast<TVaultParts*>(dynamic_cast<const TVaultParts*>(object));
    // A source of another class contributes only what the base Assign copies. Assigning a list to
    // itself must stop here, since Clear would empty the source.
    if (!source || source == this) return;
    Clear();
    for (int i = 0; i < source->Count(); ++i) {
        TVaultObject* item = source->Items(i);
        if (!item) continue;
        // Parts are cloned, not shared, because a part is attached to one owner. Until Add
        // succeeds the holder frees the copy if something throws.
        TVaultPtr<TVaultObject> copy(item->Clone(Connector()));
        Add(copy.get());
        copy.release(); // the list holds the copy's creation count now
    }
}

// Unloads the instance but keeps the entry, so the index stays valid and a later Items can load
// the object again. Returns false with plain objects, which could not be brought back, and when
// nothing is loaded.
bool TVaultParts::DestroyObject(int index) {
    if (UsesObjects()) return false;
    CheckIndex(index);
    TVaultObjectReference* reference = m_references.at(index).get();
    TVaultObject* object = reference->Instance();
    if (!object) return false;
    if (object->OwnerAttribute() == this) object->DetachFromOwner();
    reference->UnloadInstance();
    return true;
}

bool TVaultParts::DestroyObject(TVaultObject* object) {
    if (UsesObjects()) return false;
    const int index = InternalIndexOfInstance(object);
    return index >= 0 && DestroyObject(index);
}

int TVaultParts::GetCount() const {
    return UsesObjects() ? int(m_objects.size()) : int(m_references.size());
}

TVaultObject* TVaultParts::GetInstances(int index) {
    CheckIndex(index);
    return UsesObjects() ? m_objects.at(index) : m_references.at(index)->Instance();
}

int TVaultParts::InternalAdd(TVaultObject* object) {
    const int index = Count();
    InternalInsert(index, object);
    return index;
}

void TVaultParts::InternalInsert(int index, TVaultObject* object) {
    if (UsesObjects()) {
        m_objects.insert(index, object);
    } else {
        // The entry takes its own count before the caller's is given back: a new object goes from
        // 1 to 2 and back to 1. In the opposite order it would be destroyed at 0.
        auto reference = std::make_unique<TVaultObjectReference>(object, this, true);
        m_references.insert(m_references.begin() + index, std::move(reference));
        object->Free(); // the caller's count passes to the list
    }
    object->AttachToOwner(Owner(), this);
}

int TVaultParts::InternalAddReference(const QString& objectClassName, const QString& objectId) {
    // Only external storage can name a part by class and Id. The entry is appended last, so a
    // failure returns -1 with the list unchanged.
    if (StorageKind() != skExternal) return -1;
    try {
        auto reference = std::make_unique<TVaultObjectReference>(nullptr, this, false);
        reference->ReferenceObject(objectClassName, objectId);
        m_references.push_back(std::move(reference));
    } catch (const std::exception&) {
        return -1;
    }
    return int(m_references.size()) - 1;
}

void TVaultParts::InternalClear() {
    if (UsesObjects()) {
        QList<TVaultObject*> objects;
        objects.swap(m_objects);
        // All are detached before the first is freed, so code that runs on Free finds no sibling
        // still attached to this list.
        for (TVaultObject* object : objects)
            if (object->OwnerAttribute() == this) object->DetachFromOwner();
        for (TVaultObject* object : objects)
            object->Free();
        return;
    }
    auto references = std::move(m_references);
    m_references.clear();
    for (auto& reference : references)
        ReleaseReference(std::move(reference));
}

void TVaultParts::InternalDelete(int index) {
    if (UsesObjects()) {
        ReleaseObject(m_objects.takeAt(index));
        return;
    }
    // The entry leaves the vector before it is released, so the list is consistent while the
    // object goes.
    auto reference = std::move(m_references[index]);
    m_references.erase(m_references.begin() + index);
    ReleaseReference(std::move(reference));
}

TVaultObject* TVaultParts::InternalGetItems(int index) {
    if (UsesObjects()) return m_objects.at(index);
    TVaultObjectReference* reference = m_references.at(index).get();
    TVaultObject* object = reference->Instance();
    if (!object) {
        try {
            // A failed load counts as a missing item and gives null, so callers of Items have to
            // test for it. Exceptions other than EVaultError pass through.
            object = reference->Dereference(Connector(), true, false);
        } catch (const EVaultError&) {
            return nullptr;
        }
        // Attaching happens when the part is first loaded, and only if it has no owner yet.
        if (object && !object->IsOwned()) object->AttachToOwner(Owner(), this);
    }
    return object;
}

int TVaultParts::InternalIndexOf(TVaultObject* object) {
    if (UsesObjects()) return int(m_objects.indexOf(object));
    for (size_t i = 0; i < m_references.size(); ++i)
        if (m_references[i]->Equals(object)) return int(i);
    return -1;
}

// Compares pointers of loaded instances, whereas InternalIndexOf leaves the decision to the entry.
// A null argument matches the first entry not loaded, for which DestroyObject then returns false.
int TVaultParts::InternalIndexOfInstance(TVaultObject* instance) {
    if (UsesObjects()) return int(m_objects.indexOf(instance));
    for (size_t i = 0; i < m_references.size(); ++i)
        if (m_references[i]->Instance() == instance) return int(i);
    return -1;
}

void TVaultParts::InternalExchange(int index1, int index2) {
    if (UsesObjects())
        m_objects.swapItemsAt(index1, index2);
    else
        std::swap(m_references[index1], m_references[index2]);
}

void TVaultParts::InternalMove(int curIndex, int newIndex) {
    if (UsesObjects()) {
        m_objects.move(curIndex, newIndex);
        return;
    }
    auto reference = std::move(m_references[curIndex]);
    m_references.erase(m_references.begin() + curIndex);
    m_references.insert(m_references.begin() + newIndex, std::move(reference));
}

void TVaultParts::InternalSetItems(int index, TVaultObject* object) {
    if (UsesObjects()) {
        TVaultObject* old = m_objects.at(index);
        // The old object is detached and its slot overwritten before Free, so the list does not
        // hold a pointer to a destroyed object.
        if (old->OwnerAttribute() == this) old->DetachFromOwner();
        m_objects[index] = object;
        old->Free();
    } else {
        TVaultObjectReference* reference = m_references.at(index).get();
        // The entry itself is reused, so the old instance has to be detached before SetInstance
        // replaces it.
        if (TVaultObject* old = reference->Instance(); old && old->OwnerAttribute() == this)
            old->DetachFromOwner();
        reference->SetInstance(object);
        object->Free(); // as with Add, the caller's count passes to the list
    }
    object->AttachToOwner(Owner(), this);
}

// --- references --------------------------------------------------------------------------------------

TVaultReferences::~TVaultReferences() = default;

// A connector set on the list itself takes precedence; setting null returns to the inherited one.
TVaultConnector* TVaultReferences::GetConnector() const {
    return m_ownConnector ? m_ownConnector : TVaultContainer::GetConnector();
}

void TVaultReferences::SetConnector(TVaultConnector* connector) {
    if (connector == m_ownConnector) return;
    // Reset runs while the old connector is still in place.
    Reset();
    m_ownConnector = connector;
}

// Gives the entry without loading its object. The list keeps ownership, so the pointer is good
// only until the entry is removed or replaced.
TVaultObjectReference* TVaultReferences::RefItems(int index) const {
    CheckIndex(index);
    return m_references.at(index).get();
}

void TVaultReferences::ForgetObject(TVaultObject* object) {
    for (auto& reference : m_references)
        if (reference->Instance() == object) reference->ForgetInstance();
}

void TVaultReferences::ValidateObject(TVaultObject* object) {
    TVaultContainer::ValidateObject(object);
    // An entry is stored as class name and Id, so an object has to pass the Id check before it can
    // be referenced.
    object->CheckId();
}

void TVaultReferences::Assign(const TObject* object) {
    TVaultStreamable::Assign(object);
    auto* source = const_cast<TVaultReferences*>(dynamic_cast<const TVaultReferences*>(object));
    if (!source || source == this) return;
    Clear();
    const bool sameConnector = source->Connector() == Connector();
    for (int i = 0; i < source->Count(); ++i) {
        TVaultObject* item = source->Items(i);
        if (!item) continue;
        // On the same connector both lists refer to the same object; for another connector a clone
        // made there is added instead.
        if (sameConnector) {
            Add(item);
            continue;
        }
        // The list takes a count of its own; the copy's creation count goes back.
        TVaultPtr<TVaultObject> copy(item->Clone(Connector()));
        Add(copy.get());
    }
}

// Nothing is detached, as this list does not attach its objects to the owner. The entry stays and
// can be loaded again.
bool TVaultReferences::DestroyObject(int index) {
    CheckIndex(index);
    TVaultObjectReference* reference = m_references.at(index).get();
    if (!reference->HasInstance()) return false;
    reference->UnloadInstance();
    return true;
}

bool TVaultReferences::DestroyObject(TVaultObject* object) {
    const int index = InternalIndexOfInstance(object);
    return index >= 0 && DestroyObject(index);
}

TVaultObject* TVaultReferences::GetInstances(int index) {
    CheckIndex(index);
    return m_references.at(index)->Instance();
}

int TVaultReferences::InternalAdd(TVaultObject* object) {
    const int index = Count();
    InternalInsert(index, object);
    return index;
}

// Unlike parts, the object is neither freed nor attached here: the entry has its own count and the
// caller keeps his.
void TVaultReferences::InternalInsert(int index, TVaultObject* object) {
    auto reference = std::make_unique<TVaultObjectReference>(object, this, true);
    m_references.insert(m_references.begin() + index, std::move(reference));
}

int TVaultReferences::InternalAddReference(const QString& objectClassName, const QString& objectId) {
    if (StorageKind() != skExternal && StorageKind() != skVirtual) return -1;
    auto reference = std::make_unique<TVaultObjectReference>(nullptr, this, true);
    try {
        reference->ReferenceObject(objectClassName, objectId);
    } catch (const std::exception&) {
        return -1;
    }
    m_references.push_back(std::move(reference));
    return int(m_references.size()) - 1;
}

void TVaultReferences::InternalClear() {
    // The old entries die when this local goes out of scope, at which point the member is already
    // empty.
    auto references = std::move(m_references);
    m_references.clear();
}

void TVaultReferences::InternalDelete(int index) {
    auto reference = std::move(m_references[index]);
    m_references.erase(m_references.begin() + index);
}

// There is no catch here as there is for parts, so an error raised while loading reaches the
// caller of Items.
TVaultObject* TVaultReferences::InternalGetItems(int index) {
    return m_references.at(index)->Dereference(Connector(), true, false);
}

int TVaultReferences::InternalIndexOf(TVaultObject* object) {
    for (size_t i = 0; i < m_references.size(); ++i)
        if (m_references[i]->Equals(object)) return int(i);
    return -1;
}

int TVaultReferences::InternalIndexOfInstance(TVaultObject* instance) {
    for (size_t i = 0; i < m_references.size(); ++i)
        if (m_references[i]->HasInstance() && m_references[i]->Equals(instance)) return int(i);
    return -1;
}

void TVaultReferences::InternalExchange(int index1, int index2) {
    std::swap(m_references[index1], m_references[index2]);
}

void TVaultReferences::InternalMove(int curIndex, int newIndex) {
    auto reference = std::move(m_references[curIndex]);
    m_references.erase(m_references.begin() + curIndex);
    m_references.insert(m_references.begin() + newIndex, std::move(reference));
}

void TVaultReferences::InternalSetItems(int index, TVaultObject* object) {
    // The new reference is complete before the old one (and its count on the old object) goes.
    auto reference = std::make_unique<TVaultObjectReference>(object, this, true);
    std::swap(m_references[index], reference);
}
