#pragma once

#include "persistence/metadata/VaultMetadata.h"

#include <vector>

// The model of this program's persistent classes, as the model resource "VaultObjects.Model"
// holds it: one row per class in resource order, its attributes in declaration order.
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

const std::vector<Class>& Classes();

// Replaces the items of classMetadatas by the table's classes and attributes.
void LoadInto(TVaultClassMetadatas* classMetadatas);
// Appends one class described as a row (embedded, as every class of the table) and answers it.
TVaultClassMetadata* AddClass(TVaultClassMetadatas* classMetadatas, const Class& row);

} // namespace VaultModelTable
