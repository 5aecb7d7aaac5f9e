/*
 * Runs a plain text form through its actions, buttons, keys and drops, and compares the editor,
 * the file on disk and the dialogs that came up. Dialog answers are queued first, then the Editor
 * helper shows a form and types the starting text, then an action is triggered; the log of the
 * dialogs tells afterwards how each was opened. Much of it concerns unsaved text: which steps ask,
 * and what Yes, No and Cancel do to the text, the file and the form. Decoding of file bytes is
 * tested directly, without a form.
 */
#include "controls/editors/FTextEditor.h"

#include "controls/base/NVXActions.h"
#include "controls/buttons/NVXButtons.h"
#include "core/NVLibMessages.h"
#include "platform/SysUtils.h"

#include "common/ErrorRecorder.h"
#include "common/ModalCloser.h"
#include "common/ScriptedDialogs.h"

#include <QFile>
#include <QFontComboBox>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// An unreadable file and an empty one both give empty bytes. The callers compare with non-empty
// text, so a file that was not written fails them.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without the Text flag, so \r\n and bytes above 0x7f land on disk as given. The file
// closes when the function ends, before the caller uses the path.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

TFileDialogResult chosen(const QString& path, bool readOnly = false) {
    TFileDialogResult result = TScriptedDialogs::Chosen({path});
    result.ReadOnly = readOnly;
    return result;
}

// A stand-alone editor on screen, holding typed (so modified) text.
struct Editor {
    TfmTextEditor form;

    // The text is typed and not set, because setPlainText would leave the document unmodified and
    // its undo history empty. Without text the editor starts empty and unmodified.
    explicit Editor(const QString& typed = {}) {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (!typed.isEmpty()) QTest::keyClicks(form.TextControl(), typed);
    }
    QString text() const { return form.TextControl()->toPlainText(); }
    bool modified() const { return form.Document()->isModified(); }
    void run(const char* action) { form.Action(action)->trigger(); }
    QString panel(int index) const {
        return form.findChild<TNVXPanelStatusBar*>(QStringLiteral("StatusBar"))->StatusPanelText(index);
    }
};

// Drops the URLs on the widget as a file manager does.
bool drop(QWidget* target, const QList<QUrl>& urls) {
    // Enter and drop go out as two events, as in a real drag, and a target that refuses the enter
    // gets no drop. mime lives on the stack, which is enough because sendEvent returns after the
    // handlers have run.
    QMimeData mime;
    mime.setUrls(urls);
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

} // namespace

// Where a test has both scripted dialogs and an Editor, the dialogs are declared first. Locals are
// destroyed in reverse order, so the script is still there while the form goes away.
class tst_FTextEditor : public QObject {
    Q_OBJECT
private slots:
    // The form as it comes up: the default file name in the caption, the bottom panel only for
    // content editing, the pictures of the actions, Save and Save As enabled.
    void creation() {
        TfmTextEditor form;
        QCOMPARE(form.objectName(), QStringLiteral("fmTextEditor"));
        QCOMPARE(form.FileName(), FTextEditor::MsgDefaultfilename());
        QVERIFY(form.windowTitle().startsWith(FTextEditor::MsgDefaultfilename() + QStringLiteral(" - ")));
        QVERIFY(!form.ContendEditing());
        // The form is not shown here, so isVisible() would be false for the panel in either state;
        // isHidden() tells whether the panel itself was hidden.
        QVERIFY(form.findChild<QWidget*>(QStringLiteral("paBottom"))->isHidden());
        form.SetContendEditing(true);
        QVERIFY(!form.findChild<QWidget*>(QStringLiteral("paBottom"))->isHidden());
        for (const char* name :
             {"toFile", "FontName", "FontSize", "FontToolBar", "StatusBar", "MainMenu", "FileMenu",
              "EditMenu", "btGetContent", "btClose", "NewButton", "UndoButton"})
            QVERIFY2(form.findChild<QObject*>(QLatin1String(name)), name);
        QCOMPARE(form.Action("FileNewCmd")->ImageName(), QStringLiteral("note-text"));
        QCOMPARE(form.Action("EditFontCmd")->ImageName(), QStringLiteral("case-sensitive-alt"));
        QVERIFY(!form.Action("FileExitCmd")->icon().isNull());
        QVERIFY(form.Action("FileSaveCmd")->isEnabled());
        QCOMPARE(form.findChild<TNVXBitBtn*>(QStringLiteral("btGetContent"))->text(),
                 form.Action("FileSaveCmd")->text());
    }

