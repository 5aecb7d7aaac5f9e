/*
 * Lets one persistent object hold another, either as a part it owns or as a reference that names
 * an object by class and Id. A new value is validated first, then the old one is given up, then
 * the new one is stored, and Changed() comes last, so an exception from validation leaves the
 * attribute as it was. Reading is not passive: an empty part makes its object on first use, and a
 * reference loads the object it names or the default one from the metadata. Both work against the
 * connector from GetConnector(), which an owner, the default connector or, for a reference, its
 * own setting supplies.
 */
#include "persistence/object/VaultComplex.h"

#include "persistence/object/VaultConnector.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObjectConsts.h"
#include "persistence/object/VaultObjectReference.h"
#include "persistence/stream/VaultMessages.h"
#include "persistence/stream/VaultObjectStream.h"

using namespace VaultObjectConsts;

COURTLOG_DEFINE_CLASSINFO(TVaultComplex, TVaultAttribute, {})
COURTLOG_DEFINE_CLASSINFO(TVaultElement, TVaultComplex, {})
COURTLOG_DEFINE_CLASSINFO(TVaultPart, TVaultElement, ([] { return new TVaultPart; }))
COURTLOG_DEFINE_CLASSINFO(TVaultReference, TVaultElement, ([] { return new TVaultReference; }))

// --- complex -----------------------------------------------------------------------------------------

const ClassInfo& TVaultComplex::RequiredClass() const {
    // Metadata whose ObjectClass() is null also ends at TVaultObject, while RequiredClassName()
    // still gives the name held in the metadata. The two can therefore differ.
    if (Metadata())
        if (const ClassInfo* cls = Metadata()->ObjectClass()) return *cls;
    return TVaultObject::StaticClassInfo();
}

QString TVaultComplex::RequiredClassName() const {
    return Metadata() ? Metadata()->ObjectClassName() : TVaultObject::StaticClassInfo().Name();
}

TVaultStorageKind TVaultComplex::StorageKind() const {
    // Embedded is the answer without metadata, so a part without metadata refuses persistent
    // objects and GetAllowOwned() is false for it.
    return Metadata() ? Metadata()->StorageKind() : skEmbedded;
}

TVaultConnector* TVaultComplex::GetConnector() const {
    TVaultConnector* connector = Owner() ? Owner()->Connector() : nullptr;
    // VaultCheckConnector writes the default connector into the variable it is given. That is a
    // local here, so the owner's own connector setting stays as it is.
    return VaultCheckConnector(connector);
}

void TVaultComplex::ValidateObject(TVaultObject* object) {
    if (!object) return;
    if (!object->ClassType().InheritsFrom(&RequiredClass()))
        throw EVaultValidationError(
            Format(VaultMessages::MsgSInvalidObjectClass(),
                   {object->ClassName(), ClassName(), Name(), RequiredClass().Name()}));
    // The connectors are compared only when the attribute has an owner; without one, just the
    // class is checked.
    if (Owner() && Connector() != object->Connector())
        throw EVaultValidationError(
            Fmt(SInvalidConnector, {object->ClassName(), object->Id(), ClassName(), Name()}));
}

// The object must not be null. The walk starts at the attribute's own owner and goes up: if A owns
// B and B owns C, giving A to an attribute of C passes C and B, meets A and throws. The flag
// chooses only the exception type for this case; an object that already has an owner always raises
// the validation error.
void TVaultComplex::CheckOwnership(TVaultObject* object, bool ownerRecursionIsValidation) {
    for (TVaultObject* owner = Owner(); owner; owner = owner->Owner()) {
        if (owner != object) continue;
        const QString text = Fmt(SOwnershipRecursion, {object->ClassName(), object->Id()});
        if (ownerRecursionIsValidation) throw EVaultValidationError(text);
        throw EVaultError(text);
    }
    if (TVaultComplex* current = object->OwnerAttribute())
        throw EVaultValidationError(
            Fmt(SAlreadyOwned, {object->ClassName(), object->Id(), current->ClassName(), current->Name()}));
}

