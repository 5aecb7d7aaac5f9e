// Draws the court pictures and the shot symbols of the shot map into an images folder:
//   STD/ and PRO/ (the standard and the professional court): "Shooting_map.gif" for viewing shots,
//   "Shooting_map_2.gif" and "Shooting_map_3.gif" for placing a two- or a three-point shot;
//   "ok.svg", "ko.svg", "ok_ro.svg", "ko_ro.svg" and the same per quarter in 1T/ .. 4T/ and S/.
//
// The shot map reads two colours as "no shot can be placed here": RGB(132, 132, 132) outside the
// court and RGB(255, 255, 0) in the part of the court where the shot's points do not match (beyond
// the three-point line for a two, inside it for a three). No other pixel has either colour, and the
// lines inside a forbidden part are drawn in the grey, so they stay forbidden too. Drawing is
// without antialiasing, so every pixel is one of the few colours of the palette.
//
// Build and run with scripts/court-pictures/make.sh.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

const QRgb kOut = qRgb(132, 132, 132);
const QRgb kForbidden = qRgb(255, 255, 0);
const QRgb kLine = qRgb(255, 255, 255);
const QRgb kRim = qRgb(232, 96, 24);

// One court's measures, in metres.
struct Court {
    const char* folder;
    double width;       // sideline to sideline
    double halfLength;  // baseline to halfway line
    double rimFromBase; // centre of the ring
    double boardFromBase;
    double boardWidth;
    double threeRadius; // to the outer edge of the line
    double cornerFromSide;
    double keyWidth;
    double keyLength;    // baseline to the free-throw line's far edge
    double circleRadius; // free-throw and centre circles
    double noChargeRadius;
    std::vector<double> laneMarks; // from the baseline
    QRgb floor;
    QRgb floorDark; // the three-point zone, a shade apart so the line reads at a glance
    QRgb paint;
};

const Court kStandard{"STD",
                      15.0,
                      14.0,
                      1.575,
                      1.2,
                      1.8,
                      6.75,
                      0.9,
                      4.9,
                      5.8,
                      1.8,
                      1.25,
                      {1.75, 2.6, 3.45, 4.3},
                      qRgb(222, 178, 120),
                      qRgb(206, 160, 102),
                      qRgb(38, 98, 170)};
const Court kProfessional{"PRO",
                          15.24,
                          14.325,
                          1.6,
                          1.22,
                          1.83,
                          7.24,
                          0.91,
                          4.88,
                          5.79,
                          1.83,
                          1.22,
                          {2.13, 2.44, 3.35, 4.27},
                          qRgb(214, 170, 112),
                          qRgb(196, 150, 94),
                          qRgb(168, 52, 44)};

const double kPixelsPerMetre = 40;
const double kMargin = 1.0; // out of court around the lines, and past the halfway line
const double kLineWidth = 0.05 * kPixelsPerMetre;

enum class Zone { Out, Two, Three };

class Drawing {
public:
    explicit Drawing(const Court& court) : c(court) {}

    QSize Size() const {
        return {int(std::lround((c.width + 2 * kMargin) * kPixelsPerMetre)),
                int(std::lround((kMargin + c.halfLength + kMargin) * kPixelsPerMetre))};
    }
    double Px(double metres) const { return metres * kPixelsPerMetre; }
    QPointF At(double x, double y) const { return {Px(kMargin + x), Px(kMargin + y)}; }
    double CentreX() const { return c.width / 2; }

    // The zone of a point given in metres from the court's top left corner (the baseline's left end).
    Zone ZoneOf(double x, double y) const {
        if (x < 0 || x > c.width || y < 0) return Zone::Out;
        const double dx = x - CentreX();
        const double dy = y - c.rimFromBase;
        const double cornerHalf = CentreX() - c.cornerFromSide;
        const double breakY =
            c.rimFromBase + std::sqrt(c.threeRadius * c.threeRadius - cornerHalf * cornerHalf);
        if (y <= breakY) return std::abs(dx) <= cornerHalf ? Zone::Two : Zone::Three;
        return std::hypot(dx, dy) <= c.threeRadius ? Zone::Two : Zone::Three;
    }

