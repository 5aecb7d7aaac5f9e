// The document components against the recording office suite: the calls and property lists the suite
// receives, and what ends up in its documents.
#include "reports/office/OfficeComponents.h"

#include "OfficeFakeSuite.h"

#include "platform/Currency.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace OfficeFake;

namespace {

// Starts from the invariant settings and pins the date and time formats, so expected texts such as
// "05/03/2024 14:30:00" do not depend on the machine's locale. Only the decimal separator varies
// between callers.
FormatSettings ReportSettings(QChar decimalSeparator) {
    FormatSettings fs = FormatSettings::Invariant();
    fs.DecimalSeparator = decimalSeparator;
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    fs.ShortTimeFormat = QStringLiteral("hh:nn");
    return fs;
}

// The expected URL of a path in the temporary folder, whose name differs from run to run. Full
// encoding matters for names with spaces: "game report.odt" has to appear as "game%20report.odt",
// as it does in the recorded calls.
QString Url(const QString& path) {
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

} // namespace

// Drives real components against a fake suite that records each call and keeps its documents in
// memory. A test usually builds a fixture file, loads it through a component, clears the recorded
// calls, runs one operation, and then checks both the calls and the resulting document. The slots
// share no state, because init replaces the suite, the folder and the settings.
class TestOfficeComponents : public QObject {
    Q_OBJECT

private:
    // Held here as well as by OfficeSuite, so a test can script failures and read the recorded
    // calls while the components talk to the same object.
    std::shared_ptr<TOfficeFakeSuite> m_suite;
    // A pointer, so that init can replace it: each test then starts with an empty folder of its
    // own, and names such as "table.odt" cannot collide between tests.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Released in cleanup, before init makes the next one, so the scopes of two tests never
    // overlap.
    std::unique_ptr<ScopedFormatSettings> m_settings;

    QString Path(const QString& name) const { return m_dir->filePath(name); }
    // A document of the suite's kind written as a file, for a component to load.
    QString Fixture(const std::shared_ptr<Document>& document, const QString& name) const {
        // The document goes through a file because components load by name. Returning the path
        // lets the call stand directly inside SetFileName.
        TOfficeFakeSuite::WriteDocument(*document, Path(name));
        return Path(name);
    }
    // Leads from the component's opaque document reference to the fake's own object, so a test can
    // check what the document contains and not just which calls were made.
    std::shared_ptr<Document> Held(const TOfficeDocument& component) const {
        return m_suite->DocumentOf(component.Document());
    }
    // A loaded writer over a fixture with one text table.
    void LoadWriter(TOfficeWriter& writer, const QString& table, const QList<QStringList>& texts) {
        // This document only serves to write the file. Tests read results from Held(writer), the
        // document the component loaded, and not from this one.
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        document->AddTable(table, texts);
        writer.SetFileName(Fixture(document, QStringLiteral("table.odt")));
        writer.LoadDocument();
        // Drops the calls for connecting and loading, so counts and call lists afterwards belong
        // to the operation under test alone. A second LoadWriter in the same test also drops the
        // calls of the first writer's work.
        m_suite->ClearCalls();
    }

private slots:
    // Qt Test runs this before each test function and before each data row. The suite must be
    // installed before a component first connects, so it happens here and not in the tests.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_suite = std::make_shared<TOfficeFakeSuite>();
        OfficeSuite::Install(m_suite);
        m_settings = std::make_unique<ScopedFormatSettings>(ReportSettings(u'.'));
        // The handler is static and outlives a component, so it is emptied here as well as in
        // cleanup; a test that sets none must not run with another one's.
        TOfficeDocument::OnConnecting = {};
    }

    // Runs after a failed test too. Components are locals of the test functions, so they are
    // already destroyed when the suite is taken away here. The handler goes first because the
    // tests' lambdas refer to local lists that no longer exist.
    void cleanup() {
        TOfficeDocument::OnConnecting = {};
        OfficeSuite::Install(nullptr);
        m_settings.reset();
    }

    // --- property lists

    void descriptorsBuildTheSuitesPropertyLists() {
        // The space and the hash both need escaping in a URL: they become %20 and %23. A bare hash
        // would begin a fragment and cut the name down to "/tmp/my report".
        const QString file = QStringLiteral("/tmp/my report#1.odt");
        // One descriptor and the list it must give. The expected texts have the form Name=value
        // and are compared in order, so a moved entry fails as much as a wrong one.
        struct Case {
            const char* name;
            std::function<TOfficeProperties()> build;
            QStringList expected;
        };
        const QList<Case> cases = {
            {"media: defaults open a new document from the file",
             [] { return TOfficeMediaDescriptor().Properties(); },
             {"AsTemplate=true"}},
            {"media: AsTemplate opens the file itself",
             [] {
                 // The component's flag and the suite's property are opposites: the flag is false
                 // by default and gives AsTemplate=true, a new document made from the file.
                 // Setting the flag gives AsTemplate=false, which opens the file itself.
                 TOfficeMediaDescriptor d;
                 d.AsTemplate = true;
                 return d.Properties();
             },
             {"AsTemplate=false"}},
            {"media: every entry, in the suite's order",
             [&] {
                 // The fields are set in a different order from the expected list, which shows
                 // that the descriptor fixes the order: URL, AsTemplate, then the rest
                 // alphabetically. The AsTemplate flag is left at its default, hence
                 // AsTemplate=true in the result.
                 TOfficeMediaDescriptor d;
                 d.FileName = file;
                 d.ReadOnly = d.Preview = d.Hidden = d.OverWrite = true;
                 d.Author = QStringLiteral("Scout");
                 d.FilterName = QStringLiteral("writer8");
                 d.FilterOptions = QStringLiteral("opt");
                 d.Comment = QStringLiteral("c");
                 d.JumpMark = QStringLiteral("j");
                 d.Password = QStringLiteral("p");
                 return d.Properties();
             },
             {"URL=file:///tmp/my%20report%231.odt", "AsTemplate=true", "Author=Scout", "Comment=c",
              "FilterName=writer8", "FilterOptions=opt", "Hidden=true", "JumpMark=j", "OverWrite=true",
              "Password=p", "Preview=true", "ReadOnly=true"}},
            {"printer: defaults",
             [] { return TOfficePrinterDescriptor().Properties(); },
             {"PaperOrientation=0", "PaperFormat=1"}},
            {"printer: named, landscape, letter",
             [] {
                 // The enum values go to the suite as numbers: landscape is 1 and letter is 5,
                 // against 0 and 1 in the defaults. The printer's name appears only because it is
                 // set here; the default list has no Name entry.
                 TOfficePrinterDescriptor d;
                 d.PrinterName = QStringLiteral("Office Laser");
                 d.PaperOrientation = poLandscape;
                 d.PaperFormat = pfLETTER;
                 return d.Properties();
             },
             {"Name=Office Laser", "PaperOrientation=1", "PaperFormat=5"}},
            {"print options: defaults", [] { return TOfficePrintOptions().Properties(); }, {"CopyCount=1"}},
            {"print options: no copy count",
             [] {
                 // Zero copies means that no CopyCount entry is sent, and as the other options are
                 // unset too, the whole list is empty.
                 TOfficePrintOptions o;
                 o.Copycount = 0;
                 return o.Properties();
             },
             {}},
            {"print options: every entry, copies not wrapped",
             [&] {
                 // The count 200 lies above 127, so it would turn into -56 if it passed through a
                 // signed byte on its way to the property.
                 TOfficePrintOptions o;
                 o.Copycount = 200;
                 o.FileName = file;
                 o.Collate = o.Sort = true;
                 o.Pages = QStringLiteral("1-2");
                 return o.Properties();
             },
             {"CopyCount=200", "FileName=file:///tmp/my%20report%231.odt", "Collate=true", "Sort=true",
              "Pages=1-2"}},
        };
        // The case's name is the failure message, since the line number alone would not tell which
        // descriptor was wrong. The first wrong case ends the test.
        for (const auto& c : cases)
            QVERIFY2(PropertyTexts(c.build()) == c.expected, c.name);
    }

