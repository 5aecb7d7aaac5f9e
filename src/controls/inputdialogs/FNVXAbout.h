#pragma once

#include "controls/base/NVXModalResult.h"

#include <QString>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;

// The about box: the splash picture, the application's title, its version and a notice, a logo that
// opens the publisher's site, a button that opens a document (a licence, a manual) and OK. An
// application derives its own from it, fills in the notice and the logo, and registers it.
class TfmNVAbout : public TNVXDialog {
    Q_OBJECT
public:
    explicit TfmNVAbout(QWidget* parent = nullptr);

    QLabel* Image() const { return m_image; }
    QLabel* ImageLogo() const { return m_logo; }
    QLabel* lbAppName() const { return m_appName; }
    QLabel* lbVersion() const { return m_version; }
    QLabel* lbCopyright() const { return m_copyright; }
    QPushButton* OKButton() const { return m_ok; }
    QPushButton* btLicense() const { return m_license; }

    // "Version major.minor (Build release.build)" in the current language.
    void SetVersion(int major, int minor, int release, int build);
    // The document the document button opens; empty: none, and no button.
    QString LicenseFile() const { return m_licenseFile; }
    void SetLicenseFile(const QString& fileName);
    // The web address the logo opens; empty: the logo opens nothing.
    QString LogoAddress() const { return m_logoAddress; }
    void SetLogoAddress(const QString& address);
    int HelpContext() const { return m_helpContext; }
    void SetHelpContext(int value) { m_helpContext = value; }

    // Shows "Splash.png" of the folder when it can be read, then "Splash.jpg" when that can be read:
    // with both, the JPEG is the one shown.
    void LoadSplash(const QString& folder);

protected:
    // The splash of the executable's folder and the document button follow the form's settings.
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openLicense();

    QLabel* m_image;
    QLabel* m_logo;
    QLabel* m_appName;
    QLabel* m_version;
    QLabel* m_copyright;
    QFrame* m_bevel;
    QPushButton* m_ok;
    QPushButton* m_license;
    QString m_licenseFile;
    QString m_logoAddress;
    int m_helpContext = 0;
};

namespace FNVXAbout {

using TAboutFormFactory = std::function<std::unique_ptr<TfmNVAbout>()>;

// The about form the program shows from now on; an empty factory puts the library's own back.
void RegisterAboutFormClass(TAboutFormFactory factory);
// The about form, ready to show: the version filled in, the document kept only when the file exists,
// a help context other than 0 set. Before any registration it is the library's own form.
std::unique_ptr<TfmNVAbout> CreateAboutForm(int major, int minor, int release, int build, int helpContext,
                                            const QString& documentFile);
// Shows that form modally. text is accepted for the callers' sake and shown nowhere.
void ShowAboutForm(int major, int minor, int release, int build, int helpContext, const QString& text,
                   const QString& documentFile);

} // namespace FNVXAbout
