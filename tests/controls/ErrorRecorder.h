/*
 * Installs a handler of its own in NVErrorReporter on construction, turns each exception reported
 * to it into a line of text, and puts the former handler back on destruction. Recorders that
 * overlap must therefore end in the reverse order of their creation.
 */
#pragma once

#include "core/NVErrorReporter.h"
#include "platform/Exceptions.h"

#include <QStringList>

// Records the messages of every error reported while it lives, in place of the installed handler.
class TErrorRecorder {
public:
    TErrorRecorder()
        : m_previous(NVErrorReporter::SetHandler(
              [this](std::exception_ptr error) { m_messages << messageOf(error); })) {}
    ~TErrorRecorder() { NVErrorReporter::SetHandler(m_previous); }
    TErrorRecorder(const TErrorRecorder&) = delete;
    TErrorRecorder& operator=(const TErrorRecorder&) = delete;

    const QStringList& Messages() const { return m_messages; }

private:
    static QString messageOf(std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const Exception& e) {
            return e.Message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        } catch (...) {
            return QStringLiteral("?");
        }
    }

    // Declared before m_previous, whose initialiser installs the handler that appends here.
    QStringList m_messages;
    NVErrorReporter::THandler m_previous;
};
