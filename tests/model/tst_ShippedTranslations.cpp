#include "common/ShippedUnits.h"
#include "core/NVCommonMessages.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "model/MScoringRules.h"
#include "model/QXMessageUnits.h"
#include "platform/db/Field.h"

#include <QTest>

// The translations the installation ships: every message of every unit in every language, in step
// with the program's texts.
class tst_ShippedTranslations : public QObject {
    Q_OBJECT
    const QString m_repository = ShippedUnits::Repository();

private slots:
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void everyMessageIsTranslated_data();
    void everyMessageIsTranslated();
    void theProgramAnswersFromThem();
    void quartersNumberedInTheLanguagesWay_data();
    void quartersNumberedInTheLanguagesWay();
};

void tst_ShippedTranslations::everyMessageIsTranslated_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("unit");
    for (const char* code : {"DEU", "ESP", "FRA", "PTG"})
        for (int unit = 0; unit < int(QXMessageUnits::All().size()); ++unit)
            QTest::addRow("%s %s", code, QXMessageUnits::All()[std::size_t(unit)].name)
                << QString::fromLatin1(code) << unit;
}

void tst_ShippedTranslations::everyMessageIsTranslated() {
    QFETCH(QString, code);
    QFETCH(int, unit);
    const TMessageUnit& messages = QXMessageUnits::All()[std::size_t(unit)];
    ShippedUnits::CheckUnitFile(code, QLatin1String(messages.name), messages.catalogue());
}

void tst_ShippedTranslations::theProgramAnswersFromThem() {
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    QCOMPARE(NVCommonMessages::MsgStrCancel(), QStringLiteral("Abbrechen"));
    NVMultiLanguage::SetCurrentLanguage(mlFrench);
    QCOMPARE(NVCommonMessages::MsgStrCancel(), QStringLiteral("Annuler"));
}

void tst_ShippedTranslations::quartersNumberedInTheLanguagesWay_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("quarter");
    QTest::addColumn<QString>("extraTime");
    QTest::newRow("Italian") << int(mlItalian) << QString::fromUtf8("2° Tempo")
                             << QString::fromUtf8("1° T.Suppl.");
    QTest::newRow("English") << int(mlEnglish) << QString::fromUtf8("2° Quarter")
                             << QString::fromUtf8("1° Extra-time");
    // German writes an ordinal with a full stop; the Italian sign would read as degrees
    QTest::newRow("German") << int(mlGerman) << QString::fromUtf8("2. Viertel")
                            << QString::fromUtf8("1. Verl.");
}

void tst_ShippedTranslations::quartersNumberedInTheLanguagesWay() {
    QFETCH(int, language);
    QFETCH(QString, quarter);
    QFETCH(QString, extraTime);
    NVMultiLanguage::InitMultiLanguage(m_repository, TAppLanguage(language), false, mlEnglish);
    QCOMPARE(MScoring::QuarterDescription(2, false, 4), quarter);
    QCOMPARE(MScoring::QuarterDescription(5, true, 4), extraTime);
}

QTEST_GUILESS_MAIN(tst_ShippedTranslations)
#include "tst_ShippedTranslations.moc"
