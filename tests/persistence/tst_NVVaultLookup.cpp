// Looking up an object by class and Id through a connector and pointing a published property at it.

#include "NVVaultTestModel.h"

#include "core/NVMultiLanguage.h"
#include "persistence/library/NVVaultPersistence.h"

#include <QMap>
#include <QTest>

namespace {

// A store that knows a few persons by Id.
class TLookupBroker : public TVaultBroker {
public:
    explicit TLookupBroker(TVaultConnector* connector) : TVaultBroker(connector) {}
    QMap<QString, QString> persons;

protected:
    TVaultQuery* InternalCreateQuery() override { return nullptr; }
    bool InternalDisposeObject(TVaultObject*, TVaultConflictAction) override { return false; }
    bool InternalStoreObject(TVaultObject*, TVaultConflictAction) override { return false; }
    bool InternalRetrieveObject(TVaultObject* object, const QString& objectId, TVaultConflictAction,
                                TObject*) override {
        if (!persons.contains(objectId)) return false;
        object->SetId(objectId);
        static_cast<TNVVaultObject*>(object)->SetDescription(persons.value(objectId));
        return true;
    }
};

class TLookupConnector : public TNVTstConnector {
public:
    TLookupBroker* Store() { return static_cast<TLookupBroker*>(Broker()); }

protected:
    TVaultBroker* CreateBroker() override { return new TLookupBroker(this); }
};

// The team publishes its captain (the reference attribute) as an object property, and a "Sister" team
// property that only takes teams.
void publishLookupProperties() {
    ClassInfo& team = ClassRegistry::Editable(TNVTstTeam::StaticClassInfo());
    if (team.FindProperty(QStringLiteral("Captain"))) return;
    PropertyInfo captain;
    captain.name = QStringLiteral("Captain");
    captain.kind = PropertyKind::Object;
    captain.objectClass = [] { return &TNVTstPerson::StaticClassInfo(); };
    captain.get = [](const TObject* o) {
        auto* reference = static_cast<TVaultReference*>(
            static_cast<const TVaultObject*>(o)->FindAttribute(QStringLiteral("Captain")));
        return QVariant::fromValue<TObject*>(reference->HasValue() ? reference->Value() : nullptr);
    };
    captain.set = [](TObject* o, const QVariant& v) {
        static_cast<TVaultReference*>(static_cast<TVaultObject*>(o)->FindAttribute(QStringLiteral("Captain")))
            ->SetValue(dynamic_cast<TVaultObject*>(v.value<TObject*>()));
    };
    team.AddProperty(captain);
    PropertyInfo sister;
    sister.name = QStringLiteral("Sister");
    sister.kind = PropertyKind::Object;
    sister.objectClass = [] { return &TNVTstTeam::StaticClassInfo(); };
    sister.get = [](const TObject*) { return QVariant::fromValue<TObject*>(nullptr); };
    sister.set = [](TObject*, const QVariant&) { QFAIL("a person must never reach a team property"); };
    team.AddProperty(sister);
}

} // namespace

class TestNVVaultLookup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        setupNVTestModel();
        VaultMetadata::VaultGetClassMetadata(QStringLiteral("TNVTstPerson"))->SetPersistence(peStored);
        publishLookupProperties();
    }

    void setsAndClearsTheProperty() {
        TLookupConnector connector;
        connector.Store()->persons.insert(QStringLiteral("P7"), QStringLiteral("Ann Ray"));
        auto team = make<TNVTstTeam>(&connector);
        NVVaultPersistence::AssignLookupObject(team.get(), QStringLiteral("P7"), QStringLiteral("Captain"),
                                               &connector, QStringLiteral("TNVTstPerson"));
        auto* captain = dynamic_cast<TNVTstPerson*>(
            GetPropValue(team.get(), QStringLiteral("Captain")).value<TObject*>());
        QVERIFY(captain);
        QCOMPARE(captain->Id(), QStringLiteral("P7"));
        QCOMPARE(captain->Description(), QStringLiteral("Ann Ray"));
        // Only the property's own reference is left once the lookup is over.
        QCOMPARE(captain->RefCount(), 1);

        NVVaultPersistence::AssignLookupObject(team.get(), QString(), QStringLiteral("Captain"), &connector,
                                               QStringLiteral("TNVTstPerson"));
        QVERIFY(!GetPropValue(team.get(), QStringLiteral("Captain")).value<TObject*>());
    }

    void refusals_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown id") << "P9"
                                    << "Captain"
                                    << "TNVTstPerson"
                                    << "A Captain with \"P9\" id doesn't exists";
        QTest::newRow("property of another class")
            << "P7"
            << "Sister"
            << "TNVTstPerson"
            << "Wrong reference to class TNVTstTeam for the property Sister of type TNVTstPerson. Correct "
               "definition!";
        QTest::newRow("no such property")
            << "P7"
            << "Mascot"
            << "TNVTstPerson"
            << "Wrong reference to class  for the property Mascot of type TNVTstPerson. Correct definition!";
        QTest::newRow("class not registered")
            << "P7"
            << "Captain"
            << "TNVTstNobody" << QString::fromUtf8("la classe TNVTstNobody non è registrata");
    }
    void refusals() {
        QFETCH(QString, id);
        QFETCH(QString, property);
        QFETCH(QString, className);
        QFETCH(QString, message);
        TLookupConnector connector;
        connector.Store()->persons.insert(QStringLiteral("P7"), QStringLiteral("Ann Ray"));
        auto team = make<TNVTstTeam>(&connector);
        try {
            NVVaultPersistence::AssignLookupObject(team.get(), id, property, &connector, className);
            QFAIL("no error raised");
        } catch (const ENVLookupException& e) {
            QCOMPARE(e.Message(), message);
        }
        QVERIFY(!GetPropValue(team.get(), QStringLiteral("Captain")).value<TObject*>());
    }
};

QTEST_GUILESS_MAIN(TestNVVaultLookup)
#include "tst_NVVaultLookup.moc"
