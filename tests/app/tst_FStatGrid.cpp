#include "app/live/FStatGrid.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTest>

namespace {

// A label as the panels have them, whose text margin the test sets.
class TMarginLabel : public TFitLabel {
public:
    explicit TMarginLabel(const QString& text, int pixels = 20) : TFitLabel(text, nullptr) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixels);
        setFont(font);
        resize(60, 30);
    }
    using TFitLabel::SetTextMargin;
};

int pixelsOf(const QFont& font) {
    return QFontInfo(font).pixelSize();
}

// Whether the text stands whole in the room in the font: as wide as it is, and as high as the line of
// the ascent and as every letter of it, an accent over a capital or a tail below the line, with a pixel
// to spare above and below (letters of a line, whatever label they are in, when inkText is given).
bool fits(const QFont& font, const QString& text, const QRect& room, const QString& inkText = QString()) {
    const QFontMetrics metrics(font);
    const QRect ink = metrics.tightBoundingRect(text);
    const QRect lineInk = inkText.isEmpty() ? ink : metrics.tightBoundingRect(inkText);
    return qMax(metrics.horizontalAdvance(text), ink.right() + 1) - qMin(0, ink.left()) <= room.width() &&
           metrics.ascent() <= room.height() && lineInk.height() + 2 <= room.height();
}

// What the label draws in is right for what it shows now: its own font when the text fits in it; else a
// smaller size of it in which the text fits, the next size up no longer fitting. Answers the pixel size,
// 0 when it is not right.
int checkedPixels(const TFitLabel& label) {
    const QFont own = label.font();
    const QFont shown = label.FittedFont();
    const QRect room = label.TextRect();
    if (fits(own, label.text(), room)) return shown == own ? pixelsOf(shown) : 0;
    if (pixelsOf(shown) >= pixelsOf(own) || shown.family() != own.family()) return 0;
    if (pixelsOf(shown) > 1 && !fits(shown, label.text(), room)) return 0;
    QFont larger = shown;
    larger.setPixelSize(pixelsOf(shown) + 1);
    if (pixelsOf(larger) < pixelsOf(own) && fits(larger, label.text(), room)) return 0;
    return pixelsOf(shown);
}

} // namespace

