/*
 * Looks up message texts by key: first in a cache of wordings, then from the provider the program
 * has set, and last in a built-in English table. The exported text functions pass a key to text(),
 * which does the whole lookup. Provider and cache sit in one object behind a mutex, and
 * SetProvider replaces the one and empties the other in a single step. SystemReason turns a known
 * error text of the system into such a message, and FileError builds a full file message on top of
 * it.
 */
#include "platform/SysConsts.h"

#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <cerrno>
#include <iterator>

namespace SysConsts {

namespace {

// The values are indexes into kTexts, so both lists must keep the same order and length. An entry
// inserted in just one of them would shift the messages after it.
enum TKey {
    kInvalidInteger,
    kInvalidFloat,
    kInvalidBoolean,
    kInvalidDate,
    kInvalidTime,
    kInvalidDateTime,
    kFieldRange,
    kFieldRequired,
    kInField,
    kCannotOpenFile,
    kCannotCreateFile,
    kCannotReadFile,
    kCannotWriteFile,
    kStreamReadError,
    kStreamWriteError,
    kAtLocation,
    kNotPermitted,
    kAccessDenied,
    kNoSpaceLeft,
    kReadOnlyFileSystem,
    kNoSuchFile,
    kClassNotFound,
    kUnknownProperty,
    kInvalidPropertyValue,
    kDateEncodeError,
    kTimeEncodeError
};

// The placeholders of a text must keep matching what its callers fill in: FileError, for one,
// passes the file name first and the reason second.
constexpr TText kTexts[] = {
    {"S_INVALID_INTEGER", u"'%s' is not a valid integer value"},
    {"S_INVALID_FLOAT", u"'%s' is not a valid floating point value"},
    {"S_INVALID_BOOLEAN", u"'%s' is not a valid boolean value"},
    {"S_INVALID_DATE", u"'%s' is not a valid date"},
    {"S_INVALID_TIME", u"'%s' is not a valid time"},
    {"S_INVALID_DATE_TIME", u"'%s' is not a valid date and time"},
    {"S_FIELD_RANGE", u"%s is not a valid value for field '%s'. The allowed range is %s to %s"},
    {"S_FIELD_REQUIRED", u"Field '%s' must have a value"},
    {"S_IN_FIELD", u"%s (field '%s')"},
    {"S_CANNOT_OPEN_FILE", u"Cannot open file \"%s\". %s"},
    {"S_CANNOT_CREATE_FILE", u"Cannot create file \"%s\". %s"},
    {"S_CANNOT_READ_FILE", u"Cannot read file \"%s\". %s"},
    {"S_CANNOT_WRITE_FILE", u"Cannot write file \"%s\". %s"},
    {"S_STREAM_READ_ERROR", u"Stream read error"},
    {"S_STREAM_WRITE_ERROR", u"Stream write error"},
    {"S_AT_LOCATION", u"%s (line %d, column %d)"},
    {"S_NOT_PERMITTED", u"Operation not permitted"},
    {"S_ACCESS_DENIED", u"Permission denied"},
    {"S_NO_SPACE_LEFT", u"No space left on device"},
    {"S_READ_ONLY_FILE_SYSTEM", u"Read-only file system"},
    {"S_NO_SUCH_FILE", u"No such file or directory"},
    {"S_CLASS_NOT_FOUND", u"Class %s not found"},
    {"S_UNKNOWN_PROPERTY", u"Property %s does not exist"},
    {"S_INVALID_PROPERTY_VALUE", u"Invalid property value"},
    {"S_DATE_ENCODE_ERROR", u"Invalid argument to date encode"},
    {"S_TIME_ENCODE_ERROR", u"Invalid argument to time encode"},
};

// The system's errors behind the common reasons, and the reason each is worded with.
struct TSystemReason {
    int error;
    TKey key;
};
constexpr TSystemReason kSystemReasons[] = {
    {EPERM, kNotPermitted},       {EACCES, kAccessDenied}, {ENOSPC, kNoSpaceLeft},
    {EROFS, kReadOnlyFileSystem}, {ENOENT, kNoSuchFile},
};

// Shared by all threads that ask for a text; lock guards both provider and byKey. The English used
// when the provider has no answer is cached in byKey too.
struct TWording {
    QMutex lock;
    TProvider provider = nullptr;
    QHash<QString, QString> byKey;
};

// A local static is built on first use, so a text asked for during static initialization still
// finds it, and C++ makes that first use thread-safe.
TWording& wording() {
    static TWording instance;
    return instance;
}

// Without an application object the answer is false, so the provider is not asked before one
// exists.
bool onMainThread() {
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

QString text(TKey key) {
    const TText& entry = kTexts[key];
    const QString name = QLatin1String(entry.key);
    TWording& w = wording();
    TProvider provider = nullptr;
    {
        // The lock is released before the provider is called. QMutex is not recursive by default,
        // so a provider that itself asked for one of these texts would otherwise block on its own
        // thread's lock.
        const QMutexLocker locker(&w.lock);
        const auto it = w.byKey.constFind(name);
        // The text is copied while the lock is held, since SetProvider may clear the hash right
        // afterwards.
        if (it != w.byKey.cend()) return *it;
        provider = w.provider;
    }
    QString worded = provider && onMainThread() ? provider(entry.key) : QString();
    if (worded.isEmpty()) worded = QString::fromUtf16(entry.english);
    // English handed out on another thread is not stored, or it would hide the provider's wording
    // from the main thread later.
    if (provider && onMainThread()) {
        const QMutexLocker locker(&w.lock);
        // The provider may have been replaced while it was being asked; its answer must then not
        // enter the new one's cache.
        if (w.provider == provider) w.byKey.insert(name, worded);
    }
    return worded;
}

} // namespace

void SetProvider(TProvider provider) {
    TWording& w = wording();
    const QMutexLocker locker(&w.lock);
    w.provider = provider;
    w.byKey.clear();
}

const TText* Texts(int& count) {
    count = int(std::size(kTexts));
    return kTexts;
}

QString SInvalidInteger() {
    return text(kInvalidInteger);
}
QString SInvalidFloat() {
    return text(kInvalidFloat);
}
QString SInvalidBoolean() {
    return text(kInvalidBoolean);
}
QString SInvalidDate() {
    return text(kInvalidDate);
}
QString SInvalidTime() {
    return text(kInvalidTime);
}
QString SInvalidDateTime() {
    return text(kInvalidDateTime);
}
QString SFieldRange() {
    return text(kFieldRange);
}
QString SFieldRequired() {
    return text(kFieldRequired);
}
QString SInField() {
    return text(kInField);
}
QString SCannotOpenFile() {
    return text(kCannotOpenFile);
}
QString SCannotCreateFile() {
    return text(kCannotCreateFile);
}
QString SCannotReadFile() {
    return text(kCannotReadFile);
}
QString SCannotWriteFile() {
    return text(kCannotWriteFile);
}
QString SStreamReadError() {
    return text(kStreamReadError);
}
QString SStreamWriteError() {
    return text(kStreamWriteError);
}
QString SAtLocation() {
    return text(kAtLocation);
}
QString SNotPermitted() {
    return text(kNotPermitted);
}
QString SAccessDenied() {
    return text(kAccessDenied);
}
QString SNoSpaceLeft() {
    return text(kNoSpaceLeft);
}
QString SReadOnlyFileSystem() {
    return text(kReadOnlyFileSystem);
}
QString SNoSuchFile() {
    return text(kNoSuchFile);
}
QString SClassNotFound() {
    return text(kClassNotFound);
}
QString SUnknownProperty() {
    return text(kUnknownProperty);
}
QString SInvalidPropertyValue() {
    return text(kInvalidPropertyValue);
}
QString SDateEncodeError() {
    return text(kDateEncodeError);
}
QString STimeEncodeError() {
    return text(kTimeEncodeError);
}

// The whole text has to match, so a reason with anything added around it comes back unchanged.
QString SystemReason(const QString& reason) {
    // A file device words an error as Qt's error text of the system's error code does, in the system's
    // language: the same text names the same error, whatever that language is.
    for (const TSystemReason& known : kSystemReasons)
        if (reason == qt_error_string(known.error)) return text(known.key);
    return reason;
}

// The format comes as a function and is worded at the time of the call. With SCannotOpenFile,
// "a.txt" and the system's text for EACCES, the English result is: Cannot open file "a.txt".
// Permission denied
QString FileError(QString (*format)(), const QString& fileName, const QString& reason) {
    return Format(format(), {fileName, SystemReason(reason)});
}

} // namespace SysConsts
