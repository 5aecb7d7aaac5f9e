/*
 * Runs the modifier's edits on small Pascal units and compares the resulting text, character for
 * character, with the text expected. A test hands its QString to a modifier, which edits that
 * string in place and keeps its parsed module in step with it. Expected texts come mostly from
 * Edited, which applies listed replacements to a fixture. VerifyPlaces then reads the text afresh
 * and compares the places of its nodes with those in the edited module. Classes to copy in come
 * from a Designer, which has a project of its own, and many cases run with both LF and CR LF line
 * ends.
 */
#include "modeltools/VaultCodeModifier.h"
#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"

#include "modeltools/CodeUnits.h"
#include "modeltools/ModifierUnits.h"

#include <QtTest>

#include <functional>

namespace {
using Edits = QList<QPair<QString, QString>>;

// Text with each From replaced by To; a From that is not there exactly once spoils the result, so
// that the comparison shows it.
QString Edited(QString text, const Edits& edits) {
    // The pairs run in order, so a From is counted in the text that the earlier pairs left, not in
    // the text passed in.
    for (const auto& [from, to] : edits) {
        if (text.count(from) != 1) return QStringLiteral("<not once in the text: %1>").arg(from);
        text.replace(from, to);
    }
    return text;
}

// Fixtures and replacements are written with LF. The conversion comes after the edits, because a
// From that spans lines would not be found in CR LF text.
QString InForm(const QString& text, bool crLf) {
    return crLf ? CodeUnits::WithCrLf(text) : text;
}

// Classes of another model, as the designer left them: the templates the modifier copies.
struct Designer {
    // The module and the classes taken from it are plain pointers into what this project loaded,
    // so the Designer has to stay alive while a test uses them.
    TVaultCodeProject project;
    TVaultCodeModule* module = nullptr;

