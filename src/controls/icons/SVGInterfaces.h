#pragma once

#include "platform/Color.h"
#include "platform/Exceptions.h"

#include <QRectF>
#include <QString>

#include <memory>

class QIODevice;
class QPainter;

// A source text that is not a readable SVG document.
COURTLOG_DECLARE_EXCEPTION(ESVGException, Exception)

// One parsed SVG document with its source text, its natural size and the attributes it is drawn with
// (opacity, grey scale, one fixed colour for everything or for the root element only). Holders share
// it: a change made through one holder shows in all of them. User-interface thread only.
class ISVG {
public:
    virtual ~ISVG() = default;

    // The document's natural size, in whole pixels; kept when an empty source is set.
    virtual float Width() const = 0;
    virtual float Height() const = 0;

    // 0.0 to 1.0, applied when painting.
    virtual float Opacity() const = 0;
    virtual void SetOpacity(float value) = 0;
    // Grey scale and a fixed colour exclude each other: turning one on turns the other off.
    virtual bool GrayScale() const = 0;
    virtual void SetGrayScale(bool value) = 0;
    // clDefault is no fixed colour; a system colour is stored resolved to its RGB value.
    virtual TColor FixedColor() const = 0;
    virtual void SetFixedColor(TColor value) = 0;
    virtual bool ApplyFixedColorToRootOnly() const = 0;
    virtual void SetApplyFixedColorToRootOnly(bool value) = 0;

    // The SVG text. Setting another text parses it at once: ESVGException "Error parsing SVG" when it
    // does not parse (the text is kept, nothing is drawn); an empty text keeps the last document.
    virtual QString Source() const = 0;
    virtual void SetSource(const QString& value) = 0;

    // Whether there is nothing to draw: no document, or one without size.
    virtual bool IsEmpty() const = 0;
    // Sets a document with one empty svg element.
    virtual void Clear() = 0;

    // The source as UTF-8 (no byte-order mark), at the device's position.
    virtual void SaveToStream(QIODevice& stream) const = 0;
    // EFCreateError when the file cannot be written.
    virtual void SaveToFile(const QString& fileName) const = 0;
    // The document from the device's position to its end, as SetSource takes it (so an unreadable one
    // raises ESVGException).
    virtual void LoadFromStream(QIODevice& stream) = 0;
    // EFOpenError when the file cannot be opened; ESVGException when it does not hold a document.
    virtual void LoadFromFile(const QString& fileName) = 0;

    // Draws the document scaled into target with the attributes above; with keepAspectRatio the
    // picture keeps its proportions, centred in target.
    virtual void PaintTo(QPainter& painter, const QRectF& target, bool keepAspectRatio) = 0;
};

using ISVGRef = std::shared_ptr<ISVG>;

class ISVGFactory {
public:
    virtual ~ISVGFactory() = default;
    // A new, empty SVG object.
    virtual ISVGRef NewSvg() = 0;
};

namespace SVGInterfaces {

// The factory every SVG object of the program comes from, made on first use.
ISVGFactory& SharedSVGFactory();

// The message of ESVGException.
QString ErrorParsingSvg();

} // namespace SVGInterfaces
