#include "persistence/object/VaultObjectNotifiers.h"

#include <algorithm>

// --- notifier ------------------------------------------------------------------------------------------

TVaultObjectNotifier::TVaultObjectNotifier(const ClassInfo* objectClass, bool includeOwned,
                                           TVaultObjectNotifiers* owner)
    : m_includeOwned(includeOwned), m_objectClass(objectClass) {
    if (!owner) owner = VaultObjectNotifiers::Global();
    if (owner) owner->Add(this);
}

TVaultObjectNotifier::~TVaultObjectNotifier() {
    StopRuns();
    if (m_list) m_list->Extract(this);
}

void TVaultObjectNotifier::StopRuns() {
    for (Run* run = m_runs; run; run = run->outer)
        run->stopped = true;
    // No stopped run restores itself, so none of them may be reached from here any more.
    m_runs = nullptr;
}

const ClassInfo* TVaultObjectNotifier::ObjectClass() const {
    return m_objectClass ? m_objectClass : &TVaultObject::StaticClassInfo();
}

bool TVaultObjectNotifier::IncludeObject(TVaultObject* object) {
    return m_includeOwned || !object->IsOwned();
}

void TVaultObjectNotifier::Notify(TVaultObject* object, TVaultObjectNotification notification) {
    if (Disabled() || !object || !object->InheritsFrom(*ObjectClass()) || !IncludeObject(object)) return;
    Run run{m_runs};
    m_runs = &run;
    // Every step may free this notifier; after that only the local run record may be touched.
    const auto step = [&](auto&& call) {
        if (!run.stopped) call();
    };
    step([&] {
        if (OnNotify) OnNotify(object, notification);
    });
    const auto tell = [&](const TVaultNotifyEvent& event, void (TVaultObjectNotifier::*hook)(TVaultObject*)) {
        step([&] {
            if (event) event(object);
        });
        step([&] { (this->*hook)(object); });
    };
    switch (notification) {
    case TVaultObjectNotification::onChanged:
        tell(OnObjectChanged, &TVaultObjectNotifier::ObjectChanged);
        break;
    case TVaultObjectNotification::onCreated:
        tell(OnObjectCreated, &TVaultObjectNotifier::ObjectCreated);
        break;
    case TVaultObjectNotification::onDisposed:
        tell(OnObjectDisposed, &TVaultObjectNotifier::ObjectDisposed);
        break;
    case TVaultObjectNotification::onRefreshed:
        tell(OnObjectRefreshed, &TVaultObjectNotifier::ObjectRefreshed);
        break;
    case TVaultObjectNotification::onRetrieved:
        tell(OnObjectRetrieved, &TVaultObjectNotifier::ObjectRetrieved);
        break;
    case TVaultObjectNotification::onStored:
        tell(OnObjectStored, &TVaultObjectNotifier::ObjectStored);
        break;
    }
    if (!run.stopped) m_runs = run.outer;
}

// --- list ----------------------------------------------------------------------------------------------

TVaultObjectNotifiers::TVaultObjectNotifiers(const ClassInfo* objectClass) : m_objectClass(objectClass) {}

TVaultObjectNotifiers::~TVaultObjectNotifiers() {
    // Each notifier forgets the list first, so its destructor does not reach back into this one.
    std::vector<TVaultObjectNotifier*> items;
    items.swap(m_items);
    items.insert(items.end(), m_removed.begin(), m_removed.end());
    m_removed.clear();
    for (TVaultObjectNotifier* item : items) {
        if (!item) continue;
        item->m_list = nullptr;
        delete item;
    }
}

const ClassInfo* TVaultObjectNotifiers::ObjectClass() const {
    return m_objectClass ? m_objectClass : &TVaultObject::StaticClassInfo();
}

int TVaultObjectNotifiers::indexOf(const TVaultObjectNotifier* item) const {
    if (!item) return -1;
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : int(it - m_items.begin());
}

int TVaultObjectNotifiers::Add(TVaultObjectNotifier* item) {
    if (!item || !AcceptItem(item)) return -1;
    // A notifier is in one list at a time.
    if (item->m_list && item->m_list != this) item->m_list->Extract(item);
    if (const int index = indexOf(item); index >= 0) return index;
    item->m_list = this;
    m_items.push_back(item);
    return int(m_items.size()) - 1;
}

int TVaultObjectNotifiers::Remove(TVaultObjectNotifier* item) {
    const int index = indexOf(item);
    if (index < 0) return -1;
    item->m_list = nullptr;
    if (m_notifyingCount > 0) {
        m_items[size_t(index)] = nullptr;
        item->StopRuns();
        m_removed.push_back(item);
    } else {
        m_items.erase(m_items.begin() + index);
        delete item;
    }
    return index;
}

void TVaultObjectNotifiers::Extract(TVaultObjectNotifier* item) {
    const int index = indexOf(item);
    if (index < 0) return;
    item->m_list = nullptr;
    if (m_notifyingCount > 0)
        m_items[size_t(index)] = nullptr;
    else
        m_items.erase(m_items.begin() + index);
}

void TVaultObjectNotifiers::DetachAll() {
    for (TVaultObjectNotifier* item : m_items)
        if (item) item->m_list = nullptr;
    m_items.clear();
}

void TVaultObjectNotifiers::pack() {
    std::erase(m_items, nullptr);
    std::vector<TVaultObjectNotifier*> removed;
    removed.swap(m_removed);
    for (TVaultObjectNotifier* item : removed)
        delete item;
}

void TVaultObjectNotifiers::Notify(TVaultObject* object, TVaultObjectNotification notification) {
    if (Disabled() || !object || !object->InheritsFrom(*ObjectClass())) return;
    ++m_notifyingCount;
    // Notifiers added during the walk are not told; positions never move while it runs.
    const size_t count = m_items.size();
    try {
        for (size_t i = 0; i < count; ++i)
            if (TVaultObjectNotifier* item = m_items[i]) item->Notify(object, notification);
    } catch (...) {
        if (--m_notifyingCount == 0) pack();
        throw;
    }
    if (--m_notifyingCount == 0) pack();
}

// --- the global list -----------------------------------------------------------------------------------

namespace {
// Plain pointers: they stay readable while static objects are destroyed, so a persistent object freed
// that late finds the list gone instead of a destroyed one.
TVaultObjectNotifiers* g_global = nullptr;
bool g_shutDown = false;

// Listeners own their notifiers' lifetime and may outlive the framework: shutdown lets their notifiers go
// without freeing them.
struct GlobalShutdown {
    ~GlobalShutdown() {
        TVaultObjectNotifiers* global = g_global;
        g_global = nullptr;
        g_shutDown = true;
        global->DetachAll();
        delete global;
    }
};
} // namespace

namespace VaultObjectNotifiers {
TVaultObjectNotifiers* Global() {
    if (!g_global && !g_shutDown) {
        g_global = new TVaultObjectNotifiers();
        static GlobalShutdown shutdown;
    }
    return g_global;
}
} // namespace VaultObjectNotifiers
