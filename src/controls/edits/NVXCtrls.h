#pragma once

#include "controls/edits/NVXBoundLabel.h"
#include "controls/base/NVXImageProvider.h"
#include "controls/buttons/StyledButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPixmap>
#include <QValidator>

// The case an edit turns typed letters into.
enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };
Q_DECLARE_METATYPE(TEditCharCase)

// Turns letters into the edit's case as they are typed, pasted or dropped; a text set by the program
// stays as it is.
class TCharCaseValidator : public QValidator {
    Q_OBJECT
public:
    explicit TCharCaseValidator(TEditCharCase charCase, QObject* parent = nullptr)
        : QValidator(parent), m_charCase(charCase) {}
    TEditCharCase CharCase() const { return m_charCase; }
    State validate(QString& input, int& pos) const override;

private:
    TEditCharCase m_charCase;
};

// The one-line edit of forms: a caption label, a colour of its own while it has the focus.
class TNVXEdit : public QLineEdit, public TNVXBoundLabelOwner, public TNVXFocusColor {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
public:
    explicit TNVXEdit(QWidget* parent = nullptr);

    // Whether the user still has to make an entry (a form checks its required fields with it).
    bool IsEmpty() const { return GetIsEmpty(); }

protected:
    virtual bool GetIsEmpty() const;
};

class TNVXComboBox : public QComboBox, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
public:
    explicit TNVXComboBox(QWidget* parent = nullptr);

    bool IsEmpty() const { return currentText().isEmpty(); }
};

class TNVXListBox : public QListWidget, public TNVXBoundLabelOwner {
    Q_OBJECT
    Q_PROPERTY(QString BoundCaption READ BoundCaption WRITE SetBoundCaption)
    Q_PROPERTY(bool IsEmpty READ IsEmpty)
    Q_PROPERTY(QString TextDelimited READ TextDelimited WRITE SetTextDelimited)
public:
    explicit TNVXListBox(QWidget* parent = nullptr);

    // A list that holds no item has no entry.
    bool IsEmpty() const { return count() == 0; }

    // The items joined by ";". Leading empty items leave no separator and a trailing empty piece is not
    // added back, so the round trip loses empty items at both ends and any ";" inside an item.
    QString TextDelimited() const;
    void SetTextDelimited(const QString& value);
};

// A transparent label.
class TNVXLabel : public QLabel {
    Q_OBJECT
public:
    explicit TNVXLabel(QWidget* parent = nullptr);
    TNVXLabel(const QString& text, QWidget* parent = nullptr);
};

// A check box that, with AutoSize on, takes the size of its caption: a box with its text on the left
// keeps its right edge (where the box is), one with its text on the right keeps its left edge.
class TNVXCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TNVXCheckBox(QWidget* parent = nullptr);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool value);
    // Qt::AlignLeft puts the text on the left of the box, Qt::AlignRight (the default) on its right.
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment value);
    // Sets the caption and sizes the box to it.
    void SetCaption(const QString& value);

    void AdjustBounds();

protected:
    void changeEvent(QEvent* event) override;

private:
    bool m_autoSize = true;
    Qt::Alignment m_alignment = Qt::AlignRight;
};

class TNVXGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TNVXGroupBox(QWidget* parent = nullptr);
    TNVXGroupBox(const QString& title, QWidget* parent = nullptr);
};

// An image list of pictures of one size, filled from picture strips.
class TNVXImageList : public INVXImageProvider {
    Q_OBJECT
public:
    explicit TNVXImageList(QSize imageSize, QObject* parent = nullptr);

    QSize ImageSize() const override { return m_size; }
    int Count() const override { return int(m_images.size()); }
    QString ImageName(int) const override { return {}; }
    void Draw(QPainter& painter, const QRect& target, int index, bool enabled) const override;

    QPixmap Image(int index) const { return IsIndexAvailable(index) ? m_images.at(index) : QPixmap(); }
    void Clear();
    // Cuts the picture in the file into tiles of the list's size, row by row from the top, each row from
    // the left, and adds them, the colour of each tile's bottom-left pixel transparent. A side that is
    // not a whole multiple of the list's side gives one tile, that side's first. A file that cannot be
    // read raises EFOpenError, one that holds no picture EInvalidGraphic; the tiles added before a
    // failure stay.
    void LoadImages(const QString& fileName);

private:
    QSize m_size;
    QList<QPixmap> m_images;
};

// The program's push button. Asking for the stock style, it takes the default appearance registered for
// the library's buttons (the bitmap buttons' too), when there is one.
class TNVXButton : public TStyledButton {
    Q_OBJECT
public:
    explicit TNVXButton(QWidget* parent = nullptr);
    TNVXButton(QWidget* parent, const QString& family, const QString& buttonClass, const QString& appearance);

    // An empty family forgets the registered appearance.
    static void RegisterDefaultAppearance(const QString& family, const QString& buttonClass,
                                          const QString& appearance);

private:
    TNVXButton(QWidget* parent, const QStringList& style);
};
