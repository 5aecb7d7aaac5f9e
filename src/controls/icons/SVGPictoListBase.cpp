/*
 * Answers lookups and paints from the icons that SVGPictoItems() supplies, and yields empty
 * results or does nothing when there are none. A new size or opacity, for example, goes through
 * Change(), which runs DoChange() at once or leaves a mark for the EndUpdate() that closes the
 * outermost batch. DoChange() rebuilds the bitmaps and then emits changed(). PaintTo() does not
 * use those bitmaps: it renders the icon's SVG object each time, with the settings of list and
 * icon combined.
 */
#include "controls/icons/SVGPictoListBase.h"

#include <QPainter>

#include <algorithm>

TSVGPictoListBase::TSVGPictoListBase(QObject* parent) : INVXImageProvider(parent) {}

void TSVGPictoListBase::SetSVGPictoItems(const TSVGPictoItems& value) {
    if (TSVGPictoItems* items = SVGPictoItems()) items->Assign(value);
}

ISVGRef TSVGPictoListBase::GetImages(int index) const {
    const TSVGPictoItems* items = SVGPictoItems();
    const TSVGPictoItem* item = items ? items->Items(index) : nullptr;
    return item ? item->SVG() : nullptr;
}

QString TSVGPictoListBase::GetNames(int index) const {
    const TSVGPictoItems* items = SVGPictoItems();
    const TSVGPictoItem* item = items ? items->Items(index) : nullptr;
    return item ? item->IconName() : QString();
}

void TSVGPictoListBase::SetImages(int index, const ISVGRef& value) {
    const TSVGPictoItems* items = SVGPictoItems();
    if (TSVGPictoItem* item = items ? items->Items(index) : nullptr) item->SetSVG(value);
}

void TSVGPictoListBase::SetNames(int index, const QString& value) {
    const TSVGPictoItems* items = SVGPictoItems();
    if (TSVGPictoItem* item = items ? items->Items(index) : nullptr) item->SetIconName(value);
}

void TSVGPictoListBase::SetOpacity(quint8 value) {
    if (value == m_opacity) return;
    m_opacity = value;
    Change();
}

void TSVGPictoListBase::SetFixedColor(TColor value) {
    if (value == m_fixedColor) return;
    m_fixedColor = value;
    // Cleared directly, not through SetGrayScale(), so that both settings make one change. Going
    // back to clDefault leaves grey scale as it is.
    if (value != clDefault) m_grayScale = false;
    Change();
}

void TSVGPictoListBase::SetApplyFixedColorToRootOnly(bool value) {
    if (value == m_rootOnly) return;
    m_rootOnly = value;
    Change();
}

void TSVGPictoListBase::SetAntiAliasColor(TColor value) {
    m_antiAliasColor = value;
}

void TSVGPictoListBase::SetGrayScale(bool value) {
    if (value == m_grayScale) return;
    m_grayScale = value;
    if (value) m_fixedColor = clDefault;
    Change();
}

void TSVGPictoListBase::SetDisabledGrayScale(bool value) {
    if (value == m_disabledGrayScale) return;
    m_disabledGrayScale = value;
    // The bitmaps hold the enabled look only; this announcement is for those who paint disabled
    // icons through PaintTo().
    Change();
}

void TSVGPictoListBase::SetDisabledOpacity(quint8 value) {
    if (value == m_disabledOpacity) return;
    m_disabledOpacity = value;
    Change();
}

void TSVGPictoListBase::SetWidth(int value) {
    if (value == m_width) return;
    m_width = value;
    // Inside a batch the rebuild waits, so the pictures of the old width go now; otherwise
    // Bitmaps() would still hand them out.
    m_bitmaps.clear();
    Change();
}

void TSVGPictoListBase::SetHeight(int value) {
    if (value == m_height) return;
    m_height = value;
    m_bitmaps.clear();
    Change();
}

void TSVGPictoListBase::SetSize(int value) {
    // Size() tells only the larger side, so both are compared: 16 x 24 set to 24 still has to
    // change its width.
    if (m_width == value && m_height == value) return;
    TSVGListUpdate update(*this);
    SetWidth(value);
    SetHeight(value);
}

void TSVGPictoListBase::EndUpdate() {
    if (m_updateCount == 0) return;
    // Of nested batches, only the one that brings the count to 0 announces, and only if something
    // was marked. The count must be 0 by then, since RecreateBitmaps() does nothing above it.
    if (--m_updateCount == 0 && m_changed) DoChange();
}

void TSVGPictoListBase::ChangeScale(int multiplier, int divisor) {
    if (!m_scaled) return;
    resizeTo(MulDiv(m_width, multiplier, divisor), MulDiv(m_height, multiplier, divisor));
}

// Going from 96 to 144 turns a list of 16 x 16 into 24 x 24, and one of 16 x 24 into 24 x 36.
void TSVGPictoListBase::DPIChanged(int oldDPI, int newDPI) {
    if (!m_scaled) return;
    if (m_width == m_height)
        SetSize(MulDiv(Size(), newDPI, oldDPI));
    else
        resizeTo(MulDiv(m_width, newDPI, oldDPI), MulDiv(m_height, newDPI, oldDPI));
}

