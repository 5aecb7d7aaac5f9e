#pragma once

// Readings of printed pages (the words poppler finds on them, PdfFixture::Pages) for the reports that
// print the names of a game: a name printed whole, wrapped only at its blanks and after its hyphens,
// and where on the page it is; no word printed over another or past the page.

#include "PdfFixture.h"

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace PrintedNames {

using PdfFixture::Describe;
using PdfFixture::Page;
using PdfFixture::Word;

inline constexpr QChar kEllipsis(0x2026);

// The height of a word's box: its font's span at its size.
inline double Height(const Word& word) {
    return word.YMax - word.YMin;
}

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
        if (shown.contains(kEllipsis)) faults << QStringLiteral("\"%1\" cut short").arg(shown);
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

// The printed word is the expected one, alone or with the mark that follows it in the text ("Milano,").
inline bool SameWord(const QString& printed, const QString& expected) {
    return printed == expected || (printed.size() == expected.size() + 1 && printed.startsWith(expected) &&
                                   QStringLiteral(",;:.").contains(printed.back()));
}

// How much of a phrase is printed from a word on: its words in order, what is left of it, and the rest
// of a word whose line ended at its hyphen; the word cut short with "…" where the phrase stops at one.
struct TMatch {
    const Word* First = nullptr;
    QList<const Word*> Words;
    QStringList Rest;
    QString Pending;
    const Word* Cut = nullptr;
    bool Whole() const { return Rest.isEmpty(); }
};

// Where the run of words the word ends begins on its line: each word of the run a space or so from the
// next. A name that begins inside a line (after a player's first names) wraps to where its line began.
inline double RunStart(const QList<Word>& words, const Word& word) {
    const Word* start = &word;
    for (const Word* before = start; before;) {
        start = before;
        before = nullptr;
        for (const Word& other : words)
            if (&other != start && qAbs(other.YMax - start->YMax) < 1 && other.XMax < start->XMin + 0.5 &&
                other.XMax > start->XMin - 0.6 * Height(*start))
                before = &other;
    }
    return start->XMin;
}

// Whether the printed word goes on with the expected one: it is that word, the part of it before a
// hyphen its line ended at, or its start cut short with "…".
inline bool GoesOn(const QString& printed, const QString& expected) {
    return SameWord(printed, expected) ||
           (printed.endsWith(u'-') && printed.size() < expected.size() && expected.startsWith(printed)) ||
           (printed.endsWith(kEllipsis) && expected.startsWith(printed.chopped(1)));
}

// The phrase from the word `first` on, as a box sets it: each word on the same line right after the one
// before, or, wrapped, first on the line just below the words so far (and their line's start), or else
// the word beginning a line there that goes on with the phrase (a paragraph wraps to its own left edge,
// which may lie far left of where the phrase began); a word wrapped at its hyphen goes on at the next
// line's start.
inline TMatch MatchAt(const QList<Word>& words, const Word& first, const QString& phrase) {
    TMatch match;
    match.First = &first;
    match.Rest = phrase.split(u' ');
    double left = RunStart(words, first), right = first.XMax;
    for (const Word* word = &first; word;) {
        const QString expected = match.Pending.isEmpty() ? match.Rest.first() : match.Pending;
        if (SameWord(word->Text, expected)) {
            match.Pending.clear();
            match.Rest.removeFirst();
        } else if (word->Text.endsWith(u'-') && word->Text.size() < expected.size() &&
                   expected.startsWith(word->Text)) {
            match.Pending = expected.mid(word->Text.size());
        } else {
            if (word->Text.endsWith(kEllipsis) && expected.startsWith(word->Text.chopped(1)))
                match.Cut = word;
            return match;
        }
        match.Words << word;
        const Word* last = word;
        left = std::min(left, last->XMin);
        right = std::max(right, last->XMax);
        if (match.Rest.isEmpty()) return match;
        const QString next = match.Pending.isEmpty() ? match.Rest.first() : match.Pending;
        const double size = Height(*last);
        word = nullptr;
        const Word *wrapped = nullptr, *lineStart = nullptr;
        for (const Word& candidate : words) {
            if (match.Pending.isEmpty() && qAbs(candidate.YMax - last->YMax) < 1 &&
                candidate.XMin > last->XMax - 0.5 && candidate.XMin < last->XMax + size &&
                candidate.Text.startsWith(next.left(1)))
                word = &candidate;
            if (candidate.YMin <= last->YMin + size / 2) continue;
            // the leftmost word of the next line below the words so far
            if (candidate.YMin < last->YMax + size / 2 && candidate.XMin < right && candidate.XMax > left &&
                (!wrapped || candidate.XMin < wrapped->XMin))
                wrapped = &candidate;
            // a paragraph's lines may stand further apart than a box's
            if (candidate.YMin < last->YMax + size && GoesOn(candidate.Text, next) &&
                RunStart(words, candidate) == candidate.XMin &&
                (!lineStart || candidate.XMin < lineStart->XMin))
                lineStart = &candidate;
        }
        if (!word) word = wrapped && GoesOn(wrapped->Text, next) ? wrapped : lineStart ? lineStart : wrapped;
    }
    return match;
}

inline QList<const Word*> PhraseAt(const QList<Word>& words, const Word& first, const QString& phrase) {
    TMatch match = MatchAt(words, first, phrase);
    return match.Whole() ? match.Words : QList<const Word*>();
}

// Whether the word may begin the name: it begins with enough of the name's first word to tell it from
// other words ("Polispor" of "Polisportiva"), or it is the first word's start, cut short with "…" or
// ending its line at the word's hyphen ("Lefèvre-").
inline bool MayBegin(const Word& word, const QString& name) {
    const QString first = name.section(u' ', 0, 0);
    if (word.Text.startsWith(first.left(std::max<qsizetype>(5, first.size() * 2 / 3)))) return true;
    QString start = word.Text;
    if (start.endsWith(kEllipsis))
        start.chop(1);
    else if (!start.endsWith(u'-'))
        return false;
    return start.size() >= std::min<qsizetype>(5, first.size()) && first.startsWith(start);
}

// Every place the name begins on the page, top down, with how much of it is printed there.
inline QList<TMatch> MatchesOn(const Page& page, const QString& name) {
    QList<TMatch> matches;
    for (const Word& word : page.Words)
        if (MayBegin(word, name)) matches << MatchAt(page.Words, word, name);
    std::sort(matches.begin(), matches.end(), [](const TMatch& a, const TMatch& b) {
        return qAbs(a.First->YMin - b.First->YMin) > 1 ? a.First->YMin < b.First->YMin
                                                       : a.First->XMin < b.First->XMin;
    });
    return matches;
}

inline bool WholeOn(const Page& page, const QString& name) {
    const QList<TMatch> matches = MatchesOn(page, name);
    return std::any_of(matches.begin(), matches.end(), [](const TMatch& m) { return m.Whole(); });
}

} // namespace PrintedNames
