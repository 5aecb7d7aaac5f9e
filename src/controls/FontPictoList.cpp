#include "controls/FontPictoList.h"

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
