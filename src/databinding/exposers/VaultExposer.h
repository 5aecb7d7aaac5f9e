#pragma once

#include "databinding/exposers/VaultPresentation.h"
#include "platform/db/DataSet.h"

#include <QFlags>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

class TVaultAttributeMetadata;
class TVaultBlobStream;
class TVaultContentBuffer;
class TVaultCustomExposer;
class TVaultObjectNotifier;
class TVaultRecordBuffer;

// Which published properties become fields: a class-typed property as a field of its own (the object),
// its own published properties as dotted fields ("Team.Coach"), and containers inside a nested dataset.
enum TVaultFieldOption { foObjects = 0x1, foThorough = 0x2, foRecurseNesting = 0x4 };
Q_DECLARE_FLAGS(TVaultFieldOptions, TVaultFieldOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVaultFieldOptions)

// How an exposer edits: posting stores and deleting disposes (eoAutoApply); opening starts remembering
// changes (eoAutoRemember); deleting from a references container keeps the object in storage
// (eoNotDisposeReferences); a new object joins the content only when its insert is posted
// (eoDeferInsert); changes other code makes to the object being edited show in the edit (eoSyncEdit).
enum TVaultExposerOption {
    eoAutoApply = 0x1,
    eoAutoRemember = 0x2,
    eoNotDisposeReferences = 0x4,
    eoDeferInsert = 0x8,
    eoSyncEdit = 0x10,
};
Q_DECLARE_FLAGS(TVaultExposerOptions, TVaultExposerOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TVaultExposerOptions)

// An object an exposer names without owning it: a persistent object weakly, so that once it is destroyed
// the handle reads as none instead of pointing at whatever memory comes to lie there; any other object
// (which its owner keeps alive for the exposer's life) by its address.
class TVaultObjectHandle {
public:
    TVaultObjectHandle() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a handle stands for the object it names
    TVaultObjectHandle(TObject* object) { reset(object); }
    TObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    void reset(TObject* object = nullptr);
    friend bool operator==(const TVaultObjectHandle& a, const TVaultObjectHandle& b) {
        return a.m_plain == b.m_plain && a.m_weak.get() == b.m_weak.get();
    }

private:
    TVaultWeakPtr<TVaultObject> m_weak;
    TObject* m_plain = nullptr;
};
Q_DECLARE_METATYPE(TVaultObjectHandle)

using TVaultFieldEvent = std::function<void(TVaultCustomExposer* sender, TField* field)>;
using TVaultCreateObjectEvent = std::function<void(TVaultCustomExposer* sender, TObject*& object)>;
using TVaultAfterCreateObjectEvent = std::function<void(TVaultCustomExposer* sender, TObject* object)>;
using TVaultFieldErrorEvent =
    std::function<void(TVaultCustomExposer* sender, const std::exception_ptr& error, TField* field,
                       const QVariant& value, bool write, bool& handled)>;
using TVaultIncludeFieldEvent =
    std::function<void(TVaultCustomExposer* sender, const QString& fieldName, bool& include)>;
using TVaultFieldDefEvent = std::function<void(TVaultCustomExposer* sender, TFieldDef& fieldDef)>;
using TVaultFieldTranslateEvent =
    std::function<void(TVaultCustomExposer* sender, TField* field, QVariant& value, bool write)>;
using TVaultAddClassFieldDefEvent = std::function<void(const QString& fieldName, bool& breakProcess)>;

// A dataset whose records are live objects: the subject itself (object mode) or the objects of a
// container, list or query (content mode), reached through an accessor. A record is only a window on its
// object: a buffer holds the values its fields read from the object's properties (by dotted path), loaded
// whenever the dataset asks, and every field set is written into the object at once. Editing keeps the
// old values so that cancel restores them, and a span of changes can be remembered, then reverted or
// applied. Bookmarks name their objects weakly; the field "Self" holds the object's address (64 bits).
//
// Where the subject comes from is a subclass's business (GetSubject).
class TVaultCustomExposer : public TDataSet {
    Q_OBJECT
    // Published, so that the exposer is known by the class of its records (NVDB's entity name).
    Q_PROPERTY(QString ObjectClassName READ ObjectClassName WRITE SetObjectClassName)
    friend class TVaultBlobStream;
    friend class TVaultContentBuffer;

public:
    explicit TVaultCustomExposer(QObject* parent = nullptr);
    ~TVaultCustomExposer() override;

