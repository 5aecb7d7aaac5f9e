/*
 * Implements the nodes of the source model: links, types, symbols, routines and class members. A
 * link holds a name and finds its object through the module or the host class, so references
 * between nodes can be set by name before the target is known. Types, routines, members and
 * divisions enter themselves in the lists of their module, section or class when constructed, and
 * remember where they did so, since that place is needed again when they move or die. Assign
 * copies the parts a node shares with the source's kind and passes references on by name. Methods
 * and properties also carry renames and deletions through to the routines and accessors tied to
 * them.
 */
#include "modeltools/VaultCodeModel.h"

#include <QFileInfo>

#include <algorithm>

namespace VaultCodeModel {
QString VisibilityName(TVaultCodeVisibility visibility) {
    switch (visibility) {
    case viPrivate:
        return QStringLiteral("private");
    case viProtected:
        return QStringLiteral("protected");
    case viPublic:
        return QStringLiteral("public");
    case viPublished:
        return QStringLiteral("published");
    case viDefault:
        break;
    }
    return {};
}

const QStringList& ProcFlagNames() {
    static const QStringList names{
        QStringLiteral("pfVirtual"),  QStringLiteral("pfDynamic"),     QStringLiteral("pfAbstract"),
        QStringLiteral("pfOverride"), QStringLiteral("pfReintroduce"), QStringLiteral("pfOverload"),
        QStringLiteral("pfStdCall"),  QStringLiteral("pfSafeCall"),    QStringLiteral("pfForward")};
    return names;
}
} // namespace VaultCodeModel

// --- links ---

TVaultCodeType* TVaultCodeTypeLink::Type() {
    // The cast gives null both for a link without an instance and for an instance of another kind.
    return dynamic_cast<TVaultCodeType*>(Instance());
}

TVaultCodeObject* TVaultCodeTypeLink::FindInstance() {
    TVaultCodeModule* module = Module();
    return module ? module->FindType(Name()) : nullptr;
}

TVaultCodeClass* TVaultCodeClassLink::Class() {
    return dynamic_cast<TVaultCodeClass*>(Instance());
}

TVaultCodeObject* TVaultCodeClassLink::FindInstance() {
    TVaultCodeModule* module = Module();
    return module ? module->FindClass(Name()) : nullptr;
}

// Refusing means returning before the inherited change, so this call leaves the link as it was. If
// B derives from A, making B the base of A stops here. An instance that is not a class goes on as
// null.
void TVaultCodeBaseClassLink::ChangeInstance(TVaultCodeObject* instance) {
    auto* holder = dynamic_cast<TVaultCodeClass*>(Owner());
    auto* base = dynamic_cast<TVaultCodeClass*>(instance);
    // A class can never stand above itself.
    if (base && holder && base->DerivesFrom(holder)) return;
    TVaultCodeClassLink::ChangeInstance(base);
}

// Enters the holder in the base's list of subclasses, then joins the two class metadata. Both
// sides are asked with HasMetadataInfo() first, because MetadataInfo() would create a comment in a
// class that has none.
void TVaultCodeBaseClassLink::AfterAttach() {
    auto* holder = dynamic_cast<TVaultCodeClass*>(Owner());
    auto* base = Class();
    if (!base || !holder) return;
    base->RegisterSubClass(holder);
    // The class metadata follow the classes.
    if (holder->HasMetadataInfo() && base->HasMetadataInfo())
        holder->MetadataInfo()->AttachTo(base->MetadataInfo());
}

// Undoes AfterAttach, and has to run while the link still holds the base, since the base is needed
// to take the holder off its list.
void TVaultCodeBaseClassLink::BeforeDetach() {
    auto* holder = dynamic_cast<TVaultCodeClass*>(Owner());
    auto* base = dynamic_cast<TVaultCodeClass*>(Instance());
    if (!base || !holder) return;
    base->UnregisterSubClass(holder);
    // The class metadata never keep a parent whose class has left.
    if (holder->HasMetadataInfo()) holder->MetadataInfo()->AttachTo(nullptr);
}

TVaultCodeProc* TVaultCodeProcLink::Proc() {
    return dynamic_cast<TVaultCodeProc*>(Instance());
}

