/*
 * Checks how Realize() turns an attribute declared in a class's metadata comment into a field,
 * accessors, properties and list methods with their routines, and how Delete() takes them away
 * again. Most tests parse a small unit, take attributes of TPerson, apply them and compare the
 * written text or the objects that the attribute's tailor reports. The distinction that matters
 * throughout is between members the tailor generated, which it may replace or remove, and members
 * found in the source, which it adopts and must leave as they are. Attribute settings have to be
 * in place before Realize(), as the members are made from them.
 */
#include "CodeUnits.h"

#include "modeltools/VaultCodeAttributeTailor.h"

#include <QtTest>

#include <memory>

namespace {
// A unit declaring TPerson with the given metadata comment lines and class body.
QString PersonUnit(const QString& attributes, const QString& members = {}, const QString& routines = {}) {
    // The three texts go in as they are, so a non-empty members or routines argument must end in a
    // newline, or the "end" after it joins its last line. Left empty, they give a class with
    // nothing but its metadata and an empty implementation section. The multi-argument arg() fills
    // the three places in one pass, so a percent sign in an argument is not taken for a place
    // marker.
    return QStringLiteral("unit People;\n"
                          "interface\n"
                          "type\n"
                          "  TPerson = class(TVaultObject)\n"
                          "  {VOMETADATA %1 }\n"
                          "%2"
                          "  end;\n"
                          "implementation\n"
                          "%3"
                          "end.\n")
        .arg(attributes, members, routines);
}

// The class as saving writes it, then every routine of the implementation section.
QString Written(TVaultCodeModule& module) {
    // Organize() works on the module itself, so taking the text also changes the module. Texts
    // compared with each other must therefore both come from here.
    module.Organize();
    QStringList parts{module.FindClass(QStringLiteral("TPerson"))->AsString()};
    // Routines come in the order the section holds them, which can differ from the order in the
    // class: in the "parts" row GetItemCount is declared first but its routine comes third.
    for (TVaultCodeProc* proc : module.ImplementationSection()->Procs())
        parts << proc->AsString();
    // Joined with CRLF to match expected texts, which are written with "\n" and converted by
    // CodeUnits::WithCrLf() before the comparison.
    return parts.join(QStringLiteral("\r\n"));
}

// Needs a TPerson with at least one attribute, as neither the class pointer nor the list is
// checked. With several attributes it returns the first one declared.
TVaultCodeAttribute* FirstAttribute(TVaultCodeModule& module) {
    return module.FindClass(QStringLiteral("TPerson"))->Attributes().first();
}

QStringList NamesOf(const QList<TVaultCodeMethod*>& methods) {
    QStringList names;
    for (TVaultCodeMethod* method : methods)
        names << method->Name();
    return names;
}

// Counting shows a duplicate routine as 2, which a lookup by name returning a single routine could
// not reveal.
int CountNamed(const QList<TVaultCodeProc*>& procs, const QString& name) {
    return int(
        std::count_if(procs.begin(), procs.end(), [&](TVaultCodeProc* p) { return p->Name() == name; }));
}
} // namespace

class tst_VaultCodeAttributeTailor : public QObject {
    Q_OBJECT

private slots:
    void generatedMembers_data();
    void generatedMembers();
    void leavingOutMethodTypes();
    void detectedMethodTypes();
    void secondApplyReplacesGeneratedMembers_data();
    void secondApplyReplacesGeneratedMembers();
    void handWrittenMembersAreAdoptedAndKept();
    void includeMethodProperties();
    void deleteTakesOnlyGeneratedMembers();
    void memberFreedElsewhereIsNotFreedAgain();
    void withoutHostClassOrModule();
};

