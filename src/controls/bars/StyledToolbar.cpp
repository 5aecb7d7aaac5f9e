#include "controls/bars/StyledToolbar.h"

#include "controls/style/ButtonFamilies.h"
#include "controls/style/ButtonStylesAttributes.h"
#include "controls/bars/NVXFlowLayout.h"
#include "controls/base/NVXGuard.h"
#include "controls/style/StyleCatalogue.h"
#include "controls/style/StyleServices.h"
#include "platform/Exceptions.h"

#include <QChildEvent>
#include <QPainter>

#include <algorithm>

namespace {

QString systemClass() {
    return StyleCatalogue::SystemStyleName();
}

bool isClassic(const QString& family) {
    return family.compare(ButtonFamilies::Classic(), Qt::CaseInsensitive) == 0;
}

constexpr int SeparatorWidth = 6;

} // namespace

// ---------------------------------------------------------------------------------------------------
// TStyledToolButton

TStyledToolButton::TStyledToolButton(QWidget* parent) : TCustomStyledGraphicButton(parent) {
    SetImageAlignment(iaTop);
    auto* toolbar = qobject_cast<TStyledToolbar*>(parent);
    if (toolbar)
        resize(toolbar->ButtonWidth(), toolbar->ButtonHeight());
    else
        resize(23, 22);
    // the parent's notice of a new child came before this button was whole
    if (toolbar) attachTo(toolbar);
}

TStyledToolButton::~TStyledToolButton() {
    if (m_toolbar) m_toolbar->buttonRemoved(*this);
}

int TStyledToolButton::Index() const {
    return m_toolbar ? int(m_toolbar->Controls().indexOf(const_cast<TStyledToolButton*>(this))) : -1;
}

void TStyledToolButton::attachTo(TStyledToolbar* toolbar) {
    m_toolbar = toolbar;
    if (toolbar) toolbar->buttonInserted(*this);
}

void TStyledToolButton::changeEvent(QEvent* event) {
    TCustomStyledGraphicButton::changeEvent(event);
    NVXGuard::Run([this, event] {
        if (event->type() == QEvent::ParentChange) {
            auto* toolbar = qobject_cast<TStyledToolbar*>(parentWidget());
            if (toolbar != m_toolbar) attachTo(toolbar);
        } else if (event->type() == QEvent::EnabledChange && IsSeparator() && isEnabled()) {
            // nothing enables a separator, an action bound to it neither
            setEnabled(false);
        }
    });
}

void TStyledToolButton::resizeEvent(QResizeEvent* event) {
    TCustomStyledGraphicButton::resizeEvent(event);
    // the toolbar's layout places the button at its size
    updateGeometry();
}

void TStyledToolButton::paintEvent(QPaintEvent* event) {
    if (!IsSeparator()) {
        TCustomStyledGraphicButton::paintEvent(event);
        return;
    }
    // a separator is a gap; a divider draws its line in the middle of it
    if (m_style != tbsDivider) return;
    QPainter painter(this);
    const int x = width() / 2;
    const int inset = height() / 8;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(x, inset, x, height() - 1 - inset);
}

void TStyledToolButton::SetStyle(TToolButtonStyle value) {
    if (value == tbsTextButton) throw Exception(QStringLiteral("tbsTextButton not available"));
    if (value == m_style) return;
    m_style = value;
    if (IsSeparator()) {
        resize(SeparatorWidth, height());
        setEnabled(false);
    }
    updateGroupIndex();
    TStyledButtonControl::SetStyle(value == tbsDropDown ? bsSplitButton : bsPushButton);
    if (value == tbsDropDown && m_toolbar && m_toolbar->AutoSize()) m_toolbar->ResizeButtons();
    RefreshButton();
}

void TStyledToolButton::SetGrouped(bool value) {
    if (value == m_grouped) return;
    m_grouped = value;
    updateGroupIndex();
}

void TStyledToolButton::updateGroupIndex() {
    if (m_style != tbsCheck) return;
    // grouped check buttons share one group of the toolbar, so that one going down releases the other
    if (m_grouped)
        SetGroupIndex(-1);
    else if (GroupIndex() == -1)
        SetGroupIndex(0);
}

void TStyledToolButton::SetAutoSize(bool value) {
    if (value == m_autoSize) return;
    m_autoSize = value;
    if (m_toolbar) m_toolbar->ResizeButtons();
}

