/*
 * Checks which picture and caption an image link shows for a field's file name, and how a picked
 * file becomes a stored name. The tests write small one-colour PNGs into a temporary directory, so
 * a single pixel tells which file was loaded. Control tests go through a form with a dataset; the
 * free routines of NVXDbImage are called directly. File dialogs are answered from a script that
 * has to be filled before the call that opens them.
 */
#include "databinding/controls/NVXDBImageLink.h"

#include "DBCtrlsForm.h"
#include "common/ScriptedDialogs.h"
#include "databinding/controls/NVXDBPictureView.h"
#include "platform/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A failed QVERIFY returns from this helper only: the test is marked as failed, but the caller
// runs on.
void writePicture(const QString& fileName, QColor color, QSize size = QSize(6, 4)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QVERIFY(image.save(fileName, "PNG"));
}

// Two folders: "images" with red.png, "elsewhere" with blue.png (and a file named like a picture that
// holds none).
struct TPictureFolders {
    // Declared first because the two paths below are built from it, and members are initialised in
    // declaration order. Its destructor deletes the directory with the pictures.
    QTemporaryDir root;
    // The closing slash lets tests append a bare file name directly and compare the text with
    // ImagesPath().
    QString images = root.filePath(QStringLiteral("images")) + u'/';
    QString elsewhere = root.filePath(QStringLiteral("elsewhere")) + u'/';

    TPictureFolders() {
        // QImage::save creates no directories, so both must exist before the pictures are written.
        QDir(root.path()).mkpath(QStringLiteral("images"));
        QDir(root.path()).mkpath(QStringLiteral("elsewhere"));
        writePicture(images + QStringLiteral("red.png"), Qt::red);
        writePicture(elsewhere + QStringLiteral("blue.png"), Qt::blue, QSize(3, 3));
        QFile broken(elsewhere + QStringLiteral("broken.png"));
        // The file is flushed and closed when `broken` goes out of scope at the end of the
        // constructor, before a test reads it.
        if (broken.open(QIODevice::WriteOnly)) broken.write("not a picture");
    }
};

// The form with an image link over Name (a string of 10: short names).
struct TImageLinkForm : TDBCtrlsForm {
    // The base class is built before this initialiser runs, so `form` already exists. As its
    // parent the form also deletes the link.
    TNVXDbImageLink* link = new TNVXDbImageLink(&form);

    TImageLinkForm() {
        link->setObjectName(QStringLiteral("Name"));
        // The csSize caption row depends on this size: a control of 148 by 148 is expected to read
        // "140x140", 8 less each way.
        link->setGeometry(8, 8, 148, 148);
        link->SetDataSource(&source);
        link->SetDataField(QStringLiteral("Name"));
    }
    // Puts the dataset in edit state first and leaves the change unposted; a test that moves to
    // another record posts it itself.
    void SetName(const QString& name) {
        ds.Edit();
        Field("Name")->SetAsString(name);
    }
};

} // namespace

// Qt Test pairs a slot with the one of the same name plus "_data" and runs it once per row, so
// renaming one means renaming both. The class has no fields, so nothing carries over from one test
// to the next.
class TestNVXDBImageLink : public QObject {
    Q_OBJECT

private slots:
    // --- what is shown ---

    void captions_data() {
        // The style travels as int, which QFETCH can read without registering the enumeration as a
        // meta type; the test casts it back.
        QTest::addColumn<QString>("fieldText");
        QTest::addColumn<bool>("withFolder");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("caption");
        QTest::newRow("bare name in the folder") << "red.png" << true << int(csDisplayLabel) << true << "";
        QTest::newRow("missing file")
            << "gone.png" << true << int(csDisplayLabel) << false << "?\"gone.png\"?";
        QTest::newRow("empty, display label") << "" << true << int(csDisplayLabel) << false << "Name";
        QTest::newRow("empty, size") << "" << true << int(csSize) << false << "140x140";
        QTest::newRow("empty, none") << "" << true << int(csNone) << false << "";
        // Without a folder a bare name means nothing, even when the current folder holds that file.
        QTest::newRow("bare name, no folder")
            << "red.png" << false << int(csDisplayLabel) << false << "?\"red.png\"?";
    }
    void captions() {
        QFETCH(QString, fieldText);
        QFETCH(bool, withFolder);
        QFETCH(int, style);
        QFETCH(bool, picture);
        QFETCH(QString, caption);
        TPictureFolders folders;
        const QString previous = QDir::currentPath();
        // Makes "red.png" reachable as a relative name, so the row without a folder proves that
        // the link does not fall back on the current directory.
        QDir::setCurrent(folders.images);
        TImageLinkForm f;
        f.link->SetEmptyCaptionStyle(TDbImageLinkEmptyCaptionStyle(style));
        if (withFolder) f.link->SetImagesPath(folders.images);
        f.SetName(fieldText);
        // Restored before the first check, because a failing QCOMPARE returns at once and would
        // leave the process in a directory that is about to be deleted.
        QDir::setCurrent(previous);
        QCOMPARE(!f.link->IsEmpty(), picture);
        QCOMPARE(f.link->Caption(), caption);
        if (picture) QCOMPARE(f.link->Picture().pixelColor(0, 0), QColor(Qt::red));
    }