    // The types text goes straight after the type keyword and must end with a line break; the
    // routines stand between implementation and the closing end. Without routines the
    // implementation section is empty.
    explicit Designer(const QString& types, const QString& routines = {}) {
        module =
            project.LoadModule(QStringLiteral("unit Designer;\ninterface\ntype\n") + types +
                                   QStringLiteral("implementation\n") + routines + QStringLiteral("end.\n"),
                               QStringLiteral("Designer.pas"), scImplementation);
    }
    // The callers use the result unchecked, so the name must be that of a class declared in the
    // text given to the constructor.
    TVaultCodeClass* Class(const QString& name) const { return module->FindClass(name); }
    // Reading steps over routine bodies; the member generation fills them.
    void SetBody(const QString& className, const QString& method, const QStringList& lines) const {
        // Proc is the routine in the implementation section, so the text read must contain one for
        // this method. The lines are given without the indentation they get when written into a
        // unit.
        Class(className)->FindMethod(method)->Proc()->Body()->SetLines(lines);
    }
};

// Serves both as the template to copy and as a piece of the expected text, so its layout has to be
// the one the modifier writes: two spaces before the class and four before its members.
QString CityClass() {
    return QStringLiteral("  TCity = class(TVaultObject)\n"
                          "  {VOMETADATA stored 'Cities';\n"
                          "    Title: String(30); }\n"
                          "  private\n"
                          "    _Title: TVaultString;\n"
                          "    function GetTitle: string;\n"
                          "  published\n"
                          "    property Title: string read GetTitle;\n"
                          "  end;\n");
}

struct CityDesigner : Designer {
    // The routine is read with an empty body; SetBody then gives it the statement that the
    // expected units show, indented by two spaces.
    CityDesigner()
        : Designer(CityClass(), QStringLiteral("function TCity.GetTitle: string;\nbegin\nend;\n")) {
        SetBody(QStringLiteral("TCity"), QStringLiteral("GetTitle"),
                {QStringLiteral("Result := _Title.Value;")});
    }
};

// The Person class with an Age attribute and the members generated for it.
QString AgedPersonClass() {
    // Age stands ahead of Name among the fields, getters and properties, but behind it in the
    // metadata comment. AgeEdits puts this text in place of the whole class, so it fixes where
    // each new member has to be inserted: _Age before _Name, GetAge before GetName, SetAge after
    // both getters.
    return QStringLiteral("  TPerson = class(TVaultObject)\n"
                          "  {VOMETADATA stored 'Persons';\n"
                          "    Name: String(50);\n"
                          "    Age: Integer; }\n"
                          "  private\n"
                          "    _Age: TVaultInteger;\n"
                          "    _Name: TVaultString;\n"
                          "    function GetAge: Integer;\n"
                          "    function GetName: string;\n"
                          "    procedure SetAge(const Value: Integer);\n"
                          "  published\n"
                          "    property Age: Integer read GetAge write SetAge;\n"
                          "    property Name: string read GetName;\n"
                          "  end;\n");
}

struct AgeDesigner : Designer {
    // GetName gets no body here. The changes made with this designer list only the Age attribute,
    // and the expected text keeps the GetName that the People unit already has.
    AgeDesigner()
        : Designer(AgedPersonClass(),
                   QStringLiteral("function TPerson.GetAge: Integer;\nbegin\nend;\n"
                                  "procedure TPerson.SetAge(const Value: Integer);\nbegin\nend;\n"
                                  "function TPerson.GetName: string;\nbegin\nend;\n")) {
        SetBody(QStringLiteral("TPerson"), QStringLiteral("GetAge"),
                {QStringLiteral("Result := _Age.Value;")});
        SetBody(QStringLiteral("TPerson"), QStringLiteral("SetAge"),
                {QStringLiteral("_Age.Value := Value;")});
    }
};

// Three replacements turn the People unit into one with the Age members: the class declaration,
// GetAge right after the class comment, and SetAge behind GetName. The routines thus follow the
// order of the declaration: GetAge, GetName, SetAge.
const Edits& AgeEdits() {
    static const Edits edits{
        {ModifierUnits::PersonClass(), AgedPersonClass()},
        {QStringLiteral("{ TPerson }\n\n"),
         QStringLiteral("{ TPerson }\n\n"
                        "function TPerson.GetAge: Integer;\nbegin\n  Result := _Age.Value;\nend;\n\n")},
        {QStringLiteral("  Result := _Name.Value;\nend;\n"),
         QStringLiteral(
             "  Result := _Name.Value;\nend;\n\n"
             "procedure TPerson.SetAge(const Value: Integer);\nbegin\n  _Age.Value := Value;\nend;\n")}};
    return edits;
}

// The uses clauses ApplyToSource puts right in the People unit.
const Edits& ApplyUsesEdits() {
    // The first pair extends the interface clause, the second the implementation clause. They
    // belong to ApplyToSource alone: the texts that addClass and renameClass expect from AddClass
    // and ChangeClass leave both clauses as they were.
    static const Edits edits{{QStringLiteral("  Classes, VaultObjects;"),
                              QStringLiteral("  Classes, VaultObjects, VaultPersistence, VaultTypes;")},
                             {QStringLiteral("  SysUtils;"), QStringLiteral("  SysUtils, VaultMetadata;")}};
    return edits;
}

// Every class, metadata comment and member of Module has the place a fresh reading of Code gives.
void VerifyPlaces(TVaultCodeModule* module, const QString& code) {
    // The fresh reading has a project of its own, so it adds nothing to the one under test. A
    // failed check returns from this function only: the test is marked as failed, but its caller
    // runs on.
    TVaultCodeProject project;
    TVaultCodeModule* fresh = project.LoadModule(code, QString(), scImplementation);
    // Places are compared as text so that a failure prints them readably, as line:column@offset.
    // The start of the second line after "{}\n" reads "2:1@3".
    const auto where = [](const TVaultTextPos& pos) {
        return QStringLiteral("%1:%2@%3").arg(pos.Line).arg(pos.Column).arg(pos.Offset);
    };
    // The loop walks the classes of the fresh reading only, so a class left over in the edited
    // module would show up just in this count. The member count below does the same for members.
    QCOMPARE(module->ClassCount(), fresh->ClassCount());
    for (TVaultCodeClass* expected : fresh->Classes()) {
        TVaultCodeClass* actual = module->FindClass(expected->Name());
        QVERIFY2(actual, qPrintable(expected->Name()));
        QCOMPARE(where(actual->StartPos()), where(expected->StartPos()));
        // The place of a metadata comment is compared only where the text has one; TEmployee in
        // the People unit, for example, is declared without.
        if (expected->HasMetadataInfo()) {
            QVERIFY(actual->HasMetadataInfo());
            QCOMPARE(where(actual->MetadataInfo()->StartPos()), where(expected->MetadataInfo()->StartPos()));
        }
        QCOMPARE(actual->MemberCount(), expected->MemberCount());
        for (TVaultCodeMember* member : expected->Members()) {
            // Members are matched by name and not by index, so a difference in their order shows
            // as a difference in places.
            TVaultCodeMember* same = actual->FindMember(member->Name());
            QVERIFY2(same, qPrintable(member->Name()));
            QCOMPARE(where(same->StartPos()), where(member->StartPos()));
        }
    }
}

// Three names in the interface clause give a first, a middle and a last one to remove. The single
// name in the implementation clause lets a removal empty the whole clause.
QString UsesUnit() {
    return QStringLiteral("unit U;\n"
                          "\n"
                          "interface\n"
                          "\n"
                          "uses\n"
                          "  Classes, SysUtils, VaultObjects;\n"
                          "\n"
                          "implementation\n"
                          "\n"
                          "uses\n"
                          "  Math;\n"
                          "\n"
                          "end.\n");
}
} // namespace

