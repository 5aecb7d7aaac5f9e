// Every text of the live panels as a scout reads them at the court side: the main window maximized on
// the two smallest screens the program supports, a game with the longest names a league gives opened as
// the scout opens it, in every language with the formats of that country's system. Every figure,
// caption, name, minute and percentage of the on-court panels, the bench lines and the scoreboard is
// drawn at the readable size or more, whole; only a name (or the evaluation's eight digits) may be cut
// short with "…", and then the pointer on it tells it whole, with what it is. Every letter is drawn
// inside its label, accents over capitals and descenders too; and on the bench a black jersey's number
// stands apart from the fouls.

#include "PanelFixture.h"
#include "ShippedTemplates.h"
#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/live/FTabellone.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/FMainModern.h"
#include "common/OffscreenScreen.h"
#include "common/ShippedUnits.h"
#include "controls/edits/NVXElidedLabel.h"
#include "core/NVMultiLanguage.h"
#include "platform/FormatSettings.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names as long as real clubs and players carry them, as long as their fields hold.
const char* const kOwnTeam = "Pallacanestro Sesto San Giovanni Rossoblu";
const char* const kOpponents = "Basket Valle Brembana Orobica";
struct TNames {
    const char* Name;
    const char* Surname;
    const char* Nickname;
};
const TNames kPlayers[] = {{"Giovanni Battista", "Montgolfier-Delacroix", "Titta"},
                           {"Jean-Baptiste", "Lombardini", "JB"},
                           {"Maximilian Alexander", "Müller-Lüdenscheidt", "Max"},
                           {"Francesco Saverio", "Dell'Acqua Bianchi", "Checco"},
                           {"Christopher", "Okonkwo-Adeyemi", "Chris"},
                           {"Konstantinos", "Papadopoulos-Vasilakis", "Kostas"},
                           {"Bartholomew", "Featherstonehaugh", "Bart"},
                           {"Alessandro Maria", "Santangelo Abbracciavento", "Ale"},
                           {"Emanuele", "Castiglioni Della Rovere", "Lele"},
                           {"Jonas Friedrich", "Schwarzenberger", "Jonny"},
                           {"Pierluigi", "Bevilacqua-Montemurro", "Gigi"},
                           {"Oluwaseun", "Adebayo-Williamson", "Seun"},
                           {"Aleksandar", "Vukašinović", "Aco"},
                           {"Dimitrios", "Charalambopoulos", "Jimmy"},
                           {"Sebastián Ignacio", "Fernández de Córdoba", "Seba"},
                           {"Gianmarco", "Pozzecco Tonut", "Gianma"},
                           {"Jean-Christophe", "Vandenberghe", "JC"},
                           {"Maximiliano", "Hernández Mendizábal", "Maxi"},
                           {"Tommaso Leonardo", "Baldasso Procida", "Tommy"},
                           {"Nikolaos", "Papanikolaou-Kalaitzakis", "Nikos"}};

// Names whose letters reach above the capitals and below the line (accents over capitals of the
// languages the scouts' rosters are written in, descenders), as long as the set-up takes them (30
// letters, a nickname 20), the first of a team wearing a 0.
const TNames kInkPlayers[] = {
    {"Jean-Étienne", "Castagnacci", "Titi"},
    {"Ézéchiel", "Quiroga-Yáñez", "Ézé"},
    {"Álvaro", "Jiménez Gaspay", "Álvi"},
    {"José Ángel", "Pérez-Yagüe", "Pepe"},
    {"Åsmund", "Øvergård Bjørgum", "Åsse"},
    {"Óscar Íñigo", "Úbeda Ñíguez", "Ósqui"},
    {"François-Xavier", "Çelikkaya", "Fanfan"},
    {"Jean-Baptiste Marie-Ézéchiel", "Lefèvre-Delacroix d'Hérouville", "Grand Jacques Éclair"},
    {"Giampiero Pierfrancesco Mario", "Montecchi Della Gherardesca", "Gippo"},
    {"Ólafur Ægir", "Guðjohnsen", "Óli"},
    {"Ángel Yeray", "Quintanilla Gómez-Pujol", "Yeyo"},
    {"Çağlar", "Yılmazoğlu", "Çaço"}};

