/*
 * Keeps an error's text, help context and wrapped error, and finds out what a caught exception_ptr
 * holds by rethrowing it and seeing which handler matches.
 */
#include "platform/Exceptions.h"

Exception::Exception(const QString& message, int helpContext)
    : m_message(message), m_helpContext(helpContext) {}

Exception::Exception(const QString& message, std::exception_ptr inner, int helpContext)
    // NOLINTNEXTLINE(bugprone-throw-keyword-missing): an exception_ptr is kept here, not an exception
    : m_message(message), m_helpContext(helpContext), m_inner(std::move(inner)) {}

Exception::~Exception() = default;

void Exception::SetMessage(const QString& message) {
    m_message = message;
    // Drops the cached UTF-8 so the next what() encodes the new text; copies sharing the old
    // buffer keep it.
    m_utf8.reset();
}

const Exception* Exception::InnerException() const {
    if (!m_inner) return nullptr;
    try {
        std::rethrow_exception(m_inner);
    } catch (const Exception& e) {
        // the exception object lives as long as m_inner holds it
        return &e;
    } catch (...) {
        return nullptr;
    }
}

void RaiseListIndexError(qint64 index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

const char* Exception::what() const noexcept {
    // Encoded on first use and cached, because the caller gets a raw pointer that must outlive
    // this call.
    if (!m_utf8) const_cast<Exception*>(this)->m_utf8 = std::make_shared<QByteArray>(m_message.toUtf8());
    return m_utf8->constData();
}

QString MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        // This handler has to precede the std::exception one, which would match as well.
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}
