// The game with the longest names the set-up accepts (LongestNamesGame), opened as the scout opens it
// and made into every printed export by the main window's commands, with each country's templates, in
// its language and with the formats of a computer there (France and Germany: the European templates, in
// French and German, with a decimal comma). Each is read back as printed pages: the stamped game sheet
// and the XSL-FO report as written, the office text and spreadsheet reports and the spreadsheet export as
// the office suite prints them, the HTML game report and player cards as the browser prints them on A4.
// On every page nothing runs into anything or past the page; every name is whole at least once on each
// page that prints a part of it, both sides' names set alike; the place keeps to its column and no column
// title breaks; no word is set under 6 pt and no figure is "###"; the player numbered 0 has his 0
// wherever the others have their numbers; no page is blank, no name runs from one page onto the next, no
// box score's totals stand on a page without its players. It starts the office suite and the browser.

#include "LongestNamesGame.h"
#include "PrintedNames.h"

#include "app/PanelFixture.h"
#include "app/ShippedTemplates.h"
#include "app/config/QXConfig.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/QXExports.h"
#include "app/main/QXGameExports.h"
#include "common/HeadlessBrowser.h"
#include "common/ScriptedDialogs.h"
#include "common/ShippedUnits.h"
#include "core/NVMultiLanguage.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "reports/office/DOfficeReport.h"
#include "reports/office/OfficeSuite.h"
#include "reports/office/OfficeUnoSuite.h"
#include "reports/OfficeFakeSuite.h"
#include "reports/PdfFixture.h"
#include "reports/ShippedPdfReports.h"
#include "reports/registration/ReportsRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <clocale>
#include <deque>
#include <memory>
#include <utility>

using namespace LongestNamesGame;
using namespace PrintedNames;