TVaultCodeObject* TVaultCodeProcLink::FindInstance() {
    TVaultCodeModule* module = Module();
    // Looks among implementation routines, where the name has the form "Class.Method".
    // ImplementationSection() makes the section on first use, so a lookup can add one to the
    // module.
    return module ? module->ImplementationSection()->FindProc(Name()) : nullptr;
}

TVaultCodeMethod* TVaultCodeAccessorLink::Method() {
    return dynamic_cast<TVaultCodeMethod*>(Instance());
}

// The search goes through the class that hosts the owning member. A name for which FindMethod has
// no method, such as that of a field read directly, gives null.
TVaultCodeObject* TVaultCodeAccessorLink::FindInstance() {
    auto* member = dynamic_cast<TVaultCodeMember*>(Owner());
    TVaultCodeClass* host = member ? member->HostClass() : nullptr;
    return host ? host->FindMethod(Name()) : nullptr;
}

// --- simple nodes ---

QString TVaultCodeText::Text() const {
    return m_lines.join(QStringLiteral("\r\n"));
}

// CR LF is reduced to LF before splitting, so no line keeps a trailing CR: "a\r\nb" becomes "a"
// and "b". A final line end yields an empty last line, and empty text yields one empty line,
// whereas Reset leaves none.
void TVaultCodeText::SetText(const QString& text) {
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lines = normal.split(u'\n');
}

void TVaultCodeText::Assign(const TVaultCodeObject& source) {
    TVaultCodeObject::Assign(source);
    if (auto* text = dynamic_cast<const TVaultCodeText*>(&source)) m_lines = text->m_lines;
}

void TVaultCodeText::Reset() {
    TVaultCodeObject::Reset();
    m_lines.clear();
}

// --- types ---

TVaultCodeType::TVaultCodeType(TVaultCodeObject* owner, bool linkable)
    : TVaultCodeObject(owner), m_linkable(linkable) {
    // During construction a virtual call cannot reach an override in a derived class, so this does
    // the registration of a plain type; a kind with more to register has to do so in its own
    // constructor.
    TVaultCodeType::Register();
}

TVaultCodeType::~TVaultCodeType() {
    // The derived part is already gone here, so a derived kind must have undone its own
    // registration in its own destructor.
    TVaultCodeType::Unregister();
}

void TVaultCodeType::SetName(const QString& name) {
    TVaultCodeObject::SetName(name);
    // Told after the name has changed, so the module sees the type under its new name.
    if (m_registeredModule) m_registeredModule->TypeRenamed(this);
}

// A type without an owner, or one built as not linkable such as a forward declaration, stays
// unregistered and m_registeredModule stays null.
void TVaultCodeType::Register() {
    if (!IsLinkable()) return;
    m_registeredModule = Module();
    if (m_registeredModule) m_registeredModule->RegisterType(this);
}

void TVaultCodeType::Unregister() {
    if (m_registeredModule) m_registeredModule->UnregisterType(this);
    m_registeredModule = nullptr;
}

// The order matters: Unregister works on the remembered old module, while Register asks Module()
// for the new one and overwrites the memory.
void TVaultCodeType::OwnerChanged() {
    Unregister();
    Register();
}

// --- symbols ---

TVaultCodeSymbol::TVaultCodeSymbol(TVaultCodeObject* owner, bool asChild)
    : TVaultCodeObject(owner, asChild), m_typeLink(this) {}

void TVaultCodeSymbol::Assign(const TVaultCodeObject& source) {
    TVaultCodeObject::Assign(source);
    // Just the type's name is carried over, not the type object the source is linked to.
    if (auto* symbol = dynamic_cast<const TVaultCodeSymbol*>(&source)) SetTypeName(symbol->TypeName());
}

void TVaultCodeSymbol::Fixup() {
    TVaultCodeObject::Fixup();
    m_typeLink.Resolve();
}

TVaultCodeParameters* TVaultCodeParameter::Owner() const {
    return dynamic_cast<TVaultCodeParameters*>(TVaultCodeObject::Owner());
}

void TVaultCodeParameter::Assign(const TVaultCodeObject& source) {
    TVaultCodeSymbol::Assign(source);
    if (auto* parameter = dynamic_cast<const TVaultCodeParameter*>(&source)) m_options = parameter->m_options;
}

TVaultCodeParameter* TVaultCodeParameters::Add() {
    return new TVaultCodeParameter(this);
}

