/*
 * Tests the datasets behind translating: the rows of one translated file, the list of translatable
 * properties, and the translation memory that keeps texts for reuse. Rows carry a status
 * character: "!" untranslated, "?" to verify, "*" translated by a person, "@" translated
 * automatically, "0" ignored. Rows are filled from a memory and stored back into it, and a save
 * writes the recounted statistics into the file's comment. Writing a translation can change the
 * status by itself, so the tests set the status last.
 */
#include "common/TestFiles.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Appends a message row of the given status character; its translation is "T-<key>" unless the status
// is "!".
void AddMessage(TCDSTranslator& ds, const QString& key, QChar status, const QString& original = QString()) {
    ds.Append();
    ds.TypeField->SetAsString(QStringLiteral("M"));
    ds.CompNameField->SetAsString(QStringLiteral("Message"));
    ds.PropNameField->SetAsString(key);
    // Without an original the text is made from the key, so key "k0" gets "O-k0" and translation
    // "T-k0", and rows stay distinct.
    ds.OrigValueField->SetAsString(original.isEmpty() ? QStringLiteral("O-") + key : original);
    if (status != u'!') ds.TrxField->SetAsString(QStringLiteral("T-") + key);
    // Set after the translation on purpose: a changed translation turns the status into "*", so a
    // row meant as "@" or "?" would lose its character if the order were swapped.
    ds.StatusField->SetAsString(QString(status));
    // A row marked as deleted can be dropped by a save, so test rows start without the mark.
    ds.DeletedField->SetAsBoolean(false);
    ds.Post();
}

// The translator's rows with the given status characters, keys "k0", "k1", ... in that order.
void Fill(TCDSTranslator& ds, const QString& statuses) {
    for (qsizetype i = 0; i < statuses.size(); ++i)
        AddMessage(ds, QStringLiteral("k%1").arg(i), statuses.at(i));
}

// Walks the dataset as the user would see it, so an active filter decides which keys are returned
// and the dataset's own order is kept. The cursor is left at the end, not on the row it came from.
QStringList VisibleKeys(TDataSet& ds, const QString& field) {
    QStringList keys;
    for (ds.First(); !ds.Eof(); ds.Next())
        keys << ds.FieldByName(field)->AsString();
    return keys;
}

// Each memory row starts with a count of 1. Post may correct the status given here: "!" with a
// translation becomes "*", and "@" without one becomes "!".
void AddMemory(TCDSTrxRepository& memory, const QString& original, const QString& translation, QChar status) {
    memory.Append();
    memory.FieldByName(QStringLiteral("OriginalValue"))->SetAsString(original);
    memory.FieldByName(QStringLiteral("Translation"))->SetAsString(translation);
    memory.FieldByName(QStringLiteral("Count"))->SetAsInteger(1);
    memory.FieldByName(QStringLiteral("Status"))->SetAsString(QString(status));
    memory.Post();
}

} // namespace

// One temporary folder serves the whole class, so a file saved by one test or data row is still
// there when a later one opens the same name.
class TestNVTrxDataSets : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Opens a German translator on the named file. No owner is passed, so the returned pointer
    // alone owns the dataset. A name not saved yet opens empty; a saved one brings its rows back,
    // which the tests use to read their own output.
    std::unique_ptr<TCDSTranslator> translator(const QString& name) {
        std::unique_ptr<TCDSTranslator> ds(
            TCDSTranslator::CreateCDSTranslator(nullptr, mlGerman, m_dir.filePath(name)));
        ds->OpenCDS();
        return ds;
    }
    // Opens the general French memory under the given folder; SetFileName works out the path from
    // the kind, the language and that folder. The caller owns the dataset.
    std::unique_ptr<TCDSTrxRepository> memory(const QString& folder) {
        auto ds = std::make_unique<TCDSTrxRepository>();
        ds->SetFileName(rtGeneral, mlFrench, m_dir.filePath(folder));
        ds->OpenCDS();
        return ds;
    }

