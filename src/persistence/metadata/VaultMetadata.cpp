/*
 * Holds the model of the persistent classes: a model owns class metadatas, each class owns its
 * attribute metadatas, and parents are linked by name and resolved on demand. From the ancestry
 * each class builds maps of its attributes, for all members or per table, on first use; a change
 * counter in the class collection tells when they are out of date. Lookups by name go through
 * indexes that are dropped when items or names change. VaultRegisterMetadataClasses, at the end,
 * declares the properties by which the metadata is streamed.
 */
#include "persistence/metadata/VaultMetadata.h"

#include "persistence/stream/VaultObjectStream.h"
#include "persistence/stream/VaultConsts.h"
#include "platform/SysUtils.h"

#include <array>
#include <atomic>
#include <algorithm>

COURTLOG_DEFINE_CLASSINFO(TVaultMetadata, TVaultCollectionItem, ([] { return new TVaultMetadata; }))
COURTLOG_DEFINE_CLASSINFO(TVaultMetadatas, TVaultOwnedCollection, {})
COURTLOG_DEFINE_CLASSINFO(TVaultAttributeMetadata, TVaultMetadata,
                          ([] { return new TVaultAttributeMetadata; }))
COURTLOG_DEFINE_CLASSINFO(TVaultAttributeMetadatas, TVaultMetadatas,
                          ([] { return new TVaultAttributeMetadatas; }))
COURTLOG_DEFINE_CLASSINFO(TVaultClassMetadata, TVaultMetadata, ([] { return new TVaultClassMetadata; }))
COURTLOG_DEFINE_CLASSINFO(TVaultClassMetadatas, TVaultMetadatas, ([] { return new TVaultClassMetadatas; }))
COURTLOG_DEFINE_CLASSINFO(TVaultModel, TObject, ([] { return new TVaultModel; }))

void TVaultClassMetadata::ReadObject(TReader& reader) {
    TVaultReader::ReadProperties(reader, this);
    // WriteObject leaves the collection out for a class without attributes, so the end of the list
    // may follow the properties directly.
    if (!reader.EndOfList()) TVaultReader::ReadObject(reader, AttributeMetadatas(), nullptr);
}

void TVaultClassMetadata::WriteObject(TWriter& writer) {
    TVaultWriter::WriteProperties(writer, this);
    // The test comes first because AttributeMetadatas() would create the missing collection just
    // to write it empty.
    if (HasAttributeMetadatas()) TVaultWriter::WriteObject(writer, AttributeMetadatas());
}

namespace VaultMetadata {

QString VaultAttributeClassName(TVaultAttributeType type) {
    // The attribute class of each type; the table never changes at run time.
    static const char* const classes[] = {"",
                                          "TVaultInteger",
                                          "TVaultFloat",
                                          "TVaultCurrency",
                                          "TVaultBoolean",
                                          "TVaultString",
                                          "TVaultDateTime",
                                          "TVaultBlob",
                                          "TVaultMemo",
                                          "TVaultGraphic",
                                          "TVaultPart",
                                          "TVaultReference",
                                          "TVaultParts",
                                          "TVaultReferences",
                                          "TVaultDate",
                                          "TVaultTime",
                                          "TVaultEnum"};
    // Catches a type added without its class name, but not two entries swapped: the table must
    // follow the order of the enum, since the type is the index.
    static_assert(std::size(classes) == atEnum + 1);
    // A value outside the enum, as a cast can produce, gives an empty name just as atUnknown does.
    if (type < atUnknown || type > atEnum) return QString();
    return QString::fromLatin1(classes[type]);
}

} // namespace VaultMetadata

using namespace VaultMetadata;

// ---- TVaultMetadata(s)

bool TVaultMetadata::InternalEquals(const TVaultMetadata* other) const {
    return other && Name().compare(other->Name(), Qt::CaseInsensitive) == 0;
}

void TVaultMetadata::SetNameValue(const QString& name) {
    // The comparison is exact, so a change of case alone still counts as a rename.
    if (name == Name()) return;
    TVaultCollectionItem::SetNameValue(name);
    // Name indexes hold the names as they were when built: without this notice a renamed item
    // could still be found under its old name and missed under the new one.
    TVaultNameIndex::NamesChanged();
}

TVaultMetadata* TVaultMetadatas::Find(const QString& name) const {
    return static_cast<TVaultMetadata*>(TVaultCollection::Find(name));
}

TVaultMetadata* TVaultMetadatas::Items(int index) const {
    return static_cast<TVaultMetadata*>(TVaultCollection::Items(index));
}

// ---- TVaultAttributeMetadata

QString TVaultAttributeMetadata::AttributeTypeName() const {
    // Cuts off the two letters "at" that SetAttributeTypeName puts back in front.
    return AttributeTypeNames().at(m_attributeType).mid(2);
}

