#pragma once

#include "app/config/QXConfig.h"
#include "app/live/FStatGrid.h"
#include "controls/style/StyleCatalogue.h"
#include "model/EngineFixture.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QPoint>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QToolTip>
#include <QWidget>

// What the tests of the live-game panels share: the model with English texts, the user's preferences
// in a folder of the test's own (so the colours are the default ones), the installation's pictures
// from the source tree, and a way to look at a panel.
namespace PanelFixture {

inline QString SourceImagesPath() {
    return QDir::cleanPath(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Images")) + u'/';
}

// Set up once per test program, before anything reads the preferences.
class PanelTest : public ModelFixture::ModelTest {
protected:
    PanelTest() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_preferences.path());
        // a style chosen once: the main window's first pass then asks for none
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                  QStringLiteral("Courtlog"))
            .setValue(QStringLiteral("Style"), StyleCatalogue::DefaultStyleName());
        MScoring::SetImagesPathProvider([] { return SourceImagesPath(); });
    }
    ~PanelTest() override { MScoring::SetImagesPathProvider({}); }

private:
    QTemporaryDir m_preferences;
};

// With COURTLOG_RENDER_DIR set, the widget as shown is written there as "<name>.png" for a person to
// look at; otherwise nothing.
inline void Render(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("COURTLOG_RENDER_DIR");
    if (!folder.isEmpty()) widget->grab().save(folder + u'/' + name + QStringLiteral(".png"));
}

// What the pointer resting on the widget at that place shows in a tooltip; empty when it shows none.
// A tooltip that has been shown fades out slowly: it is put away at once, so that what is read is
// what this place shows.
inline QString HoveredTip(QWidget& widget, const QPoint& at) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel")) top->hide();
    // the test's screen cannot raise a window, and says so for every tooltip: that is no finding, and
    // would crowd the findings out of the test's report
    static QtMessageHandler report = nullptr;
    report =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.endsWith(QLatin1String("does not support raise()"))) report(type, context, text);
        });
    QHelpEvent hover(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &hover);
    qInstallMessageHandler(report);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// Whether a figure's cell reads as the scout sees it: its text drawn whole, or cut short with "…" and
// told whole by its tooltip; either way inside the cell, in a font read at a glance. Empty when it
// reads, else what does not.
inline QString FigureReads(TFitLabel& cell) {
    const QString whole = cell.text();
    const QString shown = cell.ShownText();
    const QFont font = cell.FittedFont();
    const int pixels = QFontInfo(font).pixelSize();
    const QString where = QStringLiteral("%1 \"%2\" shown \"%3\" at %4 px in %5 x %6: ")
                              .arg(cell.objectName(), whole, shown)
                              .arg(pixels)
                              .arg(cell.width())
                              .arg(cell.height());
    if (pixels < qMin(FStatGrid::ReadablePixels, QFontInfo(cell.font()).pixelSize()))
        return where + QStringLiteral("too small to read");
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(shown) > cell.contentsRect().width() || metrics.ascent() > cell.height())
        return where + QStringLiteral("larger than its cell");
    if (shown == whole) return QString();
    if (!shown.endsWith(QChar(0x2026)) || !whole.startsWith(shown.chopped(1)))
        return where + QStringLiteral("cut without \"…\"");
    QHelpEvent hover(QEvent::ToolTip, cell.rect().center(), cell.mapToGlobal(cell.rect().center()));
    QApplication::sendEvent(&cell, &hover);
    const QString told = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    if (!told.split(u'\n').contains(whole)) return where + QStringLiteral("tooltip \"%1\"").arg(told);
    return QString();
}

} // namespace PanelFixture
