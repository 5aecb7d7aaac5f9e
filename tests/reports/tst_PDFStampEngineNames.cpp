// Every country's shipped game sheet stamped with a game whose names are as long as the set-up takes
// them (surnames and first names of 30 characters, a club's registered name of 200 against one of 63, a
// hall and coaches of 50), accented, hyphenated and with apostrophes as French, Italian, German and Spanish
// names are, twelve players a side, the second of each numbered 0, on a December evening; in the
// country's language and with the formats of a computer there (France: the European templates, in
// French). The stamped page is read back as printed: every name whole at least once, wrapped in its box
// where its room is narrow; a name cut short only where it is whole elsewhere on the page; no word set
// under 6 pt; nothing over anything or past the page; the player numbered 0 with his 0 under the number
// column's heading, in his row.

#include "PdfFixture.h"
#include "SampleGame.h"

#include "app/config/QXConfig.h"
#include "app/main/CourtlogStartup.h"
#include "common/ShippedUnits.h"
#include "core/NVMultiLanguage.h"
#include "model/ModelFixture.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "reports/ShippedPdfReports.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using PdfFixture::Describe;
using PdfFixture::Word;

namespace {

constexpr QChar kEllipsis(0x2026);
// The smallest type a printed word may be set in, in points.
constexpr double kSmallestType = 6;

// A club of the Milan area with the whole name it is registered under, as long as the set-up takes it,
// against one of the Loire valley; the hall; the coaches.
const QString kHome = QStringLiteral(
    "Associazione Sportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblù Società Cooperativa "
    "Sportiva Dilettantistica a Responsabilità Limitata Settore Giovanile Maschile e Femminile di Magenta");
const QString kAway = QStringLiteral("Union Sportive Saint-Étienne-de-Montluc Basket-Ball Masculin 44");
const QString kPlace = QStringLiteral("Palazzetto dello Sport di Sesto San Giovanni Ovest");
const QString kHomeCoach = QStringLiteral("Pierfrancesco Bertolazzi-Sant'Ambrogio della Valle");
const QString kAwayCoach = QStringLiteral("Jean-Christophe Delacroix-Beaumarchais d'Héricourt");

// Surnames of 30 characters and first names of 28 to 30; the own side's players take them in order, the
// opponents' the surnames in order and the first names from the sixth on, so that no two are alike.
const QStringList kSurnames = {
    QStringLiteral("Della Gherardesca Montecchiesi"), QStringLiteral("Lefèvre-Delacroix d'Hérouville"),
    QStringLiteral("Grégoire-Saint-Émilion Dupréau"), QStringLiteral("Désiré-Bonaventure d'Aumontier"),
    QStringLiteral("Visconti Castiglioni da Modena"), QStringLiteral("Dell'Acqua Bianchi-Martinenghi"),
    QStringLiteral("Wolkenstein-Möllendorff Wührer"), QStringLiteral("Müller-Lüdenscheidt Oberhäuser"),
    QStringLiteral("Featherstonehaugh-Westmoreland"), QStringLiteral("Martínez de la Peña Villanueva"),
    QStringLiteral("Anagnostopoulos-Konstantinidis"), QStringLiteral("Van der Westhuizen-MacWilliams"),
};
const QStringList kNames = {
    QStringLiteral("Pierfrancesco Maria Gianluigi"),  QStringLiteral("Jean-Baptiste Marie-Christophe"),
    QStringLiteral("Anne-Charlotte Marie-Thérèse"),   QStringLiteral("Maël Jean-Sébastien Théophile"),
    QStringLiteral("Giovanni Battista Massimiliano"), QStringLiteral("Francesco Saverio Bartolomeo"),
    QStringLiteral("Maximilian Wolfgang Friedrich"),  QStringLiteral("Hans-Wilhelm Maximilian Jörg"),
    QStringLiteral("Bartholomew Winston Alexander"),  QStringLiteral("José María Guillermo Ignacio"),
    QStringLiteral("Konstantinos Emmanouil Andréas"), QStringLiteral("Oluwaseun Chukwuemeka Adewale"),
};
// The player of each side who wears number 0: the second of its roster.
constexpr int kNumberedZero = 1;

// A country as its scout runs the program: the folder of its templates, its language, the regional
// settings of a computer there, and the heading of the sheet's number column.
struct TCountry {
    const char* Code;
    const char* Templates;
    const char* Language;
    const char* Locale;
    const char* NumberHeading;
};
const TCountry kCountries[] = {
    {"ITA", "ITA", "ITA", "it_IT", "N."},
    {"EUR", "EUR", "ENG", "en_GB", "No."},
    {"USA", "USA", "ENG", "en_US", "No."},
    {"FRA", "EUR", "FRA", "fr_FR", "No."},
};

double height(const Word& word) {
    return word.YMax - word.YMin;
}

// The words of a text as a box prints it from the word `first` on: each word on the line right after the
// one before, or first on the line just below the words so far; a word whose line ended at its hyphen
// goes on at the next line's start. `Whole` when the text goes on to its end; otherwise `Cut` is the
// word where it stops when that word is its next one cut short with "…".
struct TPrinted {
    const Word* First = nullptr;
    QList<const Word*> Words;
    bool Whole = false;
    const Word* Cut = nullptr;
};

TPrinted printedFrom(const QList<Word>& words, const Word& first, const QString& text) {
    TPrinted printed;
    printed.First = &first;
    QStringList rest = text.split(u' ');
    QString pending; // what is left of a word once its line ended at its hyphen
    double left = first.XMin, right = first.XMax;
    for (const Word* word = &first; word;) {
        const QString expected = pending.isEmpty() ? rest.first() : pending;
        if (word->Text == expected) {
            pending.clear();
            rest.removeFirst();
        } else if (word->Text.endsWith(u'-') && word->Text.size() < expected.size() &&
                   expected.startsWith(word->Text)) {
            pending = expected.mid(word->Text.size());
        } else {
            if (word->Text.endsWith(kEllipsis) && expected.startsWith(word->Text.chopped(1)))
                printed.Cut = word;
            return printed;
        }
        printed.Words << word;
        left = std::min(left, word->XMin);
        right = std::max(right, word->XMax);
        if (rest.isEmpty()) {
            printed.Whole = true;
            return printed;
        }
        const Word& last = *word;
        word = nullptr;
        const Word* below = nullptr;
        for (const Word& candidate : words) {
            const double size = height(last);
            if (pending.isEmpty() && qAbs(candidate.YMax - last.YMax) < 1 &&
                candidate.XMin > last.XMax - 0.5 && candidate.XMin < last.XMax + size)
                word = &candidate;
            if (candidate.YMin > last.YMin + size / 2 && candidate.YMin < last.YMax + size / 2 &&
                candidate.XMin < right && candidate.XMax > left && (!below || candidate.XMin < below->XMin))
                below = &candidate;
        }
        if (!word) word = below;
    }
    return printed;
}

// Every place the page begins the text, whole or cut short, top down.
QList<TPrinted> printedOn(const QList<Word>& words, const QString& text) {
    const QString first = text.section(u' ', 0, 0).section(u'-', 0, 0);
    QList<TPrinted> found;
    for (const Word& word : words)
        if (word.Text.startsWith(first.left(5)) ||
            (word.Text.endsWith(kEllipsis) && word.Text.size() > 1 && first.startsWith(word.Text.chopped(1))))
            found << printedFrom(words, word, text);
    return found;
}

// How many points tall pdftotext makes a word's box for each point of its type, in the font it was
// written in: a word of 10 points read back from a page of its own.
double boxPerPoint(const QString& pdf) {
    const QList<Word> words = PdfFixture::Words(pdf);
    return words.size() == 1 ? height(words.first()) / 10 : 0;
}

// The rows of every test: each country, for a game recorded on both sides and for one whose opponents
// went through the scoreboard alone.
void sheets() {
    QTest::addColumn<int>("country");
    QTest::addColumn<bool>("doubleTeam");
    for (int i = 0; i < int(std::size(kCountries)); ++i)
        for (const bool doubleTeam : {true, false})
            QTest::addRow("%s, %s", kCountries[i].Code, doubleTeam ? "two teams" : "one team")
                << i << doubleTeam;
}

} // namespace

