/*
 * Tests a group of small controls: a list box read and written as delimited text, an edit, an
 * auto-sizing check box, a button with a registered default look, and an image list cut from
 * strips. The image tests write their own pictures to a temporary folder, in colours computed from
 * the tile position, so the expected pixels come from the same function as the drawn ones. The
 * registered button look is shared between buttons and has to be cleared after use.
 */
#include "controls/edits/NVXCtrls.h"

#include "common/Failure.h"
#include "common/TestFiles.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The colour of the strip's tile in row r, column c.
QColor tileColor(int r, int c) {
    // Steps the hue by 50 degrees per tile, counted in rows of three. Row 1, column 2 gives (3 +
    // 2) * 50 = 250, so the six tiles of a 96 x 64 strip have the hues 0 to 250 and no two are
    // alike.
    return QColor::fromHsv((r * 3 + c) * 50 % 360, 200, 220);
}

// A strip of 32 x 32 tiles, each of its own colour, with a magenta bottom-left pixel (the colour the
// image list makes transparent).
QString writeStrip(const QTemporaryDir& dir, int width, int height) {
    QImage strip(width, height, QImage::Format_RGB32);
    // Integer division turns a pixel into its tile: x = 70 is in column 2. In a strip 100 wide the
    // last four pixels fall into a partial column 3.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            strip.setPixelColor(x, y, tileColor(y / 32, x / 32));
    // Rows 31, 63 and so on are the bottom rows of the tiles, and x in steps of 32 is their left
    // edge. This must follow the fill, which would paint over the marks.
    for (int y = 31; y < height; y += 32)
        for (int x = 0; x < width; x += 32)
            strip.setPixelColor(x, y, Qt::magenta);
    QString path = dir.filePath(QStringLiteral("strip%1x%2.png").arg(width).arg(height));
    // PNG is lossless, so the magenta and the tile colours come back exactly and can be compared
    // pixel by pixel.
    strip.save(path);
    return path;
}

QStringList itemTexts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

} // namespace