// Each row holds a metadata declaration, the read-only flag set on the attribute after parsing,
// and the full expected text: the class first, then its routines.
void tst_VaultCodeAttributeTailor::generatedMembers_data() {
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("expected");
    // The size in String(50) shows up in the metadata line alone; the field, the property and the
    // accessors are the same for a string of any size. The setter takes a string as const, unlike
    // the enum and object setters below.
    QTest::newRow("string") << "Name: String(50);" << false
                            << "TPerson = class(TVaultObject)\n"
                               "{VOMETADATA Name: String(50); }\n"
                               "  _Name: TVaultString;\n"
                               "private\n"
                               "  function GetName: string;\n"
                               "  procedure SetName(const Value: string);\n"
                               "published\n"
                               "  property Name: string read GetName write SetName;\n"
                               "end;\n"
                               "function TPerson.GetName: string;\n"
                               "begin\n"
                               "  Result := _Name.Value;\n"
                               "end;\n"
                               "procedure TPerson.SetName(const Value: string);\n"
                               "begin\n"
                               "  _Name.Value := Value;\n"
                               "end;";
    QTest::newRow("enum") << "Kind: Enum(TKind);" << false
                          << "TPerson = class(TVaultObject)\n"
                             "{VOMETADATA Kind: Enum(TKind); }\n"
                             "  _Kind: TVaultEnum;\n"
                             "private\n"
                             "  function GetKind: TKind;\n"
                             "  procedure SetKind(Value: TKind);\n"
                             "published\n"
                             "  property Kind: TKind read GetKind write SetKind;\n"
                             "end;\n"
                             "function TPerson.GetKind: TKind;\n"
                             "begin\n"
                             "  Result := TKind(_Kind.Value);\n"
                             "end;\n"
                             "procedure TPerson.SetKind(Value: TKind);\n"
                             "begin\n"
                             "  _Kind.Value := Ord(Value);\n"
                             "end;";
    // Read-only leaves out SetPoints, its routine and the "write" part of the property. The
    // metadata line stays "Points: Integer;", so the flag does not show there.
    QTest::newRow("read-only integer") << "Points: Integer;" << true
                                       << "TPerson = class(TVaultObject)\n"
                                          "{VOMETADATA Points: Integer; }\n"
                                          "  _Points: TVaultInteger;\n"
                                          "private\n"
                                          "  function GetPoints: Integer;\n"
                                          "published\n"
                                          "  property Points: Integer read GetPoints;\n"
                                          "end;\n"
                                          "function TPerson.GetPoints: Integer;\n"
                                          "begin\n"
                                          "  Result := _Points.Value;\n"
                                          "end;";
    // A single reference gets the same shape as a plain value, one published property with a
    // getter and a setter, but the getter must cast the stored object to TCoach.
    QTest::newRow("reference") << "Coach: Reference(TCoach);" << false
                               << "TPerson = class(TVaultObject)\n"
                                  "{VOMETADATA Coach: Reference(TCoach); }\n"
                                  "  _Coach: TVaultReference;\n"
                                  "private\n"
                                  "  function GetCoach: TCoach;\n"
                                  "  procedure SetCoach(Value: TCoach);\n"
                                  "published\n"
                                  "  property Coach: TCoach read GetCoach write SetCoach;\n"
                                  "end;\n"
                                  "function TPerson.GetCoach: TCoach;\n"
                                  "begin\n"
                                  "  Result := _Coach.Value as TCoach;\n"
                                  "end;\n"
                                  "procedure TPerson.SetCoach(Value: TCoach);\n"
                                  "begin\n"
                                  "  _Coach.Value := Value;\n"
                                  "end;";
    // A container gets nine methods: the accessors GetItems, SetItems and GetItemCount, and six
    // list methods. The list methods use the singular "Item", except ClearItems, which acts on the
    // whole list. Its properties are public and not published, as Pascal does not allow an array
    // property to be published.
    QTest::newRow("parts") << "Items: Parts(TItem);" << false
                           << "TPerson = class(TVaultObject)\n"
                              "{VOMETADATA Items: Parts(TItem); }\n"
                              "  _Items: TVaultParts;\n"
                              "private\n"
                              "  function GetItemCount: Integer;\n"
                              "  function GetItems(Index: Integer): TItem;\n"
                              "  procedure SetItems(Index: Integer; Value: TItem);\n"
                              "public\n"
                              "  function AddItem(Item: TItem): Integer;\n"
                              "  procedure ClearItems;\n"
                              "  procedure DeleteItem(Index: Integer);\n"
                              "  function IndexOfItem(Item: TItem): Integer;\n"
                              "  procedure InsertItem(Index: Integer; Item: TItem);\n"
                              "  function RemoveItem(Item: TItem): Integer;\n"
                              "  property ItemCount: Integer read GetItemCount;\n"
                              "  property Items[Index: Integer]: TItem read GetItems write SetItems;\n"
                              "end;\n"
                              "function TPerson.GetItems(Index: Integer): TItem;\n"
                              "begin\n"
                              "  Result := _Items[Index] as TItem;\n"
                              "end;\n"
                              "procedure TPerson.SetItems(Index: Integer; Value: TItem);\n"
                              "begin\n"
                              "  _Items[Index] := Value;\n"
                              "end;\n"
                              "function TPerson.GetItemCount: Integer;\n"
                              "begin\n"
                              "  Result := _Items.Count;\n"
                              "end;\n"
                              "function TPerson.AddItem(Item: TItem): Integer;\n"
                              "begin\n"
                              "  Result := _Items.Add(Item);\n"
                              "end;\n"
                              "procedure TPerson.ClearItems;\n"
                              "begin\n"
                              "  _Items.Clear;\n"
                              "end;\n"
                              "procedure TPerson.DeleteItem(Index: Integer);\n"
                              "begin\n"
                              "  _Items.Delete(Index);\n"
                              "end;\n"
                              "function TPerson.IndexOfItem(Item: TItem): Integer;\n"
                              "begin\n"
                              "  Result := _Items.IndexOf(Item);\n"
                              "end;\n"
                              "procedure TPerson.InsertItem(Index: Integer; Item: TItem);\n"
                              "begin\n"
                              "  _Items.Insert(Index, Item);\n"
                              "end;\n"
                              "function TPerson.RemoveItem(Item: TItem): Integer;\n"
                              "begin\n"
                              "  Result := _Items.Remove(Item);\n"
                              "end;";
}

