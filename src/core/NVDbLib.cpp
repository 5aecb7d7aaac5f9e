#include "core/NVDbLib.h"

#include "core/NVMultiLanguage.h"

#include <iterator>

namespace {

constexpr QStringView kUnit = u"NVDbLib";

// One entry per key, in the order of the enumeration below.
enum Key { kErrRicercaFallita, kKeyCount };

constexpr TMessageText kMessages[] = {
    {u"ERR_RICERCA_FALLITA", u"Corrispondenza non trovata!", u"Pattern not found!"},
};
static_assert(std::size(kMessages) == kKeyCount);

QString message(Key key) {
    return NVMultiLanguage::GetMessage(kUnit, kMessages[key]);
}

} // namespace

namespace NVDbLib {

QString MsgErrRicercaFallita() {
    return message(kErrRicercaFallita);
}

} // namespace NVDbLib
