#pragma once

// The check of a message unit's shipped translation file, shared by the tests of each layer's units.

#include "core/NVMessageCatalogue.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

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

} // namespace ShippedUnits
