/*
 * Builds the start-up window from two SVG resources and decides when it is freed. The constructor
 * stacks sky, court and title, and each showing rewrites the title with the version and centres
 * the window. A click and the timer's tick both end in closing: whichever finds the timer stopped
 * frees the window. SplashPicture draws the same two pictures into one pixmap without a window,
 * using the same proportions and SVG helper.
 */
#include "app/shell/FSplash.h"

#include "app/shell/CourtlogLib.h"
#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXImage.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

// The resource's initialiser is declared at global scope, so it cannot be named from inside a namespace.
static void initSplashResources() {
    // Naming the resource here keeps its initialiser linked and registered even when it is built
    // into a static library.
    Q_INIT_RESOURCE(splash);
}

namespace {

constexpr int SplashWidth = 475;
// Sky and court take 170 + 80 = 250 of these pixels; the title, the stretching row, gets the
// remaining 35.
constexpr int SplashHeight = 285;
constexpr int SkyHeight = 170;
constexpr int CourtHeight = 80;
const QColor SkyColour(166, 202, 240);
const QString SkyPicture = QStringLiteral(":/splash/SplashSky.svg");
const QString CourtPicture = QStringLiteral(":/splash/SplashCourt.svg");

void renderSvg(QPainter& painter, const QString& resource, const QRectF& target) {
    // The static runs the registration once, before the first picture is looked up by its resource
    // path.
    static const bool initialised = (initSplashResources(), true);
    Q_UNUSED(initialised);
    QSvgRenderer renderer(resource);
    renderer.render(&painter, target);
}

// A transparent picture drawn sharp for the screen's pixel density.
QPixmap emptyPixmap(const QSize& size, qreal ratio) {
    // The pixmap holds size times ratio real pixels: 475 x 170 at a ratio of 2 gives 950 x 340.
    // With the ratio set on it, painters go on using the 475 x 170 coordinates.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until it is filled.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QPixmap svgPixmap(const QString& resource, const QSize& size, qreal ratio) {
    QPixmap pixmap = emptyPixmap(size, ratio);
    QPainter painter(&pixmap);
    renderSvg(painter, resource, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}

TNVXImage* makePicture(QWidget* parent, const char* name, const QString& resource, int height) {
    auto* picture = new TNVXImage(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setFixedSize(SplashWidth, height);
    picture->setPixmap(svgPixmap(resource, picture->size(), parent->devicePixelRatioF()));
    picture->setCursor(Qt::PointingHandCursor);
    return picture;
}

void fillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A child widget does not paint its palette's window colour unless this is on.
    widget->setAutoFillBackground(true);
}

} // namespace

TfmSplash::TfmSplash(QWidget* parent)
    : TfmBase(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("fmSplash"));
    setFixedSize(SplashWidth, SplashHeight);

    auto* sky = new QWidget(this);
    sky->setObjectName(QStringLiteral("paTop"));
    fillBackground(sky, SkyColour);
    m_image1 = makePicture(sky, "NVXImage1", SkyPicture, SkyHeight);
    auto* skyLayout = new QVBoxLayout(sky);
    skyLayout->setContentsMargins(0, 0, 0, 0);
    skyLayout->addWidget(m_image1);
    m_image2 = makePicture(this, "NVXImage2", CourtPicture, CourtHeight);

    m_title = new QLabel(QGuiApplication::applicationDisplayName(), this);
    m_title->setObjectName(QStringLiteral("lbTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    QFont font;
    // Verdana where it is installed; DejaVu Sans is drawn on the same lines
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(17);
    font.setBold(true);
    m_title->setFont(font);
    fillBackground(m_title, QColor(128, 64, 0));
    // Taken after fillBackground, so that the copy keeps the brown background when the text colour
    // is added.
    QPalette palette = m_title->palette();
    palette.setColor(QPalette::WindowText, Qt::yellow);
    m_title->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(sky);
    layout->addWidget(m_image2);
    layout->addWidget(m_title, 1);

    for (TNVXImage* picture : {m_image1, m_image2})
        picture->installEventFilter(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, NVXGuard::Slot([this] { timerTick(); }));
    FinishCreate();
}

void TfmSplash::FormShow() {
    // The numbers go in unpadded: major 4 and minor 2 read "4.2". Release and build are not shown.
    const CourtlogLib::TAppVersion& version = CourtlogLib::ReadAppVersion();
    m_title->setText(QStringLiteral("%1 %2.%3")
                         .arg(QGuiApplication::applicationDisplayName())
                         .arg(version.Major)
                         .arg(version.Minor));
    // The available geometry leaves out task bars. A 1920 x 1040 area at the origin has its centre
    // at (959, 519), and taking off (237, 142) puts the window at (722, 377).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void TfmSplash::closeEvent(QCloseEvent* event) {
    // The base handler comes first because it may refuse the close. Freeing is deferred, since the
    // window is still inside its own event here.
    TfmBase::closeEvent(event);
    // while the timer runs, its tick frees the splash
    if (event->isAccepted() && !m_timer->isActive()) deleteLater();
}

bool TfmSplash::eventFilter(QObject* watched, QEvent* event) {
    // The sender needs no test: the constructor puts this filter on the two pictures alone.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return TfmBase::eventFilter(watched, event);
}

void TfmSplash::timerTick() {
    // Stopping comes first: it makes the timer fire once, and closeEvent frees the splash only
    // when it finds the timer inactive.
    m_timer->stop();
    // a splash the scout already clicked away is only hidden; a hidden window is not closed again
    if (isVisible())
        close();
    else
        deleteLater();
}

namespace FSplash {

QPixmap SplashPicture(const QSize& size, qreal pixelRatio) {
    QPixmap pixmap = emptyPixmap(size, pixelRatio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // the splash's proportions: the sky above the court
    const qreal skyHeight = size.height() * qreal(SkyHeight) / (SkyHeight + CourtHeight);
    // At a height of 125 the sky gets 125 * 170 / 250 = 85 and the court the other 40.
    const QRectF sky(0, 0, size.width(), skyHeight);
    painter.fillRect(sky, SkyColour);
    renderSvg(painter, SkyPicture, sky);
    renderSvg(painter, CourtPicture, QRectF(0, skyHeight, size.width(), size.height() - skyHeight));
    return pixmap;
}

} // namespace FSplash
