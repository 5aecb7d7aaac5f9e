#pragma once

#include "persistence/stream/VaultClasses.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QString>

#include <exception>
#include <initializer_list>

// The error texts of persistent objects, their attributes that hold objects, object references and
// connectors. They are the framework's own texts and are shown untranslated, so they stay here in
// one place, in the form the platform's Format fills; an object of another class where a document
// holds a part is told in the scout's language (VaultMessages).
namespace VaultObjectConsts {

inline constexpr const char* SUnassignedConnector = "Unassigned connector";
inline constexpr const char* SAttributeNotFound = "Attribute '%s' not found for class %s ";
inline constexpr const char* SContainerNotFound = "Container: '%s' not found for class %s";
inline constexpr const char* SDefaultContainerNotFound = "Default container not found for class %s";
inline constexpr const char* SDefaultContainerNotSpecified = "Default container not specified for class %s";
inline constexpr const char* SInvalidId = "Invalid Id ('%s') for object of class %s";
inline constexpr const char* SInitializationFailed = "Initialization failed for object of class %s: \"%s\"";
inline constexpr const char* SFinalizationFailed = "Finalization failed for object %s('%s'): \"%s\"";
inline constexpr const char* SInvalidCreateArgument =
    "Invalid argument for object of class %s. Expected argument of class %s";
inline constexpr const char* SNotPersistentClass = "Invalid class %s. Expected %s";

inline constexpr const char* SDeniedStore = "Denied store of object %s('%s')";
inline constexpr const char* SDeniedDispose = "Denied dispose of object %s('%s')";
inline constexpr const char* SDeniedRefresh = "Denied refresh of object %s('%s')";
inline constexpr const char* SDeniedRetrieve = "Denied retrieve of object %s('%s')";
inline constexpr const char* SErrorStoringObject = "Error storing object %s('%s'): \"%s\"";
inline constexpr const char* SErrorRetrievingObject = "Error retrieving object %s('%s'): \"%s\"";
inline constexpr const char* SErrorDisposingObject = "Error disposing object %s('%s'): \"%s\"";
inline constexpr const char* SErrorRefreshingObject = "Error refreshing object %s('%s'): \"%s\"";
inline constexpr const char* SFatalError = "Fatal Error for object %s('%s'): \"%s\"";
// How often a failed operation runs again before the error handler's answer is no longer followed.
inline constexpr int MaxOperationRuns = 32;
inline constexpr const char* SUnassignedBroker = "Unassigned broker";
inline constexpr const char* SUnassignedObjectData = "Unassigned object data";

inline constexpr const char* SCapabilityNotSupported = "Capability not supported";
inline constexpr const char* SIndexOutOfBounds = "Index out of bounds (%d)";
inline constexpr const char* SCatalogNotDefined = "Catalog not defined for %s";

inline constexpr const char* SInvalidConnector =
    "Invalid connector for object %s('%s') in attribute %s('%s')";
inline constexpr const char* SPersistentNotAllowed = "Persistent object %s('%s') not allowed.";
inline constexpr const char* SOwnershipRecursion = "Ownership Recursion for object %s('%s')";
inline constexpr const char* SUnassignedObject = "Unassigned object in attribute %s('%s')";
inline constexpr const char* SUnsupportedOperation =
    "Unsupported operation (%s) for attribute %s('%s'). Reason: %s.";
// An object may have one owner only: a second owner, or the same list twice, would free it twice.
inline constexpr const char* SAlreadyOwned = "Object %s('%s') already owned by attribute %s('%s')";

// One of the texts above, filled by the platform's Format.
inline QString Fmt(const char* text, std::initializer_list<FormatArg> args) {
    return Format(QString::fromUtf8(text), args);
}

// Errors of the framework and the silent abort pass unchanged; anything else is wrapped.
inline bool PassesUnchanged(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EVaultError&) {
        return true;
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace VaultObjectConsts
