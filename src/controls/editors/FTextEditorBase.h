#pragma once

#include "controls/translation/NVMultiLanguageWidgets.h"
#include "controls/dialogs/NVXFileDialogOptions.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXModalResult.h"
#include "controls/bars/StyledToolbar.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QFont>
#include <QStatusBar>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

class QFontComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QMimeData;
class QPrinter;
class QSpinBox;
class QVBoxLayout;
class TAction;
class TNVXBitBtn;
class TNVXLibraryImageList;

// A status bar of text panels side by side, the first of a fixed width, the last taking the rest.
class TNVXPanelStatusBar : public QStatusBar, public TNVStatusPanels {
    Q_OBJECT
public:
    TNVXPanelStatusBar(int panelCount, QWidget* parent = nullptr);

    int StatusPanelCount() const override { return int(m_panels.size()); }
    QString StatusPanelText(int index) const override;
    void SetStatusPanelText(int index, const QString& text) override;

private:
    QList<QLabel*> m_panels;
};

// The texts that tell the plain-text and the rich-text editor apart.
struct TTextEditorTexts {
    QString (*DefaultFileName)() = nullptr;
    // "... %s?": the question before unsaved changes are dropped, filled with the file name.
    QString (*SaveChanges)() = nullptr;
    // "... %s": the question before a file is replaced, filled with the file name.
    QString (*ConfirmOverwrite)() = nullptr;
    QString (*Modified)() = nullptr;
    QString Filter;
    QString DefaultExt;
};

// The file dialogs' settings a caller may replace; an empty filter or option set keeps the form's.
struct TTextEditorDialogs {
    QString Filter;
    TOpenOptions OpenOptions;
    TOpenOptions SaveOptions;
};

namespace FTextEditorBase {

// The text of a file as an editor shows it: UTF-8, or what a byte-order mark names; bytes that are
// not UTF-8 are 8-bit text of the Western code page (1252). Line breaks of any platform become "\n".
QString DecodeTextFile(const QByteArray& bytes);
// "\r\n" and a lone "\r" become "\n", the one line break of the editors' documents.
QString UnifyLineBreaks(QString text);

// A hint "short|long": the tool tip and the status-bar text.
void SetHint(QWidget* widget, const QString& hint);
// A new button at the end of the tool bar, named.
TStyledToolButton* AddToolButton(TStyledToolbar* toolbar, const char* name, TToolButtonStyle style);

} // namespace FTextEditorBase

// The frame of the library's text editors: menu, tool bar, font boxes, status bar, the buttons of
// content editing, and the file commands with their questions. It works in two modes: a small
// stand-alone editor of files, and content editing, where a caller's text is edited and handed back
// when the user saves. The editor control and what differs between plain and formatted text come from
// the derived form (see TTextEditorOf).
//
// Every command may raise: an EAbort when the user cancels a question (the command stops silently),
// a file error. Commands run from the menu, the tool bar or a drop hand their errors to the error
// reporter.
class TfmTextEditorBase : public TNVXDialog {
    Q_OBJECT
public:
    QAbstractScrollArea* Editor() const { return m_editor; }
    virtual QTextDocument* Document() const = 0;

    bool ContendEditing() const { return m_contendEditing; }
    // Shows the bottom panel with its Save and Exit buttons.
    void SetContendEditing(bool value);
    const QString& FileName() const { return m_fileName; }
    // The caption becomes "<name without folder> - <application title>".
    void SetFileName(const QString& value);
    // Replaces the filter and the options of the open and save dialogs that are not empty.
    void SetDialogs(const TTextEditorDialogs& dialogs);
    TAction* Action(const char* name) const;

    // The commands of the menu and the tool bar.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    void FilePrint();
    void FileExit() { close(); }
    void SelectFont();
    // Loads the file after asking to save: what a dropped file does.
    void OpenDroppedFile(const QString& fileName);

    // Refuses to close while the user cancels the save question or saving fails (the failure is
    // reported); in content editing a save on the way answers OK.
    void reject() override;

protected:
    TfmTextEditorBase(const TTextEditorTexts& texts, QWidget* parent);

    // Puts the editor control in place and wires the frame to it; called once by TTextEditorOf.
    void AttachEditor(QAbstractScrollArea* editor);

