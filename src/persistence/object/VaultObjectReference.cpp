/*
 * Keeps a link to a persistent object, held as a bare class name and Id, as a loaded object, or as
 * both. Dereference and RetrieveObjectFromObjectData load through TVaultObject::Retrieve and pass
 * the result to TakeRetrieved, while SetInstance takes an object the caller already has. An object
 * found either way goes through ReplaceInstance, which gives back the old object's count before
 * taking one on the new. m_ownsInstance tells whether a count is held, so it has to change
 * together with Own and Disown. Streaming carries just the name, and the object is loaded later.
 */
#include "persistence/object/VaultObjectReference.h"

#include "persistence/object/VaultConnector.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObject.h"
#include "persistence/object/VaultObjectConsts.h"
#include "platform/ValueStream.h"

COURTLOG_DEFINE_CLASSINFO(TVaultObjectReference, TVaultStreamable, ([] { return new TVaultObjectReference; }))

TVaultObjectReference::TVaultObjectReference(TVaultObject* instance, TVaultComplex* owner, bool ownsInstance)
    : m_owner(owner), m_ownsInstance(ownsInstance) {
    // With a null instance just the ownership setting is kept, and SetInstance applies it to an
    // object given later.
    ReplaceInstance(instance, ownsInstance);
}

TVaultObjectReference::~TVaultObjectReference() {
    DestroyInstance();
}

std::unique_ptr<TVaultObjectReference> TVaultObjectReference::Clone(const TVaultObjectReference* source,
                                                                    TVaultComplex* owner, bool ownsInstance) {
    auto result = std::make_unique<TVaultObjectReference>();
    result->m_owner = owner;
    result->Assign(source);
    // Assign ran with ownership off, so the count and the RefBy entry for m_owner are taken here,
    // once.
    result->SetOwnsInstance(ownsInstance);
    return result;
}

void TVaultObjectReference::Assign(const TObject* object) {
    TVaultStreamable::Assign(object);
    const auto* source = dynamic_cast<const TVaultObjectReference*>(object);
    if (!source || source == this) return;
    if (!source->m_instance && !source->HasReference()) {
        // ReferenceObject would not do here: empty names match the empty stored name of a
        // reference that was merely given an object, and that object would stay loaded.
        Reset();
    } else {
        ReferenceObject(source->m_objectClassName, source->m_objectId);
        if (source->m_instance) SetInstance(source->m_instance);
    }
    m_objectData = source->m_objectData;
}

void TVaultObjectReference::SetInstance(TVaultObject* instance) {
    if (instance && instance == m_instance) return;
    // When nothing is loaded, an object whose persistent signature matches the stored name leaves
    // that name in place. Null on a named reference clears the name.
    if (!Equals(instance)) {
        DestroyInstance();
        m_objectClassName.clear();
        m_objectId.clear();
        m_objectData.reset();
    }
    ReplaceInstance(instance, m_ownsInstance);
}

void TVaultObjectReference::ReplaceInstance(TVaultObject* instance, bool ownsInstance) {
    // The object already loaded keeps the count it is held by.
    if (instance == m_instance) {
        SetOwnsInstance(ownsInstance);
        return;
    }
    DestroyInstance();
    m_instance = instance;
    m_broken = false;
    // Reset after DestroyInstance, which needs the old flag to give back the old count, and before
    // SetOwnsInstance, which would return at once on an unchanged flag and take no count for the
    // new object.
    m_ownsInstance = false;
    SetOwnsInstance(ownsInstance);
}

void TVaultObjectReference::SetOwnsInstance(bool value) {
    if (value == m_ownsInstance) return;
    if (value)
        Own();
    else
        Disown();
    m_ownsInstance = value;
}

void TVaultObjectReference::Own() {
    if (!m_instance) return;
    m_instance->AddRef();
    if (m_owner) m_instance->AddRefBy(m_owner);
}

void TVaultObjectReference::Disown() {
    if (!m_instance) return;
    // From a count of 1 the pointer is cleared and Free gives back the last count; from 2 the
    // reference stays loaded, now unowned.
    TVaultObject* instance = m_instance;
    if (m_owner) instance->RemoveRefBy(m_owner);
    // Giving back the last count would leave this reference pointing at a destroyed object: the object is
    // unloaded as DestroyInstance would.
    if (instance->RefCount() <= 1) m_instance = nullptr;
    instance->Free();
}

void TVaultObjectReference::DestroyInstance() {
    // Only an owned object is known to be alive here.
    TVaultObject* instance = m_instance;
    // Cleared before the count goes back, so a call into this reference while Free runs finds
    // nothing loaded. An unowned pointer is dropped without being followed.
    m_instance = nullptr;
    m_broken = false;
    if (!instance || !m_ownsInstance) return;
    if (m_owner) instance->RemoveRefBy(m_owner);
    instance->Free();
}

void TVaultObjectReference::UnloadInstance() {
    KeepName();
    DestroyInstance();
}

void TVaultObjectReference::ForgetInstance() {
    // Reads the object, so it must still answer ClassName and Id when this is called.
    KeepName();
    m_instance = nullptr;
}

void TVaultObjectReference::KeepName() {
    if (!m_instance) return;
    m_objectClassName = m_instance->ClassName();
    m_objectId = m_instance->Id();
}

