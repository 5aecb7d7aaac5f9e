#pragma once

#include <QStringList>
#include <QTextBrowser>

// The page area of the viewer: a text browser that reads every help page as Markdown (whatever
// Markdown extension its file has), follows links between pages and keeps the back and forward
// history; links to the web open in the desktop's browser.
// The viewer's own words, in the scout's language: the application hands them over as it starts the
// viewer (HelpLensTexts::FromArguments); English until then.
struct HelpLensTexts {
    QString Navigation = QStringLiteral("Navigation");
    QString Back = QStringLiteral("Back");
    QString Forward = QStringLiteral("Forward");
    QString PageNotFound = QStringLiteral("Page not found");
    // "%s" stands for the missing page's file
    QString PageMissing = QStringLiteral("The help page %s does not exist.");

    // The texts of the options "--navigation", "--back", "--forward", "--not-found" and "--missing"
    // among the arguments; an option not given keeps its English text. The arguments left over (the
    // page) go to rest.
    static HelpLensTexts FromArguments(const QStringList& arguments, QStringList* rest = nullptr);
};

class HelpLensBrowser : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpLensBrowser(QWidget* parent = nullptr);

    // The page's first heading, or its file name when it has none.
    QString pageTitle() const;
    void setTexts(const HelpLensTexts& texts) { m_texts = texts; }
    // The folder of the help pages: a link or picture of a page that leads out of it is not read (the
    // page says it is not found), so a page cannot show any other file of the disk.
    void setHome(const QString& folder) { m_home = folder; }
    QVariant loadResource(int type, const QUrl& name) override;

signals:
    // A page (or the note that it is missing) is in the area.
    void pageShown();

protected:
    void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override;

private:
    // Whether the URL is a local file outside the home folder.
    bool leavesHome(const QUrl& url) const;

    HelpLensTexts m_texts;
    QString m_home;
};
