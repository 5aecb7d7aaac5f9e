/*
 * Gives streamed objects, attributes and collections their base behaviour, along with the errors
 * they raise. A collection owns its items, while each item points back to its collection without
 * owning it; attach and detach change both sides together, and moving, adding and deleting items
 * all go through them. The hooks ItemAdded and ItemsChanged tell descendants about changes. A
 * collection streams as its item records followed by an end mark, and both reading and assigning
 * empty it first.
 */
#include "persistence/stream/VaultClasses.h"

#include "persistence/stream/VaultConsts.h"
#include "persistence/stream/VaultMessages.h"
#include "persistence/stream/VaultObjectStream.h"
#include "platform/SysUtils.h"

// ---- exceptions

EVaultError::EVaultError(const QString& message, std::exception_ptr original)
    : Exception(message, keptIfHandled(std::move(original))) {}

std::exception_ptr EVaultError::keptIfHandled(std::exception_ptr original) {
    // Only the exception being handled right now is taken over: anything else belongs to someone else.
    if (original && original == std::current_exception()) return original;
    return {};
}

void VaultAssignError(const TObject* source, const TObject* destination) {
    // A null source is named "nil" in the message; destination must not be null.
    const QString sourceName = source ? source->ClassName() : QStringLiteral("nil");
    throw EConvertError(VaultConsts::SCannotAssign().arg(sourceName, destination->ClassName()));
}

void VaultCheckClass(const ClassInfo* cls, const ClassInfo* expected) {
    if (!cls || !expected || cls->InheritsFrom(expected)) return;
    throw EVaultError(Format(VaultMessages::MsgSInvalidClass(), {cls->Name(), expected->Name()}));
}

// ---- streamable bases

COURTLOG_DEFINE_CLASSINFO(TVaultStreamable, TObject, {})
COURTLOG_DEFINE_CLASSINFO(TVaultAbstractObject, TVaultStreamable, {})
COURTLOG_DEFINE_CLASSINFO(TVaultAbstractAttribute, TVaultStreamable, {})

TVaultStreamable::~TVaultStreamable() = default;

void TVaultStreamable::Assign(const TObject* source) {
    if (!source || !source->Is<TVaultStreamable>()) VaultAssignError(source, this);
}

// The two defaults match: nothing is written and nothing is read. A class that overrides one has
// to override the other to keep the stream in step.
void TVaultStreamable::ReadObject(TReader&) {}
void TVaultStreamable::WriteObject(TWriter&) {}

void TVaultAbstractObject::AttributeChanged(TVaultAttribute*) {}

TVaultAttribute* TVaultAbstractObject::FindAttribute(const QString&) const {
    // There are no attributes at this level, so AttributeByName raises its error until a
    // descendant overrides this lookup.
    return nullptr;
}

TVaultAttribute* TVaultAbstractObject::AttributeByName(const QString& name) const {
    if (TVaultAttribute* attribute = FindAttribute(name)) return attribute;
    throw EVaultError(VaultConsts::SAttributeNotFound().arg(name, ClassName()));
}

void TVaultAbstractAttribute::Create(TVaultAbstractObject* owner, TVaultAttributeMetadata* metadata) {
    // The owner comes first because SetMetadata runs Initialize, which may then rely on both.
    SetOwner(owner);
    SetMetadata(metadata);
}

void TVaultAbstractAttribute::SetMetadata(TVaultAttributeMetadata* metadata) {
    m_metadata = metadata;
    // Runs at each call, so giving an attribute its metadata again also initializes it again.
    Initialize();
}

void TVaultAbstractAttribute::Initialize() {
    // Reached when a kind of attribute does not override Initialize; the error then comes out of
    // Create or SetMetadata.
    throw EAbstractError(VaultConsts::SAbstractError());
}

// ---- collections

COURTLOG_DEFINE_CLASSINFO(TVaultCollectionItem, TObject, ([] { return new TVaultCollectionItem; }))
COURTLOG_DEFINE_CLASSINFO(TVaultCollection, TObject, ([] { return new TVaultCollection; }))
COURTLOG_DEFINE_CLASSINFO(TVaultOwnedCollection, TVaultCollection, {})

TVaultCollectionItem::~TVaultCollectionItem() = default;

void TVaultCollectionItem::SetCollection(TVaultCollection* collection) {
    if (collection == m_collection) return;
    // Holds the item between the two collections. An item without a collection belongs to the
    // caller, and joining one takes that ownership over: it must have been made with new, and the
    // caller must not delete it afterwards.
    std::unique_ptr<TVaultCollectionItem> self;
    if (m_collection)
        self = m_collection->detach(this);
    else
        self.reset(this);
    if (collection)
        collection->attach(std::move(self));
    else
        (void)self.release(); // the caller took the item out and owns it now
}

int TVaultCollectionItem::Index() const {
    return m_collection ? m_collection->IndexOf(this) : -1;
}

void TVaultCollectionItem::Assign(const TObject* source) {
    // Copies the name and leaves the item in the collection it is in.
    if (auto item = dynamic_cast<const TVaultCollectionItem*>(source)) {
        SetName(item->Name());
        return;
    }
    VaultAssignError(source, this);
}

void TVaultCollectionItem::ReadObject(TReader& reader) {
    TVaultReader::ReadProperties(reader, this);
}

