/*
 * Turns Qt's mouse, key, focus and style events into calls on the render, which holds the button's
 * state, and turns a click back into a signal, a handler call and an action. A press is passed on
 * as a move and a press; a release inside the button lifts the render first and clicks afterwards.
 * An action link copies an action's properties onto the button whenever the action changes. The
 * render is made by the derived constructors and used by nearly every method, so createRender must
 * run before the button is used.
 */
#include "controls/buttons/StyledButton.h"

#include "controls/base/NVXGuard.h"
#include "controls/style/StyleServices.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// TGraphicButtonActionLink

TGraphicButtonActionLink::TGraphicButtonActionLink(TStyledButtonControl& client, QAction* action)
    : m_client(client), m_action(action) {
    // The link itself is the connection's context, so destroying the link ends the updates and the
    // captured pointer is not used afterwards.
    connect(action, &QAction::changed, this, NVXGuard::Slot([this] { Update(false); }));
    connect(action, &QObject::destroyed, this, [this] { m_client.SetAction(nullptr); });
    Update(true);
}

bool TGraphicButtonActionLink::IsCheckedLinked() const {
    // Linked means that the button still shows the value last taken from the action; a button
    // whose state was set by someone else differs from it and is passed over.
    return m_client.Down() == m_checked;
}

bool TGraphicButtonActionLink::IsEnabledLinked() const {
    return m_client.isEnabled() == m_enabled;
}

bool TGraphicButtonActionLink::IsImageIndexLinked() const {
    return m_client.ImageIndex() == m_imageIndex;
}

bool TGraphicButtonActionLink::IsImageNameLinked() const {
    return m_client.ImageName() == m_imageName;
}

void TGraphicButtonActionLink::Update(bool initial) {
    // The guarded pointer turns null once the action is deleted; the button then keeps the values
    // it last took.
    if (!m_action) return;
    QAction& action = *m_action;
    // Caption, hints and visibility are copied without a link test, so a value set directly on the
    // button lasts only until the action's next change.
    m_client.setText(action.text());
    m_client.setToolTip(action.toolTip());
    m_client.setStatusTip(action.statusTip());
    m_client.setVisible(action.isVisible());
    // a property the button changed on its own no longer follows the action
    if (initial || IsEnabledLinked()) m_client.setEnabled(action.isEnabled());
    // Recorded even when the button did not take the value. Say the button was disabled on its own
    // under an enabled action: it stays disabled, but once the action is disabled too, both values
    // are false, the button counts as linked again, and the next enabling reaches it.
    m_enabled = action.isEnabled();
    // An action that cannot be checked leaves Down alone, so a grouped button keeps its own state.
    if (action.isCheckable() && (initial || IsCheckedLinked())) m_client.SetDown(action.isChecked());
    m_checked = action.isChecked();
    if (auto* styled = qobject_cast<TAction*>(&action)) {
        // One matching value, index or name, is enough to keep the picture following. A plain
        // QAction has no picture and does not get here.
        if (initial || IsImageIndexLinked() || IsImageNameLinked()) m_client.ActionChange(styled, initial);
        // Read after ActionChange, because an override may write to the action: TNVXBitBtn gives a
        // nameless action the button's image name, and that name is the one to remember.
        m_imageIndex = styled->ImageIndex();
        m_imageName = styled->ImageName();
    }
}

// ---------------------------------------------------------------------------------------------------
// TStyledButtonControl

TStyledButtonControl::TStyledButtonControl(QWidget* parent) : QAbstractButton(parent) {
    // Qt composes the parent under the rounded corners; the button paints only its face
    setAttribute(Qt::WA_Hover, true);
    connect(&TStyleServices::Instance(), &TStyleServices::styleChanged, this,
            NVXGuard::Slot([this] { followStyle(); }));
}

TStyledButtonControl::~TStyledButtonControl() = default;

