/*
 * Loads small Pascal units into a TVaultCodeModule and checks the tree, the positions and the
 * errors that come out. Expected positions are worked out from the text itself by PosOf and EndOf,
 * so one set of expectations serves LF and CR LF input alike. The larger cases go through
 * LoadFromString and walk from the module to its sections, paragraphs and members, while the last
 * one drives TVaultCodeReader directly. The idle hook outlives the test that sets it, so that test
 * has to clear it again.
 */
#include "modeltools/VaultCodeModel.h"
#include "modeltools/VaultCodeReader.h"

#include "modeltools/CodeUnits.h"

#include <QtTest>

namespace {
// Where the Nth occurrence of Marker starts in Text, counted independently of the reader: lines
// start after a line feed, a carriage return before it belonging to the line it ends.
TVaultTextPos PosOf(const QString& text, const QString& marker, int nth = 0) {
    // The search resumes one character behind the last hit and begins at -1 + 1 = 0, so nth counts
    // from zero: nth 2 is the third occurrence.
    qsizetype offset = -1;
    for (int i = 0; i <= nth; ++i)
        offset = text.indexOf(marker, offset + 1);
    if (offset < 0) return {};
    // Lines count from 1 and a line feed alone advances them. In CR LF text the carriage return
    // therefore adds to the offset but not to the line.
    const qint32 line = qint32(QStringView(text).left(offset).count(u'\n')) + 1;
    const qsizetype lineStart = text.lastIndexOf(u'\n', offset - 1) + 1;
    return {qint32(offset - lineStart) + 1, line, offset};
}

// Gives the position just behind the marker, the way the nodes report EndPos. The line is left as
// PosOf found it, so the marker must not span lines. A marker "end;" at column 3, offset 40 ends
// at column 7, offset 44.
TVaultTextPos EndOf(const QString& text, const QString& marker, int nth = 0) {
    TVaultTextPos pos = PosOf(text, marker, nth);
    pos.Column += qint32(marker.size());
    pos.Offset += marker.size();
    return pos;
}

QString Describe(const TVaultTextPos& pos) {
    return QStringLiteral("line %1 column %2 offset %3").arg(pos.Line).arg(pos.Column).arg(pos.Offset);
}

template <class T> T* Child(TVaultCodeObject* node, int index) {
    return dynamic_cast<T*>(node->Objects(index));
}

// A unit whose interface holds Types.
QString UnitWithTypes(const QString& types) {
    return QStringLiteral("unit U;\ninterface\ntype\n%1\nimplementation\nend.\n").arg(types);
}
} // namespace

// Compares the Describe strings, so a mismatch prints line, column and offset together. As a macro
// it lets QCOMPARE report the caller's line and leave the test function itself on failure.
#define QCOMPARE_POS(actual, expected) QCOMPARE(Describe(actual), Describe(expected))

// Qt Test runs the private slots in the order of declaration. A slot whose name ends in _data is
// not a test of its own: it fills the table for the slot named before the suffix, which then runs
// once for each row.
class tst_VaultCodeReader : public QObject {
    Q_OBJECT

private slots:
    void sampleUnit_data();
    void sampleUnit();
    void commentForms_data();
    void commentForms();
    void errors_data();
    void errors();
    void unfinishedConstructsEndAtTheText_data();
    void unfinishedConstructsEndAtTheText();
    void routineFlags();
    void variableParagraphs_data();
    void variableParagraphs();
    void interfaceScopeLeavesTheImplementation();
    void idleHookStopsTheRead();
    void readerPrimitives();
};

// Both rows hold the same unit. Lines and columns agree between them while offsets differ, which
// brings out a reader that counts a carriage return as a line break of its own.
void tst_VaultCodeReader::sampleUnit_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("LF") << CodeUnits::SampleUnit();
    QTest::newRow("CR LF") << CodeUnits::WithCrLf(CodeUnits::SampleUnit());
}

