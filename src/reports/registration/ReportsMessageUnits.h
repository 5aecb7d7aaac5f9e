#pragma once

#include "app/shell/QXAppMessageUnits.h"

#include <span>

namespace ReportsMessageUnits {

// Every message unit of the program: the application's (QXAppMessageUnits::All) followed by those of
// the report subsystem, which the application cannot name. A report unit belongs here, so that its
// translations are shipped and checked.
std::span<const TMessageUnit> All();

} // namespace ReportsMessageUnits
