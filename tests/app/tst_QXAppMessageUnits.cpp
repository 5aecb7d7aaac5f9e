#include "app/QXAppMessageUnits.h"
#include "app/QXConfig.h"
#include "common/ShippedUnits.h"
#include "controls/FRichEditor.h"
#include "controls/FTextEditor.h"
#include "databinding/NVDictionary.h"

#include <QDirIterator>
#include <QHash>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// Every message unit of the program is listed, and the units the model cannot see ship their
// translations like the model's own (whose files tst_ShippedTranslations checks).
class tst_QXAppMessageUnits : public QObject {
    Q_OBJECT

    // The units above the model: the controls, the data-aware controls and the application.
    static std::span<const TMessageUnit> upperUnits() {
        return QXAppMessageUnits::All().subspan(QXMessageUnits::All().size());
    }

    // The texts of every source file of the program, by path.
    static QHash<QString, QString> sources() {
        QHash<QString, QString> texts;
        QDirIterator it(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../src"),
                        {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                texts.insert(file.fileName(), QString::fromUtf8(file.readAll()));
        }
        return texts;
    }

private slots:
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void everyMessageIsTranslated_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("unit");
        for (const char* code : {"DEU", "ESP", "FRA", "PTG"})
            for (int unit = 0; unit < int(upperUnits().size()); ++unit)
                QTest::addRow("%s %s", code, upperUnits()[std::size_t(unit)].name)
                    << QString::fromLatin1(code) << unit;
    }
    void everyMessageIsTranslated() {
        QFETCH(QString, code);
        QFETCH(int, unit);
        const TMessageUnit& messages = upperUnits()[std::size_t(unit)];
        ShippedUnits::CheckUnitFile(code, QLatin1String(messages.name), messages.catalogue());
    }

    // A unit the list leaves out would never have its files checked; a message asked outside a unit
    // could not be listed at all.
    void theListHoldsEveryUnitOfTheSources() {
        static const QRegularExpression definition(QStringLiteral("^NV_DEFINE_MESSAGE_CATALOGUE\\((\\w+),"),
                                                   QRegularExpression::MultilineOption);
        QSet<QString> defined, listed;
        QStringList askedOutsideAUnit;
        const QHash<QString, QString> texts = sources();
        QVERIFY(!texts.isEmpty());
        for (auto file = texts.cbegin(); file != texts.cend(); ++file) {
            for (auto it = definition.globalMatch(file.value()); it.hasNext();)
                defined << it.next().captured(1);
            if (!file.key().contains(QStringLiteral("/src/core/")) &&
                file.value().contains(QStringLiteral("NVMultiLanguage::GetMessage(")))
                askedOutsideAUnit << file.key();
        }
        for (const TMessageUnit& unit : QXAppMessageUnits::All())
            listed << QString::fromLatin1(unit.name);
        QCOMPARE(listed.size(), int(QXAppMessageUnits::All().size()));
        QCOMPARE(defined, listed);
        QVERIFY2(askedOutsideAUnit.isEmpty(), qPrintable(askedOutsideAUnit.join(u' ')));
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
