#include "controls/inputdialogs/FNVSelectOptions.h"

#include "controls/edits/NVXCtrls.h"
#include "controls/inputdialogs/NVXDialogParts.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/base/NVXGuard.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/style/NVXTypes.h"
#include "controls/dialogs/StyledTaskDialog.h"
#include "core/NVCommonMessages.h"
#include "core/NVLibMessages.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int OptionsPerColumn = 20;
// What the option's characters need beyond the font's average width: the radio button's spacing.
constexpr int ExtraCharWidth = 4;
// Qt scales windows for the screen itself: the dialog's sizes are the unscaled ones.
constexpr double ScaleFactor = 1.0;
// Kept free around the dialog on each side of its screen, and above it for its title bar.
constexpr int ScreenMargin = 16;
constexpr int TitleBarRoom = 32;
// However many columns share the width, an option's lines hold at least this many characters.
constexpr int NarrowestOptionChars = 12;

int Scaled(double value, double scaleFactor) {
    return int(std::lround(value * scaleFactor));
}

// The largest client size the dialog takes on a screen whose free area (the desktop's panels left
// out) is that large: room is kept around it for its frame and title bar, and for a strip of the
// window it opens over.
QSize LargestClientSize(QSize available) {
    return available - QSize(2 * ScreenMargin, 2 * ScreenMargin + TitleBarRoom);
}

} // namespace

TfmSelectOption::TfmSelectOption(const QStringList& lines, const std::optional<QFont>& font,
                                 const QString& title, QSize contentSize, int helpContext, int selectedIndex)
    : m_group(new TNVXRadioGroup(this)), m_bottom(NVXDialogParts::Panel(QStringLiteral("paBottom"), this)),
      m_help(NVXDialogParts::Panel(QStringLiteral("paHelp"), m_bottom)),
      m_buttons(NVXDialogParts::Panel(QStringLiteral("paButtons"), m_bottom)),
      m_ok(NVXDialogParts::Button(QStringLiteral("bbOK"), NVLibMessages::MsgStrSelect(), mrOk, m_buttons)),
      m_cancel(NVXDialogParts::Button(QStringLiteral("bbCancel"), NVCommonMessages::MsgStrCancel(), mrCancel,
                                      m_buttons)),
      m_helpButton(
          NVXDialogParts::Button(QStringLiteral("btHelp"), NVCommonMessages::MsgStrHelp(), mrNone, m_help)) {
    setObjectName(QStringLiteral("fmSelectOption"));
    setFont(font.value_or(QApplication::font()));
    m_group->setObjectName(QStringLiteral("gb"));
    m_group->setTitle(NVLibMessages::MsgStrOptions());
    m_ok->SetDefault(true);
    m_cancel->SetCancel(true);
    connect(m_helpButton, &QAbstractButton::clicked, this, NVXGuard::Slot([this] { showHelp(); }));

    NVXDialogParts::Row(m_help, {m_helpButton});
    NVXDialogParts::Row(m_buttons, {m_ok, m_cancel});
    NVXDialogParts::Row(m_bottom, {m_help, m_buttons})->insertStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_group, 1);
    layout->addWidget(m_bottom);

    m_group->SetItems(lines);
    m_group->SetItemIndex(selectedIndex);
    m_group->SetColumns(FNVSelectOptions::OptionColumns(int(lines.size())));

    setWindowTitle(title);
    m_helpContext = helpContext;
    m_help->setVisible(helpContext != 0);

    // A dialog's border: sized to its content once, not by the user. The layout's minimum keeps every
    // option whole when the font draws wider than its metrics promise; the screen's free area bounds
    // both, the options going over lines, and scrolling when even so they are taller than it.
    const QSize client =
        FNVSelectOptions::ClientSize(contentSize, ScaleFactor, m_bottom->sizeHint().height(),
                                     m_help->sizeHint().width(), m_buttons->sizeHint().width());
    QScreen* screen = NVXDialogParts::OpeningScreen(nullptr);
    setScreen(screen);
    const QRect area = screen->availableGeometry();
    const QSize largest = LargestClientSize(area.size());
    fitOptions(largest.width());
    QSize size = client.boundedTo(largest).expandedTo(minimumSizeHint());
    if (size.height() > largest.height()) {
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        fitOptions(largest.width() - bar);
        size.setWidth(std::max(std::min(client.width(), largest.width()), minimumSizeHint().width() + bar));
        size.setHeight(largest.height());
        scrollOptions();
    }
    setFixedSize(size);
    // centred in the free area, as the program's messages are, its title bar above it
    move(area.x() + (area.width() - size.width()) / 2,
         area.y() + std::max(0, (area.height() - size.height() - TitleBarRoom) / 2));
}

void TfmSelectOption::showEvent(QShowEvent* event) {
    TNVXDialog::showEvent(event);
    // The checked option takes the focus, so the arrow keys move the choice from there.
    const QList<QRadioButton*> options = m_group->findChildren<QRadioButton*>();
    const auto checked =
        std::find_if(options.begin(), options.end(), [](QRadioButton* b) { return b->isChecked(); });
    if (checked != options.end())
        (*checked)->setFocus(Qt::OtherFocusReason);
    else if (!options.isEmpty())
        options.first()->setFocus(Qt::OtherFocusReason);
}