    // The folder is kept with "/" whatever it was written with, and a stale picture never stays.
    void followsFolderAndRecord() {
        TPictureFolders folders;
        TImageLinkForm f;
        // A path such as /tmp/x/images/ becomes \tmp\x\images, with no closing separator. The link
        // has to turn the slashes and add the last one to give back folders.images.
        QString windowsStyle = folders.images;
        windowsStyle.replace(u'/', u'\\');
        windowsStyle.chop(1);
        f.link->SetImagesPath(windowsStyle);
        QCOMPARE(f.link->ImagesPath(), folders.images);
        f.SetName(QStringLiteral("red.png"));
        QCOMPARE(f.link->ImageFileName(), folders.images + QStringLiteral("red.png"));
        QVERIFY(!f.link->IsEmpty());
        QVERIFY(f.link->toolTip().endsWith(folders.images + QStringLiteral("red.png")));
        // Posting keeps red.png in the first record, so that First() below can find it again. The
        // next record names "Bob", which is no file in the folder, so the earlier picture has to
        // give way to the caption.
        f.ds.Post();
        f.ds.Next();
        QVERIFY(f.link->IsEmpty());
        QCOMPARE(f.link->Caption(), QStringLiteral("?\"Bob\"?"));
        f.ds.First();
        QVERIFY(!f.link->IsEmpty());
        // Closing the dataset takes the record away, and the picture has to go with it.
        f.ds.Close();
        QVERIFY(f.link->IsEmpty());
    }

    // --- storing a name ---

