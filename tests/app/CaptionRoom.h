#pragma once

// How much of its captions a widget shows: for each kind of widget that shows one (a label, a button
// with its picture, a radio or check box, a group's title, a panel's caption, a tab, a column's title,
// the item a list box shows, the items of a list or a grid), the text, the pixels the widget gives it
// and the pixels it needs. A caption given fewer pixels than it needs is cut, unless the widget ends
// it in "…" and shows it whole in its tooltip (a scout's long name in a grid's cell, never a figure).
// A text that fits its font to its room (a panel's statistic) is measured in both directions, in the
// font it is drawn in: how large it is drawn tells whether it can be read.
// In a window, a caption is also cut where the widgets holding its widget leave part of it out of sight.

#include "app/live/FStatGrid.h"
#include "controls/buttons/StyledButton.h"
#include "controls/buttons/StyledButtonRender.h"
#include "controls/edits/NVXExtCtrls.h"
#include "databinding/controls/NVXDBCtrls.h"
#include "databinding/grid/NVXDBGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QToolTip>

namespace CaptionRoom {

struct TCaption {
    QString Part; // empty for the widget's one caption, else which of its captions ("tab[2]")
    QString Text;
    int Room = 0;
    int Needed = 0;
    // Measured where a caption's height can fall short (0 elsewhere): the pixels its place is high
    // and the pixels its letters stand above the line.
    int RoomHeight = 0;
    int NeededHeight = 0;