QString TVaultObjectReference::ObjectClassName() const {
    return m_instance ? m_instance->ClassName() : m_objectClassName;
}

QString TVaultObjectReference::ObjectId() const {
    return m_instance ? m_instance->Id() : m_objectId;
}

const ClassInfo& TVaultObjectReference::ObjectClass() const {
    return *VaultMetadata::VaultGetClass(ObjectClassName());
}

QString TVaultObjectReference::Signature() const {
    if (!HasReference()) return {};
    return ObjectClassName() + u'.' + ObjectId();
}

TVaultObject* TVaultObjectReference::Dereference(TVaultConnector* connector, bool ownsInstance, bool retry) {
    // ownsInstance counts only when a load happens; an object already loaded keeps the ownership
    // it has.
    if (m_instance) return m_instance;
    if (m_broken && !retry) return nullptr;
    VaultCheckConnector(connector);
    TVaultObject* retrieved = nullptr;
    if (HasReference())
        retrieved =
            TVaultObject::Retrieve(ObjectClass(), m_objectId, false, false, connector, m_objectData.get());
    // An empty reference arrives here with null and becomes broken as well.
    TakeRetrieved(retrieved, ownsInstance);
    return m_instance;
}

void TVaultObjectReference::RetrieveObjectFromObjectData(TVaultConnector* connector) {
    if (!m_objectData) throw EVaultError(QString::fromLatin1(VaultObjectConsts::SUnassignedObjectData));
    // The data stays with this reference while the object is loaded with it.
    const std::shared_ptr<TObject> objectData = m_objectData;
    // The local share keeps the loading data alive even if this reference drops its own during the
    // load.
    TakeRetrieved(
        TVaultObject::Retrieve(ObjectClass(), m_objectId, false, false, connector, objectData.get()), true);
}

void TVaultObjectReference::TakeRetrieved(TVaultObject* retrieved, bool ownsInstance) {
    if (!retrieved) {
        DestroyInstance();
        m_broken = true;
        return;
    }
    // With ownership, a retrieval count of 1 goes to 2 here and back to 1 at Free. Without it the
    // count is still 1 below, so the reference ends up unloaded but not broken.
    ReplaceInstance(retrieved, ownsInstance);
    // The retrieval's own count goes back. A reference that does not own the object must not be left
    // pointing at it once that count was the last one.
    if (!m_ownsInstance && retrieved->RefCount() <= 1) m_instance = nullptr;
    retrieved->Free();
}

bool TVaultObjectReference::Equals(const QString& objectClassName, const QString& objectId) const {
    // Compares the stored name, not the loaded object's: "order" matches "Order", but Id "a1" does
    // not match "A1".
    return m_objectClassName.compare(objectClassName, Qt::CaseInsensitive) == 0 && m_objectId == objectId;
}

bool TVaultObjectReference::Equals(const TVaultObject* object) const {
    if (!object) return !HasReference();
    // Once loaded, identity decides: another object with the same class and Id is not equal.
    if (m_instance) return m_instance == object;
    return object->EqualsPersistentSignature(m_objectClassName, m_objectId);
}

void TVaultObjectReference::ReferenceObject(const QString& objectClassName, const QString& objectId,
                                            std::shared_ptr<TObject> objectData) {
    if (Equals(objectClassName, objectId)) return;
    m_objectData.reset();
    DestroyInstance();
    m_objectClassName = objectClassName;
    m_objectId = objectId;
    m_objectData = std::move(objectData);
}

void TVaultObjectReference::ReferenceObject(const ClassInfo& objectClass, const QString& objectId,
                                            std::shared_ptr<TObject> objectData) {
    ReferenceObject(objectClass.Name(), objectId, std::move(objectData));
}

void TVaultObjectReference::Reset() {
    DestroyInstance();
    m_objectClassName.clear();
    m_objectId.clear();
    m_objectData.reset();
}

// ---- object stream

void TVaultObjectReference::ReadObject(TReader& reader) {
    reader.ReadStr();
    reader.ReadStr();
    const QString objectClassName = reader.ReadStr();
    const QString objectId = reader.ReadStr();
    // Both names are read before anything changes, so a read that throws leaves the reference as
    // it was.
    DestroyInstance();
    m_objectClassName = objectClassName;
    m_objectId = objectId;
    m_objectData.reset();
}

void TVaultObjectReference::WriteObject(TWriter& writer) {
    writer.WriteStr(QString());
    writer.WriteStr(QString());
    writer.WriteStr(ObjectClassName());
    writer.WriteStr(ObjectId());
}

void TVaultObjectReference::ReadAsObject(TReader& reader) {
    // Without this, ReferenceObject would return early on an unchanged name and keep the object
    // loaded before the read.
    Reset();
    const QString objectClassName = reader.ReadStr();
    const QString objectId = reader.ReadStr();
    ReferenceObject(objectClassName, objectId);
    // The two list ends from WriteAsObject must be consumed, or the next read would start on them.
    reader.ReadListEnd();
    reader.ReadListEnd();
}

void TVaultObjectReference::WriteAsObject(TWriter& writer) {
    writer.WriteStr(ObjectClassName());
    writer.WriteStr(ObjectId());
    writer.WriteListEnd();
    writer.WriteListEnd();
}
