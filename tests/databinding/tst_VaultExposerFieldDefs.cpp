// The fields an exposer without declared fields makes from its record class: the type each kind of
// property gets, sizes and flags from the attribute metadata, class-typed properties followed into dotted
// paths without running in circles, containers as nested datasets, and the events that steer it all.

#include "ExposerFixture.h"

using namespace ExposerFixture;
using namespace ModelFixture;

namespace {

QStringList fieldNames(const TDataSet& ds) {
    QStringList names;
    for (const auto& field : ds.Fields())
        names << field->FieldName();
    return names;
}

} // namespace

class TestVaultExposerFieldDefs : public ModelTest {
    Q_OBJECT

    TVaultPtr<TExpThing> box;

    std::unique_ptr<TTestExposer> thingsExposer(TVaultFieldOptions options = foThorough) {
        auto exposer = std::make_unique<TTestExposer>(box.get());
        exposer->SetContainerName(QStringLiteral("Items"));
        exposer->SetMode(TVaultAccessMode::amContent);
        exposer->SetFieldOptions(options);
        return exposer;
    }

private slots:
    void initTestCase() { RegisterThing(); }
    void init() {
        box = Make<TExpThing>();
        AddThing(box.get(), QStringLiteral("abc"));
    }
    void cleanup() { box.reset(); }

