/*
 * Passes a dataset's events on, first to the links and then to the handlers. m_state holds the
 * last state told to the links, dsInactive while disabled or without a dataset. UpdateState
 * recomputes it after each change of dataset or Enabled and on deUpdateState; the other events
 * pass only while it is not dsInactive.
 */
#include "platform/db/DataSource.h"

#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

// ---------------------------------------------------------------------------------------------
// TDataSource

TDataSource::TDataSource(QObject* parent) : QObject(parent) {}

TDataSource::~TDataSource() {
    if (m_dataSet) m_dataSet->m_dataSources.removeAll(this);
    m_dataSet = nullptr;
    const QList<TDataLink*> links = m_links;
    for (TDataLink* link : links)
        link->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet* value) {
    if (value == m_dataSet) return;
    if (m_dataSet) {
        // The links leave the old dataset first, even for another one in the same state: a link
        // must never keep the fields of a dataset it no longer shows.
        m_dataSet->m_dataSources.removeAll(this);
        // Without a dataset UpdateState arrives at dsInactive. A direct swap of two browsing
        // datasets would find equal states and tell the links nothing.
        m_dataSet = nullptr;
        UpdateState();
    }
    m_dataSet = value;
    if (value) value->m_dataSources.append(this);
    UpdateState();
}

void TDataSource::SetEnabled(bool value) {
    if (value == m_enabled) return;
    m_enabled = value;
    UpdateState();
}

void TDataSource::UpdateState() {
    const TDataSetState state = m_enabled && m_dataSet ? m_dataSet->State() : dsInactive;
    if (state == m_state) return;
    const TDataSetState prior = m_state;
    m_state = state;
    NotifyLinks(deUpdateState, nullptr, 0);
    if (OnStateChange) OnStateChange(this);
    // Leaving dsInactive brings a whole new record, hence the null field; dsBrowse to dsEdit gives
    // OnStateChange alone.
    if (prior == dsInactive && OnDataChange) OnDataChange(this, nullptr);
}

void TDataSource::Edit() {
    if (m_autoEdit && m_state == dsBrowse && m_dataSet) m_dataSet->Edit();
}

void TDataSource::NotifyLinks(TDataEvent event, TField* field, int distance) {
    // The loop runs over a copy, as a link may change m_links while it is told; one removed
    // meanwhile is skipped.
    const QList<TDataLink*> links = m_links;
    for (TDataLink* link : links)
        if (m_links.contains(link)) link->DataEvent(event, field, distance);
}

void TDataSource::DataEvent(TDataEvent event, TField* field, int distance) {
    // Handled ahead of the inactive test, since this event is what leads out of dsInactive.
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (m_state == dsInactive) return;
    NotifyLinks(event, field, distance);
    switch (event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange) OnDataChange(this, event == deFieldChange ? field : nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData) OnUpdateData(this);
        break;
    default:
        break;
    }
}
