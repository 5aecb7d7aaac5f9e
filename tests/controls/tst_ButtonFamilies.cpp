/*
 * Holds the registered button families to written-out tables: their order, their class and
 * appearance lists, the style they give a modal result, and the look of a button in its five
 * states. Qt Test runs a slot once for each row that the slot of the same name ending in _data
 * adds, and the column names tie the two together. The slots only read the registry, so a change
 * to a family shows up here as a differing row. The application palette is the one piece of shared
 * state that gets changed, and colorClasses puts it back.
 */
#include "controls/style/ButtonFamilies.h"
#include "controls/style/ButtonStylesAttributes.h"

#include "FamilyStates.h"

#include <QApplication>
#include <QColor>
#include <QTest>

using namespace ButtonStylesAttributes;

class TestButtonFamilies : public QObject {
    Q_OBJECT
private slots:
    // The whole list is compared, so an added, dropped or moved family fails here even when its
    // own rows below still pass.
    void registrationOrder() {
        QStringList names;
        for (const TButtonFamily& family : RegisteredButtonFamilies())
            names << family.StyleFamily;
        // The extra parentheses keep the preprocessor from taking the commas inside the braces as
        // separators of macro arguments.
        QCOMPARE(names, (QStringList{"Semantic", "Tonal-Light", "Tonal-Dark", "Basic-Colors", "SVG-Colors",
                                     "Classic"}));
    }

    void classesAndAppearances_data() {
        // Column names and types must match what classesAndAppearances fetches; Qt Test looks a
        // column up by its name and checks its type at run time, not when compiling.
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("appearances");
        const QStringList normalOutline{"Normal", "Outline"};
        const QStringList tonal{"Flat", "Raised", "Basic", "Stroked"};
        QTest::newRow("Semantic") << "Semantic" << 8 << "Primary"
                                  << "Dark" << normalOutline;
        QTest::newRow("Tonal-Light") << "Tonal-Light" << 7 << "Basic"
                                     << "Link" << tonal;
        QTest::newRow("Tonal-Dark") << "Tonal-Dark" << 7 << "Basic"
                                    << "Link" << tonal;
        // 20 basic and extra colours, 32 system identifiers, the 147 keywords less the 16 basic ones and
        // sky blue, which an extra colour already names
        QTest::newRow("Basic-Colors") << "Basic-Colors" << 20 + 32 + 130 + 1 << "clBlack"
                                      << "clNull" << normalOutline;
        // The 147 keywords and the closing Null make 148.
        QTest::newRow("SVG-Colors") << "SVG-Colors" << 148 << "Aliceblue"
                                    << "Null" << normalOutline;
        QTest::newRow("Classic") << "Classic" << 13 << "System"
                                 << "Slate Dark" << normalOutline;
    }
    void classesAndAppearances() {
        QFETCH(QString, family);
        // The lookup gives a null pointer for a name that is not registered, so the check below
        // must come before the first use.
        const TButtonFamily* found = GetButtonFamily(family);
        QVERIFY(found);
        const TButtonClasses classes = found->StyledAttributes->GetButtonClasses();
        // The cast is needed because QTEST compares only equal types and the column is an int.
        // Testing the size first also means that an empty list ends the slot before first() and
        // last() are called on it.
        QTEST(int(classes.size()), "count");
        QTEST(classes.first(), "first");
        QTEST(classes.last(), "last");
        QTEST(found->StyledAttributes->GetButtonAppearances(), "appearances");
    }

