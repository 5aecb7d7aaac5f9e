/*
 * Edits the text of a source module while keeping the parsed tree of that text in step with it.
 * The constructor parses the text into a module, and from then on changes are made at a cursor.
 * Inserting and deleting both end in the same two routines, which update the cached line starts,
 * the text, the places recorded in the nodes and the cursor, in that order. The reader is created
 * when needed and dropped after each edit, since it was built from the earlier text. A separate
 * small class answers which attributes of a changed class are new, renamed or gone.
 */
#include "modeltools/VaultCodeModifier.h"

#include "modeltools/VaultCodeMetadata.h"
#include "modeltools/VaultCodeProject.h"
#include "modeltools/VaultCodeReader.h"
#include "modeltools/VaultCodeWriter.h"

namespace {
bool IsBlank(QChar ch) {
    // Line ends do not count as blank here, unlike with isSpace. Wrapping and gap closing rely on
    // this to stay within one line.
    return ch == u' ' || ch == u'\t';
}

bool IsLineEnd(QChar ch) {
    return ch == u'\r' || ch == u'\n';
}

// Every node of the tree, the node first.
void ForEachNode(TVaultCodeObject* node, const std::function<void(TVaultCodeObject*)>& action) {
    // The child count is read again at each step, so an action should change places only and leave
    // the child lists alone.
    action(node);
    for (int i = 0; i < node->ObjectCount(); ++i)
        ForEachNode(node->Objects(i), action);
}
} // namespace

// --- TVaultCodeClassChangeInfo ---

TVaultCodeClassChangeInfo::TVaultCodeClassChangeInfo(
    TVaultCodeClass* instance, TVaultCodeChangeType changeType, const QString& oldName,
    const QList<QPair<QString, TVaultCodeAttribute*>>& changedAttributes,
    const QList<TVaultCodeAttribute*>& newAttributes)
    : m_instance(instance), m_changeType(changeType), m_oldName(oldName),
      m_changedAttributes(changedAttributes), m_newAttributes(newAttributes) {}

bool TVaultCodeClassChangeInfo::IsNewAttribute(const TVaultCodeAttribute* attribute) const {
    // Attributes are compared by pointer, so another object with the same name does not count as
    // new.
    return m_newAttributes.contains(attribute);
}

bool TVaultCodeClassChangeInfo::IsChangedAttribute(const TVaultCodeAttribute* attribute,
                                                   QString& oldName) const {
    // The old name is handed out only on a match; otherwise the caller's string stays as it was.
    for (const auto& [name, changed] : m_changedAttributes)
        if (changed == attribute) {
            oldName = name;
            return true;
        }
    return false;
}

bool TVaultCodeClassChangeInfo::IsDeletedAttribute(const TVaultCodeAttribute* attribute) const {
    const QString name = attribute->Name();
    // If the class still has an attribute of this name, the one asked about is gone only when the
    // present holder of the name is new and took its place.
    if (m_instance)
        if (TVaultCodeAttribute* same = m_instance->FindAttribute(name)) return IsNewAttribute(same);
    // No attribute has the name now, but it may be the old name of a renamed one. If "Price"
    // became "Cost", the pair with "Price" is found here and the attribute does not count as
    // deleted.
    for (const auto& changed : m_changedAttributes)
        if (changed.first.compare(name, Qt::CaseInsensitive) == 0) return false;
    return true;
}

// --- TVaultCodeModifier: life and cursor ---

TVaultCodeModifier::TVaultCodeModifier(QString& code, TVaultCodeProject* baseProject)
    : m_code(code), m_baseProject(baseProject), m_project(std::make_unique<TVaultCodeProject>()) {
    const qsizetype lf = code.indexOf(u'\n');
    // The first line feed decides for the whole text. Without a carriage return before it, lines
    // end in LF. A text with no line feed, or with one as its very first character, gets CR LF.
    m_lineEnd = lf > 0 && code.at(lf - 1) != u'\r' ? QStringLiteral("\n") : QStringLiteral("\r\n");
    m_module = m_project->LoadModule(code, QString(), scImplementation);
    // Columns and lines count from 1, offsets from 0.
    Reopen({1, 1, 0});
}

