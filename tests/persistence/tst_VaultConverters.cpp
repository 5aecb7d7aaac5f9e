/*
 * Converts object records between the binary stream form and XML and checks both directions
 * against exact bytes. Records are written with TWriter through the fixture's helpers; ToXML
 * renders a record and ToBinary reads a document back, so many tests run the two as a round trip.
 * Several functions take their cases from a partner whose name ends in _data, which QtTest runs
 * first. Classes are found by name in a registry shared by the whole program, so initTestCase
 * registers the model ahead of the tests, and classes that a single test adds stay registered.
 */
#include "XMLConversionFixture.h"

#include "common/Failure.h"
#include "persistence/stream/VaultClasses.h"
#include "persistence/formats/VaultConverters.h"
#include "platform/FormatSettings.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace XMLFixture;

namespace {

// Builds the bytes of one TTestTeam object from its class name, its Id and whatever attributes
// writes. Nothing checks the attributes here, so a test can also put in values that the converter
// has to refuse.
QByteArray team(const QString& id, const Build& attributes) {
    return Binary([&](TWriter& w) { ObjectRecord(w, QStringLiteral("TTestTeam"), id, attributes); });
}

// Makes a writer for one attribute, the name followed by the value. Both parameters are captured
// by copy, since the returned function runs later, when the arguments may be gone.
Build attribute(const QString& name, const Build& value) {
    return [name, value](TWriter& w) {
        w.WriteStr(name);
        value(w);
    };
}

// The hard case for number reading: the point, which the documents use as decimal separator, is
// the thousand separator here. Under these settings 1234.5 would be written 1.234,5.
FormatSettings commaSettings() {
    FormatSettings fs = FormatSettings::Invariant();
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'.';
    return fs;
}

} // namespace

class TestVaultConverters : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { RegisterTestModel(); }

    void rendersTheGoldenDocument_data();
    void rendersTheGoldenDocument();
    void readsTheGoldenDocumentBack_data();
    void readsTheGoldenDocumentBack();
    void rendersEveryTextForm();
    void floatsReadBackExactly_data();
    void floatsReadBackExactly();
    void readsNumbersWithEitherSeparator_data();
    void readsNumbersWithEitherSeparator();
    void readsEveryWellFormedFormOfTheDocument_data();
    void readsEveryWellFormedFormOfTheDocument();
    void toleratesWhatTheFormatAllows_data();
    void toleratesWhatTheFormatAllows();
    void rejectsWithLineAndReason_data();
    void rejectsWithLineAndReason();
    void rejectsBadRecords_data();
    void rejectsBadRecords();
    void refusesNestingBeyondAnyRealGraph();
    void convertsCollectionsAndItems();
    void registeredConversionServesTheClassAndItsDescendants();
};

void TestVaultConverters::rendersTheGoldenDocument_data() {
    QTest::addColumn<bool>("comma");
    QTest::newRow("point locale") << false;
    QTest::newRow("comma locale") << true;
}

// Documents are portable: the rendering never depends on the user's separators.
void TestVaultConverters::rendersTheGoldenDocument() {
    QFETCH(bool, comma);
    // The settings hold as long as this object lives, so it needs a name and has to stay in scope
    // over the comparison. A nameless one would be gone at the end of its own statement.
    ScopedFormatSettings settings(comma ? commaSettings() : FormatSettings::Invariant());
    QCOMPARE(ToXML(TeamRecord()), GoldenTeam());
}

void TestVaultConverters::readsTheGoldenDocumentBack_data() {
    // The same two rows serve both directions, so a locale added there is tested for reading too.
    rendersTheGoldenDocument_data();
}

void TestVaultConverters::readsTheGoldenDocumentBack() {
    QFETCH(bool, comma);
    ScopedFormatSettings settings(comma ? commaSettings() : FormatSettings::Invariant());
    QCOMPARE(ToBinary(GoldenTeam()), TeamRecord());
}

