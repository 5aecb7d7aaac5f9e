/*
 * Checks the EF support code: a registry of classes by identifier and the factory that creates
 * objects from it, the translation of marked texts, string routines, text files, variant
 * conversions and the EF error type. The sample classes at the top feed the registry and the
 * factory, one of them creatable and one not, and the bracket tool makes visible what reaches a
 * translator. Registries are local to their tests, but the localization tool is shared by the
 * whole process, so the tests that change it register the null tool again. The table-driven tests
 * take their rows from the function of the same name ending in _data.
 */
#include "common/TestFiles.h"
#include "reports/ef/EFLocalization.h"
#include "reports/ef/EFStrUtils.h"
#include "reports/ef/EFTypes.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
class TSampleA : public TObject {
    COURTLOG_CLASSINFO(TSampleA)
};
// The lambda is what lets the factory make an instance from the class information alone.
COURTLOG_DEFINE_CLASSINFO(TSampleA, TObject, [] { return new TSampleA; })

class TAbstractSample : public TObject {
    COURTLOG_CLASSINFO(TAbstractSample)
};
// No creator is given, so the class can be registered and looked up but not instantiated.
COURTLOG_DEFINE_CLASSINFO(TAbstractSample, TObject, {})

// Wraps every text in brackets, to show which part of a text reaches the tool.
class TBracketTool : public TEFNullLocalizationTool {
public:
    // The empty text never comes back as [], so brackets around nothing show that an empty text
    // was handed over from inside the marker.
    QString TranslateString(const QString& text, const QString&) override { return u'[' + text + u']'; }
};
} // namespace

