#pragma once

#include "controls/inputdialogs/FNVXAbout.h"

class QLabel;

// The program's about box: the library's, with the splash picture and, at the bottom, a bold line
// that invites the scout to the product's web site. A click on the line or on the picture opens the
// site through the desktop's program for web addresses.
class TfmAboutCourtlog : public TfmNVAbout {
    Q_OBJECT
public:
    explicit TfmAboutCourtlog(QWidget* parent = nullptr);

    QLabel* lbSCM() const { return m_scm; }
    // The address the line and the picture open (their hint): the ini's web site as
    // FAboutCourtlog::WebSiteAddress gives it.
    QString WebSiteAddress() const { return m_address; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_scm;
    QString m_address;
};

namespace FAboutCourtlog {

// The site's address as the about box opens it: "http://" before a site that names no scheme.
QString WebSiteAddress(const QString& site);

// Makes TfmAboutCourtlog the about box the program shows.
void RegisterAboutForm();

} // namespace FAboutCourtlog
