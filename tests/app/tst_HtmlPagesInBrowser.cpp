// The pages "Export in HTML..." writes with the installation's templates, opened in a real browser
// (Debian's Chromium, headless) as the scout's browser opens them: every picture and style file found
// beside the page, something to read, no type under 6 pt, and nothing wider than a screen of 1024 pixels
// or an A4 sheet. A game whose names are as long as the set-up takes them is printed on A4 as a person
// prints it from the browser, and its pages read back: every name whole, no word over another.
// The browser leaves a picture of each page and a PDF of its print; with COURTLOG_RENDER_DIR set they
// are kept there for a person to look at.

#include "PanelFixture.h"
#include "ShippedTemplates.h"
#include "common/HeadlessBrowser.h"
#include "common/ScriptedDialogs.h"
#include "common/TestFiles.h"
#include "reports/LongestNamesGame.h"
#include "reports/PrintedNames.h"

#include "app/config/QXConfig.h"
#include "app/main/QXGameExports.h"
#include "core/NVMultiLanguage.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A4 less the 12 mm margins the style sheet prints with, at the browser's 96 pixels an inch.
constexpr int A4PrintWidth = 703;
constexpr int ScreenWidth = 1024;
// Tall enough for a whole box score in one picture.
constexpr int WindowHeight = 2400;
constexpr int BrowserTimeoutMs = 90000;

// Put in front of everything the page loads: it notes every picture or style file that fails to load
// and, once the page has loaded, measures it and leaves what it found, base64-encoded JSON, in an
// element the DOM dump carries. Opened as "#print", the page is measured with its print rules in force
// (the browser window then has the width of a printed page).
const char ProbeScript[] = R"JS(<script>
(function () {
  var failed = [];
  function note(name) { if (failed.indexOf(name) < 0) failed.push(name); }
  window.addEventListener('error', function (e) {
    if (e.target && e.target !== window) note(e.target.getAttribute('src') || e.target.getAttribute('href'));
  }, true);
  function describe(el) {
    var name = el.tagName.toLowerCase() + (el.className ? '.' + String(el.className).split(' ').join('.') : '');
    return name + ' "' + (el.textContent || '').trim().slice(0, 40) + '" ' + el.scrollWidth + '>' + el.clientWidth;
  }
  window.addEventListener('load', function () {
    if (location.hash === '#print')
      for (var s = 0; s < document.styleSheets.length; ++s) {
        var rules = [];
        try { rules = document.styleSheets[s].cssRules; } catch (x) {}
        for (var r = 0; r < rules.length; ++r)
          if (rules[r].media && rules[r].media.mediaText.indexOf('print') >= 0) rules[r].media.mediaText = 'all';
      }
    var links = document.querySelectorAll('link[rel=stylesheet]');
    for (var l = 0; l < links.length; ++l) {
      // a style file that is not there still leaves an empty sheet
      var loaded = false;
      try { loaded = links[l].sheet.cssRules.length > 0; } catch (x) {}
      if (!loaded) note(links[l].getAttribute('href'));
    }
    for (var i = 0; i < document.images.length; ++i)
      if (!document.images[i].complete || document.images[i].naturalWidth === 0)
        note(document.images[i].getAttribute('src'));
    var root = document.documentElement;
    var wide = [];
    // a text set under 6 pt (8 CSS pixels)
    var small = [];
    var all = document.body.querySelectorAll('*');
    for (var e = 0; e < all.length; ++e) {
      var el = all[e];
      var box = el.getBoundingClientRect();
      // content cut by a scrolling or clipping box, or running out of its own box
      var cut = el.clientWidth > 0 && el.scrollWidth > el.clientWidth + 1 &&
                getComputedStyle(el).display !== 'inline';
      if (cut || box.right > innerWidth + 1) wide.push(describe(el));
      var own = false;
      for (var n = el.firstChild; n && !own; n = n.nextSibling)
        own = n.nodeType === 3 && n.nodeValue.trim() !== '';
      if (own && box.width > 0 && parseFloat(getComputedStyle(el).fontSize) < 8)
        small.push(describe(el) + ' ' + getComputedStyle(el).fontSize);
    }
    var result = { failed: failed, wide: wide, small: small, scrollWidth: root.scrollWidth, viewport: innerWidth,
                   text: document.body.innerText.trim().length };
    var probe = document.createElement('pre');
    probe.id = 'courtlog-probe';
    probe.style.display = 'none';
    probe.textContent = btoa(unescape(encodeURIComponent(JSON.stringify(result))));
    document.body.appendChild(probe);
  });
})();
</script>)JS";

// What the browser made of one page at one width.
struct TBrowserView {
    // Empty when the page loaded and the probe reported; otherwise why not.
    QString Failure;
    QJsonObject Probe;
    QImage Picture;
};