TVaultCodeParameter* TVaultCodeParameters::AddParameter(const QString& name, const QString& typeName,
                                                        TVaultCodeParameterOptions options) {
    auto* parameter = Add();
    parameter->SetName(name);
    parameter->SetTypeName(typeName);
    parameter->SetOptions(options);
    return parameter;
}

// Replaces the present list rather than adding to it; a source of another kind leaves the
// parameters untouched.
void TVaultCodeParameters::Assign(const TVaultCodeObject& source) {
    TVaultCodeObject::Assign(source);
    auto* parameters = dynamic_cast<const TVaultCodeParameters*>(&source);
    if (!parameters) return;
    FreeObjects();
    for (int i = 0; i < parameters->Count(); ++i)
        Add()->Assign(*parameters->Items(i));
}

// --- routines ---

TVaultCodePrototype::TVaultCodePrototype(TVaultCodeObject* owner, bool asChild)
    : TVaultCodeObject(owner, asChild) {}

TVaultCodeParameters* TVaultCodePrototype::Parameters() {
    if (!m_parameters) m_parameters = new TVaultCodeParameters(this);
    return m_parameters;
}

// Flags are left out, so callers that want them copy them separately, while UpdatePrototype relies
// on their staying as they are. The source's pointer is tested directly because Parameters() would
// create a list; when the source has none, an existing list here is emptied instead.
void TVaultCodePrototype::Assign(const TVaultCodeObject& source) {
    TVaultCodeObject::Assign(source);
    auto* prototype = dynamic_cast<const TVaultCodePrototype*>(&source);
    if (!prototype) return;
    m_options = prototype->m_options;
    if (prototype->m_parameters)
        Parameters()->Assign(*prototype->m_parameters);
    else if (m_parameters)
        m_parameters->Clear();
    SetResultTypeName(prototype->ResultTypeName());
}

// Header and body are made with asChild false: they belong to the unique_ptr members and do not
// appear among the routine's children.
TVaultCodeProc::TVaultCodeProc(TVaultCodeObject* owner)
    : TVaultCodeObject(owner), m_header(std::make_unique<TVaultCodePrototype>(this, false)),
      m_body(std::make_unique<TVaultCodeBody>(this, false)) {
    m_registeredSection = Section();
    if (m_registeredSection) m_registeredSection->InsertProc(this);
}

TVaultCodeProc::~TVaultCodeProc() {
    if (m_registeredSection) m_registeredSection->RemoveProc(this);
}

// m_registeredSection still names the old section, which Section() no longer can once the owner
// has changed, so the removal comes first.
void TVaultCodeProc::OwnerChanged() {
    if (m_registeredSection) m_registeredSection->RemoveProc(this);
    m_registeredSection = Section();
    if (m_registeredSection) m_registeredSection->InsertProc(this);
}

// GetName answers from the header, so a change to m_name alone would not be seen.
void TVaultCodeProc::SetName(const QString& name) {
    m_name = name;
    m_header->SetName(name);
}

// The section is two levels up, routine to paragraph to section; the result is null when either
// level is missing or the upper one is no section.
TVaultCodeSection* TVaultCodeProc::Section() const {
    TVaultCodeObject* paragraph = Owner();
    return paragraph ? dynamic_cast<TVaultCodeSection*>(paragraph->Owner()) : nullptr;
}

bool TVaultCodeProc::HasBody() const {
    return dynamic_cast<TVaultCodeImplementationSection*>(Section()) &&
           !m_header->Flags().Contains(pfForward);
}

void TVaultCodeProc::Assign(const TVaultCodeObject& source) {
    TVaultCodeObject::Assign(source);
    auto* proc = dynamic_cast<const TVaultCodeProc*>(&source);
    if (!proc) return;
    m_header->Assign(*proc->m_header);
    // The prototype's Assign does not copy flags, so they follow separately.
    m_header->SetFlags(proc->m_header->Flags());
    m_body->Assign(*proc->m_body);
}

// --- members ---

TVaultCodeMember::TVaultCodeMember(TVaultCodeObject* owner) : TVaultCodeObject(owner) {
    m_registeredClass = HostClass();
    if (m_registeredClass) m_registeredClass->RegisterMember(this);
}

TVaultCodeMember::~TVaultCodeMember() {
    if (m_registeredClass) m_registeredClass->UnregisterMember(this);
}

TVaultCodeClass* TVaultCodeMember::HostClass() const {
    auto* list = dynamic_cast<TVaultCodeMembers*>(Owner());
    return list ? list->Owner() : nullptr;
}