void TStyledToolButton::SetImageAlignment(TImageAlignment value) {
    if (value == m_imageAlignment && Render().ImageAlignment() == value) return;
    m_imageAlignment = value;
    RefreshButton();
    if (!m_toolbar) TCustomStyledGraphicButton::SetImageAlignment(value);
}

void TStyledToolButton::SetMenuItem(QAction* value) {
    if (value == m_menuItem) return;
    m_menuItem = value;
    SetAction(value);
}

void TStyledToolButton::SetStyleDrawType(TStyledButtonDrawType value) {
    if (!IsSeparator()) Render().SetStyleDrawType(value);
}

void TStyledToolButton::SetBounds(int left, int top, int width, int height) {
    const int oldHeight = this->height();
    const int oldWidth = m_style == tbsDropDown && m_toolbar
                             ? Render().GetSplitButtonWidth() + m_toolbar->ButtonWidth()
                             : this->width();
    setGeometry(left, top, width, height);
    if (!m_toolbar || IsSeparator()) return;
    bool changed = false;
    if (height != oldHeight) {
        m_toolbar->m_buttonHeight = height;
        changed = true;
    }
    if (width != oldWidth) {
        // a drop-down button's split part is not part of the toolbar's button width
        m_toolbar->m_buttonWidth = m_style == tbsDropDown ? width - Render().GetSplitButtonWidth() : width;
        changed = true;
    }
    if (changed && m_toolbar->ButtonWidth() > 0 && m_toolbar->ButtonHeight() > 0) m_toolbar->ResizeButtons();
}

void TStyledToolButton::RefreshButton() {
    if (!m_toolbar) return;
    TImageAlignment alignment = m_imageAlignment;
    if (!m_toolbar->ShowCaptions())
        alignment = iaCenter;
    else if (m_toolbar->List())
        alignment = layoutDirection() == Qt::RightToLeft ? iaRight : iaLeft;
    Render().SetImageAlignment(alignment);
    Render().SetShowCaption(m_toolbar->ShowCaptions());
    if (IsSeparator()) {
        setEnabled(false);
        Render().SetImages(nullptr);
        Render().SetDisabledImages(nullptr);
        Render().SetStyleRadius(1);
    } else {
        Render().SetImages(m_toolbar->Images());
        Render().SetDisabledImages(m_toolbar->DisabledImages());
    }
    update();
}

void TStyledToolButton::InheritedClick() {
    // a button with a menu but no split part drops the menu down with its whole face
    if (m_style != tbsDropDown && Render().DropDownMenu()) {
        Render().ShowDropDownMenu();
        return;
    }
    if (m_style == tbsCheck && !m_grouped) SetDown(!Down());
    TCustomStyledGraphicButton::InheritedClick();
    if (m_toolbar && m_toolbar->OnToolButtonClick) m_toolbar->OnToolButtonClick(*this);
}

// ---------------------------------------------------------------------------------------------------
// TStyledToolbar

TStyledToolbarDefaults& TStyledToolbar::Defaults() {
    static TStyledToolbarDefaults defaults;
    return defaults;
}

void TStyledToolbar::RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType, const QString& family,
                                                   const QString& buttonClass, const QString& appearance,
                                                   int radius) {
    TStyledToolbarDefaults& defaults = Defaults();
    defaults.DrawType = drawType;
    defaults.Family = family;
    defaults.Class = buttonClass;
    defaults.Appearance = appearance;
    defaults.Radius = radius;
}

TStyledToolbar::TStyledToolbar(QWidget* parent)
    : TStyledToolbar(parent, Defaults().Family, Defaults().Class, Defaults().Appearance) {}

TStyledToolbar::TStyledToolbar(QWidget* parent, const QString& family, const QString& buttonClass,
                               const QString& appearance)
    : QWidget(parent), m_buttonsCursor(Defaults().Cursor), m_radius(Defaults().Radius),
      m_drawType(Defaults().DrawType), m_family(family), m_class(buttonClass), m_appearance(appearance) {
    m_layout = new NVXFlowLayout(this);
    resize(150, 29);
    SetTransparent(true);
    m_styleApplied = applyToolbarStyle();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(&TStyleServices::Instance(), &TStyleServices::styleChanged, this,
            NVXGuard::Slot([this] { updateStyleElements(); }));
}

