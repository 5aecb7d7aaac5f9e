#pragma once

#include "modeltools/VaultCodeNameRegistry.h"
#include "modeltools/VaultCodeObject.h"
#include "persistence/metadata/VaultMetadata.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QIODevice;
class TVaultCodeAttribute;
class TVaultCodeClass;
class TVaultCodeClassChangeInfo;
class TVaultCodeDivision;
class TVaultCodeField;
class TVaultCodeMember;
class TVaultCodeMethod;
class TVaultCodeParameters;
class TVaultCodeProc;
class TVaultCodeProperty;
class TVaultCodePrototype;
class TVaultCodeSection;
class TVaultCodeType;

enum TVaultCodeVisibility { viDefault, viPrivate, viProtected, viPublic, viPublished };
enum TVaultCodeModuleType { mtProgram, mtUnit, mtLibrary };
enum TVaultCodeScope { scInterface, scImplementation };
enum TVaultCodeParameterOption { poConst, poVar, poOut };
enum TVaultCodeProcOption { poClass, poConstructor, poDestructor };
enum TVaultCodeProcFlag {
    pfVirtual,
    pfDynamic,
    pfAbstract,
    pfOverride,
    pfReintroduce,
    pfOverload,
    pfStdCall,
    pfSafeCall,
    pfForward
};

// A set of enumeration values, one bit each.
template <class E> class TVaultCodeEnumSet {
public:
    constexpr TVaultCodeEnumSet() = default;
    constexpr TVaultCodeEnumSet(std::initializer_list<E> values) {
        for (E v : values)
            m_bits |= quint32(1) << v;
    }
    bool Contains(E value) const { return m_bits & (quint32(1) << value); }
    void Include(E value) { m_bits |= quint32(1) << value; }
    void Exclude(E value) { m_bits &= ~(quint32(1) << value); }
    bool IsEmpty() const { return m_bits == 0; }
    quint32& Bits() { return m_bits; }
    bool operator==(const TVaultCodeEnumSet&) const = default;

private:
    quint32 m_bits = 0;
};
using TVaultCodeParameterOptions = TVaultCodeEnumSet<TVaultCodeParameterOption>;
using TVaultCodeProcOptions = TVaultCodeEnumSet<TVaultCodeProcOption>;
using TVaultCodeProcFlags = TVaultCodeEnumSet<TVaultCodeProcFlag>;
using TVaultCodeVisibilities = TVaultCodeEnumSet<TVaultCodeVisibility>;

namespace VaultCodeModel {
// "private", "protected", "public", "published"; empty for viDefault.
QString VisibilityName(TVaultCodeVisibility visibility);
// The names of the routine flags, in the order of TVaultCodeProcFlag.
const QStringList& ProcFlagNames();
} // namespace VaultCodeModel

// --- links ---

class TVaultCodeTypeLink : public TVaultCodeObjectLink {
public:
    using TVaultCodeObjectLink::TVaultCodeObjectLink;
    TVaultCodeType* Type();

protected:
    TVaultCodeObject* FindInstance() override;
};

class TVaultCodeClassLink : public TVaultCodeObjectLink {
public:
    using TVaultCodeObjectLink::TVaultCodeObjectLink;
    TVaultCodeClass* Class();

protected:
    TVaultCodeObject* FindInstance() override;
};

// A class's base class: refuses a class that derives from its holder, and keeps the base's
// list of subclasses up to date.
class TVaultCodeBaseClassLink : public TVaultCodeClassLink {
public:
    using TVaultCodeClassLink::TVaultCodeClassLink;

protected:
    void ChangeInstance(TVaultCodeObject* instance) override;
    void AfterAttach() override;
    void BeforeDetach() override;
};

// A method's implementation routine, named "Class.Method".
class TVaultCodeProcLink : public TVaultCodeObjectLink {
public:
    using TVaultCodeObjectLink::TVaultCodeObjectLink;
    TVaultCodeProc* Proc();

protected:
    TVaultCodeObject* FindInstance() override;
};

// A property's getter or setter: a method of the property's host class.
class TVaultCodeAccessorLink : public TVaultCodeObjectLink {
public:
    using TVaultCodeObjectLink::TVaultCodeObjectLink;
    TVaultCodeMethod* Method();

protected:
    TVaultCodeObject* FindInstance() override;
};

// --- simple nodes ---

class TVaultCodeText : public TVaultCodeObject {
public:
    using TVaultCodeObject::TVaultCodeObject;
    const QStringList& Lines() const { return m_lines; }
    void SetLines(const QStringList& lines) { m_lines = lines; }
    // The lines joined by CR LF.
    QString Text() const;
    void SetText(const QString& text);
    void Assign(const TVaultCodeObject& source) override;
    void Reset() override;

protected:
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    QStringList m_lines;
};

