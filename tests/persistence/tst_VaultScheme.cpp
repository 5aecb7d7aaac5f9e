// Database scheme metadata: field and index equality as a broker compares a database with the model, the
// data types of attribute types and the field types of data types, and the scheme's catalog.

#include "ObjectAccess.h"

#include "persistence/metadata/VaultScheme.h"

#include <QTest>

using enum TVaultDataType;
using enum TVaultFieldOption;
using enum TIndexOption;

namespace {
// A catalog that reports one table and one warning.
class TFakeCatalog : public TVaultCatalog {
public:
    using TVaultCatalog::TVaultCatalog;
    // Runs while the scheme takes over the catalog. The table goes straight into the collection
    // handed in, and the warning travels on to the scheme's OnWarning handler.
    void InitTableMetadatas(TVaultTableMetadatas* tables) override {
        tables->Add()->SetName(QStringLiteral("Games"));
        Warning(QStringLiteral("column Old ignored"));
    }
    // Counting destructions is how the test sees that the scheme owns its catalog and lets go of
    // it.
    ~TFakeCatalog() override { ++freed; }
    // Static, so it outlives each catalog and can be read after the object is gone; a test has to
    // reset it before relying on it.
    static inline int freed = 0;
};
} // namespace

class TestVaultScheme : public QObject {
    Q_OBJECT

private slots:
    void fieldEquality_data() {
        // Only the second field's name varies. The first is always "Lable", spelled that way on
        // purpose for the rows: "Label" below counts as a different name, so correcting one
        // spelling alone would turn results around.
        QTest::addColumn<QString>("otherName");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("otherType");
        QTest::addColumn<int>("alternate");      // -1: none; of the first field
        QTest::addColumn<int>("otherAlternate"); // -1: none; of the second field
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("otherSize");
        QTest::addColumn<bool>("equal");
        // The size rule follows the type of the field asked, so the answer may differ the other way round.
        QTest::addColumn<bool>("reverseEqual");
        QTest::newRow("same") << "Lable" << int(dtInteger) << int(dtInteger) << -1 << -1 << 4 << 4 << true
                              << true;
        QTest::newRow("name ignoring case")
            << "LABLE" << int(dtFloat) << int(dtFloat) << -1 << -1 << 0 << 0 << true << true;
        QTest::newRow("other name") << "Label" << int(dtFloat) << int(dtFloat) << -1 << -1 << 0 << 0 << false
                                    << false;
        QTest::newRow("other type") << "Lable" << int(dtFloat) << int(dtCurrency) << -1 << -1 << 0 << 0
                                    << false << false;
        // An alternate type on either side is enough: here the first field is Boolean but also
        // accepts Integer, in the next row the second field is Integer but also accepts Boolean.
        // Both rows hold in both directions.
        QTest::newRow("type among mine alternates")
            << "Lable" << int(dtBoolean) << int(dtInteger) << int(dtInteger) << -1 << 0 << 0 << true << true;
        QTest::newRow("type among the other's alternates")
            << "Lable" << int(dtBoolean) << int(dtInteger) << -1 << int(dtBoolean) << 0 << 0 << true << true;
        QTest::newRow("size counts for strings")
            << "Lable" << int(dtString) << int(dtString) << -1 << -1 << 30 << 40 << false << false;
        QTest::newRow("equal string sizes")
            << "Lable" << int(dtString) << int(dtString) << -1 << -1 << 30 << 30 << true << true;
        // 4 against 8 makes no difference for an integer, while 30 against 40 separates two
        // strings.
        QTest::newRow("size ignored for others")
            << "Lable" << int(dtInteger) << int(dtInteger) << -1 << -1 << 4 << 8 << true << true;
        // The one row whose answer depends on who is asked. The types agree through the first
        // field's memo alternate. Asked as a string, it also compares sizes, and 30 is not 0, so
        // the answer is false. Asked the other way, the memo field ignores size and the answer is
        // true.
        QTest::newRow("memo alternate of a long string")
            << "Lable" << int(dtString) << int(dtMemo) << int(dtMemo) << -1 << 30 << 0 << false << true;
    }
    void fieldEquality() {
        QFETCH(QString, otherName);
        QFETCH(int, type);
        QFETCH(int, otherType);
        QFETCH(int, alternate);
        QFETCH(int, otherAlternate);
        QFETCH(int, size);
        QFETCH(int, otherSize);
        QFETCH(bool, equal);
        QFETCH(bool, reverseEqual);
        TVaultTableMetadata table;
        TVaultFieldMetadata* a =
            table.FieldMetadatas()->AddFieldMetadata(QStringLiteral("Lable"), TVaultDataType(type), size, {});
        // The second field is required and the first isn't, yet rows such as "same" expect
        // equality, so options play no part in the comparison. Both fields share one table, in
        // most rows under the same name, which AddFieldMetadata therefore has to accept.
        TVaultFieldMetadata* b = table.FieldMetadatas()->AddFieldMetadata(
            otherName, TVaultDataType(otherType), otherSize, {foRequired});
        // -1 leaves the alternates unset; a cast of it would put a meaningless type into the set.
        if (alternate >= 0) a->SetAlternateDataTypes({TVaultDataType(alternate)});
        if (otherAlternate >= 0) b->SetAlternateDataTypes({TVaultDataType(otherAlternate)});
        QCOMPARE(a->Equals(b), equal);
        QCOMPARE(b->Equals(a), reverseEqual);
        QCOMPARE(a->TableMetadata(), &table);
    }

