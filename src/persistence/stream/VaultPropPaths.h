#pragma once

#include "platform/ClassRegistry.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Published properties reached by dotted paths ("Team.Coach"): every name but the last is an
// object-typed property. Unassigned results are invalid variants; Null is a variant holding nullptr.
namespace VaultPropPaths {

// The property at the end of the path, or nullptr. When instance is given (and not null) it moves
// along the object-typed properties of the path.
const PropertyInfo* VaultGetPropInfo(const ClassInfo* cls, const QString& propPath,
                                     TObject** instance = nullptr);
// The property's value, enumerations as their names. Null instance, or a null object on the way:
// unassigned; "Self": the instance's address as an integer; an unknown property: Null.
QVariant VaultGetProperty(TObject* instance, const QString& propPath);
// Writes the value (not a Null one) through the property's setter and answers the value then held.
// An enumeration takes a value name or a number (an empty text is the first value).
QVariant VaultSetProperty(TObject* instance, const QString& propPath, const QVariant& value);
// Clears strings and adds the value names, each without its first prefixLength characters.
void VaultGetEnumNames(const QStringList& enumNames, QStringList& strings, int prefixLength);

enum TVaultMatchOption { moCaseInsensitive = 1, moPartial = 2 };
using TVaultMatchOptions = int;

// Whether the two values compare equal: numbers numerically, texts as texts under the options
// (partial: the first text cut to the length of the second); an empty side counts as 0 or "".
bool VaultSameValue(const QVariant& a, const QVariant& b, TVaultMatchOptions options);
bool VaultMatchProperty(TObject* instance, const QString& propPath, const QVariant& value,
                        TVaultMatchOptions options);
// Every path matches the value at its index (values is a QVariantList, or the value itself for a
// single path); an empty list matches.
bool VaultMatchProperties(TObject* instance, const QStringList& propPaths, const QVariant& values,
                          TVaultMatchOptions options);

} // namespace VaultPropPaths