    bool Whole() const { return Room >= Needed && RoomHeight >= NeededHeight; }
};

inline QString PlainText(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// A caption as shown: without the accelerator's "&" ("&&" shows one).
inline QString Shown(const QString& text) {
    QString shown = text;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// Whether the widget, pointed at where it shows the text, tells the whole text in its tooltip.
inline bool TellsWhole(QWidget& widget, const QRect& place, const QString& text) {
    QHelpEvent hover(QEvent::ToolTip, place.center(), widget.mapToGlobal(place.center()));
    QApplication::sendEvent(&widget, &hover);
    const bool whole = QToolTip::isVisible() && QToolTip::text().simplified() == text.simplified();
    QToolTip::hideText();
    return whole;
}

// A single line of text, whole in its widget unless it is word-wrapped or fits its font to its room. A
// label that ends its text in "…" reads when its tooltip tells the text whole.
inline void Label(QWidget& widget, QList<TCaption>& captions) {
    auto& label = static_cast<QLabel&>(widget);
    const QString text = PlainText(label.text());
    if (text.isEmpty() || text.contains(u'\n') || label.wordWrap() || label.inherits("TFitLabel")) return;
    const TCaption caption{QString(), text, label.contentsRect().width() - 2 * qMax(label.margin(), 0),
                           label.fontMetrics().horizontalAdvance(text)};
    if (caption.Room < caption.Needed && label.inherits("TNVXElidedLabel") &&
        TellsWhole(label, label.rect(), text))
        return;
    captions.append(caption);
}

// A text drawn in the font that fits it to its room: the room its drawing leaves it, and what it takes
// in that font; its letters stand up to the font's ascent above the line.
inline void FittedText(QWidget& widget, QList<TCaption>& captions) {
    auto& label = static_cast<TFitLabel&>(widget);
    const QString text = label.text();
    if (text.isEmpty()) return;
    const QFontMetrics fitted(label.FittedFont());
    const QRect room = label.TextRect();
    captions.append(
        {QString(), text, room.width(), fitted.horizontalAdvance(text), room.height(), fitted.ascent()});
}

// A line of text in an edit, shown from its start. A bound edit that ends its text in "…" reads when
// its tooltip tells the text whole.
inline void EditText(QWidget& widget, QList<TCaption>& captions) {
    auto& edit = static_cast<QLineEdit&>(widget);
    const QString text = edit.displayText();
    if (text.isEmpty() || edit.echoMode() != QLineEdit::Normal) return;
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.lineWidth =
        edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    // the edit keeps two pixels free at either side of its text
    const QRect contents = edit.style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                               .marginsRemoved(edit.textMargins());
    const TCaption caption{QString(), text, contents.width() - 4, edit.fontMetrics().horizontalAdvance(text)};
    if (auto* bound = qobject_cast<TNVXDBEdit*>(&edit); bound && caption.Room < caption.Needed &&
                                                        bound->ShownText().endsWith(QChar(0x2026)) &&
                                                        TellsWhole(edit, edit.rect(), text))
        return;
    captions.append(caption);
}

// A button's text in the place its style (or, for the program's own buttons, its drawing) gives the
// text, beside the box of a radio or check box and beside the picture; a tool button writes its text
// under its picture or beside it, inside its frame.
inline void Button(QWidget& widget, QList<TCaption>& captions) {
    auto& button = static_cast<QAbstractButton&>(widget);
    const QString text = Shown(button.text());
    if (text.isEmpty()) return;
    const int textWidth = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    const int picture = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    if (auto* styled = qobject_cast<TStyledButtonControl*>(&button)) {
        const TStyledButtonRender::TCaptionFit fit = styled->Render().CaptionFit();
        captions.append({QString(), text, fit.Room, fit.Needed});
        return;
    }
    if (auto* tool = qobject_cast<QToolButton*>(&button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        const int frame = tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        const bool beside = tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
        captions.append({QString(), text, tool->width() - 2 * frame, textWidth + (beside ? picture : 0)});
        return;
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QStyle::SubElement place = qobject_cast<QRadioButton*>(&button) ? QStyle::SE_RadioButtonContents
                                     : qobject_cast<QCheckBox*>(&button)  ? QStyle::SE_CheckBoxContents
                                                                          : QStyle::SE_PushButtonContents;
    const QRect contents = button.style()->subElementRect(place, &option, &button);
    captions.append({QString(), text, contents.intersected(button.rect()).width(), textWidth + picture});
}

inline void GroupTitle(QWidget& widget, QList<TCaption>& captions) {
    auto& box = static_cast<QGroupBox&>(widget);
    const QString text = Shown(box.title());
    if (text.isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box.isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect title =
        box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
    // the title's place as wide as its text, left where the style puts it: it must end inside the box
    captions.append({QString(), text, box.width() - title.left(), title.width()});
}

// A panel's or a title bar's caption, a little way in from its frame.
inline void PanelCaption(QWidget& widget, QList<TCaption>& captions) {
    auto& panel = static_cast<TNVXPanel&>(widget);
    if (panel.Caption().isEmpty()) return;
    const int margin = panel.frameWidth() + panel.fontMetrics().averageCharWidth() / 2;
    captions.append({QString(), panel.Caption(), panel.contentsRect().width() - 2 * margin,
                     panel.fontMetrics().horizontalAdvance(panel.Caption())});
}

// Each tab wholly inside its bar with room for its text, its picture and the style's space beside
// them: a tab's text is cut short when the tabs must share less room, and a tab beyond the bar's end
// is out of sight.
inline void Tabs(QWidget& widget, QList<TCaption>& captions) {
    auto& tabs = static_cast<QTabBar&>(widget);
    const int space = tabs.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs);
    for (int i = 0; i < tabs.count(); ++i) {
        if (!tabs.isTabVisible(i) || tabs.tabText(i).isEmpty()) continue;
        const QRect shown = tabs.tabRect(i).intersected(tabs.rect());
        const int picture = tabs.tabIcon(i).isNull() ? 0 : tabs.iconSize().width();
        captions.append(
            {QStringLiteral("tab[%1]").arg(i), Shown(tabs.tabText(i)), shown.width(),
             tabs.fontMetrics().size(Qt::TextShowMnemonic, tabs.tabText(i)).width() + picture + space});
    }
}

// The columns' titles of a list with columns: each title with the style's margin on both sides.
inline void ColumnTitles(QWidget& widget, QList<TCaption>& captions) {
    auto& header = static_cast<QHeaderView&>(widget);
    if (header.orientation() != Qt::Horizontal || !header.model()) return;
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section) || header.sectionSize(section) <= 0) continue;
        const QString text = header.model()->headerData(section, Qt::Horizontal).toString();
        if (text.isEmpty()) continue;
        QFont font = header.font();
        if (const QVariant own = header.model()->headerData(section, Qt::Horizontal, Qt::FontRole);
            own.canConvert<QFont>())
            font = own.value<QFont>();
        captions.append({QStringLiteral("column[%1]").arg(section), text, header.sectionSize(section),
                         QFontMetrics(font).horizontalAdvance(text) + 2 * margin});
    }
}

// The item a closed list box shows, in the place its style gives the item.
inline void ShownItem(QWidget& widget, QList<TCaption>& captions) {
    auto& box = static_cast<QComboBox&>(widget);
    const QString text = box.currentText();
    if (text.isEmpty()) return;
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.currentText = text;
    option.currentIcon = box.itemIcon(box.currentIndex());
    option.iconSize = box.iconSize();
    const QRect field =
        box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    const int icon = option.currentIcon.isNull() ? 0 : box.iconSize().width() + 4;
    captions.append({QString(), text, field.width(), icon + box.fontMetrics().horizontalAdvance(text)});
}

// A figure (a number, a clock, a score) is read in its cell, never from a tooltip.
inline bool IsFigure(const QString& text) {
    static const QRegularExpression figure(QStringLiteral("^[\\d\\s.,:%+/-]+$"));
    return figure.match(text).hasMatch();
}

// The items of a list or a grid in sight: each text with the room its cell leaves it beside the
// style's margins and its picture; a data grid tells which of its cells it painted cut short. A cell
// the view ends in "…" and tells whole in its tooltip reads, unless it holds a figure.
inline void Items(QWidget& widget, QList<TCaption>& captions) {
    auto& view = static_cast<QAbstractItemView&>(widget);
    QAbstractItemModel* model = view.model();
    // a column's titles are not its items
    if (!model || widget.inherits("QHeaderView")) return;
    auto* grid = qobject_cast<TNVXDbGrid*>(&view);
    if (grid) grid->viewport()->repaint();
    const QRect inSight = view.viewport()->rect();
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    for (int row = 0; row < model->rowCount(view.rootIndex()); ++row)
        for (int column = 0; column < model->columnCount(view.rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view.rootIndex());
            const QRect place = view.visualRect(index).intersected(inSight);
            if (place.isEmpty()) continue;
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty() || text.contains(u'\n')) continue;
            QFont font = view.font();
            if (const QVariant own = index.data(Qt::FontRole); own.canConvert<QFont>())
                font = own.value<QFont>();
            const int textWidth = QFontMetrics(font).horizontalAdvance(text);
            TCaption caption{QStringLiteral("item[%1,%2]").arg(row).arg(column), text, place.width(),
                             textWidth};
            if (grid) {
                // the grid paints its cells in its own font (or a handler's), a few pixels in
                if (grid->CutCellText(row, column).isEmpty()) continue;
                caption.Room = NVXDBGridPaint::TextRoom(place);
                caption.Needed = qMax(textWidth, caption.Room + 1);
            } else {
                const int picture =
                    index.data(Qt::DecorationRole).isValid() ? view.iconSize().width() + margin : 0;
                caption.Needed += 2 * margin + picture;
                if (caption.Room >= caption.Needed) continue;
            }
            if (!IsFigure(text) && TellsWhole(*view.viewport(), place, text)) continue;
            captions.append(caption);
        }
}

// The kinds of widget that show captions, each with how its captions are measured.
struct TKind {
    const char* QtClass;
    void (*Measure)(QWidget&, QList<TCaption>&);
};
inline constexpr TKind Kinds[] = {
    {"QLabel", Label},
    {"QLineEdit", EditText},
    {"QAbstractButton", Button},
    {"QGroupBox", GroupTitle},
    {"TNVXPanel", PanelCaption},
    {"QTabBar", Tabs},
    {"QHeaderView", ColumnTitles},
    {"QComboBox", ShownItem},
    {"QAbstractItemView", Items},
    {"TFitLabel", FittedText},
};

// Every caption the widget shows, measured.
inline QList<TCaption> Measured(QWidget& widget) {
    QList<TCaption> captions;
    for (const TKind& kind : Kinds)
        if (widget.inherits(kind.QtClass)) kind.Measure(widget, captions);
    return captions;
}

// The pixels of the widget's width that the widgets holding it, up to the window, leave out of sight
// at its sides: a page wider than the window's room for it shows only part of what stands at its
// edge. Out of sight above or below is only scrolled away.
inline int HiddenAcross(const QWidget& widget, const QWidget& window) {
    int left = widget.mapTo(&window, QPoint(0, 0)).x();
    int right = left + widget.width();
    for (const QWidget* holder = widget.parentWidget(); holder && holder != &window;
         holder = holder->parentWidget()) {
        const int start = holder->mapTo(&window, QPoint(0, 0)).x();
        left = qMax(left, start);
        right = qMin(right, start + holder->width());
    }
    return widget.width() - qMax(0, right - left);
}

// Every caption the widget shows, in sight in its window: a widget with one caption that is cut at its
// side (a group standing past a page's edge, a list box there) is cut whole, its frame and its arrow
// with its text, and is measured as the width in sight of the width it has. The captions of lists and
// tabs are measured where they stand.
inline QList<TCaption> MeasuredInSight(QWidget& widget, const QWidget& window) {
    QList<TCaption> captions = Measured(widget);
    const int hidden = HiddenAcross(widget, window);
    if (hidden > 0)
        for (TCaption& caption : captions)
            if (caption.Part.isEmpty())
                caption = {QStringLiteral("cut at its side"), caption.Text, widget.width() - hidden,
                           widget.width()};
    return captions;
}

} // namespace CaptionRoom
