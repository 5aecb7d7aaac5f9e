/*
 * Checks that the tree of code objects stays consistent while it is edited: classes, members,
 * divisions, modules and the project that holds them. Nodes enter the lists of their owners when
 * they are made and leave them when they are deleted, so many tests delete a node and then compare
 * counts, links and lookups. Links to base classes, accessors and implementation routines are tied
 * to names, and the tests follow them through renames and freeing. Other tests cover shifting text
 * positions, sorting and the search for neighbours.
 */
#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"

#include <QtTest>

namespace {
// The interface section owns the new class. Callers hold a plain pointer and may delete the class
// themselves, which also takes it off the module's lists.
TVaultCodeClass* AddClass(TVaultCodeModule* module, const QString& name, TVaultCodeClass* base = nullptr) {
    TVaultCodeClass* cls = module->InterfaceSection()->AddClass();
    cls->SetName(name);
    if (base) cls->SetBaseClass(base);
    return cls;
}

// A null node becomes "-", so a gap in a list shows up in the comparison instead of crashing the
// test.
QStringList Names(const QList<TVaultCodeObject*>& nodes) {
    QStringList names;
    for (TVaultCodeObject* node : nodes)
        names << (node ? node->Name() : QStringLiteral("-"));
    return names;
}
} // namespace

// Each test builds its own module or project, so the tests share no state and can be run singly.
class tst_VaultCodeModel : public QObject {
    Q_OBJECT

private slots:
    void freeingAClassHandsItsSubclassesToItsBase();
    void baseClassLinks();
    void move_data();
    void move();
    void lockedNodesKeepTheirPlace();
    void sortingADivision();
    void registrationLists();
    void lookupsFollowRenamesAndFreeing();
    void renamesReachTheImplementation();
    void accessorLinksLetGoOfFreedMethods();
    void neighbourSearch();
    void pascalUnitNameMovesTheClass();
};

// Builds TA with subclass TB, and TC and TD below TB, then removes the middle of the chain.
void tst_VaultCodeModel::freeingAClassHandsItsSubclassesToItsBase() {
    TVaultCodeModule module;
    TVaultCodeClass* a = AddClass(&module, QStringLiteral("TA"));
    TVaultCodeClass* b = AddClass(&module, QStringLiteral("TB"), a);
    TVaultCodeClass* c = AddClass(&module, QStringLiteral("TC"), b);
    TVaultCodeClass* d = AddClass(&module, QStringLiteral("TD"), b);
    QCOMPARE(b->SubClassCount(), 2);
    delete b;
    QCOMPARE(c->BaseClass(), a);
    QCOMPARE(d->BaseClass(), a);
    // The count was 1, for TB alone. TB has left and its two subclasses have moved up, which makes
    // 2.
    QCOMPARE(a->SubClassCount(), 2);
    QCOMPARE(module.ClassCount(), 3);
    QVERIFY(!module.FindClass(QStringLiteral("TB")));
    // without a base above it, the subclasses of a freed class lose theirs
    delete a;
    QVERIFY(!c->BaseClass());
    // The name must go along with the link. Since names are resolved on demand, a leftover "TA"
    // could attach the class to a later class of that name.
    QCOMPARE(c->BaseClassName(), QString());
}