void tst_VaultCodeAttributeTailor::generatedMembers() {
    QFETCH(QString, attribute);
    QFETCH(bool, readOnly);
    QFETCH(QString, expected);
    TVaultCodeModule module;
    module.LoadFromString(PersonUnit(attribute));
    TVaultCodeAttribute* attr = FirstAttribute(module);
    // Set before Realize(), which decides from it whether a setter is made.
    attr->SetReadOnly(readOnly);
    attr->Realize();
    QCOMPARE(Written(module), CodeUnits::WithCrLf(expected));

    // The tailor knows its members, and each is what the attribute finds by name.
    TVaultCodeAttributeTailor* tailor = attr->Tailor();
    // Checked first, because two null pointers would pass the comparison on the next line.
    QVERIFY(tailor->Field());
    QCOMPARE(tailor->Field(), attr->FindField());
    QCOMPARE(tailor->ValueProp(), attr->FindValueProp());
    // Both sides are null for an attribute that is no container, so this line alone proves little;
    // the next one says when the property must exist.
    QCOMPARE(tailor->CountProp(), attr->FindCountProp());
    QCOMPARE(tailor->CountProp() != nullptr, attr->IsContainer());
    // The six are Add, Clear, Delete, IndexOf, Insert and Remove. Getters and setters are not
    // counted here, though they are methods of the class.
    QCOMPARE(tailor->MethodCount(), attr->IsContainer() ? 6 : 0);
    // The class began without members, so each list method and its routine must be marked as
    // generated. For a plain value the list is empty and nothing is checked.
    for (TVaultCodeMethod* method : tailor->GetMethods())
        QVERIFY(tailor->IsGenerated(method) && tailor->IsGenerated(method->Proc()));
}

