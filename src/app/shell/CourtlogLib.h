#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QWidget;
class TQXTeam;

// What many windows of the application share: the styled colours, the program's and pictures'
// folders and the opening of a document with the desktop's program for it.
namespace CourtlogLib {

// The running program's version numbers, as the splash read them when it was shown; zeros before.
struct TAppVersion {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

// The highlight and button-highlight colours as the active style draws them.
QColor GetHighlightColor();
QColor GetBtnHighlightColor();
// The widget's background and text colours (it fills its background).
void SetColors(QWidget* widget, const QColor& background, const QColor& text);
// A team's jersey colour with its number colour on it. A number colour too close to the jersey's (a
// team whose colours were never set has both black) would hide the number, so then the number is
// black or white, whichever reads.
void SetJerseyColors(QWidget* widget, const TQXTeam* team);
// Whether two colours cannot be told apart at a glance: every channel differs by little.
bool LookAlike(const QColor& one, const QColor& other);
// The title bar of the active element in the styled highlight colours; of an inactive one in the
// button-highlight colour with window text.
void SetActiveColors(QWidget* bar, bool active);
// The running program's folder, ending with "/".
QString GetExePath();
// The installation's pictures folder (TQXConfig::ImagesPathDelim).
QString GetImagesPath();
// Opens the file with the desktop's program for its type, through the dialog service; notOpened runs
// when no program takes it (see TNVXDialogService::OpenUrl).
void OpenDocument(const QString& fileName, std::function<void()> notOpened = {});
// A title: highlight background, highlight-text colour, bold, its font 1.3 times as high.
void StyleTitleText(QLabel* text);
// The version numbers of the running program: read by ReadAppVersion (the splash does it when shown),
// kept for the main form's caption and the about box.
const TAppVersion& AppVersion();
const TAppVersion& ReadAppVersion();
// Every label of the frame, and the frame itself, take their parent's font again.
void SetParentFontOfLabels(QWidget* frame);

} // namespace CourtlogLib