class TestEFBase : public QObject {
    Q_OBJECT
private slots:
    void registryFindsClassesWithoutRegardToCase() {
        TEFRegistry registry;
        // One class stands under two identifiers: the search by class below answers Sample, the
        // one registered first.
        registry.RegisterClass("Sample", TSampleA::StaticClassInfo());
        registry.RegisterClass("Other", TSampleA::StaticClassInfo());
        QCOMPARE(&registry.GetClass("SAMPLE"), &TSampleA::StaticClassInfo());
        QVERIFY(registry.HasClass("sample"));
        QCOMPARE(registry.FindClassId(TSampleA::StaticClassInfo()), QStringLiteral("Sample"));
        // A class that was not registered gives an empty identifier, where GetClass throws for an
        // unknown name.
        QCOMPARE(registry.FindClassId(TAbstractSample::StaticClassInfo()), QString());
        try {
            registry.GetClass("Unknown");
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Class Unknown not found."));
        }
        // Identifiers that differ only in case count as duplicates, and a second registration is
        // refused instead of replacing the first.
        QVERIFY_THROWS_EXCEPTION(EListError, registry.RegisterClass("SAMPLE", TSampleA::StaticClassInfo()));
        // Removal goes by identifier, not by class: Other stays although it names the same class.
        registry.UnregisterClass("sample");
        QVERIFY(!registry.FindClass("Sample"));
        QCOMPARE(registry.GetClassIds(), QStringList({"Other"}));
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, registry.UnregisterClass(QString()));
    }

    void factoryCreatesByIdentifier() {
        TEFRegistry registry;
        registry.RegisterClass("a", TSampleA::StaticClassInfo());
        registry.RegisterClass("abstract", TAbstractSample::StaticClassInfo());
        // The factory gets a pointer to the registry, which is declared first and so outlives it.
        TEFFactory factory(&registry);
        const std::unique_ptr<TObject> object = factory.CreateObject("A");
        QVERIFY(dynamic_cast<TSampleA*>(object.get()));
        QVERIFY_THROWS_EXCEPTION(EEFError, factory.CreateObject("b"));
        try {
            // The identifier is registered here, yet creation fails with the factory's own message
            // because the class information has no creator.
            factory.CreateObject("abstract");
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(), QStringLiteral("TEFFactory: Unknown class \"abstract\"."));
        }
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, TEFFactory(nullptr));
    }

    void localization_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("passThrough");
        QTest::addColumn<QString>("bracketed");
        QTest::newRow("parenthesised") << "_(Hello)"
                                       << "Hello"
                                       << "[Hello]";
        QTest::newRow("plain") << "Hello"
                               << "Hello"
                               << "[Hello]";
        // The marker counts only when its closing parenthesis ends the text; otherwise the whole
        // text, marker included, goes to the tool.
        QTest::newRow("text after") << "_(Hello) x"
                                    << "_(Hello) x"
                                    << "[_(Hello) x]";
        QTest::newRow("empty parentheses") << "_()"
                                           << ""
                                           << "[]";
        // A wholly empty text stays empty even under the bracket tool, unlike the empty
        // parentheses above.
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void localization() {
        QFETCH(QString, text);
        QFETCH(QString, passThrough);
        QFETCH(QString, bracketed);
        QCOMPARE(EFLocalization::_(text), passThrough);
        TEFLocalizationToolRegistry::RegisterTool(std::make_unique<TBracketTool>());
        const QString translated = EFLocalization::_(text);
        // The null tool goes back before the comparison, since a failing QCOMPARE leaves the
        // function at once and the next rows would start with brackets.
        TEFLocalizationToolRegistry::RegisterTool(std::make_unique<TEFNullLocalizationTool>());
        QCOMPARE(translated, bracketed);
    }

    void withoutToolTextsPassUnchanged() {
        TEFLocalizationToolRegistry::UnregisterTool();
        // The marker is stripped even when no tool is registered.
        QCOMPARE(EFLocalization::_("_(Hi)"), QStringLiteral("Hi"));
        TEFLocalizationToolRegistry::RegisterTool(std::make_unique<TEFNullLocalizationTool>());
    }

    void replaceAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("result");
        QTest::newRow("every occurrence") << "a-b-c"
                                          << "-"
                                          << "+"
                                          << "a+b+c";
        // Replaced text is not searched again: xax becomes xaax and stops, though the new aa holds
        // the pattern twice.
        QTest::newRow("replacement holds the pattern") << "xax"
                                                       << "a"
                                                       << "aa"
                                                       << "xaax";
        QTest::newRow("case matters") << "Aa"
                                      << "a"
                                      << "b"
                                      << "Ab";
        QTest::newRow("same pattern and replacement") << "aaa"
                                                      << "a"
                                                      << "a"
                                                      << "aaa";
        QTest::newRow("removal") << "abcabc"
                                 << "bc"
                                 << ""
                                 << "aa";
        // An empty pattern leaves the text as it is, rather than matching between the characters.
        QTest::newRow("empty pattern") << "abc"
                                       << ""
                                       << "x"
                                       << "abc";
    }
    void replaceAll() {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, result);
        // The text is changed in place, so the fetched copy itself is compared.
        EFStrUtils::ReplaceAll(text, pattern, replacement);
        QCOMPARE(text, result);
    }

    void splitAndJoin_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separators");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("two separators in a row") << "a,,b"
                                                 << "," << QStringList({"a", "", "b"});
        // The separators are a set of single characters, each of which splits on its own, not one
        // string to be found whole.
        QTest::newRow("several separator characters") << "a b;c"
                                                      << " ;" << QStringList({"a", "b", "c"});
        // An empty text gives no parts at all, not one empty part.
        QTest::newRow("empty text") << ""
                                    << "," << QStringList();
        QTest::newRow("trailing separator") << "a,"
                                            << "," << QStringList({"a", ""});
    }
    void splitAndJoin() {
        QFETCH(QString, text);
        QFETCH(QString, separators);
        QFETCH(QStringList, parts);
        QCOMPARE(EFStrUtils::Split(text, separators), parts);
        // Joining restores the text only with a single separator: a, b and c joined by both
        // characters would give "a ;b ;c".
        if (separators.size() == 1) QCOMPARE(EFStrUtils::Join(parts, separators), text);
    }

    void padding() {
        QCOMPARE(EFStrUtils::LeftPad("5", 2, u'0'), QStringLiteral("05"));
        // With false the filling goes after the text.
        QCOMPARE(EFStrUtils::PadString("ab", 4, u'.', false), QStringLiteral("ab.."));
        QCOMPARE(EFStrUtils::LeftPad("12", 2, u'0'), QStringLiteral("12"));
        try {
            // A text already too long is an error; it is neither cut nor returned as it is.
            EFStrUtils::LeftPad("123", 2, u'0');
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(), QStringLiteral("String 123 is longer than 2 characters. Cannot pad."));
        }
    }

    void smallRoutines() {
        // Prefix and suffix are matched without regard to case, while what remains keeps its own.
        QCOMPARE(EFStrUtils::StripPrefixAndSuffix("TEFStringDataType", "tef", "datatype"),
                 QStringLiteral("String"));
        QCOMPARE(EFStrUtils::StripSuffix("name.YAML", ".yaml"), QStringLiteral("name"));
        QCOMPARE(EFStrUtils::StripSuffix("name", ".yaml"), QStringLiteral("name"));
        QCOMPARE(EFStrUtils::CountLeading("   x ", u' '), 3);
        QCOMPARE(EFStrUtils::JoinNonEmpty("a", ", ", "b"), QStringLiteral("a, b"));
        QCOMPARE(EFStrUtils::JoinNonEmpty("", ", ", "b"), QStringLiteral("b"));
        QCOMPARE(EFStrUtils::JoinNonEmpty("a", ", ", ""), QStringLiteral("a"));
        // Only an item with exactly one equals sign comes back unchanged: b returns as b= and
        // c=2=3 as c=2=3=.
        const EFStrUtils::TEFPairs pairs = EFStrUtils::SplitPairs("a=1;b;c=2=3", ";");
        QCOMPARE(EFStrUtils::JoinPairs(pairs, ";"), QStringLiteral("a=1;b=;c=2=3="));
        // A carriage return with its line feed counts as one line break, and a lone one of either
        // kind also gives a backslash and an n.
        QCOMPARE(EFStrUtils::EscapeNewLines("a\r\nb\nc\rd"), QStringLiteral("a\\nb\\nc\\nd"));
        QCOMPARE(EFStrUtils::XMLEscape("<a href=\"x\">'&'</a>"),
                 QStringLiteral("&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;"));
    }

    void guids() {
        const QString guid = EFStrUtils::CreateGuidStr();
        QVERIFY(QRegularExpression("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$")
                    .match(guid)
                    .hasMatch());
        const QString compact = EFStrUtils::CreateCompactGuidStr();
        QVERIFY(QRegularExpression("^[0-9A-F]{32}$").match(compact).hasMatch());
        QVERIFY(EFStrUtils::CreateGuidStr() != guid);
    }

    void textFiles() {
        QTemporaryDir dir;
        const QString path = dir.filePath("t.txt");
        // The file does not exist yet: reading it gives an empty text, not an exception.
        QCOMPARE(EFStrUtils::TextFileToString(path), QString());
        // The last two bytes are é in UTF-8, the encoding assumed when none is named; read as
        // ISO-8859-1 below, they become two characters.
        WriteFile(path, "caf\xC3\xA9");
        QCOMPARE(EFStrUtils::TextFileToString(path), QStringLiteral("café"));
        QCOMPARE(EFStrUtils::TextFileToString(path, "ISO-8859-1"), QStringLiteral("cafÃ©"));
    }

    void variantsGiveZeroForNull() {
        QCOMPARE(EFVariant::VarToStr(QVariant()), QString());
        QCOMPARE(EFVariant::VarToInt(QVariant()), qint64(0));
        QCOMPARE(EFVariant::VarToFloat(QVariant()), 0.0);
        QCOMPARE(EFVariant::VarToBool(QVariant()), false);
        QCOMPARE(EFVariant::VarToDateTime(QVariant()), 0.0);
        QCOMPARE(EFVariant::VarToCurrency(QVariant()).Raw(), qint64(0));
        // The raw currency value counts ten-thousandths: 1.23456 is 12345.6 of them, rounded to
        // 12346.
        QCOMPARE(EFVariant::VarToCurrency(QVariant(1.23456)).Raw(), qint64(12346));
        // A text with a fraction is read as a number and rounded, not cut to 3.
        QCOMPARE(EFVariant::VarToInt(QVariant(QStringLiteral("3.5"))), qint64(4));
        QVERIFY(EFVariant::SameValue(QVariant(), QVariant()));
        // Values of different types are not converted before comparing, so the number 1 differs
        // from the text 1.
        QVERIFY(!EFVariant::SameValue(QVariant(1), QVariant(QStringLiteral("1"))));
    }

    void errorWithAdditionalInfo() {
        const EEFError e = EEFError::CreateWithAdditionalInfo("message", "details");
        // The details are kept apart and do not show up in the message.
        QCOMPARE(e.Message(), QStringLiteral("message"));
        QCOMPARE(e.AdditionalInfo(), QStringLiteral("details"));
        QCOMPARE(QString::fromLatin1(e.ClassName()), QStringLiteral("EEFError"));
    }
};

QTEST_GUILESS_MAIN(TestEFBase)
#include "tst_EFBase.moc"
