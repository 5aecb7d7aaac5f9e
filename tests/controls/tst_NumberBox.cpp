/*
 * Checks an expression evaluator and the number box built around it. The evaluator tests call the
 * function directly; the others build a BoxForm, set the box up, show it, send it keys or wheel
 * events and compare its value with its text. Typing alone changes only the text: Enter, leaving
 * the box or a step takes it over as the value. A text that cannot be read stays on show and
 * leaves the value as it was, which is why several tests start from a known number.
 */
#include "controls/edits/NumberBox.h"

#include "common/PinnedSettings.h"
#include "common/ScriptedDialogs.h"
#include "controls/base/NVXModalResult.h"
#include "platform/Exceptions.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// A shown window with a number box and a plain edit to leave it for.
struct BoxForm {
    // Members are built in this order and destroyed in reverse, so the settings are pinned before
    // the box exists and stay so until the form and its children are gone.
    ScopedFormatSettings settings{PinnedSettings(u'.')};
    QWidget form;
    // The form owns both edits and deletes them; it has to be declared before them, since it is
    // passed as their parent.
    TNumberBox* box = new TNumberBox(&form);
    QLineEdit* other = new QLineEdit(&form);

    BoxForm() {
        form.resize(240, 80);
        box->setGeometry(8, 8, 140, 26);
        other->setGeometry(8, 44, 140, 26);
    }
    void Show() {
        form.show();
        form.activateWindow();
        // The box only gets real keyboard focus in an active window, and with it the switch from
        // display text to edit text.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        box->setFocus(Qt::TabFocusReason);
        QVERIFY(box->hasFocus());
    }
    // Moving the focus to the other edit makes the box take its typed text and return to the
    // display text.
    void Leave() { other->setFocus(Qt::MouseFocusReason); }
    // Replaces the text as a user would: select all, type.
    void Type(const QString& text) {
        // The selection is made on the line edit inside the box, while the keys go to the box
        // itself, as they do for a user. An empty text leaves just the clearing.
        box->findChild<QLineEdit*>()->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Sent as text without a key code, so that characters such as "€" can be typed too.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
};

} // namespace

