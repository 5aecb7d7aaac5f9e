// The drawing routines every styled control shares: faces, layout of image and caption, captions,
// badges, split-button parts and glyph pictures.
#include "controls/style/ButtonStylesAttributes.h"

#include "controls/style/ButtonStylesPictures.h"
#include "controls/style/GraphicTypes.h"
#include "controls/style/StandardButtonStyles.h"
#include "core/NVGraphicUtils.h"

#include <QFont>
#include <QFontMetrics>
#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace ButtonStylesAttributes {

namespace {

// Rectangles by their four edges, right and bottom exclusive, as the layout rules give them.
QRect edges(int left, int top, int right, int bottom) {
    // QRect takes a size, so the exclusive edges become differences: edges 19 and 99 give a width
    // of 80.
    return QRect(left, top, right - left, bottom - top);
}
// QRect::right() is x + width - 1, one less than the exclusive edge used here. For x 0 and width
// 100 this gives 100 where right() gives 99, so the two must not be mixed.
int rightOf(const QRect& r) {
    return r.x() + r.width();
}
int bottomOf(const QRect& r) {
    return r.y() + r.height();
}

// A sharp corner is an arc too small to see, so the path keeps four arcs in one order.
constexpr double SharpCorner = 0.0001;

// The one picture source that drawPicture reads and SetPictureSource replaces. It is a static
// inside a function, so it is set up on first use and does not depend on the initialisation order
// of other files.
TPictureSource& pictureSource() {
    static TPictureSource source = ButtonStylesPictures::Picture;
    return source;
}

// Indexed directly by the numeric value of TBitBtnKind, so the order must follow that enumeration.
// The empty first entry holds the place of bkCustom, for which KindPictureName answers before it
// gets here.
const char* const KindNames[] = {"",
                                 "STYLED_BBOK",
                                 "STYLED_BBCANCEL",
                                 "STYLED_BBHELP",
                                 "STYLED_BBYES",
                                 "STYLED_BBNO",
                                 "STYLED_BBCLOSE",
                                 "STYLED_BBABORT",
                                 "STYLED_BBRETRY",
                                 "STYLED_BBIGNORE",
                                 "STYLED_BBALL"};

// A named picture stretched smoothly into rect; a missing one draws nothing.
void drawPicture(QPainter& painter, const QRect& rect, const QString& name) {
    // An empty source is allowed and counts as a missing picture, because calling an empty
    // std::function would throw.
    const QImage picture = pictureSource() ? pictureSource()(name) : QImage();
    if (picture.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect, picture);
    painter.restore();
}

// QColor::rgb() sets alpha to 255, so the result can be compared with, or written to, opaque ARGB
// pixels directly.
QRgb opaque(TColor color) {
    return ColorToGPColor(color).rgb();
}

} // namespace

// One closed outline, clockwise from the left end of the top-left arc; arcTo adds the straight
// edges by joining each arc's start to the end of the one before. The arcs must therefore stay in
// this order.
QPainterPath CreateRoundRectPath(const QRectF& r, TRoundedCorners corners, double diameter) {
    // d is the side of the box that holds a whole ellipse, not the radius of the curve. A diameter
    // of 12 gives a box of 6 and so a curve of radius 3. The limit to width and height keeps an
    // arc box from being larger than the rectangle.
    const double d = std::min({diameter / 2, r.width(), r.height()});
    const auto size = [&](TRoundedCorner corner) { return corners.Contains(corner) ? d : SharpCorner; };
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    double s = size(rcTopLeft);
    // Qt counts angles anticlockwise from three o'clock, so 180 is the left end of the arc and a
    // sweep of -90 runs clockwise to its top.
    path.arcMoveTo(r.x(), r.y(), s, s, 180);
    path.arcTo(r.x(), r.y(), s, s, 180, -90);
    s = size(rcTopRight);
    path.arcTo(r.x() + r.width() - s, r.y(), s, s, 90, -90);
    s = size(rcBottomRight);
    path.arcTo(r.x() + r.width() - s, r.y() + r.height() - s, s, s, 0, -90);
    s = size(rcBottomLeft);
    path.arcTo(r.x(), r.y() + r.height() - s, s, s, 270, -90);
    path.closeSubpath();
    return path;
}

