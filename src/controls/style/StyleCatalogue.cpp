/*
 * Holds the built-in visual styles as one constant list and finds an entry by name. The list is
 * built on the first call to Entries and does not change after that, so references and pointers to
 * its entries stay valid while the program runs.
 */
#include "controls/style/StyleCatalogue.h"

namespace StyleCatalogue {

// An entry of this name has to stay in the list: the button theme table falls back on it and
// throws without it.
QString SystemStyleName() {
    return QStringLiteral("System");
}

// Must match a name in Entries, or Find returns null for it.
QString DefaultStyleName() {
    return QStringLiteral("Charcoal Ember");
}

const QList<TStyleCatalogueEntry>& Entries() {
    using namespace ButtonStylesAttributes;
    // Lagoon is the one entry with light windows and buttons of the dark type. Where the hot
    // colour equals the button colour, as in Charcoal Ember, the border shows the hot state by
    // changing from #36424a to #f36638.
    static const QList<TStyleCatalogueEntry> entries = [] {
        const auto c = [](const char* html) { return HtmlToColor(QString::fromLatin1(html)); };
        // name, windows, buttons, font, hot font, button, hot, border, hot border, shape
        return QList<TStyleCatalogueEntry>{
            {SystemStyleName(), ttLight, ttLight, clBlack, clBlack, c("#fdfdfd"), c("#e0eef9"), c("#d0d0d0"),
             c("#0078d4"), btRoundRect},
            {QStringLiteral("Flat Light"), ttLight, ttLight, clBlack, clWhite, c("#e4e6e7"), c("#3498da"),
             c("#e4e6e7"), c("#3498da"), btRoundRect},
            {QStringLiteral("Oxford Teal"), ttDark, ttDark, clWhite, clWhite, c("#5f6a72"), c("#00a1a1"),
             c("#5f6a72"), c("#00a1a1"), btRoundRect},
            {QStringLiteral("Oxford Blue"), ttDark, ttDark, clWhite, clWhite, c("#5f6a72"), c("#0a7fbf"),
             c("#5f6a72"), c("#0a7fbf"), btRoundRect},
            {QStringLiteral("Lagoon"), ttLight, ttDark, clWhite, clWhite, c("#44beb0"), c("#52cfc0"),
             c("#44beb0"), c("#52cfc0"), btRoundRect},
            {QStringLiteral("Slate Light"), ttLight, ttLight, clBlack, clWhite, c("#f5f5f6"), c("#5a7390"),
             c("#dfdfe1"), c("#dfdfe1"), btRoundRect},
            {QStringLiteral("Light Grey"), ttLight, ttLight, clBlack, clBlack, c("#cccccc"), c("#cccccc"),
             c("#cccccc"), c("#7a7a7a"), btRect},
            {QStringLiteral("Charcoal Ember"), ttDark, ttDark, clWhite, clWhite, c("#36424a"), c("#36424a"),
             c("#36424a"), c("#f36638"), btRect},
            {QStringLiteral("Deep Blue"), ttDark, ttDark, clWhite, clWhite, c("#364762"), c("#364762"),
             c("#364762"), c("#0c96f2"), btRect},
            {QStringLiteral("Deep Blue Bright"), ttDark, ttDark, clWhite, clWhite, c("#364762"), c("#364762"),
             c("#364762"), c("#0c96f2"), btRect},
            {QStringLiteral("Clear Sky"), ttLight, ttLight, clBlack, clBlack, c("#e5f0f6"), c("#aed8f8"),
             c("#aed9f8"), c("#67baed"), btRect},
            {QStringLiteral("Surf"), ttLight, ttLight, clBlack, clWhite, c("#deecf0"), c("#64c6da"),
             c("#d8e5e9"), c("#64c6da"), btRect},
            {QStringLiteral("Slate Dark"), ttDark, ttDark, clWhite, c("#7daca8"), c("#2a353b"), c("#2a353b"),
             c("#2a353b"), c("#7daca8"), btRect},
        };
    }();
    return entries;
}

const TStyleCatalogueEntry* Find(const QString& name) {
    // Case does not matter but the whole name has to match: "deep blue" finds Deep Blue, not Deep
    // Blue Bright.
    for (const TStyleCatalogueEntry& entry : Entries())
        if (entry.Name.compare(name, Qt::CaseInsensitive) == 0) return &entry;
    return nullptr;
}

} // namespace StyleCatalogue
