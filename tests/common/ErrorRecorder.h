#pragma once

#include "core/NVErrorReporter.h"
#include "platform/Exceptions.h"

#include <QStringList>

// Records the messages of every error reported while it lives, in place of the installed handler (an
// empty message for something thrown that is no exception).
class TErrorRecorder {
public:
    TErrorRecorder()
        : m_previous(NVErrorReporter::SetHandler(
              [this](std::exception_ptr error) { m_messages << MessageOf(error); })) {}
    ~TErrorRecorder() { NVErrorReporter::SetHandler(m_previous); }
    TErrorRecorder(const TErrorRecorder&) = delete;
    TErrorRecorder& operator=(const TErrorRecorder&) = delete;

    const QStringList& Messages() const { return m_messages; }

private:
    QStringList m_messages;
    NVErrorReporter::THandler m_previous;
};
