#pragma once

// What every persistence test does to its objects: make one owned by a TVaultPtr, reach one of its
// attributes by name as the attribute kind the test expects (null when it is another kind), and tell what a
// call raised.

#include "common/Failure.h"
#include "persistence/object/VaultObject.h"

template <class T> TVaultPtr<T> make(TVaultConnector* connector) {
    return TVaultPtr<T>(TVaultObject::Create<T>(connector));
}

template <class T> T* attr(TVaultObject* object, const char* name) {
    return dynamic_cast<T*>(object->AttributeByName(QString::fromLatin1(name)));
}

// The class and message of the exception a call raised ("EVaultError Unassigned connector"), or "" when
// it raised nothing.
template <class F> QString errorOf(F&& call) {
    const auto [cls, message] = FailureOf(std::forward<F>(call));
    return cls.isEmpty() ? QString() : cls + u' ' + message;
}
