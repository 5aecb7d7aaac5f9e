/*
 * Exercises a named collection of SVG icons: how names split into categories, how items are found,
 * deleted, loaded and saved, and how colours set on the collection combine with those set on an
 * item. Most tests fill a collection from generated one-colour squares, act on it, and compare the
 * remaining names or the pixel at the centre of a rendered bitmap. Signal spies are attached after
 * the filling, so they count only the signals of the step under test. Loading reports failures by
 * exception, while lookups with an unknown name or index answer with -1, an empty string or a null
 * image.
 */
#include "controls/base/NVXIconResources.h"
#include "controls/icons/SVGPictoCollection.h"

#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The colour sits on the rect and not on the svg root, which matters for the tests that apply a
// fixed colour to the root only.
QString square(const char* fill) {
    return QStringLiteral(R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">)"
                          R"(<rect width="8" height="8" fill="%1"/></svg>)")
        .arg(QLatin1String(fill));
}

QStringList iconNames(const TSVGPictoCollection& collection) {
    QStringList names;
    for (int i = 0; i < collection.Count(); ++i)
        names << collection.GetNameByIndex(i);
    return names;
}

// The source comes first and the name second; both are strings, so swapping them would still
// compile.
void fill(TSVGPictoCollection& collection, const QStringList& names) {
    for (const QString& name : names)
        collection.LoadFromString(square("#000000"), name);
}

// The alpha is kept, so comparing with an opaque colour also proves that the pixel is fully
// covered.
QColor centre(const QImage& image) {
    return QColor::fromRgba(image.pixel(image.width() / 2, image.height() / 2));
}

// QVERIFY returns without a value when it fails, so a helper that uses it has to return void. It
// leaves only this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class tst_SVGPictoCollection : public QObject {
    Q_OBJECT
