#pragma once

#include "controls/icons/SVGInterfaces.h"

#include <QImage>
#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class TSVGPictoItems;

// One named icon: its own SVG object and the colours it overrides its list's with. The name may start
// with a category and a backslash ("Edit\copy"). Every change of an attribute tells the items, which
// tell their list.
class TSVGPictoItem {
public:
    explicit TSVGPictoItem(TSVGPictoItems* owner = nullptr);

    QString IconName() const { return m_iconName; }
    void SetIconName(const QString& value);
    // IconName split at its first backslash: the text before it, or empty without one...
    QString Category() const;
    void SetCategory(const QString& value);
    // ... and the text after it, or the whole name without one.
    QString Name() const;
    void SetName(const QString& value);

    // The SVG object's source; setting another text parses it at once (ESVGException when it fails).
    QString SVGText() const { return m_svg->Source(); }
    void SetSVGText(const QString& value);
    const ISVGRef& SVG() const { return m_svg; }
    // Takes another SVG object (shared with whoever gave it); a null one is refused, so an item
    // always has one.
    void SetSVG(const ISVGRef& value);

    // clDefault: the list's colour applies. A colour turns GrayScale off.
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor value);
    bool ApplyFixedColorToRootOnly() const { return m_rootOnly; }
    void SetApplyFixedColorToRootOnly(bool value);
    // clBtnFace: the list's background for bitmaps applies.
    TColor AntiAliasColor() const { return m_antiAliasColor; }
    void SetAntiAliasColor(TColor value);
    // Turning it on drops the item's fixed colour.
    bool GrayScale() const { return m_grayScale; }
    void SetGrayScale(bool value);

    // The name as lists show it: IconName, or "SVGPictoItem" for an item without one.
    QString DisplayName() const;
    // The position in the owning items; -1 without owner.
    int Index() const;

    // Copies the name and colours without signalling a change; the SVG text goes into this item's own
    // SVG object, so the two items never share one.
    void Assign(const TSVGPictoItem& source);

    // Sets the SVG object up for one drawing: the item's own colour and root-only flag when it has a
    // colour, else the given ones; grey when either asks; opacity 0 to 255.
    void ApplyAttributesToInterface(TColor fixedColor, bool applyToRootOnly, quint8 opacity, bool grayScale);
    // A picture of width x height with the icon drawn proportionally over a background of the item's
    // anti-alias colour (or the given one when the item keeps clBtnFace), as the active style shows it;
    // clNone and clDefault leave the background transparent.
    QImage GetBitmap(int width, int height, TColor fixedColor, bool applyToRootOnly, quint8 opacity,
                     bool grayScale, TColor antiAliasColor);

private:
    friend class TSVGPictoItems;
    void changed();

    TSVGPictoItems* m_owner;
    QString m_iconName;
    ISVGRef m_svg;
    TColor m_fixedColor = clDefault;
    bool m_rootOnly = false;
    TColor m_antiAliasColor = clBtnFace;
    bool m_grayScale = false;
};

// The icons of a collection or an image list, in order. Changes are announced by updated(): with the
// item that changed, or with nullptr when items were added, removed or changed inside an update.
class TSVGPictoItems : public QObject {
    Q_OBJECT
public:
    explicit TSVGPictoItems(QObject* parent = nullptr);
    ~TSVGPictoItems() override;

    int Count() const { return int(m_items.size()); }
    TSVGPictoItem* Items(int index) const;
    int IndexOf(const TSVGPictoItem* item) const;
    TSVGPictoItem* Add();
    // Nothing for an index out of range.
    void Delete(int index);
    void Clear();

    // Changes inside an update are announced once, as one whole change, when the last update ends.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    int UpdateCount() const { return m_updateCount; }

    // The first item whose IconName is name in any letter case; nullptr when none is.
    TSVGPictoItem* GetIconByName(const QString& name) const;

    // A new item from an SVG file, named after the file without folder and extension; imageName gets
    // its Name. A missing file answers nullptr and an empty name; EFOpenError when the file cannot be
    // read, ESVGException when it holds no SVG document (no item is added then).
    TSVGPictoItem* LoadFromFile(const QString& fileName, QString& imageName);
    // Loads every file as LoadFromFile does (a missing one is an error here) and answers how many
    // were loaded; without append the items are cleared first. The files that failed are reported
    // together afterwards: Exception "SVG error loading files:" with a line "message (file)" for each.
    int LoadFromFiles(const QStringList& fileNames, bool append);

    // Makes these items copies of source's, announced as one change.
    void Assign(const TSVGPictoItems& source);

signals:
    void updated(TSVGPictoItem* item);

private:
    friend class TSVGPictoItem;
    void changed();
    TSVGPictoItem* addFromFile(const QString& fileName);

    std::vector<std::unique_ptr<TSVGPictoItem>> m_items;
    int m_updateCount = 0;
};

namespace SVGPictoItems {

// Sets an SVG object's colouring for one drawing: grey, or else the fixed colour with its root-only
// flag. The order matters: turning grey off drops the object's colour, so the colour comes after.
void ApplyColors(ISVG& svg, TColor fixedColor, bool applyToRootOnly, bool grayScale);

} // namespace SVGPictoItems

// A batch of changes to items, announced once when it ends (also when the batch raises).
class TSVGItemsUpdate {
public:
    explicit TSVGItemsUpdate(TSVGPictoItems& items) : m_items(items) { m_items.BeginUpdate(); }
    ~TSVGItemsUpdate() { m_items.EndUpdate(); }
    TSVGItemsUpdate(const TSVGItemsUpdate&) = delete;
    TSVGItemsUpdate& operator=(const TSVGItemsUpdate&) = delete;

private:
    TSVGPictoItems& m_items;
};