TVaultPtr<TVaultObject> TVaultComplex::ReadStreamObject(QIODevice* record) {
    TVaultReader reader(record);
    return TVaultPtr<TVaultObject>(ReadRecordObject(reader));
}

TVaultObject* TVaultComplex::ReadRecordObject(TReader& reader) {
    // The reader checked the class: the object is a persistent one.
    return static_cast<TVaultObject*>(TVaultReader::ReadObjectOfClass(
        reader, Connector(), TVaultObject::StaticClassInfo(), RequiredClassName()));
}

TVaultStreamFormat TVaultComplex::StreamWriteFormat() const {
    const TVaultStreamFormat format = Connector()->BlobStreamFormat();
    return format == TVaultStreamFormat::sfBinary ? format : TVaultStreamFormat::sfXML;
}

// --- element -----------------------------------------------------------------------------------------

TVaultObject* TVaultElement::CreateObject() {
    return TVaultObject::Create(RequiredClass(), Connector());
}

bool TVaultElement::AttachObject(TVaultObject* object) {
    SetValue(object);
    // HasValue() is asked first because Value() on an empty part would create an object just for
    // the comparison. Attaching null therefore answers false.
    return HasValue() && Value() == object;
}

bool TVaultElement::DetachObject(TVaultObject* object) {
    if (!HasValue() || Value() != object) return false;
    SetValue(nullptr);
    return true;
}

bool TVaultElement::GetIsNull() const {
    // HasValue() is used rather than the value itself, so asking neither creates nor loads
    // anything. Without metadata, or with UseNull off, an empty attribute is not null.
    return Metadata() && Metadata()->UseNull() && !HasValue();
}

// --- part --------------------------------------------------------------------------------------------

TVaultPart::~TVaultPart() {
    DropObject();
}

void TVaultPart::DropObject() {
    TVaultObject* object = m_object;
    if (!object) return;
    // The member is cleared before the object is detached and freed, so a call that comes back
    // into this part meanwhile finds nothing held and cannot free it twice.
    m_object = nullptr;
    // Whoever else still holds the object must not see it claim an owner that let it go.
    if (object->OwnerAttribute() == this) object->DetachFromOwner();
    object->Free();
}

TVaultObject* TVaultPart::GetValue() {
    if (!m_object) {
        m_object = CreateObject();
        // The part keeps the creation count of the new object, which DropObject gives back.
        // Changed() is not called: making the object on demand is not an edit.
        m_object->AttachToOwner(Owner(), this);
    }
    return m_object;
}

void TVaultPart::ValidateObject(TVaultObject* object) {
    TVaultElement::ValidateObject(object);
    if (!object) return;
    // An embedded part takes only objects that are not stored on their own. This runs after the
    // class and connector checks, and null passes because it just empties the part.
    if (StorageKind() == skEmbedded && object->IsPersistent())
        throw EVaultValidationError(Fmt(SPersistentNotAllowed, {object->ClassName(), object->Id()}));
    if (object == Owner())
        throw EVaultValidationError(Fmt(SOwnershipRecursion, {object->ClassName(), object->Id()}));
    CheckOwnership(object, true);
}

void TVaultPart::ForgetObject(TVaultObject* object) {
    if (object == m_object) m_object = nullptr;
}

void TVaultPart::SetObjectValue(TVaultObject* object) {
    // Giving the part its own object again must end here: further on, CheckOwnership would refuse
    // it as already owned, by this very part.
    if (object == m_object) return;
    ValidateObject(object);
    // Only after validation has passed is the old object let go. The new one's count is adopted,
    // not raised, so the caller must not free it after success. With null the part stays empty
    // until GetValue() makes a new object.
    DropObject();
    m_object = object;
    if (object) object->AttachToOwner(Owner(), this);
    Changed();
}

void TVaultPart::Reset() {
    if (GetIsDefault()) return;
    DropObject();
    Changed();
}

void TVaultPart::SetIsChangedValue(bool value) {
    TVaultElement::SetIsChangedValue(value);
    // Only the unchanged state is passed down. GetIsChanged() also asks the object, so without
    // this the part would go on reporting a change after being marked unchanged.
    if (!value && m_object) m_object->Unchanged();
}

