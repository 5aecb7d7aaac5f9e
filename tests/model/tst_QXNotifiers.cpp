// A listener following a game hears every change of any of the game's objects, owned ones included.

#include "ModelFixture.h"

#include "persistence/object/VaultObjectNotifiers.h"
#include "platform/DateTime.h"

#include <QTest>

#include <functional>

using ModelFixture::Make;

namespace {
// Each change acts on one object of the game and answers it.
using Change = std::function<TVaultObject*(TQXGame*)>;
// The list is a local static, built on the first call and shared afterwards. The data function and
// the test both go through it, so an index means the same change in both.
const std::vector<std::pair<const char*, Change>>& changes() {
    static const std::vector<std::pair<const char*, Change>> list{
        {"game competition",
         [](TQXGame* g) {
             g->SetCompetition(QStringLiteral("Cup"));
             return g;
         }},
        {"game status",
         [](TQXGame* g) {
             g->SetStatusEnum(spInCorso);
             return g;
         }},
        {"team coach",
         [](TQXGame* g) {
             g->Team()->SetCoach(QStringLiteral("Coach"));
             return g->Team();
         }},
        {"opponents' points",
         [](TQXGame* g) {
             g->Opponents()->SetPoints(12);
             return g->Opponents();
         }},
        {"player height",
         [](TQXGame* g) {
             // The player is added while the notifier is already listening, so the heard list may
             // hold reports from the adding as well as from the new height.
             TQXPlayer* p = ModelFixture::AddPlayer(g->Team(), QStringLiteral("P1"));
             p->SetHeight(201);
             return p;
         }},
        {"quarter timer",
         [](TQXGame* g) {
             TQXQuarter* q = g->NewQuarter();
             q->SetTimer(DateTime::EncodeTime(0, 9, 12, 0));
             return q;
         }},
        {"event time",
         [](TQXGame* g) {
             g->NewQuarter();
             TQXEvent* e = ModelFixture::AddEvent(g, QStringLiteral("T"), 10);
             e->SetEventTime(42);
             return e;
         }},
    };
    return list;
}
} // namespace

class TestQXNotifiers : public ModelFixture::ModelTest {
    Q_OBJECT

private slots:
    void everyChangeOfAGameObjectIsHeard_data() {
        QTest::addColumn<int>("change");
        // A row carries only the index of its change, because an int needs no metatype
        // registration to travel through a test data column.
        for (size_t i = 0; i < changes().size(); ++i)
            QTest::newRow(changes()[i].first) << int(i);
    }
    void everyChangeOfAGameObjectIsHeard() {
        QFETCH(int, change);
        auto game = Make<TQXGame>();
        std::vector<const TVaultObject*> heard;
        // The listener is created after the game, and its callback only appends to a local vector.
        auto* notifier = new TVaultObjectNotifier(nullptr, true);
        notifier->OnObjectChanged = [&](TVaultObject* o) { heard.push_back(o); };
        TVaultObject* const changed = changes()[size_t(change)].second(game.get());
        const auto last = std::find(heard.rbegin(), heard.rend(), changed);
        // QVERIFY2 returns from the function when it fails, so the notifier is deleted before the
        // checks. Left alive, it would keep a lambda that refers to a vector already gone.
        delete notifier;
        QVERIFY2(last != heard.rend(), qPrintable(changed->ClassName()));
        // The game hears about its parts too: its owner chain changed with them.
        QVERIFY(std::find(heard.begin(), heard.end(), game.get()) != heard.end());
    }

    void aListenerWithoutOwnedObjectsHearsOnlyTheGame() {
        auto game = Make<TQXGame>();
        QStringList heard;
        auto* notifier = new TVaultObjectNotifier(nullptr, false);
        notifier->OnObjectChanged = [&](TVaultObject* o) { heard << o->ClassName(); };
        game->Team()->SetCoach(QStringLiteral("Coach"));
        delete notifier;
        // The whole list is compared, so a second report of the game fails the test just as a
        // report of the team would, although the coach is set on the team.
        QCOMPARE(heard, QStringList{"TQXGame"});
    }
};

QTEST_GUILESS_MAIN(TestQXNotifiers)
#include "tst_QXNotifiers.moc"
