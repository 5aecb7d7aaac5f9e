// The translations of the program's windows: the translation lists name classes the program knows, and
// the shipped "Forms" files of every language hold every text the forms show, as the forms show it.

#include "FormsWalk.h"
#include "ProgramSetup.h"

#include "PanelFixture.h"
#include "SameWords.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/FMainModern.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/edits/NVXSplitView.h"
#include "common/ShippedUnits.h"
#include "core/NVFormTranslator.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const char* const Languages[] = {"ITA", "DEU", "ESP", "FRA", "PTG"};

QString sampleGame() {
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/Setup/Samples/Herons - Foxes.qxgame");
}

struct TFormRow {
    QString Original;
    QString Translation;
};

// The rows of a language's form files with their translations, by "form component property".
QMap<QString, TFormRow> translatedRows(const QString& folder) {
    QMap<QString, TFormRow> rows;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files);
    for (const QString& name : files) {
        std::unique_ptr<TCDSTranslator> file(
            TCDSTranslator::CreateCDSTranslator(nullptr, mlGerman, folder + u'/' + name));
        file->OpenCDS();
        for (file->First(); !file->Eof(); file->Next())
            rows.insert(QFileInfo(name).completeBaseName() + u' ' + file->CompNameField->AsString() + u' ' +
                            file->PropNameField->AsString(),
                        {file->OrigValueField->AsString(), file->TrxField->AsString()});
    }
    return rows;
}

// The rows of a language's form files: "form component property" and the English text.
QMap<QString, QString> formRows(const QString& folder) {
    QMap<QString, QString> originals;
    const QMap<QString, TFormRow> rows = translatedRows(folder);
    for (auto it = rows.cbegin(); it != rows.cend(); ++it)
        originals.insert(it.key(), it.value().Original);
    return originals;
}

// The rows no language translates: the settings pane's category bar has one category without a
// caption, and the top bar's title is the program's name.
const QStringList kUntranslated = {QStringLiteral("fmMain catPanelSettings Categories"),
                                   QStringLiteral("fmMain lblTitle text")};

} // namespace

class TestFormTranslations : public PanelFixture::PanelTest {
    Q_OBJECT
    const QString m_repository = ShippedUnits::Repository();

private slots:
    void initTestCase() {
        // the name the program's windows show, as its main sets it
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog"));
        ProgramSetup::RegisterEverything();
    }
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    // Every class the shipped list names stands for a class of the program: no row is skipped.
    void everyTranslatedClassIsKnown() {
        CourtlogStartup::InitTranslation(m_repository, mlGerman, false);
        TCDSTrxPropList* list = NVMultiLanguage::GetTrxPropList();
        QVERIFY(list && list->Active());
        QVERIFY(list->RecordCount() > 0);
        for (list->First(); !list->Eof(); list->Next())
            QVERIFY2(!NVTrxClasses::QtClassName(list->FieldClassName()->AsString()).isEmpty(),
                     qPrintable(list->FieldClassName()->AsString()));
    }

    // The forms' texts collected again over the sample game are the shipped files' texts, row for row:
    // a design text changed, added or removed without its files shows here (the tool under
    // tools/trxforms brings them up to date).
    void theShippedFilesHoldEveryFormText_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : Languages)
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void theShippedFilesHoldEveryFormText() {
        QFETCH(QString, code);
        const QString shipped = m_repository + code + QStringLiteral("/Forms");
        QVERIFY2(QDir(shipped).exists(), qPrintable(shipped));
        QTemporaryDir collected;
        QVERIFY(FormsWalk::CollectFormTexts(m_repository, code, sampleGame(), collected.path()));
        const QMap<QString, QString> now = formRows(collected.path());
        const QMap<QString, QString> files = formRows(shipped);
        QVERIFY(!now.isEmpty());
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            QVERIFY2(files.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: \"%2\" in the forms, \"%3\" in the files")
                                    .arg(it.key(), it.value(), files.value(it.key()))));
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QVERIFY2(now.contains(it.key()),
                     qPrintable(it.key() + QStringLiteral(" is no longer in the forms")));
    }

    // The shipped form files of every language hold the same rows, each translated: not empty, with
    // the original's placeholders and lines one for one, and not left as English (but for the words
    // a language writes alike).
    void everyFormTextIsTranslated_data() { theShippedFilesHoldEveryFormText_data(); }
    void everyFormTextIsTranslated() {
        QFETCH(QString, code);
        const QMap<QString, TFormRow> rows = translatedRows(m_repository + code + QStringLiteral("/Forms"));
        const QMap<QString, TFormRow> reference = translatedRows(m_repository + QStringLiteral("ITA/Forms"));
        QVERIFY(rows.size() > 500);
        QCOMPARE(rows.keys(), reference.keys());
        QStringList faults;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            const TFormRow& row = it.value();
            QCOMPARE(row.Original, reference.value(it.key()).Original);
            if (kUntranslated.contains(it.key())) continue;
            const QString at = it.key() + QStringLiteral(" \"") + row.Original + QStringLiteral("\": ");
            if (row.Translation.trimmed().isEmpty())
                faults << at + QStringLiteral("no translation");
            else if (ShippedUnits::FormatPlaceholders(row.Translation) !=
                     ShippedUnits::FormatPlaceholders(row.Original))
                faults << at + QStringLiteral("placeholders differ in \"%1\"").arg(row.Translation);
            else if (row.Translation.count(QStringLiteral("\r\n")) !=
                     row.Original.count(QStringLiteral("\r\n")))
                faults << at + QStringLiteral("lines differ in \"%1\"").arg(row.Translation);
            else if (row.Translation == row.Original && SameWords::IsLeftEnglish(row.Original, code))
                faults << at + QStringLiteral("left English");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(code + u'\n' + faults.join(u'\n')));
    }

    // In every language the opened menu pane shows each command's caption whole, beside its picture.
    void theMenuPaneShowsEveryCaptionWhole_data() { theShippedFilesHoldEveryFormText_data(); }
    void theMenuPaneShowsEveryCaptionWhole() {
        QFETCH(QString, code);
        CourtlogStartup::InitTranslation(m_repository, NVMultiLanguage::LanguageCodeToAppLanguage(code),
                                         false);
        TfmMain main;
        main.FFirstTime = false;
        main.show();
        main.SVMenu->Open();
        QTRY_COMPARE(main.SVMenu->width(), main.SVMenu->OpenedWidth());
        TNVCategoryButtons* menu = main.catMenuItems;
        const QFontMetrics metrics(menu->font());
        TButtonCategories& categories = menu->Categories();
        for (int c = 0; c < categories.Count(); ++c) {
            TButtonCollection& items = categories.Items(c)->Items();
            for (int i = 0; i < items.Count(); ++i) {
                const QString caption = items.Items(i)->Caption();
                const int room = menu->GetButtonRect(items.Items(i)).width() - menu->ButtonHeight();
                QVERIFY2(room >= metrics.horizontalAdvance(caption),
                         qPrintable(QStringLiteral("%1: \"%2\" in %3 pixels").arg(code, caption).arg(room)));
            }
        }
    }
};

QTEST_MAIN(TestFormTranslations)
#include "tst_FormTranslations.moc"
