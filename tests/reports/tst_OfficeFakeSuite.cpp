// The in-memory office suite the office tests stand on: where it answers differently from the real
// suite, every test built on it passes for the wrong reason, so its own behaviour is pinned here.
#include "OfficeFakeSuite.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace OfficeFake;

// One suite object serves all the tests, which Qt Test runs in the order they are declared.
// Documents are not closed in between, so each test works only through references it obtained
// itself.
class TestOfficeFakeSuite : public QObject {
    Q_OBJECT

private:
    TOfficeFakeSuite m_suite;
    TOfficeRef m_desktop;
    QTemporaryDir m_dir;

    // Opens an empty document of the given kind, such as swriter or scalc. It goes through the
    // recorded interface, so it adds a loadComponentFromURL entry to the call log.
    TOfficeRef NewDocument(const QString& factory) {
        return m_suite.LoadComponentFromURL(m_desktop, QStringLiteral("private:factory/") + factory,
                                            QStringLiteral("_blank"), 0, {});
    }
    // The suite's load and store calls take file URLs, while the static helpers WriteDocument and
    // FilterOf take plain paths.
    QString Url(const QString& name) const { return QUrl::fromLocalFile(m_dir.filePath(name)).toString(); }

private slots:
    // Runs before each test. The desktop is requested anew each time because
    // injectedFailuresAndDeath leaves the earlier one dead.
    void init() {
        m_suite.ClearCalls();
        m_desktop =
            m_suite.CreateInstance(m_suite.ServiceManager(), QStringLiteral("com.sun.star.frame.Desktop"));
    }

    void recordsCallsWithTheirPropertyLists() {
        // Cleared again after init, so that requesting the desktop there cannot add to the exact
        // list of calls compared below.
        m_suite.ClearCalls();
        const auto document = NewDocument(QStringLiteral("swriter"));
        m_suite.StoreToURL(document, Url(QStringLiteral("a.pdf")),
                           {{QStringLiteral("FilterName"), QStringLiteral("writer_pdf_Export")},
                            {QStringLiteral("CompressionMode"), 2},
                            {QStringLiteral("Hidden"), true}});
        QCOMPARE(m_suite.Calls(), (QStringList{"loadComponentFromURL", "storeToURL"}));
        // Properties are told as name=value in the order they were passed, numbers in decimal and
        // booleans as words.
        QCOMPARE(PropertyTexts(m_suite.LastArguments(QStringLiteral("storeToURL"))),
                 (QStringList{"FilterName=writer_pdf_Export", "CompressionMode=2", "Hidden=true"}));
        // The text of a call names the object it was made on first, then the arguments without
        // quotes; an empty property list shows as [].
        QCOMPARE(m_suite.CallTexts().first(),
                 QStringLiteral("loadComponentFromURL(desktop, private:factory/swriter, _blank, 0, [])"));
        // Asked with nothing but the path: the stored file itself tells which filter it was
        // written with.
        QCOMPARE(TOfficeFakeSuite::FilterOf(m_dir.filePath(QStringLiteral("a.pdf"))),
                 QStringLiteral("writer_pdf_Export"));
    }

