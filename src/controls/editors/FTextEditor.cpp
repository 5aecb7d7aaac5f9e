/*
 * Supplies the plain-text side of the editor form: the shared base runs the commands and calls the
 * overrides here to load, save, clear, print and restyle a QPlainTextEdit. The text has one font
 * throughout, kept as the control's own font, and the font boxes either show it or write to it.
 * EditTextModal runs the same form on a string instead of a file.
 */
#include "controls/editors/FTextEditor.h"

#include "platform/FileBytes.h"

#include <QFontComboBox>
#include <QFontDatabase>
#include <QPrinter>
#include <QSpinBox>
#include <QTextDocument>

#include <memory>

NV_DEFINE_MESSAGE_CATALOGUE(FTextEditor, FTEXT_EDITOR_CATALOGUE)

namespace {

const TTextEditorTexts& PlainTexts() {
    static const TTextEditorTexts texts{
        &FTextEditor::MsgDefaultfilename,           &FTextEditor::MsgSalvareModifiche,
        &FTextEditor::MsgConfermaSovrascrivere,     &FTextEditor::MsgModificato,
        QStringLiteral("Text Files (*.txt)|*.txt"), QStringLiteral("txt")};
    return texts;
}

// The editor's own typeface: a monospaced one, which texts of other systems ask for as Consolas.
QString MonospacedFamily() {
    // Worked out on the first call, not at program load, because QFontDatabase needs the
    // application object to exist.
    static const QString family = [] {
        const QString dejaVu = QStringLiteral("DejaVu Sans Mono");
        QFont::insertSubstitution(QStringLiteral("Consolas"), dejaVu);
        return QFontDatabase::hasFamily(dejaVu)
                   ? dejaVu
                   : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    }();
    return family;
}

} // namespace

TfmTextEditor::TfmTextEditor(QWidget* parent) : TTextEditorOf<QPlainTextEdit>(PlainTexts(), parent) {
    setObjectName(QStringLiteral("fmTextEditor"));
    QFont font = TextControl()->font();
    font.setFamily(MonospacedFamily());
    SetEditorFont(font);
}

void TfmTextEditor::SetEditorFont(const QFont& font) {
    TextControl()->setFont(font);
    // ShowFont holds back the boxes' change handlers, so showing the font does not set it a second
    // time.
    ShowFont(font.family(), font.pointSize());
}

QFont TfmTextEditor::CurrentFont() const {
    return TextControl()->font();
}

void TfmTextEditor::FontNameChange() {
    QFont font = TextControl()->font();
    font.setFamily(FontName()->currentFont().family());
    TextControl()->setFont(font);
}

void TfmTextEditor::FontSizeChange() {
    QFont font = TextControl()->font();
    font.setPointSize(FontSize()->value());
    TextControl()->setFont(font);
}

void TfmTextEditor::EditorChanged() {
    UpdateModified();
    const QFont font = TextControl()->font();
    if (FontName()->currentText() != font.family()) ShowFont(font.family(), font.pointSize());
}

void TfmTextEditor::LoadFile(const QString& fileName) {
    TextControl()->setPlainText(FTextEditorBase::DecodeTextFile(FileBytes::Read(fileName)));
}

void TfmTextEditor::SaveFile(const QString& fileName) {
    // Line breaks are written as "\n" whatever the file had before, since loading unifies them.
    FileBytes::Write(fileName, TextControl()->toPlainText().toUtf8());
}

void TfmTextEditor::ClearEditor() {
    TextControl()->clear();
}

void TfmTextEditor::PrintEditor(QPrinter& printer) {
    // printed as the lines stand, in the editor's font
    QTextDocument document;
    // A separate document does not inherit the control's font, so without this line the print
    // would use the application's default one.
    document.setDefaultFont(TextControl()->font());
    document.setPlainText(TextControl()->toPlainText());
    document.print(&printer);
}

namespace FTextEditor {

bool EditTextModal(QString& text, const QFont& font, const QString& caption,
                   const TTextEditorDialogs& dialogs) {
    const auto form = std::make_unique<TfmTextEditor>();
    form->SetContendEditing(true);
    form->SetEditorFont(font);
    form->TextControl()->setPlainText(FTextEditorBase::UnifyLineBreaks(text));
    form->SetDialogs(dialogs);
    form->setWindowTitle(caption);
    form->setWindowState(Qt::WindowNoState);
    // Showing the form clears the modified flag, so the text put in above does not count as an
    // edit. With a result other than mrOk the caller's text stays untouched.
    if (form->exec() != mrOk) return false;
    text = form->TextControl()->toPlainText();
    return true;
}

} // namespace FTextEditor
