/*
 * Shows the content of a bound blob field through exchangeable viewers and offers commands to
 * load, save, open and delete it. Registries shared by the panels name the viewer classes for each
 * kind of field; PrepareViewers makes them on first need and keeps them. Refresh then offers the
 * content to them in order, and the first that accepts becomes the current viewer, which supplies
 * the extension and filter for saving and opening. Changes reported by the data link lead back to
 * Refresh, so viewers hold display state while the field holds the data.
 */
#include "databinding/controls/NVXDBBlobPanel.h"

#include "controls/editors/FTextEditorBase.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXTranslators.h"
#include "core/NVCommonMessages.h"
#include "core/NVLibMessages.h"
#include "core/NVStrUtils.h"
#include "core/NVWin32.h"
#include "databinding/fields/NVFields.h"
#include "databinding/controls/NVXDBDocumentHooks.h"
#include "databinding/controls/NVXDBGlyphs.h"
#include "databinding/controls/NVXDBPanelLook.h"
#include "databinding/controls/NVXDBPictureView.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/db/Field.h"
#include "platform/db/FieldClasses.h"
#include "platform/SysConsts.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include <optional>

namespace {

// The viewer classes by kind, most recently registered first, and how each is made.
struct TViewerRegistry {
    QStringList Generic;
    QStringList Text;
    QStringList HTML;
    // One map serves the three lists, keyed by the lower-case class name. A name registered in two
    // lists therefore has a single factory, the one registered last.
    QHash<QString, TNVDbBlob::TViewerFactory> Factories;
};

TViewerRegistry& registry() {
    // Built on first use, so registrations made during static initialization find it ready
    // whatever the order in which the source files are initialized.
    static TViewerRegistry viewers;
    return viewers;
}

void registerIn(QStringList& list, const QString& className, TNVDbBlob::TViewerFactory factory) {
    // A name already in the list, in whatever case, is ignored together with its new factory. To
    // replace a factory, unregister the name first.
    if (list.contains(className, Qt::CaseInsensitive)) return;
    registry().Factories[className.toLower()] = std::move(factory);
    // Prepending makes the latest registration the first to be offered the content.
    list.prepend(className);
}

void unregisterFrom(QStringList& list, const QString& className) {
    // The name leaves this list only; the factory stays in the map, where another list may still
    // refer to it. Viewers already made stay alive in their panels, but PrepareViewers no longer
    // returns them for this kind.
    list.removeIf(
        [&className](const QString& name) { return name.compare(className, Qt::CaseInsensitive) == 0; });
}

QStringList& fileTypes() {
    // Each entry is an extension, "=" and a filter text, read back by splitting at the first "=",
    // so the filter text may contain that character itself.
    static QStringList types;
    return types;
}

// Temporary copies of shown content: the desktop's program reads them after the command returned, so
// they live until the program ends.
QStringList& temporaryFiles() {
    static QStringList files;
    return files;
}

void removeTemporaryFiles() {
    // Runs after the program's work is over, so a file that cannot be removed is passed over
    // without a message.
    for (const QString& name : std::as_const(temporaryFiles()))
        QFile::remove(name);
    temporaryFiles().clear();
}

// TIFF pictures come from the image-formats plugins; the format is offered only when they are present.
void ensurePictureReaders() {
    static bool done = false;
    // Without an application object the call returns before marking the work done, so a later call
    // tries again.
    if (done || !QCoreApplication::instance()) return;
    done = true;
    if (QImageReader::supportedImageFormats().contains("tiff"))
        NVGraphicUtils::RegisterGraphicClass(gffTiff, QByteArrayLiteral("tiff"));
}

// The picture the stream holds and its format; gffUnknown, and no picture, for bytes no reader takes:
// bytes that only look like a picture are content like any other, which the generic viewer shows.
TGraphicFileFormat readPicture(QIODevice& stream, QImage& picture) {
    ensurePictureReaders();
    TGraphicFileFormat format = gffUnknown;
    try {
        format = NVGraphicUtils::LoadPictureFromStream(&stream, picture, false);
    } catch (const EInvalidGraphic&) {
        // Drops whatever the failed read may have left, so the null check below reports the bytes
        // as unknown. Exceptions of other types pass on to the caller.
        picture = QImage();
    }
    return picture.isNull() ? gffUnknown : format;
}

// Shows the wait cursor for the lifetime of a local object, also when an exception ends the scope.
// Qt stacks override cursors, so each set needs exactly one restore; a copy would restore twice,
// which is why copying is deleted.
class TWaitCursor {
public:
    TWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

void writeFile(const QString& fileName, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and puts it in place at commit. A failed open, a short
    // write or a failed commit throws, and a file already at that name keeps its old content.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile, fileName, file.errorString()));
}

bool isMemoField(const TField* field) {
    return qobject_cast<const TMemoField*>(field) != nullptr;
}

// The kind of text a library memo field holds; nothing for other fields.
std::optional<TExtMemoFieldType> libraryMemoType(const TField* field) {
    // A null field fails both casts and gives nothing, so PrepareViewers can pass its field
    // unchecked.
    if (const auto* memo = dynamic_cast<const TNVMemoField*>(field)) return memo->ExtMemoFieldType();
    if (const auto* memo = dynamic_cast<const TNVWideMemoField*>(field)) return memo->ExtMemoFieldType();
    return std::nullopt;
}

// Registers the built-in viewers during static initialization. The image viewer comes after the
// generic one and so ends up ahead of it in the list; in the reverse order the generic viewer,
// which accepts any bytes, would leave no picture for the image viewer.
const bool unitInitialized = [] {
    TNVDbBlob::RegisterTextViewerClass(QStringLiteral("TNVDbBlobTextViewer"),
                                       TNVDbBlob::Factory<TNVDbBlobTextViewer>());
    TNVDbBlob::RegisterViewerClass(QStringLiteral("TNVDbBlobGenericViewer"),
                                   TNVDbBlob::Factory<TNVDbBlobGenericViewer>());
    TNVDbBlob::RegisterViewerClass(QStringLiteral("TNVDbBlobImageViewer"),
                                   TNVDbBlob::Factory<TNVDbBlobImageViewer>());
    NVXDBDocumentHooks::RegisterOpenDocumentProc(&TNVDbBlob::OpenWithShell, false);
    return true;
}();

} // namespace

// ---------------------------------------------------------------------------------------------
// TNVDbBlobCustomViewer

TNVDbBlobCustomViewer::TNVDbBlobCustomViewer(TNVDbBlob* panel) : QObject(panel), m_panel(panel) {}

// Kept apart from the constructor because CreateViewer is virtual and a call from the base
// constructor would not reach the derived class. PrepareViewers calls it right after the factory;
// the widget stays hidden until UpdateBlobViewer finds content for it.
void TNVDbBlobCustomViewer::Init() {
    m_viewer = CreateViewer();
    m_viewer->setCursor(Qt::PointingHandCursor);
    m_viewer->hide();
    m_panel->PlaceViewer(m_viewer);
}

// Tells Refresh whether this viewer takes the field. Empty content goes to ClearViewer, whose
// answer counts as well: the image and text viewers decline it, while the generic viewer accepts
// and shows its buttons.
bool TNVDbBlobCustomViewer::UpdateBlobViewer() {
    TBlobField* field = m_panel->BlobField();
    bool shown = false;
    if (field) {
        TWaitCursor wait;
        QByteArray bytes = field->BlobBytes();
        // The stream reads a local copy of the bytes and ends with this block, so LoadFromStream
        // has to take what it needs and must not keep the stream.
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        shown = bytes.isEmpty() ? ClearViewer() : LoadFromStream(stream);
    } else {
        shown = ClearViewer();
    }
    m_viewer->setVisible(shown);
    return shown;
}

void TNVDbBlobCustomViewer::HideBlobViewer() {
    ClearViewer();
    m_viewer->hide();
}

void TNVDbBlobCustomViewer::GetFileExtAndFilter(QString& ext, QString&) const {
    // The event replaces the extension only; the filter stays as the derived class set it. The
    // image and text viewers override this method without calling it, so the event is asked for
    // the generic viewer.
    if (m_panel->OnGetBlobFileExt) ext = m_panel->OnGetBlobFileExt(m_panel->Field());
}

bool TNVDbBlobCustomViewer::OpenExternally(TField*, const QString&) {
    // False tells ShowBlobContent to write the bytes to a temporary file and open that.
    return false;
}

// ---------------------------------------------------------------------------------------------
// TNVDbBlobImageViewer

TNVXDBPictureView* TNVDbBlobImageViewer::Image() const {
    // The cast relies on CreateViewer having made this very type, so the method is usable only
    // after Init.
    return static_cast<TNVXDBPictureView*>(Viewer());
}

QWidget* TNVDbBlobImageViewer::CreateViewer() {
    auto* image = new TNVXDBPictureView(Panel());
    image->setObjectName(QStringLiteral("Image"));
    return image;
}

bool TNVDbBlobImageViewer::LoadFromStream(QIODevice& stream) {
    QImage picture;
    // The format is remembered for GetFileExtAndFilter. An unknown one clears the view and returns
    // false, which lets Refresh go on to the next viewer.
    m_format = readPicture(stream, picture);
    Image()->SetPicture(picture);
    return m_format != gffUnknown;
}

bool TNVDbBlobImageViewer::ClearViewer() {
    m_format = gffUnknown;
    Image()->SetPicture(QImage());
    return false;
}

QString TNVDbBlobImageViewer::GetOpenDialogFilter() const {
    // PrepareViewers asks for the filter before any picture has been read, so TIFF has to be
    // registered here for the filter to include it.
    ensurePictureReaders();
    return NVGraphicUtils::GraphicFilesFilter(true);
}

void TNVDbBlobImageViewer::GetFileExtAndFilter(QString& ext, QString& filter) const {
    ext = NVGraphicUtils::GraphicFileExt(m_format);
    filter = NVGraphicUtils::GraphicFileFilter(m_format);
}

bool TNVDbBlobImageViewer::OpenExternally(TField* field, const QString& fileName) {
    auto* blob = qobject_cast<TBlobField*>(field);
    // Memo text is never treated as a picture; false sends it back to the temporary file route of
    // ShowBlobContent.
    if (!blob || isMemoField(blob)) return false;
    QByteArray bytes = blob->BlobBytes();
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    QImage picture;
    const TGraphicFileFormat format = readPicture(stream, picture);
    if (format == gffUnknown) return false;
    // The file holds the picture's own bytes (behind any header the field put before it), so nothing is
    // lost to a second encoding.
    stream.seek(0);
    // Detection is run again from the start for its effect on the position: the code takes the
    // stream to stand at the first byte of the picture afterwards. Behind a header of 10 bytes the
    // position is 10, and the copy starts there.
    NVGraphicUtils::DetectGraphicFileFormat(&stream);
    const QByteArray pictureBytes = bytes.mid(int(stream.pos()));
    const QString ext = NVGraphicUtils::GraphicFileExt(format);
    QString target;
    if (fileName.isEmpty()) {
        target = TNVDbBlob::NewTemporaryFile(ext);
    } else {
        const QFileInfo info(fileName);
        // The given name keeps its folder and base but takes the extension of the detected format:
        // pics/photo.old.dat holding a PNG becomes pics/photo.old.png. Unlike a name from
        // NewTemporaryFile, it is not listed for removal at exit.
        target = info.path() + u'/' + info.completeBaseName() + ext;
    }
    writeFile(target, pictureBytes);
    TNVDbBlob::OpenWithShell(target);
    return true;
}

// ---------------------------------------------------------------------------------------------
// TNVDbBlobTextViewer

QPlainTextEdit* TNVDbBlobTextViewer::Memo() const {
    return static_cast<QPlainTextEdit*>(Viewer());
}

QWidget* TNVDbBlobTextViewer::CreateViewer() {
    auto* memo = new QPlainTextEdit(Panel());
    memo->setObjectName(QStringLiteral("Memo"));
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The memo's own menu is replaced by the panel's, so a right click on the text offers the same
    // commands as one on the panel. The position arrives in viewport coordinates, hence the
    // mapping through the viewport.
    QObject::connect(memo, &QWidget::customContextMenuRequested, memo, [memo, panel = Panel()](QPoint at) {
        panel->PopupMenu()->popup(memo->viewport()->mapToGlobal(at));
    });
    return memo;
}

bool TNVDbBlobTextViewer::LoadFromStream(QIODevice& stream) {
    // Bytes that are not valid UTF-8 show as replacement characters. This touches the display
    // only, since saving takes its bytes from the field.
    Memo()->setPlainText(QString::fromUtf8(stream.readAll()));
    return true;
}

bool TNVDbBlobTextViewer::ClearViewer() {
    Memo()->clear();
    Memo()->hide();
    // False passes an empty memo on to the next prepared viewer, if there is one.
    return false;
}

QString TNVDbBlobTextViewer::GetOpenDialogFilter() const {
    return NVCommonMessages::MsgTextFilter() + u'|' + NVCommonMessages::MsgIniFilter() + u'|' +
           NVCommonMessages::MsgAllFilesFilter();
}

void TNVDbBlobTextViewer::GetFileExtAndFilter(QString& ext, QString& filter) const {
    ext = QStringLiteral(".txt");
    filter = NVCommonMessages::MsgTextFilter();
}

// ---------------------------------------------------------------------------------------------
// TNVDbBlobGenericViewer

void TNVDbBlobGenericViewer::AddFileType(const QString& defaultExt, const QString& fileDesc) {
    // The extension is given with its dot: LoadFromStream compares it with ".pdf" and cuts the
    // first character to get the glyph name. Adding an extension twice lists it twice.
    fileTypes().append(defaultExt + u'=' + fileDesc);
}

void TNVDbBlobGenericViewer::RemoveFileType(const QString& defaultExt) {
    fileTypes().removeIf([&defaultExt](const QString& entry) {
        return entry.section(u'=', 0, 0).compare(defaultExt, Qt::CaseInsensitive) == 0;
    });
}

QStringList TNVDbBlobGenericViewer::FileTypes() {
    return fileTypes();
}

QPushButton* TNVDbBlobGenericViewer::CreateButton(const QString& caption, const QString& hint,
                                                  void (TNVDbBlob::*command)(), const QString& imageName) {
    auto* button = new QPushButton(caption, m_buttonsPanel);
    button->setToolTip(hint);
    button->setIcon(glyph(imageName));
    // The glyph name travels with the button so that showGlyphs can fetch the icon again when the
    // image list has changed.
    button->setProperty("nvGlyph", imageName);
    // A click leaves the keyboard focus where it is instead of moving it to the button.
    button->setFocusPolicy(Qt::NoFocus);
    TNVDbBlob* panel = Panel();
    QObject::connect(button, &QPushButton::clicked, panel,
                     [panel, command] { NVXGuard::Run([&] { (panel->*command)(); }); });
    return button;
}

QWidget* TNVDbBlobGenericViewer::CreateViewer() {
    m_buttonsPanel = new TNVXPanel(Panel());
    m_buttonsPanel->setObjectName(QStringLiteral("ButtonsPanel"));
    m_buttonsPanel->SetBevelOuter(bvNone);
    m_loadButton = CreateButton(NVCommonMessages::MsgLoadCaption(), NVCommonMessages::MsgLoadFromFile(),
                                &TNVDbBlob::LoadBlobFromFile, QStringLiteral("BTN_LOAD_FILE"));
    m_loadButton->setObjectName(QStringLiteral("LoadButton"));
    m_saveButton = CreateButton(NVCommonMessages::MsgSaveCaption(), NVCommonMessages::MsgSaveToFile(),
                                &TNVDbBlob::SaveBlobToFile, QStringLiteral("BTN_SAVE_FILE"));
    m_saveButton->setObjectName(QStringLiteral("SaveButton"));
    m_viewButton = CreateButton(NVCommonMessages::MsgShowCaption(), NVCommonMessages::MsgShowContent(),
                                &TNVDbBlob::ShowBlobContent, QStringLiteral("BTN_VIEW"));
    m_viewButton->setObjectName(QStringLiteral("ViewButton"));
    m_emptyButton = CreateButton(NVCommonMessages::MsgDeleteCaption(), NVCommonMessages::MsgDeleteContent(),
                                 &TNVDbBlob::ClearBlobContent, QStringLiteral("BTN_DELETE"));
    m_emptyButton->setObjectName(QStringLiteral("EmptyButton"));
    // Installed last, because a resize leads to layoutButtons, which needs the four buttons to
    // exist.
    m_buttonsPanel->installEventFilter(this);
    return m_buttonsPanel;
}

bool TNVDbBlobGenericViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buttonsPanel && event->type() == QEvent::Resize) ViewerChanged();
    // The event is only observed; the base result lets the panel handle its own resize as usual.
    return QObject::eventFilter(watched, event);
}

