/*
 * Draws a miniature window in a chosen style, with caption, frame, menu, edits, buttons in four
 * states and a check box. Lengths are kept at scale 1: columns() widens them for the texts,
 * PreviewGeometry turns them into pixel rectangles for the widget's actual size, and Paint fills
 * those from the background up to the controls. sizeHint goes through the same columns(), so the
 * size asked for and the layout agree. The buttons come from a regular button render, for which
 * TButtonPainter plays the owner without a widget behind it.
 */
#include "controls/preview/NVStylePreview.h"

#include "controls/style/GraphicTypes.h"
#include "controls/translation/NVMultiLanguageWidgets.h"
#include "controls/style/StyleServices.h"
#include "controls/buttons/StyledButtonRender.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The window's lengths at scale 1.
constexpr int CaptionHeight = 26;
constexpr int FrameWidth = 3; // left, right and bottom frames
constexpr int CaptionButtonWidth = 34;
constexpr int GlyphSize = 10;
constexpr int IconSize = 16;
constexpr int TextGap = 5;
constexpr int MenuHeight = 20;
constexpr int MenuFirstItem = 10;
constexpr int MenuItemGap = 12;
// the controls' natural widths; a longer text widens its control
constexpr int EditWidth = 88;
constexpr int EditHeight = 25;
// The rows are placed by the distance of their top from the window's bottom: the edits span 105 to
// 80, the upper buttons 75 to 50, the lower ones 45 to 20. Extra height therefore opens between
// the menu and the edits.
constexpr int EditsFromBottom = 105;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int UpperRowFromBottom = 75;
constexpr int LowerRowFromBottom = 45;
constexpr int CheckBoxSize = 15;
constexpr int CheckCaptionOffset = 21;
// Used in device pixels, unscaled: the outline and a one-pixel ring of the base colour stay
// visible around the fill.
constexpr int EditFillMargin = 2;
// The room an edit keeps free on the right of its text.
constexpr int EditTextRightMargin = 2;
// Room between the menu bar and the edits, and on the right of the last edit, in the natural size.
constexpr int NaturalGap = 8;

// Where the client area's controls go across, in lengths at scale 1: the edits and the buttons as wide
// as the widest text each writes needs, never narrower than their natural widths.
struct TColumns {
    double Edit = EditWidth;
    double Button = ButtonWidth;
    double Check = 0; // the check box's caption
    // The edits' offsets count from the inner side of the left frame. At natural widths the edits
    // start at 5, 98 and 191, and the last ends at 279.
    double RequiredEditLeft() const { return TextGap + Edit + TextGap; }
    double ReadOnlyEditLeft() const { return RequiredEditLeft() + Edit + TextGap; }
    double EditsRight() const { return ReadOnlyEditLeft() + Edit; }
    // Unlike the edits' offsets, these count from the first button's left side, so TextGap is
    // still to be added: the columns lie at 0, 80 and 160 at the natural width.
    double SecondColumn() const { return Button + TextGap; }
    double CheckColumn() const { return 2 * SecondColumn(); }
    // the client's width that shows everything: the edits, or the check box's caption when it is longer
    double Width() const {
        // At natural widths the edits ask for 279 + 5 = 284 and the check box row for 191 plus its
        // caption, so a caption longer than 93 decides the width.
        return std::max(EditsRight() + TextGap,
                        TextGap + CheckColumn() + CheckCaptionOffset + Check + TextGap);
    }
};

// The texts are measured in pixels at the given scale, and dividing by it brings them back to
// lengths at scale 1; the scale must be above zero. At scale 1.5 an edit's text of 150 pixels
// gives 100 + 5 + 2 = 107, while one of 120 gives 87 and the edit keeps its 88.
TColumns columns(const TNVPreviewTextWidths& texts, double scale) {
    TColumns c;
    c.Edit = std::max<double>(EditWidth, texts.Edit / scale + TextGap + EditTextRightMargin);
    // a button's caption is centred with a gap's room either side
    c.Button = std::max<double>(ButtonWidth, texts.Button / scale + 2 * TextGap);
    c.Check = texts.Check / scale;
    return c;
}

// Takes a double so that a sum of lengths can be rounded once, at its end; rounding each part
// would let the errors add up along a row.
int scaled(double value, double scale) {
    return GraphicTypes::Nearest(value * scale);
}

