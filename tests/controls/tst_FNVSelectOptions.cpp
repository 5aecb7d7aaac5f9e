/*
 * Checks the dialog that lets the user pick one of several options, from the splitting of the
 * options text to the answered index, or -1 when nothing is chosen. Lines, columns, sizes and
 * wrapping are tested by direct calls on FNVSelectOptions; the form is tested both shown on its
 * own and run modally through TNVXStandardDialogService. A modal call blocks, so a TModalCloser
 * set up beforehand acts on the open dialog, and the test then checks that it did act. main
 * arranges two screens before the application starts, and the last test relies on their number and
 * order.
 */
#include "controls/inputdialogs/FNVSelectOptions.h"

#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/inputdialogs/NVXStandardDialogService.h"
#include "controls/base/NVXWindowTitle.h"
#include "controls/dialogs/StyledTaskDialog.h"

#include "common/ModalCloser.h"
#include "common/OffscreenScreen.h"

#include <QFontInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

// Lets the structure travel through a QVariant, as the values of a test data column do.
Q_DECLARE_METATYPE(FNVSelectOptions::TOptionsSize)

namespace {

// Lines "Option 1" ... "Option n".
QStringList Numbered(int count) {
    QStringList lines;
    // Texts count from 1 and indices from 0: the option at index 22 reads "Option 23".
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("Option %1").arg(i);
    return lines;
}

// The options text callers pass: lines ended by CR LF.
QString OptionsText(const QStringList& lines) {
    // The last line gets a break too, which must not turn into an extra empty option; the
    // splitting test covers that.
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

// The option's button, the group's buttons standing in the options' order.
QRadioButton* OptionButton(TfmSelectOption& form, int index) {
    // value() gives null for an index past the end, so a missing button can be checked for. Taking
    // direct children only keeps widgets nested deeper from shifting the indices.
    return form.gb()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly).value(index);
}

// A text without its spaces and line breaks: what is left of it however its lines break.
QString Letters(QString text) {
    // Static, so the pattern is compiled once and not for each option compared.
    static const QRegularExpression spaces(QStringLiteral("\\s"));
    return text.remove(spaces);
}

// A club's name as it is registered, as long as a team's name is kept.
const QString RegisteredName = QStringLiteral(
    "Associazione Sportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblu Società Cooperativa "
    "Sportiva Dilettantistica a Responsabilità Limitata Settore Giovanile e Prima Squadra Maschile Milano");

// The screens of the run: a large one, the primary, and beside it the smallest the program runs on.
enum TScreen { LargeScreen, SmallestScreen };

// Records what the program's help is asked for while it lives.
class THelpRecorder {
public:
    // The hook holds a pointer to this object, so it may stay registered only as long as the
    // recorder lives.
    THelpRecorder() {
        RegisterTaskDialogHelpHook([this](const QString&, int context) { Contexts << context; });
    }
    // An empty hook replaces the one made above; left in place, it would write into a destroyed
    // list at the next request for help.
    ~THelpRecorder() { RegisterTaskDialogHelpHook({}); }
    // A copy would not be the object the hook points to, and its destructor would unregister the
    // hook while the first recorder is still in use.
    THelpRecorder(const THelpRecorder&) = delete;
    THelpRecorder& operator=(const THelpRecorder&) = delete;

    QList<int> Contexts;
};

} // namespace

// Qt Test runs these slots in the order they are declared; a test with a _data slot runs once for
// each of its rows.
class tst_FNVSelectOptions : public QObject {
    Q_OBJECT
private slots:
    void theTextIsSplitIntoOptions_data();
    void theTextIsSplitIntoOptions();
    void optionsStandInColumnsOfTwenty_data();
    void optionsStandInColumnsOfTwenty();
    void theContentSizeFollowsTheLongestTextAndTheRows_data();
    void theContentSizeFollowsTheLongestTextAndTheRows();
    void theClientSizeMakesRoomForTheButtons_data();
    void theClientSizeMakesRoomForTheButtons();
    void theFormShowsEveryOptionInItsColumn();
    void helpIsShownOnlyForAHelpContext_data();
    void helpIsShownOnlyForAHelpContext();
    void theAnswerIsTheChosenIndexOrMinusOne_data();
    void theAnswerIsTheChosenIndexOrMinusOne();
    void noOptionsAnswerMinusOneWithoutShowing();
    void theTitleIsShownWhole_data();
    void theTitleIsShownWhole();
    void anOptionBreaksBetweenItsWords_data();
    void anOptionBreaksBetweenItsWords();
    void longOptionsStayWholeInsideTheWindowsScreen_data();
    void longOptionsStayWholeInsideTheWindowsScreen();
};

