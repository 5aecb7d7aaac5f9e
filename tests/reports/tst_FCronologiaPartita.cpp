#include "reports/views/FCronologiaPartita.h"

#include "app/CaptionRoom.h"
#include "app/live/FStatGrid.h"
#include "app/main/CourtlogStartup.h"
#include "app/PanelFixture.h"
#include "app/main/QXExports.h"
#include "model/MScoringRules.h"
#include "model/QXConsts.h"
#include "common/ModalCloser.h"
#include "common/ShippedUnits.h"
#include "core/NVMultiLanguage.h"
#include "databinding/controls/NVXDBCtrls.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "databinding/grid/NVXDBGrid.h"
#include "platform/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "reports/views/NVDbChart.h"
#include "reports/registration/ReportsRegistration.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <functional>
#include <limits>

using namespace FCronologiaPartita;

namespace {

// Two sides of five, both recorded, neither placing shots on the map; two regular quarters of ten
// minutes and five-minute extra time, starting 1 March 2026 at 20:30.
//
//   1T  line-ups (10 status events), start (status), clock on, 30 s, own 1 OK_T2, opp 1 OK_T3, own 2
//       KO_T2, own 1 OK_T1, own 1 OK_T2 taken back, clock off, end of quarter (status)
//   2T  start (status), 40 s, own 3 OK_T3, opp 2 KO_PF, opp 2 OK_T1, end of quarter (tied 4-4: extra time)
//   1S  start (status), 10 s, own 4 OK_T2
// Score: own 6 (2 + 1 - 2 + 3 + 2), opponents 4 (3 + 1).
TVaultPtr<TQXGame> RecordedGame() {
    TVaultPtr<TQXGame> game = EngineFixture::MakeGame(5, 5);
    game->SetDoubleTeam(true);
    game->SetUseShootingMap(false);
    game->SetRegular_quarter_count(2);
    game->SetRegular_Quarter_Duration(10);
    game->SetExtratime_Duration(5);
    game->RebuildQuarters();
    game->SetDate_Time(DateTime::EncodeDateTime(2026, 3, 1, 20, 30, 0, 0));
    TQXTeam* own = game->Team();
    TQXTeam* opp = game->Opponents();
    EngineFixture::LineUp(game.get(), own, 5);
    EngineFixture::LineUp(game.get(), opp, 5);
    game->ClockTick(0);
    game->SetTimer_active(true);
    EngineFixture::Ticks(game.get(), 30);
    EngineFixture::Record(own->Players(0), "OK_T2");
    EngineFixture::Record(opp->Players(0), "OK_T3");
    EngineFixture::Record(own->Players(1), "KO_T2");
    EngineFixture::Record(own->Players(0), "OK_T1");
    EngineFixture::Record(own->Players(0), "OK_T2", -1);
    game->SetTimer_active(false);
    game->EndQuarter();
    game->ClockTick(0);
    EngineFixture::Ticks(game.get(), 40);
    EngineFixture::Record(own->Players(2), "OK_T3");
    EngineFixture::Record(opp->Players(1), "KO_PF");
    EngineFixture::Record(opp->Players(1), "OK_T1");
    game->EndQuarter();
    game->ClockTick(0);
    EngineFixture::Ticks(game.get(), 10);
    EngineFixture::Record(own->Players(3), "OK_T2");
    return game;
}

// What a scout reported: at 00:35 of a one-minute quarter a foul stops the clock; a team rebound and
// then a time-out of the own side are recorded, then a substitution, and the clock is started again.
// Each click comes a few seconds after the one before, on a pinned clock.
TVaultPtr<TQXGame> SameSecondGame() {
    TVaultPtr<TQXGame> game = EngineFixture::MakeGame(6, 5);
    game->SetDoubleTeam(true);
    game->SetRegular_Quarter_Duration(1);
    game->RebuildQuarters();
    TQXTeam* own = game->Team();
    TQXTeam* opp = game->Opponents();
    TDateTime moment = DateTime::EncodeDateTime(2026, 3, 1, 20, 30, 0, 0);
    const auto click = [&moment](const std::function<void()>& action) {
        moment += 3.0 / DateTime::SecsPerDay;
        const DateTime::ScopedNow now(moment);
        action();
    };
    click([&] {
        EngineFixture::LineUp(game.get(), own, 5);
        EngineFixture::LineUp(game.get(), opp, 5);
        game->ClockTick(0);
        game->SetTimer_active(true);
        EngineFixture::Ticks(game.get(), 25);
    });
    click([&] { EngineFixture::Record(opp->Players(0), "KO_PF"); });
    click([&] { game->SetTimer_active(false); });
    click([&] { own->NewTeamReb(); });
    click([&] { own->NewTimeOut(); });
    click([&] {
        QXEventi::CreaEventoPlayerCambiaStatus(own->Players(4), sgInBench, game->GetCurrentQuarter());
    });
    click([&] {
        QXEventi::CreaEventoPlayerCambiaStatus(own->Players(5), sgInCampo, game->GetCurrentQuarter());
    });
    click([&] { game->SetTimer_active(true); });
    return game;
}

// A field of every row the dataset lets through, in order.
QStringList Column(TClientDataSet* dataSet, const char* name) {
    QStringList values;
    const TField* field = dataSet->FieldByName(QLatin1String(name));
    TRecordBuffer buffer;
    for (int i = 1; dataSet->FetchRecord(i, buffer); ++i)
        values << TDataSet::BufferValue(buffer, field).toString();
    return values;
}

// The line a series draws at x: the segment that spans x (the last one where a line jumps at x itself)
// read where x lies on it; NaN where the line does not reach.
qreal ValueAt(const QLineSeries* series, qreal x) {
    const QList<QPointF> points = series->points();
    for (qsizetype i = points.size() - 1; i > 0; --i) {
        const QPointF& a = points[i - 1];
        const QPointF& b = points[i];
        if (a.x() <= x && x < b.x()) return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
    }
    return qQNaN();
}

// The steps a running total makes over the rows: each row's point, preceded by a point at its X with
// the earlier total where the total changes.
QList<QPointF> Steps(const QStringList& xs, const QStringList& totals) {
    QList<QPointF> points;
    for (qsizetype i = 0; i < xs.size(); ++i) {
        const QPointF point(xs[i].toDouble(), totals[i].toDouble());
        if (!points.isEmpty() && points.last().y() != point.y())
            points << QPointF(point.x(), points.last().y());
        points << point;
    }
    return points;
}

// The labels of a category axis as they read, without the invisible marks that keep them apart.
QStringList Labels(QCategoryAxis* axis) {
    QStringList labels = axis->categoriesLabels();
    for (QString& label : labels)
        label.remove(QChar(0x200B));
    return labels;
}

QList<qreal> Ends(QCategoryAxis* axis) {
    QList<qreal> ends;
    for (const QString& label : axis->categoriesLabels())
        ends << axis->endValue(label);
    return ends;
}

QList<qreal> Ys(const QLineSeries* series) {
    QList<qreal> ys;
    for (const QPointF& p : series->points())
        ys << p.y();
    return ys;
}

// A game of that many regular quarters of that many minutes, all of them begun.
TVaultPtr<TQXGame> Quarters(int regular, int minutes) {
    TVaultPtr<TQXGame> game = EngineFixture::MakeGame(5, 5);
    game->SetRegular_quarter_count(regular);
    game->SetRegular_Quarter_Duration(minutes);
    game->RebuildQuarters();
    // the quarters come as the game is played
    for (int quarter = 1; quarter < regular; ++quarter)
        game->EndQuarter();
    return game;
}

// The program in that language until the guard returned goes, then in English again.
[[nodiscard]] auto InLanguage(TAppLanguage language) {
    CourtlogStartup::InitTranslation(ShippedUnits::Repository(), language, false);
    return qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
}

// A clock reading's label as the chart's smallest labels draw it: "00:00" 31 pixels wide, its digits 8
// pixels high.
const QSizeF kClockLabel(31, 8);
// The width of the chart's plot in the window at 1024 pixels.
constexpr qreal kPlotAt1024 = 300;

const QString kStatus = QStringLiteral("STATUS_GIOCATORE");
const QString kGame = QStringLiteral("STATUS_PARTITA");
const QString kTimer = QStringLiteral("TIMER_PARTITA");

} // namespace