void TVaultAttributeMetadata::SetAttributeTypeName(const QString& value) {
    // An empty name keeps the present type; only a name that matches nothing raises.
    if (value.isEmpty()) return;
    const QString wanted = QStringLiteral("at") + value;
    const QStringList& names = AttributeTypeNames();
    // The position of the match becomes the type, so the names must stand in enum order. "string"
    // is looked up as "atstring" and matches whatever the case.
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            m_attributeType = TVaultAttributeType(i);
            return;
        }
    throw EVaultError(VaultConsts::SUnsupportedType().arg(value));
}

// This setter and the next two keep one rule together: a primary key is required, and a required
// attribute does not use null. Each writes the fields directly, so they do not call one another.
// Switching UseNull off does not make the attribute required.
void TVaultAttributeMetadata::SetUseNull(bool value) {
    m_useNull = value;
    if (value) {
        m_isRequired = false;
        m_isPrimaryKey = false;
    }
}

void TVaultAttributeMetadata::SetIsRequired(bool value) {
    m_isRequired = value;
    // An attribute that is no longer required cannot stay a primary key. UseNull is left alone
    // then, so both flags may be false.
    if (value)
        m_useNull = false;
    else
        m_isPrimaryKey = false;
}

void TVaultAttributeMetadata::SetIsPrimaryKey(bool value) {
    m_isPrimaryKey = value;
    // Only setting the key pulls the other flags along: an attribute made a key and then released
    // from it stays required.
    if (value) {
        m_isRequired = true;
        m_useNull = false;
    }
}

TVaultAttributeMetadatas* TVaultAttributeMetadata::Collection() const {
    // Null for an item that stands in no collection, or in one of another kind.
    return dynamic_cast<TVaultAttributeMetadatas*>(TVaultCollectionItem::Collection());
}

TVaultClassMetadata* TVaultAttributeMetadata::ClassMetadata() const {
    // The attribute has no pointer to its class; it reaches it through the collection's owner, so
    // a free-standing attribute has none.
    TVaultAttributeMetadatas* collection = Collection();
    return collection ? collection->Owner() : nullptr;
}

QString TVaultAttributeMetadata::ClassMetadataName() const {
    TVaultClassMetadata* owner = ClassMetadata();
    // The substitute text lets the error messages below name an attribute that belongs to no
    // class.
    return owner ? owner->Name() : VaultConsts::SUnassignedClassMetadata();
}

const ClassInfo* TVaultAttributeMetadata::AttributeClass() const {
    // Asked for every attribute of every new object: each type's class is looked up by name once.
    // A class not registered yet is looked up again next time.
    static std::array<std::atomic<const ClassInfo*>, atEnum + 1> classes{};
    // Guards the array index below as well as the name lookup.
    if (m_attributeType < atUnknown || m_attributeType > atEnum) return nullptr;
    std::atomic<const ClassInfo*>& cached = classes[size_t(m_attributeType)];
    // The acquire pairs with the release below: a thread that sees the pointer also sees what was
    // written before it was stored. Threads that miss at the same time each do the lookup
    // themselves.
    if (const ClassInfo* cls = cached.load(std::memory_order_acquire)) return cls;
    const QString name = VaultAttributeClassName(m_attributeType);
    const ClassInfo* cls = name.isEmpty() ? nullptr : ClassRegistry::Find(name);
    if (cls) cached.store(cls, std::memory_order_release);
    return cls;
}

void TVaultAttributeMetadata::SetAttributeClass(const ClassInfo* cls) {
    // Reset first, so null or a class outside the table leaves atUnknown and raises nothing. The
    // name must match exactly: a descendant of TVaultString is not taken for a string.
    m_attributeType = atUnknown;
    if (!cls) return;
    for (int i = atInteger; i <= atEnum; ++i)
        if (VaultAttributeClassName(TVaultAttributeType(i)) == cls->Name()) {
            m_attributeType = TVaultAttributeType(i);
            return;
        }
}

QString TVaultAttributeMetadata::AttributeClassName() const {
    return VaultAttributeClassName(m_attributeType);
}

void TVaultAttributeMetadata::SetAttributeClassName(const QString& value) {
    // Like SetAttributeClass, but ignoring case. A name without a match ends as atUnknown, where
    // SetAttributeTypeName would raise and keep the old type.
    m_attributeType = atUnknown;
    for (int i = atInteger; i <= atEnum; ++i)
        if (VaultAttributeClassName(TVaultAttributeType(i)).compare(value, Qt::CaseInsensitive) == 0) {
            m_attributeType = TVaultAttributeType(i);
            return;
        }
}

TVaultAttributeCategory TVaultAttributeMetadata::Category() const {
    const ClassInfo* cls = AttributeClass();
    // Also the answer for a valid type whose class is not registered yet, so the category can only
    // be trusted once the attribute classes are registered.
    if (!cls) return acUnknown;
    if (cls->InheritsFrom(QStringLiteral("TVaultElement"))) return acElement;
    if (cls->InheritsFrom(QStringLiteral("TVaultContainer"))) return acContainer;
    // Whatever is neither an element nor a container counts as simple.
    return acSimple;
}