// The classes sit in different modules of one project, so each link made here crosses a module
// boundary.
void tst_VaultCodeModel::baseClassLinks() {
    TVaultCodeProject project;
    TVaultCodeModule* one = project.AddModule();
    TVaultCodeModule* two = project.AddModule();
    TVaultCodeClass* a = AddClass(one, QStringLiteral("TA"));
    TVaultCodeClass* b = AddClass(two, QStringLiteral("TB"));
    // a name resolves lazily, through the project when the module has no such class
    b->SetBaseClassName(QStringLiteral("ta"));
    // BaseClass() is asked first because the name is resolved on demand; the subclass list of TA
    // is compared after that.
    QCOMPARE(b->BaseClass(), a);
    QCOMPARE(a->SubClasses(), QList<TVaultCodeClass*>{b});
    // Once attached, the name is reported as the base class spells it, "TA", and not as it was
    // set, "ta".
    QCOMPARE(b->BaseClassName(), QStringLiteral("TA"));
    // the same name in another case keeps the attached class
    b->SetBaseClassName(QStringLiteral("TA"));
    QCOMPARE(a->SubClassCount(), 1);
    // a class never takes one of its own subclasses as base
    a->SetBaseClass(b);
    QVERIFY(!a->BaseClass());
    a->SetBaseClass(a);
    QVERIFY(!a->BaseClass());
    QVERIFY(b->DerivesFrom(a));
    QVERIFY(b->DerivesFrom(QStringLiteral("ta")));
    QVERIFY(!a->DerivesFrom(b));
    // another name detaches: the base forgets its subclass
    b->SetBaseClassName(QStringLiteral("TObject"));
    // No class TObject exists in the project, so the link stays null while the name is kept as
    // text.
    QCOMPARE(a->SubClassCount(), 0);
    QVERIFY(!b->BaseClass());
    QCOMPARE(b->BaseClassName(), QStringLiteral("TObject"));
    QCOMPARE(project.Classes().size(), 2);
    // Deleting a module takes its classes off the project's list and leaves those of the other
    // module in place.
    delete one;
    QCOMPARE(project.Classes(), QList<TVaultCodeClass*>{b});
}

// Each row shifts one position by a delta from an origin. Line and offset move for positions
// behind the origin, while the column moves only on the origin's own line.
void tst_VaultCodeModel::move_data() {
    QTest::addColumn<TVaultTextPos>("pos");
    QTest::addColumn<TVaultTextPos>("origin");
    QTest::addColumn<TVaultTextPos>("delta");
    QTest::addColumn<bool>("moveOrigin");
    QTest::addColumn<TVaultTextPos>("expected");
    // positions are {column, line, offset}
    const TVaultTextPos origin{5, 2, 20};
    const TVaultTextPos insertLine{0, 1, 10}; // a whole line inserted at the origin
    const TVaultTextPos insertWord{4, 0, 4};  // a word inserted inside the origin's line
    QTest::newRow("behind, later line")
        << TVaultTextPos{3, 4, 50} << origin << insertWord << false << TVaultTextPos{3, 4, 54};
    // On the origin's line the column moves too: 9 + 4 = 13, and the offset becomes 24 + 4 = 28.
    QTest::newRow("behind, same line")
        << TVaultTextPos{9, 2, 24} << origin << insertWord << false << TVaultTextPos{13, 2, 28};
    QTest::newRow("behind, line inserted")
        << TVaultTextPos{3, 4, 50} << origin << insertLine << false << TVaultTextPos{3, 5, 60};
    // Offset 3 lies before the origin's 20, so nothing moves, even with moveOrigin set.
    QTest::newRow("before") << TVaultTextPos{2, 1, 3} << origin << insertLine << true
                            << TVaultTextPos{2, 1, 3};
    QTest::newRow("on the origin") << origin << origin << insertWord << false << origin;
    // A position exactly on the origin moves only when moveOrigin is set: column 5 + 4 = 9, offset
    // 20 + 4 = 24. The row above has the same input without the flag and stays put.
    QTest::newRow("on the origin, moving it")
        << origin << origin << insertWord << true << TVaultTextPos{9, 2, 24};
    // Offset 0 is a real place, the start of the text, and must move like any other. It must not
    // be mistaken for a position that was never set.
    QTest::newRow("at offset 0") << TVaultTextPos{1, 1, 0} << TVaultTextPos{1, 1, 0} << insertLine << true
                                 << TVaultTextPos{1, 2, 10};
    // A default position belongs to a node that is not in the text yet. Shifting it would make the
    // node look placed, so it stays as it is even though the whole text moves.
    QTest::newRow("never placed") << TVaultTextPos{} << TVaultTextPos{1, 1, 0} << insertLine << true
                                  << TVaultTextPos{};
}

