/*
 * Implements named SVG icons and the ordered list that owns them. An item's setters report through
 * its owner, which emits updated() with that item; inside an update this is held back, and the
 * outermost EndUpdate emits one updated(nullptr) instead. For drawing, an item merges its own
 * colours with those passed in, writes the result to its SVG object through ApplyColors and then
 * paints. File loading parses into a separate SVG object before an item is added.
 */
#include "controls/icons/SVGPictoItems.h"

#include "controls/icons/VectorSVGFactory.h"

#include <QFileInfo>
#include <QPainter>

TSVGPictoItem::TSVGPictoItem(TSVGPictoItems* owner)
    : m_owner(owner), m_svg(SVGInterfaces::SharedSVGFactory().NewSvg()) {}

void TSVGPictoItem::SetIconName(const QString& value) {
    if (value == m_iconName) return;
    m_iconName = value;
    changed();
}

QString TSVGPictoItem::Category() const {
    const qsizetype slash = m_iconName.indexOf(u'\\');
    return slash < 0 ? QString() : m_iconName.left(slash);
}

void TSVGPictoItem::SetCategory(const QString& value) {
    const QString name = Name();
    // Only the part before the first backslash is replaced: "Edit\copy" with "File" becomes
    // "File\copy", and with an empty category just "copy".
    SetIconName(value.isEmpty() ? name : value + u'\\' + name);
}

QString TSVGPictoItem::Name() const {
    const qsizetype slash = m_iconName.indexOf(u'\\');
    return slash < 0 ? m_iconName : m_iconName.mid(slash + 1);
}

void TSVGPictoItem::SetName(const QString& value) {
    const QString category = Category();
    SetIconName(category.isEmpty() ? value : category + u'\\' + value);
}

void TSVGPictoItem::SetSVGText(const QString& value) {
    if (value == m_svg->Source()) return;
    m_svg->SetSource(value);
    changed();
}

void TSVGPictoItem::SetSVG(const ISVGRef& value) {
    // Compares the objects, not their text, so a different object with equal source is still taken
    // and announced.
    if (!value || value == m_svg) return;
    m_svg = value;
    changed();
}

void TSVGPictoItem::SetFixedColor(TColor value) {
    if (value == m_fixedColor) return;
    m_fixedColor = value;
    // The field is written directly instead of through SetGrayScale, so the pair of changes is
    // announced once.
    if (value != clDefault) m_grayScale = false;
    changed();
}

void TSVGPictoItem::SetApplyFixedColorToRootOnly(bool value) {
    if (value == m_rootOnly) return;
    m_rootOnly = value;
    changed();
}

void TSVGPictoItem::SetAntiAliasColor(TColor value) {
    if (value == m_antiAliasColor) return;
    m_antiAliasColor = value;
    changed();
}

void TSVGPictoItem::SetGrayScale(bool value) {
    if (value == m_grayScale) return;
    m_grayScale = value;
    if (value) m_fixedColor = clDefault;
    changed();
}

QString TSVGPictoItem::DisplayName() const {
    return m_iconName.isEmpty() ? QStringLiteral("SVGPictoItem") : m_iconName;
}

int TSVGPictoItem::Index() const {
    return m_owner ? m_owner->IndexOf(this) : -1;
}

void TSVGPictoItem::Assign(const TSVGPictoItem& source) {
    m_iconName = source.m_iconName;
    m_fixedColor = source.m_fixedColor;
    m_rootOnly = source.m_rootOnly;
    m_antiAliasColor = source.m_antiAliasColor;
    m_grayScale = source.m_grayScale;
    // Copying the text instead of the pointer keeps later edits of one item out of the other.
    m_svg->SetSource(source.SVGText());
}

void TSVGPictoItem::ApplyAttributesToInterface(TColor fixedColor, bool applyToRootOnly, quint8 opacity,
                                               bool grayScale) {
    const bool own = m_fixedColor != clDefault;
    SVGPictoItems::ApplyColors(*m_svg, own ? m_fixedColor : fixedColor, own ? m_rootOnly : applyToRootOnly,
                               grayScale || m_grayScale);
    m_svg->SetOpacity(float(opacity) / 255.0f);
}