void tst_FNVSelectOptions::theTextIsSplitIntoOptions_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("one without a break") << "Single team" << QStringList{"Single team"};
    // The final break ends the second line and starts no third one, so callers may end the text
    // with or without it.
    QTest::newRow("CR LF, the last ended") << "Single team\r\nDouble team\r\n"
                                           << QStringList{"Single team", "Double team"};
    QTest::newRow("LF and CR") << "a\nb\rc" << QStringList{"a", "b", "c"};
    // The empty line keeps its place, so the answered index still matches the caller's own list: b
    // is 2, not 1.
    QTest::newRow("an empty line between") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
    // One break ends one empty line and so gives one empty option, while an empty text gives none.
    QTest::newRow("only a break") << "\r\n" << QStringList{""};
}

void tst_FNVSelectOptions::theTextIsSplitIntoOptions() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(FNVSelectOptions::OptionLines(text), lines);
}

void tst_FNVSelectOptions::optionsStandInColumnsOfTwenty_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("columns");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("20") << 20 << 1;
    // The count is rounded up: 20 options fill one column, the 21st opens a second and the 41st a
    // third.
    QTest::newRow("21") << 21 << 2;
    QTest::newRow("40") << 40 << 2;
    QTest::newRow("41") << 41 << 3;
    QTest::newRow("45") << 45 << 3;
}

void tst_FNVSelectOptions::optionsStandInColumnsOfTwenty() {
    QFETCH(int, count);
    QFETCH(int, columns);
    QCOMPARE(FNVSelectOptions::OptionColumns(count), columns);
}

void tst_FNVSelectOptions::theContentSizeFollowsTheLongestTextAndTheRows_data() {
    // Metrics of a font: characters 7 pixels wide (11 with the extra 4), edits 20 pixels high.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("title");
    QTest::addColumn<FNVSelectOptions::TOptionsSize>("size");
    // The longest text, "Option 10", has 9 characters: 9 * 11 = 99 pixels a column, 297 for three.
    // 45 options over three columns make 15 rows of 20 pixels, 300 high.
    QTest::newRow("45 options: 3 columns of 15 rows")
        << Numbered(45) << "Pick" << FNVSelectOptions::TOptionsSize{3, QSize(9 * 11 * 3, 15 * 20)};
    // The height is the total shared among the columns, 44 * 20 / 3 = 293, and not the 300 of 15
    // whole rows.
    QTest::newRow("44 options: the rows' height truncated")
        << Numbered(44) << "Pick" << FNVSelectOptions::TOptionsSize{3, QSize(9 * 11 * 3, 293)};
    // The title has 20 characters against 11 for either option, so it sets the width: 20 * 11 =
    // 220.
    QTest::newRow("the title longer than every option")
        << QStringList{"Single team", "Double team"} << "Choose the game type"
        << FNVSelectOptions::TOptionsSize{1, QSize(20 * 11, 40)};
    // Here the second option leads with 26 characters, giving a width of 286; two rows of 20 make
    // the height 40.
    QTest::newRow("an option longer than the title")
        << QStringList{"Single team", "Double team, home and away"} << "Game"
        << FNVSelectOptions::TOptionsSize{1, QSize(26 * 11, 40)};
    // With no columns there is nothing to share a height among. QSize() is the invalid size of -1
    // by -1, which differs from 0 by 0.
    QTest::newRow("no options") << QStringList() << "Game" << FNVSelectOptions::TOptionsSize{0, QSize()};
}

