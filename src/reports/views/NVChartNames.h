#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

#include <vector>

// How a chart lays out the names it shows for its data (a team in the legend, a player on a category
// axis) in the room it has: whole on one line where it fits, else broken between its words over as few
// lines as fit, else cut short with "…". A name is broken after a space or a hyphen, never inside a word,
// so "Müller-Lüdenscheidt" may end one line with "Müller-" and start the next with "Lüdenscheidt".
namespace NVChartNames {

// A name as shown: its lines, how wide the widest is, and whether the name was cut short.
struct TFittedName {
    QStringList Lines;
    qreal Width = 0;
    bool Cut = false;
};

// The name in at most maxLines lines each at most room wide: whole on one line where it fits; else over
// the fewest lines that fit, the widest of them as narrow as the breaks allow; else as much of it as fills
// the lines, the last one ending in "…".
TFittedName FitName(const QString& name, qreal room, int maxLines, const QFontMetricsF& metrics);

// Names side by side in a row room wide, each taking overhead pixels besides its text (a legend's colour
// mark and spacing): each whole on one line where they all fit so; else over as few lines as let them all
// fit, a name keeping fewer where the row still has room; else a name that needs no more than an even
// share of the row whole, and the others cut short, each in an even share of what is left.
std::vector<TFittedName> FitRow(const QStringList& names, qreal room, qreal overhead, int maxLines,
                                const QFontMetricsF& metrics);

// The lines as a chart's rich text shows them: one below the other, a club's "&" a character; lines of
// unequal length flush right where the name stands left of what it names (a label left of its axis).
QString RichText(const QStringList& lines, Qt::Alignment alignment = Qt::AlignLeft);

// What a chart's text item reads for that rich text (a line break read as "\n").
QString PlainText(const QString& richText);

} // namespace NVChartNames
