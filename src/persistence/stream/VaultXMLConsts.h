#pragma once

#include <QString>

// The texts of the XML rendering, its converters, the stream formats and the document files, kept
// together so each is written once. Placeholders are filled with QString::arg in one pass.
namespace VaultXMLConsts {

inline QString SInvalidToken() {
    return QStringLiteral("Invalid token '%1'");
}
inline QString SInvalidValueType() {
    return QStringLiteral("Invalid value type '%1'");
}
inline QString SClassNotStreamable() {
    return QStringLiteral("Class %1 not streamable: ");
}
inline QString SErrorStoringObject() {
    return QStringLiteral("Error storing object %1('%2'): \"%3\"");
}
// A character reference outside Unicode, and a '&' that starts no reference.
inline QString SInvalidCharRef() {
    return QStringLiteral("Invalid character reference '&#%1;'");
}
inline QString SUnterminatedEntity() {
    return QStringLiteral("Unterminated entity reference '&%1'");
}
// A document whose objects are nested beyond any real object graph.
inline QString SNestedTooDeep() {
    return QStringLiteral("Objects nested deeper than %1 levels at class %2");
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
