#pragma once

// The texts the platform words its errors in (a value that is not a number or a date, a file that
// cannot be opened, a stream of objects it cannot read), each a format with "%s" for what the caller fills
// in. They answer English until the program gives them its own wording (SetProvider), which its message units
// do in the scout's language.

#include <QString>

namespace SysConsts {

// Where the texts take their wording from: the provider answers a key ("S_INVALID_DATE") with its text,
// or nothing to keep the English. Setting it forgets the texts worded so far (the language changed).
// The provider is asked on the program's main thread only; elsewhere a text not worded yet is English.
using TProvider = QString (*)(const char* key);
void SetProvider(TProvider provider);

// The keys and English texts, in the order of the declarations below.
struct TText {
    const char* key;
    const char16_t* english;
};
const TText* Texts(int& count);

QString SInvalidInteger();
QString SInvalidFloat();
QString SInvalidBoolean();
QString SInvalidDate();
QString SInvalidTime();
QString SInvalidDateTime();
// value, field, lowest, highest
QString SFieldRange();
// field
QString SFieldRequired();
// what is wrong with a value, the field it was meant for
QString SInField();
// file name, the system's reason
QString SCannotOpenFile();
QString SCannotCreateFile();
QString SCannotReadFile();
QString SCannotWriteFile();
// The stream failures: data that ends inside a value, a device that takes no more.
QString SStreamReadError();
QString SStreamWriteError();
// where in a text a failure was met: the failure, line, column
QString SAtLocation();
// The reasons the system gives most often for a file it cannot open or write.
QString SNotPermitted();
QString SAccessDenied();
QString SNoSpaceLeft();
QString SReadOnlyFileSystem();
QString SNoSuchFile();
// What a stream of objects may hold that makes no object: a class no program registered (its name), a
// property its class does not have (the property), a value of another kind than its property's.
QString SClassNotFound();
QString SUnknownProperty();
QString SInvalidPropertyValue();
// A year, month and day, or hours, minutes, seconds and milliseconds, that make no date or time.
QString SDateEncodeError();
QString STimeEncodeError();

// The system's reason for a failed file operation, as a file device (QFileDevice::errorString) or the
// system's own error text words it: one of the common reasons above in the program's wording, any other
// as the system says it.
QString SystemReason(const QString& reason);
// A file error text (SCannotOpenFile ... SCannotWriteFile) for the file, with the system's reason worded
// as SystemReason words it.
QString FileError(QString (*format)(), const QString& fileName, const QString& reason);

} // namespace SysConsts
