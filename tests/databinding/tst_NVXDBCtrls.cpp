#include "databinding/controls/NVXDBCtrls.h"

#include "DBCtrlsForm.h"
#include "core/NVLibMessages.h"
#include "platform/Exceptions.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

// An edit over one field of the players' form.
struct EditForm : TDBCtrlsForm {
    TNVXDBEdit* edit;
    explicit EditForm(const char* field = "Name") : edit(new TNVXDBEdit(&form)) {
        edit->setObjectName(QStringLiteral("edName"));
        edit->setGeometry(8, 24, 140, 24);
        edit->SetDataSource(&source);
        edit->SetDataField(QString::fromLatin1(field));
    }
};

// Shows "<text>" for display and the bare text for editing, so the two can be told apart.
void bracketDisplay(TField* field) {
    field->OnGetText = [](TField* sender, QString& text, bool displayText) {
        text = sender->AsString();
        if (displayText) text = u'<' + text + u'>';
    };
}

} // namespace

class TestNVXDBEdit : public QObject {
    Q_OBJECT
private slots:
    // Unfocused the edit shows the display text, focused the edit text, and it follows the cursor.
    void loadsDisplayAndEditText() {
        EditForm f;
        bracketDisplay(f.Field("Name"));
        f.ds.First();
        QCOMPARE(f.edit->text(), QStringLiteral("<Ann>"));
        f.Show(f.edit);
        QCOMPARE(f.edit->text(), QStringLiteral("Ann"));
        f.Leave();
        QCOMPARE(f.edit->text(), QStringLiteral("<Ann>"));
        f.ds.Next();
        QCOMPARE(f.edit->text(), QStringLiteral("<Bob>"));
        f.edit->SetDataField(QString());
        QCOMPARE(f.edit->text(), QString());
    }

    // A value only shown, longer than its box, is shown from its beginning.
    void aLongReadOnlyValueShowsItsBeginning() {
        EditForm f;
        f.edit->setFixedWidth(30);
        f.edit->SetReadOnly(true);
        bracketDisplay(f.Field("Name"));
        f.ds.First();
        QCOMPARE(f.edit->text(), QStringLiteral("<Ann>"));
        QCOMPARE(f.edit->cursorPosition(), 0);
        f.ds.Next();
        QCOMPARE(f.edit->text(), QStringLiteral("<Bob>"));
        QCOMPARE(f.edit->cursorPosition(), 0);
    }

    // A value only shown, longer than its box, ends in "…" and its tooltip tells it whole, not the
    // field's name; with the focus in it, it is shown whole to be scrolled and copied. A value that can be
    // typed in is shown as Qt shows it, its tooltip its own.
    void aCutValueOnlyShownEndsInAnEllipsis_data() {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("only shown") << true;
        QTest::newRow("typed in") << false;
    }
    void aCutValueOnlyShownEndsInAnEllipsis() {
        QFETCH(bool, readOnly);
        EditForm f;
        f.ds.Edit();
        f.Field("Name")->SetAsString(QStringLiteral("Maximilian"));
        f.ds.Post();
        f.edit->setFixedWidth(50);
        f.edit->setToolTip(QStringLiteral("Name"));
        f.edit->SetReadOnly(readOnly);
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        const auto hint = [&f] {
            const QPoint at = f.edit->rect().center();
            QHelpEvent hover(QEvent::ToolTip, at, f.edit->mapToGlobal(at));
            QApplication::sendEvent(f.edit, &hover);
            const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
            QToolTip::hideText();
            return text;
        };
        QCOMPARE(f.edit->displayText(), QStringLiteral("Maximilian"));
        if (!readOnly) {
            QCOMPARE(f.edit->ShownText(), QStringLiteral("Maximilian"));
            QCOMPARE(hint(), QStringLiteral("Name"));
            return;
        }
        const QString shown = f.edit->ShownText();
        QVERIFY2(shown.endsWith(QChar(0x2026)) && QStringLiteral("Maximilian").startsWith(shown.chopped(1)),
                 qPrintable(shown));
        QVERIFY(f.edit->fontMetrics().horizontalAdvance(shown) < f.edit->width());
        QCOMPARE(hint(), QStringLiteral("Maximilian"));
        f.Show(f.edit);
        QCOMPARE(f.edit->ShownText(), QStringLiteral("Maximilian"));
        f.Leave();
        QCOMPARE(f.edit->ShownText(), shown);
        // a value that fits keeps the edit's own hint
        f.ds.Next();
        QCOMPARE(f.edit->ShownText(), QStringLiteral("Bob"));
        QCOMPARE(hint(), QStringLiteral("Name"));
    }