namespace {

// What an anti-aliased face looks like: its size, outline and the pen and brush it is drawn with. Two
// faces with the same key are the same pixels, wherever they are drawn.
struct TFaceKey {
    int width = 0;
    int height = 0;
    int drawType = 0;
    // Zero for shapes other than btRoundRect, which do not use it, so that they share one entry
    // whatever radius the caller passes.
    int radius = 0;
    TRoundedCorners corners;
    bool fitPen = false;
    // The colour in 16 bits per channel with its alpha, so translucent pens of different strength
    // get different faces. The pen fields other than penWidth keep their zeros when nothing is
    // stroked.
    quint64 penColor = 0;
    double penWidth = 0;
    int penStyle = 0;
    int penJoin = 0;
    int penCap = 0;
    double miterLimit = 0;
    bool filled = false;
    quint64 brushColor = 0;

    // Compares all members, so a new field that changes the pixels takes part in the lookup as
    // soon as it is declared and filled in DrawButtonShape.
    bool operator==(const TFaceKey&) const = default;
};

size_t qHash(const TFaceKey& k, size_t seed = 0) {
    // The corner set is packed into four bits with the top-left one highest: top-left and
    // bottom-left alone give binary 1001, which is 9. Equal keys must give equal hashes, or a
    // stored face would not be found again.
    uint corners = 0;
    for (const TRoundedCorner c : {rcTopLeft, rcTopRight, rcBottomRight, rcBottomLeft})
        corners = corners << 1 | uint(k.corners.Contains(c));
    return qHashMulti(seed, k.width, k.height, k.drawType, k.radius, corners, k.fitPen, k.penColor,
                      k.penWidth, k.penStyle, k.penJoin, k.penCap, k.miterLimit, k.filled, k.brushColor);
}

// Faces already drawn, shared by every control: a window of buttons has few distinct looks, and
// stroking and filling an anti-aliased outline costs far more than copying its pixels. Bounded by
// their bytes, the least recently drawn going first; painting into images may happen on any thread.
constexpr qsizetype MaxFaceBytes = qsizetype(16) * 1024 * 1024;
// The mutex guards lookups as well as inserts, since QCache::object also moves the entry to the
// front of the use order. The cost of an entry is its size in bytes: a face of 100 by 30 pixels
// costs 12000, so about 1398 of them fit.
struct TFaceCache {
    QMutex mutex;
    QCache<TFaceKey, QImage> faces{MaxFaceBytes};
};
TFaceCache& faceCache() {
    static TFaceCache cache;
    return cache;
}

// The pixels come out the same only when the face is copied 1:1 onto whole device pixels and blended
// as it would have been drawn.
bool canCopyFace(const QPainter& painter) {
    // A translation by whole pixels passes; scaling, rotation or a shift of half a pixel would
    // resample the copied image and blur its edges. Such painters take the direct drawing at the
    // end of DrawButtonShape.
    const QTransform& t = painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy()) && painter.opacity() == 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// Draws the outline with the pen and brush already set on the painter. It is shared by the cached
// route, where r starts at 0,0, and by the direct one, so both get the same geometry.
void drawSmoothShape(QPainter& painter, const QRectF& r, double pw, TStyledButtonDrawType drawType,
                     int radius, TRoundedCorners corners, bool fitPen) {
    if (drawType == btEllipse) {
        // The outline is moved in by half the pen, because a stroke is centred on its path. With a
        // pen of 2 on a width of 100 it starts at 1 and is 97 wide, so the stroke covers 0 to 99.
        painter.drawEllipse(QRectF(r.x() + pw / 2, r.y() + pw / 2, r.width() - pw - 1, r.height() - pw - 1));
        return;
    }
    // With fitPen the inset grows with the pen, otherwise it is a fixed half pixel. For a pen of
    // width 1 both branches give the same rectangle.
    const QRectF inner = fitPen
                             ? QRectF(r.x() + pw / 2, r.y() + pw / 2, r.width() - pw - 1, r.height() - pw - 1)
                             : QRectF(r.x() + 0.5, r.y() + 0.5, r.width() - 2, r.height() - 2);
    // btRounded takes its arcs from the height and ignores radius. Height 30 with a fitted pen of
    // 1 gives an inner height of 28 and arcs of 27. The factor 2 in the next call cancels the
    // halving in CreateRoundRectPath.
    const double arcRadius = drawType == btRounded ? inner.height() - pw : radius;
    painter.drawPath(CreateRoundRectPath(inner, corners, 2 * arcRadius));
}

// The face alone on a transparent image of its size.
QImage drawFace(const TFaceKey& key, const QPen& pen, const QBrush& brush, TStyledButtonDrawType drawType,
                int radius, TRoundedCorners corners, bool fitPen) {
    // The image starts fully transparent and is premultiplied, so the partly covered edge pixels
    // blend with whatever lies under the button when the face is copied.
    QImage face(key.width, key.height, QImage::Format_ARGB32_Premultiplied);
    face.fill(Qt::transparent);
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setBrush(brush);
    drawSmoothShape(painter, QRectF(0, 0, key.width, key.height), key.penWidth, drawType, radius, corners,
                    fitPen);
    return face;
}

} // namespace

