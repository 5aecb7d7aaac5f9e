#pragma once

#include "controls/editors/FRichEditorRuler.h"
#include "controls/editors/FTextEditorBase.h"
#include "core/NVMessageCatalogue.h"

#include <QTextEdit>

class TStyledToolButton;

// clang-format off
#define FRICH_EDITOR_CATALOGUE(X) \
    X(MsgDefaultfilename, "DEFAULTFILENAME", u"Senza titolo.rtf", u"Untitled.rtf") \
    X(MsgSalvareModifiche, "SALVARE_MODIFICHE", u"Salvare le modifiche a %s?", u"Save the changes in %s?") \
    X(MsgConfermaSovrascrivere, "CONFERMA_SOVRASCRIVERE", u"Confermi sovrascrittura di %s", \
      u"Confirm overwriting of %s?") \
    X(MsgLineaColonna, "LINEA_COLONNA", u"Linea: %3d   Colonna: %3d", u"Row: %3d  Column: %3d") \
    X(MsgModificato, "MODIFICATO", u"Modificato", u"Modified")
// clang-format on

// The texts are looked up in the message files under the section the editor has always had.
namespace FRichEditEditor {
NV_DECLARE_MESSAGE_CATALOGUE(FRICH_EDITOR_CATALOGUE);
} // namespace FRichEditEditor

// The character attributes the formatting controls show: those the whole selection shares, or those
// of the text typed next when nothing is selected.
struct TRichTextAttributes {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    QString Family;
    int PointSize = 0;
};

// The library's editor of formatted text: a small editor of RTF files, and the form in which a
// field's formatted text is edited (EditRichTextModal). It adds to the plain-text editor's commands
// bold, italic, underline, paragraph alignment, bullets and a ruler with the paragraph's indents.
class TfmRichEditor : public TTextEditorOf<QTextEdit> {
    Q_OBJECT
public:
    explicit TfmRichEditor(QWidget* parent = nullptr);

    TRichEditRuler* Ruler() const { return m_ruler; }
    TStyledToolButton* FontButton(const char* name) const;
    TRichTextAttributes CurrentAttributes() const;
    // Replaces the content with RTF, or with plain text when the text is not RTF; empty empties it.
    void SetContent(const QString& text);
    // The content as RTF.
    QString Content() const;

    // Copies the formatting of the selection into the controls and the caret position into panel 0.
    void SelectionChange();

protected:
    void LoadFile(const QString& fileName) override;
    void SaveFile(const QString& fileName) override;
    void ClearEditor() override;
    void PrintEditor(QPrinter& printer) override;
    QFont CurrentFont() const override;
    void ApplyFont(const QFont& font) override;
    void FontNameChange() override;
    void FontSizeChange() override;
    void EditorChanged() override { UpdateModified(); }
    void EditorSelectionChanged() override { SelectionChange(); }

    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFontToolBar();
    void mergeFormat(const QTextCharFormat& format);
    void alignButtonClick(int tag);
    void bulletsButtonClick();
    void rulerMarkerDropped(TRulerMarker marker, int x);
    // The typing format every new or emptied document starts with: the program's font.
    void setDefaultAttributes();

    TRichEditRuler* m_ruler;
};

namespace FRichEditor {

using namespace FRichEditEditor;

// Edits RTF text in the editor's content-editing mode under the caption. True when the user saved,
// and then text holds the edited document as RTF. A text that is not RTF is edited as plain text.
bool EditRichTextModal(QString& text, const QString& caption);

} // namespace FRichEditor
