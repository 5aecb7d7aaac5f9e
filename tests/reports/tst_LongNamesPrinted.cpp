// A game with names as long as real ones get (a club of 41 characters against one of 29, a hall's whole
// name, coaches and players with two given names), opened as the scout opens it and printed through
// each country's shipped templates, read back as printed pages: the stamped game sheet as stamped, the
// XSL-FO report as the formatting engine lays it out, the office text and spreadsheet reports as the
// office suite prints them. On every page no text runs into another or past the page; both sides'
// names are printed whole wherever they stand, and set alike; the place keeps to its own column; no
// column title breaks inside its word. It starts the office suite.

#include "SampleGame.h"

#include "app/config/QXConfig.h"
#include "model/ModelFixture.h"
#include "platform/FormatSettings.h"
#include "reports/office/DOfficeReport.h"
#include "reports/office/OfficeSuite.h"
#include "reports/office/OfficeUnoSuite.h"
#include "reports/OfficeFakeSuite.h"
#include "reports/PdfFixture.h"
#include "reports/ShippedPdfReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

using PdfFixture::Page;
using PdfFixture::Word;

namespace {

const QString kTemplates = QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/");

// A club of Lombardy against one of the valleys, in the club's hall.
const QString kHome = QStringLiteral("Pallacanestro Sesto San Giovanni Rossoblu");
const QString kAway = QStringLiteral("Basket Valle Brembana Orobica");
const QString kPlace = QStringLiteral("Palazzetto dello Sport di Sesto San Giovanni");
// Surnames and given names of players, the sheets' longest among them.
const QList<std::pair<QString, QString>> kPlayers = {
    {"Montgolfier-Delacroix", "Jean-Baptiste"},
    {"Lombardini", "Giovanni Battista"},
    {"Dell'Acqua Bianchi", "Alessandro"},
    {"Santangelo", "Francesco Saverio"},
    {"Featherstonehaugh", "Bartholomew"},
    {"Okonkwo-Adeyemi", "Christopher"},
    {"Abbracciavento", "Giuseppe Maria"},
    {"Papadopoulos", "Konstantinos"},
    {"Müller-Lüdenscheidt", "Maximilian"},
    {"Bonaventura", "Pierfrancesco"},
    {"Castiglioni", "Gian Marco"},
    {"Vandenberghe", "Sebastiaan"},
};

enum TExport { exStampedSheet, exFoReport, exTextReport, exSheetReport };

// What a country's templates print: the place's caption on the stamped sheet and in the office
// spreadsheet (the other reports name the place among the game's details, without one), and the titles
// of the box scores' columns on the stamped sheet, in the XSL-FO report and in both office reports.
struct TCountry {
    const char* Code;
    QString SheetPlace, OfficePlace;
    QStringList SheetTitles, FoTitles, OfficeTitles;
};

const QList<TCountry>& countries() {
    static const QStringList englishSheet = {"Min", "Pts", "2P", "3P", "FT", "Reb", "Ast", "Stl",
                                             "TO",  "Blk", "BA", "PF", "TF", "FD",  "Eval"};
    static const QStringList englishFo = {"MIN", "PTS", "2PM-A", "3PM-A", "FTM-A", "OR", "DR", "REB", "AST",
                                          "STL", "BLK", "BA",    "TO",    "PF",    "TF", "FD", "EFF"};
    static const QStringList englishOffice = {"MIN", "PTS", "OR", "DR", "TOT", "AST", "STL",
                                              "TO",  "BLK", "BA", "PF", "TF",  "FD",  "EFF"};
    static const QList<TCountry> all = {
        {"EUR", "VENUE", "Place", englishSheet, englishFo, englishOffice},
        {"ITA",
         "CAMPO",
         "Luogo",
         {"Min", "Pt", "T2", "T3", "TL", "Rim", "Ass", "PR", "PP", "Stop", "SS", "FT", "FS", "Val"},
         {"MIN", "PT", "T2", "T3", "TL", "RO", "RD", "RT", "AS", "PR", "ST", "SS", "PP", "FC", "FT", "FS",
          "VAL"},
         {"MIN", "PT", "RO", "RD", "RT", "AS", "PR", "PP", "ST", "SS", "FC", "FT", "FS", "VAL"}},
        {"USA", "ARENA", "Place", englishSheet, englishFo, englishOffice},
    };
    return all;
}

const TCountry& country(const QString& code) {
    return *std::find_if(countries().begin(), countries().end(),
                         [&](const TCountry& c) { return code == QLatin1String(c.Code); });
}

// The rows of every test: each export of each country (the XSL-FO report where its formatting engine is
// installed), for a game recorded on both sides and for one whose opponents went through the scoreboard
// alone.
void exportsInCountries() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("doubleTeam");
    const std::pair<const char*, TExport> exports[] = {{"stamped sheet", exStampedSheet},
                                                       {"XSL-FO report", exFoReport},
                                                       {"text report", exTextReport},
                                                       {"sheet report", exSheetReport}};
    for (const TCountry& where : countries())
        for (const auto& [name, kind] : exports)
            for (const bool doubleTeam : {true, false})
                if (kind != exFoReport || ShippedPdfReports::HasFoEngine())
                    QTest::addRow("%s, %s, %s", where.Code, name, doubleTeam ? "two teams" : "one team")
                        << QString::fromLatin1(where.Code) << int(kind) << doubleTeam;
}

