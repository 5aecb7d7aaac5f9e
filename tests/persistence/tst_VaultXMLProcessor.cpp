/*
 * Drives TVaultXMLProcessor over small UTF-16LE texts and checks what it returns as well as where
 * it stands afterwards. TextStream turns a QString into a readable device and character indexes
 * into byte offsets, the unit the processor's positions use. Reading calls move the position,
 * while Token() and the peeking calls leave it alone, so most tests alternate the two. Comments,
 * instructions and the short element form are passed over or translated, so a caller sees just
 * start tags, data and end tags.
 */
#include "persistence/stream/VaultXMLProcessor.h"

#include "persistence/stream/VaultClasses.h"

#include <QBuffer>
#include <QStringEncoder>
#include <QTest>

namespace {

// The processor reads the text as the reading path hands it over: UTF-16LE.
class TextStream {
public:
    // The encoder writes no byte order mark unless asked, so character 0 is at byte 0 and at()
    // needs no offset. The buffer works on m_bytes by pointer, so the array has to stay in place,
    // and be declared first to outlive it.
    explicit TextStream(const QString& text) : m_bytes(QStringEncoder(QStringEncoder::Utf16LE)(text)) {
        m_buffer.setBuffer(&m_bytes);
        m_buffer.open(QIODevice::ReadOnly);
    }
    // The device still belongs to this object, which must outlive a processor reading from it.
    QIODevice* device() { return &m_buffer; }
    // The position of the character index in bytes.
    static qint64 at(int index) { return qint64(index) * 2; }

private:
    QByteArray m_bytes;
    QBuffer m_buffer;
};

} // namespace

class TestVaultXMLProcessor : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row.
    // Both must be slots to be found.
    void readsTags_data();
    void readsTags();
    void peekingLeavesThePosition();
    void dataWhereATagBelongsLeavesThePosition();
    void readsDataIntoAStream();
    void skipsTheWholeElement();
    void shortFormReadsAsStartAndEndTag();
    void readsData_data();
    void readsData();
    void tokenLooksPastCommentsAndInstructions_data();
    void tokenLooksPastCommentsAndInstructions();
    void skipsWhatComesBeforeTheFirstElement();
    void namesLineAndColumn();
    void readsATextLongerThanItTakesAtOnce();
};

void TestVaultXMLProcessor::readsTags_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    // The index of the first character not consumed, counted in UTF-16 units.
    QTest::addColumn<int>("after");
    // Four blanks and the six characters of the tag make 10; the 'x' behind it stays unread.
    QTest::newRow("start tag after blanks") << " \r\n\t<Game>x"
                                            << "<Game>"
                                            << "Game" << 10;
    // An end tag's name keeps its slash, which is how callers tell it from a start tag.
    QTest::newRow("end tag") << "</Game>"
                             << "</Game>"
                             << "/Game" << 7;
    // A declaration is a document's first tag, where it is read and dropped (a second one is refused).
    QTest::newRow("declaration") << "<?xml version=\"1.0\"?>"
                                 << "<?xml>"
                                 << "?xml" << 21;
    QTest::newRow("attributes dropped") << "<Game id=\"1\" a='2'>x"
                                        << "<Game>"
                                        << "Game" << 19;
    QTest::newRow("any blank ends the name") << "<Game\tid=\"1\"\r\n>"
                                             << "<Game>"
                                             << "Game" << 15;
    // The search for the closing '>' has to follow the quotes. Stopping at the first one would end
    // inside the value of a.
    QTest::newRow("a quoted '>' stays in its value") << "<Game a=\"x>y\" b='>'>"
                                                     << "<Game>"
                                                     << "Game" << 20;
    QTest::newRow("blanks before an end tag's '>'") << "</Game \r\n>"
                                                    << "</Game>"
                                                    << "/Game" << 10;
    // Neither the "<b>" nor the lone '-' ends the first comment. The second one is empty: its four
    // dashes are both opening and closing.
    QTest::newRow("comments passed over") << "<!-- a <b> - c -->\n<!----><Game>"
                                          << "<Game>"
                                          << "Game" << 32;
    // An instruction ends at "?>", so the bare '>' within it does not count.
    QTest::newRow("instruction passed over") << "<?pi a > b?><Game>"
                                             << "<Game>"
                                             << "Game" << 18;
    // The whole target name has to be compared: a test for the beginning "<?xml" would take this
    // for the declaration.
    QTest::newRow("instruction of another xml target") << "<?xml-stylesheet href='a'?><Game>"
                                                       << "<Game>"
                                                       << "Game" << 33;
    // The internal subset holds a '>' of its own, so the document type ends only at the one behind
    // the ']'.
    QTest::newRow("document type passed over") << "<!DOCTYPE Game [<!ELEMENT Game ANY>]><Game>"
                                               << "<Game>"
                                               << "Game" << 43;
    // The short form stops before its "/>", which reads next as the end tag.
    QTest::newRow("short form") << "<Game/>"
                                << "<Game>"
                                << "Game" << 5;
    // The slash in quotes belongs to the value. The position stops at 12, the index of the real
    // "/>".
    QTest::newRow("short form with attributes") << "<Game a='/' />"
                                                << "<Game>"
                                                << "Game" << 12;
}

