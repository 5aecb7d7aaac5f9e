/*
 * Checks the geometry that places a label around a control, the table of colours registered for
 * the styles, and a few metrics and switches. The table and the active style are shared by the
 * whole process, so the tests put back what they change, except for one added style name that
 * stays in the table. Qt runs the slots in the order they are declared, and the comparison of the
 * table with the catalogue has to come before the test that adds that name.
 */
#include "controls/style/NVXTypes.h"

#include "controls/style/StyleServices.h"

#include "common/Failure.h"

#include <QFontMetrics>
#include <QTest>

// Lets the enum travel through the test data columns, which hold their values as variants.
Q_DECLARE_METATYPE(TNVXLabelPosition)

class TestNVXTypes : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function and data row, also after a failed one, so no test starts with
    // the style a previous one switched to.
    void cleanup() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }

    // A 100 x 21 control at (50, 40) with a 30 x 13 label, one pixel apart.
    void labelPlace_data() {
        QTest::addColumn<TNVXLabelPosition>("position");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("topOffset");
        QTest::addColumn<QPoint>("place");
        // Above the control, y is 40 - 13 - 1 = 26, the control's top less the label height and
        // the gap; x is the control's left edge.
        QTest::newRow("top left") << lpTopLeft << 100 << 0 << QPoint(50, 26);
        // The centre is 50 + (101 - 30) / 2 = 50 + 35.5. Halves go to the even neighbour, giving
        // 86; in the next row 36.5 goes down to 36 and gives 86 again, where rounding up would
        // give 87.
        QTest::newRow("top centre, 35.5 to even") << lpTopCenter << 101 << 0 << QPoint(86, 26);
        QTest::newRow("top centre, 36.5 to even") << lpTopCenter << 103 << 0 << QPoint(86, 26);
        // Right edges line up: 50 + 100 - 30 = 120.
        QTest::newRow("top right") << lpTopRight << 100 << 0 << QPoint(120, 26);
        // Below the control, y is 40 + 21 + 1 = 62.
        QTest::newRow("bottom left") << lpBottomLeft << 100 << 0 << QPoint(50, 62);
        QTest::newRow("bottom right") << lpBottomRight << 100 << 0 << QPoint(120, 62);
        // Beside the control, x is 50 - 30 - 1 = 19 on the left and 50 + 100 + 1 = 151 on the
        // right.
        QTest::newRow("left top") << lpLeftTop << 100 << 0 << QPoint(19, 40);
        // The middle is 40 + (21 - 13) / 2 = 44 and the bottom 40 + 21 - 13 = 48.
        QTest::newRow("left middle, 4 to even") << lpLeftMiddle << 100 << 0 << QPoint(19, 44);
        QTest::newRow("left bottom") << lpLeftBottom << 100 << 0 << QPoint(19, 48);
        QTest::newRow("right top") << lpRightTop << 100 << 0 << QPoint(151, 40);
        QTest::newRow("right middle") << lpRightMiddle << 100 << 0 << QPoint(151, 44);
        QTest::newRow("right bottom") << lpRightBottom << 100 << 0 << QPoint(151, 48);
        // The offset is added to the top position, 26 + 22 = 48; the three rows after it expect
        // the same places as with no offset.
        QTest::newRow("top offset moves a top label") << lpTopRight << 100 << 22 << QPoint(120, 48);
        QTest::newRow("top offset leaves a bottom label") << lpBottomLeft << 100 << 22 << QPoint(50, 62);
        QTest::newRow("top offset leaves a left label") << lpLeftTop << 100 << 22 << QPoint(19, 40);
        QTest::newRow("top offset leaves a right label") << lpRightBottom << 100 << 22 << QPoint(151, 48);
    }
    void labelPlace() {
        QFETCH(TNVXLabelPosition, position);
        QFETCH(int, width);
        QFETCH(int, topOffset);
        QFETCH(QPoint, place);
        QCOMPARE(NVXTypes::LabelPlace(position, QRect(50, 40, width, 21), QSize(30, 13), 1, topOffset),
                 place);
    }

    // A label beside the control is aligned towards it: text on the left ends at the control, text
    // on the right starts there. Labels above and below take the horizontal part of their
    // position.
    void labelAlignmentFollowsThePosition() {
        QCOMPARE(NVXTypes::LabelAlignment(lpBottomCenter), Qt::AlignHCenter);
        QCOMPARE(NVXTypes::LabelAlignment(lpLeftBottom), Qt::AlignRight);
        QCOMPARE(NVXTypes::LabelAlignment(lpTopRight), Qt::AlignRight);
        QCOMPARE(NVXTypes::LabelAlignment(lpRightMiddle), Qt::AlignLeft);
    }

    // A control filling (0, 0, 200, 100) with a 30 x 13 label, one pixel apart.
    void clientBounds_data() {
        QTest::addColumn<TNVXLabelPosition>("position");
        QTest::addColumn<bool>("hasCaption");
        QTest::addColumn<QRect>("client");
        // Without a caption the position does not matter and the control keeps its whole
        // rectangle.
        QTest::newRow("no caption") << lpLeftTop << false << QRect(0, 0, 200, 100);
        // The label and gap take 13 + 1 = 14 from the height, leaving 86; a label on top also
        // moves the client area down by 14, while one at the bottom leaves its origin alone.
        QTest::newRow("top") << lpTopCenter << true << QRect(0, 14, 200, 86);
        QTest::newRow("bottom") << lpBottomRight << true << QRect(0, 0, 200, 86);
        // Sideways the label takes 30 + 1 = 31 from the width, leaving 169.
        QTest::newRow("left") << lpLeftTop << true << QRect(31, 0, 169, 100);
        QTest::newRow("right") << lpRightMiddle << true << QRect(0, 0, 169, 100);
    }
    void clientBounds() {
        QFETCH(TNVXLabelPosition, position);
        QFETCH(bool, hasCaption);
        QFETCH(QRect, client);
        QCOMPARE(
            NVXTypes::ClientBoundsForLabel(QRect(0, 0, 200, 100), position, QSize(30, 13), 1, hasCaption),
            client);
    }

    // Every style of the catalogue has its field colours.
    void styleAttributes_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("type");
        QTest::addColumn<TColor>("required");
        QTest::addColumn<TColor>("readonly");
        const TColor yellow = RGB(255, 255, 224), grey = RGB(211, 211, 211), alice = RGB(240, 248, 255);
        const TColor slate = RGB(47, 79, 79), mid = RGB(128, 128, 128);
        // The required colour of "System" is registered as a system colour rather than fixed
        // values; coloursAreMappedWhenRead shows what follows from that.
        QTest::newRow("System") << "System" << int(ttLight) << clInfoBk << grey;
        QTest::newRow("Flat Light") << "Flat Light" << int(ttLight) << yellow << grey;
        QTest::newRow("Oxford Teal") << "Oxford Teal" << int(ttDark) << slate << mid;
        QTest::newRow("Oxford Blue") << "Oxford Blue" << int(ttDark) << RGB(0, 0, 139) << RGB(169, 169, 169);
        QTest::newRow("Lagoon") << "Lagoon" << int(ttLight) << yellow << grey;
        QTest::newRow("Slate Light") << "Slate Light" << int(ttLight) << yellow << alice;
        QTest::newRow("Light Grey") << "Light Grey" << int(ttLight) << yellow << alice;
        QTest::newRow("Charcoal Ember") << "Charcoal Ember" << int(ttDark) << RGB(178, 34, 34) << mid;
        QTest::newRow("Deep Blue") << "Deep Blue" << int(ttDark) << slate << mid;
        QTest::newRow("Deep Blue Bright") << "Deep Blue Bright" << int(ttDark) << yellow << mid;
        QTest::newRow("Clear Sky") << "Clear Sky" << int(ttLight) << yellow << grey;
        QTest::newRow("Surf") << "Surf" << int(ttLight) << yellow << grey;
        QTest::newRow("Slate Dark") << "Slate Dark" << int(ttDark) << slate << mid;
        QTest::newRow("any case") << "deep blue BRIGHT" << int(ttDark) << yellow << mid;
    }
    void styleAttributes() {
        QFETCH(QString, style);
        QFETCH(int, type);
        QFETCH(TColor, required);
        QFETCH(TColor, readonly);
        TNVThemeAttribute attributes;
        QVERIFY(NVXTypes::GetStyleAttributes(style, attributes));
        QCOMPARE(int(attributes.ThemeType), type);
        QCOMPARE(attributes.EditRequiredColor, required);
        QCOMPARE(attributes.EditReadonlyColor, readonly);
        // The catalogue and the attributes agree on light and dark.
        QCOMPARE(TStyleServices::Instance().IsDarkStyle(style), type == ttDark);
    }

    void everyCatalogueStyleIsRegistered() {
        const QList<TNVThemeAttribute>& registered = NVXTypes::ThemeAttributes();
        QStringList names;
        for (const TNVThemeAttribute& a : registered)
            names << a.StyleName;
        // Compares lists, so the order of registration has to match the catalogue as well as the
        // names.
        QCOMPARE(names, TStyleServices::Instance().StyleNames());
    }

    void anUnknownStyleRaisesButTheLookupDoesNot() {
        TNVThemeAttribute attributes;
        QCOMPARE(
            FailureOf([&] { NVXTypes::GetStyleAttributes(QStringLiteral("Windows10 Dark"), attributes); }),
            (QPair<QString, QString>(
                QStringLiteral("Exception"),
                QStringLiteral("Attributes for Style \"Windows10 Dark\" not found!\r\n"
                               "please call RegisterThemeAttributes in an initialization "
                               "section to add your custom style"))));
        // The lookup answers null for an unknown name, so its callers have to test the pointer
        // before using it.
        QCOMPARE(NVXTypes::FindStyleAttributes(QStringLiteral("Windows10 Dark")), nullptr);
    }

    // A second registration of a name in other letters replaces the first; a new name is added at the end.
    void registrationReplacesByNameIgnoringCase() {
        const qsizetype count = NVXTypes::ThemeAttributes().size();
        NVXTypes::RegisterThemeAttributes(QStringLiteral("surf"), ttDark, clRed, clBlue);
        NVXTypes::RegisterThemeAttributes(QStringLiteral("Court Night"), ttDark, clNavy, clGray);
        // One more and not two: "surf" replaced the entry "Surf", and only "Court Night" was
        // added.
        QCOMPARE(NVXTypes::ThemeAttributes().size(), count + 1);
        // Looked up after both registrations, so that no pointer to an entry is held while the
        // table grows.
        const TNVThemeAttribute* surf = NVXTypes::FindStyleAttributes(QStringLiteral("Surf"));
        QVERIFY(surf);
        QCOMPARE(surf->EditRequiredColor, clRed);
        QCOMPARE(surf->ThemeType, ttDark);
        QCOMPARE(NVXTypes::ThemeAttributes().constLast().StyleName, QStringLiteral("Court Night"));
        // Puts back the colours and spelling that styleAttributes and the catalogue comparison
        // expect of this style.
        NVXTypes::RegisterThemeAttributes(QStringLiteral("Surf"), ttLight, RGB(255, 255, 224),
                                          RGB(211, 211, 211));
    }

    // A system colour is kept as registered and shown as the active style shows it, so a style switch
    // changes it (the required colour of "System" is the tool-tip colour of whichever style is active).
    void coloursAreMappedWhenRead() {
        TStyleServices& services = TStyleServices::Instance();
        const TNVThemeAttribute* system = NVXTypes::FindStyleAttributes(QStringLiteral("System"));
        QVERIFY(system);
        QCOMPARE(system->RequiredColor(),
                 services.StylePalette(QStringLiteral("System")).color(QPalette::ToolTipBase));
        services.SetActiveStyle(QStringLiteral("Charcoal Ember"));
        // The entry itself is unchanged by the switch; only the colour it is mapped to differs, so
        // one pointer serves before and after.
        QCOMPARE(system->EditRequiredColor, clInfoBk);
        QCOMPARE(system->RequiredColor(),
                 services.StylePalette(QStringLiteral("Charcoal Ember")).color(QPalette::ToolTipBase));
        // A fixed colour passes through unmapped under any style, here the light grey registered
        // for "System" while a dark style is active.
        QCOMPARE(system->ReadonlyColor(), QColor(211, 211, 211));
    }

    void customStyleAndStyledColours() {
        TStyleServices& services = TStyleServices::Instance();
        QVERIFY(!NVXTypes::IsCustomStyleActive());
        services.SetActiveStyle(QStringLiteral("Clear Sky"));
        QVERIFY(NVXTypes::IsCustomStyleActive());
        QCOMPARE(NVXTypes::StyledSystemColor(clInfoBk),
                 services.StylePalette(QStringLiteral("Clear Sky")).color(QPalette::ToolTipBase));
        QCOMPARE(NVXTypes::StyledSystemColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    }

    void switchesAndHighlight() {
        QVERIFY(!NVXTypes::GetFlatBevels());
        NVXTypes::SetFlatBevels(true);
        QVERIFY(NVXTypes::GetFlatBevels());
        // The switch is global, so it is turned off again for whatever runs next.
        NVXTypes::SetFlatBevels(false);
        QVERIFY(!NVXTypes::GetFlatBorders());
        QCOMPARE(NVXTypes::GetHighlightColor(), clInfoBk);
    }

    void editMetrics() {
        QFont font;
        // A size in pixels rather than points keeps the font independent of the screen resolution.
        font.setPixelSize(13);
        const QFontMetrics metrics(font);
        int charWidth = 0, height = 0;
        NVXTypes::GetEditControlMetrics(font, true, charWidth, height);
        // The height is the font height plus 8 with the flag set and plus 6 without it; the
        // character width is the average plus 2.
        QCOMPARE(height, metrics.height() + 8);
        QCOMPARE(charWidth, metrics.averageCharWidth() + 2);
        NVXTypes::GetEditControlMetrics(font, false, charWidth, height);
        QCOMPARE(height, metrics.height() + 6);
        const QRect caption = NVXTypes::CalcCaptionRect(QRect(5, 7, 10, 10), QStringLiteral("Home"), font);
        QCOMPARE(caption.topLeft(), QPoint(5, 7));
        // The rectangle keeps the given corner but not the 10 x 10 size: it has to hold the
        // caption and the width of one more "W".
        QVERIFY(caption.width() >= metrics.horizontalAdvance(QStringLiteral("WHome")));
        QVERIFY(caption.height() >= metrics.height());
    }
};

QTEST_MAIN(TestNVXTypes)
#include "tst_NVXTypes.moc"