bool TVaultAttributeMetadata::IsDefault() const {
    TVaultClassMetadata* owner = ClassMetadata();
    // The default is kept as a name in the class, not as a flag here, so one class has at most one
    // default name.
    return owner && owner->DefaultContainerName() == Name();
}

void TVaultAttributeMetadata::SetIsDefault(bool value) {
    TVaultClassMetadata* owner = ClassMetadata();
    // Without the comparison, setting false on an attribute that is not the default would clear
    // the default held by another one.
    if (!owner || value == IsDefault()) return;
    owner->SetDefaultContainerName(value ? Name() : QString());
}

const ClassInfo* TVaultAttributeMetadata::ObjectClass() const {
    // An attribute without an object class accepts the base class. A name that is not a registered
    // persistent class raises.
    return VaultGetClass(m_objectClassName.isEmpty() ? QStringLiteral("TVaultObject") : m_objectClassName);
}

TVaultClassMetadata* TVaultAttributeMetadata::ObjectClassMetadata() const {
    // Searches the global model, also for an attribute of another model, and answers null where
    // ObjectClass would raise.
    return VaultFindClassMetadata(m_objectClassName);
}

QString TVaultAttributeMetadata::FieldName() const {
    // The storage name is only an override of the attribute's own name.
    return m_storageName.isEmpty() ? Name() : m_storageName;
}

void TVaultAttributeMetadata::SetFieldName(const QString& value) {
    // A field name equal to the name is not kept, so the field follows a later rename: "Code" set
    // on attribute "Code" stores nothing, and after a rename to "Key" the field is "Key" too.
    m_storageName = value != Name() ? value : QString();
}

QString TVaultAttributeMetadata::TableName() const {
    TVaultClassMetadata* owner = ClassMetadata();
    return owner ? owner->TableName() : QString();
}

bool TVaultAttributeMetadata::IsAttributeClass(const ClassInfo* cls) const {
    const ClassInfo* own = AttributeClass();
    // True for descendants of the class as well; false while the attribute's own class is unknown.
    return own && cls && own->InheritsFrom(cls);
}

void TVaultAttributeMetadata::CheckAttributeClass(const ClassInfo* cls) const {
    // A null class means no demand and passes.
    if (!cls || IsAttributeClass(cls)) return;
    throw EVaultError(VaultConsts::SUnexpectedAttributeClass().arg(AttributeClassName(), Name(),
                                                                   ClassMetadataName(), cls->Name()));
}

void TVaultAttributeMetadata::CheckCategory(TVaultAttributeCategory category) const {
    const TVaultAttributeCategory own = Category();
    if (own == category) return;
    throw EVaultError(VaultConsts::SUnexpectedAttributeCategory().arg(
        AttributeCategoryNames().at(own), AttributeClassName(), Name(), ClassMetadataName(),
        AttributeCategoryNames().at(category)));
}

void TVaultAttributeMetadata::CheckIsIndexed() const {
    if (m_isIndexed) return;
    throw EVaultError(
        VaultConsts::SAttributeNotIndexed().arg(AttributeClassName(), Name(), ClassMetadataName()));
}

void TVaultAttributeMetadata::Assign(const TObject* source) {
    TVaultCollectionItem::Assign(source);
    auto other = dynamic_cast<const TVaultAttributeMetadata*>(source);
    // A source of another kind has given its base part above; the rest has no counterpart in it.
    if (!other) return;
    // The flags are copied field by field, not through their setters, which would change one
    // another on the way.
    m_attributeType = other->m_attributeType;
    m_defaultValue = other->m_defaultValue;
    m_displayWidth = other->m_displayWidth;
    m_displayLabel = other->m_displayLabel;
    m_editMask = other->m_editMask;
    m_isDescription = other->m_isDescription;
    m_isIndexed = other->m_isIndexed;
    m_isRequired = other->m_isRequired;
    m_isLocalized = other->m_isLocalized;
    m_isUnique = other->m_isUnique;
    m_isPrimaryKey = other->m_isPrimaryKey;
    m_useNull = other->m_useNull;
    m_indexName = other->m_indexName;
    m_objectClassName = other->m_objectClassName;
    m_size = other->m_size;
    m_storageName = other->m_storageName;
    m_storageKind = other->m_storageKind;
    m_externalStorageName = other->m_externalStorageName;
    m_foreignKeyFields = other->m_foreignKeyFields;
    SetValidCharsString(other->m_validCharsString);
    m_enumName = other->m_enumName;
}

// ---- TVaultAttributeMetadatas

TVaultAttributeMetadatas::TVaultAttributeMetadatas(TVaultClassMetadata* owner)
    : TVaultMetadatas(owner, TVaultAttributeMetadata::StaticClassInfo()) {}

