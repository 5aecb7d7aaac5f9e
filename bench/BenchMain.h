#pragma once

// The start of a benchmark over the game model: the game model's classes, English texts and invariant
// number formats, whatever the machine's language; an error of the run is printed and fails the
// program. WidgetBenchMain starts the benchmarks that show windows on it.

#include "core/NVMultiLanguage.h"
#include "model/MScoring.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QCoreApplication>

#include <cstdio>

namespace BenchMain {

// Runs `run` over the game model inside the caller's application object.
template <typename Run> int runOverModel(Run run) {
    MScoring::RegisterClasses();
    NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    ScopedFormatSettings settings(FormatSettings::Invariant());
    try {
        return run();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
}

template <typename Run> int exec(int argc, char** argv, Run run) {
    QCoreApplication app(argc, argv);
    return runOverModel(run);
}

} // namespace BenchMain
