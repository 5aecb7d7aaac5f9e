#pragma once

#include "platform/db/DB.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class TDataLink;
class TDataSet;
class TField;

// The connection between a dataset and the controls that show it: a dataset tells its data sources
// of every change, a data source tells its links (one per control) and its own events.
class TDataSource : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool AutoEdit READ AutoEdit WRITE SetAutoEdit)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)

public:
    using TDataChangeEvent = std::function<void(TDataSource* sender, TField* field)>;
    using TNotifyEvent = std::function<void(TDataSource* sender)>;

    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* value);
    // Whether a control's edit puts a browsing dataset into edit mode.
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool value) { m_autoEdit = value; }
    // A disabled data source tells its links that the dataset is inactive.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // The dataset's state, dsInactive without an (enabled) dataset.
    TDataSetState State() const { return m_state; }
    // Puts the dataset into edit mode when AutoEdit allows and it is browsing.
    void Edit();
    const QList<TDataLink*>& DataLinks() const { return m_links; }

    // Field is the changed field, or null when the whole record or dataset changed.
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnStateChange;
    // The controls are to hand over their pending edits.
    TNotifyEvent OnUpdateData;

private:
    friend class TDataSet;
    friend class TDataLink;
    void DataEvent(TDataEvent event, TField* field, int distance);
    void NotifyLinks(TDataEvent event, TField* field, int distance);
    void UpdateState();

    QPointer<TDataSet> m_dataSet;
    bool m_autoEdit = true;
    bool m_enabled = true;
    TDataSetState m_state = dsInactive;
    QList<TDataLink*> m_links;
};
