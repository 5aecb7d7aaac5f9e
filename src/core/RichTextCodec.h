#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Formatted text as RTF, read into and written from a QTextDocument: the form a rich-text field keeps
// its text in and the one word processors open. Only what the rich-text editor can show is carried:
// fonts and sizes, bold, italic, underline, text colour, paragraph alignment, first, left and right
// indents, bullets, tabs and line breaks.
//
// Lengths: RTF counts twips, the document counts pixels at 96 dpi, so one pixel is 15 twips.
namespace RichTextCodec {

// Replaces the document's content with the RTF text. The bytes are 8-bit text in the Western code
// page (1252); characters beyond it come as \u escapes. A text that does not start as RTF, or that
// nests groups deeper than any real document does, raises EConvertError naming the position (counted
// from 0). A text cut short is read as far as it goes.
void ReadRtf(const QByteArray& rtf, QTextDocument& document);
// The same for RTF held in a string (a field's text), its characters taken as they are.
void ReadRtf(const QString& rtf, QTextDocument& document);

// The document as RTF: 7-bit text, characters of the code page as \'hh, the others as \u escapes.
QByteArray WriteRtf(const QTextDocument& document);

// Groups nested deeper than this are refused.
constexpr int MaxGroupDepth = 1000;

} // namespace RichTextCodec
