#include "model/QXModelTable.h"
#include "model/MScoring.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/stream/VaultObjectStream.h"
#include "platform/ValueStream.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace VaultMetadata;

namespace {

const QString ModelResource = QStringLiteral(":/VaultObjects.Model");

QByteArray resourceBytes() {
    QFile resource(ModelResource);
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return resource.readAll();
}

QStringList namesOf(const TVaultAttributeMap* map) {
    QStringList names;
    for (const TVaultAttributeMetadata* item : *map)
        names.append(item->Name());
    return names;
}

// Reads the properties of one record (name, value ... up to vaNull) into an object by name, as the
// object stream does: through the class registry's setters.
void readProperties(TReader& reader, TObject* object) {
    while (!reader.EndOfList()) {
        const QString name = reader.ReadStr();
        const PropertyInfo* info = FindPropInfo(object, name);
        QVERIFY2(info, qPrintable(name));
        QVariant value;
        switch (reader.NextValue()) {
        case vaIdent:
            value = int(info->enumNames.indexOf(reader.ReadIdent()));
            QVERIFY(value.toInt() >= 0);
            break;
        case vaFalse:
        case vaTrue:
            value = reader.ReadBoolean();
            break;
        case vaInt8:
        case vaInt16:
            value = reader.ReadInteger();
            break;
        case vaString:
            value = reader.ReadString();
            break;
        default:
            QFAIL(qPrintable("unexpected tag " + ValueStream::ValueTypeName(reader.NextValue())));
        }
        SetPropValue(object, name, value);
    }
    reader.ReadListEnd();
}

void readModel(TReader& reader, TVaultClassMetadatas* classes) {
    QCOMPARE(reader.ReadStr(), QStringLiteral("TVaultClassMetadatas"));
    while (!reader.EndOfList()) {
        QCOMPARE(reader.ReadStr(), QStringLiteral("TVaultClassMetadata"));
        TVaultClassMetadata* cls = classes->Add();
        readProperties(reader, cls);
        if (!reader.EndOfList()) {
            QCOMPARE(reader.ReadStr(), QStringLiteral("TVaultAttributeMetadatas"));
            while (!reader.EndOfList()) {
                QCOMPARE(reader.ReadStr(), QStringLiteral("TVaultAttributeMetadata"));
                readProperties(reader, cls->AttributeMetadatas()->Add());
                reader.ReadListEnd();
            }
            reader.ReadListEnd();
            reader.ReadListEnd();
        }
        reader.ReadListEnd();
    }
    reader.ReadListEnd();
    reader.ReadListEnd();
}

// Every streamed property of an item, as text.
QStringList propertiesOf(const TObject* object) {
    QStringList result;
    for (const PropertyInfo* p : object->ClassType().AllProperties())
        result.append(p->name + u'=' + p->get(object).toString());
    return result;
}

void compareModels(const TVaultClassMetadatas* actual, const TVaultClassMetadatas* expected) {
    QCOMPARE(actual->Count(), expected->Count());
    for (int i = 0; i < expected->Count(); ++i) {
        auto* e = static_cast<TVaultClassMetadata*>(expected->Items(i));
        auto* a = static_cast<TVaultClassMetadata*>(actual->Items(i));
        QCOMPARE(propertiesOf(a), propertiesOf(e));
        QCOMPARE(a->AttributeMetadatas()->Count(), e->AttributeMetadatas()->Count());
        for (int j = 0; j < e->AttributeMetadatas()->Count(); ++j)
            QCOMPARE(propertiesOf(a->AttributeMetadatas()->Items(j)),
                     propertiesOf(e->AttributeMetadatas()->Items(j)));
    }
}

void loadTable(TVaultClassMetadatas* table) {
    VaultModelTable::LoadInto(table, QXModelTable::Classes());
}

} // namespace

