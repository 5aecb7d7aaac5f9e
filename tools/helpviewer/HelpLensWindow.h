#pragma once

#include <QMainWindow>

class HelpLensBrowser;
struct HelpLensTexts;
class QAction;
class QToolBar;
class QLocalServer;

// The viewer's window: the page with back and forward. With a server name it listens there, one
// server per user and desktop, for the pages the application sends (HelplensRecord) and comes to the front to
// show each. It never takes the keyboard by itself, neither when it first shows nor for a page: the
// scout asks for help in the middle of a game and goes on recording with the keys, so the keyboard
// stays with the application's window until the scout clicks into the viewer.
class HelpLensWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HelpLensWindow(const QString& serverName, QWidget* parent = nullptr);

    void showPage(const QString& fileName);
    // The tool bar's and the missing page's words in the scout's language.
    void setTexts(const HelpLensTexts& texts);
    HelpLensBrowser* browser() const { return m_browser; }
    // Whether the window receives pages (false without a name, or when another viewer holds it).
    bool isListening() const;

private:
    void listen(const QString& serverName);
    void acceptConnection();
    void updateTitle();

    HelpLensBrowser* m_browser;
    QToolBar* m_toolBar;
    QAction* m_back;
    QAction* m_forward;
    QLocalServer* m_server = nullptr;
};
