/*
 * Checks how a panel turns one text field, holding values separated by ";", into a list and writes
 * the list back after adding, removing or clearing. Each test builds a two-record table with the
 * panel over it, acts on the panel or the dataset, then compares both the list and the stored
 * text. The two differ on purpose: storage uses a fixed notation, while the list follows the
 * pinned local formats. Input dialogs are scripted, and their answers must be queued before the
 * command that asks.
 */
#include "databinding/controls/NVXDBMultiValue.h"

#include "common/ErrorRecorder.h"
#include "common/PinnedSettings.h"
#include "common/ScriptedDialogs.h"
#include "controls/edits/NVXCtrls.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/db/ClientDataSet.h"

#include <QPushButton>
#include <QTest>

namespace {

// A table of two records whose Values field holds `text` in the first, nothing in the second, and a
// shown panel of `type` over it (sorted, the default). Amounts and numbers use "," as decimal separator
// and "." between thousands; dates are dd/mm/yyyy.
struct TMultiValueForm {
    // Declared first, so the formats are pinned before the panel formats a value and outlive the
    // members below.
    ScopedFormatSettings settings{PinnedSettings(u',')};
    // The order of these members matters on destruction, which runs backwards: the form goes first
    // and takes the panel along, then the source, then the dataset they read from.
    TClientDataSet ds;
    TDataSource source;
    QWidget form;
    TNVDbMultiValue* panel = nullptr;

    TMultiValueForm(TMultiValueContentType type, const QString& text) {
        // Wide enough for the longest text used: the 1500 numbers of noCapOnParts take 4893 digits
        // and 1499 separators, 6392 characters in total.
        ds.AddField<TNVStringField>(QStringLiteral("Values"))->SetSize(20000);
        ds.CreateDataSet();
        ds.Append();
        Field()->SetAsString(text);
        ds.Post();
        ds.Append();
        ds.Post();
        // Appending left the dataset on the empty second record; the panel has to start on the one
        // with the text.
        ds.First();
        source.SetDataSet(&ds);
        form.resize(240, 200);
        panel = new TNVDbMultiValue(&form);
        panel->setObjectName(QStringLiteral("Values"));
        panel->setGeometry(8, 30, 200, 150);
        // Set before the source and the field, so the first load already reads the parts as the
        // wanted type.
        panel->SetContentType(type);
        panel->SetDataSource(&source);
        panel->SetDataField(QStringLiteral("Values"));
    }
    TField* Field() { return ds.FieldByName(QStringLiteral("Values")); }
    // Reads the rows in list order, so comparisons cover the sorting as well as the texts.
    QStringList Shown() const {
        QStringList items;
        for (int i = 0; i < panel->ListBox()->count(); ++i)
            items << panel->ListBox()->item(i)->text();
        return items;
    }
};

TDateTime day(int y, int m, int d) {
    return DateTime::FromQDate(QDate(y, m, d));
}

// 32 hexadecimal digits in upper case, the form in which the panel hands identifiers to its
// handler and writes them back.
const QString Key1 = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
const QString Key2 = QStringLiteral("FEDCBA9876543210FEDCBA9876543210");

} // namespace

class TestNVXDBMultiValue : public QObject {
    Q_OBJECT

private slots:
    // --- loading ---