// Leaves one list method out of six and checks that it is missing from the tailor, the class and
// the implementation section, while the others keep their order. The name "Categories" also shows
// the derived singular at work: AddCategory and CategoryCount, but ClearCategories.
void tst_VaultCodeAttributeTailor::leavingOutMethodTypes() {
    TVaultCodeModule module;
    module.LoadFromString(PersonUnit(QStringLiteral("Categories: References(TCategory);")));
    TVaultCodeAttribute* attribute = FirstAttribute(module);
    TVaultCodeContainerMethodTypes types = attribute->MethodTypes();
    // This changes a local copy of the set; the attribute sees it through SetMethodTypes() below.
    types.Exclude(mtInsert);
    attribute->SetMethodTypes(types);
    attribute->Realize();

    TVaultCodeAttributeTailor* tailor = attribute->Tailor();
    QCOMPARE(NamesOf(tailor->GetMethods()), QStringList({"AddCategory", "ClearCategories", "DeleteCategory",
                                                         "IndexOfCategory", "RemoveCategory"}));
    // A type left out gives null, so callers must test the result before using it.
    QVERIFY(!tailor->GetMethodByType(mtInsert));
    QCOMPARE(tailor->GetMethodByType(mtRemove)->Name(), "RemoveCategory");
    TVaultCodeClass* cls = module.FindClass(QStringLiteral("TPerson"));
    // The declaration and the routine are looked up separately, as either could be left behind
    // without the other.
    QVERIFY(!cls->FindMethod(QStringLiteral("InsertCategory")));
    QVERIFY(!module.ImplementationSection()->FindProc(QStringLiteral("TPerson.InsertCategory")));
    QCOMPARE(tailor->CountProp()->Name(), "CategoryCount");

    // A copy of the attribute generates the same methods.
    auto copy = cls->MetadataInfo()->CloneAttributes();
    QCOMPARE(copy.front()->MethodTypes(), types);
    QCOMPARE(copy.front()->ReadOnly(), attribute->ReadOnly());
}

// Detection narrows the set of method types to those whose methods the class already declares.
// Here that is two of six, declared in the order Clear, Add.
void tst_VaultCodeAttributeTailor::detectedMethodTypes() {
    TVaultCodeModule module;
    module.LoadFromString(PersonUnit(QStringLiteral("Items: Parts(TItem);"),
                                     QStringLiteral("  public\n"
                                                    "    procedure ClearItems;\n"
                                                    "    function AddItem(Item: TItem): Integer;\n")));
    TVaultCodeAttribute* attribute = FirstAttribute(module);
    // Has to run before Realize(): with the default set, the four missing methods would be
    // generated, and detection would then find all six.
    attribute->DetectMethodTypes();
    QCOMPARE(attribute->MethodTypes(), TVaultCodeContainerMethodTypes({mtAdd, mtClear}));
    attribute->Realize();
    // The declared methods are kept in the order of their types, and none is added.
    QCOMPARE(NamesOf(attribute->Tailor()->GetMethods()), QStringList({"AddItem", "ClearItems"}));
    // Two declared list methods plus the generated GetItems, SetItems and GetItemCount. Detection
    // limits the list methods, not the accessors.
    QCOMPARE(module.FindClass(QStringLiteral("TPerson"))->MethodCount(), 2 + 3);
}

// Each row names a declaration, the type it is changed to, an optional new name, and the
// declaration that should give the same result from scratch. An empty newName keeps the name.
void tst_VaultCodeAttributeTailor::secondApplyReplacesGeneratedMembers_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("newName");
    QTest::addColumn<QString>("after");
    // A memo has the same property type and accessor code as a string, so little but the metadata
    // and the field can tell the two apart.
    QTest::newRow("string to memo") << "Name: String;"
                                    << "Memo"
                                    << ""
                                    << "Name: Memo;";
    QTest::newRow("string to integer") << "Name: String;"
                                       << "Integer"
                                       << ""
                                       << "Name: Integer;";
    QTest::newRow("parts to references") << "Items: Parts(TItem);"
                                         << "References"
                                         << ""
                                         << "Items: References(TItem);";
    // From a list to a single object: the count property, the six list methods and the Index
    // parameters must go, and the property moves from public to published.
    QTest::newRow("parts to reference") << "Items: Parts(TItem);"
                                        << "Reference"
                                        << ""
                                        << "Items: Reference(TItem);";
    // Members are known by what they are, not by their names: the old ones go under a new name.
    QTest::newRow("renamed") << "Items: Parts(TItem);"
                             << "Parts"
                             << "Players"
                             << "Players: Parts(TItem);";
    // Applying again with nothing changed must not add a second set of members.
    QTest::newRow("unchanged") << "Items: Parts(TItem);"
                               << "Parts"
                               << ""
                               << "Items: Parts(TItem);";
}