TVaultCodeModifier::~TVaultCodeModifier() = default;

TVaultTextPos TVaultCodeModifier::CursorPos() const {
    return m_cursor;
}

void TVaultCodeModifier::SetCursorPos(const TVaultTextPos& pos) {
    // The place is stored unchecked, so its column, line and offset must agree. SetCursorOffset
    // works out all three from the offset.
    m_cursor = pos;
}

void TVaultCodeModifier::SetCursorOffset(qint64 offset) {
    SetCursorPos(PosAt(offset));
}

void TVaultCodeModifier::Reopen(const TVaultTextPos& pos) {
    // The next call of Reader builds a new one from the changed text, so a reference obtained
    // before an edit must not be used after it.
    m_reader.reset();
    m_cursor = pos;
}

TVaultCodeReader& TVaultCodeModifier::Reader() {
    if (!m_reader) m_reader = std::make_unique<TVaultCodeReader>(m_code);
    // The reader is set to the cursor on every call. Whoever moves it must call SyncCursor
    // afterwards, or the move is lost.
    m_reader->SetPosition(m_cursor);
    return *m_reader;
}

void TVaultCodeModifier::SyncCursor() {
    if (m_reader) m_cursor = m_reader->Position();
}

void TVaultCodeModifier::ShiftLineStarts(qint64 offset, qint64 len, const QString& inserted) {
    // This must run before the text changes, as the tests below look at the old characters. A
    // positive length is an insertion, a negative one a deletion. An empty cache needs no care,
    // since PosAt will build it.
    if (m_lineStarts.empty()) return;
    // A carriage return at either side of the edit may pair with a line feed anew: counted afresh.
    const auto isReturn = [this](qint64 at) {
        return at >= 0 && at < m_code.size() && m_code.at(at) == u'\r';
    };
    // The three cases are a carriage return just before the edit, one ending the inserted text and
    // one ending the deleted text.
    if (isReturn(offset - 1) || (len > 0 && inserted.endsWith(u'\r')) ||
        (len < 0 && isReturn(offset - len - 1))) {
        m_lineStarts.clear();
        return;
    }
    // A line that starts exactly at the edit keeps its start; only later ones are touched.
    // Deleting 5 characters at offset 10 drops the starts from 11 to 15 and moves the rest back by
    // 5.
    auto first = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), offset);
    if (len < 0) first = m_lineStarts.erase(first, std::upper_bound(first, m_lineStarts.end(), offset - len));
    for (auto it = first; it != m_lineStarts.end(); ++it)
        *it += len;
    std::vector<qint64> added;
    for (qsizetype i = 0; i < inserted.size(); ++i)
        if (const QChar ch = inserted.at(i);
            ch == u'\n' || (ch == u'\r' && (i + 1 == inserted.size() || inserted.at(i + 1) != u'\n')))
            added.push_back(offset + i + 1);
    // The new starts lie after the edit and before the shifted ones, so the list stays sorted for
    // the binary searches. Inserting "ab", a line feed and "cd" at offset 10 adds the start 13.
    m_lineStarts.insert(first, added.begin(), added.end());
}

