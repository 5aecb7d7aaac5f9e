/*
 * Turns a device of two-byte characters into text that is read or written one character at a time
 * while line and column are kept. Reading rests on ReadChar and BackChar: tokens, numbers, quoted
 * literals and identifiers are built from them, and look-ahead is undone by stepping back or by
 * restoring a saved position. The device's own position is the authority for the offset, whereas
 * line and column live only in m_position, so moving the stream directly leaves them stale. The
 * writer passes its characters through WriteChar, which advances the same position.
 */
#include "persistence/stream/VaultTextFiler.h"

#include "persistence/stream/VaultClasses.h"
#include "persistence/stream/VaultUtils.h"

#include <QBuffer>

#include <cstring>

namespace {
constexpr QChar kLineFeed = QChar(10);
constexpr QChar kCarriageReturn = QChar(13);

bool IsLineEnd(QChar ch) {
    return ch == kLineFeed || ch == kCarriageReturn;
}

// Copies the two bytes instead of casting the pointer, which keeps the read valid whatever the
// alignment of the array.
QChar FromBytes(const char bytes[2]) {
    char16_t unit = 0;
    std::memcpy(&unit, bytes, sizeof unit);
    return QChar(unit);
}

// The bytes are a deep copy, so the buffer outlives the string it came from. The data must be set
// before open, because QBuffer ignores setData while it is open.
std::unique_ptr<QIODevice> NewTextBuffer(const QString& text) {
    auto buffer = std::make_unique<QBuffer>();
    // The byte array overload: the (pointer, int) one would cut a text past 2 GB.
    buffer->setData(
        QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * qsizetype(sizeof(char16_t))));
    buffer->open(QIODevice::ReadWrite);
    return buffer;
}
} // namespace

namespace VaultTextFiler {
// Over CR LF the carriage return moves to column 1 of the next line, and the line feed then adds
// to the offset alone, so the pair counts as one line end.
void AdvanceTextPos(TVaultTextPos& pos, QChar ch, QChar previous) {
    if (ch == kCarriageReturn || (ch == kLineFeed && previous != kCarriageReturn)) {
        ++pos.Line;
        pos.Column = 1;
    } else if (ch != kLineFeed) {
        ++pos.Column;
    }
    ++pos.Offset;
}

// Going back over CR LF, the line feed changes only the offset; line and column are restored when
// the carriage return is stepped over.
void RetreatTextPos(TVaultTextPos& pos, QChar ch, QChar previous, qint32 previousLineColumn) {
    if (ch == kCarriageReturn || (ch == kLineFeed && previous != kCarriageReturn)) {
        --pos.Line;
        pos.Column = previousLineColumn;
    } else if (ch != kLineFeed) {
        --pos.Column;
    }
    --pos.Offset;
}
} // namespace VaultTextFiler

// --- TVaultTextFiler ---

TVaultTextFiler::TVaultTextFiler(QIODevice* stream, bool freeStream)
    : m_stream(stream), m_ownedStream(freeStream ? stream : nullptr) {
    // The member initializers have already taken the stream over when this test runs, so a later
    // failure in construction still frees an owned stream.
    if (!stream) throw EVaultError(QStringLiteral("Unassigned stream"));
    // A base constructor cannot reach an override: each class's constructor runs its own
    // Initialize, then the position is reset.
    TVaultTextFiler::Initialize();
    TVaultTextFiler::Reset();
}

TVaultTextFiler::TVaultTextFiler(std::unique_ptr<QIODevice> stream)
    : TVaultTextFiler(stream.release(), true) {}

TVaultTextFiler::TVaultTextFiler(const QString& text) : TVaultTextFiler(NewTextBuffer(text)) {}

TVaultTextFiler::~TVaultTextFiler() = default;

// Here both tests ask only whether the device is empty; the reader overrides them with tests of
// the position.
bool TVaultTextFiler::Bof() const {
    return m_stream->size() == 0;
}

bool TVaultTextFiler::Eof() const {
    return m_stream->size() == 0;
}

qint64 TVaultTextFiler::GetStreamPos() const {
    return m_stream->pos();
}

