#pragma once

#include "model/Top.h"
#include "persistence/object/High.h"
#include "platform/Base.h"
