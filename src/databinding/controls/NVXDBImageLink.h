#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXExtCtrls.h"
#include "databinding/controls/NVXDBCtrlsBinding.h"
#include "platform/db/DataSource.h"

#include <QImage>

#include <functional>

class TNVXDBPictureView;

// What the image link's caption shows while it has no picture.
enum TDbImageLinkEmptyCaptionStyle { csDisplayLabel, csSize, csNone };
// How a picture picked outside the folder of the current one is taken.
enum TPictureFolderRule { pfrAnyFolder, pfrSameFolderOnly, pfrCopyIntoFolder };

namespace NVXDbImage {

// The rule every picture named by a file follows: load reads fileName when the name has a file part;
// when it has none or load fails, load reads defaultFileName. Answers the name load read, empty when
// it failed on the default too, so that the caller decides what a picture neither file gave becomes.
// load answers whether it read the file; the names are taken as they are.
QString LoadFileOrDefault(const QString& fileName, const QString& defaultFileName,
                          const std::function<bool(const QString&)>& load);

// Loads the picture of fileName (recognised by its content); when the name has no file part or the
// file cannot be read, the default picture; when that fails too, the picture is cleared, so a stale
// photo never stands for the wrong one.
void LoadPictureOrDefault(const QString& fileName, QImage& picture, const QString& defaultFileName);

// Lets the user pick a picture file, starting from fileName's folder and name. False when cancelled.
// A file picked outside the current folder (fileName's, when it has one) raises EInOutError "Warning:
// is not possible to save data in a different folder" with helpContext under pfrSameFolderOnly, and
// is copied into the current folder under pfrCopyIntoFolder (CopyIntoFolder). fileName becomes the
// chosen file and the picture shows it (LoadPictureOrDefault).
bool SelectPictureFile(QString& fileName, QImage& picture, const QString& defaultFileName, int helpContext,
                       TPictureFolderRule folderRule);

// Whether two folders are the same one: their canonical paths (links resolved) compared exactly; a
// folder that does not exist compares by its absolute, clean path.
bool SameFolder(const QString& folder1, const QString& folder2);

// Copies the picture fileName into folder (with a trailing "/") and answers the name it has there. A
// picture already in folder is not copied; a file of the same name and content is taken as the copy;
// a different file of that name is never replaced: the copy takes the first free name "name (2).png",
// "name (3).png"...
QString CopyIntoFolder(const QString& fileName, const QString& folder);

} // namespace NVXDbImage

// The picture of a string field that holds a picture's file name, relative to ImagesPath when that is
// set. A name that cannot be shown is put in the caption instead; Delete empties the name, Insert and
// a double-click pick a new picture, copied into ImagesPath when it lies elsewhere.
class TNVXDbImageLink : public TNVXPanel, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE SetDataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString ImagesPath READ ImagesPath WRITE SetImagesPath)
public:
    explicit TNVXDbImageLink(QWidget* parent = nullptr);
    ~TNVXDbImageLink() override;

    TDataSource* DataSource() const { return m_binding.DataSource(); }
    void SetDataSource(TDataSource* value) { m_binding.SetDataSource(value); }
    QString DataField() const { return m_binding.DataField(); }
    void SetDataField(const QString& value);
    TField* Field() const { return m_binding.Field(); }
    bool ReadOnly() const { return m_binding.ReadOnly(); }
    void SetReadOnly(bool value) { m_binding.SetReadOnly(value); }
    // The folder the field's names are relative to, kept with "/" and a trailing "/"; empty: the
    // library's default images folder.
    QString ImagesPath() const;
    void SetImagesPath(const QString& value);
    TDbImageLinkEmptyCaptionStyle EmptyCaptionStyle() const { return m_emptyCaptionStyle; }
    void SetEmptyCaptionStyle(TDbImageLinkEmptyCaptionStyle value);

    // The file the field names: empty without a name; an absolute name as it is; a relative one inside
    // ImagesPath (never the current folder, which means nothing to a stored name).
    QString ImageFileName() const;
    // Picks a picture file and stores it; EDatabaseError when the record cannot be edited. A failure
    // after the pick shows the previous picture again.
    void LoadImageFromFile();
    // Stores fileName: its file part when ImagesPath is set (a file elsewhere raises EInOutError with
    // help context 2000), else the whole name.
    void SetImageField(const QString& fileName);
    // No picture shown.
    bool IsEmpty() const;
    const QImage& Picture() const;
    TNVXDBPictureView* Image() const { return m_image; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowPicture();
    void ClearPicture();
    QString EmptyCaption() const;
    void UpdateHint();

    TNVXDBFieldBinding m_binding;
    TNVXDBPictureView* m_image;
    QString m_imagesPath;
    TDbImageLinkEmptyCaptionStyle m_emptyCaptionStyle = csDisplayLabel;
};
