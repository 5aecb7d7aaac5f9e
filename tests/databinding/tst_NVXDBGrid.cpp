#include "databinding/grid/NVXDBGrid.h"

#include "DBGridForm.h"
#include "LayoutResolver.h"
#include "common/ErrorRecorder.h"
#include "common/ScriptedDialogs.h"
#include "controls/translation/NVMultiLanguageWidgets.h"
#include "controls/edits/NVXMask.h"
#include "controls/base/NVXModalResult.h"
#include "controls/style/NVXTypes.h"
#include "core/NVWin32.h"
#include "databinding/fields/NVDictionary.h"
#include "databinding/fields/NVLayout.h"
#include "platform/Exceptions.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

// A dataset sorted by a clause and naming the class of its objects, as the exposers are.
class TOrderedDataSet : public TClientDataSet {
    Q_OBJECT
    Q_PROPERTY(QString OrderByClause READ OrderByClause WRITE SetOrderByClause)
    Q_PROPERTY(QString NVClassName READ NVClassName)
public:
    QString NVClassName() const { return QStringLiteral("TQXPlayer"); }
    QString OrderByClause() const { return m_orderBy; }
    void SetOrderByClause(const QString& value) { m_orderBy = value; }

private:
    QString m_orderBy;
};

QStringList Titles(const TNVXDbGrid* grid) {
    QStringList titles;
    for (int i = 0; i < grid->ColumnCount(); ++i)
        titles << grid->model()->headerData(i, Qt::Horizontal).toString();
    return titles;
}

QStringList FieldNames(const TNVXDbGrid* grid) {
    QStringList names;
    for (int i = 0; i < grid->ColumnCount(); ++i)
        names << grid->Columns(i)->FieldName;
    return names;
}

// The colour of a painted image's pixel as the style gives it (8 bits a channel).
QColor Styled(TColor color) {
    return QColor(NVXTypes::StyledSystemColor(color).rgb());
}

// The pointer moves over a point of the widget, no button held.
void Hover(QWidget* widget, const QPoint& pos) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void ClickTitle(TNVXDbGrid* grid, int column) {
    QHeaderView* header = grid->horizontalHeader();
    const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Keeps the names of the files it is asked to open, and opens none.
class TRecordingOpener : public NVWin32::IFileOpener {
public:
    bool OpenFile(QObject*, NVWin32::WindowHandle, QObject*, const QString& fileName) override {
        Files << fileName;
        return true;
    }
    QStringList Files;
};

} // namespace

class TestNVXDBGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { NVWin32::RegisterFileOpener(m_opener, false); }
    // Without a layout the grid makes the standard one: every field in field order, titled by its
    // published column title, aligned by its type, hidden fields hidden.
    void standardColumns() {
        TDBGridForm<> f;
        f.Field("Num")->setProperty("ColumnTitle", QStringLiteral("No."));
        f.Show();
        QCOMPARE(FieldNames(f.grid), QStringList({"Num", "Name", "Done", "Amount", "Flag", "Notes", "Tint"}));
        QCOMPARE(Titles(f.grid).first(), QStringLiteral("No."));
        QCOMPARE(f.grid->Columns(0)->Alignment, taRightJustify);
        QCOMPARE(f.grid->Columns(1)->Alignment, taLeftJustify);
        QCOMPARE(f.grid->Columns(2)->Alignment, taCenter);
        QVERIFY(f.grid->isColumnHidden(6));
        QVERIFY(!f.grid->isColumnHidden(0));
        QCOMPARE(f.grid->CustomLayout().ItemCount(), 7);
    }

    // The default layout is the platform's: one column per visible field, titled by its label.
    void defaultLayout() {
        TDBGridForm<> f;
        f.Field("Amount")->SetDisplayLabel(QStringLiteral("Pay"));
        f.Show();
        f.grid->SetLayout(clDefaultLayout);
        QCOMPARE(FieldNames(f.grid), QStringList({"Num", "Name", "Done", "Amount", "Flag", "Notes"}));
        QCOMPARE(Titles(f.grid)[3], QStringLiteral("Pay"));
        f.grid->SetLayout(clCustomLayout);
        QCOMPARE(f.grid->ColumnCount(), 7);
        QCOMPARE(f.grid->model()->columnCount(), 7);
    }

    // Layout lines make the columns in their order; a line whose field the dataset lacks makes none;
    // a caption naming a published text takes its value, any other is the title itself (until the
    // titles are brought up to date: a library field's published title wins); the width is in
    // characters of the grid's font.
    void columnsFromLayout() {
        TDBGridForm<> f;
        f.Field("Name")->setProperty("ColumnTitle", QStringLiteral("Player"));
        TNVCustomLayout layout;
        layout.SetLines({QStringLiteral("Name|12|0|0|1|\"ColumnTitle\"|TopLeft|25|Center"),
                         QStringLiteral("Missing|5|0|0|1|\"Gone\""),
                         QStringLiteral("Num|0|0|0|1|\"Number\"")});
        QStringList created;
        f.grid->AfterCreateColumnByLayout = [&](TColumn* column) { created << column->TitleCaption; };
        f.grid->SetCustomLayout(layout);
        f.Show();
        QCOMPARE(FieldNames(f.grid), QStringList({"Name", "Num"}));
        QCOMPARE(created, QStringList({"Player", "Number"}));
        QCOMPARE(Titles(f.grid), QStringList({"Player", "Num"}));
        QCOMPARE(f.grid->Columns(0)->TitleAlignment, taCenter);
        int charWidth = 0;
        int height = 0;
        NVXTypes::GetEditControlMetrics(f.grid->font(), true, charWidth, height);
        QCOMPARE(f.grid->Columns(0)->Width, 12 * charWidth);
        QCOMPARE(f.grid->horizontalHeader()->sectionSize(0), 12 * charWidth);
        // width 0: the integer's display width
        QCOMPARE(f.grid->Columns(1)->Width, f.Field("Num")->DisplayWidth() * charWidth);

        // the widths survive the model's resets (an insert adds a row)
        f.ds.Insert();
        QCOMPARE(f.grid->horizontalHeader()->sectionSize(0), 12 * charWidth);
        f.ds.Cancel();
    }

    // The translator reads the column titles one per line and writes them back into the header; a
    // translation of fewer lines leaves the last titles as they are.
    void columnTitlesTranslated() {
        TDBGridForm<> f;
        f.Show();
        const NVTrxWidgets::TPropAdapter* adapter =
            NVTrxWidgets::FindAdapter(NVTrxWidgets::tkGridColumns, f.grid);
        QVERIFY(adapter);
        QString titles;
        QVERIFY(adapter->Read(f.grid, QStringLiteral("Columns"), titles));
        QVERIFY2(titles.startsWith(QStringLiteral("Num\r\nName\r\nDone\r\n")), qPrintable(titles));
        adapter->Write(f.grid, QStringLiteral("Columns"), QStringLiteral("Numero\r\nNome"));
        const QAbstractItemModel* model = f.grid->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Numero"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Done"));
        // a title longer than its column's data widens the column
        const QString longTitle = QStringLiteral("Numero di maglia del giocatore");
        const int shortWidth = f.grid->horizontalHeader()->sectionSize(0);
        QVERIFY(shortWidth < f.grid->fontMetrics().horizontalAdvance(longTitle));
        adapter->Write(f.grid, QStringLiteral("Columns"), longTitle);
        QVERIFY(f.grid->horizontalHeader()->sectionSize(0) >
                f.grid->fontMetrics().horizontalAdvance(longTitle));
        QCOMPARE(f.grid->Columns(0)->Width, f.grid->horizontalHeader()->sectionSize(0));
        QLabel notAGrid;
        QString none;
        const NVTrxWidgets::TPropAdapter* other =
            NVTrxWidgets::FindAdapter(NVTrxWidgets::tkGridColumns, &notAGrid);
        QVERIFY(!other || !other->Read(&notAGrid, QStringLiteral("Columns"), none));
    }

    // With a default dictionary the standard columns are the class's list layout, or the layout the
    // grid names; a dataset without a class name has none; saving stores the grid's layout as "E".
    void dictionaryLayouts() {
        TLayoutResolver resolver;
        const QString standard = TNVDictionary::GetCodiceLayoutElencoStd(QStringLiteral("TQXPlayer"));
        resolver.Layouts[standard] = QStringLiteral("Name|8|0|0|1|\"Player\"\nAmount|6|0|0|1|\"Pay\"");
        resolver.Layouts[QStringLiteral("SHORT")] = QStringLiteral("Num|3|0|0|1|\"No\"");
        TNVDictionary dictionary;
        dictionary.SetDictionaryResolver(&resolver);
        dictionary.SetIsDefault(true);
        {
            TDBGridForm<TOrderedDataSet> f;
            f.Show();
            QCOMPARE(FieldNames(f.grid), QStringList({"Name", "Amount"}));
            f.grid->SetLayoutName(QStringLiteral("SHORT"));
            f.grid->CreateStandardLayout();
            QCOMPARE(FieldNames(f.grid), QStringList({"Num"}));
            f.grid->SaveDictionaryLayout();
            QCOMPARE(resolver.Saved, QList<QStringList>({{"TQXPlayer", "SHORT", "E"}}));
        }
        TDBGridForm<> plain;
        plain.Show();
        QCOMPARE(plain.grid->ColumnCount(), 7);
    }

    // The first column of a name answers, whichever finder is asked; unknown names answer none.
    void findColumns() {
        TDBGridForm<> f;
        TNVCustomLayout layout;
        layout.SetLines({QStringLiteral("Num|4|0|0|1|\"First\""), QStringLiteral("Name|4|0|0|1|\"Name\""),
                         QStringLiteral("NUM|4|0|0|1|\"Second\"")});
        f.grid->SetCustomLayout(layout);
        f.Show();
        TColumn* column = nullptr;
        QVERIFY(f.grid->FindColumnByFieldName(QStringLiteral("num"), column));
        QCOMPARE(column->Index(), 0);
        QCOMPARE(f.grid->ColumnByFieldName(QStringLiteral("NUM")), column);
        QCOMPARE(f.grid->ColumnIndexByFieldName(QStringLiteral("name")), 1);
        QVERIFY(f.grid->FindColumnByField(f.Field("Num"), column));
        QCOMPARE(column->Index(), 0);
        QVERIFY(!f.grid->FindColumnByFieldName(QStringLiteral("Amount"), column));
        QCOMPARE(column, nullptr);
        QCOMPARE(f.grid->ColumnIndexByFieldName(QStringLiteral("Amount")), -1);
        QVERIFY(f.grid->ChangeColumnFieldName(QStringLiteral("Name"), QStringLiteral("Amount")));
        QCOMPARE(f.grid->Columns(1)->Field(), f.Field("Amount"));
    }

    // Below the limits the setters raise with their texts and keep the value.
    void setterErrors_data() {
        QTest::addColumn<bool>("linesPerRow");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("error");
        QTest::newRow("no lines") << true << 0 << "TNVXDbGrid.LinesPerRow must be greater than zero!";
        QTest::newRow("negative lines") << true << -3 << "TNVXDbGrid.LinesPerRow must be greater than zero!";
        QTest::newRow("one line") << true << 1 << "";
        QTest::newRow("negative margin") << false << -1 << "TNVXDbGrid.RowMargin cannot be lower than zero!";
        QTest::newRow("no margin") << false << 0 << "";
    }
    void setterErrors() {
        QFETCH(bool, linesPerRow);
        QFETCH(int, value);
        QFETCH(QString, error);
        TNVXDbGrid grid;
        grid.SetLinesPerRow(2);
        grid.SetRowMargin(5);
        const int before = linesPerRow ? grid.LinesPerRow() : grid.RowMargin();
        QString raised;
        try {
            if (linesPerRow)
                grid.SetLinesPerRow(value);
            else
                grid.SetRowMargin(value);
        } catch (const Exception& e) {
            raised = e.Message();
        }
        QCOMPARE(raised, error);
        QCOMPARE(linesPerRow ? grid.LinesPerRow() : grid.RowMargin(), error.isEmpty() ? value : before);
    }

    // Three clicks on a sortable title: by the field, descending, by the field again, with the arrow
    // up, down, up in the title (its left edge in the shadow colour, the base in the highlight colour
    // going up, in shadow going down); a lower-case "desc" is no descending order; a title narrower
    // than high shows no arrow.
    void titleClicksSortByClause() {
        TDBGridForm<TOrderedDataSet> f;
        f.grid->SetShowSortOrder(true);
        f.Show();
        TField* num = f.Field("Num");
        QCOMPARE(f.grid->SortedField(num), soNone);
        QHeaderView* header = f.grid->horizontalHeader();
        const QRect title(header->sectionViewportPosition(0), 0, header->sectionSize(0), header->height());
        const QRect square = NVXDBGridPaint::SortArrowSquare(title, f.grid->Columns(0)->TitleAlignment);
        const auto colourBetween = [&](const QPoint& a, const QPoint& b) {
            return QColor(header->viewport()->grab().toImage().pixelColor((a + b) / 2).rgb());
        };
        const QPolygon up = NVXDBGridPaint::SortArrowTriangle(square, soAscending);
        QVERIFY(colourBetween(up.point(0), up.point(1)) != Styled(clBtnShadow));
        const QStringList expected = {"Num", "Num DESC", "Num"};
        const QList<TNVSortOrder> states = {soAscending, soDescending, soAscending};
        for (int i = 0; i < 3; ++i) {
            ClickTitle(f.grid, 0);
            QCOMPARE(f.ds.OrderByClause(), expected[i]);
            QCOMPARE(f.grid->SortedField(num), states[i]);
            const QPolygon arrow = NVXDBGridPaint::SortArrowTriangle(square, states[i]);
            QCOMPARE(colourBetween(arrow.point(0), arrow.point(1)), Styled(clBtnShadow));
            QCOMPARE(colourBetween(arrow.point(1), arrow.point(2)),
                     Styled(states[i] == soAscending ? clBtnHighlight : clBtnShadow));
        }
        header->resizeSection(0, header->height() - 2);
        const QImage narrow = header->viewport()->grab().toImage();
        for (int x = 0; x < header->sectionSize(0); ++x)
            for (int y = 0; y < header->height(); ++y)
                QVERIFY(QColor(narrow.pixelColor(x, y).rgb()) != Styled(clBtnShadow));
        f.ds.SetOrderByClause(QStringLiteral("num desc"));
        QCOMPARE(f.grid->SortedField(num), soNone);
        f.ds.SetOrderByClause(QStringLiteral("NUM"));
        QCOMPARE(f.grid->SortedField(num), soAscending);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Titles do not sort without ShowSortOrder, for unsortable fields and memos, nor when the form
    // handles title clicks itself (the handler hears each click once).
    void titleClicksThatDoNotSort() {
        TDBGridForm<TOrderedDataSet> f;
        f.grid->SetUnsortableFields(QStringLiteral("amount;flag"));
        f.Show();
        ClickTitle(f.grid, 0);
        QCOMPARE(f.ds.OrderByClause(), QString());

        f.grid->SetShowSortOrder(true);
        ClickTitle(f.grid, 3); // Amount
        ClickTitle(f.grid, 5); // Notes, a memo
        QCOMPARE(f.ds.OrderByClause(), QString());

        QList<TColumn*> clicked;
        f.grid->OnTitleClick = [&](TColumn* column) { clicked << column; };
        for (const TDBGridOptions options :
             {TDBGridOptions(dgTitles), TDBGridOptions(dgTitles) | dgTitleClick}) {
            clicked.clear();
            f.grid->SetOptions(options);
            ClickTitle(f.grid, 1);
            QCOMPARE(clicked, QList<TColumn*>({f.grid->Columns(1)}));
        }
        QCOMPARE(f.ds.OrderByClause(), QString());
    }

    // A dataset sorted by index fields takes the clicked field as its index and keeps its record.
    void titleClickSortsByIndex() {
        TDBGridForm<> f;
        f.grid->SetShowSortOrder(true);
        f.Show();
        f.ds.SetIndexFieldNames(QStringLiteral("Amount"));
        f.ds.Last();
        f.ds.SetRecNo(8);
        const int num = f.Num();
        ClickTitle(f.grid, 1); // Name
        QCOMPARE(f.ds.IndexFieldNames(), QStringLiteral("Name"));
        QCOMPARE(f.Num(), num);
        QCOMPARE(f.grid->SortedField(f.Field("Name")), soAscending);
        QCOMPARE(f.grid->currentIndex().row(), f.ds.RecNo() - 1);
    }

    // "1", "2" and the delay find record 12, with the search text before the title; "x" ends the search
    // when released; leaving the column gives the title back.
    void incrementalSearch() {
        TDBGridForm<> f;
        f.grid->SetIncrementalSearch(true);
        f.Show();
        QCOMPARE(f.grid->IncrementalSearchDelay(), 700);
        QTest::keyClick(f.grid, Qt::Key_1);
        QTest::keyClick(f.grid, Qt::Key_2);
        QCOMPARE(Titles(f.grid).first(), QStringLiteral("[12]-Num"));
        QCOMPARE(f.Num(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(f.Num(), 12, 2000);
        QCOMPARE(f.grid->currentIndex().row(), 11);
        QCOMPARE(f.grid->IncrementalSearchText(), QStringLiteral("12"));

        QTest::keyClick(f.grid, Qt::Key_Backspace);
        QCOMPARE(Titles(f.grid).first(), QStringLiteral("[1]-Num"));
        QTest::keyClick(f.grid, Qt::Key_X);
        QCOMPARE(Titles(f.grid).first(), QStringLiteral("Num"));
        QCOMPARE(f.grid->IncrementalSearchText(), QString());

        QTest::keyClick(f.grid, Qt::Key_7);
        QCOMPARE(Titles(f.grid).first(), QStringLiteral("[7]-Num"));
        QTest::keyClick(f.grid, Qt::Key_Right);
        QCOMPARE(Titles(f.grid).first(), QStringLiteral("Num"));
        QCOMPARE(f.grid->IncrementalSearchText(), QString());
        QTest::qWait(900);
        QCOMPARE(f.Num(), 12); // the search that was cleared never runs
    }

    // Texts search as a case-insensitive prefix, fractional numbers in the regional format; a text that
    // is no number leaves the record alone.
    void incrementalSearchByKind_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("num");
        QTest::newRow("text prefix") << 1 << "p07" << 7;
        QTest::newRow("regional number") << 3 << "16,5" << 11;
        QTest::newRow("not a number") << 3 << "1,2,3" << 1;
        QTest::newRow("whole number") << 0 << "20" << 20;
    }
    void incrementalSearchByKind() {
        QFETCH(int, column);
        QFETCH(QString, keys);
        QFETCH(int, num);
        TDBGridForm<> f;
        f.grid->SetIncrementalSearch(true);
        f.grid->SetIncrementalSearchDelay(50);
        f.Show();
        f.grid->SetSelectedIndex(column);
        QTest::keyClicks(f.grid, keys);
        QTest::qWait(200);
        QTRY_COMPARE_WITH_TIMEOUT(f.Num(), num, 3000);
    }

    // A letter of any script joins the search; punctuation outside the few a name takes ends it.
    void incrementalSearchTakesAnyScript() {
        TDBGridForm<> f;
        f.grid->SetIncrementalSearch(true);
        f.grid->SetIncrementalSearchDelay(50);
        f.ds.SetRecNo(9);
        f.ds.Edit();
        f.Field("Name")->SetAsString(QStringLiteral("Ωmega"));
        f.ds.Post();
        f.ds.First();
        f.Show();
        f.grid->SetSelectedIndex(1);
        const auto type = [&](const QString& text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(f.grid, &press);
        };
        type(QStringLiteral("ω"));
        type(QStringLiteral("M"));
        QCOMPARE(f.grid->IncrementalSearchText(), QStringLiteral("ωM"));
        QTRY_COMPARE(f.Num(), 9);
        type(QStringLiteral("@"));
        QCOMPARE(f.grid->IncrementalSearchText(), QString());
        QCOMPARE(f.grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    }

    // Space turns a check box over; the check-boxed fields are the Booleans and the listed names.
    void checkBoxedFields_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("flag");
        QTest::newRow("listed") << "done;flag" << true;
        QTest::newRow("other case") << "FLAG" << true;
        QTest::newRow("prefix only") << "done;fla" << false;
        QTest::newRow("longer") << "flags" << false;
        QTest::newRow("empty") << "" << false;
    }
    void checkBoxedFields() {
        QFETCH(QString, list);
        QFETCH(bool, flag);
        TDBGridForm<> f;
        f.grid->SetCheckBoxedFields(list);
        QCOMPARE(f.grid->IsCheckBoxedField(f.Field("Flag")), flag);
        QVERIFY(f.grid->IsCheckBoxedField(f.Field("Done")));
        QVERIFY(!f.grid->IsCheckBoxedField(f.Field("Name")));
    }

    void spaceTogglesCheckBox() {
        TDBGridForm<> f;
        f.Show();
        f.grid->SetSelectedIndex(2);
        QCOMPARE(f.Field("Done")->AsBoolean(), false);
        QTest::keyClick(f.grid, Qt::Key_Space);
        QCOMPARE(f.ds.State(), dsEdit);
        QCOMPARE(f.Field("Done")->AsBoolean(), true);
        QTest::keyClick(f.grid, Qt::Key_Space);
        QCOMPARE(f.Field("Done")->AsBoolean(), false);
        // with dgEditing a double click on the selected box's cell turns it over too
        f.grid->SetOptions(f.grid->Options() | dgEditing);
        const QRect cell = f.grid->visualRect(f.grid->model()->index(0, 2));
        QTest::mouseDClick(f.grid->viewport(), Qt::LeftButton, {},
                           QPoint(cell.left() + 2, cell.center().y()));
        QCOMPARE(f.Field("Done")->AsBoolean(), true);

        // a read-only grid changes nothing
        f.ds.Cancel();
        f.grid->SetReadOnly(true);
        QTest::keyClick(f.grid, Qt::Key_Space);
        QCOMPARE(f.ds.State(), dsBrowse);
    }

    // With dgEditing a plain click inside the box toggles it (moving to its row first, which posts the
    // row left); a click beside the box, or with a modifier, does not.
    void clickTogglesCheckBox() {
        TDBGridForm<> f;
        f.grid->SetOptions(f.grid->Options() | dgEditing);
        f.Show();
        const QRect cell = f.grid->visualRect(f.grid->model()->index(3, 2)); // record 4, ticked
        const QRect box = NVXDBGridPaint::CheckBoxRect(cell, taCenter, f.grid->RowMargin(), 1);
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, Qt::ControlModifier, box.center());
        QCOMPARE(f.Num(), 4);
        QCOMPARE(f.Field("Done")->AsBoolean(), true);
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 1, cell.center().y()));
        QCOMPARE(f.Field("Done")->AsBoolean(), true);
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(f.Field("Done")->AsBoolean(), false);
        QCOMPARE(f.ds.State(), dsEdit);

        // the next row's box: the edit of record 4 is posted on the way
        const QRect next = NVXDBGridPaint::CheckBoxRect(f.grid->visualRect(f.grid->model()->index(4, 2)),
                                                        taCenter, f.grid->RowMargin(), 1);
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, next.center());
        QCOMPARE(f.Num(), 5);
        QCOMPARE(f.Field("Done")->AsBoolean(), true);
        f.ds.Post();
        f.ds.SetRecNo(4);
        QCOMPARE(f.Field("Done")->AsBoolean(), false);
    }

    // Keys move the dataset; Insert inserts and Down on the last row appends under dgEditing; leaving
    // an edited row posts it; Esc cancels.
    void navigationAndEditing() {
        TDBGridForm<> f;
        f.Show();
        QTest::keyClick(f.grid, Qt::Key_5); // no search of the view's own
        QCOMPARE(f.Num(), 1);
        QTest::keyClick(f.grid, Qt::Key_Down);
        QTest::keyClick(f.grid, Qt::Key_Down);
        QCOMPARE(f.Num(), 3);
        QTest::keyClick(f.grid, Qt::Key_Up);
        QCOMPARE(f.Num(), 2);
        QTest::keyClick(f.grid, Qt::Key_Insert); // no dgEditing: nothing
        QCOMPARE(f.ds.State(), dsBrowse);

        f.grid->SetOptions(f.grid->Options() | dgEditing);
        f.ds.Edit();
        f.Field("Name")->SetAsString(QStringLiteral("Two"));
        QTest::keyClick(f.grid, Qt::Key_Down);
        QCOMPARE(f.ds.State(), dsBrowse);
        f.ds.SetRecNo(2);
        QCOMPARE(f.Field("Name")->AsString(), QStringLiteral("Two"));

        f.ds.SetRecNo(5);
        QTest::keyClick(f.grid, Qt::Key_Insert);
        QCOMPARE(f.ds.State(), dsInsert);
        QCOMPARE(f.grid->currentIndex().row(), 4);
        QCOMPARE(f.grid->model()->rowCount(), 21);
        QTest::keyClick(f.grid, Qt::Key_Escape);
        QCOMPARE(f.ds.State(), dsBrowse);
        QCOMPARE(f.grid->model()->rowCount(), 20);

        f.ds.Last();
        QTest::keyClick(f.grid, Qt::Key_Down);
        QCOMPARE(f.ds.State(), dsInsert);
        QCOMPARE(f.grid->currentIndex().row(), 20);
        f.Field("Num")->SetAsInteger(21);
        QTest::keyClick(f.grid, Qt::Key_Up);
        QCOMPARE(f.ds.State(), dsBrowse);
        QCOMPARE(f.ds.RecordCount(), 21);
    }

    // Columns made again (a page showing its roster again) leave the record where the dataset has it:
    // the grid taking the focus afterwards shows that record current and does not move to the first.
    void newColumnsKeepTheRecord() {
        TDBGridForm<> f;
        auto* elsewhere = new QLineEdit(&f.form);
        elsewhere->setGeometry(0, 280, 100, 20);
        f.Show();
        f.ds.SetRecNo(7);
        elsewhere->setFocus(Qt::MouseFocusReason);
        TNVCustomLayout layout;
        layout.SetLines({QStringLiteral("Num|5|0|0|1|\"Number\""), QStringLiteral("Name|10|0|0|1|\"Name\"")});
        f.grid->SetCustomLayout(layout);
        QCOMPARE(f.grid->currentIndex().row(), 6);
        f.grid->setFocus(Qt::ActiveWindowFocusReason);
        QVERIFY(f.grid->hasFocus());
        QCOMPARE(f.Num(), 7);
        QCOMPARE(f.grid->CurrentRow(), 6);
    }

    // The in-place editor edits with the field's mask and hands its text to the field; a text the
    // field refuses goes to the error reporter and the record keeps its value.
    void inPlaceEditor() {
        TDBGridForm<> f;
        f.Field("Name")->SetEditMask(QStringLiteral(">LL00;1;_"));
        f.grid->SetOptions(f.grid->Options() | dgEditing);
        f.Show();
        f.grid->SetSelectedIndex(1);
        QTest::keyClick(f.grid, Qt::Key_F2);
        auto* editor = f.grid->findChild<TNVXMaskEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->EditMask(), QStringLiteral(">LL00;1;_"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("ab12"));
        QTest::keyClick(editor, Qt::Key_Return); // the view commits the editor's data queued
        QTRY_COMPARE(f.Field("Name")->AsString(), QStringLiteral("AB12"));
        QCOMPARE(f.ds.State(), dsEdit);
        QTest::keyClick(f.grid, Qt::Key_Down);
        QCOMPARE(f.ds.State(), dsBrowse);

        TErrorRecorder errors;
        f.Field("Num")->OnValidate = [](TField* field) {
            if (field->AsInteger() == 99) throw Exception(QStringLiteral("No 99"));
        };
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed editor
        f.grid->SetSelectedIndex(0);
        QTest::keyClick(f.grid, Qt::Key_F2);
        editor = f.grid->findChild<TNVXMaskEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("99"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(errors.Messages(), QStringList({"No 99"}));
        QCOMPARE(f.Num(), 2);
    }

    // Ctrl+Delete asks first under dgConfirmDelete; Cancel keeps the record.
    void deleteWithConfirmation() {
        TDBGridForm<> f;
        f.Show();
        f.ds.SetRecNo(3);
        {
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrCancel, QStringLiteral("Delete record?"));
            QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
            QVERIFY(dialogs.VerifyDone());
        }
        QCOMPARE(f.ds.RecordCount(), 20);
        {
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrOk, QStringLiteral("Delete record?"));
            QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
            QVERIFY(dialogs.VerifyDone());
        }
        QCOMPARE(f.ds.RecordCount(), 19);
        QCOMPARE(f.Num(), 4);
        f.grid->SetOptions(f.grid->Options() & ~TDBGridOptions(dgConfirmDelete));
        QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.ds.RecordCount(), 18);
        f.grid->SetReadOnly(true);
        QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(f.ds.RecordCount(), 18);
    }

    // Ctrl+Space selects and unselects rows as bookmarks under dgMultiSelect; Ctrl+Delete then deletes
    // the selected records after one question.
    void multiSelect() {
        TDBGridForm<> f;
        f.Show();
        QTest::keyClick(f.grid, Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(f.grid->SelectedRows().isEmpty());

        f.grid->SetOptions(f.grid->Options() | dgMultiSelect);
        for (int recNo : {2, 5, 7, 5}) {
            f.ds.SetRecNo(recNo);
            QTest::keyClick(f.grid, Qt::Key_Space, Qt::ControlModifier);
        }
        QCOMPARE(f.grid->SelectedRows().size(), 2);
        QVERIFY(f.grid->IsRowSelected(1));
        QVERIFY(!f.grid->IsRowSelected(4));
        QVERIFY(f.grid->IsRowSelected(6));
        // a change of order keeps the selection on its records
        f.ds.SetIndexFieldNames(QStringLiteral("Name"));

        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrOk, QStringLiteral("Delete all selected records?"));
        QTest::keyClick(f.grid, Qt::Key_Delete, Qt::ControlModifier);
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(f.ds.RecordCount(), 18);
        QVERIFY(!f.ds.Locate(QStringLiteral("Num"), 2));
        QVERIFY(!f.ds.Locate(QStringLiteral("Num"), 7));
        QVERIFY(f.ds.Locate(QStringLiteral("Num"), 5));
        QVERIFY(f.grid->SelectedRows().isEmpty());
    }

    // A click on a file-name cell that the click cannot edit opens the file; an editable one does not.
    void clickOpensFileName() {
        TDBGridForm<> f;
        static_cast<TNVStringField*>(f.Field("Name"))->SetExtFieldType(xftFileName);
        f.Show();
        m_opener->Files.clear();
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.CellCentre(3, 1));
        QCOMPARE(m_opener->Files, QStringList({"P04"}));
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.CellCentre(3, 0));
        QCOMPARE(m_opener->Files.size(), 1);

        f.grid->SetOptions(f.grid->Options() | dgEditing);
        QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, f.CellCentre(4, 1));
        QCOMPARE(m_opener->Files.size(), 1);
    }

    // The hand shows over a title that sorts and over a check box a click changes; a cursor set from
    // outside stays.
    void handCursor() {
        TDBGridForm<> f;
        f.grid->SetOptions(f.grid->Options() | dgEditing);
        f.grid->SetUnsortableFields(QStringLiteral("Name"));
        f.Show();
        QHeaderView* header = f.grid->horizontalHeader();
        const auto overTitle = [&](int column) {
            const int x = header->sectionViewportPosition(column) + 4;
            Hover(header->viewport(), QPoint(x, header->height() / 2));
            return header->viewport()->cursor().shape();
        };
        QCOMPARE(overTitle(0), Qt::ArrowCursor); // no ShowSortOrder
        f.grid->SetShowSortOrder(true);
        QCOMPARE(overTitle(0), Qt::PointingHandCursor);
        QCOMPARE(overTitle(1), Qt::ArrowCursor);

        const QRect box = NVXDBGridPaint::CheckBoxRect(f.grid->visualRect(f.grid->model()->index(2, 2)),
                                                       taCenter, f.grid->RowMargin(), 1);
        Hover(f.grid->viewport(), box.center());
        QCOMPARE(f.grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
        Hover(f.grid->viewport(), f.CellCentre(2, 1));
        QCOMPARE(f.grid->viewport()->cursor().shape(), Qt::ArrowCursor);
        f.grid->viewport()->setCursor(Qt::CrossCursor);
        Hover(f.grid->viewport(), box.center());
        QCOMPARE(f.grid->viewport()->cursor().shape(), Qt::CrossCursor);
    }

    // A user's resize keeps the column's new width and tells OnColWidthsChanged; the grid's own
    // placing of the columns does not.
    void columnResize() {
        TDBGridForm<> f;
        int changes = 0;
        f.grid->OnColWidthsChanged = [&](TNVXDbGrid* grid) {
            QCOMPARE(grid, f.grid);
            ++changes;
        };
        f.Show();
        f.ds.Insert();
        f.ds.Cancel();
        QCOMPARE(changes, 0);
        f.grid->horizontalHeader()->resizeSection(1, 123);
        QCOMPARE(changes, 1);
        QCOMPARE(f.grid->Columns(1)->Width, 123);
        f.ds.Insert(); // the model resets: the width stays
        QCOMPARE(f.grid->columnWidth(1), 123);
        f.ds.Cancel();
    }

    // A column narrower than its title grows to hold it in the title row's font, also when that font
    // grows after the title was given (a form that makes its grid bold once shown).
    void columnFitsItsTitle() {
        TDBGridForm<> f;
        f.Show();
        const QString title = QStringLiteral("A title much longer than a flag");
        const auto holds = [&] {
            return f.grid->columnWidth(4) >=
                   QFontMetrics(f.grid->horizontalHeader()->font()).horizontalAdvance(title);
        };
        QVERIFY(!holds());
        f.grid->SetColumnTitle(4, title);
        QVERIFY(holds());
        QCOMPARE(f.grid->Columns(4)->Width, f.grid->columnWidth(4));
        QFont larger = f.grid->font();
        larger.setBold(true);
        larger.setPointSize(larger.pointSize() + 4);
        f.grid->setFont(larger);
        QVERIFY(holds());
        QCOMPARE(f.grid->Columns(4)->Width, f.grid->columnWidth(4));
    }

    // A text wider than its cell ends in "…", as the cell would show the shortened text, and the cell
    // tells it whole in its tooltip; a cell shown whole tells the grid's own tooltip.
    void cutTextEndsInEllipsis() {
        TDBGridForm<> f;
        f.grid->setToolTip(QStringLiteral("The players"));
        f.Show();
        f.grid->horizontalHeader()->resizeSection(5, 80);
        f.ds.SetRecNo(3);
        const QModelIndex notes = f.grid->model()->index(2, 5);
        const QRect cell = f.grid->visualRect(notes);
        const QString whole = f.Field("Notes")->AsString();
        const QImage cut = f.grid->viewport()->grab(cell).toImage();
        QCOMPARE(f.grid->CutCellText(2, 5), whole);

        QHelpEvent hover(QEvent::ToolTip, cell.center(), f.grid->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(f.grid->viewport(), &hover);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), whole);
        QToolTip::hideText();
        const QPoint number = f.CellCentre(2, 0);
        QHelpEvent hoverNumber(QEvent::ToolTip, number, f.grid->viewport()->mapToGlobal(number));
        QApplication::sendEvent(f.grid->viewport(), &hoverNumber);
        QCOMPARE(QToolTip::text(), QStringLiteral("The players"));
        QToolTip::hideText();

        const QString shortened =
            QFontMetrics(f.grid->font()).elidedText(whole, Qt::ElideRight, NVXDBGridPaint::TextRoom(cell));
        QVERIFY(shortened.endsWith(QChar(0x2026)));
        f.ds.Edit();
        f.Field("Notes")->SetAsString(shortened);
        f.ds.Post();
        QCOMPARE(f.grid->viewport()->grab(cell).toImage(), cut);
        QCOMPARE(f.grid->CutCellText(2, 5), QString());
    }

    // A handler that writes a cell again, in a bolder font, decides whether the cell is cut.
    void cutTextAsTheHandlerWritesIt() {
        TDBGridForm<> f;
        f.grid->OnDrawColumnCell = [](TNVXDbGrid* grid, QPainter& canvas, const QRect& rect, int dataCol,
                                      TColumn* column, TGridDrawState state) {
            QFont bold = canvas.font();
            bold.setBold(true);
            canvas.setFont(bold);
            grid->DefaultDrawColumnCell(canvas, rect, dataCol, column, state);
        };
        f.Show();
        const QString name = f.Field("Name")->AsString();
        const int plain = QFontMetrics(f.grid->font()).horizontalAdvance(name);
        QFont bold = f.grid->font();
        bold.setBold(true);
        QVERIFY(QFontMetrics(bold).horizontalAdvance(name) > plain);
        // room for the name in the grid's font, not in bold (the cell is its column less the grid line)
        const int line = f.grid->columnWidth(1) - f.grid->visualRect(f.grid->model()->index(0, 1)).width();
        f.grid->horizontalHeader()->resizeSection(1, plain + 6 + line);
        f.grid->viewport()->grab();
        QCOMPARE(f.grid->CutCellText(0, 1), name);
        f.grid->OnDrawColumnCell = nullptr;
        f.grid->viewport()->grab();
        QCOMPARE(f.grid->CutCellText(0, 1), QString());
    }

private:
    std::shared_ptr<TRecordingOpener> m_opener = std::make_shared<TRecordingOpener>();
};

QTEST_MAIN(TestNVXDBGrid)
#include "tst_NVXDBGrid.moc"