    void typeOfEachKind_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("string with a size") << "Name" << int(ftString) << 10 << false;
        QTest::newRow("string without a size") << "Code" << int(ftString) << 255 << false;
        QTest::newRow("plain member") << "Label" << int(ftString) << 255 << false;
        QTest::newRow("enumeration over an enum attribute") << "Kind" << int(ftInteger) << 0 << false;
        QTest::newRow("enumeration without metadata") << "Mood" << int(ftString) << 255 << true;
        QTest::newRow("Boolean over a Boolean attribute") << "Flag" << int(ftBoolean) << 0 << false;
        QTest::newRow("Boolean without metadata") << "Busy" << int(ftBoolean) << 0 << true;
        QTest::newRow("date") << "Day" << int(ftDate) << 0 << false;
        QTest::newRow("time") << "Clock" << int(ftTime) << 0 << false;
        QTest::newRow("date-time") << "When" << int(ftDateTime) << 0 << false;
        QTest::newRow("currency") << "Price" << int(ftBCD) << 0 << false;
        QTest::newRow("float") << "Ratio" << int(ftFloat) << 0 << false;
        QTest::newRow("integer") << "Counter" << int(ftInteger) << 0 << false;
        QTest::newRow("memo") << "Notes" << int(ftMemo) << 0 << false;
        QTest::newRow("blob") << "Data" << int(ftBlob) << 0 << false;
        QTest::newRow("derived, without a setter") << "Shout" << int(ftString) << 255 << true;
        QTest::newRow("parts container") << "Items" << int(ftDataSet) << 0 << false;
        QTest::newRow("references container") << "Links" << int(ftDataSet) << 0 << false;
        QTest::newRow("property of a class-typed property") << "Partner.Name" << int(ftString) << 10 << false;
        QTest::newRow("container of a class-typed property")
            << "Partner.Items" << int(ftDataSet) << 0 << false;
        QTest::newRow("64-bit integer") << "Big" << int(ftUnknown) << 0 << false;
        QTest::newRow("the object without foObjects") << "Self" << int(ftUnknown) << 0 << false;
        QTest::newRow("class-typed without foObjects") << "Partner" << int(ftUnknown) << 0 << false;
    }
    void typeOfEachKind() {
        QFETCH(QString, field);
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(bool, readOnly);
        auto ex = thingsExposer();
        ex->Open();
        const TFieldDef* def = ex->FieldDefs().Find(field);
        if (type == ftUnknown) {
            QVERIFY2(!def, qPrintable(field));
            QVERIFY(!ex->FindField(field));
            return;
        }
        QVERIFY2(def, qPrintable(field));
        QCOMPARE(int(def->DataType), type);
        QCOMPARE(def->Size, size);
        QCOMPARE(def->Attributes.testFlag(faReadonly), readOnly);
        QCOMPARE(ex->FieldByName(field)->ReadOnly(), readOnly);
        QCOMPARE(def->Precision, type == ftBCD ? 18 : 0);
    }

    // The definitions come sorted by name ignoring case, "Self" among them when objects are fields.
    void sortedWithTheObjects() {
        auto ex = thingsExposer(TVaultFieldOptions(foObjects) | foThorough);
        ex->Open();
        QStringList names;
        for (int i = 0; i < ex->FieldDefs().Count(); ++i)
            names << ex->FieldDefs().Items(i).Name;
        QStringList sorted = names;
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        QCOMPARE(names, sorted);
        QCOMPARE(fieldNames(*ex), names);
        QVERIFY(names.contains("Self"));
        QCOMPARE(ex->FieldByName("Self")->DataType(), ftLargeint);
        QCOMPARE(ex->FieldByName("Partner")->DataType(), ftLargeint);

        // objects alone: the class-typed property is a field, its properties are not
        auto flat = thingsExposer(foObjects);
        flat->Open();
        QVERIFY(flat->FindField("Partner"));
        QVERIFY(!flat->FindField("Partner.Name"));
    }

    // A property that leads back to its own class is followed once per chain; the include event may
    // ask for one more level by name.
    void recursionEndsOncePerChain() {
        auto ex = thingsExposer();
        ex->Open();
        QVERIFY(ex->FindField("Partner.Name"));
        QVERIFY(!ex->FindField("Partner.Partner.Name"));
        ex->Close();

        ex->OnIncludeField = [](TVaultCustomExposer*, const QString& name, bool& include) {
            if (name == QLatin1String("Partner.Partner")) include = true;
            if (name == QLatin1String("Code")) include = false;
        };
        ex->Open();
        QVERIFY(ex->FindField("Partner.Partner.Name"));
        QVERIFY(!ex->FindField("Partner.Partner.Partner.Name"));
        QVERIFY(!ex->FindField("Code"));
        QVERIFY(ex->FindField("Partner.Code"));
        ex->Close();

        ex->OnIncludeField = nullptr;
        QStringList asked;
        ex->OnAddClassFieldDef = [&asked](const QString& name, bool& breakProcess) {
            asked << name;
            breakProcess = true;
        };
        ex->Open();
        QCOMPARE(asked, QStringList{"Partner"});
        QVERIFY(!ex->FindField("Partner.Name"));
    }

    // Metadata shapes the fields: display widths (12 without one), labels, the currency look, the key
    // flag of an indexed attribute; a loaded record gives the edit mask and the valid characters.
    void fieldsFromTheMetadata() {
        int inits = 0;
        auto ex = thingsExposer();
        ex->OnInitField = [&inits](TVaultCustomExposer*, TField*) { ++inits; };
        ex->OnInitFieldDef = [](TVaultCustomExposer*, TFieldDef& def) {
            if (def.Name == QLatin1String("Code")) def.Size = 4;
        };
        ex->Open();
        QCOMPARE(inits, ex->FieldCount());
        TField* name = ex->FieldByName("Name");
        QCOMPARE(name->DisplayWidth(), 8);
        QCOMPARE(name->DisplayLabel(), QStringLiteral("Thing name"));
        QVERIFY(name->ProviderFlags().testFlag(pfInKey));
        QCOMPARE(ex->FieldByName("Code")->DisplayWidth(), 12);
        QCOMPARE(ex->FieldByName("Code")->Size(), 4);
        QVERIFY(!ex->FieldByName("Code")->ProviderFlags().testFlag(pfInKey));
        QVERIFY(qobject_cast<TBCDField*>(ex->FieldByName("Price"))->IsCurrency());
        QCOMPARE(name->EditMask(), QStringLiteral(">aaa;0; "));
        for (QChar c : QStringLiteral("abcx"))
            QVERIFY(name->IsValidChar(c));
        QVERIFY(!name->IsValidChar(u'd'));
    }

    // The game's players: their Id is a key field, a time attribute a time field.
    void modelClassKeys() {
        TVaultPtr<TQXTeam> team = Make<TQXTeam>();
        AddPlayer(team.get(), QStringLiteral("P1"), QStringLiteral("Anna"));
        TTestExposer ex(team.get());
        ex.SetContainerName(QStringLiteral("Players"));
        ex.SetMode(TVaultAccessMode::amContent);
        ex.Open();
        QVERIFY(ex.FieldByName("Id")->ProviderFlags().testFlag(pfInKey));
        QCOMPARE(ex.FieldByName("Played_Time")->DataType(), ftTime);
        QCOMPARE(ex.FieldByName("Id")->AsString(), QStringLiteral("P1"));
    }

    // Declared fields are the exposer's whole field list: nothing is derived from the class.
    void declaredFields() {
        auto ex = thingsExposer();
        ex->AddField<TStringField>(QStringLiteral("Name"))->SetSize(2);
        ex->AddField<TIntegerField>(QStringLiteral("Counter"));
        ex->Open();
        QCOMPARE(fieldNames(*ex), (QStringList{"Name", "Counter"}));
        QCOMPARE(ex->FieldDefs().Count(), 2);
        QCOMPARE(ex->FieldByName("Name")->AsString(), QStringLiteral("ab"));
        QVERIFY(!ex->IsDefaultFields());
        ex->Close();
        QCOMPARE(ex->FieldCount(), 2);
    }

    // A declared Id shorter than the objects' Ids grows to 32 characters, so that no record cuts one.
    void declaredIdHoldsWholeIds() {
        TVaultPtr<TQXTeam> team = Make<TQXTeam>();
        const QString id = QStringLiteral("PLAYER-0123456789-ABCDEFGHIJ");
        AddPlayer(team.get(), id, QStringLiteral("Anna"));
        TTestExposer ex(team.get());
        ex.SetContainerName(QStringLiteral("Players"));
        ex.SetMode(TVaultAccessMode::amContent);
        ex.AddField<TStringField>(QStringLiteral("Id"))->SetSize(20);
        ex.AddField<TStringField>(QStringLiteral("PlayerName"))->SetSize(3);
        ex.Open();
        QCOMPARE(ex.FieldByName("Id")->Size(), 32);
        QCOMPARE(ex.FieldByName("Id")->AsString(), id);
        QCOMPARE(ex.FieldByName("PlayerName")->AsString(), QStringLiteral("Ann"));
    }

    // A nested exposer makes container fields of its own only when asked to.
    void containersOfANestedExposer() {
        auto parent = thingsExposer();
        parent->Open();
        TVaultPtr<TExpThing> inner = Make<TExpThing>();
        TTestExposer nested(inner.get());
        nested.SetContainerName(QStringLiteral("Items"));
        nested.SetMode(TVaultAccessMode::amContent);
        nested.SetDataSetField(qobject_cast<TDataSetField*>(parent->FieldByName("Items")));
        nested.Open();
        QVERIFY(!nested.FindField("Items"));
        QVERIFY(nested.FindField("Name"));
        nested.SetFieldOptions(TVaultFieldOptions(foThorough) | foRecurseNesting);
        QVERIFY(nested.Active());
        QVERIFY(nested.FindField("Items"));
        nested.Close();
        nested.SetDataSetField(nullptr);
    }

    // Wide text follows the connector: asking for the other setting is refused.
    void unicodeFollowsTheConnector() {
        auto ex = thingsExposer();
        QCOMPARE(ex->UseUnicode(), false);
        ex->Open();
        QCOMPARE(messageOf([&] { ex->SetUseUnicode(true); }),
                 QStringLiteral("Error: Unicode of exposer don't match with Unicode of connector in use."));
        ex->SetUseUnicode(false);
        QCOMPARE(ex->FieldByName("Name")->DataType(), ftString);
    }
};

QTEST_MAIN(TestVaultExposerFieldDefs)
#include "tst_VaultExposerFieldDefs.moc"
