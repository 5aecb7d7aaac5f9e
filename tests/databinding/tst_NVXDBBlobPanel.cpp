/*
 * Runs a data-bound blob panel on a small test form whose current record holds chosen bytes in its
 * Photo field, and checks which viewer shows them, what the buttons allow, and what reaches the
 * field, the disk or the desktop. The form-based tests build their own form, then change the
 * field, the dataset's state or the panel's properties and read the result back. Replies for file
 * dialogs have to be queued before the command that asks. Files sent to the desktop land in one
 * recorder shared by the tests. The registries of viewer classes and file types outlive a form, so
 * tests that add entries remove them again.
 */
#include "databinding/controls/NVXDBBlobPanel.h"

#include "DBCtrlsForm.h"
#include "common/ScriptedDialogs.h"
#include "controls/FakeImageProvider.h"
#include "core/NVWin32.h"
#include "databinding/controls/NVXDBDocumentHooks.h"
#include "databinding/controls/NVXDBPictureView.h"
#include "platform/Exceptions.h"

#include <QBuffer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Paints a solid red image and encodes it in memory. The bytes stay empty when Qt has no writer
// for the format, so the "tiff" row also depends on Qt's TIFF plugin: without it the content would
// be empty and the image viewer would not be chosen.
QByteArray encoded(const char* format, QSize size = QSize(4, 2)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Tests compare stored or saved bytes with a second call of this function, which relies on the
// encoder giving equal bytes for equal images.
QByteArray png(QSize size = QSize(4, 2)) {
    return encoded("PNG", size);
}

// Opens nothing: it keeps the names of the files the panel hands to the desktop.
struct TRecordingOpener : NVWin32::IFileOpener {
    QStringList Files;
    // Returning true reports the file as opened, so the caller goes on as after a real launch.
    bool OpenFile(QObject*, NVWin32::WindowHandle, QObject*, const QString& fileName) override {
        Files << fileName;
        return true;
    }
};

// A file that cannot be opened reads as empty. Comparing with non-empty expected bytes therefore
// also proves that the file exists.
QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The form with a blob panel over Photo; the record in edit state holds `content`.
struct TBlobForm : TDBCtrlsForm {
    TNVDbBlob* panel = nullptr;

    // The content is written before the panel is bound, so the panel meets it when the field is
    // attached. The record is never posted here: tests that need a browsing record call Post
    // themselves, and the others can write to the field straight away.
    explicit TBlobForm(const QByteArray& content = {}) {
        ds.Edit();
        // A null array, the default, leaves Photo untouched, while an empty array that is not null
        // would still be written.
        if (!content.isNull()) Field("Photo")->SetAsBytes(content);
        panel = new TNVDbBlob(&form);
        panel->setObjectName(QStringLiteral("Photo"));
        panel->setGeometry(8, 8, 200, 120);
        panel->SetDataSource(&source);
        panel->SetDataField(QStringLiteral("Photo"));
    }

    // Searches all the viewers the panel has made, not just the current one, so it can also find a
    // hidden generic viewer. It gives null when none was made, and callers use the result
    // unchecked.
    TNVDbBlobGenericViewer* generic() const {
        for (TNVDbBlobCustomViewer* viewer : panel->Viewers())
            if (auto* g = qobject_cast<TNVDbBlobGenericViewer*>(viewer)) return g;
        return nullptr;
    }
};

} // namespace

class TestNVXDBBlobPanel : public QObject {
    Q_OBJECT

    std::shared_ptr<TRecordingOpener> m_opener = std::make_shared<TRecordingOpener>();

private slots:
    void initTestCase() { NVWin32::RegisterFileOpener(m_opener, false); }
    // Qt Test runs this before each test function and each data row, so index 0 in Files is the
    // first file opened by the running test.
    void init() { m_opener->Files.clear(); }

    // --- which viewer shows the content ---

