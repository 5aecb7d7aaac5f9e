#pragma once

#include "persistence/stream/VaultClasses.h"
#include "persistence/metadata/VaultDataType.h"
#include "persistence/metadata/VaultNameIndex.h"
#include "persistence/stream/VaultStreamFormat.h"
#include "platform/db/FieldType.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

class TVaultAttribute;
class TVaultValidator;
class TVaultClassMetadata;
class TVaultClassMetadatas;
class TVaultAttributeMetadatas;
class TVaultAttributeMap;
class TVaultAttributeMaps;

enum TVaultAttributeType {
    atUnknown,
    atInteger,
    atFloat,
    atCurrency,
    atBoolean,
    atString,
    atDateTime,
    atBlob,
    atMemo,
    atGraphic,
    atPart,
    atReference,
    atParts,
    atReferences,
    atDate,
    atTime,
    atEnum
};
enum TVaultAttributeCategory { acUnknown, acSimple, acElement, acContainer };
enum TVaultPersistence { peEmbedded, peStored };
enum TVaultStorageKind { skEmbedded, skExternal, skVirtual, skForeignKeys };

// A named item of the model: two items are equal when their names are, ignoring case.
class TVaultMetadata : public TVaultCollectionItem {
    COURTLOG_CLASSINFO(TVaultMetadata)
public:
    bool Equals(const TVaultMetadata* other) const { return InternalEquals(other); }

protected:
    virtual bool InternalEquals(const TVaultMetadata* other) const;
    // A new name leaves the name indexes out of date.
    void SetNameValue(const QString& name) override;
};

class TVaultMetadatas : public TVaultOwnedCollection {
    COURTLOG_CLASSINFO(TVaultMetadatas)
public:
    TVaultMetadatas(TObject* owner, const ClassInfo& itemClass) : TVaultOwnedCollection(owner, itemClass) {}
    TVaultMetadata* Find(const QString& name) const;
    TVaultMetadata* Items(int index) const;
};

class TVaultAttributeMetadata : public TVaultMetadata {
    COURTLOG_CLASSINFO(TVaultAttributeMetadata)
public:
    TVaultAttributeMetadata();
    ~TVaultAttributeMetadata() override;

    TVaultAttributeType AttributeType() const { return m_attributeType; }
    void SetAttributeType(TVaultAttributeType value) { m_attributeType = value; }
    // The type's name without "at"; setting a name that is no type raises "Unsupported type: %s".
    QString AttributeTypeName() const;
    void SetAttributeTypeName(const QString& value);
    QString DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const QString& value) { m_defaultValue = value; }
    bool UseNull() const { return m_useNull; }
    void SetUseNull(bool value);
    int DisplayWidth() const { return m_displayWidth; }
    void SetDisplayWidth(int value) { m_displayWidth = value; }
    QString DisplayLabel() const { return m_displayLabel; }
    void SetDisplayLabel(const QString& value) { m_displayLabel = value; }
    QString EditMask() const { return m_editMask; }
    void SetEditMask(const QString& value) { m_editMask = value; }
    QString ExternalStorageName() const { return m_externalStorageName; }
    void SetExternalStorageName(const QString& value) { m_externalStorageName = value; }
    TVaultStorageKind StorageKind() const { return m_storageKind; }
    void SetStorageKind(TVaultStorageKind value) { m_storageKind = value; }
    bool IsDescription() const { return m_isDescription; }
    void SetIsDescription(bool value) { m_isDescription = value; }
    bool IsIndexed() const { return m_isIndexed; }
    void SetIsIndexed(bool value) { m_isIndexed = value; }
    bool IsRequired() const { return m_isRequired; }
    void SetIsRequired(bool value);
    bool IsLocalized() const { return m_isLocalized; }
    void SetIsLocalized(bool value) { m_isLocalized = value; }
    bool IsUnique() const { return m_isUnique; }
    void SetIsUnique(bool value) { m_isUnique = value; }
    bool IsPrimaryKey() const { return m_isPrimaryKey; }
    void SetIsPrimaryKey(bool value);
    QString IndexName() const { return m_indexName; }
    void SetIndexName(const QString& value) { m_indexName = value; }
    QString ObjectClassName() const { return m_objectClassName; }
    void SetObjectClassName(const QString& value) { m_objectClassName = value; }
    int Size() const { return m_size; }
    void SetSize(int value) { m_size = value; }
    QString StorageName() const { return m_storageName; }
    void SetStorageName(const QString& value) { m_storageName = value; }
    QString ForeignKeyFields() const { return m_foreignKeyFields; }
    void SetForeignKeyFields(const QString& value) { m_foreignKeyFields = value; }
    QString ValidCharsString() const { return m_validCharsString; }
    void SetValidCharsString(const QString& value);
    QString EnumName() const { return m_enumName; }
    void SetEnumName(const QString& value) { m_enumName = value; }

    // The class metadata that owns this item's collection; nullptr for a loose item.
    TVaultClassMetadata* ClassMetadata() const;
    TVaultAttributeMetadatas* Collection() const;
    QString ClassMetadataName() const;

    // The attribute class of the type (nullptr for atUnknown or a class not registered yet).
    const ClassInfo* AttributeClass() const;
    void SetAttributeClass(const ClassInfo* cls);
    QString AttributeClassName() const;
    void SetAttributeClassName(const QString& value);
    TVaultAttributeCategory Category() const;
    // Whether this is the default container of its class.
    bool IsDefault() const;
    void SetIsDefault(bool value);
    // The class of the held objects: the one named by ObjectClassName, TVaultObject when empty.
    const ClassInfo* ObjectClass() const;
    TVaultClassMetadata* ObjectClassMetadata() const;
    QString FieldName() const;
    void SetFieldName(const QString& value);
    bool HasValidChars() const { return !m_validCharsString.isEmpty(); }
    bool HasDisplayLabel() const { return !m_displayLabel.isEmpty(); }
    bool HasIndexName() const { return !m_indexName.isEmpty(); }
    QString TableName() const;

    // A new attribute of the attribute class for owner (which may be null) with this metadata.
    std::unique_ptr<TVaultAttribute> CreateAttribute(TVaultAbstractObject* owner);
    bool IsAttributeClass(const ClassInfo* cls) const;
    void CheckAttributeClass(const ClassInfo* cls) const;
    void CheckCategory(TVaultAttributeCategory category) const;
    void CheckIsIndexed() const;
    // Validates a text value of an attribute with this metadata's validator, made on first use.
    void ValidateAttribute(const TVaultAttribute* attribute, const QString& value);

    void Assign(const TObject* source) override;