namespace {

// The smallest type a printed word may be set in, in points.
constexpr double kSmallestType = 6;

// The exports, each made by its command of the main window with a template of the country's list (its
// type and its place among that type's, from 1): the place is named on every one but the player cards.
enum TExport {
    exStampedSheet,
    exFoReport,
    exTextReport,
    exSheetReport,
    exSpreadsheet,
    exHtmlReport,
    exPlayerCards
};
// Some name besides the sides, their coaches and players: the competition, the round and the season (the
// game's details), the team manager; and whether each player has one row in the whole document.
struct TExportDef {
    const char* Name;
    TQXExportKind Command;
    TTemplateType Type;
    int Position;
    bool Place, Details, Manager, OneRow;
};
const TExportDef kExports[] = {
    {"stamped sheet", TQXExportKind::PDF, ttPDF, 1, true, false, false, true},
    {"XSL-FO report", TQXExportKind::FO, ttFO, 1, true, false, false, false},
    {"text report", TQXExportKind::Office, ttOffice, 1, true, true, false, true},
    {"sheet report", TQXExportKind::Office, ttOffice, 2, true, true, true, true},
    {"spreadsheet", TQXExportKind::Spreadsheet, ttSpreadsheet, 1, true, true, true, true},
    {"HTML game report", TQXExportKind::HTML, ttHTML, 1, true, false, false, false},
    {"HTML player cards", TQXExportKind::HTML, ttHTML, 2, false, false, false, false},
};

// A country the installation offers (its templates and language are the installation's settings), the
// regional settings of a computer there, and what its templates print: the place's caption on the stamped
// sheet and in the office spreadsheet (the other exports name the place without one, or beside it), and
// the titles of the box scores' columns of each export (those of the player cards' lines). France and
// Germany have the European templates, and a comma for the decimal separator.
struct TCountry {
    const char* Code;
    const char* Locale;
    QString SheetPlace, OfficePlace;
    QStringList SheetTitles, FoTitles, OfficeTitles, SpreadsheetTitles, HtmlTitles, CardTitles;
};

const QList<TCountry>& countries() {
    static const QStringList englishSheet = {"Min", "Pts", "2P", "3P", "FT", "Reb", "Ast", "Stl",
                                             "TO",  "Blk", "BA", "PF", "TF", "FD",  "Eval"};
    static const QStringList englishFo = {"MIN", "PTS", "2PM-A", "3PM-A", "FTM-A", "OR", "DR", "REB", "AST",
                                          "STL", "BLK", "BA",    "TO",    "PF",    "TF", "FD", "EFF"};
    static const QStringList englishOffice = {"MIN", "PTS", "OR", "DR", "TOT", "AST", "STL",
                                              "TO",  "BLK", "BA", "PF", "TF",  "FD",  "EFF"};
    static const QStringList englishSpreadsheet = {"Min", "Pts", "FTM", "FTA", "FT%", "2PM", "2PA", "2P%",
                                                   "3PM", "3PA", "3P%", "Off", "Def", "Reb", "Ast", "Stl",
                                                   "TO",  "Blk", "BA",  "PF",  "TF",  "FD",  "Val"};
    static const QStringList englishHtml = {"MIN", "PTS", "2PT", "3PT", "FT", "OR", "DR", "REB", "AST",
                                            "STL", "BLK", "BA",  "TO",  "PF", "TF", "FD", "EFF"};
    static const QStringList englishCards = {"PTS", "REB", "AST", "EFF"};
    static const QList<TCountry> all = {
        {"EUR", "en_GB", "VENUE", "Place", englishSheet, englishFo, englishOffice, englishSpreadsheet,
         englishHtml, englishCards},
        {"ITA",
         "it_IT",
         "CAMPO",
         "Luogo",
         {"Min", "Pt", "T2", "T3", "TL", "Rim", "Ass", "PR", "PP", "Stop", "SS", "FT", "FS", "Val"},
         {"MIN", "PT", "T2", "T3", "TL", "RO", "RD", "RT", "AS", "PR", "ST", "SS", "PP", "FC", "FT", "FS",
          "VAL"},
         {"MIN", "PT", "RO", "RD", "RT", "AS", "PR", "PP", "ST", "SS", "FC", "FT", "FS", "VAL"},
         {"Min", "Pt", "RO", "RD", "RT", "PR", "PP", "SD", "SS", "FC", "FT", "FS", "Val"},
         {"MIN", "PT", "T2", "T3", "TL", "RO", "RD", "RT", "AS", "PR", "ST", "SS", "PP", "FT", "FS", "VAL"},
         {"PT", "RT", "AS", "VAL"}},
        {"USA", "en_US", "ARENA", "Place", englishSheet, englishFo, englishOffice, englishSpreadsheet,
         englishHtml, englishCards},
        {"FRA", "fr_FR", "VENUE", "Place", englishSheet, englishFo, englishOffice, englishSpreadsheet,
         englishHtml, englishCards},
        {"DEU", "de_DE", "VENUE", "Place", englishSheet, englishFo, englishOffice, englishSpreadsheet,
         englishHtml, englishCards},
    };
    return all;
}

const TCountry& country(const QString& code) {
    return *std::find_if(countries().begin(), countries().end(),
                         [&](const TCountry& c) { return code == QLatin1String(c.Code); });
}

// The titles of the box scores' columns the export prints with the country's templates.
const QStringList& titlesOf(const QString& code, int kind) {
    const TCountry& where = country(code);
    const QStringList* titles[] = {&where.SheetTitles,  &where.FoTitles,          &where.OfficeTitles,
                                   &where.OfficeTitles, &where.SpreadsheetTitles, &where.HtmlTitles,
                                   &where.CardTitles};
    return *titles[kind];
}

// The rows of every test: each export of each country (the XSL-FO report where its formatting engine is
// installed, the HTML pages where the browser is), for a game recorded on both sides and for one whose
// opponents went through the scoreboard alone.
struct TRowKey {
    QByteArray Tag;
    QString Code;
    int Kind;
    bool DoubleTeam;
};

const QList<TRowKey>& rowKeys() {
    static const QList<TRowKey> keys = [] {
        QList<TRowKey> all;
        for (const TCountry& where : countries())
            for (int kind = exStampedSheet; kind <= exPlayerCards; ++kind)
                for (const bool doubleTeam : {true, false}) {
                    if (kind == exFoReport && !ShippedPdfReports::HasFoEngine()) continue;
                    if (kExports[kind].Type == ttHTML && !HeadlessBrowser::Installed()) continue;
                    all.append(
                        {QStringLiteral("%1, %2, %3")
                             .arg(QLatin1String(where.Code), QLatin1String(kExports[kind].Name),
                                  doubleTeam ? QStringLiteral("two teams") : QStringLiteral("one team"))
                             .toUtf8(),
                         QString::fromLatin1(where.Code), kind, doubleTeam});
                }
        return all;
    }();
    return keys;
}

void exportsInCountries() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("doubleTeam");
    for (const TRowKey& key : rowKeys())
        QTest::newRow(key.Tag.constData()) << key.Code << key.Kind << key.DoubleTeam;
}

QString onPage(qsizetype page, const QString& fault) {
    return QStringLiteral("page %1: %2").arg(page + 1).arg(fault);
}

// The pieces of a text (its words, and the parts of its words between hyphens) that no other name of the
// game has: a page printing one prints part of that name. Too short a piece tells nothing, nor does a
// particle ("della", "von"), which the templates' own texts may have.
QStringList ownPieces(const QString& name, const QStringList& names) {
    const auto pieces = [](const QString& text) {
        QStringList all;
        for (const QString& word : text.split(u' '))
            all += word.split(u'-', Qt::SkipEmptyParts);
        return all;
    };
    QStringList own;
    for (const QString& piece : pieces(name)) {
        if (piece.size() < 4 || piece == piece.toLower()) continue;
        if (std::none_of(names.begin(), names.end(), [&](const QString& other) {
                return other != name && pieces(other).contains(piece);
            }))
            own << piece;
    }
    return own;
}

