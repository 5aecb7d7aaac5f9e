#pragma once

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// A pane at the left or right edge of its parent that opens to OpenedWidth and closes to
// CompactWidth (wide enough for its icons), lying over its siblings rather than pushing them
// aside. Opening and closing slide when UseAnimation is on. In a layout, the layout places it and
// only its width changes.
class TNVXSplitView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int PaneWidth READ PaneWidth WRITE setPaneWidth)
public:
    enum TSplitViewPlacement { svpLeft, svpRight };

    explicit TNVXSplitView(QWidget* parent = nullptr);

    int OpenedWidth() const { return m_openedWidth; }
    void SetOpenedWidth(int value);
    int CompactWidth() const { return m_compactWidth; }
    void SetCompactWidth(int value);
    TSplitViewPlacement Placement() const { return m_placement; }
    void SetPlacement(TSplitViewPlacement value);
    bool UseAnimation() const { return m_useAnimation; }
    void SetUseAnimation(bool value) { m_useAnimation = value; }

    bool Opened() const { return m_opened; }
    void SetOpened(bool value);
    void Open() { SetOpened(true); }
    void Close() { SetOpened(false); }

    // The width shown now (between the two while sliding).
    int PaneWidth() const { return m_paneWidth; }
    // The slide, for whoever drives or waits for it.
    QPropertyAnimation* Animation() const { return m_animation; }

signals:
    // Before the pane starts to open or close, and once it has.
    void opening();
    void opened();
    void closing();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void setPaneWidth(int value);
    void place();
    int targetWidth() const { return m_opened ? m_openedWidth : m_compactWidth; }

    int m_openedWidth = 200;
    int m_compactWidth = 48;
    TSplitViewPlacement m_placement = svpLeft;
    bool m_useAnimation = true;
    bool m_opened = true;
    int m_paneWidth = 200;
    QPropertyAnimation* m_animation;
    QPointer<QWidget> m_watched;
};
