/*
 * Shows a task dialog as a window of styled buttons and returns its answer. The launcher at the
 * end creates the form, attaches the dialog and runs it; the first show event then loads the
 * content, measures it and places the panels. Layout is done by hand: width is settled first, then
 * height from the wrapped text, then the panels are stacked upwards from the bottom edge, each
 * step reading what the one before it stored. Expanding the details repeats the steps from the
 * text onwards. Answers that close the form pass through done, where the dialog's handler can
 * refuse them.
 */
#include "controls/dialogs/StyledTaskDialogForm.h"

#include "controls/base/NVXButtonMessages.h"
#include "controls/dialogs/NVXDialogService.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXWindowTitle.h"
#include "controls/buttons/StyledButton.h"
#include "core/NVGraphicUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

namespace {

// Heights of the panels as designed, at 96 dpi.
constexpr int ButtonsPanelHeight = 40;
// Room for one command link, and the panel's height until createDialogButtons sums up the links it
// really has.
constexpr int CommandLinksHeight = 62;
constexpr int FooterPanelHeight = 26;
constexpr int VerificationPanelHeight = 24;
constexpr int RadioButtonHeight = 21;
constexpr int ExpandedPanelHeight = 24;
constexpr int ProgressBarPanelHeight = 25;
// Margin of the centre panel and of the labels; the bottom panels keep it on their left and right.
constexpr int Margin = 4;
// The least width of the form; adjustWidth goes beyond it for a wide button row or a long window
// title.
constexpr int DefaultWidth = 500;

// Counts line breaks only, so an empty text has one line and lines made by wrapping are not
// included.
int linesOf(const QString& text) {
    return int(text.count(u'\n')) + 1;
}

// Falls back to the primary screen when there is no widget. The result can still be null when no
// screen exists, so callers test it.
QScreen* screenOf(const QWidget* widget) {
    QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

// Escapes everything except links, so other markup in a message appears as typed: a<b stays
// readable text. The lazy match ends each link at its own closing tag, which keeps two links in
// one text apart, and the dot also matches line breaks, so a link's caption may span lines.
QString TaskDialogRichText(const QString& text, bool links) {
    static const QRegularExpression link(QStringLiteral("<A\\s+HREF\\s*=\\s*\"([^\"]*)\"\\s*>(.*?)</A>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    QString html;
    qsizetype at = 0;
    if (links) {
        for (auto it = link.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            html += text.mid(at, match.capturedStart() - at).toHtmlEscaped();
            // Both values go into one arg call, which replaces the two markers in a single pass; a
            // percent sequence inside the address is then not mistaken for a marker.
            html += QStringLiteral("<a href=\"%1\">%2</a>")
                        .arg(match.captured(1).toHtmlEscaped(), match.captured(2).toHtmlEscaped());
            at = match.capturedEnd();
        }
    }
    // Takes the rest after the last link, or the whole text when links are off, because the
    // position is then still 0.
    html += text.mid(at).toHtmlEscaped();
    // The pair must be replaced before the single line feed, or a stray carriage return would be
    // left in front of each break.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(u'\n', QLatin1String("<br>"));
    return QStringLiteral("<span style=\"white-space:pre-wrap\">") + html + QStringLiteral("</span>");
}

// Sets the format together with the text each time, since the same label may change between rich
// and plain when details are expanded. In the plain branch Windows line ends are reduced to line
// feeds.
void SetMessageText(QLabel& label, const QString& text, bool links) {
    // Rich text costs a document layout at every measure and resize: only a message that shows
    // links takes it.
    static const QRegularExpression linkStart(QStringLiteral("<A\\s+HREF"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (links && text.contains(linkStart)) {
        label.setTextFormat(Qt::RichText);
        label.setText(TaskDialogRichText(text, true));
    } else {
        label.setTextFormat(Qt::PlainText);
        label.setText(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    }
}

// Builds all panels and the twelve standard buttons once, without Qt layouts; their places come
// later from stackBottomPanels. Nothing here depends on a dialog, which is attached by
// SetTaskDialog.
TStyledTaskDialogForm::TStyledTaskDialogForm(QWidget* owner) : TNVXDialog(owner) {
    setObjectName(QStringLiteral("StyledTaskDialogForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAutoFillBackground(true);
    // The window takes the palette's Base colour, the background of input fields, in place of the
    // usual window colour.
    QPalette window = palette();
    window.setColor(QPalette::Window, window.color(QPalette::Base));
    setPalette(window);

    auto panel = [](QWidget* parent, const QString& name) {
        auto* w = new QWidget(parent);
        w->setObjectName(name);
        return w;
    };
    auto framed = [this](const QString& name) {
        auto* frame = new QFrame(this);
        frame->setObjectName(name);
        frame->setFrameShape(QFrame::NoFrame);
        return frame;
    };
    // the line over the buttons and over the footer
    auto topEdge = [](QFrame* panel) {
        auto* edge = new QFrame(panel);
        edge->setObjectName(panel->objectName() + QStringLiteral("Edge"));
        edge->setFrameShape(QFrame::HLine);
        edge->setFrameShadow(QFrame::Plain);
        edge->setForegroundRole(QPalette::Mid);
        return edge;
    };
    auto label = [](QWidget* parent, const QString& name) {
        auto* l = new QLabel(parent);
        l->setObjectName(name);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };

    CenterPanel = panel(this, QStringLiteral("CenterPanel"));
    ImagePanel = panel(CenterPanel, QStringLiteral("ImagePanel"));
    IconContainer = panel(ImagePanel, QStringLiteral("IconContainer"));
    Image = label(IconContainer, QStringLiteral("Image"));
    Image->setScaledContents(true);
    MessageScrollBox = new QScrollArea(CenterPanel);
    MessageScrollBox->setObjectName(QStringLiteral("MessageScrollBox"));
    MessageScrollBox->setFrameShape(QFrame::NoFrame);
    MessageScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageScrollBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget is sized by layoutCenter, so the scroll area must not resize it to its
    // viewport.
    MessageScrollBox->setWidgetResizable(false);
    auto* content = panel(nullptr, QStringLiteral("MessageContent"));
    MessageScrollBox->setWidget(content);
    MessageScrollBox->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget, which switches background filling on for the widget it
    // receives.
    content->setAutoFillBackground(false);
    TitleLabel = label(content, QStringLiteral("TitleLabel"));
    TitleLabel->setTextFormat(Qt::PlainText);
    // Never shown: it holds the same text as TextLabel and serves adjustHeight for measuring the
    // wrapped height.
    AutoSizeLabel = label(content, QStringLiteral("AutoSizeLabel"));
    AutoSizeLabel->hide();
    TextLabel = label(content, QStringLiteral("TextLabel"));
    TextLabel->setTextFormat(Qt::RichText);
    TextLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(TextLabel, &QLabel::linkActivated, this,
            NVXGuard::Slot([this](const QString& l) { linkClicked(l); }));

    ProgressBarPanel = panel(this, QStringLiteral("ProgressBarPanel"));
    InternalProgressBar = new QProgressBar(ProgressBarPanel);
    InternalProgressBar->setObjectName(QStringLiteral("InternalProgressBar"));
    InternalProgressBar->setTextVisible(false);
    ExpandedPanel = panel(this, QStringLiteral("ExpandedPanel"));
    ExpandButton = new TStyledButton(ExpandedPanel);
    ExpandButton->setObjectName(QStringLiteral("ExpandButton"));
    ExpandButton->setText(QStringLiteral("+"));
    ExpandButton->OnClick = [this] { expandButtonClick(); };
    ExpandLabel = label(ExpandedPanel, QStringLiteral("ExpandLabel"));
    ExpandLabel->setTextFormat(Qt::PlainText);
    RadioGroupPanel = panel(this, QStringLiteral("RadioGroupPanel"));
    CommandLinksPanel = panel(this, QStringLiteral("CommandLinksPanel"));
    ButtonsPanel = framed(QStringLiteral("ButtonsPanel"));
    m_buttonsEdge = topEdge(ButtonsPanel);
    VerificationPanel = panel(this, QStringLiteral("VerificationPanel"));
    VerificationCheckBox = new QCheckBox(VerificationPanel);
    VerificationCheckBox->setObjectName(QStringLiteral("VerificationCheckBox"));
    // Listens to clicked, not toggled, so the setChecked call in Prepare does not raise
    // OnVerificationClicked; only the user's action does.
    connect(VerificationCheckBox, &QCheckBox::clicked, this, NVXGuard::Slot([this](bool checked) {
                if (!m_dialog) return;
                if (checked)
                    m_dialog->Flags.Include(tfVerificationFlagChecked);
                else
                    m_dialog->Flags.Exclude(tfVerificationFlagChecked);
                if (m_dialog->OnVerificationClicked) m_dialog->OnVerificationClicked();
            }));
    FooterPanel = framed(QStringLiteral("FooterPanel"));
    m_footerEdge = topEdge(FooterPanel);
    FooterIconPanel = panel(FooterPanel, QStringLiteral("FooterIconPanel"));
    FooterImage = label(FooterIconPanel, QStringLiteral("FooterImage"));
    FooterImage->setScaledContents(true);
    FooterTextLabel = label(FooterPanel, QStringLiteral("FooterTextLabel"));
    FooterTextLabel->setTextFormat(Qt::RichText);
    connect(FooterTextLabel, &QLabel::linkActivated, this,
            NVXGuard::Slot([this](const QString& l) { linkClicked(l); }));

    // These twelve live as long as the form and start hidden. Loading a dialog reuses the one with
    // a matching result before it creates a new button.
    YesButton = makeButton(ButtonsPanel, QStringLiteral("YesButton"), mrYes);
    NoButton = makeButton(ButtonsPanel, QStringLiteral("NoButton"), mrNo);
    OKButton = makeButton(ButtonsPanel, QStringLiteral("OKButton"), mrOk);
    CancelButton = makeButton(ButtonsPanel, QStringLiteral("CancelButton"), mrCancel);
    AbortButton = makeButton(ButtonsPanel, QStringLiteral("AbortButton"), mrAbort);
    RetryButton = makeButton(ButtonsPanel, QStringLiteral("RetryButton"), mrRetry);
    IgnoreButton = makeButton(ButtonsPanel, QStringLiteral("IgnoreButton"), mrIgnore);
    AllButton = makeButton(ButtonsPanel, QStringLiteral("AllButton"), mrAll);
    NoToAllButton = makeButton(ButtonsPanel, QStringLiteral("NoToAllButton"), mrNoToAll);
    YesToAllButton = makeButton(ButtonsPanel, QStringLiteral("YesToAllButton"), mrYesToAll);
    HelpButton = makeButton(ButtonsPanel, QStringLiteral("HelpButton"), mrHelp);
    CloseButton = makeButton(ButtonsPanel, QStringLiteral("CloseButton"), mrClose);

    // Hidden explicitly because the layout code reads isHidden to decide which panels take up
    // room; loading shows the ones the dialog needs.
    for (QWidget* hidden : {static_cast<QWidget*>(FooterPanel), CommandLinksPanel, VerificationPanel,
                            RadioGroupPanel, ExpandedPanel, ProgressBarPanel})
        hidden->hide();
    FooterPanel->resize(FooterPanel->width(), FooterPanelHeight);
    VerificationPanel->resize(VerificationPanel->width(), VerificationPanelHeight);
    RadioGroupPanel->resize(RadioGroupPanel->width(), RadioButtonHeight);
    ExpandedPanel->resize(ExpandedPanel->width(), ExpandedPanelHeight);
    ProgressBarPanel->resize(ProgressBarPanel->width(), ProgressBarPanelHeight);
    CommandLinksPanel->resize(CommandLinksPanel->width(), CommandLinksHeight);
    ButtonsPanel->resize(ButtonsPanel->width(), ButtonsPanelHeight);
    // Comes last because it writes to the labels created above and takes the title's colour from
    // the finished palette.
    SetDialogFont(QApplication::font());
}

// The lookup stored in the dialog captures this form, so it must not outlive it. The dialog in
// turn has to exist until here, as the form holds only a plain pointer.
TStyledTaskDialogForm::~TStyledTaskDialogForm() {
    if (m_dialog) m_dialog->OnFindDialogButton = nullptr;
}

// The parent owns the button. It gets the form's initial size and stays hidden until a dialog asks
// for its result.
TStyledButton* TStyledTaskDialogForm::makeButton(QWidget* parent, const QString& name, TModalResult result) {
    auto* button = new TStyledButton(parent);
    button->setObjectName(name);
    button->SetModalResult(result);
    button->resize(m_buttonsWidth, m_buttonsHeight);
    button->hide();
    return button;
}

// The order is shared with the caption list in loadFromTaskDialog and with TMsgDlgBtn, whose value
// GetDefaultButton uses as an index here. Change all three together.
std::array<TStyledButton*, 12> TStyledTaskDialogForm::predefinedButtons() const {
    return {YesButton,    NoButton,  OKButton,      CancelButton,   AbortButton, RetryButton,
            IgnoreButton, AllButton, NoToAllButton, YesToAllButton, HelpButton,  CloseButton};
}

// Searches the standard buttons first and does not skip hidden ones: createDialogButtons relies on
// that to take a still hidden button into use. Among buttons of equal result the first found is
// returned.
TStyledButton* TStyledTaskDialogForm::FindButton(TModalResult result) const {
    for (TStyledButton* button : predefinedButtons())
        if (button->ModalResult() == result) return button;
    for (TStyledButton* button : m_itemButtons)
        if (button->ModalResult() == result) return button;
    return nullptr;
}

// Writes the output in every case: a result without a common kind of its own becomes tcbOk. The
// return value tells whether the attached dialog offers that kind, and is false without a dialog.
bool TStyledTaskDialogForm::ModalResultToCommonButton(TModalResult result,
                                                      TTaskDialogCommonButton& button) const {
    switch (result) {
    case mrCancel:
        button = tcbCancel;
        break;
    case mrRetry:
        button = tcbRetry;
        break;
    case mrYes:
        button = tcbYes;
        break;
    case mrNo:
        button = tcbNo;
        break;
    case mrClose:
        button = tcbClose;
        break;
    default:
        button = tcbOk;
    }
    return m_dialog && m_dialog->CommonButtons.Contains(button);
}

int TStyledTaskDialogForm::GetButtonsWidth() const {
    return YesButton->width();
}

int TStyledTaskDialogForm::GetButtonsHeight() const {
    return YesButton->height();
}

// Only attaches the dialog, without taking ownership. Clearing m_prepared makes the next Prepare
// load it, so the content may still be changed until the form shows.
void TStyledTaskDialogForm::SetTaskDialog(TStyledTaskDialog* dialog, TMsgDlgType dialogType,
                                          const QString& buttonsFamily) {
    m_dialog = dialog;
    // Window flags change before the form shows: changing them on a shown window hides it.
    if (dialog && dialog->HideSystemCloseButton && !isVisible())
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    m_dialogType = dialogType;
    m_buttonsFamily = buttonsFamily;
    m_prepared = false;
}

// Everything showing does before the form appears: content, sizes, layout.
void TStyledTaskDialogForm::Prepare() {
    // Makes repeated calls harmless: the form prepares once for each SetTaskDialog, however often
    // it is shown.
    if (m_prepared || !m_dialog) return;
    // Set before the work starts, because resizeEvent restacks the panels only when this flag is
    // true.
    m_prepared = true;
    const QScreen* screen = screenOf(parentWidget());
    m_mainIconSize = m_dialog->MainIconSize();
    loadFromTaskDialog();
    adjustWidth();
    // A message taller than the screen gets a wider form, so that it wraps into fewer lines.
    const int labelWidth =
        width() - 2 * Margin - (ImagePanel->isHidden() ? 0 : m_mainIconSize + 3) - 2 * Margin;
    // On a screen 1080 high, a text that would need more than 1080 pixels widens a 500 wide form
    // to 980. The larger of both widths is taken, so a form that is already wider does not shrink.
    if (screen && TextLabel->heightForWidth(labelWidth) > screen->geometry().height())
        setFixedWidth(std::max(width(), screen->geometry().height() - 100));
    // Clicking the button takes the user's own path through expandButtonClick, so the dialog's
    // state, the text and the button's sign change together. It comes before the height is
    // measured for the last time.
    if (m_dialog->Flags.Contains(tfExpandedByDefault) && !ExpandedPanel->isHidden()) ExpandButton->Click();
    // Height must come before stacking: the panels are placed from the bottom edge upwards, and
    // the centre uses the title and text measures stored here.
    adjustHeight();
    stackBottomPanels();
    VerificationCheckBox->setChecked(m_dialog->Flags.Contains(tfVerificationFlagChecked));
    // Both coordinates must differ from -1 to count, so (-1, 200) is centred. With
    // tfPositionRelativeToWindow and a parent neither branch runs and the form is not moved here.
    if (m_dialog->IsCustomPosition())
        SetPosition(m_dialog->Position.x(), m_dialog->Position.y());
    else if (!m_dialog->Flags.Contains(tfPositionRelativeToWindow) || !parentWidget())
        SetPosition(-1, -1);
}

// Copies the dialog into the widgets in a fixed order. Standard captions come first so that item
// captions can replace them, visibility follows once the items exist, and widths and style are
// applied when texts and visible buttons are known.
void TStyledTaskDialogForm::loadFromTaskDialog() {
    TStyledTaskDialog& dialog = *m_dialog;
    setWindowTitle(dialog.Caption.isEmpty() ? QCoreApplication::applicationName() : dialog.Caption);
    m_buttonsWidth = dialog.ButtonsWidth();
    m_buttonsHeight = dialog.ButtonsHeight();
    // Runs parallel to predefinedButtons: entry i names the caption of button i.
    static const TMsgDlgBtn captions[] = {mbYes,    mbNo,  mbOK,      mbCancel,   mbAbort, mbRetry,
                                          mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp,  mbClose};
    const auto buttons = predefinedButtons();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setText(MessageButtonCaption(captions[i]));
    setRadioButtons();
    createDialogButtons();
    showPredefinedButtons();
    resizePredefinedButtons();
    if (!m_buttonsFamily.isEmpty()) applyButtonsFamily();

    setFlags();
    ExpandedPanel->setHidden(dialog.ExpandedText.trimmed().isEmpty());
    setFooterText(dialog.FooterText);
    setVerificationText(dialog.VerificationText);
    const TTaskDialogProgressBar& progress = dialog.ProgressBar();
    InternalProgressBar->setRange(progress.Min(), progress.Max());
    InternalProgressBar->setValue(progress.Position());
    // The progress bar is the receiver, so Qt drops the connection when the form is destroyed,
    // while the dialog's progress object may live on.
    connect(&dialog.ProgressBar(), &TTaskDialogProgressBar::PositionChanged, InternalProgressBar,
            &QProgressBar::setValue);
    TitleLabel->setText(dialog.Title);
    TitleLabel->setHidden(dialog.Title.isEmpty());
    updateExpandedText(dialog.Expanded);
    // Lets code that holds only the dialog reach the real button while the form exists; the
    // destructor takes it away again.
    dialog.OnFindDialogButton = [this](TModalResult result) { return FindButton(result); };
    updateIcons();
}

// Turns the dialog's items into buttons. In link mode each item gets a new command link; otherwise
// a button that already has the item's result is reused, so two items of equal result share one
// button and the later caption stands.
void TStyledTaskDialogForm::createDialogButtons() {
    const bool links = m_dialog->Flags.Contains(tfUseCommandLinks);
    const int linkHeight = std::max(m_buttonsHeight, CommandLinksHeight);
    int linksHeight = 0;
    if (links) {
        CommandLinksPanel->show();
        // With links the lower row holds only common buttons, so the whole panel goes when there
        // are none.
        ButtonsPanel->setHidden(m_dialog->CommonButtons.IsEmpty());
    }
    const auto& items = m_dialog->Buttons;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TTaskDialogButtonItem& item = items[i];
        TStyledButton* button = links ? nullptr : FindButton(item.ModalResult);
        if (!button) {
            button = new TStyledButton(links ? CommandLinksPanel : ButtonsPanel);
            button->setObjectName(QStringLiteral("DialogButton%1").arg(i));
            button->Render().SetButtonStyle(m_buttonsFamily, item.ModalResult);
            button->SetModalResult(item.ModalResult);
            button->Render().SetStyleDrawType(m_dialog->DialogButtonsDrawType());
            button->Render().SetStyleRadius(m_dialog->DialogButtonsRadius());
            button->Render().SetStyleRoundedCorners(m_dialog->DialogButtonsRoundedCorners());
            if (links) {
                button->SetStyle(bsCommandLink);
                button->Render().SetCommandLinkHint(item.CommandLinkHint);
                // A link is 2 pixels lower than its slot: 60 of 62 at the standard height.
                // stackBottomPanels adds the same 2 between links, so three links fill exactly the
                // 186 pixels summed up here. The width is provisional.
                button->resize(width(), linkHeight - 2);
                linksHeight += linkHeight;
            } else {
                button->resize(m_buttonsWidth, m_buttonsHeight);
            }
        }
        button->show();
        button->setText(item.Caption);
        // a caption longer than the dialog's button width (a translation) widens its button
        if (!links) button->resize(rowButtonWidth(button), button->height());
        button->SetDefault(item.Default);
        button->SetElevationRequired(item.ElevationRequired);
        button->setEnabled(item.Enabled);
        // A reused button may already be listed, and a second entry would place it twice in the
        // row.
        if (std::find(m_itemButtons.begin(), m_itemButtons.end(), button) == m_itemButtons.end())
            m_itemButtons.push_back(button);
        // When several items are marked as default, the last one gets the focus.
        if (item.Default) m_focusedButton = button;
    }
    if (links) CommandLinksPanel->resize(CommandLinksPanel->width(), linksHeight);
    // Without a marked default the last item is chosen, provided it is enabled. Otherwise the
    // choice stays empty and focusDefaultButton has only the dialog's default button to try.
    if (!m_focusedButton && !m_itemButtons.empty() && m_itemButtons.back()->isEnabled())
        m_focusedButton = m_itemButtons.back();
}

// The six buttons of the common kinds show for their common button; in command-link mode only for
// it, otherwise also, like the six others, for an item of their modal result.
void TStyledTaskDialogForm::showPredefinedButtons() {
    const std::pair<TStyledButton*, TTaskDialogCommonButton> commons[] = {
        {YesButton, tcbYes},       {NoButton, tcbNo},       {OKButton, tcbOk},
        {CancelButton, tcbCancel}, {RetryButton, tcbRetry}, {CloseButton, tcbClose}};
    const bool links = m_dialog->Flags.Contains(tfUseCommandLinks);
    // Touches the twelve standard buttons only; buttons created for other results were already
    // shown by createDialogButtons.
    for (TStyledButton* button : predefinedButtons()) {
        bool visible = false;
        for (const auto& [common, kind] : commons)
            if (common == button) visible = m_dialog->CommonButtons.Contains(kind);
        if (!links)
            visible = visible || std::any_of(m_dialog->Buttons.begin(), m_dialog->Buttons.end(),
                                             [button](const TTaskDialogButtonItem& item) {
                                                 return item.ModalResult == button->ModalResult();
                                             });
        button->setVisible(visible);
    }
}

// The accelerator mark is removed before measuring because it is not drawn. With the usual width
// of 74, a caption of 40 pixels keeps 74, while one of 90 widens its button to 106.
int TStyledTaskDialogForm::rowButtonWidth(const TStyledButton* button) const {
    // the caption with a little room at its sides
    const int caption = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(u'&')) + 16;
    return std::max(m_buttonsWidth, caption);
}

// Runs after all captions are set, since the width depends on them. The height is left alone
// because layoutButtonRow sets it from the panel.
void TStyledTaskDialogForm::resizePredefinedButtons() {
    for (TStyledButton* button : predefinedButtons())
        button->resize(rowButtonWidth(button), button->height());
}

// Skips hidden buttons, so it has to run after showPredefinedButtons. Buttons created for items
// were given the same look when they were made.
void TStyledTaskDialogForm::applyButtonsFamily() {
    for (TStyledButton* button : predefinedButtons()) {
        if (button->isHidden()) continue;
        button->Render().SetButtonStyle(m_buttonsFamily, button->ModalResult());
        button->Render().SetStyleDrawType(m_dialog->DialogButtonsDrawType());
        button->Render().SetStyleRadius(m_dialog->DialogButtonsRadius());
        button->Render().SetStyleRoundedCorners(m_dialog->DialogButtonsRoundedCorners());
    }
}

// Ticks the default and mirrors its index into the dialog, so RadioButton is right even if the
// user never clicks. Without a marked default the first is ticked; with several, the last wins, as
// siblings exclude each other. With no items RadioButton is left untouched.
void TStyledTaskDialogForm::setRadioButtons() {
    const auto& items = m_dialog->RadioButtons;
    if (items.empty()) return;
    bool ticked = false;
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i].Caption, RadioGroupPanel);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i));
        radio->setProperty("Tag", int(100 + i));
        // Passes the identifier, 100 plus the index, which DoOnRadioButtonClicked turns back into
        // an index. Only a click gets here, not the setChecked calls below.
        connect(radio, &QRadioButton::clicked, this, NVXGuard::Slot([this, i] {
                    if (m_dialog) m_dialog->DoOnRadioButtonClicked(int(100 + i));
                }));
        if (items[i].Default) {
            radio->setChecked(true);
            m_dialog->RadioButton = int(i);
            ticked = true;
        }
        m_radios.push_back(radio);
    }
    if (!ticked) {
        m_radios.front()->setChecked(true);
        m_dialog->RadioButton = 0;
    }
    const int h = RadioButtonHeight;
    // A third of a row is added as space at the bottom: three buttons give 63 + 7 = 70 pixels.
    RadioGroupPanel->resize(RadioGroupPanel->width(), h * int(items.size()) + h / 3);
    RadioGroupPanel->show();
}

void TStyledTaskDialogForm::setFlags() {
    const TTaskDialogFlags flags = m_dialog->Flags;
    const bool marquee = flags.Contains(tfShowMarqueeProgressBar);
    ProgressBarPanel->setVisible(flags.Contains(tfShowProgressBar) || marquee);
    if (marquee) InternalProgressBar->setRange(0, 0);
    if (flags.Contains(tfRtlLayout)) setLayoutDirection(Qt::RightToLeft);
}

// The height follows the line breaks in the text: 32 for one line, 52 for two, 78 for three. Text
// of blanks alone counts as empty and hides the panel.
void TStyledTaskDialogForm::setFooterText(const QString& text) {
    if (text.trimmed().isEmpty()) {
        FooterPanel->hide();
        return;
    }
    FooterTextLabel->setText(TaskDialogRichText(text, m_dialog->Flags.Contains(tfEnableHyperlinks)));
    const int lines = linesOf(text);
    FooterPanel->resize(FooterPanel->width(), lines < 2 ? 32 : lines * FooterPanelHeight);
    FooterPanel->show();
}

// Grows by 24 pixels for each line break in the text, as the check box itself is stretched over
// the whole panel. Blank text hides the panel, so its height is no longer counted.
void TStyledTaskDialogForm::setVerificationText(const QString& text) {
    if (text.trimmed().isEmpty()) {
        VerificationPanel->hide();
        return;
    }
    VerificationCheckBox->setText(text);
    const int lines = linesOf(text);
    VerificationPanel->resize(VerificationPanel->width(),
                              lines > 1 ? lines * VerificationPanelHeight : VerificationPanelHeight);
    VerificationPanel->show();
}

// Builds the message anew from Text each time, so collapsing simply leaves the details out. A
// caption given by the dialog serves both states; only the standard one switches between showing
// and hiding.
void TStyledTaskDialogForm::updateExpandedText(bool expanded) {
    ExpandButton->setText(expanded ? QStringLiteral("-") : QStringLiteral("+"));
    if (m_dialog->ExpandButtonCaption.isEmpty())
        ExpandLabel->setText(expanded ? NVXButtonMessages::MsgDlgHideDetails()
                                      : NVXButtonMessages::MsgDlgShowDetails());
    else
        ExpandLabel->setText(m_dialog->ExpandButtonCaption);
    QString message = m_dialog->Text;
    if (expanded && !m_dialog->ExpandedText.isEmpty())
        message += QStringLiteral("\n\n") + m_dialog->ExpandedText;
    // Both labels must receive the same text with the same link setting, or adjustHeight would
    // measure something other than what is shown.
    SetMessageText(*AutoSizeLabel, message, m_dialog->Flags.Contains(tfEnableHyperlinks));
    SetMessageText(*TextLabel, message, m_dialog->Flags.Contains(tfEnableHyperlinks));
}

void TStyledTaskDialogForm::updateIcons() {
    const TTaskDialogIcon icon = m_dialog->MainIcon;
    // Hiding the panel also gives its width to the message, because the width and height
    // calculations test whether it is hidden.
    ImagePanel->setHidden(icon == tdiNone);
    if (icon != tdiNone) Image->setPixmap(IconPicture(icon, m_mainIconSize));
    FooterIconPanel->setHidden(true);
}

QPixmap TStyledTaskDialogForm::IconPicture(TTaskDialogIcon, int) const {
    return {};
}

// Lists the lower row from left to right: item buttons in the dialog's order, then the visible
// standard buttons that are not items. Command links sit on another panel and are left out. It
// tests isHidden, which also works before the form is on screen, when isVisible is false for all
// of them.
std::vector<TStyledButton*> TStyledTaskDialogForm::RowButtons() const {
    std::vector<TStyledButton*> row;
    for (TStyledButton* button : m_itemButtons)
        if (button->parentWidget() == ButtonsPanel && !button->isHidden()) row.push_back(button);
    for (TStyledButton* button : predefinedButtons())
        if (!button->isHidden() && std::find(row.begin(), row.end(), button) == row.end())
            row.push_back(button);
    return row;
}

// Takes the widest of the button row, the standard width and the title. Three buttons of 74 need 4
// + 3 * 82 + 4 = 254, so the form stays at 500; seven need 582 and widen it. The height is only
// carried over here, as adjustHeight sets it.
void TStyledTaskDialogForm::adjustWidth() {
    int total = Margin;
    if (!ButtonsPanel->isHidden())
        for (const TStyledButton* button : RowButtons())
            total += button->width() + 2 * Margin;
    total += Margin;
    // the title bar shows the whole caption; the message wraps in the width that gives
    int title = NVXWindowTitle::NeededWidth(windowTitle());
    // The title alone may not push the form beyond the usable screen; a longer one is cut by the
    // window frame.
    if (const QScreen* screen = screenOf(parentWidget()))
        title = std::min(title, screen->availableGeometry().width());
    setFixedSize(std::max({total, DefaultWidth, title}), std::max(height(), 1));
    ImagePanel->resize(m_mainIconSize, m_mainIconSize);
    IconContainer->setGeometry(0, 0, m_mainIconSize, m_mainIconSize);
    Image->setGeometry(0, 0, m_mainIconSize, m_mainIconSize);
}

// Works out the form's height and stores what layoutCenter needs. With a 64 pixel icon, no title,
// a text 16 high and a 40 pixel button panel, the text area is max(32, 78) = 78 and the form 118
// high; the centre keeps 70, and the text starts at (70 - 16) / 2 = 27.
void TStyledTaskDialogForm::adjustHeight() {
    const int m = 2 * Margin;
    const int iconSize = m_mainIconSize;
    // the icon column: the icon, the image panel's margins and the centre panel's own
    const int imageH = ImagePanel->isHidden() ? 0 : iconSize + 3 + 3 + m;
    if (m_buttonsHeight != 30) ButtonsPanel->resize(ButtonsPanel->width(), m_buttonsHeight);
    // Must agree with the label width layoutCenter arrives at, or the text wraps differently from
    // what was measured. For a 500 wide form with a 64 pixel icon both give 417. Prepare uses the
    // same formula.
    const int labelWidth = width() - 2 * Margin - (ImagePanel->isHidden() ? 0 : iconSize + 3) - 2 * Margin;
    m_titleH = TitleLabel->isHidden() ? 0 : TitleLabel->heightForWidth(labelWidth) + 2 * Margin;
    const auto heightOf = [](const QWidget* panel) { return panel->isHidden() ? 0 : panel->height(); };
    const int buttonsH = heightOf(ButtonsPanel);
    const int panelsH = heightOf(RadioGroupPanel) + heightOf(FooterPanel) + heightOf(VerificationPanel) +
                        heightOf(ProgressBarPanel) + heightOf(ExpandedPanel) + buttonsH;
    const int linksH = CommandLinksPanel->isHidden() ? 0 : CommandLinksPanel->height() + m;
    const int autoSizeH = AutoSizeLabel->heightForWidth(labelWidth);
    // The text area is at least as high as the rest of the icon column beside it, so a short
    // message does not cut the icon off.
    m_textH = std::max(autoSizeH + 2 * Margin + m, imageH - m_titleH);
    const int others = m_titleH + panelsH + linksH;
    const int needed = m_textH + others;
    const int minH = std::max(imageH + buttonsH, others);
    const QScreen* screen = screenOf(parentWidget());
    // Leaves 150 pixels of the screen free: 930 on one that is 1080 high, or 618 when no screen is
    // known.
    const int maxH = (screen ? screen->geometry().height() : 768) - 150;
    // The upper limit is applied last, so it wins even over the least height; the message then
    // scrolls.
    const int clientH = std::min(maxH, std::max(needed, minH));
    setFixedSize(width(), clientH);
    m_scrolls = needed > clientH;
    const int centerH = clientH - (panelsH + linksH) - 2 * Margin;
    // A text that fits is centred in the space below the title. When it scrolls it starts at the
    // top, so its first lines can be reached.
    m_textLabelTop = m_scrolls ? 0 : std::max(0, (centerH - autoSizeH - m_titleH) / 2);
    MessageScrollBox->setVerticalScrollBarPolicy(m_scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    AutoSizeLabel->hide();
}

// The bottom panels, from top to bottom: progress, details, radio buttons, command links, buttons,
// verification, footer; the centre takes what is left above them.
void TStyledTaskDialogForm::stackBottomPanels() {
    // The first loop finds the top of the stack by taking the visible heights off the form's
    // height, the second walks down again and places each panel. Both must count alike, including
    // the margin above and below the command links, or the last panel misses the bottom edge.
    const int w = width();
    int y = height();
    QWidget* const stack[] = {ProgressBarPanel, ExpandedPanel,     RadioGroupPanel, CommandLinksPanel,
                              ButtonsPanel,     VerificationPanel, FooterPanel};
    for (QWidget* panel : stack)
        if (!panel->isHidden()) y -= panel->height() + (panel == CommandLinksPanel ? 2 * Margin : 0);
    // The centre receives whatever remains, which can be nothing on a very low form; the height is
    // kept from going negative.
    CenterPanel->setGeometry(Margin, Margin, w - 2 * Margin, std::max(0, y - 2 * Margin));
    // radio buttons, command links and the progress bar line up with the text, right of the icon
    const int indent = 2 * Margin + (ImagePanel->isHidden() ? 0 : m_mainIconSize);
    for (QWidget* panel : stack) {
        if (panel->isHidden()) continue;
        const int top = panel == CommandLinksPanel ? Margin : 0;
        const bool indented =
            panel == RadioGroupPanel || panel == CommandLinksPanel || panel == ProgressBarPanel;
        const int left = indented ? indent : Margin;
        panel->setGeometry(left, y + top, w - left - Margin, panel->height());
        y += panel->height() + 2 * top;
    }
    // Follows the centre panel's new geometry, from which it takes its sizes.
    layoutCenter();
    for (QFrame* edge : {m_buttonsEdge, m_footerEdge})
        edge->setGeometry(0, 0, edge->parentWidget()->width(), 1);
    const int pw = w - 2 * Margin;
    InternalProgressBar->setGeometry(3, 3, ProgressBarPanel->width() - 6, ProgressBarPanel->height() - 6);
    ExpandButton->setGeometry(3, 2, 20, 20);
    ExpandLabel->setGeometry(26, Margin, pw - 26, ExpandedPanel->height() - 2 * Margin);
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        m_radios[i]->setGeometry(0, int(i) * RadioButtonHeight, RadioGroupPanel->width(), RadioButtonHeight);
    int linkTop = 0;
    // Only command links are placed here; item buttons in the lower row are left to
    // layoutButtonRow.
    for (TStyledButton* button : m_itemButtons) {
        if (button->parentWidget() != CommandLinksPanel) continue;
        button->setGeometry(0, linkTop + 1, CommandLinksPanel->width(), button->height());
        linkTop += button->height() + 2;
    }
    VerificationCheckBox->setGeometry(8, 0, pw - 12, VerificationPanel->height());
    FooterIconPanel->setGeometry(Margin, 2, 25, 20);
    FooterImage->setGeometry(0, 0, 25, 25);
    const int footerLeft = FooterIconPanel->isHidden() ? Margin : 37;
    FooterTextLabel->setGeometry(footerLeft, Margin, pw - footerLeft - Margin,
                                 FooterPanel->height() - 2 * Margin);
    // Comes after the panels are placed, since the row is aligned to the button panel's final
    // width.
    layoutButtonRow();
}

// Divides the centre between the icon column and the message. It relies on the title height, text
// height and scroll state left by adjustHeight and measures no text itself.
void TStyledTaskDialogForm::layoutCenter() {
    const int iconSize = m_mainIconSize;
    const int ch = CenterPanel->height();
    int left = 0;
    if (!ImagePanel->isHidden()) {
        ImagePanel->setGeometry(0, 3, iconSize, ch - 6);
        left = iconSize + 3;
    }
    MessageScrollBox->setGeometry(left, 0, CenterPanel->width() - left, ch);
    int viewW = MessageScrollBox->width();
    // Uses the bar's preferred width, as the bar may not have been laid out yet when its policy
    // has just changed.
    if (m_scrolls) viewW -= MessageScrollBox->verticalScrollBar()->sizeHint().width();
    const int labelW = viewW - 2 * Margin;
    TitleLabel->setGeometry(Margin, Margin, labelW, std::max(0, m_titleH - 2 * Margin));
    QWidget* content = MessageScrollBox->widget();
    if (m_scrolls) {
        // The text was measured without the scroll bar, so the narrower label can wrap into more
        // lines; the extra 100 pixels give them room.
        content->resize(viewW, m_titleH + m_textH + 100);
        TextLabel->setGeometry(Margin, m_titleH + Margin, labelW, content->height() - m_titleH - 2 * Margin);
    } else {
        content->resize(viewW, ch);
        // the centring offset takes the place of the label's top margin
        const int top = m_titleH + m_textLabelTop;
        TextLabel->setGeometry(Margin, top, labelW, std::max(0, ch - top - Margin));
    }
}

// Places the row from the right edge leftwards, which is why it walks backwards: the first button
// ends up leftmost. In a panel 492 wide with buttons of 74, the last stands at 414 and the one
// before at 332, 8 pixels apart.
void TStyledTaskDialogForm::layoutButtonRow() {
    const std::vector<TStyledButton*> row = RowButtons();
    const int h = ButtonsPanel->height() - 2 * Margin;
    int right = ButtonsPanel->width();
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
        TStyledButton* button = *it;
        right -= Margin + button->width();
        button->setGeometry(right, Margin, button->width(), h);
        right -= Margin;
    }
}

// Gives the height of the whole content, not the scroll bar's maximum. When the message fits, that
// is just the height of the centre panel.
int TStyledTaskDialogForm::MessageScrollRange() const {
    return MessageScrollBox->widget()->height();
}

void TStyledTaskDialogForm::playDialogBeep() const {
    QApplication::beep();
}

// May return a button that is hidden or disabled, so callers must check. A default named in
// message terms takes precedence and indexes the button list by its enum value, which ties that
// list to the enum's order.
TStyledButton* TStyledTaskDialogForm::GetDefaultButton() const {
    if (!m_dialog) return nullptr;
    if (!m_dialog->UseMessageDefaultButton()) {
        switch (m_dialog->DefaultButton) {
        case tcbOk:
            return OKButton;
        case tcbYes:
            return YesButton;
        case tcbNo:
            return NoButton;
        case tcbCancel:
            return CancelButton;
        case tcbRetry:
            return RetryButton;
        case tcbClose:
            return CloseButton;
        }
        return nullptr;
    }
    return predefinedButtons()[std::size_t(m_dialog->MessageDefaultButton())];
}

// The default button when it is shown, else the button chosen while the buttons were made.
void TStyledTaskDialogForm::focusDefaultButton() {
    TStyledButton* button = GetDefaultButton();
    // In link mode the standard buttons are often hidden, so this is how the focus reaches the
    // chosen link.
    if (!button || button->isHidden() || !button->isEnabled()) button = m_focusedButton;
    if (!button || !button->isEnabled() || !isVisible()) return;
    button->setFocus(Qt::OtherFocusReason);
    // Automatic clicking follows the button that really got the focus, which can be the
    // substitute. The delay is set before the clicking is switched on.
    if (m_dialog && m_dialog->AutoClick) {
        button->Render().SetAutoClickDelay(m_dialog->AutoClickDelay);
        button->Render().SetAutoClick(true);
    }
}

// The title is drawn bold at 1.4 times the size in the highlight colour. Nothing is measured again
// here, so a font set after Prepare does not change the form's size.
void TStyledTaskDialogForm::SetDialogFont(const QFont& font) {
    setFont(font);
    TextLabel->setFont(font);
    AutoSizeLabel->setFont(font);
    QFont title = NVGraphicUtils::ScaledFont(font, 1.4);
    title.setBold(true);
    TitleLabel->setFont(title);
    QPalette titlePalette = TitleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    TitleLabel->setPalette(titlePalette);
}

// Coordinates count from the corner of the usable area of the parent's screen, and a negative one
// centres its own axis. In an area of 1920 by 1040, a frame of 500 by 200 goes to 710, 420.
void TStyledTaskDialogForm::SetPosition(int x, int y) {
    const QScreen* screen = screenOf(parentWidget());
    if (!screen) return;
    const QRect work = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    if (x < 0) x = (work.width() - frame.width()) / 2;
    if (y < 0) y = (work.height() - frame.height()) / 2;
    move(work.left() + x, work.top() + y);
}

// The dialog flips its state first, and the text is then built from the new state. Height and
// stacking follow in that order because each depends on the one before; the width stays as it was.
void TStyledTaskDialogForm::expandButtonClick() {
    if (!m_dialog) return;
    m_dialog->DoOnExpandButtonClicked(m_dialog->Expanded);
    updateExpandedText(m_dialog->Expanded);
    adjustHeight();
    stackBottomPanels();
}

// A link of the text or the footer: the dialog's handler when it has one, else the desktop opens it.
void TStyledTaskDialogForm::linkClicked(const QString& link) {
    if (m_dialog && m_dialog->OnHyperlinkClicked)
        m_dialog->DoOnHyperlinkClicked(link);
    else
        TNVXDialogService::Current().OpenUrl(link);
}

// Adds the interval instead of reading a clock, so the handler sees 200, 400, 600. After a reset
// the next call reports 200 again.
void TStyledTaskDialogForm::timerTick() {
    if (!m_dialog || !Timer) return;
    m_tickCount += unsigned(Timer->interval());
    bool reset = false;
    if (m_dialog->OnTimer) m_dialog->OnTimer(m_tickCount, reset);
    if (reset) m_tickCount = 0;
}

void TStyledTaskDialogForm::showEvent(QShowEvent* event) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The order matters: the layout is finished before the focus moves, and both handlers find a
    // complete form. Prepare does its work once, while the sound, the focus and the events come
    // with each show.
    NVXGuard::Run([this] {
        Prepare();
        stackBottomPanels();
        playDialogBeep();
        focusDefaultButton();
        if (m_dialog && m_dialog->OnDialogCreated) m_dialog->OnDialogCreated();
        if (m_dialog && m_dialog->OnDialogShow) m_dialog->OnDialogShow(this);
        // The timer is created once, and only if the dialog asked for it and a progress bar is
        // showing. A repeated show finds it existing and keeps the running count.
        if (m_dialog && !ProgressBarPanel->isHidden() && m_dialog->Flags.Contains(tfCallbackTimer) &&
            !Timer) {
            Timer = new QTimer(this);
            Timer->setObjectName(QStringLiteral("Timer"));
            Timer->setInterval(200);
            m_tickCount = 0;
            connect(Timer, &QTimer::timeout, this, NVXGuard::Slot([this] { timerTick(); }));
            Timer->start();
        }
    });
    QApplication::restoreOverrideCursor();
    TNVXDialog::showEvent(event);
}

// As in Qt's own message box, the letter a button underlines answers with that button, typed alone
// or with Alt, wherever the focus is in the box ("n" gives No); a key the focused control takes
// itself never gets here.
void TStyledTaskDialogForm::keyPressEvent(QKeyEvent* event) {
    // A key held down must not answer, for instance one still pressed from the window before; only
    // a fresh press counts.
    if (!event->isAutoRepeat()) {
        if (TStyledButton* button = buttonOfLetter(*event)) {
            event->accept();
            button->DialogKeyClick();
            return;
        }
    }
    TNVXDialog::keyPressEvent(event);
}

TStyledButton* TStyledTaskDialogForm::buttonOfLetter(const QKeyEvent& event) const {
    const Qt::KeyboardModifiers letterModifiers = Qt::ShiftModifier | Qt::AltModifier;
    // Shift and Alt are allowed, so Ctrl+N is left to others. Keys above the Latin-1 range, among
    // them Esc, Enter and the arrows, are not treated as letters here.
    if ((event.modifiers() & ~letterModifiers) != Qt::NoModifier || event.key() > Qt::Key_ydiaeresis)
        return nullptr;
    // Covers command links as well as the lower row, since it searches all descendants. When two
    // buttons underline the same letter, the first one found answers.
    for (TStyledButton* button : findChildren<TStyledButton*>()) {
        if (!button->isVisible() || !button->isEnabled()) continue;
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        // The mnemonic of "&No" is Alt+N; comparing only its key part lets a plain n match too, as
        // Qt reports the same key code for both cases.
        if (!letter.isEmpty() && letter[0].key() == Qt::Key(event.key())) return button;
    }
    return nullptr;
}

void TStyledTaskDialogForm::resizeEvent(QResizeEvent* event) {
    TNVXDialog::resizeEvent(event);
    // Before Prepare the measures are not there yet, so early resizes are ignored.
    if (m_prepared) stackBottomPanels();
}

// Help asks for the dialog's help and leaves the dialog open; any other answer may be refused by
// the dialog's OnButtonClicked.
void TStyledTaskDialogForm::done(int result) {
    if (result == mrHelp) {
        if (m_dialog) m_dialog->DoOnHelp();
        return;
    }
    bool canClose = true;
    if (m_dialog && m_dialog->OnButtonClicked) m_dialog->OnButtonClicked(result, canClose);
    // Returning before the timer stops means that a refused answer leaves the form open and its
    // timer events running.
    if (!canClose) return;
    if (Timer) Timer->stop();
    TNVXDialog::done(result);
}

// Runs one dialog from form creation to answer. The form lives only inside the inner block, and
// the result is copied into the dialog before the form goes.
bool TTaskDialogLauncherHandler::DoExecute(QWidget* parentWnd, TMsgDlgType dialogType,
                                           TStyledTaskDialog& dialog, const QString& buttonsFamily) {
    // Written into the dialog itself, so the caller will find OK among its common buttons
    // afterwards.
    if (dialog.Buttons.empty() && dialog.CommonButtons.IsEmpty()) dialog.CommonButtons = {tcbOk};
    QWidget* owner = parentWnd ? parentWnd->window() : nullptr;
    // OnDialogDestroyed follows the form's end however the execution is left.
    struct TDestroyed {
        TStyledTaskDialog& dialog;
        ~TDestroyed() {
            dialog.OnFindDialogButton = nullptr;
            if (dialog.OnDialogDestroyed) dialog.OnDialogDestroyed();
        }
    };
    // Declared outside the inner block on purpose: destructors run in reverse order, so the form
    // is gone before OnDialogDestroyed is raised, also when an exception leaves the block.
    const TDestroyed destroyed{dialog};
    {
        const std::unique_ptr<TStyledTaskDialogForm> form = m_factory(owner);
        // Raised before the dialog is attached, so changes a handler makes to the dialog's content
        // are still loaded.
        if (dialog.OnDialogConstructed) dialog.OnDialogConstructed();
        form->SetTaskDialog(&dialog, dialogType, buttonsFamily);
        // Turns 0 to 255 into Qt's scale of 0 to 1, so 128 gives about 0.5. A fully opaque form is
        // left alone.
        if (dialog.AlphaBlendValue != 255) form->setWindowOpacity(dialog.AlphaBlendValue / 255.0);
        const int result = form->exec();
        dialog.ModalResult = result;
        dialog.Button = -1;
        // Finds the first custom button of that result: with items Yes and No, an answer of mrNo
        // stores 1. An answer from a common button with no matching item leaves -1.
        for (std::size_t i = 0; i < dialog.Buttons.size(); ++i)
            if (dialog.Buttons[i].ModalResult == result) {
                dialog.Button = int(i);
                break;
            }
    }
    return true;
}