class TVaultCodeBody : public TVaultCodeText {
public:
    using TVaultCodeText::TVaultCodeText;
};

class TVaultCodeUses : public TVaultCodeObject {
public:
    using TVaultCodeObject::TVaultCodeObject;

protected:
    void InternalWrite(TVaultCodeWriter& writer) override;
};

// --- types ---

class TVaultCodeType : public TVaultCodeObject {
public:
    // A linkable type with an owner registers with its module (and so its project).
    explicit TVaultCodeType(TVaultCodeObject* owner, bool linkable = true);
    ~TVaultCodeType() override;
    // The module and the project find the type by its new name.
    void SetName(const QString& name) override;
    bool IsLinkable() const { return m_linkable && Owner(); }
    // What follows "=" as it was read, one line of the source a line, without the blanks around
    // the lines; written back after the name and "=".
    const QStringList& Definition() const { return m_definition; }
    void SetDefinition(const QStringList& lines) { m_definition = lines; }

    // The common test: a name, "=", then what Keyword tells of the next token.
    static bool TypeAtInstance(TVaultCodeReader& reader, QString* name, bool (*keyword)(TVaultCodeReader&));

protected:
    void OwnerChanged() override;
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;
    // The declaration after its name and "=".
    virtual void ReadDefinition(TVaultCodeReader& reader);
    // Whether the definition is kept as read; a kind that knows its parts writes those instead.
    virtual bool KeepsDefinition() const { return true; }
    // With the module the type is registered with (null when none).
    virtual void Register();
    virtual void Unregister();
    TVaultCodeModule* RegisteredModule() const { return m_registeredModule; }

private:
    bool m_linkable = true;
    TVaultCodeModule* m_registeredModule = nullptr;
    QStringList m_definition;
};

#define VAULT_CODE_TYPE(Name, Base)                                                                          \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        explicit Name(TVaultCodeObject* owner) : Base(owner) {}                                              \
        static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);                             \
                                                                                                             \
    protected:                                                                                               \
        void ReadDefinition(TVaultCodeReader& reader) override;                                              \
    };

VAULT_CODE_TYPE(TVaultCodeRecord, TVaultCodeType)
VAULT_CODE_TYPE(TVaultCodeSet, TVaultCodeType)
VAULT_CODE_TYPE(TVaultCodeProcType, TVaultCodeType)
VAULT_CODE_TYPE(TVaultCodeUnknownType, TVaultCodeType)
VAULT_CODE_TYPE(TVaultCodeClassRef, TVaultCodeType)
VAULT_CODE_TYPE(TVaultCodeInterface, TVaultCodeType)
VAULT_CODE_TYPE(TVaultCodeDispInterface, TVaultCodeInterface)
#undef VAULT_CODE_TYPE

// A bracketed attribute ahead of a type declaration; stepped over.
class TVaultCodeClassRttiAttribute : public TVaultCodeType {
public:
    explicit TVaultCodeClassRttiAttribute(TVaultCodeObject* owner) : TVaultCodeType(owner) {}
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);

protected:
    void InternalRead(TVaultCodeReader& reader) override;
};

class TVaultCodeTypeDef : public TVaultCodeType {
public:
    explicit TVaultCodeTypeDef(TVaultCodeObject* owner) : TVaultCodeType(owner) {}
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);
    const QString& TypeDef() const { return m_typeDef; }
    void SetTypeDef(const QString& typeDef) { m_typeDef = typeDef; }

protected:
    void ReadDefinition(TVaultCodeReader& reader) override;

private:
    QString m_typeDef;
};

class TVaultCodeEnum : public TVaultCodeType {
public:
    explicit TVaultCodeEnum(TVaultCodeObject* owner) : TVaultCodeType(owner) {}
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);
    QStringList& Items() { return m_items; }
    int Count() const { return int(m_items.size()); }

protected:
    // An enumeration without items writes nothing.
    bool GetIsEmpty() const override { return m_items.isEmpty(); }
    bool KeepsDefinition() const override { return false; }
    void ReadDefinition(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    QStringList m_items;
};

class TVaultCodeClassForward : public TVaultCodeType {
public:
    explicit TVaultCodeClassForward(TVaultCodeObject* owner) : TVaultCodeType(owner, false) {}
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);

protected:
    bool KeepsDefinition() const override { return false; }
    void ReadDefinition(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;
};

// --- symbols and parameters ---

class TVaultCodeSymbol : public TVaultCodeObject {
public:
    explicit TVaultCodeSymbol(TVaultCodeObject* owner, bool asChild = true);
    QString TypeName() const { return m_typeLink.Name(); }
    void SetTypeName(const QString& name) { m_typeLink.SetName(name); }
    TVaultCodeType* TypeValue() { return m_typeLink.Type(); }
    void Assign(const TVaultCodeObject& source) override;
    void Fixup() override;

