/*
 * Tests TAction, a QAction with a two-part hint, exclusive check groups and a picture taken from
 * an image list, together with the static helpers that split a hint. Qt Test runs each function
 * that has a _data twin once per row of the twin's table, fetching the columns by name; the others
 * are single scenarios whose steps build on each other. Actions, parents and image lists are
 * created anew inside each run, so no state passes from one row or test to the next. The fake
 * image provider supplies named pictures of known colours, which lets index, name and icon be
 * checked exactly.
 */
#include "controls/base/NVXActions.h"

#include "FakeImageProvider.h"

#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class tst_NVXActions : public QObject {
    Q_OBJECT
private slots:
    void aHintSplitsIntoToolTipAndStatusTip_data();
    void aHintSplitsIntoToolTipAndStatusTip();
    void tipsWrittenOnTheirOwnAreTheHint_data();
    void tipsWrittenOnTheirOwnAreTheHint();
    void checkingReleasesOnlyTheSameNonZeroGroup_data();
    void checkingReleasesOnlyTheSameNonZeroGroup();
    void joiningAGroupCheckedReleasesTheGroup();
    void indexAndNameFollowTheImageList_data();
    void indexAndNameFollowTheImageList();
    void indexAndNameStayInStepWhileTheListChanges();
    void theIconIsThePictureOfTheList();
    void everyChangeIsSignalled();
};

// The first bar is the only separator. Without a bar the whole text serves as both parts, while a
// bar with nothing on one side leaves that part empty, so "Only a tip" and "Only a tip|" give
// different status tips.
void tst_NVXActions::aHintSplitsIntoToolTipAndStatusTip_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("shortHint");
    QTest::addColumn<QString>("longHint");
    QTest::newRow("both parts") << "Save|Save the game to its file"
                                << "Save"
                                << "Save the game to its file";
    QTest::newRow("no bar: both whole") << "Open a game"
                                        << "Open a game"
                                        << "Open a game";
    QTest::newRow("only the first bar splits") << "a|b|c"
                                               << "a"
                                               << "b|c";
    QTest::newRow("long only") << "|Only in the status bar"
                               << ""
                               << "Only in the status bar";
    QTest::newRow("short only") << "Only a tip|"
                                << "Only a tip"
                                << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void tst_NVXActions::aHintSplitsIntoToolTipAndStatusTip() {
    QFETCH(QString, hint);
    QFETCH(QString, shortHint);
    QFETCH(QString, longHint);
    QCOMPARE(NVXActions::GetShortHint(hint), shortHint);
    QCOMPARE(NVXActions::GetLongHint(hint), longHint);

    // The action needs a text of its own here: in the rows with an empty short part, toolTip()
    // falls back to "Command".
    TAction action(QStringLiteral("Command"));
    action.SetHint(hint);
    QCOMPARE(action.Hint(), hint);
    QCOMPARE(action.statusTip(), longHint);
    // an empty tool tip makes QAction show its text instead
    QCOMPARE(action.toolTip(), shortHint.isEmpty() ? QStringLiteral("Command") : shortHint);
}

// The form translator writes an action's tool tip and status tip, one after the other, as Qt's
// properties: the hint (what the side menu shows for the action) follows them.
void tst_NVXActions::tipsWrittenOnTheirOwnAreTheHint_data() {
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("toolTip"); // written when not empty
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both tips of a whole hint") << "New game"
                                               << "Nuova partita"
                                               << "Nuova partita"
                                               << "Nuova partita";
    QTest::newRow("both tips of a split hint") << "Save|Save the game"
                                               << "Salva"
                                               << "Salva la partita"
                                               << "Salva|Salva la partita";
    // Shows the state between the two writes. "New game" has no bar, so it stands for both parts;
    // replacing the tool tip alone leaves the status tip at "New game", and the hint becomes
    // "Nuova partita|New game". Once the status tip is written with the same text, the two equal
    // parts fold back into one without a bar, as in the first row.
    QTest::newRow("the tool tip so far") << "New game"
                                         << "Nuova partita"
                                         << ""
                                         << "Nuova partita|New game";
    QTest::newRow("the status tip of a hint without a tool tip") << "|Only in the status bar"
                                                                 << ""
                                                                 << "Solo nella barra"
                                                                 << "|Solo nella barra";
    // Writing the tips the hint already has leaves the hint as it was, so this row does not ask
    // for a changed signal.
    QTest::newRow("the tips written alike") << "Save|Save the game"
                                            << "Save"
                                            << "Save the game"
                                            << "Save|Save the game";
    // An action with an empty hint keeps it empty, even when both tips are written.
    QTest::newRow("no hint: the tips are no hint") << ""
                                                   << "Informazioni"
                                                   << "Informazioni"
                                                   << "";
}

