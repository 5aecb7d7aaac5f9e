// Accessors: the registry that picks one for a subject, the object accessor over a team's players, the
// query accessor, altered views (limit, order, progress) and FindObject, and the edge cases with their
// error texts.

#include "model/ModelFixture.h"

#include "databinding/exposers/VaultAccessors.h"
#include "databinding/exposers/VaultPresentation.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/query/VaultQuery.h"
#include "platform/Exceptions.h"

#include <QTest>

#include <functional>

using namespace ModelFixture;

namespace {

// A query over a list it holds: what a broker's query answers, without a database.
class TListQuery : public TVaultQuery {
public:
    using TVaultQuery::TVaultQuery;
    // Plain pointers, which QList does not own, so the test has to keep each object alive for as
    // long as the query may answer it.
    QList<TObject*> objects;

protected:
    QString GetObjectClassName() override { return QStringLiteral("TQXPlayer"); }
    int InternalGetObjectCount() override { return int(objects.size()); }
    // QList::value gives nullptr for an index outside the list, where at() would assert.
    TObject* InternalGetObjects(int index) override { return objects.value(index); }
    int InternalAddObject(TObject* object) override {
        objects.append(object);
        return int(objects.size()) - 1;
    }
    void InternalInsertObject(int index, TObject* object) override { objects.insert(index, object); }
    int InternalIndexOfObject(TObject* object) override { return int(objects.indexOf(object)); }
    int InternalRemoveObject(TObject* object) override {
        // The index is taken before the removal because it is also the answer. An object that is
        // not in the list leaves it as it was and answers -1.
        const int index = int(objects.indexOf(object));
        if (index >= 0) objects.removeAt(index);
        return index;
    }
};

// The object accessor with its view's admission open to the test.
class TOpenObjectAccessor : public TVaultObjectAccessor {
public:
    using TVaultObjectAccessor::AddToView;
    using TVaultObjectAccessor::TVaultObjectAccessor;
};

// A plain object: no persistence, no container.
class TPlainThing : public TObject {
public:
    static const ClassInfo& StaticClassInfo() {
        // The static reference makes the registration run once, on the first call. The parent's
        // info is an argument, so it exists before this class is registered under it.
        static const ClassInfo& info =
            ClassRegistry::Register(QStringLiteral("TPlainThing"), &TObject::StaticClassInfo());
        return info;
    }
    const ClassInfo& ClassType() const override { return StaticClassInfo(); }
};

// Runs the action and turns its outcome into text a script can compare. Only Exception is caught;
// anything else passes on to the test. An action that throws nothing gives "no error", so a
// missing exception shows up as a mismatch.
QString messageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("no error");
}

// The players' numbers in the order the accessor answers them.
QString numbers(TVaultAccessor& accessor) {
    QStringList texts;
    // Count and objects are asked anew in each round, so this also makes an altered view get
    // built. A null entry fails the cast and is written as "-", which keeps the positions of the
    // others readable.
    for (int i = 0; i < accessor.ObjectCount(); ++i) {
        auto* player = dynamic_cast<TQXPlayer*>(accessor.Objects(i));
        texts << (player ? QString::number(player->Number()) : QStringLiteral("-"));
    }
    return texts.join(QLatin1Char(' '));
}

void byNumber(TVaultAccessor*, TObject* a, TObject* b, int& compare) {
    // Negative puts a before b: 4 against 7 gives -3, and equal numbers give 0. The casts are
    // unchecked, so both objects must be players and not null.
    compare = static_cast<TQXPlayer*>(a)->Number() - static_cast<TQXPlayer*>(b)->Number();
}

} // namespace

// Tests the accessors against one small team that is made anew for each test. The sorted, limited
// and raw views all come from the same four players, so most expected texts are the order 7 4 9 5
// after some rearrangement.
class TestVaultAccessors : public ModelTest {
    Q_OBJECT

    TVaultPtr<TQXTeam> team;
    // Bare pointers in roster order, so players[0] is Anna with 7 and players[2] is Carla with 9.
    // The team's container keeps the players alive; a pointer must not be used once its player has
    // been taken out.
    QList<TQXPlayer*> players;