// The checks lean on the order of declarations in SampleUnit: types are taken by index, 5 for the
// full class and 8 for the alias, so a type added ahead of them shifts the later checks as well.
void tst_VaultCodeReader::sampleUnit() {
    QFETCH(QString, text);
    TVaultCodeModule module;
    module.LoadFromString(text);
    module.Fixup();

    QCOMPARE(module.ModuleType(), mtUnit);
    QCOMPARE(module.Name(), QStringLiteral("Sample"));
    QCOMPARE_POS(module.StartPos(), (TVaultTextPos{1, 1, 0}));
    // the unit's closing "end." belongs to no section
    QCOMPARE(module.EndPos().Offset, text.lastIndexOf(QStringLiteral("end.")));

    // interface: uses clause, one types paragraph, constants, resource strings, variables, routines
    TVaultCodeInterfaceSection* intf = module.InterfaceSection();
    // a section starts where the blanks before its keyword end: at the comment ahead of it
    QCOMPARE_POS(intf->StartPos(), PosOf(text, QStringLiteral("{ A sample")));
    TVaultCodeUsesClause* uses = intf->FindUsesClause();
    QVERIFY(uses);
    QCOMPARE(uses->Count(), 3);
    QCOMPARE(uses->Items(1)->Name(), QStringLiteral("SysUtils"));
    QCOMPARE_POS(uses->Items(1)->StartPos(), PosOf(text, QStringLiteral("SysUtils")));
    QCOMPARE_POS(uses->Items(1)->EndPos(), EndOf(text, QStringLiteral("SysUtils")));
    QCOMPARE(uses->Items(2)->Name(), QStringLiteral("VaultObjects"));

    TVaultCodeTypes* types = intf->FindTypes();
    QVERIFY(types);
    // typeid of the dereferenced item yields the dynamic class. GCC and Clang put the length in
    // front of the name, as in "14TVaultCodeEnum", and the expression strips those digits. Kind
    // and name alternate in the list, so nine types give eighteen entries.
    QStringList kinds;
    for (int i = 0; i < types->Count(); ++i)
        kinds << QString::fromLatin1(typeid(*types->Items(i)).name()).remove(QRegularExpression("^[0-9]+"))
              << types->Items(i)->Name();
    QCOMPARE(kinds, (QStringList{"TVaultCodeEnum", "TShape", "TVaultCodeSet", "TShapes", "TVaultCodeProcType",
                                 "TNotify", "TVaultCodeClassForward", "TPerson", "TVaultCodeClassRef",
                                 "TPersonClass", "TVaultCodeClass", "TPerson", "TVaultCodeInterface",
                                 "IShape", "TVaultCodeInterface", "IShape2", "TVaultCodeTypeDef", "TAlias"}));
    // The forward declaration and the class reference are types but do not count as classes, which
    // leaves the full TPerson alone.
    QCOMPARE(module.ClassCount(), 1);
    // The definition is kept as text up to and including its semicolon.
    QCOMPARE(dynamic_cast<TVaultCodeTypeDef*>(types->Items(8))->TypeDef(), QStringLiteral("Integer;"));

    // the class: base, metadata comment, two divisions whose members carry their visibility
    auto* person = dynamic_cast<TVaultCodeClass*>(types->Items(5));
    QVERIFY(person);
    // The lookup ignores case, and it has to return the full declaration at index 5 although a
    // forward one of the same name stands before it at index 3.
    QCOMPARE(module.FindClass(QStringLiteral("tperson")), person);
    // The opening parenthesis in the marker keeps the search from stopping at the forward
    // declaration, which has no base class.
    QCOMPARE_POS(person->StartPos(), PosOf(text, QStringLiteral("TPerson = class(")));
    // A class ends behind the semicolon of its "end;", not behind the word.
    QCOMPARE_POS(person->EndPos(), EndOf(text, QStringLiteral("  end;"), 0));
    QCOMPARE(person->BaseClassName(), QStringLiteral("TVaultObject"));
    QVERIFY(person->HasMetadataInfo());
    QCOMPARE_POS(person->MetadataInfo()->StartPos(), PosOf(text, QStringLiteral("{VOMETADATA")));
    QCOMPARE_POS(person->MetadataInfo()->EndPos(), EndOf(text, QStringLiteral("Age: Integer; }")));
    QCOMPARE(person->DivisionCount(), 2);
    QCOMPARE(person->Divisions().at(0)->Visibility(), viPrivate);
    QCOMPARE(person->Divisions().at(1)->Visibility(), viPublished);

    QCOMPARE(person->FieldCount(), 3);
    QStringList fields;
    for (TVaultCodeField* field : person->Fields())
        fields << field->Name() + u':' + field->TypeName();
    // "FName, FNick: string" gives two fields that repeat the shared type. Each has its own start,
    // checked below: FName at the beginning of the list, FNick at its own name.
    QCOMPARE(fields, (QStringList{"FName:string", "FNick:string", "FAge:Integer"}));
    TVaultCodeField* nick = person->FindField(QStringLiteral("FNick"));
    QCOMPARE(nick->Visibility(), viPrivate);
    QCOMPARE_POS(nick->StartPos(), PosOf(text, QStringLiteral("FNick")));
    QCOMPARE_POS(person->FindField(QStringLiteral("FName"))->StartPos(),
                 PosOf(text, QStringLiteral("FName, FNick")));

    QCOMPARE(person->MethodCount(), 2);
    TVaultCodeMethod* setName = person->FindMethod(QStringLiteral("SetName"));
    QVERIFY(setName);
    QCOMPARE(setName->Prototype()->Parameters()->Count(), 1);
    QCOMPARE(setName->Prototype()->Parameters()->Items(0)->Name(), QStringLiteral("Value"));
    QCOMPARE(setName->Prototype()->Parameters()->Items(0)->TypeName(), QStringLiteral("string"));
    QVERIFY(setName->Prototype()->Parameters()->Items(0)->Options().Contains(poConst));
    QCOMPARE(person->FindMethod(QStringLiteral("GetName"))->Prototype()->ResultTypeName(),
             QStringLiteral("string"));

    QCOMPARE(person->PropertyCount(), 3);
    TVaultCodeProperty* name = person->FindProperty(QStringLiteral("Name"));
    QCOMPARE(name->Visibility(), viPublished);
    QCOMPARE(name->GetterName(), QStringLiteral("GetName"));
    // Getter and Setter give the very method objects the class holds, not copies, so the pointers
    // can be compared.
    QCOMPARE(name->Getter(), person->FindMethod(QStringLiteral("GetName")));
    QCOMPARE(name->Setter(), setName);
    QCOMPARE(person->FindProperty(QStringLiteral("Age"))->DefaultValue(), QStringLiteral("0"));
    TVaultCodeProperty* items = person->FindProperty(QStringLiteral("Items"));
    QVERIFY(items->IsArray());
    QCOMPARE(items->TypeName(), QStringLiteral("string"));
    // The brackets are not part of the parameter text.
    QCOMPARE(items->ArrayParameters(), QStringLiteral("I: Integer"));
    QVERIFY(items->IsDefault());
    QVERIFY(items->ReadOnly());

    // constants, resource strings, variables, routine headings
    auto* consts = intf->FindFirst<TVaultCodeConsts>();
    QVERIFY(consts);
    QCOMPARE(consts->Count(), 2);
    QCOMPARE(consts->Items(1)->Name(), QStringLiteral("Title"));
    QCOMPARE(intf->FindFirst<TVaultCodeResStrings>()->Items(0)->Name(), QStringLiteral("SHello"));
    // "A, B: Integer" ends the variable paragraph at once; the routine after it is still read
    auto* vars = intf->FindFirst<TVaultCodeVars>();
    QVERIFY(vars);
    QCOMPARE(vars->Count(), 0);
    QCOMPARE(intf->ProcCount(), 1);
    QVERIFY(!intf->Procs().at(0)->HasBody());

    // implementation: every routine read, also those after local types and a local function
    TVaultCodeImplementationSection* impl = module.ImplementationSection();
    QStringList procs;
    for (TVaultCodeProc* proc : impl->Procs())
        procs << proc->Name();
    QCOMPARE(procs, (QStringList{"TPerson.GetName", "TPerson.SetName", "Register"}));
    TVaultCodeProc* setNameProc = impl->Procs().at(1);
    QCOMPARE_POS(setNameProc->StartPos(), PosOf(text, QStringLiteral("procedure TPerson.SetName")));
    // Index 8 is the ninth "end;" counted from the top of the unit, including those in the
    // interface section. A class or block added to the sample ahead of SetName changes this
    // number.
    QCOMPARE_POS(setNameProc->EndPos(), EndOf(text, QStringLiteral("end;"), 8));
    // The method declared in the class and the routine in the implementation are linked: the
    // routine is named "TPerson.SetName", the method just "SetName".
    QCOMPARE(setName->Proc(), setNameProc);
    QCOMPARE(module.InitializationSection()->StartPos().Line,
             PosOf(text, QStringLiteral("initialization")).Line);
    QCOMPARE(module.FinalizationSection()->StartPos().Line, PosOf(text, QStringLiteral("finalization")).Line);
}

