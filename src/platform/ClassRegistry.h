#pragma once

#include "platform/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class TObject;
class ClassInfo;

// The kind of a published property, as streaming and the "by name" setters see it.
enum class PropertyKind { Integer, Int64, Float, Currency, DateTime, String, Boolean, Enumeration, Object };

// One published property: read and written by name, running the same getter and setter a
// C++ caller runs (with all their side effects).
struct PropertyInfo {
    QString name;
    PropertyKind kind = PropertyKind::Integer;
    std::function<QVariant(const TObject*)> get;
    std::function<void(TObject*, const QVariant&)> set; // empty for read-only properties
    QStringList enumNames;                              // Enumeration: the names of the values, lowest first
    // The declared default: streaming leaves out a property that holds it. Ordinal properties
    // without one (invalid) are always streamed; texts are left out when empty.
    QVariant defaultValue;
    // Object: the declared class of the property's objects (a property path goes on in it).
    std::function<const ClassInfo*()> objectClass;
    bool IsReadOnly() const { return !set; }
};

// The run-time information of one class: its name, its parent, how to make an instance and
// its published properties. Names are matched without regard to case.
class ClassInfo {
public:
    using Factory = std::function<TObject*()>;
    // Class functions, for callers that know a class only by its information (the object stream
    // making the object of a record): a new instance made with an argument, which the caller then
    // owns, and the way to give back an instance the caller could not finish.
    using CreateWithFunction = TObject* (*)(const ClassInfo& cls, TObject* arg);
    using ReleaseFunction = void (*)(TObject* object);

    ClassInfo(QString name, const ClassInfo* parent, Factory factory);

    const QString& Name() const { return m_name; }
    const ClassInfo* Parent() const { return m_parent; }
    bool InheritsFrom(const ClassInfo* other) const;
    bool InheritsFrom(const QString& className) const;
    bool CanCreate() const { return bool(m_factory); }
    // A new instance; EAbstractError when the class has no factory.
    TObject* Create() const;

    // A class hands each class function down to its descendants until one sets its own. Null when
    // neither the class nor an ancestor set it.
    ClassInfo& SetClassFunctions(CreateWithFunction createWith, ReleaseFunction release);
    CreateWithFunction CreateWith() const;
    ReleaseFunction Release() const;

    void AddProperty(PropertyInfo property);
    // Own properties first, then the parent's (a property redeclared by a descendant hides the parent's).
    const PropertyInfo* FindProperty(const QString& name) const;
    const std::vector<PropertyInfo>& OwnProperties() const { return m_properties; }
    // Every property, the root class's first, in declaration order.
    std::vector<const PropertyInfo*> AllProperties() const;

private:
    QString m_name;
    const ClassInfo* m_parent;
    Factory m_factory;
    std::vector<PropertyInfo> m_properties;
    CreateWithFunction m_createWith = nullptr;
    ReleaseFunction m_release = nullptr;
};

// The registry of classes by name. Registration happens in the subsystems' start-up routines.
namespace ClassRegistry {
// Registers a class (or answers the one already registered under that name).
ClassInfo& Register(const QString& name, const ClassInfo* parent, ClassInfo::Factory factory = {});
const ClassInfo* Find(const QString& name);
// The class of that name; EClassNotFound "Class %s not found" when there is none.
const ClassInfo& Get(const QString& name);
void Unregister(const QString& name);
// A registered class, open for filling its property table: start-up routines publish properties this way.
inline ClassInfo& Editable(const ClassInfo& info) {
    // Every class the registry hands out is its own, held without const.
    return const_cast<ClassInfo&>(info);
}
} // namespace ClassRegistry

// The root of every class that takes part in the registry.
class TObject {
public:
    virtual ~TObject();
    static const ClassInfo& StaticClassInfo();
    virtual const ClassInfo& ClassType() const { return StaticClassInfo(); }
    const QString& ClassName() const { return ClassType().Name(); }
    bool InheritsFrom(const ClassInfo& info) const { return ClassType().InheritsFrom(&info); }
    template <class T> bool Is() const { return dynamic_cast<const T*>(this) != nullptr; }
};

// In a class body: declares the class's run-time information.
#define COURTLOG_CLASSINFO(Class)                                                                            \
public:                                                                                                      \
    static const ClassInfo& StaticClassInfo();                                                               \
    const ClassInfo& ClassType() const override {                                                            \
        return StaticClassInfo();                                                                            \
    }                                                                                                        \
                                                                                                             \