class tst_PDFStampEngineNames : public ModelFixture::ModelTest {
    Q_OBJECT

    QTemporaryDir m_dir;
    // the box height of a point of type: of the base sheets' captions (written as the generator writes
    // them) and of the stamped texts (in the standard fonts the layouts name)
    double m_basePerPoint = 0;
    double m_stampPerPoint = 0;

    // To look at the stamped sheets: COURTLOG_RENDER_DIR=/some/folder.
    static void keep(const QString& file, const QString& name) {
        if (const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR"); !folder.isEmpty()) {
            QFile::remove(QDir(folder).filePath(name));
            QFile::copy(file, QDir(folder).filePath(name));
        }
    }

    // The sample game under the long names, with two more players a side so that every row of the
    // sheets is filled, written as a game document and opened as the scout opens it. A one-team game has
    // no opponents' players: their points went through the scoreboard.
    TVaultPtr<TQXGame> openGame(bool doubleTeam, const QString& file) {
        TVaultPtr<TQXGame> game = SampleGame::Load();
        game->SetPlace(kPlace);
        game->SetDate_Time(DateTime::EncodeDateTime(2026, 12, 20, 20, 30, 0, 0));
        game->Team()->SetDescription(kHome);
        game->Team()->SetCoach(kHomeCoach);
        game->Opponents()->SetDescription(kAway);
        game->Opponents()->SetCoach(kAwayCoach);
        for (TQXTeam* team : {game->Team(), game->Opponents()}) {
            const bool own = team == game->Team();
            if (!own && !doubleTeam) {
                game->SetDoubleTeam(false);
                while (team->PlayersCount() > 0)
                    team->RemovePlayer(team->Players(0));
                continue;
            }
            for (int i = team->PlayersCount(); i < kSurnames.size(); ++i)
                ModelFixture::AddPlayer(team, QStringLiteral("%1%2").arg(own ? u'H' : u'A').arg(i))
                    ->SetNumber(40 + i);
            for (int i = 0; i < team->PlayersCount(); ++i) {
                TQXPlayer* player = team->Players(i);
                player->SetPlayerSurname(kSurnames.at(i));
                player->SetPlayerName(kNames.at(own ? i : (i + 5) % kNames.size()));
                if (i == kNumberedZero) player->SetNumber(0);
            }
        }
        game->SaveToFile(file);
        return TQXGame::OpenDocument(file);
    }