// A slot with a _data partner runs once for each row that partner adds. Tests share no modifier or
// text: each builds its own, so they can run alone or in any order.
class tst_VaultCodeModifier : public QObject {
    Q_OBJECT

private slots:
    void usesClauses_data();
    void usesClauses();
    void addClass_data();
    void addClass();
    void addClassNamesTheBaseUnit();
    void renameClass_data();
    void renameClass();
    void deleteClass_data();
    void deleteClass();
    void changeClassBase_data();
    void changeClassBase();
    void deleteProperty_data();
    void deleteProperty();
    void applyEditAddsAttributeMembers_data();
    void applyEditAddsAttributeMembers();
    void applyNewThenDelete();
    void placesFollowEveryEdit();
    void editsAtOffsetZero();
    void unreadableUnit();
};

void tst_VaultCodeModifier::usesClauses_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("add");
    // The scope travels through the table as an int and is cast back to TVaultCodeScope in
    // usesClauses.
    QTest::addColumn<int>("scope");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected");

    const QString unit = UsesUnit();
    // Takes the blank line behind the clause away as well. The text is the input for adding a
    // clause and also the result expected from removing the only name, so the two operations have
    // to agree on the blank lines.
    const QString noImplementationUses = Edited(unit, {{QStringLiteral("uses\n  Math;\n\n"), QString()}});
    // The semicolon of this line stands in column 82, already past the limit, so the next name has
    // to start a line of its own.
    const QString longLine =
        Edited(unit, {{QStringLiteral("  Math;"),
                       QStringLiteral("  Math, Windows, Messages, Variants, Graphics, Controls, "
                                      "Forms, Dialogs, StdCtrls;")}});
    struct Row {
        const char* name;
        QString unit;
        bool add;
        TVaultCodeScope scope;
        QStringList names;
        QString expected;
    };
    // The first row shows which names are skipped: from VaultTypes, classes, an empty name and
    // VaultTypes again, only one VaultTypes is added, since classes matches Classes whatever the
    // case. New names are appended in the order given, without sorting, and a name to remove that
    // the clause lacks is ignored.
    const QList<Row> rows{
        {"add the names a clause lacks",
         unit,
         true,
         scInterface,
         {QStringLiteral("VaultTypes"), QStringLiteral("classes"), QString(), QStringLiteral("VaultTypes")},
         Edited(unit, {{QStringLiteral("VaultObjects;"), QStringLiteral("VaultObjects, VaultTypes;")}})},
        {"add nothing new", unit, true, scInterface, {QStringLiteral("SysUtils")}, unit},
        {"add a clause to a section without one",
         noImplementationUses,
         true,
         scImplementation,
         {QStringLiteral("VaultMetadata"), QStringLiteral("Math")},
         Edited(noImplementationUses,
                {{QStringLiteral("implementation\n\n"),
                  QStringLiteral("implementation\n\nuses\n  VaultMetadata, Math;\n\n")}})},
        {"add wraps at column 80",
         longLine,
         true,
         scImplementation,
         {QStringLiteral("VaultMetadata")},
         Edited(longLine, {{QStringLiteral("StdCtrls;"), QStringLiteral("StdCtrls,\n  VaultMetadata;")}})},
        {"remove the first of three",
         unit,
         false,
         scInterface,
         {QStringLiteral("Classes")},
         Edited(unit, {{QStringLiteral("  Classes, SysUtils"), QStringLiteral("  SysUtils")}})},
        {"remove the middle one",
         unit,
         false,
         scInterface,
         {QStringLiteral("SysUtils")},
         Edited(unit, {{QStringLiteral("Classes, SysUtils, "), QStringLiteral("Classes, ")}})},
        {"remove the last one",
         unit,
         false,
         scInterface,
         {QStringLiteral("VaultObjects")},
         Edited(unit, {{QStringLiteral("SysUtils, VaultObjects;"), QStringLiteral("SysUtils;")}})},
        {"remove two and an unknown one",
         unit,
         false,
         scInterface,
         {QStringLiteral("Nothing"), QStringLiteral("VaultObjects"), QStringLiteral("Classes")},
         Edited(unit,
                {{QStringLiteral("  Classes, SysUtils, VaultObjects;"), QStringLiteral("  SysUtils;")}})},
        {"remove the only one",
         unit,
         false,
         scImplementation,
         {QStringLiteral("Math")},
         noImplementationUses},
    };
    // The nine rows run once per line end, eighteen in all. Input and expectation are converted
    // alike, so an edit that wrote a bare LF into a CR LF unit would fail the comparison.
    for (const bool crLf : {false, true})
        for (const Row& row : rows)
            QTest::addRow("%s%s", row.name, crLf ? ", CR LF" : "")
                << InForm(row.unit, crLf) << row.add << int(row.scope) << row.names
                << InForm(row.expected, crLf);
}