    // Every family maps the fifteen modal results; any other value is mrNone's default style.
    void modalResults_data() {
        // The position in styles is the modal result, 0 to 14, and each entry is the class and the
        // appearance joined by one space. In the Semantic row, result 2 is the third entry,
        // "Danger Normal", which checkedClasses expects for the same result.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("styles");
        QTest::newRow("Semantic") << "Semantic"
                                  << QStringList{"Primary Normal",  "Success Normal",   "Danger Normal",
                                                 "Danger Normal",   "Warning Normal",   "Secondary Normal",
                                                 "Primary Normal",  "Secondary Normal", "Secondary Normal",
                                                 "Info Normal",     "Warning Normal",   "Secondary Normal",
                                                 "Primary Outline", "Danger Outline",   "Success Outline"};
        QTest::newRow("Tonal-Light") << "Tonal-Light"
                                     << QStringList{
                                            "Basic Flat",        "DeepPurple Flat",   "Warn Flat",
                                            "Warn Raised",       "DeepPurple Raised", "DeepPurple Raised",
                                            "DeepPurple Flat",   "Warn Flat",         "Warn Flat",
                                            "Warn Flat",         "DeepPurple Flat",   "DeepPurple Flat",
                                            "DeepPurple Raised", "Warn Raised",       "DeepPurple Raised"};
        // Follows the Tonal-Light row entry by entry, with Purple in the place of DeepPurple.
        QTest::newRow("Tonal-Dark") << "Tonal-Dark"
                                    << QStringList{"Basic Flat",    "Purple Flat",   "Warn Flat",
                                                   "Warn Raised",   "Purple Raised", "Purple Raised",
                                                   "Purple Flat",   "Warn Flat",     "Warn Flat",
                                                   "Warn Flat",     "Purple Flat",   "Purple Flat",
                                                   "Purple Raised", "Warn Raised",   "Purple Raised"};
        QTest::newRow("Basic-Colors")
            << "Basic-Colors"
            << QStringList{"clBlue Normal",   "clGreen Normal",  "clRed Normal",    "clRed Normal",
                           "clYellow Normal", "clGray Normal",   "clBlue Normal",   "clGray Normal",
                           "clGray Normal",   "clYellow Normal", "clYellow Normal", "clGray Normal",
                           "clBlue Outline",  "clRed Outline",   "clGreen Outline"};
        // The twelve Normal entries all differ, so two results swapped in this family are noticed,
        // where a family that repeats a style could hide it. Slateblue and Darkblue come back only
        // as Outline.
        QTest::newRow("SVG-Colors") << "SVG-Colors"
                                    << QStringList{"Aliceblue Normal",     "Forestgreen Normal",
                                                   "Darkred Normal",       "Firebrick Normal",
                                                   "Gold Normal",          "Silver Normal",
                                                   "Darkblue Normal",      "Slateblue Normal",
                                                   "Thistle Normal",       "Plum Normal",
                                                   "Slategray Normal",     "Lightseagreen Normal",
                                                   "Midnightblue Outline", "Slateblue Outline",
                                                   "Darkblue Outline"};
    }
    void modalResults() {
        QFETCH(QString, family);
        QFETCH(QStringList, styles);
        // Gives the family's default style in the form the table uses. No return type is named, so
        // both return statements must yield a QString.
        const auto styleOf = [&family](int modalResult) {
            QString buttonClass, appearance;
            StyleFamilyGetStyleByModalResult(modalResult, family, buttonClass, appearance);
            // every default style is one the family lists
            QString checkedClass = buttonClass, checkedAppearance = appearance;
            // The check rewrites its arguments to listed names, so it works on copies and the text
            // returned below stays what the family really gave. A failure is reported through a
            // text that no row contains, because QVERIFY leaves with a bare return and would not
            // compile in a lambda that returns a value.
            if (!StyleFamilyCheckAttributes(family, checkedClass, checkedAppearance))
                return QStringLiteral("unlisted");
            return buttonClass + u' ' + appearance;
        };
        // Reads styles up to index 14, so a new row needs all fifteen entries.
        for (int mr = 0; mr <= 14; ++mr)
            QCOMPARE(styleOf(mr), styles[mr]);
        // 15 and -1 lie just outside the mapped range on either side; both must fall back to the
        // entry for 0.
        QCOMPARE(styleOf(15), styles[0]);
        QCOMPARE(styleOf(-1), styles[0]);
    }

