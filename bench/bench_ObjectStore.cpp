// One object store: 100,000 objects added to its cache, found by Id and taken out again, and the same
// finds in a store of 1,000 objects, measured in the same run. Finding must stay logarithmic: the find
// in the large store is judged against the find in the small one. Prints the least, median and
// greatest time of the rounds and the ratios of the least and of the medians.

#include "model/QXFakeConnector.h"
#include "BenchRuns.h"

#include "persistence/library/VaultStartup.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/object/VaultObject.h"
#include "persistence/object/VaultObjectStore.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextStream>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int LargeCount = 100000;
constexpr int SmallCount = 1000;
constexpr int FindsPerRound = 200000;
constexpr int Rounds = 9;

class TBenchCached : public TVaultObject {
    COURTLOG_CLASSINFO(TBenchCached)
protected:
    TBenchCached() = default;
};

COURTLOG_DEFINE_CLASSINFO(TBenchCached, TVaultObject, ([] { return new TBenchCached; }))

struct Population {
    std::vector<TVaultPtr<TVaultObject>> objects;
    // The Ids in a shuffled order, so that finds do not walk the tree in key order.
    std::vector<QString> lookups;
};

Population populate(TVaultConnector* connector, int count) {
    Population population;
    population.objects.reserve(size_t(count));
    std::mt19937 random(count);
    for (int i = 0; i < count; ++i) {
        TVaultPtr<TVaultObject> object(TVaultObject::Create<TBenchCached>(connector));
        object->SetId(QStringLiteral("{%1-4B2C-9A7E-%2}")
                          .arg(random(), 8, 16, QLatin1Char('0'))
                          .arg(i, 12, 10, QLatin1Char('0')));
        object->State().PersistentId = object->Id();
        population.lookups.push_back(object->Id());
        population.objects.push_back(std::move(object));
    }
    std::shuffle(population.lookups.begin(), population.lookups.end(), random);
    return population;
}

// Nanoseconds per find, over FindsPerRound finds cycling through the Ids.
BenchRuns::Spread timeFinds(const TVaultObjectStore* store, const std::vector<QString>& lookups) {
    int missed = 0;
    BenchRuns::Spread spread = BenchRuns::timeRounds(Rounds, [&] {
        for (int i = 0; i < FindsPerRound; ++i)
            missed += store->Find(lookups[size_t(i) % lookups.size()]) == nullptr;
    });
    if (missed) {
        std::fprintf(stderr, "%d finds missed\n", missed);
        std::exit(1);
    }
    const double scale = 1e6 / FindsPerRound;
    return {spread.min * scale, spread.median * scale, spread.max * scale};
}

// The same finds in a plain QHash of the same Ids: what the memory of the machine costs a lookup at
// each size, whatever the container. The store is judged against it at the same size too.
BenchRuns::Spread timePlainFinds(const std::vector<QString>& ids, const std::vector<QString>& lookups) {
    QHash<QString, const QString*> plain;
    plain.reserve(qsizetype(ids.size()));
    for (const QString& id : ids)
        plain.insert(id, &id);
    int missed = 0;
    BenchRuns::Spread spread = BenchRuns::timeRounds(Rounds, [&] {
        for (int i = 0; i < FindsPerRound; ++i)
            missed += plain.value(lookups[size_t(i) % lookups.size()]) == nullptr;
    });
    if (missed) std::exit(1);
    const double scale = 1e6 / FindsPerRound;
    return {spread.min * scale, spread.median * scale, spread.max * scale};
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    VaultStartup::VaultStartup();
    VaultMetadata::VaultRegisterClasses({&TBenchCached::StaticClassInfo()});
    VaultModelTable::AddClass(VaultMetadata::GlobalModel()->ClassMetadatas(), {"TBenchCached", "", {}});

    TQXFakeConnector connector;
    Population large = populate(&connector, LargeCount);
    Population small = populate(&connector, SmallCount);
    TVaultObjectStores stores;
    TVaultObjectStore* largeStore = stores.AddObjectStore();
    TVaultObjectStore* smallStore = stores.AddObjectStore();

    // Milliseconds to pass every object of the population to the store operation.
    const auto timeEach = [](Population& population, TVaultObjectStore* store,
                             void (TVaultObjectStore::*operation)(TVaultObject*)) {
        return BenchRuns::timeRounds(1,
                                     [&] {
                                         for (auto& object : population.objects)
                                             (store->*operation)(object.get());
                                     })
            .min;
    };
    std::vector<double> addTimes, removeTimes;
    BenchRuns::Spread largeFind, smallFind;
    for (int round = 0; round < Rounds; ++round) {
        addTimes.push_back(timeEach(large, largeStore, &TVaultObjectStore::AddToCache));
        timeEach(small, smallStore, &TVaultObjectStore::AddToCache);
        if (round == 0) {
            largeFind = timeFinds(largeStore, large.lookups);
            smallFind = timeFinds(smallStore, small.lookups);
        }
        removeTimes.push_back(timeEach(large, largeStore, &TVaultObjectStore::RemoveFromCache));
        timeEach(small, smallStore, &TVaultObjectStore::RemoveFromCache);
    }
    out << "object store: " << LargeCount << " objects, " << Rounds << " rounds, milliseconds\n";
    for (const auto& [label, times] : {std::pair{"add", &addTimes}, std::pair{"remove", &removeTimes}}) {
        const BenchRuns::Spread spread = BenchRuns::spreadOf(*times);
        out << QStringLiteral("%1 %2 objects  min %3 median %4 max %5\n")
                   .arg(QLatin1String(label), -6)
                   .arg(LargeCount)
                   .arg(spread.min, 7, 'f', 2)
                   .arg(spread.median, 7, 'f', 2)
                   .arg(spread.max, 7, 'f', 2);
    }
    out << "find, nanoseconds each (judged: within 3x)\n";
    out << BenchRuns::ratioLine("find in 100,000", largeFind, "find in 1,000", smallFind);
    // Ids stored in the objects' order, looked up in the shuffled one, as the store sees them.
    std::vector<QString> largeIds, smallIds;
    for (const auto& object : large.objects)
        largeIds.push_back(object->Id());
    for (const auto& object : small.objects)
        smallIds.push_back(object->Id());
    const BenchRuns::Spread plainLarge = timePlainFinds(largeIds, large.lookups);
    const BenchRuns::Spread plainSmall = timePlainFinds(smallIds, small.lookups);
    out << "for reference, a plain QHash of the same Ids\n";
    out << BenchRuns::ratioLine("QHash 100,000", plainLarge, "QHash 1,000", plainSmall);
    out << BenchRuns::ratioLine("store 100,000", largeFind, "QHash 100,000", plainLarge);
    return 0;
}