bool TVaultPart::GetIsChanged() const {
    return TVaultElement::GetIsChanged() || (m_object && m_object->IsChanged());
}

bool TVaultPart::GetIsDefault() const {
    // The class must be exactly the required one: an untouched object of a derived class is not
    // the default, since an empty part would recreate the base class.
    return !m_object || (&m_object->ClassType() == &RequiredClass() && m_object->IsDefault());
}

void TVaultPart::Assign(const TObject* object) {
    TVaultStreamable::Assign(object);
    const auto* source = dynamic_cast<const TVaultPart*>(object);
    if (!source || source == this) return;
    if (!source->m_object) {
        SetValue(nullptr);
        return;
    }
    // The clone is made on this part's connector, as ValidateObject demands. The smart pointer
    // holds it until SetValue returns, so a refusal frees the copy; release() then leaves the
    // count with the part.
    TVaultPtr<TVaultObject> copy(source->m_object->Clone(Connector()));
    SetValue(copy.get());
    copy.release();
}

// --- reference ---------------------------------------------------------------------------------------

TVaultReference::~TVaultReference() = default;

TVaultObjectReference* TVaultReference::ObjectReference() {
    if (!m_reference) m_reference = std::make_unique<TVaultObjectReference>(nullptr, this, true);
    return m_reference.get();
}

TVaultConnector* TVaultReference::GetConnector() const {
    return m_ownConnector ? m_ownConnector : TVaultElement::GetConnector();
}

void TVaultReference::SetConnector(TVaultConnector* connector) {
    if (connector == m_ownConnector) return;
    // Reset runs while the old connector is still in force. Setting the same connector again ends
    // above and keeps the reference.
    Reset();
    m_ownConnector = connector;
}

bool TVaultReference::IsBroken() const {
    return m_reference && m_reference->IsBroken();
}

QString TVaultReference::ObjectClassName() const {
    return m_reference ? m_reference->ObjectClassName() : QString();
}

QString TVaultReference::ObjectId() const {
    return m_reference ? m_reference->ObjectId() : QString();
}

const ClassInfo& TVaultReference::ObjectClass() const {
    return *VaultMetadata::VaultGetClass(ObjectClassName());
}

bool TVaultReference::HasValue() const {
    return m_reference && m_reference->HasInstance();
}

bool TVaultReference::HasReference() const {
    return m_reference && m_reference->HasReference();
}

void TVaultReference::DestroyObject() {
    if (m_reference) m_reference->DestroyInstance();
}

void TVaultReference::UnloadObject() {
    if (m_reference) m_reference->UnloadInstance();
}

TVaultObject* TVaultReference::GetValue() {
    // There are three cases: a loaded object is returned as it is, a named one is loaded unless
    // the reference is broken, and a reference naming nothing tries the metadata's default Id.
    // Both loading calls are ignored for their result, because the object is read back from the
    // reference below; null means that nothing could be supplied.
    if (!HasValue()) {
        if (HasReference()) {
            if (!IsBroken()) RetrieveObject();
        } else {
            CreateObject();
        }
    }
    return m_reference ? m_reference->Instance() : nullptr;
}

TVaultObject* TVaultReference::RetrieveObject() {
    return ObjectReference()->Dereference(Connector(), true, false);
}

TVaultObject* TVaultReference::CreateObject() {
    // Unlike the base method this makes no new object: it retrieves the existing one whose Id is
    // the metadata's default value. It goes to SetInstance directly, without the Changed() call
    // that SetObjectValue makes.
    const QString defaultId = Metadata() ? Metadata()->DefaultValue() : QString();
    if (defaultId.isEmpty()) return nullptr;
    TVaultObject* found = TVaultObject::Retrieve(RequiredClass(), defaultId, false, false, Connector());
    if (!found) return nullptr;
    ObjectReference()->SetInstance(found);
    found->Free(); // the owning reference took a count of its own
    return ObjectReference()->Instance();
}

void TVaultReference::ValidateObject(TVaultObject* object) {
    TVaultElement::ValidateObject(object);
    // The reference names its object by class and Id, so the object has to pass the Id check
    // before it is taken.
    if (object) object->CheckId();
}

