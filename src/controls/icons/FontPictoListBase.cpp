/*
 * Keeps a set of glyph items rendered as pixmaps and paints single items on request. Setters store
 * a value and end in RecreateBitmaps, which renders the items anew and then emits changed()
 * through Change. Methods that alter several things hold a TDrawingStopped scope, so the rebuilds
 * triggered inside it return at once, and call for one rebuild after the scope has closed.
 * Painting does not use the stored pixmaps: PaintTo goes to the item itself. The items come from a
 * virtual getter that may answer null, which reading methods treat as an empty list.
 */
#include "controls/icons/FontPictoListBase.h"

#include "controls/icons/FontPictoUtils.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXIconResources.h"

#include <QFontDatabase>

namespace {

// Holds back rebuilds and change signals for a scope, also when it ends by an exception.
class TDrawingStopped {
public:
    explicit TDrawingStopped(TFontPictoListBase& list) : m_list(list) { m_list.StopDrawing(true); }
    ~TDrawingStopped() { m_list.StopDrawing(false); }
    // A copy would lower the list's counter a second time for a single raise.
    TDrawingStopped(const TDrawingStopped&) = delete;
    TDrawingStopped& operator=(const TDrawingStopped&) = delete;

private:
    TFontPictoListBase& m_list;
};

// The match is exact and case-sensitive, and the families are asked for on each call, so a font
// installed later is found.
bool isInstalled(const QString& fontName) {
    return QFontDatabase::families().contains(fontName);
}

} // namespace

TFontPictoListBase::TFontPictoListBase(QObject* parent) : INVXImageProvider(parent) {
    // The vendored icon font is installed for the process before any list names it.
    NVXIconResources::EnsureLoaded();
}

TFontPictoListBase::~TFontPictoListBase() = default;

int TFontPictoListBase::Count() const {
    const TFontPictoItems* items = GetFontPictoItems();
    return items ? items->Count() : 0;
}

// PaintTo would fall back to a factor and zoom of 100, so the list's own values are passed on; the
// opacity it reads from the list itself.
void TFontPictoListBase::Draw(QPainter& painter, const QRect& target, int index, bool enabled) const {
    NVXGuard::Run([&] {
        PaintTo(painter, index, target.x(), target.y(), target.width(), target.height(), enabled,
                m_disabledFactor, m_zoom);
    });
}

void TFontPictoListBase::SetWidth(int value) {
    if (value == m_width) return;
    m_width = value;
    RecreateBitmaps();
}

void TFontPictoListBase::SetHeight(int value) {
    if (value == m_height) return;
    m_height = value;
    RecreateBitmaps();
}

void TFontPictoListBase::SetSize(int value) {
    if (m_width == value && m_height == value) return;
    {
        // Without this scope a change from 16 by 16 to 24 by 24 would render the items twice,
        // first at 24 by 16.
        const TDrawingStopped stopped(*this);
        SetWidth(value);
        SetHeight(value);
    }
    RecreateBitmaps();
}

void TFontPictoListBase::SetFontName(const QString& value) {
    if (value == m_fontName) return;
    m_fontName = value;
    // No font name is passed, which leaves the name just stored in place; false leaves the items'
    // own attributes untouched.
    UpdateIconsAttributes(m_fontColor, m_maskColor, false);
}

void TFontPictoListBase::SetFontColor(TColor value) {
    if (value == m_fontColor) return;
    // The new colour is stored by the callee, not here, so m_fontColor still holds the old one
    // until then.
    UpdateIconsAttributes(value, m_maskColor, false);
}

void TFontPictoListBase::SetMaskColor(TColor value) {
    if (value == m_maskColor) return;
    UpdateIconsAttributes(m_fontColor, value, false);
}

void TFontPictoListBase::SetOpacity(int value) {
    if (value == m_opacity) return;
    m_opacity = value;
    // GetBitmap is not given the opacity, so the pixmaps do not show it; the call matters for its
    // changed() signal, after which PaintTo applies the new value.
    RecreateBitmaps();
}

void TFontPictoListBase::SetZoom(int value) {
    if (value == m_zoom) return;
    m_zoom = value;
    RecreateBitmaps();
}

bool TFontPictoListBase::FontAvailable() const {
    return isInstalled(m_fontName);
}

// For operations that cannot do without a collection. Count, GetIndexByName and the painting
// methods ask GetFontPictoItems themselves and take null as an empty list.
TFontPictoItems& TFontPictoListBase::items() const {
    TFontPictoItems* items = GetFontPictoItems();
    if (!items)
        throw Exception(QStringLiteral("Error: image collection of \"%1\" not assigned!").arg(objectName()));
    return *items;
}

