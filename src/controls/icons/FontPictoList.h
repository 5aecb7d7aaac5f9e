#pragma once

#include "controls/icons/FontPictoListBase.h"

#include <initializer_list>
#include <memory>

// The icon-font list forms place: it owns its items, and every change of an item rebuilds the images.
class TFontPictoList : public TFontPictoListBase {
    Q_OBJECT
public:
    explicit TFontPictoList(QObject* parent = nullptr);
    ~TFontPictoList() override;

    TFontPictoItems* GetFontPictoItems() const override { return m_items.get(); }
    TFontPictoItems& FontPictoItems() const { return *m_items; }
    // Copies the items of another collection into the list's own.
    void SetFontPictoItems(const TFontPictoItems& items) { m_items->Assign(items); }

private:
    std::unique_ptr<TFontPictoItems> m_items;
};

namespace FontPictoList {

// A list of the program's icon font (loaded when it is not yet) holding the named icons, at that size.
TFontPictoList* MakeIconFontList(QObject* owner, std::initializer_list<const char*> names, int size);

} // namespace FontPictoList
