/*
 * Fits remembered form sizes to the current screen, paints a picture behind scrolling content, and
 * opens file and colour dialogs through the current dialog service. The two widgets keep the state
 * and leave the arithmetic to free functions: AutoResize asks ResizeScale for a fraction, and the
 * scroll box's paintEvent asks BackgroundRects where to draw. The dialog functions fill a request,
 * let the caller adjust it or the dialog, and write back to the caller's variable only after an
 * accepted, usable answer.
 */
#include "controls/dialogs/NVXForms.h"

#include "controls/base/NVXTranslators.h"

#include "core/NVCommonMessages.h"
#include "core/NVGraphicUtils.h"

#include "platform/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

// --- form resizer ---------------------------------------------------------------------------

TNVXFormResize::TNVXFormResize(QWidget* owner) : QObject(owner) {}

// The cast holds because the constructor takes a QWidget as parent; moving this object under a
// parent that is no widget would break it.
QWidget* TNVXFormResize::owner() const {
    return static_cast<QWidget*>(parent());
}

void TNVXFormResize::SetFormWidth(int value) {
    m_formWidth = value;
    owner()->resize(value, owner()->height());
}

void TNVXFormResize::SetFormHeight(int value) {
    m_formHeight = value;
    owner()->resize(owner()->width(), value);
}

// Each setter resizes one dimension and keeps the other as it stands, so after both calls the
// owner has the two remembered values.
void TNVXFormResize::ApplyDimension() {
    SetFormWidth(m_formWidth);
    SetFormHeight(m_formHeight);
}

// Restores the remembered geometry first, because the scaling below starts from the form's actual
// size. The remembered screen is replaced only at the end, since ResizeScale still needs the old
// one.
void TNVXFormResize::AutoResize(bool rescale) {
    if (m_formWidth == 0 || m_formHeight == 0) return;
    QWidget* form = owner();
    form->move(m_formLeft, m_formTop);
    form->resize(m_formWidth, m_formHeight);
    const QScreen* screen = form->screen();
    if (screen == nullptr) return;
    const QSize screenSize = screen->size();
    if (rescale) {
        const auto scale = NVXForms::ResizeScale(screenSize, qRound(screen->logicalDotsPerInch()),
                                                 QSize(m_screenWidth, m_screenHeight), m_pixelsPerInch);
        // 1 / 1 stands both for an unchanged screen and for remembered values that give no usable
        // ratio; either way the form keeps its restored size.
        if (scale != NVXForms::TScale{}) {
            // Multiplies before dividing and rounds to the nearest pixel: with 1920 / 1024, a
            // width of 801 gives 1501.875 and becomes 1502.
            const auto scaled = [&](int value) {
                return int(std::lround(double(value) * scale.Numerator / scale.Denominator));
            };
            form->resize(scaled(form->width()), scaled(form->height()));
            // absolutely placed children follow; a layout places its own
            if (form->layout() == nullptr)
                for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    // Position and size are scaled by the same fraction as the form, which keeps
                    // the children's arrangement. Only direct children are touched, as their own
                    // children are placed relative to them.
                    const QRect r = child->geometry();
                    child->setGeometry(scaled(r.x()), scaled(r.y()), scaled(r.width()), scaled(r.height()));
                }
        }
    }
    // Done without rescale as well, so that the stored size and screen size describe the form as
    // it now stands. The size is read back from the form because its size limits may have altered
    // what was asked for.
    m_screenWidth = screenSize.width();
    m_screenHeight = screenSize.height();
    m_formWidth = form->width();
    m_formHeight = form->height();
}

// --- scroll box -----------------------------------------------------------------------------

TNVXScrollBox::TNVXScrollBox(QWidget* parent) : QScrollArea(parent), TBevelledFrame(this) {}

// The new state is complete and a repaint is requested before the exception is thrown, so a caller
// that catches it has a box that paints without a picture. The name stays stored even then.
void TNVXScrollBox::SetBackgroundBitmapfileName(const QString& value) {
    m_backgroundFileName = value;
    m_background = value.isEmpty() ? QImage() : QImage(value);
    showBackgroundThroughContent();
    viewport()->update();
    if (!value.isEmpty() && m_background.isNull())
        throw EInvalidGraphic(QStringLiteral("Cannot read the picture \"%1\"").arg(value));
}

void TNVXScrollBox::SetBackgroundDrawStyle(dsMode value) {
    m_drawStyle = value;
    viewport()->update();
}

// Paint events of a scroll area are for its viewport, so the painter must be opened on that and
// not on the box itself.
void TNVXScrollBox::paintEvent(QPaintEvent* event) {
    if (m_background.isNull()) {
        QScrollArea::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    for (const QRect& rect : NVXForms::BackgroundRects(m_drawStyle, viewport()->size(), m_background.size()))
        painter.drawImage(rect, m_background);
}

bool TNVXScrollBox::viewportEvent(QEvent* event) {
    // the content is polished once it is in place, after the scroll area made it fill its background
    if (event->type() == QEvent::ChildPolished) showBackgroundThroughContent();
    return QScrollArea::viewportEvent(event);
}

void TNVXScrollBox::showBackgroundThroughContent() {
    // Filling is switched back on when the picture goes, so the content gets its ordinary
    // background again.
    if (QWidget* content = widget()) content->setAutoFillBackground(m_background.isNull());
}

void TNVXScrollBox::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    // the picture stays put while the content moves: all of it is painted again
    if (!m_background.isNull()) viewport()->update();
}

