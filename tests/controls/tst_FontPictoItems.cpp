/*
 * Tests single icon-font glyphs and the collection that holds them, from the setters and text
 * forms down to the painted pixels. Most tests build a fresh collection with newItems, whose three
 * callbacks lead back into the test object: changed items go to m_notified, font names to
 * m_checked, and the owner's attributes come from m_owner. These members live across tests, so
 * newItems empties both logs, while a test that alters m_owner must restore it itself. The drawing
 * tests need the icon font that initTestCase loads first.
 */
#include "controls/icons/FontPictoItems.h"
#include "controls/icons/FontPictoUtils.h"
#include "controls/base/NVXIconResources.h"
#include "platform/Exceptions.h"

#include "PaintedCentre.h"

#include <QPainter>
#include <QTest>

// Icon-font glyphs and their items: code points as numbers and hexadecimal text, names, the colours a
// glyph is drawn in, and where it lands.
class tst_FontPictoItems : public QObject {
    Q_OBJECT

    TFontPictoOwnerAttributes m_owner{NVXIconResources::IconFontFamily(), clDefault, clNone};
    // Items in the order the change callback received them. An entry can be null, as after Delete,
    // and an item may be gone by the time it is looked at, so the pointers are compared but not
    // dereferenced.
    QList<TFontPictoItem*> m_notified;
    QStringList m_checked;

    // The callbacks capture this, so a collection must not outlive the test object. The logs are
    // emptied before construction, so whatever the collection reports from its first moment on is
    // kept.
    std::unique_ptr<TFontPictoItems> newItems() {
        m_notified.clear();
        m_checked.clear();
        return std::make_unique<TFontPictoItems>([this](TFontPictoItem* item) { m_notified << item; },
                                                 [this](const QString& font) { m_checked << font; },
                                                 [this] { return m_owner; });
    }

    static int codePoint(const char* name) {
        return int(NVXIconResources::CodePoint(QString::fromLatin1(name)));
    }

    // The colour of the fully opaque pixels (all must share it), invalid when there are none.
    static QColor solidInk(const QImage& image) {
        // A default QColor is invalid, which is what the caller gets when no pixel is fully
        // opaque.
        QColor ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Antialiased edge pixels are partly transparent, and their colour may be off by
                // rounding in premultiplied storage, so they would spoil an exact comparison.
                if (c.alpha() < 255) continue;
                // Magenta marks a picture with two different solid colours. The rows with a fixed
                // colour never expect it, so their comparison then fails with a visible value.
                if (ink.isValid() && ink != c) return QColor(Qt::magenta);
                ink = c;
            }
        return ink;
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so a font that cannot be
    // loaded shows up once instead of as many drawing failures.
    void initTestCase() { QVERIFY(NVXIconResources::EnsureLoaded()); }