TStyledToolbar::~TStyledToolbar() {
    // the buttons go before the layout that places them
    for (TStyledToolButton* button : findChildren<TStyledToolButton*>(Qt::FindDirectChildrenOnly))
        button->m_toolbar = nullptr;
}

// --- controls

void TStyledToolbar::childEvent(QChildEvent* event) {
    QWidget::childEvent(event);
    if (!m_layout || !event->child()->isWidgetType()) return;
    auto* widget = static_cast<QWidget*>(event->child());
    if (event->added() && !widget->isWindow() && m_layout->indexOf(widget) < 0) {
        // every control takes its place after the others, whatever kind it turns out to be
        m_layout->InsertWidget(-1, widget);
    } else if (event->removed()) {
        AdjustSize();
    }
}

void TStyledToolbar::buttonInserted(TStyledToolButton& button) {
    if (m_layout->indexOf(&button) < 0) m_layout->InsertWidget(-1, &button);
    button.Render().BeginUpdate();
    button.SetImages(m_images);
    button.Render().SetStyleRadius(m_radius);
    button.SetStyleDrawType(m_drawType);
    button.SetStyleFamily(m_family);
    button.SetStyleClass(m_class);
    button.SetStyleAppearance(m_appearance);
    button.SetStyleElements(m_styleElements);
    button.setCursor(m_buttonsCursor);
    button.SetFlat(m_flat);
    // resized directly: only a size given to the button itself becomes the toolbar's
    button.resize(button.width(), m_buttonHeight);
    if (OnCustomizeAdded) OnCustomizeAdded(*this, button);
    button.Render().EndUpdate();
    button.RefreshButton();
    AdjustSize();
}

void TStyledToolbar::buttonRemoved(TStyledToolButton& button) {
    m_layout->removeWidget(&button);
    AdjustSize();
}

QList<QWidget*> TStyledToolbar::Controls() const {
    return m_layout->Widgets();
}

int TStyledToolbar::ButtonCount() const {
    int count = 0;
    for (QWidget* widget : Controls())
        if (qobject_cast<TStyledToolButton*>(widget)) ++count;
    return count;
}

TStyledToolButton* TStyledToolbar::GetButton(int index) const {
    for (QWidget* widget : Controls())
        if (auto* button = qobject_cast<TStyledToolButton*>(widget); button && index-- == 0) return button;
    return nullptr;
}

void TStyledToolbar::UpdateButtons() {
    for (QWidget* widget : Controls())
        if (auto* button = qobject_cast<TStyledToolButton*>(widget)) button->RefreshButton();
}

template <class T, class Get, class Set>
void TStyledToolbar::follow(const T& current, const T& value, Get get, Set set) const {
    for (QWidget* widget : Controls())
        if (auto* button = qobject_cast<TStyledToolButton*>(widget); button && get(*button) == current)
            set(*button, value);
}

bool TStyledToolbar::NewButton(TStyledToolButton*& newButton, TToolButtonStyle style) {
    if (OnCustomizeNewButton) {
        OnCustomizeNewButton(*this, int(Controls().size()), newButton);
        if (newButton) return true;
    }
    const QList<QWidget*> before = Controls();
    auto* button = new TStyledToolButton(this);
    button->SetStyle(style);
    // after a tool button the new one takes the next picture
    if (!before.isEmpty())
        if (auto* last = qobject_cast<TStyledToolButton*>(before.last()))
            button->SetImageIndex(last->ImageIndex() + 1);
    if (!button->IsSeparator()) button->resize(buttonWidthFor(*button), m_buttonHeight);
    newButton = button;
    return true;
}

void TStyledToolbar::ClearButtons() {
    // each leaves the layout as it goes
    for (QWidget* control : Controls())
        delete control;
}

void TStyledToolbar::SortBySortOrder() {
    QList<QWidget*> controls = Controls();
    QList<TStyledToolButton*> buttons;
    for (QWidget* widget : controls)
        if (auto* button = qobject_cast<TStyledToolButton*>(widget)) buttons.append(button);
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const TStyledToolButton* a, const TStyledToolButton* b) {
                         return a->SortOrder() < b->SortOrder();
                     });
    // the buttons take the places of buttons, in sorted order; other controls stay where they were
    auto next = buttons.cbegin();
    for (QWidget*& widget : controls)
        if (qobject_cast<TStyledToolButton*>(widget)) widget = *next++;
    m_layout->SetOrder(controls);
    m_layout->activate();
}