void tst_FNVSelectOptions::theContentSizeFollowsTheLongestTextAndTheRows() {
    QFETCH(QStringList, lines);
    QFETCH(QString, title);
    QFETCH(FNVSelectOptions::TOptionsSize, size);
    const FNVSelectOptions::TOptionsSize computed = FNVSelectOptions::OptionsSize(lines, title, 7, 20);
    // Compared field by field, so the structure needs no equality operator and a failure shows
    // which part differs.
    QCOMPARE(computed.Columns, size.Columns);
    QCOMPARE(computed.Content, size.Content);
}

void tst_FNVSelectOptions::theClientSizeMakesRoomForTheButtons_data() {
    QTest::addColumn<QSize>("content");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("client");
    // a button strip 30 high; help 90 and buttons 180 wide
    QTest::newRow("wide options") << QSize(400, 300) << 1.0 << QSize(400, 360);
    // Help, a gap of 10 and the buttons need 280 pixels, more than the 100 of the options, so they
    // set the width.
    QTest::newRow("narrow options: the buttons' width") << QSize(100, 40) << 1.0 << QSize(90 + 10 + 180, 100);
    // 201 * 1.5 = 301.5 becomes 302 and 101 * 1.5 = 151.5 becomes 152; the 60 added to the height
    // scales to 90.
    QTest::newRow("scaled, halves rounded") << QSize(201, 101) << 1.5 << QSize(302, 152 + 90);
    // The gap grows from 10 to 20, but the widths 90 and 180 are used as given: 290 in all,
    // against 200 for the scaled options.
    QTest::newRow("scaled, the gap scaled") << QSize(100, 40) << 2.0 << QSize(90 + 20 + 180, 80 + 120);
}

void tst_FNVSelectOptions::theClientSizeMakesRoomForTheButtons() {
    QFETCH(QSize, content);
    QFETCH(double, scale);
    QFETCH(QSize, client);
    QCOMPARE(FNVSelectOptions::ClientSize(content, scale, 30, 90, 180), client);
}

