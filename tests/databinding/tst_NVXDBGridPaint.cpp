#include "databinding/grid/NVXDBGridPaint.h"

#include "DBGridForm.h"
#include "common/ErrorRecorder.h"
#include "controls/style/NVXTypes.h"
#include "controls/style/StyleServices.h"
#include "databinding/grid/NVXDBGrid.h"
#include "platform/Exceptions.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTest>

namespace {

using namespace NVXDBGridPaint;

QImage Cells(TNVXDbGrid* grid) {
    return grid->viewport()->grab().toImage();
}

QRect Cell(TNVXDbGrid* grid, int row, int column) {
    return grid->visualRect(grid->model()->index(row, column));
}

// The colour just inside a cell's top-left corner, where no text goes.
QColor Background(const QImage& image, const QRect& cell) {
    return image.pixelColor(cell.left() + 1, cell.top() + 1);
}

// The colour as a painter puts it on an image: 8 bits a channel.
QColor Styled(TColor color) {
    return QColor(NVXTypes::StyledSystemColor(color).rgb());
}

// Puts the System style back whatever a test activated.
struct TStyleGuard {
    ~TStyleGuard() { TStyleServices::Instance().SetActiveStyle(QStringLiteral("System")); }
};

} // namespace

class TestNVXDBGridPaint : public QObject {
    Q_OBJECT
private slots:
    // Rows: one line is the text and 3 pixels, several lines 1 pixel each apart, the margin above and
    // below, the rule of ruled rows on every line.
    void rowHeights_data() {
        QTest::addColumn<int>("textHeight");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("margin");
        QTest::addColumn<bool>("rowLines");
        QTest::addColumn<int>("height");
        QTest::newRow("bare line") << 15 << 1 << 0 << false << 18;
        QTest::newRow("ruled line") << 15 << 1 << 0 << true << 19;
        QTest::newRow("margin 2 adds 4") << 15 << 1 << 2 << true << 23;
        QTest::newRow("three lines") << 15 << 3 << 0 << false << 48;
        QTest::newRow("three ruled lines with margin") << 15 << 3 << 2 << true << 55;
    }
    void rowHeights() {
        QFETCH(int, textHeight);
        QFETCH(int, lines);
        QFETCH(int, margin);
        QFETCH(bool, rowLines);
        QFETCH(int, height);
        QCOMPARE(DefaultRowHeight(textHeight, lines, margin, rowLines), height);
    }

    // The grid measures "Wg" in its own font; the rows and the title row take the heights.
    void gridRowHeights_data() {
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("rowLines");
        QTest::addColumn<int>("extra");
        QTest::newRow("no margin") << 0 << 1 << false << 3;
        QTest::newRow("no margin, ruled") << 0 << 1 << true << 4;
        QTest::newRow("margin 2, ruled") << 2 << 1 << true << 8;
    }
    void gridRowHeights() {
        QFETCH(int, margin);
        QFETCH(int, lines);
        QFETCH(bool, rowLines);
        QFETCH(int, extra);
        TDBGridForm<> f;
        f.grid->SetRowMargin(margin);
        f.grid->SetLinesPerRow(lines);
        TDBGridOptions options = f.grid->Options();
        options.setFlag(dgRowLines, rowLines);
        f.grid->SetOptions(options);
        f.Show();
        const int text = QFontMetrics(f.grid->font()).size(Qt::TextSingleLine, QStringLiteral("Wg")).height();
        QCOMPARE(f.grid->GetDefaultRowHeight(), text + extra);
        QCOMPARE(f.grid->rowHeight(0), text + extra);
        const int title =
            QFontMetrics(f.grid->TitleFont()).size(Qt::TextSingleLine, QStringLiteral("Wg")).height();
        QCOMPARE(f.grid->horizontalHeader()->height(), title + 4 + (rowLines ? 1 : 0));
    }