// Whether the page prints part of the name: a piece of it no other name has, whole or cut short
// ("Pallacanes…").
bool printsPartOf(const Page& page, const QStringList& pieces) {
    for (const Word& word : page.Words) {
        QString text = word.Text;
        const bool cut = text.endsWith(kEllipsis);
        if (cut) text.chop(1);
        while (!text.isEmpty() && QStringLiteral(",;:.()").contains(text.back()))
            text.chop(1);
        const QStringList parts = text.split(u'-', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (const QString& piece : pieces)
                if (parts[i] == piece ||
                    (cut && i == parts.size() - 1 && parts[i].size() >= 4 && piece.startsWith(parts[i])))
                    return true;
    }
    return false;
}

// The words of the page that are its own: not those the document prints in the same place on another
// page (running heads and feet, headings repeated over a table's rows), nor a number on their line (the
// page's).
QList<const Word*> ownWords(const QList<Page>& pages, qsizetype p) {
    QMultiHash<QString, const Word*> elsewhere;
    for (qsizetype q = 0; q < pages.size(); ++q)
        if (q != p)
            for (const Word& word : pages[q].Words)
                elsewhere.insert(word.Text, &word);
    QList<const Word*> repeated, own;
    for (const Word& word : pages[p].Words) {
        const auto values = elsewhere.values(word.Text);
        if (std::any_of(values.begin(), values.end(), [&](const Word* other) {
                return qAbs(other->XMin - word.XMin) < 2 && qAbs(other->YMin - word.YMin) < 2;
            }))
            repeated << &word;
        else
            own << &word;
    }
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    own.removeIf([&](const Word* word) {
        return number.match(word->Text).hasMatch() &&
               std::any_of(repeated.begin(), repeated.end(),
                           [&](const Word* head) { return qAbs(head->YMax - word->YMax) < 1; });
    });
    return own;
}

// The word labelling a box score's totals in every country's templates ("Team totals", "Totals",
// "Totali squadra", "Totali").
bool isTotalsLabel(const QString& text) {
    return text.compare(QLatin1String("totals"), Qt::CaseInsensitive) == 0 ||
           text.compare(QLatin1String("totali"), Qt::CaseInsensitive) == 0;
}

// A row of a player's: the lines it prints his names on, from the top of the first to the bottom of the
// last, and the word they begin with (his surname and his first names, in either order, in one cell or
// two, on one line or wrapped).
struct TRow {
    const Word* Name;
    double Top, Bottom;
};

QList<TRow> rowsOf(const Page& page, const TPlayerName& player) {
    QList<TRow> rows;
    for (const QString& name : {player.Surname, player.Name})
        for (const TMatch& match : MatchesOn(page, name)) {
            TRow row{match.First, match.First->YMin, match.First->YMax};
            for (const Word* word : match.Words)
                row.Bottom = std::max(row.Bottom, word->YMax);
            // his other name on the same lines or the lines next to them: in the next column, after it or
            // under it
            const double line = Height(*match.First);
            const auto same = std::find_if(rows.begin(), rows.end(), [&](const TRow& other) {
                return other.Top < row.Bottom + line / 2 && row.Top < other.Bottom + line / 2;
            });
            if (same == rows.end()) {
                rows << row;
                continue;
            }
            // the row begins where its first line does: of two names on one line (whatever their sizes),
            // the left one
            const bool oneLine = row.Name->YMin < same->Name->YMax && same->Name->YMin < row.Name->YMax;
            if (oneLine ? row.Name->XMin < same->Name->XMin : row.Name->YMin < same->Name->YMin)
                same->Name = row.Name;
            same->Top = std::min(same->Top, row.Top);
            same->Bottom = std::max(same->Bottom, row.Bottom);
        }
    return rows;
}

// The word of the row printing the number (a starter's marked with "*"), the nearest to where his names
// begin; null when none does.
const Word* numberIn(const Page& page, const TRow& row, int number) {
    const Word* nearest = nullptr;
    const auto distance = [&](const Word* word) {
        return qAbs((word->XMin + word->XMax) / 2 - row.Name->XMin);
    };
    for (const Word& word : page.Words) {
        const double middle = (word.YMin + word.YMax) / 2;
        const QString text = word.Text.endsWith(u'*') ? word.Text.chopped(1) : word.Text;
        if (text == QString::number(number) && middle > row.Top - 1 && middle < row.Bottom + 1 &&
            (!nearest || distance(&word) < distance(nearest)))
            nearest = &word;
    }
    return nearest;
}

} // namespace

class TestLongNamesPrinted : public PanelFixture::PanelTest {
    Q_OBJECT

    // What an export printed, read once and looked at by every test: its pages, the type size of each
    // of their words, or why there is nothing to read.
    struct TPrinted {
        QList<Page> Pages;
        QList<QList<double>> Sizes;
        QString Failure;
    };

    QTemporaryDir m_templates;
    QTemporaryDir m_folder;
    QList<ShippedTemplates::TShippedTemplate> m_shipped;
    std::shared_ptr<TOfficeUnoSuite> m_bridge;
    QMap<QByteArray, TPrinted> m_printed;

    // To look at what an export printed, and to open the game it was made of in the program:
    // COURTLOG_RENDER_DIR=/some/folder.
    static void keep(const QString& file, const QString& name) {
        if (const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR"); !folder.isEmpty()) {
            QFile::remove(QDir(folder).filePath(name));
            QFile::copy(file, QDir(folder).filePath(name));
        }
    }

    // The export made by its command of the main window with the country's template, over the game
    // document; answers the file it wrote and showed.
    QString exported(TQXGame& game, const QString& gameFile, const TExportDef& what,
                     const QString& templates) {
        QList<int> indexes;
        for (const ShippedTemplates::TShippedTemplate& shipped : m_shipped)
            if (shipped.Country == templates && shipped.Type == what.Type) indexes << shipped.Index;
        if (indexes.size() < what.Position) return {};
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl();
        QXExports::RunExport(what.Command, {nullptr, &game, gameFile, indexes.at(what.Position - 1)});
        QString shown;
        for (const TDialogCall& call : dialogs.Log())
            if (call.Kind == TDialogKind::OpenUrl) shown = call.Text;
        return dialogs.VerifyDone() ? shown : QString();
    }

