#pragma once

#include "app/main/FMainModern.h"
#include "app/live/FPlayer.h"
#include "app/live/FRiserva.h"
#include "app/live/FTabellone.h"

#include "model/EngineFixture.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QSize>
#include <QTest>

#include <algorithm>
#include <memory>

// The main window as the scout sees it, with a game built into its workspace the way opening a game
// builds it: the tests of the live panels look at them where the window puts them.
namespace MainWindowFixture {

// The client area the window was designed for.
constexpr int DesignClientWidth = 1441;
constexpr int DesignClientHeight = 771;

// The client area of the window maximized on the two smallest screens the program supports, 1024 x 768
// and 1366 x 768, under its title and beside its bars.
constexpr QSize SmallestClient(934, 700);
constexpr QSize WideClient(1276, 700);

// The rows of a test read on both screens, in one- and two-team games: columns "client" (QSize) and
// "doubleTeam" (bool).
inline void AddScreenRows() {
    QTest::addColumn<QSize>("client");
    QTest::addColumn<bool>("doubleTeam");
    QTest::newRow("1024 x 768, one team") << SmallestClient << false;
    QTest::newRow("1024 x 768, two teams") << SmallestClient << true;
    QTest::newRow("1366 x 768, one team") << WideClient << false;
    QTest::newRow("1366 x 768, two teams") << WideClient << true;
}

struct Window {
    std::unique_ptr<TfmMain> form = std::make_unique<TfmMain>();

    explicit Window(QSize client = QSize(DesignClientWidth, DesignClientHeight)) {
        form->setWindowState(Qt::WindowNoState);
        form->show();
        form->setMinimumSize(0, 0);
        resizeClient(client.width(), client.height());
    }
    // The window made larger or smaller by what the client area lacks or has too much.
    void resizeClient(int width, int height) const {
        const QSize extra = form->size() - form->paClient->size();
        form->resize(QSize(width, height) + extra);
        QCoreApplication::processEvents();
    }
    // A game of `own` players (and `opponents` in a two-team game), the first five of each on court,
    // shown.
    TQXGame* open(bool doubleTeam, int own = 7, int opponents = 6) const {
        form->Partita = EngineFixture::MakeGame(own, doubleTeam ? opponents : 0);
        TQXGame* game = form->Partita.get();
        game->SetDoubleTeam(doubleTeam);
        EngineFixture::LineUp(game, game->Team(), 5);
        if (doubleTeam) EngineFixture::LineUp(game, game->Opponents(), 5);
        form->BuildWorkspace(game->Team(), game->Opponents());
        // as after opening a game: the commands follow the game's changes
        form->UpdateActions();
        QCoreApplication::processEvents();
        return game;
    }
    TfmTabellone* board() const { return dynamic_cast<TfmTabellone*>(form->Partita->FrameTabellone()); }
    // The scroll box that holds the team's bench lines: the right court column in a one-team game.
    QScrollArea* benchBox(const TQXTeam* team) const {
        if (!form->Partita->DoubleTeam()) return form->paCampoRight;
        return team == form->Partita->Team() ? form->sbBenchLeft : form->sbBenchRight;
    }
    static TfmPlayer* onCourt(TQXPlayer* player) { return dynamic_cast<TfmPlayer*>(player->FrameInCampo()); }
    static TfmRiserva* onBench(TQXPlayer* player) {
        return dynamic_cast<TfmRiserva*>(player->FrameInBench());
    }
    // The bench lines the scout sees in the box, top to bottom.
    static QList<TfmRiserva*> benchLines(const QScrollArea* box) {
        QList<TfmRiserva*> lines;
        for (TfmRiserva* line : box->widget()->findChildren<TfmRiserva*>(Qt::FindDirectChildrenOnly))
            if (line->isVisibleTo(box)) lines << line;
        std::sort(lines.begin(), lines.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
        return lines;
    }
    // Their jersey numbers, top to bottom.
    static QList<int> benchNumbers(const QScrollArea* box) {
        QList<int> numbers;
        for (const TfmRiserva* line : benchLines(box))
            numbers << line->Player()->Number();
        return numbers;
    }
};

} // namespace MainWindowFixture