    // The enum travels as int, so it needs no metatype for the data table, and the test casts it
    // back. "letter" and "TABLOID" together show that the case of the name does not matter.
    void paperFormatsAreChosenByName_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("after");
        QTest::newRow("letter") << int(pfA4) << "letter" << int(pfLETTER);
        QTest::newRow("TABLOID") << int(pfA4) << "TABLOID" << int(pfTABLOID);
        // An unknown name leaves the format as it was. The A4 row alone could not tell this from
        // falling back to the default A4, so the next row starts from A3.
        QTest::newRow("Folio keeps A4") << int(pfA4) << "Folio" << int(pfA4);
        QTest::newRow("Folio keeps A3") << int(pfA3) << "Folio" << int(pfA3);
        // An empty name counts as an unknown one: B5 stays B5.
        QTest::newRow("empty keeps") << int(pfB5) << "" << int(pfB5);
    }
    void paperFormatsAreChosenByName() {
        QFETCH(int, before);
        QFETCH(QString, text);
        QFETCH(int, after);
        TOfficePrinterDescriptor d;
        d.PaperFormat = static_cast<TooPaperFormat>(before);
        d.SetPaperFormat(text);
        QCOMPARE(int(d.PaperFormat), after);
    }

    // --- conversions

    void valuesBecomeFieldTexts_data() {
        // The separator is a column of its own so that one value can be tried with both: 1.5 gives
        // "1.5" with a point and "1,5" with a comma.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("text");
        // Wraps the number in TOfficeDateTime, which is how a variant says that it holds a date. A
        // bare double of the same value would be written as a number.
        const auto date = [](double v) { return QVariant::fromValue(TOfficeDateTime{v}); };
        // A date is a count of days and a time is a fraction of one day: 14:30 is 14.5 / 24, about
        // 0.604. That is why the last row can simply add the two.
        const TDateTime day = DateTime::EncodeDate(2024, 3, 5);
        const TDateTime time = DateTime::EncodeTime(14, 30, 0, 0);
        // An invalid variant and a null pointer variant are different kinds of nothing, and both
        // give an empty text.
        QTest::newRow("empty") << QVariant() << QChar(u'.') << "";
        QTest::newRow("Null") << QVariant::fromValue(nullptr) << QChar(u'.') << "";
        QTest::newRow("int") << QVariant(-42) << QChar(u',') << "-42";
        // The value is larger than 2147483647, so a conversion through a 32-bit int would change
        // it.
        QTest::newRow("int64") << QVariant(qint64(12345678901)) << QChar(u'.') << "12345678901";
        QTest::newRow("string") << QVariant(QStringLiteral("Lions")) << QChar(u'.') << "Lions";
        QTest::newRow("true") << QVariant(true) << QChar(u'.') << "Yes";
        QTest::newRow("false") << QVariant(false) << QChar(u'.') << "No";
        QTest::newRow("double, point") << QVariant(1.5) << QChar(u'.') << "1.5";
        QTest::newRow("double, comma") << QVariant(1.5) << QChar(u',') << "1,5";
        // Currency follows the decimal separator like a double, and no currency sign is added.
        QTest::newRow("currency") << QVariant::fromValue(Currency::FromDouble(12.25)) << QChar(u',')
                                  << "12,25";
        // Zero stands for no date, so it gives an empty text, neither a calendar date nor
        // midnight.
        QTest::newRow("date 0") << date(0) << QChar(u'.') << "";
        QTest::newRow("whole date") << date(day) << QChar(u'.') << "05/03/2024";
        // Only a time on its own loses zero seconds. With 15 seconds it keeps them, and together
        // with a date the text is the full "14:30:00", as the last row shows.
        QTest::newRow("time, zero seconds") << date(time) << QChar(u'.') << "14:30";
        QTest::newRow("time with seconds")
            << date(DateTime::EncodeTime(14, 30, 15, 0)) << QChar(u'.') << "14:30:15";
        QTest::newRow("QTime") << QVariant(QTime(9, 5, 0)) << QChar(u'.') << "09:05";
        QTest::newRow("date and time") << date(day + time) << QChar(u'.') << "05/03/2024 14:30:00";
    }
    void valuesBecomeFieldTexts() {
        QFETCH(QVariant, value);
        QFETCH(QChar, separator);
        QFETCH(QString, text);
        // Laid over the settings from init for this data row only, because the conversion takes
        // the separator from the current settings and not from a parameter.
        ScopedFormatSettings settings(ReportSettings(separator));
        QCOMPARE(OfficeComponents::VariantToText(value), text);
    }

    // The seconds are zero, which normally shortens "14:30:00" to "14:30". Here the long format
    // has no seconds to drop, so the text must come through whole.
    void aTimeKeepsItsTextOutsideTheFixedForm() {
        FormatSettings fs = ReportSettings(u'.');
        fs.LongTimeFormat = QStringLiteral("hh:nn");
        ScopedFormatSettings settings(fs);
        // Cutting three characters off "14:00" would leave "14".
        QCOMPARE(OfficeComponents::VariantToText(
                     QVariant::fromValue(TOfficeDateTime{DateTime::EncodeTime(14, 0, 0, 0)})),
                 QStringLiteral("14:00"));
    }

    void colorsAndNamesOfTheSuite() {
        // The component's colours have red in the lowest byte and the suite's have it in the
        // highest, so the outer bytes change places: 0x332211 becomes 0x112233, with the middle
        // byte, green, staying where it is.
        QCOMPARE(OfficeComponents::ColorToOfficeColor(0x00332211u), 0x112233);
        QCOMPARE(OfficeComponents::ColorToOfficeColor(0xFF0000FFu), 0xFF0000); // the high byte is dropped
        QCOMPARE(OfficeComponents::ColorToOfficeColor(0x00FF0000u), 0x0000FF);
        // Columns count from 1 and have single letters, as in the suite's text tables: 1 to 26 are
        // A to Z and 27 to 52 are a to z. The numbers 0 and 53 lie just outside that range and
        // give an empty text.
        const QStringList letters = {OfficeComponents::ColumnLetter(0),  OfficeComponents::ColumnLetter(1),
                                     OfficeComponents::ColumnLetter(26), OfficeComponents::ColumnLetter(27),
                                     OfficeComponents::ColumnLetter(52), OfficeComponents::ColumnLetter(53)};
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // arguments of the macro. The same form is used throughout the tests.
        QCOMPARE(letters, (QStringList{"", "A", "Z", "a", "z", ""}));
    }

    // Each row is checked in both directions, so the pairs must match exactly after encoding and
    // after decoding.
    void pathsAndUrls_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url");
        QTest::newRow("plain") << "/tmp/report.odt"
                               << "file:///tmp/report.odt";
        QTest::newRow("spaces") << "/tmp/my reports/a b.odt"
                                << "file:///tmp/my%20reports/a%20b.odt";
        QTest::newRow("hash") << "/tmp/game #3.odt"
                              << "file:///tmp/game%20%233.odt";
        // The percent sign has to be escaped itself, as %25, or decoding would take it and the
        // characters after it for an escape.
        QTest::newRow("percent") << "/tmp/50%.odt"
                                 << "file:///tmp/50%25.odt";
        // Characters outside ASCII are encoded byte by byte from UTF-8: à is the two bytes C3 A0.
        QTest::newRow("non-ASCII") << "/tmp/partita città.odt"
                                   << "file:///tmp/partita%20citt%C3%A0.odt";
    }
    void pathsAndUrls() {
        QFETCH(QString, path);
        QFETCH(QString, url);
        QCOMPARE(OfficeComponents::FileNameToURL(path), url);
        QCOMPARE(OfficeComponents::URLToFileName(url), path);
    }

    // A link that names no local file gives an empty path and no error. QString's comparison
    // treats null and empty as equal, so these checks do not tell the two apart.
    void onlyFileUrlsBecomePaths() {
        QCOMPARE(OfficeComponents::URLToFileName(QStringLiteral("http://example.org/logo.png")), QString());
        // Such a link names a picture stored inside the document, so there is no file to point to.
        QCOMPARE(OfficeComponents::URLToFileName(QStringLiteral("vnd.sun.star.GraphicObject:10000")),
                 QString());
        QCOMPARE(OfficeComponents::URLToFileName(QString()), QString());
        // The scheme is recognised whatever its case, and the path after it keeps its own.
        QCOMPARE(OfficeComponents::URLToFileName(QStringLiteral("FILE:///tmp/a.png")),
                 QStringLiteral("/tmp/a.png"));
        QCOMPARE(OfficeComponents::FileNameToURL(QString()), QString());
    }

    // --- connection, create, load, close

    void creatingConnectsOnceAndWritesTheDocumentInfo() {
        // Records the handler's calls: true when connecting begins and false when it is over. A
        // complete connection therefore adds exactly two entries.
        QList<bool> connecting;
        TOfficeDocument::OnConnecting = [&](bool on) { connecting << on; };
        TOfficeWriter writer;
        writer.SetTitle(QStringLiteral("Game"));
        writer.CreateNewDocument();
        // Nothing was cleared before this, so the list holds the connection as well as the new
        // document. The title was set before there was a document and is written once it exists;
        // the description is written too, although it is empty.
        QCOMPARE(m_suite->CallTexts(),
                 (QStringList{
                     "getServiceManager()",
                     "createInstance(serviceManager, com.sun.star.frame.Desktop)",
                     "createInstance(serviceManager, com.sun.star.reflection.CoreReflection)",
                     "loadComponentFromURL(desktop, private:factory/swriter, _default, 0, [AsTemplate=true])",
                     "getDocumentProperties(document(swriter))",
                     "setPropertyValue(documentProperties, Title, Game)",
                     "setPropertyValue(documentProperties, Description, )",
                 }));
        QCOMPARE(connecting, (QList<bool>{true, false}));
        QVERIFY(writer.Active());
        QCOMPARE(Held(writer)->Title, QStringLiteral("Game"));

        m_suite->ClearCalls();
        // Another component of another kind, to show that the connection belongs to the components
        // together and not to the first one.
        TOfficeCalc calc;
        calc.SetTargetFrame(tfBlank);
        calc.CreateNewDocument();
        QCOMPARE(m_suite->CountOf(QStringLiteral("getServiceManager")), 0); // connected already
        QCOMPARE(connecting.size(), 2);
        // The first argument, the desktop, is skipped. The property list is not part of Arguments,
        // so three texts remain.
        QCOMPARE(m_suite->LastCall(QStringLiteral("loadComponentFromURL")).Arguments.mid(1),
                 (QStringList{"private:factory/scalc", "_blank", "0"}));
    }

    // The suite ends while the components believe they are connected. The next component must
    // notice this and start it again, not fail on the stale connection.
    void aDeadSuiteIsReachedAgain() {
        TOfficeWriter writer;
        writer.CreateNewDocument();
        m_suite->Die();
        QList<bool> connecting;
        // Set only after the first connection, so the list shows the second one alone.
        TOfficeDocument::OnConnecting = [&](bool on) { connecting << on; };
        TOfficeImpress impress;
        impress.CreateNewDocument();
        // One start for the first document and one after the suite's death.
        QCOMPARE(m_suite->Starts(), 2);
        QCOMPARE(connecting, (QList<bool>{true, false}));
        QVERIFY(impress.Active());
        // The old document went with the old suite: closing forgets it without an error.
        writer.CloseDocument();
        QVERIFY(!writer.Active());
    }

    // The failure is scripted for the next attempt only, so the same component can succeed when it
    // tries again at the end.
    void aFailedConnectionWarnsAndIsTriedAgain() {
        QList<bool> connecting;
        TOfficeDocument::OnConnecting = [&](bool on) { connecting << on; };
        m_suite->FailNext(QStringLiteral("getServiceManager"),
                          QStringLiteral("com.sun.star.connection.NoConnectException"), 1,
                          QStringLiteral("no suite at the pipe"));
        TOfficeWriter writer;
        try {
            // Reaching the QFAIL means that no exception came. Without it the test would pass
            // silently when the error is not raised.
            writer.CreateNewDocument();
            QFAIL("connected");
        } catch (const EOfficeException& error) {
            // The suite's exception name and its message both end up in the last line, so the user
            // can report them. The lines are joined with CR LF, as in the other messages of the
            // components.
            QCOMPARE(
                error.Message(),
                QStringList(
                    {"Warning: problem using the office suite:",
                     "If it is not installed, please install it on this machine.",
                     "The office suite is free software. You can download it from",
                     "\"https://www.libreoffice.org/download/\".",
                     "If the problem persists, please close every window of the office suite and try again.",
                     QStringLiteral("Office suite error code: %1 (%2)")
                         .arg("com.sun.star.connection.NoConnectException", "no suite at the pipe")})
                    .join("\r\n"));
            // The suite's own exception stays attached to the friendly one, so its details are
            // still there for a caller.
            QVERIFY(error.InnerException());
        }
        // The closing false comes even though connecting failed. A handler that shows something
        // while connecting can rely on it to take that away again.
        QCOMPARE(connecting, (QList<bool>{true, false}));
        QVERIFY(!writer.Active());
        // The failure is not remembered: the second attempt connects from the beginning and adds
        // its own true and false.
        writer.CreateNewDocument();
        QVERIFY(writer.Active());
        QCOMPARE(connecting, (QList<bool>{true, false, true, false}));
    }

    // The title and the description come from the file into the component. This is the opposite
    // direction to a new document, where the component's values are written to the suite.
    void loadingReadsTheFileAndItsInfo() {
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        document->Title = QStringLiteral("Lions - Tigers");
        document->Description = QStringLiteral("Final");
        const QString path = Fixture(document, QStringLiteral("game report.odt"));
        TOfficeWriter writer;
        writer.MediaDescriptor().AsTemplate = true;
        writer.SetFileName(path);
        // With a file name set, activating loads that file; with an empty name it would create a
        // new document.
        writer.SetActive(true);
        // The single arg call fills both places. A second one could take the %20 inside the
        // inserted URL for a place marker and spoil the text.
        QCOMPARE(m_suite->LastCall(QStringLiteral("loadComponentFromURL")).Text(),
                 QStringLiteral("loadComponentFromURL(desktop, %1, _default, 0, [URL=%1, AsTemplate=false])")
                     .arg(Url(path)));
        QCOMPARE(writer.Title(), QStringLiteral("Lions - Tigers"));
        QCOMPARE(writer.Description(), QStringLiteral("Final"));
        QCOMPARE(Held(writer)->URL, Url(path)); // opened for editing: stored in place
        // The document has a URL of its own, so saving is a plain store and needs no name.
        writer.SaveDocument();
        QCOMPARE(m_suite->CountOf(QStringLiteral("store")), 1);
    }

    // The component looks for the file itself before it asks the suite to load anything, so the
    // error is an EInOutError and not an EOfficeException, and no load call is recorded.
    void loadingAMissingFileFails() {
        TOfficeCalc calc;
        calc.SetFileName(Path(QStringLiteral("missing.ods")));
        try {
            calc.LoadDocument();
            QFAIL("loaded");
        } catch (const EInOutError& error) {
            QCOMPARE(error.Message(),
                     QStringLiteral("Error: document \"%1\" not found").arg(Path("missing.ods")));
        }
        QCOMPARE(m_suite->CountOf(QStringLiteral("loadComponentFromURL")), 0);
        QVERIFY(!calc.Active());
    }

    // The suite may answer a load with no document and no exception. The component turns that into
    // an error with the same text as for a file that is not there, though here the file exists,
    // and as an EOfficeException.
    void noDocumentFromTheSuiteIsReported() {
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        TOfficeWriter writer;
        writer.SetFileName(Fixture(document, QStringLiteral("refused.odt")));
        m_suite->AnswerNoDocumentNext();
        try {
            writer.LoadDocument();
            QFAIL("loaded");
        } catch (const EOfficeException& error) {
            QCOMPARE(error.Message(),
                     QStringLiteral("Error: document \"%1\" not found").arg(Path("refused.odt")));
        }
        TOfficeImpress impress;
        // Scripted again because the answer holds for one load only. Creating a document goes
        // through the same suite call, so it has to check the answer as well.
        m_suite->AnswerNoDocumentNext();
        QVERIFY_THROWS_EXCEPTION(EOfficeException, impress.CreateNewDocument());
        QVERIFY(!writer.Active());
        QVERIFY(!impress.Active());
    }

    // Here the file exists and the suite itself raises the error. The component wraps it in the
    // message shared by opening and saving, and stays inactive.
    void aFileTheSuiteCannotReadIsReported() {
        const QString path = Path("broken.ods");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a document");
        // Closed before loading, so that the text is flushed to disk when the suite opens the
        // file.
        file.close();
        TOfficeCalc calc;
        calc.SetFileName(path);
        try {
            calc.LoadDocument();
            QFAIL("loaded");
        } catch (const EOfficeException& error) {
            QVERIFY(error.Message().startsWith(
                QStringLiteral("Error during opening or saving of an office document!")));
            // The inner message is the name of the suite's exception, which is what tells one
            // failure from another.
            QCOMPARE(error.InnerException()->Message(), QStringLiteral("com.sun.star.io.IOException"));
        }
        QVERIFY(!calc.Active());
    }

    // The object name is what the message quotes, so with several components in a form the user
    // can tell which one had no document.
    void operationsWithoutADocumentSayWhichComponent() {
        TOfficeWriter writer;
        writer.setObjectName(QStringLiteral("wrGameReport"));
        // Operations of different kinds, from saving to inserting text, because each of them has
        // to make the check for itself.
        const QList<std::pair<const char*, std::function<void()>>> operations = {
            {"save", [&] { writer.SaveDocument(); }},
            {"save as", [&] { writer.SaveAsDocument(Path("a.odt"), true, false); }},
            {"print", [&] { writer.PrintDocument(); }},
            {"pdf", [&] { writer.ExportToPDF(Path("a.pdf"), pqPrintQuality); }},
            {"office format", [&] { writer.ExportToOfficeFormat(Path("a.docx")); }},
            {"text", [&] { writer.InsertText(QStringLiteral("x")); }},
        };
        for (const auto& [name, operation] : operations) {
            try {
                operation();
                QFAIL(name);
            } catch (const EOfficeException& error) {
                QCOMPARE(error.Message(),
                         QStringLiteral("Error: no document was loaded into \"wrGameReport\" component"));
            }
        }
        // The check comes before any contact with the suite: not even a connection is attempted,
        // so no suite starts up just to report a missing document.
        QVERIFY(m_suite->Calls().isEmpty());
    }

    // Follows one writer through its states, so the order of the steps matters: inactive, active
    // without a name, closed by a new name, and finally disposed but still held.
    void closingAndChangingTheFileName() {
        TOfficeWriter writer;
        writer.CloseDocument(); // inactive: nothing, no error
        QVERIFY(m_suite->Calls().isEmpty());
        writer.SetActive(true);
        // Keeps the reference, since the writer forgets it on closing and the test still has to
        // look at that document afterwards.
        const auto document = writer.Document();
        writer.SetFileName(QString()); // the same name: the document stays
        QVERIFY(writer.Active());
        // A different name closes the open document, because it would no longer be the one the
        // name stands for. The document is disposed in the suite and not merely forgotten.
        writer.SetFileName(Path("other.odt"));
        QVERIFY(!writer.Active());
        QVERIFY(m_suite->DocumentOf(document)->Disposed);
        QCOMPARE(writer.FileName(), Path("other.odt"));

        TOfficeDraw draw; // drawings keep a new name too
        draw.SetFileName(Path("drawing.odg"));
        QCOMPARE(draw.FileName(), Path("drawing.odg"));

        // The name has to be emptied first. "other.odt" was never written, so activating with it
        // would fail on the missing file and not create a new document.
        writer.SetFileName(QString());
        writer.SetActive(true);
        // Unlike CloseDocument, this disposes of the document in the suite but leaves the
        // component's reference in place, so Active still answers true. Code that calls it cannot
        // take Active as proof of a usable document.
        writer.DisposeDocument();
        QVERIFY(writer.Active()); // disposed but still held
        QVERIFY(Held(writer)->Disposed);
    }

    // --- saving and exporting

    void savingAsStoresUnderTheNewName() {
        TOfficeWriter writer;
        writer.CreateNewDocument();
        writer.InsertText(QStringLiteral("Box score"));
        const QString path = Path("saved as.odt");
        // The two flags are overwrite and read-only, as the OverWrite=true and ReadOnly=false in
        // the expected call show.
        writer.SaveAsDocument(path, true, false);
        QCOMPARE(m_suite->LastCall(QStringLiteral("storeAsURL")).Text(),
                 QStringLiteral("storeAsURL(document(swriter), %1, [URL=%1, AsTemplate=true, OverWrite=true, "
                                "ReadOnly=false])")
                     .arg(Url(path)));
        // The new name is taken over without closing the document, whereas SetFileName with a
        // different name would close it.
        QCOMPARE(writer.FileName(), path);
        QVERIFY(writer.Active());
        QCOMPARE(TOfficeFakeSuite::ReadDocument(path)->Text.String(), QStringLiteral("Box score"));
        // No filter is named, so the document is stored in the suite's own format.
        QCOMPARE(TOfficeFakeSuite::FilterOf(path), QString());
        // After saving under a name the document has a URL, so a plain SaveDocument works and goes
        // to the new file.
        writer.InsertText(QStringLiteral(" final"));
        writer.SaveDocument();
        QCOMPARE(TOfficeFakeSuite::ReadDocument(path)->Text.String(), QStringLiteral("Box score final"));
    }

    void aFailedStoreIsReported_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("message");
        // The hint about another application locking the file is added for
        // com.sun.star.io.IOException only. The last row uses ErrorCodeIOException, whose name
        // also ends in IOException, and expects no hint, so the whole name decides.
        const QString locked = QStringLiteral(
            "Error during opening or saving of an office document!\r\nProbably the same document is already "
            "opened and "
            "locked by another application.\r\nOffice suite error code: \"com.sun.star.io.IOException\"");
        QTest::newRow("store, locked") << "store"
                                       << "com.sun.star.io.IOException" << locked;
        QTest::newRow("store as, locked") << "storeAsURL"
                                          << "com.sun.star.io.IOException" << locked;
        QTest::newRow("store as, other")
            << "storeAsURL"
            << "com.sun.star.lang.IllegalArgumentException"
            << "Error during opening or saving of an office document!\r\nOffice suite "
               "error code: \"com.sun.star.lang.IllegalArgumentException\"";
        QTest::newRow("pdf")
            << "storeToURL"
            << "com.sun.star.task.ErrorCodeIOException"
            << "Error during opening or saving of an office document!\r\nOffice suite error code: "
               "\"com.sun.star.task.ErrorCodeIOException\"";
    }
    void aFailedStoreIsReported() {
        QFETCH(QString, operation);
        QFETCH(QString, error);
        QFETCH(QString, message);
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        TOfficeWriter writer;
        // The file itself must be opened here. A document made from it as a template would be
        // untitled, and store would then fail for that reason and not with the scripted error.
        writer.MediaDescriptor().AsTemplate = true;
        writer.SetFileName(Fixture(document, QStringLiteral("stored.odt")));
        writer.LoadDocument();
        m_suite->FailNext(operation, error);
        try {
            // One of the three runs in each row, the one that leads to the scripted suite call.
            // The export gets no name, so it uses the document's own.
            if (operation == QLatin1String("store")) writer.SaveDocument();
            if (operation == QLatin1String("storeAsURL")) writer.SaveAsDocument(Path("as.odt"), true, false);
            if (operation == QLatin1String("storeToURL")) writer.ExportToPDF({}, pqScreenQuality);
            QFAIL("no error");
        } catch (const EOfficeException& e) {
            QCOMPARE(e.Message(), message);
            QVERIFY(e.InnerException());
            // The original exception is kept whole, whichever of the two messages was chosen.
            QCOMPARE(e.InnerException()->Message(), error);
        }
    }

    // A new document has no URL to store to, so the suite refuses. SaveAsDocument has to give it a
    // name first.
    void storingAnUntitledDocumentFails() {
        TOfficeCalc calc;
        calc.CreateNewDocument();
        QVERIFY_THROWS_EXCEPTION(EOfficeException, calc.SaveDocument());
    }

    // The filter depends on the kind of document as well as on the target format. A drawing has no
    // XML office format here and goes out as a wmf picture.
    void exportsChooseFilterAndExtensionByType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("filter");
        QTest::newRow("text pdf") << int(dtWriter) << true << "out.pdf"
                                  << "writer_pdf_Export";
        QTest::newRow("sheet pdf") << int(dtCalc) << true << "out.pdf"
                                   << "calc_pdf_Export";
        QTest::newRow("drawing pdf") << int(dtDraw) << true << "out.pdf"
                                     << "draw_pdf_Export";
        QTest::newRow("presentation pdf") << int(dtImpress) << true << "out.pdf"
                                          << "impress_pdf_Export";
        QTest::newRow("text office") << int(dtWriter) << false << "out.docx"
                                     << "MS Word 2007 XML";
        QTest::newRow("sheet office") << int(dtCalc) << false << "out.xlsx"
                                      << "Calc MS Excel 2007 XML";
        QTest::newRow("drawing office") << int(dtDraw) << false << "out.wmf"
                                        << "draw_wmf_Export";
        QTest::newRow("presentation office") << int(dtImpress) << false << "out.pptx"
                                             << "Impress MS PowerPoint 2007 XML";
    }
    void exportsChooseFilterAndExtensionByType() {
        QFETCH(int, type);
        QFETCH(bool, pdf);
        QFETCH(QString, file);
        QFETCH(QString, filter);
        // Held through the base class, so the exports are called the same way for each kind and
        // the component itself has to supply its filter.
        std::unique_ptr<TOfficeDocument> component;
        switch (type) {
        case dtWriter:
            component = std::make_unique<TOfficeWriter>();
            break;
        case dtCalc:
            component = std::make_unique<TOfficeCalc>();
            break;
        case dtDraw:
            component = std::make_unique<TOfficeDraw>();
            break;
        // Stands for dtImpress, the one type of the data table without a case of its own.
        default:
            component = std::make_unique<TOfficeImpress>();
            break;
        }
        component->CreateNewDocument();
        // The given name's own extension is replaced.
        if (pdf)
            component->ExportToPDF(Path("out.odt"), pqPressQuality);
        else
            component->ExportToOfficeFormat(Path("out.odt"));
        const QString url = Url(Path(file));
        // The order of the entries counts. An office export has just the URL and the filter, while
        // a PDF adds the quality, and press quality is sent as CompressionMode 2.
        QStringList expected = {"URL=" + url, "FilterName=" + filter};
        if (pdf) expected << "CompressionMode=2";
        // Uses value(1) and not an index, so when no call was recorded the comparison fails with a
        // message and the program does not stop on a bad index.
        QCOMPARE(m_suite->LastCall(QStringLiteral("storeToURL")).Arguments.value(1), url);
        QCOMPARE(PropertyTexts(m_suite->LastArguments(QStringLiteral("storeToURL"))), expected);
        // Looks at the file that was really written, so the extension and the filter are proved
        // together and not just the call.
        QCOMPARE(TOfficeFakeSuite::FilterOf(Path(file)), filter);
    }

    // Only the last extension is exchanged: "stats.v2.ods" becomes "stats.v2.xlsx" and not
    // "stats.xlsx".
    void anExportWithoutANameUsesTheDocumentsOwn() {
        auto document = m_suite->NewDocument(QStringLiteral("scalc"));
        TOfficeCalc calc;
        calc.SetFileName(Fixture(document, QStringLiteral("stats.v2.ods")));
        calc.LoadDocument();
        calc.ExportToOfficeFormat({});
        QCOMPARE(TOfficeFakeSuite::FilterOf(Path("stats.v2.xlsx")), QStringLiteral("Calc MS Excel 2007 XML"));
        calc.ExportToPDF({}, pqScreenQuality);
        QCOMPARE(TOfficeFakeSuite::FilterOf(Path("stats.v2.pdf")), QStringLiteral("calc_pdf_Export"));
        // A point in a folder's name is not an extension.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("season.2024")));
        // Cutting at the last point of the whole path would give "season.pdf" in the wrong folder.
        // The extension must be looked for in the file name alone.
        calc.ExportToPDF(Path("season.2024/stats"), pqScreenQuality);
        QCOMPARE(TOfficeFakeSuite::FilterOf(Path("season.2024/stats.pdf")),
                 QStringLiteral("calc_pdf_Export"));

        // An untitled document has no name of its own to export under.
        TOfficeWriter writer;
        writer.CreateNewDocument();
        m_suite->ClearCalls();
        // Both exports refuse before they reach the suite, as the count of storeToURL below
        // confirms.
        QVERIFY_THROWS_EXCEPTION(EOfficeException, writer.ExportToPDF({}, pqScreenQuality));
        QVERIFY_THROWS_EXCEPTION(EOfficeException, writer.ExportToOfficeFormat({}));
        QCOMPARE(m_suite->CountOf(QStringLiteral("storeToURL")), 0);
    }

    // The printer is chosen before the print call, which would otherwise go to whichever printer
    // was set before. Entries left alone, such as Sort and Pages, do not appear in the options.
    void printingSendsPrinterAndOptions() {
        TOfficeWriter writer;
        writer.CreateNewDocument();
        m_suite->ClearCalls();
        writer.PrinterDescriptor().PrinterName = QStringLiteral("Lab");
        writer.PrinterDescriptor().SetPaperFormat(QStringLiteral("letter"));
        writer.PrintOptions().Copycount = 200;
        writer.PrintOptions().Collate = true;
        writer.PrintDocument();
        QCOMPARE(m_suite->CallTexts(),
                 (QStringList{
                     "setPrinter(document(swriter), [Name=Lab, PaperOrientation=0, PaperFormat=5])",
                     "print(document(swriter), [CopyCount=200, Collate=true])",
                 }));
    }

    void queryPredefinedPathsListsEveryVariable() {
        // No document is needed for this: the writer connects by itself and asks the suite for the
        // variables.
        TOfficeWriter writer;
        const QStringList lines = writer.QueryPredefinedPaths().split(QStringLiteral("\r\n"));
        // Ten variables, each line closed with CR LF, so splitting leaves an empty eleventh piece
        // after the last one.
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines.first(), QStringLiteral("Variable=$(home) Path=file:///home/scout"));
        // The values are passed on as the suite gives them: most are file URLs, but this one is a
        // language code.
        QCOMPARE(lines.at(9), QStringLiteral("Variable=$(vlang) Path=en-US"));
        QCOMPARE(lines.last(), QString());
        QCOMPARE(m_suite->CountOf(QStringLiteral("getSubstituteVariableValue")), 10);
    }

    // --- text and tables

    void textGoesInAtTheDocumentsCursor() {
        TOfficeWriter writer;
        writer.CreateNewDocument();
        writer.InsertText(QStringLiteral("Lions"));
        // Each line is followed by a break, the last one too. Together with the separate line
        // break that makes two breaks after the "b" in the rendered text.
        writer.InsertMultiLineText({QStringLiteral("a"), QStringLiteral("b")});
        writer.InsertLineBreak();
        // Making a user field does not place it in the text. It returns a field that InsertField
        // then puts at the cursor.
        const TOfficeRef field = writer.InsertUserField(QStringLiteral("Coach"), QStringLiteral("Smith"));
        writer.InsertField(field);
        QCOMPARE(Held(writer)->Text.Rendered(), QStringLiteral("Lionsa<br>b<br><br><field Coach>"));
        QCOMPARE(m_suite->CountOf(QStringLiteral("createTextCursor")), 1); // one cursor, kept
    }

    void insertedTablesHaveAtLeastOneCell() {
        TOfficeWriter writer;
        writer.CreateNewDocument();
        m_suite->ClearCalls();
        // Zero rows and columns are raised to one each, as the initialize call with 1, 1 shows.
        // The table gets its name and its size before it is inserted.
        const TOfficeRef table = writer.InsertTextTable(QStringLiteral("Stats"), 0, 0);
        QCOMPARE(m_suite->CallTexts({"createInstance", "setName", "initialize", "insertTextContent"}),
                 (QStringList{"createInstance(document(swriter), com.sun.star.text.TextTable)",
                              "setName(table(), Stats)", "initialize(table(Stats), 1, 1)",
                              "insertTextContent(text, cursor, table(Stats), false)"}));
        QCOMPARE(Held(writer)->Table(QStringLiteral("Stats"))->Texts(), (QList<QStringList>{{""}}));
        // With an empty name setName is not called, so the count stays at one from the first
        // table, and the suite gives the name Table1 itself.
        writer.InsertTextTable({}, 2, 3);
        QCOMPARE(m_suite->CountOf(QStringLiteral("setName")), 1);
        QStringList names;
        writer.GetTextTables(names);
        QCOMPARE(names, (QStringList{"Stats", "Table1"}));
        QCOMPARE(writer.GetTableCount(), 2);
        // Tables are counted from 0, so with two of them the index 2 is already outside and raises
        // an EListError.
        QCOMPARE(writer.GetTableNameByIndex(1), QStringLiteral("Table1"));
        QVERIFY_THROWS_EXCEPTION(EListError, writer.GetTableNameByIndex(2));
        // Cells are counted from 1, unlike tables. A position outside the table gives an empty
        // reference and no exception, so the caller has to test it.
        QVERIFY(writer.GetCellByRowCol(table, 1, 1));
        QVERIFY(!writer.GetCellByRowCol(table, 1, 2));
        QVERIFY(!writer.GetCellByRowCol(table, 2, 1));
    }

    void tableRowsGrowOrTheTableGoes_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("startingRow");
        QTest::addColumn<int>("rowCount");
        // The whole table is expected here, the header row included.
        QTest::addColumn<QList<QStringList>>("texts"); // empty: the table is gone
        const QList<QStringList> header = {{"Name", "Pts"}, {"#name", "#pts"}};
        QTest::newRow("0 removes") << "T" << 2 << 0 << QList<QStringList>{};
        QTest::newRow("1 fits") << "T" << 2 << 1 << header;
        // Starting at row 2 with 3 records, the table needs 2 + 3 - 1 = 4 rows. It has two, so two
        // more are inserted after the model row, with its look but without its text.
        QTest::newRow("3 grows after the model row")
            << "T" << 2 << 3 << QList<QStringList>{{"Name", "Pts"}, {"#name", "#pts"}, {"", ""}, {"", ""}};
        // A table the document does not have is passed over without an error, and the one it has
        // stays as it was.
        QTest::newRow("unknown table") << "Missing" << 2 << 5 << header;
    }
    void tableRowsGrowOrTheTableGoes() {
        QFETCH(QString, table);
        QFETCH(int, startingRow);
        QFETCH(int, rowCount);
        QFETCH(QList<QStringList>, texts);
        TOfficeWriter writer;
        LoadWriter(writer, QStringLiteral("T"), {{"Name", "Pts"}, {"#name", "#pts"}});
        const auto document = Held(writer);
        // The fake counts rows and columns from 0, so this is the second cell of the model row.
        // The colour marks the row so that its copies can be recognised.
        document->Table(QStringLiteral("T"))
            ->Rows[1][1]
            ->Properties.Set(QStringLiteral("BackColor"), 0xABCDEF);
        writer.SetTableRows(table, startingRow, rowCount);
        const auto result = document->Table(QStringLiteral("T"));
        if (texts.isEmpty()) {
            QVERIFY(!result);
            // The table is removed from the text as well as from the list of tables; just the
            // paragraph that stood with it remains.
            QCOMPARE(document->Text.Rendered(), QStringLiteral("\n"));
            return;
        }
        QCOMPARE(result->Texts(), texts);
        // New rows repeat the model row's look.
        for (int row = 2; row < texts.size(); ++row)
            QCOMPARE(result->Rows[row][1]->Properties.Value(QStringLiteral("BackColor")).toInt(), 0xABCDEF);
    }

    void removingTableRowsRemovesExactlyThoseRows() {
        TOfficeWriter writer;
        LoadWriter(writer, QStringLiteral("T"), {{"h"}, {"1"}, {"2"}, {"3"}, {"4"}});
        // Rows are counted from 1, so two rows from row 2 are those holding "1" and "2". Both go
        // in a single call, which is why the count below is one.
        writer.RemoveTableRows(QStringLiteral("T"), 2, 2);
        QCOMPARE(Held(writer)->Table(QStringLiteral("T"))->Texts(),
                 (QList<QStringList>{{"h"}, {"3"}, {"4"}}));
        writer.RemoveTableRows(QStringLiteral("Missing"), 2, 2); // nothing
        QCOMPARE(m_suite->CountOf(QStringLiteral("removeByIndex")), 1);
    }

    // The handler gets row numbers counted from the starting row: row 1 is the table's second row.
    // The last row has two cells, so the pass ends where its third would be.
    void tableCellsAreVisitedUpToTheFirstMissingCell() {
        TOfficeWriter writer;
        LoadWriter(writer, QStringLiteral("Players"), {{"Name", "Pts", "Reb"}, {"a", "b", "c"}, {"d", "e"}});
        QStringList visits;
        writer.PerformTableCellAction(
            [&](const TOfficeRef& cell, const QString& tableName, int row, int col, QString& text) {
                // A QVERIFY inside a lambda leaves only the lambda. The failure is still recorded,
                // but the pass goes on with the next cell.
                QVERIFY(cell);
                visits << QStringLiteral("%1 %2,%3 %4").arg(tableName).arg(row).arg(col).arg(text);
                // The text is both input and output. Leaving "b" alone shows that a cell the
                // handler did not change costs no write: five visits and four calls of setString.
                if (text != QLatin1String("b")) text = text.toUpper() + QStringLiteral("\r\n!");
            },
            QStringLiteral("Players"), 2, 2);
        QCOMPARE(visits, (QStringList{"Players 1,1 a", "Players 1,2 b", "Players 1,3 c", "Players 2,1 d",
                                      "Players 2,2 e"}));
        const auto table = Held(writer)->Table(QStringLiteral("Players"));
        QCOMPARE(table->Texts(),
                 (QList<QStringList>{{"Name", "Pts", "Reb"}, {"A\n!", "b", "C\n!"}, {"D\n!", "E\n!"}}));
        QCOMPARE(m_suite->CountOf(QStringLiteral("setString")), 4); // the unchanged cell is not written
    }

    // The block pass visits the cells the cell-by-cell pass visits, with the same rows, columns and
    // texts, and leaves the same table; a regular table costs one read and one write, a table with a
    // short row (merged or split cells, which the suite will not hand over as a block) is passed cell
    // by cell.
    void tableTextsGoAsOneBlock_data() {
        QTest::addColumn<QList<QStringList>>("texts");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<bool>("asBlock");
        QTest::newRow("grown from its model row")
            << QList<QStringList>{{"Name", "Pts", "Reb"}, {"a", "b", "c"}} << 3 << true;
        // The count sets how many rows the table must at least have; it does not end the pass.
        // Rows already there beyond it are visited as well.
        QTest::newRow("rows beyond the count")
            << QList<QStringList>{{"Name", "Pts"}, {"a", "b"}, {"c", "d"}, {"e", "f"}} << 1 << true;
        // With a short row the block is still asked for once, but nothing is written as a block.
        // The cells are then read and written one at a time.
        QTest::newRow("a short row") << QList<QStringList>{{"Name", "Pts", "Reb"},
                                                           {"a", "b", "c"},
                                                           {"d", "e"}}
                                     << 2 << false;
    }
    void tableTextsGoAsOneBlock() {
        QFETCH(QList<QStringList>, texts);
        QFETCH(int, rowCount);
        // Used by both passes, so a difference in the visits or in the tables can only come from
        // the way the cells are reached.
        QFETCH(bool, asBlock);
        // "b" stays, the others change, one of them to two lines
        const auto handle = [](QStringList& visits, const QString& tableName, int row, int col,
                               QString& text) {
            visits << QStringLiteral("%1 %2,%3 %4").arg(tableName).arg(row).arg(col).arg(text);
            if (text == QLatin1String("c"))
                text = QStringLiteral("C\r\n!");
            else if (text != QLatin1String("b"))
                text = QStringLiteral("r%1c%2").arg(row).arg(col);
        };
        QStringList cellVisits;
        TOfficeWriter byCell;
        LoadWriter(byCell, QStringLiteral("Players"), texts);
        byCell.PerformTableCellAction([&](const TOfficeRef&, const QString& tableName, int row, int col,
                                          QString& text) { handle(cellVisits, tableName, row, col, text); },
                                      QStringLiteral("Players"), 2, rowCount);
        const auto expected = Held(byCell)->Table(QStringLiteral("Players"));

        QStringList blockVisits;
        TOfficeWriter byBlock;
        // Writes the table again with its first contents and clears the calls. The counts at the
        // end therefore belong to the block pass alone.
        LoadWriter(byBlock, QStringLiteral("Players"), texts);
        byBlock.PerformTableTextAction([&](const QString& tableName, int row, int col,
                                           QString& text) { handle(blockVisits, tableName, row, col, text); },
                                       QStringLiteral("Players"), 2, rowCount);
        const auto table = Held(byBlock)->Table(QStringLiteral("Players"));
        QCOMPARE(blockVisits, cellVisits);
        // Texts compares the plain contents, and the loops after it compare the rendered ones,
        // where a line break shows as what it is. A text with two lines has to come out the same
        // in both ways of writing.
        QCOMPARE(table->Texts(), expected->Texts());
        for (int r = 0; r < table->Rows.size(); ++r)
            for (int c = 0; c < table->Rows[r].size(); ++c)
                QCOMPARE(table->Rows[r][c]->Body->Rendered(), expected->Rows[r][c]->Body->Rendered());
        // One read in each of the rows, even the one with the short row, because the attempt is
        // what shows that the table cannot be taken as a block.
        QCOMPARE(m_suite->CountOf(QStringLiteral("getDataArray")), 1);
        QCOMPARE(m_suite->CountOf(QStringLiteral("setDataArray")), asBlock ? 1 : 0);
        // in a block only a text with line breaks goes into its cell apart
        if (asBlock)
            QCOMPARE(m_suite->CountOf(QStringLiteral("setString")),
                     cellVisits.filter(QRegularExpression(QStringLiteral(" c$"))).size());
    }

    // Only the rectangle around the changed cells is written; the unchanged cells in it get their own
    // texts back, the rows and columns outside it are not touched.
    void onlyTheChangedRectangleIsWritten() {
        TOfficeWriter writer;
        LoadWriter(writer, QStringLiteral("T"), {{"h1", "h2", "h3"}, {"a", "b", "c"}, {"d", "e", "f"}});
        // The changed cells are row 1, column 2 and row 2, column 3 of the records. With the
        // records starting at table row 2 these are B2 and C3, and the smallest rectangle around
        // them is B2:C3, which also contains the unchanged "c" and "e".
        writer.PerformTableTextAction(
            [](const QString&, int row, int col, QString& text) {
                if ((row == 1 && col == 2) || (row == 2 && col == 3)) text = text.toUpper();
            },
            QStringLiteral("T"), 2, 1);
        QCOMPARE(m_suite->CallTexts({QStringLiteral("getCellRangeByName"), QStringLiteral("setDataArray")}),
                 (QStringList{"getCellRangeByName(table(T), B2:C3)",
                              "setDataArray(range(T.B2:C3), [B, c], [e, F])"}));
        QCOMPARE(Held(writer)->Table(QStringLiteral("T"))->Texts(),
                 (QList<QStringList>{{"h1", "h2", "h3"}, {"a", "B", "c"}, {"d", "e", "F"}}));
        m_suite->ClearCalls();
        writer.PerformTableTextAction([](const QString&, int, int, QString&) {}, QStringLiteral("T"), 2, 1);
        QCOMPARE(m_suite->CountOf(QStringLiteral("setDataArray")), 0); // nothing changed, nothing written
        QList<QStringList> texts;
        // Reads the whole table from its first row, header included, whereas the passes begin at
        // the starting row.
        QVERIFY(
            writer.GetTableTexts(m_suite->GetByName(m_suite->GetTextTables(writer.Document()), "T"), texts));
        QCOMPARE(texts.value(0), (QStringList{"h1", "h2", "h3"}));
    }

    void aOneRowModelIsRepeatedForEveryRecord() {
        TOfficeWriter writer;
        LoadWriter(writer, QStringLiteral("Players"), {{"Name", "Pts"}, {"#name", "#pts"}});
        int visited = 0;
        // The event takes the place of a function passed as an argument: SetTableContent grows the
        // table and calls it for each cell from the starting row on. Three rows of two columns
        // make six calls.
        writer.OnSetCellText = [&](const TOfficeRef&, const QString&, int row, int col, QString& text) {
            ++visited;
            text = QStringLiteral("r%1c%2").arg(row).arg(col);
        };
        writer.SetTableContent(QStringLiteral("Players"), 2, 3);
        QCOMPARE(visited, 6);
        QCOMPARE(Held(writer)->Table(QStringLiteral("Players"))->Texts(),
                 (QList<QStringList>{{"Name", "Pts"}, {"r1c1", "r1c2"}, {"r2c1", "r2c2"}, {"r3c1", "r3c2"}}));
        // Reading has a handler of its own, and OnSetCellText does not stand in for it. With none
        // set the call leaves the table and the counter alone.
        writer.GetTableContent(QStringLiteral("Players"), 2, 3); // no handler: nothing
        QCOMPARE(visited, 6);
    }

    void cellTextsAndAttributes() {
        TOfficeWriter writer;
        LoadWriter(writer, QStringLiteral("T"), {{"one", "two"}, {"", ""}});
        const TOfficeRef table =
            m_suite->GetByName(m_suite->GetTextTables(writer.Document()), QStringLiteral("T"));
        const TOfficeRef a1 = writer.GetCellByName(table, QStringLiteral("A1"));
        const TOfficeRef a2 = writer.GetCellByName(table, QStringLiteral("A2"));
        QVERIFY(!writer.GetCellByName(table, QStringLiteral("C1")));
        // CR LF becomes a line break inside the cell, the one at the end included.
        writer.WriteTextToCell(a2, QStringLiteral("first\r\nsecond\r\n"));
        const auto t = Held(writer)->Table(QStringLiteral("T"));
        QCOMPARE(t->Cell(QStringLiteral("A2"))->Body->Rendered(), QStringLiteral("first<br>second<br>"));
        // Writing replaces what the cell held. WriteFieldToCell, further down, adds to it: "one"
        // followed by the field's 88 gives "one88".
        writer.WriteTextToCell(a2, QStringLiteral("replaced"));
        QCOMPARE(writer.GetCellText(a2), QStringLiteral("replaced"));

        writer.SetCellBkColor(a1, 0x000000FFu);
        QCOMPARE(t->Cell(QStringLiteral("A1"))->Properties.Value(QStringLiteral("BackColor")).toInt(),
                 0xFF0000);
        writer.CopyCellAttributes(a1, a2); // the read-only cell name is left alone
        QCOMPARE(t->Cell(QStringLiteral("A2"))->Properties.Value(QStringLiteral("BackColor")).toInt(),
                 0xFF0000);
        // Emptied first, so that the texts found in the second row afterwards can only come from
        // CopyRowContent.
        writer.WriteTextToCell(a2, QString());
        writer.CopyRowContent(table, 1, 2);
        QCOMPARE(t->Texts(), (QList<QStringList>{{"one", "two"}, {"one", "two"}}));

        QStringList attributes;
        writer.GetCellAttributes(a1, attributes);
        // The colour is listed in decimal, and 16711680 is 0xFF0000. A boolean attribute is listed
        // with the word bool and not with its value.
        QCOMPARE(attributes, (QStringList{"A1: CellName = A1", "A1: BackColor = 16711680",
                                          "A1: BackTransparent = bool", "A1: VertOrient = 0"}));
        attributes.clear();
        writer.GetCellTextAttributes(a1, attributes);
        QCOMPARE(attributes.first(), QStringLiteral("A1:Text: CharHeight = 12"));

        const TOfficeRef field = writer.InsertUserField(QStringLiteral("Score"), 88);
        writer.WriteFieldToCell(a1, field);
        QCOMPARE(writer.GetCellText(a1), QStringLiteral("one88"));
    }

    // --- user fields

    void userFieldMastersAreFoundByTheirWholeName() {
        // The names contain points themselves, and one is the end of the other. Matching by the
        // end of the name would find "Home.Team.Name" when "Team.Name" is asked for. Case is
        // ignored, as the first search shows.
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        document->AddUserField(QStringLiteral("Home.Team.Name"), QStringLiteral("Lions"));
        document->AddUserField(QStringLiteral("Team.Name"), QStringLiteral("Tigers"));
        TOfficeWriter writer;
        writer.SetFileName(Fixture(document, QStringLiteral("fields.odt")));
        writer.LoadDocument();
        TOfficeRef master;
        QVERIFY(writer.FindUserFieldMaster(QStringLiteral("team.name"), master));
        QCOMPARE(m_suite->GetPropertyValue(master, QStringLiteral("Content")).toString(),
                 QStringLiteral("Tigers"));
        QVERIFY(writer.FindUserFieldMaster(QStringLiteral("Home.Team.Name"), master));
        QCOMPARE(m_suite->GetPropertyValue(master, QStringLiteral("Content")).toString(),
                 QStringLiteral("Lions"));
        // The last piece of a name is not enough. The reference still held the master found
        // before, and a failed search has to empty it so that a caller cannot go on with the wrong
        // one.
        QVERIFY(!writer.FindUserFieldMaster(QStringLiteral("Name"), master));
        QVERIFY(!master);
        QVERIFY(!writer.FindUserFieldMaster(QStringLiteral("Illustration"), master)); // not a user field
    }

    void insertingAUserFieldMakesOrUpdatesItsMaster() {
        TOfficeWriter writer;
        writer.CreateNewDocument();
        m_suite->ClearCalls();
        // The master gets its name before its content, is attached to the new field, and the
        // refresh comes last so that the fields show the new content.
        const TOfficeRef field = writer.InsertUserField(QStringLiteral("Game.Score"), 1.5);
        QVERIFY(field);
        QCOMPARE(
            m_suite->CallTexts({"createInstance", "setPropertyValue", "attachTextFieldMaster", "refresh"}),
            (QStringList{"createInstance(document(swriter), com.sun.star.text.TextField.User)",
                         "createInstance(document(swriter), com.sun.star.text.FieldMaster.User)",
                         "setPropertyValue(master(), Name, Game.Score)",
                         "setPropertyValue(master(Game.Score), Content, 1.5)",
                         "attachTextFieldMaster(field, master(Game.Score))", "refresh(textFields)"}));
        m_suite->ClearCalls();
        // The name is matched without regard to case, so no second master is made. The empty
        // result tells the caller that there is no new field to insert.
        QVERIFY(!writer.InsertUserField(QStringLiteral("game.score"), true)); // exists: only its content
        QCOMPARE(Held(writer)->Master(QStringLiteral("Game.Score"))->Content, QStringLiteral("Yes"));
        QCOMPARE(m_suite->CountOf(QStringLiteral("createInstance")), 0);
        QCOMPARE(m_suite->CountOf(QStringLiteral("refresh")), 1);
    }

    void clearingRemovesEveryUserField() {
        TOfficeWriter writer;
        writer.CreateNewDocument();
        // Field A stands in the text while B has only a master, so the test covers both. Disposing
        // of a master takes its fields out of the text too.
        writer.InsertField(writer.InsertUserField(QStringLiteral("A"), 1));
        writer.InsertUserField(QStringLiteral("B"), 2);
        m_suite->ClearCalls();
        writer.ClearUserFields();
        QCOMPARE(m_suite->CountOf(QStringLiteral("dispose")), 2);
        // One refresh after the last master and not one for each.
        QCOMPARE(m_suite->CountOf(QStringLiteral("refresh")), 1);
        QVERIFY(!Held(writer)->Master(QStringLiteral("A")));
        QCOMPARE(Held(writer)->Text.Rendered(), QString());
        // Built-in masters stay; nothing left to clear means no refresh.
        QCOMPARE(m_suite->GetElementNames(m_suite->GetTextFieldMasters(writer.Document())).size(), 5);
        m_suite->ClearCalls();
        writer.ClearUserFields();
        QCOMPARE(m_suite->CountOf(QStringLiteral("refresh")), 0);
    }

    void userFieldValuesAreReadAndWritten() {
        TOfficeWriter writer;
        writer.CreateNewDocument();
        writer.InsertUserField(QStringLiteral("Coach"), QStringLiteral("Smith"));
        QVariant value;
        QVERIFY(writer.GetUserFieldValue(QStringLiteral("Coach"), value));
        QCOMPARE(value.toString(), QStringLiteral("Smith"));
        // A field that does not exist and an empty name both answer false, with no exception.
        QVERIFY(!writer.GetUserFieldValue(QStringLiteral("Missing"), value));
        QVERIFY(!writer.GetUserFieldValue(QString(), value));

        // Laid over the settings from init, to show that a field takes the text a reader of that
        // locale expects: 3.5 becomes "3,5".
        ScopedFormatSettings comma(ReportSettings(u','));
        m_suite->ClearCalls();
        QVERIFY(writer.SetUserFieldValue(QStringLiteral("Coach"), 3.5));
        QCOMPARE(Held(writer)->Master(QStringLiteral("Coach"))->Content, QStringLiteral("3,5"));
        QVERIFY(!writer.SetUserFieldValue(QStringLiteral("Missing"), QStringLiteral("x")));
        QCOMPARE(m_suite->CountOf(QStringLiteral("refresh")), 2); // refreshed either way
    }

    void fieldsAreWrittenBackOnlyWhenTheHandlerChangedThem() {
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        document->AddUserField(QStringLiteral("Same"), QStringLiteral("1"));
        document->AddUserField(QStringLiteral("Won"), QStringLiteral("?"));
        document->AddUserField(QStringLiteral("Start"), QStringLiteral("?"));
        TOfficeWriter writer;
        writer.SetFileName(Fixture(document, QStringLiteral("fields.odt")));
        writer.LoadDocument();
        m_suite->ClearCalls();
        QStringList seen;
        // The value comes in as the field's content and goes out as whatever the handler leaves in
        // it. Assigning an equal text, as for "Same", does not count as a change.
        writer.OnSetUserFields = [&](const TOfficeRef& master, const QString& name, QVariant& value) {
            QVERIFY(master);
            seen << name + u'=' + value.toString();
            if (name == QLatin1String("Same")) value = QStringLiteral("1");
            if (name == QLatin1String("Won")) value = true;
            if (name == QLatin1String("Start"))
                value = QVariant::fromValue(TOfficeDateTime{DateTime::EncodeTime(14, 30, 0, 0)});
        };
        writer.SetUserFieldsValues();
        QCOMPARE(seen, (QStringList{"Same=1", "Won=?", "Start=?"}));
        // found, read and written back in one call each, the unchanged field left out of the writing; the
        // field given a time asked once more whether it is a text
        QCOMPARE(m_suite->Calls().mid(2), (QStringList{"getByNames", "getPropertyValues", "getPropertyValues",
                                                       "setPropertyValues", "getTextFields", "refresh"}));
        // Whether a field is an expression matters only for dates and times, so only the master of
        // "Start" is asked about it.
        QCOMPARE(m_suite->CallTexts({QStringLiteral("getPropertyValues")}).last(),
                 QStringLiteral("getPropertyValues([master(Start)], IsExpression)"));
        // Both changed fields go in one call, already as texts: true as "Yes" and the time as
        // "14:30", without its zero seconds.
        QCOMPARE(m_suite->LastCall(QStringLiteral("setPropertyValues")).Text(),
                 QStringLiteral("setPropertyValues([master(Won), master(Start)], Content, [Yes, 14:30])"));
        m_suite->ClearCalls();
        // With a handler that changes nothing, nothing is written, so the fields need no refresh.
        writer.OnSetUserFields = [](const TOfficeRef&, const QString&, QVariant&) {};
        writer.SetUserFieldsValues();
        QCOMPARE(m_suite->CountOf(QStringLiteral("refresh")), 0);
    }

    // A field declared as a date (an expression) shows a date through its own format, in the document's
    // language: it takes the date's value, where a text field takes the date's text; given no date, it
    // turns into a text field that shows nothing.
    void datesGoToDateFieldsAsTheirValue() {
        // Four fields for the four cases: a date for an expression, a date for a text field, an
        // empty date for an expression, and a plain number for an expression.
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        document->AddUserField(QStringLiteral("Played"), QStringLiteral("0"))->IsExpression = true;
        document->AddUserField(QStringLiteral("Noted"), QStringLiteral("?"));
        document->AddUserField(QStringLiteral("Undated"), QStringLiteral("0"))->IsExpression = true;
        document->AddUserField(QStringLiteral("Points"), QStringLiteral("0"))->IsExpression = true;
        TOfficeWriter writer;
        writer.SetFileName(Fixture(document, QStringLiteral("dates.odt")));
        writer.LoadDocument();
        const TDateTime played = DateTime::EncodeDateTime(2026, 3, 5, 20, 30, 0, 0);
        // The date 0 given to "Undated" stands for no date, as in the text conversion, where it
        // gives an empty text.
        writer.OnSetUserFields = [&](const TOfficeRef&, const QString& name, QVariant& value) {
            if (name == QLatin1String("Points"))
                value = 89;
            else
                value = QVariant::fromValue(TOfficeDateTime{name == QLatin1String("Undated") ? 0 : played});
        };
        ScopedFormatSettings settings(ReportSettings(u'.'));
        writer.SetUserFieldsValues();
        const auto held = Held(writer);
        const auto master = [&](const char* name) { return held->Master(QLatin1String(name)); };
        QVERIFY(master("Played")->IsExpression);
        // The expression holds the date as its number and not as a text, so its own format decides
        // how it looks.
        QCOMPARE(master("Played")->Value, played);
        // The expected text is made with the same settings that were in force while writing, so
        // the check does not depend on the date format.
        QCOMPARE(master("Noted")->Content,
                 OfficeComponents::VariantToText(QVariant::fromValue(TOfficeDateTime{played})));
        QVERIFY(!master("Noted")->IsExpression);
        // An expression with the value 0 would show a date, so the field has to stop being an
        // expression to show nothing.
        QVERIFY(!master("Undated")->IsExpression);
        QCOMPARE(master("Undated")->Content, QString());
        // a number is the expression's formula, as before
        QVERIFY(master("Points")->IsExpression);
        QCOMPARE(master("Points")->Content, QStringLiteral("89"));
    }

    void graphicsAreRelinked() {
        auto document = m_suite->NewDocument(QStringLiteral("swriter"));
        // The third argument is the link by which the handler recognises a picture. The second
        // picture has none, so its link arrives empty.
        document->AddGraphic(QStringLiteral("Logo"), QStringLiteral("file:///tmp/old%20logo.png"),
                             QStringLiteral("team"));
        document->AddGraphic(QStringLiteral("Court"), QStringLiteral("file:///tmp/court.png"));
        TOfficeWriter writer;
        writer.SetFileName(Fixture(document, QStringLiteral("graphics.odt")));
        writer.LoadDocument();
        m_suite->ClearCalls();
        QStringList seen;
        // The handler works with plain paths: the URL is decoded before the call, "old%20logo"
        // becoming "old logo", and a changed path is encoded again afterwards.
        writer.OnSetGraphicObjects = [&](const TOfficeRef&, const QString& link, QString& fileName) {
            seen << link + u':' + fileName;
            if (link == QLatin1String("team")) fileName = QStringLiteral("/tmp/new logos/città.png");
        };
        writer.SetGraphicObjectsValues();
        QCOMPARE(seen, (QStringList{"team:/tmp/old logo.png", ":/tmp/court.png"}));
        const auto held = Held(writer);
        QCOMPARE(held->Graphic(QStringLiteral("Logo"))->GraphicURL,
                 QStringLiteral("file:///tmp/new%20logos/citt%C3%A0.png"));
        QCOMPARE(held->Graphic(QStringLiteral("Court"))->GraphicURL, QStringLiteral("file:///tmp/court.png"));
        // Only the changed picture is written, and the refresh comes once for the whole pass.
        QCOMPARE(m_suite->CountOf(QStringLiteral("setPropertyValue")), 1);
        QCOMPARE(m_suite->CountOf(QStringLiteral("refresh")), 1);
    }

    // --- spreadsheets

    void cellContentIsSwappedOnlyForCellsTheSheetHas() {
        // A comma is set on purpose: formulas are written with a point whatever the settings say,
        // so 1.5 must become "1.5" and not "1,5". Field texts do follow the settings.
        ScopedFormatSettings comma(ReportSettings(u','));
        TOfficeCalc calc;
        calc.CreateNewDocument();
        auto sheet = Held(calc)->Sheets.first();
        sheet->At(QStringLiteral("B2")).Formula = QStringLiteral("=A1");
        m_suite->ClearCalls();
        // Returns the old content while writing the new one, so a caller can put it back later.
        // The old content is the formula and not its result.
        QCOMPARE(calc.GetSetCellContent(QStringLiteral("B2"), 1.5), QVariant(QStringLiteral("=A1")));
        QCOMPARE(sheet->Formula(QStringLiteral("B2")), QStringLiteral("1.5"));
        // For a cell the sheet does not have, the answer is a null value of its own type, which
        // tells it apart from a cell that is merely empty. Nothing is written.
        const QVariant missing = calc.GetSetCellContent(QStringLiteral("NoSuchCell"), 2);
        QCOMPARE(missing.typeId(), QMetaType::Nullptr);
        QCOMPARE(m_suite->CountOf(QStringLiteral("setFormula")), 1);

        // A date goes into a cell as its number, where 0.25 is six in the morning, and the cell's
        // format has to show it as a time. Null empties the cell.
        const QList<std::pair<QVariant, QString>> values = {
            {QVariant::fromValue(nullptr), ""},
            {QStringLiteral("Lions"), "Lions"},
            {42, "42"},
            {QVariant::fromValue(Currency::FromDouble(2.75)), "2.75"},
            {QVariant::fromValue(TOfficeDateTime{0.25}), "0.25"},
        };
        for (const auto& [value, formula] : values) {
            calc.GetSetCellContent(QStringLiteral("C3"), value);
            QCOMPARE(sheet->Formula(QStringLiteral("C3")), formula);
        }
    }

    void cellColours() {
        TOfficeCalc calc;
        calc.CreateNewDocument();
        calc.SetCellBkColor(QStringLiteral("A1:B2"), 0x0000FFu);
        // An unknown range name is passed over without an error, so a wrong name in a report does
        // not stop it.
        calc.SetCellBkColor(QStringLiteral("NotACell"), 0x0000FFu); // ignored
        const auto sheet = Held(calc)->Sheets.first();
        QCOMPARE(sheet->Value(QStringLiteral("B2")).BackColor, 0xFF0000);
        // The fake keeps -1 for a cell without a colour of its own. C1 lies just beside A1:B2, so
        // the check shows that the colour stays inside the range.
        QCOMPARE(sheet->Value(QStringLiteral("C1")).BackColor, -1);
        QStringList attributes;
        // An empty sheet name means the first sheet. The part before the colon is empty in the
        // list below, where a text table's cell has its name.
        calc.GetCellAttributes(m_suite->GetCellRangeByName(calc.GetSheet({}), QStringLiteral("A1")),
                               attributes);
        QCOMPARE(attributes,
                 (QStringList{": CellBackColor = 16711680", ": IsCellBackgroundTransparent = bool"}));
    }

    void namedRangesAreListed() {
        auto document = m_suite->NewDocument(QStringLiteral("scalc"));
        // The type follows from what the name refers to: a reference with two corners is a table
        // range, and one with a single address is a single cell.
        document->AddNamedRange(QStringLiteral("Detail"), QStringLiteral("$Sheet1.$A$1:$C$4"));
        document->AddNamedRange(QStringLiteral("Total"), QStringLiteral("$Sheet1.$D$9"));
        TOfficeCalc calc;
        calc.SetFileName(Fixture(document, QStringLiteral("ranges.ods")));
        calc.LoadDocument();
        QCOMPARE(calc.GetNamedCellsCount(), 2);
        QCOMPARE(calc.GetNamedCellByIndex(1), QStringLiteral("Total"));
        QCOMPARE(calc.GetCellTypeByIndex(0), crTableRange);
        QCOMPARE(calc.GetCellTypeByIndex(1), crSingleCell);
        QVERIFY_THROWS_EXCEPTION(EListError, calc.GetNamedCellByIndex(2));
    }

    // Cell by cell or as one block, a range grows by the rows asked for, its title row names the
    // columns, its last row is left alone, and only what the handler changed is written.
    void rangesGrowAndFillOnTheirOwnSheet_data() {
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<bool>("asBlock");
        QTest::newRow("first sheet") << "" << false;
        QTest::newRow("another sheet") << "Stats" << false;
        QTest::newRow("first sheet, as a block") << "" << true;
        QTest::newRow("another sheet, as a block") << "Stats" << true;
    }
    void rangesGrowAndFillOnTheirOwnSheet() {
        QFETCH(QString, sheetName);
        QFETCH(bool, asBlock);
        auto document = m_suite->NewDocument(QStringLiteral("scalc"));
        auto sheet = document->Sheets.first();
        // For a named sheet a cover is put before it, so the range is no longer on the first
        // sheet. Code that always took the first one would fill the cover.
        if (!sheetName.isEmpty()) {
            document->Sheets.prepend(std::make_shared<Sheet>(Sheet{QStringLiteral("Cover"), {}, {}, {}, {}}));
            sheet->Name = sheetName;
        }
        const QString prefix = "$" + sheet->Name;
        // The column titles given to the handler come from the annotations of the range's first
        // row and not from its contents. The third column has none, so its title arrives empty.
        sheet->At(QStringLiteral("A1")).Annotation = QStringLiteral("Name");
        sheet->At(QStringLiteral("B1")).Annotation = QStringLiteral("Points");
        // A small sheet with a part for each rule: the title row, one model row, a last row with a
        // total, and a note below the range.
        sheet->At(QStringLiteral("A2")).Formula = QStringLiteral("model");
        sheet->At(QStringLiteral("C3")).Formula = QStringLiteral("=SUM(C2:C2)");
        sheet->At(QStringLiteral("A6")).Formula = QStringLiteral("notes");
        document->AddNamedRange(QStringLiteral("Players"), prefix + ".$A$1:$C$3");
        TOfficeCalc calc;
        calc.SetFileName(Fixture(document, QStringLiteral("ranges.ods")));
        calc.LoadDocument();

        QStringList visits;
        // Shared by both ways of passing through the range. Columns 1 and 2 get a number made of
        // row and column, such as 21 for row 2, column 1, and the third column is left alone.
        const auto handle = [&](const QString& title, int row, int col, QVariant& value) {
            visits << QStringLiteral("%1:%2,%3=%4").arg(title).arg(row).arg(col).arg(value.toString());
            if (col < 3) value = row * 10 + col;
        };
        if (asBlock)
            calc.PerformTableValueAction(handle, QStringLiteral("Players"), 2, 3, sheetName);
        else
            calc.PerformTableCellAction(
                [&](const TOfficeRef& cell, const QString& title, int row, int col, QVariant& value) {
                    QVERIFY(cell);
                    handle(title, row, col, value);
                },
                QStringLiteral("Players"), 2, 3, sheetName);
        const auto held = Held(calc);
        const auto filled = held->SheetNamed(sheet->Name);
        // Three records need two rows more than the one model row, so the range of 3 rows grows to
        // 5 and its name has to cover them.
        QCOMPARE(held->NamedRangeContent(QStringLiteral("Players")), prefix + ".$A$1:$C$5");
        // Only the first record finds the model's text: the inserted rows come empty. The row with
        // the total is not visited.
        QCOMPARE(visits, (QStringList{"Name:1,1=model", "Points:1,2=", ":1,3=", "Name:2,1=", "Points:2,2=",
                                      ":2,3=", "Name:3,1=", "Points:3,2=", ":3,3="}));
        // The fake counts from 0 here: four rows from the second one, three columns from the
        // first. The total moved from C3 to C5 and kept its formula.
        QCOMPARE(filled->Formulas(1, 0, 4, 3),
                 (QList<QStringList>{
                     {"11", "12", ""}, {"21", "22", ""}, {"31", "32", ""}, {"", "", "=SUM(C2:C2)"}}));
        QCOMPARE(filled->Formula(QStringLiteral("A8")),
                 QStringLiteral("notes")); // below the range: moved down
        // the untouched third column is not written
        if (asBlock) {
            // The block is read once and written once. The written part is columns 0 to 1 and rows
            // 1 to 3 within the range, which is A2:B4, so the untouched third column stays out of
            // it.
            QCOMPARE(m_suite->CountOf(QStringLiteral("setFormula")), 0);
            QCOMPARE(m_suite->CountOf(QStringLiteral("getFormulaArray")), 1);
            QCOMPARE(m_suite->CallTexts(
                         {QStringLiteral("getCellRangeByPosition"), QStringLiteral("setFormulaArray")}),
                     (QStringList{"getCellRangeByPosition(range(" + prefix + ".$A$1:$C$5), 0, 1, 1, 3)",
                                  "setFormulaArray(range(" + prefix +
                                      ".$A$2:$B$4), [11, 12], [21, 22], [31, 32])"}));
        } else {
            // Three records with two changed columns each.
            QCOMPARE(m_suite->CountOf(QStringLiteral("setFormula")), 6);
        }
    }

    // Unlike a text table, which disappears when there are no records, a range keeps its rows: the
    // handler is not called, the name keeps its address and no row is inserted. Both ways of
    // passing through the range follow this.
    void aRangeForNoRowsIsLeftAlone() {
        auto document = m_suite->NewDocument(QStringLiteral("scalc"));
        document->AddNamedRange(QStringLiteral("Players"), QStringLiteral("$Sheet1.$A$1:$C$3"));
        TOfficeCalc calc;
        calc.SetFileName(Fixture(document, QStringLiteral("ranges.ods")));
        calc.LoadDocument();
        bool called = false;
        calc.PerformTableCellAction(
            [&](const TOfficeRef&, const QString&, int, int, QVariant&) { called = true; },
            QStringLiteral("Players"), 2, 0);
        calc.PerformTableValueAction([&](const QString&, int, int, QVariant&) { called = true; },
                                     QStringLiteral("Players"), 2, 0);
        QVERIFY(!called);
        QCOMPARE(Held(calc)->NamedRangeContent(QStringLiteral("Players")),
                 QStringLiteral("$Sheet1.$A$1:$C$3"));
        QCOMPARE(m_suite->CountOf(QStringLiteral("insertByIndex")), 0);
    }
};

// Runs without a GUI application object, so the tests need no display. The moc output is included
// below because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestOfficeComponents)
#include "tst_OfficeComponents.moc"
