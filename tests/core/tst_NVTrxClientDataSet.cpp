/*
 * Exercises a translation file kept as a dataset: how it is opened, laid out on disk, given its
 * statistics comment and locked against other sessions. A small subclass supplies two fields and
 * one counter, so the base class does the work under test. The usual path is OpenCDS, an edit that
 * takes the lock when a session user is set, then SaveReformatXMLUTF8, which writes the file and
 * lets the lock go. The tests share one temporary folder, so each uses a file name of its own.
 */
#include "common/TestFiles.h"
#include "core/NVTrxClientDataSet.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A translation file of two columns that writes one counter: its row count.
class TCountedFile : public TTrxClientDataSet {
public:
    // Both fields are defined before any file is opened, so a file that does not exist yet still
    // opens as an empty dataset that can take rows.
    explicit TCountedFile(const QString& fileName) {
        FieldDefs().Add(QStringLiteral("Key"), ftString, 20, true);
        FieldDefs().Add(QStringLiteral("Text"), ftString, 50);
        SetFileName(fileName);
    }
    // Starts at -1 so that a comment never parsed can be told from one that says 0 rows.
    int ParsedRows = -1;

protected:
    void ParseStatistics(const QString& statistics) override {
        ParsedRows = StatisticsValue(statistics, QStringLiteral("#"));
    }
    // With two rows this gives "#=2", the line found between the marks of the saved comment.
    QStringList WriteStatistics() override { return {QStringLiteral("#=%1").arg(RecordCount())}; }
};

// Append is already an edit: where another session holds the lock, it raises before a field is
// written.
void AddRow(TTrxClientDataSet& ds, const QString& key, const QString& text) {
    ds.Append();
    ds.FieldByName(QStringLiteral("Key"))->SetAsString(key);
    ds.FieldByName(QStringLiteral("Text"))->SetAsString(text);
    ds.Post();
}

} // namespace