    void writesTextFieldsAndTablesIntoTheMainText() {
        const auto document = NewDocument(QStringLiteral("swriter"));
        const auto text = m_suite.GetText(document);
        const auto cursor = m_suite.CreateTextCursor(text);
        // The last argument is the suite's "absorb" flag; false inserts without replacing what the
        // cursor spans.
        m_suite.InsertString(text, cursor, QStringLiteral("Home"), false);
        // Control character 1 is the suite's LINE_BREAK. It shows as <br> in Rendered and as a
        // newline in GetString.
        m_suite.InsertControlCharacter(text, cursor, 1, false);
        // Name and content belong to the master, and the field only points to it. That is why
        // GetString below gives Lions where Rendered gives the field's name.
        const auto master =
            m_suite.CreateInstance(document, QStringLiteral("com.sun.star.text.FieldMaster.User"));
        m_suite.SetPropertyValue(master, QStringLiteral("Name"), QStringLiteral("Team.Name"));
        m_suite.SetPropertyValue(master, QStringLiteral("Content"), QStringLiteral("Lions"));
        const auto field =
            m_suite.CreateInstance(document, QStringLiteral("com.sun.star.text.TextField.User"));
        m_suite.AttachTextFieldMaster(field, master);
        m_suite.InsertTextContent(text, cursor, field, false);
        const auto table = m_suite.CreateInstance(document, QStringLiteral("com.sun.star.text.TextTable"));
        // Two rows by three columns, set before the table goes into the text. Hence B2 exists
        // further down and D1, a fourth column, does not.
        m_suite.InitializeTable(table, 2, 3);
        // The text itself as the position means its end. The table was given no name and receives
        // Table1; GetString leaves it out while Rendered marks its place.
        m_suite.InsertTextContent(text, text, table, false);

        const auto doc = m_suite.DocumentOf(document);
        QCOMPARE(doc->Text.Rendered(), QStringLiteral("Home<br><field Team.Name><table Table1>\n"));
        QCOMPARE(m_suite.GetString(text), QStringLiteral("Home\nLions\n"));
        // The container lists a master under its service name followed by its own name, so a
        // lookup by Team.Name alone is not what it answers to.
        QVERIFY(m_suite.GetElementNames(m_suite.GetTextFieldMasters(document))
                    .contains(QStringLiteral("com.sun.star.text.FieldMaster.User.Team.Name")));
        QCOMPARE(doc->Table(QStringLiteral("Table1"))->Texts(),
                 (QList<QStringList>{{"", "", ""}, {"", "", ""}}));
        // A cursor of another text is refused, as the suite does.
        const auto cell = m_suite.GetCellByName(table, QStringLiteral("B2"));
        QVERIFY(cell);
        // A cell outside the table gives an empty reference rather than an error, unlike a missing
        // name in a container.
        QVERIFY(!m_suite.GetCellByName(table, QStringLiteral("D1")));
        QVERIFY_THROWS_EXCEPTION(EOfficeCallError, m_suite.InsertString(text, m_suite.CreateTextCursor(cell),
                                                                        QStringLiteral("x"), false));
        QCOMPARE(m_suite.GetPropertyValue(cell, QStringLiteral("cellname")).toString(), QStringLiteral("B2"));
    }

    void aNewCursorStandsAtTheStartOfItsText() {
        auto fixture = m_suite.NewDocument(QStringLiteral("swriter"));
        // One paragraph holding a single text run. The document is written to a file and loaded,
        // because the case needs text that was there before the cursor.
        fixture->Text.Paragraphs = {{Run{Run::TextRun, QStringLiteral("Old text"), {}, {}}}};
        const QString path = m_dir.filePath(QStringLiteral("cursor.odt"));
        TOfficeFakeSuite::WriteDocument(*fixture, path);
        const auto document = m_suite.LoadComponentFromURL(m_desktop, QUrl::fromLocalFile(path).toString(),
                                                           QStringLiteral("_default"), 0, {});
        const auto text = m_suite.GetText(document);
        const auto cursor = m_suite.CreateTextCursor(text);
        // The cursor moves past what it inserts: after this call and the next it stands between
        // the line break and "Old text". A newline inside a string stays a newline in Rendered and
        // does not become <br>.
        m_suite.InsertString(text, cursor, QStringLiteral("New\nline"), false);
        m_suite.InsertControlCharacter(text, cursor, 1, false);
        m_suite.InsertString(text, text, QStringLiteral(" end"), false); // the text itself: at its end
        // The append at the end has not moved the cursor, so ": " lands directly before "Old
        // text".
        m_suite.InsertString(text, cursor, QStringLiteral(": "), false);
        QCOMPARE(m_suite.DocumentOf(document)->Text.Rendered(),
                 QStringLiteral("New\nline<br>: Old text end"));
    }

    void namedLookupsFailAsTheSuiteDoes() {
        const auto document = NewDocument(QStringLiteral("swriter"));
        const auto tables = m_suite.GetTextTables(document);
        try {
            m_suite.GetByName(tables, QStringLiteral("Missing"));
            // Reached only when the lookup raised nothing; without it a silent success would pass
            // the test.
            QFAIL("no error");
        } catch (const EOfficeCallError& error) {
            // The message is the bare name of the suite's exception type, so callers can tell
            // failures apart by comparing it.
            QCOMPARE(error.Message(), QStringLiteral("com.sun.star.container.NoSuchElementException"));
        }
    }

