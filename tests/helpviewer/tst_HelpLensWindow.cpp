#include "HelpLensBrowser.h"
#include "HelpLensWindow.h"
#include "app/help/HelplensRecord.h"
#include "common/DesktopEnvironment.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolBar>

namespace {

void writeFile(const QString& name, const QByteArray& content) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Clicks the link whose target is href, where the scout would.
void clickLink(HelpLensBrowser* browser, const QString& href) {
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href) continue;
            QTextCursor cursor(browser->document());
            cursor.setPosition(fragment.position() + 1);
            const QPoint point = browser->cursorRect(cursor).center();
            QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no link to ") + href));
}

QString serverName() {
    return QStringLiteral("courtlog-helplens-window-test-%1").arg(QCoreApplication::applicationPid());
}

} // namespace

class TestHelpLensWindow : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString page(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        writeFile(page("Help.md"), "# Courtlog help\n\nSee [the desktop](desktop.md), [notes](notes.txt), "
                                   "[the roster](roster.markdown) and [a lost page](lost.md).\n");
        writeFile(page("desktop.md"), "# The desktop\n\nBack to [the index](Help.md).\n");
        writeFile(page("notes.txt"), "# Notes\n\n- one\n- two\n");
        writeFile(page("roster.markdown"), "# Roster\n\n**bold** text\n");
    }

    // Every page reads as Markdown whatever its extension; the title follows the page.
    void pagesReadAsMarkdown_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow(".md") << "Help.md"
                             << "Courtlog help";
        QTest::newRow(".txt") << "notes.txt"
                              << "Notes";
        QTest::newRow(".markdown") << "roster.markdown"
                                   << "Roster";
    }
    void pagesReadAsMarkdown() {
        QFETCH(QString, file);
        QFETCH(QString, title);
        HelpLensWindow window{QString()};
        window.showPage(page(file));
        const QTextBlock first = window.browser()->document()->begin();
        QCOMPARE(first.text(), title);
        QCOMPARE(first.blockFormat().headingLevel(), 1);
        QVERIFY(!window.browser()->toPlainText().contains(u'#'));
        QCOMPARE(window.windowTitle(), title + QStringLiteral(" - Helplens"));
    }

    void linksBackAndForward() {
        HelpLensWindow window{QString()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* back = window.findChild<QAction*>(QStringLiteral("acBack"));
        auto* forward = window.findChild<QAction*>(QStringLiteral("acForward"));
        QVERIFY(back && forward);
        window.showPage(page("Help.md"));
        QVERIFY(!back->isEnabled());

        clickLink(window.browser(), QStringLiteral("desktop.md"));
        QCOMPARE(window.browser()->source(), QUrl::fromLocalFile(page("desktop.md")));
        QCOMPARE(window.windowTitle(), QStringLiteral("The desktop - Helplens"));
        QVERIFY(back->isEnabled());
        QVERIFY(!forward->isEnabled());

        QTest::keySequence(&window, QKeySequence::Back);
        QCOMPARE(window.browser()->pageTitle(), QStringLiteral("Courtlog help"));
        QVERIFY(forward->isEnabled());
        forward->trigger();
        QCOMPARE(window.browser()->pageTitle(), QStringLiteral("The desktop"));

        clickLink(window.browser(), QStringLiteral("Help.md"));
        clickLink(window.browser(), QStringLiteral("lost.md"));
        QCOMPARE(window.browser()->pageTitle(), QStringLiteral("Page not found"));
        QVERIFY(window.browser()->toPlainText().contains(page("lost.md")));
        back->trigger();
        QCOMPARE(window.browser()->pageTitle(), QStringLiteral("Courtlog help"));
    }

    // A page's links and pictures stay in the folder of the pages: one leading out (a step up, an
    // absolute path) shows the note of a missing page, never the other file.
    void linksNeverLeaveTheHelpFolder() {
        const QString help = page(QStringLiteral("pages"));
        QVERIFY(QDir().mkpath(help));
        writeFile(page("secret.md"), "# Secret\n\nSECRET\n");
        writeFile(page("secret.svg"),
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\"><rect width=\"40\" "
                  "height=\"40\"/></svg>");
        writeFile(help + "/court.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"30\"><rect width=\"30\" "
                  "height=\"30\"/></svg>");
        writeFile(help + "/Index.md", ("# Index\n\n[up](../secret.md) [absolute](" + page("secret.md") +
                                       ") ![outside](../secret.svg) ![inside](court.svg)\n")
                                          .toUtf8());
        HelpLensWindow window{QString()};
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.showPage(help + "/Index.md");
        HelpLensBrowser* browser = window.browser();
        QVERIFY(browser->loadResource(QTextDocument::ImageResource, QUrl("court.svg")).isValid());
        QVERIFY(!browser->loadResource(QTextDocument::ImageResource, QUrl("../secret.svg")).isValid());
        for (const QString& link : {QStringLiteral("../secret.md"), page("secret.md")}) {
            clickLink(browser, link);
            QCOMPARE(browser->pageTitle(), QStringLiteral("Page not found"));
            QVERIFY(!browser->toPlainText().contains(QStringLiteral("SECRET")));
            browser->backward();
            QCOMPARE(browser->pageTitle(), QStringLiteral("Index"));
        }
    }

    // The viewer speaks the scout's language as the application starts it: the tool bar, its commands
    // and the note of a missing page; an option left out keeps its English text and the page is what
    // remains of the arguments.
    void wordsFromTheCommandLine() {
        QStringList rest;
        const HelpLensTexts texts = HelpLensTexts::FromArguments(
            {page("Help.md"), "--navigation", "Navigazione", "--back", "Indietro", "--forward", "Avanti",
             "--not-found", "Pagina non trovata", "--missing", "La pagina della guida %s non esiste."},
            &rest);
        QCOMPARE(rest, QStringList{page("Help.md")});
        QCOMPARE(HelpLensTexts::FromArguments({"--back", "Zur\u00FCck"}).Forward, QStringLiteral("Forward"));
        HelpLensWindow window{QString()};
        window.setTexts(texts);
        QCOMPARE(window.findChild<QAction*>(QStringLiteral("acBack"))->text(), QStringLiteral("Indietro"));
        QCOMPARE(window.findChild<QAction*>(QStringLiteral("acForward"))->text(), QStringLiteral("Avanti"));
        QCOMPARE(window.findChild<QToolBar*>(QStringLiteral("Navigation"))->windowTitle(),
                 QStringLiteral("Navigazione"));
        window.showPage(page("lost.md"));
        QCOMPARE(window.browser()->pageTitle(), QStringLiteral("Pagina non trovata"));
        QVERIFY(window.browser()->toPlainText().contains(
            QStringLiteral("La pagina della guida %1 non esiste.").arg(page("lost.md"))));
    }

    // The application's record shows its page, however it is cut into pieces on the way, and is
    // answered; bytes that are no record drop the connection and change nothing.
    void receivesPagesFromTheApplication() {
        HelpLensWindow window(serverName());
        QVERIFY(window.isListening());
        window.showPage(page("Help.md"));

        const QByteArray record =
            HelplensRecord::EncodeRecord({m_dir.path() + u'/', QStringLiteral("notes.txt"), 1030});
        QLocalSocket socket;
        socket.connectToServer(serverName());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(record.left(7));
        socket.flush();
        QTest::qWait(0);
        socket.write(record.mid(7));
        QTRY_COMPARE(socket.bytesAvailable(), qint64(1));
        QCOMPARE(socket.read(1), QByteArray(1, HelplensRecord::RecordAccepted));
        QCOMPARE(window.browser()->source(), QUrl::fromLocalFile(page("notes.txt")));
        QVERIFY(window.isVisible());

        QLocalSocket stranger;
        stranger.connectToServer(serverName());
        QVERIFY(stranger.waitForConnected(5000));
        stranger.write("GET / HTTP/1.1\r\n\r\n");
        QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(window.browser()->source(), QUrl::fromLocalFile(page("notes.txt")));
    }

    // Help asked for in the middle of a game: the page comes to the front, but the keyboard stays
    // with the window the scout records with (the application's, here a window of the test's own).
    void pageLeavesTheKeyboardWhereItWas() {
        HelpLensWindow window(serverName());
        QVERIFY(window.isListening());
        // a window manager gives the keyboard to a new window unless it is shown without activating
        QVERIFY(window.testAttribute(Qt::WA_ShowWithoutActivating));
        window.showPage(page("Help.md"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget application;
        application.show();
        application.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&application));

        QLocalSocket socket;
        socket.connectToServer(serverName());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(HelplensRecord::EncodeRecord({m_dir.path() + u'/', QStringLiteral("desktop.md"), 0}));
        QTRY_COMPARE(socket.bytesAvailable(), qint64(1));
        QCOMPARE(window.browser()->source(), QUrl::fromLocalFile(page("desktop.md")));
        QVERIFY(window.isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &application);
    }

    // The same user's viewers on two desktops, each started as the application starts it (with the
    // desktop's environment): both listen, and a page sent on one desktop shows on that one only.
    void aViewerOnEachDesktop() {
        const QString display = QStringLiteral("courtlog-test-%1:").arg(QCoreApplication::applicationPid());
        const auto nameOn = [](const QString& x) {
            const TDesktopEnvironment on(QString(), x, QString());
            return HelplensRecord::ServerName();
        };
        HelpLensWindow first(nameOn(display + u'7'));
        HelpLensWindow second(nameOn(display + u'8'));
        QVERIFY(first.isListening());
        QVERIFY(second.isListening());
        first.showPage(page("Help.md"));
        second.showPage(page("Help.md"));

        QLocalSocket socket;
        socket.connectToServer(nameOn(display + u'8'));
        QVERIFY(socket.waitForConnected(5000));
        socket.write(HelplensRecord::EncodeRecord({m_dir.path() + u'/', QStringLiteral("desktop.md"), 0}));
        QTRY_COMPARE(socket.bytesAvailable(), qint64(1));
        QCOMPARE(second.browser()->source(), QUrl::fromLocalFile(page("desktop.md")));
        QCOMPARE(first.browser()->source(), QUrl::fromLocalFile(page("Help.md")));
    }

    // A name left behind by a viewer that ended without closing is taken over; a live viewer's is not.
    void serverNameTakenOverOnlyFromDeadViewer() {
        const QString stale = QDir::temp().filePath(serverName());
        writeFile(stale, "left behind");
        {
            HelpLensWindow first(serverName());
            QVERIFY(first.isListening());
            HelpLensWindow second(serverName());
            QVERIFY(!second.isListening());
            QVERIFY(first.isListening());
        }
        HelpLensWindow again(serverName());
        QVERIFY(again.isListening());
    }
};

QTEST_MAIN(TestHelpLensWindow)
#include "tst_HelpLensWindow.moc"
