/*
 * Checks how message texts are answered from the translation files of a repository directory, and
 * how collect mode writes new and changed messages back. A test writes a unit file, starts the
 * engine with InitMultiLanguage, asks for a message through cancelText, and then looks at the
 * answer, the cache or the file on disk. The engine is shared by the whole process, so each test
 * works in a fresh temporary directory and cleanup shuts the engine down. In collect mode the
 * files are saved at a language change or at DoneMultiLanguage, so a test reads them from disk
 * after one of these.
 */
#include "common/ErrorRecorder.h"
#include "common/TestFiles.h"
#include "core/NVMessageTranslator.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names the unit in the requests and also its file, so the two have to stay the same.
const QString kUnit = QStringLiteral("TestMessages");

// The answer shows where it came from: "Annulla" is the compiled Italian text, "Cancel" the
// compiled English one, and another text can only come from a file.
QString cancelText() {
    return NVMultiLanguage::GetMessage(kUnit, QStringLiteral("STR_CANCEL"), QStringLiteral("Annulla"),
                                       QStringLiteral("Cancel"));
}

// The unit file of a language with one message row per (key, original, translation, status).
void WriteUnitFile(const QString& repository, const QString& code,
                   const QList<std::tuple<QString, QString, QString, QChar>>& rows) {
    // The code is joined directly to the repository path, which must therefore end with a
    // separator: "/tmp/x/" and "DEU" give "/tmp/x/DEU/Units".
    QDir().mkpath(repository + code + QStringLiteral("/Units"));
    const QString fileName = repository + code + QStringLiteral("/Units/") + kUnit + QStringLiteral(".xml");
    // Lets a second call for the same language replace the earlier rows instead of adding to them;
    // the test of a language change relies on this.
    QFile::remove(fileName);
    std::unique_ptr<TCDSTranslator> file(TCDSTranslator::CreateCDSTranslator(
        nullptr, NVMultiLanguage::LanguageCodeToAppLanguage(code), fileName));
    file->OpenCDS();
    for (const auto& [key, original, translation, status] : rows) {
        file->Append();
        file->TypeField->SetAsString(QStringLiteral("M"));
        // RowOnDisk looks its rows up under this same component name, with the message key as the
        // property name.
        file->CompNameField->SetAsString(QStringLiteral("Message"));
        file->PropNameField->SetAsString(key);
        file->OrigValueField->SetAsString(original);
        file->TrxField->SetAsString(translation);
        file->StatusField->SetAsString(QString(status));
        file->DeletedField->SetAsBoolean(false);
        file->Post();
    }
    file->SaveReformatXMLUTF8(true);
}

// The row of a key in a unit file on disk: original, translation and status ("" when absent).
QStringList RowOnDisk(const QString& repository, const QString& code, const QString& key) {
    // The path selects the file; the language passed here is English whatever the code is.
    std::unique_ptr<TCDSTranslator> file(TCDSTranslator::CreateCDSTranslator(
        nullptr, mlEnglish, repository + code + QStringLiteral("/Units/") + kUnit + QStringLiteral(".xml")));
    file->OpenCDS();
    QString translation;
    // A missing key gives an empty list, not one of three empty strings, so it cannot be mistaken
    // for a row with an empty translation. When the key is found, the fields read below are those
    // of its row.
    if (!file->FindTranslation(QStringLiteral("Message"), key, translation)) return {};
    return {file->OrigValueField->AsString(), file->TrxField->AsString(), file->StatusField->AsString()};
}

// Casting to a reference throws std::bad_cast if the engine holds another kind of translator, so a
// wrong setup fails here and not in a later comparison.
const std::vector<TMessageTranslator::TCacheEntry>& cache() {
    return dynamic_cast<TMessageTranslator&>(NVMultiLanguage::MessageTranslator()).CacheList();
}

} // namespace

class tst_NVMessageTranslator : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends with a slash, as the helpers append the language code to it directly.
    QString m_repository;
    std::unique_ptr<TErrorRecorder> m_errors;

private slots:
    // Runs before each test and each data row. It leaves the start of the engine to the test,
    // which may have to write its files first.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_repository = m_dir->path() + u'/';
        m_errors = std::make_unique<TErrorRecorder>();
    }
    // The engine is shut down while the temporary directory still exists, because in collect mode
    // this writes files there. It is then started without a repository, so nothing points to the
    // old directory. The recorder goes last and is still in place for errors reported meanwhile.
    // Some tests have already called DoneMultiLanguage, so a second call has to be harmless.
    void cleanup() {
        NVMultiLanguage::DoneMultiLanguage();
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        m_errors.reset();
    }

    void answersFromTheFileOfTheCurrentLanguage();
    void aFileWrittenWhileRunningIsFound();
    void aLanguageChangeReadsTheOtherFiles();
    void collectModeRecordsNewKeysAndSavesThemAtALanguageChange();
    void collectModeMaintainsFoundRows_data();
    void collectModeMaintainsFoundRows();
    void aDamagedFileFallsBackAndIsReportedOnce();
    void withoutRepositoryNoFileIsAsked();
};

