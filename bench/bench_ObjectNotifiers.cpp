// 10,000 change notifications of a game through 50 notifiers on the global list, against 50 plain
// std::functions called 10,000 times. Prints the least, median and greatest time of the rounds and the
// ratios.
#include "BenchRuns.h"

#include "model/MScoring.h"
#include "model/QXFakeConnector.h"
#include "persistence/object/VaultObjectNotifiers.h"

#include <QCoreApplication>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {
constexpr int Rounds = 15;
constexpr int Changes = 10000;
// Every change should reach each listener once, so one round makes 10,000 x 50 = 500,000 calls on
// either side.
constexpr int Listeners = 50;
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    MScoring::RegisterClasses();
    TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));

    // The callbacks hold this counter by reference, so it has to outlive the notifiers.
    long heard = 0;
    std::vector<TVaultObjectNotifier*> notifiers;
    for (int i = 0; i < Listeners; ++i) {
        auto* notifier = new TVaultObjectNotifier(&TQXGame::StaticClassInfo(), false);
        notifier->OnObjectChanged = [&heard](TVaultObject*) { ++heard; };
        notifiers.push_back(notifier);
    }
    const BenchRuns::Spread notify = BenchRuns::timeRounds(Rounds, [&] {
        for (int change = 0; change < Changes; ++change)
            VaultNotifyObject(game.get(), TVaultObjectNotification::onChanged);
    });
    // The vector holds plain pointers, so the notifiers are deleted by hand, outside the timed
    // rounds and before the other side is measured.
    for (TVaultObjectNotifier* notifier : notifiers)
        delete notifier;

    long called = 0;
    // Same signature and same counting body as the notifiers' callbacks, so the times differ by
    // the cost of reaching the listeners.
    std::vector<std::function<void(TVaultObject*)>> plain;
    for (int i = 0; i < Listeners; ++i)
        plain.emplace_back([&called](TVaultObject*) { ++called; });
    const BenchRuns::Spread functions = BenchRuns::timeRounds(Rounds, [&] {
        for (int change = 0; change < Changes; ++change)
            for (const auto& f : plain)
                f(game.get());
    });

    // Both counts come to 15 x 500,000 = 7,500,000 when no notification is lost or doubled.
    // Otherwise the two sides did unequal work, and the program fails without printing a ratio.
    if (heard != called) {
        out << "the notifiers heard " << heard << " changes, the functions were called " << called
            << " times\n";
        return 1;
    }
    out << Changes << " changes x " << Listeners << " listeners, " << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("notifiers", notify, "plain functions", functions);
    return 0;
}
