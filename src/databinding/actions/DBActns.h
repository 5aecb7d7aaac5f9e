#pragma once

#include "controls/base/NVXActions.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// The base of the actions that work on a dataset: navigating, editing, searching, storing. An action
// works on a data source, its target: its own DataSource when it has one, else the data source of the
// widget that has the focus or, when that widget has none, of its nearest ancestor that has one (a
// widget tells its data source through a property "DataSource"). Without a target with a dataset the
// action is disabled.
//
// The enabling is kept up to date by events, never by polling: the action listens to its target's
// dataset (and to the further datasets it concerns) and, without a DataSource of its own, to the
// application's focus changes. Triggering the action (a menu, a toolbar, its shortcut) executes it on
// its target; an error is reported, never thrown through the event loop.
class TDataSetAction : public TAction {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
public:
    // What BeforeExecute receives: the action and its target data source.
    using TTargetNotifyEvent = std::function<void(TDataSetAction* sender, TDataSource* target)>;

    explicit TDataSetAction(QObject* parent = nullptr);
    ~TDataSetAction() override;

    TDataSource* DataSource() const { return m_dataSource; }
    void SetDataSource(TDataSource* value);

    // The data source the action works on now; null when there is none with a dataset it handles.
    TDataSource* Target() const;
    // The data source a widget shows: its own "DataSource", else its nearest ancestor's.
    static TDataSource* DataSourceOf(const QWidget* widget);

    // Whether the action can work on the data source: by default, one with a dataset.
    virtual bool HandlesTarget(const TDataSource* target) const;
    // Enables the action for the state of the target's dataset.
    virtual void UpdateTarget(TDataSource* target) = 0;
    // Does the action's work on the target; raises what the work raises.
    virtual void ExecuteTarget(TDataSource* target) = 0;

    // Looks for the target again and enables the action for it.
    void Update();
    // Executes the action on its target now, when it is enabled for it; answers whether it ran. Errors are
    // raised to the caller.
    bool Execute();

protected:
    static TDataSet* GetDataSet(const TDataSource* target);
    // Datasets besides the target's whose changes may change the enabling; none by default.
    virtual QList<TDataSet*> WatchedDataSets(const TDataSource* target) const;
    // Enables the action for its present target (disabled without one).
    void UpdateEnabled();

private:
    class TWatch;
    void retarget();
    TDataSource* findTarget() const;

    QPointer<TDataSource> m_dataSource;
    QPointer<TDataSource> m_target;
    // Listens to the target and to the watched datasets.
    std::vector<std::unique_ptr<TWatch>> m_watches;
};
