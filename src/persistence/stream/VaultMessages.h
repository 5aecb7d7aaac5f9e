#pragma once

#include "core/NVMessageCatalogue.h"

// Why the framework cannot read a document, in the scout's language: what its XML form holds where
// another thing belongs (data for a tag, a broken character or entity reference, a date that is not
// one), and objects its object stream cannot make (a class out of place, nested past any real game).
// The English texts are the framework's own, which the readers' callers and logs know.
// clang-format off
#define VAULT_MESSAGES_CATALOGUE(X) \
    X(MsgSInvalidToken, "S_INVALID_TOKEN", u"Elemento non valido '%s'", u"Invalid token '%s'") \
    X(MsgSInvalidCharRef, "S_INVALID_CHAR_REF", u"Riferimento a carattere non valido '&#%s;'", \
      u"Invalid character reference '&#%s;'") \
    X(MsgSUnterminatedEntity, "S_UNTERMINATED_ENTITY", u"Riferimento a entità non terminato '&%s'", \
      u"Unterminated entity reference '&%s'") \
    X(MsgSInvalidDateTime, "S_INVALID_DATE_TIME", u"Data/ora non valida: %s", u"Invalid date/time: %s") \
    X(MsgSInvalidValueType, "S_INVALID_VALUE_TYPE", u"Tipo di valore non valido '%s'", \
      u"Invalid value type '%s'") \
    X(MsgSClassNotStreamable, "S_CLASS_NOT_STREAMABLE", u"La classe %s non si può leggere né scrivere: ", \
      u"Class %s not streamable: ") \
    X(MsgSInvalidClass, "S_INVALID_CLASS", u"Classe %s non valida. Attesa: %s", \
      u"Invalid class %s. Expected %s") \
    X(MsgSUnexpectedClass, "S_UNEXPECTED_CLASS", u"Classe %s inattesa. Attesa la classe %s", \
      u"Unexpected class %s. Expected class %s") \
    X(MsgSInvalidObjectClass, "S_INVALID_OBJECT_CLASS", \
      u"Classe di oggetto %s non valida nell'attributo %s('%s'). Classe richiesta: %s", \
      u"Invalid object class %s in attribute %s('%s'). Required class %s") \
    X(MsgSNestedTooDeep, "S_NESTED_TOO_DEEP", u"Oggetti annidati oltre %d livelli nella classe %s", \
      u"Objects nested deeper than %d levels at class %s")
// clang-format on

namespace VaultMessages {

NV_DECLARE_MESSAGE_CATALOGUE(VAULT_MESSAGES_CATALOGUE);

} // namespace VaultMessages
