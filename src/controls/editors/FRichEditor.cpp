/*
 * Edits formatted text in a QTextEdit and moves it in and out as RTF. The toolbar buttons, font
 * boxes and ruler change the document through small formats merged into the selection or the
 * typing format, or through paragraph formats; these paths end in SelectionChange, which reads the
 * document back and sets the controls from it. The document is thus the one source of truth, and
 * the controls merely mirror it. While they are being set, the Updating flag is on so that button
 * handlers ignore the change. EditRichTextModal wraps the same form as a dialog over a string.
 */
#include "controls/editors/FRichEditor.h"

#include "core/RichTextCodec.h"
#include "platform/FileBytes.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QFontComboBox>
#include <QPrinter>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextList>
#include <QVBoxLayout>

#include <memory>

NV_DEFINE_MESSAGE_CATALOGUE(FRichEditEditor, FRICH_EDITOR_CATALOGUE)

namespace {

const TTextEditorTexts& RichTexts() {
    // Built on the first call, so it is ready when the constructor passes it to the base class. It
    // holds the addresses of the message functions, not texts already looked up.
    static const TTextEditorTexts texts{
        &FRichEditor::MsgDefaultfilename,
        &FRichEditor::MsgSalvareModifiche,
        &FRichEditor::MsgConfermaSovrascrivere,
        &FRichEditor::MsgModificato,
        QStringLiteral("Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT"),
        QStringLiteral("rtf")};
    return texts;
}

// The alignment buttons carry their paragraph alignment as a tag: left 0, right 1, centre 2.
Qt::Alignment AlignmentOfTag(int tag) {
    switch (tag) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

bool IsRtf(const QString& text) {
    // The test is exact and looks at the very start: text with a blank before the brace counts as
    // plain text.
    return text.startsWith(QLatin1String("{\\rtf"));
}

QString FamilyOf(const QTextCharFormat& format, const QFont& fallback) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() ? fallback.family() : families.first();
}

int PointSizeOf(const QTextCharFormat& format, const QFont& fallback) {
    const qreal size = format.fontPointSize();
    // An unset size reads as 0 and takes the fallback. Fractions are rounded for display, so 10.5
    // shows as 11.
    return size > 0 ? qRound(size) : fallback.pointSize();
}

} // namespace

TfmRichEditor::TfmRichEditor(QWidget* parent)
    : TTextEditorOf<QTextEdit>(RichTexts(), parent), m_ruler(new TRichEditRuler(this)) {
    setObjectName(QStringLiteral("fmRichEditor"));
    BodyLayout()->insertWidget(0, m_ruler);
    m_ruler->SetOrigin(TextControl()->frameWidth() + int(Document()->documentMargin()));
    connect(m_ruler, &TRichEditRuler::markerDropped, this,
            NVXGuard::Slot([this](TRulerMarker marker, int x) { rulerMarkerDropped(marker, x); }));
    TextControl()->setAcceptRichText(true);
    // The buttons must exist before SelectionChange, which looks them up by name and uses them
    // unchecked. The default attributes come before it too, so that the font boxes start with the
    // program's font.
    buildFontToolBar();
    setDefaultAttributes();
    SelectionChange();
}

