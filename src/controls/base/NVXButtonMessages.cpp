/*
 * Defines the texts the header declares, from the same list.
 */
#include "controls/base/NVXButtonMessages.h"

NV_DEFINE_MESSAGE_CATALOGUE(NVXButtonMessages, NVX_BUTTON_MESSAGES_CATALOGUE)
