#pragma once

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Text routines of the settings-tree framework.
namespace EFStrUtils {

using TEFPair = std::pair<QString, QString>;
using TEFPairs = std::vector<TEFPair>;

// Removes Prefix when Text begins with it and Suffix when it ends with it (without regard to case).
QString StripPrefixAndSuffix(const QString& text, const QString& prefix, const QString& suffix);
QString StripSuffix(const QString& text, const QString& suffix);

// A new GUID as its 16 bytes in memory order, two upper-case hexadecimal digits each.
QString CreateCompactGuidStr();
// A new GUID in the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
QString CreateGuidStr();

// Pads Text with PadChar to Length characters; a longer text raises EEFError.
QString PadString(const QString& text, int length, QChar padChar, bool left);
QString LeftPad(const QString& text, int length, QChar padChar);

// The whole text of a file (UTF-8 unless an encoding is named); empty when the file is missing.
QString TextFileToString(const QString& fileName, const QString& encoding = QString());

int CountLeading(const QString& text, QChar ch);
QString JoinNonEmpty(const QString& a, const QString& separator, const QString& b);
// Every character of Separators separates; empty parts stay; an empty text gives no parts.
QStringList Split(const QString& text, const QString& separators);
QString Join(const QStringList& strings, const QString& separator);
TEFPairs SplitPairs(const QString& text, const QString& separators);
QString JoinPairs(const TEFPairs& pairs, const QString& separator);

// Replaces every occurrence of Pattern (case-sensitive); the search goes on after each inserted
// replacement, so a replacement that holds the pattern is not replaced again.
void ReplaceAll(QString& text, const QString& pattern, const QString& replacement);

// CR LF, LF and CR each written as the two characters "\n".
QString EscapeNewLines(const QString& text);
// The five XML special characters written as entities.
QString XMLEscape(const QString& text);
bool HasXMLHeader(const QString& text);
QString StripXMLHeader(const QString& text);
QString StripDOCTYPE(const QString& text);
QString StripXMLNamespaces(const QString& text);

} // namespace EFStrUtils