private:
    TVaultAttributeType m_attributeType = atUnknown;
    QString m_defaultValue;
    bool m_useNull = false;
    int m_displayWidth = 0;
    QString m_displayLabel;
    QString m_editMask;
    QString m_externalStorageName;
    TVaultStorageKind m_storageKind = skEmbedded;
    bool m_isDescription = false;
    bool m_isIndexed = false;
    bool m_isRequired = false;
    bool m_isLocalized = false;
    bool m_isUnique = false;
    bool m_isPrimaryKey = false;
    QString m_indexName;
    QString m_objectClassName;
    int m_size = 0;
    QString m_storageName;
    QString m_foreignKeyFields;
    QString m_validCharsString;
    QString m_enumName;
    std::unique_ptr<TVaultValidator> m_validator;
};

// The attribute metadata of one class; adding, removing or clearing items drops the class's maps.
class TVaultAttributeMetadatas : public TVaultMetadatas {
    COURTLOG_CLASSINFO(TVaultAttributeMetadatas)
public:
    explicit TVaultAttributeMetadatas(TVaultClassMetadata* owner = nullptr);
    TVaultClassMetadata* Owner() const;
    TVaultAttributeMetadata* Add();
    TVaultAttributeMetadata* Find(const QString& name) const;
    TVaultAttributeMetadata* Items(int index) const;
    // Copies the source's items; the owner stays this collection's own.
    void Assign(const TObject* source) override;

protected:
    // Adding an item is a change like any other (the default ItemAdded).
    void ItemsChanged() override;
};

class TVaultClassMetadata : public TVaultMetadata {
    COURTLOG_CLASSINFO(TVaultClassMetadata)
public:
    TVaultClassMetadata();
    ~TVaultClassMetadata() override;

    QString DefaultContainerName() const { return m_defaultContainerName; }
    void SetDefaultContainerName(const QString& value) { m_defaultContainerName = value; }
    // The cached parent's name when a parent is cached, else the stored name.
    QString ParentName() const;
    void SetParentName(const QString& value);
    TVaultPersistence Persistence() const { return m_persistence; }
    void SetPersistence(TVaultPersistence value) { m_persistence = value; }
    QString StorageName() const { return m_storageName; }
    void SetStorageName(const QString& value) { m_storageName = value; }

    TVaultAttributeMetadatas* AttributeMetadatas() const;
    bool HasAttributeMetadatas() const { return m_attributeMetadatas && m_attributeMetadatas->Count() > 0; }
    TVaultClassMetadatas* Collection() const;
    TVaultClassMetadata* Parent() const;
    void SetParent(TVaultClassMetadata* value);
    bool IsStored() const { return m_persistence == peStored; }
    bool IsEmpty() const;
    QString TableName() const;
    void SetTableName(const QString& value);
    // Own attributes first, then the parent's, the grandparent's...; a redeclared name hides the
    // ancestor's. A cycle of parent names raises EVaultError.
    TVaultAttributeMap* MemberMap() const;
    TVaultAttributeMap* StorageMap() const;   // nullptr unless stored
    TVaultAttributeMaps* StorageMaps() const; // nullptr unless stored
    // The class and its ancestors, nearest first; raises on a cycle of parent names.
    std::vector<TVaultClassMetadata*> Ancestry() const;

