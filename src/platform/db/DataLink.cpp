/*
 * Connects a control or a detail dataset to a data source. A link enters itself in the source's
 * list, and DataEvent sorts the events it receives into virtual calls. The active and editing
 * flags are derived from the source's state in UpdateState, and their virtual calls run only when
 * a flag really changes. The field link adds a field found by name and a modified mark that
 * decides whether the control's edit is collected. The detail link turns opening, scrolling and
 * relevant changes of the master into one handler call.
 */
#include "platform/db/DataLink.h"

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

// ---------------------------------------------------------------------------------------------
// TDataLink

TDataLink::TDataLink() = default;

// Only leaves the source's list: no notification is sent, as the derived part of the link is
// already destroyed here.
TDataLink::~TDataLink() {
    if (m_dataSource) m_dataSource->m_links.removeAll(this);
}

void TDataLink::NotifyRecordRefreshed(const TDataSet& dataSet, const TBookmark& bookmark) {
    if (dataSet.ControlsDisabled()) return;
    // a link told may close or rebind a data source: the walk goes over the list as it was
    QList<TDataSource*> sources = dataSet.DataSources();
    for (TDataSource* source : sources) {
        if (!source->Enabled()) continue;
        // The copy is walked while each link is looked up again in the live list; contains
        // compares pointers only, so a link that left or was destroyed meanwhile is not called.
        const QList<TDataLink*> links = source->DataLinks();
        for (TDataLink* link : links)
            if (source->DataLinks().contains(link)) link->RecordRefreshed(bookmark);
    }
}

void TDataLink::SetDataSource(TDataSource* value) {
    if (value == m_dataSource) return;
    if (m_dataSource) m_dataSource->m_links.removeAll(this);
    m_dataSource = value;
    if (value) value->m_links.append(this);
    UpdateState();
}

TDataSet* TDataLink::DataSet() const {
    return m_dataSource ? m_dataSource->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool value) {
    if (value == m_readOnly) return;
    m_readOnly = value;
    UpdateState();
}

void TDataLink::UpdateState() {
    // Active goes first: it lets a field link find its field, on which its own editing flag
    // depends.
    SetActive(m_dataSource && m_dataSource->State() != dsInactive);
    SetEditing(m_dataSource && DB::IsEditMode(m_dataSource->State()) && !m_readOnly);
}

void TDataLink::SetActive(bool value) {
    if (value == m_active) return;
    m_active = value;
    ActiveChanged();
}

void TDataLink::SetEditing(bool value) {
    if (value == m_editing) return;
    m_editing = value;
    EditingChanged();
}

bool TDataLink::Edit() {
    if (m_dataSource && !m_readOnly) m_dataSource->Edit();
    return m_editing;
}

void TDataLink::UpdateRecord() {
    m_updating = true;
    try {
        UpdateData();
    } catch (...) {
        // Cleared on a throw too, or the link would go on ignoring field and record changes.
        m_updating = false;
        throw;
    }
    m_updating = false;
}

void TDataLink::DataEvent(TDataEvent event, TField* field, int distance) {
    // Handled before the active test, since this event is what can make an inactive link active.
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (!m_active) return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        // a control handing over its own edit does not hear it back
        if (!m_updating) RecordChanged(field);
        break;
    case deDataSetChange:
        DataSetChanged();
        break;
    case deDataSetScroll:
        DataSetScrolled(distance);
        break;
    case deLayoutChange:
        LayoutChanged();
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl:
        FocusControl(field);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// TFieldDataLink

void TFieldDataLink::SetFieldName(const QString& value) {
    if (value == m_fieldName) return;
    m_fieldName = value;
    UpdateField();
}

void TFieldDataLink::UpdateField() {
    TField* field = nullptr;
    if (Active() && !m_fieldName.isEmpty()) field = DataSet()->FindField(m_fieldName);
    // The same field object ends the call without any notification; an inactive link or an empty
    // name gives null, so closing lets go of the field.
    if (field == m_field) return;
    m_field = field;
    // Comes before RecordChanged so that the OnDataChange handler already sees the right Editing
    // value.
    EditingChanged();
    RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const {
    return !ReadOnly() && m_field && m_field->CanModify();
}

bool TFieldDataLink::Edit() {
    if (CanModify()) TDataLink::Edit();
    return m_fieldEditing;
}

void TFieldDataLink::Reset() {
    RecordChanged(nullptr);
}

void TFieldDataLink::ActiveChanged() {
    UpdateField();
    Call(OnActiveChange);
}

void TFieldDataLink::EditingChanged() {
    const bool editing = TDataLink::Editing() && CanModify();
    if (editing == m_fieldEditing) return;
    m_fieldEditing = editing;
    Call(OnEditingChange);
}

void TFieldDataLink::FocusControl(TField* field) {
    if (field && field == m_field && OnFocusControl) OnFocusControl(field);
}

void TFieldDataLink::LayoutChanged() {
    UpdateField();
}

void TFieldDataLink::RecordChanged(TField* field) {
    if (field && field != m_field) return;
    Call(OnDataChange);
    // Cleared after the handler, so a SetModified called while the control loads its text does not
    // count as an edit.
    m_modified = false;
}

void TFieldDataLink::UpdateData() {
    if (!m_modified) return;
    if (m_field) Call(OnUpdateData);
    // Not reached when the handler throws: the edit stays marked and is offered again at the next
    // update.
    m_modified = false;
}

// ---------------------------------------------------------------------------------------------
// TDetailDataLink

void TDetailDataLink::MasterChanged() {
    if (OnMasterChange) OnMasterChange();
}

void TDetailDataLink::ActiveChanged() {
    if (Active())
        MasterChanged();
    else if (OnMasterDisable)
        OnMasterDisable();
}

void TDetailDataLink::CheckBrowseMode() {
    if (m_detail && m_detail->Active()) m_detail->CheckBrowseMode();
}

void TDetailDataLink::DataSetScrolled(int) {
    MasterChanged();
}

// With master fields "Id;Name" a change of "name" calls the handler and one of "Price" does not; a
// null field, meaning the whole record, calls it regardless of the list.
void TDetailDataLink::RecordChanged(TField* field) {
    if (!field) {
        MasterChanged();
        return;
    }
    for (const QString& name : DB::SplitFieldNames(m_masterFields))
        if (QString::compare(name, field->FieldName(), Qt::CaseInsensitive) == 0) {
            MasterChanged();
            return;
        }
}
