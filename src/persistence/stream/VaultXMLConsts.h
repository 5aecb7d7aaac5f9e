#pragma once

#include <QString>

// The texts of the XML rendering, its converters, the stream formats and the document files, kept
// together so each is written once. Placeholders are filled with QString::arg in one pass. Why a
// document cannot be read is told in the scout's language (VaultMessages).
namespace VaultXMLConsts {

inline QString SErrorStoringObject() {
    return QStringLiteral("Error storing object %1('%2'): \"%3\"");
}
// A format that cannot be made from an object record: JSON is made from the object itself.
inline QString SFormatNotSupported() {
    return QStringLiteral("Stream format %1 not supported");
}

// The JSON form: the two refusals of a text, the lines the second one holds, and the lookups of
// the objects a text names.
inline QString SCannotReadObjectFromJSON() {
    return QStringLiteral("Cannot read object from JSON string \"%1\",");
}
inline QString SErrorConvertingJSON() {
    return QStringLiteral("Error converting JSON to Object: \"%1\"");
}
inline QString SJSONSyntaxError() {
    return QStringLiteral("%1 (offset %2)");
}
inline QString SJSONNotAnObject() {
    return QStringLiteral("The text is not a JSON object");
}
inline QString SJSONExpected() {
    return QStringLiteral("%1 expected");
}
inline QString SJSONClassNotFound() {
    return QStringLiteral("Class not found. (ClassName=%1 ) ");
}
inline QString SJSONObjectNotFound() {
    return QStringLiteral("Object not found. (ClassName=%1 - Id=%2) ");
}

} // namespace VaultXMLConsts
