#pragma once

// What the harnesses share: the input as Qt data, the set-up of the game model every document
// harness reads into, and the one rule of every harness: an input may be refused, but only with one
// of the program's own errors. Anything else (a crash, a sanitizer report, a foreign exception
// escaping the harness) is a fault.

#include "core/NVMultiLanguage.h"
#include "model/MScoring.h"
#include "model/QXFakeConnector.h"
#include "persistence/object/VaultObject.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QString Text(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A broken promise of the code under test: told, then the run stops as a crash would.
[[noreturn]] inline void Fault(const char* what) {
    std::fprintf(stderr, "fault: %s\n", what);
    std::abort();
}

// A folder for the files a harness hands to the program as a scout's files, made once per process.
inline const QTemporaryDir& TemporaryFolder() {
    static const QTemporaryDir folder;
    if (!folder.isValid()) Fault("no temporary folder");
    return folder;
}

inline void WriteFile(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) Fault("cannot write an input");
}

// Runs the step; one of our errors only means the input was refused.
template <class Step> bool Refusing(Step step) {
    try {
        step();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The game model registered, English texts, invariant regional settings, and the program's connector
// as the default one, so a record may make any registered class. Once per process.
inline void SetUpModel() {
    static const bool done = [] {
        MScoring::RegisterClasses();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        FormatSettings::Current() = FormatSettings::Invariant();
        QXFakeConnector::FakeConnector()->SetIsDefault(true);
        return true;
    }();
    (void)done;
}

// Gives up an object a reader made: persistent objects by their reference, others by deletion.
inline void Dispose(TObject* object) {
    if (auto* persistent = dynamic_cast<TVaultObject*>(object))
        persistent->Free();
    else
        delete object;
}

} // namespace FuzzSupport
