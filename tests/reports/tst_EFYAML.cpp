/*
 * Checks how YAML text turns into a tree of named, typed nodes: nesting by indentation, value
 * types, text blocks, comments kept as annotations, and refused input. The table-driven tests load
 * one text per row and compare either the whole tree, flattened by Dump, or a single node. Other
 * tests go through files, reuse one reader for two texts, or read into an existing node. Where
 * regional formats could change the result, the format settings are pinned before the text is
 * loaded and stay so until the test returns. The last test queries a layout file by path, the way
 * stamping code uses it.
 */
#include "platform/ConvertErrorOf.h"
#include "common/PinnedSettings.h"
#include "common/TestFiles.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/FormatSettings.h"
#include "reports/ef/EFClasses.h"
#include "reports/ef/EFYAML.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {
// One line per tree: name:Type=value, children in parentheses, siblings joined by ";".
QString Dump(const TEFTree& tree) {
    QStringList parts;
    for (const auto& child : tree) {
        QString part = child->Name() + u':' + child->DataType()->GetTypeName() + u'=' + child->AsString();
        // A node without children gets no parentheses. Names and values are written without quotes
        // or escapes, so the row for a quoted name "a:b" expects a:b:Integer=1.
        if (child->ChildCount() > 0) part += u'(' + Dump(*child) + u')';
        parts << part;
    }
    return parts.join(u';');
}
} // namespace

// Each slot with a _data twin runs once per row of that table; the other slots run once.
class TestEFYAML : public QObject {
    Q_OBJECT
private slots:
    void acceptedTrees_data() {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<QString>("tree");
        QTest::newRow("empty") << ""
                               << "";
        // Comments and blank lines make no node, and a text holding nothing else is accepted.
        QTest::newRow("only comments") << "# a\n\n   # b\n"
                                       << "";
        QTest::newRow("child and sibling") << "a: 1\n  b: x\nc: 2"
                                           << "a:Integer=1(b:String=x);c:Integer=2";
        // The first line sets the width of the top level: with a at 2, b at 2 is its sibling, not
        // a child of something missing.
        QTest::newRow("first line indented") << "  a: 1\n  b: 2"
                                             << "a:Integer=1;b:Integer=2";
        QTest::newRow("first line indented, then deeper") << "  a: 1\n    b: 2"
                                                          << "a:Integer=1(b:Integer=2)";
        // Depth comes from comparing widths, not from a fixed step: 4 blanks under a and 8 under c
        // both mean one level.
        QTest::newRow("several levels deeper is one level")
            << "a: 1\n    b: 2\nc: 3\n        d: 4"
            << "a:Integer=1(b:Integer=2);c:Integer=3(d:Integer=4)";
        // Going from width 4 to 0 closes b and a together. A name that has only children is typed
        // String with an empty value.
        QTest::newRow("back two levels") << "a:\n  b:\n    c: 1\nd: 2"
                                         << "a:String=(b:String=(c:Integer=1));d:Integer=2";
        // Quotes settle the type before the content is looked at, so the same 12 is a String here
        // and an Integer in the next row.
        QTest::newRow("quoted number is a string") << "a: \"12\""
                                                   << "a:String=12";
        QTest::newRow("bare number is an integer") << "a: 12"
                                                   << "a:Integer=12";
        // The $ prefix marks base 16: 1 * 16 + 15 = 31.
        QTest::newRow("hexadecimal integer") << "a: $1F"
                                             << "a:Integer=31";
        QTest::newRow("boolean") << "a: true"
                                 << "a:Boolean=True";
        // Reading takes a point, but AsString writes the Float back with a comma under the pinned
        // settings; the expected text depends on both.
        QTest::newRow("point decimals whatever the region") << "a: 12.5"
                                                            << "a:Float=12,5";
        // The counterpart of the row above: the comma form that AsString writes is not read back
        // as a Float.
        QTest::newRow("comma decimals stay text") << "a: 12,5"
                                                  << "a:String=12,5";
        // Only the first colon ends the name; the ones after http and host belong to the value.
        QTest::newRow("colon inside the value") << "url: http://host:80/x"
                                                << "url:String=http://host:80/x";
        QTest::newRow("quoted name holding a colon") << "\"a:b\": 1"
                                                     << "a:b:Integer=1";
        QTest::newRow("doubled quotes in a quoted name") << "\"say \"\"hi\"\" now\": 1"
                                                         << "say \"hi\" now:Integer=1";
        // The three quotes at the end are a doubled quote, giving one, followed by the closing
        // quote.
        QTest::newRow("quoted value keeps inner quotes") << "a: \"x \"\"y\"\"\""
                                                         << "a:String=x \"y\"";
        // Names need not be unique. Siblings are neither merged nor overwritten and keep the order
        // of the text, which a layout with several Text items relies on.
        QTest::newRow("same name twice") << "Text: a\nText: b"
                                         << "Text:String=a;Text:String=b";
        QTest::newRow("empty value") << "a:\nb: "
                                     << "a:String=;b:String=";
        // Sequences are not interpreted: the dash and its blank stay in the name, so a lookup
        // would need "- item".
        QTest::newRow("sequence dash is part of the name") << "- item: x"
                                                           << "- item:String=x";
        QTest::newRow("CR and CR LF line ends") << "a: 1\r  b: 2\r\nc: 3"
                                                << "a:Integer=1(b:Integer=2);c:Integer=3";
        QTest::newRow("short texts are not dates") << "a: 1-2\nb: 1:2"
                                                   << "a:String=1-2;b:String=1:2";
    }
    void acceptedTrees() {
        QFETCH(QString, yaml);
        QFETCH(QString, tree);
        // Must stand before both the load and the Dump, since AsString formats the values only
        // when the tree is flattened.
        ScopedFormatSettings pinned(PinnedSettings());
        const auto loaded = TEFYAMLReader::LoadTreeFromString(yaml);
        QCOMPARE(Dump(*loaded), tree);
    }

