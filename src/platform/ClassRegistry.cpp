/*
 * Keeps a process-wide table of class descriptions and answers questions about them by name,
 * ignoring case. A class enters the table through Register, normally from its StaticClassInfo,
 * which evaluates the parent's first, so a parent is in place before its descendants. Ancestry,
 * class functions and properties are then found by following parent pointers up to the root. The
 * free functions at the end join an object's run-time class to that search and run the accessor it
 * finds.
 */
#include "platform/ClassRegistry.h"

#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QHash>

namespace {
// The two maps change together: byKey owns each ClassInfo and byName merely points at it, so an
// entry left behind in byName would dangle.
struct Registry {
    QHash<QString, std::shared_ptr<ClassInfo>> byKey; // key: lower-case name
    // The same classes under their names as registered: most look-ups spell a name the way it
    // was registered and are answered here without lower-casing it.
    QHash<QString, ClassInfo*> byName;
};

Registry& registry() {
    static Registry r;
    return r;
}

QString keyOf(const QString& name) {
    return name.toLower();
}
} // namespace

ClassInfo::ClassInfo(QString name, const ClassInfo* parent, Factory factory)
    : m_name(std::move(name)), m_parent(parent), m_factory(std::move(factory)) {}

// A class inherits from itself. A null argument gives false, as the walk ends before null is
// compared.
bool ClassInfo::InheritsFrom(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->m_parent)
        if (c == other) return true;
    return false;
}

bool ClassInfo::InheritsFrom(const QString& className) const {
    for (const ClassInfo* c = this; c; c = c->m_parent)
        if (c->m_name.compare(className, Qt::CaseInsensitive) == 0) return true;
    return false;
}

TObject* ClassInfo::Create() const {
    if (!m_factory)
        throw EAbstractError(
            QStringLiteral("Cannot create an instance of the abstract class %1").arg(m_name));
    return m_factory();
}

// Returns the object so that the call can be chained onto Register. A null argument leaves that
// function to the ancestors.
ClassInfo& ClassInfo::SetClassFunctions(CreateWithFunction createWith, ReleaseFunction release) {
    m_createWith = createWith;
    m_release = release;
    return *this;
}

// Searched separately from Release, so the two functions may come from different ancestors.
ClassInfo::CreateWithFunction ClassInfo::CreateWith() const {
    for (const ClassInfo* c = this; c; c = c->m_parent)
        if (c->m_createWith) return c->m_createWith;
    return nullptr;
}

ClassInfo::ReleaseFunction ClassInfo::Release() const {
    for (const ClassInfo* c = this; c; c = c->m_parent)
        if (c->m_release) return c->m_release;
    return nullptr;
}

// A property of the same name is replaced in place and keeps its position. Appending may move the
// vector's storage, so pointers from FindProperty or AllProperties don't outlast it.
void ClassInfo::AddProperty(PropertyInfo property) {
    for (auto& p : m_properties)
        if (p.name.compare(property.name, Qt::CaseInsensitive) == 0) {
            p = std::move(property);
            return;
        }
    m_properties.push_back(std::move(property));
}

const PropertyInfo* ClassInfo::FindProperty(const QString& name) const {
    for (const ClassInfo* c = this; c; c = c->m_parent)
        for (const auto& p : c->m_properties)
            if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

std::vector<const PropertyInfo*> ClassInfo::AllProperties() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->m_parent)
        chain.insert(chain.begin(), c);
    std::vector<const PropertyInfo*> result;
    for (const ClassInfo* c : chain)
        for (const auto& p : c->m_properties) {
            // The search starts at this class, so a different address means that a nearer class
            // redeclared the name. The redeclared property is listed at the descendant's position.
            if (FindProperty(p.name) != &p) continue; // hidden by a descendant's property of the same name
            result.push_back(&p);
        }
    return result;
}

namespace ClassRegistry {

ClassInfo& Register(const QString& name, const ClassInfo* parent, ClassInfo::Factory factory) {
    auto& r = registry();
    const QString key = keyOf(name);
    auto it = r.byKey.find(key);
    // The first registration wins: a second one, even in another letter case, has its parent and
    // factory ignored.
    if (it != r.byKey.end()) return **it;
    // Allocated on its own, so the address handed out and kept as a parent stays valid when the
    // hash grows.
    auto info = std::make_shared<ClassInfo>(name, parent, std::move(factory));
    r.byKey.insert(key, info);
    r.byName.insert(name, info.get());
    return *info;
}

const ClassInfo* Find(const QString& name) {
    auto& r = registry();
    const auto exact = r.byName.constFind(name);
    if (exact != r.byName.constEnd()) return *exact;
    auto it = r.byKey.constFind(keyOf(name));
    return it == r.byKey.constEnd() ? nullptr : it->get();
}

const ClassInfo& Get(const QString& name) {
    if (const ClassInfo* c = Find(name)) return *c;
    throw EClassNotFound(Format(SysConsts::SClassNotFound(), {name}));
}

void Unregister(const QString& name) {
    auto& r = registry();
    const auto it = r.byKey.constFind(keyOf(name));
    if (it == r.byKey.constEnd()) return;
    // Goes before the erase, which frees the ClassInfo this name is read from. The registered
    // spelling is needed because the argument may differ in case.
    r.byName.remove((*it)->Name());
    r.byKey.erase(it);
}

} // namespace ClassRegistry

TObject::~TObject() = default;

// The null parent ends the walks up the chain, and the empty factory makes Create raise.
const ClassInfo& TObject::StaticClassInfo() {
    static ClassInfo& info = ClassRegistry::Register(QStringLiteral("TObject"), nullptr, {});
    return info;
}

// ClassType is virtual, so the search begins at the object's actual class.
const PropertyInfo* FindPropInfo(const TObject* object, const QString& name) {
    return object ? object->ClassType().FindProperty(name) : nullptr;
}

QVariant GetPropValue(const TObject* object, const QString& name) {
    const PropertyInfo* p = FindPropInfo(object, name);
    // A null object or a property without a getter is reported as unknown too.
    if (!p || !p->get) throw EPropertyError(Format(SysConsts::SUnknownProperty(), {name}));
    return p->get(object);
}

void SetPropValue(TObject* object, const QString& name, const QVariant& value) {
    const PropertyInfo* p = FindPropInfo(object, name);
    if (!p) throw EPropertyError(Format(SysConsts::SUnknownProperty(), {name}));
    if (!p->set) throw EPropertyError(QStringLiteral("Property %1 is read-only").arg(name));
    p->set(object, value);
}
