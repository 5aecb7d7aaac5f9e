/*
 * Reads or writes a file in one call and turns each Qt failure into an exception carrying the file
 * name and Qt's error text.
 */
#include "platform/FileBytes.h"

#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QFile>
#include <QSaveFile>

namespace FileBytes {

QByteArray Read(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(SysConsts::FileError(SysConsts::SCannotOpenFile, fileName, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll has no failure result of its own, so a broken read shows only in the file's error
    // state.
    if (file.error() != QFileDevice::NoError)
        throw EReadError(SysConsts::FileError(SysConsts::SCannotReadFile, fileName, file.errorString()));
    return bytes;
}

void Write(const QString& fileName, const QByteArray& bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile, fileName, file.errorString()));
    // A short write skips commit, and QSaveFile then discards its temporary and leaves the target
    // untouched.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw EWriteError(SysConsts::FileError(SysConsts::SCannotWriteFile, fileName, file.errorString()));
}

} // namespace FileBytes