void TestVaultConverters::rendersEveryTextForm() {
    const QString longText(300, u'a');
    const QString chinese = QStringLiteral("\u7BEE\u7403");
    // Two attribute names are used over and over. That works because the converter passes the
    // values on one by one; an object filled from them would keep just the last value of each
    // name.
    const QByteArray record = team(QString(), [&](TWriter& w) {
        w.WriteStr(QStringLiteral("Description"));
        w.WriteString(QStringLiteral("<short>")); // vaString
        w.WriteStr(QStringLiteral("Notes"));
        w.WriteString(longText); // vaLString
        w.WriteStr(QStringLiteral("Description"));
        w.WriteString(QStringLiteral("caff\u00E8")); // vaUTF8String
        w.WriteStr(QStringLiteral("Notes"));
        // The tags noted here go with the shorter encoding: these two characters take 4 bytes as
        // UTF-16 and 6 as UTF-8, while the word with the accent above takes 10 and 6. The 300
        // letters are too many for the one-byte length of vaString.
        w.WriteString(chinese); // vaWString
        w.WriteStr(QStringLiteral("Description"));
        w.WriteString(QString()); // vaWString, empty
    });
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TTestTeam>\r\n"
                                "  <Description>&lt;short&gt;</Description>\r\n"
                                "  <Notes>" +
                                longText.toUtf8() +
                                "</Notes>\r\n"
                                "  <Description>caff\xC3\xA8</Description>\r\n"
                                "  <Notes>" +
                                chinese.toUtf8() +
                                "</Notes>\r\n"
                                "  <Description></Description>\r\n"
                                "</TTestTeam>\r\n";
    QCOMPARE(ToXML(record), expected);
    // Reading must give back the same tags as well as the same text. The document does not name
    // the tag, so it has to follow from the text itself.
    QCOMPARE(ToBinary(expected), record);
}

void TestVaultConverters::floatsReadBackExactly_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Fifteen digits are enough when their text reads back as the same number; otherwise more are
    // used. With 15 digits the sum 0.1 + 0.2 would be 0.3, which is another number, so it needs
    // 17, while a third needs 16.
    QTest::newRow("fifteen digits suffice") << 2.5 << "2.5";
    QTest::newRow("sum with a binary tail") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("one tenth") << 0.1 << "0.1";
    QTest::newRow("fifteen digits, all needed") << 123456789012345.0 << "123456789012345";
    QTest::newRow("fifteen digits after a point") << 0.000123456789012345 << "0.000123456789012345";
    QTest::newRow("sixteen digits") << 1.0 / 3 << "0.3333333333333333";
    QTest::newRow("small with a binary tail") << -1.5e-7 << "-1.5E-7";
    QTest::newRow("smallest normal") << std::numeric_limits<double>::min() << "2.2250738585072014E-308";
    QTest::newRow("large") << 1e20 << "1E20";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157E308";
    QTest::newRow("smallest") << std::numeric_limits<double>::denorm_min() << "4.94065645841247E-324";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NAN";
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << "-INF";
}

// A float saved and loaded again is the same number, however many digits it needs.
void TestVaultConverters::floatsReadBackExactly() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(VaultConverters::FloatToXML(value), text);
    const double back = VaultConverters::XMLToFloat(text);
    // NaN is unequal to itself, so it needs the second test. The comparison is exact, whereas
    // QCOMPARE allows doubles a small tolerance that would hide a lost last digit.
    QVERIFY(back == value || (std::isnan(back) && std::isnan(value)));
}

void TestVaultConverters::readsNumbersWithEitherSeparator_data() {
    QTest::addColumn<bool>("comma");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("budget");
    QTest::newRow("point, point locale") << false << "2.5"
                                         << "1234.5";
    // The point separates thousands in this locale, yet it must be read as the decimal separator:
    // 2.5 may not become 25.
    QTest::newRow("point, comma locale") << true << "2.5"
                                         << "1234.5";
    // A comma is read as the decimal separator where the locale has it as such. No row pairs it
    // with the point locale.
    QTest::newRow("comma, comma locale") << true << "2,5"
                                         << "1234,5";
    // 0.25E1 is 0.25 times 10, again 2.5, and the last zero of 1234.50 changes nothing, so one
    // expected record serves all rows.
    QTest::newRow("exponent") << false << "0.25E1"
                              << "1234.50";
}

void TestVaultConverters::readsNumbersWithEitherSeparator() {
    QFETCH(bool, comma);
    QFETCH(QString, rating);
    QFETCH(QString, budget);
    ScopedFormatSettings settings(comma ? commaSettings() : FormatSettings::Invariant());
    const QByteArray xml = "<TTestTeam><Rating>" + rating.toUtf8() + "</Rating><Budget>" + budget.toUtf8() +
                           "</Budget></TTestTeam>";
    QCOMPARE(ToBinary(xml), team(QString(), [](TWriter& w) {
                 w.WriteStr(QStringLiteral("Rating"));
                 w.WriteFloat(2.5);
                 w.WriteStr(QStringLiteral("Budget"));
                 // Currency counts ten-thousandths, so the raw value 12345000 is 1234.5. Starting
                 // from the integer keeps rounding out of the expected bytes.
                 w.WriteCurrency(Currency::FromRaw(12345000));
             }));
}

