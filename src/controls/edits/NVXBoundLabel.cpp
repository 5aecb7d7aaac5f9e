/*
 * Keeps a caption label beside a control and, inside a box, shares out the room between the two.
 * The label watches its control through an event filter and follows its moves, parent, visibility
 * and font. The owner base class makes the label and deletes it again. The box works the other way
 * round: it watches the label's size and sets the control's geometry, and the control's move then
 * brings the label along.
 */
#include "controls/edits/NVXBoundLabel.h"

#include "controls/base/NVXGuard.h"

#include <QEvent>
#include <QMouseEvent>

TNVXBoundLabel::TNVXBoundLabel(QWidget* control) : m_control(control) {
    // Transparent: the label shows whatever its parent paints beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    hide();
    control->installEventFilter(this);
    // The order matters: the parent step brings the font, the font decides the caption's size, and
    // the place is worked out from that size.
    AdjustParent();
    AdjustSize();
    AdjustBounds();
}

void TNVXBoundLabel::SetLabelPosition(TNVXLabelPosition value) {
    m_position = value;
    AdjustSize();
    AdjustBounds();
}

void TNVXBoundLabel::SetLabelSpacing(int value) {
    m_spacing = value;
    AdjustBounds();
}

void TNVXBoundLabel::SetTopOffSet(int value) {
    m_topOffset = value;
    AdjustBounds();
}

void TNVXBoundLabel::SetAutoSize(bool value) {
    m_autoSize = value;
    AdjustSize();
    AdjustBounds();
}

void TNVXBoundLabel::AdjustParent() {
    if (!m_control) return;
    QWidget* parent = m_control->parentWidget();
    if (parentWidget() != parent) setParent(parent);
    setFont(m_control->font());
    // Comes after setParent, which hides the widget it moves.
    followVisibility();
}

void TNVXBoundLabel::followVisibility() {
    // A label without a parent would be a window of its own: it shows only beside its control.
    const bool hidden = !parentWidget() || (m_control->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                            m_control->testAttribute(Qt::WA_WState_Hidden));
    setHidden(hidden);
}

void TNVXBoundLabel::AdjustSize() {
    // With AutoSize off, neither the size nor the alignment is touched, so both stay as the caller
    // set them.
    if (!m_autoSize) return;
    setAlignment(NVXTypes::LabelAlignment(m_position) | Qt::AlignVCenter);
    resize(sizeHint());
}

void TNVXBoundLabel::AdjustBounds() {
    if (!m_control || !m_control->parentWidget()) return;
    // The place is in the coordinates of the control's parent, so the label has to share that
    // parent before it is moved.
    if (parentWidget() != m_control->parentWidget()) AdjustParent();
    move(NVXTypes::LabelPlace(m_position, m_control->geometry(), size(), m_spacing, m_topOffset));
}

bool TNVXBoundLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_control) {
        NVXGuard::Run([&] {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
                AdjustBounds();
                break;
            case QEvent::ParentChange:
                AdjustParent();
                AdjustBounds();
                break;
            case QEvent::ShowToParent:
            case QEvent::HideToParent:
                followVisibility();
                break;
            case QEvent::FontChange:
                setFont(m_control->font());
                AdjustSize();
                AdjustBounds();
                break;
            case QEvent::FocusIn:
                NVXTypes::EditControlEnter(m_control);
                break;
            case QEvent::FocusOut:
                NVXTypes::EditControlExit(m_control);
                break;
            default:
                break;
            }
        });
    }
    // The label only listens: the control still gets the event and handles it itself.
    return QLabel::eventFilter(watched, event);
}

void TNVXBoundLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    m_pressed = event->button() == Qt::LeftButton;
    // Taken, so that the release comes back here rather than to the parent.
    if (m_pressed) event->accept();
}

void TNVXBoundLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    // StrongFocus and WheelFocus contain the ClickFocus bit, TabFocus alone does not; a control
    // that takes no focus by clicking gets none from its label either.
    if (click && m_control && m_control->isEnabled() && (m_control->focusPolicy() & Qt::ClickFocus))
        m_control->setFocus(Qt::MouseFocusReason);
}

// The label installs its filter on self and reads its parent and font at once, so self must
// already be a constructed widget: a control lists its Qt base before this one.
TNVXBoundLabelOwner::TNVXBoundLabelOwner(QWidget* self) : m_label(new TNVXBoundLabel(self)) {}

TNVXBoundLabelOwner::~TNVXBoundLabelOwner() {
    // The label is a child of the control's parent, not of the control, so Qt would not delete it
    // with the control. If that parent has deleted it already, the QPointer is null and nothing
    // happens here.
    delete m_label.data();
}

void TNVXBoundLabelOwner::SetBoundCaption(const QString& value) {
    // The label is placed again only when its caption changes.
    if (m_label && m_label->text() != value) {
        m_label->setText(value);
        m_label->AdjustSize();
        m_label->AdjustBounds();
    }
    m_caption = value;
}

TNVXBoundBox::TNVXBoundBox(QWidget* control, QWidget* parent) : QWidget(parent), m_control(control) {
    // The parent change reaches the label's filter, which moves the label into the box as well.
    control->setParent(this);
    setSizePolicy(control->sizePolicy());
    if (TNVXBoundLabel* l = label()) l->installEventFilter(this);
}

bool TNVXBoundBox::eventFilter(QObject* watched, QEvent* event) {
    // A new caption or position changes the room the label needs.
    if (watched == label() && event->type() == QEvent::Resize) {
        updateGeometry();
        placeControl();
    }
    return QWidget::eventFilter(watched, event);
}

TNVXBoundLabel* TNVXBoundBox::label() const {
    // A cast across to the control's other base; null for a control without a label, which then
    // gets the whole box.
    auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(m_control);
    return owner ? owner->BoundLabel() : nullptr;
}

QSize TNVXBoundBox::withLabel(QSize controlSize) const {
    const TNVXBoundLabel* l = label();
    if (!l || l->text().isEmpty()) return controlSize;
    const TNVXLabelPosition p = l->LabelPosition();
    const QSize room = l->sizeHint() + QSize(l->LabelSpacing(), l->LabelSpacing());
    // The test relies on the positions above and below the control coming first in the enum, up to
    // lpBottomRight. A control of 100 x 20 with a label of 40 x 12 and spacing 1 needs 100 x 33
    // there, and 141 x 20 with the label at its side.
    if (p <= lpBottomRight)
        return {qMax(controlSize.width(), room.width()), controlSize.height() + room.height()};
    return {controlSize.width() + room.width(), qMax(controlSize.height(), room.height())};
}

QSize TNVXBoundBox::sizeHint() const {
    return withLabel(m_control->sizeHint());
}

QSize TNVXBoundBox::minimumSizeHint() const {
    return withLabel(m_control->minimumSizeHint());
}

void TNVXBoundBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControl();
}

// Setting the geometry makes the label place itself again, but that only moves it. The box answers
// only to the label's resize, so the two do not chase each other.
void TNVXBoundBox::placeControl() {
    const TNVXBoundLabel* l = label();
    m_control->setGeometry(l ? NVXTypes::ClientBoundsForLabel(rect(), l->LabelPosition(), l->size(),
                                                              l->LabelSpacing(), !l->text().isEmpty())
                             : rect());
}
