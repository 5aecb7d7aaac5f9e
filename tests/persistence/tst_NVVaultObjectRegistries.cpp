// The library's registries: objects by class name, and persistent classes under group names.

#include "NVVaultTestModel.h"

#include "core/NVClasses.h"
#include "persistence/library/NVVaultPersistence.h"

#include <QTest>

namespace {

// Counts its destructions.
struct Counted : TObject {
    // The counter is only pointed to, so it must outlive the object, whose destructor adds one to
    // it.
    explicit Counted(int* destroyed) : m_destroyed(destroyed) {}
    ~Counted() override { ++*m_destroyed; }
    int* m_destroyed;
};

// Turns class pointers into names, keeping their order, so a failed comparison shows readable
// lists.
QStringList namesOf(const std::vector<const ClassInfo*>& classes) {
    QStringList names;
    for (const ClassInfo* cls : classes)
        names << cls->Name();
    return names;
}

} // namespace

class TestNVVaultObjectRegistries : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setupNVTestModel(); }
    // Both registries are shared between the tests, so they are emptied after each one; otherwise
    // a name registered in one test would be refused in the next.
    void cleanup() {
        NVVaultObject::ClassNameObjects().Clear();
        NVVaultObject::GroupedClasses().Clear();
    }

    void objectsByClassName() {
        int destroyed = 0;
        auto* team = new Counted(&destroyed);
        auto* person = new Counted(&destroyed);
        // Ownership passes to the registry here; the plain pointers are kept only to compare with
        // what the lookups return.
        NVVaultObject::RegisterClassNameObject(QStringLiteral("TNVTstTeam"), std::unique_ptr<TObject>(team));
        NVVaultObject::RegisterClassNameObject(QStringLiteral("TNVTstPerson"),
                                               std::unique_ptr<TObject>(person));
        TNVObjectStringList& list = NVVaultObject::ClassNameObjects();
        // The team was registered first but the person is listed first: this list is sorted by
        // name, unlike the groups further down.
        QCOMPARE(list.ToStringList(), QStringList({"TNVTstPerson", "TNVTstTeam"}));
        QCOMPARE(list.FindObject(QStringLiteral("tnvtstteam")), team);
        QCOMPARE(list.FindObject(QStringLiteral("TNVTSTPERSON")), person);
        QVERIFY(!list.FindObject(QStringLiteral("TNVTstClub")));

        // A second object under a name already there is refused and freed; the first one stays.
        QVERIFY_THROWS_EXCEPTION(
            EListError, NVVaultObject::RegisterClassNameObject(QStringLiteral("TNVTSTTEAM"),
                                                               std::make_unique<Counted>(&destroyed)));
        QCOMPARE(destroyed, 1);
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.FindObject(QStringLiteral("TNVTstTeam")), team);

        list.Clear();
        // The refused object and the two that were registered make three. The list is emptied
        // while the counter is still in scope, because the destructors write to it.
        QCOMPARE(destroyed, 3);
    }

    void groupsKeepTheirOrder() {
        TNVGroupedClassList groups;
        QVERIFY(groups.AddClass(QStringLiteral("Teams"), QStringLiteral("TNVTstTeam")));
        QVERIFY(groups.AddClass(QStringLiteral("People"), QStringLiteral("TNVTstPerson")));
        // Group and class names are matched without regard to case: teams finds the group Teams,
        // and tnvtstclub is listed under the class's own spelling, TNVTstClub.
        QVERIFY(groups.AddClass(QStringLiteral("teams"), QStringLiteral("tnvtstclub")));
        // A class the group holds already, by any spelling, keeps its place.
        QVERIFY(!groups.AddClass(QStringLiteral("TEAMS"), QStringLiteral("TNVTSTTEAM")));
        // A class may stand in several groups.
        QVERIFY(groups.AddClass(QStringLiteral("People"), QStringLiteral("TNVTstTeam")));

        // Groups stand in the order they were first used, under their first spelling; sorted,
        // People would come first.
        QCOMPARE(groups.ToStringList(), QStringList({"Teams", "People"}));
        QCOMPARE(namesOf(groups.ClassesOf(QStringLiteral("TEAMS"))),
                 QStringList({"TNVTstTeam", "TNVTstClub"}));
        QCOMPARE(namesOf(groups.ClassesOf(QStringLiteral("People"))),
                 QStringList({"TNVTstPerson", "TNVTstTeam"}));
        QVERIFY(groups.ClassesOf(QStringLiteral("Clubs")).empty());
        QCOMPARE(groups.GroupOf(QStringLiteral("tnvtstclub")), QStringLiteral("Teams"));
        // The class is in both groups, and the answer is the one that stands first.
        QCOMPARE(groups.GroupOf(QStringLiteral("TNVTstTeam")), QStringLiteral("Teams"));
        // No group holds this class, which gives an empty string rather than an error.
        QCOMPARE(groups.GroupOf(QStringLiteral("TNVTstKeyed")), QString());

        groups.Clear();
        QCOMPARE(groups.Count(), 0);
        QVERIFY(groups.ClassesOf(QStringLiteral("Teams")).empty());
    }

    void groupsTakeOnlyPersistentClasses_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "TNVTstCoach"
                                 << "la classe TNVTstCoach non è registrata";
        QTest::newRow("not persistent") << "TVaultString"
                                        << "la classe TTVaultString non deriva da TVaultObject";
    }
    void groupsTakeOnlyPersistentClasses() {
        QFETCH(QString, className);
        QFETCH(QString, message);
        TNVGroupedClassList& groups = NVVaultObject::GroupedClasses();
        QVERIFY(groups.AddClass(QStringLiteral("Teams"), QStringLiteral("TNVTstTeam")));
        try {
            // The group is new here and already there in the second attempt, so the class must be
            // checked before a group is made or changed.
            groups.AddClass(QStringLiteral("Coaches"), className);
            QFAIL("no exception");
        } catch (const ENVLookupException& e) {
            QCOMPARE(e.Message(), message);
        }
        try {
            groups.AddClass(QStringLiteral("Teams"), className);
            QFAIL("no exception");
        } catch (const ENVLookupException&) {
        }
        // The refused class made no group and left the others as they were.
        QCOMPARE(groups.ToStringList(), QStringList({"Teams"}));
        QCOMPARE(namesOf(groups.ClassesOf(QStringLiteral("Teams"))), QStringList({"TNVTstTeam"}));
    }
};

QTEST_GUILESS_MAIN(TestNVVaultObjectRegistries)
#include "tst_NVVaultObjectRegistries.moc"
