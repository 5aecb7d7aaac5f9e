#pragma once

#include "core/NVMessageCatalogue.h"

// The captions the styled buttons give themselves for a kind (OK, Cancel, Help...), with the "&"
// of their accelerator, and the texts of the message boxes: captions by dialog type, the details
// toggle, and the object of a command link's hint ("Confirm" + " " + "the operation"); each answers
// its text in the current language.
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
    X(MsgKindAll, "KIND_ALL", u"&Tutti", u"&All") \
    X(MsgKindNoToAll, "KIND_NO_TO_ALL", u"N&o a tutti", u"N&o to All") \
    X(MsgKindYesToAll, "KIND_YES_TO_ALL", u"Sì a t&utti", u"Yes to &All") \
    X(MsgDlgWarning, "DLG_WARNING", u"Attenzione", u"Warning") \
    X(MsgDlgError, "DLG_ERROR", u"Errore", u"Error") \
    X(MsgDlgInformation, "DLG_INFORMATION", u"Informazione", u"Information") \
    X(MsgDlgConfirm, "DLG_CONFIRM", u"Conferma", u"Confirm") \
    X(MsgDlgShowDetails, "DLG_SHOW_DETAILS", u"Mostra dettagli", u"Show details") \
    X(MsgDlgHideDetails, "DLG_HIDE_DETAILS", u"Nascondi dettagli", u"Hide details") \
    X(MsgDlgTheOperation, "DLG_THE_OPERATION", u"l'operazione", u"the operation")
// clang-format on

namespace NVXButtonMessages {
NV_DECLARE_MESSAGE_CATALOGUE(NVX_BUTTON_MESSAGES_CATALOGUE);
} // namespace NVXButtonMessages
