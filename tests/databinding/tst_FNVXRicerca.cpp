/*
 * Checks the search dialog and the action that opens it against a small in-memory player table.
 * Two tests build the form directly to look at its texts and its key list; the others go through
 * the action, whose dialog is modal, so a closer holding a callback has to be in place before the
 * action runs. The callback plays the user. Afterwards the tests read the outcome from the
 * dataset's current record and from the key, value and options the action keeps for the next
 * search. Widgets are reached by their object names.
 */
#include "common/ErrorRecorder.h"
#include "common/ModalCloser.h"
#include "controls/edits/NVXCtrls.h"
#include "core/NVDB.h"
#include "core/NVMultiLanguage.h"
#include "databinding/actions/FNVXRicerca.h"
#include "databinding/actions/NVXActnList.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/FieldClasses.h"

#include <QTest>

namespace {

// Players with a field of every kind the key list tells apart: data fields (the name shown under a
// label of its own), a memo, a calculated field.
class TSearchPlayers {
public:
    TSearchPlayers() {
        cds.AddField<TIntegerField>(QStringLiteral("Id"));
        auto* name = cds.AddField<TStringField>(QStringLiteral("Name"));
        name->SetSize(20);
        name->SetDisplayLabel(QStringLiteral("Player"));
        cds.AddField<TMemoField>(QStringLiteral("Notes"));
        cds.AddField<TIntegerField>(QStringLiteral("Points"));
        auto* summary = cds.AddField<TStringField>(QStringLiteral("Summary"), fkCalculated);
        summary->SetSize(40);
        // The handler keeps plain pointers to two fields of the same dataset and derives one from
        // the other: for the record "Cid" the summary reads "Cid!".
        cds.OnCalcFields = [summary, name](TDataSet*) { summary->SetAsString(name->AsString() + u'!'); };
        cds.CreateDataSet();
        // The rows are sorted neither by Id nor by name, and tests rely on this order: "Cid" is
        // first, "Ann" second, "dan" last. The lower-case "dan" lets a search for "DA" succeed
        // only when case is ignored.
        const QVariantList rows[] = {{3, "Cid", 30}, {1, "Ann", 10}, {2, "Bob", 15}, {4, "dan", 20}};
        for (const QVariantList& row : rows) {
            cds.Append();
            cds.FieldByName(QStringLiteral("Id"))->SetValue(row[0]);
            name->SetValue(row[1]);
            cds.FieldByName(QStringLiteral("Points"))->SetValue(row[2]);
            cds.Post();
        }
        // Posting leaves the dataset on the last row appended, so it is moved back: tests that do
        // not move it themselves start on "Cid".
        cds.First();
        source.SetDataSet(&cds);
        search.SetDataSource(&source);
    }

    QString Current() const { return cds.FieldByName(QStringLiteral("Name"))->AsString(); }

    // Members are destroyed in reverse order, so the search and the source go before the dataset
    // they refer to. Keep the dataset first.
    TClientDataSet cds;
    TNVDataSource source;
    TNVDataSetSearch search;
};

// Looks through all descendants for a widget with this object name that is also of class W. A
// miss, including a name that belongs to another class, ends the program at once, so callers may
// use the result without a null check.
template <class W> W* Child(QWidget& form, const char* name) {
    W* widget = form.findChild<W*>(QLatin1String(name));
    if (!widget) qFatal("no %s", name);
    return widget;
}

// What the user does in the dialog: a value typed over the selected text, a key chosen by its caption,
// the two options, then a click on "Search".
void Fill(QDialog& dialog, const QString& value, const QString& key, bool caseSensitive, bool exact) {
    auto* edit = Child<TNVXEdit>(dialog, "edRicercaMaster");
    // The edit may hold the value of the previous search; with everything selected, the typed text
    // replaces it instead of being added to it.
    edit->selectAll();
    QTest::keyClicks(edit, value);
    auto* keys = Child<TNVXComboBox>(dialog, "cbFieldsMaster");
    // A caption that is not in the list gives -1, which leaves the combo box without a choice.
    keys->setCurrentIndex(keys->findText(key));
    Child<TNVXCheckBox>(dialog, "cbCaseSensitive")->setChecked(caseSensitive);
    Child<TNVXCheckBox>(dialog, "cbExactKey")->setChecked(exact);
    // The click comes last because it starts the search with whatever the widgets hold at that
    // moment.
    QTest::mouseClick(Child<QWidget>(dialog, "bbRicerca"), Qt::LeftButton);
}

} // namespace

