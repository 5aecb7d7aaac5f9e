// The selector: the records of a query run through the connector's own query class, the parameters
// the command names, the query dropped on closing and on a connector change, and opening once the
// builder has set it up.

#include "ExposerFixture.h"
#include "SelectorFixture.h"

#include "databinding/exposers/VaultSelector.h"
#include "databinding/exposers/VaultSubjectExposer.h"

using namespace ExposerFixture;
using namespace ModelFixture;
using namespace SelectorFixture;

namespace {

const QString kByNumber = QStringLiteral("SELECT * FROM TQXPlayer WHERE Number = :Num AND Id <> :Skip");

} // namespace

class TestVaultSelector : public ModelTest {
    Q_OBJECT

    TVaultPtr<TQXTeam> team;
    std::unique_ptr<TListConnector> connector;

    QStringList paramNames(TVaultSelector& selector) {
        QStringList names;
        for (int i = 0; i < selector.Params()->Count(); ++i)
            names << selector.Params()->Items(i)->Name();
        return names;
    }

private slots:
    void initTestCase() { RegisterThing(); }
    void init() {
        connector = std::make_unique<TListConnector>();
        team = Make<TQXTeam>();
        for (const char* name : {"Anna", "Bea", "Carla"})
            connector->log.objects << AddPlayer(team.get(), QString::fromLatin1(name),
                                                QString::fromLatin1(name));
    }
    void cleanup() {
        team.reset();
        connector.reset();
    }

    // The records are the query's objects; the query is the connector's, gets the parameters, the limit
    // and the load mode, and is dropped when the selector closes.
    void opensTheConnectorsQuery() {
        TVaultSelector selector;
        selector.SetConnector(connector.get());
        selector.SetMaxCount(2);
        selector.SetRequestedLoadMode(TVaultLoadMode::lmFullBurst);
        selector.SetCommandText(kByNumber);
        QCOMPARE(paramNames(selector), (QStringList{"Num", "Skip"}));
        selector.Params()->FindParam(QStringLiteral("Num"))->SetValue(7);
        selector.Open();
        QCOMPARE(selector.Mode(), TVaultAccessMode::amContent);
        QCOMPARE(selector.ObjectClass(), &TQXPlayer::StaticClassInfo());
        QCOMPARE(connector->log.opened, (QStringList{kByNumber + " Num=7 Skip="}));
        QCOMPARE(selector.Query()->MaxCount(), 2);
        QCOMPARE(selector.Query()->RequestedLoadMode(), TVaultLoadMode::lmFullBurst);
        QCOMPARE(selector.RecordCount(), 2);
        QCOMPARE(selector.FieldByName("PlayerName")->AsString(), QStringLiteral("Anna"));

        selector.Close();
        QCOMPARE(connector->log.alive, 0);
        selector.Open();
        QCOMPARE(connector->log.opened.size(), 2);
    }

    // A changed command rebuilds the parameters and keeps the values of those it still names, unless
    // ParamCheck is off; Params assigned take their values by name.
    void parametersFollowTheCommand() {
        TVaultSelector selector;
        selector.SetConnector(connector.get());
        selector.SetCommandText(kByNumber);
        selector.Params()->FindParam(QStringLiteral("Num"))->SetValue(4);
        selector.SetCommandText(QStringLiteral("SELECT * FROM TQXPlayer WHERE Number > :Num OR Id = :Code"));
        QCOMPARE(paramNames(selector), (QStringList{"Num", "Code"}));
        QCOMPARE(selector.Params()->FindParam(QStringLiteral("Num"))->Value().toInt(), 4);

        TParams values;
        values.Add(QStringLiteral("code"))->SetAsString(QStringLiteral("P9"));
        values.Add(QStringLiteral("Other"))->SetAsString(QStringLiteral("x"));
        selector.SetParams(values);
        QCOMPARE(selector.Params()->FindParam(QStringLiteral("Code"))->AsString(), QStringLiteral("P9"));
        QCOMPARE(selector.Params()->Count(), 2);

        selector.SetParamCheck(false);
        selector.SetCommandText(QStringLiteral("SELECT * FROM TQXPlayer WHERE Number = :Other"));
        QCOMPARE(paramNames(selector), (QStringList{"Num", "Code"}));
    }

