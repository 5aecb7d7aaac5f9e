/*
 * Gives exposers one way to count, fetch, search and change the objects behind a subject.
 * VaultCreateAccessor picks an accessor class from the registry by the subject's class; the public
 * methods then call Internal methods that the accessor classes override. With a limit, an order or
 * a progress handler set, reads go through a view of object pointers, built on first use by
 * EnsureView and filled by AddToView. Changed settings drop that view before OnChange is raised,
 * so a listener that reads again gets a rebuilt one.
 */
#include "databinding/exposers/VaultPresentation.h"

#include "databinding/exposers/VaultAccessors.h"
#include "persistence/stream/VaultConsts.h"
#include "persistence/stream/VaultPropPaths.h"
#include "platform/Exceptions.h"

#include <QStringList>

COURTLOG_DEFINE_CLASSINFO(TVaultAccessor, TObject, {})
COURTLOG_DEFINE_CLASSINFO(TVaultQueryAccessor, TVaultAccessor, {})

namespace {
QString SSubjectUnassigned() {
    return QStringLiteral("Subject unassigned");
}
QString SAccessorClassNotFound() {
    return QStringLiteral("Accessor class not found for class %1 ");
}
} // namespace

TVaultAccessor::TVaultAccessor(TObject* subject) : m_subject(subject) {}

TVaultAccessor::~TVaultAccessor() = default;

TObject* TVaultAccessor::Subject() const {
    if (!m_subject) throw Exception(SSubjectUnassigned());
    return m_subject;
}

// Assigning the value already held returns early, so the view and the cached class survive and no
// event is raised. The other setters that compare first keep the same rule.
void TVaultAccessor::SetContainerName(const QString& value) {
    if (value == m_containerName) return;
    m_containerName = value;
    ChangedClass();
}

void TVaultAccessor::SetMode(TVaultAccessMode value) {
    if (value == m_mode) return;
    m_mode = value;
    ChangedClass();
}

const ClassInfo* TVaultAccessor::ObjectClass() {
    if (m_objectClass) return m_objectClass;
    const QString name = ObjectClassName();
    if (!name.isEmpty()) {
        // The lookup result stays until ChangedClass clears it, so a setting that can alter the
        // class has to report through ChangedClass rather than RefreshView.
        if (!m_cachedClass) {
            m_cachedClass = ClassRegistry::Find(name);
            if (!m_cachedClass) throw EVaultError(VaultConsts::SClassNotRegistered().arg(name));
        }
        return m_cachedClass;
    }
    // In content mode the subject is a holder of objects, so its own class would not describe the
    // records. TObject stands in when the accessor offers no class, which keeps the result
    // non-null.
    if (!m_subject || InContent()) {
        const ClassInfo* cls = InternalGetObjectClass();
        return cls ? cls : &TObject::StaticClassInfo();
    }
    return &m_subject->ClassType();
}

void TVaultAccessor::SetObjectClass(const ClassInfo* value) {
    if (value == m_objectClass) return;
    m_objectClass = value;
    ChangedClass();
}

QString TVaultAccessor::ObjectClassName() const {
    return m_objectClassName.isEmpty() ? InternalGetObjectClassName() : m_objectClassName;
}

void TVaultAccessor::SetObjectClassName(const QString& value) {
    if (value == m_objectClassName) return;
    m_objectClassName = value;
    ChangedClass();
}

void TVaultAccessor::SetLimited(bool value) {
    if (value == m_limited) return;
    m_limited = value;
    RefreshView();
}

void TVaultAccessor::SetSorted(bool value) {
    if (value == m_sorted) return;
    m_sorted = value;
    RefreshView();
}

// Handlers cannot be compared: every assignment counts as a change.
void TVaultAccessor::SetOnCompare(TVaultCompareObjectsEvent handler) {
    m_onCompare = std::move(handler);
    RefreshView();
}

void TVaultAccessor::SetOnLimit(TVaultLimitObjectsEvent handler) {
    m_onLimit = std::move(handler);
    RefreshView();
}

