#pragma once

// What the tests of the names in the charts share: a game with the longest names a real league gives,
// opened in the main window as the scout opens a document, the window maximized on either of the two
// smallest screens the program runs on; the chronology or the analysis opened from the side menu; and
// how a name a chart draws reads.

#include "app/PanelFixture.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/FMainModern.h"
#include "common/ModalCloser.h"
#include "common/ShippedUnits.h"
#include "controls/SideMenu.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/edits/NVXSplitView.h"
#include "core/NVMultiLanguage.h"
#include "reports/registration/ReportsRegistration.h"
#include "reports/views/NVDbChart.h"
#include "SampleGame.h"

#include <QApplication>
#include <QChart>
#include <QFontInfo>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <functional>
#include <memory>
#include <utility>

namespace ChartNamesFixture {

// The smallest size a text is read at.
constexpr int kReadablePixels = 9;

inline const QString kOwnClub = QStringLiteral("Pallacanestro Sesto San Giovanni Rossoblu");
inline const QString kOtherClub = QStringLiteral("Basket Valle Brembana Orobica");
// First names and surnames of a league's players, the longest first.
inline const QList<std::pair<QString, QString>> kPlayers = {
    {QStringLiteral("Giovanni Battista"), QStringLiteral("Montgolfier-Delacroix")},
    {QStringLiteral("Jonas Maximilian"), QStringLiteral("Müller-Lüdenscheidt")},
    {QStringLiteral("Alessandro"), QStringLiteral("Dell'Acqua Bianchi")},
    {QStringLiteral("Christopher"), QStringLiteral("Okonkwo-Adeyemi")},
    {QStringLiteral("Francesco Saverio"), QStringLiteral("Pellegrini")},
    {QStringLiteral("Bartholomew"), QStringLiteral("Featherstonehaugh")},
    {QStringLiteral("Konstantinos"), QStringLiteral("Papadopoulos")},
    {QStringLiteral("Jean-Baptiste"), QStringLiteral("Lombardini")},
    {QStringLiteral("Giuseppe"), QStringLiteral("Abbracciavento")},
    {QStringLiteral("Emanuele"), QStringLiteral("Santangelo")},
};

// The rows of a test: the languages whose words run longest and English, on both screens (0: 1024 x 768,
// 1: 1366 x 768), in one- and two-team games.
inline void AddRows() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("doubleTeam");
    for (const char* code : {"PTG", "DEU", "ENG"})
        for (const int screen : {0, 1})
            for (const bool doubleTeam : {false, true})
                QTest::addRow("%s, %s, %s", code, screen == 0 ? "1024" : "1366",
                              doubleTeam ? "two teams" : "one team")
                    << QString::fromLatin1(code) << screen << doubleTeam;
}

// The program in that language until the guard returned goes, then in English again.
[[nodiscard]] inline auto InLanguage(const QString& code) {
    CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                     NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
    return qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
}

// The sample game recorded with those names (the opponents' players too), one or two teams, changed
// further as the test asks, written in the folder as a scout keeps it: its file.
inline QString WriteLeagueGame(const QTemporaryDir& folder, bool doubleTeam,
                               const std::function<void(TQXGame&)>& change = {}) {
    TVaultPtr<TQXGame> game = SampleGame::Load();
    game->SetDoubleTeam(doubleTeam);
    game->Team()->SetDescription(kOwnClub);
    game->Opponents()->SetDescription(kOtherClub);
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < team->PlayersCount(); ++i) {
            const auto& [name, surname] = kPlayers[(i + (team == game->Team() ? 0 : 3)) % kPlayers.size()];
            TQXPlayer* player = team->Players(i);
            player->SetPlayerNickname(QString());
            player->SetPlayerName(name);
            player->SetPlayerSurname(surname);
        }
    if (change) change(*game);
    const QString file = folder.filePath(QStringLiteral("League.qxgame"));
    game->SaveToFile(file);
    return file;
}

// The main window maximized on the screen, the game document opened in it, its reports registered as the
// program registers them.
struct TLeagueWindow {
    TfmMain form;