    void load_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("shown");
        // Stored dates are year, month, day without separators: 20230105 is shown as 05/01/2023.
        // Sorting the shown texts would put 10/03/2024 before 01/12/2023's later neighbours only
        // by chance, so the order must come from the dates.
        QTest::newRow("dates in date order") << int(mcDate) << "20240310;20230105;20231201"
                                             << QStringList{"05/01/2023", "01/12/2023", "10/03/2024"};
        // Stored amounts use "." for decimals whatever the local format: 1234.5 is shown as
        // 1.234,50.
        QTest::newRow("amounts by value")
            << int(mcCurrency) << "1234.5;12.00;-3" << QStringList{"-3,00", "12,00", "1.234,50"};
        // As texts "10.25" would come before "2.5".
        QTest::newRow("numbers by value") << int(mcFloat) << "2.5;10.25" << QStringList{"2,5", "10,25"};
        // Sorted as texts these would come out as 10, 100, 9.
        QTest::newRow("integers by value") << int(mcInteger) << "10;9;100" << QStringList{"9", "10", "100"};
        QTest::newRow("references upper case")
            << int(mcReference) << "def;abc: old description" << QStringList{"ABC", "DEF"};
        QTest::newRow("strings") << int(mcString) << "b;A;a" << QStringList{"A", "a", "b"};
        // Nothing refused: a repeated part and a part that is no date are listed as stored, last.
        QTest::newRow("repeats and bad parts") << int(mcDate) << "20240310;notadate;20240310"
                                               << QStringList{"10/03/2024", "10/03/2024", "notadate"};
        // "1,5x" is no amount, so it is shown untouched after the valid one, although it is stored
        // first.
        QTest::newRow("bad amount") << int(mcCurrency) << "1,5x;2" << QStringList{"2,00", "1,5x"};
    }
    void load() {
        QFETCH(int, type);
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        TMultiValueForm f(TMultiValueContentType(type), stored);
        QCOMPARE(f.Shown(), shown);
        // Moving to an empty record empties the list; coming back shows the values again.
        f.ds.Next();
        QVERIFY(f.Shown().isEmpty());
        f.ds.First();
        QCOMPARE(f.Shown(), shown);
    }

    // Parts that do not convert go back to the field as they were stored.
    void rewriteKeepsStoredParts() {
        // The sorted list reads 05/01/2023, 10/03/2024, 10/03/2024, notadate. Row 0 is therefore
        // the part stored last, and the field is rewritten in list order, with the repeat and the
        // bad part kept.
        TMultiValueForm f(mcDate, QStringLiteral("20240310;notadate;20240310;20230105"));
        f.panel->ListBox()->setCurrentRow(0);
        f.panel->Remove();
        QCOMPARE(f.Field()->AsString(), QStringLiteral("20240310;20240310;notadate"));
    }

    void noCapOnParts() {
        QStringList parts;
        // Stored in descending order, so the list must be sorted by value to start at 1 and end at
        // 1500; by text, "999" would come last.
        for (int i = 1500; i > 0; --i)
            parts << QString::number(i);
        TMultiValueForm f(mcInteger, parts.join(u';'));
        QCOMPARE(f.panel->ListBox()->count(), 1500);
        QCOMPARE(f.Shown().first(), QStringLiteral("1"));
        QCOMPARE(f.Shown().last(), QStringLiteral("1500"));
    }

    void sortedOff() {
        TMultiValueForm f(mcInteger, QString());
        f.panel->SetSorted(false);
        f.ds.Edit();
        f.Field()->SetAsString(QStringLiteral("10;9;100"));
        QCOMPARE(f.Shown(), (QStringList{"10", "9", "100"}));
        // Switching sorting on rearranges the values already listed, without a new load from the
        // field.
        f.panel->SetSorted(true);
        QCOMPARE(f.Shown(), (QStringList{"9", "10", "100"}));
    }

    // --- adding ---

    void add_data() {
        // `field` is the stored text expected after adding and `selected` the row of the new
        // value, which depends on where sorting puts it.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("selected");
        QTest::newRow("date in order")
            << int(mcDate) << "20240310;20230105"
            << "20230105;20240101;20240310" << QStringList{"05/01/2023", "01/01/2024", "10/03/2024"} << 1;
        QTest::newRow("amount") << int(mcCurrency) << "12.00"
                                << "12.00;1234.50" << QStringList{"12,00", "1.234,50"} << 1;
        // The new 3.25 is written with four decimals, while the "10" already there keeps its
        // stored text. In the list the added zeros are dropped: 3,25.
        QTest::newRow("number") << int(mcFloat) << "10"
                                << "3.2500;10" << QStringList{"3,25", "10"} << 0;
        QTest::newRow("integer") << int(mcInteger) << ""
                                 << "42" << QStringList{"42"} << 0;
        QTest::newRow("string") << int(mcString) << "zeta"
                                << "Alpha;zeta" << QStringList{"Alpha", "zeta"} << 0;
    }
    void add() {
        QFETCH(int, type);
        QFETCH(QString, stored);
        QFETCH(QString, field);
        QFETCH(QStringList, shown);
        QFETCH(int, selected);
        TMultiValueForm f(TMultiValueContentType(type), stored);
        TScriptedDialogs dialogs;
        // Each type asks through its own kind of dialog, so the queued answer has to match the
        // type; strings take the default branch.
        switch (type) {
        case mcDate:
            dialogs.ExpectInputDate(day(2024, 1, 1), QStringLiteral("Input value to be added"));
            break;
        case mcCurrency:
            dialogs.ExpectInputFloat(1234.5);
            break;
        case mcFloat:
            dialogs.ExpectInputFloat(3.25);
            break;
        case mcInteger:
            dialogs.ExpectInputInteger(42);
            break;
        default:
            dialogs.ExpectInputString(QStringLiteral("Alpha"));
        }
        f.panel->Add();
        QCOMPARE(f.Field()->AsString(), field);
        QCOMPARE(f.Shown(), shown);
        QCOMPARE(f.panel->ListBox()->currentRow(), selected);
        // The dialog is given the number of decimals used for storing: 2 for 1234.50 and 4 for
        // 3.2500.
        if (type == mcCurrency) QCOMPARE(dialogs.Log().at(0).InputFloat.Decimals, 2);
        if (type == mcFloat) QCOMPARE(dialogs.Log().at(0).InputFloat.Decimals, 4);
        if (type == mcDate) QCOMPARE(dialogs.Log().at(0).InputDate.Value, DateTime::Date());
    }

    // Loading accepts repeated parts, but adding one raises an error that quotes the value as
    // shown, not as stored. An empty answer stands for a cancelled dialog and changes nothing.
    void addDuplicateOrCancelled() {
        TMultiValueForm f(mcDate, QStringLiteral("20240310"));
        TScriptedDialogs dialogs;
        dialogs.ExpectInputDate(day(2024, 3, 10));
        try {
            f.panel->Add();
            QFAIL("a duplicate was added");
        } catch (const EComponentError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Value \"10/03/2024\" already exists into list"));
        }
        dialogs.ExpectInputDate(std::nullopt);
        f.panel->Add();
        QCOMPARE(f.Shown(), QStringList{QStringLiteral("10/03/2024")});
        QCOMPARE(f.Field()->AsString(), QStringLiteral("20240310"));
    }

    // --- references ---

    void referencesShowDescriptions() {
        TMultiValueForm f(mcReference, Key2 + u';' + Key1.toLower());
        QStringList asked;
        // The values are already loaded here, so setting the handler has to ask for each
        // description again. Leaving `description` untouched, as for Key2, makes the identifier
        // itself the shown text.
        f.panel->SetOnGetReferenceValue([&](QObject* sender, const QString& id, QString& description) {
            QCOMPARE(sender, f.panel);
            asked << id;
            if (id == Key1) description = QStringLiteral("Ann Smith");
        });
        // Asked in stored order, and in upper case although Key1 was stored in lower case. The
        // list below is sorted by shown text, which puts "Ann Smith" first.
        QCOMPARE(asked, (QStringList{Key2, Key1}));
        QCOMPARE(f.Shown(), (QStringList{QStringLiteral("Ann Smith"), Key2}));
        QCOMPARE(f.panel->Values().first(), Key1 + QStringLiteral(": Ann Smith"));
        // The field keeps the bare identifiers.
        f.panel->ListBox()->setCurrentRow(1);
        f.panel->Remove();
        QCOMPARE(f.Field()->AsString(), Key1);
        // A typed reference is upper-cased, its description dropped.
        TScriptedDialogs dialogs;
        f.panel->SetContentType(mcReference);
        // The part before the colon is dropped only if it is an identifier. "ABC" is none, so the
        // text stays whole; the braced form below counts as one.
        QCOMPARE(NVXDBMultiValue::ReferenceDisplayText(QStringLiteral("ABC: not an identifier")),
                 QStringLiteral("ABC: not an identifier"));
        QCOMPARE(NVXDBMultiValue::ReferenceDisplayText(
                     QStringLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}: With braces")),
                 QStringLiteral("With braces"));
    }

    void buttonsByContentType_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("lookupShown");
        QTest::newRow("reference") << int(mcReference) << true;
        QTest::newRow("date") << int(mcDate) << false;
    }
    void buttonsByContentType() {
        QFETCH(int, type);
        QFETCH(bool, lookupShown);
        TMultiValueForm f{TMultiValueContentType(type), QString()};
        // isVisible() is false for a child of a hidden window, so the form must be shown before
        // the buttons are checked.
        f.form.show();
        QPushButton* first = lookupShown ? f.panel->LookupButton() : f.panel->AddButton();
        QPushButton* hidden = lookupShown ? f.panel->AddButton() : f.panel->LookupButton();
        const int width = f.panel->width();
        // Three buttons of 22 pixels sit against the right edge: at a width of 200 they start at
        // 134, 156 and 178. Lookup and Add share the first place, and only one of them is visible.
        QCOMPARE(first->geometry(), QRect(width - 3 * 22, 0, 22, 22));
        QCOMPARE(f.panel->DeleteButton()->geometry(), QRect(width - 2 * 22, 0, 22, 22));
        QCOMPARE(f.panel->DeleteAllButton()->geometry(), QRect(width - 22, 0, 22, 22));
        QVERIFY(first->isVisible() && first->isEnabled());
        QVERIFY(!hidden->isVisible());
        // An empty list has nothing to remove or clear; the menu follows the buttons.
        QVERIFY(!f.panel->DeleteButton()->isEnabled());
        QVERIFY(!f.panel->DeleteAllButton()->isEnabled());
        const QList<QAction*> actions = f.panel->PopupMenu()->actions();
        // The checks go by position: entry 0 is visible when Add is, entry 2 when Lookup is, and
        // entry 3 is disabled while the list is empty. Inserting an entry shifts them.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions.at(2)->isVisible(), lookupShown);
        QCOMPARE(actions.at(0)->isVisible(), !lookupShown);
        QVERIFY(!actions.at(3)->isEnabled());
        f.panel->SetReadOnly(true);
        QVERIFY(!first->isEnabled());
    }

    // --- removing and keys ---

    void removeLastSelectsNewLast() {
        TMultiValueForm f(mcInteger, QStringLiteral("1;2;3"));
        // Row 2 no longer exists after the removal, so the selection has to fall back to row 1 for
        // a further Remove to have a target.
        f.panel->ListBox()->setCurrentRow(2);
        f.panel->Remove();
        QCOMPARE(f.panel->ListBox()->currentRow(), 1);
        QCOMPARE(f.Field()->AsString(), QStringLiteral("1;2"));
        f.panel->ClearAll();
        QCOMPARE(f.Field()->AsString(), QString());
        QVERIFY(f.Shown().isEmpty());
    }

    void keys() {
        TMultiValueForm f(mcReference, QStringLiteral("A;B"));
        f.form.show();
        f.form.activateWindow();
        // A widget has keyboard focus only in an active window, and activation may arrive late, so
        // the test waits for it.
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        // Focus given to the panel has to pass on to its list box, where the keys are typed.
        f.panel->setFocus();
        QWidget* list = f.panel->ListBox();
        QVERIFY(list->hasFocus());
        int lookups = 0;
        f.panel->OnButtonClick = [&](QObject* sender) {
            QCOMPARE(sender, f.panel);
            ++lookups;
        };
        QTest::keyClick(list, Qt::Key_F3);
        QCOMPARE(lookups, 1);
        f.panel->ListBox()->setCurrentRow(0);
        // Minus removes the selected row, here "A", which is why row 0 is selected first.
        QTest::keyClick(list, Qt::Key_Minus);
        QCOMPARE(f.Field()->AsString(), QStringLiteral("B"));
        // Plus is tried with strings, whose values are typed into a dialog, and the "B" left from
        // the references stays in the list.
        f.panel->SetContentType(mcString);
        TScriptedDialogs dialogs;
        dialogs.ExpectInputString(QStringLiteral("c"));
        QTest::keyClick(list, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(f.Field()->AsString(), QStringLiteral("B;c"));
    }

    // A record that cannot be edited: the commands raise before any dialog, keys report it.
    void refusedWhenRecordCannotChange() {
        TMultiValueForm f(mcString, QStringLiteral("a"));
        f.source.SetAutoEdit(false);
        // The three commands share one signature, so a single loop can call them through member
        // pointers. No dialog is scripted, because Add must raise before it asks for a value.
        for (auto command : {&TNVDbMultiValue::Add, &TNVDbMultiValue::Remove, &TNVDbMultiValue::ClearAll}) {
            try {
                (f.panel->*command)();
                QFAIL("no error");
            } catch (const EDatabaseError& e) {
                QCOMPARE(e.Message(), QStringLiteral("Cannot edit field if you aren't in edit state"));
            }
        }
        // Has to exist before the key is pressed. Called directly, a command throws to its caller;
        // from a key press the error is reported instead, and the recorder catches that one
        // message.
        TErrorRecorder errors;
        f.form.show();
        QTest::keyClick(f.panel->ListBox(), Qt::Key_Plus);
        QCOMPARE(errors.Messages().size(), 1);
        QCOMPARE(f.Field()->AsString(), QStringLiteral("a"));
    }
};

QTEST_MAIN(TestNVXDBMultiValue)
#include "tst_NVXDBMultiValue.moc"
