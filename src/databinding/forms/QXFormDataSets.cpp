#include "databinding/forms/QXFormDataSets.h"

#include "core/NVDB.h"
#include "databinding/forms/QXFormFields.h"

using QXFormFields::TList;

namespace QXFormDataSets {

namespace {

// Options [] neither store on post nor dispose on delete and remember nothing; [eoSyncEdit] shows in
// an edited record what other code changes in its object meanwhile.
constexpr TVaultExposerOptions kNoOptions{};
constexpr TVaultExposerOptions kSyncEdit{eoSyncEdit};

// No exposer of the application consults a data dictionary: captions and choices are the forms' own.
TNVVaultExposer* exposer(QObject* owner, const char* name, const char* className) {
    auto* exposer = new TNVVaultExposer(owner);
    exposer->setObjectName(QString::fromLatin1(name));
    exposer->SetObjectClassName(QString::fromLatin1(className));
    exposer->SetGetDictionaryAttributes(false);
    return exposer;
}

// An exposer with the form's options and its declared fields.
TNVVaultExposer* declared(QObject* owner, const char* name, const char* className,
                          TVaultExposerOptions options, TList fields) {
    TNVVaultExposer* declared = exposer(owner, name, className);
    declared->SetOptions(options);
    QXFormFields::CreateFields(*declared, fields);
    return declared;
}

// A detail showing a container of its master's current object, moving with the master.
TNVVaultExposer* detail(TNVVaultExposer* exposer, TNVDataSource* master, const char* container) {
    exposer->SetContainerName(QString::fromLatin1(container));
    exposer->SetMode(TVaultAccessMode::amContent);
    exposer->SetMasterSource(master);
    return exposer;
}

// The players of the side a data source shows: the player objects themselves are fields too, and
// posting a player's Id refreshes the fields' states (an Id is editable only until the game starts).
TNVVaultExposer* players(QObject* owner, const char* name, TNVDataSource* side, TList fields) {
    TNVVaultExposer* players = declared(owner, name, "TQXPlayer", kSyncEdit, fields);
    players->SetFieldOptions(TVaultFieldOptions(foObjects) | foThorough);
    players->SetRefreshLayoutFields(QStringLiteral("Id"));
    return detail(players, side, "Players");
}

TNVDataSource* source(QObject* owner, const char* name, TDataSet* dataSet, bool autoEdit = true) {
    auto* source = new TNVDataSource(owner);
    source->setObjectName(QString::fromLatin1(name));
    source->SetDataSet(dataSet);
    source->SetAutoEdit(autoEdit);
    return source;
}

} // namespace

TInputDataSets CreateInputDataSets(QObject* owner) {
    TInputDataSets s{};
    s.exPartita = declared(owner, "exPartita", "TQXGame", kNoOptions, TList::InputGame);
    s.dsPartita = source(owner, "dsPartita", s.exPartita);
    s.exSquadra = declared(owner, "exSquadra", "TQXTeam", kSyncEdit, TList::InputTeam);
    s.dsSquadra = source(owner, "dsSquadra", s.exSquadra);
    s.exPlayers = players(owner, "exPlayers", s.dsSquadra, TList::InputPlayers);
    s.dsPlayers = source(owner, "dsPlayers", s.exPlayers);
    s.exOpponents = declared(owner, "exOpponents", "TQXTeam", kSyncEdit, TList::InputOpponents);
    s.dsOpponents = source(owner, "dsOpponents", s.exOpponents);
    s.exQuarters = detail(declared(owner, "exQuarters", "TQXQuarter", kSyncEdit, TList::InputQuarters),
                          s.dsPartita, "Quarters");
    s.dsQuarters = source(owner, "dsQuarters", s.exQuarters, false);
    // the form hands over the rules themselves: the container name goes unused in object mode
    s.exScoring = exposer(owner, "exScoring", "TQXScoring");
    s.exScoring->SetContainerName(QStringLiteral("Scoring_Rules"));
    QXFormFields::CreateFields(*s.exScoring, TList::InputScoring);
    s.dsScoring = source(owner, "dsScoring", s.exScoring);
    return s;
}

TAnalysisDataSets CreateAnalysisDataSets(QObject* owner) {
    TAnalysisDataSets s{};
    s.exPartita = declared(owner, "exPartita", "TQXGame", kNoOptions, TList::AnalysisGame);
    s.dsPartita = source(owner, "dsPartita", s.exPartita);
    s.exSquadra = declared(owner, "exSquadra", "TQXTeam", kSyncEdit, TList::AnalysisTeam);
    s.dsSquadra = source(owner, "dsSquadra", s.exSquadra);
    s.exPlayers = players(owner, "exPlayers", s.dsSquadra, TList::AnalysisPlayers);
    s.dsPlayers = source(owner, "dsPlayers", s.exPlayers);
    return s;
}

TExportSpreadsheetDataSets CreateExportSpreadsheetDataSets(QObject* owner) {
    TExportSpreadsheetDataSets s{};
    s.exPartita = declared(owner, "exPartita", "TQXGame", kNoOptions, TList::ExportGame);
    s.dsPartita = source(owner, "dsPartita", s.exPartita);
    s.exSquadra = declared(owner, "exSquadra", "TQXTeam", kSyncEdit, TList::ExportTeam);
    s.dsSquadra = source(owner, "dsSquadra", s.exSquadra);
    s.exOpponents = declared(owner, "exOpponents", "TQXTeam", kSyncEdit, TList::ExportOpponents);
    s.dsOpponents = source(owner, "dsOpponents", s.exOpponents);
    s.exPlayers = players(owner, "exPlayers", s.dsSquadra, TList::ExportPlayers);
    s.dsPlayers = source(owner, "dsPlayers", s.exPlayers);
    s.exOpponentsPlayers = players(owner, "exOpponentsPlayers", s.dsOpponents, TList::ExportPlayers);
    s.exScoring = exposer(owner, "exScoring", "TQXScoring");
    QXFormFields::CreateFields(*s.exScoring, TList::ExportScoring);
    s.dsScoring = source(owner, "dsScoring", s.exScoring);
    s.exQuarters = exposer(owner, "exQuarters", "TQXQuarter");
    QXFormFields::CreateFields(*s.exQuarters, TList::ExportQuarters);
    detail(s.exQuarters, s.dsPartita, "Quarters");
    s.dsQuarters = source(owner, "dsQuarters", s.exQuarters);
    return s;
}

TOfficeReportDataSets CreateOfficeReportDataSets(QObject* owner) {
    TOfficeReportDataSets s{};
    s.exPartita = exposer(owner, "exPartita", "TQXGame");
    s.exPartita->SetFieldOptions(TVaultFieldOptions(foThorough) | foRecurseNesting);
    s.exPartita->IncludeFieldOptions()->SetAllDetailFields(true);
    return s;
}

} // namespace QXFormDataSets
