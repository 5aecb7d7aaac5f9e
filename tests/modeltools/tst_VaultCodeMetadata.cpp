/*
 * Checks how the metadata comment inside a Pascal class is read into class and attribute metadata,
 * and how those objects behave when they are edited, copied or freed afterwards. Many cases wrap a
 * comment in a minimal unit, load it into a module and look at the metadata info of the unit's
 * class; others load units of their own. The pairs of a _data slot and a test slot cover single
 * attribute lines and failing comments. The metadata pointers lead into the module or project
 * local to the test, so they must not be used after it is gone.
 */
#include "modeltools/VaultCodeMetadata.h"
#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"

#include "modeltools/CodeUnits.h"

#include <QtTest>

namespace {
// A unit declaring TA (derived from TBase) with Comment as its metadata comment.
QString UnitWithComment(const QString& comment) {
    // One arg() call fills the single marker, so percent signs in the comment text are not
    // expanded again. TBase is not declared in this unit: tests based on it see the base class as
    // a name only.
    return QStringLiteral(
               "unit U;\ninterface\ntype\n  TA = class(TBase)\n  %1\n  end;\nimplementation\nend.\n")
        .arg(comment);
}

// The class is taken by position, which works because the unit declares TA alone. The caller
// passes the module in since the returned info lives inside it and dies with it.
TVaultCodeMetadataInfo* ReadInfo(TVaultCodeModule& module, const QString& comment) {
    module.LoadFromString(UnitWithComment(comment));
    return module.Classes().at(0)->MetadataInfo();
}
} // namespace

// Qt Test finds the private slots through the meta-object. It runs a slot ending in _data before
// the slot of the same name, and then calls that slot once for each row.
class tst_VaultCodeMetadata : public QObject {
    Q_OBJECT

private slots:
    void classHeader();
    void attributeLines_data();
    void attributeLines();
    void quotedValues();
    void errors_data();
    void errors();
    void attributeTypeRules();
    void copiesAndParents();
    void typeNames();
    void propertyAttributeTypes();
};

// The class name and parent name in the metadata come from the class declaration around the
// comment, not from the comment itself, which gives the persistence and the storage name.
void tst_VaultCodeMetadata::classHeader() {
    {
        TVaultCodeModule module;
        TVaultCodeMetadataInfo* info = ReadInfo(module, QStringLiteral("{VOMETADATA embedded; }"));
        QCOMPARE(info->Persistence(), peEmbedded);
        QCOMPARE(info->AttributeCount(), 0);
        QCOMPARE(info->Metadata()->Name(), QStringLiteral("TA"));
        QCOMPARE(info->Metadata()->ParentName(), QStringLiteral("TBase"));
        // The rename goes to the class alone, and the metadata must report the new name without
        // the unit being loaded again.
        module.Classes().at(0)->SetName(QStringLiteral("TB"));
        QCOMPARE(info->Metadata()->Name(), QStringLiteral("TB"));
    }
    {
        TVaultCodeModule module;
        TVaultCodeMetadataInfo* info = ReadInfo(module, QStringLiteral("{VOMETADATA stored; }"));
        QVERIFY(info->IsStored());
        // No quoted name follows "stored", so the class metadata keeps an empty storage name and
        // does not fall back to TA.
        QCOMPARE(info->Metadata()->StorageName(), QString());
    }
    {
        // a comment in CR LF lines, the attributes in the class metadata in their order
        TVaultCodeModule module;
        // The expected values below are those of the shared sample unit; a change to its metadata
        // comment has to be followed here.
        module.LoadFromString(CodeUnits::WithCrLf(CodeUnits::SampleUnit()));
        TVaultCodeMetadataInfo* info = module.Classes().at(0)->MetadataInfo();
        QVERIFY(info->IsStored());
        QCOMPARE(info->StorageName(), QStringLiteral("Persons"));
        QCOMPARE(info->AttributeCount(), 2);
        QCOMPARE(info->Metadata()->AttributeMetadatas()->Count(), 2);
        QCOMPARE(info->Metadata()->AttributeMetadatas()->Items(1)->Name(), QStringLiteral("Age"));
        QCOMPARE(info->FindAttribute(QStringLiteral("name"))->Metadata()->IndexName(),
                 QStringLiteral("IX_NAME"));
    }
}

