/*
 * Carries what the text editors share: the dialog's menu, toolbars, status bar and bottom buttons,
 * and the file commands behind them. The constructor builds the frame around an empty body, and
 * AttachEditor then puts in the control whose content the virtual methods load, save, clear and
 * print. The document's modified flag decides whether a command that would lose the text must
 * first pass askToSave, which throws to abandon that command. In content editing, saving closes
 * the form with mrOk instead of writing a file, and m_savedOnClose tells commands still running
 * that this has happened.
 */
#include "controls/editors/FTextEditorBase.h"

#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXActions.h"
#include "controls/buttons/NVXButtons.h"
#include "controls/bars/NVXFlowLayout.h"
#include "controls/icons/NVXLibraryIcons.h"
#include "controls/base/NVXTranslators.h"
#include "controls/bars/StyledToolbar.h"
#include "core/NVCommonMessages.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "platform/ValueStream.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QSpinBox>
#include <QStringDecoder>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Every picture either editor shows, by the names of the shared action images.
const QStringList& ImageNames() {
    static const QStringList names = {QStringLiteral("content-save"),
                                      QStringLiteral("door"),
                                      QStringLiteral("folder-download"),
                                      QStringLiteral("note-text"),
                                      QStringLiteral("printer"),
                                      QStringLiteral("case-sensitive-alt"),
                                      QStringLiteral("content-copy"),
                                      QStringLiteral("content-cut"),
                                      QStringLiteral("content-paste"),
                                      QStringLiteral("undo"),
                                      QStringLiteral("format-bold"),
                                      QStringLiteral("format-italic"),
                                      QStringLiteral("format-underline"),
                                      QStringLiteral("format-align-left"),
                                      QStringLiteral("format-align-center"),
                                      QStringLiteral("format-align-right"),
                                      QStringLiteral("format-list-bulleted-square")};
    return names;
}

constexpr int ImageSide = 18;
constexpr int ToolButtonSide = 28;
// The smallest and largest size the size box offers.
constexpr int MinFontSize = 6;
constexpr int MaxFontSize = 400;

} // namespace

// ---------------------------------------------------------------------------------------------------

TNVXPanelStatusBar::TNVXPanelStatusBar(int panelCount, QWidget* parent) : QStatusBar(parent) {
    // The last panel takes the spare width and the others keep at least 200 pixels. With two
    // panels, panel 0 gets the minimum width and stretch 0, and panel 1 gets stretch 1.
    for (int index = 0; index < panelCount; ++index) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("Panel%1").arg(index));
        const bool last = index == panelCount - 1;
        if (!last) panel->setMinimumWidth(200);
        addWidget(panel, last ? 1 : 0);
        m_panels << panel;
    }
}

// An index outside the panels reads as an empty string, and setting one does nothing, so callers
// need not check the count.
QString TNVXPanelStatusBar::StatusPanelText(int index) const {
    return index >= 0 && index < m_panels.size() ? m_panels.at(index)->text() : QString();
}

void TNVXPanelStatusBar::SetStatusPanelText(int index, const QString& text) {
    if (index >= 0 && index < m_panels.size()) m_panels.at(index)->setText(text);
}

// ---------------------------------------------------------------------------------------------------

