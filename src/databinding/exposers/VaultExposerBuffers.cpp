/*
 * Keeps what is needed to undo edits, inserts and deletions of live objects, and streams blob
 * content under the same undo. A record buffer holds one object's old field values and a status; a
 * content buffer owns a list of them and folds later edits of an object into the entry it already
 * has. A field must be registered before it changes, since its old value is copied at that moment.
 * Reverting walks the list backwards, works through the exposer to restore values, take out
 * insertions and put back deletions, then empties the list.
 */
#include "databinding/exposers/VaultExposerBuffers.h"

#include "core/NVErrorReporter.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/object/VaultAttributes.h"
#include "persistence/object/VaultBlobs.h"
#include "persistence/stream/VaultPropPaths.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------
// TVaultRecordBuffer

TVaultRecordBuffer::TVaultRecordBuffer(TObject* object, TVaultContentBuffer* owner)
    : m_subject(object), m_owner(owner) {}

TVaultRecordBuffer::~TVaultRecordBuffer() {
    ReleaseDeletedInstance();
}

const TVaultFieldBuffer* TVaultRecordBuffer::FieldBuffers(int index) const {
    return index >= 0 && size_t(index) < m_fieldBuffers.size() ? m_fieldBuffers[size_t(index)].get()
                                                               : nullptr;
}

// Must run before the new value is written, because it copies the value the object has now.
// Without a subject or a field it does nothing.
void TVaultRecordBuffer::RegisterField(TField* field) {
    TObject* subject = Subject();
    if (!subject || !field) return;
    // The first registration wins: a second one in the same edit would copy an already changed
    // value over the one to restore.
    if (std::any_of(m_fieldBuffers.begin(), m_fieldBuffers.end(),
                    [field](const auto& buffer) { return buffer->Field == field; }))
        return;
    auto buffer = std::make_unique<TVaultFieldBuffer>();
    buffer->Field = field;
    buffer->Path = field->FieldName();
    auto* persistent = dynamic_cast<TVaultObject*>(subject);
    TVaultAttribute* attribute =
        persistent ? VaultMetadata::VaultFindAttribute(buffer->Path, persistent, false) : nullptr;
    if (attribute) {
        // a bare copy of the same class, without owner or metadata, holding the value
        std::unique_ptr<TObject> copy(attribute->ClassType().Create());
        // If the created object is no attribute, the unique_ptr still deletes it, and the plain
        // property value is kept further down instead.
        if (auto* cloned = dynamic_cast<TVaultAttribute*>(copy.get())) {
            static_cast<void>(copy.release());
            buffer->ClonedAttr.reset(cloned);
            buffer->ClonedAttr->Assign(attribute);
            // Points at the live attribute inside the subject and owns nothing, so undoing may use
            // it only while the subject exists.
            buffer->Attribute = attribute;
        }
    }
    if (!buffer->ClonedAttr) buffer->PropertyValue = VaultPropPaths::VaultGetProperty(subject, buffer->Path);
    m_fieldBuffers.push_back(std::move(buffer));
    // Only an unmodified buffer changes status here: an inserted object stays inserted however
    // many of its fields are edited, so a revert removes it instead of restoring fields.
    if (m_updateStatus == usUnmodified) m_updateStatus = usModified;
}

void TVaultRecordBuffer::RegisterAsModified() {
    if (m_updateStatus == usUnmodified) m_updateStatus = usModified;
}

void TVaultRecordBuffer::RegisterAsInserted() {
    if (m_updateStatus == usUnmodified) m_updateStatus = usInserted;
}

