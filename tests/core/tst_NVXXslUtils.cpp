#include "core/NVXXslUtils.h"

#include "core/NVMultiLanguage.h"
#include "platform/Exceptions.h"

#include "../common/Failure.h"
#include "../common/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/xsltutils.h>

#include <clocale>
#include <cstdio>

using NVXXslUtils::XslRendering;

namespace {

const QString DataDir = QStringLiteral(COURTLOG_TEST_DATA "/xsl/");

QString readText(const QString& name) {
    return QString::fromUtf8(ReadFile(DataDir + name));
}

// A stylesheet whose one template writes the body given, for the output declaration given.
QString stylesheet(const QString& body,
                   const QString& output = QStringLiteral("<xsl:output method=\"text\"/>"),
                   const QString& namespaces = {}) {
    return QStringLiteral(
               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" %1>"
               "%2<xsl:template match=\"/\">%3</xsl:template></xsl:stylesheet>")
        .arg(namespaces, output, body);
}

const QString TeamXml = QStringLiteral("<team><player>Nicolò Mélançon</player></team>");

// A stylesheet file holding the text given, in a folder of its own while it lives.
struct TStylesheetFile {
    QTemporaryDir Dir;
    QString Name = Dir.filePath(QStringLiteral("template.xsl"));
    explicit TStylesheetFile(const QString& xsl) { WriteFile(Name, xsl.toUtf8()); }
    // What rendering the document through it raises: the exception's class and message.
    QPair<QString, QString> FailureFor(const QString& xml) const {
        return FailureOf([&] { XslRendering().ApplyXslFileToXml(xml, Name, xoHTML); });
    }
};

int foreignMessages = 0;
void countForeignMessage(void*, const char*, ...) {
    ++foreignMessages;
}

} // namespace