TVaultTextPos TVaultCodeModifier::PosAt(qint64 offset) const {
    // An offset outside the text is taken as its beginning or end.
    offset = qBound<qint64>(0, offset, m_code.size());
    if (m_lineStarts.empty()) {
        // A line starts after a line feed, or after a carriage return that no line feed follows.
        m_lineStarts.push_back(0);
        for (qsizetype i = 0; i < m_code.size(); ++i) {
            const QChar ch = m_code.at(i);
            if (ch == u'\n' || (ch == u'\r' && (i + 1 == m_code.size() || m_code.at(i + 1) != u'\n')))
                m_lineStarts.push_back(i + 1);
        }
    }
    // Between a carriage return and its line feed the new line has begun already.
    const qint64 probe =
        offset > 0 && offset < m_code.size() && m_code.at(offset - 1) == u'\r' ? offset + 1 : offset;
    // The first start is 0 and the probe is never negative, so there is always a line to step back
    // to.
    const auto line = std::upper_bound(m_lineStarts.begin(), m_lineStarts.end(), probe) - 1;
    const qint64 column = qMax<qint64>(offset - *line, 0) + 1;
    return {qint32(column), qint32(line - m_lineStarts.begin() + 1), offset};
}

TVaultTextPos TVaultCodeModifier::CodeStart(TVaultCodeObject* node) const {
    qint64 at = node->StartPos().Offset;
    const qint64 size = m_code.size();
    const auto skipTo = [&](qint64 from, const QString& close) {
        // A comment that is never closed reaches to the end of the text.
        const qsizetype end = m_code.indexOf(close, from);
        at = end < 0 ? size : end + close.size();
    };
    while (at < size) {
        const QChar ch = m_code.at(at);
        if (ch.isSpace())
            ++at;
        else if (ch == u'{')
            skipTo(at + 1, QStringLiteral("}"));
        else if (ch == u'(' && at + 1 < size && m_code.at(at + 1) == u'*')
            skipTo(at + 2, QStringLiteral("*)"));
        else if (ch == u'/' && at + 1 < size && m_code.at(at + 1) == u'/')
            skipTo(at + 2, QStringLiteral("\n"));
        else
            break;
    }
    // Leading comments may run past a node without code of its own, so the result is held at the
    // node's end.
    return PosAt(qMin(at, node->EndPos().Offset));
}

TVaultTextPos TVaultCodeModifier::CodeEnd(TVaultCodeObject* node) const {
    qint64 at = node->EndPos().Offset;
    // Only white space is taken off, not comments, and never beyond the node's start.
    while (at > node->StartPos().Offset && m_code.at(at - 1).isSpace())
        --at;
    return PosAt(at);
}

void TVaultCodeModifier::MoveCursor(int count) {
    TVaultCodeReader& reader = Reader();
    // Only one of the two loops runs, depending on the sign, and the move stops quietly at either
    // end of the text.
    for (; count > 0 && !reader.Eof(); --count)
        reader.ReadChar();
    for (; count < 0 && reader.Position().Offset > 0; ++count)
        reader.BackChar();
    SyncCursor();
}

QChar TVaultCodeModifier::NextChar() {
    TVaultCodeReader& reader = Reader();
    // This only looks ahead, so the cursor need not be synchronized. At the end of the text the
    // result is a null character.
    return reader.Eof() ? QChar() : reader.NextChar();
}

QString TVaultCodeModifier::ReadToken() {
    QString token = Reader().ReadToken();
    SyncCursor();
    return token;
}

void TVaultCodeModifier::SkipSpace() {
    Reader().SkipSpace();
    SyncCursor();
}

bool TVaultCodeModifier::Skip(const QString& str) {
    // The text need not stand at the cursor: everything up to and including the next match is
    // passed, whatever its case. Without a match the cursor stays.
    const qsizetype at = m_code.indexOf(str, CursorPos().Offset, Qt::CaseInsensitive);
    if (at < 0) return false;
    SetCursorOffset(at + str.size());
    return true;
}

bool TVaultCodeModifier::SkipLine() {
    // Searching for the line feed alone also covers CR LF. On a last line without one the result
    // is false and the cursor stays.
    return Skip(QStringLiteral("\n"));
}

void TVaultCodeModifier::SkipText() {
    TVaultCodeReader& reader = Reader();
    while (!reader.Eof() && !reader.IsSpace(reader.NextChar()))
        reader.ReadChar();
    SyncCursor();
}

