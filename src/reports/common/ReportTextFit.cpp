#include "reports/common/ReportTextFit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Measured large and scaled down: the advances of a font's outlines, without the rounding of a screen's
// pixels.
constexpr int kMeasuredPixels = 1000;

// The suite sets a line at its own resolution and rounds each glyph's advance; a piece measured to fill
// its box all but exactly may still come out a hair too wide and break. This much room is kept clear.
constexpr double kLayoutAllowance = 1.03;

} // namespace

namespace ReportTextFit {

QStringList UnbreakablePieces(const QString& text) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList pieces;
    for (const QString& word : text.split(blanks, Qt::SkipEmptyParts)) {
        qsizetype from = 0;
        for (qsizetype at = word.indexOf(u'-'); at >= 0; at = word.indexOf(u'-', at + 1)) {
            pieces << word.mid(from, at + 1 - from);
            from = at + 1;
        }
        if (from < word.size()) pieces << word.mid(from);
    }
    return pieces;
}

double WidestPiece(const QString& text, const TType& type) {
    QFont font(type.Family);
    font.setPixelSize(kMeasuredPixels);
    font.setBold(type.Bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& piece : UnbreakablePieces(text))
        widest = std::max(widest, metrics.horizontalAdvance(piece));
    return widest * type.Size / kMeasuredPixels;
}

double SizeToFit(double size, double widest, double room, double smallest) {
    if (widest <= room) return size;
    // (a hair over a whole tenth, not a rounding error under it)
    const double fitting = std::floor(size * room / widest * 10 + 1e-9) / 10;
    const double least = std::ceil(smallest * 10 - 1e-6) / 10;
    return std::min(size, std::max(fitting, least));
}

double FittedSize(const QString& text, const TType& type, double room, double smallest) {
    return SizeToFit(type.Size, WidestPiece(text, type) * kLayoutAllowance, room, smallest);
}

} // namespace ReportTextFit
