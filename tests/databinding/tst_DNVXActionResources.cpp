/*
 * Checks the process-wide action module against tables written out by hand: its actions, the icon
 * collection their image indexes point into, and the image list drawn from. The tests reach one
 * shared instance through its static getters, and nothing rebuilds it between tests. For this
 * reason the language is set before the first access, and a test that changes the list size or the
 * icon provider puts it back. Two tests run from data rows, one per action and one per pair of
 * screen densities. The focus test drives the actions through a real form, so it needs a platform
 * that activates windows.
 */
#include "ActionForm.h"
#include "controls/icons/NVXLibraryIcons.h"
#include "controls/icons/SVGPictoCollection.h"
#include "controls/icons/SVGPictoList.h"
#include "core/NVMultiLanguage.h"
#include "databinding/actions/DNVXActionResources.h"
#include "databinding/actions/NVXActnList.h"

#include <QImage>
#include <QKeySequence>
#include <QPainter>
#include <QTest>

namespace {

// Whether a picture holds any pixel that is not fully transparent.
bool HasInk(const QImage& image) {
    // Stops at the first pixel with a non-zero alpha, so a picture with content is seldom scanned
    // in full.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    // A null image has width and height 0, so the loops never run and it counts as blank, the same
    // as a fully transparent one.
    return false;
}

} // namespace

// Qt Test runs the slots in the order they are declared, after initTestCase, and all of them work
// on the same module.
class tst_DNVXActionResources : public QObject {
    Q_OBJECT
private slots:
    // English before the module exists: its captions are read from the messages when it is made.
    void initTestCase() { NVMultiLanguage::SetCurrentLanguage(mlEnglish); }

    // Stays first: no earlier slot touches the module, so the list getter is what brings it into
    // being here.
    void theModuleIsMadeOnce();
    // Qt Test pairs a slot with the one named the same plus "_data", and runs the test once for
    // each row that one adds.
    void theActions_data();
    void theActions();
    void everyCollectionIconResolves();
    void everyListIconResolves();
    void dpiChangeScalesTheList_data();
    void dpiChangeScalesTheList();
    void theSharedActionsWorkOnTheFocusedForm();
    void theLibraryFormsTakeTheModulesPictures();
};

// Compares pointers, not contents: each way of reaching the list or the collection must give the
// same object.
void tst_DNVXActionResources::theModuleIsMadeOnce() {
    // the list first, the collection later: one module
    TSVGPictoList* list = TDmActionResources::GetSingletonActionImageList();
    TSVGPictoCollection* collection = TDmActionResources::GetSingletonActionImageCollection();
    TDmActionResources& module = TDmActionResources::Instance();
    QCOMPARE(list, module.ImagesSVG());
    QCOMPARE(list, module.ImageList());
    QCOMPARE(collection, module.SVGImageCollection());
    QCOMPARE(TDmActionResources::GetSingletonActionImageList(), list);
    // The module as parent means Qt deletes the collection and the list with it, so callers must
    // not delete what the getters return.
    QCOMPARE(collection->parent(), &module);
    QCOMPARE(list->parent(), &module);
    // The search goes through all levels below the module, so a second collection made by either
    // getter would raise the count.
    QCOMPARE(module.findChildren<TSVGPictoCollection*>().size(), 1);
    // the actions, in the order forms list them
    QStringList order;
    // Children come back in the order they were added to the action list, so this pins the order
    // of creation. Nested objects are left out.
    for (const TAction* action : module.ActionList()->findChildren<TAction*>(Qt::FindDirectChildrenOnly))
        order << action->objectName();
    // The extra parentheses keep the commas inside the braces from being read as further macro
    // arguments.
    QCOMPARE(order, (QStringList{"NVDataSetSearch",
                                 "NVDataSetFirst",
                                 "NVDataSetPrior",
                                 "NVDataSetNext",
                                 "NVDataSetLast",
                                 "NVDataSetInsert",
                                 "NVDataSetDelete",
                                 "NVDataSetEdit",
                                 "NVDataSetPost",
                                 "NVDataSetCancel",
                                 "NVDataSetRefresh",
                                 "NVClientDataSetApplyUpdates",
                                 "NVClientDataSetCancelUpdates",
                                 "NVClientDataSetSaveToFile",
                                 "NVCreate",
                                 "NVDelete",
                                 "NVSearch",
                                 "NVStore",
                                 "NVModalResultOK",
                                 "NVModalResultCancel"}));
}

