/*
 * Tests the editing rules of the currency edit without a widget. The engine holds the settings,
 * the state holds text, caret, selection and the flag that lets the next digit replace the amount;
 * the key calls change that state in place. Tests write a state as one marked string, run a string
 * of keys through Type and compare the result marked the same way, so text and caret are checked
 * together. Further tests cover formatting, accepted text, the symbol and layouts taken from field
 * formats.
 */
#include "controls/edits/NVXCurrencyEngine.h"
#include "platform/Exceptions.h"

#include "../common/PinnedSettings.h"

#include <QTest>

namespace {

// "1.234|,00": the caret at the bar; "1.[23]4,00": the bracketed characters selected.
TNVXCurrencyState Parse(const QString& marked, bool deleteBuffer = false) {
    // The string needs either a bar or a pair of brackets. With neither, indexOf gives -1 and the
    // caret would lie before the text.
    TNVXCurrencyState state;
    state.DeleteBuffer.On = deleteBuffer;
    const qsizetype open = marked.indexOf(u'[');
    if (open >= 0) {
        const qsizetype close = marked.indexOf(u']');
        // Nothing is removed before the opening bracket, so its index is the start in the clean
        // text. In "1.[23]4,00" the brackets are at 2 and 5, so the selection starts at 2 and is 5
        // - 2 - 1 = 2 long.
        state.SelStart = int(open);
        state.SelLength = int(close - open - 1);
        // Works on a copy, because remove() changes the string it is called on.
        state.Text = QString(marked).remove(u'[').remove(u']');
    } else {
        state.SelStart = int(marked.indexOf(u'|'));
        state.Text = QString(marked).remove(u'|');
    }
    return state;
}

QString Marked(const TNVXCurrencyState& state) {
    QString text = state.Text;
    // The closing bracket goes in first, because the opening one would shift its place by one. For
    // "1.234,00" with start 2 and length 2 it is put at 4, then the other at 2, which gives
    // "1.[23]4,00".
    if (state.SelLength > 0)
        return text.insert(state.SelStart + state.SelLength, u']').insert(state.SelStart, u'[');
    return text.insert(state.SelStart, u'|');
}

// Keys as the edit passes them on: "D" the Delete key, "B" backspace, "E" escape, other characters typed.
void Type(const TNVXCurrencyEngine& engine, TNVXCurrencyState& state, const QString& keys) {
    for (QChar key : keys) {
        // Qt's digit keys have consecutive codes, so 7 becomes Key_0 + 7. Characters without a
        // code of their own here, such as the comma, go down as an unknown key and take effect
        // through the typed character.
        int code = key.isDigit() ? Qt::Key_0 + key.digitValue() : Qt::Key_unknown;
        QChar typed = key;
        if (key == u'D') code = Qt::Key_Delete;
        // The comma operator puts both assignments under the if; a semicolon in its place would
        // set the code for every key.
        if (key == u'B') typed = u'\b', code = Qt::Key_Backspace;
        if (key == u'E') typed = u'\x1b', code = Qt::Key_Escape;
        if (key == u'-') code = Qt::Key_Minus;
        if (key == u'+') code = Qt::Key_Plus;
        // KeyDown returns true when it has dealt with the key, and the character must then not be
        // passed on, or the key would act twice.
        if (!engine.KeyDown(state, code, Qt::NoModifier)) engine.KeyPress(state, typed);
    }
}

// Sets only the separators and the layout. The signs, the symbol and the length limit stay at the
// engine's defaults unless a test changes them.
TNVXCurrencyEngine Italian(int decimals = 2) {
    TNVXCurrencyEngine engine;
    engine.Settings = PinnedSettings(u',');
    engine.Layout = TNVXCurrencyLayout::ForDecimals(decimals);
    return engine;
}

} // namespace

// Lets the set of allowed signs be stored in a test data column; it has to stand at global scope,
// before the first use of such a column.
Q_DECLARE_METATYPE(TNumberValues)

