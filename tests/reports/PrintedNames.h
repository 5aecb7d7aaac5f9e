#pragma once

// Readings of printed pages (the words poppler finds on them, PdfFixture::Pages) for the reports that
// print the names of a game: a name printed whole, wrapped only at its blanks and after its hyphens;
// no word printed over another or past the page.

#include "PdfFixture.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace PrintedNames {

using PdfFixture::Describe;

// Whether the word of a name stands whole among the printed words: as one of them, or over lines in
// pieces each ending at one of its hyphens ("Saint-" then "Étienne-du-Rouvray").
inline bool PrintedWhole(const QString& word, const QSet<QString>& printed) {
    QStringList pieces = word.split(u'-');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        pieces[i] += u'-';
    // reached[i]: the pieces before i are printed as words of their own
    std::vector<bool> reached(size_t(pieces.size() + 1), false);
    reached[0] = true;
    for (qsizetype from = 0; from < pieces.size(); ++from) {
        if (!reached[size_t(from)]) continue;
        QString run;
        for (qsizetype to = from; to < pieces.size(); ++to) {
            run += pieces[to];
            if (printed.contains(run)) reached[size_t(to + 1)] = true;
        }
    }
    return reached.back();
}

// What is wrong with the names on the pages, one line each: a word of a name printed nowhere whole, or
// printed cut (cut short with "…", or the start of a word standing as a word of its own, broken off
// elsewhere than after a hyphen).
inline QStringList BrokenNames(const QList<PdfFixture::Page>& pages, const QStringList& names) {
    QSet<QString> printed;
    for (const PdfFixture::Page& page : pages)
        for (const PdfFixture::Word& word : page.Words)
            printed.insert(word.Text);
    QSet<QString> words;
    // each word of a name, and what follows each of its hyphens: where a line may go on with it
    QStringList starts;
    for (const QString& name : names)
        for (const QString& word : name.split(u' ', Qt::SkipEmptyParts)) {
            words.insert(word);
            for (qsizetype at = 0; at >= 0; at = word.indexOf(u'-', at + 1))
                starts << word.mid(at == 0 ? 0 : at + 1);
        }
    QStringList faults;
    for (const QString& word : words)
        if (!PrintedWhole(word, printed)) faults << QStringLiteral("%1 not printed whole").arg(word);
    for (const QString& shown : printed) {
        if (shown.contains(QChar(0x2026))) faults << QStringLiteral("\"%1\" cut short").arg(shown);
        if (shown.size() < 5 || shown.endsWith(u'-') || words.contains(shown) || starts.contains(shown))
            continue;
        for (const QString& start : starts)
            if (start.size() > shown.size() && start.startsWith(shown)) {
                faults << QStringLiteral("%1 printed cut as \"%2\"").arg(start, shown);
                break;
            }
    }
    return faults;
}

// Words printed over each other (PdfFixture::IsOver) or past the page's edges, one line each.
inline QStringList Collisions(const QList<PdfFixture::Page>& pages) {
    QStringList faults;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        const QList<PdfFixture::Word>& words = pages[p].Words;
        for (qsizetype i = 0; i < words.size(); ++i) {
            const PdfFixture::Word& a = words[i];
            if (a.XMin < 0 || a.YMin < 0 || a.XMax > pages[p].Width || a.YMax > pages[p].Height)
                faults << QStringLiteral("page %1: %2 past the page").arg(p + 1).arg(Describe(a));
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const PdfFixture::Word& b = words[j];
                if (PdfFixture::IsOver(a, b))
                    faults << QStringLiteral("page %1: %2 over %3").arg(p + 1).arg(Describe(a), Describe(b));
            }
        }
    }
    return faults;
}

} // namespace PrintedNames
