#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QFrame>
#include <QImage>

// The picture of a graphic field, with its caption label, stretched to the control by default. Content
// that is no picture shows nothing. Ctrl+V pastes the clipboard's picture (as PNG), Delete clears it,
// Ctrl+C copies it, Esc takes a change back; like typing, a change first needs a record in edit state.
class TNVXDBImage : public QFrame, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
public:
    explicit TNVXDBImage(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value) { m_binding.SetDataField(value); }
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value) { m_binding.SetReadOnly(value); }
    // Stretched, the picture fills the control; otherwise it keeps its size, centred.
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool value);
    const QImage& Picture() const { return m_picture; }

    TNVXDBFieldBinding& Binding() { return m_binding; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void LoadFromField();
    void Change(const QImage& picture);

    TNVXDBFieldBinding m_binding;
    QImage m_picture;
    bool m_stretch = true;
};
