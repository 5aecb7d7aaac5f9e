#pragma once

#include "reports/ef/EFTree.h"

// The settings of a component, read from a layout or configuration file.
class TEFComponentConfig : public TEFPersistentTree {};
