/*
 * Checks how field objects turn texts and typed values into stored values and back. Most tests
 * take a dataset with a single field, already in edit mode, write through one access path and read
 * through another, so that conversions show from both sides. Errors are caught as class name and
 * message, and a refused value must leave the old one in place. Separators and date order come
 * from format settings pinned around each test. Other tests cover how fields are made from
 * definitions, bound to them by name, and reached as Qt properties.
 */
#include "common/PinnedSettings.h"
#include "TraceDataSet.h"
#include "platform/Exceptions.h"
#include "platform/db/BlobStream.h"

#include <QTest>

#include <memory>

// Lets the type be a column of a Qt Test data table, for addColumn and QFETCH.
Q_DECLARE_METATYPE(TFieldType)

namespace {

// A dataset with one field "F" of the type, one record holding start, open and in edit mode.
std::unique_ptr<TTraceDataSet> editing(TFieldType type, const QVariant& start, int size = 0) {
    // The caller has to hold on to the returned pointer while it uses the field, since the field
    // goes with its dataset.
    auto ds = std::make_unique<TTraceDataSet>();
    ds->FieldDefs().Add(QStringLiteral("F"), type, size);
    ds->AddRow({start});
    ds->Open();
    // Outside edit mode a field refuses to be written, as refusedWrites shows.
    ds->Edit();
    return ds;
}

// The message of the platform error the call raises, with its class; empty when none.
QString errorOf(const std::function<void()>& call) {
    // Caught by reference, so ClassName() answers for the class that was thrown. Exceptions of
    // other families pass through and fail the test.
    try {
        call();
    } catch (const Exception& e) {
        return QStringLiteral("%1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message());
    }
    return QString();
}

} // namespace

// Field values: conversions of texts and variants per field class, their errors, Null against
// unassigned, formats, events.
class TestFields : public QObject {
    Q_OBJECT
private slots:
    // The pinned settings decide which texts are valid: "2.5" and "12/25/2024" are, "2,5" and
    // "25/12/2024" are not.
    void init() { m_settings = std::make_unique<ScopedFormatSettings>(PinnedSettings(u'.', "mm/dd/yyyy")); }
    void cleanup() { m_settings.reset(); }

