// The office text report (.odt), the office spreadsheet report (.ods) and the spreadsheet export (.xlsx) of
// every country (France's: the European templates in French), made as the main window makes them from a
// game whose names are as long as the set-up takes them, with accents, hyphens and a player numbered 0 on
// each side, played on a December night; printed by the office suite and read back as printed pages. On
// every page each word is inside the page, over no other, in type of 6 points or more, and no figure shows
// as "###"; no page is blank; every name a page begins to print it prints whole; no player's row is split
// over two pages; jersey 0 is printed. It starts the office suite.

#include "SampleGame.h"

#include "app/config/QXConfig.h"
#include "app/main/CourtlogStartup.h"
#include "common/ShippedUnits.h"
#include "core/NVMultiLanguage.h"
#include "model/ModelFixture.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "reports/office/DOfficeReport.h"
#include "reports/office/OfficeSuite.h"
#include "reports/office/OfficeUnoSuite.h"
#include "reports/spreadsheet/DExportSpreadsheet.h"
#include "reports/OfficeFakeSuite.h"
#include "reports/PdfFixture.h"
#include "reports/ShippedPdfReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

using PdfFixture::Describe;
using PdfFixture::Page;
using PdfFixture::Word;

namespace {

const QString kTemplates = QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/");

// Names at the set-up's limits: a team's name 100 characters, a coach's and a team manager's 50, the place
// 50, the competition and the round 40, the season 30, a player's surname and given names 30.
const QString kHome = QStringLiteral(
    "Associazione Sportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblù Lombardia Nord-Ovest");
const QString kAway = QStringLiteral(
    "Texas Agricultural and Mechanical University at Corpus Christi Islanders Men's Basketball Department");
const QString kHomeCoach = QStringLiteral("Théophane-Augustin Beauregard-Lemaire de Villerupt");
const QString kAwayCoach = QStringLiteral("Bartholomew Kensington-Wright of Fitzwilliam Manor");
const QString kManager = QStringLiteral("Ann-Kathrin Oberhollenzer-Schwarzenbacher von Thal");
const QString kPlace = QStringLiteral("Palazzetto dello Sport «Città di Sesto S.Giovanni»");
const QString kCompetition = QStringLiteral("Serie C Gold Lombardia – Girone Ovest A1");
const QString kTurn = QStringLiteral("Ritorno, 12ª giornata – recupero d'april");
const QString kSeason = QStringLiteral("Stagione regolare 2026/27 Gold");
// Surnames and given names; no word of one is a word of another name, so that each is found where it is.
const QList<std::pair<QString, QString>> kPlayers = {
    {"Lefèvre-Delacroix d'Hérouville", "Jean-Étienne Marie-Théophile"},
    {"Castellammare-Santangelo Bruni", "Gianbattista Pierangelo Ubaldo"},
    {"Dell'Acqua Bianchi Montgolfier", "Christopher Oluwaseun Adewale"},
    {"Müller-Lüdenscheidt Oberhauser", "Pierfrancesco Maria Giuseppe"},
    {"Vandenberghe-Van den Heuvelman", "Konstantinos Alexandros Nikos"},
    {"Wojciechowski-Brzęczyszczykowa", "Maximilian Alexander Friedrich"},
    {"Zapatero-Villalobos Peñalverde", "Giammarco Salvatore Antonino"},
    {"Ní Shúilleabháin-Mac Giolla Rí", "Sebastiaan Hendrik Willemijn"},
    {"Nakamura-Fitzroy Hollingsworth", "Krzysztof Bartłomiej Grzegorz"},
    {"Grégoire-Sainte-Colombe Chabot", "José Antonio Francisco Javier"},
    {"Kowalczyk-Wiśniewska Dąbrowski", "Pádraig Seosamh Micheál Ruairí"},
    {"Oyelaran-Adebayo Ogundipe-Okon", "Hiroshi Alexei Benedict Julian"},
    {"Szentgyörgyi-Kovács Bárdossyné", "Aurélien François-Xavier Loïc"},
    {"Bianchini-Lombardozzi Ferraris", "Małgorzata Katarzyna Agnieszka"},
    {"Fernández-Castañeda Ruiz Pérez", "Oluwadamilare Babatunde Kayode"},
    {"Christodoulopoulou-Angelidakis", "Zsófia Erzsébet Katalin Ilona"},
    {"Hoffmann-Schönberger-Waldstein", "Pierluigi Massimiliano Ottavio"},
    {"Abbracciavento-De Santis Rossi", "María de los Ángeles Guadalupe"},
    {"Janse van Rensburg-Engelbrecht", "Dimitrios Evangelos Spyridon"},
    {"Mastroianni-Ferragamo Esposito", "Wolfgang Amadeus Gottfried Udo"},
};

enum TDocument { dcText, dcSheet, dcWorkbook };

// The rows of every test: each document of each country.
void documentsInCountries() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("document");
    const std::pair<const char*, TDocument> documents[] = {
        {"text report", dcText}, {"sheet report", dcSheet}, {"workbook", dcWorkbook}};
    for (const char* code : {"EUR", "ITA", "USA", "FRA"})
        for (const auto& [name, document] : documents)
            QTest::addRow("%s, %s", code, name) << QString::fromLatin1(code) << int(document);
}

