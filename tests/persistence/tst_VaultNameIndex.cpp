#include "VaultTestModel.h"

#include "persistence/metadata/VaultNameIndex.h"

#include <QScopeGuard>
#include <QTest>

namespace {

// The rule the index stands in for: the first name equal ignoring case.
int scan(const QStringList& names, const QString& name) {
    for (int i = 0; i < names.size(); ++i)
        if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

TVaultNameIndex indexOf(const QStringList& names) {
    return TVaultNameIndex(std::vector<QString>(names.begin(), names.end()));
}

} // namespace

class TestVaultNameIndex : public TstModelTest {
    Q_OBJECT
private slots:
    void findsAsTheCaseInsensitiveScanDoes_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("expected");
        const QStringList fields{"Id", "Name", "Points", "OK_T2", "KO_T2"};
        QTest::newRow("as declared") << fields << "Points" << 2;
        QTest::newRow("other case") << fields << "ok_t2" << 3;
        QTest::newRow("missing") << fields << "Point" << -1;
        QTest::newRow("longer") << fields << "Points2" << -1;
        QTest::newRow("empty, missing") << fields << "" << -1;
        QTest::newRow("empty, present") << QStringList{"A", ""} << "" << 1;
        QTest::newRow("none at all") << QStringList{} << "Id" << -1;
        QTest::newRow("first of twins") << QStringList{"Note", "Code", "CODE"} << "code" << 1;
        QTest::newRow("accented letters") << QStringList{"Età", "Città"} << "CITTÀ" << 1;
        QTest::newRow("sharp s is one letter") << QStringList{"Größe"} << "GRÖSSE" << -1;
        QTest::newRow("Greek final sigma") << QStringList{"ΛΌΓΟΣ"} << "λόγος" << 0;
        QTest::newRow("beyond 16 bits")
            << QStringList{"x", QStringLiteral("\U00010428a")} << QStringLiteral("\U00010400A") << 1;
        QStringList many;
        for (int i = 0; i < 300; ++i)
            many << QStringLiteral("Field%1").arg(i);
        QTest::newRow("many names") << many << "FIELD257" << 257;
        QTest::newRow("many names, missing") << many << "Field300" << -1;
    }

    void findsAsTheCaseInsensitiveScanDoes() {
        QFETCH(QStringList, names);
        QFETCH(QString, name);
        QFETCH(int, expected);
        QCOMPARE(scan(names, name), expected);
        QCOMPARE(indexOf(names).IndexOf(name), expected);
    }

    // An object finds its attributes under their names as they are now, also after its class's
    // attribute was renamed since the object was made.
    void renamedAttributeIsFoundUnderItsNewName() {
        TVaultPtr<TVaultObject> item(TVaultObject::Create(QStringLiteral("TTstItem"), &connector));
        TVaultAttribute* qty = item->AttributeByName(QStringLiteral("QTY"));
        TVaultAttributeMetadata* metadata = qty->Metadata();
        metadata->SetName(QStringLiteral("Quantity"));
        const auto restore = qScopeGuard([metadata] { metadata->SetName(QStringLiteral("Qty")); });
        QCOMPARE(item->FindAttribute(QStringLiteral("quantity")), qty);
        QVERIFY(item->FindAttribute(QStringLiteral("Qty")) == nullptr);
        QCOMPARE(VaultMetadata::VaultGetClassMetadata(QStringLiteral("TTstItem"))
                     ->MemberMap()
                     ->Find(QStringLiteral("QUANTITY")),
                 metadata);
    }

    // A class found by name, also after it was renamed or taken out of the model.
    void classesAreFoundAfterChanges() {
        TVaultClassMetadatas model;
        VaultModelTable::AddClass(&model, {"TFirst", "", {}});
        TVaultClassMetadata* second = VaultModelTable::AddClass(&model, {"TSecond", "", {}});
        QCOMPARE(model.Find(QStringLiteral("tsecond")), second);
        second->SetName(QStringLiteral("TRenamed"));
        QVERIFY(model.Find(QStringLiteral("TSecond")) == nullptr);
        QCOMPARE(model.Find(QStringLiteral("TRENAMED")), second);
        model.Remove(model.Find(QStringLiteral("TFirst")));
        QVERIFY(model.Find(QStringLiteral("TFirst")) == nullptr);
        QCOMPARE(model.Find(QStringLiteral("TRenamed")), second);
    }
};

QTEST_GUILESS_MAIN(TestVaultNameIndex)
#include "tst_VaultNameIndex.moc"
