#pragma once

#include <QLabel>

class QFontMetrics;

// A one-line label that gives way when room is short: its text is drawn elided ("…") to the width it
// gets, the whole text stays its text() and, while cut, is its tooltip too unless it has one of its own.
// It asks for the room of its whole text and makes do with a few characters.
class TNVXElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TNVXElidedLabel(QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);

    Qt::TextElideMode ElideMode() const { return m_mode; }
    // Whether the text is cut at the present width.
    bool IsElided() const;
    // The text as drawn at the present width.
    QString ShownText() const;
    // Where the text is drawn: the contents less the margin and indent.
    QRect TextRoom() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    Qt::TextElideMode m_mode;
};

namespace NVXElidedLabel {

// The text as it stands in the room: whole when it fits; else its part of the given start and length (a
// name within a title, an event's name before its clock) cut short with "…" as far as it must, what stands
// before and after it whole; in a room too small even for those, the text cut before its end, which stays.
QString ElidedPart(const QFontMetrics& metrics, const QString& text, int start, int length, int room);

} // namespace NVXElidedLabel
