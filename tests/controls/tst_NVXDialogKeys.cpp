#include "controls/base/NVXDialogKeys.h"

#include "DialogButton.h"
#include "common/ErrorRecorder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A form as the program builds them: an edit, a multi-line editor and three buttons, "OK" the
// default, "Other" a plain one and "Cancel" the cancel button; either a dialog or a main window.
struct TForm {
    std::unique_ptr<QWidget> window;
    QLineEdit* edit = nullptr;
    QPlainTextEdit* memo = nullptr;
    TDialogButton* ok = nullptr;
    TDialogButton* other = nullptr;
    TDialogButton* cancel = nullptr;
    QStringList clicks;

    explicit TForm(const QString& kind) {
        QWidget* client;
        if (kind == QLatin1String("dialog")) {
            window = std::make_unique<TNVXDialog>();
            client = window.get();
        } else {
            auto* main = new QMainWindow;
            window.reset(main);
            client = new QWidget(main);
            main->setCentralWidget(client);
        }
        window->setObjectName(kind);
        edit = new QLineEdit(client);
        memo = new QPlainTextEdit(client);
        auto* buttons = new QWidget(client); // buttons need not be children of the window
        ok = new TDialogButton(QStringLiteral("OK"), buttons);
        other = new TDialogButton(QStringLiteral("Other"), buttons);
        cancel = new TDialogButton(QStringLiteral("Cancel"), buttons);
        ok->Default = true;
        ok->ModalResult = mrOk;
        cancel->Cancel = true;
        cancel->ModalResult = mrCancel;
        auto* row = new QHBoxLayout(buttons);
        for (TDialogButton* button : {ok, other, cancel}) {
            row->addWidget(button);
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, button] { clicks << button->objectName(); });
        }
        auto* column = new QVBoxLayout(client);
        column->addWidget(edit);
        column->addWidget(memo);
        column->addWidget(buttons);
    }

    bool Show() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    QWidget* Named(const QString& name) const { return window->findChild<QWidget*>(name); }
};

// Gives focus the focus and presses the key there, as a user would.
void press(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);
    QTest::keyClick(focus, Qt::Key(key), modifiers);
}

} // namespace

class tst_NVXDialogKeys : public QObject {
    Q_OBJECT
private slots:
    void enterAndEscClickTheFormsButtons_data();
    void enterAndEscClickTheFormsButtons();
    void aDisabledButtonTakesTheKeyAHiddenOneLetsItGo_data();
    void aDisabledButtonTakesTheKeyAHiddenOneLetsItGo();
    void defaultAndCancelMayChangeAtRunTime();
    void theKeysEndTheDialogWithTheButtonsResult_data();
    void theKeysEndTheDialogWithTheButtonsResult();
    void eachWindowAnswersWithItsOwnButtons();
    void aClickThatThrowsIsReportedAndTheKeyTaken();
};

void tst_NVXDialogKeys::enterAndEscClickTheFormsButtons_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clicked");
    const int none = Qt::NoModifier;
    for (const char* form : {"dialog", "main"}) {
        QTest::addRow("%s: Enter on the edit", form) << form << "edit" << int(Qt::Key_Return) << none << "OK";
        QTest::addRow("%s: keypad Enter on the edit", form)
            << form << "edit" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "OK";
        QTest::addRow("%s: Shift+Enter", form)
            << form << "edit" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << "";
        QTest::addRow("%s: Ctrl+Enter", form)
            << form << "edit" << int(Qt::Key_Return) << int(Qt::ControlModifier) << "";
        QTest::addRow("%s: Alt+Enter", form)
            << form << "edit" << int(Qt::Key_Return) << int(Qt::AltModifier) << "";
        QTest::addRow("%s: the editor keeps Enter", form)
            << form << "memo" << int(Qt::Key_Return) << none << "";
        QTest::addRow("%s: Enter on a focused button", form)
            << form << "Other" << int(Qt::Key_Return) << none << "Other";
        QTest::addRow("%s: keypad Enter on the focused cancel button", form)
            << form << "Cancel" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << "Cancel";
        QTest::addRow("%s: Esc on the edit", form)
            << form << "edit" << int(Qt::Key_Escape) << none << "Cancel";
        QTest::addRow("%s: Esc on the editor", form)
            << form << "memo" << int(Qt::Key_Escape) << none << "Cancel";
        QTest::addRow("%s: Esc on the default button", form)
            << form << "OK" << int(Qt::Key_Escape) << none << "Cancel";
        QTest::addRow("%s: Shift+Esc", form)
            << form << "edit" << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << "";
    }
}

void tst_NVXDialogKeys::enterAndEscClickTheFormsButtons() {
    QFETCH(QString, form);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clicked);

    TForm f(form);
    f.edit->setObjectName(QStringLiteral("edit"));
    f.memo->setObjectName(QStringLiteral("memo"));
    QVERIFY(f.Show());
    press(f.Named(focus), key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.clicks, clicked.isEmpty() ? QStringList() : QStringList{clicked});
    if (focus == QLatin1String("memo") && key != Qt::Key_Escape)
        QCOMPARE(f.memo->toPlainText(), QStringLiteral("\n"));
}

void tst_NVXDialogKeys::aDisabledButtonTakesTheKeyAHiddenOneLetsItGo_data() {
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("dialogStaysOpen");
    // a disabled cancel button means the dialog may not be cancelled now: Esc must not close it
    QTest::newRow("disabled cancel") << false << int(Qt::Key_Escape) << true;
    // without a cancel button Esc is the dialog's own: it closes it as its close box does
    QTest::newRow("hidden cancel") << true << int(Qt::Key_Escape) << false;
    QTest::newRow("disabled default") << false << int(Qt::Key_Return) << true;
    QTest::newRow("hidden default") << true << int(Qt::Key_Return) << true;
}

