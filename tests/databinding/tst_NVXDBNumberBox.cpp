#include "databinding/controls/NVXDBNumberBox.h"

#include "DBCtrlsForm.h"
#include "platform/Exceptions.h"

#include <QLineEdit>
#include <QTest>

namespace {

// One record: Count (64-bit integer 9007199254740993), Price (float 1234.567 shown "#,##0.00"), Ratio
// (float 0.5 shown "#,##0"), Fee (currency 12.5), Note (null float).
struct NumberForm : TDBCtrlsForm {
    TClientDataSet data;
    TNVDBNumberBox* box;

    explicit NumberForm(const char* field) {
        data.AddField<TNVLargeIntField>(QStringLiteral("Count"));
        data.AddField<TNVFloatField>(QStringLiteral("Price"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        data.AddField<TNVFloatField>(QStringLiteral("Ratio"))->SetDisplayFormat(QStringLiteral("#,##0"));
        data.AddField<TNVCurrencyField>(QStringLiteral("Fee"));
        data.AddField<TNVFloatField>(QStringLiteral("Note"));
        data.CreateDataSet();
        data.Append();
        F("Count")->SetAsLargeInt(Q_INT64_C(9007199254740993));
        F("Price")->SetAsFloat(1234.567);
        F("Ratio")->SetAsFloat(0.5);
        F("Fee")->SetAsCurrency(Currency::FromDouble(12.5));
        data.Post();
        source.SetDataSet(&data);
        box = new TNVDBNumberBox(&form);
        box->setObjectName(QStringLiteral("nbValue"));
        box->setGeometry(8, 24, 160, 26);
        box->SetDataSource(&source);
        box->SetDataField(QString::fromLatin1(field));
    }
    ~NumberForm() { source.SetDataSet(nullptr); }
    NumberForm(const NumberForm&) = delete;
    NumberForm& operator=(const NumberForm&) = delete;

    TField* F(const char* name) { return data.FieldByName(QString::fromLatin1(name)); }
    void Type(const QString& text) {
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
};

} // namespace

class TestNVDBNumberBox : public QObject {
    Q_OBJECT
private slots:
    void decimalsFromFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("decimals");
        QTest::newRow("two") << "#,##0.00" << 2;
        QTest::newRow("one") << "#0.0" << 1;
        QTest::newRow("zeros stop at #") << "0.0#0" << 1;
        QTest::newRow("no point keeps") << "#,##0" << 7;
        QTest::newRow("# after point keeps") << "0.#" << 7;
        QTest::newRow("empty keeps") << "" << 7;
    }
    void decimalsFromFormat() {
        QFETCH(QString, format);
        QFETCH(int, decimals);
        QCOMPARE(NVXDBNumberBox::DecimalsFromFormat(format, 7), decimals);
    }

    // The field gives the mode and the decimals, and its display text shows while the box is not typed in.
    void modeFromField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("decimal");
        QTest::addColumn<QString>("shown");
        QTest::newRow("large integer") << "Count" << int(nbmInteger) << 0 << "";
        QTest::newRow("float with format") << "Price" << int(nbmFloat) << 2 << "1,234.57";
        QTest::newRow("format without decimals") << "Ratio" << int(nbmFloat) << 2 << "1";
        QTest::newRow("currency") << "Fee" << int(nbmCurrency) << 2 << "";
        QTest::newRow("null") << "Note" << int(nbmFloat) << 2 << "";
    }
    void modeFromField() {
        QFETCH(QString, field);
        QFETCH(int, mode);
        QFETCH(int, decimal);
        QFETCH(QString, shown);
        NumberForm f(field.toLatin1().constData());
        QCOMPARE(int(f.box->Mode()), mode);
        QCOMPARE(f.box->Decimal(), decimal);
        QCOMPARE(f.box->Text(), shown.isEmpty() ? f.F(field.toLatin1().constData())->DisplayText() : shown);
        QCOMPARE(f.box->CurrencyFormat(), nbcfPostfix);
        QCOMPARE(f.box->SpinButtonPlacement(), nbspCompact);
        QVERIFY(f.box->alignment() & Qt::AlignRight);
        QCOMPARE(f.box->isEmpty(), field == QStringLiteral("Note"));
    }

    // Whole numbers go both ways with all 64 bits.
    void largeIntegers() {
        NumberForm f("Count");
        f.Show(f.box);
        QCOMPARE(f.box->ValueInt(), Q_INT64_C(9007199254740993));
        QTest::keyClick(f.box, Qt::Key_Up);
        QCOMPARE(f.data.State(), dsEdit);
        f.Leave();
        QCOMPARE(f.F("Count")->AsLargeInt(), Q_INT64_C(9007199254740994));
    }

    // A change of the record while the box is typed in is not the user's edit: leaving writes nothing, so
    // the value rounded to the box's decimals never replaces the field's.
    void dataChangeIsNoEdit() {
        NumberForm f("Price");
        f.Show(f.box);
        QCOMPARE(f.box->Text(), QStringLiteral("1234.57"));
        f.data.Edit();
        f.F("Ratio")->SetAsFloat(2);
        f.Leave();
        f.data.Post();
        QCOMPARE(f.F("Price")->AsFloat(), 1234.567);
    }