void tst_VaultCodeModifier::usesClauses() {
    QFETCH(QString, unit);
    QFETCH(bool, add);
    QFETCH(int, scope);
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    QString code = unit;
    {
        // The modifier changes code itself and lives only in this block, so the comparison at the
        // end sees the text as it stands once the modifier is gone.
        TVaultCodeModifier modifier(code);
        if (add)
            modifier.AddUses(names, TVaultCodeScope(scope));
        else
            modifier.RemoveUses(names, TVaultCodeScope(scope));
        // Checked before the second AddUses, so that the places tested are those the first edit
        // left behind.
        VerifyPlaces(modifier.Module(), code);
        // The clause's entries follow the text: adding the same again changes nothing more.
        if (add) modifier.AddUses(names, TVaultCodeScope(scope));
    }
    QCOMPARE(code, expected);
}

void tst_VaultCodeModifier::addClass_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("expected");
    const QString people = ModifierUnits::People();
    // One added class touches four places: the forward declarations, the end of the types, the end
    // of the routines and the registration list. In the forward declarations and the list TCity
    // comes right after TAddress, in name order, while the class itself goes behind the last type.
    const QString withCity = Edited(
        people,
        {{QStringLiteral("  TAddress = class;\n"), QStringLiteral("  TAddress = class;\n  TCity = class;\n")},
         {QStringLiteral("  TEmployee = class(TPerson)\n  end;\n"),
          QStringLiteral("  TEmployee = class(TPerson)\n  end;\n\n") + CityClass()},
         {QStringLiteral("  Result := _Name.Value;\nend;\n"),
          QStringLiteral("  Result := _Name.Value;\nend;\n\n{ TCity }\n\n"
                         "function TCity.GetTitle: string;\nbegin\n  Result := _Title.Value;\nend;\n")},
         {QStringLiteral("    TAddress,\n"), QStringLiteral("    TAddress,\n    TCity,\n")}});
    // A single persistent class needs no forward declarations.
    const QString empty = ModifierUnits::Empty();
    // The expected text has a type keyword for its first class, and a registration call whose
    // single name has no comma. The uses clause stays as it is, because AddClass is called without
    // a base project and the class derives directly from TVaultObject.
    const QString emptyWithCity =
        QStringLiteral("unit Empty;\n\ninterface\n\nuses\n  Classes;\n\ntype\n") + CityClass() +
        QStringLiteral("\nimplementation\n\n{ TCity }\n\n"
                       "function TCity.GetTitle: string;\nbegin\n  Result := _Title.Value;\nend;\n"
                       "\ninitialization\n  VaultRegisterClasses([\n    TCity\n  ]);\n\nend.\n");
    for (const bool crLf : {false, true}) {
        const char* form = crLf ? ", CR LF" : "";
        QTest::addRow("after the last type%s", form) << InForm(people, crLf) << InForm(withCity, crLf);
        QTest::addRow("into a unit without types%s", form)
            << InForm(empty, crLf) << InForm(emptyWithCity, crLf);
    }
}

void tst_VaultCodeModifier::addClass() {
    QFETCH(QString, unit);
    QFETCH(QString, expected);
    CityDesigner designer;
    QString code = unit;
    TVaultCodeModifier modifier(code);
    TVaultCodeClass* added = modifier.AddClass(designer.Class(QStringLiteral("TCity")));
    QCOMPARE(code, expected);
    QVERIFY(added);
    // The class returned is the copy in the edited unit and not the designer's own, which belongs
    // to another module.
    QCOMPARE(added->Module(), modifier.Module());
    // The copied body keeps its lines without indentation, although the text written to the unit
    // has two spaces before the statement.
    QCOMPARE(added->FindMethod(QStringLiteral("GetTitle"))->Proc()->Body()->Lines(),
             QStringList{QStringLiteral("Result := _Title.Value;")});
    VerifyPlaces(modifier.Module(), code);
}

