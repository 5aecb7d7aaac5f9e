/*
 * Tests an icon list that keeps a rendered bitmap for each SVG item and announces changes through
 * the image provider's signal. The tests set size, colours or items, then check three things: the
 * number of change signals, the stored bitmaps, and pixels painted through Draw or DrawnCentre.
 * Painting takes an enabled flag, and the disabled look must not leak into later paints. Changes
 * made between BeginUpdate and EndUpdate are collected into one signal.
 */
#include "DrawnCentre.h"

#include "controls/base/NVXIconResources.h"
#include "controls/icons/SVGPictoList.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// 8 x 8 with a 2-pixel margin: a red square whose fill the root gives.
const QString kSquare = QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">)"
                                       R"(<rect x="2" y="2" width="4" height="4" fill="#ff0000"/></svg>)");

// Each call creates a new SVG object, so items added through this helper never share a document.
ISVGRef svgOf(const QString& source) {
    ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
    svg->SetSource(source);
    return svg;
}

void fill(TSVGPictoList& list, const QStringList& names) {
    for (const QString& name : names)
        list.Add(svgOf(kSquare), name);
}

} // namespace

class tst_SVGPictoList : public QObject {
    Q_OBJECT
private slots:
    void sizeRules() {
        TSVGPictoList list;
        QCOMPARE(list.Size(), 16);
        QCOMPARE(list.ImageSize(), QSize(16, 16));
        QSignalSpy changed(&list, &INVXImageProvider::changed);
        list.SetSize(24);
        QCOMPARE(list.ImageSize(), QSize(24, 24));
        QCOMPARE(changed.count(), 1);
        list.SetSize(24);
        QCOMPARE(changed.count(), 1);
        // Width and height can differ; Size then gives the larger side, here 32 for 24 x 32.
        list.SetHeight(32);
        QCOMPARE(list.Size(), 32);
        // Size is already 32, yet the width is still 24, so this counts as a third change.
        // Comparing only with Size would wrongly skip it.
        list.SetSize(32);
        QCOMPARE(list.ImageSize(), QSize(32, 32));
        QCOMPARE(changed.count(), 3);
    }

    // The factor is 144 / 96 = 1.5, applied to each side: 16 x 20 becomes 24 x 30. An unscaled
    // list ignores the new resolution and stays silent.
    void scaling_data() {
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<QSize>("before");
        QTest::addColumn<QSize>("after");
        QTest::newRow("square") << true << QSize(16, 16) << QSize(24, 24);
        QTest::newRow("oblong") << true << QSize(16, 20) << QSize(24, 30);
        QTest::newRow("not scaled") << false << QSize(16, 16) << QSize(16, 16);
    }
    void scaling() {
        QFETCH(bool, scaled);
        QFETCH(QSize, before);
        QFETCH(QSize, after);
        TSVGPictoList byDpi;
        TSVGPictoList byScale;
        for (TSVGPictoList* list : {&byDpi, &byScale}) {
            list->SetScaled(scaled);
            list->SetWidth(before.width());
            list->SetHeight(before.height());
        }
        QSignalSpy changed(&byScale, &INVXImageProvider::changed);
        // The two calls take their numbers in opposite order: DPIChanged wants old then new,
        // ChangeScale wants the new value then the old.
        byDpi.DPIChanged(96, 144);
        byScale.ChangeScale(144, 96);
        QCOMPARE(byDpi.ImageSize(), after);
        QCOMPARE(byScale.ImageSize(), after);
        // Both sides change, but listeners hear of it once.
        QCOMPARE(changed.count(), scaled ? 1 : 0);
    }

    void disabledLook_data() {
        QTest::addColumn<bool>("disabledGrayScale");
        QTest::addColumn<QColor>("expected");
        // qGray weighs the channels as (11 * r + 16 * g + 5 * b) / 32, so pure red gives 2805 / 32
        // = 87.
        const int gray = qGray(255, 0, 0);
        QTest::newRow("grey") << true << QColor(gray, gray, gray, 125);
        QTest::newRow("faded") << false << QColor(255, 0, 0, 125);
    }
    // A disabled icon is faded, and greyed too unless that is switched off: a black icon, which grey
    // alone would leave black, reads as disabled as well.
    void disabledLook() {
        QFETCH(bool, disabledGrayScale);
        QFETCH(QColor, expected);
        TSVGPictoList list;
        fill(list, {"a"});
        list.SetDisabledGrayScale(disabledGrayScale);
        const QColor pixel = DrawnCentre(list, 0, false);
        // The small tolerances allow for rounding when a half-transparent colour is stored
        // multiplied by its alpha and converted back.
        QVERIFY2(qAbs(pixel.alpha() - expected.alpha()) <= 1 && qAbs(pixel.red() - expected.red()) <= 2 &&
                     qAbs(pixel.green() - expected.green()) <= 2,
                 qPrintable(pixel.name(QColor::HexArgb)));
        // Every paint sets its own look: the enabled icon afterwards has its colours, opaque.
        QCOMPARE(DrawnCentre(list, 0, true), QColor(Qt::red));
    }

