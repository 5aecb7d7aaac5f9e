// The analysis form over a recorded game: the team chart's series per choice, the player chart following
// the player chosen in the list, a side without players, the print preview of the page shown, and the
// view the main window opens.
#include "reports/views/FAnalisi.h"

#include "app/PanelFixture.h"
#include "app/live/FPlayer.h"
#include "app/main/CourtlogStartup.h"
#include "common/ShippedUnits.h"
#include "app/main/QXExports.h"
#include "controls/edits/NVXRadioGroup.h"
#include "databinding/grid/NVXDBGrid.h"
#include "model/EngineFixture.h"
#include "reports/views/NVDbChart.h"
#include "reports/registration/ReportsRegistration.h"
#include "SampleGame.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>

using namespace EngineFixture;

namespace {

// The own side: player 1 makes a three and a two and misses a free throw, player 2 makes two free
// throws and misses three twos, player 3 only plays; the opponents have no players.
TVaultPtr<TQXGame> recordedGame() {
    TVaultPtr<TQXGame> game = MakeGame(3, 0);
    game->SetDescription(QStringLiteral("Lions - Tigers"));
    TQXTeam* own = game->Team();
    LineUp(game.get(), own, 3);
    game->ClockTick(0);
    game->SetTimer_active(true);
    Ticks(game.get(), 90);
    Record(own->Players(0), QStringLiteral("OK_T3"));
    Record(own->Players(0), QStringLiteral("OK_T2"));
    Record(own->Players(0), QStringLiteral("KO_T1"));
    Record(own->Players(1), QStringLiteral("OK_T1"), 2);
    Record(own->Players(1), QStringLiteral("KO_T2"), 3);
    Ticks(game.get(), 30);
    game->SetTimer_active(false);
    own->ComputeTotals();
    game->ComputeAllScores();
    return game;
}

QList<qreal> values(const QBarSet* set) {
    QList<qreal> result;
    for (int i = 0; set && i < set->count(); ++i)
        result << set->at(i);
    return result;
}

QStringList setNames(const QAbstractBarSeries* series) {
    QStringList names;
    for (const QBarSet* set : series->barSets())
        names << set->objectName();
    return names;
}

} // namespace

class tst_FAnalisi : public PanelFixture::PanelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> game;
    std::unique_ptr<TfmAnalisi> form;

    // A part of the form by name: a widget, or a series, axis or bar set of one of its charts.
    template <class T> T* child(const char* name) const {
        const QString objectName = QLatin1String(name);
        T* found = form->findChild<T*>(objectName);
        for (const char* chart : {"DBChart", "DbChartPlayers"})
            if (!found)
                found =
                    form->findChild<TNVDbChart*>(QLatin1String(chart))->chart()->findChild<T*>(objectName);
        if (!found) qWarning("no %s", name);
        return found;
    }
    QChart* teamChart() const { return form->findChild<TNVDbChart*>(QStringLiteral("DBChart"))->chart(); }
    QChart* playerChart() const {
        return form->findChild<TNVDbChart*>(QStringLiteral("DbChartPlayers"))->chart();
    }
    QHorizontalStackedBarSeries* playerSeries() const {
        return child<QHorizontalStackedBarSeries>("PlayerShots");
    }
    void show(TQXTeam* team, QSize size = QSize(1280, 800)) {
        form = std::make_unique<TfmAnalisi>();
        form->SetPartita(game.get());
        form->SetTeam(team);
        form->resize(size);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
    }
    // The chart's title as drawn, its lines apart: the text item the chart places its title in.
    static QStringList shownTitle(QChart& chart) {
        for (QGraphicsItem* item : chart.childItems())
            if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
                QString plain = text->toPlainText();
                plain.replace(QChar(0x2028), u'\n').replace(QChar(0x2029), u'\n');
                return plain.split(u'\n');
            }
        return {};
    }
    // The title reads whole within the chart, or ends a line in "…" and tells itself whole when the
    // scout points at it; the chart never cuts it with its own "...".
    void checkTitle(TNVDbChart& view, const QString& what) {
        QApplication::processEvents();
        QChart& chart = *view.chart();
        const QStringList lines = shownTitle(chart);
        const QString whole = view.Title();
        QVERIFY2(!lines.isEmpty() && lines.size() <= 2, qPrintable(what + u' ' + lines.join(u'|')));
        QVERIFY2(!lines.join(u' ').contains(QStringLiteral("...")), qPrintable(lines.join(u'|')));
        const bool cut = std::any_of(lines.begin(), lines.end(),
                                     [](const QString& line) { return line.endsWith(QChar(0x2026)); });
        QCOMPARE(view.TitleCut(), cut);
        if (!cut) {
            QCOMPARE(lines.join(QStringLiteral(" - ")), whole);
        } else {
            const QPoint place = view.mapFromScene(
                chart.mapToScene(QPointF(chart.size().width() / 2, chart.margins().top() + 4)));
            QHelpEvent hover(QEvent::ToolTip, place, view.viewport()->mapToGlobal(place));
            QApplication::sendEvent(view.viewport(), &hover);
            QVERIFY2(QToolTip::isVisible() && QToolTip::text() == whole, qPrintable(what + u' ' + whole));
            QToolTip::hideText();
        }
        // each line in the chart's own width
        for (QGraphicsItem* item : chart.childItems())
            if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
                const QRectF drawn = text->mapRectToScene(text->boundingRect());
                const QRectF inside = chart.mapRectToScene(chart.rect());
                QVERIFY2(drawn.left() >= inside.left() && drawn.right() <= inside.right(),
                         qPrintable(what + u' ' + whole));
            }
    }
    // The charts lay themselves out on the next turn of the event loop: the picture is taken after it.
    void render(const QString& name) {
        QApplication::processEvents();
        PanelFixture::Render(form.get(), name);
    }
    void showPlayerPage() { child<QTabWidget>("pcMain")->setCurrentWidget(child<QWidget>("tsPlayers")); }
    void clickPlayer(int row) {
        auto* grid = child<TNVXDbGrid>("dgPlayers");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }

