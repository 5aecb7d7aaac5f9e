/*
 * Checks the functions that turn an attribute's name and type into Pascal member names, property
 * types and accessor code. Slots ending in _data fill tables, and QtTest runs the slot of the same
 * stem once for each row. The attributes are built in memory, with no class or module around them.
 * The tests share the process-wide field prefix: members() expects "_", so explicitSingular(),
 * which changes it, has to put it back.
 */
#include "modeltools/VaultCodeAttributeNaming.h"
#include "modeltools/VaultCodeMetadata.h"

#include <QtTest>

#include <memory>

namespace {
// A free-standing attribute of the given type; ClassName is its object class or enumeration.
std::unique_ptr<TVaultCodeAttribute> MakeAttribute(const QString& name, TVaultAttributeType type,
                                                   const QString& className = {}) {
    auto attribute = std::make_unique<TVaultCodeAttribute>(nullptr);
    attribute->SetName(name);
    attribute->SetAttributeType(type);
    // An enumeration's name goes to its own metadata entry, even when empty. For other types an
    // empty name sets nothing, so a plain string attribute gets no object class.
    if (type == atEnum)
        attribute->Metadata()->SetEnumName(className);
    else if (!className.isEmpty())
        attribute->Metadata()->SetObjectClassName(className);
    return attribute;
}
} // namespace

class tst_VaultCodeAttributeNaming : public QObject {
    Q_OBJECT

private slots:
    void singulars_data();
    void singulars();
    void members_data();
    void members();
    void explicitSingular();
};

void tst_VaultCodeAttributeNaming::singulars_data() {
    QTest::addColumn<QString>("plural");
    QTest::addColumn<QString>("singular");
    QTest::newRow("not plural") << "Name"
                                << "Name";
    // "ies" turns into "y". Dropping just the "s" would give "Categorie".
    QTest::newRow("ies") << "Categories"
                         << "Category";
    QTest::newRow("es after a vowel") << "Queues"
                                      << "Queue";
    // After "x" the whole "es" goes. Dropping just the "s" would give "Boxe".
    QTest::newRow("xes") << "Boxes"
                         << "Box";
    QTest::newRow("ches") << "Matches"
                          << "Match";
    QTest::newRow("shes") << "Dishes"
                          << "Dish";
    // "hes" alone does not lose its "es", only "ches" and "shes" do: "Lathes" must not become
    // "Lath".
    QTest::newRow("other hes") << "Lathes"
                               << "Lathe";
    QTest::newRow("sses") << "Addresses"
                          << "Address";
    QTest::newRow("plain s") << "Items"
                             << "Item";
    // The "ies" rule would leave a bare "y" here, so the name falls through to the plain "s" rule.
    QTest::newRow("ies too short") << "Ies"
                                   << "Ie";
    // Mended: these are singular already; dropping the "s" gave "Statu", "Bu" and "Axi".
    QTest::newRow("ss") << "Class"
                        << "Class";
    QTest::newRow("us") << "Status"
                        << "Status";
    QTest::newRow("short us") << "Bus"
                              << "Bus";
    QTest::newRow("is") << "Axis"
                        << "Axis";
    QTest::newRow("endings are case-sensitive") << "ITEMS"
                                                << "ITEMS";
}

void tst_VaultCodeAttributeNaming::singulars() {
    QFETCH(QString, plural);
    QFETCH(QString, singular);
    QCOMPARE(VaultSingularOf(plural), singular);
}

void tst_VaultCodeAttributeNaming::members_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("propType");
    QTest::addColumn<QString>("getter");
    QTest::addColumn<QString>("setter");
    // The type travels as an int column, which members() casts back to TVaultAttributeType.
    QTest::newRow("string") << "Name" << int(atString) << ""
                            << "string"
                            << "Result := _Name.Value;"
                            << "_Name.Value := Value;";
    QTest::newRow("memo") << "Notes" << int(atMemo) << ""
                          << "string"
                          << "Result := _Notes.Value;"
                          << "_Notes.Value := Value;";
    QTest::newRow("integer") << "Points" << int(atInteger) << ""
                             << "Integer"
                             << "Result := _Points.Value;"
                             << "_Points.Value := Value;";
    QTest::newRow("date") << "Played" << int(atDate) << ""
                          << "TDate"
                          << "Result := _Played.Value;"
                          << "_Played.Value := Value;";
    // The enum field holds an ordinal, so the getter casts it to the enumeration and the setter
    // stores Ord(Value).
    QTest::newRow("enum") << "Kind" << int(atEnum) << "TKind"
                          << "TKind"
                          << "Result := TKind(_Kind.Value);"
                          << "_Kind.Value := Ord(Value);";
    QTest::newRow("part") << "Address" << int(atPart) << "TAddress"
                          << "TAddress"
                          << "Result := _Address.Value as TAddress;"
                          << "_Address.Value := Value;";
    // The property type of a container is the class of one element, and both accessors take an
    // Index.
    QTest::newRow("parts") << "Items" << int(atParts) << "TItem"
                           << "TItem"
                           << "Result := _Items[Index] as TItem;"
                           << "_Items[Index] := Value;";
}

void tst_VaultCodeAttributeNaming::members() {
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(QString, className);
    auto attribute = MakeAttribute(name, TVaultAttributeType(type), className);
    QCOMPARE(VaultFieldName(*attribute), u'_' + name);
    QCOMPARE(VaultValuePropName(*attribute), name);
    QTEST(VaultPropTypeName(*attribute), "propType");
    QTEST(VaultValueGetterCode(*attribute), "getter");
    QTEST(VaultValueSetterCode(*attribute), "setter");
}

// With no explicit singular the name is derived, so "Categories" gives "Category" and
// "CategoryCount". Once "Group" is set it wins, and the count property follows it.
void tst_VaultCodeAttributeNaming::explicitSingular() {
    auto attribute = MakeAttribute("Categories", atReferences, "TCategory");
    QCOMPARE(VaultSingularName(*attribute), "Category");
    QCOMPARE(VaultCountPropName(*attribute), "CategoryCount");
    QCOMPARE(VaultCountGetterCode(*attribute), "Result := _Categories.Count;");
    attribute->SetSingularName("Group");
    QCOMPARE(VaultSingularName(*attribute), "Group");
    QCOMPARE(VaultCountPropName(*attribute), "GroupCount");

    // The prefix is shared by the process; every field name follows it.
    VaultAttributeFieldPrefix() = "F";
    // The name is stored and compared only after the prefix is restored: a failing QCOMPARE leaves
    // the function at once and would otherwise leave "F" behind.
    const QString fieldName = VaultFieldName(*attribute);
    VaultAttributeFieldPrefix() = "_";
    QCOMPARE(fieldName, "FCategories");
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(tst_VaultCodeAttributeNaming)
#include "tst_VaultCodeAttributeNaming.moc"
