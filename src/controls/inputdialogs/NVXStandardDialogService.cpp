#include "controls/inputdialogs/NVXStandardDialogService.h"

#include "controls/inputdialogs/FNVSelectOptions.h"
#include "controls/inputdialogs/FNVXInputValue.h"
#include "controls/inputdialogs/NVXDialogParts.h"
#include "controls/base/NVXGuard.h"
#include "controls/dialogs/StyledTaskDialog.h"
#include "core/NVWin32.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <QUrl>

#include <algorithm>

namespace {

// The request's filter the dialog answers as chosen: the dialog names it whole, or, with its details
// hidden, by the text it shows (the filter without its last parenthesised patterns).
int ChosenFilterIndex(const QStringList& filters, const QString& chosen) {
    static const QRegularExpression patterns(QStringLiteral("^(.*)\\([^()]*\\)$"));
    for (qsizetype i = 0; i < filters.size(); ++i) {
        const QString& filter = filters.at(i);
        const QRegularExpressionMatch match = patterns.match(filter);
        if (filter == chosen || (match.hasMatch() && match.captured(1).trimmed() == chosen)) return int(i);
    }
    return -1;
}

// the columns of Qt's file system model
constexpr int FileNameColumn = 0;
constexpr int FileSizeColumn = 1;
constexpr int FileDateColumn = 3;

// Qt's list of files writes sizes and dates as the system's locale has them ("15 Dec 2026"); the
// dialog's other words are the program's language, and so are these: Qt's default locale writes them.
class TFilesInTheLanguage : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files && index.isValid()) {
            const QModelIndex file = mapToSource(index);
            if (index.column() == FileSizeColumn && !files->isDir(file))
                return QLocale().formattedDataSize(files->size(file));
            if (index.column() == FileDateColumn)
                return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt gives the detail columns widths measured once on English samples ("128.88 GB", "mp3Folder") and
// the rest to the last one: a date written whole, a type or a title in another language is cut, and a
// larger dialog widens the date alone. Each detail column is as wide as what it shows and its title,
// again whenever the files' details arrive, and the name takes what is left. The places list is as
// wide as its longest place, whatever width an earlier dialog left behind in Qt's settings.
void FitFileColumns(QFileDialog& dialog) {
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(FileNameColumn, QHeaderView::Stretch);
    }
    auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"));
    QAbstractItemModel* placesModel = places ? places->model() : nullptr;
    if (!placesModel) return;
    const auto fit = [places] {
        places->setMinimumWidth(places->sizeHintForColumn(0) + 2 * places->frameWidth());
    };
    fit();
    // a place's name is read in the background, and the user may drop a folder among the places
    QObject::connect(placesModel, &QAbstractItemModel::dataChanged, places, fit);
    QObject::connect(placesModel, &QAbstractItemModel::rowsInserted, places, fit);
    QObject::connect(placesModel, &QAbstractItemModel::rowsRemoved, places, fit);
    QObject::connect(placesModel, &QAbstractItemModel::modelReset, places, fit);
}

// Qt opens its dialog wide enough for a name beside details as narrow as its English samples: beside
// the details written whole, a game's name would get a thumb's width. The dialog opens nearly as wide
// as the screen it opens on, its window's, on a larger screen as wide as the smallest screen the
// program runs on; never narrower than Qt's.
void OpenWideEnoughForNames(QFileDialog& dialog) {
    const QScreen* screen = NVXDialogParts::OpeningScreen(dialog.parentWidget());
    if (!screen) return;
    constexpr int WidestOpening = 1024;
    const QSize qts = dialog.sizeHint();
    const int wide = std::min(screen->availableGeometry().width() * 15 / 16, WidestOpening);
    dialog.resize(std::max(qts.width(), wide), qts.height());
}

// Every file and folder dialog is Qt's own, never the desktop's: only Qt's speaks the program's
// language (its supplement of Qt's words included) and lays its columns out as the program does.
void PrepareFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new TFilesInTheLanguage(&dialog));
    FitFileColumns(dialog);
    OpenWideEnoughForNames(dialog);
}

