/*
 * Gives category buttons a look named by family, class and appearance, kept both on the control
 * and on its items. The control's style setters first hand a new value to the items that still
 * hold the old one, then store it and recompute five shared looks, one per button state. An item
 * whose names differ from the control's has its looks computed at each paint instead. A flag on
 * both sides, m_styleApplied, decides who inherits: items without an accepted style take the
 * control's when that becomes applied. A change of the application's style comes in through
 * RefreshStyle.
 */
#include "controls/bars/StyledCategoryButtons.h"

#include "controls/base/NVXGuard.h"
#include "controls/style/ButtonFamilies.h"
#include "controls/style/GraphicTypes.h"
#include "controls/style/StyleCatalogue.h"
#include "controls/style/StyleServices.h"

#include <QFontMetrics>
#include <QPainter>

#include <optional>

namespace {

// A function-local static is built at first use, so a default can be registered during start-up
// whatever the order in which static objects are constructed.
TStyledCategoryButtons::TDefaultRenderingStyle& defaults() {
    static TStyledCategoryButtons::TDefaultRenderingStyle style;
    return style;
}

QString orDefault(const QString& value, const QString& fallback) {
    return value.isEmpty() ? fallback : value;
}

template <class F> void forEachStyledItem(TCategoryButtons& control, F&& body) {
    TButtonCategories& categories = control.Categories();
    for (int c = 0; c < categories.Count(); ++c) {
        TButtonCollection& items = categories.Items(c)->Items();
        for (int i = 0; i < items.Count(); ++i)
            if (auto* item = qobject_cast<TStyledButtonItem*>(items.Items(i))) body(*item);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// Items

TStyledButtonItem::TStyledButtonItem(TButtonCollection& collection)
    : TButtonItem(collection), m_styleRadius(TStyledCategoryButtons::DefaultRenderingStyle().StyleRadius),
      m_styleDrawType(TStyledCategoryButtons::DefaultRenderingStyle().DrawType) {
    // While the control's style is not applied this does nothing: the item keeps the registered
    // radius and draw type, and SetStyleApplied calls it again once the style is applied.
    InheritComponentStyle();
}

TStyledCategoryButtons* TStyledButtonItem::StyledCategoryButtons() const {
    return qobject_cast<TStyledCategoryButtons*>(CategoryButtons());
}

// The check runs even when the value is unchanged, because an item not yet accepted may pass by
// now, for instance after its family was set. Once accepted, m_styleApplied stays true and later
// single changes are stored without another check.
template <class T> void TStyledButtonItem::setStyle(T& field, const T& value) {
    if (field != value) {
        field = value;
        InvalidateOwner();
    }
    ApplyItemStyle();
}

void TStyledButtonItem::SetStyleRadius(int value) {
    setStyle(m_styleRadius, value);
}

void TStyledButtonItem::SetStyleDrawType(TStyledButtonDrawType value) {
    setStyle(m_styleDrawType, value);
}

void TStyledButtonItem::SetStyleRoundedCorners(TRoundedCorners value) {
    setStyle(m_styleRoundedCorners, value);
}

void TStyledButtonItem::SetStyleFamily(const QString& value) {
    setStyle(m_styleFamily, value);
}

void TStyledButtonItem::SetStyleClass(const QString& value) {
    setStyle(m_styleClass, value);
}

void TStyledButtonItem::SetStyleAppearance(const QString& value) {
    setStyle(m_styleAppearance, value);
}

void TStyledButtonItem::SetButtonStyle(const QString& family, const QString& buttonClass,
                                       const QString& appearance) {
    // Cleared first, as ApplyItemStyle answers true without looking while the flag is set. The
    // names are stored before the check, so the item has already left its earlier style when this
    // throws.
    m_styleApplied = false;
    m_styleFamily = family;
    m_styleClass = buttonClass;
    m_styleAppearance = appearance;
    InvalidateOwner();
    if (!ApplyItemStyle())
        throw Exception(QStringLiteral("Error setting Button Style: %1/%2/%3 not available")
                            .arg(family, buttonClass, appearance));
}

void TStyledButtonItem::InheritComponentStyle() {
    const TStyledCategoryButtons* control = StyledCategoryButtons();
    // An item with an accepted style is left alone, which is how individual styles survive when
    // the control's style becomes applied. The fields below are written directly, not through the
    // setters, so m_styleApplied stays false and the item can inherit again.
    if (!control || !control->StyleApplied() || m_styleApplied) return;
    m_styleFamily = control->StyleFamily();
    m_styleClass = control->StyleClass();
    m_styleAppearance = control->StyleAppearance();
    m_styleRadius = control->StyleRadius();
    m_styleRoundedCorners = control->StyleRoundedCorners();
    m_styleDrawType = control->StyleDrawType();
}

bool TStyledButtonItem::ApplyItemStyle() {
    if (m_styleApplied) return true;
    // A failed check leaves the flag false, so the item still counts as unstyled and takes the
    // control's style the next time that becomes applied.
    const bool ok =
        ButtonStylesAttributes::StyleFamilyCheckAttributes(m_styleFamily, m_styleClass, m_styleAppearance);
    if (ok) {
        InvalidateOwner();
        m_styleApplied = true;
    }
    return ok;
}

// Only the three names count. Radius, corners and draw type are read from the item at every paint
// anyway, so a difference there needs no separate looks, and an item with the control's names
// draws with the shared ones.
bool TStyledButtonItem::HasOwnStyle() const {
    const TStyledCategoryButtons* control = StyledCategoryButtons();
    if (m_styleFamily.isEmpty() || !control) return false;
    return m_styleFamily != control->StyleFamily() || m_styleClass != control->StyleClass() ||
           m_styleAppearance != control->StyleAppearance();
}

void TStyledButtonItem::Assign(const TButtonItem& source) {
    TButtonItem::Assign(source);
    const auto* styled = qobject_cast<const TStyledButtonItem*>(&source);
    if (!styled) return;
    const TStyledButtonItem& from = *styled;
    m_styleRadius = from.m_styleRadius;
    m_styleDrawType = from.m_styleDrawType;
    m_styleRoundedCorners = from.m_styleRoundedCorners;
    m_styleFamily = from.m_styleFamily;
    m_styleClass = from.m_styleClass;
    m_styleAppearance = from.m_styleAppearance;
    // checked as the style setters check it, which also keeps the copied style when the control's
    // own is applied to the items that have none
    m_styleApplied = false;
    ApplyItemStyle();
    InvalidateOwner();
}

TStyledCategoryButtons& TStyledButtonCategories::CategoryButtons() const {
    return static_cast<TStyledCategoryButtons&>(TButtonCategories::CategoryButtons());
}

// ---------------------------------------------------------------------------------------------------
// The control's style

const TStyledCategoryButtons::TDefaultRenderingStyle& TStyledCategoryButtons::DefaultRenderingStyle() {
    return defaults();
}

void TStyledCategoryButtons::RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType,
                                                           const QString& family, const QString& buttonClass,
                                                           const QString& appearance, int styleRadius,
                                                           Qt::CursorShape buttonsCursor) {
    // The constructors here copy these values, so controls and items that exist already keep
    // theirs.
    defaults() = {drawType, family, buttonClass, appearance, styleRadius, buttonsCursor};
}

TStyledCategoryButtons::TStyledCategoryButtons(QWidget* parent)
    : TStyledCategoryButtons(parent, defaults().Family, defaults().Class, defaults().Appearance) {}

TStyledCategoryButtons::TStyledCategoryButtons(QWidget* parent, const QString& family,
                                               const QString& buttonClass, const QString& appearance)
    : TCategoryButtons(parent, std::make_unique<TStyledButtonCategories>()),
      m_styleRadius(defaults().StyleRadius), m_styleDrawType(defaults().DrawType),
      m_styleFamily(orDefault(family, ButtonFamilies::Classic())),
      m_styleClass(orDefault(buttonClass, defaults().Class)),
      m_styleAppearance(orDefault(appearance, ButtonFamilies::Normal())),
      m_buttonsCursor(defaults().ButtonsCursor) {
    // m_states is indexed by TStyledButtonState and handed to StyleFamilyUpdateAttributes element
    // by element, so this order, the enumeration's and the argument order have to stay the same.
    static const char* const names[] = {"Normal", "Pressed", "Selected", "Hot", "Disabled"};
    for (int i = 0; i < 5; ++i) {
        m_states[i] = new TStyledButtonAttributes(this);
        m_states[i]->setObjectName(QLatin1String(names[i]));
    }
    // A control built in code is complete at once: it computes its looks as a read one does when it
    // has been loaded.
    ButtonStylesAttributes::StyleFamilyUpdateAttributes(m_styleFamily, m_styleClass, m_styleAppearance,
                                                        *m_states[0], *m_states[1], *m_states[2],
                                                        *m_states[3], *m_states[4]);
    // A new control has no categories, so SetStyleApplied records false here whatever RefreshStyle
    // answers. The flag turns true at a later style call, once there are categories, and that is
    // when the items inherit.
    SetStyleApplied(RefreshStyle());
    // Having this as the context object ends the connection with the control, so the captured
    // pointer is not used after its destruction.
    connect(&TStyleServices::Instance(), &TStyleServices::styleChanged, this,
            NVXGuard::Slot([this] { RefreshStyle(); }));
}

void TStyledCategoryButtons::Assign(const TCategoryButtons& source) {
    TCategoryButtons::Assign(source);
    const auto* styled = qobject_cast<const TStyledCategoryButtons*>(&source);
    if (styled) {
        m_styleFamily = styled->m_styleFamily;
        m_styleClass = styled->m_styleClass;
        m_styleAppearance = styled->m_styleAppearance;
        m_styleRadius = styled->m_styleRadius;
        m_styleRoundedCorners = styled->m_styleRoundedCorners;
        m_styleDrawType = styled->m_styleDrawType;
        m_buttonsCursor = styled->m_buttonsCursor;
        // the looks follow the copied style: drawn with the previous one's, the copy would not look
        // like its source
        SetStyleApplied(applyCategoryButtonsStyle());
    }
    viewport()->update();
}

// These factories make what is added through the collections a styled type, which
// forEachStyledItem and DrawCategoryButton look for. Items take over the control's style in their
// own constructor.
std::unique_ptr<TButtonCategory> TStyledCategoryButtons::CreateCategory(TButtonCategories& categories) {
    return std::make_unique<TStyledButtonCategory>(categories);
}

std::unique_ptr<TButtonItem> TStyledCategoryButtons::CreateButtonItem(TButtonCollection& collection) {
    return std::make_unique<TStyledButtonItem>(collection);
}

// An item follows the control as long as it holds the control's old value: when the radius goes
// from 4 to 6, items at 4 become 6 and one at 8 stays. Callers have to run this before they store
// the new value, because current is a reference to the very field and equal values end it at once.
template <class T, class Getter, class Setter>
void TStyledCategoryButtons::followItems(const T& current, const T& value, Getter get, Setter set) {
    if (current == value) return;
    forEachStyledItem(*this, [&](TStyledButtonItem& item) {
        if ((item.*get)() == current) (item.*set)(value);
    });
}

void TStyledCategoryButtons::SetStyleFamily(const QString& value) {
    const QString family = orDefault(value, ButtonFamilies::Classic());
    // An unapplied style is tried again even under the same name, since the earlier try may have
    // come before there were categories.
    if (family != m_styleFamily || !m_styleApplied) {
        followItems(m_styleFamily, family, &TStyledButtonItem::StyleFamily,
                    &TStyledButtonItem::SetStyleFamily);
        m_styleFamily = family;
        SetStyleApplied(applyCategoryButtonsStyle());
    }
    // Outside the condition, so naming Classic again also brings back the elements that
    // SetStyleElements or SetAsVCLComponent(false) took away.
    if (m_styleFamily == ButtonFamilies::Classic()) m_styleElements = AllStyleElements;
}

void TStyledCategoryButtons::SetStyleClass(const QString& value) {
    const QString buttonClass = orDefault(value, StyleCatalogue::SystemStyleName());
    if (buttonClass == m_styleClass && m_styleApplied) return;
    followItems(m_styleClass, buttonClass, &TStyledButtonItem::StyleClass, &TStyledButtonItem::SetStyleClass);
    m_styleClass = buttonClass;
    SetStyleApplied(applyCategoryButtonsStyle());
}

void TStyledCategoryButtons::SetStyleAppearance(const QString& value) {
    const QString appearance = orDefault(value, ButtonFamilies::Normal());
    if (appearance == m_styleAppearance && m_styleApplied) return;
    followItems(m_styleAppearance, appearance, &TStyledButtonItem::StyleAppearance,
                &TStyledButtonItem::SetStyleAppearance);
    m_styleAppearance = appearance;
    SetStyleApplied(applyCategoryButtonsStyle());
}

void TStyledCategoryButtons::SetCategoryButtonsStyle(const QString& family, const QString& buttonClass,
                                                     const QString& appearance) {
    // The family goes first because class and appearance are checked against it. The setters take
    // effect at once, so when the exception below is thrown the control may already have changed.
    SetStyleFamily(family);
    SetStyleClass(buttonClass);
    SetStyleAppearance(appearance);
    // The setters have already put the family's defaults in place of names it does not know, so the
    // control's own values would always pass: the names as given are what is checked.
    QString givenClass = orDefault(buttonClass, StyleCatalogue::SystemStyleName());
    QString givenAppearance = orDefault(appearance, ButtonFamilies::Normal());
    const bool known =
        ButtonStylesAttributes::StyleFamilyCheckAttributes(m_styleFamily, givenClass, givenAppearance);
    if (!applyCategoryButtonsStyle() || !known)
        throw Exception(QStringLiteral("Error setting CategoryButtons Style: %1/%2/%3 not available")
                            .arg(family, buttonClass, appearance));
}

void TStyledCategoryButtons::SetStyleRadius(int value) {
    if (value == m_styleRadius) return;
    // Refused before the items or the control are touched; 1 is the least radius.
    if (value < 1) throw EReadError(QStringLiteral("Invalid property value"));
    followItems(m_styleRadius, value, &TStyledButtonItem::StyleRadius, &TStyledButtonItem::SetStyleRadius);
    m_styleRadius = value;
    SetStyleApplied(applyCategoryButtonsStyle());
}

void TStyledCategoryButtons::SetStyleDrawType(TStyledButtonDrawType value) {
    // Set before the comparison, so that choosing the value already in force counts as a choice
    // too; SetAsVCLComponent(true) clears the mark.
    m_customDrawType = true;
    if (value == m_styleDrawType) return;
    followItems(m_styleDrawType, value, &TStyledButtonItem::StyleDrawType,
                &TStyledButtonItem::SetStyleDrawType);
    m_styleDrawType = value;
    SetStyleApplied(applyCategoryButtonsStyle());
}

void TStyledCategoryButtons::SetStyleRoundedCorners(TRoundedCorners value) {
    if (value == m_styleRoundedCorners) return;
    followItems(m_styleRoundedCorners, value, &TStyledButtonItem::StyleRoundedCorners,
                &TStyledButtonItem::SetStyleRoundedCorners);
    m_styleRoundedCorners = value;
    SetStyleApplied(applyCategoryButtonsStyle());
}

void TStyledCategoryButtons::SetStyleApplied(bool value) {
    const bool applied = value && Categories().Count() > 0;
    const bool became = applied && !m_styleApplied;
    // The flag has to be stored before the walk, because InheritComponentStyle asks the control
    // for it and does nothing while it is false. Only the change from false to true starts the
    // walk; later changes of a value reach the items through followItems.
    m_styleApplied = applied;
    if (became) forEachStyledItem(*this, [](TStyledButtonItem& item) { item.InheritComponentStyle(); });
}

// Recomputes the five shared looks from the stored names, where RefreshStyle may first ask for the
// active style. When the check fails the previous looks stay, and the false answer makes
// SetStyleApplied drop the flag.
bool TStyledCategoryButtons::applyCategoryButtonsStyle() {
    const bool ok =
        ButtonStylesAttributes::StyleFamilyCheckAttributes(m_styleFamily, m_styleClass, m_styleAppearance);
    if (ok)
        ButtonStylesAttributes::StyleFamilyUpdateAttributes(m_styleFamily, m_styleClass, m_styleAppearance,
                                                            *m_states[0], *m_states[1], *m_states[2],
                                                            *m_states[3], *m_states[4]);
    viewport()->update();
    return ok;
}

// Classic follows the active style only while seClient is among the elements; with it gone, the
// stored class is used as it stands.
bool TStyledCategoryButtons::UsesVCLStyle() const {
    return m_styleFamily == ButtonFamilies::Classic() && m_styleElements.Contains(seClient);
}

bool TStyledCategoryButtons::RefreshStyle() {
    // These are copies: the check may replace names the family does not know, and the setters
    // below must still find the old values in the fields to tell which items follow.
    QString buttonClass = m_styleClass;
    QString appearance = m_styleAppearance;
    if (UsesVCLStyle()) {
        buttonClass = ButtonStylesAttributes::GetControlActiveStyleName(this);
        appearance = m_styleElements.Contains(seBorder) ? ButtonFamilies::Normal() : QString();
    }
    const bool ok =
        ButtonStylesAttributes::StyleFamilyCheckAttributes(m_styleFamily, buttonClass, appearance);
    if (ok)
        ButtonStylesAttributes::StyleFamilyUpdateAttributes(m_styleFamily, buttonClass, appearance,
                                                            *m_states[0], *m_states[1], *m_states[2],
                                                            *m_states[3], *m_states[4]);
    // Passing the names through the setters carries a new active style to the items that held the
    // old one. If a name is unchanged and the style is applied, its setter returns at once.
    SetStyleClass(buttonClass);
    SetStyleAppearance(appearance);
    if (ok) viewport()->update();
    return ok;
}

void TStyledCategoryButtons::SetAsVCLComponent(bool value) {
    if (value) {
        m_styleFamily = ButtonFamilies::Classic();
        m_styleClass = StyleCatalogue::SystemStyleName();
        m_styleAppearance = ButtonFamilies::Normal();
        m_styleElements.Include(seClient);
        m_customDrawType = false;
    } else if (m_styleFamily == ButtonFamilies::Classic()) {
        // The names and looks stay as they are; the control merely stops following the active
        // style, and updateStyleElements then has nothing to do.
        m_styleElements.Exclude(seClient);
    }
    updateStyleElements();
}

void TStyledCategoryButtons::SetStyleElements(TStyleElements value) {
    if (value == m_styleElements) return;
    m_styleElements = value;
    updateStyleElements();
}

void TStyledCategoryButtons::updateStyleElements() {
    if (!UsesVCLStyle()) return;
    if (m_styleElements.Contains(seBorder)) m_styleAppearance = ButtonFamilies::Normal();
    m_styleClass = ButtonStylesAttributes::GetControlActiveStyleName(this);
    SetStyleApplied(applyCategoryButtonsStyle());
    const TStyledButtonDrawType drawType = m_styleDrawType;
    // Unlike followItems this reaches every styled item, including one given a draw type of its
    // own.
    forEachStyledItem(*this, [drawType](TStyledButtonItem& item) { item.SetStyleDrawType(drawType); });
}

void TStyledCategoryButtons::SetButtonStyleAttributes(TStyledButtonState state,
                                                      const TStyledButtonAttributes& value) {
    // Copied into the shared look, so the change lasts until the names are applied again, which
    // recomputes all five. Items with a style of their own do not show it.
    m_states[state]->Assign(value);
    viewport()->update();
}

// Takes the widest of the five states, so that the contents keep their place when the state
// changes: with a border of 1 when normal and 3 when hot, both are laid out for 3.
int TStyledCategoryButtons::MaxBorderWidth() const {
    int width = 0;
    for (const TStyledButtonAttributes* state : m_states)
        width = std::max(width, state->BorderWidth());
    return width;
}

// ---------------------------------------------------------------------------------------------------
// Layout properties

void TStyledCategoryButtons::SetCaptionAlignment(TAlignment value) {
    if (value == m_captionAlignment) return;
    m_captionAlignment = value;
    viewport()->update();
}

// Default means 2 on the picture's side and 0 elsewhere, so Left 2 with iaLeft. An alignment that
// is none of the four sides has 0 all round.
bool TStyledCategoryButtons::HasDefaultImageMargins() const {
    const TImageMargins& m = m_imageMargins;
    return m.Left == (m_imageAlignment == iaLeft ? 2 : 0) &&
           m.Right == (m_imageAlignment == iaRight ? 2 : 0) && m.Top == (m_imageAlignment == iaTop ? 2 : 0) &&
           m.Bottom == (m_imageAlignment == iaBottom ? 2 : 0);
}

void TStyledCategoryButtons::SetImageAlignment(TImageAlignment value) {
    if (value == m_imageAlignment) return;
    // Has to be asked while m_imageAlignment still holds the old side. Default margins are rebuilt
    // for the new side; margins set by the caller, say Left 5 with iaLeft, are kept.
    if (HasDefaultImageMargins()) {
        m_imageMargins = {};
        if (value == iaLeft) m_imageMargins.Left = 2;
        if (value == iaRight) m_imageMargins.Right = 2;
        if (value == iaTop) m_imageMargins.Top = 2;
        if (value == iaBottom) m_imageMargins.Bottom = 2;
    }
    m_imageAlignment = value;
    if (Images()) viewport()->update();
}

void TStyledCategoryButtons::SetImageMargins(const TImageMargins& value) {
    m_imageMargins = value;
    viewport()->update();
}

void TStyledCategoryButtons::SetSpacing(int value) {
    if (value == m_spacing) return;
    m_spacing = value;
    viewport()->update();
}

void TStyledCategoryButtons::SetFlat(bool value) {
    if (value == m_flat) return;
    m_flat = value;
    viewport()->update();
}

void TStyledCategoryButtons::SetCursor(const QCursor& value) {
    // Remembered as well as shown, because UpdateHot swaps the viewport's cursor over a button and
    // needs this one to put back.
    m_cursor = value;
    viewport()->setCursor(value);
}

void TStyledCategoryButtons::UpdateHot(const QPoint& pos) {
    TCategoryButtons::UpdateHot(pos);
    viewport()->setCursor(HotButton() ? QCursor(m_buttonsCursor) : m_cursor);
}

// ---------------------------------------------------------------------------------------------------
// Drawing

TStyledButtonState TStyledCategoryButtons::StyledButtonState(TButtonDrawState state) const {
    // The order decides: hot and selected gives bsmHot, hot and down gives bsmPressed, focus or
    // selection alone gives bsmSelected. Whether the control is enabled is looked at last, so a
    // disabled one with such a flag does not come out as bsmDisabled here; DrawCategoryButton
    // settles that case before it asks.
    if (state.Contains(bdsHot) && !state.Contains(bdsDown)) return bsmHot;
    if (state.Contains(bdsDown)) return bsmPressed;
    if (state.Contains(bdsFocused) || state.Contains(bdsSelected)) return bsmSelected;
    return isEnabled() ? bsmNormal : bsmDisabled;
}

void TStyledCategoryButtons::DrawCategoryButton(TButtonItem* button, QPainter& painter, const QRect& rect,
                                                TButtonDrawState state) {
    auto* item = qobject_cast<TStyledButtonItem*>(button);
    if (!item) {
        TCategoryButtons::DrawCategoryButton(button, painter, rect, state);
        return;
    }
    const bool enabled = isEnabled() && item->IsEnabled();
    // an item whose action is disabled looks disabled whatever the mouse and the keys did to it
    const TStyledButtonState styled = enabled ? StyledButtonState(state) : bsmDisabled;

    // The looks of an item with a style of its own are computed into locals, so that the control's
    // shared ones never change in the middle of a paint.
    std::optional<std::array<TStyledButtonAttributes, 5>> own;
    // Points at the shared look or, below, into own, which is declared at function level so that
    // it outlives every use of this pointer.
    const TStyledButtonAttributes* a = m_states[styled];
    if (item->HasOwnStyle()) {
        own.emplace();
        auto& s = *own;
        ButtonStylesAttributes::StyleFamilyUpdateAttributes(
            item->StyleFamily(), item->StyleClass(), item->StyleAppearance(), s[0], s[1], s[2], s[3], s[4]);
        a = &s[styled];
    }

    const QString& style = PaintStyleName();
    QPen pen(PaintColor(a->BorderColor()));
    pen.setWidth(a->BorderWidth());
    if (a->PenStyle() == psClear) pen.setStyle(Qt::NoPen);
    painter.setPen(pen);
    if (a->BrushStyle() == bsSolid)
        painter.setBrush(PaintColor(a->ButtonColor()));
    else
        painter.setBrush(Qt::NoBrush);
    QFont font = this->font();
    // a control with a font of its own keeps that font's style
    if (!testAttribute(Qt::WA_SetFont)) GraphicTypes::ApplyFontStyles(font, a->FontStyle());
    painter.setFont(font);
    QColor fontColor = PaintColor(a->FontColor());

    // Hot, pressed and selected items keep their brush in a flat list, which sets them off from
    // the resting ones. Only the brush is dropped; the pen, and with it the border, stays as the
    // style has it.
    if (m_flat && (styled == bsmNormal || styled == bsmDisabled)) {
        // a flat list shows its resting items on the window itself, in the style's text colour
        if (style != StyleCatalogue::SystemStyleName() && m_styleElements.Contains(seFont))
            fontColor = TStyleServices::Instance().StylePalette(style).color(
                enabled ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        painter.setBrush(Qt::NoBrush);
    }

    // The handler gets the painter with pen, brush and font already set and nothing is restored
    // afterwards, so what it changes there carries into the face and the caption's font.
    if (OnBeforeDrawButton) OnBeforeDrawButton(item, painter, rect, state);
    ButtonStylesAttributes::DrawButtonShape(painter, rect, item->StyleDrawType(), item->StyleRadius(),
                                            item->StyleRoundedCorners(), true);
    drawItemContent(painter, *item, rect, state, enabled, fontColor);
    // Asked for each styled item at every paint, so the handler should be quick. The values set
    // here are what a badge has unless the handler changes them, and content left empty means no
    // badge.
    if (OnGetNotificationBadgeInfo) {
        QString content;
        TNotificationBadgeSize size = nbsNormal;
        TNotificationBadgePosition position = nbpTopRight;
        TColor color = clRed;
        TColor badgeFontColor = clWhite;
        TFontStyles badgeFontStyle{fsBold};
        OnGetNotificationBadgeInfo(item->Category().Index(), item->Index(), content, size, position, color,
                                   badgeFontColor, badgeFontStyle);
        if (!content.isEmpty())
            ButtonStylesAttributes::DrawButtonBadge(painter, rect, content, 1.0, size, position, color,
                                                    badgeFontColor, badgeFontStyle);
    }
    if (OnAfterDrawButton) OnAfterDrawButton(item, painter, rect, state);
}

void TStyledCategoryButtons::drawItemContent(QPainter& painter, TStyledButtonItem& item, const QRect& rect,
                                             TButtonDrawState state, bool enabled, const QColor& fontColor) {
    // with the pictures only, the picture is centred and the caption left out
    const bool captions = ButtonOptions().Contains(boShowCaptions) && !IsCompact();
    const QString caption = captions ? PlainCaption(item.Caption()) : QString();
    int flags = Qt::TextSingleLine | Qt::AlignVCenter;
    flags |= m_captionAlignment == taLeftJustify    ? Qt::AlignLeft
             : m_captionAlignment == taRightJustify ? Qt::AlignRight
                                                    : Qt::AlignHCenter;
    if (layoutDirection() == Qt::RightToLeft) flags ^= Qt::AlignRight;

    INVXImageProvider* images = Images();
    const QSize imageSize = images ? images->ImageSize() : QSize(0, 0);
    QRect textRect;
    QRect imageRect;
    ButtonStylesAttributes::CalcImageAndTextRect(rect, caption, textRect, imageRect, imageSize.width(),
                                                 imageSize.height(), m_imageAlignment, m_imageMargins,
                                                 MaxBorderWidth(), 1.0);
    // A handler for OnDrawIcon takes the place of the provider's picture. It runs last, after the
    // caption, with the same imageRect.
    if (images && !OnDrawIcon && images->IsIndexAvailable(item.ImageIndex()))
        images->Draw(painter, imageRect, item.ImageIndex(), enabled);
    if (captions) {
        GraphicTypes::SetTextColor(painter, fontColor);
        // one line: what does not fit ends in an ellipsis rather than running over the face's edge
        const int room = textRect.width() - 2 * m_spacing;
        const QFontMetrics metrics = painter.fontMetrics();
        // With a text area 100 wide and a spacing of 4 the room is 92, so a caption of 120 is
        // shortened to fit 92. In an area of 6 the room would be -2, hence the floor of 0.
        const QString shown = metrics.horizontalAdvance(caption) <= room
                                  ? caption
                                  : metrics.elidedText(caption, Qt::ElideRight, std::max(0, room));
        ButtonStylesAttributes::DrawButtonText(painter, shown, m_captionAlignment, m_spacing,
                                               MaxBorderWidth(), textRect, flags, false);
    }
    if (OnDrawIcon) {
        int textOffset = m_spacing;
        OnDrawIcon(&item, painter, imageRect, state, textOffset);
    }
}
