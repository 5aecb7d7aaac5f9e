/*
 * Holds one open and one print procedure for the whole process and forwards documents to them, so
 * callers need not know who opens or prints.
 */
#include "databinding/controls/NVXDBDocumentHooks.h"

#include <QIODevice>

namespace NVXDBDocumentHooks {

namespace {
TOpenDocumentProc& openProc() {
    // Constructed on first use, so a registration made during another unit's static initialisation
    // finds it ready.
    static TOpenDocumentProc proc;
    return proc;
}
TPrintDocumentProc& printProc() {
    static TPrintDocumentProc proc;
    return proc;
}
} // namespace

void RegisterOpenDocumentProc(TOpenDocumentProc proc, bool replace) {
    // With replace, an empty proc clears the hook.
    if (!openProc() || replace) openProc() = std::move(proc);
}

void OpenDocumentFile(const QString& fileName) {
    if (const TOpenDocumentProc& proc = openProc()) proc(fileName);
}

void RegisterPrintDocumentProc(TPrintDocumentProc proc, bool replace) {
    if (!printProc() || replace) printProc() = std::move(proc);
}

bool PrintDocumentProcAssigned() {
    return bool(printProc());
}

void PrintDocumentFile(const QString& fileName, const QString& printerName, int numCopies, int fromPage,
                       int toPage) {
    if (const TPrintDocumentProc& proc = printProc())
        proc(fileName, printerName, numCopies, fromPage, toPage);
}

bool IsPDFStream(QIODevice* stream) {
    if (!stream) return false;
    // The check starts at the first byte wherever the stream stood, so the stream must be open and
    // able to seek. Fewer than four bytes compare unequal.
    stream->seek(0);
    const QByteArray head = stream->read(4);
    stream->seek(0);
    return head == QByteArrayLiteral("%PDF");
}

} // namespace NVXDBDocumentHooks