// --- sizes

int TStyledToolbar::buttonWidthFor(const TStyledToolButton& button) const {
    return button.Style() == tbsDropDown ? button.Render().GetSplitButtonWidth() + m_buttonWidth
                                         : m_buttonWidth;
}

void TStyledToolbar::SetButtonWidth(int value) {
    if (value == m_buttonWidth) return;
    m_buttonWidth = value;
    if (m_autoSize && (m_align == alLeft || m_align == alRight) && width() < value) resize(value, height());
    ResizeButtons();
}

void TStyledToolbar::SetButtonHeight(int value) {
    if (value == m_buttonHeight) return;
    m_buttonHeight = value;
    if (m_autoSize && (m_align == alTop || m_align == alBottom) && height() < value) resize(width(), value);
    ResizeButtons();
}

void TStyledToolbar::ResizeButtons() {
    if (m_buttonWidth == 0 || m_buttonHeight == 0 || m_updateCount > 0) return;
    BeginUpdate();
    for (QWidget* widget : Controls()) {
        auto* button = qobject_cast<TStyledToolButton*>(widget);
        if (!button) continue;
        button->resize(button->IsSeparator() ? button->width() : buttonWidthFor(*button), m_buttonHeight);
    }
    EndUpdate();
    AdjustSize();
}

bool TStyledToolbar::Wrapable() const {
    return m_layout->Wrap();
}

void TStyledToolbar::SetWrapable(bool value) {
    if (value == Wrapable()) return;
    if (value) m_autoSize = false;
    m_layout->SetWrap(value);
    updateGeometry();
}

void TStyledToolbar::SetAutoSize(bool value) {
    if (value == m_autoSize) return;
    m_autoSize = value;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    updateGeometry();
    AdjustSize();
}

void TStyledToolbar::SetAlign(TToolbarAlign value) {
    if (value == m_align) return;
    m_align = value;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    AdjustSize();
}

int TStyledToolbar::controlsWidth() const {
    // the widest control with the margins beside it
    return m_layout->minimumSize().width();
}

bool TStyledToolbar::hasHeightForWidth() const {
    return m_autoSize && Wrapable() && (m_align == alTop || m_align == alBottom);
}

int TStyledToolbar::heightForWidth(int width) const {
    return m_layout->heightForWidth(width);
}

QSize TStyledToolbar::sizeHint() const {
    const QSize row = m_layout->sizeHint();
    if (!m_autoSize || !Wrapable()) return row;
    if (m_align == alLeft || m_align == alRight) return {controlsWidth(), row.height()};
    return {row.width(), heightForWidth(width())};
}

QSize TStyledToolbar::minimumSizeHint() const {
    return m_layout->minimumSize();
}

void TStyledToolbar::AdjustSize() {
    updateGeometry();
    if (!m_autoSize || !Wrapable() || !parentWidget() || Controls().isEmpty()) return;
    const QRect client = parentWidget()->contentsRect();
    if (m_align == alLeft || m_align == alRight) {
        const int w = std::min(controlsWidth(), client.width());
        if (w != width()) resize(w, height());
    } else if (m_align == alTop || m_align == alBottom) {
        // every row shows, however many the width makes
        const int h = std::min(heightForWidth(width()), client.height());
        if (h != height()) resize(width(), h);
    }
}

bool TStyledToolbar::event(QEvent* event) {
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) NVXGuard::Run([this] { AdjustSize(); });
    return result;
}

void TStyledToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    NVXGuard::Run([this] { AdjustSize(); });
}

// --- look

void TStyledToolbar::SetShowCaptions(bool value) {
    if (value == m_showCaptions) return;
    m_showCaptions = value;
    UpdateButtons();
}

void TStyledToolbar::SetList(bool value) {
    if (value == m_list) return;
    m_list = value;
    UpdateButtons();
}

void TStyledToolbar::SetImages(INVXImageProvider* images) {
    if (images == m_images) return;
    m_images = images;
    UpdateButtons();
}

void TStyledToolbar::SetDisabledImages(INVXImageProvider* images) {
    if (images == m_disabledImages) return;
    m_disabledImages = images;
    UpdateButtons();
}

