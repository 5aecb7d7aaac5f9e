/*
 * Tests the colours, shapes and names of the "Classic" button style family and the theme table
 * beside it. FamilyStates::Of turns the five states of a button into short texts, which are
 * compared with fixed rows; the other tests look up classes, appearances, themes and command link
 * pictures by name. The switch for square System buttons and the theme table are process-wide, so
 * what a test changes there lasts until it is set back.
 */
#include "controls/style/StandardButtonStyles.h"

#include "FamilyStates.h"
#include "../common/Failure.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace ButtonStylesAttributes;

class TestStandardButtonStyles : public QObject {
    Q_OBJECT
private slots:
    // The five states, in the order normal, pressed, selected, hot, disabled.
    void states_data() {
        QTest::addColumn<QString>("buttonClass");
        QTest::addColumn<QString>("appearance");
        QTest::addColumn<bool>("rectangular");
        // One text for each state: the shape comes first, and the colours are those of border,
        // face and caption in that order. The shades can be worked out: System's pressed face is
        // its hot face a fifth darker, with red 224 * 0.8 = 179, #e0 to #b3, while Charcoal
        // Ember's moves a fifth of the way to white, 54 + 201 / 5 = 94, #36 to #5e.
        QTest::addColumn<QStringList>("states");
        QTest::newRow("System, square") << "System"
                                        << "Normal" << true
                                        << QStringList{"rect 2 solid:#d0d0d0 solid:#fdfdfd #000000",
                                                       "rect 2 solid:#e6f1fa solid:#b3bec7 #000000",
                                                       "rect 2 solid:#0078d4 solid:#cad6e0 #000000",
                                                       "rect 2 solid:#0078d4 solid:#e0eef9 #000000",
                                                       "rect 2 solid:#e8e8e8 solid:#fefefe #808080"};
        // Lower-case names find the same class and appearance. With the switch off the shape alone
        // changes, from rect to roundrect; the colours equal those of the row above.
        QTest::newRow("System") << "system"
                                << "normal" << false
                                << QStringList{"roundrect 2 solid:#d0d0d0 solid:#fdfdfd #000000",
                                               "roundrect 2 solid:#e6f1fa solid:#b3bec7 #000000",
                                               "roundrect 2 solid:#0078d4 solid:#cad6e0 #000000",
                                               "roundrect 2 solid:#0078d4 solid:#e0eef9 #000000",
                                               "roundrect 2 solid:#e8e8e8 solid:#fefefe #808080"};
        // An outline button has a clear face. In the normal and disabled states the two colours
        // change places against the Normal appearance, so the border takes #fdfdfd or #fefefe and
        // the caption follows it; in the pressed, selected and hot states they stay where they
        // were and the caption is black.
        QTest::newRow("System outline")
            << "System"
            << "Outline" << false
            << QStringList{"roundrect 3 solid:#fdfdfd clear:#d0d0d0 #fdfdfd bold",
                           "roundrect 3 solid:#e6f1fa clear:#b3bec7 #000000 bold",
                           "roundrect 3 solid:#0078d4 clear:#cad6e0 #000000 bold",
                           "roundrect 3 solid:#0078d4 clear:#e0eef9 #000000 bold",
                           "roundrect 3 solid:#fefefe clear:#e8e8e8 #fefefe bold"};
        // dark: pressed lightens the face (#5e686e) and darkens the border; disabled dims the caption
        QTest::newRow("Charcoal Ember") << "Charcoal Ember"
                                        << "Normal" << false
                                        << QStringList{"rect 2 solid:#36424a solid:#36424a #ffffff",
                                                       "rect 2 solid:#2b353b solid:#5e686e #ffffff",
                                                       "rect 2 solid:#f36638 solid:#4a555c #ffffff",
                                                       "rect 2 solid:#f36638 solid:#36424a #ffffff",
                                                       "rect 2 solid:#4a555c solid:#4a555c #7f7f7f"};
    }
    void states() {
        QFETCH(QString, buttonClass);
        QFETCH(QString, appearance);
        QFETCH(bool, rectangular);
        QFETCH(QStringList, states);
        // The switch is set back before QCOMPARE, because a failing comparison returns at once and
        // would leave later rows with square System buttons.
        StandardButtonStyles::SetSystemButtonsRectangular(rectangular);
        const QStringList computed = FamilyStates::Of(QStringLiteral("Classic"), buttonClass, appearance);
        StandardButtonStyles::SetSystemButtonsRectangular(false);
        QCOMPARE(computed, states);
    }

    void classes() {
        TButtonStandardStyles family;
        const TButtonClasses classes = family.GetButtonClasses();
        QCOMPARE(classes.size(), 13);
        QCOMPARE(classes.first(), QStringLiteral("System"));
        QCOMPARE(classes[6], QStringLiteral("Light Grey"));
        QCOMPARE(classes.last(), QStringLiteral("Slate Dark"));
        QCOMPARE(family.GetButtonAppearances(), (QStringList{"Normal", "Outline"}));
        // For these values, a negative one among them, the modal result does not choose the look.
        // The strings are made anew in each turn, so an answer left over from the last one cannot
        // pass.
        for (int mr : {0, 1, 2, 14, 15, -1}) {
            QString buttonClass, appearance;
            family.GetStyleByModalResult(mr, buttonClass, appearance);
            QCOMPARE(buttonClass, QStringLiteral("System"));
            QCOMPARE(appearance, QStringLiteral("Normal"));
        }
    }

