#pragma once

#include "controls/style/StyleCatalogue.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QPalette>

class QWidget;

// The visual styles of the program in one object: the catalogue, the active style, a widget's own
// style (its children inherit it), light or dark, the palette of each style and the colours it gives
// to system colours. Activating a style sets the application's palette and announces the change, so
// that styled controls recompute their looks.
class TStyleServices : public QObject {
    Q_OBJECT
public:
    static TStyleServices& Instance();

    // The names of the catalogue, "System" first.
    QStringList StyleNames() const;
    bool IsStyleName(const QString& name) const { return StyleCatalogue::Find(name) != nullptr; }

    // "System" until a style is activated.
    QString ActiveStyleName() const { return m_active; }
    // Activates the catalogue's style of that name (its own letters), or the default style for a name
    // the catalogue lacks (a stored name of an older version, a typing error); answers the name.
    QString SetActiveStyle(const QString& name);

    // The widget's own style name, or empty; set on a widget, its children inherit it (and the
    // palette). An empty name gives the widget back to the active style.
    QString WidgetStyleName(const QWidget* widget) const;
    void SetWidgetStyleName(QWidget* widget, const QString& name);
    // The style that applies to a widget: its own, or the nearest parent's, or the active one.
    QString StyleNameOf(const QWidget* widget) const;

    // Whether a style's windows are dark; a name not in the catalogue is the default style's.
    bool IsDarkStyle(const QString& name) const;
    // The palette of a style.
    QPalette StylePalette(const QString& name) const;
    // The colour as that style shows it: an RGB colour as it is, a system colour from its palette.
    QColor StyleColor(TColor color, const QString& name) const;

signals:
    // The active style changed (styleName is the new one).
    void styleChanged(const QString& styleName);

private:
    TStyleServices() = default;
    const TStyleCatalogueEntry& entryOf(const QString& name) const;

    QString m_active = StyleCatalogue::SystemStyleName();
    mutable QHash<QString, QPalette> m_palettes;
};

namespace StyleServices {

// The palette of a catalogue style, built from its colours (System: Fusion's standard palette).
QPalette BuildPalette(const TStyleCatalogueEntry& entry);
// The contrast ratio of two colours as readability guidelines measure it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);
// The least contrast a text keeps with its background: what readability guidelines ask of normal text.
constexpr double ReadableContrast = 4.5;
// The text colour, when it reads on the background (ReadableContrast); else black or white, whichever
// reads better there (one of the two always does). Whatever gives a text a background of its own (a
// required field's colour, a highlighted row) writes the text in this colour.
QColor ReadableOn(const QColor& text, const QColor& background);
// Gives a field the background and writes its text, active or not, in the colour that reads there
// (ReadableOn).
void SetReadableBase(QPalette& palette, const QColor& base, const QColor& text);

} // namespace StyleServices