void tst_NVMessageTranslator::answersFromTheFileOfTheCurrentLanguage() {
    // The blanks and the tab after "Abbrechen" are part of the stored text; the answer is expected
    // without them.
    WriteUnitFile(
        m_repository, QStringLiteral("DEU"),
        {{QStringLiteral("STR_CANCEL"), QStringLiteral("Cancel"), QStringLiteral("Abbrechen  \t"), u'*'},
         {QStringLiteral("STR_EMPTY"), QStringLiteral("Empty"), QString(), u'!'}});
    // The arguments are the repository, the current language, whether to collect, and the original
    // language.
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    // an empty translation answers the compiled English text
    QCOMPARE(NVMultiLanguage::GetMessage(kUnit, QStringLiteral("STR_EMPTY"), QStringLiteral("Vuoto"),
                                         QStringLiteral("Empty")),
             QStringLiteral("Empty"));
    // This key has no row in the file and is answered like one with an empty translation.
    QCOMPARE(NVMultiLanguage::GetMessage(kUnit, QStringLiteral("STR_NONE"), QStringLiteral("Niente"),
                                         QStringLiteral("Nothing")),
             QStringLiteral("Nothing"));
    // Three keys were asked but they share one unit, so one entry is held.
    QCOMPARE(cache().size(), std::size_t(1));
    // English and Italian are compiled in: no file is asked
    NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    NVMultiLanguage::SetCurrentLanguage(mlItalian);
    QCOMPARE(cancelText(), QStringLiteral("Annulla"));
    // The change of language dropped the German entry, and the two compiled languages added none.
    QVERIFY(cache().empty());
}

void tst_NVMessageTranslator::aFileWrittenWhileRunningIsFound() {
    NVMultiLanguage::InitMultiLanguage(m_repository, mlFrench, false, mlEnglish);
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    // A file that is not there leaves no entry behind, so the next request looks for it again. If
    // its absence were remembered, the file written below would stay unseen until a language
    // change.
    QVERIFY(cache().empty());
    WriteUnitFile(
        m_repository, QStringLiteral("FRA"),
        {{QStringLiteral("STR_CANCEL"), QStringLiteral("Cancel"), QStringLiteral("Annuler"), u'*'}});
    QCOMPARE(cancelText(), QStringLiteral("Annuler"));
}

