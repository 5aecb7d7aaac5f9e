/*
 * Checks the standard task dialog form itself: its layout, texts, icons, timer and the answers it
 * gives to keys and clicks. Layout tests build a dialog model, let TPrepared bind it to a form and
 * prepare it, and then measure the widgets without a modal loop. Tests of an answer run the form
 * modally, either through runStandard() or through the message routine with the standard form
 * registered, while a TModalDriver created beforehand sends the input. Launchers and the help hook
 * are global, so the tests that register them remove them again before their final checks.
 */
#include "controls/dialogs/StyledTaskDialogStd.h"

#include "TaskDialogDriving.h"
#include "controls/inputdialogs/NVXStandardDialogService.h"
#include "controls/buttons/StyledButton.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QProgressBar>

#include <memory>

namespace {

// A message box as the message routine builds it: one item per button, the default one marked.
std::unique_ptr<TStyledTaskDialog> messageDialog(const QString& text, TMsgDlgType type,
                                                 std::initializer_list<TMsgDlgBtn> buttons,
                                                 TMsgDlgBtn defaultButton) {
    auto dialog = std::make_unique<TStyledTaskDialog>();
    // Emptied so that the items added below are the only source of buttons.
    dialog->CommonButtons = {};
    dialog->SetMessageDefaultButton(defaultButton);
    // Items keep the order of the list. The one equal to defaultButton is marked; if the default
    // is not in the list, none is. The hint stays empty, and so does the dialog's Title, which
    // this helper does not set.
    for (TMsgDlgBtn b : buttons)
        dialog->Buttons.push_back(
            {MessageButtonCaption(b), MessageButtonResult(b), b == defaultButton, {}, false, true});
    dialog->MainIcon = DialogTypeIcon(type);
    dialog->Caption = GetDialogTypeCaption(type);
    dialog->Text = text;
    return dialog;
}

// Holds a dialog together with a prepared form that has not been shown. The form is handed a plain
// pointer to the dialog, so the member order matters: members are destroyed in reverse, which
// takes the form away while its dialog still exists.
struct TPrepared {
    std::unique_ptr<TStyledTaskDialog> dialog;
    std::unique_ptr<TStyledTaskDialogStd> form = std::make_unique<TStyledTaskDialogStd>();

    // SetTaskDialog() has to come first, because Prepare() takes no arguments and works on the
    // dialog set there. After construction the form has its final size and the tests may measure
    // it.
    explicit TPrepared(std::unique_ptr<TStyledTaskDialog> d) : dialog(std::move(d)) {
        form->SetTaskDialog(dialog.get(), IconDialogType(dialog->MainIcon), dialog->DialogButtonsFamily());
        form->Prepare();
    }
};

// Object names identify the buttons independently of their captions, which a dialog may replace.
QStringList namesOf(const std::vector<TStyledButton*>& buttons) {
    QStringList names;
    for (const TStyledButton* b : buttons)
        names << b->objectName();
    return names;
}

// Gives the text a reader would see, with tags resolved and entities decoded. A <br> is held in
// the document as a line separator character, so it is turned into a newline that the expected
// strings can contain.
QString plainText(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText().replace(QChar::LineSeparator, u'\n');
}

// What a message label shows, whether it holds rich or plain text.
QString shownText(const QLabel& label) {
    // Plain text must not go through the HTML parser, which would take a "<" in a message for the
    // start of a tag.
    return label.textFormat() == Qt::RichText ? plainText(label.text()) : label.text();
}

// With TASKDIALOG_GRAB set to a folder, the prepared forms are saved there as pictures to look at.
void grab(QWidget& form, const QString& name) {
    // Without the variable the function does nothing, so a normal run neither shows the form nor
    // waits here.
    const QString folder = qEnvironmentVariable("TASKDIALOG_GRAB");
    if (folder.isEmpty()) return;
    form.show();
    // Gives the form time to be laid out and painted before the picture is taken.
    QTest::qWait(50);
    form.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    // Hidden again so that the test continues with an unshown form, as it was before the call.
    form.hide();
}

// Runs the dialog through the standard form, answering with the step once it is shown.
int runStandard(TStyledTaskDialog& dialog, const std::function<void(TStyledTaskDialogForm&)>& step) {
    // Created before DoExecute(), which blocks until the form closes. A modal widget of another
    // type is ignored, and the step then does not run.
    TModalDriver driver([&step](QWidget& modal) {
        auto* form = qobject_cast<TStyledTaskDialogForm*>(&modal);
        if (form) step(*form);
    });
    // A launcher of its own with a factory for the standard form, so nothing has to be registered
    // globally or removed afterwards.
    TTaskDialogLauncherHandler launcher(
        [](QWidget* owner) { return std::make_unique<TStyledTaskDialogStd>(owner); });
    const bool executed =
        launcher.DoExecute(nullptr, IconDialogType(dialog.MainIcon), dialog, QStringLiteral("Classic"));
    // Gives -1 when the form was not shown, the step did not run or the time ran out. The callers
    // expect mrNo or mrCancel, so such a run shows up as a failed comparison.
    if (!executed || !driver.Ran() || driver.TimedOut()) return -1;
    return dialog.ModalResult;
}

} // namespace

