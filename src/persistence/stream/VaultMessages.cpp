/*
 * Defines the message functions declared from the header's catalogue list.
 */
#include "persistence/stream/VaultMessages.h"

NV_DEFINE_MESSAGE_CATALOGUE(VaultMessages, VAULT_MESSAGES_CATALOGUE)
