/*
 * Exercises dataset behaviour beyond plain browsing and editing: calculated and lookup fields,
 * filters, reading records aside, held-back control events, blob streams and nested datasets.
 * Small subclasses of TTraceDataSet override one hook each, such as loading rows from a parent
 * field or adding a filter condition, while CalcFixture supplies linked teams and players. The
 * tests drive a dataset through its public calls and compare field values, the cursor and the
 * recorded link events. Several tests depend on setup done before Open, so the fixture leaves its
 * players closed.
 */
#include "TraceDataSet.h"
#include "platform/Exceptions.h"

#include <QTest>

#include <memory>

namespace {

// A dataset whose rows are the value of its parent's dataset field: a list of rows, each a list of
// values.
class TNestedDataSet : public TTraceDataSet {
public:
    TNestedDataSet() : TTraceDataSet(QStringLiteral("exGames")) {}
    // Closes while this class still exists; a virtual call made from a base destructor would no
    // longer reach the overrides here.
    ~TNestedDataSet() override { Close(); }

protected:
    // The rows must be there before the base class opens over them.
    void InternalOpen() override {
        load();
        TTraceDataSet::InternalOpen();
    }
    // Besides opening, this is the only place that loads, so the rows of a new parent record
    // appear once the dataset goes to its first row.
    void InternalFirst() override {
        load();
        TTraceDataSet::InternalFirst();
    }

private:
    // Rows are read again only when the parent's value changed, so that their bookmarks hold.
    void load() {
        // Without a dataset field the value is invalid, its list is empty, and the dataset simply
        // has no rows.
        const QVariant value = DataSetField() ? DataSetField()->Value() : QVariant();
        // The check for empty Rows lets the first call through, when m_loaded may equal the value
        // although nothing was read yet.
        if (value == m_loaded && !Rows.empty()) return;
        m_loaded = value;
        Rows.clear();
        for (const QVariant& row : value.toList()) {
            // Unpacks the inner list into the vector that AddRow takes.
            std::vector<QVariant> values;
            for (const QVariant& v : row.toList())
                values.push_back(v);
            AddRow(values);
        }
    }

    // The parent value that Rows was last built from.
    QVariant m_loaded;
};

// Teams whose "Games" field makes its nested dataset when first asked.
class TTeamsDataSet : public TTraceDataSet {
public:
    TTeamsDataSet() : TTraceDataSet(QStringLiteral("exTeams")) {}
    // Closes before this class's part is gone, as in TNestedDataSet.
    ~TTeamsDataSet() override { Close(); }
    // Counts the calls to CreateNestedDataSet, so that a test can prove there was only one.
    int Created = 0;

protected:
    // Builds the dataset, defines its one field and only then attaches it to the parent's field.
    TDataSet* CreateNestedDataSet(TDataSetField* field) override {
        ++Created;
        auto* nested = new TNestedDataSet;
        // Ownership passes to the teams dataset, which deletes the nested one as its QObject
        // child.
        nested->setParent(this);
        nested->FieldDefs().Add("Number", ftInteger);
        nested->SetDataSetField(field);
        return nested;
    }
};

// A dataset with a filter of its own (a minimum of points) beside OnFilterRecord, as a filter text is.
class TMinimumDataSet : public TTraceDataSet {
public:
    ~TMinimumDataSet() override { Close(); }
    int Minimum = 0;

protected:
    // A minimum alone is enough to filter, even with no handler set; with Filtered off, neither
    // counts.
    bool Filtering() const override { return Filtered() && (Minimum > 0 || TTraceDataSet::Filtering()); }
    // Both conditions must hold. A record below the minimum is refused without asking
    // OnFilterRecord.
    bool FilterRecord() override {
        return FieldByName("Points")->AsInteger() >= Minimum && TTraceDataSet::FilterRecord();
    }
};

// Players with a calculated "Double" (twice the points) and a lookup "Team" into teams.
struct CalcFixture {
    // Declared before players and therefore destroyed after it, so the lookup field does not
    // outlive the dataset it points to.
    TTraceDataSet teams{QStringLiteral("exTeams")};
    TTraceDataSet players;
    TIntegerField* points = nullptr;
    TIntegerField* doubled = nullptr;
    TField* team = nullptr;
    int calcCalls = 0;

