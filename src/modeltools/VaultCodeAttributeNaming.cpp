/*
 * Turns an attribute into text: the identifiers and one-line Pascal bodies of its generated
 * members. Results are worked out from the attribute and the shared prefix on each call and not
 * cached, so a changed name or prefix shows in the next call. The functions build on each other:
 * getter, setter and count bodies all reach the field through VaultFieldName, and the count name
 * goes through the singular name.
 */
#include "modeltools/VaultCodeAttributeNaming.h"

#include "modeltools/VaultCodeMetadata.h"

QString& VaultAttributeFieldPrefix() {
    static QString prefix = QStringLiteral("_");
    return prefix;
}

QString VaultSingularOf(const QString& name) {
    const qsizetype length = name.size();
    // The test is case-sensitive, so an empty name or one ending in a capital "S" comes back
    // unchanged.
    if (!name.endsWith(u's')) return name;
    // Words ending in these are singular already; dropping the "s" would make "Statu" of "Status".
    if (name.endsWith(u"ss") || name.endsWith(u"us") || name.endsWith(u"is")) return name;
    static const QString vowels = QStringLiteral("aeiou");
    // The length test keeps at(length - 4) inside the name. "Categories" has 10 letters and "r" at
    // index 6, so "Categor" is kept and gains a "y".
    if (length > 3 && name.endsWith(u"ies") && !vowels.contains(name.at(length - 4)))
        return name.left(length - 3) + u'y';
    if (length > 3 && name.endsWith(u"es")) {
        const QChar before = name.at(length - 3);
        if (before == u'h' || before == u's' || before == u'x') {
            const QChar earlier = name.at(length - 4);
            // After "ch" or "sh" the whole "es" goes ("Branches" to "Branch"); after another "h"
            // the "e" belongs to the word ("Lathes" to "Lathe").
            if (before == u'h' && earlier != u'c' && earlier != u's') return name.left(length - 1);
            return name.left(length - 2);
        }
    }
    return name.left(length - 1);
}

QString VaultFieldName(TVaultCodeAttribute& attribute) {
    return VaultAttributeFieldPrefix() + attribute.Name();
}

QString VaultValuePropName(TVaultCodeAttribute& attribute) {
    return attribute.Name();
}

QString VaultSingularName(TVaultCodeAttribute& attribute) {
    if (!attribute.SingularName().isEmpty()) return attribute.SingularName();
    return VaultSingularOf(attribute.Name());
}

QString VaultCountPropName(TVaultCodeAttribute& attribute) {
    return VaultSingularName(attribute) + QStringLiteral("Count");
}

QString VaultPropTypeName(TVaultCodeAttribute& attribute) {
    switch (attribute.AttributeType()) {
    case atInteger:
        return QStringLiteral("Integer");
    case atFloat:
        return QStringLiteral("Double");
    case atCurrency:
        return QStringLiteral("Currency");
    case atBoolean:
        return QStringLiteral("Boolean");
    case atString:
    case atBlob:
    case atMemo:
    case atGraphic:
        return QStringLiteral("string");
    case atDateTime:
        return QStringLiteral("TDateTime");
    case atDate:
        return QStringLiteral("TDate");
    case atTime:
        return QStringLiteral("TTime");
    default:
        break;
    }
    // Reached only by types the switch does not list; the object class wins if both tests hold.
    if (attribute.IsComplex()) return attribute.Metadata()->ObjectClassName();
    if (attribute.IsEnum()) return attribute.Metadata()->EnumName();
    return {};
}

// "[Index]" relies on the accessor having a parameter of that name, which the tailor adds for
// arrays.
QString VaultFieldValueName(TVaultCodeAttribute& attribute) {
    return VaultFieldName(attribute) +
           (attribute.IsContainer() ? QStringLiteral("[Index]") : QStringLiteral(".Value"));
}

QString VaultValueGetterCode(TVaultCodeAttribute& attribute) {
    QString code = QStringLiteral("Result := ");
    // The cast to the enumeration is the inverse of the Ord in the setter.
    if (attribute.IsEnum()) {
        code += attribute.Metadata()->EnumName() + u'(' + VaultFieldValueName(attribute) + u')';
    } else {
        code += VaultFieldValueName(attribute);
        if (attribute.IsComplex()) code += QStringLiteral(" as ") + VaultPropTypeName(attribute);
    }
    return code + u';';
}

QString VaultValueSetterCode(TVaultCodeAttribute& attribute) {
    return VaultFieldValueName(attribute) + QStringLiteral(" := ") +
           (attribute.IsEnum() ? QStringLiteral("Ord(Value)") : QStringLiteral("Value")) + u';';
}

QString VaultCountGetterCode(TVaultCodeAttribute& attribute) {
    return QStringLiteral("Result := %1.Count;").arg(VaultFieldName(attribute));
}