void TNVDbBlobGenericViewer::ViewerChanged() {
    layoutButtons();
}

void TNVDbBlobGenericViewer::layoutButtons() {
    const QRect client = m_buttonsPanel->contentsRect();
    // Halves are rounded down and a gap of one pixel separates columns and rows. An area of 201 by
    // 61 gives buttons of 100 by 30, with the second column at x offset 101 and the second row at
    // y offset 31.
    const int w = client.width() / 2;
    const int h = client.height() / 2;
    const QPoint origin = client.topLeft();
    m_loadButton->setGeometry(QRect(origin, QSize(w, h)));
    m_saveButton->setGeometry(QRect(origin + QPoint(w + 1, 0), QSize(w, h)));
    m_viewButton->setGeometry(QRect(origin + QPoint(0, h + 1), QSize(w, h)));
    m_emptyButton->setGeometry(QRect(origin + QPoint(w + 1, h + 1), QSize(w, h)));
}

QIcon TNVDbBlobGenericViewer::glyph(const QString& name) const {
    const INVXImageProvider* list = Panel()->FontPictoList();
    // The image list assigned to the panel wins; without a list, or when it lacks the name, the
    // built-in glyph is used.
    if (const int index = list ? list->IndexOfName(name) : -1; index >= 0)
        return NVXImageProvider::Icon(list, index);
    return NVXDBGlyphs::Glyph(name);
}

