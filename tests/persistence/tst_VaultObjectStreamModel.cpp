/*
 * Feeds hand-built byte records to the object reader and compares the class name and message of
 * the exception each one raises. Qt Test calls refusedItems once for each row of
 * refusedItems_data, after the startup call in initTestCase has run once.
 */
#include "RecordBytes.h"

#include "persistence/metadata/VaultMetadata.h"
#include "persistence/stream/VaultObjectStream.h"
#include "persistence/library/VaultStartup.h"

#include <QBuffer>
#include <QTest>

class TestVaultObjectStreamModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { VaultStartup::VaultStartup(); }

    void refusedItems_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("error");
        // Built from a size and a character, because appending the literal "\0" would add an empty
        // string and no byte.
        const QByteArray end(1, '\0');
        QTest::newRow("unknown property") << str("TVaultClassMetadatas") + str("TVaultClassMetadata") +
                                                 str("Colour") + "\x02\x01" + end + end + end + end
                                          << "EPropertyError Property Colour does not exist";
        // The 06 byte is the length of peLost, six letters, so a name of another length needs
        // another count.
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
        // QBuffer ignores setData while it is open, so the data goes in first.
        buffer.setData(record);
        buffer.open(QIODevice::ReadOnly);
        TVaultClassMetadatas classes;
        // Stays empty when nothing is thrown, and the comparison then fails, since each row
        // expects a text.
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