// Each row holds one attribute line, the type text it must read back as, and the fields to
// compare. Fields left out of a row are not checked, and each field name must be a key of the
// table in attributeLines().
void tst_VaultCodeMetadata::attributeLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("typeText");
    // the metadata's fields that the line sets, as "Property=value"
    QTest::addColumn<QStringList>("expected");

    // The quoted index name ends in a blank and the expected one does not: index names are
    // trimmed. Naming an index also marks the attribute as indexed.
    QTest::newRow("string with index name and required")
        << "S: String(50) index 'IX_S ' required;"
        << "String(50)" << QStringList{"Size=50", "IndexName=IX_S", "IsIndexed=1", "IsRequired=1"};
    // Memo is served by the same type processor as String, as typeNames() checks; without a size
    // in parentheses the size reads as 0.
    QTest::newRow("memo without size") << "M: Memo;"
                                       << "Memo" << QStringList{"Size=0"};
    // The two options exclude each other. Here "required" is read last, so it clears the UseNull
    // that "usenull" had set.
    QTest::newRow("later of usenull and required wins")
        << "N: Integer usenull required;"
        << "Integer" << QStringList{"UseNull=0", "IsRequired=1"};
    // Now "usenull" follows "required" and would win by the rule of the row above, but
    // "primarykey" comes last and leaves the attribute required and not nullable.
    QTest::newRow("primary key") << "N: Integer required usenull primarykey;"
                                 << "Integer" << QStringList{"UseNull=0", "IsRequired=1", "IsPrimaryKey=1"};
    QTest::newRow("general options") << "D: Date default '2000' mask '99' valid 'abc' width 12 label 'Day' "
                                        "description unique localized;"
                                     << "Date" << QStringList{"DefaultValue=2000",    "EditMask=99",
                                                              "ValidCharsString=abc", "DisplayWidth=12",
                                                              "DisplayLabel=Day",     "IsDescription=1",
                                                              "IsUnique=1",           "IsLocalized=1"};
    QTest::newRow("enum") << "K: Enum(TKind);"
                          << "Enum(TKind)" << QStringList{"EnumName=TKind"};
    // StorageKind is compared as the number of its enumerator: external gives 1, virtual 2 and
    // foreign keys 3. Reordering that enum changes the expected values in these rows.
    QTest::newRow("reference by foreign keys, with general options")
        << "T: Reference(TTeam) foreignkeyfields 'TEAM_ID' required label 'Team';"
        << "Reference(TTeam)"
        << QStringList{"StorageKind=3", "ForeignKeyFields=TEAM_ID", "IsRequired=1", "DisplayLabel=Team"};
    QTest::newRow("parts ignore nothing: required is read") << "P: Parts(TItem) required;"
                                                            << "Parts(TItem)" << QStringList{"IsRequired=1"};
    // The two quoted names land in different fields: 'ADDR' in StorageName, 'ADDRESSES' in
    // ExternalStorageName. "index" without a name still sets IsIndexed.
    QTest::newRow("external part keeps its names")
        << "A: Part(TAddr) stored 'ADDR' external 'ADDRESSES' index;"
        << "Part(TAddr)"
        << QStringList{"StorageKind=1", "StorageName=ADDR", "ExternalStorageName=ADDRESSES", "IsIndexed=1"};
    // A virtual name is kept in ExternalStorageName, just like an external one; the storage kind
    // tells the two apart.
    QTest::newRow("virtual part") << "A: Part(TAddr) virtual 'V';"
                                  << "Part(TAddr)" << QStringList{"StorageKind=2", "ExternalStorageName=V"};
    QTest::newRow("virtual default container")
        << "I: Parts(TItem) virtual 'ITEMS' label 'Items' default;"
        << "Parts(TItem)"
        << QStringList{"StorageKind=2", "ExternalStorageName=ITEMS", "DisplayLabel=Items", "IsDefault=1"};
    // For container types "default" is a plain flag, so the word after it is read as the next
    // option. In the Date row above, the same word takes a quoted value.
    QTest::newRow("external references")
        << "L: References(TItem) external 'LINKS' default unique;"
        << "References(TItem)"
        << QStringList{"StorageKind=1", "ExternalStorageName=LINKS", "IsDefault=1", "IsUnique=1"};
}

