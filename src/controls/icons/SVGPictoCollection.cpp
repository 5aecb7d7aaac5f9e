/*
 * Keeps a list of SVG icons together with default colours, grey scale and opacity, and turns both
 * into bitmaps or direct painting. Setters store their value inside a TSVGItemsUpdate; when the
 * outermost one ends, the items emit updated(nullptr), which itemsUpdated passes on as changed().
 * Drawing writes the effective attributes into the icon's SVG object just before painting it, so
 * even the const drawing methods alter that object.
 */
#include "controls/icons/SVGPictoCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

TSVGPictoCollection::TSVGPictoCollection(QObject* parent)
    : QObject(parent), m_items(new TSVGPictoItems(this)) {
    connect(m_items, &TSVGPictoItems::updated, this, &TSVGPictoCollection::itemsUpdated);
}

TSVGPictoCollection::~TSVGPictoCollection() = default;

void TSVGPictoCollection::SetFixedColor(TColor value) {
    if (value == m_fixedColor) return;
    // No item changes here; the guard is what announces the new value. Its destructor runs after
    // both fields are set, so listeners see them consistent.
    TSVGItemsUpdate update(*m_items);
    m_fixedColor = value;
    if (value != clDefault) m_grayScale = false;
}

void TSVGPictoCollection::SetApplyFixedColorToRootOnly(bool value) {
    if (value == m_rootOnly) return;
    TSVGItemsUpdate update(*m_items);
    m_rootOnly = value;
}

void TSVGPictoCollection::SetAntiAliasColor(TColor value) {
    if (value == m_antiAliasColor) return;
    TSVGItemsUpdate update(*m_items);
    m_antiAliasColor = value;
}

void TSVGPictoCollection::SetGrayScale(bool value) {
    if (value == m_grayScale) return;
    TSVGItemsUpdate update(*m_items);
    m_grayScale = value;
    // The nested setter opens a second update, so the count goes 2, 1, 0 and changed() is emitted
    // once. Passing clDefault leaves the grey flag just set alone.
    if (value) SetFixedColor(clDefault);
}

void TSVGPictoCollection::SetOpacity(quint8 value) {
    if (value == m_opacity) return;
    TSVGItemsUpdate update(*m_items);
    m_opacity = value;
}

void TSVGPictoCollection::SetColors(TColor fixedColor, bool applyToRootOnly, TColor antiAliasColor) {
    // There is no equality test, so a call with the values already held is announced as well.
    TSVGItemsUpdate update(*m_items);
    m_fixedColor = fixedColor;
    m_rootOnly = applyToRootOnly;
    m_antiAliasColor = antiAliasColor;
}

void TSVGPictoCollection::UpdateAttributes(TColor fixedColor, bool applyFixedColorToRootOnly, bool grayScale,
                                           TColor antiAliasColor, quint8 opacity) {
    if (fixedColor == m_fixedColor && applyFixedColorToRootOnly == m_rootOnly && grayScale == m_grayScale &&
        antiAliasColor == m_antiAliasColor && opacity == m_opacity)
        return;
    TSVGItemsUpdate update(*m_items);
    m_fixedColor = fixedColor;
    m_rootOnly = applyFixedColorToRootOnly;
    m_grayScale = grayScale;
    m_antiAliasColor = antiAliasColor;
    m_opacity = opacity;
}

int TSVGPictoCollection::Add(const ISVGRef& svg, const QString& iconName, bool grayScale, TColor fixedColor,
                             bool applyToRootOnly) {
    TSVGItemsUpdate update(*m_items);
    TSVGPictoItem* item = m_items->Add();
    // The item refuses a null svg and keeps the empty object it was created with; the icon is
    // added all the same.
    item->SetSVG(svg);
    item->SetIconName(iconName);
    item->SetFixedColor(fixedColor);
    item->SetApplyFixedColorToRootOnly(applyToRootOnly);
    // Grey scale goes last because turning it on drops the item's fixed colour: a call that gives
    // both ends up grey.
    item->SetGrayScale(grayScale);
    return Count() - 1;
}

void TSVGPictoCollection::Delete(int index) {
    m_items->Delete(index);
}

