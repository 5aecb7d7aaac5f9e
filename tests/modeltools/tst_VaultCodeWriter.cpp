/*
 * Checks the text that the code model writes, mostly with units the reader has parsed first. Some
 * tests compare the text with a literal, down to margins and CR LF line ends. The round trips put
 * a unit together again from its written declarations, read it once more and compare the two trees
 * as Dump lines, which leave positions out. Others change nodes through their setters or through
 * SetAsString and look at what is written afterwards. Writing a node also gives it new positions,
 * so a node's positions belong to the text it was last read from or written to.
 */
#include "modeltools/VaultCodeMetadata.h"
#include "modeltools/VaultCodeModel.h"
#include "modeltools/VaultCodeReader.h"
#include "modeltools/VaultCodeWriter.h"

#include "modeltools/CodeUnits.h"

#include <QtTest>

#include <typeinfo>

namespace {

// Node written by a writer at Margin.
QString Written(TVaultCodeObject& node, int margin = 0, const TVaultTextPos& origin = {}) {
    TVaultCodeWriter writer{QString()};
    if (origin.Line > 0) writer.SetOrigin(origin);
    // One Indent stands for two columns, so a margin of 4 takes two calls. Margins are given as
    // even numbers.
    for (int i = 0; i < margin; i += 2)
        writer.Indent();
    node.Write(writer);
    return VaultCodeWriter::BufferText(*writer.Stream());
}

// A unit with the declarations the reader keeps whole, an array property with its own
// parameters and specifiers, and a label with an apostrophe.
QString DetailUnit() {
    // Several declarations are here to mislead a reader that stops too early: the semicolon inside
    // 'It''s; done', the constant spread over two lines, the nested record with an "end" of its
    // own, and the comment inside the array type. "Count, Total" ends the variable paragraph
    // before Current, so that paragraph declares nothing in the tree.
    return QStringLiteral(
        "unit Detail;\n"
        "interface\n"
        "uses\n"
        "  Classes, VaultObjects;\n"
        "type\n"
        "  TKind = (kdOne, kdTwo);\n"
        "  TKinds = set of TKind;\n"
        "  TPoint = packed record\n"
        "    X, Y: Integer;\n"
        "    case Boolean of\n"
        "      True: (Inner: record A: Byte; end);\n"
        "  end;\n"
        "  TNotify = procedure(Sender: TObject;\n"
        "    Value: Integer) of object;\n"
        "  TTeamClass = class of TTeam;\n"
        "  IShape = interface(IInterface)\n"
        "    ['{4D1A2C3B-0000-4000-8000-00000000A1B2}']\n"
        "    function Area: Double; // square units\n"
        "  end;\n"
        "  IPending = interface;\n"
        "  TScore = type Integer;\n"
        "  TGrid = array[0..2] of { cells } Integer;\n"
        "  TTeam = class;\n"
        "  TTeam = class(TVaultObject)\n"
        "  {VOMETADATA embedded;\n"
        "    Nick: String(20) label 'Player''s name' width 12 mask '!aa' default 'x' unique;\n"
        "    Coach: Reference(TPerson) foreignkeyfields 'CoachId';\n"
        "    Players: Parts(TPerson) external 'TeamPlayers' default;\n"
        "    Kind: Enum(TKind) usenull description; }\n"
        "  protected\n"
        "    FGrid: array of Integer;\n"
        "    class function Make(var A: Integer; out B: string; const C: Double): TTeam; virtual; "
        "abstract;\n"
        "    constructor Create; overload;\n"
        "  public\n"
        "    property Cells[Row, Col: Integer]: string index 3 read GetCell write SetCell stored "
        "IsStored; default;\n"
        "    property Size: Integer read FSize default 4;\n"
        "  end;\n"
        "procedure Notify(Sender: TObject); stdcall;\n"
        "const\n"
        "  Limit = 10;\n"
        "  Origin: TPoint = (X: 0;\n"
        "    Y: 0);\n"
        "  Title = 'It''s; done';\n"
        "resourcestring\n"
        "  SNoTeam = 'No team';\n"
        "var\n"
        "  Count, Total: Integer;\n"
        "  Current: TTeam;\n"
        "implementation\n"
        "procedure Notify(Sender: TObject);\n"
        "begin\n"
        "end;\n"
        "end.\n");
}

// Kinds the writer leaves out.
bool Compared(const TVaultCodeObject& node) {
    // Dump and Rewritten both ask this, so a node that is not written is not missed in the second
    // tree either. Comparing typeid matches that exact class and none derived from it.
    return typeid(node) != typeid(TVaultCodeMemberRttiAttribute);
}

// Puts a routine heading on one line for Dump. Options and flags appear as the number behind their
// bit set, so a lost or added directive changes the line without being spelled out.
QString Heading(TVaultCodePrototype& p) {
    QString text = QStringLiteral("%1 opt%2 flags%3 -> %4 (")
                       .arg(p.Name())
                       .arg(TVaultCodeProcOptions(p.Options()).Bits())
                       .arg(TVaultCodeProcFlags(p.Flags()).Bits())
                       .arg(p.ResultTypeName());
    if (p.HasParameters())
        for (int i = 0; i < p.Parameters()->Count(); ++i) {
            TVaultCodeParameter* par = p.Parameters()->Items(i);
            text += QStringLiteral("%1:%2:%3 ").arg(par->Name(), par->TypeName()).arg(par->Options().Bits());
        }
    return text + u')';
}

// What the tree says, node by node, without positions.
void Dump(TVaultCodeObject& node, QStringList& out, int depth = 0) {
    if (!Compared(node)) return;
    // Rewritten puts back the interface and implementation sections alone, and a module may write
    // sections its source did not have. Leaving out sections without children keeps such
    // differences from counting.
    if (auto* section = dynamic_cast<TVaultCodeSection*>(&node); section && section->ObjectCount() == 0)
        return;
    // a paragraph that declares nothing writes nothing
    if (auto* symbols = dynamic_cast<TVaultCodeSymbols*>(&node); symbols && symbols->ObjectCount() == 0)
        return;
    // Two blanks for each level and the class name in front make a change of kind or nesting show
    // up as a different line.
    QString line =
        QString(qsizetype(depth) * 2, u' ') + QString::fromLatin1(typeid(node).name()) + u' ' + node.Name();
    // The order of the casts matters. Classes and enums are also TVaultCodeType, so they are
    // tested before it; the types left over, such as sets and records, are shown by their
    // definition text.
    if (auto* cls = dynamic_cast<TVaultCodeClass*>(&node))
        line += u'(' + cls->BaseClassName() + u')';
    else if (auto* e = dynamic_cast<TVaultCodeEnum*>(&node))
        line += u' ' + e->Items().join(u',');
    else if (auto* type = dynamic_cast<TVaultCodeType*>(&node))
        line += QStringLiteral(" = ") + type->Definition().join(u'|');
    else if (auto* constant = dynamic_cast<TVaultCodeConst*>(&node))
        line += u':' + constant->TypeName() + QStringLiteral(" = ") + constant->Value();
    else if (auto* variable = dynamic_cast<TVaultCodeVar*>(&node))
        line += u':' + variable->TypeName();
    else if (auto* info = dynamic_cast<TVaultCodeMetadataInfo*>(&node))
        line += QStringLiteral(" %1 '%2'").arg(info->Persistence()).arg(info->StorageName());
    else if (auto* a = dynamic_cast<TVaultCodeAttribute*>(&node)) {
        // An attribute is described by its metadata. The options are written into two pieces of
        // text because the place markers in one piece run from %1 to %9 here, and the truth values
        // come out as 0 or 1.
        TVaultAttributeMetadata* m = a->Metadata();
        line += QStringLiteral(" %1 kind%2 stored'%3' ext'%4' fk'%5' def'%6' mask'%7' label'%8' width%9")
                    .arg(a->AttributeTypeText())
                    .arg(m->StorageKind())
                    .arg(m->StorageName(), m->ExternalStorageName(), m->ForeignKeyFields(), m->DefaultValue(),
                         m->EditMask(), m->DisplayLabel())
                    .arg(m->DisplayWidth());
        line += QStringLiteral(" idx%1'%2' flags%3%4%5%6%7%8%9")
                    .arg(m->IsIndexed())
                    .arg(m->IndexName())
                    .arg(m->IsDescription())
                    .arg(m->IsUnique())
                    .arg(m->IsPrimaryKey())
                    .arg(m->IsRequired())
                    .arg(m->IsLocalized())
                    .arg(m->UseNull())
                    .arg(m->IsDefault());
    } else if (auto* division = dynamic_cast<TVaultCodeDivision*>(&node))
        line += QString::number(division->Visibility());
    else if (auto* field = dynamic_cast<TVaultCodeField*>(&node))
        line += u':' + field->TypeName();
    else if (auto* method = dynamic_cast<TVaultCodeMethod*>(&node))
        line += u' ' + Heading(*method->Prototype());
    else if (auto* p = dynamic_cast<TVaultCodeProperty*>(&node))
        line += QStringLiteral("[%1]%2:%3 r%4 w%5 i%6 s%7 d%8 %9")
                    .arg(p->ArrayParameters())
                    .arg(p->IsArray())
                    .arg(p->TypeName(), p->GetterName(), p->SetterName(), p->Index(), p->Stored(),
                         p->DefaultValue())
                    .arg(p->IsDefault());
    else if (auto* proc = dynamic_cast<TVaultCodeProc*>(&node))
        line += u' ' + Heading(*proc->Header());
    out << line;
    // Children follow their parent in the order of the tree, so declarations that swap places make
    // a difference too.
    for (int i = 0; i < node.ObjectCount(); ++i)
        Dump(*node.Objects(i), out, depth + 1);
}

QStringList DumpOf(TVaultCodeModule& module) {
    QStringList out;
    Dump(module, out);
    return out;
}

// The unit put together again from what the writer writes of each declaration.
QString Rewritten(TVaultCodeModule& module) {
    QString text = module.ModuleTypeName() + u' ' + module.PascalUnitName() + QStringLiteral(";\r\n");
    const QList<TVaultCodeSection*> sections{module.InterfaceSection(), module.ImplementationSection()};
    for (TVaultCodeSection* section : sections) {
        text += section->SectionKeyword() + QStringLiteral("\r\n");
        for (int i = 0; i < section->ObjectCount(); ++i) {
            TVaultCodeObject* paragraph = section->Objects(i);
            // These paragraphs write their own keyword and end with a line break, so nothing is
            // added around them.
            if (dynamic_cast<TVaultCodeUsesClause*>(paragraph) ||
                dynamic_cast<TVaultCodeSymbols*>(paragraph)) {
                text += Written(*paragraph);
            } else if (auto* types = dynamic_cast<TVaultCodeTypes*>(paragraph)) {
                // A type writes just its own declaration, without the keyword and without a line
                // break behind it; both are supplied here. It is written at margin 2 to stand
                // below "type".
                text += QStringLiteral("type\r\n");
                for (int t = 0; t < types->Count(); ++t)
                    if (Compared(*types->Items(t)))
                        text += Written(*types->Items(t), 2) + QStringLiteral("\r\n");
            } else if (auto* procs = dynamic_cast<TVaultCodeProcs*>(paragraph)) {
                // A routine ends at its last semicolon, so the line break that separates it from
                // the next one is added here.
                for (int p = 0; p < procs->Count(); ++p)
                    text += Written(*procs->Items(p)) + QStringLiteral("\r\n");
            }
        }
    }
    return text + QStringLiteral("end.\r\n");
}

} // namespace

