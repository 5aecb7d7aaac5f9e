#pragma once

// The attribute lines of a class's metadata comment and the processors that read the
// type-specific part of each line.

#include "modeltools/VaultCodeModel.h"
#include "persistence/metadata/VaultMetadata.h"

#include <QString>

#include <memory>

class TVaultCodeAttributeTailor;
class TVaultCodeReader;

enum TVaultCodeContainerMethodType { mtAdd, mtClear, mtDelete, mtIndexOf, mtInsert, mtRemove };
using TVaultCodeContainerMethodTypes = TVaultCodeEnumSet<TVaultCodeContainerMethodType>;

// One attribute line. Its metadata is an item of the class metadata's attribute collection when
// the attribute belongs to a comment, else an item of its own.
class TVaultCodeAttribute : public TVaultCodeObject {
public:
    explicit TVaultCodeAttribute(TVaultCodeObject* owner);
    ~TVaultCodeAttribute() override;

    TVaultCodeMetadataInfo* Owner() const;
    TVaultCodeClass* HostClass() const;
    // Made on first use: type atString, the attribute's name.
    TVaultAttributeMetadata* Metadata();

    // A name equal to the current one (case-sensitive) changes nothing; a new name renames the
    // metadata too and drops its storage name.
    void SetName(const QString& name) override;
    TVaultAttributeType AttributeType() { return Metadata()->AttributeType(); }
    // Switching to or from a container moves the generated members between public and published
    // unless they were made private or protected.
    void SetAttributeType(TVaultAttributeType type);
    QString AttributeTypeName() { return Metadata()->AttributeTypeName(); }
    void SetAttributeTypeName(const QString& name);
    TVaultStorageKind StorageKind() { return Metadata()->StorageKind(); }
    // A reference is stored embedded or by foreign keys only; any other kind raises.
    void SetStorageKind(TVaultStorageKind kind);
    // The field name: the storage name, or the attribute's name when none is set.
    QString StorageName();
    void SetStorageName(const QString& name) { Metadata()->SetStorageName(name); }
    TVaultCodeVisibility Visibility() const { return m_visibility; }
    void SetVisibility(TVaultCodeVisibility visibility);
    const QString& SingularName() const { return m_singularName; }
    void SetSingularName(const QString& name) { m_singularName = name; }
    // The container methods generated for the attribute and whether it has no setter; both are
    // kept by the tailor.
    TVaultCodeContainerMethodTypes MethodTypes();
    void SetMethodTypes(TVaultCodeContainerMethodTypes types);
    bool ReadOnly();
    void SetReadOnly(bool value);
    // Adds Types to MethodTypes when Include is set, else takes them out.
    void IncludeMethodTypes(TVaultCodeContainerMethodTypes types, bool include);
    bool IncludeAddMethod() { return MethodTypes().Contains(mtAdd); }
    void SetIncludeAddMethod(bool value) { IncludeMethodTypes({mtAdd}, value); }
    bool IncludeClearMethod() { return MethodTypes().Contains(mtClear); }
    void SetIncludeClearMethod(bool value) { IncludeMethodTypes({mtClear}, value); }
    bool IncludeDeleteMethod() { return MethodTypes().Contains(mtDelete); }
    void SetIncludeDeleteMethod(bool value) { IncludeMethodTypes({mtDelete}, value); }
    bool IncludeIndexOfMethod() { return MethodTypes().Contains(mtIndexOf); }
    void SetIncludeIndexOfMethod(bool value) { IncludeMethodTypes({mtIndexOf}, value); }
    bool IncludeInsertMethod() { return MethodTypes().Contains(mtInsert); }
    void SetIncludeInsertMethod(bool value) { IncludeMethodTypes({mtInsert}, value); }
    bool IncludeRemoveMethod() { return MethodTypes().Contains(mtRemove); }
    void SetIncludeRemoveMethod(bool value) { IncludeMethodTypes({mtRemove}, value); }

