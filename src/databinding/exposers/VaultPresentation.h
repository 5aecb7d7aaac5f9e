#pragma once

#include "persistence/object/VaultObject.h"
#include "persistence/query/VaultQuery.h"
#include "persistence/stream/VaultPropPaths.h"
#include "platform/ClassRegistry.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TVaultConnector;
class TVaultAccessor;

enum class TVaultAccessMode { amObject, amContent };
enum class TVaultChangeType { ctAppearance, ctData };

// How FindObject compares key values: the property matcher's own options.
using TVaultCompareOptions = VaultPropPaths::TVaultMatchOptions;
inline constexpr TVaultCompareOptions coCaseInsensitive = VaultPropPaths::moCaseInsensitive;
inline constexpr TVaultCompareOptions coPartial = VaultPropPaths::moPartial;

using TVaultChangeEvent = std::function<void(TVaultAccessor* sender, TVaultChangeType changeType)>;
// Compare starts at 0; below 0 puts object1 first, above 0 object2.
using TVaultCompareObjectsEvent =
    std::function<void(TVaultAccessor* sender, TObject* object1, TObject* object2, int& compare)>;
using TVaultLimitObjectsEvent = std::function<void(TVaultAccessor* sender, TObject* object, bool& accept)>;

// Uniform access to the objects behind an exposer's records, whatever the exposed subject is: one
// object, a persistent object's container, a query's result. It counts the objects, answers the one at
// an index, finds, adds, inserts, removes and creates objects, and may keep a view of them: limited by
// OnLimit, sorted by OnCompare, built under OnProgress. While altered (limited, sorted or with a
// progress handler) every index-based question goes to the view, otherwise straight to the subject.
//
// The base class serves any object: one record, the subject itself.
class TVaultAccessor : public TObject {
    COURTLOG_CLASSINFO(TVaultAccessor)
public:
    explicit TVaultAccessor(TObject* subject);
    ~TVaultAccessor() override;
    TVaultAccessor(const TVaultAccessor&) = delete;
    TVaultAccessor& operator=(const TVaultAccessor&) = delete;

    // The class of subject this accessor class serves (the registry matches it exactly).
    static const ClassInfo& SubjectClass() { return TObject::StaticClassInfo(); }

    // --- settings -------------------------------------------------------------------------------
    // Raises "Subject unassigned" when there is none.
    TObject* Subject() const;
    bool HasSubject() const { return m_subject != nullptr; }
    const QString& ContainerName() const { return m_containerName; }
    void SetContainerName(const QString& value);
    TVaultAccessMode Mode() const { return GetMode(); }
    void SetMode(TVaultAccessMode value);
    bool InContent() const { return GetMode() == TVaultAccessMode::amContent; }
    // The explicit class wins; else the class registered under ObjectClassName (or the subject's own
    // idea of it), cached; else, in content mode or without a subject, InternalGetObjectClass; else the
    // subject's class. A name that is not registered raises "Class %s not registered".
    const ClassInfo* ObjectClass();
    void SetObjectClass(const ClassInfo* value);
    QString ObjectClassName() const;
    void SetObjectClassName(const QString& value);
    bool Limited() const { return m_limited; }
    void SetLimited(bool value);
    bool Sorted() const { return m_sorted; }
    void SetSorted(bool value);
    bool Altered() const { return m_limited || m_sorted || bool(m_onProgress); }
    TVaultConnector* Connector() const { return GetConnector(); }
    bool IsChanged() { return InternalGetIsChanged(); }

    // --- events ---------------------------------------------------------------------------------
    TVaultChangeEvent OnChange;
    const TVaultCompareObjectsEvent& OnCompare() const { return m_onCompare; }
    void SetOnCompare(TVaultCompareObjectsEvent handler);
    const TVaultLimitObjectsEvent& OnLimit() const { return m_onLimit; }
    void SetOnLimit(TVaultLimitObjectsEvent handler);
    // Called with the count reached while the view is built; answering false ends the view there.
    const TVaultProgressEvent& OnProgress() const { return m_onProgress; }
    void SetOnProgress(TVaultProgressEvent handler);

    // --- objects --------------------------------------------------------------------------------
    int ObjectCount() { return GetObjectCount(); }
    // The subject's own count, whatever the view holds.
    int TotalCount() { return InternalGetObjectCount(); }
    TObject* Objects(int index) { return GetObjects(index); }
    TObject* GetObjects(int index);
    int IndexOfObject(TObject* object);
    int IndexOfInstance(TObject* instance);
    int AddObject(TObject* object);
    int InsertObject(int index, TObject* object);
    int RemoveObject(TObject* object);
    void ReleaseObject(TObject* object) { InternalReleaseObject(object); }
    TObject* CreateObject() { return InternalCreateObject(); }
    void ApplyChanges() { InternalApplyChanges(); }
    void Clear();
    // The index of the first object (in GetObjects order) whose properties match: several paths are
    // separated by ";" and take a QVariantList of values. -1 when none matches.
    int FindObject(const QString& keyFields, const QVariant& keyValues, TVaultCompareOptions options);
    // Moves the object to where it now belongs in the view; -1 when not altered or not in the view.
    int RepositionObject(TObject* object);