// Columns are filled by position and fetched by name and type, so a change here has to be matched
// in the row helper and in theActions.
void tst_DNVXActionResources::theActions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("image");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QKeySequence>("shortcut");
    // The action's object name is both the row's label and its first value. A row that leaves out
    // the shortcut gets an empty key sequence, and theActions then checks that the action has
    // none.
    const auto row = [](const char* name, const char* cls, const char* cat, const char* caption,
                        const char* hint, int image, const char* imageName,
                        const QKeySequence& shortcut = {}) {
        QTest::newRow(name) << name << cls << cat << caption << hint << image << imageName << shortcut;
    };
    // The four record actions the original keys on bare digits have none: the digits record shots.
    row("NVDataSetSearch", "TNVDataSetSearch", "NVDataSet", "Search", "Search in table", 80, "magnify");
    row("NVDataSetFirst", "TNVDataSetFirst", "NVDataSet", "First", "Go to first record", 12,
        "arrow-left-thick");
    row("NVDataSetPrior", "TNVDataSetPrior", "NVDataSet", "Prior", "Go to prior record", 7,
        "arrow-left-bold");
    row("NVDataSetNext", "TNVDataSetNext", "NVDataSet", "Next", "Go to next record", 13, "arrow-right-bold");
    row("NVDataSetLast", "TNVDataSetLast", "NVDataSet", "Last", "Go to last record", 16, "arrow-right-thick");
    row("NVDataSetInsert", "TNVDataSetInsert", "NVDataSet", "New", "New record", 86, "note-text");
    row("NVDataSetDelete", "TNVDataSetDelete", "NVDataSet", "Delete", "Delete current record", 53,
        "file-remove");
    row("NVDataSetEdit", "TNVDataSetEdit", "NVDataSet", "Edit", "Edit current record", 46, "file-check");
    // the caption comes from the messages, not from what the original's resource stored ("Post")
    row("NVDataSetPost", "TNVDataSetPost", "NVDataSet", "Confirm", "Confirm edits", 40, "content-save");
    row("NVDataSetCancel", "TNVDataSetCancel", "NVDataSet", "Cancel", "Cancel edits", 31, "close");
    row("NVDataSetRefresh", "TNVDataSetRefresh", "NVDataSet", "Refresh data", "Refresh data", 38,
        "content-duplicate");
    row("NVClientDataSetApplyUpdates", "TNVClientDataSetApplyUpdates", "NVClientDataSet", "Store",
        "Store data", 94, "redo");
    row("NVClientDataSetCancelUpdates", "TNVClientDataSetCancelUpdates", "NVClientDataSet", "Undo",
        "Undo changes", 107, "undo");
    // Several actions may share an icon: index 40, "content-save", also serves NVDataSetPost and
    // NVStore.
    row("NVClientDataSetSaveToFile", "TNVClientDataSetSaveToFile", "NVClientDataSet", "Save...",
        "Save to file...", 40, "content-save");
    // This row and the next three are the only ones with a shortcut.
    row("NVCreate", "TNVCreate", "NVAction", "New", "New", 86, "note-text",
        QKeySequence(Qt::CTRL | Qt::Key_F5));
    row("NVDelete", "TNVDelete", "NVAction", "Delete", "Delete", 53, "file-remove", QKeySequence(Qt::Key_F7));
    row("NVSearch", "TNVSearch", "NVAction", "Search", "Search", 80, "magnify", QKeySequence(Qt::Key_F3));
    row("NVStore", "TNVStore", "NVAction", "Store", "Store", 40, "content-save", QKeySequence(Qt::Key_F10));
    row("NVModalResultOK", "TNVModalResultOK", "NVAction", "OK", "Confirm and close", 104, "star");
    row("NVModalResultCancel", "TNVModalResultCancel", "NVAction", "Cancel", "Cancel and exit", 31, "close");
}