    // What the derived form knows about its control.
    virtual bool EditorReadOnly() const = 0;
    virtual void SetEditorReadOnly(bool value) = 0;
    virtual bool EditorCanPaste() const = 0;
    virtual bool EditorHasSelection() const = 0;
    virtual void EditorUndo() = 0;
    virtual void EditorCut() = 0;
    virtual void EditorCopy() = 0;
    virtual void EditorPaste() = 0;
    virtual void LoadFile(const QString& fileName) = 0;
    virtual void SaveFile(const QString& fileName) = 0;
    virtual void ClearEditor() = 0;
    virtual void PrintEditor(QPrinter& printer) = 0;
    // The font the font dialog starts with and the one it gave.
    virtual QFont CurrentFont() const = 0;
    virtual void ApplyFont(const QFont& font) = 0;
    virtual void FontNameChange() = 0;
    virtual void FontSizeChange() = 0;
    // The editor's text or caret moved: refresh what shows them.
    virtual void EditorChanged() {}
    virtual void EditorSelectionChanged() {}

    // The enabled state of Cut, Copy, Paste and Undo, of Save and Save As.
    void UpdateActions();
    // Panel 1: the modified indicator.
    void UpdateModified();
    // Shows the font in the boxes without running their change handlers.
    void ShowFont(const QString& family, int pointSize);
    bool Updating() const { return m_updating; }
    void SetUpdating(bool value) { m_updating = value; }

    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    TNVXLibraryImageList* Images() const { return m_images; }
    QFontComboBox* FontName() const { return m_fontName; }
    QSpinBox* FontSize() const { return m_fontSize; }
    TStyledToolbar* FontToolBar() const { return m_fontToolBar; }
    TNVXPanelStatusBar* StatusBar() const { return m_statusBar; }
    // Where the rich editor puts its ruler, above the editor.
    QVBoxLayout* BodyLayout() const { return m_body; }

private:
    using TCommand = std::function<void(TfmTextEditorBase&)>;
    TAction* makeAction(QObject* list, const char* name, const QString& caption, const QString& imageName,
                        TCommand command);
    void buildMenu();
    void buildToolBars();
    void buildBottom();
    // Asks whether to save the changes; Cancel (or a save that did not happen) raises EAbort.
    void askToSave();
    void openFile(const QString& fileName, bool readOnly);
    void saveTo(const QString& fileName);
    bool acceptsDrop(const QMimeData* mime) const;
    // The first local file of a drop, or nothing.
    QString droppedFile(const QMimeData* mime) const;

    TTextEditorTexts m_texts;
    bool m_contendEditing = false;
    bool m_updating = false;
    // Content editing ended with a save: the form is closed with OK.
    bool m_savedOnClose = false;
    QString m_fileName;
    QString m_filter;
    TOpenOptions m_openOptions;
    TOpenOptions m_saveOptions;

    QAbstractScrollArea* m_editor = nullptr;
    TNVXLibraryImageList* m_images;
    QMenuBar* m_menu = nullptr;
    QWidget* m_topPanel = nullptr;
    TStyledToolbar* m_toFile = nullptr;
    QWidget* m_fontPanel = nullptr;
    QFontComboBox* m_fontName = nullptr;
    QSpinBox* m_fontSize = nullptr;
    TStyledToolbar* m_fontToolBar = nullptr;
    QVBoxLayout* m_body = nullptr;
    QWidget* m_bottom = nullptr;
    TNVXBitBtn* m_getContent = nullptr;
    TNVXBitBtn* m_close = nullptr;
    TNVXPanelStatusBar* m_statusBar = nullptr;
    QObject* m_fileActions;
    QObject* m_editActions;
};

// The operations every Qt text control of the editors has under the same names.
template <class E> class TTextEditorOf : public TfmTextEditorBase {
public:
    E* TextControl() const { return m_control; }
    QTextDocument* Document() const override { return m_control->document(); }

protected:
    TTextEditorOf(const TTextEditorTexts& texts, QWidget* parent)
        : TfmTextEditorBase(texts, parent), m_control(new E(this)) {
        AttachEditor(m_control);
        QObject::connect(m_control, &E::selectionChanged, this, NVXGuard::Slot([this] {
                             UpdateActions();
                             EditorSelectionChanged();
                         }));
        QObject::connect(m_control, &E::cursorPositionChanged, this,
                         NVXGuard::Slot([this] { EditorSelectionChanged(); }));
        QObject::connect(m_control, &E::undoAvailable, this, NVXGuard::Slot([this] { UpdateActions(); }));
        QObject::connect(m_control, &E::textChanged, this, NVXGuard::Slot([this] { EditorChanged(); }));
    }

    bool EditorReadOnly() const override { return m_control->isReadOnly(); }
    void SetEditorReadOnly(bool value) override {
        m_control->setReadOnly(value);
        UpdateActions();
    }
    bool EditorCanPaste() const override { return m_control->canPaste(); }
    bool EditorHasSelection() const override { return m_control->textCursor().hasSelection(); }
    void EditorUndo() override { m_control->undo(); }
    void EditorCut() override { m_control->cut(); }
    void EditorCopy() override { m_control->copy(); }
    void EditorPaste() override { m_control->paste(); }

private:
    E* m_control;
};
