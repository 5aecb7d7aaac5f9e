/*
 * Checks how the characters allowed for an attribute turn into a validator, and how validators are
 * combined, created and applied. A metadata's character string is parsed by
 * TVaultCharSetValidator::CreateValidator() into pieces, the factory gathers the validators its
 * registered creators return into a list, and a string attribute consults the result when a value
 * is assigned. TFixedValidator stands in where only the combining matters, since its answer does
 * not depend on the value.
 */
#include "persistence/object/VaultAttributes.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/library/VaultStartup.h"
#include "persistence/object/VaultValidators.h"

#include <QTest>

namespace {
// Accepts or refuses everything, with a fixed text.
class TFixedValidator : public TVaultValidator {
public:
    TFixedValidator(bool accept, QString text) : m_accept(accept), m_text(std::move(text)) {}
    // The text is cleared on acceptance too, so a caller never keeps the message of an earlier
    // refusal.
    bool IsValid(const TVaultAttribute*, const QString&, QString& errorText) const override {
        errorText = m_accept ? QString() : m_text;
        return m_accept;
    }

private:
    bool m_accept;
    QString m_text;
};

std::unique_ptr<TVaultValidator> fixed(bool accept, const char* text = "") {
    return std::make_unique<TFixedValidator>(accept, QString::fromLatin1(text));
}
} // namespace