    // A style name of another platform is not a class: the check gives "System" and answers False.
    void check_data() {
        QTest::addColumn<QString>("buttonClass");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("checked");
        QTest::newRow("any case") << "charcoal EMBER" << true << "Charcoal Ember";
        QTest::newRow("old name") << "Windows10 Dark" << false << "System";
        QTest::newRow("empty") << "" << false << "System";
    }
    void check() {
        QFETCH(QString, buttonClass);
        QString appearance = QStringLiteral("outline");
        // The class and the appearance are changed in place to their listed spelling. The
        // appearance is put right even where the class is refused, as "outline" with "Windows10
        // Dark", so the False in these rows is about the class.
        QTEST(StyleFamilyCheckAttributes(QStringLiteral("classic"), buttonClass, appearance), "result");
        QTEST(buttonClass, "checked");
        QCOMPARE(appearance, QStringLiteral("Outline"));
    }

    void themeTable() {
        TThemeAttribute theme;
        QVERIFY(StandardButtonStyles::GetThemeAttribute(QStringLiteral("deep blue bright"), theme));
        QCOMPARE(theme.StyleName, QStringLiteral("Deep Blue Bright"));
        QCOMPARE(theme.BorderHotColor, HtmlToColor("#0c96f2"));
        QCOMPARE(theme.ThemeType, ttDark);
        // Lagoon's windows are light but its buttons dark
        QVERIFY(StandardButtonStyles::GetThemeAttribute(QStringLiteral("Lagoon"), theme));
        QCOMPARE(theme.ThemeType, ttDark);
        // A failed lookup still writes to theme: it then holds the System entry and no longer
        // Lagoon's.
        QVERIFY(!StandardButtonStyles::GetThemeAttribute(QStringLiteral("Nowhere"), theme));
        QCOMPARE(theme.StyleName, QStringLiteral("System"));

        // registering again overwrites; a new name is appended but not among the classes already listed
        TButtonStandardStyles family;
        const int listed = family.GetButtonClasses().size();
        StandardButtonStyles::RegThemeAttr(QStringLiteral("Test Style"), ttDark, clWhite, clBlack, clNavy,
                                           clBlue, clNavy, clAqua, btEllipse);
        // The same name in other letters, with other values: the lookup below must give clYellow
        // and btRect, while the first call had no yellow and btEllipse.
        StandardButtonStyles::RegThemeAttr(QStringLiteral("test style"), ttLight, clBlack, clBlack, clYellow,
                                           clYellow, clYellow, clYellow, btRect);
        QVERIFY(StandardButtonStyles::GetThemeAttribute(QStringLiteral("TEST STYLE"), theme));
        QCOMPARE(theme.ButtonColor, clYellow);
        QCOMPARE(theme.BorderType, btRect);
        QCOMPARE(family.GetButtonClasses().size(), listed);
    }

    void commandLinkPictures_data() {
        // The shield's name comes back as it is, and System with white text gives the blue arrow.
        // Otherwise white or black text gets an arrow of its own colour, and with another text
        // colour, such as red, the theme type decides: white for dark buttons, black for light
        // ones. An unknown name is judged by the System theme, which is light here.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QString>("picture");
        QTest::newRow("shield") << "STYLED_BUTTON_SHIELD_ADMIN" << QColor(Qt::white)
                                << "STYLED_BUTTON_SHIELD_ADMIN";
        QTest::newRow("system") << "System" << QColor(Qt::white) << "STYLED_CMD_LINK_ARROW_BLUE";
        QTest::newRow("white text") << "Clear Sky" << QColor(Qt::white) << "STYLED_CMD_LINK_ARROW_WHITE";
        QTest::newRow("black text") << "Slate Dark" << QColor(Qt::black) << "STYLED_CMD_LINK_ARROW_BLACK";
        QTest::newRow("dark buttons") << "Slate Dark" << QColor(Qt::red) << "STYLED_CMD_LINK_ARROW_WHITE";
        QTest::newRow("light buttons") << "Clear Sky" << QColor(Qt::red) << "STYLED_CMD_LINK_ARROW_BLACK";
        QTest::newRow("unknown uses System") << "Nowhere" << QColor(Qt::red) << "STYLED_CMD_LINK_ARROW_BLACK";
    }
    void commandLinkPictures() {
        QFETCH(QString, name);
        QFETCH(QColor, text);
        QTEST(CommandLinkPictureName(name, text), "picture");
    }
};

QTEST_MAIN(TestStandardButtonStyles)
#include "tst_StandardButtonStyles.moc"