    // Typing, expressions and Enter; leaving hands the value over and ends the typing state, so that a
    // later change of the record shows its display text.
    void typingAndLeaving() {
        NumberForm f("Price");
        f.box->SetAcceptExpressions(true);
        f.Show(f.box);
        QVERIFY(f.box->Focused());
        f.Type(QStringLiteral("2*3.5"));
        QTest::keyClick(f.box, Qt::Key_Return);
        QCOMPARE(f.box->Text(), QStringLiteral("7.00"));
        f.Leave();
        QCOMPARE(f.F("Price")->AsFloat(), 7.0);
        QVERIFY(!f.box->Focused());
        QCOMPARE(f.box->Text(), QStringLiteral("7.00"));
        f.F("Price")->SetAsFloat(4321.5);
        QCOMPARE(f.box->Text(), QStringLiteral("4,321.50"));
    }

    // Keys as a user types them: Ctrl+A takes the whole value, so what is typed next replaces it; a
    // minus typed first or put in front of the digits makes the value negative.
    void typedSigns_data() {
        using Keys = QList<QKeyCombination>;
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<double>("stored");
        const QKeyCombination ctrlA(Qt::ControlModifier, Qt::Key_A);
        QTest::newRow("select all, minus first") << Keys{ctrlA, Qt::Key_Minus, Qt::Key_2} << -2.0;
        QTest::newRow("select all, digits") << Keys{ctrlA, Qt::Key_7} << 7.0;
        QTest::newRow("minus put in front of the digits")
            << Keys{ctrlA, Qt::Key_2, Qt::Key_Home, Qt::Key_Minus} << -2.0;
    }
    void typedSigns() {
        QFETCH(QList<QKeyCombination>, keys);
        QFETCH(double, stored);
        NumberForm f("Price");
        f.Show(f.box);
        for (const QKeyCombination key : keys)
            QTest::keyClick(f.box, key.key(), key.keyboardModifiers());
        f.Leave();
        QCOMPARE(f.F("Price")->AsFloat(), stored);
    }

    // A bad expression beeps and stays shown; the field keeps its value.
    void badExpressionStays() {
        NumberForm f("Price");
        f.box->SetAcceptExpressions(true);
        f.Show(f.box);
        f.Type(QStringLiteral("2*(3"));
        f.Leave();
        QCOMPARE(f.box->Text(), QStringLiteral("2*(3"));
        QCOMPARE(f.F("Price")->AsFloat(), 1234.567);
    }

    // Esc shows the field's value again, all of it selected.
    void escape() {
        NumberForm f("Price");
        f.Show(f.box);
        f.Type(QStringLiteral("99"));
        QTest::keyClick(f.box, Qt::Key_Escape);
        QCOMPARE(f.box->Text(), QStringLiteral("1234.57"));
        QCOMPARE(f.box->findChild<QLineEdit*>()->selectedText(), QStringLiteral("1234.57"));
        f.Leave();
        QCOMPARE(f.F("Price")->AsFloat(), 1234.567);
    }

    // An empty box is a null field; letters are refused by the field.
    void emptyAndRefused() {
        NumberForm f("Price");
        f.Show(f.box);
        f.Type(QStringLiteral("x"));
        QCOMPARE(f.box->Text(), QString());
        f.Leave();
        QVERIFY(f.F("Price")->IsNull());
        QVERIFY(f.box->isEmpty());
    }

    // On a record that cannot be edited typing, stepping keys and spin clicks change nothing; with
    // UseUpDownKeys off the arrows do not even ask.
    void cannotEdit_data() {
        CannotEditRows::Columns();
        QTest::addColumn<bool>("keys");
        CannotEditRows::BrowseWithoutAutoEdit() << true;
        CannotEditRows::ReadOnlyControl() << true;
        QTest::newRow("keys off") << true << false << false;
    }
    void cannotEdit() {
        QFETCH(bool, keys);
        NumberForm f("Count");
        f.SetUpCannotEdit(f.box);
        f.box->SetUseUpDownKeys(keys);
        f.Show(f.box);
        QTest::keyClick(f.box, Qt::Key_Up);
        QTest::keyClick(f.box, Qt::Key_PageDown);
        if (!keys) {
            QCOMPARE(f.data.State(), dsBrowse);
            return;
        }
        QTest::keyClicks(f.box, QStringLiteral("5"));
        QTest::keyClick(f.box, Qt::Key_Backspace);
        f.box->stepBy(1);
        QCOMPARE(f.box->ValueInt(), Q_INT64_C(9007199254740993));
        QCOMPARE(f.data.State(), dsBrowse);
    }

    // A field that refuses the value: the error is reported, the box takes the focus back and keeps the
    // user's value and typing state.
    void failingUpdate() {
        NumberForm f("Price");
        TErrorRecorder errors;
        f.F("Price")->OnValidate = [](TField* field) {
            if (field->AsFloat() > 5000) throw EDatabaseError(QStringLiteral("Too dear"));
        };
        f.Show(f.box);
        f.Type(QStringLiteral("6000"));
        f.Leave();
        QCOMPARE(errors.Messages(), QStringList{QStringLiteral("Too dear")});
        QVERIFY(f.box->hasFocus());
        QVERIFY(f.box->Focused());
        QCOMPARE(f.box->Text(), QStringLiteral("6000.00"));
        QCOMPARE(f.F("Price")->AsFloat(), 1234.567);
    }

    void noField() {
        TNVDBNumberBox box;
        QCOMPARE(box.Text(), QString());
        QVERIFY(box.isEmpty());
    }
};

QTEST_MAIN(TestNVDBNumberBox)
#include "tst_NVXDBNumberBox.moc"