    void viewerByContent_data() {
        // The two button columns count only in rows that expect the generic viewer, because the
        // picture rows return before the buttons are compared.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<bool>("loadEnabled");
        QTest::addColumn<bool>("othersEnabled");
        QTest::addColumn<QString>("caption");
        QTest::newRow("png") << png() << "TNVDbBlobImageViewer" << false << false << "";
        QTest::newRow("tiff") << encoded("TIFF") << "TNVDbBlobImageViewer" << false << false << "";
        // No known picture: the four buttons, Load among them as no file type was recognised.
        QTest::newRow("unknown bytes") << QByteArray("just some bytes of no known kind")
                                       << "TNVDbBlobGenericViewer" << true << true << "";
        // PCX, DCX and EMF have no reader here: their content is unknown.
        QTest::newRow("pcx header") << QByteArray("\x0A\x05\x01\x08 pcx-like", 13) << "TNVDbBlobGenericViewer"
                                    << true << true << "";
        // The length 13 is the four leading bytes plus the nine characters of " dcx-like", which
        // leaves out the literal's closing zero.
        QTest::newRow("dcx header") << QByteArray("\xB1\x68\xDE\x3A dcx-like", 13) << "TNVDbBlobGenericViewer"
                                    << true << true << "";
        // A PNG signature over broken data is content like any other, not an error.
        QTest::newRow("damaged png") << png().left(20) << "TNVDbBlobGenericViewer" << true << true << "";
        // The null array means Photo is never written. With nothing to save, view or empty, Load
        // is the one button left enabled.
        QTest::newRow("empty") << QByteArray() << "TNVDbBlobGenericViewer" << true << false << "";
    }
    void viewerByContent() {
        QFETCH(QByteArray, content);
        QFETCH(QString, viewer);
        QFETCH(bool, loadEnabled);
        QFETCH(bool, othersEnabled);
        QFETCH(QString, caption);
        TBlobForm f(content);
        // A widget reports itself visible only when its window is shown, so the isVisible checks
        // below need this call.
        f.form.show();
        TNVDbBlobCustomViewer* current = f.panel->CurrentViewer();
        QVERIFY(current);
        QCOMPARE(QString::fromLatin1(current->metaObject()->className()), viewer);
        QVERIFY(current->Viewer()->isVisible());
        QCOMPARE(f.panel->Caption(), caption);
        // Only the viewer showing is visible.
        for (TNVDbBlobCustomViewer* other : f.panel->Viewers())
            if (other != current) QVERIFY(!other->Viewer()->isVisible());
        // The class name alone would not prove that decoding worked, so the picture itself must be
        // there too.
        if (auto* image = qobject_cast<TNVDbBlobImageViewer*>(current)) {
            QVERIFY(!image->Image()->Picture().isNull());
            return;
        }
        TNVDbBlobGenericViewer* generic = f.generic();
        QCOMPARE(generic->LoadButton()->isEnabled(), loadEnabled);
        QCOMPARE(generic->SaveButton()->isEnabled(), othersEnabled);
        QCOMPARE(generic->ViewButton()->isEnabled(), othersEnabled);
        QCOMPARE(generic->EmptyButton()->isEnabled(), othersEnabled);
    }

    // A glyph the panel's icon list holds by name is drawn from the list; the others stay the library's.
    void glyphsFromTheIconList() {
        TBlobForm f(QByteArray("just some bytes of no known kind"));
        f.form.show();
        // Taken before the list is attached, to prove later that a glyph missing from the list has
        // not changed.
        const QImage saveBefore = f.generic()->SaveButton()->icon().pixmap(16).toImage();
        TFakeImageProvider list({QStringLiteral("BTN_LOAD_FILE")});
        f.panel->SetFontPictoList(&list);
        TNVDbBlobGenericViewer* generic = f.generic();
        // Pixel (8, 8) lies in the middle of the 16-pixel glyph, and index 0 is the list's single
        // name, BTN_LOAD_FILE.
        QCOMPARE(generic->LoadButton()->icon().pixmap(16).toImage().pixel(8, 8),
                 TFakeImageProvider::ColorOf(0, true).rgb());
        QCOMPARE(generic->SaveButton()->icon().pixmap(16).toImage(), saveBefore);
    }

