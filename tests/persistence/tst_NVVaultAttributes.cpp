#include "persistence/NVVaultAttributes.h"

#include "core/NVMultiLanguage.h"
#include "persistence/VaultStartup.h"
#include "platform/FormatSettings.h"
#include "platform/StringList.h"

#include <QTest>

#include <memory>

namespace {

// A loose attribute metadata item with the given type, size and edit mask.
std::unique_ptr<TVaultAttributeMetadata> metadata(const QString& name, TVaultAttributeType type, int size = 0,
                                                  const QString& editMask = QString()) {
    auto md = std::make_unique<TVaultAttributeMetadata>();
    md->SetName(name);
    md->SetAttributeType(type);
    md->SetSize(size);
    md->SetEditMask(editMask);
    return md;
}

template <class T> std::unique_ptr<T> attribute(TVaultAbstractObject* owner, TVaultAttributeMetadata* md) {
    auto a = std::make_unique<T>();
    a->Create(owner, md);
    return a;
}

} // namespace

class TestNVVaultAttributes : public QObject {
    Q_OBJECT
    ScopedFormatSettings m_settings{FormatSettings::Invariant()};

private slots:
    void initTestCase() {
        VaultStartup::VaultStartup();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    }

    void textCaseAndCut_data() {
        QTest::addColumn<int>("charCase");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("stored");
        QTest::newRow("upper") << int(ccUpperCase) << 10 << "abc"
                               << "ABC";
        QTest::newRow("lower") << int(ccLowerCase) << 10 << "AbC"
                               << "abc";
        QTest::newRow("normal") << int(ccNormal) << 10 << "AbC"
                                << "AbC";
        QTest::newRow("cut at size") << int(ccNormal) << 200 << QString(250, u'x') << QString(200, u'x');
        QTest::newRow("case before cut") << int(ccUpperCase) << 3 << "abcdef"
                                         << "ABC";
        QTest::newRow("no size, no cut") << int(ccNormal) << 0 << QString(250, u'y') << QString(250, u'y');
    }
    void textCaseAndCut() {
        QFETCH(int, charCase);
        QFETCH(int, size);
        QFETCH(QString, input);
        QFETCH(QString, stored);
        auto md = metadata("Description", atString, size);
        auto a = attribute<TNVVaultString>(nullptr, md.get());
        a->SetCharCase(TNVCharCase(charCase));
        a->SetValue(input);
        QCOMPARE(a->Value(), stored);
        // Every road into the value meets the same rules.
        a->SetValue(QString());
        a->SetAsString(input);
        QCOMPARE(a->AsString(), stored);
        auto source = attribute<TVaultString>(nullptr, md.get());
        source->SetValue(input);
        a->SetValue(QString());
        a->Assign(source.get());
        QCOMPARE(a->Value(), stored);
    }

    void requiredCheckReportsWithOwner() {
        TVaultAbstractObject owner;
        auto md = metadata("Description", atString, 200);
        auto a = attribute<TNVVaultString>(&owner, md.get());
        TStringList errors;
        a->CheckValid(&errors, QString());
        QCOMPARE(errors.Count(), 0); // not required
        a->SetRequired(true);
        a->CheckValid(&errors, QString());
        a->CheckValid(&errors, QStringLiteral("Descrizione"));
        QCOMPARE(errors.ToStringList(),
                 QStringList({"Field \"Description\" is required!", "Field \"Descrizione\" is required!"}));
        QCOMPARE(errors.Objects(0), &owner);
        a->SetValue(QStringLiteral("x"));
        errors.Clear();
        a->CheckValid(&errors, QString());
        QCOMPARE(errors.Count(), 0);
    }