// The golden document as other XML tools may write the same content: each row rewrites parts of it
// (what, into what) and the record must stay the golden one.
void TestVaultConverters::readsEveryWellFormedFormOfTheDocument_data() {
    QTest::addColumn<QList<QByteArrayList>>("edits");
    using Edits = QList<QByteArrayList>;
    // The end of the declaration is part of the pattern, so an insertion lands exactly between the
    // declaration and the root tag.
    const QByteArray root = "?>\r\n<TTestTeam>";
    // A container with nothing but blanks in it and the short form mean the same empty collection.
    QTest::newRow("short empty element") << Edits{{"<Bench>\r\n  </Bench>", "<Bench/>"}};
    // The blank or line break before the slash belongs to neither the name nor the content.
    // Unknown has no end tag, so skipping it must not swallow the elements that follow.
    QTest::newRow("short empty element with blanks")
        << Edits{{"<Bench>\r\n  </Bench>", "<Bench />"}, {"<Id>T02</Id>", "<Id>T02</Id><Unknown\r\n/>"}};
    // An empty Id counts as no Id, so the added element leaves the coach's record as it was. Extra
    // is not known to the class and is skipped together with its quoted attribute.
    QTest::newRow("short empty value and unknown element")
        << Edits{{"<TTestPlayer>\r\n      <Name>Coach", "<TTestPlayer>\r\n      <Id/><Name>Coach"},
                 {"<Players>", "<Extra a='b'/><Players>"}};
    // The four edits take the awkward places: an empty comment, a tag inside a comment that must
    // not open an object, a comment in the middle of a value whose two halves belong together, and
    // a single hyphen that does not end the comment.
    QTest::newRow("comments") << Edits{{root, "?>\r\n<!-- made by hand -->\r\n<TTestTeam><!---->"},
                                       {"<Players>\r\n", "<Players>\r\n<!-- <TTestPlayer> -->"},
                                       {"Lions &amp;", "Lions <!-- c -->&amp;"},
                                       {"</Fans>", "</Fans><!-- - -->"}};
    // An instruction ends at the question mark with the bracket, so the lone bracket in "a > b" is
    // part of it. Inside a value it vanishes, and the name around it stays whole.
    QTest::newRow("processing instructions")
        << Edits{{root, "?>\r\n<?xml-stylesheet href=\"team.xsl\" type=\"text/xsl\"?>\r\n<TTestTeam>"},
                 {"<Bench>", "<?hint a > b?><Bench>"},
                 {"Mario Rossi", "Mario<?pi?> Rossi"}};
    // The bracket that closes the ELEMENT line is not the end of the document type. Reading has to
    // go on to the one after the closing square bracket.
    QTest::newRow("document type") << Edits{
        {root, "?>\r\n<!DOCTYPE TTestTeam [\r\n<!ELEMENT TTestTeam ANY>\r\n]>\r\n<TTestTeam>"}};
    // Inside a section the ampersand and the angle brackets are plain text and need no escapes.
    // Sections join with the text around them, and the empty one adds nothing.
    QTest::newRow("CDATA sections") << Edits{
        {"Lions &amp; Tigers", "<![CDATA[Lions & Tigers]]>"},
        {"line2 &lt;b&gt;&apos;x&apos;&lt;/b&gt;", "line2 <![CDATA[<b>'x'</b>]]><![CDATA[]]>"}};
    // Decimal 84 is T and hexadecimal 30 is the digit 0, so the Id is T01 again; 32 is the blank
    // in the name.
    QTest::newRow("character references")
        << Edits{{"<Id>T01</Id>", "<Id>&#84;&#x30;1</Id>"}, {"Mario Rossi", "Mario&#32;Rossi"}};
    // The order matters: line ends go first, then the indents from six blanks down to two. If two
    // were removed first, a six-blank indent would shrink to four and the six-blank pattern would
    // no longer be found.
    QTest::newRow("no blanks between elements")
        << Edits{{">\r\n", ">"}, {"      <", "<"}, {"    <", "<"}, {"  <", "<"}};
    // The last edit puts a closing bracket inside a quoted attribute value, where it must not end
    // the tag, and uses a tab and blanks around the equals sign.
    QTest::newRow("blanks and attributes inside tags")
        << Edits{{"<TTestTeam>", "<TTestTeam\r\n>"},
                 {"</Players>", "</Players \r\n>"},
                 {"<Description>", "<Description\tlang = \"a>b\" >"}};
}