    // Reads a type name when ":" follows the blanks; else leaves the position after the name.
    void ReadTypeName(TVaultCodeReader& reader);

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    TVaultCodeTypeLink m_typeLink;
};

// One name of a declaration that may name several ("a, b: Integer"), with where it starts.
struct TVaultCodeDeclaredName {
    QString Name;
    TVaultTextPos Start;
};
// The names of such a declaration, the first one included, up to (not including) its ":".
QList<TVaultCodeDeclaredName> VaultCodeReadNames(TVaultCodeReader& reader);

class TVaultCodeVar : public TVaultCodeSymbol {
public:
    using TVaultCodeSymbol::TVaultCodeSymbol;

protected:
    // A variable without a type has no declaration to write.
    bool GetIsEmpty() const override { return TypeName().isEmpty(); }
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;
};

class TVaultCodeConst : public TVaultCodeSymbol {
public:
    using TVaultCodeSymbol::TVaultCodeSymbol;
    const QString& Value() const { return m_value; }
    void SetValue(const QString& value) { m_value = value; }

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    QString m_value;
};

class TVaultCodeResString : public TVaultCodeConst {
public:
    using TVaultCodeConst::TVaultCodeConst;
};

class TVaultCodeParameter : public TVaultCodeSymbol {
public:
    using TVaultCodeSymbol::TVaultCodeSymbol;
    TVaultCodeParameterOptions Options() const { return m_options; }
    void SetOptions(TVaultCodeParameterOptions options) { m_options = options; }
    TVaultCodeParameters* Owner() const;
    void Assign(const TVaultCodeObject& source) override;

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    TVaultCodeParameterOptions m_options;
};

class TVaultCodeParameters : public TVaultCodeObject {
public:
    using TVaultCodeObject::TVaultCodeObject;
    TVaultCodeParameter* Add();
    TVaultCodeParameter* AddParameter(const QString& name, const QString& typeName,
                                      TVaultCodeParameterOptions options = {});
    TVaultCodeParameter* Items(int index) const { return static_cast<TVaultCodeParameter*>(Objects(index)); }
    int Count() const { return ObjectCount(); }
    void Assign(const TVaultCodeObject& source) override;

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;
};

// --- routines ---

class TVaultCodePrototype : public TVaultCodeObject {
public:
    explicit TVaultCodePrototype(TVaultCodeObject* owner, bool asChild = true);
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);

    TVaultCodeProcOptions Options() const { return m_options; }
    void SetOptions(TVaultCodeProcOptions options) { m_options = options; }
    TVaultCodeProcFlags Flags() const { return m_flags; }
    void SetFlags(TVaultCodeProcFlags flags) { m_flags = flags; }
    // Created on first use.
    TVaultCodeParameters* Parameters();
    bool HasParameters() const { return m_parameters != nullptr; }
    QString ResultTypeName() const { return m_resultTypeLink.Name(); }
    void SetResultTypeName(const QString& name) { m_resultTypeLink.SetName(name); }
    bool IsFunction() const { return !ResultTypeName().isEmpty(); }
    // Options, parameters and result type; not the flags.
    void Assign(const TVaultCodeObject& source) override;

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;
    void DoClear() override { m_parameters = nullptr; }

private:
    TVaultCodeProcOptions m_options;
    TVaultCodeProcFlags m_flags;
    TVaultCodeParameters* m_parameters = nullptr; // a child
    TVaultCodeTypeLink m_resultTypeLink{this};
};

class TVaultCodeProc : public TVaultCodeObject {
public:
    explicit TVaultCodeProc(TVaultCodeObject* owner);
    ~TVaultCodeProc() override;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);

    void SetName(const QString& name) override;
    TVaultCodePrototype* Header() const { return m_header.get(); }
    TVaultCodeBody* Body() const { return m_body.get(); }
    TVaultCodeParameters* Parameters() { return m_header->Parameters(); }
    QString ResultTypeName() const { return m_header->ResultTypeName(); }
    TVaultCodeSection* Section() const;
    // Whether the routine has a body: it lies in an implementation section and is no forward.
    bool HasBody() const;
    void Assign(const TVaultCodeObject& source) override;

protected:
    QString GetName() const override { return m_header->Name(); }
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;
    void OwnerChanged() override;

private:
    std::unique_ptr<TVaultCodePrototype> m_header;
    std::unique_ptr<TVaultCodeBody> m_body;
    TVaultCodeSection* m_registeredSection = nullptr;
};

// --- class members ---

class TVaultCodeMember : public TVaultCodeObject {
public:
    explicit TVaultCodeMember(TVaultCodeObject* owner);
    ~TVaultCodeMember() override;
    TVaultCodeVisibility Visibility() const { return m_visibility; }
    void SetVisibility(TVaultCodeVisibility visibility) { m_visibility = visibility; }
    TVaultCodeClass* HostClass() const;
    void Assign(const TVaultCodeObject& source) override;

private:
    TVaultCodeVisibility m_visibility = viPrivate;
    TVaultCodeClass* m_registeredClass = nullptr;
};