private slots:
    void init() { game = recordedGame(); }
    void cleanup() {
        form.reset();
        game.reset();
        TNVDbChart::BeforePreview() = nullptr;
        QXExports::RegisterGameView(TQXGameView::Analysis, {});
    }

    // Each item of rgTipo shows exactly its series, titled after it: "Made shots" counts the shots that
    // went in (not the points), "Minutes played" the minutes on court without marks on the bars.
    void teamSeriesPerChoice_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<qreal>>("bars");
        QTest::addColumn<bool>("marks");
        QTest::newRow("score") << 0 << "SerieScore"
                               << "Lions - Tigers - Lions - Score" << QList<qreal>{} << true;
        QTest::newRow("made shots") << 1 << "SeriePoints"
                                    << "Lions - Tigers - Lions - Made shots" << QList<qreal>{2, 2, 0} << true;
        QTest::newRow("minutes") << 2 << "SerieTempoGiocato"
                                 << "Lions - Tigers - Lions - Minutes played" << QList<qreal>{2, 2, 2}
                                 << false;
    }
    void teamSeriesPerChoice() {
        QFETCH(int, item);
        QFETCH(QString, series);
        QFETCH(QString, title);
        QFETCH(QList<qreal>, bars);
        QFETCH(bool, marks);
        show(game->Team());
        child<TNVXRadioGroup>("rgTipo")->findChildren<QAbstractButton*>().at(item)->click();

        QStringList visible;
        for (QAbstractSeries* one : teamChart()->series())
            if (one->isVisible()) visible << one->objectName();
        QCOMPARE(visible, QStringList{series});
        QCOMPARE(teamChart()->title(), title);
        auto* shown = child<QHorizontalBarSeries>(series.toLatin1().constData());
        QList<qreal> expected = bars;
        if (expected.isEmpty())
            for (int i = 0; i < 3; ++i)
                expected << game->Team()->Players(i)->Score();
        QCOMPARE(values(shown->barSets().value(0)), expected);
        QCOMPARE(shown->isLabelsVisible(), marks);
        // one bar per player, named as in the list; the scale holds the longest bar
        auto* players = child<QBarCategoryAxis>("TeamPlayersAxis");
        QCOMPARE(players->count(), 3);
        QCOMPARE(players->at(1), game->Team()->Players(1)->Description());
        auto* scale = child<QValueAxis>("TeamValueAxis");
        for (const qreal bar : std::as_const(expected))
            QVERIFY(scale->min() <= bar && bar <= scale->max());
        QVERIFY(scale->max() > scale->min());
        render(QStringLiteral("FAnalisi-team-%1").arg(item));
    }

    // The largest evaluation a player reaches within the scoring rules, either sign, is written whole at
    // the end of its bar, as the list and the grids write it, not rounded to a power of ten.
    void theLargestEvaluationIsWrittenWhole_data() {
        QTest::addColumn<int>("weight");
        QTest::newRow("largest") << MScoring::MaxWeight;
        QTest::newRow("smallest") << -MScoring::MaxWeight;
    }
    void theLargestEvaluationIsWrittenWhole() {
        QFETCH(int, weight);
        WeighEveryCount(game->Team()->Players(0), weight);
        show(game->Team());
        render(QStringLiteral("FAnalisi-largest-%1").arg(weight));
        QStringList marks;
        for (const QGraphicsItem* item : teamChart()->scene()->items())
            if (const auto* text = qgraphicsitem_cast<const QGraphicsTextItem*>(item);
                text && text->isVisible())
                marks << text->toPlainText();
        const QString largest = QString::number(weight * MScoring::StatisticCount * MScoring::MaxCount);
        QVERIFY2(marks.contains(largest), qPrintable(marks.join(u'|')));
    }

    // rgTipoPlayer shows the made parts, the missed parts or both stacked, in that order.
    void playerSeriesPerChoice_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("sets");
        QTest::newRow("all shots") << 0 << QStringList{"Series2", "Series1"};
        QTest::newRow("made shots") << 1 << QStringList{"Series2"};
        QTest::newRow("missed shots") << 2 << QStringList{"Series1"};
    }
    void playerSeriesPerChoice() {
        QFETCH(int, item);
        QFETCH(QStringList, sets);
        show(game->Team());
        showPlayerPage();
        auto* choice = child<TNVXRadioGroup>("rgTipoPlayer");
        choice->findChildren<QAbstractButton*>().at(item)->click();
        QCOMPARE(setNames(playerSeries()), sets);
        // choosing again after another choice gives the same, not a set twice
        choice->findChildren<QAbstractButton*>().at((item + 1) % 3)->click();
        choice->findChildren<QAbstractButton*>().at(item)->click();
        QCOMPARE(setNames(playerSeries()), sets);
        QCOMPARE(playerSeries()->barSets().first()->count(), 3);
    }

    // A click in the list makes the player chart that player's: title, made and missed shots per kind
    // (free throws, twos, threes); the scale is the side's largest number of attempts of one kind.
    void playerPageFollowsTheList() {
        show(game->Team());
        showPlayerPage();
        const QString prefix = QStringLiteral("Lions - Tigers - Lions - ");
        QCOMPARE(playerChart()->title(), prefix + game->Team()->Players(0)->Description());
        QCOMPARE(values(child<QBarSet>("Series2")), (QList<qreal>{0, 1, 1}));
        QCOMPARE(values(child<QBarSet>("Series1")), (QList<qreal>{1, 0, 0}));

        clickPlayer(1);
        QCOMPARE(playerChart()->title(), prefix + game->Team()->Players(1)->Description());
        QCOMPARE(values(child<QBarSet>("Series2")), (QList<qreal>{2, 0, 0}));
        QCOMPARE(values(child<QBarSet>("Series1")), (QList<qreal>{0, 3, 0}));
        QCOMPARE(child<QBarCategoryAxis>("PlayerKindAxis")->categories(), (QStringList{"FT", "FG", "3P"}));
        auto* scale = child<QValueAxis>("PlayerValueAxis");
        QCOMPARE(game->Team()->MaxShotAttempts(), 3);
        QCOMPARE(scale->min(), 0.0);
        QCOMPARE(scale->max(), 3.0);
        render(QStringLiteral("FAnalisi-player"));

        clickPlayer(2);
        QCOMPARE(playerChart()->title(), prefix + game->Team()->Players(2)->Description());
        QCOMPARE(values(child<QBarSet>("Series2")), (QList<qreal>{0, 0, 0}));
        // the game is only read
        QCOMPARE(game->Team()->Players(1)->TOT_T1(), 2);
    }

    // The opponents without players: caption and titles are theirs, both charts empty, and the player
    // chart still has a scale (0 to 1, not 0 to 0).
    void sideWithoutPlayers() {
        show(game->Opponents());
        QCOMPARE(form->windowTitle(), QStringLiteral("Lions - Tigers - Tigers"));
        QCOMPARE(teamChart()->title(), QStringLiteral("Lions - Tigers - Tigers - Score"));
        QCOMPARE(child<TNVDbChart>("DBChart")->PointCount(child<QHorizontalBarSeries>("SerieScore")), 0);
        showPlayerPage();
        QCOMPARE(playerChart()->title(), QStringLiteral("Lions - Tigers - Tigers - "));
        QCOMPARE(child<QBarSet>("Series2")->count(), 0);
        auto* scale = child<QValueAxis>("PlayerValueAxis");
        QCOMPARE(scale->min(), 0.0);
        QCOMPARE(scale->max(), 1.0);
        auto* teamScale = child<QValueAxis>("TeamValueAxis");
        QVERIFY(teamScale->max() > teamScale->min());
        render(QStringLiteral("FAnalisi-empty"));
    }

    // Print previews the chart of the page shown.
    void printPreviewsTheChartShown_data() {
        QTest::addColumn<bool>("playerPage");
        QTest::addColumn<QString>("chart");
        QTest::newRow("team page") << false << "DBChart";
        QTest::newRow("player page") << true << "DbChartPlayers";
    }
    void printPreviewsTheChartShown() {
        QFETCH(bool, playerPage);
        QFETCH(QString, chart);
        show(game->Team());
        if (playerPage) showPlayerPage();
        QString previewed;
        TNVDbChart::BeforePreview() = [&](QPrintPreviewDialog& dialog) {
            previewed = dialog.parentWidget()->objectName();
            QTimer::singleShot(0, &dialog, &QDialog::reject);
        };
        QTest::mouseClick(child<QWidget>("StampaButton"), Qt::LeftButton);
        QCOMPARE(previewed, chart);
        QCOMPARE(form->ActiveChart()->objectName(), chart);
    }

    // Over the sample game: every player's made shots are his made free throws, twos and threes, and the
    // player chart's scale is filled exactly by the side's largest number of attempts of one kind.
    void sampleGame() {
        game = ModelFixture::Make<TQXGame>();
        game->LoadFromFile(
            QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame"));
        TQXTeam* side = game->Opponents();
        QVERIFY(side->PlayersCount() > 0);
        show(side);
        child<TNVXRadioGroup>("rgTipo")->findChildren<QAbstractButton*>().at(1)->click();
        QList<qreal> made;
        for (int i = 0; i < side->PlayersCount(); ++i) {
            const TQXPlayer* player = side->Players(i);
            made << player->Counter(QStringLiteral("OK_T1")) + player->Counter(QStringLiteral("OK_T2")) +
                        player->Counter(QStringLiteral("OK_T3"));
        }
        QCOMPARE(values(child<QHorizontalBarSeries>("SeriePoints")->barSets().value(0)), made);
        render(QStringLiteral("FAnalisi-sample-team"));

        showPlayerPage();
        auto* scale = child<QValueAxis>("PlayerValueAxis");
        QCOMPARE(scale->max(), qreal(side->MaxShotAttempts()));
        qreal longest = 0;
        for (int row = 0; row < side->PlayersCount(); ++row) {
            clickPlayer(row);
            const QList<qreal> madeBars = values(child<QBarSet>("Series2"));
            const QList<qreal> missedBars = values(child<QBarSet>("Series1"));
            for (int kind = 0; kind < 3; ++kind)
                longest = qMax(longest, madeBars.value(kind) + missedBars.value(kind));
        }
        QCOMPARE(longest, scale->max());
        render(QStringLiteral("FAnalisi-sample-player"));
    }

    // The player chart names the shots as the player's panel heads their columns, in every language:
    // "FW", "2P", "3P" in German, "LF" for the French free throws, the words of a panel shown beside.
    void shotKindsInThePanelsWords_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"ENG", "ITA", "DEU", "ESP", "FRA", "PTG"})
            QTest::newRow(code) << code;
    }
    void shotKindsInThePanelsWords() {
        QFETCH(QString, code);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        TfmPlayer panel(nullptr, game->Team()->Players(0), false);
        QStringList panelWords;
        for (const char* caption : {"capT1", "capT2", "capT3"})
            panelWords << panel.findChild<QLabel*>(QLatin1String(caption))->text();
        show(game->Team());
        showPlayerPage();
        QCOMPARE(child<QBarCategoryAxis>("PlayerKindAxis")->categories(), panelWords);
        if (code == u"DEU") QCOMPARE(panelWords, (QStringList{"FW", "2P", "3P"}));
        if (code == u"FRA") QCOMPARE(panelWords.first(), QStringLiteral("LF"));
    }

    // On the smallest screen the program runs on and on a laptop's, in the languages whose titles run
    // longest, each chart's title (the sample game, its longest-named player chosen) shows whole, on two
    // lines where one is too short; where even they are (a name longer than any real one), a line ends
    // in "…" and the title's place tells the whole title in its tooltip. Never a title the chart cut by
    // itself.
    void chartTitlesWholeOrTold_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("overlong");
        for (const char* code : {"PTG", "DEU"})
            for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)})
                QTest::addRow("%s, %d", code, screen.width()) << QString::fromLatin1(code) << screen << false;
        QTest::newRow("PTG, 1024, a name longer than the chart") << "PTG" << QSize(1024, 768) << true;
        QTest::newRow("DEU, 1024, a name longer than the chart") << "DEU" << QSize(1024, 768) << true;
    }
    void chartTitlesWholeOrTold() {
        QFETCH(QString, code);
        QFETCH(QSize, screen);
        QFETCH(bool, overlong);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        game = SampleGame::LoadWithLongNames();
        TQXPlayer* longNamed = SampleGame::LongNamedPlayer(*game);
        if (overlong) {
            longNamed->SetPlayerSurname(longNamed->PlayerSurname() +
                                        QStringLiteral(" de la Fuente y Ávila & Co"));
            longNamed->SetPlayerName(longNamed->PlayerName() + QStringLiteral(" Giovanni Battista Ludovico"));
        }
        show(game->Team(), screen);
        for (int item = 0; item < 3; ++item) {
            child<TNVXRadioGroup>("rgTipo")->findChildren<QAbstractButton*>().at(item)->click();
            render(QStringLiteral("FAnalisi-title-%1-%2-team-%3").arg(code).arg(screen.width()).arg(item));
            checkTitle(*child<TNVDbChart>("DBChart"), item == 1 ? QStringLiteral("made shots") : QString());
        }
        showPlayerPage();
        int row = 0;
        while (game->Team()->Players(row) != longNamed)
            ++row;
        clickPlayer(row);
        render(QStringLiteral("FAnalisi-title-%1-%2-player").arg(code).arg(screen.width()));
        auto& players = *child<TNVDbChart>("DbChartPlayers");
        QVERIFY(players.Title().endsWith(longNamed->Description()));
        checkTitle(players, QStringLiteral("player"));
        QCOMPARE(players.TitleCut(), overlong);
    }

    // The player's chart titled with games described at every length, from a word to more than a line
    // holds, on the smallest screen in German: the player's name, what the page is about, always reads
    // whole at the title's end, the game's description is what gets shortened, and the chart never cuts
    // the title by itself.
    void thePlayersNameStaysWholeWhateverTheGame() {
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(), mlGerman, false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        game = SampleGame::LoadWithLongNames();
        TQXPlayer* longNamed = SampleGame::LongNamedPlayer(*game);
        show(game->Team(), QSize(1024, 768));
        showPlayerPage();
        int row = 0;
        while (game->Team()->Players(row) != longNamed)
            ++row;
        clickPlayer(row);
        auto& players = *child<TNVDbChart>("DbChartPlayers");
        const QString name = longNamed->Description();
        const QString description = QStringLiteral(
            "2025/26 Regionalliga Nord, 12. Spieltag: Göttinger Reiher gegen Lüneburger Füchse, "
            "Sporthalle am Sandweg, Anwurf 19:30 Uhr");
        for (int length = 1; length <= description.size(); ++length) {
            game->SetDescription(description.left(length));
            form->RefreshPlayerChart();
            const QString what = QStringLiteral("description of %1 characters").arg(length);
            checkTitle(players, what);
            const QStringList lines = shownTitle(*players.chart());
            QVERIFY2(lines.last().endsWith(name), qPrintable(what + u' ' + lines.join(u'|')));
        }
    }

    // The main window's view: registered with the report subsystem, it shows the form maximized over the
    // side asked for.
    void theMainWindowsView() {
        QVERIFY(!QXExports::HasGameView(TQXGameView::Analysis));
        ReportsRegistration::RegisterAll();
        QVERIFY(QXExports::HasGameView(TQXGameView::Analysis));
        QString caption;
        bool maximized = false;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<TfmAnalisi*>(QApplication::activeModalWidget());
            QVERIFY(shown);
            caption = shown->windowTitle();
            maximized = shown->isMaximized() || shown->windowState().testFlag(Qt::WindowMaximized);
            shown->reject();
        });
        QXExports::RunGameView(TQXGameView::Analysis, {nullptr, game.get(), game->Team(), QString()});
        QCOMPARE(caption, QStringLiteral("Lions - Tigers - Lions"));
        QVERIFY(maximized);
    }
};

QTEST_MAIN(tst_FAnalisi)
#include "tst_FAnalisi.moc"
