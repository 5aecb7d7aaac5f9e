// The game-flow chart of the chronology names each side's line in its legend: opened from the main
// window's side menu over a game with a real league's longest club names, on the two smallest screens,
// in one- and two-team games.
#include "reports/views/FCronologiaPartita.h"

#include "ChartNamesFixture.h"
#include "common/OffscreenScreen.h"

#include <QLabel>
#include <QLegend>
#include <QLineSeries>

#include <algorithm>

using namespace ChartNamesFixture;

class TestFCronologiaPartitaNames : public PanelFixture::PanelTest {
    Q_OBJECT

    // The chronology opened from the side menu of the main window on the screen, over the game written
    // with those club names: what its legend shows that does not read as the scout reads it, or what
    // else is wrong with it. The legend names, left to right, in names.
    QStringList legendFaults(int screen, bool doubleTeam, const QString& ownClub, QStringList& names,
                             const QString& render) {
        QTemporaryDir folder;
        TLeagueWindow window(screen, WriteLeagueGame(folder, doubleTeam, [&](TQXGame& game) {
                                 game.Team()->SetDescription(ownClub);
                             }));
        QStringList faults;
        const TModalCloser closer([&](QDialog& dialog) {
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            auto* form = qobject_cast<TfmCronologiaPartita*>(&dialog);
            QVERIFY(form);
            // maximized on the main window's screen, the legend laid out for the names once shown
            QTRY_COMPARE(form->frameGeometry(), QGuiApplication::screens().at(screen)->availableGeometry());
            for (int turn = 0; turn < 3; ++turn)
                QCoreApplication::processEvents();
            PanelFixture::Render(form, render);
            TNVDbChart& chart = *form->dcPoints();
            const QRectF plot = chart.chart()->mapRectToScene(chart.chart()->plotArea());
            const QLegend* legend = chart.chart()->legend();
            QList<QGraphicsTextItem*> shown = TextsIn(chart, legend->mapRectToScene(legend->rect()));
            std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) {
                return a->sceneBoundingRect().left() < b->sceneBoundingRect().left();
            });
            const QStringList wholes{ownClub, kOtherClub};
            if (shown.size() != (doubleTeam ? 2 : 1)) faults << QStringLiteral("%1 names").arg(shown.size());
            for (qsizetype i = 0; i < shown.size() && i < wholes.size(); ++i) {
                names << ReadAsOne(*shown[i]);
                faults << NameReads(chart, *shown[i], wholes[i]);
                if (shown[i]->sceneBoundingRect().bottom() > plot.top())
                    faults << names.last() + QStringLiteral(" over the plot");
            }
            faults << Overlapping(shown) << TooSmall(chart);
            // the lines keep their names whole, as the floating label tells them
            QCOMPARE(form->TeamSeries()->name(), ownClub);
            QCOMPARE(form->OpponentsSeries()->name(), kOtherClub);
        });
        window.Click(window.form.acCronologia);
        if (!closer.Acted()) faults << QStringLiteral("no chronology");
        faults.removeAll(QString());
        return faults;
    }

