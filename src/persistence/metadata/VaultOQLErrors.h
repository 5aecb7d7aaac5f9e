#pragma once

#include "persistence/stream/VaultClasses.h"

#include <QString>

// The error texts of the query language and its translation, each kept in one place.

COURTLOG_DECLARE_EXCEPTION(EVaultOQLError, EVaultError)

namespace VaultOQLErrors {
[[noreturn]] void InvalidToken(const QString& token);
[[noreturn]] void UnexpectedToken(const QString& token, const QString& expected);
[[noreturn]] void Missing(const QString& what); // "Specifier missing", "Subquery missing"...
[[noreturn]] void ClassNotRegistered(const QString& className);
[[noreturn]] void AttributeNotFound(const QString& name, const QString& className);
} // namespace VaultOQLErrors
