// The unit-wide edits of the source modifier: uses clauses, the forward declarations of the
// persistent classes, their registration, and a class's change applied to a unit's text.
#include "modeltools/VaultCodeModifier.h"

#include "modeltools/VaultCodeMetadata.h"
#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"

#include <QSet>

#include <algorithm>

namespace {
// The ancestor that makes a class count as persistent here; only such classes get forward
// declarations and registration.
const QString kVaultObject = QStringLiteral("TVaultObject");
} // namespace

// Any scope other than scInterface falls to the implementation section.
TVaultCodeSection* TVaultCodeModifier::SectionOf(TVaultCodeScope scope) {
    if (scope == scInterface) return m_module->InterfaceSection();
    return m_module->ImplementationSection();
}

// The class's own DerivesFrom is asked first. Failing that, its direct base class is looked up by
// name in the base project, which covers a unit whose class extends one declared elsewhere.
// Without a base project, or when it lacks that base, the answer is false.
bool TVaultCodeModifier::DerivesFromVaultObject(TVaultCodeClass* cls) {
    if (cls->DerivesFrom(kVaultObject)) return true;
    if (!m_baseProject) return false;
    TVaultCodeClass* base = m_baseProject->FindClass(cls->BaseClassName());
    return base && base->DerivesFrom(kVaultObject);
}