void TStyledButtonControl::createRender(const QString& family, const QString& buttonClass,
                                        const QString& appearance, TStyledButtonDrawType drawType,
                                        const QCursor& cursor, bool useCustomDrawType) {
    m_render = std::make_unique<TStyledButtonRender>(*this, family, buttonClass, appearance, drawType, cursor,
                                                     useCustomDrawType);
    // Remembered so that a later followStyle can tell a real change of style from a mere repaint.
    m_appliedStyle = ActiveStyleName();
}

QString TStyledButtonControl::ActiveStyleName() const {
    return ButtonStylesAttributes::GetControlActiveStyleName(this);
}

void TStyledButtonControl::followStyle() {
    // a button of its own class keeps its colours; its system colours resolve at each paint
    const QString style = ActiveStyleName();
    // Several sources end here (the global signal, a palette change, SetStyleName), often with the
    // same style name; comparing names limits the render's rebuilding to real changes.
    if (style != m_appliedStyle) {
        m_appliedStyle = style;
        if (m_render->AsVCLComponent()) m_render->StyleChanged();
    }
    update();
}

QString TStyledButtonControl::StyleName() const {
    return TStyleServices::Instance().WidgetStyleName(this);
}

void TStyledButtonControl::SetStyleName(const QString& value) {
    // A style name applies to the "Classic" family only, so the family is switched first. An empty
    // name leaves family and class as they are and only removes the button's own style.
    if (!value.isEmpty() && StyleFamily().compare(QLatin1String("Classic"), Qt::CaseInsensitive) != 0)
        SetStyleFamily(QStringLiteral("Classic"));
    TStyleServices::Instance().SetWidgetStyleName(this, value);
    // The class is read back through StyleName(), so it is the name the style services report, not
    // the text passed in.
    if (!value.isEmpty()) SetStyleClass(StyleName());
    followStyle();
}

void TStyledButtonControl::SetStyle(TButtonStyle value) {
    m_render->SetStyle(value);
    // The split part and the command link have sizes of their own in sizeHint, so the layout has
    // to ask again.
    updateGeometry();
}

void TStyledButtonControl::SetImageIndex(int value) {
    if (value == ImageIndex()) return;
    m_render->SetImageIndex(value);
    updateGeometry();
}

void TStyledButtonControl::SetImageName(const QString& value) {
    if (value == ImageName()) return;
    m_render->SetImageName(value);
    updateGeometry();
}

void TStyledButtonControl::SetAction(QAction* action) {
    if (action == Action()) return;
    // The old link goes first, so that its action can no longer write to the button while the new
    // one fills it.
    m_actionLink.reset();
    // The link's constructor already runs the first update, before the member holds the link;
    // during that pass Action() still returns null.
    if (action) m_actionLink = std::make_unique<TGraphicButtonActionLink>(*this, action);
}

void TStyledButtonControl::ActionChange(TAction* action, bool checkDefaults) {
    m_render->ActionChange(action->ImageIndex(), action->ImageName(), checkDefaults);
    m_render->SetGroupIndex(action->GroupIndex());
    // The picture went straight to the render, past SetImageIndex and SetImageName, so the layout
    // must be told here.
    updateGeometry();
}

void TStyledButtonControl::InheritedClick() {
    // The order is signal, handler, action. The action is looked up only after OnClick has run, so
    // a handler that binds another action or none decides what is triggered.
    emit clicked(Down());
    if (OnClick) OnClick();
    if (QAction* action = Action()) action->trigger();
}

void TStyledButtonControl::SetFormModalResult(TModalResult result) {
    NVXModalResult::EndModal(this, result);
}

std::vector<TStyledButtonRender*> TStyledButtonControl::SiblingRenders() const {
    std::vector<TStyledButtonRender*> renders;
    if (!parentWidget()) return renders;
    // Only direct children of the same parent count, and the button itself is among them. A button
    // is already its parent's child before createRender has run, hence the test for a render.
    for (QObject* child : parentWidget()->children())
        if (auto* button = qobject_cast<TStyledButtonControl*>(child); button && button->m_render)
            renders.push_back(button->m_render.get());
    return renders;
}

