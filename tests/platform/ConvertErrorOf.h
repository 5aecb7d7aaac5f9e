#pragma once

#include "platform/Exceptions.h"

#include <QString>

#include <functional>

// The message of the EConvertError the call raises; a null text when it raises none.
inline QString ConvertErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const EConvertError& e) {
        return e.Message();
    }
    return QString();
}
