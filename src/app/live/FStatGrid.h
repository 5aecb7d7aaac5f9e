#pragma once

#include "app/config/QXConfig.h"
#include "controls/edits/NVXImage.h"
#include "platform/Color.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QGridLayout;
class QScrollArea;
class ClassInfo;
class TObject;
struct PropertyInfo;

// A label that draws its text whole: in its own font, made smaller only as far as the text needs to
// fit (a percentage of "100.0" in a narrow column), never larger. Whole means every letter: the line of
// the font's ascent holds a figure, but the accent over a capital ("É") rises above it and a descender
// ("g") hangs below it, so the text's own ink must stand in the room too, and is drawn inside it, a
// pixel clear of the top and the bottom: a letter that ends on the label's edge, against the line or
// the colour beyond it, reads as cut.
class TFitLabel : public QLabel {
    Q_OBJECT
public:
    explicit TFitLabel(const QString& text, QWidget* parent);

    // The font the text is drawn in: the label's own when the text fits in it, else the largest pixel
    // size of it in which the text fits. Found once for a text, font and room, and kept until one of
    // them changes, since the panels paint their labels after every click; what one label found serves
    // the others (the panels' columns are alike).
    QFont FittedFont() const;
    // Where the text is drawn: the contents less the text margin at either side.
    QRect TextRect() const;
    // The room kept free at either side of the text, as far as a quarter of the width allows.
    void SetTextMargin(int pixels) { m_textMargin = pixels; }
    // The smallest pixel size the text is made (0, the default: as small as it takes). A text that does
    // not fit at it is drawn there cut short with "…", and hovering the label shows it whole.
    void SetSmallestPixels(int pixels);
    // The text as drawn: whole, or cut short with "…".
    QString ShownText() const;
    // Whether the text may be drawn cut short (the label has a smallest size).
    bool MayCut() const { return m_smallestPixels > 0; }
    // The widest text the label is to show whole (a figure at its widest, "100.0", "00:00"): the room the
    // label asks for holds both that and its present text.
    void SetWidestText(const QString& text) { m_widest = text; }
    // The width that holds the text and the widest text whole at a pixel size of the label's font, with
    // the text margins.
    int WidthAt(int pixels) const;
    // The largest pixel size of the label's font, up to its own, whose letters (of the text and of the
    // widest text) stand in the height.
    int PixelsFor(int height) const;
    // Labels side by side that read as one line (a player's first name and surname): their texts are
    // drawn in one size, the largest in which each of them fits (or the smallest size, cut short), on one
    // baseline that keeps the letters of all of them inside. Without it, a name whose capital carries an
    // accent would be set lower than its neighbour, and the one with fewer letters larger.
    static void ShareLine(const QList<TFitLabel*>& labels);
    // Where the shown text's baseline starts: placed by the label's alignment, then moved as little as
    // takes to keep every letter (of its line's labels) inside the label.
    QPoint Baseline() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What a label's fit depends on: its text, font and room.
    struct TLook {
        QString Text;
        QFont Font;
        QSize Room;
        bool operator==(const TLook& other) const = default;
    };
    // The font FittedFont found last, with the text as drawn in it, and the looks of the labels of its
    // line (this label's alone when it shares none) it was found for.
    struct TFit {
        QList<TLook> Line;
        QFont Fitted;
        QString Shown;
        // the ink of the shown text in the fitted font, about the start of its baseline
        QRect Ink;
        // the ink of the line's shown texts together, about the same point: what the baseline keeps inside
        QRect LineInk;
    };
    TLook Look() const;
    // The labels of the label's line in their order, the label among them.
    QList<const TFitLabel*> Line() const;
    const TFit& Fit() const;
    // The pixel size the label draws its text in by itself, for the look, with the letters of inkText
    // (its line's) standing in its height.
    int OwnPixels(const TLook& look, const QString& inkText) const;
    // The font the label draws its text in at the pixel size, and the text as drawn in it.
    std::pair<QFont, QString> DrawnAt(const TLook& look, int pixels) const;

    // The largest pixel size of the font in which the text fits the room with the letters of inkText
    // standing in its height; 0 when it fits in the font as it is; 1 when it fits in none.
    static int FittedPixels(const QString& text, const QString& inkText, const QFont& font,
                            const QRect& room);

    int m_textMargin = 0;
    int m_smallestPixels = 0;
    QString m_widest;
    QList<QPointer<TFitLabel>> m_line;
    mutable std::optional<TFit> m_fit;
};

// A statistic cell: a label named after the published property of the model object it shows. The
// name is also what the cell stands for elsewhere (the event type a click on it records).
class TStatCell : public TFitLabel {
    Q_OBJECT
public:
    TStatCell(const QString& propertyName, TColorAttribute role, QWidget* parent);