// Takes one of three routes: a cached face copied to its place, a plain rectangle drawn without
// smoothing, or a smooth shape drawn directly when the painter or pen rules out a copy. The
// painter's own pen and brush are left as they were.
void DrawButtonShape(QPainter& painter, const QRect& rect, TStyledButtonDrawType drawType, int radius,
                     TRoundedCorners corners, bool fitPen) {
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    QPen pen = painter.pen();
    const double pw = pen.widthF();
    // a border of width 0 is no border (Qt would draw a hairline)
    if (pw <= 0) pen.setStyle(Qt::NoPen);
    const bool filled = painter.brush().style() != Qt::NoBrush;
    // Only the colour of the brush is kept, so a pattern or gradient brush fills as a solid
    // colour.
    const QBrush brush(painter.brush().color());
    // The key records no dash pattern and no pen gradient or texture. Pens with these must not
    // reach the cache, or faces that look different would share one entry.
    const bool plainPen = pen.style() == Qt::NoPen || pen.style() == Qt::SolidLine;
    if (drawType != btRect && !rect.isEmpty() && canCopyFace(painter) && plainPen &&
        pen.brush().style() == Qt::SolidPattern) {
        const bool stroked = pen.style() != Qt::NoPen;
        if (!stroked && !filled) return;
        TFaceKey key;
        key.width = rect.width();
        key.height = rect.height();
        key.drawType = drawType;
        key.radius = drawType == btRoundRect ? radius : 0;
        key.corners = corners;
        key.fitPen = fitPen;
        key.penWidth = pw; // places the outline even when it is not stroked
        // Pen details enter the key only when they are drawn. Two unstroked faces that differ just
        // in the colour of an unused pen are then the same entry.
        if (stroked) {
            key.penColor = pen.color().rgba64();
            key.penStyle = pen.style();
            key.penJoin = pen.joinStyle();
            key.penCap = pen.capStyle();
            key.miterLimit = pen.miterLimit();
        }
        key.filled = filled;
        if (filled) key.brushColor = brush.color().rgba64();
        QImage face;
        {
            TFaceCache& cache = faceCache();
            // The image is copied while the lock is held, because another thread could evict the
            // entry and delete it right after. The copy is cheap, as QImage shares its pixels.
            const QMutexLocker lock(&cache.mutex);
            if (const QImage* cached = cache.faces.object(key)) face = *cached;
        }
        if (face.isNull()) {
            // Drawn outside the lock so that other threads can go on painting. Two threads may
            // draw the same new face at once; the later insert then just replaces the earlier one.
            face = drawFace(key, stroked ? pen : QPen(Qt::NoPen), filled ? brush : QBrush(Qt::NoBrush),
                            drawType, radius, corners, fitPen);
            TFaceCache& cache = faceCache();
            const QMutexLocker lock(&cache.mutex);
            // QCache owns the new image and deletes it at once if it costs more than the whole
            // limit. The local face keeps the pixels alive for the drawing below in either case.
            cache.faces.insert(key, new QImage(face), face.sizeInBytes());
        }
        painter.drawImage(rect.topLeft(), face);
        return;
    }
    painter.save();
    if (drawType == btRect) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The fill covers the full rectangle and the border goes on top of it. In the other order
        // the fill would hide the border.
        if (filled) painter.fillRect(QRectF(x, y, w, h), brush);
        if (pen.style() != Qt::NoPen) {
            // The miter join keeps the outer corners of a thick border square.
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Inset by half the pen so that the border stays inside rect: with a pen of 2 on 100
            // by 30 the path is 98 by 28 from offset 1, and the stroke reaches exactly to the
            // edges.
            painter.drawRect(QRectF(x + pw / 2, y + pw / 2, w - pw, h - pw));
        }
        painter.restore();
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setBrush(filled ? brush : QBrush(Qt::NoBrush));
    drawSmoothShape(painter, QRectF(x, y, w, h), pw, drawType, radius, corners, fitPen);
    painter.restore();
}

