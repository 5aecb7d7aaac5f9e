#include "ShotMapFixture.h"
#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"

#include "controls/base/NVXActions.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/edits/NVXComCtrls.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QPrinter>
#include <QTest>

#include <functional>

using namespace ShotMapFixture;

namespace {

QList<TTiroImage*> symbolsOn(QWidget* container) {
    return container->findChildren<TTiroImage*>(Qt::FindDirectChildrenOnly);
}

// The court point under the symbol's centre.
QPoint courtUnder(const TTiroImage* symbol, const QSize& pictureSize) {
    TCoordsInfo info(symbol->parentWidget()->size(), pictureSize);
    info.SetClickPoint(symbol->geometry().center());
    return info.ClickCoords();
}

} // namespace

class tst_FMappaTiro : public PanelFixture::PanelTest {
    Q_OBJECT
    QTemporaryDir m_output;
    TVaultPtr<TQXGame> m_game;

    TQXPlayer* player(int index) const { return m_game->Team()->Players(index); }

    // Shows the subject's map read-only; the check runs inside the open dialog, which then closes.
    void view(bool team, const std::function<void(TfmMappaTiro&)>& check) {
        TfmMappaTiro form;
        if (team)
            form.SetTeam(m_game->Team());
        else
            form.SetPlayer(player(0));
        TModalCloser closer([&](QDialog& dialog) {
            check(static_cast<TfmMappaTiro&>(dialog));
            dialog.reject();
        });
        if (team)
            form.MostraMappaSquadra();
        else
            form.MostraMappaPlayer();
        QVERIFY(closer.Acted());
    }

    // Opens the map for placing a shot of those points by player 2, who has none yet; the check runs
    // inside the open dialog, which is then cancelled.
    void place(int points, const std::function<void(TfmMappaTiro&)>& check) {
        TfmMappaTiro form;
        form.SetPlayer(player(2));
        TVaultPtr<TQXShoot> shot = ModelFixture::Make<TQXShoot>();
        shot->SetPointsNumber(points);
        TModalCloser closer([&](QDialog& dialog) {
            check(static_cast<TfmMappaTiro&>(dialog));
            dialog.reject();
        });
        QVERIFY(!form.RilevaTiro(shot.get()));
        QVERIFY(closer.Acted());
    }

    // Opens the dialog placing a shot or viewing player 0's map, at the size.
    void openAt(bool placing, const QSize& size, const std::function<void(TfmMappaTiro&)>& check) {
        const auto atSize = [&](TfmMappaTiro& form) {
            form.resize(size);
            QApplication::processEvents();
            check(form);
        };
        if (placing)
            place(2, atSize);
        else
            view(false, atSize);
    }

