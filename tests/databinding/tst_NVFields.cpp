/*
 * Checks the library's data fields through a client dataset: their defaults, captions, text
 * parsing, display texts, allowed values and metadata functions. Two tables map names to functions
 * that make a field, so a data row carries a plain string and the test builds the field from it.
 * Most tests wrap that field in a small fixture whose dataset is already appending, set a value or
 * text, then compare what reads back or the error that was raised. Number and date texts depend on
 * the current format settings, so English ones are pinned around each test and a test for another
 * language pins its own before it makes the field.
 */
#include "databinding/fields/NVFields.h"

#include "common/Failure.h"
#include "common/PinnedSettings.h"
#include "platform/ConvertErrorOf.h"
#include "core/NVStrUtils.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSource.h"

#include <QMetaProperty>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// The settings the probes are written for: Italian ("," decimals, "." thousands, day first) and
// English ("." decimals, "," thousands, month first).
FormatSettings settingsOf(const QString& language) {
    // Any name other than "ITA" gives the English settings, so a further language needs its own
    // branch here.
    return language == u"ITA" ? PinnedSettings(u',', QStringLiteral("dd/mm/yyyy"))
                              : PinnedSettings(u'.', QStringLiteral("mm/dd/yyyy"));
}

using FieldMaker = std::function<TField*(TClientDataSet&)>;

// The lambda captures nothing and returns an F*, which std::function converts to TField*. The
// field name is always "F", so one dataset can take only one field from these makers.
template <class F> FieldMaker maker() {
    return [](TClientDataSet& ds) { return ds.AddField<F>(QStringLiteral("F")); };
}

// Every library class with metadata, by name.
const std::map<QString, FieldMaker>& libraryClasses() {
    // Built on the first call and then shared, since the function returns a reference. The map is
    // sorted by name, so the data rows made from it come in alphabetical order, not in the order
    // written here. A lookup with at() throws for a name that is missing.
    static const std::map<QString, FieldMaker> classes = {
        {QStringLiteral("TNVStringField"), maker<TNVStringField>()},
        {QStringLiteral("TNVWideStringField"), maker<TNVWideStringField>()},
        {QStringLiteral("TNVSmallintField"), maker<TNVSmallintField>()},
        {QStringLiteral("TNVIntegerField"), maker<TNVIntegerField>()},
        {QStringLiteral("TNVLargeIntField"), maker<TNVLargeIntField>()},
        {QStringLiteral("TNVLargeUIntField"), maker<TNVLargeUIntField>()},
        {QStringLiteral("TNVWordField"), maker<TNVWordField>()},
        {QStringLiteral("TNVAutoIncField"), maker<TNVAutoIncField>()},
        {QStringLiteral("TNVBooleanField"), maker<TNVBooleanField>()},
        {QStringLiteral("TNVFloatField"), maker<TNVFloatField>()},
        {QStringLiteral("TNVCurrencyField"), maker<TNVCurrencyField>()},
        {QStringLiteral("TNVBCDField"), maker<TNVBCDField>()},
        {QStringLiteral("TNVFMTBCDField"), maker<TNVFMTBCDField>()},
        {QStringLiteral("TNVDateField"), maker<TNVDateField>()},
        {QStringLiteral("TNVTimeField"), maker<TNVTimeField>()},
        {QStringLiteral("TNVDateTimeField"), maker<TNVDateTimeField>()},
        {QStringLiteral("TNVSQLTimeStampField"), maker<TNVSQLTimeStampField>()},
        {QStringLiteral("TNVBytesField"), maker<TNVBytesField>()},
        {QStringLiteral("TNVVarBytesField"), maker<TNVVarBytesField>()},
        {QStringLiteral("TNVGraphicField"), maker<TNVGraphicField>()},
        {QStringLiteral("TNVBlobField"), maker<TNVBlobField>()},
        {QStringLiteral("TNVMemoField"), maker<TNVMemoField>()},
        {QStringLiteral("TNVWideMemoField"), maker<TNVWideMemoField>()},
    };
    return classes;
}

// The fields of the input probes, each set up as the probe needs it.
std::map<QString, FieldMaker> probeFields() {
    // The auto parameter lets one lambda serve both string classes, which are separate types. The
    // order of the three values matters: a radio field stores a position in this list, so 0 is
    // Guard and 2 is Center, and the rows that refuse "3" rely on there being exactly three.
    auto allowed = [](auto* f) {
        for (const char* v : {"Guard", "Forward", "Center"})
            f->AllowedValues()->Add(QString::fromLatin1(v));
    };
    // Returned by value and built again on each call. The makers below that use the allowed lambda
    // capture it by copy, because they run after this function has returned and a reference to the
    // local would dangle.
    return {
        {QStringLiteral("float"), maker<TNVFloatField>()},
        {QStringLiteral("currency"), maker<TNVCurrencyField>()},
        {QStringLiteral("bcd"), maker<TNVBCDField>()},
        {QStringLiteral("fmtbcd"), maker<TNVFMTBCDField>()},
        {QStringLiteral("integer"), maker<TNVIntegerField>()},
        {QStringLiteral("smallint"), maker<TNVSmallintField>()},
        {QStringLiteral("largeint"), maker<TNVLargeIntField>()},
        {QStringLiteral("color"),
         [](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVIntegerField>(QStringLiteral("F"));
             // ForColor makes the integer read and show its value as six hexadecimal figures
             // instead of a decimal number.
             f->SetForColor(true);
             return f;
         }},
        {QStringLiteral("large color"),
         [](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVLargeIntField>(QStringLiteral("F"));
             f->SetForColor(true);
             return f;
         }},
        {QStringLiteral("string"), maker<TNVStringField>()},
        {QStringLiteral("combo"),
         [=](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVStringField>(QStringLiteral("F"));
             f->SetExtFieldType(xftComboBox);
             allowed(f);
             return f;
         }},
        {QStringLiteral("combo, upper"),
         [=](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVWideStringField>(QStringLiteral("F"));
             f->SetExtFieldType(xftComboBox);
             // Upper case together with a list shows the order of the two steps: the text is
             // matched to the list first and changed to upper case afterwards.
             f->SetCharCase(ccUpperCase);
             allowed(f);
             return f;
         }},
        {QStringLiteral("combo, free"),
         [=](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVStringField>(QStringLiteral("F"));
             f->SetExtFieldType(xftComboBox);
             // With OnlyAllowed off the list no longer restricts input, so "Wing" is stored
             // although it is not among the three values.
             f->SetOnlyAllowed(false);
             allowed(f);
             return f;
         }},
        {QStringLiteral("radio"),
         [=](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVStringField>(QStringLiteral("F"));
             // A radio group takes the index of a choice as its text, not the choice itself: "0"
             // to "2" pass here, and "Guard" is no index.
             f->SetExtFieldType(xftRadioGroup);
             allowed(f);
             return f;
         }},
        {QStringLiteral("colorbox"),
         [](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVStringField>(QStringLiteral("F"));
             // No allowed values are given, since this kind of field is expected to take whatever
             // text it gets.
             f->SetExtFieldType(xftColorBox);
             return f;
         }},
        {QStringLiteral("string, upper"),
         [](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVStringField>(QStringLiteral("F"));
             f->SetCharCase(ccUpperCase);
             return f;
         }},
        {QStringLiteral("string, lower"),
         [](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVStringField>(QStringLiteral("F"));
             // Paired with the upper-case field to show that the two cases differ: lower case does
             // not change the text that is stored.
             f->SetCharCase(ccLowerCase);
             return f;
         }},
        {QStringLiteral("memo, upper"),
         [](TClientDataSet& ds) {
             auto* f = ds.AddField<TNVMemoField>(QStringLiteral("F"));
             f->SetCharCase(ccUpperCase);
             return f;
         }},
        {QStringLiteral("datetime"), maker<TNVDateTimeField>()},
        {QStringLiteral("timestamp"), maker<TNVSQLTimeStampField>()},
    };
}