private slots:
    // Puts the engine back before each test and data row, since some tests below pass true as
    // third argument or set a repository path.
    void init() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    // ---- translation rows

    void countersAndPercentages_data() {
        QTest::addColumn<QString>("statuses");
        QTest::addColumn<QString>("counters"); // # * @ ? 0
        QTest::addColumn<int>("translated");
        QTest::addColumn<int>("untranslated");
        QTest::addColumn<double>("percent");
        // Five rows: two "*" and one "@" make 3 done, the "!" is 1 untranslated, and 3 of 5 is 60
        // percent. The "?" row counts in the total but is neither done nor untranslated.
        QTest::newRow("mixed") << "**@?!"
                               << "5 2 1 1 0" << 3 << 1 << 60.0;
        // With no rows at all the percentage must be 0, not the result of dividing by zero.
        QTest::newRow("empty") << ""
                               << "0 0 0 0 0" << 0 << 0 << 0.0;
        QTest::newRow("nothing translated") << "!!?"
                                            << "3 0 0 1 0" << 0 << 2 << 0.0;
        // Ignored rows need no more work, so they count as done: one "*" and two "0" make 3 of 4,
        // which is 75 percent.
        QTest::newRow("ignored count as done") << "0*0!"
                                               << "4 1 0 0 2" << 3 << 1 << 75.0;
    }
    void countersAndPercentages() {
        QFETCH(QString, statuses);
        QFETCH(QString, counters);
        QFETCH(int, translated);
        QFETCH(int, untranslated);
        QFETCH(double, percent);
        // The tag goes into the file name with its blanks removed, as in
        // "Countnothingtranslated.xml", so each data row starts on a file that does not exist yet.
        const QString name =
            QStringLiteral("DEU/Units/Count%1.xml").arg(QTest::currentDataTag()).remove(u' ');
        auto ds = translator(name);
        Fill(*ds, statuses);
        ds->SetActiveFilter({tsTradotto}); // the recount sees every row all the same
        ds->SaveReformatXMLUTF8(true);
        // The order of the counters column has to match the list below: total, translated,
        // automatic, to verify, ignored.
        const QStringList n = counters.split(u' ');
        QCOMPARE(QStringList({QString::number(ds->TotMessages()), QString::number(ds->MsgTranslated()),
                              QString::number(ds->MsgAutoTranslated()), QString::number(ds->MsgToVerify()),
                              QString::number(ds->MsgToIgnore())}),
                 n);
        QCOMPARE(ds->TotMsgTranslated(), translated);
        QCOMPARE(ds->TotMsgUntranslated(), untranslated);
        QCOMPARE(ds->PercTranslated(), percent);
        // The comment holds one counter per line in a fixed order, with a line break before the
        // first and after the last.
        const QString written =
            QStringLiteral("\r\n#=%1\r\n*=%2\r\n@=%3\r\n?=%4\r\n0=%5\r\n").arg(n[0], n[1], n[2], n[3], n[4]);
        QCOMPARE(TTrxClientDataSet::ReadStatisticsText(m_dir.filePath(name)), written);

        // the counters of a file are read back from its comment
        auto again = translator(name);
        again->ReloadData();
        QCOMPARE(again->TotMsgTranslated(), translated);
        // Index 3 is the "?" counter, the one that neither the done nor the untranslated total
        // shows.
        QCOMPARE(again->MsgToVerify(), n[3].toInt());
    }

    // Each row gives the status held before, the text typed over the translation, and the status
    // expected after Post. The last case matters most: an automatic translation edited by hand
    // becomes a person's, so loading from a memory no longer overwrites it.
    void translationChangeSetsStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("cleared translated row") << "*"
                                                << ""
                                                << "!";
        QTest::newRow("typed into untranslated row") << "!"
                                                     << "Hallo"
                                                     << "*";
        QTest::newRow("typed into auto row") << "@"
                                             << "Hallo"
                                             << "*";
    }
    void translationChangeSetsStatus() {
        QFETCH(QString, status);
        QFETCH(QString, translation);
        QFETCH(QString, expected);
        auto ds = translator(QStringLiteral("status.xml"));
        AddMessage(*ds, QStringLiteral("k"), status.at(0));
        // The cursor is still on the row just posted. Only the translation is written here; the
        // new status has to come from the dataset itself.
        ds->Edit();
        ds->TrxField->SetAsString(translation);
        ds->Post();
        QCOMPARE(ds->StatusField->AsString(), expected);
    }

    void settingStatusFillsOrClearsTranslation() {
        auto ds = translator(QStringLiteral("set.xml"));
        AddMessage(*ds, QStringLiteral("a"), u'!', QStringLiteral("Open"));
        ds->SetRecordStatus(tsTradotto); // an empty translation takes the original
        QCOMPARE(ds->TrxField->AsString(), QStringLiteral("Open"));
        QCOMPARE(ds->RecordStatus(), tsTradotto);
        ds->SetRecordStatus(tsAutoTradotto, std::nullopt, QStringLiteral("Öffnen"));
        QCOMPARE(ds->RecordStatus(), tsAutoTradotto); // written after the translation, so it stands
        // Going back to untranslated has to empty the text as well, or the row would claim to lack
        // a translation it still holds.
        ds->SetRecordStatus(tsDaTradurre);
        QCOMPARE(ds->TrxField->AsString(), QString());
        // SetRecordStatus edits and posts in one go, so the caller finds the dataset browsing and
        // need not post.
        QCOMPARE(ds->State(), dsBrowse);
    }

    void shortTextsAreTrimmedFirst250() {
        auto ds = translator(QStringLiteral("short.xml"));
        const QString longText = QStringLiteral("  ") + QString(300, u'x');
        AddMessage(*ds, QStringLiteral("a"), u'*', longText);
        // The text is cut before it is trimmed: the first 250 of its 302 characters are two blanks
        // and 248 letters, and trimming leaves 248. Trimming first would have left 250.
        QCOMPARE(ds->OrigStrField->AsString(), QString(248, u'x'));
        QCOMPARE(ds->TrxStrField->AsString(), QStringLiteral("T-a"));
        // The shortened copy and the status character are there for the code to use and are hidden
        // from the user, while the full translation is shown.
        QVERIFY(!ds->OrigStrField->Visible());
        QVERIFY(!ds->StatusField->Visible());
        QVERIFY(ds->TrxField->Visible());
    }

    void memoDisplay_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        // A grid cell shows one line, so a line break is displayed as " | ".
        QTest::newRow("two lines") << "first\r\nsecond"
                                   << "first | second";
        // Only a text above 250 characters is cut: 300 become 250 plus the three dots, while
        // exactly 250 stay whole and get no dots.
        QTest::newRow("300 characters") << QString(300, u'a') << QString(250, u'a') + "...";
        QTest::newRow("exactly 250") << QString(250, u'b') << QString(250, u'b');
    }
    void memoDisplay() {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        auto ds = translator(QStringLiteral("memo.xml"));
        AddMessage(*ds, QStringLiteral("a"), u'!', value);
        // Shortening belongs to the displayed text alone. Code that needs the real original must
        // read AsString, as the next check does.
        QCOMPARE(ds->OrigValueField->DisplayText(), shown);
        QCOMPARE(ds->OrigValueField->AsString(), value); // the value itself is whole
    }

    void activeFilterShowsChosenStatuses() {
        auto ds = translator(QStringLiteral("filter.xml"));
        Fill(*ds, QStringLiteral("!?*@0!"));
        ds->SetActiveFilter({tsDaTradurre, tsDaVerificare});
        // Of the statuses "!?*@0!" the positions 0 and 5 are untranslated and 1 is to verify, and
        // the rows keep their order.
        QCOMPARE(VisibleKeys(*ds, QStringLiteral("PropertyName")),
                 QStringList({QStringLiteral("k0"), QStringLiteral("k1"), QStringLiteral("k5")}));
        // An empty set means no filter, not a filter that nothing passes.
        ds->SetActiveFilter({});
        QCOMPARE(ds->RecordCount(), 6);
    }

    void ignoreAndUntranslateAll() {
        auto ds = translator(QStringLiteral("ignore.xml"));
        Fill(*ds, QStringLiteral("!*!"));
        // Filling leaves the cursor on the last row, so it is moved to the middle one to show that
        // the pass over the rows brings it back.
        ds->Locate(QStringLiteral("PropertyName"), QStringLiteral("k1"));
        ds->IgnoreAllUntranslated(false);
        QCOMPARE(ds->PropNameField->AsString(), QStringLiteral("k1")); // the current row stays
        // Recounts before the counter is read. The two "!" rows are now ignored and the "*" row is
        // untouched, hence 2.
        ds->ReadStatistics();
        QCOMPARE(ds->MsgToIgnore(), 2);
        // With true the file is saved as well: the test makes no save of its own, yet finds "0=0"
        // in the file at the end.
        ds->UntranslateAllIgnored(true);
        QCOMPARE(ds->MsgToIgnore(), 0);
        QCOMPARE(ds->TotMsgUntranslated(), 2);
        QVERIFY(ReadFile(m_dir.filePath(QStringLiteral("ignore.xml"))).contains("0=0\r\n"));
    }

    void collectModeDropsRowsNotMetAgain() {
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, true, mlEnglish);
        auto ds = translator(QStringLiteral("collect.xml"));
        Fill(*ds, QStringLiteral("**"));
        ds->Locate(QStringLiteral("PropertyName"), QStringLiteral("k0"));
        ds->Edit();
        // The row is only marked here; it is the save that leaves it out of the file.
        ds->DeletedField->SetAsBoolean(true);
        ds->Post();
        // The unforced save is enough because rows were added and changed since the file was
        // opened.
        ds->SaveReformatXMLUTF8(false);
        auto again = translator(QStringLiteral("collect.xml"));
        // The file is read by a new dataset, so the list shows what was written and not what the
        // first one still holds in memory.
        QCOMPARE(VisibleKeys(*again, QStringLiteral("PropertyName")), QStringList({QStringLiteral("k1")}));
    }

    // ---- translatable-property list

    void propListKeepsItsRowsWithoutComment() {
        const QString name = m_dir.filePath(QStringLiteral("TrxDefine.xml"));
        {
            TCDSTrxPropList list;
            list.SetFileName(name);
            list.OpenCDS();
            list.Append();
            list.FieldClassName()->SetAsString(QStringLiteral("TLabel"));
            list.FieldPropName()->SetAsString(QStringLiteral("Caption"));
            list.FieldTrxKind()->SetAsInteger(0);
            list.Post();
            list.SaveReformatXMLUTF8(true);
        }
        // Unlike the other files here, this list writes no statistics, so no comment of any sort
        // may appear in it.
        QVERIFY(!ReadFile(name).contains("<!--"));
        TCDSTrxPropList list;
        list.SetFileName(name);
        list.OpenCDS();
        // Opening switches the index on, so callers get the list ordered by it without asking.
        QCOMPARE(list.IndexName(), QStringLiteral("PK"));
        // The key has two parts: the field names are joined with a semicolon and the values come
        // in the same order.
        QVERIFY(list.Locate(QStringLiteral("ComponentClassName;PropertyName"),
                            QVariantList({QStringLiteral("TLabel"), QStringLiteral("Caption")})));
        QCOMPARE(list.FieldTrxKind()->AsInteger(), 0);
    }

    // ---- translation memory

    void memoryFileNameAndLanguage() {
        auto ds = memory(QStringLiteral("repo\\"));
        // The folder is given with a backslash at its end, which must become a single slash before
        // the language folder and the file name of the kind are added.
        QCOMPARE(ds->FileName(),
                 m_dir.filePath(QStringLiteral("repo/FRA/Repository/GeneralTrxRepository.xml")));
        AddMemory(*ds, QStringLiteral("Open"), QStringLiteral("Ouvrir"), u'*');
        ds->SaveReformatXMLUTF8(false); // the memory logs its changes
        const QString stat = TTrxClientDataSet::ReadStatisticsText(ds->FileName());
        // The memory writes the total, the translated and the automatic counter and then its
        // language; it has no lines for rows to verify or to ignore.
        QCOMPARE(stat, QStringLiteral("\r\n#=1\r\n*=1\r\n@=0\r\nLang:=FRA\r\n"));
        TCDSTrxRepository again;
        // Only a path is set this time, with no language passed in, so the dataset has to find out
        // by itself that it holds French.
        again.SetFileName(ds->FileName());
        again.ReloadData();
        QCOMPARE(again.Language(), mlFrench);
        QCOMPARE(again.MsgUntranslated(), 0);
    }

    void translatedValueIgnoresCase() {
        auto ds = memory(QStringLiteral("case/"));
        AddMemory(*ds, QStringLiteral("Save file"), QStringLiteral("Enregistrer"), u'*');
        AddMemory(*ds, QStringLiteral("Auto"), QStringLiteral("Automatique"), u'@');
        AddMemory(*ds, QStringLiteral("Pending"), QString(), u'!');
        QString value;
        TReposTrxStatus status = rsTradotto;
        // The row was stored as "Save file", so upper or lower case plays no part in the search.
        QVERIFY(ds->GetTranslatedValue(QStringLiteral("SAVE FILE"), value, status));
        QCOMPARE(value, QStringLiteral("Enregistrer"));
        QCOMPARE(status, rsTradotto);
        QVERIFY(ds->GetTranslatedValue(QStringLiteral("auto"), value, status));
        QCOMPARE(status, rsAutoTradotto);
        // A row without a translation counts as not found. The outputs still hold "Automatique"
        // and its status from the search before, so the call has to clear them, as the next two
        // checks show.
        QVERIFY(!ds->GetTranslatedValue(QStringLiteral("Pending"), value, status));
        QCOMPARE(value, QString());
        QCOMPARE(status, rsDaTradurre);
        QVERIFY(!ds->GetTranslatedValue(QStringLiteral("Missing"), value, status));
    }

    void memoryPostFixesStatus() {
        auto ds = memory(QStringLiteral("post/"));
        // Post settles the status by the text: a translation stored as "!" becomes "*", and an "@"
        // row without a translation becomes "!".
        AddMemory(*ds, QStringLiteral("a"), QStringLiteral("x"), u'!');
        QCOMPARE(ds->RecordStatus(), rsTradotto);
        AddMemory(*ds, QStringLiteral("b"), QString(), u'@');
        QCOMPARE(ds->RecordStatus(), rsDaTradurre);
    }

    // Each row says what the memory holds for "Close" beforehand, which line is offered with which
    // translation and status, whether StoreLine takes it, and what the memory holds afterwards.
    // Between two translations a person's wins over an automatic one, and a translation wins over
    // none.
    void storingLines_data() {
        QTest::addColumn<QString>("held"); // status held before, "" for no row
        QTest::addColumn<QString>("heldText");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("expectText");
        QTest::addColumn<QString>("expectStatus");
        QTest::newRow("new person's") << ""
                                      << ""
                                      << "Close"
                                      << "Fermer" << int(rsTradotto) << true << "Fermer"
                                      << "*";
        QTest::newRow("new untranslated") << ""
                                          << ""
                                          << "Close"
                                          << "" << int(rsDaTradurre) << true << ""
                                          << "!";
        // The line is offered as "close" but finds the held "Close", so the row is updated and no
        // second one appears beside it.
        QTest::newRow("person's replaces automatic") << "@"
                                                     << "Clore"
                                                     << "close"
                                                     << "Fermer" << int(rsTradotto) << true << "Fermer"
                                                     << "*";
        // True only says that the line was accepted: its count goes up, while the better
        // translation already held stays.
        QTest::newRow("automatic keeps person's") << "*"
                                                  << "Fermer"
                                                  << "Close"
                                                  << "Clore" << int(rsAutoTradotto) << true << "Fermer"
                                                  << "*";
        QTest::newRow("no translation keeps one") << "*"
                                                  << "Fermer"
                                                  << "Close"
                                                  << "" << int(rsDaTradurre) << true << "Fermer"
                                                  << "*";
        // A line this long is refused: StoreLine returns false and adds no row.
        QTest::newRow("251 characters not stored")
            << ""
            << "" << QString(251, u'c') << "x" << int(rsTradotto) << false << ""
            << "";
        // A line of blanks holds nothing to translate, so it is refused too, even with a
        // translation given.
        QTest::newRow("blank not stored") << ""
                                          << ""
                                          << "  "
                                          << "x" << int(rsTradotto) << false << ""
                                          << "";
    }
    void storingLines() {
        QFETCH(QString, held);
        QFETCH(QString, heldText);
        QFETCH(QString, line);
        QFETCH(QString, translation);
        QFETCH(int, status);
        QFETCH(bool, stored);
        QFETCH(QString, expectText);
        QFETCH(QString, expectStatus);
        auto ds = memory(QStringLiteral("store/"));
        // An empty status means that the memory starts without a row for the line.
        if (!held.isEmpty()) AddMemory(*ds, QStringLiteral("Close"), heldText, held.at(0));
        QCOMPARE(ds->StoreLine(line, translation, TReposTrxStatus(status)), stored);
        if (!stored) {
            QCOMPARE(ds->RecordCount(), held.isEmpty() ? 0 : 1);
            // A refused line leaves no row to look at, so the checks of its text and status would
            // have nothing to read.
            return;
        }
        // One row in each case: a new line adds it, and a line already held is merged into it.
        QCOMPARE(ds->RecordCount(), 1);
        ds->First();
        QCOMPARE(ds->FieldByName(QStringLiteral("Translation"))->AsString(), expectText);
        QCOMPARE(ds->FieldByName(QStringLiteral("Status"))->AsString(), expectStatus);
        // The held row starts at 1 and is met once more, which makes 2; a new line starts at 1.
        QCOMPARE(ds->FieldByName(QStringLiteral("Count"))->AsInteger(), held.isEmpty() ? 1 : 2);
    }

    void memoryFilter_data() {
        QTest::addColumn<bool>("untranslated");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("shown");
        // The two flags are joined with "or": "bé" and "zèbre" are untranslated and "dell'aspetto"
        // is automatic, so the three show. With both flags off the status does not matter.
        QTest::newRow("both statuses") << true << true << ""
                                       << "" << QStringList{"bé", "dell'aspetto", "zèbre"};
        QTest::newRow("untranslated") << true << false << ""
                                      << "" << QStringList{"bé", "zèbre"};
        // The lower bound belongs to the range, and its apostrophe has to be taken as plain text,
        // not as the end of a quoted value.
        QTest::newRow("from with apostrophe") << false << false << "dell'aspetto"
                                              << "" << QStringList{"dell'aspetto", "tavolo", "zèbre"};
        // The upper bound takes in texts that begin with it, so "b" still shows "bé", although
        // that sorts after "b" itself.
        QTest::newRow("to includes texts above z") << false << false << ""
                                                   << "b" << QStringList{"apple", "bé"};
        QTest::newRow("to z") << false << false << "t"
                              << "z" << QStringList{"tavolo", "zèbre"};
        // Range and status must both hold: "c" to "z" covers "dell'aspetto", "tavolo" and "zèbre",
        // and only the last of these is untranslated.
        QTest::newRow("range and status") << true << false << "c"
                                          << "z" << QStringList{"zèbre"};
    }
    void memoryFilter() {
        QFETCH(bool, untranslated);
        QFETCH(bool, automatic);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, shown);
        auto ds = memory(QStringLiteral("filter/"));
        AddMemory(*ds, QStringLiteral("apple"), QStringLiteral("pomme"), u'*');
        AddMemory(*ds, QStringLiteral("bé"), QString(), u'!');
        AddMemory(*ds, QStringLiteral("dell'aspetto"), QStringLiteral("de l'aspect"), u'@');
        AddMemory(*ds, QStringLiteral("tavolo"), QStringLiteral("table"), u'*');
        AddMemory(*ds, QStringLiteral("zèbre"), QString(), u'!');
        ds->SetFilterSpec({untranslated, automatic, from, to});
        QCOMPARE(VisibleKeys(*ds, QStringLiteral("OriginalValue")), shown);

        // a recount sees every row and gives the user's view back
        ds->ReadStatistics();
        QCOMPARE(ds->TotMessages(), 5);
        QCOMPARE(ds->MsgTranslated(), 2);
        // Only "apple" and "tavolo" count, 2 of 5 rows. The memory leaves the automatic row out of
        // its percentage, whereas the translator's percentage above includes such rows.
        QCOMPARE(ds->PercTranslated(), 40.0);
        QVERIFY(ds->Filtered());
        // The same rows must show again, so the recount has to restore the bounds and flags and
        // not just switch filtering back on.
        QCOMPARE(VisibleKeys(*ds, QStringLiteral("OriginalValue")), shown);

        ds->ResetFilterSpec();
        QCOMPARE(ds->RecordCount(), 5);
    }

    // ---- rows and the translation memory

    void loadingFromTheMemory_data() {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("filled");
        QTest::addColumn<QString>("filledStatus");
        QTest::newRow("a line the memory knows") << "Home"
                                                 << "!"
                                                 << ""
                                                 << "Heim"
                                                 << "@";
        // Case and outer blanks are ignored in the search, and the blanks are not carried over
        // into the translation.
        QTest::newRow("found ignoring case and blanks") << " home "
                                                        << "!"
                                                        << ""
                                                        << "Heim"
                                                        << "@";
        // A text still to be verified may be replaced: "Alt" gives way to the memory's "Gast", and
        // the row becomes automatic.
        QTest::newRow("to verify") << "Away"
                                   << "?"
                                   << "Alt"
                                   << "Gast"
                                   << "@";
        // Texts of several lines are looked up line by line. A line the memory lacks keeps its
        // original words, and one known line is enough to fill the row.
        QTest::newRow("lines partly known") << "Home\r\nFouls"
                                            << "!"
                                            << ""
                                            << "Heim\r\nFouls"
                                            << "@";
        // The line break at the end survives, so the translation has the same layout as the
        // original.
        QTest::newRow("every line ended") << "Home\r\nAway\r\n"
                                          << "!"
                                          << ""
                                          << "Heim\r\nGast\r\n"
                                          << "@";
        // "Fouls" is not in the memory and "Score" is there without a translation, so nothing is
        // filled in; a copy of the original would look like a translation.
        QTest::newRow("no line known") << "Fouls\r\nScore"
                                       << "!"
                                       << ""
                                       << ""
                                       << "!";
        // Work done by a person is left alone, even though the memory has another text for the
        // same line.
        QTest::newRow("a person's translation") << "Home"
                                                << "*"
                                                << "Zuhause"
                                                << "Zuhause"
                                                << "*";
        QTest::newRow("ignored") << "Home"
                                 << "0"
                                 << ""
                                 << ""
                                 << "0";
    }
    void loadingFromTheMemory() {
        QFETCH(QString, original);
        QFETCH(QString, status);
        QFETCH(QString, translation);
        QFETCH(QString, filled);
        QFETCH(QString, filledStatus);
        // The helper makes a French memory while the translator is German; the load simply uses
        // the memory it is handed, so the texts are what counts here.
        auto mem = memory(QStringLiteral("load"));
        AddMemory(*mem, QStringLiteral("Home"), QStringLiteral("Heim"), u'*');
        AddMemory(*mem, QStringLiteral("Away"), QStringLiteral("Gast"), u'@');
        AddMemory(*mem, QStringLiteral("Score"), QString(), u'!');
        auto ds = translator(QStringLiteral("load.xml"));
        AddMessage(*ds, QStringLiteral("k0"), status.at(0), original);
        // AddMessage writes a made-up translation for each status but "!", so the row is edited
        // again to hold the text of the data row. The status comes last, because the new text
        // would change it.
        ds->Edit();
        ds->TrxField->SetAsString(translation);
        ds->StatusField->SetAsString(status);
        ds->Post();
        ds->LoadStringsFromRepository(mem.get());
        ds->First();
        QCOMPARE(ds->TrxField->AsString(), filled);
        QCOMPARE(ds->StatusField->AsString(), filledStatus);
    }

    void storingIntoTheMemory() {
        auto mem = memory(QStringLiteral("store"));
        // The two held rows test both directions: the automatic "Quarter" has to give way to a
        // person's text, and the person's "Foul" has to withstand an automatic one.
        AddMemory(*mem, QStringLiteral("Quarter"), QStringLiteral("Viertel"), u'@');
        AddMemory(*mem, QStringLiteral("Foul"), QStringLiteral("Foul"), u'*');
        auto ds = translator(QStringLiteral("store.xml"));
        const QString longLine(251, u'x');
        // Each row stands for one rule of storing. "PTS" is left out, while "NEW GAME" shows that
        // capitals alone do not exclude a text. Three lines against two cannot be paired, so none
        // of them is stored, and the line of 251 characters is too long.
        const QList<std::tuple<QString, QString, QChar>> rows = {
            {QStringLiteral("Home"), QStringLiteral("Heim"), u'*'},
            {QStringLiteral("PTS"), QStringLiteral("PKT"), u'*'}, // taken for a name
            {QStringLiteral("NEW GAME"), QStringLiteral("NEUES SPIEL"), u'*'},
            {QStringLiteral("One\r\nTwo\r\nThree"), QStringLiteral("Eins\r\nZwei"), u'*'}, // lines differ
            {QStringLiteral("Away"), QStringLiteral("Gast"), u'@'},
            {longLine, QStringLiteral("lang"), u'*'},
            {QStringLiteral("Quarter"), QStringLiteral("Periode"), u'*'},
            {QStringLiteral("Foul"), QStringLiteral("Fehler"), u'@'},
            {QStringLiteral("Timer"), QString(), u'0'},
        };
        int key = 0;
        for (const auto& [original, translation, status] : rows) {
            // Added as untranslated, so the row starts without a made-up text; the real
            // translation and then the status follow in a second edit.
            AddMessage(*ds, QStringLiteral("k%1").arg(key++), u'!', original);
            ds->Edit();
            ds->TrxField->SetAsString(translation);
            ds->StatusField->SetAsString(QString(status));
            ds->Post();
        }
        // Writes the memory out as "original>translation(status)", one entry per row. It moves the
        // memory's cursor but not the translator's, whose position is checked at the end.
        const auto content = [&] {
            QStringList lines;
            for (mem->First(); !mem->Eof(); mem->Next())
                lines << mem->FieldByName(QStringLiteral("OriginalValue"))->AsString() + u'>' +
                             mem->FieldByName(QStringLiteral("Translation"))->AsString() + u'(' +
                             mem->FieldByName(QStringLiteral("Status"))->AsString() + u')';
            return lines;
        };
        // a person's translations only; a person's replaces an automatic one
        ds->SaveStringsIntoRepository(mem.get(), false, true, false);
        // "Home" and "NEW GAME" are new and "Quarter" changes from automatic to a person's. "Foul"
        // is the row held before, since its new text is automatic and not offered in this pass.
        QCOMPARE(content(), (QStringList{"Foul>Foul(*)", "Home>Heim(*)", "NEW GAME>NEUES SPIEL(*)",
                                         "Quarter>Periode(*)"}));
        // all rows but the ignored; an automatic translation never replaces a person's
        ds->SaveStringsIntoRepository(mem.get(), true, true, true);
        // Just one row is added. "Away" comes first although it was stored last, because the
        // memory runs in the order of its original texts. "Timer" is ignored, and the rows refused
        // before are refused again.
        QCOMPARE(content(), (QStringList{"Away>Gast(@)", "Foul>Foul(*)", "Home>Heim(*)",
                                         "NEW GAME>NEUES SPIEL(*)", "Quarter>Periode(*)"}));
        // The test never saves the memory itself, so the file shows that storing the rows has
        // written it.
        QVERIFY(QFileInfo::exists(mem->FileName()));
        // the translator stays where it was
        QCOMPARE(ds->RecNo(), ds->RecordCount());
    }

    void memoriesAreKeptPerKindAndLanguage() {
        NVMultiLanguage::InitMultiLanguage(m_dir.filePath(QStringLiteral("repository")), mlGerman, false,
                                           mlEnglish);
        // The path comes back with its closing separator, which is why the file name below can be
        // joined on without one.
        const QString path = NVMultiLanguage::GetRepositoryPath();
        // English is the language passed last to the setup above, and for it there is no memory:
        // the answer is null, so callers must check for that.
        QVERIFY(!NVMultiLanguage::GetTrxRepository(rtForms, mlEnglish, path));
        TCDSTrxRepository* forms = NVMultiLanguage::GetTrxRepository(rtForms, mlGerman, path);
        // The memory is handed out already open, so a caller can search it at once.
        QVERIFY(forms && forms->Active());
        QCOMPARE(forms->FileName(), path + QStringLiteral("DEU/Repository/FormsTrxRepository.xml"));
        // A second request gives the same object, so what one caller adds is seen by the next, and
        // no caller may delete it.
        QCOMPARE(NVMultiLanguage::GetTrxRepository(rtForms, mlGerman, path), forms);
        // The kind is part of the key: units get a memory of their own, even in the same language.
        QVERIFY(NVMultiLanguage::GetTrxRepository(rtUnits, mlGerman, path) != forms);
        // The engine owns these memories and frees them here; the pointer in forms must not be
        // used after this call.
        NVMultiLanguage::FreeTrxRepositories();
    }
};

QTEST_GUILESS_MAIN(TestNVTrxDataSets)
#include "tst_NVTrxDataSets.moc"