void TVaultCollectionItem::WriteObject(TWriter& writer) {
    TVaultWriter::WriteProperties(writer, this);
}

TVaultCollection::TVaultCollection(const ClassInfo& itemClass) : m_itemClass(&itemClass) {}

TVaultCollection::~TVaultCollection() {
    // Items may look at their collection while they go; keep it valid until the last one is gone.
    while (!m_items.empty()) {
        // The item leaves the vector and loses its back pointer before it is destroyed at the end
        // of this pass, so its destructor never meets a half-removed entry.
        std::unique_ptr<TVaultCollectionItem> item = std::move(m_items.back());
        m_items.pop_back();
        item->m_collection = nullptr;
    }
}

TVaultCollectionItem* TVaultCollection::Items(int index) const {
    if (index < 0 || index >= Count()) RaiseListIndexError(index);
    return m_items[size_t(index)].get();
}

TVaultCollectionItem* TVaultCollection::Add() {
    // Guards the new object until its type is known, so a wrong item class raises the error
    // without leaking it.
    std::unique_ptr<TObject> object(m_itemClass->Create());
    auto* item = dynamic_cast<TVaultCollectionItem*>(object.get());
    if (!item)
        throw EVaultError(
            Format(VaultMessages::MsgSInvalidClass(), {object->ClassName(), m_itemClass->Name()}));
    std::unique_ptr<TVaultCollectionItem> owned(item);
    static_cast<void>(object.release()); // owned holds it now
    attach(std::move(owned));
    return item;
}

void TVaultCollection::attach(std::unique_ptr<TVaultCollectionItem> item) {
    // The back pointer and the place in the vector are both set before ItemAdded runs, so the hook
    // can already ask the item for its Index.
    item->m_collection = this;
    TVaultCollectionItem* added = item.get();
    m_items.push_back(std::move(item));
    ItemAdded(added);
}

std::unique_ptr<TVaultCollectionItem> TVaultCollection::detach(TVaultCollectionItem* item) {
    const int index = IndexOf(item);
    if (index < 0) return {};
    std::unique_ptr<TVaultCollectionItem> owned = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    // Cleared before ItemsChanged, so the hook finds the item gone from both sides although it is
    // still alive.
    owned->m_collection = nullptr;
    ItemsChanged();
    return owned;
}

void TVaultCollection::Delete(int index) {
    // Items raises the index error for a bad position. The item is destroyed after ItemsChanged
    // has run, whereas Clear destroys its items before.
    detach(Items(index)).reset();
}

void TVaultCollection::Clear() {
    if (m_items.empty()) return;
    std::vector<std::unique_ptr<TVaultCollectionItem>> items;
    // Swapping empties the collection before any item is destroyed, so an item's destructor cannot
    // reach the others through it. ItemsChanged then runs once for the whole lot, and not at all
    // if there was nothing to clear.
    items.swap(m_items);
    for (auto& item : items)
        item->m_collection = nullptr;
    items.clear();
    ItemsChanged();
}

int TVaultCollection::IndexOf(const QString& name) const {
    // The lowest index wins: with items "Case" and "CASE", looking for "case" gives 0.
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)]->Name().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int TVaultCollection::IndexOf(const TVaultCollectionItem* item) const {
    if (!item) return -1;
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].get() == item) return i;
    return -1;
}

TVaultCollectionItem* TVaultCollection::Find(const QString& name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : m_items[size_t(index)].get();
}

int TVaultCollection::Remove(TVaultCollectionItem* item) {
    // Taken before Delete, after which the item pointer is no longer valid.
    const int index = IndexOf(item);
    if (index >= 0) Delete(index);
    return index;
}

void TVaultCollection::GetItemNames(QStringList& list) const {
    list.clear();
    for (const auto& item : m_items) {
        const QString name = item->Name();
        // Positions in list can differ from item indexes: the names "A", "" and "B" give "B"
        // position 1, though its index is 2.
        if (!name.isEmpty()) list.append(name);
    }
}

void TVaultCollection::Assign(const TObject* source) {
    auto other = dynamic_cast<const TVaultCollection*>(source);
    if (!other) VaultAssignError(source, this);
    // Without this, Clear would destroy the very items that are to be copied.
    if (other == this) return;
    Clear();
    // Copies are made in this collection's own item class, not the source's. ItemAdded runs inside
    // Add, before the values are copied, so the hook sees a fresh item.
    for (const auto& item : other->m_items)
        Add()->Assign(item.get());
}

void TVaultCollection::ReadObject(TReader& reader) {
    Clear();
    while (!reader.EndOfList())
        TVaultReader::ReadObject(reader, nullptr, this);
    // Takes the end mark that WriteObject puts after the last item, so that the next read starts
    // behind it.
    reader.ReadListEnd();
}

void TVaultCollection::WriteObject(TWriter& writer) {
    for (const auto& item : m_items)
        TVaultWriter::WriteObject(writer, item.get());
    // No count is written; an empty collection is the end mark alone.
    writer.WriteListEnd();
}

void TVaultOwnedCollection::Assign(const TObject* source) {
    TVaultCollection::Assign(source);
    // A plain collection as source leaves the owner unchanged. The pointer alone is copied, so
    // both collections then share one owner.
    if (auto owned = dynamic_cast<const TVaultOwnedCollection*>(source)) m_owner = owned->m_owner;
}

TVaultNamedList::~TVaultNamedList() = default;
