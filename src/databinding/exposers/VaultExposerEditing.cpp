// TVaultCustomExposer: writing fields into the objects, inserting, posting, cancelling, deleting,
// remembering, reverting and applying changes, and the blob streams.
#include "databinding/exposers/VaultExposer.h"

#include "databinding/exposers/VaultExposerBuffers.h"
#include "databinding/exposers/VaultExposerValues.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultBlobs.h"
#include "persistence/object/VaultContainer.h"
#include "persistence/stream/VaultPropPaths.h"
#include "platform/Exceptions.h"
#include "platform/db/FieldClasses.h"

#include <QScopeGuard>

namespace {

// WriteBlob uses this to choose the setter: these three types take a string through SetValue, any
// other blob type takes raw bytes through SetBytes.
bool holdsMemo(const TField* field) {
    return field->DataType() == ftMemo || field->DataType() == ftWideMemo || field->DataType() == ftFmtMemo;
}

// A new object the exposer made and gives up: the last reference of a persistent one, any other deleted.
void freeObject(TObject* object) {
    if (auto* persistent = dynamic_cast<TVaultObject*>(object))
        persistent->Free();
    else
        delete object;
}

// Keeps a persistent object alive for the length of a scope.
class KeepAlive {
public:
    // The cast gives null for an object that is not a TVaultObject; the guard then does nothing,
    // as there is no reference count to hold.
    explicit KeepAlive(TObject* object) : m_object(dynamic_cast<TVaultObject*>(object)) {
        if (m_object) m_object->AddRef();
    }
    ~KeepAlive() {
        if (m_object) m_object->Free();
    }
    // A copy would call Free a second time for a single AddRef.
    KeepAlive(const KeepAlive&) = delete;
    KeepAlive& operator=(const KeepAlive&) = delete;

private:
    TVaultObject* m_object;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Writing fields

void TVaultCustomExposer::SetFieldData(TField* field, const QVariant& value) {
    // This has to come first: PostFieldValue takes the value from the active buffer, not from this
    // parameter.
    TDataSet::SetFieldData(field, value);
    // In these states the value goes no further than the record. A nested call, such as a
    // BeforePostField handler setting a field, stops here too, so a write to the object never
    // starts inside another one.
    const TDataSetState state = State();
    if (state == dsCalcFields || state == dsFilter || state == dsNewValue || state == dsInternalCalc ||
        m_inSetFieldData)
        return;
    // A field without an index (-1) becomes a huge unsigned number here and fails the range test
    // below.
    const size_t index = size_t(field->Index());
    if (index >= m_slots.size()) return;
    const FieldSlot::Kind kind = m_slots[index].kind;
    if (kind != FieldSlot::Property && kind != FieldSlot::Blob) return;
    m_inSetFieldData = true;
    // The guard clears the flag on each way out, exceptions included; a flag left set would keep
    // all later values from reaching the object.
    const auto clear = qScopeGuard([this] { m_inSetFieldData = false; });
    if (kind == FieldSlot::Blob) {
        WriteBlob(field, value);
        return;
    }
    // A copy, not a reference, because LoadFields refills the same buffer and the comparison below
    // needs the values from before.
    const std::vector<QVariant> before = ActiveBuffer().Values;
    DoBeforePostField(field);
    PostFieldValue(field);
    // Marks the field so that InternalPost writes it once more through WriteBackEditedFields. A
    // write that throws does not get this far and leaves the field unmarked.
    m_editedFields.insert(field);
    LoadFields();
    DoAfterPostField(field);
    // values the object derived from the change show at once in every control
    const std::vector<QVariant>& after = ActiveBuffer().Values;
    // One difference is enough, since a single event covers the whole record. If setting field 2
    // makes the object recompute field 5, the slots at 5 differ and the event goes out; field 2
    // itself is skipped, as its change is expected.
    for (size_t i = 0; i < after.size() && i < before.size(); ++i) {
        if (i == index || m_slots[i].kind == FieldSlot::None) continue;
        if (!(before[i] == after[i])) {
            DataEvent(deRecordChange);
            break;
        }
    }
}

void TVaultCustomExposer::DoBeforePostField(TField* field) {
    if (BeforePostField) BeforePostField(this, field);
}

void TVaultCustomExposer::DoAfterPostField(TField* field) {
    if (AfterPostField) AfterPostField(this, field);
}

void TVaultCustomExposer::PostFieldValue(TField* field) {
    TObject* object = CurrentObject();
    if (!object) return;
    // The old value must be kept before the write below. Registered afterwards, the new value
    // would be remembered and a cancel would restore nothing.
    CurrentRecordBuffer()->RegisterField(field);
    const QVariant value =
        VaultExposerValues::ToProperty(field->DataType(), BufferValue(ActiveBuffer(), field));
    WriteObjectFieldValue(field, object, value);
}

void TVaultCustomExposer::WriteObjectFieldValue(TField* field, TObject* object, const QVariant& value) {
    if (!IsDataField(field)) return;
    // OnTranslate works on a copy, so the caller's value stays as it was while the property
    // receives the translated one.
    QVariant written = value;
    try {
        if (OnTranslate) OnTranslate(this, field, written, true);
        VaultPropPaths::VaultSetProperty(object, field->FieldName(), written);
    } catch (...) {
        // When DoFieldError answers true the error ends here and the caller goes on as after a
        // successful write. Otherwise the bare throw passes on the original exception with its
        // type intact.
        if (!DoFieldError(std::current_exception(), field, true, written)) throw;
    }
}

// Runs at post time and writes the edited values from the active buffer again, in the order of the
// fields and not in the order they were edited.
void TVaultCustomExposer::WriteBackEditedFields(TObject* object) {
    for (const auto& field : Fields()) {
        if (!m_editedFields.contains(field.get()) || !IsDataField(field.get())) continue;
        // a value the edit never set stays as the object holds it, and a derived value has no setter to
        // run again
        const PropertyInfo* property =
            VaultPropPaths::VaultGetPropInfo(&object->ClassType(), field->FieldName());
        if (!property || property->IsReadOnly()) continue;
        WriteObjectFieldValue(
            field.get(), object,
            VaultExposerValues::ToProperty(field->DataType(), BufferValue(ActiveBuffer(), field.get())));
    }
}

// Unlike PostFieldValue this keeps no old value and does not mark the field as edited, so the
// write by itself gives a cancel nothing to restore and a post nothing to repeat.
void TVaultCustomExposer::AssignFieldValue(TField* field, const QVariant& value) {
    TObject* object = CurrentObject();
    if (!object) return;
    WriteObjectFieldValue(field, object, value);
    LoadFields();
}

void TVaultCustomExposer::WriteBlob(TField* field, const QVariant& value) {
    auto* object = dynamic_cast<TVaultObject*>(CurrentObject());
    auto* blob = dynamic_cast<TVaultBlob*>(
        object ? VaultMetadata::VaultFindAttribute(field->FieldName(), object, false) : nullptr);
    // Without a persistent object, or when the attribute is no blob, nothing is registered and
    // nothing is written.
    if (!blob) return;
    CurrentRecordBuffer()->RegisterField(field);
    ChangesOff off(this);
    // A Null value empties the blob: it becomes an empty string for a memo and an empty byte array
    // for the rest.
    if (holdsMemo(field))
        blob->SetValue(DB::IsNullValue(value) ? QString() : value.toString());
    else
        blob->SetBytes(DB::IsNullValue(value) ? QByteArray() : value.toByteArray());
    LoadFieldFromObject(object, field);
}

// The record is refilled from the object before the event goes out, so that controls answering the
// event read the new content.
void TVaultCustomExposer::BlobChanged(TField* field) {
    if (!Active()) return;
    if (TObject* object = CurrentObject()) LoadFieldFromObject(object, field);
    DataEvent(deFieldChange, field);
}

std::unique_ptr<QIODevice> TVaultCustomExposer::CreateBlobStream(TField* field, TBlobStreamMode mode) {
    if (!field->IsBlob())
        DatabaseError(QStringLiteral("Field '%1' is not a blob field").arg(field->DisplayName()));
    // Reading is allowed in any state. The checks for writing come before the stream is made,
    // because opening it for writing already empties the blob.
    if (mode != bmRead) {
        if (field->ReadOnly())
            DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()));
        if (!DB::IsEditMode(State())) DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    }
    std::unique_ptr<TVaultBlobStream> stream = NewBlobStream(field);
    stream->OpenStream(mode);
    return stream;
}

