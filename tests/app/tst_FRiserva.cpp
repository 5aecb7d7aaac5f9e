#include "app/FPlayerInactive.h"
#include "app/FRiserva.h"

#include "controls/NVXActions.h"

#include "common/ModalCloser.h"
#include "model/EngineFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace EngineFixture;

namespace {

// The on-court panel as the bench sees it: a widget the model shows and hides, with the substitution
// button that sends an out player back to the bench.
class FakePanel : public QWidget, public IQXPlayerView {
public:
    FakePanel(QWidget* parent, TQXPlayer* player) : QWidget(parent), m_player(player) {
        setObjectName("panel" + player->Id());
        setFixedSize(200, 80);
        substitution = new QPushButton(QStringLiteral("Substitution"), this);
        QObject::connect(substitution, &QPushButton::clicked, [this] {
            QXEventi::CreaEventoPlayerCambiaStatus(m_player, sgInBench,
                                                   m_player->GetPartita()->GetCurrentQuarter());
        });
    }
    void AssignPlayer(TQXPlayer*, TRefreshModes) override {}
    void SetVisible(bool visible) override { setVisible(visible); }
    QPushButton* substitution;

private:
    TQXPlayer* m_player;
};

// A one-team game of eight players, the first five on court, laid out as the main form lays it out:
// a court column of panels and a bench column (a scroll box) of bench frames, both in player order.
struct Workspace {
    TVaultPtr<TQXGame> game = MakeGame(8, 0);
    QWidget court;
    QScrollArea benchBox;
    QWidget* bench = new QWidget;
    QList<FakePanel*> panels;
    QList<TfmRiserva*> frames;

    Workspace() {
        new QVBoxLayout(&court);
        auto* column = new QVBoxLayout(bench);
        column->setSpacing(0);
        column->setContentsMargins(0, 0, 0, 0);
        benchBox.setWidget(bench);
        benchBox.setWidgetResizable(true);
        for (int i = 0; i < game->Team()->PlayersCount(); ++i) {
            TQXPlayer* player = game->Team()->Players(i);
            auto* panel = new FakePanel(&court, player);
            court.layout()->addWidget(panel);
            auto* frame = new TfmRiserva(bench, player);
            player->SetFrameInCampo(panel);
            player->SetFrameInBench(frame);
            panels << panel;
            frames << frame;
        }
        column->addStretch();
        LineUp(game.get(), game->Team(), 5);
        for (int i = 0; i < 8; ++i) {
            panels[i]->setVisible(i < 5);
            frames[i]->SetVisible(i >= 5);
            frames[i]->Assign(game->Team()->Players(i));
        }
        court.show();
        benchBox.show();
        game->ClockTick(0);
    }
    TQXPlayer* player(int i) const { return game->Team()->Players(i); }
    QToolButton* button(int i) const { return frames[i]->findChild<QToolButton*>("btcmd"); }
    QString text(int i, const char* cell) const { return frames[i]->findChild<QLabel*>(cell)->text(); }
    // The numbers of the visible bench frames, top to bottom.
    QList<int> benchOrder() const {
        QList<int> numbers;
        for (int i = 0; i < bench->layout()->count(); ++i)
            if (auto* frame = qobject_cast<TfmRiserva*>(bench->layout()->itemAt(i)->widget()))
                if (!frame->isHidden()) numbers << frame->Player()->Number();
        return numbers;
    }
};

} // namespace