TVaultClassMetadata* TVaultAttributeMetadatas::Owner() const {
    // Unchecked cast: the constructor above takes no other kind of owner.
    return static_cast<TVaultClassMetadata*>(TVaultOwnedCollection::Owner());
}

TVaultAttributeMetadata* TVaultAttributeMetadatas::Add() {
    return static_cast<TVaultAttributeMetadata*>(TVaultCollection::Add());
}

TVaultAttributeMetadata* TVaultAttributeMetadatas::Find(const QString& name) const {
    return static_cast<TVaultAttributeMetadata*>(TVaultCollection::Find(name));
}

TVaultAttributeMetadata* TVaultAttributeMetadatas::Items(int index) const {
    return static_cast<TVaultAttributeMetadata*>(TVaultCollection::Items(index));
}

void TVaultAttributeMetadatas::Assign(const TObject* source) {
    // Taking the source's owner would leave these items pointing at another class (one that may be
    // freed first, as a merged model is): only the items are copied.
    TVaultCollection::Assign(source); // NOLINT(bugprone-parent-virtual-call)
}

void TVaultAttributeMetadatas::ItemsChanged() {
    TVaultClassMetadata* owner = Owner();
    if (!owner) return;
    // The member maps of the descendants list these items too: an added item must join them and a
    // removed one must not stay behind, so every map of the classes that may descend from this one
    // is built again before its next use.
    if (TVaultClassMetadatas* classes = owner->Collection())
        ++classes->m_attributeChanges;
    else
        owner->dropMaps();
}

// ---- TVaultClassMetadata

TVaultClassMetadata::TVaultClassMetadata() = default;
TVaultClassMetadata::~TVaultClassMetadata() = default;

QString TVaultClassMetadata::ParentName() const {
    // Once the parent is resolved its present name counts, so a renamed parent is followed. The
    // stored name serves only until then.
    return m_parent ? m_parent->Name() : m_parentName;
}

void TVaultClassMetadata::SetParentName(const QString& value) {
    if (value == ParentName()) return;
    // The cached pointer must go, or ParentName and Parent would go on answering the former
    // parent. Parent() resolves the new name at its next call.
    m_parent = nullptr;
    m_parentName = value;
}

TVaultAttributeMetadatas* TVaultClassMetadata::AttributeMetadatas() const {
    // Made on first request, even for a const class. Code that only wants to look tests the
    // pointer first, as MemberMap does, and so avoids creating empty collections.
    if (!m_attributeMetadatas)
        m_attributeMetadatas =
            std::make_unique<TVaultAttributeMetadatas>(const_cast<TVaultClassMetadata*>(this));
    return m_attributeMetadatas.get();
}

TVaultClassMetadatas* TVaultClassMetadata::Collection() const {
    return dynamic_cast<TVaultClassMetadatas*>(TVaultCollectionItem::Collection());
}

TVaultClassMetadata* TVaultClassMetadata::Parent() const {
    // Resolved only when asked for, so a class may be read before its parent. A name that is not
    // found yet is tried again at the next call.
    if (!m_parent) {
        TVaultClassMetadatas* collection = Collection();
        if (collection && !m_parentName.isEmpty()) m_parent = collection->Find(m_parentName);
    }
    return m_parent;
}

void TVaultClassMetadata::SetParent(TVaultClassMetadata* value) {
    if (value == m_parent) return;
    m_parent = value;
    // From here on the name comes from the pointer; a leftover one would only go stale.
    m_parentName.clear();
}

bool TVaultClassMetadata::IsEmpty() const {
    return m_persistence == peEmbedded && !HasAttributeMetadatas() && m_storageName.isEmpty();
}

QString TVaultClassMetadata::TableName() const {
    // Without a storage name the table is named after the class: "TClient" is kept in "Client".
    return m_storageName.isEmpty() ? VaultClassNameToTableName(Name()) : m_storageName;
}

void TVaultClassMetadata::SetTableName(const QString& value) {
    // The derived table name is not stored: for "TClient" the value "Client" gives "TClient" again
    // and leaves the storage name empty, so the table follows a rename of the class.
    m_storageName = VaultTableNameToClassName(value) == Name() ? QString() : value;
}

std::vector<TVaultClassMetadata*> TVaultClassMetadata::Ancestry() const {
    std::vector<TVaultClassMetadata*> chain;
    // The chain runs from this class up to the root. The map builders rely on that order: the
    // first attribute of a name is the one they keep.
    for (auto* c = const_cast<TVaultClassMetadata*>(this); c; c = c->Parent()) {
        // A model whose parent names run in a circle has no member map: say so instead of looping.
        if (std::find(chain.begin(), chain.end(), c) != chain.end())
            throw EVaultError(VaultConsts::SParentCycle().arg(Name()));
        chain.push_back(c);
    }
    return chain;
}

