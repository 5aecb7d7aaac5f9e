#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QComboBox>
#include <QVariantList>

// A list of the records of a lookup field's dataset, showing their result field. Picking one writes that
// record's lookup keys into the key fields of the edited record (the lookup field itself holds no value
// of its own); like every bound control, it first asks for edit state, Esc takes the choice back and
// leaving hands it over.
class TNVXDBLookupComboBox : public QComboBox, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(int DropDownRows READ DropDownRows WRITE SetDropDownRows)
public:
    explicit TNVXDBLookupComboBox(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value) { m_binding.SetDataField(value); }
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value) { m_binding.SetReadOnly(value); }
    // True without a field, else exactly when the field's text is empty.
    bool IsEmpty() const;
    int DropDownRows() const { return maxVisibleItems(); }
    void SetDropDownRows(int value) { setMaxVisibleItems(value); }

    TNVXDBFieldBinding& Binding() { return m_binding; }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The fields of the edited record that a choice writes; empty for a field that is no lookup field.
    QList<TField*> KeyFields() const;
    // Asks for edit state: the key fields must take a change and the record must be editable.
    bool BeginChange();
    void FillList();
    void LoadFromField();
    void SaveToField();

    TNVXDBFieldBinding m_binding;
    // The lookup keys of each item, as texts to find the current record's item and as values to write.
    QList<QStringList> m_keyTexts;
    QList<QVariantList> m_keyValues;
    bool m_loading = false;
};
