#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/library/VaultStartup.h"
#include "platform/ValueStream.h"

#include <QFile>
#include <QTest>

namespace {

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

} // namespace

class TestVaultModelResource : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { VaultStartup::VaultStartup(); }

    void resourceHoldsTheModelTable() {
        QFile resource(QStringLiteral(":/VaultObjects.Model"));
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
        QFile resource(QStringLiteral(":/VaultObjects.Model"));
        QVERIFY(resource.open(QIODevice::ReadOnly));
        const QByteArray bytes = resource.readAll();
        // "Size" 200 of Description goes as a 16-bit integer, 32 of an identifier as an 8-bit one.
        QVERIFY(bytes.contains(QByteArray("\x04Size\x03\xc8\x00", 8)));
        QVERIFY(bytes.contains(QByteArray("\x04Size\x02\x20", 7)));
        QVERIFY(bytes.contains(QByteArray("\x0bPersistence\x07\x0apeEmbedded")));
        QVERIFY(bytes.startsWith(QByteArray("\x14TVaultClassMetadatas\x13TVaultClassMetadata")));
    }
};

QTEST_GUILESS_MAIN(TestVaultModelResource)
#include "tst_VaultModelResource.moc"
