/*
 * Holds the attributes of a styled button and of its notification badge, and the registry of
 * families that supply button looks. A button attribute has a Base value, which a family sets, and
 * a HasCustom flag, so a change of family can replace the bases without dropping customisation.
 * StyleFamilyCheckAttributes corrects class and appearance names against a family, and
 * StyleFamilyUpdateAttributes has the family fill the sets for the five button states. The
 * registry fills itself with the built-in families on first use.
 */
#include "controls/style/ButtonStylesAttributes.h"

#include "controls/style/ButtonFamilies.h"
#include "platform/SysUtils.h"

#include <array>

// ---------------------------------------------------------------------------------------------------
// TStyledButtonAttributes

TStyledButtonAttributes::TStyledButtonAttributes(QObject* owner)
    : QObject(owner), m_ownerControl(qobject_cast<QWidget*>(owner)) {}

// The control is null when the owner is missing or is not a widget; the attributes then work
// without repainting anything.
void TStyledButtonAttributes::invalidate() {
    if (m_ownerControl) m_ownerControl->update();
}

// Names the same ten attributes as ResetCustomAttributes, Assign and the functions on Base; a new
// attribute has to be added to each of them.
bool TStyledButtonAttributes::HasCustomAttributes() const {
    return m_drawType.HasCustom || m_borderWidth.HasCustom || m_borderDrawStyle.HasCustom ||
           m_buttonDrawStyle.HasCustom || m_borderColor.HasCustom || m_fontColor.HasCustom ||
           m_fontStyle.HasCustom || m_buttonColor.HasCustom || m_radius.HasCustom ||
           m_roundedCorners.HasCustom;
}

// Clears only the flags; the Base values stay, and repainting is left to the caller.
void TStyledButtonAttributes::ResetCustomAttributes() {
    m_drawType.HasCustom = false;
    m_borderWidth.HasCustom = false;
    m_borderDrawStyle.HasCustom = false;
    m_buttonDrawStyle.HasCustom = false;
    m_borderColor.HasCustom = false;
    m_fontColor.HasCustom = false;
    m_fontStyle.HasCustom = false;
    m_buttonColor.HasCustom = false;
    m_radius.HasCustom = false;
    m_roundedCorners.HasCustom = false;
}

// Passing true does nothing here; only false has an effect, dropping all customisation and
// repainting.
void TStyledButtonAttributes::SetUseCustomAttributes(bool value) {
    if (value) return;
    ResetCustomAttributes();
    invalidate();
}

// Copies whole attributes, flags included, whereas AssignStyledAttributes copies only their bases.
// It does not ask for a repaint.
void TStyledButtonAttributes::Assign(const TStyledButtonAttributes& source) {
    m_drawType = source.m_drawType;
    m_borderWidth = source.m_borderWidth;
    m_borderDrawStyle = source.m_borderDrawStyle;
    m_buttonDrawStyle = source.m_buttonDrawStyle;
    m_borderColor = source.m_borderColor;
    m_fontColor = source.m_fontColor;
    m_fontStyle = source.m_fontStyle;
    m_buttonColor = source.m_buttonColor;
    m_radius = source.m_radius;
    m_roundedCorners = source.m_roundedCorners;
}

// The HasCustom flags of this set stay as they are, so customised attributes survive a change of
// style. The result is true in every case.
bool TStyledButtonAttributes::AssignStyledAttributes(const TStyledButtonAttributes& source) {
    m_drawType.Base = source.m_drawType.Base;
    m_borderWidth.Base = source.m_borderWidth.Base;
    m_borderDrawStyle.Base = source.m_borderDrawStyle.Base;
    m_buttonDrawStyle.Base = source.m_buttonDrawStyle.Base;
    m_borderColor.Base = source.m_borderColor.Base;
    m_fontColor.Base = source.m_fontColor.Base;
    m_fontStyle.Base = source.m_fontStyle.Base;
    m_buttonColor.Base = source.m_buttonColor.Base;
    m_radius.Base = source.m_radius.Base;
    m_roundedCorners.Base = source.m_roundedCorners.Base;
    return true;
}