// The scale is not used: the line takes its width and style from the painter's pen, and only the
// colour is replaced.
void DrawSplitSeparator(QPainter& painter, const QRect& rect, TColor color, double) {
    QPen pen = painter.pen();
    const int pw = pen.width();
    pen.setColor(ColorToGPColor(color));
    painter.save();
    painter.setPen(pen);
    // The line lies one pixel left of rect, outside it, and is shortened by the pen width at both
    // ends to stay clear of the button's border.
    const int x = rect.x() - 1;
    painter.drawLine(x, rect.y() + pw, x, bottomOf(rect) - pw);
    painter.restore();
}

void DrawDropDownArrow(QPainter& painter, const QRect& rect, TColor color, double scale) {
    const QColor c = ColorToGPColor(color);
    const int h = GraphicTypes::Nearest(4 * scale);
    // Four pixels in all are left over on each side on average: a width of 16 gives a base of 8,
    // from x + 2 to x + 10, with the tip at x + 6. These offsets do not grow with the scale.
    const int w = rect.width() - 8;
    const int y = (rect.height() - h) / 2;
    QPolygon triangle;
    triangle << QPoint(rect.x() + 2 + w, y) << QPoint(rect.x() + 2, y) << QPoint(rect.x() + 2 + w / 2, y + h);
    painter.save();
    QPen pen = painter.pen();
    pen.setColor(c);
    pen.setWidth(1);
    painter.setPen(pen);
    // The arrow is filled only if the painter came with a brush; with Qt::NoBrush just its outline
    // appears.
    if (painter.brush().style() != Qt::NoBrush) painter.setBrush(c);
    painter.drawPolygon(triangle);
    painter.restore();
}

// Starts from the face without its border and lets the image cut its strip off one side; what
// remains is the caption's. For a face of 100 by 30, border 1, scale 1 and a 16 by 16 image at the
// left without margins, the image lands at 3,7 and the text runs from 19 to 99.
void CalcImageAndTextRect(const QRect& surfaceRect, const QString& caption, QRect& textRect, QRect& imageRect,
                          int imageWidth, int imageHeight, TImageAlignment imageAlignment,
                          const TImageMargins& m, int borderWidth, double scale) {
    const QRect inner = edges(surfaceRect.x() + borderWidth, surfaceRect.y() + borderWidth,
                              rightOf(surfaceRect) - borderWidth, bottomOf(surfaceRect) - borderWidth);
    int left = inner.x(), top = inner.y(), right = rightOf(inner), bottom = bottomOf(inner);
    int imageLeft = 0;
    int imageTop = 0;
    // Without an image the inner face goes to the caption whole, and imageRect keeps the given
    // size at 0,0.
    if (imageHeight > 0 && imageWidth > 0) {
        const double f = 2 * scale;
        imageLeft = GraphicTypes::Nearest(left + f);
        imageTop = top + (bottom - top - imageHeight) / 2;
        // With no caption there is nothing to share the face with, so the image is centred
        // whatever alignment was asked for.
        const TImageAlignment alignment = caption.isEmpty() ? iaCenter : imageAlignment;
        switch (alignment) {
        case iaLeft:
            imageLeft = GraphicTypes::Nearest(left + f) + m.Left;
            // Across the main direction the image is already centred, so the two margins only
            // shift it by their difference; equal ones cancel out.
            imageTop += m.Top - m.Bottom;
            left = imageLeft + imageWidth + m.Right;
            break;
        case iaRight:
            imageLeft = GraphicTypes::Nearest(right - imageWidth - f) - m.Right - m.Left;
            imageTop += m.Top - m.Bottom;
            right = imageLeft;
            break;
        case iaTop:
            imageLeft = left + (right - left - imageWidth) / 2 + m.Left - m.Right;
            imageTop = GraphicTypes::Nearest(top + f) + m.Top;
            top = imageTop + imageHeight + m.Bottom;
            break;
        case iaBottom:
            imageLeft = left + (right - left - imageWidth) / 2 + m.Left - m.Right;
            imageTop = GraphicTypes::Nearest(bottom - imageHeight - f) - m.Bottom - m.Top;
            bottom = imageTop;
            break;
        case iaCenter:
            // Here the image takes no strip away: the caption keeps the whole inner face and may
            // lie over the image. The margins have no effect.
            imageLeft = left + (right - left) / 2 - imageWidth / 2;
            break;
        }
    }
    imageRect = QRect(imageLeft, imageTop, imageWidth, imageHeight);
    textRect = edges(left, top, right, bottom);
    // If the image leaves no room, the caption gets the whole inner face back, so callers do not
    // receive an empty or inverted text rectangle.
    if (right <= left || bottom <= top) textRect = inner;
}