    // Normal, pressed, selected, hot and disabled (see FamilyStates.h for how a line reads).
    void states_data() {
        // Each list holds five lines in the order given above, and a line out of place counts as a
        // wrong state.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("buttonClass");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<QStringList>("states");
        // The class is written in small letters, so this row also shows that case does not matter
        // here. The pressed fill is the normal one at 80 percent: ff, c1, 07 become cc, 9a, 06.
        // The disabled fill and caption go 70 percent of the way to white.
        QTest::newRow("Semantic Warning")
            << "Semantic"
            << "warning"
            << "Normal"
            << QStringList{"roundrect 2 clear:#ffc107 solid:#ffc107 #212529 bold",
                           "roundrect 2 solid:#ffe083 solid:#cc9a06 #212529 bold",
                           "roundrect 2 solid:#ffc107 solid:#cc9a06 #212529 bold",
                           "roundrect 2 clear:#ffc107 solid:#cc9a06 #212529 bold",
                           "roundrect 2 clear:#ffc107 solid:#ffecb5 #bcbebf bold"};
        // The number after roundrect grows from 2 to 4 for pressed and selected, and only pressed
        // and hot fill the button.
        QTest::newRow("Semantic Primary Outline")
            << "Semantic"
            << "Primary"
            << "Outline"
            << QStringList{"roundrect 2 solid:#86b7fe clear:#000000 #0d6efd bold",
                           "roundrect 4 solid:#86b7fe solid:#0d6efd #ffffff bold",
                           "roundrect 4 solid:#86b7fe clear:#000000 #0d6efd bold",
                           "roundrect 2 clear:#86b7fe solid:#0d6efd #ffffff bold",
                           "roundrect 2 solid:#86b7fe clear:#b3b3b3 #ffffff bold"};
        // the stroke takes the class's colour
        QTest::newRow("Tonal-Dark Green Stroked")
            << "Tonal-Dark"
            << "Green"
            << "Stroked"
            << QStringList{"roundrect 2 solid:#69f0ae clear:#69f0ae #69f0ae bold",
                           "roundrect 2 solid:#69f0ae solid:#3f9068 #69f0ae bold",
                           "roundrect 2 solid:#69f0ae solid:#2a6046 #69f0ae bold",
                           "roundrect 2 solid:#69f0ae solid:#347857 #69f0ae bold",
                           "roundrect 2 solid:#69f0ae clear:#69f0ae #6f6f6f bold"};
        // Without a border the states differ by fill alone: white drops to cc when pressed and to
        // e5 when selected or hot.
        QTest::newRow("Tonal-Light Basic Flat")
            << "Tonal-Light"
            << "Basic"
            << "Flat"
            << QStringList{"roundrect 0 clear:#000000 solid:#ffffff #212121 bold",
                           "roundrect 0 clear:#000000 solid:#cccccc #212121 bold",
                           "roundrect 0 clear:#000000 solid:#e5e5e5 #212121 bold",
                           "roundrect 0 clear:#000000 solid:#e5e5e5 #212121 bold",
                           "roundrect 0 clear:#000000 solid:#dcdcdc #a3a3a3 bold"};
        // Disabled colours lie halfway to white: in the border cc becomes e6 and 00 becomes 80,
        // and the black caption becomes #808080.
        QTest::newRow("clYellow") << "Basic-Colors"
                                  << "clYellow"
                                  << "Normal"
                                  << QStringList{"roundrect 2 solid:#cccc00 solid:#ffff00 #000000 bold",
                                                 "roundrect 2 solid:#ffff00 solid:#cccc00 #000000 bold",
                                                 "roundrect 2 solid:#cccc00 solid:#cccc00 #000000 bold",
                                                 "roundrect 2 solid:#cccc00 solid:#cccc00 #000000 bold",
                                                 "roundrect 2 solid:#e6e680 solid:#ffff80 #808080 bold"};
        // an outline's disabled border and caption are lightened twice
        QTest::newRow("Midnightblue Outline")
            << "SVG-Colors"
            << "Midnightblue"
            << "Outline"
            << QStringList{"roundrect 2 solid:#191970 clear:#000000 #191970 bold",
                           "roundrect 4 solid:#47478d solid:#14145a #ffffff bold",
                           "roundrect 3 solid:#47478d solid:#191970 #ffffff bold",
                           "roundrect 2 clear:#191970 solid:#191970 #ffffff bold",
                           "roundrect 2 solid:#c6c6dc clear:#808080 #c6c6dc bold"};
    }
    void states() {
        QFETCH(QString, family);
        QFETCH(QString, buttonClass);
        QFETCH(QString, appearance);
        // Compares the lists as a whole, so both the number of lines and each line must match.
        QTEST(FamilyStates::Of(family, buttonClass, appearance), "states");
    }

