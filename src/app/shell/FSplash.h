#pragma once

#include "app/shell/FBase.h"

#include <QPixmap>

class QCloseEvent;
class QLabel;
class QTimer;
class TNVXImage;

// The start-up picture: a borderless 475 x 285 window in the middle of the screen with two pictures
// and the program's title and version. A click on either picture closes it, as does the first tick
// of its timer (1000 ms, started by whoever shows the splash). Closed while the timer runs, the splash
// only hides, and the tick frees it; closed otherwise, it frees itself.
class TfmSplash : public TfmBase {
    Q_OBJECT
public:
    explicit TfmSplash(QWidget* parent = nullptr);

    TNVXImage* NVXImage1() const { return m_image1; }
    TNVXImage* NVXImage2() const { return m_image2; }
    QLabel* lbTitle() const { return m_title; }
    QTimer* Timer() const { return m_timer; }

protected:
    // Showing reads the program's version (CourtlogLib::ReadAppVersion) and writes the title: the
    // application's name, a space, major.minor.
    void FormShow() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void timerTick();

    TNVXImage* m_image1;
    TNVXImage* m_image2;
    QLabel* m_title;
    QTimer* m_timer;
};

namespace FSplash {

// The splash's two pictures on its sky, as one picture of the given size (475 x 250 is the splash's
// own) drawn sharp for the pixel ratio: the about box shows it.
QPixmap SplashPicture(const QSize& size, qreal pixelRatio);

} // namespace FSplash