// Runs one row: loads the line as the sole content of the comment, then compares the listed fields
// as text.
void tst_VaultCodeMetadata::attributeLines() {
    QFETCH(QString, line);
    QFETCH(QString, typeText);
    QFETCH(QStringList, expected);
    TVaultCodeModule module;
    // The comment has neither "embedded" nor "stored", so this also shows that attributes may
    // follow the tag directly.
    TVaultCodeMetadataInfo* info = ReadInfo(module, QStringLiteral("{VOMETADATA %1 }").arg(line));
    QCOMPARE(info->AttributeCount(), 1);
    TVaultCodeAttribute* attribute = info->Attributes().at(0);
    QCOMPARE(attribute->AttributeTypeText(), typeText);
    TVaultAttributeMetadata* m = attribute->Metadata();
    // Numbers and flags are turned into text so that one comparison serves all the fields; a flag
    // reads "1" or "0".
    const QHash<QString, QString> actual{{"Size", QString::number(m->Size())},
                                         {"IndexName", m->IndexName()},
                                         {"IsIndexed", QString::number(m->IsIndexed())},
                                         {"IsRequired", QString::number(m->IsRequired())},
                                         {"UseNull", QString::number(m->UseNull())},
                                         {"IsPrimaryKey", QString::number(m->IsPrimaryKey())},
                                         {"DefaultValue", m->DefaultValue()},
                                         {"EditMask", m->EditMask()},
                                         {"ValidCharsString", m->ValidCharsString()},
                                         {"DisplayWidth", QString::number(m->DisplayWidth())},
                                         {"DisplayLabel", m->DisplayLabel()},
                                         {"IsDescription", QString::number(m->IsDescription())},
                                         {"IsUnique", QString::number(m->IsUnique())},
                                         {"IsLocalized", QString::number(m->IsLocalized())},
                                         {"EnumName", m->EnumName()},
                                         {"StorageKind", QString::number(m->StorageKind())},
                                         {"ForeignKeyFields", m->ForeignKeyFields()},
                                         {"StorageName", m->StorageName()},
                                         {"ExternalStorageName", m->ExternalStorageName()},
                                         {"IsDefault", QString::number(m->IsDefault())}};
    for (const QString& entry : expected) {
        // The key is the text before the first equals sign, "StorageKind" for "StorageKind=3". A
        // key missing from the table fails by name here; otherwise its empty default would be
        // compared.
        const QString key = entry.section(u'=', 0, 0);
        QVERIFY2(actual.contains(key), qPrintable(key));
        // Key and value are compared together so that a failure message names the field.
        QCOMPARE(key + u'=' + actual.value(key), entry);
    }
}

// Inside quotes a doubled quote stands for one quote, both in the class's storage name and in
// attribute options. The comment spans several lines, so line breaks between attributes are
// covered as well.
void tst_VaultCodeMetadata::quotedValues() {
    TVaultCodeModule module;
    TVaultCodeMetadataInfo* info = ReadInfo(
        module,
        QStringLiteral("{VOMETADATA stored 'It''s';\n    N: String label 'Player''s name' mask '}';\n }"));
    QCOMPARE(info->Metadata()->StorageName(), QStringLiteral("It's"));
    TVaultAttributeMetadata* m = info->Attributes().at(0)->Metadata();
    QCOMPARE(m->DisplayLabel(), QStringLiteral("Player's name"));
    // The brace stands inside quotes and must be taken as the value. If it closed the comment, the
    // mask would be lost and the rest of the line would be read as Pascal code.
    QCOMPARE(m->EditMask(), QStringLiteral("}"));
}

