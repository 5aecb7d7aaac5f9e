#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/base/NVXImageProvider.h"
#include "core/NVGraphicUtils.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QIODevice;
class QPlainTextEdit;
class QPushButton;
class TBlobField;
class TNVDbBlob;
class TNVXDBPictureView;

enum TBlobFileOperation {
    boBeforeLoad,
    boAfterLoad,
    boBeforeSave,
    boAfterSave,
    boBeforeShow,
    boAfterShow,
    boBeforeDelete,
    boAfterDelete
};

// One way of showing a blob's content inside the blob panel. The viewer itself is never on screen: it
// makes the control that shows the content (CreateViewer), which fills the panel while it is the one
// showing.
class TNVDbBlobCustomViewer : public QObject {
    Q_OBJECT
public:
    explicit TNVDbBlobCustomViewer(TNVDbBlob* panel);

    TNVDbBlob* Panel() const { return m_panel; }
    QWidget* Viewer() const { return m_viewer; }

    // Loads the field's content into the showing control, which is shown exactly when the viewer can
    // show it; empty content goes to ClearViewer. Answers whether it shows.
    virtual bool UpdateBlobViewer();
    virtual void HideBlobViewer();
    // The open dialog's filter of what this viewer shows.
    virtual QString GetOpenDialogFilter() const = 0;
    // The default extension (".png") and the save dialog's filter of the content shown.
    virtual void GetFileExtAndFilter(QString& ext, QString& filter) const;
    // Opens the content with the desktop's program in a way of its own; false: the panel does it.
    virtual bool OpenExternally(TField* field, const QString& fileName);

protected:
    friend class TNVDbBlob;
    // Makes the showing control; the panel owns it.
    virtual QWidget* CreateViewer() = 0;
    // Shows the bytes; answers whether this viewer can show them.
    virtual bool LoadFromStream(QIODevice& stream) = 0;
    // Shows nothing; answers whether the control is still to be shown.
    virtual bool ClearViewer() = 0;
    virtual void ViewerChanged() {}

private:
    void Init();

    TNVDbBlob* m_panel;
    QPointer<QWidget> m_viewer;
};

// A picture of any format a reader is installed for, recognised by its bytes.
class TNVDbBlobImageViewer : public TNVDbBlobCustomViewer {
    Q_OBJECT
public:
    using TNVDbBlobCustomViewer::TNVDbBlobCustomViewer;

    TGraphicFileFormat FileFormatLoaded() const { return m_format; }
    TNVXDBPictureView* Image() const;
    QString GetOpenDialogFilter() const override;
    void GetFileExtAndFilter(QString& ext, QString& filter) const override;
    // Writes the picture under fileName (or a temporary name) with its format's extension and opens
    // it; false for content that is no picture.
    bool OpenExternally(TField* field, const QString& fileName) override;

protected:
    QWidget* CreateViewer() override;
    bool LoadFromStream(QIODevice& stream) override;
    bool ClearViewer() override;

private:
    TGraphicFileFormat m_format = gffUnknown;
};

// The text of a memo, read-only, with the panel's menu.
class TNVDbBlobTextViewer : public TNVDbBlobCustomViewer {
    Q_OBJECT
public:
    using TNVDbBlobCustomViewer::TNVDbBlobCustomViewer;

    QPlainTextEdit* Memo() const;
    QString GetOpenDialogFilter() const override;
    void GetFileExtAndFilter(QString& ext, QString& filter) const override;

protected:
    QWidget* CreateViewer() override;
    bool LoadFromStream(QIODevice& stream) override;
    bool ClearViewer() override;
};

// Any content: four buttons (Load, Save, View, Delete). Content of a registered file type (PDF is
// recognised by its bytes) is named by that type.
class TNVDbBlobGenericViewer : public TNVDbBlobCustomViewer {
    Q_OBJECT
public:
    using TNVDbBlobCustomViewer::TNVDbBlobCustomViewer;

    QPushButton* LoadButton() const { return m_loadButton; }
    QPushButton* SaveButton() const { return m_saveButton; }
    QPushButton* ViewButton() const { return m_viewButton; }
    QPushButton* EmptyButton() const { return m_emptyButton; }
    // Index of the recognised registered file type; -1 for none.
    int CurrentFileType() const { return m_currentFileType; }

    QString GetOpenDialogFilter() const override;
    void GetFileExtAndFilter(QString& ext, QString& filter) const override;

    // The process-wide file types, "ext=description" with a dialog filter pair as description.
    static void AddFileType(const QString& defaultExt, const QString& fileDesc);
    static void RemoveFileType(const QString& defaultExt);
    static QStringList FileTypes();

protected:
    QWidget* CreateViewer() override;
    bool LoadFromStream(QIODevice& stream) override;
    bool ClearViewer() override;
    void ViewerChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QPushButton* CreateButton(const QString& caption, const QString& hint, void (TNVDbBlob::*command)(),
                              const QString& imageName);

private:
    void layoutButtons();
    // The picture of a glyph: the panel's icon list's of that name, else the library's.
    QIcon glyph(const QString& name) const;
    // Every button's picture again, the view button's for the content shown.
    void showGlyphs(const QString& viewGlyph);
    void setButtons(bool loadEnabled, bool othersEnabled);