// The slots with a _data partner run once per row, the others once. They share no state: each test
// loads or builds its own module or class.
class tst_VaultCodeWriter : public QObject {
    Q_OBJECT

private slots:
    void layout_data();
    void layout();
    void originShiftsPositions();
    void roundTrip_data();
    void roundTrip();
    void symbolParagraphs();
    void implementationString();
    void settingAsStringReadsTheNode();
    void fieldWithoutTypeIsNotWritten();
    void apostrophesAreDoubled();
    void metadataComment_data();
    void metadataComment();
    void moduleAlone();
    void saveToStreamAndFile();
};

// A row names the type to look up, the margin to write it at and the exact text expected. The
// sources use careless layout on purpose, so that the expected text shows what the writer decides
// and what it takes over.
void tst_VaultCodeWriter::layout_data() {
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("expected");
    // Wraps a declaration into a unit the reader accepts, with the declaration starting at the
    // first column.
    auto unit = [](const QString& decl) {
        return QStringLiteral("unit U;\ninterface\ntype\n") + decl +
               QStringLiteral("\nimplementation\nend.\n");
    };
    QTest::newRow("class without base or divisions, margin 2")
        << unit(QStringLiteral("TA = class\n{VOMETADATA embedded; }\nend;")) << "TA" << 2
        << "  TA = class\r\n  {VOMETADATA embedded; }\r\n  end;";
    // The keyword "private" stands level with the class, and its fields step in by two.
    QTest::newRow("class without comment gets none")
        << unit(QStringLiteral("TA = class(TObject)\nprivate\nFX: Integer;\nFY: string;\nend;")) << "TA" << 0
        << "TA = class(TObject)\r\nprivate\r\n  FX: Integer;\r\n  FY: string;\r\nend;";
    // Directives are written from the flags, not copied from the source, so "virtual" comes back
    // as "Virtual".
    QTest::newRow("flags") << unit(QStringLiteral("TA = class\nprocedure P; virtual; abstract;\nend;"))
                           << "TA" << 0 << "TA = class\r\n  procedure P; Virtual; Abstract;\r\nend;";
    QTest::newRow("enum") << unit(QStringLiteral("TE = (a, b,c);")) << "TE" << 4 << "    TE = (a, b, c);";
    QTest::newRow("forward") << unit(QStringLiteral("TF = class;")) << "TF" << 0 << "TF = class;";
    // The blank line and the trailing blanks are dropped and the old indentation is replaced. At
    // margin 2 the fields land at column offset 4 and "end" goes back to 2.
    QTest::newRow("record: its fields step in, its end does not")
        << unit(QStringLiteral("TR = record\r\n      A: Integer;   \r\n\r\n  B: string;\r\nend;")) << "TR"
        << 2 << "  TR = record\r\n    A: Integer;\r\n    B: string;\r\n  end;";
    // The inner blanks survive because the definition of a set is kept as text; the enum above is
    // put together from its items and gets even spacing.
    QTest::newRow("set") << unit(QStringLiteral("TS = set of   TE;")) << "TS" << 0 << "TS = set of   TE;";
    QTest::newRow("class reference") << unit(QStringLiteral("TC = class of TA;")) << "TC" << 0
                                     << "TC = class of TA;";
    // IB follows with an "end" of its own. If IA were read as a full interface, its text would run
    // on up to there.
    QTest::newRow("forward interface ends at its semicolon")
        << unit(QStringLiteral("IA = interface;\nIB = interface end;")) << "IA" << 0 << "IA = interface;";
    QTest::newRow("array property keeps its parameters and specifiers")
        << unit(QStringLiteral(
               "TA = class\npublic\nproperty P[A, B: Integer]: Byte index 2 read G write S stored "
               "False; default;\nend;"))
        << "TA" << 0
        << "TA = class\r\npublic\r\n  property P[A, B: Integer]: Byte index 2 read G write S stored False; "
           "default;\r\nend;";
}

