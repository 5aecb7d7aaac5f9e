/*
 * Builds, copies and compares an in-memory description of a database: a scheme owns a list of
 * tables, and each table owns a list of fields and one of indexes. The lists are made on first use
 * and know their owner, which is how an item finds its table or scheme again. SetCatalog() starts
 * the filling: it connects the warnings first and then lets the catalog write into the scheme's
 * table list. Comparison goes by names, types and options in InternalEquals(), while Assign()
 * copies contents and leaves the target's ownership alone.
 */
#include "persistence/metadata/VaultScheme.h"

// The lambdas create objects without arguments, so a list made this way starts with no owner.
// TVaultCatalog gets no factory because it is abstract.
COURTLOG_DEFINE_CLASSINFO(TVaultFieldMetadata, TVaultMetadata, ([] { return new TVaultFieldMetadata; }))
COURTLOG_DEFINE_CLASSINFO(TVaultIndexMetadata, TVaultMetadata, ([] { return new TVaultIndexMetadata; }))
COURTLOG_DEFINE_CLASSINFO(TVaultTableMetadata, TVaultMetadata, ([] { return new TVaultTableMetadata; }))
COURTLOG_DEFINE_CLASSINFO(TVaultFieldMetadatas, TVaultMetadatas, ([] { return new TVaultFieldMetadatas; }))
COURTLOG_DEFINE_CLASSINFO(TVaultIndexMetadatas, TVaultMetadatas, ([] { return new TVaultIndexMetadatas; }))
COURTLOG_DEFINE_CLASSINFO(TVaultTableMetadatas, TVaultMetadatas, ([] { return new TVaultTableMetadatas; }))
COURTLOG_DEFINE_CLASSINFO(TVaultCatalog, TObject, {})
COURTLOG_DEFINE_CLASSINFO(TVaultScheme, TVaultStreamable, ([] { return new TVaultScheme; }))

namespace {
// The names of a ";"-separated list, without the blanks around them.
QStringList fieldNames(const QString& fields) {
    // Empty parts are dropped before the trimming, so "Id; Name;" gives "Id" and "Name".
    QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    for (QString& name : names)
        name = name.trimmed();
    return names;
}

// Climbs from an item to its collection and on to that collection's owner. An item in no
// collection, or in one whose owner is missing or of another type, gives null rather than an
// error.
template <class Owner> Owner* collectionOwner(const TVaultCollectionItem* item) {
    auto* collection = dynamic_cast<TVaultOwnedCollection*>(item->Collection());
    return collection ? dynamic_cast<Owner*>(collection->Owner()) : nullptr;
}
} // namespace

// ---- fields

TVaultTableMetadata* TVaultFieldMetadata::TableMetadata() const {
    return collectionOwner<TVaultTableMetadata>(this);
}

bool TVaultFieldMetadata::DataTypesEqual(const TVaultFieldMetadata* other) const {
    // Two alternates that merely match each other do not count; one of the actual types must be
    // involved. A dtInteger field with alternate dtString therefore equals a plain dtString field.
    return m_dataType == other->m_dataType || other->m_alternateDataTypes.Contains(m_dataType) ||
           m_alternateDataTypes.Contains(other->m_dataType);
}

bool TVaultFieldMetadata::InternalEquals(const TVaultMetadata* other) const {
    const auto* field = dynamic_cast<const TVaultFieldMetadata*>(other);
    if (!field || !TVaultMetadata::InternalEquals(other) || !DataTypesEqual(field)) return false;
    // Size matters only when this field is a string, so two dtInteger fields of sizes 0 and 4 are
    // equal. Options are not compared.
    return m_dataType != TVaultDataType::dtString || m_size == field->m_size;
}

void TVaultFieldMetadata::Assign(const TObject* source) {
    TVaultMetadata::Assign(source);
    // A source of another class goes through the base Assign() alone and leaves these four members
    // as they were.
    if (const auto* other = dynamic_cast<const TVaultFieldMetadata*>(source)) {
        m_dataType = other->m_dataType;
        m_alternateDataTypes = other->m_alternateDataTypes;
        m_options = other->m_options;
        m_size = other->m_size;
    }
}

// ---- indexes

TVaultTableMetadata* TVaultIndexMetadata::TableMetadata() const {
    return collectionOwner<TVaultTableMetadata>(this);
}

bool TVaultIndexMetadata::IsFieldIndexed(const TVaultFieldMetadata* field) const {
    // The match is by name and not by pointer, so a field of the same name in another table also
    // counts. The position in the list is irrelevant, and a null field gives false.
    return field && fieldNames(m_fields).contains(field->Name(), Qt::CaseInsensitive);
}

