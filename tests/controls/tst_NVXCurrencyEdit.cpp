/*
 * Tests the currency edit as a live widget: focus changes, real key events, clipboard, drag and
 * drop, and its place in a dialog. Most tests build a form with a second field, move the focus
 * into the amount, type, and compare the formatted text. Entering matters, because it removes the
 * symbol, sets the caret before the decimals and arms the replacement of the old amount by the
 * first digit. Number formats are pinned to a decimal comma, so the results do not depend on the
 * machine's locale.
 */
#include "controls/edits/NVXCurrencyEdit.h"
#include "core/NVLibMessages.h"
#include "platform/Exceptions.h"

#include "common/PinnedSettings.h"

#include <QClipboard>
#include <QDialog>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace {

// A panel with the amount edit and a second field to move the focus to, Italian separators pinned.
struct Form {
    // Must stay the first member: members are built in order, and the edit below already writes
    // its "0,00" with these separators. The panel owns both fields and deletes them.
    ScopedFormatSettings italian{PinnedSettings(u',')};
    QWidget panel;
    TNVXCurrencyEdit* amount = new TNVXCurrencyEdit(&panel);
    QLineEdit* other = new QLineEdit(&panel);

    Form() {
        amount->setGeometry(10, 10, 160, 24);
        other->setGeometry(10, 50, 160, 24);
        // The second field takes the focus first, so that Enter() is a real change of focus and
        // not something that happened when the panel was shown.
        other->setFocus();
        panel.resize(200, 90);
        panel.show();
        panel.activateWindow();
    }
    bool Active() { return QTest::qWaitForWindowActive(&panel); }
    void Enter() const { amount->setFocus(Qt::TabFocusReason); }
    void Leave() const { other->setFocus(Qt::TabFocusReason); }
};

} // namespace

class TestNVXCurrencyEdit : public QObject {
    Q_OBJECT
private slots:
    void typedLikeATill() {
        Form form;
        QVERIFY(form.Active());
        QCOMPARE(form.amount->text(), QStringLiteral("0,00"));
        form.Enter();
        // After the zero and before the comma, at the end of the integer part.
        QCOMPARE(form.amount->cursorPosition(), 1);
        QTest::keyClicks(form.amount, QStringLiteral("1234"));
        QCOMPARE(form.amount->text(), QStringLiteral("1.234,00"));
        // Behind "1.234", five characters: the caret has moved along with the grouping point that
        // formatting put in.
        QCOMPARE(form.amount->cursorPosition(), 5);
        QTest::keyClicks(form.amount, QStringLiteral(",5"));
        QCOMPARE(form.amount->text(), QStringLiteral("1.234,50"));
        QCOMPARE(form.amount->TextAsFloat(), 1234.5);
        // The numeric pad types the same digits.
        QTest::keyClick(form.amount, Qt::Key_Escape);
        QTest::keyClick(form.amount, Qt::Key_6, Qt::KeypadModifier);
        // Escape took the caret back before the comma, so the 6 extends 1234 to 12346 and the
        // decimals stay. It did not arm a new replacement.
        QCOMPARE(form.amount->text(), QStringLiteral("12.346,50"));
        QTest::keyClick(form.amount, Qt::Key_Backspace);
        QTest::keyClick(form.amount, Qt::Key_Minus);
        // Backspace took the 6 away again, and the minus was refused because only positive amounts
        // are allowed by default.
        QCOMPARE(form.amount->text(), QStringLiteral("1.234,50"));
    }

    // Every entry starts a new amount with the first digit; arrows still move the caret.
    void eachEntryReplacesTheAmount() {
        Form form;
        QVERIFY(form.Active());
        form.amount->SetTextAsFloat(98.76);
        form.Enter();
        QTest::keyClicks(form.amount, QStringLiteral("5"));
        QCOMPARE(form.amount->text(), QStringLiteral("5,00"));
        form.Leave();
        form.Enter();
        // Moves the caret from behind the 5 to before it. The 1 then gives 15; without the move it
        // would have replaced the amount and given 1,00.
        QTest::keyClick(form.amount, Qt::Key_Left);
        QTest::keyClicks(form.amount, QStringLiteral("1"));
        QCOMPARE(form.amount->text(), QStringLiteral("15,00"));
    }