void tst_VaultCodeWriter::layout() {
    QFETCH(QString, unit);
    QFETCH(QString, type);
    QFETCH(int, margin);
    QFETCH(QString, expected);
    TVaultCodeModule module;
    module.LoadFromString(unit);
    TVaultCodeType* node = nullptr;
    TVaultCodeTypes* types = module.InterfaceSection()->FindTypes();
    // The loop does not stop at a match, so for a name declared forward and then in full the
    // later, full declaration would be taken. A unit without types leaves node null, which the
    // check below reports.
    for (int i = 0; types && i < types->Count(); ++i)
        if (types->Items(i)->Name() == type) node = types->Items(i);
    QVERIFY(node);
    QCOMPARE(Written(*node, margin), expected);
}

void tst_VaultCodeWriter::originShiftsPositions() {
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit U;\ninterface\ntype\nTE = (a);\nimplementation\nend.\n"));
    TVaultCodeType* node = module.FindType(QStringLiteral("TE"));
    QCOMPARE(Written(*node, 2, TVaultTextPos{5, 10, 200}), QStringLiteral("TE = (a);"));
    // The column is already beyond the margin, so no blanks go before it.
    QCOMPARE(node->StartPos(), (TVaultTextPos{5, 10, 200}));
    QCOMPARE(node->EndPos(), (TVaultTextPos{14, 10, 209}));
    // From column 1 a margin of 6 needs six blanks. They are written before the node and do not
    // belong to it, so it starts at column 7 and offset 40 + 6 = 46.
    QCOMPARE(Written(*node, 6, TVaultTextPos{1, 3, 40}), QStringLiteral("      TE = (a);"));
    QCOMPARE(node->StartPos(), (TVaultTextPos{7, 3, 46}));

    // A routine with a body: heading, begin, the lines indented, end.
    TVaultCodeModule impl;
    impl.LoadFromString(
        QStringLiteral("unit U;\ninterface\nimplementation\nprocedure P;\nbegin\nend;\nend.\n"));
    TVaultCodeProc* proc = impl.ImplementationSection()->FindProc(QStringLiteral("P"));
    QVERIFY(proc);
    // The lines are handed over without indentation; the writer adds the two blanks between begin
    // and end.
    proc->Body()->SetLines({QStringLiteral("A;"), QStringLiteral("B;")});
    QCOMPARE(proc->AsString(), QStringLiteral("procedure P;\r\nbegin\r\n  A;\r\n  B;\r\nend;"));
}

