/*
 * Checks two text translations and what comes of using them: an edit mask turned into a Qt input
 * mask with a flag for keeping the literals, and a "description|pattern" filter turned into Qt
 * name filters. The first tests compare the translated text row by row. The later ones put it to
 * work, matching file names against a translated pattern and typing through a mask edit. Format
 * settings are pinned where a mask is translated, so the machine's locale does not decide the date
 * separator.
 */
#include "controls/edits/NVXMask.h"
#include "controls/base/NVXTranslators.h"

#include "common/PinnedSettings.h"

#include <QRegularExpression>
#include <QTest>

using NVXTranslators::TQtInputMask;

class TestNVXTranslators : public QObject {
    Q_OBJECT
private slots:
    void editMasks_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QChar>("dateSeparator");
        QTest::addColumn<QString>("inputMask");
        QTest::addColumn<bool>("keep");
        // The mask's second field gives the keep flag, and its third the blank character that
        // follows Qt's semicolon. The leading "!" is dropped, and "/" becomes the date separator,
        // so the next row turns the same mask into "99.99.9999;_".
        QTest::newRow("date") << "!99/99/9999;1;_" << QChar(u'/') << "99/99/9999;_" << true;
        QTest::newRow("date, dotted locale") << "!99/99/9999;1;_" << QChar(u'.') << "99.99.9999;_" << true;
        QTest::newRow("time") << "!99:99;1; " << QChar(u'/') << "99:99; " << true;
        // The mask's 0 and 9 both become Qt's 9, so this row and the next end in the same input
        // mask.
        QTest::newRow("date and time, required digits")
            << "!99/99/0000 00:00;1; " << QChar(u'/') << "99/99/9999 99:99; " << true;
        QTest::newRow("date and time, optional digits")
            << "!99/99/9999 99:99;1; " << QChar(u'/') << "99/99/9999 99:99; " << true;
        QTest::newRow("upper case") << ">aaaaaa;1; " << QChar(u'/') << ">NNNNNN; " << true;
        QTest::newRow("literals left out") << "LLL-000;0;_" << QChar(u'/') << "AAA-999;_" << false;
        // Traced by character: l gives A, c and C give x and X between the case marks, A gives N,
        // "<>" becomes "!" which ends case conversion, and a gives N. With no fields after the
        // mask, the blank is "_" and literals are kept.
        QTest::newRow("case switches") << "l<cC>A<>a" << QChar(u'/') << "A<xX>N!N;_" << true;
        // The h is a literal here but a hexadecimal place in Qt, so it gains a backslash; the A
        // that already has one keeps it.
        QTest::newRow("letters Qt would read as places are escaped")
            << "\\A-99 h#;1;*" << QChar(u'/') << "\\A-99 \\h#;*" << true;
        // An underscore inside the mask stands for a literal blank, unlike the one in the last
        // field.
        QTest::newRow("blank literal") << "99_99;1;_" << QChar(u'/') << "99 99;_" << true;
        QTest::newRow("no fields") << "99" << QChar(u'/') << "99;_" << true;
        // An empty mask gives an empty string, without the ";_" a maskless line edit has no use
        // for.
        QTest::newRow("no mask") << "" << QChar(u'/') << "" << true;
    }
    void editMasks() {
        QFETCH(QString, mask);
        QFETCH(QChar, dateSeparator);
        QFETCH(QString, inputMask);
        QFETCH(bool, keep);
        const FormatSettings fs = PinnedSettings(u',', QStringLiteral("dd/mm/yyyy"), dateSeparator);
        QCOMPARE(NVXTranslators::EditMaskToInputMask(mask, fs), (TQtInputMask{inputMask, keep}));
    }

    void fileFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("nameFilters");
        QTest::newRow("one pattern") << "Rich text|*.RTF"
                                     << "Rich text (*.[rR][tT][fF])";
        // "*.*" becomes "*", since as a wildcard it would miss names without a dot. Semicolons
        // between patterns become blanks, and the entries are joined by ";;".
        QTest::newRow("several") << "Images|*.png;*.jpg|All files|*.*"
                                 << "Images (*.[pP][nN][gG] *.[jJ][pP][gG]);;All files (*)";
        QTest::newRow("description showing its pattern") << "Pictures (*.jpg)|*.jpg"
                                                         << "Pictures (*.jpg) (*.[jJ][pP][gG])";
        QTest::newRow("description showing its patterns")
            << "All images files (*.bmp;*.png)|*.bmp;*.png"
            << "All images files (*.bmp;*.png) (*.[bB][mM][pP] *.[pP][nN][gG])";
        QTest::newRow("description without its pattern") << "Pictures|*.jpg"
                                                         << "Pictures (*.[jJ][pP][gG])";
        QTest::newRow("digits kept") << "Backups|*.bak1"
                                     << "Backups (*.[bB][aA][kK]1)";
        QTest::newRow("description without patterns dropped") << "Texts|*.txt|Orphan"
                                                              << "Texts (*.[tT][xX][tT])";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fileFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, nameFilters);
        QCOMPARE(NVXTranslators::FileFilterToNameFilters(filter), nameFilters);
    }

    // What a file dialog does with a pattern: "*.RTF" finds names in either case, and no other.
    void patternsMatchEitherCase_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("lower") << "game.rtf" << true;
        QTest::newRow("upper") << "GAME.RTF" << true;
        QTest::newRow("mixed") << "Game.Rtf" << true;
        QTest::newRow("other extension") << "game.rtx" << false;
    }
    void patternsMatchEitherCase() {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        const QString filters = NVXTranslators::FileFilterToNameFilters(QStringLiteral("Rich text|*.RTF"));
        // Cuts "*.[rR][tT][fF]" out of "Rich text (*.[rR][tT][fF])": all after the first
        // parenthesis, less the closing one. This needs a description without parentheses.
        const QString pattern = filters.section(u'(', 1).chopped(1);
        // The expression is anchored at both ends and compares case exactly, so both cases match
        // through the letter pairs alone.
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern));
        QCOMPARE(wildcard.match(name).hasMatch(), matches);
    }

    // The mask edit types through the translated mask and reports its value as the mask says.
    void maskEditValue_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("date keeps its separators") << "!99/99/9999;1;_"
                                                   << "12032026"
                                                   << "12/03/2026";
        QTest::newRow("code without literals") << "LLL-000;0;_"
                                               << "abc123"
                                               << "abc123";
        // The refused x does not use up a place: 1 and 2 fill the first two, and the empty third
        // is reported as a blank.
        QTest::newRow("letters refused in digits") << "000;1;_"
                                                   << "1x2"
                                                   << "12 ";
        // a blank is no digit: typed where the cursor has just passed the literal blank it is that
        // blank, typed before one it goes past it, typed where no literal blank follows it goes nowhere
        QTest::newRow("blank between date and time") << "!99/99/9999 99:99;1; "
                                                     << "14/12/2026 20:30"
                                                     << "14/12/2026 20:30";
        // The first blank jumps over the two unfilled year places and the literal blank after
        // them, which is why three blanks stand before the time.
        QTest::newRow("blank ending the year early") << "!99/99/9999 99:99;1; "
                                                     << "14/12/20 20:30"
                                                     << "14/12/20   20:30";
        QTest::newRow("blank inside a time") << "!99:99;1; "
                                             << "20 30"
                                             << "20:30";
        QTest::newRow("blank refused in a colour") << ">aaaaaa;1; "
                                                   << "ff 00aa"
                                                   << "FF00AA";
        QTest::newRow("blank refused in letters") << "llll;1; "
                                                  << "ab cd"
                                                  << "abcd";
    }
    void maskEditValue() {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        const ScopedFormatSettings pinned(PinnedSettings());
        TNVXMaskEdit edit;
        edit.SetEditMask(mask);
        // The literals of the mask alone do not count as a value.
        QVERIFY(edit.IsEmpty());
        edit.setFocus();
        // The first typed character must go to the first place, wherever taking the focus left the
        // cursor.
        edit.setCursorPosition(0);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.Text(), text);
        QVERIFY(!edit.IsEmpty());
    }
};

QTEST_MAIN(TestNVXTranslators)
#include "tst_NVXTranslators.moc"
