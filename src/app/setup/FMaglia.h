#pragma once

#include "platform/Color.h"

#include <QWidget>

class QPainter;
class TNVXColorBox;

// The jersey drawing of a team: a big number "2" in the number colour on the jersey colour, with the
// neck and the two armholes cut out of the top edge in the colour around the drawing, and a thin grey
// outline along its edge that sets the jersey off from that colour.
class TfmMaglia : public QWidget {
    Q_OBJECT
public:
    // The drawing's own size.
    static constexpr int DefaultWidth = 111;
    static constexpr int DefaultHeight = 95;

    explicit TfmMaglia(QWidget* parent = nullptr);

    TColor Jersey_Color() const { return m_jerseyColor; }
    void SetJersey_Color(TColor value);
    // The number's colour; the number is drawn in "Arial".
    TColor Number_Color() const { return m_numberColor; }
    void SetNumber_Color(TColor value);
    // The colour around the jersey and of the cut-outs: the colour of the panel holding the drawing.
    TColor BackGroundColor() const { return m_backGroundColor; }
    void SetBackGroundColor(TColor value);

    QSize sizeHint() const override { return {DefaultWidth, DefaultHeight}; }

    // Offers in a colour box only the standard colours a shirt is made in, by their names; the box's
    // other colours (the system's, which follow the desktop) stay out of sight and out of reach, so
    // that a colour a document holds from before is still shown as it is.
    static void OfferJerseyColors(TNVXColorBox& box);

    // Draws the jersey into the rectangle.
    static void Paint(QPainter& painter, const QRect& area, const QColor& jersey, const QColor& number,
                      const QColor& background, const QFont& numberFont);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colorOf(TColor color) const;

    TColor m_jerseyColor = clWhite;
    TColor m_numberColor = clBlack;
    TColor m_backGroundColor = clBtnFace;
};
