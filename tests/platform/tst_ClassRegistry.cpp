/*
 * Checks the run-time class registry: lookup by name, creation through factories, inherited class
 * functions and access to properties by name. TAnimal and TDog carry the properties, while the
 * TVehicle family carries functions for making and releasing objects. The macros define the class
 * infos, and initTestCase adds the properties before the tests run. The registry is shared by all
 * the tests, so what one of them changes there stays for the next unless it is undone.
 */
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
        // Lets a test prove that setting by name went through the setter, and how often.
        ++setterRuns;
    }
    QString Name() const { return m_name; }
    // Stores something other than what it was given, so that reading back "REX" after setting
    // "rex" shows that the setter ran.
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

// A family whose root sets class functions: made with an owner, given back through a counter.
class TVehicle : public TObject {
    COURTLOG_CLASSINFO(TVehicle)
public:
    // Only noted by vehicleWith; the vehicle does not delete it.
    TObject* owner = nullptr;
};
class TCar : public TVehicle {
    COURTLOG_CLASSINFO(TCar)
};
class TTruck : public TVehicle {
    COURTLOG_CLASSINFO(TTruck)
};

int releasedVehicles = 0;

// cls decides which class is made, so one function serves the whole family. The cast requires cls
// to be TVehicle or a descendant.
TObject* vehicleWith(const ClassInfo& cls, TObject* arg) {
    auto* vehicle = static_cast<TVehicle*>(cls.Create());
    vehicle->owner = arg;
    return vehicle;
}
void releaseVehicle(TObject* object) {
    ++releasedVehicles;
    delete object;
}
// Leaves owner null, and is a function of its own so that its address differs from vehicleWith.
TObject* truckWith(const ClassInfo& cls, TObject*) {
    return cls.Create();
}

// Only the root names the two functions; TCar and TTruck below get them by inheritance.
COURTLOG_DEFINE_CLASSINFO_FUNCTIONS(TVehicle, TObject, ([] { return new TVehicle; }), vehicleWith,
                                    releaseVehicle)
COURTLOG_DEFINE_CLASSINFO(TCar, TVehicle, ([] { return new TCar; }))
COURTLOG_DEFINE_CLASSINFO(TTruck, TVehicle, ([] { return new TTruck; }))

void registerClasses() {
    // A second call does nothing, so the properties are not added twice.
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
        // Find answers an unknown name with null, while Get raises.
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
        // The names used from here on differ in case on purpose, to show that no spelling keeps a
        // leftover entry.
        ClassRegistry::Register(QStringLiteral("TTemporary"), &TObject::StaticClassInfo(), {});
        QVERIFY(ClassRegistry::Find("TTemporary") != nullptr);
        ClassRegistry::Unregister(QStringLiteral("ttemporary"));
        QVERIFY(ClassRegistry::Find("TTemporary") == nullptr);
        QVERIFY(ClassRegistry::Find("TTEMPORARY") == nullptr);
        // Removing a name that is already gone must pass quietly.
        ClassRegistry::Unregister(QStringLiteral("TTemporary"));
        // Registered anew, both spellings must lead to this entry and not to the earlier one.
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
        // TObject has a class info but cannot be made through it.
        QVERIFY_THROWS_EXCEPTION(EAbstractError, TObject::StaticClassInfo().Create());
    }

    // Each class function comes from the nearest class that set it: a descendant that sets only its
    // own making still gives objects back the way its ancestor does.
    void classFunctionsComeFromTheNearestClassThatSetsThem() {
        // The null release means "not set here", so the search goes on to TVehicle. This setting
        // lasts for the rest of the run.
        ClassRegistry::Editable(TTruck::StaticClassInfo()).SetClassFunctions(truckWith, nullptr);
        const ClassInfo& car = TCar::StaticClassInfo();
        QVERIFY(car.CreateWith() == &vehicleWith);
        QVERIFY(car.Release() == &releaseVehicle);
        QVERIFY(TTruck::StaticClassInfo().CreateWith() == &truckWith);
        QVERIFY(TTruck::StaticClassInfo().Release() == &releaseVehicle);
        // Where no class up the line sets a function, the answer is null.
        QVERIFY(TAnimal::StaticClassInfo().CreateWith() == nullptr);
        QVERIFY(TDog::StaticClassInfo().Release() == nullptr);

        TDog owner;
        // car appears twice: first to find the function, then to tell it which class to make.
        TObject* made = car.CreateWith()(car, &owner);
        QCOMPARE(made->ClassName(), QStringLiteral("TCar"));
        QCOMPARE(static_cast<TVehicle*>(made)->owner, &owner);
        releasedVehicles = 0;
        // The function is found through the object's own class. It deletes the object, so made
        // must not be used afterwards.
        made->ClassType().Release()(made);
        QCOMPARE(releasedVehicles, 1);
    }

    void propertiesByNameRunTheSetter() {
        TDog dog;
        SetPropValue(&dog, "legs", 3);
        QCOMPARE(dog.Legs(), 3);
        QCOMPARE(dog.setterRuns, 1);
        SetPropValue(&dog, "NAME", QStringLiteral("rex"));
        QCOMPARE(GetPropValue(&dog, "Name").toString(), QStringLiteral("REX"));
        QCOMPARE(GetPropValue(&dog, "Barks").toBool(), true);
        // Barks was added without a setter, so writing it raises.
        QVERIFY_THROWS_EXCEPTION(EPropertyError, SetPropValue(&dog, "Barks", false));
        try {
            GetPropValue(&dog, "Tail");
            QFAIL("no exception");
        } catch (const EPropertyError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Property Tail does not exist"));
        }
        const auto all = TDog::StaticClassInfo().AllProperties();
        // Two properties come from TAnimal and one from TDog. The ancestor's stand first, which
        // puts Legs at the front.
        QCOMPARE(all.size(), size_t(3));
        QCOMPARE(all.front()->name, QStringLiteral("Legs"));
    }
};

QTEST_GUILESS_MAIN(TestClassRegistry)
#include "tst_ClassRegistry.moc"