void tst_VaultCodeAttributeTailor::secondApplyReplacesGeneratedMembers() {
    QFETCH(QString, before);
    QFETCH(QString, typeName);
    QFETCH(QString, newName);
    QFETCH(QString, after);
    TVaultCodeModule changed;
    changed.LoadFromString(PersonUnit(before));
    TVaultCodeAttribute* attribute = FirstAttribute(changed);
    attribute->Realize();
    // Only the type changes. The object class stays, so "Parts" to "References" turns Parts(TItem)
    // into References(TItem) without naming TItem again.
    attribute->SetAttributeTypeName(typeName);
    if (!newName.isEmpty()) attribute->SetName(newName);
    attribute->Realize();

    // Exactly what a first Apply on the new declaration gives: nothing of the old one is left.
    TVaultCodeModule fresh;
    fresh.LoadFromString(PersonUnit(after));
    FirstAttribute(fresh)->Realize();
    // Compares the routines too, so a body or a routine left from the old type or name fails here.
    QCOMPARE(Written(changed), Written(fresh));
    TVaultCodeClass* cls = changed.FindClass(QStringLiteral("TPerson"));
    TVaultCodeClass* freshClass = fresh.FindClass(QStringLiteral("TPerson"));
    // The counts are compared as well as the text, since they would show a leftover member or
    // division that is not written out. Both modules were organized by Written() just above, so
    // they are counted in the same state.
    QCOMPARE(cls->MemberCount(), freshClass->MemberCount());
    QCOMPARE(cls->DivisionCount(), freshClass->DivisionCount());
    QCOMPARE(changed.ImplementationSection()->ProcCount(), fresh.ImplementationSection()->ProcCount());
    QCOMPARE(attribute->Tailor()->MethodCount(), FirstAttribute(fresh)->Tailor()->MethodCount());
}