// Caption also fills the side and bottom frames, and CaptionText also colours the glyphs of the
// caption buttons.
struct TFrameColors {
    QColor Caption;
    QColor CaptionText;
    QColor Border; // a line around the whole window, so that it stands out of what lies behind
};

// A light style's caption takes its button colour (grey, tinted or the accent a style gives its
// buttons); a dark style's is a shade below its windows.
TFrameColors frameColors(const QString& styleName) {
    const TStyleServices& services = TStyleServices::Instance();
    const QPalette palette = services.StylePalette(styleName);
    if (services.IsDarkStyle(styleName)) {
        // darker(130) divides the brightness by 1.3; the border divides the caption's once more by
        // 1.4, which keeps the outline apart from it.
        const QColor caption = palette.color(QPalette::Window).darker(130);
        return {caption, palette.color(QPalette::WindowText), caption.darker(140)};
    }
    QColor caption = palette.color(QPalette::Button);
    // buttons of the window's own colour (the platform's style): a white caption, as its windows have
    if (caption == palette.color(QPalette::Window)) caption = palette.color(QPalette::Base);
    return {caption, palette.color(QPalette::ButtonText), palette.color(QPalette::Dark)};
}

// The values are positions in PaintWindowFrame's array of buttons, so the two must keep the same
// order.
enum TCaptionGlyph { cgClose, cgMaximize, cgMinimize, cgHelp };

