/*
 * Exercises the plain and rich memo controls from typing and menu commands through to the field,
 * with file dialogs and text editors replaced by scripted ones. MemoForm binds a memo to Notes and
 * reaches its commands by menu position; ScriptedEditor installs an editor and removes it again
 * when destroyed. Expected dialogs have to be queued before a command is triggered. Typed text
 * waits in the control until the focus leaves or the record is posted, while a loaded file or a
 * confirmed editor reaches the field at once.
 */
#include "databinding/controls/NVXDBCtrlsMemo.h"

#include "DBCtrlsForm.h"
#include "common/ScriptedDialogs.h"
#include "controls/editors/FTextEditorBase.h"
#include "core/NVCommonMessages.h"
#include "core/NVLibMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

struct MemoForm : TDBCtrlsForm {
    TNVXDBMemo* memo;
    MemoForm() : memo(new TNVXDBMemo(&form)) {
        memo->setObjectName(QStringLiteral("mmNotes"));
        memo->setGeometry(8, 24, 200, 100);
        memo->SetDataSource(&source);
        memo->SetDataField(QStringLiteral("Notes"));
    }
    // Positions in the menu: 0 loads, 1 saves, 2 shows and 3 deletes the content. The tests depend
    // on this order, which contentMenu checks through the captions.
    QAction* command(int index) { return memo->PopupMenu()->actions().at(index); }
};

// QVERIFY returns from this helper alone: after a failed open the failure is recorded, but the
// calling test goes on. The file is closed, and so flushed, when it goes out of scope.
void writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Installs a text editor for the test's lifetime that answers `confirmed` with `result` as the text,
// remembering the caption and text it was given.
struct ScriptedEditor {
    // Both stay null until the editor is called, so a null caption shows that it never opened.
    QString given, caption;
    ScriptedEditor(bool confirmed, const QString& result) {
        // The installed function keeps a pointer to this object, so the object can be neither
        // copied nor left installed after its end.
        NVXDBCtrls::SetTextEditor(
            [this, confirmed, result](QString& text, const QFont&, const QString& title) {
                given = text;
                caption = title;
                // The text is passed in and out by reference; on cancel it stays as given and the
                // return value reports the refusal.
                if (confirmed) text = result;
                return confirmed;
            });
    }
    ~ScriptedEditor() { NVXDBCtrls::SetTextEditor({}); }
    ScriptedEditor(const ScriptedEditor&) = delete;
    ScriptedEditor& operator=(const ScriptedEditor&) = delete;
};

} // namespace

