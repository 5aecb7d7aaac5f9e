#pragma once

#include "platform/Color.h"

#include <QByteArray>
#include <QString>

class QColor;
class QIODevice;
class QImage;
class QPalette;

// The picture formats recognised by their first bytes, in the order the filters list them.
enum TGraphicFileFormat {
    gffUnknown,
    gffBmp,
    gffTiff,
    gffJpeg,
    gffPng,
    gffDcx,
    gffPcx,
    gffEmf,
    gffGif,
    gffIco
};

// What loads a format: the name of the Qt image reader ("png"); empty when nothing loads it.
using TGraphicClass = QByteArray;

namespace NVGraphicUtils {

// The format of the picture the device holds, from its first ten bytes; the device is left at 0, or at
// 8 behind the header a database graphic field puts before a bitmap, where the picture starts.
TGraphicFileFormat DetectGraphicFileFormat(QIODevice* stream);

// The process-wide table from format to the reader that loads it: bmp, jpg, png, gif and ico have one
// from the start.
TGraphicClass GetGraphicClass(TGraphicFileFormat format);
void RegisterGraphicClass(TGraphicFileFormat format, const TGraphicClass& graphicClass);

// Loads the picture the device holds through the reader registered for its format and answers the
// format. A format nothing loads leaves the picture as it was, or raises EComponentError "Unsupported
// file format" when raiseUnsupported; bytes the reader refuses raise EInvalidGraphic.
TGraphicFileFormat LoadPictureFromStream(QIODevice* stream, QImage& picture, bool raiseUnsupported);

// ".bmp"; "*.bmp"; "bmp file types|*.bmp" in the current language.
QString GraphicFileExt(TGraphicFileFormat format);
QString GraphicFileMask(TGraphicFileFormat format);
QString GraphicFileFilter(TGraphicFileFormat format);
// The open-dialog filter of every format that has a reader, in format order; with includeAll an
// "All images files" entry of all their masks comes first.
QString GraphicFilesFilter(bool includeAll);

// The RGB value of a colour, a system colour read from the application's palette.
TColor ColorToRGB(TColor color);
// The colour as the palette shows it: an RGB value as it is, a system colour through the palette's
// role that stands for its index (an index the system does not know reads as black).
QColor ColorToQColor(TColor color, const QPalette& palette);
// Six upper-case hexadecimal digits: red, green, blue (a system colour resolved first).
QString ColorToHex(TColor color);
// The colour of six hexadecimal digits (blanks around ignored); black for a text of another length.
// A pair that is not hexadecimal raises EConvertError.
TColor HexToColor(const QString& text);
// The inverse colour, or with blackOrWhite the one of black and white that reads best on it.
TColor ContrastColor(TColor color, bool blackOrWhite);

// Scales the bitmap to width x height in place.
void ResizeBitmap(QImage& bitmap, int width, int height);

// The picture the button edit shows when it is given none: empty, as nothing fills it.
const QImage& GetSharedGraphic();

} // namespace NVGraphicUtils