    // A string field's size caps the length; other fields leave Qt's own limit and align as the field.
    void maxLengthAndAlignment() {
        EditForm name;
        QCOMPARE(name.edit->maxLength(), 10);
        QVERIFY(name.edit->alignment() & Qt::AlignLeft);
        EditForm age("Age");
        QCOMPARE(age.edit->maxLength(), 32767);
        QVERIFY(age.edit->alignment() & Qt::AlignRight);
        age.Show(age.edit);
        age.edit->end(false);
        QTest::keyClicks(age.edit, QStringLiteral("123456789012"));
        QCOMPARE(age.edit->text().size(), 14);
        name.Show(name.edit);
        name.edit->end(false);
        QTest::keyClicks(name.edit, QStringLiteral("abcdefghijkl"));
        QCOMPARE(name.edit->text(), QStringLiteral("Annabcdefg"));
    }

    // The field's mask lays out the text while the edit is typed in (the first key, which puts the
    // record in edit state, must not move the cursor); leaving hands the field the mask's value, literals
    // kept or left out as the mask says, a space for each empty place, and nothing for a mask with no
    // place filled. Unfocused, the edit
    // shows the field's display text and has no mask.
    void editMask_data() {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("keeps literals") << "00-00;1;_"
                                        << "1234"
                                        << "12-34"
                                        << "12-34"
                                        << "12-34";
        QTest::newRow("drops literals") << "00-00;0;_"
                                        << "1234"
                                        << "12-34"
                                        << "1234"
                                        << "12-34";
        QTest::newRow("literal typed") << "00-00;1;_"
                                       << "12-34"
                                       << "12-34"
                                       << "12-34"
                                       << "12-34";
        QTest::newRow("letter refused by place") << "00-00;1;_"
                                                 << "1a234"
                                                 << "12-34"
                                                 << "12-34"
                                                 << "12-34";
        QTest::newRow("letters upper-cased") << ">LL-0;1;_"
                                             << "ab7"
                                             << "AB-7"
                                             << "AB-7"
                                             << "AB-7";
        QTest::newRow("partly filled") << "00-00;1;_"
                                       << "12"
                                       << "12-__"
                                       << "12-  "
                                       << "12-__";
        QTest::newRow("nothing filled") << "00-00;1;_"
                                        << ""
                                        << "__-__"
                                        << ""
                                        << "__-__";
    }
    void editMask() {
        QFETCH(QString, mask);
        QFETCH(QString, typed);
        QFETCH(QString, focused);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        EditForm f("Role");
        f.Field("Role")->SetEditMask(mask);
        f.ds.Next();
        QVERIFY(f.edit->inputMask().isEmpty());
        f.Show(f.edit);
        f.edit->home(false);
        QTest::keyClicks(f.edit, typed);
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QCOMPARE(f.edit->displayText(), focused);
        f.Leave();
        QCOMPARE(f.Field("Role")->AsString(), stored);
        QVERIFY(f.edit->inputMask().isEmpty());
        QCOMPARE(f.edit->text(), shown);
    }