    // --- the accessor and what it is set up with ------------------------------------------------
    // Made on first use for the subject (a plain accessor without one).
    TVaultAccessor* Accessor() { return GetAccessor(); }
    const QString& ContainerName() const { return m_containerName; }
    void SetContainerName(const QString& value);
    TVaultAccessMode Mode() const { return m_mode; }
    void SetMode(TVaultAccessMode value);
    // The class of the records: the accessor's answer (explicit class, registered name, container).
    const ClassInfo* ObjectClass();
    void SetObjectClass(const ClassInfo* value);
    QString ObjectClassName();
    void SetObjectClassName(const QString& value);
    bool Limited() const { return m_limited; }
    void SetLimited(bool value);
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);
    void SetOnCompare(TVaultCompareObjectsEvent handler);
    void SetOnLimit(TVaultLimitObjectsEvent handler);
    void SetOnProgress(TVaultProgressEvent handler);

    // --- settings -------------------------------------------------------------------------------
    TVaultFieldOptions FieldOptions() const { return m_fieldOptions; }
    // A change defines the fields again (Reset).
    void SetFieldOptions(TVaultFieldOptions value);
    TVaultExposerOptions Options() const { return m_options; }
    // "Cannot perform this operation on a changed Exposer" while changes are remembered or an insert
    // made an object; the same value is never a change.
    void SetOptions(TVaultExposerOptions value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value) { m_readOnly = value; }
    // Text fields are wide: the connector's setting when one is known.
    bool UseUnicode();
    void SetUseUnicode(bool value);

    // --- the objects ----------------------------------------------------------------------------
    // Null while closed or while the current object is being deleted; the new object while inserting.
    TObject* CurrentObject() { return GetCurrentObject(); }
    bool HasSubject() { return GetSubject() != nullptr; }
    int ObjectCount();
    TObject* Objects(int index) { return GetAccessor()->Objects(index); }
    TObject* GetObjects(int index) { return Objects(index); }
    int TotalCount() { return GetAccessor()->TotalCount(); }
    int IndexOfObject(TObject* object) { return GetAccessor()->IndexOfObject(object); }
    // No field was declared with the exposer: the fields are made from the class when it opens.
    bool IsDefaultFields() const { return Fields().Count() == 0 || DefaultFields(); }
    // The object made by the latest insert, until that insert is posted or cancelled.
    TObject* NewObject() const { return m_newObject.get(); }

    // Adds through the accessor and moves to it; registered as inserted while remembering.
    int AddObject(TObject* object);
    // The same, before the current record.
    void InsertObject(TObject* object);
    void DeleteObject(int index) { RemoveObject(Objects(index)); }
    // Takes the object out of the content (never disposing it); its index, or -1.
    int RemoveObject(TObject* object);
    void ReleaseObject(TObject* object) { InternalReleaseObject(object); }
    // A referenced object leaves the references container and stays in storage; anything else is
    // deleted.
    void Remove();
    // Moves to the object's record; false when it is not there (the dataset refreshes in place).
    bool GotoObject(TObject* object);

    // --- fields ---------------------------------------------------------------------------------
    // For a field whose property is an enumeration: its value names (through OnTranslate) and the index
    // of the field's current text; any other field: strings cleared, -1.
    int GetFieldStrings(TField* field, QStringList& strings);
    // Every field of the current record read again from its object.
    void LoadFields();
    // Writes a value into the current object directly (no undo) and reloads the record.
    void AssignFieldValue(TField* field, const QVariant& value);

    // --- changes --------------------------------------------------------------------------------
    // Cancels, empties the content, refreshes.
    void Clear();
    // Defines the fields again and reopens (with controls disabled).
    void Reset();
    void RefreshCurrentObject();
    void RefreshData() { GetAccessor()->Refresh(); }
    void RefreshDataView() { GetAccessor()->RefreshView(); }
    void DisableChanges();
    void EnableChanges();
    bool ChangesDisabled();

    // --- remembering, applying, reverting -------------------------------------------------------
    // A record changed, inserted or deleted since the last apply or revert, an edit holding changes,
    // or a detail reporting changes.
    bool IsChanged();
    bool IsSubjectChanged() { return GetAccessor()->IsChanged(); }
    bool IsRemembering() const { return m_saveRevertBuffer; }
    bool ContentChanged() const { return m_contentChanged; }
    void Remember();
    void Revert();
    void ApplyChanges();
    void PostChanges(bool forceStore = false);
    TVaultRecordBuffer* RecordBuffer() const { return m_recordBuffer.get(); }
    TVaultContentBuffer* ContentBuffer() const { return m_contentBuffer.get(); }
    TObject* CreateObject() { return DoCreateObject(); }

    // --- details --------------------------------------------------------------------------------
    // The exposers that follow this one (nested in its dataset fields, linked to it as a master): they
    // remember, post, revert and cancel with it.
    QList<TVaultCustomExposer*> DetailExposers() const;
    void AddDetailExposer(TVaultCustomExposer* detail);
    void RemoveDetailExposer(TVaultCustomExposer* detail);

    // --- bookmarks and searching ----------------------------------------------------------------
    // Finds the bookmark's object again: by its record number while the object is still there, else
    // by the object; record number -1 when the content is empty or the object was just removed.
    void UpdateBookmark(TBookmark& bookmark);
    bool BookmarkValid(const TBookmark& bookmark) const override;
    int CompareBookmarks(const TBookmark& a, const TBookmark& b) const override;
    bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {}) override;
    QVariant Lookup(const QString& keyFields, const QVariant& keyValues,
                    const QString& resultFields) override;
    void SetRecNo(int value) override;
    void SetActive(bool value) override;
    // A blob field of the current object through its attribute (reading; writing in edit or insert).
    std::unique_ptr<QIODevice> CreateBlobStream(TField* field, TBlobStreamMode mode) override;
    bool CanModify() const override;

    // --- events ---------------------------------------------------------------------------------
    TVaultFieldEvent AfterPostField, BeforePostField, OnInitField;
    TVaultCreateObjectEvent OnCreateObject;
    TVaultAfterCreateObjectEvent AfterCreateObject;
    TVaultFieldErrorEvent OnFieldError;
    TVaultIncludeFieldEvent OnIncludeField;
    TVaultFieldDefEvent OnInitFieldDef;
    TVaultFieldTranslateEvent OnTranslate;
    TVaultAddClassFieldDefEvent OnAddClassFieldDef;

