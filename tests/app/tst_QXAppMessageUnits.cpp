#include "app/shell/QXAppMessageUnits.h"
#include "app/config/QXConfig.h"
#include "common/ShippedUnits.h"
#include "controls/editors/FRichEditor.h"
#include "controls/editors/FTextEditor.h"
#include "databinding/fields/NVDictionary.h"

#include <QTest>

// Every message unit of the program is listed, and the units the model cannot see ship their
// translations like the model's own (whose files tst_ShippedTranslations checks).
class tst_QXAppMessageUnits : public QObject {
    Q_OBJECT

    // The units above the model: the controls, the data-aware controls and the application.
    static std::span<const TMessageUnit> upperUnits() {
        return QXAppMessageUnits::All().subspan(QXMessageUnits::All().size());
    }

private slots:
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void everyMessageIsTranslated_data() { ShippedUnits::AddUnitRows(upperUnits()); }
    void everyMessageIsTranslated() { ShippedUnits::CheckUnitRow(upperUnits()); }

    // The report subsystem stands above the application and lists its own units.
    void theListHoldsEveryUnitOfTheSources() {
        ShippedUnits::CheckListedUnits(QXAppMessageUnits::All(), {QStringLiteral("reports/")});
    }

    void theProgramAnswersFromThem() {
        NVMultiLanguage::InitMultiLanguage(ShippedUnits::Repository(), mlGerman, false, mlEnglish);
        QCOMPARE(FTextEditor::MsgModificato(), QStringLiteral("Geändert"));
        QCOMPARE(QXConfig::MsgLanguageFallback(), QStringLiteral("Stattdessen wird Englisch verwendet."));
        NVMultiLanguage::SetCurrentLanguage(mlSpanish);
        QCOMPARE(FRichEditEditor::MsgLineaColonna(), QStringLiteral("Fila: %3d  Columna: %3d"));
        NVMultiLanguage::SetCurrentLanguage(mlPortuguese);
        QCOMPARE(NVDictionary::MsgAttributeNotFound(),
                 QStringLiteral("Atributo \"%s\" de \"%s\" não encontrado!"));
    }
};

QTEST_MAIN(tst_QXAppMessageUnits)
#include "tst_QXAppMessageUnits.moc"