// The comments are put where a reader is likely to trip. Those that start with // bring their own
// line feed, since without it they would swallow the rest of the declaration.
void tst_VaultCodeReader::commentForms_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<bool>("crlf");
    QTest::newRow("braces") << "{ a comment }" << false;
    // A lone ")" is part of the comment; it takes "*)" to close it.
    QTest::newRow("paren star") << "(* a ) comment *)" << false;
    // The first star is followed by another star, so the reader has to try the second one as the
    // start of "*)" as well.
    QTest::newRow("paren star closing after stars") << "(* a **)" << false;
    QTest::newRow("line, LF") << "// a comment\n " << false;
    QTest::newRow("line, CR LF") << "// a comment\n " << true;
    // The word "end" must not close the class, and the apostrophe must not open a string that
    // would run on past the brace.
    QTest::newRow("braces holding end and a quote") << "{ it's the end }" << false;
    QTest::newRow("two in a row") << "{a}(*b*)// c\n" << false;
    QTest::newRow("brace inside a line comment") << "// { not open\n" << true;
}

// The %1 stands twice in the template and one arg call fills both places. The class must come out
// the same whatever the comment holds, with Go found as its public method and its end on the line
// of the first "end;".
void tst_VaultCodeReader::commentForms() {
    QFETCH(QString, comment);
    QFETCH(bool, crlf);
    // the comment between the class name and "=", and again between a routine's words
    QString text =
        UnitWithTypes(QStringLiteral("  TA %1= class\n  public\n    procedure %1Go;\n  end;").arg(comment));
    if (crlf) text = CodeUnits::WithCrLf(text);
    TVaultCodeModule module;
    module.LoadFromString(text);
    QCOMPARE(module.ClassCount(), 1);
    TVaultCodeClass* cls = module.Classes().at(0);
    QCOMPARE(cls->Name(), QStringLiteral("TA"));
    QVERIFY(cls->FindMethod(QStringLiteral("Go")));
    QCOMPARE(cls->FindMethod(QStringLiteral("Go"))->Visibility(), viPublic);
    QCOMPARE(cls->EndPos().Line, PosOf(text, QStringLiteral("end;")).Line);
}

