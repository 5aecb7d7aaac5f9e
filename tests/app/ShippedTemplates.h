#pragma once

#include "app/config/QXConfig.h"
#include "common/TestFiles.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// The installation's templates of every country in one template list of a test's own: the application
// opens one list per run, so a test that exports with every country's templates lists them all, each
// under its country and section name, with the files (for a one-team and a two-team game) and switches
// its country gives.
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
    // The template's position in its type's list of the test's, from 0 as an export request counts.
    int Index = 0;
    TTemplateType Type = ttHTML;
};

// Appends every country's templates of the type to the type's entries (`list`, one "n=Section" a line,
// numbered on from `first`) and their sections (`sections`) of a test's template list.
inline QList<TShippedTemplate> AppendTemplates(TTemplateType type, QString& list, QString& sections,
                                               int first) {
    QList<TShippedTemplate> shipped;
    int index = first;
    const QString typeSection = TQXTemplateList::TypeSectionName(type);
    for (const QString& country : {QStringLiteral("EUR"), QStringLiteral("ITA"), QStringLiteral("USA")}) {
        const auto countryList =
            TQXTemplateList::Open(SourceData(QStringLiteral("Templates/") + country) + u'/');
        for (const QString& key : countryList->ReadSection(typeSection)) {
            TTemplateOptions options;
            QString style;
            QString xsl;
            QString singleTeamXsl;
            countryList->GetTemplateFileOptions(type, key.toInt(), options, style, singleTeamXsl, false);
            countryList->GetTemplateFileOptions(type, key.toInt(), options, style, xsl, true);
            const QString section = country + countryList->ReadString(typeSection, key, {});
            shipped.append({country, section, index - 1, type});
            list += QStringLiteral("%1=%2\n").arg(index++).arg(section);
            sections += QStringLiteral("[%1]\nDesc=%1\nFileName=%2\nFileNameDoubleTeam=%3\nStyleFileName=%4\n"
                                       "UseTeamMap=%5\nUsePlayerMap=%6\nCustomProducer=%7\n")
                            .arg(section, singleTeamXsl, xsl, style)
                            .arg(int(options.Contains(tsTeam)))
                            .arg(int(options.Contains(tsPlayer)))
                            .arg(int(options.Contains(tsCustomProducer)));
        }
    }
    return shipped;
}

inline QList<TShippedTemplate> AppendHtmlTemplates(QString& list, QString& sections, int first) {
    return AppendTemplates(ttHTML, list, sections, first);
}

// The application's template list made of every country's templates of the types alone, written into
// the folder, which becomes the application's templates folder.
inline QList<TShippedTemplate> InstallTemplates(const QString& folder, const QList<TTemplateType>& types) {
    QString lists;
    QString sections;
    QList<TShippedTemplate> shipped;
    for (const TTemplateType type : types) {
        QString list = u'[' + TQXTemplateList::TypeSectionName(type) + QStringLiteral("]\n");
        shipped += AppendTemplates(type, list, sections, 1);
        lists += list;
    }
    WriteFile(QDir(folder).filePath(QStringLiteral("TemplateList.ini")), (lists + sections).toUtf8());
    TQXConfig& config = QXConfig::GetConfig();
    config.WriteString(config.GetCountrySection(), QStringLiteral("TemplatesPath"), folder);
    return shipped;
}

inline QList<TShippedTemplate> InstallHtmlTemplates(const QString& folder) {
    return InstallTemplates(folder, {ttHTML});
}

} // namespace ShippedTemplates
