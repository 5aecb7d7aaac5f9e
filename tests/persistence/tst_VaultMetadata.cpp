/*
 * Checks the metadata model that describes persistent classes: how attribute maps are assembled
 * along a parent chain, how parents are resolved by name, and how setters keep related values in
 * step. Most tests build a small model on the stack, change it through the public setters and
 * compare the resulting names in map order. That order matters: a class's own attributes come
 * first, then those of its parent, and so on upward. Several tests read a map before changing the
 * model, so that a stale cached map would show up in the second comparison.
 */
#include "GameModelRows.h"

#include "persistence/object/VaultAttributes.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"

#include <QTest>

using namespace VaultMetadata;

namespace {
// Keeps the map's own order, so comparisons against the result check the sequence of attributes as
// well as which ones are present.
QStringList namesOf(const TVaultAttributeMap* map) {
    QStringList names;
    for (const TVaultAttributeMetadata* item : *map)
        names.append(item->Name());
    return names;
}

// E is named by the caller and F is deduced. An exception of another type isn't caught here and
// fails the test. The marker text returned when nothing is thrown makes the failed comparison say
// so.
template <class E, class F> QString messageOf(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}
} // namespace

class TestVaultMetadata : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other test functions. tableNames and lookupsByName look up
    // TQXGame without adding it to a model of their own, so they depend on it.
    void initTestCase() { GameModelRows::Load(); }

    void redeclaredAttributeHidesTheAncestors() {
        TVaultClassMetadatas model;
        VaultModelTable::AddClass(
            &model, {"TBase", "", {{.name = "Code", .type = atString}, {.name = "Note", .type = atString}}});
        // Both the parent name and the redeclared attribute differ in case from the originals, so
        // this also checks that parent lookup and hiding ignore case.
        TVaultClassMetadata* derived =
            VaultModelTable::AddClass(&model, {"TDerived", "tbase", {{.name = "CODE", .type = atInteger}}});
        TVaultAttributeMetadata* own = derived->AttributeMetadatas()->Items(0);
        QCOMPARE(namesOf(derived->MemberMap()), QStringList({"CODE", "Note"}));
        QCOMPARE(derived->MemberMap()->Find("code"), own);
        QCOMPARE(derived->ParentName(), QStringLiteral("TBase")); // the cached parent's spelling

        // The map is made again when the class's attributes change.
        TVaultAttributeMetadata* extra = derived->AttributeMetadatas()->Add();
        extra->SetName("Extra");
        extra->SetAttributeType(atBoolean);
        QCOMPARE(namesOf(derived->MemberMap()), QStringList({"CODE", "Extra", "Note"}));
        // Removing CODE uncovers the inherited Code. It now stands after Extra, because it comes
        // from TBase and no longer from TDerived itself.
        derived->AttributeMetadatas()->Remove(own);
        QCOMPARE(namesOf(derived->MemberMap()), QStringList({"Extra", "Code", "Note"}));
        // ... and when an ancestor's change: the map never keeps an item its class gave up.
        TVaultClassMetadata* base = model.Find("TBase");
        base->AttributeMetadatas()->Remove(base->AttributeMetadatas()->Find("Note"));
        QCOMPARE(namesOf(derived->MemberMap()), QStringList({"Extra", "Code"}));
        // TDerived was not given peStored, and without it both storage accessors return null
        // rather than an empty map.
        QVERIFY(derived->StorageMap() == nullptr);
        QVERIFY(derived->StorageMaps() == nullptr);
    }

    void parentCycleIsReported() {
        TVaultClassMetadatas model;
        TVaultClassMetadata* a = model.Add();
        a->SetName("TA");
        // TB does not exist yet. Setting a parent by name is accepted at this point, and the loop
        // closed below is reported when MemberMap() walks the chain, not by the setter.
        a->SetParentName("TB");
        TVaultClassMetadata* b = model.Add();
        b->SetName("TB");
        b->SetParentName("TA");
        QCOMPARE(messageOf<EVaultError>([&] { a->MemberMap(); }),
                 QStringLiteral("Circular parent reference in class TA"));
        TVaultClassMetadata* self = model.Add();
        self->SetName("TSelf");
        // The shortest possible cycle, a class that is its own parent, gives the same message.
        self->SetParentName("TSelf");
        QCOMPARE(messageOf<EVaultError>([&] { self->MemberMap(); }),
                 QStringLiteral("Circular parent reference in class TSelf"));
    }

    void removedParentLeavesItsNameBehind() {
        TVaultClassMetadatas model;
        TVaultClassMetadata* parent = model.Add();
        parent->SetName("TParent");
        TVaultClassMetadata* child = model.Add();
        child->SetName("TChild");
        child->SetParent(parent);
        QCOMPARE(child->Parent(), parent);
        // The child held a pointer to the parent. Removal has to clear it, yet keep the name, so
        // that ParentName() still answers while Parent() finds no such class.
        model.Remove(parent);
        QVERIFY(child->Parent() == nullptr);
        QCOMPARE(child->ParentName(), QStringLiteral("TParent"));
    }

    void removalKeepsTheParentsThatStayInTheModel() {
        TVaultClassMetadatas model;
        TVaultClassMetadatas other;
        // A null parent means SetParent is not called, so the class starts with no parent at all.
        const auto add = [](TVaultClassMetadatas& to, const char* name, TVaultClassMetadata* parent) {
            TVaultClassMetadata* cls = to.Add();
            cls->SetName(name);
            if (parent) cls->SetParent(parent);
            return cls;
        };
        TVaultClassMetadata* parent = add(model, "TParent", nullptr);
        TVaultClassMetadata* child = add(model, "TChild", parent);
        TVaultClassMetadata* stranger = add(other, "TStranger", nullptr);
        // The parent belongs to a different model than the child, which SetParent accepts.
        TVaultClassMetadata* adopted = add(model, "TAdopted", stranger);
        // The class is added just to be removed: removal is what makes the model go over the
        // cached parents of the classes that remain.
        model.Remove(add(model, "TUnrelated", nullptr));
        // The parent still in the model stays cached (its new name shows); one of another model is
        // let go with the name it had.
        parent->SetName("TRenamed");
        stranger->SetName("TGone");
        QCOMPARE(child->ParentName(), QStringLiteral("TRenamed"));
        QCOMPARE(child->Parent(), parent);
        QCOMPARE(adopted->ParentName(), QStringLiteral("TStranger"));
        QVERIFY(adopted->Parent() == nullptr);
    }

    // TRoot and TLeaf are stored but TMid between them is not. TMid's B is therefore kept with
    // TLeaf, while A stays with TRoot: the storage map of TLeaf is C, B and its second map holds
    // A.
    void storedClassesHaveStorageMaps() {
        TVaultClassMetadatas model;
        VaultModelTable::AddClass(&model, {"TRoot", "", {{.name = "A", .type = atString}}})
            ->SetPersistence(peStored);
        VaultModelTable::AddClass(&model, {"TMid", "TRoot", {{.name = "B", .type = atString}}});
        TVaultClassMetadata* leaf =
            VaultModelTable::AddClass(&model, {"TLeaf", "TMid", {{.name = "C", .type = atString}}});
        leaf->SetPersistence(peStored);
        QCOMPARE(namesOf(leaf->StorageMap()), QStringList({"C", "B"}));
        TVaultAttributeMaps* maps = leaf->StorageMaps();
        QCOMPARE(maps->Count(), 2);
        QCOMPARE(maps->Items(0)->Name(), QStringLiteral("Leaf"));
        // The root map is that of the class asked, at index 0, not that of its topmost ancestor.
        // Its name is the class name without the leading T.
        QVERIFY(maps->Items(0)->IsRootMap());
        QCOMPARE(maps->RootMap(), maps->Items(0));
        QCOMPARE(namesOf(maps->Items(1)), QStringList({"A"}));
        // FindMap goes by attribute name, ignoring case: "a" leads to the map that holds A.
        QCOMPARE(maps->FindMap("a"), maps->Items(1));
    }

    void attributeAddedToAnAncestorReachesTheMapsBuiltBefore() {
        TVaultClassMetadatas model;
        TVaultClassMetadata* root =
            VaultModelTable::AddClass(&model, {"TRoot", "", {{.name = "A", .type = atString}}});
        root->SetPersistence(peStored);
        TVaultClassMetadata* mid =
            VaultModelTable::AddClass(&model, {"TMid", "TRoot", {{.name = "B", .type = atString}}});
        TVaultClassMetadata* leaf =
            VaultModelTable::AddClass(&model, {"TLeaf", "TMid", {{.name = "C", .type = atString}}});
        leaf->SetPersistence(peStored);
        // These three reads build the maps before the ancestors change; without them the checks
        // below would not exercise the refresh.
        QCOMPARE(namesOf(leaf->MemberMap()), QStringList({"C", "B", "A"}));
        QCOMPARE(namesOf(leaf->StorageMap()), QStringList({"C", "B"}));
        QCOMPARE(namesOf(leaf->StorageMaps()->Items(1)), QStringList({"A"}));

        // M belongs to the unstored TMid, so it must appear in TLeaf's own storage map. R belongs
        // to the stored TRoot, so it must appear in the second map and leave the first alone.
        mid->AttributeMetadatas()->Add()->SetName("M");
        root->AttributeMetadatas()->Add()->SetName("R");
        QCOMPARE(namesOf(leaf->MemberMap()), QStringList({"C", "B", "M", "A", "R"}));
        QCOMPARE(namesOf(leaf->StorageMap()), QStringList({"C", "B", "M"}));
        QCOMPARE(namesOf(leaf->StorageMaps()->Items(0)), QStringList({"C", "B", "M"}));
        QCOMPARE(namesOf(leaf->StorageMaps()->Items(1)), QStringList({"A", "R"}));

        // Moved to another model, a class leaves the maps it had in the first one behind.
        TVaultClassMetadatas other;
        // The second model has its own TMid, with Z as its one attribute and no parent. After the
        // move the name TMid resolves here, so B, M, A or R in the result would betray an old map.
        VaultModelTable::AddClass(&other, {"TMid", "", {{.name = "Z", .type = atString}}});
        leaf->SetCollection(&other);
        QCOMPARE(namesOf(leaf->MemberMap()), QStringList({"C", "Z"}));

        // A class of no collection sees its own additions too.
        TVaultClassMetadata loose;
        loose.AttributeMetadatas()->Add()->SetName("X");
        QCOMPARE(namesOf(loose.MemberMap()), QStringList({"X"}));
        loose.AttributeMetadatas()->Add()->SetName("Y");
        QCOMPARE(namesOf(loose.MemberMap()), QStringList({"X", "Y"}));
    }
    void tableNames() {
        TVaultClassMetadata* game = VaultGetClassMetadata("TQXGame");
        QCOMPARE(game->TableName(), QStringLiteral("QXGame"));
        TVaultClassMetadatas model;
        TVaultClassMetadata* cls = model.Add();
        cls->SetName("TQXGame");
        // A table name equal to the one derived from the class name is not recorded: StorageName()
        // stays empty. GAMES differs from QXGame, so it is kept and takes over as TableName().
        cls->SetTableName("QXGame");
        QCOMPARE(cls->StorageName(), QString());
        cls->SetTableName("GAMES");
        QCOMPARE(cls->StorageName(), QStringLiteral("GAMES"));
        QCOMPARE(cls->TableName(), QStringLiteral("GAMES"));
        // The leading T is dropped in either case, and a name without it comes back unchanged. The
        // reverse conversion puts a capital T in front.
        QCOMPARE(VaultClassNameToTableName("tPlayer"), QStringLiteral("Player"));
        QCOMPARE(VaultClassNameToTableName("Player"), QStringLiteral("Player"));
        QCOMPARE(VaultTableNameToClassName("Player"), QStringLiteral("TPlayer"));
    }

    void attributeTypeNames() {
        TVaultAttributeMetadata item;
        item.SetAttributeType(atParts);
        QCOMPARE(item.AttributeTypeName(), QStringLiteral("Parts"));
        item.SetAttributeTypeName("string");
        QCOMPARE(item.AttributeType(), atString);
        // An empty type name is accepted without an exception and leaves the type at atString.
        item.SetAttributeTypeName(QString());
        QCOMPARE(item.AttributeType(), atString);
        // A rejected name must leave the previous type in place, which the next check confirms.
        QCOMPARE(messageOf<EVaultError>([&] { item.SetAttributeTypeName("Text"); }),
                 QStringLiteral("Unsupported type: Text"));
        QCOMPARE(item.AttributeType(), atString);
        QCOMPARE(item.AttributeClassName(), QStringLiteral("TVaultString"));
        item.SetAttributeClassName("tvaultdate");
        QCOMPARE(item.AttributeType(), atDate);
        item.SetAttributeClass(&TVaultInteger::StaticClassInfo());
        QCOMPARE(item.AttributeType(), atInteger);
        // Unlike an unknown type name, an unknown class name does not throw; the type becomes
        // atUnknown.
        item.SetAttributeClassName("TNothing");
        QCOMPARE(item.AttributeType(), atUnknown);
    }

    // A primary key must be required, and a required attribute can't use null. Setting one flag
    // therefore clears or sets the others, and the latest call wins: dropping required also drops
    // the key, and allowing null drops required.
    void flagsKeepEachOtherConsistent() {
        TVaultAttributeMetadata item;
        item.SetUseNull(true);
        item.SetIsPrimaryKey(true);
        QVERIFY(item.IsRequired());
        QVERIFY(!item.UseNull());
        item.SetIsRequired(false);
        QVERIFY(!item.IsPrimaryKey());
        item.SetIsRequired(true);
        item.SetUseNull(true);
        QVERIFY(!item.IsRequired());
    }

    void propertiesByNameRunTheSetters() {
        TVaultAttributeMetadata item;
        // IsRequired changes along with the key, which shows that the write went through the
        // setter and not straight to the field. Property names match regardless of case.
        SetPropValue(&item, "isprimarykey", true);
        QVERIFY(item.IsRequired());
        SetPropValue(&item, "AttributeType", int(atTime));
        QCOMPARE(item.AttributeType(), atTime);
        const PropertyInfo* kind = FindPropInfo(&item, "storagekind");
        QVERIFY(kind);
        // The enum value serves as the index into enumNames, so the names must be listed in the
        // order of the enum's values.
        QCOMPARE(kind->enumNames.at(skVirtual), QStringLiteral("skVirtual"));
        QVERIFY_THROWS_EXCEPTION(EPropertyError, SetPropValue(&item, "NoSuchProperty", 1));
    }

    void looseItemsAndDefaultContainers() {
        TVaultAttributeMetadata loose;
        loose.SetName("Players");
        QCOMPARE(loose.ClassMetadataName(), QStringLiteral("[Unassigned]"));
        QCOMPARE(loose.TableName(), QString());
        // An attribute outside a class has nowhere to record being the default container, so the
        // call has no effect and raises no error.
        loose.SetIsDefault(true);
        QVERIFY(!loose.IsDefault());

        TVaultClassMetadatas model;
        TVaultClassMetadata* team =
            VaultModelTable::AddClass(&model, {"TTeam", "", {{.name = "Players", .type = atParts}}});
        TVaultAttributeMetadata* players = team->AttributeMetadatas()->Items(0);
        // The choice is visible on the class as DefaultContainerName(), and clearing the flag
        // empties that name again.
        players->SetIsDefault(true);
        QCOMPARE(team->DefaultContainerName(), QStringLiteral("Players"));
        QVERIFY(players->IsDefault());
        players->SetIsDefault(false);
        QCOMPARE(team->DefaultContainerName(), QString());
        QVERIFY(!team->IsEmpty());
        QVERIFY(model.Add()->IsEmpty());
    }

    void categoriesAndChecks() {
        TVaultClassMetadatas model;
        TVaultClassMetadata* cls = VaultModelTable::AddClass(
            &model,
            {"TRoster", "", {{.name = "Number", .type = atInteger}, {.name = "Odd", .type = atUnknown}}});
        TVaultAttributeMetadata* number = cls->AttributeMetadatas()->Items(0);
        TVaultAttributeMetadata* unknown = cls->AttributeMetadatas()->Items(1);
        QCOMPARE(number->Category(), acSimple);
        QCOMPARE(unknown->Category(), acUnknown);
        // Matching follows inheritance: an integer attribute also counts as TVaultNumeric, but not
        // as its sibling TVaultString.
        QVERIFY(number->IsAttributeClass(&TVaultNumeric::StaticClassInfo()));
        QVERIFY(!number->IsAttributeClass(&TVaultString::StaticClassInfo()));
        // A null class means no expectation, so the check passes, as it does for the common base
        // class. An exception here would fail the test.
        number->CheckAttributeClass(nullptr);
        number->CheckAttributeClass(&TVaultAttribute::StaticClassInfo());
        QCOMPARE(
            messageOf<EVaultError>([&] { number->CheckAttributeClass(&TVaultString::StaticClassInfo()); }),
            QStringLiteral(
                "Unexpected attribute class for TVaultInteger('Number') in class TRoster. Expected "
                "attribute class TVaultString"));
        QCOMPARE(messageOf<EVaultError>([&] { number->CheckCategory(acContainer); }),
                 QStringLiteral("Unexpected attribute category acSimple for TVaultInteger('Number') in class "
                                "TRoster. Expected attribute category acContainer"));
        QCOMPARE(messageOf<EVaultError>([&] { number->CheckIsIndexed(); }),
                 QStringLiteral("Attribute TVaultInteger('Number') in class TRoster not indexed"));
        // atUnknown has no attribute class to instantiate, so creation throws instead of returning
        // null.
        QCOMPARE(messageOf<EVaultError>([&] { unknown->CreateAttribute(nullptr); }),
                 QStringLiteral("Unsupported type: Unknown"));
        // The caller owns the new attribute, which points back to the metadata it was made from.
        // The model must therefore outlive it, as it does here.
        std::unique_ptr<TVaultAttribute> made = number->CreateAttribute(nullptr);
        QCOMPARE(made->ClassName(), QStringLiteral("TVaultInteger"));
        QCOMPARE(made->Metadata(), number);
    }

    // The Find functions return null for an unknown name, while the Get functions throw with the
    // name in the message.
    void lookupsByName() {
        QCOMPARE(VaultFindClassMetadata("tqxgame")->Name(), QStringLiteral("TQXGame"));
        QVERIFY(VaultFindClassMetadata("TNope") == nullptr);
        QCOMPARE(messageOf<EVaultError>([] { VaultGetClassMetadata("TNope"); }),
                 QStringLiteral("Class TNope not registered"));
        // A registered class that is no persistent object is not a persistent class.
        QVERIFY(VaultFindClass("TVaultInteger") == nullptr);
        QCOMPARE(messageOf<EVaultError>([] { VaultGetClass("TVaultInteger"); }),
                 QStringLiteral("Class TVaultInteger not registered"));
        // An id needs at least one character that isn't whitespace; blanks around it do not make
        // it invalid.
        QVERIFY(VaultIsValidObjectId(QStringLiteral(" x ")));
        QVERIFY(!VaultIsValidObjectId(QStringLiteral(" \t\n ")));
    }
};

// No GUI application is needed. Because the Q_OBJECT class is declared in a .cpp file, its moc
// output has to be included after it.
QTEST_GUILESS_MAIN(TestVaultMetadata)
#include "tst_VaultMetadata.moc"
