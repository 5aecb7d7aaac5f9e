// The bridge against the installed office suite: documents made, filled, stored and read back from
// the files the suite wrote; the suite's errors as ours; the suite's process started, killed and
// started again, and never left behind.

#include "reports/office/OfficeUnoSuite.h"

#include "common/TestFiles.h"
#include "reports/OdfContent.h"

#include "platform/DateTime.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <map>
#include <memory>

#include <sys/types.h>
#include <unistd.h>

namespace {

TOfficeProperties Hidden() {
    return {{QStringLiteral("Hidden"), true}};
}

QString UrlOf(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

// The message of an office call that failed, empty when it did not fail.
template <class F> QString CallErrorOf(F&& call) {
    try {
        call();
    } catch (const EOfficeCallError& e) {
        return e.Message();
    }
    return {};
}

QString InnerMessageOf(const Exception& e) {
    return e.InnerException() ? e.InnerException()->Message() : QString();
}

// Whether any process of the group the suite was started in still runs. A process that is dead but
// not yet reaped (the suite's watcher, whose parent is gone, waits for the system to reap it) does not.
bool GroupAlive(qint64 pid) {
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(entry));
        // after the command's name in parentheses: state, parent, group
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == pid && fields[0] != "Z" && fields[0] != "X")
            return true;
    }
    return false;
}

// A process killed ends when it next runs, not when the kill returns.
constexpr int GroupEndMs = 10000;

// The private profile folder a running suite was started with.
QString ProfileOf(qint64 pid) {
    const QByteArray commandLine = ReadFile(QStringLiteral("/proc/%1/cmdline").arg(pid));
    for (const QByteArray& argument : commandLine.split('\0'))
        if (argument.startsWith("-env:UserInstallation="))
            return QUrl(QString::fromUtf8(argument.mid(int(strlen("-env:UserInstallation="))))).toLocalFile();
    return {};
}

// The processes (their ids) still running with the private profile `profile`, whoever started them.
QStringList SuiteProcesses(const QString& profile) {
    QStringList found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool numeric = false;
        const qint64 pid = entry.toLongLong(&numeric);
        if (numeric && ProfileOf(pid) == profile) found << entry;
    }
    return found;
}

// The files of the sockets the processes of the group `group` made: the pipes the suite listens on
// and the connections it accepted on them, which show under the pipe's file.
QStringList SocketFiles(qint64 group) {
    // "Num RefCount Protocol Flags Type St Inode Path", the path only for a socket that has one
    std::map<QByteArray, QString> fileOfInode;
    for (const QByteArray& line : ReadFile(QStringLiteral("/proc/net/unix")).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 8 && fields[7].startsWith('/'))
            fileOfInode[fields[6]] = QString::fromLocal8Bit(fields[7]);
    }
    QStringList files;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QByteArray stat = ReadFile(QStringLiteral("/proc/%1/stat").arg(entry));
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 3 || fields[2].toLongLong() != group) continue;
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(entry));
        for (const QFileInfo& descriptor : descriptors.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
            const QByteArray target = descriptor.symLinkTarget().section(u'/', -1).toLatin1();
            if (!target.startsWith("socket:[")) continue;
            const auto file = fileOfInode.find(target.mid(8).chopped(1));
            if (file != fileOfInode.end() && !files.contains(file->second)) files << file->second;
        }
    }
    return files;
}

// While this lives, a bridge starts the stand-in for the suite's program
// (tests/reports/helpers/OfficeRecordingSuite.cpp) instead of the suite, and the calls the stand-in
// gets go to `log`.
class TRecordingSuite {
public:
    TRecordingSuite(const QString& log, bool stubborn) : m_log(log) {
        QFile::remove(log);
        qputenv("COURTLOG_OFFICE_PROGRAM", COURTLOG_OFFICE_RECORDING_SUITE);
        qputenv("COURTLOG_RECORDING_SUITE_LOG", QFile::encodeName(log));
        if (stubborn) qputenv("COURTLOG_RECORDING_SUITE_STUBBORN", "1");
    }
    ~TRecordingSuite() {
        for (const char* variable :
             {"COURTLOG_OFFICE_PROGRAM", "COURTLOG_RECORDING_SUITE_LOG", "COURTLOG_RECORDING_SUITE_STUBBORN"})
            qunsetenv(variable);
    }
    TRecordingSuite(const TRecordingSuite&) = delete;
    TRecordingSuite& operator=(const TRecordingSuite&) = delete;

    QByteArray Calls() const { return ReadFile(m_log); }
    // What the suite got asked to end with: the polite signal alone.
    static QByteArray Signalled() { return "signal " + QByteArray::number(SIGTERM) + '\n'; }

private:
    QString m_log;
};

} // namespace

class tst_OfficeUnoSuite : public QObject {
    Q_OBJECT

    std::unique_ptr<TOfficeUnoSuite> m_suite;
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/office out #%-XXXXXX")};

    TOfficeRef Desktop() {
        return m_suite->CreateInstance(m_suite->ServiceManager(),
                                       QStringLiteral("com.sun.star.frame.Desktop"));
    }
    TOfficeRef NewDocument(const char* factory) {
        return m_suite->LoadComponentFromURL(Desktop(), QString::fromLatin1(factory),
                                             QStringLiteral("_blank"), 0, Hidden());
    }
    QString OutPath(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_suite = std::make_unique<TOfficeUnoSuite>();
    }

    void cleanupTestCase() {
        const qint64 pid = m_suite->ProcessId();
        m_suite.reset();
        QVERIFY(pid == 0 || !GroupAlive(pid));
    }

