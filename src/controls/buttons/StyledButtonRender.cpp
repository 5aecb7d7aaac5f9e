/*
 * Runs the look and behaviour of a button on behalf of a widget, which it reaches through
 * IStyledButtonOwner to resize, repaint, focus and change style elements. A style is named by
 * family, class and appearance; the style setters store these names and applyButtonStyle turns
 * them into five state looks, while m_styleApplied lets a setter try again after a failed attempt.
 * Mouse and key handlers move m_state through SetState or SetDown, and a click ends in runClick,
 * which the auto-click timer also reaches. Image slots pair an index with a name and are
 * synchronised again whenever a list or a slot changes.
 */
#include "controls/buttons/StyledButtonRender.h"

#include "controls/base/NVXButtonMessages.h"
#include "controls/style/ButtonFamilies.h"
#include "controls/style/GraphicTypes.h"
#include "controls/style/StyleCatalogue.h"

#include <QDateTime>
#include <QMenu>

#include <algorithm>
#include <cmath>

namespace {

// The properties that a button kind stands for. SetKind copies a row into the button, and Kind
// compares the button with the row to see whether the kind still holds.
struct TKindRow {
    bool isDefault;
    bool isCancel;
    TModalResult modalResult;
};

// Indexed directly by the numeric value of TBitBtnKind, so the rows must stay in the order of that
// enumeration and a new kind needs its row at the matching place.
const TKindRow KindRows[] = {{false, false, mrNone},   {true, false, mrOk},     {false, true, mrCancel},
                             {false, false, mrNone},   {true, false, mrYes},    {false, true, mrNo},
                             {false, false, mrNone},   {false, false, mrAbort}, {false, false, mrRetry},
                             {false, false, mrIgnore}, {false, false, mrAll}};

} // namespace

TStyledButtonRender::TStyledButtonRender(IStyledButtonOwner& owner, const QString& family,
                                         const QString& buttonClass, const QString& appearance,
                                         TStyledButtonDrawType drawType, const QCursor& cursor,
                                         bool useCustomDrawType)
    : m_owner(owner), m_clock([] { return QDateTime::currentMSecsSinceEpoch(); }) {
    // The state looks belong to the widget, so that a developer's override repaints it.
    QObject* holder = owner.Control() ? static_cast<QObject*>(owner.Control()) : this;
    static const char* const names[] = {"Normal", "Pressed", "Selected", "Hot", "Disabled"};
    // The array position is the TStyledButtonState value, so the names above must keep the order
    // of the bsm constants.
    for (int i = 0; i < 5; ++i) {
        m_states[i] = new TStyledButtonAttributes(holder);
        m_states[i]->setObjectName(QLatin1String(names[i]));
    }
    m_badge = new TNotificationBadgeAttributes(holder);
    m_badge->setObjectName(QStringLiteral("NotificationBadge"));
    m_owner.SetButtonCursor(cursor);
    m_owner.Resize(75, 25);
    // With useCustomDrawType false this value is provisional: once a style is applied,
    // applyButtonStyle replaces it with the draw type of the normal look.
    m_drawType = drawType;
    m_customDrawType = useCustomDrawType;
    m_family = family.isEmpty() ? ButtonFamilies::Classic() : family;
    m_appearance = appearance.isEmpty() ? ButtonFamilies::Normal() : appearance;
    // Comes last because it applies the style, which reads the family, the appearance and the draw
    // type flag set above and writes into the state objects.
    SetStyleClass(buttonClass);
}

TStyledButtonRender::TStyledButtonRender(IStyledButtonOwner& owner)
    : TStyledButtonRender(owner, ButtonFamilies::Classic(), StyleCatalogue::SystemStyleName(),
                          ButtonFamilies::Normal(), btRoundRect, QCursor(Qt::PointingHandCursor), false) {}

// The parent test tells the two cases of the constructor apart: the objects have the render as
// parent when the owner had no control to give them.
TStyledButtonRender::~TStyledButtonRender() {
    m_autoClick = false;
    // the state objects go with the widget that holds them; only the render's own ones go here
    for (TStyledButtonAttributes* state : m_states)
        if (state->parent() == this) delete state;
    if (m_badge->parent() == this) delete m_badge;
}

