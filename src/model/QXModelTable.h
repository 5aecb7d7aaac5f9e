#pragma once

#include "persistence/metadata/VaultModelTable.h"

#include <vector>

// The model of the game's persistent classes, as the model resource "VaultObjects.Model" holds it:
// one row per class in resource order, its attributes in declaration order. The build writes the
// resource from these rows; the program reads the resource at start-up.
namespace QXModelTable {

const std::vector<VaultModelTable::Class>& Classes();

} // namespace QXModelTable