    // The export of the row made as a scout of the country makes it (the program in its language, with
    // the formats of a computer there) over the game opened as the scout opens it; the file it wrote.
    QString make(const TRowKey& key) {
        // the country chosen, with what the installation's settings give it
        TQXRegistry registry;
        registry.SetCountry(key.Code);
        TQXConfig installed(ShippedTemplates::SourceData(QStringLiteral("bin/Courtlog.ini")), registry);
        const ScopedFormatSettings formats(FormatSettings::Current());
        const QByteArray locale = country(key.Code).Locale;
        CourtlogStartup::InitFormats(QLocale(QLatin1String(locale)));
        // the C library's locale too, which the program starts with from the computer's
        const QByteArray before = setlocale(LC_ALL, nullptr);
        const auto system = qScopeGuard([&] { setlocale(LC_ALL, before.constData()); });
        if (!setlocale(LC_ALL, locale + ".UTF-8"))
            throw Exception(QStringLiteral("the locale %1 is not installed").arg(QLatin1String(locale)));
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(), installed.AppLanguage(), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        const QString folder = m_folder.filePath(QString::fromUtf8(key.Tag));
        QDir().mkpath(folder);
        const QString gameFile = folder + QStringLiteral("/Final.qxgame");
        const TVaultPtr<TQXGame> game = Write(gameFile, key.DoubleTeam);
        keep(gameFile, QString::fromUtf8(key.Tag) + QStringLiteral(".qxgame"));
        return exported(*game, gameFile, kExports[key.Kind],
                        QFileInfo(QDir::cleanPath(installed.TemplatePathDelim())).fileName());
    }

    // Reads what the row's export printed, once.
    void read(const TRowKey& key, const QString& file, const QString& pdf) {
        TPrinted& made = m_printed[key.Tag];
        if (file.isEmpty() || !QFileInfo(pdf).isFile()) {
            made.Failure = QStringLiteral("the export made nothing to read: \"%1\", \"%2\"").arg(file, pdf);
            return;
        }
        keep(pdf, QString::fromUtf8(key.Tag) + QStringLiteral(".pdf"));
        if (file != pdf) keep(file, QString::fromUtf8(key.Tag) + u'.' + QFileInfo(file).suffix());
        made.Pages = PdfFixture::Pages(pdf);
        made.Sizes = PdfFixture::TypeSizes(pdf, made.Pages);
        if (made.Pages.isEmpty()) made.Failure = QStringLiteral("nothing printed");
    }

    // Every row's export made and printed as a person prints it, once: the exports one after the other
    // (they share the program's settings and the office suite), the office suite printing its documents
    // as they come, the browser printing the HTML pages meanwhile, two at a time.
    void printAll() {
        struct TPending {
            const TRowKey* Key;
            QString Page;
            std::unique_ptr<ShippedPdfReports::TBrowserPrint> Print;
        };
        std::deque<TPending> printing;
        const auto finishOne = [&] {
            read(*printing.front().Key, printing.front().Page, printing.front().Print->Finish());
            printing.pop_front();
        };
        for (const TRowKey& key : rowKeys()) {
            QString file;
            try {
                file = make(key);
            } catch (const Exception& error) {
                m_printed[key.Tag].Failure = QStringLiteral("the export failed: ") + error.Message();
                continue;
            }
            switch (TExport(key.Kind)) {
            case exStampedSheet:
            case exFoReport:
                read(key, file, file);
                break;
            case exTextReport:
            case exSheetReport:
            case exSpreadsheet:
                read(key, file,
                     file.isEmpty() ? QString()
                                    : ShippedPdfReports::PrintedBySuite(file, key.Kind != exTextReport));
                break;
            case exHtmlReport:
            case exPlayerCards:
                if (file.isEmpty()) {
                    read(key, file, file);
                    break;
                }
                if (printing.size() == 2) finishOne();
                printing.push_back({&key, file, std::make_unique<ShippedPdfReports::TBrowserPrint>(file)});
                break;
            }
        }
        while (!printing.empty())
            finishOne();
    }

    // What the export of the row printed.
    const TPrinted& printed() const {
        static const TPrinted missing{{}, {}, QStringLiteral("the row was not printed")};
        const auto made = m_printed.constFind(QByteArray(QTest::currentDataTag()));
        return made == m_printed.constEnd() ? missing : *made;
    }

private slots:
    void initTestCase() {
        const QStringList limits = LimitFaults();
        QVERIFY2(limits.isEmpty(), qPrintable(limits.join(u'\n')));
        QVERIFY(m_templates.isValid());
        QVERIFY(m_folder.isValid());
        m_shipped = ShippedTemplates::InstallTemplates(m_templates.path(),
                                                       {ttHTML, ttOffice, ttFO, ttSpreadsheet, ttPDF});
        m_bridge = std::make_shared<TOfficeUnoSuite>();
        OfficeSuite::Install(m_bridge);
        // the exports as the program registers them at start-up
        QXGameExports::RegisterAppExports();
        ReportsRegistration::RegisterAll();
        printAll();
    }
    void cleanupTestCase() {
        DOfficeReport::DestroyModule();
        OfficeFake::ReleaseInstalledSuite();
        m_bridge->Shutdown();
        m_bridge.reset();
    }

