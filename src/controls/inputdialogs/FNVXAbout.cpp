/*
 * Builds the about box and hands it out through a factory that an application can replace.
 * ShowAboutForm runs what CreateAboutForm returns: a form from the registered factory or the
 * default one, with version, document and help context filled in. The constructor sets up texts,
 * layout and connections, while the splash is loaded at each show. The logo and the document
 * button both end in the dialog service's OpenUrl, and do nothing while their address or file name
 * is empty.
 */
#include "controls/inputdialogs/FNVXAbout.h"

#include "controls/base/NVXButtonMessages.h"
#include "controls/dialogs/NVXDialogService.h"
#include "core/NVGraphicUtils.h"
#include "core/NVLibMessages.h"
#include "platform/SysUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The longest side the splash picture is shown with; a larger picture is scaled down.
constexpr int MaxSplashSide = 320;

// The static is built on the first call, so a registration made during another file's static
// initialisation already finds it ready.
FNVXAbout::TAboutFormFactory& RegisteredFactory() {
    static FNVXAbout::TAboutFormFactory factory;
    return factory;
}

void MakeBold(QLabel* label, qreal scale = 1.0) {
    QFont font = NVGraphicUtils::ScaledFont(label->font(), scale);
    font.setBold(true);
    label->setFont(font);
}

} // namespace

TfmNVAbout::TfmNVAbout(QWidget* parent)
    : TNVXDialog(parent), m_image(new QLabel(this)), m_logo(new QLabel(this)), m_appName(new QLabel(this)),
      m_version(new QLabel(this)), m_copyright(new QLabel(this)), m_bevel(new QFrame(this)),
      m_ok(new QPushButton(NVXButtonMessages::MsgKindOk(), this)),
      m_license(new QPushButton(NVLibMessages::MsgStrDocument(), this)) {
    setObjectName(QStringLiteral("fmNVAbout"));
    setWindowTitle(NVLibMessages::MsgStrAbout());
    m_image->setObjectName(QStringLiteral("Image"));
    m_logo->setObjectName(QStringLiteral("ImageLogo"));
    m_appName->setObjectName(QStringLiteral("lbAppName"));
    m_version->setObjectName(QStringLiteral("lbVersion"));
    m_copyright->setObjectName(QStringLiteral("lbCopyright"));
    m_bevel->setObjectName(QStringLiteral("Bevel1"));
    m_ok->setObjectName(QStringLiteral("OKButton"));
    m_license->setObjectName(QStringLiteral("btLicense"));

    m_image->setAlignment(Qt::AlignCenter);
    m_appName->setText(QGuiApplication::applicationDisplayName());
    // The unfilled pattern stands here until SetVersion puts the numbers in.
    m_version->setText(NVLibMessages::MsgStrVersion());
    m_copyright->setWordWrap(true);
    MakeBold(m_appName, 1.5);
    MakeBold(m_version);
    MakeBold(m_copyright);
    // A QLabel has no clicked signal, so eventFilter watches the logo for mouse releases.
    m_logo->installEventFilter(this);
    m_bevel->setFrameShape(QFrame::HLine);
    m_bevel->setFrameShadow(QFrame::Sunken);
    m_ok->setDefault(true);
    // Hidden explicitly, because Qt would otherwise show the button together with the dialog.
    // SetLicenseFile brings it back for a name that is not empty.
    m_license->hide();
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_license, &QPushButton::clicked, this, &TfmNVAbout::openLicense);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_appName);
    texts->addWidget(m_version);
    texts->addSpacing(8);
    texts->addWidget(m_copyright);
    texts->addStretch();
    texts->addWidget(m_logo, 0, Qt::AlignLeft);
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(m_image, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_license);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_bevel);
    layout->addLayout(buttons);
    // never narrower than the title and version: the notice wraps instead
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    m_copyright->setMinimumWidth(220);
}

void TfmNVAbout::SetVersion(int major, int minor, int release, int build) {
    // The pattern is fetched anew rather than taken from the label, so a second call works as well
    // as the first.
    m_version->setText(Format(NVLibMessages::MsgStrVersion(), {major, minor, release, build}));
}

void TfmNVAbout::SetLicenseFile(const QString& fileName) {
    m_licenseFile = fileName;
    m_license->setVisible(!m_licenseFile.isEmpty());
}

void TfmNVAbout::SetLogoAddress(const QString& address) {
    m_logoAddress = address;
    m_logo->setToolTip(address);
    m_logo->setCursor(address.isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

void TfmNVAbout::LoadSplash(const QString& folder) {
    const QDir dir(folder);
    // The loop does not stop at the first picture it finds, so the order of the names decides
    // which one stays.
    for (const QString& name : {QStringLiteral("Splash.png"), QStringLiteral("Splash.jpg")}) {
        const QString path = dir.filePath(name);
        QPixmap picture;
        // a picture that cannot be read leaves the one before it
        if (!QFileInfo::exists(path) || !picture.load(path)) continue;
        // The longer side shrinks to the limit and the other keeps the proportion: 800 x 400
        // becomes 320 x 160, while 300 x 200 stays as it is.
        if (picture.width() > MaxSplashSide || picture.height() > MaxSplashSide)
            picture =
                picture.scaled(MaxSplashSide, MaxSplashSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        m_image->setPixmap(picture);
    }
}

void TfmNVAbout::showEvent(QShowEvent* event) {
    // This happens at each show, so a readable splash in that folder replaces a picture a derived
    // form has set on Image before.
    LoadSplash(QCoreApplication::applicationDirPath());
    m_license->setVisible(!m_licenseFile.isEmpty());
    TNVXDialog::showEvent(event);
}

bool TfmNVAbout::eventFilter(QObject* watched, QEvent* event) {
    // Other buttons, other events and a logo without an address go on to the base class; a handled
    // click ends here.
    if (watched == m_logo && event->type() == QEvent::MouseButtonRelease && !m_logoAddress.isEmpty() &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        TNVXDialogService::Current().OpenUrl(m_logoAddress);
        return true;
    }
    return TNVXDialog::eventFilter(watched, event);
}

void TfmNVAbout::openLicense() {
    if (!m_licenseFile.isEmpty()) TNVXDialogService::Current().OpenUrl(m_licenseFile);
}

namespace FNVXAbout {

void RegisterAboutFormClass(TAboutFormFactory factory) {
    RegisteredFactory() = std::move(factory);
}

std::unique_ptr<TfmNVAbout> CreateAboutForm(int major, int minor, int release, int build, int helpContext,
                                            const QString& documentFile) {
    // A registered factory must return a form, since the pointer is used at once.
    std::unique_ptr<TfmNVAbout> form =
        RegisteredFactory() ? RegisteredFactory()() : std::make_unique<TfmNVAbout>();
    form->SetVersion(major, minor, release, build);
    // A folder or a missing file counts as no document. The call is made either way, so it also
    // clears a document the form's own constructor has set.
    form->SetLicenseFile(!documentFile.isEmpty() && QFileInfo(documentFile).isFile() ? documentFile
                                                                                     : QString());
    // With 0, a help context that a derived form has given itself stays.
    if (helpContext != 0) form->SetHelpContext(helpContext);
    return form;
}

void ShowAboutForm(int major, int minor, int release, int build, int helpContext, const QString&,
                   const QString& documentFile) {
    // The temporary form lives until the end of this statement, so it outlasts exec and is
    // destroyed right after it.
    CreateAboutForm(major, minor, release, build, helpContext, documentFile)->exec();
}

} // namespace FNVXAbout
