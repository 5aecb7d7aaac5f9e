// The chronology of a game of 5,000 recorded events in four quarters: the form opened (its rows built,
// the grid and the game-flow chart bound) and switched through every quarter and every kind of events,
// against building the same rows into a plain QStandardItemModel and switching a QSortFilterProxyModel
// through the same quarters and kinds, in the same run. Prints the least, median and greatest time of
// the rounds and the ratio.

#include "BenchRuns.h"
#include "WidgetBenchMain.h"
#include "RecordedGame.h"

#include "controls/edits/NVXRadioGroup.h"
#include "model/MScoring.h"
#include "platform/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "reports/views/FCronologiaPartita.h"

#include <QApplication>
#include <QListWidget>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

constexpr int kEvents = 5000;
constexpr int kQuarters = 4;
constexpr int kRounds = 5;

TVaultPtr<TQXGame> fourQuarterGame() {
    TVaultPtr<TQXGame> game = RecordedGame::newGame();
    game->Team()->SetLable(QStringLiteral("OWN"));
    game->Opponents()->SetLable(QStringLiteral("OPP"));
    for (int quarter = 0; quarter < kQuarters; ++quarter) {
        if (quarter > 0) game->EndQuarter();
        RecordedGame::recordEvents(game.get(), kEvents / kQuarters);
    }
    return game;
}

// The form as the main window opens it, then every quarter with every kind of events; answers the rows
// shown over all the switches.
qint64 chronology(TQXGame* game) {
    TfmCronologiaPartita form;
    form.SetPartita(game);
    form.resize(1280, 800);
    form.show();
    auto* quarters = form.findChild<QListWidget*>(QStringLiteral("lbQuarters"));
    auto* filter = form.findChild<TNVXRadioGroup*>(QStringLiteral("rgFiltro"));
    qint64 rows = 0;
    for (int quarter = 0; quarter < quarters->count(); ++quarter) {
        quarters->setCurrentRow(quarter);
        for (int kind = FCronologiaPartita::feImportant; kind <= FCronologiaPartita::feAll; ++kind) {
            filter->SetItemIndex(kind);
            rows += form.cdsEvents()->RecordCount();
        }
    }
    return rows;
}

// The same rows in a plain model: the texts and numbers the chronology's dataset holds, computed the
// same way, then a proxy switched through the quarters and kinds.
qint64 plain(TQXGame* game) {
    QStandardItemModel model;
    const QString ownId = game->Team()->Id();
    const QString opponentsId = game->Opponents()->Id();
    const QHash<QString, int> starts = FCronologiaPartita::QuarterStarts(game);
    const QDateTime gameStart = DateTime::ToQDateTime(game->Date_Time());
    int teamTotal = 0;
    int opponentsTotal = 0;
    enum { cQuarter, cCategory, cCount };
    for (int i = 0; i < game->EventsCount(); ++i) {
        const TQXEvent* event = game->Events(i);
        const TQXEventType* type = game->FindEventType(event->IdTipo());
        const int points = FCronologiaPartita::EventPoints(event);
        const QString teamId = event->IdTeamPlayer();
        const int teamPoints = !teamId.isEmpty() && teamId == ownId ? points : 0;
        const int opponentsPoints =
            !teamId.isEmpty() && teamId != ownId && teamId == opponentsId ? points : 0;
        teamTotal += teamPoints;
        opponentsTotal += opponentsPoints;
        QList<QStandardItem*> row;
        const auto add = [&row](const QVariant& value) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::DisplayRole);
            row << item;
        };
        add(event->IdGameTime());
        add(type ? type->Category() : 0);
        add(event->Id());
        add(DateTime::ToQDateTime(event->UpdateTimeStamp()));
        add(event->Description());
        add(DateTime::ToQDateTime(event->EventDateTime()));
        add(event->EventTime());
        add(teamId);
        add(event->IdPlayer());
        add(event->IdTipo());
        add(event->TempoAsString());
        add(event->TimerAsString());
        add(type ? type->Description() : event->IdTipo());
        add(event->PlayerAsString());
        add(event->TeamAsString());
        const TQXProperty* property = event->EventPropertyCount() > 0 ? event->EventProperty(0) : nullptr;
        add(property ? property->Id() : QString());
        add(property ? property->Description() : QString());
        add(property ? property->PropType() : QString());
        add(property ? property->PropName() : QString());
        add(property ? property->PropValue() : QString());
        add(teamPoints);
        add(teamTotal);
        add(opponentsPoints);
        add(opponentsTotal);
        add(gameStart.addSecs(starts.value(event->IdGameTime()) + event->EventTime()));
        model.appendRow(row);
    }
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    qint64 rows = 0;
    for (int quarter = 0; quarter < game->QuartersCount(); ++quarter) {
        const QString id = game->Quarters(quarter)->Id();
        for (int kind = FCronologiaPartita::feImportant; kind <= FCronologiaPartita::feAll; ++kind) {
            const QString categories[] = {QStringLiteral("^[12]$"), QStringLiteral("^1$"),
                                          QStringLiteral("^2$"), QStringLiteral(".*")};
            // the quarter first, then the kind within it, as the dataset's filter reads
            proxy.setFilterKeyColumn(cQuarter);
            proxy.setFilterFixedString(id);
            QSortFilterProxyModel kinds;
            kinds.setSourceModel(&proxy);
            kinds.setFilterKeyColumn(cCategory);
            kinds.setFilterRegularExpression(categories[kind]);
            rows += kinds.rowCount();
        }
    }
    return rows;
}

int run() {
    QTextStream out(stdout);
    TVaultPtr<TQXGame> game = fourQuarterGame();
    const qint64 shown = chronology(game.get());
    const qint64 plainShown = plain(game.get());
    if (shown != plainShown) {
        out << "the chronology showed " << shown << " rows over the switches, the plain model " << plainShown
            << "\n";
        return 1;
    }
    // Interleaved, so that a busy moment of the machine weighs on both alike.
    std::vector<double> formTimes, plainTimes;
    for (int round = 0; round < kRounds; ++round) {
        formTimes.push_back(BenchRuns::timeRounds(1, [&] { chronology(game.get()); }).min);
        plainTimes.push_back(BenchRuns::timeRounds(1, [&] { plain(game.get()); }).min);
    }
    out << "chronology of a game of " << game->EventsCount() << " events in " << game->QuartersCount()
        << " quarters, opened and switched through " << game->QuartersCount() * 4
        << " quarter and kind choices (" << shown << " rows shown in all)\n";
    out << kRounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("chronology form", BenchRuns::spreadOf(formTimes),
                                "QStandardItemModel + proxy", BenchRuns::spreadOf(plainTimes));
    out << "aim: within 3x\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    return WidgetBenchMain::exec(argc, argv, run);
}