    TNVXPanel* m_buttonsPanel = nullptr;
    QPushButton* m_loadButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_viewButton = nullptr;
    QPushButton* m_emptyButton = nullptr;
    int m_currentFileType = -1;
};

// The panel's menu: load from file, save to file, show content, delete content.
class TBlobViewerPopUpMenu : public QMenu {
    Q_OBJECT
public:
    explicit TBlobViewerPopUpMenu(TNVDbBlob* panel);
};

// The panel of a blob or memo field: the content is shown by the first registered viewer that can
// show it (a picture, a text, or the four buttons of the generic viewer for anything else), and it is
// loaded from a file, saved to one, opened with the desktop's program, or cleared. A field that is no
// blob is refused.
class TNVDbBlob : public TNVXPanel, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString InitialDir READ InitialDir WRITE SetInitialDir)
    Q_PROPERTY(bool UseOnlyGenericViewer READ UseOnlyGenericViewer WRITE SetUseOnlyGenericViewer)
public:
    using TViewerFactory = std::function<TNVDbBlobCustomViewer*(TNVDbBlob* panel)>;
    using TBlobFileOperationEvent =
        std::function<void(TNVDbBlob* sender, TBlobFileOperation operation, QString& fileName)>;
    using TGetBlobFileExt = std::function<QString(TField* field)>;

    explicit TNVDbBlob(QWidget* parent = nullptr);
    ~TNVDbBlob() override;

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    // A field of the open dataset that is no blob raises EDatabaseError naming it; the panel keeps
    // its previous field.
    void SetDataField(const QString& value);
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value);
    // The folder the file dialogs open in; empty: the library's default folder.
    QString InitialDir() const;
    void SetInitialDir(const QString& value) { m_initialDir = value; }
    // The icons of the buttons: a picture of a glyph's name in the list stands in for the library's.
    INVXImageProvider* FontPictoList() const { return m_fontPictoList; }
    void SetFontPictoList(INVXImageProvider* value);
    bool UseOnlyGenericViewer() const { return m_useOnlyGenericViewer; }
    void SetUseOnlyGenericViewer(bool value);
    // True without a field, else when the field is null.
    bool IsEmpty() const;

    TBlobFileOperationEvent OnBlobFileOperation;
    TGetBlobFileExt OnGetBlobFileExt;

    // The viewer showing the content; null when none does.
    TNVDbBlobCustomViewer* CurrentViewer() const { return m_currentViewer; }
    // The viewers made so far, in the order they are tried.
    QList<TNVDbBlobCustomViewer*> Viewers() const;
    QMenu* PopupMenu() const { return m_popupMenu; }
    QString OpenDialogFilters() const { return m_openDialogFilters; }

    // The commands; each raises when the field cannot be changed or the file cannot be read or written.
    void LoadBlobFromFile();
    void SaveBlobToFile();
    void ShowBlobContent();
    void ClearBlobContent();

    // The process-wide viewer classes, tried in reverse order of registration; registering a name
    // again does nothing.
    static void RegisterViewerClass(const QString& className, TViewerFactory factory);
    static void UnregisterViewerClass(const QString& className);
    static void RegisterTextViewerClass(const QString& className, TViewerFactory factory);
    static void UnRegisterTextViewerClass(const QString& className);
    static void RegisterHTMLViewerClass(const QString& className, TViewerFactory factory);
    static void UnRegisterHTMLViewerClass(const QString& className);
    static bool IsHTMLViewerRegistered();
    static bool IsTextViewerRegistered();
    static QStringList ViewerClasses();
    static QStringList TextViewerClasses();
    template <class T> static TViewerFactory Factory() {
        return [](TNVDbBlob* panel) -> TNVDbBlobCustomViewer* { return new T(panel); };
    }

    // A new file in the temporary folder named by the time and ext (".png"), removed when the program
    // ends; its name.
    static QString NewTemporaryFile(const QString& ext);
    // Opens the file with the desktop's program for its type.
    static void OpenWithShell(const QString& fileName);
    // Where a viewer's control is placed.
    void PlaceViewer(QWidget* viewer);
    // The field when it is a blob of an open dataset; else null.
    TBlobField* BlobField() const;
    bool CanModify() const { return m_binding.DataLink().CanModify(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QList<TNVDbBlobCustomViewer*> PrepareViewers();
    void Refresh();
    // The field as a blob; null without a field, EDatabaseError naming a field that is no blob.
    TBlobField* CheckedBlobField() const;
    void Notify(TBlobFileOperation operation, QString& fileName);
    QByteArray ContentBytes(TBlobField* field) const;

    TNVXDBFieldBinding m_binding;
    QList<QPair<QString, TNVDbBlobCustomViewer*>> m_viewerList;
    QPointer<TNVDbBlobCustomViewer> m_currentViewer;
    QMenu* m_popupMenu = nullptr;
    QString m_openDialogFilters;
    QString m_initialDir;
    bool m_useOnlyGenericViewer = false;
    QPointer<INVXImageProvider> m_fontPictoList;
    bool m_refreshing = false;
};