    QImage Picture() const {
        QImage image(Size(), QImage::Format_RGB32);
        image.fill(kOut);
        // the floor, the three-point zone a shade darker
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const Zone zone = ZoneAt(x, y);
                if (zone != Zone::Out) image.setPixel(x, y, zone == Zone::Two ? c.floor : c.floorDark);
            }
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        // the key and the centre circle are painted
        p.fillRect(QRectF(At(CentreX() - c.keyWidth / 2, 0), At(CentreX() + c.keyWidth / 2, c.keyLength)),
                   QColor(c.paint));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(c.paint));
        p.drawEllipse(At(CentreX(), c.halfLength), Px(c.circleRadius), Px(c.circleRadius));
        DrawLines(p);
        return image;
    }

    // The picture for placing a shot of these points: where it cannot go is forbidden.
    QImage Placing(const QImage& picture, int points) const {
        QImage image = picture;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const Zone zone = ZoneAt(x, y);
                if (zone == Zone::Out || (zone == Zone::Two) == (points == 2)) continue;
                image.setPixel(x, y, image.pixel(x, y) == kLine ? kOut : kForbidden);
            }
        return image;
    }

private:
    Zone ZoneAt(int px, int py) const {
        return ZoneOf((px + 0.5) / kPixelsPerMetre - kMargin, (py + 0.5) / kPixelsPerMetre - kMargin);
    }

    void DrawLines(QPainter& p) const {
        QPen line{QColor(kLine), kLineWidth};
        line.setCapStyle(Qt::FlatCap);
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        const double cx = CentreX();
        const double half = kLineWidth / kPixelsPerMetre / 2;
        // boundary and halfway line
        p.drawLine(At(0, half), At(c.width, half));
        p.drawLine(At(half, 0), At(half, c.halfLength + kMargin));
        p.drawLine(At(c.width - half, 0), At(c.width - half, c.halfLength + kMargin));
        p.drawLine(At(0, c.halfLength), At(c.width, c.halfLength));
        // centre circle, this half and the other
        p.drawEllipse(At(cx, c.halfLength), Px(c.circleRadius - half), Px(c.circleRadius - half));
        // three-point line: straight in the corners, then the arc
        const double r = c.threeRadius - half;
        const double straight = cx - c.cornerFromSide - half;
        const double breakY = c.rimFromBase + std::sqrt(r * r - straight * straight);
        p.drawLine(At(c.cornerFromSide + half, 0), At(c.cornerFromSide + half, breakY));
        p.drawLine(At(c.width - c.cornerFromSide - half, 0), At(c.width - c.cornerFromSide - half, breakY));
        // angles as Qt counts them: from three o'clock, counter-clockwise; the arc runs below the ring
        const double theta = qRadiansToDegrees(std::atan2(breakY - c.rimFromBase, straight));
        QPainterPath arc;
        const QRectF arcBox(At(cx - r, c.rimFromBase - r), At(cx + r, c.rimFromBase + r));
        arc.arcMoveTo(arcBox, -theta);
        arc.arcTo(arcBox, -theta, -(180 - 2 * theta));
        p.drawPath(arc);
        // the key, the free-throw line and circle (its half inside the key dashed)
        const double kl = cx - c.keyWidth / 2 + half;
        const double kr = cx + c.keyWidth / 2 - half;
        const double ft = c.keyLength - half;
        p.drawLine(At(kl, 0), At(kl, ft));
        p.drawLine(At(kr, 0), At(kr, ft));
        p.drawLine(At(kl, ft), At(kr, ft));
        const QRectF ftBox(At(cx - c.circleRadius + half, ft - c.circleRadius + half),
                           At(cx + c.circleRadius - half, ft + c.circleRadius - half));
        p.drawArc(ftBox, 180 * 16, 180 * 16);
        QPen dashed = line;
        dashed.setDashPattern({4, 3});
        p.setPen(dashed);
        p.drawArc(ftBox, 0, 180 * 16);
        p.setPen(line);
        // lane marks outside the key
        for (const double mark : c.laneMarks) {
            p.drawLine(At(kl - 0.15, mark), At(kl - half, mark));
            p.drawLine(At(kr + half, mark), At(kr + 0.15, mark));
        }
        // no-charge semicircle with its short straight ends, backboard and ring
        const double nc = c.noChargeRadius + half;
        const QRectF ncBox(At(cx - nc, c.rimFromBase - nc), At(cx + nc, c.rimFromBase + nc));
        p.drawArc(ncBox, 180 * 16, 180 * 16);
        p.drawLine(At(cx - nc, c.boardFromBase), At(cx - nc, c.rimFromBase));
        p.drawLine(At(cx + nc, c.boardFromBase), At(cx + nc, c.rimFromBase));
        QPen board{QColor(kLine), 3};
        board.setCapStyle(Qt::FlatCap);
        p.setPen(board);
        p.drawLine(At(cx - c.boardWidth / 2, c.boardFromBase), At(cx + c.boardWidth / 2, c.boardFromBase));
        p.setPen(QPen(QColor(kRim), 2));
        p.drawLine(At(cx, c.boardFromBase), At(cx, c.rimFromBase - 0.225));
        p.drawEllipse(At(cx, c.rimFromBase), Px(0.225), Px(0.225));
    }

    const Court& c;
};