// Turns the buffer into the memory of a deletion. With an owner and status usInserted the call
// destroys this very buffer, so a caller must not touch it afterwards.
void TVaultRecordBuffer::RegisterAsDeleted(int recNo, bool autoApplyChanges, bool dispose) {
    // Edits are undone first, so that the clone or the kept object carries the values from before
    // the edit.
    if (m_updateStatus == usModified) UndoChanges();
    if (m_updateStatus == usInserted) {
        // inserted and deleted within one remembered span: nothing to remember
        if (m_owner) {
            m_owner->ReleaseRecordBuffer(this);
            return;
        }
        m_updateStatus = usUnmodified;
        return;
    }
    m_deleted.RecNo = recNo;
    // Drops an instance held from an earlier deletion before the pointer is overwritten, otherwise
    // its reference would leak. The record number set just above is not affected.
    ReleaseDeletedInstance();
    TObject* subject = Subject();
    if (auto* persistent = dynamic_cast<TVaultObject*>(subject)) {
        // the object itself is about to be disposed: what comes back on revert is a copy
        if (autoApplyChanges && dispose) {
            m_deleted.Instance = persistent->Clone();
        } else {
            // This reference keeps the object alive while the buffer may still have to put it
            // back; ReleaseDeletedInstance gives it up with Free.
            persistent->AddRef();
            m_deleted.Instance = persistent;
        }
    } else {
        // An object that is not persistent is held by bare address; no reference is taken and none
        // is released later.
        m_deleted.Instance = subject;
    }
    m_deleted.WasDisposed = dispose;
    m_updateStatus = usDeleted;
}

void TVaultRecordBuffer::UndoChanges() {
    if (m_updateStatus != usModified) return;
    TObject* subject = Subject();
    if (subject) {
        // Newest field first, so if two entries touch the same data the older value is written
        // last and stays.
        for (auto buffer = m_fieldBuffers.rbegin(); buffer != m_fieldBuffers.rend(); ++buffer) {
            if ((*buffer)->ClonedAttr) {
                (*buffer)->Attribute->Assign((*buffer)->ClonedAttr.get());
            } else if (!DB::IsNullValue((*buffer)->PropertyValue)) {
                // an empty text, a 0 or a false is a value to restore; only a Null never was one
                VaultPropPaths::VaultSetProperty(subject, (*buffer)->Path, (*buffer)->PropertyValue);
            }
        }
    }
    // With the old values gone and the status back to usUnmodified, a second call does nothing.
    FreeFieldBuffers();
    m_updateStatus = usUnmodified;
}

void TVaultRecordBuffer::ReleaseDeletedInstance() {
    // Balances the AddRef or the clone made in RegisterAsDeleted. Clearing the pointer makes a
    // repeated call harmless, as when the destructor follows an earlier release.
    if (auto* persistent = dynamic_cast<TVaultObject*>(m_deleted.Instance)) persistent->Free();
    m_deleted.Instance = nullptr;
}

void TVaultRecordBuffer::FreeFieldBuffers() {
    m_fieldBuffers.clear();
}

// Merges a newer edit of the same object into this buffer. Say this one remembers "A" for a path
// and the later one "B", the text between two edits: "B" is dropped and a revert brings back "A".
// Paths known only to the later buffer are moved over.
void TVaultRecordBuffer::TakeLaterChanges(TVaultRecordBuffer& later) {
    // An inserted object leaves whole on revert; a deleted one is not edited.
    if (m_updateStatus == usInserted || m_updateStatus == usDeleted) return;
    for (auto& buffer : later.m_fieldBuffers) {
        // A field remembered already keeps its older value: that is the one to bring back.
        const bool known = std::any_of(m_fieldBuffers.begin(), m_fieldBuffers.end(),
                                       [&buffer](const auto& mine) { return mine->Path == buffer->Path; });
        if (!known) m_fieldBuffers.push_back(std::move(buffer));
    }
    // The entries moved out above are now null pointers, so the list is emptied before anything
    // can walk it.
    later.m_fieldBuffers.clear();
    if (m_updateStatus == usUnmodified) m_updateStatus = later.m_updateStatus;
}

// ---------------------------------------------------------------------------------------------
// TVaultContentBuffer

TVaultContentBuffer::~TVaultContentBuffer() {
    // Frees the newest record buffer first, the same direction in which RevertChanges walks them.
    while (!m_recordBuffers.empty())
        m_recordBuffers.pop_back();
}

// Takes ownership in every case: the buffer either joins the list or, when its object is already
// remembered, is merged and then destroyed on return. A caller must not keep a pointer to it.
void TVaultContentBuffer::AddRecordBuffer(std::unique_ptr<TVaultRecordBuffer> recordBuffer) {
    if (!recordBuffer) return;
    // Find compares subjects, so a null would match an entry whose own subject is null; such a
    // buffer skips the merge and is appended.
    if (TObject* subject = recordBuffer->Subject())
        if (TVaultRecordBuffer* remembered = Find(subject)) {
            remembered->TakeLaterChanges(*recordBuffer);
            return;
        }
    recordBuffer->m_owner = this;
    m_recordBuffers.push_back(std::move(recordBuffer));
}

