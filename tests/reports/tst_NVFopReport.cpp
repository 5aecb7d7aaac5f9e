/*
 * Tests the runner that turns XML with a style sheet, or a ready FO file, into a document by
 * starting an external formatting engine. Most tests put a small shell script in the engine's
 * place; it records its arguments and working folder, so a test can set up a report, call Build
 * and then inspect those notes, the output and the events. Each test or data row starts from
 * freshly made engine and data folders. The last group runs the installed engine on the shipped
 * style sheets and reads the resulting PDF back as text, and is skipped where that engine is not
 * installed.
 */
#include "common/TestFiles.h"
#include "databinding/controls/NVXDBDocumentHooks.h"
#include "model/MScoring.h"
#include "reports/pdf/NVFopReport.h"
#include "reports/ShippedPdfReports.h"
#include "SampleGame.h"

#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// A stand-in for the formatting engine: it notes its working folder and its arguments, one a line,
// writes "made" into the file named by its last argument when told to, and ends with the exit code.
void WriteFakeEngine(const QString& path, int exitCode, bool writesOutput) {
    // The notes go beside the script itself, found through $0, because the working folder is one
    // of the things under test. The empty for loop leaves the last argument in $last.
    QByteArray script = "#!/bin/sh\n"
                        "pwd > \"$(dirname \"$0\")/cwd.txt\"\n"
                        "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
                        "for last in \"$@\"; do :; done\n";
    // The file is written before the exit, so a run can leave output behind and still report
    // failure, as the row "engine fails after writing" needs.
    if (writesOutput) script += "printf made > \"$last\"\n";
    script += "exit " + QByteArray::number(exitCode) + "\n";
    WriteFile(path, script);
    // Without the execute permission the runner could not start the script.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser);
}

using TSetup = std::function<void(TNVFopReport& report, const QString& engineDir, const QString& dataDir)>;

} // namespace

class tst_NVFopReport : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Separate from the data folder, so that the script's notes do not disturb the tests that
    // count or list what a run leaves beside the output.
    QString engineDir() const { return m_dir.filePath(QStringLiteral("engine")); }
    QString dataDir() const { return m_dir.filePath(QStringLiteral("data")); }
    QString engine() const { return engineDir() + QStringLiteral("/fop"); }
    // One a line; an empty argument stays an (empty) line of its own.
    QStringList engineArguments() const {
        // The final line end is cut off before splitting, otherwise an extra empty item would
        // follow: "a\n\nb\n" gives "a", "" and "b". Text without a final line end is returned as
        // one item.
        const QByteArray text = ReadFile(engineDir() + QStringLiteral("/args.txt"));
        if (!text.endsWith('\n')) return {QString::fromUtf8(text)};
        return QString::fromUtf8(text.chopped(1)).split(u'\n');
    }

    // A runner on the fake engine with an XML input and its style sheet.
    void setUpReport(TNVFopReport& report) const {
        // Tests call this first and then change single settings, so a later setter wins. No output
        // file is set, which leaves the name to be derived: game.xml gives game.pdf.
        report.SetShowProgress(false);
        report.SetFOPPath(engineDir());
        report.SetFOPBatch(QStringLiteral("fop"));
        report.SetXMLDataFile(dataDir() + QStringLiteral("/game.xml"));
        report.SetXSLReportFile(dataDir() + QStringLiteral("/report.xsl"));
    }