// Messages are compared in full, so a change of wording must be made here too. The last column
// counts the attributes that were complete before the failing one.
void tst_VaultCodeMetadata::errors_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("attributesKept");

    // This message contains the word "tag", which errors() uses to expect a warning instead of a
    // fatal error. A new row whose message has that word falls under the same rule.
    QTest::newRow("tag with a blank before it") << "{ VOMETADATA embedded; }"
                                                << "Expected '{VOMETADATA ' tag in TA" << 0;
    QTest::newRow("embedded without ;") << "{VOMETADATA embedded }"
                                        << "Expected ';'" << 0;
    QTest::newRow("stored without ;") << "{VOMETADATA stored 'T' N: Integer; }"
                                      << "Expected ';'" << 0;
    // "A: Integer;" is complete before the line without a colon is reached, so one attribute is
    // kept.
    QTest::newRow("no colon") << "{VOMETADATA A: Integer; N Integer; }"
                              << "Expected ':'" << 1;
    QTest::newRow("unknown type") << "{VOMETADATA N: Text; }"
                                  << "Unknown type: Text" << 0;
    // The size is optional only as long as the parentheses are left out: quotedValues() reads a
    // bare String, but an opened parenthesis demands a number.
    QTest::newRow("string with empty parentheses") << "{VOMETADATA N: String(); }"
                                                   << "Expected size as integer" << 0;
    QTest::newRow("string size no number") << "{VOMETADATA N: String(x); }"
                                           << "Expected size as integer" << 0;
    QTest::newRow("string with two arguments") << "{VOMETADATA N: String(5, 6); }"
                                               << "Too many arguments" << 0;
    QTest::newRow("integer with an argument") << "{VOMETADATA N: Integer(5); }"
                                              << "Too many arguments" << 0;
    QTest::newRow("reference without parentheses") << "{VOMETADATA R: Reference; }"
                                                   << "Expected '('" << 0;
    // "1x" starts with a digit and so is no identifier. Reference types report a missing class
    // name, whereas Enum below quotes the bad text.
    QTest::newRow("reference to no class name") << "{VOMETADATA R: Reference(1x); }"
                                                << "Expected class name" << 0;
    QTest::newRow("parts of two classes") << "{VOMETADATA R: Parts(TA, TB); }"
                                          << "Too many arguments" << 0;
    QTest::newRow("enum of no identifier") << "{VOMETADATA E: Enum(#1); }"
                                           << "Invalid identifier: #1" << 0;
    QTest::newRow("enum with two arguments") << "{VOMETADATA E: Enum(TKind, TMore); }"
                                             << "Too many arguments" << 0;
    // The failing option comes after B's name and type have been read, yet B is dropped as a whole
    // and only A counts. The message shows the option in lower case, not as written.
    QTest::newRow("unknown option, lower-cased") << "{VOMETADATA A: Integer; B: Integer Bogus; }"
                                                 << "Unknown parameter: bogus" << 1;
    QTest::newRow("width without number") << "{VOMETADATA N: Integer width x; }"
                                          << "Expected integer value" << 0;
}

// Each row must make the load throw, and the module must still be usable afterwards with a
// consistent list of attributes.
void tst_VaultCodeMetadata::errors() {
    QFETCH(QString, comment);
    QFETCH(QString, message);
    QFETCH(int, attributesKept);
    TVaultCodeModule module;
    try {
        // The load is called directly, not through ReadInfo(), because it is expected to throw
        // before an info could be returned. The module is declared outside the try block so that
        // it can be examined after the catch.
        module.LoadFromString(UnitWithComment(comment));
        QFAIL("no error");
    } catch (const EVaultCodeError& e) {
        QCOMPARE(e.Message(), message);
        // an error inside the comment is fatal, also once it has passed the module; the tag is
        // checked before the comment is entered
        QCOMPARE(e.Severity(), message.contains(QStringLiteral("tag")) ? esWarning : esFatal);
    }
    // the attribute that failed is gone, those before it stay, in the class metadata as well
    TVaultCodeMetadataInfo* info = module.Classes().at(0)->MetadataInfo();
    // An attribute is listed twice, as a node of the class and in the class metadata. Both counts
    // are compared because a failed attribute removed from just one list would leave them out of
    // step.
    QCOMPARE(info->AttributeCount(), attributesKept);
    QCOMPARE(info->Metadata()->AttributeMetadatas()->Count(), attributesKept);
}