// The position is set as the start of the module and as the end of a child, so one call checks
// both ends of a range and that the move reaches the children.
void tst_VaultCodeModel::move() {
    QFETCH(TVaultTextPos, pos);
    QFETCH(TVaultTextPos, origin);
    QFETCH(TVaultTextPos, delta);
    QFETCH(bool, moveOrigin);
    QFETCH(TVaultTextPos, expected);
    TVaultCodeModule module;
    auto* child = new TVaultCodeUses(&module);
    module.SetStartPos(pos);
    child->SetEndPos(pos);
    module.Move(origin, delta, moveOrigin);
    QCOMPARE(module.StartPos(), expected);
    QCOMPARE(child->EndPos(), expected);
    // A node counts as filed once its start has a line above 0, so moving must neither place an
    // unplaced node nor lose a placed one.
    QCOMPARE(module.IsFiled(), expected.Line > 0);
}

// A move skips a locked node, while the module around it still shifts.
void tst_VaultCodeModel::lockedNodesKeepTheirPlace() {
    TVaultCodeModule module;
    auto* section = module.InterfaceSection();
    const TVaultTextPos at{1, 3, 30};
    section->SetStartPos(at);
    module.SetStartPos(at);
    section->Lock();
    module.Move({1, 1, 0}, {0, 1, 2}, true);
    QCOMPARE(section->StartPos(), at);
    QCOMPARE(module.StartPos().Offset, 32);
    section->Unlock();
    // This call has no matching Lock(). It must leave the section plainly unlocked, which the next
    // move proves.
    section->Unlock(); // only while locked
    module.Move({1, 1, 0}, {0, 1, 2}, true);
    // The section took part in the second move only, 30 + 2 = 32; the module has been shifted
    // twice by then.
    QCOMPARE(section->StartPos().Offset, 32);
}

// Members are added with kinds, names and visibilities mixed, so no part of the expected order can
// come from the order of creation.
void tst_VaultCodeModel::sortingADivision() {
    TVaultCodeModule module;
    TVaultCodeClass* cls = AddClass(&module, QStringLiteral("TA"));
    cls->AddProperty(QStringLiteral("Zed"), QStringLiteral("Integer"), viPublic);
    cls->AddMethod(QStringLiteral("beta"), viPublic);
    cls->AddField(QStringLiteral("FZ"), QStringLiteral("Integer"), viPublic);
    cls->AddProperty(QStringLiteral("alpha"), QStringLiteral("Integer"), viPublic);
    cls->AddMethod(QStringLiteral("Alpha2"), viPublic);
    cls->AddField(QStringLiteral("Fa"), QStringLiteral("Integer"), viPublic);
    cls->AddField(QStringLiteral("FP"), QStringLiteral("Integer"), viPrivate);
    // Divisions are made as members need them: seven members of two visibilities give two
    // divisions.
    QCOMPARE(cls->DivisionCount(), 2);
    cls->Organize();
    TVaultCodeDivision* first = cls->Divisions().at(0);
    // The private division was made last, by FP, but sorts to the front. It must also come first
    // among the class's child objects, not just in the list of divisions.
    QCOMPARE(first->Visibility(), viPrivate);
    QCOMPARE(cls->Objects(0), first);
    TVaultCodeDivision* pub = cls->FindDivision(viPublic);
    QList<TVaultCodeObject*> members;
    for (int i = 0; i < pub->Count(); ++i)
        members << pub->Items(i);
    // Fields come first, then methods, then properties, each group by name without regard to case.
    // Comparing by character code would put "FZ" before "Fa" and "Zed" before "alpha".
    QCOMPARE(Names(members), (QStringList{"Fa", "FZ", "Alpha2", "beta", "alpha", "Zed"}));
}

