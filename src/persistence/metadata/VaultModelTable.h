#pragma once

#include "persistence/metadata/VaultMetadata.h"

#include <vector>

// Rows describing persistent classes, the shape in which a program states its model (and the
// model resource "VaultObjects.Model" is written): one row per class in resource order, its
// attributes in declaration order.
namespace VaultModelTable {

struct Attribute {
    const char* name;
    TVaultAttributeType type;
    int size = 0;
    const char* objectClassName = "";
    const char* defaultValue = "";
    const char* editMask = "";
    const char* storageName = "";
    bool isIndexed = false;
    bool isRequired = false;
};

struct Class {
    const char* name;
    const char* parentName;
    std::vector<Attribute> attributes;
};

// Replaces the items of classMetadatas by the rows' classes and attributes.
void LoadInto(TVaultClassMetadatas* classMetadatas, const std::vector<Class>& rows);
// Appends one class described as a row (embedded, as every class of the table) and answers it.
TVaultClassMetadata* AddClass(TVaultClassMetadatas* classMetadatas, const Class& row);

} // namespace VaultModelTable
