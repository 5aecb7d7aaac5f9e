#pragma once

#include "databinding/fields/NVFields.h"

#include <vector>

class TDataSet;

// The fields the application's forms and report modules declare on their exposers, as tables: one
// reference list per kind of object (the game, a team, a player, a quarter, the scoring rules) and,
// for every other form, what its list does differently (fields left out, fields added at the end,
// labels and settings of its own). A list is made into the library's fields of any dataset, so the
// same table serves the exposers, a test's dataset and a check of the lists.
namespace QXFormFields {

// The library field class of a field.
enum class TKind { String, Integer, Float, DateTime, Boolean };

enum TFlag : unsigned {
    Required = 0x1,
    Hidden = 0x2,
    // The library field's Editable off: panels and grids show it without an edit.
    NotEditable = 0x4,
    ReadOnly = 0x8,
    Calculated = 0x10,
    RightAligned = 0x20,
    // Provider flags [pfInWhere] instead of the default ones.
    InWhere = 0x40,
    // A played time: shown and typed as whole minutes and seconds ("63:05"), not as a date or a clock.
    Duration = 0x80,
};

// The kind and settings of a field; an empty (null) text or a 0 keeps the class's own value.
struct TSettings {
    TKind kind = TKind::String;
    int size = 0;
    unsigned flags = 0;
    const char* format = nullptr;
    const char* mask = nullptr;
    int width = 0;
    TExtFieldType ext = xftNormal;
    const char* editCaption = nullptr;
    const char* columnTitle = nullptr;
    // The values an integer field takes, both included (both 0: any its type holds); a value outside is
    // refused with a message naming the field.
    int min = 0;
    int max = 0;
};

// One declared field: its name (a property path), its label (null: none, the field name shows) and
// its settings.
struct TFormField {
    const char* name;
    const char* label;
    TSettings settings;
};

// The declared lists, by form (or module) and exposer.
enum class TList {
    InputGame,       // TfmInput.exPartita, the game's reference list
    InputTeam,       // TfmInput.exSquadra, the team's reference list
    InputOpponents,  // TfmInput.exOpponents
    InputPlayers,    // TfmInput.exPlayers, the player's reference list
    InputQuarters,   // TfmInput.exQuarters, the quarter's reference list
    InputScoring,    // TfmInput.exScoring, the scoring rules' reference list
    AnalysisGame,    // TfmAnalisi.exPartita
    AnalysisTeam,    // TfmAnalisi.exSquadra
    AnalysisPlayers, // TfmAnalisi.exPlayers
    ExportGame,      // TdmExportSpreadsheet.exPartita
    ExportTeam,      // TdmExportSpreadsheet.exSquadra
    ExportOpponents, // TdmExportSpreadsheet.exOpponents
    ExportPlayers,   // TdmExportSpreadsheet.exPlayers and .exOpponentsPlayers
    ExportQuarters,  // TdmExportSpreadsheet.exQuarters, a list of its own
    ExportScoring,   // TdmExportSpreadsheet.exScoring
};

// The fields of a list in their order, the form's differences applied to its reference list.
const std::vector<TFormField>& Fields(TList list);

// Adds the list's fields to a closed dataset, in order, each of its library field class with its
// settings; a played-time field gets the text handlers that show and take minutes and seconds.
void CreateFields(TDataSet& dataSet, TList list);
void CreateFields(TDataSet& dataSet, const std::vector<TFormField>& fields);

} // namespace QXFormFields