void tst_NVXActions::tipsWrittenOnTheirOwnAreTheHint() {
    QFETCH(QString, hint);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(QString, expected);
    TAction action(QStringLiteral("Command"));
    action.SetHint(hint);
    // The spy starts after SetHint, so only signals caused by the tip writes are counted.
    QSignalSpy changed(&action, &QAction::changed);
    // Writing by property name takes the same route as a translator that knows only Qt's
    // properties. The tool tip goes first, so the hint passes through a mixed state before the
    // status tip arrives.
    if (!toolTip.isEmpty()) action.setProperty("toolTip", toolTip);
    if (!statusTip.isEmpty()) action.setProperty("statusTip", statusTip);
    QCOMPARE(action.Hint(), expected);
    QCOMPARE(action.property("Hint").toString(), expected);
    // whoever shows the hint hears of the change
    if (expected != hint) QVERIFY(!changed.isEmpty());
    // and the hint set again is the hint, its tips with it
    if (hint.isEmpty()) return;
    action.SetHint(hint);
    QCOMPARE(action.Hint(), hint);
    QCOMPARE(action.statusTip(), NVXActions::GetLongHint(hint));
}

void tst_NVXActions::checkingReleasesOnlyTheSameNonZeroGroup_data() {
    QTest::addColumn<int>("firstGroup");
    QTest::addColumn<int>("secondGroup");
    QTest::addColumn<bool>("sameParent");
    QTest::addColumn<bool>("firstStaysChecked");
    QTest::newRow("same group releases") << 1 << 1 << true << false;
    QTest::newRow("negative group releases") << -1 << -1 << true << false;
    QTest::newRow("group 0 is no group") << 0 << 0 << true << true;
    QTest::newRow("other group") << 1 << 2 << true << true;
    QTest::newRow("grouped and ungrouped") << 0 << 1 << true << true;
    // Groups are separate for each parent: the same number under another parent releases nothing.
    QTest::newRow("same group, other parent") << 1 << 1 << false << true;
}

void tst_NVXActions::checkingReleasesOnlyTheSameNonZeroGroup() {
    QFETCH(int, firstGroup);
    QFETCH(int, secondGroup);
    QFETCH(bool, sameParent);
    QFETCH(bool, firstStaysChecked);

    // The parents are declared before the actions, so they are destroyed after them. In the other
    // order a parent would delete children that live on the stack.
    QObject list, otherList;
    TAction first(&list);
    TAction second(sameParent ? &list : &otherList);
    TAction bystander(&list); // checked, in a group of its own: never touched
    for (TAction* action : {&first, &second, &bystander})
        action->setCheckable(true);
    // The groups are set while nothing is checked, so a release can only come from the setChecked
    // calls below. The second action is checked last, which makes the first the one to be
    // released: with groups 1 and 1 it ends unchecked, with 1 and 2 it stays checked.
    first.SetGroupIndex(firstGroup);
    second.SetGroupIndex(secondGroup);
    bystander.SetGroupIndex(7);
    bystander.setChecked(true);

    first.setChecked(true);
    second.setChecked(true);
    QCOMPARE(first.isChecked(), firstStaysChecked);
    QVERIFY(second.isChecked());
    QVERIFY(bystander.isChecked());
}

void tst_NVXActions::joiningAGroupCheckedReleasesTheGroup() {
    QObject list;
    TAction member(&list), joiner(&list);
    member.setCheckable(true);
    joiner.setCheckable(true);
    member.SetGroupIndex(3);
    member.setChecked(true);
    // The joiner is still outside group 3, so both actions may be checked at once. Joining must
    // then settle the conflict, and the newcomer keeps its check.
    joiner.setChecked(true);
    QVERIFY(member.isChecked());

    joiner.SetGroupIndex(3);
    QVERIFY(!member.isChecked());
    QVERIFY(joiner.isChecked());
}

void tst_NVXActions::indexAndNameFollowTheImageList_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expectedIndex");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("index gives the name") << 1 << "" << 1 << "Save";
    // The match ignores case, but the name keeps the spelling it was given: "CLOSE" finds "Close"
    // at 2 and stays "CLOSE".
    QTest::newRow("name gives the index, ignoring case") << -1 << "CLOSE" << 2 << "CLOSE";
    QTest::newRow("a name wins over an index") << 0 << "close" << 2 << "close";
    // An unknown name still wins over a valid index: 0 becomes -1 instead of the name turning into
    // "Open".
    QTest::newRow("unknown name: no image") << 0 << "Missing" << -1 << "Missing";
    // An index past the end is kept as it is and yields no name.
    QTest::newRow("index out of range") << 7 << "" << 7 << "";
    QTest::newRow("nothing") << -1 << "" << -1 << "";
}