private:

// In the class's source: defines its run-time information, registered by name on first use.
// Factory is an expression of type ClassInfo::Factory (empty braces for abstract classes).
#define COURTLOG_DEFINE_CLASSINFO(Class, Parent, Factory)                                                    \
    const ClassInfo& Class::StaticClassInfo() {                                                              \
        static ClassInfo& info =                                                                             \
            ClassRegistry::Register(QStringLiteral(#Class), &Parent::StaticClassInfo(), Factory);            \
        return info;                                                                                         \
    }

// The same for a class that sets its class functions (ClassInfo::SetClassFunctions), so they are in
// place from the first use of its information on.
#define COURTLOG_DEFINE_CLASSINFO_FUNCTIONS(Class, Parent, Factory, CreateWith, Release)                     \
    const ClassInfo& Class::StaticClassInfo() {                                                              \
        static ClassInfo& info =                                                                             \
            ClassRegistry::Register(QStringLiteral(#Class), &Parent::StaticClassInfo(), Factory)             \
                .SetClassFunctions(CreateWith, Release);                                                     \
        return info;                                                                                         \
    }

// Properties by name. Unknown names raise EPropertyError "Property %s does not exist";
// writing a read-only property raises EPropertyError "Property %s is read-only".
QVariant GetPropValue(const TObject* object, const QString& name);
void SetPropValue(TObject* object, const QString& name, const QVariant& value);
const PropertyInfo* FindPropInfo(const TObject* object, const QString& name);

namespace ClassRegistryDetail {
// A pointer to one of the registry's classes: an object-typed property.
template <class T> constexpr bool IsObjectPointer() {
    if constexpr (std::is_pointer_v<T>)
        return std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>;
    else
        return false;
}
template <class V> constexpr PropertyKind KindOf() {
    using T = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<T, bool>)
        return PropertyKind::Boolean;
    else if constexpr (std::is_same_v<T, qint64>)
        return PropertyKind::Int64;
    else if constexpr (std::is_enum_v<T>)
        return PropertyKind::Enumeration;
    else if constexpr (std::is_integral_v<T>)
        return PropertyKind::Integer;
    else if constexpr (std::is_floating_point_v<T>)
        return PropertyKind::Float;
    else if constexpr (std::is_same_v<T, Currency>)
        return PropertyKind::Currency;
    else if constexpr (std::is_same_v<T, QString>)
        return PropertyKind::String;
    else
        return PropertyKind::Object;
}
template <class V> QVariant ToVariant(const V& v) {
    using T = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<T, Currency>)
        return QVariant::fromValue(v.Raw());
    else if constexpr (std::is_enum_v<T>)
        return QVariant::fromValue(int(v));
    else if constexpr (IsObjectPointer<T>())
        return QVariant::fromValue(const_cast<TObject*>(static_cast<const TObject*>(v)));
    else
        return QVariant::fromValue(v);
}
template <class V> V FromVariant(const QVariant& v) {
    using T = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<T, Currency>)
        return Currency::FromRaw(v.toLongLong());
    else if constexpr (std::is_enum_v<T>)
        return T(v.toInt());
    else if constexpr (IsObjectPointer<T>())
        return dynamic_cast<T>(v.value<TObject*>());
    else
        return v.value<T>();
}
} // namespace ClassRegistryDetail

// A property from a getter and (optionally) a setter member function.
template <class C, class G, class S>
PropertyInfo MakeProperty(const QString& name, G (C::*getter)() const, void (C::*setter)(S)) {
    PropertyInfo p;
    p.name = name;
    p.kind = ClassRegistryDetail::KindOf<G>();
    if constexpr (ClassRegistryDetail::IsObjectPointer<std::remove_cvref_t<G>>())
        p.objectClass = [] {
            return &std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<G>>>::StaticClassInfo();
        };
    p.get = [getter](const TObject* o) {
        return ClassRegistryDetail::ToVariant((static_cast<const C*>(o)->*getter)());
    };
    if (setter)
        p.set = [setter](TObject* o, const QVariant& v) {
            (static_cast<C*>(o)->*setter)(ClassRegistryDetail::FromVariant<std::remove_cvref_t<S>>(v));
        };
    return p;
}

template <class C, class G> PropertyInfo MakeReadOnlyProperty(const QString& name, G (C::*getter)() const) {
    return MakeProperty<C, G, G>(name, getter, nullptr);
}
