#pragma once

// What the benchmark programs share: each measurement runs in a process of its own (so that it starts
// from a fresh heap, not after earlier measurements built and freed their objects), prints its figures
// as "name=value" lines, and the parent reports the least, the median and the greatest of several runs.

#include <QAbstractItemModel>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace BenchRuns {

struct Spread {
    double min = 0;
    double median = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

// A figure of a measurement, for the parent to gather.
inline void report(const char* name, double value) {
    std::printf("%s=%.6g\n", name, value);
    std::fflush(stdout);
}

using Figures = QMap<QString, std::vector<double>>;

// Runs this program `runs` times with the arguments and gathers the figures every run reported.
// A run that fails stops the benchmark with its output.
inline Figures runChildren(const QStringList& arguments, int runs) {
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), arguments);
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0) {
            std::fprintf(stderr, "run %s failed\n", qPrintable(arguments.join(u' ')));
            std::exit(1);
        }
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                figures[QString::fromLatin1(line.left(equals))].push_back(line.mid(equals + 1).toDouble());
        }
    }
    return figures;
}

// "label  min a  median b  max c" of one gathered figure, scaled and with its unit.
inline void print(const Figures& figures, const char* name, const char* label, double scale,
                  const char* unit) {
    const auto it = figures.constFind(QString::fromLatin1(name));
    if (it == figures.constEnd()) return;
    const Spread s = spreadOf(it.value());
    std::printf("  %-44s min %9.3f  median %9.3f  max %9.3f %s\n", label, s.min * scale, s.median * scale,
                s.max * scale, unit);
}

// The milliseconds of each of `rounds` runs.
template <class F> Spread timeRounds(int rounds, F&& run) {
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    return spreadOf(times);
}

// One measurement beside the plain pass it is judged against, with the ratios of the least and of the
// medians.
inline QString ratioLine(const char* what, const Spread& own, const char* plainWhat, const Spread& plain) {
    return QStringLiteral(
               "%1 min %2 median %3 max %4   %5 min %6 median %7 max %8   ratio min %9 median %10\n")
        .arg(QLatin1String(what), -22)
        .arg(own.min, 7, 'f', 2)
        .arg(own.median, 7, 'f', 2)
        .arg(own.max, 7, 'f', 2)
        .arg(QLatin1String(plainWhat))
        .arg(plain.min, 7, 'f', 2)
        .arg(plain.median, 7, 'f', 2)
        .arg(plain.max, 7, 'f', 2)
        .arg(own.min / plain.min, 5, 'f', 2)
        .arg(own.median / plain.median, 5, 'f', 2);
}

// Reads every cell (DisplayRole) row by row, as a grid paints; answers the characters read.
inline qint64 readAllCells(const QAbstractItemModel& model) {
    qint64 characters = 0;
    const int rows = model.rowCount(), columns = model.columnCount();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            characters += model.data(model.index(row, column)).toString().size();
    return characters;
}

} // namespace BenchRuns