protected:
    // --- the exposer's own hooks ----------------------------------------------------------------
    virtual TGetResult InternalGetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck);
    virtual std::unique_ptr<TVaultAccessor> CreateAccessor();
    virtual void DoAfterPostField(TField* field);
    virtual void DoBeforePostField(TField* field);
    virtual void DoIncludeField(const QString& fieldName, bool& include);
    TVaultAccessor* GetAccessor();
    virtual TObject* GetCurrentObject();
    // Where the records come from: the exposed object, or null.
    virtual TObject* GetSubject() = 0;
    // Answers whether the failure was handled; value is the value being read or written.
    virtual bool DoFieldError(const std::exception_ptr& error, TField* field, bool write,
                              const QVariant& value);
    virtual void InitField(TField* field);
    virtual void InitFieldDef(TFieldDef& fieldDef);
    virtual int InternalInsertObject(int recNo, TObject* object);
    virtual void InternalReleaseObject(TObject* object);
    virtual int InternalRemoveObject(TObject* object);
    virtual void InternalReset();
    // Reads the field's value from the object into the active record.
    virtual void LoadFieldFromObject(TObject* object, TField* field);
    virtual void ApplyFieldMetadata(TObject* object, TField* field);
    virtual void ReadObjectFieldValue(TField* field, TObject* object, QVariant& value);
    virtual void PostFieldValue(TField* field);
    // Undoes the pending field changes of this exposer and of its details.
    virtual void CancelRecordBuffer();
    virtual void UndoBufferChanges(TVaultRecordBuffer* recordBuffer);
    virtual void WriteObjectFieldValue(TField* field, TObject* object, const QVariant& value);
    virtual bool DoAddClassFieldDef(const QString& fieldName);
    virtual TObject* DoCreateObject();
    // The detail exposers' parent moved (a nested exposer binds itself again).
    virtual void ParentScrolled() {}
    // A selector's revert disposes the objects inserted meanwhile, and stores those it puts back.
    virtual bool IsSelector() const { return false; }
    // Whether the definitions made from the class are sorted by name (else in property order).
    virtual bool SortsFieldDefs() const { return true; }
    // The stream CreateBlobStream opens, not yet open.
    virtual std::unique_ptr<TVaultBlobStream> NewBlobStream(TField* field);

    // --- the dataset's hooks --------------------------------------------------------------------
    void InternalOpen() override;
    void InternalClose() override;
    // The slots are kept by field position.
    void FieldsMoved(const std::vector<int>& /*oldIndexes*/) override { ResetFieldSlots(); }
    void InternalInitFieldDefs() override;
    TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) override;
    void InternalFirst() override;
    void InternalLast() override;
    void InternalGotoBookmark(const TBookmark& bookmark) override;
    void InternalInitRecord(TRecordBuffer& buffer) override;
    void InternalInsert() override;
    void InternalPost() override;
    void InternalCancel() override;
    void InternalDelete() override;
    void SetFieldData(TField* field, const QVariant& value) override;
    int GetRecordCount() const override;
    bool GetRecordAt(int recNo, TRecordBuffer& buffer) override;
    void CreateFields() override;
    void DoBeforeInsert() override;
    void DoBeforeCancel() override;
    void DoAfterDelete() override;
    // A closed nested exposer hears of its parent's moves too (ParentScrolled).
    void DoParentScroll() override;

    // The record number the cursor is on: 0 before the first record, count + 1 after the last.
    int CursorRecNo() const { return m_recNo; }
    // The property path a field reads ("Self" and containers read none).
    bool IsDataField(const TField* field) const;
    // Writes the values of the fields set during this edit back into the object; a property without a
    // setter is never written.
    void WriteBackEditedFields(TObject* object);
    // The class check of a fetched object: "Unexpected class %s. Expected class %s".
    void VerifyClass(TObject* object);
    // Forgets the accessor: the next question makes one for the subject as it is then.
    void DropAccessor();
    // The accessor's change events and the notifier stay off for the length of a scope.
    class ChangesOff {
    public:
        explicit ChangesOff(TVaultCustomExposer* exposer) : m_exposer(exposer) { exposer->DisableChanges(); }
        ~ChangesOff() { m_exposer->EnableChanges(); }
        ChangesOff(const ChangesOff&) = delete;
        ChangesOff& operator=(const ChangesOff&) = delete;

    private:
        TVaultCustomExposer* m_exposer;
    };

