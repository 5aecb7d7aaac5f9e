/*
 * Keeps two registries for the whole program, each a static made on first use: a sorted list of
 * class names with an object attached, and a list of group names whose attached object holds the
 * classes of that group. AddClass resolves the class before it touches the list, so an unknown or
 * non-persistent name raises and leaves no empty group behind. Class names are compared ignoring
 * case, and a lookup that finds nothing answers empty.
 */
#include "persistence/library/NVVaultObject.h"

#include "core/NVClasses.h"
#include "persistence/library/NVVaultPersistence.h"
#include "platform/Exceptions.h"

namespace {

// One group of the grouped class list: its classes in the order they came.
class TNVClassGroup : public TObject {
public:
    std::vector<const ClassInfo*> classes;
};

TNVClassGroup* groupAt(const TStringList& list, int index) {
    // Unchecked cast: every entry of the list must carry a TNVClassGroup, as AddClass sees to.
    return static_cast<TNVClassGroup*>(list.Objects(index));
}

bool holds(const TNVClassGroup* group, const QString& className) {
    for (const ClassInfo* cls : group->classes)
        if (QString::compare(cls->Name(), className, Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

TNVGroupedClassList::~TNVGroupedClassList() {
    NVClasses::ClearObjectStringList(this);
}

void TNVGroupedClassList::Clear() {
    NVClasses::ClearObjectStringList(this);
}

bool TNVGroupedClassList::AddClass(const QString& group, const QString& className) {
    const ClassInfo& cls = NVVaultPersistence::FindVaultClass(className);
    int index = IndexOf(group);
    if (index < 0) index = AddObject(group, new TNVClassGroup);
    TNVClassGroup* classes = groupAt(*this, index);
    // Only this group is searched, so one class may stand in several groups.
    if (holds(classes, cls.Name())) return false;
    classes->classes.push_back(&cls);
    return true;
}

std::vector<const ClassInfo*> TNVGroupedClassList::ClassesOf(const QString& group) const {
    const int index = IndexOf(group);
    return index < 0 ? std::vector<const ClassInfo*>() : groupAt(*this, index)->classes;
}

QString TNVGroupedClassList::GroupOf(const QString& className) const {
    // For a class held by several groups the first one in list order is the answer.
    for (int i = 0; i < Count(); ++i)
        if (holds(groupAt(*this, i), className)) return Strings(i);
    return QString();
}

namespace NVVaultObject {

TNVObjectStringList& ClassNameObjects() {
    struct SortedList : TNVObjectStringList {
        SortedList() { SetSorted(true); }
    };
    static SortedList list;
    return list;
}

TNVGroupedClassList& GroupedClasses() {
    static TNVGroupedClassList list;
    return list;
}

void RegisterClassNameObject(const QString& className, std::unique_ptr<TObject> object) {
    TNVObjectStringList& list = ClassNameObjects();
    // Tested before the object is released from its holder, so a refused duplicate is still freed.
    if (list.IndexOf(className) >= 0)
        throw EListError(QStringLiteral("String list does not allow duplicates"));
    list.AddObject(className, object.release());
}

} // namespace NVVaultObject
