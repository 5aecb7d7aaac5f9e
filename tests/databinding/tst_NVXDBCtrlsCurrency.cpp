#include "databinding/controls/NVXDBCtrlsCurrency.h"

#include "DBCtrlsForm.h"
#include "platform/Exceptions.h"

#include <QTest>

namespace {

// Amounts: Amount (float shown as "€ #,##0.000"), Plain (float without a format), Count (integer); one
// record 1234.5, null, 12.
struct CurrencyForm : TDBCtrlsForm {
    TClientDataSet amounts;
    TNVXDBCurrencyEdit* edit;

    explicit CurrencyForm(const char* field = "Amount") {
        amounts.AddField<TNVFloatField>(QStringLiteral("Amount"))
            ->SetDisplayFormat(QStringLiteral("€ #,##0.000"));
        amounts.AddField<TNVFloatField>(QStringLiteral("Plain"));
        amounts.AddField<TNVIntegerField>(QStringLiteral("Count"));
        amounts.CreateDataSet();
        amounts.Append();
        Amount()->SetAsFloat(1234.5);
        amounts.FieldByName(QStringLiteral("Count"))->SetAsInteger(12);
        amounts.Post();
        source.SetDataSet(&amounts);
        edit = new TNVXDBCurrencyEdit(&form);
        edit->setObjectName(QStringLiteral("edAmount"));
        edit->setGeometry(8, 24, 140, 24);
        edit->SetDataSource(&source);
        edit->SetDataField(QString::fromLatin1(field));
    }
    ~CurrencyForm() { source.SetDataSet(nullptr); }
    CurrencyForm(const CurrencyForm&) = delete;
    CurrencyForm& operator=(const CurrencyForm&) = delete;

    TField* Amount() { return amounts.FieldByName(QStringLiteral("Amount")); }
    // Where the caret is, counted from the right end.
    int CaretFromRight() const { return int(edit->text().size()) - edit->cursorPosition(); }
};

} // namespace

class TestNVXDBCurrencyEdit : public QObject {
    Q_OBJECT
private slots:
    // Unfocused the edit shows the display text; entering formats the value in the field's format, less
    // its symbol, with the caret after the integer part.
    void entering() {
        CurrencyForm f;
        QCOMPARE(f.edit->text(), QStringLiteral("€ 1,234.500"));
        QVERIFY(f.edit->alignment() & Qt::AlignRight);
        f.Show(f.edit);
        QCOMPARE(f.edit->text(), QStringLiteral("1,234.500"));
        QCOMPARE(f.edit->Decimals(), 3);
        QCOMPARE(f.CaretFromRight(), 4);
        QCOMPARE(f.edit->TextAsFloat(), 1234.5);
    }

