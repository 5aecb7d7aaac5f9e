#pragma once

#include "platform/FormatSettings.h"

#include <QChar>
#include <QString>

#include <vector>

// Edit masks: the pattern a masked edit lays its text out with, and the display of a value through it.
// A mask is "body;save-literals;blank": the body lists the positions, "0" in the second field means the
// literals are not part of the value (anything else, or no field, means they are), and the first
// character of the third field is shown for a position without a character ("_" when there is none).
// Body characters: "L"/"l" letter, "A"/"a" letter or digit, "C"/"c" any character (upper case required,
// lower case optional), "0" digit required, "9" digit optional, "#" digit or sign optional; ":" and "/"
// the time and date separators of the settings; "_" a literal blank; "\" makes the next character a
// literal; ">" upper case from here on, "<" lower case, "<>" no case conversion; "!" puts missing
// characters at the start of the text instead of the end. Any other character is a literal.
namespace MaskText {

enum class CharKind {
    Literal,
    LetterRequired,
    LetterOptional,
    AlphaNumRequired,
    AlphaNumOptional,
    AnyRequired,
    AnyOptional,
    DigitRequired,
    DigitOptional,
    DigitOrSignOptional,
};

enum class CharCase { None, Upper, Lower };

// One character place of the text.
struct Position {
    CharKind kind = CharKind::Literal;
    // The character a literal place always shows; null for a place that takes input.
    QChar literal;
    // The conversion of a character put here.
    CharCase charCase = CharCase::None;

    bool IsLiteral() const { return kind == CharKind::Literal; }
    bool IsRequired() const;
    // Whether a typed character may stand here (a literal place takes only its literal).
    bool Accepts(QChar c) const;
    // c as it is shown here, after the case conversion.
    QChar Converted(QChar c) const;
};

class EditMask {
public:
    // Parses the mask; ":" and "/" take the separators of fs.
    explicit EditMask(const QString& mask, const FormatSettings& fs = FormatSettings::Current());

    const std::vector<Position>& Positions() const { return m_positions; }
    bool SavesLiterals() const { return m_savesLiterals; }
    QChar BlankChar() const { return m_blankChar; }
    // "!": missing characters are leading blanks (the value is aligned to the end of the text).
    bool LeadingBlanks() const { return m_leadingBlanks; }

    // The value laid out over the positions, one character each, with the case conversions applied.
    // A value with saved literals has the mask's layout: its character at a literal place stands for
    // that literal. Otherwise the value holds only the characters of the input places and the literals
    // are inserted. A space, like a missing character, shows as the blank character; characters beyond
    // the mask are cut off at the end. A mask without positions leaves the value as it is.
    QString FormatText(const QString& value) const;
    // On a text laid out by FormatText (an edit's text): every required place holds a character it
    // accepts and no other input place holds a character it refuses.
    bool IsTextComplete(const QString& text) const;
    // On a text laid out by FormatText: no input place holds a character.
    bool IsTextEmpty(const QString& text) const;

private:
    bool isBlankAt(const QString& text, int index) const;

    std::vector<Position> m_positions;
    bool m_savesLiterals = true;
    QChar m_blankChar = u'_';
    bool m_leadingBlanks = false;
};

// EditMask(mask).FormatText(value) with the current settings.
QString FormatMaskText(const QString& mask, const QString& value);

} // namespace MaskText
