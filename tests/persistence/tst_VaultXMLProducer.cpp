/*
 * Checks the bytes TVaultXMLProducer writes: line breaks and indentation, escaping, and the moment
 * the text reaches the device. Layout and escaping tests go through produce(), which plays a list
 * of short steps on a producer and returns the finished bytes. Other tests hold a producer
 * themselves to look at its state or to flush it. Generated documents are also read back with
 * QXmlStreamReader and, where available, libxml2, so correctness does not rest on expected strings
 * alone.
 */
#include "persistence/stream/VaultXMLProducer.h"

#include "platform/Exceptions.h"

#include <QBuffer>
#include <QTest>
#include <QXmlStreamReader>

#ifdef COURTLOG_HAVE_LIBXML2
#include <libxml/parser.h>
#endif

class TestVaultXMLProducer : public QObject {
    Q_OBJECT

private slots:
    void laysOutElements_data();
    void laysOutElements();
    void escapes_data();
    void escapes();
    void staysWellFormedForAnyText();
    void tracksTheCurrentTag();
    void handsTheTextOverWhenFlushed();
#ifdef COURTLOG_HAVE_LIBXML2
    // The condition has to match the one around the definition. The meta-object compiler needs the
    // macro as well, otherwise the slot is not registered and the test does not run.
    void libxml2ReadsTheGoldenDocument();
#endif
};

namespace {

// Runs a script of producer calls: "<name" start tag, ">" end tag, "=text" data, "~text" escaped
// data, "?" the prologue.
QByteArray produce(const QStringList& script) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The producer holds text back, and no step flushes it. The inner block destroys it before
        // the buffer is read, so the held text has arrived by then.
        TVaultXMLProducer producer(&buffer);
        for (const QString& step : script) {
            const QString arg = step.mid(1);
            // The first character picks the call and the rest is its argument, so a step must not
            // be empty.
            switch (step.at(0).unicode()) {
            case u'<':
                producer.WriteStartTag(arg);
                break;
            case u'>':
                producer.WriteEndTag();
                break;
            case u'=':
                producer.WriteData(arg);
                break;
            case u'~':
                producer.WriteEscapedData(arg);
                break;
            case u'?':
                producer.WritePrologue();
                break;
            }
        }
    }
    return buffer.data();
}

} // namespace

void TestVaultXMLProducer::laysOutElements_data() {
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("prologue, then the root") << QStringList{"?", "<A", ">"}
                                             << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                                           "<A>\r\n</A>\r\n");
    QTest::newRow("value on the start tag's line")
        << QStringList{"<A", "<B", "=1", ">", ">"} << QByteArray("<A>\r\n  <B>1</B>\r\n</A>\r\n");
    // Writing an empty value still counts as data. Without the "~" step the end tag would go on a
    // line of its own, as in the row below.
    QTest::newRow("empty escaped value stays on one line")
        << QStringList{"<A", "<B", "~", ">", ">"} << QByteArray("<A>\r\n  <B></B>\r\n</A>\r\n");
    // Indentation is two blanks per open element. After the end tag of B the depth is back to one,
    // so D lines up with it.
    QTest::newRow("empty element at depth")
        << QStringList{"<A", "<B", "<C", ">", ">", "<D", "=x", ">", ">"}
        << QByteArray("<A>\r\n  <B>\r\n    <C>\r\n    </C>\r\n  </B>\r\n  <D>x</D>\r\n</A>\r\n");
    // The prologue ends with its own line break, and B still starts a new line as if it followed
    // "<A>" directly, hence the two breaks in a row.
    QTest::newRow("prologue leaves the last token")
        << QStringList{"<A", "?", "<B", ">", ">"}
        << QByteArray("<A><?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                      "\r\n\r\n  <B>\r\n  </B>\r\n</A>\r\n");
}

void TestVaultXMLProducer::laysOutElements() {
    QFETCH(QStringList, script);
    QFETCH(QByteArray, expected);
    QCOMPARE(produce(script), expected);
}

void TestVaultXMLProducer::escapes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("markup") << QStringLiteral("<a href=\"x\">Tom's & Jerry's</a>")
                            << QByteArray(
                                   "&lt;a href=&quot;x&quot;&gt;Tom&apos;s &amp; Jerry&apos;s&lt;/a&gt;");
    QTest::newRow("tab and line breaks kept") << QStringLiteral("a\tb\r\nc") << QByteArray("a\tb\r\nc");
    QTest::newRow("non-ASCII as UTF-8")
        << QStringLiteral("\u00E8\U0001F600") << QByteArray("\xC3\xA8\xF0\x9F\x98\x80");
    // Each character XML forbids becomes U+FFFD, the bytes EF BF BD. The literal is cut before the
    // letters because b to e are hex digits and would be read as part of the escape.
    QTest::newRow("controls XML cannot carry") << QString::fromUtf16(u"a\u0001b\u000Bc\u001Fd\uFFFEe")
                                               << QByteArray("a\xEF\xBF\xBD"
                                                             "b\xEF\xBF\xBD"
                                                             "c"
                                                             "\xEF\xBF\xBD"
                                                             "d\xEF\xBF\xBD"
                                                             "e");
    // 70000 characters of two bytes each, and then an entity, so a block boundary must neither
    // split nor lose anything.
    QTest::newRow("longer than the pending room")
        << QString(QString(70000, u'\u00E8') + u'&')
        << QByteArray(QByteArray("\xC3\xA8").repeated(70000) + "&amp;");
    QTest::newRow("unpaired surrogates")
        << QString::fromUtf16(u"x\xD800y\xDC00") << QByteArray("x\xEF\xBF\xBDy\xEF\xBF\xBD");
}