TFileDialogResult RunFileDialog(const TFileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(request.Parent, request.Title, request.InitialDir);
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(mode);
    if (mode == QFileDialog::AcceptOpen)
        dialog.setFileMode(request.AllowMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    if (!request.NameFilters.isEmpty()) {
        // The patterns spell every letter in both cases so that "GAME.QXGAME" is found on a file system
        // that tells case apart; the list shows the description alone, which names the extension as
        // the user knows it.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setNameFilters(request.NameFilters);
        if (request.FilterIndex >= 0 && request.FilterIndex < request.NameFilters.size())
            dialog.selectNameFilter(request.NameFilters.at(request.FilterIndex));
    }
    if (!request.DefaultExt.isEmpty()) dialog.setDefaultSuffix(request.DefaultExt);
    if (!request.FileName.isEmpty()) dialog.selectFile(request.FileName);

    TFileDialogResult result;
    result.FilterIndex = request.FilterIndex;
    result.ReadOnly = request.ReadOnly;
    if (dialog.exec() != QDialog::Accepted) return result;
    result.Accepted = true;
    result.Files = dialog.selectedFiles();
    const int selected = ChosenFilterIndex(request.NameFilters, dialog.selectedNameFilter());
    if (selected >= 0) result.FilterIndex = selected;
    return result;
}

// The desktop's opener run for the file and watched, never waited for: it ends with a failure when it
// finds no program for the file, and then (or when it cannot start) notOpened runs from the event
// loop. An opener still running when the program closes down ends with it, and nobody is told.
void RunWatchedOpener(const QString& file, std::function<void()> notOpened) {
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QStringLiteral("xdg-open"));
    opener->setArguments({file});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    const auto ended = [opener, notOpened = std::move(notOpened)](bool failed) {
        opener->deleteLater();
        if (failed && !QCoreApplication::closingDown()) NVXGuard::Run(notOpened);
    };
    QObject::connect(opener, &QProcess::finished, opener, [ended](int code, QProcess::ExitStatus status) {
        ended(status != QProcess::NormalExit || code != 0);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [ended](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) ended(true);
    });
    opener->start();
}

} // namespace

int TNVXStandardDialogService::MessageDlg(const TMessageRequest& request) {
    return StyledTaskMessageDlg(QString(), request.Msg, request.DlgType, request.Buttons, request.HelpCtx,
                                request.DefaultButton, request.X, request.Y, -1, false, QString());
}

TFileDialogResult TNVXStandardDialogService::OpenFile(const TFileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptOpen);
}

TFileDialogResult TNVXStandardDialogService::SaveFile(const TFileDialogRequest& request) {
    return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> TNVXStandardDialogService::SelectFolder(QWidget* parent, const QString& title,
                                                               const QString& initialDir) {
    QFileDialog dialog(parent, title, initialDir);
    PrepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

TColorDialogResult TNVXStandardDialogService::SelectColor(const TColorDialogRequest& request) {
    const int customCount = QColorDialog::customCount();
    for (int i = 0; i < customCount && i < request.CustomColors.size(); ++i)
        QColorDialog::setCustomColor(i, request.CustomColors.at(i));
    QColorDialog dialog(request.Initial, request.Parent);
    if (request.BeforeExecute) request.BeforeExecute(dialog);

    TColorDialogResult result;
    result.Color = request.Initial;
    result.CustomColors = request.CustomColors;
    if (dialog.exec() != QDialog::Accepted) return result;
    result.Accepted = true;
    result.Color = dialog.selectedColor();
    for (int i = 0; i < customCount && i < result.CustomColors.size(); ++i)
        result.CustomColors[i] = QColorDialog::customColor(i);
    return result;
}

std::optional<QFont> TNVXStandardDialogService::SelectFont(QWidget* parent, const QFont& initial) {
    bool accepted = false;
    const QFont font = QFontDialog::getFont(&accepted, initial, parent);
    if (!accepted) return std::nullopt;
    return font;
}

bool TNVXStandardDialogService::PrintSetup(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool TNVXStandardDialogService::PageSetup(QWidget* parent, QPrinter& printer) {
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void TNVXStandardDialogService::OpenUrl(const QString& urlOrFile, std::function<void()> notOpened) {
    const QUrl url(urlOrFile);
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1) {
        if (!QDesktopServices::openUrl(url) && notOpened) notOpened();
        return;
    }
    if (!notOpened) {
        NVWin32::ShellOpen(NVWin32::WindowHandle(), urlOrFile);
        return;
    }
    QString file;
    NVWin32::ExpandPathMacros(NVWin32::WindowHandle(), urlOrFile, file);
    RunWatchedOpener(file, std::move(notOpened));
}

std::optional<QString> TNVXStandardDialogService::InputStringValue(const TInputStringRequest& request) {
    return FNVXInputValue::InputStringValue(request);
}

std::optional<int> TNVXStandardDialogService::InputIntegerValue(const TInputIntegerRequest& request) {
    return FNVXInputValue::InputIntegerValue(request);
}

std::optional<double> TNVXStandardDialogService::InputFloatValue(const TInputFloatRequest& request) {
    return FNVXInputValue::InputFloatValue(request);
}

std::optional<TDateTime> TNVXStandardDialogService::InputDateValue(const TInputDateRequest& request) {
    return FNVXInputValue::InputDateValue(request);
}

int TNVXStandardDialogService::SelectOption(const TSelectOptionRequest& request) {
    return FNVSelectOptions::SelectOption(request);
}

// The service in use is looked up here, beside the standard one it falls back to: the dialogs that
// answer through the service stand below the standard dialogs, which are built from the edits.
namespace {

std::shared_ptr<TNVXDialogService>& Installed() {
    static std::shared_ptr<TNVXDialogService> service;
    return service;
}

} // namespace

TNVXDialogService& TNVXDialogService::Current() {
    if (const auto& installed = Installed()) return *installed;
    static TNVXStandardDialogService standard;
    return standard;
}

std::shared_ptr<TNVXDialogService> TNVXDialogService::SetCurrent(std::shared_ptr<TNVXDialogService> service) {
    std::swap(Installed(), service);
    return service;
}