void TStyledButtonControl::PopupMenu(QMenu* menu) {
    // The menu opens at the button's lower left corner, and the call returns at once without
    // waiting for a choice.
    menu->popup(mapToGlobal(QPoint(0, height())));
}

QSize TStyledButtonControl::sizeHint() const {
    const QFontMetrics metrics(font());
    const QString caption = m_render->ShowCaption() ? text() : QString();
    if (m_render->Style() == bsCommandLink) {
        // A caption 100 wide needs 38 + 100 + 16 = 154 and gets the least width of 175; one 150
        // wide gets 204. A hint adds 16 to the height.
        const int width = std::max(175, 38 + metrics.horizontalAdvance(caption) + 16);
        return {width, m_render->CommandLinkHint().isEmpty() ? 41 : 57};
    }
    int w = 0, h = 0;
    INVXImageProvider* images = nullptr;
    int index = -1;
    m_render->GetImageSize(w, h, images, index);
    const TImageMargins& m = m_render->ImageMargins();
    // room for the caption with its padding, and for a picture with its margins beside or above it
    int width = metrics.horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) + 24;
    int height = metrics.height() + 10;
    // A width of 0 stands for no picture. With a caption 40 wide, a font 16 high, a 16 by 16
    // picture and no margins, a picture at the side gives 40 + 24 + 16 + 4 = 84 by 26; one on top
    // gives 64 by 46, widened to 75 below.
    if (w > 0) {
        const TImageAlignment alignment = m_render->ImageAlignment();
        if (alignment == iaTop || alignment == iaBottom)
            height += h + m.Top + m.Bottom + 4;
        else
            width += w + m.Left + m.Right + 4;
        height = std::max(height, h + 10);
    }
    if (m_render->Style() == bsSplitButton) width += m_render->GetSplitButtonWidth() + 4;
    return {std::max(75, width), std::max(25, height)};
}

QSize TStyledButtonControl::minimumSizeHint() const {
    // Equal to the hint, so a layout does not squeeze the button until its caption is cut.
    return sizeHint();
}

bool TStyledButtonControl::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut) {
        // the caption's accelerator clicks as a key does, never the drop-down part
        NVXGuard::Run([this] {
            if (!isVisible() || !isEnabled()) return;
            // The focus moves before the click, so a field that reacts to losing the focus has
            // done so when the click's handler runs. Windowless buttons have no focus policy and
            // leave it where it is.
            if (focusPolicy() != Qt::NoFocus) setFocus(Qt::ShortcutFocusReason);
            m_render->Click(true);
        });
        // Taken even when the button is hidden or disabled; passed on, it would start
        // QAbstractButton's own click beside the render's.
        return true;
    }
    return QAbstractButton::event(event);
}

void TStyledButtonControl::paintEvent(QPaintEvent*) {
    NVXGuard::Run([this] {
        QPainter painter(this);
        m_render->DrawButton(painter, true);
    });
}

void TStyledButtonControl::mousePressEvent(QMouseEvent* event) {
    // Other mouse buttons are left to the parent. The left one does not reach QAbstractButton
    // either, which is why pressed and released are emitted by hand here.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    NVXGuard::Run([this, event] {
        // without mouse tracking no move came before the press: where it lands decides the split part
        m_render->MouseMove(event->position().toPoint().x());
        m_render->MouseDown();
        emit pressed();
    });
}

void TStyledButtonControl::mouseMoveEvent(QMouseEvent* event) {
    NVXGuard::Run([this, event] { m_render->MouseMove(event->position().toPoint().x()); });
}

void TStyledButtonControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    NVXGuard::Run([this, event] {
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, so the position decides whether this is a click.
        const bool inside = rect().contains(event->position().toPoint());
        emit released();
        if (!inside) {
            // released elsewhere: the press is given up, a grouped button keeps its Down
            m_render->SetState(bsUp);
            update();
            return;
        }
        m_render->MouseUp();
        // Tested only now, since a slot of released may have disabled the button in the meantime.
        if (isEnabled()) Click();
    });
}