private:
    // What a data field reads, found once when the dataset opens.
    struct FieldSlot {
        enum Kind { Property, Self, Blob, None };
        Kind kind = None;
        const PropertyInfo* property = nullptr;   // of the record class, for enumeration ordinals
        const ClassInfo* metadataClass = nullptr; // the class whose metadata the field last took
    };

    // Fills a buffer with the object at a record number (an empty record outside 1..count).
    void LoadBuffer(TRecordBuffer& buffer, int recNo);
    void LoadValues(TRecordBuffer& buffer, TObject* object, bool applyMetadata);
    QVariant FieldValueOf(TObject* object, TField* field);
    void ClearToEmpty(TRecordBuffer& buffer) const;
    void AccessorChanged(TVaultAccessor* sender, TVaultChangeType changeType);
    void ObjectChanged(TVaultObject* object);
    void MoveToObject(int index);
    bool CanDisposeObject(TObject* object);
    bool IsReferencesContainer();
    TVaultRecordBuffer* CurrentRecordBuffer();
    TVaultContentBuffer* EnsureContentBuffer();
    // The blob stream of a field changed its attribute: the record takes it again.
    void BlobChanged(TField* field);
    void WriteBlob(TField* field, const QVariant& value);
    void ResetFieldSlots();

    // Field definitions from the class (see VaultExposerFieldDefs.cpp).
    struct DefsContext;
    void AddClassFieldDefs(DefsContext& context, const ClassInfo* cls, const QString& prefix);
    void AddPropertyFieldDef(DefsContext& context, const PropertyInfo& property,
                             const QString& workingPrefix);
    void AddFieldDef(DefsContext& context, const QString& name, TFieldType type, int size,
                     TFieldAttributes attributes);
    bool IncludeCheck(const QString& name, bool defaultAnswer);
    TVaultAttributeMetadata* MetadataOf(const QString& path);

    std::unique_ptr<TVaultAccessor> m_accessor;
    std::unique_ptr<TVaultContentBuffer> m_contentBuffer;
    std::unique_ptr<TVaultRecordBuffer> m_recordBuffer;
    TVaultObjectNotifier* m_notifier = nullptr; // owned by the global notifier list
    QList<QPointer<TVaultCustomExposer>> m_details;
    std::vector<FieldSlot> m_slots;
    QSet<const TField*> m_editedFields;
    TVaultObjectHandle m_newObject;
    TVaultObjectHandle m_removedObject;
    QString m_containerName;
    QString m_objectClassName;
    const ClassInfo* m_objectClass = nullptr;
    // The class of the records while open (the notifier's filter).
    const ClassInfo* m_recordClass = nullptr;
    TVaultCompareObjectsEvent m_onCompare;
    TVaultLimitObjectsEvent m_onLimit;
    TVaultProgressEvent m_onProgress;
    TVaultFieldOptions m_fieldOptions = foThorough;
    TVaultExposerOptions m_options = TVaultExposerOptions(eoAutoApply) | eoAutoRemember;
    TVaultAccessMode m_mode = TVaultAccessMode::amObject;
    int m_recNo = 0;
    bool m_contentChanged = false;
    bool m_inSetFieldData = false;
    bool m_isOpen = false;
    bool m_limited = false;
    bool m_readOnly = false;
    bool m_saveRevertBuffer = false;
    bool m_sorted = false;
    bool m_useUnicode = false;
    bool m_deletingCurrentObject = false;
};