void TStyledToolbar::SetFlat(bool value) {
    if (value == m_flat) return;
    m_flat = value;
    for (QWidget* widget : Controls())
        if (auto* button = qobject_cast<TStyledToolButton*>(widget)) button->SetFlat(value);
}

void TStyledToolbar::SetButtonsCursor(Qt::CursorShape value) {
    if (value == m_buttonsCursor) return;
    m_buttonsCursor = value;
    for (QWidget* widget : Controls())
        if (auto* button = qobject_cast<TStyledToolButton*>(widget)) button->setCursor(value);
}

void TStyledToolbar::SetTransparent(bool value) {
    m_transparent = value;
    setAutoFillBackground(!value);
}

int TStyledToolbar::Indent() const {
    return m_indent;
}

void TStyledToolbar::SetIndent(int value) {
    m_indent = std::max(0, value);
    updateMargins();
}

void TStyledToolbar::SetEdgeBorders(TEdgeBorders value) {
    m_edgeBorders = value;
    updateMargins();
}

void TStyledToolbar::SetEdgeInner(TEdgeStyle value) {
    m_edgeInner = value;
    updateMargins();
}

void TStyledToolbar::SetEdgeOuter(TEdgeStyle value) {
    m_edgeOuter = value;
    updateMargins();
}

void TStyledToolbar::updateMargins() {
    const int edge = (m_edgeInner != esNone ? 1 : 0) + (m_edgeOuter != esNone ? 1 : 0);
    auto side = [&](TEdgeBorder border) { return m_edgeBorders.Contains(border) ? edge : 0; };
    m_layout->setContentsMargins(m_indent + side(ebLeft), side(ebTop), side(ebRight), side(ebBottom));
    update();
    AdjustSize();
}

void TStyledToolbar::paintEvent(QPaintEvent*) {
    // the bevelled edges: an outer and an inner line on each chosen side, light over dark when raised
    QPainter painter(this);
    int offset = 0;
    for (TEdgeStyle edge : {m_edgeOuter, m_edgeInner}) {
        if (edge == esNone) continue;
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Mid);
        const QColor topLeft = edge == esRaised ? light : dark;
        const QColor bottomRight = edge == esRaised ? dark : light;
        const QRect r = rect().adjusted(offset, offset, -offset - 1, -offset - 1);
        if (m_edgeBorders.Contains(ebLeft))
            painter.setPen(topLeft), painter.drawLine(r.topLeft(), r.bottomLeft());
        if (m_edgeBorders.Contains(ebTop))
            painter.setPen(topLeft), painter.drawLine(r.topLeft(), r.topRight());
        if (m_edgeBorders.Contains(ebRight))
            painter.setPen(bottomRight), painter.drawLine(r.topRight(), r.bottomRight());
        if (m_edgeBorders.Contains(ebBottom))
            painter.setPen(bottomRight), painter.drawLine(r.bottomLeft(), r.bottomRight());
        ++offset;
    }
}

bool TStyledToolbar::applyToolbarStyle() {
    return ButtonStylesAttributes::StyleFamilyCheckAttributes(m_family, m_class, m_appearance);
}

void TStyledToolbar::SetStyleFamily(const QString& value) {
    const QString family = value.isEmpty() ? ButtonFamilies::Classic() : value;
    if (family != m_family || !m_styleApplied) {
        follow(
            m_family, family, [](const TStyledToolButton& b) { return b.StyleFamily(); },
            [](TStyledToolButton& b, const QString& v) { b.SetStyleFamily(v); });
        m_family = family;
        m_styleApplied = applyToolbarStyle();
    }
    if (isClassic(m_family)) m_styleElements = AllStyleElements;
}

void TStyledToolbar::SetStyleClass(const QString& value) {
    QString buttonClass = value;
    if (isClassic(m_family)) {
        if (buttonClass.isEmpty()) buttonClass = systemClass();
        // a class of its own: the toolbar no longer follows the visual style's colours
        if (buttonClass.compare(systemClass(), Qt::CaseInsensitive) != 0)
            m_styleElements = {seFont, seBorder};
    }
    if (buttonClass != m_class || !m_styleApplied) {
        follow(
            m_class, buttonClass, [](const TStyledToolButton& b) { return b.StyleClass(); },
            [](TStyledToolButton& b, const QString& v) { b.SetStyleClass(v); });
        m_class = buttonClass;
        m_styleApplied = applyToolbarStyle();
    }
}

