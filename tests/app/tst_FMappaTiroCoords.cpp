/*
 * Checks how a click in a container is mapped onto a picture scaled to fit and centred inside it.
 * Each table row gives the container, image and click together with the expected rectangle,
 * margins and results. One routine feeds the row to a fresh TCoordsInfo, compares the results,
 * then converts the court point back to the container. A separate test covers the state without a
 * click.
 */
#include "app/live/FMappaTiroCoords.h"

#include <QTest>

class tst_FMappaTiroCoords : public QObject {
    Q_OBJECT

private slots:
    // The values streamed into each row must follow the order and types of these columns.
    void geometry_data() {
        QTest::addColumn<QSize>("container");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QRect>("mappaRect");
        QTest::addColumn<QPoint>("offsets");
        QTest::addColumn<bool>("onPicture");
        QTest::addColumn<QPoint>("coords");
        QTest::addColumn<QPoint>("pixel");
        const QPoint none(-1, -1);
        // a wide container: margins left and right, the rectangle one pixel wider than shown
        QTest::newRow("wide, top left of the picture")
            << QSize(800, 400) << QSize(400, 400) << QPoint(200, 0) << QRect(0, 0, 401, 400) << QPoint(200, 0)
            << true << QPoint(0, 0) << QPoint(0, 0);
        // The click is 400 from the left margin, in a rectangle 401 wide: 400 x 10000 / 401 =
        // 9975.06, so 9975. The margin comes from the shown width, (800 - 400) / 2 = 200; with 401
        // it would be 199.
        QTest::newRow("wide, last pixel of the picture")
            << QSize(800, 400) << QSize(400, 400) << QPoint(600, 399) << QRect(0, 0, 401, 400)
            << QPoint(200, 0) << true << QPoint(9975, 9975) << QPoint(399, 399);
        QTest::newRow("wide, left margin")
            << QSize(800, 400) << QSize(400, 400) << QPoint(199, 10) << QRect(0, 0, 401, 400)
            << QPoint(200, 0) << false << none << none;
        // a point in the right margin would give more than 10000: it places nothing
        QTest::newRow("wide, right margin")
            << QSize(800, 400) << QSize(400, 400) << QPoint(601, 10) << QRect(0, 0, 401, 400)
            << QPoint(200, 0) << false << none << none;
        // Court coordinates round but picture pixels drop the fraction: 200 x 10000 / 401 = 4987.5
        // and a bit gives 4988, while 200 x 400 / 401 = 199.5 and a bit gives 199.
        QTest::newRow("tall, middle")
            << QSize(400, 800) << QSize(400, 400) << QPoint(200, 400) << QRect(0, 0, 400, 401)
            << QPoint(0, 200) << true << QPoint(5000, 4988) << QPoint(200, 199);
        QTest::newRow("tall, bottom margin")
            << QSize(400, 800) << QSize(400, 400) << QPoint(10, 601) << QRect(0, 0, 400, 401)
            << QPoint(0, 200) << false << none << none;
        QTest::newRow("tall, top margin") << QSize(400, 800) << QSize(400, 400) << QPoint(10, 199)
                                          << QRect(0, 0, 400, 401) << QPoint(0, 200) << false << none << none;
        QTest::newRow("same proportions, no margins")
            << QSize(500, 500) << QSize(400, 400) << QPoint(250, 499) << QRect(0, 0, 500, 500) << QPoint(0, 0)
            << true << QPoint(5000, 9980) << QPoint(200, 399);
        // 10000 / 32 = 312.5 and 3 x 312.5 = 937.5: halves go to the even neighbour
        QTest::newRow("halves to even")
            << QSize(32, 32) << QSize(32, 32) << QPoint(1, 3) << QRect(0, 0, 32, 32) << QPoint(0, 0) << true
            << QPoint(312, 938) << QPoint(1, 3);
        // an odd spare width: the left margin is its lower half
        QTest::newRow("odd margin") << QSize(801, 400) << QSize(400, 400) << QPoint(200, 0)
                                    << QRect(0, 0, 401, 400) << QPoint(200, 0) << true << QPoint(0, 0)
                                    << QPoint(0, 0);
        // The height decides the scale, 300 / 400 = 0.75, so the picture is 375 wide and the left
        // margin is 325 / 2, cut to 162. Across, 375 x 10000 / 376 gives 9973.
        QTest::newRow("fractional scale")
            << QSize(700, 300) << QSize(500, 400) << QPoint(162 + 375, 150) << QRect(0, 0, 376, 300)
            << QPoint(162, 0) << true << QPoint(9973, 5000) << QPoint(498, 200);
        QTest::newRow("empty picture") << QSize(700, 300) << QSize(0, 0) << QPoint(10, 10)
                                       << QRect(0, 0, 0, 0) << QPoint(0, 0) << false << none << none;
    }
    void geometry() {
        QFETCH(QSize, container);
        QFETCH(QSize, image);
        QFETCH(QPoint, click);
        QFETCH(QRect, mappaRect);
        QFETCH(QPoint, offsets);
        QFETCH(bool, onPicture);
        QFETCH(QPoint, coords);
        QFETCH(QPoint, pixel);
        TCoordsInfo info(container, image);
        // The click comes before any reading, because the rectangle is empty while no click is
        // set.
        info.SetClickPoint(click);
        QCOMPARE(info.MappaRect(), mappaRect);
        QCOMPARE(QPoint(info.MappaRectOffsetX(), info.MappaRectOffsetY()), offsets);
        QCOMPARE(info.IsClickPointOnPicture(), onPicture);
        // Rows off the picture carry only placeholders for coords and pixel, so they stop here.
        if (!onPicture) return;
        // The click goes in relative to the container and is read back relative to the picture's
        // corner: (600, 399) becomes (400, 399).
        QCOMPARE(info.ClickPoint(), click - offsets);
        QCOMPARE(info.ClickCoords(), coords);
        QVERIFY(info.ClickCoords().x() >= 0 && info.ClickCoords().x() <= 10000);
        QVERIFY(info.ClickCoords().y() >= 0 && info.ClickCoords().y() <= 10000);
        QCOMPARE(info.PicturePixel(), pixel);
        // and back: the court point lands where it was clicked, give or take the rounding
        const QPoint back = info.CourtToContainer(coords);
        QVERIFY2(qAbs(back.x() - click.x()) <= 1 && qAbs(back.y() - click.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(back.x()).arg(back.y())));
    }

    void unsetClickPointHasNoRectangle() {
        TCoordsInfo info(QSize(800, 400), QSize(400, 400));
        info.SetClickPoint(QPoint(300, 100));
        QVERIFY(info.IsClickPointSet());
        info.ResetClickPoint();
        QCOMPARE(info.ClickPoint(), QPoint(-1, -1));
        // Setting (-1, -1) counts as no click, the same value a reset leaves behind.
        info.SetClickPoint(QPoint(-1, -1));
        QVERIFY(!info.IsClickPointSet());
        // Empty although both sizes are valid.
        QCOMPARE(info.MappaRect(), QRect(0, 0, 0, 0));
        QCOMPARE(info.MappaRectOffsetX(), 0);
        QVERIFY(!info.IsClickPointOnPicture());
    }
};

QTEST_GUILESS_MAIN(tst_FMappaTiroCoords)
#include "tst_FMappaTiroCoords.moc"