void tst_VaultCodeWriter::roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("sample LF") << CodeUnits::SampleUnit();
    QTest::newRow("sample CRLF") << CodeUnits::WithCrLf(CodeUnits::SampleUnit());
    QTest::newRow("detail LF") << DetailUnit();
    QTest::newRow("detail CRLF") << CodeUnits::WithCrLf(DetailUnit());
}

// Writing first and dumping afterwards is fine here, because writing changes positions and the
// dump holds none.
void tst_VaultCodeWriter::roundTrip() {
    QFETCH(QString, text);
    TVaultCodeModule first;
    first.LoadFromString(text);
    const QString written = Rewritten(first);
    TVaultCodeModule second;
    second.LoadFromString(written);
    const QStringList before = DumpOf(first);
    QCOMPARE(DumpOf(second), before);
    // Two empty trees would be equal as well, so the dump must have some substance for the
    // comparison to mean anything.
    QVERIFY(before.size() > 10);
    // Written once more, the text is the same: nothing drifts.
    QCOMPARE(Rewritten(second), written);
}

// The paragraphs keep their source order, and each ends with a line break. The remark behind Max
// is not part of the constant and is not written, while the semicolon inside the parentheses of
// Origin does not cut its value short.
void tst_VaultCodeWriter::symbolParagraphs() {
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit U;\ninterface\nconst\n  Max: Integer = 3; { top }\n"
                                         "  Origin: TPoint = (X: 0; Y: 0);\n"
                                         "var\n  A: Integer;\n  B: Integer;\nresourcestring\n  SHi = 'Hi';\n"
                                         "implementation\nend.\n"));
    QStringList written;
    for (int i = 0; i < module.InterfaceSection()->ObjectCount(); ++i)
        written << module.InterfaceSection()->Objects(i)->AsString();
    QCOMPARE(written, QStringList({"const\r\n  Max: Integer = 3;\r\n  Origin: TPoint = (X: 0; Y: 0);\r\n",
                                   "var\r\n  A: Integer;\r\n  B: Integer;\r\n",
                                   "resourcestring\r\n  SHi = 'Hi';\r\n"}));
    // A variable without a type is no declaration.
    auto* vars = dynamic_cast<TVaultCodeVars*>(module.InterfaceSection()->Objects(1));
    QVERIFY(vars);
    // Taking the type away from A drops its line while B stays, and the node itself remains in the
    // paragraph.
    vars->Items(0)->SetTypeName(QString());
    QCOMPARE(vars->AsString(), QStringLiteral("var\r\n  B: Integer;\r\n"));
}