// The third column is the text the error position points at, taken at its last occurrence. An
// empty one marks the unknown module type, whose error stands behind the word.
void tst_VaultCodeReader::errors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("at");

    QTest::newRow("unknown module type") << "package P;"
                                         << "Unknown module type: package"
                                         << "";
    QTest::newRow("uses without unit name") << "unit U;\ninterface\nuses 12;"
                                            << "Expected unit name"
                                            << "12;";
    // B is read before the reader sees that it is no separator, so the position is behind B, at
    // the last semicolon, and the message quotes the word.
    QTest::newRow("uses without separator") << "unit U;\ninterface\nuses A B;"
                                            << "Expected , or ; 'B'"
                                            << ";";
    QTest::newRow("missing implementation") << "unit U;\ninterface\nend."
                                            << "Expected 'implementation'"
                                            << "end.";
    QTest::newRow("default property without ;")
        << "unit U;\ninterface\ntype\n  TA = class\n    property P[I: Integer]: Integer read F; default end;"
        << "Expected ';'"
        << "end;";
}

void tst_VaultCodeReader::errors() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, at);
    for (const QString& form : {text, CodeUnits::WithCrLf(text)}) {
        TVaultCodeModule module;
        try {
            module.LoadFromString(form);
            // QFAIL leaves the test when the text loads without an error. Otherwise the loop goes
            // on to the CR LF form, so both forms must raise the same message.
            QFAIL("no error");
        } catch (const EVaultCodeError& e) {
            QCOMPARE(e.Message(), message);
            QCOMPARE(e.Severity(), esWarning);
            // The text came from a string, so there is no file to name.
            QVERIFY(e.FileName().isEmpty());
            // the error stands where the reader found it (the unknown type: after its word)
            const TVaultTextPos expected = at.isEmpty() ? EndOf(form, QStringLiteral("package"))
                                                        : PosOf(form, at, int(form.count(at)) - 1);
            QCOMPARE_POS(e.Position(), expected);
        }
    }
}

