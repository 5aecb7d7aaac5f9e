/*
 * Shows the available styles as previews in a light and a dark column and lets the scout pick one.
 * SelectStyle builds the form, runs it modally and hands back the chosen name; applying it is left
 * to the caller. The constructor fills the columns, marks the active style, finishes the
 * translation and then measures the places, since the translated texts decide their width.
 * ChooserSize works out the window from counts and metrics alone, while layoutColumns gives both
 * columns one height, on which the joint wheel scrolling relies.
 */
#include "app/shell/FStyleSelector.h"

#include "controls/preview/NVStylePreview.h"
#include "controls/bars/NVXFlowLayout.h"
#include "controls/style/NVXTypes.h"
#include "controls/icons/SVGPictoList.h"
#include "controls/style/StyleServices.h"
#include "core/NVCommonMessages.h"
#include "core/NVLibMessages.h"
#include "databinding/actions/DNVXActionResources.h"
#include "platform/SysUtils.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int PanelWidth = 300;
constexpr int PanelHeight = 190;
constexpr int PanelMargin = 4;
// the screen's room the chooser leaves free each way
constexpr int ScreenMargin = 100;
// The dynamic property that carries a style's name on its panel and on its button; lookups go by
// it and not by the visible text.
const char* const StyleProperty = "styleName";

// The "System" look is what the original calls the "Windows" style.
bool isPlatformStyle(const QString& name) {
    return name.compare(StyleCatalogue::SystemStyleName(), Qt::CaseInsensitive) == 0;
}

bool isDarkStyle(const QString& name) {
    // a style without attributes is shown with the light ones
    const TNVThemeAttribute* attributes = NVXTypes::FindStyleAttributes(name);
    return attributes && attributes->ThemeType == ttDark;
}

QIcon actionIcon(const char* name) {
    // A name's place in the list of icon names is also its place among the bitmaps. An unknown
    // name, a missing list or a list that is too short gives an empty icon, and the button then
    // shows its text alone.
    const TSVGPictoList* images = TDmActionResources::GetSingletonActionImageList();
    const qsizetype index = TDmActionResources::ListIconNames().indexOf(QLatin1String(name));
    if (!images || index < 0 || index >= images->Bitmaps().size()) return {};
    return QIcon(images->Bitmaps().at(index));
}

void setBold(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

// Answers the scroll area and hands the panel inside it back through flow. The panel is made
// without a parent because setWidget gives it to the scroll area.
QScrollArea* makeColumn(QWidget* parent, const char* scrollName, const char* flowName, QWidget*& flow) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QString::fromLatin1(scrollName));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With its own width ignored, each column gets an equal half of the form through the equal
    // stretches.
    scroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    // the form sizes the panel itself, so both columns keep the same scroll range
    scroll->setWidgetResizable(false);
    flow = new QWidget;
    flow->setObjectName(QString::fromLatin1(flowName));
    auto* layout = new NVXFlowLayout(flow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroll->setWidget(flow);
    return scroll;
}

} // namespace