class tst_StyledTaskDialogForm : public QObject {
    Q_OBJECT

private slots:
    void buttonRow_data();
    void buttonRow();
    void captionsShowWhole();
    void heightRules();
    void buttonsHeight_data();
    void buttonsHeight();
    void tooTallMessageScrolls();
    void radioButtons();
    void expandedText();
    void footerAndVerification();
    void richText_data();
    void richText();
    void links();
    void keys_data();
    void keys();
    void lettersAnswer_data();
    void lettersAnswer();
    void enterOnARadioClicksTheDefault();
    void helpKeepsTheFormOpen_data();
    void helpKeepsTheFormOpen();
    void refusedClose();
    void commandLinks();
    void icons();
    void position();
    void progressAndTimer();
    void autoClick();
};

// Besides the names and order of the visible buttons, each row gives the expected form width: 500
// as long as the buttons fit, and more only when they do not.
void tst_StyledTaskDialogForm::buttonRow_data() {
    QTest::addColumn<QList<int>>("buttons");
    QTest::addColumn<QStringList>("row");
    QTest::addColumn<int>("clientWidth");
    QTest::newRow("yes no") << QList<int>{mbYes, mbNo} << QStringList{"YesButton", "NoButton"} << 500;
    QTest::newRow("ok") << QList<int>{mbOK} << QStringList{"OKButton"} << 500;
    // seven buttons need 4 + 7 x (74 + 8) + 4 pixels, more than the default width
    QTest::newRow("seven") << QList<int>{mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore}
                           << QStringList{"YesButton",   "NoButton",    "OKButton",    "CancelButton",
                                          "AbortButton", "RetryButton", "IgnoreButton"}
                           << 582;
    // Five buttons need 4 + 5 x (74 + 8) + 4 = 418 pixels, so the form stays at 500.
    QTest::newRow("all and help") << QList<int>{mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose}
                                  << QStringList{"AllButton", "NoToAllButton", "YesToAllButton", "HelpButton",
                                                 "CloseButton"}
                                  << 500;
}

// Checks the row from its right end to the left, since the buttons are aligned to the right and
// the free space is on the left.
void tst_StyledTaskDialogForm::buttonRow() {
    QFETCH(QList<int>, buttons);
    QFETCH(QStringList, row);
    QFETCH(int, clientWidth);
    auto dialog = std::make_unique<TStyledTaskDialog>();
    dialog->CommonButtons = {};
    for (int b : buttons)
        dialog->Buttons.push_back({MessageButtonCaption(TMsgDlgBtn(b)),
                                   MessageButtonResult(TMsgDlgBtn(b)),
                                   false,
                                   {},
                                   false,
                                   true});
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;

    QCOMPARE(namesOf(form.RowButtons()), row);
    QCOMPARE(form.width(), clientWidth);
    // Holds the right limit of the button being checked. With a panel 500 wide, No spans 422 to
    // 496, the limit becomes 418, and Yes spans 340 to 414, which leaves 8 pixels between the two.
    int right = form.ButtonsPanel->width();
    const auto shown = form.RowButtons();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        QCOMPARE((*it)->width(), 74);
        // QRect::right() is the last pixel inside the rectangle, hence the + 1 to get the edge.
        QCOMPARE((*it)->geometry().right() + 1, right - 4); // right-aligned, 4 pixels apart on each side
        right = (*it)->geometry().left() - 4;
    }
    // The panel owns twelve buttons, and those without an item must be hidden: for Yes and No that
    // makes ten. The parent check leaves out styled buttons that sit elsewhere on the form.
    int hidden = 0;
    for (TStyledButton* b : form.findChildren<TStyledButton*>())
        if (b->parentWidget() == form.ButtonsPanel && b->isHidden()) ++hidden;
    QCOMPARE(hidden, 12 - int(row.size()));
}

// A caption wider than the dialog's button width (a translation: "Abbrechen", "Alle überschreiben")
// widens its own button; the row stays in order, apart and inside the form, which grows to hold it.
void tst_StyledTaskDialogForm::captionsShowWhole() {
    auto dialog = std::make_unique<TStyledTaskDialog>();
    dialog->CommonButtons = {};
    const QStringList captions{QStringLiteral("&Ja"), QStringLiteral("&Nein"), QStringLiteral("Abbrechen"),
                               QString::fromUtf8("Alle \u00FCberschreiben und fortfahren")};
    // Parallel to the captions. The result identifies the button while the caption is free text,
    // here with a last one much too long for 74 pixels.
    const TModalResult results[] = {mrYes, mrNo, mrCancel, mrAll};
    for (int i = 0; i < captions.size(); ++i)
        dialog->Buttons.push_back({captions[i], results[i], i == 0, {}, false, true});
    dialog->Text = QStringLiteral("Achtung: Das Spiel ist noch nicht gespeichert: Jetzt speichern?");
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;
    // Measured on an exposed window, so that the sizes and fonts are those actually in use.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    const auto row = form.RowButtons();
    QCOMPARE(int(row.size()), 4);
    // Right edge of the previous button. Starting at 0, it makes the first button keep 4 pixels
    // from the panel's edge, just as the later ones keep 4 from their neighbour.
    int left = 0;
    for (const TStyledButton* button : row) {
        // The ampersand only marks the accelerator and takes no width. text() returns a copy, so
        // removing it leaves the button's caption alone.
        const int needed = button->fontMetrics().horizontalAdvance(button->text().remove(u'&'));
        QVERIFY2(button->width() >= needed + 8, qPrintable(button->text()));
        QVERIFY(button->width() >= 74);
        QVERIFY(button->geometry().left() >= left + 4);
        left = button->geometry().right() + 1;
    }
    // Here left is the end of the last button, which also needs its 4 pixels of margin inside the
    // panel.
    QVERIFY(left + 4 <= form.ButtonsPanel->width());
    QVERIFY(form.ButtonsPanel->width() <= form.width());
    grab(form, QStringLiteral("captions-whole"));
}