    // The keywords carry the colours Qt knows under the same names.
    void keywordColors() {
        // A name Qt does not know gives an invalid colour, which equals no valid one, so a
        // misspelt keyword fails as well.
        for (const TColorIdent& keyword : SvgColorKeywords())
            QCOMPARE(ColorToGPColor(keyword.Value), QColor::fromString(keyword.Name.toLower()));
        // The loop cannot notice a keyword that is missing from the list; the count does.
        QCOMPARE(SvgColorKeywords().size(), QColor::colorNames().size() - 1); // Qt adds "transparent"
    }

    // Nulls paint black, in both colour families; a system colour takes the application's palette.
    void colorClasses() {
        // The border is black moved a fifth of the way to white, 0 to 51, which is #333333.
        QCOMPARE(FamilyStates::Of("SVG-Colors", "Null", "Normal").first(),
                 QStringLiteral("roundrect 2 solid:#333333 solid:#000000 #ffffff bold"));
        QCOMPARE(FamilyStates::Of("Basic-Colors", "clNull", "Normal").first(),
                 QStringLiteral("roundrect 2 solid:#333333 solid:#000000 #ffffff bold"));
        QCOMPARE(FamilyStates::Of("SVG-Colors", "Aliceblue", "Normal").first(),
                 FamilyStates::Of("Basic-Colors", "clAliceblue", "Normal").first());
        // The palette has to be in place before the states are asked for, since the system colour
        // is looked up in it.
        QPalette palette;
        palette.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));
        QApplication::setPalette(palette);
        // Only the fill and the caption are looked for, so the border may change without failing
        // this check.
        QVERIFY(FamilyStates::Of("Basic-Colors", "clHighlight", "Normal")
                    .first()
                    .contains("solid:#123456 #ffffff"));
        // A default-constructed palette gives the application its system colours back, so that
        // later slots do not see #123456.
        QApplication::setPalette(QPalette());
    }

    // A class the check lets through is the family's own; mrCancel's default in Semantic is Danger.
    void checkedClasses() {
        // The two variables are passed by reference and carried from step to step. The unknown
        // class is replaced and reported as false, while the appearance only has its letters
        // corrected.
        QString buttonClass = QStringLiteral("mauve"), appearance = QStringLiteral("normal");
        QVERIFY(!StyleFamilyCheckAttributes(QStringLiteral("semantic"), buttonClass, appearance));
        QCOMPARE(buttonClass, QStringLiteral("Primary"));
        QCOMPARE(appearance, QStringLiteral("Normal"));
        buttonClass = QStringLiteral("BLUE-GRAY");
        appearance = QStringLiteral("raised");
        // Differing letter case is not an error: the result is true and the family's own spelling
        // is written back.
        QVERIFY(StyleFamilyCheckAttributes(QStringLiteral("Tonal-Dark"), buttonClass, appearance));
        QCOMPARE(buttonClass, QStringLiteral("Blue-gray"));
        StyleFamilyGetStyleByModalResult(2, QStringLiteral("Semantic"), buttonClass, appearance);
        QCOMPARE(buttonClass + u' ' + appearance, QStringLiteral("Danger Normal"));
        // an unlisted class reaching the Semantic family directly looks like a plain button
        TStyledButtonAttributes n, p, s, h, d;
        // Calls the family itself, without the check that would have turned Mauve into Primary.
        GetButtonFamily(QStringLiteral("Semantic"))
            ->StyledAttributes->UpdateAttributes({}, QStringLiteral("Mauve"), QStringLiteral("Outline"), n, p,
                                                 s, h, d);
        QCOMPARE(n.ButtonColor(), clBtnFace);
        QCOMPARE(n.FontColor(), clBtnText);
        // Outline was asked for, yet the fill is solid, so the appearance has no effect on the
        // normal state of an unlisted class.
        QCOMPARE(n.ButtonDrawStyle(), btnSolid);
    }
};

// The macro creates the application object that the palette calls need. The moc output is included
// below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestButtonFamilies)
#include "tst_ButtonFamilies.moc"
