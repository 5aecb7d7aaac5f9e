#pragma once

// The names and body texts of the members generated behind an attribute: its field, its value
// property with getter and setter, and a container's count property.

#include <QString>

class TVaultCodeAttribute;

// The prefix of every attribute field, shared by the whole process; "_" unless changed.
QString& VaultAttributeFieldPrefix();

// The singular of a plural name: "Categories" -> "Category", "Boxes" -> "Box", "Items" -> "Item".
// A name ending in "ss", "us" or "is" is already singular ("Address", "Status", "Bus", "Axis").
QString VaultSingularOf(const QString& name);

// The prefix and the attribute's name.
QString VaultFieldName(TVaultCodeAttribute& attribute);
// The attribute's name.
QString VaultValuePropName(TVaultCodeAttribute& attribute);
// The explicit singular name when set, else the one derived from the attribute's name.
QString VaultSingularName(TVaultCodeAttribute& attribute);
// The singular name followed by "Count".
QString VaultCountPropName(TVaultCodeAttribute& attribute);
// The source type of the attribute's value: "Integer", "string", the object class of a complex
// attribute, the enumeration of an enum attribute; empty when there is none.
QString VaultPropTypeName(TVaultCodeAttribute& attribute);
// The field indexed by Index for a container, else the field's Value.
QString VaultFieldValueName(TVaultCodeAttribute& attribute);
// "Result := _Name.Value;", "Result := TKind(_Kind.Value);", "Result := _Items[Index] as TItem;"
QString VaultValueGetterCode(TVaultCodeAttribute& attribute);
// "_Name.Value := Value;", "_Kind.Value := Ord(Value);"
QString VaultValueSetterCode(TVaultCodeAttribute& attribute);
// "Result := _Items.Count;"
QString VaultCountGetterCode(TVaultCodeAttribute& attribute);