// The source has SetX before GetX in the implementation, but the class declares GetX first, so
// GetX comes first in the result. A blank line goes before each routine. The headings carry the
// class name, which the declarations inside the class do not.
void tst_VaultCodeWriter::implementationString() {
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit U;\ninterface\ntype\nTA = class\n"
                                         "function GetX: Integer;\nprocedure Draw; virtual; abstract;\n"
                                         "procedure SetX(const Value: Integer);\nend;\nimplementation\n"
                                         "procedure TA.SetX(const Value: Integer);\nbegin\nend;\n"
                                         "function TA.GetX: Integer;\nbegin\nend;\nend.\n"));
    TVaultCodeClass* cls = module.FindClass(QStringLiteral("TA"));
    // The body is changed through the method's link to its routine. That the new line turns up
    // below shows that the class writes the linked routine itself.
    cls->FindMethod(QStringLiteral("GetX"))->Proc()->Body()->SetLines({QStringLiteral("Result := FX;")});
    // In the order of the methods, not of the routines; the abstract method has none.
    QCOMPARE(cls->ImplementationString(),
             QStringLiteral("\r\nfunction TA.GetX: Integer;\r\nbegin\r\n  Result := FX;\r\nend;\r\n"
                            "\r\nprocedure TA.SetX(const Value: Integer);\r\nbegin\r\nend;\r\n"));
    TVaultCodeModule empty;
    empty.LoadFromString(
        QStringLiteral("unit U;\ninterface\ntype\nTB = class\nend;\nimplementation\nend.\n"));
    // A class without methods gives an empty string, with no stray line break.
    QCOMPARE(empty.FindClass(QStringLiteral("TB"))->ImplementationString(), QString());
}