// A German club's roster: capitals under umlauts beside names without them, cedillas and descenders.
const TNames kGermanPlayers[] = {{"Özgür", "Çağlayan", "Özi"},    {"Jörg", "Ölgemüller", "Jö"},
                                 {"Gregor", "Ähren", "Greg"},     {"Gunnar", "Pfyqjäger", "Gunni"},
                                 {"Ägidius", "Öztürk", "Ägi"},    {"Jürgen", "Übelhör", "Jü"},
                                 {"Björn", "Großjohann", "Bö"},   {"Günther", "Äppelqvist", "Günni"},
                                 {"Yannick", "Schäfer", "Yanni"}, {"Philipp", "Jäggi", "Pip"}};

// The rosters of the tests: names as long as a league gives them, names that reach above the capitals
// and below the line, a German club's.
enum TRoster { rsLongNames, rsReachingNames, rsGermanNames };

QList<TNames> namesOf(TRoster roster) {
    switch (roster) {
    case rsReachingNames:
        return {std::begin(kInkPlayers), std::end(kInkPlayers)};
    case rsGermanNames:
        return {std::begin(kGermanPlayers), std::end(kGermanPlayers)};
    default:
        return {std::begin(kPlayers), std::end(kPlayers)};
    }
}

// The sample game with the roster's names, its on-court players having played whole games, saved where
// the scout keeps it. With the names that reach above and below, the first player of each team wears a
// 0, the own team black with white numbers, the opponents white with black ones.
QString longNamesGame(const QTemporaryDir& dir, bool doubleTeam, TRoster rosterNames = rsLongNames) {
    const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(ShippedTemplates::SampleGame());
    game->SetDoubleTeam(doubleTeam);
    game->Team()->SetDescription(QString::fromUtf8(kOwnTeam));
    game->Opponents()->SetDescription(QString::fromUtf8(kOpponents));
    const QList<TNames> roster = namesOf(rosterNames);
    const bool reachingNames = rosterNames != rsLongNames;
    if (reachingNames) {
        game->Team()->SetJersey_Color(clBlack);
        game->Team()->SetNumber_Color(clWhite);
        game->Opponents()->SetJersey_Color(clWhite);
        game->Opponents()->SetNumber_Color(clBlack);
    }
    int next = 0;
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < team->PlayersCount(); ++i) {
            TQXPlayer* player = team->Players(i);
            const TNames& names = roster.at(next++ % roster.size());
            player->SetPlayerName(QString::fromUtf8(names.Name));
            player->SetPlayerSurname(QString::fromUtf8(names.Surname));
            player->SetPlayerNickname(QString::fromUtf8(names.Nickname));
            player->SetPosition(QStringLiteral("Power Forward"));
            if (reachingNames && i == 0) player->SetNumber(0);
            // a whole game and its extra time: the minutes at their widest
            if (player->IsInCampo()) player->SetPlayedSeconds(45 * 60);
        }
    const QString fileName =
        dir.filePath(doubleTeam ? QStringLiteral("Two teams.qxgame") : QStringLiteral("One team.qxgame"));
    game->SaveToFile(fileName);
    return fileName;
}

// The text a label draws, and the pixel size it draws it in.
struct TDrawn {
    QString Whole;
    QString Shown;
    QFont Font;
    int Room = 0;
};

TDrawn drawnBy(QLabel& label) {
    if (auto* fit = qobject_cast<TFitLabel*>(&label))
        return {fit->text(), fit->ShownText(), fit->FittedFont(), fit->TextRect().width()};
    if (auto* elided = qobject_cast<TNVXElidedLabel*>(&label))
        return {elided->text(), elided->ShownText(), elided->font(), elided->TextRoom().width()};
    return {label.text(), label.text(), label.font(), label.contentsRect().width()};
}