    // Save of a text that has no file yet asks for a name; then it writes there without asking.
    void saveUnnamedAsksForName() {
        const QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("notes.txt"));
        TScriptedDialogs dialogs;
        // One save dialog is queued for two saves, so the second has to write to the known name
        // without asking.
        dialogs.ExpectSaveFile(chosen(path));
        Editor editor(QStringLiteral("Zone press"));
        QCOMPARE(editor.panel(1), FTextEditor::MsgModificato());
        editor.run("FileSaveCmd");
        QCOMPARE(fileBytes(path), QByteArray("Zone press"));
        QCOMPARE(editor.form.FileName(), path);
        QVERIFY(editor.form.windowTitle().startsWith(QStringLiteral("notes.txt - ")));
        QVERIFY(!editor.modified());
        QCOMPARE(editor.panel(1), QString());
        // The bracket pattern matches .txt, .TXT and mixed case where upper and lower case are
        // told apart.
        QCOMPARE(dialogs.Log().first().File.NameFilters,
                 QStringList{QStringLiteral("Text Files (*.txt) (*.[tT][xX][tT])")});

        // The caret is still behind the typed text, so this appends. It modifies the document
        // again and brings in a character that takes two bytes in UTF-8.
        editor.form.TextControl()->insertPlainText(QStringLiteral(" é"));
        editor.run("FileSaveCmd");
        QCOMPARE(fileBytes(path), QStringLiteral("Zone press é").toUtf8());
        QVERIFY(dialogs.VerifyDone());
    }

    // Save As onto an existing file writes only after Yes; No and Cancel leave file and editor alone.
    void overwriteQuestion_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes") << int(mrYes) << true;
        QTest::newRow("no") << int(mrNo) << false;
        QTest::newRow("cancel") << int(mrCancel) << false;
    }
    void overwriteQuestion() {
        QFETCH(int, answer);
        QFETCH(bool, written);
        const QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("old.txt"), "old text");
        TScriptedDialogs dialogs;
        // Two dialogs are expected: first the one for the name, then the question about the file
        // already there.
        dialogs.ExpectSaveFile(chosen(path)).ExpectMessage(answer, path);
        Editor editor(QStringLiteral("new text"));
        editor.run("FileSaveAsCmd");
        // Reads the disk and not the editor, since No and Cancel must leave the old bytes whole.
        QCOMPARE(fileBytes(path), written ? QByteArray("new text") : QByteArray("old text"));
        QCOMPARE(editor.modified(), !written);
        QCOMPARE(editor.form.FileName(), written ? path : FTextEditor::MsgDefaultfilename());
        QCOMPARE(dialogs.Messages().first().Msg, Format(FTextEditor::MsgConfermaSovrascrivere(), {path}));
        // the editor's question is the only one: the save dialog does not ask before it
        QVERIFY(!dialogs.Log().first().File.ConfirmOverwrite);
        QVERIFY(dialogs.VerifyDone());
    }

    // Content editing: Save hands the text back at once; Exit after changes asks, and Yes hands the
    // text back, No drops it, Cancel keeps the form open until it is closed again.
    void editTextModal_data() {
        QTest::addColumn<QString>("button");
        // One click on the button for each answer, so the row with cancel clicks Exit twice. Save
        // asks nothing, so its list is empty and it clicks once.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("save") << QStringLiteral("btGetContent") << QList<int>{} << true;
        QTest::newRow("exit, yes") << QStringLiteral("btClose") << QList<int>{mrYes} << true;
        QTest::newRow("exit, no") << QStringLiteral("btClose") << QList<int>{mrNo} << false;
        QTest::newRow("exit, cancel, exit, yes")
            << QStringLiteral("btClose") << QList<int>{mrCancel, mrYes} << true;
    }
    void editTextModal() {
        QFETCH(QString, button);
        QFETCH(QList<int>, answers);
        QFETCH(bool, confirmed);
        TScriptedDialogs dialogs;
        for (int answer : answers)
            dialogs.ExpectMessage(
                answer, Format(FTextEditor::MsgSalvareModifiche(), {FTextEditor::MsgDefaultfilename()}));
        QFont font(QStringLiteral("DejaVu Serif"), 14);
        QString seenTitle;
        QString seenFamily;
        // Starts as true so that a lambda that did not run, or left early, fails the check after
        // the call.
        bool stayedOpen = true;
        TModalCloser closer([&](QDialog& dialog) {
            auto& form = static_cast<TfmTextEditor&>(dialog);
            seenTitle = form.windowTitle();
            seenFamily = form.findChild<QFontComboBox*>(QStringLiteral("FontName"))->currentText();
            form.TextControl()->moveCursor(QTextCursor::End);
            QTest::keyClicks(form.TextControl(), QStringLiteral(" and more"));
            auto* target = form.findChild<TNVXBitBtn*>(button);
            // qMax gives the one click for an empty list. The form must still be visible at the
            // start of each round, which is how the last row proves that Cancel kept it open.
            for (int round = 0; round < qMax(1, int(answers.size())); ++round) {
                QVERIFY(form.isVisible());
                target->Click();
            }
            stayedOpen = form.isVisible();
            // Ends the modal loop when the clicks did not, so that the test fails on stayedOpen
            // and does not hang.
            if (stayedOpen) form.done(mrCancel);
        });
        // lines of other systems arrive with their own breaks
        QString text = QStringLiteral("first\r\nsecond");
        const bool result = FTextEditor::EditTextModal(text, font, QStringLiteral("Notes"));
        QVERIFY(closer.Acted());
        QVERIFY(!stayedOpen);
        QCOMPARE(result, confirmed);
        // When confirmed, the text has gone through the control and its breaks are \n. Otherwise
        // the caller's string must be untouched, \r\n included.
        QCOMPARE(text,
                 confirmed ? QStringLiteral("first\nsecond and more") : QStringLiteral("first\r\nsecond"));
        QCOMPARE(seenTitle, QStringLiteral("Notes"));
        QCOMPARE(seenFamily, QStringLiteral("DejaVu Serif"));
        QVERIFY(dialogs.VerifyDone());
    }

    // The size box follows the editor's font and never goes below 6.
    void fontSize() {
        Editor editor;
        editor.form.SetEditorFont(QFont(QStringLiteral("DejaVu Sans Mono"), 7));
        auto* size = editor.form.findChild<QSpinBox*>(QStringLiteral("FontSize"));
        QCOMPARE(size->value(), 7);
        size->setFocus();
        QTest::keyClick(size, Qt::Key_Down);
        QCOMPARE(editor.form.TextControl()->font().pointSize(), 6);
        // The box is at its minimum already: a further step down changes neither it nor the
        // editor.
        QTest::keyClick(size, Qt::Key_Down);
        QCOMPARE(size->value(), 6);
        QCOMPARE(editor.form.TextControl()->font().pointSize(), 6);
        QTest::keyClick(size, Qt::Key_Up);
        QCOMPARE(editor.form.TextControl()->font().pointSize(), 7);
        auto* name = editor.form.findChild<QFontComboBox*>(QStringLiteral("FontName"));
        // Choosing a family must keep the size, 7 from the step up before it.
        name->setCurrentFont(QFont(QStringLiteral("DejaVu Serif")));
        QCOMPARE(editor.form.TextControl()->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(editor.form.TextControl()->font().pointSize(), 7);
    }

    // The font dialog starts with the editor's font and gives it the chosen one.
    void fontDialog() {
        TScriptedDialogs dialogs;
        dialogs.ExpectFont(QFont(QStringLiteral("DejaVu Serif"), 16));
        Editor editor;
        // Taken before the command, since the dialog changes the font; the log holds the font the
        // dialog started with.
        const QFont before = editor.form.TextControl()->font();
        editor.run("EditFontCmd");
        QCOMPARE(dialogs.Log().first().Font, before);
        QCOMPARE(editor.form.TextControl()->font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(editor.form.findChild<QSpinBox*>(QStringLiteral("FontSize"))->value(), 16);
        QVERIFY(dialogs.VerifyDone());
    }

    // A file opened with the read-only box ticked cannot be saved.
    void openReadOnly_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only") << true;
        QTest::newRow("writable") << false;
    }
    void openReadOnly() {
        QFETCH(bool, readOnly);
        const QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("game.txt"), "line 1\nline 2");
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(chosen(path, readOnly));
        Editor editor;
        editor.run("FileOpenCmd");
        QCOMPARE(editor.text(), QStringLiteral("line 1\nline 2"));
        QCOMPARE(editor.form.FileName(), path);
        QVERIFY(!editor.modified());
        QVERIFY(dialogs.Log().first().File.ShowReadOnly);
        // The tick in the dialog decides, not the rights of the file, which the test made the same
        // way in both rows. It locks the text and switches off the three ways to save.
        QCOMPARE(editor.form.TextControl()->isReadOnly(), readOnly);
        QCOMPARE(editor.form.Action("FileSaveCmd")->isEnabled(), !readOnly);
        QCOMPARE(editor.form.Action("FileSaveAsCmd")->isEnabled(), !readOnly);
        QCOMPARE(editor.form.findChild<TNVXBitBtn*>(QStringLiteral("btGetContent"))->isEnabled(), !readOnly);
        QVERIFY(dialogs.VerifyDone());
    }

    // A caller's filter and options replace the form's; empty ones keep them.
    void callersDialogs() {
        TScriptedDialogs dialogs;
        // Default results stand for a dialog left without a file, so only the way it was opened
        // matters here.
        dialogs.ExpectOpenFile(TFileDialogResult()).ExpectOpenFile(TFileDialogResult());
        Editor editor;
        editor.form.SetDialogs({QStringLiteral("Notes|*.not"), {ofHideReadOnly, ofReadOnly}, {}});
        editor.run("FileOpenCmd");
        // An empty set keeps the caller's earlier values and does not go back to the form's own,
        // so the two calls in the log must look alike.
        editor.form.SetDialogs({});
        editor.run("FileOpenCmd");
        for (const TDialogCall& call : dialogs.Log()) {
            QCOMPARE(call.File.NameFilters, QStringList{QStringLiteral("Notes (*.[nN][oO][tT])")});
            QVERIFY(!call.File.ShowReadOnly);
            QVERIFY(call.File.ReadOnly);
        }
        QVERIFY(dialogs.VerifyDone());
    }

    // Unsaved changes are asked about before another text replaces them; Cancel stops there.
    void askBeforeReplacing_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("open") << QStringLiteral("FileOpenCmd");
        QTest::newRow("new") << QStringLiteral("FileNewCmd");
    }
    void askBeforeReplacing() {
        QFETCH(QString, action);
        TScriptedDialogs dialogs;
        // Cancel is the only answer queued: no file dialog may open after it.
        dialogs.ExpectMessage(mrCancel, FTextEditor::MsgDefaultfilename());
        const TErrorRecorder errors;
        Editor editor(QStringLiteral("unsaved"));
        editor.run(action.toLatin1().constData());
        QCOMPARE(editor.text(), QStringLiteral("unsaved"));
        QVERIFY(editor.modified());
        // Cancel is a choice and not an error, so nothing may be reported.
        QCOMPARE(errors.Messages(), QStringList());
        QVERIFY(dialogs.VerifyDone());
    }

    // Yes saves first; when the save does not happen (its name was not given) nothing is replaced.
    void yesWithoutSaveKeepsText() {
        TScriptedDialogs dialogs;
        // The text has no file, so Yes leads to the save dialog, and that one returns no name.
        dialogs.ExpectMessage(mrYes).ExpectSaveFile(TFileDialogResult());
        Editor editor(QStringLiteral("unsaved"));
        editor.run("FileNewCmd");
        QCOMPARE(editor.text(), QStringLiteral("unsaved"));
        QVERIFY(editor.modified());
        QVERIFY(dialogs.VerifyDone());
    }

    // A file dropped on the text or the form opens (the first local one), after the save question.
    void dropFile_data() {
        QTest::addColumn<bool>("onText");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened");
        // -1 means that no question is expected; the editor is then left empty and so unmodified.
        QTest::newRow("on the text") << true << -1 << true;
        QTest::newRow("on the form") << false << -1 << true;
        QTest::newRow("changes dropped") << true << int(mrNo) << true;
        QTest::newRow("cancelled") << true << int(mrCancel) << false;
    }
    void dropFile() {
        QFETCH(bool, onText);
        QFETCH(int, answer);
        QFETCH(bool, opened);
        const QTemporaryDir dir;
        const QString first = writeFile(dir, QStringLiteral("first.txt"), "first file");
        const QString second = writeFile(dir, QStringLiteral("second.txt"), "second file");
        TScriptedDialogs dialogs;
        if (answer >= 0) dialogs.ExpectMessage(answer);
        Editor editor(answer >= 0 ? QStringLiteral("typed") : QString());
        // In a scroll area the viewport gets the drag events, not the text control around it.
        QWidget* target =
            onText ? editor.form.TextControl()->viewport() : static_cast<QWidget*>(&editor.form);
        // The web address comes first and must be passed over, and the second local file is
        // ignored. The drop counts as accepted even in the row where the user cancels.
        QVERIFY(drop(target, {QUrl(QStringLiteral("https://example.org/x.txt")), QUrl::fromLocalFile(first),
                              QUrl::fromLocalFile(second)}));
        QCOMPARE(editor.text(), opened ? QStringLiteral("first file") : QStringLiteral("typed"));
        QCOMPARE(editor.form.FileName(), opened ? first : FTextEditor::MsgDefaultfilename());
        QVERIFY(dialogs.VerifyDone());
    }

    // A dropped text (not a file) is the control's own: it is inserted, nothing is opened.
    void dropText() {
        Editor editor;
        QMimeData mime;
        // Only text and no URL, so the form must leave the drop to the text control.
        mime.setText(QStringLiteral("dropped"));
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor.form.TextControl()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor.form.TextControl()->viewport(), &dropped);
        QCOMPARE(editor.text(), QStringLiteral("dropped"));
        QCOMPARE(editor.form.FileName(), FTextEditor::MsgDefaultfilename());
    }

    // Closing with changes: a save that fails is reported and the form stays open with the text;
    // Cancel keeps it open silently; No lets it close.
    void closeQuery_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("failingSave");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("errors");
        QTest::newRow("failing save") << int(mrYes) << true << false << 1;
        QTest::newRow("cancel") << int(mrCancel) << false << false << 0;
        QTest::newRow("no") << int(mrNo) << false << true << 0;
    }
    void closeQuery() {
        QFETCH(int, answer);
        QFETCH(bool, failingSave);
        QFETCH(bool, closed);
        QFETCH(int, errors);
        const QTemporaryDir dir;
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer);
        const TErrorRecorder recorder;
        Editor editor(QStringLiteral("keep me"));
        // a folder that is gone by the time of the save
        if (failingSave) editor.form.SetFileName(dir.filePath(QStringLiteral("gone/notes.txt")));
        // With a file name set, Yes saves straight to it, without a save dialog. The folder "gone"
        // is not created, so the write fails, and the form has to stay open or the text would be
        // lost.
        editor.run("FileExitCmd");
        QCOMPARE(editor.form.isVisible(), !closed);
        QCOMPARE(editor.text(), QStringLiteral("keep me"));
        QCOMPARE(recorder.Messages().size(), errors);
        if (errors) QVERIFY(recorder.Messages().first().contains(QStringLiteral("notes.txt")));
        QVERIFY(dialogs.VerifyDone());
    }

    // Without changes the form closes without a question.
    void closeUnchanged() {
        // No dialog answers are set up, since an unmodified text raises no question.
        Editor editor;
        editor.run("FileExitCmd");
        QVERIFY(!editor.form.isVisible());
    }

    // Files are read as UTF-8, as their byte-order mark says, or as 8-bit Western text.
    void decodeTextFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9 \xe2\x82\xac") << QStringLiteral("café €");
        // The literal is split because a hex escape takes in all hex digits that follow: unsplit,
        // the c, a and f would join \xbf.
        QTest::newRow("utf-8 with mark") << QByteArray("\xef\xbb\xbf"
                                                       "caf\xc3\xa9")
                                         << QStringLiteral("café");
        QTest::newRow("mark only") << QByteArray("\xef\xbb\xbf") << QString();
        // The length is given because the bytes hold zeros, at which a plain C string would end.
        // The bytes after the mark are 63 00 e9 00, low byte first.
        QTest::newRow("utf-16 le") << QByteArray("\xff\xfe"
                                                 "c\0\xe9\0",
                                                 6)
                                   << QStringLiteral("cé");
        QTest::newRow("utf-16 be") << QByteArray("\xfe\xff\0c\0\xe9", 6) << QStringLiteral("cé");
        // e9 followed by a space is not valid UTF-8, so the 8-bit reading applies. 80, 93 and 94
        // give the euro sign and quotation marks, which is Windows-1252; in Latin-1 they are
        // control codes.
        QTest::newRow("western 8-bit")
            << QByteArray("caf\xe9 \x80 \x93ok\x94") << QStringLiteral("café € “ok”");
        // \r\n is one break: converted one by one, the two characters would give an empty line in
        // between.
        QTest::newRow("windows breaks") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n");
        QTest::newRow("old mac breaks") << QByteArray("a\rb") << QStringLiteral("a\nb");
    }
    void decodeTextFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(FTextEditorBase::DecodeTextFile(bytes), text);
    }

    // An 8-bit file opened and saved again is written as UTF-8, without a mark.
    void savedAsUtf8() {
        const QTemporaryDir dir;
        const QString path = writeFile(dir, QStringLiteral("old.txt"), "caf\xe9\r\nline");
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(chosen(path));
        Editor editor;
        editor.run("FileOpenCmd");
        QCOMPARE(editor.text(), QStringLiteral("café\nline"));
        // The caret is at the start after opening, so the x lands in front. The name is known from
        // the open, so Save asks nothing.
        QTest::keyClicks(editor.form.TextControl(), QStringLiteral("x"));
        editor.run("FileSaveCmd");
        // e9 has become c3 a9, no mark comes first, and the break is a bare \n: the file's \r is
        // not restored.
        QCOMPARE(fileBytes(path), QByteArray("xcaf\xc3\xa9\nline"));
        QVERIFY(dialogs.VerifyDone());
    }

    // A file that cannot be read is reported and leaves the editor as it was.
    void openMissingFile() {
        const QTemporaryDir dir;
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(chosen(dir.filePath(QStringLiteral("missing.txt"))));
        const TErrorRecorder errors;
        Editor editor;
        // setPlainText leaves the document unmodified, so no save question comes before the open
        // dialog.
        editor.form.TextControl()->setPlainText(QStringLiteral("kept"));
        editor.run("FileOpenCmd");
        QCOMPARE(editor.text(), QStringLiteral("kept"));
        QCOMPARE(editor.form.FileName(), FTextEditor::MsgDefaultfilename());
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY(errors.Messages().first().contains(QStringLiteral("missing.txt")));
        QVERIFY(dialogs.VerifyDone());
    }

    // Cut and Copy follow the selection, Undo the editor's history, Paste the clipboard.
    void editActions() {
        Editor editor;
        QVERIFY(!editor.form.Action("EditCutCmd")->isEnabled());
        QVERIFY(!editor.form.Action("EditCopyCmd")->isEnabled());
        QVERIFY(!editor.form.Action("EditUndoCmd")->isEnabled());
        QTest::keyClicks(editor.form.TextControl(), QStringLiteral("press"));
        QVERIFY(editor.form.Action("EditUndoCmd")->isEnabled());
        editor.form.TextControl()->selectAll();
        QVERIFY(editor.form.Action("EditCutCmd")->isEnabled());
        QVERIFY(editor.form.Action("EditCopyCmd")->isEnabled());
        editor.run("EditCutCmd");
        QCOMPARE(editor.text(), QString());
        // The cut removed the selection, so Cut goes off again, while its text is now there to
        // paste. Paste is not checked earlier, because the clipboard may hold something from
        // before the test.
        QVERIFY(!editor.form.Action("EditCutCmd")->isEnabled());
        QVERIFY(editor.form.Action("EditPasteCmd")->isEnabled());
        editor.run("EditPasteCmd");
        editor.run("EditPasteCmd");
        QCOMPARE(editor.text(), QStringLiteral("presspress"));
        // Undo takes back the second paste alone, so each paste is a step of its own.
        editor.run("EditUndoCmd");
        QCOMPARE(editor.text(), QStringLiteral("press"));
    }
};

// The macro writes main(), and the moc file below holds the code that Q_OBJECT needs.
QTEST_MAIN(tst_FTextEditor)
#include "tst_FTextEditor.moc"