void TNVDbBlobGenericViewer::showGlyphs(const QString& viewGlyph) {
    // Three buttons have fixed glyphs, named by their property. The view button is set apart, as
    // its glyph depends on the content and falls back to BTN_VIEW when the wanted one has no icon.
    for (QPushButton* button : {m_loadButton, m_saveButton, m_emptyButton})
        button->setIcon(glyph(button->property("nvGlyph").toString()));
    const QIcon icon = glyph(viewGlyph);
    m_viewButton->setIcon(icon.isNull() ? glyph(QStringLiteral("BTN_VIEW")) : icon);
}

void TNVDbBlobGenericViewer::setButtons(bool loadEnabled, bool othersEnabled) {
    m_loadButton->setEnabled(loadEnabled);
    m_saveButton->setEnabled(othersEnabled);
    m_viewButton->setEnabled(othersEnabled);
    m_emptyButton->setEnabled(othersEnabled);
}

bool TNVDbBlobGenericViewer::LoadFromStream(QIODevice& stream) {
    m_currentFileType = -1;
    const QStringList& types = fileTypes();
    for (int i = 0; i < types.size(); ++i) {
        const QString ext = types.at(i).section(u'=', 0, 0);
        // Only a registered ".pdf" entry is recognized by content. Other registered extensions
        // serve the dialog filters and leave the current type at -1.
        if (ext.compare(QStringLiteral(".pdf"), Qt::CaseInsensitive) == 0 &&
            NVXDBDocumentHooks::IsPDFStream(&stream)) {
            m_currentFileType = i;
            break;
        }
    }
    // For the entry ".pdf=..." the extension loses its dot and is put in upper case, so the glyph
    // asked for is "PDF".
    showGlyphs(m_currentFileType < 0 ? QStringLiteral("BTN_VIEW")
                                     : types.at(m_currentFileType).section(u'=', 0, 0).mid(1).toUpper());
    const bool canModify = Panel()->CanModify();
    // A recognized document turns loading off even where the panel can be modified; it has to be
    // deleted before another file is loaded by button.
    setButtons(canModify && m_currentFileType < 0, canModify);
    return true;
}