// A handler alone makes the accessor altered, so reads move to the view even with no limit or
// order set.
void TVaultAccessor::SetOnProgress(TVaultProgressEvent handler) {
    m_onProgress = std::move(handler);
    RefreshView();
}

int TVaultAccessor::GetObjectCount() {
    if (!Altered()) return InternalGetObjectCount();
    EnsureView();
    return ViewCount();
}

TObject* TVaultAccessor::GetObjects(int index) {
    if (!Altered()) return InternalGetObjects(index);
    EnsureView();
    return InternalGetViewObjects(index);
}

// The index belongs to the same list GetObjects reads. When altered, an object the limit keeps out
// gives -1 even though the subject holds it.
int TVaultAccessor::IndexOfObject(TObject* object) {
    if (!Altered()) return InternalIndexOfObject(object);
    EnsureView();
    return InternalViewIndexOf(object);
}

int TVaultAccessor::IndexOfInstance(TObject* instance) {
    if (!Altered()) return InternalIndexOfInstance(instance);
    EnsureView();
    return InternalViewIndexOfInstance(instance);
}

// The override updates subject and view first, then listeners are told. The event is raised even
// when the accessor cannot add and returns -1.
int TVaultAccessor::AddObject(TObject* object) {
    const int index = InternalAddObject(object);
    ChangedData();
    return index;
}

int TVaultAccessor::InsertObject(int index, TObject* object) {
    const int result = InternalInsertObject(index, object);
    ChangedData();
    return result;
}

int TVaultAccessor::RemoveObject(TObject* object) {
    const int index = InternalRemoveObject(object);
    ChangedData();
    return index;
}

void TVaultAccessor::Clear() {
    InternalClear();
    Reset();
}

// Searches the view when altered, so objects left out by the limit or by a stopped build are not
// found, and the result is a view index.
int TVaultAccessor::FindObject(const QString& keyFields, const QVariant& keyValues,
                               TVaultCompareOptions options) {
    const bool several = keyFields.contains(QLatin1Char(';'));
    const QStringList paths = several ? keyFields.split(QLatin1Char(';')) : QStringList();
    const int count = ObjectCount();
    for (int i = 0; i < count; ++i) {
        TObject* object = GetObjects(i);
        const bool match = several
                               ? VaultPropPaths::VaultMatchProperties(object, paths, keyValues, options)
                               : VaultPropPaths::VaultMatchProperty(object, keyFields, keyValues, options);
        if (match) return i;
    }
    return -1;
}

// Call this after a change to the values that OnCompare or OnLimit look at. The object is taken
// out first, because the search in AddToView relies on the remaining objects being in order. If
// the limit now rejects it, it stays out and the result is -1. Without an order it moves to the
// end.
int TVaultAccessor::RepositionObject(TObject* object) {
    if (!Altered()) return -1;
    EnsureView();
    if (InternalRemoveFromView(object) == -1) return -1;
    return AddToView(object);
}

void TVaultAccessor::Refresh() {
    // The view goes first because its pointers refer to the subject's objects as they were before
    // the refresh.
    ClearView();
    RefreshObjects();
    ChangedData();
}

void TVaultAccessor::RefreshView() {
    ClearView();
    ChangedData();
}

void TVaultAccessor::ChangedAppearance() {
    Reset();
    Changed(TVaultChangeType::ctAppearance);
}

void TVaultAccessor::ChangedClass() {
    m_cachedClass = nullptr;
    ChangedAppearance();
}

// Events suppressed while changes are disabled are dropped, not queued; EnableChanges does not
// raise them later.
void TVaultAccessor::Changed(TVaultChangeType changeType) {
    if (!ChangesDisabled() && OnChange) OnChange(this, changeType);
}

