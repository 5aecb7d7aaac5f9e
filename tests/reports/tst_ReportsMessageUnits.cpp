/*
 * Runs the shared ShippedUnits checks, row by row on the reports' part of the message list and
 * once on the whole list, then reads two report messages in French and Italian. The current
 * language is global state, put back to English after each run.
 */
#include "common/ShippedUnits.h"
#include "reports/pdf/NVFopReport.h"
#include "reports/registration/ReportsMessageUnits.h"

#include <QTest>

// The report subsystem's message units are listed after the application's, and ship their
// translations like every other unit.
class tst_ReportsMessageUnits : public QObject {
    Q_OBJECT

    static std::span<const TMessageUnit> reportUnits() {
        // Holds only while the application's units are an unbroken prefix of All(); an offset
        // beyond its size would be undefined behaviour.
        return ReportsMessageUnits::All().subspan(QXAppMessageUnits::All().size());
    }

private slots:
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void everyMessageIsTranslated_data() { ShippedUnits::AddUnitRows(reportUnits()); }
    void everyMessageIsTranslated() { ShippedUnits::CheckUnitRow(reportUnits()); }

    // Over the whole program.
    void theListHoldsEveryUnitOfTheSources() {
        ShippedUnits::CheckListedUnits(ReportsMessageUnits::All(), {});
    }

    void theRunnerAnswersInTheLanguage() {
        NVMultiLanguage::InitMultiLanguage(ShippedUnits::Repository(), mlFrench, false, mlEnglish);
        QCOMPARE(NVFopReport::MsgNoFopPath(),
                 QStringLiteral("Le dossier du programme FOP n'est pas indiqué."));
        // No second initialisation here, so a text kept from the French step would fail the
        // comparison.
        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        QCOMPARE(NVFopReport::MsgErrPdfBloccato(),
                 QStringLiteral("Errore. Impossibile generare il file %s: probabilmente è aperto"));
    }
};

QTEST_MAIN(tst_ReportsMessageUnits)
#include "tst_ReportsMessageUnits.moc"
