/*
 * Checks the library's text, memo, date-time and reference attributes: which values they accept
 * and store, when they count as empty or invalid, what Assign carries over, which properties they
 * publish, and how a multi-language attribute passes values to its translations. The helpers build
 * loose attributes from hand-made metadata, and MultiLanguage wires a main attribute to one
 * translation per language. Which translations take part depends on the data languages, a global
 * setting that ScopedDataLanguages holds for one test and resets afterwards. The translator
 * procedure is global too, so the test that installs it also removes it.
 */
#include "persistence/library/NVVaultAttributes.h"

#include "core/NVMultiLanguage.h"
#include "persistence/library/VaultStartup.h"
#include "platform/FormatSettings.h"
#include "platform/StringList.h"

#include <QTest>

#include <memory>

namespace {

// A loose attribute metadata item with the given type, size and edit mask.
std::unique_ptr<TVaultAttributeMetadata> metadata(const QString& name, TVaultAttributeType type, int size = 0,
                                                  const QString& editMask = QString()) {
    // The item belongs to no class metadata, so the caller owns it. Attributes built on it are
    // handed the raw pointer, which is why the tests keep it in a variable declared before the
    // attribute.
    auto md = std::make_unique<TVaultAttributeMetadata>();
    md->SetName(name);
    md->SetAttributeType(type);
    md->SetSize(size);
    md->SetEditMask(editMask);
    return md;
}

// Construction has two steps: the constructor makes an empty attribute, and Create ties it to its
// owner and metadata. The owner may be null, as in the tests that do not look at the owner.
template <class T> std::unique_ptr<T> attribute(TVaultAbstractObject* owner, TVaultAttributeMetadata* md) {
    auto a = std::make_unique<T>();
    a->Create(owner, md);
    return a;
}

// A library text or memo of the given type, as its mixin.
std::unique_ptr<TVaultAttribute> textAttribute(TVaultAttributeMetadata* md) {
    // Anything but atMemo becomes a text, so callers pass atString or atMemo.
    if (md->AttributeType() == atMemo) return attribute<TNVVaultMemo>(nullptr, md);
    return attribute<TNVVaultString>(nullptr, md);
}

// TVaultAttribute and TNVMultiLanguageText are separate bases of the same object, so the cast has
// to be dynamic to cross from one to the other. It gives null for an attribute without the
// language part; both kinds made by textAttribute have it.
TNVMultiLanguageText* textOf(const std::unique_ptr<TVaultAttribute>& a) {
    return dynamic_cast<TNVMultiLanguageText*>(a.get());
}

// A multi-language attribute of kind T with a translation for each of the languages, each named by its
// language code and the attribute's name, as an owner names them.
template <class T> struct MultiLanguage {
    // The order of the members matters on destruction, which runs backwards: translations go
    // first, then the main attribute they point to, and the metadata items last, after the
    // attributes created from them.
    std::unique_ptr<TVaultAttributeMetadata> md;
    std::vector<std::unique_ptr<TVaultAttributeMetadata>> trxMds;
    std::unique_ptr<T> main;
    std::vector<std::unique_ptr<T>> translations;

    MultiLanguage(const QString& name, std::initializer_list<TAppLanguage> languages) {
        const TVaultAttributeType type = std::is_same_v<T, TNVVaultMemo> ? atMemo : atString;
        md = metadata(name, type, 200);
        main = attribute<T>(nullptr, md.get());
        main->SetIsMultiLanguage(true);
        for (TAppLanguage language : languages) {
            // Italian with the name "Notes" gives "ITA_Notes", the name the handler tests expect.
            // The vector holds unique_ptrs, so the raw pointers given to the attributes stay valid
            // when it grows.
            trxMds.push_back(metadata(NVMultiLanguage::AppLanguageCode(language) + "_" + name, type, 200));
            translations.push_back(attribute<T>(nullptr, trxMds.back().get()));
            translations.back()->SetIsTranslation(true);
            // The link is made in both directions: the translation knows its owning attribute,
            // without which it can never be shown, and the main attribute finds the translation by
            // language, which is what operator[] uses.
            translations.back()->SetOwnerMultiLangAttr(main.get());
            main->SetMultiLangTrxAttributes(language, translations.back().get());
        }
    }
    T* operator[](TAppLanguage language) const { return main->MultiLangTrxAttributes(language); }
};

// The data languages for the length of a scope.
struct ScopedDataLanguages {
    // The destructor sets an empty list and does not bring back the list that was set before, so
    // scopes of this kind must not be nested. It also runs when a failed check leaves the test
    // early, which keeps the setting from reaching the next test.
    explicit ScopedDataLanguages(const QString& codes) { NVMultiLanguage::SetDataLanguages(codes); }
    ~ScopedDataLanguages() { NVMultiLanguage::SetDataLanguages(QString()); }
};

} // namespace