double height(const Word& word) {
    return word.YMax - word.YMin;
}

QString describe(const Word& word) {
    return QStringLiteral("\"%1\" (%2,%3)-(%4,%5)")
        .arg(word.Text)
        .arg(word.XMin, 0, 'f', 1)
        .arg(word.YMin, 0, 'f', 1)
        .arg(word.XMax, 0, 'f', 1)
        .arg(word.YMax, 0, 'f', 1);
}

// The words of a phrase printed from the word `first` on, as a box sets them: each on the same line
// right after the one before, or, wrapped, first on the line just below the words so far; a word
// wrapped at its hyphen goes on at the next line's start. Empty when the phrase does not go on whole
// from there.
QList<const Word*> phraseAt(const QList<Word>& words, const Word& first, const QString& phrase) {
    QStringList rest = phrase.split(u' ');
    QList<const Word*> found;
    const Word* last = nullptr;
    double left = first.XMin, right = first.XMax;
    QString pending; // what is left of a word once its line ended at a hyphen
    for (const Word* word = &first; word;) {
        QString expected = pending.isEmpty() ? rest.first() : pending;
        if (word->Text == expected) {
            pending.clear();
            rest.removeFirst();
        } else if (word->Text.endsWith(u'-') && expected.startsWith(word->Text)) {
            pending = expected.mid(word->Text.size());
        } else {
            return {};
        }
        found << word;
        last = word;
        left = std::min(left, word->XMin);
        right = std::max(right, word->XMax);
        if (rest.isEmpty()) return found;
        const QString next = pending.isEmpty() ? rest.first() : pending;
        word = nullptr;
        const Word* wrapped = nullptr;
        for (const Word& candidate : words) {
            const double size = height(*last);
            if (pending.isEmpty() && qAbs(candidate.YMax - last->YMax) < 1 &&
                candidate.XMin > last->XMax - 0.5 && candidate.XMin < last->XMax + size &&
                candidate.Text.startsWith(next.left(1)))
                word = &candidate;
            // the leftmost word of the next line below the words so far
            if (candidate.YMin > last->YMin + size / 2 && candidate.YMin < last->YMax + size / 2 &&
                candidate.XMin < right && candidate.XMax > left &&
                (!wrapped || candidate.XMin < wrapped->XMin))
                wrapped = &candidate;
        }
        if (!word) word = wrapped;
    }
    return {};
}

// Whether the word may begin the name, whole or cut short ("Pallacanes…"): it begins with enough of the
// name's first word to tell it from other words ("Palla recuperata").
bool mayBegin(const Word& word, const QString& name) {
    const QString first = name.section(u' ', 0, 0);
    return word.Text.startsWith(first.left(std::max<qsizetype>(5, first.size() * 2 / 3)));
}