// The type size of a word: the box pdftotext gives a word of the report's sans-serif is 1.3 times its size.
double typeSize(const Word& word) {
    return (word.YMax - word.YMin) / 1.3;
}

// The printed word stands for the expected one (the name's last word may carry the punctuation that
// follows it), or for its start up to a hyphen where its line ended: before the hyphen or after it.
bool isWord(const Word& word, const QString& expected, bool last) {
    static const QRegularExpression punctuation(QStringLiteral("^[,.;:)]$"));
    return word.Text == expected || (last && word.Text.startsWith(expected) &&
                                     punctuation.match(word.Text.mid(expected.size())).hasMatch());
}
bool isStartAtHyphen(const Word& word, const QString& expected) {
    return word.Text.size() < expected.size() && expected.startsWith(word.Text) &&
           (word.Text.endsWith(u'-') || expected.at(word.Text.size()) == u'-');
}

// A name printed whole from the word `first` on: word after word on its line, or, where its line ends,
// at the start of the line just below, within the name's column or, in a paragraph, at the line's start
// (a word broken at its hyphen goes on there); the words, or none when the name does not go on whole
// from there.
QList<const Word*> wholeFrom(const QList<Word>& words, const Word& first, const QString& name) {
    const QStringList expected = name.split(u' ', Qt::SkipEmptyParts);
    QList<const Word*> found;
    qsizetype next = 0;
    QString rest; // what a word broken at its hyphen still owes
    double left = first.XMin, right = first.XMax;
    for (const Word* word = &first; word;) {
        const QString wanted = rest.isEmpty() ? expected[next] : rest;
        const bool last = next == expected.size() - 1;
        if (isWord(*word, wanted, last)) {
            rest.clear();
            ++next;
        } else if (isStartAtHyphen(*word, wanted)) {
            rest = wanted.mid(word->Text.size());
        } else {
            return {};
        }
        found << word;
        left = std::min(left, word->XMin);
        right = std::max(right, word->XMax);
        if (next == expected.size()) return found;
        const QString coming = rest.isEmpty() ? expected[next] : rest;
        const bool comingLast = next == expected.size() - 1;
        const double line = word->YMax - word->YMin;
        const auto onNextLine = [&](const Word& w) {
            return w.YMin > word->YMax - line * 0.4 && w.YMin < word->YMax + line * 0.6;
        };
        const Word* sameLine = nullptr;
        const Word* below = nullptr;
        for (const Word& candidate : words) {
            if (!isWord(candidate, coming, comingLast) && !isStartAtHyphen(candidate, coming)) continue;
            if (rest.isEmpty() && qAbs(candidate.YMax - word->YMax) < line / 2 &&
                candidate.XMin > word->XMax - 0.5 && candidate.XMin < word->XMax + line)
                sameLine = &candidate;
            if (!onNextLine(candidate)) continue;
            // no farther to either side than the column's own width, or the first word of its line
            const double width = right - left + line;
            const bool inColumn = candidate.XMax > left - width && candidate.XMin < right + width;
            const bool startsLine = std::none_of(words.begin(), words.end(), [&](const Word& w) {
                return onNextLine(w) && qAbs(w.YMax - candidate.YMax) < line / 2 && w.XMax < candidate.XMin;
            });
            if (inColumn || startsLine) below = &candidate;
        }
        word = sameLine ? sameLine : below;
    }
    return {};
}

