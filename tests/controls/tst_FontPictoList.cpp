/*
 * Tests the list that renders icon-font items into images: how often it rebuilds them, and what it
 * paints, names and saves. Most tests use Fixture, which fills a list with three glyphs and only
 * then attaches a draw callback and a signal spy, so the setup is not counted. Its rebuilds()
 * reads and empties these logs, so a call covers what happened since the one before. The helpers
 * paint and inkOf reduce a picture to one colour that can be compared. The icon font has to be
 * loaded before the lists are filled, which initTestCase sees to.
 */
#include "controls/icons/FontPictoList.h"
#include "controls/icons/FontPictoUtils.h"
#include "controls/base/NVXIconResources.h"
#include "controls/style/StyleServices.h"

#include <QIcon>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Icon-font image lists: when they rebuild their images (once per batch of changes), what they paint,
// their names, scaling, and a font that is not installed.
class tst_FontPictoList : public QObject {
    Q_OBJECT

    static int codePoint(const char* name) {
        return int(NVXIconResources::CodePoint(QString::fromLatin1(name)));
    }
    static QString iconFont() { return NVXIconResources::IconFontFamily(); }

    // A list of three named glyphs, whose rebuilds are counted from here on.
    struct Fixture {
        // Declared first, so it is destroyed after the spy that watches it. The draw callback
        // captures this, so a Fixture has to stay where it was built.
        TFontPictoList list;
        QList<int> drawn; // OnDrawIcon's counts, in call order
        QList<TFontPictoItem*> drawnItems;
        std::unique_ptr<QSignalSpy> changes;

        Fixture() {
            // The glyphs are added with an empty font name and so follow this one.
            list.SetFontName(iconFont());
            for (const char* name : {"basketball", "stop-circle", "timer"})
                list.AddIcon(codePoint(name), QString::fromLatin1(name), QString());
            list.SetOnDrawIcon([this](TFontPictoListBase* sender, int count, TFontPictoItem* item) {
                // Inside the lambda a failing QCOMPARE leaves just the lambda; the test is still
                // marked as failed.
                QCOMPARE(sender, &list);
                drawn << count;
                drawnItems << item;
            });
            changes = std::make_unique<QSignalSpy>(&list, &INVXImageProvider::changed);
        }
        // How many rebuilds ran since the last call; -1 when the change signals did not follow them.
        int rebuilds() {
            // A rebuild numbers its images from 0, so the zeros count the rebuilds: 0, 1, 2, 0, 1,
            // 2 means two. This needs a list with something to draw; a rebuild without images
            // sends the signal but no zero, and the result is -1.
            const auto result = changes->count() == drawn.count(0) ? int(drawn.count(0)) : -1;
            drawn.clear();
            drawnItems.clear();
            changes->clear();
            return result;
        }
    };

    // Paints at 48 pixels whatever the list's own size is. The background is transparent, so a
    // pixel with alpha must come from the list.
    static QImage paint(const TFontPictoListBase& list, int index, bool enabled) {
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        list.Draw(painter, QRect(0, 0, 48, 48), index, enabled);
        return image;
    }

    // The colour and alpha of the most opaque pixel; invalid for an empty picture.
    static QColor inkOf(const QImage& image) {
        QColor ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Fully transparent pixels are passed over, so that an empty picture gives an
                // invalid colour and not a transparent black.
                if (c.alpha() > 0 && (!ink.isValid() || c.alpha() > ink.alpha())) ink = c;
            }
        return ink;
    }