void tst_FNVSelectOptions::theFormShowsEveryOptionInItsColumn() {
    const QStringList lines = Numbered(45);
    const QSize content(200, 300);
    // The last two arguments are the help context, 0 for none, and the preselected index. With 15
    // options to a column, index 22 is the eighth of the middle column.
    TfmSelectOption form(lines, std::nullopt, QStringLiteral("Choose a template"), content, 0, 22);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.objectName(), QStringLiteral("fmSelectOption"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Choose a template"));
    QCOMPARE(form.gb()->title(), QStringLiteral("Options"));
    QCOMPARE(form.bbOK()->text(), QStringLiteral("Select"));
    QCOMPARE(form.bbCancel()->text(), QStringLiteral("Cancel"));
    QVERIFY(form.bbOK()->Default());
    QVERIFY(form.bbCancel()->Cancel());
    QCOMPARE(form.gb()->Items(), lines);
    QCOMPARE(form.gb()->Columns(), 3);
    QCOMPARE(form.gb()->ItemIndex(), 22);
    // The focus must start on the preselected option, because the arrow keys move on from the
    // focused one.
    QCOMPARE(QApplication::focusWidget(), OptionButton(form, 22));

    // top to bottom, then the next column: 15 to a column, every option whole inside the group
    const QRect group = form.gb()->rect();
    for (int i = 0; i < lines.size(); ++i) {
        QRadioButton* button = OptionButton(form, i);
        QVERIFY(button);
        QVERIFY2(group.contains(button->geometry()), qPrintable(button->text()));
        // A button narrower than its size hint would cut its text off even while lying inside the
        // group.
        QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        // Integer division finds the first option of the column: for 22, 22 / 15 * 15 = 15.
        QRadioButton* top = OptionButton(form, i / 15 * 15);
        QCOMPARE(button->x(), top->x());
        if (i % 15 != 0) QVERIFY(button->y() > OptionButton(form, i - 1)->y());
    }
    // Option 14 closes the first column and 15 opens the second, so the columns must stand side by
    // side without overlapping; 29 and 30 show the same for the next pair.
    QVERIFY(OptionButton(form, 15)->x() > OptionButton(form, 14)->x() + OptionButton(form, 14)->width());
    QVERIFY(OptionButton(form, 30)->x() > OptionButton(form, 29)->x() + OptionButton(form, 29)->width());
    // never smaller than sized for, and not resizable by the user
    QVERIFY(form.width() >= content.width());
    QVERIFY(form.height() >= content.height());
    QCOMPARE(form.minimumSize(), form.maximumSize());
}

void tst_FNVSelectOptions::helpIsShownOnlyForAHelpContext_data() {
    QTest::addColumn<int>("helpContext");
    QTest::newRow("0: no Help") << 0;
    QTest::newRow("a context") << 4120;
}

void tst_FNVSelectOptions::helpIsShownOnlyForAHelpContext() {
    QFETCH(int, helpContext);
    THelpRecorder help;
    TfmSelectOption form({QStringLiteral("Single team"), QStringLiteral("Double team")}, std::nullopt,
                         QStringLiteral("Choose game type"), QSize(200, 40), helpContext, 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Read only after the form is shown: isVisible is false for a child whose window is still
    // hidden, so an earlier check would prove nothing.
    QCOMPARE(form.paHelp()->isVisible(), helpContext != 0);
    QCOMPARE(form.btHelp()->isVisible(), helpContext != 0);
    QCOMPARE(form.btHelp()->text(), QStringLiteral("Help"));
    QCOMPARE(form.HelpContext(), helpContext);
    // Without a context the button is hidden and cannot be pressed, so the rest applies to the
    // other row only.
    if (helpContext == 0) return;
    QTest::mouseClick(form.btHelp(), Qt::LeftButton);
    QCOMPARE(help.Contexts, QList<int>{helpContext});
    // Asking for help must leave the dialog open, with the choice still to be made.
    QVERIFY(form.isVisible());
}

void tst_FNVSelectOptions::theAnswerIsTheChosenIndexOrMinusOne_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::newRow("Select on the preselected") << 1 << "select" << 1;
    QTest::newRow("Enter on the preselected") << 2 << "enter" << 2;
    // The 3 is an index, so the option clicked is the one that reads "Option 4".
    QTest::newRow("another option clicked, Select") << 0 << "click 3, select" << 3;
    QTest::newRow("the arrow keys, Enter") << 0 << "down, enter" << 1;
    QTest::newRow("Exit with an option chosen") << 1 << "exit" << -1;
    QTest::newRow("Esc with an option chosen") << 1 << "esc" << -1;
    // Index 9 lies past the five options, so none is chosen and even Select answers -1.
    QTest::newRow("none preselected, Select") << 9 << "select" << -1;
}

void tst_FNVSelectOptions::theAnswerIsTheChosenIndexOrMinusOne() {
    QFETCH(int, selected);
    QFETCH(QString, action);
    QFETCH(int, answer);
    // SelectOption blocks until the dialog closes, so the user's steps are handed over before it
    // is called. The locals captured by reference outlive that call.
    TModalCloser closer([&](QDialog& dialog) {
        // Casting to a reference throws if some other dialog is open, instead of going on with a
        // null pointer.
        auto& form = dynamic_cast<TfmSelectOption&>(dialog);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        // Looked up again for each key, because Down moves the focus and Enter must go to the
        // newly focused option.
        const auto focused = [] { return QApplication::focusWidget(); };
        // An action matching none of the names reaches the last branch and presses Escape, so a
        // misspelt row would behave as a cancel.
        if (action == QLatin1String("select"))
            QTest::mouseClick(form.bbOK(), Qt::LeftButton);
        else if (action == QLatin1String("enter"))
            QTest::keyClick(focused(), Qt::Key_Return);
        else if (action == QLatin1String("click 3, select")) {
            QRadioButton* option = OptionButton(form, 3);
            // Clicks near the left edge, since a radio button takes clicks only on its mark and
            // text, and the middle of a wide button may lie beyond them.
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            QTest::mouseClick(form.bbOK(), Qt::LeftButton);
        } else if (action == QLatin1String("down, enter")) {
            QTest::keyClick(focused(), Qt::Key_Down);
            QTest::keyClick(focused(), Qt::Key_Return);
        } else if (action == QLatin1String("exit"))
            QTest::mouseClick(form.bbCancel(), Qt::LeftButton);
        else
            QTest::keyClick(focused(), Qt::Key_Escape);
    });
    TNVXStandardDialogService service;
    const int chosen = service.SelectOption({.Options = OptionsText(Numbered(5)),
                                             .Title = QStringLiteral("Choose a template"),
                                             .SelectedIndex = selected});
    // The rows expecting -1 could pass without any dialog having been operated, so the closer has
    // to confirm that it acted.
    QVERIFY(closer.Acted());
    QCOMPARE(chosen, answer);
}

void tst_FNVSelectOptions::noOptionsAnswerMinusOneWithoutShowing() {
    // Should a dialog open after all, it is dismissed at once, so the test fails instead of
    // blocking.
    TModalCloser closer([](QDialog& dialog) { dialog.reject(); });
    QCOMPARE(FNVSelectOptions::SelectOption({.Options = QString(), .Title = QStringLiteral("Choose")}), -1);
    // A rejected dialog answers -1 as well, so this check is what shows that none was opened.
    QVERIFY(!closer.Acted());
}

void tst_FNVSelectOptions::theTitleIsShownWhole_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("options");
    QTest::newRow("the game type") << "Choose game type"
                                   << "Single team\r\nDouble team";
    QTest::newRow("the team") << "Team selection"
                              << "Eagles\r\nWolves";
    QTest::newRow("a caption wider than the options")
        << "Choose the team whose shooting map of the whole game the report shows"
        << "A\r\nB";
}