// Builds an attribute by hand to check which properties follow from others: visibility from the
// type, storage name from the name, and the entry in the class metadata from both the name and the
// attribute's lifetime.
void tst_VaultCodeMetadata::attributeTypeRules() {
    TVaultCodeModule module;
    TVaultCodeMetadataInfo* info = ReadInfo(module, QStringLiteral("{VOMETADATA embedded; }"));
    TVaultCodeAttribute* attribute = info->AddAttribute();
    attribute->SetName(QStringLiteral("Items"));
    QCOMPARE(attribute->AttributeType(), atString);
    QCOMPARE(attribute->Visibility(), viPublished);
    // The visibility moves with the type: published for the initial string, public for parts, and
    // published again once the type becomes integer.
    attribute->SetAttributeType(atParts);
    QCOMPARE(attribute->Visibility(), viPublic);
    attribute->SetAttributeTypeName(QStringLiteral("integer"));
    QCOMPARE(attribute->AttributeType(), atInteger);
    QCOMPARE(attribute->Visibility(), viPublished);
    // Protected is neither of the two values the type changes have switched between so far, and it
    // must survive the next change of type.
    attribute->SetVisibility(viProtected);
    attribute->SetAttributeType(atReferences);
    QCOMPARE(attribute->Visibility(), viProtected);

    attribute->SetAttributeType(atReference);
    attribute->SetStorageKind(skForeignKeys);
    // Once the reference is stored by foreign keys, asking for external storage throws, and the
    // kind set before must be left untouched.
    QVERIFY_THROWS_EXCEPTION(Exception, attribute->SetStorageKind(skExternal));
    QCOMPARE(attribute->StorageKind(), skForeignKeys);

    // No storage name has been set yet, so the attribute's own name stands in for it.
    QCOMPARE(attribute->StorageName(), QStringLiteral("Items"));
    attribute->SetStorageName(QStringLiteral("ITEMS"));
    QCOMPARE(attribute->StorageName(), QStringLiteral("ITEMS"));
    // Renaming replaces even a storage name that was set explicitly: 'ITEMS' gives way to
    // "Things". Code that needs both must set the name first and the storage name second.
    attribute->SetName(QStringLiteral("Things"));
    QCOMPARE(attribute->StorageName(), QStringLiteral("Things"));
    QCOMPARE(info->Metadata()->AttributeMetadatas()->Find(QStringLiteral("Things")), attribute->Metadata());

    // a free-standing attribute keeps its own metadata
    TVaultCodeAttribute loose(nullptr);
    loose.SetName(QStringLiteral("X"));
    QCOMPARE(loose.Metadata()->Name(), QStringLiteral("X"));
    // Freeing the attribute takes its metadata off the class's list. The count of 0 also shows
    // that the free-standing attribute was never entered there.
    delete attribute;
    QCOMPARE(info->Metadata()->AttributeMetadatas()->Count(), 0);
}

// The base is stored with one richly set attribute and TA is embedded with none, so after Assign()
// each compared value must have come from the base.
void tst_VaultCodeMetadata::copiesAndParents() {
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit U;\ninterface\ntype\n"
                                         "  TBase = class\n  {VOMETADATA stored 'BASES';\n    I: "
                                         "Parts(TItem) virtual 'V' default label 'It''s'; }\n  end;\n"
                                         "  TA = class(TBase)\n  {VOMETADATA embedded; }\n  end;\n"
                                         "implementation\nend.\n"));
    // Fixup() runs once the whole unit is loaded; the parent link between the two classes'
    // metadata is compared only after it.
    module.Fixup();
    TVaultCodeClass* base = module.FindClass(QStringLiteral("TBase"));
    TVaultCodeClass* a = module.FindClass(QStringLiteral("TA"));
    QCOMPARE(a->MetadataInfo()->Metadata()->Parent(), base->MetadataInfo()->Metadata());

    // The clones come without an owner, so they belong to no class until they are given one.
    auto copies = base->MetadataInfo()->CloneAttributes();
    QCOMPARE(copies.size(), size_t(1));
    QVERIFY(!copies.front()->Owner());
    // Assigning replaces the persistence and storage name and copies the attributes with their
    // type argument, storage kind, label and default flag.
    a->MetadataInfo()->Assign(*base->MetadataInfo());
    TVaultCodeMetadataInfo* info = a->MetadataInfo();
    QVERIFY(info->IsStored());
    QCOMPARE(info->Metadata()->StorageName(), QStringLiteral("BASES"));
    QCOMPARE(info->AttributeCount(), 1);
    TVaultCodeAttribute* items = info->Attributes().at(0);
    QCOMPARE(items->Name(), QStringLiteral("I"));
    QCOMPARE(items->AttributeTypeText(), QStringLiteral("Parts(TItem)"));
    QCOMPARE(items->Metadata()->StorageKind(), skVirtual);
    QCOMPARE(items->Metadata()->DisplayLabel(), QStringLiteral("It's"));
    QVERIFY(items->Metadata()->IsDefault());
    // The class metadata reports the container flagged as default by name, so the flag must reach
    // the class metadata as well as the copied attribute.
    QCOMPARE(info->Metadata()->DefaultContainerName(), QStringLiteral("I"));
    QCOMPARE(items->Visibility(), viPublic);
    // the base class leaving takes the parent of the class metadata with it
    delete base;
    QVERIFY(!a->MetadataInfo()->Metadata()->Parent());
}

