/*
 * Pins down how vault attributes convert, store, default, stream and display their values.
 * Attributes are made from metadata, mostly from a small model built afresh in each test, and keep
 * using it, so the model is declared first and outlives them. The large tables drive two helpers
 * that call an accessor by name and turn the result or the error into text, which lets values and
 * refusals be compared alike. Number and date texts depend on shared format settings, so where
 * they matter a test pins those settings for its own scope.
 */
#include "GameModelRows.h"

#include "common/PinnedSettings.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <QBuffer>

#include <QTest>

using namespace VaultMetadata;

namespace {

// The owner an attribute reports to; counts what it is told.
class TTestOwner : public TVaultAbstractObject {
public:
    // While set, an attribute still takes new values but neither reports them nor raises its
    // changed flag, as changeTracking shows.
    bool disabled = false;
    int changes = 0;
    bool ChangesDisabled() const override { return disabled; }
    void AttributeChanged(TVaultAttribute*) override { ++changes; }
};

// A small model: a root with one attribute of each value kind, a part, a parts list and a reference.
struct TestModel {
    TVaultClassMetadatas classes;
    TVaultClassMetadata* root;
    // TTestRoot names TTestPart before that class is added, so a class name in a row need not be
    // known yet when the row goes in. Each value kind occurs once, which is what lets metadataOf
    // pick an attribute by its type alone.
    TestModel() {
        root = VaultModelTable::AddClass(
            &classes, {"TTestRoot",
                       "",
                       {{.name = "Count", .type = atInteger},
                        {.name = "Ratio", .type = atFloat},
                        {.name = "Amount", .type = atCurrency},
                        {.name = "Active", .type = atBoolean},
                        {.name = "Title", .type = atString},
                        {.name = "Stamp", .type = atDateTime},
                        {.name = "Day", .type = atDate},
                        {.name = "Clock", .type = atTime},
                        {.name = "Kind", .type = atEnum},
                        {.name = "Detail", .type = atPart, .objectClassName = "TTestPart"},
                        {.name = "Items", .type = atParts, .objectClassName = "TTestPart"},
                        {.name = "Link", .type = atReference, .objectClassName = "TTestRoot"}}});
        VaultModelTable::AddClass(&classes, {"TTestPart", "", {}});
    }
    TVaultAttributeMetadata* md(const QString& name) const { return root->AttributeMetadatas()->Find(name); }
};

// Answers the first member of that type in the map's order, or null when the model has none. The
// callers use the result without a check, so a row may name only types the model holds.
TVaultAttributeMetadata* metadataOf(TestModel& model, TVaultAttributeType type) {
    for (TVaultAttributeMetadata* item : *model.root->MemberMap())
        if (item->AttributeType() == type) return item;
    return nullptr;
}

// Puts a raw value into an attribute of any value kind.
void setRaw(TVaultAttribute* a, const QVariant& v) {
    // SetValue takes the value in the attribute's own type and so avoids the SetAs conversions
    // that are being tested. An attribute whose class matches none of the casts is left as it is,
    // and the last cast covers the date-time, date and time kinds together.
    if (auto i = dynamic_cast<TVaultInteger*>(a)) i->SetValue(v.toInt());
    if (auto f = dynamic_cast<TVaultFloat*>(a)) f->SetValue(v.toDouble());
    if (auto c = dynamic_cast<TVaultCurrency*>(a)) c->SetValue(Currency::FromDouble(v.toDouble()));
    if (auto b = dynamic_cast<TVaultBoolean*>(a)) b->SetValue(v.toBool());
    if (auto s = dynamic_cast<TVaultString*>(a)) s->SetValue(v.toString());
    if (auto d = dynamic_cast<TVaultCustomDateTime*>(a)) d->SetValue(v.toDouble());
}

// A free attribute of the model's `type` holding `stored`; the model must outlive it.
std::unique_ptr<TVaultAttribute> holding(TestModel& model, int type, const QVariant& stored) {
    // Created with a null owner, so the raw value set next is reported to nobody.
    std::unique_ptr<TVaultAttribute> a =
        metadataOf(model, TVaultAttributeType(type))->CreateAttribute(nullptr);
    setRaw(a.get(), stored);
    return a;
}

QString number(double v) {
    // Seventeen significant digits tell any two doubles apart, so a small error in a conversion
    // shows. Values with a short exact form stay short: 45000.75 gives 45000.75 and 45000.0 gives
    // 45000.
    return QString::number(v, 'g', 17);
}

QString describe(const QVariant& v) {
    // The type name in front keeps an integer 7, int:7, apart from a text 7, QString:7, which
    // would otherwise read the same.
    return QString::fromLatin1(v.typeName()) + u':' + VarToStr(v);
}

// Reads through one accessor, as text; an error as its class and message.
QString readAs(TVaultAttribute* a, const QString& accessor) {
    try {
        if (accessor == "AsBoolean") return a->AsBoolean() ? "true" : "false";
        if (accessor == "AsCurrency") return CurrToStr(a->AsCurrency(), FormatSettings::Invariant());
        if (accessor == "AsDateTime") return number(a->AsDateTime());
        if (accessor == "AsDate") return number(a->AsDate());
        if (accessor == "AsTime") return number(a->AsTime());
        if (accessor == "AsFloat") return number(a->AsFloat());
        if (accessor == "AsInteger") return QString::number(a->AsInteger());
        if (accessor == "AsObject") return a->AsObject() ? "object" : "nil";
        if (accessor == "AsString") return a->AsString();
        if (accessor == "AsVariant") return describe(a->AsVariant());
    } catch (const Exception& e) {
        // The class name goes in front so that a row can tell an access error from a conversion
        // error. Exceptions not derived from Exception pass through and fail the test.
        return QString::fromLatin1(e.ClassName()) + ": " + e.Message();
    }
    // Reached on a misspelt accessor; the text matches no expected value, so the row fails instead
    // of passing unnoticed.
    return "unknown accessor " + accessor;
}

// Writes through one accessor; answers the stored value as text, or the error.
QString writeAs(TVaultAttribute* a, const QString& accessor, const QVariant& input) {
    try {
        if (accessor == "AsBoolean")
            a->SetAsBoolean(input.toBool());
        else if (accessor == "AsCurrency")
            a->SetAsCurrency(Currency::FromDouble(input.toDouble()));
        else if (accessor == "AsDateTime")
            a->SetAsDateTime(input.toDouble());
        else if (accessor == "AsDate")
            a->SetAsDate(input.toDouble());
        else if (accessor == "AsTime")
            a->SetAsTime(input.toDouble());
        else if (accessor == "AsFloat")
            a->SetAsFloat(input.toDouble());
        else if (accessor == "AsInteger")
            a->SetAsInteger(input.toInt());
        else if (accessor == "AsString")
            a->SetAsString(input.toString());
        else if (accessor == "AsVariant")
            a->SetAsVariant(input);
        else
            return "unknown accessor " + accessor;
    } catch (const Exception& e) {
        return QString::fromLatin1(e.ClassName()) + ": " + e.Message();
    }
    // Date kinds answer with their raw number, so a time that should have been cut cannot hide
    // behind a date format. Currency is written with a point whatever the row pins, while the rest
    // go through AsString: with a decimal comma, a stored 2.75 comes back as 2.75 from a currency,
    // but 2.5 as 2,5 from a float.
    if (auto d = dynamic_cast<TVaultCustomDateTime*>(a)) return number(d->Value());
    if (auto c = dynamic_cast<TVaultCurrency*>(a)) return CurrToStr(c->Value(), FormatSettings::Invariant());
    return a->AsString();
}

// A TDateTime counts days from 30 December 1899 in its whole part and holds the time of day in its
// fraction, so adding 0.75 gives 18:00 on the same day.
const TDateTime Jan2nd2024 = 45293; // 2024-01-02

// The type word is the one the attribute reports, which need not be the accessor's: asking a
// date-time for a currency is refused as Float.
QString access(const char* cls, const char* name, const char* type) {
    return QStringLiteral("EVaultAccessError: Cannot access attribute %1('%2') as type: %3")
        .arg(cls, name, type);
}

// The text of the platform's own conversion error is quoted at the end, so a row pins down both
// the wrapping and its cause.
QString conversion(const char* cls, const char* name, const QString& platformText) {
    return QStringLiteral("EVaultConversionError: Error converting value for attribute %1('%2'): \"%3\"")
        .arg(cls, name, platformText);
}

} // namespace

