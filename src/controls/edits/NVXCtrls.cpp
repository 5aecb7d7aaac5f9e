/*
 * Implements the basic form controls, most of them thin layers over their Qt classes. The check
 * box recomputes its geometry whenever its caption, alignment, font or parent changes through the
 * paths here. The image list cuts picture files into equal tiles and reports changes through its
 * changed signal. The push button settles its style before its base class is built, using the
 * defaults kept by TNVXBitBtn.
 */
#include "controls/edits/NVXCtrls.h"

#include "controls/buttons/NVXButtons.h"
#include "core/NVGraphicUtils.h"
#include "core/NVLibMessages.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>

TNVXEdit::TNVXEdit(QWidget* parent) : QLineEdit(parent), TNVXBoundLabelOwner(this), TNVXFocusColor(this) {}

// Blanks count as an entry, since the text is not trimmed. Virtual, so that a derived edit can
// decide for itself what empty means.
bool TNVXEdit::GetIsEmpty() const {
    return text().isEmpty();
}

TNVXComboBox::TNVXComboBox(QWidget* parent) : QComboBox(parent), TNVXBoundLabelOwner(this) {}

TNVXListBox::TNVXListBox(QWidget* parent) : QListWidget(parent), TNVXBoundLabelOwner(this) {}

QString TNVXListBox::TextDelimited() const {
    QString result;
    for (int i = 0; i < count(); ++i) {
        // The test looks at the text so far, not at i: the items "", "a", "", "b" give "a;;b".
        if (!result.isEmpty()) result += u';';
        result += item(i)->text();
    }
    return result;
}

void TNVXListBox::SetTextDelimited(const QString& value) {
    clear();
    const QStringList pieces = value.split(u';');
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        addItem(pieces.at(i));
    // The last piece is added only when it holds text, so "a;;b;" gives "a", "" and "b", and an
    // empty value leaves the list empty. split returns at least one piece, so constLast is valid.
    if (!pieces.constLast().isEmpty()) addItem(pieces.constLast());
}

TNVXLabel::TNVXLabel(QWidget* parent) : QLabel(parent) {}

TNVXLabel::TNVXLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

TNVXCheckBox::TNVXCheckBox(QWidget* parent) : QCheckBox(parent) {}

// Switching it off leaves the box at its present size.
void TNVXCheckBox::SetAutoSize(bool value) {
    m_autoSize = value;
    AdjustBounds();
}

void TNVXCheckBox::SetAlignment(Qt::Alignment value) {
    m_alignment = value;
    // The box stands on the side opposite its text.
    setLayoutDirection(value & Qt::AlignLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Must follow the assignment of m_alignment, which decides the edge that stays in place.
    AdjustBounds();
}

void TNVXCheckBox::SetCaption(const QString& value) {
    setText(value);
    AdjustBounds();
}

void TNVXCheckBox::AdjustBounds() {
    // Without a parent nothing is resized; the ParentChange event makes up for it later.
    if (!parentWidget() || !m_autoSize) return;
    const QSize size = sizeHint();
    const QRect old = geometry();
    // For text on the left, a box at x = 10, 100 wide, that needs only 60 moves to 10 + 100 - 60 =
    // 50, so its right side stays at 110.
    const int left = m_alignment & Qt::AlignLeft ? old.left() + old.width() - size.width() : old.left();
    setGeometry(left, old.top(), size.width(), size.height());
}

// A plain setText sends neither of these events, so a new caption resizes the box only through
// SetCaption.
void TNVXCheckBox::changeEvent(QEvent* event) {
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ParentChange) AdjustBounds();
}

TNVXGroupBox::TNVXGroupBox(QWidget* parent) : QGroupBox(parent) {}

TNVXGroupBox::TNVXGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

TNVXImageList::TNVXImageList(QSize imageSize, QObject* parent)
    : INVXImageProvider(parent), m_size(imageSize) {}

void TNVXImageList::Draw(QPainter& painter, const QRect& target, int index, bool enabled) const {
    if (!IsIndexAvailable(index)) return;
    if (enabled) {
        painter.drawPixmap(target, m_images.at(index));
        return;
    }
    // Works on a copy, so the stored picture keeps its colours. ARGB32 holds colours not
    // multiplied by alpha, which lets grey and alpha be set independently: opaque pure red becomes
    // grey 87 with alpha 127.
    QImage grey = m_images.at(index).toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) {
            const QRgb p = grey.pixel(x, y);
            const int g = qGray(p);
            grey.setPixel(x, y, qRgba(g, g, g, qAlpha(p) / 2));
        }
    painter.drawImage(target, grey);
}

void TNVXImageList::Clear() {
    m_images.clear();
    emit changed();
}

// Adds to the images already held; call Clear first to replace them. Both exceptions are thrown
// before a tile is added, and changed is emitted once, after the last tile.
void TNVXImageList::LoadImages(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(Format(NVLibMessages::MsgFileNotFound(), {fileName}));
    QImage picture;
    if (NVGraphicUtils::LoadPictureFromStream(&file, picture, false) == gffUnknown || picture.isNull())
        throw EInvalidGraphic(Format(NVLibMessages::MsgImmaginiNonCompatibili(), {fileName}));
    const int W = m_size.width(), H = m_size.height();
    // With a list size of 16 x 16, a 64 x 16 picture gives 4 columns and 1 row, while one 70 wide
    // gives a single column because 70 is no multiple of 16.
    const int columns = picture.width() > W && picture.width() % W == 0 ? picture.width() / W : 1;
    const int rows = picture.height() > H && picture.height() % H == 0 ? picture.height() / H : 1;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // copy returns a full W x H tile even where the picture is smaller, so the bottom-left
            // pixel read below exists.
            const QImage tile = picture.copy(c * W, r * H, W, H);
            QPixmap pixmap = QPixmap::fromImage(tile);
            // the colour of the bottom-left pixel shows what is beneath
            pixmap.setMask(pixmap.createMaskFromColor(tile.pixelColor(0, H - 1), Qt::MaskInColor));
            m_images.append(pixmap);
        }
    emit changed();
}

TNVXButton::TNVXButton(QWidget* parent)
    : TNVXButton(parent, TCustomStyledButton::Defaults().Family, TCustomStyledButton::Defaults().Class,
                 TCustomStyledButton::Defaults().Appearance) {}

TNVXButton::TNVXButton(QWidget* parent, const QString& family, const QString& buttonClass,
                       const QString& appearance)
    : TNVXButton(parent, TNVXBitBtn::DefaultStyleFor(family, buttonClass, appearance)) {}

// Takes the style as a list so that DefaultStyleFor runs once and its result can feed all three
// base arguments; the list must hold at least three entries, in the order family, class,
// appearance.
TNVXButton::TNVXButton(QWidget* parent, const QStringList& style)
    : TStyledButton(parent, style.at(0), style.at(1), style.at(2)) {}

void TNVXButton::RegisterDefaultAppearance(const QString& family, const QString& buttonClass,
                                           const QString& appearance) {
    TNVXBitBtn::RegisterDefaultAppearance(family, buttonClass, appearance);
}

// Rewrites the input in place and accepts it, so it converts text but never refuses any. With
// ecNormal the input passes unchanged.
QValidator::State TCharCaseValidator::validate(QString& input, int& /*pos*/) const {
    if (m_charCase == ecUpperCase) input = input.toUpper();
    if (m_charCase == ecLowerCase) input = input.toLower();
    return Acceptable;
}
