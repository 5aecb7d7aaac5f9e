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
inline QString SCannotCreateFile() {
    return QStringLiteral("Cannot create file \"%1\". %2");
}
inline QString SCannotOpenFile() {
    return QStringLiteral("Cannot open file \"%1\". %2");
}

// Where a rejected XML text went wrong, appended to the reason.
inline QString SAtLocation() {
    return QStringLiteral("%1 (line %2, column %3)");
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
// The JSON form is not built into this program.
inline QString SFormatNotSupported() {
    return QStringLiteral("Stream format %1 not supported");
}

} // namespace VaultXMLConsts