// Works in client coordinates from 0,0: measure the caption, centre both parts across the layout
// direction, settle margin and spacing along it, place the parts, and shift everything to its
// position last.
void CalcGlyphLayout(const QFont& font, const QString& caption, const QRect& client, const QPoint& offset,
                     QPoint& glyphPos, QRect& textBounds, int glyphWidth, int glyphHeight,
                     TButtonLayout layout, int margin, int spacing, int textFlags) {
    // The swap comes first, so all later steps see the final side. The flag is then masked out of
    // the measuring, where only the size matters.
    if (textFlags & Qt::AlignRight) {
        if (layout == blGlyphLeft)
            layout = blGlyphRight;
        else if (layout == blGlyphRight)
            layout = blGlyphLeft;
    }
    QSize textSize(0, 0);
    textBounds = QRect();
    if (!caption.isEmpty()) {
        const QRect measured = QFontMetrics(font).boundingRect(QRect(0, 0, client.width(), 0),
                                                               textFlags & ~Qt::AlignRight, caption);
        textBounds = QRect(0, 0, measured.width(), measured.height());
        textSize = textBounds.size();
    }
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    const QSize glyphSize(glyphWidth, glyphHeight);
    if (horizontal) {
        // The + 1 rounds an odd remainder up: a client height of 25 and a glyph of 16 leave 9, and
        // the glyph starts at 5.
        glyphPos.setY((client.height() - glyphHeight + 1) / 2);
        textBounds.moveTop((client.height() - textSize.height() + 1) / 2);
    } else {
        glyphPos.setX((client.width() - glyphWidth + 1) / 2);
        textBounds.moveLeft((client.width() - textSize.width() + 1) / 2);
    }
    // With only one part present there is nothing to separate. Without this a lone glyph or
    // caption would be centred off by half the spacing.
    if (textSize.width() == 0 || glyphWidth == 0) spacing = 0;
    const int clientExtent = horizontal ? client.width() : client.height();
    const int glyphExtent = horizontal ? glyphSize.width() : glyphSize.height();
    const int textExtent = horizontal ? textSize.width() : textSize.height();
    // A margin of -1 asks for centring. With 100 wide, glyph 16, text 40 and spacing 4 the margin
    // is (100 - 60 + 1) / 2 = 20, so the text starts at 40. A negative spacing splits the free 44
    // in three instead: margin and spacing are both 14.
    if (margin == -1) {
        if (spacing < 0) {
            margin = (clientExtent - glyphExtent - textExtent) / 3;
            spacing = margin;
        } else {
            margin = (clientExtent - (glyphExtent + spacing + textExtent) + 1) / 2;
        }
    } else if (spacing < 0) {
        // A fixed margin with a negative spacing centres the caption in what is left beside the
        // glyph.
        spacing = (clientExtent - margin - glyphExtent - textExtent) / 2;
    }
    switch (layout) {
    case blGlyphLeft:
        glyphPos.setX(margin);
        textBounds.moveLeft(glyphPos.x() + glyphWidth + spacing);
        break;
    case blGlyphRight:
        glyphPos.setX(client.width() - margin - glyphWidth);
        textBounds.moveLeft(glyphPos.x() - spacing - textSize.width());
        break;
    case blGlyphTop:
        glyphPos.setY(margin);
        textBounds.moveTop(glyphPos.y() + glyphHeight + spacing);
        break;
    case blGlyphBottom:
        glyphPos.setY(client.height() - margin - glyphHeight);
        textBounds.moveTop(glyphPos.y() - spacing - textSize.height());
        break;
    }
    const QPoint shift = client.topLeft() + offset;
    glyphPos += shift;
    textBounds.translate(shift);
}

