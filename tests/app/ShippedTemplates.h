#pragma once

#include "app/config/QXConfig.h"
#include "common/TestFiles.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// The installation's HTML templates of every country in one template list of a test's own: the
// application opens one list per run, so a test that exports with every country's templates lists
// them all, each under its country and section name, with the files (for a one-team and a two-team
// game) and switches its country gives.
namespace ShippedTemplates {

// A file of the installation's data in the source tree.
inline QString SourceData(const QString& path) {
    return QDir::cleanPath(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/") + path);
}

// The sample game the exports are checked with.
inline QString SampleGame() {
    return SourceData(QStringLiteral("Setup/Samples/Herons - Foxes.qxgame"));
}

struct TShippedTemplate {
    QString Country;
    // The country and the template's section of its list ("EURHTMLGameReport").
    QString Section;
    // The template's position in the test's list, from 0 as an export request counts.
    int Index = 0;
};

// Appends every country's HTML templates to the "[HTML]" entries (`list`, one "n=Section" a line,
// numbered on from `first`) and their sections (`sections`) of a test's template list.
inline QList<TShippedTemplate> AppendHtmlTemplates(QString& list, QString& sections, int first) {
    QList<TShippedTemplate> shipped;
    int index = first;
    for (const QString& country : {QStringLiteral("EUR"), QStringLiteral("ITA"), QStringLiteral("USA")}) {
        const auto countryList =
            TQXTemplateList::Open(SourceData(QStringLiteral("Templates/") + country) + u'/');
        for (const QString& key : countryList->ReadSection(QStringLiteral("HTML"))) {
            TTemplateOptions options;
            QString style;
            QString xsl;
            QString singleTeamXsl;
            countryList->GetTemplateFileOptions(ttHTML, key.toInt(), options, style, singleTeamXsl, false);
            countryList->GetTemplateFileOptions(ttHTML, key.toInt(), options, style, xsl, true);
            const QString section = country + countryList->ReadString(QStringLiteral("HTML"), key, {});
            shipped.append({country, section, index - 1});
            list += QStringLiteral("%1=%2\n").arg(index++).arg(section);
            sections += QStringLiteral("[%1]\nDesc=%1\nFileName=%2\nFileNameDoubleTeam=%3\nStyleFileName=%4\n"
                                       "UseTeamMap=%5\nUsePlayerMap=%6\n")
                            .arg(section, singleTeamXsl, xsl, style)
                            .arg(int(options.Contains(tsTeam)))
                            .arg(int(options.Contains(tsPlayer)));
        }
    }
    return shipped;
}

// The application's template list made of every country's HTML templates alone, written into the folder,
// which becomes the application's templates folder.
inline QList<TShippedTemplate> InstallHtmlTemplates(const QString& folder) {
    QString list = QStringLiteral("[HTML]\n");
    QString sections;
    const QList<TShippedTemplate> shipped = AppendHtmlTemplates(list, sections, 1);
    WriteFile(QDir(folder).filePath(QStringLiteral("TemplateList.ini")), (list + sections).toUtf8());
    TQXConfig& config = QXConfig::GetConfig();
    config.WriteString(config.GetCountrySection(), QStringLiteral("TemplatesPath"), folder);
    return shipped;
}

} // namespace ShippedTemplates