// Covers both cases of the height rule: a short message where the 64-pixel icon column is taller
// than the text, and a titled message with six lines where the text is taller.
void tst_StyledTaskDialogForm::heightRules() {
    // one line without title: the icon column and the buttons decide, the text is centred beside the icon
    auto dialog = messageDialog(QStringLiteral("The game could not be saved."), mtError, {mbOK}, mbOK);
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;
    // messageDialog() sets a caption but no title, and an empty title must not take up any room.
    QVERIFY(form.TitleLabel->isHidden());
    // Comes to 118 pixels in total.
    QCOMPARE(form.height(), 64 + 6 + 8 + 40); // icon, its margins, the centre's margins, buttons
    const QRect text = form.TextLabel->geometry();
    // Asks the measuring label for the height of the text when wrapped to the width that the
    // visible label really has.
    const int lineH = form.AutoSizeLabel->heightForWidth(text.width());
    QVERIFY2(text.top() > 4, qPrintable(QString::number(text.top())));
    // Half the text height below its top is the middle of the text, and that must lie within 4
    // pixels of the middle of the panel. The check before it rules out text that simply starts at
    // the top margin.
    QVERIFY(qAbs((text.top() - 4 + lineH / 2) - (form.CenterPanel->height() / 2)) <= 4);
    grab(form, QStringLiteral("error-ok"));

    // a title and several lines: the text block decides
    auto tall =
        messageDialog(QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix"), mtWarning, {mbYes, mbNo}, mbNo);
    tall->Title = QStringLiteral("Warning");
    TPrepared q(std::move(tall));
    QVERIFY(!q.form->TitleLabel->isHidden());
    QVERIFY(q.form->height() > 110);
    // The text has to end inside the centre panel, and the next check makes it begin below the
    // title, so neither is cut off or covered.
    QVERIFY(q.form->TextLabel->geometry().bottom() <= q.form->CenterPanel->height());
    QVERIFY(q.form->TextLabel->geometry().top() >= q.form->TitleLabel->geometry().bottom());
    grab(*q.form, QStringLiteral("warning-yes-no"));
}

void tst_StyledTaskDialogForm::buttonsHeight_data() {
    QTest::addColumn<int>("buttonsHeight");
    QTest::addColumn<int>("panelHeight");
    // The panel does not shrink below 40, so buttons 30 high leave it at 40. Only buttons higher
    // than that make it grow, as the row with 50 shows.
    QTest::newRow("design") << 30 << 40;
    QTest::newRow("40") << 40 << 40;
    QTest::newRow("50") << 50 << 50;
}

void tst_StyledTaskDialogForm::buttonsHeight() {
    QFETCH(int, buttonsHeight);
    QFETCH(int, panelHeight);
    auto dialog = messageDialog(QStringLiteral("Text"), mtInformation, {mbOK}, mbOK);
    dialog->SetButtonsHeight(buttonsHeight);
    TPrepared p(std::move(dialog));
    QCOMPARE(p.form->ButtonsPanel->height(), panelHeight);
    // Without a footer the button panel is the last one and must end exactly at the form's lower
    // edge.
    QCOMPARE(p.form->ButtonsPanel->geometry().bottom() + 1, p.form->height());
}

void tst_StyledTaskDialogForm::tooTallMessageScrolls() {
    // 300 lines are far more than a screen holds, which forces the form to its height limit and
    // the message into scrolling.
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    auto dialog = messageDialog(lines.join(u'\n'), mtError, {mbOK}, mbOK);
    dialog->Title = QStringLiteral("Error");
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;
    // The limit is taken from the full screen height and not from the work area: a screen 1080
    // pixels high gives a form of 930.
    const int screenH = QGuiApplication::primaryScreen()->geometry().height();
    QCOMPARE(form.height(), screenH - 150);
    QCOMPARE(form.MessageScrollBox->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Measured at the label's final width, since another width would wrap the lines differently
    // and give another height.
    const int textH = form.AutoSizeLabel->heightForWidth(form.TextLabel->width());
    const int titleH = form.TitleLabel->height() + 8;
    // The scroll range is computed from the content: the title with its 8 pixels of spacing, the
    // text, and two fixed additions of 16 and 100.
    QCOMPARE(form.MessageScrollRange(), titleH + textH + 16 + 100);
    form.show();
    // The maximum is above zero only if the content is taller than the visible part, so this
    // confirms that the end of the message can be reached.
    QVERIFY(form.MessageScrollBox->verticalScrollBar()->maximum() > 0);
}

// Follows the selected radio in both directions: from the dialog's items to the ticked control,
// and from a click back to the dialog's RadioButton and its callback.
void tst_StyledTaskDialogForm::radioButtons() {
    auto dialog = messageDialog(QStringLiteral("Pick one"), mtConfirmation, {mbOK, mbCancel}, mbOK);
    for (const char* caption : {"First", "Second", "Third"})
        dialog->RadioButtons.push_back({QString::fromLatin1(caption), false});
    // Declared before the form and dialog that use it, so the list outlives the callback holding a
    // reference to it.
    QList<int> clicked;
    dialog->OnRadioButtonClicked = [&clicked](int id) { clicked << id; };
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;
    // 21 pixels for each of the three radios and 7 extra make 70.
    QCOMPARE(form.RadioGroupPanel->height(), 21 * 3 + 7);
    QCOMPARE(int(form.RadioButtonControls().size()), 3);
    // With no item marked as default the first radio is ticked, and RadioButton is already 0
    // before anyone clicks.
    QVERIFY(form.RadioButtonControls()[0]->isChecked());
    QCOMPARE(p.dialog->RadioButton, 0);
    // the radios sit between the text and the buttons
    QVERIFY(form.RadioGroupPanel->geometry().bottom() < form.ButtonsPanel->geometry().top());
    QVERIFY(form.RadioGroupPanel->geometry().top() > form.CenterPanel->geometry().top());

    form.show();
    // A radio button reacts only over its indicator and label, so the click is aimed near the left
    // edge and not at the centre of a possibly much wider control.
    QTest::mouseClick(form.RadioButtonControls()[2], Qt::LeftButton, {}, QPoint(8, 10));
    // The callback gets 102 for the third radio, while RadioButton holds the plain index 2. The
    // list has this single entry, so ticking the first radio during preparation was not reported
    // as a click.
    QCOMPARE(clicked, QList<int>{102});
    QCOMPARE(p.dialog->RadioButton, 2);

    // a default radio is the one ticked
    auto second = messageDialog(QStringLiteral("Pick"), mtConfirmation, {mbOK}, mbOK);
    second->RadioButtons = {{QStringLiteral("A"), false}, {QStringLiteral("B"), true}};
    TPrepared q(std::move(second));
    QVERIFY(!q.form->RadioButtonControls()[0]->isChecked());
    QVERIFY(q.form->RadioButtonControls()[1]->isChecked());
}

// Starts expanded, collapses with one click, and checks state, texts, event count and stacking on
// both sides of that click. Radios and a footer are present so that the order of the panels can be
// checked too.
void tst_StyledTaskDialogForm::expandedText() {
    auto dialog = messageDialog(QStringLiteral("The file could not be read."), mtError, {mbOK}, mbOK);
    dialog->Title = QStringLiteral("Error");
    dialog->ExpandedText = QStringLiteral("Line 12: unexpected end");
    dialog->Flags.Include(tfExpandedByDefault);
    dialog->FooterText = QStringLiteral("See the log for more.");
    dialog->RadioButtons = {{QStringLiteral("Keep"), false}, {QStringLiteral("Discard"), false}};
    int expandedEvents = 0;
    dialog->OnExpanded = [&expandedEvents] { ++expandedEvents; };
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;
    QVERIFY(p.dialog->Expanded);
    // Being expanded by default already counts as one event during Prepare(). The click further
    // down raises it to 2, so OnExpanded reports collapsing as well.
    QCOMPARE(expandedEvents, 1);
    QCOMPARE(form.ExpandLabel->text(), QStringLiteral("Hide details"));
    QCOMPARE(form.ExpandButton->text(), QStringLiteral("-"));
    // The details are joined to the message in the same label, separated by an empty line.
    QCOMPARE(shownText(*form.TextLabel),
             QStringLiteral("The file could not be read.\n\nLine 12: unexpected end"));
    grab(form, QStringLiteral("radios-expanded-footer"));
    // Kept before the click, as the height of the expanded form cannot be read once it has
    // collapsed.
    const int expandedHeight = form.height();

    form.show();
    QTest::mouseClick(form.ExpandButton, Qt::LeftButton);
    QVERIFY(!p.dialog->Expanded);
    QCOMPARE(expandedEvents, 2);
    QCOMPARE(form.ExpandLabel->text(), QStringLiteral("Show details"));
    QCOMPARE(shownText(*form.TextLabel), QStringLiteral("The file could not be read."));
    // Equality is allowed, because a short text need not be what decides the height.
    QVERIFY(form.height() <= expandedHeight);
    // the panels stay stacked in their order, the footer last
    QVERIFY(form.ExpandedPanel->geometry().bottom() < form.RadioGroupPanel->geometry().top());
    QVERIFY(form.RadioGroupPanel->geometry().bottom() < form.ButtonsPanel->geometry().top());
    QVERIFY(form.ButtonsPanel->geometry().bottom() < form.FooterPanel->geometry().top());
    // The form must end right below the footer, so collapsing leaves no empty strip behind.
    QCOMPARE(form.FooterPanel->geometry().bottom() + 1, form.height());
}

void tst_StyledTaskDialogForm::footerAndVerification() {
    auto dialog = messageDialog(QStringLiteral("Text"), mtInformation, {mbOK}, mbOK);
    // Two line breaks give three lines, and the footer's height follows from that count: 3 x 26 =
    // 78.
    dialog->FooterText = QStringLiteral("one\ntwo\nthree");
    dialog->VerificationText = QStringLiteral("Do not ask again");
    dialog->Flags.Include(tfVerificationFlagChecked);
    int verified = 0;
    dialog->OnVerificationClicked = [&verified] { ++verified; };
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;
    // heights from the design height, never from a height already grown
    QCOMPARE(form.FooterPanel->height(), 3 * 26);
    QCOMPARE(form.VerificationPanel->height(), 24);
    QVERIFY(form.VerificationCheckBox->isChecked());
    form.show();
    // As with the radios, the click is aimed at the check box indicator near the left edge.
    QTest::mouseClick(form.VerificationCheckBox, Qt::LeftButton, {}, QPoint(8, 12));
    QCOMPARE(verified, 1);
    // The tick is kept in the dialog's own flags: clearing the box removes the flag there, so the
    // caller can read the user's choice from the dialog.
    QVERIFY(!p.dialog->Flags.Contains(tfVerificationFlagChecked));
}

// The links column says whether link conversion is asked for, shown is the text a reader should
// see, and anchor is the target found in the result, empty when there should be no link.
void tst_StyledTaskDialogForm::richText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("links");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("anchor");
    // Characters with a meaning in HTML must come through unchanged when the result is displayed.
    QTest::newRow("less than") << "a < b & c > d" << false << "a < b & c > d"
                               << "";
    QTest::newRow("line breaks") << "first\nsecond" << false << "first\nsecond"
                                 << "";
    // Even with links enabled, a tag other than the link is shown as typed and has no effect on
    // the format.
    QTest::newRow("markup typed") << "<b>not bold</b>" << true << "<b>not bold</b>"
                                  << "";
    // The target contains an "&", which has to survive escaping and parsing and come out as a
    // single "&" again.
    QTest::newRow("link") << "See <A HREF=\"https://example.org/?a=1&b=2\">the site</A> now" << true
                          << "See the site now"
                          << "https://example.org/?a=1&b=2";
    // With links off the link tag is ordinary text too, so the reader sees the markup.
    QTest::newRow("link disabled") << "See <A HREF=\"x\">site</A>" << false << "See <A HREF=\"x\">site</A>"
                                   << "";
    // The label between the tags is escaped on its own, so its "<" does not break the link around
    // it.
    QTest::newRow("link label escaped") << "<A HREF=\"u\">a<b</A>" << true << "a<b"
                                        << "u";
}

// Loads the result into a QTextDocument and compares what that displays, so the test does not
// depend on how exactly the HTML is written.
void tst_StyledTaskDialogForm::richText() {
    QFETCH(QString, text);
    QFETCH(bool, links);
    QFETCH(QString, shown);
    QFETCH(QString, anchor);
    const QString html = TaskDialogRichText(text, links);
    QCOMPARE(plainText(html), shown);
    QTextDocument document;
    document.setHtml(html);
    QString href;
    // Walks through the fragments of the text blocks looking for an anchor. href stays empty if
    // there is none and would hold the last one if there were several.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isAnchor()) href = it.fragment().charFormat().anchorHref();
    QCOMPARE(href, anchor);
}

// Covers the two ways a clicked link can go: to the dialog's own handler if there is one,
// otherwise to the service that opens addresses.
void tst_StyledTaskDialogForm::links() {
    const QString url = QStringLiteral("https://example.org/help");
    auto recorder = std::make_shared<TOpenUrlRecorder>();
    // Puts the recorder in place as the service for this test, so an address that would be opened
    // ends up in its Opened list and no browser starts.
    const TServiceScope scope(recorder);
    {
        auto dialog = messageDialog(QStringLiteral("Read <A HREF=\"%1\">this</A>").arg(url), mtInformation,
                                    {mbOK}, mbOK);
        dialog->Flags.Include(tfEnableHyperlinks);
        QStringList handled;
        dialog->OnHyperlinkClicked = [&handled](const QString& link) { handled << link; };
        TPrepared p(std::move(dialog));
        // Emits the label's signal directly, which avoids having to find the pixel position of the
        // link text for a mouse click.
        emit p.form->TextLabel->linkActivated(url);
        QCOMPARE(handled, QStringList{url});
        // The handler replaces the default action, so the address must not be opened in addition.
        QVERIFY(recorder->Opened.isEmpty());
    }
    {
        auto dialog = messageDialog(QStringLiteral("Text"), mtInformation, {mbOK}, mbOK);
        dialog->Flags.Include(tfEnableHyperlinks);
        dialog->FooterText = QStringLiteral("<A HREF=\"%1\">Help</A>").arg(url);
        TPrepared p(std::move(dialog));
        // The tag written in upper case in the footer text has been converted to the label's own
        // markup, so the footer goes through the same conversion as the message.
        QVERIFY(p.form->FooterTextLabel->text().contains(QStringLiteral("<a href=")));
        emit p.form->FooterTextLabel->linkActivated(url);
        QCOMPARE(recorder->Opened, QStringList{url});
    }
}

void tst_StyledTaskDialogForm::keys_data() {
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");
    QTest::newRow("enter on yes") << int(mbYes) << int(Qt::Key_Return) << 0 << int(mrYes);
    QTest::newRow("enter on no") << int(mbNo) << int(Qt::Key_Enter) << 0 << int(mrNo);
    // Escape answers mrCancel even though the box has no Cancel button.
    QTest::newRow("escape") << int(mbYes) << int(Qt::Key_Escape) << 0 << int(mrCancel);
    QTest::newRow("space on no") << int(mbNo) << int(Qt::Key_Space) << 0 << int(mrNo);
    // a default that is not among the buttons: the focus is on the last one
    QTest::newRow("hidden default") << int(mbOK) << int(Qt::Key_Return) << 0 << int(mrNo);
}

// The whole road of a question: the standard service, the message routine, the standard form.
void tst_StyledTaskDialogForm::keys() {
    QFETCH(int, defaultButton);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    const TServiceScope scope(std::make_shared<TNVXStandardDialogService>());
    // Registers the launcher globally, because StyledMessageDlg() takes no launcher and looks up
    // the registered one.
    RegisterStandardTaskDialogForm();
    QString shown;
    const TModalDriver driver([&](QWidget& modal) {
        auto* form = qobject_cast<TStyledTaskDialogStd*>(&modal);
        if (!form) return;
        // Window title, title label and button names are joined into one string, so that a single
        // comparison after the call covers all three.
        shown = form->windowTitle() + u'|' + form->TitleLabel->text() + u'|' +
                namesOf(form->RowButtons()).join(u',');
        // Sends the key to the widget that has the focus, since that is what makes Enter and Space
        // pick the default button. The form itself gets the key if nothing in it is focused.
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
    });
    const int answer = StyledMessageDlg(QStringLiteral("Delete the game?"), mtConfirmation, {mbYes, mbNo}, 0,
                                        TMsgDlgBtn(defaultButton));
    // Done before the checks, because a failing one returns at once and would leave the launcher
    // registered for later tests.
    UnregisterTaskDialogLauncher();
    QVERIFY(driver.Ran());
    QVERIFY(!driver.TimedOut());
    // The caption appears twice: the routine was given no title, so it uses the caption of the
    // type for that as well.
    QCOMPARE(shown, QStringLiteral("Confirm|Confirm|YesButton,NoButton"));
    QCOMPARE(answer, result);
}

void tst_StyledTaskDialogForm::lettersAnswer_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");
    QTest::newRow("n") << int(Qt::Key_N) << 0 << int(mrNo);
    QTest::newRow("alt+n") << int(Qt::Key_N) << int(Qt::AltModifier) << int(mrNo);
    QTest::newRow("y") << int(Qt::Key_Y) << 0 << int(mrYes);
    QTest::newRow("alt+y") << int(Qt::Key_Y) << int(Qt::AltModifier) << int(mrYes);
    QTest::newRow("shift+n, a capital") << int(Qt::Key_N) << int(Qt::ShiftModifier) << int(mrNo);
    // no button is underlined with these: the box stays open until Esc
    QTest::newRow("c, cancel has no accelerator") << int(Qt::Key_C) << 0 << int(mrCancel);
    // Ctrl with the letter must not count as the accelerator, unlike the letter alone or with Alt
    // or Shift.
    QTest::newRow("ctrl+n") << int(Qt::Key_N) << int(Qt::ControlModifier) << int(mrCancel);
}