// Empty when the label reads: drawn at the readable size or more, whole in its room, or, where it may
// be, cut short with "…" and told whole (with its own hint, what it is) by the pointer on it.
QString textReads(QLabel& label, bool mayCut) {
    const TDrawn drawn = drawnBy(label);
    const int pixels = QFontInfo(drawn.Font).pixelSize();
    const QString where =
        QStringLiteral("%1 in %2 \"%3\" shown \"%4\" at %5 px in %6 px: ")
            .arg(label.objectName(), label.parentWidget()->objectName(), drawn.Whole, drawn.Shown)
            .arg(pixels)
            .arg(drawn.Room);
    if (pixels < FStatGrid::ReadablePixels) return where + QStringLiteral("too small to read");
    if (QFontMetrics(drawn.Font).horizontalAdvance(drawn.Shown) > drawn.Room)
        return where +
               QStringLiteral("%1 px wide").arg(QFontMetrics(drawn.Font).horizontalAdvance(drawn.Shown));
    if (drawn.Shown == drawn.Whole) return QString();
    if (!mayCut) return where + QStringLiteral("cut");
    if (!drawn.Shown.endsWith(QChar(0x2026)) || !drawn.Whole.startsWith(drawn.Shown.chopped(1)))
        return where + QStringLiteral("cut without \"…\"");
    const QString hint = label.toolTip();
    QHelpEvent hover(QEvent::ToolTip, label.rect().center(), label.mapToGlobal(label.rect().center()));
    QApplication::sendEvent(&label, &hover);
    const QString told = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    const QStringList lines = told.split(u'\n');
    // a line's own margin (the bench's space before the name) is not part of what it says
    if (!lines.contains(drawn.Whole.trimmed()) || (!hint.isEmpty() && !lines.contains(hint)))
        return where + QStringLiteral("hovered tells \"%1\"").arg(told);
    return QString();
}

// The names, and the evaluation's figure beyond what any cell holds: the texts a panel may cut.
bool mayCut(const QLabel& label) {
    static const QStringList cut = {QStringLiteral("PlayerName"),     QStringLiteral("PlayerSurname"),
                                    QStringLiteral("PlayerNickname"), QStringLiteral("Position"),
                                    QStringLiteral("Score"),          QStringLiteral("stPlayer")};
    return cut.contains(label.objectName());
}

// Whether a painted pixel differs from the background enough to be part of a letter, its softened
// edge included.
bool unlike(const QColor& pixel, const QColor& background) {
    return qMax(qAbs(pixel.red() - background.red()),
                qMax(qAbs(pixel.green() - background.green()), qAbs(pixel.blue() - background.blue()))) > 40;
}

// Empty when every letter of the label's text is painted inside it, a pixel clear of its top and bottom:
// the pixels it paints unlike its background span the text's ink as its font measures it (a pixel less
// for a softened edge), so that none was cut away at the label's edge (the accent over "É", the tail of
// "g"), and none ends on the label's first or last row, where against what lies beyond it reads as cut.
// A fitted label's letters stand where its baseline puts them.
QString lettersInside(QLabel& label) {
    const TDrawn drawn = drawnBy(label);
    // a blank before the text (the bench's margin before the name) counts in the box though it paints nothing
    const QRect ink = QFontMetrics(drawn.Font).tightBoundingRect(drawn.Shown.trimmed());
    if (ink.isEmpty()) return QString();
    const QColor background = label.palette().color(label.backgroundRole());
    const QImage image = label.grab().toImage();
    QRect painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (unlike(image.pixelColor(x, y), background)) painted |= QRect(x, y, 1, 1);
    const bool whole = painted.height() + 1 >= ink.height() && painted.width() + 3 >= ink.width();
    const bool clear = painted.top() >= 1 && painted.bottom() <= image.height() - 2;
    bool placed = true;
    if (const auto* fit = qobject_cast<const TFitLabel*>(&label)) {
        const QRect atBaseline = ink.translated(fit->Baseline());
        placed =
            qAbs(painted.top() - atBaseline.top()) <= 1 && qAbs(painted.bottom() - atBaseline.bottom()) <= 1;
    }
    if (whole && clear && placed) return QString();
    return QStringLiteral(
               "%1 in %2 \"%3\" at %4 px in %5 x %6: %7 x %8 px of its %9 x %10 painted, rows %11 to %12")
        .arg(label.objectName(), label.parentWidget()->objectName(), drawn.Shown)
        .arg(QFontInfo(drawn.Font).pixelSize())
        .arg(label.width())
        .arg(label.height())
        .arg(painted.width())
        .arg(painted.height())
        .arg(ink.width())
        .arg(ink.height())
        .arg(painted.top())
        .arg(painted.bottom());
}