    // Text in: the value stored (seen as AsString) or the error; a refused text keeps the old value.
    void text_data() {
        QTest::addColumn<TFieldType>("type");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("asString");
        QTest::addColumn<QString>("error");
        const QVariant seven(7);
        QTest::newRow("integer") << ftInteger << seven << "-42"
                                 << "-42"
                                 << "";
        QTest::newRow("integer, bad") << ftInteger << seven << "4x"
                                      << "7"
                                      << "EConvertError: '4x' is not a valid integer value (field 'F')";
        QTest::newRow("integer, empty is Null") << ftInteger << seven << ""
                                                << ""
                                                << "";
        // 40000 is a proper integer, so the conversion succeeds and the range check refuses it.
        // That is why the class is EDatabaseError here and EConvertError for "4x".
        QTest::newRow("smallint beyond range") << ftSmallint << seven << "40000"
                                               << "7"
                                               << "EDatabaseError: 40000 is not a valid value for field 'F'. "
                                                  "The allowed range is -32768 to 32767";
        QTest::newRow("word below range")
            << ftWord << seven << "-1"
            << "7"
            << "EDatabaseError: -1 is not a valid value for field 'F'. The allowed range is 0 to 65535";
        QTest::newRow("largeint") << ftLargeint << seven << "9000000000"
                                  << "9000000000"
                                  << "";
        QTest::newRow("float") << ftFloat << QVariant(1.0) << "2.5"
                               << "2.5"
                               << "";
        QTest::newRow("float, bad separator")
            << ftFloat << QVariant(1.0) << "2,5"
            << "1"
            << "EConvertError: '2,5' is not a valid floating point value (field 'F')";
        // Currency counts in ten-thousandths, so 12.3456 fits without loss.
        QTest::newRow("bcd keeps four decimals")
            << ftBCD << QVariant::fromValue(Currency::FromInt(1)) << "12.3456"
            << "12.3456"
            << "";
        QTest::newRow("bcd, bad") << ftBCD << QVariant::fromValue(Currency::FromInt(1)) << "1.2.3"
                                  << "1"
                                  << "EConvertError: '1.2.3' is not a valid floating point value (field 'F')";
        // Any beginning of the word True or False is tried without regard to case, so "t" is
        // enough; "yes" further down matches neither.
        QTest::newRow("boolean, start of the true text") << ftBoolean << QVariant(false) << "t"
                                                         << "True"
                                                         << "";
        QTest::newRow("boolean, any case") << ftBoolean << QVariant(true) << "FALSE"
                                           << "False"
                                           << "";
        QTest::newRow("boolean, bad") << ftBoolean << QVariant(true) << "yes"
                                      << "True"
                                      << "EConvertError: 'yes' is not a valid boolean value (field 'F')";
        QTest::newRow("date") << ftDate << QVariant(1.0) << "12/25/2024"
                              << "12/25/2024"
                              << "";
        // There is no month 25, so the text is refused and the start value of day 1, 12/31/1899,
        // is still there.
        QTest::newRow("date, bad") << ftDate << QVariant(1.0) << "25/12/2024"
                                   << "12/31/1899"
                                   << "EConvertError: '25/12/2024' is not a valid date (field 'F')";
        QTest::newRow("time") << ftTime << QVariant(0.5) << "13:45:10"
                              << "13:45:10"
                              << "";
        // A text of blanks counts as empty for a date and clears the field instead of raising an
        // error.
        QTest::newRow("date-time, blank is Null") << ftDateTime << QVariant(1.5) << "  "
                                                  << ""
                                                  << "";
        QTest::newRow("date-time, bad") << ftDateTime << QVariant(1.5) << "soon"
                                        << "12/31/1899 12:00:00"
                                        << "EConvertError: 'soon' is not a valid date and time (field 'F')";
        QTest::newRow("string, empty is Null") << ftString << QVariant("a") << ""
                                               << ""
                                               << "";
        // text() gives string fields a size of 5, and the rest of the text is dropped without an
        // error.
        QTest::newRow("string cut to its size") << ftString << QVariant("a") << "abcdefg"
                                                << "abcde"
                                                << "";
        QTest::newRow("memo") << ftMemo << QVariant("a") << "line 1\r\nline 2"
                              << "line 1\r\nline 2"
                              << "";
    }
    void text() {
        QFETCH(TFieldType, type);
        QFETCH(QVariant, start);
        QFETCH(QString, text);
        QFETCH(QString, asString);
        QFETCH(QString, error);
        auto ds = editing(type, start, type == ftString ? 5 : 0);
        TField* f = ds->FieldByName("F");
        QCOMPARE(errorOf([&] { f->SetText(text); }), error);
        QCOMPARE(f->AsString(), asString);
        // In this table an empty text stands for Null in every row, so one column serves for both
        // checks.
        QCOMPARE(f->IsNull(), asString.isEmpty());
    }