TStyleSelectorForm::TStyleSelectorForm(QWidget* parent, int maxColumns, int maxRows, bool excludeWindows)
    : TfmBase(parent), m_maxColumns(maxColumns), m_maxRows(maxRows), m_excludeWindows(excludeWindows) {
    setObjectName(QStringLiteral("StyleSelectorForm"));
    setWindowTitle(NVLibMessages::MsgSelectTheme());
    // The previous name stays fixed as the measure of whether anything changed; the other follows
    // the clicks.
    m_previousStyleName = m_styleName = TStyleServices::Instance().ActiveStyleName();

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("TopPanel"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 6, 0, 6);
    for (const auto& [name, text] : {std::pair{"LightPanel", NVLibMessages::MsgLightThemes()},
                                     std::pair{"DarkPanel", NVLibMessages::MsgDarkThemes()}}) {
        auto* header = new QLabel(text, top);
        header->setObjectName(QString::fromLatin1(name));
        header->setAlignment(Qt::AlignCenter);
        header->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setBold(header, true);
        topLayout->addWidget(header, 1);
    }

    m_leftScroll = makeColumn(this, "LeftScrollBox", "LeftFlowPanel", m_leftFlow);
    m_rightScroll = makeColumn(this, "RightScrollBox", "RightFlowPanel", m_rightFlow);
    QStringList names = TStyleServices::Instance().StyleNames();
    // Sorted before the split, so each column comes out in alphabetical order whatever the case of
    // the names.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString& name : std::as_const(names)) {
        if (m_excludeWindows && isPlatformStyle(name)) continue;
        QWidget* flow = isDarkStyle(name) ? m_rightFlow : m_leftFlow;
        flow->layout()->addWidget(makeStylePanel(name, flow));
    }
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    columns->addWidget(m_leftScroll, 1);
    columns->addWidget(m_rightScroll, 1);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("paButtons"));
    m_styleLabel = new QLabel(buttons);
    m_styleLabel->setObjectName(QStringLiteral("StyleLabel"));
    setBold(m_styleLabel, true);
    m_applyAction = new QAction(actionIcon("check"), NVCommonMessages::MsgStrApply(), this);
    m_applyAction->setObjectName(QStringLiteral("acApplyStyle"));
    m_cancelAction = new QAction(actionIcon("close"), NVCommonMessages::MsgStrCancel(), this);
    m_cancelAction->setObjectName(QStringLiteral("acCancel"));
    m_apply = new QPushButton(m_applyAction->icon(), m_applyAction->text(), buttons);
    m_apply->setObjectName(QStringLiteral("btApply"));
    m_apply->setDefault(true);
    m_cancel = new QPushButton(m_cancelAction->icon(), m_cancelAction->text(), buttons);
    m_cancel->setObjectName(QStringLiteral("btCancel"));
    for (QPushButton* button : {m_apply, m_cancel})
        button->setMinimumWidth(100);
    // The buttons act through the actions, and the Apply action's enabled state is carried back to
    // its button, so both ways of applying agree.
    connect(m_apply, &QPushButton::clicked, m_applyAction, &QAction::trigger);
    connect(m_cancel, &QPushButton::clicked, m_cancelAction, &QAction::trigger);
    connect(m_applyAction, &QAction::changed, m_apply,
            [this] { m_apply->setEnabled(m_applyAction->isEnabled()); });
    // SelectStyle tells acceptance from cancelling by this result.
    connect(m_applyAction, &QAction::triggered, this, [this] { done(mrOk); });
    connect(m_cancelAction, &QAction::triggered, this, [this] { done(mrCancel); });
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(10, 8, 10, 8);
    buttonLayout->addWidget(m_styleLabel);
    buttonLayout->addStretch(1);
    buttonLayout->addWidget(m_apply);
    buttonLayout->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons);

    // the wheel over anything in either column scrolls both
    for (QScrollArea* scroll : {m_leftScroll, m_rightScroll}) {
        // The children are collected once, so this has to follow the building of all previews; a
        // widget added later would not pass its wheel events to the filter.
        scroll->viewport()->installEventFilter(this);
        for (QWidget* child : scroll->widget()->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    // Needs the style buttons, the label and the Apply action to exist. As the active style is
    // chosen, the label starts hidden and Apply disabled.
    chooseStyle(m_styleName);
    FinishCreate();
    // the previews' texts as the translation left them decide the places' width
    fitPanels();
    sizeToScreen();
}

QWidget* TStyleSelectorForm::makeStylePanel(const QString& styleName, QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setProperty(StyleProperty, styleName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(PanelMargin, PanelMargin, PanelMargin, PanelMargin);
    layout->setSpacing(2);

    auto* button = new QPushButton(styleName, panel);
    button->setProperty(StyleProperty, styleName);
    button->setCursor(Qt::PointingHandCursor);
    // The name is captured by value, because the click comes long after this call has returned.
    connect(button, &QPushButton::clicked, this, [this, styleName] { chooseStyle(styleName); });
    m_styleButtons << button;
    layout->addWidget(button);

    const TNVThemeAttribute* attributes = NVXTypes::FindStyleAttributes(styleName);
    // A style without attributes still gets a preview, with the default colours for required and
    // read-only fields.
    const TColor required = attributes ? attributes->EditRequiredColor : clDefault;
    const TColor readonly = attributes ? attributes->EditReadonlyColor : clDefault;
    // under a style of our own every preview is a live form in its style; under the platform's own
    // look the previews are painted
    if (!isPlatformStyle(TStyleServices::Instance().ActiveStyleName())) {
        auto* preview = new TNVPreviewForm(panel);
        preview->setWindowTitle(NVLibMessages::MsgStrPreview());
        preview->SetCaptions(NVLibMessages::MsgThemePreviewValues());
        preview->SetEditColors(required, readonly);
        preview->SetCustomStyle(styleName);
        layout->addWidget(preview, 1);
    } else {
        auto* preview = new TNVStylesPreview(panel);
        preview->SetCaption(NVLibMessages::MsgStrPreview());
        preview->SetCaptions(NVLibMessages::MsgThemePreviewValues());
        preview->SetEditColors(required, readonly);
        preview->SetCustomStyle(styleName);
        layout->addWidget(preview, 1);
    }
    return panel;
}

void TStyleSelectorForm::fitPanels() {
    // Every place alike, as wide as the widest preview needs to show its texts whole in the scout's
    // language, never narrower than the natural place.
    QList<QWidget*> panels;
    // The cast holds because makeColumn gives both panels an NVXFlowLayout.
    for (QWidget* flow : {m_leftFlow, m_rightFlow})
        panels << static_cast<NVXFlowLayout*>(flow->layout())->Widgets();
    m_panelSize = FStyleSelector::StylePanelSize();
    // The width has to be known in full before any place is fixed, hence two loops. If the widest
    // preview needs 340, all places become 340 x 198; the height stays the natural one.
    for (const QWidget* panel : std::as_const(panels))
        m_panelSize.setWidth(std::max(m_panelSize.width(), panel->layout()->minimumSize().width()));
    for (QWidget* panel : std::as_const(panels))
        panel->setFixedSize(m_panelSize);
}

QPushButton* TStyleSelectorForm::StyleButton(const QString& styleName) const {
    // The comparison is exact, case included; a style left out of the chooser gives null.
    for (QPushButton* button : m_styleButtons)
        if (button->property(StyleProperty).toString() == styleName) return button;
    return nullptr;
}

QStringList TStyleSelectorForm::ColumnStyles(bool dark) const {
    QStringList names;
    // The names come in the order of the layout, and their number is what sizeToScreen counts on
    // for each column.
    const auto* flow = static_cast<NVXFlowLayout*>((dark ? m_rightFlow : m_leftFlow)->layout());
    for (const QWidget* panel : flow->Widgets())
        names << panel->property(StyleProperty).toString();
    return names;
}

void TStyleSelectorForm::chooseStyle(const QString& styleName) {
    m_styleName = styleName;
    // Every button is set, not just the new one, so the one that was bold before turns plain
    // again.
    for (QPushButton* button : std::as_const(m_styleButtons))
        setBold(button, button->property(StyleProperty).toString() == styleName);
    // Going back to the active style counts as no change: the label disappears and Apply is
    // disabled again.
    const bool changed = m_styleName != m_previousStyleName;
    m_styleLabel->setText(changed ? Format(NVLibMessages::MsgThemeSelected(), {m_styleName}) : QString());
    m_styleLabel->setVisible(changed);
    m_applyAction->setEnabled(changed);
    m_apply->setEnabled(changed);
    m_apply->setFocus();
}

bool TStyleSelectorForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The viewport and everything in the flow panel lie below one of the scroll areas, so this
        // accepts all the widgets the constructor filtered.
        if (widget && (m_leftScroll->isAncestorOf(widget) || m_rightScroll->isAncestorOf(widget))) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const QPoint delta = wheel->angleDelta();
            // Shift turns a vertical wheel sideways; a wheel that reports no vertical movement is
            // sideways already, and its x angle is used.
            const bool horizontal = (wheel->modifiers() & Qt::ShiftModifier) || delta.y() == 0;
            scrollBoth(delta.y() != 0 ? delta.y() : delta.x(), horizontal);
            // Taking the event keeps the scroll area under the pointer from scrolling a second
            // time by itself.
            return true;
        }
    }
    return TfmBase::eventFilter(watched, event);
}