void TVaultCodeMember::Assign(const TVaultCodeObject& source) {
    TVaultCodeObject::Assign(source);
    if (auto* member = dynamic_cast<const TVaultCodeMember*>(&source)) m_visibility = member->m_visibility;
}

TVaultCodeField::TVaultCodeField(TVaultCodeObject* owner)
    : TVaultCodeMember(owner), m_variable(std::make_unique<TVaultCodeVar>(this, false)) {
    // The class lists a member by kind once the kind exists.
    if (TVaultCodeClass* host = HostClass()) host->RegisterMember(this);
}

// Unregisters while the object is still a field; by the time the base destructor runs, a cast can
// no longer tell its kind.
TVaultCodeField::~TVaultCodeField() {
    if (TVaultCodeClass* host = HostClass()) host->UnregisterMember(this);
}

// The variable's name is the one GetName returns, so both copies are set together.
void TVaultCodeField::SetName(const QString& name) {
    m_name = name;
    m_variable->SetName(name);
}

void TVaultCodeField::Assign(const TVaultCodeObject& source) {
    TVaultCodeMember::Assign(source);
    if (auto* field = dynamic_cast<const TVaultCodeField*>(&source)) m_variable->Assign(*field->m_variable);
}

TVaultCodeMethod::TVaultCodeMethod(TVaultCodeObject* owner)
    : TVaultCodeMember(owner), m_prototype(std::make_unique<TVaultCodePrototype>(this, false)) {
    if (TVaultCodeClass* host = HostClass()) host->RegisterMember(this);
}

TVaultCodeMethod::~TVaultCodeMethod() {
    if (TVaultCodeClass* host = HostClass()) host->UnregisterMember(this);
}

// Method Load of class TTeam gives "TTeam.Load"; without a host class the result is ".Load".
QString TVaultCodeMethod::ProcName() const {
    TVaultCodeClass* host = HostClass();
    return (host ? host->Name() : QString()) + u'.' + Name();
}

// The prototype must be renamed before ProcName() is called, because Name() reads the prototype
// and would otherwise give the link the old name.
void TVaultCodeMethod::SetName(const QString& name) {
    m_name = name;
    m_prototype->SetName(name);
    m_procLink.SetName(ProcName());
}

// Brings the "Class.Method" name in line with the present class and method names. A routine that
// is found is renamed itself; without one, the link takes the name to look for.
void TVaultCodeMethod::UpdateProcName() {
    if (TVaultCodeProc* proc = Proc())
        proc->SetName(ProcName());
    else
        m_procLink.SetName(ProcName());
}

// Takes options, parameters and result type from the implementation routine, while the declaration
// keeps its own flags. Does nothing when there is no routine.
void TVaultCodeMethod::UpdatePrototype() {
    TVaultCodeProc* proc = Proc();
    if (!proc) return;
    const QString name = Name();
    // The routine's header is named "TTeam.Load" where the declaration needs plain "Load". The
    // destructor puts the plain name back when the function ends, even if Assign throws.
    struct KeepName {
        TVaultCodeMethod* method;
        QString name;
        ~KeepName() { method->m_prototype->SetName(name); }
    } keep{this, name};
    m_prototype->Assign(*proc->Header());
}

// Removes the implementation routine and lets go of the link; the method object itself remains,
// and destroying it is up to the caller, as TVaultCodeProperty::Delete does.
void TVaultCodeMethod::Delete() {
    if (TVaultCodeProc* proc = Proc()) {
        proc->Delete();
        delete proc;
    }
    m_procLink.SetInstance(nullptr);
}

void TVaultCodeMethod::Assign(const TVaultCodeObject& source) {
    TVaultCodeMember::Assign(source);
    if (auto* method = dynamic_cast<const TVaultCodeMethod*>(&source)) {
        m_prototype->Assign(*method->m_prototype);
        m_prototype->SetFlags(method->m_prototype->Flags());
        // Comes last because it rebuilds the link's name from this method's own host: Load copied
        // from TTeam into TClub looks for "TClub.Load".
        SetName(method->Name());
    }
}

TVaultCodeProperty::TVaultCodeProperty(TVaultCodeObject* owner) : TVaultCodeMember(owner) {
    if (TVaultCodeClass* host = HostClass()) host->RegisterMember(this);
}

