/*
 * Drives a table model that presents a dataset's records as rows and its fields as columns, and
 * checks each side through the other. Writes made with setData are looked for in the dataset's
 * stored rows; cursor moves, edits, inserts and closing on the dataset are looked for as signals
 * and texts of the model. The dataset has one current record, so writing to another row first
 * moves the cursor, which posts a pending edit and may fail. Display texts depend on format
 * settings that are pinned around each test. The last two tests put a real QTableView on top and
 * count fetches or send keys and clicks.
 */
#include "common/PinnedSettings.h"
#include "RowsDataSet.h"
#include "TraceDataSet.h"
#include "platform/Exceptions.h"
#include "platform/db/DataSetTableModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Players with their points, whether they play and their birth date; the third has no Active value.
struct Players {
    // Members are destroyed in reverse order, so the model goes before the source it is linked to,
    // and the source before its dataset.
    TTraceDataSet ds;
    TDataSource source;
    TDataSetTableModel model;
    QStringList errors;

    // These are model columns in the order given to SetColumns, not positions in a record. Id has
    // no column, so Name is column 0 here but Values[1] in a stored row.
    enum Column { Name, Points, Active, Born };

    Players() {
        ds.TraceGetRecord = false;
        ds.FieldDefs().Add(QStringLiteral("Id"), ftInteger, 0, true);
        ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        ds.FieldDefs().Add(QStringLiteral("Points"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Active"), ftBoolean);
        ds.FieldDefs().Add(QStringLiteral("Born"), ftDate);
        // Values follow the order of the definitions: Id, Name, Points, Active, Born. Dates are
        // day numbers counted from 1899-12-30, so 36000 is 24 July 1998, the date roles_data
        // expects for row 0.
        ds.AddRow({1, QStringLiteral("Ann"), 1000, true, 36000.0});
        ds.AddRow({2, QStringLiteral("Bob"), 2500, false, 36500.0});
        ds.AddRow({3, QStringLiteral("Cid"), 12, DB::NullValue(), DB::NullValue()});
        source.SetDataSet(&ds);
        model.SetDataSource(&source);
        // A refused setData answers false whether or not it was reported, so the tests look at
        // this list to tell a reported error from a silent refusal.
        model.SetErrorHandler([this](const Exception& e) { errors << e.Message(); });
        // What a column leaves out comes from its field: title, width (0 counts as left out) and
        // alignment. The lower-case "born" must still find the field Born, so names are matched
        // without regard to case.
        model.SetColumns({{QStringLiteral("Name")},
                          {QStringLiteral("Points"), QStringLiteral("Pts"), 6},
                          {QStringLiteral("Active"), {}, 0, Qt::AlignHCenter},
                          {QStringLiteral("born")}});
        // The field objects are made from the definitions at opening, so formats and events can be
        // set only after this call. Closing the dataset loses them again, as linkEvents shows at
        // its end.
        ds.Open();
        TField* points = ds.FieldByName("Points");
        points->SetDisplayFormat(QStringLiteral("#,##0"));
        points->SetEditFormat(QStringLiteral("0"));
        // Born gets no edit format, so its edit text falls back on the pinned date order: row 0
        // shows 24/07/1998 but is edited as 07/24/1998.
        ds.FieldByName("Born")->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        // the grid shows names in capitals; the edit text stays as stored
        ds.FieldByName("Name")->OnGetText = [](TField* f, QString& text, bool display) {
            text = display ? f->AsString().toUpper() : f->AsString();
        };
    }
    // Builds a new index at each call, since a model reset makes earlier indexes invalid and
    // several tests read cells after one.
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const {
        return model.data(model.index(row, column), role);
    }
    // Passes on the answer of setData: false means that the value was not taken.
    bool set(int row, int column, const QVariant& value, int role = Qt::EditRole) {
        return model.setData(model.index(row, column), value, role);
    }
};

} // namespace

// The grid bridge: texts and check states through the fields, edits of the current record, errors
// handed to the owner, the link's events as model signals, the bounded row cache, and a real view.
class TestDataSetTableModel : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and before each data row. The fixed separator
    // and date order keep expected texts such as "2,500" and "07/24/1998" independent of the
    // machine's locale.
    void init() { m_settings = std::make_unique<ScopedFormatSettings>(PinnedSettings(u'.', "mm/dd/yyyy")); }
    // Runs after a failed test as well, so the pinned settings do not leak into the next one.
    void cleanup() { m_settings.reset(); }