void TestVaultXMLProcessor::readsTags() {
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QFETCH(int, after);
    TextStream stream(text);
    TVaultXMLProcessor processor(stream.device());
    // Asked before anything is read, which also shows that finding the kind of the next item does
    // not consume it: ReadTag() still starts at 0.
    QCOMPARE(processor.Token(), xtAnyTag);
    QCOMPARE(processor.ReadTag(), tag);
    QCOMPARE(processor.Position(), TextStream::at(after));
    // Rewinds so that the same tag is read a second time, now as a bare name.
    processor.SetPosition(0);
    QCOMPARE(processor.ReadTagName(), name);
}

void TestVaultXMLProcessor::peekingLeavesThePosition() {
    TextStream stream(QStringLiteral("  <A b=\"c\">d</A>"));
    TVaultXMLProcessor processor(stream.device());
    QCOMPARE(processor.PeekTag(), QStringLiteral("<A>"));
    QCOMPARE(processor.PeekTagName(), QStringLiteral("A"));
    // Two peeks in a row return the same tag and even the leading blanks are not consumed.
    QCOMPARE(processor.Position(), 0);
    processor.ReadTag();
    QCOMPARE(processor.Token(), xtData);
    // Two blanks and the nine characters of the tag put the 'd' at index 11.
    QCOMPARE(processor.Position(), TextStream::at(11));
    QString data;
    processor.ReadData(data);
    QCOMPARE(data, QStringLiteral("d"));
    QCOMPARE(processor.PeekTagName(), QStringLiteral("/A"));
    // The end tag is still to come, so the end is reached only after the next ReadTag().
    QVERIFY(!processor.Eof());
    processor.ReadTag();
    QVERIFY(processor.Eof());
    // Peeking at the end fails without moving.
    QVERIFY_THROWS_EXCEPTION(EReadError, processor.PeekTag());
    QVERIFY(processor.Eof());
}

void TestVaultXMLProcessor::dataWhereATagBelongsLeavesThePosition() {
    TextStream stream(QStringLiteral("<A> text<B>"));
    TVaultXMLProcessor processor(stream.device());
    processor.ReadTag();
    // This is index 3, the blank before the data. The failed read must return here, so that the
    // caller can still read the item as data.
    const qint64 before = processor.Position();
    try {
        processor.ReadTag();
        QFAIL("data read as a tag");
    } catch (const EVaultError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Invalid token 'xtData'"));
    }
    QCOMPARE(processor.Position(), before);
    // The rejected item is the data after the blank.
    QCOMPARE(processor.ItemPosition(), TextStream::at(4));
}

void TestVaultXMLProcessor::readsDataIntoAStream() {
    TextStream stream(QStringLiteral("a&amp;\u00E8<B>"));
    TVaultXMLProcessor processor(stream.device());
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    processor.ReadData(&out);
    // Entities are resolved and the stream receives UTF-16LE like the input, two bytes for each of
    // the three characters. The length is given because the expected bytes contain zeros.
    QCOMPARE(out.data(), QByteArray("a\0&\0\xE8\0", 6));
    try {
        // The first call stopped before "<B>". Data asked for at a start tag is an error, not an
        // empty value.
        processor.ReadData(&out);
        QFAIL("a tag read as data");
    } catch (const EVaultError& e) {
        QCOMPARE(e.Message(), QStringLiteral("Invalid token 'xtAnyTag'"));
    }
}

void TestVaultXMLProcessor::skipsTheWholeElement() {
    // The inner element has the same name as the outer one, so the first "</X>" must not end the
    // skip; nesting has to be counted.
    TextStream stream(QStringLiteral("<X><X>1</X><Y>a&lt;</Y> </X><Next>"));
    TVaultXMLProcessor processor(stream.device());
    processor.Skip();
    QCOMPARE(processor.ReadTagName(), QStringLiteral("Next"));

    // Two start tags and one end tag leave a level open when the text runs out.
    TextStream unclosed(QStringLiteral("<X><X></X>"));
    TVaultXMLProcessor reader(unclosed.device());
    QVERIFY_THROWS_EXCEPTION(EReadError, reader.Skip());
}

