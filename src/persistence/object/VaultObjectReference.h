#pragma once

#include "persistence/stream/VaultClasses.h"

#include <QString>

#include <memory>

class TVaultObject;
class TVaultComplex;

// Names a persistent object by class name and Id and may hold the loaded object itself. An owning
// reference holds one reference count on its object and registers its owner attribute in the object's
// RefBy list. States: empty, named, loaded (owned or not), broken (the last dereference found nothing).
//
// The stored name is the reference's own: ReferenceObject and reading set it, Reset clears it, and giving
// the reference an object it did not name clears it too. Unloading the object leaves the stored name as it
// is, so a reference that was only given an object names nothing once that object is gone, while one that
// was named (and loaded through its name) still names it and can load it again.
class TVaultObjectReference : public TVaultStreamable {
    COURTLOG_CLASSINFO(TVaultObjectReference)
public:
    TVaultObjectReference() = default;
    TVaultObjectReference(TVaultObject* instance, TVaultComplex* owner, bool ownsInstance);
    ~TVaultObjectReference() override;
    TVaultObjectReference(const TVaultObjectReference&) = delete;
    TVaultObjectReference& operator=(const TVaultObjectReference&) = delete;

    // An empty reference for the owner that names what source names, then owning as asked.
    static std::unique_ptr<TVaultObjectReference> Clone(const TVaultObjectReference* source,
                                                        TVaultComplex* owner, bool ownsInstance);
    void Assign(const TObject* source) override;

    // The loaded object; null when nothing is loaded or the reference is broken.
    TVaultObject* Instance() const { return m_instance; }
    // Another object than the one referred to clears the stored name; the ownership setting is kept.
    void SetInstance(TVaultObject* instance);
    void AssignInstance(TVaultObject* instance) { SetInstance(instance); }
    bool OwnsInstance() const { return m_ownsInstance; }
    void SetOwnsInstance(bool value);
    TVaultComplex* Owner() const { return m_owner; }

    // The class name and Id of the loaded object, else the stored ones.
    QString ObjectClassName() const;
    QString ObjectId() const;
    // The registered class of ObjectClassName ("Class %s not registered" when there is none).
    const ClassInfo& ObjectClass() const;
    QString Signature() const;

    // The loaded object, or the one the connector retrieves for the stored name (null and broken when
    // none is found); a broken reference is tried again only with retry.
    TVaultObject* Dereference(TVaultConnector* connector, bool ownsInstance, bool retry = false);
    // Unloads the object, giving back the reference count an owning reference holds; the stored name
    // stays as it is (see above) and a broken reference is no longer broken.
    void DestroyInstance();
    // Unloads the object but first keeps its class and Id as the stored name, so the reference goes on
    // naming it (for holders that must still know what they pointed at).
    void UnloadInstance();
    // The loaded object is being destroyed elsewhere: keep its name, let go of the pointer, free nothing.
    void ForgetInstance();
    // The broker's loading data handed over with the name; shared by the references assigned from this one
    // and freed with the last of them.
    TObject* ObjectData() const { return m_objectData.get(); }
    // Loads the object through the object data (which must be present; "Unassigned object data" when it
    // is not): the object becomes the instance, owned, or the reference breaks when none is found.
    void RetrieveObjectFromObjectData(TVaultConnector* connector);

    bool Equals(const QString& objectClassName, const QString& objectId) const;
    bool Equals(const TVaultObject* object) const;
    bool HasInstance() const { return m_instance != nullptr; }
    bool HasReference() const { return !ObjectClassName().isEmpty(); }
    bool IsBroken() const { return m_broken; }

    // Nothing when the stored name is already that one; otherwise unloads the object and stores the name
    // and the object data.
    void ReferenceObject(const QString& objectClassName, const QString& objectId,
                         std::shared_ptr<TObject> objectData = {});
    void ReferenceObject(const ClassInfo& objectClass, const QString& objectId,
                         std::shared_ptr<TObject> objectData = {});
    void Reset();

    // As a record of its own: two empty short texts, then the class name and the Id.
    void ReadObject(TReader& reader) override;
    void WriteObject(TWriter& writer) override;
    // Inside an attribute entry: the class name and the Id as short texts, then vaNull twice (the
    // shape of the record of an object without attributes).
    void ReadAsObject(TReader& reader);
    void WriteAsObject(TWriter& writer);

private:
    // Replaces the loaded object; the new one starts unowned and then takes the asked ownership.
    void ReplaceInstance(TVaultObject* instance, bool ownsInstance);
    void Own();
    void Disown();
    // The stored name becomes the loaded object's.
    void KeepName();
    // A retrieved object (with the count its retrieval gave) becomes the instance, or the reference
    // breaks when there is none.
    void TakeRetrieved(TVaultObject* retrieved, bool ownsInstance);

    TVaultObject* m_instance = nullptr;
    bool m_broken = false;
    QString m_objectClassName;
    QString m_objectId;
    std::shared_ptr<TObject> m_objectData;
    TVaultComplex* m_owner = nullptr;
    bool m_ownsInstance = false;
};
