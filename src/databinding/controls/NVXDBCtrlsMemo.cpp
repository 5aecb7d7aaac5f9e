/*
 * Edits a text field in a multi-line control, plain or as RTF, and offers load, save, show and
 * delete commands on it. The memo holds the whole flow between field, control, files and modal
 * editor; the rich edit only replaces the virtual steps that convert the content, name its file
 * type and call its editor. Typing marks the data link as modified and the field is written when
 * the link asks for it, while loading a file and the modal editor write the field directly.
 * m_loading separates text set by the program from text typed by the user.
 */
#include "databinding/controls/NVXDBCtrlsMemo.h"

#include "controls/editors/FTextEditorBase.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXTranslators.h"
#include "controls/icons/SVGPictoList.h"
#include "core/NVCommonMessages.h"
#include "core/NVErrorReporter.h"
#include "core/NVLibMessages.h"
#include "core/NVWin32.h"
#include "core/RichTextCodec.h"
#include "databinding/actions/DNVXActionResources.h"
#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"
#include "platform/db/Field.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QKeyEvent>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>

namespace NVXDBCtrls {

namespace {
// Being local to the function, the editor is constructed at the first call, so it can be installed
// even during static initialisation.
TTextEditorProc& textEditor() {
    static TTextEditorProc editor;
    return editor;
}
TRichTextEditorProc& richTextEditor() {
    static TRichTextEditorProc editor;
    return editor;
}
} // namespace

void SetTextEditor(TTextEditorProc editor) {
    textEditor() = std::move(editor);
}

void SetRichTextEditor(TRichTextEditorProc editor) {
    richTextEditor() = std::move(editor);
}

} // namespace NVXDBCtrls

// ---------------------------------------------------------------------------------------------

TNVXEditorPopUpMenu::TNVXEditorPopUpMenu(QWidget* owner) : QMenu(owner) {
    auto* operations = dynamic_cast<IEditorContentOperations*>(owner);
    // An owner without the content commands gets an empty menu.
    if (!operations) return;
    const TSVGPictoList* images = TDmActionResources::GetSingletonActionImageList();
    const struct {
        QString caption;
        IEditorContentOperations::TNotifyEvent handler;
        const char* icon;
    } items[] = {
        {NVCommonMessages::MsgLoadFromFile(), operations->GetLoadFromFileEvent(), "folder-open"},
        {NVCommonMessages::MsgSaveToFile(), operations->GetSaveToFileEvent(), "content-save"},
        {NVCommonMessages::MsgShowContent(), operations->GetShowContentEvent(), "file-find"},
        {NVCommonMessages::MsgDeleteContent(), operations->GetDeleteContentEvent(), "file-remove"},
    };
    for (const auto& item : items) {
        QAction* action = addAction(item.caption);
        // The position of the name is also the position of the bitmap. An unknown name gives -1,
        // and the command then appears without an icon.
        const qsizetype index = TDmActionResources::ListIconNames().indexOf(QLatin1String(item.icon));
        if (images && index >= 0 && index < images->Bitmaps().size())
            action->setIcon(QIcon(images->Bitmaps().at(index)));
        // The handler is copied into the lambda because the items array is gone when the
        // constructor returns. Exceptions stop here, as they must not pass through Qt's event
        // handling.
        connect(action, &QAction::triggered, this, [handler = item.handler] {
            try {
                handler();
            } catch (...) {
                NVErrorReporter::ReportCurrent();
            }
        });
    }
}

// ---------------------------------------------------------------------------------------------

TNVXDBMemo::TNVXDBMemo(QWidget* parent) : QTextEdit(parent), TNVXBoundLabelOwner(this), m_binding(this) {
    setAcceptRichText(false);
    TFieldDataLink& link = m_binding.DataLink();
    link.OnDataChange = [this] { LoadFromField(); };
    link.OnUpdateData = [this] {
        if (TField* field = m_binding.Field()) field->SetAsString(ContentText());
    };
    link.OnEditingChange = [this] { updateReadOnly(); };
    link.OnActiveChange = [this] { updateReadOnly(); };
    link.OnFocusControl = [this](TField*) {
        if (isEnabled() && isVisible()) setFocus(Qt::OtherFocusReason);
    };
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (!m_loading) m_binding.Changed();
    });
    // The menu is built while the memo is still under construction, before a derived part exists.
    // That works because the handlers hold only this pointer: the virtual steps are resolved when
    // a command runs, and then reach the overrides of TNVXDBRichEdit.
    m_popupMenu = new TNVXEditorPopUpMenu(this);
    m_popupMenu->setObjectName(QStringLiteral("EditorPopUpMenu"));
    updateReadOnly();
}