    CalcFixture() {
        teams.FieldDefs().Add("Id", ftInteger);
        teams.FieldDefs().Add("Name", ftString, 20);
        teams.AddRow({1, QStringLiteral("Lions")});
        teams.AddRow({2, QStringLiteral("Bears")});
        // Teams is open for the lookup from the start, while players stays closed so that a test
        // can set filters and formats first.
        teams.Open();
        players.FieldDefs().Add("Id", ftInteger);
        players.FieldDefs().Add("TeamId", ftInteger);
        players.FieldDefs().Add("Points", ftInteger);
        players.AddRow({1, 1, 10});
        players.AddRow({2, 2, 20});
        // Team 9 does not exist, which gives the lookup a key without a match.
        players.AddRow({3, 9, 30});
        players.AddField<TIntegerField>("Id");
        players.AddField<TIntegerField>("TeamId");
        points = players.AddField<TIntegerField>("Points");
        doubled = players.AddField<TIntegerField>("Double", fkCalculated);
        // Finds the team whose Id equals the player's TeamId and shows its Name: TeamId 1 gives
        // Lions.
        team = players.AddField<TStringField>("Team", fkLookup);
        team->SetLookupDataSet(&teams);
        team->SetKeyFields("TeamId");
        team->SetLookupKeyFields("Id");
        team->SetLookupResultField("Name");
        // Reads and writes through the stored field pointers, so it works on whichever record the
        // fields currently show; 10 points give 20.
        players.OnCalcFields = [this](TDataSet*) {
            ++calcCalls;
            doubled->SetAsInteger(points->AsInteger() * 2);
        };
    }
};

// Makes the shape that TNestedDataSet::load unpacks: 11 and 12 become two rows of one value each.
// The inner list is wrapped in a QVariant because appending a plain QVariantList would add its
// elements instead of the list.
QVariantList gameRows(std::initializer_list<int> numbers) {
    QVariantList rows;
    for (int n : numbers)
        rows.append(QVariant(QVariantList{n}));
    return rows;
}

} // namespace

