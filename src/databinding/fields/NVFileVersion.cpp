/*
 * Answers version numbers and descriptive texts for the running executable from values compiled
 * into it or known to the application object, without opening the file. The numbers are set to
 * zero first and filled in only when the given name is that of the running program; the optional
 * list then gets its lines.
 */
#include "databinding/fields/NVFileVersion.h"

#include "core/NVStrUtils.h"
#include "platform/StringList.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <array>

namespace NVFileVersion {

void ReadFileVersionInfo(const QString& fileName, int& major, int& minor, int& release, int& build,
                         TStringList* strings) {
    major = minor = release = build = 0;
    // only our own executable carries version information here: it is compiled in
    const QString self = QCoreApplication::applicationFilePath();
    // applicationFilePath is empty until the application object exists, and that case answers
    // zeros too.
    if (fileName.isEmpty() || self.isEmpty() || !NVStrUtils::SameFileName(fileName, self)) return;

    const QString version = QStringLiteral(COURTLOG_VERSION);
    const QStringList parts = version.split(u'.');
    std::array<int*, 4> numbers = {&major, &minor, &release, &build};
    // Parts beyond the fourth are dropped, missing ones stay 0 and toInt turns text that is no
    // number into 0: "2.5" gives 2, 5, 0, 0.
    for (qsizetype i = 0; i < parts.size() && i < qsizetype(numbers.size()); ++i)
        *numbers[size_t(i)] = parts.at(i).toInt();
    if (!strings) return;

    const QString fileVersion = QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
    const QString product = QStringLiteral("Courtlog");
    const QString company = QCoreApplication::organizationName();
    // Only their position tells the texts apart in the list, so the empty ones must keep their
    // place.
    const std::array<QString, 13> values = {
        QFileInfo(self).fileName(), // OriginalFileName
        product,                    // ProductName
        QFileInfo(self).baseName(), // InternalName
        version,                    // ProductVersion
        fileVersion,                // FileVersion
        product,                    // FileDescription
        company,                    // CompanyName
        QString(),                  // LegalCopyright
        QString(),                  // LegalTradeMarks
        QString(),                  // Comments
        QString(),                  // CompanyURL
        QString(),                  // ProductURL
        QString(),                  // Email-Support
    };
    for (const QString& value : values)
        strings->Add(value);
}

} // namespace NVFileVersion
