#pragma once

#include "platform/Exceptions.h"

#include <QPair>
#include <QString>

// The class and message of the exception the call raises; two empty texts when it raises none.
template <class F> QPair<QString, QString> FailureOf(F call) {
    try {
        call();
    } catch (const Exception& e) {
        return {QString::fromLatin1(e.ClassName()), e.Message()};
    }
    return {};
}
