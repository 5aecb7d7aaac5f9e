#include "app/shell/CourtlogLib.h"

#include "app/config/QXConfig.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/style/NVXTypes.h"
#include "databinding/fields/NVFileVersion.h"

#include <QCoreApplication>
#include <QLabel>

#include <cmath>

namespace {

CourtlogLib::TAppVersion& appVersion() {
    static CourtlogLib::TAppVersion version;
    return version;
}

} // namespace

namespace CourtlogLib {

QColor GetHighlightColor() {
    return NVXTypes::StyledSystemColor(clHighlight);
}

QColor GetBtnHighlightColor() {
    return NVXTypes::StyledSystemColor(clBtnHighlight);
}

QString GetExePath() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString GetImagesPath() {
    return QXConfig::GetConfig().ImagesPathDelim();
}

void OpenDocument(const QString& fileName) {
    TNVXDialogService::Current().OpenUrl(fileName);
}

void StyleTitleText(QLabel* text) {
    QPalette palette = text->palette();
    palette.setColor(text->backgroundRole(), GetHighlightColor());
    palette.setColor(text->foregroundRole(), NVXTypes::StyledSystemColor(clHighlightText));
    text->setPalette(palette);
    text->setAutoFillBackground(true);
    QFont font = text->font();
    if (font.pixelSize() > 0)
        font.setPixelSize(int(std::lround(font.pixelSize() * 1.3)));
    else
        font.setPointSizeF(std::round(font.pointSizeF() * 1.3));
    font.setBold(true);
    text->setFont(font);
}

const TAppVersion& AppVersion() {
    return appVersion();
}

const TAppVersion& ReadAppVersion() {
    TAppVersion& version = appVersion();
    NVFileVersion::ReadFileVersionInfo(QCoreApplication::applicationFilePath(), version.Major, version.Minor,
                                       version.Release, version.Build, nullptr);
    return version;
}

void SetParentFontOfLabels(QWidget* frame) {
    // a font with nothing set of its own resolves entirely from the parent
    const QList<QLabel*> labels = frame->findChildren<QLabel*>();
    for (QLabel* label : labels)
        label->setFont(QFont());
    frame->setFont(QFont());
}

} // namespace CourtlogLib
