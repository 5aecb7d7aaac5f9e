#pragma once

#include "controls/editors/FTextEditorBase.h"
#include "core/NVMessageCatalogue.h"

#include <QPlainTextEdit>

// clang-format off
#define FTEXT_EDITOR_CATALOGUE(X) \
    X(MsgDefaultfilename, "DEFAULTFILENAME", u"Senza titolo.txt", u"Untitled.txt") \
    X(MsgSalvareModifiche, "SALVARE_MODIFICHE", u"Salvare le modifiche a %s?", u"Save the changes in %s?") \
    X(MsgConfermaSovrascrivere, "CONFERMA_SOVRASCRIVERE", u"Confermi sovrascrittura di %s", \
      u"Confirm overwriting of %s?") \
    X(MsgModificato, "MODIFICATO", u"Modificato", u"Modified")
// clang-format on

// The library's plain-text editor: a small editor of text files, and the form in which a field's
// long text is edited (EditTextModal). Files are read as UTF-8 (or what their byte-order mark says,
// or 8-bit Western text when they are not UTF-8) and written as UTF-8.
class TfmTextEditor : public TTextEditorOf<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TfmTextEditor(QWidget* parent = nullptr);

    // The editor's font, shown in the font boxes.
    void SetEditorFont(const QFont& font);

protected:
    void LoadFile(const QString& fileName) override;
    void SaveFile(const QString& fileName) override;
    void ClearEditor() override;
    void PrintEditor(QPrinter& printer) override;
    QFont CurrentFont() const override;
    void ApplyFont(const QFont& font) override { SetEditorFont(font); }
    void FontNameChange() override;
    void FontSizeChange() override;
    void EditorChanged() override;
};

namespace FTextEditor {

NV_DECLARE_MESSAGE_CATALOGUE(FTEXT_EDITOR_CATALOGUE);

// Edits text in the editor's content-editing mode, in the font and under the caption; the dialogs'
// filter and options replace the form's where they are not empty. True when the user saved, and
// then text holds the edited text (lines broken by "\n").
bool EditTextModal(QString& text, const QFont& font, const QString& caption,
                   const TTextEditorDialogs& dialogs = {});

} // namespace FTextEditor