namespace {

// What the height of a laid-out caption depends on.
struct TTextKey {
    QString caption;
    QFont font;
    QSize size;
    int flags = 0;
    // The same font in points gives taller lines on a device of higher resolution, so the
    // resolution belongs to the key.
    int dpi = 0;

    bool operator==(const TTextKey&) const = default;
};

size_t qHash(const TTextKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.caption, k.font, k.size.width(), k.size.height(), k.flags, k.dpi);
}

// The height a caption takes laid out in rect: laying text out is the dearest step of a paint and
// captions rarely change, so each is measured once. Bounded as the faces are.
constexpr qsizetype MaxMeasuredTexts = 4096;
// Only the height is kept. The value is read through the pointer while the lock is held, since an
// insert by another thread may delete the entry; the measuring itself runs unlocked.
int textHeight(QPainter& painter, const QRect& rect, int flags, const QString& caption) {
    static QMutex mutex;
    static QCache<TTextKey, int> heights(MaxMeasuredTexts);
    const QPaintDevice* device = painter.device();
    const TTextKey key{caption, painter.font(), rect.size(), flags, device ? device->logicalDpiY() : 0};
    {
        const QMutexLocker lock(&mutex);
        if (const int* height = heights.object(key)) return *height;
    }
    const int height = painter.boundingRect(rect, flags, caption).height();
    const QMutexLocker lock(&mutex);
    // Each entry has the default cost of 1, so the limit counts captions and not bytes.
    heights.insert(key, new int(height));
    return height;
}

} // namespace

void DrawButtonText(QPainter& painter, const QString& caption, TAlignment alignment, int spacing, int border,
                    const QRect& rect, int flags, bool clip) {
    // The vertical alignment flags are left out of the measuring because the centring is done here
    // by hand; captions that differ only in them then share a measurement.
    QRect r(rect.x(), rect.y(), rect.width(),
            textHeight(painter, rect, flags & ~(Qt::AlignVertical_Mask), caption));
    const int dx = alignment == taLeftJustify ? spacing : alignment == taRightJustify ? -spacing : 0;
    // A caption taller than rect gets a negative shift and sticks out equally above and below,
    // until the clipping branch cuts it back.
    r.translate(dx, (rect.height() - r.height()) / 2);
    if (clip && (flags & Qt::TextWordWrap)) {
        // Trims the block to the area inside border and spacing. In a rect of height 20 with
        // border 1 and spacing 2, a text 30 high starts at -5 and is cut to 3 to 17, leaving 14.
        r = edges(r.x(), std::max(r.y(), rect.y() + border + spacing), rightOf(r),
                  std::min(bottomOf(r), bottomOf(rect) - border - spacing));
        // what does not fit ends in an ellipsis on the last line that does
        QString shown = caption;
        const QString ellipsis(QChar(0x2026));
        // Drops one character at a time and tries the rest with the ellipsis after each. A caption
        // that fits never enters the loop; if not even the ellipsis fits, the text ends up empty.
        while (shown.size() > 0 && painter.boundingRect(r, flags, shown).height() > r.height()) {
            shown.chop(1);
            if (painter.boundingRect(r, flags, shown.trimmed() + ellipsis).height() <= r.height()) {
                shown = shown.trimmed() + ellipsis;
                break;
            }
        }
        painter.drawText(r, flags, shown);
        return;
    }
    // Without both clip and word wrap the caption is drawn whole, even where it is larger than
    // rect.
    painter.drawText(r, flags, caption);
}