// The class owns the map it hands out. The pointer is good only until the maps are dropped, so
// callers ask again after attributes have changed.
TVaultAttributeMap* TVaultClassMetadata::MemberMap() const {
    dropStaleMaps();
    if (!m_memberMap) {
        // Built aside and stored when complete: if Ancestry raises on a circle of parents, no
        // half-filled map stays behind.
        auto map = std::make_unique<TVaultAttributeMap>(this);
        // The class's own attributes come first and AddUnique refuses a name already present, so
        // an attribute declared again in a descendant hides the inherited one.
        for (TVaultClassMetadata* c : Ancestry())
            if (c->m_attributeMetadatas)
                for (const auto& item : *c->m_attributeMetadatas)
                    map->AddUnique(static_cast<TVaultAttributeMetadata*>(item.get()));
        m_memberMap = std::move(map);
    }
    return m_memberMap.get();
}

TVaultAttributeMap* TVaultClassMetadata::StorageMap() const {
    dropStaleMaps();
    // A class that is not stored has no table and so no storage map: callers must expect null.
    if (!IsStored()) return nullptr;
    if (!m_storageMap) {
        auto map = std::make_unique<TVaultAttributeMap>(this);
        // The map covers one table. A stored class with an embedded parent and a stored
        // grandparent gets its own and the parent's attributes, and none of the grandparent's.
        for (TVaultClassMetadata* c : Ancestry()) {
            // A stored ancestor keeps its attributes in its own table.
            if (c != this && c->IsStored()) break;
            if (c->m_attributeMetadatas)
                for (const auto& item : *c->m_attributeMetadatas)
                    map->AddUnique(static_cast<TVaultAttributeMetadata*>(item.get()));
        }
        m_storageMap = std::move(map);
    }
    return m_storageMap.get();
}

TVaultAttributeMaps* TVaultClassMetadata::StorageMaps() const {
    dropStaleMaps();
    if (!IsStored()) return nullptr;
    if (!m_storageMaps) {
        auto maps = std::make_unique<TVaultAttributeMaps>(this);
        for (TVaultClassMetadata* c : Ancestry()) {
            // The attributes of an ancestor that is not stored are already in the storage map of
            // the nearest stored class below it.
            if (!c->IsStored()) continue;
            // Stored classes that name the same table share one map, where the attribute nearest
            // to this class wins.
            TVaultAttributeMap* map = maps->EnsureMap(c->TableName());
            // Not null here: the test above has left only stored classes.
            for (TVaultAttributeMetadata* item : *c->StorageMap())
                map->AddUnique(item);
        }
        m_storageMaps = std::move(maps);
    }
    return m_storageMaps.get();
}

// Frees all three maps, and with them every pointer to them handed out before.
void TVaultClassMetadata::dropMaps() const {
    m_memberMap.reset();
    m_storageMap.reset();
    m_storageMaps.reset();
}

void TVaultClassMetadata::dropStaleMaps() const {
    const TVaultClassMetadatas* classes = Collection();
    // The stored count is the one the maps were last checked against. Any difference drops them; a
    // class in no collection relies on ItemsChanged dropping them directly.
    if (!classes || classes->m_attributeChanges == m_mapsAttributeChanges) return;
    dropMaps();
    m_mapsAttributeChanges = classes->m_attributeChanges;
}

// Turns a cached parent back into a name when the parent is not in the given collection; with null
// it does so for any parent.
void TVaultClassMetadata::forgetParentOutside(const TVaultCollection* collection) {
    // An item is in the collection it names: asking the parent, not scanning the collection, keeps
    // a removal from visiting every item for every item.
    if (!m_parent || (collection && m_parent->TVaultCollectionItem::Collection() == collection)) return;
    // The name must be taken while the pointer is still there; Parent() resolves it again later.
    m_parentName = m_parent->Name();
    m_parent = nullptr;
}

void TVaultClassMetadata::SetCollection(TVaultCollection* collection) {
    // Done before the move: the old parent stays behind in the other collection and may be freed
    // with it. In the new collection the parent is looked up by name.
    if (collection != TVaultCollectionItem::Collection()) forgetParentOutside(nullptr);
    TVaultMetadata::SetCollection(collection);
}

void TVaultClassMetadata::Assign(const TObject* source) {
    TVaultCollectionItem::Assign(source);
    auto other = dynamic_cast<const TVaultClassMetadata*>(source);
    if (!other) return;
    m_defaultContainerName = other->m_defaultContainerName;
    m_storageName = other->m_storageName;
    m_persistence = other->m_persistence;
    // Taken by name, not by pointer: the source's parent may belong to another model, while the
    // copy must find its own.
    SetParentName(other->ParentName());
    // A source without attributes empties this class's list, but a list that was never made is not
    // created for it.
    if (other->m_attributeMetadatas)
        AttributeMetadatas()->Assign(other->m_attributeMetadatas.get());
    else if (m_attributeMetadatas)
        m_attributeMetadatas->Clear();
}

