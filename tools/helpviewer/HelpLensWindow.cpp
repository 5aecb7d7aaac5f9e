/*
 * Builds the viewer's window around the page browser and gives that browser pages from two
 * sources: direct calls and records received over a local socket. Both go through showPage, which
 * sets the browser's home folder and then its source, and the browser's pageShown signal brings
 * the title up to date. The constructor decides once whether to listen, so a window that finds
 * another viewer on the name keeps no server of its own.
 */
#include "HelpLensWindow.h"

#include "HelpLensBrowser.h"
#include "app/help/HelplensRecord.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStyle>
#include <QToolBar>

#include <memory>

HelpLensWindow::HelpLensWindow(const QString& serverName, QWidget* parent)
    : QMainWindow(parent), m_browser(new HelpLensBrowser(this)) {
    setObjectName(QStringLiteral("HelpLensWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_browser->setObjectName(QStringLiteral("Browser"));
    setCentralWidget(m_browser);

    // English words label the bar until setTexts replaces them; the object names stay the same in
    // every language.
    const HelpLensTexts english;
    QToolBar* toolBar = addToolBar(english.Navigation);
    m_toolBar = toolBar;
    toolBar->setObjectName(QStringLiteral("Navigation"));
    toolBar->setMovable(false);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_back = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), english.Back, m_browser,
                                &QTextBrowser::backward);
    m_back->setObjectName(QStringLiteral("acBack"));
    m_back->setShortcut(QKeySequence::Back);
    // There is no history yet; from here on the browser's two availability signals switch the
    // actions.
    m_back->setEnabled(false);
    m_forward = toolBar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), english.Forward, m_browser,
                                   &QTextBrowser::forward);
    m_forward->setObjectName(QStringLiteral("acForward"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &HelpLensBrowser::pageShown, this, &HelpLensWindow::updateTitle);

    resize(900, 700);
    updateTitle();
    if (!serverName.isEmpty()) listen(serverName);
}

void HelpLensWindow::setTexts(const HelpLensTexts& texts) {
    m_toolBar->setWindowTitle(texts.Navigation);
    m_back->setText(texts.Back);
    m_forward->setText(texts.Forward);
    m_browser->setTexts(texts);
}

void HelpLensWindow::showPage(const QString& fileName) {
    // the page the program asks for sets the folder its links may lead to
    const QString path = QDir(fileName).absolutePath();
    // The home goes first: setSource loads the page at once, and a page from another folder would
    // still be measured against the previous home.
    m_browser->setHome(QFileInfo(path).absolutePath());
    m_browser->setSource(QUrl::fromLocalFile(path));
}

// The pointer is null when listen was not called or returned early; the second test covers a
// server that could not take the name.
bool HelpLensWindow::isListening() const {
    return m_server != nullptr && m_server->isListening();
}

void HelpLensWindow::listen(const QString& serverName) {
    // A live viewer answers on the name: this window then only shows its own pages (listening would
    // take the name over from it). A viewer that ended without closing leaves the name behind.
    QLocalSocket probe;
    probe.connectToServer(serverName);
    // Waits up to a second, and returning here leaves m_server null.
    if (probe.waitForConnected(1000)) return;
    QLocalServer::removeServer(serverName);
    m_server = new QLocalServer(this);
    // The option restricts the socket to the same user and has to be set before listen, which
    // creates it.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->listen(serverName);
    connect(m_server, &QLocalServer::newConnection, this, &HelpLensWindow::acceptConnection);
}

void HelpLensWindow::acceptConnection() {
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A record may arrive in pieces, so each connection gathers its bytes in a buffer that its
        // handler keeps alive between calls.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
            *received += socket->readAll();
            HelplensRecord::THelplensRecord record;
            qsizetype used = 0;
            switch (HelplensRecord::DecodeRecord(*received, record, used)) {
            case HelplensRecord::TDecodeStatus::Incomplete:
                return;
            case HelplensRecord::TDecodeStatus::Malformed:
                socket->abort();
                return;
            case HelplensRecord::TDecodeStatus::Complete:
                break;
            }
            showPage(QDir(record.Folder).filePath(record.FileName));
            // show() alone would leave a minimized window minimized.
            if (isMinimized()) showNormal();
            show();
            raise();
            // The answer follows showPage; disconnectFromServer still sends the waiting byte
            // before it closes, which abort would not.
            socket->write(&HelplensRecord::RecordAccepted, 1);
            socket->disconnectFromServer();
        });
    }
}

void HelpLensWindow::updateTitle() {
    // Before the first page the source is empty and the title is plain "Helplens"; a page titled
    // "Fouls" gives "Fouls - Helplens".
    const QString page = m_browser->source().isEmpty() ? QString() : m_browser->pageTitle();
    setWindowTitle(page.isEmpty() ? QStringLiteral("Helplens") : page + QStringLiteral(" - Helplens"));
}
