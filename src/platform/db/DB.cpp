/*
 * Raises database errors labelled with the component's object name and splits semicolon-separated
 * lists of field names.
 */
#include "platform/db/DB.h"

#include "platform/Exceptions.h"

#include <QObject>
#include <QStringList>

namespace DB {

void DatabaseError(const QString& message, const QObject* component) {
    if (component && !component->objectName().isEmpty())
        throw EDatabaseError(component->objectName() + QStringLiteral(": ") + message);
    throw EDatabaseError(message);
}

// Order and duplicates are kept: " Id;;Name;Id" gives Id, Name, Id.
QStringList SplitFieldNames(const QString& names) {
    QStringList result;
    for (const QString& part : names.split(u';')) {
        const QString name = part.trimmed();
        if (!name.isEmpty()) result.append(name);
    }
    return result;
}

} // namespace DB