void TVaultTextFiler::Initialize() {}

bool TVaultTextFiler::IsSpace(QChar ch) const {
    return ch == QChar(9) || ch == kLineFeed || ch == kCarriageReturn || ch == u' ';
}

// ASCII only, and '#' counts. ReadIdent applies another rule: it takes letters of other scripts
// but not '#'.
bool TVaultTextFiler::IsIdentChar(QChar ch) const {
    const char16_t c = ch.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'#' ||
           c == u'_';
}

// Takes bytes, not characters: an odd value would pair halves of two neighbouring characters.
void TVaultTextFiler::SetStreamPos(qint64 bytePosition) {
    m_stream->seek(bytePosition);
}

void TVaultTextFiler::Reset() {
    SetStreamPos(0);
    m_position = TVaultTextPos{1, 1, 0};
    m_lastWritten = QChar();
}

// Converts the byte position to characters, so byte 6 is offset 3. Line and column are returned as
// tracked.
TVaultTextPos TVaultTextFiler::Position() {
    m_position.Offset = GetStreamPos() / 2;
    return m_position;
}

// Line and column are taken on trust, so pass a value obtained from Position. The last written
// character is forgotten because it need no longer stand before the new place.
void TVaultTextFiler::SetPosition(const TVaultTextPos& position) {
    m_position = position;
    SetStreamPos(position.Offset * 2);
    m_lastWritten = QChar();
}

// Answers a null character for a negative offset, an unreadable device or a short read. The stream
// position is put back, so callers can look around without disturbing m_position.
QChar TVaultTextFiler::CharAt(qint64 offset) const {
    if (offset < 0 || !m_stream->isReadable()) return QChar();
    const qint64 saved = m_stream->pos();
    char bytes[2];
    QChar result;
    if (m_stream->seek(offset * 2) && m_stream->read(bytes, 2) == 2) result = FromBytes(bytes);
    m_stream->seek(saved);
    return result;
}

// The remembered character comes first, since a write-only device would make CharAt answer null
// and CR LF would then count as two lines.
QChar TVaultTextFiler::PreviousChar() const {
    if (!m_lastWritten.isNull()) return m_lastWritten;
    return CharAt(GetStreamPos() / 2 - 1);
}

// --- TVaultTextReader ---

TVaultTextReader::TVaultTextReader(QIODevice* stream, bool freeStream) : TVaultTextFiler(stream, freeStream) {
    TVaultTextReader::Initialize();
}

TVaultTextReader::TVaultTextReader(std::unique_ptr<QIODevice> stream) : TVaultTextFiler(std::move(stream)) {
    TVaultTextReader::Initialize();
}

TVaultTextReader::TVaultTextReader(const QString& text) : TVaultTextFiler(text) {
    TVaultTextReader::Initialize();
}

bool TVaultTextReader::Bof() const {
    return GetStreamPos() == 0;
}

bool TVaultTextReader::Eof() const {
    return GetStreamPos() >= m_stream->size();
}

// Runs after the base constructor, turning on the recognition of quoted literals and numbers;
// SetConstAware can turn it off later.
void TVaultTextReader::Initialize() {
    TVaultTextFiler::Initialize();
    m_constAware = true;
}

// The offset is noted before the read so that offset - 1 still means the preceding character. That
// one is fetched only for a line feed, the sole case where it matters, which spares other
// characters two seeks.
QChar TVaultTextReader::ReadChar() {
    const qint64 offset = GetStreamPos() / 2;
    char bytes[2] = {0, 0};
    m_stream->read(bytes, 2);
    const QChar ch = FromBytes(bytes);
    VaultTextFiler::AdvanceTextPos(m_position, ch, ch == kLineFeed ? CharAt(offset - 1) : QChar());
    return ch;
}

// Null means the end here, and since null is no space, AtSpace is false at the end.
QChar TVaultTextReader::NextChar() {
    if (Eof()) return QChar();
    return CharAt(GetStreamPos() / 2);
}

