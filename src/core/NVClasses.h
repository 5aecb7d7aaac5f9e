#pragma once

#include "platform/StringList.h"

// A text list that owns the objects attached to its entries: clearing or destroying it frees them.
class TNVObjectStringList : public TStringList {
public:
    TNVObjectStringList() = default;
    ~TNVObjectStringList() override;
    void Clear() override;
    // The object attached to the entry of that name (ignoring case); null when the name is absent.
    TObject* FindObject(const QString& name) const;
};

namespace NVClasses {

// Frees the object of every entry (the entry keeps no dangling pointer), empties each text, then
// clears the list. Nothing for null.
void ClearObjectStringList(TStringList* list);

} // namespace NVClasses
