/*
 * Creates, reuses and removes the class members that stand behind an attribute. Apply releases
 * what an earlier run made, then looks each member up by name in the host class, keeps what it
 * finds and creates the rest. Every node created here passes through Remember into m_generated,
 * and Discard frees only nodes on that list, so members that were merely found survive a release.
 * The attribute's own methods at the end forward to a tailor created on first use and supply the
 * lookups by name that Apply depends on.
 */
#include "modeltools/VaultCodeAttributeTailor.h"

#include <QStringList>

#include <algorithm>

namespace {
constexpr TVaultCodeContainerMethodType AllMethodTypes[] = {mtAdd,     mtClear,  mtDelete,
                                                            mtIndexOf, mtInsert, mtRemove};

// Gives null for an absent link, a link whose node is gone and a node of another type, so callers
// need one null check for all three.
template <class T> T* NodeOf(const std::unique_ptr<TVaultCodeObjectLink>& ref) {
    return ref && ref->IsAttached() ? dynamic_cast<T*>(ref->Instance()) : nullptr;
}

bool IsFunction(TVaultCodeContainerMethodType type) {
    return type == mtAdd || type == mtIndexOf || type == mtRemove;
}
} // namespace

QString VaultMethodPrefix(TVaultCodeContainerMethodType type) {
    // Indexed by the enumerator's value, so the order must match the enumeration. The assertion
    // compares only the number of entries.
    static const char* const prefixes[] = {"Add", "Clear", "Delete", "IndexOf", "Insert", "Remove"};
    static_assert(std::size(prefixes) == std::size(AllMethodTypes));
    return QString::fromLatin1(prefixes[type]);
}

QString VaultMethodName(TVaultCodeAttribute& attribute, TVaultCodeContainerMethodType type) {
    // Clear acts on the whole list and takes the full name, the others act on one item:
    // "ClearItems" but "AddItem".
    return VaultMethodPrefix(type) + (type == mtClear ? attribute.Name() : VaultSingularName(attribute));
}

// --- TVaultCodeAttributeTailor ---

TVaultCodeAttributeTailor::TVaultCodeAttributeTailor(TVaultCodeAttribute* attribute)
    : m_attribute(attribute), m_field(MakeRef()), m_valueProp(MakeRef()), m_countProp(MakeRef()),
      m_isArray(attribute->IsContainer()) {
    for (NodeRef& ref : m_methods)
        ref = MakeRef();
}

TVaultCodeAttributeTailor::~TVaultCodeAttributeTailor() {
    // What stands in a class belongs to the class; what stands nowhere is the tailor's to free.
    // Freeing a method frees its routine with it, whose reference then reads null.
    for (const NodeRef& ref : m_generated)
        if (TVaultCodeObject* node = NodeOf<TVaultCodeObject>(ref); node && !node->Owner()) Discard(node);
}

// The caller owns the link, not the node it points to. The node's lifetime is settled by its owner
// or by Discard.
TVaultCodeAttributeTailor::NodeRef TVaultCodeAttributeTailor::MakeRef(TVaultCodeObject* node) const {
    auto ref = std::make_unique<TVaultCodeObjectLink>(m_attribute);
    ref->SetInstance(node);
    return ref;
}

// Returns its argument so that a creating call can be wrapped in place. A node that skips this
// step counts as hand-written and is never freed by Discard.
template <class T> T* TVaultCodeAttributeTailor::Remember(T* node) {
    m_generated.push_back(MakeRef(node));
    return node;
}

TVaultCodeField* TVaultCodeAttributeTailor::Field() const {
    return NodeOf<TVaultCodeField>(m_field);
}

TVaultCodeProperty* TVaultCodeAttributeTailor::ValueProp() const {
    return NodeOf<TVaultCodeProperty>(m_valueProp);
}

TVaultCodeProperty* TVaultCodeAttributeTailor::CountProp() const {
    return NodeOf<TVaultCodeProperty>(m_countProp);
}