    void SetCollection(TVaultCollection* collection) override;
    void Assign(const TObject* source) override;
    // The properties, then the record of the attribute metadata when there is any.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

private:
    friend class TVaultAttributeMetadatas;
    friend class TVaultClassMetadatas;
    void dropMaps() const;
    // Drops the maps when an attribute was added to or removed from a class of the collection since
    // they were built.
    void dropStaleMaps() const;
    // Forgets a cached parent that is no longer an item of collection, keeping its name.
    void forgetParentOutside(const TVaultCollection* collection);

    QString m_defaultContainerName;
    QString m_parentName;
    TVaultPersistence m_persistence = peEmbedded;
    QString m_storageName;
    mutable std::unique_ptr<TVaultAttributeMetadatas> m_attributeMetadatas;
    mutable TVaultClassMetadata* m_parent = nullptr;
    mutable std::unique_ptr<TVaultAttributeMap> m_memberMap;
    mutable std::unique_ptr<TVaultAttributeMap> m_storageMap;
    mutable std::unique_ptr<TVaultAttributeMaps> m_storageMaps;
    // The collection's count of attribute changes when the maps were last found current.
    mutable quint64 m_mapsAttributeChanges = 0;
};

class TVaultClassMetadatas : public TVaultMetadatas {
    COURTLOG_CLASSINFO(TVaultClassMetadatas)
public:
    TVaultClassMetadatas();
    TVaultClassMetadata* Add();
    TVaultClassMetadata* Find(const QString& name) const;
    TVaultClassMetadata* Items(int index) const;

protected:
    void ItemsChanged() override;
    void ItemAdded(TVaultCollectionItem* item) override;

private:
    friend class TVaultAttributeMetadatas;
    friend class TVaultClassMetadata;
    mutable std::shared_ptr<const TVaultNameIndex> m_nameIndex;
    // An attribute added to or removed from a class may belong to any ancestor of any other class:
    // every map built before is out of date. Counting the changes lets each class find that out
    // when asked for a map (no map is handed out before), instead of every change visiting every
    // class: freeing a model would otherwise visit every class for each of its attributes.
    quint64 m_attributeChanges = 0;
};

// A named list of attribute metadata items (not owned) of one class.
class TVaultAttributeMap : public TVaultNamedList {
public:
    explicit TVaultAttributeMap(const TVaultClassMetadata* classMetadata) : m_classMetadata(classMetadata) {}
    QString Name() const override { return m_name; }
    void SetName(const QString& name) override { m_name = name; }
    const TVaultClassMetadata* ClassMetadata() const { return m_classMetadata; }
    bool IsRootMap() const;

    int Count() const { return int(m_items.size()); }
    TVaultAttributeMetadata* Items(int index) const { return m_items.at(index); }
    int Add(TVaultAttributeMetadata* item);
    // -1 when an item of that name (ignoring case) is already there.
    int AddUnique(TVaultAttributeMetadata* item);
    TVaultAttributeMetadata* Find(const QString& name) const;
    int IndexOf(const TVaultAttributeMetadata* item) const { return int(m_items.indexOf(item)); }
    void Insert(int index, TVaultAttributeMetadata* item);
    int Remove(TVaultAttributeMetadata* item);
    // The positions of the items by name, made on first use and again after the items or their names
    // changed. Objects made from the map share it for their attributes, which are in the map's order.
    const std::shared_ptr<const TVaultNameIndex>& NameIndex() const;

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    const TVaultClassMetadata* m_classMetadata;
    QString m_name;
    QList<TVaultAttributeMetadata*> m_items;
    mutable std::shared_ptr<const TVaultNameIndex> m_nameIndex;
};

// The attribute maps of a stored class, one per table.
class TVaultAttributeMaps {
public:
    explicit TVaultAttributeMaps(const TVaultClassMetadata* classMetadata) : m_classMetadata(classMetadata) {}
    const TVaultClassMetadata* ClassMetadata() const { return m_classMetadata; }
    TVaultAttributeMap* RootMap() const;
    int Count() const { return int(m_maps.size()); }
    TVaultAttributeMap* Items(int index) const { return m_maps.at(size_t(index)).get(); }
    TVaultAttributeMap* Add();
    TVaultAttributeMap* EnsureMap(const QString& name);
    TVaultAttributeMap* Find(const QString& name) const;
    // The first map that holds an attribute of that name.
    TVaultAttributeMap* FindMap(const QString& attributeName) const;
    int IndexOf(const TVaultAttributeMap* map) const;
    TVaultAttributeMap* Insert(int index);
    int Remove(TVaultAttributeMap* map);

private:
    const TVaultClassMetadata* m_classMetadata;
    std::vector<std::unique_ptr<TVaultAttributeMap>> m_maps;
};

