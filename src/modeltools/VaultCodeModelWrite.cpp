// How each node of a source module writes its declaration.

#include "modeltools/VaultCodeMetadata.h"
#include "modeltools/VaultCodeModel.h"
#include "modeltools/VaultCodeWriter.h"
#include "platform/SysConsts.h"

#include <QFile>

#include <typeinfo>

namespace {

// A routine heading under Name: a method writes its implementation's heading under its own name.
void WriteHeading(TVaultCodeWriter& writer, TVaultCodePrototype& prototype, const QString& name) {
    // Exactly one routine word is written. The constructor option is tested first, then the
    // destructor option, and only a prototype with neither is told apart by IsFunction. The class
    // prefix is separate and can stand before each of them.
    const TVaultCodeProcOptions options = prototype.Options();
    if (options.Contains(poClass)) writer.Write(QStringLiteral("class "));
    if (options.Contains(poConstructor))
        writer.Write(QStringLiteral("constructor "));
    else if (options.Contains(poDestructor))
        writer.Write(QStringLiteral("destructor "));
    else if (prototype.IsFunction())
        writer.Write(QStringLiteral("function "));
    else
        writer.Write(QStringLiteral("procedure "));
    writer.Write(name);
    // The brackets depend on the count, not just on the list being there, so a routine with an
    // empty parameter list is written without "()".
    if (prototype.HasParameters() && prototype.Parameters()->Count() > 0) {
        writer.Write(QStringLiteral("("));
        prototype.Parameters()->Write(writer);
        writer.Write(QStringLiteral(")"));
    }
    if (prototype.IsFunction()) writer.Write(QStringLiteral(": ") + prototype.ResultTypeName());
    writer.Write(QStringLiteral(";"));
    // The flags come after the semicolon that ends the heading, as directives do in Pascal.
    TVaultCodeProcFlags flags = prototype.Flags();
    writer.WriteFlags(flags.Bits(), VaultCodeModel::ProcFlagNames(), QStringLiteral("pf"));
}

// Lines of a declaration: the first goes on from the current position, the others each on a line
// of their own, those between the first and the last one step further in (a record's fields, an
// interface's methods).
void WriteDeclarationLines(TVaultCodeWriter& writer, const QStringList& lines) {
    // For the lines "record", "A: Integer;" and "end;" the first goes on after "Name = ", the
    // second stands one step in and the third is back at the outer level. With two lines nothing
    // is indented, since the second is also the last. No line break follows the last line, so a
    // caller can still add to it.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0) {
            writer.Write(lines[i]);
            continue;
        }
        writer.WriteLn();
        const bool inner = i + 1 < lines.size();
        if (inner) writer.Indent();
        writer.Write(lines[i]);
        if (inner) writer.Unindent();
    }
}

} // namespace

void TVaultCodeText::InternalWrite(TVaultCodeWriter& writer) {
    // Each line is ended here, the last one too, so whatever is written after a text starts on a
    // new line. The block of a routine counts on this for its "end;".
    for (const QString& line : m_lines)
        writer.WriteLn(line);
}

void TVaultCodeUses::InternalWrite(TVaultCodeWriter& writer) {
    writer.Write(Name());
}

// --- types ---

void TVaultCodeType::InternalWrite(TVaultCodeWriter& writer) {
    writer.Write(Name() + QStringLiteral(" = "));
    // The closing semicolon has to be part of the stored definition, as none is added here, unlike
    // for a constant.
    WriteDeclarationLines(writer, m_definition);
}

void TVaultCodeEnum::InternalWrite(TVaultCodeWriter& writer) {
    writer.Write(Name() + QStringLiteral(" = (") + m_items.join(QStringLiteral(", ")) + QStringLiteral(");"));
}

void TVaultCodeClassForward::InternalWrite(TVaultCodeWriter& writer) {
    writer.Write(Name() + QStringLiteral(" = class;"));
}

void TVaultCodeClass::InternalWrite(TVaultCodeWriter& writer) {
    writer.Write(Name() + QStringLiteral(" = class"));
    // Without a base class the brackets are left out altogether, which gives "Name = class".
    if (!BaseClassName().isEmpty()) writer.Write(u'(' + BaseClassName() + u')');
    writer.WriteLn();
    // A class that never had a metadata comment is no persistent class: none is made up for it.
    if (HasMetadataInfo()) {
        MetadataInfo()->Write(writer);
        writer.WriteLn();
    }
    // Only divisions are written from the child list; children of other kinds are passed over
    // here.
    for (int i = 0; i < ObjectCount(); ++i)
        if (auto* division = dynamic_cast<TVaultCodeDivision*>(Objects(i))) {
            division->Write(writer);
            // A division does not end its last line, so the break is added here. An empty one gets
            // none, or a blank line would be left before the next division or "end;".
            if (!division->IsEmpty()) writer.WriteLn();
        }
    writer.Write(QStringLiteral("end;"));
}

