#pragma once

#include "databinding/exposers/NVVaultPresentation.h"

class QObject;
class TNVDataSource;

// The datasets of the application's forms and report modules over the game: the exposers with their
// classes, containers, masters, options and declared fields, and the data sources that pair with them.
// Each function makes its form's set as children of the owner (the form or module), named as the form
// refers to them, and answers them; the form then sets the masters' subjects (the game, its sides, its
// scoring rules) and the details follow through their data sources.
namespace QXFormDataSets {

// The game set-up dialog: the game, both sides, the players of a side (the form switches the master
// between dsSquadra and dsOpponents), the game's quarters and its scoring rules.
struct TInputDataSets {
    TNVVaultExposer* exPartita;
    TNVVaultExposer* exSquadra;
    TNVVaultExposer* exPlayers;
    TNVVaultExposer* exOpponents;
    TNVVaultExposer* exQuarters;
    TNVVaultExposer* exScoring;
    TNVDataSource* dsPartita;
    TNVDataSource* dsSquadra;
    TNVDataSource* dsPlayers;
    TNVDataSource* dsOpponents;
    // Without auto-edit: the quarters' summary is only shown.
    TNVDataSource* dsQuarters;
    TNVDataSource* dsScoring;
};
TInputDataSets CreateInputDataSets(QObject* owner);

// The analysis form: the game, the side analysed and its players.
struct TAnalysisDataSets {
    TNVVaultExposer* exPartita;
    TNVVaultExposer* exSquadra;
    TNVVaultExposer* exPlayers;
    TNVDataSource* dsPartita;
    TNVDataSource* dsSquadra;
    TNVDataSource* dsPlayers;
};
TAnalysisDataSets CreateAnalysisDataSets(QObject* owner);

// The spreadsheet export: the game, both sides and their players, the scoring rules and the quarters.
struct TExportSpreadsheetDataSets {
    TNVVaultExposer* exPartita;
    TNVVaultExposer* exSquadra;
    TNVVaultExposer* exOpponents;
    TNVVaultExposer* exPlayers;
    TNVVaultExposer* exOpponentsPlayers;
    TNVVaultExposer* exScoring;
    TNVVaultExposer* exQuarters;
    TNVDataSource* dsPartita;
    TNVDataSource* dsSquadra;
    TNVDataSource* dsOpponents;
    TNVDataSource* dsPlayers;
    TNVDataSource* dsScoring;
    TNVDataSource* dsQuarters;
};
TExportSpreadsheetDataSets CreateExportSpreadsheetDataSets(QObject* owner);

// The office report: the game alone, its fields made from its class when it opens (every published
// property and those of its parts; every container a nested dataset), so that they follow the model.
struct TOfficeReportDataSets {
    TNVVaultExposer* exPartita;
};
TOfficeReportDataSets CreateOfficeReportDataSets(QObject* owner);

} // namespace QXFormDataSets
