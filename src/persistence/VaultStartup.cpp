#include "persistence/VaultStartup.h"

#include "persistence/NVVaultAttributes.h"
#include "persistence/NVVaultPersistence.h"
#include "persistence/VaultAttributes.h"
#include "persistence/VaultConnector.h"
#include "persistence/VaultContainer.h"
#include "persistence/VaultMetadata.h"
#include "persistence/VaultModelTable.h"

namespace VaultStartup {

void VaultStartup() {
    static bool done = false;
    if (done) return;
    done = true;
    VaultMetadata::VaultRegisterMetadataClasses();
    VaultAttributes::VaultRegisterAttributeClasses();
    VaultRegisterObjectClasses();
    VaultRegisterConnectorClasses();
    NVVaultAttributes::NVRegisterAttributeClasses();
    NVVaultPersistence::NVRegisterPersistenceClasses();
    // The model of the program's classes comes from the reviewed table compiled into the program.
    VaultModelTable::LoadInto(VaultMetadata::GlobalModel()->ClassMetadatas());
}

} // namespace VaultStartup
