/*
 * Converts values both ways between an object's property and a dataset record, choosing the rule
 * by field type. ToRecord normalises what was read, with helpers for enumeration names and for the
 * parts of a date-time, while ToProperty prepares a field's value for writing back. The two are
 * not exact inverses, since cut text and dropped time parts do not come back. Both are stateless.
 */
#include "databinding/exposers/VaultExposerValues.h"

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/db/DB.h"
#include "platform/db/DataValue.h"

#include <cmath>

namespace VaultExposerValues {

namespace {

// The first name that matches without regard to case gives the ordinal. An unknown name gives 0,
// the same result as the first name.
int ordinalOf(const QString& name, const PropertyInfo* property) {
    if (!property) return 0;
    for (int i = 0; i < property->enumNames.size(); ++i)
        if (property->enumNames.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return 0;
}

qint64 integerOf(const QVariant& value, const PropertyInfo* property) {
    if (DB::IsNullValue(value)) return 0;
    // Text is treated as an enumeration name, not as digits: "12" becomes 0 unless the property
    // has a name spelled that way.
    if (DataValue::IsText(value)) return ordinalOf(value.toString(), property);
    return value.toLongLong();
}

// A date-time field's record value: Null for an empty or 0 value.
QVariant dateTimeOf(const QVariant& value, TDateTime (*part)(TDateTime)) {
    const double number = DB::IsNullValue(value) ? 0 : value.toDouble();
    // The zero test comes after the part is taken, so 0.75 read as a date and 45000.0 read as a
    // time both become Null.
    const double kept = part(number);
    return kept == 0 ? DB::NullValue() : QVariant(kept);
}

TDateTime wholeDays(TDateTime value) {
    return std::trunc(value);
}

TDateTime timeOfDay(TDateTime value) {
    // A negative date-time still counts its fraction forward as time of day: -1.25 leaves -0.25,
    // which becomes 0.25, six in the morning.
    return std::fabs(value - std::trunc(value));
}

TDateTime same(TDateTime value) {
    return value;
}

} // namespace

QVariant ToRecord(TFieldType type, int size, const QVariant& value, const PropertyInfo* property) {
    switch (type) {
    case ftString:
    case ftWideString: {
        QString text = DB::IsNullValue(value) ? QString() : value.toString();
        // A size of 0 or less means no limit.
        if (size > 0 && text.size() > size) text.truncate(size);
        return text;
    }
    // For example 4294967298, which is 2^32 + 2, becomes 2, and 2147483648 becomes -2147483648.
    case ftInteger:
        // The low 32 bits of a 64-bit value, as a cast keeps them.
        return QVariant(int(quint32(quint64(integerOf(value, property)))));
    case ftLargeint:
        return QVariant(integerOf(value, property));
    case ftBoolean:
        return QVariant(!DB::IsNullValue(value) && value.toBool());
    case ftFloat:
        return QVariant(DB::IsNullValue(value) ? 0.0 : value.toDouble());
    case ftBCD:
        return QVariant::fromValue(DB::IsNullValue(value) ? Currency() : DataValue::AsCurrency(value));
    case ftDate:
        return dateTimeOf(value, wholeDays);
    case ftTime:
        return dateTimeOf(value, timeOfDay);
    case ftDateTime:
        return dateTimeOf(value, same);
    default:
        return value;
    }
}

QVariant ToProperty(TFieldType type, const QVariant& value) {
    const bool null = DB::IsNullValue(value);
    switch (type) {
    case ftString:
    case ftWideString:
        return null ? QString() : value.toString();
    case ftInteger:
        return QVariant(null ? 0 : value.toInt());
    case ftLargeint:
        return QVariant(null ? qint64(0) : value.toLongLong());
    case ftFloat:
        return QVariant(null ? 0.0 : value.toDouble());
    case ftBoolean:
        // Unlike the numeric types above, which write 0 for Null, this returns an invalid variant
        // so that Null is not turned into "False".
        if (null) return {};
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ftBCD:
        if (null) return {};
        return QVariant::fromValue(DataValue::AsCurrency(value));
    case ftDate:
        if (null) return {};
        // Truncation goes toward zero: 45000.75 gives 45000 and -1.25 gives -1.
        return QVariant(int(std::trunc(value.toDouble())));
    case ftTime:
    case ftDateTime:
        if (null) return {};
        return QVariant(value.toDouble());
    default:
        return value;
    }
}

} // namespace VaultExposerValues