QString TVaultCodeClass::ImplementationString() {
    QString text;
    // Methods without an implementation add nothing, so the result is empty when there are none.
    // Each routine gets a line break before and after it, which leaves one blank line between two
    // neighbours.
    for (TVaultCodeMethod* method : m_methods)
        if (TVaultCodeProc* proc = method->Proc())
            text += QStringLiteral("\r\n") + proc->AsString() + QStringLiteral("\r\n");
    return text;
}

// --- symbols and parameters ---

void TVaultCodeSymbol::InternalWrite(TVaultCodeWriter& writer) {
    writer.Write(Name());
    // A symbol without a type is written as its bare name, as for an untyped constant or
    // parameter.
    if (!TypeName().isEmpty()) writer.Write(QStringLiteral(": ") + TypeName());
}

void TVaultCodeVar::InternalWrite(TVaultCodeWriter& writer) {
    TVaultCodeSymbol::InternalWrite(writer);
    writer.Write(QStringLiteral(";"));
}

void TVaultCodeConst::InternalWrite(TVaultCodeWriter& writer) {
    TVaultCodeSymbol::InternalWrite(writer);
    writer.Write(QStringLiteral(" = "));
    // A value of one line gives a list of one and stays on the line of the name. In a longer value
    // the lines between the first and the last are indented. The semicolon then follows the last
    // line directly.
    WriteDeclarationLines(writer, m_value.split(u'\n'));
    writer.Write(QStringLiteral(";"));
}

void TVaultCodeParameter::InternalWrite(TVaultCodeWriter& writer) {
    // The modifiers exclude each other: const wins over var, and var over out. With none of them
    // set the parameter is written without a modifier.
    if (m_options.Contains(poConst))
        writer.Write(QStringLiteral("const "));
    else if (m_options.Contains(poVar))
        writer.Write(QStringLiteral("var "));
    else if (m_options.Contains(poOut))
        writer.Write(QStringLiteral("out "));
    TVaultCodeSymbol::InternalWrite(writer);
}

void TVaultCodeParameters::InternalWrite(TVaultCodeWriter& writer) {
    for (int i = 0; i < Count(); ++i) {
        // The separator goes before every parameter but the first, so no semicolon is left before
        // the closing bracket.
        if (i > 0) writer.Write(QStringLiteral("; "));
        Items(i)->Write(writer);
    }
}

// --- routines ---

void TVaultCodePrototype::InternalWrite(TVaultCodeWriter& writer) {
    WriteHeading(writer, *this, Name());
}

void TVaultCodeProc::InternalWrite(TVaultCodeWriter& writer) {
    // The heading is written through the header node itself, not with WriteHeading, so the header
    // goes through its own Write.
    m_header->Write(writer);
    // A routine of an implementation section always gets its block, so that it reads back as one.
    if (!HasBody()) return;
    writer.WriteLn();
    writer.WriteLn(QStringLiteral("begin"));
    writer.Indent();
    // Both ways out of the block use this, so the writer's indentation is back at its old level
    // even when the body throws.
    auto closeBlock = [&writer] {
        writer.Unindent();
        writer.Write(QStringLiteral("end;"));
    };
    try {
        // An empty body is not written at all, so "end;" follows on the line after "begin".
        if (!m_body->Lines().isEmpty()) m_body->Write(writer);
    } catch (...) {
        closeBlock();
        throw;
    }
    closeBlock();
}

// --- class members ---

void TVaultCodeField::InternalWrite(TVaultCodeWriter& writer) {
    // A field without a type has no declaration to write ("a: ;" would not read back).
    if (TypeName().isEmpty()) return;
    writer.Write(Name() + QStringLiteral(": ") + TypeName() + u';');
}

void TVaultCodeMethod::InternalWrite(TVaultCodeWriter& writer) {
    // Once there is an implementation, its header decides the parameters, result and flags, and
    // the method's own prototype is not used. Without one, m_prototype must be set, as it is
    // dereferenced unchecked.
    if (TVaultCodeProc* proc = Proc())
        WriteHeading(writer, *proc->Header(), Name());
    else
        WriteHeading(writer, *m_prototype, Name());
}