    // Row 0 is the current record (read from the active buffer), the others are fetched copies: both
    // must give the same texts, formats and OnGetText included.
    void roles_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("role");
        QTest::addColumn<QVariant>("expected");
        const int display = Qt::DisplayRole, edit = Qt::EditRole, check = Qt::CheckStateRole;
        const int align = Qt::TextAlignmentRole;
        QTest::newRow("OnGetText display, current") << 0 << int(Players::Name) << display << QVariant("ANN");
        QTest::newRow("OnGetText display, fetched") << 1 << int(Players::Name) << display << QVariant("BOB");
        QTest::newRow("OnGetText edit") << 1 << int(Players::Name) << edit << QVariant("Bob");
        QTest::newRow("display format") << 1 << int(Players::Points) << display << QVariant("2,500");
        QTest::newRow("edit format") << 1 << int(Players::Points) << edit << QVariant("2500");
        QTest::newRow("date display format") << 0 << int(Players::Born) << display << QVariant("24/07/1998");
        QTest::newRow("date edit text") << 0 << int(Players::Born) << edit << QVariant("07/24/1998");
        // A null field gives an empty but valid text. That differs from a cell outside the rows,
        // which gives an invalid variant, and roles() tells the two apart.
        QTest::newRow("null date") << 2 << int(Players::Born) << display << QVariant("");
        QTest::newRow("checked") << 0 << int(Players::Active) << check << QVariant(int(Qt::Checked));
        QTest::newRow("unchecked") << 1 << int(Players::Active) << check << QVariant(int(Qt::Unchecked));
        QTest::newRow("null is mixed")
            << 2 << int(Players::Active) << check << QVariant(int(Qt::PartiallyChecked));
        QTest::newRow("check box shows no text") << 0 << int(Players::Active) << display << QVariant("");
        // Views draw a check box wherever the check state is a valid variant, so a text column
        // must answer an invalid one, not "unchecked".
        QTest::newRow("text has no check box") << 0 << int(Players::Name) << check << QVariant();
        QTest::newRow("number right")
            << 1 << int(Players::Points) << align << QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
        QTest::newRow("text left") << 1 << int(Players::Name) << align
                                   << QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
        // The column asks for horizontal centring alone; the model adds the vertical centring.
        QTest::newRow("column's own")
            << 1 << int(Players::Active) << align << QVariant(int(Qt::AlignHCenter | Qt::AlignVCenter));
        // Row 3 is one past the end, as the three records are rows 0 to 2.
        QTest::newRow("beyond the rows") << 3 << int(Players::Name) << display << QVariant();
    }
    void roles() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(int, role);
        QFETCH(QVariant, expected);
        Players p;
        QCOMPARE(p.model.rowCount(), 3);
        // Rows count from 0 and RecNo from 1, so the freshly opened dataset is at row 0 here and
        // at record 1 below.
        QCOMPARE(p.model.CurrentRow(), 0);
        const QVariant value = p.cell(row, column, role);
        // Validity is compared first, because an invalid variant also turns into an empty string
        // and would pass for an empty text.
        QCOMPARE(value.isValid(), expected.isValid());
        if (expected.isValid()) QCOMPARE(value.toString(), expected.toString());
        QCOMPARE(p.ds.RecNo(), 1); // reading never moves the cursor
    }

    void headers() {
        Players p;
        const auto title = [&](int column) { return p.model.headerData(column, Qt::Horizontal).toString(); };
        QCOMPARE(title(Players::Name), QStringLiteral("Name"));
        QCOMPARE(title(Players::Points), QStringLiteral("Pts"));
        // The label is changed after SetColumns and must still show, so a title left to the field
        // cannot be a copy taken when the columns were set.
        p.ds.FieldByName("Born")->SetDisplayLabel(QStringLiteral("Birth date"));
        QCOMPARE(title(Players::Born), QStringLiteral("Birth date"));
        QCOMPARE(p.model.headerData(Players::Points, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
        // widths in characters: the column's own, the field's, capped, never tiny
        QCOMPARE(p.model.ColumnWidth(Players::Points), 6);
        // Name and Active give no width of their own, so theirs come from the fields: Name has the
        // 20 characters of its definition.
        QCOMPARE(p.model.ColumnWidth(Players::Name), 20);
        QCOMPARE(p.model.ColumnWidth(Players::Active), 5);
        // A field width of 60 is cut to the cap of 40.
        p.ds.FieldByName("Name")->SetDisplayWidth(60);
        QCOMPARE(p.model.ColumnWidth(Players::Name), 40);
        // A width of 1 is raised to the minimum of 3. A column whose field does not exist stays in
        // the model with that minimum width, its field name as title and invalid cells, instead of
        // raising an error.
        p.model.SetColumns({{QStringLiteral("Name"), {}, 1}, {QStringLiteral("Missing")}});
        QCOMPARE(p.model.ColumnWidth(0), 3);
        QCOMPARE(p.model.ColumnWidth(1), 3);
        QCOMPARE(title(1), QStringLiteral("Missing"));
        QCOMPARE(p.cell(0, 1), QVariant());
    }

    void flags_data() {
        // The setup word is turned into calls by flags(); an empty one leaves the model as Players
        // builds it.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("text") << "" << 1 << int(Players::Name) << true << false;
        // A Boolean cell is ticked, not typed into, so it must not offer a text editor besides its
        // check box.
        QTest::newRow("Boolean") << "" << 1 << int(Players::Active) << false << true;
        QTest::newRow("read-only field") << "field" << 1 << int(Players::Name) << false << false;
        QTest::newRow("read-only dataset") << "dataset" << 1 << int(Players::Active) << false << false;
        QTest::newRow("read-only model") << "model" << 1 << int(Players::Name) << false << false;
        // With auto-edit off the model may not start an edit by itself, so even the current row is
        // closed to changes until somebody else calls Edit.
        QTest::newRow("no auto-edit") << "noAutoEdit" << 0 << int(Players::Name) << false << false;
        QTest::newRow("no auto-edit, editing")
            << "noAutoEditEditing" << 0 << int(Players::Name) << true << false;
        // The dataset is editing row 0. A write to row 1 would have to leave that record and start
        // a new edit, which auto-edit off forbids.
        QTest::newRow("no auto-edit, other row")
            << "noAutoEditEditing" << 1 << int(Players::Name) << false << false;
    }
    void flags() {
        QFETCH(QString, setup);
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, editable);
        QFETCH(bool, checkable);
        Players p;
        if (setup == "field") p.ds.FieldByName("Name")->SetReadOnly(true);
        if (setup == "dataset") p.ds.ReadOnlyData = true;
        if (setup == "model") p.model.SetReadOnly(true);
        if (setup.startsWith("noAutoEdit")) p.source.SetAutoEdit(false);
        // An explicit Edit still works with auto-edit off and opens the current row for changes.
        if (setup == "noAutoEditEditing") p.ds.Edit();
        const Qt::ItemFlags f = p.model.flags(p.model.index(row, column));
        // Read-only cells stay enabled and selectable, so that the user can still move through
        // them and make their record current.
        QVERIFY(f & Qt::ItemIsEnabled);
        QVERIFY(f & Qt::ItemIsSelectable);
        QCOMPARE(bool(f & Qt::ItemIsEditable), editable);
        QCOMPARE(bool(f & Qt::ItemIsUserCheckable), checkable);
        // Flags merely advise a view, so setData has to refuse on its own too. It does so without
        // a report, since nothing went wrong.
        if (!editable && !checkable) {
            QVERIFY(!p.set(row, column, "Zed"));
            QVERIFY(p.errors.isEmpty());
        }
    }

    // setData moves to the row, edits it there (auto-edit), and the edit is posted when the row is left.
    void editCurrentRow() {
        Players p;
        QSignalSpy changed(&p.model, &QAbstractItemModel::dataChanged);
        QSignalSpy current(&p.model, &TDataSetTableModel::currentRowChanged);
        // The cursor starts at row 0, so this one call moves to row 1, begins the edit and writes
        // the field. The move is announced once, with the new row.
        QVERIFY(p.set(1, Players::Name, "Bea"));
        QCOMPARE(p.ds.RecNo(), 2);
        QCOMPARE(p.ds.State(), dsEdit);
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.at(0).at(0).toInt(), 1);
        QCOMPARE(p.cell(1, Players::Name), QVariant("BEA"));
        // The move and the start of the edit may signal changes of their own, so just the last
        // signal is checked; it must cover the written cell and nothing more.
        QVERIFY(!changed.isEmpty());
        const QModelIndex at = p.model.index(1, Players::Name);
        QCOMPARE(changed.last().at(0).value<QModelIndex>(), at);
        QCOMPARE(changed.last().at(1).value<QModelIndex>(), at);
        // The new name lives in the active buffer, which cell() reads for the current row. The
        // stored record keeps "Bob" until the edit is posted.
        QCOMPARE(p.ds.Rows[1].Values[1].toString(), QStringLiteral("Bob")); // not posted yet

        // the check box takes a Qt::CheckState as views send it, and a plain number
        QVERIFY(p.set(1, Players::Active, QVariant::fromValue(Qt::Checked), Qt::CheckStateRole));
        // Row 1 was already being edited, so the tick joins the pending edit beside the new name.
        QCOMPARE(p.ds.FieldByName("Active")->AsBoolean(), true);
        // Leaving row 1 posts both changes together: name and tick reach the stored record, and
        // the dataset is back in browse state.
        QVERIFY(p.model.SetCurrentRow(2));
        QCOMPARE(p.ds.State(), dsBrowse);
        QCOMPARE(p.ds.Rows[1].Values[1].toString(), QStringLiteral("Bea"));
        QCOMPARE(p.ds.Rows[1].Values[3].toBool(), true);
        // Cid's Active was Null, shown as mixed. Unticking stores a real False, so the cell now
        // reads as unchecked.
        QVERIFY(p.set(2, Players::Active, int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(p.cell(2, Players::Active, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!p.set(2, Players::Name, true, Qt::CheckStateRole)); // not a check box
        QVERIFY(p.errors.isEmpty());
    }

    // Errors go to the owner's handler: setData answers false and the data stays as it was.
    void reportedErrors() {
        Players p;
        // The cursor has already moved to row 1 when the text is refused, so the field read below
        // is Bob's and still holds 2500.
        QVERIFY(!p.set(1, Players::Points, "12x"));
        QCOMPARE(p.errors, QStringList{"'12x' is not a valid integer value (field 'Points')"});
        QCOMPARE(p.cell(1, Players::Points), QVariant("2,500"));
        QCOMPARE(p.ds.FieldByName("Points")->AsInteger(), 2500);

        // a post refused when the row is left: the dataset stays, and so does the view's row
        p.errors.clear();
        QVERIFY(p.set(1, Players::Points, "7"));
        // Makes the next post fail and the one after it succeed.
        p.ds.FailingPosts = 1;
        QSignalSpy current(&p.model, &TDataSetTableModel::currentRowChanged);
        // Writing to row 0 must first post the edit pending in row 1. That post fails, so the move
        // does not happen and "Zed" is not written anywhere.
        QVERIFY(!p.set(0, Players::Name, "Zed"));
        QCOMPARE(p.errors, QStringList{"exPlayers: Key violation"});
        QCOMPARE(p.ds.RecNo(), 2);
        QCOMPARE(p.model.CurrentRow(), 1);
        // The signal comes although the row is the same as before: a view that has already moved
        // its own cursor to row 0 is called back to row 1 by it.
        QCOMPARE(current.count(), 1);
        QCOMPARE(current.at(0).at(0).toInt(), 1);
        QCOMPARE(p.cell(0, Players::Name), QVariant("ANN"));
        // The refused post kept the pending 7 in the buffer, so leaving the row again stores it.
        QVERIFY(p.model.SetCurrentRow(0)); // the second post goes through
        QCOMPARE(p.ds.Rows[1].Values[2].toInt(), 7);

        // a silent abort refuses without a report
        p.errors.clear();
        // Raised before the edit begins, so the dataset remains in browse state. The model
        // swallows this class where other errors would reach the handler.
        p.ds.BeforeEdit = [](TDataSet*) { throw EAbort(QStringLiteral("Operation aborted")); };
        QVERIFY(!p.set(0, Players::Name, "Zed"));
        QVERIFY(p.errors.isEmpty());
        QCOMPARE(p.ds.State(), dsBrowse);
    }

    // What the dataset tells its links becomes the model's signals.
    void linkEvents() {
        Players p;
        QSignalSpy resets(&p.model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&p.model, &QAbstractItemModel::dataChanged);
        QSignalSpy current(&p.model, &TDataSetTableModel::currentRowChanged);
        // Hands over the rows announced since the last call and empties the spy, so each check
        // sees just the signals of the step before it. The as_const keeps the loop from detaching
        // the list.
        const auto currentRows = [&] {
            QList<int> rows;
            for (const QList<QVariant>& args : std::as_const(current))
                rows << args.at(0).toInt();
            current.clear();
            return rows;
        };

        // A plain move changes neither the rows nor their contents, so it must not make a view
        // repaint or rebuild itself.
        p.ds.Next();
        QCOMPARE(currentRows(), QList<int>{1});
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changed.count(), 0);

        // a field of the current record: that cell only
        p.ds.Edit();
        // Entering edit mode may signal as well; clearing here makes the count below that of the
        // field change alone.
        changed.clear();
        p.ds.FieldByName("Points")->SetAsInteger(3000);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), p.model.index(1, Players::Points));
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), p.model.index(1, Players::Points));
        p.ds.Post();
        QCOMPARE(resets.count(), 0);

        // a new record is a row of its own where it goes in, until it is cancelled
        p.ds.Insert();
        // Rows are now Ann, the new record, Bob, Cid. The new one is not stored yet, so from here
        // on the model's rows and the dataset's stored rows differ by one.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(p.model.rowCount(), 4);
        QCOMPARE(p.model.CurrentRow(), 1);
        QCOMPARE(p.cell(1, Players::Name), QVariant(""));
        QCOMPARE(p.cell(2, Players::Name), QVariant("BOB"));
        QCOMPARE(p.cell(3, Players::Name), QVariant("CID"));
        // Row 1 was current before the insert too, yet it is announced again: a view loses its
        // current index at a reset and needs to be told where to stand.
        QCOMPARE(currentRows(), QList<int>{1});
        p.ds.FieldByName("Name")->SetAsString(QStringLiteral("Dan"));
        QCOMPARE(p.cell(1, Players::Name), QVariant("DAN"));
        p.ds.Cancel();
        QCOMPARE(p.model.rowCount(), 3);
        QCOMPARE(p.cell(1, Players::Name), QVariant("BOB"));

        // an appended record goes last; leaving it for another row posts it
        p.ds.Append();
        QCOMPARE(p.model.rowCount(), 4);
        QCOMPARE(p.model.CurrentRow(), 3);
        p.ds.FieldByName("Id")->SetAsInteger(4);
        p.ds.FieldByName("Name")->SetAsString(QStringLiteral("Dan"));
        // Leaving the appended record posts it. Its extra row becomes a stored one, so the model
        // keeps four rows while the dataset grows from three to four.
        QVERIFY(p.model.SetCurrentRow(0));
        QCOMPARE(p.ds.Rows.size(), size_t(4));
        QCOMPARE(p.model.rowCount(), 4);
        QCOMPARE(p.cell(3, Players::Name), QVariant("DAN"));
        QCOMPARE(p.ds.RecNo(), 1);

        resets.clear();
        // Deletes Ann, the current record, so the rows below move up and Bob is now row 0.
        p.ds.Delete();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(p.model.rowCount(), 3);
        QCOMPARE(p.cell(0, Players::Name), QVariant("BOB"));

        // Called for its side effect: it discards the signals gathered so far.
        currentRows();
        p.ds.Close();
        QCOMPARE(p.model.rowCount(), 0);
        // A closed dataset has no current record, which is announced as row -1.
        QCOMPARE(currentRows(), QList<int>{-1});
        // The fields are gone with the closing, so the column must not keep a pointer to one.
        QVERIFY(!p.model.ColumnField(0));
        p.ds.Open();
        QCOMPARE(p.model.rowCount(), 3);
        // Opening may announce more than one row on the way; the row it ends on is what matters.
        QCOMPARE(currentRows().last(), 0);
        QCOMPARE(p.cell(2, Players::Name), QVariant("Dan")); // new fields: no OnGetText now
    }

    // A model going away says nothing more to its owner and leaves the dataset for good.
    void destroyedQuietly() {
        TTraceDataSet ds;
        DefinePlayers(ds);
        TDataSource source;
        source.SetDataSet(&ds);
        ds.Open();
        // Held by pointer so that the model can be destroyed while its source and dataset live on,
        // the reverse of the order in Players.
        auto model = std::make_unique<TDataSetTableModel>();
        model->SetDataSource(&source);
        model->SetColumns({{QStringLiteral("Name")}});
        int heard = 0;
        connect(model.get(), &TDataSetTableModel::currentRowChanged, [&] { ++heard; });
        connect(model.get(), &QAbstractItemModel::modelReset, [&] { ++heard; });
        model.reset();
        QCOMPARE(heard, 0);
        // The link must have left the source, otherwise the move and the closing below would
        // notify an object that no longer exists.
        QVERIFY(source.DataLinks().isEmpty());
        ds.Next();
        ds.Close();
    }

    // A copy is read again after the dataset said its data changed, never shown stale.
    void cacheDroppedOnChange() {
        Players p;
        // Reading row 2 makes the copy that has to be dropped later; without it the test would
        // prove nothing.
        QCOMPARE(p.cell(2, Players::Name), QVariant("CID"));
        QVERIFY(p.model.CachedRowCount() > 0);
        // Changes the stored record directly, which the dataset does not notice. The model cannot
        // know either until Refresh sends word.
        p.ds.Rows[2].Values[1] = QStringLiteral("Col");
        QSignalSpy changed(&p.model, &QAbstractItemModel::dataChanged);
        p.ds.Refresh();
        QVERIFY(!changed.isEmpty());
        QCOMPARE(p.cell(2, Players::Name), QVariant("COL"));
    }

    // A record changed behind the dataset loses its copy and its row is repainted; the copies of the
    // other rows stay.
    void refreshedRecordDropsItsCopy() {
        // Two records are changed behind the dataset but one is announced. Row 2 must then show
        // the new name while row 1 keeps its old copy, which proves that the drop is limited to
        // the named record.
        Players p;
        QCOMPARE(p.cell(1, Players::Name), QVariant("BOB"));
        QCOMPARE(p.cell(2, Players::Name), QVariant("CID"));
        const int cached = p.model.CachedRowCount();
        p.ds.Rows[2].Values[1] = QStringLiteral("Col");
        p.ds.Rows[1].Values[1] = QStringLiteral("Ben");
        QSignalSpy changed(&p.model, &QAbstractItemModel::dataChanged);
        // The bookmark carries the record number, counted from 1, and the record's Id, so number 3
        // is row 2 of the model.
        TDataLink::NotifyRecordRefreshed(p.ds, TBookmark{3, p.ds.Rows[2].Id});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 2);
        QCOMPARE(p.model.CachedRowCount(), cached - 1);
        QCOMPARE(p.cell(2, Players::Name), QVariant("COL"));
        QCOMPARE(p.cell(1, Players::Name), QVariant("BOB")); // still the copy
        // nothing is dropped while the controls are disabled, nor for a record never copied
        p.ds.DisableControls();
        TDataLink::NotifyRecordRefreshed(p.ds, TBookmark{2, p.ds.Rows[1].Id});
        p.ds.EnableControls();
        // Enabling the controls may signal changes itself; these are cleared so that the last
        // check sees the following call alone.
        changed.clear();
        // Row 0 is the current record, read from the active buffer and so without a copy: there is
        // nothing to drop and no repaint to ask for.
        TDataLink::NotifyRecordRefreshed(p.ds, TBookmark{1, p.ds.Rows[0].Id});
        QVERIFY(changed.isEmpty());
    }

    // Scrolling a view over 50,000 records reads each record about once, keeps a bounded number of
    // copies, and painting the same rows again reads nothing.
    void boundedCache() {
        TRowsDataSet ds;
        ds.FieldDefs().Add(QStringLiteral("Id"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("Name"), ftString, 20);
        const int rows = 50000;
        ds.Rows.reserve(rows);
        for (int i = 0; i < rows; ++i)
            ds.Rows.push_back({i + 1, QStringLiteral("Player %1").arg(i + 1)});
        TDataSource source;
        source.SetDataSet(&ds);
        ds.Open();
        TDataSetTableModel model;
        model.SetDataSource(&source);
        model.SetColumns({{QStringLiteral("Id")}, {QStringLiteral("Name")}});
        QCOMPARE(model.rowCount(), rows);

        QTableView view;
        view.resize(300, 600);
        view.setModel(&model);
        view.show();
        // Painting is what makes the model fetch, and a window that is not yet exposed may not
        // paint.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QScrollBar* bar = view.verticalScrollBar();
        // The bar counts in rows, since the view scrolls by item, so a page step is about the
        // number of rows visible.
        const int page = bar->pageStep();
        // The loop below advances by this step and would never end with a page of 0.
        QVERIFY(page > 5);
        int maxCached = 0;
        // Steps one page at a time. The last step is cut to the bar's maximum and painted before
        // the loop ends, so the bottom rows are read too.
        for (int top = 0;; top += page) {
            bar->setValue(qMin(top, bar->maximum()));
            // repaint() paints at once, where update() would queue it, so the copies of this page
            // are counted right after.
            view.viewport()->repaint();
            maxCached = qMax(maxCached, model.CachedRowCount());
            if (top >= bar->maximum()) break;
        }
        QCOMPARE(model.data(model.index(rows - 1, 1)).toString(), QStringLiteral("Player 50000"));
        QCOMPARE(view.indexAt(QPoint(5, 5)).isValid(), true);
        // One less than the number of rows, because row 0 is the current record and needs no
        // fetch.
        QVERIFY(ds.FetchCount >= rows - 1);
        // Rows at the edge of two pages may be read twice, hence the allowance: with a page of 20
        // it would be 50,040 fetches.
        QVERIFY2(ds.FetchCount <= rows + 2 * page, qPrintable(QString::number(ds.FetchCount)));
        // Equality checks both sides: the cache does fill up, and it stops at its capacity.
        QCOMPARE(maxCached, int(TDataSetTableModel::CacheCapacity));

        const int fetched = ds.FetchCount;
        for (int i = 0; i < 5; ++i)
            view.viewport()->repaint();
        bar->setValue(bar->maximum() - page); // rows read a moment ago
        view.viewport()->repaint();
        QCOMPARE(ds.FetchCount, fetched);
        // Row 25,000 was passed half the scroll ago, so its copy has been pushed out and it must
        // be fetched again, at a cost of two pages at most.
        bar->setValue(rows / 2); // rows long gone from the copies
        view.viewport()->repaint();
        QVERIFY(ds.FetchCount > fetched);
        QVERIFY(ds.FetchCount <= fetched + 2 * page);
        // All that fetching for other rows has left the dataset's own cursor at the first record.
        QCOMPARE(ds.RecNo(), 1);
    }

    // The grid's wiring in a real view: it shows the rows, its current row follows the dataset both
    // ways, and keys typed into a cell reach the dataset.
    void tableView() {
        Players p;
        // Without the handler the grid shows names as stored, so the texts seen and typed below
        // can be compared directly.
        p.ds.FieldByName("Name")->OnGetText = nullptr;
        QTableView view;
        view.setModel(&p.model);
        // F2 or a double click opens an editor; other keys do not.
        view.setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
        // Turns widths in characters into pixels, with two characters to spare: Points has 6 and
        // gets 8 digit widths.
        const int charWidth = view.fontMetrics().horizontalAdvance(QLatin1Char('0'));
        for (int column = 0; column < p.model.columnCount(); ++column)
            view.setColumnWidth(column, (p.model.ColumnWidth(column) + 2) * charWidth);
        // This connection and the next call each other, view to model and model to view. The
        // circle ends because setting an index that is already current signals nothing. The second
        // one also brings the view back when the model refuses to leave a row.
        QObject::connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, &view,
                         [&](const QModelIndex& now) { p.model.SetCurrentRow(now.row()); });
        QObject::connect(&p.model, &TDataSetTableModel::currentRowChanged, &view, [&](int row) {
            // The view has no current index at first, and its column is then -1; column 0 is used
            // instead.
            const int column = qMax(view.currentIndex().column(), 0);
            view.setCurrentIndex(p.model.index(row, column));
        });
        view.resize(520, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Goes from the index to its place on screen and back, so the row must really be laid out
        // in the view.
        const QModelIndex bob = view.indexAt(view.visualRect(p.model.index(1, Players::Name)).center());
        QCOMPARE(bob.row(), 1);
        QCOMPARE(bob.data().toString(), QStringLiteral("Bob"));

        // The first move starts in the dataset and the second in the view; the other side has to
        // follow both times.
        p.ds.Last();
        QCOMPARE(view.currentIndex().row(), 2);
        view.setCurrentIndex(p.model.index(1, Players::Name));
        QCOMPARE(p.ds.RecNo(), 2);

        QTest::keyClick(view.viewport(), Qt::Key_F2);
        // An opened editor takes the focus, which is the way to reach it from outside the view.
        QWidget* editor = QApplication::focusWidget();
        QVERIFY(editor && editor != &view);
        // Selects the whole text, so that the typed name replaces "Bob" instead of being added to
        // it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "Zed");
        QTest::keyClick(editor, Qt::Key_Return);
        // the delegate commits once the editor has seen the key
        QTRY_COMPARE(p.ds.State(), dsEdit);
        // Return commits the text to the field but does not post it; the dataset stays in edit
        // state until the row is left.
        QCOMPARE(p.ds.FieldByName("Name")->AsString(), QStringLiteral("Zed"));
        // The key moves the view's current row, the connection passes it to SetCurrentRow, and
        // leaving row 1 posts "Zed".
        QTest::keyClick(view.viewport(), Qt::Key_Down);
        QCOMPARE(p.ds.RecNo(), 3);
        QCOMPARE(p.ds.State(), dsBrowse);
        QCOMPARE(p.ds.Rows[1].Values[1].toString(), QStringLiteral("Zed"));

        // a click inside the check box ticks it
        const QModelIndex mixed = p.model.index(2, Players::Active);
        const QRect box = view.visualRect(mixed);
        // Ten pixels from the left edge falls on the box itself; the delegate ignores clicks
        // beside it. Cid's Active is Null, so the box goes from mixed to checked.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
        QCOMPARE(p.model.data(mixed, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(p.ds.FieldByName("Active")->AsBoolean(), true);

        // The test also needs a writable /tmp, as a picture that cannot be saved fails it.
        QVERIFY(view.grab().save(QStringLiteral("/tmp/courtlog_grid.png")));
        QVERIFY(p.errors.isEmpty());
    }

private:
    // Set from init() to cleanup() and null between tests, which ties the pinned settings to the
    // length of one test.
    std::unique_ptr<ScopedFormatSettings> m_settings;
};

QTEST_MAIN(TestDataSetTableModel)
#include "tst_DataSetTableModel.moc"