    // An open selector whose command changes shows the new query's records without being reopened.
    void commandChangeResetsInPlace() {
        TVaultSelector selector;
        selector.SetConnector(connector.get());
        selector.SetCommandText(QStringLiteral("SELECT * FROM TQXPlayer"));
        selector.Open();
        connector->log.objects.removeFirst();
        selector.SetCommandText(QStringLiteral("SELECT * FROM TQXPlayer WHERE Number > 0"));
        QVERIFY(selector.Active());
        QCOMPARE(selector.RecordCount(), 2);
        QCOMPARE(selector.FieldByName("PlayerName")->AsString(), QStringLiteral("Bea"));
    }

    void connectorChangeDropsTheQuery() {
        TVaultSelector selector;
        selector.SetCommandText(QStringLiteral("SELECT * FROM TQXPlayer"));
        // no connector anywhere: a plain query, which cannot open
        QCOMPARE(selector.Query()->Connector(), nullptr);
        QCOMPARE(messageOf([&] { selector.Open(); }), QStringLiteral("Unassigned connector"));
        QVERIFY(!selector.Active());

        selector.SetConnector(connector.get());
        TVaultQuery* query = selector.Query();
        QCOMPARE(query->Connector(), connector.get());
        selector.Open();
        TListConnector other;
        selector.SetConnector(&other);
        QVERIFY(!selector.Active());
        QCOMPARE(connector->log.alive, 0);
        QCOMPARE(selector.Query()->Connector(), &other);
    }

    // A connector destroyed before the selector takes its records along: the selector closes and no
    // longer names it. One the selector has let go of no longer concerns it.
    void aDestroyedConnectorIsForgotten() {
        TVaultSelector selector;
        {
            TListConnector doomed;
            doomed.log.objects = connector->log.objects;
            selector.SetConnector(&doomed);
            selector.SetCommandText(QStringLiteral("SELECT * FROM TQXPlayer"));
            selector.Open();
            QCOMPARE(selector.RecordCount(), 3);
        }
        QVERIFY(!selector.Active());
        QCOMPARE(selector.Connector(), nullptr);

        {
            TListConnector left;
            selector.SetConnector(&left);
            selector.SetConnector(connector.get());
        }
        QCOMPARE(selector.Connector(), connector.get());
        selector.Open();
        QCOMPARE(selector.RecordCount(), 3);
    }

    // Opening once set up needs AutoOpen and a connector.
    void autoOpenWhenLoaded_data() {
        QTest::addColumn<bool>("autoOpen");
        QTest::addColumn<bool>("withConnector");
        QTest::addColumn<bool>("open");
        QTest::newRow("auto open with connector") << true << true << true;
        QTest::newRow("auto open without connector") << true << false << false;
        QTest::newRow("no auto open") << false << true << false;
    }
    void autoOpenWhenLoaded() {
        QFETCH(bool, autoOpen);
        QFETCH(bool, withConnector);
        QFETCH(bool, open);
        TVaultSelector selector;
        selector.BeginLoad();
        selector.SetAutoOpen(autoOpen);
        if (withConnector) selector.SetConnector(connector.get());
        selector.SetCommandText(kByNumber);
        // while loading the command only collects
        QCOMPARE(selector.Params()->Count(), 0);
        selector.Loaded();
        QCOMPARE(paramNames(selector), (QStringList{"Num", "Skip"}));
        QCOMPARE(selector.Active(), open);
    }

    // The selector's container fields are nested exposers over each result object.
    void nestedDataSetsAreExposers() {
        TVaultPtr<TExpThing> root = Make<TExpThing>();
        TExpThing* a = AddThing(root.get(), QStringLiteral("a"));
        AddThing(a, QStringLiteral("ab"));
        connector->log.objects = {a};
        TVaultSelector selector;
        selector.SetConnector(connector.get());
        selector.SetCommandText(QStringLiteral("SELECT * FROM TExpThing"));
        selector.Open();
        auto* field = qobject_cast<TDataSetField*>(selector.FieldByName("Items"));
        auto* nested = qobject_cast<TVaultExposer*>(field->NestedDataSet());
        QVERIFY(nested);
        QCOMPARE(nested->Subject(), a);
        QCOMPARE(nested->FieldByName("Name")->AsString(), QStringLiteral("ab"));
        selector.Close();
    }
};

QTEST_MAIN(TestVaultSelector)
#include "tst_VaultSelector.moc"