// Finds one action by its object name and checks it against its row, then checks that the row's
// index and icon name agree in the collection.
void tst_DNVXActionResources::theActions() {
    QFETCH(QString, name);
    QFETCH(QString, imageName);
    QFETCH(int, image);
    const TDmActionResources& module = TDmActionResources::Instance();
    const QList<TAction*> actions = module.ActionList()->findChildren<TAction*>(Qt::FindDirectChildrenOnly);
    // The table has 20 rows as well, so an action added without a row makes this count fail.
    QCOMPARE(actions.size(), 20);
    TAction* action = module.ActionList()->findChild<TAction*>(name, Qt::FindDirectChildrenOnly);
    // Ends the row here when the name is not found, before the pointer is used.
    QVERIFY(action);
    // The class name comes from the meta-object, so a derived action class without Q_OBJECT would
    // report its base's name.
    QTEST(QString::fromLatin1(action->metaObject()->className()), "className");
    // A missing property reads as an empty string, which no row expects.
    QTEST(action->property("Category").toString(), "category");
    QTEST(action->text(), "caption");
    QTEST(action->property("Hint").toString(), "hint");
    QTEST(action->toolTip(), "hint");
    QCOMPARE(action->ImageIndex(), image);
    QCOMPARE(action->ImageName(), imageName);
    // the index names the same icon in the collection
    QCOMPARE(module.SVGImageCollection()->GetNameByIndex(image), imageName);
    QTEST(action->shortcut(), "shortcut");
}

// Walks the collection by index, checking the name in both directions and that each icon really
// draws something.
void tst_DNVXActionResources::everyCollectionIconResolves() {
    const TSVGPictoCollection& collection = *TDmActionResources::GetSingletonActionImageCollection();
    const QStringList& names = TDmActionResources::CollectionIconNames();
    // The fixed totals catch an icon dropped from the names and the collection alike, which the
    // loop alone would not notice.
    QCOMPARE(names.size(), 120);
    QCOMPARE(collection.Count(), 120);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(collection.GetNameByIndex(i), names[i]);
        // a repeated name finds its first place
        QCOMPARE(collection.GetIndexByName(names[i]), names.indexOf(names[i]));
        QVERIFY2(HasInk(collection.GetBitmap(i, 24, 24)), qPrintable(names[i]));
    }
    // With the name stored twice, a lookup gives 48 for both places, so the later one can be
    // reached only by its index.
    QCOMPARE(names.count(QStringLiteral("file-export")), 2);
    QCOMPARE(collection.GetIndexByName(QStringLiteral("file-export")), 48);
}

// The same check for the image list, which has its own 144 names. Its pictures are painted through
// Draw instead of fetched as bitmaps.
void tst_DNVXActionResources::everyListIconResolves() {
    const TSVGPictoList& list = *TDmActionResources::GetSingletonActionImageList();
    const QStringList& names = TDmActionResources::ListIconNames();
    QCOMPARE(names.size(), 144);
    QCOMPARE(list.Count(), 144);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(list.ImageName(i), names[i]);
        QCOMPARE(list.IndexOfName(names[i]), names.indexOf(names[i]));
        QImage picture(24, 24, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialized pixels; without this fill HasInk could find ink that
        // Draw never painted.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        list.Draw(painter, picture.rect(), i, true);
        // Finishes painting before the pixels are read, as the painter would otherwise stay active
        // on the picture until the end of the pass.
        painter.end();
        QVERIFY2(HasInk(picture), qPrintable(names[i]));
    }
}