TFontPictoItem* TFontPictoListBase::AddIcon(int character, const QString& iconName, const QString& fontName,
                                            TColor fontColor, TColor maskColor) {
    return items().AddIcon(character, iconName, fontName, fontColor, maskColor);
}

TFontPictoItem* TFontPictoListBase::AddIcon(int character, const QString& fontName, TColor fontColor,
                                            TColor maskColor) {
    return items().AddIcon(character, fontName, fontColor, maskColor);
}

int TFontPictoListBase::AddIcons(int from, int to, const QString& fontName, TColor fontColor,
                                 TColor maskColor, bool checkValid) {
    TFontPictoItems& all = items();
    const QString font = fontName.isEmpty() ? m_fontName : fontName;
    // Checked before the scope opens, so when a missing font raises here, no item has been added
    // yet.
    CheckFont(font);
    int added = 0;
    {
        const TDrawingStopped stopped(*this);
        added = all.AddIcons(from, to, font, fontColor, maskColor, checkValid);
        m_iconsAdded = added;
    }
    RecreateBitmaps();
    return added;
}

int TFontPictoListBase::AddIcons(const QString& sourceString, const QString& fontName) {
    TFontPictoItems& all = items();
    int added = 0;
    {
        const TDrawingStopped stopped(*this);
        added = all.AddIcons(sourceString, fontName);
    }
    RedrawImages();
    return added;
}

void TFontPictoListBase::Replace(int index, int character, const QString& fontName, TColor fontColor,
                                 TColor maskColor) {
    // The index is not checked here, unlike in PaintTo and SetNames; it goes to the collection as
    // it is.
    TFontPictoItem* item = items().Item(index);
    {
        const TDrawingStopped stopped(*this);
        item->SetFontIconDec(character);
        item->SetFontName(fontName);
        // The two default arguments mean "keep the item's colour", so this method cannot set an
        // item back to clDefault or clNone. The font name has no such test and is set even when
        // empty.
        if (fontColor != clDefault) item->SetFontColor(fontColor);
        if (maskColor != clNone) item->SetMaskColor(maskColor);
    }
    RecreateBitmaps();
}

void TFontPictoListBase::Delete(int index) {
    items().Delete(index);
}

void TFontPictoListBase::ClearIcons() {
    TFontPictoItems& all = items();
    {
        const TDrawingStopped stopped(*this);
        all.Clear();
    }
    // With no items left there is nothing to render, so emptying the pixmaps and signalling
    // replaces a rebuild. The pixmaps go even while an outer scope holds back the signal.
    m_images.clear();
    Change();
}

void TFontPictoListBase::SetNames(int index, const QString& name) {
    if (index >= 0 && index < Count()) items().Item(index)->SetIconName(name);
}

int TFontPictoListBase::GetIndexByName(const QString& name) const {
    const TFontPictoItems* items = GetFontPictoItems();
    return items ? items->IndexOf(name) : -1;
}

QString TFontPictoListBase::GetNameByIndex(int index) const {
    return index >= 0 && index < Count() ? GetFontPictoItems()->Item(index)->IconName() : QString();
}

// A counter rather than a flag, so scopes can nest: after two calls with true, one with false
// leaves 1 and drawing stays held back. Calls must pair up, because an extra false gives -1, which
// also blocks both rebuilds and signals.
void TFontPictoListBase::StopDrawing(bool stop) {
    m_stopDrawing += stop ? 1 : -1;
}

void TFontPictoListBase::Change() {
    // A signal that is held back is dropped, not queued, so whoever opened the scope has to
    // rebuild or call Change after closing it.
    if (m_stopDrawing == 0) emit changed();
}

void TFontPictoListBase::RecreateBitmaps() {
    TFontPictoItems* items = GetFontPictoItems();
    if (!items || m_stopDrawing != 0) return;
    try {
        // Keeps a draw handler that changes the list from starting a rebuild inside this one. The
        // scope lies within the try block, so the counter is already lowered when the catch block
        // or the last line calls Change.
        const TDrawingStopped stopped(*this);
        m_images.clear();
        // A width or height of 0 or less leaves the list without pixmaps, yet Change still runs so
        // that users of the old ones hear of it.
        if (m_width > 0 && m_height > 0) {
            m_images.reserve(std::size_t(items->Count()));
            m_iconsAdded = 0;
            for (int i = 0; i < items->Count(); ++i) {
                TFontPictoItem* item = items->Item(i);
                m_images.push_back(
                    QPixmap::fromImage(item->GetBitmap(m_width, m_height, true, 255, 100, m_zoom)));
                if (m_onDrawIcon) m_onDrawIcon(this, m_iconsAdded, item);
                ++m_iconsAdded;
            }
        }
    } catch (...) {
        // What was rendered so far stays, and whoever shows the images still hears of the change.
        Change();
        throw;
    }
    Change();
}

