#pragma once

#include "platform/db/DB.h"
#include "platform/db/Field.h"
#include "platform/db/FieldDefs.h"

#include <QIODevice>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class EDatabaseError;
class TDataSetField;
class TDataSource;

// A table of records with a cursor: the base every dataset of the program derives from (the client
// dataset, the exposers over objects). The base holds the state machine, the current record buffer,
// the fields, the events and the data sources; a subclass supplies the records through the protected
// hooks (InternalOpen, GetRecord, InternalPost...), which run in fixed orders:
//
//   Open:   BeforeOpen, InternalOpen (defs, fields), browse, fetch, AfterOpen, AfterScroll.
//   Insert: CheckBrowseMode, can-modify, BeforeInsert (an EAbort from it ends the insert before
//           anything moved), BeforeScroll, InternalInitRecord, InternalInsert, insert state,
//           OnNewRecord, AfterInsert, AfterScroll.
//   Edit:   CheckBrowseMode, can-modify, BeforeEdit, InternalEdit, edit state, AfterEdit.
//   Post:   the links' UpdateData, the links' CheckBrowseMode, BeforePost, required check,
//           InternalPost, browse, resync, AfterPost.
//   Cancel: the links' CheckBrowseMode, BeforeCancel, InternalCancel, browse, resync, AfterCancel.
//   Delete: the links' CheckBrowseMode, BeforeDelete, BeforeScroll, InternalDelete, browse, resync,
//           AfterDelete, AfterScroll.
//   Field:  state check, OnValidate, SetFieldData, field-change event to the links, OnChange,
//           recalculation of the calculated fields.
//
// The dataset keeps one record buffer, the active record; other records are read with FetchRecord.
// objectName is the component name that starts the texts of its errors.
class TDataSet : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
    Q_PROPERTY(bool Filtered READ Filtered WRITE SetFiltered)
    Q_PROPERTY(bool AutoCalcFields READ AutoCalcFields WRITE SetAutoCalcFields)