class TVaultCodeField : public TVaultCodeMember {
public:
    explicit TVaultCodeField(TVaultCodeObject* owner);
    ~TVaultCodeField() override;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);
    void SetName(const QString& name) override;
    TVaultCodeVar* Variable() const { return m_variable.get(); }
    QString TypeName() const { return m_variable->TypeName(); }
    void SetTypeName(const QString& name) { m_variable->SetTypeName(name); }
    void Assign(const TVaultCodeObject& source) override;

protected:
    QString GetName() const override { return m_variable->Name(); }
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    std::unique_ptr<TVaultCodeVar> m_variable;
};

class TVaultCodeMethod : public TVaultCodeMember {
public:
    explicit TVaultCodeMethod(TVaultCodeObject* owner);
    ~TVaultCodeMethod() override;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);
    static QString Identifier() { return {}; }

    // Renames the prototype and the link to the implementation routine.
    void SetName(const QString& name) override;
    TVaultCodePrototype* Prototype() const { return m_prototype.get(); }
    TVaultCodeProc* Proc() { return m_procLink.Proc(); }
    // Links Proc as the implementation routine (null lets go of it, name and all).
    void SetProc(TVaultCodeProc* proc) { m_procLink.SetInstance(proc); }
    // "Class.Method".
    QString ProcName() const;
    void UpdateProcName();
    void UpdatePrototype();
    void Delete() override;
    void Assign(const TVaultCodeObject& source) override;

protected:
    QString GetName() const override { return m_prototype->Name(); }
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    std::unique_ptr<TVaultCodePrototype> m_prototype;
    TVaultCodeProcLink m_procLink{this};
};

class TVaultCodeProperty : public TVaultCodeMember {
public:
    explicit TVaultCodeProperty(TVaultCodeObject* owner);
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);
    static QString Identifier() { return QStringLiteral("property"); }

    QString TypeName() const { return m_typeLink.Name(); }
    void SetTypeName(const QString& name) { m_typeLink.SetName(name); }
    const QString& DefaultValue() const { return m_defaultValue; }
    void SetDefaultValue(const QString& value) { m_defaultValue = value; }
    QString GetterName() const { return m_getter.Name(); }
    void SetGetterName(const QString& name);
    QString SetterName() const { return m_setter.Name(); }
    void SetSetterName(const QString& name);
    TVaultCodeMethod* Getter() { return m_getter.Method(); }
    void SetGetter(TVaultCodeMethod* method) { m_getter.SetInstance(method); }
    TVaultCodeMethod* Setter() { return ReadOnly() ? nullptr : m_setter.Method(); }
    void SetSetter(TVaultCodeMethod* method) { m_setter.SetInstance(method); }
    bool ReadOnly() const { return SetterName().isEmpty(); }
    // The host class's attribute of the property's name.
    TVaultCodeAttribute* FindAttribute() const;
    // That attribute's type; else the type of TypeName; else a reference when the project has a
    // class of that name, a string when not.
    TVaultAttributeType AttributeType() const;
    bool IsArray() const { return m_isArray; }
    void SetIsArray(bool value) { m_isArray = value; }
    // The array property's parameters between the brackets, as written.
    const QString& ArrayParameters() const { return m_arrayParameters; }
    void SetArrayParameters(const QString& text) { m_arrayParameters = text; }
    bool IsDefault() const { return m_isDefault; }
    void SetIsDefault(bool value) { m_isDefault = value; }
    const QString& Stored() const { return m_stored; }
    void SetStored(const QString& value) { m_stored = value; }
    const QString& Index() const { return m_index; }
    void SetIndex(const QString& value) { m_index = value; }
    void Delete() override;
    void Assign(const TVaultCodeObject& source) override;

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    TVaultCodeTypeLink m_typeLink{this};
    QString m_defaultValue;
    TVaultCodeAccessorLink m_getter{this};
    TVaultCodeAccessorLink m_setter{this};
    bool m_isArray = false;
    QString m_arrayParameters;
    bool m_isDefault = false;
    QString m_stored;
    QString m_index;
};

// A bracketed attribute inside a class; stepped over.
class TVaultCodeMemberRttiAttribute : public TVaultCodeMember {
public:
    using TVaultCodeMember::TVaultCodeMember;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);

protected:
    void InternalRead(TVaultCodeReader& reader) override;
};

