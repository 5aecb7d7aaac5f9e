#pragma once

#include "modeltools/VaultCodeModel.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TVaultCodeAttribute;
class TVaultCodeModifier;
class TVaultCodeProject;
class TVaultCodeReader;

// Whether a node whose position equals the edit point moves with an insertion (imBefore) or
// stays where it is (imAfter).
enum TVaultCodeInsertMode { imBefore, imAfter };
enum TVaultCodeChangeType { ctNew, ctEdit, ctDelete };

// What happened to a class: made, edited or deleted, its name before, and for an edit the
// attributes that changed (each with its name before) and the ones that were added.
class TVaultCodeClassChangeInfo {
public:
    TVaultCodeClassChangeInfo(TVaultCodeClass* instance, TVaultCodeChangeType changeType,
                              const QString& oldName,
                              const QList<QPair<QString, TVaultCodeAttribute*>>& changedAttributes = {},
                              const QList<TVaultCodeAttribute*>& newAttributes = {});

    TVaultCodeClass* Instance() const { return m_instance; }
    TVaultCodeChangeType ChangeType() const { return m_changeType; }
    const QString& OldName() const { return m_oldName; }
    // A modifier to work with; when none, each change makes its own on the text.
    TVaultCodeModifier* Modifier() const { return m_modifier; }
    void SetModifier(TVaultCodeModifier* modifier) { m_modifier = modifier; }

    bool IsNewAttribute(const TVaultCodeAttribute* attribute) const;
    // Whether Attribute (of the new class) is a changed one; OldName receives its name before.
    bool IsChangedAttribute(const TVaultCodeAttribute* attribute, QString& oldName) const;
    // Whether Attribute (of the old class) is gone: replaced by a new one of its name, or neither
    // kept nor renamed.
    bool IsDeletedAttribute(const TVaultCodeAttribute* attribute) const;

private:
    TVaultCodeClass* m_instance;
    TVaultCodeChangeType m_changeType;
    QString m_oldName;
    QList<QPair<QString, TVaultCodeAttribute*>> m_changedAttributes;
    QList<TVaultCodeAttribute*> m_newAttributes;
    TVaultCodeModifier* m_modifier = nullptr;
};

// Changes a unit's source text in place: only the declarations concerned are inserted, replaced
// or removed, everything else stays as it was. The unit is parsed once into a module of the
// modifier's own; every edit is made at the cursor, and the recorded positions (offsets, lines
// and columns) of the nodes behind it follow, so later edits still find their places.
class TVaultCodeModifier {
public:
    // Code is edited in place. BaseProject, when given, is where base classes declared outside
    // the unit are looked up. A unit that cannot be parsed raises EVaultCodeError.
    explicit TVaultCodeModifier(QString& code, TVaultCodeProject* baseProject = nullptr);
    ~TVaultCodeModifier();
    TVaultCodeModifier(const TVaultCodeModifier&) = delete;
    TVaultCodeModifier& operator=(const TVaultCodeModifier&) = delete;

    const QString& Code() const { return m_code; }
    TVaultTextPos CursorPos() const;
    void SetCursorPos(const TVaultTextPos& pos);
    // The cursor at a character offset, its line and column counted from the text.
    void SetCursorOffset(qint64 offset);
    TVaultCodeInsertMode InsertMode() const { return m_insertMode; }
    void SetInsertMode(TVaultCodeInsertMode mode) { m_insertMode = mode; }
    TVaultCodeModule* Module() const { return m_module; }
    TVaultCodeProject* Project() const { return m_project.get(); }
    TVaultCodeProject* BaseProject() const { return m_baseProject; }

    // --- cursor and text ---
    void MoveCursor(int count);
    QChar NextChar();
    QString ReadToken();
    void SkipSpace();
    // Past the next occurrence of Str (ignoring case); false, without moving, when there is none.
    bool Skip(const QString& str);
    // To the start of the next line.
    bool SkipLine();
    // Up to the next blank.
    void SkipText();
    // Forward: to the start of the next occurrence of Text. Back: to the start of the last one
    // that ends at the cursor or before it. Ignoring case; false, without moving, when none.
    bool FindText(const QString& text, bool back = false);
    // Forward: into the comment that starts at the cursor. Back: over blanks, and when a "}"
    // ends a comment there, just after its "{"; false, without moving, otherwise.
    bool EnterComment(bool back = false);
    // Inserts Str at the cursor (line ends as the text has them; wrapped at column 80 when
    // asked) and places the cursor after it.
    void InsertText(const QString& str, bool wrap = false);
    void DeleteText(qint64 len);
    void DeleteTo(const TVaultTextPos& pos);
    void DeleteFrom(const TVaultTextPos& pos);
    void ReplaceText(qint64 len, const QString& str);
    void InsertNewLine(int count = 1);
    // A line end, then blanks up to IndentPos's column.
    void InsertNewLine(const TVaultTextPos& indentPos);
    // The node written at the cursor, IndentLevel steps in, so that it and its children get
    // their places in the text.
    void InsertObjectText(TVaultCodeObject* object, int indentLevel);
    // The nodes written one after the other as one insertion, each followed by a line end.
    void InsertObjectLines(const QList<TVaultCodeObject*>& objects, int indentLevel);
    void EraseObject(TVaultCodeObject* object);
    void DeleteObject(TVaultCodeObject* object);
    void ReplaceObjectText(TVaultCodeObject* object);
    // Removes the cursor's line when it holds nothing but blanks.
    void CloseGap();