// An equal value returns before Changed(), as in the two setters below, so repeating a setting has
// no effect.
void TVaultCodeAttributeTailor::SetIsArray(bool value) {
    if (value == m_isArray) return;
    m_isArray = value;
    Changed();
}

void TVaultCodeAttributeTailor::SetMethodTypes(TVaultCodeContainerMethodTypes types) {
    if (types == m_methodTypes) return;
    m_methodTypes = types;
    Changed();
}

void TVaultCodeAttributeTailor::SetReadOnly(bool value) {
    if (value == m_readOnly) return;
    m_readOnly = value;
    Changed();
}

// Compares addresses through live links only: a link whose node is gone yields null, which cannot
// equal the non-null node asked about.
bool TVaultCodeAttributeTailor::IsGenerated(const TVaultCodeObject* node) const {
    return node && std::any_of(m_generated.begin(), m_generated.end(),
                               [node](const NodeRef& ref) { return NodeOf<TVaultCodeObject>(ref) == node; });
}

TVaultCodeMethod* TVaultCodeAttributeTailor::GetMethodByType(TVaultCodeContainerMethodType type) const {
    return NodeOf<TVaultCodeMethod>(m_methods.at(type));
}

void TVaultCodeAttributeTailor::SetMethodByType(TVaultCodeContainerMethodType type,
                                                TVaultCodeMethod* method) {
    m_methods.at(type) = MakeRef(method);
}

// Links whose method has since been freed are skipped, so the result can be shorter than
// m_methodList.
QList<TVaultCodeMethod*> TVaultCodeAttributeTailor::GetMethods() const {
    QList<TVaultCodeMethod*> methods;
    for (const NodeRef& ref : m_methodList)
        if (TVaultCodeMethod* method = NodeOf<TVaultCodeMethod>(ref)) methods.append(method);
    return methods;
}

TVaultCodeMethod* TVaultCodeAttributeTailor::CreateMethodWithProc(const QString& name,
                                                                  TVaultCodeVisibility visibility) {
    TVaultCodeClass* host = HostClass();
    TVaultCodeModule* module = host ? host->Module() : nullptr;
    TVaultCodeMethod* method = nullptr;
    TVaultCodeProc* proc = nullptr;
    try {
        if (host) {
            method = host->AddMethod(name, visibility);
        } else {
            // Without a host class the method has no owner, which is how the destructor recognises
            // it as its own to free.
            method = new TVaultCodeMethod(nullptr);
            method->SetVisibility(visibility);
            method->SetName(name);
        }
        // Without an implementation section to hold it, the routine belongs to its method, so
        // that it goes when the method goes.
        if (module) {
            proc = module->ImplementationSection()->AddProc(method->ProcName());
        } else {
            proc = new TVaultCodeProc(method);
            proc->SetName(host ? method->ProcName() : name);
        }
        method->SetProc(proc);
    } catch (...) {
        // The routine goes first because it may belong to the method; the other way round, it
        // would be freed with the method and then deleted again. Either pointer may still be null,
        // which delete accepts.
        delete proc;
        delete method;
        throw;
    }
    // Recorded only once both nodes exist and are joined, so a failure above leaves no entry
    // behind in m_generated.
    Remember(proc);
    return Remember(method);
}

// A method found in the host class is returned untouched and is not added to m_generated. Callers
// therefore test IsGenerated before writing a signature or body into the result.
TVaultCodeMethod* TVaultCodeAttributeTailor::AdoptOrCreateMethod(const QString& name,
                                                                 TVaultCodeVisibility visibility) {
    if (TVaultCodeClass* host = HostClass())
        if (TVaultCodeMethod* method = host->FindMethod(name)) return method;
    return CreateMethodWithProc(name, visibility);
}