    // The game, and the words of the country's game sheet stamped with it as the program stamps it for a
    // scout of that country.
    struct TStamped {
        TVaultPtr<TQXGame> Game;
        QList<Word> Words;
    };
    TStamped stamped(const TCountry& where, bool doubleTeam) {
        const ScopedFormatSettings formats(FormatSettings::Current());
        CourtlogStartup::InitFormats(QLocale(QLatin1String(where.Locale)));
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(where.Language), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        const QString name = QString::fromLatin1(where.Code) + (doubleTeam ? u'2' : u'1');
        QDir(m_dir.path()).mkdir(name);
        TStamped result;
        result.Game = openGame(doubleTeam, m_dir.filePath(name + QStringLiteral("/Final.qxgame")));
        const auto list =
            TQXTemplateList::Open(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/") +
                                  QLatin1String(where.Templates) + u'/');
        const QString pdf = m_dir.filePath(name + QStringLiteral("/GameSheet_Final.pdf"));
        ShippedPdfReports::StampGameSheet(*result.Game, *list, pdf);
        keep(pdf, QStringLiteral("GameSheet-%1.pdf").arg(name));
        result.Words = PdfFixture::Words(pdf);
        return result;
    }

    // The words the country's base sheet prints itself, read back from it.
    static QList<Word> baseWords(const TCountry& where) {
        return PdfFixture::Words(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Templates/") +
                                 QLatin1String(where.Templates) + QStringLiteral("/PDF/GameSheet.pdf"));
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // a caption as the generator writes the base sheets, in the same font
        const QString base = m_dir.filePath(QStringLiteral("caption.pdf"));
        {
            QPdfWriter writer(base);
            writer.setResolution(72);
            QPainter painter(&writer);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(10);
            painter.setFont(font);
            painter.drawText(QPointF(100, 100), QStringLiteral("Caption"));
        }
        m_basePerPoint = boxPerPoint(base);
        const QString stamp = m_dir.filePath(QStringLiteral("stamp.pdf"));
        {
            WriteFile(m_dir.filePath(QStringLiteral("base.pdf")), PdfFixture::BasePdf());
            WriteFile(m_dir.filePath(QStringLiteral("layout.yaml")),
                      "Items:\n  Text:\n    Expression: Stamp\n    Left: 100\n    Top: 100\n"
                      "    Font: Helvetica\n      Size: 10\n");
            const TVaultPtr<TQXGame> game = SampleGame::Load();
            TMergePDFEngine().MergePDF(stamp, m_dir.filePath(QStringLiteral("layout.yaml")),
                                       m_dir.filePath(QStringLiteral("base.pdf")), game.get(),
                                       m_dir.path() + u'/');
        }
        m_stampPerPoint = boxPerPoint(stamp);
        QVERIFY2(m_basePerPoint > 0.5 && m_stampPerPoint > 0.5,
                 qPrintable(QStringLiteral("%1 %2").arg(m_basePerPoint).arg(m_stampPerPoint)));
    }