// Whether the word begins the name there, whole, broken at a hyphen or cut short ("Associazi…").
bool begins(const Word& word, const QString& name) {
    const QString first = name.section(u' ', 0, 0);
    if (isWord(word, first, !name.contains(u' ')) || isStartAtHyphen(word, first)) return true;
    const qsizetype cut = word.Text.indexOf(QChar(0x2026));
    return cut >= 3 && first.startsWith(word.Text.left(cut));
}

// The places on the page where the name is printed whole.
QList<QList<const Word*>> wholeOnPage(const Page& page, const QString& name) {
    QList<QList<const Word*>> places;
    for (const Word& word : page.Words)
        if (begins(word, name))
            if (const QList<const Word*> whole = wholeFrom(page.Words, word, name); !whole.isEmpty())
                places << whole;
    return places;
}

bool beginsOnPage(const Page& page, const QString& name) {
    return std::any_of(page.Words.begin(), page.Words.end(), [&](const Word& w) { return begins(w, name); });
}

// The pieces of a name that tell it from every other (the words of four letters or more, split at their
// hyphens), and whether a printed word holds one.
QStringList pieces(const QString& name) {
    static const QRegularExpression separators(QStringLiteral("[ -]"));
    QStringList result;
    for (const QString& piece : name.split(separators, Qt::SkipEmptyParts))
        if (piece.size() >= 4) result << piece;
    return result;
}
bool holdsPiece(const Word& word, const QStringList& wanted) {
    for (const QString& piece : word.Text.split(u'-', Qt::SkipEmptyParts))
        if (wanted.contains(piece)) return true;
    return false;
}

} // namespace

class TestOfficeReportsPrinted : public ModelFixture::ModelTest {
    Q_OBJECT

    QTemporaryDir m_folder;
    std::shared_ptr<TOfficeUnoSuite> m_bridge;
    // the program's own formats, from the system it runs on
    std::optional<ScopedFormatSettings> m_formats;
    // what each document printed, by row: printed once, looked at by every test
    QMap<QString, QList<Page>> m_printed;
    // the players of the game's own side; the opponents' are the list's next
    qsizetype m_ownPlayers = 0;

    // To look at a document and what it printed: COURTLOG_RENDER_DIR=/some/folder.
    static void keep(const QString& file, const QString& name) {
        if (const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR"); !folder.isEmpty()) {
            QFile::remove(QDir(folder).filePath(name));
            QFile::copy(file, QDir(folder).filePath(name));
        }
    }

    // The sample game under the longest names, written as a game document and opened again as the scout
    // opens it.
    TVaultPtr<TQXGame> openGame(const QString& file) {
        TVaultPtr<TQXGame> game = SampleGame::Load();
        game->SetCompetition(kCompetition);
        game->SetTurn(kTurn);
        game->SetSeason(kSeason);
        game->SetPlace(kPlace);
        game->SetDate_Time(DateTime::EncodeDateTime(2026, 12, 31, 23, 45, 0, 0));
        const std::pair<TQXTeam*, QString> sides[] = {{game->Team(), kHome}, {game->Opponents(), kAway}};
        qsizetype next = 0;
        for (const auto& [team, name] : sides) {
            team->SetDescription(name);
            team->SetCoach(team == game->Team() ? kHomeCoach : kAwayCoach);
            team->SetTeam_manager(kManager);
            for (int i = 0; i < team->PlayersCount(); ++i) {
                const auto& [surname, given] = kPlayers.at(next++ % kPlayers.size());
                team->Players(i)->SetPlayerSurname(surname);
                team->Players(i)->SetPlayerName(given);
            }
            team->Players(0)->SetNumber(0);
        }
        m_ownPlayers = game->Team()->PlayersCount();
        game->SaveToFile(file);
        TVaultPtr<TQXGame> opened = ModelFixture::Make<TQXGame>();
        opened->LoadFromFile(file);
        return opened;
    }