void TStyledButtonControl::enterEvent(QEnterEvent*) {
    NVXGuard::Run([this] { m_render->MouseEnter(); });
}

void TStyledButtonControl::leaveEvent(QEvent*) {
    NVXGuard::Run([this] { m_render->MouseLeave(); });
}

void TStyledButtonControl::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    NVXGuard::Run([this, event] {
        // A change event that arrives before createRender has run is handled by Qt alone.
        if (!m_render) return;
        switch (event->type()) {
        case QEvent::EnabledChange:
            m_render->EnabledChanged();
            break;
        case QEvent::PaletteChange: // a parent's own style name changed
            followStyle();
            break;
        case QEvent::FontChange:
            // The caption is measured in the button's font, so a new font changes the size hint.
            updateGeometry();
            break;
        default:
            break;
        }
    });
}

// ---------------------------------------------------------------------------------------------------
// TCustomStyledGraphicButton

TStyledButtonDefaults& TCustomStyledGraphicButton::Defaults() {
    // Made on first use, so a look can be registered at any point of the start. The windowed
    // buttons keep a separate set.
    static TStyledButtonDefaults defaults;
    return defaults;
}

void TCustomStyledGraphicButton::RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType,
                                                               const QString& family,
                                                               const QString& buttonClass,
                                                               const QString& appearance,
                                                               Qt::CursorShape cursor) {
    // Filled by position, so the values must follow the order of the struct's fields. The true is
    // UseCustomDrawType, which makes new buttons use the registered draw type.
    Defaults() = {drawType, true, family, buttonClass, appearance, cursor};
}

TCustomStyledGraphicButton::TCustomStyledGraphicButton(QWidget* parent)
    : TCustomStyledGraphicButton(parent, Defaults().Family, Defaults().Class, Defaults().Appearance) {}

// Even with a style given explicitly, the draw type and the cursor still come from the registered
// defaults.
TCustomStyledGraphicButton::TCustomStyledGraphicButton(QWidget* parent, const QString& family,
                                                       const QString& buttonClass, const QString& appearance)
    : TCustomStyledGraphicButton(parent, family, buttonClass, appearance, Defaults().DrawType,
                                 Defaults().Cursor, Defaults().UseCustomDrawType) {}

TCustomStyledGraphicButton::TCustomStyledGraphicButton(QWidget* parent, const QString& family,
                                                       const QString& buttonClass, const QString& appearance,
                                                       TStyledButtonDrawType drawType, Qt::CursorShape cursor,
                                                       bool useCustomDrawType)
    : TStyledButtonControl(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Called here and not in the base constructor, where the owner's pure virtual methods, such as
    // DrawingState, would have no implementation yet.
    createRender(family, buttonClass, appearance, drawType, QCursor(cursor), useCustomDrawType);
}

TStyledButtonState TCustomStyledGraphicButton::DrawingState() const {
    // The first match wins: disabled hides all else, and a button that is Down stays pressed
    // whether or not the mouse is over it.
    if (!isEnabled()) return bsmDisabled;
    if (Render().State() == bsDown || Render().Down()) return bsmPressed;
    if (Render().MouseInControl()) return bsmHot;
    return bsmNormal;
}

// ---------------------------------------------------------------------------------------------------
// TCustomStyledButton

TStyledButtonDefaults& TCustomStyledButton::Defaults() {
    static TStyledButtonDefaults defaults;
    return defaults;
}

void TCustomStyledButton::RegisterDefaultRenderingStyle(TStyledButtonDrawType drawType, const QString& family,
                                                        const QString& buttonClass, const QString& appearance,
                                                        Qt::CursorShape cursor) {
    Defaults() = {drawType, true, family, buttonClass, appearance, cursor};
}

TCustomStyledButton::TCustomStyledButton(QWidget* parent)
    : TCustomStyledButton(parent, Defaults().Family, Defaults().Class, Defaults().Appearance) {}