bool TNVDbBlobGenericViewer::ClearViewer() {
    m_currentFileType = -1;
    showGlyphs(QStringLiteral("BTN_VIEW"));
    setButtons(Panel()->CanModify(), false);
    // True keeps the buttons visible for an empty field, so that a first file can be loaded; the
    // other three buttons are off.
    return true;
}

QString TNVDbBlobGenericViewer::GetOpenDialogFilter() const {
    const QStringList& types = fileTypes();
    if (types.isEmpty()) return NVCommonMessages::MsgAllFilesFilter();
    QStringList descriptions;
    QStringList masks;
    for (const QString& entry : types) {
        descriptions << entry.section(u'=', 1);
        masks << u'*' + entry.section(u'=', 0, 0);
    }
    QString result = descriptions.join(u'|');
    if (types.size() > 1) {
        const QString all = masks.join(u';');
        // With ".pdf=PDF|*.pdf" and ".txt=Text|*.txt" the joined mask is "*.pdf;*.txt". It fills
        // both places of the all-documents filter, which then stands ahead of
        // "PDF|*.pdf|Text|*.txt". A single type gets no such summary entry.
        result = Format(NVCommonMessages::MsgAllDocsFilter(), {all, all}) + u'|' + result;
    }
    return result;
}

void TNVDbBlobGenericViewer::GetFileExtAndFilter(QString& ext, QString& filter) const {
    const QStringList& types = fileTypes();
    // The index was taken when the content was loaded, and RemoveFileType may have shortened the
    // list since, so the upper bound is checked too.
    if (m_currentFileType >= 0 && m_currentFileType < types.size()) {
        ext = types.at(m_currentFileType).section(u'=', 0, 0);
        filter = types.at(m_currentFileType).section(u'=', 1);
    } else {
        // This value stands for no known extension; SaveBlobToFile and ShowBlobContent both test
        // for it.
        ext = QStringLiteral("*.*");
        filter = NVCommonMessages::MsgAllFilesFilter();
    }
    // Called last, so that the event's answer replaces the extension chosen above.
    TNVDbBlobCustomViewer::GetFileExtAndFilter(ext, filter);
}

