/*
 * Checks how the shared data type objects convert a value between its stored form and text, YAML,
 * JSON, XML, query parameters and data set fields. A type object is looked up by name in a
 * factory, and a TEFNode pairs a value with such a type, so the tests fill a node, send it through
 * a conversion and compare what comes out. Where regional formats matter, pinned settings with a
 * decimal comma and day-first dates are put in place or passed in, so the results do not depend on
 * the machine. The field tests work on a small in-memory data set, which has to be opened before
 * its fields are used and put into edit mode before a field is written.
 */
#include "common/Failure.h"
#include "common/PinnedSettings.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/TraceDataSet.h"
#include "platform/db/DataValue.h"
#include "reports/ef/EFDataTypes.h"
#include "reports/ef/EFTree.h"

#include <QTest>

namespace {
// Looks the type up on every call, so comparing two results as pointers also checks that the
// factory hands out one shared object. An unknown name throws EEFError instead of returning null.
TEFDataType* Type(const char* name) {
    return TEFDataTypeFactory::Instance().GetDataType(QString::fromLatin1(name));
}

// One record holding one field "F" of the given type, open on that record.
struct OneFieldDataSet {
    // Owned here, so the field returned by Field() is valid only while this object lives.
    TTraceDataSet data;
    OneFieldDataSet(TFieldType type, const QVariant& value) {
        data.TraceGetRecord = false;
        // These three text types get a length of 20, which the texts used in the tests stay
        // within. The other types, memos included, are defined with size 0.
        const bool sized = type == ftString || type == ftFixedChar || type == ftWideString;
        // The field definition and the row have to be in place before Open, because the field
        // objects are reached through the opened data set.
        data.FieldDefs().Add(QStringLiteral("F"), type, sized ? 20 : 0);
        data.AddRow({value});
        data.Open();
    }
    TField& Field() { return *data.Fields()[0]; }
};
} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test itself:
// it fills the rows for the slot of the same name, which then runs once per row and reads its
// columns with QFETCH by name and exact type.
class TestEFDataTypes : public QObject {
    Q_OBJECT
private slots:
    // Lookup by name ignores case, as "datetime" finds DateTime, and lookup by class information
    // leads to the same object as lookup by name.
    void factoryGivesSharedInstances() {
        TEFDataType* first = Type("String");
        QCOMPARE(Type("String"), first);
        QCOMPARE(first->GetTypeName(), QStringLiteral("String"));
        QCOMPARE(Type("datetime")->GetTypeName(), QStringLiteral("DateTime"));
        QCOMPARE(TEFDataTypeFactory::Instance().GetDataType(TEFCurrencyDataType::StaticClassInfo()),
                 Type("Currency"));
        try {
            Type("Money");
            // Reached only when the lookup returns normally, so a missing exception fails the test
            // instead of passing unnoticed.
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Class Money not found."));
        }
        // The lists are compared item by item, so the order of registration counts as well as the
        // names. A newly registered type has to be added here at its place.
        QCOMPARE(TEFDataTypeRegistry::Instance().GetClassIds(),
                 QStringList({"String", "Memo", "Blob", "Integer", "Date", "Time", "DateTime", "Boolean",
                              "Float", "Currency", "Decimal", "Object"}));
    }

    void descriptiveAnswers() {
        // A length of 120 gives a display width of 80, so the width does not simply follow the
        // length.
        QCOMPARE(Type("String")->GetDefaultDisplayWidth(120), 80);
        // A String of size 0 counts as a blob, while a Memo counts as one even with a size of 10.
        QCOMPARE(Type("String")->IsBlob(0), true);
        QCOMPARE(Type("Memo")->IsBlob(10), true);
        QCOMPARE(Type("Integer")->GetDefaultColumnAlignment(), QStringLiteral("right"));
        QCOMPARE(Type("Integer")->GetJSTypeName(), QStringLiteral("int"));
        QCOMPARE(Type("Boolean")->NeedsQuotes(), false);
        QCOMPARE(Type("Blob")->SupportsJSON(), false);
        QCOMPARE(Type("Currency")->HasScale(), true);
        QCOMPARE(Type("Object")->GetDefaultDisplayWidth(0), 10);
        QCOMPARE(Type("Date")->GetJSTypeName(), QStringLiteral("date"));
    }

