// The source modifier's edits of declarations: classes, their members and metadata comments,
// and the routines that implement their methods.
#include "modeltools/VaultCodeModifier.h"

#include "modeltools/VaultCodeAttributeNaming.h"
#include "modeltools/VaultCodeAttributeTailor.h"
#include "modeltools/VaultCodeMetadata.h"
#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"

namespace {
// Used to tell where a name ends: ChangeClassName checks the character after a match, so that TFoo
// is not taken for the start of TFooBar, and ChangeClassBase scans to the end of the old base name
// with it.
bool IsIdentChar(QChar ch) {
    return ch.isLetterOrNumber() || ch == u'_';
}

// Line ends do not count as blanks here, so the scan in ChangeClassName stays on the line where
// the comment opens.
bool IsBlankChar(QChar ch) {
    return ch == u' ' || ch == u'\t';
}

// A copy of Source, made in Owner by reading the text the source writes.
TVaultCodeClass* CopyClass(TVaultCodeClass* source, TVaultCodeTypes* owner) {
    // The copy goes through text: the source writes itself and a reader parses the result into a
    // class made in the owner. If reading fails, the half-read class is freed before the exception
    // goes on.
    auto* copy = owner->AddClass();
    try {
        TVaultCodeReader reader(source->AsString());
        copy->Read(reader);
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
}

// The names of the container methods behind an attribute, when it is a container.
QStringList ContainerMethodNames(TVaultCodeAttribute& attribute) {
    // An empty list for anything but a container lets AddAttribute and DeleteAttribute loop over
    // the names without asking first.
    if (!attribute.IsContainer()) return {};
    QStringList names;
    for (TVaultCodeContainerMethodType type : {mtAdd, mtClear, mtDelete, mtIndexOf, mtInsert, mtRemove})
        names << VaultMethodName(attribute, type);
    return names;
}
} // namespace

// --- classes ---

TVaultCodeClass* TVaultCodeModifier::AddClass(TVaultCodeClass* cls) {
    if (!cls) return nullptr;
    TVaultCodeInterfaceSection* interface = m_module->InterfaceSection();
    TVaultCodeTypes* types = interface->FindTypes();
    // A type section may exist in the model without a place in the text. Only a filed one can give
    // a position to insert at; otherwise a new section is written.
    const bool hasTypes = types && types->IsFiled();
    if (hasTypes) {
        SetCursorPos(CodeEnd(types));
        // With imBefore, a recorded position exactly at the insertion point moves along, so a
        // section end recorded there moves behind the new class instead of staying ahead of it.
        SetInsertMode(imBefore);
    } else {
        TVaultCodeUsesClause* uses = interface->FindUsesClause();
        // Without a type section the new one goes behind the uses clause, or to the start of the
        // interface section when no uses clause is in the text.
        SetCursorPos(uses && uses->IsFiled() ? CodeEnd(uses) : interface->StartPos());
        SetInsertMode(imAfter);
    }
    SkipLine();
    InsertNewLine();
    // Taken before the keyword is written, because the new section's keyword goes in as plain text
    // and its range has to be set by hand below.
    TVaultTextPos typesStart = CursorPos();
    if (!hasTypes) {
        InsertText(TVaultCodeTypes::Identifier());
        InsertNewLine();
        types = new TVaultCodeTypes(interface);
    }
    TVaultCodeClass* added = CopyClass(cls, types);
    InsertObjectText(added, 1);
    if (!hasTypes) {
        types->SetStartPos(typesStart);
        types->SetEndPos(CursorPos());
    }
    InsertNewLine();
    // The routines come from the source class, while the copy supplies the implementation comment
    // that heads them.
    if (cls->MethodCount() > 0) AddImplementation(cls, added);
    UpdateClassRegistration(nullptr, added);
    UpdateClassForward(nullptr, added);
    AddBaseClassUnit(cls);
    return added;
}

void TVaultCodeModifier::AddImplementation(TVaultCodeClass* source, TVaultCodeClass* target) {
    TVaultCodeImplementationSection* implementation = m_module->ImplementationSection();
    if (!implementation->IsFiled()) return;
    // The place is chosen in this order: behind the last group of routines, behind the uses
    // clause, at the start of the section.
    TVaultCodeObject* after = implementation->FindLast<TVaultCodeProcs>();
    if (!after) after = implementation->FindUsesClause();
    SetCursorPos(after && after->IsFiled() ? CodeEnd(after) : implementation->StartPos());
    SetInsertMode(imAfter);
    SkipLine();
    InsertNewLine();
    InsertText(target->ImplementationComment());
    InsertNewLine();
    for (TVaultCodeMethod* method : source->Methods()) {
        TVaultCodeProc* routine = method->Proc();
        if (!routine) continue;
        // The routine is made in this module and filled from the source's, so the node that gets
        // its place in the text is this module's own and the source model stays as it is. Methods
        // without a routine are passed over.
        TVaultCodeProc* proc = implementation->AddProc(routine->Name());
        proc->Assign(*routine);
        InsertNewLine();
        InsertObjectText(proc, 0);
        InsertNewLine();
    }
}

void TVaultCodeModifier::AddBaseClassUnit(TVaultCodeClass* cls) {
    TVaultCodeClass* base = cls->BaseClass();
    TVaultCodeModule* baseModule = base ? base->Module() : nullptr;
    // Nothing to add when the base class is unknown, belongs to no module, or is declared in this
    // same unit.
    if (!baseModule || baseModule->PascalUnitName() == m_module->PascalUnitName()) return;
    AddUses({baseModule->PascalUnitName()}, scInterface);
}

void TVaultCodeModifier::ChangeClass(const TVaultCodeClassChangeInfo& changeInfo, TVaultCodeClass* newClass) {
    TVaultCodeClass* oldClass = m_module->FindClass(changeInfo.OldName());
    // The class is looked up by its name before the change. One found in another module is left
    // alone, since only this unit's text can be edited here.
    if (!oldClass || oldClass->Module() != m_module || !newClass) return;
    if (newClass->Name() != oldClass->Name()) ChangeClassName(oldClass, newClass->Name());
    if (newClass->BaseClassName() != oldClass->BaseClassName())
        ChangeClassBase(oldClass, newClass->BaseClassName());
    // Deletions run before additions. An attribute replaced by a new one of the same name uses the
    // same member names, and DeleteAttribute finds members by name, so in the other order it could
    // hit the ones just added.
    for (TVaultCodeAttribute* attribute : QList<TVaultCodeAttribute*>(oldClass->Attributes()))
        if (changeInfo.IsDeletedAttribute(attribute)) DeleteAttribute(oldClass, attribute);
    for (TVaultCodeAttribute* attribute : QList<TVaultCodeAttribute*>(newClass->Attributes())) {
        QString oldName;
        // A changed attribute is found in the old class by its former name, which this test fills
        // in. Attributes that are neither changed nor new cause no edit here.
        if (changeInfo.IsChangedAttribute(attribute, oldName))
            ChangeAttribute(oldClass, oldName, attribute);
        else if (changeInfo.IsNewAttribute(attribute))
            AddAttribute(oldClass, attribute);
    }
    ChangeClassMetadata(oldClass, newClass);
    UpdateClassRegistration(oldClass, newClass);
    UpdateClassForward(oldClass, newClass);
    AddBaseClassUnit(newClass);
}

void TVaultCodeModifier::DeleteClass(TVaultCodeClass* cls) {
    // The lookup goes by name, so the class passed in may come from another model; all edits below
    // work on this unit's own node.
    TVaultCodeClass* old = cls ? m_module->FindClass(cls->Name()) : nullptr;
    if (!old || old->Module() != m_module) return;
    const QString name = old->Name();
    // Direct subclasses move up to the deleted class's own base. With TB = class(TA) and TA =
    // class(TBase), deleting TA leaves TB = class(TBase); if TA names no base, TB gets
    // TVaultObject.
    const QString base =
        old->BaseClassName().isEmpty() ? QStringLiteral("TVaultObject") : old->BaseClassName();
    for (TVaultCodeClass* sub : QList<TVaultCodeClass*>(m_module->Classes()))
        if (sub != old && sub->BaseClassName().compare(name, Qt::CaseInsensitive) == 0)
            ChangeClassBase(sub, base);
    // Registration and forward declaration are updated from the class node, so both calls must
    // come before the node is deleted below.
    UpdateClassRegistration(old, nullptr);
    UpdateClassForward(old, nullptr);
    for (TVaultCodeMethod* method : QList<TVaultCodeMethod*>(old->Methods())) {
        TVaultCodeProc* proc = method->Proc();
        if (!proc) continue;
        DeleteProc(proc);
        // Tried after each deleted routine, because the comment is only recognised when it stands
        // right before the cursor, which happens once the routine behind it is gone. In other
        // cases the call leaves text and cursor as they were.
        DeleteImplementationComment(name);
    }
    auto* types = dynamic_cast<TVaultCodeTypes*>(old->Owner());
    // The last class takes its whole type section with it; otherwise the section keyword would
    // stay behind with nothing to declare.
    DeleteObject(types && types->Count() == 1 ? static_cast<TVaultCodeObject*>(types) : old);
    // One call removes at most one blank line. The second is for an empty line that set the
    // declaration apart from its neighbour.
    CloseGap();
    CloseGap();
}

void TVaultCodeModifier::DeleteImplementationComment(const QString& className) {
    const TVaultTextPos cursor = CursorPos();
    if (!EnterComment(true)) return;
    // EnterComment leaves the cursor just after the opening brace, so the brace itself is one
    // character back.
    const TVaultTextPos open = PosAt(CursorPos().Offset - 1);
    const qsizetype close = m_code.indexOf(u'}', open.Offset);
    // The whole comment must be the class name, apart from blanks around it. For "{ TFoo }" at
    // offset 100 the closing brace is at 107, the 6 characters between trim to TFoo, and 8
    // characters are deleted below. Any other comment is kept and the cursor goes back to where it
    // was.
    if (m_code.mid(open.Offset + 1, close - open.Offset - 1).trimmed() != className) {
        SetCursorPos(cursor);
        return;
    }
    SetCursorPos(open);
    DeleteText(close + 1 - open.Offset);
    CloseGap();
    CloseGap();
}

void TVaultCodeModifier::ChangeClassName(TVaultCodeClass* cls, const QString& newName) {
    const QString oldName = cls->Name();
    // The subclasses are collected while the class still has its old name, since that name is what
    // identifies them.
    QList<TVaultCodeClass*> subClasses;
    for (TVaultCodeClass* sub : m_module->Classes())
        if (sub != cls && sub->BaseClassName().compare(oldName, Qt::CaseInsensitive) == 0)
            subClasses.append(sub);
    // The class starts exactly where its name is replaced. With imAfter a node at the edit point
    // stays, so the class keeps its start.
    SetInsertMode(imAfter);
    if (cls->IsFiled()) {
        SetCursorPos(cls->StartPos());
        ReplaceText(oldName.size(), newName);
    }
    QList<TVaultCodeProc*> procs;
    for (TVaultCodeMethod* method : cls->Methods())
        if (TVaultCodeProc* proc = method->Proc(); proc && proc->IsFiled()) procs.append(proc);
    // Methods may be declared in another order than their routines are written. Sorting by offset
    // makes the first entry the topmost routine, the one the implementation comment stands before.
    std::sort(procs.begin(), procs.end(), [](const TVaultCodeProc* a, const TVaultCodeProc* b) {
        return a->StartPos().Offset < b->StartPos().Offset;
    });
    if (!procs.isEmpty()) {
        // The comment before the first routine names the class first.
        SetCursorPos(CodeStart(procs.first()));
        if (EnterComment(true)) {
            qint64 at = CursorPos().Offset;
            while (at < m_code.size() && IsBlankChar(m_code.at(at)))
                ++at;
            // The name must match in full: with TFoo as the old name, "{ TFoo }" is changed and "{
            // TFooBar }" is not. The size check covers a name that ends with the text.
            if (m_code.mid(at, oldName.size()) == oldName &&
                (at + oldName.size() >= m_code.size() || !IsIdentChar(m_code.at(at + oldName.size())))) {
                SetCursorOffset(at);
                ReplaceText(oldName.size(), newName);
            }
        }
    }
    for (TVaultCodeProc* proc : procs) {
        // The start is asked for anew in each round, because the replacements made so far have
        // shifted the routines further down whenever the two names differ in length.
        const qint64 start = CodeStart(proc).Offset;
        qsizetype lineEnd = m_code.indexOf(u'\n', start);
        if (lineEnd < 0) lineEnd = m_code.size();
        const qsizetype at = m_code.indexOf(oldName, start);
        // The name is only replaced on the routine's first line, as in "procedure TFoo.Run;". A
        // match beyond that line belongs to other text and is left alone.
        if (at < 0 || at >= lineEnd) continue;
        SetCursorOffset(at);
        ReplaceText(oldName.size(), newName);
    }
    cls->SetName(newName);
    // The subclasses' declarations name this class as their base, so they are rewritten too.
    for (TVaultCodeClass* sub : subClasses)
        ChangeClassBase(sub, newName);
}

void TVaultCodeModifier::ChangeClassBase(TVaultCodeClass* cls, const QString& newBase) {
    // A class without a place in the text skips the text edits and only gets its new base name in
    // the model.
    if (cls->IsFiled()) {
        SetCursorPos(cls->StartPos());
        TVaultCodeReader& reader = Reader();
        TVaultCodeReader::CommentSwitch comments(reader, true);
        QString token;
        // Reads from the class's start to the word "class". Stopping at ";" keeps the search from
        // running into the next declaration.
        while (!reader.Eof()) {
            token = reader.ReadToken();
            if (token == QStringLiteral(";") ||
                token.compare(QStringLiteral("class"), Qt::CaseInsensitive) == 0)
                break;
        }
        // The edits below work on the cursor, so it has to take over the reader's place, directly
        // behind "class".
        SyncCursor();
        // Without the word "class" both the text and the recorded base name stay unchanged.
        if (token.compare(QStringLiteral("class"), Qt::CaseInsensitive) != 0) return;
    }
    if (cls->IsFiled()) {
        SetInsertMode(imAfter);
        const TVaultTextPos afterClass = CursorPos();
        qint64 at = afterClass.Offset;
        while (at < m_code.size() && m_code.at(at).isSpace())
            ++at;
        if (at >= m_code.size() || m_code.at(at) != u'(') {
            // No parenthesis means no base is written yet: "TFoo = class" becomes "TFoo =
            // class(TBar)".
            InsertText(u'(' + newBase + u')');
        } else {
            ++at;
            while (at < m_code.size() && m_code.at(at).isSpace())
                ++at;
            // Only the first name in the parentheses is replaced, dots included. In
            // "class(Units.TOld, IThing)" the scan stops at the comma, so Units.TOld goes and the
            // rest of the list stays.
            qint64 end = at;
            while (end < m_code.size() && (IsIdentChar(m_code.at(end)) || m_code.at(end) == u'.'))
                ++end;
            SetCursorOffset(at);
            ReplaceText(end - at, newBase);
        }
    }
    cls->SetBaseClassName(newBase);
}

void TVaultCodeModifier::ChangeClassMetadata(TVaultCodeClass* oldClass, TVaultCodeClass* newClass) {
    // An existing metadata comment is not patched but taken out of the text and, when the new
    // class has metadata, written afresh below.
    if (oldClass->HasMetadataInfo()) {
        TVaultCodeMetadataInfo* info = oldClass->MetadataInfo();
        if (info->IsFiled()) {
            EraseObject(info);
            CloseGap();
        }
        if (!newClass->HasMetadataInfo()) {
            // The new class has no metadata, so the node goes as well as its text.
            delete info;
            return;
        }
    }
    if (!newClass->HasMetadataInfo()) return;
    // Called whether or not the old class had metadata, so it must give a node in both cases.
    TVaultCodeMetadataInfo* info = oldClass->MetadataInfo();
    info->Assign(*newClass->MetadataInfo());
    if (!oldClass->IsFiled()) return;
    SetCursorPos(oldClass->StartPos());
    qsizetype lineEnd = m_code.indexOf(u'\n', oldClass->StartPos().Offset);
    if (lineEnd < 0) lineEnd = m_code.size();
    // The insertion goes ahead of the carriage return, so a CR LF pair is not split. In "TFoo =
    // class" with CR LF behind it, the line feed is at 13 and the insertion point becomes 12.
    if (lineEnd > 0 && m_code.at(lineEnd - 1) == u'\r') --lineEnd;
    SetCursorOffset(lineEnd);
    SetInsertMode(imAfter);
    InsertNewLine(oldClass->StartPos());
    InsertObjectText(info, 1);
}

// --- members ---

bool TVaultCodeModifier::InsertNear(TVaultCodeObject* node, TVaultCodeObject* next, TVaultCodeObject* prior,
                                    const TVaultTextPos& indentPos, int indentLevel) {
    // The next neighbour is preferred to the prior one. One without a place in the text cannot be
    // used.
    if (next && next->IsFiled()) {
        // The comments ahead of the neighbour stay ahead of the new node.
        const TVaultTextPos start = CodeStart(next);
        next->SetStartPos(start);
        SetCursorPos(start);
        SetInsertMode(imBefore);
        InsertNewLine(indentPos.Line > 0 ? indentPos : start);
        SetCursorPos(start);
        InsertObjectText(node, indentLevel);
        return true;
    }
    if (prior && prior->IsFiled()) {
        SetCursorPos(CodeEnd(prior));
        // With imAfter the prior node's end, which lies at the edit point, stays where it is, so
        // the new text does not become part of that node.
        SetInsertMode(imAfter);
        InsertNewLine(indentPos.Line > 0 ? indentPos : prior->StartPos());
        InsertObjectText(node, indentLevel);
        return true;
    }
    return false;
}

void TVaultCodeModifier::InsertMember(TVaultCodeClass* cls, TVaultCodeMember* member, TVaultCodeMember* next,
                                      TVaultCodeMember* prior) {
    constexpr int kMemberLevel = 2;
    // The places are tried from near to far: the neighbours the caller found, then the nearest
    // members of the same visibility, then the neighbouring divisions, and at last the end of the
    // class body.
    if (InsertNear(member, next, prior, {}, kMemberLevel)) return;
    TVaultCodeVisibilities visibilities;
    visibilities.Include(member->Visibility());
    TVaultCodeMember* p = nullptr;
    TVaultCodeMember* n = nullptr;
    if (cls->FindNearestMembers({}, member, visibilities, p, n)) {
        // When a nearest member exists but has no place in the text, nothing is written and the
        // new member is in the model only.
        if (InsertNear(member, n, p, {}, kMemberLevel) || (n && !n->IsFiled()) || (p && !p->IsFiled()))
            return;
    }
    auto* division = dynamic_cast<TVaultCodeDivision*>(member->Owner());
    // From here on the member is written as part of its division, so this applies only when the
    // division is not in the text yet while the class is.
    if (!division || division->IsFiled() || !cls->IsFiled()) return;
    TVaultCodeDivision* priorDivision = nullptr;
    TVaultCodeDivision* nextDivision = nullptr;
    cls->FindNearestDivisions(division, priorDivision, nextDivision);
    if (InsertNear(division, nextDivision, priorDivision, cls->StartPos(), 1)) return;
    SetCursorPos(CodeEnd(cls));
    // The class has no division to go next to, so the new one is put before the last "end" at or
    // ahead of the class's end. The line end that follows puts "end" back on a line of its own, at
    // the class's column.
    if (!FindText(QStringLiteral("end"), true)) return;
    SetInsertMode(imAfter);
    InsertObjectText(division, 1);
    InsertNewLine(cls->StartPos());
}

namespace {
// The member made by Make, freed again when placing its text fails.
template <class M> M* PlaceMember(M* member, const std::function<void(M*)>& place) {
    // The member already belongs to the model when its text is placed. Freeing it on failure
    // avoids keeping a declaration that never got its text.
    try {
        place(member);
    } catch (...) {
        delete member;
        throw;
    }
    return member;
}
} // namespace

TVaultCodeField* TVaultCodeModifier::AddField(TVaultCodeClass* cls, TVaultCodeField* templateField) {
    // AddAttribute passes lookup results straight on, so a null template is a normal case and adds
    // nothing.
    if (!templateField) return nullptr;
    TVaultCodeMember* prior = nullptr;
    TVaultCodeMember* next = nullptr;
    // The neighbours are looked up before the field is added, so the new field cannot turn up as
    // its own neighbour. AddMethod, AddProperty and AddProc keep the same order.
    cls->FindNearestFields(templateField, prior, next);
    auto* field =
        cls->AddField(templateField->Name(), templateField->TypeName(), templateField->Visibility());
    return PlaceMember<TVaultCodeField>(field, [&](TVaultCodeField* added) {
        added->Assign(*templateField);
        InsertMember(cls, added, next, prior);
    });
}

TVaultCodeMethod* TVaultCodeModifier::AddMethod(TVaultCodeClass* cls, TVaultCodeMethod* templateMethod) {
    if (!templateMethod) return nullptr;
    TVaultCodeMember* prior = nullptr;
    TVaultCodeMember* next = nullptr;
    cls->FindNearestMethods(templateMethod, prior, next);
    auto* method = cls->AddMethod(templateMethod->Name(), templateMethod->Visibility());
    PlaceMember<TVaultCodeMethod>(method, [&](TVaultCodeMethod* added) {
        added->Assign(*templateMethod);
        InsertMember(cls, added, next, prior);
    });
    if (TVaultCodeProc* routine = templateMethod->Proc()) {
        TVaultCodeProc* proc = AddProc(routine);
        method->UpdateProcName();
        // The new method is already counted, so 1 means it is the class's first. Its routine then
        // gets the implementation comment ahead of it, with an empty line between, and imBefore
        // moves the routine's start behind that comment.
        if (proc && cls->MethodCount() == 1 && proc->IsFiled()) {
            SetCursorPos(proc->StartPos());
            SetInsertMode(imBefore);
            InsertText(cls->ImplementationComment() + m_lineEnd + m_lineEnd);
        }
    }
    return method;
}

TVaultCodeProperty* TVaultCodeModifier::AddProperty(TVaultCodeClass* cls,
                                                    TVaultCodeProperty* templateProperty) {
    if (!templateProperty) return nullptr;
    TVaultCodeMember* prior = nullptr;
    TVaultCodeMember* next = nullptr;
    cls->FindNearestProperties(templateProperty, prior, next);
    auto* property = cls->AddProperty(templateProperty->Name(), templateProperty->TypeName(),
                                      templateProperty->Visibility());
    PlaceMember<TVaultCodeProperty>(property, [&](TVaultCodeProperty* added) {
        added->Assign(*templateProperty);
        InsertMember(cls, added, next, prior);
    });
    // An accessor the class has already (one getter for two properties) is only linked.
    const auto accessor = [&](TVaultCodeMethod* templateMethod) -> TVaultCodeMethod* {
        if (!templateMethod) return nullptr;
        if (TVaultCodeMethod* existing = cls->FindMethod(templateMethod->Name())) return existing;
        return AddMethod(cls, templateMethod);
    };
    // The property is linked to methods of this class, not to the template's. An accessor missing
    // in the template causes no call here.
    if (TVaultCodeMethod* getter = accessor(templateProperty->Getter())) property->SetGetter(getter);
    if (TVaultCodeMethod* setter = accessor(templateProperty->Setter())) property->SetSetter(setter);
    return property;
}

TVaultCodeAttribute* TVaultCodeModifier::AddAttribute(TVaultCodeClass* cls,
                                                      TVaultCodeAttribute* templateAttribute) {
    if (!templateAttribute || !templateAttribute->Owner()) return nullptr;
    TVaultCodeClass* source = templateAttribute->HostClass();
    if (source) {
        // The members are found in the template's class by the names derived from the attribute.
        // One that does not exist there comes back as null and is skipped by the call that would
        // add it.
        AddField(cls, source->FindField(VaultFieldName(*templateAttribute)));
        AddProperty(cls, source->FindProperty(VaultValuePropName(*templateAttribute)));
        if (templateAttribute->IsContainer())
            AddProperty(cls, source->FindProperty(VaultCountPropName(*templateAttribute)));
        for (const QString& name : ContainerMethodNames(*templateAttribute))
            AddMethod(cls, source->FindMethod(name));
    }
    TVaultCodeAttribute* attribute = cls->AddAttribute();
    attribute->Assign(*templateAttribute);
    return attribute;
}

TVaultCodeProc* TVaultCodeModifier::AddProc(TVaultCodeProc* templateProc) {
    if (!templateProc) return nullptr;
    TVaultCodeImplementationSection* implementation = m_module->ImplementationSection();
    TVaultCodeProc* prior = nullptr;
    TVaultCodeProc* next = nullptr;
    implementation->FindNearestProcs(templateProc, prior, next);
    TVaultCodeProc* proc = implementation->AddProc(templateProc->Name());
    return PlaceMember<TVaultCodeProc>(proc, [&](TVaultCodeProc* added) {
        added->Assign(*templateProc);
        if (next && next->IsFiled()) {
            // Kept as a copy, because the neighbour's own start moves with the two line ends
            // inserted there, and the routine has to go in at the old place.
            const TVaultTextPos start = CodeStart(next);
            next->SetStartPos(start);
            SetCursorPos(start);
            SetInsertMode(imBefore);
            InsertNewLine(2);
            SetCursorPos(start);
            InsertObjectText(added, 0);
        } else if (prior && prior->IsFiled()) {
            SetCursorPos(CodeEnd(prior));
            SetInsertMode(imAfter);
            // Going to the next line first keeps whatever follows the prior routine on its last
            // line.
            SkipLine();
            InsertNewLine();
            InsertObjectText(added, 0);
            InsertNewLine();
        } else if (implementation->IsFiled()) {
            const TVaultTextPos end = implementation->EndPos();
            SetCursorPos(end);
            // The section's end lies at the edit point. With imBefore it moves along, so the new
            // routine falls inside the section.
            SetInsertMode(imBefore);
            InsertNewLine(2);
            SetCursorPos(end);
            InsertObjectText(added, 0);
        }
    });
}

void TVaultCodeModifier::DeleteMember(TVaultCodeClass* /*cls*/, TVaultCodeMember* member) {
    if (!member) return;
    // Fetched first, since the member cannot be asked for its owner once it is deleted.
    auto* division = dynamic_cast<TVaultCodeDivision*>(member->Owner());
    DeleteObject(member);
    CloseGap();
    // A division left without members is removed too, so no empty visibility block stays in the
    // class.
    if (division && division->Count() == 0) {
        DeleteObject(division);
        CloseGap();
    }
}

void TVaultCodeModifier::DeleteField(TVaultCodeClass* cls, TVaultCodeField* field) {
    DeleteMember(cls, field);
}

void TVaultCodeModifier::DeleteProc(TVaultCodeProc* proc) {
    if (!proc) return;
    // The comments ahead of the routine are no part of it.
    if (proc->IsFiled()) {
        // The end is worked out before anything is removed, and the deletion runs from the
        // routine's own start up to it.
        const TVaultTextPos end = CodeEnd(proc);
        SetCursorPos(CodeStart(proc));
        DeleteTo(end);
    }
    delete proc;
    CloseGap();
    CloseGap();
}

void TVaultCodeModifier::DeleteMethod(TVaultCodeClass* cls, TVaultCodeMethod* method) {
    if (!method) return;
    if (TVaultCodeProc* proc = method->Proc()) {
        DeleteProc(proc);
        // The method is still counted here, so 1 means it is the last one. This must directly
        // follow DeleteProc, which leaves the cursor where the routine stood, behind the comment
        // to be found.
        if (cls->MethodCount() == 1) DeleteImplementationComment(cls->Name());
    }
    DeleteMember(cls, method);
}

void TVaultCodeModifier::DeleteProperty(TVaultCodeClass* cls, TVaultCodeProperty* property) {
    if (!property) return;
    TVaultCodeMethod* getter = property->Getter();
    TVaultCodeMethod* setter = property->Setter();
    if (getter) DeleteMethod(cls, getter);
    // A method that serves as both getter and setter is already deleted by the line above and must
    // not be freed a second time.
    if (setter && setter != getter) DeleteMethod(cls, setter);
    DeleteMember(cls, property);
}

void TVaultCodeModifier::DeleteAttribute(TVaultCodeClass* cls, TVaultCodeAttribute* attribute) {
    if (!attribute) return;
    DeleteField(cls, cls->FindField(VaultFieldName(*attribute)));
    DeleteProperty(cls, cls->FindProperty(VaultValuePropName(*attribute)));
    if (attribute->IsContainer()) DeleteProperty(cls, cls->FindProperty(VaultCountPropName(*attribute)));
    // Each method is looked up just before it is deleted. One that is already gone gives null,
    // which DeleteMethod ignores.
    for (const QString& name : ContainerMethodNames(*attribute))
        DeleteMethod(cls, cls->FindMethod(name));
}

void TVaultCodeModifier::ChangeAttribute(TVaultCodeClass* cls, const QString& name,
                                         TVaultCodeAttribute* templateAttribute) {
    TVaultCodeAttribute* attribute = cls->FindAttribute(name);
    // An unknown name or a missing template leaves the text as it is.
    if (!attribute || !templateAttribute) return;
    attribute->SetStorageName(templateAttribute->StorageName());
    ReplaceObjectText(attribute);
}
