// The exposer on a subject: a subject handed over and replaced, a detail following its master's moves
// (its current object or an object property of it), nested datasets behind container fields, and what
// the event engine records showing in a detail without reopening.

#include "ExposerFixture.h"
#include "model/EngineFixture.h"

#include "databinding/exposers/VaultSubjectExposer.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"

using namespace ExposerFixture;
using namespace ModelFixture;

namespace {

// The values of a field from the first record to the last.
QString walk(TDataSet& ds, const char* field = "Name") {
    QStringList values;
    if (!ds.Active()) return QStringLiteral("(closed)");
    for (ds.First(); !ds.Eof(); ds.Next())
        values << ds.FieldByName(QString::fromLatin1(field))->AsString();
    return values.join(u' ');
}

void content(TVaultExposer& ex, TObject* subject, const char* container) {
    ex.SetContainerName(QString::fromLatin1(container));
    ex.SetMode(TVaultAccessMode::amContent);
    ex.SetSubject(subject);
}

} // namespace

class TestVaultSubjectExposer : public ModelTest {
    Q_OBJECT

    // x → a (aa ab), b (ba), c (no items)
    TVaultPtr<TExpThing> root;

    TExpThing* item(int index) const {
        return static_cast<TExpThing*>(root->ContainerByName(QStringLiteral("Items"))->Items(index));
    }

private slots:
    void initTestCase() { RegisterThing(); }
    void init() {
        root = Make<TExpThing>();
        root->SetName(QStringLiteral("x"));
        TExpThing* a = AddThing(root.get(), QStringLiteral("a"));
        TExpThing* b = AddThing(root.get(), QStringLiteral("b"));
        AddThing(root.get(), QStringLiteral("c"));
        AddThing(a, QStringLiteral("aa"));
        AddThing(a, QStringLiteral("ab"));
        AddThing(b, QStringLiteral("ba"));
    }
    void cleanup() { root.reset(); }

    // Handing over the subject opens a closed exposer; the same subject again changes nothing, not even
    // an edit in progress; another one resets in place: the same fields over new records.
    void subjectOpensAndResetsInPlace() {
        TVaultExposer ex;
        QVERIFY(!ex.Active());
        content(ex, item(0), "Items");
        QVERIFY(ex.Active());
        QCOMPARE(walk(ex), QStringLiteral("aa ab"));
        const QStringList fields = [&] {
            QStringList names;
            for (const auto& field : ex.Fields())
                names << field->FieldName();
            return names;
        }();

        ex.First();
        ex.Edit();
        ex.FieldByName("Name")->SetAsString(QStringLiteral("cc"));
        ex.SetSubject(item(0));
        QCOMPARE(ex.State(), dsEdit);
        QCOMPARE(ex.FieldByName("Name")->AsString(), QStringLiteral("cc"));

        // the pending change is undone in the object before the subject goes
        ex.SetSubject(item(1));
        QCOMPARE(static_cast<TExpThing*>(item(0)->ContainerByName(QStringLiteral("Items"))->Items(0))->Name(),
                 QStringLiteral("aa"));
        QCOMPARE(ex.State(), dsBrowse);
        QCOMPARE(walk(ex), QStringLiteral("ba"));
        QStringList after;
        for (const auto& field : ex.Fields())
            after << field->FieldName();
        QCOMPARE(after, fields);
    }

    // The detail shows the container of the master's current object and follows every move; a master
    // without a current object leaves it without subject and records.
    void detailFollowsTheMastersMoves() {
        TVaultExposer master;
        master.setObjectName(QStringLiteral("exMaster"));
        TDataSource source;
        source.SetDataSet(&master);
        content(master, root.get(), "Items");

        TVaultExposer detail;
        detail.SetContainerName(QStringLiteral("Items"));
        detail.SetMode(TVaultAccessMode::amContent);
        detail.SetMasterSource(&source);
        QCOMPARE(detail.MasterLink()->MasterExposer(), &master);
        QCOMPARE(detail.MasterLink()->DetailExposer(), &detail);
        QVERIFY(detail.Active());
        QCOMPARE(walk(detail), QStringLiteral("aa ab"));

        master.Next();
        QCOMPARE(detail.Subject(), item(1));
        QCOMPARE(walk(detail), QStringLiteral("ba"));
        master.Last();
        QCOMPARE(detail.Subject(), item(2));
        QCOMPARE(detail.RecordCount(), 0);
        master.First();
        QCOMPARE(walk(detail), QStringLiteral("aa ab"));
        QVERIFY(master.DetailExposers().contains(&detail));

        // an object added to the master's current one shows in the detail
        AddThing(item(0), QStringLiteral("ac"));
        QCOMPARE(walk(detail), QStringLiteral("aa ab ac"));

        master.Close();
        QVERIFY(!detail.Active());
        master.Open();
        QVERIFY(detail.Active());
        QCOMPARE(detail.Subject(), item(0));

        // a master over an empty container: no current object
        TVaultPtr<TExpThing> empty = Make<TExpThing>();
        master.SetSubject(empty.get());
        QCOMPARE(master.CurrentObject(), nullptr);
        QCOMPARE(detail.Subject(), nullptr);
        QCOMPARE(detail.RecordCount(), 0);

        detail.SetMasterSource(nullptr);
        QVERIFY(!master.DetailExposers().contains(&detail));
    }