    // Text, a line break, a table and a user field go in; what the interface reads back and what
    // the stored files hold agree.
    void textDocument() {
        IOfficeSuite& suite = *m_suite;
        const TOfficeRef document = NewDocument("private:factory/swriter");
        QVERIFY(document);
        const TOfficeRef text = suite.GetText(document);
        const TOfficeRef cursor = suite.CreateTextCursor(text);
        suite.InsertString(text, cursor, QStringLiteral("Home: Virtus"), false);
        suite.InsertControlCharacter(text, cursor, 1, false);
        suite.InsertString(text, cursor, QStringLiteral("Città ü"), false);

        const TOfficeRef table =
            suite.CreateInstance(document, QStringLiteral("com.sun.star.text.TextTable"));
        suite.SetName(table, QStringLiteral("Score"));
        suite.InitializeTable(table, 2, 3);
        suite.InsertTextContent(text, cursor, table, false);
        for (const char* name : {"A1", "B1", "C1", "A2", "B2", "C2"})
            suite.SetString(suite.GetText(suite.GetCellByName(table, QString::fromLatin1(name))),
                            QString::fromLatin1(name).toLower());
        QVERIFY(!suite.GetCellByName(table, QStringLiteral("Z99")));

        // rows: two appended after the last, then exactly the second row removed
        const TOfficeRef rows = suite.GetRows(table);
        QCOMPARE(suite.GetCount(rows), 2);
        suite.InsertByIndex(rows, 2, 2);
        QCOMPARE(suite.GetCount(rows), 4);
        suite.SetString(suite.GetCellByName(table, QStringLiteral("A3")), QStringLiteral("a3"));
        suite.SetString(suite.GetCellByName(table, QStringLiteral("A4")), QStringLiteral("a4"));
        suite.RemoveByIndex(rows, 1, 1);
        QCOMPARE(suite.GetCount(rows), 3);
        QCOMPARE(suite.GetString(suite.GetCellByName(table, QStringLiteral("A2"))), QStringLiteral("a3"));
        QCOMPARE(suite.GetCount(suite.GetColumns(table)), 3);

        // a user field with its master, placed at the end of the text
        const TOfficeRef field =
            suite.CreateInstance(document, QStringLiteral("com.sun.star.text.TextField.User"));
        const TOfficeRef master =
            suite.CreateInstance(document, QStringLiteral("com.sun.star.text.FieldMaster.User"));
        suite.SetPropertyValue(master, QStringLiteral("name"), QStringLiteral("Team.Home"));
        suite.SetPropertyValue(master, QStringLiteral("CONTENT"), QStringLiteral("Virtus Bologna"));
        suite.AttachTextFieldMaster(field, master);
        suite.InsertTextContent(text, text, field, false);
        suite.Refresh(suite.GetTextFields(document));

        const TOfficeRef masters = suite.GetTextFieldMasters(document);
        // the suite spells the prefix of the names it lists its own way
        QVERIFY(suite.GetElementNames(masters).contains(
            QStringLiteral("com.sun.star.text.FieldMaster.User.Team.Home"), Qt::CaseInsensitive));
        const TOfficeRef found =
            suite.GetByName(masters, QStringLiteral("com.sun.star.text.FieldMaster.User.Team.Home"));
        QCOMPARE(suite.GetPropertyValue(found, QStringLiteral("Content")).toString(),
                 QStringLiteral("Virtus Bologna"));
        QVERIFY(suite.GetPropertyNames(found).contains(QStringLiteral("Content")));
        // the text of the whole document reads the table's cells too, row by row
        QCOMPARE(suite.GetString(text),
                 QStringLiteral("Home: Virtus\nCittà ü\na1\nb1\nc1\na3\n\n\na4\n\n\nVirtus Bologna"));
        QCOMPARE(suite.GetElementNames(suite.GetTextTables(document)), QStringList{QStringLiteral("Score")});

        const TOfficeRef info = suite.GetDocumentProperties(document);
        suite.SetPropertyValue(info, QStringLiteral("title"), QStringLiteral("Game report"));
        QCOMPARE(suite.GetPropertyValue(info, QStringLiteral("Title")).toString(),
                 QStringLiteral("Game report"));

        const QString odt = OutPath(QStringLiteral("game report.odt"));
        const QString pdf = OutPath(QStringLiteral("game report.pdf"));
        const QString docx = OutPath(QStringLiteral("game report.docx"));
        suite.StoreAsURL(document, UrlOf(odt), {{QStringLiteral("Overwrite"), true}});
        suite.StoreToURL(document, UrlOf(pdf),
                         {{QStringLiteral("FilterName"), QStringLiteral("writer_pdf_Export")}});
        suite.StoreToURL(document, UrlOf(docx),
                         {{QStringLiteral("FilterName"), QStringLiteral("MS Word 2007 XML")}});
        suite.Dispose(document);

        const OdfContent::TOdfContent content(odt);
        QVERIFY(content.IsValid());
        QCOMPARE(content.BodyText(), QStringLiteral("Home: Virtus\nCittà ü\nVirtus Bologna"));
        QCOMPARE(content.UserField(QStringLiteral("Team.Home")),
                 std::optional<QString>(QStringLiteral("Virtus Bologna")));
        QCOMPARE(content.Table(QStringLiteral("Score")),
                 (QList<QStringList>{{"a1", "b1", "c1"}, {"a3", "", ""}, {"a4", "", ""}}));
        QCOMPARE(content.Title(), QStringLiteral("Game report"));

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString pdfText = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(pdfText.contains(QStringLiteral("Home: Virtus")) &&
                     pdfText.contains(QStringLiteral("Virtus Bologna")),
                 qPrintable(pdfText));

        const QByteArray wordXml = OdfContent::ReadMember(docx, "word/document.xml");
        QVERIFY2(wordXml.contains("Virtus Bologna") && wordXml.contains("a4"), wordXml.left(300).constData());
    }