void TestVaultConverters::readsEveryWellFormedFormOfTheDocument() {
    QFETCH(QList<QByteArrayList>, edits);
    QByteArray xml = GoldenTeam();
    for (const QByteArrayList& edit : edits) {
        // A pattern missing from the document would change nothing, and the row would pass without
        // testing anything. The check runs inside the loop because each edit works on the result
        // of the one before; replace changes all occurrences.
        QVERIFY2(xml.contains(edit.at(0)), edit.at(0).constData());
        xml.replace(edit.at(0), edit.at(1));
    }
    QCOMPARE(ToBinary(xml), TeamRecord());
}

void TestVaultConverters::toleratesWhatTheFormatAllows_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QByteArray>("expected");
    const auto description = [](const QString& text) {
        return attribute(QStringLiteral("Description"), [text](TWriter& w) { w.WriteString(text); });
    };
    QTest::newRow("tag attributes are ignored")
        << QByteArray(
               "<TTestTeam lang=\"it\">\r\n  <Description kind=\"a\">x</Description>\r\n</TTestTeam>\r\n")
        << team(QString(), description(QStringLiteral("x")));
    QTest::newRow("no declaration, no Id")
        << QByteArray("<TTestTeam><Description>x</Description></TTestTeam>")
        << team(QString(), description(QStringLiteral("x")));
    // A line break and an indent are no Id: an element that holds blanks alone gives the empty Id,
    // as if it were missing.
    QTest::newRow("empty Id element") << QByteArray("<TTestTeam><Id>\r\n  </Id><Description>x</Description>"
                                                    "</TTestTeam>")
                                      << team(QString(), description(QStringLiteral("x")));
    // The skipped element contains another one of its own name and one named like a class.
    // Skipping has to count the nesting, as stopping at the first end tag of Extra would leave the
    // rest to be read as attributes.
    QTest::newRow("unknown element skipped whole")
        << QByteArray("<TTestTeam><Id>T9</Id><Extra><Extra>1</Extra><TTestTeam>2</TTestTeam></Extra>"
                      "<Description>x</Description></TTestTeam>")
        << team(QStringLiteral("T9"), description(QStringLiteral("x")));
    // The value is taken as it stands: the blanks at its ends are kept, and the carriage return
    // stays, although XML parsers usually turn the pair into a single line feed.
    QTest::newRow("blanks and line breaks are data")
        << QByteArray("<TTestTeam><Description>  a\r\nb  </Description></TTestTeam>")
        << team(QString(), description(QStringLiteral("  a\r\nb  ")));
    // Decimal 65 is A and hexadecimal 42 is B. 128512 is 1F600 in hexadecimal, which is beyond 16
    // bits, so in a QString this one character takes two code units.
    QTest::newRow("entities") << QByteArray("<TTestTeam><Description>&#65;&#x42;&nbsp;&lt;&#128512;&#xE8;"
                                            "</Description></TTestTeam>")
                              << team(QString(), description(QStringLiteral("AB;<\U0001F600\u00E8")));
    QTest::newRow("end tag of the class in another case")
        << QByteArray("<TTestTeam><Description>x</Description></ttestteam>")
        << team(QString(), description(QStringLiteral("x")));
    QTest::newRow("Boolean in lower case")
        << QByteArray("<TTestTeam><Active>true</Active></TTestTeam>")
        << team(QString(), attribute(QStringLiteral("Active"), [](TWriter& w) { w.WriteBoolean(true); }));
    // A word other than true is no error here; it reads as false.
    QTest::newRow("Boolean of any other word")
        << QByteArray("<TTestTeam><Active>yes</Active></TTestTeam>")
        << team(QString(), attribute(QStringLiteral("Active"), [](TWriter& w) { w.WriteBoolean(false); }));
    QTest::newRow("blob digits of either case")
        << QByteArray("<TTestTeam><Logo>0AfF</Logo></TTestTeam>")
        << team(QString(), attribute(QStringLiteral("Logo"),
                                     [](TWriter& w) { w.WriteBinary(QByteArray("\x0A\xFF", 2)); }));
    // Four digits announce two bytes. The first pair gives 0A, then ZZ stops the conversion and
    // the second byte stays zero, without an error. The expected array needs its explicit length,
    // as the text would otherwise end at the zero byte.
    QTest::newRow("blob ends at a bad pair")
        << QByteArray("<TTestTeam><Logo>0AZZ</Logo></TTestTeam>")
        << team(QString(), attribute(QStringLiteral("Logo"),
                                     [](TWriter& w) { w.WriteBinary(QByteArray("\x0A\x00", 2)); }));
    // The number of digits decides the meaning: 8 are a date, 9 a time with milliseconds, and 17,
    // as in convertsCollectionsAndItems, both together.
    QTest::newRow("date of 8 digits") << QByteArray("<TTestTeam><Founded>20240131</Founded></TTestTeam>")
                                      << team(QString(), attribute(QStringLiteral("Founded"), [](TWriter& w) {
                                                  w.WriteDate(DateTime::EncodeDate(2024, 1, 31));
                                              }));
    QTest::newRow("time of 9 digits") << QByteArray("<TTestTeam><Founded>123456789</Founded></TTestTeam>")
                                      << team(QString(), attribute(QStringLiteral("Founded"), [](TWriter& w) {
                                                  // 123456789 splits into 12, 34, 56 and 789, which is
                                                  // the time 12:34:56.789 without a day.
                                                  w.WriteDate(DateTime::EncodeTime(12, 34, 56, 789));
                                              }));
    QTest::newRow("empty container") << QByteArray(
                                            "<TTestTeam>\r\n  <Players>\r\n  </Players>\r\n</TTestTeam>")
                                     << team(QString(), attribute(QStringLiteral("Players"), [](TWriter& w) {
                                                 // The begin and end marks are written even though
                                                 // nothing stands between them, so an empty container
                                                 // is still present in the record.
                                                 w.WriteCollectionBegin();
                                                 w.WriteCollectionEnd();
                                             }));
}