// The underlined letter of a button in a Yes/No/Cancel box answers with that button, alone or with
// Alt, wherever the focus is in the box.
void tst_StyledTaskDialogForm::lettersAnswer() {
    // In the rows that expect mrCancel the answer comes from the Escape sent at the end of the
    // driver, meaning that the letter itself closed nothing.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    const TServiceScope scope(std::make_shared<TNVXStandardDialogService>());
    RegisterStandardTaskDialogForm();
    QStringList captions;
    const TModalDriver driver([&](QWidget& modal) {
        auto* form = qobject_cast<TStyledTaskDialogStd*>(&modal);
        if (!form) return;
        for (const TStyledButton* button : form->RowButtons())
            captions << button->text();
        QWidget* target = form->focusWidget() ? form->focusWidget() : form;
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::qWait(200); // a shortcut's click is animated
        // If the letter has answered, the form is no longer visible and no further key is sent.
        // Otherwise Escape ends the modal call, which would block until the driver's time is up.
        if (form->isVisible())
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
    });
    const int answer = StyledMessageDlg(QStringLiteral("Save the changes?"), mtConfirmation,
                                        {mbYes, mbNo, mbCancel}, 0, mbYes);
    UnregisterTaskDialogLauncher();
    QVERIFY(driver.Ran());
    QVERIFY(!driver.TimedOut());
    // Confirms which captions carry an ampersand, since that is what the expected letters depend
    // on: Y and N are marked, Cancel is not.
    QCOMPARE(captions,
             (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No"), QStringLiteral("Cancel")}));
    QCOMPARE(answer, result);
}

void tst_StyledTaskDialogForm::enterOnARadioClicksTheDefault() {
    auto dialog = messageDialog(QStringLiteral("Which?"), mtConfirmation, {mbYes, mbNo}, mbNo);
    dialog->RadioButtons = {{QStringLiteral("A"), false}, {QStringLiteral("B"), false}};
    const int answer = runStandard(*dialog, [](TStyledTaskDialogForm& form) {
        // Moves the focus away from the default button, so that Return has to find No through its
        // default mark and not through the focus.
        form.RadioButtonControls()[1]->setFocus();
        QTest::keyClick(form.RadioButtonControls()[1], Qt::Key_Return);
    });
    QCOMPARE(answer, int(mrNo));
}

void tst_StyledTaskDialogForm::helpKeepsTheFormOpen_data() {
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("asks");
    QTest::newRow("context") << 42 << 1;
    // no context: no help to show, and still no answer
    QTest::newRow("no context") << 0 << 0;
}

// Help is a button that must not answer the dialog. The test clicks it, notes whether the form is
// still open, and only then ends the dialog with Escape.
void tst_StyledTaskDialogForm::helpKeepsTheFormOpen() {
    QFETCH(int, context);
    QFETCH(int, asks);
    QList<std::pair<QString, int>> asked;
    // The hook is global and refers to the local list, so it is replaced by an empty one right
    // after the run, before the list goes out of scope.
    RegisterTaskDialogHelpHook([&asked](const QString& file, int context) { asked.append({file, context}); });
    auto dialog = messageDialog(QStringLiteral("Help?"), mtInformation, {mbOK, mbHelp}, mbOK);
    dialog->HelpContext = context;
    dialog->HelpFile = QStringLiteral("scout.md");
    dialog->HideSystemCloseButton = true;
    // Both flags start with the value that would fail the checks below, so the test cannot pass if
    // the step did not run.
    bool closeBox = true;
    bool openAfterHelp = false;
    const int answer = runStandard(*dialog, [&](TStyledTaskDialogForm& form) {
        closeBox = form.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        QTest::mouseClick(form.HelpButton, Qt::LeftButton);
        openAfterHelp = form.isVisible();
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    RegisterTaskDialogHelpHook({});
    QVERIFY(openAfterHelp);
    QVERIFY(!closeBox);
    QCOMPARE(asked.size(), asks);
    // first() needs an entry, so it is only read in the row where a call is expected.
    if (asks) QCOMPARE(asked.first(), std::make_pair(QStringLiteral("scout.md"), 42));
    QCOMPARE(answer, int(mrCancel));
}

// The handler can veto an answer. Yes is refused and leaves the form open, which is what makes the
// following click on No possible.
void tst_StyledTaskDialogForm::refusedClose() {
    auto dialog = messageDialog(QStringLiteral("Close?"), mtConfirmation, {mbYes, mbNo}, mbYes);
    QList<int> asked;
    dialog->OnButtonClicked = [&asked](TModalResult result, bool& canClose) {
        asked << result;
        // Clicking Yes gives false and the form stays; clicking No gives true and it closes with
        // mrNo. Both clicks are recorded in asked.
        canClose = result != mrYes;
    };
    const int answer = runStandard(*dialog, [](TStyledTaskDialogForm& form) {
        QTest::mouseClick(form.YesButton, Qt::LeftButton);
        QTest::mouseClick(form.NoButton, Qt::LeftButton);
    });
    QCOMPARE(asked, (QList<int>{mrYes, mrNo}));
    QCOMPARE(answer, int(mrNo));
    // No is the second item, so its index 1 is what remains after the refused click on Yes.
    QCOMPARE(dialog->Button, 1);
}

// Shows how the buttons are split between two panels: items become command links stacked from top
// to bottom, and the common Cancel button goes into the normal row.
void tst_StyledTaskDialogForm::commandLinks() {
    auto dialog = messageDialog(QStringLiteral("Save the changes?"), mtConfirmation, {}, mbYes);
    dialog->SetUseCommandLinks(true);
    dialog->Buttons = {
        {QStringLiteral("&Yes"), mrYes, true, QStringLiteral("Confirm the operation"), false, true},
        {QStringLiteral("&No"), mrNo, false, QStringLiteral("Cancel the operation"), false, true}};
    dialog->CommonButtons = {tcbCancel};
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;
    QVERIFY(!form.CommandLinksPanel->isHidden());
    // findChildren() returns the links in the order they were added to the panel, so links[0]
    // belongs to Yes and links[1] to No.
    const auto links = form.CommandLinksPanel->findChildren<TStyledButton*>();
    QCOMPARE(links.size(), 2);
    // Each link takes 62 pixels, 124 for the two.
    QCOMPARE(form.CommandLinksPanel->height(), 2 * 62);
    QVERIFY(links[0]->geometry().bottom() < links[1]->geometry().top());
    QCOMPARE(links[0]->Style(), bsCommandLink);
    QCOMPARE(links[1]->Render().CommandLinkHint(), QStringLiteral("Cancel the operation"));
    QCOMPARE(namesOf(form.RowButtons()), QStringList{"CancelButton"});
    // Yes is already offered as a link, so its counterpart in the button row must not appear as
    // well.
    QVERIFY(form.YesButton->isHidden());
    grab(form, QStringLiteral("command-links"));
}

void tst_StyledTaskDialogForm::icons() {
    // The plain value 9 goes through the same checks as the named icons, so it must also lead to a
    // picture.
    for (const TTaskDialogIcon icon : std::initializer_list<TTaskDialogIcon>{
             tdiWarning, tdiError, tdiInformation, tdiShield, tdiQuestion, 9}) {
        const QPixmap picture =
            TStyledTaskDialogStd::LoadIconImage(TStyledTaskDialogStd::GetIconName(icon), 64);
        QCOMPARE(picture.size(), QSize(64, 64));
        const QImage image = picture.toImage();
        // coloured in the middle, transparent in the corner
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        int opaque = 0;
        // Counts the pixels that are more than half opaque. More than 64 x 64 / 5 = 819 of the
        // 4096 must be, which an empty or nearly empty picture fails.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                opaque += qAlpha(image.pixel(x, y)) > 128;
        QVERIFY2(opaque > 64 * 64 / 5, qPrintable(TStyledTaskDialogStd::GetIconName(icon)));
    }
    const QImage warning = TStyledTaskDialogStd::LoadIconImage(QStringLiteral("Warning"), 64).toImage();
    const QImage error = TStyledTaskDialogStd::LoadIconImage(QStringLiteral("Error"), 64).toImage();
    // The sample points belong to the 64-pixel size: this one has to hit the coloured area of the
    // warning sign, and (8, 32) that of the error sign near its left edge. Ranges are used because
    // the exact shade is not fixed.
    const QColor amber = warning.pixelColor(20, 50);
    QVERIFY2(amber.red() > 200 && amber.green() > 150 && amber.blue() < 80, qPrintable(amber.name()));
    const QColor red = error.pixelColor(8, 32);
    QVERIFY2(red.red() > 180 && red.green() < 80, qPrintable(red.name()));
    // An empty name gives a null picture and no substitute image.
    QVERIFY(TStyledTaskDialogStd::LoadIconImage(QString(), 64).isNull());

    auto dialog = messageDialog(QStringLiteral("No icon"), mtInformation, {mbOK}, mbOK);
    dialog->MainIcon = tdiNone;
    TPrepared p(std::move(dialog));
    QVERIFY(p.form->ImagePanel->isHidden());
    // Without an icon the whole column is given up, and the message starts at the left edge.
    QCOMPARE(p.form->MessageScrollBox->geometry().left(), 0);
}

void tst_StyledTaskDialogForm::position() {
    // a position of its own counts from the work area of the owner's screen, the primary one without owner
    auto dialog = messageDialog(QStringLiteral("Here"), mtInformation, {mbOK}, mbOK);
    dialog->Position = {30, 40};
    TPrepared p(std::move(dialog));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The work area may not begin at the screen's corner: if it starts at (0, 25), the form is
    // expected at (30, 65).
    QCOMPARE(p.form->pos(), work.topLeft() + QPoint(30, 40));

    // otherwise centred on the screen
    TPrepared q(messageDialog(QStringLiteral("Centre"), mtInformation, {mbOK}, mbOK));
    // Uses the frame, title bar included, since that is what should look centred. One pixel of
    // tolerance covers the rounding of odd sizes.
    const QRect frame = q.form->frameGeometry();
    QVERIFY(qAbs(frame.center().x() - work.center().x()) <= 1);
    QVERIFY(qAbs(frame.center().y() - work.center().y()) <= 1);
}

void tst_StyledTaskDialogForm::progressAndTimer() {
    auto dialog = messageDialog(QStringLiteral("Copying"), mtInformation, {mbCancel}, mbCancel);
    dialog->Flags.Include(tfShowProgressBar);
    dialog->Flags.Include(tfCallbackTimer);
    // Range and position are set before the form exists and must be taken over by Prepare(). The
    // change to 150 later on has to reach the visible bar straight away.
    dialog->ProgressBar().SetRange(0, 200);
    dialog->ProgressBar().SetPosition(20);
    QList<unsigned> ticks;
    // Asks for a reset at the second tick only. The tick has already been added when the size is
    // compared, so size 2 means the current one is the second.
    dialog->OnTimer = [&ticks](unsigned tickCount, bool& reset) {
        ticks << tickCount;
        reset = ticks.size() == 2;
    };
    TPrepared p(std::move(dialog));
    TStyledTaskDialogForm& form = *p.form;
    QVERIFY(!form.ProgressBarPanel->isHidden());
    QCOMPARE(form.InternalProgressBar->maximum(), 200);
    QCOMPARE(form.InternalProgressBar->value(), 20);
    p.dialog->ProgressBar().SetPosition(150);
    QCOMPARE(form.InternalProgressBar->value(), 150);
    QVERIFY(form.ProgressBarPanel->geometry().bottom() < form.ButtonsPanel->geometry().top());

    // Prepare() alone creates no timer; it appears when the form is shown, so a form that was only
    // prepared does not call OnTimer.
    QVERIFY(!form.Timer);
    form.show();
    QVERIFY(form.Timer);
    QCOMPARE(form.Timer->interval(), 200);
    // Processes events until the third tick has arrived, which at 200 milliseconds each takes a
    // little over half a second.
    QTRY_VERIFY(ticks.size() >= 3);
    // the count restarts after the handler asked for it
    QCOMPARE(ticks.mid(0, 3), (QList<unsigned>{200, 400, 200}));
}

// The countdown has to go to the default button and to no other. Cancel is the default here and is
// not the first button, so picking simply the first one would fail.
void tst_StyledTaskDialogForm::autoClick() {
    auto dialog = messageDialog(QStringLiteral("Closing"), mtInformation, {mbOK, mbCancel}, mbCancel);
    dialog->AutoClick = true;
    dialog->AutoClickDelay = 3000;
    TPrepared p(std::move(dialog));
    p.form->show();
    // Showing the form puts the focus on the default button, the same one that carries the
    // countdown.
    QCOMPARE(p.form->focusWidget(), p.form->CancelButton);
    QVERIFY(p.form->CancelButton->Render().AutoClick());
    QCOMPARE(p.form->CancelButton->Render().AutoClickDelay(), 3000);
    QVERIFY(!p.form->OKButton->Render().AutoClick());
}

QTEST_MAIN(tst_StyledTaskDialogForm)
#include "tst_StyledTaskDialogForm.moc"