    // A text table and a block of it, a sheet's range: read and written as one data array each.
    void dataArrays() {
        IOfficeSuite& suite = *m_suite;
        const TOfficeRef document = NewDocument("private:factory/swriter");
        const TOfficeRef text = suite.GetText(document);
        const TOfficeRef table =
            suite.CreateInstance(document, QStringLiteral("com.sun.star.text.TextTable"));
        suite.InitializeTable(table, 3, 2);
        suite.InsertTextContent(text, suite.CreateTextCursor(text), table, false);
        suite.SetString(suite.GetText(suite.GetCellByName(table, QStringLiteral("A1"))),
                        QStringLiteral("Name"));
        const TOfficeRef block = suite.GetCellRangeByName(table, QStringLiteral("A2:B3"));
        suite.SetDataArray(
            block, {{QStringLiteral("Rossi"), QStringLiteral("9:05")}, {QStringLiteral("Bianchi"), 12}});
        QCOMPARE(suite.GetString(suite.GetText(suite.GetCellByName(table, QStringLiteral("A3")))),
                 QStringLiteral("Bianchi"));
        const QList<QVariantList> rows = suite.GetDataArray(table);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0], (QVariantList{QStringLiteral("Name"), QString()}));
        QCOMPARE(rows[1], (QVariantList{QStringLiteral("Rossi"), QStringLiteral("9:05")}));
        QCOMPARE(rows[2].value(1).toDouble(), 12.0);
        // a block of the wrong size is the suite's error
        QVERIFY(!CallErrorOf([&] { suite.SetDataArray(block, {{QStringLiteral("one")}}); }).isEmpty());
        suite.Dispose(document);

        const TOfficeRef sheets = NewDocument("private:factory/scalc");
        const TOfficeRef sheet = suite.GetByIndex(suite.GetSheets(sheets), 0);
        const TOfficeRef range = suite.GetCellRangeByName(sheet, QStringLiteral("B2:C3"));
        suite.SetDataArray(range, {{1.5, QStringLiteral("x")}, {QVariant(), 2}});
        QCOMPARE(suite.GetFormula(suite.GetCellRangeByName(sheet, QStringLiteral("B2"))),
                 QStringLiteral("1.5"));
        const QList<QVariantList> values = suite.GetDataArray(range);
        QCOMPARE(values.value(0), (QVariantList{1.5, QStringLiteral("x")}));
        QCOMPARE(values.value(1), (QVariantList{QString(), 2.0}));
        // formulas as one block, placed inside the range: read as GetFormula reads them one by one,
        // written as SetFormula writes them
        const TOfficeRef lower = suite.GetCellRangeByPosition(range, 0, 1, 1, 1);
        suite.SetFormulaArray(lower, {{QStringLiteral("=TIME(0;9;5)"), QStringLiteral("–")}});
        const QString time = suite.GetFormula(suite.GetCellRangeByName(sheet, QStringLiteral("B3")));
        QVERIFY2(time.startsWith(QStringLiteral("=TIME(")), qPrintable(time));
        QCOMPARE(
            suite.GetFormulaArray(range),
            (QList<QStringList>{{QStringLiteral("1.5"), QStringLiteral("x")}, {time, QStringLiteral("–")}}));
        QCOMPARE(qRound(suite.GetDataArray(lower).value(0).value(0).toDouble() * 24 * 3600), 545);
        QCOMPARE(CallErrorOf([&] { suite.GetCellRangeByPosition(range, 0, 0, 2, 0); }),
                 QStringLiteral("com.sun.star.lang.IndexOutOfBoundsException"));
        QVERIFY(!CallErrorOf([&] { suite.SetFormulaArray(lower, {{QStringLiteral("1")}}); }).isEmpty());
        suite.Dispose(sheets);
    }

    // Many objects of a collection in one call each: found in the order of the names, their property
    // read and written whatever the case of its name, with the suite's own errors.
    void manyObjects() {
        IOfficeSuite& suite = *m_suite;
        const TOfficeRef document = NewDocument("private:factory/swriter");
        const QString prefix = QStringLiteral("com.sun.star.text.FieldMaster.User.");
        const QStringList names = {QStringLiteral("Home"), QStringLiteral("Away"), QStringLiteral("Score")};
        for (const QString& name : names) {
            const TOfficeRef master = suite.CreateInstance(document, prefix.chopped(1));
            suite.SetPropertyValue(master, QStringLiteral("Name"), name);
            suite.SetPropertyValue(master, QStringLiteral("Content"), name.toLower());
        }
        const TOfficeRef masters = suite.GetTextFieldMasters(document);
        const QList<TOfficeRef> found =
            suite.GetByNames(masters, {prefix + names[2], prefix + names[0], prefix + names[1]});
        QCOMPARE(found.size(), 3);
        QCOMPARE(suite.GetPropertyValues(found, QStringLiteral("content")),
                 (QVariantList{QStringLiteral("score"), QStringLiteral("home"), QStringLiteral("away")}));
        suite.SetPropertyValues(found.mid(0, 2), QStringLiteral("CONTENT"),
                                {QStringLiteral("78"), QStringLiteral("Virtus")});
        QCOMPARE(suite.GetPropertyValue(found[0], QStringLiteral("Content")), QVariant(QStringLiteral("78")));
        QCOMPARE(suite.GetPropertyValues(found, QStringLiteral("Name")),
                 (QVariantList{names[2], names[0], names[1]}));
        QCOMPARE(suite.GetPropertyValues(found, QStringLiteral("Content")),
                 (QVariantList{QStringLiteral("78"), QStringLiteral("Virtus"), QStringLiteral("away")}));
        QCOMPARE(suite.GetPropertyValues({}, QStringLiteral("Content")), QVariantList());

        QCOMPARE(CallErrorOf([&] { suite.GetByNames(masters, {prefix + QStringLiteral("Missing")}); }),
                 QStringLiteral("com.sun.star.container.NoSuchElementException"));
        QCOMPARE(CallErrorOf([&] { suite.GetPropertyValues(found, QStringLiteral("NoSuchProperty")); }),
                 QStringLiteral("com.sun.star.beans.UnknownPropertyException"));
        QCOMPARE(CallErrorOf([&] { suite.SetPropertyValues(found, QStringLiteral("Content"), {}); }),
                 QStringLiteral("com.sun.star.lang.IllegalArgumentException"));
        suite.Dispose(document);
    }

    // Started with a caller waiting, the suite hands the caller back its turn while it starts, never
    // keeping it a second; a caller that gives up leaves no suite running. How many turns a start takes
    // is the machine's: a suite whose files the system holds in memory starts in a few of them.
    void startWithWaiting() {
        {
            TOfficeUnoSuite suite;
            int turns = 0;
            QVERIFY(!suite.Start([&turns] { return ++turns < 2; }));
            QCOMPARE(turns, 2);
            QCOMPARE(suite.ProcessId(), qint64(0));
        }
        TOfficeUnoSuite suite;
        int turns = 0;
        QElapsedTimer longest;
        qint64 longestGap = 0;
        longest.start();
        QVERIFY(suite.Start([&] {
            longestGap = std::max(longestGap, longest.restart());
            ++turns;
            return true;
        }));
        QVERIFY2(turns > 0, qPrintable(QString::number(turns)));
        QVERIFY2(longestGap < 1000, qPrintable(QString::number(longestGap)));
        QVERIFY(suite.IsAlive(suite.ServiceManager()));
        // running: not waited for again
        QVERIFY(suite.Start([&turns] { return ++turns < 0; }));
    }

    // Sheets, cells by name and by position, formulas, a named range and the comments of its titles;
    // the range grows on its own sheet when rows go into it.
    void spreadsheet() {
        IOfficeSuite& suite = *m_suite;
        // a named range over a small table whose first row carries comments
        // (a copy: the suite keeps a lock file beside what it opens)
        const QString fixture = OutPath(QStringLiteral("roster fixture.ods"));
        QVERIFY(QFile::copy(QStringLiteral(COURTLOG_TEST_DATA "/roster.ods"), fixture));
        const TOfficeRef document =
            suite.LoadComponentFromURL(Desktop(), UrlOf(fixture), QStringLiteral("_blank"), 0, Hidden());
        QVERIFY(document);

        const TOfficeRef sheets = suite.GetSheets(document);
        QCOMPARE(suite.GetElementNames(sheets), QStringList{QStringLiteral("Players")});
        QCOMPARE(suite.GetCount(sheets), 1);
        const TOfficeRef sheet = suite.GetByIndex(sheets, 0);
        QCOMPARE(suite.GetPropertyValue(suite.GetByName(sheets, QStringLiteral("Players")),
                                        QStringLiteral("AbsoluteName")),
                 suite.GetPropertyValue(sheet, QStringLiteral("AbsoluteName")));

        QCOMPARE(suite.GetFormula(suite.GetCellRangeByName(sheet, QStringLiteral("B4"))),
                 QStringLiteral("=SUM(B2:B3)"));
        suite.SetFormula(suite.GetCellByPosition(sheet, 1, 2), QStringLiteral("30"));
        suite.SetFormula(suite.GetCellRangeByName(sheet, QStringLiteral("A3")), QStringLiteral("Bianchi"));

        const TOfficeRef names = suite.GetNamedRanges(document);
        QCOMPARE(suite.GetElementNames(names), QStringList{QStringLiteral("Roster")});
        const TOfficeRef roster = suite.GetByName(names, QStringLiteral("Roster"));
        QCOMPARE(suite.GetNamedRangeContent(roster), QStringLiteral("$Players.$A$1:$C$4"));

        const TOfficeRef range = suite.GetCellRangeByName(sheet, QStringLiteral("Roster"));
        QCOMPARE(suite.GetCount(suite.GetRows(range)), 4);
        QCOMPARE(suite.GetCount(suite.GetColumns(range)), 3);
        QVERIFY(!suite.GetCellByPosition(range, 3, 0));
        QCOMPARE(suite.GetAnnotation(suite.GetCellByPosition(range, 0, 0)), QStringLiteral("PlayerName"));
        QCOMPARE(suite.GetAnnotation(suite.GetCellByPosition(range, 1, 0)), QString());
        QCOMPARE(suite.GetAnnotation(suite.GetCellByPosition(range, 2, 0)), QStringLiteral("Fouls"));

        suite.InsertByIndex(suite.GetRows(range), 2, 2);
        QCOMPARE(suite.GetNamedRangeContent(roster), QStringLiteral("$Players.$A$1:$C$6"));
        QCOMPARE(suite.GetFormula(suite.GetCellRangeByName(sheet, QStringLiteral("B6"))),
                 QStringLiteral("=SUM(B2:B5)"));

        const QString ods = OutPath(QStringLiteral("roster.ods"));
        suite.StoreToURL(document, UrlOf(ods), {});
        const QString xlsx = OutPath(QStringLiteral("roster.xlsx"));
        suite.StoreToURL(document, UrlOf(xlsx),
                         {{QStringLiteral("FilterName"), QStringLiteral("Calc MS Excel 2007 XML")}});
        suite.Dispose(document);

        const OdfContent::TOdfContent content(ods);
        QVERIFY(content.IsValid());
        QCOMPARE(content.Cell(QStringLiteral("Players"), QStringLiteral("A2")), QStringLiteral("Rossi"));
        // the rows went in before the third row: what was there moved down with the range's end
        QCOMPARE(content.Cell(QStringLiteral("Players"), QStringLiteral("A3")), QString());
        QCOMPARE(content.Cell(QStringLiteral("Players"), QStringLiteral("A5")), QStringLiteral("Bianchi"));
        QCOMPARE(content.Cell(QStringLiteral("Players"), 1, 5), QStringLiteral("42"));
        QCOMPARE(content.Cell(QStringLiteral("Players"), QStringLiteral("A6")), QStringLiteral("Total"));
        QCOMPARE(content.NamedRange(QStringLiteral("Roster")),
                 std::optional<QString>(QStringLiteral("$Players.$A$1:.$C$6")));
        QCOMPARE(content.Annotations(), (QStringList{QStringLiteral("PlayerName"), QStringLiteral("Fouls")}));
        QVERIFY(!OdfContent::ReadMember(xlsx, "xl/workbook.xml").isEmpty());
    }

    // Values reach a property in the type it declares, whatever type the caller held them in.
    void typedProperties_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("long") << "CellBackColor" << QVariant(0x336699) << QVariant(0x336699);
        QTest::newRow("float from int") << "CharHeight" << QVariant(14) << QVariant(14.0);
        QTest::newRow("enum by ordinal") << "HoriJustify" << QVariant(2) << QVariant(2);
        QTest::newRow("boolean") << "IsTextWrapped" << QVariant(true) << QVariant(true);
        QTest::newRow("short from int") << "ParaIndent" << QVariant(1000) << QVariant(1000);
        QTest::newRow("name in any case") << "charfontname" << QVariant(QStringLiteral("DejaVu Sans"))
                                          << QVariant(QStringLiteral("DejaVu Sans"));
    }
    void typedProperties() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        IOfficeSuite& suite = *m_suite;
        const TOfficeRef document = NewDocument("private:factory/scalc");
        const TOfficeRef cell = suite.GetCellByPosition(suite.GetByIndex(suite.GetSheets(document), 0), 0, 0);
        suite.SetPropertyValue(cell, name, value);
        QCOMPARE(suite.GetPropertyValue(cell, name), expected);
        suite.Dispose(document);
    }

    // A date-time goes into a date-time property as one and comes back the same.
    void dateTimeProperty() {
        IOfficeSuite& suite = *m_suite;
        const TOfficeRef document = NewDocument("private:factory/swriter");
        const TOfficeRef info = suite.GetDocumentProperties(document);
        const TOfficeRef field =
            suite.CreateInstance(document, QStringLiteral("com.sun.star.text.TextField.DateTime"));
        const TOfficeDateTime tipOff{DateTime::EncodeDateTime(2024, 3, 9, 20, 45, 30, 0)};
        suite.SetPropertyValue(field, QStringLiteral("DateTimeValue"), QVariant::fromValue(tipOff));
        const QVariant back = suite.GetPropertyValue(field, QStringLiteral("DateTimeValue"));
        QVERIFY(back.canConvert<TOfficeDateTime>());
        QCOMPARE(back.value<TOfficeDateTime>().Value, tipOff.Value);
        QVERIFY(suite.GetPropertyNames(info).contains(QStringLiteral("Description")));
        suite.Dispose(document);
    }

    // A linked picture answers the location it was linked from, under the name callers ask for.
    void graphicObject() {
        IOfficeSuite& suite = *m_suite;
        const QString png = OutPath(QStringLiteral("logo #1.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(png));
        const TOfficeRef document = NewDocument("private:factory/swriter");
        const TOfficeRef graphic =
            suite.CreateInstance(document, QStringLiteral("com.sun.star.text.TextGraphicObject"));
        suite.SetPropertyValue(graphic, QStringLiteral("GraphicURL"), UrlOf(png));
        suite.SetPropertyValue(graphic, QStringLiteral("HyperLinkName"), QStringLiteral("Logo"));
        const TOfficeRef text = suite.GetText(document);
        suite.InsertTextContent(text, text, graphic, false);

        const TOfficeRef graphics = suite.GetGraphicObjects(document);
        const QStringList names = suite.GetElementNames(graphics);
        QCOMPARE(names.size(), 1);
        const TOfficeRef placed = suite.GetByName(graphics, names.first());
        QCOMPARE(suite.GetPropertyValue(placed, QStringLiteral("HyperLinkName")).toString(),
                 QStringLiteral("Logo"));
        QCOMPARE(QUrl(suite.GetPropertyValue(placed, QStringLiteral("graphicurl")).toString()).toLocalFile(),
                 png);
        suite.Dispose(document);
    }

    // The suite runs with the private profile it was given, not the user's.
    void pathSubstitution() {
        IOfficeSuite& suite = *m_suite;
        const TOfficeRef paths = suite.CreateInstance(suite.ServiceManager(),
                                                      QStringLiteral("com.sun.star.util.PathSubstitution"));
        const QString user = suite.GetSubstituteVariableValue(paths, QStringLiteral("$(user)"));
        const QString profile = ProfileOf(m_suite->ProcessId());
        QVERIFY(!profile.isEmpty());
        QVERIFY2(QUrl(user).toLocalFile().startsWith(profile), qPrintable(user + " / " + profile));
    }

    // The private profile tells the suite that it ran there at its version before, so that its start
    // skips the graphics self-tests of a version's first start (which log what they found in the
    // profile before the suite answers), and still records what the suite sets itself.
    void profileSkipsFirstStartTests() {
        m_suite->ServiceManager();
        const QString profile = ProfileOf(m_suite->ProcessId());
        QVERIFY(!profile.isEmpty());
        QVERIFY(!QFile::exists(profile + QStringLiteral("/user/GraphicsRenderTests.log")));
        const QByteArray settings = ReadFile(profile + QStringLiteral("/user/registrymodifications.xcu"));
        QVERIFY(settings.contains("ooSetupLastVersion"));
        QVERIFY(settings.contains("ooSetupInstCompleted"));
    }

    // The suite's errors arrive as EOfficeCallError named after the suite's exception type, the
    // suite's explanation inside.
    void callErrors() {
        IOfficeSuite& suite = *m_suite;
        const TOfficeRef document = NewDocument("private:factory/swriter");
        const TOfficeRef tables = suite.GetTextTables(document);
        // the suite makes missing folders on its way; under a plain file it cannot
        WriteFile(OutPath(QStringLiteral("plain file")), "x");
        const QString underAFile = OutPath(QStringLiteral("plain file/x.odt"));

        struct TCase {
            const char* what;
            std::function<void()> call;
            QString expected;
        };
        const QList<TCase> cases = {
            {"store where no folder can be", [&] { suite.StoreAsURL(document, UrlOf(underAFile), {}); },
             QStringLiteral("com.sun.star.io.IOException")},
            {"missing name", [&] { suite.GetByName(tables, QStringLiteral("Nope")); },
             QStringLiteral("com.sun.star.container.NoSuchElementException")},
            {"unknown property", [&] { suite.GetPropertyValue(document, QStringLiteral("NoSuchProperty")); },
             QStringLiteral("com.sun.star.beans.UnknownPropertyException")},
            {"a collection asked for rows", [&] { suite.GetRows(tables); },
             QStringLiteral("com.sun.star.uno.RuntimeException")},
            {"no object", [&] { suite.GetText(nullptr); },
             QStringLiteral("com.sun.star.uno.RuntimeException")},
        };
        for (const TCase& c : cases)
            QVERIFY2(CallErrorOf(c.call) == c.expected, qPrintable(c.what + (": " + CallErrorOf(c.call))));

        try {
            suite.StoreAsURL(document, UrlOf(underAFile), {});
            QFAIL("the store under a plain file succeeded");
        } catch (const EOfficeCallError& e) {
            QVERIFY2(!InnerMessageOf(e).isEmpty(), "the suite's explanation is lost");
        }
        suite.Dispose(document);
        QCOMPARE(CallErrorOf([&] { suite.GetString(suite.GetText(document)); }),
                 QStringLiteral("com.sun.star.lang.DisposedException"));
    }

    // A suite that died is noticed on the objects it handed out; the next call starts a new one.
    void reconnectAfterKill() {
        IOfficeSuite& suite = *m_suite;
        const TOfficeRef old = NewDocument("private:factory/swriter");
        // the bridge may still write to the pipe of a suite that has just died: that is an error to
        // report, never the signal that ends the program
        struct sigaction pipeAction {};
        QCOMPARE(::sigaction(SIGPIPE, nullptr, &pipeAction), 0);
        QVERIFY(pipeAction.sa_handler == SIG_IGN);
        QVERIFY(suite.IsAlive(old));
        const qint64 pid = m_suite->ProcessId();
        QVERIFY(pid > 0);
        QCOMPARE(::kill(-static_cast<pid_t>(pid), SIGKILL), 0);

        QVERIFY(!suite.IsAlive(old));
        QVERIFY(!CallErrorOf([&] { suite.GetText(old); }).isEmpty());

        const TOfficeRef fresh = NewDocument("private:factory/swriter");
        QVERIFY(suite.IsAlive(fresh));
        QVERIFY(!suite.IsAlive(old));
        QVERIFY(m_suite->ProcessId() != pid);
        QTRY_VERIFY_WITH_TIMEOUT(!GroupAlive(pid), GroupEndMs);
        const TOfficeRef text = suite.GetText(fresh);
        suite.InsertString(text, text, QStringLiteral("again"), false);
        QCOMPARE(suite.GetString(text), QStringLiteral("again"));
        suite.Dispose(fresh);
    }

    // The suite of a bridge ends with it and leaves neither a process nor its profile behind.
    void shutdownLeavesNothing() {
        qint64 pid = 0;
        QString profile;
        {
            TOfficeUnoSuite suite;
            QCOMPARE(suite.ProcessId(), qint64(0));
            const TOfficeRef manager = suite.ServiceManager();
            pid = suite.ProcessId();
            profile = ProfileOf(pid);
            QVERIFY(QDir(profile).exists());
            QVERIFY(suite.IsAlive(manager));
            suite.Shutdown();
            QVERIFY(!suite.IsAlive(manager));
            QTRY_VERIFY_WITH_TIMEOUT(!GroupAlive(pid), GroupEndMs);
            // a call after the shutdown starts the suite again
            suite.ServiceManager();
            pid = suite.ProcessId();
            QVERIFY(GroupAlive(pid));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!GroupAlive(pid), GroupEndMs);
        QVERIFY(!QDir(profile).exists());
    }

    // Ending the suite asks nothing of it: a call in flight as the suite ends would have the suite
    // close the connection under the bridge. The bridge is let go of and the suite signalled, and
    // what ignores the polite signal is killed; Shutdown comes back once nothing of the suite runs,
    // with the sockets of its pipes gone, and a start after the end connects again. The profile goes
    // with the bridge.
    void endAsksNothingOfTheSuite_data() {
        QTest::addColumn<bool>("stubborn");
        QTest::addColumn<int>("starts");
        QTest::newRow("the suite ends on the signal") << false << 2;
        QTest::newRow("the suite ignores the signal") << true << 1;
    }
    void endAsksNothingOfTheSuite() {
        QFETCH(bool, stubborn);
        QFETCH(int, starts);
        const TRecordingSuite recording(OutPath(QStringLiteral("calls %1.log").arg(QTest::currentDataTag())),
                                        stubborn);
        QString profile;
        {
            TOfficeUnoSuite suite;
            for (int start = 1; start <= starts; ++start) {
                const TOfficeRef manager = suite.ServiceManager();
                const qint64 pid = suite.ProcessId();
                QVERIFY(pid > 0);
                profile = ProfileOf(pid);
                QVERIFY(QDir(profile).exists());
                const QStringList sockets = SocketFiles(pid);
                QVERIFY(!sockets.isEmpty());
                const QByteArray calls = recording.Calls();
                QVERIFY2(calls.endsWith("getInstance StarOffice.ComponentContext\ngetServiceManager\n"),
                         calls.constData());

                suite.Shutdown();
                QCOMPARE(recording.Calls().mid(calls.size()), TRecordingSuite::Signalled());
                QVERIFY(!suite.IsAlive(manager));
                QCOMPARE(suite.ProcessId(), qint64(0));
                QVERIFY(!GroupAlive(pid));
                for (const QString& socket : sockets)
                    QVERIFY2(!QFileInfo::exists(socket), qPrintable(socket));
            }
        }
        QVERIFY(!profile.isEmpty());
        QVERIFY(!QDir(profile).exists());
    }

    // The program's exit ends its suite the same way.
    void exitAsksNothingOfTheSuite() {
        const TRecordingSuite recording(OutPath(QStringLiteral("exit calls.log")), false);
        QProcess child;
        child.start(QStringLiteral(COURTLOG_OFFICE_EXIT_CHILD), {QStringLiteral("connect")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(120000));
        const qint64 pid = child.readLine().trimmed().toLongLong();
        QVERIFY(pid > 0);
        const QString profile = ProfileOf(pid);
        QVERIFY(QDir(profile).exists());
        const QStringList sockets = SocketFiles(pid);
        QVERIFY(!sockets.isEmpty());
        const QByteArray calls = recording.Calls();

        child.write("exit\n");
        QVERIFY(child.waitForFinished(120000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().right(2000).constData());
        QCOMPARE(recording.Calls().mid(calls.size()), TRecordingSuite::Signalled());
        QVERIFY(!GroupAlive(pid));
        for (const QString& socket : sockets)
            QVERIFY2(!QFileInfo::exists(socket), qPrintable(socket));
        QVERIFY(!QDir(profile).exists());
    }

    // The installed suite started and ended several times in a row: every start exports a text
    // document and a spreadsheet as the first did, every end leaves nothing of the suite running and
    // none of its files behind (its temporary files are kept in its profile, and go at each end).
    void startAndEndCycles() {
        QString profile;
        {
            TOfficeUnoSuite suite;
            for (int cycle = 1; cycle <= 3; ++cycle) {
                const QString label = QStringLiteral("Cycle %1").arg(cycle);
                const TOfficeRef manager = suite.ServiceManager();
                const qint64 pid = suite.ProcessId();
                profile = ProfileOf(pid);
                const TOfficeRef paths =
                    suite.CreateInstance(manager, QStringLiteral("com.sun.star.util.PathSubstitution"));
                const QString temporary =
                    QUrl(suite.GetSubstituteVariableValue(paths, QStringLiteral("$(temp)"))).toLocalFile();
                QVERIFY2(temporary.startsWith(profile + u'/') && QDir(temporary).exists(),
                         qPrintable(temporary + " / " + profile));
                const TOfficeRef desktop =
                    suite.CreateInstance(manager, QStringLiteral("com.sun.star.frame.Desktop"));

                const TOfficeRef text =
                    suite.LoadComponentFromURL(desktop, QStringLiteral("private:factory/swriter"),
                                               QStringLiteral("_blank"), 0, Hidden());
                const TOfficeRef body = suite.GetText(text);
                suite.InsertString(body, body, label, false);
                const QString odt = OutPath(label + QStringLiteral(".odt"));
                const QString pdf = OutPath(label + QStringLiteral(".pdf"));
                suite.StoreToURL(text, UrlOf(odt), {});
                suite.StoreToURL(text, UrlOf(pdf),
                                 {{QStringLiteral("FilterName"), QStringLiteral("writer_pdf_Export")}});

                const TOfficeRef sheets = suite.LoadComponentFromURL(
                    desktop, QStringLiteral("private:factory/scalc"), QStringLiteral("_blank"), 0, Hidden());
                const TOfficeRef sheet = suite.GetByIndex(suite.GetSheets(sheets), 0);
                suite.SetName(sheet, QStringLiteral("Scores"));
                suite.SetFormula(suite.GetCellRangeByName(sheet, QStringLiteral("A1")), label);
                suite.SetFormula(suite.GetCellRangeByName(sheet, QStringLiteral("B1")),
                                 QString::number(cycle));
                const QString ods = OutPath(label + QStringLiteral(".ods"));
                const QString xlsx = OutPath(label + QStringLiteral(".xlsx"));
                suite.StoreToURL(sheets, UrlOf(ods), {});
                suite.StoreToURL(sheets, UrlOf(xlsx),
                                 {{QStringLiteral("FilterName"), QStringLiteral("Calc MS Excel 2007 XML")}});

                QCOMPARE(OdfContent::TOdfContent(odt).BodyText(), label);
                QVERIFY(ReadFile(pdf).startsWith("%PDF-"));
                const OdfContent::TOdfContent workbook(ods);
                QCOMPARE(workbook.Cell(QStringLiteral("Scores"), QStringLiteral("A1")), label);
                QCOMPARE(workbook.Cell(QStringLiteral("Scores"), QStringLiteral("B1")),
                         QString::number(cycle));
                QVERIFY(OdfContent::ReadMember(xlsx, "xl/workbook.xml").contains("<sheet "));

                const QStringList sockets = SocketFiles(pid);
                QVERIFY(!sockets.isEmpty());
                suite.Shutdown();
                QVERIFY(!suite.IsAlive(manager));
                QVERIFY(!GroupAlive(pid));
                QVERIFY(!QDir(temporary).exists());
                for (const QString& socket : sockets)
                    QVERIFY2(!QFileInfo::exists(socket), qPrintable(socket));
            }
        }
        QVERIFY(!QDir(profile).exists());
    }

    // A program that ends with its suite still running takes the suite with it, however it ends: the
    // suite proper is a child of its launcher, so it is looked for by the private profile the child's
    // suite was started with, which no other suite shares.
    void exitEndsTheSuite_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("normalExit");
        QTest::newRow("normal exit") << QByteArray("exit\n") << 0 << true;
        QTest::newRow("uncaught exception") << QByteArray("throw\n") << 0 << false;
        QTest::newRow("terminated") << QByteArray() << int(SIGTERM) << false;
        QTest::newRow("killed") << QByteArray() << int(SIGKILL) << false;
    }
    void exitEndsTheSuite() {
        QFETCH(QByteArray, line);
        QFETCH(int, signal);
        QFETCH(bool, normalExit);
        QProcess child;
        child.start(QStringLiteral(COURTLOG_OFFICE_EXIT_CHILD), {});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForReadyRead(120000));
        const qint64 pid = child.readLine().trimmed().toLongLong();
        QVERIFY(pid > 0);
        const QString profile = ProfileOf(pid);
        QVERIFY(!profile.isEmpty());
        const QStringList sockets = SocketFiles(pid);
        // a crash leaves the profile and the sockets of the suite's pipes to whoever cleans the
        // temporary folder: not this test; nor does a failing test leave a suite behind
        const auto cleanUp = qScopeGuard([&] {
            for (const QString& left : SuiteProcesses(profile))
                ::kill(static_cast<pid_t>(left.toLongLong()), SIGKILL);
            QDir(profile).removeRecursively();
            for (const QString& socket : sockets)
                QFile::remove(socket);
        });
        QVERIFY(!SuiteProcesses(profile).isEmpty());

        if (signal != 0)
            QCOMPARE(::kill(static_cast<pid_t>(child.processId()), signal), 0);
        else
            child.write(line);
        QVERIFY(child.waitForFinished(120000));
        if (normalExit) {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QVERIFY2(child.exitCode() == 0, child.readAllStandardError().right(2000).constData());
            QVERIFY(SuiteProcesses(profile).isEmpty());
            QVERIFY(!QDir(profile).exists());
            for (const QString& socket : sockets)
                QVERIFY2(!QFileInfo::exists(socket), qPrintable(socket));
        } else {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            QTRY_VERIFY2_WITH_TIMEOUT(SuiteProcesses(profile).isEmpty(),
                                      qPrintable(SuiteProcesses(profile).join(QLatin1Char(' '))), 30000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!GroupAlive(pid), GroupEndMs);
    }

    // A suite that cannot be started says so, in the error the components wrap.
    void startFailures_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing program") << QStringLiteral("/nonexistent/soffice");
        QTest::newRow("program ends at once") << QStringLiteral("/bin/false");
    }
    void startFailures() {
        QFETCH(QString, program);
        qputenv("COURTLOG_OFFICE_PROGRAM", program.toLocal8Bit());
        TOfficeUnoSuite suite;
        QString message;
        try {
            suite.ServiceManager();
        } catch (const EOfficeException& e) {
            message = e.Message();
        }
        qunsetenv("COURTLOG_OFFICE_PROGRAM");
        QVERIFY2(message.startsWith(QStringLiteral("The office suite cannot be started")),
                 qPrintable(message));
        QCOMPARE(suite.ProcessId(), qint64(0));
    }

    // Without a suite installed, the components talk to the bridge.
    void currentIsTheBridge() {
        OfficeSuite::Install(nullptr);
        QVERIFY(dynamic_cast<TOfficeUnoSuite*>(&OfficeSuite::Current()));
        OfficeSuite::Install(nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_OfficeUnoSuite)
#include "tst_OfficeUnoSuite.moc"
