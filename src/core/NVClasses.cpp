#include "core/NVClasses.h"

#include "platform/ClassRegistry.h"

TNVObjectStringList::~TNVObjectStringList() {
    NVClasses::ClearObjectStringList(this);
}

void TNVObjectStringList::Clear() {
    NVClasses::ClearObjectStringList(this);
}

TObject* TNVObjectStringList::FindObject(const QString& name) const {
    const int index = IndexOf(name);
    return index < 0 ? nullptr : Objects(index);
}

namespace NVClasses {

void ClearObjectStringList(TStringList* list) {
    if (!list) return;
    for (int i = 0; i < list->Count(); ++i) {
        TObject* object = list->Objects(i);
        // The entry forgets the object before it goes, so a destructor that looks at the list
        // never meets a freed object.
        list->SetObjects(i, nullptr);
        delete object;
        list->SetStrings(i, QString());
    }
    list->TStringList::Clear();
}

} // namespace NVClasses
