/*
 * Turns the colours of a catalogue entry into a Qt palette and hands that palette to the
 * application or to a single widget. Names pass through entryOf first, so an unknown one becomes
 * the default style and a known one takes the catalogue's spelling. StylePalette builds a palette
 * on first request and keeps it under that spelling. A widget's own style lives in a dynamic
 * property on the widget itself, and StyleNameOf climbs the parents to find the one that applies.
 * Contrast helpers replace text colours that would not read on their background.
 */
#include "controls/style/StyleServices.h"

#include "core/NVGraphicUtils.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>
#include <memory>

namespace {

// The dynamic property holding a widget's own style name.
constexpr const char* StyleNameProperty = "courtlogStyleName";

// The empty palette means that a system colour would resolve against Qt's default palette, not
// against the style being built, so catalogue colours are best plain RGB.
QColor qcolor(TColor color) {
    return NVGraphicUtils::ColorToQColor(color, QPalette());
}

// Averages red, green and blue separately; alpha is not carried over, so the result is opaque.
QColor halfway(const QColor& a, const QColor& b) {
    const auto mid = [](int x, int y) { return MulDiv(x + y, 1, 2); };
    return QColor(mid(a.red(), b.red()), mid(a.green(), b.green()), mid(a.blue(), b.blue()));
}

// Relative luminance from 0 for black to 1 for white: channels are made linear before weighting,
// and the weights add up to 1.
double luminance(const QColor& c) {
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

} // namespace

namespace StyleServices {

// The order of the arguments does not matter. White on black gives 1.05 / 0.05 = 21, equal colours
// give 1.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// White on #808080 reaches only about 3.9, below 4.5, so black with about 5.3 is returned instead.
QColor ReadableOn(const QColor& text, const QColor& background) {
    if (ContrastRatio(text, background) >= ReadableContrast) return text;
    const QColor black(Qt::black), white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

// Base changes in all colour groups, but the Disabled text keeps the colour the palette already
// had.
void SetReadableBase(QPalette& palette, const QColor& base, const QColor& text) {
    palette.setColor(QPalette::Base, base);
    const QColor readable = ReadableOn(text, base);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Text, readable);
}

QPalette BuildPalette(const TStyleCatalogueEntry& entry) {
    using namespace ButtonStylesAttributes;
    if (entry.Name == StyleCatalogue::SystemStyleName()) {
        // The created style belongs to the caller; the palette is returned by value and outlives
        // it.
        const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        return fusion ? fusion->standardPalette() : QPalette();
    }
    const bool dark = entry.PaletteType == ttDark;
    const QColor button = qcolor(entry.ButtonColor);
    // A dark window is a shade darker than its buttons: where a style's buttons have no border of their
    // own colour, a window of the button colour would leave only their captions to be seen.
    const QColor window =
        qcolor(dark ? DarkerColor(entry.ButtonColor, 20) : LighterColor(entry.ButtonColor, 80));
    const QColor base = dark ? qcolor(DarkerColor(entry.ButtonColor, 35)) : QColor(Qt::white);
    const QColor text = dark ? qcolor(entry.FontColor) : QColor(Qt::black);
    const QColor highlight = qcolor(entry.BorderHotColor);
    const QColor highlighted = IsLightColor(entry.BorderHotColor) ? QColor(Qt::black) : QColor(Qt::white);

    // The named roles below overwrite what this constructor derived, so they have to follow it.
    QPalette palette(button, window); // the bevel shades (light, mid, dark, shadow) follow the button
    const auto all = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::All, role, color);
    };
    // This helper writes the Disabled group too, which is why the disabled text colours are set
    // last.
    all(QPalette::Window, window);
    all(QPalette::WindowText, text);
    all(QPalette::Base, base);
    all(QPalette::AlternateBase, dark ? qcolor(DarkerColor(entry.ButtonColor, 28)) : window);
    all(QPalette::Text, text);
    all(QPalette::Button, button);
    all(QPalette::ButtonText, ReadableOn(qcolor(entry.FontColor), button));
    all(QPalette::Highlight, highlight);
    all(QPalette::HighlightedText, highlighted);
    all(QPalette::Link, highlight);
    all(QPalette::LinkVisited, highlight);
    all(QPalette::ToolTipBase, dark ? qcolor(LighterColor(entry.ButtonColor, 15)) : QColor(0xff, 0xff, 0xe1));
    // Reads back the tool tip background, so that must be set first.
    all(QPalette::ToolTipText, ReadableOn(text, palette.color(QPalette::Active, QPalette::ToolTipBase)));
    all(QPalette::PlaceholderText, halfway(text, base));
    // disabled texts lie halfway to their background
    palette.setColor(QPalette::Disabled, QPalette::WindowText, halfway(text, window));
    palette.setColor(QPalette::Disabled, QPalette::Text, halfway(text, base));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     halfway(palette.color(QPalette::Active, QPalette::ButtonText), button));
    return palette;
}

} // namespace StyleServices

TStyleServices& TStyleServices::Instance() {
    static TStyleServices* services = new TStyleServices; // lives to the end of the process, as the styles
    return *services;
}

QStringList TStyleServices::StyleNames() const {
    QStringList names;
    for (const TStyleCatalogueEntry& entry : StyleCatalogue::Entries())
        names << entry.Name;
    return names;
}

// The default style must itself be in the catalogue, since its entry is dereferenced without a
// test.
const TStyleCatalogueEntry& TStyleServices::entryOf(const QString& name) const {
    const TStyleCatalogueEntry* entry = StyleCatalogue::Find(name);
    return entry ? *entry : *StyleCatalogue::Find(StyleCatalogue::DefaultStyleName());
}

QString TStyleServices::SetActiveStyle(const QString& name) {
    m_active = entryOf(name).Name;
    // Without a GUI application the style is still recorded and announced. The palette is set
    // before the signal, so receivers already see the new one.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setPalette(StylePalette(m_active));
    emit styleChanged(m_active);
    return m_active;
}

QString TStyleServices::WidgetStyleName(const QWidget* widget) const {
    return widget ? widget->property(StyleNameProperty).toString() : QString();
}

void TStyleServices::SetWidgetStyleName(QWidget* widget, const QString& name) {
    if (!widget) return;
    if (name.isEmpty()) {
        // An invalid QVariant removes the dynamic property, so StyleNameOf looks to the parents
        // again.
        widget->setProperty(StyleNameProperty, QVariant());
        widget->setPalette(QPalette()); // the inherited palette again
        return;
    }
    const QString own = entryOf(name).Name;
    widget->setProperty(StyleNameProperty, own);
    widget->setPalette(StylePalette(own));
}

// The nearest name wins, starting with the widget itself; a null widget gets the active style.
QString TStyleServices::StyleNameOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        QString own = WidgetStyleName(w);
        if (!own.isEmpty()) return own;
    }
    return m_active;
}

bool TStyleServices::IsDarkStyle(const QString& name) const {
    return entryOf(name).PaletteType == ttDark;
}

// Keyed by the catalogue's spelling, so differently cased names share one palette.
QPalette TStyleServices::StylePalette(const QString& name) const {
    const TStyleCatalogueEntry& entry = entryOf(name);
    auto found = m_palettes.constFind(entry.Name);
    if (found == m_palettes.constEnd())
        found = m_palettes.insert(entry.Name, StyleServices::BuildPalette(entry));
    return *found;
}

QColor TStyleServices::StyleColor(TColor color, const QString& name) const {
    return NVGraphicUtils::ColorToQColor(color, StylePalette(name));
}
