/*
 * Converts small values to and from text: quoted and delimited strings, identifiers, new ids and
 * fixed-width date texts. Dates are decoded into numbers and written as zero-padded digits by
 * helpers that hand the output pointer on, so date and time can share one buffer. Reading reverses
 * this by cutting fields at fixed places, and the length of a text alone decides whether it is a
 * date, a time or both. The functions keep no state between calls.
 */
#include "persistence/stream/VaultUtils.h"

#include "persistence/stream/VaultClasses.h"
#include "persistence/stream/VaultMessages.h"
#include "platform/SysUtils.h"

#include <QUuid>

#include <cmath>

namespace VaultUtils {

// The range test comes first because bitset::test throws for an index of 256 or more.
bool VaultCharInSet(QChar c, const CharSet& charSet) {
    return c.unicode() < 256 && charSet.test(c.unicode());
}

bool VaultCharsEqual(QChar c1, QChar c2, bool ignoreCase) {
    return ignoreCase ? c1.toLower() == c2.toLower() : c1 == c2;
}

bool VaultSameText(const QString& s1, const QString& s2, bool ignoreCase) {
    return s1.compare(s2, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
}

// Qt answers -1 when nothing is found, so adding 1 gives 0. The last "." of "a.b.c" is at index 3
// and yields 4.
int VaultRightPos(const QString& subStr, const QString& text, bool ignoreCase) {
    if (subStr.isEmpty()) return 0;
    return int(text.lastIndexOf(subStr, -1, ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive)) + 1;
}

// A single delimiter serves both ends, as does the first of three or more. "Ab" with "[]" and
// lowerCase gives "[ab]".
QString VaultEmbrace(const QString& text, const QString& delimiters, bool lowerCase) {
    QString body = lowerCase ? text.toLower() : text;
    if (delimiters.isEmpty()) return body;
    const QChar closing = delimiters.size() == 2 ? delimiters.at(1) : delimiters.at(0);
    return delimiters.at(0) + body + closing;
}

// Quotes inside are doubled, so it's becomes 'it''s', which TVaultTextReader::ReadString takes as
// one literal.
QString VaultQuote(const QString& text, QChar quote) {
    QString doubled = text;
    doubled.replace(quote, QString(2, quote));
    return quote + doubled + quote;
}

// ASCII letters, digits and underscore, with no digit in front; empty text fails.
bool VaultIsValidIdent(const QString& text) {
    if (text.isEmpty()) return false;
    auto isAsciiLetter = [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
    if (!isAsciiLetter(text.at(0)) && text.at(0) != u'_') return false;
    for (QChar c : text)
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'_') return false;
    return true;
}

// Unlike TVaultTextReader::IsNumber, which accepts '.' alone as the decimal point.
bool VaultIsNumeric(const QString& text) {
    double value = 0;
    return TryStrToFloat(text, value);
}

// Adds to what the list already holds. With a comma as delimiter, "a, b,," adds "a", "b" and one
// empty piece; empty text adds nothing.
void VaultStrToList(const QString& text, QStringList& list, const CharSet& delimiters) {
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!VaultCharInSet(text.at(i), delimiters)) continue;
        list.append(Trim(text.mid(start, i - start)));
        start = i + 1;
    }
    if (start < text.size()) list.append(Trim(text.mid(start)));
}

QString VaultJoinStrings(const QStringList& strings, QChar delimiter) {
    return strings.join(delimiter);
}

// Pieces are not trimmed. An index below 1 gives an empty string, as does one past the last piece.
QString VaultPartStr(const QString& text, int index, QChar delimiter) {
    if (index < 1) return QString();
    const QStringList pieces = text.split(delimiter);
    return index <= pieces.size() ? pieces.at(index - 1) : QString();
}