void TestVaultConverters::toleratesWhatTheFormatAllows() {
    QFETCH(QByteArray, xml);
    QFETCH(QByteArray, expected);
    QCOMPARE(ToBinary(xml), expected);
}

void TestVaultConverters::rejectsWithLineAndReason_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("exceptionClass");
    QTest::addColumn<QString>("message");
    // Lines and columns count from 1 and give the start of the token that failed, here the first
    // character of the text.
    QTest::newRow("data instead of the root") << QByteArray("hello") << "EVaultError"
                                              << "Invalid token 'xtData' (line 1, column 1)";
    // A declaration is accepted at the head of the document. A later one is not skipped like other
    // instructions but taken for an element, so its name is looked up as a class.
    QTest::newRow("second declaration")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?xml version=\"1.0\"?>\r\n<TTestTeam>"
                      "</TTestTeam>\r\n")
        << "EClassNotFound"
        << "Class ?xml not found (line 2, column 1)";
    QTest::newRow("unknown root class") << QByteArray("<TNope></TNope>") << "EClassNotFound"
                                        << "Class TNope not found (line 1, column 1)";
    // The column is that of the first character after the two blanks of the indent, not of the
    // line break where the data begins.
    QTest::newRow("data where an element belongs")
        << QByteArray("<TTestTeam>\r\n  junk\r\n</TTestTeam>") << "EVaultError"
        << "Invalid token 'xtData' (line 2, column 3)";
    // Eighteen digits fit none of the accepted lengths. The value starts in column 12, after two
    // blanks and the 9 characters of the tag.
    QTest::newRow("date of 18 digits")
        << QByteArray("<TTestTeam>\r\n  <Founded>202401311234567890</Founded>\r\n</TTestTeam>")
        << "EVaultConversionError"
        << "Invalid date/time: 202401311234567890 (line 2, column 12)";
    // The root tag takes 11 characters and the attribute tag 14, so the value starts in column 26.
    // An error in converting a value is reported at the start of the value, not at the bad
    // character.
    QTest::newRow("integer that is no number")
        << QByteArray("<TTestTeam><Jersey_Color>12a</Jersey_Color></TTestTeam>") << "EConvertError"
        << "'12a' is not a valid integer value (line 1, column 26)";
    QTest::newRow("float that is no number")
        << QByteArray("<TTestTeam><Rating>2.5.1</Rating></TTestTeam>") << "EConvertError"
        << "'2.5.1' is not a valid floating point value (line 1, column 20)";
    // The position is where the unfinished value starts and not where the text runs out, which
    // would be column 28.
    QTest::newRow("text ends inside a value") << QByteArray("<TTestTeam><Description>abc") << "EReadError"
                                              << "Stream read error (line 1, column 25)";
    // For an unfinished tag the position is its opening bracket, right after the 11 characters of
    // the root tag.
    QTest::newRow("text ends inside a tag") << QByteArray("<TTestTeam><Descr") << "EReadError"
                                            << "Stream read error (line 1, column 12)";
    // 1114112 is 110000 in hexadecimal, one more than the highest Unicode code point, 10FFFF.
    QTest::newRow("character reference beyond Unicode")
        << QByteArray("<TTestTeam><Description>&#1114112;</Description></TTestTeam>") << "EConvertError"
        << "Invalid character reference '&#1114112;' (line 1, column 25)";
    QTest::newRow("character reference that is no number")
        << QByteArray("<TTestTeam><Description>&#12a;</Description></TTestTeam>") << "EConvertError"
        << "'12a' is not a valid integer value (line 1, column 25)";
    // No semicolon follows before the next tag, so the message quotes the text from the ampersand
    // to the end of the value, while the column is again that of the value.
    QTest::newRow("ampersand that starts no reference")
        << QByteArray("<TTestTeam><Description>a & b</Description></TTestTeam>") << "EVaultError"
        << "Unterminated entity reference '& b' (line 1, column 25)";
}