    static void addSizes() {
        QTest::addColumn<bool>("placing");
        QTest::addColumn<QSize>("size");
        for (const QSize size : {QSize(800, 600), QSize(1366, 768), QSize(1600, 900), QSize(800, 1000)})
            for (const bool placing : {true, false})
                QTest::addRow("%s %dx%d", placing ? "placing" : "viewing", size.width(), size.height())
                    << placing << size;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_output.isValid());
        SetConfirmDelay(0);
        // the program's font, as the main window hands it to the application: given in pixels
        QApplication::setFont(QXConfig::GetRegistry().Font());
    }

    // Each bottom button shows its caption whole, in a font at least as large as the dialog's, beside
    // the others and inside the panel.
    void buttonCaptionsAreReadableAndFit_data() { addSizes(); }
    void buttonCaptionsAreReadableAndFit() {
        QFETCH(bool, placing);
        QFETCH(QSize, size);
        openAt(placing, size, [&](TfmMappaTiro& form) {
            auto* panel = form.findChild<QWidget*>(QStringLiteral("BottomPanel"));
            QList<TNVXBitBtn*> shown;
            QStringList captions;
            for (TNVXBitBtn* button : panel->findChildren<TNVXBitBtn*>())
                if (button->isVisible()) {
                    shown << button;
                    captions << button->text();
                }
            const QStringList expected =
                placing ? QStringList{"Different colors", "OK (Enter)", "Cancel (Esc)", "Help"}
                        : QStringList{"Different colors", "Print", "Close (Esc)", "Help"};
            QCOMPARE(captions, expected);
            const int dialogPixels = QFontInfo(form.font()).pixelSize();
            for (int i = 0; i < shown.size(); ++i) {
                const TNVXBitBtn* button = shown[i];
                const QFont font = button->font();
                QVERIFY2(QFontInfo(font).pixelSize() >= dialogPixels, qPrintable(button->text()));
                QVERIFY(font.bold());
                // the caption beside the 24 pixel icon and its margin
                QVERIFY2(QFontMetrics(font).horizontalAdvance(button->text()) + 24 + 8 <= button->width(),
                         qPrintable(button->text()));
                QVERIFY2(panel->rect().contains(button->geometry()), qPrintable(button->text()));
                if (i > 0) QVERIFY(shown[i - 1]->geometry().right() < button->geometry().left());
            }
            PanelFixture::Render(&form, QStringLiteral("shot-map-%1-%2x%3")
                                            .arg(placing ? "placing" : "viewing")
                                            .arg(size.width())
                                            .arg(size.height()));
        });
    }

    // Captions a translation makes too long for their columns even in the dialog's own font widen
    // the dialog: each still shows whole, apart from its neighbours.
    void longCaptionsWidenTheDialog() {
        view(false, [](TfmMappaTiro& form) {
            // longer than any shipped translation's, so that they cannot fit at 800 pixels
            const std::pair<const char*, const char*> german[] = {
                {"ChangeColorAction", "Verschiedene Farben in jedem Viertel des Spiels"},
                {"StampaMappaAction", "Die Wurfkarte des Spielers drucken"},
                {"ChiudiMappaAction", "Schlie\u00DFen und zur\u00FCck zum Spielfeld (Esc)"},
                {"AiutoAction", "Hilfe zur Wurfkarte des Spielers"}};
            for (const auto& [action, caption] : german)
                form.findChild<QAction*>(QLatin1String(action))->setText(QString::fromUtf8(caption));
            // the captions are fitted as the panel is resized, as when the dialog first shows
            form.resize(801, 600);
            QApplication::processEvents();
            auto* panel = form.findChild<QWidget*>(QStringLiteral("BottomPanel"));
            QList<TNVXBitBtn*> shown;
            for (TNVXBitBtn* button : panel->findChildren<TNVXBitBtn*>())
                if (button->isVisible()) shown << button;
            QCOMPARE(shown.size(), 4);
            QVERIFY(form.width() > 801);
            for (int i = 0; i < shown.size(); ++i) {
                const TNVXBitBtn* button = shown[i];
                QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(button->text()) + 24 + 8 <=
                             button->width(),
                         qPrintable(button->text()));
                QVERIFY2(panel->rect().contains(button->geometry()), qPrintable(button->text()));
                if (i > 0) QVERIFY(shown[i - 1]->geometry().right() < button->geometry().left());
            }
        });
    }

    // The whole court is shown, as large as the map allows, its proportions kept, at any size of the
    // window; nothing covers it.
    void courtIsWholeAtEverySize_data() { addSizes(); }
    void courtIsWholeAtEverySize() {
        QFETCH(bool, placing);
        QFETCH(QSize, size);
        openAt(placing, size, [&](TfmMappaTiro& form) {
            QCOMPARE(form.size(), size);
            const QImage shown = form.grab().toImage();
            QWidget* mappa = MappaPanel(form);
            const QRect panel(mappa->mapTo(&form, QPoint(0, 0)), mappa->size());
            QVERIFY(form.rect().contains(panel));
            const QRect court = CourtBounds(shown.copy(panel)).translated(panel.topLeft());
            const QImage& picture = form.MappaPicture();
            const QRect drawn = CourtBounds(picture);
            const double scale =
                qMin(double(panel.width()) / picture.width(), double(panel.height()) / picture.height());
            const QString where = QStringLiteral("court %1,%2 %3x%4 in panel %5,%6 %7x%8")
                                      .arg(court.x())
                                      .arg(court.y())
                                      .arg(court.width())
                                      .arg(court.height())
                                      .arg(panel.x())
                                      .arg(panel.y())
                                      .arg(panel.width())
                                      .arg(panel.height());
            QVERIFY2(qAbs(court.width() - drawn.width() * scale) <= 3, qPrintable(where));
            QVERIFY2(qAbs(court.height() - drawn.height() * scale) <= 3, qPrintable(where));
            for (const char* name : {"PlayerPanel", "tcMappa", "MappaStatusLabel", "BottomPanel"}) {
                const auto* other = form.findChild<QWidget*>(QLatin1String(name));
                if (other && other->isVisible())
                    QVERIFY2(!QRect(other->mapTo(&form, QPoint(0, 0)), other->size()).intersects(court),
                             name);
            }
        });
    }

    // Two regular quarters and a period of extra time: player 0 shoots twice in the first quarter,
    // once in the second and once in extra time, player 1 once in the first quarter.
    void init() {
        QXConfig::GetRegistry().SetMappaTiro_ColoriDiversi(false);
        m_game = MakeMappedGame();
        m_game->SetRegular_quarter_count(2);
        AddRecordedShot(player(0), QStringLiteral("OK_T2"), UnderTheBasket());
        AddRecordedShot(player(0), QStringLiteral("KO_T3"), FarOut());
        AddRecordedShot(player(1), QStringLiteral("OK_T3"), QPoint(1200, 1500));
        m_game->NewQuarter();
        AddRecordedShot(player(0), QStringLiteral("KO_T2"), QPoint(6000, 2500));
        m_game->NewQuarter();
        AddRecordedShot(player(0), QStringLiteral("OK_T3"), QPoint(8800, 1200));
    }
    void cleanup() { m_game.reset(); }

    void fixtureHasExtraTime() {
        QCOMPARE(m_game->QuartersCount(), 3);
        QVERIFY(m_game->Quarters(2)->Extratime());
    }

    // The first tab shows every shot; a quarter's tab only the shots of that quarter, extra time too.
    void tabsShowAllOrOneQuarter_data() {
        QTest::addColumn<bool>("team");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("symbols");
        QTest::newRow("player, all") << false << 0 << 4;
        QTest::newRow("player, first quarter") << false << 1 << 2;
        QTest::newRow("player, second quarter") << false << 2 << 1;
        QTest::newRow("player, extra time") << false << 3 << 1;
        QTest::newRow("team, all") << true << 0 << 5;
        QTest::newRow("team, first quarter") << true << 1 << 3;
        QTest::newRow("team, extra time") << true << 3 << 1;
    }
    void tabsShowAllOrOneQuarter() {
        QFETCH(bool, team);
        QFETCH(int, tab);
        QFETCH(int, symbols);
        view(team, [&](TfmMappaTiro& form) {
            auto* tabs = form.findChild<TNVXTabControl*>(QStringLiteral("tcMappa"));
            QStringList expected{QXConsts::MsgStrAlltempi()};
            for (int i = 0; i < m_game->QuartersCount(); ++i)
                expected << m_game->Quarters(i)->Description();
            QCOMPARE(tabs->Tabs(), expected);
            tabs->setCurrentIndex(tab);
            QCOMPARE(symbolsOn(MappaPanel(form)).size(), symbols);
            for (const TTiroImage* symbol : symbolsOn(MappaPanel(form))) {
                QVERIFY(symbol->ReadOnly());
                QVERIFY(symbol->isVisible());
                QVERIFY(symbol->SymbolFile().endsWith(QStringLiteral("_ro.svg")));
                // the hint names the shot's event and the player
                QVERIFY(symbol->toolTip().endsWith(u'\n' +
                                                   symbol->Tiro()->ShootingMap()->Player()->Description()));
                QVERIFY(symbol->toolTip().contains(symbol->Tiro()->Evento()->TipoEventoAsString()));
            }
            // viewing offers Print and Close, never OK
            QVERIFY(!form.findChild<QWidget*>(QStringLiteral("OKButton"))->isVisible());
            QVERIFY(form.findChild<QWidget*>(QStringLiteral("StampaMappaButton"))->isVisible());
        });
    }

    // Resizing or maximizing redraws every symbol at its court position.
    void symbolsKeepTheirCourtPlaceOnResize() {
        view(false, [&](TfmMappaTiro& form) {
            for (const QSize size : {QSize(800, 600), QSize(1400, 700), QSize(900, 1000)}) {
                form.resize(size);
                QApplication::processEvents();
                const QList<TTiroImage*> symbols = symbolsOn(MappaPanel(form));
                QCOMPARE(symbols.size(), 4);
                for (const TTiroImage* symbol : symbols) {
                    const QPoint court = courtUnder(symbol, form.MappaPicture().size());
                    QVERIFY2((court - symbol->Tiro()->Coords()).manhattanLength() < 150,
                             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
                    QVERIFY(MappaPanel(form)->rect().contains(symbol->geometry().center()));
                }
            }
            // to look at the dialog as the scout sees it: COURTLOG_SHOTMAP_PNG=<folder>
            const QString folder = qEnvironmentVariable("COURTLOG_SHOTMAP_PNG");
            if (!folder.isEmpty()) {
                form.resize(1000, 760);
                QApplication::processEvents();
                form.grab().save(folder + QStringLiteral("/viewing.png"));
            }
        });
    }

    // Colours per quarter: each quarter's symbols from its folder, extra time from "S"; the switch is
    // the scout's preference.
    void perQuarterColours() {
        view(false, [&](TfmMappaTiro& form) {
            form.findChild<TAction*>(QStringLiteral("ChangeColorAction"))->trigger();
            QVERIFY(QXConfig::GetRegistry().MappaTiro_ColoriDiversi());
            QStringList files;
            for (const TTiroImage* symbol : symbolsOn(MappaPanel(form)))
                files << symbol->SymbolFile().section(u'/', -2);
            files.sort();
            QCOMPARE(files, QStringList({"1T/ko_ro.svg", "1T/ok_ro.svg", "2T/ko_ro.svg", "S/ok_ro.svg"}));
            form.findChild<TAction*>(QStringLiteral("ChangeColorAction"))->trigger();
            QVERIFY(!QXConfig::GetRegistry().MappaTiro_ColoriDiversi());
        });
    }

    // Player 0's shots: a made two in the first quarter, a missed three there too, a missed two in the
    // second quarter and a made three in extra time; -1 a missed shot with no event yet.
    void symbolNames_data() {
        QTest::addColumn<int>("shot");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("colours");
        QTest::addColumn<QString>("name");
        QTest::newRow("made") << 0 << false << false << "ok.svg";
        QTest::newRow("missed, read-only") << 1 << true << false << "ko_ro.svg";
        QTest::newRow("coloured, first quarter") << 0 << true << true << "1T/ok_ro.svg";
        QTest::newRow("coloured, second quarter") << 2 << false << true << "2T/ko.svg";
        QTest::newRow("coloured, extra time") << 3 << true << true << "S/ok_ro.svg";
        QTest::newRow("coloured, no event yet") << -1 << false << true << "ko.svg";
    }
    void symbolNames() {
        QFETCH(int, shot);
        QFETCH(bool, readOnly);
        QFETCH(bool, colours);
        QFETCH(QString, name);
        TVaultPtr<TQXShoot> placing = ModelFixture::Make<TQXShoot>();
        const TQXShoot* subject = shot >= 0 ? player(0)->ShootingMap()->Tiri(shot) : placing.get();
        QCOMPARE(FMappaTiro::SymbolName(subject, readOnly, colours), name);
    }

    void quarterFolders_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("folder");
        QTest::newRow("regular") << "3T"
                                 << "3T";
        QTest::newRow("extra time") << "2S"
                                    << "S";
        QTest::newRow("a number beyond four") << "5T"
                                              << "S";
    }
    void quarterFolders() {
        QFETCH(QString, id);
        QFETCH(QString, folder);
        TQXEvent* event = ModelFixture::AddEvent(m_game.get(), QStringLiteral("OK_T2"), 1, player(0));
        m_game->GetCurrentQuarter()->SetId(id);
        event->SetIdGameTime(id);
        TVaultPtr<TQXShoot> shot = ModelFixture::Make<TQXShoot>();
        shot->SetIdEvent(event->Id());
        player(0)->ShootingMap()->AddTiro(shot.get());
        QCOMPARE(FMappaTiro::QuarterFolder(shot.release()), folder);
    }

    void withoutASubjectNothingOpens_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("placing") << 0 << QXConsts::MsgUnassignedGiocatore();
        QTest::newRow("viewing a player") << 1 << QXConsts::MsgUnassignedGiocatore();
        QTest::newRow("viewing a team") << 2 << QXConsts::MsgUnassignedSquadra();
    }
    void withoutASubjectNothingOpens() {
        QFETCH(int, operation);
        QFETCH(QString, message);
        TfmMappaTiro form;
        TVaultPtr<TQXShoot> shot = ModelFixture::Make<TQXShoot>();
        try {
            if (operation == 0) form.RilevaTiro(shot.get());
            if (operation == 1) form.MostraMappaPlayer();
            if (operation == 2) form.MostraMappaSquadra();
            QFAIL("the dialog opened without its subject");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(), message);
        }
        QVERIFY(!form.isVisible());
    }

    void aMissingCourtPictureRaises() {
        QVERIFY_THROWS_EXCEPTION(EFOpenError, FMappaTiro::LoadCourtPicture(QStringLiteral("STD/none.gif")));
    }

    // Printing goes through the page set-up; the bottom buttons are left out of the print and shown
    // again afterwards.
    void printing_data() {
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("confirmed") << true;
        QTest::newRow("cancelled") << false;
    }
    void printing() {
        QFETCH(bool, confirmed);
        const QString pdf = m_output.filePath(QStringLiteral("map-%1.pdf").arg(confirmed));
        TScriptedDialogs dialogs;
        dialogs.ExpectPageSetup(confirmed);
        view(false, [&](TfmMappaTiro& form) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            QCOMPARE(form.StampaMappa(printer), confirmed);
            QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
            QVERIFY(form.findChild<QWidget*>(QStringLiteral("BottomPanel"))->isVisible());
        });
        QFile file(pdf);
        QCOMPARE(file.exists(), confirmed);
        if (confirmed) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY(file.read(5) == "%PDF-");
            QVERIFY(file.size() > 1000);
        }
    }

    // The exports' pictures: the map of the subject with all its shots as a JPEG file; making one
    // leaves the scout's shot map window where it was.
    void savedMapPictures_data() {
        QTest::addColumn<int>("subject"); // 0 a player, 1 the team, 2 a team without players
        QTest::newRow("player") << 0;
        QTest::newRow("team") << 1;
        QTest::newRow("team without players") << 2;
    }
    void savedMapPictures() {
        QFETCH(int, subject);
        TQXRegistry& registry = QXConfig::GetRegistry();
        registry.SetMappaTiro_Width(812);
        const QString folder = m_output.path() + u'/';
        const QString name = QStringLiteral("map%1.jpg").arg(subject);
        if (subject == 0) FMappaTiro::SavePlayerMapPicture(player(0), folder, name);
        if (subject == 1) FMappaTiro::SaveTeamMapPicture(m_game->Team(), folder, name);
        if (subject == 2) FMappaTiro::SaveTeamMapPicture(m_game->Opponents(), folder, name);
        QImage picture(folder + name, "JPG");
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > 1000 && picture.height() > 800);
        QCOMPARE(registry.MappaTiro_Width(), 812);
        // a team without players gives the bare court: its centre is the floor, no symbol on it
        if (subject == 2) {
            const QColor centre = picture.pixelColor(picture.width() / 2, picture.height() / 2);
            QVERIFY(qAbs(centre.red() - 206) < 30 && qAbs(centre.green() - 160) < 30);
        }
    }

    void aPictureWithoutSubjectRaises() {
        try {
            FMappaTiro::SavePlayerMapPicture(nullptr, m_output.path() + u'/', QStringLiteral("none.jpg"));
            QFAIL("a picture without subject");
        } catch (const Exception& e) {
            QCOMPARE(e.Message(),
                     QXConsts::MsgUnassignedGiocatore() + u' ' + QXConsts::MsgUnassignedSquadra());
        }
        QVERIFY(!QFile::exists(m_output.filePath(QStringLiteral("none.jpg"))));
    }

    // A panel's mini map: the old symbols go, one read-only symbol per shot comes.
    void miniMapShowsThePlayersShots() {
        QWidget panel;
        panel.resize(144, 120);
        const QImage court = FMappaTiro::LoadCourtPicture(QStringLiteral("STD/Shooting_map.gif"));
        FMappaTiro::DrawPlayerShots(player(1), &panel, court.size());
        FMappaTiro::DrawPlayerShots(player(0), &panel, court.size());
        const QList<TTiroImage*> symbols = symbolsOn(&panel);
        QCOMPARE(symbols.size(), 4);
        for (const TTiroImage* symbol : symbols) {
            QVERIFY(symbol->ReadOnly());
            QCOMPARE(symbol->Tiro()->ShootingMap()->Player(), player(0));
            // 10 percent of the shown court's smaller side
            QCOMPARE(symbol->width(), 12);
        }
        FMappaTiro::DrawPlayerShots(nullptr, &panel, court.size());
        QVERIFY(symbolsOn(&panel).isEmpty());
    }
};

QTEST_MAIN(tst_FMappaTiro)
#include "tst_FMappaTiro.moc"
