#include "persistence/library/VaultStartup.h"

#include "persistence/library/NVVaultAttributes.h"
#include "persistence/library/NVVaultObject.h"
#include "persistence/library/NVVaultPersistence.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultBlobs.h"
#include "persistence/object/VaultConnector.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/formats/VaultJSON.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/query/VaultQuery.h"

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
    VaultRegisterQueryClasses();
    NVVaultAttributes::NVRegisterAttributeClasses();
    NVVaultPersistence::NVRegisterPersistenceClasses();
    VaultJSON::SetupJSONConfiguration();
    // The model of the program's classes: the resource the build writes from the reviewed table.
    // Without it the model stays empty.
    VaultMetadata::LoadModelFromResource();
}

} // namespace VaultStartup
