#include "reports/views/NVChartNames.h"

#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// The name in the pieces a line may end after: each word with the space or the hyphen that follows it.
QStringList breakablePieces(const QString& name) {
    QStringList pieces;
    QString piece;
    for (const QChar c : name) {
        piece += c;
        if (c == u' ' || c == u'-') {
            pieces << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty() || pieces.isEmpty()) pieces << piece;
    return pieces;
}

// The pieces [from, to) on one line, without the space a break leaves at its end.
QString joined(const QStringList& pieces, qsizetype from, qsizetype to) {
    QString line;
    for (qsizetype i = from; i < to; ++i)
        line += pieces[i];
    return line.trimmed();
}

// The pieces over at most maxLines lines with the widest line as narrow as can be; of two layouts as
// narrow, the one of fewer lines.
NVChartNames::TFittedName narrowest(const QStringList& pieces, int maxLines, const QFontMetricsF& metrics) {
    const qsizetype count = pieces.size();
    const auto width = [&](qsizetype from, qsizetype to) {
        return metrics.horizontalAdvance(joined(pieces, from, to));
    };
    constexpr qreal kNone = std::numeric_limits<qreal>::infinity();
    // best[lines][from]: the narrowest the pieces from `from` on can be in at most `lines` lines, and
    // where its first line ends
    std::vector<std::vector<qreal>> best(size_t(maxLines) + 1, std::vector<qreal>(size_t(count) + 1, kNone));
    std::vector<std::vector<qsizetype>> end(size_t(maxLines) + 1,
                                            std::vector<qsizetype>(size_t(count) + 1, count));
    for (int lines = 1; lines <= maxLines; ++lines) {
        best[size_t(lines)][size_t(count)] = 0;
        for (qsizetype from = count - 1; from >= 0; --from)
            for (qsizetype to = from + 1; to <= count; ++to) {
                const qreal rest = to == count ? 0 : best[size_t(lines) - 1][size_t(to)];
                const qreal widest = std::max(width(from, to), rest);
                if (widest < best[size_t(lines)][size_t(from)]) {
                    best[size_t(lines)][size_t(from)] = widest;
                    end[size_t(lines)][size_t(from)] = to;
                }
            }
    }
    NVChartNames::TFittedName fitted;
    fitted.Width = best[size_t(maxLines)][0];
    for (qsizetype from = 0, lines = maxLines; from < count; --lines) {
        const qsizetype to = end[size_t(lines)][size_t(from)];
        fitted.Lines << joined(pieces, from, to);
        from = to;
    }
    return fitted;
}

qreal widest(const QStringList& lines, const QFontMetricsF& metrics) {
    qreal width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return width;
}

} // namespace

namespace NVChartNames {

TFittedName FitName(const QString& name, qreal room, int maxLines, const QFontMetricsF& metrics) {
    maxLines = std::max(maxLines, 1);
    const QStringList pieces = breakablePieces(name);
    for (int lines = 1; lines <= maxLines; ++lines) {
        TFittedName fitted = narrowest(pieces, lines, metrics);
        if (fitted.Width <= room) return fitted;
    }
    // As much as the lines hold, word by word; the last line takes the rest, cut short. A word too long
    // for a line of its own is cut there.
    TFittedName cut;
    qsizetype next = 0;
    while (cut.Lines.size() + 1 < maxLines && next < pieces.size()) {
        qsizetype to = next;
        while (to < pieces.size() && metrics.horizontalAdvance(joined(pieces, next, to + 1)) <= room)
            ++to;
        if (to == next) break;
        cut.Lines << joined(pieces, next, to);
        next = to;
    }
    const QString rest = joined(pieces, next, pieces.size());
    QString last = metrics.elidedText(rest, Qt::ElideRight, room);
    if (last != rest) {
        // "…" where the word was cut, not after a space; a place too narrow for a letter still shows that
        // there is more to read
        last.chop(1);
        last = last.trimmed() + QChar(0x2026);
    }
    cut.Lines << last;
    cut.Cut = last != rest;
    cut.Width = widest(cut.Lines, metrics);
    return cut;
}

std::vector<TFittedName> FitRow(const QStringList& names, qreal room, qreal overhead, int maxLines,
                                const QFontMetricsF& metrics) {
    maxLines = std::max(maxLines, 1);
    std::vector<QStringList> pieces;
    pieces.reserve(size_t(names.size()));
    for (const QString& name : names)
        pieces.push_back(breakablePieces(name));
    const qreal textRoom = room - overhead * qreal(names.size());
    for (int lines = 1; lines <= maxLines; ++lines) {
        std::vector<TFittedName> row;
        row.reserve(pieces.size());
        qreal total = 0;
        for (const QStringList& one : pieces) {
            row.push_back(narrowest(one, lines, metrics));
            total += row.back().Width;
        }
        if (total > textRoom) continue;
        // the row as low as it must be, each name on as few lines as the room left allows
        for (size_t i = 0; i < row.size(); ++i)
            for (int fewer = 1; fewer < row[i].Lines.size(); ++fewer) {
                TFittedName shorter = narrowest(pieces[i], fewer, metrics);
                if (total - row[i].Width + shorter.Width > textRoom) continue;
                total += shorter.Width - row[i].Width;
                row[i] = std::move(shorter);
                break;
            }
        return row;
    }
    // The row shared out fairly: a name that needs less than an even share keeps what it needs, whole; the
    // names that need more share what is left evenly, each cut short within its part.
    std::vector<qreal> needs;
    needs.reserve(pieces.size());
    for (const QStringList& one : pieces)
        needs.push_back(narrowest(one, maxLines, metrics).Width);
    std::vector<size_t> order(needs.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&needs](size_t a, size_t b) { return needs[a] < needs[b]; });
    std::vector<TFittedName> row(needs.size());
    qreal left = std::max(textRoom, 0.0);
    for (size_t placed = 0; placed < order.size(); ++placed) {
        const size_t i = order[placed];
        const qreal part = std::min(needs[i], left / qreal(order.size() - placed));
        row[i] = FitName(names[qsizetype(i)], part, maxLines, metrics);
        left -= part;
    }
    return row;
}

QString RichText(const QStringList& lines, Qt::Alignment alignment) {
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    QString text = escaped.join(QStringLiteral("<br>"));
    if (lines.size() < 2 || !(alignment & Qt::AlignRight)) return text;
    return QStringLiteral("<div align=\"right\">") + text + QStringLiteral("</div>");
}

QString PlainText(const QString& richText) {
    QTextDocument document;
    document.setHtml(richText);
    return document.toPlainText();
}

} // namespace NVChartNames