public:
    using TDataSetNotifyEvent = std::function<void(TDataSet* dataSet)>;
    using TFilterRecordEvent = std::function<void(TDataSet* dataSet, bool& accept)>;
    using TDataSetErrorEvent =
        std::function<void(TDataSet* dataSet, const EDatabaseError& e, TDataAction& action)>;

    explicit TDataSet(QObject* parent = nullptr);
    // A subclass closes the dataset in its own destructor: the hooks of Close are its own.
    ~TDataSet() override;

    // --- opening and state
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }
    bool Active() const { return m_state != dsInactive && m_state != dsOpening; }
    virtual void SetActive(bool value);
    TDataSetState State() const { return m_state; }
    bool Modified() const { return m_modified; }
    virtual bool CanModify() const { return true; }

    // --- navigation
    void First();
    void Last();
    void Next() { MoveBy(1); }
    void Prior() { MoveBy(-1); }
    // Moves up to distance records; answers how many were passed.
    int MoveBy(int distance);
    bool Bof() const { return m_bof; }
    bool Eof() const { return m_eof; }
    bool IsEmpty() const { return !m_hasRecord; }
    // Number of the current record from 1; what the subclass tells (-1 when it cannot).
    int RecNo() const;
    virtual void SetRecNo(int value);
    int RecordCount() const;
    // Re-reads the current record (or its neighbour when it is gone).
    void Resync();
    void Refresh();

    // --- editing
    void Insert();
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    // Posts or cancels a pending change, after the controls have handed over their edits.
    void CheckBrowseMode();
    // Asks the links to hand over their pending edits.
    void UpdateRecord();

    // --- fields
    TFieldDefs& FieldDefs() { return m_fieldDefs; }
    const TFieldDefs& FieldDefs() const { return m_fieldDefs; }
    TFields& Fields() { return m_fields; }
    const TFields& Fields() const { return m_fields; }
    int FieldCount() const { return m_fields.Count(); }
    TField* FindField(const QString& name) const { return m_fields.FindField(name); }
    // Raises "<name>: Field '%s' not found" when there is none.
    TField* FieldByName(const QString& name) const;
    // Creates a field of class F named name and adds it (persistent fields, before opening).
    template <class F> F* AddField(const QString& name, TFieldKind kind = fkData) {
        auto field = std::make_unique<F>();
        field->SetFieldName(name);
        field->SetFieldKind(kind);
        return static_cast<F*>(m_fields.Add(std::move(field)));
    }
    // True when the fields were made from the definitions at opening (and go at closing).
    bool DefaultFields() const { return m_defaultFields; }
    bool AutoCalcFields() const { return m_autoCalcFields; }
    void SetAutoCalcFields(bool value) { m_autoCalcFields = value; }

    // --- bookmarks
    // The bookmark of the current record; a null bookmark when there is none.
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& bookmark);
    virtual bool BookmarkValid(const TBookmark& bookmark) const;
    // -1, 0 or 1 by record number; 0 when either is null.
    virtual int CompareBookmarks(const TBookmark& a, const TBookmark& b) const;

    // --- searching
    // Moves to the first record whose key fields (names separated by ";") hold the values (one value,
    // or a QVariantList for several fields); false, not moving, when there is none.
    virtual bool Locate(const QString& keyFields, const QVariant& keyValues, TLocateOptions options = {});
    // The result fields' values (one value, or a QVariantList) of the first matching record; Null when
    // none matches. The cursor does not move and no scroll event fires.
    virtual QVariant Lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields);
    // Any record by number (the visible ones when filtered) with its calculated fields, into buffer,
    // without moving the cursor or firing a scroll or change event; false when there is no such record.
    bool FetchRecord(int recNo, TRecordBuffer& buffer);
    // The value of field in a buffer FetchRecord filled.
    static QVariant BufferValue(const TRecordBuffer& buffer, const TField* field);
    // While it lives, the fields read the given buffer (one FetchRecord filled) instead of the active
    // record, so that a grid shows other rows with the fields' own texts (formats, OnGetText); a field
    // written meanwhile raises. The buffer must outlive it.
    class TFieldsOnBuffer {
    public:
        TFieldsOnBuffer(TDataSet& dataSet, const TRecordBuffer& buffer);
        ~TFieldsOnBuffer();
        TFieldsOnBuffer(const TFieldsOnBuffer&) = delete;
        TFieldsOnBuffer& operator=(const TFieldsOnBuffer&) = delete;

    private:
        TDataSet& m_dataSet;
        const TRecordBuffer* m_saved;
    };

    // --- controls
    // Counted: the data sources hear nothing until the last EnableControls, which sends one change
    // event (and the state change when the state moved meanwhile).
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    // --- filtering
    bool Filtered() const { return m_filtered; }
    virtual void SetFiltered(bool value);

    // --- nested datasets
    // The field of the parent dataset whose value this dataset shows; null for a top dataset.
    TDataSetField* DataSetField() const;
    // A dataset that takes its rows from its field in its own way binds itself here (after the base).
    virtual void SetDataSetField(TDataSetField* field);
    const QList<QPointer<TDataSet>>& NestedDataSets() const { return m_nestedDataSets; }

    // --- blobs
    // A stream over a blob field of the current record; writing needs edit or insert state and a
    // writable field, bmWrite starts empty. The field takes the bytes when the stream is closed.
    virtual std::unique_ptr<QIODevice> CreateBlobStream(TField* field, TBlobStreamMode mode);

    // The active record buffer, as the links and the grid read it.
    const TRecordBuffer& ActiveBuffer() const { return m_buffer; }
    const QList<TDataSource*>& DataSources() const { return m_dataSources; }

    // --- events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh;
    TDataSetNotifyEvent OnNewRecord, OnCalcFields;
    TFilterRecordEvent OnFilterRecord;
    TDataSetErrorEvent OnPostError, OnEditError, OnDeleteError;

    // Tells the data sources (unless controls are disabled) and handles the dataset's own part of
    // an event; field names the field of a field change, distance the records of a scroll.
    virtual void DataEvent(TDataEvent event, TField* field = nullptr, int distance = 0);