// Empty when the names in the on-court panel's bar (first name, surname, nickname) stand on one baseline.
QString namesOnOneLine(const TfmPlayer& panel) {
    QStringList baselines;
    QSet<int> heights;
    for (const char* name : {"PlayerName", "PlayerSurname", "PlayerNickname"}) {
        const auto* label = panel.findChild<TFitLabel*>(QString::fromLatin1(name));
        if (!label || label->ShownText().isEmpty()) continue;
        const int y = label->mapTo(&panel, label->Baseline()).y();
        heights << y;
        baselines << QStringLiteral("\"%1\" at %2").arg(label->ShownText()).arg(y);
    }
    if (heights.size() <= 1) return QString();
    return QStringLiteral("%1: names on baselines %2")
        .arg(panel.objectName(), baselines.join(QStringLiteral(", ")));
}

// Empty when a bench line's jersey number and fouls read as two figures at a glance: across the line's
// middle, from the number's box on, runs a band like neither the jersey nor the fouls' colour, a third
// of a figure wide at least, before the fouls begin.
QString numberApartFromFouls(QWidget& line) {
    const auto* number = line.findChild<QLabel*>(QStringLiteral("stMaglia"));
    const auto* fouls = line.findChild<QLabel*>(QStringLiteral("stFouls"));
    const QColor jersey = number->palette().color(number->backgroundRole());
    const QColor token = fouls->palette().color(fouls->backgroundRole());
    const QImage image = line.grab().toImage();
    const int y = number->geometry().center().y();
    int band = 0;
    for (int x = number->geometry().right() + 1; x < fouls->geometry().right(); ++x) {
        const QColor pixel = image.pixelColor(x, y);
        if (!unlike(pixel, jersey) || !unlike(pixel, token)) break;
        ++band;
    }
    const int least = qMax(3, QFontMetrics(number->font()).horizontalAdvance(QLatin1Char('0')) / 3);
    if (band >= least) return QString();
    return QStringLiteral("%1 (%2): %3 px between the number and the fouls, %4 wanted")
        .arg(number->text(), jersey.name())
        .arg(band)
        .arg(least);
}

// The program's settings on a system of the locale, in the language, while it lives.
class TScoutsSystem {
public:
    TScoutsSystem(const QString& language, const QString& locale) : m_formats(FormatSettings::Current()) {
        CourtlogStartup::InitFormats(QLocale(locale));
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(language), false);
    }
    ~TScoutsSystem() { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); }
    TScoutsSystem(const TScoutsSystem&) = delete;
    TScoutsSystem& operator=(const TScoutsSystem&) = delete;

private:
    ScopedFormatSettings m_formats;
};

