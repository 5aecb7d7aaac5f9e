#include "model/MScoring.h"

#include "model/QXConsts.h"
#include "model/QXFakeConnector.h"

#include "persistence/stream/VaultClasses.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

namespace {

const QByteArray kDeclaration = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A document written over an older one without cutting it may hold a second XML declaration: the
// document that counts starts there. Cuts the file down to it, leaving its bytes as they are; false
// (and the file untouched) when there is no second declaration.
bool cutToSecondDeclaration(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.readAll();
    file.close();
    const qsizetype first = bytes.indexOf(kDeclaration);
    if (first < 0) return false;
    const qsizetype second = bytes.indexOf(kDeclaration, first + kDeclaration.size());
    if (second < 0) return false;
    QSaveFile repaired(fileName);
    if (!repaired.open(QIODevice::WriteOnly)) return false;
    repaired.write(bytes.constData() + second, bytes.size() - second);
    return repaired.commit();
}

// Loads once; when that fails on a document with a second declaration, repairs it and loads again. Any
// other failure passes on as it came.
template <class Load> void loadRepairing(const QString& fileName, Load load) {
    try {
        load();
    } catch (const Exception&) {
        if (!cutToSecondDeclaration(fileName)) throw;
        load();
    }
}

// A figure of a document beyond what a game holds: no game wrote it, and sums and scores computed from
// it would overflow. It is refused under the name the document gives it, with the object it belongs to,
// so that whoever opens the file can find it there.
void checkFigure(const TNVVaultObject* owner, const QString& field, int value, int low, int high) {
    if (value >= low && value <= high) return;
    QString name = owner->Description();
    if (name.isEmpty()) name = owner->Id();
    // a game or rules not set up yet have neither
    if (name.isEmpty() && dynamic_cast<const TQXGame*>(owner)) name = QXConsts::MsgStrPartita();
    if (name.isEmpty() && dynamic_cast<const TQXScoring*>(owner)) name = QXConsts::MsgStrScoring();
    throw EVaultValidationError(Format(QXConsts::MsgValoreFuoriLimiti(), {field, name, value, low, high}));
}

template <TVaultAttributeType T>
void checkFigure(const TNVVaultObject* owner, QXSchema::Key<T> key, int value, int low, int high) {
    checkFigure(owner, key.Name(), value, low, high);
}

using MScoring::MaxCount;
using MScoring::MaxQuarterMinutes;
using MScoring::MaxWeight;

} // namespace

// --- figures a game holds --------------------------------------------------------------------------------

void TQXPlayer::CheckFigures() const {
    for (const QString& code : MScoring::StatisticCodes())
        checkFigure(this, code, Counter(code), 0, MaxCount);
}

void TQXTeam::CheckFigures() const {
    for (const QString& code : MScoring::StatisticCodes())
        checkFigure(this, code, Counter(code), 0, MaxCount);
    checkFigure(this, QXSchema::Team::Points, Points(), 0, MaxCount);
    checkFigure(this, QXSchema::Team::Tot_Fouls, Tot_Fouls(), 0, MaxCount);
    checkFigure(this, QXSchema::Team::Tot_TeamRebs, Tot_TeamRebs(), 0, MaxCount);
    for (int i = 0; i < PlayersCount(); ++i)
        Players(i)->CheckFigures();
}

void TQXQuarter::CheckFigures() const {
    namespace Q = QXSchema::Quarter;
    checkFigure(this, Q::Durata_minuti, Durata_minuti(), 0, MaxQuarterMinutes);
    checkFigure(this, Q::TeamPoints, TeamPoints(), 0, MaxCount);
    checkFigure(this, Q::Opponents_Points, Opponents_Points(), 0, MaxCount);
    // the own side's run below zero when a foul or rebound of an earlier quarter is taken back
    checkFigure(this, Q::Team_Fouls, Team_Fouls(), -MaxCount, MaxCount);
    checkFigure(this, Q::Opponents_Fouls, Opponents_Fouls(), -MaxCount, MaxCount);
    checkFigure(this, Q::Team_TeamRebs, Team_TeamRebs(), -MaxCount, MaxCount);
    checkFigure(this, Q::Opponents_TeamRebs, Opponents_TeamRebs(), -MaxCount, MaxCount);
}

