#pragma once

#include "persistence/VaultAttributes.h"
#include "persistence/VaultObject.h"

#include <memory>

class TVaultObjectReference;

// An attribute that holds persistent objects. It checks every object it takes (class, connector and
// ownership) before anything changes, so a refused object leaves the attribute and its owner untouched.
class TVaultComplex : public TVaultAttribute {
    COURTLOG_CLASSINFO(TVaultComplex)
public:
    bool AllowOwned() const { return GetAllowOwned(); }
    // The owner object's connector, else the default connector; "Unassigned connector" with neither.
    TVaultConnector* Connector() const { return GetConnector(); }
    // The class the objects must be (or derive from): the metadata's, TVaultObject without metadata.
    const ClassInfo& RequiredClass() const;
    QString RequiredClassName() const;
    TVaultStorageKind StorageKind() const;

    virtual void ValidateObject(TVaultObject* object);
    // The object is being destroyed although this attribute still holds it: drop it without freeing.
    virtual void ForgetObject(TVaultObject*) {}
    virtual bool AttachObject(TVaultObject*) { return false; }
    virtual bool DetachObject(TVaultObject*) { return false; }

protected:
    virtual bool GetAllowOwned() const { return false; }
    virtual TVaultConnector* GetConnector() const;
    // Refuses an object the owner already (directly or through its own owners) is part of, and an object
    // that already has an owner: either would free the object twice or never.
    void CheckOwnership(TVaultObject* object, bool ownerRecursionIsValidation);
};

// An attribute that holds one object.
class TVaultElement : public TVaultComplex {
    COURTLOG_CLASSINFO(TVaultElement)
public:
    TVaultObject* Value() { return GetValue(); }
    void SetValue(TVaultObject* object) { SetObjectValue(object); }
    virtual bool HasValue() const = 0;
    bool AttachObject(TVaultObject* object) override;
    bool DetachObject(TVaultObject* object) override;

protected:
    // A new object of the required class on the attribute's connector.
    virtual TVaultObject* CreateObject();
    virtual TVaultObject* GetValue() = 0;
    // Checks the object, then the kinds store it.
    virtual void SetObjectValue(TVaultObject* object) = 0;
    TVaultObject* GetAsObject() const override { return const_cast<TVaultElement*>(this)->GetValue(); }
    void SetAsObjectValue(TVaultObject* object) override { SetObjectValue(object); }
    bool GetIsNull() const override;
};

// A part: one object that the owner owns and embeds. Reading the value always gives an object.
class TVaultPart : public TVaultElement {
    COURTLOG_CLASSINFO(TVaultPart)
public:
    ~TVaultPart() override;
    TVaultAttributeType AttributeType() const override { return atPart; }

    bool HasValue() const override { return m_object != nullptr; }
    void ValidateObject(TVaultObject* object) override;
    void ForgetObject(TVaultObject* object) override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The name, the empty identifier, then the record of the object (a new default one when the part
    // holds none); reading replaces the held object by the one read.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    TVaultPart() = default;
    // Marking the part unchanged also marks its object unchanged.
    void SetIsChangedValue(bool value) override;
    TVaultObject* GetValue() override;
    void SetObjectValue(TVaultObject* object) override;
    bool GetAllowOwned() const override { return StorageKind() == skExternal; }
    bool GetIsChanged() const override;
    bool GetIsDefault() const override;

private:
    // Detaches the held object and gives back the part's reference on it.
    void DropObject();
    TVaultObject* m_object = nullptr;
};

// A reference: points at one object by class and Id through an owning object reference.
class TVaultReference : public TVaultElement {
    COURTLOG_CLASSINFO(TVaultReference)
public:
    ~TVaultReference() override;
    TVaultAttributeType AttributeType() const override { return atReference; }

    TVaultObjectReference* ObjectReference();
    void SetAllowOwned(bool value) { m_allowOwned = value; }
    // An own connector (null: the complex's).
    void SetConnector(TVaultConnector* connector);
    bool IsBroken() const;
    QString ObjectClassName() const;
    QString ObjectId() const;
    const ClassInfo& ObjectClass() const;

    bool HasValue() const override;
    bool HasReference() const;
    // Unloads the object (DestroyInstance): a reference that was given its object names nothing then.
    void DestroyObject();
    // Unloads the object but goes on naming it, so it can be loaded again.
    void UnloadObject();
    void ReferenceObject(const ClassInfo* objectClass, const QString& objectId);
    void ReferenceObject(const QString& objectClassName, const QString& objectId);
    void ValidateObject(TVaultObject* object) override;
    void ForgetObject(TVaultObject* object) override;
    void Reset() override;
    void Assign(const TObject* source) override;
    // The name, the empty identifier, then the class name and Id of the object named; reading names
    // the object without loading it.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;

protected:
    TVaultReference() = default;
    TVaultObject* GetValue() override;
    void SetObjectValue(TVaultObject* object) override;
    TVaultObject* CreateObject() override;
    virtual TVaultObject* RetrieveObject();
    bool GetAllowOwned() const override { return m_allowOwned; }
    TVaultConnector* GetConnector() const override;
    bool GetIsDefault() const override;

private:
    std::unique_ptr<TVaultObjectReference> m_reference;
    bool m_allowOwned = false;
    TVaultConnector* m_ownConnector = nullptr;
};