// Calculated and lookup fields, filtering, reading records aside, deferred control events, blob
// streams and nested datasets.
class TestDataSetFeatures : public QObject {
    Q_OBJECT
private slots:
    // A read-only definition makes a read-only default field, which refuses a change.
    void readOnlyDefinition() {
        TTraceDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        // Add returns the new definition, so the attribute can be set on it directly.
        ds.FieldDefs().Add(QStringLiteral("Score"), ftInteger).Attributes = faReadonly;
        ds.AddRow({QStringLiteral("Ann"), 3});
        ds.Open();
        QVERIFY(!ds.FieldByName("Name")->ReadOnly());
        QVERIFY(ds.FieldByName("Score")->ReadOnly());
        ds.Edit();
        try {
            ds.FieldByName("Score")->SetAsInteger(5);
            // QFAIL returns from the test, so reaching it means the write was accepted.
            QFAIL("a read-only field took a value");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("exPlayers: Field 'Score' cannot be modified"));
        }
        // The refused write left the old value in place.
        QCOMPARE(ds.FieldByName("Score")->AsInteger(), 3);
        ds.Cancel();
    }

    void calculatedFields() {
        // The fixture's rows have 10, 20 and 30 points.
        CalcFixture f;
        f.players.Open();
        QCOMPARE(f.doubled->AsInteger(), 20);
        QCOMPARE(f.team->AsString(), QStringLiteral("Lions"));
        f.players.Next();
        QCOMPARE(f.doubled->AsInteger(), 40);
        QCOMPARE(f.team->AsString(), QStringLiteral("Bears"));
        f.players.Next();
        QVERIFY(f.team->IsNull()); // no team 9

        // a change of a data field recalculates at once, and the links hear of the calculated fields
        QStringList heard;
        TDataSource source;
        source.SetDataSet(&f.players);
        TTraceLink link(heard);
        link.SetDataSource(&source);
        f.players.Edit();
        // Drops what attaching the link and starting the edit reported, leaving only the effects
        // of the next assignment.
        heard.clear();
        f.points->SetAsInteger(35);
        QCOMPARE(f.doubled->AsInteger(), 70);
        // The changed field comes first, then the computed ones. Team is reported although its key
        // did not change.
        QCOMPARE(heard,
                 (QStringList{"RecordChanged(Points)", "RecordChanged(Double)", "RecordChanged(Team)"}));
        f.players.FieldByName("TeamId")->SetAsInteger(1);
        QCOMPARE(f.team->AsString(), QStringLiteral("Lions"));

        // without AutoCalcFields the calculated fields wait for the record to be read again
        f.players.SetAutoCalcFields(false);
        // The 70 computed from 35 points stays until Post reads the record again, which then gives
        // 2.
        f.points->SetAsInteger(1);
        QCOMPARE(f.doubled->AsInteger(), 70);
        f.players.Post();
        QCOMPARE(f.doubled->AsInteger(), 2);
        // a calculated field is not for editing
        QVERIFY(!f.doubled->CanModify());
    }

    void filter_data() {
        QTest::addColumn<int>("minimum");
        // The visible Ids in order, for players with 10, 20 and 30 points; 15 therefore drops only
        // the first.
        QTest::addColumn<QStringList>("forward");
        QTest::newRow("all") << 0 << QStringList{"1", "2", "3"};
        QTest::newRow("first skipped") << 15 << QStringList{"2", "3"};
        QTest::newRow("last only") << 30 << QStringList{"3"};
        QTest::newRow("none") << 31 << QStringList{};
    }
    void filter() {
        QFETCH(int, minimum);
        QFETCH(QStringList, forward);
        CalcFixture f;
        f.players.OnFilterRecord = [&](TDataSet* ds, bool& accept) {
            accept = ds->FieldByName("Points")->AsInteger() >= minimum;
        };
        // Set before Open, so that opening already lands on the first visible record and the loop
        // below needs no First.
        f.players.SetFiltered(true);
        f.players.Open();
        QStringList seen;
        // With no visible record Eof is true at once and the list stays empty.
        for (; !f.players.Eof(); f.players.Next())
            seen << f.players.FieldByName("Id")->AsString();
        QCOMPARE(seen, forward);
        QStringList backward;
        // Walks from the end but prepends, so the result can be compared with the forward order.
        for (f.players.Last(); !f.players.Bof(); f.players.Prior())
            backward.prepend(f.players.FieldByName("Id")->AsString());
        QCOMPARE(backward, forward);
        // searching and reading aside see only the visible records
        QCOMPARE(f.players.Locate("Id", 1), minimum <= 10);
        // Record numbers count visible records only: with a minimum of 15, number 1 is the player
        // with Id 2.
        TRecordBuffer buffer;
        QCOMPARE(f.players.FetchRecord(1, buffer), !forward.isEmpty());
        if (!forward.isEmpty())
            QCOMPARE(TDataSet::BufferValue(buffer, f.players.FieldByName("Id")).toString(), forward.first());
    }

    void subclassFilter() {
        TMinimumDataSet ds;
        DefinePlayers(ds);
        // With a minimum of 15 and no handler yet, Ann is skipped and Bob comes first.
        ds.Minimum = 15;
        ds.SetFiltered(true);
        ds.Open();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Bob"));
        ds.OnFilterRecord = [](TDataSet* d, bool& accept) {
            accept = d->FieldByName("Name")->AsString() != "Bob";
        };
        // Moves again so that the new handler is applied: the minimum removes Ann and the handler
        // Bob, which leaves Cid.
        ds.First();
        QCOMPARE(ds.FieldByName("Name")->AsString(), QStringLiteral("Cid"));
        ds.Next();
        QVERIFY(ds.Eof());
    }

    // Switching the filter off keeps the current record; switching it on goes to the first visible one.
    void filterSwitched() {
        CalcFixture f;
        f.players.OnFilterRecord = [](TDataSet* ds, bool& accept) {
            accept = ds->FieldByName("Points")->AsInteger() != 20;
        };
        f.players.Open();
        f.players.Next();
        // The cursor stands on Id 2, whose 20 points the filter hides, so it has to move.
        f.players.SetFiltered(true);
        QCOMPARE(f.players.FieldByName("Id")->AsInteger(), 1);
        f.players.Next();
        QCOMPARE(f.players.FieldByName("Id")->AsInteger(), 3);
        f.players.SetFiltered(false);
        QCOMPARE(f.players.FieldByName("Id")->AsInteger(), 3);
        // The neighbour that was hidden can be reached again as soon as the filter is off.
        f.players.Prior();
        QCOMPARE(f.players.FieldByName("Id")->AsInteger(), 2);
    }

    // FetchRecord reads any record with its calculated fields, while the cursor, the current values
    // and the links stay as they were.
    void fetchRecord() {
        CalcFixture f;
        // A format of its own makes it visible later that a fetched record is shown with the
        // field's normal text.
        f.points->SetDisplayFormat("0 pts");
        f.players.Open();
        f.players.Next();
        f.players.Edit();
        // An unposted change on record 2, which reading other records must neither lose nor post.
        f.points->SetAsInteger(21);
        QStringList heard;
        TDataSource source;
        source.SetDataSet(&f.players);
        TTraceLink link(heard);
        link.SetDataSource(&source);
        heard.clear();
        int scrolls = 0;
        // Counts both events in one number, so a single hidden move would show.
        f.players.BeforeScroll = f.players.AfterScroll = [&](TDataSet*) { ++scrolls; };

        TRecordBuffer buffer;
        // Record 3 comes with computed values: 30 points doubled to 60, and a Null team because no
        // team 9 exists.
        QVERIFY(f.players.FetchRecord(3, buffer));
        QCOMPARE(TDataSet::BufferValue(buffer, f.points), QVariant(30));
        QCOMPARE(TDataSet::BufferValue(buffer, f.doubled), QVariant(60));
        QCOMPARE(TDataSet::BufferValue(buffer, f.team), DB::NullValue());
        QCOMPARE(buffer.RecNo, 3);
        QVERIFY(f.players.FetchRecord(1, buffer));
        QCOMPARE(TDataSet::BufferValue(buffer, f.team), QVariant("Lions"));
        // Numbers run from 1 to 3; outside that range the call returns false instead of throwing.
        QVERIFY(!f.players.FetchRecord(4, buffer));
        QVERIFY(!f.players.FetchRecord(0, buffer));

        // the fields show a fetched record with their own texts while a scope points them at it
        QVERIFY(f.players.FetchRecord(3, buffer));
        {
            // Redirects the fields and RecNo to the buffer until the block ends.
            TDataSet::TFieldsOnBuffer scope(f.players, buffer);
            QCOMPARE(f.points->DisplayText(), QStringLiteral("30 pts"));
            QCOMPARE(f.doubled->AsInteger(), 60);
            QCOMPARE(f.players.RecNo(), 3);
            // The dataset itself is in edit mode, yet a write is refused while the fields show the
            // buffer; it must not reach the record being edited.
            try {
                f.points->SetAsInteger(1);
                QFAIL("wrote a record shown aside");
            } catch (const EDatabaseError& e) {
                QCOMPARE(e.Message(), QStringLiteral("exPlayers: Dataset not in edit or insert mode"));
            }
        }
        // Once the scope has ended, the pending edit of record 2 is shown again.
        QCOMPARE(f.points->DisplayText(), QStringLiteral("21 pts"));
        QCOMPARE(f.players.RecNo(), 2);

        QVERIFY(heard.isEmpty());
        QCOMPARE(scrolls, 0);
        QCOMPARE(f.players.State(), dsEdit);
        QCOMPARE(f.points->AsInteger(), 21);
        QCOMPARE(f.doubled->AsInteger(), 42);
        // The edit lands in the second row, not in the record fetched last, and Next continues
        // from there.
        f.players.Post();
        QCOMPARE(f.players.Rows[1].Values[2], QVariant(21));
        f.players.Next();
        QCOMPARE(f.players.RecNo(), 3);
    }

    // Counted DisableControls: the links hear nothing until the last EnableControls, then the state
    // change and one change event.
    void disableControls() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        TDataSource source;
        source.SetDataSet(&ds);
        // The link records into the dataset's own trace, so the order of internal calls and link
        // events can be checked in one list.
        TTraceLink link(ds.Trace);
        link.SetDataSource(&source);
        int dataChanges = 0;
        source.OnDataChange = [&](TDataSource*, TField*) { ++dataChanges; };
        ds.Trace.clear();
        ds.DisableControls();
        ds.DisableControls();
        QVERIFY(ds.ControlsDisabled());
        // Keeps record reads out of the trace, so that the two moves add no entries.
        ds.TraceGetRecord = false;
        ds.Next();
        ds.Next();
        ds.Edit();
        ds.FieldByName("Points")->SetAsInteger(1);
        // The first of two enables only lowers the count; the links still hear nothing.
        ds.EnableControls();
        QVERIFY(ds.ControlsDisabled());
        QCOMPARE(ds.Trace, (QStringList{"InternalEdit", "SetFieldData(Points)"}));
        ds.EnableControls();
        QVERIFY(!ds.ControlsDisabled());
        // Two moves, the start of the edit and a field change shrink to one state event and one
        // data event.
        QCOMPARE(ds.Trace, (QStringList{"InternalEdit", "SetFieldData(Points)", "EditingChanged(1)",
                                        "DataSetChanged"}));
        QCOMPARE(dataChanges, 1);
        // one enable too many changes nothing
        ds.EnableControls();
        QVERIFY(!ds.ControlsDisabled());

        // a dataset that closes while its controls are off still tells them
        ds.Cancel();
        // Cancel ended the edit first, so closing starts from browse mode with the controls off.
        ds.DisableControls();
        ds.Trace.clear();
        ds.Close();
        QVERIFY(ds.Trace.contains("ActiveChanged(0)"));
        QVERIFY(!link.Active());
        // Balances the DisableControls made before closing.
        ds.EnableControls();
    }

    void blobStreams() {
        TTraceDataSet ds;
        ds.FieldDefs().Add("Photo", ftBlob);
        ds.FieldDefs().Add("Notes", ftMemo);
        ds.AddRow({QByteArray("\x01\x02\x03", 3), QString::fromUtf8("caf\u00e9")});
        ds.Open();
        TField* photo = ds.FieldByName("Photo");
        TField* notes = ds.FieldByName("Notes");

        // A blob's stream delivers its bytes unchanged, a memo's stream its text as UTF-8.
        auto reader = ds.CreateBlobStream(photo, bmRead);
        QCOMPARE(reader->readAll(), QByteArray("\x01\x02\x03", 3));
        QCOMPARE(ds.CreateBlobStream(notes, bmRead)->readAll(), QString::fromUtf8("caf\u00e9").toUtf8());
        try {
            // The refusal comes when the stream is created, not at the first write.
            ds.CreateBlobStream(photo, bmWrite);
            QFAIL("wrote a blob in browse mode");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("exPlayers: Dataset not in edit or insert mode"));
        }

        ds.Edit();
        int changes = 0;
        photo->OnChange = [&](TField*) { ++changes; };
        {
            // The stream lives only inside this block; leaving it closes the stream and hands over
            // the bytes.
            auto writer = ds.CreateBlobStream(photo, bmReadWrite);
            // Seeks past the 3 existing bytes. The gap is filled with 2 zero bytes, and with XY
            // this makes 7.
            QVERIFY(writer->seek(5));
            QCOMPARE(writer->write("XY", 2), qint64(2));
            QCOMPARE(changes, 0); // the field takes the bytes when the stream closes
        }
        QCOMPARE(changes, 1);
        QCOMPARE(photo->AsBytes(), QByteArray("\x01\x02\x03\x00\x00XY", 7));
        {
            auto writer = ds.CreateBlobStream(notes, bmWrite); // starts empty
            writer->write(QString::fromUtf8("\u00e0 b").toUtf8());
        }
        QCOMPARE(notes->AsString(), QString::fromUtf8("\u00e0 b"));
        // Resetting the returned pointer destroys the stream at once, without anything having been
        // written.
        ds.CreateBlobStream(photo, bmWrite).reset(); // opened for writing: empties the field
        QVERIFY(photo->IsNull() || photo->AsBytes().isEmpty());
        // Undoes all three stream writes and brings back the original bytes.
        ds.Cancel();
        QCOMPARE(photo->AsBytes(), QByteArray("\x01\x02\x03", 3));

        photo->SetReadOnly(true);
        // Edit mode is entered first, so that the refusal comes from the read-only field and not
        // from the dataset's state.
        ds.Edit();
        try {
            ds.CreateBlobStream(photo, bmWrite);
            QFAIL("wrote a read-only blob");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("exPlayers: Field 'Photo' cannot be modified"));
        }
    }

    // A nested dataset over a dataset field follows its parent's record; it closes with its parent.
    void nestedDataSet() {
        TTraceDataSet teams(QStringLiteral("exTeams"));
        teams.FieldDefs().Add("Id", ftInteger);
        teams.FieldDefs().Add("Games", ftDataSet);
        // The three teams have two games, one and none.
        teams.AddRow({1, gameRows({11, 12})});
        teams.AddRow({2, gameRows({21})});
        teams.AddRow({3, gameRows({})});
        teams.Open();
        // The cast gives null if the definition did not produce a dataset field, hence the check
        // before it is used.
        auto* gamesField = qobject_cast<TDataSetField*>(teams.FieldByName("Games"));
        QVERIFY(gamesField);
        // Declared after teams, so it is destroyed first, while its parent field still exists.
        TNestedDataSet games;
        games.FieldDefs().Add("Number", ftInteger);
        games.SetDataSetField(gamesField);
        QCOMPARE(gamesField->NestedDataSet(), &games);
        QCOMPARE(teams.NestedDataSets().size(), 1);
        games.Open();
        // Reads through FetchRecord, so collecting the numbers does not move the cursor of games.
        auto numbers = [&] {
            QStringList list;
            for (int i = 1; i <= games.RecordCount(); ++i) {
                TRecordBuffer buffer;
                games.FetchRecord(i, buffer);
                list << TDataSet::BufferValue(buffer, games.FieldByName("Number")).toString();
            }
            return list;
        };
        QCOMPARE(numbers(), (QStringList{"11", "12"}));
        // Leaves the first row on purpose: RecNo 1 after the parent moves then proves that the
        // nested cursor was reset.
        games.Next();
        int scrolls = 0;
        games.AfterScroll = [&](TDataSet*) { ++scrolls; };
        teams.Next();
        // One move of the parent causes exactly one scroll in the nested dataset.
        QCOMPARE(scrolls, 1);
        QCOMPARE(games.RecNo(), 1);
        QCOMPARE(games.FieldByName("Number")->AsInteger(), 21);
        teams.Next();
        QVERIFY(games.IsEmpty());
        // Coming back to the first team must load its rows again, after the empty list of the
        // third.
        teams.First();
        QCOMPARE(numbers(), (QStringList{"11", "12"}));
        teams.Close();
        QVERIFY(!games.Active());
    }

    // The nested dataset of a dataset field is made by the parent on first demand, once.
    void nestedDataSetOnDemand() {
        TTeamsDataSet teams;
        teams.FieldDefs().Add("Id", ftInteger);
        teams.FieldDefs().Add("Games", ftDataSet);
        teams.AddRow({1, gameRows({11, 12})});
        teams.Open();
        auto* field = qobject_cast<TDataSetField*>(teams.FieldByName("Games"));
        // The first request creates the dataset; the second must return the same pointer and leave
        // Created at 1.
        TDataSet* games = field->NestedDataSet();
        QVERIFY(games);
        QCOMPARE(field->NestedDataSet(), games);
        QCOMPARE(teams.Created, 1);
        QCOMPARE(games->DataSetField(), field);
        // The nested dataset is opened explicitly here; asking the field for it is not relied on
        // to do so.
        games->Open();
        QCOMPARE(games->RecordCount(), 2);
        // The field shows a fixed text instead of its rows.
        QCOMPARE(field->DisplayText(), QStringLiteral("(DataSet)"));
    }
};

// Runs the slots without a GUI application; the moc include must follow because the test class is
// declared in this source file.
QTEST_GUILESS_MAIN(TestDataSetFeatures)
#include "tst_DataSetFeatures.moc"
