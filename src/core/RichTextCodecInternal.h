#pragma once

// What the RTF reader and writer agree on.

#include "platform/ValueStream.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <array>

namespace RichTextCodecInternal {

// RTF's size when none is given: 12 points.
constexpr int DefaultHalfPoints = 24;
// Sizes above this many half-points are clamped (no word processor shows larger text).
constexpr int MaxHalfPoints = 3276;
// The longest length written, in twips (a little over 1,000 inches).
constexpr int MaxTwips = 1 << 21;
// Twips (1/1440 inch) per pixel at 96 dpi.
constexpr double TwipsPerPixel = 15.0;

// The byte of the Western code page (1252) as a character.
inline QChar Cp1252Char(uchar byte) {
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> t{};
        QByteArray all(256, '\0');
        for (int b = 0; b < 256; ++b)
            all[b] = char(b);
        const QString decoded = ValueStream::DecodeCp1252(all);
        for (int b = 0; b < 256; ++b)
            t[size_t(b)] = decoded[b];
        return t;
    }();
    return table[byte];
}

} // namespace RichTextCodecInternal