TCustomStyledButton::TCustomStyledButton(QWidget* parent, const QString& family, const QString& buttonClass,
                                         const QString& appearance)
    : TCustomStyledButton(parent, family, buttonClass, appearance, Defaults().DrawType, Defaults().Cursor,
                          Defaults().UseCustomDrawType) {}

TCustomStyledButton::TCustomStyledButton(QWidget* parent, const QString& family, const QString& buttonClass,
                                         const QString& appearance, TStyledButtonDrawType drawType,
                                         Qt::CursorShape cursor, bool useCustomDrawType)
    : TStyledButtonControl(parent) {
    setFocusPolicy(Qt::StrongFocus);
    createRender(family, buttonClass, appearance, drawType, QCursor(cursor), useCustomDrawType);
}

TStyledButtonState TCustomStyledButton::DrawingState() const {
    if (!isEnabled()) return bsmDisabled;
    if (Render().State() == bsDown) return bsmPressed;
    // The focus outranks the mouse, so a focused button under the pointer shows selected, not hot.
    // Down alone does not show as pressed here, unlike on the windowless button.
    if (hasFocus()) return bsmSelected;
    if (Render().MouseInControl()) return bsmHot;
    return bsmNormal;
}

bool TCustomStyledButton::Active() const {
    return TNVXDialogKeys::ActiveButton(window()) == this;
}

void TCustomStyledButton::DialogKeyClick() {
    // Passes true as the accelerator does, so Enter or Esc clicks the button itself and does not
    // open the split part's menu.
    NVXGuard::Run([this] { Render().Click(true); });
}

void TCustomStyledButton::AssignTo(TCustomStyledButton& dest) const {
    Render().AssignStyleTo(dest.Render());
    dest.setCursor(cursor());
    dest.setToolTip(toolTip());
    // Asks whether the button itself was hidden. In a window not yet shown isVisible() is false
    // for all its buttons, and the copy would be hidden for good.
    dest.setVisible(!isHidden());
    dest.Render().SetText(text());
    dest.SetModalResult(ModalResult());
    dest.Render().SetTag(Render().Tag());
    dest.setEnabled(isEnabled());
    dest.setFocusPolicy(focusPolicy());
}

void TCustomStyledButton::showEvent(QShowEvent* event) {
    TStyledButtonControl::showEvent(event);
    // Done on showing, not in the constructor, because the button may be moved to another parent
    // before its window appears. It runs again at each show.
    NVXGuard::Run([this] { TNVXDialogKeys::Attach(this); });
}

void TCustomStyledButton::keyPressEvent(QKeyEvent* event) {
    const bool handled = NVXGuard::RunOr(false, [this, event] {
        // A held key repeats its press, and only the first may push the button down. Space with a
        // modifier, and Down on a button without a menu, go on to the window.
        if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && event->modifiers() == Qt::NoModifier) {
            Render().SpaceDown();
            return true;
        }
        if (event->key() == Qt::Key_Down && Render().CanDropDownMenu()) {
            Render().DoDropDownMenu();
            return true;
        }
        return false;
    });
    // Enter, Esc and the rest go on to the window (its dialog keys) unaccepted
    if (!handled) event->ignore();
}

void TCustomStyledButton::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat also sends releases, which must not click while the key is still held. Modifiers
    // are not tested here: one pressed in the meantime would otherwise leave the button down.
    if (event->key() != Qt::Key_Space || event->isAutoRepeat()) {
        event->ignore();
        return;
    }
    NVXGuard::Run([this] { Render().SpaceUp(); });
}

void TCustomStyledButton::focusInEvent(QFocusEvent* event) {
    TStyledButtonControl::focusInEvent(event);
    NVXGuard::Run([this] { Render().Enter(); });
    // DrawingState depends on the focus, so gaining it calls for a repaint, as losing it does
    // below.
    update();
}

void TCustomStyledButton::focusOutEvent(QFocusEvent* event) {
    TStyledButtonControl::focusOutEvent(event);
    update();
}
