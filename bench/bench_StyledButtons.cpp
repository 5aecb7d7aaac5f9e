// Styled buttons against Qt's own push buttons under Fusion: painting a window of 1,000 buttons in
// mixed states into an image, and restyling a window of 500 (a style switch against setPalette).
#include "BenchRuns.h"
#include "WidgetBenchMain.h"
#include "WidgetPaint.h"

#include "controls/style/StyleServices.h"
#include "controls/buttons/StyledButton.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTextStream>

#include <memory>

namespace {

constexpr int Rounds = 15;
constexpr int Columns = 25;
constexpr QSize ButtonSize(90, 28);

// Each row is handed to the TStyledButton constructor in this order. The rows are cycled by
// std::size, so one can be added without touching the loop.
const char* const Families[][3] = {
    {"Classic", "System", "Normal"},    {"Classic", "Charcoal Ember", "Normal"},
    {"Semantic", "Warning", "Normal"},  {"Semantic", "Primary", "Outline"},
    {"Tonal-Dark", "Green", "Stroked"}, {"Basic-Colors", "clYellow", "Normal"}};

// Used by both windows, so their layouts match. Button 57 falls in column 7 of row 2, at x = 7 *
// 94 = 658 and y = 2 * 32 = 64.
QPoint placeOf(int i) {
    return {(i % Columns) * (ButtonSize.width() + 4), (i / Columns) * (ButtonSize.height() + 4)};
}

// Button i: one of the families, and every fifth disabled, every seventh down, every third hot.
std::unique_ptr<QWidget> styledWindow(int count) {
    // The window is the parent of its buttons and deletes them, hence the plain new below.
    auto window = std::make_unique<QWidget>();
    for (int i = 0; i < count; ++i) {
        const auto& style = Families[i % std::size(Families)];
        auto* b = new TStyledButton(window.get(), QLatin1String(style[0]), QLatin1String(style[1]),
                                    QLatin1String(style[2]));
        b->setText(QStringLiteral("Button %1").arg(i));
        b->setGeometry(QRect(placeOf(i), ButtonSize));
        // The three conditions are independent and can meet on one button: number 104 is disabled,
        // down and hot.
        if (i % 5 == 4) b->setEnabled(false);
        if (i % 7 == 6) b->Render().SetState(bsDown);
        if (i % 3 == 2) b->Render().MouseEnter();
    }
    // The extra row makes room for a last row that is partly filled. With 1,000 buttons the height
    // is 41 * 32 = 1,312, the lowest row being empty.
    window->resize(Columns * (ButtonSize.width() + 4), (count / Columns + 1) * (ButtonSize.height() + 4));
    return window;
}

// Count, places, texts and the rhythm of states repeat styledWindow; a change to one belongs in
// the other, or the ratio compares different work.
std::unique_ptr<QWidget> plainWindow(int count) {
    auto window = std::make_unique<QWidget>();
    for (int i = 0; i < count; ++i) {
        auto* b = new QPushButton(QStringLiteral("Button %1").arg(i), window.get());
        b->setGeometry(QRect(placeOf(i), ButtonSize));
        if (i % 5 == 4) b->setEnabled(false);
        if (i % 7 == 6) b->setDown(true);
        // Qt's styles take the hot look from this attribute, so no pointer has to be over the
        // button.
        if (i % 3 == 2) b->setAttribute(Qt::WA_UnderMouse);
    }
    window->resize(Columns * (ButtonSize.width() + 4), (count / Columns + 1) * (ButtonSize.height() + 4));
    return window;
}

int run() {
    QTextStream out(stdout);
    TStyleServices& services = TStyleServices::Instance();
    const QString styles[] = {QStringLiteral("Charcoal Ember"), QStringLiteral("Surf")};

    BenchRuns::Spread styledPaint, plainPaint, styledRestyle, plainRestyle;
    {
        // The block destroys this window before the plain one is built.
        const auto window = styledWindow(1000);
        styledPaint = WidgetPaint::PaintRounds(*window, Rounds);
    }
    {
        const auto window = plainWindow(1000);
        plainPaint = WidgetPaint::PaintRounds(*window, Rounds);
    }
    {
        // a style switch: the application's palette and every following button's looks
        const auto window = styledWindow(500);
        window->show();
        auto* following = window->findChild<TStyledButton*>();
        int n = 0;
        // Alternating between two styles makes every round a real change of style.
        styledRestyle = BenchRuns::timeRounds(Rounds, [&] { services.SetActiveStyle(styles[n++ % 2]); });
        // the switch must have reached the buttons, or the figure says nothing
        const TColor before = following->Render().ButtonStyleNormal().ButtonColor();
        // Whatever the number of rounds, n % 2 now names the style that is not active, so the
        // colour is compared across one more switch.
        services.SetActiveStyle(styles[n % 2]);
        if (following->Render().ButtonStyleNormal().ButtonColor() == before) {
            out << "a style switch left the following buttons as they were\n";
            return 1;
        }
        // Put back outside the timing, so the plain window below is not built under one of the two
        // test styles.
        services.SetActiveStyle(QStringLiteral("System"));
    }
    {
        const auto window = plainWindow(500);
        window->show();
        // Looked up once beforehand, which keeps the search out of the measured time.
        const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        int n = 0;
        plainRestyle = BenchRuns::timeRounds(Rounds, [&] {
            // Fetching the palette is part of the round, once for all 500 buttons.
            const QPalette palette = services.StylePalette(styles[n++ % 2]);
            for (QPushButton* b : buttons)
                b->setPalette(palette);
        });
    }

    out << "styled buttons against QPushButton under Fusion, " << Rounds << " rounds, milliseconds\n";
    out << BenchRuns::ratioLine("paint 1,000 styled", styledPaint, "1,000 QPushButton", plainPaint);
    out << BenchRuns::ratioLine("restyle 500 styled", styledRestyle, "setPalette on 500", plainRestyle);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    return WidgetBenchMain::exec(argc, argv, run);
}
