#include "persistence/object/VaultObjectNotifiers.h"

#include <algorithm>
#include <typeinfo>

// --- notifier ------------------------------------------------------------------------------------------

TVaultObjectNotifier::TVaultObjectNotifier(const ClassInfo* objectClass, bool includeOwned,
                                           TVaultObjectNotifiers* owner)
    : m_includeOwned(includeOwned), m_objectClass(objectClass) {
    if (!owner) owner = VaultObjectNotifiers::Global();
    if (owner) owner->Add(this);
}

TVaultObjectNotifier::~TVaultObjectNotifier() {
    StopRuns();
    if (--m_life->holders == 0) delete m_life;
    if (m_list) m_list->Extract(this);
}

const ClassInfo* TVaultObjectNotifier::ObjectClass() const {
    return m_objectClass ? m_objectClass : &TVaultObject::StaticClassInfo();
}

TVaultNotifyEvent TVaultObjectNotifier::*
TVaultObjectNotifier::EventOf(TVaultObjectNotification notification) {
    switch (notification) {
    case TVaultObjectNotification::onChanged:
        return &TVaultObjectNotifier::OnObjectChanged;
    case TVaultObjectNotification::onCreated:
        return &TVaultObjectNotifier::OnObjectCreated;
    case TVaultObjectNotification::onDisposed:
        return &TVaultObjectNotifier::OnObjectDisposed;
    case TVaultObjectNotification::onRefreshed:
        return &TVaultObjectNotifier::OnObjectRefreshed;
    case TVaultObjectNotification::onRetrieved:
        return &TVaultObjectNotifier::OnObjectRetrieved;
    case TVaultObjectNotification::onStored:
        break;
    }
    return &TVaultObjectNotifier::OnObjectStored;
}

void TVaultObjectNotifier::NotifyInSteps(TVaultObject* object, TVaultObjectNotification notification,
                                         const TVaultNotifyEvent& event, bool hook) {
    // Every step may free this notifier; after that only the life record may be touched.
    struct Hold {
        Life* life;
        ~Hold() {
            if (--life->holders == 0) delete life;
        }
    } hold{m_life};
    ++hold.life->holders;
    if (OnNotify) OnNotify(object, notification);
    if (hold.life->gone) return;
    if (event) event(object);
    if (hold.life->gone || !hook) return;
    switch (notification) {
    case TVaultObjectNotification::onChanged:
        ObjectChanged(object);
        break;
    case TVaultObjectNotification::onCreated:
        ObjectCreated(object);
        break;
    case TVaultObjectNotification::onDisposed:
        ObjectDisposed(object);
        break;
    case TVaultObjectNotification::onRefreshed:
        ObjectRefreshed(object);
        break;
    case TVaultObjectNotification::onRetrieved:
        ObjectRetrieved(object);
        break;
    case TVaultObjectNotification::onStored:
        ObjectStored(object);
        break;
    }
}

inline void TVaultObjectNotifier::NotifyOfClass(TVaultObject* object, const ClassInfo& objectClass,
                                                TVaultObjectNotification notification,
                                                TVaultNotifyEvent TVaultObjectNotifier::*eventOf) {
    // Every object told is persistent, so no filter and the object's own class need no walk up the classes.
    const bool ofClass =
        !m_objectClass || &objectClass == m_objectClass || objectClass.InheritsFrom(m_objectClass);
    // A notifier taken out by Remove is only waiting to be freed.
    if (Disabled() || m_life->gone || !ofClass) return;
    // Most notifiers are of this very class (every exposer's is): their filter and hooks are the base's,
    // known here, so they are decided without the virtual calls, which cost more than a listener's own
    // handler. The type is read where the calls would be dispatched, so a subclass still being built or
    // torn down is treated as the calls would treat it.
    const bool ownClass = &typeid(*this) == &typeid(TVaultObjectNotifier);
    if (!(ownClass ? TVaultObjectNotifier::IncludeObject(object) : IncludeObject(object))) return;
    const TVaultNotifyEvent& event = this->*eventOf;
    if (ownClass && !OnNotify) {
        // The event is the last step, so nothing touches this notifier after it, even if it frees it.
        if (event) event(object);
        return;
    }
    NotifyInSteps(object, notification, event, !ownClass);
}

void TVaultObjectNotifier::Notify(TVaultObject* object, TVaultObjectNotification notification) {
    if (object) NotifyOfClass(object, object->ClassType(), notification, EventOf(notification));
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
        m_emptied = true;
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
    if (m_notifyingCount > 0) {
        m_items[size_t(index)] = nullptr;
        m_emptied = true;
    } else
        m_items.erase(m_items.begin() + index);
}

void TVaultObjectNotifiers::DetachAll() {
    for (TVaultObjectNotifier* item : m_items)
        if (item) item->m_list = nullptr;
    m_items.clear();
}

void TVaultObjectNotifiers::pack() {
    // Most walks take nobody out: they end without a pass over the list.
    if (!m_emptied) return;
    m_emptied = false;
    std::erase(m_items, nullptr);
    std::vector<TVaultObjectNotifier*> removed;
    removed.swap(m_removed);
    for (TVaultObjectNotifier* item : removed)
        delete item;
}

void TVaultObjectNotifiers::Notify(TVaultObject* object, TVaultObjectNotification notification) {
    if (Disabled() || !object) return;
    // The class is asked once for the whole walk; every object told is persistent, so a list of every
    // class needs no walk up the classes.
    const ClassInfo& objectClass = object->ClassType();
    if (m_objectClass && !objectClass.InheritsFrom(m_objectClass)) return;
    ++m_notifyingCount;
    // Notifiers added during the walk are not told; positions never move while it runs.
    const size_t count = m_items.size();
    const auto eventOf = TVaultObjectNotifier::EventOf(notification);
    try {
        for (size_t i = 0; i < count; ++i)
            if (TVaultObjectNotifier* item = m_items[i])
                item->NotifyOfClass(object, objectClass, notification, eventOf);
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