class TestFStatGrid : public QObject {
    Q_OBJECT
private slots:
    // The text drawn whole, in the largest size of the label's font that holds it, never larger than
    // the label's own.
    void fitsTheTextWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("short, wide") << "8" << 60 << 30;
        QTest::newRow("percentage, wide") << "100.0" << 200 << 30;
        QTest::newRow("percentage, narrow") << "100.0" << 40 << 30;
        QTest::newRow("percentage, very narrow") << "100.0" << 12 << 30;
        QTest::newRow("no room") << "100.0" << 1 << 30;
        QTest::newRow("minutes") << "125:00" << 35 << 30;
        // as high as the font's ascent: the accents and tails reach past it
        const int ascent = QFontMetrics(TMarginLabel(QString()).font()).ascent();
        QTest::newRow("accent over a capital") << "Jean-Étienne" << 200 << ascent;
        QTest::newRow("ring over a capital") << "Åsmund" << 200 << ascent;
        QTest::newRow("tails below the line") << "Castagnacci" << 200 << ascent;
        QTest::newRow("both") << "Ángel Yeray Quiroga" << 300 << ascent;
    }
    void fitsTheTextWhole() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, height);
        TMarginLabel label(text);
        label.resize(width, height);
        QVERIFY2(checkedPixels(label) > 0, qPrintable(QString::number(pixelsOf(label.FittedFont()))));
    }

    // The size found for a text is kept only while the text stays: a longer one is made smaller, a
    // shorter one larger again.
    void fitsAgainWhenTheTextChanges() {
        TMarginLabel label(QStringLiteral("1"));
        label.resize(40, 30);
        const int one = checkedPixels(label);
        QVERIFY(one > 0);
        label.setText(QStringLiteral("100.0"));
        const int hundred = checkedPixels(label);
        QVERIFY(hundred > 0);
        QVERIFY(hundred < one);
        label.setText(QStringLiteral("66.7"));
        const int percentage = checkedPixels(label);
        QVERIFY(percentage > 0);
        QVERIFY(percentage > hundred);
        label.setText(QStringLiteral("1"));
        QCOMPARE(checkedPixels(label), one);
    }

    // ... and while the room stays: the label's width, its height, its text margin.
    void fitsAgainWhenTheRoomChanges() {
        TMarginLabel label(QStringLiteral("100.0"));
        label.resize(60, 30);
        const int wide = checkedPixels(label);
        QVERIFY(wide > 0);
        label.resize(35, 30);
        const int narrow = checkedPixels(label);
        QVERIFY(narrow > 0);
        QVERIFY(narrow < wide);
        label.resize(35, 8);
        const int low = checkedPixels(label);
        QVERIFY(low > 0);
        QVERIFY(low < narrow);
        label.resize(60, 30);
        QCOMPARE(checkedPixels(label), wide);
        label.SetTextMargin(8);
        const int margin = checkedPixels(label);
        QVERIFY(margin > 0);
        QVERIFY(margin < wide);
    }

    // ... and while the label's font stays.
    void fitsAgainWhenTheFontChanges() {
        TMarginLabel label(QStringLiteral("100.0"), 30);
        label.resize(50, 40);
        const int large = checkedPixels(label);
        QVERIFY(large > 0);
        QFont smaller = label.font();
        smaller.setPixelSize(12);
        label.setFont(smaller);
        QCOMPARE(checkedPixels(label), 12);
        QFont bold = label.font();
        bold.setPixelSize(30);
        bold.setBold(true);
        label.setFont(bold);
        const int boldPixels = checkedPixels(label);
        QVERIFY(boldPixels > 0);
        QVERIFY(boldPixels <= large);
    }

    // What one label found serves another showing the same text in the same font and room, and no
    // other: a label of another width or font finds its own.
    void labelsAlikeShareWhatOneFound() {
        TMarginLabel first(QStringLiteral("99.2"));
        TMarginLabel second(QStringLiteral("99.2"));
        TMarginLabel narrower(QStringLiteral("99.2"));
        TMarginLabel larger(QStringLiteral("99.2"), 26);
        for (TMarginLabel* label : {&first, &second, &larger})
            label->resize(36, 30);
        narrower.resize(24, 30);
        const int found = checkedPixels(first);
        QVERIFY(found > 0);
        QCOMPARE(checkedPixels(second), found);
        const int narrow = checkedPixels(narrower);
        QVERIFY(narrow > 0);
        QVERIFY(narrow < found);
        QVERIFY(checkedPixels(larger) > 0);
    }

    // Labels side by side that read as one line, a player's names: one size, the largest in which each
    // fits its own room with the letters of all of them standing in the height; one baseline, every
    // letter of every one of them a pixel clear of the top and the bottom. The size and the baseline follow
    // a name that changes, and a label of the line is as small as it gets at its smallest size, cut there.
    void labelsOfOneLineShareSizeAndBaseline_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("smallest");
        QTest::newRow("capital under an umlaut beside tails") << QStringList{"Gregor", "Ähren", "Greg"} << 0;
        QTest::newRow("cedilla, breve and umlauts") << QStringList{"Özgür", "Çağlayan", ""} << 0;
        QTest::newRow("long first name cut") << QStringList{"Jean-Baptiste Marie-Ézéchiel", "Öz", "Jö"} << 9;
    }
    void labelsOfOneLineShareSizeAndBaseline() {
        QFETCH(QStringList, names);
        QFETCH(int, smallest);
        QWidget bar;
        auto* layout = new QHBoxLayout(&bar);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(1);
        QList<TFitLabel*> line;
        for (const QString& name : names) {
            auto* label = new TMarginLabel(name, 24);
            label->setParent(&bar);
            label->SetSmallestPixels(smallest);
            layout->addWidget(label, 1);
            line << label;
        }
        TFitLabel::ShareLine(line);
        bar.resize(300, 22);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        const auto oneLine = [&]() -> QString {
            const QString inkText = names.join(QString());
            const int pixels = pixelsOf(line.first()->FittedFont());
            int larger = 0;
            for (TFitLabel* label : line) {
                const QString where = label->text() + QStringLiteral(": ");
                if (pixelsOf(label->FittedFont()) != pixels ||
                    label->Baseline().y() != line.first()->Baseline().y())
                    return where + QStringLiteral("another size or baseline");
                const QRect room = label->TextRect();
                const bool cut = label->ShownText() != label->text();
                if (cut != (smallest > 0 && !fits(label->FittedFont(), label->text(), room, inkText)))
                    return where + QStringLiteral("cut as it fits, or not cut as it does not");
                if (!cut && !fits(label->FittedFont(), label->text(), room, inkText))
                    return where + QStringLiteral("does not fit");
                const QRect ink = QFontMetrics(label->FittedFont())
                                      .tightBoundingRect(label->ShownText())
                                      .translated(label->Baseline());
                if (!label->ShownText().isEmpty() &&
                    (ink.top() < room.top() + 1 || ink.bottom() > room.bottom() - 1))
                    return where + QStringLiteral("ink at rows %1 to %2").arg(ink.top()).arg(ink.bottom());
                QFont next = label->FittedFont();
                next.setPixelSize(pixels + 1);
                if (pixels < pixelsOf(label->font()) && fits(next, label->text(), room, inkText)) ++larger;
            }
            // the next size up no longer fits one of them
            if (pixels < pixelsOf(line.first()->font()) && larger == line.size() && smallest == 0)
                return QStringLiteral("every name fits a size larger");
            return QString();
        };
        QString fault = oneLine();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        names[1] = QStringLiteral("Pfyqjäger");
        line.at(1)->setText(names.at(1));
        fault = oneLine();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
};

QTEST_MAIN(TestFStatGrid)
#include "tst_FStatGrid.moc"