    // The sheet as a coach reads it. Every name whole at least once, in its box or wrapped over its
    // lines, and cut short with "…" only where it is whole elsewhere on the page; both sides' names set
    // alike where the sheet prints both whole. No word in type smaller than 6 pt, neither what the sheet
    // prints nor what is stamped on it; none over another or past the page. The player numbered 0 has
    // his 0 under his side's number heading, in line with his names.
    void readsEveryNameWhole_data() { sheets(); }
    void readsEveryNameWhole() {
        QFETCH(int, country);
        QFETCH(bool, doubleTeam);
        const TCountry& where = kCountries[country];
        const TStamped sheet = stamped(where, doubleTeam);
        const TQXGame* game = sheet.Game.get();
        const QList<Word>& words = sheet.Words;
        QVERIFY(!words.isEmpty());
        QStringList faults;

        QStringList names = {kHome, kAway, kPlace, kHomeCoach, kAwayCoach};
        for (const TQXTeam* team : {game->Team(), game->Opponents()})
            for (int i = 0; i < team->PlayersCount(); ++i)
                names << team->Players(i)->PlayerSurname() + u' ' + team->Players(i)->PlayerName();
        QList<const Word*> cutWhereWhole;
        QList<QList<const Word*>> teams[2];
        for (const QString& name : names) {
            const QList<TPrinted> printed = printedOn(words, name);
            if (std::none_of(printed.begin(), printed.end(), [](const TPrinted& p) { return p.Whole; })) {
                faults << QStringLiteral("%1 never whole").arg(name);
                continue;
            }
            for (const TPrinted& place : printed) {
                if (place.Cut) cutWhereWhole << place.Cut;
                if (place.Whole && (name == kHome || name == kAway))
                    teams[name == kHome ? 0 : 1] << place.Words;
            }
        }
        for (const Word& word : words)
            if (word.Text.contains(kEllipsis) && !cutWhereWhole.contains(&word))
                faults << QStringLiteral("%1 cut short").arg(Describe(word));
        if (teams[0].size() != teams[1].size())
            faults << QStringLiteral("the sides' names whole %1 and %2 times")
                          .arg(teams[0].size())
                          .arg(teams[1].size());
        for (qsizetype i = 0; i < std::min(teams[0].size(), teams[1].size()); ++i)
            if (qAbs(height(*teams[0][i].first()) - height(*teams[1][i].first())) > 0.3)
                faults << QStringLiteral("%1 not set as %2")
                              .arg(Describe(*teams[0][i].first()), Describe(*teams[1][i].first()));

        const QList<Word> base = baseWords(where);
        for (qsizetype i = 0; i < words.size(); ++i) {
            const Word& a = words[i];
            const bool ofTheSheet = std::any_of(base.begin(), base.end(), [&](const Word& b) {
                return b.Text == a.Text && qAbs(b.XMin - a.XMin) < 0.1 && qAbs(b.YMin - a.YMin) < 0.1;
            });
            const double points = height(a) / (ofTheSheet ? m_basePerPoint : m_stampPerPoint);
            if (points < kSmallestType - 0.05)
                faults << QStringLiteral("%1 in %2 pt type").arg(Describe(a)).arg(points, 0, 'f', 2);
            if (a.XMin < 0 || a.YMin < 0 || a.XMax > PdfFixture::PageWidth || a.YMax > PdfFixture::PageHeight)
                faults << QStringLiteral("%1 past the page").arg(Describe(a));
            // a word's box reaches from its font's highest ascent to its lowest descent, which the lines
            // of a paragraph share a little of: a word over another covers more of it
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const Word& b = words[j];
                const double across = std::min(a.XMax, b.XMax) - std::max(a.XMin, b.XMin);
                const double down = std::min(a.YMax, b.YMax) - std::max(a.YMin, b.YMin);
                if (across > 1 && down > std::min(height(a), height(b)) / 4)
                    faults << QStringLiteral("%1 over %2").arg(Describe(a), Describe(b));
            }
        }