    // Values in through the typed setters and out through the typed getters.
    void typedAccess() {
        auto ds = editing(ftInteger, 1);
        TField* f = ds->FieldByName("F");
        f->SetAsFloat(2.5); // rounds half to even
        QCOMPARE(f->AsInteger(), 2);
        // True is stored in an integer field as 1, and any Boolean read back goes through that
        // number.
        f->SetAsBoolean(true);
        QCOMPARE(f->AsInteger(), 1);
        QVERIFY(f->AsBoolean());
        f->SetAsString("12");
        QCOMPARE(f->AsFloat(), 12.0);
        QCOMPARE(f->AsCurrency(), Currency::FromInt(12));
        // The value came in as a text, yet the field keeps its own type inside the variant.
        QCOMPARE(f->Value().typeId(), int(QMetaType::Int));

        auto bcd = editing(ftBCD, QVariant::fromValue(Currency()));
        TField* amount = bcd->FieldByName("F");
        amount->SetAsFloat(0.1);
        // With doubles, 0.1 + 0.2 gives 0.30000000000000004. Here it is 1000 + 2000
        // ten-thousandths, exactly 3000.
        amount->SetAsCurrency(amount->AsCurrency() + Currency::FromDouble(0.2));
        // held exactly: no binary drift
        QCOMPARE(amount->AsCurrency().Raw(), qint64(3000));
        QCOMPARE(amount->AsString(), QStringLiteral("0.3"));

        auto text = editing(ftString, "x");
        TField* s = text->FieldByName("F");
        // A string field reads "Yes" as true, although a Boolean field refuses that word as input.
        s->SetAsString("Yes");
        QVERIFY(s->AsBoolean());
        s->SetAsString("1y");
        // Reading fails with a message that does not name the field, unlike the errors of SetText.
        QCOMPARE(errorOf([&] { (void)s->AsInteger(); }),
                 QStringLiteral("EConvertError: '1y' is not a valid integer value"));
    }

    // Null (Clear) and unassigned (a new record) both read as null, empty text and zero, and stay
    // apart in the stored value.
    void nullAndUnassigned() {
        auto ds = editing(ftInteger, 5);
        TField* f = ds->FieldByName("F");
        // Clear leaves a variant that is valid but null; the new record further down holds an
        // invalid one. Code that must tell them apart has to look at Value(), as IsNull() is true
        // for both.
        f->Clear();
        QVERIFY(f->IsNull());
        QVERIFY(f->Value().isValid());
        QVERIFY(f->Value().isNull());
        QCOMPARE(f->AsString(), QString());
        QCOMPARE(f->AsInteger(), 0);
        ds->Cancel();
        ds->Insert();
        // The same field object now reads the new record: it has no value of its own but shows
        // that of the record the dataset stands on.
        QVERIFY(f->IsNull());
        QVERIFY(!f->Value().isValid());
        QCOMPARE(f->DisplayText(), QString());
    }

