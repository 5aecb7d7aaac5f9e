#pragma once

#include <QString>
#include <QStringList>

// The type size a name is printed at in a box of a given width. A box wraps its text at blanks and after
// hyphens, and breaks a word that is wider than the box inside the word ("Gypsophilequiquemj" over
// "acquardpégny"), where nobody reads it as a name any more. So a text is set smaller, as far as its widest
// unbreakable piece needs and never under the smallest type a person reads, rather than broken; a text
// whose pieces all fit keeps its size and wraps as it did.
namespace ReportTextFit {

// The smallest type a printed word is set in, in points.
inline constexpr double kSmallestType = 6;

// The type a box sets its text in.
struct TType {
    QString Family;
    double Size = 0; // points
    bool Bold = false;
};

// The pieces a line may not end inside: the words between blanks (and line breaks), each cut after its
// hyphens ("Pau-", "Lacq-", "Orthez").
QStringList UnbreakablePieces(const QString& text);

// The width in points of the text's widest unbreakable piece set in that type; 0 for a text without one.
double WidestPiece(const QString& text, const TType& type);

// The size, at most `size`, at which a piece `widest` points wide set at `size` fits `room` points: `size`
// where it does; else the largest tenth of a point at which it does, not under `smallest` (rounded up to a
// tenth, so that the type never comes out smaller), where it goes over after all.
double SizeToFit(double size, double widest, double room, double smallest = kSmallestType);

// The size the text is set at in a box `room` points wide: its own size when its widest piece fits;
// otherwise the size at which that piece fits, in tenths of a point, not under `smallest` (there the
// piece breaks after all, as it would at any readable size). Never larger than its own size.
double FittedSize(const QString& text, const TType& type, double room, double smallest = kSmallestType);

} // namespace ReportTextFit
