#pragma once

#include <QString>

// What the query language needs to know about the model: the classes by name, their
// attributes and how classes and attributes map to tables and columns. The persistence
// framework answers it from its model metadata; the query language sees nothing else of it.

class VaultOQLClassMetadata;

class VaultOQLAttributeMetadata {
public:
    virtual ~VaultOQLAttributeMetadata() = default;
    virtual QString Name() const = 0;
    // The column that holds a simple attribute, or the stem of a reference's columns.
    virtual QString FieldName() const = 0;
    // The class name of the metadata object itself (named in some errors).
    virtual QString MetadataClassName() const = 0;
    // The name of the class that declares the attribute.
    virtual QString ClassMetadataName() const = 0;
    // The attribute holds one object (a part or a reference).
    virtual bool IsElement() const = 0;
    // The attribute is a reference to an object stored on its own.
    virtual bool IsReference() const = 0;
    virtual QString ObjectClassName() const = 0;
    // The metadata of the objects held; null for simple attributes or classes outside the model.
    virtual const VaultOQLClassMetadata* ObjectClassMetadata() const = 0;
    virtual bool IsRequired() const = 0;
    virtual bool IsPrimaryKey() const = 0;
    // The reference is stored in the columns listed by ForeignKeyFields (";"-separated).
    virtual bool HasForeignKeyStorage() const = 0;
    virtual QString ForeignKeyFields() const = 0;
};

class VaultOQLClassMetadata {
public:
    virtual ~VaultOQLClassMetadata() = default;
    virtual QString Name() const = 0;
    virtual QString TableName() const = 0;
    // The class has a table of its own.
    virtual bool IsStored() const = 0;
    virtual const VaultOQLClassMetadata* Parent() const = 0;
    // Every attribute of the class, its own first, then those of its ancestors.
    virtual int MemberCount() const = 0;
    virtual const VaultOQLAttributeMetadata* Member(int index) const = 0;
    // The member of that name (ignoring case), or null.
    virtual const VaultOQLAttributeMetadata* FindMember(const QString& name) const = 0;
    // The table that stores the named attribute for a stored class; empty when none does.
    virtual QString StorageMapName(const QString& attributeName) const = 0;
};

class VaultOQLModel {
public:
    virtual ~VaultOQLModel() = default;
    // The class of that name (ignoring case), or null.
    virtual const VaultOQLClassMetadata* FindClassMetadata(const QString& name) const = 0;
};

namespace VaultOQLMetadata {
// The framework's own model (its global model of class metadata).
const VaultOQLModel& FrameworkModel();
// The model that class names are resolved against: the one installed by SetModel (a test's
// model, say), else the framework's own. The caller of SetModel keeps ownership; null
// returns to the framework's model.
const VaultOQLModel& Model();
void SetModel(const VaultOQLModel* model);

// The class of that name; EVaultError "Class %s not registered" when there is none.
const VaultOQLClassMetadata& GetClassMetadata(const QString& name);

// Follows a dotted attribute path from a class: each name is a member of the current class,
// and after an attribute that holds one object the walk goes on in that object's class.
// Answers the last attribute; a missing name raises EVaultError
// "Attribute '%s' not found for class %s ".
const VaultOQLAttributeMetadata* FindAttributeMetadata(const VaultOQLClassMetadata& start,
                                                       const QString& pathText);
} // namespace VaultOQLMetadata
