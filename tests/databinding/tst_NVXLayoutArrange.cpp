/*
 * Checks the two calculations behind a multi-field edit panel, with no widget built in the tests:
 * GetEditControlClass picks the kind of control for a field, and Arrange turns items and metrics
 * into grid cells and pixel rectangles. The first is driven by a table of rows over the fields of
 * KindsTable. For the second, the tests fill a vector of TArrangeItem by hand, from layout lines
 * or from default sizes alone, and read Places by the same index. Expected positions are exact
 * numbers, and margins and spacing are left at the defaults of TArrangeMetrics, so a change to
 * those defaults shows up here.
 */
#include "databinding/controls/NVXLayoutControls.h"

#include "databinding/fields/NVFields.h"
#include "databinding/fields/NVLayout.h"
#include "platform/db/ClientDataSet.h"

#include <QTest>

#include <memory>

namespace {

// One field of every kind the panel tells apart; the dataset stays closed.
struct KindsTable {
    TClientDataSet ds;
    KindsTable() {
        // Carries key fields like Team below, yet must come out as a lookup combo box, so the
        // lookup rule has to be tried before the reference rule.
        TField* lookup = ds.AddField<TNVStringField>(QStringLiteral("Lookup"), fkLookup);
        lookup->SetKeyFields(QStringLiteral("Id"));
        ds.AddField<TNVBooleanField>(QStringLiteral("Flag"));
        ds.AddField<TNVStringField>(QStringLiteral("Team"))->SetKeyFields(QStringLiteral("TeamId"));
        ds.AddField<TNVStringField>(QStringLiteral("Name"));
        ds.AddField<TNVStringField>(QStringLiteral("Combo"))->SetExtFieldType(xftComboBox);
        ds.AddField<TNVStringField>(QStringLiteral("ColorBox"))->SetExtFieldType(xftColorBox);
        ds.AddField<TNVStringField>(QStringLiteral("Radio"))->SetExtFieldType(xftRadioGroup);
        ds.AddField<TNVStringField>(QStringLiteral("Image"))->SetExtFieldType(xftImageLink);
        // An integer field, so a number box could claim it; the colour row passes the int option
        // to show that ForColor is decided first.
        ds.AddField<TNVIntegerField>(QStringLiteral("Colour"))->SetForColor(true);
        auto* multi = ds.AddField<TNVStringField>(QStringLiteral("Multi"));
        multi->SetExtFieldType(xftMultiValue);
        multi->SetKeyFields(QStringLiteral("Ids"));
        auto* dates = ds.AddField<TNVStringField>(QStringLiteral("Dates"));
        dates->SetExtFieldType(xftMultiValue);
        dates->SetMultiValueContentType(mcDate);
        ds.AddField<TNVSmallintField>(QStringLiteral("Small"));
        ds.AddField<TNVIntegerField>(QStringLiteral("Int"));
        ds.AddField<TNVCurrencyField>(QStringLiteral("Money"));
        ds.AddField<TNVFloatField>(QStringLiteral("Float"));
        ds.AddField<TNVDateField>(QStringLiteral("Born"));
        ds.AddField<TNVStringField>(QStringLiteral("File"))->SetExtFieldType(xftFileName);
        ds.AddField<TNVStringField>(QStringLiteral("Folder"))->SetExtFieldType(xftDirectory);
        ds.AddField<TNVMemoField>(QStringLiteral("Notes"));
        ds.AddField<TNVMemoField>(QStringLiteral("Rich"))->SetExtMemoFieldType(mftRichText);
        ds.AddField<TNVMemoField>(QStringLiteral("Html"))->SetExtMemoFieldType(mftHTML);
        ds.AddField<TMemoField>(QStringLiteral("PlainMemo"));
        ds.AddField<TWideMemoField>(QStringLiteral("WideMemo"));
        ds.AddField<TNVGraphicField>(QStringLiteral("Photo"));
    }
};

} // namespace