// Needs a host class, since HostClass() is used unchecked; Apply calls this only in the branch
// that has one.
TVaultCodeProperty* TVaultCodeAttributeTailor::CreateValueProp() {
    const QString name = VaultValuePropName(*m_attribute);
    const QString typeName = VaultPropTypeName(*m_attribute);
    TVaultCodeProperty* property =
        Remember(HostClass()->AddProperty(name, typeName, m_attribute->Visibility()));
    property->SetIsArray(m_isArray);

    TVaultCodeMethod* getter = AdoptOrCreateMethod(QStringLiteral("Get") + name, viPrivate);
    // An existing "Get" method keeps its own signature and body and is only attached to the
    // property.
    if (IsGenerated(getter)) {
        TVaultCodeProc* proc = getter->Proc();
        proc->Header()->SetResultTypeName(typeName);
        if (m_isArray) proc->Parameters()->AddParameter(QStringLiteral("Index"), QStringLiteral("Integer"));
        proc->Body()->SetText(ValueGetterCode());
        // Comes after the result type and parameters are set on the routine, so that the method's
        // declaration is updated from the finished header.
        getter->UpdatePrototype();
    }
    property->SetGetter(getter);
    // A read-only attribute gets no setter, and an existing "Set" method is not attached either.
    if (m_readOnly) return property;

    TVaultCodeMethod* setter = AdoptOrCreateMethod(QStringLiteral("Set") + name, viPrivate);
    if (IsGenerated(setter)) {
        TVaultCodeProc* proc = setter->Proc();
        // Index must come before Value, as Pascal passes an array property's indexes first and the
        // new value last: SetItems(Index, Value).
        if (m_isArray) proc->Parameters()->AddParameter(QStringLiteral("Index"), QStringLiteral("Integer"));
        // Only a string is passed as const: other types are cheap to copy or are references.
        TVaultCodeParameterOptions options;
        if (typeName == u"string") options.Include(poConst);
        proc->Parameters()->AddParameter(QStringLiteral("Value"), typeName, options);
        proc->Body()->SetText(ValueSetterCode());
        setter->UpdatePrototype();
    }
    property->SetSetter(setter);
    return property;
}

// For "Items" this gives the property "ItemCount" with the getter "GetItemCount". No setter is
// attached, and a getter that already exists is left as written, as for the value property.
TVaultCodeProperty* TVaultCodeAttributeTailor::CreateCountProp() {
    const QString name = VaultCountPropName(*m_attribute);
    const QString integer = QStringLiteral("Integer");
    TVaultCodeProperty* property =
        Remember(HostClass()->AddProperty(name, integer, m_attribute->Visibility()));
    TVaultCodeMethod* getter = AdoptOrCreateMethod(QStringLiteral("Get") + name, viPrivate);
    if (IsGenerated(getter)) {
        TVaultCodeProc* proc = getter->Proc();
        proc->Header()->SetResultTypeName(integer);
        proc->Body()->SetText(CountGetterCode());
        getter->UpdatePrototype();
    }
    property->SetGetter(getter);
    return property;
}

// Writes a method that forwards to the list method of the same prefix. With field "_Items" and
// singular "Item", Add gives "Result := _Items.Add(Item);", Insert gives "_Items.Insert(Index,
// Item);" and Clear gives "_Items.Clear;".
TVaultCodeMethod* TVaultCodeAttributeTailor::CreateMethod(TVaultCodeContainerMethodType type) {
    TVaultCodeMethod* method =
        CreateMethodWithProc(VaultMethodName(*m_attribute, type), m_attribute->Visibility());
    TVaultCodeProc* proc = method->Proc();
    QString body;
    if (IsFunction(type)) {
        body = QStringLiteral("Result := ");
        proc->Header()->SetResultTypeName(QStringLiteral("Integer"));
    }
    body += FieldName() + u'.' + VaultMethodPrefix(type);
    QStringList names;
    // Declares a parameter and notes its name in one step, so the arguments of the forwarded call
    // keep the order of the declaration.
    auto addParameter = [&](const QString& name, const QString& typeName) {
        proc->Parameters()->AddParameter(name, typeName);
        names.append(name);
    };
    if (type == mtDelete || type == mtInsert)
        addParameter(QStringLiteral("Index"), QStringLiteral("Integer"));
    if (type != mtClear && type != mtDelete) addParameter(SingularName(), VaultPropTypeName(*m_attribute));
    if (!names.isEmpty()) body += u'(' + names.join(QStringLiteral(", ")) + u')';
    proc->Body()->SetText(body + u';');
    method->UpdatePrototype();
    return method;
}

