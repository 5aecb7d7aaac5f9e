/*
 * Chooses the court and symbol picture files, judges from a court pixel's colour whether a shot
 * may go there, and shows a shot as a small SVG widget. DrawPlayerShots refills a container with
 * such widgets; each gets its file from SymbolName and its place from a TCoordsInfo built for the
 * container's present size. The file is chosen when the shot is set, so the read-only look has to
 * be settled before that.
 */
#include "app/live/FMappaTiro.h"

#include "app/config/QXConfig.h"
#include "model/MScoring.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"
#include "platform/SysConsts.h"
#include "platform/SysUtils.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QRgb kOutOfCourt = qRgb(132, 132, 132);
const QRgb kWrongPoints = qRgb(255, 255, 0);

// The scout's symbol size: small, medium (also any unknown value) or large.
double symbolFactor() {
    switch (QXConfig::GetRegistry().MappaTiro_SimbolSize()) {
    case 0:
        return 0.5;
    case 2:
        return 2;
    default:
        return 1;
    }
}

} // namespace

namespace FMappaTiro {

QString CourtPictureName(const QString& mapType, int points) {
    const QString name = points == 2 || points == 3 ? QStringLiteral("Shooting_map_%1.gif").arg(points)
                                                    : QStringLiteral("Shooting_map.gif");
    return mapType + u'/' + name;
}

QString QuarterFolder(const TQXShoot* shot) {
    const TQXEvent* event = shot->Evento();
    const TQXQuarter* quarter = event ? event->TempoDiGioco() : nullptr;
    if (!quarter) return QStringLiteral("S");
    QString id = quarter->Id();
    // The empty test has to come before at(0). "2T" is returned as it stands, while "5T" or an id
    // holding an S goes to the shared folder.
    if (id.contains(u'S') || id.isEmpty() || (id.at(0).isDigit() && id.at(0) > u'4'))
        return QStringLiteral("S");
    return id;
}

QString SymbolName(const TQXShoot* shot, bool readOnly, bool perQuarterColours) {
    QString name = shot->Made() ? QStringLiteral("ok") : QStringLiteral("ko");
    if (readOnly) name += QStringLiteral("_ro");
    name += QStringLiteral(".svg");
    // With colours per quarter, a made read-only shot of quarter "2T" gives "2T/ok_ro.svg";
    // without an event it stays "ok_ro.svg".
    if (perQuarterColours && !shot->IdEvent().isEmpty() && shot->Evento())
        name = QuarterFolder(shot) + u'/' + name;
    return name;
}

bool IsValidShotColor(QRgb color) {
    // The points only select which message is given, so 0 is enough for a yes or no.
    return RefusedPlaceReason(color, 0).isEmpty();
}

QString RefusedPlaceReason(QRgb color, int points) {
    // The marker colours are opaque, so the alpha is forced to match and only red, green and blue
    // decide.
    const QRgb rgb = color | 0xff000000u;
    if (rgb == kOutOfCourt) return QXConsts::MsgTiroFuoriCampo();
    if (rgb != kWrongPoints) return {};
    // the picture for a two marks the zone beyond the three-point line, the one for a three the zone
    // inside it
    if (points == 3) return QXConsts::MsgTiroDa3Dentro();
    return QXConsts::MsgTiroDa2Fuori();
}

QImage LoadCourtPicture(const QString& name) {
    const QString fileName = MScoring::ImagesPath() + name;
    QImageReader reader(fileName);
    QImage picture = reader.read();
    if (picture.isNull())
        throw EFOpenError(SysConsts::FileError(SysConsts::SCannotOpenFile, fileName, reader.errorString()));
    return picture.convertToFormat(QImage::Format_RGB32);
}

void DrawPlayerShots(TQXPlayer* player, QWidget* container, const QSize& pictureSize) {
    // Done before the null check, so a null player leaves the container without symbols, and
    // drawing again never stacks new ones over the old.
    qDeleteAll(container->findChildren<TTiroImage*>(Qt::FindDirectChildrenOnly));
    if (!player) return;
    const int percent = QXConfig::GetConfig().MappaTiro_PercDimTiroPlayer();
    const TQXShootingMap* map = player->ShootingMap();
    for (int i = 0; i < map->TiriCount(); ++i) {
        auto* symbol = new TTiroImage(container, pictureSize, percent);
        // Must precede SetTiro, which reads the flag to choose between the "_ro" symbol and the
        // plain one.
        symbol->SetReadOnly(true);
        symbol->SetTiro(map->Tiri(i));
        symbol->show();
    }
}

} // namespace FMappaTiro

// --- TTiroImage ------------------------------------------------------------------------------------------

TTiroImage::TTiroImage(QWidget* container, const QSize& pictureSize, int percent)
    : QWidget(container), m_percent(percent), m_pictureSize(pictureSize) {
    setObjectName(QStringLiteral("TiroImage"));
    setAttribute(Qt::WA_TranslucentBackground);
    hide();
}

// Defined here because the header only forward-declares QSvgRenderer, and the unique_ptr needs the
// complete type to delete it.
TTiroImage::~TTiroImage() = default;

void TTiroImage::SetTiro(TQXShoot* shot) {
    m_tiro = shot;
    m_symbolFile.clear();
    // Dropped first, so a missing or invalid file leaves the symbol blank instead of showing the
    // previous shot's picture.
    m_renderer.reset();
    setToolTip(QString());
    if (shot) {
        const QString fileName =
            MScoring::ImagesPath() +
            FMappaTiro::SymbolName(shot, m_readOnly, QXConfig::GetRegistry().MappaTiro_ColoriDiversi());
        if (QFileInfo::exists(fileName)) {
            auto renderer = std::make_unique<QSvgRenderer>(fileName);
            if (renderer->isValid()) {
                m_renderer = std::move(renderer);
                m_symbolFile = fileName;
            }
        }
        RecomputeCoords();
        // Only a shot that belongs to a map gets a hint: its description split into lines at " -
        // ", then the player's on a line below.
        if (const TQXShootingMap* map = shot->ShootingMap()) {
            QString hint = shot->Description().replace(QStringLiteral(" - "), QStringLiteral("\n"));
            if (const TQXPlayer* player = map->Player()) hint += u'\n' + player->Description();
            setToolTip(hint);
        }
    }
    update();
}

// Nothing here follows the container's resizing; its owner has to call this again, as TfmPlayer
// does in its event filter.
void TTiroImage::RecomputeCoords() {
    const QWidget* container = parentWidget();
    if (!m_tiro || !container) return;
    TCoordsInfo info(container->size(), m_pictureSize);
    // Any non-negative point would do: it is set only to make the rectangle and margins available.
    info.SetClickPoint(QPoint(0, 0));
    const QPoint at = TQXShoot::CoordsToMappa(m_tiro->Coords(), info.MappaRect());
    const int shown = qMin(container->width() - 2 * info.MappaRectOffsetX(),
                           container->height() - 2 * info.MappaRectOffsetY());
    // At 5 percent of a court 200 pixels on its smaller side, the medium symbol is 10 pixels, the
    // small 5 and the large 20; the minimum of 1 keeps it from vanishing in a tiny container.
    const int side = qMax(1, int(symbolFactor() * m_percent * shown / 100));
    // Half the side is taken off both ways, so the symbol's centre, not its corner, marks the
    // shot.
    setGeometry(info.MappaRectOffsetX() + at.x() - side / 2, info.MappaRectOffsetY() + at.y() - side / 2,
                side, side);
}

void TTiroImage::paintEvent(QPaintEvent*) {
    if (!m_renderer) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer->render(&painter, QRectF(rect()));
}