void TVaultAccessor::EnsureView() {
    if (m_viewBuilt) return;
    ClearView();
    // Set after ClearView, which resets it, and before the walk, so that a handler asking this
    // accessor for its count or objects sees the partial view instead of starting a second build.
    m_viewBuilt = true;
    const int count = InternalGetObjectCount();
    m_view.reserve(count);
    for (int i = 0; i < count; ++i) {
        if (m_onProgress) {
            bool continueWalk = true;
            // The count is passed before the object is added: refusing at 3 leaves the first two
            // objects considered. The shortened view still counts as built.
            m_onProgress(this, i + 1, continueWalk);
            if (!continueWalk) break;
        }
        AddToView(InternalGetObjects(i));
    }
}

void TVaultAccessor::ClearView() {
    // Drops pointers only; the view does not own the objects.
    m_view.clear();
    m_viewBuilt = false;
}

int TVaultAccessor::InternalAddToView(TObject* object) {
    m_view.append(object);
    return int(m_view.size()) - 1;
}

void TVaultAccessor::InternalInsertInView(int index, TObject* object) {
    m_view.insert(index, object);
}

// Returns the index the object had before removal, or -1 when the view does not hold it.
int TVaultAccessor::InternalRemoveFromView(TObject* object) {
    const int index = InternalViewIndexOf(object);
    if (index >= 0) m_view.removeAt(index);
    return index;
}

TObject* TVaultAccessor::InternalGetViewObjects(int index) {
    return m_view.at(index);
}

int TVaultAccessor::InternalViewIndexOf(TObject* object) {
    return int(m_view.indexOf(object));
}

int TVaultAccessor::AddToView(TObject* object, int position) {
    if (!object) return -1;
    // The limit applies only with both the flag and a handler, and so does the order below. A flag
    // alone still sends reads to the view, which then keeps the subject's order.
    if (m_limited && m_onLimit) {
        bool accept = true;
        m_onLimit(this, object, accept);
        if (!accept) return -1;
    }
    if (m_sorted && m_onCompare) {
        // Halving; an equal element ends the search, so the new one goes before the one it equals.
        int low = 0;
        int high = ViewCount() - 1;
        // With an order in force the caller's position is discarded.
        position = -1;
        while (high >= low) {
            const int middle = (low + high) / 2;
            int compare = 0;
            // The object already in the view is passed first, so a negative result means the new
            // one belongs further right. With 10, 20, 30 in the view, adding 25 compares with 20,
            // then 30, and ends with low at 2, between them. Adding 20 matches at once and takes
            // index 1.
            m_onCompare(this, InternalGetViewObjects(middle), object, compare);
            if (compare == 0) {
                position = middle;
                break;
            }
            if (compare < 0)
                low = middle + 1;
            else
                high = middle - 1;
        }
        if (position < 0) position = low;
    }
    // A position of -1 or one at or past the end falls through to appending, as when a new largest
    // object leaves low equal to the view's count.
    if (position >= 0 && position < ViewCount()) {
        InternalInsertInView(position, object);
        return position;
    }
    return InternalAddToView(object);
}

TObject* TVaultAccessor::InternalCreateObject() {
    // Persistent classes are created with the accessor's connector, others through their plain
    // class factory. The new object is not added to the subject here.
    const ClassInfo* cls = ObjectClass();
    if (cls->InheritsFrom(&TVaultObject::StaticClassInfo())) return TVaultObject::Create(*cls, Connector());
    return cls->Create();
}

// --- query accessor ---------------------------------------------------------------------------------

const ClassInfo& TVaultQueryAccessor::SubjectClass() {
    return TVaultQuery::StaticClassInfo();
}

TVaultQuery* TVaultQueryAccessor::Subject() const {
    // The cast is unchecked and relies on the constructor accepting just a TVaultQuery pointer. A
    // missing subject raises in the base method.
    return static_cast<TVaultQuery*>(TVaultAccessor::Subject());
}

TVaultConnector* TVaultQueryAccessor::GetConnector() const {
    return Subject()->Connector();
}