class tst_FNVXRicerca : public QObject {
    Q_OBJECT
private slots:
    // The language is a global setting, so the Italian row would otherwise leak into the tests
    // that run after it.
    void cleanup() { NVMultiLanguage::SetCurrentLanguage(mlEnglish); }

    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void theKeyListHoldsTheSearchableFields();
    void searchingThroughTheDialog_data();
    void searchingThroughTheDialog();
    void theNextSearchStartsFromTheLastOne();
    void aValueNotFoundIsAnErrorAndTheRecordStays();
    void enterSearchesAndEscCloses();
    void closeSearchesNothing();
    void theSearchIsDisabledWhileEditing();
};

void tst_FNVXRicerca::textsFollowTheLanguage_data() {
    QTest::addColumn<int>("language");
    // The texts are compared by position: 0 is both the window title and the caption of the edit,
    // 1 the key list, 2 the options group, 3 and 4 the check boxes, 5 and 6 the buttons.
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("English") << int(mlEnglish)
                             << QStringList{"Search value", "Search keys", "Search options", "Case sensitive",
                                            "Exact match",  "Search",      "Close"};
    QTest::newRow("Italian") << int(mlItalian)
                             << QStringList{"Valore da cercare",
                                            "Chiavi di ricerca",
                                            "Opzioni di ricerca",
                                            "Controlla maiuscole/minuscole",
                                            "Corrispondenza esatta",
                                            "Cerca",
                                            "Chiudi"};
}

void tst_FNVXRicerca::textsFollowTheLanguage() {
    QFETCH(int, language);
    QFETCH(QStringList, texts);
    // The language has to be chosen before the form is built, since nothing here asks an existing
    // form to translate itself again.
    NVMultiLanguage::SetCurrentLanguage(TAppLanguage(language));
    TfmRicerca form;
    QCOMPARE(form.windowTitle(), texts[0]);
    auto* edit = Child<TNVXEdit>(form, "edRicercaMaster");
    QCOMPARE(edit->BoundCaption(), texts[0]);
    QCOMPARE(edit->toolTip(), texts[0]);
    auto* keys = Child<TNVXComboBox>(form, "cbFieldsMaster");
    QCOMPARE(keys->BoundCaption(), texts[1]);
    QCOMPARE(keys->toolTip(), texts[1]);
    QCOMPARE(Child<TNVXGroupBox>(form, "gbOpzioni")->title(), texts[2]);
    QCOMPARE(Child<TNVXCheckBox>(form, "cbCaseSensitive")->text(), texts[3]);
    QCOMPARE(Child<TNVXCheckBox>(form, "cbExactKey")->text(), texts[4]);
    QCOMPARE(Child<TNVXButton>(form, "bbRicerca")->text(), texts[5]);
    QCOMPARE(Child<TNVXButton>(form, "bbChiudi")->text(), texts[6]);
}

void tst_FNVXRicerca::theKeyListHoldsTheSearchableFields() {
    TSearchPlayers players;
    TfmRicerca form;
    form.SetDataSet(&players.cds);
    form.SetNVDataSetSearch(&players.search);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* keys = Child<TNVXComboBox>(form, "cbFieldsMaster");
    QStringList shown;
    QStringList names;
    for (int i = 0; i < keys->count(); ++i) {
        shown << keys->itemText(i);
        // The list shows the display label but carries the field name as item data, which is what
        // tells "Player" on screen from "Name" in the dataset.
        names << keys->itemData(i).toString();
    }
    // Notes, a memo, and Summary, a calculated field, are left out. The extra parentheses keep the
    // commas inside the braces from splitting the macro's arguments.
    QCOMPARE(shown, (QStringList{"Id", "Player", "Points"}));
    QCOMPARE(names, (QStringList{"Id", "Name", "Points"}));
    QCOMPARE(keys->currentIndex(), 0);
    // the first search: both options on, so neither box is ticked
    QVERIFY(!Child<TNVXCheckBox>(form, "cbCaseSensitive")->isChecked());
    QVERIFY(!Child<TNVXCheckBox>(form, "cbExactKey")->isChecked());
    QVERIFY(Child<TNVXEdit>(form, "edRicercaMaster")->text().isEmpty());

    // a dataset without fields leaves the list empty
    TClientDataSet none;
    TfmRicerca empty;
    empty.SetDataSet(&none);
    // This form is not shown, so the list is filled by calling Prepare directly.
    empty.Prepare();
    QCOMPARE(Child<TNVXComboBox>(empty, "cbFieldsMaster")->count(), 0);
}

