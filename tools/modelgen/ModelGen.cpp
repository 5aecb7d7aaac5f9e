// Writes the model resource "VaultObjects.Model": the reviewed model table as one object-stream
// record of the class metadata collection. Run by the build; the program embeds the result.

#include "persistence/metadata/VaultModelTable.h"
#include "platform/ValueStream.h"

#include <QSaveFile>
#include <QTextStream>

namespace {

// A property goes out as its name (a short text) and its value; texts only when not empty.
void writeText(TWriter& w, const char* name, const char* value) {
    if (!*value) return;
    w.WriteStr(QString::fromLatin1(name));
    w.WriteString(QString::fromLatin1(value));
}

void writeIdent(TWriter& w, const char* name, const QString& ident) {
    w.WriteStr(QString::fromLatin1(name));
    w.WriteIdent(ident);
}

void writeBoolean(TWriter& w, const char* name, bool value) {
    w.WriteStr(QString::fromLatin1(name));
    w.WriteBoolean(value);
}

void writeAttribute(TWriter& w, const VaultModelTable::Attribute& a) {
    w.WriteStr(QStringLiteral("TVaultAttributeMetadata"));
    writeText(w, "Name", a.name);
    if (a.type != atUnknown) writeIdent(w, "AttributeType", VaultMetadata::AttributeTypeNames().at(a.type));
    writeText(w, "DefaultValue", a.defaultValue);
    writeText(w, "EditMask", a.editMask);
    // Flags without a default are always written; the table's other flags stay at their default.
    writeBoolean(w, "IsIndexed", a.isIndexed);
    writeBoolean(w, "IsRequired", a.isRequired);
    writeBoolean(w, "IsUnique", false);
    writeText(w, "ObjectClassName", a.objectClassName);
    if (a.size != 0) {
        w.WriteStr(QStringLiteral("Size"));
        w.WriteInteger(a.size);
    }
    writeText(w, "StorageName", a.storageName);
    w.WriteListEnd(); // end of properties
    w.WriteListEnd(); // end of record
}

void writeClass(TWriter& w, const VaultModelTable::Class& c) {
    w.WriteStr(QStringLiteral("TVaultClassMetadata"));
    writeText(w, "Name", c.name);
    writeText(w, "ParentName", c.parentName);
    writeIdent(w, "Persistence", VaultMetadata::PersistenceNames().at(peEmbedded));
    w.WriteListEnd();
    if (!c.attributes.empty()) {
        w.WriteStr(QStringLiteral("TVaultAttributeMetadatas"));
        for (const auto& a : c.attributes)
            writeAttribute(w, a);
        w.WriteListEnd(); // end of items
        w.WriteListEnd(); // end of record
    }
    w.WriteListEnd();
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        QTextStream(stderr) << "usage: courtlog_modelgen <output file>\n";
        return 2;
    }
    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly)) {
        QTextStream(stderr) << "cannot write " << file.fileName() << "\n";
        return 1;
    }
    {
        TWriter w(&file);
        w.WriteStr(QStringLiteral("TVaultClassMetadatas"));
        for (const auto& c : VaultModelTable::Classes())
            writeClass(w, c);
        w.WriteListEnd(); // end of items
        w.WriteListEnd(); // end of record
    }
    return file.commit() ? 0 : 1;
}
