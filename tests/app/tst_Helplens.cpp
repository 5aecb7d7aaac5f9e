/*
 * Tests how a request for help becomes a page on screen: a context number or a keyword is resolved
 * to a file beside the help file, and that page goes as one record to a viewer listening on a
 * local socket, or to a viewer process started for it. A request that cannot be served must raise
 * an exception with an exact message. The settings of Helplens outlive a single test, so init()
 * sets them anew and cleanup() puts the language and the folder back. A test that needs other
 * settings changes them after init() has run.
 */
#include "app/help/Helplens.h"
#include "app/help/HelplensRecord.h"
#include "FakeHelpViewer.h"
#include "common/DesktopEnvironment.h"
#include "common/ShippedUnits.h"
#include "core/NVMultiLanguage.h"
#include "model/QXHelpContexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using HelplensRecord::THelplensRecord;

namespace {

// Creates the missing parent folders first, because QFile::open does not. QVERIFY returns only
// from the function it stands in, so after a failure here the test is marked failed but the caller
// runs on.
void writeFile(const QString& name, const QByteArray& content = "# page\n") {
    QDir().mkpath(QFileInfo(name).path());
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Makes the entries of a help folder: "name" a page, "name/" a folder, "name->target" a link.
void makeEntries(const QDir& folder, const QStringList& entries) {
    // The ending slash is tested before the arrow, and what is neither becomes a page with the
    // default content.
    for (const QString& entry : entries) {
        if (entry.endsWith(u'/')) {
            QVERIFY(folder.mkpath(entry));
        } else if (entry.contains(QStringLiteral("->"))) {
            // "desktop.md->Help.md" gives the link desktop.md with the target Help.md. The target
            // stays relative, so it is resolved from the link's own folder and not from the
            // working directory.
            const QStringList parts = entry.split(QStringLiteral("->"));
            QVERIFY(QFile::link(parts[1], folder.filePath(parts[0])));
        } else {
            writeFile(folder.filePath(entry));
        }
    }
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data exists. One object serves the whole run, so its members carry over from test to test.
class TestHelplens : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object; cleanup() empties it between tests but keeps its path.
    QTemporaryDir m_dir;
    // Set by init() with forward slashes, the form in which the tests expect paths back.
    QString m_helpFile;

private slots:
    // Runs before each test and before each data row, so a row never sees the entries or settings
    // of the row before it.
    void init() {
        QVERIFY(m_dir.isValid());
        m_helpFile = m_dir.filePath(QStringLiteral("help/ENG/Help.md"));
        writeFile(m_helpFile);
        Helplens::SetHelpFile(m_helpFile);
        // Set again each time because one test removes the hook.
        Helplens::SetContextHook(QXHelpContexts::HelpPageForContext);
        // The process id keeps two test runs on one machine from listening on the same socket
        // name.
        Helplens::SetServerName(
            QStringLiteral("courtlog-helplens-test-%1").arg(QCoreApplication::applicationPid()));
        // Nothing exists at this path, so a request that finds no running viewer ends in an
        // exception instead of starting a real one.
        Helplens::SetViewerPath(m_dir.filePath(QStringLiteral("no-viewer-here")));
    }
    void cleanup() {
        // Undoes the language changes of the translated tests; otherwise later tests would compare
        // English messages with translated ones.
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        // The folder is deleted with all its entries and made again at the same path, since m_dir
        // goes on naming it for the next test.
        QVERIFY(m_dir.remove());
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // The entries of a row lie beside the Help.md that init() wrote. An empty expected name means
    // that no page may be found. Rows with several entries fix an order: the file that must lose
    // is present too.
    void topicResolution_data() {
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("expected");
        const QString help = QStringLiteral("Help.md");
        // The table turns 9400 into the topic events-history, and the bare topic is the first
        // candidate. Helpevents-history.md, the second candidate, must not be reached.
        QTest::newRow("context named by the table")
            << help << QStringList{"events-history.md", "Helpevents-history.md"} << 9400 << QString()
            << "events-history.md";
        QTest::newRow("then the help file's name and the topic")
            << help << QStringList{"Helpevents-history.md", "Help_events-history.md"} << 9400 << QString()
            << "Helpevents-history.md";
        // 9500 leads to the same topic as 9400, so several contexts can share a page.
        QTest::newRow("then the help file's name, _ and the topic")
            << help << QStringList{"Help_events-history.md"} << 9500 << QString() << "Help_events-history.md";
        // Fixes the nesting of the search: candidates outside, extensions inside. With the loops
        // swapped, Helpevents-history.md would win because .md is tried before .text.
        QTest::newRow("every extension of a candidate before the next candidate")
            << help << QStringList{"events-history.text", "Helpevents-history.md"} << 9400 << QString()
            << "events-history.text";
        QTest::newRow("the third candidate with another extension")
            << help << QStringList{"Help_events-history.mdtxt"} << 9400 << QString()
            << "Help_events-history.mdtxt";
        // The rows come from the program's own list, so an extension added there is tested without
        // a change here.
        for (const QString& extension : Helplens::MarkdownExtensions())
            QTest::addRow("keyword page with %s", qPrintable(extension))
                << help << QStringList{"desktop" + extension} << 0 << "desktop"
                << "desktop" + extension;
        // The entries are deliberately not in search order: .mkd stands last here and must still
        // be found first.
        QTest::newRow("extensions tried in their order")
            << help << QStringList{"desktop.txt", "desktop.markdown", "desktop.mkd"} << 0 << "desktop"
            << "desktop.mkd";
        QTest::newRow("the keyword wins over the context")
            << help << QStringList{"desktop.md", "events-history.md"} << 9400 << "desktop"
            << "desktop.md";
        // 42 has no entry in the table, so the number itself becomes the topic "42".
        QTest::newRow("a context outside the table opens its number")
            << help << QStringList{"42.md"} << 42 << QString() << "42.md";
        // No entry is needed: the page found is the Help.md from init().
        QTest::newRow("the help command's context is the help file itself")
            << help << QStringList{} << 100 << QString() << "Help.md";
        // The file 0.md shows that 0 means "no context" and is not turned into the topic "0" as 42
        // is turned into "42".
        QTest::newRow("context 0 and no keyword ask for nothing")
            << help << QStringList{"desktop.md", "0.md"} << 0 << QString() << QString();
        QTest::newRow("no page") << help << QStringList{"desktop.md"} << 0 << "chronology" << QString();
        // The folder desktop.md has the preferred name, yet the search must pass over it and go on
        // to desktop.txt.
        QTest::newRow("a folder is no page")
            << help << QStringList{"desktop.md/", "desktop.txt"} << 0 << "desktop"
            << "desktop.txt";
        // The result is the path of the link itself, not that of Help.md behind it.
        QTest::newRow("a link to a page is a page")
            << help << QStringList{"desktop.md->Help.md"} << 0 << "desktop"
            << "desktop.md";
        // A name that exists only as a link to nothing must not end the search; the next extension
        // is still tried.
        QTest::newRow("a dangling link is no page")
            << help << QStringList{"desktop.md->gone.md", "desktop.mkd"} << 0 << "desktop"
            << "desktop.mkd";
        // Guide.markdown itself is never created: the search takes only its folder, base name and
        // extension. That extension moves to the front, so .markdown beats .md here.
        QTest::newRow("the help file's own extension first")
            << QStringLiteral("Guide.markdown")
            << QStringList{"Guide_events-history.markdown", "Guide_events-history.md"} << 9400 << QString()
            << "Guide_events-history.markdown";
        QTest::newRow("a help file without extension looks for .md")
            << QStringLiteral("Guide") << QStringList{"desktop.md"} << 0 << "desktop"
            << "desktop.md";
    }
    void topicResolution() {
        QFETCH(QString, helpFile);
        QFETCH(QStringList, entries);
        QFETCH(int, context);
        QFETCH(QString, keyword);
        QFETCH(QString, expected);
        const QDir folder(QFileInfo(m_helpFile).path());
        makeEntries(folder, entries);
        // A QVERIFY that fails inside makeEntries leaves only that helper, so the test has to stop
        // itself before it searches a half-made folder.
        if (QTest::currentTestFailed()) return;

        const QString found = Helplens::FindTopicFile(folder.filePath(helpFile), context, keyword);
        // An empty name must not go through filePath, which would return the folder itself instead
        // of "nothing found".
        QCOMPARE(found, expected.isEmpty() ? QString() : folder.filePath(expected));
        // the viewer asks the same way
        if (helpFile == u"Help.md") {
            // The viewer works with the help file set in init(), which is Help.md, so rows with
            // another help file have nothing to compare here.
            const QString asked = keyword.isEmpty() ? Helplens::Viewer().GetHelpFile(context)
                                                    : Helplens::Viewer().GetHelpFile(keyword);
            QCOMPARE(asked, found);
            // The two questions answer in different types: a bool for a context, a count for a
            // keyword, which is 1 for a page found and 0 for none.
            if (keyword.isEmpty())
                QCOMPARE(Helplens::Viewer().UnderstandsContext(context, m_helpFile), !expected.isEmpty());
            else
                QCOMPARE(Helplens::Viewer().UnderstandsKeyword(keyword), expected.isEmpty() ? 0 : 1);
        }
    }

    // With an empty hook 9400 is not looked up and becomes the topic "9400". The file
    // events-history.md is there to be ignored; it would be the answer if the table were still
    // asked.
    void withoutContextHookTheNumberIsTheTopic() {
        const QDir folder(QFileInfo(m_helpFile).path());
        makeEntries(folder, {"9400.md", "events-history.md"});
        Helplens::SetContextHook({});
        QCOMPARE(Helplens::FindTopicFile(m_helpFile, 9400, QString()), folder.filePath("9400.md"));
    }

    // The separators are converted when a setting is stored or read back, so both the getters and
    // the page search give forward slashes.
    void settingsAcceptBackslashes() {
        Helplens::SetHelpFile(QString(m_helpFile).replace(u'/', u'\\'));
        QCOMPARE(Helplens::HelpFile(), m_helpFile);
        QCOMPARE(Helplens::Viewer().GetHelpFile(100), m_helpFile);
        Helplens::SetViewerPath(QStringLiteral("\\opt\\courtlog\\bin\\helplens"));
        QCOMPARE(Helplens::ViewerPath(), QStringLiteral("/opt/courtlog/bin/helplens"));
    }

    // The list holds bare file names and includes the help file. The picture, the backup ending in
    // "~" and the folder sub.md are left out. Help.md comes before a.mdwn because capitals sort
    // before small letters here.
    void helpStringsListThePages() {
        const QDir folder(QFileInfo(m_helpFile).path());
        makeEntries(folder,
                    {"desktop.markdown", "notes.text", "a.mdwn", "picture.png", "old.md~", "sub.md/"});
        QCOMPARE(Helplens::Viewer().GetHelpStrings(QString()),
                 (QStringList{"Help.md", "a.mdwn", "desktop.markdown", "notes.text"}));
        QCOMPARE(Helplens::Viewer().GetViewerName(), QStringLiteral("Helplens"));
    }

    void withoutHelpFileEveryRequestRaises() {
        Helplens::SetHelpFile(QString());
        // Both ways in are covered, the viewer's lookups and the application's requests, each by
        // context and by keyword. None may answer with an empty result instead of raising.
        for (const auto& request : std::initializer_list<std::function<void()>>{
                 [] { Helplens::Viewer().GetHelpFile(100); },
                 [] { Helplens::Viewer().GetHelpFile(QStringLiteral("desktop")); },
                 [] { Helplens::ApplicationHelpContext(100); },
                 [] { Helplens::ApplicationHelpKeyword(QStringLiteral("desktop")); }}) {
            try {
                request();
                QFAIL("a help request without help file was served");
            } catch (const EHelpSystemException& e) {
                QCOMPARE(e.Message(), QStringLiteral("Help file not assigned into Application.HelpFile"));
            }
        }
    }

    // ... in the scout's language.
    void requestsWithoutPageAreReported_data() {
        // A row asks by context when its keyword is empty and by keyword otherwise. 4242 stands in
        // the message as the plain number, since no page matches it.
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("message");
        QTest::newRow("context") << "ENG" << 4242 << QString() << "No help found for context 4242.";
        QTest::newRow("keyword") << "ENG" << 0 << "chronology"
                                 << "No help found for keyword \"chronology\".";
        QTest::newRow("context ITA") << "ITA" << 4242 << QString()
                                     << "Nessuna pagina della guida per il contesto 4242.";
        QTest::newRow("context DEU") << "DEU" << 4242 << QString()
                                     << QString::fromUtf8("Keine Hilfe für den Kontext 4242 gefunden.");
        QTest::newRow("keyword FRA") << "FRA" << 0 << "chronology"
                                     << QString::fromUtf8(
                                            "Aucune aide trouvée pour le mot-clé « chronology ».");
    }
    void requestsWithoutPageAreReported() {
        QFETCH(QString, code);
        QFETCH(int, context);
        QFETCH(QString, keyword);
        QFETCH(QString, message);
        // Loads the shipped translations and selects the row's language. It must come before the
        // request, because the message is built when the exception is raised.
        NVMultiLanguage::InitMultiLanguage(
            ShippedUnits::Repository(), NVMultiLanguage::LanguageCodeToAppLanguage(code), false, mlEnglish);
        // No viewer can be reached here either, yet the message speaks of the page: the page is
        // looked up before a viewer is.
        try {
            if (keyword.isEmpty())
                Helplens::ApplicationHelpContext(context);
            else
                Helplens::ApplicationHelpKeyword(keyword);
            QFAIL("a request without page was ignored");
        } catch (const EHelpSystemException& e) {
            QCOMPARE(e.Message(), message);
        }
    }

    void missingPageRaises() {
        const QString gone = m_dir.filePath(QStringLiteral("help/ENG/gone.md"));
        // Covers a path that does not exist and an empty name; the latter gives the message File
        // "" not found! with nothing between the quotes. The exception is EInOutError, not the
        // EHelpSystemException of the requests.
        for (const QString& name : {gone, QString()}) {
            try {
                Helplens::Viewer().ShowHelpFile(name, 0);
                QFAIL("a missing page was shown");
            } catch (const EInOutError& e) {
                QCOMPARE(e.Message(), QStringLiteral("File \"%1\" not found!").arg(name));
            }
        }
    }

    // The page reaches a running viewer whole, however long its folder and whatever its characters.
    void recordReachesRunningViewer_data() {
        QTest::addColumn<QString>("subFolder");
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("page");
        QTest::newRow("context through the table") << QString() << 9400 << QString() << "events-history.md";
        QTest::newRow("keyword") << QString() << 0 << "desktop"
                                 << "desktop.md";
        // One segment has 102 characters, so four joined by slashes make 411, well past 255. Each
        // segment takes 107 bytes in UTF-8, which stays under the usual limit of 255 bytes for a
        // single folder name.
        const QString segment =
            QStringLiteral("Pallacanestro-\u00e8-\u00f2-\u03b1\u03b2\u03b3-") + QString(80, u'x');
        QTest::newRow("folder beyond 255 characters, not ASCII")
            << QStringList{segment, segment, segment, segment}.join(u'/') << 1120 << QString()
            << "player-on-court.md";
    }
    void recordReachesRunningViewer() {
        QFETCH(QString, subFolder);
        QFETCH(int, context);
        QFETCH(QString, keyword);
        QFETCH(QString, page);
        // An empty subFolder leaves a double slash, "help//ENG/". The comparison below therefore
        // expects the cleaned path with one slash added at its end.
        const QString folder = m_dir.filePath(QStringLiteral("help/") + subFolder + QStringLiteral("/ENG/"));
        // Guards the row itself: a long folder that was no longer long enough would test nothing.
        QVERIFY(folder.size() > 255 || subFolder.isEmpty());
        Helplens::SetHelpFile(folder + QStringLiteral("Help.md"));
        makeEntries(QDir(folder), {"Help.md", page});

        // The viewer must be listening before the request is made; otherwise the request would
        // turn to the program at the viewer path, where there is none.
        FakeViewer viewer(Helplens::ServerName(), true);
        QVERIFY(viewer.listening());
        if (keyword.isEmpty())
            Helplens::ApplicationHelpContext(context);
        else
            Helplens::ApplicationHelpKeyword(keyword);
        // The record carries the folder and the file name apart. A keyword row arrives with
        // context 0, as the keyword has already been resolved to a page.
        QCOMPARE(viewer.received(), (THelplensRecord{QDir::cleanPath(folder) + u'/', page, context}));
    }

    // A viewer that is running but refuses the page is reported as such. The request neither falls
    // back to starting a viewer, which would give the "not installed" message, nor sends the
    // record again.
    void viewerThatDoesNotAcceptIsReported() {
        FakeViewer viewer(Helplens::ServerName(), false);
        QVERIFY(viewer.listening());
        try {
            Helplens::ApplicationHelpContext(100);
            QFAIL("a refused page was taken as shown");
        } catch (const EHelpSystemException& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("The help viewer did not accept the page \"%1\".").arg(m_helpFile));
        }
        QCOMPARE(viewer.recordsReceived(), 1);
    }

    // Nothing listens on the server name and nothing lies at the viewer path, so both ways to show
    // the page fail. The message names the program and the page.
    void noViewerRunningNorInstalledIsReported() {
        try {
            Helplens::ApplicationHelpContext(100);
            QFAIL("help without a viewer was silent");
        } catch (const EHelpSystemException& e) {
            QCOMPARE(
                e.Message(),
                QStringLiteral("The help viewer \"%1\" is not installed: the page \"%2\" cannot be shown.")
                    .arg(Helplens::ViewerPath(), m_helpFile));
        }
    }

    // Without a running viewer one is started with the page as its first argument, in the page's
    // folder, and its own words in the scout's language after it.
    void viewerIsStartedWithThePage() {
        NVMultiLanguage::SetCurrentLanguage(mlItalian);
        const QString script = m_dir.filePath(QStringLiteral("bin/helplens"));
        const QString out = m_dir.filePath(QStringLiteral("started"));
        // A shell script plays the viewer and writes down its working folder, the number of its
        // arguments and arguments 1, 4 and 5. It writes to a .tmp file and renames it, so the file
        // waited for is complete as soon as it exists.
        writeFile(script,
                  QStringLiteral(
                      "#!/bin/sh\nprintf '%s\\n%s\\n%s\\n%s\\n%s\\n' \"$PWD\" \"$#\" \"$1\" \"$4\" \"$5\" "
                      "> '%1.tmp'\nmv '%1.tmp' '%1'\n")
                      .arg(out)
                      .toUtf8());
        // A newly written file is not executable, and without this bit the script could not be
        // started.
        QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner));
        Helplens::SetViewerPath(script);
        makeEntries(QDir(QFileInfo(m_helpFile).path()), {"edit-game-roster.md"});

        Helplens::ApplicationHelpContext(7350);
        // The request does not wait for the viewer to finish, so the test polls for its output for
        // up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString folder = QFileInfo(m_helpFile).path();
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        // The script prints five lines, each ended by a newline, so splitting gives a sixth, empty
        // string at the end.
        QCOMPARE(QString::fromUtf8(file.readAll()).split(u'\n'),
                 (QStringList{folder, "11", folder + QStringLiteral("/edit-game-roster.md"), "--back",
                              "Indietro", QString()}));
    }