    void indexEqualityAndIndexedFields() {
        TVaultTableMetadata table;
        TVaultFieldMetadata* id =
            table.FieldMetadatas()->AddFieldMetadata(QStringLiteral("Id"), dtString, 32, {});
        TVaultFieldMetadata* name =
            table.FieldMetadatas()->AddFieldMetadata(QStringLiteral("Name"), dtString, 32, {});
        TVaultIndexMetadatas* indexes = table.IndexMetadatas();
        // The field list is one string separated by semicolons. "ID" has to match the field Id
        // despite its case, and Team may be listed although the table has no such field.
        TVaultIndexMetadata* pk =
            indexes->AddIndexMetadata(QStringLiteral("PK"), QStringLiteral("ID; Team"), {ixPrimary});
        QVERIFY(pk->IsFieldIndexed(id));
        QVERIFY(!pk->IsFieldIndexed(name));
        // The collection answers for all its indexes together: a field counts as indexed when one
        // of them lists it.
        QVERIFY(indexes->IsFieldIndexed(id));
        QVERIFY(!indexes->IsFieldIndexed(name));

        // Stands alone, outside any table, and still compares equal: "pk" matches "PK", and
        // "id;TEAM" matches "ID; Team", so neither case nor the blank after the semicolon counts.
        TVaultIndexMetadata other;
        other.SetName(QStringLiteral("pk"));
        other.SetFields(QStringLiteral("id;TEAM"));
        other.SetOptions({ixPrimary});
        QVERIFY(pk->Equals(&other));
        // Option sets must match exactly; one extra option is enough to make the indexes differ.
        other.SetOptions({ixPrimary, ixUnique});
        QVERIFY(!pk->Equals(&other));
        // The options go back to the matching set first, so that the swapped field order is the
        // only difference left. Order counts: Team;Id is another index than Id;Team.
        other.SetOptions({ixPrimary});
        other.SetFields(QStringLiteral("Team;Id"));
        QVERIFY(!pk->Equals(&other));
        // Lookups by name ignore case, and a name that isn't found gives null rather than an
        // error.
        QCOMPARE(table.FindIndexMetadata(QStringLiteral("pk")), pk);
        QCOMPARE(table.FindFieldMetadata(QStringLiteral("NAME")), name);
        QCOMPARE(table.FindFieldMetadata(QStringLiteral("Nope")), nullptr);
    }

