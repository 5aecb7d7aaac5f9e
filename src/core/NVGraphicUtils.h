#pragma once

#include "platform/Color.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QColor;
class QFont;
class QIODevice;
class QImage;
class QPainter;
class QPalette;
class QRect;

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

// A picture of a format that is not a bitmap (a vector drawing): it loads and saves itself, tells its
// natural size and draws into any rectangle. changed() asks whoever shows it to repaint.
class TGraphic : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void LoadFromFile(const QString& fileName) = 0;
    virtual void LoadFromStream(QIODevice& stream) = 0;
    virtual void SaveToStream(QIODevice& stream) const = 0;
    virtual void Draw(QPainter& painter, const QRect& rect) = 0;

signals:
    void changed();
};

using TGraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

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

// The font made factor times as large, in the unit it is sized in (points or pixels): a font sized in
// pixels has no point size to scale.
QFont ScaledFont(const QFont& font, qreal factor);

// Scales the bitmap to width x height in place.
void ResizeBitmap(QImage& bitmap, int width, int height);

// The picture the button edit shows when it is given none: empty, as nothing fills it.
const QImage& GetSharedGraphic();

// The picture classes opened by file extension ("SVG", compared ignoring case), each with its
// description; registering an extension again replaces its class.
void RegisterFileFormat(const QString& extension, const QString& description, TGraphicFactory factory);
void UnregisterFileFormat(const QString& extension);
// The description of a registered extension; empty when none is registered.
QString FileFormatDescription(const QString& extension);
// A new, empty picture of the class registered for the file's extension; nullptr when there is none.
std::unique_ptr<TGraphic> NewGraphicForFile(const QString& fileName);

} // namespace NVGraphicUtils