// Leaves its pen and brush set in the painter; PaintWindowFrame saves and restores the painter
// around the calls.
void drawGlyph(QPainter& painter, const QRect& button, TCaptionGlyph glyph, double scale,
               const QColor& color) {
    const int side = scaled(GlyphSize, scale);
    const QRectF box(button.left() + (button.width() - side) / 2.0,
                     button.top() + (button.height() - side) / 2.0, side, side);
    QPen pen(color);
    // A whole number of pixels and at least one: scale 1.5 gives 2, scale 0.4 still gives 1.
    pen.setWidthF(std::max(1.0, std::round(scale)));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double half = pen.widthF() / 2;
    switch (glyph) {
    case cgClose:
        // Smoothing serves the diagonals alone. It is switched off again so that the straight
        // strokes of the next glyphs stay sharp.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        painter.setRenderHint(QPainter::Antialiasing, false);
        break;
    case cgMaximize:
        // The stroke lies centred on the rectangle's edge, so without the inset half of it would
        // fall outside the box.
        painter.drawRect(box.adjusted(half, half, -half, -half));
        break;
    case cgMinimize:
        painter.drawLine(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        break;
    case cgHelp: {
        // The question mark is centred in the whole button, not in the glyph box, and takes its
        // size from the painter's font.
        QFont font = painter.font();
        font.setBold(true);
        painter.save();
        painter.setFont(font);
        painter.drawText(button, Qt::AlignCenter, QStringLiteral("?"));
        painter.restore();
    }
    }
}

// An invalid fill stands for an edit without a colour of its own: the base colour remains its
// background. The text colour is worked out against whichever background is really painted, so the
// fill has to be decided before it.
void paintEdit(QPainter& painter, const QRect& rect, const QPalette& palette, const QColor& fill,
               const QString& text, double scale) {
    painter.fillRect(rect, palette.color(QPalette::Base));
    painter.setPen(palette.color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height,
    // hence the reduction.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    constexpr int m = EditFillMargin;
    if (fill.isValid()) painter.fillRect(rect.adjusted(m, m, -m, -m), fill);
    GraphicTypes::SetTextColor(
        painter, StyleServices::ReadableOn(palette.color(QPalette::Text),
                                           fill.isValid() ? fill : palette.color(QPalette::Base)));
    const QRect textRect = NVStylePreview::EditTextRect(rect, scale);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
}

} // namespace

namespace NVStylePreview {

// At scale 1 with natural widths this is 6 + 284 = 290 by 26 + 1 + 20 + 8 + 105 = 160. The single
// 1 is the gap PreviewGeometry leaves between caption and menu bar.
QSize PreviewSize(double scale, const TNVPreviewTextWidths& texts) {
    return {scaled(2 * FrameWidth + columns(texts, scale).Width(), scale),
            scaled(CaptionHeight + 1 + MenuHeight + NaturalGap + EditsFromBottom, scale)};
}

// Takes off the same two margins that columns() adds to the widest text; change them in both
// places or texts get elided at the natural size.
QRect EditTextRect(const QRect& edit, double scale) {
    return edit.adjusted(scaled(TextGap, scale), 0, -scaled(EditTextRightMargin, scale), 0);
}

// The client passed in is the whole miniature window, its caption and frames included. Caption and
// menu hang from the top, edits and buttons from the bottom, and the controls do not stretch with
// the window. Rectangles of parts not asked for stay empty, which PaintWindowFrame takes as the
// sign to skip them.
TNVPreviewGeometry PreviewGeometry(const QSize& client, double scale, bool captionButtons, bool hasIcon,
                                   const std::array<int, 4>& menuTextWidths,
                                   const TNVPreviewTextWidths& texts) {
    const auto px = [scale](double value) { return scaled(value, scale); };
    const int w = client.width();
    const int h = client.height();
    const int frame = px(FrameWidth);
    TNVPreviewGeometry g;

    g.Caption = QRect(0, 0, w, px(CaptionHeight));
    const int captionHeight = g.Caption.height();
    int textRight = w - frame - px(TextGap);
    if (captionButtons) {
        const int bw = px(CaptionButtonWidth);
        // The buttons run leftwards from the corner and the caption text ends where the help
        // button begins: at scale 1 in a width of 290 that is 290 - 4 * 34 = 154.
        g.CloseButton = QRect(w - bw, 0, bw, captionHeight);
        g.MaximizeButton = g.CloseButton.translated(-bw, 0);
        g.MinimizeButton = g.MaximizeButton.translated(-bw, 0);
        g.HelpButton = g.MinimizeButton.translated(-bw, 0);
        textRight = g.HelpButton.left();
    }
    int textLeft = frame + px(TextGap);
    if (hasIcon) {
        const int side = px(IconSize);
        g.Icon = QRect(textLeft, (captionHeight - side) / 2, side, side);
        // QRect::right() is the last column inside the rectangle, hence the 1: at scale 1 an icon
        // 16 wide at 8 ends in column 23, and the text starts at 29.
        textLeft = g.Icon.right() + 1 + px(TextGap);
    }
    // In a narrow window the buttons can reach past the text's start; the width then stays at zero
    // instead of going negative.
    g.CaptionText = QRect(textLeft, 0, std::max(0, textRight - textLeft), captionHeight);

    g.LeftFrame = QRect(0, captionHeight, frame, h - captionHeight);
    g.RightFrame = QRect(w - frame, captionHeight, frame, h - captionHeight);
    g.BottomFrame = QRect(0, h - frame, w, frame);

    g.MenuBar = QRect(frame, captionHeight + px(1), w - 2 * frame, px(MenuHeight));
    // The menu texts' widths are already pixels and are not scaled again, only the gaps are. At
    // scale 1 a first item 30 wide at 13 puts the second at 13 + 30 + 12 = 55.
    int x = g.MenuBar.left() + px(MenuFirstItem);
    for (std::size_t i = 0; i < g.MenuItems.size(); ++i) {
        g.MenuItems[i] = QRect(x, g.MenuBar.top(), menuTextWidths[i], g.MenuBar.height());
        x += menuTextWidths[i] + px(MenuItemGap);
    }

    const TColumns c = columns(texts, scale);
    const int editTop = h - px(EditsFromBottom);
    const auto edit = [&](double left) {
        return QRect(px(FrameWidth + left), editTop, px(c.Edit), px(EditHeight));
    };
    g.TextEdit = edit(TextGap);
    g.RequiredEdit = edit(c.RequiredEditLeft());
    g.ReadOnlyEdit = edit(c.ReadOnlyEditLeft());

    // The offset counts from the first button column: at scale 1 the second one, at 80, starts at
    // 3 + 5 + 80 = 88.
    const auto button = [&](double offset, int fromBottom) {
        return QRect(px(FrameWidth + TextGap + offset), h - px(fromBottom), px(c.Button), px(ButtonHeight));
    };
    g.ButtonNormal = button(0, UpperRowFromBottom);
    g.ButtonHot = button(c.SecondColumn(), UpperRowFromBottom);
    g.ButtonPressed = button(0, LowerRowFromBottom);
    g.ButtonDisabled = button(c.SecondColumn(), LowerRowFromBottom);

    // A button's rectangle in the third column serves as the check box's row, which lines box and
    // caption up with the lower buttons.
    const QRect checkRow = button(c.CheckColumn(), LowerRowFromBottom);
    const int box = px(CheckBoxSize);
    g.CheckBox = QRect(checkRow.left(), checkRow.top() + (checkRow.height() - box) / 2, box, box);
    const int captionLeft = checkRow.left() + px(CheckCaptionOffset);
    // The caption gets what is left up to the right frame: in the natural width of 290 that is 290
    // - 3 - 5 - 189 = 93.
    g.CheckCaption = QRect(captionLeft, checkRow.top(), std::max(0, w - frame - px(TextGap) - captionLeft),
                           checkRow.height());
    return g;
}

QFont PreviewFont(const QFont& base, double scale) {
    QFont font = base;
    // A font set in pixels has no positive point size, so its pixel size is taken. Points count as
    // 96 to the inch whatever the device: 9 points make 12 pixels, and 18 at scale 1.5.
    // setPixelSize needs a size above zero, hence the lower bound below.
    const double pixels = base.pointSizeF() > 0 ? base.pointSizeF() * 96.0 / 72.0 : base.pixelSize();
    font.setPixelSize(std::max(1, scaled(pixels, scale)));
    return font;
}

// The fills come first, as the outline runs over their outer pixels. The title is measured and
// drawn in the painter's current font, so the caller sets that beforehand.
void PaintWindowFrame(QPainter& painter, const TNVPreviewGeometry& g, const QString& styleName,
                      const QString& caption, const QIcon& icon, double scale) {
    const TFrameColors colors = frameColors(styleName);
    painter.save();
    painter.fillRect(g.Caption, colors.Caption);
    // The side frames have no height when the window is no taller than its caption, and are then
    // left out.
    for (const QRect& frame : {g.LeftFrame, g.RightFrame, g.BottomFrame})
        if (frame.height() > 0) painter.fillRect(frame, colors.Caption);
    // Caption and bottom frame both span the full width, one at the top and one at the bottom, so
    // together they bound the whole window.
    const QRect window = g.Caption.united(g.BottomFrame);
    painter.setPen(colors.Border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(window.adjusted(0, 0, -1, -1));

    if (!g.Icon.isEmpty() && !icon.isNull()) icon.paint(&painter, g.Icon);
    const std::array<QRect, 4> buttons{g.CloseButton, g.MaximizeButton, g.MinimizeButton, g.HelpButton};
    for (int i = 0; i < 4; ++i)
        if (!buttons[i].isEmpty())
            drawGlyph(painter, buttons[i], TCaptionGlyph(i), scale, colors.CaptionText);
    GraphicTypes::SetTextColor(painter, colors.CaptionText);
    painter.drawText(g.CaptionText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(caption, Qt::ElideRight, g.CaptionText.width()));
    painter.restore();
}

} // namespace NVStylePreview

// ---------------------------------------------------------------------------------------------------
// The buttons: one render of the "Classic" family, painted once per state with the style's class.

class TNVStylesPreview::TButtonPainter final : public IStyledButtonOwner {
public:
    // The render receives this object as its owner, so it is made in the body, when the other
    // members already hold their defaults and can answer it.
    TButtonPainter() {
        m_render = std::make_unique<TStyledButtonRender>(
            *this, QStringLiteral("Classic"), StyleCatalogue::SystemStyleName(), QStringLiteral("Normal"),
            btRoundRect, QCursor(Qt::ArrowCursor), false);
    }
    // The render is tied to the owner it was made with; a copy would need one of its own.
    TButtonPainter(const TButtonPainter&) = delete;
    TButtonPainter& operator=(const TButtonPainter&) = delete;
    ~TButtonPainter() = default;

    // DrawButton gets just the painter and a flag, while the overrides below answer from the
    // fields, so the fields must be set before it is called. One render serves every state and
    // style in turn; its style class is set again only when it differs.
    void Paint(QPainter& painter, const QString& styleName, const QRect& rect, TStyledButtonState state,
               const QString& caption, double scale) {
        m_style = styleName;
        if (m_render->StyleClass() != styleName) m_render->SetStyleClass(styleName);
        m_state = state;
        m_caption = caption;
        m_size = rect.size();
        m_font = painter.font();
        m_scale = scale;
        painter.save();
        // The owner reports a size but no position, so the origin is moved to the button's corner
        // for the drawing.
        painter.translate(rect.topLeft());
        m_render->DrawButton(painter, true);
        painter.restore();
    }

    // There is no widget behind the picture of a button: the overrides that would repaint, click,
    // close a form or open a menu do nothing.
    QWidget* Control() const override { return nullptr; }
    bool IsWindowed() const override { return false; }
    TStyledButtonState DrawingState() const override { return m_state; }
    QString CaptionText() const override { return m_caption; }
    void SetCaptionText(const QString& text) override { m_caption = text; }
    int Width() const override { return m_size.width(); }
    int Height() const override { return m_size.height(); }
    void Resize(int width, int height) override { m_size = QSize(width, height); }
    double ScaleFactor() const override { return m_scale; }
    // Derived from the state being painted, so that the disabled sample also answers as a disabled
    // button.
    bool IsEnabled() const override { return m_state != bsmDisabled; }
    bool IsVisible() const override { return true; }
    TStyleElements StyleElements() const override { return m_elements; }
    void SetStyleElements(TStyleElements elements) override { m_elements = elements; }
    QString ActiveStyleName() const override {
        return m_style.isEmpty() ? StyleCatalogue::SystemStyleName() : m_style;
    }
    QFont Font() const override { return m_font; }
    void Invalidate() override {}
    void InheritedClick() override {}
    void SetFormModalResult(TModalResult) override {}
    std::vector<TStyledButtonRender*> SiblingRenders() const override { return {}; }
    void PopupMenu(QMenu*) override {}

private:
    QString m_style;
    TStyledButtonState m_state = bsmNormal;
    QString m_caption;
    QSize m_size{ButtonWidth, ButtonHeight};
    QFont m_font;
    double m_scale = 1.0;
    TStyleElements m_elements = AllStyleElements;
    // Declared last and so destroyed first, while the fields its owner's methods read still exist.
    std::unique_ptr<TStyledButtonRender> m_render;
};

// ---------------------------------------------------------------------------------------------------
// TNVStylesPreview

TNVStylesPreview::TNVStylesPreview(QWidget* parent)
    : QWidget(parent), m_buttons(std::make_unique<TButtonPainter>()) {}

// Defined here because TButtonPainter is a complete type only in this file, and destroying
// m_buttons needs that.
TNVStylesPreview::~TNVStylesPreview() = default;

// Keeps the name as the catalogue's entry has it. A name without an entry clears the style, and
// Paint then draws nothing.
void TNVStylesPreview::SetCustomStyle(const QString& styleName) {
    const TStyleCatalogueEntry* entry = StyleCatalogue::Find(styleName);
    m_style = entry ? entry->Name : QString();
    update();
}

void TNVStylesPreview::SetCaption(const QString& value) {
    m_caption = value;
    update();
}

void TNVStylesPreview::SetIcon(const QIcon& value) {
    m_icon = value;
    update();
}

// Factors build on the scale already reached: 3/2 applied twice gives 2.25 times the first one.
// Values of zero or below are ignored, which keeps the scale fit for the division in columns().
// The size hint depends on the scale, so the layout is told as well.
void TNVStylesPreview::ChangeScale(int m, int d) {
    if (m <= 0 || d <= 0) return;
    m_scale = m_scale * m / d;
    updateGeometry();
    update();
}

// Takes one caption per line, in the order of the targets below. An empty string changes nothing.
void TNVStylesPreview::SetCaptions(const QString& captions) {
    if (captions.isEmpty()) return;
    const QStringList lines = NVTrxWidgets::TranslationLines(captions);
    QString* const targets[] = {&m_captions.Menus[0], &m_captions.Menus[1], &m_captions.Menus[2],
                                &m_captions.Menus[3], &m_captions.TextEdit, &m_captions.Normal,
                                &m_captions.Hot,      &m_captions.Pressed,  &m_captions.Disabled,
                                &m_captions.Required, &m_captions.ReadOnly, &m_captions.Check};
    // Stops at the shorter of the two: five lines replace the four menus and the first edit's text
    // and leave the rest as they were, and lines past the twelfth are ignored.
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), std::size(targets)); ++i)
        *targets[i] = lines.at(i);
    update();
}

