/*
 * Checks that the program's own error texts come out in the language chosen for it. Catalogue rows
 * are compared with a data file, then a language is switched on through InitMultiLanguage with the
 * shipped units, an error is raised on purpose, and raisedBy hands back its text for comparison.
 * The language is state shared by the whole process, so the tests that raise errors set the one
 * they need first, and cleanup resets the engine afterwards.
 */
#include "core/NVSysMessages.h"

#include "common/ShippedUnits.h"
#include "core/MessageCatalogueCheck.h"
#include "platform/ConvertErrorOf.h"
#include "platform/Exceptions.h"
#include "platform/FileBytes.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <cerrno>

#include <QTemporaryDir>

#include <functional>
#include <QTest>

class TestNVSysMessages : public QObject {
    Q_OBJECT

    static QString raisedBy(const std::function<void()>& action) { return ErrorOf<Exception>(action); }

private slots:
    // Qt Test runs this after each test function and after each data row, failed ones included, so
    // a language set by one row does not reach the next.
    void cleanup() { ResetTranslationEngine(); }

    // Every key in Italian, in English and, through the unit's translation file, in German.
    void everyKey_data() {
        AddCatalogueRows(QStringLiteral(COURTLOG_TEST_DATA "/NVSysMessages.tsv"),
                         NVSysMessages::MessageCatalogue());
    }
    void everyKey() { CheckCatalogueRow(QStringLiteral("NVSysMessages")); }

    // The unit words every text the platform has, under the platform's key and from its English.
    void everyPlatformTextHasItsMessage() {
        int count = 0;
        const SysConsts::TText* texts = SysConsts::Texts(count);
        // The sizes are compared first because a failed QCOMPARE leaves the function: the loop
        // below can then index the catalogue by i without running past its end.
        QCOMPARE(int(NVSysMessages::MessageCatalogue().size()), count);
        for (int i = 0; i < count; ++i) {
            const TMessageCatalogueEntry& entry = NVSysMessages::MessageCatalogue()[size_t(i)];
            // Comparing by position means the catalogue must list its entries in the same order as
            // the platform's texts, not just hold the same keys.
            QCOMPARE(QString::fromLatin1(entry.key), QString::fromLatin1(texts[i].key));
            QCOMPARE(entry.function(), QString::fromUtf16(texts[i].english));
        }
    }

    // What the scout types wrong, and a file the program cannot write, are told in the language
    // the program speaks, and again in English when it goes back.
    void errorsInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("file");
        QTest::newRow("ENG") << "ENG"
                             << "'31/02/2026' is not a valid date"
                             << "'12a' is not a valid integer value"
                             << "Cannot create file";
        QTest::newRow("ITA") << "ITA"
                             << "'31/02/2026' non è una data valida"
                             << "'12a' non è un numero intero valido"
                             << "Impossibile creare il file";
        // Only the opening words are given for the German file error: the test asks for a text
        // that starts with them and holds the path somewhere.
        QTest::newRow("DEU") << "DEU" << QString::fromUtf8("'31/02/2026' ist kein gültiges Datum")
                             << QString::fromUtf8("'12a' ist keine gültige ganze Zahl") << "Die Datei";
        QTest::newRow("FRA") << "FRA"
                             << "'31/02/2026' n'est pas une date valide"
                             << "'12a' n'est pas un nombre entier valide"
                             << QString::fromUtf8("Impossible de créer le fichier");
    }
    void errorsInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, date);
        QFETCH(QString, number);
        QFETCH(QString, file);
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        QCOMPARE(raisedBy([] { StrToDate(QStringLiteral("31/02/2026")); }), date);
        QCOMPARE(raisedBy([] { StrToInt(QStringLiteral("12a")); }), number);
        QTemporaryDir dir;
        // The folder "no folder" is not created inside the temporary one, so the write has nowhere
        // to put the file and must raise.
        const QString target = dir.filePath(QStringLiteral("no folder/game.qxgame"));
        const QString written = raisedBy([&] { FileBytes::Write(target, "x"); });
        QVERIFY2(written.startsWith(file) && written.contains(target), qPrintable(written));

        // The same bad number is tried again after the switch to English with no repository path.
        // A text kept from the earlier language, instead of being looked up when the error is
        // raised, would show here.
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        QCOMPARE(raisedBy([] { StrToInt(QStringLiteral("12a")); }),
                 QStringLiteral("'12a' is not a valid integer value"));
    }

    // The reasons the system gives most often for a file it refuses are said in the language, as the
    // system's own text of each error reads; an unusual one stays as the system says it.
    void systemReasonsInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ENG not permitted") << "ENG" << EPERM << "Operation not permitted";
        QTest::newRow("ITA not permitted") << "ITA" << EPERM << "Operazione non permessa";
        QTest::newRow("ITA denied") << "ITA" << EACCES << "Permesso negato";
        QTest::newRow("DEU no space")
            << "DEU" << ENOSPC << QString::fromUtf8("Kein Platz mehr auf dem Datenträger");
        QTest::newRow("FRA read-only")
            << "FRA" << EROFS << QString::fromUtf8("Système de fichiers en lecture seule");
        QTest::newRow("PTG no such file") << "PTG" << ENOENT << "Ficheiro ou pasta inexistente";
        // An empty reason marks an error that has no translation of its own; the test then expects
        // the system's text unchanged.
        QTest::newRow("ESP unusual") << "ESP" << EMLINK << QString();
    }
    void systemReasonsInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(int, error);
        QFETCH(QString, reason);
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        // The system's text for the error number is the input of the translation, so it must not
        // be empty, or the comparisons below would prove nothing.
        const QString system = qt_error_string(error);
        QVERIFY(!system.isEmpty());
        QCOMPARE(SysConsts::SystemReason(system), reason.isEmpty() ? system : reason);
        // The raw system text goes in, yet the expected message is built from the translated
        // reason: FileError has to pass it through SystemReason itself, and callers need not do
        // so.
        QCOMPARE(SysConsts::FileError(SysConsts::SCannotWriteFile, QStringLiteral("a.qxgame"), system),
                 Format(SysConsts::SCannotWriteFile(),
                        {QStringLiteral("a.qxgame"), SysConsts::SystemReason(system)}));
    }

    // Data that ends inside a value is told in the language.
    void aStreamFailureInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("written");
        QTest::newRow("ENG") << "ENG"
                             << "Stream read error"
                             << "Stream write error";
        QTest::newRow("ITA") << "ITA"
                             << "Errore nella lettura dei dati"
                             << "Errore nella scrittura dei dati";
        QTest::newRow("DEU") << "DEU"
                             << "Fehler beim Lesen der Daten"
                             << "Fehler beim Schreiben der Daten";
    }
    void aStreamFailureInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, read);
        QFETCH(QString, written);
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        // Both errors are raised directly, without a short stream, so only the wording is under
        // test here.
        QCOMPARE(raisedBy([] { ValueStream::RaiseReadError(); }), read);
        QCOMPARE(raisedBy([] { ValueStream::RaiseWriteError(); }), written);
    }
};

QTEST_GUILESS_MAIN(TestNVSysMessages)
#include "tst_NVSysMessages.moc"