// Only the direction counts, not the distance: a delta of -240 still moves one single step down.
// The event is accepted even at the end of the range or for a purely sideways turn, so it does not
// pass on to a parent that would scroll instead.
void TNVXScrollBox::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta != 0)
        verticalScrollBar()->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub
                                                     : QAbstractSlider::SliderSingleStepAdd);
    event->accept();
}

// --- routines -------------------------------------------------------------------------------

namespace NVXForms {

// For a form remembered on 1024 x 768 at 96 and shown on 1920 x 1080 at 120, the density ratio is
// 1.25 and the width ratio 1.875 beats the height ratio 1.41. 1024 / 1.25 is cut to 819, so the
// result is 1920 / 819.
TScale ResizeScale(const QSize& screen, int ppi, const QSize& rememberedScreen, int rememberedPpi) {
    const double density = double(ppi) / rememberedPpi;
    if (screen == rememberedScreen && ppi == rememberedPpi) return {};
    if (rememberedScreen.width() <= 0 || rememberedScreen.height() <= 0) return {};
    const double widthRatio = double(screen.width()) / rememberedScreen.width();
    const double heightRatio = double(screen.height()) / rememberedScreen.height();
    const bool byHeight = heightRatio > widthRatio;
    const int current = byHeight ? screen.height() : screen.width();
    const int remembered =
        int(std::trunc((byHeight ? rememberedScreen.height() : rememberedScreen.width()) / density));
    // Truncation can bring a tiny remembered size down to 0, which must not become the
    // denominator.
    if (remembered <= 0) return {};
    return {current, remembered};
}

QList<QRect> BackgroundRects(dsMode mode, const QSize& clientSize, const QSize& pictureSize) {
    // Also guards the tiling below, which divides by the picture's width and height.
    if (pictureSize.isEmpty()) return {};
    const int w = pictureSize.width();
    const int h = pictureSize.height();
    switch (mode) {
    case dsAllargato:
        return {QRect(QPoint(0, 0), clientSize)};
    case dsCentrato:
        // A picture larger than the client area gets a negative origin, so its middle shows and
        // its edges are clipped.
        return {QRect(QPoint((clientSize.width() - w) / 2, (clientSize.height() - h) / 2), pictureSize)};
    case dsAffiancato: {
        QList<QRect> tiles;
        // The division drops a partly visible last tile, and the addition makes up for it: a
        // height of 50 with a picture of 30 gives 1 + 2 = 3 rows, starting at 0, 30 and 60.
        for (int row = 0; row < clientSize.height() / h + 2; ++row)
            for (int column = 0; column < clientSize.width() / w + 2; ++column)
                tiles.append(QRect(QPoint(column * w, row * h), pictureSize));
        return tiles;
    }
    }
    return {};
}

bool OpenFileDialog(QString& fileName, const QString& title, const QString& filter,
                    const std::function<void(TFileDialogRequest&)>& beforeExecute, QWidget* parent) {
    const QFileInfo info(fileName);
    TFileDialogRequest request;
    request.Parent = parent;
    request.Title = title.isEmpty() ? NVCommonMessages::MsgDefaultDialogTitle() : title;
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(
                              filter.isEmpty() ? NVCommonMessages::MsgAllFilesFilter() : filter)
                              .split(QStringLiteral(";;"));
    request.FileName = info.fileName();
    request.InitialDir = fileName.isEmpty() ? QDir::currentPath() : QDir::cleanPath(info.absolutePath());
    request.DefaultExt = info.suffix();
    // Runs after all fields are filled, so the caller's changes win over the defaults set above.
    if (beforeExecute) beforeExecute(request);
    const TFileDialogResult result = TNVXDialogService::Current().OpenFile(request);
    // An accepted answer without a file counts as a cancel. When several files were chosen, only
    // the first is used.
    if (!result.Accepted || result.FileName().isEmpty()) return false;
    fileName = result.FileName();
    return true;
}

bool ColorDialog(TColor& color, const QList<QColor>& customColors,
                 const std::function<void(QColorDialog&)>& beforeExecute, QWidget* parent) {
    TColorDialogRequest request;
    request.Parent = parent;
    // Converted first because the next line takes the red, green and blue parts straight out of
    // the value.
    const TColor rgb = NVGraphicUtils::ColorToRGB(color);
    request.Initial = QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
    request.CustomColors = customColors;
    request.BeforeExecute = beforeExecute;
    const TColorDialogResult result = TNVXDialogService::Current().SelectColor(request);
    // An invalid colour is treated like a cancel, so color keeps its value.
    if (!result.Accepted || !result.Color.isValid()) return false;
    color = RGB(result.Color.red(), result.Color.green(), result.Color.blue());
    return true;
}

} // namespace NVXForms
