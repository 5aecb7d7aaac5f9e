/*
 * Fills, stores, exports and prints office documents through the report producers, with a fake
 * suite in place of a real one. Before each test function, and again for each data row, a fresh
 * fake and an empty temporary folder are set up. A typical test writes a template into that
 * folder, points a producer at an in-memory game record and runs AutoCreateDocument or
 * AutoCreateTemplate. It then checks the stored file read back from the folder, the calls the fake
 * recorded, or the file names handed to the open-document hook.
 */
#include "reports/office/OfficeDocProducer.h"

#include "core/NVMultiLanguage.h"
#include "databinding/controls/NVXDBDocumentHooks.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldClasses.h"
#include "reports/OfficeFakeSuite.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using OfficeFake::Document;

namespace {

// A text producer whose platform printer the test chooses.
class TTestWriterProducer : public TOfficeWriterDocProducer {
    Q_OBJECT
public:
    using TOfficeWriterDocProducer::TOfficeWriterDocProducer;
    QString Printer; // empty: the platform has none

protected:
    // Writes the name out in both cases, but returns false while Printer is empty. That is how the
    // "no platform printer" row of the printing test gets a platform without one.
    bool PlatformPrinter(QString& printerName) const override {
        printerName = Printer;
        return !Printer.isEmpty();
    }
};

// The tests build rows in braces, as in {"dunk", 2}, so the order of the members matters: Kind
// first, then Points.
struct EventRow {
    QString Kind;
    int Points;
};

// One game with its events as a nested dataset, under the alias "Game".
struct GameData {
    // Producers receive the address of this dataset through Prepare, so a GameData must outlive
    // them. The tests declare the data before the producer, which makes it the last of the two to
    // be destroyed.
    TClientDataSet games;
    // Builds the single game the expected values rely on: Score 7, the date 14 March 2026 and the
    // photo "final.png", with the name "x" unless another is passed. Without events the nested
    // dataset is open but empty.
    explicit GameData(const QList<EventRow>& events = {}, const QString& name = QStringLiteral("x")) {
        games.setObjectName(QStringLiteral("cdsGames"));
        games.FieldDefs().Add(QStringLiteral("Name"), ftString, 10);
        games.FieldDefs().Add(QStringLiteral("Score"), ftInteger);
        games.FieldDefs().Add(QStringLiteral("Played"), ftDate);
        games.FieldDefs().Add(QStringLiteral("Photo"), ftString, 40);
        // The nested columns are defined as children of this field, and before CreateDataSet,
        // because the dataset's structure is made from the definitions present at that moment.
        TFieldDef& nested = games.FieldDefs().Add(QStringLiteral("Events"), ftDataSet);
        nested.ChildDefs().Add(QStringLiteral("Kind"), ftString, 10);
        nested.ChildDefs().Add(QStringLiteral("Points"), ftInteger);
        games.CreateDataSet();
        games.Append();
        games.FieldByName(QStringLiteral("Name"))->SetAsString(name);
        games.FieldByName(QStringLiteral("Score"))->SetAsInteger(7);
        games.FieldByName(QStringLiteral("Played"))->SetAsDateTime(DateTime::EncodeDate(2026, 3, 14));
        games.FieldByName(QStringLiteral("Photo"))->SetAsString(QStringLiteral("final.png"));
        // The game is posted before its events are added, so the nested rows are attached to a
        // record that is already stored.
        games.Post();
        TDataSet* nestedSet = Events();
        nestedSet->Open();
        // Afterwards the nested dataset stands on the last event added, "free" in the three-event
        // case. The table is still expected to begin with "dunk", so a producer has to go to the
        // first record itself.
        for (const auto& event : events) {
            nestedSet->Append();
            nestedSet->FieldByName(QStringLiteral("Kind"))->SetAsString(event.Kind);
            nestedSet->FieldByName(QStringLiteral("Points"))->SetAsInteger(event.Points);
            nestedSet->Post();
        }
    }
    // Relies on "Events" being defined as ftDataSet, whose field object is a TDataSetField; for a
    // field of another class the cast yields null.
    TDataSet* Events() {
        return qobject_cast<TDataSetField*>(games.FieldByName(QStringLiteral("Events")))->NestedDataSet();
    }
};

// The starting point for the text producer's templates. The otherProducers test sets the factory
// itself, since its documents are of other kinds.
Document WriterDocument() {
    Document document;
    document.Factory = QStringLiteral("swriter");
    return document;
}

} // namespace

// Qt Test runs the private slots that take no arguments and return nothing, and feeds each one
// from the slot of the same name ending in _data if there is one. Helpers with parameters or a
// result are therefore not run as tests.
class tst_OfficeDocProducer : public QObject {
    Q_OBJECT

    std::shared_ptr<TOfficeFakeSuite> m_suite;
    // Not reset in cleanup: init replaces it, and the previous folder is deleted with its files at
    // that point, since QTemporaryDir removes its folder when destroyed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Files passed to the open-document hook, in order of arrival. Cleared in init so that a data
    // row sees only its own.
    QStringList m_opened;