    // Many objects in one call each: recorded once, the steps behaving as the single operations do
    // (exact names, properties by object kind), and a failure told for the one call.
    void callsOverManyObjects() {
        const auto document = NewDocument(QStringLiteral("swriter"));
        // This is the suite's own document, not a copy: what is added here is found through the
        // calls, and what the calls set is read back from it.
        auto held = m_suite.DocumentOf(document);
        held->AddUserField(QStringLiteral("Home"), QStringLiteral("Lions"));
        held->AddUserField(QStringLiteral("Away"), QStringLiteral("Bears"));
        const auto masters = m_suite.GetTextFieldMasters(document);
        const QString prefix = QStringLiteral("com.sun.star.text.FieldMaster.User.");
        m_suite.ClearCalls();
        // Asked for in the opposite order to the one they were added in: results follow the names
        // requested, Away then Home, and the values below are paired with them by position.
        const QList<TOfficeRef> found = m_suite.GetByNames(masters, {prefix + "Away", prefix + "Home"});
        // The property is spelled content here and Content further down, and both reach the same
        // value. The log keeps the spelling the caller used.
        QCOMPARE(m_suite.GetPropertyValues(found, QStringLiteral("content")),
                 (QVariantList{QStringLiteral("Bears"), QStringLiteral("Lions")}));
        m_suite.SetPropertyValues(found, QStringLiteral("Content"),
                                  {QStringLiteral("Owls"), QStringLiteral("")});
        QCOMPARE(held->Master(QStringLiteral("Away"))->Content, QStringLiteral("Owls"));
        QCOMPARE(held->Master(QStringLiteral("Home"))->Content, QString());
        // Three entries for six object accesses: each call over many objects is logged once, with
        // its objects and values in brackets.
        QCOMPARE(m_suite.CallTexts(),
                 (QStringList{"getByNames(textFieldMasters, [" + prefix + "Away, " + prefix + "Home])",
                              "getPropertyValues([master(Away), master(Home)], content)",
                              "setPropertyValues([master(Away), master(Home)], Content, [Owls, ])"}));

        // Gives the message of the error a call raises, or an empty string when it raises none, so
        // a call that wrongly succeeds fails the comparison.
        const auto errorOf = [](const auto& call) {
            try {
                call();
            } catch (const EOfficeCallError& error) {
                return error.Message();
            }
            return QString();
        };
        // Differs from an existing name only in the case of one letter; names in a container must
        // match exactly, although property names need not.
        QCOMPARE(errorOf([&] { m_suite.GetByNames(masters, {prefix + "home"}); }),
                 QStringLiteral("com.sun.star.container.NoSuchElementException"));
        QCOMPARE(errorOf([&] {
                     // Two values for two objects, so the count is right; it is the numbers that a
                     // text property refuses.
                     m_suite.SetPropertyValues(found, QStringLiteral("Content"), {1, 2});
                 }),
                 QStringLiteral("com.sun.star.lang.IllegalArgumentException"));
        // No values for two objects: the lists must be equally long.
        QCOMPARE(errorOf([&] { m_suite.SetPropertyValues(found, QStringLiteral("Content"), {}); }),
                 QStringLiteral("com.sun.star.lang.IllegalArgumentException"));
        // The failure is armed under the name the log uses, with a small first letter, and is used
        // up by one call. The same request succeeds right after it.
        m_suite.FailNext(QStringLiteral("getPropertyValues"),
                         QStringLiteral("com.sun.star.uno.RuntimeException"));
        QCOMPARE(errorOf([&] { m_suite.GetPropertyValues(found, QStringLiteral("Content")); }),
                 QStringLiteral("com.sun.star.uno.RuntimeException"));
        QCOMPARE(m_suite.GetPropertyValues(found, QStringLiteral("Content")).size(), 2);
    }

