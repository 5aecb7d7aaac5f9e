#pragma once

#include <QPointer>
#include <QWidget>

class QFrame;
class QTextBlockFormat;

// The indents of a paragraph as the ruler shows them, in points: the first line's from the left
// margin, the other lines' from the first line's, and the right indent from the right margin.
struct TRulerIndents {
    int First = 0;
    int Left = 0;
    int Right = 0;

    bool operator==(const TRulerIndents&) const = default;
};

enum class TRulerMarker { First, Left, Right };

// Where the ruler's markers stand: the x of each marker's point on the ruler.
struct TRulerMarkers {
    int First = 0;
    int Left = 0;
    int Right = 0;

    bool operator==(const TRulerMarkers&) const = default;
};

// The ruler's arithmetic, free of widgets. The document counts pixels at 96 dots per inch, the
// ruler points: 4/3 of a pixel each way, rounded, so a marker put back where it stood reads the same
// indent again.
namespace RichEditorRuler {

int PointsToPixels(int points);
int PixelsToPoints(double pixels);

// The indents of a paragraph's format and the format's indents set to these (other properties kept).
TRulerIndents IndentsOf(const QTextBlockFormat& format);
void SetIndents(QTextBlockFormat& format, const TRulerIndents& indents);

// origin: the x of the text's left edge on the ruler; width: the ruler's width.
TRulerMarkers MarkerPositions(const TRulerIndents& indents, int origin, int width);
// The indents after the marker was dropped at x. The first-line marker moves the first line only:
// the other lines keep their place. No indent goes left of the margins.
TRulerIndents DropMarker(const TRulerIndents& indents, TRulerMarker marker, int x, int origin, int width);

} // namespace RichEditorRuler

// One of the ruler's three triangles, dragged with the mouse.
class TRulerMarkerWidget : public QWidget {
    Q_OBJECT
public:
    TRulerMarkerWidget(TRulerMarker kind, QWidget* parent);
    TRulerMarker Kind() const { return m_kind; }
    static constexpr int Width = 11;
    static constexpr int Height = 8;

signals:
    void pressed(int x);
    void moved(int x);
    void released(int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TRulerMarker m_kind;
};

// The ruler above the rich-text editor: a scale in inches and the paragraph's three indent markers
// (first line, other lines, right). Dragging a marker and letting it go elsewhere announces where it
// was dropped; a click that does not move it announces nothing.
class TRichEditRuler : public QWidget {
    Q_OBJECT
public:
    explicit TRichEditRuler(QWidget* parent = nullptr);

    // The x of the text's left edge.
    int Origin() const { return m_origin; }
    void SetOrigin(int value);
    const TRulerIndents& Indents() const { return m_indents; }
    // Puts the markers at the indents (not while one is dragged).
    void SetIndents(const TRulerIndents& indents);
    TRulerMarkers Markers() const;
    TRulerMarkerWidget* Marker(TRulerMarker kind) const;
    bool Dragging() const { return m_dragging; }

    QSize sizeHint() const override;

signals:
    void markerDropped(TRulerMarker marker, int x);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeMarkers();
    void startDrag(TRulerMarkerWidget* marker, int x);
    void drag(TRulerMarkerWidget* marker, int x);
    void endDrag(TRulerMarkerWidget* marker, int x);

    int m_origin = 0;
    TRulerIndents m_indents;
    TRulerMarkerWidget* m_first;
    TRulerMarkerWidget* m_left;
    TRulerMarkerWidget* m_right;
    QFrame* m_line;
    QFrame* m_bevel;
    // DragOfs: from the marker's left edge to the point the mouse holds it by.
    int m_dragOfs = 0;
    int m_dragStart = 0;
    bool m_dragging = false;
};
