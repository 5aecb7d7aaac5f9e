/*
 * Tests a popup menu that turns a list of file names into entries: how long names are shortened,
 * how many entries appear, what each carries, and which callbacks run. The names come from small
 * generators, so the expected texts can be computed from the same input. Two tests take their
 * cases from a table filled by the function of the same name ending in _data, which Qt Test runs
 * first. The callbacks are members assigned on the menu, and the one for new entries must be set
 * before the files are.
 */
#include "databinding/actions/NVXMenus.h"

#include <QTest>

namespace {

// A file name of the given length: a folder, numbered filler, an extension.
QString NameOfLength(int length) {
    // The filler stops 4 short of the length to leave room for the extension: for 114 the name
    // grows to 110 and ".xml" completes it. Below 11 the folder and extension alone are too long,
    // and right() cuts from the front.
    QString name = QStringLiteral("/games/");
    for (int i = 0; name.size() < length - 4; ++i)
        name += QChar(u'a' + i % 26);
    return (name + QStringLiteral(".xml")).right(length);
}

QStringList Names(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("/games/game%1.xml").arg(i);
    return names;
}

// Reads iconText because Qt derives it from the text with the mnemonic marks removed. It drops
// "..." as well, so the test of shortened names compares text() instead.
QStringList Shown(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << action->iconText();
    return texts;
}

} // namespace

class tst_NVXMenus : public QObject {
    Q_OBJECT
private slots:
    void longNamesAreShortenedInTheMiddle_data();
    void longNamesAreShortenedInTheMiddle();
    void atMostMaxHistoryfilesEntries_data();
    void atMostMaxHistoryfilesEntries();
    void anEntryKeepsItsNameAndPosition();
    void choosingAnEntryTellsItsName();
    void everyEntryIsAnnouncedWhenMade();
};

void tst_NVXMenus::longNamesAreShortenedInTheMiddle_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("shownLength");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("100") << 100 << 100 << false;
    // shortened, these would be no shorter, and up to 109 the tail would reach back into the head
    QTest::newRow("101") << 101 << 101 << false;
    QTest::newRow("113") << 113 << 113 << false;
    // A shortened name is 3 + 3 + 107 = 113 characters, so 114 is the first length that gains:
    // four characters give way to three dots. At 150, forty are dropped.
    QTest::newRow("114") << 114 << 113 << true;
    QTest::newRow("150") << 150 << 113 << true;
}

void tst_NVXMenus::longNamesAreShortenedInTheMiddle() {
    QFETCH(int, length);
    QFETCH(bool, shortened);
    const QString name = NameOfLength(length);
    QCOMPARE(name.size(), length);
    TNVXPopupMenu menu;
    menu.SetHistoryfiles({name});
    QCOMPARE(menu.actions().size(), 1);
    const QString shown = menu.actions().first()->text();
    QTEST(int(shown.size()), "shownLength");
    if (shortened)
        QCOMPARE(shown, name.left(3) + QStringLiteral("...") + name.right(107));
    else
        QCOMPARE(shown, name);
    QCOMPARE(menu.actions().first()->toolTip(), name);
    QCOMPARE(menu.actions().first()->statusTip(), name);
}

void tst_NVXMenus::atMostMaxHistoryfilesEntries_data() {
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("entries");
    QTest::newRow("more than the maximum") << 12 << 10 << 10;
    QTest::newRow("fewer") << 3 << 10 << 3;
    QTest::newRow("none allowed") << 12 << 0 << 0;
    // Expects 0 entries explicitly; the -1 can't be passed on to mid(), which would take it as the
    // whole list.
    QTest::newRow("negative maximum") << 12 << -1 << 0;
    QTest::newRow("no files") << 0 << 10 << 0;
}

