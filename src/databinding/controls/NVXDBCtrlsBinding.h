#pragma once

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class TDataSource;
class TField;

// How every data-aware control of the library talks to its field. The control shows the field's display
// text while it has no focus and its edit text while it has; a key that would change the field first asks
// the link to put the record in edit state and is dropped when it cannot; Esc drops the control's edit;
// leaving the control hands its edit to the field, and when the field refuses it the control takes the
// focus back and the error goes to the error reporter, since no exception may leave a Qt handler.
class TNVXDBFieldBinding {
public:
    explicit TNVXDBFieldBinding(QWidget* control);
    TNVXDBFieldBinding(const TNVXDBFieldBinding&) = delete;
    TNVXDBFieldBinding& operator=(const TNVXDBFieldBinding&) = delete;

    TFieldDataLink& DataLink() { return m_link; }
    const TFieldDataLink& DataLink() const { return m_link; }
    TDataSource* DataSource() const { return m_link.DataSource(); }
    void SetDataSource(TDataSource* value) { m_link.SetDataSource(value); }
    const QString& DataField() const { return m_link.FieldName(); }
    void SetDataField(const QString& value) { m_link.SetFieldName(value); }
    TField* Field() const { return m_link.Field(); }
    bool ReadOnly() const { return m_link.ReadOnly(); }
    void SetReadOnly(bool value) { m_link.SetReadOnly(value); }

    // The text the control shows: the edit text while it has the focus, else the display text; empty
    // without a field.
    QString FieldText() const;
    // A character the field does not take (a letter in a number) is refused with a beep.
    bool AcceptsChar(QChar c) const;
    // Every character of a typed or composed text; the first refused one beeps.
    bool AcceptsText(const QString& text) const;
    // Before a change: asks the link to edit; false when the record cannot be edited now.
    bool BeginChange() { return m_link.Edit(); }
    // The control's content changed: it is handed to the field before the next post.
    void Changed() { m_link.SetModified(); }
    // Drops the control's edit: it shows the field again.
    void Reset() { m_link.Reset(); }
    // For a command that must change the field (loading a file): raises EDatabaseError "Cannot edit a
    // read-only field" for a read-only control and "Cannot edit field if you aren't in edit state" when the
    // record cannot enter edit state, before anything is asked of the user.
    void CheckEdit(bool controlReadOnly);
    // Hands the control's edit to the field now; a failure is reported, the control takes the focus back
    // and false is answered.
    bool UpdateRecord();
    // Leaving the control: UpdateRecord, and the control shows the display text again on success.
    bool Exit();

private:
    QWidget* m_control;
    TFieldDataLink m_link;
};
