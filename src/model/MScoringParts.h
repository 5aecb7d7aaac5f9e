#pragma once

#include "persistence/object/VaultContainer.h"

// The lists of the model's objects, each of which holds objects of one class.
namespace MScoringParts {

// The list's item as the class the list holds.
template <class T> T* ItemAt(TVaultParts* parts, int index) {
    return static_cast<T*>(parts->Items(index));
}

} // namespace MScoringParts