    // Another window taking the focus for a while is no new entry: the amount is not replaced by the next
    // digit and the symbol does not come back in the middle of the typing.
    void anotherWindowInBetweenKeepsTheEntry() {
        Form form;
        QVERIFY(form.Active());
        form.amount->SetSigla(QStringLiteral("€"));
        form.Enter();
        QTest::keyClicks(form.amount, QStringLiteral("12,3"));
        // Sent straight to the edit, since only the focus reason sets this case apart from leaving
        // the field. No second window is needed.
        QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(form.amount, &away);
        QCOMPARE(form.amount->text(), QStringLiteral("12,30"));
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(form.amount, &back);
        QTest::keyClicks(form.amount, QStringLiteral("4"));
        // The 4 overwrote the second decimal, where the caret had been left. A new entry would
        // have given "4,00".
        QCOMPARE(form.amount->text(), QStringLiteral("12,34"));
    }

    void symbolShowsOnlyWithoutFocus() {
        Form form;
        QVERIFY(form.Active());
        form.amount->SetSigla(QStringLiteral("€"));
        form.amount->SetTextAsFloat(1234.56);
        QCOMPARE(form.amount->text(), QStringLiteral("€ 1.234,56"));
        // The symbol is part of the text but does not get in the way of reading the value.
        QCOMPARE(form.amount->TextAsFloat(), 1234.56);
        form.Enter();
        QCOMPARE(form.amount->text(), QStringLiteral("1.234,56"));
        QCOMPARE(form.amount->TextAsFloat(), 1234.56);
        form.Leave();
        QCOMPARE(form.amount->text(), QStringLiteral("€ 1.234,56"));
        form.amount->SetSigla(QStringLiteral("$"));
        // Without the focus a new symbol replaces the old one at once, with no second one in
        // front.
        QCOMPARE(form.amount->text(), QStringLiteral("$ 1.234,56"));
    }

