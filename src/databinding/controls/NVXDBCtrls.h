#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXCtrls.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QLineEdit>

// The one-line edit of a field, with its caption label. It shows the field's display text, and its edit
// text while focused; typing puts the record in edit state, Esc takes the edit back, leaving hands it to the
// field. Its length never exceeds MaxLength, or a string field's size while that is 0, and CharCase turns
// typed letters into its case. While it is typed in, the field's edit mask lays out the text, and the
// value handed to the field is the mask's (literals kept or left out as it says). A read-only edit
// too narrow for its text shows its start ending in "…" while it has no focus, and tells the whole text
// in its tooltip; focused, it shows the whole text to be scrolled and copied.
class TNVXDBEdit : public QLineEdit, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(TEditCharCase CharCase READ CharCase WRITE SetCharCase)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    explicit TNVXDBEdit(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value) { m_binding.SetDataField(value); }
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value);
    // True without a field, else exactly when the field's text is empty.
    bool IsEmpty() const;
    TEditCharCase CharCase() const { return m_charCase; }
    void SetCharCase(TEditCharCase value);
    // The longest text typing may make; 0: a string field's size.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);
    // The mask laying out the text now: the field's while the edit is focused (taken when it loads the
    // field, so the text leaving the edit is still read through it), else none.
    const QString& EditMask() const { return m_editMask; }
    // The value the text stands for: the text, or what the mask makes of it (empty when no place of the
    // mask is filled).
    QString EditText() const;
    // The text as drawn at the present width: ending in "…" where a read-only edit cuts it.
    QString ShownText() const;

    TNVXDBFieldBinding& Binding() { return m_binding; }
    const TNVXDBFieldBinding& Binding() const { return m_binding; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Shows the field's current text; the button and currency edits show it their own way.
    virtual void LoadFromField();
    // Hands the shown text to the field.
    virtual void SaveToField();
    // The layout a date-time field is typed in, as it is shown; empty for any other field.
    QString dateEditFormat() const;

private:
    void updateReadOnly();
    // Where the text is drawn: the edit's contents less the margins Qt keeps beside the text.
    QRect textRoom() const;
    // Whether the key would change the text (characters, deleting, cutting, pasting, undoing).
    static bool ChangesText(const QKeyEvent* event);
    // Whether the value is typed in a layout of fixed places (a mask, a date in figures), which the
    // scout types over whole rather than into.
    bool typedInPlaces() const;

    TNVXDBFieldBinding m_binding;
    bool m_loading = false;
    // a click gave the focus: the click's end selects the value, as Tab does
    bool m_selectOnRelease = false;
    QString m_editMask;
    TEditCharCase m_charCase = ecNormal;
    int m_maxLength = 0;
};