    // An item's fixed colour beats the list's fixed colour, but grey scale on the list overrides
    // both.
    void itemColourWinsAndListGreyGreysAll() {
        TSVGPictoList list;
        fill(list, {"plain", "own"});
        list.SetFixedColor(clBlue);
        list.SVGPictoItems()->Items(1)->SetFixedColor(clLime);
        QCOMPARE(DrawnCentre(list, 0, true), QColor(Qt::blue));
        QCOMPARE(DrawnCentre(list, 1, true), QColor(Qt::green));
        QCOMPARE(list.Bitmaps().size(), 2);
        // The stored bitmaps must follow the same colour rule as direct painting; 8, 8 is the
        // centre of a 16 x 16 icon.
        QCOMPARE(list.Bitmaps().at(1).toImage().pixelColor(8, 8), QColor(Qt::green));
        // A grey paint in between must not take the colour away from the next one.
        DrawnCentre(list, 1, false);
        QCOMPARE(DrawnCentre(list, 1, true), QColor(Qt::green));
        list.SetGrayScale(true);
        for (int i = 0; i < 2; ++i) {
            const QColor pixel = DrawnCentre(list, i, true);
            // Equal channels mean grey of whatever brightness, so the check holds for the blue and
            // the green icon alike.
            QVERIFY(pixel.red() == pixel.green() && pixel.green() == pixel.blue());
        }
    }

    void batchesAndOwnItemsOnly() {
        TSVGPictoList list;
        TSVGPictoList other;
        QSignalSpy changed(&list, &INVXImageProvider::changed);
        list.BeginUpdate();
        fill(list, {"a", "b", "c"});
        list.SetFixedColor(clRed);
        list.SetOpacity(100);
        // Three additions and two attribute changes are pending here, and nothing has been
        // announced yet.
        QCOMPARE(changed.count(), 0);
        list.EndUpdate();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.Bitmaps().size(), 3);

