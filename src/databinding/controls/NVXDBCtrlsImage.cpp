/*
 * Shows a field's image data in a frame and stores changes as PNG. The data link's callbacks carry
 * the traffic: a data change decodes the field into m_picture, an update request encodes m_picture
 * into the field. Paste, cut and delete go through Change, which replaces m_picture only once edit
 * state is granted, and leaving the control hands a modified picture over.
 */
#include "databinding/controls/NVXDBCtrlsImage.h"

#include "platform/db/Field.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>

TNVXDBImage::TNVXDBImage(QWidget* parent) : QFrame(parent), TNVXBoundLabelOwner(this), m_binding(this) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] {
        TField* field = m_binding.Field();
        if (!field) return;
        // A null picture clears the field, so no empty PNG is stored.
        if (m_picture.isNull()) {
            field->Clear();
            return;
        }
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        m_picture.save(&buffer, "PNG");
        field->SetAsBytes(bytes);
    };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
}

void TNVXDBImage::SetStretch(bool value) {
    m_stretch = value;
    update();
}

void TNVXDBImage::LoadFromField() {
    const TField* field = m_binding.Field();
    m_picture = field && !field->IsNull() ? QImage::fromData(field->AsBytes()) : QImage();
    update();
}

void TNVXDBImage::Change(const QImage& picture) {
    if (!m_binding.BeginChange()) return;
    m_picture = picture;
    m_binding.Changed();
    update();
}

void TNVXDBImage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding.DataLink().Modified()) {
        m_binding.Reset();
    } else if (event->matches(QKeySequence::Copy)) {
        if (!m_picture.isNull()) QApplication::clipboard()->setImage(m_picture);
    } else if (event->matches(QKeySequence::Paste)) {
        const QImage pasted = QApplication::clipboard()->image();
        if (!pasted.isNull()) Change(pasted);
    } else if (event->matches(QKeySequence::Cut)) {
        if (!m_picture.isNull()) {
            // The clipboard is filled before Change asks for edit state, so a refused cut still
            // copies.
            QApplication::clipboard()->setImage(m_picture);
            Change(QImage());
        }
    } else if (event->key() == Qt::Key_Delete) {
        Change(QImage());
    } else {
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TNVXDBImage::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    // Another window or a popup taking the focus is not leaving: the change stays pending.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    if (m_binding.Field() && m_binding.DataLink().Modified()) m_binding.Exit();
}

void TNVXDBImage::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect area = contentsRect();
    if (m_stretch) {
        painter.drawImage(area, m_picture);
        return;
    }
    // A 40x20 picture in a 100x60 area at the origin lands at x 30, y 20. One 300 wide starts at x
    // -100, and the clip keeps its overhang off the frame.
    QRect target(QPoint(), m_picture.size());
    target.moveCenter(area.center());
    painter.setClipRect(area);
    painter.drawImage(target, m_picture);
}