// The main window maximized on the screen with the game opened as the scout opens it; empty when it
// shows the game, else what went wrong. A height given is the room a desktop leaves a window maximized
// under its title bar: the window takes the screen's width and that height.
QString openMaximized(TfmMain& form, QScreen* monitor, const QString& game, bool doubleTeam, int height = 0) {
    form.FFirstTime = false;
    const QRect screen = monitor->availableGeometry();
    form.setGeometry(QRect(screen.topLeft() + QPoint(8, 8), form.minimumSize()));
    form.show();
    form.setWindowState(Qt::WindowMaximized);
    if (!QTest::qWaitForWindowExposed(&form)) return QStringLiteral("the window not shown");
    if (height > 0) {
        form.setWindowState(Qt::WindowNoState);
        form.setGeometry(QRect(screen.topLeft(), QSize(screen.width(), height)));
    }
    form.ApriPartita(game);
    if (!form.PartitaCorrente() || form.PartitaCorrente()->DoubleTeam() != doubleTeam)
        return QStringLiteral("the game not opened");
    QCoreApplication::processEvents();
    const bool placed = height > 0 ? form.size() == QSize(screen.width(), height)
                                   : form.height() > screen.height() - 40 && form.screen() == monitor;
    if (!placed) return QStringLiteral("not maximized: %1 x %2").arg(form.width()).arg(form.height());
    return QString();
}

// The live panels on show: the on-court panels, the bench lines and the scoreboard.
QList<QWidget*> shownPanels(TfmMain& form) {
    QList<QWidget*> panels;
    for (TfmPlayer* panel : form.findChildren<TfmPlayer*>())
        if (panel->isVisible()) panels << panel;
    for (TfmRiserva* line : form.findChildren<TfmRiserva*>())
        if (line->isVisible()) panels << line;
    panels << form.findChild<TfmTabellone*>();
    return panels;
}

// The rows of the tests: languages with their country's formats and the roster their scouts write, the
// two screens, one- and two-team games, and the window's heights: the screen's (0) and those a desktop
// leaves it under its title bar.
struct TLanguage {
    const char* Code;
    const char* Locale;
    TRoster Roster = rsLongNames;
    QList<int> Heights = {0};
};
void addRows(const QList<TLanguage>& languages) {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("roster");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("doubleTeam");
    QTest::addColumn<int>("height");
    const char* const screens[] = {"1024x768", "1366x768"};
    for (const TLanguage& language : languages)
        for (int screen = 0; screen < 2; ++screen)
            for (const bool doubleTeam : {false, true})
                for (const int height : language.Heights)
                    QTest::addRow("%s %s %s%s", language.Code, screens[screen],
                                  doubleTeam ? "two teams" : "one team",
                                  height > 0 ? qPrintable(QStringLiteral(" %1 high").arg(height)) : "")
                        << QString::fromLatin1(language.Code) << QString::fromLatin1(language.Locale)
                        << int(language.Roster) << screen << doubleTeam << height;
}

} // namespace