// SetAsString reads the given text into an existing node, and the class and the enum must both
// drop their former content first. The text is already in the writer's own layout, so AsString has
// to return it unchanged.
void tst_VaultCodeWriter::settingAsStringReadsTheNode() {
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit U;\ninterface\ntype\nTE = (a);\nTA = class\n"
                                         "private\nFOld: string;\nend;\nimplementation\nend.\n"));
    TVaultCodeClass* cls = module.FindClass(QStringLiteral("TA"));
    const QString text = QStringLiteral(
        "TA = class(TBase)\r\n{VOMETADATA Nick: String(10); }\r\nprivate\r\n  FX: Integer;\r\nend;");
    cls->SetAsString(text);
    // What the node held before is gone, not added to.
    QVERIFY(!cls->FindField(QStringLiteral("FOld")));
    QCOMPARE(cls->FieldCount(), 1);
    QCOMPARE(cls->BaseClassName(), QStringLiteral("TBase"));
    QCOMPARE(cls->FindField(QStringLiteral("FX"))->TypeName(), QStringLiteral("Integer"));
    QCOMPARE(cls->FindAttribute(QStringLiteral("Nick"))->Metadata()->Size(), 10);
    QCOMPARE(cls->AsString(), text);
    // Positions now refer to the text just set and no longer to the unit the class came from.
    QCOMPARE(cls->StartPos().Offset, 0);

    auto* kind = dynamic_cast<TVaultCodeEnum*>(module.FindType(QStringLiteral("TE")));
    QVERIFY(kind);
    kind->SetAsString(QStringLiteral("TE = (x, y);"));
    QCOMPARE(kind->Items(), QStringList({"x", "y"}));
}

