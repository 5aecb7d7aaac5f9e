#pragma once

// The check of a message unit's shipped translation file, shared by the tests of each layer's units.

#include "core/NVMessageCatalogue.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "model/QXMessageUnits.h"
#include "platform/db/Field.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <memory>
#include <span>

namespace ShippedUnits {

// The folder of the translations the installation ships, "/" at its end.
inline QString Repository() {
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/TrxRepository/");
}

// The format placeholders of a text in their order ("%s", "%3d", "%-10s", "%0:s", "%%").
inline QStringList FormatPlaceholders(const QString& text) {
    static const QRegularExpression format(QStringLiteral("%[-0-9:.]*[a-zA-Z%]"));
    QStringList found;
    for (auto it = format.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// The unit's file of the language (code): a row for every message and for nothing else, each with the
// program's English text as its original, a translation, and the original's placeholders one for one.
// Leaves the engine in English without a repository (the English texts are read through it).
inline void CheckUnitFile(const QString& code, const QString& unitName,
                          std::span<const TMessageCatalogueEntry> catalogue) {
    const QString fileName =
        Repository() + code + QStringLiteral("/Units/") + unitName + QStringLiteral(".xml");
    QVERIFY2(QFileInfo::exists(fileName), qPrintable(fileName));
    std::unique_ptr<TCDSTranslator> file(TCDSTranslator::CreateCDSTranslator(
        nullptr, NVMultiLanguage::LanguageCodeToAppLanguage(code), fileName));
    file->OpenCDS();
    NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
    for (const TMessageCatalogueEntry& entry : catalogue) {
        const QString key = QString::fromLatin1(entry.key);
        QString translation;
        QVERIFY2(file->FindTranslation(QStringLiteral("Message"), key, translation), qPrintable(key));
        QVERIFY2(!translation.trimmed().isEmpty(), qPrintable(key));
        const QString english = entry.function();
        QCOMPARE(file->OrigValueField->AsString(), english);
        QCOMPARE(file->TypeField->AsString(), QStringLiteral("M"));
        if (FormatPlaceholders(translation) != FormatPlaceholders(english))
            QFAIL(qPrintable(QStringLiteral("%1: \"%2\" does not fill in what \"%3\" does")
                                 .arg(key, translation, english)));
    }
    QCOMPARE(file->RecordCount(), int(catalogue.size()));
}

// The message units the program's sources define (NV_DEFINE_MESSAGE_CATALOGUE), leaving out the source
// folders under src/ named in skipped ("reports/"); the files outside src/core/ that ask for a message
// without a unit go to askedOutsideAUnit.
inline QSet<QString> DefinedUnits(const QStringList& skipped, QStringList& askedOutsideAUnit) {
    static const QRegularExpression definition(QStringLiteral("^NV_DEFINE_MESSAGE_CATALOGUE\\((\\w+),"),
                                               QRegularExpression::MultilineOption);
    const QString sources = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src/");
    QSet<QString> defined;
    QDirIterator it(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(sources.size());
        if (std::any_of(skipped.begin(), skipped.end(),
                        [&relative](const QString& folder) { return relative.startsWith(folder); }))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto match = definition.globalMatch(text); match.hasNext();)
            defined << match.next().captured(1);
        if (!relative.startsWith(QStringLiteral("core/")) &&
            text.contains(QStringLiteral("NVMultiLanguage::GetMessage(")))
            askedOutsideAUnit << path;
    }
    return defined;
}

// A row per language and unit, with the columns "code" and "unit" (the unit's index in units).
inline void AddUnitRows(std::span<const TMessageUnit> units) {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("unit");
    for (const char* code : {"DEU", "ESP", "FRA", "PTG"})
        for (int unit = 0; unit < int(units.size()); ++unit)
            QTest::addRow("%s %s", code, units[std::size_t(unit)].name) << QString::fromLatin1(code) << unit;
}

// CheckUnitFile for the row AddUnitRows made.
inline void CheckUnitRow(std::span<const TMessageUnit> units) {
    QFETCH(QString, code);
    QFETCH(int, unit);
    const TMessageUnit& messages = units[std::size_t(unit)];
    CheckUnitFile(code, QLatin1String(messages.name), messages.catalogue());
}

// The list names every unit the sources define outside the skipped folders, and nothing else; no
// message is asked outside a unit. A unit a list leaves out would never have its files checked.
inline void CheckListedUnits(std::span<const TMessageUnit> units, const QStringList& skipped) {
    QStringList askedOutsideAUnit;
    const QSet<QString> defined = DefinedUnits(skipped, askedOutsideAUnit);
    QVERIFY(!defined.isEmpty());
    QSet<QString> listed;
    for (const TMessageUnit& unit : units)
        listed << QString::fromLatin1(unit.name);
    QCOMPARE(listed.size(), int(units.size()));
    QCOMPARE(defined, listed);
    QVERIFY2(askedOutsideAUnit.isEmpty(), qPrintable(askedOutsideAUnit.join(u' ')));
}

} // namespace ShippedUnits