// While the owner is loading, repaint requests are dropped, so setters may call this freely for
// each property they read in.
void TStyledButtonRender::Invalidate() {
    if (!m_owner.IsLoading()) m_owner.Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// Style

bool TStyledButtonRender::AsVCLComponent() const {
    return m_family.compare(ButtonFamilies::Classic(), Qt::CaseInsensitive) == 0 &&
           m_owner.StyleElements().Contains(seClient);
}

// Checks the three names first and touches the looks only if the check passes, so a failure leaves
// colours and draw type as they were. The return value is what callers keep in m_styleApplied or
// turn into an exception.
bool TStyledButtonRender::applyButtonStyle() {
    QString buttonClass = m_class;
    QString appearance = m_appearance;
    if (AsVCLComponent()) {
        // The active style's name goes into a local only, so after a success m_class still holds
        // the class that was set on the button. After a failure the fields take the names that
        // were tried.
        buttonClass = m_owner.ActiveStyleName();
        // A button that draws no border of the style still takes the style's normal look: an empty
        // appearance would fail the check and leave the button with the previous style's colours.
        appearance = ButtonFamilies::Normal();
    }
    if (!ButtonStylesAttributes::StyleFamilyCheckAttributes(m_family, buttonClass, appearance)) {
        m_class = buttonClass;
        m_appearance = appearance;
        return false;
    }
    ButtonStylesAttributes::StyleFamilyUpdateAttributes(
        m_family, buttonClass, appearance, *m_states[bsmNormal], *m_states[bsmPressed],
        *m_states[bsmSelected], *m_states[bsmHot], *m_states[bsmDisabled]);
    // A draw type chosen through SetStyleDrawType survives a change of style; otherwise the shape
    // comes with the style.
    if (!m_customDrawType) m_drawType = m_states[bsmNormal]->DrawType();
    Invalidate();
    return true;
}

void TStyledButtonRender::SetStyleFamily(const QString& value) {
    const QString family = value.isEmpty() ? ButtonFamilies::Classic() : value;
    // The same family is applied again if the last attempt failed, since the names may be valid by
    // now.
    if (family != m_family || !m_styleApplied) {
        m_family = family;
        bool applied = applyButtonStyle();
        // The current class and appearance may not exist in the new family. The modal result then
        // supplies a pair for that family, and the style is tried a second time.
        if (!applied && m_modalResult != mrNone) {
            ButtonStylesAttributes::StyleFamilyGetStyleByModalResult(m_modalResult, m_family, m_class,
                                                                     m_appearance);
            // the flag says whether the modal result's style could be applied, not that it was tried
            applied = applyButtonStyle();
        }
        m_styleApplied = applied;
    }
    // Choosing Classic gives back all style elements, including the seClient that SetStyleClass
    // may have taken out. The style must then be applied again, because AsVCLComponent can now be
    // true and the active style's name is used in place of m_class.
    if (m_family.compare(ButtonFamilies::Classic(), Qt::CaseInsensitive) == 0 &&
        m_owner.StyleElements() != AllStyleElements) {
        m_owner.SetStyleElements(AllStyleElements);
        m_styleApplied = applyButtonStyle();
    }
}

void TStyledButtonRender::SetStyleClass(const QString& value) {
    QString buttonClass = value;
    if (m_family.compare(ButtonFamilies::Classic(), Qt::CaseInsensitive) == 0) {
        if (buttonClass.isEmpty()) buttonClass = StyleCatalogue::SystemStyleName();
        // A Classic button with a class of its own must stop following the active style, or
        // applyButtonStyle would replace the class with the active one. Excluding seClient makes
        // AsVCLComponent false, and this has to happen before the style is applied below.
        if (buttonClass.compare(StyleCatalogue::SystemStyleName(), Qt::CaseInsensitive) != 0) {
            TStyleElements elements = m_owner.StyleElements();
            elements.Exclude(seClient);
            m_owner.SetStyleElements(elements);
        }
    }
    if (buttonClass != m_class || !m_styleApplied) {
        m_class = buttonClass;
        m_styleApplied = applyButtonStyle();
    }
}

void TStyledButtonRender::SetStyleAppearance(const QString& value) {
    const QString appearance = value.isEmpty() ? ButtonFamilies::Normal() : value;
    if (appearance != m_appearance || !m_styleApplied) {
        m_appearance = appearance;
        m_styleApplied = applyButtonStyle();
    }
}

// Takes the three names in one step, so that no mixture of old and new names is checked on the
// way. Unlike SetButtonStyle it does not throw, and it leaves m_styleApplied as it was.
void TStyledButtonRender::SetButtonStyles(const QString& family, const QString& buttonClass,
                                          const QString& appearance) {
    if (family == m_family && buttonClass == m_class && appearance == m_appearance) return;
    m_family = family;
    m_class = buttonClass;
    m_appearance = appearance;
    applyButtonStyle();
}

// Applies the style even when the names are unchanged. The fields are set before the check and are
// not rolled back, so after the exception the button carries the rejected names with its former
// looks.
void TStyledButtonRender::SetButtonStyle(const QString& family, const QString& buttonClass,
                                         const QString& appearance) {
    m_family = family;
    m_class = buttonClass;
    m_appearance = appearance;
    m_styleApplied = applyButtonStyle();
    if (!m_styleApplied)
        throw Exception(QStringLiteral("Error setting Button Style: %1/%2/%3 not available")
                            .arg(family, buttonClass, appearance));
}

// Writes m_modalResult directly instead of calling SetModalResult, which would return early for an
// equal value and would not report a style that cannot be applied.
void TStyledButtonRender::SetButtonStyle(const QString& family, TModalResult modalResult) {
    m_family = family;
    m_modalResult = modalResult;
    ButtonStylesAttributes::StyleFamilyGetStyleByModalResult(modalResult, m_family, m_class, m_appearance);
    m_styleApplied = applyButtonStyle();
    if (!m_styleApplied)
        throw Exception(QStringLiteral("Error setting Button Style: %1/%2/%3 not available")
                            .arg(m_family, m_class, m_appearance));
}

void TStyledButtonRender::SetAsVCLComponent(bool value) {
    if (value == AsVCLComponent()) return;
    // Reached only with value true: outside Classic AsVCLComponent is false, so a request for
    // false has already returned above. The class and appearance of another family mean nothing in
    // Classic and are reset with it.
    if (m_family.compare(ButtonFamilies::Classic(), Qt::CaseInsensitive) != 0) {
        m_family = ButtonFamilies::Classic();
        m_class = StyleCatalogue::SystemStyleName();
        m_appearance = ButtonFamilies::Normal();
    }
    TStyleElements elements = m_owner.StyleElements();
    if (value)
        elements.Include(seClient);
    else
        elements.Exclude(seClient);
    m_owner.SetStyleElements(elements);
    // Hands the shape back to the style; this must precede applyButtonStyle, which reads the flag.
    m_customDrawType = false;
    m_styleApplied = applyButtonStyle();
}

bool TStyledButtonRender::IsDefaultAppearance() const {
    return m_family == ButtonFamilies::Classic() && m_class == StyleCatalogue::SystemStyleName() &&
           m_appearance == ButtonFamilies::Normal();
}

// Applies without comparing names, because the active style can change while the button's own
// three names stay the same.
void TStyledButtonRender::StyleChanged() {
    m_styleApplied = applyButtonStyle();
}

void TStyledButtonRender::Loaded() {
    // Setting the index to its own value reads the matching name from the image list again.
    SetImageIndex(ImageIndex());
    if (m_styleApplied) return;
    // A style that could not be applied while the properties were read in gets one more attempt,
    // with the class and appearance that belong to the modal result.
    ButtonStylesAttributes::StyleFamilyGetStyleByModalResult(m_modalResult, m_family, m_class, m_appearance);
    m_styleApplied = applyButtonStyle();
}

void TStyledButtonRender::SetStyleDrawType(TStyledButtonDrawType value) {
    // While loading, a value equal to the current one still goes on, so that m_customDrawType is
    // set and the next applied style does not replace the loaded draw type.
    if (value == m_drawType && !m_owner.IsLoading()) return;
    m_drawType = value;
    m_customDrawType = true;
    Invalidate();
}

void TStyledButtonRender::SetStyleRadius(int value) {
    // 1 is the smallest radius accepted; 0 or less throws before the field is changed.
    if (value < 1) throw EReadError(QStringLiteral("Invalid property value"));
    store(m_radius, value);
}

void TStyledButtonRender::SetStateAttributes(TStyledButtonState state, const TStyledButtonAttributes& value) {
    if (SameStyledButtonAttributes(*m_states[state], value)) return;
    // Copies into the existing object instead of replacing it, so its parent and the pointer in
    // m_states stay the same.
    m_states[state]->Assign(value);
    Invalidate();
}

void TStyledButtonRender::SetNotificationBadge(const TNotificationBadgeAttributes& value) {
    if (SameBadgeAttributes(*m_badge, value)) return;
    m_badge->Assign(value);
    Invalidate();
}

bool TStyledButtonRender::HasCustomAttributes() const {
    return std::any_of(std::begin(m_states), std::end(m_states),
                       [](const TStyledButtonAttributes* state) { return state->HasCustomAttributes(); });
}

// Only false has an effect: whether there are custom attributes is worked out from the five
// states, so true has nothing to switch on.
void TStyledButtonRender::SetHasCustomAttributes(bool value) {
    if (value) return;
    for (TStyledButtonAttributes* state : m_states)
        state->SetUseCustomAttributes(false);
    Invalidate();
}

// The widest border over all five states, not that of the current one: widths of 1, 1, 2, 1 and 1
// give 2 in whatever state the button is.
int TStyledButtonRender::MaxBorderWidth() const {
    int width = 0;
    for (const TStyledButtonAttributes* state : m_states)
        width = std::max(width, state->BorderWidth());
    return width;
}

void TStyledButtonRender::SetText(const QString& value) {
    if (value == GetText()) return;
    m_owner.SetCaptionText(value);
    Invalidate();
}

// ---------------------------------------------------------------------------------------------------
// Images

void TStyledButtonRender::connectImages(QPointer<INVXImageProvider>& field, INVXImageProvider* images) {
    if (field == images) return;
    if (field) disconnect(field, nullptr, this, nullptr);
    field = images;
    if (images)
        connect(images, &INVXImageProvider::changed, this, [this] {
            syncImages();
            Invalidate();
        });
    syncImages();
    Invalidate();
}

void TStyledButtonRender::SetImages(INVXImageProvider* images) {
    connectImages(m_images, images);
}

void TStyledButtonRender::SetDisabledImages(INVXImageProvider* images) {
    connectImages(m_disabledImages, images);
}

// The disabled slot uses its own list when there is one and otherwise shares the normal list. The
// result is null when no list is set.
const INVXImageProvider* TStyledButtonRender::listOf(TImageSlot slot) const {
    return slot == imgDisabled && m_disabledImages ? m_disabledImages : m_images;
}

void TStyledButtonRender::syncImages() {
    for (int slot = 0; slot < imgCount; ++slot) {
        NVXImageProvider::SyncIndexAndName(listOf(TImageSlot(slot)), m_image[slot].index, m_image[slot].name);
    }
}

// The index leads and the name follows from the list; without a list the name becomes empty.
void TStyledButtonRender::setIndex(TImageSlot slot, int value) {
    m_image[slot].index = value;
    const INVXImageProvider* list = listOf(slot);
    m_image[slot].name = list ? list->ImageName(value) : QString();
    syncImages();
}

// The name leads here. Without a list the index stays as it was and the name is kept, and
// connectImages synchronises the pair when a list arrives.
void TStyledButtonRender::setName(TImageSlot slot, const QString& value) {
    m_image[slot].name = value;
    const INVXImageProvider* list = listOf(slot);
    if (list) m_image[slot].index = list->IndexOfName(value);
    syncImages();
}

void TStyledButtonRender::SetImageIndex(int value) {
    setIndex(imgNormal, value);
    Invalidate();
}

void TStyledButtonRender::SetImageName(const QString& value) {
    setName(imgNormal, value);
    Invalidate();
}

// Chooses list and index for the state being drawn, where -1 means that a slot has no image and
// the normal one stands in. The outputs may be written even when the result is false, so callers
// must test the result first.
bool TStyledButtonRender::GetImage(INVXImageProvider*& images, int& index) const {
    images = m_images;
    const auto orNormal = [this](TImageSlot slot) {
        return m_image[slot].index != -1 ? m_image[slot].index : m_image[imgNormal].index;
    };
    switch (m_owner.DrawingState()) {
    case bsmNormal:
        index = m_image[imgNormal].index;
        break;
    case bsmPressed:
        index = orNormal(imgPressed);
        break;
    case bsmSelected:
        index = orNormal(imgSelected);
        break;
    case bsmHot:
        // Two fallbacks in a row: hot, then stylus hot, then normal. With hot and stylus hot at -1
        // and normal at 3, image 3 is drawn.
        index = m_image[imgHot].index != -1 ? m_image[imgHot].index : orNormal(imgStylusHot);
        break;
    case bsmDisabled:
        // The index below then counts in the disabled list, even when it is the normal slot's
        // index that stands in.
        if (m_disabledImages) images = m_disabledImages;
        index = orNormal(imgDisabled);
        break;
    }
    return images && index != -1;
}

// The gap lies on the side where the image sits, 8 horizontally or 4 vertically before scaling. At
// a scale factor of 1.5 a left image gets {12, 0, 0, 0} and a top image {0, 6, 0, 0}.
TImageMargins TStyledButtonRender::defaultMargins(TImageAlignment alignment) const {
    const int eight = GraphicTypes::Nearest(8 * m_owner.ScaleFactor());
    const int four = GraphicTypes::Nearest(4 * m_owner.ScaleFactor());
    switch (alignment) {
    case iaLeft:
        return {eight, 0, 0, 0};
    case iaRight:
        return {0, 0, eight, 0};
    case iaTop:
        return {0, four, 0, 0};
    case iaBottom:
        return {0, 0, 0, four};
    case iaCenter:
        break;
    }
    return {};
}

static bool sameMargins(const TImageMargins& a, const TImageMargins& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

void TStyledButtonRender::SetImageMargins(const TImageMargins& value) {
    if (sameMargins(m_margins, value)) return;
    m_margins = value;
    Invalidate();
}

bool TStyledButtonRender::IsImageMarginsStored() const {
    // the stored defaults are those of a button at 96 dpi, whatever its scale
    const TImageMargins& m = m_margins;
    return m.Left != (m_imageAlignment == iaLeft ? 8 : 0) ||
           m.Right != (m_imageAlignment == iaRight ? 8 : 0) || m.Top != (m_imageAlignment == iaTop ? 4 : 0) ||
           m.Bottom != (m_imageAlignment == iaBottom ? 4 : 0);
}

void TStyledButtonRender::SetImageAlignment(TImageAlignment value) {
    // Margins follow the alignment only while they are still the defaults of the old one, so this
    // test must run before m_imageAlignment changes. At scale 1, going from left to top turns {8,
    // 0, 0, 0} into {0, 4, 0, 0}, while {10, 0, 0, 0} is kept.
    if (sameMargins(m_margins, defaultMargins(m_imageAlignment))) m_margins = defaultMargins(value);
    m_imageAlignment = value;
    Invalidate();
}

void TStyledButtonRender::SetLayout(TButtonLayout value) {
    // Raised even if the layout itself does not change, because setting it at all is what puts it
    // in use.
    m_useLayout = true;
    store(m_layout, value);
}

void TStyledButtonRender::SetGlyph(const QImage& glyph) {
    m_glyph = glyph;
    // A new picture drops the transparent colour chosen for the former one; clearing the glyph
    // keeps it.
    if (!glyph.isNull()) m_transparentColor = clDefault;
    Invalidate();
}

void TStyledButtonRender::SetNumGlyphs(int value) {
    // Out of range values are pulled in rather than refused: 0 becomes 1 and 9 becomes 4.
    store(m_numGlyphs, std::clamp(value, 1, 4));
}

// Scales the margins by m / d: going from 96 to 120 turns a margin of 8 into 10. A zero divisor
// leaves them unchanged.
void TStyledButtonRender::ChangeScale(int m, int d) {
    if (d == 0) return;
    m_margins = {MulDiv(m_margins.Left, m, d), MulDiv(m_margins.Top, m, d), MulDiv(m_margins.Right, m, d),
                 MulDiv(m_margins.Bottom, m, d)};
}

// With checkDefaults the action fills in only what the button lacks. The index goes first, and
// since setIndex also takes the name from the list, a name found that way counts as present and
// the action's name is then skipped.
void TStyledButtonRender::ActionChange(int imageIndex, const QString& imageName, bool checkDefaults) {
    if (!checkDefaults || ImageIndex() == -1) SetImageIndex(imageIndex);
    if (!imageName.isEmpty() && (!checkDefaults || ImageName().isEmpty())) SetImageName(imageName);
}

// ---------------------------------------------------------------------------------------------------
// Behaviour

void TStyledButtonRender::SetModalResult(TModalResult value) {
    if (value == m_modalResult) return;
    m_modalResult = value;
    // Having no modal result implies no style, so the button keeps its present look.
    if (value == mrNone) return;
    ButtonStylesAttributes::StyleFamilyGetStyleByModalResult(value, m_family, m_class, m_appearance);
    m_styleApplied = applyButtonStyle();
}

QString TStyledButtonRender::KindCaption(TBitBtnKind kind) {
    using namespace NVXButtonMessages;
    switch (kind) {
    case bkCustom:
        break;
    case bkOK:
        return MsgKindOk();
    case bkCancel:
        return MsgKindCancel();
    case bkHelp:
        return MsgKindHelp();
    case bkYes:
        return MsgKindYes();
    case bkNo:
        return MsgKindNo();
    case bkClose:
        return MsgKindClose();
    case bkAbort:
        return MsgKindAbort();
    case bkRetry:
        return MsgKindRetry();
    case bkIgnore:
        return MsgKindIgnore();
    case bkAll:
        return MsgKindAll();
    }
    return {};
}

// The stored kind counts only while the three properties still match its row. A bkOK button whose
// modal result is changed to mrYes reads as bkCustom, and reads as bkOK again once mrOk is back.
TBitBtnKind TStyledButtonRender::Kind() const {
    if (m_kind == bkCustom) return bkCustom;
    const TKindRow& row = KindRows[m_kind];
    if (row.isDefault != m_default || row.isCancel != m_cancel || row.modalResult != m_modalResult)
        return bkCustom;
    return m_kind;
}

void TStyledButtonRender::SetKind(TBitBtnKind value) {
    if (value != bkCustom) {
        const TKindRow& row = KindRows[value];
        m_default = row.isDefault;
        m_cancel = row.isCancel;
        // During loading a caption that is already there wins over the standard one of the kind.
        if (!m_owner.IsLoading() || GetText().isEmpty()) m_owner.SetCaptionText(KindCaption(value));
        // Also brings the style that belongs to the result, except for kinds with mrNone, such as
        // bkHelp and bkClose, which leave the style alone.
        SetModalResult(row.modalResult);
    }
    m_kind = value;
    Invalidate();
}

void TStyledButtonRender::SetStyle(TButtonStyle value) {
    if (value == m_style) return;
    const TButtonStyle before = m_style;
    m_style = value;
    if (!m_owner.IsLoading()) {
        if (value == bsCommandLink) {
            // The size is remembered before the button grows, so that leaving the command link
            // style can restore it. A 75 by 25 button without a hint becomes 175 by 41 and later
            // returns to 75 by 25.
            if (before != bsCommandLink) m_designedSize = QSize(m_owner.Width(), m_owner.Height());
            const int minHeight = m_commandLinkHint.isEmpty() ? 41 : 57;
            m_owner.Resize(std::max(m_owner.Width(), 175), std::max(m_owner.Height(), minHeight));
        } else if (before == bsCommandLink && m_designedSize.isValid()) {
            m_owner.Resize(m_designedSize.width(), m_designedSize.height());
        }
    }
    if (value == bsCommandLink) m_captionAlignment = taLeftJustify;
    m_mouseOverDropDown = false;
    Invalidate();
}

bool TStyledButtonRender::CanDropDownMenu() const {
    return m_style == bsSplitButton && (m_dropDownMenu || OnDropDownClick);
}

// A handler takes the place of the menu; with both present the menu opens only if the handler
// calls for it.
void TStyledButtonRender::DoDropDownMenu() {
    if (OnDropDownClick)
        OnDropDownClick(this);
    else
        ShowDropDownMenu();
}

void TStyledButtonRender::ShowDropDownMenu() {
    if (m_dropDownMenu) m_owner.PopupMenu(m_dropDownMenu);
}

int TStyledButtonRender::GetSplitButtonWidth() const {
    return GraphicTypes::Nearest(m_owner.ScaleFactor() * 12);
}

// Writes m_state directly, as SetState could refuse the change.
void TStyledButtonRender::SetDown(bool value) {
    m_down = value;
    if (value) {
        m_state = bsDown;
        // Buttons of group 0 are independent: only a real group releases its other down button.
        if (m_groupIndex != 0) {
            for (TStyledButtonRender* sibling : m_owner.SiblingRenders()) {
                if (sibling == this || !sibling->m_down || sibling->m_groupIndex != m_groupIndex) continue;
                // The nested call takes the else branch, so it does not search the group again.
                // Stopping at the first match relies on a group having at most one button down.
                sibling->SetDown(false);
                break;
            }
        }
    } else {
        m_state = bsUp;
    }
    Invalidate();
}

void TStyledButtonRender::SetState(TButtonState value) {
    if (value == m_state) return;
    // A latched button that may not be released by itself stays down, whatever a mouse, key or
    // enable event asks for. Only SetDown(false), called for instance by a sibling, lets it up.
    if (m_down && !m_allowAllUp && value != bsDown) return;
    m_state = value;
}

void TStyledButtonRender::MouseEnter() {
    if (!m_owner.IsEnabled()) return;
    m_mouseInControl = true;
    Invalidate();
}

void TStyledButtonRender::MouseLeave() {
    SetState(bsUp);
    m_mouseInControl = false;
    m_mouseOverDropDown = false;
    Invalidate();
}

void TStyledButtonRender::MouseDown() {
    if (!m_owner.IsEnabled()) return;
    SetState(bsDown);
    if (m_owner.IsWindowed() && m_owner.CanFocus()) m_owner.TakeFocus();
    Invalidate();
}

// Click reads this flag later to tell the arrow part from the rest. An empty rectangle never
// counts, and the left edge belongs to the arrow: with left at 63, x = 63 is over it and 62 is
// not.
void TStyledButtonRender::MouseMove(int x) {
    m_mouseOverDropDown =
        m_style == bsSplitButton && m_dropDownRect.width() > 0 && x >= m_dropDownRect.left();
}

void TStyledButtonRender::MouseUp() {
    if (!m_owner.IsEnabled()) return;
    if (m_groupIndex != 0)
        SetDown(!(m_allowAllUp && m_down));
    else
        SetState(bsUp);
    Invalidate();
}

void TStyledButtonRender::SpaceDown() {
    SetState(bsDown);
    m_mouseInControl = true;
    Invalidate();
}

void TStyledButtonRender::SpaceUp() {
    SetState(bsUp);
    m_mouseInControl = m_owner.IsUnderMouse();
    Invalidate();
    // Passing true skips the drop-down test, so the space bar clicks the button even while the
    // mouse rests on the arrow part.
    Click(true);
}

void TStyledButtonRender::Enter() {
    if (m_owner.IsEnabled()) m_mouseInControl = false;
}

void TStyledButtonRender::EnabledChanged() {
    SetState(m_owner.IsEnabled() ? bsUp : bsDisabled);
    m_mouseInControl = false;
    Invalidate();
}

void TStyledButtonRender::Click(bool keyPressed) {
    // A click on the arrow opens the menu and ends here: no OnClick, no modal result, and a
    // running auto-click goes on counting.
    if (!keyPressed && m_mouseOverDropDown) {
        SetState(bsUp);
        Invalidate();
        DoDropDownMenu();
        return;
    }
    m_mouseInControl = true;
    m_owner.RepaintNow();
    // Stops the countdown before the handler runs, or the timer could click a second time while
    // the handler shows a dialog.
    SetAutoClick(false);
    runClick();
}

void TStyledButtonRender::runClick() {
    if (OnClick)
        OnClick();
    else
        m_owner.InheritedClick();
    // Read after the handler, so a modal result that the handler sets on this button is the one
    // the form receives.
    m_owner.SetFormModalResult(m_modalResult);
}

// ---------------------------------------------------------------------------------------------------
// Auto-click

int TStyledButtonRender::AutoClickInterval() const {
    const int width = m_owner.Width();
    // a button without width yet gets the shortest interval; none is shorter than a frame
    const int perPixel = width > 0 ? m_autoClickDelay / width : 0;
    return std::max(16, perPixel);
}

void TStyledButtonRender::restartAutoClick() {
    if (!m_autoClickTimer) {
        m_autoClickTimer = new QTimer(this);
        connect(m_autoClickTimer, &QTimer::timeout, this, &TStyledButtonRender::AutoClickTick);
    }
    // The start time is taken anew, so a restart counts the full delay again rather than the rest
    // of it.
    m_autoClickStart = m_clock();
    m_progressWidth = 0;
    m_autoClickTimer->setInterval(AutoClickInterval());
    if (m_autoClick)
        m_autoClickTimer->start();
    else
        m_autoClickTimer->stop();
}

void TStyledButtonRender::SetAutoClick(bool value) {
    if (value == m_autoClick) return;
    m_autoClick = value;
    if (value) {
        restartAutoClick();
    } else {
        if (m_autoClickTimer) m_autoClickTimer->stop();
        m_progressWidth = 0;
        Invalidate();
    }
}

void TStyledButtonRender::SetAutoClickDelay(int value) {
    if (value == m_autoClickDelay) return;
    m_autoClickDelay = value;
    // A running countdown begins again with the new delay. Zero needs no restart, because the next
    // tick finds the delay already over and clicks.
    if (m_autoClick && value != 0) restartAutoClick();
}

void TStyledButtonRender::AutoClickTick() {
    if (!m_autoClick) return;
    const qint64 elapsed = m_clock() - m_autoClickStart;
    if (elapsed < m_autoClickDelay) {
        const int width = m_owner.Width();
        // Progress starts at the width of the rounded end rather than at 0 and reaches the full
        // width when the delay is over. With width 75, radius 5 and half the delay gone it is 5 +
        // 35 = 40.
        const int r = m_drawType == btRounded ? m_owner.Height() : m_drawType == btRoundRect ? m_radius : 0;
        m_progressWidth =
            elapsed <= 0 ? r : r + GraphicTypes::Nearest((width - r) * double(elapsed) / m_autoClickDelay);
        Invalidate();
        return;
    }
    // The timer is left running on this return, so each later tick tests again.
    if (!m_owner.IsEnabled() || m_state == bsDown) return; // held down: it clicks once released
    // Must precede runClick, so that no further tick can click while the handler is running.
    SetAutoClick(false);
    if (m_owner.IsWindowed() && m_owner.CanFocus()) m_owner.TakeFocus();
    Invalidate();
    runClick();
}

// ---------------------------------------------------------------------------------------------------
// Copies and storage

void TStyledButtonRender::AssignStyleTo(TStyledButtonRender& dest) const {
    dest.SetAsVCLComponent(AsVCLComponent());
    dest.m_flat = m_flat;
    dest.SetStyle(m_style);
    dest.m_radius = m_radius;
    dest.m_corners = m_corners;
    for (int i = 0; i < 5; ++i)
        dest.m_states[i]->Assign(*m_states[i]);
    dest.m_badge->Assign(*m_badge);
    dest.SetButtonStyles(m_family, m_class, m_appearance);
    // Follows SetButtonStyles, since applying a style can replace the draw type, and
    // SetAsVCLComponent may have cleared the flag.
    dest.m_drawType = m_drawType;
    dest.m_customDrawType = m_customDrawType;
    dest.m_useLayout = m_useLayout;
    dest.m_layout = m_layout;
    dest.m_transparent = m_transparent;
    // Follows SetStyle, which forces left alignment for a command link.
    dest.m_captionAlignment = m_captionAlignment;
    dest.m_commandLinkHint = m_commandLinkHint;
    dest.m_wordWrap = m_wordWrap;
    if (m_images) {
        // Margins and alignment are written as a pair; going through SetImageAlignment could shift
        // the margins.
        dest.m_margins = m_margins;
        dest.m_imageAlignment = m_imageAlignment;
        dest.SetImages(m_images);
        // The slots are copied after SetImages, whose synchronisation works on the slots dest had
        // before. The disabled slot goes with its own list below.
        for (int slot = imgNormal; slot < imgDisabled; ++slot)
            dest.m_image[slot] = m_image[slot];
    }
    if (m_disabledImages) {
        dest.SetDisabledImages(m_disabledImages);
        dest.m_image[imgDisabled] = m_image[imgDisabled];
    }
    if (!m_glyph.isNull()) {
        dest.m_transparentColor = m_transparentColor;
        dest.m_numGlyphs = m_numGlyphs;
        dest.m_glyph = m_glyph;
    }
    dest.Invalidate();
}

bool TStyledButtonRender::IsStoredStyleFamily() const {
    return m_family.compare(ButtonFamilies::Classic(), Qt::CaseInsensitive) != 0;
}

// The class needs storing only if it differs from the one the modal result yields by itself; the
// locals receive that pair so the button's own fields stay untouched.
bool TStyledButtonRender::IsStoredStyleClass() const {
    QString buttonClass, appearance;
    ButtonStylesAttributes::StyleFamilyGetStyleByModalResult(m_modalResult, m_family, buttonClass,
                                                             appearance);
    return m_class != buttonClass;
}

bool TStyledButtonRender::IsStoredStyleAppearance() const {
    QString buttonClass, appearance;
    ButtonStylesAttributes::StyleFamilyGetStyleByModalResult(m_modalResult, m_family, buttonClass,
                                                             appearance);
    return m_appearance != appearance;
}

// The default depends on the style, matching SetStyle: left for a command link, centred for the
// others.
bool TStyledButtonRender::IsStoredCaptionAlignment() const {
    return m_captionAlignment != (m_style == bsCommandLink ? taLeftJustify : taCenter);
}
