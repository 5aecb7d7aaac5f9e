// Each country's XSL-FO report over a game whose names are as long as the set-up takes them, with a
// player numbered 0 on each side: the XSL-FO document the report's style sheet makes of the game, and
// the pages the formatting engine lays out of it, read back. Every jersey number printed, a 0 as any
// other; every name printed whole, wrapped only at its blanks and after its hyphens; no word over
// another or past the page; no type under 6 pt.

#include "LongestNamesGame.h"
#include "PrintedNames.h"
#include "ShippedPdfReports.h"

#include "app/PanelFixture.h"
#include "common/TestFiles.h"
#include "core/NVXXslUtils.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

const QString kTemplates = QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/");

void countries() {
    QTest::addColumn<QString>("code");
    for (const char* code : {"ITA", "EUR", "USA"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

// The text of the first cell of every row of the document's table bodies, in order.
QStringList firstCells(const QByteArray& fo) {
    QStringList cells;
    QXmlStreamReader reader(fo);
    int depth = 0; // inside the first cell of a body's row: its depth there, else 0
    bool firstOfRow = false;
    int level = 0;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            ++level;
            if (reader.name() == u"table-row") firstOfRow = true;
            if (reader.name() == u"table-cell" && firstOfRow) {
                firstOfRow = false;
                depth = level;
                text.clear();
            }
        } else if (reader.isEndElement()) {
            if (depth == level) {
                cells << text.simplified();
                depth = 0;
            }
            --level;
        } else if (reader.isCharacters() && depth > 0) {
            text += reader.text();
        }
    }
    return cells;
}

} // namespace

class TestFoReportPrinted : public PanelFixture::PanelTest {
    Q_OBJECT

    QTemporaryDir m_folder;
    TVaultPtr<TQXGame> m_game;
    // what the country's report made of the game: its XSL-FO document and its pages, made once
    QMap<QString, QByteArray> m_documents;
    QMap<QString, QList<PdfFixture::Page>> m_pages;

    static QString styleSheet(const QString& code) {
        return kTemplates + code + QStringLiteral("/FO/GameReport.xsl");
    }

    void layOut(const QString& code) {
        if (m_pages.contains(code)) return;
        QDir(m_folder.path()).mkdir(code);
        const QString xml = m_folder.filePath(code + QStringLiteral("/Final.xml"));
        const QString pdf = ShippedPdfReports::LayOutFoReport(*m_game, styleSheet(code), xml);
        m_pages.insert(code, PdfFixture::Pages(pdf));
        m_documents.insert(code, NVXXslUtils::TransformXml(ReadFile(xml), ReadFile(styleSheet(code)),
                                                           styleSheet(code), kTemplates));
        if (const QString keep = qEnvironmentVariable("COURTLOG_RENDER_DIR"); !keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("FoReport-%1.pdf").arg(code)));
    }

private slots:
    void initTestCase() {
        if (!ShippedPdfReports::HasFoEngine()) QSKIP("the formatting engine is not installed");
        QVERIFY(m_folder.isValid());
        m_game = LongestNamesGame::Write(m_folder.filePath(QStringLiteral("Final.qxgame")));
        QVERIFY(m_game);
    }
    void cleanupTestCase() { m_game.reset(); }

    // In each side's box score, sorted by number, each player's number in the first column: the
    // players numbered 0 first.
    void jerseyNumbersPrinted_data() { countries(); }
    void jerseyNumbersPrinted() {
        QFETCH(QString, code);
        layOut(code);
        QStringList expected;
        for (const TQXTeam* team : {m_game->Team(), m_game->Opponents()}) {
            QList<int> numbers;
            for (int i = 0; i < team->PlayersCount(); ++i)
                numbers << team->Players(i)->Number();
            std::sort(numbers.begin(), numbers.end());
            for (const int number : numbers)
                expected << QString::number(number);
        }
        QCOMPARE(expected.first(), QStringLiteral("0"));
        // a player's row begins with his number (a starter's with "*" after it); the other rows of the
        // report begin with a name or a label
        static const QRegularExpression number(QStringLiteral("^\\d*\\*?$"));
        QStringList shown;
        for (const QString& cell : firstCells(m_documents.value(code)))
            if (number.match(cell).hasMatch()) shown << QString(cell).remove(u'*');
        QCOMPARE(shown, expected);
    }

    // Both sides' names, coaches and players' names and the hall printed whole on pages where no word
    // runs into another.
    void namesWhole_data() { countries(); }
    void namesWhole() {
        QFETCH(QString, code);
        layOut(code);
        const QList<PdfFixture::Page>& pages = m_pages.value(code);
        QVERIFY(!pages.isEmpty());
        QStringList names{m_game->Team()->Description(), m_game->Opponents()->Description(),
                          m_game->Team()->Coach(), m_game->Opponents()->Coach(), m_game->Place()};
        for (const TQXTeam* team : {m_game->Team(), m_game->Opponents()})
            for (int i = 0; i < team->PlayersCount(); ++i)
                names << team->Players(i)->PlayerSurname() + u' ' + team->Players(i)->PlayerName();
        const QStringList faults = PrintedNames::BrokenNames(pages, names) + PrintedNames::Collisions(pages);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        for (qsizetype p = 0; p < pages.size(); ++p)
            QVERIFY2(!pages[p].Words.isEmpty(), qPrintable(QStringLiteral("page %1 blank").arg(p + 1)));
    }

    // Every size the document sets its type at is 6 pt or more, the names set smaller to fit included.
    void noTypeUnderSixPoints_data() { countries(); }
    void noTypeUnderSixPoints() {
        QFETCH(QString, code);
        layOut(code);
        const QString fo = QString::fromUtf8(m_documents.value(code));
        static const QRegularExpression size(QStringLiteral("font-size=\"([^\"]*)\""));
        int sizes = 0;
        for (const QRegularExpressionMatch& match : size.globalMatch(fo)) {
            const QString value = match.captured(1);
            QVERIFY2(value.endsWith(QStringLiteral("pt")), qPrintable(value));
            QVERIFY2(value.chopped(2).toDouble() >= 6, qPrintable(value));
            ++sizes;
        }
        // the names' own sizes among them
        QVERIFY(sizes > m_game->Team()->PlayersCount());
    }
};

QTEST_MAIN(TestFoReportPrinted)
#include "tst_FoReportPrinted.moc"