    // Esc under a mask shows the field's value laid out again, and typing starts over from there; a
    // character the field itself refuses beeps before the record is put in edit state.
    void editMaskEscapeAndRefusal() {
        EditForm f("Role");
        f.Field("Role")->SetEditMask(QStringLiteral("00-00;0;_"));
        f.Field("Role")->SetValidChars(QStringLiteral("0123456789"));
        f.ds.Next();
        f.Show(f.edit);
        f.edit->home(false);
        QTest::keyClicks(f.edit, QStringLiteral("x"));
        QCOMPARE(f.ds.State(), dsBrowse);
        QCOMPARE(f.edit->displayText(), QStringLiteral("__-__"));
        QTest::keyClicks(f.edit, QStringLiteral("12"));
        QCOMPARE(f.edit->displayText(), QStringLiteral("12-__"));
        QTest::keyClick(f.edit, Qt::Key_Escape);
        QCOMPARE(f.edit->displayText(), QStringLiteral("__-__"));
        QVERIFY(!f.edit->Binding().DataLink().Modified());
        f.edit->home(false);
        QTest::keyClicks(f.edit, QStringLiteral("5678"));
        QCOMPARE(f.edit->displayText(), QStringLiteral("56-78"));
        f.Leave();
        QCOMPARE(f.Field("Role")->AsString(), QStringLiteral("5678"));
        QCOMPARE(f.edit->text(), QStringLiteral("56-78"));
    }

    // Typing puts the record in edit state; leaving hands the text to the field, and a post while the
    // edit still has the focus collects it too.
    void typingReachesTheField() {
        EditForm f;
        f.Show(f.edit);
        QCOMPARE(f.ds.State(), dsBrowse);
        f.edit->end(false);
        QTest::keyClicks(f.edit, QStringLiteral("ie"));
        QCOMPARE(f.ds.State(), dsEdit);
        QCOMPARE(f.edit->text(), QStringLiteral("Annie"));
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Ann"));
        f.Leave();
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Annie"));

        f.edit->setFocus(Qt::TabFocusReason);
        f.edit->end(false);
        QTest::keyClick(f.edit, Qt::Key_Backspace);
        f.ds.Post();
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Anni"));
        QCOMPARE(f.ds.State(), dsBrowse);
    }

    // Esc takes the typed text back; the record stays in edit state and the field keeps its value.
    void escapeResets() {
        EditForm f;
        f.Show(f.edit);
        f.edit->end(false);
        QTest::keyClicks(f.edit, QStringLiteral("xyz"));
        QTest::keyClick(f.edit, Qt::Key_Escape);
        QCOMPARE(f.edit->text(), QStringLiteral("Ann"));
        QVERIFY(!f.edit->Binding().DataLink().Modified());
        f.Leave();
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Ann"));
    }

    // A character the field refuses is dropped; the record is not even put in edit state.
    void refusedCharacter() {
        EditForm f("Age");
        f.Show(f.edit);
        f.edit->end(false);
        QTest::keyClicks(f.edit, QStringLiteral("x"));
        QCOMPARE(f.edit->text(), QStringLiteral("31"));
        QCOMPARE(f.ds.State(), dsBrowse);
        QTest::keyClicks(f.edit, QStringLiteral("5"));
        QCOMPARE(f.edit->text(), QStringLiteral("315"));
    }