QString describeProcess(QProcess& browser) {
    const QString errors = QString::fromLocal8Bit(browser.readAllStandardError()).right(1500);
    return QStringLiteral("exit code %1, %2").arg(browser.exitCode()).arg(errors);
}

// Opens `page` (beside its pictures and style file) in the browser `width` pixels wide, with its print
// rules when `print`; writes the window's picture to `picture` and, when asked, the print to `pdf`.
TBrowserView openInBrowser(const QString& page, int width, bool print, const QString& picture,
                           const QString& pdf = {}) {
    TBrowserView view;
    QByteArray html = ReadFile(page);
    const QRegularExpression head(QStringLiteral("<head[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = head.match(QString::fromLatin1(html));
    if (!found.hasMatch()) {
        view.Failure = QStringLiteral("the page has no head");
        return view;
    }
    html.insert(found.capturedEnd(), ProbeScript);
    // beside the page, so that its pictures and style file are found as the page names them
    const QFileInfo original(page);
    const QString probed = original.absolutePath() + QStringLiteral("/probed-") + original.fileName();
    WriteFile(probed, html);

    const QTemporaryDir profile;
    QStringList arguments = HeadlessBrowser::Arguments(profile.path());
    // the probe switches the print rules on, which needs the style sheet's rules
    arguments << QStringLiteral("--allow-file-access-from-files") << QStringLiteral("--hide-scrollbars")
              << QStringLiteral("--window-size=%1,%2").arg(width).arg(WindowHeight)
              << QStringLiteral("--virtual-time-budget=5000") << QStringLiteral("--dump-dom")
              << QStringLiteral("--screenshot=") + picture;
    if (!pdf.isEmpty())
        arguments << QStringLiteral("--print-to-pdf=") + pdf << QStringLiteral("--no-pdf-header-footer");
    QUrl url = QUrl::fromLocalFile(probed);
    if (print) url.setFragment(QStringLiteral("print"));
    arguments << url.toString();

    QProcess browser;
    browser.start(HeadlessBrowser::Program(), arguments);
    if (!browser.waitForFinished(BrowserTimeoutMs)) {
        browser.kill();
        browser.waitForFinished();
        view.Failure = QStringLiteral("the browser did not finish in time: ") + describeProcess(browser);
        return view;
    }
    const QByteArray dom = browser.readAllStandardOutput();
    const QRegularExpression probe(QStringLiteral("<pre id=\"courtlog-probe\"[^>]*>([A-Za-z0-9+/=]+)</pre>"));
    const QRegularExpressionMatch report = probe.match(QString::fromUtf8(dom));
    if (browser.exitStatus() != QProcess::NormalExit || browser.exitCode() != 0 || !report.hasMatch()) {
        view.Failure = QStringLiteral("the page did not load: ") + describeProcess(browser);
        return view;
    }
    view.Probe = QJsonDocument::fromJson(QByteArray::fromBase64(report.captured(1).toLatin1())).object();
    view.Picture = QImage(picture);
    QFile::remove(probed);
    return view;
}

// A picture of one colour (a blank page) has no pixel other than its first.
bool isBlank(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    const QRgb first = rgb.pixel(0, 0);
    for (int y = 0; y < rgb.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); x += 2)
            if (line[x] != first) return false;
    }
    return true;
}

QStringList texts(const QJsonValue& array) {
    QStringList list;
    for (const QJsonValue& value : array.toArray())
        list << value.toString();
    return list;
}

// What keeps a reader from the page in that view, one line each; none for a good page.
QStringList problemsOf(const TBrowserView& view, int width) {
    if (!view.Failure.isEmpty()) return {view.Failure};
    QStringList problems;
    const QStringList failed = texts(view.Probe[QStringLiteral("failed")]);
    if (!failed.isEmpty()) problems << QStringLiteral("not loaded: ") + failed.join(QStringLiteral(", "));
    if (view.Probe[QStringLiteral("text")].toInt() == 0) problems << QStringLiteral("the page shows no text");
    if (view.Picture.isNull())
        problems << QStringLiteral("the browser left no picture of the page");
    else if (isBlank(view.Picture))
        problems << QStringLiteral("the page renders blank");
    if (view.Probe[QStringLiteral("viewport")].toInt() != width)
        problems << QStringLiteral("the window is %1 pixels wide, not %2")
                        .arg(view.Probe[QStringLiteral("viewport")].toInt())
                        .arg(width);
    const int pageWidth = view.Probe[QStringLiteral("scrollWidth")].toInt();
    if (pageWidth > width) problems << QStringLiteral("the page is %1 pixels wide").arg(pageWidth);
    const QStringList wide = texts(view.Probe[QStringLiteral("wide")]);
    if (!wide.isEmpty())
        problems << QStringLiteral("wider than their box: ") + wide.join(QStringLiteral("; "));
    const QStringList small = texts(view.Probe[QStringLiteral("small")]);
    if (!small.isEmpty()) problems << QStringLiteral("under 6 pt: ") + small.join(QStringLiteral("; "));
    return problems;
}

} // namespace

