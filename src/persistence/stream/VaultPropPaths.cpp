/*
 * Reads, sets and compares published properties named by a dotted path, using class information at
 * run time. VaultGetPropInfo walks the path and moves the instance along; reading and setting
 * share one function that resolves the path, converts and stores a new value if there is one, and
 * answers what the property then holds. Matching reads through that same function and leaves the
 * decision to VaultSameValue, which goes by the types of both values.
 */
#include "persistence/stream/VaultPropPaths.h"

#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace VaultPropPaths {

namespace {

// Stands for an unknown property. It is a valid QVariant of the nullptr type, so isValid tells it
// from the invalid one given when there is no object.
QVariant nullVariant() {
    return QVariant::fromValue(nullptr);
}

bool isEmpty(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool isTextValue(const QVariant& v) {
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}

bool isCurrencyValue(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Currency>();
}

bool isNumber(const QVariant& v) {
    return VarIsInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float ||
           isCurrencyValue(v);
}

// Empty counts as 0, which lets VaultSameValue match an unset value with zero.
double numberOf(const QVariant& v) {
    if (isEmpty(v)) return 0;
    return isCurrencyValue(v) ? v.value<Currency>().ToDouble() : v.toDouble();
}

bool sameText(const QVariant& a, const QVariant& b, TVaultMatchOptions options) {
    QString first = isEmpty(a) ? QString() : a.toString();
    QString second = isEmpty(b) ? QString() : b.toString();
    // Only the first text is cut, so the second must be its beginning: "Rossini" matches "Ross",
    // not the reverse, and an empty second text matches anything.
    if (options & moPartial) first.truncate(second.size());
    if (options & moCaseInsensitive) {
        first = first.toLower();
        second = second.toLower();
    }
    return QString::localeAwareCompare(first, second) == 0;
}

QVariant readValue(const PropertyInfo* property, const TObject* instance) {
    QVariant value = property->get(instance);
    if (property->kind == PropertyKind::Enumeration && !property->enumNames.isEmpty()) {
        const int index = value.toInt();
        // An index outside the list is answered as the bare number below.
        if (index >= 0 && index < property->enumNames.size()) return property->enumNames.at(index);
    }
    return value;
}

// The value as the property's setter takes it, with the platform's conversions of texts.
QVariant valueForProperty(const PropertyInfo* property, const QVariant& value) {
    const bool text = isTextValue(value);
    switch (property->kind) {
    case PropertyKind::Enumeration: {
        if (!text) return value.toInt();
        const QString name = value.toString();
        if (name.isEmpty()) return 0;
        for (int i = 0; i < property->enumNames.size(); ++i)
            if (property->enumNames.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
        // Names are tried before digits; a text that is no name but reads as a number, such as
        // "2", is taken as the index.
        int number = 0;
        if (TryStrToInt(name, number)) return number;
        throw EPropertyError(QStringLiteral("Invalid property value"));
    }
    case PropertyKind::Object: {
        // Only an object itself is taken: a number is no safe way to name one.
        if (isEmpty(value)) return QVariant::fromValue<TObject*>(nullptr);
        if (value.metaType() != QMetaType::fromType<TObject*>())
            throw EPropertyError(QStringLiteral("Invalid property value"));
        return value;
    }
    case PropertyKind::Integer:
        return text ? QVariant(StrToInt(value.toString())) : QVariant(int(value.toLongLong()));
    case PropertyKind::Int64:
        return text ? QVariant(StrToInt64(value.toString())) : QVariant(value.toLongLong());
    case PropertyKind::Float:
    case PropertyKind::DateTime:
        return text ? QVariant(StrToFloat(value.toString())) : QVariant(numberOf(value));
    case PropertyKind::Currency: {
        // A Currency is taken directly, without a detour through double. The setter gets the raw
        // integer, as it does from the object stream.
        const Currency amount = isCurrencyValue(value) ? value.value<Currency>()
                                : text                 ? StrToCurr(value.toString())
                                                       : Currency::FromDouble(numberOf(value));
        return QVariant::fromValue(amount.Raw());
    }
    case PropertyKind::Boolean:
        return text ? QVariant(StrToBool(value.toString())) : QVariant(numberOf(value) != 0);
    case PropertyKind::String:
        return VarToStr(value);
    }
    return value;
}

} // namespace

// Takes one part of the path per call: "A.B.C", then "B.C", then "C". The walk follows declared
// classes, so a property is found even when an object on the way is null, but one that only the
// actual object's descendant class has is not. A given instance ends at the object holding the
// last property, or at null.
const PropertyInfo* VaultGetPropInfo(const ClassInfo* cls, const QString& propPath, TObject** instance) {
    if (!cls) return nullptr;
    const qsizetype dot = propPath.indexOf(u'.');
    if (dot < 0) return cls->FindProperty(propPath);
    const PropertyInfo* first = cls->FindProperty(propPath.left(dot));
    if (!first || first->kind != PropertyKind::Object || !first->objectClass) return nullptr;
    if (instance && *instance) *instance = first->get(*instance).value<TObject*>();
    return VaultGetPropInfo(first->objectClass(), propPath.mid(dot + 1), instance);
}

namespace {
// The shared road of reading and writing.
QVariant access(TObject* instance, const QString& propPath, const QVariant* newValue) {
    if (!instance) return QVariant();
    // Tested before the lookup, so this name answers the object's address and a new value given
    // with it is ignored.
    if (propPath.compare(QStringLiteral("Self"), Qt::CaseInsensitive) == 0)
        return QVariant(qint64(quintptr(instance)));
    TObject* current = instance;
    const PropertyInfo* property = VaultGetPropInfo(&instance->ClassType(), propPath, &current);
    // Tested before the property, so a null object on the way gives the invalid value whether or
    // not the rest of the path was found.
    if (!current) return QVariant();
    if (!property) return nullVariant();
    // A null new value, or a property without a setter, leaves the object as it is.
    if (newValue && !newValue->isNull() && property->set)
        property->set(current, valueForProperty(property, *newValue));
    // Read back after setting, so the caller sees what the property really holds, which may differ
    // from the value given.
    return readValue(property, current);
}
} // namespace

QVariant VaultGetProperty(TObject* instance, const QString& propPath) {
    return access(instance, propPath, nullptr);
}

QVariant VaultSetProperty(TObject* instance, const QString& propPath, const QVariant& value) {
    return access(instance, propPath, &value);
}

// Cuts a prefix by length: with 2, "abOpen" becomes "Open". The result is cleared first, so it
// must not be the same list as enumNames.
void VaultGetEnumNames(const QStringList& enumNames, QStringList& strings, int prefixLength) {
    strings.clear();
    for (const QString& name : enumNames)
        strings.append(name.mid(prefixLength));
}

// Two filled values of different kinds do not match: the text "1" is not the integer 1.
bool VaultSameValue(const QVariant& a, const QVariant& b, TVaultMatchOptions options) {
    if (a.metaType() == b.metaType()) {
        if (isEmpty(a) && isEmpty(b)) return true;
        if (isNumber(a)) return numberOf(a) == numberOf(b);
        if (isTextValue(a)) return sameText(a, b, options);
        return a == b;
    }
    // Integers of different widths compare by value, so an int 5 equals a 64-bit 5.
    if (VarIsInteger(a) && VarIsInteger(b)) return a.toLongLong() == b.toLongLong();
    if (isTextValue(a) && isTextValue(b)) return sameText(a, b, options);
    // An empty side takes the other side's type: 0 for a number, the empty text for a text.
    if (isEmpty(a) || isEmpty(b)) {
        const QVariant& other = isEmpty(a) ? b : a;
        if (isEmpty(other)) return true;
        if (isNumber(other)) return numberOf(a) == numberOf(b);
        if (isTextValue(other)) return sameText(a, b, options);
    }
    return false;
}

bool VaultMatchProperty(TObject* instance, const QString& propPath, const QVariant& value,
                        TVaultMatchOptions options) {
    // The order matters with moPartial: the property's text is the one cut to the length of value.
    return VaultSameValue(VaultGetProperty(instance, propPath), value, options);
}

bool VaultMatchProperties(TObject* instance, const QStringList& propPaths, const QVariant& values,
                          TVaultMatchOptions options) {
    const bool isArray = values.typeId() == QMetaType::QVariantList;
    const QVariantList list = isArray ? values.toList() : QVariantList{values};
    // A path beyond the end of the list is matched against an invalid QVariant, so it needs an
    // empty, zero or empty-text property. Surplus values are ignored, and no paths at all count as
    // a match.
    for (qsizetype i = 0; i < propPaths.size(); ++i)
        if (!VaultMatchProperty(instance, propPaths.at(i), list.value(i), options)) return false;
    return true;
}

} // namespace VaultPropPaths