    // --- changes --------------------------------------------------------------------------------
    void Refresh();
    void RefreshObjects() { InternalRefreshObjects(); }
    void RefreshView();
    void Reset() { ClearView(); }
    void ChangedAppearance();
    void ChangedClass();
    void ChangedData() { Changed(TVaultChangeType::ctData); }
    void DisableChanges() { ++m_changesDisabledCount; }
    void EnableChanges() {
        if (m_changesDisabledCount > 0) --m_changesDisabledCount;
    }
    bool ChangesDisabled() const { return m_changesDisabledCount > 0; }

protected:
    virtual void Changed(TVaultChangeType changeType);
    virtual TVaultConnector* GetConnector() const { return nullptr; }
    virtual TVaultAccessMode GetMode() const { return m_mode; }
    virtual int GetObjectCount();

    // The view: built on first use, dropped on every change. Descendants may keep it in their own form
    // and then override every one of these.
    void EnsureView();
    bool HasView() const { return m_viewBuilt; }
    virtual void ClearView();
    virtual int ViewCount() const { return int(m_view.size()); }
    virtual int InternalAddToView(TObject* object);
    virtual void InternalInsertInView(int index, TObject* object);
    virtual int InternalRemoveFromView(TObject* object);
    virtual TObject* InternalGetViewObjects(int index);
    virtual int InternalViewIndexOf(TObject* object);
    virtual int InternalViewIndexOfInstance(TObject* instance) { return InternalViewIndexOf(instance); }
    // Adds an object to the view where the limit and the order put it: at position when there is no
    // order (-1: at the end). The view index, or -1 when the object is not admitted.
    int AddToView(TObject* object, int position = -1);

    // The raw access to the subject.
    virtual int InternalAddObject(TObject*) { return -1; }
    virtual void InternalApplyChanges() {}
    virtual void InternalClear() {}
    virtual TObject* InternalCreateObject();
    virtual bool InternalGetIsChanged() { return false; }
    virtual const ClassInfo* InternalGetObjectClass() { return &TObject::StaticClassInfo(); }
    virtual QString InternalGetObjectClassName() const { return {}; }
    virtual int InternalGetObjectCount() { return 1; }
    virtual TObject* InternalGetObjects(int) { return m_subject; }
    virtual int InternalIndexOfInstance(TObject* instance) { return InternalIndexOfObject(instance); }
    virtual int InternalIndexOfObject(TObject* object) { return object && object == m_subject ? 0 : -1; }
    virtual int InternalInsertObject(int, TObject*) { return -1; }
    virtual void InternalRefreshObjects() {}
    virtual void InternalReleaseObject(TObject*) {}
    virtual int InternalRemoveObject(TObject*) { return -1; }

private:
    TObject* m_subject;
    const ClassInfo* m_cachedClass = nullptr;
    const ClassInfo* m_objectClass = nullptr;
    int m_changesDisabledCount = 0;
    QString m_containerName;
    QString m_objectClassName;
    TVaultAccessMode m_mode = TVaultAccessMode::amObject;
    bool m_limited = false;
    bool m_sorted = false;
    bool m_viewBuilt = false;
    QList<TObject*> m_view;
    TVaultCompareObjectsEvent m_onCompare;
    TVaultLimitObjectsEvent m_onLimit;
    TVaultProgressEvent m_onProgress;
};

// The result of a query, always in content mode. An altered view follows the objects added to,
// inserted into and removed from the query.
class TVaultQueryAccessor : public TVaultAccessor {
    COURTLOG_CLASSINFO(TVaultQueryAccessor)
public:
    explicit TVaultQueryAccessor(TVaultQuery* subject) : TVaultAccessor(subject) {}
    static const ClassInfo& SubjectClass();
    TVaultQuery* Subject() const;

protected:
    TVaultConnector* GetConnector() const override;
    TVaultAccessMode GetMode() const override { return TVaultAccessMode::amContent; }
    int InternalAddObject(TObject* object) override;
    void InternalApplyChanges() override;
    bool InternalGetIsChanged() override;
    QString InternalGetObjectClassName() const override;
    int InternalGetObjectCount() override;
    TObject* InternalGetObjects(int index) override;
    int InternalIndexOfObject(TObject* object) override;
    int InternalInsertObject(int index, TObject* object) override;
    void InternalRefreshObjects() override;
    void InternalReleaseObject(TObject* object) override;
    int InternalRemoveObject(TObject* object) override;
};

// The registry of accessor classes: which class serves which subject class, and how to make one.
struct TVaultAccessorClass {
    const ClassInfo& (*accessorClass)();
    const ClassInfo& (*subjectClass)();
    std::unique_ptr<TVaultAccessor> (*create)(TObject* subject);
};

template <class Accessor, class Subject> const TVaultAccessorClass* VaultAccessorClassOf() {
    static const TVaultAccessorClass entry{&Accessor::StaticClassInfo, &Accessor::SubjectClass,
                                           [](TObject* subject) -> std::unique_ptr<TVaultAccessor> {
                                               return std::make_unique<Accessor>(
                                                   dynamic_cast<Subject*>(subject));
                                           }};
    return &entry;
}

// Registration order is search order; registering nothing is ignored.
void VaultRegisterAccessorClass(const TVaultAccessorClass* accessorClass);
const QList<const TVaultAccessorClass*>& VaultAccessorClasses();
// From the subject class up through its parents, the first registered accessor class whose subject
// class is exactly that class. Raises "Accessor class not found for class %s " when none is.
const TVaultAccessorClass& VaultFindAccessorClass(const ClassInfo& subjectClass);
std::unique_ptr<TVaultAccessor> VaultCreateAccessor(TObject* subject);
