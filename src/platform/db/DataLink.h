#pragma once

#include "platform/db/DB.h"
#include "platform/db/DataSource.h"

#include <QPointer>
#include <QString>

#include <functional>

class TDataSet;
class TField;

// What one control sees of a data source. The notifications are virtual; a control overrides those
// it needs.
class TDataLink {
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return m_dataSource; }
    void SetDataSource(TDataSource* value);
    TDataSet* DataSet() const;
    // The data source is enabled and its dataset open.
    bool Active() const { return m_active; }
    // Active and the dataset in edit, insert or set-key state (and the link not read-only).
    bool Editing() const { return m_editing; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    // The records the control shows at once; the dataset keeps only the active one, so a control
    // showing more reads the others with TDataSet::FetchRecord.
    int BufferCount() const { return m_bufferCount; }
    void SetBufferCount(int value) { m_bufferCount = value > 0 ? value : 1; }
    // Index of the active record among the shown ones.
    int ActiveRecord() const { return 0; }
    // Puts the dataset into edit mode through the data source (AutoEdit); answers Editing.
    bool Edit();
    // Hands the control's pending edit to its field (deUpdateRecord).
    void UpdateRecord();

    // Called with every event the data source passes on.
    virtual void DataEvent(TDataEvent event, TField* field, int distance);
    // A record other than the active one changed behind the dataset (its object was changed
    // elsewhere): a control holding a copy of that record, named by its bookmark, reads it again.
    virtual void RecordRefreshed(const TBookmark& bookmark) { Q_UNUSED(bookmark); }
    // Tells the links of every data source of the dataset, unless its controls are disabled (they
    // hear of everything at once when enabled again).
    static void NotifyRecordRefreshed(const TDataSet& dataSet, const TBookmark& bookmark);

protected:
    // The dataset opened or closed (or the data source was enabled, disabled, rebound).
    virtual void ActiveChanged() {}
    // The dataset is about to post, cancel or move: a control hands over or drops what it holds.
    virtual void CheckBrowseMode() {}
    // Anything may have changed: records, their number, the current one.
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    // The cursor moved by distance records (negative: backwards).
    virtual void DataSetScrolled(int distance) {
        Q_UNUSED(distance);
        DataSetChanged();
    }
    virtual void EditingChanged() {}
    virtual void FocusControl(TField* field) { Q_UNUSED(field); }
    // Fields were added, removed or changed their look (label, width, format, visibility).
    virtual void LayoutChanged() { DataSetChanged(); }
    // A field of the current record changed; null: the whole record.
    virtual void RecordChanged(TField* field) { Q_UNUSED(field); }
    // The control's pending edit is to be written into its field now.
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    void UpdateState();
    void SetActive(bool value);
    void SetEditing(bool value);

    QPointer<TDataSource> m_dataSource;
    bool m_active = false;
    bool m_editing = false;
    bool m_readOnly = false;
    bool m_updating = false;
    int m_bufferCount = 1;
};

// The link of a control showing one field: it finds its field by name whenever the dataset opens or
// its layout changes, tells the control when that field (or the whole record) changes, and collects
// the control's edit when the dataset posts.
class TFieldDataLink : public TDataLink {
public:
    using TNotify = std::function<void()>;

    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& value);
    TField* Field() const { return m_field; }
    // The control may change the field now: not read-only, a field that can be modified.
    bool CanModify() const;
    // Puts the dataset into edit mode when the control starts changing the field; answers Editing.
    bool Edit();
    // Editing and the field can be modified.
    bool Editing() const { return m_fieldEditing; }
    // The control's text differs from the field: it is to be handed over before a post.
    bool Modified() const { return m_modified; }
    void SetModified() { m_modified = true; }
    // Drops the control's edit: the control shows the field again.
    void Reset();

    TNotify OnDataChange;
    TNotify OnUpdateData;
    TNotify OnEditingChange;
    TNotify OnActiveChange;
    std::function<void(TField* field)> OnFocusControl;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void FocusControl(TField* field) override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;

private:
    void UpdateField();
    void Call(const TNotify& event) {
        if (event) event();
    }

    QString m_fieldName;
    QPointer<TField> m_field;
    bool m_modified = false;
    bool m_fieldEditing = false;
};

// The link of a detail dataset to its master's data source: the detail follows the master's current
// record (the handler re-reads the detail rows) and is posted before the master moves.
class TDetailDataLink : public TDataLink {
public:
    explicit TDetailDataLink(TDataSet* detailDataSet = nullptr) : m_detail(detailDataSet) {}
    TDataSet* DetailDataSet() const { return m_detail; }
    void SetDetailDataSet(TDataSet* value) { m_detail = value; }
    // The master's fields (names separated by ";") whose change, not only a move, concerns the detail.
    const QString& MasterFields() const { return m_masterFields; }
    void SetMasterFields(const QString& value) { m_masterFields = value; }

    // Called when the master's current record may have changed (scroll, change, open).
    std::function<void()> OnMasterChange;
    // Called when the master closes or its data source is disabled.
    std::function<void()> OnMasterDisable;

protected:
    void ActiveChanged() override;
    void CheckBrowseMode() override;
    void DataSetChanged() override { MasterChanged(); }
    void DataSetScrolled(int distance) override;
    void RecordChanged(TField* field) override;

private:
    void MasterChanged();

    QPointer<TDataSet> m_detail;
    QString m_masterFields;
};