    // Display and edit texts: formats, OnGetText, masks, the blob kinds.
    void texts_data() {
        QTest::addColumn<TFieldType>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("displayFormat");
        QTest::addColumn<QString>("editFormat");
        QTest::addColumn<QString>("displayText");
        QTest::addColumn<QString>("text");
        // With no edit format, a number's display format is used for the edit text as well,
        // separators included.
        QTest::newRow("integer, display format") << ftInteger << QVariant(1234567) << "#,##0"
                                                 << ""
                                                 << "1,234,567"
                                                 << "1,234,567";
        QTest::newRow("integer, edit format") << ftInteger << QVariant(1234567) << "#,##0"
                                              << "0"
                                              << "1,234,567"
                                              << "1234567";
        // Without a format, 2/3 is given with 15 significant digits.
        QTest::newRow("float, general") << ftFloat << QVariant(2.0 / 3) << ""
                                        << ""
                                        << "0.666666666666667"
                                        << "0.666666666666667";
        QTest::newRow("float, fixed") << ftFloat << QVariant(2.0 / 3) << "0.00"
                                      << ""
                                      << "0.67"
                                      << "0.67";
        // Raw 12345 is 1.2345, which the format rounds to 1.23.
        QTest::newRow("bcd, format") << ftBCD << QVariant::fromValue(Currency::FromRaw(12345)) << "0.00"
                                     << ""
                                     << "1.23"
                                     << "1.23";
        // a row may hold a currency field's value as Currency, as datasets keep it
        QTest::newRow("currency held as Currency")
            << ftCurrency << QVariant::fromValue(Currency::FromRaw(12345678)) << ""
            << "" << QString::fromUtf8("\u00a41,234.57") << "1234.5678";
        // Raw 12345678 is 1234.5678. A float field must accept it in this form and still apply its
        // format.
        QTest::newRow("float held as Currency, format")
            << ftFloat << QVariant::fromValue(Currency::FromRaw(12345678)) << "0.00"
            << ""
            << "1234.57"
            << "1234.57";
        // Day 45000 is 2023-03-15 and .5 is noon. Unlike a number's, the display format of a date
        // does not carry over to the edit text, which keeps the pinned order.
        QTest::newRow("date-time, display format") << ftDateTime << QVariant(45000.5) << "yyyy-mm-dd hh:nn"
                                                   << ""
                                                   << "2023-03-15 12:00"
                                                   << "03/15/2023 12:00:00";
        QTest::newRow("boolean") << ftBoolean << QVariant(true) << ""
                                 << ""
                                 << "True"
                                 << "True";
        // A memo shows a marker instead of its contents, in capitals when it holds something and
        // as (Memo) when it is empty. Its edit text is the contents.
        QTest::newRow("memo") << ftMemo << QVariant("abc") << ""
                              << ""
                              << "(MEMO)"
                              << "abc";
        QTest::newRow("empty memo") << ftMemo << QVariant() << ""
                                    << ""
                                    << "(Memo)"
                                    << "";
        QTest::newRow("blob") << ftBlob << QVariant(QByteArray("\x01\x02")) << ""
                              << ""
                              << "(BLOB)" << QString::fromUtf8("\x01\x02");
    }
    void texts() {
        QFETCH(TFieldType, type);
        QFETCH(QVariant, value);
        QFETCH(QString, displayFormat);
        QFETCH(QString, editFormat);
        QFETCH(QString, displayText);
        QFETCH(QString, text);
        auto ds = editing(type, value);
        TField* f = ds->FieldByName("F");
        f->SetDisplayFormat(displayFormat);
        f->SetEditFormat(editFormat);
        QCOMPARE(f->DisplayText(), displayText);
        QCOMPARE(f->Text(), text);
    }

    void eventsAndMasks() {
        auto ds = editing(ftString, "abc123", 10);
        TField* f = ds->FieldByName("F");
        // The mask shapes the display alone: the dash and the capitals are not in the stored text,
        // and Text() returns that unchanged.
        f->SetEditMask(">LLL-000;0;_");
        QCOMPARE(f->DisplayText(), QStringLiteral("ABC-123"));
        QCOMPARE(f->Text(), QStringLiteral("abc123"));

        // Once set, the handler decides both texts and the mask no longer shows. It may read
        // AsString, which does not call it again.
        f->OnGetText = [](TField* sender, QString& text, bool display) {
            text = (display ? QStringLiteral("show ") : QStringLiteral("edit ")) + sender->AsString();
        };
        QCOMPARE(f->DisplayText(), QStringLiteral("show abc123"));
        QCOMPARE(f->Text(), QStringLiteral("edit abc123"));
        // Stores through SetAsString, because SetText would call this handler once more.
        f->OnSetText = [](TField* sender, const QString& text) { sender->SetAsString(text.toUpper()); };
        f->SetText("xy");
        QCOMPARE(f->AsString(), QStringLiteral("XY"));
        // AsString goes around the text events
        f->SetAsString("xy");
        QCOMPARE(f->AsString(), QStringLiteral("xy"));
    }

    // OnValidate sees the new value and may refuse it: the field keeps the old one and no change event
    // follows.
    void validateRefuses() {
        auto ds = editing(ftInteger, 5);
        TField* f = ds->FieldByName("F");
        QVariant seen;
        int changes = 0;
        // While this runs, Value() already gives the new value: 9 is seen before it is accepted.
        // Throwing puts the old value back.
        f->OnValidate = [&](TField* sender) {
            seen = sender->Value();
            if (sender->AsInteger() < 0) throw EDatabaseError(QStringLiteral("negative"));
        };
        f->OnChange = [&](TField*) { ++changes; };
        f->SetAsInteger(9);
        QCOMPARE(seen, QVariant(9));
        QCOMPARE(changes, 1);
        // The change count stays at 1 below, so OnChange runs after validation and is skipped when
        // that fails.
        QCOMPARE(errorOf([&] { f->SetAsInteger(-1); }), QStringLiteral("EDatabaseError: negative"));
        QCOMPARE(f->AsInteger(), 9);
        QCOMPARE(changes, 1);
    }

