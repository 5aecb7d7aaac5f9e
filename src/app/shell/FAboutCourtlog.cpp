/*
 * Extends the library's about box with a bold web-site line and the splash picture, both opening
 * one address. The constructor works that address out from the configured site and puts the event
 * filter on the two labels, and the filter turns a left-button release into opening it.
 * RegisterAboutForm hands the library a factory, so no box is built at registration.
 */
#include "app/shell/FAboutCourtlog.h"

#include "app/shell/FSplash.h"
#include "app/config/QXConfig.h"
#include "app/shell/QXUtils.h"
#include "model/QXConsts.h"
#include "platform/SysUtils.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QUrl>

namespace {

// The splash picture as the about box shows it: half its size.
const QSize AboutPictureSize(238, 125);

} // namespace

TfmAboutCourtlog::TfmAboutCourtlog(QWidget* parent) : TfmNVAbout(parent), m_scm(new QLabel(this)) {
    setObjectName(QStringLiteral("fmAboutCourtlog"));
    const QString site = QXConfig::GetConfig().ProductWebSite();
    m_address = FAboutCourtlog::WebSiteAddress(site);

    m_scm->setObjectName(QStringLiteral("lbSCM"));
    // The line shows the site as configured; the hint and the click use the completed address.
    m_scm->setText(Format(QXConsts::MsgStrVisitWebsite(), {site}));
    m_scm->setAlignment(Qt::AlignCenter);
    m_scm->setWordWrap(true);
    QFont bold = m_scm->font();
    bold.setBold(true);
    m_scm->setFont(bold);
    QPalette link = m_scm->palette();
    link.setColor(QPalette::WindowText, link.color(QPalette::Link));
    m_scm->setPalette(link);
    m_scm->setCursor(Qt::PointingHandCursor);
    m_scm->setToolTip(m_address);
    m_scm->setContentsMargins(4, 6, 4, 2);
    layout()->addWidget(m_scm);

    // Drawn for this window's pixel density, at half of 475 x 250 with the width rounded up to
    // 238.
    Image()->setPixmap(FSplash::SplashPicture(AboutPictureSize, devicePixelRatioF()));
    Image()->setCursor(Qt::PointingHandCursor);
    Image()->setToolTip(m_address);
    for (QLabel* link : {m_scm, Image()})
        link->installEventFilter(this);
}

bool TfmAboutCourtlog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == m_scm || watched == Image()) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        QXUtils::ShellOpenFile(m_address);
        return true;
    }
    return TfmNVAbout::eventFilter(watched, event);
}

namespace FAboutCourtlog {

QString WebSiteAddress(const QString& site) {
    // A bare host name parses with an empty scheme and so gets the prefix; a site that already
    // names a web scheme comes back unchanged.
    const QUrl url(site);
    // a one-letter scheme is a drive, not a scheme
    if (url.isValid() && url.scheme().size() > 1) return site;
    return QStringLiteral("http://") + site;
}

void RegisterAboutForm() {
    FNVXAbout::RegisterAboutFormClass([] { return std::make_unique<TfmAboutCourtlog>(); });
}

} // namespace FAboutCourtlog
