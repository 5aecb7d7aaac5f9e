/*
 * Exercises property access by dotted path, such as Captain.Number, on two small classes
 * registered for the purpose. A path is followed from the team through its captain to the last
 * property, which is then read, written through its setter or compared with an expected value.
 * Registration has to run before any path is looked up, so initTestCase does it. The comparison
 * tests cover single values first, then properties of an object, with the same option flags.
 */
#include "persistence/stream/VaultPropPaths.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QTest>

using namespace VaultPropPaths;

namespace {

enum TRole { roGuard, roForward, roCenter };

class TPlayerInfo : public TObject {
    COURTLOG_CLASSINFO(TPlayerInfo)
public:
    QString Name() const { return m_name; }
    // Trimming makes the setter visible from outside: a value that comes back without its blanks
    // must have passed through here and not straight into the field.
    void SetName(const QString& v) { m_name = v.trimmed(); }
    int Number() const { return m_number; }
    void SetNumber(int v) { m_number = v; }
    double Height() const { return m_height; }
    void SetHeight(double v) { m_height = v; }
    TRole Role() const { return m_role; }
    void SetRole(TRole v) { m_role = v; }

private:
    QString m_name;
    int m_number = 0;
    double m_height = 0;
    TRole m_role = roCenter;
};

class TTeamInfo : public TObject {
    COURTLOG_CLASSINFO(TTeamInfo)
public:
    QString Coach() const { return m_coach; }
    void SetCoach(const QString& v) { m_coach = v; }
    TPlayerInfo* Captain() const { return m_captain; }
    void SetCaptain(TPlayerInfo* v) { m_captain = v; }

private:
    QString m_coach;
    // Not owned: the class never deletes it, and the tests point it at objects on the stack.
    TPlayerInfo* m_captain = nullptr;
};

COURTLOG_DEFINE_CLASSINFO(TPlayerInfo, TObject, ([] { return new TPlayerInfo; }))
COURTLOG_DEFINE_CLASSINFO(TTeamInfo, TObject, ([] { return new TTeamInfo; }))

void registerClasses() {
    // Keeps a second call from adding the same properties to the shared class information again.
    static bool done = false;
    if (done) return;
    done = true;
    auto& player = ClassRegistry::Editable(TPlayerInfo::StaticClassInfo());
    player.AddProperty(MakeProperty("Name", &TPlayerInfo::Name, &TPlayerInfo::SetName));
    player.AddProperty(MakeProperty("Number", &TPlayerInfo::Number, &TPlayerInfo::SetNumber));
    player.AddProperty(MakeProperty("Height", &TPlayerInfo::Height, &TPlayerInfo::SetHeight));
    PropertyInfo role = MakeProperty("Role", &TPlayerInfo::Role, &TPlayerInfo::SetRole);
    // The names stand in the order of TRole, because a value is matched to its name by position:
    // roForward is 1 and so is the index of its name. A new role must be added at the same place
    // in both lists.
    role.enumNames = {"roGuard", "roForward", "roCenter"};
    player.AddProperty(role);
    auto& team = ClassRegistry::Editable(TTeamInfo::StaticClassInfo());
    team.AddProperty(MakeProperty("Coach", &TTeamInfo::Coach, &TTeamInfo::SetCoach));
    team.AddProperty(MakeProperty("Captain", &TTeamInfo::Captain, &TTeamInfo::SetCaptain));
}

// Tells Null from unassigned. QVariant::isNull is also true for an invalid variant, so isValid is
// needed to keep the two apart.
bool isNull(const QVariant& v) {
    return v.isValid() && v.isNull();
}

} // namespace