    void setImageFieldFolderRules() {
        TPictureFolders folders;
        TImageLinkForm f;
        f.link->SetImagesPath(folders.images);
        // Outside the folder: refused with help context 2000, the field unchanged.
        try {
            // QFAIL on the next line is reached only if no exception is thrown; it ends the test
            // there instead of letting it pass.
            f.link->SetImageField(folders.elsewhere + QStringLiteral("blue.png"));
            QFAIL("a file outside the folder was stored");
        } catch (const EInOutError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Warning: is not possible to save data in a different folder"));
            QCOMPARE(e.HelpContext(), 2000);
        }
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Ann"));
        // The same folder reached through a link is the same folder.
        const QString linked = folders.root.filePath(QStringLiteral("linked"));
        // A symbolic link gives the folder a second path. Comparing the two paths as text would
        // refuse the file, so this passes only if the link is resolved.
        QVERIFY(QFile::link(folders.images, linked));
        f.link->SetImageField(linked + QStringLiteral("/red.png"));
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("red.png"));
        // A folder whose name only differs in case is another folder here.
        f.link->SetImagesPath(folders.root.filePath(QStringLiteral("Images")));
        QVERIFY_THROWS_EXCEPTION(EInOutError,
                                 f.link->SetImageField(folders.images + QStringLiteral("red.png")));
        // Without a folder the whole name is stored.
        TImageLinkForm g;
        // With an empty folder there is nothing to be relative to. The stored name points to no
        // file created here, and at 8 characters it fits the field of 10.
        g.link->SetImagesPath(QString());
        g.ds.Edit();
        g.link->SetImageField(QStringLiteral("/x/y.png"));
        QCOMPARE(g.Field("Name")->AsString(), QStringLiteral("/x/y.png"));
    }

    // Picking a picture elsewhere copies it into the folder and stores its bare name.
    void loadImageCopiesIntoFolder() {
        TPictureFolders folders;
        TImageLinkForm f;
        f.link->SetImagesPath(folders.images);
        f.SetName(QStringLiteral("red.png"));
        TScriptedDialogs dialogs;
        // The answer must be queued before LoadImageFromFile, which asks for it while it runs.
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({folders.elsewhere + QStringLiteral("blue.png")}));
        f.link->LoadImageFromFile();
        // The dialog is expected to open on the current picture: the images folder as its
        // directory and the field's bare name as its file.
        QCOMPARE(dialogs.Log().at(0).File.InitialDir, folders.images);
        QCOMPARE(dialogs.Log().at(0).File.FileName, QStringLiteral("red.png"));
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("blue.png"));
        QVERIFY(QFile::exists(folders.images + QStringLiteral("blue.png")));
        QCOMPARE(f.link->Picture().pixelColor(0, 0), QColor(Qt::blue));
    }

    // A pick that cannot be stored (the current name lies outside the images folder) shows the previous
    // picture again and leaves the field alone.
    void failedPickRestoresPicture() {
        TPictureFolders folders;
        writePicture(folders.elsewhere + QStringLiteral("green.png"), Qt::green);
        // Uses the Notes field in place of TImageLinkForm's Name, because a full path would not
        // fit into 10 characters.
        TDBCtrlsForm f;
        auto* link = new TNVXDbImageLink(&f.form);
        link->SetImagesPath(folders.images);
        link->SetDataSource(&f.source);
        link->SetDataField(QStringLiteral("Notes"));
        f.ds.Edit();
        const QString blue = folders.elsewhere + QStringLiteral("blue.png");
        // Writing to the field directly does not go through SetImageField, so a path outside the
        // images folder can get in. The link still shows that file, as the next check proves.
        f.Field("Notes")->SetAsString(blue);
        QCOMPARE(link->Picture().pixelColor(0, 0), QColor(Qt::blue));
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({folders.elsewhere + QStringLiteral("green.png")}));
        // Green differs from the blue shown before, so the pixel check afterwards tells a restored
        // picture from one left over from the failed pick.
        QVERIFY_THROWS_EXCEPTION(EInOutError, link->LoadImageFromFile());
        QCOMPARE(link->Picture().pixelColor(0, 0), QColor(Qt::blue));
        QCOMPARE(f.Field("Notes")->AsString(), blue);
    }

    // With AutoEdit off the link may not start an edit by itself. No dialog answer is queued,
    // since the refusal is expected before one is needed.
    void loadImageRefusedWhenRecordCannotChange() {
        TImageLinkForm f;
        f.source.SetAutoEdit(false);
        try {
            f.link->LoadImageFromFile();
            QFAIL("no error");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot edit field if you aren't in edit state"));
        }
    }

    void keys() {
        TPictureFolders folders;
        TImageLinkForm f;
        f.link->SetImagesPath(folders.images);
        f.SetName(QStringLiteral("red.png"));
        f.Show(f.link);
        QTest::keyClick(f.link, Qt::Key_Delete);
        QCOMPARE(f.Field("Name")->AsString(), QString());
        QVERIFY(f.link->IsEmpty());
        TScriptedDialogs dialogs;
        // A default-constructed result stands for a cancelled dialog. Insert and a double click on
        // the image each have to use up one, which VerifyDone confirms at the end.
        dialogs.ExpectOpenFile(TFileDialogResult{});
        QTest::keyClick(f.link, Qt::Key_Insert);
        dialogs.ExpectOpenFile(TFileDialogResult{});
        QTest::mouseDClick(f.link->Image(), Qt::LeftButton);
        QVERIFY(dialogs.VerifyDone());
    }

    // --- the free routines ---

    void loadPictureOrDefault_data() {
        // The rows hold paths relative to the temporary root, whose name is known only once the
        // test has created it. An invalid QColor means that the picture must end up null.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("the file") << "elsewhere/blue.png"
                                  << "images/red.png" << QColor(Qt::blue);
        QTest::newRow("no name: the default") << ""
                                              << "images/red.png" << QColor(Qt::red);
        QTest::newRow("a folder only: the default") << "elsewhere/"
                                                    << "images/red.png" << QColor(Qt::red);
        QTest::newRow("missing: the default") << "elsewhere/gone.png"
                                              << "images/red.png" << QColor(Qt::red);
        QTest::newRow("no picture: the default") << "elsewhere/broken.png"
                                                 << "images/red.png" << QColor(Qt::red);
        // Both failing clears the picture rather than leaving someone else's photo.
        QTest::newRow("both missing: cleared") << "elsewhere/gone.png"
                                               << "images/none.png" << QColor();
    }
    void loadPictureOrDefault() {
        QFETCH(QString, name);
        QFETCH(QString, fallback);
        QFETCH(QColor, shown);
        TPictureFolders folders;
        // An empty name stays empty. Prefixing it would give the root with a slash, and the row
        // without a name would then test a folder instead.
        const auto path = [&](const QString& relative) {
            return relative.isEmpty() ? relative : folders.root.path() + u'/' + relative;
        };
        // Starts out green, a colour neither file has, so a picture left untouched cannot pass for
        // a loaded one.
        QImage picture(2, 2, QImage::Format_RGB32);
        picture.fill(Qt::green);
        NVXDbImage::LoadPictureOrDefault(path(name), picture, path(fallback));
        if (!shown.isValid())
            QVERIFY(picture.isNull());
        else
            QCOMPARE(picture.pixelColor(0, 0), shown);
    }

    // The rule itself, for any loader: which names it is asked for, in order, and which one it answers.
    void loadFileOrDefault_data() {
        // `readable` lists the names the loader accepts, `asked` the names it must be given in
        // order, and `loaded` the answer, empty when neither loads. In the folder-only row "a/" is
        // readable on purpose: only its absence from `asked` shows that it was skipped.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("the file") << "a/pic.svg" << QStringList{"a/pic.svg", "nil.svg"}
                                  << QStringList{"a/pic.svg"} << "a/pic.svg";
        QTest::newRow("unreadable: the default")
            << "a/pic.svg" << QStringList{"nil.svg"} << QStringList{"a/pic.svg", "nil.svg"} << "nil.svg";
        // a name without its file part is never handed to the loader
        QTest::newRow("a folder only: the default")
            << "a/" << QStringList{"a/", "nil.svg"} << QStringList{"nil.svg"} << "nil.svg";
        QTest::newRow("no name: the default")
            << "" << QStringList{"nil.svg"} << QStringList{"nil.svg"} << "nil.svg";
        QTest::newRow("neither: none")
            << "a/pic.svg" << QStringList() << QStringList{"a/pic.svg", "nil.svg"} << "";
    }
    void loadFileOrDefault() {
        QFETCH(QString, name);
        QFETCH(QStringList, readable);
        QFETCH(QStringList, asked);
        QFETCH(QString, loaded);
        QStringList names;
        const QString answer =
            NVXDbImage::LoadFileOrDefault(name, QStringLiteral("nil.svg"), [&](const QString& file) {
                // Records the name before answering, so refused names are listed too. No file is
                // opened; "a/pic.svg" and "nil.svg" need not exist.
                names << file;
                return readable.contains(file);
            });
        QCOMPARE(names, asked);
        QCOMPARE(answer, loaded);
    }

    void selectPictureFile_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("raises");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("otherBlue");
        QTest::newRow("same folder only, elsewhere")
            << int(pfrSameFolderOnly) << "images/red.png" << true << "" << false;
        // Without a current name there is no folder to hold the pick to, so even the strictest
        // rule accepts it.
        QTest::newRow("same folder only, no current folder")
            << int(pfrSameFolderOnly) << "" << false << "elsewhere/blue.png" << false;
        QTest::newRow("any folder") << int(pfrAnyFolder) << "images/red.png" << false << "elsewhere/blue.png"
                                    << false;
        QTest::newRow("copy into folder")
            << int(pfrCopyIntoFolder) << "images/red.png" << false << "images/blue.png" << false;
        // another picture of that name stays as it was; the copy takes a free name
        QTest::newRow("copy into folder, name taken")
            << int(pfrCopyIntoFolder) << "images/red.png" << false << "images/blue (2).png" << true;
    }
    void selectPictureFile() {
        QFETCH(int, rule);
        QFETCH(QString, current);
        QFETCH(bool, raises);
        QFETCH(QString, result);
        QFETCH(bool, otherBlue);
        TPictureFolders folders;
        // Puts a yellow picture where the copy of blue.png would go, which forces the copy to
        // become "blue (2).png".
        if (otherBlue) writePicture(folders.images + QStringLiteral("blue.png"), Qt::yellow);
        // `fileName` goes in as the current picture and comes back as the chosen one, so it has to
        // be a variable that can change.
        QString fileName = current.isEmpty() ? current : folders.root.path() + u'/' + current;
        const QString before = fileName;
        QImage picture;
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({folders.elsewhere + QStringLiteral("blue.png")}));
        try {
            QVERIFY(
                NVXDbImage::SelectPictureFile(fileName, picture, QString(), 77, TPictureFolderRule(rule)));
            QVERIFY(!raises);
        } catch (const EInOutError& e) {
            // The exception is right only for a row that expects it. It must carry the help
            // context 77 passed in above and leave the file name as it was.
            QVERIFY(raises);
            QCOMPARE(e.HelpContext(), 77);
            QCOMPARE(fileName, before);
            return;
        }
        QCOMPARE(fileName, folders.root.path() + u'/' + result);
        QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::blue));
        // Reads the yellow file back from disk to prove that the copy did not overwrite it.
        if (otherBlue)
            QCOMPARE(QImage(folders.images + QStringLiteral("blue.png")).pixelColor(0, 0),
                     QColor(Qt::yellow));
    }

    void selectPictureFileCancelled() {
        QString fileName = QStringLiteral("/some/where/x.png");
        // The pixels are never filled in, so the test checks only that the picture is still there,
        // not its colour.
        QImage picture(1, 1, QImage::Format_RGB32);
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TFileDialogResult{});
        QVERIFY(!NVXDbImage::SelectPictureFile(fileName, picture, QString(), 0, pfrCopyIntoFolder));
        QCOMPARE(fileName, QStringLiteral("/some/where/x.png"));
        QVERIFY(!picture.isNull());
    }
};

// Supplies main() with an application object, which widgets need. As the test class is declared in
// this .cpp, its moc output has to be included after it.
QTEST_MAIN(TestNVXDBImageLink)
#include "tst_NVXDBImageLink.moc"
