#include "platform/ClassRegistry.h"
#include "platform/Exceptions.h"

#include <QTest>

namespace {
class TAnimal : public TObject {
    COURTLOG_CLASSINFO(TAnimal)
public:
    int Legs() const { return m_legs; }
    void SetLegs(int v) {
        m_legs = v;
        ++setterRuns;
    }
    QString Name() const { return m_name; }
    void SetName(const QString& v) { m_name = v.toUpper(); }
    int setterRuns = 0;

private:
    int m_legs = 4;
    QString m_name;
};

class TDog : public TAnimal {
    COURTLOG_CLASSINFO(TDog)
public:
    bool Barks() const { return true; }
};

COURTLOG_DEFINE_CLASSINFO(TAnimal, TObject, ([] { return new TAnimal; }))
COURTLOG_DEFINE_CLASSINFO(TDog, TAnimal, ([] { return new TDog; }))

void registerClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& animal = ClassRegistry::Editable(TAnimal::StaticClassInfo());
    animal.AddProperty(MakeProperty("Legs", &TAnimal::Legs, &TAnimal::SetLegs));
    animal.AddProperty(MakeProperty("Name", &TAnimal::Name, &TAnimal::SetName));
    auto& dog = ClassRegistry::Editable(TDog::StaticClassInfo());
    dog.AddProperty(MakeReadOnlyProperty("Barks", &TDog::Barks));
}
} // namespace

class TestClassRegistry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerClasses(); }

    void findByNameIgnoresCase() {
        QCOMPARE(ClassRegistry::Find("tdog"), &TDog::StaticClassInfo());
        QCOMPARE(ClassRegistry::Get("TANIMAL").Name(), QStringLiteral("TAnimal"));
        QVERIFY(ClassRegistry::Find("TCat") == nullptr);
        try {
            ClassRegistry::Get("TCat");
            QFAIL("no exception");
        } catch (const EClassNotFound& e) {
            QCOMPARE(e.Message(), QStringLiteral("Class TCat not found"));
        }
    }

    // Removing a class by any spelling of its name leaves it found under none.
    void unregisteredClassIsGoneUnderEveryName() {
        ClassRegistry::Register(QStringLiteral("TTemporary"), &TObject::StaticClassInfo(), {});
        QVERIFY(ClassRegistry::Find("TTemporary") != nullptr);
        ClassRegistry::Unregister(QStringLiteral("ttemporary"));
        QVERIFY(ClassRegistry::Find("TTemporary") == nullptr);
        QVERIFY(ClassRegistry::Find("TTEMPORARY") == nullptr);
        ClassRegistry::Unregister(QStringLiteral("TTemporary"));
        const ClassInfo& again = ClassRegistry::Register(QStringLiteral("TTemporary"), nullptr, {});
        QCOMPARE(ClassRegistry::Find("ttemporary"), &again);
        QCOMPARE(ClassRegistry::Find("TTemporary"), &again);
        ClassRegistry::Unregister(QStringLiteral("TTemporary"));
    }

    void factoryAndInheritance() {
        std::unique_ptr<TObject> o(ClassRegistry::Get("TDog").Create());
        QCOMPARE(o->ClassName(), QStringLiteral("TDog"));
        QVERIFY(o->InheritsFrom(TAnimal::StaticClassInfo()));
        QVERIFY(o->ClassType().InheritsFrom(QStringLiteral("tobject")));
        QVERIFY(!TAnimal::StaticClassInfo().InheritsFrom(&TDog::StaticClassInfo()));
        QVERIFY_THROWS_EXCEPTION(EAbstractError, TObject::StaticClassInfo().Create());
    }

    void propertiesByNameRunTheSetter() {
        TDog dog;
        SetPropValue(&dog, "legs", 3);
        QCOMPARE(dog.Legs(), 3);
        QCOMPARE(dog.setterRuns, 1);
        SetPropValue(&dog, "NAME", QStringLiteral("rex"));
        QCOMPARE(GetPropValue(&dog, "Name").toString(), QStringLiteral("REX"));
        QCOMPARE(GetPropValue(&dog, "Barks").toBool(), true);
        QVERIFY_THROWS_EXCEPTION(EPropertyError, SetPropValue(&dog, "Barks", false));
        try {
            GetPropValue(&dog, "Tail");
            QFAIL("no exception");
        } catch (const EPropertyError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Property Tail does not exist"));
        }
        const auto all = TDog::StaticClassInfo().AllProperties();
        QCOMPARE(all.size(), size_t(3));
        QCOMPARE(all.front()->name, QStringLiteral("Legs"));
    }
};

QTEST_GUILESS_MAIN(TestClassRegistry)
#include "tst_ClassRegistry.moc"
