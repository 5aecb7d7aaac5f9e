#pragma once

#include "persistence/object/VaultObject.h"

#include <functional>
#include <vector>

class TVaultObjectNotifiers;

using TVaultNotifyEvent = std::function<void(TVaultObject* object)>;
using TVaultObjectNotifyEvent =
    std::function<void(TVaultObject* object, TVaultObjectNotification notification)>;

// A listener on the changes, creations, disposals, refreshes, retrievals and stores of persistent
// objects of one class (and its descendants). It registers itself in its list on creation; the list
// owns it from then on, and deleting it takes it out of the list again.
//
// A handler may free any notifier, its own included, while a notification runs: the notifier being
// told stops at once (no later event or hook runs on it) and the list's walk goes on with the others.
// A handler that deletes its own notifier deletes its own closure with it and must not touch its captures
// afterwards; the list's Remove keeps a removed notifier until the walk ends, so it has no such limit.
class TVaultObjectNotifier {
public:
    // A null class means every persistent object; a null owner means the global list.
    explicit TVaultObjectNotifier(const ClassInfo* objectClass = nullptr, bool includeOwned = false,
                                  TVaultObjectNotifiers* owner = nullptr);
    virtual ~TVaultObjectNotifier();
    TVaultObjectNotifier(const TVaultObjectNotifier&) = delete;
    TVaultObjectNotifier& operator=(const TVaultObjectNotifier&) = delete;

    void Disable() { ++m_disableCount; }
    void Enable() {
        if (m_disableCount > 0) --m_disableCount;
    }
    bool Disabled() const { return m_disableCount > 0; }

    bool IncludeOwned() const { return m_includeOwned; }
    void SetIncludeOwned(bool value) { m_includeOwned = value; }
    const ClassInfo* ObjectClass() const;
    // The list the notifier is in; null once the global list is gone.
    TVaultObjectNotifiers* Owner() const { return m_list; }

    void Notify(TVaultObject* object, TVaultObjectNotification notification);

    TVaultObjectNotifyEvent OnNotify;
    TVaultNotifyEvent OnObjectChanged;
    TVaultNotifyEvent OnObjectCreated;
    TVaultNotifyEvent OnObjectDisposed;
    TVaultNotifyEvent OnObjectRefreshed;
    TVaultNotifyEvent OnObjectRetrieved;
    TVaultNotifyEvent OnObjectStored;

protected:
    // Here in the header, so that a walk runs it in place for a notifier of this very class.
    virtual bool IncludeObject(TVaultObject* object) { return m_includeOwned || !object->IsOwned(); }
    virtual void ObjectChanged(TVaultObject*) {}
    virtual void ObjectCreated(TVaultObject*) {}
    virtual void ObjectDisposed(TVaultObject*) {}
    virtual void ObjectRefreshed(TVaultObject*) {}
    virtual void ObjectRetrieved(TVaultObject*) {}
    virtual void ObjectStored(TVaultObject*) {}

private:
    friend class TVaultObjectNotifiers;
    // Inline, and defined in the source, the one place that calls it: a walk runs it in place for every
    // notifier. eventOf is the event that matches the notification.
    inline void NotifyOfClass(TVaultObject* object, const ClassInfo& objectClass,
                              TVaultObjectNotification notification,
                              TVaultNotifyEvent TVaultObjectNotifier::*eventOf);
    // The event that matches a notification, chosen once for a whole walk.
    static TVaultNotifyEvent TVaultObjectNotifier::*EventOf(TVaultObjectNotification notification);
    // OnNotify, the event, then the hook when asked, each only while the notifier is still there.
    void NotifyInSteps(TVaultObject* object, TVaultObjectNotification notification,
                       const TVaultNotifyEvent& event, bool hook);
    // Whether the notifier is still there to be told, shared with every Notify running on it: the
    // destructor (or a removal during a walk) marks it gone, and the last of them frees the record.
    struct Life {
        int holders = 1;
        bool gone = false;
    };
    void StopRuns() { m_life->gone = true; }

    int m_disableCount = 0;
    bool m_includeOwned = false;
    const ClassInfo* m_objectClass = nullptr;
    TVaultObjectNotifiers* m_list = nullptr;
    Life* m_life = new Life;
};

// A list of notifiers that passes each notification to every one of them. The list owns its notifiers.
// While a walk runs, positions stay put: a notifier taken out leaves a null that is packed away when
// the outermost walk ends, and a removed notifier is freed only then, so a handler that removes its own
// notifier is never left running inside a freed one.
class TVaultObjectNotifiers {
public:
    // A null class means every persistent object.
    explicit TVaultObjectNotifiers(const ClassInfo* objectClass = nullptr);
    virtual ~TVaultObjectNotifiers();
    TVaultObjectNotifiers(const TVaultObjectNotifiers&) = delete;
    TVaultObjectNotifiers& operator=(const TVaultObjectNotifiers&) = delete;

    int Count() const { return int(m_items.size()); }
    // Null at a position emptied during a running walk.
    TVaultObjectNotifier* Items(int index) const { return m_items.at(size_t(index)); }
    const ClassInfo* ObjectClass() const;

    // The index the item got; -1 when AcceptItem refuses it (the item stays with the caller then).
    int Add(TVaultObjectNotifier* item);
    // Takes the item out and frees it; the index it had, or -1 when it is not in the list.
    int Remove(TVaultObjectNotifier* item);
    // Takes the item out without freeing it; nothing when it is not in the list.
    void Extract(TVaultObjectNotifier* item);

    void Disable() { ++m_disableCount; }
    void Enable() {
        if (m_disableCount > 0) --m_disableCount;
    }
    bool Disabled() const { return m_disableCount > 0; }

    void Notify(TVaultObject* object, TVaultObjectNotification notification);

    // Lets every notifier go without freeing it: for a list that is going away while its listeners,
    // who own the notifiers' lifetime, may still be around.
    void DetachAll();

protected:
    virtual bool AcceptItem(TVaultObjectNotifier*) { return true; }

private:
    int indexOf(const TVaultObjectNotifier* item) const;
    // Frees what was removed during the walks and drops the emptied positions.
    void pack();

    int m_notifyingCount = 0;
    int m_disableCount = 0;
    // Whether a walk left an emptied position (and perhaps a removed notifier) for pack.
    bool m_emptied = false;
    const ClassInfo* m_objectClass = nullptr;
    std::vector<TVaultObjectNotifier*> m_items;
    std::vector<TVaultObjectNotifier*> m_removed;
};

namespace VaultObjectNotifiers {
// The list every persistent object's notifications go to; null after shutdown.
TVaultObjectNotifiers* Global();
} // namespace VaultObjectNotifiers
