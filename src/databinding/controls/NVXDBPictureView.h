#pragma once

#include <QImage>
#include <QWidget>

// A picture shown the way the library's picture panels show theirs: centred, scaled to the widget
// keeping its proportions (smaller pictures grow too). Without a picture it draws nothing, so what
// lies behind it (the panel's caption) shows through.
class TNVXDBPictureView : public QWidget {
    Q_OBJECT
public:
    explicit TNVXDBPictureView(QWidget* parent = nullptr);

    const QImage& Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);
    // Where the picture lands inside area: centred, as large as fits with its proportions.
    static QRect PictureRect(const QSize& picture, const QRect& area);

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
};