namespace FTextEditorBase {

// Tries three readings in turn: the encoding named by a byte-order mark, then UTF-8, then code
// page 1252 if the bytes are not valid UTF-8. A lone byte E9 between ASCII letters is no valid
// UTF-8, so the whole file is decoded again and that byte becomes "é".
QString DecodeTextFile(const QByteArray& bytes) {
    QString text;
    if (const auto marked = QStringConverter::encodingForData(bytes)) {
        // the decoder drops the mark itself
        QStringDecoder decoder(*marked);
        text = decoder.decode(bytes);
    } else {
        // Stateless makes a sequence cut off at the end count as an error. For the bytes 63 61 66
        // E9 a stateful decoder would hold back E9 as the start of a longer character and report
        // no error, so the text would come out as "caf" and the fallback would not run.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(bytes);
        if (utf8.hasError()) text = ValueStream::DecodeCp1252(bytes);
    }
    return UnifyLineBreaks(std::move(text));
}

QString UnifyLineBreaks(QString text) {
    // The pairs must go first: replacing single "\r" before them would turn each "\r\n" into two
    // breaks. "a\r\nb\rc" becomes "a\nb\rc" here and "a\nb\nc" on the next line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void SetHint(QWidget* widget, const QString& hint) {
    widget->setToolTip(NVXActions::GetShortHint(hint));
    widget->setStatusTip(NVXActions::GetLongHint(hint));
}

TStyledToolButton* AddToolButton(TStyledToolbar* toolbar, const char* name, TToolButtonStyle style) {
    TStyledToolButton* button = nullptr;
    // NewButton hands the new button back through its first argument.
    toolbar->NewButton(button, style);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace FTextEditorBase

// ---------------------------------------------------------------------------------------------------

TfmTextEditorBase::TfmTextEditorBase(const TTextEditorTexts& texts, QWidget* parent)
    : TNVXDialog(parent), m_texts(texts), m_filter(texts.Filter), m_openOptions({ofEnableSizing}),
      m_saveOptions({ofHideReadOnly, ofEnableSizing}),
      m_images(new TNVXLibraryImageList(ImageNames(), QSize(ImageSide, ImageSide), this)),
      m_fileActions(new QObject(this)), m_editActions(new QObject(this)) {
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    resize(720, 480);
    m_images->setObjectName(QStringLiteral("VirtualImageList"));
    m_fileActions->setObjectName(QStringLiteral("ActionList1"));
    m_editActions->setObjectName(QStringLiteral("ActionList2"));

    // The actions must exist before the menu, toolbars and bottom buttons are built, because those
    // fetch them by name through Action and use the result without a null check.
    makeAction(m_fileActions, "FileNewCmd", NVCommonMessages::MsgFileNew(), QStringLiteral("note-text"),
               &TfmTextEditorBase::FileNew);
    makeAction(m_fileActions, "FileOpenCmd", NVCommonMessages::MsgFileOpen(),
               QStringLiteral("folder-download"), &TfmTextEditorBase::FileOpen);
    makeAction(m_fileActions, "FileSaveCmd", NVCommonMessages::MsgSaveCaption(),
               QStringLiteral("content-save"), &TfmTextEditorBase::FileSave);
    makeAction(m_fileActions, "FilePrintCmd", NVCommonMessages::MsgFilePrint(), QStringLiteral("printer"),
               &TfmTextEditorBase::FilePrint);
    makeAction(m_fileActions, "FileExitCmd", NVCommonMessages::MsgStrExit(), QStringLiteral("door"),
               &TfmTextEditorBase::FileExit);
    makeAction(m_fileActions, "FileSaveAsCmd", NVCommonMessages::MsgFileSaveAs(), QString(),
               &TfmTextEditorBase::FileSaveAs);
    makeAction(m_editActions, "EditUndoCmd", NVCommonMessages::MsgEditorUndo(), QStringLiteral("undo"),
               [](TfmTextEditorBase& form) { form.EditorUndo(); });
    makeAction(m_editActions, "EditCutCmd", NVCommonMessages::MsgEditorCut(), QStringLiteral("content-cut"),
               [](TfmTextEditorBase& form) { form.EditorCut(); });
    makeAction(m_editActions, "EditCopyCmd", NVCommonMessages::MsgEditorCopy(),
               QStringLiteral("content-copy"), [](TfmTextEditorBase& form) { form.EditorCopy(); });
    makeAction(m_editActions, "EditPasteCmd", NVCommonMessages::MsgEditorPaste(),
               QStringLiteral("content-paste"), [](TfmTextEditorBase& form) { form.EditorPaste(); });
    makeAction(m_editActions, "EditFontCmd", NVCommonMessages::MsgEditorChangeFont(),
               QStringLiteral("case-sensitive-alt"), &TfmTextEditorBase::SelectFont);
    Action("FileNewCmd")->setShortcut(QKeySequence::New);
    Action("FileOpenCmd")->setShortcut(QKeySequence::Open);
    Action("FileSaveCmd")->setShortcut(QKeySequence::Save);
    Action("FilePrintCmd")->setShortcut(QKeySequence::Print);

    buildMenu();
    buildToolBars();
    // Stays empty in the constructor; it keeps the place between the toolbars and the bottom
    // buttons until AttachEditor adds the control.
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    buildBottom();
    m_statusBar = new TNVXPanelStatusBar(2, this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    // The dialog has a size grip of its own, switched on above, so the bar must not add a second
    // one.
    m_statusBar->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menu);
    layout->addWidget(m_topPanel);
    layout->addLayout(m_body, 1);
    layout->addWidget(m_bottom);
    layout->addWidget(m_statusBar);

    // Besides setting the title, the default name marks a text that has no file yet: FileSave
    // compares against it and goes to Save As when they match.
    SetFileName(m_texts.DefaultFileName());
}

TAction* TfmTextEditorBase::makeAction(QObject* list, const char* name, const QString& caption,
                                       const QString& imageName, TCommand command) {
    // The list becomes the action's parent, which both deletes it and lets Action find it among
    // the list's children.
    auto* action = new TAction(caption, list);
    action->setObjectName(QLatin1String(name));
    action->SetHint(caption);
    action->SetImages(m_images);
    if (!imageName.isEmpty()) action->SetImageName(imageName);
    // Commands may throw, as askToSave does when the user cancels, and an exception must not pass
    // through Qt's signal delivery. The guard around the call keeps it from getting there.
    connect(action, &QAction::triggered, this,
            NVXGuard::Slot([this, command = std::move(command)] { command(*this); }));
    return action;
}

TAction* TfmTextEditorBase::Action(const char* name) const {
    // Searches both lists by object name and returns null for an unknown one. The names in the
    // menu, the toolbar table and UpdateActions must therefore match those given to makeAction
    // exactly.
    for (QObject* list : {m_fileActions, m_editActions})
        if (auto* action = list->findChild<TAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            return action;
    return nullptr;
}

void TfmTextEditorBase::buildMenu() {
    m_menu = new QMenuBar(this);
    m_menu->setObjectName(QStringLiteral("MainMenu"));
    QMenu* file = m_menu->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    // Menu, toolbar and bottom buttons share the same action objects, so enabling or disabling an
    // action in UpdateActions needs no separate work for each place that shows it.
    file->addActions(
        {Action("FileNewCmd"), Action("FileOpenCmd"), Action("FileSaveCmd"), Action("FileSaveAsCmd")});
    file->addSeparator();
    file->addAction(Action("FilePrintCmd"));
    file->addSeparator();
    file->addAction(Action("FileExitCmd"));
    QMenu* edit = m_menu->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addAction(Action("EditUndoCmd"));
    edit->addSeparator();
    edit->addActions({Action("EditCutCmd"), Action("EditCopyCmd"), Action("EditPasteCmd")});
    edit->addSeparator();
    edit->addAction(Action("EditFontCmd"));
}

void TfmTextEditorBase::buildToolBars() {
    m_topPanel = new QWidget(this);
    m_topPanel->setObjectName(QStringLiteral("TopPanel"));
    const auto makeToolbar = [this](const char* name) {
        auto* toolbar = new TStyledToolbar(m_topPanel);
        toolbar->setObjectName(QLatin1String(name));
        toolbar->SetImages(m_images);
        toolbar->SetButtonWidth(ToolButtonSide);
        toolbar->SetButtonHeight(ToolButtonSide);
        toolbar->SetWrapable(false);
        return toolbar;
    };
    m_toFile = makeToolbar("toFile");
    // The toolbar from left to right. A row with a null action is a separator.
    const struct {
        const char* button;
        const char* action;
    } buttons[] = {
        {"NewButton", "FileNewCmd"},     {"OpenButton", "FileOpenCmd"}, {"SaveButton", "FileSaveCmd"},
        {"PrintButton", "FilePrintCmd"}, {"ExitButton", "FileExitCmd"}, {"tbSepFile", nullptr},
        {"CutButton", "EditCutCmd"},     {"CopyButton", "EditCopyCmd"}, {"PasteButton", "EditPasteCmd"},
        {"UndoButton", "EditUndoCmd"},   {"tbSepEdit", nullptr}};
    for (const auto& entry : buttons) {
        TStyledToolButton* button =
            FTextEditorBase::AddToolButton(m_toFile, entry.button, entry.action ? tbsButton : tbsSeparator);
        // A separator has no action to look up, so it must leave the loop before the lines that
        // dereference one.
        if (!entry.action) continue;
        button->SetMenuItem(Action(entry.action));
        // the toolbar numbers new buttons' pictures in order; these show their action's
        button->SetImageName(Action(entry.action)->ImageName());
    }

    m_fontPanel = new QWidget(m_topPanel);
    m_fontPanel->setObjectName(QStringLiteral("FontPanel"));
    m_fontName = new QFontComboBox(m_fontPanel);
    m_fontName->setObjectName(QStringLiteral("FontName"));
    m_fontName->setMinimumWidth(150);
    FTextEditorBase::SetHint(m_fontName, QStringLiteral("Font name|Select font name and type"));
    m_fontSize = new QSpinBox(m_fontPanel);
    m_fontSize->setObjectName(QStringLiteral("FontSize"));
    m_fontSize->setRange(MinFontSize, MaxFontSize);
    FTextEditorBase::SetHint(m_fontSize, QStringLiteral("Font size|Select font size"));
    m_fontPanel->setFixedHeight(ToolButtonSide);
    auto* fonts = new QHBoxLayout(m_fontPanel);
    fonts->setContentsMargins(4, 0, 4, 0);
    fonts->addWidget(m_fontName);
    fonts->addWidget(m_fontSize);
    // The boxes emit their signals for changes made by code as well as by the user. m_updating is
    // set while ShowFont fills them, so that only other changes reach the text.
    connect(m_fontName, &QFontComboBox::currentFontChanged, this, NVXGuard::Slot([this] {
                if (!m_updating) FontNameChange();
            }));
    connect(m_fontSize, &QSpinBox::valueChanged, this, NVXGuard::Slot([this] {
                if (!m_updating) FontSizeChange();
            }));

    m_fontToolBar = makeToolbar("FontToolBar");

    // a narrow form puts the font boxes and buttons on rows of their own
    auto* top = new NVXFlowLayout(m_topPanel);
    top->setContentsMargins(4, 2, 4, 2);
    top->setSpacing(4);
    top->addWidget(m_toFile);
    top->addWidget(m_fontPanel);
    top->addWidget(m_fontToolBar);
}

void TfmTextEditorBase::buildBottom() {
    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("paBottom"));
    auto* buttons = new QWidget(m_bottom);
    buttons->setObjectName(QStringLiteral("paButtons"));
    m_getContent = new TNVXBitBtn(buttons);
    m_getContent->setObjectName(QStringLiteral("btGetContent"));
    // The same action as the toolbar's Save: FileSave itself chooses between writing a file and
    // closing the form with mrOk, so this button needs no handler of its own.
    m_getContent->SetAction(Action("FileSaveCmd"));
    m_close = new TNVXBitBtn(buttons);
    m_close->setObjectName(QStringLiteral("btClose"));
    m_close->SetAction(Action("FileExitCmd"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_getContent);
    row->addWidget(m_close);
    auto* bottom = new QHBoxLayout(m_bottom);
    bottom->setContentsMargins(6, 6, 6, 6);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    // Shown again by SetContendEditing(true).
    m_bottom->hide();
}

void TfmTextEditorBase::AttachEditor(QAbstractScrollArea* editor) {
    m_editor = editor;
    m_editor->setObjectName(QStringLiteral("Editor"));
    // In a scroll area, drag and drop events go to the viewport, not to the control around it, so
    // the filter has to sit there.
    m_editor->viewport()->installEventFilter(this);
    m_body->addWidget(m_editor, 1);
    // the text keeps clear of the control's left and right edges
    Document()->setDocumentMargin(6);
    // the margin is a change of the document, which the user cannot undo
    Document()->clearUndoRedoStacks();
    // Connected only after the margin is set, and followed by one direct update of the actions and
    // the status bar, which show nothing about the document until then.
    connect(Document(), &QTextDocument::modificationChanged, this,
            NVXGuard::Slot([this] { UpdateModified(); }));
    // Whether Paste is possible can change through a copy made in another program, with no event
    // in this form.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            NVXGuard::Slot([this] { UpdateActions(); }));
    UpdateActions();
    UpdateModified();
}

void TfmTextEditorBase::SetContendEditing(bool value) {
    // The flag changes what saving means: FileSave then writes no file but accepts the dialog, and
    // the caller takes the text from the control.
    m_contendEditing = value;
    m_bottom->setVisible(value);
}

void TfmTextEditorBase::SetFileName(const QString& value) {
    m_fileName = value;
    // Only the title drops the folder: for "/docs/a.txt" it begins with "a.txt", while m_fileName
    // keeps the full path for saving.
    setWindowTitle(QStringLiteral("%1 - %2").arg(QFileInfo(value).fileName(),
                                                 QGuiApplication::applicationDisplayName()));
}

void TfmTextEditorBase::SetDialogs(const TTextEditorDialogs& dialogs) {
    // Each part replaces the form's own setting only when it is not empty, so a caller can pass
    // just a filter and keep the default options.
    if (!dialogs.Filter.isEmpty()) m_filter = dialogs.Filter;
    if (!dialogs.OpenOptions.IsEmpty()) m_openOptions = dialogs.OpenOptions;
    if (!dialogs.SaveOptions.IsEmpty()) m_saveOptions = dialogs.SaveOptions;
}

void TfmTextEditorBase::UpdateActions() {
    // Without an attached control there is no document to ask about.
    if (!m_editor) return;
    const bool writable = !EditorReadOnly();
    const bool selected = EditorHasSelection();
    // Cut and Undo change the text and so need it writable; Copy needs only a selection and stays
    // available in a read-only file.
    Action("EditCutCmd")->setEnabled(selected && writable);
    Action("EditCopyCmd")->setEnabled(selected);
    Action("EditUndoCmd")->setEnabled(writable && Document()->isUndoAvailable());
    Action("EditPasteCmd")->setEnabled(EditorCanPaste());
    Action("FileSaveCmd")->setEnabled(writable);
    Action("FileSaveAsCmd")->setEnabled(writable);
}

void TfmTextEditorBase::UpdateModified() {
    // Panel 1 is the modified panel. An empty text clears it once the document is unmodified
    // again.
    if (m_editor)
        m_statusBar->SetStatusPanelText(1, Document()->isModified() ? m_texts.Modified() : QString());
}

void TfmTextEditorBase::ShowFont(const QString& family, int pointSize) {
    // The earlier value is put back rather than false, so a call made while an update is already
    // under way does not lift the block too soon.
    const bool updating = m_updating;
    m_updating = true;
    if (m_fontName->currentText() != family) m_fontName->setCurrentFont(QFont(family));
    // QFont reports a point size of -1 when its size was set in pixels; the box then keeps its
    // number. The box also clamps to its range: a size of 4 shows as 6, and since the handler is
    // blocked the text itself stays at 4.
    if (pointSize > 0) m_fontSize->setValue(pointSize);
    m_updating = updating;
}

// ---------------------------------------------------------------------------------------------------
// Commands

void TfmTextEditorBase::askToSave() {
    // Returning means the caller may discard the text: it was unmodified, the user answered No, or
    // Yes led to a completed save. In every other case the exception below abandons the calling
    // command. After returning, callers must still check m_savedOnClose, because in content
    // editing the save has closed the form.
    if (!Document()->isModified()) return;
    const int answer = NVDialogs::MessageDlg(Format(m_texts.SaveChanges(), {m_fileName}), mtConfirmation,
                                             {mbYes, mbNo, mbCancel}, 0);
    if (answer == mrNo) return;
    if (answer == mrYes) {
        FileSave();
        // a save that did not happen (Save As cancelled) must not let the changes go
        if (!Document()->isModified()) return;
    }
    throw EAbort(QStringLiteral("Operation aborted"));
}

void TfmTextEditorBase::FileNew() {
    askToSave();
    // In content editing a Yes has already ended the dialog with mrOk. Clearing the control now
    // would wipe the text that EditTextModal reads after exec returns.
    if (m_savedOnClose) return;
    ClearEditor();
    SetEditorReadOnly(false);
    SetFileName(m_texts.DefaultFileName());
    // Comes after ClearEditor, because emptying the document can itself mark it as modified.
    Document()->setModified(false);
    UpdateModified();
}

void TfmTextEditorBase::FileOpen() {
    askToSave();
    // As in FileNew, the form has just been accepted and its text belongs to the caller, so no
    // other file may replace it.
    if (m_savedOnClose) return;
    TFileDialogRequest request;
    request.Parent = this;
    request.Title = Action("FileOpenCmd")->text();
    request.InitialDir = QCoreApplication::applicationDirPath();
    // The filter is kept in the form "Text Files (*.txt)|*.txt"; the translator's result is one
    // string with ";;" between entries, while the request takes a list.
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(m_filter).split(QStringLiteral(";;"));
    request.DefaultExt = m_texts.DefaultExt;
    NVXFileDialogOptions::ApplyOpenOptions(request, m_openOptions);
    const TFileDialogResult result = TNVXDialogService::Current().OpenFile(request);
    if (!result.Accepted || result.FileName().isEmpty()) return;
    openFile(result.FileName(), result.ReadOnly);
}

void TfmTextEditorBase::openFile(const QString& fileName, bool readOnly) {
    // Loading goes first: if it throws, the form keeps the old file name, and a later save does
    // not go to a file that was never read.
    LoadFile(fileName);
    SetFileName(fileName);
    if (isVisible() && m_editor->isEnabled()) m_editor->setFocus();
    // Clears whatever loading did to the flag, so a freshly opened file does not prompt for
    // saving.
    Document()->setModified(false);
    SetEditorReadOnly(readOnly);
    UpdateModified();
}

void TfmTextEditorBase::OpenDroppedFile(const QString& fileName) {
    // Takes the same two steps as FileOpen before replacing the text; a dropped file always opens
    // writable, as there is no dialog to ask for read-only.
    askToSave();
    if (m_savedOnClose) return;
    openFile(fileName, false);
}

void TfmTextEditorBase::FileSave() {
    // Three ways to save: content editing accepts the dialog, a text with a file name of its own
    // is written back there, and one still under the default name goes through Save As.
    if (m_contendEditing) {
        Document()->setModified(false);
        UpdateModified();
        // Must be set before done, so that a reject arriving while the form closes returns at once
        // instead of asking again or changing the result.
        m_savedOnClose = true;
        done(mrOk);
    } else if (m_fileName != m_texts.DefaultFileName()) {
        saveTo(m_fileName);
    } else {
        FileSaveAs();
    }
}

void TfmTextEditorBase::saveTo(const QString& fileName) {
    // The flag is cleared only after SaveFile returns. If writing throws, the document stays
    // modified and the user is still asked before the text is lost.
    SaveFile(fileName);
    Document()->setModified(false);
    UpdateModified();
}

void TfmTextEditorBase::FileSaveAs() {
    TFileDialogRequest request;
    request.Parent = this;
    request.Title = Action("FileSaveAsCmd")->text();
    request.InitialDir = QCoreApplication::applicationDirPath();
    request.FileName = QFileInfo(m_fileName).fileName();
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(m_filter).split(QStringLiteral(";;"));
    request.DefaultExt = m_texts.DefaultExt;
    NVXFileDialogOptions::ApplyOpenOptions(request, m_saveOptions);
    // the editor's own question below names the file in the editor's words
    request.ConfirmOverwrite = false;
    const TFileDialogResult result = TNVXDialogService::Current().SaveFile(request);
    if (!result.Accepted || result.FileName().isEmpty()) return;
    const QString fileName = result.FileName();
    // Any answer but Yes leaves without saving. The document then stays modified, which is how
    // askToSave learns that the save did not take place.
    if (QFileInfo::exists(fileName) &&
        NVDialogs::MessageDlg(Format(m_texts.ConfirmOverwrite(), {fileName}), mtConfirmation,
                              {mbYes, mbNo, mbCancel}, 0) != mrYes)
        return;
    // The new name is taken over only after the file is written, so a failed write leaves the form
    // attached to its former file.
    saveTo(fileName);
    SetFileName(fileName);
}

void TfmTextEditorBase::FilePrint() {
    QPrinter printer(QPrinter::HighResolution);
    if (!TNVXDialogService::Current().PrintSetup(this, printer)) return;
    PrintEditor(printer);
}

void TfmTextEditorBase::SelectFont() {
    // An empty result means the user cancelled, and the font stays. The focus goes back to the
    // text either way.
    if (const std::optional<QFont> font = TNVXDialogService::Current().SelectFont(this, CurrentFont()))
        ApplyFont(*font);
    m_editor->setFocus();
}

void TfmTextEditorBase::reject() {
    // QDialog sends both Escape and the window's close button here. Once the text has been
    // accepted there is nothing left to ask.
    if (m_savedOnClose) return;
    // Cancel makes askToSave throw, Run then returns false, and the form stays open with its text.
    if (!NVXGuard::Run([this] { askToSave(); })) return;
    // Yes in content editing saved the text and closed the form with OK
    if (!m_savedOnClose) TNVXDialog::reject();
}

// ---------------------------------------------------------------------------------------------------
// Events

void TfmTextEditorBase::showEvent(QShowEvent* event) {
    TNVXDialog::showEvent(event);
    // Lets the same form be run again after an earlier save closed it; otherwise reject would
    // return at once and the form could not be dismissed that way.
    m_savedOnClose = false;
    Document()->setModified(false);
    UpdateModified();
    setAcceptDrops(true);
    m_editor->setFocus();
}

QString TfmTextEditorBase::droppedFile(const QMimeData* mime) const {
    // An empty result means that nothing here can be opened. Of several files only the first local
    // one counts, and web links before it are passed over.
    if (!mime || !mime->hasUrls()) return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

bool TfmTextEditorBase::acceptsDrop(const QMimeData* mime) const {
    return !droppedFile(mime).isEmpty();
}

void TfmTextEditorBase::dragEnterEvent(QDragEnterEvent* event) {
    // An event left unaccepted tells Qt that the form does not take this drag, so no drop follows.
    if (acceptsDrop(event->mimeData())) event->acceptProposedAction();
}

void TfmTextEditorBase::dropEvent(QDropEvent* event) {
    const QString fileName = droppedFile(event->mimeData());
    if (fileName.isEmpty()) return;
    event->acceptProposedAction();
    // Cancelling the save question throws inside OpenDroppedFile, and an exception must not leave
    // an event handler, so the call runs under the guard. The current text then stays.
    NVXGuard::Run([&] { OpenDroppedFile(fileName); });
}

// A file dropped on the text opens, as one dropped on the form; dropped text stays the control's.
bool TfmTextEditorBase::eventFilter(QObject* watched, QEvent* event) {
    if (m_editor && watched == m_editor->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        // Moves are answered as well as the entry, since otherwise the control would judge each
        // one itself and could refuse the file.
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so this one cast suits both event
            // types.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!acceptsDrop(drag->mimeData())) break;
            drag->acceptProposedAction();
            // Returning true keeps the event from the control. Without a local file the break
            // leads to the base class instead, and the control handles dragged text as usual.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            if (!acceptsDrop(drop->mimeData())) break;
            // Calls the form's own handler directly, so a file dropped on the text passes the same
            // save question as one dropped beside it.
            dropEvent(drop);
            return true;
        }
        default:
            break;
        }
    }
    return TNVXDialog::eventFilter(watched, event);
}
