#include "model/QXFakeConnector.h"
#include "model/MScoring.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultComplex.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "model/QXModelTable.h"
#include "persistence/object/VaultObject.h"
#include "persistence/library/VaultStartup.h"

#include <QTest>

namespace {
// Every class of the model table is the model's own; a class of the table that the model did not
// register would be stood in for by an instance whose run-time class is the table's class. What is
// tested here is that the metadata of every model class makes a complete object on the program's
// connector.
class TTstModelObject : public TVaultObject {
public:
    explicit TTstModelObject(const ClassInfo* info) : m_info(info) {}
    const ClassInfo& ClassType() const override { return *m_info; }

private:
    const ClassInfo* m_info;
};

void registerStandIns() {
    MScoring::RegisterClasses();
    VaultStartup::VaultStartup();
    VaultRegisterObjectClasses();
    for (const auto& cls : QXModelTable::Classes()) {
        const QString name = QString::fromLatin1(cls.name);
        if (ClassRegistry::Find(name)) continue;
        const QString parentName = QString::fromLatin1(cls.parentName);
        const ClassInfo* parent =
            parentName.isEmpty() ? &TVaultObject::StaticClassInfo() : &ClassRegistry::Get(parentName);
        ClassRegistry::Register(name, parent,
                                [name] { return new TTstModelObject(ClassRegistry::Find(name)); });
        VaultMetadata::VaultRegisterClass(ClassRegistry::Get(name));
    }
}
} // namespace

class TestQXFakeConnector : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { registerStandIns(); }

    void theConnectorIsOneAndHasNoBroker() {
        TQXFakeConnector* connector = QXFakeConnector::FakeConnector();
        QCOMPARE(QXFakeConnector::FakeConnector(), connector);
        QCOMPARE(connector->Broker(), nullptr);
        QCOMPARE(connector->ConnectionDefClass(), nullptr);
        QVERIFY(!connector->IsDefault());
        connector->Connect();
        connector->Disconnect();
        QVERIFY(!connector->Connected());
        connector->StartTransaction();
        QVERIFY(connector->InTransaction());
        connector->CommitTransaction();
        QVERIFY(!connector->InTransaction());
        QCOMPARE(connector->GenerateId(nullptr).size(), 32);
    }

    void everyModelClassIsCreatedFromItsMetadata_data() {
        QTest::addColumn<QString>("className");
        for (const auto& cls : QXModelTable::Classes())
            if (QLatin1String(cls.name) != QLatin1String("TNVVaultObject"))
                QTest::newRow(cls.name) << cls.name;
    }
    void everyModelClassIsCreatedFromItsMetadata() {
        QFETCH(QString, className);
        TQXFakeConnector* connector = QXFakeConnector::FakeConnector();
        TVaultPtr<TVaultObject> object(TVaultObject::Create(className.toUpper(), connector));
        QCOMPARE(object->ClassName(), className);
        QCOMPARE(object->Connector(), connector);
        const TVaultAttributeMap* map = object->Metadata()->MemberMap();
        QCOMPARE(object->AttributeCount(), map->Count());
        for (int i = 0; i < map->Count(); ++i) {
            TVaultAttribute* attribute = object->Attributes(i);
            QCOMPARE(attribute->Name(), map->Items(i)->Name());
            QCOMPARE(attribute->AttributeType(), map->Items(i)->AttributeType());
            QCOMPARE(attribute->Owner(), object.get());
            // Parts make their objects of the declared class on the same connector.
            if (auto* part = dynamic_cast<TVaultPart*>(attribute)) {
                QCOMPARE(part->Value()->ClassName(), map->Items(i)->ObjectClassName());
                QCOMPARE(part->Value()->Connector(), connector);
                QCOMPARE(part->Value()->Owner(), object.get());
            }
        }
        // Only the classes whose creation hook fills in values start changed.
        const bool filledOnCreation = QStringList{"TQXGame", "TQXPlayer", "TQXScoring"}.contains(className);
        QCOMPARE(object->IsChanged(), filledOnCreation);
        TVaultPtr<TVaultObject> copy(object->Clone());
        QCOMPARE(copy->ClassName(), className);
    }

    void theGameOwnsItsGraph() {
        TQXFakeConnector* connector = QXFakeConnector::FakeConnector();
        TVaultPtr<TVaultObject> game(TVaultObject::Create(QStringLiteral("TQXGame"), connector));
        TVaultObject* team = attr(game.get(), "Team");
        TVaultObject* player = TVaultObject::Create(QStringLiteral("TQXPlayer"), connector);
        team->ContainerByName(QStringLiteral("Players"))->Add(player);
        TVaultObject* map =
            static_cast<TVaultPart*>(player->AttributeByName(QStringLiteral("ShootingMap")))->Value();
        map->ContainerByName(QStringLiteral("Tiri"))
            ->Add(TVaultObject::Create(QStringLiteral("TQXShoot"), connector));
        game->Unchanged();
        player->AttributeByName(QStringLiteral("Number"))->SetAsInteger(12);
        QVERIFY(game->IsChanged());
        QCOMPARE(player->Owner(), team);
        QCOMPARE(team->Owner(), game.get());
        // The metadata's default is -1; a new player starts its attempts at 0.
        QCOMPARE(player->AttributeByName(QStringLiteral("TOT_T1"))->AsInteger(), 0);
    }

private:
    static TVaultObject* attr(TVaultObject* object, const char* partName) {
        return static_cast<TVaultPart*>(object->AttributeByName(QString::fromLatin1(partName)))->Value();
    }
};

QTEST_GUILESS_MAIN(TestQXFakeConnector)
#include "tst_QXFakeConnector.moc"