void tst_VaultCodeModifier::addClassNamesTheBaseUnit() {
    // The designer's class derives from a class of another unit of its project.
    Designer designer(QStringLiteral("  TTown = class(TPlace)\n  {VOMETADATA embedded; }\n  end;\n"));
    // Loaded after the unit that derives from TPlace, so the base class of TTown becomes known
    // only now. The uses clause is expected to name the unit, Places, and not its path.
    designer.project.LoadModule(
        QStringLiteral("unit Places;\ninterface\ntype\n  TPlace = class(TVaultObject)\n"
                       "  end;\nimplementation\nend.\n"),
        QStringLiteral("lib/Places.pas"), scImplementation);
    QString code = ModifierUnits::People();
    // The designer's project is passed as the base project; the People unit itself declares no
    // TPlace, so its own text could not tell which unit to name.
    TVaultCodeModifier modifier(code, &designer.project);
    modifier.AddClass(designer.Class(QStringLiteral("TTown")));
    QVERIFY(code.contains(QStringLiteral("uses\n  Classes, VaultObjects, Places;\n")));
    // Only the base project tells that the class is persistent: it stays registered and
    // declared ahead when the unit's registration is made again.
    modifier.UpdateUnit();
    // TTown follows TPerson in name order and closes the list, so TPerson now needs a comma and
    // TTown has none.
    QVERIFY(code.contains(QStringLiteral("    TPerson,\n    TTown\n  ]);")));
    QVERIFY(code.contains(QStringLiteral("  TPerson = class;\n  TTown = class;\n\n")));
}

void tst_VaultCodeModifier::renameClass_data() {
    QTest::addColumn<bool>("throughChange");
    QTest::addColumn<bool>("crLf");
    QTest::addColumn<QString>("expected");
    // The From strings are long enough to hit one spot each: with "(TVaultObject)" the first pair
    // finds the class itself and leaves the forward declaration, "TPerson = class;", alone.
    const Edits renamed{
        {QStringLiteral("  TPerson = class(TVaultObject)"), QStringLiteral("  THuman = class(TVaultObject)")},
        {QStringLiteral("TEmployee = class(TPerson)"), QStringLiteral("TEmployee = class(THuman)")},
        {QStringLiteral("{ TPerson }"), QStringLiteral("{ THuman }")},
        {QStringLiteral("function TPerson.GetName"), QStringLiteral("function THuman.GetName")}};
    const QString byName = Edited(ModifierUnits::People(), renamed);
    // A change also renames the class in its forward declaration and its registration.
    const QString byChange =
        Edited(byName, {{QStringLiteral("  TPerson = class;\n"), QStringLiteral("  THuman = class;\n")},
                        {QStringLiteral("    TPerson\n"), QStringLiteral("    THuman\n")}});
    for (const bool crLf : {false, true}) {
        QTest::addRow("ChangeClassName%s", crLf ? ", CR LF" : "") << false << crLf << InForm(byName, crLf);
        QTest::addRow("ChangeClass%s", crLf ? ", CR LF" : "") << true << crLf << InForm(byChange, crLf);
    }
}

void tst_VaultCodeModifier::renameClass() {
    QFETCH(bool, throughChange);
    QFETCH(bool, crLf);
    QFETCH(QString, expected);
    QString code = InForm(ModifierUnits::People(), crLf);
    TVaultCodeModifier modifier(code);
    if (throughChange) {
        // The template carries the metadata but no field, getter or property, and the change below
        // lists no attributes. The expected text still has those members of TPerson, so an edit
        // must not drop members merely because the template lacks them.
        Designer designer(QStringLiteral("  THuman = class(TVaultObject)\n"
                                         "  {VOMETADATA stored 'Persons';\n"
                                         "    Name: String(50); }\n"
                                         "  end;\n"));
        // The change info joins the new class with the old name: TPerson is what the modifier has
        // to find in the unit, while THuman comes from the designer's class.
        modifier.ChangeClass(TVaultCodeClassChangeInfo(designer.Class(QStringLiteral("THuman")), ctEdit,
                                                       QStringLiteral("TPerson")),
                             designer.Class(QStringLiteral("THuman")));
    } else {
        modifier.ChangeClassName(modifier.Module()->FindClass(QStringLiteral("TPerson")),
                                 QStringLiteral("THuman"));
    }
    QCOMPARE(code, expected);
    TVaultCodeClass* human = modifier.Module()->FindClass(QStringLiteral("THuman"));
    QVERIFY(human);
    // The parsed tree has to follow the text. The routine's qualified name changes with the class,
    // and TEmployee still points to the very same class object under its new name.
    QCOMPARE(human->FindMethod(QStringLiteral("GetName"))->Proc()->Name(), QStringLiteral("THuman.GetName"));
    QCOMPARE(modifier.Module()->FindClass(QStringLiteral("TEmployee"))->BaseClass(), human);
    VerifyPlaces(modifier.Module(), code);
}