void TQXScoring::CheckFigures() const {
    for (const QString& code : MScoring::StatisticCodes())
        checkFigure(this, code, CounterAttr(code), -MaxWeight, MaxWeight);
}

void TQXGame::CheckFigures() const {
    namespace G = QXSchema::Game;
    checkFigure(this, G::Regular_Quarter_Duration, Regular_Quarter_Duration(), 0, MaxQuarterMinutes);
    checkFigure(this, G::Extratime_Duration, Extratime_Duration(), 0, MaxQuarterMinutes);
    for (int i = 0; i < QuartersCount(); ++i)
        Quarters(i)->CheckFigures();
    Team()->CheckFigures();
    Opponents()->CheckFigures();
    // a game without rules is given default ones when they are first read: there is nothing to check
    if (PartAttr(G::Scoring_Rules)->HasValue()) Scoring_Rules()->CheckFigures();
}

// --- game ------------------------------------------------------------------------------------------------

void TQXGame::SaveToFile(const QString& fileName) {
    BeforeStore();
    TNVVaultObject::SaveToFile(fileName);
}

void TQXGame::LoadFromFile(const QString& fileName) {
    loadRepairing(fileName, [&] { TNVVaultObject::LoadFromFile(fileName); });
    AfterLoad();
}

void TQXGame::SaveToBinaryFile(const QString& fileName) {
    TNVVaultObject::SaveToBinaryFile(fileName);
    Unchanged();
}

void TQXGame::LoadFromBinaryFile(const QString& fileName) {
    TNVVaultObject::LoadFromBinaryFile(fileName);
    AfterLoad();
}

QByteArray TQXGame::SaveToXMLData() {
    BeforeStore();
    return TNVVaultObject::SaveToXMLData();
}

TVaultPtr<TQXGame> TQXGame::OpenDocument(const QString& fileName) {
    TVaultPtr<TQXGame> game(TVaultObject::Create<TQXGame>(QXFakeConnector::FakeConnector()));
    game->LoadFromDocumentFile(fileName);
    game->CreateEventTypes();
    game->CreateThrowTypes();
    // Making the types again is no change of the scout's: the game is what the document holds.
    game->Unchanged();
    return game;
}

void TQXGame::AfterLoad() {
    CheckFigures();
    DateTimeStr();
    for (int i = 0; i < QuartersCount(); ++i)
        Quarters(i)->ComputePartialPoints();
    // A game saved while its clock ran opens with the clock stopped: nobody is there to tick it.
    SetBoolAttr(QXSchema::Game::Timer_active, false);
    // Scores and totals written by another program, or under other weights, need not be what the
    // counters give: they are the counters' figures again, which is no change of the scout's.
    ComputeScoresAndTotals();
    Unchanged();
}

// --- team and scoring rules ------------------------------------------------------------------------------

void TQXTeam::SaveToFile(const QString& fileName) {
    BeforeStore();
    TNVVaultObject::SaveToFile(fileName);
}

void TQXTeam::LoadFromFile(const QString& fileName) {
    loadRepairing(fileName, [&] { TNVVaultObject::LoadFromFile(fileName); });
    CheckFigures();
}

void TQXTeam::LoadFromBinaryFile(const QString& fileName) {
    TNVVaultObject::LoadFromBinaryFile(fileName);
    CheckFigures();
}

void TQXScoring::SaveToFile(const QString& fileName) {
    BeforeStore();
    TNVVaultObject::SaveToFile(fileName);
}

void TQXScoring::LoadFromFile(const QString& fileName) {
    TNVVaultObject::LoadFromFile(fileName);
    CheckFigures();
}

void TQXScoring::LoadFromBinaryFile(const QString& fileName) {
    TNVVaultObject::LoadFromBinaryFile(fileName);
    CheckFigures();
}
