// The exposer as a dataset over live objects: records loaded from a team's players, navigation at the
// edges, values as a record holds them, bookmarks that follow their objects, searching, filtering, the
// errors of reading, and changes made to the objects elsewhere showing without reopening.

#include "ExposerFixture.h"
#include "model/EngineFixture.h"

#include "platform/db/DataSetTableModel.h"
#include "platform/db/DataSource.h"

#include <QSignalSpy>

using namespace ExposerFixture;
using namespace ModelFixture;

class TestVaultExposer : public ModelTest {
    Q_OBJECT

    TVaultPtr<TQXTeam> team;
    QList<TQXPlayer*> players;

    std::unique_ptr<TTestExposer> playersExposer(TVaultExposerOptions options = eoAutoApply) {
        auto exposer = std::make_unique<TTestExposer>(team.get());
        exposer->SetContainerName(QStringLiteral("Players"));
        exposer->SetMode(TVaultAccessMode::amContent);
        exposer->SetOptions(options);
        return exposer;
    }

    // The names the exposer shows from the first record to the last.
    static QString walk(TDataSet& ds, const char* field = "PlayerName") {
        QStringList names;
        for (ds.First(); !ds.Eof(); ds.Next())
            names << ds.FieldByName(QString::fromLatin1(field))->AsString();
        return names.join(u' ');
    }

private slots:
    void initTestCase() { RegisterThing(); }
    void init() {
        team = Make<TQXTeam>();
        players.clear();
        const QList<std::pair<int, QString>> roster{{7, "Anna"}, {4, "Bea"}, {9, "Carla"}};
        for (const auto& [number, name] : roster) {
            TQXPlayer* player = AddPlayer(team.get(), QStringLiteral("P%1").arg(number), name);
            player->SetNumber(number);
            players << player;
        }
    }
    void cleanup() { team.reset(); }

    // Each record is a player read through its published properties, in the container's order; "Self"
    // holds the object's whole address.
    void recordsAreTheContainersObjects() {
        auto ex = playersExposer();
        ex->SetFieldOptions(TVaultFieldOptions(foObjects) | foThorough);
        ex->Open();
        QCOMPARE(ex->RecordCount(), 3);
        QCOMPARE(walk(*ex), QStringLiteral("Anna Bea Carla"));
        QCOMPARE(walk(*ex, "Number"), QStringLiteral("7 4 9"));
        ex->Last();
        QCOMPARE(ex->RecNo(), 3);
        QCOMPARE(ex->CurrentObject(), players[2]);
        QCOMPARE(ex->FieldByName("Self")->DataType(), ftLargeint);
        QCOMPARE(ex->FieldByName("Self")->AsLargeInt(), qint64(quintptr(players[2])));
        QCOMPARE(ex->ObjectClass()->Name(), QStringLiteral("TQXPlayer"));
    }

    // At the edges: an empty content answers after-last at once and stays at record 0; with one record
    // in insert state the neighbours are the edges.
    void edgesOfTheContent() {
        TVaultPtr<TQXTeam> empty = Make<TQXTeam>();
        TTestExposer ex(empty.get());
        ex.SetContainerName(QStringLiteral("Players"));
        ex.SetMode(TVaultAccessMode::amContent);
        ex.Open();
        QVERIFY(ex.Bof() && ex.Eof() && ex.IsEmpty());
        QCOMPARE(ex.CursorRecNo(), 0);
        QCOMPARE(ex.CurrentObject(), nullptr);
        ex.Next();
        QCOMPARE(ex.CursorRecNo(), 0);
        ex.Append();
        QCOMPARE(ex.RecordCount(), 1);
        ex.FieldByName("PlayerName")->SetAsString(QStringLiteral("Solo"));
        TRecordBuffer buffer;
        QVERIFY(ex.FetchRecord(1, buffer));
        ex.Post();
        QCOMPARE(walk(ex), QStringLiteral("Solo"));
        ex.Close();
    }

