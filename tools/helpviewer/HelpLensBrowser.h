#pragma once

#include <QTextBrowser>

// The page area of the viewer: a text browser that reads every help page as Markdown (whatever
// Markdown extension its file has), follows links between pages and keeps the back and forward
// history; links to the web open in the desktop's browser.
class HelpLensBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpLensBrowser(QWidget* parent = nullptr);

    // The page's first heading, or its file name when it has none.
    QString pageTitle() const;

signals:
    // A page (or the note that it is missing) is in the area.
    void pageShown();

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;
};
