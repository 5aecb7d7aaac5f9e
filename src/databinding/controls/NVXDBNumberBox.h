#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NumberBox.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

namespace NVXDBNumberBox {

// How a field's type maps onto the number box: whole numbers, numbers with decimals, amounts.
enum TFieldGroup { fgInteger, fgFloat, fgCurrency };
TFieldGroup GroupOf(TFieldType type);
// The places a display format shows after its first ".": the "0"s right after it; current when there
// are none ("#,##0", "0.#").
int DecimalsFromFormat(const QString& format, int current);

} // namespace NVXDBNumberBox

// The number box over a numeric field. While it is not being typed in it shows the field's display text
// and takes its mode and decimals from the field; while it is, it holds the field's value (whole numbers
// with all 64 bits). Keys that would change the value first ask for edit state and are dropped when the
// record cannot be edited; Esc shows the field again; leaving hands the value to the field, and a field
// that refuses it keeps the box focused with the user's text. A change of the record while the user types
// never counts as the user's edit, so a value rounded for display is never written back.
class TCustomDbNumberBox : public TNumberBox {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    explicit TCustomDbNumberBox(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value) { m_binding.SetDataField(value); }
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value);
    // The field is null; true without a field.
    bool isEmpty() const;
    // On while the user is typing in the box: the field's value is loaded rather than its display text.
    bool Focused() const { return m_focused; }

    // The field's display text, or the box's own without a field.
    QString DisplayText() const override;

    TNVXDBFieldBinding& Binding() { return m_binding; }

    void stepBy(int steps) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetFocused(bool value);
    void LoadFromField();
    void SaveToField();
    void updateReadOnly();
    // Whether a step may change the field: keys on, control not read-only, record editable.
    bool CanStep();

    TNVXDBFieldBinding m_binding;
    bool m_focused = false;
    bool m_loading = false;
};

// The library's number box: a caption label, right-aligned, the currency sign after the amount, compact
// spin buttons.
class TNVDBNumberBox : public TCustomDbNumberBox, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
public:
    explicit TNVDBNumberBox(QWidget* parent = nullptr);
};