class TVaultCodeMembers : public TVaultCodeObject {
public:
    using TVaultCodeObject::TVaultCodeObject;
    TVaultCodeMember* Items(int index) const { return static_cast<TVaultCodeMember*>(Objects(index)); }
    int Count() const { return ObjectCount(); }
    TVaultCodeClass* Owner() const;
    // Fields, then methods, then properties (other members with the fields), each by name.
    void Sort() override;
    // The rank of a member's kind in that order, and the order itself.
    static int KindRank(const TVaultCodeObject* member);
    static bool KindThenName(const TVaultCodeObject* a, const TVaultCodeObject* b);

protected:
    // The members separated by line ends; members with nothing to write are left out.
    void InternalWrite(TVaultCodeWriter& writer) override;
};

class TVaultCodeDivision : public TVaultCodeMembers {
public:
    explicit TVaultCodeDivision(TVaultCodeObject* owner);
    ~TVaultCodeDivision() override;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);

    TVaultCodeVisibility Visibility() const { return m_visibility; }
    void SetVisibility(TVaultCodeVisibility visibility) { m_visibility = visibility; }
    TVaultCodeField* AddField(const QString& name, const QString& typeName);
    TVaultCodeMethod* AddMethod(const QString& name);
    TVaultCodeProperty* AddProperty(const QString& name, const QString& typeName);

protected:
    bool GetIsEmpty() const override { return ObjectCount() == 0; }
    QString GetName() const override { return VaultCodeModel::VisibilityName(m_visibility); }
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    TVaultCodeVisibility m_visibility = viDefault;
    TVaultCodeClass* m_registeredClass = nullptr;
};

// The class's "{VOMETADATA ...}" comment. Reading steps over it as a whole for now, keeping its
// place in the text.
// The class's "{VOMETADATA ...}" comment: how the class is stored and its attributes, one line
// each, held in the persistence framework's own class metadata.
class TVaultCodeMetadataInfo : public TVaultCodeObject {
public:
    explicit TVaultCodeMetadataInfo(TVaultCodeObject* owner);
    ~TVaultCodeMetadataInfo() override;
    // The comment is next: "{", blanks, then exactly "VOMETADATA". Consumes nothing.
    static bool AtComment(TVaultCodeReader& reader);
    TVaultCodeClass* Owner() const;

    // Made on first use, named after the class, with the base class as parent name.
    TVaultClassMetadata* Metadata();
    TVaultPersistence Persistence();
    void SetPersistence(TVaultPersistence persistence);
    bool IsStored();
    // The table name of a stored class; empty otherwise.
    QString StorageName();
    void SetStorageName(const QString& name);

    const QList<TVaultCodeAttribute*>& Attributes() const { return m_attributes; }
    int AttributeCount() const { return int(m_attributes.size()); }
    TVaultCodeAttribute* AddAttribute();
    void InsertAttribute(TVaultCodeAttribute* attribute);
    void RemoveAttribute(TVaultCodeAttribute* attribute) { m_attributes.removeOne(attribute); }
    TVaultCodeAttribute* FindAttribute(const QString& name) const;
    bool FindNearestAttributes(TVaultCodeAttribute* attribute, TVaultCodeAttribute*& prior,
                               TVaultCodeAttribute*& next);
    // Frees the own attributes, then makes a copy of every one of Attributes.
    void AssignAttributes(const QList<TVaultCodeAttribute*>& attributes);
    // Free-standing copies of the own attributes, for the caller to keep.
    std::vector<std::unique_ptr<TVaultCodeAttribute>> CloneAttributes() const;
    // Makes this class metadata a child of the other comment's.
    void AttachTo(TVaultCodeMetadataInfo* other);
    // Persistence, storage name and attributes.
    void Assign(const TVaultCodeObject& source) override;
    void Sort() override;

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    // An item of the project's model when the class belongs to a project, else the own one.
    std::unique_ptr<TVaultClassMetadata> m_ownMetadata;
    TVaultClassMetadata* m_metadata = nullptr;
    QList<TVaultCodeAttribute*> m_attributes;
};