    // The generator of the attribute's members, made on first use and freed with the attribute.
    TVaultCodeAttributeTailor* Tailor();
    // Generates the attribute's members in its host class (the tailor's Apply).
    void Realize();
    // Takes the members generated for the attribute out of its host class: the field, the value
    // and count properties with their accessors, and the container methods, which would only call
    // on a field no longer there. A member the class declared itself and the tailor adopted stays.
    void Delete() override;
    // The host class's member of the name derived from the attribute (ignoring case), or null.
    TVaultCodeField* FindField();
    TVaultCodeProperty* FindValueProp();
    TVaultCodeProperty* FindCountProp();
    TVaultCodeMethod* FindMethod(TVaultCodeContainerMethodType type);
    // Sets MethodTypes to exactly the container methods the host class declares already.
    void DetectMethodTypes();

    bool IsComplex();
    bool IsContainer();
    bool IsEnum() { return AttributeType() == atEnum; }
    bool CanHaveStorageName() { return StorageKind() == skEmbedded || AttributeType() == atPart; }
    bool CanHaveExternalStorageName() { return StorageKind() == skExternal; }
    bool CanHaveForeignKeyFields() {
        return StorageKind() == skForeignKeys && AttributeType() == atReference;
    }
    bool CanBeExternal();
    // The type as the comment writes it: "String(50)", "Reference(TTeam)", "Enum(TKind)", "Integer".
    QString AttributeTypeText();
    // The flags, the generated members' settings, then the whole metadata.
    void Assign(const TVaultCodeObject& source) override;

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    std::unique_ptr<TVaultAttributeMetadata> m_ownMetadata; // when the attribute belongs to no comment
    TVaultAttributeMetadata* m_metadata = nullptr;
    TVaultCodeMetadataInfo* m_registeredInfo = nullptr;
    TVaultCodeVisibility m_visibility = viPublished;
    QString m_singularName;
    std::unique_ptr<TVaultCodeAttributeTailor> m_tailor;
};

// Reads an attribute type's arguments and its own options into a metadata item.
class TTypeProcessor {
public:
    virtual ~TTypeProcessor() = default;
    void Read(TVaultCodeReader& reader, TVaultAttributeMetadata& metadata);

protected:
    virtual void Process();
    // Index 0: there was no argument list.
    virtual void ProcessArgument(int index, const QString& argument);
    // The argument list; with none, ProcessArgument(0) decides whether that is allowed.
    void ProcessArguments();
    // Steps through the type's own options up to the ";". Option handles one word (lower case)
    // and answers false for a word it does not know, which is given back to the general options.
    template <class Option> void ProcessOptions(Option option);

    TVaultCodeReader* m_reader = nullptr;
    TVaultAttributeMetadata* m_metadata = nullptr;
};

class TSimpleTypeProcessor : public TTypeProcessor {};
class TFloatTypeProcessor : public TSimpleTypeProcessor {};
class TCurrencyTypeProcessor : public TSimpleTypeProcessor {};

class TStringTypeProcessor : public TSimpleTypeProcessor {
protected:
    void ProcessArgument(int index, const QString& argument) override;
};

class TDateTimeTypeProcessor : public TSimpleTypeProcessor {
protected:
    void ProcessArgument(int index, const QString& argument) override;
};

class TEnumTypeProcessor : public TSimpleTypeProcessor {
protected:
    void ProcessArgument(int index, const QString& argument) override;
};

class TComplexTypeProcessor : public TTypeProcessor {
protected:
    void ProcessArgument(int index, const QString& argument) override;
};

class TObjectTypeProcessor : public TComplexTypeProcessor {
protected:
    void Process() override;
};

class TPartTypeProcessor : public TObjectTypeProcessor {
protected:
    void Process() override;
};

class TContainerTypeProcessor : public TComplexTypeProcessor {
protected:
    void Process() override;
};

namespace VaultCodeMetadata {
// The processor registered for a type name (ignoring case); null for any other name. The table is
// made on first use and lives as long as the process.
TTypeProcessor* FindTypeProcessor(const QString& typeName);
// Makes the table now rather than on the first lookup.
void InitializeTypeProcessors();
// The attribute type of a source type name: Integer, Double, Currency, Boolean, string, TDateTime,
// TDate, TTime; atUnknown for any other.
TVaultAttributeType PropTypeToAttributeType(const QString& typeName);
// The next string literal without its quotes, a doubled quote inside standing for one; empty,
// without moving, when no literal is next.
QString ReadQuotedValue(TVaultCodeReader& reader);
} // namespace VaultCodeMetadata
