// The side menu's category bar against Qt's own list: painting a bar of 5 categories of 10 items
// each, pictures included, against a QListWidget of the same 50 entries with icons, both under Fusion.
#include "BenchRuns.h"
#include "WidgetBenchMain.h"
#include "WidgetPaint.h"

#include "controls/base/NVXActions.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/base/NVXIconResources.h"
#include "controls/icons/SVGInterfaces.h"
#include "controls/icons/SVGPictoList.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QTextStream>

#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 30;
constexpr int Categories = 5;
constexpr int ItemsPerCategory = 10;
// Tall enough for every item of both, so that both paint all 50.
constexpr QSize WindowSize(240, 2200);

const char* const IconNames[] = {"file",       "folder-open", "content-save", "account", "chart-bar",
                                 "basketball", "cog",         "help-circle",  "printer", "history"};

void loadIcons(TSVGPictoList& list) {
    list.SetSize(24);
    list.BeginUpdate();
    for (const char* name : IconNames) {
        QFile file(NVXIconResources::SvgResource(QLatin1String(name)));
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "missing icon " << name << "\n";
            std::exit(1);
        }
        const ISVGRef svg = SVGInterfaces::SharedSVGFactory().NewSvg();
        svg->LoadFromStream(file);
        list.Add(svg, QLatin1String(name));
    }
    list.EndUpdate();
}

QString captionOf(int category, int item) {
    return QStringLiteral("Command %1.%2").arg(category + 1).arg(item + 1);
}

int run() {
    NVXIconResources::EnsureLoaded();
    TSVGPictoList icons;
    loadIcons(icons);

    BenchRuns::Spread barPaint, listPaint;
    {
        TNVCategoryButtons bar;
        bar.SetImages(&icons);
        std::vector<std::unique_ptr<TAction>> actions;
        for (int c = 0; c < Categories; ++c) {
            TButtonCategory* category = bar.Categories().Add();
            category->SetCaption(QStringLiteral("Category %1").arg(c + 1));
            for (int i = 0; i < ItemsPerCategory; ++i) {
                auto action = std::make_unique<TAction>(captionOf(c, i));
                action->SetImageIndex(i);
                category->Items().Add()->SetAction(action.get());
                actions.push_back(std::move(action));
            }
        }
        // one item of each kind of state, as a side menu in use shows them
        bar.SetSelectedItem(bar.Categories().Items(0)->Items().Items(1));
        actions[2]->setEnabled(false);
        bar.resize(WindowSize);
        bar.show();
        QApplication::processEvents(); // the scroll bar leaves once the shown size is laid out
        if (bar.verticalScrollBar()->maximum() != 0 || bar.verticalScrollBar()->isVisible()) {
            QTextStream(stderr) << "the bar does not show all its items\n";
            return 1;
        }
        barPaint = WidgetPaint::PaintRounds(bar, Rounds);
    }
    {
        QListWidget list;
        list.setIconSize(QSize(24, 24));
        for (int c = 0; c < Categories; ++c)
            for (int i = 0; i < ItemsPerCategory; ++i)
                new QListWidgetItem(NVXImageProvider::Icon(&icons, i), captionOf(c, i), &list);
        list.item(1)->setSelected(true);
        list.resize(WindowSize);
        list.show();
        QApplication::processEvents();
        listPaint = WidgetPaint::PaintRounds(list, Rounds);
    }

    QTextStream out(stdout);
    out << "category bar (5 x 10 items) against QListWidget (50 items with icons) under Fusion, " << Rounds
        << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("paint category bar", barPaint, "QListWidget", listPaint);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
