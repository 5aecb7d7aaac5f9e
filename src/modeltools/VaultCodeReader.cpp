/*
 * Reads Pascal source on top of TVaultTextReader, as characters, tokens, literals and statements.
 * ReadChar steps over comments while m_ignoreComments is on; methods that must see the raw text
 * turn that off through a CommentSwitch guard, which restores it on return or throw. Several
 * methods that look for something and do not find it put the reader back, so that a caller can try
 * another reading from the same place. Errors are thrown as EVaultCodeError, which takes the
 * reader's position and severity at that moment.
 */
#include "modeltools/VaultCodeReader.h"

#include <algorithm>

namespace {
constexpr QChar kLineFeed = QChar(10);
constexpr QChar kCarriageReturn = QChar(13);
} // namespace

// --- EVaultCodeError ---

EVaultCodeError::EVaultCodeError(const QString& message, TVaultCodeReader* reader)
    : Exception(message), m_reader(reader) {
    if (reader) {
        m_position = reader->Position();
        m_severity = reader->ErrorSeverity();
    }
}

EVaultCodeError::EVaultCodeError(const QString& message, const TVaultTextPos& position,
                                 TVaultCodeErrorSeverity severity, TVaultCodeReader* reader)
    : Exception(message), m_position(position), m_severity(severity), m_reader(reader) {}

namespace VaultCodeReader {
// The static is made on the first call, and the reference lets a host assign its hook through this
// function.
TIdleProc& VaultCodeReaderIdle() {
    static TIdleProc hook;
    return hook;
}
} // namespace VaultCodeReader

// --- TVaultCodeReader ---

TVaultCodeReader::TVaultCodeReader(QIODevice* stream, bool freeStream)
    : TVaultTextReader(stream, freeStream) {
    // A virtual call during the base constructor cannot reach this override, and the member
    // initializer sets m_ignoreComments to false after it, so the override has to run here.
    TVaultCodeReader::Initialize();
}

TVaultCodeReader::TVaultCodeReader(const QString& text) : TVaultTextReader(text) {
    TVaultCodeReader::Initialize();
}

void TVaultCodeReader::Initialize() {
    TVaultTextReader::Initialize();
    m_ignoreComments = true;
}

// Ch is already consumed, while the second character of "(*" or "//" is only peeked at, so a lone
// "(" or "/" leaves the position alone. The text is read with the base ReadChar, since the
// override would skip comments within the comment. An unclosed comment runs to the end and still
// counts as skipped.
bool TVaultCodeReader::SkipComment(QChar ch) {
    if (ch == u'{') {
        while (!Eof())
            if (TVaultTextReader::ReadChar() == u'}') break;
        return true;
    }
    if (ch == u'(' && NextChar() == u'*') {
        TVaultTextReader::ReadChar();
        // Starts out null so that the star of the opener cannot also close the comment: "(*)*)"
        // ends at the second ")".
        QChar previous;
        while (!Eof()) {
            const QChar c = TVaultTextReader::ReadChar();
            if (previous == u'*' && c == u')') break;
            previous = c;
        }
        return true;
    }
    if (ch == u'/' && NextChar() == u'/') {
        // A line comment ends with its line, whether the line ends in CR LF, LF or CR.
        while (!Eof()) {
            const QChar c = TVaultTextReader::ReadChar();
            if (c == kLineFeed || c == kCarriageReturn) break;
        }
        return true;
    }
    return false;
}

QChar TVaultCodeReader::ReadChar() {
    m_endBlank = false;
    QChar ch = TVaultTextReader::ReadChar();
    if (!m_ignoreComments) return ch;
    // Comments do not nest; several in a row are skipped one after the other (a loop, so that a
    // long run of comments never deepens the stack).
    const bool constAware = m_constAware;
    m_constAware = false;
    while (SkipComment(ch)) {
        if (Eof()) {
            m_constAware = constAware;
            m_endBlank = true;
            return QChar(u' ');
        }
        ch = TVaultTextReader::ReadChar();
    }
    m_constAware = constAware;
    return ch;
}

QChar TVaultCodeReader::BackChar() {
    // For "x{y" the second ReadChar answers a blank at offset 3; stepping back answers that blank
    // and stays at 3, and a further step back moves for real. The Eof test ignores a flag left
    // over from before the position was moved elsewhere.
    if (m_endBlank && Eof()) {
        m_endBlank = false;
        return QChar(u' ');
    }
    m_endBlank = false;
    return TVaultTextReader::BackChar();
}

QString TVaultCodeReader::ReadString() {
    // A literal may follow a comment (a token read starts before the comments it steps over):
    // those are skipped first, the literal itself is read with comment skipping off.
    const TVaultTextPos start = Position();
    if (m_ignoreComments) SkipSpace();
    CommentSwitch off(*this, false);
    QString literal = TVaultTextReader::ReadString();
    if (literal.isEmpty()) SetPosition(start);
    return literal;
}

