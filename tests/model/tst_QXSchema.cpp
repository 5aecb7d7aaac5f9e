#include "ModelFixture.h"

#include "model/MScoring.h"
#include "model/QXFakeConnector.h"
#include "model/QXModelTable.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultObject.h"

#include <QTest>

namespace {

// The attribute types an accessor reads as a number, and what its published property must say.
PropertyKind kindOf(TVaultAttributeType type) {
    switch (type) {
    case atInteger:
        return PropertyKind::Integer;
    case atString:
        return PropertyKind::String;
    case atBoolean:
        return PropertyKind::Boolean;
    case atFloat:
        return PropertyKind::Float;
    case atDateTime:
    case atTime:
        return PropertyKind::DateTime;
    case atPart:
        return PropertyKind::Object;
    default:
        return PropertyKind(-1);
    }
}

// Writes a value of its own into every plain attribute of the object (distinct within each kind, short
// enough for the smallest size), straight into the attribute so that no setter runs.
void fillDistinctValues(TVaultObject* object) {
    int number = 0;
    for (int i = 0; i < object->AttributeCount(); ++i) {
        TVaultAttribute* attribute = object->Attributes(i);
        ++number;
        switch (attribute->AttributeType()) {
        case atInteger:
            attribute->SetAsInteger(100 + number);
            break;
        case atString:
            attribute->SetAsString(QString(QChar(u'A' + number % 26)));
            break;
        case atFloat:
            attribute->SetAsFloat(number / 64.0);
            break;
        case atDateTime:
        case atTime:
            attribute->SetAsDateTime(number / 64.0);
            break;
        default:
            break;
        }
    }
}

// The stored value of an attribute as its published property answers it.
QVariant storedValue(const TVaultAttribute* attribute) {
    switch (attribute->AttributeType()) {
    case atInteger:
        return attribute->AsInteger();
    case atString:
        return attribute->AsString();
    case atBoolean:
        return attribute->AsBoolean();
    case atFloat:
        return attribute->AsFloat();
    case atPart:
        return QVariant::fromValue<TObject*>(attribute->AsObject());
    default:
        return attribute->AsDateTime();
    }
}

} // namespace

// The attribute lists drive the model's accessors and its property table: these tests hold every
// published property of an attribute to the attribute it names.
class TestQXSchema : public ModelFixture::ModelTest {
    Q_OBJECT
private slots:
    void publishedAttributes_data() {
        QTest::addColumn<QString>("className");
        // Published attributes whose getter answers a value made from other attributes and leaves its own
        // alone.
        QTest::addColumn<QStringList>("readElsewhere");
        for (const auto& cls : QXModelTable::Classes()) {
            const QString name = QString::fromLatin1(cls.name);
            if (cls.attributes.empty() || name == QLatin1String("TNVVaultObject")) continue;
            QStringList readElsewhere;
            if (name == QLatin1String("TQXTeam")) readElsewhere << QStringLiteral("LogoFullPath");
            QTest::newRow(cls.name) << name << readElsewhere;
        }
    }

    // A property named after an attribute is published with the attribute's kind (a date or a time as a
    // date-time), and its getter reads that very attribute: once the getter ran (some compute their value
    // and store it), what it answered is what the attribute holds. Every attribute holds a value of its own
    // beforehand, so a getter that reads a neighbour answers the neighbour's value.
    void publishedAttributes() {
        QFETCH(QString, className);
        QFETCH(QStringList, readElsewhere);
        TVaultPtr<TVaultObject> object(TVaultObject::Create(className, QXFakeConnector::FakeConnector()));
        fillDistinctValues(object.get());
        QStringList published, notTheirOwn;
        for (const PropertyInfo* property : object->ClassType().AllProperties()) {
            TVaultAttribute* attribute = object->FindAttribute(property->name);
            // The description is recomputed from the object's context, which a lone object lacks.
            if (!attribute || property->name == QLatin1String("Description")) continue;
            published << property->name;
            QVERIFY2(property->kind == kindOf(attribute->AttributeType()), qPrintable(property->name));
            const QVariant answered = property->get(object.get());
            if (answered != storedValue(attribute)) notTheirOwn << property->name;
        }
        QVERIFY(!published.isEmpty());
        QCOMPARE(notTheirOwn, readElsewhere);
    }
};

QTEST_GUILESS_MAIN(TestQXSchema)
#include "tst_QXSchema.moc"
