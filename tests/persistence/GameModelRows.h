#pragma once

#include "persistence/metadata/VaultMetadata.h"
#include "persistence/metadata/VaultModelTable.h"
#include "persistence/library/VaultStartup.h"

// The persistence tests run without the program's model (it belongs to the layer above): these
// rows stand in for it, shaped like the game's own and holding only what the tests use. The
// framework's base class is declared as the program declares it, since every persistent object of
// the tests derives from it.
namespace GameModelRows {

inline const std::vector<VaultModelTable::Class>& Rows() {
    static const std::vector<VaultModelTable::Class> rows = {
        {"TNVVaultObject",
         "",
         {{.name = "Description",
           .type = atString,
           .size = 200,
           .storageName = "DX",
           .isIndexed = true,
           .isRequired = true},
          {.name = "UpdateTimeStamp",
           .type = atDateTime,
           .storageName = "UPDTIMESTAMP",
           .isRequired = true}}},
        {"TQXShootingMap", "TNVVaultObject", {}},
        {"TQXGame",
         "TNVVaultObject",
         {{.name = "Opponents", .type = atPart, .objectClassName = "TQXTeam"},
          {.name = "Competition", .type = atString, .size = 40},
          {.name = "Team", .type = atPart, .objectClassName = "TQXTeam"},
          {.name = "UseShootingMap", .type = atBoolean, .defaultValue = "True"},
          {.name = "UseShootingMap_Opponents", .type = atBoolean, .defaultValue = "False"},
          {.name = "ShootingMapType", .type = atString, .size = 3, .defaultValue = "STD"}}},
        {"TQXPlayer",
         "TNVVaultObject",
         {{.name = "ShootingMap", .type = atPart, .objectClassName = "TQXShootingMap"},
          {.name = "TOT_T1", .type = atInteger, .defaultValue = "-1"}}},
        {"TQXTeam",
         "TNVVaultObject",
         {{.name = "Players", .type = atParts, .objectClassName = "TQXPlayer"},
          {.name = "Lable", .type = atString, .size = 3}}}};
    return rows;
}

// The framework started and the rows in its global model, once per program.
inline void Load() {
    static bool done = false;
    if (done) return;
    done = true;
    VaultStartup::VaultStartup();
    for (const VaultModelTable::Class& row : Rows())
        VaultModelTable::AddClass(VaultMetadata::GlobalModel()->ClassMetadatas(), row);
}

} // namespace GameModelRows