// With an attached getter the method itself is renamed, which changes the class's declaration and
// not just this property; otherwise the link alone takes the name.
void TVaultCodeProperty::SetGetterName(const QString& name) {
    if (TVaultCodeMethod* method = m_getter.IsAttached() ? m_getter.Method() : nullptr)
        method->SetName(name);
    else
        m_getter.SetName(name);
}

void TVaultCodeProperty::SetSetterName(const QString& name) {
    if (TVaultCodeMethod* method = m_setter.IsAttached() ? m_setter.Method() : nullptr)
        method->SetName(name);
    else
        m_setter.SetName(name);
}

// Removes the accessor methods together with their routines, but not the property. Both are looked
// up before either is freed, and a method serving as getter and setter is freed once.
void TVaultCodeProperty::Delete() {
    TVaultCodeMethod* getter = Getter();
    TVaultCodeMethod* setter = Setter();
    for (TVaultCodeMethod* method : {getter, setter == getter ? nullptr : setter})
        if (method) {
            // The routine has to go first, while the method and its link still exist to find it.
            method->Delete();
            delete method;
        }
}

void TVaultCodeProperty::Assign(const TVaultCodeObject& source) {
    TVaultCodeMember::Assign(source);
    auto* property = dynamic_cast<const TVaultCodeProperty*>(&source);
    if (!property) return;
    m_defaultValue = property->m_defaultValue;
    // Accessors are passed on by name, so on a property whose accessors are attached this renames
    // those methods.
    SetGetterName(property->GetterName());
    SetSetterName(property->SetterName());
    m_isArray = property->m_isArray;
    m_arrayParameters = property->m_arrayParameters;
    m_isDefault = property->m_isDefault;
    m_stored = property->m_stored;
    m_index = property->m_index;
    SetTypeName(property->TypeName());
}

TVaultCodeClass* TVaultCodeMembers::Owner() const {
    return dynamic_cast<TVaultCodeClass*>(TVaultCodeObject::Owner());
}

int TVaultCodeMembers::KindRank(const TVaultCodeObject* member) {
    if (dynamic_cast<const TVaultCodeMethod*>(member)) return 1;
    if (dynamic_cast<const TVaultCodeProperty*>(member)) return 2;
    return 0;
}

// Kind outweighs name: a field Zed comes before a method Add, and names decide between members of
// equal rank.
bool TVaultCodeMembers::KindThenName(const TVaultCodeObject* a, const TVaultCodeObject* b) {
    const int ra = KindRank(a), rb = KindRank(b);
    return ra != rb ? ra < rb : VaultCodeNameLess(a, b);
}

void TVaultCodeMembers::Sort() {
    SortObjects(KindThenName);
}

TVaultCodeDivision::TVaultCodeDivision(TVaultCodeObject* owner) : TVaultCodeMembers(owner) {
    m_registeredClass = Owner();
    if (m_registeredClass) m_registeredClass->RegisterDivision(this);
}

TVaultCodeDivision::~TVaultCodeDivision() {
    // The members are freed while this is still a TVaultCodeMembers, because field and method
    // destructors reach their class through HostClass(), which casts the owner to that type. Left
    // to a base destructor, the cast would give null and the class would not be told through it.
    FreeObjects();
    if (m_registeredClass) m_registeredClass->UnregisterDivision(this);
}

// The field copies the division's visibility at this moment, so the division's own must be set
// beforehand; a later change to it does not reach members already added.
TVaultCodeField* TVaultCodeDivision::AddField(const QString& name, const QString& typeName) {
    auto* field = new TVaultCodeField(this);
    field->SetVisibility(m_visibility);
    field->SetName(name);
    field->SetTypeName(typeName);
    return field;
}

TVaultCodeMethod* TVaultCodeDivision::AddMethod(const QString& name) {
    auto* method = new TVaultCodeMethod(this);
    method->SetVisibility(m_visibility);
    // The constructor has already placed the method in the division, so SetName can build the full
    // "Class.Method" name for the link.
    method->SetName(name);
    return method;
}

TVaultCodeProperty* TVaultCodeDivision::AddProperty(const QString& name, const QString& typeName) {
    auto* property = new TVaultCodeProperty(this);
    property->SetVisibility(m_visibility);
    property->SetName(name);
    property->SetTypeName(typeName);
    return property;
}