// Every place the name is printed on the pages, top down, as the words that make it; a place where it
// begins but is not printed whole (cut short, or run on into something else) is answered as a fault.
struct TPrintedName {
    QList<QList<const Word*>> Whole;
    QStringList Faults;
};
TPrintedName printedName(const QList<Page>& pages, const QString& name) {
    TPrintedName printed;
    for (const Page& page : pages) {
        QList<QList<const Word*>> onPage;
        for (const Word& word : page.Words) {
            if (!mayBegin(word, name)) continue;
            const QList<const Word*> phrase = phraseAt(page.Words, word, name);
            if (phrase.isEmpty())
                printed.Faults << QStringLiteral("%1 not whole from %2").arg(name, describe(word));
            else
                onPage << phrase;
        }
        std::sort(onPage.begin(), onPage.end(), [](const auto& a, const auto& b) {
            return qAbs(a.first()->YMin - b.first()->YMin) > 1 ? a.first()->YMin < b.first()->YMin
                                                               : a.first()->XMin < b.first()->XMin;
        });
        printed.Whole += onPage;
    }
    return printed;
}

} // namespace

class TestLongNamesPrinted : public ModelFixture::ModelTest {
    Q_OBJECT

    QTemporaryDir m_folder;
    std::shared_ptr<TOfficeUnoSuite> m_bridge;
    // the program's own formats, from the system it runs on
    std::optional<ScopedFormatSettings> m_formats;
    // what each export printed, by row: printed once, looked at by every test
    QMap<QString, QList<Page>> m_printed;
    // the surnames and given names of the players of a game on both sides (true) and of a one-team game
    QMap<bool, QList<std::pair<QString, QString>>> m_players;