    void storesAndLoadsDocumentsThroughFiles() {
        // Made directly as a document model, with no reference and no recorded load; it reaches
        // the suite's calls only through the file.
        auto fixture = m_suite.NewDocument(QStringLiteral("swriter"));
        fixture->AddTable(QStringLiteral("Players"), {{"Name", "Points"}, {"A", "1"}});
        fixture->AddUserField(QStringLiteral("Coach"), QStringLiteral("Smith"));
        fixture->AddGraphic(QStringLiteral("Logo"), QStringLiteral("file:///tmp/logo.png"),
                            QStringLiteral("team"));
        const QString path = m_dir.filePath(QStringLiteral("fixture.odt"));
        TOfficeFakeSuite::WriteDocument(*fixture, path);

        const auto loaded = m_suite.LoadComponentFromURL(m_desktop, QUrl::fromLocalFile(path).toString(),
                                                         QStringLiteral("_default"), 0, {});
        const auto doc = m_suite.DocumentOf(loaded);
        QCOMPARE(doc->Table(QStringLiteral("Players"))->CellText(QStringLiteral("B2")), QStringLiteral("1"));
        // Table and field come back in the order they were added, the field in the paragraph after
        // the table. The graphic has no mark in this text and is looked up by name instead.
        QCOMPARE(doc->Text.Rendered(), QStringLiteral("<table Players>\n<field Coach>"));
        QCOMPARE(doc->Graphic(QStringLiteral("Logo"))->HyperLinkName, QStringLiteral("team"));
        m_suite.Store(loaded); // loaded for editing: stored in place

        // Opened as a template: untitled, so storing in place fails like the suite.
        const auto untitled = m_suite.LoadComponentFromURL(m_desktop, QUrl::fromLocalFile(path).toString(),
                                                           QStringLiteral("_default"), 0,
                                                           {{QStringLiteral("AsTemplate"), true}});
        QVERIFY_THROWS_EXCEPTION(EOfficeCallError, m_suite.Store(untitled));
        // A missing file gives no document.
        QVERIFY(!m_suite.LoadComponentFromURL(m_desktop, Url(QStringLiteral("missing.odt")),
                                              QStringLiteral("_default"), 0, {}));
    }

    void injectedFailuresAndDeath() {
        const auto document = NewDocument(QStringLiteral("scalc"));
        m_suite.FailNext(QStringLiteral("storeAsURL"), QStringLiteral("com.sun.star.io.IOException"));
        QVERIFY_THROWS_EXCEPTION(EOfficeCallError,
                                 m_suite.StoreAsURL(document, Url(QStringLiteral("x.ods")), {}));
        m_suite.StoreAsURL(document, Url(QStringLiteral("x.ods")), {}); // only the next call fails
        // The failed attempt is logged too: one refused call and one that went through make two.
        QCOMPARE(m_suite.CountOf(QStringLiteral("storeAsURL")), 2);

        QVERIFY(m_suite.IsAlive(m_desktop));
        // From here on, references obtained earlier are dead, and a call on one raises an error
        // instead of returning something empty.
        m_suite.Die();
        QVERIFY(!m_suite.IsAlive(m_desktop));
        QVERIFY_THROWS_EXCEPTION(EOfficeCallError, m_suite.GetSheets(document));
        // Asking the service manager for a desktop brings the suite back. Only the new reference
        // is alive; those from before the death stay dead.
        const auto desktop =
            m_suite.CreateInstance(m_suite.ServiceManager(), QStringLiteral("com.sun.star.frame.Desktop"));
        QVERIFY(m_suite.IsAlive(desktop));
        QVERIFY(!m_suite.IsAlive(document)); // the documents went with the suite
    }

    void textTableRowsCopyTheRowTheyAreInsertedBefore() {
        auto doc = m_suite.NewDocument(QStringLiteral("swriter"));
        auto table = doc->AddTable(QStringLiteral("T"), {{"h1", "h2"}, {"d1", "d2"}, {"f1", "f2"}});
        // Set on the first cell of the row "d1", so that its copies can be recognised by colour
        // after their text is gone.
        table->Rows[1][0]->Properties.Set(QStringLiteral("BackColor"), 0x112233);
        const QString path = m_dir.filePath(QStringLiteral("rows.odt"));
        TOfficeFakeSuite::WriteDocument(*doc, path);
        const auto document = m_suite.LoadComponentFromURL(m_desktop, QUrl::fromLocalFile(path).toString(),
                                                           QStringLiteral("_default"), 0, {});
        const auto rows =
            m_suite.GetRows(m_suite.GetByName(m_suite.GetTextTables(document), QStringLiteral("T")));
        // Two rows go in before row 1. They take the formatting of the row that stood there but
        // not its text, so the order becomes h1, two empty rows, d1, f1.
        m_suite.InsertByIndex(rows, 1, 2);
        const auto loaded = m_suite.DocumentOf(document)->Table(QStringLiteral("T"));
        QCOMPARE(loaded->Texts(),
                 (QList<QStringList>{{"h1", "h2"}, {"", ""}, {"", ""}, {"d1", "d2"}, {"f1", "f2"}}));
        // Row 2 is the second of the new rows, so the colour has reached both copies and not just
        // the one next to the original.
        QCOMPARE(loaded->Rows[2][0]->Properties.Value(QStringLiteral("BackColor")).toInt(), 0x112233);
        // An index equal to the row count, here 5, is allowed and appends.
        m_suite.InsertByIndex(rows, 5, 1); // appended: a copy of the last row
        QCOMPARE(m_suite.GetCount(rows), 6);
        // Rows 4, 5 and 6 are asked for, but the last of the six is row 5. The call is refused as
        // a whole: the next removal still leaves 6 - 2 = 4 rows.
        QVERIFY_THROWS_EXCEPTION(EOfficeCallError, m_suite.RemoveByIndex(rows, 4, 3));
        m_suite.RemoveByIndex(rows, 1, 2);
        QCOMPARE(loaded->Texts().size(), 4);
    }

