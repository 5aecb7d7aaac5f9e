#pragma once

#include "controls/edits/NVXRadioGroup.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

// A radio group over a field: the checked item's value (Values at its position, or the item's text when
// Values is empty) is the field's text. With ImmediateUpdate (the default) a choice reaches the field at
// once; a field that refuses it gets its old value back, the group takes the focus and the error goes to
// the error reporter.
class TNVXDBRadioGroup : public TNVXRadioGroup {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool ImmediateUpdate READ ImmediateUpdate WRITE SetImmediateUpdate)
    Q_PROPERTY(QStringList Values READ Values WRITE SetValues)
public:
    explicit TNVXDBRadioGroup(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value) { m_binding.SetDataField(value); }
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value) { m_binding.SetReadOnly(value); }
    bool ImmediateUpdate() const { return m_immediateUpdate; }
    void SetImmediateUpdate(bool value) { m_immediateUpdate = value; }
    const QStringList& Values() const { return m_values; }
    void SetValues(const QStringList& value);
    void SetItems(const QStringList& items);

    // The stored value of an item, and the item of a stored value (-1 for none).
    QString ValueOf(int index) const;
    int IndexOf(const QString& value) const;

    TNVXDBFieldBinding& Binding() { return m_binding; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void LoadFromField();
    void Chosen();

    TNVXDBFieldBinding m_binding;
    QStringList m_values;
    bool m_immediateUpdate = true;
    bool m_loading = false;
};