class TestFRiserva : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void showsThePlayer() {
        Workspace w;
        TQXPlayer* p = w.player(6);
        Record(p, QStringLiteral("OK_T3"));
        Record(p, QStringLiteral("OK_T1"));
        Record(p, QStringLiteral("KO_PF"));
        Record(p, QStringLiteral("KO_TF"));
        p->RefreshFrameInBench();
        QCOMPARE(w.text(6, "stMaglia"), QStringLiteral("10"));
        QCOMPARE(w.text(6, "stFouls"), QStringLiteral("2"));
        QCOMPARE(w.text(6, "stPts"), QStringLiteral("4"));
        QCOMPARE(w.text(6, "stPlayer"), " " + p->Description());
        QCOMPARE(w.frames[6]->findChild<QLabel*>("stPlayer")->toolTip(), p->Description());
    }

    // The button offers what the player's status allows.
    void theButtonFollowsTheStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("bench") << int(sgInBench) << "acEntra"
                               << "Play!" << true;
        QTest::newRow("out by fouls") << int(sgFuoriFouls) << "acFuoriFouls"
                                      << "View sent-off player" << true;
        QTest::newRow("sent off") << int(sgEspulso) << "acEspulso"
                                  << "View sent-off player" << true;
        QTest::newRow("injured") << int(sgInfortunato) << "acInfortunio"
                                 << "View injuried player" << true;
        QTest::newRow("on court") << int(sgInCampo) << "acInCampo"
                                  << "View player on court" << false;
    }
    void theButtonFollowsTheStatus() {
        QFETCH(int, status);
        QFETCH(QString, action);
        QFETCH(QString, hint);
        QFETCH(bool, enabled);
        Workspace w;
        QXEventi::CreaEventoPlayerCambiaStatus(w.player(5), TStatusPlayer(status),
                                               w.game->GetCurrentQuarter());
        const QAction* shown = w.button(5)->defaultAction();
        QCOMPARE(shown->objectName(), action);
        QCOMPARE(w.button(5)->toolTip(), hint);
        QCOMPARE(shown->isEnabled(), enabled);
        QCOMPARE(w.frames[5]->isHidden(), status == sgInCampo);
    }

    void playPutsTheBenchPlayerOnCourtEvenWithAFullLineUp() {
        Workspace w;
        QVERIFY(w.game->CanStartTimer());
        QTest::mouseClick(w.button(6), Qt::LeftButton);
        QCOMPARE(w.player(6)->StatusEnum(), sgInCampo);
        QVERIFY(w.frames[6]->isHidden());
        QVERIFY(!w.panels[6]->isHidden());
        QCOMPARE(LastEvent(w.game.get())->IdTipo(), QStringLiteral("STATUS_GIOCATORE"));
        // six on court: the clock waits until one leaves
        QVERIFY(!w.game->CanStartTimer());
        QCOMPARE(w.benchOrder(), QList<int>({9, 11}));
    }

    void aFrameBackOnTheBenchTakesItsPlaceByNumber() {
        Workspace w;
        QCOMPARE(w.benchOrder(), QList<int>({9, 10, 11}));
        const int frameHeight = w.frames[5]->height();
        QXEventi::CreaEventoPlayerCambiaStatus(w.player(6), sgInCampo, w.game->GetCurrentQuarter());
        QXEventi::CreaEventoPlayerCambiaStatus(w.player(2), sgInBench, w.game->GetCurrentQuarter());
        QCOMPARE(w.benchOrder(), QList<int>({6, 9, 11}));
        QXEventi::CreaEventoPlayerCambiaStatus(w.player(6), sgInBench, w.game->GetCurrentQuarter());
        QCOMPARE(w.benchOrder(), QList<int>({6, 9, 10, 11}));
        QCOMPARE(w.bench->minimumHeight(), 4 * frameHeight);
    }

    // The panel of a sent-off player is lent to the dialog; "Substitution" there brings the player back
    // to the bench, which closes the dialog and returns the panel, hidden, to its place on the court.
    void theInactiveDialogReturnsThePanelToItsPlace_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("substitute");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("statusAfter");
        QTest::newRow("sent off, substituted")
            << int(sgEspulso) << true << "Player's situation: Sent off" << int(sgInBench);
        QTest::newRow("injured, closed")
            << int(sgInfortunato) << false << "Player's situation: Injuried" << int(sgInfortunato);
    }
    void theInactiveDialogReturnsThePanelToItsPlace() {
        QFETCH(int, status);
        QFETCH(bool, substitute);
        QFETCH(QString, caption);
        QFETCH(int, statusAfter);
        Workspace w;
        QXEventi::CreaEventoPlayerCambiaStatus(w.player(3), TStatusPlayer(status),
                                               w.game->GetCurrentQuarter());
        QVERIFY(w.panels[3]->isHidden());
        QString seenCaption;
        bool lent = false;
        TModalCloser closer([&](QDialog& dialog) {
            seenCaption = dialog.windowTitle();
            lent = w.panels[3]->parentWidget() == &dialog && w.panels[3]->isVisible();
            if (substitute)
                QTest::mouseClick(w.panels[3]->substitution, Qt::LeftButton);
            else
                dialog.close();
        });
        QTest::mouseClick(w.button(3), Qt::LeftButton);
        QVERIFY(closer.Acted());
        QVERIFY(lent);
        QCOMPARE(seenCaption, caption);
        QCOMPARE(int(w.player(3)->StatusEnum()), statusAfter);
        QCOMPARE(w.panels[3]->parentWidget(), &w.court);
        QCOMPARE(w.court.layout()->indexOf(w.panels[3]), 3);
        QVERIFY(w.panels[3]->isHidden());
        if (substitute) {
            QVERIFY(!w.frames[3]->isHidden());
            QCOMPARE(w.button(3)->defaultAction(), w.frames[3]->acEntra);
        }
    }

    void aPlayerWithoutPanelShowsNoDialog() {
        Workspace w;
        QXEventi::CreaEventoPlayerCambiaStatus(w.player(3), sgEspulso, w.game->GetCurrentQuarter());
        w.player(3)->SetFrameInCampo(nullptr);
        FPlayerInactive::ShowPlayerInactive(w.player(3));
        QVERIFY(!QApplication::activeModalWidget());
    }

    // COURTLOG_RENDER_DIR=<folder>: a bench column as a PNG file, to be looked at.
    void render() {
        const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (folder.isEmpty()) QSKIP("COURTLOG_RENDER_DIR not set");
        Workspace w;
        w.game->Team()->SetJersey_Color(0x8B4513);
        w.game->Team()->SetNumber_Color(0xFFFFFF);
        Record(w.player(6), QStringLiteral("OK_T3"));
        Record(w.player(6), QStringLiteral("KO_PF"));
        QXEventi::CreaEventoPlayerCambiaStatus(w.player(2), sgEspulso, w.game->GetCurrentQuarter());
        for (TfmRiserva* frame : std::as_const(w.frames)) {
            frame->UpdateGUI();
            frame->Assign(frame->Player());
        }
        w.frames[5]->Activate();
        w.benchBox.resize(340, 200);
        QTest::qWait(0);
        w.benchBox.grab().save(folder + QStringLiteral("/bench.png"));
    }
};

QTEST_MAIN(TestFRiserva)
#include "tst_FRiserva.moc"
