/*
 * Holds the application's error dialog and a set of small helpers for label colours, fonts,
 * layout, file names and icon lists. Once InstallErrorHandler has run, an error given to
 * NVErrorReporter reaches ObjError().ShowError, which turns it into text and buttons and then acts
 * on the button pressed. The action behind Abort sits in one static hook shared by the whole
 * program. The other helpers keep no state of their own here and work on the widget, list or name
 * they are given.
 */
#include "app/shell/QXUtils.h"

#include "app/shell/CourtlogLib.h"
#include "app/help/Helplens.h"
#include "controls/icons/FontPictoListBase.h"
#include "controls/icons/FontPictoUtils.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXIconResources.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVErrorReporter.h"
#include "core/NVGraphicUtils.h"
#include "model/MScoringViews.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>

#include <cmath>

namespace {

// A function-local static is built at first use, so the hook can be set even during static
// initialisation. Empty means the default action.
TObjError::TTerminate& terminateHook() {
    static TObjError::TTerminate hook;
    return hook;
}

// The default exit(1) only tells the event loop to stop and then returns, so the code after this
// call still runs.
void terminateApplication() {
    if (terminateHook())
        terminateHook()();
    else
        QCoreApplication::exit(1);
}

// The errors of the program's own hierarchy carry a message in the scout's language and a help
// context; anything else (a standard library failure, an unknown throw) is unexpected.
struct TShownError {
    QString Text;
    int HelpContext = 0;
    // Starts true, so only the branch for the program's own errors has to clear it.
    bool Unexpected = true;
};

// Rethrows the error to find its type. The pointer must not be null, which ShowError checks first.
TShownError describe(const std::exception_ptr& error) {
    TShownError shown;
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        shown.Text = e.Message();
        shown.HelpContext = e.HelpContext();
        shown.Unexpected = false;
    } catch (...) {
        // Standard exceptions land here too; their what() text is not shown.
        shown.Text = QXConsts::MsgErrAccesViolDesc();
    }
    return shown;
}

// Frames and panels place only their direct child widgets.
QList<QWidget*> childWidgets(QWidget* panel, bool visibleOnly) {
    QList<QWidget*> widgets;
    const QList<QWidget*> children = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Child windows such as dialogs have their own place on the screen. isHidden is asked rather
    // than isVisible because children of a panel not yet shown are not visible, though nobody hid
    // them.
    for (QWidget* child : children)
        if (!child->isWindow() && (!visibleOnly || !child->isHidden())) widgets << child;
    return widgets;
}

// With a width of 320, a margin of 10 and three widgets 60 wide, each column is 100 and the
// widgets land at x = 30, 130 and 230. The order is that of the child list, not of the present
// positions. Integer division leaves any spare pixels at the right.
void centerInColumns(QWidget* panel, int margin, bool visibleOnly) {
    const QList<QWidget*> widgets = childWidgets(panel, visibleOnly);
    // Also keeps the division by count below from dividing by zero.
    if (widgets.isEmpty()) return;
    const int count = int(widgets.size());
    const int column = (panel->width() - 2 * margin) / count;
    for (int i = 0; i < count; ++i) {
        QWidget* widget = widgets[i];
        widget->move((column - widget->width()) / 2 + column * i + margin,
                     (panel->height() - widget->height()) / 2);
    }
}