    void hexadecimalText_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("hex");
        // Zero stands for no glyph: its text is empty, and setting the empty text gives zero
        // again.
        QTest::newRow("none") << 0 << "";
        // The text is padded to at least five digits, so a four-digit value gains a leading zero.
        QTest::newRow("basic plane") << 0xF0C0 << "0F0C0";
        QTest::newRow("low") << 0x41 << "00041";
        QTest::newRow("first supplementary") << 0x10000 << "10000";
        // Five digits would lose the leading 1 of the last plane and read back as another code point.
        QTest::newRow("six digits") << 0x100000 << "100000";
        QTest::newRow("last") << 0x10FFFF << "10FFFF";
    }
    void hexadecimalText() {
        QFETCH(int, value);
        QFETCH(QString, hex);
        auto items = newItems();
        TFontPictoItem* item = items->Add();
        item->SetFontIconDec(value);
        QCOMPARE(item->FontIconHex(), hex);
        // Another value goes in between, so the text setter has to bring the original back; a
        // setter that did nothing would leave 0x1234.
        item->SetFontIconDec(0x1234);
        item->SetFontIconHex(hex);
        QCOMPARE(item->FontIconDec(), value);
    }

    // With the rows of refusedValues this fixes the accepted length: four to six digits pass, two
    // or seven do not, and letter case makes no difference.
    void acceptedTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("four digits") << "F0C0" << 0xF0C0;
        QTest::newRow("lower case") << "0f0c0" << 0xF0C0;
        QTest::newRow("six digits") << "10FFFF" << 0x10FFFF;
    }
    void acceptedTexts() {
        QFETCH(QString, text);
        QFETCH(int, value);
        auto items = newItems();
        TFontPictoItem* item = items->Add();
        item->SetFontIconHex(text);
        QCOMPARE(item->FontIconDec(), value);
    }

    void refusedValues_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("two digits") << "F0" << 0 << "Value F0 not accepted!";
        // The number itself, 0x10000, is valid; the text is refused for its seven digits.
        QTest::newRow("seven digits") << "0010000" << 0 << "Value 0010000 not accepted!";
        QTest::newRow("not hexadecimal") << "F0G0" << 0 << "Value F0G0 not accepted!";
        // Four characters is an acceptable length, so this row fails on the x and shows that no
        // number prefix is understood.
        QTest::newRow("prefix") << "0xF0" << 0 << "Value 0xF0 not accepted!";
        QTest::newRow("surrogate text") << "D800" << 0 << "Value D800 not accepted!";
        QTest::newRow("surrogate") << "" << 0xD800 << "Value D800 not accepted!";
        QTest::newRow("non-character") << "" << 0xFFFF << "Value FFFF not accepted!";
        QTest::newRow("beyond") << "" << 0x110000 << "Value 110000 not accepted!";
        // The message prints the value as 32 unsigned bits, which turns -1 into FFFFFFFF.
        QTest::newRow("negative") << "" << -1 << "Value FFFFFFFF not accepted!";
    }
    void refusedValues() {
        QFETCH(QString, text);
        QFETCH(int, value);
        QFETCH(QString, message);
        auto items = newItems();
        TFontPictoItem* item = items->Add();
        item->SetFontIconDec(0xF0C0);
        // Setting the starting value may already have notified, so the log is emptied to leave
        // just what the refused call does.
        m_notified.clear();
        try {
            // An empty text column means that the row tests the numeric setter instead.
            if (text.isEmpty())
                item->SetFontIconDec(value);
            else
                item->SetFontIconHex(text);
            // QFAIL returns from the function, so the checks below the handler are reached only if
            // the setter threw.
            QFAIL("accepted");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), message);
        }
        // A refused value must leave the item as it was and stay silent, otherwise an owner would
        // redraw for a change that never happened.
        QCOMPARE(item->FontIconDec(), 0xF0C0);
        QVERIFY(m_notified.isEmpty());
    }

    void boundariesAccepted() {
        auto items = newItems();
        TFontPictoItem* item = items->Add();
        // 0xD7FF and 0xE000 are the neighbours of the surrogate block D800 to DFFF, and 0x10FFFF
        // is the last Unicode code point. 0xFFFE passes although refusedValues shows 0xFFFF being
        // turned down.
        for (const int value : {0xD7FF, 0xE000, 0xFFFE, 0x10000, 0x10FFFF}) {
            item->SetFontIconDec(value);
            QCOMPARE(item->FontIconDec(), value);
        }
    }

    void nameAndCategory() {
        auto items = newItems();
        TFontPictoItem* item = items->Add();
        item->SetIconName(QStringLiteral("arrows\\up"));
        QCOMPARE(item->Name(), QStringLiteral("up"));
        QCOMPARE(item->Category(), QStringLiteral("arrows"));
        item->SetName(QStringLiteral("down"));
        QCOMPARE(item->IconName(), QStringLiteral("arrows\\down"));
        // Clearing the category has to drop the separator too; a leading backslash left behind
        // would make the icon name "\down".
        item->SetCategory(QString());
        QCOMPARE(item->IconName(), QStringLiteral("down"));
        item->SetName(QStringLiteral("left"));
        QCOMPARE(item->IconName(), QStringLiteral("left"));
        item->SetCategory(QStringLiteral("moves"));
        QCOMPARE(item->IconName(), QStringLiteral("moves\\left"));
        // Only the first backslash separates: the rest belongs to the name.
        item->SetIconName(QStringLiteral("a\\b\\c"));
        QCOMPARE(item->Category(), QStringLiteral("a"));
        QCOMPARE(item->Name(), QStringLiteral("b\\c"));
    }

    void displayName() {
        auto items = newItems();
        TFontPictoItem* item = items->Add();
        item->SetFontIconDec(0xF0C0);
        // The item has not been given a font yet, so the text shows the owner's. The name in
        // brackets appears once there is one.
        QCOMPARE(item->GetDisplayName(), QStringLiteral("Material Design Icons - Hex: 0F0C0"));
        item->SetIconName(QStringLiteral("save"));
        QCOMPARE(item->GetDisplayName(), QStringLiteral("Material Design Icons - Hex: 0F0C0 - (save)"));
        item->SetFontName(QStringLiteral("DejaVu Sans"));
        QCOMPARE(item->GetDisplayName(), QStringLiteral("DejaVu Sans - Hex: 0F0C0 - (save)"));
    }

    void surrogatePairs() {
        auto items = newItems();
        QCOMPARE(items->AddIcons(QStringLiteral("ab"), QString()), 2);
        const QString pair = QString::fromUtf8("\xF0\x9F\x8F\x80"); // U+1F3C0
        QCOMPARE(pair.size(), 2);
        // The pair is two UTF-16 units but one code point, so the result is 1 and one item is
        // added. Together with "a" and "b" that makes three.
        QCOMPARE(items->AddIcons(pair, QStringLiteral("DejaVu Sans")), 1);
        QCOMPARE(items->Count(), 3);
        QCOMPARE(items->Item(0)->FontIconDec(), int('a'));
        TFontPictoItem* last = items->Item(2);
        QCOMPARE(last->FontIconDec(), 0x1F3C0);
        QCOMPARE(last->Character(), pair);
        QCOMPARE(last->FontName(), QStringLiteral("DejaVu Sans"));
        // Colours that were not passed stay at clDefault and clNone, which leaves the choice to
        // the owner.
        QCOMPARE(last->FontColor(), clDefault);
        QCOMPARE(last->MaskColor(), clNone);
    }

    void notifications() {
        auto items = newItems();
        TFontPictoItem* item = items->AddIcon(0xF0C0, QStringLiteral("save"), QString(), clRed, clWhite);
        QVERIFY(m_notified.contains(item));
        m_notified.clear();
        // The first three calls repeat the values given to AddIcon and so change nothing. The new
        // icon name is a real change, but it does not alter the picture and is not reported
        // either.
        item->SetFontColor(clRed);
        item->SetMaskColor(clWhite);
        item->SetFontIconDec(0xF0C0);
        item->SetIconName(QStringLiteral("other"));
        QVERIFY(m_notified.isEmpty());
        item->SetFontColor(clBlue);
        items->Insert(0);
        QCOMPARE(item->Index(), 1);
        item->SetIndex(0);
        QCOMPARE(items->Item(0), item);
        items->Delete(1);
        // The four entries belong to the four changes since the log was emptied: colour,
        // insertion, move and deletion. The last is null because the deleted item can no longer be
        // handed out.
        QCOMPARE(m_notified.size(), 4);
        QCOMPARE(m_notified.last(), nullptr);
        // One item is left, so index 1 is now past the end.
        QVERIFY_THROWS_EXCEPTION(EListError, items->Delete(1));
    }

    void failedAddLeavesNothing() {
        auto items = newItems();
        items->AddIcon(0xF0C0, QString());
        // The name is valid and the code point is not. Neither a half-filled item nor its name may
        // remain in the collection after the exception.
        QVERIFY_THROWS_EXCEPTION(Exception, items->AddIcon(0xD800, QStringLiteral("broken"), QString()));
        QCOMPARE(items->Count(), 1);
        QCOMPARE(items->IndexOf(QStringLiteral("broken")), -1);
    }

    void lookupByName() {
        auto items = newItems();
        items->AddIcon(1, QStringLiteral("one"), QString());
        items->AddIcon(2, QStringLiteral("Two"), QString());
        items->AddIcon(3, QStringLiteral("two"), QString());
        // The search ignores case and the first match wins: "TWO" finds "Two" at index 1, and even
        // the exact spelling "two" returns that item rather than the one at index 2.
        QCOMPARE(items->IndexOf(QStringLiteral("TWO")), 1);
        QCOMPARE(items->GetIconByName(QStringLiteral("two")), items->Item(1));
        QCOMPARE(items->GetIconByName(QStringLiteral("three")), nullptr);
    }

    void rangesOfCodePoints() {
        auto items = newItems();
        const int basketball = codePoint("basketball");
        // Makes sure the lookups below really use a code point above 16 bits, which takes a
        // surrogate pair in a QString.
        QVERIFY(basketball > 0xFFFF);
        const QString font = NVXIconResources::IconFontFamily();
        // The range crosses the surrogates: only valid code points are added.
        QCOMPARE(items->AddIcons(0xD7FE, 0xE001, font, clDefault, clNone, false), 4);
        // A range whose start lies after its end is empty, not an error.
        QCOMPARE(items->AddIcons(5, 4, font, clDefault, clNone, false), 0);
        // The last argument restricts the range to glyphs the font really has. That is why the
        // unknown font and the letters below add nothing.
        QCOMPARE(items->AddIcons(basketball, basketball, font, clRed, clNone, true), 1);
        // Index 4, because the four items from the surrogate range come first.
        QCOMPARE(items->Item(4)->FontColor(), clRed);
        QCOMPARE(
            items->AddIcons(basketball, basketball, QStringLiteral("No Such Icon Font"), clRed, clNone, true),
            0);
        // Letters are not in the icon font.
        QCOMPARE(items->AddIcons('a', 'c', font, clDefault, clNone, true), 0);
    }

    void ownColoursAndAttributes() {
        auto items = newItems();
        TFontPictoItem* item = items->AddIcon(0xF0C0, QString());
        // With clNone as the mask colour the call leaves the item's font colour alone.
        items->UpdateIconsAttributes(clRed, clNone, QStringLiteral("X"));
        QCOMPARE(item->FontColor(), clDefault);
        // Now both colours are real and get applied. The empty font name leaves the item without a
        // font of its own, so it keeps following the owner.
        items->UpdateIconsAttributes(clRed, clWhite, QString());
        QCOMPARE(item->FontColor(), clRed);
        QCOMPARE(item->MaskColor(), clWhite);
        QCOMPARE(item->FontName(), QString());
        items->UpdateIconsAttributes(clBlue, clWhite, QStringLiteral("X"));
        QCOMPARE(item->FontName(), QStringLiteral("X"));
    }

    void colourArithmetic() {
        // Red weighs 0.299 in the usual luma formula, and 255 times that is 76.2.
        QCOMPARE(FontPictoUtils::GrayColor(clRed), RGB(76, 76, 76));
        QCOMPARE(FontPictoUtils::GrayColor(clWhite), clWhite);
        QVERIFY(FontPictoUtils::IsLight(clWhite));
        // The border lies between 127 and 128, with 128 already counted as light.
        QVERIFY(FontPictoUtils::IsLight(RGB(128, 128, 128)));
        QVERIFY(!FontPictoUtils::IsLight(RGB(127, 127, 127)));
        // Luminance, not the channels' sum: pure yellow is light, pure blue is not.
        QVERIFY(FontPictoUtils::IsLight(clYellow));
        QVERIFY(!FontPictoUtils::IsLight(clBlue));
        // Half of 255 is 127.5, a step of 128 when rounded: white goes down to 127 and black up to
        // 128.
        QCOMPARE(FontPictoUtils::TowardsMiddle(clWhite, 50), RGB(127, 127, 127));
        QCOMPARE(FontPictoUtils::TowardsMiddle(clBlack, 50), RGB(128, 128, 128));
        // Light colours move towards white and dark ones towards black, by a percentage of the
        // distance left. From 200 there are 55 to go, half is 27.5 and the result is 228; 100 is
        // halved to 50.
        QCOMPARE(FontPictoUtils::AwayFromMiddle(RGB(200, 200, 200), 50), RGB(228, 228, 228));
        QCOMPARE(FontPictoUtils::AwayFromMiddle(RGB(100, 100, 100), 50), RGB(50, 50, 50));
        // 255 is 100 %: a disabled black glyph becomes white.
        QCOMPARE(FontPictoUtils::DisabledColor(clBlack, 255), clWhite);
        QCOMPARE(FontPictoUtils::DisabledColor(clBlack, 0), clBlack);
    }

    // What is drawn: the glyph's colour (its own, the list's, black for clDefault, grey when disabled).
    void drawnColour_data() {
        QTest::addColumn<int>("ownColour");
        QTest::addColumn<int>("listColour");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("ink");
        QTest::newRow("default is black") << clDefault << clDefault << true << QColor(Qt::black);
        QTest::newRow("list's colour") << clDefault << clBlue << true << QColor(Qt::blue);
        QTest::newRow("own colour wins") << clRed << clBlue << true << QColor(Qt::red);
        QTest::newRow("disabled grey") << clRed << clBlue << false << QColor(76, 76, 76);
        // The highlight colour depends on the platform or style, so the expected value is computed
        // instead of written out.
        QTest::newRow("system colour resolved")
            << clDefault << clHighlight << true << QColor(FontPictoUtils::GlyphColor(clHighlight));
    }
    void drawnColour() {
        QFETCH(int, ownColour);
        QFETCH(int, listColour);
        QFETCH(bool, enabled);
        QFETCH(QColor, ink);
        m_owner.FontColor = listColour;
        auto items = newItems();
        m_owner.FontColor = clDefault;
        TFontPictoItem* item = items->AddIcon(codePoint("stop-circle"), QString());
        item->SetFontColor(ownColour);
        // The item was added while the owner's colour was clDefault. Had it copied that colour
        // then, the row with the list's colour would draw black instead of blue.
        m_owner.FontColor = listColour;
        // A disabled factor of 0 keeps the grey value as it is.
        const QImage image = item->GetBitmap(48, 48, enabled, 255, 0, 100);
        // Restored before the comparisons, because a failing QCOMPARE returns at once and the next
        // row or test would inherit the colour.
        m_owner.FontColor = clDefault;
        QCOMPARE(solidInk(image), ink);
        // Adding, recolouring and drawing together lead to a single font check.
        QCOMPARE(m_checked, QStringList{NVXIconResources::IconFontFamily()});
    }

    void opacityIsTheGlyphsAlpha() {
        const QImage image = TFontPicto::GetBitmap(48, 48, NVXIconResources::IconFontFamily(),
                                                   codePoint("stop-circle"), clBlack, true, 100, 125, 100);
        // Edge pixels are fainter than the body of the glyph, so the highest alpha is the one that
        // shows the opacity.
        int most = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                most = qMax(most, qAlpha(image.pixel(x, y)));
        QVERIFY2(qAbs(most - 125) <= 1, qPrintable(QString::number(most)));
    }

    // The offset rectangle shows that the position is respected, the wide one that a glyph is
    // centred in both directions, and the zoomed one that it shrinks around the centre and not
    // towards a corner.
    void glyphIsCentred_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<int>("zoom");
        QTest::newRow("full") << QRect(10, 20, 48, 48) << 100;
        QTest::newRow("wide") << QRect(0, 0, 90, 40) << 100;
        QTest::newRow("half") << QRect(10, 20, 48, 48) << 50;
    }
    void glyphIsCentred() {
        QFETCH(QRect, rect);
        QFETCH(int, zoom);
        QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is read.
            QPainter painter(&image);
            TFontPicto::PaintToGDI(painter, rect.x(), rect.y(), rect.width(), rect.height(),
                                   NVXIconResources::IconFontFamily(), codePoint("stop-circle"), clBlack,
                                   true, 100, 255, zoom);
        }
        const QPointF centre = PaintedCentre(image);
        // QRect's own centre is rounded to whole pixels: for the first row it is 33,43, while the
        // floating-point one is the true 34,44.
        const QPointF expected = QRectF(rect).center();
        QVERIFY2(qAbs(centre.x() - expected.x()) < 1.0 && qAbs(centre.y() - expected.y()) < 1.0,
                 qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    }

    void pngFileNames_data() {
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<QString>("file");
        // A backslash cannot stay in a file name, since it separates folders on Windows, so
        // category and name are joined with an underscore.
        QTest::newRow("category") << "a\\b"
                                  << "a_b - ($0F0C0).png";
        QTest::newRow("name") << "save"
                              << "save - ($0F0C0).png";
        // An unnamed item is called by its index, which is 1 because pngFileNames puts another
        // item in front of it.
        QTest::newRow("no name") << ""
                                 << "1 - ($0F0C0).png";
    }
    void pngFileNames() {
        QFETCH(QString, iconName);
        QFETCH(QString, file);
        auto items = newItems();
        items->AddIcon(0x41, QString());
        TFontPictoItem* item = items->AddIcon(0xF0C0, iconName, QString());
        QCOMPARE(FontPictoUtils::PngFileName(*item), file);
    }

    void pngHasStraightAlpha() {
        QImage bitmap(1, 1, QImage::Format_ARGB32_Premultiplied);
        // Premultiplied channels are scaled by alpha, here 51 of 255 or one fifth. Undoing that
        // multiplies by five: 17, 34 and 51 become 85, 170 and 255.
        bitmap.setPixel(0, 0, qRgba(17, 34, 51, 51));
        const QImage png = FontPictoUtils::BitmapToPng(bitmap);
        QCOMPARE(png.format(), QImage::Format_ARGB32);
        QCOMPARE(png.pixel(0, 0), qRgba(85, 170, 255, 51));
    }
};

QTEST_MAIN(tst_FontPictoItems)
#include "tst_FontPictoItems.moc"