TVaultRecordBuffer* TVaultContentBuffer::Find(TObject* object) const {
    for (const auto& buffer : m_recordBuffers)
        if (buffer->Subject() == object) return buffer.get();
    return nullptr;
}

// The list keeps ownership of the result. The pointer survives later additions, since each buffer
// has its own allocation, but not ReleaseRecordBuffer or the end of a revert.
TVaultRecordBuffer* TVaultContentBuffer::FindOrCreate(TObject* object) {
    if (TVaultRecordBuffer* found = Find(object)) return found;
    m_recordBuffers.push_back(std::make_unique<TVaultRecordBuffer>(object, this));
    return m_recordBuffers.back().get();
}

void TVaultContentBuffer::RegisterAsModified(TObject* object) {
    FindOrCreate(object)->RegisterAsModified();
}

void TVaultContentBuffer::RegisterAsInserted(TObject* object) {
    FindOrCreate(object)->RegisterAsInserted();
}

void TVaultContentBuffer::RegisterAsDeleted(TObject* object, int recNo, bool dispose) {
    // may free the record buffer: nothing may follow it here
    FindOrCreate(object)->RegisterAsDeleted(recNo, m_autoApplyChanges, dispose);
}

// Erasing destroys the buffer, along with the deleted instance it may hold. An unknown pointer is
// ignored.
void TVaultContentBuffer::ReleaseRecordBuffer(TVaultRecordBuffer* recordBuffer) {
    const auto found =
        std::find_if(m_recordBuffers.begin(), m_recordBuffers.end(),
                     [recordBuffer](const auto& buffer) { return buffer.get() == recordBuffer; });
    if (found != m_recordBuffers.end()) m_recordBuffers.erase(found);
}

// Handles only deletions registered with dispose set; one that merely took the object out of the
// content is passed over. The entries themselves stay in the list with their status.
void TVaultContentBuffer::DisposeDeletedObjects() {
    for (const auto& buffer : m_recordBuffers) {
        if (buffer->UpdateStatus() != usDeleted || !buffer->DeletedObjectWasDisposed()) continue;
        auto* persistent = dynamic_cast<TVaultObject*>(buffer->DeletedObjectInstance());
        if (persistent && persistent->CanDispose()) persistent->Dispose(TVaultConflictAction::caFail);
    }
}

void TVaultContentBuffer::RevertChanges(TVaultCustomExposer* exposer) {
    // Set when a non-selector gets back a deleted object that had been disposed. Its subject is
    // then stored once after the loop, with all the objects back in place, not once per object.
    bool storeSubject = false;
    // Backwards, because a deletion's record number counts the records as they stood at that
    // moment. From A, B, C, deleting A and then B remembers number 1 twice; putting back B at 1
    // and then A at 1 gives A, B, C, while the other order would give B, A, C.
    for (auto at = m_recordBuffers.rbegin(); at != m_recordBuffers.rend(); ++at) {
        TVaultRecordBuffer* buffer = at->get();
        TObject* object = buffer->Subject();
        switch (buffer->UpdateStatus()) {
        case usModified:
            buffer->UndoChanges();
            if (auto* persistent = dynamic_cast<TVaultObject*>(object)) {
                if (m_autoApplyChanges && persistent->CanStore())
                    persistent->Store(TVaultConflictAction::caFail);
                // Comes after the undo, so that the accessor places the object by its restored
                // values.
                exposer->GetAccessor()->RepositionObject(persistent);
            }
            break;
        case usInserted:
            if (auto* persistent = dynamic_cast<TVaultObject*>(object);
                persistent && m_autoApplyChanges && exposer->IsSelector() && persistent->CanDispose())
                persistent->Dispose(TVaultConflictAction::caFail);
            if (object) exposer->InternalRemoveObject(object);
            break;
        case usDeleted: {
            TObject* instance = buffer->DeletedObjectInstance();
            if (!instance) break;
            const int recNo = buffer->DeletedObjectRecNo();
            // A number past the end cannot be inserted before an existing record: with 2 records,
            // number 3 is appended while number 2 goes through InternalInsertObject. An empty
            // content therefore always appends number 1.
            if (exposer->ObjectCount() < recNo)
                exposer->GetAccessor()->AddObject(instance);
            else
                exposer->InternalInsertObject(recNo, instance);
            if (m_autoApplyChanges && buffer->DeletedObjectWasDisposed()) {
                auto* persistent = dynamic_cast<TVaultObject*>(instance);
                if (!exposer->IsSelector())
                    storeSubject = true;
                else if (persistent && persistent->CanStore())
                    persistent->Store(TVaultConflictAction::caFail);
            }
            break;
        }
        case usUnmodified:
            break;
        }
    }
    if (storeSubject)
        if (auto* subject = dynamic_cast<TVaultObject*>(exposer->GetSubject()))
            if (subject->CanStore()) subject->Store(TVaultConflictAction::caFail);
    // Destroying the buffers also gives up their hold on the deleted instances, so this waits
    // until those are back in the content and stored.
    m_recordBuffers.clear();
}

