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
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int OptionsPerColumn = 20;
// What the option's characters need beyond the font's average width: the radio button's spacing.
constexpr int ExtraCharWidth = 4;
// Qt scales windows for the screen itself: the dialog's sizes are the unscaled ones.
constexpr double ScaleFactor = 1.0;

int Scaled(double value, double scaleFactor) {
    return int(std::lround(value * scaleFactor));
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
    // option whole when the font draws wider than its metrics promise.
    const QSize client =
        FNVSelectOptions::ClientSize(contentSize, ScaleFactor, m_bottom->sizeHint().height(),
                                     m_help->sizeHint().width(), m_buttons->sizeHint().width());
    setFixedSize(client.expandedTo(minimumSizeHint()));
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
