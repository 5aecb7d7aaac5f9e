#pragma once

#include "persistence/stream/Low.h"
#include "platform/Base.h"