class tst_HtmlPagesInBrowser : public PanelFixture::PanelTest {
    Q_OBJECT
    QTemporaryDir m_templates;
    QList<ShippedTemplates::TShippedTemplate> m_shipped;

    // The game, opened from its document in a folder of its own, exported there with one shipped
    // template; the page's name.
    static QString exportGame(const QTemporaryDir& folder, TQXGame* game, const QString& document,
                              int templateIndex) {
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenUrl(QStringLiteral(".htm"));
        QXGameExports::ExportHtml({nullptr, game, document, templateIndex});
        if (!dialogs.VerifyDone()) return {};
        const QStringList pages = QDir(folder.path()).entryList({QStringLiteral("*.htm")}, QDir::Files);
        return pages.size() == 1 ? folder.filePath(pages[0]) : QString();
    }

    // The sample game exported with one shipped template into a folder of its own; the page's name.
    static QString exportSample(const QTemporaryDir& folder, int templateIndex) {
        const QString sample = folder.filePath(QFileInfo(ShippedTemplates::SampleGame()).fileName());
        if (!QFile::copy(ShippedTemplates::SampleGame(), sample)) return {};
        const TVaultPtr<TQXGame> game = TQXGame::OpenDocument(sample);
        return exportGame(folder, game.get(), sample, templateIndex);
    }