// ---- TVaultClassMetadatas

TVaultClassMetadatas::TVaultClassMetadatas()
    : TVaultMetadatas(nullptr, TVaultClassMetadata::StaticClassInfo()) {}

TVaultClassMetadata* TVaultClassMetadatas::Add() {
    return static_cast<TVaultClassMetadata*>(TVaultCollection::Add());
}

TVaultClassMetadata* TVaultClassMetadatas::Find(const QString& name) const {
    // Asked for the class of every object made.
    const int index = TVaultNameIndex::Fresh(m_nameIndex, Count(), [this] {
                          return TVaultNameIndex::Of(Count(), [this](int i) { return Items(i)->Name(); });
                      })->IndexOf(name);
    return index < 0 ? nullptr : Items(index);
}

TVaultClassMetadata* TVaultClassMetadatas::Items(int index) const {
    return static_cast<TVaultClassMetadata*>(TVaultCollection::Items(index));
}

void TVaultClassMetadatas::ItemsChanged() {
    // The index leads from names to positions, and a removal shifts the positions behind it.
    m_nameIndex.reset();
    // A removed item is still alive here: the items that cached it as parent keep only its name, so
    // none of them is left pointing at an item about to be freed.
    for (const auto& item : *this)
        static_cast<TVaultClassMetadata*>(item.get())->forgetParentOutside(this);
}

void TVaultClassMetadatas::ItemAdded(TVaultCollectionItem* item) {
    // Every parent cached before is still an item here: only the name index is out of date.
    m_nameIndex.reset();
    // The new item's maps, if any, were made elsewhere: they start again with this collection's count.
    if (auto* cls = dynamic_cast<TVaultClassMetadata*>(item)) {
        cls->dropMaps();
        // Counts of two collections cannot be compared: maps built at count 5 elsewhere would pass
        // for current in a collection that also stands at 5.
        cls->m_mapsAttributeChanges = m_attributeChanges;
    }
}

// ---- attribute maps

bool TVaultAttributeMap::IsRootMap() const {
    // The root map is the one for the class's own table, not one for an ancestor's table.
    return m_classMetadata && m_name == m_classMetadata->TableName();
}

int TVaultAttributeMap::Add(TVaultAttributeMetadata* item) {
    // The map only lists the attribute; the collection of its class goes on owning it.
    m_items.append(item);
    m_nameIndex.reset();
    return int(m_items.size()) - 1;
}

void TVaultAttributeMap::Insert(int index, TVaultAttributeMetadata* item) {
    m_items.insert(index, item);
    // An item put in the middle moves the later ones, so the positions in the index no longer
    // hold.
    m_nameIndex.reset();
}

int TVaultAttributeMap::AddUnique(TVaultAttributeMetadata* item) {
    // The attribute already there stays and -1 tells that nothing was added; otherwise the result
    // is the new position.
    if (Find(item->Name())) return -1;
    return Add(item);
}

TVaultAttributeMetadata* TVaultAttributeMap::Find(const QString& name) const {
    const int index = NameIndex()->IndexOf(name);
    return index < 0 ? nullptr : m_items.at(index);
}

int TVaultAttributeMap::Remove(TVaultAttributeMetadata* item) {
    const int index = IndexOf(item);
    if (index >= 0) {
        m_items.removeAt(index);
        m_nameIndex.reset();
    }
    // The position the item had before it was taken out, or -1 when it was not listed.
    return index;
}

const std::shared_ptr<const TVaultNameIndex>& TVaultAttributeMap::NameIndex() const {
    // Every change of the list drops the index, and the next lookup builds it again here. Several
    // additions in a row without a lookup therefore cost no rebuild.
    return TVaultNameIndex::Fresh(m_nameIndex, Count(), [this] {
        return TVaultNameIndex::Of(Count(), [this](int i) { return m_items.at(i)->Name(); });
    });
}

TVaultAttributeMap* TVaultAttributeMaps::RootMap() const {
    if (!m_classMetadata) return nullptr;
    // Compared exactly, while Find ignores case.
    const QString root = m_classMetadata->TableName();
    for (const auto& map : m_maps)
        if (map->Name() == root) return map.get();
    return nullptr;
}

TVaultAttributeMap* TVaultAttributeMaps::Add() {
    // The new map has no table name yet; EnsureMap sets it right after.
    m_maps.push_back(std::make_unique<TVaultAttributeMap>(m_classMetadata));
    return m_maps.back().get();
}

TVaultAttributeMap* TVaultAttributeMaps::EnsureMap(const QString& name) {
    // Case is ignored, so "Client" and "CLIENT" share one map, which keeps the name it was first
    // given.
    if (TVaultAttributeMap* map = Find(name)) return map;
    TVaultAttributeMap* map = Add();
    map->SetName(name);
    return map;
}

