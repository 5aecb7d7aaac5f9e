#pragma once

// The start of a benchmark that measures widgets over a recorded game: offscreen unless told otherwise,
// one style and font whatever the machine has, then the game model as BenchMain sets it up.

#include "BenchMain.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace WidgetBenchMain {

template <typename Run> int exec(int argc, char** argv, Run run) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    return BenchMain::runOverModel(run);
}

} // namespace WidgetBenchMain
