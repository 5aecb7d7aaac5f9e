#pragma once

#include <QString>

#include <functional>

class QIODevice;

// The library's one place to open or print a document file by its type. Producers of documents and
// the report runner show what they made through these hooks; the blob panel's unit stores the first
// open procedure (the desktop's program for the file's type), which a later registration without
// replace leaves in force.
namespace NVXDBDocumentHooks {

using TOpenDocumentProc = std::function<void(const QString& fileName)>;
using TPrintDocumentProc = std::function<void(const QString& fileName, const QString& printerName,
                                              int numCopies, int fromPage, int toPage)>;

// Stores proc when none is stored yet or with replace.
void RegisterOpenDocumentProc(TOpenDocumentProc proc, bool replace);
// Hands the file to the stored procedure; nothing without one.
void OpenDocumentFile(const QString& fileName);

void RegisterPrintDocumentProc(TPrintDocumentProc proc, bool replace);
bool PrintDocumentProcAssigned();
void PrintDocumentFile(const QString& fileName, const QString& printerName, int numCopies, int fromPage,
                       int toPage);

// Whether the stream starts with "%PDF"; the stream is left at its start. False for no stream.
bool IsPDFStream(QIODevice* stream);

} // namespace NVXDBDocumentHooks
