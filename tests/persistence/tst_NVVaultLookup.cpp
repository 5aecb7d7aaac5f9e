// Looking up an object by class and Id through a connector and pointing a published property at it.

#include "LookupConnector.h"

#include "core/NVMultiLanguage.h"
#include "persistence/library/NVVaultPersistence.h"

#include <QTest>

// Drives AssignLookupObject, which turns an Id and a class name into an object and stores it in a
// named property. The accepted cases and the refusals are tested apart, on a connector and team
// made anew for each run.
class TestNVVaultLookup : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The language is fixed first because the refusals are compared
    // with literal message texts.
    void initTestCase() {
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        setupLookupModel();
    }

    void setsAndClearsTheProperty() {
        TLookupConnector connector;
        // The store maps an Id to a description, so the lookup of P7 must yield a person described
        // as Ann Ray.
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

        // An empty Id is not an error: it clears the property instead of searching for an object.
        NVVaultPersistence::AssignLookupObject(team.get(), QString(), QStringLiteral("Captain"), &connector,
                                               QStringLiteral("TNVTstPerson"));
        QVERIFY(!GetPropValue(team.get(), QStringLiteral("Captain")).value<TObject*>());
    }

    void refusals_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        // The store holds P7 alone, so P9 is not found; the message opens with the property name,
        // not the class.
        QTest::newRow("unknown id") << "P9"
                                    << "Captain"
                                    << "TNVTstPerson"
                                    << "A Captain with \"P9\" id doesn't exists";
        // Sister takes a TNVTstTeam, so a person cannot go there. The message gives the property's
        // class first and the requested class last.
        QTest::newRow("property of another class")
            << "P7"
            << "Sister"
            << "TNVTstPerson"
            << "Wrong reference to class TNVTstTeam for the property Sister of type TNVTstPerson. Correct "
               "definition!";
        // With no property there is no class to name, which leaves two blanks in a row in the
        // expected text.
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
            // Reached when the call returns without raising, which would otherwise let the row
            // pass unnoticed.
            QFAIL("no error raised");
        } catch (const ENVLookupException& e) {
            QCOMPARE(e.Message(), message);
        }
        // Captain starts out unset and must still be unset after a refusal, whatever the reason
        // for it.
        QVERIFY(!GetPropValue(team.get(), QStringLiteral("Captain")).value<TObject*>());
    }
};

QTEST_GUILESS_MAIN(TestNVVaultLookup)
#include "tst_NVVaultLookup.moc"