    QString Path(const QString& name) const { return m_dir->filePath(name); }

    // A template file holding the document.
    QString WriteTemplate(const Document& document, const QString& name = QStringLiteral("report.ott")) {
        QString path = Path(name);
        TOfficeFakeSuite::WriteDocument(document, path);
        return path;
    }

    // The settings shared by all producer kinds. The alias "Game" is what table names and user
    // fields must start with to reach this data. An empty template path is allowed for tests that
    // only make templates.
    void Prepare(TOfficeCustomDocProducer& producer, GameData& data, const QString& templatePath) {
        producer.setObjectName(QStringLiteral("prodGame"));
        producer.SetMasterDataSet(&data.games);
        producer.SetMasterAliasName(QStringLiteral("Game"));
        producer.SetTemplateFileName(templatePath);
    }

    // The document a generate run stores, read back.
    std::shared_ptr<Document> Generate(const Document& templateDocument, GameData& data) {
        TTestWriterProducer producer;
        Prepare(producer, data, WriteTemplate(templateDocument));
        producer.SetOutputFileName(Path(QStringLiteral("out.odt")));
        producer.AutoCreateDocument(false, dpmGenerate);
        return TOfficeFakeSuite::ReadDocument(Path(QStringLiteral("out.odt")));
    }

private slots:
    // Fixes the language to English before the first test, as expectations such as the "Yes" of
    // the boolean sample are English words.
    void initTestCase() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }
    void init() {
        m_suite = std::make_shared<TOfficeFakeSuite>();
        OfficeSuite::Install(m_suite);
        m_dir = std::make_unique<QTemporaryDir>();
        m_opened.clear();
        // The hook records the name instead of opening anything. It captures this object, so
        // cleanup has to replace it.
        NVXDBDocumentHooks::RegisterOpenDocumentProc([this](const QString& file) { m_opened << file; }, true);
    }
    // Takes back both global registrations, the hook and the installed suite, so that nothing set
    // up for one test is still in force after it.
    void cleanup() {
        NVXDBDocumentHooks::RegisterOpenDocumentProc({}, true);
        OfficeSuite::Install(nullptr);
        m_suite.reset();
    }

    // A table named after a nested dataset's alias path ('#' for the point) gets one row per record;
    // without records it goes.
    void nestedTableRows_data() {
        QTest::addColumn<QList<EventRow>>("events");
        QTest::addColumn<QList<QStringList>>("rows");
        // An empty row list marks the case in which the whole table has to be missing, its heading
        // row included.
        QTest::newRow("none") << QList<EventRow>{} << QList<QStringList>{};
        QTest::newRow("one") << QList<EventRow>{{"dunk", 2}}
                             << QList<QStringList>{{"Kind", "Pts"}, {"dunk", "2"}};
        QTest::newRow("three") << QList<EventRow>{{"dunk", 2}, {"three", 3}, {"free", 1}}
                               << QList<QStringList>{
                                      {"Kind", "Pts"}, {"dunk", "2"}, {"three", "3"}, {"free", "1"}};
    }
    void nestedTableRows() {
        QFETCH(QList<EventRow>, events);
        QFETCH(QList<QStringList>, rows);
        GameData data(events);
        Document templ = WriterDocument();
        // The heading "Pts" differs from the field name "Points" on purpose: the heading row must
        // come through untouched while the row below serves as the pattern for each record. With
        // three events the two template rows grow to four.
        templ.AddTable(QStringLiteral("Game#Events"), {{"Kind", "Pts"}, {"Kind", "Points"}});
        const auto out = Generate(templ, data);
        QVERIFY(out);
        const auto table = out->Table(QStringLiteral("Game#Events"));
        // Table() gives a null result for a name the document does not have, which is the expected
        // outcome without events.
        if (rows.isEmpty()) {
            QVERIFY(!table);
        } else {
            QVERIFY(table);
            QCOMPARE(table->Texts(), rows);
        }
    }

    // What a data cell's text becomes for the record (Name "x", Score 7).
    void cellTexts_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        QTest::newRow("field name") << "Name"
                                    << "x";
        // Spaces around a bare field name are ignored when the name is looked up, and they do not
        // appear in the result.
        QTest::newRow("field name, spaces") << " Score "
                                            << "7";
        QTest::newRow("placeholders") << "#Name# (#Score#)"
                                      << "x (7)";
        // CRLF between two # signs is not a field but a line break, so three placeholders in a row
        // give "x", a newline and "7".
        QTest::newRow("line break") << "#Name##CRLF##Score#"
                                    << "x\n7";
        // A placeholder that names no field turns into nothing, whereas a bare word that names no
        // field, like "total" below, stays as it is.
        QTest::newRow("unknown name") << "a#Nothing#b"
                                      << "ab";
        QTest::newRow("single #") << "50# off"
                                  << "50# off";
        // The # signs are matched in pairs from the left: the first two enclose Score and give 7,
        // and the third has no partner and remains as text.
        QTest::newRow("third # alone") << "#Score# of #"
                                       << "7 of #";
        QTest::newRow("plain text") << "total"
                                    << "total";
        // The expected text is computed with the same conversion the components offer, so the row
        // does not depend on how a date is written out.
        QTest::newRow("date as a date") << "#Played#"
                                        << OfficeComponents::VariantToText(QVariant::fromValue(
                                               TOfficeDateTime{DateTime::EncodeDate(2026, 3, 14)}));
    }
    void cellTexts() {
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        GameData data;
        Document templ = WriterDocument();
        // The cell under test sits in the second row because the first one is a heading, which is
        // never filled.
        templ.AddTable(QStringLiteral("Game"), {{"Head"}, {cell}});
        const auto out = Generate(templ, data);
        QVERIFY(out && out->Table(QStringLiteral("Game")));
        QCOMPARE(out->Table(QStringLiteral("Game"))->Texts(), (QList<QStringList>{{"Head"}, {expected}}));
        // The comparison above has already shown that the cell equals the expected text, so this
        // also proves that the cell does not contain these digits.
        QVERIFY(!expected.contains(QStringLiteral("46095")));
    }

    // Rows the template has beyond the records are emptied; '_' and '|' stand for the point too.
    void extraTemplateRows() {
        // One record meets three rows below the heading: the first takes "dunk" and the other two
        // are blanked. The last of them holds "spare", which is no field name, so emptying is not
        // limited to cells that could have been filled.
        GameData data({{"dunk", 2}});
        Document templ = WriterDocument();
        templ.AddTable(QStringLiteral("Game_Events"), {{"Kind"}, {"Kind"}, {"Kind"}, {"spare"}});
        // A second table on the same nested dataset shows that filling the first one does not use
        // up its records.
        templ.AddTable(QStringLiteral("Game|Events"), {{"Pts"}, {"#Points# pts"}});
        templ.AddTable(QStringLiteral("Other"), {{"Kind"}, {"Kind"}});
        const auto out = Generate(templ, data);
        QVERIFY(out);
        QCOMPARE(out->Table(QStringLiteral("Game_Events"))->Texts(),
                 (QList<QStringList>{{"Kind"}, {"dunk"}, {""}, {""}}));
        QCOMPARE(out->Table(QStringLiteral("Game|Events"))->Texts(),
                 (QList<QStringList>{{"Pts"}, {"2 pts"}}));
        // a table that names no dataset is left alone
        QCOMPARE(out->Table(QStringLiteral("Other"))->Texts(), (QList<QStringList>{{"Kind"}, {"Kind"}}));
    }

    // User fields take their field's value through nested datasets; unknown ones keep their content;
    // an image named by a user field is linked under ExternalImageLinkPath.
    void userFieldsAndImages() {
        // One event is enough here: a user field holds a single value, so Game.Events.Kind is
        // expected to show that event's "dunk".
        GameData data({{"dunk", 2}});
        Document templ = WriterDocument();
        templ.AddUserField(QStringLiteral("Game.Name"), QStringLiteral("Name"));
        templ.AddUserField(QStringLiteral("Game.Score"), QStringLiteral("Score"));
        templ.AddUserField(QStringLiteral("Game.Played"), QStringLiteral("Played"));
        templ.AddUserField(QStringLiteral("Game.Events.Kind"), QStringLiteral("Kind"));
        templ.AddUserField(QStringLiteral("Game.Nothing"), QStringLiteral("kept"));
        templ.AddUserField(QStringLiteral("Other.Name"), QStringLiteral("kept too"));
        templ.AddUserField(QStringLiteral("Game.Photo"), QStringLiteral("Photo"));
        // The last argument ties the graphic to a user field by name. "picture" follows
        // Game.Photo, while "logo" names a field that does not exist and must keep its address.
        templ.AddGraphic(QStringLiteral("picture"), QStringLiteral("file:///old.png"),
                         QStringLiteral("Game.Photo"));
        templ.AddGraphic(QStringLiteral("logo"), QStringLiteral("file:///logo.png"),
                         QStringLiteral("Nothing"));

        TTestWriterProducer producer;
        Prepare(producer, data, WriteTemplate(templ));
        producer.SetExternalImageLinkPath(QStringLiteral("/images/"));
        producer.SetOutputFileName(Path(QStringLiteral("out.odt")));
        QStringList seen;
        // Has to be set before the run. The handler receives the value by reference but leaves it
        // alone, so the contents checked below are the producer's own.
        producer.OfficeWriter()->OnSetUserFields = [&](const TOfficeRef&, const QString& name, QVariant&) {
            seen << name;
        };
        producer.AutoCreateDocument(false, dpmGenerate);
        const auto out = TOfficeFakeSuite::ReadDocument(Path(QStringLiteral("out.odt")));
        QVERIFY(out);
        QCOMPARE(out->Master(QStringLiteral("Game.Name"))->Content, QStringLiteral("x"));
        QCOMPARE(out->Master(QStringLiteral("Game.Score"))->Content, QStringLiteral("7"));
        QCOMPARE(out->Master(QStringLiteral("Game.Played"))->Content,
                 OfficeComponents::VariantToText(
                     QVariant::fromValue(TOfficeDateTime{DateTime::EncodeDate(2026, 3, 14)})));
        QCOMPARE(out->Master(QStringLiteral("Game.Events.Kind"))->Content, QStringLiteral("dunk"));
        QCOMPARE(out->Master(QStringLiteral("Game.Nothing"))->Content, QStringLiteral("kept"));
        QCOMPARE(out->Master(QStringLiteral("Other.Name"))->Content, QStringLiteral("kept too"));
        // Seven user fields were added and the handler saw seven names, so it is also called for
        // the two that match no data, Game.Nothing and Other.Name.
        QCOMPARE(seen.size(), 7);
        // The field's value "final.png" is appended to the link path "/images/", and the resulting
        // file name is then turned into a URL.
        QCOMPARE(out->Graphic(QStringLiteral("picture"))->GraphicURL,
                 OfficeComponents::FileNameToURL(QStringLiteral("/images/final.png")));
        QCOMPARE(out->Graphic(QStringLiteral("logo"))->GraphicURL, QStringLiteral("file:///logo.png"));
    }

    // Where the document goes by output name and mode.
    void outputs_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("filter"); // of the written file; "-" when none is written
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("printed");
        QTest::newRow("pdf preview") << "out.pdf" << int(dpmPreview) << "writer_pdf_Export" << true << false;
        // An export in print mode is written like any other, but it is neither opened nor sent to
        // the printer.
        QTest::newRow("pdf print") << "out.pdf" << int(dpmPrint) << "writer_pdf_Export" << false << false;
        QTest::newRow("PDF generate")
            << "out.PDF" << int(dpmGenerate) << "writer_pdf_Export" << false << false;
        QTest::newRow("docx preview") << "out.docx" << int(dpmPreview) << "MS Word 2007 XML" << true << false;
        QTest::newRow("docx print") << "out.docx" << int(dpmPrint) << "MS Word 2007 XML" << false << false;
        QTest::newRow("odt generate") << "out.odt" << int(dpmGenerate) << "" << false << false;
        // A document in the suite's own format is both stored and printed, unlike the pdf and docx
        // rows above.
        QTest::newRow("odt print") << "out.odt" << int(dpmPrint) << "" << false << true;
        // Neither written nor passed to the hook: the document stays open in the suite, which is
        // the only row where it is loaded visibly.
        QTest::newRow("no output, preview") << "" << int(dpmPreview) << "-" << false << false;
        QTest::newRow("no output, print") << "" << int(dpmPrint) << "-" << false << true;
    }
    void outputs() {
        QFETCH(QString, output);
        QFETCH(int, mode);
        QFETCH(QString, filter);
        QFETCH(bool, opened);
        QFETCH(bool, printed);
        GameData data;
        Document templ = WriterDocument();
        templ.AddUserField(QStringLiteral("Game.Name"), QStringLiteral("Name"));
        TTestWriterProducer producer;
        Prepare(producer, data, WriteTemplate(templ));
        // The path is built only for a real name. Path() on an empty one would give the folder
        // instead of an unset output.
        producer.SetOutputFileName(output.isEmpty() ? QString() : Path(output));
        // an export is written under its format's extension in lower case
        const QString outputPath =
            output.isEmpty() ? QString() : Path(IsExport(output) ? output.toLower() : output);
        producer.AutoCreateDocument(false, TNVDocProducerMode(mode));

        if (filter == QLatin1String("-")) {
            // The template is the only file allowed in the folder, so any stray output or
            // temporary file fails the row.
            QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"report.ott"});
        } else {
            QCOMPARE(TOfficeFakeSuite::FilterOf(outputPath), filter);
            QCOMPARE(TOfficeFakeSuite::ReadDocument(outputPath)->Master(QStringLiteral("Game.Name"))->Content,
                     QStringLiteral("x"));
        }
        QCOMPARE(m_opened, opened ? QStringList{outputPath} : QStringList{});
        QCOMPARE(m_suite->CountOf(QStringLiteral("print")), printed ? 1 : 0);
        // The newest document the fake holds is the one this run loaded. A producer that opened
        // further documents afterwards would make this look at the wrong one.
        const auto made = m_suite->Documents().constLast();
        // an exported document is done with at once; a printed one is closed after printing
        QCOMPARE(made->Disposed, IsExport(output) || printed);
        if (IsExport(output)) {
            const QString storeCall = m_suite->LastCall(QStringLiteral("storeToURL")).Text();
            // Only the PDF export carries a compression setting. The test sets no quality, so this
            // is the producer's default.
            if (output.endsWith(QLatin1String("pdf"), Qt::CaseInsensitive))
                QVERIFY2(storeCall.contains(QStringLiteral("CompressionMode=%1").arg(int(pqPrintQuality))),
                         qPrintable(storeCall));
        }
        // hidden unless previewed in the suite itself
        const QString load = m_suite->LastCall(QStringLiteral("loadComponentFromURL")).Text();
        const bool hidden = IsExport(output) || mode != dpmPreview;
        // Comparing the two booleans checks both directions: the flag must be there when the
        // document is hidden and absent when it is shown.
        QVERIFY2(load.contains(QStringLiteral("Hidden=true")) == hidden, qPrintable(load));
    }

    // Ignores case, so "out.PDF" counts as an export. The outputs test lowers the whole name to
    // get the expected path, which works because the base names in its rows are lower case
    // already.
    static bool IsExport(const QString& output) {
        return output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ||
               output.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive);
    }

    // Generating without an output name stores the document beside its template, with the document
    // extension; the template itself is opened as a new untitled document and never changed.
    void generateBesideTemplate() {
        GameData data;
        Document templ = WriterDocument();
        templ.AddUserField(QStringLiteral("Game.Name"), QStringLiteral("Name"));
        TTestWriterProducer producer;
        Prepare(producer, data, WriteTemplate(templ));
        // The subtitle ends up in the document's description, the title in its title.
        producer.SetDocTitle(QStringLiteral("Final"));
        producer.SetDocSubTitle(QStringLiteral("Home - Away"));
        producer.AutoCreateDocument(true, dpmGenerate);
        // Derived from the template "report.ott": same folder and base name, with the extension
        // changed to ".odt".
        const auto out = TOfficeFakeSuite::ReadDocument(Path(QStringLiteral("report.odt")));
        QVERIFY(out);
        QCOMPARE(out->Master(QStringLiteral("Game.Name"))->Content, QStringLiteral("x"));
        QCOMPARE(out->Title, QStringLiteral("Final"));
        QCOMPARE(out->Description, QStringLiteral("Home - Away"));
        QCOMPARE(
            TOfficeFakeSuite::ReadDocument(Path(QStringLiteral("report.ott")))->Master("Game.Name")->Content,
            QStringLiteral("Name"));
        const QString load = m_suite->LastCall(QStringLiteral("loadComponentFromURL")).Text();
        QVERIFY2(load.contains(QStringLiteral("AsTemplate=true")), qPrintable(load));
        QVERIFY2(load.contains(QStringLiteral("ReadOnly=true")), qPrintable(load));
    }

    // A new template gets a two-row table per dataset (labels, then user fields showing the field
    // names), nested datasets included; a single master record gets labelled lines with samples.
    void newTemplate() {
        GameData data;
        // Makes label and field name differ, so the expected table can tell the heading row, which
        // shows "Points scored", from the field row, which shows "Score".
        data.games.FieldByName(QStringLiteral("Score"))->SetDisplayLabel(QStringLiteral("Points scored"));
        TTestWriterProducer producer;
        Prepare(producer, data, QString());
        // No such file exists. When a template is being made that is not an error, and the new
        // document simply starts out blank; missingTemplate covers the other case, where a
        // document is to be filled.
        producer.SetTemplateFileName(Path(QStringLiteral("missing.ott")));
        producer.SetOutputFileName(Path(QStringLiteral("new.ott")));
        // Leaves out the photo field and admits all others, nested ones included. It stays set for
        // the second run below.
        producer.OnIncludeField = [](TDataSet*, const QString&, TField* field, bool& include) {
            include = field->FieldName() != QLatin1String("Photo");
        };
        producer.AutoCreateTemplate(false);
        auto made = TOfficeFakeSuite::ReadDocument(Path(QStringLiteral("new.ott")));
        QVERIFY(made);
        QCOMPARE(made->Table(QStringLiteral("Game"))->Texts(),
                 (QList<QStringList>{{"Name", "Points scored", "Played"}, {"Name", "Score", "Played"}}));
        QCOMPARE(made->Table(QStringLiteral("Game#Events"))->Texts(),
                 (QList<QStringList>{{"Kind", "Points"}, {"Kind", "Points"}}));
        QCOMPARE(made->Master(QStringLiteral("Game.Events.Points"))->Content, QStringLiteral("Points"));
        QVERIFY(!made->Master(QStringLiteral("Game.Photo")));

        // The same producer is used again with only the mode and the output name changed, so the
        // first run must not leave anything behind that affects the second.
        producer.SetSingleMasterRecord(true);
        producer.SetOutputFileName(Path(QStringLiteral("single.ott")));
        producer.AutoCreateTemplate(false);
        made = TOfficeFakeSuite::ReadDocument(Path(QStringLiteral("single.ott")));
        QVERIFY(made);
        QVERIFY(!made->Table(QStringLiteral("Game")));
        // The sample fills the field's width: for 10 characters an "a", eight times "x" and a "z".
        QCOMPARE(made->Master(QStringLiteral("Game.Name"))->Content, QStringLiteral("axxxxxxxxz"));
        QCOMPARE(made->Master(QStringLiteral("Game.Score"))->Content, QStringLiteral("999999999"));
        const QString text = made->Text.Rendered();
        // Only the beginning is compared. The text goes on with the date, whose sample is not
        // checked here.
        QVERIFY2(text.startsWith(
                     QStringLiteral("Name: <field Game.Name><br>Points scored: <field Game.Score><br>")),
                 qPrintable(text));
    }

    // A base template gives the new one its own content; the base file itself stays as it was.
    void newTemplateFromBase() {
        GameData data;
        Document base = WriterDocument();
        // Appends to the last paragraph, so it depends on a new Document starting out with at
        // least one.
        base.Text.Paragraphs.last().append(
            OfficeFake::Run{OfficeFake::Run::TextRun, "Scouting report", {}, {}});
        const QString basePath = WriteTemplate(base, QStringLiteral("base.ott"));
        TTestWriterProducer producer;
        Prepare(producer, data, basePath);
        producer.SetOutputFileName(Path(QStringLiteral("made.ott")));
        producer.AutoCreateTemplate(false);
        const auto made = TOfficeFakeSuite::ReadDocument(Path(QStringLiteral("made.ott")));
        QVERIFY(made);
        // the layout goes in at the cursor, which a loaded document has at its start
        QCOMPARE(made->Text.Rendered(), QStringLiteral("<table Game>\n<table Game#Events>\nScouting report"));
        QVERIFY(made->Table(QStringLiteral("Game")));
        const auto kept = TOfficeFakeSuite::ReadDocument(basePath);
        QVERIFY(kept && !kept->Table(QStringLiteral("Game")));
    }

    // The spreadsheet, drawing and presentation producers make, store and export their documents and
    // write nothing into them.
    void otherProducers_data() {
        QTest::addColumn<QString>("producerClass");
        QTest::addColumn<QString>("factory");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("stored"); // the file written
        QTest::addColumn<QString>("filter");
        // The columns after the factory are the output name, the file expected and its filter.
        // Without an output name the file lands beside the template, under the extension of the
        // producer's own document kind.
        QTest::newRow("spreadsheet beside template") << "TOfficeCalcDocProducer"
                                                     << "scalc"
                                                     << ""
                                                     << "report.ods"
                                                     << "";
        QTest::newRow("spreadsheet pdf") << "TOfficeCalcDocProducer"
                                         << "scalc"
                                         << "out.pdf"
                                         << "out.pdf"
                                         << "calc_pdf_Export";
        QTest::newRow("presentation beside template") << "TOfficeImpressDocProducer"
                                                      << "simpress"
                                                      << ""
                                                      << "report.odp"
                                                      << "";
        QTest::newRow("drawing pdf") << "TOfficeDrawDocProducer"
                                     << "sdraw"
                                     << "out.pdf"
                                     << "out.pdf"
                                     << "draw_pdf_Export";
    }
    void otherProducers() {
        QFETCH(QString, producerClass);
        QFETCH(QString, factory);
        QFETCH(QString, output);
        QFETCH(QString, stored);
        QFETCH(QString, filter);
        GameData data;
        Document templ;
        templ.Factory = factory;
        // Owns the producer made below. It is declared after the data, so the producer is
        // destroyed while its dataset still exists.
        QObject owner;
        auto* producer =
            qobject_cast<TOfficeCustomDocProducer*>(NVDocProducer::CreateDocProducer(producerClass, &owner));
        QVERIFY(producer);
        // The template's extension is asked of the producer, because each document kind has its
        // own.
        Prepare(*producer, data,
                WriteTemplate(templ, QStringLiteral("report") + producer->TemplateExtension()));
        producer->SetOutputFileName(output.isEmpty() ? QString() : Path(output));
        producer->AutoCreateDocument(false, dpmGenerate);
        QCOMPARE(TOfficeFakeSuite::FilterOf(Path(stored)), filter);
        // These operations insert text or look up tables and user fields. The recorded calls are
        // narrowed to those mentioning a document, and not one may remain.
        for (const char* operation :
             {"insertString", "createInstance", "getTextTables", "getTextFieldMasters"})
            QCOMPARE(m_suite->CallTexts({QLatin1String(operation)}).filter(QStringLiteral("document")),
                     QStringList{});
    }

    // The samples a single-record template shows, by field type.
    void sampleValues_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("expected");
        QTest::newRow("string width 10") << int(ftString) << 10 << "axxxxxxxxz";
        // The shortest case with both ends: at width 2 no room is left for an "x" between "a" and
        // "z".
        QTest::newRow("string width 2") << int(ftString) << 2 << "az";
        QTest::newRow("small integer") << int(ftSmallint) << 0 << "999";
        QTest::newRow("large integer") << int(ftLargeint) << 0 << "999999999";
        QTest::newRow("boolean") << int(ftBoolean) << 0 << "Yes";
        QTest::newRow("float") << int(ftFloat) << 0 << "99999999";
        // Two lines of 100 characters, each closed by a full stop. Line ends are brought to "\n"
        // before comparing, so either style of line break passes.
        QTest::newRow("memo") << int(ftMemo) << 0
                              << QString(100, QLatin1Char('x')) + ".\n" + QString(100, QLatin1Char('x')) +
                                     ".";
        QTest::newRow("wide string") << int(ftWideString) << 10 << "";
    }
    void sampleValues() {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QString, expected);
        TClientDataSet single;
        // No alias is set in this test, so the dataset's object name takes its place and the user
        // field is called "Team.F".
        single.setObjectName(QStringLiteral("Team"));
        single.FieldDefs().Add(QStringLiteral("F"), TFieldType(type), size);
        single.CreateDataSet();
        TTestWriterProducer producer;
        producer.SetMasterDataSet(&single);
        producer.SetSingleMasterRecord(true);
        producer.SetOutputFileName(Path(QStringLiteral("t.ott")));
        producer.AutoCreateTemplate(false);
        const auto made = TOfficeFakeSuite::ReadDocument(Path(QStringLiteral("t.ott")));
        QVERIFY(made && made->Master(QStringLiteral("Team.F")));
        QCOMPARE(made->Master(QStringLiteral("Team.F"))
                     ->Content.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
                 expected);
    }

    // Updating an existing template only creates or resets user fields: no text, table or break.
    void updateTemplate() {
        GameData data;
        Document existing = WriterDocument();
        existing.AddTable(QStringLiteral("Game"), {{"Name"}, {"Name"}});
        existing.AddUserField(QStringLiteral("Game.Name"), QStringLiteral("changed by hand"));
        const QString path = WriteTemplate(existing, QStringLiteral("existing.ott"));
        TTestWriterProducer producer;
        Prepare(producer, data, QString());
        // The output file already exists and the argument is false, which together select
        // updating. With true, as in templateOverExistingOne, the template would be made anew.
        producer.SetOutputFileName(path);
        producer.AutoCreateTemplate(false);
        for (const char* operation :
             {"insertString", "insertControlCharacter", "insertTextContent", "initialize"})
            QCOMPARE(m_suite->CountOf(QLatin1String(operation)), 0);
        const auto made = TOfficeFakeSuite::ReadDocument(path);
        QVERIFY(made);
        // The content changed by hand is reset to the field name, and Game.Score, which the
        // template lacked, is added.
        QCOMPARE(made->Master(QStringLiteral("Game.Name"))->Content, QStringLiteral("Name"));
        QCOMPARE(made->Master(QStringLiteral("Game.Score"))->Content, QStringLiteral("Score"));
        QCOMPARE(made->Table(QStringLiteral("Game"))->Texts(), (QList<QStringList>{{"Name"}, {"Name"}}));
        // The nested events get no table of their own, although a new template would have one
        // called Game#Events.
        QCOMPARE(made->Tables.size(), 1);
        // Nothing but the template may be left in the folder, so a working copy or backup has to
        // be gone after the update.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"existing.ott"});
    }

    // A template made afresh over an existing one replaces it only once the new one is stored.
    void templateOverExistingOne() {
        GameData data;
        Document old = WriterDocument();
        old.AddUserField(QStringLiteral("Old.Field"), QStringLiteral("old"));
        const QString path = WriteTemplate(old, QStringLiteral("kept.ott"));
        TTestWriterProducer producer;
        Prepare(producer, data, QString());
        producer.SetOutputFileName(path);

        // Makes one storing call fail. The later run succeeds without resetting anything, which
        // shows that the failure applies once and that the producer can be used again after an
        // exception.
        m_suite->FailNext(QStringLiteral("storeAsURL"), QStringLiteral("com.sun.star.io.IOException"));
        QVERIFY_THROWS_EXCEPTION(Exception, producer.AutoCreateTemplate(true));
        auto stored = TOfficeFakeSuite::ReadDocument(path);
        QVERIFY(stored && stored->Master(QStringLiteral("Old.Field")));
        // The failed run must also clean up after itself: the old template is the only file left,
        // with no half-made one beside it.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"kept.ott"});

        producer.AutoCreateTemplate(true);
        stored = TOfficeFakeSuite::ReadDocument(path);
        QVERIFY(stored);
        QVERIFY(!stored->Master(QStringLiteral("Old.Field")));
        QVERIFY(stored->Table(QStringLiteral("Game")));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"kept.ott"});
    }

    // The caller's copies and collation reach the print, large counts unchanged; the platform's
    // printer fills an empty printer name, and the caller may adjust it in OnPrinterSettings.
    void printing_data() {
        QTest::addColumn<QString>("platformPrinter");
        QTest::addColumn<QString>("printerName");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<QString>("expectedPrinter");
        QTest::addColumn<bool>("settingsFired");
        // 200 is above 127, the largest value of a signed byte, where it would turn into -56. The
        // 128 further down is the first count to suffer the same way, so a narrowed copy count
        // would show up in these rows.
        QTest::newRow("platform printer") << "Desk"
                                          << "" << 200 << false << "Desk" << true;
        // The name chosen by the caller wins over the platform's, and OnPrinterSettings still
        // fires.
        QTest::newRow("chosen printer") << "Desk"
                                        << "Hall" << 3 << true << "Hall" << true;
        // Without a platform printer the handler is not called and the name stays empty, yet the
        // document is printed all the same.
        QTest::newRow("no platform printer") << ""
                                             << "" << 128 << true << "" << false;
    }
    void printing() {
        QFETCH(QString, platformPrinter);
        QFETCH(QString, printerName);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(QString, expectedPrinter);
        QFETCH(bool, settingsFired);
        GameData data;
        TTestWriterProducer producer;
        Prepare(producer, data, WriteTemplate(WriterDocument()));
        // Stands for what the platform reports, while SetPrinterName on the next line is the
        // caller's own choice. The test needs both to show which one prevails.
        producer.Printer = platformPrinter;
        producer.SetPrinterName(printerName);
        producer.SetCopies(copies);
        producer.SetCollate(collate);
        producer.SetPaperOrientation(poDocLandscape);
        producer.SetPaperFormat(QStringLiteral("letter"));
        bool fired = false;
        producer.OnPrinterSettings = [&](TNVCustomDocProducer*) { fired = true; };
        producer.AutoCreateDocument(false, dpmPrint);
        QCOMPARE(fired, settingsFired);
        QCOMPARE(producer.PrinterName(), expectedPrinter);
        const QStringList options =
            OfficeFake::PropertyTexts(m_suite->LastArguments(QStringLiteral("print")));
        QVERIFY2(options.contains(QStringLiteral("CopyCount=%1").arg(copies)),
                 qPrintable(options.join(", ")));
        // collation is asked for only when wanted (the suite does not collate by default)
        QVERIFY2(options.contains(QStringLiteral("Collate=true")) == collate, qPrintable(options.join(", ")));
        const QStringList printer =
            OfficeFake::PropertyTexts(m_suite->LastArguments(QStringLiteral("setPrinter")));
        if (!expectedPrinter.isEmpty())
            QVERIFY2(printer.contains(QStringLiteral("Name=") + expectedPrinter),
                     qPrintable(printer.join(", ")));
        // Read after printing, when the suite's document is already closed. The lower-case
        // "letter" has been recognised as a paper format.
        QCOMPARE(producer.OfficeDocument()->PrinterDescriptor().PaperFormat, pfLETTER);
        QCOMPARE(producer.OfficeDocument()->PrinterDescriptor().PaperOrientation, poLandscape);
    }

    // A PDF made in generate mode is no print job: the caller is not asked for printer settings.
    void noPrinterSettingsForExports() {
        GameData data;
        TTestWriterProducer producer;
        Prepare(producer, data, WriteTemplate(WriterDocument()));
        // Needed for the zero below to mean something: without a platform printer the handler
        // would stay silent for any output.
        producer.Printer = QStringLiteral("Desk");
        producer.SetOutputFileName(Path(QStringLiteral("out.pdf")));
        int fired = 0;
        producer.OnPrinterSettings = [&](TNVCustomDocProducer*) { ++fired; };
        producer.AutoCreateDocument(false, dpmGenerate);
        QCOMPARE(fired, 0);
        producer.SetOutputFileName(Path(QStringLiteral("out.odt")));
        producer.AutoCreateDocument(false, dpmGenerate);
        // Generating in the suite's own format does ask for the settings, since they are stored
        // with the document, although nothing is printed.
        QCOMPARE(fired, 1);
        QCOMPARE(m_suite->CountOf(QStringLiteral("print")), 0);
    }

    void registeredProducers() {
        const QStringList names = NVDocProducer::DocProducerClassNames(1);
        QCOMPARE(names, (QStringList{"TOfficeWriterDocProducer", "TOfficeCalcDocProducer",
                                     "TOfficeImpressDocProducer", "TOfficeDrawDocProducer"}));
        // The four names were present before this call, and calling it again must neither
        // duplicate nor reorder them.
        OfficeDocProducer::RegisterDocProducers();
        QCOMPARE(NVDocProducer::DocProducerClassNames(1), names);
        QObject owner;
        auto* calc = qobject_cast<TOfficeCustomDocProducer*>(
            NVDocProducer::CreateDocProducer(QStringLiteral("TOfficeCalcDocProducer"), &owner));
        QVERIFY(calc);
        QCOMPARE(calc->DocExtension(), QStringLiteral(".ods"));
        QVERIFY(qobject_cast<TOfficeCalc*>(calc->OfficeDocument()));
    }

    // A missing template is the component's "not found" error, before anything is written.
    void missingTemplate() {
        GameData data;
        TTestWriterProducer producer;
        Prepare(producer, data, Path(QStringLiteral("nowhere.ott")));
        producer.SetOutputFileName(Path(QStringLiteral("out.pdf")));
        try {
            producer.AutoCreateDocument(false, dpmPreview);
            // Reached only if the call returned normally.
            QFAIL("a missing template was accepted");
        } catch (const Exception& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("nowhere.ott")), qPrintable(e.Message()));
        }
        // The row "pdf preview" of the outputs test opens its file in this mode, so an empty list
        // means the run stopped before that step.
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{});
    }
};

// Starts a core application without a GUI, so the tests need no display. The moc file has to be
// included below because classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(tst_OfficeDocProducer)
#include "tst_OfficeDocProducer.moc"