void TStyleSelectorForm::scrollBoth(int angle, bool horizontal) {
    // a notch of the wheel moves four times the lines the desktop asks for
    const double lines =
        angle / double(QWheelEvent::DefaultDeltasPerStep) * QApplication::wheelScrollLines() * 4;
    for (QScrollArea* scroll : {m_leftScroll, m_rightScroll}) {
        QScrollBar* bar = horizontal ? scroll->horizontalScrollBar() : scroll->verticalScrollBar();
        // One notch is 120, so with 3 lines per notch it gives 120 / 120 * 3 * 4 = 12 lines, and a
        // single step of 20 moves the bar by 240. A positive angle scrolls back towards the start.
        // The bar holds the value inside its range, and equal ranges keep the columns level.
        bar->setValue(bar->value() - int(std::lround(lines * bar->singleStep())));
    }
}

void TStyleSelectorForm::resizeEvent(QResizeEvent* event) {
    TfmBase::resizeEvent(event);
    // The scroll areas do not resize their panels, so each new form size has to be passed on by
    // hand.
    layoutColumns();
}

void TStyleSelectorForm::layoutColumns() {
    // each flow panel as wide as its column (less a scroll bar when its previews need one), both as
    // high as the higher, and never lower than the column: the scroll ranges stay equal
    const int scrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    int height = std::max(m_leftScroll->height(), m_rightScroll->height());
    bool scrolls = false;
    // The first pass measures at full width. One column that overflows is enough to give both a
    // scroll bar, which keeps their widths equal.
    for (QScrollArea* scroll : {m_leftScroll, m_rightScroll})
        if (scroll->widget()->layout()->heightForWidth(scroll->width()) > scroll->height()) scrolls = true;
    // The second pass measures again at the width left beside the bar, where the previews may wrap
    // into more rows. With columns 400 high and contents of 594 and 198, both panels become 594
    // high and both bars get the same range.
    for (QScrollArea* scroll : {m_leftScroll, m_rightScroll})
        height = std::max(height, scroll->widget()->layout()->heightForWidth(scroll->width() -
                                                                             (scrolls ? scrollBarWidth : 0)));
    if (height <= m_leftScroll->height()) scrolls = false;
    for (QScrollArea* scroll : {m_leftScroll, m_rightScroll}) {
        // The bars are switched explicitly for both sides, so the shorter column does not lose its
        // bar and grow wider than the other.
        scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        scroll->widget()->resize(scroll->width() - (scrolls ? scrollBarWidth : 0), height);
    }
}

