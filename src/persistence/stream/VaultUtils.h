#pragma once

#include "platform/DateTime.h"

#include <QString>
#include <QStringList>

#include <bitset>

// Small text, date and identifier routines shared by the metadata, the attributes, the XML
// converters and the dataset exposers. The date texts here are the ones stored in documents.
namespace VaultUtils {

using CharSet = std::bitset<256>;

// Whether c is in the set; characters above 255 never are.
bool VaultCharInSet(QChar c, const CharSet& charSet);
bool VaultCharsEqual(QChar c1, QChar c2, bool ignoreCase);
bool VaultSameText(const QString& s1, const QString& s2, bool ignoreCase);
// 1-based start of the last occurrence of subStr in text; 0 when subStr is empty or absent.
int VaultRightPos(const QString& subStr, const QString& text, bool ignoreCase);
// Text between the first delimiter and the closing one (the second when there are exactly two).
QString VaultEmbrace(const QString& text, const QString& delimiters, bool lowerCase);
QString VaultQuote(const QString& text, QChar quote);
bool VaultIsValidIdent(const QString& text);
// Whether the whole text converts to a number under the current format settings.
bool VaultIsNumeric(const QString& text);
// Appends the trimmed pieces between delimiters; a delimiter at the very end adds no empty piece.
void VaultStrToList(const QString& text, QStringList& list, const CharSet& delimiters);
QString VaultJoinStrings(const QStringList& strings, QChar delimiter);
// The index-th piece (from 1) between delimiters; empty when there are fewer pieces.
QString VaultPartStr(const QString& text, int index, QChar delimiter);
// 32 upper-case hexadecimal digits of a new GUID, its bytes in memory order.
QString VaultGenerateId();

// Date texts of digits only, independent of the regional settings.
QString VaultDateTimeToStr(TDateTime value); // yyyymmddhhnnsszzz
QString VaultDateToStr(TDateTime value);     // yyyymmdd
QString VaultTimeToStr(TDateTime value);     // hhnnsszzz
// Non-numeric fields count as 0; impossible dates and times raise the platform's encoding error.
TDateTime VaultStrToDate(const QString& text);
TDateTime VaultStrToTime(const QString& text);
// 8 digits: a date; 9: a time; 17: both. Any other length: EVaultConversionError "Invalid date/time: %s".
TDateTime VaultStrToDateTime(const QString& text);
TDateTime VaultDatePart(TDateTime value);
TDateTime VaultTimePart(TDateTime value);

} // namespace VaultUtils