    TLeagueWindow(int screen, const QString& file) {
        ReportsRegistration::RegisterAll();
        QScreen* monitor = QGuiApplication::screens().at(screen);
        form.setGeometry(QRect(monitor->availableGeometry().topLeft() + QPoint(8, 8), form.minimumSize()));
        form.show();
        form.setWindowState(Qt::WindowMaximized);
        QCoreApplication::processEvents();
        form.ApriPartita(file);
        form.UpdateActions();
        QCoreApplication::processEvents();
    }
    ~TLeagueWindow() {
        // the game closed before the window goes, as the program leaves it
        if (form.PartitaCorrente()) {
            form.PartitaCorrente()->Unchanged();
            form.CloseGame();
        }
    }
    TLeagueWindow(const TLeagueWindow&) = delete;
    TLeagueWindow& operator=(const TLeagueWindow&) = delete;

    // The command's item of the side menu clicked where the scout sees it.
    void Click(const QAction* command) {
        if (QPropertyAnimation* slide = form.SVMenu->Animation();
            slide->state() == QAbstractAnimation::Running)
            slide->setCurrentTime(slide->duration());
        const TButtonItem* item = TSideMenu::ItemOf(*form.catMenuItems, command);
        QVERIFY(item);
        QVERIFY(TSideMenu::InSight(*form.catMenuItems, item) ||
                TSideMenu::ScrollIntoSight(*form.catMenuItems, item));
        QTest::mouseClick(form.catMenuItems->viewport(), Qt::LeftButton, {},
                          form.catMenuItems->GetButtonRect(item).center());
    }
};

// A text the chart draws, read as one line: its lines joined again where they were broken (after a
// hyphen without a space), without the invisible marks that keep two categories apart.
inline QString ReadAsOne(const QGraphicsTextItem& text) {
    QString read;
    for (const QString& line : text.toPlainText().remove(QChar(0x200B)).split(u'\n')) {
        if (!read.isEmpty() && !read.endsWith(u'-')) read += u' ';
        read += line;
    }
    return read;
}

// The texts the chart draws, visible, in the scene's rectangle.
inline QList<QGraphicsTextItem*> TextsIn(const TNVDbChart& chart, const QRectF& area) {
    QList<QGraphicsTextItem*> texts;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
            text && text->isVisible() && !text->toPlainText().isEmpty() &&
            area.contains(text->sceneBoundingRect().center()))
            texts << text;
    return texts;
}

// Whether a name the chart draws reads as the scout reads it: whole, on one line or broken between its
// words; or cut short with "…", never with the chart's own "...", and told whole when the pointer rests on
// it. Either way at a size read at a glance, and inside the chart. Empty when it reads, else what does not.
inline QString NameReads(TNVDbChart& chart, const QGraphicsTextItem& text, const QString& whole) {
    const QString read = ReadAsOne(text);
    const int pixels = QFontInfo(text.font()).pixelSize();
    const QString where = QStringLiteral("\"%1\" shown \"%2\" at %3 px: ").arg(whole, read).arg(pixels);
    if (pixels < kReadablePixels) return where + QStringLiteral("too small to read");
    const QRectF place = text.sceneBoundingRect();
    if (!chart.chart()->mapRectToScene(chart.chart()->rect()).contains(place))
        return where + QStringLiteral("beyond the chart");
    if (read == whole) return QString();
    if (!read.endsWith(QChar(0x2026)) || !whole.startsWith(read.chopped(1).trimmed()))
        return where + QStringLiteral("cut without \"…\"");
    const QPoint at = chart.mapFromScene(place.center());
    QHelpEvent hover(QEvent::ToolTip, at, chart.viewport()->mapToGlobal(at));
    QApplication::sendEvent(chart.viewport(), &hover);
    const QString told = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    if (told != whole) return where + QStringLiteral("tells \"%1\" under the pointer").arg(told);
    return QString();
}

// Texts drawn over each other, by their names.
inline QStringList Overlapping(const QList<QGraphicsTextItem*>& texts) {
    QStringList overlapping;
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j)
            if (texts[i]->sceneBoundingRect().intersects(texts[j]->sceneBoundingRect()))
                overlapping << ReadAsOne(*texts[i]) + QStringLiteral(" over ") + ReadAsOne(*texts[j]);
    return overlapping;
}

// Every text the chart draws smaller than read at a glance.
inline QStringList TooSmall(const TNVDbChart& chart) {
    QStringList small;
    for (const QGraphicsTextItem* text : TextsIn(chart, chart.sceneRect()))
        if (const int pixels = QFontInfo(text->font()).pixelSize(); pixels < kReadablePixels)
            small << QStringLiteral("\"%1\" at %2 px").arg(ReadAsOne(*text)).arg(pixels);
    return small;
}

} // namespace ChartNamesFixture