// A client dataset with the one field "F", open and appending a record.
struct OneField {
    TClientDataSet ds;
    // Points at the field made inside ds. It is not deleted here and must not be used after the
    // fixture is gone.
    TField* field = nullptr;

    // The order counts: the field is added first, because CreateDataSet builds the dataset from
    // the fields it finds, and Append comes last, because it needs an open dataset. Tests can then
    // set values at once, without a call to Edit.
    explicit OneField(const FieldMaker& make) {
        ds.setObjectName(QStringLiteral("cds"));
        field = make(ds);
        // The label is what the error messages and the caption defaults are compared with, so
        // changing "Role" here means changing wrong() and the expected texts as well.
        field->SetDisplayLabel(QStringLiteral("Role"));
        ds.CreateDataSet();
        ds.Append();
    }
};

// Counts the layout changes its data source passes on.
class LayoutCounter : public TDataLink {
public:
    // Starts at zero and is never reset, so a test compares running totals rather than the changes
    // since its last check.
    int changes = 0;
    // Counts first and then hands every event to the base class, so the link still behaves as an
    // ordinary data link.
    void DataEvent(TDataEvent event, TField* field, int distance) override {
        if (event == deLayoutChange) ++changes;
        TDataLink::DataEvent(event, field, distance);
    }
};