void TfmSelectOption::fitOptions(int widest) {
    const QList<QRadioButton*> options = m_group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const QStringList items = m_group->Items();
    if (options.isEmpty() || options.size() != items.size() || minimumSizeHint().width() <= widest) return;
    // the group fills its columns top to bottom; the widest option of each sets its width
    const int columns = m_group->Columns();
    const int rows = int(items.size() + columns - 1) / columns;
    const QFontMetrics metrics(options.first()->font());
    std::vector<int> longest(size_t(columns), 0);
    for (int i = 0; i < items.size(); ++i) {
        const int width = metrics.boundingRect(QRect(), Qt::TextShowMnemonic, options.at(i)->text()).width();
        longest[size_t(i / rows)] = std::max(longest[size_t(i / rows)], width);
    }
    // what the dialog takes beside the options' words: its margins, the frame, the radio marks
    const int beside = minimumSizeHint().width() - std::accumulate(longest.begin(), longest.end(), 0);
    const int narrowest = NarrowestOptionChars * metrics.averageCharWidth();
    int room = std::max(narrowest, (widest - beside) / columns);
    // the buttons measure their lines a little wider than the text layout breaks them: the columns
    // narrow by what the dialog still overshoots until it fits
    for (;;) {
        for (int i = 0; i < items.size(); ++i)
            options.at(i)->setText(FNVSelectOptions::WrappedOption(items.at(i), options.at(i)->font(), room));
        // the dialog's layout measures the group anew only once told, not from the group's own
        m_group->updateGeometry();
        const int over = minimumSizeHint().width() - widest;
        if (over <= 0 || room == narrowest) return;
        room = std::max(narrowest, room - (over + columns - 1) / columns);
    }
}

void TfmSelectOption::scrollOptions() {
    m_scroller = new QScrollArea(this);
    m_scroller->setObjectName(QStringLiteral("sbOptions"));
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroller->setWidgetResizable(true);
    delete layout()->replaceWidget(m_group, m_scroller);
    m_scroller->setWidget(m_group);
    // the option the keys move to, or the one checked at first, comes into sight
    connect(qApp, &QApplication::focusChanged, m_scroller, [this](QWidget*, QWidget* now) {
        if (now && m_group->isAncestorOf(now)) m_scroller->ensureWidgetVisible(now);
    });
}

void TfmSelectOption::showHelp() const {
    // The message boxes' Help goes to the program's help through the same hook.
    TStyledTaskDialog request;
    request.HelpContext = m_helpContext;
    request.DoOnHelp();
}

namespace FNVSelectOptions {

QStringList OptionLines(const QString& options) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = options.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

int OptionColumns(int lineCount) {
    return lineCount <= 0 ? 0 : (lineCount - 1) / OptionsPerColumn + 1;
}

TOptionsSize OptionsSize(const QStringList& lines, const QString& title, int charWidth, int editHeight) {
    TOptionsSize size;
    size.Columns = OptionColumns(int(lines.size()));
    if (size.Columns == 0) return size;
    qsizetype longest = title.size();
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    const auto height = std::trunc(double(lines.size()) / size.Columns * editHeight);
    size.Content = QSize(int(longest) * (charWidth + ExtraCharWidth) * size.Columns, int(height));
    return size;
}

QSize ClientSize(QSize content, double scaleFactor, int bottomHeight, int helpWidth, int buttonsWidth) {
    const int width = Scaled(content.width(), scaleFactor);
    const int height = Scaled(content.height(), scaleFactor) + 2 * Scaled(bottomHeight, scaleFactor);
    return {std::max(width, int(std::lround(helpWidth + scaleFactor * 10)) + buttonsWidth), height};
}

QString WrappedOption(const QString& option, const QFont& font, int width) {
    QTextLayout layout(option, font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString text = option.mid(line.textStart(), line.textLength());
        // the space a line breaks at is not drawn at its end
        while (text.endsWith(u' '))
            text.chop(1);
        lines << text;
    }
    layout.endLayout();
    return lines.join(u'\n');
}

std::unique_ptr<TfmSelectOption> MakeForm(const TSelectOptionRequest& request) {
    const QStringList lines = OptionLines(request.Options);
    int charWidth = 0;
    int editHeight = 0;
    NVXTypes::GetEditControlMetrics(request.Font.value_or(QApplication::font()), true, charWidth, editHeight);
    const TOptionsSize size = OptionsSize(lines, request.Title, charWidth, editHeight);
    return std::make_unique<TfmSelectOption>(lines, request.Font, request.Title, size.Content,
                                             request.HelpContext, request.SelectedIndex);
}

int SelectOption(const TSelectOptionRequest& request) {
    if (OptionLines(request.Options).isEmpty()) return -1;
    const std::unique_ptr<TfmSelectOption> form = MakeForm(request);
    return form->exec() == mrOk ? form->gb()->ItemIndex() : -1;
}

} // namespace FNVSelectOptions
