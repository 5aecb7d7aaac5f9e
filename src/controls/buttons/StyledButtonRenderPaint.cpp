// How a styled button paints itself: face and border of its drawing state, the auto-click bar, the
// split part, picture, caption (and a command link's hint) and the notification badge, all through
// the shared drawing routines.
#include "controls/buttons/StyledButtonRender.h"

#include "controls/style/GraphicTypes.h"
#include "controls/style/StyleServices.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Qt draws text with the pen: the caption's colour goes there.
void setCaptionColor(QPainter& painter, const QColor& color) {
    // A pen of style NoPen makes Qt draw no text at all, and a flat button or a cleared border
    // leaves just that pen behind, so the style is set back to solid along with the colour.
    QPen pen = painter.pen();
    pen.setStyle(Qt::SolidLine);
    pen.setColor(color);
    painter.setPen(pen);
}

// A command link writes its caption larger than the button's font, in pixels of the scale.
QFont linkFont(QFont font, double scale) {
    // QFont rejects a pixel size of zero or less, hence the floor of 1. At scale 1.5 the caption
    // is 24 pixels high.
    font.setPixelSize(std::max(1, GraphicTypes::Nearest(16 * scale)));
    return font;
}

// The separator and arrow routines take a TColor, so the alpha of the QColor is dropped here.
TColor rgbOf(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace

// Loads one state's border, face and font into the painter and, as a side effect, places the
// drop-down part again. Whatever runs later in the same paint builds on what the last call left,
// so that call must be for the state being drawn.
TStyledButtonAttributes& TStyledButtonRender::applyState(QPainter& painter, TStyledButtonState state) {
    TStyledButtonAttributes& a = *m_states[state];
    const double scale = m_owner.ScaleFactor();
    const TStyleServices& services = TStyleServices::Instance();

    QPen pen(services.StyleColor(a.BorderColor(), m_paintStyle));
    pen.setWidth(GraphicTypes::Nearest(a.BorderWidth() * scale));
    // A cleared border draws nothing, but the pen keeps its width, which still counts in the place
    // of the drop-down part below.
    if (a.PenStyle() == psClear) pen.setStyle(Qt::NoPen);
    painter.setPen(pen);

    QBrush brush = painter.brush();
    // With a draw style other than btnSolid the brush keeps the colour the painter already had.
    if (a.ButtonDrawStyle() == btnSolid) brush.setColor(services.StyleColor(a.ButtonColor(), m_paintStyle));
    brush.setStyle(a.BrushStyle() == bsClear ? Qt::NoBrush : Qt::SolidPattern);
    painter.setBrush(brush);

    painter.setFont(captionFont(state));

    const QRect client(0, 0, m_owner.Width(), m_owner.Height());
    // The split part reaches to the right edge and leaves space for the border and two more
    // pixels. With a width of 100, a split width of 15 and a pen of 1 it starts at 100 - 15 - 1 -
    // 2 = 82. Other styles get a rectangle of width 0, which the later steps read as "no split
    // part".
    if (m_style == bsSplitButton)
        m_dropDownRect = QRect(QPoint(client.right() + 1 - GetSplitButtonWidth() - pen.width() - 2, 0),
                               client.bottomRight());
    else
        m_dropDownRect = QRect(client.topLeft(), QSize(0, client.height()));
    return a;
}

// Paints from back to front: face, countdown bar, then separator and arrow. It leaves the drawing
// state's font in the painter and the final place of the drop-down part in m_dropDownRect; caption
// and picture need both.
void TStyledButtonRender::drawBackgroundAndBorder(QPainter& painter) {
    const TStyledButtonState drawingState = m_owner.DrawingState();
    TStyledButtonAttributes* a = &applyState(painter, drawingState);
    // The parent's background under the corners needs no erasing: the widget is not opaque, so Qt
    // has composed the parent under it already.
    const bool hotOrFocused = m_mouseInControl || Focused();
    const double scale = m_owner.ScaleFactor();
    const QRect client(0, 0, m_owner.Width(), m_owner.Height());
    // A flat button shows its border only under the mouse or with the focus.
    if (m_flat && !hotOrFocused) painter.setPen(Qt::NoPen);
    // A transparent button gets its face back while it is down, hot or focused, so those states
    // stay visible.
    if (m_transparent && !m_down && !hotOrFocused) painter.setBrush(Qt::NoBrush);
    ButtonStylesAttributes::DrawButtonShape(painter, client, m_drawType,
                                            GraphicTypes::Nearest(scale * m_radius), m_corners, true);

    // The bar has the button's own shape, cut to the progress in pixels. It takes the hot look on
    // a button at rest and the normal look on a hot or focused one, so that it differs from the
    // face behind it.
    if (m_autoClick && m_progressWidth > 0) {
        const QRect bar(0, 0, m_progressWidth, client.height());
        const TStyledButtonState barState = hotOrFocused ? bsmNormal : bsmHot;
        const TStyledButtonAttributes& b = applyState(painter, barState);
        // Setting the brush from a colour makes it solid, whatever draw style or brush style the
        // bar's state has.
        painter.setBrush(TStyleServices::Instance().StyleColor(b.ButtonColor(), m_paintStyle));
        ButtonStylesAttributes::DrawButtonShape(painter, bar, m_drawType,
                                                GraphicTypes::Nearest(scale * m_radius), m_corners, true);
        // The bar's state has replaced pen, brush, font and the drop-down rectangle. Without this
        // second call the arrow and the caption would take the look of the wrong state, and a
        // different border width would shift the split part.
        a = &applyState(painter, drawingState);
    }

    if (m_dropDownRect.width() > 0) {
        // Without a pen the separator below is skipped, so a flat split button shows its arrow
        // alone, even when hot.
        if (m_flat) painter.setPen(Qt::NoPen);
        if (m_drawType == btRounded || m_drawType == btEllipse) {
            // Moves the part inwards, away from the curved end: 5 pixels at a height of 40. The
            // shift stays in the field, so the caption's surface and DropDownRect() follow it; it
            // does not add up over paints because applyState places the rectangle afresh.
            m_dropDownRect.translate(-(m_dropDownRect.height() / 8), 0);
        } else if (painter.pen().style() != Qt::NoPen) {
            ButtonStylesAttributes::DrawSplitSeparator(painter, m_dropDownRect, rgbOf(painter.pen().color()),
                                                       scale);
        }
        const QColor arrow = TStyleServices::Instance().StyleColor(a->FontColor(), m_paintStyle);
        ButtonStylesAttributes::DrawDropDownArrow(painter, m_dropDownRect, rgbOf(arrow), scale);
    }
}

// While the button is hidden or an update is open nothing is painted, and the drop-down rectangle
// and the paint style keep their values from the last paint.
void TStyledButtonRender::DrawButton(QPainter& painter, bool eraseBackground) {
    Q_UNUSED(eraseBackground)
    if (!m_owner.IsVisible() || m_updateCount > 0) return;
    // looked up once: finding the style walks the button's parents
    m_paintStyle = m_owner.ActiveStyleName();
    painter.save();
    // restored even when a step raises, so the caller's painter is left as it was
    struct TRestore {
        QPainter& painter;
        ~TRestore() { painter.restore(); }
    } restore{painter};
    // The face must come first: it sets the font the caption is drawn in and the drop-down
    // rectangle from which captionSurface() takes its right edge.
    drawBackgroundAndBorder(painter);
    DrawCaptionAndImage(painter, captionSurface());
    // The badge is drawn last, over everything else, and is placed against the whole button, split
    // part included.
    if (m_badge->IsVisible()) {
        ButtonStylesAttributes::DrawButtonBadge(painter, QRect(0, 0, m_owner.Width(), m_owner.Height()),
                                                m_badge->BadgeContent(), m_owner.ScaleFactor(),
                                                m_badge->Size(), m_badge->Position(), m_badge->Color(),
                                                m_badge->FontColor(), m_badge->FontStyle());
    }
}

// Looks for a picture in order: the image list, the glyph of a kind, the button's own glyph. False
// can still come with a size, so callers must not take it to mean that there is no picture; with
// none at all the size is 0 x 0.
bool TStyledButtonRender::GetImageSize(int& width, int& height, INVXImageProvider*& images,
                                       int& index) const {
    width = 0;
    height = 0;
    if (GetImage(images, index)) {
        width = images->ImageSize().width();
        height = images->ImageSize().height();
        return true;
    }
    // A kind's glyph has a fixed size of 18 pixels times the scale, 36 at scale 2, and comes
    // before a glyph set on the button.
    if (m_kind != bkCustom) {
        width = height = GraphicTypes::Nearest(18 * m_owner.ScaleFactor());
    } else if (!m_glyph.isNull() && m_glyph.width() > 0 && m_glyph.height() > 0) {
        // The glyph is a strip of equally wide pictures side by side: 72 pixels with 4 glyphs give
        // a width of 18.
        width = m_glyph.width() / std::max(1, m_numGlyphs);
        height = m_glyph.height();
    }
    return false;
}

QRect TStyledButtonRender::captionSurface() const {
    QRect surface(0, 0, m_owner.Width(), m_owner.Height());
    // Relies on the last paint for the split part. Before the first paint the rectangle is empty
    // and the surface is the whole button; with a part starting at 82 the surface ends at pixel
    // 81.
    if (m_dropDownRect.width() != 0) surface.setRight(m_dropDownRect.left() - 1);
    return surface;
}

QFont TStyledButtonRender::captionFont(TStyledButtonState state) const {
    QFont font = m_owner.Font();
    // a button with a font of its own keeps that font's style
    if (m_owner.ParentFont()) GraphicTypes::ApplyFontStyles(font, m_states[state]->FontStyle());
    return font;
}

int TStyledButtonRender::captionFlags() const {
    int flags = Qt::TextShowMnemonic;
    flags |= m_captionAlignment == taLeftJustify    ? Qt::AlignLeft
             : m_captionAlignment == taRightJustify ? Qt::AlignRight
                                                    : Qt::AlignHCenter;
    // Wrapped text carries no vertical flag and so starts at the top of its rectangle; a single
    // line is centred in it.
    flags |= m_wordWrap ? int(Qt::TextWordWrap) : int(Qt::AlignVCenter);
    if (m_owner.Control() && m_owner.Control()->layoutDirection() == Qt::RightToLeft) flags ^= Qt::AlignRight;
    return flags;
}

// CaptionFit and DrawCaptionAndImage both place through this method, so a change here moves the
// measured room and the drawn caption together.
void TStyledButtonRender::placeCaptionAndImage(const QFont& font, const QString& caption,
                                               const QRect& surface, int w, int h, QRect& textRect,
                                               QRect& imageRect) const {
    const double scale = m_owner.ScaleFactor();
    // The layout is tested first, so it also decides for a command link.
    if (m_useLayout) {
        QPoint glyphPos;
        ButtonStylesAttributes::CalcGlyphLayout(font, caption, surface, QPoint(0, 0), glyphPos, textRect, w,
                                                h, m_layout, m_margin, m_spacing, captionFlags());
        imageRect = QRect(glyphPos, QSize(w, h));
    } else if (m_style == bsCommandLink) {
        ButtonStylesAttributes::CalcImageAndTextRect(surface, caption, textRect, imageRect, w, h, iaLeft,
                                                     m_margins, 0, scale);
        // The test is whether a list is set, not whether it has a picture for this state.
        // DrawCaptionAndImage draws the arrow by the same test, so the two must stay alike.
        if (m_images) {
            imageRect.setRight(imageRect.right() - GraphicTypes::Nearest(8 * scale));
            imageRect.setLeft(GraphicTypes::Nearest(8 * scale));
        } else {
            // At scale 1 the arrow's square runs from x = 10 to 30 and the caption starts at 38,
            // which leaves a gap of 8.
            const int side = GraphicTypes::Nearest(20 * scale);
            imageRect =
                QRect(GraphicTypes::Nearest(10 * scale), GraphicTypes::Nearest(16 * scale), side, side);
        }
        // the caption runs from beside the picture (or the arrow the link draws) to the right edge
        textRect.setLeft(m_images ? GraphicTypes::Nearest(10 * scale) + imageRect.right() + 1
                                  : GraphicTypes::Nearest(38 * scale));
        textRect.setRight(surface.right());
    } else {
        // The widest border of the five states is used, so a border that grows in one state does
        // not push the caption aside.
        ButtonStylesAttributes::CalcImageAndTextRect(surface, caption, textRect, imageRect, w, h,
                                                     m_imageAlignment, m_margins, MaxBorderWidth(), scale);
    }
}

TStyledButtonRender::TCaptionFit TStyledButtonRender::CaptionFit() const {
    const QString caption = m_showCaption ? m_owner.CaptionText() : QString();
    if (caption.isEmpty()) return {};
    int w = 0;
    int h = 0;
    INVXImageProvider* images = nullptr;
    int index = -1;
    // Only the size matters here; the result is ignored because a kind or glyph picture takes room
    // too.
    GetImageSize(w, h, images, index);
    const QFont font = m_style == bsCommandLink
                           ? linkFont(captionFont(m_owner.DrawingState()), m_owner.ScaleFactor())
                           : captionFont(m_owner.DrawingState());
    const QRect surface = captionSurface();
    QRect textRect;
    QRect imageRect;
    placeCaptionAndImage(font, caption, surface, w, h, textRect, imageRect);
    const QFontMetrics metrics(font);
    int needed = 0;
    // Text that wraps can break at spaces, so only its widest word has to fit: for "Save all
    // changes" that is normally "changes".
    if (m_wordWrap || m_style == bsCommandLink) {
        static const QRegularExpression space(QStringLiteral("\\s+"));
        for (const QString& word : caption.split(space, Qt::SkipEmptyParts))
            needed = std::max(needed, metrics.size(Qt::TextShowMnemonic, word).width());
    } else {
        // With the mnemonic flag the ampersand of "&Save" adds nothing to the width.
        needed = metrics.size(Qt::TextShowMnemonic, caption).width();
    }
    // a laid-out caption is placed as wide as its text: what of it lies on the surface is its room
    const QRect room = m_useLayout ? textRect.intersected(surface) : textRect;
    // A laid-out caption 100 wide that starts at 10 on a surface ending at 81 has 72 pixels of
    // room and needs 100. The floor of 0 covers a button too narrow to leave a valid rectangle.
    return {std::max(room.width(), 0), needed};
}

// Runs after the background step, since it takes the caption's font from the painter and the
// colours' style from m_paintStyle.
void TStyledButtonRender::DrawCaptionAndImage(QPainter& painter, const QRect& surface) {
    const double scale = m_owner.ScaleFactor();
    const QString caption = m_showCaption ? m_owner.CaptionText() : QString();
    const TStyledButtonAttributes& a = *m_states[m_owner.DrawingState()];
    const QColor fontColor = TStyleServices::Instance().StyleColor(a.FontColor(), m_paintStyle);
    const int flags = captionFlags();

    int w = 0;
    int h = 0;
    INVXImageProvider* images = nullptr;
    int index = -1;
    const bool fromList = GetImageSize(w, h, images, index);

    QRect imageRect;
    QRect textRect;
    placeCaptionAndImage(painter.font(), caption, surface, w, h, textRect, imageRect);
    if (m_style == bsCommandLink && !m_images) {
        setCaptionColor(painter, fontColor);
        ButtonStylesAttributes::DrawCommandLinkGlyph(painter, imageRect,
                                                     AsVCLComponent() ? m_paintStyle : m_class);
    }

    // One picture at most comes out of this chain: the shield replaces the list picture, which in
    // turn goes before a kind's or the button's own glyph.
    if (m_elevationRequired) {
        ButtonStylesAttributes::DrawCommandLinkGlyph(painter, imageRect,
                                                     QStringLiteral("STYLED_BUTTON_SHIELD_ADMIN"));
    } else if (fromList) {
        // Only the corner of the rectangle is used and the size comes from the list, because a
        // command link has changed the rectangle's width.
        images->Draw(painter, QRect(imageRect.topLeft(), images->ImageSize()), index, m_owner.IsEnabled());
    } else if (m_kind != bkCustom || (!m_glyph.isNull() && m_glyph.width() > 0 && m_glyph.height() > 0)) {
        ButtonStylesAttributes::DrawKindGlyph(painter, imageRect, m_kind, m_state, m_owner.IsEnabled(),
                                              m_glyph, m_numGlyphs, m_transparentColor);
    }

    setCaptionColor(painter, fontColor);
    if (m_style == bsCommandLink) {
        QFont font = linkFont(painter.font(), scale);
        painter.setFont(font);
        // Under the system style a link that follows the applied style has a fixed blue caption in
        // place of the state's font colour.
        if (AsVCLComponent() && m_paintStyle == StyleCatalogue::SystemStyleName())
            setCaptionColor(painter, ButtonStylesAttributes::ColorToGPColor(
                                         ButtonStylesAttributes::HtmlToColor(QStringLiteral("#0279D7"))));
        const int wrap = Qt::TextWordWrap | Qt::AlignLeft | Qt::TextShowMnemonic;
        QRect measured = painter.boundingRect(textRect, wrap, caption);
        textRect = QRect(QPoint(textRect.left(), GraphicTypes::Nearest(28 * scale) - measured.height() / 2),
                         QSize(textRect.width(), measured.height()));
        // the caption's line is centred on y = 28 (at 96 dpi) so that a hint fits beneath it
        ButtonStylesAttributes::DrawButtonText(painter, caption, taLeftJustify, m_spacing, MaxBorderWidth(),
                                               textRect, wrap, false);
        if (!m_commandLinkHint.isEmpty()) {
            font.setPixelSize(std::max(1, GraphicTypes::Nearest(11 * scale)));
            painter.setFont(font);
            // Starts on the pixel row under the caption, so a caption that wraps to more lines
            // pushes the hint down.
            QRect hintRect(QPoint(textRect.left(), textRect.bottom() + 1),
                           QPoint(surface.right() - GraphicTypes::Nearest(4 * scale), surface.bottom()));
            // The hint is no mnemonic text: without the flag an ampersand in it is shown as it
            // stands.
            measured = painter.boundingRect(hintRect, wrap & ~Qt::TextShowMnemonic, m_commandLinkHint);
            hintRect.setHeight(measured.height());
            ButtonStylesAttributes::DrawButtonText(painter, m_commandLinkHint, taLeftJustify, m_spacing,
                                                   MaxBorderWidth(), hintRect,
                                                   Qt::TextWordWrap | Qt::AlignLeft, false);
        }
    } else if (m_useLayout) {
        // The layout has already placed the text rectangle, so the caption is drawn straight into
        // it without further spacing or border.
        painter.drawText(textRect, flags, caption);
    } else {
        ButtonStylesAttributes::DrawButtonText(painter, caption, m_captionAlignment, m_spacing, 1, textRect,
                                               flags, true);
    }
}
