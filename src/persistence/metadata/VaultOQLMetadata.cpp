/*
 * Raises the query language's errors and resolves class names and dotted attribute paths against
 * the current model. Lookups go through Model(), so SetModel redirects them from the next call on.
 */
#include "persistence/metadata/VaultOQLMetadata.h"

#include "persistence/metadata/VaultOQLErrors.h"

#include <QStringList>

namespace {
// Borrowed: an installed model has to stay alive until SetModel is given another one or null.
const VaultOQLModel* g_model = nullptr;
}

namespace VaultOQLErrors {
void InvalidToken(const QString& token) {
    throw EVaultError(QStringLiteral("Invalid token '%1'").arg(token));
}

void UnexpectedToken(const QString& token, const QString& expected) {
    // Both values go in with one arg call, so a token that itself contains %2 is not substituted
    // again.
    throw EVaultError(QStringLiteral("Unexpected token '%1'. Expected token '%2'").arg(token, expected));
}

void Missing(const QString& what) {
    throw EVaultOQLError(QStringLiteral("%1 missing").arg(what));
}

void ClassNotRegistered(const QString& className) {
    throw EVaultError(QStringLiteral("Class %1 not registered").arg(className));
}

void AttributeNotFound(const QString& name, const QString& className) {
    throw EVaultError(QStringLiteral("Attribute '%1' not found for class %2 ").arg(name, className));
}
} // namespace VaultOQLErrors

namespace VaultOQLMetadata {
const VaultOQLModel& Model() {
    return g_model ? *g_model : FrameworkModel();
}

void SetModel(const VaultOQLModel* model) {
    g_model = model;
}

const VaultOQLClassMetadata& GetClassMetadata(const QString& name) {
    const VaultOQLClassMetadata* found = Model().FindClassMetadata(name);
    if (!found) VaultOQLErrors::ClassNotRegistered(name);
    return *found;
}

const VaultOQLAttributeMetadata* FindAttributeMetadata(const VaultOQLClassMetadata& start,
                                                       const QString& pathText) {
    const VaultOQLClassMetadata* current = &start;
    const VaultOQLAttributeMetadata* found = nullptr;
    // An empty path still splits into one empty name, so the body runs at least once and the
    // result is never null.
    for (const QString& name : pathText.split(u'.')) {
        // The class changes only when another name follows, so the object class of the last
        // attribute need not be registered.
        if (found && found->IsElement()) current = &GetClassMetadata(found->ObjectClassName());
        found = current->FindMember(name);
        if (!found) VaultOQLErrors::AttributeNotFound(name, current->Name());
    }
    return found;
}
} // namespace VaultOQLMetadata