bool TVaultCodeModifier::FindText(const QString& text, bool back) {
    const qint64 cursor = CursorPos().Offset;
    qsizetype at = -1;
    // The cursor goes to the start of the match, and a forward search can match at the cursor
    // itself, so repeating it finds the same place. A backward match must end at or before the
    // cursor: from 10, three characters are sought from 7 down. The length test matters because Qt
    // counts a negative start from the end.
    if (!back)
        at = m_code.indexOf(text, cursor, Qt::CaseInsensitive);
    else if (cursor >= text.size())
        at = m_code.lastIndexOf(text, cursor - text.size(), Qt::CaseInsensitive);
    if (at < 0) return false;
    SetCursorOffset(at);
    return true;
}

bool TVaultCodeModifier::EnterComment(bool back) {
    if (!back) {
        const bool entered = Reader().EnterComment();
        SyncCursor();
        return entered;
    }
    qint64 at = CursorPos().Offset;
    // Going back, only white space may lie between the cursor and the closing brace, and only
    // brace comments are recognized. On success the cursor stands just after the opening brace;
    // otherwise it does not move.
    while (at > 0 && m_code.at(at - 1).isSpace())
        --at;
    if (at == 0 || m_code.at(at - 1) != u'}') return false;
    const qsizetype open = m_code.lastIndexOf(u'{', at - 1);
    if (open < 0) return false;
    SetCursorOffset(open + 1);
    return true;
}

// --- TVaultCodeModifier: editing ---

QString TVaultCodeModifier::WithLineEnds(const QString& text) const {
    if (m_lineEnd == QStringLiteral("\r\n")) return text;
    QString result = text;
    // Only CR LF pairs are replaced, so a line feed standing alone stays as it is.
    return result.replace(QStringLiteral("\r\n"), m_lineEnd);
}

QString TVaultCodeModifier::Wrapped(const QString& text) const {
    // A broken line goes on indented like the cursor's line, and no line passes column 80.
    const TVaultTextPos cursor = CursorPos();
    qint64 lineStart = cursor.Offset - (cursor.Column - 1);
    QString indent;
    for (qint64 i = qMax<qint64>(lineStart, 0); i < m_code.size() && IsBlank(m_code.at(i)); ++i)
        indent += m_code.at(i);
    const QString breakText = m_lineEnd + indent;
    constexpr int kLastColumn = 80;
    QString result;
    QString line;
    int startColumn = cursor.Column;
    for (const QChar ch : text) {
        line += ch;
        // The sum is the column of the character just added. Starting at column 75, six characters
        // reach column 80 and the seventh forces a break.
        if (startColumn + line.size() - 1 <= kLastColumn || IsLineEnd(ch)) continue;
        // Break after the last break character of the line, when there is one.
        qsizetype at = line.size() - 2;
        while (at >= 0 && !(IsBlank(line.at(at)) || line.at(at) == u','))
            --at;
        // A stretch with no blank or comma passes the limit and is tried again at the next
        // character, so it breaks at the first chance after it.
        if (at < 0) continue;
        // A comma stays at the end of the upper line, while blanks on both sides of the break are
        // dropped.
        QString head = line.left(at + 1);
        while (!head.isEmpty() && IsBlank(head.back()))
            head.chop(1);
        QString tail = line.mid(at + 1);
        while (!tail.isEmpty() && IsBlank(tail.front()))
            tail.remove(0, 1);
        result += head + breakText;
        line = tail;
        startColumn = int(indent.size()) + 1;
    }
    return result + line;
}

