#include "app/shell/CourtlogLib.h"
#include "app/live/FPlayer.h"
#include "app/live/FStatGrid.h"
#include "controls/base/NVXModalResult.h"

#include "../common/ErrorRecorder.h"
#include "../common/ScriptedDialogs.h"
#include "MainWindowFixture.h"
#include "PanelFixture.h"

#include <QAction>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The bench view the model switches with the on-court panel; only there so that a status change
// refreshes the panel, as in the workspace.
class NullBench : public IQXBenchView {
public:
    void SetVisible(bool) override {}
    void Assign(TQXPlayer*) override {}
};

QLabel* cellOf(const QWidget* panel, const QString& name) {
    auto* cell = panel->findChild<QLabel*>(name);
    if (!cell) qFatal("no cell %s", qPrintable(name));
    return cell;
}

QString textOf(const QWidget* panel, const QString& name) {
    return cellOf(panel, name)->text();
}

QColor background(const QLabel* label) {
    return label->palette().color(label->backgroundRole());
}

// What the window system delivers for a double click: press, release, double-click press, release.
void doubleClickOn(QWidget* widget, Qt::MouseButton button) {
    QTest::mouseClick(widget, button);
    const QPointF at = QPointF(widget->rect().center());
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonDblClick, at, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

int incrementOf(const TQXEvent* event) {
    for (int i = 0; i < event->EventPropertyCount(); ++i)
        if (event->EventProperty(i)->PropName() == QStringLiteral("Incremento"))
            return event->EventProperty(i)->PropValue().toInt();
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

class TestFPlayer : public PanelFixture::PanelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> m_game;
    std::unique_ptr<QWidget> m_host;
    NullBench m_bench[6];

    TQXTeam* team() const { return m_game->Team(); }
    TQXPlayer* player(int i = 0) const { return team()->Players(i); }

    // A panel for the player, linked to it as the main form links it, refreshed and shown.
    TfmPlayer* panelFor(TQXPlayer* p, QWidget* parent = nullptr) {
        auto* panel = new TfmPlayer(parent ? parent : m_host.get(), p, false);
        p->SetFrameInCampo(panel);
        for (int i = 0; i < team()->PlayersCount(); ++i)
            if (team()->Players(i) == p) p->SetFrameInBench(&m_bench[i]);
        panel->UpdateGUI();
        panel->SetVisible(p->IsInCampo());
        p->RefreshFrames(rmUpdatePhoto | rmUpdateMap);
        return panel;
    }
    // The game running, five players on court, the panel of the first one.
    TfmPlayer* runningPanel() {
        EngineFixture::LineUp(m_game.get(), team(), 5);
        m_game->ClockTick(0);
        m_game->SetTimer_active(false);
        TfmPlayer* panel = panelFor(player());
        m_host->show();
        return panel;
    }

private slots:
    void init() {
        m_game = EngineFixture::MakeGame(6, 0);
        // shots of a team on the shot map go through the map, which these tests leave out
        m_game->SetUseShootingMap(false);
        player()->SetPlayerName(QStringLiteral("Marco"));
        player()->SetPlayerSurname(QStringLiteral("Bellandi"));
        player()->SetPlayerNickname(QStringLiteral("Bello"));
        player()->SetPosition(QStringLiteral("Guard"));
        m_host = std::make_unique<QWidget>();
        m_host->resize(1000, 200);
    }
    void cleanup() {
        m_host.reset();
        m_game.reset();
    }

    // Mouse rules: a left click adds one whatever modifier keys are held; a right click with no
    // modifier takes one back; anything else records nothing.
    void mouseRules_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("doubleClick");
        const auto none = Qt::KeyboardModifiers();
        QTest::newRow("left") << "OK_T2" << Qt::LeftButton << none << 1 << false;
        QTest::newRow("left with Shift")
            << "KO_T3" << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1 << false;
        QTest::newRow("left with Ctrl+Alt")
            << "OK_AST" << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << 1
            << false;
        QTest::newRow("right") << "OK_DEF" << Qt::RightButton << none << -1 << false;
        QTest::newRow("right with Shift")
            << "KO_TO" << Qt::RightButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << false;
        QTest::newRow("right with Ctrl")
            << "OK_T1" << Qt::RightButton << Qt::KeyboardModifiers(Qt::ControlModifier) << 0 << false;
        QTest::newRow("right with Alt")
            << "KO_BA" << Qt::RightButton << Qt::KeyboardModifiers(Qt::AltModifier) << 0 << false;
        QTest::newRow("middle") << "OK_ST" << Qt::MiddleButton << none << 0 << false;
        // a quick second click is a click of its own: the scout meant two
        QTest::newRow("left double click") << "OK_T1" << Qt::LeftButton << none << 2 << true;
        QTest::newRow("right double click") << "KO_T2" << Qt::RightButton << none << -2 << true;
    }
    void mouseRules() {
        QFETCH(QString, cell);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, change);
        QFETCH(bool, doubleClick);
        TfmPlayer* panel = runningPanel();
        EngineFixture::Record(player(), cell);
        EngineFixture::Record(player(), cell);
        player()->RefreshFrameInCampo({});
        const int events = m_game->EventsCount();
        if (doubleClick)
            doubleClickOn(cellOf(panel, cell), button);
        else
            QTest::mouseClick(cellOf(panel, cell), button, modifiers);
        QCOMPARE(player()->Counter(cell), 2 + change);
        QCOMPARE(textOf(panel, cell), QString::number(2 + change));
        QCOMPARE(m_game->EventsCount(), events + qAbs(change));
        if (change) {
            QCOMPARE(EngineFixture::LastEvent(m_game.get())->IdTipo(), cell);
            QCOMPARE(incrementOf(EngineFixture::LastEvent(m_game.get())), change / qAbs(change));
        }
    }

    // A press on one cell released over another is no click, for either button: the release reaches
    // the pressed cell, as the mouse grab delivers it, at a point over the other cell.
    void pressAndReleaseOnDifferentCells_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void pressAndReleaseOnDifferentCells() {
        QFETCH(Qt::MouseButton, button);
        TfmPlayer* panel = runningPanel();
        EngineFixture::Record(player(), QStringLiteral("OK_OFF"));
        EngineFixture::Record(player(), QStringLiteral("OK_DEF"));
        const int events = m_game->EventsCount();
        QLabel* pressed = cellOf(panel, QStringLiteral("OK_OFF"));
        QLabel* other = cellOf(panel, QStringLiteral("OK_DEF"));
        QTest::mousePress(pressed, button);
        QTest::mouseRelease(pressed, button, {}, pressed->mapFrom(panel, other->geometry().center()));
        QCOMPARE(m_game->EventsCount(), events);
        QCOMPARE(panel->STClicked(), nullptr);
        // and the same press released where it began is a click
        QTest::mousePress(pressed, button);
        QTest::mouseRelease(pressed, button);
        QCOMPARE(m_game->EventsCount(), events + 1);
    }

    // Taking back a counter at 0 records nothing: the engine vetoes a negative count.
    void rightClickAtZeroRecordsNothing() {
        TfmPlayer* panel = runningPanel();
        const int events = m_game->EventsCount();
        QTest::mouseClick(cellOf(panel, QStringLiteral("KO_TF")), Qt::RightButton);
        QCOMPARE(m_game->EventsCount(), events);
        QCOMPARE(textOf(panel, QStringLiteral("KO_TF")), QStringLiteral("0"));
    }

    // What a few clicks show: the counters and everything computed from them.
    void textsAfterClicks() {
        TfmPlayer* panel = runningPanel();
        const QStringList clicks = {"OK_T2", "OK_T2",  "OK_T2",  "KO_T2",  "OK_T3", "KO_T1",
                                    "OK_T1", "OK_OFF", "OK_DEF", "OK_DEF", "KO_PF"};
        for (const QString& cell : clicks)
            QTest::mouseClick(cellOf(panel, cell), Qt::LeftButton);
        const std::pair<const char*, const char*> expected[] = {{"OK_T2", "3"},
                                                                {"KO_T2", "1"},
                                                                {"PER_T2", "75.0"},
                                                                {"OK_T3", "1"},
                                                                {"PER_T3", "100.0"},
                                                                {"PER_T1", "50.0"},
                                                                {"Total_Points", "10"},
                                                                {"Total_Rebounds", "3"},
                                                                {"KO_PF", "1"},
                                                                {"Number", "4"},
                                                                {"PlayerSurname", "Bellandi"},
                                                                {"Position", "Guard"}};
        for (const auto& [cell, text] : expected)
            QCOMPARE(textOf(panel, QString::fromLatin1(cell)), QString::fromLatin1(text));
        // without attempts the percentage stays empty
        QTest::mouseClick(cellOf(panel, QStringLiteral("OK_T1")), Qt::RightButton);
        QTest::mouseClick(cellOf(panel, QStringLiteral("KO_T1")), Qt::RightButton);
        QCOMPARE(textOf(panel, QStringLiteral("PER_T1")), QString());
        QCOMPARE(team()->Points(), 9);
    }

    // While the game is not running or the player cannot play, the counters take no clicks and show
    // the arrow cursor.
    void readOnly_data() {
        QTest::addColumn<int>("gameStatus");
        QTest::addColumn<int>("playerStatus");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("running, on court") << int(spInCorso) << int(sgInCampo) << false;
        QTest::newRow("interval") << int(spIntervallo) << int(sgInCampo) << false;
        QTest::newRow("not started") << int(spDaSvolgere) << int(sgInCampo) << true;
        QTest::newRow("ended") << int(spTerminata) << int(sgInCampo) << true;
        QTest::newRow("suspended") << int(spSospesa) << int(sgInCampo) << true;
        QTest::newRow("out by fouls") << int(spInCorso) << int(sgFuoriFouls) << true;
        QTest::newRow("expelled") << int(spInCorso) << int(sgEspulso) << true;
        QTest::newRow("injured") << int(spInCorso) << int(sgInfortunato) << true;
    }
    void readOnly() {
        QFETCH(int, gameStatus);
        QFETCH(int, playerStatus);
        QFETCH(bool, readOnly);
        TfmPlayer* panel = panelFor(player());
        m_host->show();
        QVERIFY(panel->ReadOnly()); // until the game runs
        m_game->SetStatus(gameStatus);
        player()->SetStatus(playerStatus);
        player()->RefreshFrameInCampo({});
        QCOMPARE(panel->ReadOnly(), readOnly);
        const int events = m_game->EventsCount();
        for (const QString& name : TfmPlayer::ClickableCells()) {
            QLabel* cell = cellOf(panel, name);
            QCOMPARE(cell->cursor().shape(), readOnly ? Qt::ArrowCursor : Qt::PointingHandCursor);
        }
        QTest::mouseClick(cellOf(panel, QStringLiteral("OK_AST")), Qt::LeftButton);
        QCOMPARE(m_game->EventsCount(), events + (readOnly ? 0 : 1));
        // expulsion and injury need a started game and a player not already out by fouls
        const bool statusActions = !readOnly && gameStatus != spDaSvolgere;
        QCOMPARE(panel->acEspulso()->isEnabled(), statusActions);
        QCOMPARE(panel->acInfortunio()->isEnabled(), statusActions);
        QVERIFY(panel->acEsce()->isEnabled());
    }

    // The fifth personal foul sends the player out; the substitution takes one foul back and puts
    // the player on the bench, even when the fouls left are still at the limit.
    void substitutionOfAPlayerOutByFouls_data() {
        QTest::addColumn<int>("technicals");
        QTest::addColumn<int>("foulsAfter");
        // out at the fifth personal foul, clicked
        QTest::newRow("back below the limit") << 0 << 4;
        // four personal and two technical fouls: one taken back leaves five, still the limit
        QTest::newRow("still at the limit") << 2 << 3;
    }
    void substitutionOfAPlayerOutByFouls() {
        QFETCH(int, technicals);
        QFETCH(int, foulsAfter);
        TfmPlayer* panel = runningPanel();
        if (technicals) {
            player()->SetCounter(QStringLiteral("KO_TF"), technicals);
            player()->SetCounter(QStringLiteral("KO_PF"), 4);
        }
        while (player()->StatusEnum() == sgInCampo)
            QTest::mouseClick(cellOf(panel, QStringLiteral("KO_PF")), Qt::LeftButton);
        QCOMPARE(player()->StatusEnum(), sgFuoriFouls);
        QVERIFY(panel->isHidden());
        QVERIFY(panel->ReadOnly());
        QVERIFY(!panel->acEspulso()->isEnabled());
        panel->acEsce()->trigger();
        QCOMPARE(player()->Counter(QStringLiteral("KO_PF")), foulsAfter);
        QCOMPARE(player()->StatusEnum(), sgInBench);
        QCOMPARE(textOf(panel, QStringLiteral("KO_PF")), QString::number(foulsAfter));
    }

    // A player on court goes to the bench; on the bench already, the model vetoes a second change.
    void substitution() {
        TfmPlayer* panel = runningPanel();
        panel->acEsce()->trigger();
        QCOMPARE(player()->StatusEnum(), sgInBench);
        QVERIFY(panel->isHidden());
        const int events = m_game->EventsCount();
        panel->acEsce()->trigger();
        QCOMPARE(m_game->EventsCount(), events);
    }

    // Expulsion and injury ask first, naming the player; only Yes changes the status.
    void confirmedStatusActions_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<int>("status");
        QTest::newRow("expulsion, yes")
            << "acEspulso" << int(mrYes) << "confirm the player expulsion" << 1320 << int(sgEspulso);
        QTest::newRow("expulsion, no")
            << "acEspulso" << int(mrNo) << "confirm the player expulsion" << 1320 << int(sgInCampo);
        QTest::newRow("injury, yes") << "acInfortunio" << int(mrYes) << "confirm the injury" << 1330
                                     << int(sgInfortunato);
        QTest::newRow("injury, closed")
            << "acInfortunio" << int(mrCancel) << "confirm the injury" << 1330 << int(sgInCampo);
    }
    void confirmedStatusActions() {
        QFETCH(QString, action);
        QFETCH(int, answer);
        QFETCH(QString, question);
        QFETCH(int, helpContext);
        QFETCH(int, status);
        TfmPlayer* panel = runningPanel();
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, question);
        panel->findChild<QAction*>(action)->trigger();
        QVERIFY(dialogs.VerifyDone());
        const TMessageRequest asked = dialogs.Messages().value(0);
        QVERIFY2(asked.Msg.contains(player()->Description()), qPrintable(asked.Msg));
        QCOMPARE(asked.HelpCtx, helpContext);
        QCOMPARE(asked.DlgType, mtWarning);
        QCOMPARE(int(player()->StatusEnum()), status);
    }

    // An error of the engine reaches the scout and leaves the counters as they were.
    void engineErrorIsReported() {
        TfmPlayer* panel = runningPanel();
        TErrorRecorder errors;
        // a game without quarters: the engine has nowhere to file the event
        m_game->ClearQuarters();
        QTest::mouseClick(cellOf(panel, QStringLiteral("OK_ST")), Qt::LeftButton);
        QCOMPARE(errors.Messages().size(), 1);
        QCOMPARE(player()->Counter(QStringLiteral("OK_ST")), 0);
    }

    // Hovering makes the panel the active one (the main form answers the signal); the active panel's
    // name bar is highlighted and its substitution button takes the focus.
    void hoverActivates() {
        TfmPlayer* panel = runningPanel();
        TfmPlayer* other = panelFor(player(1));
        other->move(0, 200);
        m_host->resize(1000, 400);
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        m_host->activateWindow();
        TfmPlayer* active = nullptr;
        int menuCloses = 0;
        for (TfmPlayer* p : {panel, other}) {
            connect(p, &TfmPlayer::Hovered, p, [&active](TfmPlayer* hovered) {
                if (active == hovered) return;
                if (active) active->Deactivate();
                active = hovered;
                active->Activate();
            });
            connect(p, &TfmPlayer::MenuCloseRequested, p, [&menuCloses] { ++menuCloses; });
        }
        QLabel* name = cellOf(panel, QStringLiteral("PlayerName"));
        QCOMPARE(background(name), CourtlogLib::GetBtnHighlightColor());
        // the mouse comes over a cell of the panel
        QTest::mouseMove(cellOf(panel, QStringLiteral("KO_TO")));
        QTRY_COMPARE(active, panel);
        QVERIFY(panel->IsActive());
        QCOMPARE(menuCloses, 1);
        QCOMPARE(background(name), CourtlogLib::GetHighlightColor());
        QTRY_COMPARE(QApplication::focusWidget(), panel->findChild<QToolButton*>(QStringLiteral("bbEsce")));
        QTest::mouseMove(cellOf(other, QStringLiteral("Number")));
        QTRY_COMPARE(active, other);
        QVERIFY(!panel->IsActive());
        QCOMPARE(background(name), CourtlogLib::GetBtnHighlightColor());
        // the highlight survives a change of the colours
        other->UpdateColors();
        QCOMPARE(background(cellOf(other, QStringLiteral("PlayerName"))), CourtlogLib::GetHighlightColor());
    }

    // The panels of a court column stand in jersey-number order whatever order they come on in,
    // close up when one leaves, and the scroll range is the sum of their heights less one each.
    void placementByJerseyNumber() {
        m_game->SetStatusEnum(spInCorso);
        QScrollArea box;
        box.resize(900, 500);
        auto* content = new QWidget;
        box.setWidget(content);
        const int numbers[] = {12, 4, 9, 7, 15, 5};
        QList<TfmPlayer*> panels;
        for (int i = 0; i < 6; ++i) {
            player(i)->SetNumber(numbers[i]);
            auto* panel = panelFor(player(i), content);
            panel->resize(860, 120 + i);
            panels << panel;
        }
        box.show();
        for (int i : {0, 3, 1, 2})
            QXEventi::CreaEventoPlayerCambiaStatus(player(i), sgInCampo, m_game->GetCurrentQuarter());
        const auto shownOrder = [&] {
            QList<TfmPlayer*> shown;
            for (TfmPlayer* p : panels)
                if (p->isVisibleTo(content)) shown << p;
            std::sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
            QList<int> result;
            for (TfmPlayer* p : shown)
                result << p->Player()->Number();
            return result;
        };
        QCOMPARE(shownOrder(), (QList<int>{4, 7, 9, 12}));
        QCOMPARE(panels[1]->y(), 0);
        QCOMPARE(panels[3]->y(), panels[1]->height() - 1);
        QCOMPARE(FPlayer::UpdatePlayerScrollRange(&box), 120 + 122 + 121 + 119);
        QXEventi::CreaEventoPlayerCambiaStatus(player(2), sgInBench, m_game->GetCurrentQuarter());
        QXEventi::CreaEventoPlayerCambiaStatus(player(5), sgInCampo, m_game->GetCurrentQuarter());
        QCOMPARE(shownOrder(), (QList<int>{4, 5, 7, 12}));
        QCOMPARE(panels[5]->y(), panels[1]->height() - 1);
        QCOMPARE(content->height(), 120 + 124 + 122 + 119 + 1);
        QCOMPARE(content->width(), 860);
    }

    void courtFrameSize_data() {
        QTest::addColumn<int>("clientHeight");
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<QSize>("size");
        // (1000 - 40 - 24) / 5 = 187.2
        QTest::newRow("single team") << 1000 << false << QSize(700, 187);
        // (1000 - 40 - 24 - 220 - 10) / 5 = 141.2
        QTest::newRow("two teams") << 1000 << true << QSize(700, 141);
        // 162.5 rounds to the even 162, 167.5 to 168
        QTest::newRow("half down to even") << 876 << false << QSize(700, 162);
        QTest::newRow("half up to even") << 901 << false << QSize(700, 167);
    }
    void courtFrameSize() {
        QFETCH(int, clientHeight);
        QFETCH(bool, doubleTeam);
        QFETCH(QSize, size);
        FPlayer::TCourtColumn column;
        column.ClientHeight = clientHeight;
        column.TitleHeight = 40;
        column.CaptionStripHeight = 24;
        column.CaptionStripWidth = 700;
        column.DoubleTeam = doubleTeam;
        column.BottomPanelHeight = 220;
        column.SplitterHeight = 10;
        QCOMPARE(FPlayer::CourtFrameSize(column), size);
    }

    // A player without a photo shows the placeholder of the player's sex on every photo refresh; a
    // photo beside the game document is loaded once.
    void photo() {
        TfmPlayer* panel = panelFor(player());
        QCOMPARE(panel->LastImageName(), QString());
        QVERIFY(!panel->ImPlayer()->Picture().isNull());
        QImage marker(5, 5, QImage::Format_RGB32);
        panel->ImPlayer()->SetPicture(marker);
        player()->RefreshFrameInCampo(rmUpdatePhoto);
        QVERIFY(panel->ImPlayer()->Picture().size() != QSize(5, 5));
        // only the map asked: the photo stays
        panel->ImPlayer()->SetPicture(marker);
        player()->RefreshFrameInCampo(rmUpdateMap);
        QCOMPARE(panel->ImPlayer()->Picture().size(), QSize(5, 5));

        QTemporaryDir folder;
        QImage photo(40, 60, QImage::Format_RGB32);
        photo.fill(Qt::blue);
        QVERIFY(photo.save(folder.filePath("marco.jpg")));
        QXConfig::GetConfig().SetNomeFile(folder.filePath("Final.qxgame"));
        player()->SetPicture(QStringLiteral("marco.jpg"));
        player()->RefreshFrameInCampo(rmUpdatePhoto);
        QCOMPARE(panel->ImPlayer()->Picture().size(), QSize(40, 60));
        QCOMPARE(panel->LastImageName(), QStringLiteral("marco.jpg"));
        panel->ImPlayer()->SetPicture(marker);
        player()->RefreshFrameInCampo(rmUpdatePhoto);
        QXConfig::GetConfig().SetNomeFile(QString());
        QCOMPARE(panel->ImPlayer()->Picture().size(), QSize(5, 5));
    }

    // The font: 1.1 times the parent's, and half as large again in a one-team game with the buttons
    // shown; the jersey number the largest text.
    void fontSize_data() {
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<bool>("showButtons");
        QTest::addColumn<int>("pixels");
        QTest::newRow("one team") << false << true << 23; // 1.1 x 1.5 x 14 = 23.1
        QTest::newRow("two teams") << true << true << 15; // 1.1 x 14 = 15.4
        QTest::newRow("no buttons") << false << false << 15;
    }
    void fontSize() {
        QFETCH(bool, doubleTeam);
        QFETCH(bool, showButtons);
        QFETCH(int, pixels);
        m_game->SetDoubleTeam(doubleTeam);
        QFont parentFont = m_host->font();
        parentFont.setPixelSize(14);
        m_host->setFont(parentFont);
        TfmPlayer* panel = panelFor(player());
        panel->SetShowButtons(showButtons);
        panel->UpdateGUI();
        QCOMPARE(QFontInfo(panel->font()).pixelSize(), pixels);
        QVERIFY(panel->font().bold());
        QCOMPARE(cellOf(panel, QStringLiteral("Number"))->font().pixelSize(), int(1.6 * pixels));
        QCOMPARE(cellOf(panel, QStringLiteral("OK_T1"))->font().pixelSize(), pixels);
        QCOMPARE(panel->findChild<QToolButton*>(QStringLiteral("bbEsce"))->isVisibleTo(panel), showButtons);
    }

    // Cells take their role's colour with the text that reads on it; the number wears the jersey.
    void colors() {
        team()->SetJersey_Color(RGB(200, 0, 0));
        team()->SetNumber_Color(RGB(255, 255, 255));
        TfmPlayer* panel = panelFor(player());
        QCOMPARE(background(cellOf(panel, QStringLiteral("Number"))), QColor(200, 0, 0));
        const std::pair<const char*, TColorAttribute> roles[] = {
            {"OK_T3", caOK},          {"KO_T1", caKO},       {"PER_T2", caPerc},
            {"OK_FA", caPositive},    {"KO_BA", caNegative}, {"Total_Points", caTotal},
            {"Position", caPosition}, {"Score", caScore},    {"TimeStr", caTime}};
        for (const auto& [cell, role] : roles) {
            const TColor color = QXConfig::GetConfig().GetColorByAttribute(role);
            QCOMPARE(background(cellOf(panel, QString::fromLatin1(cell))),
                     QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
        }
    }

    // The mini map appears only where it may (the panel's flag) and the team uses the shot map; a
    // panel that may never show it is narrower by its room.
    void miniMap_data() {
        QTest::addColumn<bool>("showMap");
        QTest::addColumn<bool>("teamUsesMap");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("width");
        QTest::newRow("court panel, team on the map") << true << true << true << 816;
        QTest::newRow("court panel, team without map") << true << false << false << 816;
        QTest::newRow("inside the shot map") << false << true << false << 816 - 144 - 10;
    }
    void miniMap() {
        QFETCH(bool, showMap);
        QFETCH(bool, teamUsesMap);
        QFETCH(bool, shown);
        QFETCH(int, width);
        m_game->SetUseShootingMap(teamUsesMap);
        auto* panel = new TfmPlayer(m_host.get(), player(), showMap);
        QCOMPARE(panel->MappaPanel()->isVisibleTo(panel), shown);
        QCOMPARE(panel->width(), width);
        QCOMPARE(panel->acMappaTiro()->isEnabled(), teamUsesMap);
    }

    // The number wears the jersey; a number colour that would vanish on it gives way to black or
    // white, whichever reads.
    void numberReadsOnTheJersey_data() {
        QTest::addColumn<int>("jersey");
        QTest::addColumn<int>("number");
        QTest::addColumn<QColor>("text");
        QTest::newRow("white on red") << RGB(200, 0, 0) << RGB(255, 255, 255) << QColor(255, 255, 255);
        QTest::newRow("yellow on blue") << RGB(0, 40, 160) << RGB(255, 220, 0) << QColor(255, 220, 0);
        QTest::newRow("colours never set") << RGB(0, 0, 0) << RGB(0, 0, 0) << QColor(Qt::white);
        QTest::newRow("navy on black") << RGB(0, 0, 0) << RGB(0, 0, 50) << QColor(Qt::white);
        QTest::newRow("cream on white") << RGB(255, 255, 255) << RGB(240, 235, 220) << QColor(Qt::black);
    }
    void numberReadsOnTheJersey() {
        QFETCH(int, jersey);
        QFETCH(int, number);
        QFETCH(QColor, text);
        team()->SetJersey_Color(jersey);
        team()->SetNumber_Color(number);
        TfmPlayer* panel = panelFor(player());
        QLabel* cell = cellOf(panel, QStringLiteral("Number"));
        QCOMPARE(background(cell), QColor(GetRValue(jersey), GetGValue(jersey), GetBValue(jersey)));
        QCOMPARE(cell->palette().color(cell->foregroundRole()), text);
    }

    // The panel as the scout sees it, for a person to look at (COURTLOG_RENDER_DIR); at the design
    // size and at a court column's size, no text is clipped.
    void render_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("doubleTeam");
        QTest::newRow("design") << FPlayer::DesignSize << true;
        QTest::newRow("court column") << QSize(940, 187) << false;
        QTest::newRow("two-team column") << QSize(700, 141) << true;
    }
    void render() {
        QFETCH(QSize, size);
        QFETCH(bool, doubleTeam);
        m_game->SetDoubleTeam(doubleTeam);
        TfmPlayer* panel = runningPanel();
        for (const char* cell : {"OK_T2", "OK_T2", "KO_T2", "OK_T3", "OK_AST", "KO_PF", "OK_DEF"})
            QTest::mouseClick(cellOf(panel, QString::fromLatin1(cell)), Qt::LeftButton);
        panel->resize(size);
        panel->UpdateGUI();
        QCoreApplication::processEvents();
        PanelFixture::Render(panel, QStringLiteral("player-%1x%2").arg(size.width()).arg(size.height()));
        for (const auto* cell : panel->findChildren<TStatCell*>()) {
            const QFont shown = cell->FittedFont();
            const QFontMetrics metrics(shown);
            QVERIFY2(metrics.horizontalAdvance(cell->text()) <= cell->width(),
                     qPrintable(cell->objectName()));
            QVERIFY2(metrics.ascent() <= cell->height(), qPrintable(cell->objectName()));
            // made smaller to fit, but never by so much that it no longer reads at a glance
            QVERIFY2(QFontInfo(shown).pixelSize() >= QFontInfo(cell->font()).pixelSize() * 3 / 4,
                     qPrintable(cell->objectName()));
        }
    }
    // The minutes cell counts the played minutes, past an hour too, as the team's does.
    void minutesPastAnHour_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("shown");
        QTest::newRow("none") << 0 << "00:00";
        QTest::newRow("under an hour") << 40 * 60 + 7 << "40:07";
        QTest::newRow("past an hour") << 61 * 60 + 30 << "61:30";
        QTest::newRow("past two hours") << 125 * 60 << "125:00";
    }
    void minutesPastAnHour() {
        QFETCH(int, seconds);
        QFETCH(QString, shown);
        TfmPlayer* panel = runningPanel();
        player()->SetPlayed_Time(MScoring::SecondsToTime(seconds));
        player()->RefreshFrameInCampo({});
        QCOMPARE(textOf(panel, QStringLiteral("TimeStr")), shown);
    }

    // Within the scoring rules a player's evaluation reaches eight digits and a sign: every count at the
    // most a game counts under the largest weight. In the main window of the smallest screens the
    // program runs on, one and two teams, the evaluation's cell never shrinks it to a sliver: it reads
    // whole, or cut short with "…" and whole when the scout points at it, in a readable font. A real
    // evaluation reads whole where the cell holds it.
    void theLargestEvaluationReads_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        // the client area of a maximized window on the screen, under its title and beside its bars
        const QSize small(934, 700), wide(1276, 700);
        QTest::newRow("1024 x 768, two teams, largest") << small << true << 99 << 9999 << "";
        QTest::newRow("1024 x 768, two teams, smallest") << small << true << -99 << 9999 << "";
        QTest::newRow("1024 x 768, one team, smallest") << small << false << -99 << 9999 << "";
        QTest::newRow("1366 x 768, two teams, largest") << wide << true << 99 << 9999 << "";
        QTest::newRow("1366 x 768, one team, smallest") << wide << false << -99 << 9999 << "";
        // sixteen counts of one under the weight one below zero
        QTest::newRow("1024 x 768, two teams, a real one") << small << true << -1 << 1 << "-16";
        QTest::newRow("1366 x 768, one team, a real one") << wide << false << -1 << 1 << "-16";
    }
    void theLargestEvaluationReads() {
        QFETCH(QSize, client);
        QFETCH(bool, doubleTeam);
        QFETCH(int, weight);
        QFETCH(int, count);
        QFETCH(QString, shown);
        MainWindowFixture::Window w(client);
        TQXGame* game = w.open(doubleTeam);
        game->ClockTick(0);
        // no foul sends the scorer off: the most of both kinds stays on court
        game->SetFouls_for_expulsion(2 * MScoring::MaxCount + 1);
        TQXPlayer* scorer = game->Team()->Players(0);
        EngineFixture::WeighEveryCount(scorer, weight, count);
        QCOMPARE(scorer->Score(), MScoring::StatisticCount * weight * count);
        scorer->RefreshFrameInCampo({});
        QCoreApplication::processEvents();
        TfmPlayer* panel = MainWindowFixture::Window::onCourt(scorer);
        QVERIFY(panel->isVisible());
        auto* cell = panel->findChild<TFitLabel*>(QStringLiteral("Score"));
        QCOMPARE(cell->text(), QString::number(scorer->Score()));
        const QString reads = PanelFixture::FigureReads(*cell);
        QVERIFY2(reads.isEmpty(), qPrintable(reads));
        if (!shown.isEmpty()) QCOMPARE(cell->ShownText(), shown);
        PanelFixture::Render(w.form.get(), QStringLiteral("evaluation-%1-%2x%3-%4")
                                               .arg(scorer->Score())
                                               .arg(client.width())
                                               .arg(client.height())
                                               .arg(doubleTeam ? 2 : 1));
    }

    // The evaluation's hint names the scoring rules: their code and description joined, or the one the
    // rules have, never a dash beside a missing one.
    void theEvaluationNamesItsRules_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("hint");
        QTest::newRow("both") << "PIR"
                              << "Performance index rating"
                              << "PIR - Performance index rating";
        QTest::newRow("no code") << ""
                                 << "Standard evaluation"
                                 << "Standard evaluation";
        QTest::newRow("a blank code") << "  "
                                      << "Standard evaluation"
                                      << "Standard evaluation";
        QTest::newRow("no description") << "PIR"
                                        << ""
                                        << "PIR";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void theEvaluationNamesItsRules() {
        QFETCH(QString, code);
        QFETCH(QString, description);
        QFETCH(QString, hint);
        m_game->Scoring_Rules()->SetId(code);
        m_game->Scoring_Rules()->SetDescription(description);
        TfmPlayer* panel = panelFor(player());
        QCOMPARE(cellOf(panel, QStringLiteral("Score"))->toolTip(), hint);
    }

    // A position as long as a field holds, on every panel of the smallest screens, one and two teams:
    // it reads in a font of a readable size, whole or cut short and whole when pointed at, beside the
    // word for what it is.
    void aLongPositionReads_data() { MainWindowFixture::AddScreenRows(); }
    void aLongPositionReads() {
        QFETCH(QSize, client);
        QFETCH(bool, doubleTeam);
        MainWindowFixture::Window w(client);
        TQXGame* game = w.open(doubleTeam);
        for (int i = 0; i < 5; ++i) {
            TQXPlayer* player = game->Team()->Players(i);
            player->SetPosition(i == 0 ? QStringLiteral("Power Forward") : QStringLiteral("Shooting Guard"));
            player->RefreshFrameInCampo({});
        }
        QCoreApplication::processEvents();
        for (int i = 0; i < 5; ++i) {
            TfmPlayer* panel = MainWindowFixture::Window::onCourt(game->Team()->Players(i));
            QVERIFY(panel->isVisible());
            auto* cell = panel->findChild<TFitLabel*>(QStringLiteral("Position"));
            QCOMPARE(cell->text(), game->Team()->Players(i)->Position());
            const QString reads = PanelFixture::FigureReads(*cell);
            QVERIFY2(reads.isEmpty(), qPrintable(reads));
            if (cell->ShownText() != cell->text()) {
                QHelpEvent hover(QEvent::ToolTip, cell->rect().center(),
                                 cell->mapToGlobal(cell->rect().center()));
                QApplication::sendEvent(cell, &hover);
                QCOMPARE(QToolTip::text(), cell->text() + QStringLiteral("\nPosition"));
                QToolTip::hideText();
            }
        }
        PanelFixture::Render(w.form.get(), QStringLiteral("position-%1x%2-%3")
                                               .arg(client.width())
                                               .arg(client.height())
                                               .arg(doubleTeam ? 2 : 1));
    }

    // In the main window of a scout's screen the three percentages of a panel read apart, each whole
    // in a font that can be read, with room between each figure and the next.
    void percentagesReadableAndApart_data() {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<bool>("doubleTeam");
        // the client area of a maximized window on the screen, under its title and the panel's bar
        QTest::newRow("1366 x 768, two teams") << QSize(1276, 700) << true;
        QTest::newRow("1366 x 768, one team") << QSize(1276, 700) << false;
        QTest::newRow("1600 x 900, two teams") << QSize(1510, 830) << true;
        QTest::newRow("1920 x 1080, two teams") << QSize(1830, 1010) << true;
    }
    void percentagesReadableAndApart() {
        QFETCH(QSize, client);
        QFETCH(bool, doubleTeam);
        MainWindowFixture::Window w(client);
        TQXGame* game = w.open(doubleTeam);
        game->ClockTick(0);
        TQXPlayer* shooter = game->Team()->Players(0);
        // the widest figures: 100.0, 66.7 and 100.0
        for (const char* code : {"OK_T1", "OK_T2", "OK_T2", "KO_T2", "OK_T3"})
            EngineFixture::Record(shooter, QString::fromLatin1(code));
        shooter->RefreshFrameInCampo({});
        QCoreApplication::processEvents();
        TfmPlayer* panel = MainWindowFixture::Window::onCourt(shooter);
        QVERIFY(panel->isVisible());
        QRect previous;
        for (const char* name : {"PER_T1", "PER_T2", "PER_T3"}) {
            const auto* cell = panel->findChild<TFitLabel*>(QString::fromLatin1(name));
            QVERIFY(!cell->text().isEmpty());
            const QFont font = cell->FittedFont();
            QVERIFY2(QFontInfo(font).pixelSize() >= 9,
                     qPrintable(QStringLiteral("%1: %2 px").arg(name).arg(QFontInfo(font).pixelSize())));
            // where the figure is drawn, in the panel
            QRect text(QPoint(), QSize(QFontMetrics(font).horizontalAdvance(cell->text()), 1));
            text.moveCenter(cell->contentsRect().center());
            text.translate(cell->pos());
            QVERIFY(cell->geometry().contains(text));
            if (previous.isValid())
                QVERIFY2(text.left() - previous.right() > 4,
                         qPrintable(QStringLiteral("%1 is %2 px from the figure before")
                                        .arg(name)
                                        .arg(text.left() - previous.right() - 1)));
            previous = text;
        }
    }
};

QTEST_MAIN(TestFPlayer)
#include "tst_FPlayer.moc"
