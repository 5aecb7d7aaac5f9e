#pragma once

#include "platform/Color.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TFontPictoItems;

// Draws one glyph of an icon font: a font family and a code point, at any size, colour and opacity. It
// keeps nothing between calls; every call takes what it draws.
class TFontPicto {
public:
    // A transparent 32-bit picture of width x height with the glyph drawn over all of it.
    static QImage GetBitmap(int width, int height, const QString& fontName, int fontIconDec, TColor fontColor,
                            bool enabled, int disabledFactor, int opacity, int zoom);
    // Draws the glyph into the rectangle x, y, width x height, anti-aliased. A disabled glyph's colour moves
    // towards the middle by disabledFactor (0-255 as 0-100 %); opacity is the glyph's alpha; zoom is the
    // glyph's size in percent of the height, the smaller glyph centred in the rectangle.
    static void PaintToGDI(QPainter& painter, int x, int y, int width, int height, const QString& fontName,
                           int fontIconDec, TColor fontColor, bool enabled, int disabledFactor, int opacity,
                           int zoom);
    // Whether the installed font fontName has a glyph for the code point.
    static bool HasGlyph(const QString& fontName, int fontIconDec);
};

// What an item falls back to when it has no font or colours of its own: its list's.
struct TFontPictoOwnerAttributes {
    QString FontName;
    TColor FontColor = clDefault;
    TColor MaskColor = clNone;
};

// One icon of an icon-font list: a code point of a font, with an optional colour and a name made of an
// optional category, "\", and the name proper.
class TFontPictoItem {
public:
    explicit TFontPictoItem(TFontPictoItems* collection) : m_collection(collection) {}
    TFontPictoItem(const TFontPictoItem&) = delete;
    TFontPictoItem& operator=(const TFontPictoItem&) = delete;

    int FontIconDec() const { return m_fontIconDec; }
    // A value that is no code point (a surrogate, U+FFFF, beyond U+10FFFF) raises "Value %s not accepted!".
    void SetFontIconDec(int value);
    // The code point as five hexadecimal digits (six from U+100000 on); empty for 0.
    QString FontIconHex() const;
    // Four, five or six hexadecimal digits set the code point, an empty text 0; anything else raises.
    void SetFontIconHex(const QString& value);

    QString FontName() const { return m_fontName; }
    void SetFontName(const QString& value);
    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor value);
    TColor MaskColor() const { return m_maskColor; }
    void SetMaskColor(TColor value);
    QString IconName() const { return m_iconName; }
    void SetIconName(const QString& value) { m_iconName = value; }

    // The part of the icon name after the first "\", or all of it; the part before it, or empty.
    QString Name() const;
    void SetName(const QString& value);
    QString Category() const;
    void SetCategory(const QString& value);
    // The code point as text: one UTF-16 unit, or a surrogate pair above U+FFFF.
    QString Character() const;
    // Its own font name, or the list's when it has none.
    QString FontNameOfIcon() const;

    int Index() const;
    void SetIndex(int value);
    // "<font> - Hex: <hex>", then " - (<icon name>)" when it has one.
    QString GetDisplayName() const;
    // Copies the font name, code point, both colours and the icon name.
    void Assign(const TFontPictoItem& source);

    // The glyph with the effective font and colour (its own, else the list's), grey when disabled.
    QImage GetBitmap(int width, int height, bool enabled, int opacity, int disabledFactor, int zoom) const;
    void PaintTo(QPainter& painter, int x, int y, int width, int height, bool enabled, int disabledFactor,
                 int opacity, int zoom) const;

private:
    friend class TFontPictoItems;
    void changed();
    // Copies the stored values without telling the collection.
    void copyFrom(const TFontPictoItem& source);
    // The font name and colour to draw with, after the font check.
    QString drawingFont() const;
    TColor drawingColor(bool enabled) const;

    TFontPictoItems* m_collection;
    int m_fontIconDec = 0;
    QString m_fontName;
    TColor m_fontColor = clDefault;
    TColor m_maskColor = clNone;
    QString m_iconName;
};

// The items of an icon-font list, in index order. The list is told of every change through callbacks.
class TFontPictoItems {
public:
    // The changed item, or null after a deletion or a clearing.
    using ItemChangedProc = std::function<void(TFontPictoItem*)>;
    using CheckFontNameProc = std::function<void(const QString&)>;
    using GetOwnerAttributesProc = std::function<TFontPictoOwnerAttributes()>;

    TFontPictoItems(ItemChangedProc onItemChanged, CheckFontNameProc onCheckFont,
                    GetOwnerAttributesProc getOwnerAttributes);
    TFontPictoItems(const TFontPictoItems&) = delete;
    TFontPictoItems& operator=(const TFontPictoItems&) = delete;
    ~TFontPictoItems();

    int Count() const { return int(m_items.size()); }
    // The item at index; an index out of range raises EListError.
    TFontPictoItem* Item(int index) const;
    TFontPictoItem* Add();
    TFontPictoItem* Insert(int index);
    void Delete(int index);
    void Clear();
    // Replaces the items by copies of source's.
    void Assign(const TFontPictoItems& source);

    // The first item whose icon name is iconName, ignoring case; null (or -1) when none.
    TFontPictoItem* GetIconByName(const QString& iconName) const;
    int IndexOf(const QString& iconName) const;

    // A new item; its colours are set unless clDefault (font) and clNone (mask). When anything raises the
    // half-made item is removed again.
    TFontPictoItem* AddIcon(int character, const QString& iconName, const QString& fontName,
                            TColor fontColor = clDefault, TColor maskColor = clNone);
    TFontPictoItem* AddIcon(int character, const QString& fontName, TColor fontColor = clDefault,
                            TColor maskColor = clNone);
    // Every valid code point from..to (with checkValid only those the font has a glyph for); answers how
    // many were added.
    int AddIcons(int from, int to, const QString& fontName, TColor fontColor, TColor maskColor,
                 bool checkValid);
    // Every character of the text, a surrogate pair as one code point.
    int AddIcons(const QString& sourceString, const QString& fontName);
    // Gives every item these colours (and the font, when not empty); nothing when either colour is clNone.
    void UpdateIconsAttributes(TColor fontColor, TColor maskColor, const QString& fontName);

    TFontPictoOwnerAttributes OwnerAttributes() const { return m_getOwnerAttributes(); }
    void CheckFont(const QString& fontName) const;

private:
    friend class TFontPictoItem;
    void notify(TFontPictoItem* item);

    std::vector<std::unique_ptr<TFontPictoItem>> m_items;
    ItemChangedProc m_onItemChanged;
    CheckFontNameProc m_onCheckFont;
    GetOwnerAttributesProc m_getOwnerAttributes;
};