void TVaultCodeModifier::InsertText(const QString& str, bool wrap) {
    const QString text = wrap ? Wrapped(WithLineEnds(str)) : WithLineEnds(str);
    // An empty insertion changes nothing and keeps the current reader.
    if (text.isEmpty()) return;
    const TVaultTextPos at = CursorPos();
    // The line starts are shifted first because that step reads the characters around the cursor
    // as they were.
    ShiftLineStarts(at.Offset, text.size(), text);
    m_code.insert(at.Offset, text);
    TVaultTextPos end = at;
    // The previous character is passed along so that a CR LF pair can be told from two separate
    // line ends.
    for (qsizetype i = 0; i < text.size(); ++i)
        VaultTextFiler::AdvanceTextPos(end, text.at(i), i > 0 ? text.at(i - 1) : QChar());
    // The shift is the distance from the start to the end of the new text. Its column part is
    // negative when the text ends on a later line, further left than it began.
    m_project->Move(at, {end.Column - at.Column, end.Line - at.Line, text.size()}, m_insertMode == imBefore);
    Reopen(end);
}

void TVaultCodeModifier::DeleteText(qint64 len) {
    const TVaultTextPos at = CursorPos();
    // The length is cut at the end of the text, and zero or less deletes nothing.
    len = qMin(len, m_code.size() - at.Offset);
    if (len <= 0) return;
    // The end must be worked out while the text is still whole, since its line and column depend
    // on the deleted characters.
    const TVaultTextPos end = PosAt(at.Offset + len);
    // A place inside the deleted text ends up where the text was.
    ForEachNode(m_project.get(), [&](TVaultCodeObject* node) {
        for (auto [pos, set] : {std::pair{node->StartPos(), &TVaultCodeObject::SetStartPos},
                                std::pair{node->EndPos(), &TVaultCodeObject::SetEndPos}})
            if (pos.Line > 0 && pos.Offset > at.Offset && pos.Offset < end.Offset) (node->*set)(end);
    });
    ShiftLineStarts(at.Offset, -len, {});
    m_code.remove(at.Offset, len);
    m_project->Move(end, {at.Column - end.Column, at.Line - end.Line, -len}, true);
    Reopen(at);
}

void TVaultCodeModifier::DeleteTo(const TVaultTextPos& pos) {
    // A place before the cursor gives a negative length, which deletes nothing.
    DeleteText(pos.Offset - CursorPos().Offset);
}

void TVaultCodeModifier::DeleteFrom(const TVaultTextPos& pos) {
    const qint64 len = CursorPos().Offset - pos.Offset;
    if (len <= 0) return;
    // Deletion runs forward from the cursor, so the cursor goes to the start first; the length was
    // taken before that.
    SetCursorOffset(pos.Offset);
    DeleteText(len);
}

void TVaultCodeModifier::ReplaceText(qint64 len, const QString& str) {
    DeleteText(len);
    InsertText(str, false);
}

void TVaultCodeModifier::InsertNewLine(int count) {
    // A count below zero is treated as zero, and the empty text then inserts nothing.
    InsertText(m_lineEnd.repeated(qMax(count, 0)));
}

void TVaultCodeModifier::InsertNewLine(const TVaultTextPos& indentPos) {
    constexpr int kLastColumn = 80;
    // A column of 5 gives 4 blanks, so the new line starts under the given place. Columns outside
    // 1 to 80 give no indentation.
    const int blanks = indentPos.Column < 1 || indentPos.Column > kLastColumn ? 0 : indentPos.Column - 1;
    InsertText(m_lineEnd + QString(blanks, u' '));
}

void TVaultCodeModifier::InsertObjectText(TVaultCodeObject* object, int indentLevel) {
    InsertWritten({object}, indentLevel, false);
}

void TVaultCodeModifier::InsertObjectLines(const QList<TVaultCodeObject*>& objects, int indentLevel) {
    InsertWritten(objects, indentLevel, true);
}

