#pragma once

// What every persistence test does to its objects: make one owned by a TVaultPtr, and reach one of its
// attributes by name as the attribute kind the test expects (null when it is another kind).

#include "persistence/VaultObject.h"

template <class T> TVaultPtr<T> make(TVaultConnector* connector) {
    return TVaultPtr<T>(TVaultObject::Create<T>(connector));
}

template <class T> T* attr(TVaultObject* object, const char* name) {
    return dynamic_cast<T*>(object->AttributeByName(QString::fromLatin1(name)));
}