    // The pages the document of the row printed.
    QList<Page> printed() {
        QFETCH(QString, code);
        QFETCH(int, document);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (m_printed.contains(row)) return m_printed.value(row);
        const QString name = code + u'_' + QString::number(document);
        QDir(m_folder.path()).mkdir(name);
        const QString gameFile = m_folder.filePath(name) + QStringLiteral("/Final.qxgame");
        // France prints the European templates, the program in French
        const bool french = code == u"FRA";
        if (french) CourtlogStartup::InitTranslation(ShippedUnits::Repository(), mlFrench, false);
        const auto english = qScopeGuard([french] {
            if (french) CourtlogStartup::InitTranslation(QString(), mlEnglish, false);
        });
        const TVaultPtr<TQXGame> game = openGame(gameFile);
        const auto list = TQXTemplateList::Open(kTemplates + (french ? QStringLiteral("EUR") : code) + u'/');
        QString pdf;
        if (document == dcWorkbook) {
            const QString workbook = DExportSpreadsheet::ExportPartitaSpreadsheet(*game, gameFile, 0, *list);
            keep(workbook, name + QStringLiteral(".xlsx"));
            pdf = ShippedPdfReports::PrintedBySuite(workbook, true);
        } else {
            pdf = ShippedPdfReports::PrintOfficeReport(*game, gameFile, *list, document == dcSheet);
            const QString report = QFileInfo(pdf).absolutePath() + u'/' + QFileInfo(pdf).completeBaseName();
            keep(report + (document == dcSheet ? QStringLiteral(".ods") : QStringLiteral(".odt")),
                 name + (document == dcSheet ? QStringLiteral(".ods") : QStringLiteral(".odt")));
        }
        keep(pdf, name + QStringLiteral(".pdf"));
        const QList<Page> pages = PdfFixture::Pages(pdf);
        m_printed.insert(row, pages);
        return pages;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        for (const auto& [text, limit] : {std::pair{kHome, 100},
                                          {kAway, 100},
                                          {kHomeCoach, 50},
                                          {kAwayCoach, 50},
                                          {kManager, 50},
                                          {kPlace, 50},
                                          {kCompetition, 40},
                                          {kTurn, 40},
                                          {kSeason, 30}})
            QVERIFY2(text.size() == limit, qPrintable(text));
        for (const auto& [surname, given] : kPlayers)
            QVERIFY2(surname.size() == 30 && given.size() >= 28 && given.size() <= 30, qPrintable(surname));
        m_formats.emplace(FormatSettings::FromLocale(QLocale::system()));
        m_bridge = std::make_shared<TOfficeUnoSuite>();
        OfficeSuite::Install(m_bridge);
    }
    void cleanupTestCase() {
        DOfficeReport::DestroyModule();
        OfficeFake::ReleaseInstalledSuite();
        if (m_bridge) m_bridge->Shutdown();
        m_bridge.reset();
        m_formats.reset();
    }

