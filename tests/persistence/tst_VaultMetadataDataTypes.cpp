#include "persistence/object/VaultConnector.h"
#include "persistence/metadata/VaultMetadata.h"

#include <QTest>

using namespace VaultMetadata;

class TestVaultMetadataDataTypes : public QObject {
    Q_OBJECT
private slots:
    void fieldTypesOfAttributeTypes_data() {
        QTest::addColumn<int>("attributeType");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("unicode");
        QTest::addColumn<int>("fieldType");
        QTest::newRow("string") << int(atString) << int(TVaultStreamFormat::sfBinary) << false
                                << int(ftString);
        QTest::newRow("wide string") << int(atString) << int(TVaultStreamFormat::sfBinary) << true
                                     << int(ftWideString);
        QTest::newRow("reference is its Id")
            << int(atReference) << int(TVaultStreamFormat::sfXML) << true << int(ftWideString);
        QTest::newRow("graphic") << int(atGraphic) << int(TVaultStreamFormat::sfXML) << false << int(ftBlob);
        QTest::newRow("parts, binary")
            << int(atParts) << int(TVaultStreamFormat::sfBinary) << false << int(ftBlob);
        QTest::newRow("parts, XML") << int(atParts) << int(TVaultStreamFormat::sfXML) << true
                                    << int(ftWideMemo);
        QTest::newRow("time") << int(atTime) << int(TVaultStreamFormat::sfBinary) << false << int(ftTime);
        QTest::newRow("enumeration is its ordinal")
            << int(atEnum) << int(TVaultStreamFormat::sfBinary) << false << int(ftInteger);
        QTest::newRow("unknown") << int(atUnknown) << int(TVaultStreamFormat::sfBinary) << false
                                 << int(ftString);
    }
    void fieldTypesOfAttributeTypes() {
        QFETCH(int, attributeType);
        QFETCH(int, format);
        QFETCH(bool, unicode);
        QFETCH(int, fieldType);
        const TVaultDataType dataType =
            VaultAttributeTypeToDataType(TVaultAttributeType(attributeType), TVaultStreamFormat(format));
        QCOMPARE(int(VaultDataTypeToFieldType(dataType, unicode)), fieldType);
    }

    void aValueOutsideTheDataTypesHasNoFieldType() {
        try {
            VaultDataTypeToFieldType(TVaultDataType(int(TVaultDataType::dtEnum) + 1), false);
            QFAIL("no error");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Unsupported datatype: 11"));
        }
    }
};

QTEST_GUILESS_MAIN(TestVaultMetadataDataTypes)
#include "tst_VaultMetadataDataTypes.moc"