void TfmRichEditor::buildFontToolBar() {
    TStyledToolbar* toolbar = FontToolBar();
    // A row without an image is a separator, and a tag of -1 marks a button that is not an
    // alignment button. The names are the keys FontButton searches by, so a renamed row must be
    // renamed at its callers as well.
    const struct {
        const char* name;
        const char* hint;
        const char* image;
        int tag;
    } buttons[] = {
        {"BoldButton", "Bold", "format-bold", -1},
        {"ItalicButton", "Italic", "format-italic", -1},
        {"UnderlineButton", "Underline", "format-underline", -1},
        {"tbSepStyle", nullptr, nullptr, -1},
        {"LeftAlign", "Left justify", "format-align-left", 0},
        {"CenterAlign", "Centered", "format-align-center", 2},
        {"RightAlign", "Right justify", "format-align-right", 1},
        {"tbSepAlign", nullptr, nullptr, -1},
        {"BulletsButton", "Dotted list|Enter dotted list mode", "format-list-bulleted-square", -1}};
    for (const auto& entry : buttons) {
        TStyledToolButton* button =
            FTextEditorBase::AddToolButton(toolbar, entry.name, entry.image ? tbsCheck : tbsSeparator);
        if (!entry.image) continue;
        button->SetImageName(QLatin1String(entry.image));
        FTextEditorBase::SetHint(button, QLatin1String(entry.hint));
        if (entry.tag >= 0) {
            button->setProperty("Tag", entry.tag);
            button->OnClick = [this, tag = entry.tag] { NVXGuard::Run([&] { alignButtonClick(tag); }); };
        }
    }
    // Wires a check button to one character property. The handler reads the button's state after
    // the click and puts just that property in the format, so the other properties of a mixed
    // selection survive the merge.
    const auto toggle = [this](const char* name, auto apply) {
        TStyledToolButton* button = FontButton(name);
        button->OnClick = [this, button, apply] {
            NVXGuard::Run([&] {
                if (Updating()) return;
                QTextCharFormat format;
                apply(format, button->Down());
                mergeFormat(format);
            });
        };
    };
    toggle("BoldButton",
           [](QTextCharFormat& format, bool on) { format.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    toggle("ItalicButton", [](QTextCharFormat& format, bool on) { format.setFontItalic(on); });
    toggle("UnderlineButton", [](QTextCharFormat& format, bool on) { format.setFontUnderline(on); });
    FontButton("BulletsButton")->OnClick = [this] { NVXGuard::Run([this] { bulletsButtonClick(); }); };
}

TStyledToolButton* TfmRichEditor::FontButton(const char* name) const {
    // Gives null for a name that is not in the toolbar; the callers here use the result without a
    // check.
    return FontToolBar()->findChild<TStyledToolButton*>(QLatin1String(name));
}

void TfmRichEditor::setDefaultAttributes() {
    const QFont font = QApplication::font();
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    // A font defined in pixels reports a point size of -1; 10 points are used then.
    format.setFontPointSize(font.pointSizeF() > 0 ? font.pointSizeF() : 10);
    TextControl()->setCurrentCharFormat(format);
}

void TfmRichEditor::mergeFormat(const QTextCharFormat& format) {
    // With a selection this formats the selected text, without one the text typed next. The
    // controls are refreshed explicitly because the selection itself has not moved.
    TextControl()->mergeCurrentCharFormat(format);
    SelectionChange();
}

TRichTextAttributes TfmRichEditor::CurrentAttributes() const {
    const QTextCursor cursor = TextControl()->textCursor();
    const QFont fallback = Document()->defaultFont();
    TRichTextAttributes attributes;
    if (cursor.hasSelection()) {
        // a flag shows only when the whole selection has it
        const int start = cursor.selectionStart();
        const int end = cursor.selectionEnd();
        bool first = true;
        for (QTextBlock block = Document()->findBlock(start); block.isValid() && block.position() < end;
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                // A block's fragments may lie outside the selection. With a selection from 4 to 8,
                // a fragment covering 0 to 4 is skipped because 0 + 4 <= 4, and one starting at 8
                // because it begins at the end.
                if (fragment.position() + fragment.length() <= start || fragment.position() >= end) continue;
                const QTextCharFormat format = fragment.charFormat();
                const bool bold = format.fontWeight() >= QFont::Bold;
                if (first) {
                    // The first fragment inside the selection sets all five values. Later ones can
                    // only clear the three flags, so bold text followed by plain text gives Bold =
                    // true && false = false, while family and size stay those of the first
                    // fragment.
                    attributes = {bold, format.fontItalic(), format.fontUnderline(),
                                  FamilyOf(format, fallback), PointSizeOf(format, fallback)};
                    first = false;
                } else {
                    attributes.Bold = attributes.Bold && bold;
                    attributes.Italic = attributes.Italic && format.fontItalic();
                    attributes.Underline = attributes.Underline && format.fontUnderline();
                }
            }
        }
        // No fragment was met, as when just the break between two paragraphs is selected; the
        // typing format below answers instead.
        if (!first) return attributes;
    }
    const QTextCharFormat format = TextControl()->currentCharFormat();
    return {format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontUnderline(),
            FamilyOf(format, fallback), PointSizeOf(format, fallback)};
}

void TfmRichEditor::SelectionChange() {
    // The earlier flag is remembered and put back at the end, so a call made while an update is
    // already running does not end that update early.
    const bool updating = Updating();
    SetUpdating(true);
    const QTextCursor cursor = TextControl()->textCursor();
    const QTextBlock block = cursor.block();
    // Indents, bullets and alignment are read from the paragraph the caret is in, even when the
    // selection spans several.
    m_ruler->SetIndents(RichEditorRuler::IndentsOf(block.blockFormat()));

    const TRichTextAttributes attributes = CurrentAttributes();
    FontButton("BoldButton")->SetDown(attributes.Bold);
    FontButton("ItalicButton")->SetDown(attributes.Italic);
    FontButton("UnderlineButton")->SetDown(attributes.Underline);
    FontButton("BulletsButton")->SetDown(block.textList() != nullptr);
    ShowFont(attributes.Family, attributes.PointSize);

    // A justified paragraph matches none of the three tests and leaves all three buttons up.
    const Qt::Alignment alignment = block.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    FontButton("LeftAlign")->SetDown(alignment == Qt::AlignLeft || alignment == Qt::AlignLeading);
    FontButton("CenterAlign")->SetDown(alignment == Qt::AlignHCenter);
    FontButton("RightAlign")->SetDown(alignment == Qt::AlignRight || alignment == Qt::AlignTrailing);

    // Row and column belong to the start of the selection and count from 1. A selection starting
    // at position 14 in a third paragraph that begins at 10 shows row 3, column 14 - 10 + 1 = 5.
    // Rows are paragraphs, so wrapped lines do not add to them.
    const QTextBlock startBlock = Document()->findBlock(cursor.selectionStart());
    StatusBar()->SetStatusPanelText(
        0, Format(FRichEditor::MsgLineaColonna(),
                  {startBlock.blockNumber() + 1, cursor.selectionStart() - startBlock.position() + 1}));
    SetUpdating(updating);
}

void TfmRichEditor::FontNameChange() {
    QTextCharFormat format;
    format.setFontFamilies({FontName()->currentFont().family()});
    mergeFormat(format);
}

void TfmRichEditor::FontSizeChange() {
    QTextCharFormat format;
    format.setFontPointSize(FontSize()->value());
    mergeFormat(format);
}

QFont TfmRichEditor::CurrentFont() const {
    const TRichTextAttributes attributes = CurrentAttributes();
    QFont font(attributes.Family, attributes.PointSize);
    font.setBold(attributes.Bold);
    font.setItalic(attributes.Italic);
    font.setUnderline(attributes.Underline);
    return font;
}

void TfmRichEditor::ApplyFont(const QFont& font) {
    QTextCharFormat format;
    format.setFontFamilies({font.family()});
    // A font sized in pixels has no point size, and the text then keeps the size it has. Weight,
    // italic and underline are written even when off, so that applying a plain font removes them.
    if (font.pointSize() > 0) format.setFontPointSize(font.pointSize());
    format.setFontWeight(font.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic());
    format.setFontUnderline(font.underline());
    mergeFormat(format);
}

void TfmRichEditor::alignButtonClick(int tag) {
    if (Updating()) return;
    TextControl()->setAlignment(AlignmentOfTag(tag));
    // Sets the buttons from the paragraph's alignment again, so the former one comes up and a
    // click on the one already down leaves it down.
    SelectionChange();
}

void TfmRichEditor::bulletsButtonClick() {
    if (Updating()) return;
    QTextCursor cursor = TextControl()->textCursor();
    // Groups the changes to all the paragraphs into a single undo step.
    cursor.beginEditBlock();
    if (FontButton("BulletsButton")->Down()) {
        if (!cursor.currentList()) cursor.createList(QTextListFormat::ListDisc);
    } else {
        const QTextBlock last = Document()->findBlock(cursor.selectionEnd());
        for (QTextBlock block = Document()->findBlock(cursor.selectionStart()); block.isValid();
             block = block.next()) {
            if (QTextList* list = block.textList()) {
                // Removing the paragraph from the list moves the list's indent onto the paragraph,
                // so the format is read after this and its indent set to 0. A format read earlier
                // would still name the list and put the paragraph back into it.
                list->remove(block);
                QTextCursor at(block);
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                at.setBlockFormat(format);
            }
            // Tested after the work, so the last paragraph is included. Without a selection, start
            // and end lie in the same paragraph and the loop runs once.
            if (block == last) break;
        }
    }
    cursor.endEditBlock();
    SelectionChange();
}

// The indent the marker was dropped at goes to every paragraph of the selection, each keeping its
// other indents.
void TfmRichEditor::rulerMarkerDropped(TRulerMarker marker, int x) {
    QTextCursor cursor = TextControl()->textCursor();
    const QTextBlock last = Document()->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    for (QTextBlock block = Document()->findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Starts from the paragraph's own format, since setBlockFormat replaces the whole of it:
        // alignment and list membership are carried over, and just the margins and the text indent
        // differ.
        RichEditorRuler::SetIndents(format,
                                    RichEditorRuler::DropMarker(RichEditorRuler::IndentsOf(format), marker, x,
                                                                m_ruler->Origin(), m_ruler->width()));
        QTextCursor(block).setBlockFormat(format);
        if (block == last) break;
    }
    cursor.endEditBlock();
    SelectionChange();
}

void TfmRichEditor::SetContent(const QString& text) {
    if (IsRtf(text)) {
        RichTextCodec::ReadRtf(text, *Document());
    } else {
        TextControl()->setPlainText(FTextEditorBase::UnifyLineBreaks(text));
        // Plain text brings no formatting of its own, so the typing format is set again; RTF keeps
        // what it came with.
        setDefaultAttributes();
    }
    Document()->setDocumentMargin(6);
    // Loading is itself an edit of the document. Clearing the history and the modified flag
    // afterwards keeps undo from taking the load back and makes the new content count as
    // unchanged.
    Document()->clearUndoRedoStacks();
    Document()->setModified(false);
    SelectionChange();
}

QString TfmRichEditor::Content() const {
    return QString::fromLatin1(RichTextCodec::WriteRtf(*Document()));
}

void TfmRichEditor::LoadFile(const QString& fileName) {
    const QByteArray bytes = FileBytes::Read(fileName);
    // Tested on the raw bytes, so RTF reaches the codec undecoded; other files are decoded first
    // and then take the path of SetContent.
    if (bytes.startsWith("{\\rtf")) {
        RichTextCodec::ReadRtf(bytes, *Document());
        Document()->setDocumentMargin(6);
        Document()->clearUndoRedoStacks();
        SelectionChange();
    } else {
        SetContent(FTextEditorBase::DecodeTextFile(bytes));
    }
}

void TfmRichEditor::SaveFile(const QString& fileName) {
    FileBytes::Write(fileName, RichTextCodec::WriteRtf(*Document()));
}

void TfmRichEditor::ClearEditor() {
    TextControl()->clear();
    setDefaultAttributes();
    SelectionChange();
}

void TfmRichEditor::PrintEditor(QPrinter& printer) {
    printer.setDocName(FileName());
    Document()->print(&printer);
}

void TfmRichEditor::showEvent(QShowEvent* event) {
    TTextEditorOf<QTextEdit>::showEvent(event);
    SelectionChange();
}

void TfmRichEditor::resizeEvent(QResizeEvent* event) {
    TTextEditorOf<QTextEdit>::resizeEvent(event);
    SelectionChange();
}

namespace FRichEditor {

bool EditRichTextModal(QString& text, const QString& caption) {
    const auto form = std::make_unique<TfmRichEditor>();
    form->setWindowTitle(caption);
    form->SetContendEditing(true);
    form->SetContent(text);
    if (form->exec() != mrOk) return false;
    // Written on mrOk alone: after a cancel the caller's text is as it was. Plain text that went
    // in comes back as RTF.
    text = form->Content();
    return true;
}

} // namespace FRichEditor