// Only the bases are compared, so two sets that differ just in their customisation count as the
// same.
bool SameStyledButtonAttributes(const TStyledButtonAttributes& a, const TStyledButtonAttributes& b) {
    return a.m_drawType.Base == b.m_drawType.Base && a.m_borderWidth.Base == b.m_borderWidth.Base &&
           a.m_borderDrawStyle.Base == b.m_borderDrawStyle.Base &&
           a.m_buttonDrawStyle.Base == b.m_buttonDrawStyle.Base &&
           a.m_borderColor.Base == b.m_borderColor.Base && a.m_fontColor.Base == b.m_fontColor.Base &&
           a.m_fontStyle.Base == b.m_fontStyle.Base && a.m_buttonColor.Base == b.m_buttonColor.Base &&
           a.m_radius.Base == b.m_radius.Base && a.m_roundedCorners.Base == b.m_roundedCorners.Base;
}

// ---------------------------------------------------------------------------------------------------
// TNotificationBadgeAttributes

TNotificationBadgeAttributes::TNotificationBadgeAttributes(QObject* owner)
    : QObject(owner), m_ownerControl(qobject_cast<QWidget*>(owner)) {}

void TNotificationBadgeAttributes::invalidate() {
    if (m_ownerControl) m_ownerControl->update();
}

// Stores the value before asking IsVisible, so the answer already reflects the change. An equal
// value returns early and causes no repaint.
template <class T> void TNotificationBadgeAttributes::setVisual(T& field, const T& value) {
    if (field == value) return;
    field = value;
    // a hidden badge looks the same whatever its colours
    if (IsVisible()) invalidate();
}

void TNotificationBadgeAttributes::SetColor(TColor value) {
    setVisual(m_color, value);
}
void TNotificationBadgeAttributes::SetFontColor(TColor value) {
    setVisual(m_fontColor, value);
}
void TNotificationBadgeAttributes::SetFontStyle(TFontStyles value) {
    setVisual(m_fontStyle, value);
}
void TNotificationBadgeAttributes::SetMaxNotifications(int value) {
    // Values outside the range are clamped, not refused: -5 is stored as 0 and 70000 as 65535.
    setVisual(m_maxNotifications, qBound(0, value, 0xFFFF));
}
void TNotificationBadgeAttributes::SetPosition(TNotificationBadgePosition value) {
    setVisual(m_position, value);
}

// Unlike the setters that use setVisual, this repaints whatever IsVisible answers.
void TNotificationBadgeAttributes::SetSize(TNotificationBadgeSize value) {
    if (m_size == value) return;
    m_size = value;
    invalidate();
}

void TNotificationBadgeAttributes::SetCustomText(const QString& value) {
    if (m_customText == value) return;
    m_customText = value;
    // Emitted after the text is stored, so a receiver that reads BadgeContent gets the new
    // content.
    emit ContentChanged(this);
    invalidate();
}

void TNotificationBadgeAttributes::SetNotificationCount(int value) {
    // Thrown before anything is changed, so the previous count stays in force.
    if (value < 0)
        throw EStyledAttributesException(QStringLiteral("Error: Notification Count cannot be negative!"));
    if (m_count == value) return;
    m_count = value;
    emit ContentChanged(this);
    invalidate();
}

void TNotificationBadgeAttributes::Assign(const TNotificationBadgeAttributes& source) {
    SetNotificationCount(source.m_count);
    SetMaxNotifications(source.m_maxNotifications);
    SetPosition(source.m_position);
    SetColor(source.m_color);
    SetFontColor(source.m_fontColor);
    SetSize(source.m_size);
}

bool TNotificationBadgeAttributes::HasCustomAttributes() const {
    return m_count != 0 || m_maxNotifications != 99 || m_position != nbpTopRight || m_color != clRed ||
           m_fontColor != clWhite || m_size != nbsNormal || !m_customText.isEmpty();
}

// A custom text wins over any count. With a maximum of 99, a count of 100 gives "99+", 99 gives
// "99" and 0 gives an empty string.
QString TNotificationBadgeAttributes::BadgeContent() const {
    if (!m_customText.isEmpty()) return m_customText;
    if (m_count > m_maxNotifications) return QString::number(m_maxNotifications) + u'+';
    if (m_count < 1) return QString();
    return QString::number(m_count);
}

bool SameBadgeAttributes(const TNotificationBadgeAttributes& a, const TNotificationBadgeAttributes& b) {
    return a.NotificationCount() == b.NotificationCount() && a.MaxNotifications() == b.MaxNotifications() &&
           a.Position() == b.Position();
}

// ---------------------------------------------------------------------------------------------------
// The family registry