    // Typing as on a cash register, in the field's format; leaving hands the amount to the field.
    void typing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("stored");
        QTest::newRow("first digit starts anew") << "Amount"
                                                 << "12"
                                                 << "12.000" << 12.0;
        QTest::newRow("grouping and decimals") << "Amount"
                                               << "1234.56"
                                               << "1,234.560" << 1234.56;
        QTest::newRow("decimals overwrite") << "Amount"
                                            << "7.12345"
                                            << "7.123" << 7.123;
        QTest::newRow("minus refused by default") << "Amount"
                                                  << "-"
                                                  << "1,234.500" << 1234.5;
        QTest::newRow("null field, edit format") << "Plain"
                                                 << "7.5"
                                                 << "7.50" << 7.5;
        QTest::newRow("integer field") << "Count"
                                       << "1234"
                                       << "1234" << 1234.0;
        QTest::newRow("letters ignored") << "Count"
                                         << "4x2"
                                         << "42" << 42.0;
    }
    void typing() {
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(double, stored);
        CurrencyForm f(field.toLatin1().constData());
        f.Show(f.edit);
        QTest::keyClicks(f.edit, keys);
        QCOMPARE(f.edit->text(), shown);
        QCOMPARE(f.amounts.State(), dsEdit);
        f.Leave();
        QCOMPARE(f.amounts.FieldByName(field)->AsFloat(), stored);
    }

    // Backspace and Delete follow the cash-register rules in the field's format.
    void deleting() {
        CurrencyForm f;
        f.Show(f.edit);
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit->text(), QStringLiteral("123.500"));
        f.edit->setCursorPosition(0);
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QCOMPARE(f.edit->text(), QStringLiteral("23.500"));
        f.edit->end(false);
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit->text(), QStringLiteral("23.500"));
        QCOMPARE(f.CaretFromRight(), 1);
        f.Leave();
        QCOMPARE(f.Amount()->AsFloat(), 23.5);
    }

    // Esc brings the field's value back with the caret after the integer part.
    void escape() {
        CurrencyForm f;
        f.Show(f.edit);
        QTest::keyClicks(f.edit, QStringLiteral("99"));
        QTest::keyClick(f.edit, Qt::Key_Escape);
        QCOMPARE(f.edit->text(), QStringLiteral("1,234.500"));
        QCOMPARE(f.CaretFromRight(), 4);
        f.Leave();
        QCOMPARE(f.Amount()->AsFloat(), 1234.5);
    }

    // A record that cannot be edited keeps its amount whatever is typed.
    void cannotEdit_data() { CannotEditRows::Table(); }
    void cannotEdit() {
        CurrencyForm f;
        f.SetUpCannotEdit(f.edit);
        f.Show(f.edit);
        QTest::keyClicks(f.edit, QStringLiteral("5"));
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        QCOMPARE(f.edit->text(), QStringLiteral("1,234.500"));
        QCOMPARE(f.amounts.State(), dsBrowse);
    }

    // A whole number field as the set-up dialog lays it out (two digits, one more place for the sign,
    // both signs allowed): a sign begins an amount like a digit does, typed first after entering or over
    // the selected text; typed after the digits or alone it turns the amount negative.
    void signsTyped_data() {
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("minus first") << false << "-2"
                                     << "-2" << -2;
        QTest::newRow("minus after the digits") << false << "2-"
                                                << "-2" << -2;
        QTest::newRow("minus alone") << false << "-"
                                     << "-12" << -12;
        QTest::newRow("minus taken back") << false << "-+2"
                                          << "2" << 2;
        QTest::newRow("all selected, minus first") << true << "-2"
                                                   << "-2" << -2;
        QTest::newRow("all selected, digits") << true << "7"
                                              << "7" << 7;
    }
    void signsTyped() {
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        CurrencyForm f("Count");
        TField* count = f.amounts.FieldByName(QStringLiteral("Count"));
        count->SetDisplayFormat(QStringLiteral("#0"));
        f.edit->SetNumberValues(nvNegative | nvPositive);
        f.edit->SetMaxLength(3);
        f.Show(f.edit);
        QCOMPARE(f.edit->text(), QStringLiteral("12"));
        if (selectAll) {
            QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(f.edit->selectedText(), QStringLiteral("12"));
        }
        QTest::keyClicks(f.edit, keys);
        QCOMPARE(f.edit->text(), shown);
        f.Leave();
        QCOMPARE(count->AsInteger(), stored);
    }

    // Negative amounts once allowed; the two setters refuse what would leave the edit unusable.
    void signsAndLimits() {
        CurrencyForm f;
        f.edit->SetNumberValues(nvNegative | nvPositive);
        f.Show(f.edit);
        QTest::keyClicks(f.edit, QStringLiteral("5-"));
        QCOMPARE(f.edit->text(), QStringLiteral("-5.000"));
        f.Leave();
        QCOMPARE(f.Amount()->AsFloat(), -5.0);
        QVERIFY_THROWS_EXCEPTION(EComponentError, f.edit->SetNumberValues({}));
        QCOMPARE(f.edit->NumberValues(), nvNegative | nvPositive);
        QVERIFY_THROWS_EXCEPTION(EComponentError, f.edit->SetMaxLength(0));
        QCOMPARE(f.edit->MaxLength(), 15);
    }
};

QTEST_MAIN(TestNVXDBCurrencyEdit)
#include "tst_NVXDBCtrlsCurrency.moc"