// One member is listed in several places: in its division, among all members and among those of
// its kind. Each removal below must clear it from all of them.
void tst_VaultCodeModel::registrationLists() {
    TVaultCodeProject project;
    TVaultCodeModule* module = project.AddModule();
    TVaultCodeClass* cls = AddClass(module, QStringLiteral("TA"));
    TVaultCodeField* field = cls->AddField(QStringLiteral("FName"), QStringLiteral("string"), viPrivate);
    TVaultCodeMethod* method = cls->AddMethod(QStringLiteral("GetName"), viPrivate);
    TVaultCodeProperty* property =
        cls->AddProperty(QStringLiteral("Name"), QStringLiteral("string"), viPublished);
    QCOMPARE(cls->MemberCount(), 3);
    QCOMPARE(cls->FieldCount(), 1);
    QCOMPARE(cls->MethodCount(), 1);
    QCOMPARE(cls->PropertyCount(), 1);
    QCOMPARE(cls->DivisionCount(), 2);
    QCOMPARE(cls->FindMember(QStringLiteral("getname")), method);
    QCOMPARE(field->HostClass(), cls);
    QCOMPARE(property->Visibility(), viPublished);
    QVERIFY(!cls->FindDivision(viPrivate)->IsEmpty());

    delete method;
    QCOMPARE(cls->MemberCount(), 2);
    QCOMPARE(cls->MethodCount(), 0);
    // Deleting a division frees the members in it, so the property pointer must not be used from
    // here on.
    delete cls->FindDivision(viPublished);
    QCOMPARE(cls->DivisionCount(), 1);
    QCOMPARE(cls->PropertyCount(), 0);
    QCOMPARE(cls->Members(), QList<TVaultCodeMember*>{field});

    TVaultCodeEnum* kinds = module->InterfaceSection()->FindTypes()->AddEnum(QStringLiteral("TKind"));
    // The two types are the class TA and the new enum; classes count as types too.
    QCOMPARE(module->TypeCount(), 2);
    QCOMPARE(project.FindType(QStringLiteral("tkind")), kinds);
    // a forward declaration is no type to link to
    new TVaultCodeClassForward(module->InterfaceSection()->FindTypes());
    QCOMPARE(module->TypeCount(), 2);
    delete cls;
    QCOMPARE(module->ClassCount(), 0);
    QCOMPARE(project.Types(), QList<TVaultCodeType*>{kinds});
}

// Registration order decides between equal names, and it is TItem, titem, TThird here. The lookups
// must follow each rename and deletion, or they would return stale or freed classes.
void tst_VaultCodeModel::lookupsFollowRenamesAndFreeing() {
    TVaultCodeProject project;
    TVaultCodeModule* one = project.AddModule();
    TVaultCodeModule* two = project.AddModule();
    TVaultCodeClass* first = AddClass(one, QStringLiteral("TItem"));
    TVaultCodeClass* second = AddClass(two, QStringLiteral("titem"));
    TVaultCodeClass* third = AddClass(two, QStringLiteral("TThird"));
    TVaultCodeEnum* kinds = one->InterfaceSection()->FindTypes()->AddEnum(QStringLiteral("TKinds"));
    // Where two share a name, the one registered first is found; a module looks at its own first.
    QCOMPARE(project.FindClass(QStringLiteral("TITEM")), first);
    QCOMPARE(project.FindType(QStringLiteral("tItem")), first);
    QCOMPARE(two->FindClass(QStringLiteral("TItem")), second);

    // A renamed class is found by its new name only.
    first->SetName(QStringLiteral("TOther"));
    QCOMPARE(project.FindClass(QStringLiteral("TItem")), second);
    // Module one no longer holds a class of this name, so the search goes on to the project and
    // finds the one in module two.
    QCOMPARE(one->FindClass(QStringLiteral("titem")), second);
    QCOMPARE(project.FindClass(QStringLiteral("tother")), first);
    QCOMPARE(one->FindType(QStringLiteral("TOTHER")), first);
    // Taking a name held by a class registered after it, it is the one found.
    first->SetName(QStringLiteral("TThird"));
    // The first class keeps its early place in the order despite the rename, so the project
    // prefers it to TThird in module two, while module two still finds its own.
    QCOMPARE(project.FindClass(QStringLiteral("tthird")), first);
    QCOMPARE(two->FindClass(QStringLiteral("tthird")), third);
    QVERIFY(!project.FindClass(QStringLiteral("TOther")));
    kinds->SetName(QStringLiteral("TKind"));
    QVERIFY(!project.FindType(QStringLiteral("TKinds")));
    QCOMPARE(one->FindType(QStringLiteral("tkind")), kinds);

    // A freed class gives way to the next of its name, and a base class name resolves to it.
    delete first;
    QCOMPARE(project.FindClass(QStringLiteral("TThird")), third);
    QCOMPARE(one->FindType(QStringLiteral("TThird")), third);
    TVaultCodeClass* sub = AddClass(one, QStringLiteral("TSub"));
    sub->SetBaseClassName(QStringLiteral("TITEM"));
    QCOMPARE(sub->BaseClass(), second);
    // The list keeps the order of registration, so the class added last comes last, although it
    // belongs to the first module.
    QCOMPARE(project.Classes(), (QList<TVaultCodeClass*>{second, third, sub}));
}