class TestNVXXslUtils : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { NVMultiLanguage::SetCurrentLanguage(mlEnglish); }

    // Accented names survive the way from the text through the engine and back, and the page's lines
    // end with CR LF.
    void htmlPageOfAFile() {
        const QString page =
            XslRendering().ApplyXslFileToXml(readText("team.xml"), DataDir + "players.xsl", xoHTML);
        QVERIFY2(page.contains("<h1>Pallacanestro Città</h1>"), qPrintable(page));
        QVERIFY2(page.contains("<li>7. Nicolò Mélançon</li>"), qPrintable(page));
        QVERIFY2(page.contains("<li>12. Jürgen Øster</li>"), qPrintable(page));
        QVERIFY(page.contains("\r\n"));
        QCOMPARE(page.count(u'\n'), page.count(QStringLiteral("\r\n")));
        QCOMPARE(page.count(u'\r'), page.count(QStringLiteral("\r\n")));
    }

    // Every line break of the page becomes CR LF, however the stylesheet wrote it, and the UTF-8 form
    // answers the very bytes of the text form.
    void lineBreaks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("LF") << "a&#10;b" << QByteArray("a\r\nb");
        QTest::newRow("CR LF") << "a&#13;&#10;b" << QByteArray("a\r\nb");
        QTest::newRow("lone CR") << "a&#13;b" << QByteArray("a\r\nb");
        QTest::newRow("CR, then CR LF") << "a&#13;&#13;&#10;b" << QByteArray("a\r\n\r\nb");
        QTest::newRow("LF, then CR") << "a&#10;&#13;b" << QByteArray("a\r\n\r\nb");
        QTest::newRow("breaks at both ends") << "&#10;Città&#13;" << QByteArray("\r\nCittà\r\n");
        QTest::newRow("no break") << "Città" << QByteArray("Città");
        QTest::newRow("nothing") << "" << QByteArray();
    }
    void lineBreaks() {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        const QString name = dir.filePath("lines.xsl");
        WriteFile(name, stylesheet("<xsl:text>" + text + "</xsl:text>").toUtf8());
        QCOMPARE(XslRendering().ApplyXslFileToXmlUtf8(TeamXml.toUtf8(), name, xoHTML), expected);
        QCOMPARE(XslRendering().ApplyXslFileToXml(TeamXml, name, xoHTML), QString::fromUtf8(expected));
    }

    // The result is read in the encoding the stylesheet writes it in, never taken for UTF-8.
    void outputEncoding_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text, ISO-8859-1") << "<xsl:output method=\"text\" encoding=\"ISO-8859-1\"/>"
                                          << "Nicolò Mélançon";
        QTest::newRow("text, UTF-16") << "<xsl:output method=\"text\" encoding=\"UTF-16\"/>"
                                      << "Nicolò Mélançon";
        QTest::newRow("html, ISO-8859-1") << "<xsl:output method=\"html\" encoding=\"ISO-8859-1\"/>"
                                          << "<p>Nicolò Mélançon</p>";
        QTest::newRow("html, windows-1252") << "<xsl:output method=\"html\" encoding=\"windows-1252\"/>"
                                            << "<p>Nicolò Mélançon</p>";
        QTest::newRow("xml, ISO-8859-1") << "<xsl:output method=\"xml\" encoding=\"ISO-8859-1\"/>"
                                         << "<p>Nicolò Mélançon</p>";
        QTest::newRow("xml, no declaration") << ""
                                             << "<p>Nicolò Mélançon</p>";
    }
    void outputEncoding() {
        QFETCH(QString, output);
        QFETCH(QString, expected);
        const bool text = output.contains("\"text\"");
        const QString body = text ? QStringLiteral("<xsl:value-of select=\"team/player\"/>")
                                  : QStringLiteral("<p><xsl:value-of select=\"team/player\"/></p>");
        const QString result = XslRendering().ApplyXslToXml(TeamXml, stylesheet(body, output), xoDefault);
        QVERIFY2(result.contains(expected), qPrintable(result));
        QVERIFY2(!result.contains(QChar::ReplacementCharacter), qPrintable(result));
    }

    // A parameter's value reaches the stylesheet as the text it is, whatever its letters: quotes,
    // brackets and what an expression would read as a path or a sum are not worked out. A parameter
    // the stylesheet does not declare changes nothing; a declared one not given keeps its default.
    void parameters_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("accents") << QStringLiteral("Match terminé");
        QTest::newRow("both quotes") << QStringLiteral("l'\"Aigle\" d'or");
        QTest::newRow("an expression") << QStringLiteral("count(//player) + 1");
        QTest::newRow("markup") << QStringLiteral("<b>&amp;</b>");
        QTest::newRow("empty") << QString();
    }
    void parameters() {
        QFETCH(QString, value);
        const TStylesheetFile file(
            stylesheet("<xsl:value-of select=\"concat('[', $word, '|', $other, ']')\"/>",
                       "<xsl:output method=\"text\"/>"
                       "<xsl:param name=\"word\"/><xsl:param name=\"other\">kept</xsl:param>"));
        const QByteArray result =
            XslRendering().ApplyXslFileToXmlUtf8(TeamXml.toUtf8(), file.Name, xoDefault, {},
                                                 {{"word", value}, {"undeclared", QStringLiteral("x")}});
        QCOMPARE(QString::fromUtf8(result), u'[' + value + QStringLiteral("|kept]"));
    }

    // A number the stylesheet works out is written with a point whatever the computer's country, as
    // the stylesheet's CSS and figures need it ("font-size: 0.85em", not "0,85em"); the country's
    // locale is the process's again afterwards.
    void decimalPointInEveryCountry_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("France") << QByteArrayLiteral("fr_FR.UTF-8");
        QTest::newRow("Germany") << QByteArrayLiteral("de_DE.UTF-8");
        QTest::newRow("United States") << QByteArrayLiteral("en_US.UTF-8");
    }
    void decimalPointInEveryCountry() {
        QFETCH(QByteArray, locale);
        const QByteArray before = setlocale(LC_ALL, nullptr);
        const auto restore = qScopeGuard([&] { setlocale(LC_ALL, before.constData()); });
        QVERIFY2(setlocale(LC_ALL, locale.constData()),
                 qPrintable(QStringLiteral("the locale %1 is not installed").arg(QLatin1String(locale))));
        const QString result = XslRendering().ApplyXslToXml(
            TeamXml,
            stylesheet("<xsl:value-of select=\"concat(floor(100 * 17 div 20) div 100, 'em ', "
                       "1 div 8, ' ', 2469 div 2)\"/>"),
            xoDefault);
        QCOMPARE(result, QStringLiteral("0.85em 0.125 1234.5"));
        char printed[16];
        std::snprintf(printed, sizeof printed, "%.1f", 0.5);
        QCOMPARE(QByteArray(printed), '0' + QByteArray(localeconv()->decimal_point) + '5');
    }

    // The file is looked for before the XML text is read.
    void missingStylesheet() {
        const QString name = DataDir + "absent.xsl";
        const auto failure = FailureOf([&] { XslRendering().ApplyXslFileToXml("<not xml", name, xoHTML); });
        QCOMPARE(failure.second, QStringLiteral("File \"%1\" not found").arg(name));
    }

    // Whatever goes wrong, the message carries the engine's reasons and ends with the stylesheet's name.
    void errorsNameTheFile_data() {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("xsl");
        QTest::addColumn<QString>("reason");
        QTest::newRow("broken stylesheet") << TeamXml << readText("broken.xsl") << "mismatch";
        QTest::newRow("empty stylesheet") << TeamXml << ""
                                          << "no root";
        QTest::newRow("not a stylesheet") << TeamXml << "<html/>"
                                          << "stylesheet";
        QTest::newRow("broken expression")
            << TeamXml << stylesheet("<xsl:value-of select=\"team/[\"/>") << "expression";
        QTest::newRow("broken document") << "<team><player></team>" << readText("players.xsl") << "mismatch";
        QTest::newRow("empty document") << "" << readText("players.xsl") << "no root";
        QTest::newRow("stopping message")
            << TeamXml << stylesheet("<xsl:message terminate=\"yes\">halt</xsl:message>") << "halt";
    }
    void errorsNameTheFile() {
        QFETCH(QString, xml);
        QFETCH(QString, xsl);
        QFETCH(QString, reason);
        const TStylesheetFile file(xsl);
        const auto failure = file.FailureFor(xml);
        QCOMPARE(failure.first, QStringLiteral("Exception"));
        QVERIFY2(failure.second.endsWith(" in file " + file.Name), qPrintable(failure.second));
        QVERIFY2(failure.second.contains(reason, Qt::CaseInsensitive), qPrintable(failure.second));
    }

    // A template imports and includes its neighbours by paths relative to its own folder, wherever the
    // program runs from and whatever the folder's name holds.
    void neighboursFoundBesideTheStylesheet() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Modelli ITA/HTML"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/Common")));
        WriteFile(folder + QStringLiteral("/Common/Names.xsl"),
                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:template match=\"player\">[<xsl:value-of select=\".\"/>]</xsl:template>"
                  "</xsl:stylesheet>");
        WriteFile(folder + QStringLiteral("/Heading.xsl"),
                  "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                  "<xsl:template name=\"heading\">Roster: </xsl:template></xsl:stylesheet>");
        const QString page = folder + QStringLiteral("/Roster.xsl");
        WriteFile(page, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                        "<xsl:import href=\"Common/Names.xsl\"/><xsl:include href=\"Heading.xsl\"/>"
                        "<xsl:output method=\"text\"/><xsl:template match=\"/\"><xsl:call-template "
                        "name=\"heading\"/><xsl:apply-templates select=\"team/player\"/></xsl:template>"
                        "</xsl:stylesheet>");
        const QString before = QDir::currentPath();
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        QVERIFY(QDir::setCurrent(dir.path()));
        QCOMPARE(XslRendering().ApplyXslFileToXml(TeamXml, page, xoDefault),
                 QStringLiteral("Roster: [Nicolò Mélançon]"));
    }

    // A template reads only inside its home: its own folder, or the template collection it belongs to.
    // Anything else (a step out, an absolute path, a link leading out) fails the report with the name
    // of what was refused, and its text never reaches the page.
    void readsStayInTheHomeFolder_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("allowed");
        // the stylesheet stands in Templates/ITA/FO; "Common" and "Secret" beside "ITA"
        QTest::newRow("import from the collection, collection home")
            << "<xsl:import href=\"../../Common/Names.xsl\"/>"
            << "Templates" << true;
        QTest::newRow("import from the collection, own folder home")
            << "<xsl:import href=\"../../Common/Names.xsl\"/>"
            << "" << false;
        QTest::newRow("include beside it") << "<xsl:include href=\"Names.xsl\"/>"
                                           << "" << true;
        QTest::newRow("include outside the collection") << "<xsl:include href=\"../../../Secret/Names.xsl\"/>"
                                                        << "Templates" << false;
        QTest::newRow("import through a link leading out") << "<xsl:import href=\"Out/Names.xsl\"/>"
                                                           << "Templates" << false;
        QTest::newRow("document() of an absolute path")
            << "<xsl:template match=\"player\"><xsl:value-of select=\"document('@/Secret/Names.xsl')\"/>"
               "</xsl:template>"
            << "Templates" << false;
    }
    void readsStayInTheHomeFolder() {
        QFETCH(QString, reference);
        QFETCH(QString, home);
        QFETCH(bool, allowed);
        QTemporaryDir dir;
        const QString root = QFileInfo(dir.path()).canonicalFilePath();
        const QByteArray names =
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:template match=\"player\">[SECRET?<xsl:value-of select=\".\"/>]"
            "</xsl:template></xsl:stylesheet>";
        for (const char* folder : {"Templates/ITA/FO", "Templates/Common", "Secret"}) {
            QVERIFY(QDir().mkpath(root + u'/' + QLatin1String(folder)));
            WriteFile(root + u'/' + QLatin1String(folder) + QStringLiteral("/Names.xsl"), names);
        }
        QVERIFY(
            QFile::link(root + QStringLiteral("/Secret"), root + QStringLiteral("/Templates/ITA/FO/Out")));
        reference.replace(u'@', root);
        const QString page = root + QStringLiteral("/Templates/ITA/FO/Report.xsl");
        WriteFile(page,
                  ("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" +
                   reference +
                   "<xsl:output method=\"text\"/><xsl:template match=\"/\">"
                   "<xsl:apply-templates select=\"team/player\"/></xsl:template></xsl:stylesheet>")
                      .toUtf8());
        const QString homeFolder = home.isEmpty() ? QString() : root + u'/' + home;
        QString result;
        try {
            result = QString::fromUtf8(
                XslRendering().ApplyXslFileToXmlUtf8(TeamXml.toUtf8(), page, xoDefault, homeFolder));
        } catch (const Exception& e) {
            result = e.Message();
        }
        if (allowed) {
            QCOMPARE(result, QStringLiteral("[SECRET?Nicolò Mélançon]"));
        } else {
            QVERIFY2(result.contains(QStringLiteral("Refused to read")), qPrintable(result));
            QVERIFY2(!result.contains(QStringLiteral("[SECRET?")), qPrintable(result));
        }
    }

    // The engine's refusals reach the scout in the program's language, the file named at the end.
    void refusalsInTheProgramsLanguage_data() {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("xsl");
        QTest::addColumn<QString>("italian");
        QTest::newRow("no document") << "" << stylesheet("x") << "Il documento non ha un elemento radice";
        QTest::newRow("no stylesheet") << TeamXml << ""
                                       << "Il foglio di stile non ha un elemento radice";
        QTest::newRow("not a stylesheet") << TeamXml << "<html/>"
                                          << "Impossibile compilare il foglio di stile";
        QTest::newRow("stopped") << TeamXml << stylesheet("<xsl:message terminate=\"yes\">halt</xsl:message>")
                                 << "La trasformazione non è riuscita";
    }
    void refusalsInTheProgramsLanguage() {
        QFETCH(QString, xml);
        QFETCH(QString, xsl);
        QFETCH(QString, italian);
        const TStylesheetFile file(xsl);
        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        const auto english = qScopeGuard([] { NVMultiLanguage::SetCurrentLanguage(mlEnglish); });
        const auto failure = file.FailureFor(xml);
        QVERIFY2(failure.second.contains(italian), qPrintable(failure.second));
        QVERIFY2(failure.second.endsWith(" nel file " + file.Name), qPrintable(failure.second));
    }

    // A document with no root is refused instead of turning into an empty page.
    void documentWithoutRoot_data() {
        QTest::addColumn<QString>("xml");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "  \n ";
        QTest::newRow("declaration only") << "<?xml version=\"1.0\"?>";
        QTest::newRow("comment only") << "<!-- nothing -->";
    }
    void documentWithoutRoot() {
        QFETCH(QString, xml);
        QVERIFY_THROWS_EXCEPTION(EXslError, XslRendering().ApplyXslToXml(xml, stylesheet("page"), xoHTML));
    }

    // Writing files and folders is refused: the transformation fails and nothing is written.
    void writingRefused_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("namespaces");
        QTest::newRow("xsl:document") << "xsl:document"
                                      << "";
        QTest::newRow("saxon:output")
            << "saxon:output"
            << "xmlns:saxon=\"http://icl.com/saxon\" extension-element-prefixes=\"saxon\"";
        QTest::newRow("exsl:document")
            << "exsl:document"
            << "xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\"";
    }
    void writingRefused() {
        QFETCH(QString, element);
        QFETCH(QString, namespaces);
        QTemporaryDir dir;
        for (const QString& target : {dir.filePath("written.txt"), dir.filePath("folder/written.txt")}) {
            const QString xsl = stylesheet(
                QStringLiteral("<%1 href=\"%2\" method=\"text\">stolen</%1>page").arg(element, target),
                QStringLiteral("<xsl:output method=\"text\"/>"), namespaces);
            QVERIFY_THROWS_EXCEPTION(EXslError, XslRendering().ApplyXslToXml(TeamXml, xsl, xoHTML));
            QVERIFY(!QFile::exists(target));
        }
        QVERIFY(!QFile::exists(dir.filePath("folder")));
    }

    // Reading over the network is refused outright (no connection is tried), while the stylesheet is
    // compiled and while it runs; a refused read fails the transformation.
    void networkRefused_data() {
        QTest::addColumn<QString>("xsl");
        QTest::newRow("document()") << stylesheet(
            "<xsl:value-of select=\"document('http://127.0.0.1:9/team.xml')/team/player\"/>");
        QTest::newRow("xsl:import") << QStringLiteral(
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:import href=\"http://127.0.0.1:9/other.xsl\"/></xsl:stylesheet>");
    }
    void networkRefused() {
        QFETCH(QString, xsl);
        const auto failure = FailureOf([&] { XslRendering().ApplyXslToXml(TeamXml, xsl, xoHTML); });
        QCOMPARE(failure.first, QStringLiteral("EXslError"));
        QVERIFY2(failure.second.contains("http://127.0.0.1:9/"), qPrintable(failure.second));
        QVERIFY2(failure.second.contains("denied"), qPrintable(failure.second));
    }

    // Neither an external entity nor an external DTD is read: the secret stays out of the page.
    void externalsNotLoaded_data() {
        QTest::addColumn<QString>("prolog");
        QTest::addColumn<QString>("root");
        QTest::newRow("external entity") << "<!DOCTYPE team [<!ENTITY secret SYSTEM \"SECRET_URL\">]>"
                                         << "<team><player>&secret;</player></team>";
        QTest::newRow("external DTD") << "<!DOCTYPE team SYSTEM \"DTD_URL\">"
                                      << "<team><player>&secret;</player></team>";
        QTest::newRow("default attribute") << "<!DOCTYPE team SYSTEM \"DTD_URL\">"
                                           << "<team><player/></team>";
        // a document the stylesheet reads is parsed by the same rules
        QTest::newRow("through document()") << ""
                                            << "<team><player>DOCUMENT_URL</player></team>";
    }
    void externalsNotLoaded() {
        QFETCH(QString, prolog);
        QFETCH(QString, root);
        QTemporaryDir dir;
        const QString secret = dir.filePath("secret.txt");
        const QString dtd = dir.filePath("team.dtd");
        WriteFile(secret, "SECRET");
        WriteFile(dtd, "<!ENTITY secret \"SECRET\"><!ATTLIST player name CDATA \"SECRET\">");
        const QString read = dir.filePath("read.xml");
        WriteFile(read, "<!DOCTYPE team [<!ENTITY secret SYSTEM \"" +
                            QUrl::fromLocalFile(secret).toEncoded() +
                            "\">]><team><player>&secret;</player></team>");
        QString xml = prolog + root;
        xml.replace("SECRET_URL", QUrl::fromLocalFile(secret).toString());
        xml.replace("DTD_URL", QUrl::fromLocalFile(dtd).toString());
        xml.replace("DOCUMENT_URL", QUrl::fromLocalFile(read).toString());
        const QString xsl = stylesheet("[<xsl:value-of select=\"team/player\"/>|"
                                       "<xsl:value-of select=\"team/player/@name\"/>|"
                                       "<xsl:value-of select=\"document(team/player)/team/player\"/>]");
        QString result;
        try {
            result = XslRendering().ApplyXslToXml(xml, xsl, xoHTML);
        } catch (const EXslError& e) {
            result = e.Message();
        }
        QVERIFY2(!result.contains("SECRET"), qPrintable(result));
    }

    // The engines' messages are collected per call: a handler the process installed keeps its place
    // and hears nothing of them, and the engine's loader and default security are put back.
    void processHandlersUntouched() {
        foreignMessages = 0;
        const auto loaderBefore = qMakePair(xsltDocDefaultLoader, xsltGenericError);
        xmlSetGenericErrorFunc(nullptr, &countForeignMessage);
        const auto restore = qScopeGuard([] { xmlSetGenericErrorFunc(nullptr, nullptr); });
        QVERIFY_THROWS_EXCEPTION(EXslError,
                                 XslRendering().ApplyXslToXml(TeamXml, readText("broken.xsl"), xoHTML));
        QVERIFY_THROWS_EXCEPTION(
            EXslError,
            XslRendering().ApplyXslToXml(TeamXml, stylesheet("<xsl:value-of select=\"team/[\"/>"), xoHTML));
        QVERIFY(xmlGenericError == &countForeignMessage);
        QVERIFY(xmlStructuredError == nullptr);
        QVERIFY(xsltGenericError == loaderBefore.second);
        QVERIFY(xsltDocDefaultLoader == loaderBefore.first);
        QVERIFY(xsltGetDefaultSecurityPrefs() == nullptr);
        QCOMPARE(foreignMessages, 0);
        // and a later call starts with no messages of the earlier ones
        const auto failure = FailureOf([&] { XslRendering().ApplyXslToXml("<a>", stylesheet("x"), xoHTML); });
        QVERIFY2(!failure.second.contains("expression", Qt::CaseInsensitive), qPrintable(failure.second));
    }
};

QTEST_MAIN(TestNVXXslUtils)
#include "tst_NVXXslUtils.moc"