std::unique_ptr<TVaultBlobStream> TVaultCustomExposer::NewBlobStream(TField* field) {
    return std::make_unique<TVaultBlobStream>(this, field);
}

TVaultRecordBuffer* TVaultCustomExposer::CurrentRecordBuffer() {
    TObject* object = CurrentObject();
    // A buffer belongs to one object. When the current object has changed, the old buffer is
    // dropped, so values of two objects never mix. The owner is null because the buffer joins a
    // content buffer only when InternalPost moves it there.
    if (!m_recordBuffer || m_recordBuffer->Subject() != object)
        m_recordBuffer = std::make_unique<TVaultRecordBuffer>(object, nullptr);
    return m_recordBuffer.get();
}

// Made on first use. The eoAutoApply option is read at that moment, so changing it later does not
// reach a content buffer that exists already.
TVaultContentBuffer* TVaultCustomExposer::EnsureContentBuffer() {
    if (!m_contentBuffer)
        m_contentBuffer = std::make_unique<TVaultContentBuffer>(m_options.testFlag(eoAutoApply));
    return m_contentBuffer.get();
}

// ---------------------------------------------------------------------------------------------
// Inserting

TObject* TVaultCustomExposer::DoCreateObject() {
    TObject* object = nullptr;
    if (OnCreateObject) OnCreateObject(this, object);
    // The accessor is asked only when the handler has left the pointer null; AfterCreateObject
    // runs for objects from either source.
    if (!object) object = GetAccessor()->CreateObject();
    if (AfterCreateObject) AfterCreateObject(this, object);
    return object;
}

