#pragma once

#include "app/shell/FBase.h"

#include <QList>
#include <QSize>
#include <QString>

class QAction;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

// The visual-style chooser: the styles of the catalogue in two columns, light on the left and dark
// on the right, each with a button bearing its name over a live preview drawn in that style. A click
// on a name chooses the style; Apply closes with OK while the chosen style differs from the active
// one, Cancel (or Esc) closes with Cancel. The mouse wheel over either column scrolls both.
class TStyleSelectorForm : public TfmBase {
    Q_OBJECT
public:
    // maxColumns previews across the window (half on each side) and maxRows down before the columns
    // scroll; excludeWindows leaves out the platform's own look ("System").
    explicit TStyleSelectorForm(QWidget* parent = nullptr, int maxColumns = 4, int maxRows = 3,
                                bool excludeWindows = false);

    // The active style when the form was made, and the one chosen since (the same at first).
    QString PreviousStyleName() const { return m_previousStyleName; }
    QString StyleName() const { return m_styleName; }

    QWidget* LeftFlowPanel() const { return m_leftFlow; }
    QWidget* RightFlowPanel() const { return m_rightFlow; }
    QScrollArea* LeftScrollBox() const { return m_leftScroll; }
    QScrollArea* RightScrollBox() const { return m_rightScroll; }
    QLabel* StyleLabel() const { return m_styleLabel; }
    QPushButton* btApply() const { return m_apply; }
    QPushButton* btCancel() const { return m_cancel; }
    // The button of a shown style, or null.
    QPushButton* StyleButton(const QString& styleName) const;
    // The shown styles of a column, in their order.
    QStringList ColumnStyles(bool dark) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* makeStylePanel(const QString& styleName, QWidget* parent);
    void fitPanels();
    void chooseStyle(const QString& styleName);
    void scrollBoth(int steps, bool horizontal);
    void layoutColumns();
    void sizeToScreen();

    int m_maxColumns;
    int m_maxRows;
    bool m_excludeWindows;
    QString m_previousStyleName;
    QString m_styleName;
    QList<QPushButton*> m_styleButtons;
    // one style's place
    QSize m_panelSize;
    QWidget* m_leftFlow;
    QWidget* m_rightFlow;
    QScrollArea* m_leftScroll;
    QScrollArea* m_rightScroll;
    QLabel* m_styleLabel;
    QAction* m_applyAction;
    QAction* m_cancelAction;
    QPushButton* m_apply;
    QPushButton* m_cancel;
};

namespace FStyleSelector {

// The natural size of one style's place: a 300 x 190 panel with 4 pixels all round. A preview whose
// texts need more room widens every place.
QSize StylePanelSize();

// How the chooser sizes itself on a screen.
struct TChooserSize {
    int Rows = 1;    // preview rows shown
    int Columns = 2; // previews across the window, the same number on each side
    bool ScrollBars = false;
    QSize ClientSize; // the window's inside
};
struct TChooserMetrics {
    QSize Panel;             // one style's place
    int HeaderHeight = 0;    // the column headers
    int ButtonBarHeight = 0; // the bar of Apply and Cancel
    int ScrollBarWidth = 0;  // one vertical scroll bar
};

// The window shows every row the longer column needs, and maxColumns previews across (never more
// than the longer column fills), without scroll bars, when that is within maxRows and fits the screen
// less 100 pixels each way. Otherwise it shows maxRows rows (fewer when the screen is lower, at least
// one) with a vertical scroll bar on each column, and as many previews across, from maxColumns down,
// as fit the screen's width less 100 pixels with room for the two scroll bars (at least one a side).
// An odd maxColumns counts as the even number below it (at least 2): each side gets half.
TChooserSize ChooserSize(int lightCount, int darkCount, int maxColumns, int maxRows,
                         const TChooserMetrics& metrics, const QSize& screen);

// Shows the chooser modally (the active style preselected). True, with styleName set to the chosen
// style, when the scout applied one; false, styleName unchanged, when not.
bool SelectStyle(QString& styleName, bool excludeWindows, int maxColumns = 4, int maxRows = 3);

} // namespace FStyleSelector