// Gives the persistent classes as they stand after a change that the module's tree may not show
// yet. With TOrder and TCustomer in the unit, an old TOrder and a new TSale give TCustomer, TSale;
// an old TOrder without a new class gives TCustomer alone; two nulls give the unit's classes as
// they are.
QStringList TVaultCodeModifier::PersistentClassNames(TVaultCodeClass* oldClass, TVaultCodeClass* newClass) {
    QStringList names;
    QSet<QString> listed;
    const auto add = [&names, &listed](const QString& name) {
        if (listed.contains(name.toLower())) return;
        listed.insert(name.toLower());
        names.append(name);
    };
    // A new class may not be in the module yet, so it is put in by hand and without the ancestry
    // test. If the loop meets it as well, the lowercase set keeps it to one entry.
    if (!oldClass && newClass) add(newClass->Name());
    for (TVaultCodeClass* cls : QList<TVaultCodeClass*>(m_module->Classes())) {
        if (!DerivesFromVaultObject(cls)) continue;
        if (oldClass && cls->Name() == oldClass->Name()) {
            if (newClass) add(newClass->Name());
        } else {
            add(cls->Name());
        }
    }
    // Sorting makes the generated lists independent of the order in which the classes are
    // declared.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// --- uses clauses ---

void TVaultCodeModifier::AddUses(const QStringList& unitNames, TVaultCodeScope scope) {
    // Names that are empty, already in the clause or repeated in the list are dropped first: A, a
    // and an empty name add just A. When nothing remains the text is not touched, so repeating the
    // call is harmless.
    TVaultCodeSection* section = SectionOf(scope);
    TVaultCodeUsesClause* uses = section->FindUsesClause();
    QStringList missing;
    for (const QString& name : unitNames)
        if (!name.isEmpty() && !(uses && uses->Find(name)) && !missing.contains(name, Qt::CaseInsensitive))
            missing.append(name);
    if (missing.isEmpty()) return;
    if (uses && uses->IsFiled()) {
        SetCursorPos(uses->EndPos());
        if (!FindText(QStringLiteral(";"), true)) return;
        // The last name ends where the text goes in: it stays as it is.
        SetInsertMode(imAfter);
        InsertText(QStringLiteral(", ") + missing.join(QStringLiteral(", ")), true);
        // The new entries join the clause where the wrapped text put them.
        const qint64 end = CursorPos().Offset;
        qint64 from = end;
        QList<TVaultCodeUses*> added;
        for (auto it = missing.crbegin(); it != missing.crend(); ++it) {
            // The names are sought backwards from the end of the insertion, each search ending
            // before the name found last, so that older text with the same name is not hit. If ",
            // A, B" ends at offset 50, B is found at 49, and A is then sought from 48 and found at
            // 46.
            const qsizetype at = m_code.lastIndexOf(*it, from - it->size(), Qt::CaseInsensitive);
            auto* entry = uses->Add(*it);
            added.prepend(entry);
            if (at < 0) continue;
            entry->SetStartPos(PosAt(at));
            entry->SetEndPos(PosAt(at + it->size()));
            from = at;
        }
        SetCursorOffset(end);
        return;
    }
    // A section that has no place in the text offers nowhere to put a clause.
    if (!section->IsFiled()) return;
    SetCursorPos(section->StartPos());
    SkipLine();
    SetInsertMode(imAfter);
    InsertNewLine();
    const TVaultTextPos start = CursorPos();
    InsertText(QStringLiteral("uses"));
    InsertNewLine();
    InsertText(QStringLiteral("  "));
    if (!uses) uses = new TVaultCodeUsesClause(section);
    for (int i = 0; i < missing.size(); ++i) {
        if (i > 0) InsertText(QStringLiteral(", "));
        auto* entry = uses->Add(missing.at(i));
        // The positions are taken on both sides of the insertion, so the entry covers its name
        // without the comma or the semicolon.
        entry->SetStartPos(CursorPos());
        InsertText(missing.at(i));
        entry->SetEndPos(CursorPos());
    }
    InsertText(QStringLiteral(";"));
    uses->SetStartPos(start);
    uses->SetEndPos(CursorPos());
    InsertNewLine();
}

void TVaultCodeModifier::RemoveUses(const QStringList& unitNames, TVaultCodeScope scope) {
    TVaultCodeSection* section = SectionOf(scope);
    for (const QString& name : unitNames) {
        TVaultCodeUsesClause* uses = section->FindUsesClause();
        if (!uses) return;
        TVaultCodeUses* entry = name.isEmpty() ? nullptr : uses->Find(name);
        if (!entry) continue;
        // A uses clause cannot be empty, so removing its last unit removes the whole clause, and
        // no later name can have anything left to match.
        if (uses->Count() == 1) {
            DeleteObject(uses);
            CloseGap();
            CloseGap();
            return;
        }
        // An entry without a place in the text has only its node to remove.
        if (!entry->IsFiled()) {
            delete entry;
            continue;
        }
        // One comma has to go with the name. Removing B from "uses A, B;" steps back over the
        // blank to the comma and deletes ", B", leaving "uses A;".
        qint64 before = entry->StartPos().Offset;
        while (before > 0 && m_code.at(before - 1).isSpace())
            --before;
        if (before > 0 && m_code.at(before - 1) == u',') {
            // From the comma before it to its end.
            SetCursorPos(CodeEnd(entry));
            DeleteFrom(PosAt(before - 1));
        } else {
            // The first one: with the comma and the blanks after it.
            SetCursorPos(entry->StartPos());
            // No comma stands before the name, so the one after it goes instead: removing A from
            // "uses A, B;" deletes "A, " and leaves "uses B;".
            qint64 end = CodeEnd(entry).Offset;
            while (end < m_code.size() && m_code.at(end).isSpace())
                ++end;
            if (end < m_code.size() && m_code.at(end) == u',') ++end;
            while (end < m_code.size() && m_code.at(end).isSpace())
                ++end;
            DeleteText(end - entry->StartPos().Offset);
        }
        // The steps above changed only the text; the node is freed last because its positions were
        // needed for them.
        delete entry;
    }
}

// Names the interface already uses are blanked rather than taken out, so the list keeps its
// length; AddUses and RemoveUses pass over empty names. Pascal does not accept the same unit in
// both clauses.
void TVaultCodeModifier::AdjustForUnitNamesInInterface(QStringList& unitNames) {
    TVaultCodeUsesClause* uses = m_module->InterfaceSection()->FindUsesClause();
    if (!uses) return;
    for (QString& name : unitNames)
        if (!name.isEmpty() && uses->Find(name)) name.clear();
}

// --- forward declarations and registration ---

void TVaultCodeModifier::UpdateClassForward(TVaultCodeClass* oldClass, TVaultCodeClass* newClass) {
    // The old forwards are taken out first and a fresh set is written afterwards, so repeated
    // updates do not pile up declarations.
    TVaultCodeTypes* types = m_module->InterfaceSection()->FindTypes();
    if (!types || !types->IsFiled()) return;
    QSet<QString> persistent;
    // Two nulls ask for the classes the module holds now, because the forwards to remove are those
    // already in the text; the change itself counts only when the new list is built.
    for (const QString& name : PersistentClassNames(nullptr, nullptr))
        persistent.insert(name.toLower());
    QSet<QString> declared;
    for (const TVaultCodeClass* cls : m_module->Classes())
        declared.insert(cls->Name().toLower());
    // The forwards of persistent classes, and of classes the unit no longer declares (renamed or
    // gone), which would not compile.
    QList<TVaultCodeObject*> forwards;
    // Comparing typeid accepts exactly this node type, so a full class declaration in the same
    // list is not mistaken for a forward.
    for (int i = 0; i < types->Count(); ++i)
        if (const TVaultCodeType& node = *types->Items(i); typeid(node) == typeid(TVaultCodeClassForward)) {
            const QString name = node.Name().toLower();
            if (persistent.contains(name) || !declared.contains(name)) forwards.append(types->Items(i));
        }
    // Both ways of deleting below depend on text order, which the order of the nodes need not
    // follow.
    std::sort(forwards.begin(), forwards.end(), [](const TVaultCodeObject* a, const TVaultCodeObject* b) {
        return a->StartPos().Offset < b->StartPos().Offset;
    });
    // Lines of forwards with nothing else between them go in one deletion.
    bool oneBlock = !forwards.isEmpty() && forwards.first()->IsFiled();
    for (int i = 1; oneBlock && i < forwards.size(); ++i) {
        const qint64 from = CodeEnd(forwards.at(i - 1)).Offset;
        oneBlock =
            forwards.at(i)->IsFiled() &&
            QStringView(m_code).mid(from, forwards.at(i)->StartPos().Offset - from).trimmed().isEmpty();
    }
    if (oneBlock) {
        const TVaultTextPos end = CodeEnd(forwards.last());
        SetCursorPos(forwards.first()->StartPos());
        DeleteTo(end);
        // DeleteTo worked on the text, so the nodes are freed separately.
        qDeleteAll(forwards);
        CloseGap();
        CloseGap();
    } else {
        // Going from last to first, a deletion leaves the offsets of the forwards still to be
        // removed unchanged.
        for (auto it = forwards.rbegin(); it != forwards.rend(); ++it) {
            DeleteObject(*it);
            CloseGap();
            CloseGap();
        }
    }
    const QStringList names = PersistentClassNames(oldClass, newClass);
    // Forwards let classes refer to each other whatever their order, so a single class needs none.
    if (names.size() <= 1) return;
    // The new lines go below the first line of the types block.
    SetCursorPos(types->StartPos());
    SkipLine();
    SetInsertMode(imAfter);
    QList<TVaultCodeObject*> added;
    for (const QString& name : names) {
        auto* forward = new TVaultCodeClassForward(types);
        forward->SetName(name);
        added.append(forward);
    }
    InsertObjectLines(added, 1);
    InsertNewLine();
}

void TVaultCodeModifier::UpdateClassRegistration(TVaultCodeClass* oldClass, TVaultCodeClass* newClass) {
    TVaultCodeInitializationSection* initialization = m_module->InitializationSection();
    // A unit without an initialization section gets one at the end of its implementation, and the
    // node is given its positions so that the code below can treat both cases alike.
    if (!initialization->IsFiled()) {
        TVaultCodeImplementationSection* implementation = m_module->ImplementationSection();
        if (!implementation->IsFiled()) return;
        SetCursorPos(implementation->EndPos());
        SetInsertMode(imAfter);
        const TVaultTextPos start = CursorPos();
        InsertText(TVaultCodeInitializationSection::Identifier());
        InsertNewLine(2);
        initialization->SetStartPos(start);
        initialization->SetEndPos(CursorPos());
    }
    SetCursorPos(initialization->StartPos());
    SkipLine();
    const TVaultTextPos body = CursorPos();
    // An earlier call is deleted up to its semicolon, so the list is rebuilt rather than extended.
    // If no semicolon follows, nothing is deleted and the cursor returns to the start of the body.
    if (FindText(QStringLiteral("VaultRegisterClasses"))) {
        const TVaultTextPos call = CursorPos();
        if (Skip(QStringLiteral(";"))) {
            DeleteFrom(call);
            CloseGap();
        } else {
            SetCursorPos(body);
        }
    }
    const QStringList names = PersistentClassNames(oldClass, newClass);
    // With no persistent class left, the old call is gone and no empty one is written.
    if (names.isEmpty()) return;
    // For A and B this writes four lines: the opening of the call, "A," and "B" indented by four
    // blanks, and the closing "]);".
    InsertText(QStringLiteral("  VaultRegisterClasses([") + m_lineEnd + QStringLiteral("    ") +
               names.join(u',' + m_lineEnd + QStringLiteral("    ")) + m_lineEnd + QStringLiteral("  ]);") +
               m_lineEnd);
}

// Refreshes both lists with no class change pending, from the classes as the module holds them.
void TVaultCodeModifier::UpdateUnit() {
    UpdateClassForward(nullptr, nullptr);
    UpdateClassRegistration(nullptr, nullptr);
}

// --- a class's change applied to a unit ---

void TVaultCodeClass::ApplyToSource(QString& source, const TVaultCodeClassChangeInfo& changeInfo) {
    Organize();
    // Each step works on the text as the one before left it.
    const auto withModifier = [&](const std::function<void(TVaultCodeModifier&)>& step) {
        // A modifier supplied by the change serves all the steps; otherwise each step builds its
        // own from the source.
        if (TVaultCodeModifier* modifier = changeInfo.Modifier()) return step(*modifier);
        TVaultCodeModifier modifier(source, Project());
        step(modifier);
    };
    withModifier([&](TVaultCodeModifier& modifier) {
        switch (changeInfo.ChangeType()) {
        case ctNew:
            modifier.AddClass(this);
            break;
        case ctEdit:
            modifier.ChangeClass(changeInfo, this);
            break;
        case ctDelete:
            modifier.DeleteClass(this);
            break;
        }
    });
    // The uses steps run for every kind of change, deletion included. These units belong in the
    // interface, so they are then removed from the implementation, where they would be duplicates.
    const QStringList interfaceUnits{QStringLiteral("VaultPersistence"), QStringLiteral("VaultTypes")};
    withModifier([&](TVaultCodeModifier& modifier) {
        modifier.AddUses(interfaceUnits, scInterface);
        modifier.RemoveUses(interfaceUnits, scImplementation);
    });
    // If the interface already uses VaultMetadata, its name is blanked and AddUses finds nothing
    // to add.
    withModifier([&](TVaultCodeModifier& modifier) {
        QStringList units{QStringLiteral("VaultMetadata")};
        modifier.AdjustForUnitNamesInInterface(units);
        modifier.AddUses(units, scImplementation);
    });
}
