#pragma once

// The plumbing of the message units. A unit states each of its messages once, as a line
//     X(MsgStrYes, "STR_YES", u"Sì", u"Yes")
// (function, key, Italian text, English text) of a list macro in its header, and these macros make
// from that list the declarations of its functions, its key enumeration, its table of texts, the
// functions themselves and the list of its functions with their keys. Every function looks its text
// up under the unit's name, which is the name of the unit's namespace.

#include "core/NVMultiLanguage.h"

#include <QString>

#include <span>

// A function of a message unit with the key it answers, in the order of the unit's list.
struct TMessageCatalogueEntry {
    const char* key;
    QString (*function)();
};

#define NV_CATALOGUE_DECLARATION(function, key, italian, english) QString function();
#define NV_CATALOGUE_KEY(function, key, italian, english) k##function,
#define NV_CATALOGUE_TEXT(function, key, italian, english) TMessageText{u"" key, italian, english},
#define NV_CATALOGUE_ENTRY(function, key, italian, english) TMessageCatalogueEntry{key, function},
#define NV_CATALOGUE_DEFINITION(function, key, italian, english)                                             \
    QString function() {                                                                                     \
        return message(k##function);                                                                         \
    }

// In the unit's header, inside its namespace: the unit's functions and MessageCatalogue(), which
// answers them with their keys in the order of the list.
#define NV_DECLARE_MESSAGE_CATALOGUE(LIST)                                                                   \
    LIST(NV_CATALOGUE_DECLARATION)                                                                           \
    std::span<const TMessageCatalogueEntry> MessageCatalogue()

// In the unit's source, outside any namespace: the table and the functions of the unit UNIT.
#define NV_DEFINE_MESSAGE_CATALOGUE(UNIT, LIST)                                                              \
    namespace UNIT {                                                                                         \
    namespace {                                                                                              \
    enum TMessageKey { LIST(NV_CATALOGUE_KEY) };                                                             \
    constexpr TMessageText kMessageTexts[] = {LIST(NV_CATALOGUE_TEXT)};                                      \
    QString message(TMessageKey key) {                                                                       \
        return NVMultiLanguage::GetMessage(u"" #UNIT, kMessageTexts[key]);                                   \
    }                                                                                                        \
    }                                                                                                        \
    LIST(NV_CATALOGUE_DEFINITION)                                                                            \
    std::span<const TMessageCatalogueEntry> MessageCatalogue() {                                             \
        static constexpr TMessageCatalogueEntry entries[] = {LIST(NV_CATALOGUE_ENTRY)};                      \
        return entries;                                                                                      \
    }                                                                                                        \
    }