// The expected message without the exception class. Rows that compare class and message together
// put "EDatabaseError: " in front of it, while tests that look only at the second part of the
// failure use it as it is.
QString wrong(const QString& text) {
    return QStringLiteral("Value \"%1\" of field \"Role\" is wrong!").arg(text);
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". A failed QCOMPARE or QVERIFY returns from the slot at once, so the checks after it
// do not run for that row.
class TestNVFields : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row, so each one begins with English settings whatever the machine's
    // locale is. Tests that pin another language do it with a local object, which ends before
    // cleanup() does, so the two scopes nest properly.
    void init() { m_settings = std::make_unique<ScopedFormatSettings>(settingsOf(QStringLiteral("ENG"))); }
    // Qt Test calls this after a failed row too, so the pinned settings do not reach the next one.
    void cleanup() { m_settings.reset(); }

    // What every class starts with: the default format flag, display format, edit mask and width.
    void defaults_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("defaultFormat");
        QTest::addColumn<QString>("displayFormat");
        QTest::addColumn<QString>("editMask");
        const QString whole = QStringLiteral("###0");
        const QString amount = QStringLiteral("#,##0.00");
        // A class that is not listed is expected to have an empty display format. That includes
        // TNVFMTBCDField, although TNVBCDField, the other decimal class, starts with the amount
        // format.
        const std::map<QString, QString> formats = {
            {QStringLiteral("TNVSmallintField"), whole}, {QStringLiteral("TNVIntegerField"), whole},
            {QStringLiteral("TNVLargeIntField"), whole}, {QStringLiteral("TNVLargeUIntField"), whole},
            {QStringLiteral("TNVWordField"), whole},     {QStringLiteral("TNVAutoIncField"), whole},
            {QStringLiteral("TNVFloatField"), amount},   {QStringLiteral("TNVCurrencyField"), amount},
            {QStringLiteral("TNVBCDField"), amount},
        };
        for (const auto& entry : libraryClasses()) {
            const QString& name = entry.first;
            const auto format = formats.find(name);
            // Only these two start with the default format off; TNVDateField and TNVTimeField
            // start with it on.
            const bool off = name == u"TNVDateTimeField" || name == u"TNVSQLTimeStampField";
            // The edit mask is expected to be empty for every class. The flag in the
            // TNVFMTBCDField row is only a filler, because the test does not read it for that
            // class.
            QTest::newRow(qPrintable(name))
                << name << !off << (format == formats.end() ? QString() : format->second) << QString();
        }
    }
    void defaults() {
        QFETCH(QString, cls);
        QFETCH(bool, defaultFormat);
        QFETCH(QString, displayFormat);
        QFETCH(QString, editMask);
        OneField one(libraryClasses().at(cls));
        TField* f = one.field;
        QCOMPARE(f->DisplayFormat(), displayFormat);
        QCOMPARE(f->EditMask(), editMask);
        // Read by name through the Qt property system, since the pointer is a plain TField and the
        // classes that add these properties differ from row to row.
        QCOMPARE(f->property("Editable").toBool(), true);
        QCOMPARE(f->property("EditCaption").toString(), QStringLiteral("Role"));
        QCOMPARE(f->property("ColumnTitle").toString(), QStringLiteral("Role"));
        // The missing properties are looked up in the meta-object and not read, because property()
        // gives an invalid QVariant for an unknown name and toBool() turns that into false, which
        // would look like a property that is switched off.
        if (cls == u"TNVFMTBCDField") {
            // captions and the editable flag only
            QVERIFY(f->metaObject()->indexOfProperty("DefaultFormat") < 0);
            QVERIFY(f->metaObject()->indexOfProperty("CalcFieldsOnChange") < 0);
        } else {
            QCOMPARE(f->property("DefaultFormat").toBool(), defaultFormat);
            QCOMPARE(f->property("CalcFieldsOnChange").toBool(), false);
        }
        // 19 characters hold a full date and time: ten for "25/12/2026", one space and eight for
        // "18:00:00". The two name parts match TNVDateTimeField and TNVSQLTimeStampField, and no
        // other class in the table.
        if (cls.contains(QStringLiteral("DateTime")) || cls.contains(QStringLiteral("TimeStamp")))
            QCOMPARE(f->DisplayWidth(), 19);
    }

    // Turning the default format on gives the date-time fields the date mask and the four-digit date;
    // a colour integer takes the colour mask, and loses it again with ForColor.
    void defaultFormats_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("Italian") << "ITA";
        QTest::newRow("English") << "ENG";
    }
    void defaultFormats() {
        QFETCH(QString, language);
        // Pinned before the fields are made, on top of the English settings from init(), and
        // dropped when the test returns.
        ScopedFormatSettings pinned(settingsOf(language));
        const QString date4 =
            language == u"ITA" ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
        for (const char* cls : {"TNVDateTimeField", "TNVSQLTimeStampField"}) {
            OneField one(libraryClasses().at(QString::fromLatin1(cls)));
            // Set by name because one.field is a TField pointer; the loop covers two classes with
            // the same code.
            one.field->setProperty("DefaultFormat", true);
            // The mask is the same for both languages, since day and month both take two places.
            // Only the display format follows the order of the locale.
            QCOMPARE(one.field->EditMask(), QStringLiteral("!99/99/9999;1; "));
            QCOMPARE(one.field->DisplayFormat(), date4);
        }
        // This dataset is never opened: formats and masks belong to the field and need no record.
        TClientDataSet ds;
        auto* color = ds.AddField<TNVIntegerField>(QStringLiteral("C"));
        color->SetForColor(true);
        // Six places for the six figures of RRGGBB, which fits the length that the colour parser
        // insists on.
        QCOMPARE(color->EditMask(), QStringLiteral(">aaaaaa;1; "));
        QCOMPARE(color->DisplayFormat(), QStringLiteral("$#######0"));
        color->SetForColor(false);
        // Switching the colour off brings back what a new integer field has: no mask and the
        // whole-number format.
        QCOMPARE(color->EditMask(), QString());
        QCOMPARE(color->DisplayFormat(), QStringLiteral("###0"));
        // without the default format a colour field keeps the formats it was given
        auto* plain = ds.AddField<TNVLargeIntField>(QStringLiteral("P"));
        // The default format goes off before the field gets a format of its own, and ForColor
        // comes last. This order shows that ForColor leaves both format and mask alone once the
        // flag is off.
        plain->SetDefaultFormat(false);
        plain->SetDisplayFormat(QStringLiteral("0"));
        plain->SetForColor(true);
        QCOMPARE(plain->DisplayFormat(), QStringLiteral("0"));
        QCOMPARE(plain->EditMask(), QString());
    }

    // A caption of its own reads back, is stored only when it differs from the label, and a change
    // tells the controls to lay out again.
    void captions() {
        OneField one(maker<TNVStringField>());
        // The cast is sound because the maker one line above creates exactly this class. It gives
        // direct access to the caption methods that TField does not have.
        auto* f = static_cast<TNVStringField*>(one.field);
        // Source and link are declared after the dataset they watch, so they are destroyed before
        // it.
        TDataSource source;
        source.SetDataSet(&one.ds);
        LayoutCounter link;
        // Attached only after the fixture has set the label and opened the dataset, and the totals
        // below count from there.
        link.SetDataSource(&source);

        // The caption already reads "Role" at this point, but that is the label showing through,
        // so there is nothing of its own to store.
        QVERIFY(!f->IsEditCaptionStored());
        // The first caption counts as a change even though its text equals the label, since the
        // field had none before. It is still not stored, because the stored test compares the
        // caption with the label.
        f->SetEditCaption(QStringLiteral("Role"));
        QCOMPARE(f->EditCaption(), QStringLiteral("Role"));
        QVERIFY(!f->IsEditCaptionStored());
        QCOMPARE(link.changes, 1);
        f->SetEditCaption(QStringLiteral("Position"));
        QCOMPARE(link.changes, 2);
        // Setting the same caption again must not send another layout change, so the total stays
        // at 2.
        f->SetEditCaption(QStringLiteral("Position"));
        QCOMPARE(link.changes, 2);
        QVERIFY(f->IsEditCaptionStored());
        QCOMPARE(f->EditCaption(), QStringLiteral("Position"));
        // The column title has its own value and falls back to the label by itself, so the edit
        // caption does not show up in it.
        QCOMPARE(f->ColumnTitle(), QStringLiteral("Role"));

        // Goes through the Qt property this time, and the count of 3 shows that this way notifies
        // the controls like the setter.
        f->setProperty("ColumnTitle", QStringLiteral("Pos."));
        QCOMPARE(f->ColumnTitle(), QStringLiteral("Pos."));
        QVERIFY(f->IsColumnTitleStored());
        QCOMPARE(link.changes, 3);
        // An empty title removes the field's own title: the label shows again and nothing is
        // stored.
        f->SetColumnTitle(QString());
        QCOMPARE(f->ColumnTitle(), QStringLiteral("Role"));
        QVERIFY(!f->IsColumnTitleStored());
    }

    // Editable is the stored flag; IsFieldEditable also refuses read-only and calculated fields.
    void editable_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("editable");
        QTest::newRow("library, free") << "library" << false << true << true;
        QTest::newRow("library, flag off") << "library" << false << false << false;
        QTest::newRow("library, read-only") << "library" << true << true << false;
        QTest::newRow("calculated") << "calculated" << false << true << false;
        // A platform field has no Editable flag, so only its read-only state decides the answer.
        QTest::newRow("platform field") << "platform" << false << true << true;
        QTest::newRow("platform, read-only") << "platform" << true << true << false;
    }
    void editable() {
        QFETCH(QString, kind);
        QFETCH(bool, readOnly);
        QFETCH(bool, flag);
        QFETCH(bool, editable);
        TClientDataSet ds;
        // The cast gives the conditional expression a common type, because TStringField and
        // TNVStringField pointers do not convert to each other. A calculated field gets its kind
        // as the second argument of AddField.
        TField* f = kind == u"platform" ? static_cast<TField*>(ds.AddField<TStringField>(QStringLiteral("F")))
                    : kind == u"calculated" ? ds.AddField<TNVStringField>(QStringLiteral("F"), fkCalculated)
                                            : ds.AddField<TNVStringField>(QStringLiteral("F"));
        f->SetReadOnly(readOnly);
        // Called for platform fields as well, where it has to be harmless.
        NVFields::SetFieldEditable(f, flag);
        QCOMPARE(NVFields::IsFieldEditable(f), editable);
        // The flag reads back as it was set even when the field is refused for another reason: the
        // read-only and calculated rows still expect true here. Platform fields are left out
        // because they lack the property.
        if (kind != u"platform") QCOMPARE(f->property("Editable").toBool(), flag);
        QVERIFY(!NVFields::IsFieldEditable(nullptr));
    }

    // Text in, under Italian and English settings: the stored text (AsString) or the error; a
    // refused text keeps the value before it.
    void textInput_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("error");
        // The argument order is name, language, kind, text, stored, error. Rows without an error
        // expect the input to pass, and an empty stored text means that the field ends up null.
        auto row = [](const char* name, const char* language, const char* kind, const QString& text,
                      const QString& stored, const QString& error = QString()) {
            QTest::newRow(name) << QString::fromLatin1(language) << QString::fromLatin1(kind) << text
                                << stored << error;
        };
        // The thousands separators are removed and the decimal one is read by the settings, so
        // "1.234,50" becomes 1234.5. Reading it back gives "1234,5": no grouping, no trailing
        // zero, and the decimal comma of the locale.
        row("float, Italian thousands", "ITA", "float", "1.234,50", "1234,5");
        row("float, English thousands", "ENG", "float", "1,234.50", "1234.5");
        row("float, Italian plain", "ITA", "float", "-0,25", "-0,25");
        // Under English settings the comma is a thousands separator, so "1,5e" is first reduced to
        // "15e", which is then no number. The message quotes the reduced text, not the one that
        // was typed.
        row("float, English comma text refused", "ENG", "float", "1,5e", "",
            "EConvertError: '15e' is not a valid floating point value (field 'Role')");
        row("currency, Italian", "ITA", "currency", "12.000,75", "12000,75");
        row("bcd, English", "ENG", "bcd", "2,500.1234", "2500.1234");
        row("fmtbcd, Italian", "ITA", "fmtbcd", "1.000,5", "1000,5");
        // The same text means different things by locale: in Italian the point only groups, so
        // "1.234" is the integer 1234.
        row("integer, Italian", "ITA", "integer", "1.234", "1234");
        row("integer, English", "ENG", "integer", "1,234,567", "1234567");
        row("smallint, English", "ENG", "smallint", "12,000", "12000");
        row("largeint, Italian", "ITA", "largeint", "9.000.000.000", "9000000000");
        // The text is in the order red, green, blue, while the number keeps red in its lowest
        // byte. "0000FF" is pure blue, so it is stored as 255 * 65536 = 16711680.
        row("colour text", "ENG", "color", "0000FF", "16711680");
        // Hexadecimal letters may be in either case. Green is the middle byte, so the value is 255
        // * 256 = 65280.
        row("colour text, lower case", "ITA", "color", "00ff00", "65280");
        row("colour, blank clears", "ENG", "color", "   ", "");
        // Two valid hexadecimal figures are still refused, as the text has to give all six. The
        // other reason to refuse, in the next row, is a letter that is no hexadecimal figure.
        row("colour, short text refused", "ENG", "color", "FF", "", "EDatabaseError: " + wrong("FF"));
        row("colour, not hexadecimal refused", "ENG", "color", "GG0000", "",
            "EDatabaseError: " + wrong("GG0000"));
        row("large colour", "ENG", "large color", "0000FF", "16711680");
        row("string as typed", "ENG", "string", "Coach", "Coach");
        row("combo, allowed", "ENG", "combo", "Forward", "Forward");
        // The match ignores case, but what is stored is the spelling in the list, so "fORWARD"
        // becomes "Forward".
        row("combo, list spelling kept", "ITA", "combo", "fORWARD", "Forward");
        row("combo, refused", "ENG", "combo", "Wing", "", "EDatabaseError: " + wrong("Wing"));
        // An empty text is not looked up in the list; it clears the field even though the list has
        // no empty entry.
        row("combo, empty clears", "ENG", "combo", "", "");
        // "center" is found as "Center" and then stored as "CENTER", a spelling that the list
        // itself does not hold.
        row("combo, upper after the list", "ENG", "combo, upper", "center", "CENTER");
        row("combo, free text", "ENG", "combo, free", "Wing", "Wing");
        row("radio, first", "ENG", "radio", "0", "0");
        row("radio, last", "ITA", "radio", "2", "2");
        // Three choices give the indexes 0 to 2, so 3 is the first one past the end.
        row("radio, beyond", "ENG", "radio", "3", "", "EDatabaseError: " + wrong("3"));
        row("radio, negative", "ENG", "radio", "-1", "", "EDatabaseError: " + wrong("-1"));
        row("radio, not a number", "ENG", "radio", "x", "", "EDatabaseError: " + wrong("x"));
        row("colour box takes any text", "ENG", "colorbox", "whatever", "whatever");
        row("upper case", "ENG", "string, upper", "smith jr.", "SMITH JR.");
        row("lower case leaves input", "ENG", "string, lower", "Smith", "Smith");
        // The line break goes through the case change untouched.
        row("memo upper case", "ENG", "memo, upper", "two\r\nlines", "TWO\r\nLINES");
        // What a masked edit holds when nothing has been typed: the separators with blanks between
        // them. Each such pattern has to clear the field instead of failing as a bad date. The
        // four rows for the date-time field cover the date, the date with hours and minutes, and
        // the short and long time.
        row("date-time blank date mask", "ITA", "datetime", "  /  /    ", "");
        row("date-time blank short date-time", "ENG", "datetime", "  /  /       :  ", "");
        row("date-time blank short time", "ENG", "datetime", "  :  ", "");
        row("date-time blank long time", "ITA", "datetime", "  :  :  ", "");
        row("date-time Italian date", "ITA", "datetime", "25/12/2026", "25/12/2026");
        row("date-time English date", "ENG", "datetime", "12/25/2026", "12/25/2026");
        row("time-stamp blank date mask", "ENG", "timestamp", "  /  /    ", "");
    }
    void textInput() {
        QFETCH(QString, language);
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, error);
        // In place before the fields are made and until both have been read back, because parsing
        // and AsString both use the current settings.
        ScopedFormatSettings pinned(settingsOf(language));
        OneField one(probeFields().at(kind));
        // Gives a pair of exception class and message. An empty class means that nothing was
        // thrown, which is how the next check tells success from failure.
        const auto failure = FailureOf([&] { one.field->SetAsString(text); });
        QCOMPARE(failure.first.isEmpty() ? QString() : failure.first + QStringLiteral(": ") + failure.second,
                 error);
        QCOMPARE(one.field->AsString(), stored);
        // Ties null to the empty text: a cleared field and a field whose first text was refused
        // must both be null, not hold an empty string.
        QCOMPARE(one.field->IsNull(), stored.isEmpty());
        // the same text through Text (the controls' way) ends the same
        OneField again(probeFields().at(kind));
        // Only the message is compared here, since the class was already checked above for the
        // same text.
        QCOMPARE(FailureOf([&] { again.field->SetText(text); }).second, failure.second);
        QCOMPARE(again.field->AsString(), stored);
    }

    // A refused text leaves the value that was there.
    void refusedKeepsValue() {
        // The radio field has three choices, so "1" is accepted and "7" is beyond the last index.
        OneField one(probeFields().at(QStringLiteral("radio")));
        one.field->SetAsString(QStringLiteral("1"));
        QVERIFY(!FailureOf([&] { one.field->SetAsString(QStringLiteral("7")); }).first.isEmpty());
        QCOMPARE(one.field->AsString(), QStringLiteral("1"));
        OneField color(probeFields().at(QStringLiteral("color")));
        // Sets the number directly, so the six-figure rule does not apply. The text "12345" is
        // then refused because it is one figure short, and 255 must still be there.
        color.field->SetAsInteger(255);
        QVERIFY(!FailureOf([&] { color.field->SetAsString(QStringLiteral("12345")); }).first.isEmpty());
        QCOMPARE(color.field->AsInteger(), 255);
    }

    // A value set as a variant or a Boolean goes through the same checks as text.
    void stringVariantsChecked() {
        OneField one(probeFields().at(QStringLiteral("combo")));
        // The variant is matched to the list like typed text: "guard" is stored with the spelling
        // "Guard".
        one.field->SetAsVariant(QStringLiteral("guard"));
        QCOMPARE(one.field->AsString(), QStringLiteral("Guard"));
        QCOMPARE(FailureOf([&] { one.field->SetAsVariant(QStringLiteral("Wing")); }).second, wrong("Wing"));
        OneField radio(probeFields().at(QStringLiteral("radio")));
        // The integer is checked as an index: 2 is the last of the three choices and 5, further
        // down, is refused with the same message as the text "5".
        radio.field->SetAsInteger(2);
        QCOMPARE(radio.field->AsString(), QStringLiteral("2"));
        QCOMPARE(FailureOf([&] { radio.field->SetAsInteger(5); }).second, wrong("5"));
    }

    // Colour integers show their value as RRGGBB; an empty value shows nothing.
    void colorText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        // 255 fills only the lowest byte, which is red, so the text starts with FF. This is the
        // reverse of the conversion checked in textInput().
        QTest::newRow("red") << QVariant(255) << "FF0000";
        QTest::newRow("blue") << QVariant(16711680) << "0000FF";
        // Zero is a real colour and shows six zeros; only the null row below shows nothing.
        // Testing the value for zero instead of null would mix the two up.
        QTest::newRow("black") << QVariant(0) << "000000";
        QTest::newRow("null") << QVariant() << "";
    }
    void colorText() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        for (const char* kind : {"color", "large color"}) {
            OneField one(probeFields().at(QString::fromLatin1(kind)));
            // An invalid QVariant is not set at all, so the field stays as Append left it, which
            // is null.
            if (value.isValid()) one.field->SetAsVariant(value);
            QCOMPARE(one.field->DisplayText(), text);
            QCOMPARE(one.field->Text(), text);
        }
        // An integer field without ForColor holding the same 255 shows plain decimal figures, so
        // the hexadecimal text comes from the flag and not from the class.
        OneField plain(probeFields().at(QStringLiteral("integer")));
        plain.field->SetAsInteger(255);
        QCOMPARE(plain.field->DisplayText(), QStringLiteral("255"));
        // The temporary fixture lives until the end of the full expression, so its field is still
        // valid while IsColorField looks at it.
        QVERIFY(NVFields::IsColorField(OneField(probeFields().at(QStringLiteral("large color"))).field));
        QVERIFY(!NVFields::IsColorField(plain.field));
    }

    // Set from a Boolean, read back as a Boolean.
    void booleans_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("trueText");
        QTest::addColumn<QString>("falseText");
        QTest::newRow("integer") << "integer"
                                 << "1"
                                 << "0";
        QTest::newRow("smallint") << "smallint"
                                  << "1"
                                  << "0";
        QTest::newRow("largeint") << "largeint"
                                  << "1"
                                  << "0";
        QTest::newRow("float") << "float"
                               << "1"
                               << "0";
        QTest::newRow("bcd") << "bcd"
                             << "1"
                             << "0";
        QTest::newRow("string") << "string"
                                << "1"
                                << "0";
    }
    void booleans() {
        QFETCH(QString, kind);
        QFETCH(QString, trueText);
        QFETCH(QString, falseText);
        // One field takes both values in turn, so the second half also shows that false overwrites
        // a stored true and does not leave the field null.
        OneField one(probeFields().at(kind));
        one.field->SetAsBoolean(true);
        QCOMPARE(one.field->AsString(), trueText);
        QVERIFY(one.field->AsBoolean());
        one.field->SetAsBoolean(false);
        QCOMPARE(one.field->AsString(), falseText);
        QVERIFY(!one.field->AsBoolean());
    }

    // Strings read as true: "1", and texts that start T or Y; anything else is false.
    void stringAsBoolean_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("value");
        QTest::newRow("1") << "1" << true;
        QTest::newRow("True") << "True" << true;
        QTest::newRow("yes") << "yes" << true;
        QTest::newRow("0") << "0" << false;
        // "10" begins with 1 but is false: the figure counts only as the whole text, unlike T and
        // Y, where the first letter is enough.
        QTest::newRow("10") << "10" << false;
        QTest::newRow("No") << "No" << false;
    }
    void stringAsBoolean() {
        QFETCH(QString, text);
        QFETCH(bool, value);
        OneField one(probeFields().at(QStringLiteral("string")));
        one.field->SetAsString(text);
        QCOMPARE(one.field->AsBoolean(), value);
    }

    // A Boolean field shows "1" or "0" unless OnGetText answers; the edit text is the platform's.
    void booleanDisplay() {
        OneField one(maker<TNVBooleanField>());
        // Nothing has been set yet, so this is the null value: a null Boolean displays like false.
        QCOMPARE(one.field->DisplayText(), QStringLiteral("0"));
        one.field->SetAsBoolean(true);
        QCOMPARE(one.field->DisplayText(), QStringLiteral("1"));
        QCOMPARE(one.field->Text(), QStringLiteral("True"));
        one.field->SetAsBoolean(false);
        QCOMPARE(one.field->DisplayText(), QStringLiteral("0"));
        QCOMPARE(one.field->Text(), QStringLiteral("False"));
        // Once a handler is assigned its text replaces the "1" or "0" in the display.
        one.field->OnGetText = [](TField*, QString& text, bool) { text = QStringLiteral("no"); };
        QCOMPARE(one.field->DisplayText(), QStringLiteral("no"));
    }

    // The one-line memo display, and the preview function with other lengths and replacements.
    void memoPreview_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("preview");
        // Half as long again as the limit of 100 used with it, so the text is sure to be cut.
        const QString a150(150, u'a');
        // The dots come on top of the limit: 100 characters are kept and three are added, 103 in
        // all.
        QTest::newRow("150 characters") << a150 << 100 << "  " << QString(100, u'a') + "...";
        // The limit itself still fits, so there are no dots. This guards the comparison against
        // being off by one.
        QTest::newRow("exactly the length") << QString(100, u'b') << 100 << "  " << QString(100, u'b');
        // A CR and LF pair is one break and gives one replacement, not two.
        QTest::newRow("two lines") << "first\r\nsecond" << 100 << "  "
                                   << "first  second";
        // A lone LF and a lone CR each count as a break as well.
        QTest::newRow("line feeds") << "first\nsecond\rthird" << 100 << " / "
                                    << "first / second / third";
        // the cut falls between CR and LF: no half line break is left behind
        QTest::newRow("break at the cut") << "abcd\r\nef" << 5 << "|"
                                          << "abcd|...";
        // The limit applies after the breaks are replaced. "ab", CR, LF, "cd" is six characters
        // long and would fit, but with the replacement it becomes "ab<br/>cd", nine long. The
        // first six, "ab<br/", are kept and the dots added.
        QTest::newRow("longer replacement makes it longer") << "ab\r\ncd" << 6 << "<br/>"
                                                            << "ab<br/...";
        QTest::newRow("empty") << "" << 10 << "  "
                               << "";
    }
    void memoPreview() {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(QString, replacement);
        QFETCH(QString, preview);
        for (const FieldMaker& make : {maker<TNVMemoField>(), maker<TNVWideMemoField>()}) {
            OneField one(make);
            // The empty row leaves the field null, so the preview of a memo without a value must
            // be an empty text.
            if (!text.isEmpty()) one.field->SetAsString(text);
            QCOMPARE(NVFields::GetMemoPreviewText(one.field, maxLength, replacement), preview);
        }
        // The function accepts a null field and gives an empty text for it, whatever the other
        // arguments are.
        QCOMPARE(NVFields::GetMemoPreviewText(nullptr, maxLength, replacement), QString());
    }
    void memoDisplay() {
        for (const FieldMaker& make : {maker<TNVMemoField>(), maker<TNVWideMemoField>()}) {
            OneField one(make);
            // An untouched memo must give the database null as its variant, not an empty string,
            // so that code which tests for null sees it.
            QVERIFY(DB::IsNullValue(one.field->AsVariant()));
            QCOMPARE(one.field->AsVariant(), DB::NullValue());
            one.field->SetAsString(QString(150, u'x'));
            // The display uses the preview with a limit of 100; the two-line text below shows that
            // breaks become two spaces.
            QCOMPARE(one.field->DisplayText(), QString(100, u'x') + QStringLiteral("..."));
            one.field->SetAsString(QStringLiteral("one\r\ntwo"));
            QCOMPARE(one.field->DisplayText(), QStringLiteral("one  two"));
            // Text is what gets edited, so it keeps the line break that the display replaces.
            // Using the preview here would lose breaks and everything past 100 characters on the
            // next save.
            QCOMPARE(one.field->Text(), QStringLiteral("one\r\ntwo"));
            one.field->OnGetText = [](TField*, QString& text, bool) { text = QStringLiteral("own"); };
            QCOMPARE(one.field->DisplayText(), QStringLiteral("own"));
        }
        // a blob shows a preview only when it holds a memo
        OneField blob(maker<TNVBlobField>());
        QCOMPARE(blob.field->AsVariant(), DB::NullValue());
        blob.field->SetAsString(QStringLiteral("raw"));
        QCOMPARE(blob.field->DisplayText(), QStringLiteral("(BLOB)"));
    }

    // The edit and display texts of date-time fields with the hour-and-minute masks and zero times.
    void dateTimeText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<QString>("displayFormat");
        QTest::addColumn<bool>("required");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("editText");
        QTest::addColumn<QString>("displayText");
        // Dates are counted in days from 30 December 1899, which is day 0. 1 January 2026 is
        // 46023, and 25 December comes 358 days later.
        const double christmas = 46381; // 25 December 2026
        // The fraction is the part of the day: 0.75 * 24 = 18, so this is 18:00.
        const double evening = christmas + 0.75;
        // A required field cannot be left null, so a zero stands for midnight and the time mask
        // gets "00:00". The display has no format of its own here and shows day 0 as a date.
        QTest::newRow("required zero, short time mask") << "ENG"
                                                        << "!99:99;1; "
                                                        << "" << true << 0.0 << "00:00"
                                                        << "12/30/1899";
        QTest::newRow("required zero, long time mask") << "ITA"
                                                       << "!99:99:99;1; "
                                                       << "" << true << 0.0 << "00:00:00"
                                                       << "30/12/1899";
        // A date mask has no time to show, so the special case for zero does not apply and the
        // edit text equals the display text.
        QTest::newRow("required zero, other mask: the display text")
            << "ENG"
            << "!99/99/9999;1; "
            << "mm/dd/yyyy" << true << 0.0 << "12/30/1899"
            << "12/30/1899";
        // Without a mask the display format decides, and "nn" in it stands for the minutes. Here
        // the edit and display texts agree.
        QTest::newRow("required zero, short time format") << "ENG"
                                                          << ""
                                                          << "hh:nn" << true << 0.0 << "00:00"
                                                          << "00:00";
        QTest::newRow("required zero, long time format") << "ITA"
                                                         << ""
                                                         << "hh:nn:ss" << true << 0.0 << "00:00:00"
                                                         << "00:00:00";
        // The same mask and value as in the first row, but without Required the zero is an
        // ordinary moment: the date of day 0 with its hours and minutes.
        QTest::newRow("not required zero") << "ENG"
                                           << "!99:99;1; "
                                           << "hh:nn" << false << 0.0 << "12/30/1899 00:00"
                                           << "00:00";
        // A whole day has no time in its plain text, as the display column shows. The mask has
        // places for hours and minutes, so " 00:00" is added to fill them.
        QTest::newRow("date alone gets midnight") << "ITA"
                                                  << "!99/99/9999 99:99;1; "
                                                  << "" << false << christmas << "25/12/2026 00:00"
                                                  << "25/12/2026";
        // The plain text ends in seconds, for which this mask has no places, so "18:00:00" is cut
        // to "18:00" for editing while the display keeps it whole.
        QTest::newRow("seconds dropped") << "ENG"
                                         << "!99/99/9999 99:99;1; "
                                         << "" << false << evening << "12/25/2026 18:00"
                                         << "12/25/2026 18:00:00";
        QTest::newRow("date mask keeps the text") << "ENG"
                                                  << "!99/99/9999;1; "
                                                  << "" << false << christmas << "12/25/2026"
                                                  << "12/25/2026";
    }
    void dateTimeText() {
        QFETCH(QString, language);
        QFETCH(QString, editMask);
        QFETCH(QString, displayFormat);
        QFETCH(bool, required);
        QFETCH(double, value);
        QFETCH(QString, editText);
        QFETCH(QString, displayText);
        ScopedFormatSettings pinned(settingsOf(language));
        // Made under the pinned language; mask, format and Required are then set before the value,
        // and both texts are read last, when every setting they depend on is in place.
        OneField one(maker<TNVDateTimeField>());
        one.field->SetEditMask(editMask);
        one.field->SetDisplayFormat(displayFormat);
        one.field->SetRequired(required);
        one.field->SetAsDateTime(value);
        QCOMPARE(one.field->Text(), editText);
        QCOMPARE(one.field->DisplayText(), displayText);
    }

    // A date shown in figures is typed as it is shown, whatever order the locale's own dates take: its
    // edit text and the text read back follow the display format, when the format fills the edit mask
    // (or there is none). Any other display format leaves the locale's texts.
    void aDateIsTypedAsItIsShown_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("displayFormat");
        QTest::addColumn<QString>("editMask");
        QTest::addColumn<QString>("editText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("stored");
        // shown: 14 February 2026, 20:30; typed: 15 March 2026, 20:45
        const double ides = 46096 + 0.8645833333333334;
        // The settings put the month first, but the format has two, two and four figures and then
        // two and two, just as the mask has places. So "15/03/2026" is read as 15 March, which the
        // settings alone would not allow.
        QTest::newRow("day first under month-first settings") << "ENG"
                                                              << "dd/mm/yyyy hh:nn"
                                                              << "!99/99/9999 99:99;1; "
                                                              << "14/02/2026 20:30"
                                                              << "15/03/2026 20:45" << ides;
        // The mask has other figure signs but the same places and separators, so the format still
        // fills it.
        QTest::newRow("the set-up's own mask") << "ENG"
                                               << "dd/mm/yyyy hh:nn"
                                               << "!99/99/0000 00:00;1; "
                                               << "14/02/2026 20:30"
                                               << "15/03/2026 20:45" << ides;
        // With no mask there is nothing to disagree with the format, so the month comes first even
        // under Italian settings. The typed text has no time, hence the fraction is taken off the
        // expected value.
        QTest::newRow("a date alone, no mask") << "ITA"
                                               << "mm/dd/yyyy"
                                               << ""
                                               << "02/14/2026"
                                               << "03/15/2026" << ides - 0.8645833333333334;
        // The format has a time and the mask has not, so the two do not fit together. Both the
        // edit text and the reading fall back to the English month-first order.
        QTest::newRow("a format the mask cannot hold: the locale's") << "ENG"
                                                                     << "dd/mm/yyyy hh:nn"
                                                                     << "!99/99/9999;1; "
                                                                     << "02/14/2026 20:30:00"
                                                                     << "03/15/2026 20:45" << ides;
        // "d" and "m" may give a single figure, which would not fill the two places of the mask.
        // The Italian text is used instead, still without seconds because of the mask.
        QTest::newRow("one-figure days: the locale's") << "ITA"
                                                       << "d/m/yyyy hh:nn"
                                                       << "!99/99/9999 99:99;1; "
                                                       << "14/02/2026 20:30"
                                                       << "15/03/2026 20:45" << ides;
        // A month name is not made of figures, so the format is not used for typing, even with no
        // mask to compare it with.
        QTest::newRow("a named month: the locale's") << "ENG"
                                                     << "dd mmm yyyy"
                                                     << ""
                                                     << "02/14/2026 20:30:00"
                                                     << "03/15/2026 20:45" << ides;
    }
    void aDateIsTypedAsItIsShown() {
        QFETCH(QString, language);
        QFETCH(QString, displayFormat);
        QFETCH(QString, editMask);
        QFETCH(QString, editText);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        ScopedFormatSettings pinned(settingsOf(language));
        OneField one(maker<TNVDateTimeField>());
        one.field->SetDisplayFormat(displayFormat);
        one.field->SetEditMask(editMask);
        // 14 February 2026 at 20:30, since 0.8541667 * 1440 = 1230 minutes. The day is above 12,
        // so a mix-up of day and month cannot go unnoticed.
        one.field->SetAsDateTime(46067 + 0.8541666666666666);
        QCOMPARE(one.field->Text(), editText);
        one.field->SetText(typed);
        // Compares whole minutes, 1440 to a day, because the fraction of a day cannot be held
        // exactly in a double and the last digits may differ from the literal.
        QCOMPARE(qRound64(one.field->AsDateTime() * 1440), qRound64(stored * 1440));
    }

    // A text that is no date in the field's layout is refused naming the text and the field; the field
    // keeps its value.
    void aDateThatIsNoneIsRefused() {
        OneField one(maker<TNVDateTimeField>());
        // Under the English settings from init() the day-first layout can only come from this
        // format together with the mask below. The layout fits the refused text, so the refusal is
        // about the day: February has no 31st.
        one.field->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
        one.field->SetEditMask(QStringLiteral("!99/99/9999 99:99;1; "));
        one.field->SetAsDateTime(46067);
        QCOMPARE(ConvertErrorOf([&] { one.field->SetText(QStringLiteral("31/02/2026 20:30")); }),
                 QStringLiteral("'31/02/2026 20:30' is not a valid date and time (field 'Role')"));
        // The date that was set before is compared exactly, which is fine for a whole number of
        // days.
        QCOMPARE(one.field->AsDateTime(), 46067.0);
        // the emptied mask clears the field
        one.field->SetText(NVStrUtils::BlankShortDateTimeText());
        QVERIFY(one.field->IsNull());
    }

    // The zero time texts set midnight of day 0; a time stamp takes them as ordinary text.
    void zeroTimeInput() {
        for (const char* language : {"ITA", "ENG"}) {
            ScopedFormatSettings pinned(settingsOf(QString::fromLatin1(language)));
            // Both zero texts are tried under both languages, as the time texts must not depend on
            // the order of the date.
            for (const QString& zero : {NVStrUtils::ZeroShortTimeText(), NVStrUtils::ZeroLongTimeText()}) {
                OneField one(maker<TNVDateTimeField>());
                one.field->SetAsString(zero);
                // The difference from the blank masks, which clear the field: "00:00" is a value,
                // and that value is 0.0.
                QVERIFY(!one.field->IsNull());
                QCOMPARE(one.field->AsFloat(), 0.0);
            }
        }
        OneField stamp(maker<TNVSQLTimeStampField>());
        stamp.field->SetDisplayFormat(QStringLiteral("yyyy"));
        // 46381.5 is noon on 25 December 2026. The pinned settings of the loop have ended, so the
        // English ones from init() apply to the rest of the test.
        stamp.field->SetAsDateTime(46381.5);
        // The edit text of a time stamp follows its display format, here only the year. Without a
        // format, below, it is the full date and time of the locale.
        QCOMPARE(stamp.field->Text(), QStringLiteral("2026"));
        stamp.field->SetDisplayFormat(QString());
        QCOMPARE(stamp.field->Text(), QStringLiteral("12/25/2026 12:00:00"));
    }

    // With CalcFieldsOnChange a change of a data field runs OnCalcFields, only while the dataset does
    // not calculate by itself.
    void calcFieldsOnChange_data() {
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("autoCalc");
        QTest::addColumn<int>("calls");
        QTest::newRow("flag, no auto calc") << true << false << 1;
        // Here the dataset would do the calculating by itself, so the field must not ask for it a
        // second time.
        QTest::newRow("flag, auto calc") << true << true << 0;
        QTest::newRow("no flag") << false << false << 0;
    }
    void calcFieldsOnChange() {
        QFETCH(bool, flag);
        QFETCH(bool, autoCalc);
        QFETCH(int, calls);
        TClientDataSet ds;
        auto* f = ds.AddField<TNVIntegerField>(QStringLiteral("F"));
        f->SetCalcFieldsOnChange(flag);
        int changes = 0;
        f->OnChange = [&](TField*) { ++changes; };
        ds.CreateDataSet();
        ds.SetAutoCalcFields(autoCalc);
        int count = 0;
        ds.OnCalcFields = [&](TDataSet* sender) {
            // A failed comparison in here returns only from the lambda, before the call is
            // counted. Qt Test still marks the test as failed.
            QCOMPARE(sender, &ds);
            // after the platform's change notification
            QCOMPARE(changes, 1);
            ++count;
        };
        ds.Append();
        // Set back after Append, so that only what the assignment below causes is counted.
        count = 0;
        f->SetAsInteger(4);
        QCOMPARE(count, calls);
        // OnChange runs once in every row: neither the flag nor the automatic calculation adds or
        // drops the platform's own notification.
        QCOMPARE(changes, 1);
    }

    // The lists of a string field: made on first reading, copied on assignment, kept in order.
    void allowedValues() {
        // The field stands alone, without a dataset, since its lists do not depend on one.
        TNVStringField f;
        TStringList source;
        source.Add(QStringLiteral("Zeta"));
        source.Add(QStringLiteral("Alpha"));
        f.SetAllowedValues(source);
        // Added after the assignment, so the field's list must not show it. The same source then
        // has three entries for the descriptions below.
        source.Add(QStringLiteral("Later"));
        QCOMPARE(f.AllowedValues()->ToStringList(), QStringList({"Zeta", "Alpha"}));
        f.SetAllowedValueDescriptions(source);
        QCOMPARE(f.AllowedValueDescriptions()->Count(), 3);
        // Assigns the list to itself. Both entries have to survive, which they would not if the
        // setter cleared its list before it copied.
        f.SetAllowedValues(*f.AllowedValues());
        QCOMPARE(f.AllowedValues()->Count(), 2);
        // Compares pointers: the function hands out the field's own list and not a copy, so
        // changes made through it reach the field.
        QCOMPARE(NVFields::GetFieldAllowedValues(&f), f.AllowedValues());
        QCOMPARE(NVFields::GetFieldAllowedValueDescriptions(&f), f.AllowedValueDescriptions());
        TStringField platform;
        // A field without such lists gives a null pointer, so callers have to test the result
        // before they use it.
        QCOMPARE(NVFields::GetFieldAllowedValues(&platform), nullptr);
        QCOMPARE(NVFields::GetFieldAllowedValueDescriptions(nullptr), nullptr);
    }

    // The metadata functions on library fields of both string kinds, a memo and other fields.
    void metadataFunctions_data() {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("ext");
        QTest::addColumn<bool>("isString");
        QTest::addColumn<QString>("checks");
        // checks: the Is... functions that answer true, in a fixed order
        QTest::newRow("string combo") << "TNVStringField" << int(xftComboBox) << true << "combo";
        QTest::newRow("wide colour box") << "TNVWideStringField" << int(xftColorBox) << true << "colorbox";
        QTest::newRow("radio") << "TNVStringField" << int(xftRadioGroup) << true << "radio";
        QTest::newRow("image link") << "TNVStringField" << int(xftImageLink) << true << "image";
        QTest::newRow("file name") << "TNVWideStringField" << int(xftFileName) << true << "file";
        QTest::newRow("directory") << "TNVStringField" << int(xftDirectory) << true << "directory";
        QTest::newRow("multi-value") << "TNVStringField" << int(xftMultiValue) << true << "multi";
        // A memo counts here as no string field: it answers xftNormal and none of the Is...
        // functions, like the platform string below.
        QTest::newRow("memo") << "TNVMemoField" << int(xftNormal) << false << "";
        QTest::newRow("platform string") << "TStringField" << int(xftNormal) << false << "";
    }
    void metadataFunctions() {
        QFETCH(QString, cls);
        QFETCH(int, ext);
        QFETCH(bool, isString);
        QFETCH(QString, checks);
        TClientDataSet ds;
        // The platform class is not in the table of library classes, so it is added directly. For
        // the others the maker is called on this dataset.
        TField* f = cls == u"TStringField" ? ds.AddField<TStringField>(QStringLiteral("Team.Coach"))
                                           : libraryClasses().at(cls)(ds);
        // At most one of the two casts succeeds, since the string classes are unrelated types. For
        // the memo and the platform field both give null, and the expected kind is xftNormal
        // anyway.
        if (auto* s = qobject_cast<TNVStringField*>(f)) s->SetExtFieldType(TExtFieldType(ext));
        if (auto* w = qobject_cast<TNVWideStringField*>(f)) w->SetExtFieldType(TExtFieldType(ext));
        QCOMPARE(NVFields::IsNVStringField(f), isString);
        QCOMPARE(int(NVFields::GetExtFieldType(f)), ext);
        // Collects the name of each function that answers true, so a second function answering by
        // mistake shows up in the joined text.
        QStringList answered;
        if (NVFields::IsComboBoxField(f)) answered << "combo";
        if (NVFields::IsColorBoxField(f)) answered << "colorbox";
        if (NVFields::IsRadioGroupField(f)) answered << "radio";
        if (NVFields::IsImageLinkField(f)) answered << "image";
        if (NVFields::IsFileNameField(f)) answered << "file";
        if (NVFields::IsDirectoryField(f)) answered << "directory";
        if (NVFields::IsMultiValueField(f)) answered << "multi";
        QCOMPARE(answered.join(u','), checks);
        // A string field starts with reference content, and a field without this setting answers
        // mcString.
        QCOMPARE(NVFields::GetMultiValueContentType(f), isString ? mcReference : mcString);

        // Called on every kind of field. Where there is no such setting the call must do nothing,
        // and the getters below then give an empty text.
        NVFields::SetFieldDialogFilter(f, QStringLiteral("Pictures|*.png"));
        NVFields::SetFieldReferenceClassName(f, QStringLiteral("TQXTeam"));
        QCOMPARE(NVFields::GetFieldDialogFilter(f), isString ? QStringLiteral("Pictures|*.png") : QString());
        QCOMPARE(NVFields::GetFieldReferenceClassName(f), isString ? QStringLiteral("TQXTeam") : QString());
        // For the fields without this property the invalid QVariant turns into an empty string, so
        // one comparison serves both cases.
        QCOMPARE(f->property("DialogFilter").toString(),
                 isString ? QStringLiteral("Pictures|*.png") : QString());
    }

    // Reference fields: keyed, not lookups; multi-valued references need the reference content.
    void referenceFields_data() {
        QTest::addColumn<QString>("keyFields");
        QTest::addColumn<bool>("lookup");
        QTest::addColumn<int>("ext");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("reference");
        QTest::addColumn<bool>("multiReference");
        QTest::newRow("keyed") << "IdTeam" << false << int(xftNormal) << int(mcReference) << true << false;
        QTest::newRow("no keys") << "" << false << int(xftNormal) << int(mcReference) << false << false;
        // A lookup field has key fields too, but they serve the lookup, so it does not count as a
        // reference.
        QTest::newRow("lookup") << "IdTeam" << true << int(xftNormal) << int(mcReference) << false << false;
        // The two answers exclude each other: with several values the field is no plain reference,
        // even though it has keys and reference content.
        QTest::newRow("multi-valued references")
            << "IdPlayers" << false << int(xftMultiValue) << int(mcReference) << false << true;
        QTest::newRow("multi-valued dates")
            << "Days" << false << int(xftMultiValue) << int(mcDate) << false << false;
    }
    void referenceFields() {
        QFETCH(QString, keyFields);
        QFETCH(bool, lookup);
        QFETCH(int, ext);
        QFETCH(int, content);
        QFETCH(bool, reference);
        QFETCH(bool, multiReference);
        TClientDataSet ds;
        // The kind is fixed when the field is created; keys, field type and content are set
        // afterwards. The dataset stays closed, as the functions look only at these settings.
        auto* f = ds.AddField<TNVStringField>(QStringLiteral("Team"), lookup ? fkLookup : fkData);
        f->SetKeyFields(keyFields);
        f->SetExtFieldType(TExtFieldType(ext));
        f->SetMultiValueContentType(TMultiValueContentType(content));
        QCOMPARE(NVFields::IsReferenceField(f), reference);
        QCOMPARE(NVFields::IsMultiValueReferenceField(f), multiReference);
        QVERIFY(!NVFields::IsReferenceField(nullptr));
        QVERIFY(!NVFields::IsMultiValueReferenceField(nullptr));
    }

    // Memo kinds, character cases and master names of any field.
    void otherFunctions() {
        TClientDataSet ds;
        auto* memo = ds.AddField<TNVWideMemoField>(QStringLiteral("Notes"));
        memo->SetExtMemoFieldType(mftRichText);
        memo->SetCharCase(ccLowerCase);
        auto* name = ds.AddField<TNVStringField>(QStringLiteral("Team.Coach.Name"));
        name->SetCharCase(ccUpperCase);
        auto* plain = ds.AddField<TMemoField>(QStringLiteral("Plain"));
        QCOMPARE(NVFields::GetExtMemoFieldType(memo), mftRichText);
        // The platform memo has no memo kind and the string field is no memo at all; both get
        // mftText as the fallback, not an error.
        QCOMPARE(NVFields::GetExtMemoFieldType(plain), mftText);
        QCOMPARE(NVFields::GetExtMemoFieldType(name), mftText);
        QCOMPARE(NVFields::GetFieldCharCase(memo), ccLowerCase);
        QCOMPARE(NVFields::GetFieldCharCase(name), ccUpperCase);
        // Fields without a character case, and a null field, count as ccNormal, so callers need no
        // check of their own.
        QCOMPARE(NVFields::GetFieldCharCase(plain), ccNormal);
        QCOMPARE(NVFields::GetFieldCharCase(nullptr), ccNormal);
        // The master name is the part before the first dot, so of the three parts only "Team"
        // remains. A name without a dot, as in the next check, is returned whole.
        QCOMPARE(NVFields::GetMasterFieldName(name), QStringLiteral("Team"));
        QCOMPARE(NVFields::GetMasterFieldName(memo), QStringLiteral("Notes"));
        QCOMPARE(NVFields::GetMasterFieldName(nullptr), QString());
    }

    // Start-up makes the locale's short dates show four-digit years.
    void initializeFixesShortDates() {
        // Pins a format with two-digit years as the starting point and confines the change that
        // Initialize makes to the current settings to this test.
        ScopedFormatSettings pinned(PinnedSettings(u',', QStringLiteral("dd/mm/yy")));
        NVFields::Initialize();
        QCOMPARE(FormatSettings::Current().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
        // Made after Initialize, so reading and showing the date both use the corrected four-digit
        // format.
        OneField one(maker<TNVDateTimeField>());
        one.field->SetAsString(QStringLiteral("25/12/2026"));
        QCOMPARE(one.field->DisplayText(), QStringLiteral("25/12/2026"));
    }

private:
    // Held by pointer because the settings must span init(), the test and cleanup(), which are
    // separate calls, and must be made again for each row.
    std::unique_ptr<ScopedFormatSettings> m_settings;
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNVFields)
#include "tst_NVFields.moc"