void TStyleSelectorForm::sizeToScreen() {
    FStyleSelector::TChooserMetrics metrics;
    metrics.Panel = m_panelSize;
    // Both bars are found by the names the constructor gave them, and the result is used without a
    // null test: a renamed panel has to be renamed here too.
    metrics.HeaderHeight = findChild<QWidget*>(QStringLiteral("TopPanel"))->sizeHint().height();
    metrics.ButtonBarHeight = findChild<QWidget*>(QStringLiteral("paButtons"))->sizeHint().height();
    metrics.ScrollBarWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QScreen* screen = this->screen();
    // Without a screen the size is worked out for 1920 x 1080.
    const QSize room = screen ? screen->availableGeometry().size() : QSize(1920, 1080);
    const FStyleSelector::TChooserSize size =
        FStyleSelector::ChooserSize(int(ColumnStyles(false).size()), int(ColumnStyles(true).size()),
                                    m_maxColumns, m_maxRows, metrics, room);
    resize(size.ClientSize);
    // A window that is not yet shown gets its resize event later, so the columns are laid out here
    // directly.
    layoutColumns();
}

namespace FStyleSelector {

QSize StylePanelSize() {
    // The margins count on both sides: 300 + 8 by 190 + 8 gives 308 x 198.
    return {PanelWidth + 2 * PanelMargin, PanelHeight + 2 * PanelMargin};
}

TChooserSize ChooserSize(int lightCount, int darkCount, int maxColumns, int maxRows,
                         const TChooserMetrics& metrics, const QSize& screen) {
    // The maximum covers both sides together, so each gets half, rounded down but at least one: 6
    // gives 3 and 1 gives 1.
    const int widest = std::max(1, maxColumns / 2);
    // The floor of 1 leaves room for one row even when there are no styles. The division below
    // rounds up: 7 previews at 3 across need (7 + 2) / 3 = 3 rows.
    const int longer = std::max({lightCount, darkCount, 1});
    // the longer column decides how many rows the previews take
    const int rowsNeeded = (longer + widest - 1) / widest;
    const int fixedHeight = metrics.HeaderHeight + metrics.ButtonBarHeight;
    const QSize room(screen.width() - ScreenMargin, screen.height() - ScreenMargin);
    TChooserSize size;
    // Everything fits without scrolling: with places of 308 x 198, 3 rows, 3 across per side, 80
    // for the two bars and a 2000 x 1100 screen, the window needs 1848 x 674 and the room is 1900
    // x 1000.
    if (rowsNeeded <= maxRows && fixedHeight + rowsNeeded * metrics.Panel.height() <= room.height() &&
        2 * widest * metrics.Panel.width() <= room.width()) {
        size.Rows = rowsNeeded;
        // A short list narrows the window: 2 previews in the longer column with room for 3 give 4
        // columns, not 6.
        size.Columns = 2 * std::min(widest, longer);
        size.ClientSize = {size.Columns * metrics.Panel.width(),
                           fixedHeight + size.Rows * metrics.Panel.height()};
        return size;
    }
    // As many whole rows as the room holds, up to the maximum, but one even on a screen too low
    // for it.
    size.Rows = std::max(1, std::min(maxRows, (room.height() - fixedHeight) / metrics.Panel.height()));
    int across = std::min(widest, longer);
    // The same case on 1920 x 1080 has 1820 of width. With scroll bars of 17, 3 across need 1848 +
    // 34, which is too wide, so 2 across remain: 1232 + 34 = 1266.
    while (across > 1 && 2 * across * metrics.Panel.width() + 2 * metrics.ScrollBarWidth > room.width())
        --across;
    size.Columns = 2 * across;
    size.ScrollBars = true;
    // The two scroll bars are added to the width, so they take nothing from the places beside
    // them.
    size.ClientSize = {size.Columns * metrics.Panel.width() + 2 * metrics.ScrollBarWidth,
                       fixedHeight + size.Rows * metrics.Panel.height()};
    return size;
}

bool SelectStyle(QString& styleName, bool excludeWindows, int maxColumns, int maxRows) {
    // building every preview takes a moment
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared outside the try block because the form has to outlive it; without a parent, this
    // pointer is its one owner.
    std::unique_ptr<TStyleSelectorForm> form;
    try {
        form = std::make_unique<TStyleSelectorForm>(nullptr, maxColumns, maxRows, excludeWindows);
    } catch (...) {
        // Override cursors are stacked, so the one set above must be taken off on this way out
        // too, or the wait cursor would stay.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // On cancelling, the caller's styleName is left as it was.
    if (form->exec() != mrOk) return false;
    styleName = form->StyleName();
    return true;
}

} // namespace FStyleSelector