void TVaultCodeProperty::InternalWrite(TVaultCodeWriter& writer) {
    writer.Write(QStringLiteral("property ") + Name());
    if (m_isArray)
        writer.Write(u'[' +
                     (m_arrayParameters.isEmpty() ? QStringLiteral("Index: Integer") : m_arrayParameters) +
                     u']');
    if (!TypeName().isEmpty()) writer.Write(QStringLiteral(": ") + TypeName());
    // The specifiers follow the order of the Pascal grammar: index, read, write, stored, default.
    // Each is left out when its text is empty.
    if (!m_index.isEmpty()) writer.Write(QStringLiteral(" index ") + m_index);
    if (!GetterName().isEmpty()) writer.Write(QStringLiteral(" read ") + GetterName());
    if (!SetterName().isEmpty()) writer.Write(QStringLiteral(" write ") + SetterName());
    if (!m_stored.isEmpty()) writer.Write(QStringLiteral(" stored ") + m_stored);
    if (!m_defaultValue.isEmpty()) writer.Write(QStringLiteral(" default ") + m_defaultValue);
    writer.Write(QStringLiteral(";"));
    // This is the directive that marks the default property of a class, so it stands after the
    // semicolon. The default value above belongs before it, as in "property Size: Integer read
    // FSize default 4;".
    if (m_isDefault) writer.Write(QStringLiteral(" default;"));
}

void TVaultCodeMembers::InternalWrite(TVaultCodeWriter& writer) {
    // This tells whether a member has been written yet, not whether the loop is at index 0. If the
    // first item is skipped, the second still starts without a blank line before it.
    bool first = true;
    for (int i = 0; i < Count(); ++i) {
        TVaultCodeMember* member = Items(i);
        const TVaultCodeMember& node = *member;
        // The types must match exactly, so a class derived from this attribute type would still be
        // written.
        if (typeid(node) == typeid(TVaultCodeMemberRttiAttribute)) continue;
        // Such a field writes nothing, so it is skipped before the line break that would leave an
        // empty line.
        if (auto* field = dynamic_cast<TVaultCodeField*>(member); field && field->TypeName().isEmpty())
            continue;
        if (!first) writer.WriteLn();
        first = false;
        member->Write(writer);
    }
}

void TVaultCodeDivision::InternalWrite(TVaultCodeWriter& writer) {
    // Members of default visibility stand directly under the class heading, with no visibility
    // word.
    if (m_visibility != viDefault) writer.WriteLn(VaultCodeModel::VisibilityName(m_visibility));
    writer.Indent();
    TVaultCodeMembers::InternalWrite(writer);
    writer.Unindent();
}

// --- paragraphs, sections and the module ---

void TVaultCodeUsesClause::InternalWrite(TVaultCodeWriter& writer) {
    // A "uses" word without units would not be valid Pascal, so an empty clause leaves no trace.
    if (Count() == 0) return;
    writer.WriteLn(Identifier());
    writer.Indent();
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) writer.Write(QStringLiteral(", "));
        Items(i)->Write(writer);
    }
    // The line is ended here, so the units, written on one line with commas between them, are
    // followed by ";" and the next paragraph starts afresh.
    writer.WriteLn(QStringLiteral(";"));
    writer.Unindent();
}

void TVaultCodeSymbols::InternalWrite(TVaultCodeWriter& writer) {
    if (Count() == 0) return;
    writer.WriteLn(Keyword());
    writer.Indent();
    for (int i = 0; i < Count(); ++i) {
        TVaultCodeSymbol* symbol = Items(i);
        // An empty symbol is skipped together with its line break.
        if (symbol->IsEmpty()) continue;
        symbol->Write(writer);
        writer.WriteLn();
    }
    writer.Unindent();
}

void TVaultCodeSection::InternalWrite(TVaultCodeWriter& writer) {
    writer.WriteLn(SectionKeyword());
    writer.WriteLn();
    // The paragraphs end their own lines, so no separator is written between them.
    for (int i = 0; i < ObjectCount(); ++i)
        if (auto* paragraph = dynamic_cast<TVaultCodeParagraph*>(Objects(i))) paragraph->Write(writer);
}

void TVaultCodeModule::InternalWrite(TVaultCodeWriter& writer) {
    writer.WriteLn(ModuleTypeName() + u' ' + PascalUnitName() + u';');
    writer.WriteLn();
    // The four sections are written in the order Pascal requires, and each pointer must be valid,
    // even for a section with nothing in it.
    InterfaceSection()->Write(writer);
    ImplementationSection()->Write(writer);
    InitializationSection()->Write(writer);
    FinalizationSection()->Write(writer);
    writer.WriteLn(QStringLiteral("end."));
}

void TVaultCodeModule::SaveToStream(QIODevice* stream) {
    // The tree is organized before the writer exists, so what is written is the organized order.
    Organize();
    TVaultCodeWriter writer(stream, false);
    Write(writer);
}

void TVaultCodeModule::SaveToFile(const QString& fileName) {
    Organize();
    // The whole text is built before the file is opened. Opening truncates the file, so an
    // exception while writing the nodes leaves the old contents in place.
    const QString text = AsString();
    QFile file(fileName);
    // QFile buffers what it is given, so a full disk may show only at the flush. The flush is
    // therefore tested along with the open and the write, and a failure of any of them raises the
    // same error.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0 ||
        !file.flush())
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile, fileName, file.errorString()));
}
