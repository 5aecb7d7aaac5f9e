#include "controls/base/NVXTranslators.h"

#include "platform/MaskText.h"

#include <QStringList>

namespace {

using MaskText::CharCase;
using MaskText::CharKind;

// Qt's optional places take the blank character as typed input, where a place of an edit mask takes
// only characters of its kind: a blank typed between a date and its time would land in the hour as a
// missing digit (20:30 stored as 02:03). Optional letter and digit places therefore become Qt's
// required ones, which refuse it; whether a place may stay blank is the mask's own check (MaskText),
// never Qt's acceptable-input state.
QChar qtPlace(CharKind kind) {
    switch (kind) {
    case CharKind::LetterRequired:
    case CharKind::LetterOptional:
        return u'A';
    case CharKind::AlphaNumRequired:
    case CharKind::AlphaNumOptional:
        return u'N';
    case CharKind::AnyRequired:
        return u'X';
    case CharKind::AnyOptional:
        return u'x';
    case CharKind::DigitRequired:
    case CharKind::DigitOptional:
        return u'9';
    case CharKind::DigitOrSignOptional:
        return u'#';
    case CharKind::Literal:
        break;
    }
    return {};
}

QChar caseSwitch(CharCase c) {
    switch (c) {
    case CharCase::Upper:
        return u'>';
    case CharCase::Lower:
        return u'<';
    case CharCase::None:
        break;
    }
    return u'!';
}

// The characters Qt reads as places, switches or the blank separator.
bool isQtMeta(QChar c) {
    static const QString meta = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    return meta.contains(c);
}

QString anyCase(const QString& pattern) {
    if (pattern == QLatin1String("*.*")) return QStringLiteral("*");
    QString result;
    for (const QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            result += u'[' + c.toLower() + c.toUpper() + u']';
        else
            result += c;
    }
    return result;
}

} // namespace

namespace NVXTranslators {

TQtInputMask EditMaskToInputMask(const QString& editMask, const FormatSettings& fs) {
    const MaskText::EditMask mask(editMask, fs);
    TQtInputMask result;
    result.KeepLiterals = mask.SavesLiterals();
    if (mask.Positions().empty()) return result;
    CharCase current = CharCase::None;
    for (const MaskText::Position& p : mask.Positions()) {
        if (p.IsLiteral()) {
            if (isQtMeta(p.literal)) result.InputMask += u'\\';
            result.InputMask += p.literal;
            continue;
        }
        if (p.charCase != current) {
            current = p.charCase;
            result.InputMask += caseSwitch(current);
        }
        result.InputMask += qtPlace(p.kind);
    }
    result.InputMask += u';';
    result.InputMask += mask.BlankChar();
    return result;
}

QString FileFilterToNameFilters(const QString& filter) {
    const QStringList pieces = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : pieces.at(i + 1).split(u';', Qt::SkipEmptyParts))
            patterns << anyCase(pattern.trimmed());
        filters << QStringLiteral("%1 (%2)").arg(pieces.at(i), patterns.join(u' '));
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace NVXTranslators
