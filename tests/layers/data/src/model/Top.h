#pragma once

#include "persistence/stream/Low.h"