    // What a record holds for a property: a text cut to the field's size, a 0 date as Null, an
    // enumeration's name as its ordinal.
    void valuesAsTheRecordHoldsThem() {
        players[0]->SetPlayerName(QStringLiteral("Anna-Maria-Theresa-Von-Habsburg-Lothringen"));
        auto ex = playersExposer();
        ex->Open();
        TField* name = ex->FieldByName("PlayerName");
        QCOMPARE(name->Size(), 30);
        QCOMPARE(name->AsString(), QStringLiteral("Anna-Maria-Theresa-Von-Habsbur"));
        QCOMPARE(ex->FieldByName("BirthDate")->DataType(), ftDateTime);
        QVERIFY(ex->FieldByName("BirthDate")->IsNull());
        players[0]->SetBirthDate(36526.0);
        ex->Refresh();
        QCOMPARE(ex->FieldByName("BirthDate")->AsDateTime(), 36526.0);
        ex->Close();

        TVaultPtr<TExpThing> box = Make<TExpThing>();
        TExpThing* big = AddThing(box.get(), QStringLiteral("cab"));
        attr(big, "Kind")->SetAsInteger(1);
        TTestExposer things(box.get());
        things.SetContainerName(QStringLiteral("Items"));
        things.SetMode(TVaultAccessMode::amContent);
        things.Open();
        QCOMPARE(things.FieldByName("Kind")->DataType(), ftInteger);
        QCOMPARE(things.FieldByName("Kind")->AsInteger(), 1);
        QCOMPARE(things.FieldByName("Mood")->AsString(), QStringLiteral("mdWild"));
        QStringList names;
        QCOMPARE(things.GetFieldStrings(things.FieldByName("Mood"), names), 1);
        QCOMPARE(names, (QStringList{"mdCalm", "mdWild"}));
        QCOMPARE(things.GetFieldStrings(things.FieldByName("Name"), names), -1);
        QVERIFY(names.isEmpty());
    }

    // A bookmark finds its object again after others moved in before it, and is invalid once its
    // object left the content.
    void bookmarksFollowTheirObjects() {
        auto ex = playersExposer();
        ex->Open();
        ex->Next();
        const TBookmark bea = ex->GetBookmark();
        ex->Last();
        const TBookmark carla = ex->GetBookmark();
        QCOMPARE(ex->CompareBookmarks(bea, carla), -1);
        TQXPlayer* newcomer = AddPlayer(team.get(), QStringLiteral("P1"), QStringLiteral("Dora"));
        team->ContainerByName(QStringLiteral("Players"))->Move(3, 0);
        Q_UNUSED(newcomer);
        QVERIFY(ex->BookmarkValid(bea));
        ex->GotoBookmark(bea);
        QCOMPARE(ex->FieldByName("PlayerName")->AsString(), QStringLiteral("Bea"));
        QCOMPARE(ex->RecNo(), 3);
        ex->RemoveObject(players[2]);
        QVERIFY(!ex->BookmarkValid(carla));
        QCOMPARE(ex->CompareBookmarks(bea, TBookmark()), 0);
    }

