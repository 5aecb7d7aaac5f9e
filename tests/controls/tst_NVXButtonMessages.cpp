/*
 * Checks the translation files of the controls' messages against the catalogue in the code, then
 * checks that the message functions answer from them. The language setup is global, so cleanup
 * returns it to English without a repository after each test.
 */
#include "controls/base/NVXButtonMessages.h"

#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QFileInfo>
#include <QTest>

#include <memory>

// The controls' texts ship translated like the program's other message units: every message in every
// language, with the English original it translates.
class tst_NVXButtonMessages : public QObject {
    Q_OBJECT
    const QString m_repository = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/TrxRepository/");

private slots:
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void everyMessageIsTranslated_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"DEU", "ESP", "FRA", "PTG"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void everyMessageIsTranslated() {
        QFETCH(QString, code);
        const QString fileName = m_repository + code + QStringLiteral("/Units/NVXButtonMessages.xml");
        QVERIFY2(QFileInfo::exists(fileName), qPrintable(fileName));
        // Created without a parent, so the unique_ptr alone owns the translator.
        std::unique_ptr<TCDSTranslator> file(TCDSTranslator::CreateCDSTranslator(
            nullptr, NVMultiLanguage::LanguageCodeToAppLanguage(code), fileName));
        file->OpenCDS();
        // The message functions answer in the current language, so English must be active for
        // entry.function() to give the original text compared below.
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        const auto messages = NVXButtonMessages::MessageCatalogue();
        for (const TMessageCatalogueEntry& entry : messages) {
            const QString key = QString::fromLatin1(entry.key);
            QString translation;
            QVERIFY2(file->FindTranslation(QStringLiteral("Message"), key, translation), qPrintable(key));
            QVERIFY2(!translation.trimmed().isEmpty(), qPrintable(key));
            QCOMPARE(file->OrigValueField->AsString(), entry.function());
        }
        // The loop finds catalogue messages missing from the file. The equal count also finds
        // records in the file that the catalogue no longer has.
        QCOMPARE(file->RecordCount(), int(messages.size()));
    }

    void theControlsAnswerFromThem() {
        NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
        QCOMPARE(NVXButtonMessages::MsgDlgWarning(), QStringLiteral("Warnung"));
        // Switching the language is enough: the next call answers in it without a new
        // InitMultiLanguage.
        NVMultiLanguage::SetCurrentLanguage(mlPortuguese);
        QCOMPARE(NVXButtonMessages::MsgKindNoToAll(), QStringLiteral("Não a to&dos"));
        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        QCOMPARE(NVXButtonMessages::MsgDlgTheOperation(), QStringLiteral("l'operazione"));
    }
};

// The messages need no widgets, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_NVXButtonMessages)
#include "tst_NVXButtonMessages.moc"
