// Records 5,000 events into one game through the event agents and saves the game, printing what each
// costs. Recording must take constant time per event; saving must stay close to writing the same
// number of XML elements by hand.

#include "core/NVMultiLanguage.h"
#include "model/MScoring.h"
#include "model/QXEventi.h"
#include "model/QXFakeConnector.h"
#include "persistence/NVVaultObject.h"
#include "persistence/VaultClasses.h"
#include "persistence/VaultObjectStream.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kEvents = 5000;
constexpr int kTrials = 5;
// The events cycle through 8 kinds and 20 players, and kinds differ in cost (a basket recomputes the
// points, an assist does not): a window of whole cycles, 40 events, compares like with like. The first
// window holds the 10th event, the last one the 5,000th.
constexpr int kWindow = 40;

TVaultPtr<TQXGame> newGame() {
    TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
    game->SetSeason("2026");
    game->SetCompetition("League");
    game->SetTurn("1");
    game->SetPlace("Arena");
    for (TQXTeam* team : {game->Team(), game->Opponents()})
        for (int i = 0; i < 10; ++i) {
            TVaultPtr<TQXPlayer> player(TVaultObject::Create<TQXPlayer>(QXFakeConnector::FakeConnector()));
            player->SetId(QString::number(i + 1));
            player->SetPlayerName("Player");
            player->SetPlayerSurname(QString::number(i + 1));
            player->SetNumber(i + 4);
            team->AddPlayer(player.get());
            player.release();
        }
    game->SetDoubleTeam(true);
    return game;
}

// Records the events one by one; answers the cost of each in nanoseconds.
std::vector<qint64> recordEvents(TQXGame* game) {
    static const char* const codes[] = {"OK_T2", "KO_T2", "OK_AST", "OK_DEF",
                                        "OK_T1", "KO_TO", "OK_ST",  "OK_T3"};
    std::vector<qint64> costs;
    costs.reserve(kEvents);
    QElapsedTimer timer;
    for (int i = 0; i < kEvents; ++i) {
        TQXTeam* team = i % 2 ? game->Opponents() : game->Team();
        TQXPlayer* player = team->Players((i / 2) % team->PlayersCount());
        timer.start();
        QXEventi::CreaEventoPlayerIncProp(player, codes[i % 8], 1, game->GetCurrentQuarter());
        costs.push_back(timer.nsecsElapsed());
    }
    return costs;
}

// The mean cost of the window of events that starts at first.
qint64 windowMean(const std::vector<qint64>& costs, int first) {
    qint64 sum = 0;
    for (int i = first; i < first + kWindow; ++i) sum += costs[size_t(i)];
    return sum / kWindow;
}

qint64 median(std::vector<qint64> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The saved document's elements and texts, in document order, to be written again by hand.
struct XmlToken {
    QXmlStreamReader::TokenType type;
    QString text;
};

std::vector<XmlToken> readTokens(const QString& fileName) {
    std::vector<XmlToken> tokens;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return tokens;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        const auto type = reader.readNext();
        if (type == QXmlStreamReader::StartElement)
            tokens.push_back({type, reader.name().toString()});
        else if (type == QXmlStreamReader::EndElement)
            tokens.push_back({type, QString()});
        else if (type == QXmlStreamReader::Characters && !reader.isWhitespace())
            tokens.push_back({type, reader.text().toString()});
    }
    return tokens;
}

int countElements(const std::vector<XmlToken>& tokens) {
    return int(std::count_if(tokens.begin(), tokens.end(),
                             [](const XmlToken& t) { return t.type == QXmlStreamReader::StartElement; }));
}

// The same elements and texts written by a plain writer into a file, as the document is.
qint64 plainWriterPass(const std::vector<XmlToken>& tokens, const QString& fileName) {
    QElapsedTimer timer;
    timer.start();
    QSaveFile file(fileName);
    file.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    for (const XmlToken& t : tokens) {
        if (t.type == QXmlStreamReader::StartElement)
            writer.writeStartElement(t.text);
        else if (t.type == QXmlStreamReader::EndElement)
            writer.writeEndElement();
        else
            writer.writeCharacters(t.text);
    }
    writer.writeEndDocument();
    file.commit();
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    MScoring::RegisterClasses();
    NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    ScopedFormatSettings settings(FormatSettings::Invariant());
    NVVaultObject::SetObjectRecordFilers(
        [](QIODevice* s, TVaultObject* o) { VaultObjectStream::WriteObjectToStream(s, o); },
        [](QIODevice* s, TVaultObject* o) { VaultObjectStream::ReadObjectFromStream(s, o); });

    std::vector<qint64> early, middle, late;
    QElapsedTimer total;
    qint64 recordTotal = 0;
    TVaultPtr<TQXGame> game;
    for (int trial = 0; trial < kTrials; ++trial) {
        game = newGame();
        total.start();
        const std::vector<qint64> costs = recordEvents(game.get());
        recordTotal += total.nsecsElapsed();
        early.push_back(windowMean(costs, 0));
        middle.push_back(windowMean(costs, kEvents / 2 - kWindow));
        late.push_back(windowMean(costs, kEvents - kWindow));
    }
    const double tenth = double(median(early));
    const double last = double(median(late));
    std::printf("record: %d events x %d games, %.1f ms per game\n", kEvents, kTrials,
                double(recordTotal) / kTrials / 1e6);
    std::printf("record: mean of events 1-40 %.1f us, 2461-2500 %.1f us, 4961-5000 %.1f us, "
                "ratio 5000th/10th %.2f (limit 1.50)\n",
                tenth / 1e3, double(median(middle)) / 1e3, last / 1e3, last / tenth);

    QTemporaryDir dir;
    const QString fileName = dir.filePath("bench.qxgame");
    try {
        game->SaveToFile(fileName);
        const std::vector<XmlToken> tokens = readTokens(fileName);
        const int elements = countElements(tokens);
        // Interleaved, so that a busy moment of the machine weighs on both alike.
        std::vector<qint64> saves, plain;
        for (int trial = 0; trial < 7; ++trial) {
            total.start();
            game->SaveToFile(fileName);
            saves.push_back(total.nsecsElapsed());
            plain.push_back(plainWriterPass(tokens, dir.filePath("plain.xml")));
        }
        const double save = double(median(saves));
        const double writer = double(median(plain));
        std::printf("save: %d elements, %.1f ms; plain writer %.1f ms; ratio %.2f (limit 3.00)\n", elements,
                    save / 1e6, writer / 1e6, save / writer);
    } catch (const EVaultStreamError& e) {
        std::printf("save: not measured (%s)\n", qPrintable(e.Message()));
    }
    return 0;
}
