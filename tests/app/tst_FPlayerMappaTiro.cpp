#include "ShotMapFixture.h"
#include "common/ModalCloser.h"

#include "app/live/FPlayer.h"
#include "app/live/FStatGrid.h"
#include "controls/edits/NVXComCtrls.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace ShotMapFixture;

namespace {

// A court column of a large screen (a one-team game on 1920 x 1080).
constexpr QSize kLargeColumn(1300, 190);

// The bench view the model switches with the on-court panel.
class NullBench : public IQXBenchView {
public:
    void SetVisible(bool) override {}
    void Assign(TQXPlayer*) override {}
};

} // namespace

// The shot map as the scout reaches it from a player's panel: the mapped shot cells, the mini map and
// its read-only map.
class tst_FPlayerMappaTiro : public PanelFixture::PanelTest {
    Q_OBJECT
    TVaultPtr<TQXGame> m_game;
    std::unique_ptr<QWidget> m_host;
    NullBench m_bench;
    TfmPlayer* m_panel = nullptr;

    TQXPlayer* player() const { return m_game->Team()->Players(0); }
    QLabel* cell(const QString& name) const { return m_panel->findChild<QLabel*>(name); }
    int miniMapSymbols() const {
        return int(m_panel->MappaImage()->findChildren<TTiroImage*>(Qt::FindDirectChildrenOnly).size());
    }

