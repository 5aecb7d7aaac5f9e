#include "model/QXMessageUnits.h"

#include "core/NVCommonMessages.h"
#include "core/NVDbLib.h"
#include "core/NVLibMessages.h"
#include "core/NVSysMessages.h"
#include "model/QXConsts.h"
#include "persistence/library/NVVaultMessages.h"
#include "persistence/stream/VaultMessages.h"

namespace QXMessageUnits {

std::span<const TMessageUnit> All() {
    static constexpr TMessageUnit units[] = {
        {"NVCommonMessages", NVCommonMessages::MessageCatalogue},
        {"NVLibMessages", NVLibMessages::MessageCatalogue},
        {"NVDbLib", NVDbLib::MessageCatalogue},
        {"NVSysMessages", NVSysMessages::MessageCatalogue},
        {"VaultMessages", VaultMessages::MessageCatalogue},
        {"NVVaultMessages", NVVaultMessages::MessageCatalogue},
        {"QXConsts", QXConsts::MessageCatalogue},
    };
    return units;
}

} // namespace QXMessageUnits