// The method in the class and the routine in the implementation are separate nodes joined by the
// qualified name "TA.Go".
void tst_VaultCodeModel::renamesReachTheImplementation() {
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit U;\ninterface\ntype\n  TA = class\n    procedure Go;\n  end;\n"
                                         "implementation\nprocedure TA.Go;\nbegin\nend;\nend.\n"));
    // The module is loaded from text here, and the link from method to routine is compared only
    // after Fixup() has run.
    module.Fixup();
    TVaultCodeClass* cls = module.Classes().at(0);
    TVaultCodeMethod* go = cls->FindMethod(QStringLiteral("Go"));
    TVaultCodeProc* proc = module.ImplementationSection()->Procs().at(0);
    QCOMPARE(go->Proc(), proc);
    cls->SetName(QStringLiteral("TB"));
    // Renaming the class rewrites the first half of the routine's name. Renaming the method just
    // below does not touch the second half, which is why the link breaks there.
    QCOMPARE(proc->Name(), QStringLiteral("TB.Go"));
    go->SetName(QStringLiteral("Run"));
    QCOMPARE(go->Name(), QStringLiteral("Run"));
    QCOMPARE(go->Prototype()->Name(), QStringLiteral("Run"));
    // the link now names a routine that does not exist, until the routine is renamed as well
    QVERIFY(!go->Proc());
    proc->SetName(QStringLiteral("TB.Run"));
    QCOMPARE(go->Proc(), proc);
    // Delete() is a method of the node, not the operator: it removes the routine from the
    // implementation but leaves the method object alive, so it can still be asked below.
    go->Delete();
    QCOMPARE(module.ImplementationSection()->ProcCount(), 0);
    QVERIFY(!go->Proc());
}

// A property knows its getter both as a name and as a link to the method. The link must drop when
// the method is freed, and the name must stay.
void tst_VaultCodeModel::accessorLinksLetGoOfFreedMethods() {
    TVaultCodeModule module;
    TVaultCodeClass* cls = AddClass(&module, QStringLiteral("TA"));
    TVaultCodeMethod* getter = cls->AddMethod(QStringLiteral("GetX"), viPrivate);
    TVaultCodeProperty* x = cls->AddProperty(QStringLiteral("X"), QStringLiteral("Integer"), viPublic);
    x->SetGetterName(QStringLiteral("getx"));
    QCOMPARE(x->Getter(), getter);
    // A getter without a setter is what makes the property read-only.
    QVERIFY(x->ReadOnly());
    QVERIFY(!x->Setter());
    // renaming an attached accessor renames the method
    x->SetGetterName(QStringLiteral("ReadX"));
    QCOMPARE(getter->Name(), QStringLiteral("ReadX"));
    delete getter;
    QVERIFY(!x->Getter());
    QCOMPARE(x->GetterName(), QStringLiteral("ReadX"));
    // a method of that name made later is found again
    TVaultCodeMethod* again = cls->AddMethod(QStringLiteral("ReadX"), viPrivate);
    QCOMPARE(x->Getter(), again);
    // Delete() does not free the property itself, so the operator still has to follow. The two
    // members at this point are the property and its getter; the count of 0 shows that the getter
    // went as well, so "again" must not be used afterwards.
    x->Delete();
    delete x;
    QCOMPARE(cls->MemberCount(), 0);
}