class TestNVXLayoutArrange : public QObject {
    Q_OBJECT
private slots:
    // The control of each kind of field: the first rule that matches wins, from lookups to plain texts.
    void controlClass_data() {
        // An empty line stands for a field without a layout line and reaches GetEditControlClass
        // as a null info; the options are names that the test turns into a set.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<bool>("referenceButtons");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("expected");
        const QStringList none;
        QTest::newRow("lookup") << "Lookup"
                                << "" << false << false << none << int(eccLookupComboBox);
        QTest::newRow("boolean") << "Flag"
                                 << "" << false << false << none << int(eccCheckBox);
        QTest::newRow("reference, width 0, buttons on")
            << "Team"
            << "Team|0|0|0" << false << true << none << int(eccReferenceButtons);
        // Reference buttons need both a width of 0 in the line and the referenceButtons argument;
        // this row drops the argument and the next one the line, and both fall back to a button
        // edit.
        QTest::newRow("reference, width 0, buttons off")
            << "Team"
            << "Team|0|0|0" << false << false << none << int(eccButtonEdit);
        QTest::newRow("reference without a line") << "Team"
                                                  << "" << false << true << none << int(eccButtonEdit);
        QTest::newRow("flagged as reference") << "Name"
                                              << "" << true << false << none << int(eccButtonEdit);
        QTest::newRow("combo box") << "Combo"
                                   << "" << false << false << none << int(eccComboBox);
        QTest::newRow("colour box") << "ColorBox"
                                    << "" << false << false << none << int(eccComboBox);
        QTest::newRow("radio group") << "Radio"
                                     << "" << false << false << none << int(eccRadioGroup);
        QTest::newRow("image link") << "Image"
                                    << "" << false << false << none << int(eccImageLink);
        QTest::newRow("colour") << "Colour"
                                << "" << false << false << QStringList{"int"} << int(eccButtonEdit);
        QTest::newRow("references") << "Multi"
                                    << "" << false << false << none << int(eccMultiValue);
        QTest::newRow("dates are no references") << "Dates"
                                                 << "" << false << false << none << int(eccEdit);
        // The small field takes a number box under either the small or the integer option, while
        // the integer field is refused one under the small option alone: the narrower type fits
        // the wider box, not the reverse.
        QTest::newRow("small, small option")
            << "Small"
            << "" << false << false << QStringList{"small"} << int(eccNumberBox);
        QTest::newRow("small, integer option")
            << "Small"
            << "" << false << false << QStringList{"int"} << int(eccNumberBox);
        QTest::newRow("small, no option") << "Small"
                                          << "" << false << false << none << int(eccCurrencyEdit);
        QTest::newRow("integer, small option")
            << "Int"
            << "" << false << false << QStringList{"small"} << int(eccCurrencyEdit);
        // The same one-way rule holds here: a currency field accepts the currency or the float
        // option, a float field is refused under the currency option, and without a match the
        // result is a currency edit.
        QTest::newRow("currency, currency option")
            << "Money"
            << "" << false << false << QStringList{"currency"} << int(eccNumberBox);
        QTest::newRow("currency, float option")
            << "Money"
            << "" << false << false << QStringList{"float"} << int(eccNumberBox);
        QTest::newRow("float, currency option")
            << "Float"
            << "" << false << false << QStringList{"currency"} << int(eccCurrencyEdit);
        QTest::newRow("float, float option")
            << "Float"
            << "" << false << false << QStringList{"float"} << int(eccNumberBox);
        QTest::newRow("date") << "Born"
                              << "" << false << false << none << int(eccButtonEdit);
        QTest::newRow("file name") << "File"
                                   << "" << false << false << none << int(eccButtonEdit);
        QTest::newRow("folder") << "Folder"
                                << "" << false << false << none << int(eccButtonEdit);
        QTest::newRow("memo") << "Notes"
                              << "" << false << false << none << int(eccMemo);
        QTest::newRow("rich text") << "Rich"
                                   << "" << false << false << none << int(eccRichEdit);
        QTest::newRow("HTML without a viewer") << "Html"
                                               << "" << false << false << none << int(eccMemo);
        QTest::newRow("platform memo") << "PlainMemo"
                                       << "" << false << false << none << int(eccMemo);
        QTest::newRow("wide memo") << "WideMemo"
                                   << "" << false << false << none << int(eccBlob);
        // The last number of the line is the height in rows: at 3 the string field becomes a memo,
        // at 1 it stays a plain edit.
        QTest::newRow("string three rows high") << "Name"
                                                << "Name|20|0|0|3" << false << false << none << int(eccMemo);
        QTest::newRow("string one row high") << "Name"
                                             << "Name|20|0|0|1" << false << false << none << int(eccEdit);
        QTest::newRow("picture") << "Photo"
                                 << "" << false << false << none << int(eccBlob);
    }
    void controlClass() {
        QFETCH(QString, field);
        QFETCH(QString, line);
        QFETCH(bool, flagged);
        QFETCH(bool, referenceButtons);
        QFETCH(QStringList, options);
        QFETCH(int, expected);
        KindsTable table;
        TNumberBoxEditorOptions set;
        if (options.contains(QStringLiteral("small"))) set.Include(nbSmallInt);
        if (options.contains(QStringLiteral("int"))) set.Include(nbInteger);
        if (options.contains(QStringLiteral("currency"))) set.Include(nbCurrency);
        if (options.contains(QStringLiteral("float"))) set.Include(nbFloat);
        std::unique_ptr<TNVLayoutInfo> info;
        if (!line.isEmpty()) info = std::make_unique<TNVLayoutInfo>(1, line);
        QCOMPARE(int(NVXLayoutControls::GetEditControlClass(table.ds.FieldByName(field), flagged, info.get(),
                                                            referenceButtons, set)),
                 expected);
    }