void TVaultCustomExposer::DoBeforeInsert() {
    // an object shown alone has no container to take another
    if (m_mode == TVaultAccessMode::amObject) throw EAbort(QString());
    TDataSet::DoBeforeInsert();
}

void TVaultCustomExposer::InternalInsert() {
    m_removedObject.reset();
    m_editedFields.clear();
    TRecordBuffer& buffer = MutableActiveBuffer();
    const bool appending = buffer.BookmarkFlag == bfEOF;
    TObject* object = DoCreateObject();
    m_newObject = object;
    // A deferred object is only shown in the record and stays out of the container until
    // InternalPost adds it. The record number -1 in its bookmark says that it has no position yet.
    if (m_options.testFlag(eoDeferInsert)) {
        LoadValues(buffer, object, true);
        buffer.Bookmark = TBookmark{-1, QVariant::fromValue(TVaultObjectHandle(object))};
        return;
    }
    try {
        ChangesOff off(this);
        const int count = ObjectCount();
        // Appending, an empty content and a record number outside 1 to count all add at the end.
        // With 5 objects and m_recNo 3 the object is inserted at the current record; with m_recNo
        // 0 it goes through AddObject.
        int index = appending || count == 0 || count < m_recNo || m_recNo < 1
                        ? GetAccessor()->AddObject(object)
                        : InternalInsertObject(m_recNo, object);
        // A negative index does not yet mean failure: the object is looked up first, and only when
        // it cannot be found is the insert given up.
        if (index < 0) index = IndexOfObject(object);
        if (index < 0)
            throw EVaultError(QStringLiteral("Cannot add an object of class %1").arg(object->ClassName()));
        // Indexes count from 0 and record numbers from 1: index 2 gives record 3.
        m_recNo = index + 1;
    } catch (...) {
        // The handle is cleared before the object it refers to is freed.
        m_newObject.reset();
        freeObject(object);
        throw;
    }
    // the container holds it now
    if (auto* persistent = dynamic_cast<TVaultObject*>(object)) persistent->Release();
    LoadValues(buffer, object, true);
    buffer.RecNo = m_recNo;
    buffer.Bookmark = TBookmark{m_recNo, QVariant::fromValue(TVaultObjectHandle(object))};
}

