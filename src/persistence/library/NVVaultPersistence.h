#pragma once

#include "persistence/stream/VaultClasses.h"

#include <QString>

class TNVVaultObject;
class TVaultConnector;
class TVaultObject;

// The lookups of the library persistence that turn class names and Ids into persistent classes and objects.
COURTLOG_DECLARE_EXCEPTION(ENVLookupException, EVaultError)

namespace NVVaultPersistence {

// The name with "T" in front unless it already begins with "T" (ignoring case).
QString MapClassName(const QString& name);
// The mapped name when a persistent class has it, else the name itself when a persistent class has that;
// empty otherwise.
QString ResolveObjectClassName(const QString& name);
// The registered persistent class; raises ENVLookupException when the name is not registered or the class
// is not persistent.
const ClassInfo& FindVaultClass(const QString& className);
QString ReformatIdOfClass(const QString& className, const QString& id);
// Points the object-typed published property of the object at the object of that class with that Id,
// retrieved through the connector; an empty Id clears the property. Raises ENVLookupException when no
// object has the Id, or when the property is missing or holds objects of another class.
void AssignLookupObject(TNVVaultObject* object, const QString& id, const QString& propertyName,
                        TVaultConnector* connector, const QString& className);
// UpdateAttributes of a library object; nothing for any other object.
void CallUpdateAttributes(TVaultObject* object);
// Registers the library's persistent base with the framework.
void NVRegisterPersistenceClasses();

} // namespace NVVaultPersistence