    // Moving to another record shows that record's content; a read-only panel offers no command.
    void followsRecordAndReadOnly() {
        TBlobForm f(png());
        // Ends the edit state the form starts in, so the record moves below begin from a browsing
        // record.
        f.ds.Post();
        QVERIFY(qobject_cast<TNVDbBlobImageViewer*>(f.panel->CurrentViewer()));
        f.ds.Next();
        auto* generic = qobject_cast<TNVDbBlobGenericViewer*>(f.panel->CurrentViewer());
        QVERIFY(generic);
        // Load is enabled although the record is only being browsed: the button does not wait for
        // edit state.
        QVERIFY(generic->LoadButton()->isEnabled());
        // The change must reach the viewer already showing, with no record move to refresh it.
        f.panel->SetReadOnly(true);
        QVERIFY(!generic->LoadButton()->isEnabled());
        f.ds.First();
        QVERIFY(qobject_cast<TNVDbBlobImageViewer*>(f.panel->CurrentViewer()));
        f.ds.Close();
        QVERIFY(!f.panel->CurrentViewer());
        // The form is not shown in this test, so isVisible would be false for every viewer anyway.
        // isHidden tells whether the viewer itself was hidden.
        for (TNVDbBlobCustomViewer* viewer : f.panel->Viewers())
            QVERIFY(viewer->Viewer()->isHidden());
    }

    // A memo shows its text in the text viewer only when it has text; the blob viewers made before
    // stay hidden.
    void memoShowsText() {
        // Starting on a picture makes the panel create its blob viewers first, so the switch to
        // Notes has something to hide.
        TBlobForm f(png());
        f.form.show();
        f.panel->SetDataField(QStringLiteral("Notes"));
        QVERIFY(!f.panel->CurrentViewer());
        // The record is still in edit state from the constructor. Setting the value is enough to
        // bring up the text viewer, with no post or rebinding.
        f.Field("Notes")->SetAsString(QStringLiteral("first line\nsecond line"));
        auto* text = qobject_cast<TNVDbBlobTextViewer*>(f.panel->CurrentViewer());
        QVERIFY(text);
        QCOMPARE(text->Memo()->toPlainText(), QStringLiteral("first line\nsecond line"));
        QVERIFY(text->Memo()->isVisible() && text->Memo()->isReadOnly());
        for (TNVDbBlobCustomViewer* viewer : f.panel->Viewers())
            if (viewer != text) QVERIFY(!viewer->Viewer()->isVisible());
        QString ext;
        QString filter;
        text->GetFileExtAndFilter(ext, filter);
        QCOMPARE(ext, QStringLiteral(".txt"));
    }

    // A field that is no blob is refused with its name; the panel keeps its field.
    void refusesFieldThatIsNoBlob() {
        TBlobForm f;
        // The first call checks the exception's type and the second reads its message. The panel
        // is thus refused twice before its field name is compared.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, f.panel->SetDataField(QStringLiteral("Name")));
        try {
            f.panel->SetDataField(QStringLiteral("Name"));
        } catch (const EDatabaseError& e) {
            QVERIFY(e.Message().contains(QStringLiteral("Name")));
        }
        QCOMPARE(f.panel->DataField(), QStringLiteral("Photo"));
    }

    void isEmpty() {
        TBlobForm f;
        QVERIFY(f.panel->IsEmpty());
        f.Field("Photo")->SetAsBytes(png());
        QVERIFY(!f.panel->IsEmpty());
        // A panel with neither source nor field counts as empty and is captioned "NULL", whereas a
        // bound panel over an empty field has an empty caption.
        TNVDbBlob unbound;
        QVERIFY(unbound.IsEmpty());
        QCOMPARE(unbound.Caption(), QStringLiteral("NULL"));
    }

    // --- save and show ---