QString withSlashes(const QString& fileName) {
    QString result = fileName;
    return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

void TObjError::ShowError(QObject* sender, const std::exception_ptr& error) {
    Q_UNUSED(sender);
    if (!error) return;
    const TShownError shown = describe(error);
    TMsgDlgButtons buttons{mbOK};
    // describe sets a context only for the program's own errors, so Help and Abort do not appear
    // together.
    if (shown.HelpContext != 0) buttons << mbHelp;
    if (shown.Unexpected) buttons << mbAbort;
    try {
        QApplication::beep();
        const int result =
            NVDialogs::MessageDlgDefault(shown.Text, mtError, buttons, mbOK, shown.HelpContext);
        if (result == mrAbort) {
            terminateApplication();
        } else if (result == mrHelp) {
            Helplens::ApplicationHelpContext(shown.HelpContext);
        }
    } catch (...) {
        // help that cannot be shown is said once, without help, so it can never loop
        const TShownError helpError = describe(std::current_exception());
        // A failure of this second dialog goes to the log instead of leaving the handler.
        try {
            NVDialogs::MessageDlgDefault(helpError.Text, mtError, {mbOK}, mbOK, 0);
        } catch (...) {
            qWarning().noquote() << helpError.Text;
        }
    }
}

// Returns the former hook so that a caller can put it back; an empty function restores the default
// exit.
TObjError::TTerminate TObjError::SetTerminate(TTerminate terminate) {
    TTerminate previous = std::move(terminateHook());
    terminateHook() = std::move(terminate);
    return previous;
}

namespace QXUtils {

TObjError& ObjError() {
    static TObjError handler;
    return handler;
}

void InstallErrorHandler() {
    NVErrorReporter::SetHandler(
        [](const std::exception_ptr& error) { ObjError().ShowError(nullptr, error); });
}

void SetColorAttributeOnText(QLabel* text, TColorAttribute attribute) {
    SetColorOnText(text, QXConfig::GetConfig().GetColorByAttribute(attribute));
}

void SetColorOnText(QLabel* text, TColor background) {
    QPalette palette = text->palette();
    // The label is asked for its roles, so the colours land in the palette entries it really
    // paints with.
    palette.setColor(text->backgroundRole(), NVGraphicUtils::ColorToQColor(background, palette));
    palette.setColor(text->foregroundRole(),
                     NVGraphicUtils::ColorToQColor(NVGraphicUtils::ContrastColor(background, true), palette));
    text->setPalette(palette);
    // Without this a label does not fill its background, and the colour would not show.
    text->setAutoFillBackground(true);
}

// At 16 pixels and a factor of 1.25 the result is 20 when exact, otherwise 30. The height is read
// from the frame's current font, so repeated calls compound.
int ScaleFrameFont(QWidget* frame, bool exactFactor, double factor) {
    CourtlogLib::SetParentFontOfLabels(frame);
    QFont font = frame->font();
    // QFontInfo gives pixels even for a font set in points, where QFont::pixelSize answers -1.
    const int height = QFontInfo(font).pixelSize();
    const int newHeight = int(std::lround(exactFactor ? factor * height : factor * height * 1.5));
    font.setPixelSize(qMax(1, newHeight));
    frame->setFont(font);
    return newHeight;
}

// The open error is caught first so that it passes unchanged. Other errors of the program's
// hierarchy get the new message in place, and the bare throw keeps their type; anything else
// passes through untouched.
void ReadDocument(const QString& fileName, const std::function<void()>& read) {
    try {
        read();
    } catch (const EFOpenError&) {
        throw;
    } catch (Exception& e) {
        e.SetMessage(
            Format(QXConsts::MsgDocumentoNonValido(), {QDir::toNativeSeparators(fileName), e.Message()}));
        throw;
    }
}

QString GetSetupPath() {
    return CourtlogLib::GetExePath() + QStringLiteral("../Setup/");
}

void ExtractSamples(const QString& folder) {
    ExtractZipArchive(GetSetupPath() + QStringLiteral("Samples.zip"), folder);
}

// A monitor 3840 wide at 192 pixels per inch gives scales of 2 and 2, so a density of 1; one 2560
// wide at 96 gives about 1.33.
TMonitorDensity ComputeMonitorDensity(int monitorWidth, double pixelsPerInch) {
    TMonitorDensity density;
    if (pixelsPerInch > 0) density.DPIScale = pixelsPerInch / 96.0;
    if (monitorWidth > 0) density.WidthScale = monitorWidth / 1920.0;
    density.Density = density.WidthScale / density.DPIScale;
    return density;
}

QPoint ScalePointToRect(const QPoint& point, const QRect& source, const QRect& target) {
    return MScoring::ScalePointToRect(point, source, target);
}

void CenterControlsInPanel(QWidget* panel, int margin) {
    centerInColumns(panel, margin, false);
}

void CenterVisibleControlsInPanel(QWidget* panel, int margin) {
    centerInColumns(panel, margin, true);
}

QString GetOutputFileName(const QString& gameFileName, const QString& templateFileName,
                          const QString& extension) {
    // Backslashes are converted first, since QFileInfo splits at them only on Windows.
    const QFileInfo game(withSlashes(gameFileName));
    const QFileInfo templateFile(withSlashes(templateFileName));
    QString folder = game.path();
    // Only a root folder such as "/" already ends in a slash. A bare file name has the path ".",
    // giving "./Report_Final.odt".
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    // completeBaseName drops just the last extension: "Final.v2.qxgame" keeps "Final.v2".
    return folder + templateFile.completeBaseName() + QLatin1Char('_') + game.completeBaseName() +
           QLatin1Char('.') + extension;
}

void ShellOpenFile(const QString& fileName) {
    CourtlogLib::OpenDocument(fileName);
}

void ShowWrittenFile(const QString& fileName) {
    // Made absolute so that the message names the full place even for a relative file name.
    const QString shown = QDir::toNativeSeparators(QFileInfo(fileName).absoluteFilePath());
    CourtlogLib::OpenDocument(fileName, [shown] {
        TNVXDialogService::Current().MessageDlg({.Msg = Format(QXConsts::MsgFileNonAperto(), {shown}),
                                                 .DlgType = mtInformation,
                                                 .Buttons = TMsgDlgButtons{mbOK}});
    });
}

QString GetSystemLocaleName() {
    return QLocale::system().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

void AddNamedIcon(TFontPictoListBase& list, const QString& name) {
    NVXIconResources::EnsureLoaded();
    // The check by name makes repeated calls add the icon once.
    if (list.GetIndexByName(name) < 0)
        list.AddIcon(int(NVXIconResources::CodePoint(name)), name, NVXIconResources::IconFontFamily());
}

void ApplyIconColors(TFontPictoListBase& list) {
    ApplyIconColors(list, QXConfig::GetRegistry().StyleName());
}

// Starts from the button colours and replaces both for the two named styles. The whole name is
// compared, ignoring case, so "Windows10" does not match "Windows".
void ApplyIconColors(TFontPictoListBase& list, const QString& styleName) {
    TColor fontColor = FontPictoUtils::ResolvedColor(clBtnText);
    TColor maskColor = FontPictoUtils::ResolvedColor(clBtnFace);
    if (styleName.compare(QStringLiteral("Windows"), Qt::CaseInsensitive) == 0) {
        fontColor = clHighlightText;
        maskColor = clHighlight;
    } else if (styleName.compare(QStringLiteral("Windows10"), Qt::CaseInsensitive) == 0) {
        fontColor = RGB(0, 120, 215);
        maskColor = RGB(203, 204, 204);
    }
    list.UpdateIconsAttributes(fontColor, maskColor, false);
}

} // namespace QXUtils
