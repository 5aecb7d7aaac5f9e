/*
 * Ties a collection of font icons to the list that renders them: the collection calls back into
 * the list to rebuild the images, check a font name and read the list's font and colours. A helper
 * fills such a list with named glyphs of the icon font.
 */
#include "controls/icons/FontPictoList.h"

#include "controls/base/NVXIconResources.h"

TFontPictoList::TFontPictoList(QObject* parent) : TFontPictoListBase(parent) {
    m_items = std::make_unique<TFontPictoItems>(
        [this](TFontPictoItem*) { RecreateBitmaps(); },
        [this](const QString& fontName) { CheckFont(fontName); },
        [this] {
            return TFontPictoOwnerAttributes{FontName(), FontColor(), MaskColor()};
        });
}

// The items go first, while the list they call back is still whole.
TFontPictoList::~TFontPictoList() {
    m_items.reset();
}

namespace FontPictoList {

TFontPictoList* MakeIconFontList(QObject* owner, std::initializer_list<const char*> names, int size) {
    auto* list = new TFontPictoList(owner);
    NVXIconResources::EnsureLoaded();
    const QString family = NVXIconResources::IconFontFamily();
    // Font and size are set while the list is still empty, so these rebuilds have no glyphs to
    // render.
    list->SetFontName(family);
    list->SetSize(size);
    for (const char* name : names) {
        const QString icon = QLatin1String(name);
        list->AddIcon(int(NVXIconResources::CodePoint(icon)), icon, family);
    }
    return list;
}

} // namespace FontPictoList
