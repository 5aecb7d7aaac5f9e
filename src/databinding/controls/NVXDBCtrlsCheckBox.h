#pragma once

#include "controls/edits/NVXCtrls.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

// A check box over a Boolean field (a null field shows unchecked), or over a field of another type whose
// text says the state: ValueChecked and ValueUnchecked list the texts of each state, separated by ";" and
// compared without regard to case, and the first of the list is what a toggle writes. With ImmediateUpdate
// (the default) a toggle reaches the field at once; a field that refuses it shows its old state again and
// the error goes to the error reporter.
class TNVXDBCheckBox : public TNVXCheckBox {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool ImmediateUpdate READ ImmediateUpdate WRITE SetImmediateUpdate)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString ValueChecked READ ValueChecked WRITE SetValueChecked)
    Q_PROPERTY(QString ValueUnchecked READ ValueUnchecked WRITE SetValueUnchecked)
public:
    explicit TNVXDBCheckBox(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value) { m_binding.SetDataField(value); }
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value) { m_binding.SetReadOnly(value); }
    bool ImmediateUpdate() const { return m_immediateUpdate; }
    void SetImmediateUpdate(bool value) { m_immediateUpdate = value; }
    // A transparent box lets its parent's background show through.
    bool Transparent() const { return !autoFillBackground(); }
    void SetTransparent(bool value) { setAutoFillBackground(!value); }

    const QString& ValueChecked() const { return m_valueChecked; }
    void SetValueChecked(const QString& value);
    const QString& ValueUnchecked() const { return m_valueUnchecked; }
    void SetValueUnchecked(const QString& value);

    TNVXDBFieldBinding& Binding() { return m_binding; }

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void LoadFromField();
    void SaveToField();

    TNVXDBFieldBinding m_binding;
    bool m_immediateUpdate = true;
    QString m_valueChecked = QStringLiteral("True");
    QString m_valueUnchecked = QStringLiteral("False");
};