void tst_VaultCodeModifier::deleteClass_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("expected");
    const QString people = ModifierUnits::People();
    // TEmployee takes over the base of the deleted class, so class(TPerson) becomes
    // class(TVaultObject). In the registration list it is now the last name and loses its comma.
    const QString withoutPerson = Edited(
        people,
        {{QStringLiteral("  TPerson = class;\n"), QString()},
         {ModifierUnits::PersonClass() + u'\n', QString()},
         {QStringLiteral("TEmployee = class(TPerson)"), QStringLiteral("TEmployee = class(TVaultObject)")},
         {QStringLiteral("{ TPerson }\n\nfunction TPerson.GetName: string;\nbegin\n"
                         "  Result := _Name.Value;\nend;\n\n"),
          QString()},
         {QStringLiteral("    TEmployee,\n    TPerson\n"), QStringLiteral("    TEmployee\n")}});
    // The only type goes with its paragraph.
    const QString lonely =
        QStringLiteral("unit Lonely;\n\ninterface\n\ntype\n") + CityClass() +
        QStringLiteral("\nimplementation\n\n{ TCity }\n\n"
                       "function TCity.GetTitle: string;\nbegin\nend;\n"
                       "\ninitialization\n  VaultRegisterClasses([\n    TCity\n  ]);\n\nend.\n");
    // The type keyword, the class comment and the registration call go with the last class,
    // whereas the initialization keyword stays even though nothing follows it.
    const QString lonelyGone =
        QStringLiteral("unit Lonely;\n\ninterface\n\nimplementation\n\ninitialization\n\nend.\n");
    for (const bool crLf : {false, true}) {
        const char* form = crLf ? ", CR LF" : "";
        QTest::addRow("one of three%s", form)
            << InForm(people, crLf) << "TPerson" << InForm(withoutPerson, crLf);
        // The name is given in lower case on purpose: FindClass has to find TCity regardless of
        // case, and after the deletion it must find nothing under that spelling either.
        QTest::addRow("the only type%s", form) << InForm(lonely, crLf) << "tcity" << InForm(lonelyGone, crLf);
    }
}

void tst_VaultCodeModifier::deleteClass() {
    QFETCH(QString, unit);
    QFETCH(QString, className);
    QFETCH(QString, expected);
    QString code = unit;
    TVaultCodeModifier modifier(code);
    TVaultCodeClass* target = modifier.Module()->FindClass(className);
    QVERIFY(target);
    modifier.DeleteClass(target);
    QCOMPARE(code, expected);
    // The class is looked up again by name; the target pointer is not used once DeleteClass has
    // run.
    QVERIFY(!modifier.Module()->FindClass(className));
    VerifyPlaces(modifier.Module(), code);
}

void tst_VaultCodeModifier::changeClassBase_data() {
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a base named") << "TA = class(TBase)"
                                  << "TA = class(TNewBase)";
    // Only the base name is replaced; the space after the parenthesis and the interface behind the
    // comma stay as typed. The next two rows have no name to replace, so the modifier must add the
    // parentheses or fill the empty ones.
    QTest::newRow("a base and interfaces") << "TA = class( TBase, IThing)"
                                           << "TA = class( TNewBase, IThing)";
    QTest::newRow("no parentheses") << "TA = class"
                                    << "TA = class(TNewBase)";
    QTest::newRow("empty parentheses") << "TA = class()"
                                       << "TA = class(TNewBase)";
}

void tst_VaultCodeModifier::changeClassBase() {
    QFETCH(QString, declaration);
    QFETCH(QString, expected);
    // The field and TB stand behind the edited line so that VerifyPlaces can see them move.
    // Changing TBase to TNewBase shifts their offsets by 3, and adding "(TNewBase)" to a bare
    // class shifts them by 10, while their lines and columns stay the same.
    const QString unit = QStringLiteral("unit U;\ninterface\ntype\n  %1\n    F: Integer;\n  end;\n"
                                        "  TB = class\n  end;\nimplementation\nend.\n");
    QString code = unit.arg(declaration);
    TVaultCodeModifier modifier(code);
    TVaultCodeClass* a = modifier.Module()->FindClass(QStringLiteral("TA"));
    modifier.ChangeClassBase(a, QStringLiteral("TNewBase"));
    QCOMPARE(code, unit.arg(expected));
    QCOMPARE(a->BaseClassName(), QStringLiteral("TNewBase"));
    VerifyPlaces(modifier.Module(), code);
}

void tst_VaultCodeModifier::deleteProperty_data() {
    QTest::addColumn<bool>("crLf");
    QTest::newRow("LF") << false;
    QTest::newRow("CR LF") << true;
}