// --- GIF writing (LZW, as GIF89a lays it out) -------------------------------------------------------

class BitWriter {
public:
    void Put(int code, int size) {
        m_accumulator |= quint32(code) << m_bits;
        m_bits += size;
        while (m_bits >= 8) {
            m_bytes.append(char(m_accumulator & 0xff));
            m_accumulator >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray Finish() {
        if (m_bits > 0) m_bytes.append(char(m_accumulator & 0xff));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_accumulator = 0;
    int m_bits = 0;
};

QByteArray LzwEncode(const std::vector<quint8>& pixels, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    std::vector<std::array<qint16, 256>> table(4096);
    const auto reset = [&table] {
        for (auto& row : table)
            row.fill(-1);
    };
    reset();
    BitWriter out;
    int size = minCodeSize + 1;
    int next = clear + 2;
    int emittedSinceClear = 0;
    out.Put(clear, size);
    int prefix = pixels[0];
    for (size_t i = 1; i < pixels.size(); ++i) {
        const int k = pixels[i];
        if (table[prefix][k] >= 0) {
            prefix = table[prefix][k];
            continue;
        }
        out.Put(prefix, size);
        ++emittedSinceClear;
        table[prefix][k] = qint16(next);
        // the reader grows its codes when its next free code reaches the limit
        if (next >= (1 << size) && size < 12) ++size;
        ++next;
        if (next == 4096) {
            out.Put(clear, size);
            reset();
            size = minCodeSize + 1;
            next = clear + 2;
            emittedSinceClear = 0;
        }
        prefix = k;
    }
    out.Put(prefix, size);
    // reading that last code, the reader adds one more entry and may grow its codes before the end code
    if (emittedSinceClear > 0 && next >= (1 << size) && size < 12) ++size;
    out.Put(end, size);
    return out.Finish();
}

QByteArray GifOf(const QImage& source) {
    // the palette: every colour the picture uses, in order of first use
    std::vector<QRgb> palette;
    std::vector<quint8> pixels;
    pixels.reserve(size_t(source.width()) * size_t(source.height()));
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) {
            const QRgb rgb = source.pixel(x, y) | 0xff000000u;
            auto it = std::find(palette.begin(), palette.end(), rgb);
            if (it == palette.end()) {
                if (palette.size() == 256) qFatal("more than 256 colours");
                palette.push_back(rgb);
                it = palette.end() - 1;
            }
            pixels.push_back(quint8(it - palette.begin()));
        }
    int bits = 1;
    while ((1 << bits) < int(palette.size()))
        ++bits;
    palette.resize(size_t(1) << bits, qRgb(0, 0, 0));

    QByteArray gif("GIF89a");
    const auto le16 = [&gif](int value) {
        gif.append(char(value & 0xff));
        gif.append(char((value >> 8) & 0xff));
    };
    le16(source.width());
    le16(source.height());
    gif.append(char(0x80 | ((bits - 1) << 4) | (bits - 1)));
    gif.append(char(0)); // background colour
    gif.append(char(0)); // square pixels
    for (const QRgb rgb : palette) {
        gif.append(char(qRed(rgb)));
        gif.append(char(qGreen(rgb)));
        gif.append(char(qBlue(rgb)));
    }
    gif.append(char(0x2c));
    le16(0);
    le16(0);
    le16(source.width());
    le16(source.height());
    gif.append(char(0)); // no local colour table, not interlaced
    const int minCodeSize = qMax(2, bits);
    gif.append(char(minCodeSize));
    const QByteArray data = LzwEncode(pixels, minCodeSize);
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        gif.append(char(block.size()));
        gif.append(block);
    }
    gif.append(char(0)); // end of the image's data
    gif.append(char(0x3b));
    return gif;
}

void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
}