void TestVaultConverters::rejectsWithLineAndReason() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, exceptionClass);
    QFETCH(QString, message);
    const auto [cls, text] = FailureOf([&] { ToBinary(xml); });
    // The text is compared ahead of the class: the first failure ends the function, and the
    // message with its position tells more than a class name.
    QCOMPARE(text, message);
    QCOMPARE(cls, exceptionClass);
}

void TestVaultConverters::rejectsBadRecords_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("exceptionClass");
    QTest::addColumn<QString>("message");
    // A binary record has no lines, so the messages in these rows end without a position.
    QTest::newRow("unknown class") << Binary([](TWriter& w) {
        ReferenceRecord(w, QStringLiteral("TNope"), "X");
    }) << "EClassNotFound"
                                   << "Class TNope not found";
    // WriteFloat and WriteDouble write different tags. The first is rendered, as the Rating values
    // show, but vaDouble has no text form and is refused, although 1.5 itself would be easy to
    // write.
    QTest::newRow("value tag the rendering has no form for")
        << team(QString(), attribute(QStringLiteral("Description"), [](TWriter& w) { w.WriteDouble(1.5); }))
        << "EVaultStreamError"
        << "Invalid value type 'vaDouble'";
    QTest::newRow("list value") << team(QString(), attribute(QStringLiteral("Description"),
                                                             [](TWriter& w) {
                                                                 w.WriteListBegin();
                                                                 w.WriteListEnd();
                                                             }))
                                << "EVaultStreamError"
                                << "Invalid value type 'vaList'";
    // Written by hand, since the helpers would close the record properly. After the class name,
    // the empty Id and a vaNull, a vaTrue stands where the end of the record is due.
    QTest::newRow("record not closed") << Binary([](TWriter& w) {
        w.WriteStr(QStringLiteral("TTestTeam"));
        w.WriteStr(QString());
        w.WriteValue(vaNull);
        w.WriteValue(vaTrue);
    }) << "EReadError"
                                       << "Invalid property value";
    // The first 60 bytes are a valid beginning. The missing rest must be reported and not turned
    // into a shorter document.
    QTest::newRow("record cut short") << TeamRecord().left(60) << "EReadError"
                                      << "Stream read error";
    // The class has to be registered, or the row would fail with EClassNotFound like the first one
    // and never get to the check for streamable classes.
    ClassRegistry::Register(QStringLiteral("TTestPlain"), &TObject::StaticClassInfo());
    QTest::newRow("class that is not streamable")
        << Binary([](TWriter& w) { ReferenceRecord(w, QStringLiteral("TTestPlain"), "X"); })
        << "EVaultStreamError"
        << "Class TTestPlain not streamable: ";
}