// The chooser sized to short options still shows its whole caption in its title bar.
void tst_FNVSelectOptions::theTitleIsShownWhole() {
    QFETCH(QString, title);
    QFETCH(QString, options);
    // Caption and width are copied out while the dialog is open, as it is out of reach once
    // SelectOption has returned.
    QString caption;
    int width = 0;
    TModalCloser closer([&](QDialog& dialog) {
        caption = dialog.windowTitle();
        width = dialog.width();
        dialog.reject();
    });
    TNVXStandardDialogService service;
    QCOMPARE(service.SelectOption({.Options = options, .Title = title}), -1);
    QVERIFY(closer.Acted());
    QCOMPARE(caption, title);
    QVERIFY2(NVXWindowTitle::TitleAt(caption, width) == NVXWindowTitle::ShownTitle(title),
             qPrintable(
                 QStringLiteral("%1 at %2 pixels").arg(NVXWindowTitle::TitleAt(caption, width)).arg(width)));
}

void tst_FNVSelectOptions::anOptionBreaksBetweenItsWords_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<int>("room");
    // every break falls on a space between words; else the lines are the option's characters
    QTest::addColumn<bool>("betweenWords");
    QTest::newRow("fits: whole on one line") << "Harbour Foxes" << 400 << true;
    QTest::newRow("a registered name in a narrow room") << RegisteredName << 300 << true;
    QTest::newRow("a registered name in a wide room") << RegisteredName << 900 << true;
    // There is no space to break at, so the word is divided between characters and its pieces join
    // with nothing in between.
    QTest::newRow("a word wider than the room") << "Pallacanestrosestosangiovannirossoblu" << 80 << false;
}

