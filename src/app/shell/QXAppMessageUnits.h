#pragma once

#include "model/QXMessageUnits.h"

#include <span>

namespace QXAppMessageUnits {

// Every message unit of the program: the model's (QXMessageUnits::All) followed by those of the layers
// above it, which the model cannot name (the controls, the data-aware controls, the application). A
// unit added anywhere belongs in one of the two lists, so that its translations are shipped and checked.
std::span<const TMessageUnit> All();

} // namespace QXAppMessageUnits
