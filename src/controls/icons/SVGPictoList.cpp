/*
 * Keeps a set of SVG icons of its own and ties it to the base list's change handling. The items'
 * updated signal leads to Change(), so the base decides whether to rebuild the bitmaps and
 * announce at once or when a batch ends. Adding and clearing therefore open a batch before they
 * touch the icons. The icons can also be drawn side by side into one picture file.
 */
#include "controls/icons/SVGPictoList.h"

#include <QImage>
#include <QPainter>

#include <cmath>

TSVGPictoList::TSVGPictoList(QObject* parent) : TSVGPictoListBase(parent), m_items(new TSVGPictoItems(this)) {
    // Only this list's own icons concern it; other lists' and collections' changes do not reach here.
    connect(m_items, &TSVGPictoItems::updated, this, [this] { Change(); });
}

TSVGPictoList::~TSVGPictoList() {
    // The icons go before the list, announcing nothing to a list half destroyed.
    m_items->disconnect(this);
}

int TSVGPictoList::Add(const ISVGRef& svg, const QString& iconName, bool grayScale, TColor fixedColor,
                       TColor antiAliasColor) {
    return Add(svg, iconName, QString(), grayScale, fixedColor, antiAliasColor);
}

int TSVGPictoList::Add(const ISVGRef& svg, const QString& iconName, const QString& iconCategory,
                       bool grayScale, TColor fixedColor, TColor antiAliasColor) {
    TSVGItemsUpdate update(*m_items);
    TSVGPictoItem* item = m_items->Add();
    item->SetSVG(svg);
    item->SetIconName(iconName);
    item->SetCategory(iconCategory);
    item->SetFixedColor(fixedColor);
    item->SetAntiAliasColor(antiAliasColor);
    item->SetGrayScale(grayScale);
    return m_items->Count() - 1;
}

void TSVGPictoList::ClearIcons() {
    // While this batch is open, a signal from the items only marks the list as changed; the
    // rebuild waits until the icons and bitmaps are both gone.
    TSVGListUpdate update(*this);
    m_items->Clear();
    bitmaps().clear();
}

bool TSVGPictoList::SaveToFile(const QString& fileName) const {
    const int count = Count();
    if (count == 0) return false;
    // Five icons give ceil(2.24) = 3 columns and ceil(5 / 3) = 2 rows, so icon 4 lands in column 1
    // of row 1.
    const int columns = int(std::ceil(std::sqrt(float(count))));
    const int rows = int(std::ceil(float(count) / float(columns)));
    QImage grid(Width() * columns, Height() * rows, QImage::Format_ARGB32_Premultiplied);
    grid.fill(Qt::transparent);
    QPainter painter(&grid);
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        PaintTo(painter, i, column * Width(), row * Height(), Width(), Height(), true);
    }
    painter.end();
    // The format is BMP whatever extension fileName has.
    return grid.save(fileName, "BMP");
}

void TSVGPictoList::AssignItems(const TSVGPictoListBase& source) {
    // A source that keeps no icons leaves this list's as they are.
    if (const TSVGPictoItems* items = source.SVGPictoItems()) m_items->Assign(*items);
}