private slots:
    void initTestCase() { QGuiApplication::setApplicationDisplayName(QStringLiteral("Courtlog")); }

    // Each side's name in the legend reads whole, broken over lines where one is too short, above the
    // plot and apart from the other side's.
    void theLegendNamesBothSidesWhole_data() { AddRows(); }
    void theLegendNamesBothSidesWhole() {
        QFETCH(QString, code);
        QFETCH(int, screen);
        QFETCH(bool, doubleTeam);
        const auto language = InLanguage(code);
        QStringList names;
        const QStringList faults = legendFaults(
            screen, doubleTeam, kOwnClub, names,
            QStringLiteral("chronology-names-%1-%2-%3").arg(code).arg(screen).arg(doubleTeam ? 2 : 1));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QCOMPARE(names, doubleTeam ? QStringList({kOwnClub, kOtherClub}) : QStringList{kOwnClub});
    }

    // A club's whole registered name, longer than the legend has room for on the smallest screen, ends
    // in "…" and is told whole under the pointer; the other side's name still reads whole.
    void aClubNameTooLongForTheLegendIsToldWhole_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::newRow("one team") << false;
        QTest::newRow("two teams") << true;
    }
    void aClubNameTooLongForTheLegendIsToldWhole() {
        QFETCH(bool, doubleTeam);
        const auto language = InLanguage(QStringLiteral("PTG"));
        const QString registered =
            QStringLiteral("Associazione Sportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblu "
                           "Società Cooperativa Sportiva 1946");
        QStringList names;
        const QStringList faults =
            legendFaults(0, doubleTeam, registered, names,
                         QStringLiteral("chronology-names-registered-%1").arg(doubleTeam ? 2 : 1));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QCOMPARE(names.size(), doubleTeam ? 2 : 1);
        QVERIFY2(names.first().endsWith(QChar(0x2026)), qPrintable(names.first()));
        if (doubleTeam) QCOMPARE(names.last(), kOtherClub);
    }

    // The floating label the pointer brings up over the plot tells each side's name whole beside its
    // points, wherever the pointer rests on the plot, though it is wider than the chart: it stays whole in
    // the window.
    void theFloatingLabelTellsTheClubsWhole_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("doubleTeam");
        for (const int screen : {0, 1})
            for (const bool doubleTeam : {false, true})
                QTest::addRow("%s, %s", screen == 0 ? "1024" : "1366", doubleTeam ? "two teams" : "one team")
                    << screen << doubleTeam;
    }
    void theFloatingLabelTellsTheClubsWhole() {
        QFETCH(int, screen);
        QFETCH(bool, doubleTeam);
        const auto language = InLanguage(QStringLiteral("PTG"));
        QTemporaryDir folder;
        TLeagueWindow window(screen, WriteLeagueGame(folder, doubleTeam));
        QStringList faults;
        const TModalCloser closer([&](QDialog& dialog) {
            const auto close = qScopeGuard([&dialog] { dialog.reject(); });
            auto* form = qobject_cast<TfmCronologiaPartita*>(&dialog);
            QVERIFY(form);
            QTRY_COMPARE(form->frameGeometry(), QGuiApplication::screens().at(screen)->availableGeometry());
            QCoreApplication::processEvents();
            TNVDbChart& chart = *form->dcPoints();
            const QRect plot = chart.mapFromScene(chart.chart()->mapRectToScene(chart.chart()->plotArea()))
                                   .boundingRect()
                                   .adjusted(2, 2, -2, -2);
            QLabel* label = form->PointsLabel();
            for (const qreal across : {0.05, 0.35, 0.65, 0.95})
                for (const qreal down : {0.1, 0.9}) {
                    const QPoint at(plot.left() + int(across * plot.width()),
                                    plot.top() + int(down * plot.height()));
                    const QString where = QStringLiteral("at %1, %2: ").arg(across).arg(down);
                    // moved in the chronology's own window: the main window beneath it holds the same place
                    QTest::mouseMove(form->windowHandle(), chart.viewport()->mapTo(form, at));
                    QTRY_VERIFY(label->isVisible());
                    const QString text = label->text();
                    if (!text.contains(kOwnClub + u':') || (doubleTeam && !text.contains(kOtherClub + u':')))
                        faults << where + QStringLiteral("tells \"%1\"").arg(text);
                    // the label's whole inside each widget it lies in, up to the window
                    for (const QWidget* within = label->parentWidget(); within;
                         within = within->parentWidget()) {
                        const QRect place(label->mapTo(within, QPoint(0, 0)), label->size());
                        if (!within->rect().contains(place))
                            faults << where + QStringLiteral("cut by %1 %2")
                                                  .arg(QLatin1String(within->metaObject()->className()),
                                                       within->objectName());
                        if (within->isWindow()) break;
                    }
                    if (QFontInfo(label->font()).pixelSize() < kReadablePixels)
                        faults << where + QStringLiteral("too small");
                }
            PanelFixture::Render(
                form, QStringLiteral("chronology-floating-label-%1-%2").arg(screen).arg(doubleTeam ? 2 : 1));
        });
        window.Click(window.form.acCronologia);
        QVERIFY(closer.Acted());
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

COURTLOG_TEST_MAIN_ON_COURTSIDE_SCREENS(TestFCronologiaPartitaNames)
#include "tst_FCronologiaPartitaNames.moc"
