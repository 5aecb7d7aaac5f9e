/*
 * Expands the header's message list into the definitions behind its declarations.
 */
#include "persistence/library/NVVaultMessages.h"

NV_DEFINE_MESSAGE_CATALOGUE(NVVaultMessages, NV_VAULT_MESSAGES_CATALOGUE)