void tst_FNVXRicerca::searchingThroughTheDialog_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("keyField");
    // The options are passed as int because the fetched type must match the column's type. The
    // boxes work in reverse: ticking "Case sensitive" drops loCaseInsensitive and ticking "Exact
    // match" drops loPartialKey, so both ticked gives 0.
    QTest::addColumn<int>("options");
    QTest::addColumn<QString>("found");
    QTest::newRow("start of a name, any case")
        << "DA"
        << "Player" << false << false << "Name" << int(loCaseInsensitive | loPartialKey) << "dan";
    QTest::newRow("whole name, case counts") << "Bob"
                                             << "Player" << true << true << "Name" << 0 << "Bob";
    // The text "20" is matched against an integer field; the row with 20 points is "dan".
    QTest::newRow("a number") << "20"
                              << "Points" << false << true << "Points" << int(loCaseInsensitive) << "dan";
    QTest::newRow("a key") << "1"
                           << "Id" << true << false << "Id" << int(loPartialKey) << "Ann";
}

void tst_FNVXRicerca::searchingThroughTheDialog() {
    QFETCH(QString, value);
    QFETCH(QString, key);
    QFETCH(bool, caseSensitive);
    QFETCH(bool, exact);
    QFETCH(QString, found);
    TSearchPlayers players;
    QVERIFY(players.search.isEnabled());
    TModalCloser closer([&](QDialog& dialog) { Fill(dialog, value, key, caseSensitive, exact); });
    // Execute comes back after the dialog has closed, so the checks below see the finished search.
    QVERIFY(players.search.Execute());
    QVERIFY(closer.Acted());
    // QTEST compares with the named column of the current row, which is why keyField and options
    // are not fetched above.
    QTEST(players.search.KeyFields(), "keyField");
    // The value is kept as the typed text, also for the integer keys.
    QCOMPARE(players.search.KeyValues(), QVariant(value));
    QTEST(int(players.search.Options()), "options");
    QVERIFY(players.search.Found());
    QCOMPARE(players.Current(), found);
}

void tst_FNVXRicerca::theNextSearchStartsFromTheLastOne() {
    TSearchPlayers players;
    {
        // The inner block ends this closer before the one for the second dialog is set up.
        TModalCloser closer(
            [](QDialog& dialog) { Fill(dialog, QStringLiteral("Bob"), "Player", true, false); });
        QVERIFY(players.search.Execute());
    }
    QCOMPARE(players.Current(), QStringLiteral("Bob"));
    // The field shown as "Player" is found again by its name "Name", the value comes back selected, so
    // that typing replaces it, and the options come back as they were.
    QString key;
    QString value;
    QString selected;
    // These start with the opposite of what is expected, so a callback that did not run would fail
    // the checks below.
    bool caseSensitive = false;
    bool exact = true;
    bool focused = false;
    TModalCloser closer([&](QDialog& dialog) {
        key = Child<TNVXComboBox>(dialog, "cbFieldsMaster")->currentText();
        auto* edit = Child<TNVXEdit>(dialog, "edRicercaMaster");
        value = edit->text();
        selected = edit->selectedText();
        focused = dialog.focusWidget() == edit;
        caseSensitive = Child<TNVXCheckBox>(dialog, "cbCaseSensitive")->isChecked();
        exact = Child<TNVXCheckBox>(dialog, "cbExactKey")->isChecked();
        // The state has to be read before this call, which overwrites the widgets and closes the
        // dialog.
        Fill(dialog, QStringLiteral("da"), "Player", false, false);
    });
    QVERIFY(players.search.Execute());
    QCOMPARE(key, QStringLiteral("Player"));
    QCOMPARE(value, QStringLiteral("Bob"));
    QCOMPARE(selected, QStringLiteral("Bob"));
    QVERIFY(focused);
    QVERIFY(caseSensitive);
    QVERIFY(!exact);
    QCOMPARE(players.Current(), QStringLiteral("dan"));

    // a remembered field the dataset no longer lists falls back to the first
    players.search.SetKeyFields(QStringLiteral("Gone"));
    TModalCloser again([&key](QDialog& dialog) {
        key = Child<TNVXComboBox>(dialog, "cbFieldsMaster")->currentText();
        dialog.reject();
    });
    // Execute answers true although the dialog was rejected: the result does not say whether a
    // search took place.
    QVERIFY(players.search.Execute());
    QCOMPARE(key, QStringLiteral("Id"));
}

