/*
 * Turns class names and Ids into registered persistent classes and the objects stored under them.
 * FindVaultClass is the strict lookup that raises; ResolveObjectClassName answers an empty name
 * instead. AssignLookupObject goes through the strict lookup, retrieves the object and writes the
 * property last, so a failed lookup leaves the property as it was.
 */
#include "persistence/library/NVVaultPersistence.h"

#include "persistence/library/NVVaultObject.h"
#include "persistence/library/NVVaultMessages.h"
#include "persistence/metadata/VaultMetadata.h"
#include "platform/SysUtils.h"

namespace {

// A registered class that is TVaultObject or one of its descendants.
bool isPersistentClass(const QString& name) {
    const ClassInfo* cls = ClassRegistry::Find(name);
    return cls && cls->InheritsFrom(&TVaultObject::StaticClassInfo());
}

} // namespace

namespace NVVaultPersistence {

QString MapClassName(const QString& name) {
    // "Client" becomes "TClient", while "Table" and "table" come back unchanged; an empty name
    // gives "T".
    return name.startsWith(u'T', Qt::CaseInsensitive) ? name : QStringLiteral("T") + name;
}

QString ResolveObjectClassName(const QString& name) {
    QString mapped = MapClassName(name);
    // The mapped name goes first: with both "TClient" and "Client" registered, "Client" means
    // TClient.
    if (isPersistentClass(mapped)) return mapped;
    if (isPersistentClass(name)) return name;
    return QString();
}

const ClassInfo& FindVaultClass(const QString& className) {
    const ClassInfo* cls = ClassRegistry::Find(className);
    if (!cls) throw ENVLookupException(QStringLiteral("la classe %1 non è registrata").arg(className));
    if (!cls->InheritsFrom(&TVaultObject::StaticClassInfo()))
        throw ENVLookupException(QStringLiteral("la classe T%1 non deriva da TVaultObject").arg(className));
    return *cls;
}

QString ReformatIdOfClass(const QString& className, const QString& id) {
    // Called for its exception alone: an unknown class raises instead of getting an Id formatted.
    FindVaultClass(className);
    // No persistent class of this program brings Ids into a format of its own.
    return TVaultObject::ReformatID(id);
}

void AssignLookupObject(TNVVaultObject* object, const QString& id, const QString& propertyName,
                        TVaultConnector* connector, const QString& className) {
    // An empty Id returns before the class lookup, so className is not checked in that case.
    if (id.isEmpty()) {
        SetPropValue(object, propertyName, QVariant::fromValue<TObject*>(nullptr));
        return;
    }
    const ClassInfo& cls = FindVaultClass(className);
    // The property takes a reference of its own; this one goes with the holder.
    TVaultPtr<TVaultObject> found(TVaultObject::Retrieve(cls, id, false, false, connector));
    if (!found) {
        // Starts as the property name, so the message has a name to show if the call leaves it
        // alone.
        QString caption = propertyName;
        object->GetAttributeCaption(propertyName, caption);
        throw ENVLookupException(Format(NVVaultMessages::MsgErrIdNotFound(), {caption, id}));
    }
    const PropertyInfo* property = FindPropInfo(object, propertyName);
    const ClassInfo* propertyClass =
        property && property->kind == PropertyKind::Object && property->objectClass ? property->objectClass()
                                                                                    : nullptr;
    // A missing property, one that is not object-typed and one without a declared class all end up
    // as a null propertyClass and are refused here, with an empty class name in the message.
    if (!propertyClass || !found->InheritsFrom(*propertyClass))
        throw ENVLookupException(
            Format(NVVaultMessages::MsgErrClasseRif(),
                   {propertyClass ? propertyClass->Name() : QString(), propertyName, className}));
    SetPropValue(object, propertyName, QVariant::fromValue<TObject*>(found.get()));
}

void CallUpdateAttributes(TVaultObject* object) {
    if (auto library = dynamic_cast<TNVVaultObject*>(object)) library->UpdateAttributes();
}

void NVRegisterPersistenceClasses() {
    VaultMetadata::VaultRegisterClass(TNVVaultObject::StaticClassInfo());
}

} // namespace NVVaultPersistence