    // With MasterProperty the detail's subject is the object that property of the master's current object
    // holds: the game's opponents, whose players the detail shows.
    void detailByMasterProperty() {
        TVaultPtr<TQXGame> game = EngineFixture::MakeGame(2, 3);
        TVaultExposer master;
        TDataSource source;
        source.SetDataSet(&master);
        master.SetSubject(game.get());

        TVaultExposer detail;
        detail.SetContainerName(QStringLiteral("Players"));
        detail.SetMode(TVaultAccessMode::amContent);
        detail.SetMasterProperty(QStringLiteral("Opponents"));
        detail.SetMasterSource(&source);
        QCOMPARE(detail.Subject(), game->Opponents());
        QCOMPARE(walk(detail, "PlayerSurname"), QStringLiteral("Player 1 Player 2 Player 3"));

        detail.SetMasterProperty(QStringLiteral("Team"));
        QCOMPARE(detail.Subject(), game->Team());
        QCOMPARE(detail.RecordCount(), 2);

        // the event engine's counters show in the open detail at once
        EngineFixture::Record(game->Team()->Players(1), QStringLiteral("OK_T3"));
        detail.Last();
        QCOMPARE(detail.FieldByName("OK_T3")->AsInteger(), 1);
        QCOMPARE(detail.FieldByName("Total_Points")->AsInteger(), 3);
    }

    void masterErrors_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<bool>("plainDataSet");
        QTest::addColumn<QString>("error");
        QTest::newRow("property holding no object")
            << "Description" << false << "Description is not a published object property";
        QTest::newRow("unknown property")
            << "Nothing" << false << "Nothing is not a published object property";
        QTest::newRow("master not an exposer")
            << "" << true
            << "Invalid master dataset class TClientDataSet. Class TVaultCustomExposer required.";
    }
    void masterErrors() {
        QFETCH(QString, property);
        QFETCH(bool, plainDataSet);
        QFETCH(QString, error);
        TVaultPtr<TQXGame> game = EngineFixture::MakeGame(1, 1);
        TVaultExposer master;
        TClientDataSet plain;
        TDataSource source;
        master.SetSubject(game.get());
        source.SetDataSet(plainDataSet ? static_cast<TDataSet*>(&plain) : &master);
        TVaultExposer detail;
        detail.SetMasterProperty(property);
        QCOMPARE(messageOf([&] { detail.SetMasterSource(&source); }), error);
        // not kept: its next move would fail the same way
        QCOMPARE(detail.MasterSource(), nullptr);
    }

    // A container field of an exposer shows its objects as a nested exposer, bound again on every move
    // of the parent; a field named by a property path and a container reaches through the object.
    void nestedDataSets() {
        TVaultExposer parent;
        parent.setObjectName(QStringLiteral("exThings"));
        content(parent, root.get(), "Items");
        auto* itemsField = qobject_cast<TDataSetField*>(parent.FieldByName("Items"));
        QVERIFY(itemsField);
        auto* nested = qobject_cast<TVaultExposer*>(itemsField->NestedDataSet());
        QVERIFY(nested);
        QCOMPARE(nested->objectName(), QStringLiteral("exThingsItems"));
        QCOMPARE(nested->Mode(), TVaultAccessMode::amContent);
        QCOMPARE(nested->Options(), parent.Options());
        QVERIFY(nested->Active());
        QCOMPARE(walk(*nested), QStringLiteral("aa ab"));
        // a nested exposer makes no container fields of its own
        QCOMPARE(nested->FindField(QStringLiteral("Items")), nullptr);

        parent.Next();
        QCOMPARE(walk(*nested), QStringLiteral("ba"));
        parent.Next();
        QCOMPARE(nested->RecordCount(), 0);
        parent.First();
        QCOMPARE(walk(*nested), QStringLiteral("aa ab"));

        TVaultPtr<TQXGame> game = EngineFixture::MakeGame(2, 1);
        TVaultExposer gameExposer;
        gameExposer.SetSubject(game.get());
        auto* teamPlayers = qobject_cast<TDataSetField*>(gameExposer.FieldByName("Team.Players"));
        QVERIFY(teamPlayers);
        auto* roster = qobject_cast<TVaultExposer*>(teamPlayers->NestedDataSet());
        QCOMPARE(roster->Subject(), game->Team());
        QCOMPARE(roster->ContainerName(), QStringLiteral("Players"));
        QCOMPARE(walk(*roster, "PlayerSurname"), QStringLiteral("Player 1 Player 2"));
    }

    // A parent without a current object still lets its nested exposer define its fields from the class
    // the container holds.
    void nestedWithoutParentObject() {
        TVaultPtr<TExpThing> empty = Make<TExpThing>();
        TVaultExposer parent;
        content(parent, empty.get(), "Items");
        auto* field = qobject_cast<TDataSetField*>(parent.FieldByName("Items"));
        auto* nested = qobject_cast<TVaultExposer*>(field->NestedDataSet());
        QCOMPARE(nested->Subject(), nullptr);
        nested->Open();
        QCOMPARE(nested->ObjectClass(), &TExpThing::StaticClassInfo());
        QVERIFY(nested->FindField(QStringLiteral("Name")));
        QCOMPARE(nested->RecordCount(), 0);

        // the parent's first object arrives: the nested exposer takes it
        AddThing(empty.get(), QStringLiteral("b"));
        AddThing(static_cast<TExpThing*>(empty->ContainerByName(QStringLiteral("Items"))->Items(0)),
                 QStringLiteral("bb"));
        parent.First();
        QCOMPARE(walk(*nested), QStringLiteral("bb"));
    }
};

QTEST_MAIN(TestVaultSubjectExposer)
#include "tst_VaultSubjectExposer.moc"
