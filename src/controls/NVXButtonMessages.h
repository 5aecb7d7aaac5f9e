#pragma once

#include "core/NVMessageCatalogue.h"

// The captions the styled buttons give themselves for a kind (OK, Cancel, Help...), with the "&"
// of their accelerator; each answers its text in the current language.
// clang-format off
#define NVX_BUTTON_MESSAGES_CATALOGUE(X) \
    X(MsgKindOk, "KIND_OK", u"OK", u"OK") \
    X(MsgKindCancel, "KIND_CANCEL", u"Annulla", u"Cancel") \
    X(MsgKindHelp, "KIND_HELP", u"&Aiuto", u"&Help") \
    X(MsgKindYes, "KIND_YES", u"&Sì", u"&Yes") \
    X(MsgKindNo, "KIND_NO", u"&No", u"&No") \
    X(MsgKindClose, "KIND_CLOSE", u"&Chiudi", u"&Close") \
    X(MsgKindAbort, "KIND_ABORT", u"&Interrompi", u"&Abort") \
    X(MsgKindRetry, "KIND_RETRY", u"&Riprova", u"&Retry") \
    X(MsgKindIgnore, "KIND_IGNORE", u"I&gnora", u"&Ignore") \
    X(MsgKindAll, "KIND_ALL", u"&Tutti", u"&All")
// clang-format on

namespace NVXButtonMessages {
NV_DECLARE_MESSAGE_CATALOGUE(NVX_BUTTON_MESSAGES_CATALOGUE);
} // namespace NVXButtonMessages