void tst_FNVSelectOptions::anOptionBreaksBetweenItsWords() {
    QFETCH(QString, option);
    QFETCH(int, room);
    QFETCH(bool, betweenWords);
    // The same font goes to the wrapping and to the measuring here; with two fonts the widths
    // would not be comparable.
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QString wrapped = FNVSelectOptions::WrappedOption(option, font, room);
    // An option without a break gives a list of one line, so the width check covers it too.
    const QStringList lines = wrapped.split(u'\n');
    for (const QString& line : lines)
        QVERIFY2(!line.isEmpty() && metrics.horizontalAdvance(line) <= room, qPrintable(line));
    if (metrics.horizontalAdvance(option) <= room) QCOMPARE(wrapped, option);
    // A break stands in for exactly one space, so joining with one space must restore the option;
    // a space lost, doubled or left at a line's end would show.
    QCOMPARE(lines.join(betweenWords ? QStringLiteral(" ") : QString()), option);
    if (betweenWords) {
        // no line could have taken the next one's first word
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            // Puts the first word of the next line back onto this one. If that still fitted the
            // room, the line was broken too early.
            const QString longer = lines.at(i) + u' ' + lines.at(i + 1).section(u' ', 0, 0);
            QVERIFY2(metrics.horizontalAdvance(longer) > room, qPrintable(longer));
        }
    }
}

void tst_FNVSelectOptions::longOptionsStayWholeInsideTheWindowsScreen_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("screen");
    QTest::addColumn<bool>("wrapped");
    QTest::addColumn<bool>("scrolls");
    const QStringList clubs{RegisteredName, QStringLiteral("Harbour Foxes")};
    QTest::newRow("a registered name, the large screen") << clubs << int(LargeScreen) << false << false;
    // The same two options as in the row before: only the narrower screen makes the name break.
    QTest::newRow("a registered name, the smallest screen") << clubs << int(SmallestScreen) << true << false;
    QStringList templates;
    for (int i = 1; i <= 45; ++i)
        templates << QStringLiteral("Game report %1 with the shooting maps of both teams, landscape").arg(i);
    QTest::newRow("45 long templates in three columns") << templates << int(SmallestScreen) << true << false;
    QStringList registered;
    // The number in front keeps the texts distinct after the cut to 200 characters, which applies
    // to number and name together.
    for (int i = 1; i <= 20; ++i)
        registered << QStringLiteral("%1 %2").arg(i).arg(RegisteredName).left(200);
    // Twenty options still make a single column, and with their texts over several lines it is
    // expected to outgrow the screen's 768 pixels and scroll.
    QTest::newRow("20 registered names") << registered << int(SmallestScreen) << true << true;
}