void TestVaultConverters::rejectsBadRecords() {
    QFETCH(QByteArray, record);
    QFETCH(QString, exceptionClass);
    QFETCH(QString, message);
    const auto [cls, text] = FailureOf([&] { ToXML(record); });
    QCOMPARE(text, message);
    QCOMPARE(cls, exceptionClass);
}

// A team whose coach part is a team whose coach part is ... as deep as the limit allows, then one more.
void TestVaultConverters::refusesNestingBeyondAnyRealGraph() {
    // The depth follows the constant, but the expected messages below spell out 256, so a change
    // of the limit needs a change there too.
    const int depth = int(VaultConverters::MaxNestingDepth);
    // A std::function with a name, because the lambda calls itself. Levels run from 0 to 255,
    // which makes 256 objects; the innermost has no attributes. Each part is written as the name
    // Coach, an empty identifier and the nested record.
    std::function<void(TWriter&, int)> coach = [&](TWriter& w, int level) {
        ObjectRecord(w, QStringLiteral("TTestTeam"), QString(), [&](TWriter& a) {
            if (level + 1 < depth) {
                a.WriteStr(QStringLiteral("Coach"));
                a.WriteIdent(QString());
                coach(a, level + 1);
            }
        });
    };
    const QByteArray deepest = Binary([&](TWriter& w) { coach(w, 0); });
    const QByteArray xml = ToXML(deepest);
    // Exactly 256 levels still pass in both directions, so the limit itself is allowed and the
    // first depth refused is 257.
    QCOMPARE(ToBinary(xml), deepest);

    QByteArray tooDeep = "<TTestTeam>";
    // The root and 256 coaches make 257 teams. End tags are not needed, since the error comes at
    // the last opening tag.
    for (int level = 1; level <= depth; ++level)
        tooDeep += "<Coach><TTestTeam>";
    const auto [cls, text] = FailureOf([&] { ToBinary(tooDeep); });
    QCOMPARE(cls, QStringLiteral("EVaultStreamError"));
    // The failing tag follows the root's 11 characters, 255 pairs of 18 and the 7 of the last
    // Coach tag, so it starts one further on: 11 + 4590 + 8 is column 4609.
    QCOMPARE(text,
             QStringLiteral("Objects nested deeper than 256 levels at class TTestTeam (line 1, column %1)")
                 .arg(11 + (depth - 1) * 18 + 8));
    // One more team is wrapped around the record of 256 by copying its bytes in as they are, which
    // gives 257 without running the recursion again.
    const QByteArray deeper = Binary([&](TWriter& w) {
        ObjectRecord(w, QStringLiteral("TTestTeam"), QString(), [&](TWriter& a) {
            a.WriteStr(QStringLiteral("Coach"));
            a.WriteIdent(QString());
            a.Write(deepest);
        });
    });
    const auto [binaryCls, binaryText] = FailureOf([&] { ToXML(deeper); });
    QCOMPARE(binaryText, QStringLiteral("Objects nested deeper than 256 levels at class TTestTeam"));
}