void TVaultCodeAttributeTailor::Discard(TVaultCodeObject* node) {
    // Also stops on null, so a missing getter, setter or routine can be passed in below without a
    // check.
    if (!IsGenerated(node)) return;
    // A property's accessors and a method's routine go with it when the tailor made them too.
    // Their own Delete is not used: it looks them up again by name and could take a hand-written
    // namesake.
    if (auto* property = dynamic_cast<TVaultCodeProperty*>(node)) {
        TVaultCodeMethod* getter = property->Getter();
        TVaultCodeMethod* setter = property->Setter();
        Discard(getter);
        // One method may serve as both accessors; the call above may then have freed it already.
        if (setter != getter) Discard(setter);
    } else if (auto* method = dynamic_cast<TVaultCodeMethod*>(node)) {
        Discard(method->Proc());
    } else {
        node->Delete();
    }
    // A division left without members would only be an empty visibility word.
    auto* division = dynamic_cast<TVaultCodeDivision*>(node->Owner());
    // The owner had to be read before this point, and the division's count is taken after it so
    // that the freed node is no longer included.
    delete node;
    if (division && division->Count() == 0) delete division;
}

// Frees the generated members and empties all references, while adopted members stay in the class
// and are only forgotten.
void TVaultCodeAttributeTailor::ReleaseAll() {
    for (NodeRef& ref : m_methods) {
        Discard(NodeOf<TVaultCodeObject>(ref));
        ref = MakeRef();
    }
    // Most of these methods were freed through m_methods above, and their links now read null,
    // which Discard ignores. The pass still matters for a method whose slot was replaced through
    // SetMethodByType.
    for (const NodeRef& ref : m_methodList)
        Discard(NodeOf<TVaultCodeObject>(ref));
    m_methodList.clear();
    // The properties take their generated accessors with them, and the field they read goes last.
    for (NodeRef* ref : {&m_countProp, &m_valueProp, &m_field}) {
        Discard(NodeOf<TVaultCodeObject>(*ref));
        *ref = MakeRef();
    }
    // Entries with a living node stay, so that node is still known as generated later.
    std::erase_if(m_generated, [](const NodeRef& ref) { return !ref->IsAttached(); });
}

void TVaultCodeAttributeTailor::Apply() {
    // Must come before the lookups below, or they would find the previous run's members and keep
    // them with outdated types and bodies.
    ReleaseAll();
    // Taken from the attribute first, because m_isArray decides on the Index parameters, the count
    // property and the list methods further down.
    SetIsArray(m_attribute->IsContainer());
    if (TVaultCodeClass* host = HostClass()) {
        TVaultCodeField* field = m_attribute->FindField();
        if (!field)
            field = Remember(
                host->AddField(FieldName(), m_attribute->Metadata()->AttributeClassName(), viDefault));
        m_field = MakeRef(field);
        TVaultCodeProperty* valueProp = m_attribute->FindValueProp();
        m_valueProp = MakeRef(valueProp ? valueProp : CreateValueProp());
        if (!m_isArray) return;
        TVaultCodeProperty* countProp = m_attribute->FindCountProp();
        m_countProp = MakeRef(countProp ? countProp : CreateCountProp());
    } else if (!m_isArray) {
        // List methods for an attribute that holds no list would call what its field lacks.
        return;
    }
    // Reached for any container, with or without a host class. Without one, FindMethod returns
    // null and each requested method is created free-standing, with no field or properties beside
    // it.
    for (TVaultCodeContainerMethodType type : AllMethodTypes) {
        if (!m_methodTypes.Contains(type)) continue;
        TVaultCodeMethod* method = m_attribute->FindMethod(type);
        if (!method) method = CreateMethod(type);
        // Each method is referenced twice: by type for GetMethodByType and in creation order for
        // GetMethods.
        m_methods.at(type) = MakeRef(method);
        m_methodList.push_back(MakeRef(method));
    }
}