void TNVXDBMemo::SetReadOnly(bool value) {
    m_binding.SetReadOnly(value);
    updateReadOnly();
}

void TNVXDBMemo::updateReadOnly() {
    // The widget accepts input only while the link is editing, so this must run again whenever the
    // editing or active state or the ReadOnly property changes.
    setReadOnly(!m_binding.DataLink().Editing());
}

bool TNVXDBMemo::GetIsEmpty() const {
    const TField* field = m_binding.Field();
    // Asks the field, not the control: typed text counts only once it has been stored, and a
    // single blank already counts as content.
    return !field || field->AsString().isEmpty();
}

QString TNVXDBMemo::ContentText() const {
    return toPlainText();
}

void TNVXDBMemo::SetContentText(const QString& text) {
    setPlainText(text);
}

QString TNVXDBMemo::DialogFilter() const {
    return NVCommonMessages::MsgTextFilter() + u'|' + NVCommonMessages::MsgAllFilesFilter();
}

QString TNVXDBMemo::DefaultFileExt() const {
    return QStringLiteral(".txt");
}

bool TNVXDBMemo::EditContent(QString& text, const QString& caption) {
    const NVXDBCtrls::TTextEditorProc& editor = NVXDBCtrls::textEditor();
    // Calling an empty std::function would throw; without an editor the answer is false, as if the
    // user had cancelled.
    return editor && editor(text, font(), caption);
}

QString TNVXDBMemo::InitialDir() const {
    return m_initialDir.isEmpty() ? NVWin32::GetDefaultInitialDir() : m_initialDir;
}

void TNVXDBMemo::SetPopupMenu(QMenu* menu) {
    if (menu == m_popupMenu) return;
    // Only the content menu the memo made for itself is deleted; a menu set from outside stays
    // with its owner. Passing null brings back the standard menu of QTextEdit, see
    // contextMenuEvent.
    if (m_popupMenu && m_popupMenu->parent() == this && qobject_cast<TNVXEditorPopUpMenu*>(m_popupMenu))
        delete m_popupMenu;
    m_popupMenu = menu;
}

void TNVXDBMemo::LoadFromField() {
    const TField* field = m_binding.Field();
    const QString text = field ? field->AsString() : QString();
    // Setting the text again would reset the caret, the selection and the undo history, so a field
    // that already matches the control is left alone.
    if (text == ContentText()) return;
    m_loading = true;
    SetContentText(text);
    m_loading = false;
}

// Tells which keys need edit state before QTextEdit sees them. The editing shortcuts and keys are
// named because their text is empty or a control character: "a" is found by its printable text,
// Ctrl+V only by its key sequence, and the Left key not at all, so the caret moves without an
// edit.
bool TNVXDBMemo::ChangesText(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
        return true;
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
}

void TNVXDBMemo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_binding.DataLink().Modified()) {
        m_binding.Reset();
        event->accept();
        return;
    }
    // Edit state has to come first: until the link is editing the widget is read-only and would
    // drop the key.
    if (ChangesText(event) && !m_binding.BeginChange()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void TNVXDBMemo::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // The text is handed over without a test for Modified, unless a window switch or a popup, such
    // as the content menu, took the focus.
    if (m_binding.Field()) m_binding.UpdateRecord();
}

void TNVXDBMemo::contextMenuEvent(QContextMenuEvent* event) {
    if (!m_popupMenu) {
        QTextEdit::contextMenuEvent(event);
        return;
    }
    m_popupMenu->popup(event->globalPos());
}

void TNVXDBMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class selects the word first; a failure of the command is reported here, since no
    // exception may leave an event handler.
    QTextEdit::mouseDoubleClickEvent(event);
    try {
        ShowContent();
    } catch (...) {
        NVErrorReporter::ReportCurrent();
    }
}

void TNVXDBMemo::LoadFromFile() {
    // Checked before the dialog opens, so the user does not choose a file for a field that refuses
    // it.
    m_binding.CheckEdit(false);
    TFileDialogRequest request;
    request.Parent = this;
    request.Title = NVCommonMessages::MsgLoadFromFile();
    request.InitialDir = InitialDir();
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(DialogFilter()).split(QStringLiteral(";;"));
    const TFileDialogResult result = TNVXDialogService::Current().OpenFile(request);
    if (!result.Accepted || result.FileName().isEmpty()) return;
    QFile file(result.FileName());
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(
            SysConsts::FileError(SysConsts::SCannotOpenFile, result.FileName(), file.errorString()));
    m_binding.Field()->SetAsString(FTextEditorBase::DecodeTextFile(file.readAll()));
}

