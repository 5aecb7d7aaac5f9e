// How a chart lays out a name in its room: whole on one line, broken between words over as few lines as
// fit, or cut short with "…"; a row of names sharing a legend's width; the rich text the chart reads.
#include "reports/views/NVChartNames.h"

#include <QFont>
#include <QFontMetricsF>
#include <QTest>

#include <vector>

namespace {

QFontMetricsF metrics() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return QFontMetricsF(font);
}

qreal width(const QString& text) {
    return metrics().horizontalAdvance(text);
}

// Whether the lines shown are those expected, or, where the name is cut, those expected up to the last,
// which shows the start of what was expected there and "…". Empty when they are, else what is shown.
QString sameOrCut(const QStringList& shown, const QStringList& expected, bool cut) {
    const QString fault = shown.join(u'|');
    if (shown.size() != expected.size() ||
        shown.mid(0, shown.size() - 1) != expected.mid(0, expected.size() - 1))
        return fault;
    if (!cut) return shown == expected ? QString() : fault;
    const QString last = shown.last();
    return last.endsWith(QChar(0x2026)) && expected.last().startsWith(last.chopped(1)) ? QString() : fault;
}

const QString kPlayer = QStringLiteral("Giovanni Battista Montgolfier-Delacroix");
const QString kClub = QStringLiteral("Basket Valle Brembana Orobica");
const QString kEllipsis = QString(QChar(0x2026));

} // namespace

class tst_NVChartNames : public QObject {
    Q_OBJECT

private slots:
    // One name in a room of at most so many lines: the fewest lines that hold it, as narrow as its breaks
    // allow (after a space or a hyphen, never inside a word); else the lines filled and the last cut.
    void fitName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("room");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("whole on one line") << kPlayer << width(kPlayer) << 2 << QStringList{kPlayer} << false;
        QTest::newRow("two even lines, not the first as long as it can be")
            << kPlayer << width(kPlayer) - 1 << 2 << QStringList{"Giovanni Battista", "Montgolfier-Delacroix"}
            << false;
        QTest::newRow("broken after a hyphen") << "Montgolfier-Delacroix" << width("Montgolfier-") << 2
                                               << QStringList{"Montgolfier-", "Delacroix"} << false;
        const qreal line = width("Giovanni Battista");
        QTest::newRow("the last line cut")
            << kPlayer << line << 2 << QStringList{"Giovanni Battista", "Montgolfier-Delacroix"} << true;
        QTest::newRow("one line cut") << kPlayer << line << 1 << QStringList{kPlayer} << true;
        // a word no line holds is cut on the first line, not left out for an empty one
        QTest::newRow("a word longer than a line")
            << "Featherstonehaugh Smythe" << width("Feathers" + kEllipsis) << 3
            << QStringList{"Featherstonehaugh Smythe"} << true;
        QTest::newRow("no room for a letter") << kClub << 1.0 << 2 << QStringList{kClub} << true;
    }
    void fitName() {
        QFETCH(QString, name);
        QFETCH(qreal, room);
        QFETCH(int, maxLines);
        QFETCH(QStringList, lines);
        QFETCH(bool, cut);
        const NVChartNames::TFittedName fitted = NVChartNames::FitName(name, room, maxLines, metrics());
        const QString shown = sameOrCut(fitted.Lines, lines, cut);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
        QCOMPARE(fitted.Cut, cut);
        // a line cut short within the room, however little it holds
        if (cut && fitted.Lines.last() != kEllipsis) QVERIFY(fitted.Width <= room);
        qreal widest = 0;
        for (const QString& one : fitted.Lines)
            widest = std::max(widest, width(one));
        QCOMPARE(fitted.Width, widest);
    }

    // Names side by side (a legend's): whole on one line each where the row holds them; else broken, a
    // name that still fits on fewer lines keeping them; else the names that need more than an even share
    // cut short in what the others leave.
    void fitRow_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<qreal>("room");
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QList<bool>>("cut");
        constexpr qreal kMark = 20;
        QTest::addColumn<qreal>("overhead");
        QTest::newRow("one line each")
            << QStringList{kPlayer, kClub} << width(kPlayer) + width(kClub) + 2 * kMark
            << QList<QStringList>{{kPlayer}, {kClub}} << QList<bool>{false, false} << kMark;
        const qreal broken = width("Montgolfier-Delacroix") + width("Brembana Orobica") + 2 * kMark;
        QTest::newRow("both broken") << QStringList{kPlayer, kClub} << broken
                                     << QList<QStringList>{{"Giovanni Battista", "Montgolfier-Delacroix"},
                                                           {"Basket Valle", "Brembana Orobica"}}
                                     << QList<bool>{false, false} << kMark;
        QTest::newRow("the short name keeps its line")
            << QStringList{"Lions", kPlayer} << width("Lions") + width("Montgolfier-Delacroix") + 2 * kMark
            << QList<QStringList>{{"Lions"}, {"Giovanni Battista", "Montgolfier-Delacroix"}}
            << QList<bool>{false, false} << kMark;
        const QString registered = QStringLiteral(
            "Associazione Sportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblu 1946");
        // the club's name needs "Basket Valle" wide on three lines, less than half the row: the rest is the
        // registered name's, which fills two lines and is cut on the third
        const qreal tight = width("Basket Valle") + width("Dilettantistica Pallacanestro") + 2 * kMark;
        QTest::newRow("the longer name cut, the shorter whole")
            << QStringList{registered, kClub} << tight
            << QList<QStringList>{{"Associazione Sportiva", "Dilettantistica Pallacanestro",
                                   "Sesto San Giovanni Rossoblu 1946"},
                                  {"Basket Valle", "Brembana", "Orobica"}}
            << QList<bool>{true, false} << kMark;
    }
    void fitRow() {
        QFETCH(QStringList, names);
        QFETCH(qreal, room);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QList<bool>, cut);
        QFETCH(qreal, overhead);
        const std::vector<NVChartNames::TFittedName> row =
            NVChartNames::FitRow(names, room, overhead, 3, metrics());
        QCOMPARE(qsizetype(row.size()), names.size());
        qreal used = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            const QString shown = sameOrCut(row[i].Lines, lines[qsizetype(i)], cut[qsizetype(i)]);
            QVERIFY2(shown.isEmpty(), qPrintable(shown));
            QCOMPARE(row[i].Cut, cut[qsizetype(i)]);
            used += row[i].Width + overhead;
        }
        QVERIFY2(used <= room, qPrintable(QStringLiteral("%1 of %2").arg(used).arg(room)));
    }

    // The chart reads its names as rich text: a line below the other, a club's "&" and a "<" as written,
    // a name beside an axis on its left flush right; and what the chart's text then reads.
    void richText() {
        const QStringList lines{"Tom & Jerry", "<Club>"};
        QCOMPARE(NVChartNames::RichText(lines), QStringLiteral("Tom &amp; Jerry<br>&lt;Club&gt;"));
        QCOMPARE(NVChartNames::PlainText(NVChartNames::RichText(lines)),
                 QStringLiteral("Tom & Jerry\n<Club>"));
        const QString right = NVChartNames::RichText(lines, Qt::AlignRight);
        QVERIFY2(right.contains(QStringLiteral("align=\"right\"")), qPrintable(right));
        QCOMPARE(NVChartNames::PlainText(right), QStringLiteral("Tom & Jerry\n<Club>"));
        // a single line has nothing to flush
        QCOMPARE(NVChartNames::RichText({"Lions"}, Qt::AlignRight), QStringLiteral("Lions"));
    }
};

QTEST_MAIN(tst_NVChartNames)
#include "tst_NVChartNames.moc"
