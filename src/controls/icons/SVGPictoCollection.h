#pragma once

#include "controls/icons/SVGPictoItems.h"

#include <QObject>

class QPainter;
class QRect;

// A resource the program asked for is not compiled in.
COURTLOG_DECLARE_EXCEPTION(EResNotFound, Exception)

// A shared store of SVG icons that hands out pictures at any size, with colours that apply to every
// icon unless the icon has its own. imageChanged() tells that one icon changed, changed() that
// everything may have.
class TSVGPictoCollection : public QObject {
    Q_OBJECT
public:
    explicit TSVGPictoCollection(QObject* parent = nullptr);
    ~TSVGPictoCollection() override;

    TSVGPictoItems& SVGPictoItems() { return *m_items; }
    const TSVGPictoItems& SVGPictoItems() const { return *m_items; }
    void SetSVGPictoItems(const TSVGPictoItems& value) { m_items->Assign(value); }

    // clDefault: the icons' own colours. A colour turns GrayScale off, grey scale drops the colour.
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor value);
    bool ApplyFixedColorToRootOnly() const { return m_rootOnly; }
    void SetApplyFixedColorToRootOnly(bool value);
    // The background of bitmaps, so that their anti-aliased edges blend into it.
    TColor AntiAliasColor() const { return m_antiAliasColor; }
    void SetAntiAliasColor(TColor value);
    bool GrayScale() const { return m_grayScale; }
    void SetGrayScale(bool value);
    // Of bitmaps only, 0 to 255; Draw paints opaque.
    quint8 Opacity() const { return m_opacity; }
    void SetOpacity(quint8 value);
    // Stores the three values at once, grey scale untouched.
    void SetColors(TColor fixedColor, bool applyToRootOnly, TColor antiAliasColor);
    // Stores all five as one change; nothing when they are the values already held.
    void UpdateAttributes(TColor fixedColor, bool applyFixedColorToRootOnly, bool grayScale,
                          TColor antiAliasColor, quint8 opacity);

    // Adds an icon and answers its index.
    int Add(const ISVGRef& svg, const QString& iconName, bool grayScale = false,
            TColor fixedColor = clDefault, bool applyToRootOnly = false);
    // Nothing for an index out of range.
    void Delete(int index);
    // Deletes, from endIndex down to startIndex, every icon of the category (in any letter case), or
    // every icon for an empty category. A start below 0 is 0, an end below 0 or beyond the last icon
    // the last one.
    void Delete(const QString& category, int startIndex, int endIndex);
    // The index of the icon whose IconName is name exactly (letter case counts); -1 when none is.
    int IndexOf(const QString& name) const;
    void Remove(const QString& name) { Delete(IndexOf(name)); }
    void ClearIcons();

    TSVGPictoItem* LoadFromFile(const QString& fileName, QString& imageName);
    int LoadFromFiles(const QStringList& fileNames, bool append);
    // An icon from a compiled-in resource (":/..."): EResNotFound when there is none, ESVGException
    // when it holds no SVG document.
    int LoadFromResource(const QString& resourceName, const QString& iconName);
    // An icon from SVG text, parsed at once.
    int LoadFromString(const QString& source, const QString& iconName);
    // Writes the source of the icon called imageName (any letter case) to the file, making its folder;
    // false and nothing written when no icon has that name.
    bool SaveToFile(const QString& fileName, const QString& imageName) const;

    // Copies the colours and the icons of another collection.
    void Assign(const TSVGPictoCollection& source);

    int Count() const { return m_items->Count(); }
    bool IsIndexAvailable(int index) const { return index >= 0 && index < Count(); }
    QString GetNameByIndex(int index) const;
    // The index of the icon whose IconName is name in any letter case; -1 when none is.
    int GetIndexByName(const QString& name) const;
    // The icon at width x height with the collection's colours; a null image out of range.
    QImage GetBitmap(int index, int width, int height) const;
    // Paints the icon into rect with the collection's colours, opaque; nothing out of range.
    void Draw(QPainter& painter, const QRect& rect, int index, bool proportional) const;

signals:
    void imageChanged(int index, const QString& name);
    void changed();

private:
    void itemsUpdated(TSVGPictoItem* item);

    TSVGPictoItems* m_items;
    TColor m_fixedColor = clDefault;
    bool m_rootOnly = false;
    bool m_grayScale = false;
    TColor m_antiAliasColor = clBtnFace;
    quint8 m_opacity = 255;
};