// The metadata of every persistent class, filled at start-up from the model resource.
class TVaultModel : public TObject {
    COURTLOG_CLASSINFO(TVaultModel)
public:
    TVaultModel();
    ~TVaultModel() override;
    TVaultClassMetadatas* ClassMetadatas() const;

    // The class metadata replaced by the file's, written in the format (JSON holds the model
    // itself). A file that cannot be opened raises EFOpenError; one that cannot be read raises the
    // object stream's or the format's error. Either way the model stays as it was.
    void LoadFromFile(const QString& fileName, TVaultStreamFormat format);
    // The class metadata (the model itself as JSON) written into the file in the format. The file is
    // replaced only once all of it is stored: a failed save leaves the previous file as it was.
    void SaveToFile(const QString& fileName, TVaultStreamFormat format);
    // The model resource file: the object record of the class metadata, exactly as the program
    // embeds it under the resource name "VaultObjects.Model" and reads it at start-up.
    void LoadFromResFile(const QString& fileName);
    void SaveToResFile(const QString& fileName);
    // The classes of the resource file merged in by name: a class of the same name takes the
    // file's description, any other is added at the end. A file that cannot be read changes nothing.
    void MergeFromResFile(const QString& fileName);

private:
    mutable std::unique_ptr<TVaultClassMetadatas> m_classMetadatas;
};

namespace VaultMetadata {

// The names of the enumeration values, lowest first.
inline const QStringList& AttributeTypeNames() {
    static const QStringList names = {"atUnknown", "atInteger",   "atFloat", "atCurrency",   "atBoolean",
                                      "atString",  "atDateTime",  "atBlob",  "atMemo",       "atGraphic",
                                      "atPart",    "atReference", "atParts", "atReferences", "atDate",
                                      "atTime",    "atEnum"};
    return names;
}
inline const QStringList& AttributeCategoryNames() {
    static const QStringList names = {"acUnknown", "acSimple", "acElement", "acContainer"};
    return names;
}
inline const QStringList& PersistenceNames() {
    static const QStringList names = {"peEmbedded", "peStored"};
    return names;
}
inline const QStringList& StorageKindNames() {
    static const QStringList names = {"skEmbedded", "skExternal", "skVirtual", "skForeignKeys"};
    return names;
}
// The attribute class of each attribute type, by class name (empty for atUnknown).
QString VaultAttributeClassName(TVaultAttributeType type);

TVaultModel* GlobalModel();
// The resource "VaultObjects.Model" read into the global model (TVaultModel::LoadFromResFile);
// false, with the model left as it was, when the program holds no such resource.
bool LoadModelFromResource();
// Raises EVaultError "Class %s not registered" when there is none.
TVaultClassMetadata* VaultGetClassMetadata(const QString& name);
TVaultClassMetadata* VaultFindClassMetadata(const QString& name);
// The registered class of that name when it is TVaultObject or a descendant.
const ClassInfo* VaultGetClass(const QString& name);
const ClassInfo* VaultFindClass(const QString& name);
void VaultRegisterClass(const ClassInfo& cls);
void VaultRegisterClasses(std::initializer_list<const ClassInfo*> classes);
const QList<const ClassInfo*>& VaultRegisteredClasses();
QString VaultClassNameToTableName(const QString& className);
QString VaultTableNameToClassName(const QString& tableName);
bool VaultIsValidObjectId(const QString& id);
// The attribute at a dotted path: through parts and references to their objects. A path that goes on
// after any other attribute is invalid. Missing names give nullptr, or raise when raise is set.
TVaultAttribute* VaultFindAttribute(const QString& path, TVaultAbstractObject* object, bool raise);
// Registers the metadata classes and their streamed properties with the class registry.
void VaultRegisterMetadataClasses();
// The database data type of an attribute type; the object-valued kinds are blobs in the binary blob
// stream format and memos in any other.
TVaultDataType VaultAttributeTypeToDataType(TVaultAttributeType type, TVaultStreamFormat blobStreamFormat);
// The dataset field type of a data type (wide kinds with unicode); raises EVaultError
// "Unsupported datatype: %s" for a type without one.
TFieldType VaultDataTypeToFieldType(TVaultDataType dataType, bool unicode);

} // namespace VaultMetadata