class TestNVTrxClientDataSet : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    // Runs before each test and puts the engine back to English with the change log off, because
    // two tests below switch the log on and the error texts are compared in English.
    void init() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    void missingFileOpensEmptyAndUnforcedSaveWritesNothing() {
        const QString name = path(QStringLiteral("DEU/Units/Empty.xml"));
        TCountedFile ds(name);
        ds.OpenCDS();
        QCOMPARE(ds.RecordCount(), 0);
        // No row was added, so the unforced save finds no change and leaves the disk alone.
        ds.SaveReformatXMLUTF8(false);
        QVERIFY(!QFile::exists(name));
    }

    void forcedSaveWritesTagPerLineWithOneStatComment() {
        const QString name = path(QStringLiteral("DEU/Forms/Main.xml"));
        {
            // The block ends this dataset before the file is read, so the checks below see what is
            // on disk.
            TCountedFile ds(name);
            ds.OpenCDS();
            AddRow(ds, QStringLiteral("a"), QStringLiteral("Eins"));
            ds.SaveReformatXMLUTF8(true);
            AddRow(ds, QStringLiteral("b"), QStringLiteral("Zwei"));
            ds.SaveReformatXMLUTF8(true); // folder made on the way, comment replaced not repeated
        }
        const QByteArray text = ReadFile(name);
        const QList<QByteArray> lines = text.split('\n');
        // Index 1 is the second line, so the comment has to follow directly on the first one.
        QVERIFY(lines.at(1).startsWith("<!--stat:"));
        QCOMPARE(text.count("<!--stat:"), 1);
        QVERIFY(text.contains("<!--stat:\r\n#=2\r\n:stat-->\r\n"));
        // Two tags on one line would meet as "><", so its absence shows that each tag got a line
        // of its own.
        QVERIFY(!text.contains("><"));
        QVERIFY(text.endsWith("\r\n"));
        // The counts are equal only if each line feed has a carriage return before it.
        QCOMPARE(text.count('\n'), text.count("\r\n"));

        TCountedFile again(name);
        // ReloadData works on a dataset not opened before: it loads the rows and hands the comment
        // to ParseStatistics, which takes ParsedRows from -1 to 2.
        again.ReloadData();
        QCOMPARE(again.ParsedRows, 2);
        QCOMPARE(again.RecordCount(), 2);
        QVERIFY(again.Locate(QStringLiteral("Key"), QStringLiteral("b")));
        QCOMPARE(again.FieldByName(QStringLiteral("Text"))->AsString(), QStringLiteral("Zwei"));
    }

    void reformatsAFileWrittenWithoutLayout() {
        const QString name = path(QStringLiteral("plain.xml"));
        {
            TCountedFile ds(name);
            ds.OpenCDS();
            AddRow(ds, QStringLiteral("k"), QStringLiteral("v"));
            ds.SaveToFile(name, dfXMLUTF8);
        }
        // Confirms that the plain save really leaves tags side by side; otherwise the check after
        // the reformatting would pass for no reason.
        QVERIFY(ReadFile(name).contains("><"));
        TCountedFile ds(name);
        ds.OpenCDS();
        ds.SaveReformatXMLUTF8(true);
        QVERIFY(!ReadFile(name).contains("><"));
        QCOMPARE(TTrxClientDataSet::ReadStatisticsText(name), QStringLiteral("\r\n#=1\r\n"));
    }

    void statisticsValues_data() {
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<int>("value");
        QTest::newRow("present") << "\r\n#=7\r\n*=3\r\n" << 7;
        QTest::newRow("empty value") << "\r\n#=\r\n" << 0;
        // A missing counter reads as 0, just like an empty one, so a caller cannot tell the two
        // apart.
        QTest::newRow("missing") << "\r\n*=3\r\n" << 0;
        QTest::newRow("other counter first") << "\r\n*=3\r\n#=4\r\n" << 4;
    }
    void statisticsValues() {
        QFETCH(QString, statistics);
        QFETCH(int, value);
        QCOMPARE(TTrxClientDataSet::StatisticsValue(statistics, QStringLiteral("#")), value);
    }

    void openWithoutFileNameRaises() {
        TCountedFile ds{QString()};
        try {
            ds.OpenCDS();
            // QFAIL leaves the test as failed; without it a call that raises nothing would pass
            // unnoticed.
            QFAIL("opened without a file name");
        } catch (const EMultiLanguageException& e) {
            QCOMPARE(e.Message(), QStringLiteral("Translator Error! FileName property not assigned."));
        }
    }

    void closingWithUnsavedChangesWritesNothing() {
        const QString name = path(QStringLiteral("closing.xml"));
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, true, mlEnglish); // change log on
        TCountedFile ds(name);
        ds.OpenCDS();
        AddRow(ds, QStringLiteral("x"), QStringLiteral("y"));
        // The new row is still unsaved. Close drops it without writing, but the dataset keeps its
        // file name.
        ds.Close();
        QVERIFY(!QFile::exists(name));
        QCOMPARE(ds.FileName(), name);
    }

    void lockKeepsASecondSessionOutUntilTheFirstSaves() {
        const QString name = path(QStringLiteral("ESP/Units/Locked.xml"));
        const QString lockName = path(QStringLiteral("ESP/Units/Locked.lck"));
        // Two datasets on one file play two sessions; the different user names tell who holds the
        // lock.
        TCountedFile first(name), second(name);
        first.SetSessionUserName(QStringLiteral("anna"));
        second.SetSessionUserName(QStringLiteral("bruno"));
        first.OpenCDS();
        second.OpenCDS();
        AddRow(first, QStringLiteral("a"), QStringLiteral("uno"));
        QVERIFY(first.HoldsLock());
        QVERIFY(ReadFile(lockName).startsWith("User: anna; Date: "));
        try {
            second.Append();
            QFAIL("second session edited a locked file");
        } catch (const ETranslatorLockException& e) {
            QCOMPARE(e.LockFileName(), lockName);
            QVERIFY(e.Message().startsWith(
                QStringLiteral(
                    "Lock error: file \"%1\" already in use by another session!\r\nUser: anna; Date: ")
                    .arg(name)));
        }
        // The refused Append must leave the dataset browsing, not halfway into a new row.
        QCOMPARE(second.State(), dsBrowse);
        first.SaveReformatXMLUTF8(true);
        QVERIFY(!first.HoldsLock());
        QVERIFY(!QFile::exists(lockName));
        // The second session opened before the file existed, so it reloads to get row "a" before
        // it edits.
        second.ReloadData();
        AddRow(second, QStringLiteral("b"), QStringLiteral("dos"));
        QVERIFY(second.HoldsLock());
        second.Close(); // closing lets the lock go
        QVERIFY(!QFile::exists(lockName));
    }

    // Taking the changes back leaves nothing to save: the lock goes with them, so another session can
    // edit the file at once.
    void cancelUpdatesLetsTheLockGo() {
        const QString name = path(QStringLiteral("cancelled.xml"));
        const QString lockName = path(QStringLiteral("cancelled.lck"));
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, true, mlEnglish); // change log on
        TCountedFile first(name), second(name);
        first.SetSessionUserName(QStringLiteral("anna"));
        second.SetSessionUserName(QStringLiteral("bruno"));
        first.OpenCDS();
        second.OpenCDS();
        AddRow(first, QStringLiteral("a"), QStringLiteral("uno"));
        QVERIFY(QFile::exists(lockName));
        // The change log is what lets the added row be taken back, which is why this test turns it
        // on.
        first.CancelUpdates();
        QCOMPARE(first.RecordCount(), 0);
        QVERIFY(!first.HoldsLock());
        QVERIFY(!QFile::exists(lockName));
        AddRow(second, QStringLiteral("b"), QStringLiteral("dos"));
        QVERIFY(second.HoldsLock());
        QVERIFY(ReadFile(lockName).startsWith("User: bruno; Date: "));
    }

    void withoutSessionUserNoLockIsTaken() {
        const QString name = path(QStringLiteral("free.xml"));
        TCountedFile ds(name);
        ds.OpenCDS();
        // No session user name was set, so the edit goes through without a lock.
        AddRow(ds, QStringLiteral("a"), QStringLiteral("b"));
        QVERIFY(!ds.HoldsLock());
        QVERIFY(!QFile::exists(path(QStringLiteral("free.lck"))));
    }
};

QTEST_GUILESS_MAIN(TestNVTrxClientDataSet)
#include "tst_NVTrxClientDataSet.moc"
