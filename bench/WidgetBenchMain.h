#pragma once

// The start of a benchmark that measures widgets over a recorded game: offscreen unless told otherwise,
// one style and font whatever the machine has, the game model's classes, English texts and invariant
// number formats; an error of the run is printed and fails the program.

#include "core/NVMultiLanguage.h"
#include "model/MScoring.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

#include <cstdio>

namespace WidgetBenchMain {

template <typename Run> int exec(int argc, char** argv, Run run) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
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

} // namespace WidgetBenchMain