class TestNVXCurrencyEditEngine : public QObject {
    Q_OBJECT
private slots:
    // Keys from a marked starting state, Italian separators.
    void keysEditLikeATill_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // The leading zero gives way to the first digit, and the caret stays before the comma
        // while the grouping point appears to its left.
        QTest::newRow("digits go into the integer part") << 2 << 15 << "0|,00"
                                                         << "1234"
                                                         << "1.234|,00";
        // The comma is already in the text, so the key only moves the caret past it. The 5 then
        // overwrites the first zero and no third decimal appears.
        QTest::newRow("comma jumps to the decimals") << 2 << 15 << "1.234|,00"
                                                     << ",5"
                                                     << "1.234,5|0";
        // The point groups thousands with these settings, yet as a key it does the same as the
        // comma.
        QTest::newRow("point is the decimal key too") << 2 << 15 << "12|,00"
                                                      << ".7"
                                                      << "12,7|0";
        QTest::newRow("decimals are overwritten") << 2 << 15 << "12,|34"
                                                  << "56"
                                                  << "12,56|";
        QTest::newRow("a digit at the very end is dropped") << 2 << 15 << "12,34|"
                                                            << "5"
                                                            << "12,34|";
        // A grouping point cannot be deleted by itself, as formatting would put it back. The key
        // reaches past it to the 1, and 234 needs no point any more.
        QTest::newRow("backspace after the point takes the digit before it") << 2 << 15 << "1.|234,56"
                                                                             << "B"
                                                                             << "|234,56";
        // The mirror case: the key skips the point and takes the 2, leaving 134. The caret ends
        // before the 1.
        QTest::newRow("delete before the point takes the digit after it") << 2 << 15 << "1|.234,56"
                                                                          << "D"
                                                                          << "|134,56";
        // The number of decimals is fixed, so a deleted one becomes 0 and the caret steps before
        // it.
        QTest::newRow("backspace at the end zeroes the last decimal") << 2 << 15 << "12,34|"
                                                                      << "B"
                                                                      << "12,3|0";
        // The comma stays where it is; the 2 goes, and the caret lands before the comma, ready for
        // integer digits.
        QTest::newRow("backspace after the comma takes the last integer digit") << 2 << 15 << "12,|34"
                                                                                << "B"
                                                                                << "1|,34";
        // The caret steps over the zeroed decimal, so pressing Delete again would act on the 4.
        QTest::newRow("delete before the comma zeroes the first decimal") << 2 << 15 << "12|,34"
                                                                          << "D"
                                                                          << "12,0|4";
        QTest::newRow("delete at the very end does nothing") << 2 << 15 << "12,34|"
                                                             << "D"
                                                             << "12,34|";
        QTest::newRow("escape goes back to the integer part") << 2 << 15 << "12,3|4"
                                                              << "E"
                                                              << "12|,34";
        QTest::newRow("letters are swallowed") << 2 << 15 << "12|,34"
                                               << "a x"
                                               << "12|,34";
        // The amount goes from 123.456 to 12.345 to 1.234, and the point moves with it each time.
        QTest::newRow("grouping follows the digits") << 2 << 15 << "123.456|,00"
                                                     << "BB"
                                                     << "1.234|,00";
        // "123,00" already has 6 characters; one more digit would give "1.234,00" with 8.
        QTest::newRow("no digit past MaxLength") << 2 << 6 << "123|,00"
                                                 << "4"
                                                 << "123|,00";
        // The 5 gives "12.345,00" with 9 characters, which just fits. The 6 would give
        // "123.456,00" with 10 and is dropped.
        QTest::newRow("MaxLength counts the separators") << 2 << 9 << "1.234|,00"
                                                         << "56"
                                                         << "12.345|,00";
        QTest::newRow("no decimals: typing") << 0 << 15 << "12|"
                                             << "34"
                                             << "1.234|";
        // Without decimals the end of the text is the end of the integer part, so here backspace
        // removes a digit and does not zero it.
        QTest::newRow("no decimals: backspace takes the last digit") << 0 << 15 << "1.234|"
                                                                     << "B"
                                                                     << "123|";
        QTest::newRow("no decimals: backspace over a separator") << 0 << 15 << "1.|234"
                                                                 << "B"
                                                                 << "|234";
        // Once the 4 is gone, 123 needs no point, and the caret behind the 3 moves from position 4
        // to 3.
        QTest::newRow("no decimals: delete") << 0 << 15 << "1.23|4"
                                             << "D"
                                             << "123|";
        QTest::newRow("no decimals: delete at the end") << 0 << 15 << "1.234|"
                                                        << "D"
                                                        << "1.234|";
        // The 2 and the 3 go and the 9 takes their place, which gives 194; the caret stands behind
        // the new digit.
        QTest::newRow("a digit replaces the selection") << 2 << 15 << "1.[23]4,00"
                                                        << "9"
                                                        << "19|4,00";
        // The text never becomes empty: with no digits left it shows zero, the caret before the
        // comma.
        QTest::newRow("delete clears the selection") << 2 << 15 << "[1.234,56]"
                                                     << "D"
                                                     << "0|,00";
        QTest::newRow("a digit over everything starts anew") << 2 << 15 << "[1.234,56]"
                                                             << "7"
                                                             << "7|,00";
    }
    void keysEditLikeATill() {
        QFETCH(int, decimals);
        QFETCH(int, maxLength);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TNVXCurrencyEngine engine = Italian(decimals);
        engine.MaxLength = maxLength;
        TNVXCurrencyState state = Parse(start);
        Type(engine, state, keys);
        QCOMPARE(Marked(state), expected);
    }

    // The first digit after entry replaces the amount only when the caret is where entry put it.
    void entryReplacesTheAmountOnce_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // These starting texts carry no mark, because Enter places the caret.
        QTest::newRow("digit at the entry caret") << "1.234,56"
                                                  << "7"
                                                  << "7|,00";
        // The 7 uses up the replacement, so the 8 is added to it.
        QTest::newRow("later digits add") << "1.234,56"
                                          << "78"
                                          << "78|,00";
        // The comma moves the caret away from where entry put it, which ends the replacement. The
        // 7 overwrites the 5 and the 6 stays.
        QTest::newRow("a move first keeps the amount") << "1.234,56"
                                                       << ",7"
                                                       << "1.234,7|6";
        QTest::newRow("empty text") << ""
                                    << "5"
                                    << "5|,00";
        // A sign does not use up the replacement: the amount turns negative first, then the 7
        // replaces its digits and keeps the minus.
        QTest::newRow("minus first goes with the new amount") << "1.234,56"
                                                              << "-7"
                                                              << "-7|,00";
        QTest::newRow("plus first goes with the new amount") << "-1.234,56"
                                                             << "+7"
                                                             << "7|,00";
        // The minus changes nothing in the text, but it counts as chosen for the new amount. The
        // row with the digit alone starts from the same text and ends positive.
        QTest::newRow("minus on a negative amount") << "-1.234,56"
                                                    << "-7"
                                                    << "-7|,00";
        QTest::newRow("a digit alone drops the sign entered") << "-1.234,56"
                                                              << "7"
                                                              << "7|,00";
    }
    void entryReplacesTheAmountOnce() {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TNVXCurrencyEngine engine = Italian();
        // With both signs allowed, the rows starting with a minus or a plus test the replacement
        // and not a refused sign.
        engine.NumberValues = nvNegative | nvPositive;
        TNVXCurrencyState state;
        state.Text = start;
        engine.Enter(state);
        QVERIFY(state.DeleteBuffer.On);
        // For "1.234,56" this is 5, the place right before the comma.
        QCOMPARE(state.SelStart, engine.IntegerEnd(start));
        Type(engine, state, keys);
        QCOMPARE(Marked(state), expected);
        // One run of keys is enough to end the replacement, whether a digit used it up or a move
        // cancelled it.
        QVERIFY(!state.DeleteBuffer.On);
    }

    void enteringRemovesTheSymbol() {
        TNVXCurrencyEngine engine = Italian();
        engine.Sigla = QStringLiteral("€");
        TNVXCurrencyState state;
        state.Text = QStringLiteral("€ 1.234,56");
        engine.Enter(state);
        // The caret is worked out on the text without the symbol: 5, and not the 7 it would be
        // with the symbol and its blank still in front.
        QCOMPARE(Marked(state), QStringLiteral("1.234|,56"));
    }

    void signsFollowNumberValues_data() {
        QTest::addColumn<TNumberValues>("allowed");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        const TNumberValues both = nvNegative | nvPositive;
        QTest::newRow("minus makes negative") << both << "12|,00"
                                              << "-"
                                              << "-12|,00";
        QTest::newRow("plus makes positive") << both << "-12|,00"
                                             << "+"
                                             << "12|,00";
        // The key sets the sign and does not toggle it, so plus is the way back.
        QTest::newRow("minus twice stays negative") << both << "12|,00"
                                                    << "--"
                                                    << "-12|,00";
        // The selected amount goes with the minus, and the sign then applies to what is typed
        // next.
        QTest::newRow("minus over a selection replaces it") << both << "[12,00]"
                                                            << "-5"
                                                            << "-5|,00";
        // The selected 2 is deleted and the sign changed by the same key, so -12 becomes 1.
        QTest::newRow("plus over part of it") << both << "-1[2],00"
                                              << "+"
                                              << "1|,00";
        QTest::newRow("positive only refuses minus") << TNumberValues(nvPositive) << "12|,00"
                                                     << "-"
                                                     << "12|,00";
        // There is no digit left to remove, yet the key still reformats the text, and that puts
        // the minus in front.
        QTest::newRow("negative only shows zero negative") << TNumberValues(nvNegative) << "0|,00"
                                                           << "B"
                                                           << "-0|,00";
        QTest::newRow("negative only refuses plus") << TNumberValues(nvNegative) << "-12|,00"
                                                    << "+"
                                                    << "-12|,00";
    }
    void signsFollowNumberValues() {
        QFETCH(TNumberValues, allowed);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TNVXCurrencyEngine engine = Italian();
        engine.NumberValues = allowed;
        TNVXCurrencyState state = Parse(start);
        Type(engine, state, keys);
        QCOMPARE(Marked(state), expected);
    }

    void reformatting_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("sigla");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty is zero") << 2 << ""
                                       << ""
                                       << "0,00";
        QTest::newRow("grouping and decimals") << 2 << ""
                                               << "1234567,5"
                                               << "1.234.567,50";
        // Points are dropped wherever they stand, without a check that they group by three. That
        // is what lets a half-edited text be grouped anew.
        QTest::newRow("old grouping is dropped") << 2 << ""
                                                 << "1.2.3.4"
                                                 << "1.234,00";
        // 1234,6 goes up to 1235; the decimals beyond the layout are not just cut off.
        QTest::newRow("rounded to the decimals") << 0 << ""
                                                 << "1234,6"
                                                 << "1.235";
        // The input has no blank after the symbol, and the output puts one in.
        QTest::newRow("symbol kept in front") << 2 << "€"
                                              << "€1234"
                                              << "€ 1.234,00";
        // The minus is taken out of the digits, which close up to 123, and set in front.
        QTest::newRow("minus anywhere") << 2 << ""
                                        << "12-3"
                                        << "-123,00";
    }
    void reformatting() {
        QFETCH(int, decimals);
        QFETCH(QString, sigla);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TNVXCurrencyEngine engine = Italian(decimals);
        engine.Sigla = sigla;
        QCOMPARE(engine.Reformat(text), expected);
    }

    // Text that is no number fails to convert; a key on such a text changes nothing and raises nothing.
    void textThatIsNoNumber() {
        const TNVXCurrencyEngine engine = Italian();
        // The exception is for callers that pass text in.
        QVERIFY_THROWS_EXCEPTION(EConvertError, engine.Reformat(QStringLiteral("12x")));
        TNVXCurrencyState state = Parse(QStringLiteral("12x|"));
        // Covers a digit, the Delete key and a sign. None of them may let the conversion error
        // out, and the caret must stay in place as well.
        Type(engine, state, QStringLiteral("5D-"));
        QCOMPARE(Marked(state), QStringLiteral("12x|"));
    }

    void acceptsOnlyAmounts_data() {
        QTest::addColumn<TNumberValues>("allowed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const TNumberValues positive(nvPositive);
        QTest::newRow("formatted") << positive << "1.234,56" << true;
        QTest::newRow("plain digits") << positive << "1234" << true;
        QTest::newRow("with the symbol") << positive << "€ 12,50" << true;
        QTest::newRow("empty") << positive << "" << true;
        QTest::newRow("words") << positive << "abc" << false;
        QTest::newRow("digits and words") << positive << "12 apples" << false;
        // A decimal separator has no meaning to drop, unlike a grouping point, so a second one
        // spoils the number.
        QTest::newRow("two decimal separators") << positive << "1,2,3" << false;
        QTest::newRow("negative where not allowed") << positive << "-5" << false;
        QTest::newRow("negative where allowed") << TNumberValues(nvNegative | nvPositive) << "-5" << true;
        QTest::newRow("as long as typing allows") << positive << "123456789" << true; // 123.456.789,00
        QTest::newRow("longer than typing allows") << positive << "1234567890" << false;
        // A valid double, but written out it has some 300 digits, far past the length limit.
        QTest::newRow("huge exponent") << positive << "1e300" << false;
        // The largest double is about 1.8e308, so this one cannot be represented at all. It has to
        // be refused quietly, without an exception.
        QTest::newRow("beyond a double") << positive << "1e400" << false;
    }
    void acceptsOnlyAmounts() {
        QFETCH(TNumberValues, allowed);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        TNVXCurrencyEngine engine = Italian();
        engine.NumberValues = allowed;
        engine.Sigla = QStringLiteral("€");
        QCOMPARE(engine.Accepts(text), accepted);
    }

    void symbolRules() {
        TNVXCurrencyEngine engine = Italian();
        engine.Sigla = QStringLiteral("€");
        QCOMPARE(engine.AddSymbol(QStringLiteral("1,00")), QStringLiteral("€ 1,00"));
        // Adding the symbol to a text that has it changes nothing, so a caller need not check
        // first.
        QCOMPARE(engine.AddSymbol(QStringLiteral("€ 1,00")), QStringLiteral("€ 1,00"));
        QCOMPARE(engine.RemoveSymbol(QStringLiteral("€ 1,00")), QStringLiteral("1,00"));
        // Without its blank the symbol is not the one the edit put there.
        QCOMPARE(engine.RemoveSymbol(QStringLiteral("€1,00")), QStringLiteral("€1,00"));
    }

    void layouts_data() {
        QTest::addColumn<QString>("fieldFormat");
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("decimals");
        // The symbol and its blank are taken off, and the decimals are counted from the places
        // after the point. In a format the point and comma are fixed signs, whatever separators
        // the text shows.
        QTest::newRow("euro display format") << "€ #,##0.000"
                                             << "#,##0.000" << 3;
        // No point means no decimals, and a format without grouping is kept as it is.
        QTest::newRow("integer") << "###0"
                                 << "###0" << 0;
        QTest::newRow("quoted text goes") << "#,##0.00 'EUR'"
                                          << "#,##0.00" << 2;
    }
    void layouts() {
        QFETCH(QString, fieldFormat);
        QFETCH(QString, format);
        QFETCH(int, decimals);
        const TNVXCurrencyLayout layout = TNVXCurrencyLayout::FromFieldFormat(fieldFormat);
        QCOMPARE(layout.Format, format);
        QCOMPARE(layout.Decimals, decimals);
        // A layout built from a number of decimals reports that number back; the next two lines
        // show that it also groups thousands, even with no decimals.
        QCOMPARE(TNVXCurrencyLayout::ForDecimals(decimals).Decimals, decimals);
        QCOMPARE(TNVXCurrencyLayout::ForDecimals(0).Format, QStringLiteral("#,##0"));
        QCOMPARE(TNVXCurrencyLayout::ForDecimals(3).Format, QStringLiteral("#,##0.000"));
    }

    // A format taken from a field drives the editing: three decimals are overwritten one by one.
    void fieldFormatDrivesTheKeys() {
        TNVXCurrencyEngine engine = Italian();
        engine.Layout = TNVXCurrencyLayout::FromFieldFormat(QStringLiteral("€ #,##0.000"));
        TNVXCurrencyState state = Parse(QStringLiteral("0|,000"));
        // 1234 fills the integer part, the comma key moves past the comma, and 5, 6 and 7
        // overwrite the three zeros. The caret ends at the end of the text, where a further digit
        // would be dropped.
        Type(engine, state, QStringLiteral("1234,567"));
        QCOMPARE(Marked(state), QStringLiteral("1.234,567|"));
    }

    // A format with optional decimals shows zero as "0", shorter than its two decimals: the keys that
    // step back keep within the text.
    void textShorterThanItsDecimals_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        // Nothing stands before the caret, so it must stay at 0 and not go negative.
        QTest::newRow("backspace at the start") << "|0"
                                                << "B"
                                                << "|0";
        // Three presses on a text of one character: the caret reaches the start and stays there,
        // and the zero remains.
        QTest::newRow("backspaces from the end") << "0|"
                                                 << "BBB"
                                                 << "|0";
        // The zero cannot be removed, so the key only moves the caret past it.
        QTest::newRow("delete at the start") << "|0"
                                             << "D"
                                             << "0|";
    }
    void textShorterThanItsDecimals() {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        TNVXCurrencyEngine engine = Italian();
        engine.Layout = TNVXCurrencyLayout::FromFieldFormat(QStringLiteral("#,##0.##"));
        // Optional places count as decimals as well, so the engine expects two although the text
        // "0" has none. This mismatch is what the rows test.
        QCOMPARE(engine.Layout.Decimals, 2);
        TNVXCurrencyState state = Parse(start);
        Type(engine, state, keys);
        QCOMPARE(Marked(state), expected);
    }
};

// The engine works on strings and key codes alone, so the test runs without a GUI application or a
// display.
QTEST_GUILESS_MAIN(TestNVXCurrencyEditEngine)
#include "tst_NVXCurrencyEditEngine.moc"