class TestVaultPropPaths : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerClasses(); }

    void readingThroughObjects() {
        TTeamInfo team;
        TPlayerInfo captain;
        team.SetCoach("Messina");
        captain.SetName("Gigi");
        captain.SetNumber(7);
        // Through a property that holds no object the answer is unassigned; a misspelt path is Null.
        QVERIFY(!VaultGetProperty(&team, "Captain.Name").isValid());
        team.SetCaptain(&captain);
        // Path parts match without regard to case, although the properties were registered as
        // Captain and Name.
        QCOMPARE(VaultGetProperty(&team, "captain.name").toString(), QStringLiteral("Gigi"));
        QCOMPARE(VaultGetProperty(&team, "Captain.Number").toInt(), 7);
        // An enumeration is read as its name, not its number; this is the default role of a new
        // player.
        QCOMPARE(VaultGetProperty(&team, "Captain.Role").toString(), QStringLiteral("roCenter"));
        QVERIFY(isNull(VaultGetProperty(&team, "Captain.Nmae")));
        QVERIFY(isNull(VaultGetProperty(&team, "Coach.Name"))); // not an object property
        QVERIFY(!VaultGetProperty(nullptr, "Coach").isValid());
        // The path self is not a registered property; it yields the address of the object as a
        // number.
        QCOMPARE(VaultGetProperty(&team, "self").toLongLong(), qint64(quintptr(&team)));

        // Goes in as the object the path starts from and comes out as the one that holds the last
        // property, here moved from team to captain. A caller needs that object to use the
        // returned property information.
        TObject* instance = &team;
        const PropertyInfo* info = VaultGetPropInfo(&team.ClassType(), "Captain.Height", &instance);
        QVERIFY(info);
        QCOMPARE(info->name, QStringLiteral("Height"));
        QCOMPARE(instance, &captain);
        QVERIFY(VaultGetPropInfo(nullptr, "Coach") == nullptr);
    }

    void writingRunsTheSetters() {
        // The text 1.98 below converts only with a point as decimal separator, so the format must
        // not depend on the machine.
        ScopedFormatSettings pinned(FormatSettings::Invariant());
        TTeamInfo team;
        TPlayerInfo captain;
        team.SetCaptain(&captain);
        // The result is the value read back after the write, so it shows what the setter made of
        // the text.
        QCOMPARE(VaultSetProperty(&team, "Captain.Name", QStringLiteral("  Dino ")).toString(),
                 QStringLiteral("Dino"));
        QCOMPARE(captain.Name(), QStringLiteral("Dino"));
        QCOMPARE(VaultSetProperty(&team, "Captain.Role", QStringLiteral("ROFORWARD")).toString(),
                 QStringLiteral("roForward"));
        // The role moves from roCenter to roForward, roGuard and back to roCenter. Each step
        // expects a value other than the one before, so a write that did nothing would be noticed.
        VaultSetProperty(&team, "Captain.Role", QString());
        QCOMPARE(captain.Role(), roGuard);
        VaultSetProperty(&team, "Captain.Role", 2);
        QCOMPARE(captain.Role(), roCenter);
        VaultSetProperty(&team, "Captain.Number", QStringLiteral("12"));
        QCOMPARE(captain.Number(), 12);
        VaultSetProperty(&team, "Captain.Height", QStringLiteral("1.98"));
        QCOMPARE(captain.Height(), 1.98);
        QVERIFY_THROWS_EXCEPTION(EConvertError,
                                 VaultSetProperty(&team, "Captain.Number", QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(EPropertyError,
                                 VaultSetProperty(&team, "Captain.Role", QStringLiteral("roCoach")));
        // Null writes nothing.
        VaultSetProperty(&team, "Captain.Number", QVariant::fromValue(nullptr));
        // Also shows that the failed conversion of "x" left the earlier 12 in place.
        QCOMPARE(captain.Number(), 12);

        TPlayerInfo other;
        // An object property takes a TObject pointer. The same kind of address passed as an
        // integer is refused, so the number that self returns cannot be written back as a
        // reference.
        VaultSetProperty(&team, "Captain", QVariant::fromValue<TObject*>(&other));
        QCOMPARE(team.Captain(), &other);
        QVERIFY_THROWS_EXCEPTION(EPropertyError,
                                 VaultSetProperty(&team, "Captain", qint64(quintptr(&captain))));
        QCOMPARE(team.Captain(), &other);
    }

    void enumNames() {
        QStringList strings{"stale"};
        // The last argument is the number of leading characters to drop: 2 turns atInteger into
        // Integer. The old content of the list is replaced, not extended.
        VaultGetEnumNames({"atInteger", "atString"}, strings, 2);
        QCOMPARE(strings, QStringList({"Integer", "String"}));
    }

    void sameValues_data() {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same numbers") << QVariant(2.5) << QVariant(2.5) << 0 << true;
        QTest::newRow("integers of two sizes") << QVariant(7) << QVariant(qint64(7)) << 0 << true;
        // Integer width does not matter, but an integer never equals a float here, even when both
        // are 7.
        QTest::newRow("integer and float differ in type") << QVariant(7) << QVariant(7.0) << 0 << false;
        QTest::newRow("texts with case") << QVariant("Gigi") << QVariant("gigi") << 0 << false;
        QTest::newRow("texts without case")
            << QVariant("Gigi") << QVariant("gigi") << int(moCaseInsensitive) << true;
        // The second value is the fragment and the first the full text, so swapping them changes
        // the answer, as the next row shows.
        QTest::newRow("partial") << QVariant("Gigliola") << QVariant("Gig") << int(moPartial) << true;
        QTest::newRow("partial is one-sided")
            << QVariant("Gig") << QVariant("Gigliola") << int(moPartial) << false;
        // Unassigned equals zero and Null equals empty text, yet neither row makes them equal to
        // everything: Null against 1 is false.
        QTest::newRow("empty counts as zero") << QVariant() << QVariant(0) << 0 << true;
        QTest::newRow("null counts as empty text")
            << QVariant::fromValue(nullptr) << QVariant("") << 0 << true;
        QTest::newRow("null is not one") << QVariant::fromValue(nullptr) << QVariant(1) << 0 << false;
        QTest::newRow("number and text") << QVariant(1) << QVariant("1") << 0 << false;
        QTest::newRow("different Booleans") << QVariant(true) << QVariant(false) << 0 << false;
    }

    void sameValues() {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(int, options);
        QFETCH(bool, equal);
        QCOMPARE(VaultSameValue(a, b, options), equal);
    }

    void matchingProperties() {
        TTeamInfo team;
        TPlayerInfo captain;
        team.SetCaptain(&captain);
        team.SetCoach("Ettore Messina");
        captain.SetNumber(7);
        // Both flags are needed: the fragment is shorter than the coach's name and differs from it
        // in the first capital.
        QVERIFY(VaultMatchProperty(&team, "Coach", QStringLiteral("ettore"), moPartial | moCaseInsensitive));
        QVERIFY(!VaultMatchProperty(&team, "Coach", QStringLiteral("ettore"), moPartial));
        // Paths and values are paired by position and every pair has to match. With 8 in place of
        // 7 the coach still agrees, but the whole call returns false.
        QVERIFY(VaultMatchProperties(&team, {"Coach", "Captain.Number"},
                                     QVariantList{QStringLiteral("Ettore Messina"), 7}, 0));
        QVERIFY(!VaultMatchProperties(&team, {"Coach", "Captain.Number"},
                                      QVariantList{QStringLiteral("Ettore Messina"), 8}, 0));
        // A single path may take its value directly, without a list around it. With no paths there
        // is nothing to disagree, so the result is true whatever the value.
        QVERIFY(VaultMatchProperties(&team, {"Captain.Number"}, 7, 0));
        QVERIFY(VaultMatchProperties(&team, {}, 7, 0));
    }
};

QTEST_GUILESS_MAIN(TestVaultPropPaths)
#include "tst_VaultPropPaths.moc"