namespace ButtonStylesAttributes {

namespace {

std::vector<TButtonFamily>& familyRegistry() {
    static std::vector<TButtonFamily> families;
    static bool started = false;
    if (!started) {
        // the built-in families come first, as if registered at start-up
        started = true;
        // RegisterBuiltIn comes back into this function through RegisterButtonFamily. The flag is
        // already set by then, so those calls go straight to the list instead of recursing without
        // end.
        ButtonFamilies::RegisterBuiltIn();
    }
    return families;
}

// The entry of the list equal to text ignoring case, in its own letters; empty when none is.
QString listed(const QStringList& list, const QString& text) {
    for (const QString& entry : list)
        if (entry.compare(text, Qt::CaseInsensitive) == 0) return entry;
    return QString();
}

} // namespace

// Both bounds are allowed values; anything outside them throws with the name, the value and the
// range in the message.
void CheckValue(const QString& name, int value, int min, int max) {
    if (min <= value && value <= max) return;
    throw EStyledAttributesException(Format(
        QStringLiteral("Error: Value \"%d\" for \"%s\" is out of Range (%d-%d)"), {value, name, min, max}));
}

void RegisterButtonFamily(std::shared_ptr<IStyledButtonAttributes> family) {
    // The name is read before the pointer is moved into the list.
    const QString name = family->GetStyleFamilyName();
    familyRegistry().push_back({name, std::move(family)});
}

// The result points into the registry's vector, so a later registration can invalidate it; look
// the family up again instead of keeping it. When two families share a name, the one registered
// first is found.
const TButtonFamily* GetButtonFamily(const QString& name) {
    for (const TButtonFamily& family : familyRegistry())
        if (family.StyleFamily.compare(name, Qt::CaseInsensitive) == 0) return &family;
    return nullptr;
}

const std::vector<TButtonFamily>& RegisteredButtonFamilies() {
    return familyRegistry();
}

// Corrects both names in place and returns false when either had to be replaced by the family's
// default. A name that differs only in case takes the family's spelling and still passes. For an
// unknown family both names stay untouched and the result is true, so a caller that must tell the
// cases apart passes family and checks it for null.
bool StyleFamilyCheckAttributes(const QString& familyName, QString& buttonClass, QString& appearance,
                                const TButtonFamily** family) {
    const TButtonFamily* found = GetButtonFamily(familyName);
    if (family) *family = found;
    if (!found) return true;
    QString defaultClass;
    QString defaultAppearance;
    // Modal result 0 stands for the family's default class and appearance.
    found->StyledAttributes->GetStyleByModalResult(0, defaultClass, defaultAppearance);
    bool result = true;
    const QString ownClass = listed(found->StyledAttributes->GetButtonClasses(), buttonClass);
    if (ownClass.isEmpty()) {
        buttonClass = defaultClass;
        result = false;
    } else {
        buttonClass = ownClass;
    }
    const QString ownAppearance = listed(found->StyledAttributes->GetButtonAppearances(), appearance);
    if (ownAppearance.isEmpty()) {
        appearance = defaultAppearance;
        result = false;
    } else {
        appearance = ownAppearance;
    }
    return result;
}

// An unknown family leaves all five sets as they were. The names go to the family as given, so
// StyleFamilyCheckAttributes belongs before this call.
void StyleFamilyUpdateAttributes(const QString& familyName, const QString& buttonClass,
                                 const QString& appearance, TStyledButtonAttributes& normal,
                                 TStyledButtonAttributes& pressed, TStyledButtonAttributes& selected,
                                 TStyledButtonAttributes& hot, TStyledButtonAttributes& disabled) {
    const TButtonFamily* family = GetButtonFamily(familyName);
    if (!family) return;
    // The family fills these temporary sets, which have no owner to repaint. Only their bases are
    // then copied over, so customisation in the caller's sets is kept. The order is normal,
    // pressed, selected, hot, disabled, in both the call and the copies.
    std::array<TStyledButtonAttributes, 5> scratch;
    family->StyledAttributes->UpdateAttributes(familyName, buttonClass, appearance, scratch[0], scratch[1],
                                               scratch[2], scratch[3], scratch[4]);
    normal.AssignStyledAttributes(scratch[0]);
    pressed.AssignStyledAttributes(scratch[1]);
    selected.AssignStyledAttributes(scratch[2]);
    hot.AssignStyledAttributes(scratch[3]);
    disabled.AssignStyledAttributes(scratch[4]);
}

// For an unknown family neither output is written, so the caller's values remain.
void StyleFamilyGetStyleByModalResult(int modalResult, const QString& familyName, QString& buttonClass,
                                      QString& appearance) {
    if (const TButtonFamily* family = GetButtonFamily(familyName))
        family->StyledAttributes->GetStyleByModalResult(modalResult, buttonClass, appearance);
}

} // namespace ButtonStylesAttributes