bool TVaultIndexMetadata::InternalEquals(const TVaultMetadata* other) const {
    const auto* index = dynamic_cast<const TVaultIndexMetadata*>(other);
    if (!index || !TVaultMetadata::InternalEquals(other) || m_options != index->m_options) return false;
    const QStringList mine = fieldNames(m_fields), theirs = fieldNames(index->m_fields);
    if (mine.size() != theirs.size()) return false;
    // Order matters, because an index on "A;B" sorts differently from one on "B;A". Letter case
    // and blanks do not: "a; B" equals "A;B".
    for (qsizetype i = 0; i < mine.size(); ++i)
        if (mine[i].compare(theirs[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

void TVaultIndexMetadata::Assign(const TObject* source) {
    TVaultMetadata::Assign(source);
    if (const auto* other = dynamic_cast<const TVaultIndexMetadata*>(source)) {
        m_fields = other->m_fields;
        m_options = other->m_options;
    }
}

// ---- collections

TVaultFieldMetadatas::TVaultFieldMetadatas(TVaultTableMetadata* owner)
    : TVaultMetadatas(owner, TVaultFieldMetadata::StaticClassInfo()) {}
TVaultTableMetadata* TVaultFieldMetadatas::Owner() const {
    // The unchecked cast holds because the constructor takes nothing but a table as owner.
    return static_cast<TVaultTableMetadata*>(TVaultMetadatas::Owner());
}
TVaultFieldMetadata* TVaultFieldMetadatas::Add() {
    // This rests on the item class the constructor gives to the base; another class there would
    // invalidate this cast and those in Find() and Items().
    return static_cast<TVaultFieldMetadata*>(TVaultCollection::Add());
}
TVaultFieldMetadata* TVaultFieldMetadatas::AddFieldMetadata(const QString& name, TVaultDataType dataType,
                                                            int size, const TVaultFieldOptions& options) {
    // The item joins the list first and gets its name and values afterwards. Alternate types are
    // not set here and stay empty until SetAlternateDataTypes() is called.
    TVaultFieldMetadata* field = Add();
    field->SetName(name);
    field->SetDataType(dataType);
    field->SetSize(size);
    field->SetOptions(options);
    return field;
}
TVaultFieldMetadata* TVaultFieldMetadatas::Find(const QString& name) const {
    return static_cast<TVaultFieldMetadata*>(TVaultCollection::Find(name));
}
TVaultFieldMetadata* TVaultFieldMetadatas::Items(int index) const {
    return static_cast<TVaultFieldMetadata*>(TVaultCollection::Items(index));
}

TVaultIndexMetadatas::TVaultIndexMetadatas(TVaultTableMetadata* owner)
    : TVaultMetadatas(owner, TVaultIndexMetadata::StaticClassInfo()) {}
TVaultTableMetadata* TVaultIndexMetadatas::Owner() const {
    return static_cast<TVaultTableMetadata*>(TVaultMetadatas::Owner());
}
TVaultIndexMetadata* TVaultIndexMetadatas::Add() {
    return static_cast<TVaultIndexMetadata*>(TVaultCollection::Add());
}
TVaultIndexMetadata* TVaultIndexMetadatas::AddIndexMetadata(const QString& name, const QString& fields,
                                                            const TIndexOptions& options) {
    TVaultIndexMetadata* index = Add();
    index->SetName(name);
    index->SetFields(fields);
    index->SetOptions(options);
    return index;
}
TVaultIndexMetadata* TVaultIndexMetadatas::Find(const QString& name) const {
    return static_cast<TVaultIndexMetadata*>(TVaultCollection::Find(name));
}
TVaultIndexMetadata* TVaultIndexMetadatas::Items(int index) const {
    return static_cast<TVaultIndexMetadata*>(TVaultCollection::Items(index));
}
bool TVaultIndexMetadatas::IsFieldIndexed(const TVaultFieldMetadata* field) const {
    // Asks the indexes in turn and stops at the first that names the field; an empty list gives
    // false.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsFieldIndexed(field)) return true;
    return false;
}

TVaultTableMetadatas::TVaultTableMetadatas(TVaultScheme* owner)
    : TVaultMetadatas(owner, TVaultTableMetadata::StaticClassInfo()) {}
TVaultScheme* TVaultTableMetadatas::Owner() const {
    return static_cast<TVaultScheme*>(TVaultMetadatas::Owner());
}
TVaultTableMetadata* TVaultTableMetadatas::Add() {
    return static_cast<TVaultTableMetadata*>(TVaultCollection::Add());
}
TVaultTableMetadata* TVaultTableMetadatas::Find(const QString& name) const {
    return static_cast<TVaultTableMetadata*>(TVaultCollection::Find(name));
}
TVaultTableMetadata* TVaultTableMetadatas::Items(int index) const {
    return static_cast<TVaultTableMetadata*>(TVaultCollection::Items(index));
}

// ---- tables

TVaultTableMetadata::TVaultTableMetadata() = default;
TVaultTableMetadata::~TVaultTableMetadata() = default;

// The first call creates the list with this table as owner, so that the fields' TableMetadata()
// can find it. Later calls return the same list, so its pointer holds as long as the table lives.
TVaultFieldMetadatas* TVaultTableMetadata::FieldMetadatas() {
    if (!m_fieldMetadatas) m_fieldMetadatas = std::make_unique<TVaultFieldMetadatas>(this);
    return m_fieldMetadatas.get();
}

TVaultIndexMetadatas* TVaultTableMetadata::IndexMetadatas() {
    if (!m_indexMetadatas) m_indexMetadatas = std::make_unique<TVaultIndexMetadatas>(this);
    return m_indexMetadatas.get();
}

TVaultFieldMetadata* TVaultTableMetadata::FindFieldMetadata(const QString& name) const {
    // A lookup does not create the list: a table that was never given fields just answers null.
    return m_fieldMetadatas ? m_fieldMetadatas->Find(name) : nullptr;
}

TVaultIndexMetadata* TVaultTableMetadata::FindIndexMetadata(const QString& name) const {
    return m_indexMetadatas ? m_indexMetadatas->Find(name) : nullptr;
}

TVaultScheme* TVaultTableMetadata::Scheme() const {
    return collectionOwner<TVaultScheme>(this);
}

void TVaultTableMetadata::Assign(const TObject* source) {
    TVaultMetadata::Assign(source);
    const auto* other = dynamic_cast<const TVaultTableMetadata*>(source);
    if (!other || other == this) return;
    // Only the items are copied: an owned collection's Assign would also take the source table as owner,
    // leaving the copied fields and indexes pointing at a table that may be freed first.
    const auto copyItems = [](TVaultMetadatas* target, const TVaultMetadatas* from) {
        // A source whose list was never made counts as empty, so the target is cleared instead of
        // keeping its old items.
        if (from)
            target->TVaultCollection::Assign(from); // NOLINT(bugprone-parent-virtual-call)
        else
            target->Clear();
    };
    // The target's list is created if needed, while the source's is read from the member, since a
    // const source cannot create one.
    copyItems(FieldMetadatas(), other->m_fieldMetadatas.get());
    copyItems(IndexMetadatas(), other->m_indexMetadatas.get());
}

// ---- catalog and scheme

TVaultCatalogFeatures TVaultCatalog::GetFeatures() const {
    using enum TVaultCatalogFeature;
    // The base claims all three features; a catalog that reads less has to override this.
    return {cfReadTableInfo, cfReadColumnInfo, cfReadIndexInfo};
}

void TVaultCatalog::Warning(const QString& text) {
    // Calling an empty std::function throws std::bad_function_call, hence the test for a listener.
    if (OnWarning) OnWarning(this, text);
}

TVaultScheme::TVaultScheme() = default;
TVaultScheme::~TVaultScheme() = default;

// The handler is set before InitTableMetadatas(), so warnings raised during the reading already
// reach the scheme. Passing null only frees the old catalog; the tables it filled stay.
void TVaultScheme::SetCatalog(std::unique_ptr<TVaultCatalog> catalog) {
    m_catalog = std::move(catalog);
    if (!m_catalog) return;
    // OnWarning is looked up when a warning arrives, so a listener may be set or replaced later.
    // The scheme takes the catalog's place as sender.
    m_catalog->OnWarning = [this](TObject*, const QString& warning) {
        if (OnWarning) OnWarning(this, warning);
    };
    m_catalog->InitTableMetadatas(TableMetadatas());
}

TVaultTableMetadatas* TVaultScheme::TableMetadatas() {
    if (!m_tableMetadatas) m_tableMetadatas = std::make_unique<TVaultTableMetadatas>(this);
    return m_tableMetadatas.get();
}

TVaultTableMetadata* TVaultScheme::FindTableMetadata(const QString& name) const {
    return m_tableMetadatas ? m_tableMetadatas->Find(name) : nullptr;
}

TVaultDataType TVaultScheme::AttributeTypeToDataType(TVaultAttributeType attributeType) const {
    // The blob format is read at each call, so SetBlobStreamFormat() counts from the next call on.
    return VaultMetadata::VaultAttributeTypeToDataType(attributeType, m_blobStreamFormat);
}