class TestNumberBox : public QObject {
    Q_OBJECT
private slots:
    void expressions_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("precedence") << "1+2*3" << QChar(u'.') << true << 7.0;
        QTest::newRow("parentheses") << "(1+2)*3" << QChar(u'.') << true << 9.0;
        // The signs apply to a parenthesis as well as to a number, and a blank may stand between
        // operators: -2 + 3 = 1.
        QTest::newRow("unary signs") << "-(2)+ +3" << QChar(u'.') << true << 1.0;
        // Subtraction groups from the left, (8 - 3) - 2 = 3; grouped from the right it would be 7.
        QTest::newRow("left to right") << "8-3-2" << QChar(u'.') << true << 3.0;
        QTest::newRow("division") << "10/4" << QChar(u'.') << true << 2.5;
        QTest::newRow("comma separator") << "1,5*2" << QChar(u',') << true << 3.0;
        QTest::newRow("blanks") << " 3 * 2 " << QChar(u'.') << true << 6.0;
        // A zero divisor makes the expression invalid rather than infinite.
        QTest::newRow("division by zero") << "1/(2-2)" << QChar(u'.') << false << 0.0;
        QTest::newRow("dangling operator") << "2+" << QChar(u'.') << false << 0.0;
        QTest::newRow("open parenthesis") << "(1" << QChar(u'.') << false << 0.0;
        // The point is not accepted as a second decimal separator when the comma is set.
        QTest::newRow("other separator") << "1.5" << QChar(u',') << false << 0.0;
        QTest::newRow("letters") << "2x" << QChar(u'.') << false << 0.0;
        QTest::newRow("empty") << "" << QChar(u'.') << false << 0.0;
    }
    void expressions() {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(bool, valid);
        QFETCH(double, value);
        // Malformed text gives an empty result without raising; nesting beyond the bound raises
        // instead, as nestingIsBounded shows.
        const std::optional<double> result = NumberBox::EvaluateExpression(text, separator);
        QCOMPARE(result.has_value(), valid);
        // The 0.0 in the rows of invalid texts is a filler and is never compared.
        if (valid) QCOMPARE(*result, value);
    }

    // Parentheses and signs nest up to the bound; deeper, and however long the text, the expression is
    // refused with our error instead of running out of stack.
    void nestingIsBounded_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        const int most = NumberBox::MaxExpressionDepth;
        const auto nested = [](int depth) {
            return QString(depth, u'(') + QStringLiteral("1") + QString(depth, u')');
        };
        QTest::newRow("parentheses at the bound") << nested(most) << true;
        QTest::newRow("signs at the bound") << QString(most, u'-') + QStringLiteral("2") << true;
        // Signs and parentheses draw on one count: 50 signs and 50 parentheses together just reach
        // the bound of 100.
        QTest::newRow("mixed at the bound") << QString(most / 2, u'+') + nested(most / 2) << true;
        QTest::newRow("parentheses past the bound") << nested(most + 1) << false;
        QTest::newRow("signs past the bound") << QString(most + 1, u'-') + QStringLiteral("2") << false;
        // The text is also unclosed, which alone would give an empty result. Raising here shows
        // that the depth is checked on the way in, before the missing end is noticed.
        QTest::newRow("a long paste") << QString(100000, u'(') << false;
        // Joins 200 groups of 50 levels each. That is 10000 opening parentheses but never more
        // than 50 open at once, so the count has to go down again as a group closes.
        QTest::newRow("side by side is not nested")
            << QStringList(qsizetype(most) * 2, nested(most / 2)).join(u'+') << true;
    }
    void nestingIsBounded() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        if (valid) {
            QVERIFY(NumberBox::EvaluateExpression(text, u'.').has_value());
            return;
        }
        // Returning normally is a failure here, even with an empty result: the caller needs the
        // error to tell the user why.
        try {
            NumberBox::EvaluateExpression(text, u'.');
            QFAIL("a too deep expression was read");
        } catch (const EConvertError& error) {
            QCOMPARE(
                error.Message(),
                QStringLiteral("Expression nested too deeply: at most 100 levels of parentheses and signs"));
        }
    }

    // A pasted expression nested too deeply stays shown, with a message instead of a beep.
    void tooDeepATextSaysWhy() {
        BoxForm f;
        f.box->SetAcceptExpressions(true);
        f.box->SetValue(9);
        f.Show();
        const QString deep = QString(5000, u'(') + QStringLiteral("1") + QString(5000, u')');
        // Set in one go, as a paste would, while the box has the focus; nothing is evaluated until
        // Enter.
        f.box->SetText(deep);
        TScriptedDialogs dialogs;
        // Scripted before the key press, because the message comes up while Enter is being
        // handled.
        dialogs.ExpectMessage(mrOk, QStringLiteral("nested too deeply"));
        QTest::keyClick(f.box, Qt::Key_Return);
        QVERIFY(dialogs.VerifyDone());
        QVERIFY(f.box->HasBadText());
        QCOMPARE(f.box->Value(), 9.0);
        QCOMPARE(f.box->Text(), deep);
        QCOMPARE(dialogs.Messages().first().DlgType, mtError);
    }

    // The edit text is the number alone; the display text adds the currency sign where it belongs.
    void texts_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("decimal");
        QTest::addColumn<int>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("display");
        // Integer mode ignores the two decimals set for the row.
        QTest::newRow("integer rounds") << int(nbmInteger) << 2 << 0 << 1234.6 << "1235"
                                        << "1235";
        QTest::newRow("float") << int(nbmFloat) << 3 << 0 << 3.14159 << "3.142"
                               << "3.142";
        // The value rounds to zero at two decimals, and the minus goes with it.
        QTest::newRow("float, no sign on zero") << int(nbmFloat) << 2 << 0 << -0.001 << "0.00"
                                                << "0.00";
        QTest::newRow("currency before") << int(nbmCurrency) << 2 << int(nbcfPrefix) << 12.5 << "12.50"
                                         << "€12.50";
        // The sign of the number stays in front while the currency sign follows it.
        QTest::newRow("currency after") << int(nbmCurrency) << 2 << int(nbcfPostfix) << -12.5 << "-12.50"
                                        << "-12.50€";
        QTest::newRow("currency, blank before") << int(nbmCurrency) << 0 << int(nbcfPrefixSpace) << 7.0 << "7"
                                                << "€ 7";
        QTest::newRow("currency, blank after")
            << int(nbmCurrency) << 1 << int(nbcfPostfixSpace) << 7.0 << "7.0"
            << "7.0 €";
    }
    void texts() {
        QFETCH(int, mode);
        QFETCH(int, decimal);
        QFETCH(int, format);
        QFETCH(double, value);
        QFETCH(QString, edit);
        QFETCH(QString, display);
        BoxForm f;
        f.box->SetMode(TNumberBoxMode(mode));
        f.box->SetDecimal(decimal);
        // Set for all rows, yet the integer and float rows expect no sign: the currency shows in
        // currency mode alone.
        f.box->SetCurrencyString(QStringLiteral("€"));
        f.box->SetCurrencyFormat(TNumberBoxCurrencyFormat(format));
        f.box->SetValue(value);
        QCOMPARE(f.box->EditText(), edit);
        QCOMPARE(f.box->DisplayText(), display);
        // Without the focus the box shows the display text, with it the edit text, and on leaving
        // the display text again.
        QCOMPARE(f.box->Text(), display);
        f.Show();
        QCOMPARE(f.box->Text(), edit);
        f.Leave();
        QCOMPARE(f.box->Text(), display);
    }

    // A typed text becomes the value on Enter; a text that is no number (or an expression while they
    // are not accepted) stays, and the value with it.
    void typing_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("expressions");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("integer expression") << int(nbmInteger) << true << "12*3+4" << true << 40.0 << "40";
        // The expression is worked out in fractions and only its result is rounded: 7/2 is 3.5,
        // then 4.
        QTest::newRow("integer rounds a result") << int(nbmInteger) << true << "7/2" << true << 4.0 << "4";
        QTest::newRow("float expression") << int(nbmFloat) << true << "1.5*(2+1)" << true << 4.5 << "4.50";
        QTest::newRow("plain number") << int(nbmFloat) << false << "-2.25" << true << -2.25 << "-2.25";
        // The plus can be typed because a number may carry a sign, so the text gets as far as
        // Enter and is refused there; the value remains 9.
        QTest::newRow("expressions off") << int(nbmFloat) << false << "2+3" << false << 9.0 << "2+3";
        QTest::newRow("bad expression") << int(nbmInteger) << true << "2*(3" << false << 9.0 << "2*(3";
        // A typed currency sign is dropped when the text is read, and the edit text shown after
        // Enter has none.
        QTest::newRow("currency sign typed") << int(nbmCurrency) << false << "€5" << true << 5.0 << "5.00";
        QTest::newRow("empty is zero") << int(nbmFloat) << false << "" << true << 0.0 << "0.00";
    }
    void typing() {
        QFETCH(int, mode);
        QFETCH(bool, expressions);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(double, value);
        QFETCH(QString, shown);
        BoxForm f;
        f.box->SetCurrencyString(QStringLiteral("€"));
        f.box->SetMode(TNumberBoxMode(mode));
        f.box->SetAcceptExpressions(expressions);
        f.box->SetValue(9);
        f.Show();
        // Watched from here on, so setting the starting value is not counted.
        QSignalSpy changed(f.box, &TNumberBox::Changed);
        f.Type(typed);
        QCOMPARE(changed.count(), 0);
        QTest::keyClick(f.box, Qt::Key_Return);
        QCOMPARE(f.box->Value(), value);
        QCOMPARE(f.box->Text(), shown);
        // Enter reports one change when a new value was taken, and none when the text was refused
        // and the 9 stayed.
        QCOMPARE(changed.count(), value != 9.0 ? 1 : 0);
        // Leaving evaluates too: a bad text stays shown, unfocused.
        f.Leave();
        QCOMPARE(f.box->Value(), value);
        // Compared for refused texts only: an accepted value goes over to its display text here,
        // so "5.00" becomes "€5.00".
        if (!taken) QCOMPARE(f.box->Text(), shown);
    }

    // Leaving takes the typed expression like Enter does; an empty text is no value with UseNaNValue.
    void exitAndEmpty() {
        BoxForm f;
        f.box->SetAcceptExpressions(true);
        // With this set an emptied box holds NaN; without it an empty text is zero, as the last
        // row of typing_data expects.
        f.box->SetUseNaNValue(true);
        f.Show();
        f.Type(QStringLiteral("6*7"));
        f.Leave();
        QCOMPARE(f.box->ValueInt(), 42);
        QVERIFY(!f.box->IsEmpty());
        f.box->setFocus();
        f.Type(QString());
        f.Leave();
        QVERIFY(f.box->IsEmpty());
        QVERIFY(std::isnan(f.box->Value()));
        // NaN is shown as an empty text, not as a word or a zero.
        QCOMPARE(f.box->Text(), QString());
    }

    // Whole numbers keep all 64 bits, typed and stepped.
    void wholeNumbersAre64Bit() {
        BoxForm f;
        f.Show();
        // This is 2^53 + 1, the first whole number a double cannot hold; passed through one it
        // would come back ending in 992.
        f.Type(QStringLiteral("9007199254740993"));
        QTest::keyClick(f.box, Qt::Key_Return);
        QCOMPARE(f.box->ValueInt(), Q_INT64_C(9007199254740993));
        // One step below the largest value, so the step lands exactly on it; computed in doubles,
        // the two could not be told apart.
        f.box->SetValueInt(std::numeric_limits<qint64>::max() - 1);
        QTest::keyClick(f.box, Qt::Key_Up);
        QCOMPARE(f.box->ValueInt(), std::numeric_limits<qint64>::max());
        QCOMPARE(f.box->Text(), QStringLiteral("9223372036854775807"));
    }

    // Steps by key and wheel, within the limits or wrapping round them.
    void stepping_data() {
        QTest::addColumn<int>("key"); // 0: the wheel up
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("value");
        QTest::newRow("up") << int(Qt::Key_Up) << false << 5.0 << 6.0;
        QTest::newRow("down") << int(Qt::Key_Down) << false << 5.0 << 4.0;
        QTest::newRow("page up") << int(Qt::Key_PageUp) << false << 5.0 << 9.0;
        // 8 + 4 would be 12, so the step is cut short at the maximum of 10.
        QTest::newRow("page up stops at max") << int(Qt::Key_PageUp) << false << 8.0 << 10.0;
        // A step adds to the value as it is and does not snap to multiples: 8.5 - 4 = 4.5.
        QTest::newRow("page down") << int(Qt::Key_PageDown) << false << 8.5 << 4.5;
        QTest::newRow("down stops at min") << int(Qt::Key_Down) << false << 0.0 << 0.0;
        // From the maximum a step up goes to the minimum itself, and the next row does the
        // reverse.
        QTest::newRow("up wraps to min") << int(Qt::Key_Up) << true << 10.0 << 0.0;
        QTest::newRow("down wraps to max") << int(Qt::Key_Down) << true << 0.0 << 10.0;
        QTest::newRow("wheel") << 0 << false << 5.0 << 6.0;
    }
    void stepping() {
        QFETCH(int, key);
        QFETCH(bool, wrap);
        QFETCH(double, start);
        QFETCH(double, value);
        BoxForm f;
        // Float mode keeps the half in the start value 8.5, which integer mode would round.
        f.box->SetMode(nbmFloat);
        f.box->SetMinValue(0);
        f.box->SetMaxValue(10);
        f.box->SetLargeStep(4);
        f.box->SetWrap(wrap);
        // Set after the limits, so the start value is already judged against 0 and 10.
        f.box->SetValue(start);
        f.Show();
        if (key == 0) {
            const QPoint at = f.box->rect().center();
            // An angle of 120 is one notch of a common wheel, which makes one small step.
            QWheelEvent wheel(at, f.box->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {},
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(f.box, &wheel);
        } else {
            QTest::keyClick(f.box, Qt::Key(key));
        }
        QCOMPARE(f.box->Value(), value);
    }

    // Switched off, keys and wheel leave the value; a read-only box steps by nothing.
    void steppingOff() {
        BoxForm f;
        f.box->SetValue(5);
        f.box->SetUseUpDownKeys(false);
        f.box->SetUseMouseWheel(false);
        f.Show();
        QTest::keyClick(f.box, Qt::Key_Up);
        QTest::keyClick(f.box, Qt::Key_PageDown);
        const QPoint at = f.box->rect().center();
        QWheelEvent wheel(at, f.box->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(f.box, &wheel);
        QCOMPARE(f.box->ValueInt(), 5);
        // The keys are switched on again so that read-only is the only thing left to stop the
        // step.
        f.box->SetUseUpDownKeys(true);
        f.box->setReadOnly(true);
        QTest::keyClick(f.box, Qt::Key_Up);
        // Called directly, past the key handling, so the refusal has to sit in the step itself.
        f.box->stepBy(1);
        QCOMPARE(f.box->ValueInt(), 5);
    }

    // A typed number is taken before the spin buttons step from it.
    void spinFromTypedText() {
        BoxForm f;
        f.Show();
        f.Type(QStringLiteral("20"));
        // The 20 has not been taken yet when the step begins; it is read first and then stepped to
        // 21.
        f.box->stepBy(1);
        QCOMPARE(f.box->ValueInt(), 21);
        QCOMPARE(f.box->SpinButtonPlacement(), nbspCompact);
        f.box->SetSpinButtonPlacement(nbspNone);
        QCOMPARE(f.box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }

    // Characters that make no number are refused as they are typed.
    void refusesOtherCharacters() {
        BoxForm f;
        f.Show();
        // Integer mode without expressions lets only the digits through here; float mode below
        // also keeps the point, and the "*" is refused in both.
        f.Type(QStringLiteral("1a2.5*"));
        QCOMPARE(f.box->Text(), QStringLiteral("125"));
        f.box->SetMode(nbmFloat);
        f.Type(QStringLiteral("1a2.5*"));
        QCOMPARE(f.box->Text(), QStringLiteral("12.5"));
    }

    void negativeColour() {
        BoxForm f;
        f.box->SetNegativeValueColor(Qt::red);
        f.box->SetValue(-3);
        // The colour is put on the line edit inside the box, so that is the palette to look at,
        // and it has to go back once the value is positive.
        const QLineEdit* edit = f.box->findChild<QLineEdit*>();
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::red));
        f.box->SetValue(3);
        QVERIFY(edit->palette().color(QPalette::Text) != QColor(Qt::red));
    }
};

QTEST_MAIN(TestNumberBox)
#include "tst_NumberBox.moc"
