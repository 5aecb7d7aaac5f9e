/*
 * Keeps one replaceable handler for the whole process; null and EAbort errors are dropped before
 * reaching it, and logging is both its initial value and the fallback when it throws.
 */
#include "core/NVErrorReporter.h"

#include "platform/Exceptions.h"

#include <QDebug>

namespace {

void logError(const std::exception_ptr& error) {
    const QString message = MessageOf(error);
    qWarning().noquote() << (message.isEmpty() ? QStringLiteral("Unknown error") : message);
}

NVErrorReporter::THandler& handler() {
    static NVErrorReporter::THandler installed = logError;
    return installed;
}

// The type shows only by rethrowing, which needs a non-null pointer: Report tests that first.
bool isAbort(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

namespace NVErrorReporter {

void Report(const std::exception_ptr& error) {
    if (!error || isAbort(error)) return;
    try {
        handler()(error);
    } catch (...) {
        logError(std::current_exception());
    }
}

void ReportCurrent() {
    Report(std::current_exception());
}

THandler SetHandler(THandler newHandler) {
    THandler previous = std::move(handler());
    // Calling an empty std::function would throw, so the logger takes its place.
    handler() = newHandler ? std::move(newHandler) : THandler(logError);
    return previous;
}

} // namespace NVErrorReporter