QRect CalcButtonBadgeRect(const QFont& font, const QRect& buttonRect, const QString& text, double scale,
                          TNotificationBadgeSize size, TNotificationBadgePosition position) {
    QRect r = QFontMetrics(font).boundingRect(buttonRect, Qt::TextDontClip | Qt::AlignCenter, text);
    // The padding follows the scale, the sides by way of the already rounded dy: at scale 1 it is
    // 3 above and below and 7 left and right.
    const int dy = GraphicTypes::Nearest(3 * scale);
    const int dx = GraphicTypes::Nearest(dy * 2.2);
    r.adjust(-dx, -dy, dx, dy);
    int width = 0;
    int height = 0;
    if (size == nbsSmallDot) {
        width = height = GraphicTypes::Nearest(r.height() / 2.0);
    } else {
        height = r.height();
        // The badge is at least as wide as it is high, so a single digit sits in a round shape. A
        // text of 8 by 14 is padded to 22 by 20; the small dot would be 10 by 10.
        width = std::max(r.width(), r.height());
    }
    const bool top = position == nbpTopRight || position == nbpTopLeft;
    const bool left = position == nbpTopLeft || position == nbpBottomLeft;
    const int x = left ? buttonRect.x() : rightOf(buttonRect) - width;
    const int y = top ? buttonRect.y() : bottomOf(buttonRect) - height;
    return QRect(x, y, width, height);
}

void DrawButtonBadge(QPainter& painter, const QRect& buttonRect, const QString& text, double scale,
                     TNotificationBadgeSize size, TNotificationBadgePosition position, TColor color,
                     TColor fontColor, TFontStyles fontStyle) {
    painter.save();
    QFont font = painter.font();
    // The style must be applied before the rectangle is computed, and the same font set on the
    // painter, so that the badge is sized for the text that is drawn in it.
    GraphicTypes::ApplyFontStyles(font, fontStyle);
    painter.setFont(font);
    const QRect badge = CalcButtonBadgeRect(font, buttonRect, text, scale, size, position);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColorToGPColor(color));
    // The radius of 0 has no effect, since btRounded derives its arcs from the height of the
    // badge.
    DrawButtonShape(painter, badge, btRounded, 0, AllRoundedCorners, false);
    if (size == nbsNormal) {
        // The pen is set only now because DrawButtonShape would have stroked the badge with it.
        painter.setPen(ColorToGPColor(fontColor));
        DrawButtonText(painter, text, taCenter, 0, 0, badge, Qt::TextDontClip | Qt::AlignCenter, true);
    }
    painter.restore();
}

TPictureSource SetPictureSource(TPictureSource source) {
    // Hands back the former source, so a caller can put it in place again afterwards.
    return std::exchange(pictureSource(), std::move(source));
}

QString KindPictureName(TBitBtnKind kind, bool enabled) {
    // The range test also keeps the index inside KindNames.
    if (kind <= bkCustom || kind > bkAll) return QString();
    QString name = QString::fromLatin1(KindNames[kind]);
    if (!enabled) name += QStringLiteral("_DISABLED");
    return name;
}

void DrawKindGlyph(QPainter& painter, const QRect& rect, TBitBtnKind kind, TButtonState state, bool enabled,
                   const QImage& glyph, int numGlyphs, TColor transparentColor) {
    if (kind != bkCustom) {
        drawPicture(painter, rect, KindPictureName(kind, enabled));
        return;
    }
    // Rules out a division by zero in the cell width below. The width is divided as whole numbers,
    // so spare columns at the right end of the bitmap belong to no cell.
    if (glyph.isNull() || numGlyphs <= 0) return;
    DrawBitmapGlyph(painter, rect, glyph.width() / numGlyphs, glyph.height(), glyph,
                    enabled ? state : bsDisabled, numGlyphs, transparentColor);
}