// ---------------------------------------------------------------------------------------------
// Posting

void TVaultCustomExposer::InternalPost() {
    ChangesOff off(this);
    TObject* object = CurrentObject();
    // Read once at the top, since both the registration of the change and the deferred insert
    // depend on it.
    const bool inserting = State() == dsInsert;
    if (object) {
        VerifyClass(object);
        WriteBackEditedFields(object);
    }
    if (m_mode == TVaultAccessMode::amContent) {
        if (m_saveRevertBuffer && object) {
            TVaultContentBuffer* content = EnsureContentBuffer();
            // The buffer with the values from before the edit goes in first, so RegisterAsModified
            // finds the object remembered already. For an insert it is not handed over, as a new
            // object has no earlier state to return to.
            if (!inserting && m_recordBuffer) content->AddRecordBuffer(std::move(m_recordBuffer));
            if (inserting)
                content->RegisterAsInserted(object);
            else
                content->RegisterAsModified(object);
        }
        m_contentChanged = true;
    }
    // Empty already if it was moved above; in the other cases the old values are dropped, because
    // the edit can no longer be cancelled.
    m_recordBuffer.reset();
    if (inserting && m_options.testFlag(eoDeferInsert) && object) {
        // an appended record goes at the end, as the grid showed it, not before the record current then
        const bool appending = ActiveBuffer().BookmarkFlag == bfEOF;
        const int count = ObjectCount();
        // The same choice of place as in InternalInsert, made only now because the object was kept
        // out of the container during the edit.
        int index = appending || count == 0 || count < m_recNo || m_recNo < 1
                        ? GetAccessor()->AddObject(object)
                        : InternalInsertObject(m_recNo, object);
        if (index < 0) index = IndexOfObject(object);
        if (index < 0)
            throw EVaultError(QStringLiteral("Cannot add an object of class %1").arg(object->ClassName()));
        m_recNo = index + 1;
        // The container holds the object from here on, so the exposer gives up the reference it
        // had from creating it.
        if (auto* persistent = dynamic_cast<TVaultObject*>(object)) persistent->Release();
    }
    if (auto* persistent = dynamic_cast<TVaultObject*>(object)) {
        if (m_options.testFlag(eoAutoApply) && persistent->CanStore()) {
            persistent->Store(TVaultConflictAction::caFail);
            // The record is read again so that it shows what the object holds after storing.
            LoadValues(MutableActiveBuffer(), object, true);
        }
    }
    if (object) {
        // The object may have a new place after the edit. Index 4 makes it record 5; a negative
        // answer leaves the record number alone. The bookmark is rebuilt in both cases.
        const int index = GetAccessor()->RepositionObject(object);
        if (index >= 0) m_recNo = index + 1;
        MutableActiveBuffer().Bookmark = TBookmark{m_recNo, QVariant::fromValue(TVaultObjectHandle(object))};
    }
    m_newObject.reset();
    m_editedFields.clear();
}

void TVaultCustomExposer::PostChanges(bool forceStore) {
    // Details are posted before their master. They get false even when the master is forced, so a
    // detail outside edit mode stores only under its own eoAutoApply.
    for (TVaultCustomExposer* detail : DetailExposers())
        detail->PostChanges(false);
    if (!Active()) return;
    if (DB::IsEditMode(State())) {
        Post();
        return;
    }
    // Outside edit mode the object may still have changes of its own. It is stored only if it
    // changed, can be stored, and either the caller or eoAutoApply asks for it.
    auto* persistent = dynamic_cast<TVaultObject*>(CurrentObject());
    if (!persistent || !persistent->IsChanged() || !(forceStore || m_options.testFlag(eoAutoApply)) ||
        !persistent->CanStore())
        return;
    persistent->Store(TVaultConflictAction::caFail);
    LoadValues(MutableActiveBuffer(), persistent, true);
    DataEvent(deRecordChange);
}