void TestVaultXMLProcessor::shortFormReadsAsStartAndEndTag() {
    TextStream stream(QStringLiteral("<A><B/><C />x<D><D/></D></A><Next>"));
    TVaultXMLProcessor processor(stream.device());
    QCOMPARE(processor.ReadTagName(), QStringLiteral("A"));
    QCOMPARE(processor.PeekTagName(), QStringLiteral("B"));
    QCOMPARE(processor.ReadTagName(), QStringLiteral("B"));
    // The position is at "/>", which already counts as a tag although it does not begin with '<'.
    QCOMPARE(processor.Token(), xtAnyTag);
    const qint64 atEnd = processor.Position();
    QString data = QStringLiteral("stale");
    // An element in the short form has an empty value: the call clears the old text and does not
    // move, so the end tag can still be read.
    processor.ReadData(data);
    QCOMPARE(data, QString());
    QCOMPARE(processor.Position(), atEnd);
    QCOMPARE(processor.PeekTagName(), QStringLiteral("/B"));
    QCOMPARE(processor.ReadTag(), QStringLiteral("</B>"));
    QCOMPARE(processor.ReadTagName(), QStringLiteral("C"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    processor.ReadData(&out);
    QCOMPARE(out.data(), QByteArray());
    QCOMPARE(processor.ReadTagName(), QStringLiteral("/C"));
    // The text after "<C />" belongs to the outer element and comes only once "/C" has been read.
    processor.ReadData(data);
    QCOMPARE(data, QStringLiteral("x"));
    // An element of the same name in the short form nests like any other.
    processor.Skip();
    QCOMPARE(processor.ReadTagName(), QStringLiteral("/A"));
    // Going back reads the short form again the same way.
    processor.SetPosition(TextStream::at(3));
    QCOMPARE(processor.ReadTagName(), QStringLiteral("B"));
    QCOMPARE(processor.ReadTagName(), QStringLiteral("/B"));

    TextStream alone(QStringLiteral("<X/><Next>"));
    TVaultXMLProcessor skipper(alone.device());
    // One call takes both halves of the short form; stopping before "/>" would yield "/X" next.
    skipper.Skip();
    QCOMPARE(skipper.ReadTagName(), QStringLiteral("Next"));
}

void TestVaultXMLProcessor::readsData_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("data");
    QTest::newRow("comment within") << "a<!-- <c> -->b"
                                    << "ab";
    QTest::newRow("instruction within") << "a<?pi x?>b"
                                        << "ab";
    // Of the four brackets the last two close the section together with '>', so the first two are
    // data. Markup and "&amp;" inside stay as written, and the 'c' behind joins the same value.
    QTest::newRow("CDATA taken as it stands") << "<![CDATA[a<b>&amp;]]]]>c"
                                              << "a<b>&amp;]]c";
    // A section without content still counts as data, so the read succeeds with an empty text.
    QTest::newRow("empty CDATA") << "<![CDATA[]]>"
                                 << "";
    // Blanks are skipped in front of a tag but are part of a value.
    QTest::newRow("blanks kept") << " \r\n a "
                                 << " \r\n a ";
    QTest::newRow("predefined entities") << "&lt;&gt;&amp;&quot;&apos;"
                                         << "<>&\"'";
    // Decimal and hexadecimal forms are taken, the latter with either case of the x. 0x1F600 lies
    // beyond 16 bits and becomes a surrogate pair.
    QTest::newRow("character references") << "&#65;&#x42;&#X43;&#x1F600;"
                                          << "ABC\U0001F600";
}

void TestVaultXMLProcessor::readsData() {
    QFETCH(QString, text);
    QFETCH(QString, data);
    TextStream stream(QStringLiteral("<A>") + text + QStringLiteral("</A>"));
    TVaultXMLProcessor processor(stream.device());
    processor.ReadTagName();
    QString read;
    processor.ReadData(read);
    QCOMPARE(read, data);
    // The value has to end exactly at the closing tag, with every comment, instruction and section
    // in it used up.
    QCOMPARE(processor.ReadTagName(), QStringLiteral("/A"));
}

void TestVaultXMLProcessor::tokenLooksPastCommentsAndInstructions_data() {
    QTest::addColumn<QString>("text");
    // The kind is stored as int, which QTest can carry in a column without registering the enum.
    QTest::addColumn<int>("token");
    QTest::newRow("tag after a comment") << " <!-- c --> <B>" << int(xtAnyTag);
    QTest::newRow("tag after an instruction") << "<?pi?>\n</B>" << int(xtAnyTag);
    // The section starts with '<' and holds what looks like a tag, yet the next item is data.
    QTest::newRow("CDATA is data") << " <!-- c --><![CDATA[<B>]]>" << int(xtData);
    QTest::newRow("text after a comment") << "<!-- c -->x<B>" << int(xtData);
}

void TestVaultXMLProcessor::tokenLooksPastCommentsAndInstructions() {
    QFETCH(QString, text);
    QFETCH(int, token);
    TextStream stream(text);
    TVaultXMLProcessor processor(stream.device());
    QCOMPARE(int(processor.Token()), token);
    QCOMPARE(processor.Position(), 0);
}

void TestVaultXMLProcessor::skipsWhatComesBeforeTheFirstElement() {
    const QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<!-- by hand -->\r\n<?other?>  <A>");
    TextStream stream(text);
    TVaultXMLProcessor processor(stream.device());
    processor.SkipProcessingInstruction();
    // The declaration, the comment, the other instruction and the line breaks between them are
    // passed, but the two blanks before the element stay.
    QCOMPARE(processor.Position(), TextStream::at(int(text.indexOf(QStringLiteral("  <A>")))));
    // With nothing left to skip a second call does no harm: the element's tag is still next.
    processor.SkipProcessingInstruction();
    QCOMPARE(processor.ReadTag(), QStringLiteral("<A>"));
}

void TestVaultXMLProcessor::namesLineAndColumn() {
    TextStream stream(QStringLiteral("<A>\r\n  <B>x</B>\r\n</A>"));
    TVaultXMLProcessor processor(stream.device());
    int line = 0;
    int column = 0;
    processor.LineAndColumn(TextStream::at(0), line, column);
    QCOMPARE((QPair<int, int>(line, column)), (QPair<int, int>(1, 1)));
    processor.LineAndColumn(TextStream::at(10), line, column);
    QCOMPARE((QPair<int, int>(line, column)), (QPair<int, int>(2, 6)));
    processor.LineAndColumn(TextStream::at(17), line, column);
    QCOMPARE((QPair<int, int>(line, column)), (QPair<int, int>(3, 1)));
}

// The text is taken from the device in pieces: tags and values across the seams, going back
// before what is held, and the device's position once the processor is done.
void TestVaultXMLProcessor::readsATextLongerThanItTakesAtOnce() {
    const QString value(100001, QLatin1Char('v'));
    const QString text =
        QStringLiteral("<A>") + value + QStringLiteral("&amp;</A>\r\n<LongName attr=\"1\">x</LongName>");
    TextStream stream(text);
    {
        TVaultXMLProcessor processor(stream.device());
        QCOMPARE(processor.ReadTagName(), QStringLiteral("A"));
        QString data;
        processor.ReadData(data);
        // The whole value and the entity right behind it must arrive as one text, however many
        // pieces it took to fetch them.
        QCOMPARE(data, value + u'&');
        QCOMPARE(processor.ReadTag(), QStringLiteral("</A>"));
        QCOMPARE(processor.PeekTagName(), QStringLiteral("LongName"));
        QCOMPARE(processor.ReadTag(), QStringLiteral("<LongName>"));
        const qint64 atValue = processor.Position();
        // The start of the text may no longer be held by now, so it has to be fetched from the
        // device again.
        processor.SetPosition(0);
        QCOMPARE(processor.ReadTagName(), QStringLiteral("A"));
        QCOMPARE(processor.Position(), TextStream::at(3));
        processor.SetPosition(atValue);
        processor.ReadData(data);
        QCOMPARE(data, QStringLiteral("x"));
        processor.ReadTag();
        QVERIFY(processor.Eof());
        processor.SetPosition(TextStream::at(3));
        // The end is judged by the current position, not by what has been taken from the device.
        QVERIFY(!processor.Eof());
    }
    // The processor reads ahead, so the device is further on while it lives. The inner block ends
    // it first, and the device is then at the processor's own position, where another reader can
    // go on.
    QCOMPARE(stream.device()->pos(), TextStream::at(3));
}

QTEST_GUILESS_MAIN(TestVaultXMLProcessor)
#include "tst_VaultXMLProcessor.moc"
