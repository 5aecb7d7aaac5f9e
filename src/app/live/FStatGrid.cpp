#include "app/live/FStatGrid.h"

#include "app/shell/CourtlogLib.h"
#include "app/shell/QXUtils.h"
#include "core/NVFormTranslator.h"
#include "databinding/controls/NVXDBImageLink.h"
#include "model/MScoring.h"
#include "platform/ClassRegistry.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHelpEvent>
#include <QImageReader>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QToolTip>

namespace {

// The strip behind the captions: dark enough for every design colour to read on it.
const QColor kCaptionStrip(40, 40, 40);

// SVG pictures have no size of their own worth keeping: they are drawn at this size along their
// longer side, which stays sharp on a panel of any size the workspace gives.
constexpr int kVectorPictureSize = 320;

// The room a cell keeps free at either side of its text.
constexpr int kTextMargin = 3;

// A counter at its widest: two digits (digits are drawn equally wide).
const QLatin1String kWidestCounter("00");

struct TBlockRow {
    const char* Caption;
    TColor CaptionColor;
    const char* Cell;
    TColorAttribute Role;
    const char* Hint;
};

// The three blocks of four figures beside the shot block; "" stands for the panel's own points cell.
const TBlockRow kRebounds[] = {{"OREB", clLime, "OK_OFF", caPositive, "Offensive rebounds"},
                               {"DREB", clLime, "OK_DEF", caPositive, "Defensive rebounds"},
                               {"REB", clLime, "Total_Rebounds", caPositive, "Total rebounds"},
                               {"STL", clLime, "OK_ST", caPositive, "Steals"}};
const TBlockRow kNegatives[] = {{"PF", clRed, "KO_PF", caNegative, "Fouls"},
                                {"TF", clRed, "KO_TF", caNegative, "Technical fouls"},
                                {"TOV", clRed, "KO_TO", caNegative, "Turnovers"},
                                {"BLKA", clRed, "KO_BA", caNegative, "Blocks against"}};
const TBlockRow kBlocks[] = {{"BLK", clLime, "OK_BS", caPositive, "Blocks"},
                             {"AST", clAqua, "OK_AST", caPositive, "Assist"},
                             {"FA", clAqua, "OK_FA", caPositive, "Foul against"},
                             {"PTS", clYellow, "", caTotal, "Total points"}};

struct TShotRow {
    const char* Name;
    const char* Caption;
    TColor CaptionColor;
    TColorAttribute Role;
    const char* Cells[3];
    const char* Hints[3];
};

const TShotRow kShotRows[] = {{"capOK",
                               "OK",
                               clLime,
                               caOK,
                               {"OK_T1", "OK_T2", "OK_T3"},
                               {"Free throws made", "2 pts field goals", "3 pts field goals"}},
                              {"capKO",
                               "KO",
                               clRed,
                               caKO,
                               {"KO_T1", "KO_T2", "KO_T3"},
                               {"Missed free throws", "Missed 2 pts throws", "Missed 3 pts throws"}}};
const char* const kShotColumns[] = {"FT", "FG", "3P"};
const char* const kShotColumnNames[] = {"capT1", "capT2", "capT3"};
const char* const kPercentageHints[] = {"free throws %", "2 pts field goals %", "3 pts field goals %"};

QColor colorOf(TColor color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QString hintOf(const FStatGrid::TStatNames& names, const char* hint) {
    return names.Hints ? QString::fromLatin1(hint) : QString();
}

// The box a text's letters cover, about the start of its baseline; empty for no text.
QRect inkOf(const QFontMetrics& metrics, const QString& text) {
    return text.isEmpty() ? QRect() : metrics.tightBoundingRect(text);
}

// The width a text takes drawn: its advance, and more where a letter's ink reaches past it (a "J" whose
// hook starts left of the line).
int extentOf(const QFontMetrics& metrics, const QString& text) {
    const int advance = metrics.horizontalAdvance(text);
    const QRect ink = inkOf(metrics, text);
    return ink.isEmpty() ? advance : qMax(advance, ink.right() + 1) - qMin(0, ink.left());
}

// The rows a letter keeps free of the label's top and bottom.
constexpr int kInkClearance = 1;

// Whether a text stands in a height in the font: its ink, clear of the edges, and the font's ascent, the
// line a figure is set on, which keeps figures clear of the cell's edges however few of their letters
// rise or hang.
bool standsIn(const QFontMetrics& metrics, const QString& text, int height) {
    return metrics.ascent() <= height && inkOf(metrics, text).height() + 2 * kInkClearance <= height;
}

} // namespace

TFitLabel::TFitLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

TStatCell::TStatCell(const QString& propertyName, TColorAttribute role, QWidget* parent)
    : TFitLabel(QString(), parent), m_role(role) {
    setObjectName(propertyName);
    // neighbouring cells of one colour show no border between them: the margin keeps their texts
    // apart ("50.0" beside "83.3" would read "50.083.3")
    SetTextMargin(kTextMargin);
}

void TStatCell::ShowProperty(const TObject* object) {
    if (&object->ClassType() != m_class) {
        m_property = FindPropInfo(object, objectName());
        m_class = &object->ClassType();
    }
    // a name the class does not publish raises as any lookup by name does
    setText(m_property && m_property->get ? m_property->get(object).toString()
                                          : GetPropValue(object, objectName()).toString());
}

namespace {

// A size fitted lately by any label: the label's own font (0) or the pixel size of it that the text was
// fitted to, for the text, the font (by its key) and the room.
struct TRecentFit {
    QString Text;
    QString Font;
    QSize Room;
    int Pixels = 0;
};

// The panels of the players on court share their columns: what one panel fitted to a figure is what the
// next one needs for it. A few dozen are kept, the oldest giving way.
class TRecentFits {
public:
    static TRecentFits& Get() {
        static TRecentFits fits;
        return fits;
    }
    std::optional<int> Find(const QString& text, const QString& font, QSize room) const {
        for (const TRecentFit& fit : m_fits)
            if (fit.Room == room && fit.Text == text && fit.Font == font) return fit.Pixels;
        return std::nullopt;
    }
    void Keep(TRecentFit fit) {
        constexpr size_t kept = 64;
        if (m_fits.size() < kept) {
            m_fits.push_back(std::move(fit));
            return;
        }
        m_fits[m_next] = std::move(fit);
        m_next = (m_next + 1) % kept;
    }

private:
    std::vector<TRecentFit> m_fits;
    size_t m_next = 0;
};

} // namespace

QRect TFitLabel::TextRect() const {
    const QRect area = contentsRect();
    const int margin = qMin(m_textMargin, qMax(0, (area.width() - 1) / 4));
    return area.adjusted(margin, 0, -margin, 0);
}

void TFitLabel::SetSmallestPixels(int pixels) {
    if (pixels == m_smallestPixels) return;
    m_smallestPixels = pixels;
    m_fit.reset();
    update();
}

QFont TFitLabel::FittedFont() const {
    return Fit().Fitted;
}

QString TFitLabel::ShownText() const {
    return Fit().Shown;
}

void TFitLabel::ShareLine(const QList<TFitLabel*>& labels) {
    for (TFitLabel* label : labels) {
        label->m_line.clear();
        for (TFitLabel* mate : labels)
            label->m_line << mate;
        label->m_fit.reset();
        label->update();
    }
}

TFitLabel::TLook TFitLabel::Look() const {
    return {text(), font(), TextRect().size()};
}

QList<const TFitLabel*> TFitLabel::Line() const {
    QList<const TFitLabel*> line;
    for (const QPointer<TFitLabel>& mate : m_line)
        if (mate) line << mate.data();
    if (!line.contains(this)) line = {this};
    return line;
}

int TFitLabel::OwnPixels(const TLook& look, const QString& inkText) const {
    // found by another label, or else here
    const QString key = look.Font.key() + u'/' + QString::number(int(look.Font.hintingPreference()));
    const QString texts = inkText == look.Text ? look.Text : look.Text + u'\n' + inkText;
    std::optional<int> pixels = TRecentFits::Get().Find(texts, key, look.Room);
    if (!pixels) {
        pixels = FittedPixels(look.Text, inkText, look.Font, QRect(QPoint(0, 0), look.Room));
        TRecentFits::Get().Keep({texts, key, look.Room, *pixels});
    }
    const int own = QFontInfo(look.Font).pixelSize();
    if (*pixels == 0) return own;
    // a font of its own smaller than the smallest is as small as it gets
    if (m_smallestPixels > 0) return qMax(*pixels, qMin(m_smallestPixels, own));
    return *pixels;
}

std::pair<QFont, QString> TFitLabel::DrawnAt(const TLook& look, int pixels) const {
    QFont fitted = look.Font;
    if (pixels != QFontInfo(look.Font).pixelSize()) fitted.setPixelSize(pixels);
    const QFontMetrics metrics(fitted);
    QString shown = look.Text;
    if (MayCut() && extentOf(metrics, shown) > look.Room.width()) {
        shown = metrics.elidedText(shown, Qt::ElideRight, look.Room.width());
        // a cell too narrow for a figure's first character still shows that there is more to read
        if (shown.isEmpty()) shown = QString(QChar(0x2026));
    }
    return {fitted, shown};
}

const TFitLabel::TFit& TFitLabel::Fit() const {
    const QList<const TFitLabel*> line = Line();
    QList<TLook> looks;
    for (const TFitLabel* label : line)
        looks << label->Look();
    if (m_fit && m_fit->Line == looks) return *m_fit;
    // the line's letters together stand in the height, so that one baseline keeps them all inside; its
    // size is the one every label's text fits in
    QString inkText;
    for (const TLook& look : looks)
        inkText += look.Text;
    int pixels = 0;
    for (int i = 0; i < line.size(); ++i) {
        const int own = line.at(i)->OwnPixels(looks.at(i), inkText);
        pixels = i == 0 ? own : qMin(pixels, own);
    }
    TFit fit{looks, {}, {}, {}, {}};
    for (int i = 0; i < line.size(); ++i) {
        const auto [font, shown] = line.at(i)->DrawnAt(looks.at(i), pixels);
        const QRect ink = inkOf(QFontMetrics(font), shown);
        fit.LineInk |= ink;
        if (line.at(i) == this) {
            fit.Fitted = font;
            fit.Shown = shown;
            fit.Ink = ink;
        }
    }
    m_fit = fit;
    // the others of the line draw on the baseline found here only once they look again
    for (const QPointer<TFitLabel>& mate : m_line)
        if (mate && mate != this && (!mate->m_fit || mate->m_fit->Line != looks)) mate->update();
    return *m_fit;
}

QPoint TFitLabel::Baseline() const {
    const TFit& fit = Fit();
    const QFontMetrics metrics(fit.Fitted);
    const QRect room = TextRect();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    const int advance = metrics.horizontalAdvance(fit.Shown);
    int x = room.left() + (room.width() - advance) / 2;
    if (align & Qt::AlignLeft) x = room.left();
    if (align & Qt::AlignRight) x = room.right() + 1 - advance;
    int y = room.top() + (room.height() - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    if (align & Qt::AlignTop) y = room.top() + metrics.ascent();
    if (align & Qt::AlignBottom) y = room.bottom() + 1 - metrics.descent();
    if (fit.LineInk.isEmpty()) return {x, y};
    // letters past an edge come back inside; in a room too small for them, their top and start show
    const QRect inside = room.adjusted(0, kInkClearance, 0, -kInkClearance);
    if (!fit.Ink.isEmpty()) {
        const QRect ink = fit.Ink.translated(x, y);
        if (ink.right() > room.right()) x -= ink.right() - room.right();
        x = qMax(x, room.left() - fit.Ink.left());
    }
    // the line's letters, whichever of its labels they are in, decide the height of its one baseline
    y = qMax(qMin(y, inside.bottom() - fit.LineInk.bottom()), inside.top() - fit.LineInk.top());
    return {x, y};
}

int TFitLabel::WidthAt(int pixels) const {
    QFont sized = font();
    sized.setPixelSize(qMax(1, pixels));
    const QFontMetrics metrics(sized);
    return qMax(extentOf(metrics, text()), extentOf(metrics, m_widest)) + 2 * m_textMargin;
}

int TFitLabel::PixelsFor(int height) const {
    const QFont own = font();
    const auto standsAt = [&](const QFont& sized) {
        const QFontMetrics metrics(sized);
        return standsIn(metrics, text(), height) && standsIn(metrics, m_widest, height);
    };
    int pixels = QFontInfo(own).pixelSize();
    if (standsAt(own)) return pixels;
    // from the size the tallest of them scales to, down until the letters stand in the height
    const QFontMetrics metrics(own);
    const int tallest =
        qMax(metrics.ascent(), qMax(inkOf(metrics, text()).height(), inkOf(metrics, m_widest).height()));
    QFont sized = own;
    pixels = qMax(1, pixels * qMax(1, height) / qMax(1, tallest) + 1);
    for (; pixels > 1; --pixels) {
        sized.setPixelSize(pixels);
        if (standsAt(sized)) break;
    }
    return pixels;
}

int TFitLabel::FittedPixels(const QString& text, const QString& inkText, const QFont& font,
                            const QRect& room) {
    const auto fits = [&](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        return extentOf(metrics, text) <= room.width() && standsIn(metrics, inkText, room.height());
    };
    if (fits(font)) return 0;
    // Glyph widths do not scale exactly with the size, and each size measured is a font engine made: the
    // size the text's width and height scale to is measured, then the sizes next to it, up while they fit
    // or down until one does; the estimate is most often right or one off.
    const QFontMetricsF metrics(font);
    const double ink = metrics.tightBoundingRect(inkText).height();
    const double scale = qMin(room.width() / qMax(1.0, metrics.horizontalAdvance(text)),
                              qMin(room.height() / qMax(1.0, metrics.ascent()),
                                   (room.height() - 2 * kInkClearance) / qMax(1.0, ink)));
    const int full = QFontInfo(font).pixelSize();
    QFont fitted = font;
    const auto fitsAt = [&](int pixels) {
        fitted.setPixelSize(pixels);
        return fits(fitted);
    };
    int pixels = qBound(1, int(full * qMin(1.0, scale)), qMax(1, full - 1));
    if (fitsAt(pixels)) {
        while (pixels + 1 < full && fitsAt(pixels + 1))
            ++pixels;
    } else {
        while (pixels > 1 && !fitsAt(pixels - 1))
            --pixels;
        pixels = qMax(1, pixels - 1);
    }
    return pixels;
}

bool TFitLabel::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip || ShownText() == text()) return QLabel::event(event);
    // a text cut short is read whole here, over what the label's own hint says of it
    const QString hint = toolTip();
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       hint.isEmpty() ? text() : text() + u'\n' + hint, this);
    return true;
}

void TFitLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const TFit& fit = Fit();
    painter.setFont(fit.Fitted);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(Baseline(), fit.Shown);
}

TPanelPicture::TPanelPicture(QWidget* parent) : TNVXImage(parent) {
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void TPanelPicture::SetPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

bool TPanelPicture::LoadFromFile(const QString& fileName) {
    QImageReader reader(fileName);
    reader.setAutoTransform(true);
    if (reader.format() == "svg" || reader.format() == "svgz") {
        QSize size = reader.size();
        if (!size.isEmpty())
            reader.setScaledSize(size.scaled(kVectorPictureSize, kVectorPictureSize, Qt::KeepAspectRatio));
    }
    const QImage picture = reader.read();
    if (picture.isNull()) return false;
    SetPicture(picture);
    return true;
}

void TPanelPicture::paintEvent(QPaintEvent* event) {
    TNVXImage::paintEvent(event);
    if (m_picture.isNull()) return;
    const QRect area = contentsRect();
    const QSize size = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

namespace FStatGrid {

QGridLayout* NewPanelGrid(QWidget* frame) {
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    grid->setSpacing(1);
    return grid;
}

TPanelPicture* AddPicture(QWidget* frame, QGridLayout* grid, const QString& name) {
    auto* picture = new TPanelPicture(frame);
    picture->setObjectName(name);
    grid->addWidget(picture, 0, 0, 5, 1);
    return picture;
}

int AddStatBlocks(QWidget* frame, QGridLayout* grid, int firstRow, int firstColumn, const TStatNames& names) {
    // the shot block: the column captions over the made and missed rows and the percentages
    AddCaption(frame, grid, QString(), QString(), clWhite, firstRow, firstColumn);
    for (int c = 0; c < 3; ++c)
        AddCaption(frame, grid, QString::fromLatin1(kShotColumnNames[c]),
                   QString::fromLatin1(kShotColumns[c]), clWhite, firstRow, firstColumn + 1 + c);
    int row = firstRow + 1;
    for (const TShotRow& shots : kShotRows) {
        AddCaption(frame, grid, QString::fromLatin1(shots.Name), QString::fromLatin1(shots.Caption),
                   shots.CaptionColor, row, firstColumn);
        for (int c = 0; c < 3; ++c)
            AddCell(frame, grid, QString::fromLatin1(shots.Cells[c]), shots.Role,
                    hintOf(names, shots.Hints[c]), row, firstColumn + 1 + c)
                ->SetWidestText(kWidestCounter);
        ++row;
    }
    AddCaption(frame, grid, QStringLiteral("capPerc"), QStringLiteral("%"), clAqua, row, firstColumn);
    const QString widestPercentage = MScoring::FormatPercentage(100.0);
    for (int c = 0; c < 3; ++c)
        AddCell(frame, grid, names.Percentages[c], caPerc, hintOf(names, kPercentageHints[c]), row,
                firstColumn + 1 + c)
            ->SetWidestText(widestPercentage);

    // the blocks of four, each a caption column and a cell column
    int column = firstColumn + 4;
    for (const auto* block : {kRebounds, kNegatives, kBlocks}) {
        for (int r = 0; r < 4; ++r) {
            const TBlockRow& line = block[r];
            const QString cell = *line.Cell ? QString::fromLatin1(line.Cell) : names.Points;
            // a caption is named after its cell, so that a translation finds it
            AddCaption(frame, grid, QStringLiteral("cap") + (*line.Cell ? cell : QStringLiteral("Points")),
                       QString::fromLatin1(line.Caption), line.CaptionColor, firstRow + r, column);
            AddCell(frame, grid, cell, line.Role, hintOf(names, line.Hint), firstRow + r, column + 1)
                ->SetWidestText(*line.Cell ? QString(kWidestCounter) : names.WidestPoints);
        }
        column += 2;
    }

    // the width goes where the texts are long: the percentages ("100.0") first, then the block
    // captions ("BLKA") and figures; the row captions ("OK", "%") need least. The columns between the
    // picture and the blocks (number, score, time) are a little wider than a block's.
    for (int c = 1; c < firstColumn; ++c)
        grid->setColumnStretch(c, 4);
    grid->setColumnStretch(firstColumn, 2);
    for (int c = firstColumn + 1; c < firstColumn + 4; ++c)
        grid->setColumnStretch(c, 5);
    for (int c = firstColumn + 4; c < column; ++c)
        grid->setColumnStretch(c, 3);
    return column;
}

QList<TColumnNeed> ColumnNeeds(const QGridLayout* grid, int first, int last, int rowHeight) {
    QList<TColumnNeed> needs(qMax(0, last - first + 1));
    for (int i = 0; i < grid->count(); ++i) {
        auto* label = qobject_cast<TFitLabel*>(grid->itemAt(i)->widget());
        if (!label || label->MayCut()) continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (columnSpan != 1 || column < first || column > last) continue;
        const int height = rowSpan * rowHeight + (rowSpan - 1) * grid->verticalSpacing();
        const int full = label->PixelsFor(height);
        TColumnNeed& need = needs[column - first];
        need.Full = qMax(need.Full, label->WidthAt(full));
        need.Readable = qMax(need.Readable, label->WidthAt(qMin(full, ReadablePixels)));
    }
    return needs;
}

QList<int> ColumnWidths(const QList<TColumnNeed>& needs, int room) {
    qint64 full = 0;
    qint64 readable = 0;
    for (const TColumnNeed& need : needs) {
        full += need.Full;
        readable += need.Readable;
    }
    QList<int> widths;
    widths.reserve(needs.size());
    for (const TColumnNeed& need : needs) {
        if (room >= full)
            widths << need.Full;
        else if (room >= readable)
            widths << need.Readable +
                          int((need.Full - need.Readable) * (room - readable) / (full - readable));
        else
            // a panel too small for the readable size still keeps every column inside it
            widths << int(qint64(need.Readable) * qMax(0, room) / qMax<qint64>(1, readable));
    }
    return widths;
}

void SetEvaluationCell(TStatCell* cell) {
    cell->SetTextMargin(1);
    cell->SetSmallestPixels(ReadablePixels);
}

TStatCell* AddCell(QWidget* frame, QGridLayout* grid, const QString& name, TColorAttribute role,
                   const QString& hint, int row, int column, int rowSpan, int columnSpan) {
    auto* cell = new TStatCell(name, role, frame);
    cell->setToolTip(hint);
    grid->addWidget(cell, row, column, rowSpan, columnSpan);
    return cell;
}

TFitLabel* AddCaption(QWidget* frame, QGridLayout* grid, const QString& name, const QString& text,
                      TColor designColor, int row, int column) {
    auto* caption = new TFitLabel(text, frame);
    caption->setObjectName(name);
    CourtlogLib::SetColors(caption, kCaptionStrip, colorOf(designColor));
    grid->addWidget(caption, row, column);
    return caption;
}

void ShowProperties(QWidget* frame, const TObject* object) {
    const auto cells = frame->findChildren<TStatCell*>();
    for (TStatCell* cell : cells)
        cell->ShowProperty(object);
}

void ApplyColorRoles(QWidget* frame) {
    const auto cells = frame->findChildren<TStatCell*>();
    for (TStatCell* cell : cells)
        QXUtils::SetColorAttributeOnText(cell, cell->ColorRole());
}

void SetPixelHeight(QWidget* widget, int pixelHeight) {
    QFont font = widget->font();
    font.setPixelSize(qMax(1, pixelHeight));
    widget->setFont(font);
}

void LoadPictureOrDefault(const QString& fileName, TPanelPicture* image, const QString& defaultFileName) {
    NVXDbImage::LoadFileOrDefault(fileName, defaultFileName,
                                  [image](const QString& name) { return image->LoadFromFile(name); });
}

void PaintBorder(QWidget* widget) {
    QPainter painter(widget);
    painter.setPen(QPen(QColor(128, 128, 128), BorderWidth));
    painter.setBrush(Qt::NoBrush);
    // the pen straddles the rectangle's edge: inset by half its width so both pixels show
    painter.drawRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1));
}

QScrollArea* ScrollBoxOf(const QWidget* frame) {
    QWidget* content = frame->parentWidget();
    QWidget* viewport = content ? content->parentWidget() : nullptr;
    auto* box = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
    return box && box->widget() == content ? box : nullptr;
}

QString GameDocumentFile(const QString& fileName) {
    const QString document = QXConfig::GetConfig().NomeFile();
    if (document.isEmpty()) return fileName;
    return QFileInfo(document).absolutePath() + u'/' + fileName;
}

QStringList ShotColumnCaptions(const QString& frameName) {
    QStringList names, captions;
    for (int i = 0; i < 3; ++i) {
        names << QLatin1String(kShotColumnNames[i]);
        captions << QLatin1String(kShotColumns[i]);
    }
    return TFormTranslator::LevelTexts(frameName, QStringLiteral("text"), names, captions);
}

} // namespace FStatGrid
