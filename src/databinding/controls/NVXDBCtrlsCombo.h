#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QComboBox>
#include <QStringList>

namespace NVXDBCtrls {

// One side of a combo box's mapping between what is stored and what is shown: the text is looked up in
// `from` (exactly, case-sensitive), else in the combo box's own `items` (whole text, any letter case); a
// position that `to` has gives its entry, anything else the text itself. Stored to shown passes Values,
// Items, Items; shown to stored Items, Values, Items.
QString MapComboText(const QString& text, const QStringList& from, const QStringList& to,
                     const QStringList& items);

} // namespace NVXDBCtrls

// The styles of a data-aware combo box: an edit with a list, or a list alone.
enum TNVXComboBoxStyle { csDropDown, csDropDownList };

// A combo box over a field. Items are what the user sees and picks; Values, position by position, what
// the field stores (an empty Values list stores the shown text itself).
class TNVXDBComboBox : public QComboBox, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QStringList Values READ Values WRITE SetValues)
public:
    explicit TNVXDBComboBox(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value) { m_binding.SetDataField(value); }
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value) { m_binding.SetReadOnly(value); }
    bool IsEmpty() const;

    TNVXComboBoxStyle Style() const { return m_style; }
    void SetStyle(TNVXComboBoxStyle value);
    QStringList Items() const;
    void SetItems(const QStringList& value);
    const QStringList& Values() const { return m_values; }
    void SetValues(const QStringList& value);

    // What the user sees: the edit text, or the selected item of a list (empty when none is).
    QString ShownText() const;
    QString StoredToShown(const QString& text) const;
    QString ShownToStored(const QString& text) const;

    TNVXDBFieldBinding& Binding() { return m_binding; }

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void LoadFromField();
    void SetShownText(const QString& text);
    bool ChangesSelection(const QKeyEvent* event) const;

    TNVXDBFieldBinding m_binding;
    QStringList m_values;
    TNVXComboBoxStyle m_style = csDropDown;
    bool m_loading = false;
};