QString CommandLinkPictureName(const QString& name, const QColor& textColor) {
    // The shield name is tested before the style names, because it names a picture directly and
    // must not be looked up as a style.
    if (name == QLatin1String("STYLED_BUTTON_SHIELD_ADMIN")) return name;
    if (name.compare(StyleCatalogue::SystemStyleName(), Qt::CaseInsensitive) == 0)
        return QStringLiteral("STYLED_CMD_LINK_ARROW_BLUE");
    bool white = textColor.rgb() == qRgb(255, 255, 255);
    // Pure white and pure black decide by themselves; the theme is looked up only for a colour in
    // between.
    if (!white && textColor.rgb() != qRgb(0, 0, 0)) {
        TThemeAttribute theme;
        StandardButtonStyles::GetThemeAttribute(name, theme);
        white = theme.ThemeType == ttDark;
    }
    return white ? QStringLiteral("STYLED_CMD_LINK_ARROW_WHITE")
                 : QStringLiteral("STYLED_CMD_LINK_ARROW_BLACK");
}

void DrawCommandLinkGlyph(QPainter& painter, const QRect& rect, const QString& name) {
    drawPicture(painter, rect, CommandLinkPictureName(name, painter.pen().color()));
}

void DrawBitmapGlyph(QPainter& painter, const QRect& rect, int cellWidth, int cellHeight, const QImage& glyph,
                     TButtonState state, int numGlyphs, TColor transparentColor) {
    if (cellWidth <= 0 || cellHeight <= 0 || glyph.isNull()) return;
    // A bitmap without a cell for this state falls back to the first one: with one cell each state
    // shows the same picture.
    const int cell = int(state) < numGlyphs ? int(state) : 0;
    const QImage source =
        glyph.copy(cell * cellWidth, 0, cellWidth, cellHeight).convertToFormat(QImage::Format_RGB32);
    // With clDefault the pixel comes from the chosen cell, not from the whole bitmap, so each cell
    // may have a background of its own.
    const QRgb transparent =
        transparentColor == clDefault ? source.pixel(0, cellHeight - 1) : opaque(transparentColor);
    QImage work(cellWidth, cellHeight, QImage::Format_ARGB32);
    work.fill(Qt::transparent);
    // Runs paint over each pixel of the cell with alpha forced to 255, so that comparisons with
    // the colour constants depend on red, green and blue alone.
    const auto each = [&](auto paint) {
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x)
                paint(x, y, source.pixel(x, y) | 0xFF000000u);
    };
    switch (state) {
    case bsUp:
    case bsDown:
    case bsExclusive:
        // Pixels of the transparent colour are skipped and stay clear from the fill above.
        each([&](int x, int y, QRgb p) {
            if (p != (transparent | 0xFF000000u)) work.setPixel(x, y, p);
        });
        break;
    case bsDisabled:
        if (numGlyphs < 2) {
            // etched: every pixel that is neither white nor transparent, once in the highlight one pixel
            // down and right, then in the shadow on top
            const QRgb highlight = opaque(clBtnHighlight), shadow = opaque(clBtnShadow);
            const auto ink = [&](QRgb p) { return p != 0xFFFFFFFFu && p != (transparent | 0xFF000000u); };
            // The highlight pass must come first: where a shifted highlight meets another inked
            // pixel, the shadow pass overwrites it, and the highlight shows only along the lower
            // right edges. The bounds test drops what would fall outside the cell.
            each([&](int x, int y, QRgb p) {
                if (ink(p) && x + 1 < cellWidth && y + 1 < cellHeight) work.setPixel(x + 1, y + 1, highlight);
            });
            each([&](int x, int y, QRgb p) {
                if (ink(p)) work.setPixel(x, y, shadow);
            });
        } else {
            const QRgb highlight = opaque(clBtnHighlight), shadow = opaque(clBtnShadow);
            // This cell was already drawn as disabled, so it is not etched: pure white and the
            // grey 808080 are exchanged for the system's highlight and shadow, and other colours
            // are kept.
            each([&](int x, int y, QRgb p) {
                if (p == 0xFFFFFFFFu)
                    work.setPixel(x, y, highlight);
                else if (p == 0xFF808080u)
                    work.setPixel(x, y, shadow);
                else if (p != (transparent | 0xFF000000u))
                    work.setPixel(x, y, p);
            });
        }
        break;
    }
    // Only the top-left of rect is used; unlike the named pictures, the cell is drawn in its own
    // size and not stretched.
    painter.drawImage(rect.topLeft(), work);
}

} // namespace ButtonStylesAttributes