    // What the line edit inserts by itself must read as an amount the edit allows; it is formatted at once.
    void pastedOrDroppedTextMustBeAnAmount_data() {
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("expected");
        for (const bool drop : {false, true}) {
            const char* how = drop ? "drop" : "paste";
            QTest::addRow("%s words", how) << drop << "abc"
                                           << "12,00";
            QTest::addRow("%s digits and words", how) << drop << "3 apples"
                                                      << "12,00";
            QTest::addRow("%s negative", how) << drop << "-5"
                                              << "12,00";
            // Pasted at the caret after the 12; dropped at the left edge, before it.
            QTest::addRow("%s a number", how) << drop << "34" << (drop ? "3.412,00" : "1.234,00");
        }
    }
    void pastedOrDroppedTextMustBeAnAmount() {
        QFETCH(bool, drop);
        QFETCH(QString, inserted);
        QFETCH(QString, expected);
        Form form;
        QVERIFY(form.Active());
        form.amount->SetTextAsFloat(12);
        form.Enter();
        form.amount->setCursorPosition(2);
        if (drop) {
            QMimeData data;
            data.setText(inserted);
            const QPoint at(2, 12);
            // A drop is preceded by a drag entering the widget, as in a real drag. The point lies
            // at the left edge, halfway down the field's height of 24.
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form.amount, &enter);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form.amount, &dropped);
        } else {
            QGuiApplication::clipboard()->setText(inserted);
            QTest::keyClick(form.amount, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(form.amount->text(), expected);
    }

    void zeroCountsAsEmpty_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("empty");
        QTest::newRow("zero") << 0.0 << true;
        QTest::newRow("a cent") << 0.01 << false;
        QTest::newRow("negative") << -3.0 << false;
        // Rounded to two decimals this shows as "0,00", and what is shown decides.
        QTest::newRow("below the decimals") << 0.001 << true;
    }
    void zeroCountsAsEmpty() {
        QFETCH(double, value);
        QFETCH(bool, empty);
        const ScopedFormatSettings italian(PinnedSettings(u','));
        TNVXCurrencyEdit edit;
        // With a symbol set the text of a zero is not bare digits, and it must count as empty all
        // the same.
        edit.SetSigla(QStringLiteral("€"));
        edit.SetTextAsFloat(value);
        QCOMPARE(edit.IsEmpty(), empty);
        edit.setText(QString());
        QVERIFY(edit.IsEmpty());
    }

    void propertiesKeepTheirRules() {
        const ScopedFormatSettings italian(PinnedSettings(u','));
        TNVXCurrencyEdit edit;
        edit.SetTextAsFloat(1234.56);
        // With MaxLength 15 the decimals must stay below 14. A value out of range is ignored
        // without an exception, and the 2 stays.
        edit.SetDecimals(20); // not below MaxLength - 1
        QCOMPARE(edit.Decimals(), 2);
        QCOMPARE(edit.text(), QStringLiteral("1.234,56"));
        edit.SetDecimals(0);
        // Fewer decimals reformat the text at once and round it: 1234,56 becomes 1.235.
        QCOMPARE(edit.text(), QStringLiteral("1.235"));
        edit.SetDecimals(-1);
        QCOMPARE(edit.Decimals(), 0);

        // Unlike the decimals, a bad MaxLength raises an exception; the old value stays in force.
        QVERIFY_THROWS_EXCEPTION(EComponentError, edit.SetMaxLength(0));
        QCOMPARE(edit.MaxLength(), 15);
        try {
            edit.SetNumberValues({});
            // Reached only if no exception came. The catch below compares the message too, which
            // the macro used above cannot do.
            QFAIL("empty signs accepted");
        } catch (const EComponentError& error) {
            QCOMPARE(error.Message(), NVLibMessages::MsgErrNumValues());
        }
        QCOMPARE(edit.NumberValues(), TNumberValues(nvPositive));
    }

    void negativeOnlyShowsEveryValueNegative() {
        Form form;
        QVERIFY(form.Active());
        form.amount->SetNumberValues(nvNegative);
        form.Enter();
        QTest::keyClicks(form.amount, QStringLiteral("7"));
        QCOMPARE(form.amount->text(), QStringLiteral("-7,00"));
        QCOMPARE(form.amount->TextAsFloat(), -7.0);
        QTest::keyClick(form.amount, Qt::Key_Backspace);
        // Removing the last digit leaves a zero that keeps its minus, since no positive form is
        // allowed here.
        QCOMPARE(form.amount->text(), QStringLiteral("-0,00"));
    }

    void readOnlyIgnoresTyping() {
        Form form;
        QVERIFY(form.Active());
        form.amount->SetTextAsFloat(5);
        form.amount->setReadOnly(true);
        form.Enter();
        QTest::keyClicks(form.amount, QStringLiteral("12-"));
        QTest::keyClick(form.amount, Qt::Key_Backspace);
        // Entering arms the replacement here too, but neither the digits, the minus nor the
        // backspace may touch the 5.
        QCOMPARE(form.amount->text(), QStringLiteral("5,00"));
    }

    // Escape puts the caret back into the integer part and still cancels the dialog.
    void escapeReachesTheDialog() {
        // Declared before the dialog, so the edit inside is built with the comma already in force.
        const ScopedFormatSettings italian(PinnedSettings(u','));
        QDialog dialog;
        auto* amount = new TNVXCurrencyEdit(&dialog);
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        amount->setFocus();
        // Moves the caret behind the last decimal, so that its return to position 1 can only come
        // from Escape.
        QTest::keyClick(amount, Qt::Key_End);
        QTest::keyClick(amount, Qt::Key_Escape);
        QCOMPARE(amount->cursorPosition(), 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
};

QTEST_MAIN(TestNVXCurrencyEdit)
#include "tst_NVXCurrencyEdit.moc"