bool TVaultCodeReader::Finished() {
    if (Eof()) return true;
    if (const auto& idle = VaultCodeReader::VaultCodeReaderIdle()) {
        bool continueReading = true;
        idle(continueReading);
        if (!continueReading) return true;
    }
    return false;
}

QString TVaultCodeReader::ReadStringValue() {
    const QString literal = ReadString();
    // The literal still has its quotes: 'ab' has size 4 and gives the 2 characters from index 1.
    // An empty literal and a missing one both give an empty string.
    if (literal.size() < 2) return QString();
    return literal.mid(1, literal.size() - 2);
}

QChar TVaultCodeReader::ReadTextChar() {
    CommentSwitch off(*this, false);
    return ReadChar();
}

void TVaultCodeReader::SkipBlanks() {
    CommentSwitch off(*this, false);
    SkipSpace();
}

bool TVaultCodeReader::EnterComment() {
    // With skipping on, ReadChar would swallow the whole comment instead of its brace. On success
    // the reader stands inside the comment, at its first non-blank character.
    CommentSwitch off(*this, false);
    if (Eof() || NextChar() != u'{') return false;
    ReadChar();
    SkipSpace();
    return true;
}

QString TVaultCodeReader::ReadStatement() {
    return ReadNext(QStringLiteral(";"), false);
}

QString TVaultCodeReader::ReadRestOfStatement() {
    QString text = ReadNext(QStringLiteral(";"), true);
    // Stopping before the ";" leaves it out of the text too.
    if (NextCharIs(u';') && text.endsWith(u';')) text.chop(1);
    return text;
}

QString TVaultCodeReader::TextSince(const TVaultTextPos& start) {
    QString text;
    const qint64 end = Position().Offset;
    text.reserve(qsizetype(std::max<qint64>(end - start.Offset, 0)));
    for (qint64 offset = start.Offset; offset < end; ++offset)
        text += CharAt(offset);
    return text;
}

bool TVaultCodeReader::ReadEndOfStatement(bool required) {
    // Blanks stay skipped even when the answer is false, and a comment before the ";" is not
    // stepped over.
    SkipBlanks();
    if (NextCharIs(u';')) {
        ReadChar();
        return true;
    }
    if (required) ErrorExpected(QStringLiteral(";"), true);
    return false;
}

void TVaultCodeReader::ReadTokenMatching(const QString& word) {
    SkipBlanks();
    const QString token = ReadToken();
    if (token.compare(word, Qt::CaseInsensitive) != 0) {
        // Unreading comes before the throw because the error records the reader's current
        // position.
        UnreadToken();
        ErrorExpected(word, true);
    }
}

QString TVaultCodeReader::ReadTokenIgnoring(const QString& word) {
    for (;;) {
        QString token = ReadToken();
        // An empty token ends the loop too, otherwise an empty Word would repeat forever at the
        // end of the text.
        if (token.isEmpty() || token.compare(word, Qt::CaseInsensitive) != 0) return token;
    }
}

int TVaultCodeReader::ReadInteger() {
    bool ok = false;
    const int value = ReadToken().toInt(&ok);
    if (!ok) ErrorExpected(QStringLiteral("integer value"), false);
    return value;
}

QString TVaultCodeReader::ReadMacro(const QList<QPair<QString, QString>>& macros) {
    SkipBlanks();
    const QString token = ReadToken();
    for (const auto& [name, value] : macros)
        if (token.compare(name, Qt::CaseInsensitive) == 0) return value;
    UnreadToken();
    return ReadString();
}

// Names carry the prefix and the source text does not: with prefix "pf" and names "pfA", "pfB",
// the token "b" matches index 1 and sets bit value 2. Bits already in Flags are kept, and Names
// must stay within 32 entries to fit the shift. The first token that matches nothing is unread for
// the caller.
bool TVaultCodeReader::ReadFlags(quint32& flags, const QStringList& names, const QString& prefix) {
    bool any = false;
    while (!Finished()) {
        QString token = ReadToken();
        qsizetype index = -1;
        for (qsizetype i = 0; i < names.size() && !token.isEmpty() && index < 0; ++i)
            if (names.at(i).compare(prefix + token, Qt::CaseInsensitive) == 0) index = i;
        if (index < 0) {
            UnreadToken();
            break;
        }
        flags |= quint32(1) << index;
        any = true;
        ReadStatement();
    }
    return any;
}

bool TVaultCodeReader::Find(const QString& text) {
    const TVaultTextPos start = Position();
    ReadNext(text, true);
    if (Eof()) {
        // ReadNext stops before a match, so reaching the end of the text means there was none.
        SetPosition(start);
        return false;
    }
    return true;
}

bool TVaultCodeReader::NextCharIs(QChar ch) {
    return !Eof() && NextChar() == ch;
}

void TVaultCodeReader::ErrorExpected(const QString& expected, bool quote) {
    ErrorMessage(QStringLiteral("Expected ") + (quote ? u'\'' + expected + u'\'' : expected));
}

void TVaultCodeReader::ErrorMessage(const QString& message) {
    throw EVaultCodeError(message, this);
}
