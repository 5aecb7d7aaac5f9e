#pragma once

#include <QString>

class TStringList;

// The version information of an executable, as about boxes and logs show it.
namespace NVFileVersion {

// The version numbers and texts of a file. Our own executable answers the build's version and, when
// strings is given, appends 13 lines in this order: "OriginalFileName", "ProductName", "InternalName",
// "ProductVersion", "FileVersion", "FileDescription", "CompanyName", "LegalCopyright",
// "LegalTradeMarks", "Comments", "CompanyURL", "ProductURL", "Email-Support" (empty when there is no
// such text). Any other file answers zeros and leaves the list untouched.
void ReadFileVersionInfo(const QString& fileName, int& major, int& minor, int& release, int& build,
                         TStringList* strings);

} // namespace NVFileVersion