// clDefault leaves that edit out of the picture; its place stays free, as the geometry does not
// depend on the colours.
void TNVStylesPreview::SetEditColors(TColor requiredColor, TColor readonlyColor) {
    m_requiredColor = requiredColor;
    m_readonlyColor = readonlyColor;
    update();
}

// Measured in pixels with the font Paint sets, at the current scale. Texts of one kind share their
// widest width, since columns() gives all edits one width and all buttons another.
// TextShowMnemonic keeps a mnemonic's ampersand from counting.
TNVPreviewTextWidths TNVStylesPreview::textWidths() const {
    const QFontMetrics metrics(NVStylePreview::PreviewFont(font(), m_scale));
    const auto widest = [&metrics](std::initializer_list<const QString*> texts) {
        int width = 0;
        for (const QString* text : texts)
            width = std::max(width, metrics.size(Qt::TextShowMnemonic, *text).width());
        return width;
    };
    return {widest({&m_captions.TextEdit, &m_captions.Required, &m_captions.ReadOnly}),
            widest({&m_captions.Normal, &m_captions.Hot, &m_captions.Pressed, &m_captions.Disabled}),
            widest({&m_captions.Check})};
}

// Works from the widget's actual size, not its size hint. Caption buttons appear for every style
// but the system's own, and the icon's place only when an icon is set.
TNVPreviewGeometry TNVStylesPreview::Geometry() const {
    const QFontMetrics metrics(NVStylePreview::PreviewFont(font(), m_scale));
    std::array<int, 4> widths{};
    for (std::size_t i = 0; i < widths.size(); ++i)
        widths[i] = metrics.horizontalAdvance(m_captions.Menus[i]);
    return NVStylePreview::PreviewGeometry(size(), m_scale, m_style != StyleCatalogue::SystemStyleName(),
                                           !m_icon.isNull(), widths, textWidths());
}

