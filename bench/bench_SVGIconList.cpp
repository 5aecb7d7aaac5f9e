// Painting the shared 24-pixel action list through the SVG image list against Qt Svg's own render of
// the same parsed documents, and whether painting ever parses again.

#include "BenchRuns.h"

#include "controls/base/NVXIconResources.h"
#include "controls/icons/SVGPictoList.h"
#include "controls/icons/VectorSVGFactory.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The action list's icons in index order, repeats included.
const char* const kActionIcons =
    "arrow-left-circle arrow-right-circle star star-circle newspaper content-cut content-copy content-paste "
    "undo "
    "redo window-close note-outline folder-download content-save file-find file-check help-circle-outline "
    "magnify "
    "magnify-plus-cursor printer view-grid card-bulleted-settings view-comfy card-text "
    "sort-alphabetical-variant "
    "sort-descending sort-numeric-variant sort-descending folder-upload desktop-tower desktop-tower "
    "folder-star "
    "view-comfy file-import file-export cellphone cell_phone file-remove file-restore case-sensitive-alt "
    "home "
    "content-duplicate content-duplicate folder-multiple folder-move folder-star folder-open alphabetical "
    "calendar-edit wrench alarm-note reload email-open open-in-new file-multiple alpha power-cycle "
    "key-variant "
    "cancel file-pdf disc-player power printer-alert format-font-size-increase format-font-size-decrease "
    "book-alphabet arrow-down-drop-circle arrow-up-drop-circle skip-previous-circle skip-next-circle cancel "
    "check "
    "door-open card-bulleted-settings card-text card-bulleted-settings-outline magnify-minus magnify-plus "
    "skip-previous-circle-outline arrow-left-drop-circle-outline arrow-right-drop-circle-outline "
    "skip-next-circle-outline file-question check-bold close arrow-up-bold arrow-down-bold check-bold note "
    "folder-download printer undo content-cut content-copy content-paste format-bold format-italic "
    "format-underline format-align-left format-align-center format-align-right format-list-bulleted-square "
    "printer-alert cog hand-right cog-box broom arrow-left-bold arrow-right-bold plus-box "
    "arrow-left-bold-box-outline arrow-right-bold-box-outline checkbox-marked-outline close-box-outline "
    "arrow-left-bold-circle table-large arrow-left-bold-box table-edit help-circle-outline power-cycle "
    "newspaper "
    "file-multiple file-remove key-variant undo-variant redo-variant close-octagon flash file-table "
    "move-resize-variant refresh reply printer-settings file-swap file-word file-pdf whole-page page-width "
    "dashboard web web-box file file-excel image";

// kSize is at once the list's icon size, the side of the image and the side of the cell painted
// into, so nothing is drawn at another scale.
constexpr int kSize = 24;
constexpr int kRounds = 9;
// The times printed are for a whole round, which is this many passes over all the icons, not for
// one icon.
constexpr int kPassesPerRound = 20;

// A missing icon ends the program with status 1, because leaving it out would change the work
// being measured.
QByteArray resourceBytes(const QString& name) {
    QFile file(NVXIconResources::SvgResource(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing icon %s\n", qPrintable(name));
        std::exit(1);
    }
    return file.readAll();
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    NVXIconResources::EnsureLoaded();
    // The pieces of the literal end in blanks that join them into one string. Empty parts are
    // skipped, since an empty name would be looked up as an icon.
    const QStringList names = QString::fromLatin1(kActionIcons).split(u' ', Qt::SkipEmptyParts);

    TSVGPictoList list;
    list.SetSize(kSize);
    // Held by pointer because a QSvgRenderer is a QObject and can be neither copied nor moved into
    // the vector.
    std::vector<std::unique_ptr<QSvgRenderer>> renderers;
    list.BeginUpdate();
    for (const QString& name : names) {
        const QByteArray bytes = resourceBytes(name);
        // Both sides get the same bytes, the list as decoded text and the renderer as they are. A
        // repeated name gets a new object on both sides too, so the two hold equally many entries
        // in the same order.
        ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
        svg->SetSource(QString::fromUtf8(bytes));
        list.Add(svg, name);
        renderers.push_back(std::make_unique<QSvgRenderer>(bytes));
    }
    list.EndUpdate();

    // Premultiplied ARGB is a format QPainter's raster engine handles quickly. Icons pile up in
    // the one cell without clearing, which is enough here because the pixels are not read back.
    QImage target(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    const QRect cell(0, 0, kSize, kSize);
    // The painter is opened inside the round, here and in plainRender, so both sides bear that
    // cost once a round. This side draws every icon enabled.
    const auto throughList = [&] {
        QPainter painter(&target);
        for (int pass = 0; pass < kPassesPerRound; ++pass)
            for (int i = 0; i < list.Count(); ++i)
                list.Draw(painter, cell, i, true);
    };
    const auto plainRender = [&] {
        QPainter painter(&target);
        // A new QPainter starts with Antialiasing off, so it is asked for here, once a round and
        // ahead of the loops.
        painter.setRenderHint(QPainter::Antialiasing);
        for (int pass = 0; pass < kPassesPerRound; ++pass)
            for (const auto& renderer : renderers)
                renderer->render(&painter, QRectF(cell));
    };
    // One unmeasured round of each comes first, so that work done on first use stays out of the
    // figures.
    throughList();
    plainRender();
    const BenchRuns::Spread own = BenchRuns::timeRounds(kRounds, throughList);
    const BenchRuns::Spread plain = BenchRuns::timeRounds(kRounds, plainRender);
    std::printf("%d icons at %d px, %d passes a round (ms a round)\n", int(names.size()), kSize,
                kPassesPerRound);
    std::printf("%s", qPrintable(BenchRuns::ratioLine("list Draw", own, "QSvgRenderer::render", plain)));

    // Ten thousand paints, enabled, disabled and coloured, must find every document parsed already.
    const qint64 parses = TVectorSVG::ParseCount();
    {
        // The index wraps round the list while every third paint (0, 3, 6 and so on) is drawn
        // disabled, 3,334 of the 10,000. The rounds above drew enabled icons only, so a parse
        // brought on by the disabled look would show up here.
        QPainter painter(&target);
        for (int paint = 0; paint < 10000; ++paint)
            list.Draw(painter, cell, paint % list.Count(), paint % 3 != 0);
    }
    // The counter is static, so the difference from the value taken before the loop is what
    // counts. It is printed for the reader and does not alter the exit status.
    std::printf("10000 paints parsed %lld documents again\n", TVectorSVG::ParseCount() - parses);
    return 0;
}
