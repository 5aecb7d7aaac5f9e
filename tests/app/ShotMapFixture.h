#pragma once

#include "app/live/FMappaTiro.h"
#include "app/config/QXConfig.h"
#include "PanelFixture.h"

#include <QImage>
#include <QLabel>
#include <QTest>

// What the shot map tests share (beside the panels' fixture): a game whose own team uses the shot map,
// recorded shots, and court points turned into points of the shown map.
namespace ShotMapFixture {

// Points of the standard court picture, in court units: near the basket (a two), far beyond the arc
// (a three) and in the grey around the court.
inline QPoint UnderTheBasket() {
    return {5000, 3125};
}
inline QPoint FarOut() {
    return {5000, 8125};
}
inline QPoint OutOfCourt() {
    return {147, 156};
}

// A placed shot waits for OK unless a delay is given.
inline void SetConfirmDelay(int milliseconds) {
    QXConfig::GetConfig().WriteString(QStringLiteral("ShootingMap"), QStringLiteral("SleepConfirm"),
                                      QString::number(milliseconds));
}

// Two teams of five, the own team on the shot map.
inline TVaultPtr<TQXGame> MakeMappedGame() {
    TVaultPtr<TQXGame> game = EngineFixture::MakeGame(5, 5);
    game->SetUseShootingMap(true);
    return game;
}

// A shot the way the engine files one: its counter event recorded, then the shot filed with the event's Id.
inline TQXShoot* AddRecordedShot(TQXPlayer* player, const QString& code, const QPoint& court) {
    EngineFixture::Record(player, code, 1);
    TVaultPtr<TQXShoot> shot = ModelFixture::Make<TQXShoot>();
    shot->SetIdTipo(QStringLiteral("GENERIC"));
    shot->SetMade(code.startsWith(QStringLiteral("OK_")));
    shot->SetPointsNumber(code.contains(u'3') ? 3 : 2);
    shot->SetCoords(court);
    shot->SetIdEvent(EngineFixture::LastEvent(player->GetPartita())->Id());
    player->ShootingMap()->AddTiro(shot.get());
    return shot.release();
}

// The dialog's map panel (the player's panel above it has a mini map of the same name).
inline QWidget* MappaPanel(QWidget& dialog) {
    return dialog.findChild<QWidget*>(QStringLiteral("MappaBorderPanel"))
        ->findChild<QWidget*>(QStringLiteral("MappaPanel"));
}

// Where a court point is shown on the dialog's map panel.
inline QPoint PanelPoint(QWidget& dialog, const QPoint& court) {
    const auto& form = static_cast<TfmMappaTiro&>(dialog);
    TCoordsInfo info(MappaPanel(dialog)->size(), form.MappaPicture().size());
    info.SetClickPoint(QPoint(0, 0));
    return info.CourtToContainer(court);
}

// The court point a click on the panel point gives.
inline QPoint CourtOfPanelPoint(QWidget& dialog, const QPoint& panelPoint) {
    const auto& form = static_cast<TfmMappaTiro&>(dialog);
    TCoordsInfo info(MappaPanel(dialog)->size(), form.MappaPicture().size());
    info.SetClickPoint(panelPoint);
    return info.ClickCoords();
}

// The colours of the court pictures: the grey around the court, the key's blue (which the three-point
// picture shows in the centre circle), and the zone where the shot's points do not match.
inline QRgb OutOfCourtGrey() {
    return qRgb(132, 132, 132);
}
inline QRgb PaintBlue() {
    return qRgb(38, 98, 170);
}
inline QRgb WrongPointsYellow() {
    return qRgb(255, 255, 0);
}

// Whether two colours are alike, give or take what a smoothly scaled picture blends at the edges.
inline bool IsAbout(QRgb a, QRgb b, int tolerance = 24) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// The centre of the pixels of about that colour; (-1, -1) when there are none.
inline QPointF ColourCentre(const QImage& image, QRgb colour) {
    double x = 0;
    double y = 0;
    int count = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (IsAbout(image.pixel(column, row), colour)) {
                x += column;
                y += row;
                ++count;
            }
    return count > 0 ? QPointF(x / count, y / count) : QPointF(-1, -1);
}

// The bounds of the court on a picture: every pixel that is not the grey around it.
inline QRect CourtBounds(const QImage& image) {
    QRect bounds;
    for (int row = 0; row < image.height(); ++row)
        for (int column = 0; column < image.width(); ++column)
            if (!IsAbout(image.pixel(column, row), OutOfCourtGrey(), 8)) bounds |= QRect(column, row, 1, 1);
    return bounds;
}

// The line under the map that says why a click placed nothing.
inline QLabel* StatusLine(QWidget& dialog) {
    return dialog.findChild<QLabel*>(QStringLiteral("MappaStatusLabel"));
}

// The scout moves over the court and clicks there.
inline void ClickCourt(QWidget& dialog, const QPoint& panelPoint) {
    QTest::mouseMove(MappaPanel(dialog), panelPoint);
    QTest::mouseClick(MappaPanel(dialog), Qt::LeftButton, Qt::NoModifier, panelPoint);
}

} // namespace ShotMapFixture