// The game's model as the program holds it: the table's rows, the resource the build writes from
// them, and what start-up reads back.
class TestQXModelTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MScoring::RegisterClasses(); }

    // Documents written by earlier versions are read against this schema: a change to a list that moves,
    // renames or retypes an attribute shows here as a changed byte.
    void resourceIsTheReviewedSchema() {
        QFile reviewed(QStringLiteral(COURTLOG_TEST_DATA "/VaultObjects.Model"));
        QVERIFY(reviewed.open(QIODevice::ReadOnly));
        QCOMPARE(resourceBytes(), reviewed.readAll());
    }

    void modelHoldsTheProgramsClasses() {
        TVaultClassMetadatas* classes = GlobalModel()->ClassMetadatas();
        QCOMPARE(classes->Count(), 17);
        QStringList names;
        classes->GetItemNames(names);
        QCOMPARE(names, QStringList({"TNVVaultObject", "TQXObject", "TQXIdSequence", "TQXProperty",
                                     "TQXEventType", "TQXShootType", "TQXEvent", "TQXShoot", "TQXShootingMap",
                                     "TQXGame", "TQXPlayer", "TQXTeam", "TQXTimeOut", "TQXFoul", "TQXTeamReb",
                                     "TQXQuarter", "TQXScoring"}));
        int attributes = 0;
        for (int i = 0; i < classes->Count(); ++i) {
            QCOMPARE(classes->Items(i)->Persistence(), peEmbedded);
            attributes += classes->Items(i)->AttributeMetadatas()->Count();
        }
        QCOMPARE(attributes, 173);

        TVaultAttributeMetadata* description =
            VaultGetClassMetadata("tnvvaultobject")->AttributeMetadatas()->Find("description");
        QCOMPARE(description->Size(), 200);
        QCOMPARE(description->StorageName(), QStringLiteral("DX"));
        QCOMPARE(description->FieldName(), QStringLiteral("DX"));
        QVERIFY(description->IsIndexed() && description->IsRequired() && !description->IsUnique());
        QCOMPARE(description->ClassMetadataName(), QStringLiteral("TNVVaultObject"));
    }

    void attributesOfTheModel_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("defaultValue");
        QTest::addColumn<QString>("objectClass");
        QTest::addColumn<QString>("editMask");
        QTest::newRow("shot map type") << "TQXGame"
                                       << "ShootingMapType"
                                       << "String" << 3 << "STD"
                                       << ""
                                       << "";
        QTest::newRow("use shot map") << "TQXGame"
                                      << "UseShootingMap"
                                      << "Boolean" << 0 << "True"
                                      << ""
                                      << "";
        QTest::newRow("game date") << "TQXGame"
                                   << "Date_Time"
                                   << "DateTime" << 0 << ""
                                   << ""
                                   << "!99/99/9999 99:99;1; ";
        QTest::newRow("opponents") << "TQXGame"
                                   << "Opponents"
                                   << "Part" << 0 << ""
                                   << "TQXTeam"
                                   << "";
        QTest::newRow("events") << "TQXGame"
                                << "Events"
                                << "Parts" << 0 << ""
                                << "TQXEvent"
                                << "";
        QTest::newRow("attempts") << "TQXPlayer"
                                  << "TOT_T2"
                                  << "Integer" << 0 << "-1"
                                  << ""
                                  << "";
        QTest::newRow("played time") << "TQXPlayer"
                                     << "Played_Time"
                                     << "Time" << 0 << ""
                                     << ""
                                     << "!99:99;1; ";
        QTest::newRow("weight") << "TQXPlayer"
                                << "Weight"
                                << "Float" << 0 << ""
                                << ""
                                << "";
        QTest::newRow("team attempts") << "TQXTeam"
                                       << "TOT_T3"
                                       << "Integer" << 0 << ""
                                       << ""
                                       << "";
        QTest::newRow("rules file") << "TQXScoring"
                                    << "NomeFile"
                                    << "String" << 255 << ""
                                    << ""
                                    << "";
        QTest::newRow("foul timer") << "TQXFoul"
                                    << "Timer"
                                    << "DateTime" << 0 << ""
                                    << ""
                                    << "";
    }

    void attributesOfTheModel() {
        QFETCH(QString, cls);
        QFETCH(QString, attribute);
        QFETCH(QString, typeName);
        QFETCH(int, size);
        QFETCH(QString, defaultValue);
        QFETCH(QString, objectClass);
        QFETCH(QString, editMask);
        TVaultAttributeMetadata* item = VaultGetClassMetadata(cls)->AttributeMetadatas()->Find(attribute);
        QVERIFY(item);
        QCOMPARE(item->Name(), attribute);
        QCOMPARE(item->AttributeTypeName(), typeName);
        QCOMPARE(item->Size(), size);
        QCOMPARE(item->DefaultValue(), defaultValue);
        QCOMPARE(item->ObjectClassName(), objectClass);
        QCOMPARE(item->EditMask(), editMask);
    }

    void memberMapListsOwnAttributesFirst() {
        QCOMPARE(namesOf(VaultGetClassMetadata("TQXEvent")->MemberMap()),
                 QStringList({"IdTipo", "EventTime", "EventDateTime", "IdPlayer", "EventProperty",
                              "IdGameTime", "IdTeamPlayer", "Description", "UpdateTimeStamp"}));
        const QStringList game = namesOf(VaultGetClassMetadata("TQXGame")->MemberMap());
        QCOMPARE(game.size(), 33);
        QCOMPARE(game.first(), QStringLiteral("Opponents"));
        QCOMPARE(game.mid(30), QStringList({"Original_quarter_count", "Description", "UpdateTimeStamp"}));
        QCOMPARE(VaultGetClassMetadata("TQXPlayer")->MemberMap()->Count(), 43);
        QCOMPARE(VaultGetClassMetadata("TQXTeam")->MemberMap()->Count(), 45);
    }

    void assignCopiesAttributesAndKeepsOwnership() {
        TVaultClassMetadata* player = VaultGetClassMetadata("TQXPlayer");
        TVaultClassMetadatas model;
        TVaultClassMetadata* copy = model.Add();
        copy->Assign(player);
        QCOMPARE(copy->Name(), QStringLiteral("TQXPlayer"));
        QCOMPARE(copy->ParentName(), QStringLiteral("TNVVaultObject"));
        QCOMPARE(copy->AttributeMetadatas()->Count(), 41);
        TVaultAttributeMetadata* tot = copy->AttributeMetadatas()->Find("TOT_T1");
        QCOMPARE(tot->DefaultValue(), QStringLiteral("-1"));
        QCOMPARE(tot->ClassMetadata(), copy);
        QVERIFY(copy->AttributeMetadatas()->Items(0) != player->AttributeMetadatas()->Items(0));
        QVERIFY(copy->Equals(player));
    }
    void resourceHoldsTheModelTable() {
        QFile resource(ModelResource);
        QVERIFY(resource.open(QIODevice::ReadOnly));
        TReader reader(&resource);
        TVaultClassMetadatas read;
        readModel(reader, &read);
        QVERIFY(resource.atEnd());

        TVaultClassMetadatas* model = VaultMetadata::GlobalModel()->ClassMetadatas();
        QCOMPARE(read.Count(), model->Count());
        for (int i = 0; i < model->Count(); ++i) {
            TVaultClassMetadata* expected = model->Items(i);
            TVaultClassMetadata* actual = read.Items(i);
            QCOMPARE(propertiesOf(actual), propertiesOf(expected));
            QCOMPARE(actual->AttributeMetadatas()->Count(), expected->AttributeMetadatas()->Count());
            for (int j = 0; j < expected->AttributeMetadatas()->Count(); ++j)
                QCOMPARE(propertiesOf(actual->AttributeMetadatas()->Items(j)),
                         propertiesOf(expected->AttributeMetadatas()->Items(j)));
        }
    }

    void resourceUsesOnlyTheModelsTags() {
        QFile resource(ModelResource);
        QVERIFY(resource.open(QIODevice::ReadOnly));
        const QByteArray bytes = resource.readAll();
        // "Size" 200 of Description goes as a 16-bit integer, 32 of an identifier as an 8-bit one.
        QVERIFY(bytes.contains(QByteArray("\x04Size\x03\xc8\x00", 8)));
        QVERIFY(bytes.contains(QByteArray("\x04Size\x02\x20", 7)));
        QVERIFY(bytes.contains(QByteArray("\x0bPersistence\x07\x0apeEmbedded")));
        QVERIFY(bytes.startsWith(QByteArray("\x14TVaultClassMetadatas\x13TVaultClassMetadata")));
    }
    void startUpReadsTheModelResource() {
        TVaultClassMetadatas table;
        loadTable(&table);
        QCOMPARE(table.Count(), 17);
        compareModels(VaultMetadata::GlobalModel()->ClassMetadatas(), &table);
    }

    void theResourceReadsBackAsTheTable() {
        const QByteArray bytes = resourceBytes();
        QVERIFY(!bytes.isEmpty());
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TVaultClassMetadatas read;
        read.Add()->SetName(QStringLiteral("left over"));
        VaultObjectStream::ReadObjectFromStream(&buffer, &read);
        QVERIFY(buffer.atEnd());
        TVaultClassMetadatas table;
        loadTable(&table);
        compareModels(&read, &table);
    }

    // Written back, the model gives the very bytes of the resource: the same properties are left
    // out, in the same order, with the same tags.
    void writingTheModelGivesTheResourceBytes() {
        TVaultClassMetadatas table;
        loadTable(&table);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        VaultObjectStream::WriteObjectToStream(&buffer, &table);
        QCOMPARE(buffer.data(), resourceBytes());
    }

    void readingAModelCreatesItsCollection() {
        QBuffer buffer;
        buffer.setData(resourceBytes());
        buffer.open(QIODevice::ReadOnly);
        std::unique_ptr<TObject> read(VaultObjectStream::ReadObjectFromStream(&buffer, nullptr));
        auto* classes = dynamic_cast<TVaultClassMetadatas*>(read.get());
        QVERIFY(classes);
        QCOMPARE(classes->Count(), 17);
        QCOMPARE(classes->Find(QStringLiteral("TQXGame"))->MemberMap()->Count(), 33);
    }
};

QTEST_GUILESS_MAIN(TestQXModelTable)
#include "tst_QXModelTable.moc"
