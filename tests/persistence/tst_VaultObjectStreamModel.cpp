#include "RecordBytes.h"

#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/library/VaultStartup.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

namespace {

QByteArray resourceBytes() {
    QFile resource(QStringLiteral(":/VaultObjects.Model"));
    if (!resource.open(QIODevice::ReadOnly)) return {};
    return resource.readAll();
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

} // namespace

class TestVaultObjectStreamModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { VaultStartup::VaultStartup(); }

    void startUpReadsTheModelResource() {
        TVaultClassMetadatas table;
        VaultModelTable::LoadInto(&table);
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
        VaultModelTable::LoadInto(&table);
        compareModels(&read, &table);
    }

    // Written back, the model gives the very bytes of the resource: the same properties are left
    // out, in the same order, with the same tags.
    void writingTheModelGivesTheResourceBytes() {
        TVaultClassMetadatas table;
        VaultModelTable::LoadInto(&table);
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
        QCOMPARE(classes->Find(QStringLiteral("TQXGame"))->MemberMap()->Count(), 32);
    }

    void refusedItems_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("error");
        const QByteArray end(1, '\0');
        QTest::newRow("unknown property") << str("TVaultClassMetadatas") + str("TVaultClassMetadata") +
                                                 str("Colour") + "\x02\x01" + end + end + end + end
                                          << "EPropertyError Property Colour does not exist";
        QTest::newRow("unknown enumeration name")
            << str("TVaultClassMetadatas") + str("TVaultClassMetadata") + str("Persistence") + "\x07\x06" +
                   "peLost" + end + end + end + end
            << "EReadError Invalid property value";
        QTest::newRow("an item of another collection")
            << str("TVaultClassMetadatas") + str("TVaultAttributeMetadata") + end + end + end + end
            << "EVaultError Invalid class TVaultAttributeMetadata. Expected TVaultClassMetadata";
    }

    void refusedItems() {
        QFETCH(QByteArray, record);
        QFETCH(QString, error);
        QBuffer buffer;
        buffer.setData(record);
        buffer.open(QIODevice::ReadOnly);
        TVaultClassMetadatas classes;
        QString raised;
        try {
            VaultObjectStream::ReadObjectFromStream(&buffer, &classes);
        } catch (const Exception& e) {
            raised = QLatin1String(e.ClassName()) + u' ' + e.Message();
        }
        QCOMPARE(raised, error);
    }
};

QTEST_GUILESS_MAIN(TestVaultObjectStreamModel)
#include "tst_VaultObjectStreamModel.moc"
