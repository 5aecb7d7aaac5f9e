#pragma once

#include "controls/style/Bevels.h"
#include "controls/dialogs/NVXDialogService.h"

#include "platform/Color.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>
#include <QScrollArea>
#include <QSize>
#include <QString>

#include <functional>

// Rescales a form laid out for one screen to the screen it is shown on: it remembers the form's
// position and client size with the screen size and pixel density they belong to.
class TNVXFormResize : public QObject {
    Q_OBJECT
public:
    explicit TNVXFormResize(QWidget* owner);

    int FormTop() const { return m_formTop; }
    void SetFormTop(int value) { m_formTop = value; }
    int FormLeft() const { return m_formLeft; }
    void SetFormLeft(int value) { m_formLeft = value; }
    int FormWidth() const { return m_formWidth; }
    // Stores the width and gives it to the owner.
    void SetFormWidth(int value);
    int FormHeight() const { return m_formHeight; }
    void SetFormHeight(int value);
    int ScreenWidth() const { return m_screenWidth; }
    void SetScreenWidth(int value) { m_screenWidth = value; }
    int ScreenHeight() const { return m_screenHeight; }
    void SetScreenHeight(int value) { m_screenHeight = value; }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int value) { m_pixelsPerInch = value; }

    // Puts the owner at the remembered position and client size; with rescale, scales it for the
    // screen it is on (NVXForms::ResizeScale). Then remembers that screen and the owner's client size.
    // Nothing happens while no size is remembered.
    void AutoResize(bool rescale);
    // Gives the owner the remembered size again.
    void ApplyDimension();

private:
    QWidget* owner() const;

    int m_formTop = 0;
    int m_formLeft = 0;
    int m_formWidth = 0;
    int m_formHeight = 0;
    int m_screenWidth = 1024;
    int m_screenHeight = 768;
    int m_pixelsPerInch = 96;
};

// How a background picture fills a scroll box: stretched, centred or tiled.
enum dsMode { dsAllargato, dsCentrato, dsAffiancato };

// A scroll box that can paint a picture behind its content and scrolls one line per wheel turn.
class TNVXScrollBox : public QScrollArea, public TBevelledFrame {
    Q_OBJECT
public:
    explicit TNVXScrollBox(QWidget* parent = nullptr);

    QString BackgroundBitmapfileName() const { return m_backgroundFileName; }
    // Loads the picture (every setting loads it again, so a changed file shows); an empty name
    // removes it. A file that cannot be read raises EInvalidGraphic and leaves no picture.
    void SetBackgroundBitmapfileName(const QString& value);
    dsMode BackgroundDrawStyle() const { return m_drawStyle; }
    void SetBackgroundDrawStyle(dsMode value);
    // The loaded picture; null when there is none.
    const QImage* BackgroundBitmap() const { return m_background.isNull() ? nullptr : &m_background; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The scroll area makes its content fill its own background, which would hide the picture.
    void showBackgroundThroughContent();

    QString m_backgroundFileName;
    dsMode m_drawStyle = dsAllargato;
    QImage m_background;
};

namespace NVXForms {

// The scaling of a form remembered for rememberedScreen at rememberedPpi, shown on screen at ppi, as
// a fraction numerator / denominator; 1 / 1 when screen and density are the remembered ones. The
// dimension whose ratio to the remembered one is larger decides (the width on a tie); its remembered
// value is first divided by the density ratio, truncated.
struct TScale {
    int Numerator = 1;
    int Denominator = 1;
    bool operator==(const TScale&) const = default;
};
TScale ResizeScale(const QSize& screen, int ppi, const QSize& rememberedScreen, int rememberedPpi);

// Where a picture of pictureSize is drawn in a client area of clientSize: stretched over it, centred
// (halves truncated toward zero), or tiled from the top left. Nothing for an empty picture.
QList<QRect> BackgroundRects(dsMode mode, const QSize& clientSize, const QSize& pictureSize);

// The open-file dialog through the dialog service: the filter ("desc|*.a;*.b|...") or all files, the
// title or the default one, starting at the folder of fileName made absolute (the current folder
// for a bare name), on its name, with its extension as default. beforeExecute may adjust the request.
// On OK fileName becomes the chosen file and the answer is true.
bool OpenFileDialog(QString& fileName, const QString& title, const QString& filter,
                    const std::function<void(TFileDialogRequest&)>& beforeExecute = {},
                    QWidget* parent = nullptr);

// The colour dialog through the dialog service, starting at color, with the custom colours given. On
// OK color becomes the chosen one and the answer is true; otherwise color is left alone.
bool ColorDialog(TColor& color, const QList<QColor>& customColors,
                 const std::function<void(QColorDialog&)>& beforeExecute = {}, QWidget* parent = nullptr);

} // namespace NVXForms