    // A user's desktops each have their own viewer: the name follows the Wayland display, else the X
    // display, else the login session, and one desktop always gives one name, a name the viewer can
    // listen on whatever the display is called.
    void eachDesktopHasItsOwnViewer_data() {
        // Each list gives the three variables in their order of precedence; "same" says whether
        // both desktops must get one server name.
        QTest::addColumn<QStringList>("first"); // WAYLAND_DISPLAY, DISPLAY, XDG_SESSION_ID
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("two X displays") << QStringList{"", ":7", "3"} << QStringList{"", ":8", "3"} << false;
        // The session differs but must not count as long as a display is known.
        QTest::newRow("one X display, two sessions")
            << QStringList{"", ":7", "3"} << QStringList{"", ":7", "4"} << true;
        QTest::newRow("two Wayland displays beside one X display")
            << QStringList{"wayland-7", ":7", "3"} << QStringList{"wayland-8", ":7", "3"} << false;
        // The names differ only at the end of a path with slashes, so neither the slashes nor a
        // shortening may make them equal.
        QTest::newRow("Wayland displays named by their paths")
            << QStringList{"/run/user/1000/wayland-7", "", ""}
            << QStringList{"/run/user/1000/wayland-8", "", ""} << false;
        QTest::newRow("X displays of another machine")
            << QStringList{"", "localhost:10.0", ""} << QStringList{"", "localhost:11.0", ""} << false;
        QTest::newRow("two sessions without a display")
            << QStringList{"", "", "3"} << QStringList{"", "", "4"} << false;
        // The value "3" is the same on both sides; only where it comes from differs, and that
        // alone must change the name.
        QTest::newRow("an X display called as a session")
            << QStringList{"", "3", ""} << QStringList{"", "", "3"} << false;
        // Without any of the three variables there is still one fixed name to listen on.
        QTest::newRow("no desktop at all") << QStringList{"", "", ""} << QStringList{"", "", ""} << true;
    }
    void eachDesktopHasItsOwnViewer() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, same);
        // Drops the name set by init(), which would otherwise be returned whatever the desktop is.
        Helplens::SetServerName(QString());
        const auto nameOn = [](const QStringList& desktop) {
            // The environment object lives only while the name is asked for, so the two desktops
            // do not mix.
            const TDesktopEnvironment on(desktop[0], desktop[1], desktop[2]);
            return Helplens::ServerName();
        };
        const QString firstName = nameOn(first);
        const QString secondName = nameOn(second);
        QCOMPARE(firstName == secondName, same);
        // the application asks where the viewer it starts listens
        QCOMPARE(nameOn(first), firstName);
        {
            const TDesktopEnvironment on(first[0], first[1], first[2]);
            // The name computed on the record's side must equal the one the application uses, or
            // the two would never meet on one socket.
            QCOMPARE(HelplensRecord::ServerName(), firstName);
        }
        for (const QString& name : {firstName, secondName}) {
            QLocalServer server;
            // Clears a socket file left by an earlier run, which would make listen() fail. Each
            // server ends with its pass of the loop, so a pair with equal names can listen twice.
            QLocalServer::removeServer(name);
            QVERIFY2(server.listen(name), qPrintable(name + u' ' + server.errorString()));
        }
    }

    // Two desktops, a viewer open on each: a page asked for on one shows there, and never on the other.
    void pageReachesOnlyTheViewerOfItsDesktop() {
        Helplens::SetServerName(QString());
        // The process id makes the display names unique to this run; the two desktops then differ
        // only in the final 7 or 8.
        const QString display = QStringLiteral("courtlog-test-%1:").arg(QCoreApplication::applicationPid());
        const auto nameOn = [](const QString& x) {
            const TDesktopEnvironment on(QString(), x, QString());
            return Helplens::ServerName();
        };
        FakeViewer own(nameOn(display + u'7'), true);
        QVERIFY(own.listening());
        // A bare server is enough for the other desktop: it only has to show whether someone
        // connected.
        QLocalServer other;
        QVERIFY2(other.listen(nameOn(display + u'8')), qPrintable(other.errorString()));

        // Stays in force until the end of the test, so the request itself is made on the desktop
        // ending in 7.
        const TDesktopEnvironment on(QString(), display + u'7', QString());
        Helplens::ApplicationHelpContext(100);
        QCOMPARE(own.recordsReceived(), 1);
        QCOMPARE(own.received().FileName, QFileInfo(m_helpFile).fileName());
        // The request has already returned, so a connection made by mistake would be waiting by
        // now and a timeout of 0 is enough.
        QVERIFY(!other.waitForNewConnection(0));
    }

    void defaultViewerIsBesideTheProgram() {
        // An empty path selects the default, the program helplens in the folder of the running
        // executable.
        Helplens::SetViewerPath(QString());
        QCOMPARE(Helplens::ViewerPath(),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/helplens"));
    }
};

// Creates a QCoreApplication without a GUI; the process id and the program's folder used above
// come from it.
QTEST_GUILESS_MAIN(TestHelplens)
#include "tst_Helplens.moc"
