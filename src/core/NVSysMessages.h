#pragma once

#include "core/NVMessageCatalogue.h"

// The platform's error texts in the scout's language: a value that is not a number, a date or a time,
// a number outside its field's range, a file that cannot be opened or written and the system's common
// reasons why, data that ends too soon, a stream of objects naming a class or property nobody has, a
// date or time of no calendar. Each key is the one the platform words the text under, and the English
// is the platform's own.
// clang-format off
#define NV_SYS_MESSAGES_CATALOGUE(X) \
    X(MsgSInvalidInteger, "S_INVALID_INTEGER", u"'%s' non è un numero intero valido", \
      u"'%s' is not a valid integer value") \
    X(MsgSInvalidFloat, "S_INVALID_FLOAT", u"'%s' non è un numero valido", \
      u"'%s' is not a valid floating point value") \
    X(MsgSInvalidBoolean, "S_INVALID_BOOLEAN", u"'%s' non è un valore logico valido", \
      u"'%s' is not a valid boolean value") \
    X(MsgSInvalidDate, "S_INVALID_DATE", u"'%s' non è una data valida", u"'%s' is not a valid date") \
    X(MsgSInvalidTime, "S_INVALID_TIME", u"'%s' non è un'ora valida", u"'%s' is not a valid time") \
    X(MsgSInvalidDateTime, "S_INVALID_DATE_TIME", u"'%s' non è una data e ora valida", \
      u"'%s' is not a valid date and time") \
    X(MsgSFieldRange, "S_FIELD_RANGE", \
      u"%s non è un valore valido per il campo '%s'. I valori ammessi vanno da %s a %s", \
      u"%s is not a valid value for field '%s'. The allowed range is %s to %s") \
    X(MsgSFieldRequired, "S_FIELD_REQUIRED", u"Il campo '%s' deve avere un valore", \
      u"Field '%s' must have a value") \
    X(MsgSInField, "S_IN_FIELD", u"%s (campo '%s')", u"%s (field '%s')") \
    X(MsgSCannotOpenFile, "S_CANNOT_OPEN_FILE", u"Impossibile aprire il file \"%s\". %s", \
      u"Cannot open file \"%s\". %s") \
    X(MsgSCannotCreateFile, "S_CANNOT_CREATE_FILE", u"Impossibile creare il file \"%s\". %s", \
      u"Cannot create file \"%s\". %s") \
    X(MsgSCannotReadFile, "S_CANNOT_READ_FILE", u"Impossibile leggere il file \"%s\". %s", \
      u"Cannot read file \"%s\". %s") \
    X(MsgSCannotWriteFile, "S_CANNOT_WRITE_FILE", u"Impossibile scrivere il file \"%s\". %s", \
      u"Cannot write file \"%s\". %s") \
    X(MsgSStreamReadError, "S_STREAM_READ_ERROR", u"Errore nella lettura dei dati", u"Stream read error") \
    X(MsgSStreamWriteError, "S_STREAM_WRITE_ERROR", u"Errore nella scrittura dei dati", \
      u"Stream write error") \
    X(MsgSAtLocation, "S_AT_LOCATION", u"%s (riga %d, colonna %d)", u"%s (line %d, column %d)") \
    X(MsgSNotPermitted, "S_NOT_PERMITTED", u"Operazione non permessa", u"Operation not permitted") \
    X(MsgSAccessDenied, "S_ACCESS_DENIED", u"Permesso negato", u"Permission denied") \
    X(MsgSNoSpaceLeft, "S_NO_SPACE_LEFT", u"Spazio esaurito sul disco", u"No space left on device") \
    X(MsgSReadOnlyFileSystem, "S_READ_ONLY_FILE_SYSTEM", u"File system in sola lettura", \
      u"Read-only file system") \
    X(MsgSNoSuchFile, "S_NO_SUCH_FILE", u"File o cartella inesistente", u"No such file or directory") \
    X(MsgSClassNotFound, "S_CLASS_NOT_FOUND", u"Classe %s non trovata", u"Class %s not found") \
    X(MsgSUnknownProperty, "S_UNKNOWN_PROPERTY", u"La proprietà %s non esiste", u"Property %s does not exist") \
    X(MsgSInvalidPropertyValue, "S_INVALID_PROPERTY_VALUE", u"Valore di proprietà non valido", \
      u"Invalid property value") \
    X(MsgSDateEncodeError, "S_DATE_ENCODE_ERROR", u"Argomento non valido per comporre una data", \
      u"Invalid argument to date encode") \
    X(MsgSTimeEncodeError, "S_TIME_ENCODE_ERROR", u"Argomento non valido per comporre un'ora", \
      u"Invalid argument to time encode")
// clang-format on

namespace NVSysMessages {
NV_DECLARE_MESSAGE_CATALOGUE(NV_SYS_MESSAGES_CATALOGUE);

// Has the platform word its texts in the current language, asking for each when it is first needed
// (the translation engine calls it whenever the language or the translations change).
void InstallPlatformTexts();
} // namespace NVSysMessages