// Each expected size starts from 24: 96 to 144 gives 24 * 144 / 96 = 36, and 144 to 96 gives 24 *
// 96 / 144 = 16. A density of 0 on either side leaves 24 as it is.
void tst_DNVXActionResources::dpiChangeScalesTheList_data() {
    QTest::addColumn<int>("oldDpi");
    QTest::addColumn<int>("newDpi");
    QTest::addColumn<int>("size");
    QTest::newRow("denser screen grows it") << 96 << 144 << 36;
    QTest::newRow("back to the usual") << 144 << 96 << 16;
    QTest::newRow("same density") << 96 << 96 << 24;
    QTest::newRow("rounded to the nearest") << 96 << 120 << 30;
    QTest::newRow("rounded halves away from zero") << 96 << 100 << 25;
    QTest::newRow("no old density") << 0 << 96 << 24;
    QTest::newRow("no new density") << 96 << 0 << 24;
}

void tst_DNVXActionResources::dpiChangeScalesTheList() {
    QFETCH(int, oldDpi);
    QFETCH(int, newDpi);
    TDmActionResources& module = TDmActionResources::Instance();
    // Every row starts from 24, since the list still has whatever size was set last.
    module.ImagesSVG()->SetSize(24);
    module.DpiChanged(oldDpi, newDpi);
    QTEST(module.ImagesSVG()->Width(), "size");
    QTEST(module.ImagesSVG()->Height(), "size");
    // Leaves the shared list at 24 for the tests that follow, not at the last row's size.
    module.ImagesSVG()->SetSize(24);
}

// The actions are given no dataset here: they find playersA through the focused editA, so each
// step depends on where the focus is.
void tst_DNVXActionResources::theSharedActionsWorkOnTheFocusedForm() {
    TDmActionResources& module = TDmActionResources::Instance();
    TActionForm form;
    // Without an active window no control gets the focus, so the test is skipped, not failed.
    if (!form.ShowActive()) QSKIP("the platform does not activate windows");
    QVERIFY(TActionForm::Focus(form.editA));
    QVERIFY(module.NVDataSetNext()->isEnabled());
    // Next enabled and Prior disabled is the state on the first record; the step to Ann then shows
    // that playersA moved.
    QVERIFY(!module.NVDataSetPrior()->isEnabled());
    module.NVDataSetNext()->trigger();
    QCOMPARE(form.playersA.FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Ann"));
    // Edit and Cancel go round the states from dsBrowse to dsEdit and back, so no change is
    // posted. While editing, Post is enabled and Search is not.
    module.NVDataSetEdit()->trigger();
    QCOMPARE(form.playersA.State(), dsEdit);
    QVERIFY(module.NVDataSetPost()->isEnabled());
    QVERIFY(!module.NVDataSetSearch()->isEnabled());
    module.NVDataSetCancel()->trigger();
    QCOMPARE(form.playersA.State(), dsBrowse);
    // the client dataset actions have nothing pending to work on
    QVERIFY(!module.NVClientDataSetApplyUpdates()->isEnabled());

    // moving the focus away from any data source disables them
    QVERIFY(TActionForm::Focus(form.unbound));
    QVERIFY(!module.NVDataSetNext()->isEnabled());
    QVERIFY(!module.NVDataSetEdit()->isEnabled());
}

void tst_DNVXActionResources::theLibraryFormsTakeTheModulesPictures() {
    TDmActionResources::Instance();
    // the module installed its provider: it answers the names of its list and nothing else
    const NVXLibraryIcons::TIconProvider provider = NVXLibraryIcons::SetProvider({});
    // SetProvider returns the provider it replaces, so an empty one was put in just to get hold of
    // the module's.
    QVERIFY(provider);
    // Goes back before the other checks, because a failed one leaves the test at once and would
    // leave the library without the module's provider.
    NVXLibraryIcons::SetProvider(provider);
    QVERIFY(!provider(QStringLiteral("content-save")).isNull());
    // Asks for the pixmap too, as an icon that is not null can still have nothing to draw.
    QVERIFY(!provider(QStringLiteral("printer")).pixmap(24, 24).isNull());
    QVERIFY(provider(QStringLiteral("no-such-icon")).isNull());
    // a name the module lacks still comes from the vendored set
    QVERIFY(provider(QStringLiteral("account")).isNull());
    QVERIFY(!NVXLibraryIcons::Icon(QStringLiteral("account")).isNull());
}

QTEST_MAIN(tst_DNVXActionResources)
#include "tst_DNVXActionResources.moc"
