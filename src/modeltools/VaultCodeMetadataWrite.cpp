// How a class's metadata comment and its attribute lines are written.

#include "modeltools/VaultCodeMetadata.h"
#include "modeltools/VaultCodeWriter.h"

// The opening line takes one of three forms: a stored class gives "stored" with its quoted table
// name if there is one, a class that is not stored and has no attributes gives "embedded;", and
// otherwise the first attribute itself follows the keyword.
void TVaultCodeMetadataInfo::InternalWrite(TVaultCodeWriter& writer) {
    writer.Write(QStringLiteral("{VOMETADATA "));
    QString header;
    if (Persistence() == peStored) {
        header = QStringLiteral("stored");
        if (const QString name = Metadata()->StorageName(); !name.isEmpty())
            header += u' ' + VaultCodeWriter::QuotedValue(name);
        header += u';';
    } else if (m_attributes.isEmpty()) {
        header = QStringLiteral("embedded;");
    }
    // The closing brace is written on failure too, so the text produced so far still ends its
    // comment before the exception goes on to the caller.
    try {
        // Index of the first attribute that goes on an indented line: with three attributes and no
        // header, item 0 shares the opening line and items 1 and 2 follow below it.
        int next = 0;
        if (!header.isEmpty()) {
            writer.Write(header);
        } else {
            // An empty header implies at least one attribute, because an empty list took the
            // "embedded;" branch above.
            m_attributes.first()->Write(writer);
            next = 1;
        }
        if (next < m_attributes.size()) {
            writer.WriteLn();
            writer.Indent();
            for (int i = next; i < m_attributes.size(); ++i) {
                if (i > next) writer.WriteLn();
                m_attributes.at(i)->Write(writer);
            }
            writer.Unindent();
        }
    } catch (...) {
        writer.Write(QStringLiteral(" }"));
        throw;
    }
    writer.Write(QStringLiteral(" }"));
}

// Writes the name and type, then the storage option, the valued options and the bare flags, and
// ends with ";". Settings that are unset are left out.
void TVaultCodeAttribute::InternalWrite(TVaultCodeWriter& writer) {
    TVaultAttributeMetadata* metadata = Metadata();
    writer.Write(Name() + QStringLiteral(": ") + AttributeTypeText());
    // A keyword alone, or with a value between apostrophes.
    auto option = [&writer](const QString& keyword, const QString& value = QString()) {
        writer.Write(u' ' + keyword);
        // The test is for null, not empty: a null value writes the keyword alone, while an empty
        // but non-null one still gets its quotes.
        if (!value.isNull()) writer.Write(u' ' + VaultCodeWriter::QuotedValue(value));
    };
    auto optionIfSet = [&option](const QString& keyword, const QString& value) {
        if (!value.isEmpty()) option(keyword, value);
    };
    // Turns an empty name into a null string, so that the keyword stands alone instead of being
    // followed by empty quotes.
    auto valueIfSet = [](const QString& value) { return value.isEmpty() ? QString() : value; };
    switch (metadata->StorageKind()) {
    case skExternal:
        // An external part can carry two names, its own storage name and the external one, so both
        // options may appear.
        if (AttributeType() == atPart) optionIfSet(QStringLiteral("stored"), metadata->StorageName());
        option(QStringLiteral("external"), valueIfSet(metadata->ExternalStorageName()));
        break;
    case skVirtual:
        option(QStringLiteral("virtual"), valueIfSet(metadata->ExternalStorageName()));
        break;
    case skForeignKeys:
        option(QStringLiteral("foreignkeyfields"), valueIfSet(metadata->ForeignKeyFields()));
        break;
    case skEmbedded:
        optionIfSet(QStringLiteral("stored"), metadata->StorageName());
        break;
    }
    optionIfSet(QStringLiteral("default"), metadata->DefaultValue());
    optionIfSet(QStringLiteral("mask"), metadata->EditMask());
    if (metadata->HasValidChars()) option(QStringLiteral("valid"), metadata->ValidCharsString());
    if (metadata->DisplayWidth() != 0)
        writer.Write(QStringLiteral(" width ") + QString::number(metadata->DisplayWidth()));
    if (metadata->HasDisplayLabel()) option(QStringLiteral("label"), metadata->DisplayLabel());
    if (metadata->IsIndexed())
        option(QStringLiteral("index"), metadata->HasIndexName() ? metadata->IndexName() : QString());
    // The bare "default" here is a flag of its own, apart from the "default" with a quoted value
    // written above.
    const std::pair<bool, const char*> flags[] = {
        {metadata->IsDescription(), "description"}, {metadata->IsUnique(), "unique"},
        {metadata->IsPrimaryKey(), "primarykey"},   {metadata->IsRequired(), "required"},
        {metadata->IsLocalized(), "localized"},     {metadata->UseNull(), "usenull"},
        {metadata->IsDefault(), "default"}};
    for (const auto& [set, keyword] : flags)
        if (set) option(QString::fromLatin1(keyword));
    writer.Write(QStringLiteral(";"));
}