// TPerson already declares part of what its attributes need: the field _Items, the property Name
// with its getter, and the method AddItem. Realize() must take these over as they stand and make
// just what is missing. Name is declared without a "write" part and stays that way.
void tst_VaultCodeAttributeTailor::handWrittenMembersAreAdoptedAndKept() {
    TVaultCodeModule module;
    module.LoadFromString(PersonUnit(QStringLiteral("Name: String;\n    Items: Parts(TItem);"),
                                     QStringLiteral("    _Items: TVaultParts;\n"
                                                    "  private\n"
                                                    "    function GetName: string;\n"
                                                    "  published\n"
                                                    "    property Name: string read GetName;\n"
                                                    "  public\n"
                                                    "    function AddItem(Item: TItem): Integer;\n"),
                                     QStringLiteral("function TPerson.GetName: string;\n"
                                                    "begin\n"
                                                    "  Result := 'hand';\n"
                                                    "end;\n"
                                                    "function TPerson.AddItem(Item: TItem): Integer;\n"
                                                    "begin\n"
                                                    "  Result := 42;\n"
                                                    "end;\n")));
    TVaultCodeClass* cls = module.FindClass(QStringLiteral("TPerson"));
    TVaultCodeImplementationSection* section = module.ImplementationSection();
    TVaultCodeField* field = cls->FindField(QStringLiteral("_Items"));
    TVaultCodeProperty* nameProp = cls->FindProperty(QStringLiteral("Name"));
    TVaultCodeMethod* getName = cls->FindMethod(QStringLiteral("GetName"));
    TVaultCodeMethod* addItem = cls->FindMethod(QStringLiteral("AddItem"));
    TVaultCodeProc* getNameProc = section->FindProc(QStringLiteral("TPerson.GetName"));
    TVaultCodeProc* addItemProc = section->FindProc(QStringLiteral("TPerson.AddItem"));
    // The pointers are kept so that later checks compare identity: a member replaced by another of
    // the same name would pass a check by name but fails one by address.
    QVERIFY(field && nameProp && getName && addItem && getNameProc && addItemProc);
    // Reading steps over bodies: these stand for what the hand wrote.
    getNameProc->Body()->SetText(QStringLiteral("Result := 'hand';"));
    addItemProc->Body()->SetText(QStringLiteral("Result := 42;"));

    TVaultCodeAttribute* name = cls->FindAttribute(QStringLiteral("Name"));
    TVaultCodeAttribute* items = cls->FindAttribute(QStringLiteral("Items"));
    int membersAfterFirst = 0;
    QString textAfterFirst;
    // The first round adopts the members; the second shows that adopted ones are not taken for
    // generated ones and replaced.
    for (int round = 1; round <= 2; ++round) {
        name->Realize();
        items->Realize();
        if (round == 1) {
            membersAfterFirst = cls->MemberCount();
            // Written() organizes the module here, so the checks that follow also prove that
            // organizing keeps the same objects.
            textAfterFirst = Written(module);
        }
        QCOMPARE(cls->FindField(QStringLiteral("_Items")), field);
        QCOMPARE(cls->FindProperty(QStringLiteral("Name")), nameProp);
        QCOMPARE(cls->FindMethod(QStringLiteral("GetName")), getName);
        QCOMPARE(cls->FindMethod(QStringLiteral("AddItem")), addItem);
        // The declaration must be tied to the existing routine, or a second TPerson.GetName would
        // be made for it.
        QCOMPARE(getName->Proc(), getNameProc);
        QCOMPARE(getNameProc->Body()->Text(), "Result := 'hand';");
        QCOMPARE(addItemProc->Body()->Text(), "Result := 42;");
        // No "write SetName" has been added, although the attribute itself is not read-only.
        QCOMPARE(nameProp->AsString(), "property Name: string read GetName;");
        QCOMPARE(CountNamed(section->Procs(), QStringLiteral("TPerson.AddItem")), 1);
        QCOMPARE(CountNamed(section->Procs(), QStringLiteral("TPerson.GetName")), 1);
        // The casts give the three pointers a common type, which the braced list needs. Both
        // tailors are asked, so neither may claim a member that was in the source.
        for (TVaultCodeObject* adopted :
             {static_cast<TVaultCodeObject*>(field), static_cast<TVaultCodeObject*>(nameProp),
              static_cast<TVaultCodeObject*>(addItem)})
            QVERIFY(!name->Tailor()->IsGenerated(adopted) && !items->Tailor()->IsGenerated(adopted));
        QCOMPARE(name->Tailor()->ValueProp(), nameProp);
        QCOMPARE(items->Tailor()->Field(), field);
        QCOMPARE(items->Tailor()->GetMethodByType(mtAdd), addItem);
        // The adopted AddItem plus five generated methods. Adopted methods count like generated
        // ones.
        QCOMPARE(items->Tailor()->MethodCount(), 6);
        // Only the field of Name and the members of Items the class lacked are made.
        QVERIFY(name->Tailor()->IsGenerated(cls->FindField(QStringLiteral("_Name"))));
        QVERIFY(items->Tailor()->IsGenerated(cls->FindMethod(QStringLiteral("ClearItems"))));
    }
    QCOMPARE(cls->MemberCount(), membersAfterFirst);
    // The text after the second round must equal that of the first, so applying repeatedly settles
    // after one pass.
    QCOMPARE(Written(module), textAfterFirst);
}

// Works on the same set of method types through single switches and through IncludeMethodTypes(),
// which adds or removes several at once. The set starts with all six types.
void tst_VaultCodeAttributeTailor::includeMethodProperties() {
    TVaultCodeModule module;
    module.LoadFromString(PersonUnit(QStringLiteral("Items: Parts(TItem);")));
    TVaultCodeAttribute* attribute = FirstAttribute(module);
    attribute->SetIncludeInsertMethod(false);
    // With insert already off, removing add and clear leaves delete, index-of and remove.
    attribute->IncludeMethodTypes({mtAdd, mtClear}, false);
    QCOMPARE(attribute->MethodTypes(), TVaultCodeContainerMethodTypes({mtDelete, mtIndexOf, mtRemove}));
    QVERIFY(!attribute->IncludeAddMethod() && !attribute->IncludeClearMethod() &&
            !attribute->IncludeInsertMethod());
    QVERIFY(attribute->IncludeDeleteMethod() && attribute->IncludeIndexOfMethod() &&
            attribute->IncludeRemoveMethod());
    attribute->SetIncludeClearMethod(true);
    // Adding a type that is already in the set changes nothing, so the call adds just mtInsert. Of
    // the six, mtAdd alone is still out.
    attribute->IncludeMethodTypes({mtDelete, mtInsert}, true); // one there already, one not
    QCOMPARE(attribute->MethodTypes(),
             TVaultCodeContainerMethodTypes({mtClear, mtDelete, mtIndexOf, mtInsert, mtRemove}));
    attribute->Realize();
    QCOMPARE(NamesOf(attribute->Tailor()->GetMethods()),
             QStringList({"ClearItems", "DeleteItem", "IndexOfItem", "InsertItem", "RemoveItem"}));
}