// Each text stops in the middle of something: a block, a bracket, a comment or a literal. The
// reader has to notice the end of the text in every loop that waits for a closing word or sign.
void tst_VaultCodeReader::unfinishedConstructsEndAtTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << " \r\n\t";
    QTest::newRow("class without end") << "unit U;\ninterface\ntype\n  TA = class\n    F: Integer;\n";
    // Three blocks are open at the end: begin, try and case.
    QTest::newRow("body without end")
        << "unit U;\ninterface\nimplementation\nprocedure P;\nbegin\n  try\n    case X of\n";
    // Of the three brackets opened, the "]" closes the innermost; "[" and "(" remain open.
    QTest::newRow("unbalanced bracket") << "unit U;\ninterface\ntype\n  [Attr(1, [2]\n";
    QTest::newRow("unterminated comment") << "unit U;\ninterface\ntype\n  TA = class {\n";
    QTest::newRow("unterminated string") << "unit U;\ninterface\nconst\n  S = 'abc\n";
    // None of the headings has a body, so in Pascal the next one reads as local to the one before,
    // and the text ends three routines deep.
    QTest::newRow("nested routines only") << "unit U;\ninterface\nimplementation\nprocedure A;\n"
                                             "procedure B;\nprocedure C;";
}

// Incomplete input is no error here: an exception out of LoadFromString would fail the row. The
// module then reaches to the end of the text, whereas a complete unit ends in front of its closing
// "end.".
void tst_VaultCodeReader::unfinishedConstructsEndAtTheText() {
    QFETCH(QString, text);
    TVaultCodeModule module;
    module.LoadFromString(text);
    if (text.trimmed().isEmpty()) QCOMPARE(module.ObjectCount(), 0);
    QCOMPARE(module.EndPos().Offset, text.size());
}

void tst_VaultCodeReader::routineFlags() {
    TVaultCodeModule module;
    module.LoadFromString(UnitWithTypes(QStringLiteral("  TA = class\n"
                                                       "    procedure A; virtual; abstract;\n"
                                                       "    procedure B; inline; virtual;\n"
                                                       "    procedure C(X, Y: Integer; var Z); message 12;\n"
                                                       "    class function D: Integer; override;\n"
                                                       "  end;")));
    TVaultCodeClass* cls = module.Classes().at(0);
    QCOMPARE(cls->MethodCount(), 4);
    const TVaultCodeProcFlags a = cls->FindMethod(QStringLiteral("A"))->Prototype()->Flags();
    QVERIFY(a.Contains(pfVirtual) && a.Contains(pfAbstract) && !a.Contains(pfOverride));
    // "inline" is no flag: the flags stop there, and the rest is stepped over
    QVERIFY(cls->FindMethod(QStringLiteral("B"))->Prototype()->Flags().IsEmpty());
    TVaultCodeParameters* c = cls->FindMethod(QStringLiteral("C"))->Prototype()->Parameters();
    // "X, Y: Integer" makes two parameters with the same type, and the untyped "var Z" makes the
    // third.
    QCOMPARE(c->Count(), 3);
    QCOMPARE(c->Items(1)->Name(), QStringLiteral("Y"));
    QCOMPARE(c->Items(1)->TypeName(), QStringLiteral("Integer"));
    QVERIFY(c->Items(2)->Options().Contains(poVar));
    TVaultCodePrototype* d = cls->FindMethod(QStringLiteral("D"))->Prototype();
    // The leading word "class" goes into the options, while directives behind the heading such as
    // "override" go into the flags.
    QVERIFY(d->Options().Contains(poClass));
    QVERIFY(d->IsFunction());
    QVERIFY(d->Flags().Contains(pfOverride));
}

// A declaration with several names ends the paragraph where it stands. In the last row A is kept,
// "B, C" stops the reading, and D is left out although it has a single name.
void tst_VaultCodeReader::variableParagraphs_data() {
    QTest::addColumn<QString>("declarations");
    QTest::addColumn<QStringList>("variables");
    QTest::newRow("one name each") << "A: Integer;\n  B: string = 'x';"
                                   << QStringList{"A:Integer", "B:string"};
    QTest::newRow("several names first") << "A, B: Integer;\n  C: Integer;" << QStringList{};
    QTest::newRow("several names after one")
        << "A: Integer;\n  B, C: Integer;\n  D: Integer;" << QStringList{"A:Integer"};
}