    void datesAndTimesAreTypedWithFixedSettings() {
        ScopedFormatSettings pinned(PinnedSettings());
        const auto tree =
            TEFYAMLReader::LoadTreeFromString("when: 2024-01-15 10:30:00\nday: 2024-01-15\nquoted: "
                                              "\"2024-01-15 10:30:00\"\nslashes: 15/01/2024");
        QCOMPARE(tree->FindNode("when")->AsDateTime(), DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0));
        QCOMPARE(tree->FindNode("when")->DataType()->GetTypeName(), QStringLiteral("DateTime"));
        QCOMPARE(tree->FindNode("day")->AsDate(), DateTime::EncodeDate(2024, 1, 15));
        QCOMPARE(tree->FindNode("quoted")->AsDateTime(), DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0));
        // The quotes are taken off the value but remembered as its attribute, and AsDateTime still
        // converts the text between them.
        QCOMPARE(tree->FindNode("quoted")->ValueAttributes(), QStringLiteral("\""));
        // the machine's own date format does not apply to layout files
        QCOMPARE(tree->FindNode("slashes")->DataType()->GetTypeName(), QStringLiteral("String"));
    }

    // A number read as a date must be a date of the calendar: a float beyond it is refused, not decoded.
    void numbersReadAsDatesAreInTheCalendar() {
        // Loading accepts 3E33 as an ordinary Float; the refusal comes only when the value is
        // asked for as a date or time.
        const auto tree = TEFYAMLReader::LoadTreeFromString("a: 3E33\nb: 45352.5");
        const TEFNode* huge = tree->FindNode("a");
        QCOMPARE(huge->DataType()->GetTypeName(), QStringLiteral("Float"));
        // The three lambdas have different types, so std::function gives the list one element
        // type. Each accessor is tried separately, as each must refuse the number by itself.
        for (const auto& read : std::initializer_list<std::function<void()>>{
                 [&] { huge->AsDateTime(); }, [&] { huge->AsDate(); }, [&] { huge->AsTime(); }})
            QCOMPARE(ConvertErrorOf(read), QStringLiteral("'3E33' is not a valid date and time"));
        // The whole part counts days, 45352 being 1 March 2024, and the fraction is the part of
        // the day: .5 is noon.
        QCOMPARE(tree->FindNode("b")->AsDateTime(), DateTime::EncodeDateTime(2024, 3, 1, 12, 0, 0, 0));
    }

    void blocks_data() {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("attributes");
        // The first block line sets the width to cut, here 2, so l2 at width 4 keeps two blanks.
        // Lines are joined with CR LF although the text has LF, and no break follows the last one.
        QTest::newRow("literal keeps lines") << "t: |\n  l1\n    l2\nn: 1"
                                             << "l1\r\n  l2"
                                             << "|";
        // Of the three blanks before l2, one joins the lines and two are what remains of its
        // indentation after the cut.
        QTest::newRow("folded joins with blanks") << "t: >\n  l1\n    l2\nn: 1"
                                                  << "l1   l2"
                                                  << ">";
        // The line of spaces gives the CR LF; the blank before l2 is the usual joining one, still
        // added after the break.
        QTest::newRow("folded line of spaces is a line break") << "t: >\n  l1\n   \n  l2"
                                                               << "l1\r\n l2"
                                                               << ">";
        QTest::newRow("block at the end") << "t: |\n  only"
                                          << "only"
                                          << "|";
        // Tabs are refused in name lines, as syntaxErrors checks, but block text may hold them.
        QTest::newRow("tab inside a block") << "t: |\n  a\tb"
                                            << "a\tb"
                                            << "|";
        // The cut width is 4, yet b stands at 2: only blanks are removed, never letters, so the
        // result is b and not an empty line.
        QTest::newRow("shallower block line keeps its text") << "t: |\n    a\n  b"
                                                             << "a\r\nb"
                                                             << "|";
        // A comment at width 0 neither ends the block nor adds a line to it, whereas the name line
        // n at the same width does end it.
        QTest::newRow("comment resumes the same block") << "t: |\n  a\n# c\n  b\nn: 1"
                                                        << "a\r\nb"
                                                        << "|";
    }
    void blocks() {
        QFETCH(QString, yaml);
        QFETCH(QString, value);
        QFETCH(QString, attributes);
        const auto tree = TEFYAMLReader::LoadTreeFromString(yaml);
        TEFNode* node = tree->FindNode("t");
        // Stops the test here when the node is missing, before the pointer is used.
        QVERIFY(node);
        QCOMPARE(node->AsString(), value);
        QCOMPARE(node->ValueAttributes(), attributes);
        // True for one-line and folded values too, such as "only": the block mark decides, not the
        // number of lines.
        QCOMPARE(node->IsMultiLineValue(), true);
    }

    void blockEndsAtTheNextNameLine() {
        // The block ends at the width of its own name, not at the margin: u at width 2 is a
        // sibling of t, still under a.
        const auto tree = TEFYAMLReader::LoadTreeFromString("a:\n  t: |\n    x\n  u: 2\nb: 3");
        QCOMPARE(tree->GetString("a/t"), QStringLiteral("x"));
        QCOMPARE(tree->GetInteger("a/u"), 2);
        QCOMPARE(tree->GetInteger("b"), 3);
    }

    void commentsBecomeAnnotationsOfTheNextNode() {
        const auto tree = TEFYAMLReader::LoadTreeFromString("# first\n\na: 1\n# second\nb: 2\n# dropped\n");
        // The # stays in the text, and a blank line before the node counts as an entry of its own.
        QCOMPARE(tree->FindNode("a")->AnnotationList(), QStringList({"# first", ""}));
        QCOMPARE(tree->FindNode("b")->AnnotationList(), QStringList({"# second"}));
        // Comments after the last node have no node to go to, and the tree does not take them
        // either.
        QCOMPARE(tree->AnnotationCount(), 0);
    }

    void syntaxErrors_data() {
        QTest::addColumn<QString>("yaml");
        QTest::addColumn<QString>("message");
        QTest::newRow("tab in indentation") << "a: 1\n\tb: 2"
                                            << "YAML syntax error. Tab character (#9) not allowed. Use "
                                               "spaces only for indentation. Line: \tb: 2";
        QTest::newRow("tab in a value") << "a: x\ty"
                                        << "YAML syntax error. Tab character (#9) not allowed. Use spaces "
                                           "only for indentation. Line: a: x\ty";
        QTest::newRow("missing colon") << "a: 1\nplain text"
                                       << "YAML syntax error. Missing \":\" in line: plain text";
        // The colon lies inside the unclosed quotes, so the quoting is reported rather than a
        // missing colon.
        QTest::newRow("bad quoting") << "\"a: 1"
                                     << "YAML syntax error. Bad quoting in line: \"a: 1";
        // Widths already met stay known after going back: 4 was used under a, so 2 under c falls
        // between 0 and 4 and is refused, while 8 in the accepted rows is not.
        QTest::newRow("indentation between levels") << "a: 1\n    b: 2\nc: 3\n  d: 4"
                                                    << "YAML syntax error. Indentation error in line:   d: 4";
        // The first line made 2 the lowest width, so 0 matches no level.
        QTest::newRow("back to a width never seen") << "  a: 1\nb: 2"
                                                    << "YAML syntax error. Indentation error in line: b: 2";
    }
    void syntaxErrors() {
        QFETCH(QString, yaml);
        QFETCH(QString, message);
        TEFTree tree;
        try {
            TEFYAMLReader::ReadTree(tree, yaml);
            // Without this, a text that is wrongly accepted would pass, as no message would be
            // compared.
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(), message);
        }
    }

    void nestingIsBounded() {
        QString yaml;
        // Runs to MaxNesting inclusive, each line one blank deeper than the last, which makes
        // MaxNesting + 1 levels: one too many.
        for (int level = 0; level <= TEFYAMLParser::MaxNesting; ++level)
            yaml += QString(level, u' ') + QStringLiteral("n: 1\n");
        QVERIFY_THROWS_EXCEPTION(EEFError, TEFYAMLReader::LoadTreeFromString(yaml));
        yaml.clear();
        for (int level = 0; level < TEFYAMLParser::MaxNesting; ++level)
            yaml += QString(level, u' ') + QStringLiteral("n: 1\n");
        // Exactly MaxNesting levels are accepted; the root has one child because every further
        // line nests in the one before.
        QCOMPARE(TEFYAMLReader::LoadTreeFromString(yaml)->ChildCount(), 1);
    }

    void fileErrorsNameTheFileAndKeepTheLinesBefore() {
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.yaml");
        WriteFile(path, "a: 1\nb: 2\nbroken\nc: 3\n");
        TEFComponentConfig config;
        try {
            TEFTreeFactory::ReloadFromFile(config, path);
            QFAIL("no error");
        } catch (const EEFError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral(
                         "Error YAML syntax error. Missing \":\" in line: broken while loading file %1.")
                         .arg(path));
            QVERIFY(e.InnerException());
        }
        // The nodes read before the broken line stay in the caller's config, and c after it is
        // never reached.
        QCOMPARE(Dump(config), QStringLiteral("a:Integer=1;b:Integer=2"));
        QVERIFY_THROWS_EXCEPTION(EEFError, TEFTreeFactory::LoadFromFile(dir.filePath("missing.yaml")));
    }

    void readingReplacesChildrenButKeepsAnnotations() {
        TEFTree tree;
        tree.AddAnnotation("kept");
        TEFYAMLReader reader;
        // The same reader serves both texts, and this one ends inside an open block. State left
        // over would take the next text as block lines or measure its indentation against the old
        // widths.
        reader.LoadTreeFromString(tree, "a: >\n  x");
        reader.LoadTreeFromString(tree, "  b: 1\n    c: 2"); // the block of the first text is over
        QCOMPARE(Dump(tree), QStringLiteral("b:Integer=1(c:Integer=2)"));
        QCOMPARE(tree.AnnotationList(), QStringList({"kept"}));
    }

    void byteOrderMarkIsSkipped() {
        QTemporaryDir dir;
        const QString path = dir.filePath("bom.yaml");
        // The first three bytes are the UTF-8 mark, and C3 A8 is è. If the mark were kept, it
        // would become part of the first name and the lookup of "name" would fail.
        WriteFile(path, "\xEF\xBB\xBFname: \xC3\xA8\n");
        const auto tree = TEFYAMLReader::LoadTree(path);
        QCOMPARE(tree->GetString("name"), QStringLiteral("è"));
    }

    void readingIntoANodeRenamesIt() {
        TEFNode node(QStringLiteral("old"));
        // Given a node instead of a tree, the reader puts the top line into the node itself, name
        // and value, and the deeper lines become its children.
        TEFYAMLReader::ReadTree(node, "root: 5\n  child: x");
        QCOMPARE(node.Name(), QStringLiteral("root"));
        QCOMPARE(node.AsInteger(), 5);
        QCOMPARE(node.GetString("child"), QStringLiteral("x"));
    }

    void layoutIsQueriedAsTheStampingEngineDoes() {
        // Set before the layout is queried, because expanding Information/Author takes its value
        // from the environment.
        qputenv("EF_LAYOUT_AUTHOR", "Scout Team");
        const auto layout = TEFTreeFactory::LoadFromFile(QStringLiteral(COURTLOG_TEST_DATA "/layout.yaml"));
        TEFNode* font = layout->FindNode("defaultfont");
        QVERIFY(font);
        QCOMPARE(font->AsString(), QStringLiteral("Helvetica"));
        QCOMPARE(font->AnnotationList(), QStringList({"# Stamping layout of the game sheet"}));
        QCOMPARE(font->GetFloat("Size", -1), 9.0);
        QCOMPARE(font->GetString("Color"), QStringLiteral("#202020"));

        QCOMPARE(layout->GetExpandedString("Information/Author"), QStringLiteral("Scout Team"));
        // Expansion leaves names in braces as they are.
        QCOMPARE(layout->GetExpandedString("Information/Title"), QStringLiteral("Game {Competition}"));
        QCOMPARE(layout->GetString("Information/Subject"), QStringLiteral("Game report"));
        QCOMPARE(layout->GetString("Information/Keywords"), QStringLiteral("basketball, scouting"));
        QCOMPARE(layout->GetString("Information/Missing", "none"), QStringLiteral("none"));
        QCOMPARE(layout->FindNode("Information/CreationDate")->AsDateTime(),
                 DateTime::EncodeDateTime(2024, 1, 15, 10, 30, 0, 0));

        TEFNode* items = layout->FindNode("Items");
        QVERIFY(items);
        // Both Text items are listed in file order, so the test reaches them by index, not by
        // name.
        QCOMPARE(items->GetChildNames(), QStringList({"Image", "Text", "Text", "QRCode", "TextBox"}));
        QCOMPARE(items->Children(0)->AnnotationList(), QStringList({"# the club's logo, top left"}));

        TEFNode* image = items->Children(0);
        QCOMPARE(image->GetString("FileName"), QStringLiteral("logo.png"));
        QCOMPARE(image->GetInteger("Left"), 20);
        QCOMPARE(image->GetInteger("Height"), 60);

        TEFNode* title = items->Children(1);
        QCOMPARE(title->GetString("Expression"), QStringLiteral("{Team.Name}"));
        QCOMPARE(title->GetInteger("Left", -1), 100);
        // The default of -1 comes back, which shows that this item has no Top of its own.
        QCOMPARE(title->GetInteger("Top", -1), -1);
        QCOMPARE(title->GetString("Font"), QStringLiteral("HelveticaBold"));
        // Font holds a value and children at once: the font's name is the value, Size and Color
        // lie below it.
        QCOMPARE(title->GetFloat("Font/Size", -1), 14.5);
        QCOMPARE(title->GetString("Font/Color"), QStringLiteral("Red"));
        QCOMPARE(title->GetString("Align"), QStringLiteral("Center"));

        TEFNode* second = items->Children(2);
        QCOMPARE(second->GetInteger("XPos"), 300);
        QCOMPARE(second->GetInteger("YPos"), 700);
        QVERIFY(!second->FindNode("Font"));

        // Lookup ignores case: the child listed above as QRCode is found as qrcode.
        TEFNode* qr = items->FindChild("qrcode");
        QCOMPARE(qr->GetInteger("Size", 10), 3);
        QCOMPARE(qr->GetInteger("Rotation"), 90);

        TEFNode* box = layout->FindNode("Items/TextBox");
        QCOMPARE(box->GetString("Expression"),
                 QStringLiteral("Points: {Team.Points}\r\n  Fouls: {Team.Fouls}"));
        QCOMPARE(box->GetInteger("Width"), 200);
        QCOMPARE(box->GetString("VertAlign"), QStringLiteral("TopNoWrap"));
        QCOMPARE(layout->AnnotationCount(), 0);
        qunsetenv("EF_LAYOUT_AUTHOR");
    }
};

// These tests open no window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestEFYAML)
#include "tst_EFYAML.moc"
