/*
 * Checks that the built-in picture source delivers every named button picture in the right size
 * and colour, gives nothing for other names, and feeds the glyph drawing. One table lists name,
 * size and expected ink, and its test slot reduces each picture to a single colour through inkOf
 * before comparing. The last slot goes through DrawKindGlyph instead and only asks whether
 * anything was painted.
 */
#include "controls/style/ButtonStylesAttributes.h"
#include "controls/style/ButtonStylesPictures.h"

#include <QPainter>
#include <QTest>

// The pictures of the button kinds, the shield and the command-link arrows come from the icon set,
// coloured by meaning; disabled ones are grey.
class tst_ButtonStylesPictures : public QObject {
    Q_OBJECT

    // The colour of the most opaque pixel, or an invalid colour for an empty picture.
    static QColor inkOf(const QImage& image) {
        // Antialiased edges are partly transparent, so the highest alpha leads to the pure ink. On
        // a tie the first pixel in row order wins, and a picture that never reaches alpha 255
        // yields an invalid colour too.
        QColor ink;
        int alpha = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > alpha) {
                    alpha = c.alpha();
                    ink = c;
                }
            }
        return alpha == 255 ? ink : QColor();
    }

private slots:
    void everyNamedPictureIsDrawn_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<QColor>("ink");
        // QColor ignores the alpha bits of such a number and makes the colour opaque.
        const QColor green(0x2e7d32), red(0xc62828), blue(0x1565c0), slate(0x455a64), grey(0xa0a0a0);
        const QList<std::pair<const char*, QColor>> kinds = {
            {"STYLED_BBOK", green},  {"STYLED_BBCANCEL", red}, {"STYLED_BBHELP", blue},
            {"STYLED_BBYES", green}, {"STYLED_BBNO", red},     {"STYLED_BBCLOSE", slate},
            {"STYLED_BBABORT", red}, {"STYLED_BBRETRY", blue}, {"STYLED_BBIGNORE", slate},
            {"STYLED_BBALL", green}};
        // Each kind gives two rows, the plain name in its own colour and the name with _DISABLED
        // in grey, so ten kinds make twenty rows.
        for (const auto& [name, colour] : kinds) {
            QTest::newRow(name) << QString::fromLatin1(name) << 36 << colour;
            const QString disabled = QString::fromLatin1(name) + QStringLiteral("_DISABLED");
            QTest::newRow(qPrintable(disabled)) << disabled << 36 << grey;
        }
        QTest::newRow("shield") << "STYLED_BUTTON_SHIELD_ADMIN" << 48 << blue;
        QTest::newRow("blue arrow") << "STYLED_CMD_LINK_ARROW_BLUE" << 48 << QColor(0x0067c0);
        QTest::newRow("black arrow") << "STYLED_CMD_LINK_ARROW_BLACK" << 48 << QColor(Qt::black);
        QTest::newRow("white arrow") << "STYLED_CMD_LINK_ARROW_WHITE" << 48 << QColor(Qt::white);
    }
    void everyNamedPictureIsDrawn() {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(QColor, ink);
        const QImage picture = ButtonStylesPictures::Picture(name);
        QCOMPARE(picture.size(), QSize(size, size));
        QCOMPARE(inkOf(picture).rgb(), ink.rgb());
        // a picture, not a filled square: its corners stay clear
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
    }

    // An unknown name gives a null image rather than an error. The shield is known, but unlike the
    // kinds it has no disabled form.
    void otherNamesHaveNoPicture() {
        QVERIFY(ButtonStylesPictures::Picture(QStringLiteral("STYLED_BBNONE")).isNull());
        QVERIFY(
            ButtonStylesPictures::Picture(QStringLiteral("STYLED_BUTTON_SHIELD_ADMIN_DISABLED")).isNull());
    }

    // A kind's picture reaches a button through the drawing routines without any set-up.
    void aKindGlyphIsDrawnFromTheIconSet() {
        QImage canvas(36, 36, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        ButtonStylesAttributes::DrawKindGlyph(painter, canvas.rect(), bkOK, bsUp, true, QImage(), 1, clNone);
        // Painting has to be finished before the canvas is compared.
        painter.end();
        // QImage compares contents, so the blank image has the same size and format, and only
        // painted pixels can make the two differ.
        QVERIFY(canvas != [] {
            QImage white(36, 36, QImage::Format_ARGB32_Premultiplied);
            white.fill(Qt::white);
            return white;
        }());
    }
};

QTEST_MAIN(tst_ButtonStylesPictures)
#include "tst_ButtonStylesPictures.moc"
