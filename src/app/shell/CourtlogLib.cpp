/*
 * Helpers the application's windows share: palette colours, title and label fonts, paths, opening
 * a document and the program's version. The colour functions end in SetColors, which writes a
 * widget's palette. The version lives in one static record that ReadAppVersion fills from the
 * executable and AppVersion only hands out, so ReadAppVersion has to run first.
 */
#include "app/shell/CourtlogLib.h"

#include "app/config/QXConfig.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/style/NVXTypes.h"
#include "core/NVGraphicUtils.h"
#include "databinding/fields/NVFileVersion.h"
#include "model/MScoring.h"

#include <QCoreApplication>
#include <QLabel>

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

void SetColors(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), background);
    palette.setColor(widget->foregroundRole(), text);
    widget->setPalette(palette);
    // Without this a plain child widget would leave its background unpainted and the new colour
    // would not show.
    widget->setAutoFillBackground(true);
}

void SetJerseyColors(QWidget* widget, const TQXTeam* team) {
    const QPalette& palette = widget->palette();
    const QColor jersey = NVGraphicUtils::ColorToQColor(TColor(team->Jersey_Color()), palette);
    QColor number = NVGraphicUtils::ColorToQColor(TColor(team->Number_Color()), palette);
    // The team's number colour stays unless it would be lost on the jersey; the contrast is taken
    // from the jersey's resolved channels.
    if (LookAlike(jersey, number))
        number = NVGraphicUtils::ColorToQColor(
            NVGraphicUtils::ContrastColor(TColor(RGB(jersey.red(), jersey.green(), jersey.blue())), true),
            palette);
    SetColors(widget, jersey, number);
}

bool LookAlike(const QColor& one, const QColor& other) {
    // channels closer than this cannot be told apart at a glance
    constexpr int close = 64;
    // One channel far enough apart is enough to tell two colours apart: (200, 30, 30) and (200,
    // 100, 30) differ by 70 in green, so they pass as different.
    return qAbs(one.red() - other.red()) < close && qAbs(one.green() - other.green()) < close &&
           qAbs(one.blue() - other.blue()) < close;
}

void SetActiveColors(QWidget* bar, bool active) {
    if (active)
        SetColors(bar, GetHighlightColor(), NVXTypes::StyledSystemColor(clHighlightText));
    else
        SetColors(bar, GetBtnHighlightColor(), NVXTypes::StyledSystemColor(clWindowText));
}

QString GetExePath() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

QString GetImagesPath() {
    return QXConfig::GetConfig().ImagesPathDelim();
}

void OpenDocument(const QString& fileName, std::function<void()> notOpened) {
    TNVXDialogService::Current().OpenUrl(fileName, std::move(notOpened));
}

void StyleTitleText(QLabel* text) {
    SetActiveColors(text, true);
    // The factor applies to the label's current font, so a second call on the same label would
    // enlarge it again.
    QFont font = NVGraphicUtils::ScaledFont(text->font(), 1.3);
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
    // The search reaches nested labels too, so a title set by StyleTitleText inside the frame
    // loses its size and weight here; style titles afterwards.
    for (QLabel* label : labels)
        label->setFont(QFont());
    frame->setFont(QFont());
}

} // namespace CourtlogLib