class TVaultCodeClass : public TVaultCodeType {
public:
    explicit TVaultCodeClass(TVaultCodeObject* owner);
    ~TVaultCodeClass() override;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name);

    void SetName(const QString& name) override;
    QString BaseClassName() const { return m_baseClassLink.Name(); }
    void SetBaseClassName(const QString& name) { m_baseClassLink.SetName(name); }
    TVaultCodeClass* BaseClass() { return m_baseClassLink.Class(); }
    void SetBaseClass(TVaultCodeClass* base);
    QString PascalUnitName() const;
    void SetPascalUnitName(const QString& name);
    // The metadata comment; created on first use.
    TVaultCodeMetadataInfo* MetadataInfo();
    bool HasMetadataInfo() const;
    // What the metadata comment says, the comment being made on first use.
    TVaultClassMetadata* Metadata();
    TVaultPersistence Persistence();
    void SetPersistence(TVaultPersistence persistence);
    QString StorageName();
    void SetStorageName(const QString& name);
    bool IsStored();
    const QList<TVaultCodeAttribute*>& Attributes();
    int AttributeCount();
    TVaultCodeAttribute* AddAttribute();
    TVaultCodeAttribute* FindAttribute(const QString& name);

    const QList<TVaultCodeDivision*>& Divisions() const { return m_divisions; }
    int DivisionCount() const { return int(m_divisions.size()); }
    const QList<TVaultCodeMember*>& Members() const { return m_members; }
    int MemberCount() const { return int(m_members.size()); }
    const QList<TVaultCodeField*>& Fields() const { return m_fields; }
    int FieldCount() const { return int(m_fields.size()); }
    const QList<TVaultCodeMethod*>& Methods() const { return m_methods; }
    int MethodCount() const { return int(m_methods.size()); }
    const QList<TVaultCodeProperty*>& Properties() const { return m_properties; }
    int PropertyCount() const { return int(m_properties.size()); }
    const QList<TVaultCodeClass*>& SubClasses() const { return m_subClasses; }
    int SubClassCount() const { return int(m_subClasses.size()); }
    QString ImplementationComment() const { return QStringLiteral("{ %1 }").arg(Name()); }
    // The routines of the methods that have one, in the order of the methods, each after a line end
    // and followed by one.
    QString ImplementationString();

    // A new member in the first division of that visibility (a new last division when none has
    // it).
    TVaultCodeField* AddField(const QString& name, const QString& typeName, TVaultCodeVisibility visibility);
    TVaultCodeMethod* AddMethod(const QString& name, TVaultCodeVisibility visibility);
    TVaultCodeProperty* AddProperty(const QString& name, const QString& typeName,
                                    TVaultCodeVisibility visibility);

    TVaultCodeDivision* FindDivision(TVaultCodeVisibility visibility) const;
    TVaultCodeField* FindField(const QString& name) const;
    TVaultCodeMethod* FindMethod(const QString& name) const;
    TVaultCodeProperty* FindProperty(const QString& name) const;
    TVaultCodeMember* FindMember(const QString& name) const;
    bool DerivesFrom(TVaultCodeClass* other);
    bool DerivesFrom(const QString& name);

    bool FindNearestDivisions(TVaultCodeDivision* division, TVaultCodeDivision*& prior,
                              TVaultCodeDivision*& next);
    bool FindNearestFields(TVaultCodeMember* member, TVaultCodeMember*& prior, TVaultCodeMember*& next);
    bool FindNearestMethods(TVaultCodeMember* member, TVaultCodeMember*& prior, TVaultCodeMember*& next);
    bool FindNearestProperties(TVaultCodeMember* member, TVaultCodeMember*& prior, TVaultCodeMember*& next);
    // Among List (all members when empty), the members with one of Visibilities, ordered by kind
    // and name.
    bool FindNearestMembers(const QList<TVaultCodeMember*>& list, TVaultCodeMember* member,
                            TVaultCodeVisibilities visibilities, TVaultCodeMember*& prior,
                            TVaultCodeMember*& next);

    void Sort() override;
    void Organize() override;
    void Fixup() override;
    // The change made to this class (in its new form) carried into the unit's source text.
    void ApplyToSource(QString& source, const TVaultCodeClassChangeInfo& changeInfo);

    // The registration lists, kept by the members, divisions and base-class links themselves.
    void RegisterMember(TVaultCodeMember* member);
    void UnregisterMember(TVaultCodeMember* member);
    void RegisterDivision(TVaultCodeDivision* division) { m_divisions.append(division); }
    void UnregisterDivision(TVaultCodeDivision* division) { m_divisions.removeOne(division); }
    void RegisterSubClass(TVaultCodeClass* subClass);
    void UnregisterSubClass(TVaultCodeClass* subClass) { m_subClasses.removeOne(subClass); }

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;
    void Register() override;
    void Unregister() override;

private:
    TVaultCodeDivision* DivisionFor(TVaultCodeVisibility visibility);

    TVaultCodeBaseClassLink m_baseClassLink{this};
    QList<TVaultCodeDivision*> m_divisions;
    QList<TVaultCodeMember*> m_members;
    QList<TVaultCodeField*> m_fields;
    QList<TVaultCodeMethod*> m_methods;
    QList<TVaultCodeProperty*> m_properties;
    QList<TVaultCodeClass*> m_subClasses;
};

// --- paragraphs ---

class TVaultCodeParagraph : public TVaultCodeObject {
public:
    using TVaultCodeObject::TVaultCodeObject;
    TVaultCodeSection* Owner() const;
    void Reset() override;

protected:
    // The paragraph's keyword and the blanks after it.
    void ReadKeyword(TVaultCodeReader& reader, const QString& keyword);
};

