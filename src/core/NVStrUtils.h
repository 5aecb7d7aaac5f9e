#pragma once

#include "platform/Currency.h"
#include "platform/DateTime.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>

#include <bitset>

// The library's small text helpers. Positions are 1-based and 0 means "not found", as the
// rest of the library counts them. Separators and formats come from the program-wide
// FormatSettings::Current(), so every text follows the user's locale.
//
// Case folding (CaseSensitive false) only treats "a".."z" as equal to "A".."Z": identifiers,
// keys and macro names are ASCII, and other letters must match exactly.
namespace NVStrUtils {

// A set of 8-bit characters; a character above 255 is never a member.
class CharSet {
public:
    CharSet() = default;
    // Every character of the text (those above 255 are ignored).
    CharSet(QStringView chars);
    CharSet(const char* chars) : CharSet(QString::fromLatin1(chars)) {}
    bool Contains(QChar ch) const { return ch.unicode() < 256 && m_bits.test(ch.unicode()); }

private:
    std::bitset<256> m_bits;
};

// --- characters and substrings ---------------------------------------------------------
int CountChar(QChar ch, const QString& text);
int CharCount(const QString& text, QChar ch);
// From below 1 searches from the start; a From past the end finds nothing.
int CharPos(QChar ch, const QString& text, bool caseSensitive, int from);
int PosEx(const QString& subStr, const QString& text, bool caseSensitive, int from);
int LastPos(const QString& subStr, const QString& text);
// The last occurrence of subStr in the zero-terminated text, or nullptr (also for an empty subStr).
const char16_t* StrRPos(const char16_t* text, const char16_t* subStr);
QString CopyFrom(const QString& text, int index);
QString RemoveFirst(const QString& subStr, const QString& text, bool caseSensitive, int from);
// Every occurrence of oldText at or after From replaced; the text before From is kept as it is.
QString ReplaceAll(const QString& oldText, const QString& newText, const QString& text, int from,
                   bool caseSensitive);
QString ReplaceChar(QChar oldCh, QChar newCh, const QString& text);
QString RemoveChar(const QString& text, QChar ch);
QString RemoveMinus(const QString& text);
QString RemoveThousandSeparators(const QString& text);
QString RemoveCharsInSet(const QString& text, const CharSet& set);
QString KeepCharsInSet(const QString& text, const CharSet& set);
QString PadLeft(const QString& text, int width, QChar ch);
QString StringOfChar(QChar ch, int count);
// Splits at every ch; parts is refilled with the parts whose index is at most maxIndex and the
// answer is the number of separators (parts beyond maxIndex are dropped).
int SplitByChar(QChar ch, const QString& text, QStringList& parts, int maxIndex);
// The non-empty values joined by the separator.
QString JoinStrings(const QStringList& values, const QString& separator);
// "fmMain_2" -> "fmMain": a trailing "_" followed by an integer goes.
QString StripNumberSuffix(const QString& name);
QString BoolToYesNo(bool flag);

// The argument orders above differ between functions (CaseSensitive before or after From):
// a call that swaps the two must not compile into a silent bool/int conversion.
int CharPos(QChar, const QString&, int, bool) = delete;
int PosEx(const QString&, const QString&, int, bool) = delete;
QString RemoveFirst(const QString&, const QString&, int, bool) = delete;
QString ReplaceAll(const QString&, const QString&, const QString&, bool, int) = delete;

// --- masks and formats of dates and times (the platform's format letters) -------------------
QString BlankDateMaskText();
QString BlankShortTimeText();
QString BlankLongTimeText();
QString BlankShortDateTimeText();
QString BlankLongDateTimeText();
QString BlankTimeMsText();
QString ZeroShortTimeText();
QString ZeroLongTimeText();
QString ShortTimeFormat();
QString LongTimeFormat();
// Two-digit day and month in the locale's order and the year with as many digits as the
// locale's short date format shows.
QString DateFormat4();
QString ShortDateTimeFormat();
QString LongDateTimeFormat();
// Whether a format writes a date in figures alone: day, month and year in any order parted by the date
// separator ("dd/mm/yyyy", "mm/dd/yy"), then perhaps a blank and the hours, minutes and seconds parted
// by the time separator. Such a text reads back whatever the locale's own order.
bool IsFigureDateFormat(const QString& format);
// The date-time of a text a figure date format wrote: day, month and year read in the format's order,
// with the locale's separators. A text that is none raises the platform's conversion error.
bool TryFormattedTextToDateTime(const QString& text, const QString& format, TDateTime& value);
TDateTime FormattedTextToDateTime(const QString& text, const QString& format);

// --- date and time texts ----------------------------------------------------------------
// Values given as variants hold a date-time as QDateTime, QDate, QTime, a number of days
// (TDateTime) or a text in the locale's format; a value whose text is empty counts as no value.
QString ShortDateTimeToText(TDateTime value);
QString LongDateTimeToText(TDateTime value);
QString ShortTimeToText(TDateTime value);
QString LongTimeToText(TDateTime value);
QString DateToYYYYMMDD(const QVariant& value);
QString DateTimeToYYYYMMDDHHNNSS(const QVariant& value);
// Null for a blank text, else a QDate; a non-numeric part raises EConvertError naming the
// format "AAAAMMGG", an impossible date the platform's date error.
QVariant YYYYMMDDToDate(const QString& text);
QString FormatMinSec(const QVariant& value, QChar sepChar);
QString FormatHourMinSec(const QVariant& value, QChar sepChar);

// --- number texts -----------------------------------------------------------------------
// The text of an edit that shows `decimals` decimals, made into a number text of the locale.
QString NormalizeDecimalText(const QString& text, int decimals);
double DotTextToFloat(const QString& text);
Currency DotTextToCurrency(const QString& text);
QString FloatToDotText(double value);
// "#,##0.00" with the given characters; a blank thousandChar leaves the thousands unseparated.
QString FormatAmount(QChar decimalChar, QChar thousandChar, Currency value);

// --- identifiers, paths and URLs ----------------------------------------------------------
// A new GUID as 32 upper-case hexadecimal digits.
QString NewGuidKey();
QString KeyToGuidString(const QString& key);
// Paths are kept with "/" here: every "\" becomes "/" and a "/" is appended when missing.
// An empty path stays empty (it means "no folder", not the root).
QString NormalizePath(const QString& path);
// The name with the extension of its file part (from its last point) replaced; extension starts with
// its point. A name without one gets it appended; a point in a folder name is not an extension.
QString ChangeFileExt(const QString& fileName, const QString& extension);
// Where a name read from a file (an archive's entry, a layout's picture, a page's link) stands inside
// `folder`, or empty when it would stand anywhere else. A relative name is taken from the folder, an
// absolute one ("/...") as it is; a name Qt would read as a resource (":name") is an ordinary relative
// name here. A "\" counts as "/", ".." steps are cleaned away, and links already on the disk are
// followed, the folder's own included: what is left must lie below the folder, not be it.
QString PathInsideFolder(const QString& folder, const QString& name);
// Both names made absolute and compared; file names are case-sensitive on this system.
bool SameFileName(const QString& name1, const QString& name2);
QString ReplaceInvalidFileNameChars(const QString& text, QChar replacementChar, bool keepBlanks);
// "?n1=v1&n2=v2" (or "&n1=..." when continuing a query); pairs with an empty name are skipped.
// Names and values are not encoded. Lists of different lengths raise EAssertionFailed.
QString BuildQueryString(const QStringList& names, const QStringList& values, bool continueQuery);
QString BuildURL(const QString& protocol, const QString& host, const QStringList& names, bool continueQuery,
                 const QStringList& values);

// Whether copying onto an existing destination fails or overwrites it. A distinct type, so a
// call that means "overwrite" cannot pass true for "fail".
enum class FailIfExists : bool { No = false, Yes = true };

// Copies source to dest unless both exist with the same file name and the same content.
// A failed copy raises Exception with the copy-error message naming both files.
void CopyFileIfDifferent(const QString& source, const QString& dest, FailIfExists failIfExists);

} // namespace NVStrUtils