private slots:
    // Runs before each test function and each data row. Removing both folders matters because a
    // leftover args.txt would look like an engine run, and a leftover PDF like fresh output.
    void init() {
        QVERIFY(m_dir.isValid());
        QDir(engineDir()).removeRecursively();
        QDir(dataDir()).removeRecursively();
        QVERIFY(QDir().mkpath(engineDir()));
        QVERIFY(QDir().mkpath(dataDir()));
        WriteFile(dataDir() + QStringLiteral("/game.xml"), "<game/>");
        WriteFile(dataDir() + QStringLiteral("/report.xsl"), "<xsl/>");
        // The default engine succeeds and writes its output; tests of failures overwrite or
        // disable it.
        WriteFakeEngine(engine(), 0, true);
    }

    void outputNameFollowsTheInput_data() {
        // A lambda has a type of its own, so each setup is wrapped in TSetup to match the type
        // declared for the column.
        QTest::addColumn<TSetup>("setup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        // With no input there is no name to derive, and the result is empty rather than a bare
        // ".pdf".
        QTest::newRow("nothing") << TSetup([](TNVFopReport&, auto, auto) {}) << QString() << int(otPdf);
        QTest::newRow("xml") << TSetup([](TNVFopReport& r, auto, auto) { r.SetXMLDataFile("/d/report.xml"); })
                             << "/d/report.pdf" << int(otPdf);
        // Only the last extension is replaced, so "a.b.fo" becomes "a.b.rtf".
        QTest::newRow("fo wins over nothing else") << TSetup([](TNVFopReport& r, auto, auto) {
            r.SetXSL_FOFile("/d/a.b.fo");
            r.SetFOPOutputType(otRtf);
        }) << "/d/a.b.rtf" << int(otRtf);
        // A dot in a folder name is not taken for an extension: the name gets ".pdf" added and
        // "/d.x" stays whole.
        QTest::newRow("dot in folder only")
            << TSetup([](TNVFopReport& r, auto, auto) { r.SetXMLDataFile("/d.x/report"); })
            << "/d.x/report.pdf" << int(otPdf);
        // An explicit output name also sets the output kind, whatever the case of its extension,
        // and the name itself is kept as written.
        QTest::newRow("output .PS") << TSetup([](TNVFopReport& r, auto, auto) {
            r.SetXMLDataFile("/d/report.xml");
            r.SetOutputFile("/e/Out.PS");
        }) << "/e/Out.PS" << int(otPs);
        QTest::newRow("output .pcl") << TSetup([](TNVFopReport& r, auto, auto) {
            r.SetOutputFile("/e/o.pcl");
        }) << "/e/o.pcl" << int(otPcl);
        // An extension that stands for no known kind leaves the earlier choice alone, so the
        // engine would write text into a file named o.doc.
        QTest::newRow("other extension keeps the kind") << TSetup([](TNVFopReport& r, auto, auto) {
            r.SetFOPOutputType(otTxt);
            r.SetOutputFile("/e/o.doc");
        }) << "/e/o.doc" << int(otTxt);
    }
    void outputNameFollowsTheInput() {
        QFETCH(TSetup, setup);
        TNVFopReport report;
        QFETCH(QString, name);
        QFETCH(int, type);
        // These setups use neither folder, so empty strings are passed. Nothing is built either;
        // the name follows from the settings alone.
        setup(report, {}, {});
        QCOMPARE(report.GetOutputFileName(), name);
        QCOMPARE(int(report.FOPOutputType()), type);
    }

    // An FO file and the pair of XML and style sheet are alternative inputs, and setting one side
    // clears the other. Callers therefore cannot prepare both and choose later.
    void inputsExcludeEachOther() {
        TNVFopReport report;
        report.SetXSL_FOFile("a.fo");
        report.SetXMLDataFile("a.xml");
        QCOMPARE(report.XSL_FOFile(), QString());
        report.SetXSL_FOFile("a.fo");
        report.SetXSLReportFile("a.xsl");
        QCOMPARE(report.XSL_FOFile(), QString());
        // The FO file set above may have cleared the XML name, so it is set again. Both names are
        // then present for the next call to clear.
        report.SetXMLDataFile("a.xml");
        report.SetXSL_FOFile("b.fo");
        QCOMPARE(report.XMLDataFile(), QString());
        QCOMPARE(report.XSLReportFile(), QString());
    }

    // The runner joins folder and command by plain appending, so the stored folder has to end with
    // exactly one separator.
    void enginePathEndsWithASeparator_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/usr/bin"
                               << "/usr/bin/";
        QTest::newRow("ends with /") << "/usr/bin/"
                                     << "/usr/bin/";
        // Backslashes are turned into slashes on any platform, so a folder written the Windows way
        // is recognised as already ending with a separator.
        QTest::newRow("backslashes") << "C:\\fop\\"
                                     << "C:/fop/";
        // an empty folder must stay missing rather than become the root folder
        QTest::newRow("empty") << ""
                               << "";
    }
    void enginePathEndsWithASeparator() {
        QFETCH(QString, value);
        QFETCH(QString, path);
        TNVFopReport report;
        report.SetFOPPath(value);
        QCOMPARE(report.FOPPath(), path);
    }

    // "D/" stands for the data folder, whose path is not known until the test runs. The lists
    // leave out the engine's last argument, the draft file, which the test checks on its own.
    void theEngineGetsItsArguments_data() {
        QTest::addColumn<TSetup>("setup");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::newRow("xml and xsl") << TSetup([](TNVFopReport&, auto, auto) {})
                                     << QStringList{"-xsl", "D/report.xsl", "-xml", "D/game.xml", "-pdf"}
                                     << "D/game.pdf";
        // The debug switch comes before the inputs, and the kind switch follows the output's
        // extension. The blank in the file name must not split the argument.
        QTest::newRow("debug, output .ps") << TSetup([](TNVFopReport& r, auto, const QString& d) {
            r.SetDebugMode(true);
            r.SetOutputFile(d + "/Final Report.ps");
        }) << QStringList{"-d", "-xsl", "D/report.xsl", "-xml", "D/game.xml", "-ps"}
                                           << "D/Final Report.ps";
        // An FO file is passed bare, without -xsl or -xml, since setting it cleared the two names
        // given by setUpReport.
        QTest::newRow("fo file") << TSetup([](TNVFopReport& r, auto, const QString& d) {
            r.SetXSL_FOFile(d + "/report.fo");
            r.SetFOPOutputType(otTxt);
        }) << QStringList{"D/report.fo", "-txt"}
                                 << "D/report.txt";
        // arguments reach the engine as they are: no shell splits or expands them
        QTest::newRow("quotes and dollars") << TSetup([](TNVFopReport& r, auto, const QString& d) {
            r.SetXMLDataFile(d + "/it's $HOME \"x\".xml");
        }) << QStringList{"-xsl", "D/report.xsl", "-xml", "D/it's $HOME \"x\".xml", "-pdf"}
                                            << "D/it's $HOME \"x\".pdf";
        QTest::newRow("engine path given with backslashes")
            << TSetup([](TNVFopReport& r, const QString& e, auto) {
                   // The engine is still found, because SetFOPPath turns the backslashes back into
                   // slashes before the path is used.
                   r.SetFOPPath(QString(e).replace(u'/', u'\\'));
               })
            << QStringList{"-xsl", "D/report.xsl", "-xml", "D/game.xml", "-pdf"} << "D/game.pdf";
    }
    void theEngineGetsItsArguments() {
        QFETCH(TSetup, setup);
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        output.replace(QStringLiteral("D/"), dataDir() + u'/');
        for (QString& argument : arguments)
            argument.replace(QStringLiteral("D/"), dataDir() + u'/');
        // An older output is already in place, so the check for "made" further down shows that the
        // run replaced it.
        WriteFile(output, "old");
        TNVFopReport report;
        setUpReport(report);
        // Comes after setUpReport so that the row's settings override the common ones. Some rows
        // name inputs that are never written; the fake engine does not read them.
        setup(report, engineDir(), dataDir());
        report.Build();

        QStringList got = engineArguments();
        // The list must not be empty when takeLast is called on it below.
        QVERIFY(!got.isEmpty());
        // the engine writes a draft of the output's name beside it, which then takes the output's place
        const QString draft = got.takeLast();
        QCOMPARE(got, arguments);
        // The draft has the output's own file name but lies in a folder of its own directly below
        // the output's folder. For D/x/game.pdf the inner absolutePath gives D/x and the outer one
        // D. The finished file can thus be moved into place.
        QCOMPARE(QFileInfo(draft).fileName(), QFileInfo(output).fileName());
        QCOMPARE(QFileInfo(QFileInfo(draft).absolutePath()).absolutePath(), QFileInfo(output).absolutePath());
        QCOMPARE(ReadFile(output), QByteArray("made"));
        // The draft has been moved, not copied, so nothing remains under its old name.
        QVERIFY(!QFileInfo::exists(draft));
        // The engine must run in its own folder. The canonical path is compared because the
        // temporary folder may be reached through a symbolic link, and trimmed() drops the line
        // end written by pwd.
        QCOMPARE(QString::fromUtf8(ReadFile(engineDir() + "/cwd.txt")).trimmed(),
                 QDir(engineDir()).canonicalPath());
        // nothing of the run stays behind in the output's folder
        QCOMPARE(QDir(dataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
    }

    // Every failure raises with its message; the output of an earlier run is kept; only the failures
    // after the start found the engine run.
    void failuresKeepThePreviousOutput_data() {
        // In the messages "E/" stands for the engine folder and "D/" for the data folder. The last
        // column tells whether the script got far enough to write args.txt.
        QTest::addColumn<TSetup>("setup");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("engineRan");
        QTest::newRow("no engine folder")
            << TSetup([](TNVFopReport& r, auto, auto) { r.SetFOPPath({}); }) << "EFopEngineError"
            << "FOP engine folder not specified." << false;
        QTest::newRow("no engine command")
            << TSetup([](TNVFopReport& r, auto, auto) { r.SetFOPBatch({}); }) << "EFopEngineError"
            << "FOP engine command not specified." << false;
        QTest::newRow("engine missing")
            << TSetup([](TNVFopReport& r, auto, auto) { r.SetFOPBatch("fop.bat"); }) << "EFopEngineError"
            << "Batch Files \"E/fop.bat\" for starting FOP Engine not found." << false;
        // Existence alone is not enough: a folder under the command's name is reported in the same
        // way as an absent file.
        QTest::newRow("engine is a folder") << TSetup([](TNVFopReport& r, const QString& e, auto) {
            QDir(e).mkdir("sub");
            r.SetFOPBatch("sub");
        }) << "EFopEngineError"
                                            << "Batch Files \"E/sub\" for starting FOP Engine not found."
                                            << false;
        // Setting the FO file, even to an empty name, clears the XML and style sheet given by
        // setUpReport, so no input is left at all.
        QTest::newRow("no input") << TSetup([](TNVFopReport& r, auto, auto) { r.SetXSL_FOFile({}); })
                                  << "EFopEngineError"
                                  << "FO file or XML file not specified" << false;
        // Here the XML is still set and just the style sheet is empty, which gives a message of
        // its own.
        QTest::newRow("xml without style sheet")
            << TSetup([](TNVFopReport& r, auto, auto) { r.SetXSLReportFile({}); }) << "EFopEngineError"
            << "FO file or XML file or XSL file not specified" << false;
        // The output location is checked before the engine is started, so a useless run is avoided
        // and args.txt never appears.
        QTest::newRow("output folder missing")
            << TSetup([](TNVFopReport& r, auto, const QString& d) { r.SetOutputFile(d + "/none/game.pdf"); })
            << "EInOutError"
            << "Error. Cannot create file D/none/game.pdf: probably is already opened" << false;
        // The folder exists but its name is taken by a directory, which a file cannot replace.
        // This ends in the same error as an output folder that does not exist.
        QTest::newRow("output is a folder")
            << TSetup([](TNVFopReport& r, auto, const QString& d) {
                   QDir(d).mkdir("busy.pdf");
                   r.SetOutputFile(d + "/busy.pdf");
               })
            << "EInOutError"
            << "Error. Cannot create file D/busy.pdf: probably is already opened" << false;
        // Setups run after init, so this replaces the working script with one that exits with 1
        // and writes nothing.
        QTest::newRow("engine fails")
            << TSetup([](TNVFopReport&, const QString& e, auto) { WriteFakeEngine(e + "/fop", 1, false); })
            << "EFopEngineError"
            << "Error in PDF creator engine execution (FOP)" << true;
        // The exit code outranks the written file: with code 3 the draft is thrown away and the
        // old output stays.
        QTest::newRow("engine fails after writing")
            << TSetup([](TNVFopReport&, const QString& e, auto) { WriteFakeEngine(e + "/fop", 3, true); })
            << "EFopEngineError"
            << "Error in PDF creator engine execution (FOP)" << true;
        // The script exists, so it passes the search for the engine, but it may not be executed.
        // The message equals that of a failed run, while args.txt shows that nothing ran.
        QTest::newRow("engine cannot start") << TSetup([](TNVFopReport&, const QString& e, auto) {
            QFile::setPermissions(e + "/fop", QFile::ReadOwner | QFile::WriteOwner);
        }) << "EFopEngineError"
                                             << "Error in PDF creator engine execution (FOP)" << false;
        // Exit code 0 is not trusted on its own; a file must have been written. The message names
        // the final output, not the draft.
        QTest::newRow("no output written")
            << TSetup([](TNVFopReport&, const QString& e, auto) { WriteFakeEngine(e + "/fop", 0, false); })
            << "EFopEngineError"
            << "Error. Cannot create file for print preview: D/game.pdf" << true;
    }
    void failuresKeepThePreviousOutput() {
        QFETCH(TSetup, setup);
        QFETCH(QString, family);
        QFETCH(QString, message);
        QFETCH(bool, engineRan);
        // Only a placeholder standing alone is one: a folder's random name may end in "D" or "E".
        message.replace(QRegularExpression(QStringLiteral("(?<![\\w-])E/")), engineDir() + u'/')
            .replace(QRegularExpression(QStringLiteral("(?<![\\w-])D/")), dataDir() + u'/');
        // This is the name derived from game.xml, so in the rows that set no output of their own
        // it is the very file that a successful run would replace.
        const QString previous = dataDir() + QStringLiteral("/game.pdf");
        WriteFile(previous, "old");
        TNVFopReport report;
        setUpReport(report);
        // Progress display and deletion of the XML are switched on so that their handling on
        // failure shows: the wait cursor has to be taken back and the input has to stay.
        report.SetShowProgress(true);
        report.SetDeleteXMLAfterCreate(true);
        bool created = false;
        // This event belongs to a successful run, so the flag must still be false after the
        // failure.
        report.AfterCreatePDF = [&](TNVFopReport&) { created = true; };
        setup(report, engineDir(), dataDir());
        // If Build raises nothing, QFAIL records the failure and leaves the function, so the
        // checks below do not run.
        try {
            report.Build();
            QFAIL("no error");
        } catch (const Exception& e) {
            QCOMPARE(QString::fromLatin1(e.ClassName()), family);
            QCOMPARE(e.Message(), message);
        }
        QCOMPARE(QFileInfo::exists(engineDir() + "/args.txt"), engineRan);
        QCOMPARE(ReadFile(previous), QByteArray("old"));
        QVERIFY(QFileInfo::exists(dataDir() + "/game.xml"));
        QVERIFY(!created);
        // No override cursor may be left on the application's stack, or the wait cursor would stay
        // after the error.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // The pattern picks hidden names with a dash in them, the form a forgotten draft folder
        // would have. Counting entries would not do here, since some rows create folders of their
        // own.
        QCOMPARE(QDir(dataDir()).entryList({".*-*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }

    void theEngineOutputBecomesTheInnerError() {
        // Overwrites the script made by init and relies on the file keeping its execute
        // permission. The text goes to the error stream and the exit code reports failure.
        WriteFile(engine(), "#!/bin/sh\necho 'SEVERE: style sheet is not valid' >&2\nexit 2\n");
        TNVFopReport report;
        setUpReport(report);
        try {
            report.Build();
            QFAIL("no error");
        } catch (const EFopEngineError& e) {
            // The outer error carries the general message, and the engine's own words travel as
            // its inner exception, without the line end that echo adds.
            QVERIFY(e.InnerException());
            QCOMPARE(e.InnerException()->Message(), QStringLiteral("SEVERE: style sheet is not valid"));
        }
    }

    void buildCallsTheEventsInOrderAndNeverShows() {
        TNVFopReport report;
        setUpReport(report);
        // Takes the input away, so the build can succeed only if OnGenerateXML supplies one in
        // time.
        report.SetXMLDataFile({});
        report.SetXSLReportFile(dataDir() + "/report.xsl");
        report.SetDeleteXMLAfterCreate(true);
        QStringList calls;
        // Returns a handler that appends the given name. The list is captured by reference, so the
        // handlers all write to the same one.
        const auto note = [&calls](const char* name) {
            return [&calls, name](TNVFopReport&) { calls << name; };
        };
        report.BeforeGenerateXML = note("BeforeGenerateXML");
        // the owner writes the data when asked for it, before the engine looks for it
        report.OnGenerateXML = [&](TNVFopReport& sender) {
            calls << "OnGenerateXML";
            // Naming the data inside the event also moves the output: the name is derived
            // afterwards, so the run makes fresh.pdf and not game.pdf.
            sender.SetXMLDataFile(dataDir() + "/fresh.xml");
            WriteFile(dataDir() + "/fresh.xml", "<game/>");
        };
        report.BeforeCreatePDF = note("BeforeCreatePDF");
        // When this event fires the output is already complete under its final name, so a handler
        // may open it.
        report.AfterCreatePDF = [&](TNVFopReport&) {
            calls << "AfterCreatePDF";
            QCOMPARE(ReadFile(dataDir() + "/fresh.pdf"), QByteArray("made"));
        };
        // The handlers from here on are set only to prove that Build leaves them alone; any call
        // would add an entry and break the comparison.
        report.BeforePreview = note("BeforePreview");
        report.BeforePrint = note("BeforePrint");
        report.OnShowDocument = [&](TNVFopReport&, const QString&, bool) { calls << "show"; };
        report.OnPrintDocument = [&](TNVFopReport&, const QString&, bool) { calls << "print"; };
        report.Build();
        QCOMPARE(calls,
                 QStringList({"BeforeGenerateXML", "OnGenerateXML", "BeforeCreatePDF", "AfterCreatePDF"}));
        // The generated XML is removed once the build has succeeded. A failed build keeps it, as
        // failuresKeepThePreviousOutput shows.
        QVERIFY(!QFileInfo::exists(dataDir() + "/fresh.xml"));
    }

    void previewShowsTheOutput() {
        TNVFopReport report;
        setUpReport(report);
        report.SetShowProgress(true);
        report.SetDeletePDFAfterShow(true);
        QStringList calls;
        // The wait cursor is already up when the engine is about to start.
        report.BeforeCreatePDF = [&](TNVFopReport&) {
            QVERIFY(QGuiApplication::overrideCursor());
            QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        };
        // By this time the cursor has been restored, so the document is not shown under a wait
        // cursor.
        report.BeforePreview = [&](TNVFopReport&) {
            calls << "BeforePreview";
            QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        };
        // The wish to delete the file is passed to the handler as a flag, and the file is still
        // there when the handler is called.
        report.OnShowDocument = [&](TNVFopReport&, const QString& file, bool deleteAfter) {
            calls << file << (deleteAfter ? "delete" : "keep");
            QCOMPARE(ReadFile(file), QByteArray("made"));
        };
        report.AfterPreview = [&](TNVFopReport&) { calls << "AfterPreview"; };
        // Chooses the preview branch of PrintToDevice, which builds the document first and then
        // shows it.
        report.DeviceType = dtFOPPreview;
        report.PrintToDevice();
        QCOMPARE(calls, QStringList({"BeforePreview", dataDir() + "/game.pdf", "delete", "AfterPreview"}));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        // Deleting the PDF and deleting the XML are separate settings; just the first is switched
        // on here, so the input stays.
        QVERIFY(QFileInfo::exists(dataDir() + "/game.xml"));
    }

    void showOutputUsesTheDocumentHooksWithoutRunning() {
        QStringList opened;
        // The hook is global to the program, so it is replaced by an empty one below. Left in
        // place, it would keep a reference to a local list.
        NVXDBDocumentHooks::RegisterOpenDocumentProc([&opened](const QString& file) { opened << file; },
                                                     true);
        TNVFopReport report;
        setUpReport(report);
        report.SetOutputFile("/elsewhere/x.pdf");
        report.ShowOutput();
        NVXDBDocumentHooks::RegisterOpenDocumentProc({}, true);
        QCOMPARE(opened, QStringList{"/elsewhere/x.pdf"});
        // Without args.txt the engine was not started: ShowOutput opens the named file as it is,
        // even though this one does not exist.
        QVERIFY(!QFileInfo::exists(engineDir() + "/args.txt"));
    }

    void printingNeedsAPrinter() {
        TNVFopReport report;
        setUpReport(report);
        report.DeviceType = dtFOPPrinter;
        QStringList calls;
        report.BeforePrint = [&](TNVFopReport&) { calls << "BeforePrint"; };
        report.AfterPrint = [&](TNVFopReport&) { calls << "AfterPrint"; };
        // A precondition for the first half: a print hook left registered by another test would
        // let the printing succeed and the expected error would not occur.
        QVERIFY(!NVXDBDocumentHooks::PrintDocumentProcAssigned());
        try {
            report.PrintToDevice();
            QFAIL("no error");
        } catch (const EFopEngineError& e) {
            QCOMPARE(e.Message(), QStringLiteral("PDF direct printing is not allowed"));
        }
        // the document is made before the printer is looked for
        QCOMPARE(ReadFile(dataDir() + "/game.pdf"), QByteArray("made"));
        // BeforePrint fires before the printer is looked for, and AfterPrint is left out when
        // printing fails.
        QCOMPARE(calls, QStringList{"BeforePrint"});

        QString printed;
        // Joins the values the hook receives into one string, in the order file, printer, copies,
        // first page, last page.
        NVXDBDocumentHooks::RegisterPrintDocumentProc(
            [&printed](const QString& file, const QString& printer, int copies, int from, int to) {
                printed = QStringLiteral("%1|%2|%3|%4|%5").arg(file, printer).arg(copies).arg(from).arg(to);
            },
            true);
        report.SetPrinterName("Office");
        report.SetNumCopies(2);
        // Only the first page is set. The expected text below ends in 0|0, so a start page without
        // an end page does not reach the hook as 3.
        report.SetPageFrom(3);
        report.Print();
        // With the hook removed again, the next call to Print can succeed only through
        // OnPrintDocument.
        NVXDBDocumentHooks::RegisterPrintDocumentProc({}, true);
        QCOMPARE(printed, dataDir() + "/game.pdf|Office|2|0|0");

        report.SetDeletePDFAfterPrint(true);
        report.OnPrintDocument = [&](TNVFopReport&, const QString& file, bool deleteAfter) {
            printed = file + (deleteAfter ? "|delete" : "|keep");
        };
        report.Print();
        QCOMPARE(printed, dataDir() + "/game.pdf|delete");
    }

    // The real engine on each country's shipped style sheet, over the sample game as the program
    // exports it: the report shows the title block, the score by quarter and both box scores.
    void theShippedReportShowsTheGame_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("pageSize");
        QTest::addColumn<QStringList>("lines");
        // The four quarters add up to the total, 22 + 19 + 24 + 24 = 89. The cells are joined by
        // single blanks because shownReport reduces each run of blanks to one.
        const QStringList heronsRow{"Riverside Herons", "22", "19", "24", "24", "89", "6/4/5/3"};
        // The figures agree with each other, which helps when the sample game changes. The Herons'
        // 24 twos, 8 threes and 17 free throws make 48 + 24 + 17 = 89 points, 24 of 42 is 57.1%,
        // and 12 + 24 player rebounds plus 1 team rebound give 37.
        QTest::newRow("EUR")
            << "EUR"
            << "A4"
            << QStringList{"Game report",
                           "Riverside Herons 89 - 116 Harbour Foxes",
                           "Regional League · 2025/26 · Round 12",
                           "14/02/2026 20:30 · Riverside Sports Hall",
                           heronsRow.join(' '),
                           "Harbour Foxes 44 25 26 21 116 5/5/6/3",
                           "No. Player MIN PTS 2PM-A 3PM-A FTM-A OR DR REB AST STL BLK BA TO PF TF FD EFF",
                           "4* Bellini Marco 40:00 10 3-9 0-4 4-4 4 6 10 6 1 0 0 1 4 0 0 12",
                           "9* Conti Andrea 6:29 0 0-0 0-0 0-0 0 1 1 0 1 0 0 0 0 0 0 2",
                           "5 Ricci Paolo – 0 0-0 0-0 0-0 0 0 0 0 0 0 0 0 0 0 0 0",
                           "Team totals 200:00 89 24-42 8-26 17-19 12 24 37 21 9 6 0 11 18 0 0 94",
                           "Percentages 57.1% 30.8% 89.5% Team rebounds: 1",
                           "Harbour Foxes 116 Coach: Michael Reid",
                           "1 Doyle Chris 31:20 14 7-10 0-2 0-1 2 3 5 2 5 4 0 4 4 0 0 16",
                           "Team totals 200:00 116 28-50 16-27 12-18 12 23 35 13 15 6 0 19 19 0 0 108",
                           "2025/26-Regional League-Round 12 Page 1"};
        // What differs here is the letter page, the month written before the day and "#" in place
        // of "No.". The score row is the same as in the other countries.
        QTest::newRow("USA")
            << "USA"
            << "letter"
            << QStringList{"02/14/2026 20:30 · Riverside Sports Hall", heronsRow.join(' '),
                           "# Player MIN PTS 2PM-A 3PM-A FTM-A OR DR REB AST STL BLK BA TO PF TF FD EFF"};
        // The Italian sheet has its own labels but the same figures, so the totals row repeats the
        // numbers of the EUR one.
        QTest::newRow("ITA")
            << "ITA"
            << "A4"
            << QStringList{"Referto della partita",
                           "Punteggio per quarto",
                           "14/02/2026 20:30 · Riverside Sports Hall",
                           "N° Giocatore MIN PT T2 T3 TL RO RD RT AS PR ST SS PP FC FT FS VAL",
                           "Totali squadra 200:00 89 24-42 8-26 17-19 12 24 37 21 9 6 0 11 18 0 0 94",
                           "Riverside Herons 89 Allenatore: Franco Marchetti",
                           "Percentuali 57.1% 30.8% 89.5% Rimbalzi di squadra: 1"};
    }
    void theShippedReportShowsTheGame() {
        QFETCH(QString, country);
        QFETCH(QString, pageSize);
        QFETCH(QStringList, lines);
        if (!QFileInfo(QStringLiteral("/usr/bin/fop")).isExecutable())
            QSKIP("the formatting engine is not installed");
        // Done before the sample game is loaded, because the loading needs the model's classes to
        // be registered.
        MScoring::RegisterClasses();
        QString properties;
        const QStringList shown = shownReport(country, *SampleGame::Load(), properties);
        // The line end in the pattern is needed: without it a report of 10 or more pages starting
        // with a 1 would match too.
        QVERIFY2(properties.contains(QRegularExpression("Pages: +1\\n")), qPrintable(properties));
        QVERIFY2(properties.contains(QStringLiteral("(%1)").arg(pageSize)), qPrintable(properties));
        QVERIFY2(properties.contains(QStringLiteral("Riverside Herons - Harbour Foxes")),
                 qPrintable(properties));
        // The list is searched for an equal line, not for a part of one, so an extra or absent
        // column makes the test fail.
        for (const QString& line : lines)
            QVERIFY2(shown.contains(line),
                     qPrintable(line + QStringLiteral(" not in:\n") + shown.join(u'\n')));
    }

    // Every statistic the valuation weighs has its column in every country's report, which the side's totals
    // add up: a bench player's rare counters, each in a column of its own.
    void theShippedReportShowsEveryWeighedStatistic_data() {
        QTest::addColumn<QString>("country");
        for (const char* country : {"EUR", "ITA", "USA"})
            QTest::newRow(country) << country;
    }
    void theShippedReportShowsEveryWeighedStatistic() {
        QFETCH(QString, country);
        if (!QFileInfo(QStringLiteral("/usr/bin/fop")).isExecutable())
            QSKIP("the formatting engine is not installed");
        MScoring::RegisterClasses();
        const TVaultPtr<TQXGame> game = SampleGame::Load();
        // Changes the game before the report is made and returns a pointer into it, so the game
        // has to stay alive for as long as the player is used.
        const TQXPlayer* benched = SampleGame::GiveRareCounters(*game);
        QVERIFY(benched);
        QString properties;
        const QStringList shown = shownReport(country, *game, properties);
        const QString name = QStringLiteral("%1 %2 %3")
                                 .arg(benched->Number())
                                 .arg(benched->PlayerSurname(), benched->PlayerName());
        // The blank after the name keeps a longer name with the same beginning from matching.
        // Players whose number is followed by an asterisk are not matched.
        const auto row = std::find_if(shown.begin(), shown.end(),
                                      [&](const QString& line) { return line.startsWith(name + u' '); });
        QVERIFY2(row != shown.end(), qPrintable(name));
        // the side's totals: the first line after the players' that starts with a word
        const auto totals = std::find_if(row, shown.end(), [](const QString& line) {
            // The count of blanks sorts out headings and other short lines. A table row of 17
            // figures has well over 10, and the label's wording does not matter, so this works in
            // each language.
            return !line.isEmpty() && !line.front().isDigit() && line.count(u' ') > 10;
        });
        QVERIFY(totals != shown.end());
        // the figures from the played time on, as many on both lines
        const QStringList sums = totals->split(u' ');
        // Drops the number, surname and first name, which relies on both names being single words.
        // The first item left is the played time.
        const QStringList figures = row->split(u' ').mid(3);
        // The totals line starts with a label, so it must have more words than the player's
        // figures. This also keeps the start position below from being negative.
        QVERIFY2(sums.size() > figures.size(), qPrintable(*totals));
        // Lines the columns up from the right, because the label's word count may vary: "Team
        // totals" with 17 figures makes 19 words, so the first 2 are skipped.
        const QStringList columns = sums.mid(sums.size() - figures.size());
        for (const auto& [code, value] : SampleGame::kRareCounters) {
            // Finds the first figure with this value, so each rare counter needs a value that
            // occurs nowhere earlier in the player's row. Otherwise the wrong column would be
            // compared.
            const qsizetype column = figures.indexOf(QString::number(value));
            QVERIFY2(column >= 0, qPrintable(code + QStringLiteral(": ") + *row));
            QCOMPARE(columns.at(column), QString::number(game->Team()->Counter(code)));
        }
    }

    // Long names wrap onto a second line of their cell, whole, in every country's report: the player's
    // beside the figures of his row, the club's in the score by quarter.
    void longNamesWrap_data() {
        QTest::addColumn<QString>("country");
        for (const char* country : {"EUR", "ITA", "USA"})
            QTest::newRow(country) << country;
    }
    void longNamesWrap() {
        QFETCH(QString, country);
        if (!QFileInfo(QStringLiteral("/usr/bin/fop")).isExecutable())
            QSKIP("the formatting engine is not installed");
        MScoring::RegisterClasses();
        QString properties;
        const QStringList shown = shownReport(country, *SampleGame::LoadWithLongNames(), properties);
        // The figures stand beside the first line of a wrapped name, and the rest of the name
        // makes a line of its own: "Maria" follows "Stefano", and "Basketball Club" follows
        // "Coastal". The ampersand and the accented letters must come through the XML unchanged.
        for (const QString& line :
             {QStringLiteral("11 Lombardi-Ruíz Müller Stefano 31:32 25 7-9 3-4 2-2 0 2 2 2 2 1 0 2 4 0 0 23"),
              QStringLiteral("Maria"), QStringLiteral("Harbour Foxes & Coastal 44 25 26 21 116 5/5/6/3"),
              QStringLiteral("Basketball Club")})
            QVERIFY2(shown.contains(line),
                     qPrintable(line + QStringLiteral(" not in:\n") + shown.join(u'\n')));
    }

private:
    // The country's shipped report of the game made by the real engine: each line of its page with its
    // runs of blanks made one, and the document's properties (pdfinfo).
    QStringList shownReport(const QString& country, TQXGame& game, QString& properties) {
        // The style sheet is taken from the source tree, while the XML goes to the data folder
        // that init empties. The returned path is that of the finished PDF.
        const QString pdf =
            ShippedPdfReports::LayOutFoReport(game,
                                              QStringLiteral(QT_TESTCASE_SOURCEDIR "/../data/Templates/") +
                                                  country + QStringLiteral("/FO/GameReport.xsl"),
                                              dataDir() + QStringLiteral("/Herons - Foxes.xml"));

        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        // Waits without a time limit. If the tool could not be started the output is simply empty,
        // and the callers' checks on the text then fail.
        info.waitForFinished(-1);
        // Handed back through the reference parameter; callers pass in an empty string and read it
        // after the call.
        properties = QString::fromUtf8(info.readAllStandardOutput());

        QProcess text;
        // The -layout option keeps the cells of a table row on one text line, which the row
        // comparisons depend on. The final "-" sends the text to standard output instead of a
        // file.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished(-1);
        QStringList shown = QString::fromUtf8(text.readAllStandardOutput()).split(u'\n');
        // Column gaps vary with the page layout, so "Herons   22  19" becomes "Herons 22 19".
        // Blanks at both ends go as well.
        for (QString& line : shown)
            line = line.simplified();
        return shown;
    }
};

// The tests look at the override cursor, which belongs to QGuiApplication, so unlike a plain
// console test this one needs the GUI application object.
QTEST_MAIN(tst_NVFopReport)
#include "tst_NVFopReport.moc"
