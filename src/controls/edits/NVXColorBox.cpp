#include "controls/edits/NVXColorBox.h"

#include "controls/style/StyleServices.h"
#include "core/NVGraphicUtils.h"

#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Marks the entry of a colour the list lacks.
constexpr int OtherColorRole = Qt::UserRole + 1;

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
    int index = findData(color);
    const int other = otherColorIndex();
    if (index < 0) {
        if (other < 0) {
            addItem(QString(), color);
            index = count() - 1;
            setItemData(index, true, OtherColorRole);
        } else {
            index = other;
            setItemData(index, color);
        }
        setItemText(index, u'#' + NVGraphicUtils::ColorToHex(color));
        paintSwatch(index);
    }
    setCurrentIndex(index);
    // the entry of another colour goes once a listed one is chosen; it stands after every listed one
    if (other >= 0 && other != index) removeItem(other);
}

int TNVXColorBox::otherColorIndex() const {
    const int last = count() - 1;
    return last >= 0 && itemData(last, OtherColorRole).toBool() ? last : -1;
}

QSize TNVXColorBox::sizeHint() const {
    return offeredSize(QComboBox::sizeHint());
}

QSize TNVXColorBox::minimumSizeHint() const {
    return offeredSize(QComboBox::minimumSizeHint());
}

QSize TNVXColorBox::offeredSize(const QSize& qtSize) const {
    const auto* list = qobject_cast<const QListView*>(view());
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        if (!list || !list->isRowHidden(i)) widest = qMax(widest, metrics.horizontalAdvance(itemText(i)));
    // the text with its swatch beside it, in the frame and beside the arrow the style draws
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QSize content(widest + iconSize().width() + 4, qtSize.height());
    return {style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, this).width(), qtSize.height()};
}

void TNVXColorBox::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange) paintSwatches();
}

void TNVXColorBox::paintSwatches() {
    const int side = fontMetrics().height();
    setIconSize({side * 2, side});
    for (int i = 0; i < count(); ++i)
        paintSwatch(i);
}

void TNVXColorBox::paintSwatch(int index) {
    // A swatch as high as the text, with a frame that shows it on a background of its own colour.
    const int side = fontMetrics().height();
    TStyleServices& services = TStyleServices::Instance();
    QPixmap swatch(side * 2, side);
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.fillRect(swatch.rect().adjusted(0, 1, -1, -2),
                     services.StyleColor(itemData(index).toInt(), services.StyleNameOf(this)));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(swatch.rect().adjusted(0, 1, -1, -2));
    painter.end();
    setItemIcon(index, swatch);
}