void tst_VaultCodeWriter::fieldWithoutTypeIsNotWritten() {
    TVaultCodeModule module;
    module.LoadFromString(
        QStringLiteral("unit U;\ninterface\ntype\nTA = class\nend;\nimplementation\nend.\n"));
    TVaultCodeClass* cls = module.FindClass(QStringLiteral("TA"));
    // An empty type name is accepted when the field is added; the field is passed over when the
    // class is written. FB still gets its "private" heading.
    cls->AddField(QStringLiteral("FA"), QString(), viPrivate);
    cls->AddField(QStringLiteral("FB"), QStringLiteral("Integer"), viPrivate);
    QCOMPARE(cls->AsString(), QStringLiteral("TA = class\r\nprivate\r\n  FB: Integer;\r\nend;"));
}

// Takes apostrophes through a full circle: plain in the model, doubled in the text, plain again
// after reading. The class is built by hand with no parent and has to write itself without a
// module around it.
void tst_VaultCodeWriter::apostrophesAreDoubled() {
    TVaultCodeClass cls(nullptr);
    cls.SetName(QStringLiteral("TPlayer"));
    cls.SetPersistence(peStored);
    cls.SetStorageName(QStringLiteral("Player's"));
    TVaultCodeAttribute* attribute = cls.AddAttribute();
    attribute->SetName(QStringLiteral("Name"));
    attribute->Metadata()->SetDisplayLabel(QStringLiteral("Player's name"));
    // A value that already looks like a doubled apostrophe must come back as two characters.
    // Written without doubling, it would be halved to one on reading.
    attribute->Metadata()->SetEditMask(QStringLiteral("''"));
    const QString text = cls.AsString();
    QVERIFY2(text.contains(QStringLiteral("label 'Player''s name'")), qPrintable(text));

    TVaultCodeModule module;
    // A class alone is no unit, so the written text is put into a frame before it is loaded.
    module.LoadFromString(QStringLiteral("unit U;\ninterface\ntype\n") + text +
                          QStringLiteral("\nimplementation\nend.\n"));
    TVaultCodeClass* read = module.FindClass(QStringLiteral("TPlayer"));
    QVERIFY(read);
    QCOMPARE(read->StorageName(), QStringLiteral("Player's"));
    TVaultCodeAttribute* back = read->FindAttribute(QStringLiteral("Name"));
    QVERIFY(back);
    QCOMPARE(back->Metadata()->DisplayLabel(), QStringLiteral("Player's name"));
    QCOMPARE(back->Metadata()->EditMask(), QStringLiteral("''"));
}