    // To look at what an export printed: COURTLOG_RENDER_DIR=/some/folder.
    static void keep(const QString& file, const QString& name) {
        if (const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR"); !folder.isEmpty())
            QFile::copy(file, QDir(folder).filePath(name));
    }

    // The sample game, a whole game as the scout recorded it, under the long names, written as a game
    // document and opened again as the scout opens it. A one-team game has no opponents' players: their
    // points went through the scoreboard.
    TVaultPtr<TQXGame> openGame(bool doubleTeam, const QString& file) {
        TVaultPtr<TQXGame> game = SampleGame::Load();
        game->SetCompetition(QStringLiteral("Serie C Gold Lombardia"));
        game->SetTurn(QStringLiteral("12a giornata andata"));
        game->SetPlace(kPlace);
        game->Team()->SetDescription(kHome);
        game->Team()->SetCoach(QStringLiteral("Massimiliano Bertolazzi"));
        game->Opponents()->SetDescription(kAway);
        game->Opponents()->SetCoach(QStringLiteral("Pierluigi Gamba"));
        if (!doubleTeam) {
            game->SetDoubleTeam(false);
            while (game->Opponents()->PlayersCount() > 0)
                game->Opponents()->RemovePlayer(game->Opponents()->Players(0));
        }
        QList<std::pair<QString, QString>>& players = m_players[doubleTeam];
        players.clear();
        for (TQXTeam* team : {game->Team(), game->Opponents()})
            for (int i = 0; i < team->PlayersCount(); ++i) {
                players << kPlayers[players.size() % kPlayers.size()];
                team->Players(i)->SetPlayerSurname(players.last().first);
                team->Players(i)->SetPlayerName(players.last().second);
            }
        game->SaveToFile(file);
        TVaultPtr<TQXGame> opened = ModelFixture::Make<TQXGame>();
        opened->LoadFromFile(file);
        return opened;
    }

    // The pages the export of the row printed.
    QList<Page> printed() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(bool, doubleTeam);
        const QString row = QString::fromLatin1(QTest::currentDataTag());
        if (m_printed.contains(row)) return m_printed.value(row);
        const QString name =
            code + (doubleTeam ? QStringLiteral("2_") : QStringLiteral("1_")) + QString::number(kind);
        QDir(m_folder.path()).mkdir(name);
        const QString folder = m_folder.filePath(name) + u'/';
        const QString gameFile = folder + QStringLiteral("Final.qxgame");
        const TVaultPtr<TQXGame> game = openGame(doubleTeam, gameFile);
        const auto list = TQXTemplateList::Open(kTemplates + code + u'/');
        QString pdf;
        switch (TExport(kind)) {
        case exStampedSheet:
            pdf = folder + QStringLiteral("GameSheet_Final.pdf");
            ShippedPdfReports::StampGameSheet(*game, *list, pdf);
            break;
        case exFoReport: {
            TTemplateOptions options;
            QString style, xsl;
            list->GetTemplateFileOptions(ttFO, 1, options, style, xsl, game->DoubleTeam());
            pdf = ShippedPdfReports::LayOutFoReport(*game, xsl, folder + QStringLiteral("Final.xml"));
            break;
        }
        case exTextReport:
        case exSheetReport:
            pdf = ShippedPdfReports::PrintOfficeReport(*game, gameFile, *list, kind == exSheetReport);
            break;
        }
        keep(pdf, name + QStringLiteral(".pdf"));
        QList<Page> pages = PdfFixture::Pages(pdf);
        m_printed.insert(row, pages);
        return pages;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_folder.isValid());
        m_formats.emplace(FormatSettings::FromLocale(QLocale::system()));
        m_bridge = std::make_shared<TOfficeUnoSuite>();
        OfficeSuite::Install(m_bridge);
    }
    void cleanupTestCase() {
        DOfficeReport::DestroyModule();
        OfficeFake::ReleaseInstalledSuite();
        m_bridge->Shutdown();
        m_bridge.reset();
        m_formats.reset();
    }

    // No word printed over another, each inside the page, none cut short with an ellipsis.
    void nothingRunsIntoAnything_data() { exportsInCountries(); }
    void nothingRunsIntoAnything() {
        const QList<Page> pages = printed();
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        QStringList faults;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QList<Word>& words = pages[p].Words;
            for (qsizetype i = 0; i < words.size(); ++i) {
                const Word& a = words[i];
                if (a.XMin < 0 || a.YMin < 0 || a.XMax > pages[p].Width || a.YMax > pages[p].Height)
                    faults << QStringLiteral("page %1: %2 past the page").arg(p + 1).arg(describe(a));
                if (a.Text.contains(QChar(0x2026)))
                    faults << QStringLiteral("page %1: %2 cut short").arg(p + 1).arg(describe(a));
                // a word's box reaches from its font's highest ascent to its lowest descent, which the
                // lines of a paragraph share a little of: a word over another covers more of it
                for (qsizetype j = i + 1; j < words.size(); ++j) {
                    const Word& b = words[j];
                    const double across = std::min(a.XMax, b.XMax) - std::max(a.XMin, b.XMin);
                    const double down = std::min(a.YMax, b.YMax) - std::max(a.YMin, b.YMin);
                    if (across > 1 && down > std::min(height(a), height(b)) / 4)
                        faults
                            << QStringLiteral("page %1: %2 over %3").arg(p + 1).arg(describe(a), describe(b));
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Both sides' names printed whole wherever they stand, at least where the heading and the score by
    // period show them, wrapped onto a line below when their room is narrow; and set alike: the own
    // side's name at the size of the opponents' in the same place.
    void namesWholeAndAlike_data() { exportsInCountries(); }
    void namesWholeAndAlike() {
        const QList<Page> pages = printed();
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        const TPrintedName home = printedName(pages, kHome);
        const TPrintedName away = printedName(pages, kAway);
        QStringList faults = home.Faults + away.Faults;
        if (home.Whole.size() < 2 || away.Whole.size() < 2)
            faults << QStringLiteral("the names whole %1 and %2 times")
                          .arg(home.Whole.size())
                          .arg(away.Whole.size());
        // in the order printed, the own side's name and the opponents' stand in the same places
        for (qsizetype i = 0; i < std::min(home.Whole.size(), away.Whole.size()); ++i) {
            const Word& own = *home.Whole[i].first();
            const Word& theirs = *away.Whole[i].first();
            if (qAbs(height(own) - height(theirs)) > 0.3)
                faults << QStringLiteral("%1 not set as %2").arg(describe(own), describe(theirs));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The place printed whole; where it stands under a caption, it ends before the next caption of the
    // line begins.
    void placeInItsColumn_data() { exportsInCountries(); }
    void placeInItsColumn() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        const QList<Page> pages = printed();
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        const QList<Word>& words = pages.first().Words;
        QList<QList<const Word*>> places;
        for (const Word& word : words)
            if (word.Text == kPlace.section(u' ', 0, 0))
                if (const QList<const Word*> place = phraseAt(words, word, kPlace); !place.isEmpty())
                    places << place;
        QVERIFY2(places.size() == 1,
                 qPrintable(QStringLiteral("the place whole %1 times").arg(places.size())));
        const QString caption = kind == exStampedSheet  ? country(code).SheetPlace
                                : kind == exSheetReport ? country(code).OfficePlace
                                                        : QString();
        if (caption.isEmpty()) return;
        const auto at =
            std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.Text == caption; });
        QVERIFY2(at != words.end(), qPrintable(caption));
        const Word& first = *places.first().first();
        QVERIFY2(qAbs(first.XMin - at->XMin) < 4 && first.YMin > at->YMin &&
                     first.YMin < at->YMax + 3 * height(*at),
                 qPrintable(QStringLiteral("%1 not under %2").arg(describe(first), describe(*at))));
        const Word* next = nullptr;
        for (const Word& word : words)
            if (qAbs(word.YMax - at->YMax) < 1 && word.XMin > at->XMax && (!next || word.XMin < next->XMin))
                next = &word;
        if (!next) return;
        for (const Word* word : places.first())
            QVERIFY2(word->XMax < next->XMin,
                     qPrintable(QStringLiteral("%1 into %2").arg(describe(*word), describe(*next))));
    }

    // Each column title of the box scores printed whole, none broken over two lines inside its word.
    void columnTitlesWhole_data() { exportsInCountries(); }
    void columnTitlesWhole() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(bool, doubleTeam);
        const TCountry& where = country(code);
        const QStringList& titles = kind == exStampedSheet ? where.SheetTitles
                                    : kind == exFoReport   ? where.FoTitles
                                                           : where.OfficeTitles;
        const QList<Page> pages = printed();
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        // a box score of each side; the opponents' empty in a one-team game, which the XSL-FO report
        // leaves out
        const qsizetype boxes = doubleTeam || kind != exFoReport ? 2 : 1;
        QStringList faults;
        for (const QString& title : titles) {
            qsizetype whole = 0;
            for (const Page& page : pages)
                for (const Word& word : page.Words) {
                    whole += word.Text == title;
                    if (word.Text == title || !title.startsWith(word.Text)) continue;
                    for (const Word& below : page.Words)
                        if (below.YMin > word.YMin + height(word) / 2 &&
                            below.YMin < word.YMax + height(word) / 2 && below.XMin < word.XMax &&
                            below.XMax > word.XMin && word.Text + below.Text == title)
                            faults << QStringLiteral("%1 broken into %2 over %3")
                                          .arg(title, describe(word), describe(below));
                }
            if (whole < boxes) faults << QStringLiteral("%1 whole %2 times").arg(title).arg(whole);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every word of every player's names printed whole (a surname of two wrapped at its hyphen), none
    // broken over two lines inside the word.
    void playersNamesWhole_data() { exportsInCountries(); }
    void playersNamesWhole() {
        QFETCH(bool, doubleTeam);
        const QList<Page> pages = printed();
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        QStringList parts;
        for (const auto& [surname, name] : m_players.value(doubleTeam))
            for (const QString& part : (surname + u' ' + name).split(u' '))
                if (!parts.contains(part)) parts << part;
        QStringList faults;
        for (const QString& part : parts) {
            bool whole = false;
            for (const Page& page : pages)
                for (const Word& word : page.Words) {
                    whole = whole || word.Text == part ||
                            (word.Text.endsWith(u'-') && part.startsWith(word.Text) &&
                             !phraseAt(page.Words, word, part).isEmpty());
                    // the start of a word whose rest went on elsewhere ("Featherstonehaug" over "h")
                    if (word.Text.size() >= 5 && word.Text != part && part.startsWith(word.Text) &&
                        !word.Text.endsWith(u'-') && !parts.contains(word.Text))
                        faults << QStringLiteral("%1 broken at %2").arg(part, describe(word));
                }
            if (!whole) faults << QStringLiteral("%1 not printed whole").arg(part);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestLongNamesPrinted)
#include "tst_LongNamesPrinted.moc"