// ---------------------------------------------------------------------------------------------
// TVaultBlobStream

TVaultBlobStream::TVaultBlobStream(TVaultCustomExposer* exposer, TField* field)
    : m_exposer(exposer), m_field(field) {
    // The stream stays bound to the object that is current now, even if the exposer moves to
    // another record. The attribute is looked up only for a persistent object and stays null when
    // it is no blob.
    TObject* object = exposer->CurrentObject();
    m_object = object;
    if (auto* persistent = dynamic_cast<TVaultObject*>(object))
        m_attribute = dynamic_cast<TVaultBlob*>(
            VaultMetadata::VaultFindAttribute(field->FieldName(), persistent, true));
}

void TVaultBlobStream::OpenStream(TBlobStreamMode mode) {
    if (mode == bmWrite) {
        // the old content comes back on cancel
        if (m_exposer) m_exposer->CurrentRecordBuffer()->RegisterField(m_field);
        if (TVaultBlob* blob = m_object ? GetBlob() : nullptr) blob->Clear();
        // Set even if nothing is written afterwards, since emptying the blob is already a change
        // the record must take up.
        m_changed = true;
    }
    // Unbuffered sends reads and writes straight to readData and writeData, so no second copy of
    // the content sits in QIODevice.
    open((mode == bmRead ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::Unbuffered);
}

// The exposer learns of the change here, not at each write, so the record shows the new content
// only once the stream is destroyed. It is skipped when nothing changed.
TVaultBlobStream::~TVaultBlobStream() {
    if (!m_changed || !m_exposer || !m_field) return;
    // An exception leaving a destructor would end the program, so a failure is reported instead.
    try {
        m_exposer->BlobChanged(m_field);
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
}

qint64 TVaultBlobStream::size() const {
    // GetBlob is not const, although asking for the size changes nothing in the stream's own state
    // here.
    auto* self = const_cast<TVaultBlobStream*>(this);
    TVaultBlob* blob = m_object ? self->GetBlob() : nullptr;
    return blob ? blob->Size() : 0;
}

bool TVaultBlobStream::seek(qint64 pos) {
    // A negative position is taken as the start: seek(-5) goes to 0.
    return QIODevice::seek(qMax<qint64>(pos, 0));
}

qint64 TVaultBlobStream::readData(char* data, qint64 maxSize) {
    TVaultBlob* blob = m_object ? GetBlob() : nullptr;
    if (!blob) return 0;
    // The offset is QIODevice's own position, which the base class advances by the returned count;
    // advancing it here as well would skip data.
    return blob->ReadBuffer(data, pos(), maxSize);
}

qint64 TVaultBlobStream::writeData(const char* data, qint64 size) {
    TVaultBlob* blob = m_object ? GetBlob() : nullptr;
    // Without a blob nothing is written and the stream does not count as changed.
    if (!blob) return 0;
    const qint64 written = blob->WriteBuffer(data, pos(), size);
    m_changed = true;
    return written;
}