// Sources stand on one line, and the expected text shows the layout: one attribute to a line, the
// second and later ones stepped in by two blanks.
void tst_VaultCodeWriter::metadataComment_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("expected");
    // The word "embedded" is written when there is nothing else to say. With attributes and no
    // persistence word, as two rows further on, the first attribute follows VOMETADATA directly.
    QTest::newRow("embedded, no attributes") << "{VOMETADATA embedded; }"
                                             << "{VOMETADATA embedded; }";
    QTest::newRow("stored without name") << "{VOMETADATA stored; }"
                                         << "{VOMETADATA stored; }";
    // The blanks around the index name are not kept: ' IX ' comes back as 'IX'.
    QTest::newRow("embedded, two attributes")
        << "{VOMETADATA A: Integer; B: String(5) index ' IX ' required; }"
        << "{VOMETADATA A: Integer;\r\n  B: String(5) index 'IX' required; }";
    // A primary key is also required, so "required" appears in the result although the source does
    // not have it. The storage name takes up the first line and pushes the first attribute to the
    // next.
    QTest::newRow("stored, one attribute")
        << "{VOMETADATA stored 'Teams'; A: Date valid 'abc' primarykey localized; }"
        << "{VOMETADATA stored 'Teams';\r\n  A: Date valid 'abc' primarykey required localized; }";
    QTest::newRow("reference, part and container options")
        << "{VOMETADATA R: Reference(TX) foreignkeyfields 'XId'; P: Part(TY) stored 'PY' external 'EY'; "
           "Q: Parts(TZ) virtual 'VZ' default; S: References(TZ) stored 'SZ'; }"
        << "{VOMETADATA R: Reference(TX) foreignkeyfields 'XId';\r\n  P: Part(TY) stored 'PY' external "
           "'EY';\r\n"
           "  Q: Parts(TZ) virtual 'VZ' default;\r\n  S: References(TZ) stored 'SZ'; }";
}

void tst_VaultCodeWriter::metadataComment() {
    QFETCH(QString, comment);
    QFETCH(QString, expected);
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit U;\ninterface\ntype\nTA = class\n") + comment +
                          QStringLiteral("\nend;\nimplementation\nend.\n"));
    TVaultCodeClass* cls = module.FindClass(QStringLiteral("TA"));
    QVERIFY(cls && cls->HasMetadataInfo());
    const QString written = cls->MetadataInfo()->AsString();
    QCOMPARE(written, expected);

    // The written comment reads to the same metadata.
    TVaultCodeModule again;
    again.LoadFromString(QStringLiteral("unit U;\ninterface\ntype\nTA = class\n") + written +
                         QStringLiteral("\nend;\nimplementation\nend.\n"));
    // The whole class is dumped, not just its comment, so text that spills out of the comment into
    // the class body would show as well.
    QStringList before, after;
    Dump(*cls, before);
    Dump(*again.FindClass(QStringLiteral("TA")), after);
    QCOMPARE(after, before);
}

// The module writes its frame: the heading, the section keywords and the uses clauses. The enum TE
// is not in the result, and the initialization and finalization sections are, although the source
// has neither.
void tst_VaultCodeWriter::moduleAlone() {
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit Game;\ninterface\nuses A, B;\ntype\nTE = (x);\n"
                                         "implementation\nuses C;\nend.\n"));
    QCOMPARE(module.AsString(), QStringLiteral("unit Game;\r\n\r\ninterface\r\n\r\nuses\r\n  A, B;\r\n"
                                               "implementation\r\n\r\nuses\r\n  C;\r\ninitialization\r\n\r\n"
                                               "finalization\r\n\r\nend.\r\n"));
}

void tst_VaultCodeWriter::saveToStreamAndFile() {
    TVaultCodeModule module;
    module.LoadFromString(QStringLiteral("unit U;\ninterface\nuses A;\nimplementation\nend.\n"));
    const QString text = module.AsString();
    QBuffer buffer;
    // The buffer has to be open before the module writes into it; a file is opened by SaveToFile
    // from its name.
    buffer.open(QIODevice::ReadWrite);
    module.SaveToStream(&buffer);
    QCOMPARE(VaultCodeWriter::BufferText(buffer), text);

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("U.pas"));
    module.SaveToFile(fileName);
    QFile file(fileName);
    // Opened without text mode, so the CR LF line ends arrive as they are on disk and the
    // comparison covers them. The bytes are read as UTF-8.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), text);
    TVaultCodeModule loaded;
    loaded.LoadFromFile(fileName);
    // The file holds empty initialization and finalization sections that the first source did not
    // have; Dump leaves them out, so the trees agree.
    QCOMPARE(DumpOf(loaded), DumpOf(module));
}

QTEST_GUILESS_MAIN(tst_VaultCodeWriter)
#include "tst_VaultCodeWriter.moc"