class TestVaultValidators : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test function, so what the startup sets up is in
    // place for the shared factory and the attributes used below.
    void initTestCase() { VaultStartup::VaultStartup(); }

    void characterSets_data() {
        QTest::addColumn<QString>("validChars");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<QString>("refused");
        QTest::newRow("digits") << "0..9"
                                << "0123456789"
                                << "a.-";
        // The ends of a range may come in either order: "z..a" takes the same letters as "a..z".
        QTest::newRow("reversed range") << "z..a"
                                        << "amz"
                                        << "A0";
        // Just the character next to the dots starts the range, so 'x' stays a single and "a..c"
        // is the range.
        QTest::newRow("listed before the range") << "xa..c"
                                                 << "xabc"
                                                 << "dy";
        // Two dots with nothing behind them make no range, and the dot itself becomes an allowed
        // character.
        QTest::newRow("dots at the end") << "a.."
                                         << "a."
                                         << "b";
        QTest::newRow("leading dot") << ".a"
                                     << ".a"
                                     << "b";
        QTest::newRow("ranges and singles") << "a..z0..9_"
                                            << "az09_"
                                            << "A- ";
        // The 'c' ends the first range and starts the second, which is why 'd' is accepted.
        QTest::newRow("chained ranges") << "a..c..e"
                                        << "abcde"
                                        << "f";
        // Carriage return, line feed and backspace pass without being listed. Tab is not among
        // them.
        QTest::newRow("control characters always pass") << "a"
                                                        << "a\r\n\b"
                                                        << "\t";
    }

    void characterSets() {
        QFETCH(QString, validChars);
        QFETCH(QString, accepted);
        QFETCH(QString, refused);
        TVaultAttributeMetadata metadata;
        metadata.SetName("Code");
        metadata.SetValidCharsString(validChars);
        std::unique_ptr<TVaultValidator> validator = TVaultCharSetValidator::CreateValidator(&metadata);
        QVERIFY(validator);
        QString text;
        for (QChar c : accepted)
            QVERIFY2(validator->IsValid(nullptr, QString(c), text), qPrintable(QString(c)));
        for (QChar c : refused)
            QVERIFY2(!validator->IsValid(nullptr, QString(c), text), qPrintable(QString(c)));
        // An empty text has no character to refuse, so it passes whatever the set.
        QVERIFY(validator->IsValid(nullptr, QString(), text));
    }

    void piecesOfATypicalSet() {
        TVaultAttributeMetadata metadata;
        metadata.SetValidCharsString("a..z0..9_");
        auto validator = TVaultCharSetValidator::CreateValidator(&metadata);
        // The cast holds because CreateValidator() of this class made the object. The unique_ptr
        // keeps ownership, so the raw pointer is good only while validator lives.
        auto* set = static_cast<TVaultCharSetValidator*>(validator.get());
        QCOMPARE(set->PieceCount(), 3);
        // Piece 0 gathers the single characters together with the three control characters, in
        // code order: 8, 10, 13, then '_' at 95. The ranges follow in the order they were written.
        QCOMPARE(set->Pieces(0)->ValidCharsAsString(), QStringLiteral("\b\n\r_"));
        QCOMPARE(set->Pieces(1)->ValidCharsAsString(), QStringLiteral("a..z"));
        QCOMPARE(set->Pieces(2)->ValidCharsAsString(), QStringLiteral("0..9"));
    }

    void noValidCharsMeansNoValidator() {
        TVaultAttributeMetadata metadata;
        QVERIFY(!TVaultCharSetValidator::CreateValidator(&metadata));
        QVERIFY(!TVaultCharSetValidator::CreateValidator(nullptr));
        // The factory still returns a list when no creator has anything to add. That empty list
        // accepts any value, and it must overwrite the stale text as well.
        auto list = VaultValidators::VaultValidatorFactory()->CreateValidator(&metadata);
        QCOMPARE(list->Count(), 0);
        QString text = "stale";
        QVERIFY(list->IsValid(nullptr, QStringLiteral("anything at all"), text));
        QCOMPARE(text, QString());
    }

    void stringAttributesRefuseWithTheValidatorsText() {
        TVaultClassMetadatas model;
        TVaultClassMetadata* cls = model.Add();
        cls->SetName("TCode");
        TVaultAttributeMetadata* metadata = cls->AttributeMetadatas()->Add();
        metadata->SetName("Digits");
        metadata->SetAttributeType(atString);
        metadata->SetValidCharsString("0..9");
        auto digits = metadata->CreateAttribute(nullptr);
        digits->SetAsString(QStringLiteral("123"));
        try {
            digits->SetAsString(QStringLiteral("12a"));
            QFAIL("no exception");
        } catch (const EVaultValidationError& e) {
            // The attribute puts the value and its own name on the first line and the validator's
            // text on the second. 'a' has the code 97.
            QCOMPARE(e.Message(),
                     QStringLiteral("Invalid value \"12a\" for attribute TVaultString('Digits')\r\n"
                                    "Invalid character 'a' (#97). Valid characters are '0..9'"));
        }
        // Validation comes before the value is stored, so a refused assignment leaves the old one.
        QCOMPARE(digits->AsString(), QStringLiteral("123"));
        // The validator is made again when the characters change.
        metadata->SetValidCharsString("a..z");
        // The attribute created earlier sees the change in its metadata; with the first validator
        // still in use "abc" would be refused.
        digits->SetAsString(QStringLiteral("abc"));
        QVERIFY_THROWS_EXCEPTION(EVaultValidationError, digits->SetAsString(QStringLiteral("123")));
    }

    void listModes() {
        TVaultValidatorList all;
        all.Add(fixed(true));
        all.Add(fixed(false, "first"));
        all.Add(fixed(false, "second"));
        // A null validator is dropped rather than stored, hence the count of 3. This matters
        // because creators may return null.
        all.Add(nullptr);
        QCOMPARE(all.Count(), 3);
        QString text;
        QVERIFY(!all.IsValid(nullptr, "v", text));
        // With the default mode the first refusal decides, and "second" does not reach the text.
        QCOMPARE(text, QStringLiteral("first"));

        TVaultValidatorList any;
        any.SetConcatMode(vmAny);
        // An empty list in vmAny refuses, as nothing in it accepts, and it has no text to give. An
        // empty vmAll list does the opposite.
        QVERIFY(!any.IsValid(nullptr, "v", text));
        QCOMPARE(text, QString());
        any.Add(fixed(false, "first"));
        any.Add(fixed(false, "second"));
        QVERIFY(!any.IsValid(nullptr, "v", text));
        // When all refuse, vmAny joins their texts with line breaks.
        QCOMPARE(text, QStringLiteral("first\r\nsecond"));
        any.Add(fixed(true));
        // One acceptance is enough, even behind two refusals.
        QVERIFY(any.IsValid(nullptr, "v", text));

        try {
            all.Validate(nullptr, "v");
            QFAIL("no exception");
        } catch (const EVaultValidationError& e) {
            QCOMPARE(e.Message(), QStringLiteral("first"));
        }
    }

    void factoryAsksEveryRegisteredClassInOrder() {
        TVaultValidatorFactory factory;
        auto refuse = [](TVaultAttributeMetadata*) -> std::unique_ptr<TVaultValidator> {
            return fixed(false, "no");
        };
        // The return type is spelled out because a bare nullptr would deduce nullptr_t, which does
        // not fit a creator's signature.
        auto none = [](TVaultAttributeMetadata*) -> std::unique_ptr<TVaultValidator> { return nullptr; };
        factory.AddValidatorClass(none);
        factory.AddValidatorClass(refuse);
        factory.AddValidatorClass(&TVaultCharSetValidator::CreateValidator);
        TVaultAttributeMetadata metadata;
        metadata.SetValidCharsString("x");
        auto list = factory.CreateValidator(&metadata);
        // Three creators are asked, but the one returning null leaves no entry: the refusing
        // validator and the character set remain.
        QCOMPARE(list->Count(), 2);
        QCOMPARE(list->ConcatMode(), vmAll);
        // The creator is found again by the same callable that was added, so the lambda has to be
        // kept in a variable.
        factory.RemoveValidatorClass(refuse);
        QCOMPARE(factory.CreateValidator(&metadata)->Count(), 1);
    }
};

QTEST_GUILESS_MAIN(TestVaultValidators)
#include "tst_VaultValidators.moc"
