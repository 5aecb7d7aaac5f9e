#pragma once

#include "core/NVMessageCatalogue.h"

#include <span>

// A message unit of the program: its name (also the name of its translation files) and its messages.
struct TMessageUnit {
    const char* name;
    std::span<const TMessageCatalogueEntry> (*catalogue)();
};

namespace QXMessageUnits {

// Every message unit the program answers from, lowest library first. A unit added to the program
// belongs here, so that its translations are shipped and checked.
std::span<const TMessageUnit> All();

} // namespace QXMessageUnits