// Opened over a window, the dialog takes the room of that window's screen and no more: an option
// too long for it goes over lines, every letter shown; options too tall for it scroll, the keys
// bringing each into sight; its buttons are always in sight, and every text is large enough to read.
void tst_FNVSelectOptions::longOptionsStayWholeInsideTheWindowsScreen() {
    QFETCH(QStringList, options);
    QFETCH(int, screen);
    QFETCH(bool, wrapped);
    QFETCH(bool, scrolls);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The row's value indexes this list, so the test needs exactly the two screens that main
    // arranges.
    QCOMPARE(screens.size(), 2);
    QScreen* opening = screens.at(screen);
    const QRect room = opening->availableGeometry();
    QWidget window;
    window.setScreen(opening);
    // Kept 40 pixels inside the screen on all sides, so the window clearly belongs to this screen
    // and not to its neighbour.
    window.setGeometry(room.adjusted(40, 40, -40, -40));
    window.show();
    // The call below names no window, so this one is made active first; the dialog is expected on
    // its screen.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // Faults are collected instead of ending the walk at the first one, so a single run reports
    // them together and still reaches the click that closes the dialog.
    QStringList faults;
    TModalCloser closer([&](QDialog& dialog) {
        auto& form = dynamic_cast<TfmSelectOption&>(dialog);
        // The scroll area is looked up by its object name and must be there just in the rows that
        // expect scrolling; otherwise the pointer is null.
        const auto* scroller = dialog.findChild<QScrollArea*>(QStringLiteral("sbOptions"));
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form)) faults << QStringLiteral("never active");
        if (dialog.screen() != opening) faults << QStringLiteral("opened on another screen");
        if (!room.contains(dialog.frameGeometry())) faults << QStringLiteral("past the screen");
        QCOMPARE(scroller != nullptr, scrolls);
        // A widget scrolled out of view still counts as visible to Qt, so its whole rectangle is
        // also compared, in screen coordinates, with the viewport or, without scrolling, with the
        // dialog.
        const auto inSight = [&](const QWidget* widget) {
            const QRect onScreen(widget->mapToGlobal(QPoint()), widget->size());
            const QWidget* view = scroller ? scroller->viewport() : &dialog;
            return widget->isVisible() && room.contains(onScreen) &&
                   QRect(view->mapToGlobal(QPoint()), view->size()).contains(onScreen);
        };
        // A button's geometry is relative to its parent, so it is moved by the parent's offset
        // before being compared with the dialog's own rectangle.
        for (const QWidget* button :
             {static_cast<QWidget*>(form.bbOK()), static_cast<QWidget*>(form.bbCancel())})
            if (!button->isVisible() ||
                !dialog.rect().contains(
                    button->geometry().translated(button->parentWidget()->mapTo(&dialog, QPoint()))) ||
                !room.contains(QRect(button->mapToGlobal(QPoint()), button->size())))
                faults << QStringLiteral("a button out of sight: ") + button->objectName();
        const int columns = FNVSelectOptions::OptionColumns(int(options.size()));
        // Rounded up, as the form fills its columns: 45 options in 3 columns give 47 / 3 = 15
        // rows, so the options at 15 and 30 are clicked and the others reached by key.
        const int rows = int(options.size() + columns - 1) / columns;
        for (int i = 0; i < options.size(); ++i) {
            QRadioButton* option = OptionButton(form, i);
            QVERIFY(option);
            // the arrow key moves the choice down to it, as the scout does; the top of the next
            // column is clicked
            if (i % rows != 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            else if (i > 0)
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            // For the first option no key or click is sent, so the dialog must open with the focus
            // already on it.
            QCOMPARE(QApplication::focusWidget(), option);
            if (Letters(option->text()) != Letters(options.at(i)) ||
                option->width() < option->sizeHint().width())
                faults << QStringLiteral("not whole: ") + option->text();
            // Only the option equal to RegisteredName is held to the expected wrapping, so
            // "Harbour Foxes" may stay on one line beside a broken name.
            if (option->text().contains(u'\n') != wrapped && options.at(i) == RegisteredName)
                faults << QStringLiteral("lines: ") + option->text();
            if (!inSight(option)) faults << QStringLiteral("out of sight: ") + options.at(i);
        }
        // QFontInfo tells the size of the font really used, which may differ from the size asked
        // for.
        for (const QWidget* text : dialog.findChildren<QWidget*>())
            if (text->isVisible() && QFontInfo(text->font()).pixelSize() < 9)
                faults << QStringLiteral("too small: ") + text->objectName();
        // Accepts the last option reached; this ends the modal call below and lets the test go on.
        QTest::mouseClick(form.bbOK(), Qt::LeftButton);
    });
    TNVXStandardDialogService service;
    // Joined without a final break, unlike OptionsText, so the last option has to be recognised
    // without one.
    QStringList lines = options;
    const int chosen = service.SelectOption(
        {.Options = lines.join(QStringLiteral("\r\n")), .Title = QStringLiteral("Team selection")});
    QVERIFY(closer.Acted());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // The walk ends on the last option, so that index must come back: 44 for the 45 templates.
    QCOMPARE(chosen, int(options.size()) - 1);
}

int main(int argc, char* argv[]) {
    // Stands before the application because Qt loads its platform, and with it the screens, when
    // QApplication is constructed. The order matches TScreen: index 0 is the large screen, index 1
    // the smallest.
    const TOffscreenScreen screens({QSize(1920, 1080), QSize(1024, 768)});
    QApplication app(argc, argv);
    // Run by hand, since QTEST_MAIN would construct the application itself and leave no place for
    // the screens before it.
    tst_FNVSelectOptions test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_FNVSelectOptions.moc"
