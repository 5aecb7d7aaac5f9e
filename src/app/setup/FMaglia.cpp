#include "app/setup/FMaglia.h"

#include "controls/edits/NVXColorBox.h"
#include "core/NVGraphicUtils.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStandardItemModel>

#include <algorithm>
#include <iterator>

namespace {

// The number's height in the drawing's own size; a larger drawing scales it.
constexpr int kNumberPixels = 80;

// The outline drawn along the jersey's edge, so that a jersey of the colour around it (a white one on a
// white page) still shows: a grey well apart from that colour, darker on a light one, lighter on a dark.
QColor outlineColor(const QColor& background) {
    const int lightness = background.lightness();
    const int grey = lightness >= 128 ? lightness - 112 : lightness + 112;
    return {grey, grey, grey};
}

constexpr TColor kJerseyColors[] = {clBlack, clMaroon,  clGreen,  clOlive, clNavy, clPurple,
                                    clTeal,  clGray,    clSilver, clRed,   clLime, clYellow,
                                    clBlue,  clFuchsia, clAqua,   clWhite};

} // namespace

TfmMaglia::TfmMaglia(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fmMaglia"));
    setFixedSize(DefaultWidth, DefaultHeight);
    QFont number = font();
    number.setBold(true);
    number.setPixelSize(kNumberPixels);
    setFont(number);
}

void TfmMaglia::SetJersey_Color(TColor value) {
    m_jerseyColor = value;
    update();
}

void TfmMaglia::SetNumber_Color(TColor value) {
    m_numberColor = value;
    QFont number = font();
    number.setFamily(QStringLiteral("Arial"));
    setFont(number);
    update();
}

void TfmMaglia::SetBackGroundColor(TColor value) {
    m_backGroundColor = value;
    update();
}

void TfmMaglia::OfferJerseyColors(TNVXColorBox& box) {
    auto* items = qobject_cast<QStandardItemModel*>(box.model());
    auto* list = qobject_cast<QListView*>(box.view());
    for (int i = 0; i < box.count(); ++i) {
        const auto color = TColor(box.itemData(i).toInt());
        const bool offered =
            std::find(std::begin(kJerseyColors), std::end(kJerseyColors), color) != std::end(kJerseyColors);
        // disabled, the arrow keys and the wheel pass over it as the list does
        if (items) items->item(i)->setEnabled(offered);
        if (list) list->setRowHidden(i, !offered);
    }
    // the box is as wide as what it now offers
    box.updateGeometry();
}

QColor TfmMaglia::colorOf(TColor color) const {
    return NVGraphicUtils::ColorToQColor(color, palette());
}

void TfmMaglia::Paint(QPainter& painter, const QRect& area, const QColor& jersey, const QColor& number,
                      const QColor& background, const QFont& numberFont) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, background);
    const QRectF body(area);
    const double w = body.width();
    const double h = body.height();
    // the shirt, then the neck and the armholes taken out of its top edge: the neck a wide circle
    // centred above the middle, each armhole a circle centred on a side a little below the top
    QPainterPath shirt;
    shirt.addRect(body);
    QPainterPath cuts;
    const double neck = w * 0.2;
    cuts.addEllipse(QPointF(body.center().x(), body.top() - neck * 0.25), neck, neck);
    const double armhole = w * 0.2;
    cuts.addEllipse(QPointF(body.left(), body.top() + h * 0.12), armhole, armhole * 1.4);
    cuts.addEllipse(QPointF(body.right(), body.top() + h * 0.12), armhole, armhole * 1.4);
    const QPainterPath cut = shirt.subtracted(cuts);
    painter.fillPath(cut, jersey);
    // a line a pixel wide inside the edge: the half of a two-pixel line the shirt keeps
    painter.save();
    painter.setClipPath(cut);
    painter.strokePath(cut, QPen(outlineColor(background), 2));
    painter.restore();

    QFont font = numberFont;
    font.setPixelSize(qMax(1, int(kNumberPixels * h / DefaultHeight)));
    painter.setFont(font);
    painter.setPen(number);
    // below the neck, so that the cut-out never bites into the figure
    painter.drawText(body.adjusted(0, h * 0.12, 0, 0), Qt::AlignHCenter | Qt::AlignVCenter,
                     QStringLiteral("2"));
    painter.restore();
}

void TfmMaglia::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, rect(), colorOf(m_jerseyColor), colorOf(m_numberColor), colorOf(m_backGroundColor),
          font());
}
