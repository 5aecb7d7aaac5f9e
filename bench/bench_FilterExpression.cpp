// A dataset filter over 5,000 rows of ten fields against the same test written by hand in C++, both
// reading the rows' QVariants: the bare filter text, and the client dataset switching it on (its shown
// rows rebuilt and counted). Prints the least, median and greatest time of the rounds and the ratios.
#include "BenchRuns.h"
#include "ClientRows.h"

#include "platform/db/ClientDataSet.h"
#include "platform/db/FilterExpression.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

constexpr int Rounds = 15;
// All three timings make this many passes a round, so their figures compare directly: 20 passes
// over 5,000 rows is 100,000 row tests.
constexpr int PassesPerRound = 20;

// Lends the filter one packet row at a time without copying it. Point values at a row before any
// FieldValue call: neither the pointer nor the index is checked.
struct RowView : IFilterRow {
    const std::vector<QVariant>* values = nullptr;
    const QVariant& FieldValue(int field) const override { return (*values)[size_t(field)]; }
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const TDataPacket packet = ClientRows::packet();
    const QString text = QStringLiteral(
        "IdGameTime = '1T'and ((Category = 1) or (Category = 2)) and not (Points < 1500) and Active = true");
    TFilterExpression filter(text);
    filter.Bind(packet.FieldDefs);

    int matched = 0;
    const BenchRuns::Spread own = BenchRuns::timeRounds(Rounds, [&] {
        RowView view;
        for (int pass = 0; pass < PassesPerRound; ++pass) {
            // Starts again at each pass, so the count left at the end is that of one pass and can
            // be held against the other two.
            matched = 0;
            for (const TPacketRow& row : packet.Rows) {
                view.values = &row.Values;
                matched += filter.Matches(view);
            }
        }
    });

    int handMatched = 0;
    const QString quarter = QStringLiteral("1T");
    const BenchRuns::Spread hand = BenchRuns::timeRounds(Rounds, [&] {
        for (int pass = 0; pass < PassesPerRound; ++pass) {
            handMatched = 0;
            for (const TPacketRow& row : packet.Rows) {
                const std::vector<QVariant>& v = row.Values;
                // The positions 1, 2, 4 and 7 are written out by hand and must follow the packet's
                // column order, as the filter's names do.
                if (v[1].isNull() || v[1].toString() != quarter) continue;
                if (v[2].isNull() || (v[2].toInt() != 1 && v[2].toInt() != 2)) continue;
                // A null Points passes, unlike a null in the other three fields: the comparison is
                // false and the "not" turns it true. So 1499 is dropped, while 1500 and null stay.
                if (!v[4].isNull() && v[4].toInt() < 1500) continue;
                if (v[7].isNull() || !v[7].toBool()) continue;
                ++handMatched;
            }
        }
    });

    TClientDataSet cds;
    cds.SetData(packet);
    cds.SetFilter(text);
    int cdsMatched = 0;
    const BenchRuns::Spread client = BenchRuns::timeRounds(Rounds, [&] {
        for (int pass = 0; pass < PassesPerRound; ++pass) {
            cds.SetFiltered(true);
            cdsMatched = cds.RecordCount();
            // Switched off again so that the next pass has a filter to switch on; this cost is
            // part of the timing.
            cds.SetFiltered(false);
        }
    });

    // Differing counts would mean the three did different work, so no ratio is printed.
    if (matched != handMatched || cdsMatched != handMatched) {
        out << "the filter found " << matched << " rows, the client dataset " << cdsMatched
            << ", the hand-written test " << handMatched << "\n";
        return 1;
    }
    out << "filter: " << ClientRows::RowCount << " rows x 10 fields, " << matched << " rows pass, "
        << PassesPerRound << " passes a round\n";
    out << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("filter text", own, "hand-written test", hand);
    out << BenchRuns::ratioLine("client dataset filter", client, "hand-written test", hand);
    return 0;
}