void TestVaultConverters::convertsCollectionsAndItems() {
    // Writes one item with a property of each kind under test. withSet decides whether Flags is
    // included, as rendering and reading back need different records.
    const auto item = [](TWriter& w, bool withSet) {
        Record(w, QStringLiteral("TTestItem"), [withSet](TWriter& p) {
            p.WriteStr(QStringLiteral("Name"));
            p.WriteString(QStringLiteral("First & last"));
            p.WriteStr(QStringLiteral("Size"));
            p.WriteInteger(300);
            p.WriteStr(QStringLiteral("Weight"));
            p.WriteFloat(0.25);
            p.WriteStr(QStringLiteral("Amount"));
            // The raw value counts ten-thousandths, so -75000 is -7.5 in the document.
            p.WriteCurrency(Currency::FromRaw(-75000));
            p.WriteStr(QStringLiteral("Stamp"));
            // Midnight and 5 ms: the time part is not dropped when it is small, and all 17 digits
            // come out as 20240131000000005.
            p.WriteDate(DateTime::EncodeDateTime(2024, 1, 31, 0, 0, 0, 5));
            p.WriteStr(QStringLiteral("Kind"));
            p.WriteIdent(QStringLiteral("ikLarge"));
            p.WriteStr(QStringLiteral("Visible"));
            p.WriteBoolean(true);
            if (withSet) {
                p.WriteStr(QStringLiteral("Flags"));
                p.WriteSet({QStringLiteral("fa"), QStringLiteral("fb")});
            }
            // Ends the property list. The second item below consists of this mark alone, so it is
            // rendered as an empty element.
            p.WriteValue(vaNull);
        });
    };
    const auto collection = [&](bool withSet) {
        return Binary([&](TWriter& w) {
            Record(w, QStringLiteral("TTestItems"), [&](TWriter& c) {
                item(c, withSet);
                Record(c, QStringLiteral("TTestItem"), [](TWriter& p) { p.WriteValue(vaNull); });
                c.WriteValue(vaNull);
            });
        });
    };
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                "<TTestItems>\r\n"
                                "  <TTestItem>\r\n"
                                "    <Name>First &amp; last</Name>\r\n"
                                "    <Size>300</Size>\r\n"
                                "    <Weight>0.25</Weight>\r\n"
                                "    <Amount>-7.5</Amount>\r\n"
                                "    <Stamp>20240131000000005</Stamp>\r\n"
                                "    <Kind>ikLarge</Kind>\r\n"
                                "    <Visible>TRUE</Visible>\r\n"
                                "    <Flags>fa, fb</Flags>\r\n"
                                "  </TTestItem>\r\n"
                                "  <TTestItem>\r\n"
                                "  </TTestItem>\r\n"
                                "</TTestItems>\r\n";
    // A set is rendered as its names with a comma and a blank between them. Rendering takes the
    // record as it is and does not ask the class whether it has the property.
    QCOMPARE(ToXML(collection(true)), expected);
    // The item class has no Flags property: the element is skipped on the way back.
    QCOMPARE(ToBinary(expected), collection(false));

    // Owner is a property the class does have, but of an object type that text cannot fill, so it
    // is refused and not skipped like Flags. Tags of 12, 11 and 7 characters put the value in
    // column 31.
    const auto [cls, text] =
        FailureOf([] { ToBinary("<TTestItems><TTestItem><Owner>x</Owner></TTestItem></TTestItems>"); });
    QCOMPARE(text, QStringLiteral("Invalid value type 'tkClass' (line 1, column 31)"));
    QCOMPARE(cls, QStringLiteral("EVaultStreamError"));
}

void TestVaultConverters::registeredConversionServesTheClassAndItsDescendants() {
    // The conversion is registered for TTestBadge alone, while the records below are of its
    // descendant TTestGoldBadge. The test passes because the search for a conversion also looks at
    // the ancestors.
    const ClassInfo& badge =
        ClassRegistry::Register(QStringLiteral("TTestBadge"), &TVaultStreamable::StaticClassInfo());
    ClassRegistry::Register(QStringLiteral("TTestGoldBadge"), &badge);
    // The two functions have to mirror each other: what one reads with ReadString the other writes
    // with WriteString. They handle just the content; the tags and the class name come from the
    // converter, which here puts no line breaks around the data.
    VaultConverters::RegisterClassConversion(
        badge, [](TVaultBinaryToTextConverter& c) { c.Producer().WriteEscapedData(c.Reader().ReadString()); },
        [](TVaultTextToBinaryConverter& c) {
            QString data;
            c.Processor().ReadData(data);
            c.Writer().WriteString(data);
        });
    const QByteArray record = Binary([](TWriter& w) {
        Record(w, QStringLiteral("TTestGoldBadge"),
               [](TWriter& c) { c.WriteString(QStringLiteral("gold")); });
    });
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TTestGoldBadge>gold</TTestGoldBadge>\r\n";
    QCOMPARE(ToXML(record), xml);
    QCOMPARE(ToBinary(xml), record);

    // Without its conversion a streamable that is no persistent object has no content.
    VaultConverters::UnregisterClassConversion(badge);
    // The record now has no content at all. The gold text would no longer fit, as nothing is left
    // that knows how to read it, and the result is the bare pair of tags on two lines.
    const QByteArray empty =
        Binary([](TWriter& w) { Record(w, QStringLiteral("TTestGoldBadge"), [](TWriter&) {}); });
    QCOMPARE(ToXML(empty), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TTestGoldBadge>\r\n"
                                      "</TTestGoldBadge>\r\n"));
}

QTEST_GUILESS_MAIN(TestVaultConverters)
#include "tst_VaultConverters.moc"
