#pragma once

#include "databinding/exposers/VaultExposer.h"

#include <QIODevice>
#include <QPointer>
#include <QVariant>

#include <memory>
#include <vector>

class TVaultAttribute;
class TVaultBlob;
class TVaultContentBuffer;

// The old value of one field of a record being edited: a copy of the attribute behind it, or, for a
// property that is no attribute, the property's value.
struct TVaultFieldBuffer {
    QPointer<TField> Field;
    // The property path the field reads, kept for an undo after the field itself has gone.
    QString Path;
    TVaultAttribute* Attribute = nullptr;
    std::unique_ptr<TVaultAttribute> ClonedAttr;
    QVariant PropertyValue;
};

// Where a deleted object was and what it was: the object itself (with a reference), or a copy when the
// object itself was disposed.
struct TVaultDeletedObjectBookmark {
    int RecNo = 0;
    TObject* Instance = nullptr;
    bool WasDisposed = false;
};

// The remembered state of one object: the old values of the fields changed since, and whether the object
// was modified, inserted or deleted.
class TVaultRecordBuffer {
public:
    TVaultRecordBuffer(TObject* object, TVaultContentBuffer* owner);
    // Leaves the owner's list and gives the deleted instance back.
    ~TVaultRecordBuffer();
    TVaultRecordBuffer(const TVaultRecordBuffer&) = delete;
    TVaultRecordBuffer& operator=(const TVaultRecordBuffer&) = delete;

    // Keeps the field's current value, once per field, while there is an object; the status becomes
    // modified.
    void RegisterField(TField* field);
    void RegisterAsModified();
    void RegisterAsInserted();
    // A modified object gets its values back first; an inserted one leaves no trace (the owner frees this
    // buffer, so the caller must not touch it afterwards); anything else keeps where it was and the
    // object (a copy when it is about to be disposed).
    void RegisterAsDeleted(int recNo, bool autoApplyChanges, bool dispose);
    // Puts the old values back, last changed first (an old Null or unassigned value stays unwritten).
    void UndoChanges();

    TObject* Subject() const { return m_subject.get(); }
    TUpdateStatus UpdateStatus() const { return m_updateStatus; }
    bool IsChanged() const { return m_updateStatus != usUnmodified; }
    int FieldBufferCount() const { return int(m_fieldBuffers.size()); }
    const TVaultFieldBuffer* FieldBuffers(int index) const;
    TObject* DeletedObjectInstance() const { return m_deleted.Instance; }
    int DeletedObjectRecNo() const { return m_deleted.RecNo; }
    bool DeletedObjectWasDisposed() const { return m_deleted.WasDisposed; }
    TVaultContentBuffer* Owner() const { return m_owner; }

private:
    friend class TVaultContentBuffer;
    void ReleaseDeletedInstance();
    void FreeFieldBuffers();
    // The changes of a later edit of the same object: the fields this buffer does not remember yet.
    void TakeLaterChanges(TVaultRecordBuffer& later);

    TVaultObjectHandle m_subject;
    TVaultContentBuffer* m_owner;
    TUpdateStatus m_updateStatus = usUnmodified;
    TVaultDeletedObjectBookmark m_deleted;
    std::vector<std::unique_ptr<TVaultFieldBuffer>> m_fieldBuffers;
};

// The remembered changes of a whole content: one record buffer per object changed, inserted or deleted
// since remembering began, in the order they were first registered.
class TVaultContentBuffer {
public:
    explicit TVaultContentBuffer(bool autoApplyChanges) : m_autoApplyChanges(autoApplyChanges) {}
    // Frees the record buffers, last first.
    ~TVaultContentBuffer();
    TVaultContentBuffer(const TVaultContentBuffer&) = delete;
    TVaultContentBuffer& operator=(const TVaultContentBuffer&) = delete;

    bool AutoApplyChanges() const { return m_autoApplyChanges; }
    int Count() const { return int(m_recordBuffers.size()); }
    TVaultRecordBuffer* RecordBuffers(int index) const { return m_recordBuffers.at(size_t(index)).get(); }
    // Takes a record buffer over (null is ignored). A later edit of an object remembered already joins
    // that object's buffer, so that one buffer holds the values from before the first change.
    void AddRecordBuffer(std::unique_ptr<TVaultRecordBuffer> recordBuffer);
    void RegisterAsModified(TObject* object);
    void RegisterAsInserted(TObject* object);
    void RegisterAsDeleted(TObject* object, int recNo, bool dispose);
    // Takes a record buffer off the list and frees it.
    void ReleaseRecordBuffer(TVaultRecordBuffer* recordBuffer);
    // Disposes the deleted objects that were to be disposed and still can be.
    void DisposeDeletedObjects();
    // Puts the content of the exposer back as it was when remembering began.
    void RevertChanges(TVaultCustomExposer* exposer);

private:
    TVaultRecordBuffer* Find(TObject* object) const;
    TVaultRecordBuffer* FindOrCreate(TObject* object);

    bool m_autoApplyChanges;
    std::vector<std::unique_ptr<TVaultRecordBuffer>> m_recordBuffers;
};

// A blob, memo or graphic field of an exposer's current object read and written in place, through the
// attribute behind it. Opened for writing (not read-write) it starts empty; the record keeps the old
// content for cancel. When a stream that changed the attribute goes, the field's record value follows.
class TVaultBlobStream : public QIODevice {
    Q_OBJECT
public:
    TVaultBlobStream(TVaultCustomExposer* exposer, TField* field);
    ~TVaultBlobStream() override;

    // Opens the stream on the blob GetBlob chooses; writing (not read-write) empties it first, and the
    // record keeps the old content for cancel.
    void OpenStream(TBlobStreamMode mode);

    bool isSequential() const override { return false; }
    qint64 size() const override;
    // A position before the start is the start.
    bool seek(qint64 pos) override;
    bool IsChanged() const { return m_changed; }
    TField* Field() const { return m_field; }

protected:
    // The attribute read and written; a library stream may choose another (a translation).
    virtual TVaultBlob* GetBlob() { return m_attribute; }
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QPointer<TVaultCustomExposer> m_exposer;
    QPointer<TField> m_field;
    // The blob belongs to the object: it is read only while the object lives.
    TVaultObjectHandle m_object;
    TVaultBlob* m_attribute = nullptr;
    bool m_changed = false;
};