// Delete() must remove what Realize() made and nothing else. Items mixes both kinds: its field and
// AddItem come from the source, the rest is generated. Name is wholly generated and has to survive
// the deletion of Items.
void tst_VaultCodeAttributeTailor::deleteTakesOnlyGeneratedMembers() {
    TVaultCodeModule module;
    module.LoadFromString(PersonUnit(QStringLiteral("Name: String;\n    Items: Parts(TItem);"),
                                     QStringLiteral("    _Items: TVaultParts;\n"
                                                    "  public\n"
                                                    "    function AddItem(Item: TItem): Integer;\n"),
                                     QStringLiteral("function TPerson.AddItem(Item: TItem): Integer;\n"
                                                    "begin\n"
                                                    "end;\n")));
    TVaultCodeClass* cls = module.FindClass(QStringLiteral("TPerson"));
    const QString before = Written(module);
    auto memberNames = [cls] {
        QStringList names;
        for (TVaultCodeMember* member : cls->Members())
            names << member->Name();
        // Sorted, so the checks do not depend on where members stand in the class. Capitals sort
        // before the underscore, which puts "_Items" and "_Name" last in the expected lists.
        names.sort();
        return names;
    };
    auto procNames = [&module] {
        // Left unsorted, so the order of the routines is checked too: AddItem from the source
        // first, then the two accessors of Name.
        QStringList names;
        for (TVaultCodeProc* proc : module.ImplementationSection()->Procs())
            names << proc->Name();
        return names;
    };

    // Nothing generated yet: there is nothing to take away.
    TVaultCodeAttribute* name = cls->FindAttribute(QStringLiteral("Name"));
    name->Delete();
    QCOMPARE(Written(module), before);

    TVaultCodeAttribute* items = cls->FindAttribute(QStringLiteral("Items"));
    name->Realize();
    items->Realize();
    // Makes sure that generated members exist, or the deletion below would prove nothing.
    QVERIFY(cls->FindProperty(QStringLiteral("ItemCount")) && cls->FindMethod(QStringLiteral("ClearItems")));
    items->Delete();
    // The hand-written field and method stay with their routine; Name's members are not touched.
    QCOMPARE(memberNames(), QStringList({"AddItem", "GetName", "Name", "SetName", "_Items", "_Name"}));
    QCOMPARE(procNames(), QStringList({"TPerson.AddItem", "TPerson.GetName", "TPerson.SetName"}));
    // The tailor lets go of adopted members as well: it reports no field and no add method, though
    // _Items and AddItem are still in the class.
    QVERIFY(!items->Tailor()->Field() && !items->Tailor()->GetMethodByType(mtAdd));

    name->Delete();
    QCOMPARE(memberNames(), QStringList({"AddItem", "_Items"}));
    QCOMPARE(procNames(), QStringList({"TPerson.AddItem"}));
    // Freeing the attributes afterwards frees none of the members again.
    delete items;
    delete name;
    QCOMPARE(memberNames(), QStringList({"AddItem", "_Items"}));
    QCOMPARE(cls->AttributeCount(), 0);
}