void TNVXDBMemo::SaveToFile() {
    TFileDialogRequest request;
    request.Parent = this;
    request.Title = NVCommonMessages::MsgSaveToFile();
    request.InitialDir = InitialDir();
    request.DefaultExt = OnGetTextFileExt ? OnGetTextFileExt(m_binding.Field()) : DefaultFileExt();
    // The dialog gets the extension without its dot: ".txt" becomes "txt", while "csv" from
    // OnGetTextFileExt stays as it is.
    if (request.DefaultExt.startsWith(u'.')) request.DefaultExt.remove(0, 1);
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(DialogFilter()).split(QStringLiteral(";;"));
    const TFileDialogResult result = TNVXDialogService::Current().SaveFile(request);
    if (!result.Accepted || result.FileName().isEmpty()) return;
    // QSaveFile replaces the target only on commit, so a failed write leaves an existing file as
    // it was. What is written is the control's content, including typing the field does not have
    // yet.
    QSaveFile file(result.FileName());
    if (!file.open(QIODevice::WriteOnly) || file.write(ContentText().toUtf8()) < 0 || !file.commit())
        throw EFCreateError(
            SysConsts::FileError(SysConsts::SCannotCreateFile, result.FileName(), file.errorString()));
}

void TNVXDBMemo::ShowContent() {
    // The editor's result goes into the field, so a read-only control refuses before it opens.
    if (ReadOnly()) throw EDatabaseError(NVLibMessages::MsgErrReadonlyField());
    TField* field = m_binding.Field();
    if (!field) return;
    QString text = ContentText();
    if (!EditContent(text, field->DisplayName())) return;
    // A dataset that cannot be modified drops the edit silently.
    if (!field->DataSet() || !field->DataSet()->CanModify()) return;
    // Edit state is asked only after the user has confirmed, so cancelling the editor leaves the
    // record untouched.
    field->DataSet()->Edit();
    field->SetAsString(text);
}

void TNVXDBMemo::DeleteContent() {
    m_binding.CheckEdit(false);
    // Clearing fires textChanged with m_loading off, which marks the change; the field itself is
    // written when the link asks for the data.
    clear();
}

// ---------------------------------------------------------------------------------------------

TNVXDBRichEdit::TNVXDBRichEdit(QWidget* parent) : TNVXDBMemo(parent) {
    // The memo's constructor has already turned rich text off, so it is turned on again here.
    setAcceptRichText(true);
    setLineWrapMode(QTextEdit::NoWrap);
}

bool TNVXDBRichEdit::GetIsEmpty() const {
    const QString text = toPlainText();
    // Judges what is shown, since the RTF of a blank document is not an empty string. A text of
    // blanks, tabs and line breaks counts as empty, as does no text at all; one letter is enough
    // to make it content.
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

QString TNVXDBRichEdit::ContentText() const {
    // Deleting the content stores an empty text, not the frame of an empty document.
    if (document()->isEmpty()) return {};
    // Latin-1 maps each byte to one character, so the RTF bytes come through unchanged.
    return QString::fromLatin1(RichTextCodec::WriteRtf(*document()));
}

void TNVXDBRichEdit::SetContentText(const QString& text) {
    // The match is exact and at the very start: RTF with a blank in front of it is shown as source
    // text.
    if (!text.startsWith(QStringLiteral("{\\rtf"))) {
        setPlainText(text);
        return;
    }
    try {
        RichTextCodec::ReadRtf(text, *document());
    } catch (const EConvertError&) {
        // A damaged text is still the field's content: it is shown as it is rather than lost.
        setPlainText(text);
    }
}

QString TNVXDBRichEdit::DialogFilter() const {
    return NVCommonMessages::MsgRtfFilter() + u'|' + NVCommonMessages::MsgAllFilesFilter();
}

QString TNVXDBRichEdit::DefaultFileExt() const {
    return QStringLiteral(".rtf");
}

bool TNVXDBRichEdit::EditContent(QString& text, const QString& caption) {
    const NVXDBCtrls::TRichTextEditorProc& editor = NVXDBCtrls::richTextEditor();
    // No font is passed, unlike for the memo, because RTF carries its own formatting.
    return editor && editor(text, caption);
}