private slots:
    // The icon name splits at its first backslash: a\b\c gives category a and name b\c. A leading
    // backslash means an empty category and is not part of the name.
    void nameAndCategory_data() {
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "copy"
                               << ""
                               << "copy";
        QTest::newRow("category") << "Edit\\copy"
                                  << "Edit"
                                  << "copy";
        QTest::newRow("three parts") << "a\\b\\c"
                                     << "a"
                                     << "b\\c";
        QTest::newRow("leading backslash") << "\\copy"
                                           << ""
                                           << "copy";
    }
    void nameAndCategory() {
        QFETCH(QString, iconName);
        TSVGPictoItem item;
        item.SetIconName(iconName);
        QTEST(item.Category(), "category");
        QTEST(item.Name(), "name");
        const QString name = item.Name();
        // Without its category the name alone is the icon name (and may have a category of its own).
        item.SetCategory(QString());
        QCOMPARE(item.IconName(), name);
        // The name has to be read again here. In the three-part row the icon name is now b\c, so
        // the name has become c and the next category gives Tools\c, not Tools\b\c.
        const QString bare = item.Name();
        item.SetCategory(QStringLiteral("Tools"));
        QCOMPARE(item.IconName(), QStringLiteral("Tools\\") + bare);
        item.SetName(QStringLiteral("paste"));
        QCOMPARE(item.IconName(), QStringLiteral("Tools\\paste"));
    }

    // An item without an icon name shows a fixed text, so it can still be recognised in a list.
    void displayName() {
        TSVGPictoItem item;
        QCOMPARE(item.DisplayName(), QStringLiteral("SVGPictoItem"));
        item.SetIconName(QStringLiteral("home"));
        QCOMPARE(item.DisplayName(), QStringLiteral("home"));
    }

    // The rows work on five items: a at 0, Edit\x at 1, View\b at 2, Edit\y at 3 and c at 4. Both
    // ends of the range are inclusive and refer to positions in the whole collection, not within
    // the category, so edit with 2 to 3 removes only Edit\y. An end of -1 means up to the last
    // item, bounds outside the collection are cut to fit, and any other end before the start
    // deletes nothing. An empty category matches all items.
    void deleteRanges_data() {
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("all") << "" << 0 << -1 << QStringList();
        QTest::newRow("category, wide range") << "EDIT" << -5 << 100 << QStringList{"a", "View\\b", "c"};
        QTest::newRow("category, part") << "edit" << 2 << 3 << QStringList{"a", "Edit\\x", "View\\b", "c"};
        QTest::newRow("range only") << "" << 1 << 2 << QStringList{"a", "Edit\\y", "c"};
        QTest::newRow("end before start")
            << "" << 3 << 2 << QStringList{"a", "Edit\\x", "View\\b", "Edit\\y", "c"};
    }
    void deleteRanges() {
        QFETCH(QString, category);
        QFETCH(int, start);
        QFETCH(int, end);
        TSVGPictoCollection collection;
        fill(collection, {"a", "Edit\\x", "View\\b", "Edit\\y", "c"});
        QSignalSpy changed(&collection, &TSVGPictoCollection::changed);
        collection.Delete(category, start, end);
        QTEST(iconNames(collection), "kept");
        // Several deleted items still give one signal at most; the row that deletes nothing may
        // give none.
        QVERIFY(changed.count() <= 1);
    }

    // GetIndexByName ignores case, whereas IndexOf and Remove need the exact spelling. Code that
    // looks a name up with one and removes it with the other can therefore miss.
    void indexOfAgainstGetIndexByName() {
        TSVGPictoCollection collection;
        fill(collection, {"arrow", "home"});
        QCOMPARE(collection.GetIndexByName(QStringLiteral("HOME")), 1);
        QCOMPARE(collection.IndexOf(QStringLiteral("HOME")), -1);
        QCOMPARE(collection.IndexOf(QStringLiteral("home")), 1);
        collection.Remove(QStringLiteral("ARROW"));
        QCOMPARE(collection.Count(), 2);
        collection.Remove(QStringLiteral("arrow"));
        QCOMPARE(iconNames(collection), QStringList{"home"});
        QCOMPARE(collection.GetNameByIndex(5), QString());
    }

    // A file that holds no picture is a failure like a missing one: no item is added for it, and
    // both are named in the one exception raised after the good files are in.
    void loadFromFilesWithGoodBrokenAndMissingFiles() {
        QTemporaryDir dir;
        const QString good = dir.filePath(QStringLiteral("good.icon.svg"));
        const QString broken = dir.filePath(QStringLiteral("broken.svg"));
        const QString missing = dir.filePath(QStringLiteral("missing.svg"));
        writeFile(good, square("#ff0000").toUtf8());
        writeFile(broken, "this is no picture");

        TSVGPictoCollection collection;
        fill(collection, {"kept"});
        QSignalSpy changed(&collection, &TSVGPictoCollection::changed);
        try {
            // The second argument keeps the existing items when true. Loading goes on after a
            // failure, so the position of a bad file in the list does not matter to the good ones.
            collection.LoadFromFiles({good, broken, missing}, true);
            QFAIL("no exception");
        } catch (const Exception& e) {
            QVERIFY(e.Message().startsWith(QStringLiteral("SVG error loading files:\r\nError parsing SVG (") +
                                           broken + QStringLiteral(")\r\n")));
            QVERIFY(e.Message().contains(missing));
        }
        // Only the last extension is dropped from the file name, so good.icon.svg becomes
        // good.icon.
        QCOMPARE(iconNames(collection), (QStringList{"kept", "good.icon"}));
        QCOMPARE(changed.count(), 1);

        QString imageName = QStringLiteral("old");
        // For a single file the two failures differ: a missing file returns null and clears the
        // name, while a broken one raises.
        QCOMPARE(collection.LoadFromFile(missing, imageName), nullptr);
        QCOMPARE(imageName, QString());
        QVERIFY_THROWS_EXCEPTION(ESVGException, collection.LoadFromFile(broken, imageName));
        QVERIFY(collection.LoadFromFile(good, imageName) != nullptr);
        QCOMPARE(imageName, QStringLiteral("good.icon"));
        // With false the earlier items are dropped first, so the count is 1. The return value is
        // the number of files loaded.
        QCOMPARE(collection.LoadFromFiles({good}, false), 1);
        QCOMPARE(collection.Count(), 1);
    }

    // The values passed first are the ones a new collection already has. Setting an equal value
    // must stay silent, for the item setters too, or listeners would redraw for nothing.
    void noSignalForUnchangedAttributes() {
        TSVGPictoCollection collection;
        fill(collection, {"a", "b"});
        QSignalSpy changed(&collection, &TSVGPictoCollection::changed);
        QSignalSpy imageChanged(&collection, &TSVGPictoCollection::imageChanged);
        collection.SetFixedColor(clDefault);
        collection.SetGrayScale(false);
        collection.SetOpacity(255);
        collection.SetAntiAliasColor(clBtnFace);
        collection.SetApplyFixedColorToRootOnly(false);
        collection.UpdateAttributes(clDefault, false, false, clBtnFace, 255);
        TSVGPictoItem* item = collection.SVGPictoItems().Items(1);
        item->SetIconName(QStringLiteral("b"));
        item->SetFixedColor(clDefault);
        item->SetSVGText(item->SVGText());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(imageChanged.count(), 0);

        // Several attributes change in one call but are announced once. The two flags are, in
        // order, root only and grey scale.
        collection.UpdateAttributes(clRed, true, false, clWhite, 128);
        QCOMPARE(changed.count(), 1);
        item->SetIconName(QStringLiteral("bee"));
        QCOMPARE(imageChanged.count(), 1);
        // The item signal carries the index and the new name, not the old one.
        QCOMPARE(imageChanged.at(0).at(0).toInt(), 1);
        QCOMPARE(imageChanged.at(0).at(1).toString(), QStringLiteral("bee"));
    }

    // Whichever of the two is set last wins: grey scale puts the fixed colour back to clDefault,
    // and a fixed colour switches grey scale off.
    void grayScaleAndFixedColorExcludeEachOther() {
        TSVGPictoCollection collection;
        collection.SetFixedColor(clRed);
        collection.SetGrayScale(true);
        QCOMPARE(collection.FixedColor(), clDefault);
        collection.SetFixedColor(clBlue);
        QVERIFY(!collection.GrayScale());
        TSVGPictoItem item;
        item.SetGrayScale(true);
        item.SetFixedColor(clLime);
        QVERIFY(!item.GrayScale());
    }

    void itemColoursWin() {
        TSVGPictoCollection collection;
        fill(collection, {"plain", "own"});
        collection.SetFixedColor(clRed);
        collection.SetApplyFixedColorToRootOnly(true);
        TSVGPictoItem* own = collection.SVGPictoItems().Items(1);
        own->SetFixedColor(clLime);
        own->SetAntiAliasColor(clBlue);
        // The item's own lime reaches the rect although the collection limits its colour to the
        // root, so the item's settings replace the collection's here.
        QCOMPARE(centre(collection.GetBitmap(1, 16, 16)), QColor(Qt::green));
        QCOMPARE(centre(collection.GetBitmap(0, 16, 16)), QColor(Qt::black)); // the rect has its own fill
        // The picture is square, so a wide bitmap shows the item's background beside it.
        QCOMPARE(QColor::fromRgba(collection.GetBitmap(1, 32, 16).pixel(1, 8)), QColor(Qt::blue));
        QVERIFY(collection.GetBitmap(2, 16, 16).isNull());

        QImage canvas(16, 16, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        collection.Draw(painter, QRect(0, 0, 16, 16), 1, true);
        collection.Draw(painter, QRect(0, 0, 16, 16), 7, true); // out of range: nothing
        painter.end();
        QCOMPARE(centre(canvas), QColor(Qt::green));
    }

    void assignCopiesColoursAndOwnObjects() {
        TSVGPictoCollection source;
        fill(source, {"a"});
        source.UpdateAttributes(clRed, true, false, clWhite, 100);
        TSVGPictoCollection copy;
        copy.Assign(source);
        QCOMPARE(copy.FixedColor(), clRed);
        QVERIFY(copy.ApplyFixedColorToRootOnly());
        QCOMPARE(copy.Opacity(), quint8(100));
        QCOMPARE(copy.AntiAliasColor(), clWhite);
        QCOMPARE(iconNames(copy), QStringList{"a"});
        // The copy holds separate SVG objects with the same text, so the two collections do not
        // share a document.
        QVERIFY(copy.SVGPictoItems().Items(0)->SVG() != source.SVGPictoItems().Items(0)->SVG());
        QCOMPARE(copy.SVGPictoItems().Items(0)->SVGText(), source.SVGPictoItems().Items(0)->SVGText());
    }

    void resourcesAndSaving() {
        TSVGPictoCollection collection;
        // The return value is the index of the new item, and the icon name is independent of the
        // resource name.
        QCOMPARE(collection.LoadFromResource(NVXIconResources::SvgResource(QStringLiteral("basketball")),
                                             QStringLiteral("ball")),
                 0);
        QVERIFY(!collection.SVGPictoItems().Items(0)->SVG()->IsEmpty());
        QVERIFY_THROWS_EXCEPTION(EResNotFound,
                                 collection.LoadFromResource(QStringLiteral(":/none.svg"), "x"));
        QVERIFY_THROWS_EXCEPTION(ESVGException, collection.LoadFromString(QStringLiteral("<svg"), "x"));
        // Both failed loads raise without leaving an item behind.
        QCOMPARE(collection.Count(), 1);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("deep/er/ball.svg"));
        // The name is looked up before anything is written, so an unknown one leaves no file. For
        // a known name, matched without regard to case, the missing directories are created.
        QVERIFY(!collection.SaveToFile(file, QStringLiteral("none")));
        QVERIFY(!QFile::exists(file));
        QVERIFY(collection.SaveToFile(file, QStringLiteral("BALL")));
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(saved.readAll()), collection.SVGPictoItems().Items(0)->SVGText());
    }
};

QTEST_MAIN(tst_SVGPictoCollection)
#include "tst_SVGPictoCollection.moc"
