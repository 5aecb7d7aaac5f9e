/*
 * Turns rows of character literals into class metadata objects: LoadInto empties the collection,
 * then hands the rows one by one to AddClass, so the classes and their attributes are added in row
 * order.
 */
#include "persistence/metadata/VaultModelTable.h"

namespace VaultModelTable {

TVaultClassMetadata* AddClass(TVaultClassMetadatas* classMetadatas, const Class& row) {
    TVaultClassMetadata* cls = classMetadatas->Add();
    // Row texts are read as Latin-1, one byte per character, so a UTF-8 literal outside ASCII
    // would come out as several characters.
    cls->SetName(QString::fromLatin1(row.name));
    cls->SetParentName(QString::fromLatin1(row.parentName));
    cls->SetPersistence(peEmbedded);
    for (const Attribute& a : row.attributes) {
        TVaultAttributeMetadata* item = cls->AttributeMetadatas()->Add();
        item->SetName(QString::fromLatin1(a.name));
        item->SetAttributeType(a.type);
        item->SetSize(a.size);
        item->SetObjectClassName(QString::fromLatin1(a.objectClassName));
        item->SetDefaultValue(QString::fromLatin1(a.defaultValue));
        item->SetEditMask(QString::fromLatin1(a.editMask));
        item->SetStorageName(QString::fromLatin1(a.storageName));
        item->SetIsIndexed(a.isIndexed);
        item->SetIsRequired(a.isRequired);
    }
    return cls;
}

void LoadInto(TVaultClassMetadatas* classMetadatas, const std::vector<Class>& rows) {
    // Without this a second load would append its rows after the earlier ones.
    classMetadatas->Clear();
    for (const Class& row : rows)
        AddClass(classMetadatas, row);
}

} // namespace VaultModelTable