// Qt Test runs the private slots in the order they are declared and calls the function ending in
// _data before the test of the same name to fill its rows. The format settings are a member so
// that they last for all tests; dateLimits compares messages with dates written month first.
class TestNVVaultAttributes : public QObject {
    Q_OBJECT
    ScopedFormatSettings m_settings{FormatSettings::Invariant()};

private slots:
    // Runs once before the other slots. The expected messages below are in English, so the
    // language has to be set here.
    void initTestCase() {
        VaultStartup::VaultStartup();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    }

    // The column "stored" is what remains when the input comes through a setter, and "assigned"
    // what remains when it comes through Assign from a framework attribute. They differ only for
    // memos whose case rule changes the input.
    void textCaseAndCut_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("charCase");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("assigned");
        QTest::newRow("upper") << int(atString) << int(ccUpperCase) << 10 << "abc"
                               << "ABC"
                               << "ABC";
        QTest::newRow("lower") << int(atString) << int(ccLowerCase) << 10 << "AbC"
                               << "abc"
                               << "abc";
        QTest::newRow("normal") << int(atString) << int(ccNormal) << 10 << "AbC"
                                << "AbC"
                                << "AbC";
        // 250 characters against a size of 200 leave exactly the first 200.
        QTest::newRow("cut at size") << int(atString) << int(ccNormal) << 200 << QString(250, u'x')
                                     << QString(200, u'x') << QString(200, u'x');
        // The ball is one character but two UTF-16 units, so the string is five units long: a, b,
        // the two halves of the pair, c.
        const QString ball = QString::fromUtf8("ab\U0001F3C0c");
        // A plain cut at 3 would leave the first half of the pair at the end. The expected result
        // drops that half as well and keeps two units.
        QTest::newRow("cut keeps a pair whole") << int(atString) << int(ccNormal) << 3 << ball << "ab"
                                                << "ab";
        // With size 4 the pair fits completely, so the cut falls after it and just the c is lost.
        QTest::newRow("cut after a pair")
            << int(atString) << int(ccNormal) << 4 << ball << ball.left(4) << ball.left(4);
        QTest::newRow("case before cut") << int(atString) << int(ccUpperCase) << 3 << "abcdef"
                                         << "ABC"
                                         << "ABC";
        // Size 0 means no limit, not a limit of zero characters.
        QTest::newRow("no size, no cut") << int(atString) << int(ccNormal) << 0 << QString(250, u'y')
                                         << QString(250, u'y') << QString(250, u'y');
        // A memo converts the case but is never cut; an assignment copies the source's bytes as they are.
        QTest::newRow("memo upper") << int(atMemo) << int(ccUpperCase) << 10 << "abc"
                                    << "ABC"
                                    << "abc";
        QTest::newRow("memo lower") << int(atMemo) << int(ccLowerCase) << 10 << "AbC"
                                    << "abc"
                                    << "AbC";
        QTest::newRow("memo not cut") << int(atMemo) << int(ccNormal) << 3 << "abcdef"
                                      << "abcdef"
                                      << "abcdef";
    }
    void textCaseAndCut() {
        QFETCH(int, type);
        QFETCH(int, charCase);
        QFETCH(int, size);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        QFETCH(QString, assigned);
        auto md = metadata("Description", TVaultAttributeType(type), size);
        auto a = textAttribute(md.get());
        TNVMultiLanguageText* text = textOf(a);
        // The case rule applies when a value comes in, so it must be set before the text.
        text->SetCharCase(TNVCharCase(charCase));
        text->SetText(input);
        QCOMPARE(text->Text(), stored);
        // Every road into the value meets the same rules.
        text->SetText(QString());
        a->SetAsString(input);
        QCOMPARE(a->AsString(), stored);
        // The value is emptied before each further way in; otherwise the result of the previous
        // one would still be there and the check would pass even if the call did nothing.
        text->SetText(QString());
        a->SetAsVariant(input);
        QCOMPARE(text->Text(), stored);
        // Built from the same metadata, but without the library's case rule. A text therefore has
        // to convert the value itself during Assign: "abc" arrives as "ABC" in the row "upper".
        std::unique_ptr<TVaultAttribute> source = md->CreateAttribute(nullptr); // the framework's kind
        source->SetAsString(input);
        text->SetText(QString());
        a->Assign(source.get());
        QCOMPARE(text->Text(), assigned);
    }

    void requiredCheckReportsWithOwner_data() {
        QTest::addColumn<int>("type");
        QTest::newRow("text") << int(atString);
        QTest::newRow("memo") << int(atMemo);
    }
    void requiredCheckReportsWithOwner() {
        QFETCH(int, type);
        TVaultAbstractObject owner;
        auto md = metadata("Description", TVaultAttributeType(type), 200);
        auto a = textAttribute(md.get());
        // The attribute was created without an owner, so this call is what lets the error entry
        // carry the object.
        a->SetOwner(&owner);
        TNVMultiLanguageText* text = textOf(a);
        TStringList errors;
        text->CheckValid(&errors, QString());
        QCOMPARE(errors.Count(), 0); // not required
        text->SetRequired(true);
        // An empty name makes the message use the attribute's own name, "Description"; the next
        // call passes a caption, which replaces it.
        text->CheckValid(&errors, QString());
        text->CheckValid(&errors, QStringLiteral("Descrizione"));
        QCOMPARE(errors.ToStringList(),
                 QStringList({"Field \"Description\" is required!", "Field \"Descrizione\" is required!"}));
        // The owner travels with the message as the entry's object, so whoever shows the errors
        // can find the object at fault.
        QCOMPARE(errors.Objects(0), &owner);
        text->SetText(QStringLiteral("x"));
        // CheckValid appends to the list and never clears it, as the two entries above show, so
        // the old errors have to go before the next check.
        errors.Clear();
        text->CheckValid(&errors, QString());
        QCOMPARE(errors.Count(), 0);
    }

    // Zero is ambiguous in a date-time: it can mean no value or midnight. The rows fix when it
    // counts as midnight: the attribute must be required and have a time mask, with or without
    // seconds. If either condition is missing, 0 is empty.
    void dateTimeEmptiness_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("required");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("empty");
        QTest::newRow("required time, long mask, midnight") << "!99:99:99;1; " << true << 0.0 << false;
        QTest::newRow("required time, short mask, midnight") << "!99:99;1; " << true << 0.0 << false;
        // The same mask and value as the row above; without the required flag 0 means that nothing
        // was entered.
        QTest::newRow("optional time mask, 0") << "!99:99;1; " << false << 0.0 << true;
        QTest::newRow("required, no mask, 0") << "" << true << 0.0 << true;
        QTest::newRow("other mask, 0") << "!99/99/9999;1; " << true << 0.0 << true;
        // 36526 is 1 January 2000 and the half is noon; a value other than 0 is not empty,
        // whatever the mask.
        QTest::newRow("a value") << "" << false << 36526.5 << false;
    }
    void dateTimeEmptiness() {
        QFETCH(QString, mask);
        QFETCH(bool, required);
        QFETCH(double, value);
        QFETCH(bool, empty);
        TVaultAbstractObject owner;
        auto md = metadata("Start", atDateTime, 0, mask);
        auto a = attribute<TNVVaultDateTime>(&owner, md.get());
        a->SetRequired(required);
        a->SetValue(value);
        QCOMPARE(a->IsEmpty(), empty);
        TStringList errors;
        a->CheckValid(&errors, QString());
        // The conditional binds weaker than the &&, so this expects one error when the attribute
        // is both required and empty, and none otherwise. Required midnight under a time mask thus
        // passes validation.
        QCOMPARE(errors.Count(), required && empty ? 1 : 0);
        if (errors.Count()) QCOMPARE(errors.Strings(0), QStringLiteral("Field \"Start\" is required!"));
    }

    void dateLimits_data() {
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        const double y2000 = 36526; // 1 January 2000
        // An unset maximum stays 0, which prints as day zero, 12/30/1899. Once one limit is set
        // both are compared, so with a minimum alone any date after day zero is above the maximum.
        const QString minOnly = "Field \"Start\" exceed limits! Min date: 01/01/2000; Max date: 12/30/1899";
        // With both limits at 0 there is no check at all, and 50000 passes.
        QTest::newRow("no limits") << 0.0 << 0.0 << 50000.0 << "";
        QTest::newRow("min only: a later date is out") << y2000 << 0.0 << y2000 + 10 << minOnly;
        QTest::newRow("min only: an earlier date is out") << y2000 << 0.0 << y2000 - 1 << minOnly;
        // The value equals the maximum, 36526 + 31, or 1 February 2000: the limits themselves are
        // allowed. One day more, in the next row, is out.
        QTest::newRow("inside both") << y2000 << y2000 + 31 << y2000 + 31 << "";
        QTest::newRow("above max")
            << y2000 << y2000 + 31 << y2000 + 32
            << "Field \"Start\" exceed limits! Min date: 01/01/2000; Max date: 02/01/2000";
    }
    void dateLimits() {
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(double, value);
        QFETCH(QString, error);
        auto md = metadata("Start", atDateTime);
        auto a = attribute<TNVVaultDateTime>(nullptr, md.get());
        a->SetMinValue(minValue);
        a->SetMaxValue(maxValue);
        a->SetValue(value);
        TStringList errors;
        a->CheckValid(&errors, QStringLiteral("ignored for limits"));
        // Text ends each entry with a line break, so one error reads as the message plus "\r\n"
        // and no error as an empty string.
        QCOMPARE(errors.Text(), error.isEmpty() ? QString() : error + "\r\n");
    }

    void assignCopiesDisplayProperties() {
        auto md = metadata("Description", atString, 200);
        auto source = attribute<TNVVaultString>(nullptr, md.get());
        source->SetValue(QStringLiteral("hello"));
        source->SetRequired(true);
        source->SetPosition(3);
        source->SetDisplaySize(40);
        source->SetVisible(false);
        source->SetReadOnly(true);
        source->SetDefaultValue(QStringLiteral("d"));
        // Set after the value, so the source still holds "hello" in lower case. The target must
        // receive both the rule and that unconverted text.
        source->SetCharCase(ccUpperCase);
        auto target = attribute<TNVVaultString>(nullptr, md.get());
        target->Assign(source.get());
        QCOMPARE(target->Value(), QStringLiteral("hello")); // the value keeps the source's stored text
        QVERIFY(target->Required());
        QCOMPARE(target->Position(), 3);
        QCOMPARE(target->DisplaySize(), 40);
        QVERIFY(!target->Visible());
        QVERIFY(target->ReadOnly());
        QCOMPARE(target->DefaultValue(), QStringLiteral("d"));
        QCOMPARE(target->CharCase(), ccUpperCase);

        auto dmd = metadata("Start", atDateTime);
        auto ds = attribute<TNVVaultDateTime>(nullptr, dmd.get());
        // Minimum, maximum, default and position all get different numbers, so a copy that mixed
        // up two of them would fail below.
        ds->SetMinValue(1);
        ds->SetMaxValue(2);
        ds->SetDefaultValue(3);
        ds->SetPosition(7);
        auto dt = attribute<TNVVaultDateTime>(nullptr, dmd.get());
        dt->Assign(ds.get());
        QCOMPARE(dt->MinValue(), 1.0);
        QCOMPARE(dt->MaxValue(), 2.0);
        QCOMPARE(dt->DefaultValue(), 3.0);
        QCOMPARE(dt->Position(), 7);
        QVERIFY(dt->Visible());
    }

    // The forms read and write the display properties by name, through the setters.
    void displayPropertiesByName() {
        auto md = metadata("Notes", atMemo);
        auto memo = attribute<TNVVaultMemo>(nullptr, md.get());
        const QStringList memoNames = {"Required", "Position",        "DisplaySize",   "Visible", "ReadOnly",
                                       "CharCase", "IsMultiLanguage", "IsTranslation", "ShowTrx"};
        QStringList published;
        // AllProperties also lists what the class inherits, so this part checks that the names are
        // present. publishedPropertiesInOrder looks at the class's own list and at the order.
        for (const PropertyInfo* p : memo->ClassType().AllProperties())
            published << p->name;
        for (const QString& name : memoNames)
            QVERIFY2(published.contains(name), qPrintable(name));
        SetPropValue(memo.get(), QStringLiteral("Required"), true);
        // An enumeration is written as its ordinal number.
        SetPropValue(memo.get(), QStringLiteral("CharCase"), int(ccUpperCase));
        SetPropValue(memo.get(), QStringLiteral("Visible"), false);
        QVERIFY(memo->Required());
        QVERIFY(!memo->Visible());
        // Storing "abc" and reading "ABC" shows that the write by name changed the rule the setter
        // works with, not just a published copy of it.
        memo->SetValue(QStringLiteral("abc"));
        QCOMPARE(memo->Value(), QStringLiteral("ABC"));
        // The names are indexed by ordinal, so the constant itself picks its own name.
        QCOMPARE(FindPropInfo(memo.get(), QStringLiteral("CharCase"))->enumNames.value(ccUpperCase),
                 QStringLiteral("ccUpperCase"));
        // A translation without an owning attribute cannot be shown, whatever is written.
        SetPropValue(memo.get(), QStringLiteral("ShowTrx"), true);
        QCOMPARE(GetPropValue(memo.get(), QStringLiteral("ShowTrx")).toBool(), false);

        auto dmd = metadata("Start", atDateTime);
        auto start = attribute<TNVVaultDateTime>(nullptr, dmd.get());
        SetPropValue(start.get(), QStringLiteral("MinValue"), 36526.0);
        QCOMPARE(start->MinValue(), 36526.0);
        QCOMPARE(FindPropInfo(start.get(), QStringLiteral("MaxValue"))->kind, PropertyKind::DateTime);

        auto smd = metadata("Description", atString, 200);
        auto text = attribute<TNVVaultString>(nullptr, smd.get());
        SetPropValue(text.get(), QStringLiteral("DefaultValue"), QStringLiteral("none"));
        QCOMPARE(text->DefaultValue(), QStringLiteral("none"));
        QCOMPARE(GetPropValue(text.get(), QStringLiteral("Position")).toInt(), 0);
        // Looking up a name the class does not publish gives null. This property belongs to the
        // reference attribute.
        QCOMPARE(FindPropInfo(text.get(), QStringLiteral("OldReferencedObject")), nullptr);
    }

    // Each kind publishes its own properties in its own order (the reference shows its size before its
    // position).
    void publishedPropertiesInOrder_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("names");
        // The two lists hold the parts that text and memo share. A text has its DefaultValue
        // between them, a memo has none, and a date-time adds its limits before the default.
        const QStringList display = {"Required", "Position", "DisplaySize", "Visible", "ReadOnly"};
        const QStringList language = {"CharCase", "IsMultiLanguage", "IsTranslation", "ShowTrx"};
        QTest::newRow("text") << "TNVVaultString" << display + QStringList{"DefaultValue"} + language;
        QTest::newRow("memo") << "TNVVaultMemo" << display + language;
        QTest::newRow("date-time") << "TNVVaultDateTime"
                                   << display + QStringList{"MinValue", "MaxValue", "DefaultValue"};
        QTest::newRow("reference") << "TNVVaultReference"
                                   << QStringList{"Required", "DisplaySize", "Position",
                                                  "Visible",  "ReadOnly",    "OldReferencedObject"};
        QTest::newRow("references") << "TNVVaultReferences"
                                    << QStringList{"Required", "Position", "Visible", "ReadOnly"};
    }
    // The class is looked up by name and no attribute is created, so this needs the classes to be
    // registered already. The lists are compared whole: a missing, added or moved property fails.
    void publishedPropertiesInOrder() {
        QFETCH(QString, kind);
        QFETCH(QStringList, names);
        QStringList published;
        for (const PropertyInfo& p : ClassRegistry::Get(kind).OwnProperties())
            published << p.name;
        QCOMPARE(published, names);
    }

    // The memo also carries its language flags over.
    void assignCopiesMemoProperties() {
        // Italian has to be a data language before SetShowTrx is called, or the translation could
        // not be shown.
        ScopedDataLanguages languages(QStringLiteral("ITA"));
        MultiLanguage<TNVVaultMemo> notes(QStringLiteral("Notes"), {mlItalian});
        // The source is the Italian translation and not the main memo, so it carries the flag
        // IsTranslation.
        TNVVaultMemo* source = notes[mlItalian];
        source->SetValue(QStringLiteral("ciao"));
        source->SetShowTrx(true);
        source->SetRequired(true);
        source->SetPosition(2);
        source->SetDisplaySize(80);
        source->SetReadOnly(true);
        source->SetCharCase(ccLowerCase);
        QVERIFY(source->ShowTrx());
        auto target = attribute<TNVVaultMemo>(nullptr, notes.md.get());
        target->Assign(source);
        QCOMPARE(target->Value(), QStringLiteral("ciao"));
        QVERIFY(target->Required());
        QCOMPARE(target->Position(), 2);
        QCOMPARE(target->DisplaySize(), 80);
        // Nothing sets Visible in this test: a translation starts hidden, and showing it made the
        // source visible.
        QVERIFY(target->Visible());
        QVERIFY(target->ReadOnly());
        QCOMPARE(target->CharCase(), ccLowerCase);
        QVERIFY(target->IsTranslation());
        // The test never gives the target an owning attribute, yet after the copy it must report
        // itself as shown.
        QVERIFY(target->ShowTrx());
        QVERIFY(!target->IsMultiLanguage());
        // The second copy goes into the same target, so the flags taken from the translation have
        // to be cleared as well as the new one set.
        target->Assign(notes.main.get());
        QVERIFY(target->IsMultiLanguage());
        QVERIFY(!target->IsTranslation());
        QVERIFY(!target->ShowTrx());
    }

    // With Italian and German kept beside English: only their translations are shown, filled by the
    // translator when empty (or when forced), and assigned together with the value.
    void translationsOfDataLanguages() {
        ScopedDataLanguages languages(QStringLiteral("ITA;DEU"));
        // English gets a slot although it is not among the data languages, to check that it stays
        // hidden but still takes assigned values.
        MultiLanguage<TNVVaultString> description(QStringLiteral("Description"),
                                                  {mlItalian, mlEnglish, mlGerman});
        TNVVaultString* main = description.main.get();
        TNVVaultString* ita = description[mlItalian];
        TNVVaultString* eng = description[mlEnglish];
        TNVVaultString* deu = description[mlGerman];

        QVERIFY(main->ShowTrxAttributes(true));
        QVERIFY(ita->ShowTrx() && ita->Visible() && deu->ShowTrx());
        QVERIFY(!eng->ShowTrx() && !eng->Visible());
        main->SetVisible(false); // a hidden text hides its translations
        QVERIFY(!ita->Visible());
        main->SetVisible(true);

        // The translator answers for Italian alone and leaves the German result empty, so both
        // outcomes occur in one call.
        NVVaultAttributes::SetAutoTranslateProc(
            [](const QString& text, TAppLanguage, TAppLanguage target, QString& translation) {
                if (target == mlItalian)
                    translation = "[" + NVMultiLanguage::AppLanguageCode(target) + "]" + text;
            });
        main->SetValue(QStringLiteral("Ball"));
        // The result tells whether a translation was filled: Italian was, so it is true although
        // German stayed empty.
        QVERIFY(main->AutoTrxAttributes(false));
        QCOMPARE(ita->Value(), QStringLiteral("[ITA]Ball"));
        QCOMPARE(deu->Value(), QString()); // an empty answer is not stored
        main->SetValue(QStringLiteral("Court"));
        QVERIFY(!main->AutoTrxAttributes(false)); // the Italian text is there already
        // Forcing overwrites text that is already there: "[ITA]Ball" becomes "[ITA]Court".
        QVERIFY(main->AutoTrxAttributes(true));
        QCOMPARE(ita->Value(), QStringLiteral("[ITA]Court"));
        // The procedure is global; it is removed here because the next test expects that no
        // translator is set.
        NVVaultAttributes::SetAutoTranslateProc({});

        // Appending works on each translation's own text: "[ITA]Court" + "!" for Italian, and just
        // "!" for the empty German and English ones. The main value held "Court" but must end as
        // "!", equal to the English text, and not as "Court!".
        main->AssignMultiLanguageValue(QStringLiteral("!"), true, {}, nullptr);
        QCOMPARE(ita->Value(), QStringLiteral("[ITA]Court!"));
        QCOMPARE(deu->Value(), QStringLiteral("!"));
        QCOMPARE(eng->Value(), QStringLiteral("!"));
        QCOMPARE(main->Value(), QStringLiteral("!")); // English is the original language
        QVERIFY(!main->IsEmpty());
    }

    // Translations hang in the slots of a multi-language text; with no data language but English
    // enabled nothing is shown, and without a translator nothing is filled.
    void translationsWithoutDataLanguages() {
        // No data languages are set here. The test relies on the scopes of earlier tests having
        // reset them.
        MultiLanguage<TNVVaultString> description(QStringLiteral("Description"), {mlItalian});
        TNVVaultString* main = description.main.get();
        TNVVaultString* ita = description[mlItalian];
        QVERIFY(!ita->Visible()); // a translation is hidden until shown
        QVERIFY(main->IsEmpty());
        // The main attribute has no English translation here, and the value still reaches the main
        // text.
        main->AssignMultiLanguageValue(QStringLiteral("abc"), false, {}, nullptr);
        QCOMPARE(main->Value(), QStringLiteral("abc"));
        // Forcing does not help: without a translator there is nothing to store, so the result is
        // false.
        QVERIFY(!main->AutoTrxAttributes(true));

        // A plain attribute takes the value, and a translation without an owner never shows.
        auto plain = attribute<TNVVaultString>(nullptr, description.md.get());
        plain->AssignMultiLanguageValue(QStringLiteral("v"), false, {}, nullptr);
        QCOMPARE(plain->Value(), QStringLiteral("v"));
        plain->SetIsTranslation(true);
        plain->SetShowTrx(true);
        QVERIFY(!plain->ShowTrx());
    }

    // A multi-language memo fills its translations, each on a new line when appending, and leaves its own
    // value to the handler.
    void memoTranslations() {
        ScopedDataLanguages languages(QStringLiteral("ITA;DEU"));
        MultiLanguage<TNVVaultMemo> notes(QStringLiteral("Notes"), {mlItalian, mlEnglish, mlGerman});
        TNVVaultMemo* main = notes.main.get();
        // All slots are still empty at this point; the check at the end shows that text in a
        // translation alone is enough to change this.
        QVERIFY(main->IsEmpty());
        // The empty handler and null data mean that the attribute stores the values itself.
        main->AssignMultiLanguageValue(QStringLiteral("one"), false, {}, nullptr);
        main->AssignMultiLanguageValue(QStringLiteral("two"), true, {}, nullptr);
        // The first call stores "one" and the second adds a line break and "two". English is
        // filled too, although it is not in the list of data languages.
        for (TAppLanguage language : {mlItalian, mlEnglish, mlGerman})
            QCOMPARE(notes[language]->Value(), QStringLiteral("one\r\ntwo"));
        QCOMPARE(main->Value(), QString());
        QVERIFY(!main->IsEmpty()); // a data language's translation holds text
    }

    void memoTranslationsThroughAHandler() {
        ScopedDataLanguages languages(QStringLiteral("ITA"));
        MultiLanguage<TNVVaultMemo> notes(QStringLiteral("Notes"), {mlItalian, mlGerman});
        TNVVaultMemo* main = notes.main.get();
        // The address of this string goes through the call as untyped data and comes back to the
        // handler, which casts it. It has to live until the call returns.
        QString tag = QStringLiteral("d");
        QStringList calls;
        // The handler records what it receives and reads AssigningMultiLanguage while the
        // assignment is running, which gives the 1 at the end of the expected line.
        main->AssignMultiLanguageValue(
            QStringLiteral("v"), true,
            [&](void* data, const QString& value, TAppLanguage language, TVaultAttribute* translation) {
                calls << QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(*static_cast<QString*>(data), value,
                                  NVMultiLanguage::AppLanguageCode(language), translation->Name())
                             .arg(main->AssigningMultiLanguage());
            },
            &tag);
        // German is no data language here.
        QCOMPARE(calls, QStringList({"d v ITA ITA_Notes 1"}));
        // The flag covers the length of the call and must be down again afterwards.
        QVERIFY(!main->AssigningMultiLanguage());
        QCOMPARE(notes[mlItalian]->Value(), QString()); // the handler stores nothing
        QCOMPARE(main->Value(), QString());

        QVERIFY(main->ShowTrxAttributes(true));
        QVERIFY(notes[mlItalian]->Visible());
        QVERIFY(!notes[mlGerman]->ShowTrx());

        // A memo that is not multi-language stores the value itself, even when appending; since it
        // was empty, no line break comes before "v".
        auto plain = attribute<TNVVaultMemo>(nullptr, notes.md.get());
        plain->AssignMultiLanguageValue(QStringLiteral("v"), true, {}, nullptr);
        QCOMPARE(plain->Value(), QStringLiteral("v"));
    }

    // The four copies between texts and memos: Prefix + source + Postfix into the value and into each
    // translation; appended right after a text, on a new line after a memo's or a copied memo's text.
    void copiesBetweenTextsAndMemos_data() {
        // The column "copy" reads target<source. "current" is the text that both the target's
        // value and its Italian translation hold before the copy; "value" and "italian" are what
        // they hold after it.
        QTest::addColumn<QString>("copy");
        QTest::addColumn<bool>("append");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("italian");
        QTest::newRow("text from text") << "text<text" << false << "old"
                                        << "<src>"
                                        << "<fonte>";
        QTest::newRow("text from text, appended") << "text<text" << true << "old"
                                                  << "old<src>"
                                                  << "old<fonte>";
        QTest::newRow("text from memo") << "text<memo" << false << "old"
                                        << "<src>"
                                        << "<fonte>";
        // With append set, the value is still replaced while the translation is extended: "old"
        // becomes "<src>" in one and "old\r\n<fonte>" in the other. The memo as source brings the
        // line break.
        QTest::newRow("text from memo, appended: the value never") << "text<memo" << true << "old"
                                                                   << "<src>"
                                                                   << "old\r\n<fonte>";
        QTest::newRow("memo from memo") << "memo<memo" << false << "old"
                                        << "<src>"
                                        << "<fonte>";
        QTest::newRow("memo from memo, appended") << "memo<memo" << true << "old"
                                                  << "old\r\n<src>"
                                                  << "old\r\n<fonte>";
        // The line break separates old text from new, so an empty target gets none.
        QTest::newRow("memo from memo, appended to nothing") << "memo<memo" << true << ""
                                                             << "<src>"
                                                             << "<fonte>";
        QTest::newRow("memo from text") << "memo<text" << false << "old"
                                        << "<src>"
                                        << "<fonte>";
        QTest::newRow("memo from text, appended: the value never") << "memo<text" << true << "old"
                                                                   << "<src>"
                                                                   << "old\r\n<fonte>";
    }
    void copiesBetweenTextsAndMemos() {
        QFETCH(QString, copy);
        QFETCH(bool, append);
        QFETCH(QString, current);
        QFETCH(QString, value);
        QFETCH(QString, italian);
        // Italian must be a data language, or the copies would leave the Italian translation out.
        ScopedDataLanguages languages(QStringLiteral("ITA"));
        // All four attributes are built for each row, and the row then picks one target and one
        // source from them.
        MultiLanguage<TNVVaultString> textTarget(QStringLiteral("Title"), {mlItalian});
        MultiLanguage<TNVVaultString> textSource(QStringLiteral("Caption"), {mlItalian});
        MultiLanguage<TNVVaultMemo> memoTarget(QStringLiteral("Notes"), {mlItalian});
        MultiLanguage<TNVVaultMemo> memoSource(QStringLiteral("Remarks"), {mlItalian});
        for (TNVMultiLanguageText* source :
             std::initializer_list<TNVMultiLanguageText*>{textSource.main.get(), memoSource.main.get()})
            source->SetText(QStringLiteral("src"));
        textSource[mlItalian]->SetValue(QStringLiteral("fonte"));
        memoSource[mlItalian]->SetValue(QStringLiteral("fonte"));
        const bool toMemo = copy.startsWith(QLatin1String("memo"));
        // The casts give both branches the same pointer type; without them the conditional would
        // mix a memo pointer with a text pointer.
        TNVMultiLanguageText* target = toMemo ? static_cast<TNVMultiLanguageText*>(memoTarget.main.get())
                                              : static_cast<TNVMultiLanguageText*>(textTarget.main.get());
        TNVMultiLanguageText* targetItalian = toMemo
                                                  ? static_cast<TNVMultiLanguageText*>(memoTarget[mlItalian])
                                                  : static_cast<TNVMultiLanguageText*>(textTarget[mlItalian]);
        target->SetText(current);
        targetItalian->SetText(current);
        const QString prefix = QStringLiteral("<"), postfix = QStringLiteral(">");
        // Between attributes of the same kind the method is AssignMultiLanguage. A text takes a
        // memo through AssignMultiLanguageMemo, and a memo takes a text through
        // AssignMultiLanguageString.
        if (copy == QLatin1String("text<text"))
            textTarget.main->AssignMultiLanguage(textSource.main.get(), prefix, append, postfix, {}, nullptr);
        else if (copy == QLatin1String("text<memo"))
            textTarget.main->AssignMultiLanguageMemo(memoSource.main.get(), prefix, append, postfix, {},
                                                     nullptr);
        else if (copy == QLatin1String("memo<memo"))
            memoTarget.main->AssignMultiLanguage(memoSource.main.get(), prefix, append, postfix, {}, nullptr);
        else
            memoTarget.main->AssignMultiLanguageString(textSource.main.get(), prefix, append, postfix, {},
                                                       nullptr);
        QCOMPARE(target->Text(), value);
        QCOMPARE(targetItalian->Text(), italian);
    }

    // A copy into a plain attribute, or from one, touches only the value; a handler takes the translations.
    void copiesOfPlainAttributesAndHandlers() {
        ScopedDataLanguages languages(QStringLiteral("ITA"));
        MultiLanguage<TNVVaultMemo> memo(QStringLiteral("Notes"), {mlItalian});
        MultiLanguage<TNVVaultString> text(QStringLiteral("Title"), {mlItalian});
        text.main->SetValue(QStringLiteral("t"));
        text[mlItalian]->SetValue(QStringLiteral("ti"));
        // The flag alone decides: the Italian translation still hangs in its slot, but the copy
        // below must not touch it.
        memo.main->SetIsMultiLanguage(false);
        memo.main->AssignMultiLanguageString(text.main.get(), QString(), false, QString(), {}, nullptr);
        QCOMPARE(memo.main->Value(), QStringLiteral("t"));
        QCOMPARE(memo[mlItalian]->Value(), QString());

        memo.main->SetIsMultiLanguage(true);
        QStringList calls;
        // Append is set, yet the value "t" is replaced by "(t)", as in any copy from a text into a
        // memo. The handler receives the finished Italian text, "ti" with prefix and postfix, and
        // the translation itself stays empty.
        memo.main->AssignMultiLanguageString(
            text.main.get(), QStringLiteral("("), true, QStringLiteral(")"),
            [&calls](void*, const QString& value, TAppLanguage language, TVaultAttribute* translation) {
                calls << NVMultiLanguage::AppLanguageCode(language) + " " + translation->Name() + " " + value;
            },
            nullptr);
        QCOMPARE(calls, QStringList({"ITA ITA_Notes (ti)"}));
        QCOMPARE(memo.main->Value(), QStringLiteral("(t)"));
        QCOMPARE(memo[mlItalian]->Value(), QString());
        // A null source leaves the value alone, even though append is off and a replacement would
        // be expected to clear it.
        memo.main->AssignMultiLanguage(nullptr, QString(), false, QString(), {}, nullptr); // nothing to copy
        QCOMPARE(memo.main->Value(), QStringLiteral("(t)"));
    }

    // Joins each data language's translation with the translations of the sources; stores nothing.
    void smartConcatenationJoinsTranslations() {
        ScopedDataLanguages languages(QStringLiteral("ITA;DEU"));
        // French has a slot and gets text in two of the memos, but it is not a data language, so
        // it must not appear in the result.
        MultiLanguage<TNVVaultMemo> memo(QStringLiteral("Notes"), {mlItalian, mlGerman, mlFrench});
        MultiLanguage<TNVVaultMemo> first(QStringLiteral("First"), {mlItalian, mlGerman, mlFrench});
        MultiLanguage<TNVVaultString> second(QStringLiteral("Second"), {mlItalian, mlGerman});
        auto plainMd = metadata(QStringLiteral("Plain"), atMemo);
        auto plain = attribute<TNVVaultMemo>(nullptr, plainMd.get());
        memo[mlItalian]->SetValue(QStringLiteral("a"));
        memo[mlFrench]->SetValue(QStringLiteral("f"));
        first[mlItalian]->SetValue(QStringLiteral("x"));
        first[mlGerman]->SetValue(QStringLiteral("y"));
        first[mlFrench]->SetValue(QStringLiteral("z"));
        second[mlGerman]->SetValue(QStringLiteral("w"));
        plain->SetValue(QStringLiteral("p"));
        // The closing mark comes before the opening one in the arguments, and the separator is
        // last. The list includes a plain memo and a null pointer, which both have to be skipped.
        const QMap<TAppLanguage, QString> joined = memo.main->SmartConcantMultiLanguage(
            {first.main.get(), second.main.get(), plain.get(), nullptr}, QStringLiteral("]"),
            QStringLiteral("["), QStringLiteral(", "));
        // Italian joins the memo's own "a", without brackets, and "[x]"; the second source has no
        // Italian text and adds no separator. German has no text of its own and starts with "[y]",
        // followed by "[w]".
        QCOMPARE(joined, (QMap<TAppLanguage, QString>{{mlItalian, "a, [x]"}, {mlGerman, "[y], [w]"}}));
        QCOMPARE(memo[mlItalian]->Value(), QStringLiteral("a"));
        QCOMPARE(memo[mlGerman]->Value(), QString());
        // An attribute that is not multi-language gives an empty map, although its source has
        // translations.
        QVERIFY(plain->SmartConcantMultiLanguage({first.main.get()}, {}, {}, QStringLiteral(",")).isEmpty());
    }
};

// This main creates a QCoreApplication, so the tests run without a display. The include below it
// is needed because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNVVaultAttributes)
#include "tst_NVVaultAttributes.moc"
