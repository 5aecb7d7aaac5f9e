#include "persistence/VaultStartup.h"

#include "persistence/NVVaultAttributes.h"
#include "persistence/NVVaultObject.h"
#include "persistence/NVVaultPersistence.h"
#include "persistence/VaultAttributes.h"
#include "persistence/VaultBlobs.h"
#include "persistence/VaultConnector.h"
#include "persistence/VaultContainer.h"
#include "persistence/VaultJSON.h"
#include "persistence/VaultMetadata.h"

namespace VaultStartup {

void VaultStartup() {
    static bool done = false;
    if (done) return;
    done = true;
    VaultMetadata::VaultRegisterMetadataClasses();
    VaultAttributes::VaultRegisterAttributeClasses();
    VaultBlobs::VaultRegisterBlobClasses();
    VaultBlobs::VaultRegisterGraphicClasses();
    VaultRegisterObjectClasses();
    VaultRegisterConnectorClasses();
    NVVaultAttributes::NVRegisterAttributeClasses();
    NVVaultPersistence::NVRegisterPersistenceClasses();
    VaultJSON::SetupJSONConfiguration();
    // The model of the program's classes: the resource the build writes from the reviewed table.
    // Without it the model stays empty.
    VaultMetadata::LoadModelFromResource();
}

} // namespace VaultStartup
