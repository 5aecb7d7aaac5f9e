/*
 * Parses an edit mask into a list of positions, one per character of the displayed text, and uses
 * that list to lay out values and check entered text. The constructor splits off the fields after
 * the body, then turns body characters into literals or input kinds, while case and alignment
 * marks only change state. FormatText places a value without checking it against the kinds;
 * IsTextComplete and IsTextEmpty judge a text already laid out by position.
 */
#include "platform/MaskText.h"

namespace MaskText {

namespace {

constexpr QChar MaskFieldSeparator = u';';
constexpr QChar Escape = u'\\';

// The index of the first field separator of mask that no escape protects; -1 when there is none.
qsizetype bodyEnd(const QString& mask) {
    // An escape also hides the character after it, so in "0\;0;1" the separator found is the
    // second ";", at index 4.
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask[i] == Escape)
            ++i;
        else if (mask[i] == MaskFieldSeparator)
            return i;
    }
    return -1;
}

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The kind of a body character that takes input; Literal for every other character.
CharKind inputKind(QChar c) {
    switch (c.unicode()) {
    case u'L':
        return CharKind::LetterRequired;
    case u'l':
        return CharKind::LetterOptional;
    case u'A':
        return CharKind::AlphaNumRequired;
    case u'a':
        return CharKind::AlphaNumOptional;
    case u'C':
        return CharKind::AnyRequired;
    case u'c':
        return CharKind::AnyOptional;
    case u'0':
        return CharKind::DigitRequired;
    case u'9':
        return CharKind::DigitOptional;
    case u'#':
        return CharKind::DigitOrSignOptional;
    default:
        return CharKind::Literal;
    }
}

} // namespace

bool Position::IsRequired() const {
    return kind == CharKind::LetterRequired || kind == CharKind::AlphaNumRequired ||
           kind == CharKind::AnyRequired || kind == CharKind::DigitRequired;
}

bool Position::Accepts(QChar c) const {
    switch (kind) {
    case CharKind::Literal:
        return c == literal;
    case CharKind::LetterRequired:
    case CharKind::LetterOptional:
        // Letters are those of any script, while digits are limited to 0 to 9.
        return c.isLetter();
    case CharKind::AlphaNumRequired:
    case CharKind::AlphaNumOptional:
        return c.isLetter() || isAsciiDigit(c);
    case CharKind::AnyRequired:
    case CharKind::AnyOptional:
        return true;
    case CharKind::DigitRequired:
    case CharKind::DigitOptional:
        return isAsciiDigit(c);
    case CharKind::DigitOrSignOptional:
        return isAsciiDigit(c) || c == u'+' || c == u'-';
    }
    return false;
}

QChar Position::Converted(QChar c) const {
    switch (charCase) {
    case CharCase::Upper:
        return c.toUpper();
    case CharCase::Lower:
        return c.toLower();
    case CharCase::None:
        break;
    }
    return c;
}

EditMask::EditMask(const QString& mask, const FormatSettings& fs) {
    // The body may be followed by a save field and a blank character. "00/00;0;_" has the body
    // "00/00", values without literals, and "_" for unfilled places.
    const qsizetype end = bodyEnd(mask);
    const QString body = end < 0 ? mask : mask.left(end);
    if (end >= 0) {
        const QString fields = mask.mid(end + 1);
        const qsizetype second = fields.indexOf(MaskFieldSeparator);
        const QString save = second < 0 ? fields : fields.left(second);
        // Only a field starting with "0" turns the literals off; an empty field leaves them on.
        m_savesLiterals = !save.startsWith(u'0');
        // Taken by position rather than by splitting, so the blank character may itself be ";".
        if (second >= 0 && second + 1 < fields.size()) m_blankChar = fields[second + 1];
    }

    CharCase charCase = CharCase::None;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        Position p;
        // The case in force is copied into each position, so a later mark affects only the
        // positions after it. Marks leave the switch with continue and add no position.
        p.charCase = charCase;
        switch (c.unicode()) {
        case u'!':
            m_leadingBlanks = true;
            continue;
        case u'>':
            charCase = CharCase::Upper;
            continue;
        case u'<':
            // "<>" is one mark that ends case conversion, so the ">" is consumed here and not read
            // as the upper-case mark.
            if (i + 1 < body.size() && body[i + 1] == u'>') {
                charCase = CharCase::None;
                ++i;
            } else {
                charCase = CharCase::Lower;
            }
            continue;
        case u'\\':
            // A lone escape at the very end stands for itself.
            p.literal = i + 1 < body.size() ? body[++i] : c;
            break;
        case u':':
            p.literal = fs.TimeSeparator;
            break;
        case u'/':
            p.literal = fs.DateSeparator;
            break;
        case u'_':
            p.literal = u' ';
            break;
        default:
            p.kind = inputKind(c);
            if (p.kind == CharKind::Literal) p.literal = c;
        }
        m_positions.push_back(p);
    }
}

QString EditMask::FormatText(const QString& value) const {
    if (m_positions.empty()) return value;
    const qsizetype count = qsizetype(m_positions.size());
    // The result has exactly one character per position. Starting from blanks means that places
    // the value doesn't reach, or fills with a space, need no further work.
    QString text(count, m_blankChar);
    // The value's characters go to the places that take them: every place when the value carries the
    // literals, the input places otherwise.
    qsizetype places = 0;
    for (const Position& p : m_positions)
        if (m_savesLiterals || !p.IsLiteral()) ++places;
    // With "!" a short value fills the last places, so the missing characters lead.
    const qsizetype shift = m_leadingBlanks && value.size() < places ? places - value.size() : 0;
    qsizetype place = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const Position& p = m_positions[size_t(i)];
        const bool takesValue = m_savesLiterals || !p.IsLiteral();
        const qsizetype from = place - shift;
        // A literal uses up a character of the value only when values carry literals. With
        // "00/00;0;_" the value "1234" skips the separator, while with "1" as the save field
        // "12/34" lines up one to one. Characters beyond the last place are dropped.
        if (takesValue) ++place;
        if (p.IsLiteral()) {
            text[i] = p.literal;
        } else if (from >= 0 && from < value.size() && value[from] != u' ') {
            text[i] = p.Converted(value[from]);
        }
    }
    return text;
}

bool EditMask::isBlankAt(const QString& text, int index) const {
    // An index past the end counts as blank; testing it first also guards the character accesses
    // here and in IsTextComplete.
    return index >= text.size() || text[index] == u' ' || text[index] == m_blankChar;
}

bool EditMask::IsTextComplete(const QString& text) const {
    for (int i = 0; i < int(m_positions.size()); ++i) {
        const Position& p = m_positions[size_t(i)];
        if (p.IsLiteral()) continue;
        if (isBlankAt(text, i)) {
            // A blank is acceptable in an optional place, but a character the place doesn't accept
            // fails the text whether or not the place is required.
            if (p.IsRequired()) return false;
        } else if (!p.Accepts(text[i])) {
            return false;
        }
    }
    return true;
}

bool EditMask::IsTextEmpty(const QString& text) const {
    // Literals don't count as content, so a mask without input places is both empty and complete.
    for (int i = 0; i < int(m_positions.size()); ++i)
        if (!m_positions[size_t(i)].IsLiteral() && !isBlankAt(text, i)) return false;
    return true;
}

QString FormatMaskText(const QString& mask, const QString& value) {
    // The mask is parsed anew on each call; code that formats many values can keep one EditMask
    // instead.
    return EditMask(mask).FormatText(value);
}

} // namespace MaskText