void tst_VaultCodeReader::variableParagraphs() {
    QFETCH(QString, declarations);
    QFETCH(QStringList, variables);
    // a class after the variables shows that the section reads on past what the paragraph left
    const QString text =
        QStringLiteral("unit U;\ninterface\nvar\n  %1\ntype\n  TA = class\n    FA: Integer;\n  end;\n"
                       "implementation\nend.\n")
            .arg(declarations);
    TVaultCodeModule module;
    module.LoadFromString(text);
    auto* vars = module.InterfaceSection()->FindFirst<TVaultCodeVars>();
    QVERIFY(vars);
    QStringList read;
    for (int i = 0; i < vars->Count(); ++i)
        read << vars->Items(i)->Name() + u':' + vars->Items(i)->TypeName();
    QCOMPARE(read, variables);
    // The first "A: Integer;" in the text is the variable, because the var paragraph stands before
    // the class with its field FA. The end lies behind the semicolon.
    if (!variables.isEmpty())
        QCOMPARE_POS(vars->Items(0)->EndPos(), EndOf(text, QStringLiteral("A: Integer;")));
    QCOMPARE(module.ClassCount(), 1);
    QVERIFY(module.Classes().at(0)->FindField(QStringLiteral("FA")));
}

void tst_VaultCodeReader::interfaceScopeLeavesTheImplementation() {
    TVaultCodeModule module;
    module.LoadFromString(CodeUnits::SampleUnit(), scInterface);
    QCOMPARE(module.ClassCount(), 1);
    QVERIFY(!module.FindFirst<TVaultCodeImplementationSection>());
}

void tst_VaultCodeReader::idleHookStopsTheRead() {
    int calls = 0;
    // The hook is called during the read and can end it by clearing its argument, here from the
    // 21st call on. The lambda refers to a local variable, so it must not stay installed once the
    // test returns.
    VaultCodeReader::VaultCodeReaderIdle() = [&calls](bool& continueReading) {
        if (++calls > 20) continueReading = false;
    };
    TVaultCodeModule module;
    module.LoadFromString(CodeUnits::SampleUnit());
    // Cleared ahead of the checks, because a failing QVERIFY returns at once and would leave the
    // hook in place for later tests.
    VaultCodeReader::VaultCodeReaderIdle() = nullptr;
    QVERIFY(calls > 20);
    // Stopping is not an error: the module keeps what was read and ends early, in the first half
    // of the text.
    QVERIFY(module.EndPos().Offset < CodeUnits::SampleUnit().size() / 2);
}

void tst_VaultCodeReader::readerPrimitives() {
    TVaultCodeReader reader(QStringLiteral("'it''s' {c} word ; next\r\n// x\nX = 5"));
    // The outer apostrophes are gone but the doubled one inside is kept, so whoever needs the
    // plain value has to halve it.
    QCOMPARE(reader.ReadStringValue(), QStringLiteral("it''s"));
    QCOMPARE(reader.ReadStringValue(), QString()); // no literal next: nothing moves
    QCOMPARE(reader.ReadToken(), QStringLiteral("word"));
    QVERIFY(reader.ReadEndOfStatement(true));
    QCOMPARE(reader.ReadToken(), QStringLiteral("next"));
    // the line comment ends at the LF: X stands on line 3, column 1
    QCOMPARE(reader.ReadToken(), QStringLiteral("X"));
    QCOMPARE(reader.Position().Line, 3);
    // X takes up column 1, and the reader stands just behind the token it read last.
    QCOMPARE(reader.Position().Column, 2);
    try {
        reader.ReadTokenMatching(QStringLiteral(":"));
        QFAIL("no error");
    } catch (const EVaultCodeError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Expected ':'"));
        QCOMPARE(e.Position().Column, 3); // before the token that did not match
    }
    // Find stops in front of the text it looks for, so the number can still be read. When the text
    // does not occur ahead, it returns false and raises nothing.
    QVERIFY(reader.Find(QStringLiteral("5")));
    QCOMPARE(reader.ReadInteger(), 5);
    QVERIFY(!reader.Find(QStringLiteral("7")));
    QVERIFY(!reader.ReadEndOfStatement(false));

    // a literal right behind a comment is one token, and the reader moves past it
    TVaultCodeReader literal(QStringLiteral("{c}'x' (*d*)'y'z"));
    // ReadToken returns a literal with its apostrophes, ReadStringValue without them.
    QCOMPARE(literal.ReadToken(), QStringLiteral("'x'"));
    QCOMPARE(literal.ReadStringValue(), QStringLiteral("y"));
    QCOMPARE(literal.ReadToken(), QStringLiteral("z"));
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc file is included
// below it because a class with Q_OBJECT that is declared in a .cpp file needs its generated code
// in the same translation unit.
QTEST_GUILESS_MAIN(tst_VaultCodeReader)
#include "tst_VaultCodeReader.moc"