// Two separate name tables are checked, both ignoring case: Pascal property types mapped to
// attribute types, and the type words allowed in a metadata comment. "TDateTime" belongs to the
// first, "DateTime" to the second.
void tst_VaultCodeMetadata::typeNames() {
    using namespace VaultCodeMetadata;
    // Names without an entry give atUnknown, class names such as TTeam included. Whether a name is
    // a class is settled at the property, as propertyAttributeTypes() shows.
    const QList<QPair<QString, TVaultAttributeType>> cases{
        {"integer", atInteger}, {"Double", atFloat},       {"CURRENCY", atCurrency}, {"Boolean", atBoolean},
        {"String", atString},   {"TDateTime", atDateTime}, {"tdate", atDate},        {"TTime", atTime},
        {"Single", atUnknown},  {"TTeam", atUnknown}};
    for (const auto& [name, type] : cases)
        QCOMPARE(PropTypeToAttributeType(name), type);
    // Plain character strings are used because QVERIFY2 takes one as its message, so a missing
    // processor is reported by name.
    for (const char* name : {"Boolean", "integer", "Blob", "Graphic", "Float", "Currency", "String", "memo",
                             "DateTime", "Date", "Time", "Part", "Reference", "Parts", "References", "Enum"})
        QVERIFY2(FindTypeProcessor(QString::fromLatin1(name)), name);
    QVERIFY(!FindTypeProcessor(QStringLiteral("Text")));
    QCOMPARE(FindTypeProcessor(QStringLiteral("String")), FindTypeProcessor(QStringLiteral("Memo")));
}

// The four properties get their attribute type in four ways: K from the attribute of the same
// name, D from its type name, T because TTeam is a class in the unit, and S, whose type is
// unknown, falls back to string.
void tst_VaultCodeMetadata::propertyAttributeTypes() {
    TVaultCodeProject project;
    TVaultCodeModule* module = project.AddModule();
    module->LoadFromString(QStringLiteral("unit U;\ninterface\ntype\n"
                                          "  TTeam = class\n  end;\n"
                                          "  TA = class\n  {VOMETADATA embedded;\n    K: Enum(TKind); }\n"
                                          "  published\n"
                                          "    property K: TKind read FK;\n"
                                          "    property D: TDateTime read FD;\n"
                                          "    property T: TTeam read FT;\n"
                                          "    property S: TSomething read FS;\n"
                                          "  end;\nimplementation\nend.\n"));
    TVaultCodeClass* a = module->FindClass(QStringLiteral("TA"));
    // Only the line in the comment makes an attribute; the four published properties add none.
    QCOMPARE(a->AttributeCount(), 1);
    QCOMPARE(a->FindProperty(QStringLiteral("K"))->FindAttribute(), a->FindAttribute(QStringLiteral("k")));
    QCOMPARE(a->FindProperty(QStringLiteral("K"))->AttributeType(), atEnum);
    QCOMPARE(a->FindProperty(QStringLiteral("D"))->AttributeType(), atDateTime);
    QCOMPARE(a->FindProperty(QStringLiteral("T"))->AttributeType(), atReference);
    QCOMPARE(a->FindProperty(QStringLiteral("S"))->AttributeType(), atString);
    QCOMPARE(a->Persistence(), peEmbedded);
    // The class passes persistence and storage name through to its metadata, so they can be
    // changed without going through MetadataInfo().
    a->SetPersistence(peStored);
    a->SetStorageName(QStringLiteral("AS"));
    QCOMPARE(a->StorageName(), QStringLiteral("AS"));
    QVERIFY(a->IsStored());
}

// Makes a main() with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(tst_VaultCodeMetadata)
#include "tst_VaultCodeMetadata.moc"