TVaultAttributeMap* TVaultAttributeMaps::Find(const QString& name) const {
    for (const auto& map : m_maps)
        if (map->Name().compare(name, Qt::CaseInsensitive) == 0) return map.get();
    return nullptr;
}

TVaultAttributeMap* TVaultAttributeMaps::FindMap(const QString& attributeName) const {
    // The first map with the attribute wins. StorageMaps lines the tables up from the class
    // towards the root, so an attribute held by several tables is found in the nearest one.
    for (const auto& map : m_maps)
        if (map->Find(attributeName)) return map.get();
    return nullptr;
}

int TVaultAttributeMaps::IndexOf(const TVaultAttributeMap* map) const {
    for (size_t i = 0; i < m_maps.size(); ++i)
        if (m_maps[i].get() == map) return int(i);
    return -1;
}

TVaultAttributeMap* TVaultAttributeMaps::Insert(int index) {
    // Any index is accepted: with two maps, -3 inserts at the front and 10 at the end, as position
    // 2.
    index = std::clamp(index, 0, Count());
    auto it = m_maps.insert(m_maps.begin() + index, std::make_unique<TVaultAttributeMap>(m_classMetadata));
    return it->get();
}

int TVaultAttributeMaps::Remove(TVaultAttributeMap* map) {
    const int index = IndexOf(map);
    // Erasing destroys the map, so the caller's pointer is dead once a position other than -1
    // comes back.
    if (index >= 0) m_maps.erase(m_maps.begin() + index);
    return index;
}

// ---- model and lookups

TVaultModel::TVaultModel() = default;
TVaultModel::~TVaultModel() = default;

TVaultClassMetadatas* TVaultModel::ClassMetadatas() const {
    // Made on first request, so a model nobody has filled still answers with an empty collection.
    if (!m_classMetadatas) m_classMetadatas = std::make_unique<TVaultClassMetadatas>();
    return m_classMetadatas.get();
}

