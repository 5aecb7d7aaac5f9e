#pragma once

#include <QByteArray>
#include <QString>

// A file read or written whole, with the platform's file errors naming it.
namespace FileBytes {

// The file's bytes; EFOpenError "Cannot open file "%s". %s" when it cannot be opened, EReadError when
// reading it fails.
QByteArray Read(const QString& fileName);
// Replaces the file through a temporary one that takes its place only once complete, so a failed write
// never leaves a half-written file: EFCreateError "Cannot create file "%s". %s" or EWriteError.
void Write(const QString& fileName, const QByteArray& bytes);

} // namespace FileBytes
