#pragma once

#include "controls/style/ButtonStylesAttributes.h"

#include <QList>
#include <QString>

enum TThemeType { ttLight, ttDark };

// One visual style the program ships: its name, whether its windows are light or dark, and the
// colours and shape of its buttons (what the "Classic" family draws them with).
struct TStyleCatalogueEntry {
    QString Name;
    // light or dark windows: the palette's kind
    TThemeType PaletteType;
    // light or dark buttons: the "Classic" family's kind, which may differ (a dark face on light windows)
    TThemeType ButtonType;
    TColor FontColor;
    TColor FontHotColor;
    TColor ButtonColor;
    TColor HotColor;
    TColor BorderColor;
    TColor BorderHotColor;
    TStyledButtonDrawType BorderType;
};

namespace StyleCatalogue {

// "System": the platform's own look (Fusion's standard palette).
QString SystemStyleName();
// "Charcoal Ember": what a stored style name that is not in the catalogue activates.
QString DefaultStyleName();
// "System" first, then the twelve styles in the order the style menu lists them.
const QList<TStyleCatalogueEntry>& Entries();
// The entry of that name, ignoring case; null when the catalogue has none.
const TStyleCatalogueEntry* Find(const QString& name);

} // namespace StyleCatalogue