QImage TSVGPictoItem::GetBitmap(int width, int height, TColor fixedColor, bool applyToRootOnly,
                                quint8 opacity, bool grayScale, TColor antiAliasColor) {
    ApplyAttributesToInterface(fixedColor, applyToRootOnly, opacity, grayScale);
    // clBtnFace on the item stands for "not set". With clWhite passed in, such an item gets a
    // white background, while an item set to clRed keeps red.
    const TColor background = m_antiAliasColor != clBtnFace ? m_antiAliasColor : antiAliasColor;
    // A negative size is raised to 0, and a zero width or height gives a null image.
    QImage bitmap(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32_Premultiplied);
    if (background == clNone || background == clDefault) {
        bitmap.fill(Qt::transparent);
    } else {
        const TColor rgb = VectorSVGFactory::ResolveColor(background);
        bitmap.fill(QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
    }
    // QPainter cannot paint on a null image, which also results when the memory for a very large
    // one cannot be allocated.
    if (bitmap.isNull()) return bitmap;
    QPainter painter(&bitmap);
    m_svg->PaintTo(painter, QRectF(0, 0, width, height), true);
    return bitmap;
}

void TSVGPictoItem::changed() {
    // Silent during an update because EndUpdate reports the whole batch; an item without an owner
    // has no one to tell.
    if (m_owner && m_owner->UpdateCount() == 0) emit m_owner->updated(this);
}

TSVGPictoItems::TSVGPictoItems(QObject* parent) : QObject(parent) {}

TSVGPictoItems::~TSVGPictoItems() = default;

TSVGPictoItem* TSVGPictoItems::Items(int index) const {
    return index >= 0 && index < Count() ? m_items[size_t(index)].get() : nullptr;
}

int TSVGPictoItems::IndexOf(const TSVGPictoItem* item) const {
    for (int i = 0; i < Count(); ++i)
        if (m_items[size_t(i)].get() == item) return i;
    return -1;
}

TSVGPictoItem* TSVGPictoItems::Add() {
    m_items.push_back(std::make_unique<TSVGPictoItem>(this));
    TSVGPictoItem* item = m_items.back().get();
    changed();
    return item;
}

void TSVGPictoItems::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    // This destroys the item, so pointers to it become invalid. Pointers to the other items stay
    // good, since only the owning pointers move, but their indexes drop by one.
    m_items.erase(m_items.begin() + index);
    changed();
}

void TSVGPictoItems::Clear() {
    if (m_items.empty()) return;
    m_items.clear();
    changed();
}

void TSVGPictoItems::EndUpdate() {
    // An EndUpdate without a matching BeginUpdate is ignored, so the count never goes below zero.
    if (m_updateCount == 0) return;
    // Announces at the outermost end whether or not anything changed in between.
    if (--m_updateCount == 0) changed();
}

TSVGPictoItem* TSVGPictoItems::GetIconByName(const QString& name) const {
    for (const auto& item : m_items)
        if (item->IconName().compare(name, Qt::CaseInsensitive) == 0) return item.get();
    return nullptr;
}

TSVGPictoItem* TSVGPictoItems::LoadFromFile(const QString& fileName, QString& imageName) {
    // Cleared first, so the caller gets an empty name when the file is missing and also when
    // loading throws.
    imageName.clear();
    if (!QFileInfo::exists(fileName)) return nullptr;
    TSVGPictoItem* item = addFromFile(fileName);
    imageName = item->Name();
    return item;
}

TSVGPictoItem* TSVGPictoItems::addFromFile(const QString& fileName) {
    // Loaded before the item exists, so a file that fails leaves no item behind.
    const ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
    svg->LoadFromFile(fileName);
    // Groups the three steps below into one announcement, so listeners never see the item half set
    // up.
    TSVGItemsUpdate update(*this);
    TSVGPictoItem* item = Add();
    // Only the last extension is removed: "arrow.left.svg" gives "arrow.left".
    item->SetIconName(QFileInfo(fileName).completeBaseName());
    item->SetSVG(svg);
    return item;
}

int TSVGPictoItems::LoadFromFiles(const QStringList& fileNames, bool append) {
    TSVGItemsUpdate update(*this);
    // Clearing happens before any file is read, so the old items are gone even if every file
    // fails.
    if (!append) Clear();
    int loaded = 0;
    QString errors;
    for (const QString& fileName : fileNames) {
        // Caught per file, so one failure does not stop the files after it.
        try {
            addFromFile(fileName);
            ++loaded;
        } catch (const Exception& e) {
            errors += QStringLiteral("%1 (%2)\r\n").arg(e.Message(), fileName);
        }
    }
    // The files that did load stay in the list, and the guard still announces them while the
    // exception leaves.
    if (!errors.isEmpty()) throw Exception(QStringLiteral("SVG error loading files:\r\n") + errors);
    return loaded;
}

void TSVGPictoItems::Assign(const TSVGPictoItems& source) {
    // Without this test, Clear would empty the source before the loop copies it.
    if (&source == this) return;
    TSVGItemsUpdate update(*this);
    Clear();
    for (const auto& item : source.m_items)
        Add()->Assign(*item);
}

void TSVGPictoItems::changed() {
    if (m_updateCount == 0) emit updated(nullptr);
}

namespace SVGPictoItems {

void ApplyColors(ISVG& svg, TColor fixedColor, bool applyToRootOnly, bool grayScale) {
    svg.SetGrayScale(grayScale);
    // Grey scale and a fixed colour exclude each other in the SVG object, so setting a colour
    // after this point would turn grey off again.
    if (grayScale) return;
    svg.SetApplyFixedColorToRootOnly(applyToRootOnly);
    svg.SetFixedColor(fixedColor);
}

} // namespace SVGPictoItems