// ---------------------------------------------------------------------------------------------
// TBlobViewerPopUpMenu

TBlobViewerPopUpMenu::TBlobViewerPopUpMenu(TNVDbBlob* panel) : QMenu(panel) {
    const struct {
        QString caption;
        void (TNVDbBlob::*command)();
    } items[] = {
        {NVCommonMessages::MsgLoadFromFile(), &TNVDbBlob::LoadBlobFromFile},
        {NVCommonMessages::MsgSaveToFile(), &TNVDbBlob::SaveBlobToFile},
        {NVCommonMessages::MsgShowContent(), &TNVDbBlob::ShowBlobContent},
        {NVCommonMessages::MsgDeleteContent(), &TNVDbBlob::ClearBlobContent},
    };
    for (const auto& item : items)
        connect(addAction(item.caption), &QAction::triggered, panel,
                [panel, command = item.command] { NVXGuard::Run([&] { (panel->*command)(); }); });
}

// ---------------------------------------------------------------------------------------------
// TNVDbBlob

TNVDbBlob::TNVDbBlob(QWidget* parent) : TNVXPanel(parent), TNVXBoundLabelOwner(this), m_binding(this) {
    Q_UNUSED(unitInitialized);
    SetBevelOuter(bvLowered);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(0);
    m_popupMenu = new TBlobViewerPopUpMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("BlobViewerPopUpMenu"));
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { Refresh(); };
    link.OnActiveChange = [this] { Refresh(); };
    link.OnEditingChange = [this] { Refresh(); };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    Refresh();
}