    // Layout lines on a grid of 10-pixel columns and 20-pixel rows, margin 8, inner margin 4, spacing 1:
    // absolute and relative places, explicit and default sizes, a three-row memo, a button edit shrunk
    // to its button, a check box sized to its caption.
    void customLines() {
        TNVCustomLayout layout;
        // The numbers after the name are width, row, column and height. A plus sign counts from
        // the previous control, a width of -1 asks for the default and 0 for a control collapsed
        // to its button. So Name gets width 20 at row 1, column 10.
        layout.SetLines({"Name|20|1|10|1|\"Name\"|LeftMiddle|9|RightJustify", "Born|-1|+1|10|1",
                         "Notes|30|+1|10|3", "Team|0|+3|10|1", "Flag|-1|1|+2|1"});
        std::vector<NVXLayoutControls::TArrangeItem> items(5);
        const auto line = [&](int i) { return layout.GetLayoutItem(i); };
        for (int i = 0; i < 5; ++i)
            items[size_t(i)].Line = line(i);
        items[1].DefaultWidth = 10; // a date: 10 columns, button edit
        items[1].HasButton = items[1].ButtonEdit = true;
        // Defaults that must lose: the line gives Notes width 30 and height 3, and those are
        // expected rather than 28 and 7.
        items[2].DefaultWidth = 28;
        items[2].DefaultHeight = 7;
        items[3].HasButton = items[3].ButtonEdit = true;
        items[4].CheckBox = true;
        items[4].CheckBoxPixels = 55;
        NVXLayoutControls::TArrangeMetrics m;
        m.ColumnPixels = 10;
        m.RowPixels = 20;
        m.PanelWidth = 600;
        m.PanelHeight = 400;
        const NVXLayoutControls::TArrangement a = NVXLayoutControls::Arrange(m, items);
        // Column comes first here, whereas a layout line starts with the width: 20, 1, 10, 1 in
        // the line of Name becomes 10, 1, 20, 1.
        const auto cell = [&](int i) {
            const auto& p = a.Places[size_t(i)];
            return QList<int>{p.Column, p.Row, p.Width, p.Height};
        };
        QCOMPARE(cell(0), (QList<int>{10, 1, 20, 1}));
        // width -1: the default 10, plus the minimum offset 2 and the button's 3
        // "+1" leaves one row free after the previous control
        QCOMPARE(cell(1), (QList<int>{10, 3, 15, 1}));
        // Born occupies row 3, so row 4 is next and +1 leaves it free: row 5. Notes then covers
        // rows 5 to 7, and +3 from row 8 puts Team in row 11.
        QCOMPARE(cell(2), (QList<int>{10, 5, 30, 3}));
        QCOMPARE(cell(3), (QList<int>{10, 11, 3, 1}));
        QVERIFY(a.Places[3].Collapsed);
        // two columns after the collapsed edit; 57 pixels need 6 columns
        QCOMPARE(cell(4), (QList<int>{15, 1, 6, 1}));
        QVERIFY(a.Places[4].AutoSize);
        // One row step is 20 pixels plus spacing 1. That gives x = 112, y = 29 and width 192, the
        // inner margin 4 being taken off on both sides.
        QCOMPARE(a.Places[0].Bounds, QRect(10 * 10 + 8 + 4, 1 * 21 + 8, 20 * 10 - 8, 20));
        // three rows: 3 × 20 + 2 spacings
        QCOMPARE(a.Places[2].Bounds.height(), 62);
        // QRect::right() and bottom() name the last pixel inside, hence the + 1. Notes reaches
        // furthest right and Team furthest down, so the area ends at two different controls.
        QCOMPARE(a.EditAreaWidth, a.Places[2].Bounds.right() + 1);
        QCOMPARE(a.EditAreaHeight, a.Places[3].Bounds.bottom() + 1);
    }