    // Keys that change the text need a record that can be edited: without AutoEdit a browsing record
    // keeps its text (Delete included); a read-only control never changes.
    void keysNeedEditState_data() {
        QTest::addColumn<bool>("autoEdit");
        QTest::addColumn<bool>("startEdit");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("delete, auto edit") << true << false << false << int(Qt::Key_Delete) << "nn";
        QTest::newRow("delete, browse without auto edit")
            << false << false << false << int(Qt::Key_Delete) << "Ann";
        QTest::newRow("delete, in edit without auto edit")
            << false << true << false << int(Qt::Key_Delete) << "nn";
        QTest::newRow("letter, browse without auto edit")
            << false << false << false << int(Qt::Key_Z) << "Ann";
        QTest::newRow("letter, read-only control") << true << false << true << int(Qt::Key_Z) << "Ann";
        QTest::newRow("backspace, read-only control")
            << true << true << true << int(Qt::Key_Backspace) << "Ann";
        QTest::newRow("letter, auto edit") << true << false << false << int(Qt::Key_Z) << "zAnn";
    }
    void keysNeedEditState() {
        QFETCH(bool, autoEdit);
        QFETCH(bool, startEdit);
        QFETCH(bool, readOnly);
        QFETCH(int, key);
        QFETCH(QString, expected);
        EditForm f;
        f.source.SetAutoEdit(autoEdit);
        f.edit->SetReadOnly(readOnly);
        if (startEdit) f.ds.Edit();
        f.Show(f.edit);
        f.edit->home(false);
        QTest::keyClick(f.edit, Qt::Key(key), Qt::NoModifier);
        QCOMPARE(f.edit->text(), expected);
        if (expected == u"Ann" && !startEdit) QCOMPARE(f.ds.State(), dsBrowse);
    }

    // A field that refuses the text on leaving: the error goes to the reporter, the edit keeps the
    // focus and the text, and nothing leaves the handler.
    void failingExit() {
        EditForm f;
        TErrorRecorder errors;
        f.Field("Name")->OnValidate = [](TField* field) {
            if (field->AsString().startsWith(u'X')) throw EDatabaseError(QStringLiteral("No X names"));
        };
        f.Show(f.edit);
        f.edit->selectAll();
        QTest::keyClicks(f.edit, QStringLiteral("Xena"));
        f.Leave();
        QCOMPARE(errors.Messages(), QStringList{QStringLiteral("No X names")});
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(f.edit->text(), QStringLiteral("Xena"));
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Ann"));

        QTest::keyClick(f.edit, Qt::Key_Escape);
        f.Leave();
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY(f.other->hasFocus());
    }

    // A text the field cannot convert fails the same way.
    void unconvertibleText() {
        EditForm f("Age");
        TErrorRecorder errors;
        f.Show(f.edit);
        f.edit->selectAll();
        QTest::keyClicks(f.edit, QStringLiteral("1-2"));
        f.Leave();
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY(f.edit->hasFocus());
        QCOMPARE(f.Field("Age")->AsInteger(), 31);
    }

    void isEmpty() {
        EditForm f;
        QVERIFY(!f.edit->IsEmpty());
        f.ds.Next();
        f.edit->SetDataField(QStringLiteral("Role"));
        QVERIFY(f.edit->IsEmpty());
        f.edit->SetDataField(QString());
        QVERIFY(f.edit->IsEmpty());
        QVERIFY(f.edit->property("IsEmpty").toBool());
    }

    // Commands that must change the field refuse before anything is asked of the user.
    void checkEdit() {
        EditForm f;
        f.source.SetAutoEdit(false);
        try {
            f.edit->Binding().CheckEdit(true);
            QFAIL("a read-only control was accepted");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), NVLibMessages::MsgErrReadonlyField());
        }
        try {
            f.edit->Binding().CheckEdit(false);
            QFAIL("a browsing record was accepted");
        } catch (const EDatabaseError& e) {
            QCOMPARE(e.Message(), NVLibMessages::MsgErrNoEditingDataset());
        }
        f.source.SetAutoEdit(true);
        f.edit->Binding().CheckEdit(false);
        QCOMPARE(f.ds.State(), dsEdit);
    }

    // The focus goes to the edit when the dataset asks for its field.
    void focusControl() {
        EditForm f;
        f.Show(f.other);
        f.Field("Name")->FocusControl();
        QVERIFY(f.edit->hasFocus());
    }
};

QTEST_MAIN(TestNVXDBEdit)
#include "tst_NVXDBCtrls.moc"