    void assignCopiesFieldsAndIndexes() {
        TVaultTableMetadata source;
        source.SetName(QStringLiteral("Games"));
        TVaultFieldMetadata* field = source.FieldMetadatas()->AddFieldMetadata(
            QStringLiteral("Lable"), dtString, 40, {foRequired, foIndexed});
        field->SetAlternateDataTypes({dtMemo});
        source.IndexMetadatas()->AddIndexMetadata(QStringLiteral("IX"), QStringLiteral("Lable"), {ixUnique});
        TVaultTableMetadata copy;
        copy.Assign(&source);
        QCOMPARE(copy.Name(), QStringLiteral("Games"));
        QCOMPARE(copy.FieldMetadataCount(), 1);
        TVaultFieldMetadata* copied = copy.FindFieldMetadata(QStringLiteral("Lable"));
        QCOMPARE(copied->Size(), 40);
        QVERIFY(copied->Options() == (TVaultFieldOptions{foRequired, foIndexed}));
        QVERIFY(copied->AlternateDataTypes().Contains(dtMemo));
        // The copied field points to its new table. If it still named the source, it would refer
        // to a table that may be gone before the copy.
        QCOMPARE(copied->TableMetadata(), &copy);
        QCOMPARE(copy.IndexMetadataCount(), 1);
        // Compared by content, since the copy holds index objects of its own.
        QVERIFY(copy.FindIndexMetadata(QStringLiteral("IX"))
                    ->Equals(source.FindIndexMetadata(QStringLiteral("IX"))));
    }

    // Attribute type -> data type (by the scheme's blob format) -> dataset field type.
    void typeMappings_data() {
        // The enumerators travel through the data table as int and are cast back in typeMappings.
        QTest::addColumn<int>("attributeType");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("dataType");
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<int>("unicodeFieldType");
        const int bin = int(TVaultStreamFormat::sfBinary), xml = int(TVaultStreamFormat::sfXML);
        QTest::newRow("integer") << int(atInteger) << bin << int(dtInteger) << int(ftInteger)
                                 << int(ftInteger);
        QTest::newRow("float") << int(atFloat) << bin << int(dtFloat) << int(ftFloat) << int(ftFloat);
        QTest::newRow("currency") << int(atCurrency) << bin << int(dtCurrency) << int(ftCurrency)
                                  << int(ftCurrency);
        QTest::newRow("boolean") << int(atBoolean) << bin << int(dtBoolean) << int(ftBoolean)
                                 << int(ftBoolean);
        // Text is where the two field type columns part: the data type stays dtString, but the
        // Unicode variant asks for a wide field. Memos behave likewise.
        QTest::newRow("string") << int(atString) << bin << int(dtString) << int(ftString)
                                << int(ftWideString);
        QTest::newRow("date-time") << int(atDateTime) << bin << int(dtDateTime) << int(ftDateTime)
                                   << int(ftDateTime);
        // A blob stays a blob even when the scheme writes XML, as does the graphic below; the
        // format decides only for the parts and references at the end of the table.
        QTest::newRow("blob") << int(atBlob) << xml << int(dtBlob) << int(ftBlob) << int(ftBlob);
        QTest::newRow("memo") << int(atMemo) << bin << int(dtMemo) << int(ftMemo) << int(ftWideMemo);
        QTest::newRow("graphic") << int(atGraphic) << xml << int(dtBlob) << int(ftBlob) << int(ftBlob);
        QTest::newRow("reference") << int(atReference) << bin << int(dtString) << int(ftString)
                                   << int(ftWideString);
        QTest::newRow("date") << int(atDate) << bin << int(dtDate) << int(ftDate) << int(ftDate);
        QTest::newRow("time") << int(atTime) << bin << int(dtTime) << int(ftTime) << int(ftTime);
        // An enumeration keeps a data type of its own, but its dataset field is a plain integer.
        QTest::newRow("enumeration") << int(atEnum) << bin << int(dtEnum) << int(ftInteger) << int(ftInteger);
        // A type without a mapping of its own falls back to string instead of failing.
        QTest::newRow("unknown") << int(atUnknown) << bin << int(dtString) << int(ftString)
                                 << int(ftWideString);
        // Embedded objects are stored in the scheme's stream format, so that format picks the
        // column: binary needs a blob, while XML and JSON are text and go into a memo.
        QTest::newRow("part, binary") << int(atPart) << bin << int(dtBlob) << int(ftBlob) << int(ftBlob);
        QTest::newRow("parts, XML") << int(atParts) << xml << int(dtMemo) << int(ftMemo) << int(ftWideMemo);
        QTest::newRow("references, JSON") << int(atReferences) << int(TVaultStreamFormat::sfJSON)
                                          << int(dtMemo) << int(ftMemo) << int(ftWideMemo);
    }
    void typeMappings() {
        QFETCH(int, attributeType);
        QFETCH(int, format);
        QFETCH(int, dataType);
        QFETCH(int, fieldType);
        QFETCH(int, unicodeFieldType);
        TVaultScheme scheme;
        // Has to come before the mapping, which reads the format from the scheme.
        scheme.SetBlobStreamFormat(TVaultStreamFormat(format));
        const TVaultDataType mapped = scheme.AttributeTypeToDataType(TVaultAttributeType(attributeType));
        QCOMPARE(int(mapped), dataType);
        // The flag selects between the narrow and the Unicode field type; the data type passed in
        // is the same for both.
        QCOMPARE(int(VaultMetadata::VaultDataTypeToFieldType(mapped, false)), fieldType);
        QCOMPARE(int(VaultMetadata::VaultDataTypeToFieldType(mapped, true)), unicodeFieldType);
    }