    // Writing outside edit mode or to a read-only field: the dataset's error, named after it.
    void refusedWrites() {
        auto ds = editing(ftInteger, 5);
        TField* f = ds->FieldByName("F");
        // Leaves the edit mode that editing() had entered.
        ds->Cancel();
        QCOMPARE(errorOf([&] { f->SetAsInteger(1); }),
                 QStringLiteral("EDatabaseError: exPlayers: Dataset not in edit or insert mode"));
        ds->Edit();
        // The dataset is in edit mode again, so the refusal below comes from the field's own
        // setting.
        f->SetReadOnly(true);
        QCOMPARE(errorOf([&] { f->SetAsInteger(1); }),
                 QStringLiteral("EDatabaseError: exPlayers: Field 'F' cannot be modified"));
        QCOMPARE(f->AsInteger(), 5);
        QVERIFY(!f->CanModify());
        QCOMPARE(errorOf([&] { ds->FieldByName("Nope"); }),
                 QStringLiteral("EDatabaseError: exPlayers: Field 'Nope' not found"));
    }

    // Default fields come from the definitions, with their classes and sizes, and go at closing;
    // persistent fields stay and bind to their definitions by name.
    void defaultAndPersistentFields() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        ds.Open();
        QVERIFY(ds.DefaultFields());
        // Asked for as "id" but defined as "Id": the lookup ignores case. The cast checks that an
        // integer definition got an integer field.
        QVERIFY(qobject_cast<TIntegerField*>(ds.FieldByName("id")));
        QCOMPARE(ds.FieldByName("Name")->Size(), 20);
        QVERIFY(ds.FieldByName("Id")->Required());
        // FieldNo is the place among the definitions, counted from 1.
        QCOMPARE(ds.FieldByName("Points")->FieldNo(), 3);
        ds.Close();
        QCOMPARE(ds.FieldCount(), 0);

        // Added while the dataset is closed, and with Points before Name, the reverse of the
        // definitions. Binding by position would mix up their values.
        auto* points = ds.AddField<TIntegerField>("Points");
        auto* name = ds.AddField<TStringField>("Name");
        ds.Open();
        // Fields that exist before opening keep the dataset from making its own, so it has these
        // two and none for the other definitions.
        QVERIFY(!ds.DefaultFields());
        QCOMPARE(ds.FieldCount(), 2);
        QCOMPARE(name->AsString(), QStringLiteral("Ann"));
        QCOMPARE(points->AsInteger(), 10);
        ds.Close();
        QCOMPARE(ds.FieldCount(), 2);

        // A persistent field without a matching definition makes the opening fail as a whole, and
        // the dataset stays closed.
        ds.AddField<TIntegerField>("Missing");
        QCOMPARE(errorOf([&] { ds.Open(); }),
                 QStringLiteral("EDatabaseError: exPlayers: Field 'Missing' not found"));
        QVERIFY(!ds.Active());
    }

