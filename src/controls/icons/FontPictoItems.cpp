/*
 * Paints single glyphs of an icon font and keeps an ordered list of icons to be painted that way.
 * An item fills in a missing font or colour from the attributes its list fetches from the owner,
 * has the font name checked through a callback, then hands everything to the painting functions,
 * which hold no state. Each item points back to its list, so a changed font, code point or colour
 * travels through the list's notify to the owner's callback. The list owns the items: moving one
 * keeps its address, while deleting, clearing or assigning ends the life of pointers handed out
 * earlier.
 */
#include "controls/icons/FontPictoItems.h"

#include "controls/icons/FontPictoUtils.h"
#include "platform/Exceptions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRawFont>

#include <algorithm>

namespace {

// Zero passes because an item uses it for having no icon; HasGlyph rules it out separately. The
// gap from 0xD800 to 0xDFFF holds the surrogates, which are no characters by themselves.
bool isCodePoint(int value) {
    return (value >= 0 && value <= 0xD7FF) || (value >= 0xE000 && value <= 0xFFFE) ||
           (value >= 0x10000 && value <= 0x10FFFF);
}

[[noreturn]] void notAccepted(const QString& value) {
    throw Exception(QStringLiteral("Value %1 not accepted!").arg(value));
}

// The result may be two UTF-16 units long: 0xF0001 becomes the pair DB80 DC01.
QString characterOf(int codePoint) {
    const auto point = char32_t(codePoint);
    return QString::fromUcs4(&point, 1);
}

// Merging would draw a missing glyph from another font, which is never the icon asked for.
QFont glyphFont(const QString& fontName, int pixelSize) {
    QFont font(fontName);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferAntialias));
    // The size is in pixels, not points, so the glyph fits a pixel rectangle whatever the screen's
    // resolution.
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// ---- TFontPicto ----