    void sheetRowsMoveCellsAndGrowNamedRanges() {
        const auto document = NewDocument(QStringLiteral("scalc"));
        auto doc = m_suite.DocumentOf(document);
        // A new spreadsheet already has one sheet, named Sheet1 as the range addresses below show.
        auto sheet = doc->Sheets.first();
        auto other = doc->AddSheet(QStringLiteral("Other"));
        sheet->At(QStringLiteral("A1")).Annotation = QStringLiteral("Name");
        sheet->At(QStringLiteral("A2")).BackColor = 0xFF0000;
        sheet->At(QStringLiteral("A3")).Formula = QStringLiteral("total");
        sheet->At(QStringLiteral("A5")).Formula = QStringLiteral("below");
        // Three ranges for three outcomes: one that the insertion falls inside, one wholly under
        // it, and one with the same cells on another sheet.
        doc->AddNamedRange(QStringLiteral("Detail"), QStringLiteral("$Sheet1.$A$1:$B$3"));
        doc->AddNamedRange(QStringLiteral("Below"), QStringLiteral("$Sheet1.$A$5"));
        doc->AddNamedRange(QStringLiteral("Elsewhere"), QStringLiteral("$Other.$A$1:$B$3"));

        const auto first = m_suite.GetByIndex(m_suite.GetSheets(document), 0);
        const auto range = m_suite.GetCellRangeByName(first, QStringLiteral("Detail"));
        // The index counts within the range, so 2 means sheet row 3. Two rows go in there: "total"
        // moves from A3 to A5, Detail grows from three rows to five, and Below moves from row 5 to
        // row 7.
        m_suite.InsertByIndex(m_suite.GetRows(range), 2, 2);
        QCOMPARE(doc->NamedRangeContent(QStringLiteral("Detail")), QStringLiteral("$Sheet1.$A$1:$B$5"));
        QCOMPARE(doc->NamedRangeContent(QStringLiteral("Below")), QStringLiteral("$Sheet1.$A$7"));
        QCOMPARE(doc->NamedRangeContent(QStringLiteral("Elsewhere")), QStringLiteral("$Other.$A$1:$B$3"));
        QCOMPARE(sheet->Formula(QStringLiteral("A5")), QStringLiteral("total"));
        // A4 is one of the new rows and has the colour of A2, the row above the insertion. Sheets
        // copy from above, whereas text tables copy the row inserted before.
        QCOMPARE(sheet->Value(QStringLiteral("A4")).BackColor, 0xFF0000);
        QCOMPARE(m_suite.GetCount(m_suite.GetRows(range)), 5); // the range object follows
        QCOMPARE(m_suite.GetAnnotation(m_suite.GetCellByPosition(range, 0, 0)), QStringLiteral("Name"));
        // The position is column, then row, counted from the range's corner. Detail covers columns
        // A and B, so column 2 is outside and gives an empty reference.
        QVERIFY(!m_suite.GetCellByPosition(range, 2, 0));
        // A named range answers only on its own sheet.
        QVERIFY_THROWS_EXCEPTION(EOfficeCallError,
                                 m_suite.GetCellRangeByName(
                                     m_suite.GetByName(m_suite.GetSheets(document), QStringLiteral("Other")),
                                     QStringLiteral("Detail")));
        Q_UNUSED(other);
        // A name that is neither a cell address nor a named range raises an error, unlike a
        // position outside a range.
        QVERIFY_THROWS_EXCEPTION(EOfficeCallError,
                                 m_suite.GetCellRangeByName(first, QStringLiteral("NoSuchName")));
    }
};

QTEST_GUILESS_MAIN(TestOfficeFakeSuite)
#include "tst_OfficeFakeSuite.moc"