// The window's background goes first, over the whole widget, and everything else on top of it. The
// scaled font is set before the frame and the controls, which elide their texts by the painter's
// font metrics.
void TNVStylesPreview::Paint(QPainter& painter) const {
    if (m_style.isEmpty()) return;
    const TStyleServices& services = TStyleServices::Instance();
    const QPalette palette = services.StylePalette(m_style);
    const TNVPreviewGeometry g = Geometry();
    painter.save();
    painter.setFont(NVStylePreview::PreviewFont(font(), m_scale));

    painter.fillRect(rect(), palette.color(QPalette::Window));
    NVStylePreview::PaintWindowFrame(painter, g, m_style, m_caption, m_icon, m_scale);

    // the menu bar, set off from the client area below it by a line
    painter.fillRect(g.MenuBar, palette.color(QPalette::Window));
    painter.setPen(palette.color(QPalette::Midlight));
    painter.drawLine(g.MenuBar.bottomLeft(), g.MenuBar.bottomRight());
    GraphicTypes::SetTextColor(painter, palette.color(QPalette::WindowText));
    for (std::size_t i = 0; i < g.MenuItems.size(); ++i)
        painter.drawText(g.MenuItems[i], Qt::AlignLeft | Qt::AlignVCenter, m_captions.Menus[i]);

    // The invalid colour asks paintEdit for a plain edit on the base colour.
    paintEdit(painter, g.TextEdit, palette, QColor(), m_captions.TextEdit, m_scale);
    if (m_requiredColor != clDefault)
        paintEdit(painter, g.RequiredEdit, palette, services.StyleColor(m_requiredColor, m_style),
                  m_captions.Required, m_scale);
    if (m_readonlyColor != clDefault)
        paintEdit(painter, g.ReadOnlyEdit, palette, services.StyleColor(m_readonlyColor, m_style),
                  m_captions.ReadOnly, m_scale);

    m_buttons->Paint(painter, m_style, g.ButtonNormal, bsmNormal, m_captions.Normal, m_scale);
    m_buttons->Paint(painter, m_style, g.ButtonHot, bsmHot, m_captions.Hot, m_scale);
    m_buttons->Paint(painter, m_style, g.ButtonPressed, bsmPressed, m_captions.Pressed, m_scale);
    m_buttons->Paint(painter, m_style, g.ButtonDisabled, bsmDisabled, m_captions.Disabled, m_scale);

    QStyleOptionButton check;
    check.rect = g.CheckBox;
    check.state = QStyle::State_Enabled | QStyle::State_On;
    check.palette = palette;
    // The widget's own style draws the indicator; the previewed style contributes only its
    // palette.
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, &painter, nullptr);
    GraphicTypes::SetTextColor(painter, palette.color(QPalette::WindowText));
    painter.drawText(
        g.CheckCaption, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(m_captions.Check, Qt::ElideRight, g.CheckCaption.width()));
    painter.restore();
}

// The natural size for the current captions and scale; a layout may give another, and Geometry
// then places the parts in that.
QSize TNVStylesPreview::sizeHint() const {
    return NVStylePreview::PreviewSize(m_scale, textWidths());
}

void TNVStylesPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}