void tst_VaultCodeModifier::deleteProperty() {
    QFETCH(bool, crLf);
    QString code = InForm(ModifierUnits::People(), crLf);
    TVaultCodeModifier modifier(code);
    TVaultCodeClass* address = modifier.Module()->FindClass(QStringLiteral("TAddress"));
    // The property is looked up in the modifier's own module, because DeleteProperty works on the
    // nodes that belong to the text being edited.
    modifier.DeleteProperty(address, address->FindProperty(QStringLiteral("Street")));
    // The accessors go with their routines; the emptied published division and the class's
    // implementation comment go too.
    const QString expected =
        Edited(ModifierUnits::People(),
               {{QStringLiteral("    function GetStreet: string;\n"
                                "    procedure SetStreet(const Value: string);\n"
                                "  published\n"
                                "    property Street: string read GetStreet write SetStreet;\n"),
                 QString()},
                {QStringLiteral("{ TAddress }\n\nfunction TAddress.GetStreet: string;\nbegin\n"
                                "  Result := _Street.Value;\nend;\n\n"
                                "procedure TAddress.SetStreet(const Value: string);\nbegin\n"
                                "  _Street.Value := Value;\nend;\n\n"),
                 QString()}});
    QCOMPARE(code, InForm(expected, crLf));
    // Two accessors and the property are gone, which leaves one member. With the published
    // division removed, one division is left to hold it.
    QCOMPARE(address->MemberCount(), 1);
    QCOMPARE(address->DivisionCount(), 1);
    VerifyPlaces(modifier.Module(), code);
}

void tst_VaultCodeModifier::applyEditAddsAttributeMembers_data() {
    QTest::addColumn<bool>("crLf");
    QTest::addColumn<bool>("ownModifier");
    // The first two rows let ApplyToSource work on the text alone; the third passes in a modifier
    // so that its module can be examined afterwards.
    QTest::newRow("LF") << false << false;
    QTest::newRow("CR LF") << true << false;
    QTest::newRow("LF, one modifier for all steps") << false << true;
}

void tst_VaultCodeModifier::applyEditAddsAttributeMembers() {
    QFETCH(bool, crLf);
    QFETCH(bool, ownModifier);
    AgeDesigner designer;
    TVaultCodeClass* person = designer.Class(QStringLiteral("TPerson"));
    QString code = InForm(ModifierUnits::People(), crLf);
    // Age is the one attribute named as changed, so Name and its members are not to be generated
    // again. The old name equals the new one, which makes this an edit without renaming.
    TVaultCodeClassChangeInfo info(person, ctEdit, QStringLiteral("TPerson"), {},
                                   {person->FindAttribute(QStringLiteral("Age"))});
    std::unique_ptr<TVaultCodeModifier> modifier;
    if (ownModifier) {
        // The modifier is built on the same string that ApplyToSource receives. Both must refer to
        // one text, or the module's places would no longer match it.
        modifier = std::make_unique<TVaultCodeModifier>(code, &designer.project);
        info.SetModifier(modifier.get());
    }
    person->ApplyToSource(code, info);
    QCOMPARE(code, InForm(Edited(Edited(ModifierUnits::People(), AgeEdits()), ApplyUsesEdits()), crLf));
    // Without a modifier of its own the test has no module to look at, and the text comparison
    // above is the whole check.
    if (!modifier) return;
    TVaultCodeClass* changed = modifier->Module()->FindClass(QStringLiteral("TPerson"));
    // The inserted property must be linked to the inserted method: Getter returns the same object
    // that FindMethod finds, not just an equal name.
    QCOMPARE(changed->FindProperty(QStringLiteral("Age"))->Getter(),
             changed->FindMethod(QStringLiteral("GetAge")));
    QCOMPARE(changed->FindMethod(QStringLiteral("SetAge"))->Proc()->Body()->Lines(),
             QStringList{QStringLiteral("_Age.Value := Value;")});
    QCOMPARE(changed->AttributeCount(), 2);
    VerifyPlaces(modifier->Module(), code);
}

void tst_VaultCodeModifier::applyNewThenDelete() {
    CityDesigner designer;
    TVaultCodeClass* city = designer.Class(QStringLiteral("TCity"));
    QString code = ModifierUnits::Empty();
    // A new class has no earlier name, so the last argument is empty. Unlike a bare AddClass, this
    // call also extends the uses clauses, and it creates the missing one in the implementation
    // section.
    city->ApplyToSource(code, TVaultCodeClassChangeInfo(city, ctNew, QString()));
    const QString added = code;
    QVERIFY(added.contains(
        QStringLiteral("uses\n  Classes, VaultPersistence, VaultTypes;\n\ntype\n  TCity = class")));
    QVERIFY(added.contains(QStringLiteral("implementation\n\nuses\n  VaultMetadata;\n\n{ TCity }\n")));
    // Here the last argument names the class to delete. The call works on the text that the first
    // call left, so it also shows that the unit written can be read again.
    city->ApplyToSource(code, TVaultCodeClassChangeInfo(city, ctDelete, QStringLiteral("TCity")));
    // The class goes; the units it needed stay.
    QCOMPARE(code,
             QStringLiteral("unit Empty;\n\ninterface\n\nuses\n  Classes, VaultPersistence, VaultTypes;\n\n"
                            "implementation\n\nuses\n  VaultMetadata;\n\ninitialization\n\nend.\n"));
}

