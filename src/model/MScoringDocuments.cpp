#include "model/MScoring.h"

#include "model/QXFakeConnector.h"

#include "platform/Exceptions.h"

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

} // namespace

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
}

void TQXScoring::SaveToFile(const QString& fileName) {
    BeforeStore();
    TNVVaultObject::SaveToFile(fileName);
}