void tst_FNVXRicerca::aValueNotFoundIsAnErrorAndTheRecordStays() {
    TSearchPlayers players;
    // Moves to "Ann", so that a failed search that jumped to the first record would be noticed.
    players.cds.Next();
    {
        TModalCloser closer(
            [](QDialog& dialog) { Fill(dialog, QStringLiteral("Zed"), "Player", false, false); });
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, players.search.Execute());
    }
    QVERIFY(!players.search.Found());
    QCOMPARE(players.Current(), QStringLiteral("Ann"));

    // triggered from a menu or a key, the error is reported instead
    TErrorRecorder errors;
    TModalCloser closer([](QDialog& dialog) { Fill(dialog, QStringLiteral("Zed"), "Player", false, false); });
    players.search.trigger();
    QCOMPARE(errors.Messages(), QStringList{"Pattern not found!"});
    QCOMPARE(players.Current(), QStringLiteral("Ann"));
}

void tst_FNVXRicerca::enterSearchesAndEscCloses() {
    TSearchPlayers players;
    {
        TModalCloser closer([](QDialog& dialog) {
            auto* keys = Child<TNVXComboBox>(dialog, "cbFieldsMaster");
            keys->setCurrentIndex(keys->findText(QStringLiteral("Player")));
            auto* edit = Child<TNVXEdit>(dialog, "edRicercaMaster");
            // Typed by hand instead of through Fill, which would click the button. "Bo" finds
            // "Bob" because a first search accepts partial keys.
            QTest::keyClicks(edit, QStringLiteral("Bo"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QVERIFY(players.search.Execute());
        QVERIFY(closer.Acted());
    }
    QCOMPARE(players.Current(), QStringLiteral("Bob"));
    players.cds.First();
    TModalCloser closer([](QDialog& dialog) {
        auto* edit = Child<TNVXEdit>(dialog, "edRicercaMaster");
        QTest::keyClicks(edit, QStringLiteral("da"));
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    QVERIFY(players.search.Execute());
    QVERIFY(closer.Acted());
    QCOMPARE(players.Current(), QStringLiteral("Cid"));
    // Esc leaves the remembered value of the earlier search in place; the "da" typed before it is
    // dropped.
    QCOMPARE(players.search.KeyValues(), QVariant(QStringLiteral("Bo")));
}

void tst_FNVXRicerca::closeSearchesNothing() {
    TSearchPlayers players;
    players.cds.Last();
    TModalCloser closer([](QDialog& dialog) {
        QTest::keyClicks(Child<TNVXEdit>(dialog, "edRicercaMaster"), QStringLiteral("Ann"));
        QTest::mouseClick(Child<QWidget>(dialog, "bbChiudi"), Qt::LeftButton);
    });
    QVERIFY(players.search.Execute());
    QVERIFY(closer.Acted());
    QCOMPARE(players.Current(), QStringLiteral("dan"));
    // With no earlier search, closing must leave both the key and the value unset, even though
    // text was typed.
    QVERIFY(players.search.KeyFields().isEmpty());
    QVERIFY(!players.search.KeyValues().isValid());
}

void tst_FNVXRicerca::theSearchIsDisabledWhileEditing() {
    TSearchPlayers players;
    players.cds.Edit();
    QVERIFY(!players.search.isEnabled());
    {
        // Should a dialog open after all, the closer rejects it, so the test fails on Acted
        // instead of waiting for a user.
        TModalCloser closer([](QDialog& dialog) { dialog.reject(); });
        QVERIFY(!players.search.Execute());
        QVERIFY(!closer.Acted());
    }
    players.cds.Cancel();
    QVERIFY(players.search.isEnabled());
    // A closed dataset disables the search just as one in edit state does.
    players.cds.Close();
    QVERIFY(!players.search.isEnabled());
}

QTEST_MAIN(tst_FNVXRicerca)
#include "tst_FNVXRicerca.moc"