void tst_NVXMenus::atMostMaxHistoryfilesEntries() {
    QFETCH(int, files);
    QFETCH(int, maximum);
    QFETCH(int, entries);
    TNVXPopupMenu menu;
    QCOMPARE(menu.MaxHistoryfiles(), 10);
    // set twice: the entries are rebuilt, never added to
    menu.SetHistoryfiles(Names(files));
    menu.SetHistoryfiles(Names(files));
    menu.SetMaxHistoryfiles(maximum);
    QCOMPARE(Shown(menu), Names(files).mid(0, entries));
    // The maximum limits only what is shown. All 12 files stay stored with 10 entries visible,
    // which is what allows the maximum to be raised again later.
    QCOMPARE(menu.Historyfiles().size(), files);
    // the maximum going back up shows the files again
    menu.SetMaxHistoryfiles(10);
    QCOMPARE(menu.actions().size(), qMin(files, 10));
}

void tst_NVXMenus::anEntryKeepsItsNameAndPosition() {
    TNVXPopupMenu menu;
    menu.SetHistoryfiles({QStringLiteral("/games/Lions & Bears.xml"), QStringLiteral("/games/b.xml")});
    QCOMPARE(menu.actions().size(), 2);
    QAction* first = menu.actions().at(0);
    QVERIFY(qobject_cast<TNVXMenuItem*>(first));
    QCOMPARE(first->parent(), &menu);
    // an ampersand of the name is shown as such, not taken as a mnemonic
    QCOMPARE(first->iconText(), QStringLiteral("/games/Lions & Bears.xml"));
    QCOMPARE(first->toolTip(), QStringLiteral("/games/Lions & Bears.xml"));
    // The data of an entry is its position, counted from 0, so it can lead back to the full name
    // even when the visible text is shortened.
    QCOMPARE(first->data().toInt(), 0);
    QCOMPARE(menu.actions().at(1)->data().toInt(), 1);
}

void tst_NVXMenus::choosingAnEntryTellsItsName() {
    TNVXPopupMenu menu;
    menu.SetHistoryfiles(Names(3));
    QList<QPair<QAction*, QString>> clicks;
    menu.OnHistoryItemClick = [&clicks](QAction* sender, const QString& fileName) {
        clicks.append({sender, fileName});
    };
    // popup() returns at once, whereas exec() would block until the menu closes. The menu has to
    // be on screen before the click, which is aimed at the entry's rectangle.
    menu.popup(QPoint(10, 10));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QAction* second = menu.actions().at(1);
    QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(second).center());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.first().first, second);
    QCOMPARE(clicks.first().second, QStringLiteral("/games/game2.xml"));

    // without a handler a choice does nothing
    menu.OnHistoryItemClick = nullptr;
    // Must neither crash on the empty handler nor reach the old one, so the count stays at the 1
    // of the earlier click.
    menu.actions().at(0)->trigger();
    QCOMPARE(clicks.size(), 1);
}

void tst_NVXMenus::everyEntryIsAnnouncedWhenMade() {
    TNVXPopupMenu menu;
    QStringList announced;
    // Set before SetHistoryfiles, as entries are announced while they are made. A failing QCOMPARE
    // returns from the lambda only.
    menu.OnMenuItemCreate = [&announced, &menu](TNVXPopupMenu* sender, QAction* item) {
        QCOMPARE(sender, &menu);
        // announced once its texts and position are set, before the next entry is made
        announced << item->toolTip();
        // The name has just been appended, so the size is one ahead of the position: the first
        // entry sees size 1 and must hold 0.
        QCOMPARE(item->data().toInt(), announced.size() - 1);
    };
    menu.SetHistoryfiles(Names(3));
    QCOMPARE(announced, Names(3));
    announced.clear();
    // Changing the maximum makes the entries anew, so the two that remain are announced again.
    // Clearing the list first keeps the earlier three out of the comparison and restarts the
    // positions at 0.
    menu.SetMaxHistoryfiles(2);
    QCOMPARE(announced, Names(2));
}

QTEST_MAIN(tst_NVXMenus)
#include "tst_NVXMenus.moc"