    // No word printed over another, each inside the page; none cut short with "…", unless it is a name
    // printed whole elsewhere on the same page.
    void nothingRunsIntoAnything_data() { exportsInCountries(); }
    void nothingRunsIntoAnything() {
        QFETCH(bool, doubleTeam);
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        const QList<Page>& pages = made.Pages;
        QStringList faults;
        const QStringList names = Names(doubleTeam);
        for (qsizetype p = 0; p < pages.size(); ++p) {
            QList<const Word*> shortened;
            for (const QString& name : names) {
                const QList<TMatch> matches = MatchesOn(pages[p], name);
                if (std::any_of(matches.begin(), matches.end(), [](const TMatch& m) { return m.Whole(); }))
                    for (const TMatch& match : matches)
                        if (match.Cut) shortened << match.Cut;
            }
            const QList<Word>& words = pages[p].Words;
            for (qsizetype i = 0; i < words.size(); ++i) {
                const Word& a = words[i];
                if (a.XMin < 0 || a.YMin < 0 || a.XMax > pages[p].Width || a.YMax > pages[p].Height)
                    faults << onPage(p, PdfFixture::Describe(a) + QStringLiteral(" past the page"));
                if (a.Text.contains(kEllipsis) && !shortened.contains(&a))
                    faults << onPage(p, PdfFixture::Describe(a) + QStringLiteral(" cut short"));
                for (qsizetype j = i + 1; j < words.size(); ++j) {
                    const Word& b = words[j];
                    if (PdfFixture::IsOver(a, b))
                        faults << onPage(p, PdfFixture::Describe(a) + QStringLiteral(" over ") +
                                                PdfFixture::Describe(b));
                }
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The lines of a text far enough apart that no mark of one meets a mark of the next ("Ç" over "Â"):
    // where a word stands over a word of the next line in the same type, their boxes (each from its
    // font's ascent to its descent) do not overlap, and their baselines are at least 1.15 of the type's
    // size apart, what an accented capital (some 0.93 of the size over its baseline) under a cedilla or
    // a descender (some 0.22 under the line above's) takes. Helvetica's own marks span 1.156 of its
    // size, DejaVu Sans's 1.164. The stamped sheet's, which sets its texts itself.
    void linesOfATextApart_data() { exportsInCountries(); }
    void linesOfATextApart() {
        QFETCH(int, kind);
        if (kind != exStampedSheet) QSKIP("the stamped sheet's alone");
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        constexpr double leastPitch = 1.15;
        QStringList faults;
        for (qsizetype p = 0; p < made.Pages.size(); ++p) {
            const QList<Word>& words = made.Pages[p].Words;
            for (qsizetype i = 0; i < words.size(); ++i)
                for (const Word& lower : words) {
                    const Word& upper = words[i];
                    const double line = Height(upper);
                    if (lower.YMin < upper.YMin + line / 2 || lower.YMin > upper.YMax + line / 2 ||
                        qAbs(Height(lower) - line) > 0.05 ||
                        std::min(upper.XMax, lower.XMax) - std::max(upper.XMin, lower.XMin) < 1)
                        continue;
                    const double pitch = lower.YMin - upper.YMin, least = leastPitch * made.Sizes[p][i];
                    if (upper.YMax - lower.YMin > 0.05 || pitch < least - 0.05)
                        faults << onPage(p, QStringLiteral("%1 %2 pt under %3, %4 pt wanted")
                                                .arg(Describe(lower))
                                                .arg(pitch, 0, 'f', 2)
                                                .arg(Describe(upper))
                                                .arg(least, 0, 'f', 2));
                }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every name of the game (the sides', the place, the coaches', the team manager's, the competition,
    // the round and the season, each player's surname and first names) whole at least once on each page
    // that prints a part of it: wrapped onto the lines below where its room is narrow, perhaps cut short
    // elsewhere on the page, never only in pieces.
    void everyNameWholeOnItsPages_data() { exportsInCountries(); }
    void everyNameWholeOnItsPages() {
        QFETCH(bool, doubleTeam);
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        const QStringList names = Names(doubleTeam);
        // the game's description joins its season, competition and round with hyphens ("2026/27
        // Nord-Serie C"): a page printing it whole prints each of them whole
        const QString description = MScoring::GameDescription(kSeason, kCompetition, kTurn);
        QStringList faults;
        for (const QString& name : names) {
            const QStringList pieces = ownPieces(name, names);
            for (qsizetype p = 0; p < made.Pages.size(); ++p)
                if (printsPartOf(made.Pages[p], pieces) && !WholeOn(made.Pages[p], name) &&
                    !(description.contains(name) && WholeOn(made.Pages[p], description)))
                    faults << onPage(p, QStringLiteral("%1 printed in part only").arg(name));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Both sides' names printed whole wherever they begin, at least where the heading and the score by
    // period show them (the player cards of a one-team game name the opponents in their heading alone),
    // cut short only where they are whole on the same page; and set alike: the own side's name at the
    // size of the opponents' in the same place.
    void namesWholeAndAlike_data() { exportsInCountries(); }
    void namesWholeAndAlike() {
        QFETCH(int, kind);
        QFETCH(bool, doubleTeam);
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        QStringList faults;
        // where each side's name begins whole, by page
        QList<std::pair<qsizetype, const Word*>> whole[2];
        for (const bool own : {true, false}) {
            const QString& name = own ? kHome : kAway;
            for (qsizetype p = 0; p < made.Pages.size(); ++p) {
                const QList<TMatch> matches = MatchesOn(made.Pages[p], name);
                const bool wholeHere =
                    std::any_of(matches.begin(), matches.end(), [](const TMatch& m) { return m.Whole(); });
                for (const TMatch& match : matches) {
                    if (match.Whole())
                        whole[own ? 0 : 1].append({p, match.First});
                    else if (!match.Cut || !wholeHere)
                        faults << onPage(p, QStringLiteral("%1 not whole from %2")
                                                .arg(name, PdfFixture::Describe(*match.First)));
                }
            }
        }
        const qsizetype least = kind == exPlayerCards && !doubleTeam ? 1 : 2;
        if (whole[0].size() < 2 || whole[1].size() < least)
            faults << QStringLiteral("the names whole %1 and %2 times")
                          .arg(whole[0].size())
                          .arg(whole[1].size());
        // the own side's name and the opponents' in the same place: side by side, or the opponents' under
        // the own one from the same left edge (every report names the own side first); the nearest such
        // first, each paired once. A box score of the own side alone on its page pairs with nothing.
        struct TPair {
            qsizetype Page;
            const Word *Own, *Theirs;
            double Distance;
        };
        QList<TPair> pairs;
        for (const auto& [page, own] : whole[0])
            for (const auto& [otherPage, theirs] : whole[1])
                if (otherPage == page &&
                    (std::min(own->YMax, theirs->YMax) > std::max(own->YMin, theirs->YMin) ||
                     (qAbs(own->XMin - theirs->XMin) < 1.5 && theirs->YMin > own->YMin)))
                    pairs.append(
                        {page, own, theirs, qAbs(own->YMin - theirs->YMin) + qAbs(own->XMin - theirs->XMin)});
        std::sort(pairs.begin(), pairs.end(),
                  [](const TPair& a, const TPair& b) { return a.Distance < b.Distance; });
        QList<const Word*> paired;
        for (const TPair& pair : pairs) {
            if (paired.contains(pair.Own) || paired.contains(pair.Theirs)) continue;
            paired << pair.Own << pair.Theirs;
            if (qAbs(Height(*pair.Own) - Height(*pair.Theirs)) > 0.3)
                faults << onPage(
                    pair.Page, QStringLiteral("%1 not set as %2")
                                   .arg(PdfFixture::Describe(*pair.Own), PdfFixture::Describe(*pair.Theirs)));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The game's details and the team manager whole at least once where the export prints them; each
    // side's coach whole as often as the other's, which every template shows in the same places.
    void detailsAndCoachesWhole_data() { exportsInCountries(); }
    void detailsAndCoachesWhole() {
        QFETCH(int, kind);
        QFETCH(bool, doubleTeam);
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        const auto timesWhole = [&](const QString& name) {
            qsizetype times = 0;
            for (const Page& page : made.Pages)
                for (const TMatch& match : MatchesOn(page, name))
                    times += match.Whole();
            return times;
        };
        QStringList wanted;
        if (kExports[kind].Details) wanted << kCompetition << kTurn << kSeason;
        if (kExports[kind].Manager) wanted << kManager;
        QStringList faults;
        for (const QString& name : wanted)
            if (timesWhole(name) == 0) faults << name + QStringLiteral(" nowhere whole");
        if (doubleTeam)
            if (const qsizetype own = timesWhole(kHomeCoach), theirs = timesWhole(kAwayCoach); own != theirs)
                faults << QStringLiteral("%1 whole %2 times, %3 %4 times")
                              .arg(kHomeCoach)
                              .arg(own)
                              .arg(kAwayCoach)
                              .arg(theirs);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The place printed whole once on the first page; where it stands under a caption, it ends before
    // the next caption of the line begins.
    void placeInItsColumn_data() { exportsInCountries(); }
    void placeInItsColumn() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        if (!kExports[kind].Place) QSKIP("the export names no place");
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        const QList<Word>& words = made.Pages.first().Words;
        QList<QList<const Word*>> places;
        for (const Word& word : words)
            if (MayBegin(word, kPlace))
                if (const QList<const Word*> place = PhraseAt(words, word, kPlace); !place.isEmpty())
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
                     first.YMin < at->YMax + 3 * Height(*at),
                 qPrintable(QStringLiteral("%1 not under %2")
                                .arg(PdfFixture::Describe(first), PdfFixture::Describe(*at))));
        const Word* next = nullptr;
        for (const Word& word : words)
            if (qAbs(word.YMax - at->YMax) < 1 && word.XMin > at->XMax && (!next || word.XMin < next->XMin))
                next = &word;
        if (!next) return;
        for (const Word* word : places.first())
            QVERIFY2(word->XMax < next->XMin,
                     qPrintable(QStringLiteral("%1 into %2")
                                    .arg(PdfFixture::Describe(*word), PdfFixture::Describe(*next))));
    }

    // Each column title of the box scores printed whole, none broken over two lines inside its word.
    void columnTitlesWhole_data() { exportsInCountries(); }
    void columnTitlesWhole() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(bool, doubleTeam);
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        // a box score of each side; the opponents' empty in a one-team game, which the XSL-FO report and
        // the HTML game report leave out; a player card has the titles of its line
        const qsizetype boxes =
            kind == exPlayerCards || (!doubleTeam && (kind == exFoReport || kind == exHtmlReport)) ? 1 : 2;
        QStringList faults;
        for (const QString& title : titlesOf(code, kind)) {
            qsizetype whole = 0;
            for (const Page& page : made.Pages)
                for (const Word& word : page.Words) {
                    whole += word.Text == title;
                    if (word.Text == title || !title.startsWith(word.Text)) continue;
                    for (const Word& below : page.Words)
                        if (below.YMin > word.YMin + Height(word) / 2 &&
                            below.YMin < word.YMax + Height(word) / 2 && below.XMin < word.XMax &&
                            below.XMax > word.XMin && word.Text + below.Text == title)
                            faults << QStringLiteral("%1 broken into %2 over %3")
                                          .arg(title, PdfFixture::Describe(word),
                                               PdfFixture::Describe(below));
                }
            if (whole < boxes) faults << QStringLiteral("%1 whole %2 times").arg(title).arg(whole);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every word of every player's names printed whole somewhere (a surname of two wrapped at its
    // hyphen), none broken over two lines inside the word.
    void playersNamesWhole_data() { exportsInCountries(); }
    void playersNamesWhole() {
        QFETCH(bool, doubleTeam);
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        QStringList parts;
        for (const bool own : {true, false}) {
            if (!own && !doubleTeam) break;
            for (const TPlayerName& player : Players(own))
                for (const QString& part : (player.Surname + u' ' + player.Name).split(u' '))
                    if (!parts.contains(part)) parts << part;
        }
        QStringList faults;
        for (const QString& part : parts) {
            bool whole = false;
            for (const Page& page : made.Pages)
                for (const Word& word : page.Words) {
                    whole = whole || word.Text == part ||
                            (word.Text.endsWith(u'-') && part.startsWith(word.Text) &&
                             !PhraseAt(page.Words, word, part).isEmpty());
                    // the start of a word whose rest went on elsewhere ("Featherstonehaug" over "h")
                    if (word.Text.size() >= 5 && word.Text != part && part.startsWith(word.Text) &&
                        !word.Text.endsWith(u'-') && !parts.contains(word.Text))
                        faults << QStringLiteral("%1 broken at %2").arg(part, PdfFixture::Describe(word));
                }
            if (!whole) faults << QStringLiteral("%1 not printed whole").arg(part);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // No word set in type smaller than 6 pt: its box's height over the span of its font
    // (PdfFixture::TypeSizes).
    void noTypeTooSmall_data() { exportsInCountries(); }
    void noTypeTooSmall() {
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        QStringList faults;
        for (qsizetype p = 0; p < made.Pages.size(); ++p)
            for (qsizetype i = 0; i < made.Pages[p].Words.size(); ++i)
                if (const double points = made.Sizes[p][i]; points < kSmallestType - 0.05)
                    faults << onPage(p, QStringLiteral("%1 in %2 pt type")
                                            .arg(PdfFixture::Describe(made.Pages[p].Words[i]))
                                            .arg(points, 0, 'f', 1));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // No figure or text printed as "###", the spreadsheet's mark of a value too wide for its column.
    void noValueHidden_data() { exportsInCountries(); }
    void noValueHidden() {
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        QStringList faults;
        for (qsizetype p = 0; p < made.Pages.size(); ++p)
            for (const Word& word : made.Pages[p].Words)
                if (word.Text.contains(QStringLiteral("###")))
                    faults << onPage(p, PdfFixture::Describe(word));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // The player numbered 0 has his 0 in the number column of each of his rows, on every page whose
    // other players' rows show their numbers: as far from where his names begin as theirs are.
    void jerseyZeroPrinted_data() { exportsInCountries(); }
    void jerseyZeroPrinted() {
        QFETCH(bool, doubleTeam);
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        // the game's numbers, player by player as the fixture names them
        const TVaultPtr<TQXGame> game = SampleGame::Load();
        Fill(*game, doubleTeam);
        QList<std::pair<const TPlayerName*, int>> others;
        QList<const TPlayerName*> zeros;
        for (const bool own : {true, false}) {
            if (!own && !doubleTeam) break;
            const TQXTeam* team = own ? game->Team() : game->Opponents();
            const QList<TPlayerName>& names = Players(own);
            for (int i = 0; i < team->PlayersCount(); ++i)
                if (i == kNumberedZero)
                    zeros << &names.at(i);
                else
                    others.append({&names.at(i), team->Players(i)->Number()});
        }
        QStringList faults;
        int rows = 0;
        for (qsizetype p = 0; p < made.Pages.size(); ++p) {
            const Page& page = made.Pages[p];
            // where the other players' rows of the page print their numbers, from where their names begin
            QList<double> offsets;
            for (const auto& [names, number] : others)
                for (const TRow& row : rowsOf(page, *names))
                    if (const Word* printed = numberIn(page, row, number))
                        offsets << (printed->XMin + printed->XMax) / 2 - row.Name->XMin;
            if (offsets.isEmpty()) continue;
            std::sort(offsets.begin(), offsets.end());
            const double offset = offsets[offsets.size() / 2];
            for (const TPlayerName* names : zeros)
                for (const TRow& zero : rowsOf(page, *names)) {
                    ++rows;
                    const double column = zero.Name->XMin + offset;
                    const Word* printed = numberIn(page, zero, 0);
                    if (!printed || qAbs((printed->XMin + printed->XMax) / 2 - column) > 8)
                        faults << onPage(p, QStringLiteral("no 0 at %1 in the row of %2")
                                                .arg(column, 0, 'f', 1)
                                                .arg(PdfFixture::Describe(*zero.Name)));
                }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        if (rows == 0) QSKIP("no number printed beside the players' names");
    }

    // No page without words of its own (its running head and foot alone are no page).
    void noBlankPage_data() { exportsInCountries(); }
    void noBlankPage() {
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        QStringList faults;
        for (qsizetype p = 0; p < made.Pages.size(); ++p)
            if (ownWords(made.Pages, p).isEmpty())
                faults << QStringLiteral("page %1 of %2 blank").arg(p + 1).arg(made.Pages.size());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // No table split where a row or its heading breaks over two pages: no name (a player's in his row
    // of a box score, a side's over its table) begun on the last line of a page and ended on the first
    // of the next; no page ending with a table's column headings, its rows on the next; no box score's
    // totals ("Team totals", "Totals", "Totali…") beginning a page, with nothing of the page's own
    // above them (headings repeated over the rows are not the page's own); a player's one row in a
    // document on one page.
    void noRowOverTwoPages_data() { exportsInCountries(); }
    void noRowOverTwoPages() {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(bool, doubleTeam);
        const TPrinted& made = printed();
        QVERIFY2(made.Failure.isEmpty(), qPrintable(made.Failure));
        const QStringList names = Names(doubleTeam);
        QStringList faults;
        for (qsizetype p = 0; p + 1 < made.Pages.size(); ++p) {
            const QList<const Word*> here = ownWords(made.Pages, p);
            const QList<const Word*> next = ownWords(made.Pages, p + 1);
            if (here.isEmpty() || next.isEmpty()) continue;
            const double top = (*std::min_element(next.begin(), next.end(), [](auto a, auto b) {
                                   return a->YMin < b->YMin;
                               }))->YMin;
            // the page's last line: a table's headings, when most of its words are the titles of columns
            const Word* lowest =
                *std::max_element(here.begin(), here.end(), [](auto a, auto b) { return a->YMax < b->YMax; });
            qsizetype lineWords = 0, titles = 0;
            for (const Word* word : here)
                if (qAbs((word->YMin + word->YMax) / 2 - (lowest->YMin + lowest->YMax) / 2) <
                    Height(*lowest) / 2) {
                    ++lineWords;
                    titles += titlesOf(code, kind).contains(word->Text);
                }
            if (titles >= 3 && 2 * titles >= lineWords)
                faults << QStringLiteral(
                              "page %1 ends with the headings of a table at %2, its rows on page %3")
                              .arg(p + 1)
                              .arg(PdfFixture::Describe(*lowest))
                              .arg(p + 2);
            for (const QString& name : names)
                for (const TMatch& match : MatchesOn(made.Pages[p], name)) {
                    if (match.Whole() || match.Cut || match.Words.isEmpty()) continue;
                    const Word& last = *match.Words.last();
                    if (last.YMax < lowest->YMax - Height(last) / 2) continue;
                    const QString rest = match.Pending.isEmpty() ? match.Rest.first() : match.Pending;
                    for (const Word* word : next)
                        if (word->YMin < top + Height(*word) / 2 &&
                            (SameWord(word->Text, rest) ||
                             (word->Text.endsWith(u'-') && rest.startsWith(word->Text))))
                            faults << QStringLiteral("%1 from %2 on page %3 to %4 on page %5")
                                          .arg(name, PdfFixture::Describe(last))
                                          .arg(p + 1)
                                          .arg(PdfFixture::Describe(*word))
                                          .arg(p + 2);
                }
        }
        for (qsizetype p = 0; p < made.Pages.size(); ++p) {
            const QList<const Word*> own = ownWords(made.Pages, p);
            for (const Word& word : made.Pages[p].Words)
                if (isTotalsLabel(word.Text) && std::none_of(own.begin(), own.end(), [&](const Word* above) {
                        return above->YMax < word.YMin && !isTotalsLabel(above->Text);
                    }))
                    faults << onPage(p, QStringLiteral("the totals at %1 without the rows of their table")
                                            .arg(PdfFixture::Describe(word)));
        }
        // where a player has one row in the whole document, all of it on one page
        if (kExports[kind].OneRow)
            for (const bool own : {true, false}) {
                if (!own && !doubleTeam) break;
                for (const TPlayerName& player : Players(own)) {
                    const QStringList pieces =
                        ownPieces(player.Surname, names) + ownPieces(player.Name, names);
                    QStringList pages;
                    for (qsizetype p = 0; p < made.Pages.size(); ++p)
                        if (printsPartOf(made.Pages[p], pieces)) pages << QString::number(p + 1);
                    if (pages.size() > 1)
                        faults << QStringLiteral("%1 on pages %2").arg(player.Surname, pages.join(u','));
                }
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestLongNamesPrinted)
#include "tst_LongNamesPrinted.moc"