void TFontPictoListBase::RedrawImages() {
    if (m_stopDrawing < 1) RecreateBitmaps();
}

void TFontPictoListBase::PaintTo(QPainter& painter, int index, int x, int y, int width, int height,
                                 bool enabled, int disabledFactor, int zoom) const {
    // Count is 0 without a collection, so this test also covers the null pointer that the next
    // statement would otherwise follow.
    if (index < 0 || index >= Count()) return;
    GetFontPictoItems()->Item(index)->PaintTo(painter, x, y, width, height, enabled, disabledFactor,
                                              m_opacity, zoom);
}

void TFontPictoListBase::PaintTo(QPainter& painter, const QString& name, int x, int y, int width, int height,
                                 bool enabled, int disabledFactor, int zoom) const {
    // An unknown name gives index -1, for which the other overload draws nothing.
    PaintTo(painter, GetIndexByName(name), x, y, width, height, enabled, disabledFactor, zoom);
}

int TFontPictoListBase::SaveToPngFiles(const QString& outFolder) const {
    return FontPictoUtils::SaveIconsToPngFiles(*this, outFolder);
}

void TFontPictoListBase::UpdateIconsAttributes(int size, TColor fontColor, TColor maskColor,
                                               bool replaceFontColor, const QString& fontName) {
    {
        const TDrawingStopped stopped(*this);
        if (!fontName.isEmpty()) m_fontName = fontName;
        SetWidth(size);
        SetHeight(size);
        m_fontColor = fontColor;
        m_maskColor = maskColor;
        // The items are asked to change inside the scope, so the rebuilds they trigger are held
        // back as well. They get fontName as passed, which may be empty, and not the list's font.
        if (TFontPictoItems* items = GetFontPictoItems(); items && replaceFontColor)
            items->UpdateIconsAttributes(fontColor, maskColor, fontName);
    }
    RecreateBitmaps();
}

void TFontPictoListBase::UpdateIconsAttributes(TColor fontColor, TColor maskColor, bool replaceFontColor,
                                               const QString& fontName) {
    UpdateIconsAttributes(Size(), fontColor, maskColor, replaceFontColor, fontName);
}

void TFontPictoListBase::DPIChanged(int oldDpi, int newDpi) {
    // Going from 96 to 144 dpi turns size 16 into 16 * 144 / 96 = 24.
    SetSize(MulDiv(Size(), newDpi, oldDpi));
}

void TFontPictoListBase::ChangeScale(const QObject* component, int multiplier, int divisor) {
    // The null test is needed because a list without a parent would otherwise match a null
    // component.
    if (component == nullptr || component != parent() || !m_scaled) return;
    // Both sides are scaled on their own, which keeps the proportions: 16 by 20 at 150 / 100
    // becomes 24 by 30.
    const int width = MulDiv(m_width, multiplier, divisor);
    const int height = MulDiv(m_height, multiplier, divisor);
    if (width == m_width && height == m_height) return;
    {
        const TDrawingStopped stopped(*this);
        SetWidth(width);
        SetHeight(height);
    }
    RecreateBitmaps();
}

void TFontPictoListBase::Assign(const TFontPictoListBase& source) {
    if (&source == this) return;
    {
        // The fields are written directly and the copied items may call back, so one rebuild at
        // the end renders everything from the final values. The scaled flag, the handlers and the
        // font names already checked are not copied.
        const TDrawingStopped stopped(*this);
        m_fontName = source.m_fontName;
        m_fontColor = source.m_fontColor;
        m_maskColor = source.m_maskColor;
        m_zoom = source.m_zoom;
        m_disabledFactor = source.m_disabledFactor;
        m_opacity = source.m_opacity;
        m_width = source.m_width;
        m_height = source.m_height;
        TFontPictoItems* own = GetFontPictoItems();
        const TFontPictoItems* theirs = source.GetFontPictoItems();
        if (own && theirs) own->Assign(*theirs);
    }
    RecreateBitmaps();
}

// Returning normally does not prove that the font is there: for a missing font without a handler
// the first call raises, and a second call with the same name returns silently. FontAvailable
// gives the real answer for the list's own font.
void TFontPictoListBase::CheckFont(const QString& fontName) {
    if (fontName.isEmpty() || m_fontNamesChecked.contains(fontName)) return;
    // Recorded first: each name is reported once per list, whatever the answer.
    m_fontNamesChecked.append(fontName);
    if (isInstalled(fontName)) return;
    if (m_onFontMissing)
        m_onFontMissing(fontName);
    else
        throw EFontNotFoundException(QStringLiteral("Font \"%1\" is not installed!").arg(fontName));
}
