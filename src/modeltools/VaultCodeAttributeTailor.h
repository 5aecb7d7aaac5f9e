#pragma once

// The members generated behind an attribute in its host class: the field holding the attribute
// object, the value property with its getter and setter, a container's count property and its
// list methods, each with its implementation routine.

#include "modeltools/VaultCodeAttributeNaming.h"
#include "modeltools/VaultCodeMetadata.h"

#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <vector>

// "Add", "Clear", "Delete", "IndexOf", "Insert", "Remove".
QString VaultMethodPrefix(TVaultCodeContainerMethodType type);
// The prefix followed by the attribute's name for mtClear ("ClearItems") and by its singular
// name for the others ("AddItem").
QString VaultMethodName(TVaultCodeAttribute& attribute, TVaultCodeContainerMethodType type);

// Makes and remakes the members of one attribute; lives as long as the attribute. A member the
// host class already declares by hand is adopted as it is: only what the tailor made itself is
// ever deleted, so a hand-written body is never lost to a second Apply.
class TVaultCodeAttributeTailor {
public:
    explicit TVaultCodeAttributeTailor(TVaultCodeAttribute* attribute);
    // The members made in a class stay there; those made without one are freed.
    virtual ~TVaultCodeAttributeTailor();
    TVaultCodeAttributeTailor(const TVaultCodeAttributeTailor&) = delete;
    TVaultCodeAttributeTailor& operator=(const TVaultCodeAttributeTailor&) = delete;

    TVaultCodeAttribute* Attribute() const { return m_attribute; }
    TVaultCodeClass* HostClass() const { return m_attribute->HostClass(); }
    // The members of the last Apply, made or adopted; null once freed elsewhere.
    TVaultCodeField* Field() const;
    TVaultCodeProperty* ValueProp() const;
    TVaultCodeProperty* CountProp() const;

    QString FieldName() const { return VaultFieldName(*m_attribute); }
    QString FieldValueName() const { return VaultFieldValueName(*m_attribute); }
    QString SingularName() const { return VaultSingularName(*m_attribute); }
    QString CountGetterCode() const { return VaultCountGetterCode(*m_attribute); }
    QString ValueGetterCode() const { return VaultValueGetterCode(*m_attribute); }
    QString ValueSetterCode() const { return VaultValueSetterCode(*m_attribute); }

    bool IsArray() const { return m_isArray; }
    void SetIsArray(bool value);
    // All six when the tailor is made.
    TVaultCodeContainerMethodTypes MethodTypes() const { return m_methodTypes; }
    void SetMethodTypes(TVaultCodeContainerMethodTypes types);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);

    // Deletes the members the previous Apply made (adopted ones are only let go of), then makes
    // the field, the value property and, for a container, the count property in the host class,
    // adopting any the class declares already, and the container methods of MethodTypes.
    void Apply();
    // A new container method with its routine, named and bodied for Type.
    TVaultCodeMethod* CreateMethod(TVaultCodeContainerMethodType type);
    TVaultCodeMethod* GetMethodByType(TVaultCodeContainerMethodType type) const;
    void SetMethodByType(TVaultCodeContainerMethodType type, TVaultCodeMethod* method);
    // The container methods in the order Apply made or adopted them.
    QList<TVaultCodeMethod*> GetMethods() const;
    int MethodCount() const { return int(GetMethods().size()); }
    // Whether the tailor made Node (rather than adopting it from the class).
    bool IsGenerated(const TVaultCodeObject* node) const;
    // Deletes every member the tailor made, with the accessors and routines it made for them;
    // the members it adopted are only let go of.
    void ReleaseAll();

    // Called whenever IsArray, MethodTypes or ReadOnly changes, and when the attribute's name or
    // visibility changes.
    virtual void Changed() {}

private:
    using NodeRef = std::unique_ptr<TVaultCodeObjectLink>;

    NodeRef MakeRef(TVaultCodeObject* node = nullptr) const;
    // A method named Name with a routine of its own: in the host class with the routine in its
    // module's implementation section, or free-standing when there is no host class.
    TVaultCodeMethod* CreateMethodWithProc(const QString& name, TVaultCodeVisibility visibility);
    // The host class's method of that name when it declares one, else a new one with a routine.
    TVaultCodeMethod* AdoptOrCreateMethod(const QString& name, TVaultCodeVisibility visibility);
    TVaultCodeProperty* CreateValueProp();
    TVaultCodeProperty* CreateCountProp();
    // Deletes Node (and the routines and accessors made with it) when the tailor made it.
    void Discard(TVaultCodeObject* node);
    template <class T> T* Remember(T* node);

    TVaultCodeAttribute* m_attribute;
    NodeRef m_field;
    NodeRef m_valueProp;
    NodeRef m_countProp;
    std::array<NodeRef, 6> m_methods;
    std::vector<NodeRef> m_methodList;
    // Every node the tailor made and that still exists.
    std::vector<NodeRef> m_generated;
    TVaultCodeContainerMethodTypes m_methodTypes{mtAdd, mtClear, mtDelete, mtIndexOf, mtInsert, mtRemove};
    bool m_isArray = false;
    bool m_readOnly = false;
};
