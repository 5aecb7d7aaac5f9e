// The client dataset in memory: change log, required fields, filters, index, bookmarks, events.
#include "ClientPlayers.h"
#include "TraceDataSet.h"

#include "platform/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/FieldClasses.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EDatabaseError& e) {
        return e.Message();
    }
    return QString();
}

int points(TClientDataSet& cds) {
    return cds.FieldByName(QStringLiteral("Points"))->AsInteger();
}

} // namespace

class tst_ClientDataSet : public QObject {
    Q_OBJECT

private slots:
    // Every posted insert, edit and delete is one change; CancelUpdates takes them all back, in any mix.
    void changeLog() {
        TClientDataSet cds;
        FillPlayers(cds);
        QCOMPARE(cds.ChangeCount(), 0);
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("Ann")));
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(11);
        cds.Post();
        QCOMPARE(cds.UpdateStatus(), usModified);
        // the same row edited twice is two changes
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(12);
        cds.Post();
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("Bob")));
        cds.Delete();
        cds.Append();
        cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(5);
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Eve"));
        cds.Post();
        QCOMPARE(cds.UpdateStatus(), usInserted);
        QCOMPARE(cds.ChangeCount(), 4);
        QCOMPARE(Names(cds), (QStringList{"Cid", "Ann", "dan", "Eve"}));

        // an edit still pending is cancelled, not posted
        cds.First();
        cds.Edit();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Zed"));
        cds.CancelUpdates();
        QCOMPARE(cds.State(), dsBrowse);
        QCOMPARE(cds.ChangeCount(), 0);
        QCOMPARE(Names(cds), (QStringList{"Cid", "Ann", "Bob", "dan"}));
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("Ann")));
        QCOMPARE(points(cds), 10);
        QCOMPARE(cds.UpdateStatus(), usUnmodified);
    }

    // With the log off a change is the data at once: nothing to count, nothing to take back.
    void logChangesOff() {
        TClientDataSet cds;
        FillPlayers(cds);
        cds.SetLogChanges(false);
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(1);
        cds.Post();
        cds.Next();
        cds.Delete();
        QCOMPARE(cds.ChangeCount(), 0);
        cds.CancelUpdates();
        QCOMPARE(Names(cds), (QStringList{"Cid", "Bob", "dan"}));
        cds.First();
        QCOMPARE(points(cds), 1);
        QCOMPARE(cds.Data().Rows.size(), size_t(3));
    }

    // ApplyUpdates merges the log and writes the file; closing writes pending changes, and only then.
    void applyUpdatesWritesTheFile() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("players.xml"));
        {
            TClientDataSet cds;
            FillPlayers(cds);
            cds.SetFileName(file);
            cds.Edit();
            cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(33);
            // the pending edit is posted first
            QCOMPARE(cds.ApplyUpdates(-1), 0);
            QCOMPARE(cds.ChangeCount(), 0);
            QFile read(file);
            QVERIFY(read.open(QIODevice::ReadOnly));
            QVERIFY(read.readAll().startsWith("<?xml"));

            // nothing changed since: closing leaves the file alone
            QVERIFY(QFile::remove(file));
            cds.Close();
            QVERIFY(!QFile::exists(file));
            // a closed dataset lets its data go; with a file name it opens that file again
            QVERIFY_THROWS_EXCEPTION(EFOpenError, cds.Open());
            QVERIFY(!cds.Active());
        }
        TClientDataSet cds;
        cds.SetFileName(file);
        {
            TClientDataSet writer;
            FillPlayers(writer);
            writer.SetFileName(file);
            writer.Last();
            writer.Delete();
            writer.Close(); // pending changes are written on closing
        }
        cds.Open();
        QCOMPARE(Names(cds), (QStringList{"Cid", "Ann", "Bob"}));
        QCOMPARE(cds.ChangeCount(), 1); // the file keeps the change log

        // a close whose save fails keeps the data, so that it can be saved elsewhere
        TClientDataSet kept;
        FillPlayers(kept);
        kept.Delete();
        kept.SetFileName(dir.filePath(QStringLiteral("no/such/folder/p.xml")));
        QVERIFY_THROWS_EXCEPTION(EFCreateError, kept.Close());
        kept.Open();
        QCOMPARE(Names(kept), (QStringList{"Ann", "Bob", "dan"}));
        QCOMPARE(kept.ChangeCount(), 1);
        kept.SetFileName(file);
        kept.Close();
        kept.Open();
        QCOMPARE(Names(kept), (QStringList{"Ann", "Bob", "dan"}));

        TClientDataSet none;
        none.setObjectName(QStringLiteral("cdsNone"));
        QCOMPARE(errorOf([&] { none.Open(); }),
                 QStringLiteral("cdsNone: Missing data provider or data packet"));
    }

    // Persistent fields alone describe the columns of CreateDataSet; a calculated field is no column
    // but is computed for every row, also under a filter on a data field.
    void persistentFields() {
        TClientDataSet cds;
        auto* quarter = cds.AddField<TStringField>(QStringLiteral("IdGameTime"));
        quarter->SetSize(32);
        auto* category = cds.AddField<TIntegerField>(QStringLiteral("Category"));
        auto* desc = cds.AddField<TStringField>(QStringLiteral("QuarterDesc"), fkCalculated);
        cds.OnCalcFields = [&](TDataSet*) { desc->SetAsString(QStringLiteral("Q ") + quarter->AsString()); };
        cds.CreateDataSet();
        QCOMPARE(cds.FieldDefs().Count(), 2);
        for (const auto& [q, c] : {std::pair{"1T", 1}, {"1T", 2}, {"2T", 1}}) {
            cds.Append();
            quarter->SetAsString(QLatin1String(q));
            category->SetAsInteger(c);
            cds.Post();
        }
        cds.SetFilter(QStringLiteral("IdGameTime = '1T'and (Category = 1)"));
        cds.SetFiltered(true);
        QCOMPARE(cds.RecordCount(), 1);
        QCOMPARE(desc->AsString(), QStringLiteral("Q 1T"));
        QCOMPARE(cds.Fields().Count(), 3); // the fields stay the dataset's own
    }

    void requiredField() {
        TClientDataSet cds;
        FillPlayers(cds);
        cds.Append();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Eve"));
        QCOMPARE(errorOf([&] { cds.Post(); }), QStringLiteral("Field 'Id' must have a value"));
        QCOMPARE(cds.State(), dsInsert);
        QCOMPARE(cds.ChangeCount(), 0);
        cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(9);
        cds.Post();
        QCOMPARE(cds.ChangeCount(), 1);
    }

    // Filter texts: what they show, and a bad one's error with its position, the old filter kept.
    void filters_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("error");
        QTest::newRow("comparison") << "Points > 15" << false << QStringList{"Cid", "dan"} << QString();
        QTest::newRow("or") << "Name = 'Ann' or Name = 'dan'" << false << QStringList{"Ann", "dan"}
                            << QString();
        QTest::newRow("not holds for Null")
            << "not (Points = 10)" << false << QStringList{"Cid", "Bob", "dan"} << QString();
        QTest::newRow("is null") << "Points is null" << false << QStringList{"Bob"} << QString();
        QTest::newRow("token after quote, any case")
            << "NAME='Cid'AND(points=30)" << false << QStringList{"Cid"} << QString();
        QTest::newRow("case-sensitive") << "Name = 'DAN'" << false << QStringList{} << QString();
        QTest::newRow("case-insensitive") << "Name = 'DAN'" << true << QStringList{"dan"} << QString();
        QTest::newRow("missing operand") << "Points >" << false << QStringList()
                                         << "Unexpected end of the filter at position 9 of the filter";
        QTest::newRow("open parenthesis")
            << "(Points = 1" << false << QStringList()
            << "Missing ')' for the '(' at position 1 at position 12 of the filter";
        QTest::newRow("unknown field")
            << "Nope = 1" << false << QStringList() << "Field 'Nope' not found at position 1 of the filter";
        QTest::newRow("unclosed quote")
            << "Name = 'Ann" << false << QStringList() << "Unterminated text at position 8 of the filter";
    }
    void filters() {
        QFETCH(QString, text);
        QFETCH(bool, caseInsensitive);
        QFETCH(QStringList, shown);
        QFETCH(QString, error);
        TClientDataSet cds;
        FillPlayers(cds);
        if (caseInsensitive) cds.SetFilterOptions(foCaseInsensitive);
        cds.SetFiltered(true);
        const QString old = QStringLiteral("Points >= 20");
        cds.SetFilter(old);
        QCOMPARE(Names(cds), (QStringList{"Cid", "dan"}));
        const QString message = errorOf([&] { cds.SetFilter(text); });
        if (error.isEmpty()) {
            QCOMPARE(message, QString());
            QCOMPARE(Names(cds), shown);
            QCOMPARE(cds.RecordCount(), int(shown.size()));
            QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), shown.value(0));
            cds.SetFiltered(false);
            QCOMPARE(cds.RecordCount(), 4);
            return;
        }
        QCOMPARE(message, QStringLiteral("cds: ") + error);
        QCOMPARE(cds.Filter(), old);
        QCOMPARE(Names(cds), (QStringList{"Cid", "dan"}));
    }

    // The filter text and OnFilterRecord both have their say; a posted row that no longer passes goes.
    void filterWithEventAndEdits() {
        TClientDataSet cds;
        FillPlayers(cds);
        cds.SetFilter(QStringLiteral("Points >= 10"));
        cds.OnFilterRecord = [](TDataSet* ds, bool& accept) {
            accept = ds->FieldByName(QStringLiteral("Name"))->AsString() != QLatin1String("Cid");
        };
        cds.SetFiltered(true);
        QCOMPARE(Names(cds), (QStringList{"Ann", "dan"}));
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(5);
        cds.Post();
        QCOMPARE(Names(cds), QStringList{"dan"});
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("dan"));
        cds.SetFiltered(false);
        QCOMPARE(Names(cds), (QStringList{"Cid", "Ann", "Bob", "dan"}));
    }

    // The index sorts (Nulls first, equal keys in insertion order), keeps rows in place as they are
    // posted, and Locate and Lookup go through it.
    void sortThenLocate() {
        TClientDataSet cds;
        FillPlayers(cds);
        cds.Append();
        cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(5);
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Abe"));
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(20);
        cds.Post();
        cds.SetIndexFieldNames(QStringLiteral("points"));
        QCOMPARE(Names(cds), (QStringList{"Bob", "Ann", "dan", "Abe", "Cid"}));
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Abe")); // stays current
        cds.SetIndexFieldNames(QStringLiteral("POINTS;name"));
        QCOMPARE(Names(cds), (QStringList{"Bob", "Ann", "Abe", "dan", "Cid"}));

        QVERIFY(cds.Locate(QStringLiteral("Points"), 20));
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Abe"));
        QVERIFY(cds.Locate(QStringLiteral("Points;Name"), QVariantList{20, "dan"}));
        QCOMPARE(cds.RecNo(), 4);
        QVERIFY(!cds.Locate(QStringLiteral("Points"), 25));
        QCOMPARE(cds.RecNo(), 4);
        // a search the index cannot answer still finds
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("CID"), loCaseInsensitive));
        QCOMPARE(cds.Lookup(QStringLiteral("Points"), 10, QStringLiteral("Name")).toString(),
                 QStringLiteral("Ann"));
        QVERIFY(DB::IsNullValue(cds.Lookup(QStringLiteral("Points"), 11, QStringLiteral("Name"))));
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Cid"));

        // an edited or inserted row moves to its place and stays current
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("Ann")));
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(25);
        cds.Post();
        QCOMPARE(Names(cds), (QStringList{"Bob", "Abe", "dan", "Ann", "Cid"}));
        QCOMPARE(cds.RecNo(), 4);
        cds.First();
        cds.Insert();
        cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(6);
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Cal"));
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(30);
        cds.Post();
        QCOMPARE(Names(cds), (QStringList{"Bob", "Abe", "dan", "Ann", "Cal", "Cid"}));
        QCOMPARE(cds.RecNo(), 5);

        QCOMPARE(errorOf([&] { cds.SetIndexFieldNames(QStringLiteral("Nope")); }),
                 QStringLiteral("cds: Field 'Nope' not found"));
        QCOMPARE(cds.IndexFieldNames(), QStringLiteral("POINTS;name"));
        // back in insertion order, the row inserted at Bob stands before him
        cds.SetIndexFieldNames(QString());
        QCOMPARE(Names(cds), (QStringList{"Cid", "Ann", "Cal", "Bob", "dan", "Abe"}));
    }

    // A named index may ignore case and keep its key unique.
    void namedIndexes() {
        TClientDataSet cds;
        FillPlayers(cds);
        cds.Append();
        cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(5);
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("abe"));
        cds.Post();
        cds.AddIndex(QStringLiteral("PK"), QStringLiteral("Name"), ixPrimary | ixCaseInsensitive);
        cds.SetIndexName(QStringLiteral("pk"));
        QCOMPARE(Names(cds), (QStringList{"abe", "Ann", "Bob", "Cid", "dan"}));
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("DAN"), loCaseInsensitive));
        QCOMPARE(cds.RecNo(), 5);

        const int changes = cds.ChangeCount();
        cds.Append();
        cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(6);
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("ANN"));
        QCOMPARE(errorOf([&] { cds.Post(); }), QStringLiteral("cds: Key violation."));
        QCOMPARE(cds.State(), dsInsert);
        cds.Cancel();
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("Bob"), loCaseInsensitive));
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(8); // the key stays: no violation
        cds.Post();
        cds.Edit();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("cid"));
        QCOMPARE(errorOf([&] { cds.Post(); }), QStringLiteral("cds: Key violation."));
        cds.Cancel();
        QCOMPARE(cds.ChangeCount(), changes + 1);
        QCOMPARE(Names(cds), (QStringList{"abe", "Ann", "Bob", "Cid", "dan"}));

        QCOMPARE(errorOf([&] { cds.SetIndexName(QStringLiteral("nope")); }),
                 QStringLiteral("cds: Index 'nope' not found"));
        cds.SetIndexFieldNames(QStringLiteral("Name"));
        QCOMPARE(cds.IndexName(), QString());
        QCOMPARE(Names(cds), (QStringList{"Ann", "Bob", "Cid", "abe", "dan"}));
    }

    // An insert without an index goes before the current row.
    void insertBeforeCurrent() {
        TClientDataSet cds;
        FillPlayers(cds);
        cds.Next();
        cds.Insert();
        cds.FieldByName(QStringLiteral("Id"))->SetAsInteger(7);
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("New"));
        cds.Post();
        QCOMPARE(Names(cds), (QStringList{"Cid", "New", "Ann", "Bob", "dan"}));
        QCOMPARE(cds.RecNo(), 2);
        cds.Cancel();
        cds.Insert();
        cds.Cancel();
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("New"));
    }

    // A bookmark finds its row after a sort and after other rows were deleted; a deleted row's does not.
    void bookmarks() {
        TClientDataSet cds;
        FillPlayers(cds);
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("Bob")));
        const TBookmark bob = cds.GetBookmark();
        cds.First();
        const TBookmark cid = cds.GetBookmark();
        cds.SetIndexFieldNames(QStringLiteral("Name"));
        QVERIFY(cds.Locate(QStringLiteral("Name"), QStringLiteral("Ann")));
        cds.Delete();
        QVERIFY(cds.BookmarkValid(bob));
        QCOMPARE(cds.CompareBookmarks(bob, cid), -1);
        cds.GotoBookmark(bob);
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bob"));
        QCOMPARE(cds.RecNo(), 1);
        cds.GotoBookmark(cid);
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Cid"));
        cds.Delete();
        QVERIFY(!cds.BookmarkValid(cid));
        QVERIFY(!errorOf([&] { cds.GotoBookmark(cid); }).isEmpty());
        // the delete taken back brings the row, and its bookmark, back
        cds.CancelUpdates();
        QVERIFY(cds.BookmarkValid(cid));
    }

    // Setting the record number goes to that shown row in the order and filter in force, scrolling once;
    // a pending edit is posted first, and a number out of range stops at the last row.
    void recNoGoesToTheShownRow() {
        TClientDataSet cds;
        FillPlayers(cds);
        cds.SetIndexFieldNames(QStringLiteral("Name"));
        QCOMPARE(cds.RecNo(), 3); // Cid, where the cursor was, now third
        int scrolls = 0;
        cds.AfterScroll = [&](TDataSet*) { ++scrolls; };
        cds.SetRecNo(2);
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Bob"));
        QCOMPARE(cds.RecNo(), 2);
        QCOMPARE(scrolls, 1);

        cds.Edit();
        cds.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Abe"));
        cds.SetRecNo(4);
        QCOMPARE(cds.State(), dsBrowse);
        QCOMPARE(Names(cds), QStringList({"Abe", "Ann", "Cid", "dan"}));
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("dan"));

        cds.SetFilter(QStringLiteral("Points >= 20"));
        cds.SetFiltered(true);
        cds.First();
        cds.SetRecNo(2);
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("dan"));
        cds.SetRecNo(1);
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Cid"));
        cds.SetRecNo(9);
        QCOMPARE(cds.RecNo(), 2);
        QVERIFY(cds.Eof());
    }

    // With the controls off the links hear nothing, and one change at the last EnableControls.
    void deferredEvents() {
        TClientDataSet cds;
        FillPlayers(cds);
        QStringList heard;
        TDataSource source;
        source.SetDataSet(&cds);
        TTraceLink link(heard);
        link.SetDataSource(&source);
        heard.clear();
        cds.DisableControls();
        cds.DisableControls();
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(1);
        cds.Post();
        cds.SetIndexFieldNames(QStringLiteral("Points"));
        cds.SetFilter(QStringLiteral("Points > 5"));
        cds.SetFiltered(true);
        cds.Last();
        cds.CancelUpdates();
        cds.EnableControls();
        QCOMPARE(heard, QStringList());
        cds.EnableControls();
        QCOMPARE(heard, QStringList{"DataSetChanged"});
        QCOMPARE(link.DataSet(), &cds);
    }

    // The steps the client dataset adds: closing writes the file between BeforeClose and AfterClose,
    // ApplyUpdates posts a pending edit through the usual order before it writes.
    void ownStepsInTheEventOrder() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.cds"));
        QStringList trace;
        TClientDataSet cds;
        FillPlayers(cds);
        cds.SetFileName(file);
        auto note = [&](const char* name) {
            return [&trace, name, file](TDataSet*) {
                trace << QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(QFile::exists(file));
            };
        };
        cds.BeforePost = note("BeforePost");
        cds.AfterPost = note("AfterPost");
        cds.BeforeClose = note("BeforeClose");
        cds.AfterClose = note("AfterClose");
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(3);
        cds.ApplyUpdates(0);
        QCOMPARE(trace, (QStringList{"BeforePost(0)", "AfterPost(0)"}));
        QVERIFY(QFile::remove(file));
        cds.Edit();
        cds.FieldByName(QStringLiteral("Points"))->SetAsInteger(4);
        cds.Post();
        trace.clear();
        cds.Close();
        QCOMPARE(trace, (QStringList{"BeforeClose(0)", "AfterClose(1)"}));
        // a binary form unless the file is named .xml
        QFile read(file);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QVERIFY(read.readAll().startsWith(DataPacket::BinaryMagic));
    }

    // Moving a field of the open dataset keeps every value with its field, on the record held and on
    // those read and written after; the controls hear of the new layout. An edited record refuses it.
    void moveField() {
        TClientDataSet cds;
        FillPlayers(cds);
        TDataSource source;
        source.SetDataSet(&cds);
        QStringList trace;
        TTraceLink link(trace);
        link.SetDataSource(&source);
        trace.clear();
        TField* points = cds.FieldByName(QStringLiteral("Points"));
        cds.MoveField(points, 0);
        QCOMPARE(trace, QStringList{QStringLiteral("LayoutChanged")});
        QCOMPARE(points->Index(), 0);
        QCOMPARE(cds.Fields()[1]->FieldName(), QStringLiteral("Id"));
        QCOMPARE(cds.Fields()[2]->FieldName(), QStringLiteral("Name"));
        QCOMPARE(points->AsInteger(), 30);
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Cid"));
        cds.Next();
        QCOMPARE(points->AsInteger(), 10);
        QCOMPARE(cds.FieldByName(QStringLiteral("Id"))->AsInteger(), 1);
        cds.Edit();
        points->SetAsInteger(11);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, cds.MoveField(points, 2));
        cds.Post();
        cds.MoveField(points, 99); // clamped: the last place
        QCOMPARE(points->Index(), 2);
        cds.First();
        cds.Next();
        QCOMPARE(points->AsInteger(), 11);
        QCOMPARE(cds.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Ann"));
        QCOMPARE(Names(cds), (QStringList{"Cid", "Ann", "Bob", "dan"}));
        link.SetDataSource(nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_ClientDataSet)
#include "tst_ClientDataSet.moc"