    void dateTimeEmptiness_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("required");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("empty");
        QTest::newRow("required time, long mask, midnight") << "!99:99:99;1; " << true << 0.0 << false;
        QTest::newRow("required time, short mask, midnight") << "!99:99;1; " << true << 0.0 << false;
        QTest::newRow("optional time mask, 0") << "!99:99;1; " << false << 0.0 << true;
        QTest::newRow("required, no mask, 0") << "" << true << 0.0 << true;
        QTest::newRow("other mask, 0") << "!99/99/9999;1; " << true << 0.0 << true;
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
        QCOMPARE(errors.Count(), required && empty ? 1 : 0);
        if (errors.Count()) QCOMPARE(errors.Strings(0), QStringLiteral("Field \"Start\" is required!"));
    }

    void dateLimits_data() {
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("error");
        const double y2000 = 36526; // 1 January 2000
        const QString minOnly = "Field \"Start\" exceed limits! Min date: 01/01/2000; Max date: 12/30/1899";
        QTest::newRow("no limits") << 0.0 << 0.0 << 50000.0 << "";
        QTest::newRow("min only: a later date is out") << y2000 << 0.0 << y2000 + 10 << minOnly;
        QTest::newRow("min only: an earlier date is out") << y2000 << 0.0 << y2000 - 1 << minOnly;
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

    // With Italian and German kept beside English: only their translations are shown, filled by the
    // translator when empty (or when forced), and assigned together with the value.
    void translationsOfDataLanguages() {
        NVMultiLanguage::SetDataLanguages(QStringLiteral("ITA;DEU"));
        auto md = metadata("Description", atString, 200);
        std::vector<std::unique_ptr<TVaultAttributeMetadata>> trxMds;
        std::vector<std::unique_ptr<TNVVaultString>> trx;
        auto main = attribute<TNVVaultString>(nullptr, md.get());
        main->SetIsMultiLanguage(true);
        for (TAppLanguage language : {mlItalian, mlEnglish, mlGerman}) {
            trxMds.push_back(
                metadata(NVMultiLanguage::AppLanguageCode(language) + "_Description", atString, 200));
            trx.push_back(attribute<TNVVaultString>(nullptr, trxMds.back().get()));
            trx.back()->SetIsTranslation(true);
            trx.back()->SetOwnerMultiLangAttr(main.get());
            main->SetMultiLangTrxAttributes(language, trx.back().get());
        }
        TNVVaultString* ita = trx[0].get();
        TNVVaultString* eng = trx[1].get();
        TNVVaultString* deu = trx[2].get();

        QVERIFY(main->ShowTrxAttributes(true));
        QVERIFY(ita->ShowTrx() && ita->Visible() && deu->ShowTrx());
        QVERIFY(!eng->ShowTrx() && !eng->Visible());
        main->SetVisible(false); // a hidden text hides its translations
        QVERIFY(!ita->Visible());
        main->SetVisible(true);

        NVVaultAttributes::SetAutoTranslateProc(
            [](const QString& text, TAppLanguage, TAppLanguage target, QString& translation) {
                if (target == mlItalian)
                    translation = "[" + NVMultiLanguage::AppLanguageCode(target) + "]" + text;
            });
        main->SetValue(QStringLiteral("Ball"));
        QVERIFY(main->AutoTrxAttributes(false));
        QCOMPARE(ita->Value(), QStringLiteral("[ITA]Ball"));
        QCOMPARE(deu->Value(), QString()); // an empty answer is not stored
        main->SetValue(QStringLiteral("Court"));
        QVERIFY(!main->AutoTrxAttributes(false)); // the Italian text is there already
        QVERIFY(main->AutoTrxAttributes(true));
        QCOMPARE(ita->Value(), QStringLiteral("[ITA]Court"));
        NVVaultAttributes::SetAutoTranslateProc({});

        main->AssignMultiLanguageValue(QStringLiteral("!"), true, {}, nullptr);
        QCOMPARE(ita->Value(), QStringLiteral("[ITA]Court!"));
        QCOMPARE(deu->Value(), QStringLiteral("!"));
        QCOMPARE(eng->Value(), QStringLiteral("!"));
        QCOMPARE(main->Value(), QStringLiteral("!")); // English is the original language
        QVERIFY(!main->IsEmpty());
        NVMultiLanguage::SetDataLanguages(QString());
    }

    // Translations hang in the slots of a multi-language text; with no data language but English
    // enabled nothing is shown, and without a translator nothing is filled.
    void translationsWithoutDataLanguages() {
        auto md = metadata("Description", atString, 200);
        auto trxMd = metadata("ITA_Description", atString, 200);
        auto main = attribute<TNVVaultString>(nullptr, md.get());
        auto ita = attribute<TNVVaultString>(nullptr, trxMd.get());
        main->SetIsMultiLanguage(true);
        ita->SetIsTranslation(true);
        ita->SetOwnerMultiLangAttr(main.get());
        main->SetMultiLangTrxAttributes(mlItalian, ita.get());
        QVERIFY(!ita->Visible()); // a translation is hidden until shown
        QVERIFY(main->IsEmpty());
        main->AssignMultiLanguageValue(QStringLiteral("abc"), false, {}, nullptr);
        QCOMPARE(main->Value(), QStringLiteral("abc"));
        QVERIFY(!main->AutoTrxAttributes(true));

        // A plain attribute takes the value, and a translation without an owner never shows.
        auto plain = attribute<TNVVaultString>(nullptr, md.get());
        plain->AssignMultiLanguageValue(QStringLiteral("v"), false, {}, nullptr);
        QCOMPARE(plain->Value(), QStringLiteral("v"));
        plain->SetIsTranslation(true);
        plain->SetShowTrx(true);
        QVERIFY(!plain->ShowTrx());
    }
};

QTEST_GUILESS_MAIN(TestNVVaultAttributes)
#include "tst_NVVaultAttributes.moc"