// Code outside the tailor may free a member that the tailor made. The tailor must then report null
// for it, and the next Realize() must make it anew.
void tst_VaultCodeAttributeTailor::memberFreedElsewhereIsNotFreedAgain() {
    TVaultCodeModule module;
    module.LoadFromString(PersonUnit(QStringLiteral("Items: Parts(TItem);")));
    TVaultCodeAttribute* attribute = FirstAttribute(module);
    attribute->Realize();
    TVaultCodeAttributeTailor* tailor = attribute->Tailor();
    // Taken while the class is complete, to be compared with the text after the repair.
    const QString expected = Written(module);

    // Freed by another editor: the tailor lets go of them instead of freeing them a second time.
    TVaultCodeProperty* valueProp = tailor->ValueProp();
    // Delete() does not free the object, so the delete on the next line is needed. The local
    // pointer is used for both steps, as the tailor no longer returns the property afterwards.
    valueProp->Delete();
    delete valueProp;
    TVaultCodeMethod* clear = tailor->GetMethodByType(mtClear);
    clear->Delete();
    delete clear;
    QVERIFY(!tailor->ValueProp());
    QVERIFY(!tailor->GetMethodByType(mtClear));
    // Six list methods less ClearItems. The freed property does not affect this number.
    QCOMPARE(tailor->MethodCount(), 5);

    // Must restore the property and ClearItems with its routine. The text lists routines in
    // section order, so they have to end up in their old places too.
    attribute->Realize();
    QCOMPARE(Written(module), expected);
}

// Covers attributes that lack a class, and a class that lacks a module. Without a class there is
// nowhere to put a field or property; without a module there is no implementation section to hold
// the routines.
void tst_VaultCodeAttributeTailor::withoutHostClassOrModule() {
    // An attribute of no class: only a container gets methods, free-standing, and the tailor
    // frees them (AddressSanitizer reports any left).
    TVaultCodeAttribute loose(nullptr);
    loose.SetName(QStringLiteral("Items"));
    loose.SetAttributeType(atParts);
    loose.Metadata()->SetObjectClassName(QStringLiteral("TItem"));
    loose.Realize();
    // Applied a second time so that the first set of methods has to be replaced: the count below
    // must be 6 and not 12.
    loose.Realize();
    TVaultCodeAttributeTailor* tailor = loose.Tailor();
    QVERIFY(!tailor->Field() && !tailor->ValueProp());
    QCOMPARE(tailor->MethodCount(), 6);
    TVaultCodeMethod* insert = tailor->GetMethodByType(mtInsert);
    QCOMPARE(insert->AsString(), "procedure InsertItem(Index: Integer; Item: TItem);");
    // With no class, the routine name has no prefix. In a class it reads like "TPerson.GetItems",
    // as checked further down.
    QCOMPARE(insert->Proc()->Name(), "InsertItem");
    QCOMPARE(insert->Proc()->Body()->Text(), "_Items.Insert(Index, Item);");

    // A string holds no list: no list methods for it.
    TVaultCodeAttribute name(nullptr);
    name.SetName(QStringLiteral("Name"));
    // No type was set, so this also relies on a new attribute not being a container.
    name.Realize();
    QCOMPARE(name.Tailor()->MethodCount(), 0);

    // A class of no module: the routines go with their methods.
    TVaultCodeClass cls(nullptr);
    // Named before Realize(), because the class name becomes the prefix of the routine names.
    cls.SetName(QStringLiteral("TPerson"));
    TVaultCodeAttribute* parts = cls.AddAttribute();
    parts->SetName(QStringLiteral("Items"));
    parts->SetAttributeType(atParts);
    parts->Metadata()->SetObjectClassName(QStringLiteral("TItem"));
    parts->Realize();
    parts->Realize();
    // The getter is a method of the class, so it can be found there; its routine can be reached
    // only through Proc(), as no section holds it.
    TVaultCodeMethod* getter = cls.FindMethod(QStringLiteral("GetItems"));
    QCOMPARE(getter->Proc()->Name(), "TPerson.GetItems");
    QCOMPARE(getter->Proc()->Body()->Text(), "Result := _Items[Index] as TItem;");
    // Six list methods and three accessors. The second Realize() has added no duplicates.
    QCOMPARE(cls.MethodCount(), 9);
}

QTEST_GUILESS_MAIN(tst_VaultCodeAttributeTailor)
#include "tst_VaultCodeAttributeTailor.moc"
