/*
 * Shows the picture a field names and lets the user replace it. The free functions choose, load
 * and copy picture files; the panel resolves the field's text to a full name in ImageFileName, and
 * ShowPicture reads that file or puts a message in the caption. A new pick runs the other way:
 * LoadImageFromFile gets edit state, has SelectPictureFile bring the file into the right folder,
 * and SetImageField stores the name. Names are compared and joined with forward slashes, so
 * backslashes are converted on the way in.
 */
#include "databinding/controls/NVXDBImageLink.h"

#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXTranslators.h"
#include "core/NVGraphicUtils.h"
#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"
#include "core/NVUMd5.h"
#include "core/NVWin32.h"
#include "databinding/controls/NVXDBPanelLook.h"
#include "databinding/controls/NVXDBPictureView.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>

namespace {

// The picture of a file, recognised by its content; null when it cannot be read.
QImage readPictureFile(const QString& fileName) {
    QImageReader reader(fileName);
    // Without this the file's extension would steer the choice of decoder; with it a PNG saved as
    // photo.jpg still loads.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

QString withSlashes(const QString& name) {
    return QString(name).replace(u'\\', u'/');
}

} // namespace

namespace NVXDbImage {

QString LoadFileOrDefault(const QString& fileName, const QString& defaultFileName,
                          const std::function<bool(const QString&)>& load) {
    // A name such as "pics/" has no file part and goes straight to the default, without a call to
    // load for it.
    if (!QFileInfo(fileName).fileName().isEmpty() && load(fileName)) return fileName;
    return load(defaultFileName) ? defaultFileName : QString();
}

void LoadPictureOrDefault(const QString& fileName, QImage& picture, const QString& defaultFileName) {
    const QString loaded =
        LoadFileOrDefault(withSlashes(fileName), withSlashes(defaultFileName), [&](const QString& name) {
            QImage read = readPictureFile(name);
            // The caller's picture is left alone until a read succeeds, so a failed first file
            // cannot wipe it before the default is tried.
            if (read.isNull()) return false;
            picture = std::move(read);
            return true;
        });
    if (loaded.isEmpty()) picture = QImage();
}

bool SameFolder(const QString& folder1, const QString& folder2) {
    const auto canonical = [](const QString& folder) {
        QString path = withSlashes(folder);
        // "a/b//" becomes "a/b", while a lone "/" keeps its one character.
        while (path.size() > 1 && path.endsWith(u'/'))
            path.chop(1);
        const QFileInfo info(path);
        // canonicalFilePath is empty for a path that does not exist, which would make two
        // different missing folders look equal; those compare by their full path instead.
        return info.exists() ? info.canonicalFilePath() : NVWin32::FullPathName(path);
    };
    return canonical(folder1) == canonical(folder2);
}

QString CopyIntoFolder(const QString& fileName, const QString& folder) {
    const QFileInfo source(fileName);
    if (SameFolder(source.absolutePath(), folder)) return source.fileName();
    // Another team's logo or another player's photo may carry the same name: it is never replaced.
    const QString suffix = source.suffix().isEmpty() ? QString() : u'.' + source.suffix();
    // If logo.png is taken by another picture, the next tries are "logo (2).png" and "logo
    // (3).png". completeBaseName drops just the last extension, so "a.b.png" becomes "a.b
    // (2).png".
    for (int copy = 1;; ++copy) {
        QString name = copy == 1
                           ? source.fileName()
                           : QStringLiteral("%1 (%2)%3").arg(source.completeBaseName()).arg(copy).arg(suffix);
        const QFileInfo target(folder + name);
        if (!target.exists()) {
            // FailIfExists covers a file that appears between the exists test and the copy: it
            // must not be overwritten.
            NVStrUtils::CopyFileIfDifferent(fileName, target.filePath(), NVStrUtils::FailIfExists::Yes);
            return name;
        }
        // Equal content means the picture was copied earlier, so its name is reused. A folder that
        // bears the name fails isFile and the loop moves on to the next number.
        if (target.isFile() && NVUMd5::FileMD5(target.filePath()) == NVUMd5::FileMD5(fileName)) return name;
    }
}

bool SelectPictureFile(QString& fileName, QImage& picture, const QString& defaultFileName, int helpContext,
                       TPictureFolderRule folderRule) {
    const QString current = withSlashes(fileName);
    const qsizetype slash = current.lastIndexOf(u'/');
    // "C:/pics/a.png" splits into "C:/pics/" and "a.png". A name without a slash has no current
    // folder, and then the folder rule below does not apply.
    const QString currentFolder = slash < 0 ? QString() : current.left(slash + 1);
    TFileDialogRequest request;
    request.InitialDir = currentFolder;
    request.FileName = current.mid(slash + 1);
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(NVGraphicUtils::GraphicFilesFilter(true))
                              .split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const TFileDialogResult result = TNVXDialogService::Current().OpenFile(request);
    if (!result.Accepted || result.FileName().isEmpty()) return false;
    const QString picked = withSlashes(result.FileName());
    const QFileInfo pickedInfo(picked);
    QString chosen = picked;
    // currentFolder keeps its trailing slash, which CopyIntoFolder and the joining of the new name
    // both rely on.
    if (folderRule != pfrAnyFolder && !currentFolder.isEmpty() &&
        !SameFolder(pickedInfo.path(), currentFolder)) {
        if (folderRule == pfrSameFolderOnly)
            throw EInOutError(NVLibMessages::MsgErrNoChangeDir(), helpContext);
        chosen = currentFolder + CopyIntoFolder(picked, currentFolder);
    }
    fileName = chosen;
    // The pick counts as accepted even when the file cannot be read: the picture then becomes the
    // default one or null, and the result is still true.
    LoadPictureOrDefault(fileName, picture, defaultFileName);
    return true;
}

} // namespace NVXDbImage

// ---------------------------------------------------------------------------------------------

TNVXDbImageLink::TNVXDbImageLink(QWidget* parent)
    : TNVXPanel(parent), TNVXBoundLabelOwner(this), m_binding(this), m_image(new TNVXDBPictureView(this)) {
    m_image->setObjectName(QStringLiteral("Image"));
    m_image->setGeometry(rect().adjusted(4, 4, -4, -4));
    // The view covers the panel except for a 4-pixel frame, so its clicks are passed on here;
    // otherwise a click on the picture would not focus the panel.
    connect(m_image, &TNVXDBPictureView::clicked, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(m_image, &TNVXDBPictureView::doubleClicked, this,
            [this] { NVXGuard::Run([this] { LoadImageFromFile(); }); });
    SetBevelOuter(bvLowered);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { ShowPicture(); };
    link.OnActiveChange = [this] {
        if (m_binding.DataLink().Active())
            ShowPicture();
        else
            ClearPicture();
    };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    ShowPicture();
}

TNVXDbImageLink::~TNVXDbImageLink() {
    // m_binding is the first member declared and so the last destroyed. A notification sent while
    // it goes would run ShowPicture after m_imagesPath is gone.
    m_binding.DataLink().OnDataChange = nullptr;
    m_binding.DataLink().OnActiveChange = nullptr;
}

void TNVXDbImageLink::SetDataField(const QString& value) {
    m_binding.SetDataField(value);
    ShowPicture();
}

QString TNVXDbImageLink::ImagesPath() const {
    return m_imagesPath.isEmpty() ? NVStrUtils::NormalizePath(NVWin32::GetDefaultImagesPath()) : m_imagesPath;
}

void TNVXDbImageLink::SetImagesPath(const QString& value) {
    const QString normalized = NVStrUtils::NormalizePath(value);
    // Compared after normalising, so the same folder in another spelling does not read the picture
    // again.
    if (normalized == m_imagesPath) return;
    m_imagesPath = normalized;
    ShowPicture();
}

void TNVXDbImageLink::SetEmptyCaptionStyle(TDbImageLinkEmptyCaptionStyle value) {
    m_emptyCaptionStyle = value;
    if (IsEmpty()) SetCaption(EmptyCaption());
}

QString TNVXDbImageLink::ImageFileName() const {
    const TField* field = m_binding.Field();
    if (!field) return {};
    QString text = withSlashes(field->AsString());
    if (text.isEmpty() || QDir::isAbsolutePath(text)) return text;
    // Without a folder the relative name is returned as it is; ShowPicture refuses to read it, but
    // its caption and hint can still name it.
    const QString folder = ImagesPath();
    return folder.isEmpty() ? text : folder + text;
}

bool TNVXDbImageLink::IsEmpty() const {
    return m_image->Picture().isNull();
}

const QImage& TNVXDbImageLink::Picture() const {
    return m_image->Picture();
}

QString TNVXDbImageLink::EmptyCaption() const {
    switch (m_emptyCaptionStyle) {
    case csDisplayLabel: {
        const TField* field = m_binding.Field();
        return field ? field->DisplayLabel() : QString();
    }
    case csSize:
        // The size of the picture area, without the 4-pixel margin on both sides: a panel of 108
        // by 88 gives "100x80".
        return QStringLiteral("%1x%2").arg(width() - 2 * 4).arg(height() - 2 * 4);
    case csNone:
        break;
    }
    return {};
}

void TNVXDbImageLink::ClearPicture() {
    m_image->SetPicture(QImage());
    SetCaption(EmptyCaption());
    UpdateHint();
}

void TNVXDbImageLink::ShowPicture() {
    const QString fileName = ImageFileName();
    if (fileName.isEmpty()) {
        ClearPicture();
        return;
    }
    // A relative name left over (no images folder) is never looked up in the current folder.
    QImage picture;
    if (QDir::isAbsolutePath(fileName) && QFileInfo(fileName).isFile()) picture = readPictureFile(fileName);
    m_image->SetPicture(picture);
    SetCaption(picture.isNull() ? Format(NVLibMessages::MsgImageNotFound(), {QFileInfo(fileName).fileName()})
                                : QString());
    UpdateHint();
}

void TNVXDbImageLink::UpdateHint() {
    const QString fileName = ImageFileName();
    const TField* field = m_binding.Field();
    QString hint;
    if (!fileName.isEmpty())
        hint = EmptyCaption() + u'\n' + fileName;
    else if (field)
        hint = field->DisplayLabel();
    setToolTip(hint);
    m_image->setToolTip(hint);
}

void TNVXDbImageLink::SetImageField(const QString& fileName) {
    const QString name = withSlashes(fileName);
    // Tests the property itself, because ImagesPath() would fall back to the default folder. With
    // ImagesPath "D:/img/" the name "D:/img/a.png" is stored as "a.png"; with no path set the
    // whole name is stored.
    const QString folder = m_imagesPath.isEmpty() ? QString() : ImagesPath();
    // A name without a slash, such as "a.png", is taken as relative to ImagesPath and skips the
    // folder test. So does an empty name, which is how Delete clears the field.
    const bool bare = !name.contains(u'/');
    if (!folder.isEmpty() && !name.isEmpty() && !bare &&
        !NVXDbImage::SameFolder(QFileInfo(name).path(), folder))
        throw EInOutError(NVLibMessages::MsgErrNoChangeDir(), 2000);
    // Comes after the folder test, so a refused name does not put the record into edit state.
    m_binding.CheckEdit(false);
    if (TField* field = m_binding.Field())
        field->SetAsString(folder.isEmpty() ? name : QFileInfo(name).fileName());
}

void TNVXDbImageLink::LoadImageFromFile() {
    // Edit state is asked for before the dialog opens, so the user does not pick a file for a
    // record that cannot take it.
    m_binding.CheckEdit(false);
    QString fileName = ImageFileName();
    // ImagesPath ends with a slash, so it reads as a folder without a file name: the dialog opens
    // there and a file from elsewhere is copied there.
    if (fileName.isEmpty()) fileName = ImagesPath();
    const QImage kept = m_image->Picture();
    QImage picture = kept;
    if (!NVXDbImage::SelectPictureFile(fileName, picture, QString(), 0, pfrCopyIntoFolder)) return;
    // Shown before it is stored, so a refused store has to bring the kept picture back; the
    // exception then goes on to the caller.
    m_image->SetPicture(picture);
    try {
        SetImageField(fileName);
        UpdateHint();
    } catch (...) {
        m_image->SetPicture(kept);
        throw;
    }
}

void TNVXDbImageLink::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        // Empties the field's text; the picture file stays on disk.
        NVXGuard::Run([this] { SetImageField(QString()); });
    } else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        NVXGuard::Run([this] { LoadImageFromFile(); });
    } else {
        TNVXPanel::keyPressEvent(event);
        return;
    }
    event->accept();
}

// Handles double-clicks on the frame around the picture view; those on the view come through its
// own signal.
void TNVXDbImageLink::mouseDoubleClickEvent(QMouseEvent* event) {
    TNVXPanel::mouseDoubleClickEvent(event);
    NVXGuard::Run([this] { LoadImageFromFile(); });
}

void TNVXDbImageLink::resizeEvent(QResizeEvent* event) {
    TNVXPanel::resizeEvent(event);
    m_image->setGeometry(rect().adjusted(4, 4, -4, -4));
    // The caption can contain the size, so it follows the panel. A name whose file was not found
    // keeps its message, hence the test for an empty name.
    if (IsEmpty() && ImageFileName().isEmpty()) SetCaption(EmptyCaption());
}

void TNVXDbImageLink::focusInEvent(QFocusEvent* event) {
    TNVXPanel::focusInEvent(event);
    NVXDBPanelLook::SetFocused(*this, true);
}

void TNVXDbImageLink::focusOutEvent(QFocusEvent* event) {
    TNVXPanel::focusOutEvent(event);
    NVXDBPanelLook::SetFocused(*this, false);
}