protected:
    // --- the hooks a subclass supplies
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    // Fills FieldDefs (called by the subclass's InternalOpen through OpenFields).
    virtual void InternalInitFieldDefs() {}
    // Fills buffer with the record at the cursor (gmCurrent), after it (gmNext) or before it (gmPrior)
    // and moves the cursor there: data field values, RecNo, BookmarkFlag and Bookmark.
    virtual TGetResult GetRecord(TRecordBuffer& buffer, TGetMode mode, bool doCheck) = 0;
    // Put the cursor before the first record, after the last.
    virtual void InternalFirst() = 0;
    virtual void InternalLast() = 0;
    virtual void InternalGotoBookmark(const TBookmark& bookmark) = 0;
    // Puts the cursor on the record of a buffer (by default through its bookmark).
    virtual void InternalSetToRecord(const TRecordBuffer& buffer) { InternalGotoBookmark(buffer.Bookmark); }
    // A fresh buffer for a new record: every value unassigned.
    virtual void InternalInitRecord(TRecordBuffer& buffer);
    virtual void InternalInsert() {}
    virtual void InternalEdit() {}
    // Stores the active buffer: a new record (state dsInsert; append when its flag is bfEOF) or the
    // changes of the current one, and leaves the cursor on it.
    virtual void InternalPost() {}
    virtual void InternalCancel() {}
    // Removes the current record and leaves the cursor on a neighbour.
    virtual void InternalDelete() {}
    virtual void InternalRefresh() {}
    // The value of a field in the record the dataset works on now; SetFieldData stores one there
    // (the base sends the field-change event afterwards: an override does not).
    virtual QVariant GetFieldData(const TField* field) const;
    virtual void SetFieldData(TField* field, const QVariant& value);
    virtual int GetRecordCount() const { return -1; }
    // By default the record number in the active buffer.
    virtual int GetRecNo() const;
    // Puts the recNo-th record (of the visible ones) into buffer, the cursor anywhere; by default
    // counted from the first. A subclass with direct access does better (and filters itself).
    virtual bool GetRecordAt(int recNo, TRecordBuffer& buffer);
    // Whether records are being filtered now (Filtered and a filter to apply); a subclass with a filter
    // of its own (a filter text) widens it.
    virtual bool Filtering() const;
    // Whether the record the fields read (state dsFilter) passes the filter; by default OnFilterRecord.
    virtual bool FilterRecord();
    // Filtering() and FilterRecord() over a buffer, in the filter state.
    bool Accepted(TRecordBuffer& buffer);
    // The parent of a nested dataset moved: by default an open nested dataset goes to its first record.
    virtual void DoParentScroll();
    // The dataset showing a dataset field's value, made the first time the field is asked for it; it
    // is owned by this dataset (its QObject parent) and its DataSetField is the field. None by default.
    virtual TDataSet* CreateNestedDataSet(TDataSetField* field) {
        Q_UNUSED(field);
        return nullptr;
    }

    // The events as hooks: each calls its event; a subclass adds its own steps around it.
    virtual void DoBeforeOpen() { Call(BeforeOpen); }
    virtual void DoAfterOpen() { Call(AfterOpen); }
    virtual void DoBeforeClose() { Call(BeforeClose); }
    virtual void DoAfterClose() { Call(AfterClose); }
    virtual void DoBeforeInsert() { Call(BeforeInsert); }
    virtual void DoAfterInsert() { Call(AfterInsert); }
    virtual void DoBeforeEdit() { Call(BeforeEdit); }
    virtual void DoAfterEdit() { Call(AfterEdit); }
    virtual void DoBeforePost() { Call(BeforePost); }
    virtual void DoAfterPost() { Call(AfterPost); }
    virtual void DoBeforeCancel() { Call(BeforeCancel); }
    virtual void DoAfterCancel() { Call(AfterCancel); }
    virtual void DoBeforeDelete() { Call(BeforeDelete); }
    virtual void DoAfterDelete() { Call(AfterDelete); }
    virtual void DoBeforeScroll() { Call(BeforeScroll); }
    virtual void DoAfterScroll() { Call(AfterScroll); }
    virtual void DoBeforeRefresh() { Call(BeforeRefresh); }
    virtual void DoAfterRefresh() { Call(AfterRefresh); }
    virtual void DoNewRecord() { Call(OnNewRecord); }
    virtual void DoCalcFields() { Call(OnCalcFields); }

    // --- helpers for subclasses
    // InternalInitFieldDefs, then (without persistent fields) fields from the definitions, then binds
    // every data field to its definition. A subclass's InternalOpen calls it first.
    void OpenFields();
    // Destroys the fields made by OpenFields; InternalClose calls it.
    void CloseFields();
    void SetState(TDataSetState value);
    void SetModified(bool value) { m_modified = value; }
    // The active record for a hook to fill (InternalInsert loading a new record, InternalPost giving
    // the stored record its bookmark).
    TRecordBuffer& MutableActiveBuffer() { return m_buffer; }
    // The buffer the fields read: the one being calculated or filtered, else the active one.
    const TRecordBuffer& CurrentBuffer() const;
    TRecordBuffer& CurrentBuffer();
    // What Lookup answers for a found record: the value of the one result field, or a QVariantList of
    // the values of several ("A;B").
    QVariant ResultValues(const TRecordBuffer& buffer, const QString& resultFields) const;
    // Computes the calculated and lookup fields of a buffer.
    void GetCalcFields(TRecordBuffer& buffer);
    // Puts the cursor back on the active record.
    void UpdateCursorPos();
    // Reads the record at the cursor again into the active buffer (its neighbour when it is gone),
    // then tells the links.
    void ResyncBuffers();
    // Forgets the calculated values of a buffer before they are computed again.
    virtual void ClearCalcFields(TRecordBuffer& buffer);
    // A new field of the class a data type calls for (default fields); a library may give its own.
    virtual std::unique_ptr<TField> CreateFieldOfType(TFieldType type);
    // Makes the default fields from the definitions (OpenFields calls it when there are no
    // persistent fields).
    virtual void CreateFields();
    [[noreturn]] void DatabaseError(const QString& message) const { DB::DatabaseError(message, this); }
    void CheckActive() const;
    void CheckInactive() const;

