/*
 * Fills the %s and %d placeholders of a UTF-8 text with the given strings, in order.
 */
#include "persistence/VaultObjectConsts.h"

namespace VaultObjectConsts {

QString Fmt(const char* text, const QStringList& args) {
    const QString pattern = QString::fromUtf8(text);
    QString result;
    result.reserve(pattern.size() + 32);
    int next = 0;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'%' && i + 1 < pattern.size() && (pattern.at(i + 1) == u's' || pattern.at(i + 1) == u'd')) {
            // A placeholder without an argument vanishes: "%s of %s" with only "a" gives "a of ".
            if (next < args.size()) result += args.at(next);
            ++next;
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace VaultObjectConsts