    void aCatalogFillsTheSchemeAndReportsThroughIt() {
        TVaultScheme scheme;
        // The defaults of a fresh scheme, checked before anything is set on it.
        QCOMPARE(scheme.IdDataType(), dtString);
        QCOMPARE(scheme.IdSize(), 32);
        QCOMPARE(scheme.BlobStreamFormat(), TVaultStreamFormat::sfBinary);
        QStringList warnings;
        // Must be in place before SetCatalog, because the catalog is read inside that call and a
        // later handler would miss the warning. A failing QCOMPARE in here leaves only the lambda,
        // so the text would then be absent from the list as well.
        scheme.OnWarning = [&](TObject* sender, const QString& text) {
            QCOMPARE(sender, &scheme);
            warnings << text;
        };
        TFakeCatalog::freed = 0;
        // Hands over ownership and fills the scheme in the same step; the table and the warning
        // are there as soon as the call returns.
        scheme.SetCatalog(std::make_unique<TFakeCatalog>(&scheme));
        QCOMPARE(warnings, QStringList{"column Old ignored"});
        QCOMPARE(scheme.TableMetadataCount(), 1);
        TVaultTableMetadata* games = scheme.FindTableMetadata(QStringLiteral("GAMES"));
        QVERIFY(games);
        // The catalog only called Add() on the collection, so the link back to the scheme comes
        // from the collection.
        QCOMPARE(games->Scheme(), &scheme);
        // The fake overrides no features, so these three are the ones its base class reports by
        // default.
        QVERIFY(scheme.Catalog()->Features() ==
                (TVaultCatalogFeatures{TVaultCatalogFeature::cfReadTableInfo,
                                       TVaultCatalogFeature::cfReadColumnInfo,
                                       TVaultCatalogFeature::cfReadIndexInfo}));
        // Setting null releases the old catalog before the call returns, exactly once, as the
        // counter shows.
        scheme.SetCatalog(nullptr);
        QCOMPARE(TFakeCatalog::freed, 1);
        QCOMPARE(scheme.Catalog(), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestVaultScheme)
#include "tst_VaultScheme.moc"