    // With COURTLOG_RENDER_DIR set, the files are copied there under the section's name, for a person
    // to look at.
    void keep(int templateIndex, const QString& suffix, const QStringList& files) const {
        const QString render = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (render.isEmpty()) return;
        const QString section = m_shipped[templateIndex].Section + suffix;
        QDir(render).mkpath(section);
        for (const QString& made : files)
            if (!made.isEmpty())
                QFile::copy(made, render + u'/' + section + u'/' + QFileInfo(made).fileName());
    }

private slots:
    void initTestCase() {
        if (!HeadlessBrowser::Installed()) {
            const char* why = "Chromium (/usr/bin/chromium) is not installed, so the HTML pages are not "
                              "checked in a browser; scripts/install-deps.sh installs it";
            if (qEnvironmentVariable("CI") == QStringLiteral("true")) QFAIL(why);
            QSKIP(why);
        }
        QVERIFY(m_templates.isValid());
        m_shipped = ShippedTemplates::InstallHtmlTemplates(m_templates.path());
    }
    void cleanup() { NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish); }

    // The check itself, over small pages of its own: each fault of a page is found and named.
    void faultsFound_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("problem");
        QTest::newRow("a good page") << QByteArray("<p>Herons 89 - 116 Foxes</p><img src=\"court.png\">")
                                     << false << QString();
        QTest::newRow("a missing picture")
            << QByteArray("<p>Herons</p><img src=\"gone.jpg\">") << false << "not loaded: gone.jpg";
        QTest::newRow("a missing style file")
            << QByteArray("<link rel=\"stylesheet\" href=\"gone.css\"><p>Herons</p>") << false
            << "not loaded: gone.css";
        QTest::newRow("a blank page") << QByteArray() << false << "the page renders blank";
        QTest::newRow("wider than the screen")
            << QByteArray("<p style=\"width: 1200px\">Herons</p>") << false << "the page is 12";
        QTest::newRow("cut by a scrolling frame")
            << QByteArray("<div class=\"frame\" style=\"overflow-x: auto\"><p style=\"width: "
                          "1500px\">Herons</p></div>")
            << false << "div.frame";
        QTest::newRow("wider on paper only")
            << QByteArray("<style>@media print { p { width: 800px } }</style><p>Herons</p>") << true
            << "the page is 8";
        QTest::newRow("too small to read")
            << QByteArray("<p>Herons <small style=\"font-size: 7px\">Foxes</small></p>") << false
            << "small \"Foxes\" 0>0 7px";
    }
    void faultsFound() {
        QFETCH(QByteArray, body);
        QFETCH(bool, print);
        QFETCH(QString, problem);
        const QTemporaryDir folder;
        QImage court(40, 20, QImage::Format_RGB32);
        court.fill(Qt::darkGreen);
        QVERIFY(court.save(folder.filePath(QStringLiteral("court.png"))));
        const QString page = folder.filePath(QStringLiteral("page.htm"));
        WriteFile(page, "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"></head><body>" + body +
                            "</body></html>");
        const int width = print ? A4PrintWidth : ScreenWidth;
        const QStringList problems =
            problemsOf(openInBrowser(page, width, print, folder.filePath(QStringLiteral("page.png"))), width);
        if (problem.isEmpty())
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        else
            QVERIFY2(problems.join(u'\n').contains(problem), qPrintable(problems.join(u'\n')));
    }

    // Each shipped page of the sample game on a screen 1024 pixels wide and on an A4 sheet.
    void pageInBrowser_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<bool>("print");
        QVERIFY(!m_shipped.isEmpty());
        for (const ShippedTemplates::TShippedTemplate& shipped : m_shipped) {
            QTest::addRow("%s, screen", qPrintable(shipped.Section)) << shipped.Index << false;
            QTest::addRow("%s, A4", qPrintable(shipped.Section)) << shipped.Index << true;
        }
    }
    void pageInBrowser() {
        QFETCH(int, templateIndex);
        QFETCH(bool, print);
        const QTemporaryDir folder;
        const QString page = exportSample(folder, templateIndex);
        QVERIFY2(!page.isEmpty(), "the export wrote no page");
        const int width = print ? A4PrintWidth : ScreenWidth;
        const QString name = QFileInfo(page).completeBaseName() + (print ? QStringLiteral("-A4") : QString());
        const QString picture = folder.filePath(name + QStringLiteral(".png"));
        const QString pdf = print ? folder.filePath(name + QStringLiteral(".pdf")) : QString();

        const TBrowserView view = openInBrowser(page, width, print, picture, pdf);

        keep(templateIndex, QString(), {picture, pdf});
        const QStringList problems = problemsOf(view, width);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
        if (print) QVERIFY(ReadFile(pdf).startsWith("%PDF"));
    }

    // The game with the longest names printed on A4 through each shipped template as a person prints
    // the page from the browser, in the language of the template's country, and through the European
    // templates for a French scout too: nothing wider than the sheet or than its box, no type under 6 pt;
    // and on the printed pages every name whole, wrapped only at its blanks and after its hyphens, no word
    // over another or past the sheet, no page blank.
    void longNamesOnA4_data() {
        QTest::addColumn<int>("templateIndex");
        QTest::addColumn<int>("language");
        QVERIFY(!m_shipped.isEmpty());
        for (const ShippedTemplates::TShippedTemplate& shipped : m_shipped) {
            const bool italian = shipped.Country == QStringLiteral("ITA");
            QTest::addRow("%s", qPrintable(shipped.Section))
                << shipped.Index << int(italian ? mlItalian : mlEnglish);
            if (shipped.Country == QStringLiteral("EUR"))
                QTest::addRow("%s, French", qPrintable(shipped.Section)) << shipped.Index << int(mlFrench);
        }
    }
    void longNamesOnA4() {
        QFETCH(int, templateIndex);
        QFETCH(int, language);
        NVMultiLanguage::InitMultiLanguage(ShippedTemplates::SourceData(QStringLiteral("TrxRepository/")),
                                           TAppLanguage(language), false, mlEnglish);
        const QTemporaryDir folder;
        const QString document = folder.filePath(QStringLiteral("Final.qxgame"));
        const TVaultPtr<TQXGame> game = LongestNamesGame::Write(document);
        QVERIFY(game);
        const QString page = exportGame(folder, game.get(), document, templateIndex);
        QVERIFY2(!page.isEmpty(), "the export wrote no page");
        const QString name = QFileInfo(page).completeBaseName() + QStringLiteral("-A4");
        const QString pdf = folder.filePath(name + QStringLiteral(".pdf"));
        const TBrowserView view =
            openInBrowser(page, A4PrintWidth, true, folder.filePath(name + QStringLiteral(".png")), pdf);
        keep(templateIndex, QStringLiteral("-long-names-") + QString::number(language), {page, pdf});

        QStringList problems = problemsOf(view, A4PrintWidth);
        const QList<PdfFixture::Page> pages = PdfFixture::Pages(pdf);
        // the players' sheet names the sides and their players alone
        QStringList names{game->Team()->Description(), game->Opponents()->Description()};
        if (!m_shipped[templateIndex].Section.endsWith(QStringLiteral("PlayerCards")))
            names << game->Team()->Coach() << game->Opponents()->Coach() << game->Place();
        for (const TQXTeam* team : {game->Team(), game->Opponents()})
            for (int i = 0; i < team->PlayersCount(); ++i)
                names << team->Players(i)->Description();
        problems << PrintedNames::BrokenNames(pages, names) << PrintedNames::Collisions(pages);
        for (qsizetype p = 0; p < pages.size(); ++p)
            if (pages[p].Words.isEmpty()) problems << QStringLiteral("page %1 blank").arg(p + 1);
        QVERIFY2(!pages.isEmpty(), "nothing printed");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    }
};

QTEST_MAIN(tst_HtmlPagesInBrowser)
#include "tst_HtmlPagesInBrowser.moc"