TNVDbBlob::~TNVDbBlob() {
    // The link's notifications must not reach viewers that are going.
    m_binding.DataLink().OnDataChange = nullptr;
    m_binding.DataLink().OnActiveChange = nullptr;
    m_binding.DataLink().OnEditingChange = nullptr;
}

void TNVDbBlob::SetDataField(const QString& value) {
    const QString previous = m_binding.DataField();
    m_binding.SetDataField(value);
    const TField* field = m_binding.Field();
    if (field && !field->IsBlob()) {
        m_binding.SetDataField(previous);
        throw EDatabaseError(QStringLiteral("Field '%1' is not a blob field").arg(field->DisplayName()));
    }
    Refresh();
}

void TNVDbBlob::SetReadOnly(bool value) {
    m_binding.SetReadOnly(value);
    Refresh();
}

QString TNVDbBlob::InitialDir() const {
    return m_initialDir.isEmpty() ? NVWin32::GetDefaultInitialDir() : m_initialDir;
}

void TNVDbBlob::SetFontPictoList(INVXImageProvider* value) {
    if (value == m_fontPictoList) return;
    m_fontPictoList = value;
    Refresh();
}

void TNVDbBlob::SetUseOnlyGenericViewer(bool value) {
    if (value == m_useOnlyGenericViewer) return;
    m_useOnlyGenericViewer = value;
    Refresh();
}

bool TNVDbBlob::IsEmpty() const {
    const TField* field = m_binding.Field();
    return !field || field->IsNull();
}

QList<TNVDbBlobCustomViewer*> TNVDbBlob::Viewers() const {
    QList<TNVDbBlobCustomViewer*> viewers;
    for (const auto& entry : m_viewerList)
        if (entry.second) viewers << entry.second;
    return viewers;
}

TBlobField* TNVDbBlob::BlobField() const {
    if (!m_binding.DataLink().Active()) return nullptr;
    return qobject_cast<TBlobField*>(m_binding.Field());
}

TBlobField* TNVDbBlob::CheckedBlobField() const {
    TField* field = m_binding.Field();
    if (!field) return nullptr;
    auto* blob = qobject_cast<TBlobField*>(field);
    if (!blob)
        throw EDatabaseError(QStringLiteral("Field '%1' is not a blob field").arg(field->DisplayName()));
    return blob;
}

void TNVDbBlob::PlaceViewer(QWidget* viewer) {
    layout()->addWidget(viewer);
    if (auto* picture = qobject_cast<TNVXDBPictureView*>(viewer)) {
        connect(picture, &TNVXDBPictureView::doubleClicked, this,
                [this] { NVXGuard::Run([this] { LoadBlobFromFile(); }); });
        connect(picture, &TNVXDBPictureView::clicked, this, [this] { setFocus(Qt::MouseFocusReason); });
    }
}

