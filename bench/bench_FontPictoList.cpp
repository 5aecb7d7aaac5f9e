// Rebuilding an icon-font list of 43 glyphs at 36 pixels, against drawing the same glyphs with plain
// QPainter::drawText into pictures of that size. Prints the least, median and greatest time of the
// rounds and the ratios.
#include "BenchRuns.h"
#include "WidgetBenchMain.h"

#include "controls/icons/FontPictoList.h"
#include "controls/base/NVXIconResources.h"

#include <QFile>
#include <QPainter>
#include <QTextStream>

#include <vector>

namespace {
constexpr int Rounds = 30;
constexpr int Glyphs = 43;
constexpr int Size = 36;

// How many of the pictures have something drawn: a rebuild that draws nothing is not measured.
int inked(const std::vector<QPixmap>& pictures) {
    int count = 0;
    for (const QPixmap& picture : pictures) {
        const QImage image = picture.toImage();
        bool any = false;
        for (int y = 0; y < image.height() && !any; ++y)
            for (int x = 0; x < image.width() && !any; ++x)
                any = qAlpha(image.pixel(x, y)) > 0;
        count += any ? 1 : 0;
    }
    return count;
}

int run() {
    QTextStream out(stdout);
    if (!NVXIconResources::EnsureLoaded()) {
        out << "the icon font could not be loaded\n";
        return 1;
    }

    QFile names(QStringLiteral(":/icons/mdi/names.txt"));
    if (!names.open(QIODevice::ReadOnly)) return 1;
    TFontPictoList list;
    list.SetFontName(NVXIconResources::IconFontFamily());
    list.SetSize(Size);
    std::vector<QString> glyphs;
    for (const QByteArray& line : names.readAll().split('\n')) {
        const QString name = QString::fromLatin1(line.trimmed());
        const char32_t point = NVXIconResources::CodePoint(name);
        if (point == 0 || int(glyphs.size()) == Glyphs) continue;
        list.AddIcon(int(point), name, QString());
        glyphs.push_back(QString::fromUcs4(&point, 1));
    }

    // Warm both up once: the font's glyph cache is shared and filled by whoever draws first.
    list.RecreateBitmaps();
    const BenchRuns::Spread rebuild = BenchRuns::timeRounds(Rounds, [&] { list.RecreateBitmaps(); });

    QFont font(NVXIconResources::IconFontFamily());
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(Size);
    std::vector<QPixmap> plainImages;
    const auto drawPlain = [&] {
        plainImages.clear();
        for (const QString& glyph : glyphs) {
            QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                painter.setRenderHint(QPainter::TextAntialiasing);
                painter.setFont(font);
                painter.setPen(Qt::black);
                painter.drawText(image.rect(), Qt::AlignCenter, glyph);
            }
            plainImages.push_back(QPixmap::fromImage(image));
        }
    };
    drawPlain();
    const BenchRuns::Spread plain = BenchRuns::timeRounds(Rounds, drawPlain);

    if (inked(list.Images()) != Glyphs || inked(plainImages) != Glyphs) {
        out << "the list drew " << inked(list.Images()) << " glyphs, plain drawing " << inked(plainImages)
            << "\n";
        return 1;
    }
    out << Glyphs << " glyphs at " << Size << " px, " << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("list rebuild", rebuild, "plain drawText", plain);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