class TestPanelTexts : public PanelFixture::PanelTest {
    Q_OBJECT

private slots:
    void everyTextReads_data() {
        addRows({{"ENG", "en_US"},
                 {"ITA", "it_IT"},
                 {"DEU", "de_DE"},
                 {"ESP", "es_ES"},
                 {"FRA", "fr_FR"},
                 {"PTG", "pt_PT"}});
    }
    void everyTextReads() {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QFETCH(int, screen);
        QFETCH(bool, doubleTeam);
        const TScoutsSystem system(language, locale);
        QTemporaryDir dir;
        TfmMain form;
        QScreen* monitor = QGuiApplication::screens().at(screen);
        const QString opened = openMaximized(form, monitor, longNamesGame(dir, doubleTeam), doubleTeam);
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        const QList<TfmPlayer*> onCourt = form.findChildren<TfmPlayer*>();
        QCOMPARE(
            std::count_if(onCourt.begin(), onCourt.end(), [](const TfmPlayer* p) { return p->isVisible(); }),
            doubleTeam ? 10 : 5);
        const QList<QWidget*> panels = shownPanels(form);
        QStringList faults;
        // the evaluation tells the scoring rules it follows, the sample's having a description only
        for (TfmPlayer* panel : form.findChildren<TfmPlayer*>()) {
            const QString rules = panel->findChild<QLabel*>(QStringLiteral("Score"))->toolTip();
            if (rules.isEmpty() || rules != rules.trimmed() || rules.startsWith(u'-'))
                faults << QStringLiteral("%1: the evaluation's hint \"%2\"").arg(panel->objectName(), rules);
        }
        int texts = 0;
        for (QWidget* panel : std::as_const(panels)) {
            QVERIFY(panel && panel->isVisible());
            for (QLabel* label : panel->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty() || label->visibleRegion().isEmpty())
                    continue;
                ++texts;
                const QString reads = textReads(*label, mayCut(*label));
                if (!reads.isEmpty()) faults << reads;
            }
            for (QListWidget* list : panel->findChildren<QListWidget*>())
                if (list->isVisible() && list->count() > 0 && QFontInfo(list->font()).pixelSize() < 9)
                    faults << QStringLiteral("%1: lines at %2 px")
                                  .arg(list->objectName())
                                  .arg(QFontInfo(list->font()).pixelSize());
        }
        QVERIFY(texts > 0);
        PanelFixture::Render(&form, QStringLiteral("panel-texts-%1-%2-%3")
                                        .arg(language)
                                        .arg(monitor->size().width())
                                        .arg(doubleTeam ? 2 : 1));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Names with accents over capitals and letters below the line, as long as the set-up takes them or
    // as a German club's roster has them, on a black and a white jersey, in the window maximized on the
    // screen or under a title bar: every letter of every text of the panels, the bench and the
    // scoreboard painted inside its label, a pixel clear of its edges, a player's names on one baseline,
    // and the bench's numbers apart from the fouls.
    void everyLetterInsideItsLabel_data() {
        addRows({{"ENG", "en_US", rsReachingNames},
                 {"FRA", "fr_FR", rsReachingNames},
                 {"ESP", "es_ES", rsReachingNames},
                 {"DEU", "de_DE", rsGermanNames, {0, 748}}});
    }
    void everyLetterInsideItsLabel() {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QFETCH(int, roster);
        QFETCH(int, screen);
        QFETCH(bool, doubleTeam);
        QFETCH(int, height);
        const TScoutsSystem system(language, locale);
        QTemporaryDir dir;
        TfmMain form;
        QScreen* monitor = QGuiApplication::screens().at(screen);
        const QString opened =
            openMaximized(form, monitor, longNamesGame(dir, doubleTeam, TRoster(roster)), doubleTeam, height);
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        QStringList faults;
        QStringList names;
        int benchLines = 0;
        for (QWidget* panel : shownPanels(form)) {
            if (const auto* onCourt = qobject_cast<const TfmPlayer*>(panel))
                if (const QString fault = namesOnOneLine(*onCourt); !fault.isEmpty()) faults << fault;
            for (QLabel* label : panel->findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty() || label->visibleRegion().isEmpty() ||
                    !label->autoFillBackground())
                    continue;
                names << drawnBy(*label).Shown;
                if (const QString fault = lettersInside(*label); !fault.isEmpty()) faults << fault;
                // made smaller for the room above and below, a text is still read
                if (const QString fault = textReads(*label, mayCut(*label)); !fault.isEmpty())
                    faults << fault;
            }
            if (panel->inherits("TfmRiserva")) {
                ++benchLines;
                if (const QString fault = numberApartFromFouls(*panel); !fault.isEmpty()) faults << fault;
            }
        }
        // the names that reach highest and lowest are among what was looked at, whole
        const QList<const char*> reaching =
            roster == rsGermanNames ? QList<const char*>{"Çağlayan", "Gregor", "Ähren", "Pfyqjäger"}
                                    : QList<const char*>{"Jean-Étienne", "Álvaro", "Castagnacci"};
        for (const char* name : reaching)
            QVERIFY2(
                std::any_of(names.begin(), names.end(),
                            [&](const QString& shown) { return shown.contains(QString::fromUtf8(name)); }),
                name);
        QVERIFY(benchLines > 0);
        PanelFixture::Render(&form, QStringLiteral("panel-letters-%1-%2x%3-%4")
                                        .arg(language)
                                        .arg(monitor->size().width())
                                        .arg(form.height())
                                        .arg(doubleTeam ? 2 : 1));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

COURTLOG_TEST_MAIN_ON_COURTSIDE_SCREENS(TestPanelTexts)
#include "tst_PanelTexts.moc"
