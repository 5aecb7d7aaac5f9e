#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// What many windows of the application share: the styled colours, the program's and pictures'
// folders and the opening of a document with the desktop's program for it.
namespace CourtlogLib {

// The highlight and button-highlight colours as the active style draws them.
QColor GetHighlightColor();
QColor GetBtnHighlightColor();
// The running program's folder, ending with "/".
QString GetExePath();
// The installation's pictures folder (TQXConfig::ImagesPathDelim).
QString GetImagesPath();
// Opens the file with the desktop's program for its type, through the dialog service.
void OpenDocument(const QString& fileName);
// A title: highlight background, highlight-text colour, bold, its font 1.3 times as high.
void StyleTitleText(QLabel* text);
// Every label of the frame, and the frame itself, take their parent's font again.
void SetParentFontOfLabels(QWidget* frame);

} // namespace CourtlogLib