void TStyledToolbar::SetStyleAppearance(const QString& value) {
    const QString appearance = value.isEmpty() ? ButtonFamilies::Normal() : value;
    if (appearance != m_appearance || !m_styleApplied) {
        follow(
            m_appearance, appearance, [](const TStyledToolButton& b) { return b.StyleAppearance(); },
            [](TStyledToolButton& b, const QString& v) { b.SetStyleAppearance(v); });
        m_appearance = appearance;
        m_styleApplied = applyToolbarStyle();
    }
}

void TStyledToolbar::SetStyleDrawType(TStyledButtonDrawType value) {
    m_customDrawType = true;
    if (value == m_drawType) return;
    follow(
        m_drawType, value, [](const TStyledToolButton& b) { return b.Render().StyleDrawType(); },
        [](TStyledToolButton& b, TStyledButtonDrawType v) { b.SetStyleDrawType(v); });
    m_drawType = value;
    m_styleApplied = applyToolbarStyle();
}

void TStyledToolbar::SetStyleRadius(int value) {
    if (value == m_radius) return;
    if (value < 1) throw EReadError(QStringLiteral("Invalid property value"));
    follow(
        m_radius, value, [](const TStyledToolButton& b) { return b.Render().StyleRadius(); },
        [](TStyledToolButton& b, int v) {
            if (!b.IsSeparator()) b.Render().SetStyleRadius(v);
        });
    m_radius = value;
    m_styleApplied = applyToolbarStyle();
}

void TStyledToolbar::SetToolbarStyle(const QString& family, const QString& buttonClass,
                                     const QString& appearance) {
    SetStyleFamily(family);
    SetStyleClass(buttonClass);
    SetStyleAppearance(appearance);
    // The setters have already put the family's defaults in place of unknown names, so checking the
    // stored ones would always pass: the names asked for decide.
    QString askedClass = buttonClass.isEmpty() && isClassic(m_family) ? systemClass() : buttonClass;
    QString askedAppearance = appearance.isEmpty() ? ButtonFamilies::Normal() : appearance;
    if (!ButtonStylesAttributes::StyleFamilyCheckAttributes(m_family, askedClass, askedAppearance)) {
        m_styleApplied = false;
        throw Exception(QStringLiteral("Error setting Toolbar Style: %1/%2/%3 not available")
                            .arg(family, buttonClass, appearance));
    }
}

bool TStyledToolbar::usesVCLStyle() const {
    return isClassic(m_family) && m_styleElements.Contains(seClient);
}

bool TStyledToolbar::AsVCLComponent() const {
    return usesVCLStyle();
}

void TStyledToolbar::SetAsVCLComponent(bool value) {
    if (value == AsVCLComponent()) return;
    if (value) {
        m_family = ButtonFamilies::Classic();
        m_class = systemClass();
        m_appearance = ButtonFamilies::Normal();
        m_styleElements.Include(seClient);
        m_customDrawType = false;
    } else if (isClassic(m_family)) {
        m_styleElements.Exclude(seClient);
    }
    updateStyleElements();
}

void TStyledToolbar::updateStyleElements() {
    if (!usesVCLStyle()) return;
    if (m_styleElements.Contains(seBorder)) m_appearance = ButtonFamilies::Normal();
    m_styleApplied = applyToolbarStyle();
    update();
}

void TStyledToolbar::Assign(const TStyledToolbar& source) {
    SetTransparent(source.Transparent());
    SetShowCaptions(source.ShowCaptions());
    SetButtonsCursor(source.ButtonsCursor());
    SetButtonHeight(source.ButtonHeight());
    SetButtonWidth(source.ButtonWidth());
    SetDisabledImages(source.DisabledImages());
    SetFlat(source.Flat());
    SetImages(source.Images());
    SetList(source.List());
    SetStyleFamily(source.StyleFamily());
    SetStyleClass(source.StyleClass());
    SetStyleAppearance(source.StyleAppearance());
    SetStyleRadius(source.StyleRadius());
    if (source.IsCustomDrawType()) SetStyleDrawType(source.StyleDrawType());
    update();
}
