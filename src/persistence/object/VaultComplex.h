#pragma once

#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultObject.h"
#include "persistence/stream/VaultStreamFormat.h"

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
    // Whether the attribute takes over the count of an object it is given, as parts do, instead of
    // taking a count of its own, as references do.
    virtual bool AdoptsCount() const { return true; }
    // The object is being destroyed although this attribute still holds it: drop it without freeing.
    virtual void ForgetObject(TVaultObject*) {}
    virtual bool AttachObject(TVaultObject*) { return false; }
    virtual bool DetachObject(TVaultObject*) { return false; }

protected:
    virtual bool GetAllowOwned() const { return false; }
    virtual TVaultConnector* GetConnector() const;
    // One object record read from the device with the attribute's connector; the caller owns the object.
    TVaultPtr<TVaultObject> ReadStreamObject(QIODevice* record);
    // The next record of the reader, which must hold a persistent object, read with the attribute's
    // connector (whether it is of the required class is the caller's check); the caller owns it.
    TVaultObject* ReadRecordObject(TReader& reader);
    // The format objects are written to external storage in: the connector's blob stream format, with
    // XML standing in for JSON, which has no form of objects in a stream here.
    TVaultStreamFormat StreamWriteFormat() const;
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
    // External storage of the value in the connector's blob stream format: the value's record (binary),
    // or that record as an XML document (XML, and also JSON, which has no form of its own here). Loading
    // reads one object and makes it the value; a stream at its end gives no value, and JSON reads
    // nothing. A stream that cannot be read raises its error and leaves the value as it was.
    virtual void LoadObjectFromStream(QIODevice* stream);
    // Writes nothing when there is no value.
    virtual void SaveObjectToStream(QIODevice* stream);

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
    bool AdoptsCount() const override { return false; }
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
