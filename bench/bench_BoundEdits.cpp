// Bound edits against edits whose labels are placed by hand: moving and resizing 200 edits on a shown
// panel, where each bound edit's label follows through its event filter and each plain edit's label is
// moved by the same loop.
#include "BenchRuns.h"
#include "WidgetBenchMain.h"

#include "controls/edits/NVXCtrls.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextStream>

#include <memory>

namespace {

constexpr int Rounds = 200;
constexpr int Count = 200;
constexpr int Columns = 10;

// Where edit i goes in round r: the grid shifts and the edits widen and narrow from round to round.
QRect placeOf(int i, int r) {
    const int shift = r % 7;
    return {10 + (i % Columns) * 130 + shift, 30 + (i / Columns) * 44 + shift, 100 + (r % 3) * 10,
            21 + r % 2};
}

std::unique_ptr<QWidget> panel() {
    auto window = std::make_unique<QWidget>();
    window->resize(Columns * 130 + 40, (Count / Columns) * 44 + 60);
    return window;
}

BenchRuns::Spread boundRounds() {
    const auto window = panel();
    QList<TNVXEdit*> edits;
    for (int i = 0; i < Count; ++i) {
        auto* edit = new TNVXEdit(window.get());
        edit->setGeometry(placeOf(i, 0));
        edit->SetBoundCaption(QStringLiteral("Field %1").arg(i));
        edits << edit;
    }
    window->show();
    int r = 1;
    return BenchRuns::timeRounds(Rounds, [&] {
        for (int i = 0; i < Count; ++i)
            edits.at(i)->setGeometry(placeOf(i, r));
        ++r;
    });
}

BenchRuns::Spread plainRounds() {
    const auto window = panel();
    QList<QLineEdit*> edits;
    QList<QLabel*> labels;
    for (int i = 0; i < Count; ++i) {
        edits << new QLineEdit(window.get());
        auto* label = new QLabel(QStringLiteral("Field %1").arg(i), window.get());
        label->resize(label->sizeHint());
        labels << label;
    }
    window->show();
    int r = 1;
    return BenchRuns::timeRounds(Rounds, [&] {
        for (int i = 0; i < Count; ++i) {
            const QRect place = placeOf(i, r);
            edits.at(i)->setGeometry(place);
            labels.at(i)->move(place.x(), place.y() - 1 - labels.at(i)->height());
        }
        ++r;
    });
}

int run() {
    // the plain pass first, then the bound one, then the plain one again: the better plain figure counts
    const BenchRuns::Spread plainFirst = plainRounds();
    const BenchRuns::Spread bound = boundRounds();
    const BenchRuns::Spread plainAgain = plainRounds();
    const BenchRuns::Spread& plain = plainAgain.median < plainFirst.median ? plainAgain : plainFirst;
    QTextStream out(stdout);
    out << "moving and resizing " << Count << " edits with their labels, " << Rounds
        << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("bound edits", bound, "QLineEdit + QLabel by hand", plain);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