QImage TFontPicto::GetBitmap(int width, int height, const QString& fontName, int fontIconDec,
                             TColor fontColor, bool enabled, int disabledFactor, int opacity, int zoom) {
    QImage bitmap(qMax(width, 0), qMax(height, 0), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before the glyph is blended over
    // it.
    bitmap.fill(Qt::transparent);
    // A width or height of zero or less gives a null image, on which a painter cannot begin.
    if (bitmap.isNull()) return bitmap;
    QPainter painter(&bitmap);
    PaintToGDI(painter, 0, 0, width, height, fontName, fontIconDec, fontColor, enabled, disabledFactor,
               opacity, zoom);
    return bitmap;
}

void TFontPicto::PaintToGDI(QPainter& painter, int x, int y, int width, int height, const QString& fontName,
                            int fontIconDec, TColor fontColor, bool enabled, int disabledFactor, int opacity,
                            int zoom) {
    // Only the height sets the glyph's size: 32 at zoom 75 gives 24 pixels. The width serves for
    // centring alone.
    const int pixelSize = qRound(height * zoom / 100.0);
    if (pixelSize < 1 || width < 1 || fontIconDec <= 0) return;
    const TColor color = enabled ? FontPictoUtils::ResolvedColor(fontColor)
                                 : FontPictoUtils::DisabledColor(fontColor, disabledFactor);
    QColor pen = FontPictoUtils::GlyphColor(color);
    // The opacity replaces whatever alpha the colour had, and is clamped because QColor takes 0 to
    // 255 only.
    pen.setAlpha(qBound(0, opacity, 255));

    const QFont font = glyphFont(fontName, pixelSize);
    const QString text = characterOf(fontIconDec);
    // The glyph's cell (its advance by the font's ascent and descent) is centred in the rectangle: icon
    // fonts draw each picture inside that cell with the designer's margins.
    const QFontMetricsF metrics(font);
    // A glyph wider than the rectangle gives a negative offset and sticks out equally on both
    // sides.
    const qreal left = x + (width - metrics.horizontalAdvance(text)) / 2;
    // drawText wants the baseline, not the top. With y 0, height 32, ascent 20 and descent 4, the
    // cell starts at 4 and the baseline lies at 24.
    const qreal baseline = y + (height - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();

    // The painter belongs to the caller, so its font, pen and hints are put back afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(pen);
    painter.drawText(QPointF(left, baseline), text);
    painter.restore();
}

bool TFontPicto::HasGlyph(const QString& fontName, int fontIconDec) {
    if (fontIconDec <= 0 || !isCodePoint(fontIconDec)) return false;
    const QRawFont raw = QRawFont::fromFont(glyphFont(fontName, 10));
    // A family that is not installed resolves to another font: that one's glyphs do not count.
    return raw.isValid() && raw.familyName().compare(fontName, Qt::CaseInsensitive) == 0 &&
           raw.supportsCharacter(uint(fontIconDec));
}

// ---- TFontPictoItem ----

void TFontPictoItem::SetFontIconDec(int value) {
    // Setting the same value again sends no notice. A refused value raises before the assignment,
    // so the item keeps its old code point.
    if (value == m_fontIconDec) return;
    if (!isCodePoint(value)) notAccepted(QString::number(uint(value), 16).toUpper());
    m_fontIconDec = value;
    changed();
}

QString TFontPictoItem::FontIconHex() const {
    if (m_fontIconDec == 0) return {};
    // Five is a minimum width: 0xF015 gives "0F015", while 0x10FFFF keeps its six digits.
    return QStringLiteral("%1").arg(m_fontIconDec, 5, 16, QLatin1Char('0')).toUpper();
}

void TFontPictoItem::SetFontIconHex(const QString& value) {
    if (value.isEmpty()) {
        SetFontIconDec(0);
        return;
    }
    // The digits are checked here because toInt would also take a sign, as in "-F015".
    const bool hexDigits = std::all_of(value.cbegin(), value.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
    if (value.size() < 4 || value.size() > 6 || !hexDigits) notAccepted(value);
    // Six digits fit an int easily, but a well-formed text can still be refused here: "D800" is a
    // surrogate and raises.
    SetFontIconDec(value.toInt(nullptr, 16));
}

void TFontPictoItem::SetFontName(const QString& value) {
    if (value == m_fontName) return;
    m_fontName = value;
    changed();
}

void TFontPictoItem::SetFontColor(TColor value) {
    if (value == m_fontColor) return;
    m_fontColor = value;
    changed();
}

void TFontPictoItem::SetMaskColor(TColor value) {
    if (value == m_maskColor) return;
    m_maskColor = value;
    changed();
}

QString TFontPictoItem::Name() const {
    // The first backslash divides: "Home\Users\Add" has the category "Home" and the name
    // "Users\Add".
    const qsizetype slash = m_iconName.indexOf(u'\\');
    return slash < 0 ? m_iconName : m_iconName.mid(slash + 1);
}

QString TFontPictoItem::Category() const {
    const qsizetype slash = m_iconName.indexOf(u'\\');
    return slash < 0 ? QString() : m_iconName.left(slash);
}

// The category is kept. Without one, a backslash in the new name creates it: "A\B" then reads back
// as category "A" and name "B". No change notice is sent.
void TFontPictoItem::SetName(const QString& value) {
    const QString category = Category();
    m_iconName = category.isEmpty() ? value : category + u'\\' + value;
}

void TFontPictoItem::SetCategory(const QString& value) {
    const QString name = Name();
    // An empty category drops the backslash too, leaving the bare name.
    m_iconName = value.isEmpty() ? name : value + u'\\' + name;
}

QString TFontPictoItem::Character() const {
    return characterOf(m_fontIconDec);
}

QString TFontPictoItem::FontNameOfIcon() const {
    // The owner is asked on each call, so a new list font takes effect without touching the items.
    return m_fontName.isEmpty() ? m_collection->OwnerAttributes().FontName : m_fontName;
}

// The position is searched by address, not stored, so inserting and deleting need no renumbering.
int TFontPictoItem::Index() const {
    const auto& items = m_collection->m_items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == this) return int(i);
    return -1;
}

void TFontPictoItem::SetIndex(int value) {
    auto& items = m_collection->m_items;
    const int current = Index();
    // A position outside the list means its nearest end.
    value = qBound(0, value, int(items.size()) - 1);
    if (value == current) return;
    auto item = std::move(items[std::size_t(current)]);
    items.erase(items.begin() + current);
    // The item ends up exactly at value, because the erase has already closed the gap: moving A to
    // 2 in A B C D leaves B C D, then B C A D.
    items.insert(items.begin() + value, std::move(item));
    changed();
}

QString TFontPictoItem::GetDisplayName() const {
    const QString suffix = m_iconName.isEmpty() ? QString() : QStringLiteral(" - (%1)").arg(m_iconName);
    return QStringLiteral("%1 - Hex: %2%3").arg(FontNameOfIcon(), FontIconHex(), suffix);
}

void TFontPictoItem::Assign(const TFontPictoItem& source) {
    copyFrom(source);
    changed();
}

// The link to the collection is left out, so a copy stays with its own list.
void TFontPictoItem::copyFrom(const TFontPictoItem& source) {
    m_fontName = source.m_fontName;
    m_fontIconDec = source.m_fontIconDec;
    m_fontColor = source.m_fontColor;
    m_maskColor = source.m_maskColor;
    m_iconName = source.m_iconName;
}

QString TFontPictoItem::drawingFont() const {
    QString font = FontNameOfIcon();
    // The check returns nothing; a callback can stop the drawing only by raising.
    m_collection->CheckFont(font);
    return font;
}

TColor TFontPictoItem::drawingColor(bool enabled) const {
    // clDefault marks an item without its own colour.
    const TColor color = m_fontColor == clDefault ? m_collection->OwnerAttributes().FontColor : m_fontColor;
    return enabled ? color : FontPictoUtils::GrayColor(color);
}

QImage TFontPictoItem::GetBitmap(int width, int height, bool enabled, int opacity, int disabledFactor,
                                 int zoom) const {
    return TFontPicto::GetBitmap(width, height, drawingFont(), m_fontIconDec, drawingColor(enabled), enabled,
                                 disabledFactor, opacity, zoom);
}

void TFontPictoItem::PaintTo(QPainter& painter, int x, int y, int width, int height, bool enabled,
                             int disabledFactor, int opacity, int zoom) const {
    TFontPicto::PaintToGDI(painter, x, y, width, height, drawingFont(), m_fontIconDec, drawingColor(enabled),
                           enabled, disabledFactor, opacity, zoom);
}

void TFontPictoItem::changed() {
    m_collection->notify(this);
}

// ---- TFontPictoItems ----

TFontPictoItems::TFontPictoItems(ItemChangedProc onItemChanged, CheckFontNameProc onCheckFont,
                                 GetOwnerAttributesProc getOwnerAttributes)
    : m_onItemChanged(std::move(onItemChanged)), m_onCheckFont(std::move(onCheckFont)),
      m_getOwnerAttributes(std::move(getOwnerAttributes)) {
    // OwnerAttributes calls this function without testing it, and an empty std::function would
    // raise. The other two callbacks may stay empty, as they are tested before each call.
    if (!m_getOwnerAttributes) m_getOwnerAttributes = [] { return TFontPictoOwnerAttributes(); };
}

TFontPictoItems::~TFontPictoItems() = default;

TFontPictoItem* TFontPictoItems::Item(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return m_items[std::size_t(index)].get();
}

TFontPictoItem* TFontPictoItems::Add() {
    return Insert(Count());
}

TFontPictoItem* TFontPictoItems::Insert(int index) {
    // Count() itself is allowed and appends.
    index = qBound(0, index, Count());
    auto* item = m_items.insert(m_items.begin() + index, std::make_unique<TFontPictoItem>(this))->get();
    // The callback sees the item while it is still blank. The returned pointer stays valid when
    // the vector grows, since only the owning pointers move.
    notify(item);
    return item;
}

void TFontPictoItems::Delete(int index) {
    Item(index); // raises for an index out of range
    m_items.erase(m_items.begin() + index);
    // The item no longer exists by now, so null is passed instead of it.
    notify(nullptr);
}

void TFontPictoItems::Clear() {
    if (m_items.empty()) return;
    m_items.clear();
    notify(nullptr);
}

void TFontPictoItems::Assign(const TFontPictoItems& source) {
    if (&source == this) return;
    std::vector<std::unique_ptr<TFontPictoItem>> copies;
    copies.reserve(source.m_items.size());
    for (const auto& item : source.m_items) {
        auto copy = std::make_unique<TFontPictoItem>(this);
        copy->copyFrom(*item);
        copies.push_back(std::move(copy));
    }
    // The copies are complete before the old items go, so an exception while copying leaves the
    // list as it was. One notice covers the whole replacement.
    m_items = std::move(copies);
    notify(nullptr);
}

TFontPictoItem* TFontPictoItems::GetIconByName(const QString& iconName) const {
    const int index = IndexOf(iconName);
    return index < 0 ? nullptr : m_items[std::size_t(index)].get();
}

// The whole icon name is compared, category included; an empty name finds the first unnamed item.
int TFontPictoItems::IndexOf(const QString& iconName) const {
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i]->m_iconName.compare(iconName, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

TFontPictoItem* TFontPictoItems::AddIcon(int character, const QString& iconName, const QString& fontName,
                                         TColor fontColor, TColor maskColor) {
    TFontPictoItem* item = Add();
    try {
        item->SetIconName(iconName);
        item->SetFontIconDec(character);
        item->SetFontName(fontName);
        if (fontColor != clDefault) item->SetFontColor(fontColor);
        if (maskColor != clNone) item->SetMaskColor(maskColor);
    } catch (...) {
        // The index is looked up afresh, as a callback run by the setters may have reordered the
        // list.
        const int index = item->Index();
        if (index >= 0) Delete(index);
        throw;
    }
    return item;
}

TFontPictoItem* TFontPictoItems::AddIcon(int character, const QString& fontName, TColor fontColor,
                                         TColor maskColor) {
    return AddIcon(character, QString(), fontName, fontColor, maskColor);
}

int TFontPictoItems::AddIcons(int from, int to, const QString& fontName, TColor fontColor, TColor maskColor,
                              bool checkValid) {
    int added = 0;
    for (int point = from; point <= to; ++point) {
        // Surrogates are passed over without raising: 0xD7FE to 0xE001 adds four items when
        // checkValid is off. A range with from above to adds none.
        if (!isCodePoint(point) || (checkValid && !TFontPicto::HasGlyph(fontName, point))) continue;
        AddIcon(point, fontName, fontColor, maskColor);
        ++added;
    }
    return added;
}

int TFontPictoItems::AddIcons(const QString& sourceString, const QString& fontName) {
    // A surrogate pair counts once, so the answer can be smaller than the text's length. If a code
    // point is refused, the items added before it stay.
    const QList<uint> points = sourceString.toUcs4();
    for (const uint point : points)
        AddIcon(int(point), fontName);
    return int(points.size());
}

void TFontPictoItems::UpdateIconsAttributes(TColor fontColor, TColor maskColor, const QString& fontName) {
    if (fontColor == clNone || maskColor == clNone) return;
    // The setters notify from inside this loop, up to three times per item, so the callback must
    // not add or remove items here.
    for (const auto& item : m_items) {
        item->SetFontColor(fontColor);
        item->SetMaskColor(maskColor);
        if (!fontName.isEmpty()) item->SetFontName(fontName);
    }
}

void TFontPictoItems::CheckFont(const QString& fontName) const {
    // Without a callback every font name is accepted.
    if (m_onCheckFont) m_onCheckFont(fontName);
}

void TFontPictoItems::notify(TFontPictoItem* item) {
    if (m_onItemChanged) m_onItemChanged(item);
}