QList<TNVDbBlobCustomViewer*> TNVDbBlob::PrepareViewers() {
    const TField* field = m_binding.Field();
    const TViewerRegistry& viewers = registry();
    QStringList classes;
    if (const auto memoType = libraryMemoType(field); memoType && !viewers.HTML.isEmpty()) {
        if (*memoType != mftHTML) classes << viewers.Text;
        classes << viewers.HTML;
    } else if (isMemoField(field)) {
        classes = viewers.Text;
    } else if (field && field->IsBlob()) {
        classes = viewers.Generic;
    }
    QList<TNVDbBlobCustomViewer*> prepared;
    for (const QString& className : std::as_const(classes)) {
        auto entry = std::find_if(m_viewerList.begin(), m_viewerList.end(), [&className](const auto& e) {
            return e.first.compare(className, Qt::CaseInsensitive) == 0;
        });
        if (entry == m_viewerList.end())
            entry = m_viewerList.insert(m_viewerList.end(), {className, nullptr});
        if (!entry->second) {
            const TViewerFactory factory = viewers.Factories.value(className.toLower());
            if (!factory) continue;
            entry->second = factory(this);
            entry->second->Init();
        }
        if (!prepared.contains(entry->second)) prepared << entry->second;
    }
    QStringList filters;
    for (const auto& entry : std::as_const(m_viewerList))
        if (entry.second) filters << entry.second->GetOpenDialogFilter();
    m_openDialogFilters = filters.join(u'|');
    return prepared;
}

void TNVDbBlob::Refresh() {
    if (m_refreshing) return;
    m_refreshing = true;
    const QList<TNVDbBlobCustomViewer*> prepared = PrepareViewers();
    SetCaption(!m_viewerList.isEmpty() ? QString()
               : IsEmpty()             ? QStringLiteral("NULL")
                                       : QStringLiteral("NOT NULL"));
    m_currentViewer = nullptr;
    // Viewers made for another kind of field (the panel was bound to a memo before) stay out of the way.
    for (TNVDbBlobCustomViewer* viewer : Viewers())
        if (!prepared.contains(viewer) || !BlobField()) viewer->HideBlobViewer();
    if (BlobField()) {
        for (TNVDbBlobCustomViewer* viewer : prepared) {
            if (m_useOnlyGenericViewer && !qobject_cast<TNVDbBlobGenericViewer*>(viewer)) continue;
            if (m_currentViewer)
                viewer->HideBlobViewer();
            else if (viewer->UpdateBlobViewer())
                m_currentViewer = viewer;
        }
    }
    m_refreshing = false;
}

void TNVDbBlob::Notify(TBlobFileOperation operation, QString& fileName) {
    if (OnBlobFileOperation) OnBlobFileOperation(this, operation, fileName);
}

QByteArray TNVDbBlob::ContentBytes(TBlobField* field) const {
    return field->BlobBytes();
}

