#pragma once

#include <QString>

// The framework's error texts, kept together so each is written once. Placeholders are filled with
// QString::arg in one pass (so a "%" inside a name never disturbs the others). Those a document can
// give its reader are told in the scout's language: they are in VaultMessages.
namespace VaultConsts {

inline QString SCannotAssign() {
    return QStringLiteral("Cannot assign a %1 to a %2");
}
inline QString SAbstractError() {
    return QStringLiteral("Abstract Error");
}

inline QString SClassNotRegistered() {
    return QStringLiteral("Class %1 not registered");
}
inline QString SUnsupportedType() {
    return QStringLiteral("Unsupported type: %1");
}
inline QString SUnexpectedAttributeClass() {
    return QStringLiteral("Unexpected attribute class for %1('%2') in class %3. Expected attribute class %4");
}
inline QString SUnexpectedAttributeCategory() {
    return QStringLiteral(
        "Unexpected attribute category %1 for %2('%3') in class %4. Expected attribute category %5");
}
inline QString SAttributeNotIndexed() {
    return QStringLiteral("Attribute %1('%2') in class %3 not indexed");
}
inline QString SUnassignedClassMetadata() {
    return QStringLiteral("[Unassigned]");
}
inline QString SParentCycle() {
    return QStringLiteral("Circular parent reference in class %1");
}
inline QString SAttributeNotFound() {
    return QStringLiteral("Attribute '%1' not found for class %2 ");
}

inline QString SCannotAccessAttribute() {
    return QStringLiteral("Cannot access attribute %1('%2') as type: %3");
}
inline QString SConversionError() {
    return QStringLiteral("Error converting value for attribute %1('%2'): \"%3\"");
}
inline QString SInvalidAttributeValue() {
    return QStringLiteral("Invalid value \"%1\" for attribute %2('%3')");
}
inline QString SMetadataMismatch() {
    return QStringLiteral("Metadata mismatch for attribute %1('%2')");
}
inline QString SUnassignedMetadata() {
    return QStringLiteral("Unassigned metadata for attribute %1('%2')");
}
inline QString SInvalidCharacter() {
    return QStringLiteral("Invalid character '%1' (#%2). Valid characters are '%3'");
}

// Pictures held by graphic attributes.
inline QString SUnsupportedGraphicStreamFormat() {
    return QStringLiteral("Unsupported graphic stream format");
}
inline QString SUnsupportedGraphicClass() {
    return QStringLiteral("Unsupported graphic class");
}
inline QString SInvalidGraphicStream() {
    return QStringLiteral("Invalid graphic stream: %1");
}

// The framework's texts for Boolean values.
inline QString STrue() {
    return QStringLiteral("True");
}
inline QString SFalse() {
    return QStringLiteral("False");
}

} // namespace VaultConsts
