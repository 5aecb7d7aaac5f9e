// The type size a name is printed at in a box of a given width: whole words that fit keep their size,
// a word wider than the box is set down as far as it needs, never under the smallest type.
#include "reports/common/ReportTextFit.h"

#include <QTest>

using ReportTextFit::FittedSize;
using ReportTextFit::TType;
using ReportTextFit::WidestPiece;

namespace {

const QString kSans = QStringLiteral("Liberation Sans");
const QString kLongWord = QStringLiteral("Gypsophilequiquemjacquardpégny");

// Room in points for a piece of that text set at that size, with the allowance the rule keeps.
double roomFor(const QString& text, double size, bool bold = false) {
    return WidestPiece(text, {kSans, size, bold}) * 1.03;
}

} // namespace

class TestReportTextFit : public QObject {
    Q_OBJECT

private slots:
    void unbreakablePieces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("words") << "Fernández de Córdoba" << QStringList{"Fernández", "de", "Córdoba"};
        QTest::newRow("after each hyphen")
            << "Pau-Lacq-Orthez Section" << QStringList{"Pau-", "Lacq-", "Orthez", "Section"};
        QTest::newRow("apostrophe holds")
            << "Dell'Acqua d'Hérouville" << QStringList{"Dell'Acqua", "d'Hérouville"};
        QTest::newRow("blanks and breaks") << "  Ann\tKathrin\n von " << QStringList{"Ann", "Kathrin", "von"};
        QTest::newRow("hyphen at the ends") << "-Jean- -" << QStringList{"-", "Jean-", "-"};
        QTest::newRow("one word") << kLongWord << QStringList{kLongWord};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void unbreakablePieces() {
        QFETCH(QString, text);
        QFETCH(QStringList, pieces);
        QCOMPARE(ReportTextFit::UnbreakablePieces(text), pieces);
    }

    // The widest piece sets the width: a long text of short words is no wider than its longest word, and
    // bold is wider than regular.
    void widestPiece() {
        const TType regular{kSans, 8, false};
        const QString words = QStringLiteral("Pierluigi Massimiliano Ottavio");
        QCOMPARE(WidestPiece(words, regular), WidestPiece(QStringLiteral("Massimiliano"), regular));
        QVERIFY(WidestPiece(kLongWord, regular) > WidestPiece(words, regular));
        QVERIFY(WidestPiece(kLongWord, {kSans, 8, true}) > WidestPiece(kLongWord, regular));
        QVERIFY(qAbs(WidestPiece(kLongWord, {kSans, 16, false}) - 2 * WidestPiece(kLongWord, regular)) <
                0.01);
        QCOMPARE(WidestPiece(QString(), regular), 0.0);
    }

    // room: points, as a multiple of what the widest piece needs at the given size (with the rule's
    // allowance); expected: "keeps" its size, "fits" at the largest tenth of a point at which the piece
    // does, or stays at the "smallest".
    void fittedSize_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("room");
        QTest::addColumn<double>("smallest");
        QTest::addColumn<QString>("expected");
        const QString words = QStringLiteral("Fernández de Córdoba y Álvarez");
        const QString hyphenated = QStringLiteral("Christodoulopoulou-Angelidakis");
        QTest::newRow("words that fit wrap at their size")
            << words << 9.0 << false << roomFor(QStringLiteral("Fernández"), 9) << 6.0 << "keeps";
        QTest::newRow("hyphenated: each part fits")
            << hyphenated << 8.0 << false << roomFor(QStringLiteral("Christodoulopoulou-"), 8) << 6.0
            << "keeps";
        QTest::newRow("a word just fitting keeps its size")
            << kLongWord << 8.0 << false << roomFor(kLongWord, 8) << 6.0 << "keeps";
        QTest::newRow("a word too wide is set down")
            << kLongWord << 8.0 << false << roomFor(kLongWord, 6.7) << 6.0 << "fits";
        QTest::newRow("bold set down further")
            << kLongWord << 8.0 << true << roomFor(kLongWord, 6.7) << 6.0 << "fits";
        QTest::newRow("a hyphenated name set down as its longest part needs")
            << hyphenated << 9.0 << false << roomFor(QStringLiteral("Christodoulopoulou-"), 7.5) << 6.0
            << "fits";
        QTest::newRow("never under the smallest type")
            << kLongWord << 8.0 << false << roomFor(kLongWord, 4) << 6.0 << "smallest";
        QTest::newRow("a printed page's smallest, scaled")
            << kLongWord << 9.0 << false << roomFor(kLongWord, 7) << 7.2 << "smallest";
        QTest::newRow("type smaller than the smallest stays")
            << kLongWord << 5.0 << false << 10.0 << 6.0 << "keeps";
        QTest::newRow("no words") << QString() << 8.0 << false << 1.0 << 6.0 << "keeps";
    }
    void fittedSize() {
        QFETCH(QString, text);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(double, room);
        QFETCH(double, smallest);
        QFETCH(QString, expected);
        const double fitted = FittedSize(text, {kSans, size, bold}, room, smallest);
        if (expected == QLatin1String("keeps")) {
            QCOMPARE(fitted, size);
        } else if (expected == QLatin1String("smallest")) {
            QCOMPARE(fitted, smallest);
        } else {
            // smaller, whole in the room, and no tenth of a point larger would be
            QVERIFY2(fitted < size && fitted >= smallest, qPrintable(QString::number(fitted)));
            QVERIFY(roomFor(text, fitted, bold) <= room);
            QVERIFY(roomFor(text, fitted + 0.1, bold) > room);
            QCOMPARE(qRound(fitted * 10), fitted * 10);
        }
    }
};

QTEST_MAIN(TestReportTextFit)
#include "tst_ReportTextFit.moc"
