/*
 * Checks the shipped translations in two ways. One test goes through each pairing of four language
 * codes with a message unit and hands the unit's catalogue to a shared checker, without switching
 * the program's language. The others start the language system on the shipped repository, then ask
 * the message and scoring functions for texts and compare what comes back. The current language is
 * state shared by the whole process, so each of those tests sets it first and the cleanup puts it
 * back.
 */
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
    // QtTest calls this after each test function and, in data-driven ones, after each row. English
    // with an empty repository path is restored even when a check failed and left the function
    // early.
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void everyMessageIsTranslated_data();
    void everyMessageIsTranslated();
    void theProgramAnswersFromThem();
    void quartersNumberedInTheLanguagesWay_data();
    void quartersNumberedInTheLanguagesWay();
    void gameStatusesWrittenAlike_data();
    void gameStatusesWrittenAlike();
};

void tst_ShippedTranslations::everyMessageIsTranslated_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("unit");
    // Each code is crossed with each unit: with 3 units there would be 12 rows, named by code and
    // unit so that a failure points at one file.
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
    // The language changes without a second initialization, so the same message function must
    // answer in French right after it answered in German. A text kept from the first call would
    // fail here.
    NVMultiLanguage::SetCurrentLanguage(mlFrench);
    QCOMPARE(NVCommonMessages::MsgStrCancel(), QStringLiteral("Annuler"));
}

void tst_ShippedTranslations::quartersNumberedInTheLanguagesWay_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("quarter");
    QTest::addColumn<QString>("firstExtraTime");
    QTest::addColumn<QString>("extraTime");
    QTest::newRow("Italian") << int(mlItalian) << QString::fromUtf8("1° Tempo")
                             << QString::fromUtf8("2° Tempo") << QString::fromUtf8("1° T.Suppl.")
                             << QString::fromUtf8("2° T.Suppl.");
    QTest::newRow("English") << int(mlEnglish) << QString::fromUtf8("1° Quarter")
                             << QString::fromUtf8("2° Quarter") << QString::fromUtf8("1° Extra-time")
                             << QString::fromUtf8("2° Extra-time");
    // German writes an ordinal with a full stop; the Italian sign would read as degrees
    QTest::newRow("German") << int(mlGerman) << QString::fromUtf8("1. Viertel")
                            << QString::fromUtf8("2. Viertel") << QString::fromUtf8("1. Verl.")
                            << QString::fromUtf8("2. Verl.");
    // French writes the first "1re" (both words are feminine) and the others "2e", "3e"
    QTest::newRow("French") << int(mlFrench) << QString::fromUtf8("1re Période")
                            << QString::fromUtf8("2e Période") << QString::fromUtf8("1re Prol.")
                            << QString::fromUtf8("2e Prol.");
}

void tst_ShippedTranslations::quartersNumberedInTheLanguagesWay() {
    QFETCH(int, language);
    QFETCH(QString, first);
    QFETCH(QString, quarter);
    QFETCH(QString, firstExtraTime);
    QFETCH(QString, extraTime);
    // The language travels through the data table as an int and is cast back here, which spares
    // the enum a metatype registration.
    NVMultiLanguage::InitMultiLanguage(m_repository, TAppLanguage(language), false, mlEnglish);
    QCOMPARE(MScoring::QuarterDescription(1, false, 4), first);
    QCOMPARE(MScoring::QuarterDescription(2, false, 4), quarter);
    // Extra time is numbered afresh after the regular quarters. With 4 of them, period 5 is
    // expected as the first extra time (5 - 4 = 1) and period 6 as the second (6 - 4 = 2).
    QCOMPARE(MScoring::QuarterDescription(5, true, 4), firstExtraTime);
    QCOMPARE(MScoring::QuarterDescription(6, true, 4), extraTime);
}

// The scoreboard's top bar shows one status after the other: a language writes them all with a
// capital. (The English texts stay as the program has always had them.)
void tst_ShippedTranslations::gameStatusesWrittenAlike_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Italian") << int(mlItalian);
    QTest::newRow("German") << int(mlGerman);
    QTest::newRow("Spanish") << int(mlSpanish);
    QTest::newRow("French") << int(mlFrench);
    QTest::newRow("Portuguese") << int(mlPortuguese);
}

void tst_ShippedTranslations::gameStatusesWrittenAlike() {
    QFETCH(int, language);
    NVMultiLanguage::InitMultiLanguage(m_repository, TAppLanguage(language), false, mlEnglish);
    for (TStatusPartita status : {spDaSvolgere, spInCorso, spIntervallo, spTerminata, spSospesa}) {
        const QString text = MScoring::StatusPartitaToStr(status);
        // The empty test comes first because front() may not be called on an empty string. A text
        // that starts with a digit or a blank fails too, since isUpper() accepts only capital
        // letters.
        QVERIFY2(!text.isEmpty() && text.front().isUpper(), qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(tst_ShippedTranslations)
#include "tst_ShippedTranslations.moc"