void TVaultReference::ForgetObject(TVaultObject* object) {
    if (m_reference && m_reference->Instance() == object) m_reference->ForgetInstance();
}

void TVaultReference::SetObjectValue(TVaultObject* object) {
    if (ObjectReference()->Equals(object)) return;
    ValidateObject(object);
    ObjectReference()->SetInstance(object);
    Changed();
}

void TVaultReference::ReferenceObject(const ClassInfo* objectClass, const QString& objectId) {
    if (!objectClass) {
        if (!HasReference()) return;
        Reset();
        return;
    }
    if (m_reference && m_reference->Equals(objectClass->Name(), objectId)) return;
    // No object is loaded here, so ValidateObject has nothing to look at and the class rule is
    // applied to the class alone.
    if (!objectClass->InheritsFrom(&RequiredClass()))
        throw EVaultValidationError(
            Format(VaultMessages::MsgSInvalidObjectClass(),
                   {objectClass->Name(), ClassName(), Name(), RequiredClass().Name()}));
    ObjectReference()->ReferenceObject(*objectClass, objectId);
    Changed();
}

void TVaultReference::ReferenceObject(const QString& objectClassName, const QString& objectId) {
    // Names are compared before the class is looked up, so naming the same object again costs no
    // lookup and marks no change. An empty class name becomes a null class, which clears the
    // reference.
    if (m_reference && m_reference->Equals(objectClassName, objectId)) return;
    ReferenceObject(objectClassName.isEmpty() ? nullptr : VaultMetadata::VaultGetClass(objectClassName),
                    objectId);
}

bool TVaultReference::GetIsDefault() const {
    const QString defaultId = Metadata() ? Metadata()->DefaultValue() : QString();
    // Without a default Id, the default is to name nothing. With default Id "7", only a reference
    // to "7" in exactly the required class is default; one to "8" is not, and neither is an empty
    // one.
    if (!Metadata() || defaultId.isEmpty()) return !HasReference();
    return HasReference() && ObjectClassName().compare(RequiredClass().Name(), Qt::CaseInsensitive) == 0 &&
           ObjectId() == defaultId;
}

void TVaultReference::Reset() {
    if (GetIsDefault()) return;
    // Dropping the whole object reference is enough to return to the default: the next GetValue()
    // finds nothing named and loads the default Id again.
    m_reference.reset();
    Changed();
}

void TVaultReference::Assign(const TObject* object) {
    TVaultStreamable::Assign(object);
    // The source loses its const because reading its Value() may load the object into it.
    auto* source = const_cast<TVaultReference*>(dynamic_cast<const TVaultReference*>(object));
    if (!source || source == this) return;
    // The same object may be shared only when both sides live on the same connector.
    if (source->Connector() == Connector()) {
        SetValue(source->Value());
        return;
    }
    TVaultObject* original = source->Value();
    if (!original) {
        SetValue(nullptr);
        return;
    }
    // The owning reference takes a count of its own; the copy's creation count goes back.
    TVaultPtr<TVaultObject> copy(original->Clone(Connector()));
    SetValue(copy.get());
}

// ---- object stream

void TVaultPart::ReadObject(TReader& reader) {
    reader.ReadStr();
    reader.ReadIdent();
    TVaultObject* object = ReadRecordObject(reader);
    // Until SetValue accepts the object its count belongs to this method, so a refusal must free
    // it here; afterwards the part holds it.
    try {
        SetValue(object);
    } catch (...) {
        object->Free();
        throw;
    }
}

void TVaultPart::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteIdent(QString());
    TVaultWriter::WriteObject(writer, Value());
}

void TVaultReference::ReadObject(TReader& reader) {
    reader.ReadStr();
    reader.ReadIdent();
    ObjectReference()->ReadAsObject(reader);
    Changed();
}

void TVaultReference::WriteObject(TWriter& writer) {
    writer.WriteStr(Name());
    writer.WriteIdent(QString());
    ObjectReference()->WriteAsObject(writer);
}
