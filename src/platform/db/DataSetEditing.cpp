// TDataSet: inserting, editing, posting, cancelling, deleting and setting field values.
#include "platform/db/DataSet.h"

#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/db/BlobStream.h"

void TDataSet::CheckCanModify() const {
    if (!CanModify()) DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// Runs one store operation, repeating it for as long as it fails and onError asks for another try.
// The action starts as daFail, so without a handler, or with one that leaves it alone, the
// original error goes on to the caller. daAbort replaces it with an EAbort that has no text, and
// any other action goes round the loop again.
void TDataSet::RunOperation(const std::function<void()>& operation, const TDataSetErrorEvent& onError) {
    for (;;) {
        try {
            operation();
            return;
        } catch (const EDatabaseError& e) {
            TDataAction action = daFail;
            if (onError) onError(this, e, action);
            if (action == daFail) throw;
            if (action == daAbort) throw EAbort(QString());
        }
    }
}

void TDataSet::BeginInsertAppend(bool append) {
    CheckBrowseMode();
    CheckCanModify();
    DoBeforeInsert();
    DoBeforeScroll();
    UpdateCursorPos();
    // Taken before the buffer is replaced: this copy is what a failed insert and Cancel put back,
    // and what leads the cursor back to the record that was current.
    m_savedBuffer = m_buffer;
    m_savedHasRecord = m_hasRecord;
    TRecordBuffer fresh;
    InternalInitRecord(fresh);
    // The fields need one value slot each, even when a subclass's InternalInitRecord sized the
    // buffer otherwise.
    if (fresh.Values.size() != size_t(m_fields.Count())) fresh.Values.resize(size_t(m_fields.Count()));
    if (append) fresh.BookmarkFlag = bfEOF;
    m_buffer = std::move(fresh);
    m_hasRecord = true;
    try {
        // The state has not changed yet and no link has been told, so a failure here needs only
        // the buffer put back.
        InternalInsert();
    } catch (...) {
        m_buffer = m_savedBuffer;
        m_hasRecord = m_savedHasRecord;
        throw;
    }
    m_bof = m_eof = false;
    SetState(dsInsert);
    try {
        // Runs in insert state, because SetFieldValue refuses values in browse state. A failure
        // now has more to undo than one in InternalInsert: the state goes back too, and the record
        // is read again.
        DoNewRecord();
    } catch (...) {
        m_buffer = m_savedBuffer;
        m_hasRecord = m_savedHasRecord;
        SetState(dsBrowse);
        UpdateCursorPos();
        ResyncBuffers();
        throw;
    }
    // Cleared after OnNewRecord, so default values set there do not count as a change.
    // CheckBrowseMode then cancels an untouched new record instead of posting it.
    m_modified = false;
    DataEvent(deDataSetChange);
    DoAfterInsert();
    DoAfterScroll();
}

void TDataSet::Insert() {
    BeginInsertAppend(false);
}

void TDataSet::Append() {
    BeginInsertAppend(true);
}

void TDataSet::Edit() {
    if (m_state == dsEdit || m_state == dsInsert) return;
    // An empty dataset has no record to edit, so editing it starts an insert, with the insert
    // events instead of the edit ones.
    if (!m_hasRecord) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    DoBeforeEdit();
    UpdateCursorPos();
    RunOperation([this] { InternalEdit(); }, OnEditError);
    m_savedBuffer = m_buffer;
    m_savedHasRecord = true;
    GetCalcFields(m_buffer);
    SetState(dsEdit);
    DataEvent(deRecordChange);
    DoAfterEdit();
}

void TDataSet::UpdateRecord() {
    if (!DB::IsEditMode(m_state)) DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    DataEvent(deUpdateRecord);
}

void TDataSet::CheckRequiredFields() {
    for (const auto& field : m_fields) {
        // Fields are checked in their own order and the first empty one ends the post: it gets the
        // focus, then the error is raised. Calculated and lookup fields are passed over, since
        // only data fields are stored.
        if (!field->Required() || field->FieldKind() != fkData || !field->IsNull()) continue;
        field->FocusControl();
        DB::DatabaseError(Format(SysConsts::SFieldRequired(), {field->DisplayName()}));
    }
}

void TDataSet::Post() {
    UpdateRecord();
    // UpdateRecord has already raised for a dataset that is not being edited. A state it lets
    // through that is neither edit nor insert ends here with nothing stored.
    if (m_state != dsEdit && m_state != dsInsert) return;
    // Pending rows of open nested datasets are settled before the parent record is stored. The
    // pointer is tested because a QPointer turns null when its dataset is destroyed.
    for (const QPointer<TDataSet>& nested : std::as_const(m_nestedDataSets))
        if (nested && nested->Active()) nested->CheckBrowseMode();
    DataEvent(deCheckBrowseMode);
    DoBeforePost();
    // Comes after BeforePost, so a handler there can still fill in a required field.
    CheckRequiredFields();
    UpdateCursorPos();
    // When this raises, the lines below do not run: the dataset stays in edit or insert state with
    // its buffer, and the post can be tried again.
    RunOperation([this] { InternalPost(); }, OnPostError);
    SetState(dsBrowse);
    ResyncBuffers();
    DoAfterPost();
}

void TDataSet::Cancel() {
    if (!DB::IsEditMode(m_state)) return;
    DataEvent(deCheckBrowseMode);
    DoBeforeCancel();
    const bool wasInsert = m_state == dsInsert;
    UpdateCursorPos();
    InternalCancel();
    // Only an insert replaced the whole record, so only an insert needs the old one put back.
    // After an edit, ResyncBuffers reads the stored values over the changed ones.
    if (wasInsert) {
        m_buffer = m_savedBuffer;
        m_hasRecord = m_savedHasRecord;
    }
    SetState(dsBrowse);
    // Needed a second time: m_buffer may now be the record from before the insert, and
    // ResyncBuffers reads wherever the cursor stands.
    UpdateCursorPos();
    ResyncBuffers();
    DoAfterCancel();
}

void TDataSet::Delete() {
    CheckActive();
    // Deleting a record that was never stored just drops it through Cancel, so the cancel events
    // fire and the delete events do not.
    if (m_state == dsInsert || m_state == dsSetKey) {
        Cancel();
        return;
    }
    if (!m_hasRecord) DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckCanModify();
    DataEvent(deCheckBrowseMode);
    DoBeforeDelete();
    DoBeforeScroll();
    UpdateCursorPos();
    RunOperation([this] { InternalDelete(); }, OnDeleteError);
    SetState(dsBrowse);
    ResyncBuffers();
    DoAfterDelete();
    DoAfterScroll();
}

void TDataSet::CheckBrowseMode() {
    CheckActive();
    DataEvent(deCheckBrowseMode);
    switch (m_state) {
    case dsEdit:
    case dsInsert:
        // Must come before the test of m_modified: a control may still hold typed text, and
        // handing it over can be what marks the record as changed.
        UpdateRecord();
        if (m_modified)
            Post();
        else
            Cancel();
        break;
    case dsSetKey:
        Post();
        break;
    default:
        break;
    }
}

void TDataSet::SetFieldValue(TField* field, const QVariant& value) {
    // a record shown through TFieldsOnBuffer is only read
    if (m_viewBuffer && m_state != dsCalcFields && m_state != dsFilter)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    switch (m_state) {
    case dsEdit:
    case dsInsert:
    case dsSetKey:
    case dsCalcFields:
    case dsInternalCalc:
    case dsFilter:
    case dsNewValue:
        break;
    default:
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    }
    // In these states the dataset is working out values of its own, so read-only fields may be
    // written and the links hear of no field change.
    const bool computing = m_state == dsCalcFields || m_state == dsInternalCalc || m_state == dsFilter;
    if (field->ReadOnly() && !computing && m_state != dsSetKey)
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()));
    if (field->OnValidate && DB::IsEditMode(m_state)) {
        // The field borrows a pointer to the value under test, which is not stored yet. It is
        // cleared on both ways out because it points at the caller's argument. An exception from
        // OnValidate leaves the old value in place.
        field->m_validating = &value;
        try {
            field->OnValidate(field);
        } catch (...) {
            field->m_validating = nullptr;
            throw;
        }
        field->m_validating = nullptr;
    }
    SetFieldData(field, value);
    if (!computing && m_state != dsNewValue) DataEvent(deFieldChange, field);
}

std::unique_ptr<QIODevice> TDataSet::CreateBlobStream(TField* field, TBlobStreamMode mode) {
    auto* blob = qobject_cast<TBlobField*>(field);
    if (!blob) DatabaseError(QStringLiteral("Field '%1' is not a blob field").arg(field->DisplayName()));
    if (mode != bmRead) {
        if (!DB::IsEditMode(m_state)) DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
        if (field->ReadOnly())
            DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()));
    }
    return std::make_unique<TBlobStream>(blob, mode);
}