QString VaultGenerateId() {
    const QUuid uuid = QUuid::createUuid();
    // The GUID as it lies in memory: the first three fields little-endian, then the eight bytes.
    uchar bytes[16];
    // Lowest byte first: a data1 of 0x01020304 starts the id with 04030201, unlike the usual GUID
    // text.
    for (int i = 0; i < 4; ++i)
        bytes[i] = uchar(uuid.data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        bytes[4 + i] = uchar(uuid.data2 >> (8 * i));
        bytes[6 + i] = uchar(uuid.data3 >> (8 * i));
    }
    for (int i = 0; i < 8; ++i)
        bytes[8 + i] = uuid.data4[i];
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), 16).toHex().toUpper());
}

namespace {
// Zero-padded decimal digits written straight into a buffer: documents write one such text for every
// date attribute, so this stays off the general formatter.
QChar* putDigits(QChar* out, int value, int width) {
    // Fills from the right, so 7 in width 2 is "07". Digits beyond the width are dropped, and the
    // value must not be negative.
    for (int i = width - 1; i >= 0; --i) {
        out[i] = QChar(u'0' + value % 10);
        value /= 10;
    }
    return out + width;
}

QChar* putDate(QChar* out, TDateTime value) {
    int y, m, d;
    DateTime::DecodeDate(value, y, m, d);
    out = putDigits(out, y, 4);
    out = putDigits(out, m, 2);
    return putDigits(out, d, 2);
}

QChar* putTime(QChar* out, TDateTime value) {
    int h, n, s, z;
    DateTime::DecodeTime(value, h, n, s, z);
    out = putDigits(out, h, 2);
    out = putDigits(out, n, 2);
    out = putDigits(out, s, 2);
    return putDigits(out, z, 3);
}
} // namespace

QString VaultDateToStr(TDateTime value) {
    // The buffer starts uninitialized, so its length must equal what the helper writes: 8 for a
    // date, 9 for a time, 17 for both.
    QString text(8, Qt::Uninitialized);
    putDate(text.data(), value);
    return text;
}

QString VaultTimeToStr(TDateTime value) {
    QString text(9, Qt::Uninitialized);
    putTime(text.data(), value);
    return text;
}

QString VaultDateTimeToStr(TDateTime value) {
    QString text(17, Qt::Uninitialized);
    // putDate returns the place just after its eight digits, where the time begins.
    putTime(putDate(text.data(), value), value);
    return text;
}

namespace {
// Counts from 1: field 5 of length 2 in "20240315" reads "03" and gives 3.
int field(const QString& text, int from, int length) {
    // Documents hold plain digits, read in place: every date of a document comes through here.
    if (from - 1 + length <= text.size()) {
        int value = 0;
        int i = from - 1;
        for (; i < from - 1 + length && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i)
            value = value * 10 + (text.at(i).unicode() - u'0');
        if (i == from - 1 + length) return value;
    }
    bool ok = false;
    // Reached when the text is too short or holds something other than plain digits. In "2024" the
    // month is an empty piece, so it becomes 0.
    const int value = text.mid(from - 1, length).toInt(&ok);
    return ok ? value : 0;
}
} // namespace

TDateTime VaultStrToDate(const QString& text) {
    return DateTime::EncodeDate(field(text, 1, 4), field(text, 5, 2), field(text, 7, 2));
}

TDateTime VaultStrToTime(const QString& text) {
    return DateTime::EncodeTime(field(text, 1, 2), field(text, 3, 2), field(text, 5, 2), field(text, 7, 3));
}

TDateTime VaultStrToDateTime(const QString& text) {
    // With 17 characters the first 8 are the date and the rest the time; their sum is whole days
    // plus a fraction of a day.
    switch (text.size()) {
    case 8:
        return VaultStrToDate(text);
    case 9:
        return VaultStrToTime(text);
    case 17:
        return VaultStrToDate(text.left(8)) + VaultStrToTime(text.mid(8));
    default:
        throw EVaultConversionError(Format(VaultMessages::MsgSInvalidDateTime(), {text}));
    }
}

// Cuts toward zero, so 45000.75 gives 45000.
TDateTime VaultDatePart(TDateTime value) {
    return std::trunc(value);
}

// What VaultDatePart leaves over, 0.75 for 45000.75, so the two parts add up to the value.
TDateTime VaultTimePart(TDateTime value) {
    return value - std::trunc(value);
}

} // namespace VaultUtils
