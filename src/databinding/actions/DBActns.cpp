#include "databinding/actions/DBActns.h"

#include "controls/base/NVXGuard.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

#include <QApplication>
#include <QWidget>

// One dataset the action listens to: a link on the target data source, or on a data source of its own
// for a further dataset. Every event the link hears re-enables the action; the target itself is only
// looked for again on focus changes and when the action's own data source changes.
class TDataSetAction::TWatch : public TDataLink {
public:
    TWatch(TDataSetAction& action, TDataSource* source) : m_action(action) { SetDataSource(source); }
    TWatch(TDataSetAction& action, TDataSet* dataSet)
        : m_action(action), m_own(std::make_unique<TDataSource>()) {
        m_own->SetDataSet(dataSet);
        SetDataSource(m_own.get());
    }
    ~TWatch() override {
        // the action may be going away itself: it hears nothing more
        m_leaving = true;
        SetDataSource(nullptr);
    }

    void DataEvent(TDataEvent event, TField* field, int distance) override {
        TDataLink::DataEvent(event, field, distance);
        if (!m_leaving) m_action.UpdateEnabled();
    }

protected:
    // Also when the data source goes away under the link.
    void ActiveChanged() override {
        if (!m_leaving) m_action.UpdateEnabled();
    }

private:
    TDataSetAction& m_action;
    bool m_leaving = false;
    std::unique_ptr<TDataSource> m_own;
};

TDataSetAction::TDataSetAction(QObject* parent) : TAction(parent) {
    setEnabled(false);
    connect(this, &QAction::triggered, this, NVXGuard::Slot([this] { Execute(); }));
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, NVXGuard::Slot([this] {
                    if (!m_dataSource) retarget();
                }));
    // Deferred, so that a subclass's own update runs: a virtual call from here would reach only the base.
    QMetaObject::invokeMethod(this, NVXGuard::Slot([this] { Update(); }), Qt::QueuedConnection);
}

TDataSetAction::~TDataSetAction() = default;

void TDataSetAction::SetDataSource(TDataSource* value) {
    if (value == m_dataSource) return;
    m_dataSource = value;
    Update();
}

TDataSource* TDataSetAction::DataSourceOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property("DataSource");
        if (auto* source = qobject_cast<TDataSource*>(value.value<QObject*>())) return source;
    }
    return nullptr;
}

TDataSource* TDataSetAction::findTarget() const {
    TDataSource* source = m_dataSource ? m_dataSource.data() : DataSourceOf(QApplication::focusWidget());
    return source && HandlesTarget(source) ? source : nullptr;
}

TDataSource* TDataSetAction::Target() const {
    return findTarget();
}

bool TDataSetAction::HandlesTarget(const TDataSource* target) const {
    return target && target->DataSet();
}

TDataSet* TDataSetAction::GetDataSet(const TDataSource* target) {
    return target ? target->DataSet() : nullptr;
}

QList<TDataSet*> TDataSetAction::WatchedDataSets(const TDataSource*) const {
    return {};
}

void TDataSetAction::Update() {
    retarget();
}

void TDataSetAction::retarget() {
    // The data source is watched even when it has no dataset yet: the dataset it gets re-enables us.
    TDataSource* source = m_dataSource ? m_dataSource.data() : DataSourceOf(QApplication::focusWidget());
    m_watches.clear();
    m_target = source;
    if (source) {
        m_watches.push_back(std::make_unique<TWatch>(*this, source));
        if (HandlesTarget(source))
            for (TDataSet* dataSet : WatchedDataSets(source))
                if (dataSet != source->DataSet())
                    m_watches.push_back(std::make_unique<TWatch>(*this, dataSet));
    }
    UpdateEnabled();
}

void TDataSetAction::UpdateEnabled() {
    if (m_target && HandlesTarget(m_target))
        UpdateTarget(m_target);
    else
        setEnabled(false);
}

bool TDataSetAction::Execute() {
    TDataSource* target = findTarget();
    if (!target) return false;
    UpdateTarget(target);
    if (!isEnabled()) return false;
    ExecuteTarget(target);
    return true;
}
