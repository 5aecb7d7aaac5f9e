#pragma once

#include "platform/Exceptions.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A workbook template that cannot be read or filled: a damaged or refused package, a part that is
// not well-formed XML, a tag that names no table or field.
COURTLOG_DECLARE_EXCEPTION(EXlsxTemplateError, Exception)

// The zip package of a workbook, read whole into memory and written whole. A workbook comes from the
// user's disk and may have been sent by anyone: entries with absolute names or ".." steps, links,
// too many entries and parts too large unpacked are refused before anything is used.
namespace XlsxTemplatePackage {

struct TPart {
    QString Name;
    QByteArray Data;
};

// The limits of what is read.
constexpr int kMaxEntries = 2000;
constexpr qint64 kMaxPartSize = 64LL * 1024 * 1024;
constexpr qint64 kMaxTotalSize = 256LL * 1024 * 1024;

// The parts in the package's order. Raises EXlsxTemplateError naming the package (source) and why.
QList<TPart> Read(const QByteArray& zip, const QString& source);
QList<TPart> ReadFile(const QString& fileName);
// A new package of the parts, in their order, compressed.
QByteArray Write(const QList<TPart>& parts);

TPart* Find(QList<TPart>& parts, const QString& name);

} // namespace XlsxTemplatePackage