void TSVGPictoListBase::resizeTo(int width, int height) {
    if (width == m_width && height == m_height) return;
    TSVGListUpdate update(*this);
    SetWidth(width);
    SetHeight(height);
}

int TSVGPictoListBase::LoadFromFiles(const QStringList& fileNames, bool append) {
    TSVGPictoItems* items = SVGPictoItems();
    if (!items) return 0;
    TSVGListUpdate update(*this);
    return items->LoadFromFiles(fileNames, append);
}

void TSVGPictoListBase::Assign(const TSVGPictoListBase& source) {
    if (&source == this) return;
    TSVGListUpdate update(*this);
    SetWidth(source.m_width);
    SetHeight(source.m_height);
    // The fields are copied past their setters, because SetFixedColor() and SetGrayScale() reset
    // each other's value. That skips Change(), so the mark is set by hand below and the copy is
    // announced even when nothing differed.
    m_opacity = source.m_opacity;
    m_fixedColor = source.m_fixedColor;
    m_antiAliasColor = source.m_antiAliasColor;
    m_grayScale = source.m_grayScale;
    m_rootOnly = source.m_rootOnly;
    m_disabledGrayScale = source.m_disabledGrayScale;
    m_disabledOpacity = source.m_disabledOpacity;
    m_changed = true;
    // Still inside the batch, so whatever the icons report while being copied joins the same
    // announcement.
    AssignItems(source);
}

void TSVGPictoListBase::Assign(const TSVGPictoItems& source) {
    SetSVGPictoItems(source);
}

void TSVGPictoListBase::AssignTo(TSVGPictoItems& dest) const {
    if (const TSVGPictoItems* items = SVGPictoItems()) dest.Assign(*items);
}

void TSVGPictoListBase::PaintTo(QPainter& painter, int index, qreal x, qreal y, qreal width, qreal height,
                                bool enabled) const {
    const TSVGPictoItems* items = SVGPictoItems();
    const TSVGPictoItem* item = items ? items->Items(index) : nullptr;
    if (!item) return;
    // Every attribute is set on every paint: the SVG object is shared with the bitmaps and other
    // drawings, whose settings must not leak into this one.
    const bool own = item->FixedColor() != clDefault;
    int opacity = m_opacity;
    // Grey scale on either the icon or the list is enough.
    bool gray = item->GrayScale() || m_grayScale;
    if (!enabled) {
        // Grey alone leaves a black icon as it was (the icon set draws in black): a disabled grey icon
        // is faded as well, so that it reads as disabled whatever its colours.
        gray = gray || m_disabledGrayScale;
        // The lower opacity wins, with grey or without: by default min(255, 125) = 125, about 0.49
        // for the SVG object, while a list set to 100 stays at 100.
        opacity = std::min(opacity, int(m_disabledOpacity));
    }
    ISVG& svg = *item->SVG();
    // An icon with a colour of its own brings its own root-only flag as well; otherwise both come
    // from the list.
    SVGPictoItems::ApplyColors(svg, own ? item->FixedColor() : m_fixedColor,
                               own ? item->ApplyFixedColorToRootOnly() : m_rootOnly, gray);
    svg.SetOpacity(float(opacity) / 255.0f);
    svg.PaintTo(painter, QRectF(x, y, width, height), true);
    // Back to full opacity, so that the next user of the object does not inherit this fading.
    svg.SetOpacity(1.0f);
}

void TSVGPictoListBase::RecreateBitmaps() {
    TSVGPictoItems* items = SVGPictoItems();
    if (!items || m_updateCount > 0) return;
    m_bitmaps.clear();
    // Without an area there is nothing to render, and the list is left with no bitmaps.
    if (m_width < 1 || m_height < 1) return;
    m_bitmaps.reserve(items->Count());
    // Icon order is kept, so one index serves both the icons and their bitmaps.
    for (int i = 0; i < items->Count(); ++i)
        m_bitmaps << QPixmap::fromImage(items->Items(i)->GetBitmap(
            m_width, m_height, m_fixedColor, m_rootOnly, m_opacity, m_grayScale, m_antiAliasColor));
}

int TSVGPictoListBase::Count() const {
    const TSVGPictoItems* items = SVGPictoItems();
    return items ? items->Count() : 0;
}

void TSVGPictoListBase::Draw(QPainter& painter, const QRect& target, int index, bool enabled) const {
    PaintTo(painter, index, target.x(), target.y(), target.width(), target.height(), enabled);
}

int TSVGPictoListBase::IndexOfName(const QString& name) const {
    const TSVGPictoItems* items = SVGPictoItems();
    const TSVGPictoItem* item = items ? items->GetIconByName(name) : nullptr;
    return item ? item->Index() : -1;
}

void TSVGPictoListBase::Change() {
    if (m_updateCount > 0) {
        m_changed = true;
        return;
    }
    DoChange();
}

void TSVGPictoListBase::DoChange() {
    // The mark is cleared before the signal goes out, so a change a listener makes in a batch of
    // its own is recorded afresh. The rebuild also comes first, so listeners find the new bitmaps.
    m_changed = false;
    RecreateBitmaps();
    emit changed();
}