private:
    friend class TField;
    friend class TDataSource;
    friend class TBlobStream;
    friend class TDataSetField;
    void SetFieldValue(TField* field, const QVariant& value);
    void OpenCursor();
    void CloseCursor();
    void PrepareBuffer(TRecordBuffer& buffer) const;
    // GetRecord with the filter and the calculated fields.
    TGetResult Fetch(TRecordBuffer& buffer, TGetMode mode, bool doCheck);
    void ClearBuffers();
    void CheckCanModify() const;
    void CheckRequiredFields();
    void RunOperation(const std::function<void()>& operation, const TDataSetErrorEvent& onError);
    void BeginInsertAppend(bool append);
    bool Matches(const TRecordBuffer& buffer, const QList<TField*>& fields, const QVariantList& values,
                 TLocateOptions options) const;
    bool FindRecord(const QString& keyFields, const QVariant& keyValues, TLocateOptions options,
                    TRecordBuffer& found);
    void NotifyDataSources(TDataEvent event, TField* field, int distance);
    void RecalculateAfterChange();
    // The temporary states (calculating, filtering) tell nobody.
    class TempState;
    void Call(const TDataSetNotifyEvent& event) {
        if (event) event(this);
    }

    TDataSetState m_state = dsInactive;
    TFieldDefs m_fieldDefs;
    TFields m_fields;
    bool m_defaultFields = false;
    bool m_autoCalcFields = true;
    bool m_modified = false;
    bool m_filtered = false;
    bool m_bof = true;
    bool m_eof = true;
    bool m_hasRecord = false;
    TRecordBuffer m_buffer;
    // The record that was current when an insert began; it comes back when the insert is cancelled.
    TRecordBuffer m_savedBuffer;
    bool m_savedHasRecord = false;
    TRecordBuffer* m_calcBuffer = nullptr;
    TRecordBuffer* m_filterBuffer = nullptr;
    const TRecordBuffer* m_viewBuffer = nullptr;
    int m_disableCount = 0;
    TDataSetState m_disableState = dsInactive;
    TDataEvent m_enableEvent = deDataSetChange;
    QList<TDataSource*> m_dataSources;
    QPointer<TDataSetField> m_dataSetField;
    QList<QPointer<TDataSet>> m_nestedDataSets;
    bool m_hasCalcFields = false;
};