    void integerViews_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("fails");
        // The suffixes are powers of 1024: 2 * 1024 * 1024 is 2097152, and 5 * 1024 is 5120. They
        // must be in capitals and directly behind the digits, so "2mb" and "2 MB" are conversion
        // errors and not the number 2.
        QTest::newRow("mebibytes") << QVariant("2MB") << qint64(2097152) << false;
        QTest::newRow("kibibytes") << QVariant("5KB") << qint64(5120) << false;
        QTest::newRow("lower-case suffix") << QVariant("2mb") << qint64(0) << true;
        QTest::newRow("blank before suffix") << QVariant("2 MB") << qint64(0) << true;
        QTest::newRow("plain text number") << QVariant("-17") << qint64(-17) << false;
        // Null and empty text both read as 0 without an error, unlike text that is present but not
        // a number.
        QTest::newRow("null") << QVariant() << qint64(0) << false;
        QTest::newRow("empty text") << QVariant("") << qint64(0) << false;
        QTest::newRow("not a number") << QVariant("abc") << qint64(0) << true;
    }
    void integerViews() {
        QFETCH(QVariant, value);
        QFETCH(qint64, expected);
        QFETCH(bool, fails);
        // For the failing rows the expected number is only a filler, so the test returns before
        // comparing it.
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(EConvertError, Type("String")->ValueToInteger(value));
            return;
        }
        QCOMPARE(Type("String")->ValueToInteger(value), expected);
    }

    void dateAndTimeViews() {
        // ValueToString writes dates in the regional format, so the settings stay pinned until
        // this object goes out of scope at the end of the test.
        ScopedFormatSettings pinned(PinnedSettings());
        const TDateTime moment = DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0);
        const QVariant value = Type("DateTime")->DateTimeToValue(moment);
        QCOMPARE(Type("DateTime")->ValueToString(value), QStringLiteral("15/01/2024 10:30:00"));
        // DateToValue keeps only the day of the moment and TimeToValue only the time of day, which
        // the two reverse conversions below confirm by returning a bare date and a bare time.
        QCOMPARE(Type("Date")->ValueToString(Type("Date")->DateToValue(moment)),
                 QStringLiteral("15/01/2024"));
        QCOMPARE(Type("Time")->ValueToString(Type("Time")->TimeToValue(moment)), QStringLiteral("10:30:00"));
        QCOMPARE(Type("Date")->ValueToDateTime(Type("Date")->DateToValue(moment)),
                 DateTime::EncodeDate(2024, 1, 15));
        QCOMPARE(Type("Time")->ValueToDateTime(Type("Time")->TimeToValue(moment)),
                 DateTime::EncodeTime(10, 30, 0, 0));
        // texts are read in the fixed form, whatever the regional settings
        const QVariant text(QStringLiteral("2024-01-15 10:30:00"));
        QCOMPARE(Type("String")->ValueToDateTime(text), moment);
        QCOMPARE(Type("String")->ValueToTime(text), DateTime::EncodeTime(10, 30, 0, 0));
        QCOMPARE(Type("String")->ValueToDate(QVariant("2024-01-15")), DateTime::EncodeDate(2024, 1, 15));
        // The value still holds the full date and time, so here it is the reading side that drops
        // the day.
        QCOMPARE(Type("DateTime")->ValueToTime(value), DateTime::EncodeTime(10, 30, 0, 0));
    }

    void otherViews() {
        TEFDataType* t = Type("String");
        // Only the first character is taken. Null gives the null character, and the null character
        // turns back into an invalid variant, so null survives the trip in both directions.
        QCOMPARE(t->ValueToChar(QVariant("xyz")), QChar(u'x'));
        QCOMPARE(t->ValueToChar(QVariant()), QChar());
        QVERIFY(!t->CharToValue(QChar()).isValid());
        // The text is cut at each single blank, so two blanks in a row leave an empty item between
        // them.
        QCOMPARE(t->ValueToStringArray(QVariant("a  b")), QStringList({"a", "", "b"}));
        QCOMPARE(t->StringArrayToValue({"a", "b"}), QVariant("a b"));
        // Blanks separate the pairs. "k=v" has one equals sign and is split, "x" has none and gets
        // an empty value, and "a=b=c" has two and is kept whole as a name with an empty value.
        const EFStrUtils::TEFPairs pairs = t->ValueToPairs(QVariant("k=v x a=b=c"));
        QCOMPARE(int(pairs.size()), 3);
        QCOMPARE(pairs[0], EFStrUtils::TEFPair("k", "v"));
        QCOMPARE(pairs[1], EFStrUtils::TEFPair("x", ""));
        QCOMPARE(pairs[2], EFStrUtils::TEFPair("a=b=c", ""));
        // Writing adds an equals sign to every pair, also where the value is empty. The text
        // therefore differs from the one that was read: "x" comes back as "x=" and "a=b=c" as
        // "a=b=c=".
        QCOMPARE(t->PairsToValue(pairs), QVariant("k=v x= a=b=c="));
        // A raw currency value counts ten-thousandths, so 123456 stands for 12.3456. Comparing raw
        // values shows that all four decimals survive.
        QCOMPARE(t->ValueToCurrency(Type("Currency")->CurrencyToValue(Currency::FromRaw(123456))).Raw(),
                 qint64(123456));
        // A true boolean becomes -1 as a number, not 1.
        QCOMPARE(t->ValueToFloat(QVariant(true)), -1.0);
        // The node serves only as an object with an address: the value has to lead back to the
        // same pointer, so the object must outlive the value.
        TEFNode owner(QStringLiteral("o"));
        QCOMPARE(Type("Object")->ValueToObject(Type("Object")->ObjectToValue(&owner)),
                 static_cast<TObject*>(&owner));
    }

    // The type a layout value is guessed to be, and the value it then holds.
    void yamlTyping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QVariant>("value");
        // Builds the variant expected for a date-time, with the milliseconds set to zero.
        const auto at = [](int year, int month, int day, int hour, int minute, int second) {
            return EFVariant::FromDateTime(
                DateTime::EncodeDateTime(year, month, day, hour, minute, second, 0));
        };
        QTest::newRow("integer") << "42" << false << "Integer" << QVariant(42);
        QTest::newRow("negative integer") << "-3" << false << "Integer" << QVariant(-3);
        // The dollar sign marks hexadecimal: 1F is 1 * 16 + 15, which is 31.
        QTest::newRow("hexadecimal integer") << "$1F" << false << "Integer" << QVariant(31);
        // This is 2 to the power 31, one more than the largest signed 32-bit integer, so the guess
        // moves on from Integer to Float.
        QTest::newRow("beyond 32 bits is a float")
            << "2147483648" << false << "Float" << QVariant(2147483648.0);
        QTest::newRow("float") << "0.25" << false << "Float" << QVariant(0.25);
        QTest::newRow("float with an exponent") << "1.5E3" << false << "Float" << QVariant(1500.0);
        // A number must match as a whole and in the fixed form. Grouping commas, a decimal comma,
        // trailing letters or a second point leave the text a String, with no error.
        QTest::newRow("thousands separator") << "1,234.5" << false << "String" << QVariant("1,234.5");
        QTest::newRow("regional decimal comma") << "0,25" << false << "String" << QVariant("0,25");
        QTest::newRow("number and a word") << "12abc" << false << "String" << QVariant("12abc");
        QTest::newRow("two points") << "1.2.3" << false << "String" << QVariant("1.2.3");
        QTest::newRow("boolean word") << "False" << false << "Boolean" << QVariant(false);
        QTest::newRow("boolean word in capitals") << "TRUE" << false << "Boolean" << QVariant(true);
        QTest::newRow("no other boolean words") << "yes" << false << "String" << QVariant("yes");
        QTest::newRow("date-time") << "2024-01-15 10:30:00" << false << "DateTime"
                                   << at(2024, 1, 15, 10, 30, 0);
        QTest::newRow("date alone is a date-time")
            << "2024-01-15" << false << "DateTime" << at(2024, 1, 15, 0, 0, 0);
        // A time without a date falls on 30 December 1899, the day that TDateTime counts as zero.
        QTest::newRow("time alone is a date-time")
            << "10:30:00" << false << "DateTime" << at(1899, 12, 30, 10, 30, 0);
        QTest::newRow("date and a word") << "2024-01-15x" << false << "String" << QVariant("2024-01-15x");
        // A text shaped like a date or time but outside the calendar or the clock is kept as a
        // String instead of being rejected or rolled over to the next day.
        QTest::newRow("no such day") << "2024-02-30" << false << "String" << QVariant("2024-02-30");
        QTest::newRow("no such hour") << "25:10:00" << false << "String" << QVariant("25:10:00");
        QTest::newRow("word") << "Center" << false << "String" << QVariant("Center");
        // Quotes stop the guess at Integer or Boolean, but a quoted text that reads as a date or
        // time still becomes a DateTime.
        QTest::newRow("quoted integer") << "42" << true << "String" << QVariant("42");
        QTest::newRow("quoted boolean") << "true" << true << "String" << QVariant("true");
        QTest::newRow("quoted date-time")
            << "2024-01-15 10:30:00" << true << "DateTime" << at(2024, 1, 15, 10, 30, 0);
        QTest::newRow("quoted time") << "10:30" << true << "DateTime" << at(1899, 12, 30, 10, 30, 0);
        // With four characters this stays text, whereas "10:30" with five is taken as a time.
        QTest::newRow("too short for a time") << "1:30" << false << "String" << QVariant("1:30");
    }
    void yamlTyping() {
        QFETCH(QString, text);
        QFETCH(bool, quoted);
        QFETCH(QString, typeName);
        QFETCH(QVariant, value);
        // The pinned settings use a decimal comma, while the call below is given the fixed
        // settings. The row "0,25" staying a String shows that the settings passed in decide, not
        // the regional ones.
        ScopedFormatSettings pinned(PinnedSettings());
        TEFNode node(QStringLiteral("n"));
        TEFDataType::SetNodeDataTypeAndValueFromYaml(text, node, quoted, TEFDataType::FixedFormatSettings());
        QCOMPARE(node.DataType()->GetTypeName(), typeName);
        QCOMPARE(node.Value(), value);
    }

    void yamlConversionErrors() {
        TEFNode node(QStringLiteral("n"));
        try {
            // The Object type refuses the conversion outright, and the message names the class and
            // the operation. The Integer type below does support it, so bad text there raises
            // EConvertError instead.
            Type("Object")->YamlValueToNode("x", &node, TEFDataType::FixedFormatSettings());
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("TEFObjectDataType.InternalYamlValueToNode: Unsupported call."));
        }
        QVERIFY_THROWS_EXCEPTION(
            EConvertError, Type("Integer")->YamlValueToNode("x", &node, TEFDataType::FixedFormatSettings()));
        // This gives the node a value of 1 and an integer kind first, so that the 77 read
        // afterwards can only come from the YAML text.
        node.SetAsInteger(1);
        node.SetAsYamlValue("77", TEFDataType::FixedFormatSettings());
        QCOMPARE(node.AsInteger(), qint64(77));
    }

    void jsonValues_data() {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("written");
        // Under the pinned settings the point is the grouping sign, so "1.234" is read as 1234 and
        // written back without grouping.
        QTest::newRow("integer with grouping") << "Integer"
                                               << "1.234"
                                               << "1234";
        QTest::newRow("float keeps its precision") << "Float"
                                                   << "3,14159265"
                                                   << "3,14159265";
        QTest::newRow("currency is the amount") << "Currency"
                                                << "12,34"
                                                << "12,34";
        QTest::newRow("boolean on") << "Boolean"
                                    << "ON"
                                    << "true";
        // A word other than true or on is read as false here and not refused. This differs from
        // reading a text field, where "YES" counts as true.
        QTest::newRow("boolean other") << "Boolean"
                                       << "yes"
                                       << "false";
        // The carriage return and line feed become a single \n escape, the inner quote is escaped,
        // and quotes are put around the whole text.
        QTest::newRow("string") << "String"
                                << "a\r\nb\"c"
                                << "\"a\\nb\\\"c\"";
        // The word is recognised as null in capitals too, and it is written as a bare null without
        // quotes.
        QTest::newRow("null") << "String"
                              << "NULL"
                              << "null";
        QTest::newRow("date-time") << "DateTime"
                                   << "15/01/2024 10:30:00"
                                   << "\"15/01/2024 10:30:00\"";
    }
    void jsonValues() {
        QFETCH(QString, typeName);
        QFETCH(QString, json);
        QFETCH(QString, written);
        const FormatSettings fs = PinnedSettings();
        ScopedFormatSettings pinned(fs);
        TEFNode node(QStringLiteral("n"));
        TEFDataType* type = TEFDataTypeFactory::Instance().GetDataType(typeName);
        node.SetDataType(type);
        // The type is fixed before the value is set, so the JSON text is read as this type and
        // written back through the same one.
        node.LockDataType();
        node.SetAsJSONValue(json, false, fs);
        // Whether the result is quoted is decided by the caller, which passes on the type's own
        // NeedsQuotes answer.
        QCOMPARE(type->NodeToJSONValue(false, node, fs, type->NeedsQuotes(), false), written);
    }

    void currencyFromJsonIsTheAmount() {
        const FormatSettings fs = TEFDataType::FixedFormatSettings();
        TEFNode node(QStringLiteral("n"));
        node.SetDataType(Type("Currency"));
        node.LockDataType();
        node.SetAsJSONValue("12.34", false, fs);
        // The text "12.34" is the amount itself, which in ten-thousandths is 123400.
        QCOMPARE(node.AsCurrency().Raw(), qint64(123400));
    }

    void browserDateText() {
        TEFNode node(QStringLiteral("n"));
        node.SetDataType(Type("DateTime"));
        node.LockDataType();
        // The weekday and the zone offset do not change the result: the clock time is expected
        // exactly as written, with no shift by the one hour of GMT+0100.
        node.SetAsJSONValue("Mon Jan 15 2024 10:30:05 GMT+0100", true, TEFDataType::FixedFormatSettings());
        QCOMPARE(node.AsDateTime(), DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 5, 0));
    }

    void floatsKeepTheirPrecision() {
        FormatSettings fs = PinnedSettings();
        TEFNode node(QStringLiteral("n"));
        // The fraction .125 is an exact binary fraction, so the expected digits do not depend on
        // rounding.
        node.SetAsFloat(1234567.125);
        QCOMPARE(Type("Float")->NodeToJSONValue(false, node, fs, false, false),
                 QStringLiteral("1234567,125"));
        // The first argument switches to display form. For a float this adds the grouping points
        // and keeps all decimals; for the currency below, 1234.5678 is also rounded to two
        // decimals and gives 1.234,57.
        QCOMPARE(Type("Float")->NodeToJSONValue(true, node, fs, false, false),
                 QStringLiteral("1.234.567,125"));
        node.SetAsCurrency(Currency::FromRaw(12345678));
        QCOMPARE(Type("Currency")->NodeToJSONValue(true, node, fs, false, false), QStringLiteral("1.234,57"));
    }

    void queryParameters_data() {
        // The number picks the branch of the switch in queryParameters that fills the node, so a
        // new row needs a matching case there. The other columns hold the type and value the
        // parameter must end up with.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("string") << 0 << int(ftString) << QVariant("x");
        QTest::newRow("integer") << 1 << int(ftInteger) << QVariant(qlonglong(7));
        QTest::newRow("date keeps the day")
            << 2 << int(ftDate) << QVariant(DateTime::EncodeDate(2024, 1, 15));
        QTest::newRow("currency") << 3 << int(ftCurrency) << QVariant(12.34);
        QTest::newRow("boolean") << 4 << int(ftBoolean) << QVariant(true);
        QTest::newRow("float") << 5 << int(ftFloat) << QVariant(2.5);
        QTest::newRow("decimal as BCD") << 6 << int(ftBCD) << QVariant(12.5);
        QTest::newRow("time without the day")
            << 7 << int(ftTime) << QVariant(DateTime::EncodeTime(10, 30, 0, 0));
        QTest::newRow("date-time") << 8 << int(ftDateTime)
                                   << QVariant(DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0));
        // The length is given explicitly because the first byte is zero; without it the array
        // would end there and be empty.
        QTest::newRow("blob") << 9 << int(ftBlob) << QVariant(QByteArray("\0\x01\xff", 3));
    }
    void queryParameters() {
        QFETCH(int, kind);
        QFETCH(int, fieldType);
        QFETCH(QVariant, value);
        TEFNode node(QStringLiteral("p"));
        switch (kind) {
        case 0:
            node.SetAsString("x");
            break;
        case 1:
            node.SetAsInteger(7);
            break;
        case 2:
            node.SetAsDateTime(DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0));
            // The type is set after the value, and the value still carries 10:30. The parameter is
            // expected to hold the day alone, so the time is dropped on the way out.
            node.SetDataType(Type("Date"));
            break;
        case 3:
            node.SetAsCurrency(Currency::FromRaw(123400));
            break;
        case 4:
            node.SetAsBoolean(true);
            break;
        case 5:
            node.SetAsFloat(2.5);
            break;
        case 6:
            node.SetAsDecimal(12.5);
            node.SetDataType(Type("Decimal")); // the stored float alone reads as a Float
            break;
        case 7:
        case 8:
            node.SetAsDateTime(DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0));
            // Both cases store the same moment, so the difference in the parameter comes from the
            // type alone: Time passes on 10:30 without the day, DateTime passes on both.
            node.SetDataType(Type(kind == 7 ? "Time" : "DateTime"));
            break;
        case 9:
            node.SetAsBytes(QByteArray("\0\x01\xff", 3));
            break;
        }
        TParam param(QStringLiteral("p"));
        node.AssignValueToParam(param);
        QCOMPARE(int(param.DataType()), fieldType);
        QCOMPARE(param.Value(), value);
    }

    void nullAndUnsupportedParameters() {
        TEFNode node(QStringLiteral("p"));
        // The node has a type but no value, so it is null.
        node.SetDataType(Type("Float"));
        TParam param(QStringLiteral("p"));
        // The parameter starts with a value, so that finding it null afterwards proves it was
        // cleared. It still receives the field type that belongs to the node's type.
        param.SetValue(3);
        node.AssignValueToParam(param);
        QVERIFY(param.IsNull());
        QCOMPARE(param.DataType(), ftFloat);
        node.SetDataType(Type("Object"));
        // With the type locked, storing a plain 5 leaves the node an Object, which is what makes
        // the assignment below fail.
        node.LockDataType();
        node.SetValue(5);
        try {
            node.AssignValueToParam(param);
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(), QStringLiteral("TEFObjectDataType.InternalNodeToParam: Unsupported call."));
        }
        // The field type a data type reports need not be the one its parameters get: Decimal
        // reports ftFMTBcd here, while a Decimal node fills its parameter as ftBCD.
        QCOMPARE(Type("Decimal")->GetFieldType(), ftFMTBcd);
        QCOMPARE(Type("Memo")->GetFieldType(), ftWideString);
        QCOMPARE(Type("Object")->GetFieldType(), ftUnknown);
    }

    void xmlValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("emptyNulls");
        QTest::addColumn<QString>("xml");
        QTest::newRow("escaped") << "a<b & 'c' \"d\">" << false
                                 << "<Title>a&lt;b &amp; &apos;c&apos; &quot;d&quot;&gt;</Title>";
        QTest::newRow("empty kept") << "" << false << "<Title></Title>";
        // With emptyNulls set, an empty value drops the whole element; without it, an empty
        // element is written.
        QTest::newRow("empty dropped") << "" << true << "";
        // A value that is itself an XML document is inserted as markup and not escaped. Its
        // declaration, its DOCTYPE and the namespace declarations are removed, while the ordinary
        // attribute k stays.
        QTest::newRow("embedded document") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE x><x "
                                              "xmlns=\"urn:a\" xmlns:p=\"urn:b\" k=\"v\">t</x>"
                                           << false << "<Title><x k=\"v\">t</x></Title>";
    }
    void xmlValues() {
        QFETCH(QString, value);
        QFETCH(bool, emptyNulls);
        QFETCH(QString, xml);
        TEFNode node(QStringLiteral("Title"));
        node.SetAsString(value);
        // The node's name becomes the element name, which is why the node is called Title.
        QCOMPARE(node.DataType()->NodeToXMLValue(false, node, PinnedSettings(), emptyNulls), xml);
    }

    void parameterNamedAfterNode() {
        TEFNode node(QStringLiteral("Season"));
        node.SetAsInteger(2024);
        TParam param(QStringLiteral("p"));
        // Takes over the node's name as well as its type and value, so a parameter created as "p"
        // ends up as "Season".
        node.AssignToParam(param);
        QCOMPARE(param.Name(), QStringLiteral("Season"));
        QCOMPARE(param.DataType(), ftInteger);
        QCOMPARE(param.Value(), QVariant(qlonglong(2024)));
        // the value alone leaves the name
        TParam other(QStringLiteral("q"));
        node.AssignValueToParam(other);
        QCOMPARE(other.Name(), QStringLiteral("q"));
    }

    // A node without a type takes the field's kind; written back, through its own type and through
    // the base (which writes by the field's type), the field holds what it held.
    void fieldsBothWays_data() {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QVariant>("fieldValue");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QVariant>("nodeValue");
        const TDateTime day = DateTime::EncodeDate(2024, 1, 15);
        const TDateTime time = DateTime::EncodeTime(10, 30, 5, 0);
        const Currency amount = Currency::FromRaw(123456);
        const QByteArray bytes("\0\x01\xff", 3);
        QTest::newRow("string") << int(ftString) << QVariant("Ann") << "String" << QVariant("Ann");
        // Memo and other text fields all give a String node, not a Memo one, and the line break is
        // kept as it is, unlike on the way to JSON.
        QTest::newRow("memo") << int(ftMemo) << QVariant("a\r\nb") << "String" << QVariant("a\r\nb");
        QTest::newRow("fixed char") << int(ftFixedChar) << QVariant("AB") << "String" << QVariant("AB");
        QTest::newRow("wide string") << int(ftWideString) << QVariant("Zo\u00eb") << "String"
                                     << QVariant("Zo\u00eb");
        QTest::newRow("wide memo") << int(ftWideMemo) << QVariant("\u00e8\u00e9") << "String"
                                   << QVariant("\u00e8\u00e9");
        QTest::newRow("smallint") << int(ftSmallint) << QVariant(-7) << "Integer" << QVariant(qlonglong(-7));
        QTest::newRow("integer") << int(ftInteger) << QVariant(123456) << "Integer"
                                 << QVariant(qlonglong(123456));
        // This is the largest unsigned 16-bit number; read as a signed one it would turn into -1.
        QTest::newRow("word") << int(ftWord) << QVariant(65535) << "Integer" << QVariant(qlonglong(65535));
        QTest::newRow("autoinc") << int(ftAutoInc) << QVariant(42) << "Integer" << QVariant(qlonglong(42));
        QTest::newRow("boolean") << int(ftBoolean) << QVariant(true) << "Boolean" << QVariant(true);
        QTest::newRow("false boolean") << int(ftBoolean) << QVariant(false) << "Boolean" << QVariant(false);
        QTest::newRow("float") << int(ftFloat) << QVariant(2.25) << "Float" << QVariant(2.25);
        QTest::newRow("currency") << int(ftCurrency) << QVariant::fromValue(amount) << "Currency"
                                  << EFVariant::FromCurrency(amount);
        // The field is filled with a currency of 12.3456, but the node holds it as a plain
        // floating-point Decimal.
        QTest::newRow("BCD") << int(ftBCD) << QVariant::fromValue(amount) << "Decimal" << QVariant(12.3456);
        QTest::newRow("FMTBcd") << int(ftFMTBcd) << QVariant::fromValue(amount) << "Decimal"
                                << QVariant(12.3456);
        QTest::newRow("date") << int(ftDate) << QVariant(day) << "Date" << EFVariant::FromDateTime(day);
        QTest::newRow("time") << int(ftTime) << QVariant(time) << "Time" << EFVariant::FromDateTime(time);
        QTest::newRow("date-time") << int(ftDateTime) << QVariant(day + time) << "DateTime"
                                   << EFVariant::FromDateTime(day + time);
        QTest::newRow("timestamp") << int(ftTimeStamp) << QVariant(day + time) << "DateTime"
                                   << EFVariant::FromDateTime(day + time);
        QTest::newRow("blob") << int(ftBlob) << QVariant(bytes) << "Blob" << QVariant(bytes);
    }
    void fieldsBothWays() {
        QFETCH(int, fieldType);
        QFETCH(QVariant, fieldValue);
        QFETCH(QString, typeName);
        QFETCH(QVariant, nodeValue);
        OneFieldDataSet one(TFieldType(fieldType), fieldValue);
        TField& field = one.Field();
        TEFNode node(QStringLiteral("F"));
        // The node has no type yet, so this call sets both its type and its value from the field.
        node.AssignFieldValue(field);
        QCOMPARE(node.DataType()->GetTypeName(), typeName);
        QVERIFY2(EFVariant::SameValue(node.Value(), nodeValue), qPrintable(node.AsString()));

        // The same node is written once by its own type and once by the base type, which goes by
        // the type of the field. Both have to produce the original content.
        const TEFDataType* writers[] = {node.DataType(), &TEFDataType::Base()};
        for (const TEFDataType* writer : writers) {
            one.data.Edit();
            // Cleared first, since the field still holds the expected value and the comparison
            // would otherwise pass even if nothing were written.
            field.Clear();
            writer->NodeToField(node, field);
            QVERIFY2(DataValue::SameValue(field.DataType(), field.Value(), fieldValue),
                     qPrintable(writer->ClassName() + u' ' + field.AsString()));
            // Puts the record back and leaves edit mode, so the second writer starts from the same
            // state as the first.
            one.data.Cancel();
        }
        one.data.Edit();
        node.AssignValueToField(field);
        QVERIFY(DataValue::SameValue(field.DataType(), field.Value(), fieldValue));
    }

    // A typed node reads and writes its own kind, whatever the field's.
    void typedNodeKeepsItsKind_data() {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QVariant>("fieldValue");
        QTest::addColumn<QVariant>("nodeValue");
        QTest::addColumn<QVariant>("writtenBack");
        const TDateTime moment = DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0);
        const TDateTime day = DateTime::EncodeDate(2024, 1, 15);
        const TDateTime time = DateTime::EncodeTime(10, 30, 0, 0);
        QTest::newRow("string from integer")
            << "String" << int(ftInteger) << QVariant(42) << QVariant("42") << QVariant(42);
        QTest::newRow("integer from string")
            << "Integer" << int(ftString) << QVariant("42") << QVariant(qlonglong(42)) << QVariant("42");
        const QVariant amount = QVariant::fromValue(Currency::FromRaw(25000));
        QTest::newRow("float from currency")
            << "Float" << int(ftCurrency) << amount << QVariant(2.5) << amount;
        // The conversion loses part of the value, so the field is not expected to get its old
        // content back: the day returns with no time, and in the next row the time with no day.
        QTest::newRow("date from date-time drops the time")
            << "Date" << int(ftDateTime) << QVariant(moment) << EFVariant::FromDateTime(day) << QVariant(day);
        QTest::newRow("time from date-time drops the day") << "Time" << int(ftDateTime) << QVariant(moment)
                                                           << EFVariant::FromDateTime(time) << QVariant(time);
        QTest::newRow("blob from text")
            << "Blob" << int(ftMemo) << QVariant("ab") << QVariant(QByteArray("ab")) << QVariant("ab");
    }
    void typedNodeKeepsItsKind() {
        QFETCH(QString, typeName);
        QFETCH(int, fieldType);
        QFETCH(QVariant, fieldValue);
        QFETCH(QVariant, nodeValue);
        QFETCH(QVariant, writtenBack);
        OneFieldDataSet one(TFieldType(fieldType), fieldValue);
        TEFNode node(QStringLiteral("F"));
        // Giving the node a type beforehand is enough to keep it, without a lock. Otherwise it
        // would take the kind of the field, as in fieldsBothWays.
        node.SetDataType(TEFDataTypeFactory::Instance().GetDataType(typeName));
        node.AssignFieldValue(one.Field());
        QCOMPARE(node.DataType()->GetTypeName(), typeName);
        QVERIFY2(EFVariant::SameValue(node.Value(), nodeValue), qPrintable(node.AsString()));
        one.data.Edit();
        one.Field().Clear();
        node.AssignValueToField(one.Field());
        QVERIFY(DataValue::SameValue(one.Field().DataType(), one.Field().Value(), writtenBack));
    }

    // Flags kept as words or numbers by other programs.
    void booleanReadings_data() {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QVariant>("fieldValue");
        QTest::addColumn<bool>("expected");
        // The accepted words are true, t, y, yes and on, in upper or lower case.
        const char* const trueWords[] = {"true", "T", "y", "YES", "On"};
        for (const char* word : trueWords)
            QTest::addRow("string %s", word) << int(ftString) << QVariant(word) << true;
        // The whole text has to match, so a trailing blank, a missing letter or an extra one gives
        // false. The text "1" is false as well, although the number 1 in an integer field is true.
        const char* const otherWords[] = {"false", "no", "1", "yes ", "tru", "Yess"};
        for (const char* word : otherWords)
            QTest::addRow("string '%s'", word) << int(ftString) << QVariant(word) << false;
        QTest::newRow("wide string") << int(ftWideString) << QVariant("on") << true;
        QTest::newRow("smallint 1") << int(ftSmallint) << QVariant(1) << true;
        // For integer fields only 1 means true; 2 and -1 are both read as false, with no error.
        QTest::newRow("smallint 2") << int(ftSmallint) << QVariant(2) << false;
        QTest::newRow("integer 1") << int(ftInteger) << QVariant(1) << true;
        QTest::newRow("integer -1") << int(ftInteger) << QVariant(-1) << false;
        QTest::newRow("integer 0") << int(ftInteger) << QVariant(0) << false;
        QTest::newRow("boolean field") << int(ftBoolean) << QVariant(true) << true;
    }
    void booleanReadings() {
        QFETCH(int, fieldType);
        QFETCH(QVariant, fieldValue);
        QFETCH(bool, expected);
        OneFieldDataSet one(TFieldType(fieldType), fieldValue);
        TEFNode node(QStringLiteral("F"));
        // Makes the node a Boolean, so that it reads the field as a flag, and starts it with the
        // opposite value, so that the right result must have come from the field.
        node.SetAsBoolean(!expected);
        node.AssignFieldValue(one.Field());
        QCOMPARE(node.DataType(), Type("Boolean"));
        QCOMPARE(node.Value(), QVariant(expected));
        // written back, the column reads as the same flag
        one.data.Edit();
        one.Field().Clear();
        node.AssignValueToField(one.Field());
        // Flipped again, so the second reading cannot pass on the value left over from the first.
        node.SetAsBoolean(!expected);
        node.AssignFieldValue(one.Field());
        QCOMPARE(node.Value(), QVariant(expected));
    }

    void nullsBothWays() {
        // A variant made from nullptr counts as null, which gives a record whose integer field is
        // null.
        OneFieldDataSet one(ftInteger, QVariant::fromValue(nullptr));
        TEFNode node(QStringLiteral("F"));
        node.SetAsInteger(5);
        node.AssignFieldValue(one.Field());
        QVERIFY(node.IsNull());
        QCOMPARE(node.DataType(), Type("Integer")); // held while the value was taken

        // The opposite direction starts from a field with a date in it, so that finding it null
        // shows that a null node clears the field and does not skip it.
        OneFieldDataSet filled(ftDate, QVariant(DateTime::EncodeDate(2024, 1, 15)));
        filled.data.Edit();
        TEFNode empty(QStringLiteral("F"));
        empty.SetDataType(Type("Date"));
        empty.AssignValueToField(filled.Field());
        QVERIFY(filled.Field().IsNull());
    }

    void unsupportedFieldTypes_data() {
        QTest::addColumn<int>("fieldType");
        QTest::addColumn<QVariant>("fieldValue");
        // 2 to the power 40 does not fit into 32 bits.
        QTest::newRow("large integer") << int(ftLargeint) << QVariant(qlonglong(1) << 40);
        QTest::newRow("graphic") << int(ftGraphic) << QVariant(QByteArray("GIF89a"));
        QTest::newRow("variant") << int(ftVariant) << QVariant(3);
    }
    void unsupportedFieldTypes() {
        QFETCH(int, fieldType);
        QFETCH(QVariant, fieldValue);
        OneFieldDataSet one(TFieldType(fieldType), fieldValue);
        const QString name = FieldType::Name(TFieldType(fieldType));
        TEFNode node(QStringLiteral("F"));
        // Builds the pair of exception class and message that FailureOf is compared with. The
        // operation differs between reading and writing, and the type name comes from the field.
        const auto refused = [&](const char* operation) {
            return qMakePair(QStringLiteral("EEFError"),
                             QStringLiteral("TEFDataType.%1: Field data type %2 not supported.")
                                 .arg(QLatin1String(operation), name));
        };
        QCOMPARE(FailureOf([&] { node.AssignFieldValue(one.Field()); }), refused("InternalFieldValueToNode"));
        QVERIFY(node.IsNull());
        // The node now holds an ordinary integer, so the refusal below comes from the type of the
        // field and not from an empty node.
        node.SetAsInteger(7);
        one.data.Edit();
        QCOMPARE(FailureOf([&] { TEFDataType::Base().NodeToField(node, one.Field()); }),
                 refused("InternalNodeToField"));
        // A refused write has to leave the old content of the field in place.
        QVERIFY(DataValue::SameValue(one.Field().DataType(), one.Field().Value(), fieldValue));
    }

    void objectNodeTakesNoField() {
        OneFieldDataSet one(ftInteger, QVariant(3));
        TEFNode node(QStringLiteral("F"));
        node.SetDataType(Type("Object"));
        node.LockDataType();
        // The lock keeps the type at Object although the value is a plain number. The 5 also
        // serves as a marker: it must still be there after the refused read.
        node.SetValue(5);
        QCOMPARE(FailureOf([&] { node.AssignFieldValue(one.Field()); }),
                 qMakePair(QStringLiteral("EEFError"),
                           QStringLiteral("TEFObjectDataType.InternalFieldValueToNode: Unsupported call.")));
        QCOMPARE(node.Value(), QVariant(5));
        // nor does an object node write into one: its address is no value to store
        one.data.Edit();
        QCOMPARE(FailureOf([&] { node.AssignValueToField(one.Field()); }),
                 qMakePair(QStringLiteral("EEFError"),
                           QStringLiteral("TEFObjectDataType.InternalNodeToField: Unsupported call.")));
        QCOMPARE(one.Field().Value(), QVariant(3));
    }

    void fieldsAsChildren() {
        TTraceDataSet players;
        DefinePlayers(players);
        // The additional column needs a value in every existing row as well, and both have to be
        // added before the data set is opened.
        players.FieldDefs().Add(QStringLiteral("Born"), ftDate);
        for (TraceRow& row : players.Rows)
            row.Values.push_back(QVariant(DateTime::EncodeDate(2001, 2, 3)));
        players.Open();
        // Moves to the second record, which holds Id 2, Bob and 20 points; the values checked
        // below are those of this record.
        players.Next();
        TEFTree tree;
        tree.AddChild(QStringLiteral("Other"), QStringLiteral("kept"));
        // Differs from the field's name in case and starts at 0, so the 20 found later shows that
        // this existing child was filled.
        TEFNode* points = tree.AddChild(QStringLiteral("points"), qlonglong(0));
        tree.AddFieldsAsChildren(players.Fields());
        // The two children from before stay at positions 0 and 1, and the three fields without a
        // matching child are appended behind them in field order, which makes five.
        QCOMPARE(tree.ChildCount(), 5);
        QCOMPARE(tree.Children(1), points); // found without regard to case, not added again
        QCOMPARE(points->AsInteger(), qint64(20));
        QCOMPARE(tree.Children(2)->Name(), QStringLiteral("Id"));
        QCOMPARE(tree.Children(2)->Value(), QVariant(qlonglong(2)));
        QCOMPARE(tree.Children(3)->AsString(), QStringLiteral("Bob"));
        QCOMPARE(tree.Children(4)->DataType(), Type("Date"));
        QCOMPARE(tree.Children(4)->AsDate(), DateTime::EncodeDate(2001, 2, 3));
        // A child that matches none of the fields is left untouched.
        QCOMPARE(tree.Children(0)->AsString(), QStringLiteral("kept"));
    }
};

// Runs the tests on a core application, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestEFDataTypes)
#include "tst_EFDataTypes.moc"