    // The colour role that gives the cell its background.
    TColorAttribute ColorRole() const { return m_role; }
    // Shows the object's published property of the cell's name as text. The property is looked up
    // once per class of object, since the panels refresh after every click.
    void ShowProperty(const TObject* object);

private:
    TColorAttribute m_role;
    const ClassInfo* m_class = nullptr;
    const PropertyInfo* m_property = nullptr;
};

// A picture shown whole: centred, as large as the control allows, its proportions kept.
class TPanelPicture : public TNVXImage {
    Q_OBJECT
public:
    explicit TPanelPicture(QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);
    // Reads the file into the picture; false, the picture unchanged, when it cannot be read.
    bool LoadFromFile(const QString& fileName);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

// The statistic grid that the player's on-court panel and the team summary share: the shot block and
// the three blocks of four figures, their captions, and how cells show an object and take colours.
namespace FStatGrid {

// The width of the panels' border line, which their content stays inside.
constexpr int BorderWidth = 2;

// The smallest pixel size a figure is read in at a glance.
constexpr int ReadablePixels = 9;

// What a column of the grid asks of the panel's width: room for every text it must show whole (its
// figures at their widest, its captions) at the size their rows let their font draw (Full), and at the
// readable size (Readable).
struct TColumnNeed {
    int Full = 0;
    int Readable = 0;
};
// The needs of the grid's columns first to last, with rows rowHeight high: the labels that stand in one
// column and may not cut their text decide them.
QList<TColumnNeed> ColumnNeeds(const QGridLayout* grid, int first, int last, int rowHeight);
// The widths the columns take in the room: their full needs where the room holds them, else as much
// more than readable as the room allows, alike for every column; below readable only in a room too
// small for it, in proportion, so that the columns stay inside the room.
QList<int> ColumnWidths(const QList<TColumnNeed>& needs, int room);

// What the two panels name differently: the percentage cells and the points cell, and whether the
// cells carry their hints.
struct TStatNames {
    QString Percentages[3];
    QString Points;
    bool Hints = true;
    // The points at their widest: a player's two digits, a team's three.
    QString WidestPoints = QStringLiteral("00");
};

// The panel's grid, inside its border: row 0 the name bar, rows 1 to 4 the figures.
QGridLayout* NewPanelGrid(QWidget* frame);
// The picture at the left of the panel, over the whole height.
TPanelPicture* AddPicture(QWidget* frame, QGridLayout* grid, const QString& name);

// The grid spans four rows from firstRow: a caption row over the shot columns then the made, missed
// and percentage rows; beside it the rebounds, the negative figures and the blocks/assists/points,
// each a column of captions and a column of cells. The columns from 1 to the blocks' last share the
// width by what their texts need. Answers the first column after the blocks.
int AddStatBlocks(QWidget* frame, QGridLayout* grid, int firstRow, int firstColumn, const TStatNames& names);

// The evaluation's cell: its figure runs to eight digits and a sign within the scoring rules, more than
// the cell holds in a readable size on any screen the program runs on. It is made smaller down to
// ReadablePixels only, and cut short with "…" below that, whole when hovered. It stands between cells of
// other colours, so it keeps a pixel free at either side only.
void SetEvaluationCell(TStatCell* cell);

// A cell placed in the grid.
TStatCell* AddCell(QWidget* frame, QGridLayout* grid, const QString& name, TColorAttribute role,
                   const QString& hint, int row, int column, int rowSpan = 1, int columnSpan = 1);

// A caption in its design colour. The design colours are bright, so captions sit on a dark strip
// that keeps them readable whatever the visual style's window colour. Its name is what the frame's
// translation knows it by.
TFitLabel* AddCaption(QWidget* frame, QGridLayout* grid, const QString& name, const QString& text,
                      TColor designColor, int row, int column);

// Every cell of the frame shows the object's published property of the cell's name, as text.
void ShowProperties(QWidget* frame, const TObject* object);

// Every cell of the frame takes the scout's colour of its role, with black or white text.
void ApplyColorRoles(QWidget* frame);

// The cell's font height in pixels (negative heights as the settings store them are not used here).
void SetPixelHeight(QWidget* widget, int pixelHeight);

// The picture of the file; when the name has no file part or the file cannot be read, the default
// file's picture (NVXDbImage::LoadFileOrDefault); when that cannot be read either, the picture is
// left as it was.
void LoadPictureOrDefault(const QString& fileName, TPanelPicture* image, const QString& defaultFileName);

// The panel's border: a grey line two pixels wide along the widget's edge.
void PaintBorder(QWidget* widget);

// The scroll box whose content the widget's parent is, or null.
QScrollArea* ScrollBoxOf(const QWidget* frame);

// The full name of a picture kept beside the open game document.
QString GameDocumentFile(const QString& fileName);

// The captions of the shot block's columns (free throws, two-point and three-point shots) as the frame
// of the name shows them in the scout's language, without making the frame.
QStringList ShotColumnCaptions(const QString& frameName);

} // namespace FStatGrid