namespace VaultMetadata {

TVaultModel* GlobalModel() {
    // Made at the first call and kept until the program ends; callers get a pointer they must not
    // free.
    static TVaultModel model;
    return &model;
}

TVaultClassMetadata* VaultFindClassMetadata(const QString& name) {
    return GlobalModel()->ClassMetadatas()->Find(name);
}

TVaultClassMetadata* VaultGetClassMetadata(const QString& name) {
    // The strict form for callers that cannot go on without the class; VaultFindClassMetadata
    // answers null instead.
    if (TVaultClassMetadata* metadata = VaultFindClassMetadata(name)) return metadata;
    throw EVaultError(VaultConsts::SClassNotRegistered().arg(name));
}

const ClassInfo* VaultFindClass(const QString& name) {
    const ClassInfo* cls = ClassRegistry::Find(name);
    // A registered class that does not descend from TVaultObject is treated as not found.
    return cls && cls->InheritsFrom(QStringLiteral("TVaultObject")) ? cls : nullptr;
}

const ClassInfo* VaultGetClass(const QString& name) {
    if (const ClassInfo* cls = VaultFindClass(name)) return cls;
    throw EVaultError(VaultConsts::SClassNotRegistered().arg(name));
}

namespace {
QList<const ClassInfo*>& registeredClasses() {
    // Being local to the function, the list exists even for a registration that runs before main.
    static QList<const ClassInfo*> classes;
    return classes;
}
} // namespace

void VaultRegisterClass(const ClassInfo& cls) {
    // The class registry already knows every class that declares its run-time information; the
    // framework's own list keeps the persistent classes in registration order.
    if (!registeredClasses().contains(&cls)) registeredClasses().append(&cls);
}

void VaultRegisterClasses(std::initializer_list<const ClassInfo*> classes) {
    for (const ClassInfo* cls : classes)
        VaultRegisterClass(*cls);
}

const QList<const ClassInfo*>& VaultRegisteredClasses() {
    return registeredClasses();
}

QString VaultClassNameToTableName(const QString& className) {
    // One leading letter is cut, in either case, whatever follows: "TClient" gives "Client", but
    // "Table" gives "able". A name without it is its own table name.
    if (className.startsWith(u'T', Qt::CaseInsensitive)) return className.mid(1);
    return className;
}

QString VaultTableNameToClassName(const QString& tableName) {
    // The way back always adds a capital "T", so only class names that begin with one survive the
    // round trip: "Client" stays "Client" as a table and returns as "TClient".
    return QStringLiteral("T") + tableName;
}

bool VaultIsValidObjectId(const QString& id) {
    // Only an empty or blank Id is refused; its format is not looked at.
    return !Trim(id).isEmpty();
}

namespace {
template <class C, class E>
PropertyInfo enumProperty(const QString& name, E (C::*getter)() const, void (C::*setter)(E),
                          const QStringList& names) {
    PropertyInfo property = MakeProperty(name, getter, setter);
    // The stream's names for the values, which must stand in enum order.
    property.enumNames = names;
    // The first value of the enum counts as the default and is left out of the stream. A caller
    // that wants it written clears the default, as is done for Persistence.
    property.defaultValue = 0;
    return property;
}

// A property the stream leaves out while it holds the value.
PropertyInfo withDefault(PropertyInfo property, const QVariant& value) {
    property.defaultValue = value;
    return property;
}
} // namespace

void VaultRegisterMetadataClasses() {
    static bool done = false;
    // A second pass would add every property again.
    if (done) return;
    done = true;
    // Streamed properties in stream order, Name first.
    ClassRegistry::Editable(TVaultCollectionItem::StaticClassInfo())
        .AddProperty(MakeProperty("Name", &TVaultCollectionItem::Name, &TVaultCollectionItem::SetName));
    (void)TVaultClassMetadatas::StaticClassInfo();
    (void)TVaultAttributeMetadatas::StaticClassInfo();
    (void)TVaultModel::StaticClassInfo();

    using C = TVaultClassMetadata;
    ClassInfo& cls = ClassRegistry::Editable(C::StaticClassInfo());
    cls.AddProperty(
        MakeProperty("DefaultContainerName", &C::DefaultContainerName, &C::SetDefaultContainerName));
    // Streamed as a name, so the order of the classes in the stream does not matter: Parent()
    // finds the class later.
    cls.AddProperty(MakeProperty("ParentName", &C::ParentName, &C::SetParentName));
    // Persistence has no default: it is always streamed.
    PropertyInfo persistence =
        enumProperty("Persistence", &C::Persistence, &C::SetPersistence, PersistenceNames());
    persistence.defaultValue = QVariant();
    cls.AddProperty(persistence);
    cls.AddProperty(MakeProperty("StorageName", &C::StorageName, &C::SetStorageName));

    using A = TVaultAttributeMetadata;
    // A new attribute field needs an entry here to be streamed and a line in
    // TVaultAttributeMetadata::Assign to be copied.
    ClassInfo& att = ClassRegistry::Editable(A::StaticClassInfo());
    att.AddProperty(
        enumProperty("AttributeType", &A::AttributeType, &A::SetAttributeType, AttributeTypeNames()));
    att.AddProperty(MakeProperty("DefaultValue", &A::DefaultValue, &A::SetDefaultValue));
    // The default must be what a new item already holds: a value left out of the stream is not set
    // on reading.
    att.AddProperty(withDefault(MakeProperty("UseNull", &A::UseNull, &A::SetUseNull), false));
    att.AddProperty(withDefault(MakeProperty("DisplayWidth", &A::DisplayWidth, &A::SetDisplayWidth), 0));
    att.AddProperty(MakeProperty("DisplayLabel", &A::DisplayLabel, &A::SetDisplayLabel));
    att.AddProperty(MakeProperty("EditMask", &A::EditMask, &A::SetEditMask));
    att.AddProperty(MakeProperty("ExternalStorageName", &A::ExternalStorageName, &A::SetExternalStorageName));
    att.AddProperty(enumProperty("StorageKind", &A::StorageKind, &A::SetStorageKind, StorageKindNames()));
    att.AddProperty(
        withDefault(MakeProperty("IsDescription", &A::IsDescription, &A::SetIsDescription), false));
    att.AddProperty(MakeProperty("IsIndexed", &A::IsIndexed, &A::SetIsIndexed));
    att.AddProperty(MakeProperty("IsRequired", &A::IsRequired, &A::SetIsRequired));
    att.AddProperty(withDefault(MakeProperty("IsLocalized", &A::IsLocalized, &A::SetIsLocalized), false));
    att.AddProperty(MakeProperty("IsUnique", &A::IsUnique, &A::SetIsUnique));
    // Comes after UseNull and IsRequired, whose setters can clear the key flag; set last, it makes
    // the attribute required again.
    att.AddProperty(withDefault(MakeProperty("IsPrimaryKey", &A::IsPrimaryKey, &A::SetIsPrimaryKey), false));
    att.AddProperty(MakeProperty("IndexName", &A::IndexName, &A::SetIndexName));
    att.AddProperty(MakeProperty("ObjectClassName", &A::ObjectClassName, &A::SetObjectClassName));
    att.AddProperty(withDefault(MakeProperty("Size", &A::Size, &A::SetSize), 0));
    att.AddProperty(MakeProperty("StorageName", &A::StorageName, &A::SetStorageName));
    att.AddProperty(MakeProperty("ForeignKeyFields", &A::ForeignKeyFields, &A::SetForeignKeyFields));
    att.AddProperty(MakeProperty("ValidCharsString", &A::ValidCharsString, &A::SetValidCharsString));
    att.AddProperty(MakeProperty("EnumName", &A::EnumName, &A::SetEnumName));
}

} // namespace VaultMetadata