void tst_VaultCodeModifier::placesFollowEveryEdit() {
    // Edits on one line, across lines and at the very start, one after the other: each leaves
    // every place as a fresh reading finds it, so the next edit lands right.
    AgeDesigner ages;
    CityDesigner cities;
    for (const bool crLf : {false, true}) {
        QString code = InForm(ModifierUnits::People(), crLf);
        TVaultCodeModifier modifier(code, &ages.project);
        // The module pointer is kept over all the edits: the modifier updates this one tree and
        // does not replace it.
        TVaultCodeModule* module = modifier.Module();
        // Cursor and mode are set by hand because InsertText writes at the cursor. With imBefore
        // the nodes that start at offset 0 have to move behind the new comment line.
        modifier.SetCursorOffset(0);
        modifier.SetInsertMode(imBefore);
        // The text is inserted with CR LF even into the LF unit; the checks at the end expect it
        // to have taken on the unit's own line ends.
        modifier.InsertText(QStringLiteral("{ generated }\r\n"));
        VerifyPlaces(module, code);
        // The new name is six characters longer, so whatever follows on the same line changes its
        // column, and later lines change only their offsets.
        modifier.ChangeClassName(module->FindClass(QStringLiteral("TAddress")),
                                 QStringLiteral("TPostalAddress"));
        VerifyPlaces(module, code);
        modifier.AddClass(cities.Class(QStringLiteral("TCity")));
        VerifyPlaces(module, code);
        TVaultCodeClass* person = ages.Class(QStringLiteral("TPerson"));
        modifier.ChangeClass(TVaultCodeClassChangeInfo(person, ctEdit, QStringLiteral("TPerson"), {},
                                                       {person->FindAttribute(QStringLiteral("Age"))}),
                             person);
        VerifyPlaces(module, code);
        modifier.DeleteClass(module->FindClass(QStringLiteral("TEmployee")));
        VerifyPlaces(module, code);
        QVERIFY(code.startsWith(InForm(QStringLiteral("{ generated }\nunit People;\n"), crLf)));
        // In a CR LF unit the two characters must occur equally often, and in an LF unit there
        // must be no CR left, not even from the inserted comment.
        QCOMPARE(code.count(u'\r'), crLf ? code.count(u'\n') : 0);
    }
}

void tst_VaultCodeModifier::editsAtOffsetZero() {
    struct Case {
        TVaultCodeInsertMode mode;
        TVaultTextPos expected;
    };
    for (const Case& c : {Case{imBefore, {1, 2, 3}}, Case{imAfter, {1, 1, 0}}}) {
        QString code = ModifierUnits::Empty();
        TVaultCodeModifier modifier(code);
        QCOMPARE(modifier.Module()->StartPos(), (TVaultTextPos{1, 1, 0}));
        modifier.SetInsertMode(c.mode);
        modifier.InsertText(QStringLiteral("{}\n"));
        QCOMPARE(modifier.Module()->StartPos(), c.expected);
        // The cursor ends behind the inserted text in both modes, so a following insertion would
        // continue from there.
        QCOMPARE(modifier.CursorPos(), (TVaultTextPos{1, 2, 3}));
    }
    // Deleting the first characters brings the nodes behind back to the first line.
    QString code = QStringLiteral("{}\n") + ModifierUnits::Empty();
    TVaultCodeModifier modifier(code);
    // Copied by value, since the deletion below changes the place stored in the section itself.
    const TVaultTextPos interface = modifier.Module()->InterfaceSection()->StartPos();
    // No call has moved the cursor, which stands at offset 0 in a new modifier, so these are the
    // first three characters, "{}" and the line break.
    modifier.DeleteText(3);
    QCOMPARE(code, ModifierUnits::Empty());
    // The deleted text was a whole line, so the section moves up by one line and back by three
    // characters, and its column stays the same.
    QCOMPARE(modifier.Module()->InterfaceSection()->StartPos(),
             (TVaultTextPos{interface.Column, interface.Line - 1, interface.Offset - 3}));
}

void tst_VaultCodeModifier::unreadableUnit() {
    // The metadata comment has no semicolon after embedded, which the reader requires; compare
    // "embedded; }" in addClassNamesTheBaseUnit.
    QString code = QStringLiteral("unit U;\ninterface\ntype\n  TA = class\n  {VOMETADATA embedded }\n  end;\n"
                                  "implementation\nend.\n");
    const QString before = code;
    // The constructor already reads the unit, so it is the constructor that throws. The caller's
    // text must come through untouched, because no edit has begun.
    QVERIFY_THROWS_EXCEPTION(EVaultCodeError, TVaultCodeModifier{code});
    QCOMPARE(code, before);
}

// The tests need no GUI application. The moc output is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_VaultCodeModifier)
#include "tst_VaultCodeModifier.moc"