// Undoes one ReadChar. For a line end it scans back to find the column: in "ab", line feed, "cd",
// stepping back over the line feed passes b and a, giving column 3. Other characters need no scan.
QChar TVaultTextReader::BackChar() {
    const qint64 offset = GetStreamPos() / 2;
    if (offset <= 0) return QChar();
    const QChar ch = CharAt(offset - 1);
    const QChar previous = CharAt(offset - 2);
    qint32 lineColumn = 1;
    if (ch == kCarriageReturn || (ch == kLineFeed && previous != kCarriageReturn)) {
        // the column at which this line end stood: one more than the characters before it on its line
        for (qint64 i = offset - 2; i >= 0 && !IsLineEnd(CharAt(i)); --i)
            ++lineColumn;
    }
    VaultTextFiler::RetreatTextPos(m_position, ch, previous, lineColumn);
    SetStreamPos((offset - 1) * 2);
    return ch;
}

bool TVaultTextReader::AtSpace() {
    return IsSpace(NextChar());
}

// Leaves the reader on the first character that is not a space and answers whether the end was
// reached instead.
bool TVaultTextReader::SkipSpace() {
    while (!Eof()) {
        if (!IsSpace(ReadChar())) {
            BackChar();
            break;
        }
    }
    return Eof();
}

// Skips blanks and returns one token: a quoted literal, a number, a run of identifier characters,
// or any other single character. With constants recognised, "12ab" yields "12" and then "ab";
// without, it is one token. An empty result means the end of the text.
QString TVaultTextReader::ReadToken() {
    QString result;
    // The token position is recorded even at the end, so that unreading an empty token
    // never moves back over a token already read.
    m_tokenPos = Position();
    if (Eof()) return result;
    QChar ch;
    do {
        // Updated on each pass, so it ends on the token's first character, past the blanks.
        m_tokenPos = Position();
        ch = ReadChar();
    } while (IsSpace(ch) && !Eof());
    // The text ended in blanks: the token position moves to the end, and unreading does not return
    // to the last blank.
    if (IsSpace(ch)) {
        m_tokenPos = Position();
        return result;
    }
    if (m_constAware) {
        if (IsQuote(ch)) {
            SetPosition(m_tokenPos);
            return ReadString();
        }
        if (ch.isDigit() || ch == u'.') {
            SetPosition(m_tokenPos);
            result = ReadNumeric();
            if (!result.isEmpty()) return result;
            // ReadNumeric is virtual and may decline; the position is then back at the token
            // start, so its first character is read again.
            ch = ReadChar();
        }
    }
    if (!IsIdentChar(ch)) return QString(ch);
    result = ch;
    while (!Eof()) {
        ch = ReadChar();
        if (!IsIdentChar(ch)) {
            BackChar();
            break;
        }
        result += ch;
    }
    return result;
}

// Peeks by reading and stepping back. Blanks before the token stay skipped.
QString TVaultTextReader::NextToken() {
    QString token = ReadToken();
    UnreadToken();
    return token;
}

void TVaultTextReader::UnreadToken() {
    SetPosition(m_tokenPos);
}