void TestVaultXMLProducer::escapes() {
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(produce({"~" + text}), expected);
    // The free function and the producer must agree, so both are held to the same bytes.
    QCOMPARE(VaultXMLProducer::VaultXMLEscape(text).toUtf8(), expected);
}

// Every text, whatever it holds, renders into a document a conforming parser reads back.
void TestVaultXMLProducer::staysWellFormedForAnyText() {
    QString all;
    // Adds the characters 0 to 255 one by one. The zero could not come from a literal, where it
    // would end the text.
    for (char16_t c = 0; c < 0x0100; ++c)
        all += QChar(c);
    // 0xD800 stands alone because another high surrogate follows, while 0xDBFF and 0xDFFF form a
    // valid pair.
    all += QString::fromUtf16(u"<&>\"'\xD800\xDBFF\xDFFF\uFFFE\uFFFF\U0001F600");
    const QByteArray document = produce({"?", "<Root", "<Text", "~" + all, ">", ">"});
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    // The reader also reports the end when it meets an error, so leaving the loop proves nothing
    // by itself.
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
#ifdef COURTLOG_HAVE_LIBXML2
    xmlDocPtr doc = xmlReadMemory(document.constData(), int(document.size()), "text.xml", nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    QVERIFY(doc);
    // The non-BMP character and the markup characters arrive as they were written.
    xmlChar* content = xmlNodeGetContent(xmlDocGetRootElement(doc));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(content));
    // The content is a copy owned by the caller, separate from the document, so both are released,
    // and only after the text has been converted.
    xmlFree(content);
    xmlFreeDoc(doc);
    QVERIFY(text.contains(QStringLiteral("<&>\"'")));
    // The root's content includes the line breaks and blanks around the inner element, which have
    // to be trimmed off first.
    QVERIFY(text.trimmed().endsWith(QStringLiteral("\U0001F600")));
#endif
}

void TestVaultXMLProducer::tracksTheCurrentTag() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TVaultXMLProducer producer(&buffer);
    QCOMPARE(producer.CurrentTag(), QString());
    producer.WriteStartTag(QStringLiteral("A"));
    producer.WriteStartTag(QStringLiteral("B"));
    QCOMPARE(producer.CurrentTag(), QStringLiteral("B"));
    producer.WriteEndTag();
    // Ending B brings back the enclosing tag, so the open names are kept as a stack.
    QCOMPARE(producer.CurrentTag(), QStringLiteral("A"));
    QVERIFY(producer.Eof());
    // No Flush() is called here, yet the position must equal the number of bytes in the buffer.
    QCOMPARE(producer.Position(), buffer.size());
}

namespace {

// A device that takes nothing, as a full disk does.
class RefusingDevice : public QIODevice {
protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

// The text is handed to the device in blocks: all of it arrives by Flush(), and a device that
// refuses it is reported there, not passed over.
void TestVaultXMLProducer::handsTheTextOverWhenFlushed() {
    const QString value(100001, QLatin1Char('v'));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TVaultXMLProducer producer(&buffer);
    producer.WriteStartTag(QStringLiteral("A"));
    producer.WriteData(value);
    producer.WriteEndTag();
    producer.WriteStartTag(QStringLiteral("B"));
    producer.WriteEscapedData(QStringLiteral("\u00E8<"));
    producer.WriteEndTag();
    producer.Flush();
    // B follows at depth 0, so it has no indentation, and the break before it is the one written
    // after "</A>".
    QCOMPARE(buffer.data(), "<A>" + value.toLatin1() + "</A>\r\n<B>\xC3\xA8&lt;</B>\r\n");

    RefusingDevice full;
    full.open(QIODevice::WriteOnly);
    // The device is declared first and so outlives the producer, which is destroyed while writing
    // still fails; no exception may leave its destructor.
    TVaultXMLProducer refused(&full);
    refused.WriteStartTag(QStringLiteral("A"));
    refused.WriteEndTag();
    QVERIFY_THROWS_EXCEPTION(EWriteError, refused.Flush());
}

#ifdef COURTLOG_HAVE_LIBXML2
// The document every converter test compares against, as the XSL export's parser sees it.
void TestVaultXMLProducer::libxml2ReadsTheGoldenDocument() {
    xmlDocPtr doc = xmlReadFile(COURTLOG_TEST_DATA "/team.xml", nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    QVERIFY(doc);
    // The name and the encoding point into the document, so they are copied before it is freed.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(xmlDocGetRootElement(doc)->name)),
             QByteArray("TTestTeam"));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(doc->encoding)), QByteArray("UTF-8"));
    xmlFreeDoc(doc);
}
#endif

QTEST_GUILESS_MAIN(TestVaultXMLProducer)
#include "tst_VaultXMLProducer.moc"