class TestNVXCtrls : public QObject {
    Q_OBJECT
private slots:
    void textDelimitedReads_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty item inside") << QStringList{"a", "", "b"} << "a;;b";
        // Reading can lose an item: this list gives the same text as one holding only "b".
        QTest::newRow("leading empty item leaves no separator") << QStringList{"", "b"} << "b";
        QTest::newRow("trailing empty item") << QStringList{"a", ""} << "a;";
        QTest::newRow("blanks kept") << QStringList{" a ", "b"} << " a ;b";
        QTest::newRow("none") << QStringList{} << "";
    }
    void textDelimitedReads() {
        QFETCH(QStringList, items);
        QFETCH(QString, text);
        TNVXListBox list;
        list.addItems(items);
        QCOMPARE(list.TextDelimited(), text);
        QCOMPARE(list.IsEmpty(), items.isEmpty());
    }

    void textDelimitedWrites_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        // A separator ends a piece, so "a;;b;" has three pieces and nothing follows the last
        // separator. Text after the last separator counts as a piece too, as in "a;b".
        QTest::newRow("trailing separator adds nothing") << "a;;b;" << QStringList{"a", "", "b"};
        QTest::newRow("lone separator") << ";" << QStringList{""};
        QTest::newRow("last piece") << "a;b" << QStringList{"a", "b"};
        QTest::newRow("no trimming") << " a ; b" << QStringList{" a ", " b"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void textDelimitedWrites() {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        TNVXListBox list;
        // Items already there show that writing replaces the contents and does not add to them.
        list.addItems({"old", "items"});
        list.SetTextDelimited(text);
        QCOMPARE(itemTexts(list), items);
    }

    void anEditIsEmptyUntilSomethingIsTyped() {
        TNVXEdit edit;
        QVERIFY(edit.IsEmpty());
        // Reads the same answer by name through the meta-object system, which needs it declared as
        // a property.
        QVERIFY(edit.property("IsEmpty").toBool());
        // A single blank counts as content, so the edit does not trim before it decides.
        QTest::keyClick(&edit, Qt::Key_Space);
        QVERIFY(!edit.IsEmpty());
    }

    // An auto-sized box with its text on the left keeps its right edge (where its box is) as its caption
    // grows; one with its text on the right keeps its left edge.
    void aCheckBoxKeepsTheEdgeOfItsBox_data() {
        QTest::addColumn<bool>("textOnLeft");
        QTest::newRow("text on the left") << true;
        QTest::newRow("text on the right") << false;
    }
    void aCheckBoxKeepsTheEdgeOfItsBox() {
        QFETCH(bool, textOnLeft);
        QWidget panel;
        auto* box = new TNVXCheckBox(&panel);
        box->setGeometry(100, 20, 80, 20);
        box->SetAlignment(textOnLeft ? Qt::AlignLeft : Qt::AlignRight);
        box->SetCaption(QStringLiteral("On"));
        const QRect small = box->geometry();
        box->SetCaption(QStringLiteral("Overtime periods played"));
        const QRect large = box->geometry();
        QCOMPARE(large.size(), box->sizeHint());
        QVERIFY(large.width() > small.width());
        if (textOnLeft) {
            QCOMPARE(large.right(), small.right());
            // QRect::right() is left + width - 1, here 100 + 80 - 1 = 179: the right edge of the
            // geometry given at first, before either caption was set.
            QCOMPARE(small.right(), 179);
        } else {
            QCOMPARE(large.left(), small.left());
            QCOMPARE(small.left(), 100);
        }
        box->SetAutoSize(false);
        box->SetCaption(QStringLiteral("x"));
        QCOMPARE(box->geometry(), large);
    }

    // A button asking for the stock style takes the registered default; one asking for another keeps it.
    void buttonsTakeTheRegisteredAppearance_data() {
        QTest::addColumn<QString>("buttonClass");
        QTest::addColumn<QStringList>("style");
        const TStyledButtonDefaults stock;
        QTest::newRow("stock") << stock.Class << QStringList{"Bootstrap", "Primary", "Normal"};
        // Only the class differs from the stock style, and that is enough to keep the registered
        // default out of all three parts.
        QTest::newRow("own class") << "Surf" << QStringList{stock.Family, "Surf", stock.Appearance};
    }
    void buttonsTakeTheRegisteredAppearance() {
        QFETCH(QString, buttonClass);
        QFETCH(QStringList, style);
        const TStyledButtonDefaults stock;
        // Built before the registration, to show below that a later default does not restyle an
        // existing button.
        const TNVXButton before(nullptr, stock.Family, buttonClass, stock.Appearance);
        TNVXButton::RegisterDefaultAppearance(QStringLiteral("Bootstrap"), QStringLiteral("Primary"),
                                              QStringLiteral("Normal"));
        const TNVXButton button(nullptr, stock.Family, buttonClass, stock.Appearance);
        // Cleared before the comparisons, since a failing one returns at once and the next row
        // would start with the default still registered.
        TNVXButton::RegisterDefaultAppearance({}, {}, {});
        QCOMPARE((QStringList{button.StyleFamily(), button.StyleClass(), button.StyleAppearance()}), style);
        QCOMPARE(before.StyleClass(), buttonClass);
        QCOMPARE(before.StyleFamily(), stock.Family);
    }

    // 32 x 32 tiles: a strip whose sides are multiples gives every tile, row by row; a side that is not
    // gives one tile, its first.
    void imageListStrips_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QList<QPoint>>("tiles"); // (column, row) of each image, in order
        QTest::newRow("96 x 64") << 96 << 64 << QList<QPoint>{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
        // 100 is no multiple of 32, so only the first column is taken, while 64 still gives two
        // rows.
        QTest::newRow("100 x 64") << 100 << 64 << QList<QPoint>{{0, 0}, {0, 1}};
        QTest::newRow("32 x 32") << 32 << 32 << QList<QPoint>{{0, 0}};
    }
    void imageListStrips() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QList<QPoint>, tiles);
        QTemporaryDir dir;
        TNVXImageList list(QSize(32, 32));
        list.LoadImages(writeStrip(dir, width, height));
        QCOMPARE(list.Count(), tiles.size());
        for (int i = 0; i < tiles.size(); ++i) {
            const QImage image = list.Image(i).toImage();
            QCOMPARE(image.size(), QSize(32, 32));
            // The points hold column and row as x and y, so they are swapped for tileColor. The
            // middle of the tile is far from its transparent corner.
            QCOMPARE(image.pixelColor(16, 16).rgb(), tileColor(tiles.at(i).y(), tiles.at(i).x()).rgb());
            QCOMPARE(image.pixelColor(0, 31).alpha(), 0);
            // The neighbour of the transparent pixel stays opaque, so only the matching colour is
            // cut out.
            QCOMPARE(image.pixelColor(1, 31).alpha(), 255);
        }
    }

    void imageListFailures() {
        QTemporaryDir dir;
        TNVXImageList list(QSize(32, 32));
        list.LoadImages(writeStrip(dir, 64, 32));
        const QString text = dir.filePath(QStringLiteral("notes.txt"));
        WriteFile(text, "no picture here");
        QCOMPARE(
            FailureOf([&] { list.LoadImages(text); }),
            (QPair<QString, QString>(
                "EInvalidGraphic", QStringLiteral("Error loading file %1: incompatible format!").arg(text))));
        QCOMPARE(FailureOf([&] { list.LoadImages(dir.filePath(QStringLiteral("gone.png"))); }).first,
                 QStringLiteral("EFOpenError"));
        // The two images of the 64 x 32 strip are still there: a load that fails leaves the list
        // as it was.
        QCOMPARE(list.Count(), 2);
    }
};

QTEST_MAIN(TestNVXCtrls)
#include "tst_NVXCtrls.moc"