    // --- declarations ---
    // Each returns the node it made in the unit's module, when it makes one.
    TVaultCodeClass* AddClass(TVaultCodeClass* cls);
    void ChangeClass(const TVaultCodeClassChangeInfo& changeInfo, TVaultCodeClass* newClass);
    void DeleteClass(TVaultCodeClass* cls);
    void ChangeClassName(TVaultCodeClass* cls, const QString& newName);
    void ChangeClassBase(TVaultCodeClass* cls, const QString& newBase);
    void ChangeClassMetadata(TVaultCodeClass* oldClass, TVaultCodeClass* newClass);
    // A class of the module and a template member (or attribute) of another model.
    TVaultCodeField* AddField(TVaultCodeClass* cls, TVaultCodeField* templateField);
    TVaultCodeMethod* AddMethod(TVaultCodeClass* cls, TVaultCodeMethod* templateMethod);
    TVaultCodeProperty* AddProperty(TVaultCodeClass* cls, TVaultCodeProperty* templateProperty);
    TVaultCodeAttribute* AddAttribute(TVaultCodeClass* cls, TVaultCodeAttribute* templateAttribute);
    TVaultCodeProc* AddProc(TVaultCodeProc* templateProc);
    void InsertMember(TVaultCodeClass* cls, TVaultCodeMember* member, TVaultCodeMember* next,
                      TVaultCodeMember* prior);
    void DeleteField(TVaultCodeClass* cls, TVaultCodeField* field);
    void DeleteMethod(TVaultCodeClass* cls, TVaultCodeMethod* method);
    void DeleteProperty(TVaultCodeClass* cls, TVaultCodeProperty* property);
    void DeleteMember(TVaultCodeClass* cls, TVaultCodeMember* member);
    void DeleteProc(TVaultCodeProc* proc);
    void DeleteAttribute(TVaultCodeClass* cls, TVaultCodeAttribute* attribute);
    void ChangeAttribute(TVaultCodeClass* cls, const QString& name, TVaultCodeAttribute* templateAttribute);

    // --- uses clauses, forward declarations, registration ---
    void AddUses(const QStringList& unitNames, TVaultCodeScope scope);
    void RemoveUses(const QStringList& unitNames, TVaultCodeScope scope);
    // Empties the names the interface uses clause already has.
    void AdjustForUnitNamesInInterface(QStringList& unitNames);
    void UpdateClassForward(TVaultCodeClass* oldClass, TVaultCodeClass* newClass);
    void UpdateClassRegistration(TVaultCodeClass* oldClass, TVaultCodeClass* newClass);
    void UpdateUnit();

    // The persistent classes of the unit by name, sorted ignoring case, with OldClass replaced
    // by NewClass (or left out without one), and NewClass added when there is no OldClass.
    QStringList PersistentClassNames(TVaultCodeClass* oldClass, TVaultCodeClass* newClass);

private:
    // Where the node's own text starts: reading records a node's start before the comments
    // ahead of it.
    TVaultTextPos CodeStart(TVaultCodeObject* node) const;
    // Where the node's own text ends: reading may record its end after the blanks behind it.
    TVaultTextPos CodeEnd(TVaultCodeObject* node) const;
    // The place of a character offset, counted from the cursor's known place.
    TVaultTextPos PosAt(qint64 offset) const;
    // The text with its CR LF line ends as this text has them.
    QString WithLineEnds(const QString& text) const;
    QString Wrapped(const QString& text) const;
    void Reopen(const TVaultTextPos& pos);
    // A reader over the current text at the cursor, made on first use after an edit (a large
    // text is not copied for every edit); SyncCursor takes over where it stopped reading.
    TVaultCodeReader& Reader();
    void SyncCursor();
    // The line starts after Len characters were inserted (negative: deleted) at Offset.
    void ShiftLineStarts(qint64 offset, qint64 len, const QString& inserted);
    void InsertWritten(const QList<TVaultCodeObject*>& objects, int indentLevel, bool lineEnds);
    TVaultCodeSection* SectionOf(TVaultCodeScope scope);
    bool DerivesFromVaultObject(TVaultCodeClass* cls);
    // Step 4 of adding a class: the unit of a base class from elsewhere joins the interface uses.
    void AddBaseClassUnit(TVaultCodeClass* cls);
    void AddImplementation(TVaultCodeClass* source, TVaultCodeClass* target);
    // The neighbour's line, then the node before the neighbour (or after the prior one).
    bool InsertNear(TVaultCodeObject* node, TVaultCodeObject* next, TVaultCodeObject* prior,
                    const TVaultTextPos& indentPos, int indentLevel);
    // The comment "{ Name }" right before the cursor (blanks between) removed, with its gaps.
    void DeleteImplementationComment(const QString& className);

    QString& m_code;
    TVaultCodeProject* m_baseProject;
    std::unique_ptr<TVaultCodeProject> m_project;
    TVaultCodeModule* m_module = nullptr;
    std::unique_ptr<TVaultCodeReader> m_reader;
    TVaultTextPos m_cursor;
    TVaultCodeInsertMode m_insertMode = imAfter;
    // "\r\n" unless the text ends its lines with bare line feeds.
    QString m_lineEnd;
    // Where each line of the text starts, made again on first use after an edit.
    mutable std::vector<qint64> m_lineStarts;
};