void tst_NVMessageTranslator::aLanguageChangeReadsTheOtherFiles() {
    WriteUnitFile(
        m_repository, QStringLiteral("FRA"),
        {{QStringLiteral("STR_CANCEL"), QStringLiteral("Cancel"), QStringLiteral("Annuler"), u'*'}});
    WriteUnitFile(
        m_repository, QStringLiteral("DEU"),
        {{QStringLiteral("STR_CANCEL"), QStringLiteral("Cancel"), QStringLiteral("Abbrechen"), u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlFrench, false, mlEnglish);
    QCOMPARE(cancelText(), QStringLiteral("Annuler"));
    NVMultiLanguage::SetCurrentLanguage(mlGerman);
    QCOMPARE(cancelText(), QStringLiteral("Abbrechen"));
    // the French file is read again, not answered from a cache of the old language
    WriteUnitFile(
        m_repository, QStringLiteral("FRA"),
        {{QStringLiteral("STR_CANCEL"), QStringLiteral("Cancel"), QStringLiteral("Annulation"), u'*'}});
    NVMultiLanguage::SetCurrentLanguage(mlFrench);
    QCOMPARE(cancelText(), QStringLiteral("Annulation"));
}

void tst_NVMessageTranslator::collectModeRecordsNewKeysAndSavesThemAtALanguageChange() {
    // Collect mode is on, so the Italian request goes to the file even though a compiled Italian
    // text exists.
    NVMultiLanguage::InitMultiLanguage(m_repository, mlItalian, true, mlEnglish);
    // met for the first time: recorded with the compiled Italian text, answered in English this once
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    // The first request added the row, and this one finds it and answers its translation.
    QCOMPARE(cancelText(), QStringLiteral("Annulla"));
    // a key with no compiled Italian text is recorded to be translated
    NVMultiLanguage::GetMessage(kUnit, QStringLiteral("STR_NEW"), QString(), QStringLiteral("New"));
    // Leaving Italian saves what was collected; the rows are read from disk right after it.
    NVMultiLanguage::SetCurrentLanguage(mlGerman);
    // A row filled from the compiled text carries "@", one without any translation carries "!".
    QCOMPARE(RowOnDisk(m_repository, QStringLiteral("ITA"), QStringLiteral("STR_CANCEL")),
             (QStringList{QStringLiteral("Cancel"), QStringLiteral("Annulla"), QStringLiteral("@")}));
    QCOMPARE(RowOnDisk(m_repository, QStringLiteral("ITA"), QStringLiteral("STR_NEW")),
             (QStringList{QStringLiteral("New"), QString(), QStringLiteral("!")}));
    // the German file collected at the end of the engine
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    NVMultiLanguage::DoneMultiLanguage();
    QCOMPARE(RowOnDisk(m_repository, QStringLiteral("DEU"), QStringLiteral("STR_CANCEL")),
             (QStringList{QStringLiteral("Cancel"), QString(), QStringLiteral("!")}));
}

// The first three columns are the row as it stands in the file, answer is what the request
// returns, and row is what the file holds once the engine has shut down.
void tst_NVMessageTranslator::collectModeMaintainsFoundRows_data() {
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("row");
    // the Italian current, the compiled Italian text "Annulla", the compiled English "Cancel"
    QTest::newRow("a person's translation stays") << "Cancel"
                                                  << "Lascia"
                                                  << "*"
                                                  << "Lascia" << QStringList{"Cancel", "Lascia", "*"};
    // The status "@" marks a text taken from the program, so "Vecchio" gives way to the compiled
    // "Annulla". With "*", as in the row above, the stored text is kept.
    QTest::newRow("an automatic one follows the program")
        << "Cancel"
        << "Vecchio"
        << "@"
        << "Annulla" << QStringList{"Cancel", "Annulla", "@"};
    QTest::newRow("an empty one takes the compiled text")
        << "Cancel"
        << ""
        << "!"
        << "Annulla" << QStringList{"Cancel", "Annulla", "@"};
    // The file knows the original as "Abort" but the program now says "Cancel". The original is
    // updated and the status turns to "?", while the translation is kept and still answered.
    QTest::newRow("a changed original is to verify") << "Abort"
                                                     << "Lascia"
                                                     << "*"
                                                     << "Lascia" << QStringList{"Cancel", "Lascia", "?"};
}

void tst_NVMessageTranslator::collectModeMaintainsFoundRows() {
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(QString, status);
    QFETCH(QString, answer);
    QFETCH(QStringList, row);
    WriteUnitFile(m_repository, QStringLiteral("ITA"),
                  {{QStringLiteral("STR_CANCEL"), original, translation, status.at(0)}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlItalian, true, mlEnglish);
    QCOMPARE(cancelText(), answer);
    // The changed row is saved by this call, so the file must not be read before it.
    NVMultiLanguage::DoneMultiLanguage();
    QCOMPARE(RowOnDisk(m_repository, QStringLiteral("ITA"), QStringLiteral("STR_CANCEL")), row);
}

void tst_NVMessageTranslator::aDamagedFileFallsBackAndIsReportedOnce() {
    QDir().mkpath(m_repository + QStringLiteral("DEU/Units"));
    // The XML breaks off inside its field list, so the file exists but cannot be read.
    WriteFile(m_repository + QStringLiteral("DEU/Units/") + kUnit + QStringLiteral(".xml"),
              "<?xml version=\"1.0\"?>\r\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    // The second request gives the same answer without a second report. A damaged file is thus
    // remembered, unlike a missing one, which is looked for again.
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    QCOMPARE(m_errors->Messages().size(), 1);
    QVERIFY2(m_errors->Messages().first().contains(kUnit), qPrintable(m_errors->Messages().first()));
}

void tst_NVMessageTranslator::withoutRepositoryNoFileIsAsked() {
    NVMultiLanguage::InitMultiLanguage(QString(), mlGerman, false, mlEnglish);
    // German is not the original language, yet without a repository there is nothing to translate
    // from.
    QVERIFY(!NVMultiLanguage::NeedsTranslation());
    QCOMPARE(cancelText(), QStringLiteral("Cancel"));
    // The translator raises when asked for a path that is not set, where NVMultiLanguage itself
    // would return an empty string.
    QVERIFY_THROWS_EXCEPTION(
        EMultiLanguageException,
        dynamic_cast<TMessageTranslator&>(NVMultiLanguage::MessageTranslator()).GetRepositoryPath());
}

QTEST_GUILESS_MAIN(tst_NVMessageTranslator)
#include "tst_NVMessageTranslator.moc"
