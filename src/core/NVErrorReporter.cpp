#include "core/NVErrorReporter.h"

#include "platform/Exceptions.h"

#include <QDebug>

namespace {

QString messageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void logError(const std::exception_ptr& error) {
    qWarning().noquote() << messageOf(error);
}

NVErrorReporter::THandler& handler() {
    static NVErrorReporter::THandler installed = logError;
    return installed;
}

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
    handler() = newHandler ? std::move(newHandler) : THandler(logError);
    return previous;
}

} // namespace NVErrorReporter