void TSVGPictoCollection::Delete(const QString& category, int startIndex, int endIndex) {
    if (Count() == 0) return;
    const int last = Count() - 1;
    // The whole range without a category is a plain clear. With 5 icons, start -1 and end 9 come
    // here, while start 1 and end -1 go on below as 1 to 4.
    if (category.isEmpty() && startIndex <= 0 && (endIndex < 0 || endIndex >= last)) {
        ClearIcons();
        return;
    }
    startIndex = qMax(startIndex, 0);
    if (endIndex < 0 || endIndex > last) endIndex = last;
    TSVGItemsUpdate update(*m_items);
    // Runs backwards so that a deletion shifts only icons already visited: removing 3 of 0 to 4
    // moves 4 into its place, and 2 is still next.
    for (int i = endIndex; i >= startIndex; --i)
        if (category.isEmpty() || m_items->Items(i)->Category().compare(category, Qt::CaseInsensitive) == 0)
            m_items->Delete(i);
}

int TSVGPictoCollection::IndexOf(const QString& name) const {
    for (int i = 0; i < Count(); ++i)
        if (m_items->Items(i)->IconName() == name) return i;
    return -1;
}

void TSVGPictoCollection::ClearIcons() {
    // The guard announces a change even when the collection was already empty, a case in which the
    // items' own Clear stays silent.
    TSVGItemsUpdate update(*m_items);
    m_items->Clear();
}

TSVGPictoItem* TSVGPictoCollection::LoadFromFile(const QString& fileName, QString& imageName) {
    TSVGItemsUpdate update(*m_items);
    return m_items->LoadFromFile(fileName, imageName);
}

int TSVGPictoCollection::LoadFromFiles(const QStringList& fileNames, bool append) {
    TSVGItemsUpdate update(*m_items);
    return m_items->LoadFromFiles(fileNames, append);
}

int TSVGPictoCollection::LoadFromResource(const QString& resourceName, const QString& iconName) {
    QFile resource(resourceName);
    if (!resource.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource %1 not found").arg(resourceName));
    const ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
    // Parsed before Add, so a resource that is not an SVG document raises without leaving an icon
    // behind.
    svg->LoadFromStream(resource);
    return Add(svg, iconName);
}

int TSVGPictoCollection::LoadFromString(const QString& source, const QString& iconName) {
    const ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
    svg->SetSource(source);
    return Add(svg, iconName);
}

bool TSVGPictoCollection::SaveToFile(const QString& fileName, const QString& imageName) const {
    const TSVGPictoItem* item = m_items->GetIconByName(imageName);
    if (!item) return false;
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    item->SVG()->SaveToFile(fileName);
    return true;
}

void TSVGPictoCollection::Assign(const TSVGPictoCollection& source) {
    if (&source == this) return;
    TSVGItemsUpdate update(*m_items);
    // The fields are copied directly, and the guard covers them and the icons, so listeners are
    // told once, after everything is in place.
    m_fixedColor = source.m_fixedColor;
    m_rootOnly = source.m_rootOnly;
    m_grayScale = source.m_grayScale;
    m_opacity = source.m_opacity;
    // Bitmaps of the copy must look like the original's, background included.
    m_antiAliasColor = source.m_antiAliasColor;
    m_items->Assign(*source.m_items);
}

QString TSVGPictoCollection::GetNameByIndex(int index) const {
    return IsIndexAvailable(index) ? m_items->Items(index)->IconName() : QString();
}

int TSVGPictoCollection::GetIndexByName(const QString& name) const {
    const TSVGPictoItem* item = m_items->GetIconByName(name);
    return item ? item->Index() : -1;
}

QImage TSVGPictoCollection::GetBitmap(int index, int width, int height) const {
    if (!IsIndexAvailable(index)) return {};
    return m_items->Items(index)->GetBitmap(width, height, m_fixedColor, m_rootOnly, m_opacity, m_grayScale,
                                            m_antiAliasColor);
}

void TSVGPictoCollection::Draw(QPainter& painter, const QRect& rect, int index, bool proportional) const {
    if (!IsIndexAvailable(index)) return;
    const TSVGPictoItem* item = m_items->Items(index);
    ISVG& svg = *item->SVG();
    // An item's own colour brings its own root-only flag along. A red item with the flag off is
    // red throughout, even in a blue collection with the flag on.
    const bool own = item->FixedColor() != clDefault;
    SVGPictoItems::ApplyColors(svg, own ? item->FixedColor() : m_fixedColor,
                               own ? item->ApplyFixedColorToRootOnly() : m_rootOnly,
                               item->GrayScale() || m_grayScale);
    // Opacity stays on the SVG object between drawings, so a value left by GetBitmap, say 51/255,
    // has to be reset here.
    svg.SetOpacity(1.0f);
    svg.PaintTo(painter, QRectF(rect), proportional);
}

void TSVGPictoCollection::itemsUpdated(TSVGPictoItem* item) {
    // A null item means the whole list may have changed, so there is no index to report.
    if (item)
        emit imageChanged(item->Index(), item->IconName());
    else
        emit changed();
}