// ---------------------------------------------------------------------------------------------
// Cancelling

void TVaultCustomExposer::DoBeforeCancel() {
    TDataSet::DoBeforeCancel();
    // The old values return to the object here, so InternalCancel only has to deal with a new
    // object.
    CancelRecordBuffer();
}

void TVaultCustomExposer::CancelRecordBuffer() {
    // Details undo their edits first, down through all levels, and then the master restores its
    // own object.
    for (TVaultCustomExposer* detail : DetailExposers())
        detail->CancelRecordBuffer();
    if (m_recordBuffer) {
        ChangesOff off(this);
        UndoBufferChanges(m_recordBuffer.get());
    }
    m_recordBuffer.reset();
    m_editedFields.clear();
}

void TVaultCustomExposer::UndoBufferChanges(TVaultRecordBuffer* recordBuffer) {
    if (recordBuffer) recordBuffer->UndoChanges();
}

void TVaultCustomExposer::InternalCancel() {
    TObject* object = m_newObject.get();
    m_newObject.reset();
    m_editedFields.clear();
    // Only an insert has an object to take back.
    if (State() != dsInsert || !object) return;
    if (m_options.testFlag(eoDeferInsert)) {
        // the new object never joined the content: nothing else holds it
        freeObject(object);
        return;
    }
    const int recNo = ActiveBuffer().Bookmark.RecNo;
    // The exposer moves to the new record before removing it: an object inserted as record 3 sets
    // m_recNo to 3. A negative bookmark number stands for the last record.
    m_recNo = recNo < 0 ? ObjectCount() : recNo;
    InternalRemoveObject(object);
}

// ---------------------------------------------------------------------------------------------
// Deleting and removing

bool TVaultCustomExposer::IsReferencesContainer() {
    auto* subject = dynamic_cast<TVaultObject*>(GetSubject());
    // True only in content mode, and only when the named container of a persistent subject is a
    // TVaultReferences.
    return m_mode == TVaultAccessMode::amContent && subject &&
           dynamic_cast<TVaultReferences*>(subject->FindContainer(m_containerName)) != nullptr;
}

// An object that is not persistent is never disposed. With eoNotDisposeReferences, the objects of
// a references container are only taken out of it; otherwise the object itself decides.
bool TVaultCustomExposer::CanDisposeObject(TObject* object) {
    auto* persistent = dynamic_cast<TVaultObject*>(object);
    if (!persistent) return false;
    if (m_options.testFlag(eoNotDisposeReferences) && IsReferencesContainer()) return false;
    return persistent->CanDispose();
}

void TVaultCustomExposer::InternalDelete() {
    TObject* object = CurrentObject();
    if (!object) return;
    // Decided once, before anything changes, and used twice: the content buffer learns whether to
    // keep a copy, and the code below whether to call Dispose.
    const bool dispose = CanDisposeObject(object);
    if (m_mode == TVaultAccessMode::amContent) {
        // Registered while the object is still intact and in its place, because the buffer keeps
        // both the object and its record number for a revert.
        if (m_saveRevertBuffer) EnsureContentBuffer()->RegisterAsDeleted(object, m_recNo, dispose);
        m_contentChanged = true;
    }
    {
        // Dispose and the removal can drop the other references, yet the object is still used
        // between the two.
        KeepAlive keep(object);
        m_deletingCurrentObject = true;
        const auto clear = qScopeGuard([this] { m_deletingCurrentObject = false; });
        auto* persistent = dynamic_cast<TVaultObject*>(object);
        // Without eoAutoApply the object only leaves the content here, and its disposal waits for
        // ApplyChanges.
        if (m_options.testFlag(eoAutoApply) && persistent && dispose)
            persistent->Dispose(TVaultConflictAction::caFail);
        InternalRemoveObject(object);
    }
    ClearToEmpty(MutableActiveBuffer());
    // After deleting record 5 of 5 the last one, 4, is current. After deleting record 2 of 5 the
    // number stays 2, which is now the object that followed. An emptied content gives 0.
    m_recNo = qMin(m_recNo, ObjectCount());
}