class TVaultCodeUsesClause : public TVaultCodeParagraph {
public:
    using TVaultCodeParagraph::TVaultCodeParagraph;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString*) {
        return AtKeyword(reader, Identifier());
    }
    static QString Identifier() { return QStringLiteral("uses"); }
    TVaultCodeUses* Add(const QString& name);
    TVaultCodeUses* Find(const QString& name) const {
        return static_cast<TVaultCodeUses*>(TVaultCodeObject::Find(name));
    }
    TVaultCodeUses* Items(int index) const { return static_cast<TVaultCodeUses*>(Objects(index)); }
    int Count() const { return ObjectCount(); }

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;
};

class TVaultCodeTypes : public TVaultCodeParagraph {
public:
    using TVaultCodeParagraph::TVaultCodeParagraph;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString*) {
        return AtKeyword(reader, Identifier());
    }
    static QString Identifier() { return QStringLiteral("type"); }
    // Adopts Class as a child, or makes a new one when none is given.
    TVaultCodeClass* AddClass(TVaultCodeClass* cls = nullptr);
    TVaultCodeEnum* AddEnum(const QString& name);
    TVaultCodeType* Items(int index) const { return static_cast<TVaultCodeType*>(Objects(index)); }
    int Count() const { return ObjectCount(); }

protected:
    void InternalRead(TVaultCodeReader& reader) override;
};

class TVaultCodeSymbols : public TVaultCodeParagraph {
public:
    using TVaultCodeParagraph::TVaultCodeParagraph;
    virtual TVaultCodeSymbol* CreateSymbol() = 0;
    TVaultCodeSymbol* Items(int index) const { return static_cast<TVaultCodeSymbol*>(Objects(index)); }
    int Count() const { return ObjectCount(); }

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    // The keyword, then each declaration on a line of its own, indented.
    void InternalWrite(TVaultCodeWriter& writer) override;
    virtual QString Keyword() const = 0;
    // Whether a declaration starts at the reader: a token followed by ":" or "=". Consumes nothing.
    // The reader stays shallow here: a declaration of several names ("a, b: Integer") is not one,
    // so it ends the paragraph and the section steps over it like any text it does not know.
    bool AtSymbol(TVaultCodeReader& reader) const;
};

#define VAULT_CODE_SYMBOLS(Name, Keyword_, Symbol)                                                           \
    class Name : public TVaultCodeSymbols {                                                                  \
    public:                                                                                                  \
        using TVaultCodeSymbols::TVaultCodeSymbols;                                                          \
        static bool InternalAtInstance(TVaultCodeReader& reader, QString*) {                                 \
            return AtKeyword(reader, Identifier());                                                          \
        }                                                                                                    \
        static QString Identifier() { return QStringLiteral(Keyword_); }                                     \
        TVaultCodeSymbol* CreateSymbol() override { return new Symbol(this); }                               \
                                                                                                             \
    protected:                                                                                               \
        QString Keyword() const override { return Identifier(); }                                            \
    };
VAULT_CODE_SYMBOLS(TVaultCodeConsts, "const", TVaultCodeConst)
VAULT_CODE_SYMBOLS(TVaultCodeVars, "var", TVaultCodeVar)
VAULT_CODE_SYMBOLS(TVaultCodeResStrings, "resourcestring", TVaultCodeResString)
#undef VAULT_CODE_SYMBOLS

class TVaultCodeProcs : public TVaultCodeParagraph {
public:
    using TVaultCodeParagraph::TVaultCodeParagraph;
    static bool InternalAtInstance(TVaultCodeReader& reader, QString* name) {
        return TVaultCodeProc::InternalAtInstance(reader, name);
    }
    TVaultCodeProc* Add(const QString& name);
    TVaultCodeProc* Find(const QString& name) const {
        return static_cast<TVaultCodeProc*>(TVaultCodeObject::Find(name));
    }
    TVaultCodeProc* Items(int index) const { return static_cast<TVaultCodeProc*>(Objects(index)); }
    int Count() const { return ObjectCount(); }

protected:
    void InternalRead(TVaultCodeReader& reader) override;
};

// --- sections and the module ---

class TVaultCodeSection : public TVaultCodeObject {
public:
    using TVaultCodeObject::TVaultCodeObject;
    ~TVaultCodeSection() override;

    const QList<TVaultCodeProc*>& Procs() const { return m_procs; }
    int ProcCount() const { return int(m_procs.size()); }
    TVaultCodeClass* AddClass(TVaultCodeClass* cls = nullptr);
    TVaultCodeProc* AddProc(const QString& name);
    TVaultCodeProc* FindProc(const QString& name) const;
    TVaultCodeProcs* FindProcs() const { return FindFirst<TVaultCodeProcs>(); }
    TVaultCodeTypes* FindTypes() const { return FindFirst<TVaultCodeTypes>(); }
    TVaultCodeUsesClause* FindUsesClause() const { return FindFirst<TVaultCodeUsesClause>(); }
    bool FindNearestProcs(TVaultCodeProc* proc, TVaultCodeProc*& prior, TVaultCodeProc*& next);
    void InsertProc(TVaultCodeProc* proc) { m_procs.append(proc); }
    // Sought from the end: a section frees its routines the last one first.
    void RemoveProc(TVaultCodeProc* proc) {
        if (const qsizetype at = m_procs.lastIndexOf(proc); at >= 0) m_procs.removeAt(at);
    }
    void Reset() override;