    // The row offset centres one line in its share of the row; halves round to even.
    void rowOffsets_data() {
        QTest::addColumn<int>("cellHeight");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("offset");
        QTest::newRow("one line") << 22 << 2 << 1 << 3;
        QTest::newRow("no margin") << 18 << 0 << 1 << 1;
        QTest::newRow("three lines") << 52 << 2 << 3 << 19;
        QTest::newRow("halves to even") << 17 << 0 << 2 << 5; // 17/2 -> 8, (17-8)/2 -> 4
    }
    void rowOffsets() {
        QFETCH(int, cellHeight);
        QFETCH(int, margin);
        QFETCH(int, lines);
        QFETCH(int, offset);
        QCOMPARE(RowOffset(cellHeight, margin, lines), offset);
    }

    // One-line texts: 3 pixels in from the side they align to, 2 pixels below the row offset.
    void textRects_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("left") << int(taLeftJustify) << QRect(13, 25, 40, 15);
        QTest::newRow("right") << int(taRightJustify) << QRect(67, 25, 40, 15);
        QTest::newRow("centre") << int(taCenter) << QRect(40, 25, 40, 15);
    }
    void textRects() {
        QFETCH(int, alignment);
        QFETCH(QRect, rect);
        QCOMPARE(TextRect(QRect(10, 20, 100, 22), TAlignment(alignment), 40, 15, 2, 1), rect);
    }

    // The check box: a square of the cell height less 1 by the column's alignment, inset by the row
    // offset at top and bottom.
    void checkBoxRects_data() {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("left") << int(taLeftJustify) << QRect(10, 23, 21, 15);
        QTest::newRow("right") << int(taRightJustify) << QRect(89, 23, 21, 15);
        QTest::newRow("centre") << int(taCenter) << QRect(50, 23, 21, 15);
    }
    void checkBoxRects() {
        QFETCH(int, alignment);
        QFETCH(QRect, rect);
        QCOMPARE(CheckBoxRect(QRect(10, 20, 100, 22), TAlignment(alignment), 2, 1), rect);
    }

    // The arrow's square sits at the title's right end, or its left end for a right-aligned title; a
    // title narrower than high has none. The triangle's side is half the height, its apex up or down.
    void sortArrowGeometry() {
        QCOMPARE(SortArrowSquare(QRect(0, 0, 80, 20), taLeftJustify), QRect(60, 0, 20, 20));
        QCOMPARE(SortArrowSquare(QRect(0, 0, 80, 20), taCenter), QRect(60, 0, 20, 20));
        QCOMPARE(SortArrowSquare(QRect(5, 0, 80, 20), taRightJustify), QRect(5, 0, 20, 20));
        QVERIFY(SortArrowSquare(QRect(0, 0, 19, 20), taLeftJustify).isEmpty());

        const QRect square(60, 0, 20, 20);
        const QPolygon up = SortArrowTriangle(square, soAscending);
        QCOMPARE(up.size(), 3);
        QCOMPARE(up.point(2).x() - up.point(1).x(), 10);
        QVERIFY(up.point(0).y() < up.point(1).y());
        QCOMPARE(up.point(1).y(), up.point(2).y());
        QVERIFY(square.contains(up.boundingRect()));
        const QPolygon down = SortArrowTriangle(square, soDescending);
        QVERIFY(down.point(0).y() > down.point(1).y());
        QVERIFY(SortArrowTriangle(square, soNone).isEmpty());
    }

    // Ticked, unticked and null values show the style's box in those states, disabled-looking in a
    // disabled grid: the cell is exactly what the style draws in the check box square.
    void checkBoxes_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    void checkBoxes() {
        QFETCH(bool, enabled);
        TDBGridForm<> f;
        f.Show();
        f.ds.SetRecNo(8); // none of the sampled rows is the current one
        f.grid->setEnabled(enabled);
        const QImage cells = Cells(f.grid);
        const QList<QStyle::StateFlag> states = {QStyle::State_Off, QStyle::State_On, QStyle::State_NoChange};
        QList<QImage> drawn;
        for (int row = 0; row < 3; ++row) {
            const QRect cell = Cell(f.grid, row, 2);
            const QRect place = CheckBoxRect(cell, taCenter, f.grid->RowMargin(), 1);
            const int side = qMin(place.width(), place.height());
            const QRect box(place.left() + (place.width() - side) / 2,
                            place.top() + (place.height() - side) / 2, side, side);
            QImage expected(cells.size(), cells.format());
            expected.fill(Background(cells, cell));
            {
                QPainter painter(&expected);
                QStyleOptionButton option;
                option.initFrom(f.grid);
                option.rect = box;
                option.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) | states[row];
                f.grid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, f.grid);
            }
            QCOMPARE(cells.copy(box), expected.copy(box));
            drawn << cells.copy(box);
        }
        QVERIFY(drawn[0] != drawn[1]);
        QVERIFY(drawn[1] != drawn[2]);
        QVERIFY(drawn[0] != drawn[2]);
    }

    // Odd records take the alternate colour, even ones the column's; the current row the highlight
    // colour, its selected cell the selection colour; a colour field's value colours its cell.
    void colours() {
        TDBGridForm<> f;
        f.Show();
        f.grid->ShowColumnByField(f.Field("Tint"), true);
        f.ds.SetRecNo(5);
        QImage cells = Cells(f.grid);
        QCOMPARE(Background(cells, Cell(f.grid, 0, 1)), Styled(clBtnFace));
        QCOMPARE(Background(cells, Cell(f.grid, 1, 1)), Styled(clWindow));
        QCOMPARE(Background(cells, Cell(f.grid, 4, 1)), Styled(clInfoBk));
        QCOMPARE(Background(cells, Cell(f.grid, 4, 0)), Styled(clHighlight));
        QCOMPARE(Background(cells, Cell(f.grid, 1, 6)), QColor(Qt::red));
        QCOMPARE(Background(cells, Cell(f.grid, 0, 6)), Styled(clBtnFace));

        // the current record's colour field shows the highlight colour, not its own
        f.ds.SetRecNo(2);
        cells = Cells(f.grid);
        QCOMPARE(Background(cells, Cell(f.grid, 1, 6)), Styled(clInfoBk));

        // without the current-row highlight the current row keeps its row colour
        f.grid->SetHighlightCurrRow(false);
        f.grid->SetAlternateRowColor(false);
        cells = Cells(f.grid);
        QCOMPARE(Background(cells, Cell(f.grid, 1, 6)), QColor(Qt::red));
        QCOMPARE(Background(cells, Cell(f.grid, 1, 1)), Styled(clWindow));
        QCOMPARE(Background(cells, Cell(f.grid, 0, 1)), Styled(clWindow));
    }

    // An inserted record has no record number yet: it never takes the alternate colour.
    void insertedRowNeverAlternates() {
        TDBGridForm<> f;
        f.grid->SetHighlightCurrRow(false);
        f.Show();
        f.ds.Insert();
        QCOMPARE(f.grid->CurrentRow(), 0);
        const QImage cells = Cells(f.grid);
        QCOMPARE(Background(cells, Cell(f.grid, 0, 1)), Styled(clWindow));
        QCOMPARE(Background(cells, Cell(f.grid, 1, 1)), Styled(clBtnFace)); // record 1, moved down
        f.ds.Cancel();
    }

    // The alternate colour is read when painting: a style switch changes it.
    void alternateColourFollowsStyle() {
        const TStyleGuard guard;
        TDBGridForm<> f;
        f.Show();
        f.ds.SetRecNo(8);
        TStyleServices::Instance().SetActiveStyle(QStringLiteral("Charcoal Ember"));
        const QImage cells = Cells(f.grid);
        QCOMPARE(Background(cells, Cell(f.grid, 0, 1)), TNVXDbGrid::AlternateColor());
        QCOMPARE(TNVXDbGrid::AlternateColor(), Styled(clWindow));
        QVERIFY(Styled(clWindow) != QColor(Qt::white));
    }

    // The events run in their order once a cell: the background colour (whose answer paints the cell),
    // then the draw event after the text, or before the check box, which paints over what it drew.
    void paintingEvents() {
        TDBGridForm<> f;
        f.Show();
        f.ds.SetRecNo(20);
        QStringList events;
        f.grid->OnBkCellColorAssign = [&](TColumn* column, bool current, TColor& color) {
            if (column->FieldName == QLatin1String("Name") && !current) color = clYellow;
            events << QStringLiteral("colour %1 %2").arg(column->FieldName).arg(current);
        };
        f.grid->OnDrawColumnCell = [&](TNVXDbGrid*, QPainter& canvas, const QRect& rect, int, TColumn* column,
                                       TGridDrawState) {
            events << QStringLiteral("draw %1").arg(column->FieldName);
            if (column->FieldName != QLatin1String("Name")) canvas.fillRect(rect, Qt::magenta);
        };
        events.clear();
        QImage image(200, 40, QImage::Format_ARGB32);
        QPainter painter(&image);
        f.grid->PaintCell(painter, QRect(0, 0, 100, 20), 0, 1);
        f.grid->PaintCell(painter, QRect(100, 0, 100, 20), 0, 2);
        f.grid->PaintCell(painter, QRect(0, 20, 100, 20), 0, 0);
        painter.end();
        QCOMPARE(events, QStringList({"colour Name 0", "draw Name", "colour Done 0", "draw Done",
                                      "colour Num 0", "draw Num"}));
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::yellow));
        QVERIFY(image.pixelColor(101, 1) != QColor(Qt::magenta)); // the check box cell is filled again
        QCOMPARE(image.pixelColor(1, 21), QColor(Qt::magenta));

        events.clear();
        f.ds.SetRecNo(1);
        Cells(f.grid);
        QVERIFY(events.contains(QStringLiteral("colour Name 1")));
        QVERIFY(events.contains(QStringLiteral("colour Name 0")));

        // a handler's error leaves the painting to the error reporter
        const TErrorRecorder errors;
        f.grid->OnDrawColumnCell = [](TNVXDbGrid*, QPainter&, const QRect&, int, TColumn*, TGridDrawState) {
            throw Exception(QStringLiteral("draw failed"));
        };
        QPainter again(&image);
        f.grid->PaintCell(again, QRect(0, 0, 100, 20), 0, 1);
        QCOMPARE(errors.Messages(), QStringList({"draw failed"}));
        QVERIFY(!f.grid->DrawingCurrentRecord());
    }

    // A memo column over three lines wraps its words onto the lower lines.
    void memoWraps() {
        TDBGridForm<> f;
        f.Show();
        f.grid->horizontalHeader()->resizeSection(5, 90);
        const auto inkBelowFirstLine = [&] {
            const QImage cells = Cells(f.grid);
            const QRect cell = Cell(f.grid, 1, 5);
            const int firstLineEnd = cell.top() + cell.height() / f.grid->LinesPerRow();
            int ink = 0;
            for (int y = firstLineEnd + 1; y < cell.bottom() - 1; ++y)
                for (int x = cell.left() + 2; x < cell.right() - 2; ++x)
                    if (cells.pixelColor(x, y).lightness() < 100) ++ink;
            return ink;
        };
        f.grid->SetLinesPerRow(3);
        QVERIFY(f.grid->rowHeight(1) > 3 * QFontMetrics(f.grid->font()).height());
        QVERIFY(inkBelowFirstLine() > 20);
        if (!qEnvironmentVariableIsEmpty("GRID_PNG")) f.form.grab().save(qEnvironmentVariable("GRID_PNG"));
    }
};

QTEST_MAIN(TestNVXDBGridPaint)
#include "tst_NVXDBGridPaint.moc"
