#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QMenu>
#include <QTextEdit>

#include <functional>

// The four content commands of a text control, which its content menu calls.
class IEditorContentOperations {
public:
    using TNotifyEvent = std::function<void()>;
    virtual ~IEditorContentOperations() = default;
    virtual TNotifyEvent GetLoadFromFileEvent() = 0;
    virtual TNotifyEvent GetSaveToFileEvent() = 0;
    virtual TNotifyEvent GetShowContentEvent() = 0;
    virtual TNotifyEvent GetDeleteContentEvent() = 0;
};

// The content menu of a text control: load from file, save to file, show content, delete content, with
// the shared icons. A command that fails goes to the error reporter.
class TNVXEditorPopUpMenu : public QMenu {
    Q_OBJECT
public:
    explicit TNVXEditorPopUpMenu(QWidget* owner);
};

namespace NVXDBCtrls {

// The modal editor Show content hands the text to; true when the user confirmed the edited text. Until
// the program installs one, Show content changes nothing.
using TTextEditorProc = std::function<bool(QString& text, const QFont& font, const QString& caption)>;
void SetTextEditor(TTextEditorProc editor);
// The same for the rich edit, which hands over RTF text.
using TRichTextEditorProc = std::function<bool(QString& rtf, const QString& caption)>;
void SetRichTextEditor(TRichTextEditorProc editor);

} // namespace NVXDBCtrls

// A multi-line text over a field, with its caption label and the content menu. Loading a file needs a
// record that can be edited; Show and Delete content likewise refuse a read-only control.
class TNVXDBMemo : public QTextEdit, public TNVXBoundLabelOwner, public IEditorContentOperations {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE SetInitialDir)
public:
    using TGetTextFileExt = std::function<QString(TField* field)>;

    explicit TNVXDBMemo(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value) { m_binding.SetDataField(value); }
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value);
    bool IsEmpty() const { return GetIsEmpty(); }
    // The folder the file dialogs open in; empty: the program's default folder.
    QString InitialDir() const;
    void SetInitialDir(const QString& value) { m_initialDir = value; }
    TGetTextFileExt OnGetTextFileExt;
    // The menu of the control; replacing it drops the content menu.
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu);

    // The content commands; each raises EDatabaseError when the field cannot be changed.
    void LoadFromFile();
    void SaveToFile();
    void ShowContent();
    void DeleteContent();

    TNotifyEvent GetLoadFromFileEvent() override {
        return [this] { LoadFromFile(); };
    }
    TNotifyEvent GetSaveToFileEvent() override {
        return [this] { SaveToFile(); };
    }
    TNotifyEvent GetShowContentEvent() override {
        return [this] { ShowContent(); };
    }
    TNotifyEvent GetDeleteContentEvent() override {
        return [this] { DeleteContent(); };
    }

    TNVXDBFieldBinding& Binding() { return m_binding; }

protected:
    virtual bool GetIsEmpty() const;
    // The content as the field stores it and as a file is written, and how it is shown.
    virtual QString ContentText() const;
    virtual void SetContentText(const QString& text);
    // The dialogs' filter and the default extension of a saved file.
    virtual QString DialogFilter() const;
    virtual QString DefaultFileExt() const;
    // Hands the content to the modal editor; true when the user confirmed the edited text.
    virtual bool EditContent(QString& text, const QString& caption);

    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void LoadFromField();
    void updateReadOnly();
    static bool ChangesText(const QKeyEvent* event);

    TNVXDBFieldBinding m_binding;
    QString m_initialDir;
    QMenu* m_popupMenu = nullptr;
    bool m_loading = false;
};

// A memo over formatted text: the field holds RTF (a text that does not start as RTF is shown as plain
// text), files and the editor get RTF, and it is empty when it shows nothing but blanks.
class TNVXDBRichEdit : public TNVXDBMemo {
    Q_OBJECT
public:
    explicit TNVXDBRichEdit(QWidget* parent = nullptr);

protected:
    bool GetIsEmpty() const override;
    QString ContentText() const override;
    void SetContentText(const QString& text) override;
    QString DialogFilter() const override;
    QString DefaultFileExt() const override;
    bool EditContent(QString& text, const QString& caption) override;
};
