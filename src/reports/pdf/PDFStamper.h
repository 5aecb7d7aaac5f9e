#pragma once

#include <QString>

#include <memory>

// What the stamping engine asks of a PDF library: open a document, draw on its first page, set its
// information and save it. Every call answers an integer that is 0 on failure (a font identifier for
// AddStandardFont), and LastErrorCode tells why the last call failed, so that the engine words the
// failure itself.
//
// Coordinates are in points with the vertical axis growing upwards from the bottom edge of the page;
// a "top" is the vertical coordinate of an item's upper edge.
class TPDFStamper {
public:
    virtual ~TPDFStamper() = default;

    // Makes the library ready; raises when it cannot be.
    virtual void Connect() = 0;

    virtual int LoadFromFile(const QString& fileName, const QString& password) = 0;
    // Height of the current page; 0 without a document.
    virtual double PageHeight() = 0;

    // Reads an image, which becomes the one DrawImage draws.
    virtual int AddImageFromFile(const QString& fileName, int options) = 0;
    virtual int DrawImage(double left, double top, double width, double height) = 0;

    // A base-14 font by number (0 Courier ... 13 ZapfDingbats); answers its identifier, 0 for an unknown
    // number.
    virtual int AddStandardFont(int standardFont) = 0;
    virtual int SelectFont(int fontId) = 0;
    virtual int SetTextSize(double size) = 0;
    // The current text size.
    virtual double TextSize() = 0;
    // Components 0..255.
    virtual int SetTextColor(double red, double green, double blue) = 0;
    // 0 left, 1 centre, 2 right, 3 to 5 justified (a single line is drawn left-aligned).
    virtual int SetTextAlign(int alignment) = 0;
    // One line whose baseline passes through (x, y); x is where the alignment anchors it.
    virtual int DrawText(double x, double y, const QString& text) = 0;
    // Wrapped text in the box, broken between words and after hyphens. options: 0 centre, 1 top,
    // 2 bottom; 3 to 5 the same on one line. A text the box cannot hold is set smaller, down to six
    // points (its own size where that is less): wrapped over the box's lines at the largest size they
    // fit at, or on its one line; a line too long for it even at six points goes over the box's lines
    // at that size where the box is tall enough for them. What still does not fit is cut short with "…".
    // Lines stand the font's line height apart, at least the span from its lowest mark to its highest,
    // so that no accent or cedilla of one line meets the next; the box holds the whole span of each.
    virtual int DrawTextBox(double left, double top, double width, double height, const QString& text,
                            int options) = 0;
    // The size DrawTextBox would set the text at in a box of that width and height, in the base-14 font
    // of that number at that size (-1 and 0: the current font and size); draws nothing. 0 without a
    // document.
    virtual double FittedTextSize(int standardFont, double size, double width, double height,
                                  const QString& text, int options) = 0;
    // A QR code of the text, size points square, its upper left corner at (left, top); drawOptions 0..3
    // turn it by 0, 90, 180 or 270 degrees clockwise inside that square.
    virtual int DrawQRCode(double left, double top, double size, const QString& text, int encodeOptions,
                           int drawOptions) = 0;

    // Document information: 1 Author, 2 Title, 3 Subject, 4 Keywords, 5 Creator, 7 CreationDate (a PDF
    // date string).
    virtual int SetInformation(int key, const QString& text) = 0;
    // Writes the document; an existing file is replaced only once the new one is complete.
    virtual int SaveToFile(const QString& fileName) = 0;

    virtual int LastErrorCode() = 0;
};

namespace PDFStamper {

// The codes LastErrorCode answers.
enum ErrorCode {
    ecNone = 0,
    ecInfoKeyOutOfRange = 202,
    ecCannotOpenInput = 401,
    ecCannotDeleteOutput = 402,
    ecCannotOpenOutput = 403,
    ecDamaged = 409,
    ecEncrypted = 410,
    ecFileNotFound = 411,
    // Our own: nothing is loaded yet, a drawing call failed, the text does not fit in a QR code.
    ecNoDocument = 601,
    ecDrawingFailed = 602,
    ecQRCodeTooLong = 603,
};

// The library the engine uses.
std::unique_ptr<TPDFStamper> Create();

// "D:yyyymmddhhmmss" and the zone of utcOffsetSeconds: "Z" for 0, else "+hh'mm'" or "-hh'mm'".
QString PDFDateString(double dateTime, int utcOffsetSeconds);

} // namespace PDFStamper