private slots:
    void initTestCase() { QVERIFY(NVXIconResources::EnsureLoaded()); }

    void newListDefaults() {
        TFontPictoList list;
        QCOMPARE(list.ImageSize(), QSize(16, 16));
        QCOMPARE(list.Size(), 16);
        QCOMPARE(list.DisabledFactor(), 100);
        QCOMPARE(list.Zoom(), 100);
        QCOMPARE(list.Opacity(), 255);
        QCOMPARE(list.FontColor(), clDefault);
        QCOMPARE(list.MaskColor(), clNone);
        QVERIFY(list.Scaled());
        QCOMPARE(list.Count(), 0);
    }

    void oneRebuildPerSize() {
        Fixture f;
        f.list.SetSize(24);
        QCOMPARE(f.list.ImageSize(), QSize(24, 24));
        QCOMPARE(f.rebuilds(), 1);
        QCOMPARE(f.list.Images().size(), std::size_t(3));
        QCOMPARE(f.list.Images().front().size(), QSize(24, 24));
        f.list.SetSize(24);
        QCOMPARE(f.rebuilds(), 0);
        f.list.SetHeight(30);
        // Size reports the larger side: the width is still 24 and the height now 30.
        QCOMPARE(f.list.Size(), 30);
        QCOMPARE(f.rebuilds(), 1);
        QCOMPARE(f.list.Images().front().size(), QSize(24, 30));
        // Size and both colours change in one call and must cost a single rebuild.
        f.list.UpdateIconsAttributes(36, clRed, clWhite, false);
        QCOMPARE(f.list.ImageSize(), QSize(36, 36));
        QCOMPARE(f.rebuilds(), 1);
    }

    void unchangedValuesRebuildNothing() {
        Fixture f;
        // The first six calls repeat the values the list already has. The disabled factor does
        // change, but it is applied while painting and leaves the rendered images valid.
        f.list.SetFontColor(clDefault);
        f.list.SetMaskColor(clNone);
        f.list.SetFontName(iconFont());
        f.list.SetZoom(100);
        f.list.SetOpacity(255);
        f.list.SetWidth(16);
        f.list.SetDisabledFactor(50);
        QCOMPARE(f.rebuilds(), 0);
        f.list.SetFontColor(clBlue);
        QCOMPARE(f.rebuilds(), 1);
        f.list.SetFontColor(clBlue);
        QCOMPARE(f.rebuilds(), 0);
        f.list.SetZoom(80);
        f.list.SetOpacity(100);
        // Zoom and opacity are set outside a batch, so each costs its own rebuild.
        QCOMPARE(f.rebuilds(), 2);
    }

    void stopDrawingBatches() {
        Fixture f;
        // Stops are counted: two of them need two releases. After the first release the list is
        // still held, so the RedrawImages that follows it does nothing.
        f.list.StopDrawing(true);
        f.list.StopDrawing(true);
        f.list.FontPictoItems().Item(0)->SetFontIconDec(codePoint("camera"));
        f.list.AddIcon(codePoint("palette"), QStringLiteral("palette"), QString());
        f.list.Delete(1);
        f.list.SetSize(20);
        f.list.RedrawImages();
        f.list.StopDrawing(false);
        f.list.RedrawImages();
        QCOMPARE(f.rebuilds(), 0);
        f.list.StopDrawing(false);
        f.list.RedrawImages();
        // Five changes and several redraw requests end in one rebuild.
        QCOMPARE(f.rebuilds(), 1);
        // Three glyphs, plus the added palette, minus the deleted one.
        QCOMPARE(f.list.Images().size(), std::size_t(3));
    }

    void drawIconCountsInItemOrder() {
        Fixture f;
        f.list.RecreateBitmaps();
        QCOMPARE(f.drawn, (QList<int>{0, 1, 2}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.drawnItems.at(i), f.list.FontPictoItems().Item(i));
        QCOMPARE(f.list.IconsAdded(), 3);
        // Without a size there is nothing to draw, but the change is still announced.
        f.rebuilds();
        f.list.SetWidth(0);
        QVERIFY(f.drawn.isEmpty());
        // The signal is counted directly, because rebuilds() would return -1 for a change that
        // drew nothing.
        QCOMPARE(f.changes->count(), 1);
        QVERIFY(f.list.Images().empty());
    }

    void compoundChangesRebuildOnce() {
        Fixture f;
        // The count of the range, not of the images the rebuild then made.
        QCOMPARE(f.list.AddIcons(0xF0001, 0xF0003, QString(), clDefault, clNone, true), 3);
        // The three new images join the three that were there.
        QCOMPARE(f.list.IconsAdded(), 6);
        QCOMPARE(f.rebuilds(), 1);
        // This overload does not ask whether the font has the characters, so two letters are added
        // although the icon font has none.
        QCOMPARE(f.list.AddIcons(QStringLiteral("ab"), iconFont()), 2);
        QCOMPARE(f.rebuilds(), 1);
        f.list.Replace(0, codePoint("camera"), QString(), clRed);
        QCOMPARE(f.list.FontPictoItems().Item(0)->FontIconDec(), codePoint("camera"));
        QCOMPARE(f.list.FontPictoItems().Item(0)->FontColor(), clRed);
        // Replace changes the code point and the colour of an item, yet the images are rebuilt
        // once.
        QCOMPARE(f.rebuilds(), 1);
        // Count() is one past the last valid index.
        QVERIFY_THROWS_EXCEPTION(EListError, f.list.Replace(f.list.Count(), 0x41));

        TFontPictoList copy;
        QSignalSpy copyChanges(&copy, &INVXImageProvider::changed);
        copy.Assign(f.list);
        // Assign copies items and settings and must announce them as one change.
        QCOMPARE(copyChanges.count(), 1);
        QCOMPARE(copy.Count(), f.list.Count());
        QCOMPARE(copy.FontName(), iconFont());
        QCOMPARE(copy.GetNameByIndex(1), QStringLiteral("stop-circle"));

        f.list.ClearIcons();
        QCOMPARE(f.list.Count(), 0);
        QVERIFY(f.list.Images().empty());
        // This covers everything since the last rebuilds(): neither the refused Replace nor being
        // the source of an Assign announced a change, so the one signal is from ClearIcons.
        QCOMPARE(f.changes->count(), 1);
    }

    void namesAndIndexes() {
        Fixture f;
        QCOMPARE(f.list.GetNameByIndex(0), QStringLiteral("basketball"));
        // Reading a name outside the range gives an empty string, and writing one is ignored, as
        // index 7 shows below. Neither throws, unlike Replace.
        QCOMPARE(f.list.GetNameByIndex(f.list.Count()), QString());
        QCOMPARE(f.list.GetNameByIndex(-1), QString());
        QCOMPARE(f.list.GetIndexByName(QStringLiteral("TIMER")), 2);
        QCOMPARE(f.list.GetIndexByName(QStringLiteral("nothing")), -1);
        f.list.SetNames(1, QStringLiteral("stop"));
        f.list.SetNames(7, QStringLiteral("ignored"));
        QCOMPARE(f.list.IndexOfName(QStringLiteral("stop")), 1);
        // Names are not part of the picture, so renaming rebuilds nothing.
        QCOMPARE(f.rebuilds(), 0);
    }

    void paintsOnlyItsItems() {
        Fixture f;
        // The two indexes just outside the valid range of 0 to 2.
        for (const int index : {-1, 3})
            QVERIFY(!inkOf(paint(f.list, index, true)).isValid());
        QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            f.list.PaintTo(painter, QStringLiteral("nothing"), 0, 0, 48, 48);
        }
        QVERIFY(!inkOf(image).isValid());
        QCOMPARE(inkOf(paint(f.list, 1, true)), QColor(Qt::black));
    }

    // The list's disabled factor and opacity apply where it paints, not to the rendered images.
    void disabledFactorAndOpacity_data() {
        QTest::addColumn<int>("factor");
        QTest::addColumn<int>("grey");
        // The factor becomes a whole percentage first, and black moves that far towards white: 100
        // of 255 is 39.2, rounded to 39 %, and 39 % of 255 is 99. Without that rounding the grey
        // would be 100.
        QTest::newRow("100") << 100 << 99; // 100 / 255 is 39 %
        QTest::newRow("50") << 50 << 51;   // 20 %
        QTest::newRow("0") << 0 << 0;
    }
    void disabledFactorAndOpacity() {
        QFETCH(int, factor);
        QFETCH(int, grey);
        Fixture f;
        f.list.SetDisabledFactor(factor);
        const QColor ink = inkOf(paint(f.list, 1, false));
        QCOMPARE(ink, QColor(grey, grey, grey));
        f.list.SetOpacity(125);
        // Rounding in premultiplied storage may shift the alpha by one.
        QVERIFY(qAbs(inkOf(paint(f.list, 1, false)).alpha() - 125) <= 1);
        QCOMPARE(inkOf(f.list.Images().at(1).toImage()).alpha(), 255);
    }

    void iconsFollowTheList() {
        Fixture f;
        f.list.SetFontColor(clRed);
        const QIcon icon = NVXImageProvider::Icon(&f.list, 1);
        QVERIFY(!icon.isNull());
        QCOMPARE(inkOf(icon.pixmap(32, QIcon::Normal).toImage()), QColor(Qt::red));
        const QColor disabled = inkOf(icon.pixmap(32, QIcon::Disabled).toImage());
        // Equal red and blue mean the pure red has turned grey; the exact shade is left open.
        QCOMPARE(disabled.red(), disabled.blue());
        QVERIFY(NVXImageProvider::Icon(&f.list, 3).isNull());
    }

    void densityAndScale() {
        QObject owner;
        QObject other;
        TFontPictoList list(&owner);
        // 16 pixels at 96 dpi become 16 * 144 / 96 = 24 at 144 dpi.
        list.DPIChanged(96, 144);
        QCOMPARE(list.ImageSize(), QSize(24, 24));
        list.SetSize(16);
        // A scale change is meant for the list only when it comes from its owner, so the one from
        // another object leaves 16.
        list.ChangeScale(&other, 3, 2);
        QCOMPARE(list.Size(), 16);
        list.ChangeScale(&owner, 3, 2);
        QCOMPARE(list.ImageSize(), QSize(24, 24));
        // With scaling off even the owner's change is ignored; otherwise 24 would grow to 36.
        list.SetScaled(false);
        list.ChangeScale(&owner, 3, 2);
        QCOMPARE(list.Size(), 24);
    }

    void missingFontRaisesOnce() {
        Fixture f;
        const QString missing = QStringLiteral("No Such Icon Font");
        QVERIFY(f.list.FontAvailable());
        try {
            // The setter throws, but the new name stays in place: FontAvailable reports false
            // afterwards.
            f.list.SetFontName(missing);
            QFAIL("no error");
        } catch (const EFontNotFoundException& e) {
            QCOMPARE(e.Message(), QStringLiteral("Font \"No Such Icon Font\" is not installed!"));
        }
        // The failed rebuild released drawing and announced the change.
        QCOMPARE(f.changes->count(), 1);
        f.changes->clear();
        QVERIFY(!f.list.FontAvailable());
        // The same missing font does not throw a second time, so the list stays usable and
        // rebuilds normally.
        f.list.SetZoom(90);
        QCOMPARE(f.rebuilds(), 1);
        QVERIFY(!f.list.FontAvailable());
        // No glyph can be found in a missing font, so the checked range adds nothing.
        QCOMPARE(f.list.AddIcons(0x41, 0x42, QString(), clDefault, clNone, true), 0);
    }

    void missingFontHandler() {
        TFontPictoList list;
        QStringList reported;
        // With a handler set, a missing font is reported to it and no exception is thrown.
        list.SetOnFontMissing([&](const QString& name) { reported << name; });
        list.AddIcon(0x41, QStringLiteral("No Such Font A"));
        list.SetFontName(QStringLiteral("No Such Font B"));
        list.AddIcon(0x42, QString());
        list.SetSize(20);
        // Font A belongs to the first item and B to the list, which the second item follows. The
        // rebuild for the new size reports neither again.
        QCOMPARE(reported, (QStringList{"No Such Font A", "No Such Font B"}));
    }

    void listWithoutItems() {
        // The base list has no collection of its own. Adding then fails with the object name in
        // the message, while reading gives neutral results and the size can still be set.
        TFontPictoListBase list;
        list.setObjectName(QStringLiteral("ImageList1"));
        try {
            list.AddIcon(0x41, QString());
            QFAIL("no error");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), QStringLiteral("Error: image collection of \"ImageList1\" not assigned!"));
        }
        QCOMPARE(list.Count(), 0);
        QCOMPARE(list.GetNameByIndex(0), QString());
        list.SetSize(24);
        QCOMPARE(list.Size(), 24);
    }

    void savesPngFiles() {
        Fixture f;
        f.list.FontPictoItems().Item(0)->SetIconName(QStringLiteral("ball\\basket"));
        // Without a name the file is called by the item's index, here 1.
        f.list.FontPictoItems().Item(1)->SetIconName(QString());
        f.list.SetSize(20);
        QTemporaryDir dir;
        // The result is the number of files written. For a folder that does not exist it is 0, not
        // an exception.
        QCOMPARE(f.list.SaveToPngFiles(dir.path()), 3);
        const QString hex = f.list.FontPictoItems().Item(0)->FontIconHex();
        const QImage first(dir.filePath(QStringLiteral("ball_basket - ($%1).png").arg(hex)));
        QCOMPARE(first.size(), QSize(20, 20));
        QCOMPARE(inkOf(first), QColor(Qt::black));
        QVERIFY(QFile::exists(dir.filePath(
            QStringLiteral("1 - ($%1).png").arg(f.list.FontPictoItems().Item(1)->FontIconHex()))));
        QCOMPARE(f.list.SaveToPngFiles(dir.filePath(QStringLiteral("missing-folder"))), 0);
    }

    void styleAndShades() {
        Fixture f;
        FontPictoUtils::UpdateFontPictoListStyle(f.list, false);
        const TStyleServices& styles = TStyleServices::Instance();
        const QPalette palette = styles.StylePalette(styles.ActiveStyleName());
        // The list may hold a system colour, so it is resolved before it is compared with the
        // palette.
        QCOMPARE(FontPictoUtils::GlyphColor(f.list.FontColor()),
                 palette.color(QPalette::Active, QPalette::ButtonText));
        QCOMPARE(f.rebuilds(), 1);

        f.list.SetFontColor(RGB(200, 200, 200));
        TFontPictoList darker;
        FontPictoUtils::AssignDarkerFontPictoList(f.list, darker, 50);
        // The target was empty and received the three items. The lighter list below already has an
        // item of its own and keeps just that one.
        QCOMPARE(darker.Count(), 3);
        // 200 reduced by 50 % is 100.
        QCOMPARE(darker.FontColor(), RGB(100, 100, 100));

        TFontPictoList lighter;
        lighter.AddIcon(0x41, QString());
        FontPictoUtils::AssignLighterFontPictoList(f.list, lighter, 50, 50);
        QCOMPARE(lighter.Count(), 1);
        // 55 are left up to 255; half of that, 27.5, added to 200 gives 228. The other percentage
        // enlarges the size from 16 to 24.
        QCOMPARE(lighter.FontColor(), RGB(228, 228, 228));
        QCOMPARE(lighter.Size(), 24);
    }
};

QTEST_MAIN(tst_FontPictoList)
#include "tst_FontPictoList.moc"