void WriteGif(const QString& name, const QImage& image) {
    WriteFile(name, GifOf(image));
    // what Qt reads back must be the picture, pixel for pixel
    const QImage back(name);
    if (back.size() != image.size()) qFatal("%s does not read back", qPrintable(name));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((back.pixel(x, y) | 0xff000000u) != (image.pixel(x, y) | 0xff000000u))
                qFatal("%s differs at %d,%d", qPrintable(name), x, y);
}

// --- shot symbols -------------------------------------------------------------------------------------

// Made: a filled disc; missed: a cross. The symbol being placed carries a white halo so it stands out
// among the shots already there.
QByteArray Symbol(bool made, bool readOnly, const QString& colour) {
    QString body;
    if (made) {
        if (!readOnly) body += QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"47\" fill=\"white\"/>");
        body += QStringLiteral("<circle cx=\"50\" cy=\"50\" r=\"%1\" fill=\"%2\" stroke=\"#202020\" "
                               "stroke-width=\"6\"/>")
                    .arg(readOnly ? 44 : 38)
                    .arg(colour);
    } else {
        const QString cross = QStringLiteral("M18 18 L82 82 M82 18 L18 82");
        if (!readOnly)
            body += QStringLiteral(
                        "<path d=\"%1\" stroke=\"white\" stroke-width=\"34\" stroke-linecap=\"round\"/>")
                        .arg(cross);
        body +=
            QStringLiteral("<path d=\"%1\" stroke=\"#202020\" stroke-width=\"26\" stroke-linecap=\"round\"/>"
                           "<path d=\"%1\" stroke=\"%2\" stroke-width=\"16\" stroke-linecap=\"round\"/>")
                .arg(cross, colour);
    }
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\" width=\"100\" "
                          "height=\"100\">%1</svg>\n")
        .arg(body)
        .toUtf8();
}

void WriteSymbols(const QString& folder, const QString& madeColour, const QString& missedColour) {
    QDir().mkpath(folder);
    for (const bool readOnly : {false, true}) {
        const QString suffix = readOnly ? QStringLiteral("_ro.svg") : QStringLiteral(".svg");
        WriteFile(folder + QStringLiteral("/ok") + suffix, Symbol(true, readOnly, madeColour));
        WriteFile(folder + QStringLiteral("/ko") + suffix, Symbol(false, readOnly, missedColour));
    }
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <images folder>\n", argv[0]);
        return 2;
    }
    const QString images = QString::fromLocal8Bit(argv[1]);
    for (const Court* court : {&kStandard, &kProfessional}) {
        const QString folder = images + QLatin1Char('/') + QLatin1String(court->folder);
        QDir().mkpath(folder);
        const Drawing drawing(*court);
        const QImage picture = drawing.Picture();
        WriteGif(folder + QStringLiteral("/Shooting_map.gif"), picture);
        WriteGif(folder + QStringLiteral("/Shooting_map_2.gif"), drawing.Placing(picture, 2));
        WriteGif(folder + QStringLiteral("/Shooting_map_3.gif"), drawing.Placing(picture, 3));
    }
    WriteSymbols(images, QStringLiteral("#1faa3c"), QStringLiteral("#e02424"));
    const struct {
        const char* folder;
        const char* colour;
    } quarters[] = {
        {"1T", "#1e6fd9"}, {"2T", "#f08c00"}, {"3T", "#8e3bd1"}, {"4T", "#0a9a8a"}, {"S", "#d81b60"}};
    for (const auto& quarter : quarters)
        WriteSymbols(images + QLatin1Char('/') + QLatin1String(quarter.folder), QLatin1String(quarter.colour),
                     QLatin1String(quarter.colour));
    return 0;
}
