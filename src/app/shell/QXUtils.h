#pragma once

#include "app/config/QXConfig.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <exception>
#include <functional>

class QLabel;
class QObject;
class QWidget;
class TFontPictoListBase;

// The application's error handler: every error that reaches the event loop or a handler's boundary
// is shown to the scout, who decides whether the program goes on. Nothing but the Abort button ends
// it.
class TObjError {
public:
    // Shows the error: one of the program's own with its message, OK and, when it carries a help
    // context, Help; anything else with the fixed "unexpected error" text, OK and Abort (and Help
    // when it has a context). Help shows the context's page; Abort ends the program when its event
    // loop next runs. Raises nothing.
    void ShowError(QObject* sender, const std::exception_ptr& error);

    // What Abort does; by default it asks the application to leave its event loop with exit code 1.
    using TTerminate = std::function<void()>;
    static TTerminate SetTerminate(TTerminate terminate);
};

namespace QXUtils {

// The one error handler of the application.
TObjError& ObjError();
// Makes ObjError the error reporter's handler (NVErrorReporter), so every reported error is shown.
void InstallErrorHandler();

// A statistic label in the scout's colour of the attribute, its text black or white, whichever reads.
void SetColorAttributeOnText(QLabel* text, TColorAttribute attribute);
// The label filled with the colour, its text black or white, whichever reads.
void SetColorOnText(QLabel* text, TColor color);
// The frame's labels take the frame's font, whose pixel height becomes factor x height (and 1.5 times
// that when exactFactor is false), rounded; answers the new height.
int ScaleFrameFont(QWidget* frame, bool exactFactor, double factor);

// The installation's set-up folder: "../Setup/" beside the program's folder.
QString GetSetupPath();
// Unpacks "Samples.zip" of the set-up folder into the folder.
void ExtractSamples(const QString& folder);
// How much an archive may unpack to: the samples are a few files of some hundred kilobytes, so these
// bounds only ever stop a damaged or hostile archive before it fills the disk.
struct TZipLimits {
    qint64 MaxEntries = 10000;
    qint64 MaxTotalBytes = qint64(256) * 1024 * 1024;
};
// Unpacks the zip archive into the folder, creating it and the archive's subfolders. An entry with an
// absolute or resource (":") name, a ".." step or a link, or one that a link already in the folder would
// lead out of, is refused before anything is written, so nothing is ever written outside the folder; so is an
// archive with more entries than the limits allow or whose entries say they unpack to more bytes. The bytes
// really unpacked are counted too, since an archive may understate its sizes. Raises EInOutError naming the
// archive and the refused entry or limit.
void ExtractZipArchive(const QString& archiveFileName, const QString& folder, const TZipLimits& limits = {});
// Whether a zip entry's name stays inside the folder it is unpacked into: not empty, no absolute
// name, no resource name (":..."), no drive, no ".." step ("\\" counting as "/").
bool IsSafeZipEntryName(const QString& name);

// The point scaled from the source rectangle's size to the target's (MScoring::ScalePointToRect): an
// empty source never divides by zero.
QPoint ScalePointToRect(const QPoint& point, const QRect& source, const QRect& target);

// How much a form would scale on a monitor: DPIScale = pixels per inch / 96, WidthScale = width /
// 1920, Density = WidthScale / DPIScale (1 on a 1920-pixel-wide monitor at 96 pixels per inch). Qt's
// own high-DPI scaling is what the forms follow; this stays for whoever needs the figures. A width
// or a density that is not positive counts as the reference one, so nothing divides by zero.
struct TMonitorDensity {
    double DPIScale = 1;
    double WidthScale = 1;
    double Density = 1;
};
TMonitorDensity ComputeMonitorDensity(int monitorWidth, double pixelsPerInch);

// Spreads the panel's child widgets (only the visible ones) over equal columns between the margins,
// each centred in its column and vertically.
void CenterControlsInPanel(QWidget* panel, int margin);
void CenterVisibleControlsInPanel(QWidget* panel, int margin);

// The game file's folder, the template's name without extension, "_", the game file's name with the
// extension in place of its own: ("/g/Final.qxgame", "/t/Report.ott", "odt") gives
// "/g/Report_Final.odt". "\" in the names counts as "/".
QString GetOutputFileName(const QString& gameFileName, const QString& templateFileName,
                          const QString& extension);
// Reads a document through read. A file that is no document of this program, or a damaged one, fails
// deep in the reader with a text that names neither the file nor what is wrong with it ("Stream read
// error"): the scout is told which file it was and that it is not a Courtlog document or is damaged,
// and the reader's text (with its line and column in an XML document, or the field holding what no game
// can) follows. A file that cannot be opened at all says so by itself, with its name.
void ReadDocument(const QString& fileName, const std::function<void()>& read);
// As CourtlogLib::OpenDocument.
void ShellOpenFile(const QString& fileName);
// Shows a file an export wrote in the desktop's program for its type; when no program takes it, a
// message tells the scout where the file is, so that the export is never lost from sight.
void ShowWrittenFile(const QString& fileName);
// The system locale's name, such as "it-IT".
QString GetSystemLocaleName();
// The icon list's font and mask colours by the scout's style: "Windows" highlight text on highlight,
// "Windows10" its blue on grey, any other the active style's button text on button face.
void ApplyIconColors(TFontPictoListBase& list);
// The icon font's glyph of that name added to the list under the name, unless the list holds it.
void AddNamedIcon(TFontPictoListBase& list, const QString& name);
void ApplyIconColors(TFontPictoListBase& list, const QString& styleName);

} // namespace QXUtils
