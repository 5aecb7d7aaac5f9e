#include "controls/edits/NVXColorBox.h"

#include "controls/style/StyleServices.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace {

// The identifiers of the fixed colour table: those before the first one taken from the SVG keywords,
// less the two markers that are no colour.
QList<TColorIdent> namedColors() {
    const QString firstKeyword = QStringLiteral("cl") + SvgColorKeywords().constFirst().Name;
    QList<TColorIdent> colors;
    QList<TColor> seen;
    for (const TColorIdent& ident : ColorIdents()) {
        if (ident.Name.compare(firstKeyword, Qt::CaseInsensitive) == 0) break;
        if (ident.Value == clNone || ident.Value == clDefault || seen.contains(ident.Value)) continue;
        seen << ident.Value;
        colors << ident;
    }
    return colors;
}

} // namespace

TNVXColorBox::TNVXColorBox(QWidget* parent) : QComboBox(parent), TNVXBoundLabelOwner(this) {
    for (const TColorIdent& ident : namedColors())
        addItem(ident.Name.mid(2), ident.Value);
    paintSwatches();
    connect(&TStyleServices::Instance(), &TStyleServices::styleChanged, this, [this] { paintSwatches(); });
}

TColor TNVXColorBox::Selected() const {
    return currentIndex() < 0 ? clBlack : currentData().toInt();
}

void TNVXColorBox::SetSelected(TColor color) {
    setCurrentIndex(findData(color));
}

void TNVXColorBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) paintSwatches();
}

void TNVXColorBox::paintSwatches() {
    // A swatch as high as the text, with a frame that shows it on a background of its own colour.
    const int side = fontMetrics().height();
    setIconSize({side * 2, side});
    TStyleServices& services = TStyleServices::Instance();
    for (int i = 0; i < count(); ++i) {
        QPixmap swatch(side * 2, side);
        swatch.fill(Qt::transparent);
        QPainter painter(&swatch);
        painter.fillRect(swatch.rect().adjusted(0, 1, -1, -2),
                         services.StyleColor(itemData(i).toInt(), services.StyleNameOf(this)));
        painter.setPen(palette().color(QPalette::Text));
        painter.drawRect(swatch.rect().adjusted(0, 1, -1, -2));
        painter.end();
        setItemIcon(i, swatch);
    }
}