// Neighbours are found by sorted name and not by order of creation, so that a new member can be
// placed among the existing ones.
void tst_VaultCodeModel::neighbourSearch() {
    TVaultCodeModule module;
    TVaultCodeClass* cls = AddClass(&module, QStringLiteral("TA"));
    cls->AddField(QStringLiteral("FD"), QStringLiteral("Integer"), viPrivate);
    cls->AddField(QStringLiteral("FB"), QStringLiteral("Integer"), viPrivate);
    cls->AddField(QStringLiteral("FC"), QStringLiteral("Integer"), viPublic);
    TVaultCodeField* fc = cls->AddField(QStringLiteral("Fc2"), QStringLiteral("Integer"), viPrivate);
    TVaultCodeMember* prior = nullptr;
    TVaultCodeMember* next = nullptr;
    QVERIFY(cls->FindNearestFields(fc, prior, next));
    // Among the private fields Fc2 sorts between FB and FD. FC would be nearer, but it is public
    // and does not count.
    QCOMPARE(prior->Name(), QStringLiteral("FB"));
    QCOMPARE(next->Name(), QStringLiteral("FD"));
    // a member alone among its kind and visibility has no neighbour
    TVaultCodeMethod* m = cls->AddMethod(QStringLiteral("Go"), viPublished);
    QVERIFY(!cls->FindNearestMethods(m, prior, next));
    // Both results still held FB and FD from the search above, so a search without a hit must
    // reset them to null.
    QVERIFY(!prior && !next);
    // across kinds: fields come before methods
    QVERIFY(cls->FindNearestMembers({}, m, {viPublic, viPublished}, prior, next));
    QCOMPARE(prior->Name(), QStringLiteral("FC"));
    QVERIFY(!next);
    TVaultCodeDivision* before = nullptr;
    TVaultCodeDivision* after = nullptr;
    auto* prot = new TVaultCodeDivision(cls);
    prot->SetVisibility(viProtected);
    // The class already has private, public and published divisions; the protected one belongs
    // between the first two.
    QVERIFY(cls->FindNearestDivisions(prot, before, after));
    QCOMPARE(before->Visibility(), viPrivate);
    QCOMPARE(after->Visibility(), viPublic);
}

// Assigning a unit name moves the class into the module of that name, and all lists and owners
// must follow.
void tst_VaultCodeModel::pascalUnitNameMovesTheClass() {
    TVaultCodeProject project;
    TVaultCodeModule* one = project.AddModule();
    // The unit name comes from the file name without folder and extension: "model/One.pas" gives
    // "One".
    one->SetFileName(QStringLiteral("model/One.pas"));
    TVaultCodeModule* two = project.AddModule();
    two->SetFileName(QStringLiteral("Two.pas"));
    TVaultCodeClass* cls = AddClass(one, QStringLiteral("TA"));
    QCOMPARE(cls->PascalUnitName(), QStringLiteral("One"));
    // No module has this name, so the class stays where it is.
    cls->SetPascalUnitName(QStringLiteral("Missing"));
    QCOMPARE(cls->Module(), one);
    // The unit is matched without regard to case, "two" for Two.pas.
    cls->SetPascalUnitName(QStringLiteral("two"));
    QCOMPARE(cls->Module(), two);
    QCOMPARE(one->ClassCount(), 0);
    QCOMPARE(two->Classes(), QList<TVaultCodeClass*>{cls});
    QCOMPARE(project.Classes(), QList<TVaultCodeClass*>{cls});
    // The class hangs below a types block, whose owner is the section, so the chain is checked two
    // steps up.
    QCOMPARE(cls->Owner()->Owner(), two->InterfaceSection());
    // Freed, the moved class leaves its new owner's children.
    TVaultCodeTypes* types = two->InterfaceSection()->FindTypes();
    delete cls;
    QCOMPARE(types->ObjectCount(), 0);
    QCOMPARE(project.ClassCount(), 0);
}

// Defines main(), so each test source has to be built as a program of its own.
QTEST_GUILESS_MAIN(tst_VaultCodeModel)
#include "tst_VaultCodeModel.moc"