void TVaultCodeModifier::InsertWritten(const QList<TVaultCodeObject*>& objects, int indentLevel,
                                       bool lineEnds) {
    TVaultCodeWriter writer{QString()};
    const TVaultTextPos origin = CursorPos();
    // The writer counts from the cursor, so the places it records in the nodes are those they will
    // have in the finished text.
    writer.SetOrigin(origin);
    for (int i = 0; i < indentLevel; ++i)
        writer.Indent();
    for (TVaultCodeObject* object : objects) {
        object->Write(writer);
        if (lineEnds) writer.WriteLn();
    }
    const QString written = VaultCodeWriter::BufferText(*writer.Stream());
    if (m_lineEnd != QStringLiteral("\r\n")) {
        // The writer ends lines with CR LF: the places it recorded lose one character for every
        // carriage return before them.
        QList<qint64> returns;
        for (qsizetype i = 0; i < written.size(); ++i)
            if (written.at(i) == u'\r' && i + 1 < written.size() && written.at(i + 1) == u'\n')
                returns.append(origin.Offset + i);
        const auto shifted = [&returns](TVaultTextPos pos) {
            // Only returns strictly before the place count. With the origin at 100 and "A", CR,
            // LF, "B" written, the return is at 101 and "B" moves from 103 to 102. Lines and
            // columns stay, as either line end makes one line.
            pos.Offset -= std::lower_bound(returns.begin(), returns.end(), pos.Offset) - returns.begin();
            return pos;
        };
        for (TVaultCodeObject* object : objects)
            ForEachNode(object, [&](TVaultCodeObject* node) {
                node->SetStartPos(shifted(node->StartPos()));
                node->SetEndPos(shifted(node->EndPos()));
            });
    }
    // The nodes have their final places already: the insertion must not move them again.
    for (TVaultCodeObject* object : objects)
        object->Lock();
    const auto unlock = [&objects] {
        for (TVaultCodeObject* object : objects)
            object->Unlock();
    };
    try {
        // The insertion turns CR LF into the text's own line end, which is what the places were
        // corrected for above. If it throws, the nodes are unlocked all the same.
        InsertText(written);
    } catch (...) {
        unlock();
        throw;
    }
    unlock();
}

void TVaultCodeModifier::EraseObject(TVaultCodeObject* object) {
    if (!object || !object->IsFiled()) return;
    // The white space after the object stays in the text. The cursor is left where the object
    // began, and the node itself stays in the tree.
    const TVaultTextPos end = CodeEnd(object);
    SetCursorPos(object->StartPos());
    DeleteTo(end);
}

void TVaultCodeModifier::DeleteObject(TVaultCodeObject* object) {
    EraseObject(object);
    // The node is freed even when it had no text to erase, so pointers to it are invalid
    // afterwards.
    delete object;
}

void TVaultCodeModifier::ReplaceObjectText(TVaultCodeObject* object) {
    // The test is repeated here because erasing would merely return, and the object would then be
    // inserted wherever the cursor happens to be.
    if (!object || !object->IsFiled()) return;
    EraseObject(object);
    InsertObjectText(object, 0);
}

void TVaultCodeModifier::CloseGap() {
    const qint64 cursor = CursorPos().Offset;
    qint64 lineStart = cursor;
    while (lineStart > 0 && !IsLineEnd(m_code.at(lineStart - 1))) {
        // Anything but blanks before the cursor means that the line is in use, and nothing is
        // removed.
        if (!IsBlank(m_code.at(lineStart - 1))) return;
        --lineStart;
    }
    // The first line of the text is never removed, even when it is blank.
    if (lineStart == 0) return;
    qint64 lineEnd = cursor;
    while (lineEnd < m_code.size() && IsBlank(m_code.at(lineEnd)))
        ++lineEnd;
    if (lineEnd < m_code.size() && m_code.at(lineEnd) == u'\r') ++lineEnd;
    // Other characters after the cursor, or a last line without a line feed, also leave the text
    // alone.
    if (lineEnd >= m_code.size() || m_code.at(lineEnd) != u'\n') return;
    SetCursorOffset(lineStart);
    // The blank line goes together with its own line end. In "a", CR, LF, two blanks, CR, LF, "b"
    // with the cursor at 4, the four characters from 3 to 6 are deleted and "b" follows directly
    // on the next line.
    DeleteText(lineEnd + 1 - lineStart);
}
