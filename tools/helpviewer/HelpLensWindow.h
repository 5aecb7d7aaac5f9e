#pragma once

#include <QMainWindow>

class HelpLensBrowser;
class QAction;
class QLocalServer;

// The viewer's window: the page with back and forward. With a server name it listens there, one
// server per user, for the pages the application sends (HelplensRecord) and brings itself to the
// front to show each.
class HelpLensWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HelpLensWindow(const QString& serverName, QWidget* parent = nullptr);

    void showPage(const QString& fileName);
    HelpLensBrowser* browser() const { return m_browser; }
    // Whether the window receives pages (false without a name, or when another viewer holds it).
    bool isListening() const;

private:
    void listen(const QString& serverName);
    void acceptConnection();
    void updateTitle();

    HelpLensBrowser* m_browser;
    QAction* m_back;
    QAction* m_forward;
    QLocalServer* m_server = nullptr;
};
