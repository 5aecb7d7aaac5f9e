#pragma once

#include "controls/base/NVXImageProvider.h"
#include "controls/icons/SVGPictoItems.h"

#include <QList>
#include <QPixmap>

// An image list whose pictures are SVG icons. Controls draw from it through the image-provider
// interface, which paints the vector picture at the exact target size; for whatever needs plain
// pictures it keeps one bitmap per icon at the list's size, rebuilt once per batch of changes.
// Disabled icons are drawn grey or faded.
class TSVGPictoListBase : public INVXImageProvider {
    Q_OBJECT
public:
    explicit TSVGPictoListBase(QObject* parent = nullptr);

    // The icons; nullptr in a list that keeps none.
    virtual TSVGPictoItems* SVGPictoItems() const { return nullptr; }
    // The icons become copies of value's.
    virtual void SetSVGPictoItems(const TSVGPictoItems& value);

    // The icon's SVG object and name; nullptr and an empty name out of range.
    virtual ISVGRef GetImages(int index) const;
    virtual QString GetNames(int index) const;
    // Nothing out of range.
    virtual void SetImages(int index, const ISVGRef& value);
    virtual void SetNames(int index, const QString& value);

    // 0 to 255.
    quint8 Opacity() const { return m_opacity; }
    void SetOpacity(quint8 value);
    // clDefault: the icons' own colours. A colour turns GrayScale off, grey scale drops the colour.
    TColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(TColor value);
    bool ApplyFixedColorToRootOnly() const { return m_rootOnly; }
    void SetApplyFixedColorToRootOnly(bool value);
    // The bitmaps' background; a change shows from the next rebuild.
    TColor AntiAliasColor() const { return m_antiAliasColor; }
    void SetAntiAliasColor(TColor value);
    bool GrayScale() const { return m_grayScale; }
    void SetGrayScale(bool value);
    // Disabled icons are grey, or else drawn at DisabledOpacity in their colours.
    bool DisabledGrayScale() const { return m_disabledGrayScale; }
    void SetDisabledGrayScale(bool value);
    quint8 DisabledOpacity() const { return m_disabledOpacity; }
    void SetDisabledOpacity(quint8 value);

    int Width() const { return m_width; }
    void SetWidth(int value);
    int Height() const { return m_height; }
    void SetHeight(int value);
    // The larger side; setting it makes the list square, as one change.
    int Size() const { return qMax(m_width, m_height); }
    void SetSize(int value);
    // Whether the list follows its owner's scale.
    bool Scaled() const { return m_scaled; }
    void SetScaled(bool value) { m_scaled = value; }

    // Changes inside an update are announced (and the bitmaps rebuilt) once, when the last one ends.
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();

    // The owner changed scale by multiplier / divisor: a scaled list resizes, as one change.
    void ChangeScale(int multiplier, int divisor);
    // The owner moved to a screen of another density.
    virtual void DPIChanged(int oldDPI, int newDPI);

    // Loads SVG files as icons, as one change (see TSVGPictoItems::LoadFromFiles); 0 without icons.
    int LoadFromFiles(const QStringList& fileNames, bool append);
    // Size, colours and icons of another list.
    void Assign(const TSVGPictoListBase& source);
    void Assign(const TSVGPictoItems& source);
    void AssignTo(TSVGPictoItems& dest) const;

    // Paints icon index proportionally into the rectangle, with the list's colours (the icon's own
    // colour winning) and its disabled look when not enabled; nothing out of range.
    virtual void PaintTo(QPainter& painter, int index, qreal x, qreal y, qreal width, qreal height,
                         bool enabled) const;
    // The bitmaps at the list's size, one per icon.
    const QList<QPixmap>& Bitmaps() const { return m_bitmaps; }
    virtual void RecreateBitmaps();
    virtual void ClearIcons() {}

    // The image provider.
    QSize ImageSize() const override { return {m_width, m_height}; }
    int Count() const override;
    QString ImageName(int index) const override { return GetNames(index); }
    void Draw(QPainter& painter, const QRect& target, int index, bool enabled) const override;
    int IndexOfName(const QString& name) const override;

protected:
    virtual void AssignItems(const TSVGPictoListBase&) {}
    // Something shown changed: rebuilds and announces, or waits for the update's end.
    void Change();
    void DoChange();
    QList<QPixmap>& bitmaps() { return m_bitmaps; }

private:
    // Both sides as one change; nothing when they are the sizes already held.
    void resizeTo(int width, int height);

    quint8 m_opacity = 255;
    TColor m_fixedColor = clDefault;
    bool m_rootOnly = false;
    TColor m_antiAliasColor = clBtnFace;
    bool m_grayScale = false;
    bool m_disabledGrayScale = true;
    quint8 m_disabledOpacity = 125;
    int m_width = 16;
    int m_height = 16;
    bool m_scaled = true;
    int m_updateCount = 0;
    bool m_changed = false;
    QList<QPixmap> m_bitmaps;
};

// A batch of changes to a list, announced once when it ends (also when the batch raises).
class TSVGListUpdate {
public:
    explicit TSVGListUpdate(TSVGPictoListBase& list) : m_list(list) { m_list.BeginUpdate(); }
    ~TSVGListUpdate() { m_list.EndUpdate(); }
    TSVGListUpdate(const TSVGListUpdate&) = delete;
    TSVGListUpdate& operator=(const TSVGListUpdate&) = delete;

private:
    TSVGPictoListBase& m_list;
};