class TestNVXDBMemo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TScriptedDialogs::InstallProgramWide(); }

    void decodeTextFile_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("utf-8") << QByteArray("Citt\xC3\xA0\nok") << QStringLiteral("Città\nok");
        QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBFok") << QStringLiteral("ok");
        // The length is given because the text contains zero bytes, at which the constructor would
        // otherwise stop: FF FE, then 6F 00 and 6B 00, six bytes for two letters.
        QTest::newRow("utf-16 le with mark") << QByteArray("\xFF\xFEo\0k\0", 6) << QStringLiteral("ok");
        QTest::newRow("utf-16 be with mark") << QByteArray("\xFE\xFF\0o\0k", 6) << QStringLiteral("ok");
        // E0 followed by a space is not valid UTF-8, so the bytes have to be read as code page
        // 1252, where E0 is à and 80 is €.
        QTest::newRow("code page 1252") << QByteArray("Citt\xE0 \x80") << QStringLiteral("Città €");
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void decodeTextFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(FTextEditorBase::DecodeTextFile(bytes), expected);
    }

    // Typing goes to the field on leaving; Esc takes it back; a browsing record without AutoEdit takes
    // no key.
    void typing() {
        MemoForm f;
        f.Show(f.memo);
        QTest::keyClicks(f.memo, QStringLiteral("Fast"));
        QTest::keyClick(f.memo, Qt::Key_Return);
        QTest::keyClicks(f.memo, QStringLiteral("left"));
        // Typing has started the edit, but the text is handed to the field by the Leave that
        // follows.
        QCOMPARE(f.ds.State(), dsEdit);
        f.Leave();
        QCOMPARE(f.Field("Notes")->AsString(), QStringLiteral("Fast\nleft"));
        f.memo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.memo, QStringLiteral("xx"));
        QTest::keyClick(f.memo, Qt::Key_Escape);
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("Fast\nleft"));
        // Ends the edit state. Without this the record would still be open for editing and the
        // AutoEdit check below would prove nothing.
        f.ds.Post();

        f.source.SetAutoEdit(false);
        QTest::keyClicks(f.memo, QStringLiteral("yy"));
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("Fast\nleft"));
        QCOMPARE(f.ds.State(), dsBrowse);
    }

    // The content menu holds the four commands in order, with icons; a menu of the form's own replaces it.
    void contentMenu() {
        MemoForm f;
        const QList<QAction*> actions = f.memo->PopupMenu()->actions();
        QCOMPARE(actions.size(), 4);
        const QStringList captions = {NVCommonMessages::MsgLoadFromFile(), NVCommonMessages::MsgSaveToFile(),
                                      NVCommonMessages::MsgShowContent(),
                                      NVCommonMessages::MsgDeleteContent()};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(actions.at(i)->text(), captions.at(i));
            QVERIFY(!actions.at(i)->icon().isNull());
        }
        const QString renderDir = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (!renderDir.isEmpty()) {
            // The menu has never been shown, so it needs a size before it can be grabbed.
            f.memo->PopupMenu()->adjustSize();
            QVERIFY(f.memo->PopupMenu()->grab().save(renderDir + QStringLiteral("/NVXEditorPopUpMenu.png")));
        }
        // QPointer turns null when its object is deleted, which lets the last check prove that the
        // replaced menu is destroyed at once and not merely detached.
        QPointer<QMenu> content = f.memo->PopupMenu();
        auto* own = new QMenu(&f.form);
        f.memo->SetPopupMenu(own);
        QCOMPARE(f.memo->PopupMenu(), own);
        QVERIFY(content.isNull());
    }

    // Loading a file reads it into the field through the open dialog.
    void loadFromFile() {
        MemoForm f;
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("notes.txt"));
        // A lone E0 at the end is not valid UTF-8, so loading has to go through the code page 1252
        // reading as well.
        writeFile(name, QByteArray("Citt\xE0"));
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({name}));
        f.memo->SetInitialDir(dir.path());
        f.command(0)->trigger();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Log().at(0).File.InitialDir, dir.path());
        QCOMPARE(f.Field("Notes")->AsString(), QStringLiteral("Città"));
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("Città"));
        // The command opens the edit by itself and leaves posting to the user.
        QCOMPARE(f.ds.State(), dsEdit);
    }

    // Commands that change the field refuse a read-only control and a record that cannot be edited,
    // before any dialog or editor opens; the error goes to the reporter.
    void refusals_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("message");
        const QString readOnly = NVLibMessages::MsgErrReadonlyField();
        const QString noEdit = NVLibMessages::MsgErrNoEditingDataset();
        QTest::newRow("load, read-only") << 0 << true << readOnly;
        QTest::newRow("load, no edit state") << 0 << false << noEdit;
        QTest::newRow("show, read-only") << 2 << true << readOnly;
        QTest::newRow("delete, read-only") << 3 << true << readOnly;
        QTest::newRow("delete, no edit state") << 3 << false << noEdit;
    }
    void refusals() {
        QFETCH(int, command);
        QFETCH(bool, readOnly);
        QFETCH(QString, message);
        MemoForm f;
        f.ds.Edit();
        f.Field("Notes")->SetAsString(QStringLiteral("kept"));
        f.ds.Post();
        // With AutoEdit off and the record posted, a command has no way into edit state. This also
        // holds in the read-only rows, so their message shows that read-only is checked before the
        // edit state.
        f.source.SetAutoEdit(false);
        f.memo->SetReadOnly(readOnly);
        TErrorRecorder errors;
        // Would confirm a changed text if it were opened, so a command that got past the refusal
        // would show up in the memo and the field.
        ScriptedEditor editor(true, QStringLiteral("changed"));
        TScriptedDialogs dialogs;
        f.command(command)->trigger();
        QCOMPARE(errors.Messages(), QStringList{message});
        QVERIFY(dialogs.Log().isEmpty());
        QVERIFY(editor.caption.isNull());
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("kept"));
        QCOMPARE(f.Field("Notes")->AsString(), QStringLiteral("kept"));
    }

    // Saving writes the text as UTF-8 without a mark, with the extension the form asks for.
    void saveToFile() {
        MemoForm f;
        f.ds.Edit();
        f.Field("Notes")->SetAsString(QStringLiteral("Città"));
        // The handler answers with a leading dot, while the dialog is expected to get the
        // extension without it: .md becomes md.
        f.memo->OnGetTextFileExt = [](TField* field) {
            return field->FieldName() == u"Notes" ? QStringLiteral(".md") : QString();
        };
        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("out.md"));
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({name}));
        f.command(1)->trigger();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Log().at(0).File.DefaultExt, QStringLiteral("md"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Five characters give six bytes, as à takes the two bytes C3 A0.
        QCOMPARE(file.readAll(), QByteArray("Citt\xC3\xA0"));
    }

    // Show content hands the text to the editor under the field's label; a confirmed edit reaches the
    // field, a cancelled one changes nothing.
    void showContent() {
        MemoForm f;
        // Differs from the field name Notes, so the caption check can tell the label from the
        // name.
        f.Field("Notes")->SetDisplayLabel(QStringLiteral("Scouting notes"));
        {
            // The block ends this editor, and with it the installation, before the next one is
            // installed.
            ScriptedEditor editor(false, QStringLiteral("ignored"));
            f.command(2)->trigger();
            QCOMPARE(editor.caption, QStringLiteral("Scouting notes"));
            QCOMPARE(f.ds.State(), dsBrowse);
        }
        ScriptedEditor editor(true, QStringLiteral("Long range"));
        f.command(2)->trigger();
        // Read without leaving the control or posting: a confirmed edit goes straight into the
        // field.
        QCOMPARE(f.Field("Notes")->AsString(), QStringLiteral("Long range"));
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("Long range"));
    }

    // Delete content empties the control as typing would; the field takes it at the post.
    void deleteContent() {
        MemoForm f;
        f.ds.Edit();
        f.Field("Notes")->SetAsString(QStringLiteral("old"));
        f.ds.Post();
        f.command(3)->trigger();
        QCOMPARE(f.memo->toPlainText(), QString());
        QCOMPARE(f.ds.State(), dsEdit);
        // The focus never leaves the memo here, so the post itself has to collect the emptied text
        // from the control.
        f.ds.Post();
        QVERIFY(f.Field("Notes")->AsString().isEmpty());
        QVERIFY(f.memo->IsEmpty());
    }

    // The rich edit shows RTF formatted and other text plain, hands RTF to the field, to files and to its
    // editor, and is empty when it shows only blanks.
    void richEdit() {
        // The steps build on one another: the plain x left in the field becomes Zonex by typing,
        // is given to the editor as RTF, and the editor's answer is what gets saved and finally
        // deleted.
        TDBCtrlsForm f;
        auto* rich = new TNVXDBRichEdit(&f.form);
        rich->setGeometry(8, 24, 200, 100);
        rich->SetDataSource(&f.source);
        rich->SetDataField(QStringLiteral("Notes"));
        f.ds.Edit();
        f.Field("Notes")->SetAsString(QStringLiteral("{\\rtf1\\ansi {\\b Bold} text}"));
        QCOMPARE(rich->toPlainText(), QStringLiteral("Bold text"));
        QTextCursor cursor(rich->document());
        // A cursor reports the format of the character before it, so position 2 asks about the o
        // of Bold.
        cursor.setPosition(2);
        QCOMPARE(cursor.charFormat().fontWeight(), int(QFont::Bold));
        // Braces and a control word without the RTF header are ordinary text and appear as
        // written.
        f.Field("Notes")->SetAsString(QStringLiteral("plain {\\b}"));
        QCOMPARE(rich->toPlainText(), QStringLiteral("plain {\\b}"));
        f.Field("Notes")->SetAsString(QStringLiteral(" \n\t\n"));
        QVERIFY(rich->IsEmpty());
        f.Field("Notes")->SetAsString(QStringLiteral("x"));
        QVERIFY(!rich->IsEmpty());

        f.Show(rich);
        QTest::keyClicks(rich, QStringLiteral("Zone"));
        f.Leave();
        // The field held plain text before; once edited in this control it is stored as RTF.
        QVERIFY(f.Field("Notes")->AsString().startsWith(QStringLiteral("{\\rtf")));
        QCOMPARE(rich->toPlainText(), QStringLiteral("Zonex"));

        QString given;
        // The function refers to the local variable given, so it is removed again right after its
        // one use.
        NVXDBCtrls::SetRichTextEditor([&given](QString& rtf, const QString&) {
            given = rtf;
            rtf = QStringLiteral("{\\rtf1 Edited}");
            return true;
        });
        // The getter returns the command as a callable, and the second pair of parentheses runs it
        // without going through a menu.
        rich->GetShowContentEvent()();
        NVXDBCtrls::SetRichTextEditor({});
        QVERIFY(given.contains(QStringLiteral("Zonex")));
        // The field holds the editor's RTF to the letter, not a version rewritten by the control.
        QCOMPARE(f.Field("Notes")->AsString(), QStringLiteral("{\\rtf1 Edited}"));
        QCOMPARE(rich->toPlainText(), QStringLiteral("Edited"));

        QTemporaryDir dir;
        const QString name = dir.filePath(QStringLiteral("notes.rtf"));
        TScriptedDialogs dialogs;
        dialogs.ExpectSaveFile(TScriptedDialogs::Chosen({name}));
        rich->GetSaveToFileEvent()();
        QVERIFY(dialogs.VerifyDone());
        // No extension handler is set on this control, so rtf is its own default.
        QCOMPARE(dialogs.Log().at(0).File.DefaultExt, QStringLiteral("rtf"));
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("{\\rtf"));

        rich->GetDeleteContentEvent()();
        f.ds.Post();
        // An emptied rich edit must give an empty string, not the RTF of an empty document.
        QCOMPARE(f.Field("Notes")->AsString(), QString());
    }
};

QTEST_MAIN(TestNVXDBMemo)
#include "tst_NVXDBCtrlsMemo.moc"