// In "1.5e-3" the first loop takes "1.5", then the sign and one exponent digit bring the index to
// the end, so it is a number. "1." passes as well, but "." has no digit and fails.
bool TVaultTextReader::IsNumber(const QString& text) {
    qsizetype i = 0;
    int digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch >= u'0' && ch <= u'9') {
            ++digits;
        } else if (ch == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return false;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
        int exponentDigits = 0;
        for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
            ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

// Grows the result while it remains a number: "1.2.3" gives "1.2", and the second point is put
// back. If nothing is read, the skipped blanks are given back too.
QString TVaultTextReader::ReadNumeric() {
    const TVaultTextPos start = Position();
    SkipSpace();
    QString result;
    if (!Eof()) {
        const QChar ch = ReadChar();
        if (m_constAware && (ch.isDigit() || ch == u'.')) {
            result = ch;
            while (!Eof()) {
                const TVaultTextPos before = Position();
                const QChar next = ReadChar();
                if (!IsNumber(result + next)) {
                    SetPosition(before);
                    break;
                }
                result += next;
            }
        }
    }
    if (result.isEmpty()) SetPosition(start);
    return result;
}

// The result keeps its quotes and doubled quotes as stored: 'it''s' comes back with all seven
// characters. A literal that is never closed runs to the end of the text.
QString TVaultTextReader::ReadString() {
    const TVaultTextPos start = Position();
    SkipSpace();
    if (Eof()) return QString();
    const QChar quote = ReadChar();
    if (!m_constAware || !IsQuote(quote)) {
        SetPosition(start);
        return QString();
    }
    QString result(quote);
    while (!Eof()) {
        const QChar ch = ReadChar();
        result += ch;
        if (ch == quote) {
            // A quote followed by the same quote is content, so both are taken and reading goes
            // on.
            if (Eof() || NextChar() != quote) break;
            result += ReadChar();
        }
    }
    return result;
}

// Sets the token position, so UnreadToken works after it as well. A first character that is
// neither letter nor underscore yields an empty result and stays unread.
QString TVaultTextReader::ReadIdent(bool allowDots) {
    SkipSpace();
    m_tokenPos = Position();
    if (Eof()) return QString();
    QChar ch = ReadChar();
    if (!ch.isLetter() && ch != u'_') {
        SetPosition(m_tokenPos);
        return QString();
    }
    QString result(ch);
    while (!Eof()) {
        ch = ReadChar();
        if (!(ch.isLetterOrNumber() || ch == u'_' || (allowDots && ch == u'.'))) {
            BackChar();
            break;
        }
        result += ch;
    }
    return result;
}

QString TVaultTextReader::ReadNext(const QString& str, bool stopBefore) {
    QString result;
    // Characters read since the last quoted literal: only they can form a match. Testing
    // the end of what was read after every character finds a match wherever it starts, so
    // "**)" closes at "*)".
    qsizetype plain = 0;
    const auto matched = [&] {
        return !str.isEmpty() && plain >= str.size() &&
               QStringView(result).right(str.size()).compare(str, Qt::CaseInsensitive) == 0;
    };
    if (str.isEmpty()) return result;
    while (!Eof()) {
        // A literal is taken whole, so str is not found inside quotes; resetting the count keeps a
        // match from reaching back into it.
        if (m_constAware && IsQuote(NextChar())) {
            result += ReadString();
            plain = 0;
            continue;
        }
        result += ReadChar();
        ++plain;
        if (matched()) {
            if (stopBefore)
                for (qsizetype i = 0; i < str.size(); ++i)
                    BackChar();
            break;
        }
    }
    return result;
}

// Compares exactly, case included, from the current position without skipping blanks. A mismatch
// or early end restores the start.
bool TVaultTextReader::ReadMatching(const QString& str) {
    const TVaultTextPos start = Position();
    for (const QChar expected : str) {
        if (Eof() || ReadChar() != expected) {
            SetPosition(start);
            return false;
        }
    }
    return true;
}

// Compares whole tokens, so a word inside a recognised literal does not match. When nothing
// matches, the reader is left at the end.
bool TVaultTextReader::GotoToken(const QString& token, bool skip, bool ignoreCase) {
    for (;;) {
        const QString read = ReadToken();
        if (read.isEmpty()) return false;
        if (VaultUtils::VaultSameText(read, token, ignoreCase)) {
            if (!skip) UnreadToken();
            return true;
        }
    }
}

// --- TVaultTextWriter ---

void TVaultTextWriter::WriteChar(QChar ch) {
    // Must be fetched before the write, while the stream still stands right after the preceding
    // character.
    const QChar previous = ch == kLineFeed ? PreviousChar() : QChar();
    const char16_t unit = ch.unicode();
    m_stream->write(reinterpret_cast<const char*>(&unit), sizeof unit);
    VaultTextFiler::AdvanceTextPos(m_position, ch, previous);
    m_lastWritten = ch;
}

// Goes through the virtual WriteChar, so an override sees each character.
void TVaultTextWriter::WriteString(const QString& str) {
    for (const QChar ch : str)
        WriteChar(ch);
}