    // Without captions a relative row still counts from the previous control; hidden items take no
    // place; a group box holds the items after it and shows only when one of them is visible.
    void groupsAndHidden() {
        TNVCustomLayout layout;
        // Team has no numbers because it serves as the group box; the lines after it, Born and
        // Role, count their rows from 0 again inside the box.
        layout.SetLines({"Name|10|0|0|1", "Age|5|+1|0|1", "Team", "Born|10|0|0|1", "Role|5|0|0|1"});
        std::vector<NVXLayoutControls::TArrangeItem> items(5);
        for (int i = 0; i < 5; ++i)
            items[size_t(i)].Line = layout.GetLayoutItem(i);
        items[2].GroupBox = true;
        items[2].GroupOffset = 15;
        items[4].Visible = false;
        NVXLayoutControls::TArrangeMetrics m;
        m.ColumnPixels = 10;
        m.RowPixels = 20;
        m.DisplayCaptions = false;
        m.PanelWidth = 300;
        const NVXLayoutControls::TArrangement a = NVXLayoutControls::Arrange(m, items);
        QCOMPARE(a.Places[1].Row, 2);
        QCOMPARE(a.Places[1].Bounds.top(), 2 * 21 + 8);
        QVERIFY(a.Places[2].Visible);
        QCOMPARE(a.Places[2].Bounds, QRect(0, a.Places[1].Bounds.bottom() + 1, 300, 8 + 15 + 20 + 15));
        // Relative to the box, not the panel: x = 8 + 4 = 12 and y = 23, although the box itself
        // starts at y = 50 + 20 = 70.
        QCOMPARE(a.Places[3].Bounds.topLeft(), QPoint(12, 8 + 15));
        QVERIFY(!a.Places[4].Visible);
        QCOMPARE(a.EditAreaHeight, a.Places[2].Bounds.bottom() + 1);
        // Role is hidden already, so hiding Born leaves the box without a visible control and it
        // has to disappear as well.
        items[3].Visible = false;
        QVERIFY(!NVXLayoutControls::Arrange(m, items).Places[2].Visible);
    }

    // The flowing arrangements, in columns and rows: one line, one column, lines wrapping at the panel's
    // width (and before every large field), columns wrapping at its height.
    void flowing_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<QList<QPoint>>("cells");
        // widths 10+2, 5+2, a large 8x3 field, 10+2; a caption row above each control
        QTest::newRow("single line") << int(meSingleLine) << QList<QPoint>{{0, 1}, {13, 1}, {21, 1}, {32, 1}};
        // Each control advances the row by its height plus one caption row: 1, 3, 5, and after the
        // three-row field 5 + 3 + 1 = 9.
        QTest::newRow("single column")
            << int(meSingleColumn) << QList<QPoint>{{0, 1}, {0, 3}, {0, 5}, {0, 9}};
        // The third field starts a new line, as BreaksLine asks; it would not fit anyway, since 21
        // + 10 columns make 310 pixels against 300. The fourth follows it at column 0 + 10 + 1 =
        // 11.
        QTest::newRow("horizontal") << int(meHorizontal) << QList<QPoint>{{0, 1}, {13, 1}, {0, 3}, {11, 3}};
        // The panel is 130 pixels high. At row 5 the large field would end at 5 × 21 + 8 + 62 =
        // 175, so it opens a column at 12 + 1 = 13; the fourth would end at 133, so it opens
        // another at 13 + 10 + 1 = 24.
        QTest::newRow("vertical") << int(meVertical) << QList<QPoint>{{0, 1}, {0, 3}, {13, 1}, {24, 1}};
    }
    void flowing() {
        QFETCH(int, layout);
        QFETCH(QList<QPoint>, cells);
        std::vector<NVXLayoutControls::TArrangeItem> items(4);
        items[0].DefaultWidth = 10;
        items[1].DefaultWidth = 5;
        items[2].DefaultWidth = 8;
        items[2].DefaultHeight = 3;
        items[2].BreaksLine = true;
        items[3].DefaultWidth = 10;
        items[3].LabelColumns = 11; // a caption wider than the field
        NVXLayoutControls::TArrangeMetrics m;
        m.Layout = TNVXMultiEditLayout(layout);
        m.ColumnPixels = 10;
        m.RowPixels = 20;
        m.PanelWidth = 300;
        m.PanelHeight = 130;
        const NVXLayoutControls::TArrangement a = NVXLayoutControls::Arrange(m, items);
        QList<QPoint> placed;
        for (const auto& p : a.Places)
            placed.append(QPoint(p.Column, p.Row));
        QCOMPARE(placed, cells);
        // 12 is the default 10 plus the offset 2, which already covers the 11-column caption, so
        // the caption adds nothing.
        QCOMPARE(a.Places[3].Width, 12);
        QCOMPARE(a.Places[2].Width, 10);
    }
};

QTEST_MAIN(TestNVXLayoutArrange)
#include "tst_NVXLayoutArrange.moc"
