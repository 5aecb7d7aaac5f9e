#pragma once

#include <exception>
#include <functional>

// Where an error goes that no caller can take: a failure inside an event handler, or one the program
// survives by falling back (a damaged translation file). The application installs the handler that
// shows it to the user; tests install one that records. An EAbort is a silent stop and never reaches
// the handler.
namespace NVErrorReporter {

using THandler = std::function<void(std::exception_ptr)>;

// Hands the error to the installed handler. A handler that throws is not allowed to take the program
// down: what it throws is written to the log instead.
void Report(const std::exception_ptr& error);
// Report(std::current_exception()): for use inside a catch block.
void ReportCurrent();

// Installs a handler and answers the one it replaces; an empty handler restores the default, which
// writes the error's message to the log.
THandler SetHandler(THandler handler);

} // namespace NVErrorReporter