        QList<const Word*> headings;
        for (const Word& word : words)
            if (word.Text == QLatin1String(where.NumberHeading)) headings << &word;
        if (headings.size() != 2) faults << QStringLiteral("%1 number headings").arg(headings.size());
        for (int side = 0; side < (doubleTeam ? 2 : 1) && headings.size() == 2; ++side) {
            const TQXPlayer* player = (side == 0 ? game->Team() : game->Opponents())->Players(kNumberedZero);
            const QString name = player->PlayerSurname() + u' ' + player->PlayerName();
            // his names in his side's box score
            const QList<TPrinted> printed = printedOn(words, name);
            const auto row = std::find_if(printed.begin(), printed.end(), [&](const TPrinted& p) {
                return p.Whole && p.First->YMin > headings[side]->YMax &&
                       (side == 1 || p.First->YMin < headings[1]->YMin);
            });
            if (row == printed.end()) continue;
            double top = PdfFixture::PageHeight, bottom = 0;
            for (const Word* word : row->Words) {
                top = std::min(top, word->YMin);
                bottom = std::max(bottom, word->YMax);
            }
            const double column = (headings[side]->XMin + headings[side]->XMax) / 2;
            const bool zero = std::any_of(words.begin(), words.end(), [&](const Word& word) {
                const double middle = (word.YMin + word.YMax) / 2;
                return word.Text == u"0" && qAbs((word.XMin + word.XMax) / 2 - column) < 3 && middle > top &&
                       middle < bottom;
            });
            if (!zero) faults << QStringLiteral("no 0 beside %1 (%2..%3)").arg(name).arg(top).arg(bottom);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(tst_PDFStampEngineNames)
#include "tst_PDFStampEngineNames.moc"