void tst_NVXDialogKeys::aDisabledButtonTakesTheKeyAHiddenOneLetsItGo() {
    QFETCH(bool, hidden);
    QFETCH(int, key);
    QFETCH(bool, dialogStaysOpen);

    TForm f(QStringLiteral("dialog"));
    QVERIFY(f.Show());
    TDialogButton* button = key == Qt::Key_Escape ? f.cancel : f.ok;
    if (hidden)
        button->hide();
    else
        button->setEnabled(false);
    press(f.edit, key);
    QCOMPARE(f.clicks, QStringList());
    QCOMPARE(f.window->isVisible(), dialogStaysOpen);
    if (!dialogStaysOpen) QCOMPARE(static_cast<QDialog*>(f.window.get())->result(), int(mrCancel));
}

void tst_NVXDialogKeys::defaultAndCancelMayChangeAtRunTime() {
    TForm f(QStringLiteral("main"));
    QVERIFY(f.Show());
    press(f.edit, Qt::Key_Return);
    QCOMPARE(f.clicks, QStringList{"OK"});
    QCOMPARE(TNVXDialogKeys::ActiveButton(f.window.get()), f.ok);

    f.ok->Default = false;
    f.other->Default = true;
    press(f.edit, Qt::Key_Return);
    QCOMPARE(f.clicks, (QStringList{"OK", "Other"}));
    QCOMPARE(TNVXDialogKeys::ActiveButton(f.window.get()), f.other);
    // while a button has the focus it is the active one, not the default
    f.ok->setFocus();
    QCOMPARE(TNVXDialogKeys::ActiveButton(f.window.get()), f.ok);

    f.cancel->Cancel = false;
    f.other->Cancel = true;
    QCOMPARE(TNVXDialogKeys::CancelButton(f.window.get()), f.other);
    press(f.edit, Qt::Key_Escape);
    QCOMPARE(f.clicks, (QStringList{"OK", "Other", "Other"}));

    f.other->Default = false;
    f.other->Cancel = false;
    QCOMPARE(TNVXDialogKeys::ActiveButton(f.window.get()), nullptr);
    press(f.edit, Qt::Key_Return);
    press(f.edit, Qt::Key_Escape);
    QCOMPARE(f.clicks.size(), 3);
}

void tst_NVXDialogKeys::theKeysEndTheDialogWithTheButtonsResult_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(mrOk);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(mrCancel);
}

void tst_NVXDialogKeys::theKeysEndTheDialogWithTheButtonsResult() {
    QFETCH(int, key);
    QFETCH(int, result);
    TForm f(QStringLiteral("dialog"));
    f.cancel->ModalResult = mrAbort; // so that Esc is told apart from the dialog's own reject()
    QVERIFY(f.Show());
    press(f.edit, key);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(static_cast<QDialog*>(f.window.get())->result(), result == mrCancel ? int(mrAbort) : result);
}

void tst_NVXDialogKeys::eachWindowAnswersWithItsOwnButtons() {
    TForm main(QStringLiteral("main"));
    QVERIFY(main.Show());
    // a dialog owned by the main window: its buttons are QObject children of the window too
    auto* dialog = new TNVXDialog(main.window.get());
    auto* dialogEdit = new QLineEdit(dialog);
    auto* dialogOk = new TDialogButton(QStringLiteral("Dialog OK"), dialog);
    dialogOk->Default = true;
    QStringList dialogClicks;
    connect(dialogOk, &QAbstractButton::clicked, dialogOk, [&] { dialogClicks << dialogOk->objectName(); });
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(dialogEdit);
    layout->addWidget(dialogOk);

    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // keys go straight to the edits, both windows being open: which one is active does not matter
    QTest::keyClick(main.edit, Qt::Key_Return);
    QCOMPARE(main.clicks, QStringList{"OK"});
    main.ok->Default = false; // the main window has no default now; the dialog's is not its own
    QTest::keyClick(main.edit, Qt::Key_Return);
    QCOMPARE(main.clicks, QStringList{"OK"});
    QCOMPARE(dialogClicks, QStringList());

    QTest::keyClick(dialogEdit, Qt::Key_Return);
    QCOMPARE(dialogClicks, QStringList{"Dialog OK"});
    QCOMPARE(main.clicks, QStringList{"OK"});

    TNVXDialogKeys* mainKeys = TNVXDialogKeys::Attach(main.edit);
    QCOMPARE(TNVXDialogKeys::Attach(main.ok), mainKeys);
    QVERIFY(TNVXDialogKeys::Attach(dialogEdit) != mainKeys);
}

void tst_NVXDialogKeys::aClickThatThrowsIsReportedAndTheKeyTaken() {
    struct TThrowingButton : TDialogButton {
        using TDialogButton::TDialogButton;
        void DialogKeyClick() override { throw EConvertError(QStringLiteral("cannot cancel")); }
    };
    TForm f(QStringLiteral("dialog"));
    auto* cancel = new TThrowingButton(QStringLiteral("Throwing"), f.window.get());
    cancel->Cancel = true;
    f.cancel->Cancel = false;
    QVERIFY(f.Show());

    TErrorRecorder recorder;
    press(f.edit, Qt::Key_Escape);
    QCOMPARE(recorder.Messages(), QStringList{"cannot cancel"});
    QVERIFY(f.window->isVisible()); // the key went to the button, not to the dialog's reject()
}

QTEST_MAIN(tst_NVXDialogKeys)
#include "tst_NVXDialogKeys.moc"