    void savePngProposesItsExtension() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.png"));
        TBlobForm f(png());
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({target}));
        f.panel->SaveBlobToFile();
        const TFileDialogRequest request = dialogs.Log().at(0).File;
        // The dialog receives the extension without its dot, while the names of shown files end in
        // ".png".
        QCOMPARE(request.DefaultExt, QStringLiteral("png"));
        // The pattern lists both cases of each letter, so names such as OUT.PNG match even where
        // file names are case-sensitive.
        QCOMPARE(request.NameFilters, QStringList{QStringLiteral("png file types (*.[pP][nN][gG])")});
        QCOMPARE(readFile(target), png());
    }

    // Content of no known kind is saved under the extension the form's handler gives for the field.
    void saveUnknownUsesHandlerExtension() {
        QTemporaryDir dir;
        TBlobForm f(QByteArray("bytes of no known kind"));
        TField* asked = nullptr;
        // The handler answers with a dot, ".bin", and the dialog below must receive "bin". Keeping
        // the field in `asked` proves that the handler was called, and for which field.
        f.panel->OnGetBlobFileExt = [&asked](TField* field) {
            asked = field;
            return QStringLiteral(".bin");
        };
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({dir.filePath(QStringLiteral("out.bin"))}));
        f.panel->SaveBlobToFile();
        QCOMPARE(dialogs.Log().at(0).File.DefaultExt, QStringLiteral("bin"));
        QCOMPARE(asked, f.Field("Photo"));
        QCOMPARE(readFile(dir.filePath(QStringLiteral("out.bin"))), QByteArray("bytes of no known kind"));
        // The same extension names the content for Show.
        f.panel->ShowBlobContent();
        QVERIFY(m_opener->Files.at(0).endsWith(QStringLiteral(".bin")));
    }

    void showPngOpensTemporaryCopy() {
        TBlobForm f(png());
        f.panel->ShowBlobContent();
        QCOMPARE(m_opener->Files.size(), 1);
        const QString shown = m_opener->Files.at(0);
        QVERIFY(shown.endsWith(QStringLiteral(".png")));
        // The opener is given a copy under the user's temporary path, since the content itself
        // lives in the field and has no file name.
        QVERIFY(shown.startsWith(NVWin32::GetUserTempPath()));
        QCOMPARE(readFile(shown), png());
        // A second show within the same second gets a file of its own.
        f.panel->ShowBlobContent();
        QCOMPARE(m_opener->Files.size(), 2);
        QVERIFY(m_opener->Files.at(1) != shown);
        // The second show must neither reuse nor delete the first copy, which a desktop program
        // may still have open.
        QVERIFY(QFile::exists(shown));
    }

    void showUnknownContent() {
        TBlobForm f(QByteArray("plain bytes of no known type"));
        // Without a recognised type or a handler no extension can be found, so the command throws
        // before the opener is reached.
        QVERIFY_THROWS_EXCEPTION(EComponentError, f.panel->ShowBlobContent());
        QVERIFY(m_opener->Files.isEmpty());
        // The handler names the content at boBeforeShow; the shown file carries its extension.
        QList<TBlobFileOperation> operations;
        f.panel->OnBlobFileOperation = [&](TNVDbBlob*, TBlobFileOperation operation, QString& fileName) {
            operations << operation;
            // fileName is passed by reference, and only its extension is checked afterwards:
            // "notes.csv" must lead to a file ending in ".csv". The handler leaves the name alone
            // at boAfterShow.
            if (operation == boBeforeShow) fileName = QStringLiteral("notes.csv");
        };
        f.panel->ShowBlobContent();
        QCOMPARE(operations, (QList<TBlobFileOperation>{boBeforeShow, boAfterShow}));
        QCOMPARE(m_opener->Files.size(), 1);
        QVERIFY(m_opener->Files.at(0).endsWith(QStringLiteral(".csv")));
        QCOMPARE(readFile(m_opener->Files.at(0)), QByteArray("plain bytes of no known type"));
    }

    // --- load and clear ---

    void loadFromFile() {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("in.png"));
        {
            // The inner block closes the file before the panel reads it, so the written bytes are
            // flushed to disk.
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(png(QSize(5, 5)));
        }
        TBlobForm f;
        QList<TBlobFileOperation> operations;
        QString loaded;
        f.panel->OnBlobFileOperation = [&](TNVDbBlob*, TBlobFileOperation operation, QString& fileName) {
            operations << operation;
            // The name set here becomes the dialog's initial file name and does not decide what is
            // loaded: the dialog's reply does, and boAfterLoad reports that chosen path.
            if (operation == boBeforeLoad) fileName = QStringLiteral("proposed.png");
            if (operation == boAfterLoad) loaded = fileName;
        };
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({source}));
        f.panel->LoadBlobFromFile();
        QCOMPARE(dialogs.Log().at(0).File.FileName, QStringLiteral("proposed.png"));
        QCOMPARE(operations, (QList<TBlobFileOperation>{boBeforeLoad, boAfterLoad}));
        QCOMPARE(loaded, source);
        // The field must hold the file's bytes as they are, not a picture decoded and encoded
        // again.
        QCOMPARE(f.Field("Photo")->AsBytes(), png(QSize(5, 5)));
        QVERIFY(qobject_cast<TNVDbBlobImageViewer*>(f.panel->CurrentViewer()));
    }

    // The edit check comes before anything else: no event, no dialog, the field untouched.
    void commandsRefuseWhenFieldCannotChange_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");
        QTest::newRow("read-only panel") << true << "Cannot edit a read-only field";
        QTest::newRow("browsing without AutoEdit")
            << false << "Cannot edit field if you aren't in edit state";
    }
    void commandsRefuseWhenFieldCannotChange() {
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        TBlobForm f(png());
        // The record must be browsing for the AutoEdit row, because a record already in edit state
        // could be changed whatever AutoEdit says.
        f.ds.Post();
        if (readOnly)
            f.panel->SetReadOnly(true);
        else
            f.source.SetAutoEdit(false);
        int events = 0;
        f.panel->OnBlobFileOperation = [&](TNVDbBlob*, TBlobFileOperation, QString&) { ++events; };
        // Both commands have the same signature, so one loop covers them. QFAIL and a failed
        // QCOMPARE return from the test, so a failure in the first command leaves the second
        // untried.
        for (auto command : {&TNVDbBlob::LoadBlobFromFile, &TNVDbBlob::ClearBlobContent}) {
            try {
                (f.panel->*command)();
                QFAIL("the command did not refuse");
            } catch (const EDatabaseError& e) {
                QCOMPARE(e.Message(), message);
            }
        }
        QCOMPARE(events, 0);
        QCOMPARE(f.Field("Photo")->AsBytes(), png());
    }

    void keysDeleteAndInsert() {
        TBlobForm f(png());
        f.Show(f.panel);
        int events = 0;
        f.panel->OnBlobFileOperation = [&](TNVDbBlob*, TBlobFileOperation, QString&) { ++events; };
        // The Delete key clears the field without raising the file operation event, unlike
        // ClearBlobContent, which raises one before and one after.
        QTest::keyClick(f.panel, Qt::Key_Delete);
        QVERIFY(f.Field("Photo")->IsNull());
        QCOMPARE(events, 0);
        QVERIFY(qobject_cast<TNVDbBlobGenericViewer*>(f.panel->CurrentViewer()));
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TFileDialogResult{});
        QTest::keyClick(f.panel, Qt::Key_Insert);
        QCOMPARE(dialogs.Log().size(), 1);
        // Delete on a record that cannot change goes to the error reporter and changes nothing.
        f.ds.Post();
        f.ds.First();
        f.source.SetAutoEdit(false);
        f.ds.Edit();
        // The key press above emptied Photo, so it is filled again. Otherwise the last check could
        // not tell a refused Delete from one that worked.
        f.Field("Photo")->SetAsBytes(png());
        f.ds.Post();
        // Created just before the key press, so the list compared below holds errors from this
        // step alone.
        TErrorRecorder errors;
        QTest::keyClick(f.panel, Qt::Key_Delete);
        QCOMPARE(errors.Messages(),
                 QStringList{QStringLiteral("Cannot edit field if you aren't in edit state")});
        QVERIFY(!f.Field("Photo")->IsNull());
    }

    // A double-click on the picture asks for one file, not one for the picture and one for the panel.
    void doubleClickLoadsOnce() {
        TBlobForm f(png());
        f.Show(f.panel);
        auto* image = qobject_cast<TNVDbBlobImageViewer*>(f.panel->CurrentViewer());
        QVERIFY(image);
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TFileDialogResult{});
        // The click goes to the image widget, not the panel. If both reacted to it, the log would
        // hold two dialogs instead of one.
        QTest::mouseDClick(image->Image(), Qt::LeftButton);
        QCOMPARE(dialogs.Log().size(), 1);
    }

    void clearRunsEvents() {
        TBlobForm f(png());
        QList<TBlobFileOperation> operations;
        f.panel->OnBlobFileOperation = [&](TNVDbBlob*, TBlobFileOperation operation, QString&) {
            operations << operation;
        };
        f.panel->ClearBlobContent();
        QCOMPARE(operations, (QList<TBlobFileOperation>{boBeforeDelete, boAfterDelete}));
        QVERIFY(f.Field("Photo")->IsNull());
    }

    void menuHasTheFourCommands() {
        TBlobForm f;
        QStringList captions;
        // The texts are gathered in menu order, so the comparison fixes the order as well as the
        // wording. A separator would add an empty text and fail it.
        for (QAction* action : f.panel->PopupMenu()->actions())
            captions << action->text();
        QCOMPARE(captions,
                 (QStringList{QStringLiteral("Load from file..."), QStringLiteral("Save to file..."),
                              QStringLiteral("Show content"), QStringLiteral("Delete content")}));
    }

    // --- registries and hooks ---

    void viewerRegistry() {
        const QStringList before = TNVDbBlob::ViewerClasses();
        QCOMPARE(before, (QStringList{QStringLiteral("TNVDbBlobImageViewer"),
                                      QStringLiteral("TNVDbBlobGenericViewer")}));
        // The name differs from the registered one only in case, so it counts as the same class
        // and adds no second entry.
        TNVDbBlob::RegisterViewerClass(QStringLiteral("tnvdbblobimageviewer"),
                                       TNVDbBlob::Factory<TNVDbBlobImageViewer>());
        QCOMPARE(TNVDbBlob::ViewerClasses(), before);
        TNVDbBlob::RegisterViewerClass(QStringLiteral("TOnlyText"),
                                       TNVDbBlob::Factory<TNVDbBlobTextViewer>());
        QCOMPARE(TNVDbBlob::ViewerClasses().first(), QStringLiteral("TOnlyText"));
        {
            // The later class is tried first: a text viewer shows anything, even a picture.
            TBlobForm f(png());
            QVERIFY(qobject_cast<TNVDbBlobTextViewer*>(f.panel->CurrentViewer()));
        }
        // The list is shared by all panels. Left registered, this class would be tried first in
        // later tests and show their pictures as text.
        TNVDbBlob::UnregisterViewerClass(QStringLiteral("TOnlyText"));
        QCOMPARE(TNVDbBlob::ViewerClasses(), before);
        // True although the text viewer is not in the list just compared, so this answer does not
        // come from ViewerClasses.
        QVERIFY(TNVDbBlob::IsTextViewerRegistered());
        QVERIFY(!TNVDbBlob::IsHTMLViewerRegistered());
    }

    // A registered PDF type is recognised by its bytes: the View button shows the type and Load is off.
    void pdfFileType() {
        TNVDbBlobGenericViewer::AddFileType(QStringLiteral(".pdf"),
                                            QStringLiteral("PDF files (*.pdf)|*.pdf"));
        TNVDbBlobGenericViewer::AddFileType(QStringLiteral(".doc"),
                                            QStringLiteral("Word files (*.doc)|*.doc"));
        {
            TBlobForm f(QByteArray("%PDF-1.4 and the rest"));
            TNVDbBlobGenericViewer* generic = f.generic();
            // The number is the position in order of registration: ".pdf" was added first and is
            // 0, so ".doc" would be 1.
            QCOMPARE(generic->CurrentFileType(), 0);
            QVERIFY(!generic->LoadButton()->isEnabled());
            QVERIFY(generic->SaveButton()->isEnabled());
            QString ext;
            QString filter;
            generic->GetFileExtAndFilter(ext, filter);
            QCOMPARE(ext, QStringLiteral(".pdf"));
            // The combined entry comes first and joins the patterns with semicolons. The separate
            // entries follow in order of registration, each as description, bar, pattern.
            QCOMPARE(
                generic->GetOpenDialogFilter(),
                QStringLiteral("All documents (*.pdf;*.doc)|*.pdf;*.doc|PDF files (*.pdf)|*.pdf|Word files "
                               "(*.doc)|*.doc"));
            f.panel->ShowBlobContent();
            QVERIFY(m_opener->Files.at(0).endsWith(QStringLiteral(".pdf")));
        }
        // Removing both types matters beyond this test, because bytes starting with "%PDF" and the
        // open filter would otherwise be treated differently from then on.
        TNVDbBlobGenericViewer::RemoveFileType(QStringLiteral(".pdf"));
        TNVDbBlobGenericViewer::RemoveFileType(QStringLiteral(".doc"));
        QVERIFY(TNVDbBlobGenericViewer::FileTypes().isEmpty());
    }

    void isPdfStream_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("pdf");
        // One byte short of the four-byte mark. Together with "exactly the mark" this row pins the
        // shortest accepted length.
        QTest::newRow("three bytes") << QByteArray("%PD") << false;
        QTest::newRow("pdf") << QByteArray("%PDF-1.7") << true;
        QTest::newRow("exactly the mark") << QByteArray("%PDF") << true;
        QTest::newRow("other") << QByteArray("PK\x03\x04 zip") << false;
    }
    void isPdfStream() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, pdf);
        QBuffer stream(&bytes);
        stream.open(QIODevice::ReadOnly);
        // Starts the stream past its beginning. The check must still look at the first bytes, and
        // it leaves the stream at 0 instead of returning it to 2.
        stream.seek(2);
        QCOMPARE(NVXDBDocumentHooks::IsPDFStream(&stream), pdf);
        QCOMPARE(stream.pos(), 0);
        QVERIFY(!NVXDBDocumentHooks::IsPDFStream(nullptr));
    }

    // The blob unit's open procedure is in force: documents go to the desktop's opener; a later
    // registration without replace leaves it.
    void openDocumentHook() {
        // Passing false means a procedure already in force is kept. This one fails the test if it
        // is ever called.
        NVXDBDocumentHooks::RegisterOpenDocumentProc([](const QString&) { QFAIL("replaced"); }, false);
        // The path need not exist, since the recorder only notes the name.
        NVXDBDocumentHooks::OpenDocumentFile(QStringLiteral("/tmp/report.pdf"));
        QCOMPARE(m_opener->Files, QStringList{QStringLiteral("/tmp/report.pdf")});
        QVERIFY(!NVXDBDocumentHooks::PrintDocumentProcAssigned());
        // With no print procedure assigned the call must simply return. The test passes by getting
        // past it without an exception.
        NVXDBDocumentHooks::PrintDocumentFile(QStringLiteral("x.pdf"), QString(), 0, 0, 0);
    }
};

// Supplies a main function with a QApplication, which the widgets need before any of them is
// created.
QTEST_MAIN(TestNVXDBBlobPanel)
#include "tst_NVXDBBlobPanel.moc"