class TestFCronologiaPartita : public PanelFixture::PanelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> m_game;
    std::unique_ptr<TfmCronologiaPartita> m_form;

    // The form over the game, shown at the size the main window gives it.
    TfmCronologiaPartita* Open(TQXGame* game, const QString& path = QString(),
                               const QSize& size = QSize(1280, 800)) {
        m_form = std::make_unique<TfmCronologiaPartita>();
        m_form->SetPartitaPath(path);
        m_form->SetPartita(game);
        m_form->resize(size);
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form.get())) return nullptr;
        return m_form.get();
    }
    void ChooseQuarter(int row) {
        auto* list = m_form->findChild<QListWidget*>(QStringLiteral("lbQuarters"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    void ChooseFilter(int index) {
        const auto buttons =
            m_form->findChild<QWidget*>(QStringLiteral("rgFiltro"))->findChildren<QRadioButton*>();
        // on the round indicator: a radio button takes clicks on its indicator and its text only
        QRadioButton* button = buttons.at(index);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
    }
    TNVXDbGrid* Grid() const { return m_form->findChild<TNVXDbGrid*>(QStringLiteral("dgEvents")); }
    // The picture control of that name when it is shown, else null.
    TPanelPicture* Shown(const char* name) const {
        auto* picture = m_form->findChild<TPanelPicture*>(QLatin1String(name));
        return picture && picture->isVisible() ? picture : nullptr;
    }
    QCategoryAxis* Axis(const char* name) const {
        for (QAbstractAxis* axis : m_form->dcPoints()->chart()->axes())
            if (axis->objectName() == QLatin1String(name)) return qobject_cast<QCategoryAxis*>(axis);
        return nullptr;
    }
    // The texts the chart draws in a row under its plot, left to right, their invisible marks taken away;
    // a label cut short reads as Qt Charts cuts it ("10..."). The clock's readings are the first row,
    // the quarters' names the last, the axis' title between them. Where each lies in the scene in places.
    QStringList ShownUnderThePlot(bool lastRow, QList<QRectF>* places) const {
        QChart* chart = m_form->dcPoints()->chart();
        const qreal bottom = chart->mapToScene(chart->plotArea()).boundingRect().bottom();
        static const QRegularExpression letters(QStringLiteral("[A-Za-z]"));
        QList<std::pair<QString, QRectF>> under;
        qreal row = lastRow ? std::numeric_limits<qreal>::lowest() : std::numeric_limits<qreal>::max();
        for (QGraphicsItem* item : m_form->dcPoints()->scene()->items()) {
            auto* label = qgraphicsitem_cast<QGraphicsTextItem*>(item);
            if (!label || !label->isVisible()) continue;
            QString text = label->toPlainText();
            text.remove(QChar(0x200B));
            const QRectF place = label->sceneBoundingRect();
            if (text.isEmpty() || place.top() < bottom) continue;
            under.append({text, place});
            row = lastRow ? std::max(row, place.top()) : std::min(row, place.top());
        }
        QMap<qreal, std::pair<QString, QRectF>> shown;
        for (const auto& [text, place] : std::as_const(under))
            if (std::abs(place.top() - row) < 2 && (lastRow || !text.contains(letters)))
                shown.insert(place.center().x(), {text, place});
        QStringList texts;
        for (const auto& [text, place] : shown) {
            texts << text;
            if (places) *places << place;
        }
        return texts;
    }
    QStringList ShownClock(QList<QRectF>* places = nullptr) const { return ShownUnderThePlot(false, places); }
    QStringList ShownQuarters(QList<QRectF>* places = nullptr) const {
        return ShownUnderThePlot(true, places);
    }
    // Where a value of the time axis lies in the chart's scene.
    qreal SceneX(qreal seconds) const {
        QChart* chart = m_form->dcPoints()->chart();
        return chart->mapToScene(chart->mapToPosition(QPointF(seconds, 0), m_form->TeamSeries())).x();
    }
    QRectF ScenePlot() const {
        QChart* chart = m_form->dcPoints()->chart();
        return chart->mapToScene(chart->plotArea()).boundingRect();
    }
    // With the quarter and the filter chosen, the list shows rows of these types, and the chart the same
    // rows: each side's running score in steps.
    void ShowsTypes(int quarter, int filter, const QStringList& types) {
        ChooseQuarter(quarter);
        ChooseFilter(filter);
        QCOMPARE(Column(m_form->cdsEvents(), "IdTipo"), types);
        QCOMPARE(Grid()->model()->rowCount(), types.size());
        QCOMPARE(m_form->TeamSeries()->points(), Steps(Column(m_form->cdsEvents(), "GameSeconds"),
                                                       Column(m_form->cdsEvents(), "TeamTotalPoints")));
        QCOMPARE(m_form->OpponentsSeries()->points(),
                 Steps(Column(m_form->cdsEvents(), "GameSeconds"),
                       Column(m_form->cdsEvents(), "OpponentsTotalPoints")));
    }
    // The viewport point of a chart value.
    QPoint ViewportPoint(const QPointF& value) const {
        QChart* chart = m_form->dcPoints()->chart();
        const QPointF inChart = chart->mapToPosition(value, m_form->TeamSeries());
        return m_form->dcPoints()->mapFromScene(chart->mapToScene(inChart));
    }

private slots:
    void init() { m_game = RecordedGame(); }
    void cleanup() {
        m_form.reset();
        m_game.reset();
    }

    void scoreOfTheFixture() {
        // what the chart's last points are held against
        QCOMPARE(m_game->Team()->Points(), 6);
        QCOMPARE(m_game->Opponents()->Points(), 4);
        QCOMPARE(m_game->QuartersCount(), 3);
        QVERIFY(m_game->Quarters(2)->Extratime());
    }

    void filters_data() {
        QTest::addColumn<int>("quarter");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("types");
        const QStringList lineUps(10, kStatus);
        QTest::newRow("1T important")
            << 0 << int(feImportant) << QStringList{"OK_T2", "OK_T3", "KO_T2", "OK_T1", "OK_T2"};
        // the made two taken back counts against its side
        QTest::newRow("1T positive") << 0 << int(fePositive) << QStringList{"OK_T2", "OK_T3", "OK_T1"};
        QTest::newRow("1T negative") << 0 << int(feNegative) << QStringList{"KO_T2", "OK_T2"};
        QTest::newRow("1T all") << 0 << int(feAll)
                                << lineUps + QStringList{kGame,   kTimer,  "OK_T2", "OK_T3", "KO_T2",
                                                         "OK_T1", "OK_T2", kTimer,  kGame};
        QTest::newRow("2T important") << 1 << int(feImportant) << QStringList{"OK_T3", "KO_PF", "OK_T1"};
        QTest::newRow("2T negative") << 1 << int(feNegative) << QStringList{"KO_PF"};
        QTest::newRow("2T all") << 1 << int(feAll) << QStringList{kGame, "OK_T3", "KO_PF", "OK_T1", kGame};
        QTest::newRow("1S positive") << 2 << int(fePositive) << QStringList{"OK_T2"};
        QTest::newRow("1S negative") << 2 << int(feNegative) << QStringList{};
        QTest::newRow("1S all") << 2 << int(feAll) << QStringList{kGame, "OK_T2"};
    }
    void filters() {
        QFETCH(int, quarter);
        QFETCH(int, filter);
        QFETCH(QStringList, types);
        QVERIFY(Open(m_game.get()));
        ShowsTypes(quarter, filter, types);
        if (QTest::currentTestFailed()) return;
        // the first row is selected
        if (!types.isEmpty()) QCOMPARE(m_form->cdsEvents()->RecNo(), 1);
    }

    // Time-outs and team rebounds are kept by their sides, not among the game's events; the list shows
    // them where the clock puts them: a time-out among all events only, a team rebound also among the
    // important and positive ones, beside the players' rebounds it adds to. A time-out called once a
    // foul has stopped the clock follows the foul.
    void teamRecordsAmongTheEvents_data() {
        QTest::addColumn<int>("quarter");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("types");
        const QString timeOut = QStringLiteral("TQXTimeOut");
        const QString teamReb = QStringLiteral("TQXTeamReb");
        QTest::newRow("1T all") << 0 << int(feAll)
                                << QStringList(10, kStatus) + QStringList{kGame,   kTimer,  teamReb, "OK_T2",
                                                                          "OK_T3", "KO_T2", "OK_T1", "OK_T2",
                                                                          kTimer,  kGame};
        QTest::newRow("1T positive") << 0 << int(fePositive)
                                     << QStringList{teamReb, "OK_T2", "OK_T3", "OK_T1"};
        QTest::newRow("1S all") << 2 << int(feAll)
                                << QStringList{kGame, "OK_T2", teamReb, "KO_PF", timeOut, "OK_T3"};
        QTest::newRow("1S important")
            << 2 << int(feImportant) << QStringList{"OK_T2", teamReb, "KO_PF", "OK_T3"};
        QTest::newRow("1S positive") << 2 << int(fePositive) << QStringList{"OK_T2", teamReb, "OK_T3"};
        QTest::newRow("1S negative") << 2 << int(feNegative) << QStringList{"KO_PF"};
    }
    void teamRecordsAmongTheEvents() {
        QFETCH(int, quarter);
        QFETCH(int, filter);
        QFETCH(QStringList, types);
        TQXTeam* own = m_game->Team();
        TQXTeam* opp = m_game->Opponents();
        // extra time, 10 s in: own 2 made; then an own team rebound at 15 s, an opponent's foul and
        // their time-out at 20 s, own 3 made at 30 s
        EngineFixture::Ticks(m_game.get(), 5);
        own->NewTeamReb();
        EngineFixture::Ticks(m_game.get(), 5);
        EngineFixture::Record(opp->Players(0), "KO_PF");
        opp->NewTimeOut();
        EngineFixture::Ticks(m_game.get(), 10);
        EngineFixture::Record(own->Players(0), "OK_T3");
        // an opponents' team rebound of the first quarter, 15 s in, before its first basket
        TQXTeamReb* early = opp->NewTeamReb();
        early->SetQuarter_Num(1);
        early->SetTimer(MScoring::SecondsToTime(9 * 60 + 45));

        QVERIFY(Open(m_game.get()));
        ShowsTypes(quarter, filter, types);
        if (QTest::currentTestFailed() || quarter != 2 || filter != feAll) return;

        // what the list and the detail say of the time-out, and the side it shows
        TClientDataSet* events = m_form->cdsEvents();
        QVERIFY(events->Locate("IdTipo", QStringLiteral("TQXTimeOut")));
        const auto field = [events](const char* name) { return events->FieldByName(name)->AsString(); };
        QCOMPARE(field("TipoEventoAsString"), QXConsts::MsgStrTimeout());
        QCOMPARE(field("TimerAsString"), QStringLiteral("04:40"));
        QCOMPARE(field("TempoAsString"), m_game->Quarters(2)->Description() + QStringLiteral(" 00:20"));
        QCOMPARE(field("IdTeamPlayer"), opp->Id());
        QCOMPARE(field("TeamAsString"), opp->Description());
        QCOMPARE(field("PlayerAsString"), QString());
        QCOMPARE(field("Category"), QStringLiteral("0"));
        QCOMPARE(field("OpponentsTotalPoints"), QStringLiteral("4"));
        QVERIFY(Shown("imLogo"));
        QVERIFY(!Shown("imPicture"));
        QVERIFY(events->Locate("IdTipo", QStringLiteral("TQXTeamReb")));
        QCOMPARE(field("TipoEventoAsString"), QXConsts::MsgStrRimbSquadra());
        QCOMPARE(field("IdTeamPlayer"), own->Id());
        QCOMPARE(field("Category"), QStringLiteral("1"));
        QCOMPARE(field("TeamTotalPoints"), QStringLiteral("6"));
    }

    // Rows of one reading of the game clock keep the order they were recorded in, team records and the
    // players' and the game's events alike: in the list the chronology is made of, in the one of a
    // game saved and opened again, and in the window's grid.
    void sameSecondKeepsTheOrderOfRecording() {
        m_game = SameSecondGame();
        TQXGame* game = m_game.get();
        QCOMPARE(game->Quarters(0)->Timer(), MScoring::SecondsToTime(35));
        const QStringList lastTypes{
            "KO_PF", kTimer, QStringLiteral("TQXTeamReb"), QStringLiteral("TQXTimeOut"), kStatus,
            kStatus, kTimer};
        const auto listed = [](TQXGame* g) {
            TClientDataSet list;
            CreateEventDataSet(list);
            FillEvents(list, g);
            return Column(&list, "IdTipo");
        };
        QCOMPARE(listed(game), QStringList(10, kStatus) + (QStringList{kGame, kTimer}) + lastTypes);

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("same-second.qxgame"));
        game->SaveToFile(file);
        TVaultPtr<TQXGame> opened = TQXGame::OpenDocument(file);
        QCOMPARE(listed(opened.get()), listed(game));

        QVERIFY(Open(game));
        ChooseFilter(feAll);
        TNVXDbGrid* grid = Grid();
        const int type = grid->ColumnIndexByFieldName(QStringLiteral("TipoEventoAsString"));
        const int timer = grid->ColumnIndexByFieldName(QStringLiteral("TimerAsString"));
        QStringList shown;
        for (int row = grid->model()->rowCount() - 5; row < grid->model()->rowCount(); ++row) {
            QCOMPARE(grid->model()->index(row, timer).data().toString(), QStringLiteral("00:35"));
            shown << grid->model()->index(row, type).data().toString();
        }
        const QString clock = game->FindEventType(kTimer)->Description();
        QCOMPARE(shown, (QStringList{QXConsts::MsgStrRimbSquadra(), QXConsts::MsgStrTimeout(),
                                     MScoring::StatusPlayerToStr(sgInBench),
                                     MScoring::StatusPlayerToStr(sgInCampo), clock}));

        // A game kept by an older version does not know when its team records were recorded: they follow
        // the events of their second, as a time-out called once a foul has stopped the clock does.
        game->Team()->GeTQXTeamRebs(0)->SetUpdateTimeStamp(0);
        game->Team()->GeTQXTimeOuts(0)->SetUpdateTimeStamp(0);
        QCOMPARE(listed(game).mid(12, 5), (QStringList{"KO_PF", kTimer, kStatus, kStatus, kTimer}));
    }

    // A correction says it is one, with its increment, in the other category; a change of status says
    // to which status (beside the player it concerns).
    void correctionsAndStatusesSayWhatTheyAre() {
        QVERIFY(Open(m_game.get()));
        ChooseQuarter(0);
        ChooseFilter(feAll);
        const QStringList types = Column(m_form->cdsEvents(), "IdTipo");
        const QStringList texts = Column(m_form->cdsEvents(), "TipoEventoAsString");
        const QStringList categories = Column(m_form->cdsEvents(), "Category");
        const QString made = m_game->FindEventType(QStringLiteral("OK_T2"))->Description();
        QCOMPARE(texts[types.indexOf(QStringLiteral("OK_T2"))], made);
        QCOMPARE(categories[types.indexOf(QStringLiteral("OK_T2"))], QStringLiteral("1"));
        QCOMPARE(texts[types.lastIndexOf(QStringLiteral("OK_T2"))], made + QStringLiteral(" (corr. -1)"));
        QCOMPARE(categories[types.lastIndexOf(QStringLiteral("OK_T2"))], QStringLiteral("2"));
        QCOMPARE(texts[types.indexOf(kStatus)], MScoring::StatusPlayerToStr(sgInCampo));
        QCOMPARE(texts[types.indexOf(kGame)], MScoring::StatusPartitaToStr(spInCorso));
    }

    void quartersAndDefaultFilter() {
        QVERIFY(Open(m_game.get()));
        auto* list = m_form->findChild<QListWidget*>(QStringLiteral("lbQuarters"));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        QStringList expected;
        for (int i = 0; i < m_game->QuartersCount(); ++i)
            expected << m_game->Quarters(i)->Description();
        QCOMPARE(shown, expected);
        QCOMPARE(list->currentRow(), 0);
        // opening shows the first quarter's important events
        QCOMPARE(Column(m_form->cdsEvents(), "IdTipo"),
                 (QStringList{"OK_T2", "OK_T3", "KO_T2", "OK_T1", "OK_T2"}));
    }

    void eventPoints_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("points");
        QTest::newRow("free throw") << "OK_T1" << 1 << 1;
        QTest::newRow("two") << "OK_T2" << 1 << 2;
        QTest::newRow("three") << "OK_T3" << 1 << 3;
        QTest::newRow("two taken back") << "OK_T2" << -1 << -2;
        QTest::newRow("missed") << "KO_T3" << 1 << 0;
        QTest::newRow("assist") << "OK_AST" << 1 << 0;
    }
    void eventPoints() {
        QFETCH(QString, type);
        QFETCH(int, increment);
        QFETCH(int, points);
        TQXPlayer* player = m_game->Team()->Players(4);
        EngineFixture::Record(player, type, 1);
        if (increment < 0) EngineFixture::Record(player, type, increment);
        QCOMPARE(EventPoints(EngineFixture::LastEvent(m_game.get())), points);
    }

    // Every point of a side counts, free throws and shots off the map included: the last point of
    // each line is the side's score.
    void flowPoints() {
        QVERIFY(Open(m_game.get()));
        ChooseFilter(feAll);
        // 1T: ten line-ups, start, clock on, then 2, (opp 3), 0, 1, -2, clock off, end; a change of the
        // score is a step: the earlier score, then the new one, at the event
        QCOMPARE(Ys(m_form->TeamSeries()),
                 (QList<qreal>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 3, 3, 1, 1, 1}));
        QCOMPARE(Ys(m_form->OpponentsSeries()),
                 (QList<qreal>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 3}));
        ChooseQuarter(2);
        QCOMPARE(Ys(m_form->TeamSeries()).last(), qreal(m_game->Team()->Points()));
        QCOMPARE(Ys(m_form->OpponentsSeries()).last(), qreal(m_game->Opponents()->Points()));
        QCOMPARE(m_form->TeamSeries()->name(), QStringLiteral("Lions"));
        QCOMPARE(m_form->OpponentsSeries()->name(), QStringLiteral("Tigers"));
        QVERIFY(m_form->OpponentsSeries()->isVisible());
    }

    // Extra time follows the game's own regular quarters: here two of ten minutes, so the first
    // extra-time event 10 s in lies 20:10 into the game, not after four quarters.
    void flowTimeAxis() {
        QVERIFY(Open(m_game.get()));
        ChooseQuarter(2);
        ChooseFilter(fePositive);
        QCOMPARE(m_form->TeamSeries()->count(), 1);
        QCOMPARE(m_form->TeamSeries()->at(0).x(), qreal(20 * 60 + 10));
        ChooseQuarter(1);
        QCOMPARE(m_form->TeamSeries()->at(0).x(), qreal(10 * 60 + 40));
        // the stored game time is the game's start and as much again, to the second
        QCOMPARE(m_form->cdsEvents()->FieldByName("DateTimeCalc")->AsDateTime(),
                 DateTime::EncodeDateTime(2026, 3, 1, 20, 40, 40, 0));
    }

    // The time axis is the game's: a section per quarter as long as the quarter (the extra time half
    // as long as a regular one), named as the quarter list names it, and under the line the clock as
    // the scoreboard reads it, counting down within each quarter. It stays the game's whatever quarter
    // is chosen.
    void timeAxisShowsTheGameClockQuarterByQuarter() {
        QVERIFY(Open(m_game.get(), QString(), QSize(1366, 768)));
        auto* quarters = Axis("axQuarters");
        auto* clock = Axis("axTime");
        QVERIFY(quarters);
        QVERIFY(clock);
        auto* list = m_form->findChild<QListWidget*>(QStringLiteral("lbQuarters"));
        for (int quarter : {0, 2}) {
            ChooseQuarter(quarter);
            // named as the list names them, or all by their short names where the sections are narrow
            const QStringList names = Labels(quarters);
            QVERIFY2(
                names == (QStringList{list->item(0)->text(), list->item(1)->text(), list->item(2)->text()}) ||
                    names == (QStringList{"Q1", "Q2", "OT1"}),
                qPrintable(names.join(u' ')));
            QCOMPARE(quarters->startValue(), 0.0);
            QCOMPARE(Ends(quarters), (QList<qreal>{600, 1200, 1500}));
            // every two and a half minutes: at five, the second quarter would end on the extra time's
            // full clock
            QCOMPARE(Labels(clock), (QStringList{"10:00", "07:30", "05:00", "02:30", "10:00", "07:30",
                                                 "05:00", "02:30", "05:00", "02:30", "00:00"}));
            QCOMPARE(Ends(clock), (QList<qreal>{0, 150, 300, 450, 600, 750, 900, 1050, 1200, 1350, 1500}));
            // the axis runs a little beyond the game on either side, as much before its start as after
            // its end, for the labels there
            for (const QCategoryAxis* axis : {quarters, clock}) {
                QVERIFY(axis->isVisible());
                QCOMPARE(axis->alignment(), Qt::AlignBottom);
                QVERIFY(axis->min() < 0);
                QCOMPARE(axis->max() - 1500.0, -axis->min());
            }
            QCOMPARE(m_form->TeamSeries()->attachedAxes().contains(clock), true);
        }
        // the event 10 s into the extra time lies where the clock reads what its row's timer says
        ChooseFilter(fePositive);
        QCOMPARE(m_form->cdsEvents()->FieldByName("TimerAsString")->AsString(), QStringLiteral("04:50"));
        QCOMPARE(m_form->TeamSeries()->at(0).x(), 1200.0 + (5 * 60 - (4 * 60 + 50)));
        PanelFixture::Render(m_form.get(), QStringLiteral("chronology-game-time"));
    }

    // The readings of the time axis for labels 31 pixels wide lying, 6 apart, and 8 high upright, 3 apart:
    // each quarter's full clock where it starts and readings inside it at the shortest step whose labels lie
    // apart, lying where every quarter's do; "00:00" at the end. The game takes the width less a label,
    // lying, or less its digits' height, upright: half of it before its start, half after its end.
    void clockAxis_data() {
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<bool>("upright");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("seconds");
        // 400 pixels, 369 for 2400 s: a label and its gap take 241 s, five minutes do
        QTest::newRow("quarters of ten, five minutes")
            << QList<int>{10, 10, 10, 10} << 400.0 << false
            << QStringList{"10:00", "05:00", "10:00", "05:00", "10:00", "05:00", "10:00", "05:00", "00:00"}
            << QList<int>{0, 300, 600, 900, 1200, 1500, 1800, 2100, 2400};
        // 500 pixels, 469 for 1200 s: 95 s, two minutes
        QTest::newRow("quarters of ten, two minutes")
            << QList<int>{10, 10} << 500.0 << false
            << QStringList{"10:00", "08:00", "06:00", "04:00", "02:00", "10:00",
                           "08:00", "06:00", "04:00", "02:00", "00:00"}
            << QList<int>{0, 120, 240, 360, 480, 600, 720, 840, 960, 1080, 1200};
        // 400 pixels, 369 for 240 s: 24 s a label, half a minute
        QTest::newRow("quarters of a minute, thirty seconds")
            << QList<int>{1, 1, 1, 1} << 400.0 << false
            << QStringList{"01:00", "00:30", "01:00", "00:30", "01:00", "00:30", "01:00", "00:30", "00:00"}
            << QList<int>{0, 30, 60, 90, 120, 150, 180, 210, 240};
        // 1200 pixels, 1169 for 120 s: 4 s a label, ten seconds
        QTest::newRow("quarters of a minute, ten seconds")
            << QList<int>{1, 1} << 1200.0 << false
            << QStringList{"01:00", "00:50", "00:40", "00:30", "00:20", "00:10", "01:00",
                           "00:50", "00:40", "00:30", "00:20", "00:10", "00:00"}
            << QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
        // 540 pixels, 509 for 180 s: 13 s a label, fifteen seconds where ten would crowd
        QTest::newRow("quarters of a minute, fifteen seconds")
            << QList<int>{1, 1, 1} << 540.0 << false
            << QStringList{"01:00", "00:45", "00:30", "00:15", "01:00", "00:45", "00:30",
                           "00:15", "01:00", "00:45", "00:30", "00:15", "00:00"}
            << QList<int>{0, 15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
        // 424 pixels, 393 for 1500 s: 141 s a label. The extra time reads at its half; the quarter before
        // it ends on 02:30, not on 05:00, the extra time's full clock.
        QTest::newRow("extra time at its half")
            << QList<int>{10, 10, 5} << 424.0 << false
            << QStringList{"10:00", "07:30", "05:00", "02:30", "10:00", "07:30",
                           "05:00", "02:30", "05:00", "02:30", "00:00"}
            << QList<int>{0, 150, 300, 450, 600, 750, 900, 1050, 1200, 1350, 1500};
        // 250 pixels: 219 for 3000 s lying, 507 s a label, leave a quarter of ten without a reading; 242
        // upright, 136 s
        QTest::newRow("upright where lying ones crowd")
            << QList<int>{10, 10, 10, 10, 5, 5} << 250.0 << true
            << QStringList{"10:00", "07:30", "05:00", "02:30", "10:00", "07:30", "05:00",
                           "02:30", "10:00", "07:30", "05:00", "02:30", "10:00", "07:30",
                           "05:00", "02:30", "05:00", "02:30", "05:00", "02:30", "00:00"}
            << QList<int>{0,    150,  300,  450,  600,  750,  900,  1050, 1200, 1350, 1500,
                          1650, 1800, 1950, 2100, 2250, 2400, 2550, 2700, 2850, 3000};
        // 264 pixels, 233 for 660 s: 105 s a label; every two minutes, 10:00 would crowd the full clock, and
        // every two and a half, it is less than half a step after it
        QTest::newRow("eleven minutes, no reading crowding the full clock")
            << QList<int>{11} << 264.0 << false << QStringList{"11:00", "07:30", "05:00", "02:30", "00:00"}
            << QList<int>{0, 210, 360, 510, 660};
        // 225 pixels: 194 for 1500 s lying, 286 s a label, and the second quarter would end on "05:00"
        // beside the extra time's full clock; 217 upright, 76 s
        QTest::newRow("a quarter not ending on the next one's full clock")
            << QList<int>{10, 10, 5} << 225.0 << true
            << QStringList{"10:00", "08:00", "06:00", "04:00", "02:00", "10:00", "08:00",
                           "06:00", "04:00", "02:00", "05:00", "02:30", "00:00"}
            << QList<int>{0, 120, 240, 360, 480, 600, 720, 840, 960, 1080, 1200, 1350, 1500};
        QTest::newRow("a quarter of no length")
            << QList<int>{10, 0, 10} << 250.0 << false
            << QStringList{"10:00", "05:00", "10:00", "05:00", "00:00"} << QList<int>{0, 300, 600, 900, 1200};
        QTest::newRow("no quarters") << QList<int>{} << 400.0 << false << QStringList{} << QList<int>{};
    }
    void clockAxis() {
        QFETCH(QList<int>, minutes);
        QFETCH(qreal, width);
        QFETCH(bool, upright);
        QFETCH(QStringList, labels);
        QFETCH(QList<int>, seconds);
        std::vector<int> durations;
        for (const int m : minutes)
            durations.push_back(m * 60);
        const TClockAxis axis = ClockAxis(durations, width, kClockLabel);
        QStringList shown;
        QList<int> at;
        for (const TAxisMark& mark : axis.Marks) {
            shown << mark.Label;
            at << mark.Seconds;
        }
        QCOMPARE(shown, labels);
        QCOMPARE(at, seconds);
        QCOMPARE(axis.Upright, upright);
    }

    // Whatever the quarters, however wide the chart, from the plot of the window at 1024 pixels on, and
    // whatever the size of its labels, from the smallest font the chart takes to a large one: every
    // quarter has a reading inside it, no two readings side by side are the same, the labels lie apart,
    // and each lies within the axis, the first and the last too.
    void clockAxisReadsInsideEveryQuarter_data() {
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<QSizeF>("label");
        const QList<std::pair<const char*, QList<int>>> games = {
            {"four of a minute", {1, 1, 1, 1}},
            {"four of five", {5, 5, 5, 5}},
            {"four of ten", {10, 10, 10, 10}},
            {"four of twelve", {12, 12, 12, 12}},
            {"two of twenty", {20, 20}},
            {"four of a minute, an extra minute", {1, 1, 1, 1, 1}},
            {"four of ten, an extra time", {10, 10, 10, 10, 5}},
            {"four of ten, two extra times", {10, 10, 10, 10, 5, 5}},
            {"four of twelve, an extra time", {12, 12, 12, 12, 5}},
            {"two of ten, an extra time", {10, 10, 5}},
        };
        for (const auto& [name, minutes] : games)
            for (const qreal width : {kPlotAt1024, 393.0, 640.0, 1000.0, 1500.0, 3000.0})
                for (const QSizeF label : {kClockLabel, QSizeF(26, 7), QSizeF(44, 11)})
                    QTest::addRow("%s, %g pixels, labels %gx%g", name, width, label.width(), label.height())
                        << minutes << width << label;
    }
    void clockAxisReadsInsideEveryQuarter() {
        QFETCH(QList<int>, minutes);
        QFETCH(qreal, width);
        QFETCH(QSizeF, label);
        std::vector<int> durations;
        int end = 0;
        for (const int m : minutes) {
            durations.push_back(m * 60);
            end += m * 60;
        }
        const TClockAxis axis = ClockAxis(durations, width, label);
        QStringList labels;
        for (const TAxisMark& mark : axis.Marks)
            labels << mark.Label;
        const QString shown = labels.join(u' ');
        QVERIFY2(!axis.Marks.empty() && axis.Marks.front().Seconds == 0 && axis.Marks.back().Seconds == end,
                 qPrintable(shown));
        QCOMPARE(labels.last(), QStringLiteral("00:00"));
        int start = 0;
        for (const int duration : durations) {
            const auto inside = std::count_if(axis.Marks.begin(), axis.Marks.end(), [&](const TAxisMark& m) {
                return m.Seconds > start && m.Seconds < start + duration;
            });
            QVERIFY2(inside > 0, qPrintable(shown));
            start += duration;
        }
        // the axis runs from the margin before the game's start to the margin after its end, each label
        // centred on its mark
        const qreal extent = axis.Upright ? label.height() : label.width();
        const qreal perSecond = width / (end + 2 * axis.Margin);
        const auto at = [&](const TAxisMark& mark) { return (mark.Seconds + axis.Margin) * perSecond; };
        for (size_t i = 0; i < axis.Marks.size(); ++i) {
            QVERIFY2(at(axis.Marks[i]) - extent / 2 >= -1e-9 &&
                         at(axis.Marks[i]) + extent / 2 <= width + 1e-9,
                     qPrintable(axis.Marks[i].Label + QStringLiteral(" past an end: ") + shown));
            if (i == 0) continue;
            QVERIFY2(axis.Marks[i].Label != axis.Marks[i - 1].Label, qPrintable(shown));
            QVERIFY2(at(axis.Marks[i]) - at(axis.Marks[i - 1]) >= extent + 2, qPrintable(shown));
        }
    }

    // What the time axis of four ten-minute quarters shows under the plot: each quarter's full clock and
    // as many readings inside the quarters as the chart's width lets through whole, more as the window
    // widens; every label drawn in full; and a line across the plot every minute.
    void timeAxisReadsInsideTheQuarters() {
        TVaultPtr<TQXGame> game = Quarters(4, 10);
        QVERIFY(Open(game.get()));
        auto* clock = Axis("axTime");
        QStringList narrow = ShownClock();
        QCOMPARE(narrow, Labels(clock));
        QCOMPARE(narrow.count(QStringLiteral("10:00")), 4);
        QCOMPARE(narrow.last(), QStringLiteral("00:00"));

        m_form->resize(2560, 1080);
        QTRY_VERIFY(ShownClock().size() > narrow.size());
        const QStringList wide = ShownClock();
        QCOMPARE(wide, Labels(clock));
        // every quarter reads its clock inside it, not just where it starts
        const QList<qreal> ends = Ends(clock);
        for (int quarter = 0; quarter < 4; ++quarter) {
            const auto inside = std::count_if(ends.begin(), ends.end(), [quarter](qreal at) {
                return at > quarter * 600 && at < (quarter + 1) * 600;
            });
            QVERIFY2(inside > 0, qPrintable(wide.join(u' ')));
        }
        PanelFixture::Render(m_form.get(), QStringLiteral("chronology-four-quarters"));

        // a line every minute from the game's start to its end, none beyond them
        QCategoryAxis* minutes = Axis("axMinutes");
        QVERIFY(minutes);
        QList<qreal> everyMinute;
        for (int at = 0; at <= 2400; at += 60)
            everyMinute << at;
        QCOMPARE(Ends(minutes), everyMinute);
        QCOMPARE(minutes->startValue(), 0.0);
        QCOMPARE(minutes->min(), clock->min());
        QCOMPARE(minutes->max(), clock->max());
        QVERIFY(minutes->min() < 0 && minutes->max() > 2400);
        QVERIFY(minutes->isGridLineVisible());
        QVERIFY(!minutes->labelsVisible());
    }

    // The window as the main window opens it, maximized, on the smallest screen the program supports and
    // on a common laptop's: the clock's readings under the plot are all drawn, whole and apart, every
    // quarter reads inside it, and no two readings side by side are the same; for quarters of ten
    // minutes, of one, and with two extra times.
    void clockReadingsAtTheScreensSizes_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("extraTimes");
        QTest::addColumn<QSize>("screen");
        for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)}) {
            QTest::addRow("quarters of ten, %d", screen.width()) << 10 << 0 << screen;
            QTest::addRow("quarters of a minute, %d", screen.width()) << 1 << 0 << screen;
            QTest::addRow("two extra times, %d", screen.width()) << 10 << 2 << screen;
        }
    }
    void clockReadingsAtTheScreensSizes() {
        QFETCH(int, minutes);
        QFETCH(int, extraTimes);
        QFETCH(QSize, screen);
        TVaultPtr<TQXGame> game = Quarters(4, minutes);
        game->SetExtratime_Duration(5);
        for (int extra = 0; extra < extraTimes; ++extra)
            game->EndQuarter();
        QCOMPARE(game->QuartersCount(), 4 + extraTimes);
        QVERIFY(Open(game.get(), QString(), screen));
        QCOMPARE(m_form->size(), screen);
        auto* clock = Axis("axTime");
        // every reading drawn, none cut short, once the chart has been laid out at its new size
        QTRY_COMPARE(ShownClock(), Labels(clock));
        QList<QRectF> places;
        const QStringList shown = ShownClock(&places);
        const QString reading = shown.join(u' ');
        const QList<qreal> ends = Ends(clock);
        int start = 0;
        for (int i = 0; i < game->QuartersCount(); ++i) {
            const int duration = game->Quarters(i)->DurataInSecondi();
            const auto inside = std::count_if(ends.begin(), ends.end(),
                                              [&](qreal at) { return at > start && at < start + duration; });
            QVERIFY2(inside > 0, qPrintable(reading));
            start += duration;
        }
        // every reading under the plot, the game's start and end too: none past the plot's edges
        const QRectF plot = ScenePlot();
        for (const QRectF& place : std::as_const(places))
            QVERIFY2(place.left() >= plot.left() - 0.5 && place.right() <= plot.right() + 0.5,
                     qPrintable(QStringLiteral("%1: %2..%3 under a plot of %4..%5")
                                    .arg(reading)
                                    .arg(place.left())
                                    .arg(place.right())
                                    .arg(plot.left())
                                    .arg(plot.right())));
        // lying, the labels' boxes do not meet; upright, their digits (two thirds of a line) stand apart
        const QFontMetricsF metrics(clock->labelsFont());
        const qreal digits = metrics.tightBoundingRect(QStringLiteral("00:00")).height();
        for (qsizetype i = 1; i < shown.size(); ++i) {
            QVERIFY2(shown[i] != shown[i - 1], qPrintable(reading));
            if (clock->labelsAngle() == 0)
                QVERIFY2(places[i].left() >= places[i - 1].right(), qPrintable(reading));
            else
                QVERIFY2(places[i].center().x() - places[i - 1].center().x() >= digits + 2,
                         qPrintable(reading));
        }
        PanelFixture::Render(
            m_form.get(),
            QStringLiteral("chronology-clock-%1-%2-%3").arg(minutes).arg(extraTimes).arg(screen.width()));
    }

    // The quarters' names under the time axis, in every language, on the smallest screen the program
    // supports and on a laptop's, for four quarters and two extra times and for two quarters and one: each
    // drawn whole inside its own quarter's section, and no two alike.
    void quarterNamesFitTheirSections_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("regular");
        QTest::addColumn<int>("extraTimes");
        QTest::addColumn<QSize>("screen");
        for (const char* code : {"ENG", "ITA", "DEU", "ESP", "FRA", "PTG"})
            for (const QSize screen : {QSize(1024, 768), QSize(1366, 768)})
                for (const auto& [regular, extraTimes] : {std::pair{4, 2}, std::pair{2, 1}})
                    QTest::addRow("%s, %d + %d, %d", code, regular, extraTimes, screen.width())
                        << QString::fromLatin1(code) << regular << extraTimes << screen;
    }
    void quarterNamesFitTheirSections() {
        QFETCH(QString, code);
        QFETCH(int, regular);
        QFETCH(int, extraTimes);
        QFETCH(QSize, screen);
        const auto language = InLanguage(NVMultiLanguage::LanguageCodeToAppLanguage(code));
        TVaultPtr<TQXGame> game = Quarters(regular, 10);
        game->SetExtratime_Duration(5);
        for (int extra = 0; extra < extraTimes; ++extra)
            game->EndQuarter();
        QVERIFY(Open(game.get(), QString(), screen));
        // drawn as the axis names them, none cut short
        QTRY_COMPARE(ShownQuarters(), Labels(Axis("axQuarters")));
        QList<QRectF> places;
        const QStringList names = ShownQuarters(&places);
        const QString shown = names.join(QStringLiteral(" | "));
        QCOMPARE(names.size(), game->QuartersCount());
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        int start = 0;
        for (int i = 0; i < game->QuartersCount(); ++i) {
            const int end = start + game->Quarters(i)->DurataInSecondi();
            QVERIFY2(!names[i].contains(QChar(0x2026)) && !names[i].contains(QStringLiteral("...")),
                     qPrintable(shown));
            QVERIFY2(places[i].left() >= SceneX(start) && places[i].right() <= SceneX(end),
                     qPrintable(QStringLiteral("%1: %2 in %3..%4")
                                    .arg(names[i])
                                    .arg(places[i].left())
                                    .arg(SceneX(start))
                                    .arg(SceneX(end))));
            start = end;
        }
        PanelFixture::Render(m_form.get(), QStringLiteral("chronology-quarters-%1-%2-%3-%4")
                                               .arg(code)
                                               .arg(regular)
                                               .arg(extraTimes)
                                               .arg(screen.width()));
    }

    // The names the quarters' sections show: the longest form every quarter's section has room for, the
    // same for all; a quarter too narrow even for its shortest left unnamed, and one of no length too.
    void quarterAxisNames_data() {
        QTest::addColumn<QList<qreal>>("rooms");
        QTest::addColumn<QStringList>("names");
        // a name's width is ten pixels a character, and two names keep six pixels between them
        QTest::newRow("every description fits")
            << QList<qreal>{106, 106, 106} << QStringList{"1st Q", "2nd Q", "1st OT"};
        QTest::newRow("the extra time's description does not")
            << QList<qreal>{200, 200, 60} << QStringList{"Q1", "Q2", "OT1"};
        QTest::newRow("numbers where a short name does not fit")
            << QList<qreal>{25, 25, 36} << QStringList{"1", "2", "OT1"};
        QTest::newRow("no room even for a number") << QList<qreal>{16, 10, 36} << QStringList{"1", "", "OT1"};
        QTest::newRow("a quarter of no length")
            << QList<qreal>{100, 0, 100} << QStringList{"1st Q", "", "1st OT"};
    }
    void quarterAxisNames() {
        QFETCH(QList<qreal>, rooms);
        QFETCH(QStringList, names);
        const std::vector<QStringList> forms{
            {"1st Q", "Q1", "1"}, {"2nd Q", "Q2", "2"}, {"1st OT", "OT1", "OT1"}};
        QCOMPARE(QuarterAxisNames(forms, std::vector<qreal>(rooms.begin(), rooms.end()),
                                  [](const QString& name) { return 10.0 * name.size(); }),
                 names);
    }

    // Every quarter has a short name and, where it is a regular one, a shorter one still, none alike in
    // any language: a narrow section never shows two periods by one name.
    void quarterNameFormsAreDistinct_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"ENG", "ITA", "DEU", "ESP", "FRA", "PTG"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void quarterNameFormsAreDistinct() {
        QFETCH(QString, code);
        const auto language = InLanguage(NVMultiLanguage::LanguageCodeToAppLanguage(code));
        TVaultPtr<TQXGame> game = Quarters(4, 10);
        for (int extra = 0; extra < 3; ++extra)
            game->EndQuarter();
        const std::vector<QStringList> forms = QuarterNameForms(game.get());
        QCOMPARE(forms.size(), size_t(7));
        for (qsizetype form = 0; form < 3; ++form) {
            QSet<QString> seen;
            for (const QStringList& names : forms) {
                QCOMPARE(names.size(), 3);
                seen.insert(names[form]);
            }
            QVERIFY2(seen.size() == 7, qPrintable(QStringList(seen.begin(), seen.end()).join(u' ')));
        }
        // shorter and shorter
        for (const QStringList& names : forms)
            QVERIFY2(names[0].size() > names[1].size() && names[1].size() >= names[2].size(),
                     qPrintable(names.join(u' ')));
    }

    // A side's line of one point has no length to draw: the point shows as a marker, under every filter
    // that leaves the quarter a single row, and goes again where the rows draw a line.
    void aLonePointIsDrawn_data() {
        QTest::addColumn<int>("quarter");
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("lone");
        QTest::newRow("extra time, important: one basket") << 2 << int(feImportant) << true;
        QTest::newRow("extra time, positive: one basket") << 2 << int(fePositive) << true;
        QTest::newRow("second quarter, negative: one foul") << 1 << int(feNegative) << true;
        QTest::newRow("extra time, all events: a line") << 2 << int(feAll) << false;
    }
    void aLonePointIsDrawn() {
        QFETCH(int, quarter);
        QFETCH(int, filter);
        QFETCH(bool, lone);
        QVERIFY(Open(m_game.get(), QString(), QSize(1024, 768)));
        ChooseQuarter(quarter);
        ChooseFilter(filter);
        const QImage drawn = m_form->dcPoints()->viewport()->grab().toImage();
        for (QLineSeries* series : {m_form->TeamSeries(), m_form->OpponentsSeries()}) {
            QCOMPARE(series->count() == 1, lone);
            // the side's colour where its last point lies
            const QPoint at = ViewportPoint(series->points().last());
            bool seen = false;
            for (int dx = -3; dx <= 3 && !seen; ++dx)
                for (int dy = -3; dy <= 3 && !seen; ++dy) {
                    const QColor pixel = drawn.pixelColor(at + QPoint(dx, dy));
                    const QColor line = series->color();
                    seen = std::abs(pixel.red() - line.red()) + std::abs(pixel.green() - line.green()) +
                               std::abs(pixel.blue() - line.blue()) <
                           60;
                }
            QVERIFY2(seen, qPrintable(series->name()));
            // no markers cluttering a line
            QCOMPARE(series->pointsVisible(), lone);
        }
        PanelFixture::Render(m_form.get(),
                             QStringLiteral("chronology-lone-point-%1-%2").arg(quarter).arg(filter));
    }

    // On the smallest screen, in French, the event's detail shows each text whole, or its start ending in
    // "…" with the whole of it in its tooltip, not the field's name: starting or stopping the clock is
    // the longest text the list has.
    void detailTextsWholeOrToldInTheirTooltips() {
        const auto french = InLanguage(mlFrench);
        m_game = RecordedGame();
        QVERIFY(Open(m_game.get(), QString(), QSize(1024, 768)));
        ChooseFilter(feAll);
        QVERIFY(m_form->cdsEvents()->Locate("IdTipo", kTimer));
        auto* detail = m_form->findChild<TNVXDBMultiEdit*>(QStringLiteral("meEvent"));
        QVERIFY(detail);
        QCoreApplication::processEvents();
        auto* event = qobject_cast<TNVXDBEdit*>(detail->GetEditControlByFieldName("TipoEventoAsString"));
        QVERIFY(event);
        const QString text = m_form->cdsEvents()->FieldByName("TipoEventoAsString")->AsString();
        QCOMPARE(event->displayText(), text);
        // the longest text is cut here, so this shows the cut
        QVERIFY2(event->ShownText() != text, qPrintable(text));
        QVERIFY2(event->ShownText().endsWith(QChar(0x2026)), qPrintable(event->ShownText()));
        QVERIFY(CaptionRoom::TellsWhole(*event, event->rect(), text));
        for (QLineEdit* edit : detail->widget()->findChildren<QLineEdit*>()) {
            if (!edit->isVisible()) continue;
            for (const CaptionRoom::TCaption& caption : CaptionRoom::Measured(*edit))
                QVERIFY2(caption.Room >= caption.Needed,
                         qPrintable(edit->objectName() + QStringLiteral(": ") + caption.Text));
        }
        PanelFixture::Render(m_form.get(), QStringLiteral("chronology-detail-fr-1024"));
    }

    // On the smallest screen the program supports and on a laptop's, the event's detail reads whole: its
    // fields need no scroll bar, and the logo and the player's picture beside it take the room left, at
    // most their full size.
    void detailWholeAtTheScreensSizes_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("fullSize");
        QTest::addRow("1024") << QSize(1024, 768) << false;
        QTest::addRow("1366") << QSize(1366, 768) << true;
    }
    void detailWholeAtTheScreensSizes() {
        QFETCH(QSize, screen);
        QFETCH(bool, fullSize);
        QVERIFY(Open(m_game.get(), QString(), screen));
        auto* detail = m_form->findChild<TNVXDBMultiEdit*>(QStringLiteral("meEvent"));
        auto* logo = m_form->findChild<QWidget*>(QStringLiteral("imLogoPlace"));
        auto* picture = m_form->findChild<QWidget*>(QStringLiteral("imPicturePlace"));
        QVERIFY(detail && logo && picture);
        QTRY_COMPARE(detail->horizontalScrollBar()->maximum(), 0);
        for (const QWidget* field : detail->widget()->findChildren<QWidget*>())
            if (field->isVisible())
                QVERIFY2(field->geometry().right() < detail->viewport()->width(),
                         qPrintable(field->objectName()));
        QVERIFY(logo->geometry().right() < detail->geometry().left());
        QVERIFY(detail->geometry().right() < picture->geometry().left());
        QVERIFY(picture->geometry().right() < picture->parentWidget()->width());
        QCOMPARE(logo->size(), picture->size());
        QCOMPARE(logo->width(), logo->height());
        // where the screen has the room, the list and the detail take their full width, and the left
        // column no more than its texts need
        if (fullSize) {
            QCOMPARE(m_form->findChild<QWidget*>(QStringLiteral("tiEvents"))->width(), 640);
            const int needed =
                std::max({210, m_form->findChild<QWidget*>(QStringLiteral("rgFiltro"))->sizeHint().width(),
                          m_form->findChild<QWidget*>(QStringLiteral("gbLegend"))->sizeHint().width()});
            QCOMPARE(m_form->findChild<QWidget*>(QStringLiteral("lbQuarters"))->width(), needed);
            QCOMPARE(logo->width(), 120);
        } else
            QVERIFY2(logo->width() < 120 && logo->width() >= 48, qPrintable(QString::number(logo->width())));
    }

    // The running score holds between two events and jumps at the next basket: the line between two
    // events reads the earlier score, on both sides.
    void scoreHoldsUntilTheNextBasket() {
        // extra time: own 6 from 10 s, the opponents 4 -> 6 at 30 s, own 6 -> 7 at 60 s
        EngineFixture::Ticks(m_game.get(), 20);
        EngineFixture::Record(m_game->Opponents()->Players(2), "OK_T2");
        EngineFixture::Ticks(m_game.get(), 30);
        EngineFixture::Record(m_game->Team()->Players(3), "OK_T1");
        QVERIFY(Open(m_game.get()));
        ChooseQuarter(2);
        ChooseFilter(fePositive);
        const qreal start = 1200;
        QCOMPARE(ValueAt(m_form->TeamSeries(), start + 20), 6.0);
        QCOMPARE(ValueAt(m_form->OpponentsSeries(), start + 20), 4.0);
        QCOMPARE(ValueAt(m_form->OpponentsSeries(), start + 29.9), 4.0);
        QCOMPARE(ValueAt(m_form->OpponentsSeries(), start + 30), 6.0);
        QCOMPARE(ValueAt(m_form->TeamSeries(), start + 59), 6.0);
        QCOMPARE(ValueAt(m_form->OpponentsSeries(), start + 59), 6.0);
        QCOMPARE(Ys(m_form->TeamSeries()).last(), 7.0);
        // the floating label reads the score held at the cursor
        const QPoint between = ViewportPoint(QPointF(start + 45, 0));
        QCOMPARE(m_form->PointsLabelAt(QPoint(between.x(), ViewportPoint(QPointF(start, 5)).y())),
                 m_game->Quarters(2)->Description() + QStringLiteral(" 00:30\nLions:   6\nTigers:   6"));
    }

    // The points axis spans the points the chosen rows reach, from nought, and reads the same whenever
    // the same rows are chosen again: a scout going back and forth between the filters sees one scale.
    void pointsAxisFollowsTheChosenRows() {
        const QString sample =
            QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame");
        TVaultPtr<TQXGame> game = TQXGame::OpenDocument(sample);
        QVERIFY(Open(game.get(), QFileInfo(sample).absolutePath(), QSize(1366, 768)));
        QValueAxis* points = nullptr;
        for (QAbstractAxis* axis : m_form->dcPoints()->chart()->axes())
            if (axis->objectName() == u"axPoints") points = qobject_cast<QValueAxis*>(axis);
        QVERIFY(points);
        // the last quarter, the first, the last again, under two filters
        const int last = game->QuartersCount() - 1;
        QList<std::pair<qreal, qreal>> ranges;
        for (const auto& [quarter, filter] :
             {std::pair{last, int(feImportant)}, std::pair{0, int(feNegative)},
              std::pair{last, int(feImportant)}, std::pair{0, int(feNegative)}}) {
            ChooseQuarter(quarter);
            ChooseFilter(filter);
            QCOMPARE(points->min(), 0.0);
            qreal reached = 0;
            for (const QLineSeries* series : {m_form->TeamSeries(), m_form->OpponentsSeries()})
                for (const QPointF& point : series->points())
                    reached = std::max(reached, point.y());
            QVERIFY(points->max() >= reached);
            ranges << std::pair{points->min(), points->max()};
        }
        QCOMPARE(ranges.mid(2), ranges.mid(0, 2));
    }

    // A choice of quarter or of kind of events reads the rows into the chart once, and the event
    // shown below the grid is the new first row.
    void oneRefreshPerChoice() {
        QVERIFY(Open(m_game.get()));
        QSignalSpy refreshed(m_form->dcPoints(), &TNVDbChart::DataRefreshed);
        ChooseQuarter(1);
        QCOMPARE(refreshed.count(), 1);
        ChooseFilter(feAll);
        QCOMPARE(refreshed.count(), 2);
        // 2T all begins with the game's status: no player, no side
        QVERIFY(!Shown("imPicture"));
        ChooseFilter(fePositive);
        QCOMPARE(refreshed.count(), 3);
        QCOMPARE(m_form->cdsEvents()->FieldByName("IdTipo")->AsString(), QStringLiteral("OK_T3"));
        QVERIFY(Shown("imPicture"));
        QVERIFY(Shown("imLogo"));
        ChooseQuarter(0);
        QCOMPARE(refreshed.count(), 4);
    }

    void singleTeamHidesTheOpponentsLine() {
        m_game->SetDoubleTeam(false);
        QVERIFY(Open(m_game.get()));
        QVERIFY(!m_form->OpponentsSeries()->isVisible());
        ChooseFilter(feAll);
        const QPointF last = m_form->TeamSeries()->points().last();
        QCOMPARE(m_form->PointsLabelAt(ViewportPoint(last) + QPoint(3, 0)),
                 m_game->Quarters(0)->Description() + QStringLiteral(" 00:30\nLions:   1"));
    }

    void tooltip() {
        QVERIFY(Open(m_game.get()));
        ChooseFilter(fePositive);
        // positive points of 1T: own 2, opp 3, own 3 (the correction back to 1 is a negative event),
        // all 30 s into the quarter
        const QPointF first = m_form->TeamSeries()->at(0);
        const QString heading = m_game->Quarters(0)->Description() + QStringLiteral(" 00:30");
        QCOMPARE(m_form->PointsLabelAt(ViewportPoint(first) + QPoint(3, 0)),
                 heading + QStringLiteral("\nLions:   3\nTigers:   3"));
        // the label follows the cursor over the plot and hides outside it
        QWidget* viewport = m_form->dcPoints()->viewport();
        QTest::mouseMove(viewport, ViewportPoint(first) + QPoint(3, -20));
        QTRY_VERIFY(m_form->PointsLabel()->isVisible());
        PanelFixture::Render(m_form.get(), QStringLiteral("chronology"));
        QCOMPARE(m_form->PointsLabel()->text(), heading + QStringLiteral("\nLions:   3\nTigers:   3"));
        QTest::mouseMove(viewport, QPoint(2, 2));
        QTRY_VERIFY(!m_form->PointsLabel()->isVisible());
        QCOMPARE(m_form->PointsLabelAt(QPoint(2, 2)), QString());
    }

    void flowLabelText_data() {
        QTest::addColumn<qreal>("x");
        QTest::addColumn<QString>("text");
        QTest::newRow("before every point") << 5.0 << QString();
        QTest::newRow("only the first line has begun") << 15.0 << "a\nOwn:   1";
        QTest::newRow("the latest point gives the heading") << 25.0 << "d\nOwn:   1\nOpp:  12";
        QTest::newRow("on a point it is not yet before") << 30.0 << "d\nOwn:   1\nOpp:  12";
        QTest::newRow("after every point") << 99.0 << "c\nOwn:   5\nOpp:  12";
    }
    void flowLabelText() {
        QFETCH(qreal, x);
        QFETCH(QString, text);
        const std::vector<TFlowLine> lines{{"Own", {{10, 1}, {30, 3}, {40, 5}}, {"a", "b", "c"}},
                                           {"Opp", {{20, 12}}, {"d"}}};
        QCOMPARE(FlowLabelText(lines, x), text);
    }

    // A clock put back a second gives a later event an earlier time: the line's last point before the
    // cursor is the one recorded last, not the one furthest right.
    void flowLabelTextFollowsTheLineOrder() {
        const std::vector<TFlowLine> lines{{"Own", {{10, 1}, {30, 3}, {29, 4}}, {"a", "b", "c"}}};
        QCOMPARE(FlowLabelText(lines, 29.5), QStringLiteral("c\nOwn:   4"));
        QCOMPARE(FlowLabelText(lines, 20), QStringLiteral("a\nOwn:   1"));
    }

    void flowLabelPosition_data() {
        QTest::addColumn<QPoint>("cursor");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("room right and below") << QPoint(100, 100) << QPoint(110, 110);
        QTest::newRow("right edge") << QPoint(450, 100) << QPoint(450 - 15 - 80, 110);
        QTest::newRow("bottom edge") << QPoint(100, 290) << QPoint(110, 290 - 15 - 40);
        QTest::newRow("corner") << QPoint(450, 290) << QPoint(450 - 15 - 80, 290 - 15 - 40);
    }
    void flowLabelPosition() {
        QFETCH(QPoint, cursor);
        QFETCH(QPoint, position);
        QCOMPARE(FlowLabelPosition(cursor, QSize(80, 40), QRect(0, 0, 500, 320)), position);
    }

    void selectedEventPictures() {
        QTemporaryDir folder;
        QImage(30, 20, QImage::Format_RGB32).save(folder.filePath("lions.png"));
        QImage(16, 24, QImage::Format_RGB32).save(folder.filePath("p1.png"));
        m_game->Team()->SetLogo("lions.png");
        m_game->Team()->Players(0)->SetPicture("p1.png");
        QVERIFY(Open(m_game.get(), folder.path()));
        ChooseFilter(feAll);
        TClientDataSet* events = m_form->cdsEvents();

        // a clock event: neither photo nor logo
        QVERIFY(events->Locate("IdTipo", kTimer));
        QVERIFY(!Shown("imPicture"));
        QVERIFY(!Shown("imLogo"));
        // the own player's made shot: the photo and the logo from the game's folder
        QVERIFY(events->Locate("IdTipo;IdTeamPlayer", QVariantList{"OK_T2", m_game->Team()->Id()}));
        QVERIFY(Shown("imPicture"));
        QCOMPARE(Shown("imPicture")->Picture().size(), QSize(16, 24));
        QVERIFY(Shown("imLogo"));
        QCOMPARE(Shown("imLogo")->Picture().size(), QSize(30, 20));
        // an opponent without photo or logo file: the placeholders
        QVERIFY(events->Locate("IdTipo", "OK_T3"));
        QVERIFY(Shown("imPicture"));
        QVERIFY(!Shown("imPicture")->Picture().isNull());
        QVERIFY(Shown("imLogo"));
        QVERIFY(!Shown("imLogo")->Picture().isNull());
        // a game status event clears both again
        QVERIFY(events->Locate("IdTipo", kGame));
        QVERIFY(!Shown("imPicture"));
        QVERIFY(!Shown("imLogo"));
        QVERIFY(m_form->findChild<TPanelPicture*>("imPicture")->Picture().isNull());
        // a click on a row selects it as a move of the cursor does
        ChooseFilter(fePositive);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          Grid()->visualRect(Grid()->model()->index(1, 1)).center());
        QCOMPARE(events->FieldByName("IdTipo")->AsString(), QStringLiteral("OK_T3"));
        QVERIFY(Shown("imPicture"));
    }

    void gameWithoutEvents() {
        TVaultPtr<TQXGame> empty = EngineFixture::MakeGame(5, 5);
        empty->SetDoubleTeam(true);
        QVERIFY(Open(empty.get()));
        for (int filter : {feImportant, feAll}) {
            ChooseFilter(filter);
            QVERIFY(m_form->cdsEvents()->IsEmpty());
            QCOMPARE(Grid()->model()->rowCount(), 0);
            QCOMPARE(m_form->TeamSeries()->count(), 0);
            QCOMPARE(m_form->OpponentsSeries()->count(), 0);
        }
        QVERIFY(!Shown("imPicture"));
        QVERIFY(!Shown("imLogo"));
        QCOMPARE(m_form->PointsLabelAt(m_form->dcPoints()->viewport()->rect().center()), QString());
    }

    // A game recorded live, with shot maps, free throws and corrections: each line ends on its
    // side's score.
    void sampleGameEndsOnTheScore() {
        const QString sample =
            QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame");
        TVaultPtr<TQXGame> game = TQXGame::OpenDocument(sample);
        QVERIFY(Open(game.get(), QFileInfo(sample).absolutePath()));
        ChooseFilter(feAll);
        ChooseQuarter(game->QuartersCount() - 1);
        QVERIFY(m_form->TeamSeries()->count() > 0);
        QCOMPARE(Ys(m_form->TeamSeries()).last(), qreal(game->Team()->Points()));
        QCOMPARE(Ys(m_form->OpponentsSeries()).last(), qreal(game->Opponents()->Points()));
        QVERIFY(game->Team()->Points() > 0);
        ChooseQuarter(0);
        ChooseFilter(feImportant);
        // the detail's pictures take their places once the layout has run
        QCoreApplication::processEvents();
        QWidget* viewport = m_form->dcPoints()->viewport();
        QTest::mouseMove(viewport, viewport->rect().center());
        QTRY_VERIFY(m_form->PointsLabel()->isVisible());
        QVERIFY(m_form->PointsLabel()->text().contains(game->Team()->Description() + u':'));
        PanelFixture::Render(m_form.get(), QStringLiteral("chronology-sample"));
        m_form.reset();
    }

    // The main window's "Events history": the registered view opens the form modal and maximized over
    // the game, its pictures looked up in the game's folder, and Esc closes it.
    void registeredWithTheMainWindow() {
        QXExports::RegisterGameView(TQXGameView::Chronology, {});
        ReportsRegistration::RegisterAll();
        QVERIFY(QXExports::HasGameView(TQXGameView::Chronology));
        QTemporaryDir folder;
        QImage(30, 20, QImage::Format_RGB32).save(folder.filePath("lions.png"));
        m_game->Team()->SetLogo("lions.png");
        QSize logo;
        bool maximized = false;
        QStringList shown;
        TModalCloser closer([&](QDialog& dialog) {
            auto* form = qobject_cast<TfmCronologiaPartita*>(&dialog);
            if (form) {
                maximized = form->isMaximized();
                shown = Column(form->cdsEvents(), "IdTipo");
                if (auto* picture = form->findChild<TPanelPicture*>("imLogo"))
                    logo = picture->Picture().size();
            }
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QXExports::RunGameView(TQXGameView::Chronology, {nullptr, m_game.get(), nullptr, folder.path()});
        QVERIFY(closer.Acted());
        QVERIFY(maximized);
        QCOMPARE(shown, (QStringList{"OK_T2", "OK_T3", "KO_T2", "OK_T1", "OK_T2"}));
        QCOMPARE(logo, QSize(30, 20));
    }
};

QTEST_MAIN(TestFCronologiaPartita)
#include "tst_FCronologiaPartita.moc"