    // Four players in the order 7 4 9 5; names Anna, Bea, Carla, Dora.
    void makeTeam() {
        team = Make<TQXTeam>();
        players.clear();
        const QList<std::pair<int, QString>> roster{{7, "Anna"}, {4, "Bea"}, {9, "Carla"}, {5, "Dora"}};
        for (const auto& [number, name] : roster) {
            TQXPlayer* player = AddPlayer(team.get(), QStringLiteral("P%1").arg(number), name);
            player->SetNumber(number);
            players << player;
        }
    }

    std::unique_ptr<TOpenObjectAccessor> playersAccessor() {
        auto accessor = std::make_unique<TOpenObjectAccessor>(team.get());
        // The container name and the content mode together make the accessor answer the team's
        // players. Left in object mode it answers one record, as the objectMode script shows.
        accessor->SetContainerName(QStringLiteral("Players"));
        accessor->SetMode(TVaultAccessMode::amContent);
        return accessor;
    }

private slots:
    // Qt Test calls this before each test function and before each data row, so a script may
    // renumber or remove players without touching the next row.
    void init() { makeTeam(); }
    void cleanup() { team.reset(); }

    void theRegistryServesEachSubjectFromItsNearestClass_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("accessor");
        QTest::newRow("plain object") << "plain"
                                      << "TVaultAccessor";
        QTest::newRow("persistent object") << "team"
                                           << "TVaultObjectAccessor";
        QTest::newRow("descendant of a persistent class") << "player"
                                                          << "TVaultObjectAccessor";
        // TListQuery declares no class info of its own, so it is looked up by what it inherits.
        QTest::newRow("query descendant") << "query"
                                          << "TVaultQueryAccessor";
    }
    void theRegistryServesEachSubjectFromItsNearestClass() {
        QFETCH(QString, subject);
        QFETCH(QString, accessor);
        TPlainThing plain;
        TListQuery query;
        // The arms of the conditional need one common type, hence the casts. Any subject name
        // other than the first three falls through to the query.
        TObject* object = subject == "plain"    ? static_cast<TObject*>(&plain)
                          : subject == "team"   ? static_cast<TObject*>(team.get())
                          : subject == "player" ? static_cast<TObject*>(players[0])
                                                : static_cast<TObject*>(&query);
        QCOMPARE(VaultCreateAccessor(object)->ClassName(), accessor);
    }

    void theRegistryKeepsItsOrderAndIgnoresNothing() {
        // Compared with itself rather than with a fixed number, so registering more accessor
        // classes does not break the test.
        const int before = int(VaultAccessorClasses().size());
        VaultRegisterAccessorClass(nullptr);
        QCOMPARE(VaultAccessorClasses().size(), before);
        QStringList names;
        for (const TVaultAccessorClass* entry : VaultAccessorClasses())
            names << entry->accessorClass().Name();
        // Only the first three places are fixed; classes registered after them are free to follow.
        QCOMPARE(names.mid(0, 3),
                 (QStringList{"TVaultAccessor", "TVaultQueryAccessor", "TVaultObjectAccessor"}));
    }

    // The edge cases, each a small script answering what it saw or the error it met.
    void edgeCases_data() {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("answer");
        // In order: the count, whether record 0 is the subject itself, the subject's index, and
        // the index of a foreign object.
        QTest::newRow("a plain object is its one record") << "plain"
                                                          << "1 1 0 -1";
        // One record, then -1 for the index of the team itself and for add, insert and remove. The
        // closing 4 shows that the container kept all its players.
        QTest::newRow("object mode answers -1 and refuses changes") << "objectMode"
                                                                    << "1 -1 -1 -1 -1 4";
        QTest::newRow("sorted without OnCompare keeps the raw order") << "sortedNoCompare"
                                                                      << "7 4 9 5";
        // The callback is told 1, 2 and 3 and refuses at 3. The object it refuses is not kept, so
        // only 7 and 4 remain.
        QTest::newRow("progress stopped at 3 leaves two") << "progress"
                                                          << "1 2 3 | 7 4";
        QTest::newRow("an equal object goes before the one it equals") << "equalBefore"
                                                                       << "4 5 7 9 | 1 | 4 5 5 7 1";
        QTest::newRow("reposition when not altered") << "repositionRaw"
                                                     << "-1 7 4 9 5";
        QTest::newRow("reposition of an object not in the view") << "repositionMissing"
                                                                 << "-1 4 5 7";
        QTest::newRow("subject unassigned") << "noSubject"
                                            << "Subject unassigned";
        QTest::newRow("class name not registered") << "unregistered"
                                                   << "Class TNoSuchClass not registered";
        QTest::newRow("view reference of a plain object") << "plainInView"
                                                          << "Invalid class TPlainThing. Expected TQXPlayer";
        // The space at the end belongs to the message, and the comparison is exact.
        QTest::newRow("no accessor class") << "noAccessor"
                                           << "Accessor class not found for class TOrphan ";
    }
    void edgeCases() {
        QFETCH(QString, script);
        QFETCH(QString, answer);
        TPlainThing plain;
        // The whole table is built for each row, but building it only captures references; the one
        // script the row names is run at the end.
        const QHash<QString, std::function<QString()>> scripts{
            {"plain",
             [&] {
                 TVaultAccessor accessor(&plain);
                 return QStringLiteral("%1 %2 %3 %4")
                     .arg(accessor.ObjectCount())
                     .arg(int(accessor.Objects(0) == &plain))
                     .arg(accessor.IndexOfObject(&plain))
                     .arg(accessor.IndexOfObject(team.get()));
             }},
            {"objectMode",
             [&] {
                 // No mode is set here, so the script relies on the accessor starting out in
                 // object mode.
                 TVaultObjectAccessor accessor(team.get());
                 TVaultPtr<TQXPlayer> extra = Make<TQXPlayer>();
                 // The chained calls run in the order written, as C++17 evaluates the object of a
                 // call before its arguments. The container is therefore counted after the three
                 // refused changes.
                 return QStringLiteral("%1 %2 %3 %4 %5 %6")
                     .arg(accessor.ObjectCount())
                     .arg(accessor.IndexOfObject(team.get()))
                     .arg(accessor.AddObject(extra.get()))
                     .arg(accessor.InsertObject(0, extra.get()))
                     .arg(accessor.RemoveObject(players[0]))
                     .arg(team->ContainerByName(QStringLiteral("Players"))->Count());
             }},
            {"sortedNoCompare",
             [&] {
                 auto accessor = playersAccessor();
                 accessor->SetSorted(true);
                 return numbers(*accessor);
             }},
            {"progress",
             [&] {
                 auto accessor = playersAccessor();
                 QStringList counts;
                 accessor->SetOnProgress([&](TObject*, int count, bool& goOn) {
                     counts << QString::number(count);
                     goOn = count < 3;
                 });
                 // The callback fills counts while this call builds the view. Joining counts in
                 // the same expression would leave open which side is evaluated first.
                 const QString seen = numbers(*accessor);
                 return counts.join(' ') + " | " + seen;
             }},
            {"equalBefore",
             [&] {
                 auto accessor = playersAccessor();
                 accessor->SetSorted(true);
                 accessor->SetOnCompare(byNumber);
                 // The view has to be built before Carla's number changes. Built afterwards, it
                 // would already be in the new order and there would be nothing to reposition.
                 const QString before = numbers(*accessor);
                 players[2]->SetNumber(5); // Carla, 9, now equals Dora
                 // Without Carla the view reads 4 5 7. Her new 5 goes before Dora's, at index 1,
                 // giving 4 5 5 7. The two fives look alike in the text, so the script also checks
                 // by pointer which player stands at 1.
                 const int index = accessor->RepositionObject(players[2]);
                 return QStringLiteral("%1 | %2 | %3 %4")
                     .arg(before)
                     .arg(index)
                     .arg(numbers(*accessor))
                     .arg(int(accessor->Objects(1) == players[2]));
             }},
            {"repositionRaw",
             [&] {
                 auto accessor = playersAccessor();
                 // An unsorted view has no place to move the object to: the answer is -1 and the
                 // raw order stays.
                 return QStringLiteral("%1 %2")
                     .arg(accessor->RepositionObject(players[0]))
                     .arg(numbers(*accessor));
             }},
            {"repositionMissing",
             [&] {
                 auto accessor = playersAccessor();
                 accessor->SetSorted(true);
                 accessor->SetOnCompare(byNumber);
                 accessor->SetLimited(true);
                 // Carla is refused by pointer, so the view is 4 5 7. Repositioning her answers -1
                 // and must not slip her in past the limit.
                 accessor->SetOnLimit(
                     [&](TVaultAccessor*, TObject* o, bool& accept) { accept = o != players[2]; });
                 return QStringLiteral("%1 %2")
                     .arg(accessor->RepositionObject(players[2]))
                     .arg(numbers(*accessor));
             }},
            {"noSubject",
             [&] {
                 // Making an accessor without a subject raises nothing; the error comes when the
                 // connector is asked for.
                 TVaultObjectAccessor accessor(nullptr);
                 return messageOf([&] { accessor.Connector(); });
             }},
            {"unregistered",
             [&] {
                 auto accessor = playersAccessor();
                 // Stands outside messageOf, so setting an unknown name has to succeed. The name
                 // is looked up only when the class is asked for.
                 accessor->SetObjectClassName(QStringLiteral("TNoSuchClass"));
                 return messageOf([&] { accessor->ObjectClass(); });
             }},
            {"plainInView",
             [&] {
                 auto accessor = playersAccessor();
                 accessor->SetSorted(true);
                 // Called for its effect, not its answer: the view is built before the plain
                 // object is offered to it.
                 accessor->ObjectCount();
                 return messageOf([&] { accessor->AddToView(&plain); });
             }},
            {"noAccessor",
             [&] {
                 // Built directly instead of through ClassRegistry and given no parent, so the
                 // search has no ancestor to fall back on.
                 const ClassInfo orphan(QStringLiteral("TOrphan"), nullptr, {});
                 return messageOf([&] { VaultFindAccessorClass(orphan); });
             }},
        };
        // Each script name in the data rows must be a key of the table. For an unknown one,
        // value() gives an empty std::function, and calling that throws std::bad_function_call.
        QCOMPARE(scripts.value(script)(), answer);
    }

    void theObjectAccessorWorksOnTheNamedContainer() {
        // Read before the accessor exists. The inner block then ends the accessor's life, so the
        // last comparison can show that its hold on the team is given back.
        const int teamRefs = team->RefCount();
        {
            auto accessor = playersAccessor();
            QCOMPARE(team->RefCount(), teamRefs + 1); // held for the accessor's life
            QCOMPARE(accessor->Connector(), team->Connector());
            QCOMPARE(accessor->ObjectClassName(), QStringLiteral("TQXPlayer"));
            QCOMPARE(accessor->ObjectClass(), &TQXPlayer::StaticClassInfo());
            QCOMPARE(accessor->IndexOfObject(players[2]), 2);
            QCOMPARE(accessor->IndexOfInstance(players[3]), 3);

            // The pointer holds the new object until the block ends, whatever the container does
            // with it.
            TVaultPtr<TVaultObject> made(dynamic_cast<TVaultObject*>(accessor->CreateObject()));
            auto* player = dynamic_cast<TQXPlayer*>(made.get());
            QVERIFY(player);
            // The test never sets a connector on the new player; it comes from CreateObject.
            QCOMPARE(player->Connector(), team->Connector());
            player->SetNumber(12);
            // The parts take the caller's count over; the accessor gives them one of their own.
            QCOMPARE(accessor->InsertObject(1, player), 1);
            // One count belongs to made and one to the container.
            QCOMPARE(player->RefCount(), 2);
            QCOMPARE(numbers(*accessor), QStringLiteral("7 12 4 9 5"));
            // The answer is the index the player had. From here on players[0] must not be read,
            // since the container's count may have been the last.
            QCOMPARE(accessor->RemoveObject(players[0]), 0);
            QCOMPARE(numbers(*accessor), QStringLiteral("12 4 9 5"));
            // Four players, plus the inserted 12, less the removed 7.
            QCOMPARE(accessor->TotalCount(), 4);
            QVERIFY(accessor->IsChanged() == team->IsChanged());
            accessor->Clear();
            QCOMPARE(accessor->ObjectCount(), 0);
        }
        QCOMPARE(team->RefCount(), teamRefs);
    }

    void anAlteredViewAnswersIndexQuestionsAndTellsOfItsChanges() {
        auto accessor = playersAccessor();
        QList<TVaultChangeType> changes;
        accessor->OnChange = [&](TVaultAccessor*, TVaultChangeType type) { changes << type; };
        accessor->SetSorted(true);
        accessor->SetOnCompare(byNumber);
        accessor->SetLimited(true);
        accessor->SetLimited(true); // no change, nothing told
        accessor->SetOnLimit([&](TVaultAccessor*, TObject* o, bool& accept) { accept = o != players[1]; });
        // One each for SetSorted, SetOnCompare, the first SetLimited and SetOnLimit.
        QCOMPARE(changes.size(), 4);
        QVERIFY(changes.count(TVaultChangeType::ctData) == 4);
        // Bea's 4 is limited out and the rest is sorted. TotalCount below still gives 4, as it
        // counts what lies under the view.
        QCOMPARE(numbers(*accessor), QStringLiteral("5 7 9"));
        QCOMPARE(accessor->TotalCount(), 4);
        // Indexes are those of the view: Anna's 7 is second in 5 7 9, though she is first in the
        // container.
        QCOMPARE(accessor->IndexOfObject(players[0]), 1);
        QCOMPARE(accessor->IndexOfObject(players[1]), -1); // limited out
        QCOMPARE(accessor->IndexOfInstance(players[2]), 2);
        changes.clear();
        accessor->SetContainerName(QStringLiteral("Players")); // same: nothing
        // The new class name and the refreshed view would both be told of; between these calls
        // neither is.
        accessor->DisableChanges();
        accessor->SetObjectClassName(QStringLiteral("TQXPlayer"));
        accessor->RefreshView();
        accessor->EnableChanges();
        accessor->EnableChanges(); // never below zero
        QVERIFY(changes.isEmpty());
        // This one has to be told. Had the surplus EnableChanges pushed the counter below zero,
        // the accessor could still be silent here.
        accessor->SetObjectClassName(QString());
        QCOMPARE(changes, QList<TVaultChangeType>{TVaultChangeType::ctAppearance});
        // The view is built again after a change and follows the new state.
        players[3]->SetNumber(10);
        // Dora moves from first to last as her 5 becomes 10, while Bea stays limited out.
        accessor->Refresh();
        QCOMPARE(numbers(*accessor), QStringLiteral("7 9 10"));
    }

    void aViewEntryWhoseObjectWentReadsAsNone() {
        auto accessor = playersAccessor();
        accessor->SetSorted(true);
        accessor->SetOnCompare(byNumber);
        // Builds the view while Bea is still in the team, so that it has an entry for her when she
        // goes.
        QCOMPARE(numbers(*accessor), QStringLiteral("4 5 7 9"));
        // Taken out of the team behind the accessor's back: the parts' count goes and the player with it.
        team->ContainerByName(QStringLiteral("Players"))->Remove(players[1]);
        // The dead entry keeps its place and reads as null, so the indexes of the others do not
        // shift.
        QCOMPARE(numbers(*accessor), QStringLiteral("- 5 7 9"));
        // A player made now may be given the memory the removed one had. If entries were matched
        // by address alone, it could be found at index 0.
        TVaultPtr<TQXPlayer> later = Make<TQXPlayer>();
        QCOMPARE(accessor->IndexOfObject(later.get()), -1);
        // The dead entry reads as null, yet asking for null must not find it.
        QCOMPARE(accessor->IndexOfObject(nullptr), -1);
    }

    void findObject_data() {
        QTest::addColumn<QString>("keyFields");
        QTest::addColumn<QVariant>("keyValues");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<int>("index");
        // Rows with sorted false expect indexes in the raw order 7 4 9 5, so Carla is at 2.
        QTest::newRow("exact text") << "PlayerName" << QVariant("Carla") << 0 << false << 2;
        QTest::newRow("case differs") << "PlayerName" << QVariant("carla") << 0 << false << -1;
        QTest::newRow("case-insensitive")
            << "PlayerName" << QVariant("carla") << int(coCaseInsensitive) << false << 2;
        QTest::newRow("partial") << "PlayerName" << QVariant("Do") << int(coPartial) << false << 3;
        QTest::newRow("number") << "Number" << QVariant(4) << 0 << false << 1;
        // Field names are parted by semicolons, and the values come as a list in the same order.
        QTest::newRow("two fields") << "PlayerName;Number" << QVariant(QVariantList{"Anna", 7}) << 0 << false
                                    << 0;
        // Anna has 7 and Bea has 4, so each value exists, but no single player matches both.
        QTest::newRow("two fields, one differs")
            << "PlayerName;Number" << QVariant(QVariantList{"Anna", 4}) << 0 << false << -1;
        // Sorted as 4 5 7 9, the 9 is at 3; in the raw order it would be at 2.
        QTest::newRow("index in the view's order") << "Number" << QVariant(9) << 0 << true << 3;
        QTest::newRow("none") << "PlayerName" << QVariant("Zoe") << 0 << false << -1;
    }
    void findObject() {
        QFETCH(QString, keyFields);
        QFETCH(QVariant, keyValues);
        QFETCH(int, options);
        QFETCH(bool, sorted);
        QFETCH(int, index);
        auto accessor = playersAccessor();
        if (sorted) {
            accessor->SetSorted(true);
            accessor->SetOnCompare(byNumber);
        }
        QCOMPARE(accessor->FindObject(keyFields, keyValues, options), index);
    }

    void theQueryAccessorKeepsItsViewInStep() {
        TListQuery query(team->Connector());
        // The list is filled directly, before the accessor exists, so the accessor starts on a
        // query that already has its records.
        for (TQXPlayer* player : std::as_const(players))
            query.objects << player;
        TVaultQueryAccessor accessor(&query);
        accessor.SetMode(TVaultAccessMode::amObject);
        QVERIFY(accessor.InContent()); // always
        QCOMPARE(accessor.ObjectClass(), &TQXPlayer::StaticClassInfo());
        QCOMPARE(accessor.Connector(), team->Connector());
        QCOMPARE(numbers(accessor), QStringLiteral("7 4 9 5"));
        accessor.SetSorted(true);
        accessor.SetOnCompare(byNumber);
        QCOMPARE(numbers(accessor), QStringLiteral("4 5 7 9"));
        // The query's list owns nothing, so this pointer is what keeps the new player alive.
        TVaultPtr<TQXPlayer> six = Make<TQXPlayer>();
        six->SetNumber(6);
        // The view becomes 4 5 6 7 9, so 6 is at 2, while in the query's list it was appended at
        // 4.
        QCOMPARE(accessor.AddObject(six.get()), 2); // the view index
        QCOMPARE(query.objects.size(), 5);
        TVaultPtr<TQXPlayer> one = Make<TQXPlayer>();
        one->SetNumber(1);
        QCOMPARE(accessor.InsertObject(4, one.get()), 4); // the raw index; the order places it
        // The 1 went in at raw index 4, ahead of the 6, though the sorted view shows it first.
        QCOMPARE(query.objects.indexOf(one.get()), 4);
        QCOMPARE(numbers(accessor), QStringLiteral("1 4 5 6 7 9"));
        // The view was 1 4 5 6 7 9, where 7 stands at 4; in the query's list it was at 0.
        QCOMPARE(accessor.RemoveObject(players[0]), 4); // the view index of 7
        QCOMPARE(numbers(accessor), QStringLiteral("1 4 5 6 9"));
        // Four players, plus 6 and 1, less the 7.
        QCOMPARE(accessor.TotalCount(), 5);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The test class is declared in
// this source file, which is why moc's output is included after it.
QTEST_GUILESS_MAIN(TestVaultAccessors)
#include "tst_VaultAccessors.moc"