// --- the attribute's members ---

TVaultCodeAttributeTailor* TVaultCodeAttribute::Tailor() {
    // Even a plain query such as ReadOnly() creates the tailor here. SetVisibility and Delete test
    // m_tailor directly to avoid that.
    if (!m_tailor) m_tailor = std::make_unique<TVaultCodeAttributeTailor>(this);
    return m_tailor.get();
}

void TVaultCodeAttribute::Realize() {
    Tailor()->Apply();
}

void TVaultCodeAttribute::SetVisibility(TVaultCodeVisibility visibility) {
    m_visibility = visibility;
    if (m_tailor) m_tailor->Changed();
}

TVaultCodeContainerMethodTypes TVaultCodeAttribute::MethodTypes() {
    return Tailor()->MethodTypes();
}

void TVaultCodeAttribute::SetMethodTypes(TVaultCodeContainerMethodTypes types) {
    Tailor()->SetMethodTypes(types);
}

// Types outside the argument keep their state. From Add and Clear, including Clear and Insert
// gives Add, Clear and Insert, while excluding the same two leaves Add. The single assignment at
// the end reports at most one change.
void TVaultCodeAttribute::IncludeMethodTypes(TVaultCodeContainerMethodTypes types, bool include) {
    TVaultCodeContainerMethodTypes result = MethodTypes();
    for (TVaultCodeContainerMethodType type : AllMethodTypes)
        if (types.Contains(type)) {
            if (include)
                result.Include(type);
            else
                result.Exclude(type);
        }
    SetMethodTypes(result);
}

void TVaultCodeAttribute::Delete() {
    // An attribute that never generated anything has no tailor to ask.
    if (m_tailor) m_tailor->ReleaseAll();
}

bool TVaultCodeAttribute::ReadOnly() {
    return Tailor()->ReadOnly();
}

void TVaultCodeAttribute::SetReadOnly(bool value) {
    Tailor()->SetReadOnly(value);
}

// This and the lookups below go by the current name, so they find hand-written members as well as
// generated ones, and return null without a host class.
TVaultCodeField* TVaultCodeAttribute::FindField() {
    TVaultCodeClass* host = HostClass();
    return host ? host->FindField(VaultFieldName(*this)) : nullptr;
}

TVaultCodeProperty* TVaultCodeAttribute::FindValueProp() {
    TVaultCodeClass* host = HostClass();
    return host ? host->FindProperty(VaultValuePropName(*this)) : nullptr;
}

TVaultCodeProperty* TVaultCodeAttribute::FindCountProp() {
    TVaultCodeClass* host = HostClass();
    return host ? host->FindProperty(VaultCountPropName(*this)) : nullptr;
}

TVaultCodeMethod* TVaultCodeAttribute::FindMethod(TVaultCodeContainerMethodType type) {
    TVaultCodeClass* host = HostClass();
    return host ? host->FindMethod(VaultMethodName(*this, type)) : nullptr;
}

// Replaces the requested set with what the class holds now instead of adding to it; without a host
// class the set becomes empty.
void TVaultCodeAttribute::DetectMethodTypes() {
    TVaultCodeContainerMethodTypes types;
    for (TVaultCodeContainerMethodType type : AllMethodTypes)
        if (FindMethod(type)) types.Include(type);
    SetMethodTypes(types);
}