    // Default fields: the class each data type gets.
    void fieldClasses_data() {
        QTest::addColumn<TFieldType>("type");
        QTest::addColumn<QString>("className");
        // The class name serves as the tag of the data row too, so a failing type is named in the
        // test output.
        const std::pair<TFieldType, const char*> cases[] = {
            {ftString, "TStringField"},
            {ftWideString, "TWideStringField"},
            {ftSmallint, "TSmallintField"},
            {ftInteger, "TIntegerField"},
            {ftWord, "TWordField"},
            {ftAutoInc, "TAutoIncField"},
            {ftLargeint, "TLargeintField"},
            {ftLargeUint, "TLargeUIntField"},
            {ftBoolean, "TBooleanField"},
            {ftFloat, "TFloatField"},
            {ftCurrency, "TCurrencyField"},
            {ftBCD, "TBCDField"},
            {ftFMTBcd, "TFMTBCDField"},
            {ftDate, "TDateField"},
            {ftTime, "TTimeField"},
            {ftDateTime, "TDateTimeField"},
            {ftTimeStamp, "TSQLTimeStampField"},
            {ftBlob, "TBlobField"},
            {ftBytes, "TBytesField"},
            {ftVarBytes, "TVarBytesField"},
            {ftMemo, "TMemoField"},
            {ftWideMemo, "TWideMemoField"},
            {ftGraphic, "TGraphicField"},
            {ftDataSet, "TDataSetField"},
            {ftVariant, "TVariantField"},
            {ftGuid, "TGuidField"},
            {ftADT, "TADTField"},
            {ftArray, "TArrayField"},
            {ftReference, "TReferenceField"},
            {ftInterface, "TInterfaceField"},
            {ftIDispatch, "TIDispatchField"},
        };
        for (const auto& [type, name] : cases)
            QTest::newRow(name) << type << QString::fromLatin1(name);
    }
    void fieldClasses() {
        QFETCH(TFieldType, type);
        QFETCH(QString, className);
        auto field = FieldClasses::CreateField(type);
        // The name comes from Qt's meta-object. A field class without Q_OBJECT would answer with
        // the name of its base and fail here.
        QCOMPARE(QString::fromLatin1(field->metaObject()->className()), className);
        QCOMPARE(field->DataType(), type);
    }

    // The characters a control lets through to a field.
    void validChars_data() {
        QTest::addColumn<TFieldType>("type");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        QTest::newRow("integer") << ftInteger << "0189+-"
                                 << ".eEa ";
        // Of the two separators just the pinned decimal point is let through. The exponent letter
        // is allowed for floats and not for integers.
        QTest::newRow("float") << ftFloat << "09+-.eE"
                               << ",a ";
        QTest::newRow("bcd") << ftBCD << "09+-.e"
                             << ",x";
        QTest::newRow("string") << ftString << "a .,\u00e9"
                                << "";
    }
    void validChars() {
        QFETCH(TFieldType, type);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        // The field belongs to no dataset here, so the allowed characters depend on the class and
        // the settings alone.
        auto field = FieldClasses::CreateField(type);
        for (QChar c : accepted)
            QVERIFY2(field->IsValidChar(c), qPrintable(QString(c)));
        for (QChar c : refused)
            QVERIFY2(!field->IsValidChar(c), qPrintable(QString(c)));
        // a set of its own replaces the class's
        field->SetValidChars("xy");
        QVERIFY(field->IsValidChar(u'x'));
        QVERIFY(!field->IsValidChar(u'0'));
    }

    // Published names are Qt properties, so that code finding a property by name reaches them.
    void publishedProperties() {
        TIntegerField f;
        // setProperty answers true only for a property declared in the class; an unknown name
        // would become a dynamic property and answer false. The getter then shows that the value
        // reached the field itself.
        QVERIFY(f.setProperty("DisplayLabel", QStringLiteral("Points")));
        QCOMPARE(f.DisplayLabel(), QStringLiteral("Points"));
        QVERIFY(f.setProperty("Required", true));
        QVERIFY(f.Required());
        QVERIFY(f.setProperty("DisplayFormat", QStringLiteral("0.0")));
        QCOMPARE(f.DisplayFormat(), QStringLiteral("0.0"));
    }

private:
    // Held by pointer so that init() and cleanup() decide when the settings are pinned and given
    // back.
    std::unique_ptr<ScopedFormatSettings> m_settings;
};

QTEST_GUILESS_MAIN(TestFields)
#include "tst_Fields.moc"