    // The section's keyword and the keyword of the section that may follow it (empty: none).
    virtual QString SectionKeyword() const = 0;
    virtual QString NextSectionKeyword() const = 0;
    // Whether the section ends here: the next section's keyword or "end" is next. Consumes nothing.
    bool AtSectionEnd(TVaultCodeReader& reader) const;

protected:
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    QList<TVaultCodeProc*> m_procs;
};

#define VAULT_CODE_SECTION(Name, Keyword_, Next)                                                             \
    class Name : public TVaultCodeSection {                                                                  \
    public:                                                                                                  \
        using TVaultCodeSection::TVaultCodeSection;                                                          \
        static QString Identifier() { return QStringLiteral(Keyword_); }                                     \
        static bool InternalAtInstance(TVaultCodeReader& reader, QString*) {                                 \
            return AtKeyword(reader, Identifier());                                                          \
        }                                                                                                    \
        QString SectionKeyword() const override { return Identifier(); }                                     \
        QString NextSectionKeyword() const override { return QStringLiteral(Next); }                         \
    };
VAULT_CODE_SECTION(TVaultCodeInterfaceSection, "interface", "implementation")
VAULT_CODE_SECTION(TVaultCodeImplementationSection, "implementation", "initialization")
VAULT_CODE_SECTION(TVaultCodeInitializationSection, "initialization", "finalization")
VAULT_CODE_SECTION(TVaultCodeFinalizationSection, "finalization", "")
VAULT_CODE_SECTION(TVaultCodeProgramSection, "", "")
#undef VAULT_CODE_SECTION

class TVaultCodeModule : public TVaultCodeObject {
public:
    explicit TVaultCodeModule(TVaultCodeObject* owner = nullptr);
    ~TVaultCodeModule() override;

    TVaultCodeModuleType ModuleType() const { return m_moduleType; }
    void SetModuleType(TVaultCodeModuleType type) { m_moduleType = type; }
    QString ModuleTypeName() const;
    // The module name without folder and extension.
    QString PascalUnitName() const;
    const QString& FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    const QList<TVaultCodeClass*>& Classes() const { return m_classes.Items(); }
    int ClassCount() const { return m_classes.Count(); }
    const QList<TVaultCodeType*>& Types() const { return m_types.Items(); }
    int TypeCount() const { return m_types.Count(); }
    // Each made on first use, as a child.
    TVaultCodeInterfaceSection* InterfaceSection();
    TVaultCodeImplementationSection* ImplementationSection();
    TVaultCodeInitializationSection* InitializationSection();
    TVaultCodeFinalizationSection* FinalizationSection();
    TVaultCodeProgramSection* ProgramSection();
    TVaultCodeProject* Owner() const;

    // The module's own lists first (ignoring case), then the project's.
    TVaultCodeClass* FindClass(const QString& name) const;
    TVaultCodeType* FindType(const QString& name) const;
    // A class is registered as a type and as a class.
    void RegisterType(TVaultCodeType* type);
    void UnregisterType(TVaultCodeType* type);
    void RegisterClass(TVaultCodeClass* cls);
    void UnregisterClass(TVaultCodeClass* cls);
    // A registered type (or class) took a new name.
    void TypeRenamed(TVaultCodeType* type);

    // Reset, then read; reading only the interface section unless Scope asks for more.
    void LoadFromString(const QString& text, TVaultCodeScope scope = scImplementation);
    void LoadFromStream(QIODevice* stream, TVaultCodeScope scope = scImplementation);
    void LoadFromFile(const QString& fileName, TVaultCodeScope scope = scImplementation);
    // Organize, then write the module: to a stream as 16-bit characters, to a file as UTF-8.
    void SaveToStream(QIODevice* stream);
    void SaveToFile(const QString& fileName);
    void ReadModule(TVaultCodeReader& reader, TVaultCodeScope scope);
    void Reset() override;

protected:
    TVaultCodeModule* GetModule() const override { return const_cast<TVaultCodeModule*>(this); }
    void InternalRead(TVaultCodeReader& reader) override;
    void InternalWrite(TVaultCodeWriter& writer) override;

private:
    template <class S> S* SectionOf();

    TVaultCodeModuleType m_moduleType = mtUnit;
    QString m_fileName;
    TVaultCodeNameRegistry<TVaultCodeClass> m_classes;
    TVaultCodeNameRegistry<TVaultCodeType> m_types;
    TVaultCodeScope m_scope = scImplementation;
};