int TVaultQueryAccessor::InternalAddObject(TObject* object) {
    // The query takes the object first, so a view built by IndexOfObject below already includes
    // it; adding it again would duplicate it. When the limit rejects the object, the query's own
    // index is returned.
    const int index = Subject()->AddObject(object);
    if (!Altered()) return index;
    // A view not built yet takes the object in when it is.
    const int viewIndex = HasView() ? AddToView(object) : IndexOfObject(object);
    return viewIndex >= 0 ? viewIndex : index;
}

void TVaultQueryAccessor::InternalApplyChanges() {
    Subject()->ApplyChanges();
}

bool TVaultQueryAccessor::InternalGetIsChanged() {
    return Subject()->HasChangedObject();
}

QString TVaultQueryAccessor::InternalGetObjectClassName() const {
    return Subject()->ObjectClassName();
}

int TVaultQueryAccessor::InternalGetObjectCount() {
    return Subject()->ObjectCount();
}

TObject* TVaultQueryAccessor::InternalGetObjects(int index) {
    return Subject()->Objects(index);
}

int TVaultQueryAccessor::InternalIndexOfObject(TObject* object) {
    return Subject()->IndexOfObject(object);
}

int TVaultQueryAccessor::InternalInsertObject(int index, TObject* object) {
    Subject()->InsertObject(index, object);
    // The query's index doubles as the wanted view position. An order overrides it, and index 5 in
    // a view of three objects appends at 3. The returned index remains the query's.
    if (Altered() && HasView()) AddToView(object, index);
    return index;
}

void TVaultQueryAccessor::InternalRefreshObjects() {
    Subject()->RefreshObjects();
}

void TVaultQueryAccessor::InternalReleaseObject(TObject* object) {
    Subject()->ReleaseObject(object);
}

int TVaultQueryAccessor::InternalRemoveObject(TObject* object) {
    const int index = Subject()->RemoveObject(object);
    // Without a built view there is nothing to adjust, since the next build reads the query after
    // the removal.
    if (!Altered() || !HasView()) return index;
    const int viewIndex = InternalRemoveFromView(object);
    return viewIndex >= 0 ? viewIndex : index;
}

// --- registry ---------------------------------------------------------------------------------------

namespace {
QList<const TVaultAccessorClass*>& accessorClasses() {
    // A local static is created on first call, so registrations made during static initialisation
    // find the list ready whatever order the source files start in.
    static QList<const TVaultAccessorClass*> classes{
        VaultAccessorClassOf<TVaultAccessor, TObject>(),
        VaultAccessorClassOf<TVaultQueryAccessor, TVaultQuery>(),
        VaultAccessorClassOf<TVaultObjectAccessor, TVaultObject>(),
    };
    return classes;
}
} // namespace

void VaultRegisterAccessorClass(const TVaultAccessorClass* accessorClass) {
    if (accessorClass) accessorClasses().append(accessorClass);
}

const QList<const TVaultAccessorClass*>& VaultAccessorClasses() {
    return accessorClasses();
}

const TVaultAccessorClass& VaultFindAccessorClass(const ClassInfo& subjectClass) {
    // The class chain is the outer loop, so the nearest ancestor wins over an earlier registration
    // for a more distant one. A TVaultQuery descendant without its own entry gets the query
    // accessor before the TObject one. For the same subject class the first entry wins, so a later
    // registration does not replace a built-in.
    for (const ClassInfo* cls = &subjectClass; cls; cls = cls->Parent())
        for (const TVaultAccessorClass* entry : accessorClasses())
            if (&entry->subjectClass() == cls) return *entry;
    throw EVaultError(SAccessorClassNotFound().arg(subjectClass.Name()));
}

std::unique_ptr<TVaultAccessor> VaultCreateAccessor(TObject* subject) {
    // Checked before the lookup, which dereferences the subject to get its class.
    if (!subject) throw Exception(SSubjectUnassigned());
    return VaultFindAccessorClass(subject->ClassType()).create(subject);
}