void TVaultCustomExposer::DoAfterDelete() {
    m_removedObject.reset();
    TDataSet::DoAfterDelete();
}

// Takes the object out without disposing it and returns its former index, or a negative number
// when it was null or not found.
int TVaultCustomExposer::RemoveObject(TObject* object) {
    if (!object) return -1;
    KeepAlive keep(object);
    const int index = InternalRemoveObject(object);
    if (index >= 0) {
        if (m_mode == TVaultAccessMode::amContent) {
            // Registered only once the removal has succeeded; the index it returned gives the
            // record number, so index 0 is kept as record 1.
            if (m_saveRevertBuffer) EnsureContentBuffer()->RegisterAsDeleted(object, index + 1, false);
            m_contentChanged = true;
        }
        if (Active()) Refresh();
    }
    m_removedObject.reset();
    return index;
}

void TVaultCustomExposer::Remove() {
    auto* subject = dynamic_cast<TVaultObject*>(GetSubject());
    // In a references container only the link goes. Anywhere else Delete runs, which may dispose
    // the object.
    if (subject && IsReferencesContainer())
        RemoveObject(CurrentObject());
    else
        Delete();
}

// ---------------------------------------------------------------------------------------------
// Remembering, reverting, applying

bool TVaultCustomExposer::IsChanged() {
    if (m_contentChanged || (m_recordBuffer && m_recordBuffer->IsChanged())) return true;
    for (TVaultCustomExposer* detail : DetailExposers())
        if (detail->IsChanged()) return true;
    return false;
}

void TVaultCustomExposer::Remember() {
    for (TVaultCustomExposer* detail : DetailExposers())
        detail->Remember();
    // Only sets the flag; the content buffer is made with the first change registered afterwards.
    // Changes from before this call cannot be reverted.
    m_saveRevertBuffer = true;
}

void TVaultCustomExposer::Revert() {
    for (TVaultCustomExposer* detail : DetailExposers())
        detail->Revert();
    // The edit in progress is undone first, so that the content buffer then works on objects
    // without half-finished changes.
    if (Active() && DB::IsEditMode(State())) Cancel();
    if (m_mode == TVaultAccessMode::amContent && m_contentBuffer) {
        // Moved to a local first, so m_contentBuffer is empty while the changes are taken back and
        // nothing registered meanwhile can join the list being worked through.
        const std::unique_ptr<TVaultContentBuffer> content = std::move(m_contentBuffer);
        {
            ChangesOff off(this);
            content->RevertChanges(this);
        }
        m_contentChanged = false;
    } else if (m_mode == TVaultAccessMode::amObject && m_accessor) {
        m_accessor->RefreshView();
    }
    if (Active()) Resync();
}

void TVaultCustomExposer::ApplyChanges() {
    // Comes first so that an edit in progress reaches the object and the content buffer before the
    // changes are applied.
    PostChanges(true);
    GetAccessor()->ApplyChanges();
    if (m_contentBuffer) {
        // Under eoAutoApply InternalDelete has disposed the objects already; otherwise this is
        // where it happens, after the accessor has applied its changes.
        if (m_mode == TVaultAccessMode::amContent && !m_options.testFlag(eoAutoApply))
            m_contentBuffer->DisposeDeletedObjects();
        // Applied changes can no longer be reverted. The flag set by Remember stays, so the next
        // change starts a new buffer.
        m_contentBuffer.reset();
    }
    m_contentChanged = false;
}