void tst_NVXActions::indexAndNameFollowTheImageList() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, expectedIndex);
    QFETCH(QString, expectedName);

    TFakeImageProvider images({"Open", "Save", "Close"});
    // without a list index and name are independent
    TAction action;
    action.SetImageIndex(index);
    action.SetImageName(name);
    QCOMPARE(action.ImageIndex(), index);
    QCOMPARE(action.ImageName(), name);

    // Attaching the list is the moment index and name are reconciled; until then both are stored
    // as set.
    action.SetImages(&images);
    QCOMPARE(action.ImageIndex(), expectedIndex);
    QCOMPARE(action.ImageName(), expectedName);
}

void tst_NVXActions::indexAndNameStayInStepWhileTheListChanges() {
    // Held by pointer so that the list can be destroyed while the action still refers to it.
    auto images = std::make_unique<TFakeImageProvider>(QStringList{"Open", "Save", "Close"});
    TAction action;
    action.SetImages(images.get());
    action.SetImageIndex(1);
    QCOMPARE(action.ImageName(), QStringLiteral("Save"));
    action.SetImageName(QStringLiteral("open"));
    QCOMPARE(action.ImageIndex(), 0);

    // The name is what persists when the list changes, and the index is looked up again: "open"
    // moves from 0 to 3, then to -1 once no entry matches. The name survives that, so a later list
    // can match it again.
    images->SetNames({"Close", "Save", "Print", "Open"});
    QCOMPARE(action.ImageIndex(), 3);
    images->SetNames({"Close"});
    QCOMPARE(action.ImageIndex(), -1);
    QCOMPARE(action.ImageName(), QStringLiteral("open"));

    // Destroying the list must clear the action's pointer to it, otherwise the next SetImageIndex
    // would reach into freed memory.
    images.reset();
    QCOMPARE(action.Images(), nullptr);
    action.SetImageIndex(2); // a list that went away is no longer asked
    QCOMPARE(action.ImageName(), QStringLiteral("open"));
}

void tst_NVXActions::theIconIsThePictureOfTheList() {
    TFakeImageProvider images({"Open", "Save"});
    TAction action;
    const QIcon own(QPixmap(8, 8));
    action.setIcon(own);
    action.SetImageIndex(1);
    // Copies of a QIcon share their cache key, so equal keys mean the icon was not replaced.
    QCOMPARE(action.icon().cacheKey(), own.cacheKey()); // no list: the action's own icon stays

    action.SetImages(&images);
    // Each picture is told by its colour, read from one pixel. The second argument of ColorOf
    // selects the enabled or the disabled picture, matching the icon mode asked for.
    const QImage normal = action.icon().pixmap(16, 16).toImage();
    const QImage disabled = action.icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    QCOMPARE(normal.pixel(8, 8), TFakeImageProvider::ColorOf(1, true).rgb());
    QCOMPARE(disabled.pixel(8, 8), TFakeImageProvider::ColorOf(1, false).rgb());

    // The list has two pictures, so index 5 has none and the icon becomes null.
    action.SetImageIndex(5);
    QVERIFY(action.icon().isNull());
    action.SetImageIndex(0);
    QCOMPARE(action.icon().pixmap(16, 16).toImage().pixel(3, 3), TFakeImageProvider::ColorOf(0, true).rgb());
    // Detaching the list leaves no icon; the one set before the list was attached does not come
    // back.
    action.SetImages(nullptr);
    QVERIFY(action.icon().isNull());
}

void tst_NVXActions::everyChangeIsSignalled() {
    TFakeImageProvider images({"Open"});
    TAction action;
    QSignalSpy changed(&action, &QAction::changed);
    action.SetHint(QStringLiteral("a|b"));
    action.SetImages(&images);
    action.SetImageIndex(0);
    action.SetImageName(QStringLiteral("x"));
    action.SetGroupIndex(2);
    action.SetHelpContext(1200);
    const int afterSets = int(changed.count());
    // Six setters ran, each with a new value. The bound is a minimum because one setter may signal
    // more than once.
    QVERIFY(afterSets >= 6);
    action.SetHelpContext(1200);
    action.SetGroupIndex(2);
    QCOMPARE(changed.count(), afterSets); // an unchanged value is no change
    // The name "x" was not in the old list, so the index was -1. The new list holds it at 0, and
    // that change, made by the list and not by a setter, must be signalled too.
    images.SetNames({"x"});
    QCOMPARE(action.ImageIndex(), 0);
    QVERIFY(changed.count() > afterSets);
    QCOMPARE(action.HelpContext(), 1200);
    QCOMPARE(action.property("GroupIndex").toInt(), 2);
}

// Supplies main() with the application object that the pixmaps and icons need. The moc output is
// included after it because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_NVXActions)
#include "tst_NVXActions.moc"
