// The metadata as the persistent objects use it: categories of the object-valued kinds, the classes
// they hold, and attributes found by dotted paths.

#include "VaultTestModel.h"

#include <QTest>

using namespace VaultMetadata;

namespace {
TVaultAttributeMetadata* rootAttribute(const char* name) {
    return VaultGetClassMetadata("TTstRoot")->AttributeMetadatas()->Find(QString::fromLatin1(name));
}

template <class F> QString messageOf(F&& f) {
    try {
        f();
    } catch (const EVaultError& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}
} // namespace

class TestVaultMetadataObjects : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setupTestModel(); }

    void categories_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("category");
        QTest::addColumn<QString>("className");
        QTest::newRow("string") << "Title" << int(acSimple) << "TVaultString";
        QTest::newRow("time") << "Clock" << int(acSimple) << "TVaultTime";
        QTest::newRow("part") << "Detail" << int(acElement) << "TVaultPart";
        QTest::newRow("reference") << "Link" << int(acElement) << "TVaultReference";
        QTest::newRow("parts") << "Items" << int(acContainer) << "TVaultParts";
        QTest::newRow("references") << "Links" << int(acContainer) << "TVaultReferences";
    }

    void categories() {
        QFETCH(QString, name);
        QFETCH(int, category);
        QFETCH(QString, className);
        TVaultAttributeMetadata* item = rootAttribute(qPrintable(name));
        QCOMPARE(int(item->Category()), category);
        QCOMPARE(item->AttributeClassName(), className);
        QCOMPARE(item->AttributeClass()->Name(), className);
    }

    void heldClasses() {
        QCOMPARE(rootAttribute("Items")->ObjectClass(), &TTstItem::StaticClassInfo());
        QCOMPARE(rootAttribute("Items")->ObjectClassMetadata(), VaultGetClassMetadata("TTstItem"));
        QVERIFY(rootAttribute("Items")->IsDefault());
        QVERIFY(!rootAttribute("Detail")->IsDefault());
        TVaultAttributeMetadata loose;
        QCOMPARE(loose.ObjectClass(), &TVaultObject::StaticClassInfo());
        loose.SetObjectClassName("TVaultInteger");
        QCOMPARE(messageOf([&] { loose.ObjectClass(); }),
                 QStringLiteral("Class TVaultInteger not registered"));
        QCOMPARE(VaultFindClass("ttstleaf"), &TTstLeaf::StaticClassInfo());
        QVERIFY(VaultRegisteredClasses().contains(&TTstRoot::StaticClassInfo()));
    }

    void attributesKnowTheirOwner() {
        TTstConnector connector;
        auto root = make<TTstRoot>(&connector);
        TVaultAttribute* title = root->AttributeByName("title");
        QCOMPARE(title->Owner(), root.get());
        QCOMPARE(title->Metadata(), rootAttribute("Title"));
    }

    void attributesByPath() {
        TTstConnector connector;
        auto root = make<TTstRoot>(&connector);
        TVaultAttribute* title = root->AttributeByName("Title");
        auto* detail = attr<TVaultPart>(root.get(), "Detail");
        auto* link = attr<TVaultReference>(root.get(), "Link");
        QCOMPARE(VaultFindAttribute("title", root.get(), false), title);
        QVERIFY(VaultFindAttribute(QString(), root.get(), true) == nullptr);
        QVERIFY(VaultFindAttribute("Title", nullptr, true) == nullptr);
        // A part or reference without an object ends the walk at itself.
        QCOMPARE(VaultFindAttribute("Link.Name", root.get(), true), link);
        TVaultObject* part = detail->Value();
        QCOMPARE(VaultFindAttribute("Detail.Qty", root.get(), true), part->AttributeByName("Qty"));
        QVERIFY(VaultFindAttribute("Detail.Missing", root.get(), false) == nullptr);
        QCOMPARE(messageOf([&] { VaultFindAttribute("Detail.Missing", root.get(), true); }),
                 QStringLiteral("Attribute 'Missing' not found for class TTstItem "));
    }

    void pathsThroughOtherAttributesAreInvalid_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("simple attribute") << "Title.Count"
                                          << "Attribute 'Count' not found for class TVaultString ";
        QTest::newRow("container") << "Items.Name"
                                   << "Attribute 'Name' not found for class TVaultParts ";
        QTest::newRow("misspelt") << "Titel.Count"
                                  << "Attribute 'Titel' not found for class TTstRoot ";
    }

    void pathsThroughOtherAttributesAreInvalid() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        TTstConnector connector;
        auto root = make<TTstRoot>(&connector);
        // "Count" exists on the root: it must not be found through "Title".
        QVERIFY(VaultFindAttribute(path, root.get(), false) == nullptr);
        QCOMPARE(messageOf([&] { VaultFindAttribute(path, root.get(), true); }), message);
    }
};

QTEST_GUILESS_MAIN(TestVaultMetadataObjects)
#include "tst_VaultMetadataObjects.moc"