class TestVaultAttributes : public QObject {
    Q_OBJECT
private slots:
    // defaultsOfTheModel looks its classes up in the shared model, which has to be filled before
    // the tests run.
    void initTestCase() { GameModelRows::Load(); }

    void reads_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("expected");
        // Values go into the row in the order the columns were added, so the separator is passed
        // last here but stored before the expected text.
        auto row = [](const char* name, TVaultAttributeType type, QVariant stored, const char* accessor,
                      QString expected, const char* decimal = ".") {
            QTest::newRow(name) << int(type) << stored << QString::fromLatin1(accessor)
                                << QString::fromLatin1(decimal) << expected;
        };
        row("integer as boolean", atInteger, 5, "AsBoolean", "true");
        row("integer 0 as boolean", atInteger, 0, "AsBoolean", "false");
        row("integer as currency", atInteger, 5, "AsCurrency", "5");
        row("integer as date-time", atInteger, 5, "AsDateTime", "5");
        row("integer as date", atInteger, 5, "AsDate", access("TVaultInteger", "Count", "Date"));
        row("integer as string", atInteger, -12, "AsString", "-12");
        row("integer as variant", atInteger, 7, "AsVariant", "int:7");
        row("integer as object", atInteger, 7, "AsObject", access("TVaultInteger", "Count", "Object"));
        // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and currency does the
        // same below.
        row("float 2.5 as integer", atFloat, 2.5, "AsInteger", "2");
        row("float 3.5 as integer", atFloat, 3.5, "AsInteger", "4");
        // 0.4 counts as false although it is not zero, just as it would after rounding to 0.
        // Currency differs: there even 0.0001, its smallest step, is true.
        row("float 0.4 as boolean", atFloat, 0.4, "AsBoolean", "false");
        row("float 1.5 as boolean", atFloat, 1.5, "AsBoolean", "true");
        row("float as currency", atFloat, 1.23456, "AsCurrency", "1.2346");
        row("float as string", atFloat, 2.5, "AsString", "2.5");
        row("float as string, comma", atFloat, 2.5, "AsString", "2,5", ",");
        row("float as time", atFloat, 2.5, "AsTime", access("TVaultFloat", "Ratio", "Time"));
        row("float as variant", atFloat, 2.5, "AsVariant", "double:2.5");
        row("currency 2.5 as integer", atCurrency, 2.5, "AsInteger", "2");
        row("currency 3.5 as integer", atCurrency, 3.5, "AsInteger", "4");
        row("currency as boolean", atCurrency, 0.0001, "AsBoolean", "true");
        row("currency as float", atCurrency, 2.25, "AsFloat", "2.25");
        row("currency as string, comma", atCurrency, 2.25, "AsString", "2,25", ",");
        row("currency as variant", atCurrency, 2.25, "AsVariant", "Currency:2.25");
        row("boolean as currency", atBoolean, true, "AsCurrency", "1");
        row("boolean as float", atBoolean, true, "AsFloat", "1");
        row("boolean as integer", atBoolean, false, "AsInteger", "0");
        row("boolean as string", atBoolean, true, "AsString", "True");
        row("boolean as date-time", atBoolean, true, "AsDateTime",
            access("TVaultBoolean", "Active", "DateTime"));
        row("string True as boolean", atString, "true", "AsBoolean", "true");
        row("string FALSE as boolean", atString, "FALSE", "AsBoolean", "false");
        // The words true and false are understood in small or capital letters; yes is not a
        // boolean and ends in a conversion error.
        row("string yes as boolean", atString, "yes", "AsBoolean",
            conversion("TVaultString", "Title", "'yes' is not a valid boolean value"));
        row("string as float, comma", atString, "2,5", "AsFloat", "2.5", ",");
        // With a comma pinned, the point is not accepted as a second separator, so a text written
        // under one setting may not be readable under another.
        row("string with point as float, comma", atString, "2.5", "AsFloat",
            conversion("TVaultString", "Title", "'2.5' is not a valid floating point value"), ",");
        row("string as currency", atString, "1.23456", "AsCurrency", "1.2346");
        row("string as integer", atString, "12", "AsInteger", "12");
        row("string bad integer", atString, "1x", "AsInteger",
            conversion("TVaultString", "Title", "'1x' is not a valid integer value"));
        // The pinned format puts the day first: 2 January, not 1 February.
        row("string as date-time", atString, "02/01/2024", "AsDateTime", number(Jan2nd2024));
        row("string as variant", atString, "x", "AsVariant", "QString:x");
        row("date-time as boolean", atDateTime, 45000.75, "AsBoolean",
            access("TVaultDateTime", "Stamp", "Boolean"));
        row("date-time as currency", atDateTime, 45000.75, "AsCurrency",
            access("TVaultDateTime", "Stamp", "Float"));
        row("date-time as float", atDateTime, 45000.75, "AsFloat",
            access("TVaultDateTime", "Stamp", "Float"));
        row("date-time as integer", atDateTime, 45000.75, "AsInteger",
            access("TVaultDateTime", "Stamp", "Integer"));
        // The value splits at the decimal point: 45000 is the day and 0.75 the time of day. A pure
        // date or a pure time refuses the part it lacks.
        row("date-time as date", atDateTime, 45000.75, "AsDate", "45000");
        row("date-time as time", atDateTime, 45000.75, "AsTime", "0.75");
        row("date-time as string", atDateTime, Jan2nd2024 + 0.75, "AsString", "02/01/2024 18:00:00");
        row("date as time", atDate, 45000.0, "AsTime", access("TVaultDate", "Day", "Time"));
        row("date as date", atDate, 45000.0, "AsDate", "45000");
        row("time as date", atTime, 0.75, "AsDate", access("TVaultTime", "Clock", "Date"));
        row("time as string", atTime, 0.75, "AsString", "18:00:00");
    }

    void reads() {
        QFETCH(int, type);
        QFETCH(QVariant, stored);
        QFETCH(QString, accessor);
        QFETCH(QString, decimal);
        QFETCH(QString, expected);
        // Pinned before the attribute exists and until the comparison is done, so creating it and
        // reading it use the same separator. The model comes before the attribute and is therefore
        // destroyed after it.
        ScopedFormatSettings pinned(PinnedSettings(decimal.at(0)));
        TestModel model;
        std::unique_ptr<TVaultAttribute> a = holding(model, type, stored);
        QCOMPARE(readAs(a.get(), accessor), expected);
    }

    void writes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, TVaultAttributeType type, QVariant stored, const char* accessor,
                      QVariant input, QString expected, const char* decimal = ".") {
            QTest::newRow(name) << int(type) << stored << QString::fromLatin1(accessor) << input
                                << QString::fromLatin1(decimal) << expected;
        };
        row("integer from boolean", atInteger, 0, "AsBoolean", true, "1");
        row("integer from float, half to even", atInteger, 0, "AsFloat", 2.5, "2");
        row("integer from float 3.5", atInteger, 0, "AsFloat", 3.5, "4");
        row("integer from currency", atInteger, 0, "AsCurrency", 7.5, "8");
        row("integer from date-time", atInteger, 0, "AsDateTime", 3.4, "3");
        row("integer from text", atInteger, 0, "AsString", "42", "42");
        // The stored 9 is there to be kept: with a 0, a refused write that still cleared the
        // attribute would go unseen.
        row("integer from bad text", atInteger, 9, "AsString", "4x",
            conversion("TVaultInteger", "Count", "'4x' is not a valid integer value"));
        row("integer from variant text", atInteger, 0, "AsVariant", "7", "7");
        // A null variant is not taken as 0 but refused, and with EVaultError itself rather than
        // the conversion error that unusable text gives.
        row("integer from null variant", atInteger, 9, "AsVariant", QVariant(),
            "EVaultError: Invalid value \"\" for attribute TVaultInteger('Count')");
        row("integer from date", atInteger, 0, "AsDate", 1.0, access("TVaultInteger", "Count", "Date"));
        row("float from text, comma", atFloat, 0, "AsString", "2,5", "2,5", ",");
        row("float from text with point, comma", atFloat, 1, "AsString", "2.5",
            conversion("TVaultFloat", "Ratio", "'2.5' is not a valid floating point value"), ",");
        row("float from currency", atFloat, 0, "AsCurrency", 1.5, "1.5");
        row("float from integer", atFloat, 0, "AsInteger", 3, "3");
        row("float from variant", atFloat, 0, "AsVariant", 0.25, "0.25");
        row("currency from float rounds", atCurrency, 0, "AsFloat", 1.23456, "1.2346");
        // 2.00005 lies halfway between two steps of 0.0001 and ends at 2, not at 2.0001.
        row("currency from date-time", atCurrency, 0, "AsDateTime", 2.00005, "2");
        row("currency from integer", atCurrency, 0, "AsInteger", 3, "3");
        row("currency from text, comma", atCurrency, 0, "AsString", "2,75", "2.75", ",");
        row("currency from boolean", atCurrency, 0, "AsBoolean", true, "1");
        row("boolean from integer 2", atBoolean, false, "AsInteger", 2, "True");
        row("boolean from integer -1", atBoolean, false, "AsInteger", -1, "True");
        row("boolean from integer 0", atBoolean, true, "AsInteger", 0, "False");
        row("boolean from float 0.4", atBoolean, true, "AsFloat", 0.4, "False");
        row("boolean from float 0.6", atBoolean, false, "AsFloat", 0.6, "True");
        row("boolean from TRUE", atBoolean, false, "AsString", "TRUE", "True");
        row("boolean from yes", atBoolean, false, "AsString", "yes",
            conversion("TVaultBoolean", "Active", "'yes' is not a valid boolean value"));
        row("boolean from currency", atBoolean, false, "AsCurrency", 1.0, "True");
        row("boolean from variant text", atBoolean, false, "AsVariant", "true", "True");
        row("boolean from date-time", atBoolean, false, "AsDateTime", 1.0,
            access("TVaultBoolean", "Active", "DateTime"));
        row("string from boolean", atString, "", "AsBoolean", true, "True");
        row("string from float, comma", atString, "", "AsFloat", 2.5, "2,5", ",");
        row("string from integer", atString, "", "AsInteger", -3, "-3");
        row("string from currency", atString, "", "AsCurrency", 1.5, "1.5");
        row("string from date-time", atString, "", "AsDateTime", Jan2nd2024, "02/01/2024");
        row("string from variant", atString, "", "AsVariant", 12, "12");
        // The new value replaces the old one whole: the date 45000 arrives without its own 0.75
        // and also without the 0.25 that was stored. The next row does the same for the time.
        row("date-time, date drops the time", atDateTime, 44000.25, "AsDate", 45000.75, "45000");
        row("date-time, time drops the date", atDateTime, 44000.25, "AsTime", 45000.5, "0.5");
        // 10:30 is 10.5 of 24 hours, which is 0.4375 of a day.
        row("date-time from text", atDateTime, 0.0, "AsString", "02/01/2024 10:30:00",
            number(Jan2nd2024 + 0.4375));
        row("date-time from float", atDateTime, 0.0, "AsFloat", 1.0,
            access("TVaultDateTime", "Stamp", "Float"));
        row("date-time from currency", atDateTime, 0.0, "AsCurrency", 1.0,
            access("TVaultDateTime", "Stamp", "Float"));
        // The text has the right shape but February has no 31st, and the stored 1.0 must survive.
        row("date-time from bad text", atDateTime, 1.0, "AsString", "31/02/2024",
            conversion("TVaultDateTime", "Stamp", "'31/02/2024' is not a valid date and time"));
        // A date attribute cuts the time from what it is given, and in the rows below a time
        // attribute cuts the date, without an error in either case.
        row("date from date-time cuts the time", atDate, 0.0, "AsDateTime", 45000.75, "45000");
        row("date from text cuts the time", atDate, 0.0, "AsString", "02/01/2024 10:30:00",
            number(Jan2nd2024));
        row("date from time", atDate, 0.0, "AsTime", 0.5, access("TVaultDate", "Day", "Time"));
        row("time from date-time cuts the date", atTime, 0.0, "AsDateTime", 45000.75, "0.75");
        row("time from date", atTime, 0.0, "AsDate", 45000.0, access("TVaultTime", "Clock", "Date"));
    }

    void writes() {
        QFETCH(int, type);
        QFETCH(QVariant, stored);
        QFETCH(QString, accessor);
        QFETCH(QVariant, input);
        QFETCH(QString, decimal);
        QFETCH(QString, expected);
        ScopedFormatSettings pinned(PinnedSettings(decimal.at(0)));
        TestModel model;
        std::unique_ptr<TVaultAttribute> a = holding(model, type, stored);
        // Kept as text for the last check. The expected results that are not errors are numbers,
        // dates or True and False, so a leading E can only mean that an exception was caught.
        const QString before = a->AsString();
        const QString result = writeAs(a.get(), accessor, input);
        QCOMPARE(result, expected);
        // A refused value leaves the attribute as it was.
        if (result.startsWith(u'E')) QCOMPARE(a->AsString(), before);
    }

    void streamEntries_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QByteArray>("valueBytes");
        // The two integer rows show that the size follows the value: -1 takes two bytes and 200
        // takes three.
        QTest::newRow("integer") << "Count" << QVariant(-1) << QByteArray::fromHex("02ff");
        QTest::newRow("integer from 128 on") << "Count" << QVariant(200) << QByteArray::fromHex("03c800");
        QTest::newRow("boolean") << "Active" << QVariant(true) << QByteArray::fromHex("09");
        QTest::newRow("string") << "Title" << QVariant("STD") << QByteArray::fromHex("0603535444");
        QTest::newRow("currency") << "Amount" << QVariant(1.5) << QByteArray::fromHex("10983a000000000000");
        QTest::newRow("date") << "Day" << QVariant(2.0) << QByteArray::fromHex("110000000000000040");
        QTest::newRow("float") << "Ratio" << QVariant(1.0) << QByteArray::fromHex("050000000000000080ff3f");
    }

    void streamEntries() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QByteArray, valueBytes);
        TestModel model;
        auto source = model.md(name)->CreateAttribute(nullptr);
        setRaw(source.get(), value);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        {
            // The writer is gone before the bytes are compared, so nothing it may still hold is
            // missed.
            TWriter writer(&buffer);
            source->WriteObject(writer);
        }
        // An entry is the length of the name in one byte, the name in Latin-1, then the value.
        // Count gives a 5, its five letters and the bytes of the row.
        QCOMPARE(buffer.data(), char(name.size()) + name.toLatin1() + valueBytes);

        TTestOwner owner;
        auto target = model.md(name)->CreateAttribute(&owner);
        buffer.seek(0);
        TReader reader(&buffer);
        target->ReadObject(reader);
        QCOMPARE(target->AsString(), source->AsString());
        // Reading from a stream counts as a change and is reported to the owner once.
        QVERIFY(target->IsChanged());
        QCOMPARE(owner.changes, 1);
        QVERIFY(buffer.atEnd());
    }

    void equalTextsReadIntoTwoAttributesStayApart_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("OK_T2");
        QTest::newRow("long") << QString(40, u'x');
    }

    // Texts read from a stream may be shared between attributes; changing one must leave the other.
    void equalTextsReadIntoTwoAttributesStayApart() {
        QFETCH(QString, text);
        TestModel model;
        TTestOwner owner;
        auto source = model.md("Title")->CreateAttribute(nullptr);
        source->SetAsString(text);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        {
            TWriter writer(&buffer);
            source->WriteObject(writer);
            // The same entry is written twice, so both attributes read an equal text from one
            // reader.
            source->WriteObject(writer);
        }
        buffer.seek(0);
        TReader reader(&buffer);
        auto first = model.md("Title")->CreateAttribute(&owner);
        auto second = model.md("Title")->CreateAttribute(&owner);
        first->ReadObject(reader);
        second->ReadObject(reader);
        QCOMPARE(first->AsString(), text);
        QCOMPARE(second->AsString(), text);
        first->SetAsString(QStringLiteral("other"));
        QCOMPARE(second->AsString(), text);
        QCOMPARE(source->AsString(), text);
    }

    void defaultsOfTheModel() {
        ScopedFormatSettings pinned(PinnedSettings(u'.'));
        TTestOwner owner;
        // The lookups are used without a check, so both names must be in the loaded model. The
        // attributes share one owner, whose count then covers them together.
        auto make = [&](const char* cls, const char* name) {
            return VaultGetClassMetadata(cls)->MemberMap()->Find(name)->CreateAttribute(&owner);
        };
        auto attempts = make("TQXPlayer", "TOT_T1");
        // The default here is -1, so the 0 written further down is a real change and not a return
        // to the default.
        QCOMPARE(attempts->AsInteger(), -1);
        QVERIFY(attempts->IsDefault());
        QVERIFY(!attempts->IsChanged());
        QVERIFY(attempts->WasNull());
        attempts->SetAsInteger(0);
        QVERIFY(!attempts->IsDefault());
        QVERIFY(attempts->IsChanged());
        QCOMPARE(owner.changes, 1);

        auto useMap = make("TQXGame", "UseShootingMap");
        auto opponentsMap = make("TQXGame", "UseShootingMap_Opponents");
        QVERIFY(useMap->AsBoolean());
        QVERIFY(useMap->IsDefault());
        QVERIFY(!opponentsMap->AsBoolean());
        QVERIFY(opponentsMap->IsDefault());
        auto mapType = make("TQXGame", "ShootingMapType");
        QCOMPARE(mapType->AsString(), QStringLiteral("STD"));
        QVERIFY(mapType->IsDefault());
        auto description = make("TNVVaultObject", "Description");
        QVERIFY(description->IsMandatory());
        QVERIFY(description->IsDescription() == false);
        // Still the one change from above: creating an attribute with a default is not reported.
        QCOMPARE(owner.changes, 1);
    }

    void booleanDefaultsOnlyKnowTrue_data() {
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<bool>("value");
        QTest::newRow("TRUE") << "TRUE" << true;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("yes") << "yes" << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("empty") << "" << false;
    }

    void booleanDefaultsOnlyKnowTrue() {
        QFETCH(QString, defaultText);
        QFETCH(bool, value);
        TestModel model;
        // The default goes in before the attribute is made, since creation applies it. Text other
        // than true quietly gives false here, where SetAsString would refuse yes with an error.
        model.md("Active")->SetDefaultValue(defaultText);
        auto a = model.md("Active")->CreateAttribute(nullptr);
        QCOMPARE(a->AsBoolean(), value);
        // The attribute compares itself with the default as it was understood, not as it was
        // spelt, so false is at its default even when the text says yes.
        QVERIFY(a->IsDefault());
    }

    void changeTracking() {
        TestModel model;
        TTestOwner owner;
        auto title = model.md("Title")->CreateAttribute(&owner);
        // The title is empty already; writing an equal value is neither flagged nor reported.
        title->SetAsString(QString());
        QVERIFY(!title->IsChanged());
        QCOMPARE(owner.changes, 0);
        title->Reset(); // at its default, and still changed
        QVERIFY(title->IsChanged());
        QCOMPARE(owner.changes, 1);
        // Clears the flag without a word to the owner, so the count stays at 1.
        title->Unchanged();
        QVERIFY(!title->IsChanged());
        QCOMPARE(owner.changes, 1);

        owner.disabled = true;
        title->SetAsString(QStringLiteral("quiet"));
        QCOMPARE(title->AsString(), QStringLiteral("quiet"));
        QVERIFY(!title->IsChanged());
        QCOMPARE(owner.changes, 1);
        owner.disabled = false;
        title->SetAsString(QStringLiteral("loud"));
        QVERIFY(title->IsChanged());
        QCOMPARE(owner.changes, 2);

        // Without an owner the flag alone records the change.
        auto count = model.md("Count")->CreateAttribute(nullptr);
        count->SetAsInteger(3);
        QVERIFY(count->IsChanged());
    }

    void resetWithoutMetadata() {
        TVaultInteger count;
        count.SetValue(4);
        // Lowers the flag first, so the change seen afterwards can only come from Reset. With no
        // metadata to ask for a default, Reset goes to 0.
        count.Unchanged();
        count.Reset();
        QCOMPARE(count.Value(), 0);
        QVERIFY(count.IsChanged());
        QVERIFY(count.IsDefault());
        TVaultBoolean flag;
        QVERIFY(!flag.IsDefault()); // without metadata a Boolean is never at its default
        QCOMPARE(flag.AsString(), QStringLiteral("False"));
    }

    void floatDefaultsFollowTheDecimalSeparator() {
        TestModel model;
        // The default stays text and is converted when an attribute is made, under the separator
        // in force then. The same 1,5 therefore works with a comma and fails with a point.
        model.md("Ratio")->SetDefaultValue(QStringLiteral("1,5"));
        {
            ScopedFormatSettings pinned(PinnedSettings(u','));
            auto ratio = model.md("Ratio")->CreateAttribute(nullptr);
            QCOMPARE(ratio->AsFloat(), 1.5);
            QVERIFY(ratio->IsDefault());
            ratio->SetAsFloat(1.25);
            QVERIFY(!ratio->IsDefault());
        }
        ScopedFormatSettings pinned(PinnedSettings(u'.'));
        try {
            model.md("Ratio")->CreateAttribute(nullptr);
            QFAIL("no exception");
        } catch (const EVaultConversionError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Error converting value for attribute TVaultFloat('Ratio'): \"'1,5' is "
                                    "not a valid floating point value\""));
            QVERIFY(e.InnerException());
            QCOMPARE(QString::fromLatin1(e.InnerException()->ClassName()), QStringLiteral("EConvertError"));
        }
    }

    void dateTimeDefaults_data() {
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << int(atDateTime) << 0.0;
        // Digits run from year to day and may go on with the time: 20240102180000000 is 2 January
        // 2024, then 18:00, which is 0.75 of a day. Attributes that hold just a date or a time
        // keep their part of it.
        QTest::newRow("date digits") << "20240102" << int(atDateTime) << Jan2nd2024;
        QTest::newRow("all digits") << "20240102180000000" << int(atDateTime) << Jan2nd2024 + 0.75;
        QTest::newRow("date kind keeps the date") << "20240102180000000" << int(atDate) << Jan2nd2024;
        QTest::newRow("time kind keeps the time") << "20240102180000000" << int(atTime) << 0.75;
    }

    void dateTimeDefaults() {
        QFETCH(QString, defaultText);
        QFETCH(int, type);
        QFETCH(double, expected);
        TestModel model;
        TVaultAttributeMetadata* item = metadataOf(model, TVaultAttributeType(type));
        item->SetDefaultValue(defaultText);
        auto a = item->CreateAttribute(nullptr);
        QCOMPARE(static_cast<TVaultCustomDateTime*>(a.get())->Value(), expected);
        QVERIFY(a->IsDefault());
    }

    void dateTimeDefaultNowAndErrors() {
        TestModel model;
        model.md("Stamp")->SetDefaultValue(QStringLiteral("now"));
        // Taken before creation, so the value made from now must lie between this moment and the
        // check.
        const TDateTime before = DateTime::Now();
        auto stamp = model.md("Stamp")->CreateAttribute(nullptr);
        QVERIFY(stamp->AsDateTime() >= before && stamp->AsDateTime() <= DateTime::Now());
        model.md("Day")->SetDefaultValue(QStringLiteral("DATE"));
        QCOMPARE(model.md("Day")->CreateAttribute(nullptr)->AsDateTime(), DateTime::Date());
        // Four digits are too few for a date. The failure comes when the attribute is made, not
        // when the default is set.
        model.md("Stamp")->SetDefaultValue(QStringLiteral("2024"));
        try {
            model.md("Stamp")->CreateAttribute(nullptr);
            QFAIL("no exception");
        } catch (const EVaultConversionError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Error converting value for attribute "
                                                 "TVaultDateTime('Stamp'): \"Invalid date/time: 2024\""));
        }
    }

    void displayTexts() {
        ScopedFormatSettings pinned(PinnedSettings(u'.'));
        TestModel model;
        auto stamp = model.md("Stamp")->CreateAttribute(nullptr);
        // A date-time at 0 shows nothing, not the day that 0 stands for.
        QCOMPARE(stamp->DisplayText(), QString());
        // The mask is set after the attribute was made and still takes effect, so it is looked up
        // in the metadata when the text is asked for.
        model.md("Stamp")->SetEditMask(QStringLiteral("yyyy-mm-dd"));
        stamp->SetAsDateTime(Jan2nd2024 + 0.5);
        QCOMPARE(stamp->DisplayText(), QStringLiteral("2024-01-02"));
        auto ratio = model.md("Ratio")->CreateAttribute(nullptr);
        ratio->SetAsFloat(2.5);
        QCOMPARE(ratio->DisplayText(), QStringLiteral("2.5"));
        model.md("Ratio")->SetEditMask(QStringLiteral("0.00"));
        QCOMPARE(ratio->DisplayText(), QStringLiteral("2.50"));
        auto title = model.md("Title")->CreateAttribute(nullptr);
        title->SetAsString(QStringLiteral("plain"));
        QCOMPARE(title->DisplayText(), QStringLiteral("plain"));
    }

    // Texts and flags with an edit mask show their value laid out by the mask.
    void maskedDisplayTexts_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        // A greater-than sign at the front of a mask asks for capitals, a less-than sign for small
        // letters. The part after the first semicolon says whether literals belong to the stored
        // text, and the last part is the character shown in unfilled places.
        QTest::newRow("text, colour") << int(atString) << QVariant("ff00aa") << ">aaaaaa;1; "
                                      << "FF00AA";
        // The exclamation mark puts the blanks in front, so 5:30 fills the mask from the right,
        // and the colon is shown as the pinned time separator, a point.
        QTest::newRow("text, time with leading blanks") << int(atString) << QVariant("5:30") << "!99:99;1; "
                                                        << " 5.30";
        QTest::newRow("text, literals inserted") << int(atString) << QVariant("1203") << "99/99;0;_"
                                                 << "12-03";
        QTest::newRow("empty text") << int(atString) << QVariant("") << "!99/99/9999;1; "
                                    << "  -  -    ";
        // True has four letters for six places: they turn into capitals and two underscores
        // follow. In the next row False is cut to the mask's three places.
        QTest::newRow("flag") << int(atBoolean) << QVariant(true) << ">cccccc;1;_"
                              << "TRUE__";
        QTest::newRow("flag, lower case") << int(atBoolean) << QVariant(false) << "<ccc;1;_"
                                          << "fal";
    }
    void maskedDisplayTexts() {
        QFETCH(int, type);
        QFETCH(QVariant, stored);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        // The pinned separators differ from the slash and colon in the masks, so the expected
        // texts show that the settings are used, not the mask's own characters.
        FormatSettings fs = PinnedSettings(u',', QStringLiteral("dd-mm-yyyy"), u'-');
        fs.TimeSeparator = u'.';
        ScopedFormatSettings pinned(fs);
        TestModel model;
        metadataOf(model, TVaultAttributeType(type))->SetEditMask(mask);
        auto a = holding(model, type, stored);
        QCOMPARE(a->DisplayText(), expected);
    }

    void nullAndEmpty() {
        TestModel model;
        auto count = model.md("Count")->CreateAttribute(nullptr);
        // 0 counts as null only once the metadata says so, and the existing attribute notices the
        // switch at once.
        QVERIFY(!count->IsNull());
        model.md("Count")->SetUseNull(true);
        QVERIFY(count->IsNull());
        count->SetAsInteger(1);
        QVERIFY(!count->IsNull());
        QVERIFY(!count->IsEmpty());
        auto title = model.md("Title")->CreateAttribute(nullptr);
        QVERIFY(title->IsEmpty());
        QVERIFY(!title->IsMandatory());
        model.md("Title")->SetIsIndexed(true);
        QVERIFY(title->IsMandatory());
    }

    void metadataChecks() {
        TestModel model;
        TVaultInteger count;
        try {
            // Metadata of another type is refused and not kept, so the attribute has none
            // afterwards. Its name comes from the metadata, which is why the message shows an
            // empty one.
            count.SetMetadata(model.md("Title"));
            QFAIL("no exception");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Metadata mismatch for attribute TVaultInteger('')"));
        }
        QVERIFY(count.Metadata() == nullptr);
        try {
            count.CheckHasMetadata();
            QFAIL("no exception");
        } catch (const EVaultError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Unassigned metadata for attribute TVaultInteger('')"));
        }
        count.SetMetadata(model.md("Count"));
        count.CheckHasMetadata();
        QCOMPARE(count.Name(), QStringLiteral("Count"));
        // Enumeration metadata makes the enumeration attribute, an integer.
        auto kind = model.md("Kind")->CreateAttribute(nullptr);
        QCOMPARE(kind->ClassName(), QStringLiteral("TVaultEnum"));
        QCOMPARE(kind->AttributeType(), atInteger);
    }

    void assignCopiesValuesOfTheSameKind() {
        TestModel model;
        auto day = model.md("Day")->CreateAttribute(nullptr);
        auto stamp = model.md("Stamp")->CreateAttribute(nullptr);
        stamp->SetAsDateTime(45000.75);
        // Between date kinds the value is taken over, cut to what the target can hold: 45000.75
        // arrives as 45000.
        day->Assign(stamp.get());
        QCOMPARE(day->AsDateTime(), 45000.0);
        auto count = model.md("Count")->CreateAttribute(nullptr);
        auto title = model.md("Title")->CreateAttribute(nullptr);
        title->SetAsString(QStringLiteral("12"));
        // A text is not converted, although 12 would be a valid integer; the assignment is passed
        // over without an error and the 0 stays.
        count->Assign(title.get());
        QCOMPARE(count->AsInteger(), 0);
        auto other = model.md("Count")->CreateAttribute(nullptr);
        other->SetAsInteger(9);
        count->Assign(other.get());
        QCOMPARE(count->AsInteger(), 9);
        // An object that is no attribute is treated differently: assigning it raises an error.
        TVaultCollection stranger;
        QVERIFY_THROWS_EXCEPTION(EConvertError, count->Assign(&stranger));
    }

    void stringsAreNotCutToTheirSize() {
        TestModel model;
        // The size does not limit what is stored: 17 characters stay whole in a title of size 3.
        model.md("Title")->SetSize(3);
        auto title = model.md("Title")->CreateAttribute(nullptr);
        title->SetAsString(QStringLiteral("longer than three"));
        QCOMPARE(title->AsString(), QStringLiteral("longer than three"));
    }
};

QTEST_GUILESS_MAIN(TestVaultAttributes)
#include "tst_VaultAttributes.moc"
