#pragma once

#include <QChar>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// The texts of the translation tools' tab-separated files: line breaks and tabs inside a text are
// written "\n", "\r" and "\t", a backslash itself "\\", so that one text stays on one line.
namespace TrxTsv {

inline QString Escaped(const QString& text) {
    QString result;
    for (QChar c : text) {
        if (c == u'\\')
            result += QStringLiteral("\\\\");
        else if (c == u'\n')
            result += QStringLiteral("\\n");
        else if (c == u'\r')
            result += QStringLiteral("\\r");
        else if (c == u'\t')
            result += QStringLiteral("\\t");
        else
            result += c;
    }
    return result;
}

inline QString Unescaped(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 == text.size()) {
            result += c;
            continue;
        }
        const QChar next = text.at(++i);
        result += next == u'n'   ? QChar(u'\n')
                  : next == u'r' ? QChar(u'\r')
                  : next == u't' ? QChar(u'\t')
                                 : next;
    }
    return result;
}

// The translations of a file whose lines are "<key columns><TAB>...<TAB>translation": the first
// keyColumns cells joined by tabs are the key, the last cell the translation; blank lines are skipped.
// Nothing, with the reason told on err, when the file cannot be read or a line is too short.
inline std::optional<QHash<QString, QString>> ReadTranslations(const QString& fileName, int keyColumns,
                                                               const char* expected, QTextStream& err) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "Cannot open " << fileName << '\n';
        return std::nullopt;
    }
    QHash<QString, QString> translations;
    QTextStream in(&file);
    for (int lineNo = 1; !in.atEnd(); ++lineNo) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty()) continue;
        const QStringList cells = line.split(u'\t');
        if (cells.size() <= keyColumns) {
            err << fileName << ':' << lineNo << ": expected " << expected << '\n';
            return std::nullopt;
        }
        translations.insert(cells.mid(0, keyColumns).join(u'\t'), Unescaped(cells.last()));
    }
    return translations;
}

} // namespace TrxTsv