    // Every word inside its page, in type of 6 points or more, over no other; no figure too wide for its
    // column ("###"); no page without anything on it between its header and its footer.
    void everyWordReadable_data() { documentsInCountries(); }
    void everyWordReadable() {
        const QList<Page> pages = printed();
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        static const QRegularExpression hashes(QStringLiteral("^#+$"));
        QStringList faults;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const Page& page = pages[p];
            const QString on = QStringLiteral("page %1: ").arg(p + 1);
            bool body = false;
            for (qsizetype i = 0; i < page.Words.size(); ++i) {
                const Word& a = page.Words[i];
                body = body || (a.YMin > page.Height * 0.12 && a.YMax < page.Height * 0.88);
                if (a.XMin < 0 || a.YMin < 0 || a.XMax > page.Width || a.YMax > page.Height)
                    faults << on + Describe(a) + QStringLiteral(" past the page");
                if (typeSize(a) < 5.95)
                    faults << on + Describe(a) + QStringLiteral(" at %1 pt").arg(typeSize(a), 0, 'f', 1);
                if (hashes.match(a.Text).hasMatch()) faults << on + Describe(a);
                for (qsizetype j = i + 1; j < page.Words.size(); ++j)
                    if (PdfFixture::IsOver(a, page.Words[j]))
                        faults << on + Describe(a) + QStringLiteral(" over ") + Describe(page.Words[j]);
            }
            if (!body) faults << on + QStringLiteral("blank");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The sides, their coaches and team manager, the place, the competition, the round and the season:
    // each printed whole somewhere, and whole on every page that begins to print it; each side's name and
    // coach as often as the other side's, which every template shows in the same places.
    void gameNamesWholeOnEveryPage_data() { documentsInCountries(); }
    void gameNamesWholeOnEveryPage() {
        QFETCH(int, document);
        const QList<Page> pages = printed();
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        QStringList names = {kHome, kAway, kHomeCoach, kAwayCoach, kPlace, kCompetition, kTurn, kSeason};
        // the text report leaves the team manager out: seldom recorded, a label without a name reads
        // as a fault
        if (document != dcText) names << kManager;
        QStringList faults;
        QMap<QString, qsizetype> whole;
        for (const QString& name : names) {
            for (qsizetype p = 0; p < pages.size(); ++p) {
                const qsizetype here = wholeOnPage(pages[p], name).size();
                whole[name] += here;
                if (here == 0 && beginsOnPage(pages[p], name))
                    faults << QStringLiteral("page %1: %2 not whole").arg(p + 1).arg(name);
            }
            if (whole.value(name) == 0) faults << name + QStringLiteral(" nowhere whole");
        }
        for (const auto& [own, theirs] : {std::pair{kHome, kAway}, {kHomeCoach, kAwayCoach}})
            if (whole.value(own) != whole.value(theirs))
                faults << QStringLiteral("%1 whole %2 times, %3 %4 times")
                              .arg(own)
                              .arg(whole.value(own))
                              .arg(theirs)
                              .arg(whole.value(theirs));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Each player's row printed whole on one page, never split over two: his surname and given names
    // whole, and the number of the player of each side who wears 0 left of them.
    void playersRowsWhole_data() { documentsInCountries(); }
    void playersRowsWhole() {
        const QList<Page> pages = printed();
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        QStringList faults;
        for (qsizetype i = 0; i < kPlayers.size(); ++i) {
            const auto& [surname, given] = kPlayers[i];
            const QStringList wanted = pieces(surname + u' ' + given);
            QSet<qsizetype> on;
            for (qsizetype p = 0; p < pages.size(); ++p)
                for (const Word& word : pages[p].Words)
                    if (holdsPiece(word, wanted)) on.insert(p + 1);
            if (on.isEmpty()) continue; // a player of a roster shorter than the list
            if (on.size() > 1) {
                QList<qsizetype> list = on.values();
                std::sort(list.begin(), list.end());
                QStringList numbers;
                for (const qsizetype p : list)
                    numbers << QString::number(p);
                faults << QStringLiteral("%1 on pages %2").arg(surname, numbers.join(u','));
                continue;
            }
            const Page& page = pages[*on.begin() - 1];
            QList<const Word*> row;
            for (const QString& name : {surname, given}) {
                const QList<QList<const Word*>> places = wholeOnPage(page, name);
                if (places.isEmpty()) faults << name + QStringLiteral(" not whole");
                for (const QList<const Word*>& place : places)
                    row += place;
            }
            // the first player of each side wears 0: the list's first and the one after the own roster
            if (row.isEmpty() || (i != 0 && i != m_ownPlayers)) continue;
            double top = row.first()->YMin, bottom = row.first()->YMax, left = row.first()->XMin;
            for (const Word* word : row) {
                top = std::min(top, word->YMin);
                bottom = std::max(bottom, word->YMax);
                left = std::min(left, word->XMin);
            }
            if (std::none_of(page.Words.begin(), page.Words.end(), [&](const Word& word) {
                    const double middle = (word.YMin + word.YMax) / 2;
                    return word.Text == u"0" && word.XMax < left && middle > top && middle < bottom;
                }))
                faults << QStringLiteral("no 0 before ") + surname;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestOfficeReportsPrinted)
#include "tst_OfficeReportsPrinted.moc"
