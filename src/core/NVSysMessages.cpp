/*
 * Supplies the platform's error texts from the message catalogue by key, once InstallPlatformTexts
 * has registered the lookup; an unknown key gives an empty text.
 */
#include "core/NVSysMessages.h"

#include "platform/SysConsts.h"

NV_DEFINE_MESSAGE_CATALOGUE(NVSysMessages, NV_SYS_MESSAGES_CATALOGUE)

namespace NVSysMessages {

namespace {

QString platformText(const char* key) {
    for (const TMessageCatalogueEntry& entry : MessageCatalogue())
        if (qstrcmp(entry.key, key) == 0) return entry.function();
    return {};
}

} // namespace

void InstallPlatformTexts() {
    SysConsts::SetProvider(platformText);
}

} // namespace NVSysMessages