        fill(other, {"x"});
        // The other list's items report to their own list, so the count for this one stays at 1
        // below.
        other.SVGPictoItems()->Items(0)->SetIconName(QStringLiteral("y"));
        // The background alone waits for the next rebuild.
        const QImage before = list.Bitmaps().at(0).toImage();
        list.SetAntiAliasColor(clWhite);
        // This colour and the disabled opacity after it are the values already in force, so
        // neither sends a signal.
        list.SetFixedColor(clRed);
        list.SetDisabledOpacity(125);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(list.Bitmaps().at(0).toImage(), before);
        // Renaming an item triggers the rebuild that finally picks up the white background. Pixel
        // 0, 0 lies in the margin of the picture, so it shows that background.
        list.SVGPictoItems()->Items(2)->SetIconName(QStringLiteral("cee"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(list.Bitmaps().at(0).toImage().pixelColor(0, 0), QColor(Qt::white));
    }

    // Name lookup and Remove both ignore case here. Indexes past the end are harmless throughout:
    // reads give an empty string or null, writes and deletes do nothing, and drawing leaves the
    // canvas transparent.
    void namesAndIndexes() {
        TSVGPictoList list;
        fill(list, {"Arrow", "home"});
        QCOMPARE(list.IndexOfName(QStringLiteral("ARROW")), 0);
        QCOMPARE(list.ImageName(1), QStringLiteral("home"));
        QCOMPARE(list.ImageName(2), QString());
        QCOMPARE(list.GetImages(2), nullptr);
        list.SetNames(5, QStringLiteral("nothing"));
        QCOMPARE(DrawnCentre(list, 7, true).alpha(), 0);
        list.Remove(QStringLiteral("HOME"));
        QCOMPARE(list.Count(), 1);
        list.Delete(3);
        QCOMPARE(list.Count(), 1);
        QVERIFY(!NVXImageProvider::Icon(&list, 0).isNull());
        QVERIFY(NVXImageProvider::Icon(&list, 1).isNull());
        list.ClearIcons();
        QCOMPARE(list.Count(), 0);
        QVERIFY(list.Bitmaps().isEmpty());
    }

    void assignCopiesSizeColoursAndIcons() {
        TSVGPictoList source;
        fill(source, {"a", "b"});
        source.SetSize(24);
        source.SetFixedColor(clBlue);
        source.SetDisabledGrayScale(false);
        TSVGPictoList copy;
        QSignalSpy changed(&copy, &INVXImageProvider::changed);
        copy.Assign(source);
        // Size, colours and icons are all copied, but listeners get a single signal.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(copy.ImageSize(), QSize(24, 24));
        QCOMPARE(copy.FixedColor(), clBlue);
        QVERIFY(!copy.DisabledGrayScale());
        QCOMPARE(copy.Count(), 2);
        QCOMPARE(copy.Bitmaps().size(), 2);
        // The copied icons are objects of their own, so the two lists do not share a document.
        QVERIFY(copy.GetImages(0) != source.GetImages(0));
    }

    void loadFromFilesIsOneChange() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("square.svg"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(kSquare.toUtf8());
        // Closing writes out the buffered data; without it the list could read an empty or partial
        // file.
        out.close();
        TSVGPictoList list;
        QSignalSpy changed(&list, &INVXImageProvider::changed);
        // The same file given twice makes two items, as duplicates are not filtered out.
        QCOMPARE(list.LoadFromFiles({file, file}, true), 2);
        QCOMPARE(changed.count(), 1);
        QVERIFY_THROWS_EXCEPTION(Exception,
                                 list.LoadFromFiles({dir.filePath(QStringLiteral("none.svg"))}, true));
        // The failed load still sends its one signal, so the update batch is closed even when an
        // exception leaves the call. The icons already in the list stay.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(list.Count(), 2);
    }

    // The whole vendored set draws through a list, at the action list's size.
    void everyIconOfTheSetPaints() {
        QFile namesFile(QStringLiteral(":/icons/mdi/names.txt"));
        // This has to run before the names file is opened, as that file is itself a resource.
        // Constructing the QFile earlier does no harm, because it does not touch the resource
        // until open.
        NVXIconResources::EnsureLoaded();
        QVERIFY(namesFile.open(QIODevice::ReadOnly));
        const QStringList names = QString::fromUtf8(namesFile.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // Guards against a truncated names file, with which the loops below would pass while
        // checking little or nothing.
        QVERIFY(names.size() >= 200);
        TSVGPictoList list;
        list.SetSize(24);
        // Without the batch, each added icon would be a change of its own.
        list.BeginUpdate();
        for (const QString& name : names) {
            QFile resource(NVXIconResources::SvgResource(name.trimmed()));
            QVERIFY2(resource.open(QIODevice::ReadOnly), qPrintable(name));
            const ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
            svg->LoadFromStream(resource);
            list.Add(svg, name.trimmed());
        }
        list.EndUpdate();
        QCOMPARE(list.Bitmaps().size(), names.size());
        for (int i = 0; i < list.Count(); ++i) {
            QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            list.Draw(painter, QRect(0, 0, 24, 24), i, true);
            painter.end();
            int covered = 0;
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x)
                    covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            // More than 10 of the 576 pixels must be touched, which catches icons that parse but
            // draw nothing; the name identifies the culprit.
            QVERIFY2(covered > 10, qPrintable(list.ImageName(i)));
        }
    }

    // Five icons of 16 pixels: three columns, two rows, the sixth cell left empty.
    void saveToFileWritesAGrid() {
        TSVGPictoList list;
        fill(list, {"1", "2", "3", "4", "5"});
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("grid.bmp"));
        QVERIFY(list.SaveToFile(file));
        QImage grid(file);
        QCOMPARE(grid.size(), QSize(48, 32));
        // The first icon has a margin, so its corner pixel gives the background colour that an
        // empty cell is compared with.
        const QRgb empty = grid.pixel(0, 0);
        for (int i = 0; i < 6; ++i) {
            // Cells fill row by row: icon 4 has its centre at 24, 24, and the unused sixth cell at
            // 40, 24.
            const QRgb centre = grid.pixel((i % 3) * 16 + 8, (i / 3) * 16 + 8);
            QCOMPARE(centre == empty, i == 5);
        }

        TSVGPictoList none;
        const QString nothing = dir.filePath(QStringLiteral("none.bmp"));
        // An empty list has no grid to write, so the call returns false and creates no file.
        QVERIFY(!none.SaveToFile(nothing));
        QVERIFY(!QFile::exists(nothing));
    }
};

QTEST_MAIN(tst_SVGPictoList)
#include "tst_SVGPictoList.moc"
