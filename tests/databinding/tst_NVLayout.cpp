/*
 * Checks the line format of edit-control layouts with Qt Test: a line is parsed into an item,
 * values are written back as a line, and whole layouts are built from a dataset's fields. Further
 * tests cover captions, field kinds, field sizes, label positions and the version data of an
 * executable. Tests with a table take their rows from the slot of the same name ending in _data
 * and run once per row. Items and failures are turned into plain texts first, so that a row can
 * state its whole outcome. Tests build their own layouts and datasets; what they share is the
 * program-wide default caption width, which is put back after each run.
 */
#include "databinding/fields/NVLayout.h"

#include "common/Failure.h"
#include "common/PinnedSettings.h"
#include "databinding/fields/NVFields.h"
#include "databinding/fields/NVFileVersion.h"
#include "platform/StringList.h"
#include "platform/db/ClientDataSet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

// Lets the two enums be column types of the test tables, which need a type known to Qt's meta-type
// system. The macro specialises a Qt template, so it stands outside the unnamed namespace and
// ahead of the first table that uses the types.
Q_DECLARE_METATYPE(TNVXLabelPosition)
Q_DECLARE_METATYPE(TAlignment)

namespace {

// Any language but ITA gets the English settings. The two sets differ in decimal separator and
// date order, which the outcome of a parse must not depend on.
FormatSettings settingsOf(const QString& language) {
    return language == u"ITA" ? PinnedSettings(u',', QStringLiteral("dd/mm/yyyy"))
                              : PinnedSettings(u'.', QStringLiteral("mm/dd/yyyy"));
}

// Written in the form that failureText gives: the class, a colon and a blank, then the message.
const QString definitionError = QStringLiteral("EPropertyError: Error in layouts field definition");

// An empty class name means that nothing was thrown. The null text returned then compares equal to
// the empty error column of the rows that should succeed.
QString failureText(const QPair<QString, QString>& failure) {
    return failure.first.isEmpty() ? QString() : failure.first + QStringLiteral(": ") + failure.second;
}

// The members of an item in one comparable text.
QString describe(const TNVLayoutInfo& info) {
    // Each arg call fills the lowest place numbers still open, so the order of the calls decides
    // which value lands where. The brackets make blanks and empty texts visible: a left of " 7 "
    // shows as l[ 7 ].
    return QStringLiteral("%1 #%2 w%3 t[%4] l[%5] h%6 c[%7] %8 cw%9 %10 %11")
        .arg(info.FieldName)
        .arg(info.index)
        .arg(info.Width)
        .arg(info.Top, info.Left)
        .arg(info.Height)
        .arg(info.Caption, NVLayout::CaptionPositionName(info.CaptionPosition))
        .arg(info.CaptionWidth)
        .arg(NVLayout::CaptionAlignmentName(info.CaptionAlignment),
             info.IsGroupLine() ? QStringLiteral("group") : QStringLiteral("field"));
}

// Works from the parsed items, not the lines, so blank lines and lines still waiting to be parsed
// do not show up.
QStringList describeItems(const TNVCustomLayout& layout) {
    QStringList items;
    for (const auto& item : layout.LayoutInfo())
        items << describe(*item);
    return items;
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order they are declared.
// A slot ending in _data is not a test but is called first to fill the table of its namesake.
class TestNVLayout : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test and each table row, also when a comparison failed and left the slot
    // early. Without it the 30 set in standardLayoutOptions would stay, and rows asking for 25
    // would get 30 if run later.
    void cleanup() { NVLayout::SetDefaultCaptionWidth(25); }

    // One line, parsed under Italian and English settings alike.
    void parseLine_data() {
        // A row fills either parsed or error and leaves the other empty; parseLine compares both.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("parsed");
        QTest::addColumn<QString>("error");
        // The start holds 5 separators and the repeats add 95, so this line has exactly 100, the
        // most that is accepted. The tokens after the alignment are ignored.
        const QString hundred =
            QStringLiteral("F|1|\"C\"|TopLeft|3|Center") + QStringLiteral("|x").repeated(95);
        // One more separator makes 101, and the same line is refused as a definition error.
        const QString tooLong = hundred + QStringLiteral("|x");
        // Parts left out show their defaults: empty top and left, height 0, position TopLeft,
        // caption width -1, alignment RightJustify. An alignment word that is present but unknown
        // gives LeftJustify instead. The first quoted token is the caption even when top, left or
        // height are left out, and the parts after it are position, caption width and alignment.
        // Top and left remain texts, so "+0" and "0" stay distinct.
        const QList<std::tuple<const char*, QString, QString, QString>> rows = {
            {"number", "Number|4|+1|0|-1|\"EditCaption\"|TopLeft|20",
             "Number #3 w4 t[+1] l[0] h-1 c[EditCaption] TopLeft cw20 RightJustify field", ""},
            {"player name", "PlayerName|24|-1|+1|-1|\"EditCaption\"|TopLeft|20",
             "PlayerName #3 w24 t[-1] l[+1] h-1 c[EditCaption] TopLeft cw20 RightJustify field", ""},
            {"season", "Season|-1|+0|15|-1|\"EditCaption\"|LeftMiddle|15",
             "Season #3 w-1 t[+0] l[15] h-1 c[EditCaption] LeftMiddle cw15 RightJustify field", ""},
            {"second column", "Num_Players_Available|-1|-4|60|-1|\"EditCaption\"|LeftMiddle|30",
             "Num_Players_Available #3 w-1 t[-4] l[60] h-1 c[EditCaption] LeftMiddle cw30 RightJustify field",
             ""},
            {"bare name", "Code", "Code #3 w0 t[] l[] h0 c[] TopLeft cw-1 RightJustify group", ""},
            {"blanks kept in top and left, not in numbers",
             "F| 5 |+0| 7 |  3 |\"Cap\"|rightbottom| 12 |center|extra|more",
             "F #3 w5 t[+0] l[ 7 ] h3 c[Cap] RightBottom cw12 Center field", ""},
            {"caption right after the width", "F|5|\"Cap\"",
             "F #3 w5 t[] l[] h0 c[Cap] TopLeft cw-1 RightJustify field", ""},
            {"unknown words give the first", "F|5|1|2|3|\"C\"|Nowhere|4|Sideways",
             "F #3 w5 t[1] l[2] h3 c[C] TopLeft cw4 LeftJustify field", ""},
            {"literal caption with blanks", "F|5|1|2|\"Head coach\"",
             "F #3 w5 t[1] l[2] h0 c[Head coach] TopLeft cw-1 RightJustify field", ""},
            {"lone quote is an empty caption", "F|5|\"",
             "F #3 w5 t[] l[] h0 c[] TopLeft cw-1 RightJustify field", ""},
            {"zeros make a group", "G|0|0|0|\"\"", "G #3 w0 t[0] l[0] h0 c[] TopLeft cw-1 RightJustify group",
             ""},
            {"signed zeros make a group", "G|0|+0|-0",
             "G #3 w0 t[+0] l[-0] h0 c[] TopLeft cw-1 RightJustify group", ""},
            {"empty places make a group", "G|0||", "G #3 w0 t[] l[] h0 c[] TopLeft cw-1 RightJustify group",
             ""},
            {"a row is no group", "G|0|1|0", "G #3 w0 t[1] l[0] h0 c[] TopLeft cw-1 RightJustify field", ""},
            {"a width is no group", "G|1|0|0", "G #3 w1 t[0] l[0] h0 c[] TopLeft cw-1 RightJustify field",
             ""},
            {"100 separators", hundred, "F #3 w1 t[] l[] h0 c[C] TopLeft cw3 Center field", ""},
            {"empty line", "", "", definitionError},
            {"empty field name", "|5", "", definitionError},
            {"sixth token before a caption", "F|5|1|2|3|4", "", definitionError},
            {"101 separators", tooLong, "", definitionError},
            {"width not a number", "F|x", "", "EConvertError: 'x' is not a valid integer value"},
            {"empty width", "F||1", "", "EConvertError: '' is not a valid integer value"},
            {"height not a number", "F|5|1|2|h", "", "EConvertError: 'h' is not a valid integer value"},
            {"caption width not a number", "F|5|\"C\"|TopLeft|w", "",
             "EConvertError: 'w' is not a valid integer value"},
        };
        // Each row is added twice with the same expected outcome, under names such as "ITA,
        // number", so a dependence on the regional settings shows as a failure in one language
        // only.
        for (const char* language : {"ITA", "ENG"})
            for (const auto& [name, line, parsed, error] : rows)
                QTest::addRow("%s, %s", language, name)
                    << QString::fromLatin1(language) << line << parsed << error;
    }
    void parseLine() {
        QFETCH(QString, language);
        QFETCH(QString, line);
        QFETCH(QString, parsed);
        QFETCH(QString, error);
        // A named local, so the settings are in place for the whole slot, including the parse
        // below.
        ScopedFormatSettings pinned(settingsOf(language));
        // Stays empty when the constructor throws, since the assignment is then never reached.
        // That is what the empty parsed column of the error rows expects.
        QString got;
        // The 3 is an arbitrary item number that must come back as #3 in the description.
        QCOMPARE(failureText(FailureOf([&] { got = describe(TNVLayoutInfo(3, line)); })), error);
        QCOMPARE(got, parsed);
    }

    // Items follow the non-empty lines; a change with a bad line is refused whole.
    void linesAndItems() {
        TNVCustomLayout layout;
        QVERIFY(layout.isEmpty());
        // Mixes the line ends CR LF, LF and CR and has one blank line. That makes five lines, as
        // the break at the end starts no sixth, and four items, as the blank line has none.
        layout.SetText(QStringLiteral("Code\r\n\r\nNumber|4|+1|0\nnumber|6|+0|10\rTeam|8\r\n"));
        QCOMPARE(layout.Count(), 5);
        QCOMPARE(layout.ItemCount(), 4);
        QCOMPARE(layout.GetLayoutItem(0)->FieldName, QStringLiteral("Code"));
        // The index counts items from 1 and not lines: Number is on the third line but has index
        // 2, and Team on the fifth has 4.
        QCOMPARE(layout.GetLayoutItem(1)->index, 2);
        QCOMPARE(layout.GetLayoutItem(3)->index, 4);
        // Positions outside 0 to ItemCount - 1 give null. The limit is the 4 items, not the 5
        // lines.
        QCOMPARE(layout.GetLayoutItem(4), nullptr);
        QCOMPARE(layout.GetLayoutItem(-1), nullptr);
        // two lines naming the field: the second wins
        QCOMPARE(layout.GetLayoutInfo(QStringLiteral("NUMBER"))->Width, 6);
        QCOMPARE(layout.GetLayoutInfo(QStringLiteral("Missing")), nullptr);

        // Kept for comparison after each refused change below; lines and items must both come
        // through untouched.
        const QStringList lines = layout.Lines();
        const QStringList items = describeItems(layout);
        QCOMPARE(failureText(FailureOf([&] {
                     // The bad line stands between two good ones, so neither the line parsed
                     // before it nor the one after it may be left behind.
                     layout.SetLines({QStringLiteral("A|1"), QStringLiteral("B|x"), QStringLiteral("C|1")});
                 })),
                 QStringLiteral("EConvertError: 'x' is not a valid integer value"));
        // Outside an update, Add parses at once, so the failure comes from the call itself.
        QCOMPARE(failureText(FailureOf([&] { layout.Add(QStringLiteral("|1")); })), definitionError);
        QCOMPARE(layout.Lines(), lines);
        QCOMPARE(describeItems(layout), items);

        // while updating the lines change alone; a bad line at the end puts the parsed ones back
        layout.SetUpdating(true);
        // Lines and items now disagree on purpose: six lines, but still the four items of the last
        // parse.
        layout.Add(QStringLiteral("Extra|2"));
        QCOMPARE(layout.Count(), 6);
        QCOMPARE(layout.ItemCount(), 4);
        // Has an unquoted sixth token, which is not allowed, yet Add accepts it here because
        // nothing is parsed until the update ends.
        layout.Add(QStringLiteral("Bad|2|1|2|3|4"));
        // The parse happens on leaving the update, so the error surfaces here. The updating state
        // must end all the same, or later changes would never be parsed.
        QCOMPARE(failureText(FailureOf([&] { layout.SetUpdating(false); })), definitionError);
        QVERIFY(!layout.Updating());
        // The good line Extra is gone as well, because the whole set goes back to the one the
        // items were made from.
        QCOMPARE(layout.Lines(), lines);
        QCOMPARE(describeItems(layout), items);

        // The same update without the bad line: the four items grow to five once it ends.
        layout.SetUpdating(true);
        layout.Add(QStringLiteral("Extra|2"));
        layout.SetUpdating(false);
        QCOMPARE(layout.ItemCount(), 5);

        TNVCustomLayout copy;
        copy.Assign(layout);
        QCOMPARE(copy.Lines(), layout.Lines());
        QCOMPARE(describeItems(copy), describeItems(layout));
        // Clearing the copy must leave the source with its five items, so the two may not share
        // their contents.
        copy.Clear();
        QVERIFY(copy.isEmpty());
        QCOMPARE(copy.Count(), 0);
        QCOMPARE(layout.ItemCount(), 5);
    }

    // The line written for given values, the shortest that parses back to them.
    void addLayoutInfo_data() {
        // The columns follow the parameter order of AddLayoutInfo, with the expected line last.
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<TNVXLabelPosition>("position");
        QTest::addColumn<int>("captionWidth");
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<QString>("line");
        // Width, top and left of zero make a group line, so the name alone is written and the
        // caption, position, caption width and alignment given are dropped.
        QTest::newRow("group") << "Code"
                               << "0"
                               << "0" << 0 << 0 << "X" << lpLeftMiddle << 10 << taCenter << "Code";
        // The height of -1 is written because only 0 counts as left out, while RightJustify is the
        // default and is dropped from the end.
        QTest::newRow("number") << "Number"
                                << "+1"
                                << "0" << 4 << -1 << "EditCaption" << lpTopLeft << 20 << taRightJustify
                                << "Number|4|+1|0|-1|\"EditCaption\"|TopLeft|20";
        QTest::newRow("side caption") << "Season"
                                      << "+0"
                                      << "15" << -1 << -1 << "EditCaption" << lpLeftMiddle << 15
                                      << taRightJustify << "Season|-1|+0|15|-1|\"EditCaption\"|LeftMiddle|15";
        // A height of 0 needs no placeholder, since the quotes still mark the caption. Position,
        // caption width and alignment are at their defaults, so the line ends there.
        QTest::newRow("no height, defaults")
            << "F"
            << "1"
            << "2" << 3 << 0 << "C" << lpTopLeft << -1 << taRightJustify << "F|3|1|2|\"C\"";
        QTest::newRow("position alone")
            << "F"
            << "1"
            << "2" << 3 << 0 << "C" << lpRightTop << -1 << taRightJustify << "F|3|1|2|\"C\"|RightTop";
        // Parts after the caption are known by their place alone. TopLeft and -1 must therefore be
        // written although they are defaults, or LeftJustify would be read as the position.
        QTest::newRow("alignment alone") << "F"
                                         << "1"
                                         << "2" << 3 << 0 << "C" << lpTopLeft << -1 << taLeftJustify
                                         << "F|3|1|2|\"C\"|TopLeft|-1|LeftJustify";
        // Nothing can be left out here: the empty caption is written as a pair of quotes, and a
        // caption width of 0 differs from the default of -1.
        QTest::newRow("all") << "F"
                             << "-1"
                             << "+1" << 3 << 2 << "" << lpBottomCenter << 0 << taCenter
                             << "F|3|-1|+1|2|\"\"|BottomCenter|0|Center";
    }
    void addLayoutInfo() {
        QFETCH(QString, fieldName);
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(QString, caption);
        QFETCH(TNVXLabelPosition, position);
        QFETCH(int, captionWidth);
        QFETCH(TAlignment, alignment);
        QFETCH(QString, line);
        TNVCustomLayout layout;
        // Puts a line in front, so that the test also sees the new line appended and its item
        // numbered 2.
        layout.Add(QStringLiteral("First"));
        layout.AddLayoutInfo(fieldName, top, left, width, height, caption, position, captionWidth, alignment);
        QCOMPARE(layout.Lines(), QStringList({"First", line}));
        const TNVLayoutInfo* item = layout.GetLayoutItem(1);
        QCOMPARE(item->index, 2);
        // A line that is just the field name is a group. The other values were not written, so
        // they cannot be read back and compared.
        if (line == fieldName) return;
        // From here on the written line must parse back to exactly the values given, signs in top
        // and left included.
        QCOMPARE(item->Top, top);
        QCOMPARE(item->Left, left);
        QCOMPARE(item->Width, width);
        QCOMPARE(item->Height, height);
        QCOMPARE(item->Caption, caption);
        QCOMPARE(item->CaptionPosition, position);
        QCOMPARE(item->CaptionWidth, captionWidth);
        QCOMPARE(item->CaptionAlignment, alignment);
    }

    // The standard layout of a dataset's fields.
    void standardLayout_data() {
        // An entry is a field name, optionally followed by a colon and a kind that standardLayout
        // turns into a field class. The order of the entries is the order of the fields in the
        // dataset.
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<TNVXLabelPosition>("position");
        QTest::addColumn<int>("captionWidth");
        QTest::addColumn<TAlignment>("alignment");
        QTest::addColumn<QStringList>("lines");
        // With side labels the control starts after the caption, and a relation adds 2 for its
        // dot: 25 for Description, 25 + 2 = 27 for Team.Coach. A Description without a relation is
        // laid out like any other field.
        QTest::newRow("side labels, indented relation")
            << QStringList{"Description", "Team.Coach"} << lpLeftMiddle << 25 << taRightJustify
            << QStringList{"Description|-1|+0|25|-1|\"EditCaption\"|LeftMiddle|25",
                           "Team.Coach|-1|+0|27|-1|\"EditCaption\"|LeftMiddle|25"};
        // The key of the relation is not indented, so its left is 20 and not 22. The description
        // gets top -1 and left +1, and with side labels neither caption nor caption width.
        QTest::newRow("description beside its key")
            << QStringList{"Team.Id", "Team.Description"} << lpLeftMiddle << 20 << taRightJustify
            << QStringList{"Team.Id|-1|+0|20|-1|\"EditCaption\"|LeftMiddle|20",
                           "Team.Description|-1|-1|+1|-1|\"\"|LeftMiddle|0"};
        // With top labels the left counts only the depth: Team.Coach.Name has two dots and gets 2
        // * 2 = 4. The Boolean has top +0 where the others have +1. Team.Description gets -1 and
        // +1 without an Id before it, but keeps its caption here.
        QTest::newRow("top labels, Booleans beside, depth indents")
            << QStringList{"Flag", "Name", "Active:bool", "Team.Coach.Name", "Team.Description"} << lpTopLeft
            << 10 << taLeftJustify
            << QStringList{"Flag|-1|+1|0|-1|\"EditCaption\"|TopLeft|10|LeftJustify",
                           "Name|-1|+1|0|-1|\"EditCaption\"|TopLeft|10|LeftJustify",
                           "Active|-1|+0|0|-1|\"EditCaption\"|TopLeft|10|LeftJustify",
                           "Team.Coach.Name|-1|+1|4|-1|\"EditCaption\"|TopLeft|10|LeftJustify",
                           "Team.Description|-1|-1|+1|-1|\"EditCaption\"|TopLeft|10|LeftJustify"};
        // The caption width of -1 is the default, so the lines end after the position.
        QTest::newRow("a first Boolean on top stays on its row")
            << QStringList{"Active:bool", "Name"} << lpTopCenter << -1 << taRightJustify
            << QStringList{"Active|-1|+0|0|-1|\"EditCaption\"|TopCenter",
                           "Name|-1|+1|0|-1|\"EditCaption\"|TopCenter"};
        // The first field gets top +0 and a left equal to the caption width, 12. The next one gets
        // +1 and 0, as with top labels.
        QTest::newRow("bottom labels: the first like a side one")
            << QStringList{"Name", "Team.Id"} << lpBottomLeft << 12 << taCenter
            << QStringList{"Name|-1|+0|12|-1|\"EditCaption\"|BottomLeft|12|Center",
                           "Team.Id|-1|+1|0|-1|\"EditCaption\"|BottomLeft|12|Center"};
        // The time stamp is recognised in any case and behind a relation too. Of four fields only
        // Code is left, so it is laid out as the first one.
        QTest::newRow("platform fields are captioned by their label, time stamps and nested data skipped")
            << QStringList{"UpdateTimeStamp", "Code:platform", "Team.updatetimestamp", "Games:dataset"}
            << lpRightMiddle << 8 << taRightJustify
            << QStringList{"Code|-1|+0|8|-1|\"DisplayLabel\"|RightMiddle|8"};
    }
    void standardLayout() {
        QFETCH(QStringList, fields);
        QFETCH(TNVXLabelPosition, position);
        QFETCH(int, captionWidth);
        QFETCH(TAlignment, alignment);
        QFETCH(QStringList, lines);
        TClientDataSet ds;
        for (const QString& entry : fields) {
            // Takes the part before the first colon as the name. Without a colon the kind is empty
            // and the field becomes a library string field.
            const QString name = entry.section(u':', 0, 0);
            const QString kind = entry.section(u':', 1);
            if (kind == u"bool")
                ds.AddField<TNVBooleanField>(name);
            else if (kind == u"platform")
                ds.AddField<TStringField>(name);
            else if (kind == u"dataset")
                ds.AddField<TDataSetField>(name);
            else
                ds.AddField<TNVStringField>(name);
        }
        TNVCustomLayout layout;
        // An old line that must be gone afterwards, as the standard layout replaces the lines and
        // does not add to them.
        layout.Add(QStringLiteral("Old|1"));
        layout.CreateLayoutFromDataSet(&ds, position, QStringLiteral("EditCaption"), alignment, captionWidth);
        QCOMPARE(layout.Lines(), lines);
        QCOMPARE(layout.ItemCount(), lines.size());
        // Called outside an update, the method must not leave the layout in one.
        QVERIFY(!layout.Updating());
    }

    // A requested caption width of 25 is the program's default; the field list picks and orders.
    void standardLayoutOptions() {
        TClientDataSet ds;
        ds.AddField<TNVStringField>(QStringLiteral("Id"));
        ds.AddField<TNVStringField>(QStringLiteral("Team.Coach"));
        auto* named = ds.AddField<TNVStringField>(QStringLiteral("Name"));
        // Gives the field a caption of its own, but the lines below still hold only the name of
        // the property. The text is looked up later, by GetFieldCaption.
        named->SetEditCaption(QStringLiteral("Player"));
        // Set to something other than 25, so that a request for 25, which stands for the default,
        // can be told from one taken literally.
        NVLayout::SetDefaultCaptionWidth(30);
        TNVCustomLayout layout;
        layout.CreateLayoutFromDataSet(&ds, lpLeftTop, QStringLiteral("EditCaption"), taRightJustify, 25);
        // The default goes into the left of a side-labelled control as well as into its caption
        // width, so that the two stay in step.
        QCOMPARE(layout.GetLayoutItem(0)->Left, QStringLiteral("30"));
        QCOMPARE(layout.GetLayoutItem(0)->CaptionWidth, 30);
        // Any other width is taken as it is: 24 stays 24 although the default is 30.
        layout.CreateLayoutFromDataSet(&ds, lpLeftTop, QStringLiteral("EditCaption"), taRightJustify, 24);
        QCOMPARE(layout.GetLayoutItem(0)->CaptionWidth, 24);

        // Blanks separate names as the comma does, and quotes are taken off. Missing names no
        // field and leaves no line. The lines follow the list, not the dataset, where Id comes
        // first.
        layout.CreateLayoutFromFieldList(&ds, QStringLiteral(" Name, \"Team.Coach\" Missing;,Id"), u',',
                                         lpTopLeft, QStringLiteral("ColumnTitle"), taRightJustify, 5);
        QCOMPARE(layout.Lines(), QStringList({"Name|-1|+1|0|-1|\"ColumnTitle\"|TopLeft|5",
                                              "Team.Coach|-1|+1|2|-1|\"ColumnTitle\"|TopLeft|5",
                                              "Id|-1|+1|0|-1|\"ColumnTitle\"|TopLeft|5"}));
        // The separator is the caller's choice. With Hint as the property name the lines fall back
        // to DisplayLabel, whereas ColumnTitle above was kept.
        layout.CreateLayoutFromFieldList(&ds, QStringLiteral("Id;Name"), u';', lpLeftMiddle,
                                         QStringLiteral("Hint"), taRightJustify, 6);
        QCOMPARE(layout.Lines(), QStringList({"Id|-1|+0|6|-1|\"DisplayLabel\"|LeftMiddle|6",
                                              "Name|-1|+0|6|-1|\"DisplayLabel\"|LeftMiddle|6"}));

        // no dataset changes nothing; a dataset without fields keeps the lines, a list clears them
        const QStringList lines = layout.Lines();
        layout.CreateLayoutFromDataSet(nullptr, lpTopLeft, QStringLiteral("EditCaption"), taRightJustify, 5);
        layout.CreateLayoutFromFieldList(nullptr, QStringLiteral("Id"), u',', lpTopLeft, QString(),
                                         taRightJustify, 5);
        TClientDataSet empty;
        layout.CreateLayoutFromDataSet(&empty, lpTopLeft, QStringLiteral("EditCaption"), taRightJustify, 5);
        // One comparison covers the three calls before it, none of which may have changed a line.
        QCOMPARE(layout.Lines(), lines);
        layout.CreateLayoutFromFieldList(&empty, QStringLiteral("Id"), u',', lpTopLeft, QString(),
                                         taRightJustify, 5);
        QVERIFY(layout.Lines().isEmpty());
        QVERIFY(layout.isEmpty());

        // a caller that is updating the layout parses it when it is done
        layout.SetUpdating(true);
        // The caller's update is still open, so the three lines are in place but not parsed. Count
        // tells lines and isEmpty tells items, which is why both 3 and empty hold here.
        layout.CreateLayoutFromDataSet(&ds, lpTopLeft, QStringLiteral("EditCaption"), taRightJustify, 5);
        QVERIFY(layout.Updating());
        QCOMPARE(layout.Count(), 3);
        QVERIFY(layout.isEmpty());
        // Ending the caller's own update is what turns the three lines into items.
        layout.SetUpdating(false);
        QCOMPARE(layout.ItemCount(), 3);
    }

    // The caption of an edit control or column, with and without a layout item.
    void fieldCaption_data() {
        // The kind chooses between a library field, whose EditCaption is set to Player, and a
        // platform field without that property. An empty line means that no layout item is passed.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("propName");
        QTest::addColumn<QString>("caption");
        QTest::newRow("item names a property") << "library"
                                               << "F|5|\"EditCaption\""
                                               << ""
                                               << "Player";
        // The test sets no column title, so the display label is the answer.
        QTest::newRow("item names another property") << "library"
                                                     << "F|5|\"ColumnTitle\""
                                                     << ""
                                                     << "Name";
        QTest::newRow("item with a literal") << "library"
                                             << "F|5|\"Head coach\""
                                             << ""
                                             << "Head coach";
        // The caption text is first tried as a property name. The platform field has no such
        // property, so the text itself is taken as a literal caption.
        QTest::newRow("item names a property the field lacks") << "platform"
                                                               << "F|5|\"EditCaption\""
                                                               << ""
                                                               << "EditCaption";
        QTest::newRow("no item: the property") << "library"
                                               << ""
                                               << "EditCaption"
                                               << "Player";
        // Unlike the row above with an item, a property name that finds nothing is not shown as
        // text here; the display label takes its place.
        QTest::newRow("no item, no property: the label") << "platform"
                                                         << ""
                                                         << "EditCaption"
                                                         << "Name";
        QTest::newRow("no item, non-text property: the label") << "library"
                                                               << ""
                                                               << "Editable"
                                                               << "Name";
    }
    void fieldCaption() {
        QFETCH(QString, kind);
        QFETCH(QString, line);
        QFETCH(QString, propName);
        QFETCH(QString, caption);
        TClientDataSet ds;
        TField* field = nullptr;
        if (kind == u"platform") {
            field = ds.AddField<TStringField>(QStringLiteral("F"));
        } else {
            auto* f = ds.AddField<TNVStringField>(QStringLiteral("F"));
            f->SetEditCaption(QStringLiteral("Player"));
            field = f;
        }
        field->SetDisplayLabel(QStringLiteral("Name"));
        // The item belongs to this slot and is only lent to GetFieldCaption; for an empty line the
        // pointer passed is null.
        const std::unique_ptr<TNVLayoutInfo> item =
            line.isEmpty() ? nullptr : std::make_unique<TNVLayoutInfo>(1, line);
        QCOMPARE(NVFields::GetFieldCaption(field, item.get(), propName), caption);
        // Without a field the caption is empty, even if the item holds a literal one.
        QCOMPARE(NVFields::GetFieldCaption(nullptr, item.get(), propName), QString());
    }

    // Field kinds by name and class.
    void fieldKinds_data() {
        // The kinds column lists every question answered with yes, in the order fieldKinds asks
        // them; empty means none.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("kinds");
        QTest::newRow("Id") << "id"
                            << ""
                            << "string"
                            << "id";
        QTest::newRow("key of a relation") << "Team.ID"
                                           << ""
                                           << "string"
                                           << "id";
        // The last part of the name must equal Id as a whole; beginning with it is not enough.
        QTest::newRow("Idea is no key") << "Idea"
                                        << ""
                                        << "string"
                                        << "";
        QTest::newRow("description") << "Team.description"
                                     << ""
                                     << "string"
                                     << "description";
        // A description counts as one only behind a relation, as in Team.description above.
        QTest::newRow("bare Description") << "Description"
                                          << ""
                                          << "string"
                                          << "";
        QTest::newRow("password by name") << "PassWord"
                                          << ""
                                          << "string"
                                          << "password";
        // The label alone is enough, although the name says nothing of a password.
        QTest::newRow("password by label") << "Secret"
                                           << "password"
                                           << "string"
                                           << "password";
        QTest::newRow("date") << "Born"
                              << ""
                              << "date"
                              << "date";
        QTest::newRow("time") << "Tip"
                              << ""
                              << "time"
                              << "date";
        QTest::newRow("date-time") << "At"
                                   << ""
                                   << "datetime"
                                   << "date";
        QTest::newRow("time stamp") << "Stamp"
                                    << ""
                                    << "timestamp"
                                    << "date";
        QTest::newRow("memo") << "Notes"
                              << ""
                              << "memo"
                              << "large";
        QTest::newRow("graphic") << "Logo"
                                 << ""
                                 << "graphic"
                                 << "large";
        QTest::newRow("blob") << "Data"
                              << ""
                              << "blob"
                              << "large";
        // Unlike the blob, a bytes field does not count as large.
        QTest::newRow("bytes") << "Key"
                               << ""
                               << "bytes"
                               << "";
        // This is a plain string field; its extended type makes it large, as with image links and
        // multi-values. The combo box below shows that not every extended type does.
        QTest::newRow("radio group") << "Role"
                                     << ""
                                     << "radio"
                                     << "large";
        QTest::newRow("image link") << "Photo"
                                    << ""
                                    << "image"
                                    << "large";
        QTest::newRow("multi-value") << "Players"
                                     << ""
                                     << "multi"
                                     << "large";
        QTest::newRow("combo") << "Shirt"
                               << ""
                               << "combo"
                               << "";
    }
    void fieldKinds() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, cls);
        QFETCH(QString, kinds);
        TClientDataSet ds;
        TField* f = nullptr;
        const std::map<QString, TExtFieldType> ext = {{QStringLiteral("radio"), xftRadioGroup},
                                                      {QStringLiteral("image"), xftImageLink},
                                                      {QStringLiteral("multi"), xftMultiValue},
                                                      {QStringLiteral("combo"), xftComboBox}};
        if (cls == u"date")
            f = ds.AddField<TNVDateField>(name);
        else if (cls == u"time")
            f = ds.AddField<TNVTimeField>(name);
        else if (cls == u"datetime")
            f = ds.AddField<TDateTimeField>(name);
        else if (cls == u"timestamp")
            f = ds.AddField<TNVSQLTimeStampField>(name);
        else if (cls == u"memo")
            f = ds.AddField<TNVMemoField>(name);
        else if (cls == u"graphic")
            f = ds.AddField<TGraphicField>(name);
        else if (cls == u"blob")
            f = ds.AddField<TNVBlobField>(name);
        else if (cls == u"bytes")
            f = ds.AddField<TNVBytesField>(name);
        else {
            auto* s = ds.AddField<TNVStringField>(name);
            // A plain string class is not in the map and keeps the extended type it was created
            // with.
            if (ext.count(cls)) s->SetExtFieldType(ext.at(cls));
            f = s;
        }
        if (!label.isEmpty()) f->SetDisplayLabel(label);
        // All five questions are put to each field, so a wrong extra yes fails a row just as a
        // missing one does.
        QStringList answered;
        if (NVLayout::IsIdField(f)) answered << "id";
        if (NVLayout::IsDescriptionField(f)) answered << "description";
        if (NVLayout::IsPasswordField(f)) answered << "password";
        if (NVLayout::IsDateField(f)) answered << "date";
        if (NVLayout::IsLargeField(f)) answered << "large";
        QCOMPARE(answered.join(u','), kinds);
        QVERIFY(!NVLayout::IsIdField(nullptr) && !NVLayout::IsDescriptionField(nullptr));
        QVERIFY(!NVLayout::IsPasswordField(nullptr) && !NVLayout::IsDateField(nullptr));
        QVERIFY(!NVLayout::IsLargeField(nullptr));
    }

    // Widths and edit sizes in characters and rows.
    void fieldSizes_data() {
        // A display width of 0 is set like any other value, while an empty origin means that the
        // property is not set at all.
        QTest::addColumn<QString>("cls");
        QTest::addColumn<int>("displayWidth");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("editWidth");
        QTest::addColumn<int>("editHeight");
        QTest::newRow("string of its size") << "string" << 0 << "" << 20 << 20 << 1;
        QTest::newRow("string, display width") << "string" << 35 << "" << 35 << 35 << 1;
        // An origin that reads as a number wins over the display width, 12 over 35. The next row
        // shows that other text is ignored.
        QTest::newRow("origin holds a width") << "string" << 35 << "12" << 12 << 12 << 1;
        QTest::newRow("origin without a number") << "string" << 35 << "Team.Name" << 35 << 35 << 1;
        QTest::newRow("integer") << "integer" << 0 << "" << 10 << 10 << 1;
        // Large fields are shaped by the rule checked in squareFieldSize: from 10 the whole root
        // is 3, giving 2 * 3 = 6 wide and 3 / 2 = 1 high. The string and integer rows keep their
        // width and one row.
        QTest::newRow("memo") << "memo" << 0 << "" << 10 << 6 << 1;
        QTest::newRow("memo without a width: 200 made square") << "memo" << 0 << "0" << 0 << 28 << 7;
        QTest::newRow("memo, wide") << "memo" << 400 << "" << 400 << 40 << 10;
        QTest::newRow("radio group") << "radio" << 30 << "" << 30 << 10 << 2;
    }
    void fieldSizes() {
        QFETCH(QString, cls);
        QFETCH(int, displayWidth);
        QFETCH(QString, origin);
        QFETCH(int, width);
        QFETCH(int, editWidth);
        QFETCH(int, editHeight);
        TClientDataSet ds;
        TField* f = nullptr;
        if (cls == u"integer") {
            f = ds.AddField<TNVIntegerField>(QStringLiteral("F"));
        } else if (cls == u"memo") {
            f = ds.AddField<TNVMemoField>(QStringLiteral("F"));
        } else {
            auto* s = ds.AddField<TNVStringField>(QStringLiteral("F"));
            if (cls == u"radio") s->SetExtFieldType(xftRadioGroup);
            f = s;
        }
        f->SetDisplayWidth(displayWidth);
        if (!origin.isEmpty()) f->setProperty("Origin", origin);
        QCOMPARE(NVLayout::GetFieldDisplayWidth(f), width);
        // No row expects -7, so an output that is never written fails the comparison.
        int w = -7;
        int h = -7;
        NVLayout::GetDefaultFieldSize(f, w, h);
        QCOMPARE(w, editWidth);
        QCOMPARE(h, editHeight);
        // A null field must overwrite both outputs with 0, not leave the sizes of the call before.
        NVLayout::GetDefaultFieldSize(nullptr, w, h);
        QCOMPARE(w, 0);
        QCOMPARE(h, 0);
        QCOMPARE(NVLayout::GetFieldDisplayWidth(nullptr), 0);
    }

    // The expected sizes all fit one rule: take the whole part of the square root, double it for
    // the width and halve it for the height, each at least 1. For 200 the root is 14, which gives
    // 28 by 7.
    void squareFieldSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("200") << 200 << 28 << 7;
        QTest::newRow("100") << 100 << 20 << 5;
        // The root of 3 is 1 in whole numbers, so the width is 2, and half of 1 is 0, which is
        // raised to 1.
        QTest::newRow("3: height raised to 1") << 3 << 2 << 1;
        QTest::newRow("0: both raised") << 0 << 1 << 1;
        QTest::newRow("negative") << -5 << 1 << 1;
    }
    void squareFieldSize() {
        QFETCH(int, size);
        QFETCH(int, width);
        QFETCH(int, height);
        int w = 0;
        int h = 0;
        NVLayout::SquareFieldSize(size, w, h);
        QCOMPARE(w, width);
        QCOMPARE(h, height);
    }

    // The twelve places: words both ways and their groups.
    void labelPositions() {
        // The order must be that of the enum, because the loop casts the list position to the enum
        // value.
        const QStringList words = {"TopLeft",      "TopCenter",   "TopRight",    "BottomLeft",
                                   "BottomCenter", "BottomRight", "LeftTop",     "LeftMiddle",
                                   "LeftBottom",   "RightTop",    "RightMiddle", "RightBottom"};
        for (int i = 0; i < words.size(); ++i) {
            const auto position = TNVXLabelPosition(i);
            QCOMPARE(NVLayout::CaptionPositionName(position), words.at(i));
            // The words are looked up in upper case to show that case does not matter.
            QCOMPARE(NVLayout::CaptionPositionFromName(words.at(i).toUpper()), i);
            // Places 0 to 2 are on top, 3 to 5 at the bottom and 6 to 11 at the sides, so the
            // three questions depend on the enum keeping this order.
            QCOMPARE(NVLayout::IsTopLabelPosition(position), i <= 2);
            QCOMPARE(NVLayout::IsBottomLabelPosition(position), i >= 3 && i <= 5);
            QCOMPARE(NVLayout::IsTopOrBottomLabelPosition(position), i <= 5);
        }
        // Unknown and empty words give 0, the same answer as TopLeft, so a caller cannot tell a
        // misspelt word by the result.
        QCOMPARE(NVLayout::CaptionPositionFromName(QStringLiteral("Middle")), 0);
        QCOMPARE(NVLayout::CaptionPositionFromName(QString()), 0);
        QCOMPARE(NVLayout::CaptionAlignmentFromName(QStringLiteral("center")), int(taCenter));
        QCOMPARE(NVLayout::CaptionAlignmentFromName(QStringLiteral("RIGHTJUSTIFY")), int(taRightJustify));
        // Only the full word counts: Right is not taken for RightJustify and falls back to
        // LeftJustify.
        QCOMPARE(NVLayout::CaptionAlignmentFromName(QStringLiteral("Right")), int(taLeftJustify));
    }

    // Our own executable tells the build's version and its 13 texts after what the list held; any
    // other file tells zeros and leaves the list alone.
    void fileVersion() {
        TStringList strings;
        // Stands first to prove that the texts are appended; it shifts each of them by one, so the
        // first version text is at 1.
        strings.Add(QStringLiteral("kept"));
        int major = -1;
        int minor = -1;
        int release = -1;
        int build = -1;
        NVFileVersion::ReadFileVersionInfo(QCoreApplication::applicationFilePath(), major, minor, release,
                                           build, &strings);
        // A part missing from the version text reads as an empty string and so as 0.
        const QStringList version = QStringLiteral(COURTLOG_TEST_VERSION).split(u'.');
        QCOMPARE(major, version.value(0).toInt());
        QCOMPARE(minor, version.value(1).toInt());
        QCOMPARE(release, version.value(2).toInt());
        QCOMPARE(build, version.value(3).toInt());
        // One text that was there plus 13 new ones.
        QCOMPARE(strings.Count(), 14);
        QCOMPARE(strings.Strings(0), QStringLiteral("kept"));
        QCOMPARE(strings.Strings(1), QFileInfo(QCoreApplication::applicationFilePath()).fileName());
        QCOMPARE(strings.Strings(2), QStringLiteral("Courtlog"));
        QCOMPARE(strings.Strings(4), QStringLiteral(COURTLOG_TEST_VERSION));
        QCOMPARE(strings.Strings(5),
                 QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build));
        // The last text is empty but still takes its place in the list, so the positions stay
        // fixed.
        QCOMPARE(strings.Strings(13), QString());

        // without a list only the numbers
        NVFileVersion::ReadFileVersionInfo(QCoreApplication::applicationFilePath(), major, minor, release,
                                           build, nullptr);
        QCOMPARE(minor, version.value(1).toInt());

        // A file that does not exist, an empty name and a directory are all treated alike.
        for (const QString& other : {QStringLiteral(COURTLOG_TEST_DATA "/missing.exe"), QString(),
                                     QCoreApplication::applicationDirPath()}) {
            // Starts from 9 each time, so the zeros must really be written: untouched numbers
            // would add up to 36.
            major = minor = release = build = 9;
            NVFileVersion::ReadFileVersionInfo(other, major, minor, release, build, &strings);
            QCOMPARE(major + minor + release + build, 0);
            // Still the 14 texts from the first call, as a failed read adds nothing.
            QCOMPARE(strings.Count(), 14);
        }
    }
};

// Supplies a main with a QCoreApplication, which fileVersion needs for the path of the executable,
// and no GUI. As the class is defined in a source file, its moc output has to be included after
// it.
QTEST_GUILESS_MAIN(TestNVLayout)
#include "tst_NVLayout.moc"