    // The scout clicks the cell, places the shot at the court point and confirms it.
    void placeThroughCell(const QString& code, const QPoint& court, QPoint* placed = nullptr) {
        TModalCloser closer([&](QDialog& dialog) {
            const QPoint at = PanelPoint(dialog, court);
            ClickCourt(dialog, at);
            if (placed) *placed = CourtOfPanelPoint(dialog, at);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QTest::mouseClick(cell(code), Qt::LeftButton);
        QVERIFY(closer.Acted());
    }

private slots:
    void init() {
        SetConfirmDelay(0);
        m_game = MakeMappedGame();
        EngineFixture::LineUp(m_game.get(), m_game->Team(), 5);
        m_game->ClockTick(0);
        m_game->SetTimer_active(false);
        m_host = std::make_unique<QWidget>();
        m_host->resize(kLargeColumn + QSize(100, 100));
        m_panel = new TfmPlayer(m_host.get(), player(), true);
        // the mini map shows where the figures have all the room they can use beside it
        m_panel->resize(kLargeColumn);
        player()->SetFrameInCampo(m_panel);
        player()->SetFrameInBench(&m_bench);
        m_panel->UpdateGUI();
        m_panel->SetVisible(true);
        player()->RefreshFrames(rmUpdatePhoto | rmUpdateMap);
        m_host->show();
        QVERIFY(!m_panel->ReadOnly());
        QVERIFY(m_panel->MappaPanel()->isVisible());
    }
    void cleanup() {
        m_host.reset();
        m_game.reset();
    }

    // A click on a mapped cell opens the map; the confirmed place, the event and the counter are
    // recorded together, and the mini map shows the shot.
    void aMappedCellRecordsTheShotWithItsPlace_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QPoint>("court");
        QTest::newRow("made two") << "OK_T2" << UnderTheBasket();
        QTest::newRow("missed three") << "KO_T3" << FarOut();
    }
    void aMappedCellRecordsTheShotWithItsPlace() {
        QFETCH(QString, code);
        QFETCH(QPoint, court);
        QPoint placed;
        placeThroughCell(code, court, &placed);
        QCOMPARE(cell(code)->text(), QStringLiteral("1"));
        const TQXEvent* event = EngineFixture::LastEvent(m_game.get());
        QCOMPARE(event->IdTipo(), code);
        QCOMPARE(player()->ShootingMap()->TiriCount(), 1);
        const TQXShoot* shot = player()->ShootingMap()->Tiri(0);
        QCOMPARE(shot->IdEvent(), event->Id());
        QCOMPARE(shot->Coords(), placed);
        QCOMPARE(miniMapSymbols(), 1);
        PanelFixture::Render(m_panel, QStringLiteral("panel-mini-map"));
    }

    void escOnTheMapRecordsNothing() {
        const int events = m_game->EventsCount();
        TModalCloser closer([](QDialog& dialog) {
            ClickCourt(dialog, PanelPoint(dialog, UnderTheBasket()));
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QTest::mouseClick(cell(QStringLiteral("OK_T2")), Qt::LeftButton);
        QVERIFY(closer.Acted());
        QCOMPARE(m_game->EventsCount(), events);
        QCOMPARE(cell(QStringLiteral("OK_T2"))->text(), QStringLiteral("0"));
        QCOMPARE(player()->ShootingMap()->TiriCount(), 0);
        QCOMPARE(miniMapSymbols(), 0);
    }

    // A click where no shot of those points can be placed says why under the map and places nothing:
    // OK stays off, Enter confirms nothing and leaving records nothing. Court points: the grey
    // outside the court, the yellow beyond the arc on a two's picture and inside it on a three's.
    void aForbiddenClickSaysWhyAndRecordsNothing_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QPoint>("court");
        QTest::addColumn<QString>("reason");
        const QString offCourt = QStringLiteral("Off the court: place the shot on the court.");
        QTest::newRow("two, off the court") << "OK_T2" << OutOfCourt() << offCourt;
        QTest::newRow("three, in the margin beside the court") << "KO_T3" << QPoint(-300, 5000) << offCourt;
        QTest::newRow("two beyond the arc")
            << "OK_T2" << FarOut() << "A two-point shot is taken inside the three-point line, not beyond it.";
        QTest::newRow("three inside the arc")
            << "KO_T3" << UnderTheBasket()
            << "A three-point shot is taken beyond the three-point line, not inside it.";
    }
    void aForbiddenClickSaysWhyAndRecordsNothing() {
        QFETCH(QString, code);
        QFETCH(QPoint, court);
        QFETCH(QString, reason);
        const int events = m_game->EventsCount();
        QString shown;
        bool okEnabled = true;
        TModalCloser closer([&](QDialog& dialog) {
            QVERIFY(StatusLine(dialog));
            QVERIFY(StatusLine(dialog)->text().isEmpty());
            ClickCourt(dialog, PanelPoint(dialog, court));
            shown = StatusLine(dialog)->isVisible() ? StatusLine(dialog)->text() : QString();
            okEnabled = dialog.findChild<QWidget*>(QStringLiteral("OKButton"))->isEnabled();
            QTest::keyClick(&dialog, Qt::Key_Return);
            QVERIFY(dialog.isVisible());
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QTest::mouseClick(cell(code), Qt::LeftButton);
        QVERIFY(closer.Acted());
        QCOMPARE(shown, reason);
        QVERIFY(!okEnabled);
        QCOMPARE(m_game->EventsCount(), events);
        QCOMPARE(cell(code)->text(), QStringLiteral("0"));
        QCOMPARE(player()->ShootingMap()->TiriCount(), 0);
    }

    // The next click on a place where the shot may go clears the reason and places the shot there.
    void aValidClickAfterAForbiddenOneClearsTheReason() {
        QString afterValid = QStringLiteral("not read");
        QPoint placed;
        TModalCloser closer([&](QDialog& dialog) {
            ClickCourt(dialog, PanelPoint(dialog, FarOut()));
            QVERIFY(StatusLine(dialog) && !StatusLine(dialog)->text().isEmpty());
            const QPoint at = PanelPoint(dialog, UnderTheBasket());
            ClickCourt(dialog, at);
            afterValid = StatusLine(dialog)->text();
            placed = CourtOfPanelPoint(dialog, at);
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QTest::mouseClick(cell(QStringLiteral("OK_T2")), Qt::LeftButton);
        QVERIFY(closer.Acted());
        QVERIFY(afterValid.isEmpty());
        QCOMPARE(player()->ShootingMap()->TiriCount(), 1);
        QCOMPARE(player()->ShootingMap()->Tiri(0)->Coords(), placed);
    }

    // Whatever the window's size, a click on a spot of the shown court records that spot's court
    // position: the spot is found on the screen by its colour and on the court picture alike (the
    // key's blue for a two, the centre circle's blue for a three).
    void aClickRecordsTheSpotShownAtAnySize_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(800, 600), QSize(1366, 768), QSize(1600, 900), QSize(800, 1000)})
            for (const char* code : {"OK_T2", "KO_T3"})
                QTest::addRow("%s %dx%d", code, size.width(), size.height())
                    << QString::fromLatin1(code) << size;
    }
    void aClickRecordsTheSpotShownAtAnySize() {
        QFETCH(QString, code);
        QFETCH(QSize, size);
        QPointF expected;
        TModalCloser closer([&](QDialog& dialog) {
            dialog.resize(size);
            QApplication::processEvents();
            const QImage& picture = static_cast<TfmMappaTiro&>(dialog).MappaPicture();
            const QPointF spot = ColourCentre(picture, PaintBlue());
            expected = QPointF(10000 * spot.x() / picture.width(), 10000 * spot.y() / picture.height());
            const QPointF shown = ColourCentre(MappaPanel(dialog)->grab().toImage(), PaintBlue());
            QVERIFY(shown.x() >= 0);
            ClickCourt(dialog, shown.toPoint());
            QVERIFY(StatusLine(dialog)->text().isEmpty());
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QTest::mouseClick(cell(code), Qt::LeftButton);
        QVERIFY(closer.Acted());
        QCOMPARE(player()->ShootingMap()->TiriCount(), 1);
        const QPoint recorded = player()->ShootingMap()->Tiri(0)->Coords();
        // within one percent of the court, what the scaling of a few hundred pixels can blur
        QVERIFY2(qAbs(recorded.x() - expected.x()) <= 100 && qAbs(recorded.y() - expected.y()) <= 100,
                 qPrintable(QStringLiteral("%1,%2 for %3,%4")
                                .arg(recorded.x())
                                .arg(recorded.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }

    // A right click on a mapped cell takes the newest shot of that type back, event first.
    void aRightClickTakesTheShotBack() {
        placeThroughCell(QStringLiteral("OK_T2"), UnderTheBasket());
        placeThroughCell(QStringLiteral("KO_T3"), FarOut());
        QCOMPARE(miniMapSymbols(), 2);
        QTest::mouseClick(cell(QStringLiteral("OK_T2")), Qt::RightButton);
        QCOMPARE(EngineFixture::LastEvent(m_game.get())->IdTipo(), QStringLiteral("OK_T2"));
        QCOMPARE(cell(QStringLiteral("OK_T2"))->text(), QStringLiteral("0"));
        QCOMPARE(player()->ShootingMap()->TiriCount(), 1);
        QCOMPARE(player()->ShootingMap()->Tiri(0)->Evento()->IdTipo(), QStringLiteral("KO_T3"));
        QCOMPARE(miniMapSymbols(), 1);
        // nothing left of that type: a second right click records nothing
        const int events = m_game->EventsCount();
        QTest::mouseClick(cell(QStringLiteral("OK_T2")), Qt::RightButton);
        QCOMPARE(m_game->EventsCount(), events);
    }

    // The figures come first: in a panel without room for all of them at the size their rows allow,
    // the mini map gives way, then the photo; where the map or the photo shows, every figure and caption
    // is drawn as large as its row allows. Widened again, both come back, the map with the shots
    // recorded while it was away.
    void theMapAndThePhotoGiveWayToTheFigures_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("map");
        QTest::addColumn<bool>("photo");
        QTest::newRow("a large screen's column") << kLargeColumn << true << true;
        QTest::newRow("design") << FPlayer::DesignSize << false << true;
        QTest::newRow("too narrow for the photo") << QSize(600, 141) << false << false;
        QTest::newRow("narrow") << QSize(407, 141) << false << false;
        QTest::newRow("low and wide") << QSize(1100, 86) << true << true;
        QTest::newRow("low, wide enough for the photo") << QSize(700, 86) << false << true;
    }
    void theMapAndThePhotoGiveWayToTheFigures() {
        QFETCH(QSize, size);
        QFETCH(bool, map);
        QFETCH(bool, photo);
        m_panel->resize(size);
        QCoreApplication::processEvents();
        QCOMPARE(m_panel->MappaPanel()->isVisible(), map);
        QCOMPARE(m_panel->ImPlayer()->isVisible(), photo);
        if (photo) {
            for (const TFitLabel* label : m_panel->findChildren<TFitLabel*>()) {
                if (label->MayCut() || label->text().isEmpty()) continue;
                QVERIFY2(QFontInfo(label->FittedFont()).pixelSize() == label->PixelsFor(label->height()),
                         qPrintable(QStringLiteral("%1 \"%2\" at %3 px, %4 px in its row")
                                        .arg(label->objectName(), label->text())
                                        .arg(QFontInfo(label->FittedFont()).pixelSize())
                                        .arg(label->PixelsFor(label->height()))));
            }
        }

        AddRecordedShot(player(), QStringLiteral("KO_T2"), UnderTheBasket());
        player()->RefreshFrameInCampo(rmUpdateMap);
        m_panel->resize(kLargeColumn);
        QCoreApplication::processEvents();
        QVERIFY(m_panel->MappaPanel()->isVisible());
        QVERIFY(m_panel->ImPlayer()->isVisible());
        QCOMPARE(miniMapSymbols(), 1);
    }

    // A click on the mini map opens the player's map read-only, with the player's panel above it.
    void theMiniMapOpensThePlayersMap() {
        placeThroughCell(QStringLiteral("OK_T2"), UnderTheBasket());
        bool readOnly = false;
        int symbols = 0;
        TModalCloser closer([&](QDialog& dialog) {
            readOnly = !dialog.findChild<QWidget*>(QStringLiteral("OKButton"))->isVisible() &&
                       dialog.findChild<TNVXTabControl*>(QStringLiteral("tcMappa"))->isVisible();
            symbols = int(MappaPanel(dialog)->findChildren<TTiroImage*>(Qt::FindDirectChildrenOnly).size());
            auto* frame = dialog.findChild<TfmPlayer*>();
            QVERIFY(frame && frame->isVisible() && frame->ReadOnly() && !frame->ShowButtons());
            dialog.reject();
        });
        QTest::mouseClick(m_panel->MappaImage(), Qt::LeftButton);
        QVERIFY(closer.Acted());
        QVERIFY(readOnly);
        QCOMPARE(symbols, 1);
    }
};

QTEST_MAIN(tst_FPlayerMappaTiro)
#include "tst_FPlayerMappaTiro.moc"
