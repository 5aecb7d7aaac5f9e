// The analysis names each player beside his bar on its first page: opened from the main window's side
// menu over a game with a real league's longest names, on the two smallest screens, in one- and two-team
// games.
#include "reports/views/FAnalisi.h"

#include "ChartNamesFixture.h"
#include "common/OffscreenScreen.h"
#include "common/ScriptedDialogs.h"

#include <QBarCategoryAxis>
#include <QLegend>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

using namespace ChartNamesFixture;

class TestFAnalisiNames : public PanelFixture::PanelTest {
    Q_OBJECT

    // The analysis of the own side opened from the side menu of the main window on the screen, over the
    // game written with those names: what its team chart shows of the players' names that does not read
    // as the scout reads it, or what else is wrong with it; the names beside the bars, bottom to top, in
    // names. Then the player page, whose legend reads whole.
    QStringList axisFaults(int screen, bool doubleTeam, const std::function<void(TQXGame&)>& change,
                           QStringList& names, const QString& render) {
        QTemporaryDir folder;
        TLeagueWindow window(screen, WriteLeagueGame(folder, doubleTeam, change));
        QStringList players;
        for (int i = 0; i < window.form.PartitaCorrente()->Team()->PlayersCount(); ++i)
            players << window.form.PartitaCorrente()->Team()->Players(i)->Description();
        TScriptedDialogs dialogs;
        // a two-team game asks which side: the own
        if (doubleTeam) dialogs.ExpectSelectOption(0);
        QStringList faults;
        const TModalCloser closer([&](QDialog& dialog) {
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            auto* form = qobject_cast<TfmAnalisi*>(&dialog);
            QVERIFY(form);
            // maximized on the main window's screen, the names laid out for the chart once shown
            QTRY_COMPARE(form->frameGeometry(), QGuiApplication::screens().at(screen)->availableGeometry());
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
            PanelFixture::Render(form, render);
            auto& chart = *form->findChild<TNVDbChart*>(QStringLiteral("DBChart"));
            const QRectF plot = chart.chart()->mapRectToScene(chart.chart()->plotArea());
            const QRectF inside = chart.chart()->mapRectToScene(chart.chart()->rect());
            const auto* axis = chart.chart()->findChild<QBarCategoryAxis*>(QStringLiteral("TeamPlayersAxis"));
            QVERIFY(axis);
            // the names left of the plot, the axis' title apart
            QList<QGraphicsTextItem*> shown;
            for (QGraphicsTextItem* text : TextsIn(
                     chart, QRectF(inside.left(), plot.top(), plot.left() - inside.left(), plot.height())))
                if (text->toPlainText() != axis->titleText()) shown << text;
            std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) {
                return a->sceneBoundingRect().top() > b->sceneBoundingRect().top();
            });
            if (shown.size() != players.size())
                faults << QStringLiteral("%1 names for %2 players").arg(shown.size()).arg(players.size());
            for (qsizetype i = 0; i < shown.size() && i < players.size(); ++i) {
                names << ReadAsOne(*shown[i]);
                faults << NameReads(chart, *shown[i], players[i]);
                if (shown[i]->sceneBoundingRect().right() > plot.left())
                    faults << names.last() + QStringLiteral(" over the bars");
            }
            faults << Overlapping(shown) << TooSmall(chart);

            // the player page's legend: what the colours of the bars stand for
            auto* pages = form->findChild<QTabWidget*>(QStringLiteral("pcMain"));
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
            QCoreApplication::processEvents();
            auto& shots = *form->findChild<TNVDbChart*>(QStringLiteral("DbChartPlayers"));
            const QLegend* legend = shots.chart()->legend();
            const QList<QGraphicsTextItem*> kinds = TextsIn(shots, legend->mapRectToScene(legend->rect()));
            if (kinds.size() != 2)
                faults << QStringLiteral("%1 kinds of shot in the legend").arg(kinds.size());
            for (const QGraphicsTextItem* kind : kinds)
                if (kind->toPlainText().contains(QChar(0x2026)) ||
                    kind->toPlainText().contains(QStringLiteral("...")))
                    faults << ReadAsOne(*kind) + QStringLiteral(" cut in the legend");
            faults << Overlapping(kinds) << TooSmall(shots);
        });
        window.Click(window.form.acAnalisi);
        if (!closer.Acted()) faults << QStringLiteral("no analysis");
        faults.removeAll(QString());
        return faults;
    }

private slots:
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog")); }

    // Every player's name beside his bar reads whole, on two lines where one is too short, left of the
    // bars and apart from the names above and below.
    void everyPlayersNameReadsWhole_data() { AddRows(); }
    void everyPlayersNameReadsWhole() {
        QFETCH(QString, code);
        QFETCH(int, screen);
        QFETCH(bool, doubleTeam);
        const auto language = InLanguage(code);
        QStringList names;
        const QStringList faults = axisFaults(
            screen, doubleTeam, {}, names,
            QStringLiteral("analysis-names-%1-%2-%3").arg(code).arg(screen).arg(doubleTeam ? 2 : 1));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY(names.contains(kPlayers.first().first + u' ' + kPlayers.first().second));
    }

    // A player registered with all his given names, longer than the axis has room for on the smallest
    // screen even on its lines, ends in "…" and is told whole under the pointer; the others read whole.
    void aNameTooLongForTheAxisIsToldWhole_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::newRow("one team") << false;
        QTest::newRow("two teams") << true;
    }
    void aNameTooLongForTheAxisIsToldWhole() {
        QFETCH(bool, doubleTeam);
        const auto language = InLanguage(QStringLiteral("DEU"));
        const QString given = QStringLiteral("Pedro de Alcântara João Carlos Leopoldo");
        const QString surname = QStringLiteral("Salvador Bibiano Francisco Xavier de Paula Gonzaga");
        QStringList names;
        const QStringList faults = axisFaults(
            0, doubleTeam,
            [&](TQXGame& game) {
                game.Team()->Players(0)->SetPlayerName(given);
                game.Team()->Players(0)->SetPlayerSurname(surname);
            },
            names, QStringLiteral("analysis-names-registered-%1").arg(doubleTeam ? 2 : 1));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY2(names.value(0).endsWith(QChar(0x2026)), qPrintable(names.value(0)));
        QCOMPARE(std::count_if(names.begin(), names.end(),
                               [](const QString& name) { return name.endsWith(QChar(0x2026)); }),
                 1);
    }
};

COURTLOG_TEST_MAIN_ON_COURTSIDE_SCREENS(TestFAnalisiNames)
#include "tst_FAnalisiNames.moc"