void TNVDbBlob::LoadBlobFromFile() {
    TBlobField* field = CheckedBlobField();
    m_binding.CheckEdit(false);
    QString fileName;
    Notify(boBeforeLoad, fileName);
    TFileDialogRequest request;
    request.Parent = this;
    request.Title = NVCommonMessages::MsgLoadFromFile();
    request.InitialDir = InitialDir();
    request.FileName = fileName;
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(m_openDialogFilters)
                              .split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    const TFileDialogResult result = TNVXDialogService::Current().OpenFile(request);
    if (!result.Accepted || result.FileName().isEmpty()) return;
    fileName = result.FileName();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(SysConsts::FileError(SysConsts::SCannotOpenFile, fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (isMemoField(field))
        field->SetAsString(FTextEditorBase::DecodeTextFile(bytes));
    else
        field->SetAsBytes(bytes);
    Refresh();
    Notify(boAfterLoad, fileName);
}

void TNVDbBlob::SaveBlobToFile() {
    TBlobField* field = CheckedBlobField();
    if (!field) return;
    QString fileName;
    Notify(boBeforeSave, fileName);
    TFileDialogRequest request;
    request.Parent = this;
    request.Title = NVCommonMessages::MsgSaveToFile();
    request.InitialDir = InitialDir();
    request.FileName = fileName;
    if (m_currentViewer) {
        QString ext;
        QString filter;
        m_currentViewer->GetFileExtAndFilter(ext, filter);
        if (ext != QStringLiteral("*.*")) request.DefaultExt = ext.startsWith(u'.') ? ext.mid(1) : ext;
        request.NameFilters =
            NVXTranslators::FileFilterToNameFilters(filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
    }
    const TFileDialogResult result = TNVXDialogService::Current().SaveFile(request);
    if (!result.Accepted || result.FileName().isEmpty()) return;
    fileName = result.FileName();
    writeFile(fileName, ContentBytes(field));
    Notify(boAfterSave, fileName);
}

void TNVDbBlob::ShowBlobContent() {
    TBlobField* field = CheckedBlobField();
    if (!m_currentViewer || !field) return;
    QString ext;
    QString filter;
    m_currentViewer->GetFileExtAndFilter(ext, filter);
    QString fileName;
    const auto unnamed = [&ext] { return ext.isEmpty() || ext == QStringLiteral("*.*"); };
    if (unnamed() && OnBlobFileOperation) {
        Notify(boBeforeShow, fileName);
        const QString suffix = QFileInfo(fileName).suffix();
        if (!suffix.isEmpty()) ext = u'.' + suffix;
    }
    if (unnamed()) throw EComponentError(NVCommonMessages::MsgUnsupportedFile());
    if (!ext.startsWith(u'.')) ext.prepend(u'.');
    if (m_currentViewer->OpenExternally(field, fileName)) {
        Refresh();
    } else {
        fileName = NewTemporaryFile(ext);
        writeFile(fileName, ContentBytes(field));
        OpenWithShell(fileName);
    }
    Notify(boAfterShow, fileName);
}

void TNVDbBlob::ClearBlobContent() {
    TBlobField* field = CheckedBlobField();
    m_binding.CheckEdit(false);
    QString fileName;
    Notify(boBeforeDelete, fileName);
    field->Clear();
    Notify(boAfterDelete, fileName);
}

QString TNVDbBlob::NewTemporaryFile(const QString& ext) {
    static bool cleanupRegistered = false;
    if (!cleanupRegistered && QCoreApplication::instance()) {
        qAddPostRoutine(removeTemporaryFiles);
        cleanupRegistered = true;
    }
    const QString stem =
        NVWin32::GetUserTempPath() + NVStrUtils::DateTimeToYYYYMMDDHHNNSS(QDateTime::currentDateTime());
    // Two contents shown within the same second must not overwrite each other's file.
    for (int n = 0;; ++n) {
        QString name = stem + (n == 0 ? QString() : QStringLiteral("_%1").arg(n)) + ext;
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            temporaryFiles() << name;
            return name;
        }
        if (!file.exists())
            throw EFCreateError(SysConsts::FileError(SysConsts::SCannotCreateFile, name, file.errorString()));
    }
}

void TNVDbBlob::OpenWithShell(const QString& fileName) {
    NVWin32::OpenFileWithOpeners(nullptr, 0, fileName, nullptr);
}

void TNVDbBlob::RegisterViewerClass(const QString& className, TViewerFactory factory) {
    registerIn(registry().Generic, className, std::move(factory));
}

void TNVDbBlob::UnregisterViewerClass(const QString& className) {
    unregisterFrom(registry().Generic, className);
}

void TNVDbBlob::RegisterTextViewerClass(const QString& className, TViewerFactory factory) {
    registerIn(registry().Text, className, std::move(factory));
}

void TNVDbBlob::UnRegisterTextViewerClass(const QString& className) {
    unregisterFrom(registry().Text, className);
}

void TNVDbBlob::RegisterHTMLViewerClass(const QString& className, TViewerFactory factory) {
    registerIn(registry().HTML, className, std::move(factory));
}

void TNVDbBlob::UnRegisterHTMLViewerClass(const QString& className) {
    unregisterFrom(registry().HTML, className);
}

bool TNVDbBlob::IsHTMLViewerRegistered() {
    return !registry().HTML.isEmpty();
}

bool TNVDbBlob::IsTextViewerRegistered() {
    return !registry().Text.isEmpty();
}

QStringList TNVDbBlob::ViewerClasses() {
    return registry().Generic;
}

QStringList TNVDbBlob::TextViewerClasses() {
    return registry().Text;
}

void TNVDbBlob::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        NVXGuard::Run([this] {
            TBlobField* field = CheckedBlobField();
            m_binding.CheckEdit(false);
            field->Clear();
        });
    } else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        NVXGuard::Run([this] { LoadBlobFromFile(); });
    } else {
        TNVXPanel::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TNVDbBlob::mousePressEvent(QMouseEvent* event) {
    TNVXPanel::mousePressEvent(event);
    setFocus(Qt::MouseFocusReason);
}

void TNVDbBlob::mouseDoubleClickEvent(QMouseEvent* event) {
    TNVXPanel::mouseDoubleClickEvent(event);
    NVXGuard::Run([this] { LoadBlobFromFile(); });
}

void TNVDbBlob::contextMenuEvent(QContextMenuEvent* event) {
    m_popupMenu->popup(event->globalPos());
}

void TNVDbBlob::focusInEvent(QFocusEvent* event) {
    TNVXPanel::focusInEvent(event);
    NVXDBPanelLook::SetFocused(*this, true);
}

void TNVDbBlob::focusOutEvent(QFocusEvent* event) {
    TNVXPanel::focusOutEvent(event);
    NVXDBPanelLook::SetFocused(*this, false);
}
