#pragma once

#include "platform/Exceptions.h"

#include <QString>

#include <functional>

// The message of the exception of class E the call raises; a null text when it raises none.
template <class E> QString ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& e) {
        return e.Message();
    }
    return QString();
}

// The message of the EConvertError the call raises; a null text when it raises none.
inline QString ConvertErrorOf(const std::function<void()>& call) {
    return ErrorOf<EConvertError>(call);
}
