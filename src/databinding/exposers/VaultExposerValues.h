#pragma once

#include "platform/ClassRegistry.h"
#include "platform/db/FieldType.h"

#include <QVariant>

// What an exposer's record holds for a property, and what goes back into the property when a field is
// written. A record holds values as the dataset layer keeps them for the field's type (texts, numbers,
// Currency, TDateTime); an unassigned or Null property reads as the type's empty value: an empty text, 0
// or false, and Null for a date, time or date-time (which also read 0 as Null).
namespace VaultExposerValues {

// The record's value for a property value read into a field of that type and size. A text cut to the
// field size; an enumeration read as its name becomes its ordinal in the property's type (0 without the
// property or for a name it does not have); a 64-bit value in an integer field keeps its low 32 bits;
// a date keeps its whole days, a time its time of day.
QVariant ToRecord(TFieldType type, int size, const QVariant& value, const PropertyInfo* property);

// The value written into the property for a field's value: Boolean as "True" or "False", a date as
// its integer day count, a BCD value as Currency; a Null date, time, date-time, Boolean or BCD value
// as an unassigned one, which the property writer leaves alone.
QVariant ToProperty(TFieldType type, const QVariant& value);

} // namespace VaultExposerValues
