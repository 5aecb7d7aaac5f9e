#pragma once

#include <QString>

#include <exception>
#include <memory>

// The one exception hierarchy of the program. Every error a user may see carries its text
// (already in the user's language), an optional help context and, when it wraps an error
// that was being handled, that inner exception.
class Exception : public std::exception {
public:
    explicit Exception(const QString& message, int helpContext = 0);
    Exception(const QString& message, std::exception_ptr inner, int helpContext = 0);
    ~Exception() override;
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;

    const QString& Message() const { return m_message; }
    void SetMessage(const QString& message);
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int context) { m_helpContext = context; }

    // The exception that was being handled when this one was made (null when none).
    const std::exception_ptr& InnerPtr() const { return m_inner; }
    // The inner exception when it is one of ours; null otherwise.
    const Exception* InnerException() const;
    // The class name of the family, as messages and logs name it ("EConvertError").
    virtual const char* ClassName() const { return "Exception"; }
    const char* what() const noexcept override;

    // Throws a copy of this exception with its dynamic type kept.
    [[noreturn]] virtual void Raise() const { throw *this; }

private:
    QString m_message;
    int m_helpContext = 0;
    std::exception_ptr m_inner;
    std::shared_ptr<QByteArray> m_utf8; // what() text, kept alive with the exception
};

// Declares an exception family: ClassName answers its own name, Raise keeps its type.
#define COURTLOG_DECLARE_EXCEPTION(Name, Base)                                                               \
    class Name : public Base {                                                                               \
    public:                                                                                                  \
        using Base::Base;                                                                                    \
        const char* ClassName() const override { return #Name; }                                             \
        [[noreturn]] void Raise() const override { throw *this; }                                            \
    };

COURTLOG_DECLARE_EXCEPTION(EConvertError, Exception)
COURTLOG_DECLARE_EXCEPTION(EAbstractError, Exception)
COURTLOG_DECLARE_EXCEPTION(EAssertionFailed, Exception)
// The silent abort: ends an operation without an error message.
COURTLOG_DECLARE_EXCEPTION(EAbort, Exception)
COURTLOG_DECLARE_EXCEPTION(EInvalidOperation, Exception)
COURTLOG_DECLARE_EXCEPTION(EInvalidCast, Exception)
COURTLOG_DECLARE_EXCEPTION(EArgumentException, Exception)
COURTLOG_DECLARE_EXCEPTION(EArgumentOutOfRangeException, EArgumentException)
COURTLOG_DECLARE_EXCEPTION(EListError, Exception)
COURTLOG_DECLARE_EXCEPTION(EStreamError, Exception)
COURTLOG_DECLARE_EXCEPTION(EReadError, EStreamError)
COURTLOG_DECLARE_EXCEPTION(EWriteError, EStreamError)
COURTLOG_DECLARE_EXCEPTION(EFilerError, EStreamError)
COURTLOG_DECLARE_EXCEPTION(EClassNotFound, EFilerError)
COURTLOG_DECLARE_EXCEPTION(EFOpenError, EStreamError)
COURTLOG_DECLARE_EXCEPTION(EFCreateError, EStreamError)
COURTLOG_DECLARE_EXCEPTION(EInOutError, Exception)
COURTLOG_DECLARE_EXCEPTION(EPropertyError, Exception)
COURTLOG_DECLARE_EXCEPTION(EOSError, Exception)
COURTLOG_DECLARE_EXCEPTION(EVariantError, Exception)
COURTLOG_DECLARE_EXCEPTION(EMathError, Exception)
COURTLOG_DECLARE_EXCEPTION(EZeroDivide, EMathError)
COURTLOG_DECLARE_EXCEPTION(EOverflow, EMathError)
COURTLOG_DECLARE_EXCEPTION(EInvalidArgument, EMathError)
COURTLOG_DECLARE_EXCEPTION(EIntOverflow, Exception)
// The error of datasets and of checks made before a record is posted.
COURTLOG_DECLARE_EXCEPTION(EDatabaseError, Exception)
// A component asked for something it cannot do (a picture of a format nothing loads).
COURTLOG_DECLARE_EXCEPTION(EComponentError, Exception)
// A picture whose bytes its reader refuses.
COURTLOG_DECLARE_EXCEPTION(EInvalidGraphic, Exception)

// The one "index out of range" error of every list, with the platform's text.
[[noreturn]] void RaiseListIndexError(qint64 index);

// The message of whatever was caught (an Exception's message, a std::exception's text); empty for
// anything else.
QString MessageOf(const std::exception_ptr& error);
