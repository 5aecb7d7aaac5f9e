// Every text of the live panels as a scout reads them at the court side: the main window maximized on
// the two smallest screens the program supports, a game with the longest names a league gives opened as
// the scout opens it, in every language with the formats of that country's system. Every figure,
// caption, name, minute and percentage of the on-court panels, the bench lines and the scoreboard is
// drawn at the readable size or more, whole; only a name (or the evaluation's eight digits) may be cut
// short with "…", and then the pointer on it tells it whole, with what it is.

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
#include <QTemporaryDir>
#include <QTest>

namespace {

// Names as long as real clubs and players carry them, as long as their fields hold.
const char* const kOwnTeam = "Pallacanestro Sesto San Giovanni Rossoblu";
const char* const kOpponents = "Basket Valle Brembana Orobica";
const struct {
    const char* Name;
    const char* Surname;
    const char* Nickname;
} kPlayers[] = {{"Giovanni Battista", "Montgolfier-Delacroix", "Titta"},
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

// The sample game with those names, its on-court players having played whole games, saved where the
// scout keeps it.
QString longNamesGame(const QTemporaryDir& dir, bool doubleTeam) {
    const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(ShippedTemplates::SampleGame());
    game->SetDoubleTeam(doubleTeam);
    game->Team()->SetDescription(QString::fromUtf8(kOwnTeam));
    game->Opponents()->SetDescription(QString::fromUtf8(kOpponents));
    int next = 0;
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < team->PlayersCount(); ++i) {
            TQXPlayer* player = team->Players(i);
            const auto& names = kPlayers[next++ % std::size(kPlayers)];
            player->SetPlayerName(QString::fromUtf8(names.Name));
            player->SetPlayerSurname(QString::fromUtf8(names.Surname));
            player->SetPlayerNickname(QString::fromUtf8(names.Nickname));
            player->SetPosition(QStringLiteral("Power Forward"));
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

} // namespace

class TestPanelTexts : public PanelFixture::PanelTest {
    Q_OBJECT

private slots:
    void everyTextReads_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("doubleTeam");
        const struct {
            const char* Language;
            const char* Locale;
        } languages[] = {{"ENG", "en_US"}, {"ITA", "it_IT"}, {"DEU", "de_DE"},
                         {"ESP", "es_ES"}, {"FRA", "fr_FR"}, {"PTG", "pt_PT"}};
        const char* const screens[] = {"1024x768", "1366x768"};
        for (const auto& language : languages)
            for (int screen = 0; screen < 2; ++screen)
                for (const bool doubleTeam : {false, true})
                    QTest::addRow("%s %s %s", language.Language, screens[screen],
                                  doubleTeam ? "two teams" : "one team")
                        << QString::fromLatin1(language.Language) << QString::fromLatin1(language.Locale)
                        << screen << doubleTeam;
    }
    void everyTextReads() {
        QFETCH(QString, language);
        QFETCH(QString, locale);
        QFETCH(int, screen);
        QFETCH(bool, doubleTeam);
        // the program's own settings on such a system, in such a language
        const ScopedFormatSettings formats(FormatSettings::Current());
        CourtlogStartup::InitFormats(QLocale(locale));
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(language), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        QTemporaryDir dir;
        const QString game = longNamesGame(dir, doubleTeam);

        TfmMain form;
        form.FFirstTime = false;
        QScreen* monitor = QGuiApplication::screens().at(screen);
        form.setGeometry(QRect(monitor->availableGeometry().topLeft() + QPoint(8, 8), form.minimumSize()));
        form.show();
        form.setWindowState(Qt::WindowMaximized);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.ApriPartita(game);
        QVERIFY(form.PartitaCorrente());
        QCOMPARE(form.PartitaCorrente()->DoubleTeam(), doubleTeam);
        QCoreApplication::processEvents();
        QVERIFY(form.height() > monitor->availableGeometry().height() - 40);

        QList<QWidget*> panels;
        for (TfmPlayer* panel : form.findChildren<TfmPlayer*>())
            if (panel->isVisible()) panels << panel;
        QCOMPARE(panels.size(), doubleTeam ? 10 : 5);
        for (TfmRiserva* line : form.findChildren<TfmRiserva*>())
            if (line->isVisible()) panels << line;
        panels << form.findChild<TfmTabellone*>();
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
};

COURTLOG_TEST_MAIN_ON_COURTSIDE_SCREENS(TestPanelTexts)
#include "tst_PanelTexts.moc"