    void locateAndLookup_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QVariant>("values");
        QTest::addColumn<int>("options");
        QTest::addColumn<QString>("found");
        // Lookup takes no options: only an exact key finds
        QTest::addColumn<QString>("lookedUp");
        QTest::newRow("number") << "Number" << QVariant(9) << 0 << "Carla"
                                << "Carla";
        QTest::newRow("name ignoring case")
            << "PlayerName" << QVariant("bea") << int(loCaseInsensitive) << "Bea"
            << "";
        QTest::newRow("partial") << "PlayerName" << QVariant("Car") << int(loPartialKey) << "Carla"
                                 << "";
        QTest::newRow("two keys") << "Number;PlayerName" << QVariant(QVariantList{4, "Bea"}) << 0 << "Bea"
                                  << "Bea";
        QTest::newRow("none") << "Number" << QVariant(99) << 0 << ""
                              << "";
    }
    void locateAndLookup() {
        QFETCH(QString, keys);
        QFETCH(QVariant, values);
        QFETCH(int, options);
        QFETCH(QString, found);
        QFETCH(QString, lookedUp);
        auto ex = playersExposer();
        ex->Open();
        int scrolls = 0;
        ex->AfterScroll = [&scrolls](TDataSet*) { ++scrolls; };
        QCOMPARE(ex->Locate(keys, values, TLocateOptions(options)), !found.isEmpty());
        QCOMPARE(ex->FieldByName("PlayerName")->AsString(), found.isEmpty() ? QStringLiteral("Anna") : found);
        ex->First();
        scrolls = 0;
        const QVariant looked = ex->Lookup(keys, values, QStringLiteral("PlayerName"));
        QCOMPARE(looked.toString(), lookedUp);
        QCOMPARE(ex->RecNo(), 1);
        QCOMPARE(scrolls, 0);
    }

    // OnFilterRecord hides records from every walk and from the count of a fetch by number.
    void filtering() {
        auto ex = playersExposer();
        ex->OnFilterRecord = [](TDataSet* ds, bool& accept) {
            accept = ds->FieldByName("Number")->AsInteger() > 5;
        };
        ex->SetFiltered(true);
        ex->Open();
        QCOMPARE(walk(*ex), QStringLiteral("Anna Carla"));
        TRecordBuffer buffer;
        QVERIFY(ex->FetchRecord(2, buffer));
        QCOMPARE(TDataSet::BufferValue(buffer, ex->FieldByName("PlayerName")), QVariant("Carla"));
        ex->SetFiltered(false);
        QCOMPARE(walk(*ex), QStringLiteral("Anna Bea Carla"));
    }

    // A failing read is reported with the field's name and the cause, unless a handler takes it.
    void readErrors() {
        TVaultPtr<TExpThing> box = Make<TExpThing>();
        TExpThing* thing = AddThing(box.get(), QStringLiteral("abc"));
        thing->failReading = true;
        TTestExposer ex(box.get());
        ex.SetContainerName(QStringLiteral("Items"));
        ex.SetMode(TVaultAccessMode::amContent);
        QCOMPARE(messageOf([&] { ex.Open(); }),
                 QStringLiteral("Error reading value from field 'Fragile': broken getter"));
        QVERIFY(!ex.Active());
        int handled = 0;
        ex.OnFieldError = [&handled](TVaultCustomExposer*, const std::exception_ptr&, TField* field,
                                     const QVariant&, bool write, bool& isHandled) {
            QCOMPARE(field->FieldName(), QStringLiteral("Fragile"));
            QVERIFY(!write);
            ++handled;
            isHandled = true;
        };
        ex.Open();
        QVERIFY(handled > 0);
        QCOMPARE(ex.FieldByName("Fragile")->AsInteger(), 0);
        QCOMPARE(ex.FieldByName("Name")->AsString(), QStringLiteral("abc"));
    }

    // A record of another class than the exposer's is refused by name.
    void unexpectedClass() {
        auto ex = playersExposer();
        ex->SetObjectClassName(QStringLiteral("TQXTeam"));
        ex->SetFieldOptions(foThorough);
        QCOMPARE(messageOf([&] { ex->Open(); }),
                 QStringLiteral("Unexpected class TQXPlayer. Expected class TQXTeam"));
    }

    // An exposer of one object shows it as its one record and refuses inserts silently.
    void objectMode() {
        TTestExposer ex(players[1]);
        ex.Open();
        QCOMPARE(ex.RecordCount(), 1);
        QCOMPARE(ex.FieldByName("PlayerName")->AsString(), QStringLiteral("Bea"));
        QCOMPARE(ex.CurrentObject(), players[1]);
        QCOMPARE(messageOf([&] { ex.Insert(); }), QString());
        QCOMPARE(ex.State(), dsBrowse);
        QCOMPARE(team->ContainerByName(QStringLiteral("Players"))->Count(), 3);
    }

    // The options are locked while changes are remembered or an insert made an object; setting the
    // same value never raises.
    void optionsLockedWhileChanged() {
        auto ex = playersExposer(TVaultExposerOptions(eoAutoApply) | eoAutoRemember);
        ex->Open();
        ex->SetOptions(ex->Options());
        ex->Append();
        QCOMPARE(messageOf([&] { ex->SetOptions(eoAutoApply); }),
                 QStringLiteral("Cannot perform this operation on a changed Exposer"));
        ex->Cancel();
        ex->SetOptions(eoAutoApply); // the insert is over and nothing was remembered yet
        ex->Edit();
        ex->FieldByName("Number")->SetAsInteger(70);
        ex->Post();
        QVERIFY(ex->ContentBuffer());
        QCOMPARE(messageOf([&] { ex->SetOptions(eoSyncEdit); }),
                 QStringLiteral("Cannot perform this operation on a changed Exposer"));
        ex->ApplyChanges();
        QCOMPARE(messageOf([&] { ex->SetOptions(eoSyncEdit); }), QStringLiteral("no error"));
    }

    // A change made to a player elsewhere shows in the open exposer: the current record at once, and a
    // grid's copy of another record when it is next painted. Only objects of the record class count.
    void changesMadeElsewhereShow() {
        auto ex = playersExposer();
        TDataSource source;
        source.SetDataSet(ex.get());
        TDataSetTableModel model;
        model.SetDataSource(&source);
        model.SetColumns({{QStringLiteral("PlayerName")}, {QStringLiteral("OK_T2")}});
        ex->Open();
        QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("0"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        players[0]->SetCounter(QStringLiteral("OK_T2"), 3);
        QCOMPARE(ex->FieldByName("OK_T2")->AsInteger(), 3);
        QCOMPARE(ex->FieldByName("Total_Points")->AsInteger(), 6);

        changed.clear();
        players[2]->SetCounter(QStringLiteral("OK_T2"), 2);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(model.data(model.index(2, 1)).toString(), QStringLiteral("2"));
        QCOMPARE(ex->RecNo(), 1);

        // while editing the record keeps its own values unless it follows the object
        ex->Edit();
        players[0]->SetPlayerNickname(QStringLiteral("Nan"));
        QCOMPARE(ex->FieldByName("PlayerNickname")->AsString(), QString());
        ex->Cancel();
        QCOMPARE(ex->FieldByName("PlayerNickname")->AsString(), QStringLiteral("Nan"));
    }

    // What the event engine records shows in open exposers: the players' counters and the game's new
    // events, without reopening.
    void eventEngineChangesShow() {
        TVaultPtr<TQXGame> game = EngineFixture::MakeGame(3, 0);
        TTestExposer roster(game->Team());
        roster.SetContainerName(QStringLiteral("Players"));
        roster.SetMode(TVaultAccessMode::amContent);
        roster.Open();
        TTestExposer events(game.get());
        events.SetContainerName(QStringLiteral("Events"));
        events.SetMode(TVaultAccessMode::amContent);
        events.Open();
        const int before = events.RecordCount();
        EngineFixture::Record(game->Team()->Players(0), QStringLiteral("OK_T3"));
        QCOMPARE(roster.FieldByName("OK_T3")->AsInteger(), 1);
        QCOMPARE(roster.FieldByName("Total_Points")->AsInteger(), 3);
        QCOMPARE(events.RecordCount(), before + 1);
        events.Last();
        QCOMPARE(events.FieldByName("IdTipo")->AsString(), QStringLiteral("OK_T3"));
    }

    void syncEditFollowsTheObject() {
        auto ex = playersExposer(TVaultExposerOptions(eoAutoApply) | eoSyncEdit);
        ex->Open();
        ex->Edit();
        players[0]->SetPlayerNickname(QStringLiteral("Nan"));
        QCOMPARE(ex->FieldByName("PlayerNickname")->AsString(), QStringLiteral("Nan"));
        QVERIFY(ex->Modified());
        ex->Post();
    }

    // A notification about the subject itself refreshes the view of its content.
    void subjectChangeRefreshes() {
        auto ex = playersExposer();
        ex->Open();
        AddPlayer(team.get(), QStringLiteral("P2"), QStringLiteral("Dora"));
        team->SetCoach(QStringLiteral("Coach"));
        QCOMPARE(ex->RecordCount(), 4);
        QCOMPARE(walk(*ex), QStringLiteral("Anna Bea Carla Dora"));
    }

    // GotoObject moves to an object's record; for an object not there it answers false and the cursor
    // stays.
    void gotoObject() {
        auto ex = playersExposer();
        ex->Open();
        QVERIFY(ex->GotoObject(players[2]));
        QCOMPARE(ex->RecNo(), 3);
        TVaultPtr<TQXPlayer> stranger = Make<TQXPlayer>();
        QVERIFY(!ex->GotoObject(stranger.get()));
        QCOMPARE(ex->RecNo(), 3);
        ex->SetRecNo(2);
        QCOMPARE(ex->CurrentObject(), players[1]);
    }

    // A reset whose reopening fails too reports the failure that started it.
    void resetKeepsTheFirstError() {
        auto ex = playersExposer();
        ex->Open();
        ex->AfterClose = [](TDataSet*) { throw EDatabaseError(QStringLiteral("first")); };
        ex->BeforeOpen = [](TDataSet*) { throw EDatabaseError(QStringLiteral("second")); };
        QCOMPARE(messageOf([&] { ex->Reset(); }), QStringLiteral("first"));
        ex->AfterClose = nullptr;
        ex->BeforeOpen = nullptr;
        ex->Reset();
        QVERIFY(!ex->Active());
    }
};

QTEST_MAIN(TestVaultExposer)
#include "tst_VaultExposer.moc"
