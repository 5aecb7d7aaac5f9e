/*
 * Checks what a dataset reports as its cursor moves and as records are deleted, bookmarked and
 * searched. The slots share no state: they build their own TTraceDataSet, and those that need
 * records get Ann, Bob and Cid, with Ids 1 to 3, from DefinePlayers before Open. A typical slot
 * moves the cursor, then compares the end flags, the record number and a field value, so that the
 * position and the loaded record are checked together. locate_data supplies the rows that locate
 * runs through one at a time.
 */
#include "TraceDataSet.h"
#include "platform/Exceptions.h"

#include <QTest>

// Moving through a dataset: first, last, steps, the ends, record numbers, bookmarks, searching.
class TestDataSetNavigation : public QObject {
    Q_OBJECT
private slots:
    void steps() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        QVERIFY(ds.Bof());
        QVERIFY(!ds.Eof());
        QCOMPARE(ds.RecNo(), 1);
        QCOMPARE(ds.RecordCount(), 3);
        // MoveBy returns the steps taken, not those asked for: from record 1 of 3, asking for 5
        // gives 2 and sets Eof.
        QCOMPARE(ds.MoveBy(5), 2);
        QVERIFY(ds.Eof());
        QCOMPARE(ds.RecNo(), 3);
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Cid"));
        // at the end a further step moves nothing and fires no scroll
        int scrolls = 0;
        ds.AfterScroll = [&](TDataSet*) { ++scrolls; };
        ds.Next();
        QCOMPARE(scrolls, 0);
        ds.Prior();
        QVERIFY(!ds.Eof());
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Bob"));
        // From record 2 one step back is possible, so the answer is -1, signed like the request.
        QCOMPARE(ds.MoveBy(-5), -1);
        QVERIFY(ds.Bof());
        ds.Last();
        QVERIFY(ds.Eof());
        QCOMPARE(ds.RecNo(), 3);
        ds.SetRecNo(2);
        QCOMPARE(ds.FieldByName("Id")->AsInteger(), 2);
        ds.First();
        QVERIFY(ds.Bof());
        QCOMPARE(ds.RecNo(), 1);
    }

    void emptyDataSet() {
        TTraceDataSet ds;
        ds.FieldDefs().Add("Id", ftInteger);
        ds.Open();
        // With no record to stand on, both ends are true at once, and a field reads as Null
        // instead of raising an error.
        QVERIFY(ds.Bof());
        QVERIFY(ds.Eof());
        QVERIFY(ds.IsEmpty());
        QVERIFY(ds.FieldByName("Id")->IsNull());
        QCOMPARE(ds.MoveBy(1), 0);
        try {
            ds.Delete();
            QFAIL("deleted from an empty dataset");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("exPlayers: Cannot perform this operation on an empty dataset"));
        }
        // Edit on an empty dataset inserts
        ds.Edit();
        QCOMPARE(ds.State(), dsInsert);
        ds.FieldByName("Id")->SetAsInteger(1);
        ds.Post();
        QVERIFY(!ds.IsEmpty());
        QCOMPARE(ds.RecordCount(), 1);
        ds.Delete();
        QVERIFY(ds.IsEmpty());
        QVERIFY(ds.Eof());
    }

    void closedDataSet() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        try {
            ds.First();
            QFAIL("moved on a closed dataset");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("exPlayers: Cannot perform this operation on a closed dataset"));
        }
        // Unlike a move, these two answer on a closed dataset: 0 records and record number -1.
        QCOMPARE(ds.RecordCount(), 0);
        QCOMPARE(ds.RecNo(), -1);

        // a first record that cannot be read leaves the dataset closed, its hooks run in pairs
        ds.FailingGetRecord = true;
        // Cleared so that the counts below cover the failing Open alone.
        ds.Trace.clear();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, ds.Open());
        QVERIFY(!ds.Active());
        QCOMPARE(ds.Trace.count("InternalOpen"), 1);
        QCOMPARE(ds.Trace.count("InternalClose"), 1);
        ds.FailingGetRecord = false;
        ds.Open();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Ann"));
    }

    // Deleting the last record leaves the cursor on the new last one; deleting another on its
    // successor.
    void deleteMovesToNeighbour() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        ds.Next();
        // The cursor is on Bob, record 2 of 3. Cid then becomes record 2 of 2, so the second
        // Delete removes the last record and falls back to Ann.
        ds.Delete();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Cid"));
        ds.Delete();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Ann"));
        QCOMPARE(ds.RecordCount(), 1);
    }

    // A bookmark finds its record by identity after records before it came and went; a bookmark of
    // a deleted record is no longer valid.
    void bookmarks() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        ds.Last();
        const TBookmark cid = ds.GetBookmark();
        QCOMPARE(cid.RecNo, 3);
        ds.First();
        const TBookmark ann = ds.GetBookmark();
        QCOMPARE(ds.CompareBookmarks(ann, cid), -1);
        QCOMPARE(ds.CompareBookmarks(cid, ann), 1);
        // An empty bookmark compares as 0, so 0 does not prove that two bookmarks mark the same
        // record.
        QCOMPARE(ds.CompareBookmarks(ann, TBookmark()), 0);

        // The new record goes in before Ann and shifts Cid from 3 to 4. The bookmark still carries
        // 3, which is now Bob's number, so going by RecNo would land on the wrong record.
        ds.Insert();
        ds.FieldByName("Id")->SetAsInteger(0);
        ds.Post();
        QVERIFY(ds.BookmarkValid(cid));
        ds.GotoBookmark(cid);
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Cid"));
        QCOMPARE(ds.RecNo(), 4);

        ds.GotoBookmark(ann);
        ds.Delete();
        QVERIFY(!ds.BookmarkValid(ann));
        try {
            ds.GotoBookmark(ann);
            QFAIL("went to a deleted record");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("exPlayers: Record not found"));
        }
    }

    void locate_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QVariant>("values");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("recNo"); // 0: not found, the cursor stays on record 2
        QTest::newRow("integer") << "Id" << QVariant(3) << 0 << 3;
        // The value need not have the field's type: the text "3" matches the integer 3.
        QTest::newRow("integer as text") << "Id" << QVariant("3") << 0 << 3;
        QTest::newRow("text") << "Name" << QVariant("Bob") << 0 << 2;
        QTest::newRow("case differs") << "Name" << QVariant("cid") << 0 << 0;
        QTest::newRow("case ignored") << "Name" << QVariant("cid") << int(loCaseInsensitive) << 3;
        QTest::newRow("partial") << "Name" << QVariant("A") << int(loPartialKey) << 1;
        QTest::newRow("partial needs the start") << "Name" << QVariant("nn") << int(loPartialKey) << 0;
        // Field names are split at the semicolon and paired in order with the list of values; a
        // record must match on both.
        QTest::newRow("two fields") << "Name;Points" << QVariant(QVariantList{"Cid", 30}) << 0 << 3;
        QTest::newRow("two fields, one differs")
            << "Name;Points" << QVariant(QVariantList{"Cid", 20}) << 0 << 0;
        QTest::newRow("Null matches only Null") << "Points" << DB::NullValue() << 0 << 0;
    }
    void locate() {
        QFETCH(QString, keys);
        QFETCH(QVariant, values);
        QFETCH(int, options);
        QFETCH(int, recNo);
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        // Starting on record 2 shows that the search covers records before the cursor too: the
        // "partial" row finds Ann at 1.
        ds.Next();
        QCOMPARE(ds.Locate(keys, values, TLocateOptions(options)), recNo != 0);
        QCOMPARE(ds.RecNo(), recNo != 0 ? recNo : 2);
        // after a failed search the cursor is back where it was: the next step is from record 2
        if (recNo == 0) {
            ds.Next();
            QCOMPARE(ds.RecNo(), 3);
        }
    }

    // Lookup answers values without moving the cursor or firing scroll events.
    void lookup() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        ds.Next();
        int scrolls = 0;
        // Attached after Next, so that the step to record 2 is not counted.
        ds.AfterScroll = [&](TDataSet*) { ++scrolls; };
        QCOMPARE(ds.Lookup("Id", 3, "Name"), QVariant("Cid"));
        // One result field gives a plain value, several give a list in the order asked for.
        QCOMPARE(ds.Lookup("Name", "Ann", "Id;Points"), QVariant(QVariantList{1, 10}));
        QVERIFY(ds.Lookup("Id", 7, "Name").isNull());
        QCOMPARE(scrolls, 0);
        QCOMPARE(ds.RecNo(), 2);
        // The step must reach Cid, which shows that the searches left the underlying position on
        // record 2 and not just the reported number.
        ds.Next();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Cid"));
    }
};

// Generates a main with a QCoreApplication, so the test needs no display. The moc file is included
// because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestDataSetNavigation)
#include "tst_DataSetNavigation.moc"
